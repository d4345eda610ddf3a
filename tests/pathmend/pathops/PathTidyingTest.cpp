// Anchor and handle tidying: close points, axis alignment, short and unnecessary handles,
// point types; the candidate index against the plain walk; the operations on a document.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "CleanupFixture.h"
#include "HostLog.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/CheckableOperations.h"
#include "pathmend/pathops/PathRejoin.h"
#include "pathmend/pathops/PathTidying.h"
#include "pathmend/pathops/PathTidyingRun.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {
namespace {

constexpr double kDegree = 0.017453292519943295;

SegmentRecord corner(double x, double y) { return {x, y, x, y, x, y, true}; }
SegmentRecord withHandles(double x, double y, double inX, double inY, double outX, double outY,
                          bool isCorner) {
  return {x, y, inX, inY, outX, outY, isCorner};
}
TidyPath open(std::vector<SegmentRecord> s) { return {std::move(s), false, false}; }
TidyPath closedPath(std::vector<SegmentRecord> s) { return {std::move(s), true, false}; }

// ---- Align Close Points

TEST(PathmendAlignClosePoints, EndsWithinTheToleranceMeetAtTheirMidpoint) {
  // The handles go along with their anchors.
  std::vector<TidyPath> paths = {
      open({corner(0, 0), withHandles(10, 0, 8, 1, 10, 0, true)}),
      open({withHandles(10.005, 0, 10.005, 0, 12, -1, true), corner(20, 0)})};
  std::vector<TidyFinding> findings;
  EXPECT_EQ(alignClosePointsIn(paths, 0.01, 1, false, findings), 2);
  const SegmentRecord& a = paths[0].segments[1];
  const SegmentRecord& b = paths[1].segments[0];
  EXPECT_DOUBLE_EQ(a.x, 10.0025);
  EXPECT_DOUBLE_EQ(b.x, 10.0025);
  EXPECT_DOUBLE_EQ(a.inX, 8.0025);
  EXPECT_DOUBLE_EQ(b.outX, 11.9975);
  EXPECT_EQ(a.y, 0);
  EXPECT_TRUE(paths[0].changed && paths[1].changed);
  EXPECT_EQ(paths[0].segments[0].x, 0);
}

TEST(PathmendAlignClosePoints, CasesOfScaleToleranceAndOrder) {
  struct Case {
    const char* name;
    std::vector<std::vector<double>> xs;  // per path, anchors on the x axis
    double scale, tolerance;
    int32_t result;
    std::vector<std::vector<double>> after;
  };
  const Case cases[] = {
      {"scale 10, 0.0005 apart", {{0, 5}, {5.0005, 9}}, 10, 0.01, 2, {{0, 5.00025}, {5.00025, 9}}},
      {"scale 10, 0.0015 apart", {{0, 5}, {5.0015, 9}}, 10, 0.01, 0, {{0, 5}, {5.0015, 9}}},
      {"three at one place", {{0, 5}, {5, 9}, {5, 12}}, 1, 0.01, 0, {{0, 5}, {5, 9}, {5, 12}}},
      // c is 0.008 from b but 0.016 from a: the group around a holds b only, and c's own
      // path finds no partner after it.
      {"a b c 0.008 apart",
       {{0, 5}, {5.008, 9}, {5.016, 12}},
       1,
       0.01,
       2,
       {{0, 5.004}, {5.004, 9}, {5.016, 12}}},
      {"tolerance 0", {{0, 5}, {5.0001, 9}}, 1, 0, 0, {{0, 5}, {5.0001, 9}}},
  };
  for (const Case& c : cases) {
    std::vector<TidyPath> paths;
    for (const auto& xs : c.xs) {
      TidyPath p;
      for (double x : xs) p.segments.push_back(corner(x, 0));
      paths.push_back(p);
    }
    std::vector<TidyFinding> findings;
    EXPECT_EQ(alignClosePointsIn(paths, c.tolerance, c.scale, false, findings), c.result) << c.name;
    for (size_t i = 0; i < paths.size(); ++i)
      for (size_t a = 0; a < paths[i].segments.size(); ++a)
        EXPECT_NEAR(paths[i].segments[a].x, c.after[i][a], 1e-12) << c.name << " " << i << a;
  }
}

TEST(PathmendAlignClosePoints, CountingChangesNothingAndNamesThePaths) {
  std::vector<TidyPath> paths = {open({corner(0, 0), corner(10, 0)}),
                                 open({corner(10.005, 0), corner(20, 0)}),
                                 open({corner(40, 0), corner(50, 0)})};
  const std::vector<TidyPath> before = paths;
  std::vector<TidyFinding> findings;
  EXPECT_EQ(alignClosePointsIn(paths, 0.01, 1, true, findings), 2);
  for (size_t i = 0; i < paths.size(); ++i) {
    EXPECT_FALSE(paths[i].changed);
    EXPECT_EQ(paths[i].segments[0].x, before[i].segments[0].x);
  }
  // The group starts from the first path's anchor: only its record.
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].path, 0);
  EXPECT_EQ(findings[0].anchors, std::vector<int16_t>{1});
}

TEST(PathmendAlignClosePoints, CancelKeepsWhatIsDone) {
  std::vector<TidyPath> paths = {open({corner(0, 0), corner(10, 0)}),
                                 open({corner(10.005, 0), corner(20, 0)}),
                                 open({corner(20.005, 0), corner(30, 0)})};
  int asked = 0;
  TidyProgress progress{[&] { return ++asked > 1; }, {}};
  std::vector<TidyFinding> findings;
  // The first path's group is done; the cancel comes before the second path's turn.
  EXPECT_EQ(alignClosePointsIn(paths, 0.01, 1, false, findings, progress), 2);
  EXPECT_DOUBLE_EQ(paths[1].segments[0].x, 10.0025);
  EXPECT_EQ(paths[1].segments[1].x, 20);
}

// ---- the candidate index against the walk over every path

TEST(PathmendSetBoundsIndex, AnswersTheWalksCandidatesThroughUpdates) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> at(0, 100), size(0, 8);
    std::vector<TidyPath> paths(60);
    for (TidyPath& p : paths) {
      const int n = 1 + static_cast<int>(rng() % 4);
      const double x = at(rng), y = at(rng);
      for (int k = 0; k < n; ++k) p.segments.push_back(corner(x + size(rng), y + size(rng)));
    }
    // A path without anchors has no entry.
    paths[7].segments.clear();
    SetBoundsIndex index(paths);
    std::vector<int32_t> got;
    for (int round = 0; round < 30; ++round) {
      // Moves and a touching box: edges that only touch count.
      const int32_t moved = static_cast<int32_t>(rng() % paths.size());
      for (SegmentRecord& s : paths[static_cast<size_t>(moved)].segments) s.x += 5, s.y -= 3;
      index.update(moved, anchorBox(paths[static_cast<size_t>(moved)]),
                   !paths[static_cast<size_t>(moved)].segments.empty());
      const TidyBox q = grownBox(anchorBox(paths[rng() % paths.size()]), size(rng));
      const int32_t from = static_cast<int32_t>(rng() % paths.size());
      index.query(q, from, got);
      std::vector<int32_t> walk;
      for (int32_t u = from; u < static_cast<int32_t>(paths.size()); ++u) {
        const TidyPath& p = paths[static_cast<size_t>(u)];
        if (p.segments.empty()) continue;
        double l = 1e300, r = -1e300, b = 1e300, t = -1e300;
        for (const SegmentRecord& s : p.segments)
          l = std::fmin(l, s.x), r = std::fmax(r, s.x), b = std::fmin(b, s.y),
          t = std::fmax(t, s.y);
        if (l <= q.right && q.left <= r && b <= q.top && q.bottom <= t) walk.push_back(u);
      }
      EXPECT_EQ(got, walk) << "seed " << seed << " round " << round;
    }
  }
}

// ---- Axis-Align Paths

TEST(PathmendAxisAlign, ANearlyLevelSegmentMeetsItsMiddleHeight) {
  std::vector<TidyPath> paths = {open({corner(0, 0), corner(100, 0.5)})};
  std::vector<TidyFinding> findings;
  EXPECT_EQ(axisAlignPathsIn(paths, 0.5 * kDegree, 0.01, 1, false, findings), 1);
  EXPECT_EQ(paths[0].segments[0].y, 0.25);
  EXPECT_EQ(paths[0].segments[1].y, 0.25);
  EXPECT_EQ(paths[0].segments[1].x, 100);
  // A curved handle on either anchor: nothing.
  for (int which = 0; which < 2; ++which) {
    std::vector<TidyPath> curved = {open({corner(0, 0), corner(100, 0.5)})};
    if (which == 0) curved[0].segments[0].outY = 3;
    else curved[0].segments[1].inX = 90;
    EXPECT_EQ(axisAlignPathsIn(curved, 0.5 * kDegree, 0.01, 1, false, findings), 0);
    EXPECT_EQ(curved[0].segments[1].y, 0.5);
  }
  // Beyond the tolerance, and already level: nothing.
  std::vector<TidyPath> steep = {open({corner(0, 0), corner(100, 1)}),
                                 open({corner(0, 5), corner(100, 5)})};
  EXPECT_EQ(axisAlignPathsIn(steep, 0.5 * kDegree, 0.01, 1, false, findings), 0);
}

TEST(PathmendAxisAlign, TheDirectionTableOfBothAxes) {
  // Direction in degrees, the expected axis (1 level, 2 plumb) at a tolerance of 0.5°.
  const std::pair<double, int> cases[] = {{0.3, 1},  {179.7, 1}, {180.3, 1}, {359.7, 1}, {89.7, 2},
                                          {90.3, 2}, {269.6, 2}, {0.6, 0},   {45, 0},    {89.4, 0}};
  for (const auto& [degrees, axis] : cases) {
    const double a = degrees * kDegree;
    EXPECT_EQ(nearAxisOfSegment(corner(0, 0), corner(100 * std::cos(a), 100 * std::sin(a)),
                                0.5 * kDegree),
              axis)
        << degrees;
  }
  // Exactly level or plumb, and a point: nothing to align.
  EXPECT_EQ(nearAxisOfSegment(corner(0, 0), corner(0, 100), 0.5 * kDegree), 0);
  EXPECT_EQ(nearAxisOfSegment(corner(0, 0), corner(-100, 0), 0.5 * kDegree), 0);
  EXPECT_EQ(nearAxisOfSegment(corner(3, 3), corner(3, 3), 0.5 * kDegree), 0);
}

TEST(PathmendAxisAlign, ACornerDragsTheOtherPathWhichIsExaminedToo) {
  // Path 0's edge from (0, 0) to (100, 0.5) is 0.29° off level; path 1 starts 0.005 from its
  // corner and leaves it at a slant (its box touches path 0's along y = 0.5).
  std::vector<TidyPath> paths = {open({corner(0, 0), corner(100, 0.5)}),
                                 open({corner(100.005, 0.5), corner(50, 60), corner(50.2, 90)})};
  std::vector<TidyFinding> findings;
  // Path 1's second edge is 0.38° off plumb.
  EXPECT_EQ(axisAlignPathsIn(paths, 0.5 * kDegree, 0.01, 1, true, findings), 2);
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].segments, std::vector<int16_t>{0});
  EXPECT_EQ(findings[1].segments, std::vector<int16_t>{1});
  EXPECT_FALSE(paths[1].changed);
  // Path 1 first (the pending list is taken from its end): plumb at x 50.1. Then path 0's
  // level alignment drags path 1's first anchor onto the aligned corner, and path 1 is
  // examined again (its plumb edge's anchors are visited: it stays).
  EXPECT_EQ(axisAlignPathsIn(paths, 0.5 * kDegree, 0.01, 1, false, findings), 2);
  EXPECT_EQ(paths[0].segments[0].y, 0.25);
  EXPECT_EQ(paths[0].segments[1].y, 0.25);
  const SegmentRecord& d0 = paths[1].segments[0];
  EXPECT_EQ(d0.x, 100);
  EXPECT_EQ(d0.y, 0.25);
  EXPECT_DOUBLE_EQ(paths[1].segments[1].x, 50.1);
  EXPECT_DOUBLE_EQ(paths[1].segments[2].x, 50.1);
  EXPECT_EQ(paths[1].segments[2].y, 90);
}

TEST(PathmendAxisAlign, AVisitedSharedAnchorKeepsItsPosition) {
  // The first segment is aligned level; the second, nearly plumb, shares the visited anchor
  // and moves only its far anchor.
  std::vector<TidyPath> paths = {open({corner(0, 0), corner(100, 0.5), corner(100.5, 100)})};
  std::vector<TidyFinding> findings;
  EXPECT_EQ(axisAlignPathsIn(paths, 0.5 * kDegree, 0.01, 1, false, findings), 1);
  EXPECT_EQ(paths[0].segments[1].x, 100);
  EXPECT_EQ(paths[0].segments[1].y, 0.25);
  EXPECT_EQ(paths[0].segments[2].x, 100);
  EXPECT_EQ(paths[0].segments[2].y, 100);
}

TEST(PathmendAxisAlign, CandidatesComeFromThePathsBoundsAsTaken) {
  // Path 0's first edge is aligned at y 0.25 and its second, 0.35 degrees off plumb, keeps the
  // shared anchor (100, 0.25). Path 1's end lies 0.0071 from that anchor; its box reaches up to
  // y 0.245, inside path 0's box as it was taken (from y 0) though not inside the box of the
  // aligned anchors (from y 0.25): it is a candidate and is dragged onto (100, 0.25).
  std::vector<TidyPath> paths = {open({corner(0, 0), corner(100, 0.5), corner(100.3, 50)}),
                                 open({corner(99, -5), corner(100.005, 0.245)})};
  std::vector<TidyFinding> findings;
  EXPECT_EQ(axisAlignPathsIn(paths, 0.5 * kDegree, 0.01, 1, false, findings), 1);
  EXPECT_EQ(paths[0].segments[1].x, 100);
  EXPECT_EQ(paths[0].segments[1].y, 0.25);
  EXPECT_EQ(paths[0].segments[2].x, 100);
  EXPECT_EQ(paths[1].segments[1].x, 100);
  EXPECT_EQ(paths[1].segments[1].y, 0.25);
  EXPECT_EQ(paths[1].segments[0].x, 99);
}

TEST(PathmendAxisAlign, PathsMeetingEndToEndStillMeet) {
  // Path 1 goes on from 0.005 past path 0's end; their boxes do not touch. Path 1 first: level
  // at y 0.55, dragging path 0's end onto its start (100.005, 0.55); then path 0 keeps that
  // visited end and levels its start to it.
  std::vector<TidyPath> paths = {open({corner(0, 0), corner(100, 0.5)}),
                                 open({corner(100.005, 0.5), corner(200, 0.6)})};
  std::vector<TidyFinding> findings;
  EXPECT_EQ(axisAlignPathsIn(paths, 0.5 * kDegree, 0.01, 1, false, findings), 2);
  for (const TidyPath& p : paths)
    for (const SegmentRecord& s : p.segments) EXPECT_EQ(s.y, 0.55);
  EXPECT_EQ(paths[0].segments[1].x, 100.005);
  EXPECT_EQ(paths[1].segments[0].x, 100.005);
}

// ---- Retract Short Handles

TEST(PathmendRetractShortHandles, LengthsScalesAndTheRecord) {
  struct Case {
    double inLength, outLength, scale, tolerance;
    int32_t result;
  };
  const Case cases[] = {
      {0.005, 0, 1, 0.01, 1},     {0.005, 0, 10, 0.01, 0}, {0, 0, 1, 0.01, 0},
      {0.004, 0.006, 1, 0.01, 2}, {0.005, 0.005, 1, 0, 0}, {0.02, 0.009, 1, 0.01, 1},
  };
  for (const Case& c : cases) {
    std::vector<TidyPath> paths = {
        open({corner(0, 0), withHandles(10, 0, 10 - c.inLength, 0, 10, c.outLength, false),
              corner(20, 0)})};
    std::vector<TidyFinding> findings;
    EXPECT_EQ(retractShortHandlesIn(paths, c.tolerance, c.scale, true, findings), c.result);
    EXPECT_FALSE(paths[0].changed);
    if (c.result == 2) {
      ASSERT_EQ(findings.size(), 1u);
      EXPECT_EQ(findings[0].anchors, (std::vector<int16_t>{1, 1}));
      EXPECT_EQ(findings[0].handles[0].h, 10 - c.inLength);
      EXPECT_EQ(findings[0].handles[1].v, c.outLength);
    }
    EXPECT_EQ(retractShortHandlesIn(paths, c.tolerance, c.scale, false, findings), c.result);
    const SegmentRecord& s = paths[0].segments[1];
    const bool inGone = s.inX == 10, outGone = s.outY == 0;
    EXPECT_EQ(int(inGone && c.inLength > 0) + int(outGone && c.outLength > 0), c.result);
    EXPECT_FALSE(s.corner);
  }
}

// ---- Remove Unnecessary Handles

TEST(PathmendUnnecessaryHandles, HandleAlongTheChordAgainstTheAngleAndProjection) {
  // Chords in every direction; the handle turned from the chord by `turn` and as long as
  // `reach` chords: the answer is the angle test and the projection test, computed here from
  // the dot and cross products.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> angle(0, 6.283185307179586);
  const double turns[] = {0, 0.05 * kDegree, -0.05 * kDegree, 0.2 * kDegree, -0.3 * kDegree, 3.0};
  const double reaches[] = {0.3, 0.9, 1.2, -0.2};
  for (int k = 0; k < 30; ++k) {
    const double a = k < 4 ? k * 1.5707963267948966 : angle(rng);
    const double len = 50;
    const HostRealPoint p0{3, -2}, p3{3 + len * std::cos(a), -2 + len * std::sin(a)};
    for (double turn : turns) {
      for (double reach : reaches) {
        const double h = reach * len;
        const HostRealPoint p1{p0.h + h * std::cos(a + turn), p0.v + h * std::sin(a + turn)};
        const double dx = p3.h - p0.h, dy = p3.v - p0.v, hx = p1.h - p0.h, hy = p1.v - p0.v;
        const double along = (dx * hx + dy * hy) / len;
        const double off = std::atan2(dx * hy - dy * hx, dx * hx + dy * hy);
        const bool expected =
            along >= -1e-9 && along <= len + 1e-9 && std::fabs(off) < 0.1 * kDegree;
        // Answers on the edges of the projection are left out.
        if (std::fabs(along) < 1e-6 || std::fabs(along - len) < 1e-6) continue;
        EXPECT_EQ(handleAlongChord(p0, p1, p3, p3, 0.1 * kDegree), expected)
            << "chord " << a << " turn " << turn << " reach " << reach;
      }
    }
  }
  EXPECT_FALSE(handleAlongChord({0, 0}, {0, 0}, {0, 0}, {5e-9, 0}, 1));
}

TEST(PathmendUnnecessaryHandles, TheCasesOfOpenAndClosedPaths) {
  std::vector<TidyFinding> findings;
  // The in handle of an open path's first anchor goes whatever its direction.
  std::vector<TidyPath> p = {open({withHandles(0, 0, -3, 7, 0, 0, true), corner(10, 0)})};
  EXPECT_EQ(removeUnnecessaryHandlesIn(p, 0.1 * kDegree, false, findings), 1);
  EXPECT_EQ(p[0].segments[0].inX, 0);
  // Both handles on the chord inside a straight segment: both (the second passes because the
  // first is already on its anchor).
  p = {open({withHandles(0, 0, 0, 0, 3, 0, true), withHandles(10, 0, 6, 0, 10, 0, true)})};
  EXPECT_EQ(removeUnnecessaryHandlesIn(p, 0.1 * kDegree, true, findings), 2);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].anchors, (std::vector<int16_t>{0, 1}));
  EXPECT_EQ(findings[0].handles[1].h, 6);
  EXPECT_FALSE(p[0].changed);
  // Along the chord but past the far anchor: kept.
  p = {open({withHandles(0, 0, 0, 0, 12, 0, true), corner(10, 0)})};
  EXPECT_EQ(removeUnnecessaryHandlesIn(p, 0.1 * kDegree, false, findings), 0);
  // One handle along the chord, the other off it: both kept.
  p = {open({withHandles(0, 0, 0, 0, 3, 0, true), withHandles(10, 0, 7, 2, 10, 0, true)})};
  EXPECT_EQ(removeUnnecessaryHandlesIn(p, 0.1 * kDegree, false, findings), 0);
  // A closed path: the closing segment's handles are tested both ways like any other.
  p = {closedPath({withHandles(0, 0, 0, 3, 4, 0, false), corner(10, 0), corner(10, 10),
                   withHandles(0, 10, 0, 10, 0, 10, true)})};
  EXPECT_EQ(removeUnnecessaryHandlesIn(p, 0.1 * kDegree, false, findings), 2);
  EXPECT_EQ(p[0].segments[0].inY, 0);
  EXPECT_EQ(p[0].segments[0].outX, 0);
}

// ---- Modify Point Types

TEST(PathmendModifyPointTypes, BendsFlagsAndOpenEnds) {
  std::vector<TidyFinding> findings;
  // Handles bending by 1°, lengths 3 and 5.
  const double b = 1 * kDegree;
  auto bent = [&](bool isCorner) {
    return open({corner(-10, 0),
                 withHandles(0, 0, -3, 0, 5 * std::cos(b), 5 * std::sin(b), isCorner),
                 corner(10, 0)});
  };
  std::vector<TidyPath> p = {bent(false)};
  EXPECT_EQ(modifyPointTypesIn(p, 3 * kDegree, false, findings), 0);
  p = {bent(true)};
  EXPECT_EQ(modifyPointTypesIn(p, 3 * kDegree, false, findings), 1);
  const SegmentRecord& s = p[0].segments[1];
  EXPECT_FALSE(s.corner);
  EXPECT_NEAR(std::hypot(s.inX, s.inY), 3, 1e-12);
  EXPECT_NEAR(std::hypot(s.outX, s.outY), 5, 1e-12);
  // Exactly opposite: no cross product, and each turned by half the bend.
  EXPECT_NEAR(s.inX * s.outY - s.inY * s.outX, 0, 1e-12);
  EXPECT_LT(s.inX * s.outX + s.inY * s.outY, 0);
  EXPECT_NEAR(std::atan2(s.outY, s.outX), b / 2, 1e-12);
  // A real bend on a smooth anchor, and a smooth anchor with one handle retracted: corners.
  p = {bent(false)};
  EXPECT_EQ(modifyPointTypesIn(p, 0.5 * kDegree, true, findings), 1);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].anchors, std::vector<int16_t>{1});
  EXPECT_FALSE(p[0].segments[1].corner);
  p = {open({corner(-10, 0), withHandles(0, 0, 0, 0, 4, 0, false), corner(10, 0)})};
  EXPECT_EQ(modifyPointTypesIn(p, 3 * kDegree, false, findings), 1);
  EXPECT_TRUE(p[0].segments[1].corner);
  // Open two-anchor paths are never reported; their ends are not looked at.
  p = {open({withHandles(0, 0, -3, 1, 3, 0, false), withHandles(10, 0, 7, 0, 13, 4, false)})};
  EXPECT_EQ(modifyPointTypesIn(p, 3 * kDegree, true, findings), 0);
}

// ---- the operations on the headless host's document

class PathmendTidyingHost : public PathmendCleanupTest {
 protected:
  // Every position the operations call is built.
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    PathmendCleanupTest::TearDown();
  }
  void SetUp() override {
    PathmendCleanupTest::SetUp();
    acquire(sAIUser, kHostUserSuite, kHostUserSuiteVersion);
    acquire(sAIDocument);
    acquire(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    linkOperations(&runPathTidying, kPathTidyingOperations);
  }
  HostRealPoint anchor(HostArtHandle path, int16_t i) {
    HostPathSegment s{};
    EXPECT_EQ(sAIPath->GetPathSegments(path, i, 1, &s), 0);
    return s.p;
  }
};

TEST_F(PathmendTidyingHost, CheckableOperationsCountThenFix) {
  HostArtHandle a = newPath({{10, 10}, {100, 10}}, false);
  HostArtHandle b = newPath({{100.005, 10}, {200, 10.8}}, false);
  for (const int32_t op : kPathTidyingOperations) EXPECT_TRUE(isOperationLinked(op)) << op;
  IssueList issues;
  const OperationRun run{false, false, 0.01, 1.0};
  EXPECT_EQ(runCheckableOperation(17, {0.01, 0, 0}, run, issues, true), 2);
  // The document's set runs from the top of the stacking order: the group starts at b.
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].art, b);
  EXPECT_EQ(issues[0].anchorCount, 2);
  EXPECT_EQ(anchor(b, 0).h, 100.005);
  EXPECT_EQ(runCheckableOperation(17, {0.01, 0, 0}, run, issues, false), 2);
  EXPECT_DOUBLE_EQ(anchor(a, 1).h, 100.0025);
  EXPECT_DOUBLE_EQ(anchor(b, 0).h, 100.0025);
  // The second path's edge is 0.23° off level: aligned, dragging the first's end along.
  EXPECT_EQ(runCheckableOperation(18, {0.5 * kDegree, 0.01, 0}, run, issues, true), 1);
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].segments, std::vector<int16_t>{0});
  EXPECT_EQ(runCheckableOperation(18, {0.5 * kDegree, 0.01, 0}, run, issues, false), 1);
  EXPECT_EQ(anchor(b, 0).v, 10.4);
  EXPECT_EQ(anchor(b, 1).v, 10.4);
  EXPECT_EQ(anchor(a, 1).v, 10.4);
  EXPECT_EQ(anchor(a, 1).h, anchor(b, 0).h);
  // A tolerance past its range is held to it (6 points): the far ends stay apart.
  EXPECT_EQ(runCheckableOperation(17, {1e9, 0, 0}, run, issues, true), 0);
  EXPECT_EQ(toleranceProgressText("Align Close Points ", 0.01, 2).rfind("Align Close Points (", 0),
            0u);
}

// While a checkup's reuse lives, the tidying kinds read the set's paths once: every kind
// counts the same issues as it does alone, a set of other members is read for itself, and a
// fix in between is not counted again.
TEST_F(PathmendTidyingHost, TheKindsOfACheckupShareOneReadOfThePaths) {
  HostArtHandle a = newPath({{10, 10}, {100, 10}}, false);
  HostArtHandle b = newPath({{100.005, 10}, {200, 10.8}}, false);
  HostArtHandle c = newPath({{0, 50}, {0.2, 50.2}, {40, 90}, {80, 50.3}}, true);
  const HostArtSet all = setOf({a, b, c}), onlyA = setOf({a});
  struct Counted {
    int32_t count;
    std::vector<HostArtHandle> art;
    std::vector<std::vector<int16_t>> anchors, segments;
    bool operator==(const Counted&) const = default;
  };
  const auto countAll = [](HostArtSet set) {
    std::vector<Counted> out;
    IssueList issues;
    const auto keep = [&](int32_t n) {
      Counted k{n, {}, {}, {}};
      for (const CheckupIssue& i : issues) {
        k.art.push_back(i.art);
        k.anchors.push_back(i.anchors);
        k.segments.push_back(i.segments);
      }
      out.push_back(std::move(k));
    };
    keep(retractShortHandles(1, set, issues, true, 1));
    keep(alignClosePoints(0.01, set, issues, true, 1));
    keep(axisAlignPaths(0.5 * kDegree, 0.01, set, issues, true, 1));
    keep(modifyPointTypes(0.2, set, issues, true));
    keep(removeUnnecessaryHandles(0.01, set, issues, true));
    return out;
  };
  const std::vector<Counted> alone = countAll(all), aloneA = countAll(onlyA);
  ASSERT_EQ(alone[1].count, 2);
  ASSERT_EQ(aloneA[1].count, 0);
  IssueList issues;
  {
    const OperationSetReuse reuse;
    EXPECT_EQ(countAll(all), alone);
    EXPECT_EQ(countAll(onlyA), aloneA);
    EXPECT_EQ(countAll(all), alone);
    EXPECT_EQ(alignClosePoints(0.01, all, issues, false, 1), 2);
    EXPECT_EQ(alignClosePoints(0.01, all, issues, true, 1), 0);
  }
  EXPECT_EQ(alignClosePoints(0.01, all, issues, true, 1), 0);
}

}  // namespace
}  // namespace pathmend

namespace pathmend {
namespace {

// Random documents of short paths whose ends and corners crowd together: every operation
// gives the same paths with the tree's candidates as with the walk's.
std::vector<TidyPath> crowdedPaths(unsigned seed, int count) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> at(0, 60), near(-0.006, 0.006), tilt(-0.4, 0.4);
  std::vector<TidyPath> paths(static_cast<size_t>(count));
  for (TidyPath& p : paths) {
    // Ends on a coarse grid (so that many meet), a jitter below the tolerances.
    const double x = std::round(at(rng) / 5) * 5 + near(rng), y = std::round(at(rng) / 5) * 5;
    const int n = 2 + static_cast<int>(rng() % 3);
    double px = x, py = y;
    for (int k = 0; k < n; ++k) {
      p.segments.push_back(corner(px, py));
      if (rng() % 2) px += 5, py += tilt(rng) * 0.05;
      else py += 5, px += tilt(rng) * 0.05;
      px += near(rng);
    }
    p.closed = rng() % 5 == 0;
  }
  return paths;
}

bool sameSegments(const std::vector<TidyPath>& a, const std::vector<TidyPath>& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].segments.size() != b[i].segments.size()) return false;
    for (size_t k = 0; k < a[i].segments.size(); ++k) {
      const SegmentRecord &s = a[i].segments[k], &t = b[i].segments[k];
      if (s.x != t.x || s.y != t.y || s.inX != t.inX || s.inY != t.inY || s.outX != t.outX ||
          s.outY != t.outY)
        return false;
    }
  }
  return true;
}

TEST(PathmendSetBoundsIndex, TheTreeAndTheWalkGiveTheSameResults) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    const std::vector<TidyPath> base = crowdedPaths(seed, 120);
    std::vector<TidyFinding> f;
    {
      auto tree = base, walk = base;
      const int32_t a = alignClosePointsIn(tree, 0.01, 1, false, f, {}, CandidateSearch::rtree);
      const int32_t b = alignClosePointsIn(walk, 0.01, 1, false, f, {}, CandidateSearch::walk);
      EXPECT_EQ(a, b) << seed;
      EXPECT_GT(a, 0) << seed;
      EXPECT_TRUE(sameSegments(tree, walk)) << "align, seed " << seed;
    }
    {
      auto tree = base, walk = base;
      const double tol = 0.5 * kDegree;
      const int32_t a = axisAlignPathsIn(tree, tol, 0.01, 1, false, f, CandidateSearch::rtree);
      const int32_t b = axisAlignPathsIn(walk, tol, 0.01, 1, false, f, CandidateSearch::walk);
      EXPECT_EQ(a, b) << seed;
      EXPECT_TRUE(sameSegments(tree, walk)) << "axis, seed " << seed;
    }
    {
      std::vector<RejoinEntry> tree, walk;
      for (const TidyPath& p : base) {
        RejoinEntry e;
        e.segments = p.segments;
        tree.push_back(e);
      }
      walk = tree;
      const RejoinOptions o{0.1, 1, false, true};
      const int32_t a = rejoinEntries(tree, o, CandidateSearch::rtree);
      const int32_t b = rejoinEntries(walk, o, CandidateSearch::walk);
      EXPECT_EQ(a, b) << seed;
      EXPECT_GT(a, 0) << seed;
      for (size_t i = 0; i < tree.size(); ++i) {
        EXPECT_EQ(tree[i].absorbedBy, walk[i].absorbedBy) << seed << " " << i;
        EXPECT_EQ(tree[i].segments.size(), walk[i].segments.size()) << seed << " " << i;
      }
    }
  }
}

}  // namespace
}  // namespace pathmend

namespace pathmend {
namespace {

TEST(PathmendSetBoundsIndex, AnchorsThatAreNoNumbersAreNeverFound) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<TidyPath> paths = {open({corner(nan, nan), corner(inf, 0)}),
                                 open({corner(0, 0), corner(10, nan), corner(10, 0)}),
                                 open({corner(10.005, 0), corner(20, 0)})};
  std::vector<TidyFinding> f;
  EXPECT_EQ(alignClosePointsIn(paths, 0.01, 1, false, f), 2);
  EXPECT_DOUBLE_EQ(paths[1].segments[2].x, 10.0025);
  EXPECT_TRUE(std::isnan(paths[0].segments[0].x));
  std::vector<RejoinEntry> e(3);
  for (size_t i = 0; i < 3; ++i) e[i].segments = paths[i].segments;
  EXPECT_EQ(rejoinEntries(e, {0.1, 1, false, true}), 1);
  EXPECT_EQ(e[2].absorbedBy, 1);
}

}  // namespace
}  // namespace pathmend
