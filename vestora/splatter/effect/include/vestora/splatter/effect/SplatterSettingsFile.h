// The text form of Splatter's named settings: 18 "key: value" lines in a fixed order, the
// fill colour as a tab-indented block. Size and throw distance are written in points
// (times the document scale) and read back divided by it; every number read is clamped;
// a key the reader does not know is skipped with its line. Reading starts from constant
// profiles and no angle offset; every other field the file leaves out keeps its value.
#pragma once

#include "vestora/helpers/EffectParams.h"

class QXFile;

namespace vestora {

bool writeSplatterSettingsFile(QXFile& stream, const SplatterParams& params, double documentScale);
void readSplatterSettingsFile(QXFile& stream, SplatterParams& params, double documentScale);

}  // namespace vestora
