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

// A curved outline whose every handle lies off its anchor, each differently: a handle
// compared with the wrong one of its anchor, or read backwards the wrong way, shows.
GeometrySubpath curved() {
  GeometrySubpath s = corners({{0, 0}, {30, 0}, {30, 20}, {0, 12}});
  const HostRealPoint in[] = {{-3, 2}, {26, -4}, {33, 15}, {5, 14}};
  const HostRealPoint out[] = {{2, -5}, {34, 3}, {25, 23}, {-2, 8}};
  for (size_t i = 0; i < s.size(); ++i) s[i].in = in[i], s[i].out = out[i];
  return s;
}

TEST(GeometryMatch, HandlesCountOnTheirOwnSide) {
  const GeometryFreedoms none{false, false, false}, reversal{false, false, true},
      scaledBack{true, false, true};
  GeometrySubpath swapped = moved(curved(), 4, 9);
  for (GeometrySegment& g : swapped) std::swap(g.in, g.out);
  GeometrySubpath backwardsOnly = moved(curved(), 4, 9);
  std::reverse(backwardsOnly.begin(), backwardsOnly.end());  // handles left on their side
  const Case cases[] = {
      {"moved", moved(curved(), 4, 9), true, none, 0.01, true},
      {"in and out swapped", swapped, true, reversal, 0.01, false},
      {"reversed", reversed(moved(curved(), 4, 9)), true, none, 0.01, false},
      {"reversed, reversal allowed", reversed(moved(curved(), 4, 9)), true, reversal, 0.01, true},
      {"anchors backwards, handles not turned", backwardsOnly, true, reversal, 0.01, false},
      {"reversed at twice the size", reversed(scaled(curved(), 2)), true, scaledBack, 0.01, true},
  };
  for (const Case& c : cases) {
    GeometryFit fit;
    EXPECT_EQ(comparePathGeometry(c.path, c.closed, curved(), true, c.freedoms, c.tolerance, fit),
              c.matches)
        << c.what;
  }
  GeometryFit fit;
  ASSERT_TRUE(comparePathGeometry(reversed(scaled(curved(), 2)), true, curved(), true, scaledBack,
                                  0.01, fit));
  EXPECT_NEAR(fit.scale, 2, 1e-12);
}

// An open path's first in handle and last out handle are free, its other handles not,
// forwards and backwards.
TEST(GeometryMatch, AnOpenPathsFreeEndHandles) {
  const GeometrySubpath line = {curved()[0], curved()[1], curved()[2]};
  const GeometryFreedoms none{false, false, false}, reversal{false, false, true};
  struct End {
    const char* what;
    size_t at;
    bool in;
    bool matches;
  };
  for (const End& e : {End{"first in", 0, true, true}, End{"last out", 2, false, true},
                       End{"first out", 0, false, false}, End{"last in", 2, true, false},
                       End{"middle in", 1, true, false}}) {
    GeometrySubpath p = moved(line, -6, 2);
    (e.in ? p[e.at].in : p[e.at].out).h += 40;
    GeometryFit fit;
    EXPECT_EQ(comparePathGeometry(p, false, line, false, none, 0.01, fit), e.matches) << e.what;
    EXPECT_EQ(comparePathGeometry(reversed(p), false, line, false, reversal, 0.01, fit), e.matches)
        << e.what << ", reversed";
  }
}

// A compound path at twice the size and a quarter turned matches when both are allowed:
// the scale and turn found on the largest subpath carry to the others; a member at another
// size does not pair.
TEST(GeometryMatch, ACompoundPathsOtherSubpathsTakeTheLargestOnesFit) {
  const GeometryFreedoms both{true, true, false};
  const GeometrySubpath hole = corners({{8, 1}, {12, 1}, {12, 3}, {8, 3}});
  const std::vector<GeometrySubpath> ref = {hole, curved()};
  const std::vector<bool> closed = {true, true};
  const auto turnedTwice = [](const GeometrySubpath& s) { return quarterTurn(scaled(s, 2)); };
  EXPECT_TRUE(matchesGeometry({moved(turnedTwice(curved()), 7, 7), moved(turnedTwice(hole), -3, 1)},
                              closed, true, ref, closed, both, 0.01, 1));
  EXPECT_FALSE(matchesGeometry({turnedTwice(curved()), quarterTurn(scaled(hole, 3))}, closed, true,
                               ref, closed, both, 0.01, 1));
  EXPECT_FALSE(matchesGeometry({turnedTwice(curved()), turnedTwice(hole)}, closed, true, ref,
                               closed, {false, false, false}, 0.01, 1));
}

// A path whose anchors and handles all lie on one point matches only a reference that is
// one point too (its first in and last out handles aside), wherever that point lies.
TEST(GeometryMatch, APathOnOnePoint) {
  const GeometrySubpath dot = corners({{4, 4}, {4, 4}, {4, 4}});
  GeometrySubpath refDot = corners({{9, 1}, {9, 1}, {9, 1}});
  refDot[0].in = {50, 50};
  refDot[2].out = {-50, 0};
  GeometryFit fit;
  EXPECT_TRUE(comparePathGeometry(dot, false, refDot, false, {}, 0.01, fit));
  GeometrySubpath notDot = refDot;
  notDot[1].in = {9, 1.001};
  EXPECT_FALSE(comparePathGeometry(dot, false, notDot, false, {}, 0.01, fit));
  EXPECT_FALSE(comparePathGeometry(dot, false, corners({{0, 0}, {1, 0}, {1, 1}}), false,
                                   {true, true, true}, 10, fit));
}

}  // namespace
}  // namespace seekswap
