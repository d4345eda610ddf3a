// One Levels channel: its validation order and its transfer, against values worked out by
// hand.
#include <gtest/gtest.h>

#include <cmath>

#include "tintwell/adjusters/LevelsRecord.h"

namespace {

using tintwell::LevelsRecord;

TEST(LevelsRecord, ValidationClampsFieldByFieldInOrder) {
  struct Row {
    LevelsRecord in, out;
  };
  // The expected rows need the input floor limited to 253 first, then the ceiling raised to at
  // least floor + 2: in the first row 254 becomes 253, so the ceiling 100 becomes 255 and still
  // fits a byte.
  const Row rows[] = {
      {{254, 100, -5, 300, 5}, {253, 255, 0, 255, 10}},
      {{10, 11, 0, 255, 1000}, {10, 12, 0, 255, 999}},  // the ceiling follows the floor
      {{-3, 255, 200, 20, 100}, {0, 255, 200, 20, 100}},  // inverted output stays
      {{0, 255, 0, 255, 100}, {0, 255, 0, 255, 100}},
  };
  for (const Row& r : rows) {
    LevelsRecord v = r.in;
    tintwell::validateLevelsRecord(v);
    EXPECT_EQ(v, r.out);
  }
}

TEST(LevelsRecord, TransferStretchesRaisesAndLaysOntoTheOutput) {
  struct Row {
    LevelsRecord record;
    double value, expected;
  };
  // Values are fractions of 1 while record levels are out of 255, so 150 between 100 and 200 gives
  // (150 - 100) / 100 = 0.5; inputs outside the floor and ceiling clamp to 0 or 1.
  const Row rows[] = {
      {{100, 200, 0, 255, 100}, 150 / 255.0, 0.5},
      {{100, 200, 0, 255, 100}, 90 / 255.0, 0},
      {{100, 200, 0, 255, 100}, 201 / 255.0, 1},
      {{0, 255, 0, 255, 200}, 0.25, 0.5},  // 0.25^(1/2)
      {{0, 255, 51, 204, 100}, 0.5, 0.5 * 0.6 + 0.2},
      {{0, 255, 255, 0, 100}, 0.25, 0.75},  // inverted
      {{20, 230, 0, 255, 120}, 0.5, std::pow((0.5 - 20 / 255.0) / (210 / 255.0), 1 / 1.2)},
      {{}, 0.3, 0.3},
  };
  for (const Row& r : rows)
    EXPECT_NEAR(tintwell::levelsTransfer(r.record, r.value), r.expected, 1e-12) << r.value;
  EXPECT_TRUE(LevelsRecord::identity().isIdentity());
  // A gamma one hundredth off 1.00 is enough to stop a record counting as identity.
  EXPECT_FALSE((LevelsRecord{0, 255, 0, 255, 101}).isIdentity());
}

}  // namespace
