// The text form of the Offset and Block Shadow named settings: one "key: value" line per
// field in a fixed order, colours as tab-indented blocks, line feeds only.
//
// The readers take any text: a key they do not know is skipped with the rest of its
// line, every number is clamped to its field's range (a value that is not a finite
// number changes nothing), and a damaged or truncated file keeps what was read before
// the damage. A gradient handle stored in a file is never used as such: the gradient is
// found again by the name stored beside it.
#pragma once

#include <cstdint>
#include <functional>

#include "vestora/helpers/EffectParams.h"

class QXFile;

namespace vestora {

// The document gradient of a stored name (64 UTF-16 units, terminated), or 0.
using GradientByName = std::function<uint64_t(const char16_t* name)>;
// The current document's gradient of that name through the host's gradient suite.
uint64_t findDocumentGradient(const char16_t* name);

// A side of the Offset settings whose file named a gradient that the document does not
// hold; the side then takes the default gradient (null reference).
struct MissingGradients {
  bool stroke = false;
  bool fill = false;
  char16_t strokeName[65] = {};
  char16_t fillName[65] = {};
};

// Lengths are written multiplied by the document scale and read divided by it.
bool writeOffsetSettingsFile(QXFile& stream, const OffsetParams& params, double documentScale);
MissingGradients readOffsetSettingsFile(QXFile& stream, OffsetParams& params, double documentScale,
                                        const GradientByName& lookup);

bool writeBlockShadowSettingsFile(QXFile& stream, const BlockShadowParams& params,
                                  double documentScale);
void readBlockShadowSettingsFile(QXFile& stream, BlockShadowParams& params, double documentScale);

// The largest stored distance or length of a document (points).
inline double storedLengthLimit(double documentScale) { return 16000 / documentScale; }

}  // namespace vestora
