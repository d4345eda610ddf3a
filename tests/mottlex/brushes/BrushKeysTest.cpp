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
