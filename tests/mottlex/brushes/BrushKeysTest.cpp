// The keys read during a stroke, pressed by a table of held keys.
#include <gtest/gtest.h>

#include <set>

#include "mottlex/brushes/BrushKeys.h"

namespace mottlex {
namespace {

namespace k = brushkey;

BrushKeyChanges poll(BrushSettings& b, BrushKeyLatches& l, std::set<int> held, bool moved = false,
                     bool paint = true) {
  return pollBrushKeys(b, l, moved, paint, [&](int key) { return held.contains(key); });
}

TEST(BrushKeys, ArrowsDigitsAndBrackets) {
  BrushSettings b;
  b.size = 20;
  b.hardness = 98;
  b.noise = 0;
  BrushKeyLatches l;
  poll(b, l, {k::kRight});
  EXPECT_EQ(b.hardness, 100);  // clamped
  poll(b, l, {k::kLeft});
  EXPECT_EQ(b.hardness, 95);
  poll(b, l, {k::kDown});
  EXPECT_EQ(b.noise, 0);
  poll(b, l, {k::kUp});
  EXPECT_EQ(b.noise, 1);
  poll(b, l, {k::kDigit0 + 3});
  EXPECT_DOUBLE_EQ(b.opacity, 0.3);
  poll(b, l, {k::kDigit0});
  EXPECT_EQ(b.opacity, 1);
  // Once the drag has moved the arrows size the brush instead.
  poll(b, l, {k::kRight}, true);
  EXPECT_EQ(b.size, 21);
  EXPECT_EQ(b.hardness, 95);
  poll(b, l, {k::kOpenBracket});
  poll(b, l, {k::kOpenBracket});
  EXPECT_EQ(b.size, 19);
  b.size = 1000;
  poll(b, l, {k::kCloseBracket});
  EXPECT_EQ(b.size, 1000);
}

// Every digit, and each key at the end it stops at: 1 to 9 give 0.1 to 0.9 and 0 gives
// 1; hardness 0 and 100, noise 0 and 100, size 1 and 1000; the left arrow once the drag
// has moved shrinks the brush and leaves the hardness.
TEST(BrushKeys, EveryDigitAndEveryEnd) {
  BrushKeyLatches l;
  for (int digit = 0; digit <= 9; ++digit) {
    BrushSettings b;
    b.opacity = 0.55;
    EXPECT_TRUE(poll(b, l, {k::kDigit0 + digit}).opacity) << digit;
    EXPECT_DOUBLE_EQ(b.opacity, digit == 0 ? 1.0 : digit / 10.0) << digit;
  }
  struct End {
    int key;
    bool moved;
    double hardness, size;
    int32_t noise;
    double wantHardness, wantSize;
    int32_t wantNoise;
  };
  const End ends[] = {
      {k::kLeft, false, 3, 50, 10, 0, 50, 10},
      {k::kRight, false, 97, 50, 10, 100, 50, 10},
      {k::kDown, false, 40, 50, 0, 40, 50, 0},
      {k::kUp, false, 40, 50, 100, 40, 50, 100},
      {k::kUp, false, 40, 50, 99, 40, 50, 100},
      {k::kOpenBracket, false, 40, 1, 5, 40, 1, 5},
      {k::kOpenBracket, false, 40, 1.5, 5, 40, 1, 5},
      {k::kCloseBracket, false, 40, 999.5, 5, 40, 1000, 5},
      {k::kLeft, true, 40, 30, 5, 40, 29, 5},
      {k::kUp, true, 40, 30, 5, 40, 30, 5},
  };
  for (const End& e : ends) {
    BrushSettings b;
    b.hardness = e.hardness;
    b.size = e.size;
    b.noise = e.noise;
    poll(b, l, {e.key}, e.moved);
    EXPECT_EQ(b.hardness, e.wantHardness) << e.key << " " << e.moved;
    EXPECT_EQ(b.size, e.wantSize) << e.key << " " << e.moved;
    EXPECT_EQ(b.noise, e.wantNoise) << e.key << " " << e.moved;
  }
  // E cycles its own colour, 5 wrapping to 0, and leaves D's.
  BrushSettings b;
  b.previewEColor = 5;
  b.previewDColor = 2;
  poll(b, l, {});
  EXPECT_TRUE(poll(b, l, {k::kE}).colour);
  EXPECT_EQ(b.previewEColor, 0);
  EXPECT_EQ(b.previewDColor, 2);
}

TEST(BrushKeys, XDAndEActOncePerPress) {
  BrushSettings b;
  b.previewDColor = 0;
  BrushKeyLatches l;
  EXPECT_TRUE(poll(b, l, {k::kX}).readouts);
  EXPECT_FALSE(poll(b, l, {k::kX}).readouts);  // still held
  EXPECT_TRUE(b.showData);
  poll(b, l, {});
  poll(b, l, {k::kX});
  EXPECT_FALSE(b.showData);
  // D six times comes back to the first colour.
  for (int n = 0; n < 6; ++n) {
    EXPECT_TRUE(poll(b, l, {k::kD}).colour);
    if (n < 5) {
      EXPECT_NE(b.previewDColor, 0);
    }
    poll(b, l, {});
  }
  EXPECT_EQ(b.previewDColor, 0);
  // With nothing to paint the colours stay.
  poll(b, l, {k::kE}, false, false);
  EXPECT_EQ(b.previewEColor, BrushSettings{}.previewEColor);
}

}  // namespace
}  // namespace mottlex
