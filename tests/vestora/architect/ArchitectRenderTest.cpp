// Architect's go on paths, compound paths and groups: which ends get extensions, how long
// they are, where the result stands, and the draws a seed gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_real_distribution.hpp>

#include "ArchitectFixture.h"

namespace vestora {
namespace {

// Where two ends meet within this distance they are the same anchor.
constexpr double kSamePoint = 1e-9;

bool near(HostRealPoint a, HostRealPoint b) {
  return std::hypot(a.h - b.h, a.v - b.v) < kSamePoint;
}

class ArchitectRender : public ArchitectHost {
 protected:
  HostArtHandle strokedPath(const std::vector<HostRealPoint>& points, bool closed) {
    HostArtHandle a = newPath(points, closed);
    paint(a, true);
    return a;
  }
  static int countFrom(const std::vector<Extension>& list, HostRealPoint anchor) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const Extension& e) {
      return near(e.segments.front().p, anchor);
    }));
  }
};

TEST_F(ArchitectRender, ClosedRectangleGetsTwoExtensionsAtEachCorner) {
  HostArtHandle square = strokedPath({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, true);
  const std::vector<Extension> list = extensions(run(square, ArchitectParams()));
  ASSERT_EQ(list.size(), 8u);
  for (const Extension& e : list) {
    ASSERT_EQ(e.segments.size(), 2u);
    EXPECT_NEAR(span(e), 72, 1e-9);
    EXPECT_TRUE(e.style.strokePaint);
    EXPECT_EQ(e.style.stroke.width, 1);
  }
  for (HostRealPoint corner : {HostRealPoint{0, 0}, {100, 0}, {100, 50}, {0, 50}})
    EXPECT_EQ(countFrom(list, corner), 2);
  // One continues the bottom side to the left of (0, 0), the other the left side down.
  bool left = false, down = false;
  for (const Extension& e : list) {
    if (!near(e.segments.front().p, {0, 0})) continue;
    left |= near(e.segments.back().p, {-72, 0});
    down |= near(e.segments.back().p, {0, -72});
  }
  EXPECT_TRUE(left && down);
}

TEST_F(ArchitectRender, OpenPathWithoutEndpointsExtendsItsMiddleAnchor) {
  ArchitectParams p;
  p.extendEndpoints = 0;
  const std::vector<Extension> list =
      extensions(run(strokedPath({{0, 0}, {50, 0}, {50, 50}}, false), p));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(countFrom(list, {50, 0}), 2);
}

TEST_F(ArchitectRender, SmoothJoinsBelowHalfADegreeAreNotCorners) {
  ArchitectParams p;
  p.extendSmooth = 0;
  p.extendEndpoints = 0;
  const double kDegree = std::numbers::pi / 180;
  for (const auto& [turnDegrees, expected] : {std::pair{0.4, 0}, std::pair{1.0, 2}}) {
    SCOPED_TRACE(turnDegrees);
    openDocument("joins", 400, 400);
    const double a = turnDegrees * kDegree;
    HostArtHandle path =
        strokedPath({{0, 0}, {100, 0}, {100 + 100 * std::cos(a), 100 * std::sin(a)}}, false);
    EXPECT_EQ(static_cast<int>(extensions(run(path, p)).size()), expected);
  }
}

TEST_F(ArchitectRender, AngleConditionKeepsSegmentsAlongFortyFiveDegrees) {
  ArchitectParams p;
  p.extendOnlyIf = 1;
  p.extendOnlyIfAngle = 45;
  p.extendOnlyIfAngleTol = 1;
  p.extendOnlyIfAngleIgnore180 = 1;
  // Two segments each: a diagonal one extends both ends of both segments.
  EXPECT_EQ(extensions(run(strokedPath({{0, 0}, {10, 10}, {20, 20}}, false), p)).size(), 4u);
  EXPECT_EQ(extensions(run(strokedPath({{0, 100}, {10, 100}, {20, 100}}, false), p)).size(), 0u);
}

// The length condition on an arch whose chord is 10 and whose arc is about twice that: the
// chord decides only when it already exceeds the value, else the arc length does. The arc
// is measured here by a dense chord sum, apart from the effect's own subdivision.
TEST_F(ArchitectRender, LengthConditionTriesTheChordThenTheArc) {
  const HostRealPoint c[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  double arc = 0;
  HostRealPoint last = c[0];
  constexpr int kSteps = 100000;
  for (int i = 1; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps, u = 1 - t;
    const HostRealPoint q{
        u * u * u * c[0].h + 3 * u * u * t * c[1].h + 3 * u * t * t * c[2].h + t * t * t * c[3].h,
        u * u * u * c[0].v + 3 * u * u * t * c[1].v + 3 * u * t * t * c[2].v + t * t * t * c[3].v};
    arc += std::hypot(q.h - last.h, q.v - last.v);
    last = q;
  }
  ASSERT_GT(arc, 19);
  struct Case {
    double value;
    size_t extensions;
  };
  // Off; below the chord; above the chord and below the arc; just above the arc; far above
  // (the arch's two ends then go, the leg's two stay).
  const Case cases[] = {{-1, 4}, {9, 4}, {arc - 0.05, 4}, {arc + 0.05, 2}, {30, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    openDocument("lengths", 400, 400);
    // The arch, then a straight leg of 100 that passes every value here.
    HostArtHandle arch = newPathOfSegments(
        {{c[0], c[0], c[1], 1}, {c[3], c[2], c[3], 1}, {{10, -100}, {10, -100}, {10, -100}, 1}},
        false);
    paint(arch, true);
    ArchitectParams p;
    p.extendOnlyIfLength = k.value >= 0 ? 1 : 0;
    p.extendOnlyIfLengthVal = k.value;
    EXPECT_EQ(extensions(run(arch, p)).size(), k.extensions);
  }
}

TEST_F(ArchitectRender, LengthsZeroAndRelativeBound) {
  ArchitectParams zero;
  zero.lengthAbsVal = 0;
  HostArtHandle square = strokedPath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  // Nothing at all, not even an empty group: the art comes back as it was.
  EXPECT_EQ(run(square, zero), square);
  EXPECT_EQ(pluginbase::artType(square), hostart::kPath);

  ArchitectParams relative;
  relative.lengthMode = 1;
  relative.lengthRelVal = 100;  // 100 times a diagonal of 283
  const std::vector<Extension> list =
      extensions(run(strokedPath({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, true), relative));
  ASSERT_EQ(list.size(), 8u);
  for (const Extension& e : list) EXPECT_NEAR(span(e), 16000, 1e-6);
}

TEST_F(ArchitectRender, PositioningStacksTheExtensionsAroundTheArt) {
  for (int32_t positioning : {0, 1, 2}) {
    SCOPED_TRACE(positioning);
    openDocument("stacking", 400, 400);
    ArchitectParams p;
    p.positioning = positioning;
    HostArtHandle square = strokedPath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    HostArtHandle out = run(square, p);
    ASSERT_EQ(pluginbase::artType(out), hostart::kGroup);
    const std::vector<HostArtHandle> children = pluginbase::artChildren(out);  // front to back
    if (positioning == 1) {
      ASSERT_EQ(children.size(), 1u);
      EXPECT_FALSE(sAIArt->ValidArt(square, 1));
      continue;
    }
    ASSERT_EQ(children.size(), 2u);
    const HostArtHandle front = children[0], back = children[1];
    EXPECT_EQ(positioning == 0 ? back : front, square);
    EXPECT_EQ(extensions(positioning == 0 ? front : back).size(), 8u);
  }
}

TEST_F(ArchitectRender, UnstrokedArtWithTheOriginalStrokeDrawsNoLines) {
  ArchitectParams p;
  p.strokeOp = 0;
  HostArtHandle filled = newPath({{0, 0}, {10, 0}, {10, 10}}, true);
  paint(filled, false, true);
  HostArtHandle out = run(filled, p);
  EXPECT_EQ(out, filled);
  EXPECT_TRUE(extensions(out).empty());
}

// The extensions' stroke by "strokeOp": the art's own or the given colour and width; a
// colour of the kind none becomes the art's fill colour, or the document's black.
TEST_F(ArchitectRender, ComposedStrokeTakesTheFillOrBlackWhenItsColourIsNone) {
  struct Case {
    int32_t strokeOp;
    bool ownStroke, ownFill, givenNone;
    double cyan, black, width;  // expected CMYK cyan and black components and width
  };
  // Own stroke cyan 0.5 width 3; own fill cyan 0.25; given colour cyan 0.75, weight 7.
  const Case cases[] = {
      {0, true, true, false, 0.5, 0, 3},   {1, true, false, false, 0.75, 0, 3},
      {2, true, false, false, 0.5, 0, 7},  {3, true, false, false, 0.75, 0, 7},
      {2, false, true, false, 0.25, 0, 7}, {2, false, false, false, 0, 1, 7},
      {1, true, true, true, 0.25, 0, 3},   {3, false, false, true, 0, 1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.strokeOp << c.ownStroke << c.ownFill << c.givenNone);
    openDocument("strokes", 400, 400);
    HostArtHandle art = newPath({{0, 0}, {50, 0}, {50, 50}}, false);
    HostPathStyle own{};
    own.strokePaint = c.ownStroke;
    own.fillPaint = c.ownFill;
    own.stroke.width = 3;
    own.stroke.color.kind = colorkind::kFour;
    own.stroke.color.c.four = {0.5, 0, 0, 0};
    own.fill.color.kind = colorkind::kFour;
    own.fill.color.c.four = {0.25, 0, 0, 0};
    ASSERT_EQ(sAIPathStyle->SetPathStyle(art, &own), 0);
    ArchitectParams p;
    p.strokeOp = c.strokeOp;
    p.strokeWeight = 7;
    for (int i = 1; i < 4; ++i) p.strokeColor.setComponent(i, 0);
    p.strokeColor.setComponent(0, 0.75);
    if (c.givenNone) p.strokeColor = pluginbase::ParamColor();
    const std::vector<Extension> list = extensions(run(art, p));
    ASSERT_FALSE(list.empty());
    const HostStrokeStyle& got = list.front().style.stroke;
    ASSERT_EQ(got.color.kind, colorkind::kFour);
    EXPECT_EQ(got.color.c.four.cyan, c.cyan);
    EXPECT_EQ(got.color.c.four.black, c.black);
    EXPECT_EQ(got.width, c.width);
  }
}

// The styled part of a 72 pt end by length mode: an absolute length at or over the
// extension styles it whole, a shorter one the matching fraction, a relative one its
// fraction; a styled length of 0 draws a normal end. Only the two ends of an open corner
// path are extended. Longest piece: the solid part, or the first of three dashes (4/7 of
// two thirds of 72) when the whole end is dashed.
TEST_F(ArchitectRender, StyledEndFractionFollowsTheLengthMode) {
  struct Case {
    int32_t type, mode;
    double absolute, relative;
    size_t piecesPerEnd;
    double longest;
    bool closed;
  };
  const Case cases[] = {
      {2, 0, 36, 0.25, 4, 36, false},
      {2, 0, 100, 0.5, 3, 48.0 * 4 / 7, false},
      {2, 0, 72, 0.5, 3, 48.0 * 4 / 7, false},
      {2, 0, 0, 0.5, 1, 72, false},
      {2, 1, 36, 0.25, 4, 54, false},
      {2, 1, 36, 0, 1, 72, false},
      {1, 0, 0, 0.5, 1, 72, false},
      {1, 0, 100, 0.5, 1, 72, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.type << " " << c.mode << " " << c.absolute << " " << c.relative);
    openDocument("ends", 400, 400);
    ArchitectParams p;
    p.extendCorner = 0;
    p.terminusType = c.type;
    p.terminusDashCount = 3;
    p.terminusLengthMode = c.mode;
    p.terminusLengthAbsVal = c.absolute;
    p.terminusLengthRelVal = c.relative;
    const std::vector<Extension> list =
        extensions(run(strokedPath({{0, 0}, {100, 0}, {100, 100}}, false), p));
    ASSERT_EQ(list.size(), 2 * c.piecesPerEnd);
    double longest = 0;
    for (const Extension& e : list) {
      EXPECT_EQ(e.closed, c.closed);
      EXPECT_EQ(e.segments.size(), c.closed ? 3u : 2u);
      longest = std::max(longest, span(e));
    }
    if (!c.closed) EXPECT_NEAR(longest, c.longest, 1e-9);
  }
}

// The segments' draws come from one mt19937 seeded with the seed: 24 per segment, the
// start end's probability at 0 and its dash draw at 2, the end end's at 14 and 16.
TEST_F(ArchitectRender, DashCountsFollowTheSeedsDrawSlots) {
  ArchitectParams p;
  p.randomize = 1;
  p.extensionProb = 1;
  p.lengthVariation = 0;
  p.terminusType = 2;
  p.terminusLengthMode = 1;
  p.terminusLengthRelVal = 1;
  p.terminusDashCount = 1;
  p.dashCountVariation = 1;
  p.seed = 20261228;
  boost::random::mt19937 oracle(static_cast<uint32_t>(p.seed));
  boost::random::uniform_real_distribution<double> uniform(0.0, 1.0);
  size_t expected = 0;
  for (int segment = 0; segment < 4; ++segment) {
    std::array<double, 24> d{};
    for (double& x : d) x = uniform(oracle);
    // n = trunc((1 - r) + 0.5): one dash while r <= 0.5, none above.
    for (double r : {d[2], d[16]}) expected += r <= 0.5 ? 1 : 0;
  }
  HostArtHandle square = strokedPath({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
  EXPECT_EQ(extensions(run(square, p)).size(), expected);
  EXPECT_LT(expected, 8u);  // the seed draws at least one end without a dash
}

TEST_F(ArchitectRender, SameSeedSameArtAndSkippedSegmentsKeepLaterDraws) {
  ArchitectParams p;
  p.randomize = 1;
  p.seed = 99;
  // The second segment is a curve: with curves off it is skipped, yet the straight
  // segments after it get the same extensions.
  auto path = [&](bool curve) {
    std::vector<HostPathSegment> s;
    for (HostRealPoint q : {HostRealPoint{0, 0}, {40, 0}, {80, 0}, {80, 40}, {80, 80}})
      s.push_back({q, q, q, 1});
    if (curve) s[1].out = {60, 30};
    HostArtHandle a = newPathOfSegments(s, false);
    paint(a, true);
    return a;
  };
  auto ends = [](const std::vector<Extension>& list) {
    std::vector<std::array<double, 4>> out;
    for (const Extension& e : list)
      out.push_back({e.segments.front().p.h, e.segments.front().p.v, e.segments.back().p.h,
                     e.segments.back().p.v});
    std::sort(out.begin(), out.end());
    return out;
  };
  const auto first = ends(extensions(run(path(false), p)));
  EXPECT_EQ(ends(extensions(run(path(false), p))), first);
  p.seed = 100;
  EXPECT_NE(ends(extensions(run(path(false), p))), first);
  p.seed = 99;

  ArchitectParams noCurves = p;
  noCurves.extendCurved = 0;
  const auto skipped = ends(extensions(run(path(true), noCurves)));
  // Every extension of the run without the curve that does not start on it is there.
  auto fromCurve = [](const std::array<double, 4>& e) {
    return (e[0] == 40 && e[1] == 0) || (e[0] == 80 && e[1] == 0);
  };
  std::vector<std::array<double, 4>> kept;
  for (const auto& e : first)
    if (!fromCurve(e)) kept.push_back(e);
  std::vector<std::array<double, 4>> later;
  for (const auto& e : skipped)
    if (!fromCurve(e)) later.push_back(e);
  EXPECT_FALSE(kept.empty());
  EXPECT_EQ(later, kept);
}

TEST_F(ArchitectRender, GroupsRenderEqualPathsOnceAndKeepTheirArt) {
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle stroked = newPath({{0, 0}, {30, 0}, {30, 30}, {0, 30}}, true, group);
  paint(stroked, true);
  HostArtHandle copy = newPath({{0, 0}, {30, 0}, {30, 30}, {0, 30}}, true, group);
  paint(copy, false, true);
  HostArtHandle unpainted = newPath({{100, 0}, {130, 0}, {130, 30}}, true, group);
  paint(unpainted, false, false);
  HostArtHandle out = run(group, ArchitectParams());
  ASSERT_EQ(pluginbase::artType(out), hostart::kGroup);
  const std::vector<Extension> list = extensions(out);
  // The square once (the unpainted triangle not at all), in the stroked copy's colour.
  ASSERT_EQ(list.size(), 8u);
  const std::vector<HostArtHandle> children = pluginbase::artChildren(out);
  // Default positioning, below: the art stays on top of its extensions.
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children.front(), group);
}

}  // namespace
}  // namespace vestora
