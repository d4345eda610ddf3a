/*
 * Clamps a levels record into usable ranges and maps one channel value through it: input range,
 * then gamma, then output range.
 */
#include "tintwell/adjusters/LevelsRecord.h"

#include <algorithm>
#include <cmath>

namespace tintwell {

namespace {
int16_t into(int16_t v, int lo, int hi) { return static_cast<int16_t>(std::clamp<int>(v, lo, hi)); }
}  // namespace

void validateLevelsRecord(LevelsRecord& r) {
  r.inputFloor = into(r.inputFloor, 0, 253);
  // The gap of at least 2 keeps hi - lo in levelsTransfer above zero.
  r.inputCeiling = into(r.inputCeiling, r.inputFloor + 2, 255);
  r.outputFloor = into(r.outputFloor, 0, 255);
  r.outputCeiling = into(r.outputCeiling, 0, 255);
  r.gammaTimes100 = into(r.gammaTimes100, 10, 999);
}

double levelsTransfer(const LevelsRecord& r, double v) {
  if (r.inputFloor != 0 || r.inputCeiling != 255) {
    const double lo = r.inputFloor / 255.0, hi = r.inputCeiling / 255.0;
    if (v >= hi) v = 1;
    else if (v <= lo) v = 0;
    else v = (v - lo) / (hi - lo);
  }
  // The exponent is 100 over the stored gamma, so 200 gives 0.5 and turns 0.25 into 0.5.
  if (r.gammaTimes100 != 100 && r.gammaTimes100 > 0) v = std::pow(v, 100.0 / r.gammaTimes100);
  if (r.outputFloor != 0 || r.outputCeiling != 255) {
    const double lo = r.outputFloor / 255.0, hi = r.outputCeiling / 255.0;
    v = v * (hi - lo) + lo;
  }
  return std::clamp(v, 0.0, 1.0);
}

}  // namespace tintwell
