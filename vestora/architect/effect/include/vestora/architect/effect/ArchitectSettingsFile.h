// The text form of Architect's named settings: 29 "key: value" lines in a fixed order
// (the 180-degree rule of the angle condition is not stored), the stroke colour as a
// tab-indented block. Absolute lengths are written multiplied by the document scale and
// read divided by it; every number read is clamped; a key the reader does not know is
// skipped with its line, and a key missing from the file leaves the record's value.
#pragma once

#include "vestora/helpers/EffectParams.h"

class QXFile;

namespace vestora {

bool writeArchitectSettingsFile(QXFile& stream, const ArchitectParams& params,
                                double documentScale);
void readArchitectSettingsFile(QXFile& stream, ArchitectParams& params, double documentScale);

}  // namespace vestora
