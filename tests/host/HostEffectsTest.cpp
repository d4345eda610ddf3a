// The host's own distorting, shape, scribble and feather effects, each rendered over the
// fixture's square (20..60 x 40..80, centre (40, 60)) and checked against what the effect
// means worked out by hand: anchor positions, turn angles, counts and amplitudes, bounds,
// coverage; and their parameters surviving a save and a reopen.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <variant>

#include "EffectFixture.h"

namespace {

using doc::Point;
using doc::Segment;

// Geometry here is exact up to the rounding of a few operations on numbers below 100.
constexpr double kExact = 1e-9;
// A cubic quarter arc strays from the true circle by at most 0.027 % of its radius.
constexpr double kArcError = 2.8e-4;

class HostEffects : public RedSquareEffects {
 protected:
  // Applies the effect alone to the square and answers the paths of its appearance.
  std::vector<doc::ArtRef> render(const char* effect, const Params& list) {
    EXPECT_EQ(fx::setInstances(square, {}), 0);
    EXPECT_EQ(fx::applyEffect(square, effect, params(list)), 0);
    std::vector<doc::ArtRef> out;
    collect(fx::appearance(square), out);
    return out;
  }
  void collect(doc::ArtRef a, std::vector<doc::ArtRef>& out) {
    doc::ArtType t = doc::ArtType::Unknown;
    m.artType(a, t);
    if (t == doc::ArtType::Path) out.push_back(a);
    else
      for (doc::ArtRef c : m.children(a)) collect(c, out);
  }
  std::vector<Segment> segs(doc::ArtRef a) { return *m.pathSegments(a); }
};

void expectNear(Point got, Point want, double tolerance = kExact) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

// The distance from p to the square's outline.
double toSquare(Point p) {
  const Point corners[] = {{20, 80}, {60, 80}, {60, 40}, {20, 40}};
  double best = INFINITY;
  for (int i = 0; i < 4; ++i) {
    Point a = corners[i], b = corners[(i + 1) % 4];
    double t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) /
               ((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, std::hypot(p.x - (a.x + t * (b.x - a.x)), p.y - (a.y + t * (b.y - a.y))));
  }
  return best;
}

Point cubicAt(const Segment& a, const Segment& b, double t) {
  const double u = 1 - t;
  auto mix = [&](double p0, double p1, double p2, double p3) {
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
  };
  return {mix(a.p.x, a.out.x, b.in.x, b.p.x), mix(a.p.y, a.out.y, b.in.y, b.p.y)};
}

TEST_F(HostEffects, PuckerAndBloatMoveAnchorsAndHandlesOppositeWays) {
  // Worked by hand: bloat 50 % takes each corner a quarter of the way to the centre; the
  // top edge's handles (thirds of the edge) go a quarter of their distance away from it,
  // so the edge's middle bulges to 75 + 3/4 (85 - 75) = 82.5, beyond the square. Pucker
  // 50 % takes the corners as far out and pulls the middle in to 85 - 3/4 (85 - 75) = 77.5.
  struct Row {
    double factor;
    Point corners[4];
    Point topOut;  // the first corner's handle towards the second
    double topMiddle;
  } rows[] = {
      {50, {{25, 75}, {55, 75}, {55, 45}, {25, 45}}, {31.0 + 2.0 / 3, 85}, 82.5},
      {-50, {{15, 85}, {65, 85}, {65, 35}, {15, 35}}, {35.0, 75}, 77.5},
      {0, {{20, 80}, {60, 80}, {60, 40}, {20, 40}}, {20.0 + 40.0 / 3, 80}, 80},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.factor);
    auto out = render("Adobe Punk and Bloat", {{"d_factor", r.factor}});
    ASSERT_EQ(out.size(), 1u);
    auto s = segs(out[0]);
    ASSERT_EQ(s.size(), 4u);
    for (int i = 0; i < 4; ++i) expectNear(s[i].p, r.corners[i]);
    expectNear(s[0].out, r.topOut);
    EXPECT_NEAR(cubicAt(s[0], s[1], 0.5).y, r.topMiddle, kExact);
    EXPECT_NEAR(cubicAt(s[0], s[1], 0.5).x, 40, kExact);
  }
}

TEST_F(HostEffects, TwirlTurnsEachPointByTheAngleFallingOffWithItsDistance) {
  const double radius = std::hypot(20, 20);  // the corners: they stay
  for (double degrees : {90.0, -270.0}) {
    SCOPED_TRACE(degrees);
    auto out = render("Adobe Twirl", {{"angle", degrees}});
    ASSERT_EQ(out.size(), 1u);
    auto s = segs(out[0]);
    ASSERT_EQ(s.size(), 4u * 16);
    expectNear(s[0].p, {20, 80});
    expectNear(s[16].p, {60, 80});
    // Every point keeps its distance from the centre: a turn, no stretch.
    const double quarter = 40.0 / 16;
    for (size_t i = 0; i < 16; ++i) {
      const double x = 20 + quarter * static_cast<double>(i), r = std::hypot(x - 40, 20);
      EXPECT_NEAR(std::hypot(s[i].p.x - 40, s[i].p.y - 60), r, kExact);
    }
    // The top edge's middle, 20 from the centre straight above it, turns anticlockwise by
    // the angle times (1 - 20 / radius).
    const double turn = degrees * std::numbers::pi / 180 * (1 - 20 / radius);
    expectNear(s[8].p, {40 - 20 * std::sin(turn), 60 + 20 * std::cos(turn)});
  }
}

TEST_F(HostEffects, ZigzagPutsAlternatingRidgesAtItsSize) {
  const double diagonal = std::hypot(40, 40);
  struct Row {
    Params params;
    int ridges;
    double size;
  } rows[] = {
      {{{"absoluteness", 1.0}, {"amount", 4.0}, {"ridges", 3.0}}, 3, 4},
      {{{"absoluteness", 0.0}, {"relAmount", 10.0}, {"ridges", 4.0}}, 4, diagonal / 10},
      {{{"absoluteness", 1.0}, {"amount", 2.0}, {"ridges", 0.0}}, 0, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ridges);
    auto out = render("Adobe Zigzag", r.params);
    ASSERT_EQ(out.size(), 1u);
    auto s = segs(out[0]);
    ASSERT_EQ(s.size(), static_cast<size_t>(4 * (r.ridges + 1)));
    // The top edge runs left to right: ridge k sits at x = 20 + 40 k / (n + 1), above
    // the edge (its left) for odd k and below for even k; the corners stay.
    expectNear(s[0].p, {20, 80});
    for (int k = 1; k <= r.ridges; ++k)
      expectNear(s[k].p, {20 + 40.0 * k / (r.ridges + 1), 80 + (k % 2 ? r.size : -r.size)});
    for (const Segment& seg : s) EXPECT_EQ(seg.in, seg.p);  // corner points
  }
  // Smooth points: handles along the edge, a third of the way to each neighbour.
  auto s = segs(
      render("Adobe Zigzag",
             {{"absoluteness", 1.0}, {"amount", 4.0}, {"ridges", 1.0}, {"roundness", 1.0}})[0]);
  ASSERT_EQ(s.size(), 8u);
  const double third = std::hypot(20, 4) / 3;
  expectNear(s[1].out, {40 + third, 84});
  expectNear(s[1].in, {40 - third, 84});
}

TEST_F(HostEffects, RoughenStaysWithinItsSizeAndRepeatsForTheSameSeed) {
  struct Row {
    Params params;
    double size;
    size_t anchors;  // 40 pt sides at "dtal" per 72 pt, pieces rounded up
  } rows[] = {
      {{{"absoluteness", 1.0}, {"asiz", 3.0}, {"dtal", 20.0}, {"seed", int32_t{7}}}, 3, 4 * 12},
      {{{"absoluteness", 0.0}, {"size", 5.0}, {"dtal", 9.0}, {"roundness", 1.0}},
       std::hypot(40, 40) * 0.05,
       4 * 5},
  };
  for (const Row& r : rows) {
    auto first = segs(render("Adobe Roughen", r.params)[0]);
    ASSERT_EQ(first.size(), r.anchors);
    double furthest = 0;
    for (const Segment& s : first) furthest = std::max(furthest, toSquare(s.p));
    EXPECT_LE(furthest, r.size + kExact);
    EXPECT_GT(furthest, r.size / 4);  // it does move them
    EXPECT_EQ(segs(render("Adobe Roughen", r.params)[0]), first);
  }
  Params other = rows[0].params;
  other.back().second = int32_t{8};
  EXPECT_NE(segs(render("Adobe Roughen", other)[0]),
            segs(render("Adobe Roughen", rows[0].params)[0]));
}

TEST_F(HostEffects, ShapeEffectsFillTheArtsBoundsPlusTheExtraOrTheirOwnSize) {
  struct Row {
    Params params;
    doc::Rect bounds;
  } rows[] = {
      {{{"Shape", int32_t{0}}, {"RelWidth", 10.0}, {"RelHeight", 20.0}}, {15, 90, 65, 30}},
      {{{"Shape", int32_t{1}}, {"RelWidth", 0.0}, {"RelHeight", 0.0}, {"CornerRadius", 5.0}},
       {20, 80, 60, 40}},
      {{{"Shape", int32_t{2}}, {"RelWidth", 20.0}, {"RelHeight", 0.0}}, {10, 80, 70, 40}},
      {{{"Shape", int32_t{0}}, {"Absolute", 1.0}, {"AbsWidth", 30.0}, {"AbsHeight", 10.0}},
       {25, 65, 55, 55}},
  };
  for (const Row& r : rows) {
    auto out = render("Adobe Shape Effects", r.params);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(bounds(out[0]), r.bounds);
    doc::Style s;
    m.style(out[0], s);
    EXPECT_EQ(s.fill.color, (doc::Rgb{1, 0, 0}));  // painted as the art
  }
  // The rounded corners: the middle of the top right arc lies 5 from (55, 75).
  auto round = segs(render("Adobe Shape Effects", rows[1].params)[0]);
  ASSERT_EQ(round.size(), 8u);
  const Point mid = cubicAt(round[1], round[2], 0.5);
  EXPECT_NEAR(std::hypot(mid.x - 55, mid.y - 75), 5, 5 * kArcError);
  // The ellipse's points lie on (x - 40)^2 / 30^2 + (y - 60)^2 / 20^2 = 1.
  auto ellipse = segs(render("Adobe Shape Effects", rows[2].params)[0]);
  ASSERT_EQ(ellipse.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    for (double t : {0.0, 0.25, 0.5}) {
      const Point p = cubicAt(ellipse[i], ellipse[(i + 1) % 4], t);
      EXPECT_NEAR(std::hypot((p.x - 40) / 30, (p.y - 60) / 20), 1, kArcError);
    }
}

TEST_F(HostEffects, ScribbleDrawsLinesAtItsAngleAndSpacingAcrossTheFill) {
  struct Row {
    double angle, overlap;
    bool across;  // lines along x (else along y)
  } rows[] = {{0, 0, true}, {0, 2, true}, {90, 0, false}, {90, -3, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.angle) + " " + std::to_string(r.overlap));
    auto out = render("Adobe Scribble Fill", {{"Angle", r.angle},
                                              {"Spacing", 5.0},
                                              {"SpacingVariation", 0.0},
                                              {"EdgeOverlap", r.overlap},
                                              {"EdgeOverlapVariation", 0.0},
                                              {"Scribbliness", 0.0},
                                              {"ScribbleVariation", 0.0},
                                              {"StrokeWidth", 1.5}});
    // The square, now without its fill, and one back-and-forth stroke of eight lines.
    ASSERT_EQ(out.size(), 2u);
    if (segs(out[0]).size() == 4) std::swap(out[0], out[1]);
    doc::Style kept, line;
    m.style(out[1], kept);
    m.style(out[0], line);
    EXPECT_EQ(kept.fill.kind, doc::Paint::Kind::None);
    EXPECT_EQ(line.fill.kind, doc::Paint::Kind::None);
    EXPECT_EQ(line.stroke.color, (doc::Rgb{1, 0, 0}));
    EXPECT_EQ(line.strokeWidth, 1.5);
    auto s = segs(out[0]);
    ASSERT_EQ(s.size(), 16u);
    for (size_t i = 0; i < s.size(); ++i) {
      // Line i / 2 lies 2.5 + 5 (i / 2) into the square; its ends reach the edges plus the
      // overlap, leaving from the side the previous line arrived at.
      const double along = 2.5 + 5.0 * static_cast<double>(i / 2);
      const bool far = (i % 2 == 1) != ((i / 2) % 2 == 1);
      const double end = far ? 40 + r.overlap : -r.overlap;
      if (r.across) expectNear(s[i].p, {20 + end, 40 + along}, 1e-9);
      else expectNear(s[i].p, {60 - along, 40 + end}, 1e-9);
    }
  }
  // Curviness rounds each turn: at 50 % both handles of the first turn reach half of twice
  // the 5 pt gap beyond the right edge.
  auto curly = render("Adobe Scribble Fill", {{"Angle", 0.0},
                                              {"Spacing", 5.0},
                                              {"SpacingVariation", 0.0},
                                              {"EdgeOverlap", 0.0},
                                              {"EdgeOverlapVariation", 0.0},
                                              {"Scribbliness", 0.5},
                                              {"ScribbleVariation", 0.0}});
  ASSERT_EQ(curly.size(), 2u);
  if (segs(curly[0]).size() == 4) std::swap(curly[0], curly[1]);
  auto s = segs(curly[0]);
  ASSERT_EQ(s.size(), 16u);
  expectNear(s[1].p, {60, 42.5});
  expectNear(s[1].out, {65, 42.5});
  expectNear(s[2].in, {65, 47.5});
  EXPECT_FALSE(s[1].corner);
}

TEST_F(HostEffects, FeatherSoftensTheEdgeToHalfCoverageOnIt) {
  // 6 pt at the default 72 dpi: the coverage along the middle row climbs without a step
  // back from none at 6 outside the left edge to whole at 6 inside; the pixels on either
  // side of the edge cover as much as the two together of a hard edge: one whole pixel.
  auto coverage = [&](double radius) {
    EXPECT_EQ(fx::setInstances(square, {}), 0);
    if (radius > 0)
      EXPECT_EQ(fx::applyEffect(square, "Adobe Fuzzy Mask", params({{"Radius", radius}})), 0);
    doc::Pixels px = doc::renderPixels(m, d, 1);
    std::vector<int> row;
    for (int x = 0; x < 40; ++x)
      row.push_back(
          static_cast<int>(px.argb[static_cast<size_t>((200 - 60) * px.width + x)] >> 24));
    return row;
  };
  std::vector<int> hard = coverage(0), soft = coverage(6);
  EXPECT_EQ(hard[19], 0);
  EXPECT_EQ(hard[20], 255);
  EXPECT_TRUE(std::is_sorted(soft.begin(), soft.end()));
  EXPECT_EQ(soft[13], 0);
  EXPECT_EQ(soft[26], 255);
  EXPECT_GT(soft[19], 0);
  EXPECT_LT(soft[20], 255);
  EXPECT_NEAR(soft[19] + soft[20], 255, 1);
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(soft[19 - k] + soft[20 + k], 255, 1) << k;
}

TEST_F(HostEffects, ParametersSurviveSavingAndReopenAndRenderTheSame) {
  const std::vector<std::pair<const char*, Params>> applied = {
      {"Adobe Roughen",
       {{"asiz", 3.0}, {"absoluteness", 1.0}, {"dtal", 12.0}, {"seed", int32_t{42}}}},
      {"Adobe Zigzag",
       {{"amount", 2.0}, {"absoluteness", 1.0}, {"ridges", 2.0}, {"roundness", 1.0}}},
      {"Adobe Punk and Bloat", {{"d_factor", -30.0}}},
      {"Adobe Twirl", {{"angle", 45.0}}},
      {"Adobe Shape Effects", {{"Shape", int32_t{1}}, {"CornerRadius", 4.0}, {"RelWidth", 6.0}}},
      {"Adobe Scribble Fill", {{"Angle", 30.0}, {"Spacing", 4.0}, {"seed", int32_t{9}}}},
  };
  for (const auto& [effect, list] : applied) {
    SCOPED_TRACE(effect);
    auto before = render(effect, list);
    std::vector<std::vector<Segment>> shapes;
    for (doc::ArtRef a : before) shapes.push_back(segs(a));
    std::vector<std::string> warnings;
    std::string error;
    doc::DocRef again = doc::openSvgText(m, doc::svgText(m, d), "again", warnings, error);
    ASSERT_TRUE(again) << error;
    doc::ArtRef reopened;
    m.forEachArt(again, [&](doc::ArtRef a, int) {
      if (!fx::instances(a).empty()) reopened = a;
    });
    ASSERT_TRUE(reopened);
    auto inst = fx::instances(reopened);
    ASSERT_EQ(inst.size(), 1u);
    EXPECT_EQ(inst[0].name, effect);
    for (const auto& [key, value] : list) {
      const doc::Value* v = m.get(inst[0].params, key);
      ASSERT_TRUE(v) << key;
      EXPECT_EQ(*v, value) << key;
    }
    std::vector<doc::ArtRef> after;
    collect(fx::appearance(reopened), after);
    ASSERT_EQ(after.size(), shapes.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(segs(after[i]), shapes[i]);
    m.closeDocument(again);
  }
}

}  // namespace
