// Dot geometry against the circle it stands for, the draws it takes, and the path the
// host gets.
#include <gtest/gtest.h>

#include <cmath>

#include "HostSuiteFixture.h"
#include "dotsmith/stipple/DotPath.h"
#include "plugin_base/ProductSuites.h"

namespace dotsmith {
namespace {

double radiusOf(HostRealPoint p, StipplePoint c) { return std::hypot(p.h - c.x, p.v - c.y); }

// The point of a cubic at t.
HostRealPoint bezier(HostRealPoint a, HostRealPoint b, HostRealPoint c, HostRealPoint d, double t) {
  const double s = 1 - t;
  return {s * s * s * a.h + 3 * s * s * t * b.h + 3 * s * t * t * c.h + t * t * t * d.h,
          s * s * s * a.v + 3 * s * s * t * b.v + 3 * s * t * t * c.v + t * t * t * d.v};
}

TEST(DotsmithDotPath, AnchorsDrawsAndShape) {
  struct Case {
    int32_t roundness, detail;
    size_t anchors;
    double mostOff;  // the largest anchor offset from R, over R
  } cases[] = {
      {100, 0, 4, 0},      {100, 3, 4, 0},      {99, 0, 4, 1.0 / 800}, {50, 1, 8, 1.0 / 16},
      {0, 2, 16, 1.0 / 8}, {0, 3, 32, 1.0 / 8}, {30, 7, 4, 0.7 / 8},
  };
  const StipplePoint c{10, 20};
  const double r = 3;
  for (const Case& k : cases) {
    StippleRandom random, twin;
    const std::vector<HostPathSegment> s = dotSegments(c, r, k.roundness, k.detail, random);
    ASSERT_EQ(s.size(), k.anchors) << k.roundness << " " << k.detail;
    // One draw an anchor below roundness 100, none for a circle.
    const size_t draws = k.roundness == 100 ? 0 : k.anchors;
    for (size_t i = 0; i < draws; ++i) twin.draw();
    EXPECT_EQ(random.draw(), twin.draw());
    for (size_t i = 0; i < s.size(); ++i) {
      EXPECT_LE(std::abs(radiusOf(s[i].p, c) - r), r * k.mostOff + 1e-12);
      EXPECT_EQ(s[i].corner, 0);
      // Handles lie on the tangent, at the same distance either side.
      const double ih = std::hypot(s[i].in.h - s[i].p.h, s[i].in.v - s[i].p.v);
      const double oh = std::hypot(s[i].out.h - s[i].p.h, s[i].out.v - s[i].p.v);
      EXPECT_NEAR(ih, oh, 1e-12);
      const double radial =
          (s[i].out.h - s[i].p.h) * (s[i].p.h - c.x) + (s[i].out.v - s[i].p.v) * (s[i].p.v - c.y);
      if (k.mostOff == 0) EXPECT_NEAR(radial, 0, 1e-12);
    }
    // Clockwise from the top.
    EXPECT_NEAR(s[0].p.h, c.x, 1e-12);
    EXPECT_GT(s[0].p.v, c.y);
    EXPECT_GT(s[1].p.h, c.x);
  }
  // The exact circle: each quarter's midpoint lies on the circle within the well-known
  // 0.027 % of the four-arc approximation.
  StippleRandom random;
  const std::vector<HostPathSegment> s = dotSegments(c, r, 100, 0, random);
  for (size_t i = 0; i < 4; ++i) {
    const HostPathSegment& a = s[i];
    const HostPathSegment& b = s[(i + 1) % 4];
    const double mid = radiusOf(bezier(a.p, a.out, b.in, b.p, 0.5), c);
    EXPECT_NEAR(mid, r, r * 0.00028);
  }
}

// Every anchor and handle against the rule worked out here with the same draws: the circle's
// four anchors from the top clockwise with handles k = 0.5522847498308 R; a jittered dot's
// anchor i at a = 2 pi i / n clockwise from the top, radius R + (U - 0.5) R 0.25 (1 -
// roundness / 100), handles along the tangent at h = (1 - cos(pi/n)) / sin(pi/n) R 4/3.
TEST(DotsmithDotPath, EveryAnchorAndHandleFollowsTheRule) {
  const StipplePoint c{-4, 7.5};
  const double R = 2.5;
  auto same = [](HostRealPoint got, double x, double y, const char* what, size_t i) {
    EXPECT_NEAR(got.h, x, 1e-12) << what << " " << i;
    EXPECT_NEAR(got.v, y, 1e-12) << what << " " << i;
  };
  {
    StippleRandom random;
    const std::vector<HostPathSegment> s = dotSegments(c, R, 100, 2, random);
    ASSERT_EQ(s.size(), 4u);
    const double k = 0.5522847498308 * R;
    const double want[4][6] = {{c.x, c.y + R, c.x - k, c.y + R, c.x + k, c.y + R},
                               {c.x + R, c.y, c.x + R, c.y + k, c.x + R, c.y - k},
                               {c.x, c.y - R, c.x + k, c.y - R, c.x - k, c.y - R},
                               {c.x - R, c.y, c.x - R, c.y - k, c.x - R, c.y + k}};
    for (size_t i = 0; i < 4; ++i) {
      same(s[i].p, want[i][0], want[i][1], "anchor", i);
      same(s[i].in, want[i][2], want[i][3], "in", i);
      same(s[i].out, want[i][4], want[i][5], "out", i);
    }
  }
  const struct {
    int32_t roundness, detail;
    size_t n;
  } cases[] = {{0, 1, 8}, {30, 2, 16}, {75, 3, 32}, {99, 5, 4}};
  for (const auto& k : cases) {
    StippleRandom random, twin;
    const std::vector<HostPathSegment> s = dotSegments(c, R, k.roundness, k.detail, random);
    ASSERT_EQ(s.size(), k.n);
    const double n = static_cast<double>(k.n), pi = std::acos(-1.0);
    const double h = (1 - std::cos(pi / n)) / std::sin(pi / n) * R * 4 / 3;
    const double m = 1 - k.roundness / 100.0;
    for (size_t i = 0; i < k.n; ++i) {
      const double a = static_cast<double>(i) * 2 * pi / n;
      const double A = R + (twin.draw() - 0.5) * R * 0.25 * m;
      const double x = c.x + A * std::sin(a), y = c.y + A * std::cos(a);
      same(s[i].p, x, y, "anchor", i);
      same(s[i].in, x - h * std::cos(a), y + h * std::sin(a), "in", i);
      same(s[i].out, x + h * std::cos(a), y - h * std::sin(a), "out", i);
    }
  }
}

class DotsmithDotPathHost : public qxtest::HostSuiteTest {};

TEST_F(DotsmithDotPathHost, PathGoesToTheBottomOfTheGroup) {
  openDocument("dots");
  acquire(sAIArt);
  acquire(sAIPath);
  HostArtHandle group = newArt(hostart::kGroup);
  StippleRandom random;
  HostArtHandle first = buildDotPath({5, 5}, 2, 100, 0, group, random);
  HostArtHandle second = buildDotPath({9, 5}, 2, 40, 2, group, random);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  HostArtHandle child = nullptr;
  ASSERT_EQ(sAIArt->GetArtFirstChild(group, &child), 0);
  EXPECT_EQ(child, first);  // the first dot made stays on top
  int16_t count = 0;
  sAIPath->GetPathSegmentCount(second, &count);
  EXPECT_EQ(count, 16);
  HostBool closed = 0;
  sAIPath->GetPathClosed(second, &closed);
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace dotsmith
