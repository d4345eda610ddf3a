// The geometry comparison on outlines built here: moved, scaled, turned, started elsewhere,
// reversed, open against closed, at the tolerance's edge, and compound paths.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "seekswap/match/GeometryMatch.h"

namespace seekswap {
namespace {

GeometrySubpath corners(std::vector<HostRealPoint> points) {
  GeometrySubpath s;
  for (HostRealPoint p : points) s.push_back({p, p, p, 1});
  return s;
}
GeometrySubpath moved(GeometrySubpath s, double dx, double dy) {
  for (GeometrySegment& g : s)
    for (HostRealPoint* p : {&g.p, &g.in, &g.out}) *p = {p->h + dx, p->v + dy};
  return s;
}
GeometrySubpath scaled(GeometrySubpath s, double k) {
  for (GeometrySegment& g : s)
    for (HostRealPoint* p : {&g.p, &g.in, &g.out}) *p = {p->h * k, p->v * k};
  return s;
}
// A quarter turn counter-clockwise: (x, y) to (-y, x).
GeometrySubpath quarterTurn(GeometrySubpath s) {
  for (GeometrySegment& g : s)
    for (HostRealPoint* p : {&g.p, &g.in, &g.out}) *p = {-p->v, p->h};
  return s;
}
GeometrySubpath reversed(GeometrySubpath s) {
  std::reverse(s.begin(), s.end());
  for (GeometrySegment& g : s) std::swap(g.in, g.out);
  return s;
}

// An L-shaped outline (no symmetry, so that a turn or a start anchor is not hidden).
const GeometrySubpath kL = corners({{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 15}, {0, 15}});

struct Case {
  const char* what;
  GeometrySubpath path;
  bool closed;
  GeometryFreedoms freedoms;
  double tolerance;
  bool matches;
};

TEST(GeometryMatch, PathsAgainstOneReference) {
  const GeometryFreedoms none{false, false, false}, scaling{true, false, false},
      rotation{false, true, false}, reversal{false, false, true};
  GeometrySubpath startElsewhere = kL;
  std::rotate(startElsewhere.begin(), startElsewhere.begin() + 2, startElsewhere.end());
  GeometrySubpath off = moved(kL, 3, 4);
  off[2].p.h += 0.5, off[2].in.h += 0.5, off[2].out.h += 0.5;
  GeometrySubpath tooFar = off;
  tooFar[2].p.h += 1e-6, tooFar[2].in.h += 1e-6, tooFar[2].out.h += 1e-6;
  const Case cases[] = {
      {"moved", moved(kL, 30, -7), true, none, 0.01, true},
      {"scaled by 2", scaled(kL, 2), true, none, 0.01, false},
      {"scaled by 2, scaling allowed", scaled(kL, 2), true, scaling, 0.01, true},
      {"a quarter turn", quarterTurn(kL), true, none, 0.01, false},
      {"a quarter turn, rotation allowed", quarterTurn(kL), true, rotation, 0.01, true},
      {"another start anchor", startElsewhere, true, none, 0.01, true},
      {"open against a closed reference", kL, false, reversal, 0.01, false},
      {"closed, reversed", reversed(kL), true, none, 0.01, false},
      {"closed, reversed, reversal allowed", reversed(kL), true, reversal, 0.01, true},
      {"a deviation equal to the tolerance", off, true, none, 0.5, true},
      {"a deviation beyond the tolerance", tooFar, true, none, 0.5, false},
  };
  for (const Case& c : cases) {
    GeometryFit fit;
    EXPECT_EQ(comparePathGeometry(c.path, c.closed, kL, true, c.freedoms, c.tolerance, fit),
              c.matches)
        << c.what;
  }
  GeometryFit fit;
  ASSERT_TRUE(comparePathGeometry(scaled(kL, 2), true, kL, true, scaling, 0.01, fit));
  EXPECT_NEAR(fit.scale, 2, 1e-12);
  ASSERT_TRUE(comparePathGeometry(quarterTurn(kL), true, kL, true, rotation, 0.01, fit));
  const double r = fit.rotation;
  EXPECT_TRUE(std::fabs(r + std::numbers::pi / 2) < 1e-9 ||
              std::fabs(r - 3 * std::numbers::pi / 2) < 1e-9)
      << r;
}

// An open path traversed from its other end matches only with reversal; its free end
// handles do not count.
TEST(GeometryMatch, OpenPathsAndReversal) {
  const GeometrySubpath line = corners({{0, 0}, {10, 0}, {10, 10}});
  GeometrySubpath back = reversed(moved(line, 5, 5));
  back[0].in = {100, 100};  // a free end
  GeometryFit fit;
  EXPECT_FALSE(comparePathGeometry(back, false, line, false, {false, false, false}, 0.01, fit));
  EXPECT_TRUE(comparePathGeometry(back, false, line, false, {false, false, true}, 0.01, fit));
  EXPECT_FALSE(comparePathGeometry(line, true, line, false, {false, false, true}, 0.01, fit));
  // Single anchors always match.
  EXPECT_TRUE(
      comparePathGeometry(corners({{3, 3}}), false, corners({{9, 1}}), true, {}, 0.01, fit));
}

// The tolerance is divided by the document's scale; compound paths pair their members
// with the subpaths in any order and position; one member more never matches.
TEST(GeometryMatch, CompoundPathsAndTheDocumentScale) {
  const GeometryFreedoms f{false, false, true};
  GeometrySubpath near = moved(kL, 1, 1);
  near[3].p.h += 0.05, near[3].in.h += 0.05, near[3].out.h += 0.05;
  GeometrySubpath far = near;
  far[3].p.h += 0.15, far[3].in.h += 0.15, far[3].out.h += 0.15;
  EXPECT_TRUE(matchesGeometry({near}, {true}, false, {kL}, {true}, f, 1, 10));
  EXPECT_FALSE(matchesGeometry({far}, {true}, false, {kL}, {true}, f, 1, 10));
  EXPECT_FALSE(matchesGeometry({kL}, {true}, true, {kL}, {true}, f, 1, 1)) << "a compound path";

  const GeometrySubpath hole = corners({{8, 1}, {12, 1}, {12, 3}, {8, 3}});
  const std::vector<GeometrySubpath> ref = {kL, hole};
  EXPECT_TRUE(matchesGeometry({moved(hole, 50, 0), moved(kL, -20, 3)}, {true, true}, true, ref,
                              {true, true}, f, 0.01, 1));
  EXPECT_FALSE(
      matchesGeometry({kL, hole, hole}, {true, true, true}, true, ref, {true, true}, f, 0.01, 1));
  EXPECT_FALSE(matchesGeometry({kL}, {true}, false, ref, {true, true}, f, 0.01, 1));
}

}  // namespace
}  // namespace seekswap
