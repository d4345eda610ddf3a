// One channel of Levels: an input range, a gamma and an output range, and the transfer of
// a tonal value through them.
#pragma once

#include <cstdint>

namespace tintwell {

struct LevelsRecord {
  int16_t inputFloor = 0;  // becomes black
  int16_t inputCeiling = 255;  // becomes white
  int16_t outputFloor = 0;  // the output of black
  int16_t outputCeiling = 255;  // the output of white (below the floor: inverted)
  int16_t gammaTimes100 = 100;

  static LevelsRecord identity() { return LevelsRecord{}; }
  bool isIdentity() const { return *this == identity(); }
  bool operator==(const LevelsRecord&) const = default;
};
static_assert(sizeof(LevelsRecord) == 5 * sizeof(int16_t));

// Field by field in order: the input floor into 0..253, the ceiling into floor + 2..255,
// both outputs into 0..255, the gamma into 10..999.
void validateLevelsRecord(LevelsRecord& record);

// A value in 0..1 through the record: the input range stretched to 0..1, raised to
// 100 / gammaTimes100, laid onto the output range, clamped to 0..1.
double levelsTransfer(const LevelsRecord& record, double value);

}  // namespace tintwell
