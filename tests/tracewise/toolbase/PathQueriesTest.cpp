// The path queries in a headless host, against lengths, directions and bounds worked out
// by hand or by dense sampling: length shares, degenerate paths, arriving and leaving
// directions, the real first and last segments, joining under the anchor cap, smoothing,
// the profile value and exact curve bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "ToolbaseHost.h"
#include "tracewise/toolbase/PathQueries.h"

namespace {

using namespace tracewise;
// Runs the path queries on art built in the host document and compares them with values found
// another way: hand arithmetic, dense sampling of the cubic or Simpson integration. A test builds
// paths with the fixture's helpers, calls the query, then checks the returned value or, where the
// query edits art, reads the path back through the host's suites. Anchor smoothing and the profile
// value work on plain values and need no art. The fixture opens a new document for each test, so
// no art carries over.
constexpr double kPi = std::numbers::pi;

class PathQueries : public qxtest::ToolbaseHostTest {};

TEST_F(PathQueries, LengthSharesOfAPolyline) {
  HostArtHandle path = newPath({{0, 0}, {30, 0}, {30, 40}}, false);  // 30 then 40 long
  // The whole part of x picks the segment and the rest is the cubic's parameter: 1.5 is 30 plus
  // half of 40, so 50 of 70. The inner cases stay at half a segment, where parameter and length
  // agree by symmetry even with retracted handles. Past the last anchor, as at 3, the share stays
  // 1.
  const std::pair<double, double> cases[] = {{0, 0},           {1, 30.0 / 70}, {1.5, 50.0 / 70},
                                             {0.5, 15.0 / 70}, {2, 1},         {3, 1}};
  for (const auto& [x, share] : cases) EXPECT_NEAR(pathLengthFractionAt(path, x), share, 1e-9) << x;
}

TEST_F(PathQueries, DegenerateDirectionsAndRealEnds) {
  EXPECT_TRUE(pathIsDegenerate(newPath({{5, 5}}, false)));
  EXPECT_TRUE(pathIsDegenerate(newPath({{5, 5}, {5, 5}}, true)));
  EXPECT_FALSE(pathIsDegenerate(newPath({{5, 5}, {6, 5}}, false)));

  HostArtHandle square = newSquare(0, 0, 10);  // (0,0) (10,0) (10,10) (0,10), closed
  // Downward is expected as 1.5 pi, not as -pi/2, so a change in the range of the returned angles
  // fails here even if the direction is the same.
  EXPECT_NEAR(incomingTangentAngle(square, 0), 1.5 * kPi, 1e-12);  // from (0, 10): down
  EXPECT_NEAR(outgoingTangentAngle(square, 0), 0, 1e-12);
  EXPECT_NEAR(outgoingTangentAngle(square, 3), 1.5 * kPi, 1e-12);  // back to (0, 0)
  HostArtHandle open = newPath({{0, 0}, {10, 10}, {20, 10}}, false);
  // An end of an open path has a segment on one side only, so that one serves for both queries:
  // (0,0) to (10,10) gives 45 degrees, (10,10) to (20,10) gives 0.
  EXPECT_NEAR(incomingTangentAngle(open, 0), kPi / 4, 1e-12);  // the leaving direction
  EXPECT_NEAR(outgoingTangentAngle(open, 2), 0, 1e-12);  // the arriving direction
  // A handle retracted onto its anchor: the neighbour's handle gives the direction.
  HostArtHandle curve =
      newPathOfSegments({{{0, 0}, {0, 0}, {0, 0}, 1}, {{10, 0}, {0, 10}, {10, 0}, 1}}, false);
  // The control point after the retracted handle is (0,10), straight up from the anchor. The chord
  // to (10,0) would give 0 instead.
  EXPECT_NEAR(outgoingTangentAngle(curve, 0), kPi / 2, 1e-12);

  HostArtHandle padded = newPath({{0, 0}, {0, 0}, {0, 0}, {5, 0}, {9, 0}, {9, 0}}, false);
  EXPECT_EQ(firstOrLastRealSegment(padded, true), 2);
  // At the far end the answer is an anchor index: the last segment with any length runs from
  // anchor 3 to anchor 4, and 4 is returned. At the near end, 2 is the anchor where the first such
  // segment starts.
  EXPECT_EQ(firstOrLastRealSegment(padded, false), 4);
}

TEST_F(PathQueries, JoiningStopsAtTheAnchorCap) {
  auto pathOf = [&](int n) {
    std::vector<HostRealPoint> points;
    for (int i = 0; i < n; ++i) points.push_back({static_cast<double>(i), 0});
    return newPath(points, false);
  };
  HostArtHandle a = pathOf(16000);
  HostArtHandle b = pathOf(16001);
  // 16000 + 16001 is one anchor over the 32000 that the next join reaches. The refusal must leave
  // both paths alone: a still counts 16000, and b is read again below.
  EXPECT_FALSE(appendPathAndDispose(a, b));
  int16_t n = 0;
  sAIPath->GetPathSegmentCount(a, &n);
  EXPECT_EQ(n, 16000);
  HostArtHandle c = pathOf(16000);
  EXPECT_TRUE(appendPathAndDispose(a, c));
  sAIPath->GetPathSegmentCount(a, &n);
  EXPECT_EQ(n, 32000);
  std::vector<HostPathSegment> read;
  appendPathSegments(b, read);
  EXPECT_EQ(read.size(), 16001u);
  // The new list replaces the old one whole, so the count drops from 16001 to 2.
  setPathSegmentsOrDispose(b, {read[0], read[1]});
  sAIPath->GetPathSegmentCount(b, &n);
  EXPECT_EQ(n, 2);
}

TEST_F(PathQueries, NearlyOppositeHandlesBecomeExactlySmooth) {
  const double off = 0.5 * kPi / 180;  // half a degree
  // The incoming handle points half a degree off the exact opposite of the outgoing one. Smoothing
  // turns it and keeps its length of 3; a mere projection onto the line would give about -2.9999
  // and miss the 1e-12 tolerance.
  HostPathSegment s{{0, 0}, {-3 * std::cos(off), -3 * std::sin(off)}, {5, 0}, 1};
  smoothOrCornerAnchor(s, true);
  EXPECT_EQ(s.corner, 0);
  EXPECT_NEAR(s.in.h, -3, 1e-12);
  EXPECT_NEAR(s.in.v, 0, 1e-12);
  // A bend of a degree or more keeps both handles and marks the anchor a corner, whatever
  // its flag was: the handles' directions are set here by angle, so the bend is known.
  struct Bend {
    double degrees;
    int16_t flagBefore;
  };
  // 1.5 degrees sits just above the limit, and 179 almost folds the handles onto each other. The
  // two cases at 18 degrees differ only in the flag, to show that the old flag does not decide the
  // result.
  for (const Bend& c : {Bend{18, 0}, Bend{18, 1}, Bend{1.5, 0}, Bend{90, 0}, Bend{179, 0}}) {
    const double a = c.degrees * kPi / 180;
    HostPathSegment bent{{0, 0}, {-3 * std::cos(a), -3 * std::sin(a)}, {5, 0}, c.flagBefore};
    const HostPathSegment before = bent;
    smoothOrCornerAnchor(bent, false);
    EXPECT_EQ(bent.corner, 1) << c.degrees << " degrees, flag " << c.flagBefore;
    EXPECT_EQ(bent.in.h, before.in.h);
    EXPECT_EQ(bent.in.v, before.in.v);
    EXPECT_EQ(bent.out.h, 5);
    EXPECT_EQ(bent.out.v, 0);
  }
  // With one handle on the anchor there is no second direction to line up, so the anchor stays a
  // corner even when smoothing is asked for. With both retracted, as in the next case, a smooth
  // flag is turned into a corner.
  HostPathSegment half{{0, 0}, {0, 0}, {5, 0}, 1};
  smoothOrCornerAnchor(half, true);
  EXPECT_EQ(half.corner, 1);
  HostPathSegment none{{2, 2}, {2, 2}, {2, 2}, 0};
  smoothOrCornerAnchor(none, true);
  EXPECT_EQ(none.corner, 1);
  // By now s is smooth, so the flags match and only the point differs: 5e-7 passes as equal, 2e-6
  // does not.
  EXPECT_TRUE(anchorsEqual(s, {{0, 5e-7}, s.in, s.out, 0}));
  EXPECT_FALSE(anchorsEqual(s, {{0, 2e-6}, s.in, s.out, 0}));
}

TEST_F(PathQueries, ProfileValuesAndCurveBounds) {
  const std::vector<HostRealPoint> profile = {{0, 3}, {0.25, 5}, {0.5, 1}, {1, 2}};
  // At x = 0 and below the answer is 0, not the first point's 3, yet that 3 still counts just
  // inside: 0.125 lies halfway between 3 and 5 and gives 4. Beyond the last point its value 2
  // holds.
  const std::pair<double, double> cases[] = {{0, 0},     {-1, 0},     {0.125, 4}, {0.25, 5},
                                             {0.375, 3}, {0.75, 1.5}, {1, 2},     {7, 2}};
  for (const auto& [x, y] : cases)
    EXPECT_NEAR(interpolatePiecewiseLinear(x, profile), y, 1e-12) << x;

  // The handles reach up to 90 and down to -70, farther than the curve itself, so bounds taken
  // from the control points would fail.
  const HostRealPoint p[4] = {{0, 0}, {40, 90}, {100, -70}, {120, 20}};
  HostArtHandle curve = newPathOfSegments({{p[0], p[0], p[1], 0}, {p[3], p[2], p[3], 0}}, false);
  // Starts inside out so that the first sample sets all four sides; top is the larger v.
  HostRealRect want{1e9, -1e9, -1e9, 1e9};
  // An extremum is at most 5e-6 in t from a sample, which for this curve costs less than 1e-7,
  // well within the 1e-6 allowed below.
  for (int k = 0; k <= 100000; ++k) {
    const double t = k / 100000.0, s = 1 - t;
    const double x =
        s * s * s * p[0].h + 3 * s * s * t * p[1].h + 3 * s * t * t * p[2].h + t * t * t * p[3].h;
    const double y =
        s * s * s * p[0].v + 3 * s * s * t * p[1].v + 3 * s * t * t * p[2].v + t * t * t * p[3].v;
    want = {std::min(want.left, x), std::max(want.top, y), std::max(want.right, x),
            std::min(want.bottom, y)};
  }
  const HostRealRect r = pathGeometricBounds(curve);
  EXPECT_NEAR(r.left, want.left, 1e-6);
  EXPECT_NEAR(r.top, want.top, 1e-6);
  EXPECT_NEAR(r.right, want.right, 1e-6);
  EXPECT_NEAR(r.bottom, want.bottom, 1e-6);
}

// The arc length of a cubic from 0 to t by Simpson's rule on |B'(t)| (a second method).
double arcLength(const HostRealPoint (&p)[4], double t) {
  auto speed = [&](double u) {
    const double s = 1 - u;
    auto d = [&](double a, double b, double c, double e) {
      return 3 * s * s * (b - a) + 6 * s * u * (c - b) + 3 * u * u * (e - c);
    };
    return std::hypot(d(p[0].h, p[1].h, p[2].h, p[3].h), d(p[0].v, p[1].v, p[2].v, p[3].v));
  };
  // Simpson's rule needs an even number of intervals: the two ends weigh 1, odd inner points 4 and
  // even ones 2.
  const int n = 4000;
  const double h = t / n;
  double sum = speed(0) + speed(t);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * speed(i * h);
  return sum * h / 3;
}

TEST_F(PathQueries, LengthsAlongAPathFollowItsArcLength) {
  // A straight segment with retracted handles (its length at t is L (3t^2 - 2t^3)), then a
  // quarter circle of radius 50 drawn as one cubic.
  const double k = 50 * 0.5522847498;
  const HostRealPoint arc[4] = {{100, 0}, {100, k}, {50 + k, 50}, {50, 50}};
  HostArtHandle path = newPathOfSegments({{{0, 0}, {0, 0}, {0, 0}, 1},
                                          {{100, 0}, {100, 0}, {100, k}, 1},
                                          {{50, 50}, {50 + k, 50}, {50, 50}, 1}},
                                         false);
  PathLengthTable table;
  ASSERT_TRUE(buildPathLengthTable(path, table));
  ASSERT_EQ(table.entries.size(), 2u);
  EXPECT_EQ(table.anchorCount, 3);
  EXPECT_EQ(table.closed, 0);
  const double quarter = arcLength(arc, 1);
  EXPECT_NEAR(table.totalLength, 100 + quarter, 1e-3);
  EXPECT_NEAR(quarter, 25 * kPi, 0.02);  // the cubic is a close circle
  for (double t : {0.1, 0.25, 0.5, 0.9}) {
    // Length does not grow evenly with t here: at 0.25 it is 100 * (0.1875 - 0.03125) = 15.625,
    // not 25.
    EXPECT_NEAR(lengthAtPathParameter(t, table), 100 * (3 * t * t - 2 * t * t * t), 0.05) << t;
    EXPECT_NEAR(lengthAtPathParameter(1 + t, table), 100 + arcLength(arc, t), 0.05) << t;
  }
  const std::pair<double, double> ends[] = {
      {-1, 0}, {0, 0}, {2, 100 + quarter}, {7, 100 + quarter}};
  for (const auto& [x, want] : ends) EXPECT_NEAR(lengthAtPathParameter(x, table), want, 1e-3) << x;
  // Closed, the closing segment counts: the square's perimeter, and its end at index 4.
  HostArtHandle square = newSquare(0, 0, 10);
  // The table still holds the open path's two entries; a total of 40 shows that building starts
  // afresh instead of adding to them.
  ASSERT_TRUE(buildPathLengthTable(square, table));
  EXPECT_NEAR(table.totalLength, 40, 1e-9);
  EXPECT_NEAR(lengthAtPathParameter(3.5, table), 35, 1e-2);
  EXPECT_NEAR(lengthAtPathParameter(4, table), 40, 1e-9);
  // One anchor makes no segment, so building fails, and it also empties the table so that the
  // square's lengths cannot be read by mistake.
  EXPECT_FALSE(buildPathLengthTable(newPath({{1, 1}}, false), table));
  EXPECT_TRUE(table.entries.empty());
}

TEST_F(PathQueries, ArtSetsOfUnhiddenLockedAndFullySelectedArt) {
  HostArtHandle plain = newSquare(0, 0, 10);
  HostArtHandle locked = newSquare(20, 0, 10);
  HostArtHandle hidden = newSquare(40, 0, 10);
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle inHidden = newSquare(60, 0, 10, group);
  HostArtHandle lockedHidden = newSquare(80, 0, 10, group);
  ASSERT_EQ(sAIArt->SetArtUserAttr(locked, hostart::kLocked, hostart::kLocked), 0);
  ASSERT_EQ(sAIArt->SetArtUserAttr(hidden, hostart::kHidden, hostart::kHidden), 0);
  ASSERT_EQ(sAIArt->SetArtUserAttr(lockedHidden, hostart::kLocked, hostart::kLocked), 0);
  // Only the group carries the hidden flag; inHidden has none of its own, so the queries have to
  // take the parent's state into account.
  ASSERT_EQ(sAIArt->SetArtUserAttr(group, hostart::kHidden, hostart::kHidden), 0);
  const int32_t both = hostart::kSelected | hostart::kFullySelected;
  ASSERT_EQ(sAIArt->SetArtUserAttr(plain, both, both), 0);
  // Selected without the fully selected flag, which must keep this square out of the last set
  // below.
  ASSERT_EQ(sAIArt->SetArtUserAttr(locked, hostart::kSelected, hostart::kSelected), 0);
  auto listed = [](void (*collect)(HostArtSet&, size_t&)) {
    HostArtSet set = nullptr;
    size_t count = 0;
    collect(set, count);
    std::vector<HostArtHandle> out;
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle a = nullptr;
      sAIArtSet->IndexArtSet(set, i, &a);
      out.push_back(a);
    }
    // The set belongs to the caller once collected, so it is disposed after its handles are copied
    // out.
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
    return out;
  };
  auto has = [](const std::vector<HostArtHandle>& list, HostArtHandle a) {
    return std::find(list.begin(), list.end(), a) != list.end();
  };
  const std::vector<HostArtHandle> unhidden = listed(collectUnhiddenArt);
  EXPECT_TRUE(has(unhidden, plain));
  EXPECT_TRUE(has(unhidden, locked));  // locked and unselected art too
  for (HostArtHandle a : {hidden, group, inHidden, lockedHidden}) EXPECT_FALSE(has(unhidden, a));
  const std::vector<HostArtHandle> lockedArt = listed(collectVisibleLockedArt);
  // Compared as a whole list: lockedHidden is locked too, but its hidden group must keep it out.
  EXPECT_EQ(lockedArt, std::vector<HostArtHandle>{locked});
  const std::vector<HostArtHandle> selected = listed(getFullySelectedArtSet);
  EXPECT_TRUE(has(selected, plain));
  for (HostArtHandle a : {locked, hidden, inHidden}) EXPECT_FALSE(has(selected, a));
  // No text, raster, placed or symbol art here.
  EXPECT_TRUE(listed(collectVisibleTextImageSymbolArt).empty());
}

}  // namespace
