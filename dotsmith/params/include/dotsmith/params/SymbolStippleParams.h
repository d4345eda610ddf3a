// The Symbol Stipple effect's settings: the record its dialog edits and its placement
// reads, the reader of the live-effect parameter dictionary (defaults, clamps, the older
// "ignorelargest" form, the document's first symbol as the default) and the OK writer.
//
// Unlike Stipple's, this dictionary holds the seed itself, so every rendering of an
// instance repeats its placement until the seed changes.
#pragma once

#include <cstdint>

#include "dotsmith/params/DotSizeCurve.h"
#include "dotsmith/params/StippleParams.h"
#include "host/DictionarySuites.h"

namespace dotsmith {

struct SymbolStippleParams {
  static constexpr int kNameUnits = 64;  // 63 UTF-16 units and the terminating zero
  // The dialog's ranges, which the reader holds stored values to: a factor of 0 or below
  // would put a division by zero into the placement's matrices.
  static constexpr double kMinScale = 0.00099999, kMaxScale = 100;
  static constexpr double kMinVaryScale = 1, kMaxVaryScale = 20;
  static constexpr double kMaxRotation = 360;

  int32_t seed = 0;
  double density = 25.0;
  double quality = 3.0;
  int32_t cliptoobject = 0;
  int32_t tonecontrolsdensity = 1;
  char16_t symbolname[kNameUnits] = {};
  int32_t includevariants = 1;
  double scale = 1.0;
  int32_t scalebytone = 0;
  DotSizeCurve dotsizecurve;
  int32_t varyscale = 0;
  double varyscaleval = 2.0;
  double rotation = 0.0;
  int32_t varyrotation = 0;
  double varyrotationval = 360.0;
  int32_t followpaths = 0;
  int32_t followpathsignore = 1;
  int32_t followpathsignoretype = 0;  // 0 the largest path, 1 filled or stroked paths
  int32_t colorize = 0;
  int32_t colorsampled = 0;
  StippleColor color;
  int32_t useregpoint = 0;
  int32_t depthsort = 0;
  int32_t depthsorttype = 0;  // 0 by x, 1 by y, 2 by the distance from a point
  int32_t depthsortptorientation = 4;  // one of the nine reference points, 4 the centre
  double depthsortstrength = 100.0;
  int32_t depthsortreverse = 0;
  int32_t ignorewarn = 0;
  DotSizeTable dotSizeTable{};
};

// Copies at most 63 units of `name` (up to its terminator or `length`) and a terminator.
void setSymbolName(SymbolStippleParams& record, const char16_t* name, int32_t length);

// Without "symbolname", the first of the document's symbols whose name has no variant
// marker names the symbol (none: the name stays empty).
void readSymbolStippleParameters(SymbolStippleParams& record, HostDictionaryRef dictionary,
                                 const ParamContext& context);
// Every key, in the order saved documents have them ("ignorelargest" is only read). A name
// the host cannot make into a string throws its error; the keys before it stay written.
void writeSymbolStippleParameters(const SymbolStippleParams& record, HostDictionaryRef dictionary);

}  // namespace dotsmith
