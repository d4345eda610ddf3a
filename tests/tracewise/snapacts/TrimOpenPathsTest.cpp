// Trim Open Paths without a host: where paths are hit, which ends are cut, the anchors
// left after a cut and the width profiles of the kept part. Expected values are worked
// out by hand or found by a second method (dense sampling of the curves).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tracewise/snapacts/TrimOpenPaths.h"

namespace {

using namespace tracewise::snapacts;

HostPathSegment corner(double x, double y) { return {{x, y}, {x, y}, {x, y}, 1}; }

// A polyline as a cutting path; its bounds are its anchors' box.
CuttingPath cutter(const std::vector<HostPathSegment>& s, bool closed = false, bool self = false) {
  CuttingPath q;
  q.pieces = piecesOf(s, closed);
  q.anchorCount = static_cast<int32_t>(s.size());
  q.self = self;
  q.bounds = {1e300, -1e300, -1e300, 1e300};
  for (const HostPathSegment& a : s)
    for (const HostRealPoint& p : {a.p, a.in, a.out}) {
      q.bounds.left = std::min(q.bounds.left, p.h);
      q.bounds.right = std::max(q.bounds.right, p.h);
      q.bounds.bottom = std::min(q.bounds.bottom, p.v);
      q.bounds.top = std::max(q.bounds.top, p.v);
    }
  return q;
}

// The hits of a trimmed path (which cuts itself too) by the others, as global parameters.
struct Found {
  std::vector<double> at;
  std::vector<GeomPoint> points;
  std::vector<PieceHits> records;
};
Found hitsOf(const std::vector<HostPathSegment>& path, std::vector<CuttingPath> others) {
  others.push_back(cutter(path, false, true));
  twgeom::GeometryContext context;
  Found f;
  f.records = collectPieceHits(piecesOf(path, false), others.back().bounds, others, context);
  for (const PieceHits& h : f.records)
    for (size_t i = 0; i < h.parameters.size(); ++i) {
      f.at.push_back(h.piece + h.parameters[i]);
      f.points.push_back(h.points[i]);
    }
  return f;
}

const std::vector<HostPathSegment> kLine = {corner(0, 0), corner(100, 0)};
CuttingPath verticalAt(double x, double y0 = -10, double y1 = 10) {
  return cutter({corner(x, y0), corner(x, y1)});
}

TEST(TrimOpenPathsHits, OneCrossingCutsTheNearerEndAndHalfwayCutsTheStart) {
  struct Case {
    double x;
    bool start;
  };
  for (const Case c : {Case{30, true}, Case{50, true}, Case{70, false}}) {
    const Found f = hitsOf(kLine, {verticalAt(c.x)});
    ASSERT_EQ(f.at.size(), 1u) << c.x;
    // Retracted handles: x = 100 (3 t^2 - 2 t^3) along the line.
    const double t = f.at[0];
    EXPECT_NEAR(100 * (3 * t * t - 2 * t * t * t), c.x, 1e-5);
    // Straight lines across each other: the exact crossing comes with the hit.
    EXPECT_EQ(f.points[0].x, c.x);
    EXPECT_EQ(f.points[0].y, 0);
    const CutDecision d = decideCuts(f.records, false, false, piecesOf(kLine, false));
    EXPECT_EQ(d.start >= 0, c.start) << c.x;
    EXPECT_EQ(d.end >= 0, !c.start) << c.x;
  }
}

TEST(TrimOpenPathsHits, AnchorsAndTouchingEnds) {
  // Within 0.006 of the start anchor, exactly on the end anchor: no hit.
  EXPECT_TRUE(hitsOf(kLine, {verticalAt(0.005), verticalAt(100)}).at.empty());
  // Another path's end 0.008 above the line touches it; 0.07 above does not.
  Found f = hitsOf(kLine, {verticalAt(40, 0.008, 20), verticalAt(60, 0.07, 20)});
  ASSERT_EQ(f.at.size(), 1u);
  const double t = f.at[0];
  EXPECT_NEAR(100 * (3 * t * t - 2 * t * t * t), 40, 1e-5);
  EXPECT_TRUE(isNoCutPoint(f.points[0]));
  // A curve crossing carries no exact point.
  CuttingPath arc =
      cutter({{{20, -10}, {20, -10}, {40, -10}, 1}, {{40, 10}, {20, 10}, {40, 10}, 1}});
  f = hitsOf(kLine, {arc});
  ASSERT_EQ(f.at.size(), 1u);
  EXPECT_TRUE(isNoCutPoint(f.points[0]));
  // Paths of one anchor never cut.
  CuttingPath dot = cutter({corner(50, 0)});
  EXPECT_TRUE(hitsOf(kLine, {dot}).at.empty());
}

TEST(TrimOpenPathsHits, APathCutsItselfButNotAtSharedAnchors) {
  // Piece 2 runs down through piece 0 at (50, 0); pieces 0 and 1 share (100, 0).
  const std::vector<HostPathSegment> zig = {corner(0, 0), corner(100, 0), corner(50, 50),
                                            corner(50, -50)};
  const Found f = hitsOf(zig, {});
  ASSERT_EQ(f.at.size(), 2u);
  EXPECT_NEAR(f.at[0], 0.5, 1e-9);
  EXPECT_NEAR(f.at[1], 2.5, 1e-9);
}

// The crossing of a looping cubic found by a second method: the crossing of two chords of
// a fine polyline, refined by halving the chords around it.
std::pair<double, double> loopBySampling(const CubicBezier& c) {
  const int n = 20000;
  std::vector<GeomPoint> p(n + 1);
  for (int i = 0; i <= n; ++i) p[static_cast<size_t>(i)] = c.evaluate(static_cast<double>(i) / n);
  for (int i = 0; i < n; ++i)
    for (int j = i + 2; j < n; j += 1) {
      const GeomPoint a = p[i], b = p[i + 1], q = p[j], r = p[j + 1];
      const double d = (b.x - a.x) * (r.y - q.y) - (b.y - a.y) * (r.x - q.x);
      if (d == 0) continue;
      const double s = ((q.x - a.x) * (r.y - q.y) - (q.y - a.y) * (r.x - q.x)) / d;
      const double u = ((q.x - a.x) * (b.y - a.y) - (q.y - a.y) * (b.x - a.x)) / d;
      if (s >= 0 && s <= 1 && u >= 0 && u <= 1) return {(i + s) / n, (j + u) / n};
    }
  return {-1, -1};
}

TEST(TrimOpenPathsHits, ALoopingPieceIsHitOnBothPasses) {
  const std::vector<HostPathSegment> loop = {{{0, 0}, {0, 0}, {150, 100}, 1},
                                             {{100, 0}, {-50, 100}, {100, 0}, 1}};
  const CubicBezier c = piecesOf(loop, false)[0];
  const auto [s, t] = loopBySampling(c);
  ASSERT_GT(s, 0);
  const Found f = hitsOf(loop, {});
  ASSERT_EQ(f.at.size(), 2u);
  EXPECT_NEAR(std::min(f.at[0], f.at[1]), s, 1e-4);
  EXPECT_NEAR(std::max(f.at[0], f.at[1]), t, 1e-4);
}

TEST(TrimOpenPathsCuts, ThreeCrossingsKeepTheMiddleAndShiftCutsOneEnd) {
  const Found f = hitsOf(kLine, {verticalAt(80), verticalAt(20), verticalAt(50)});
  ASSERT_EQ(f.at.size(), 3u);
  const std::vector<CubicBezier> pieces = piecesOf(kLine, false);
  CutDecision d = decideCuts(f.records, false, false, pieces);
  EXPECT_EQ(d.start, std::min({f.at[0], f.at[1], f.at[2]}));
  EXPECT_EQ(d.end, std::max({f.at[0], f.at[1], f.at[2]}));
  const std::vector<HostPathSegment> kept = anchorsBetween(kLine, d.start, d.end);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_NEAR(kept[0].p.h, 20, 1e-5);
  EXPECT_NEAR(kept[1].p.h, 80, 1e-5);
  // Shift with "End": only the last; with "Start": only the first.
  d = decideCuts(f.records, true, false, pieces);
  EXPECT_LT(d.start, 0);
  EXPECT_EQ(d.end, std::max({f.at[0], f.at[1], f.at[2]}));
  EXPECT_EQ(d.endPoint.x, 80);
  d = decideCuts(f.records, true, true, pieces);
  EXPECT_EQ(d.start, std::min({f.at[0], f.at[1], f.at[2]}));
  EXPECT_EQ(d.startPoint.x, 20);
  EXPECT_LT(d.end, 0);
}

TEST(TrimOpenPathsCuts, HitsAtOnePlaceAreOneHit) {
  // Two crossings at the same parameter would keep a path of no length.
  PieceHits h;
  h.piece = 0;
  h.parameters = {0.7, 0.7};
  h.points = {kNoCutPoint, kNoCutPoint};
  const CutDecision d = decideCuts({h}, false, false, piecesOf(kLine, false));
  EXPECT_LT(d.start, 0);
  EXPECT_NEAR(d.end, 0.7, 1e-12) << "the nearer end by length";
}

// Both cuts as the user sees them: the kept line runs exactly from one crossing to the
// other, no handle reaching outside them, whether both fall on one straight piece or on two,
// across axis lines (exact crossings) or a slanted one (found to the solver's precision).
TEST(TrimOpenPathsCuts, BothEndsLandOnTheCrossingsAndNothingOvershoots) {
  const std::vector<HostPathSegment> long1 = {corner(0, 0), corner(200, 0)};
  const std::vector<HostPathSegment> long2 = {corner(0, 0), corner(100, 0), corner(200, 0)};
  // A slanted cutter through (x, 0).
  const auto slanted = [](double x) { return cutter({corner(x - 10, -10), corner(x + 10, 10)}); };
  struct Case {
    const char* name;
    const std::vector<HostPathSegment>* path;
    std::vector<CuttingPath> cutters;
    double from, to, tolerance;
  };
  const Case cases[] = {
      {"one straight piece, axis cutters", &long1, {verticalAt(140), verticalAt(160)}, 140, 160, 0},
      {"two pieces, axis cutters", &long2, {verticalAt(50), verticalAt(150)}, 50, 150, 0},
      {"one straight piece, slanted cutters", &long1, {slanted(140), slanted(160)}, 140, 160, 1e-9},
      {"one piece, one of each", &long1, {verticalAt(30), slanted(170)}, 30, 170, 1e-9},
  };
  for (const Case& k : cases) {
    const Found f = hitsOf(*k.path, k.cutters);
    ASSERT_EQ(f.at.size(), 2u) << k.name;
    const CutDecision d = decideCuts(f.records, false, false, piecesOf(*k.path, false));
    const std::vector<HostPathSegment> kept =
        anchorsBetween(*k.path, d.start, d.end, d.startPoint, d.endPoint);
    ASSERT_GE(kept.size(), 2u) << k.name;
    const double tolerance = k.tolerance;
    EXPECT_NEAR(kept.front().p.h, k.from, tolerance) << k.name;
    EXPECT_NEAR(kept.back().p.h, k.to, tolerance) << k.name;
    if (tolerance == 0) {
      EXPECT_EQ(kept.front().p.h, k.from) << k.name;
      EXPECT_EQ(kept.back().p.h, k.to) << k.name;
    }
    for (const HostPathSegment& a : kept)
      for (const HostRealPoint& p : {a.p, a.in, a.out}) {
        EXPECT_GE(p.h, k.from - tolerance) << k.name << ": a point before the first cut";
        EXPECT_LE(p.h, k.to + tolerance) << k.name << ": a point after the last cut";
        EXPECT_EQ(p.v, 0) << k.name;
      }
  }
}

// A wavy path of four pieces: what is kept traces the old curve exactly.
TEST(TrimOpenPathsCuts, TheKeptPartKeepsItsShape) {
  const std::vector<HostPathSegment> wave = {{{0, 0}, {0, 0}, {10, 30}, 0},
                                             {{40, 20}, {25, 25}, {55, 15}, 0},
                                             {{80, -10}, {70, -20}, {90, 0}, 0},
                                             {{120, 30}, {110, 30}, {130, 30}, 0},
                                             {{160, 0}, {150, 10}, {160, 0}, 0}};
  const std::vector<CubicBezier> old = piecesOf(wave, false);
  const auto oldAt = [&](double x) {
    const size_t k = static_cast<size_t>(std::floor(x));
    return old[k].evaluate(x - std::floor(x));
  };
  struct Case {
    double c, d;
  };
  for (const Case k : {Case{0.3, 2.6}, Case{2.6, 0.3}, Case{1.25, 1.75}, Case{0.5, 2.0}}) {
    const double c = std::min(k.c, k.d), d = std::max(k.c, k.d);
    const std::vector<CubicBezier> now = piecesOf(anchorsBetween(wave, k.c, k.d), false);
    // Map each new piece back: its ends are the cut parameters and the old anchors between.
    std::vector<double> ends{c};
    for (double a = std::floor(c) + 1; a < d; a += 1) ends.push_back(a);
    ends.push_back(d);
    ASSERT_EQ(now.size(), ends.size() - 1) << c << " " << d;
    for (size_t i = 0; i < now.size(); ++i)
      for (double s : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        const GeomPoint p = now[i].evaluate(s);
        const double a = ends[i], b = ends[i + 1];
        // The old piece's own parameter runs linearly across a piece cut by de Casteljau.
        const GeomPoint q = oldAt(a + (b - a) * s - (s == 1 && b == std::floor(b) ? 1e-15 : 0));
        EXPECT_NEAR(p.x, q.x, 1e-9) << c << " " << d << " " << i << " " << s;
        EXPECT_NEAR(p.y, q.y, 1e-9);
      }
  }
  // One end: the part before 2.4 and the part after it.
  const std::vector<HostPathSegment> before = anchorsAfterCut(wave, 2.4, true, kNoCutPoint);
  ASSERT_EQ(before.size(), 4u);
  EXPECT_EQ(before[1].p.h, 40) << "untouched anchors stay";
  const GeomPoint at = oldAt(2.4);
  EXPECT_NEAR(before[3].p.h, at.x, 1e-9);
  EXPECT_NEAR(before[3].p.v, at.y, 1e-9);
  const std::vector<HostPathSegment> after = anchorsAfterCut(wave, 2.4, false, kNoCutPoint);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_NEAR(after[0].p.h, at.x, 1e-9);
  EXPECT_EQ(after[2].p.h, 160);
  // An exact point is where the new end anchor goes.
  const std::vector<HostPathSegment> exact = anchorsAfterCut(kLine, 0.3, true, GeomPoint{30, 0});
  ASSERT_EQ(exact.size(), 2u);
  EXPECT_EQ(exact[1].p.h, 30);
  EXPECT_EQ(exact[1].p.v, 0);
}

// A profile 2 at 0, 6 at 0.25, 4 at 0.5 and 4 at 1, taken straight between its markers.
const WidthProfile kProfile{{0, 0.25, 0.5, 1}, {2, 6, 4, 4}, {}, true};
std::pair<double, double> straightWidths(double x) {
  const std::vector<double>& p = kProfile.positions;
  const std::vector<double>& w = kProfile.a;
  for (size_t i = 1; i < p.size(); ++i)
    if (x <= p[i]) return {w[i - 1] + (w[i] - w[i - 1]) * (x - p[i - 1]) / (p[i] - p[i - 1]), 0};
  return {w.back(), 0};
}

void expectProfile(const WidthProfile& got, const std::vector<double>& positions,
                   const std::vector<double>& widths) {
  ASSERT_EQ(got.positions.size(), positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    EXPECT_NEAR(got.positions[i], positions[i], 1e-12) << i;
    EXPECT_NEAR(got.a[i], widths[i], 1e-12) << i;
  }
}

TEST(TrimOpenPathsProfiles, KeptWidthsStayWhereTheyWere) {
  // Between 0.2 and 0.8: the cut ends, the two markers inside and a midpoint in each gap.
  expectProfile(profileBetween(kProfile, 0.2, 0.8, straightWidths),
                {0, 0.025 / 0.6, 0.05 / 0.6, 0.175 / 0.6, 0.5, 0.75, 1}, {5.2, 5.6, 6, 5, 4, 4, 4});
  // Before 0.4: 0, a midpoint, 0.25, a midpoint, then the cut.
  expectProfile(profileBefore(kProfile, 0.4, straightWidths), {0, 0.3125, 0.625, 0.8125, 1},
                {2, 4, 6, 5.4, 4.8});
  // After 0.4: the cut, a midpoint, 0.5, a midpoint, 1.
  expectProfile(profileAfter(kProfile, 0.4, straightWidths),
                {0, 1 - 0.55 / 0.6, 1 - 0.5 / 0.6, 1 - 0.25 / 0.6, 1}, {4.8, 4.4, 4, 4, 4});
  // A kept span under 0.002 next to the cut gets no midpoint.
  const WidthProfile near = profileBetween(kProfile, 0.249, 0.5 + 1e-4, straightWidths);
  ASSERT_EQ(near.positions.size(), 5u) << "0.249, 0.25, midpoint, 0.5, 0.5001";
  // Two markers stay two.
  const WidthProfile two{{0, 1}, {1, 3}, {}, true};
  const auto linear = [](double x) { return std::make_pair(1 + 2 * x, 0.0); };
  for (const WidthProfile& p : {profileBetween(two, 0.25, 0.75, linear),
                                profileBefore(two, 0.5, linear), profileAfter(two, 0.5, linear)})
    EXPECT_EQ(p.positions.size(), 2u);
  expectProfile(profileBetween(two, 0.25, 0.75, linear), {0, 1}, {1.5, 2.5});
}

TEST(TrimOpenPathsProfiles, TheWeightIsTheLargestWidth) {
  EXPECT_EQ(profileWeight(kProfile), 6);
  const WidthProfile sides{{0, 1}, {1, 2}, {3, 0.5}, false};
  EXPECT_EQ(profileWeight(sides), 4) << "left plus right";
  EXPECT_EQ(profileWeight(WidthProfile{{0, 1}, {0, 0}, {}, true}), 0);
}

}  // namespace
