// The tools' small geometry, the random step and the size keys, against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mottlex/helpers/DiameterKeys.h"
#include "mottlex/helpers/Geometry.h"

namespace mottlex {
namespace {

// Checks the number and rectangle helpers on values that can be worked out by hand: one step of
// the random generator, angles wrapped into one turn, edge rules of rectangles, and the growing
// step of the size keys. The functions change the state or rectangle passed to them, so the order
// of calls matters within a test.
TEST(MottlexRandom, CarryKeepsSixtyFourBits) {
  qxshared::JkissState s{1, 2, 4294967295u, 4294967295u};
  const uint32_t r = nextRandom(s);
  // t = 4294584393 * (2^32 - 1) + (2^32 - 1) = 4294584393 * 2^32 + 382902.
  EXPECT_EQ(s.c, 4294584393u);
  // The low half of t is 4294967295 - 4294584393 = 382902, and the high half is the new carry. A
  // product cut to 32 bits would lose that carry.
  EXPECT_EQ(s.z, 382902u);
  EXPECT_EQ(s.x, 314527869u + 1234567u);
  // The shifts are repeated on the starting y of 2. The first gives 66, and 66 >> 7 is 0, so the
  // second step changes nothing for this seed.
  uint32_t y = 2;
  y ^= y << 5;
  y ^= y >> 7;
  y ^= y << 22;
  EXPECT_EQ(s.y, y);
  EXPECT_EQ(r, s.x + s.y + s.z);
}

TEST(MottlexAngles, NormalizedIntoOneTurn) {
  const double pi = std::numbers::pi;
  struct Case {
    double in, want;
  } cases[] = {
      {0, 0},        {-1, 2 * pi - 1}, {7, 7 - 2 * pi}, {2 * pi, 0}, {-4 * pi - 0.5, 2 * pi - 0.5},
      {INFINITY, 0}, {-INFINITY, 0},   {NAN, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(normalizeAngle(c.in), c.want, 1e-12) << c.in;
  const double huge = normalizeAngle(1e300);
  // For so large an input only the half-open range is checked, not a value.
  EXPECT_GE(huge, 0);
  EXPECT_LT(huge, 2 * pi);

  EXPECT_DOUBLE_EQ(angleBetweenPoints({0, 0}, {0, -1}), 3 * pi / 2);
  EXPECT_DOUBLE_EQ(angleBetweenPoints({0, 0}, {1, 0}), 0);
  // The direction is (-1, 1) with y upward, so the angle lies in the second quarter turn.
  EXPECT_DOUBLE_EQ(angleBetweenPoints({1, 1}, {0, 2}), 3 * pi / 4);
}

TEST(MottlexRects, EdgesTouchButDoNotContain) {
  const HostViewRect r{0, 0, 10, 10};
  EXPECT_FALSE(pointInRect({0, 5}, r));
  EXPECT_FALSE(pointInRect({5, 10}, r));
  EXPECT_TRUE(pointInRect({5, 5}, r));
  EXPECT_TRUE(rectsIntersect(r, {10, 0, 20, 10})) << "a shared edge";
  EXPECT_FALSE(rectsIntersect(r, {11, 0, 20, 10}));
  EXPECT_FALSE(rectsIntersect(r, {0, 11, 10, 20}));
  // Real rectangles have top above bottom, the reverse of view rectangles; inflating therefore
  // raises top and lowers bottom.
  EXPECT_TRUE(realRectsIntersect({0, 10, 10, 0}, {10, 5, 20, -5}));
  EXPECT_FALSE(realRectsIntersect({0, 10, 10, 0}, {0, 30, 10, 11}));

  HostViewRect g = r;
  inflateRectBy2(g);
  EXPECT_EQ(g.left, -2);
  EXPECT_EQ(g.bottom, 12);
  HostRealRect a{0, 10, 10, 0};
  inflateRealRect(a, 1.5);
  EXPECT_EQ(a.top, 11.5);
  EXPECT_EQ(a.bottom, -1.5);
  const HostViewRect u = unionRect({0, 5, 3, 9}, {-1, 6, 2, 12});
  EXPECT_EQ(u.left, -1);
  EXPECT_EQ(u.top, 5);
  EXPECT_EQ(u.right, 3);
  EXPECT_EQ(u.bottom, 12);
}

TEST(MottlexDiameterKeys, AccelerationAndReset) {
  DiameterKeyState keys;
  double size = 50;
  for (int i = 0; i < 8; ++i) pressDiameterKey(keys, size, true);
  EXPECT_EQ(size, 58);
  // Eight presses at step 1 give 50 + 8 = 58, and the eighth raises the step to 2; the next eight
  // add 16.
  EXPECT_EQ(keys.step, 2);
  for (int i = 0; i < 8; ++i) pressDiameterKey(keys, size, true);
  EXPECT_EQ(size, 74);

  // A change of direction starts over at step 1.
  pressDiameterKey(keys, size, false);
  EXPECT_EQ(size, 73);
  EXPECT_EQ(keys.count, 1);

  DiameterKeyState low{4, 1, false};
  double small = 1.5;
  pressDiameterKey(low, small, false);
  // The size stops at 1 at the low end and at 1000 at the high end.
  EXPECT_EQ(small, 1);
  EXPECT_EQ(low.step, 1);

  double big = 999;
  DiameterKeyState high{8, 3, true};
  pressDiameterKey(high, big, true);
  EXPECT_EQ(big, 1000);

  // Moving the cursor between presses resets the acceleration.
  keys.reset();
  double s = 10;
  for (int i = 0; i < 7; ++i) pressDiameterKey(keys, s, false);
  // Seven presses bring 10 to 3. Without this reset the next press would be the eighth in a row
  // and raise the step to 2.
  keys.reset();
  pressDiameterKey(keys, s, false);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(keys.step, 1);
}

}  // namespace
}  // namespace mottlex
