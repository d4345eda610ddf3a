// Splatter's walk and go: golden drops for fixed seeds, the curvature bias, the profiles,
// size 0, groups, the time warning and cancelling.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SplatterFixture.h"
#include "vestora/splatter/effect/SplatterShapes.h"

namespace vestora {
namespace {

using qxgeom::CubicBezier;
using qxgeom::GeomPoint;

// An S of two cubics, about 260 units long.
SplatterPathMeasure sPath() {
  SplatterPathMeasure m;
  m.build({CubicBezier({0, 0}, {40, 60}, {80, 60}, {100, 0}),
           CubicBezier({100, 0}, {120, -60}, {160, -60}, {200, 0})},
          false);
  return m;
}

std::vector<SplatterDrop> walk(const SplatterParams& p, const SplatterPathMeasure& path) {
  SplatterEffectState state;
  state.random.seed(static_cast<uint32_t>(p.seed));
  std::vector<SplatterDrop> drops;
  splatterPathDrops(state, p, path, drops);
  return drops;
}

struct GoldenDrop {
  double x, y, rotation;
  int32_t shape;
};
struct GoldenRun {
  int32_t seed;
  size_t count;
  GoldenDrop first[3];
};

// The drops of the default parameters on the S for three seeds: their count and the
// centre, rotation and shape of the first three. Documents holding the effect render
// these; a change of the walk, the draws or the shape classes shows here.
TEST(SplatterWalk, GoldenDropsForThreeSeeds) {
  const GoldenRun runs[] = {
      {0,
       52,
       {{9.8808450905809977, 18.839270775506805, 1.2279407052169902, 15},
        {14.863764636620681, 19.644418748853841, 0.89974337481920685, 13},
        {25.199515251942337, 24.767374070660537, 0.48907534089502885, 13}}},
      {7,
       57,
       {{18.098263057667278, 36.523999458409612, 1.1208815709078679, 10},
        {21.020411704451323, 22.109463505218244, 0.77794848939714767, 14},
        {7.7977820043521184, 11.835193595792255, 0.92861084436081542, 24}}},
      {-123456,
       66,
       {{30.079020854155896, 36.06758618305598, 0.96675672389172851, 3},
        {46.023659984890344, 54.874471569887582, 0.89678281653582004, 20},
        {42.210611569319298, 45.609221055853681, 0.67467215336197262, 8}}},
  };
  const SplatterPathMeasure path = sPath();
  for (const GoldenRun& run : runs) {
    SCOPED_TRACE(run.seed);
    SplatterParams p;
    p.seed = run.seed;
    const std::vector<SplatterDrop> drops = walk(p, path);
    ASSERT_EQ(drops.size(), run.count);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(drops[i].centre.x, run.first[i].x) << i;
      EXPECT_EQ(drops[i].centre.y, run.first[i].y) << i;
      EXPECT_EQ(drops[i].rotation, run.first[i].rotation) << i;
      EXPECT_EQ(drops[i].shape, run.first[i].shape) << i;
    }
    // The same seed again gives the same drops.
    const std::vector<SplatterDrop> again = walk(p, path);
    ASSERT_EQ(again.size(), drops.size());
    for (size_t i = 0; i < drops.size(); ++i) EXPECT_EQ(again[i].centre, drops[i].centre);
  }
}

TEST(SplatterWalk, TheShapeTableKeepsItsClasses) {
  const auto table = splatterShapeTable();
  ASSERT_EQ(table.size(), static_cast<size_t>(kSplatterShapeCount));
  // Anchor counts and largest x of each shape, largest distance from the x axis of each
  // class (the table of the drop outlines).
  const size_t anchors[] = {10, 10, 5, 5, 5, 10, 8,  14, 7, 11, 8, 10, 9, 7, 10, 12, 6, 14, 14,
                            16, 21, 9, 9, 6, 8,  16, 12, 8, 10, 8, 12, 8, 8, 10, 8,  6, 4};
  const double reach[] = {43, 56, 35, 28, 41, 30, 24, 21, 19, 21};
  double previous = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(table[i].shaping, previous);
    previous = table[i].shaping;
    ASSERT_EQ(table[i].anchors.size(), anchors[i]);
    EXPECT_EQ(table[i].anchors[0].x, 0);
    EXPECT_EQ(table[i].anchors[0].y, 0);
    double maxX = 0, maxY = 0;
    for (const SplatterAnchor& a : table[i].anchors) {
      maxX = std::max(maxX, a.x);
      maxY = std::max(maxY, std::fabs(a.y));
      EXPECT_GE(a.x, 0);
    }
    EXPECT_LE(maxY, reach[static_cast<size_t>(10 * table[i].shaping)] + 1e-9);
    EXPECT_GT(maxX, 20);
    EXPECT_LE(maxX, 200);
  }
  EXPECT_EQ(table[36].anchors[2].x, 200);
}

// A path that runs straight, turns sharply at (300, 0) and runs back: with bias 1 more of
// the drops fall near the turn than with bias 0.
TEST(SplatterWalk, CurvatureBiasDrawsBurstsToSharpTurns) {
  SplatterPathMeasure path;
  path.build({CubicBezier({0, 0}, {100, 0}, {200, 0}, {300, 0}),
              CubicBezier({300, 0}, {200, 10}, {100, 20}, {0, 30})},
             false);
  auto nearTurn = [&](double bias) {
    double near = 0, all = 0;
    for (int32_t seed = 0; seed < 8; ++seed) {
      SplatterParams p;
      p.curvatureBias = bias;
      p.seed = seed;
      for (const SplatterDrop& d : walk(p, path)) {
        all += 1;
        if (std::hypot(d.centre.x - 300, d.centre.y) < 40) near += 1;
      }
    }
    return all > 0 ? near / all : 0;
  };
  EXPECT_GT(nearTurn(1), 2 * nearTurn(0));
}

// With no throw the drops sit on the path: on a straight path from (0, 0) their distance
// along it is their x, and a rising size profile keeps the drops near the start small
// (the size there is x / length of the panel's).
TEST(SplatterWalk, RisingSizeLeavesTheStartBare) {
  SplatterPathMeasure path;
  path.build({CubicBezier({0, 0}, {100, 0}, {200, 0}, {300, 0})}, false);
  SplatterParams p;
  p.throwDistance = 0;
  p.sizeProfile = 1;
  p.seed = 3;
  const std::vector<SplatterDrop> drops = walk(p, path);
  ASSERT_FALSE(drops.empty());
  for (const SplatterDrop& d : drops) {
    EXPECT_GT(d.centre.x, 0);
    // z = |cos s| size x (0.67 N) with |N| below 6.
    EXPECT_LE(d.scale * 100, 0.67 * 6 * p.size * d.centre.x / 300 + 1e-9);
  }
  p.sizeProfile = 0;
  EXPECT_GT(walk(p, path).size(), 0u);
}

TEST(SplatterWalk, DensityHalvesTheStepAndScalesTheChance) {
  SplatterPathMeasure path;
  path.build({CubicBezier({0, 0}, {1000, 0}, {2000, 0}, {3000, 0})}, false);
  auto bursts = [&](double density) {
    size_t total = 0;
    for (int32_t seed = 0; seed < 4; ++seed) {
      SplatterParams p;
      p.density = density;
      p.curvatureBias = 0;
      p.seed = seed;
      total += walk(p, path).size();
    }
    return static_cast<double>(total);
  };
  const double one = bursts(1);
  // Twice the positions at density 2, half the chance at density 0.5.
  EXPECT_NEAR(bursts(2) / one, 2, 0.3);
  EXPECT_NEAR(bursts(0.5) / one, 0.5, 0.15);
}

class SplatterRender : public SplatterHost {
 protected:
  HostArtHandle paintedPath(const std::vector<HostRealPoint>& points, bool closed, bool stroke,
                            bool fill, HostArtHandle inside = nullptr) {
    HostArtHandle a = newPath(points, closed, inside);
    paint(a, stroke, fill);
    return a;
  }
};

TEST_F(SplatterRender, SizeZeroReturnsTheInput) {
  SplatterParams p;
  p.size = 0;
  HostArtHandle path = paintedPath({{0, 0}, {100, 0}, {100, 100}}, false, true, false);
  EXPECT_EQ(run(path, p), path);
  HostArtHandle group = newArt(hostart::kGroup);
  paintedPath({{0, 0}, {100, 0}, {100, 100}}, false, true, false, group);
  HostArtHandle out = run(group, p);
  ASSERT_NE(out, group);
  EXPECT_EQ(countDrops(out), 0u);
  EXPECT_EQ(pluginbase::artChildren(out).front(), group);
}

TEST_F(SplatterRender, GroupsSkipUnpaintedArtAndRenderEqualPathsOnce) {
  SplatterParams p;
  p.seed = 5;
  HostArtHandle alone = paintedPath({{0, 0}, {200, 0}, {200, 200}}, false, true, true);
  const size_t once = countDrops(run(alone, p));
  ASSERT_GT(once, 0u);
  openDocument("groups", 400, 400);
  HostArtHandle group = newArt(hostart::kGroup);
  paintedPath({{0, 0}, {200, 0}, {200, 200}}, false, true, false, group);
  paintedPath({{0, 0}, {200, 0}, {200, 200}}, false, true, true, group);
  paintedPath({{0, 300}, {200, 300}, {200, 390}}, false, false, false, group);
  HostArtHandle out = run(group, p);
  EXPECT_EQ(countDrops(out), once);
}

TEST_F(SplatterRender, TheTimeWarningAsksAboutLongRendersOfSingleArtToo) {
  state.timeWarningThreshold = 1000;
  int asked = 0;
  bool proceed = false;
  state.confirmLongRender = [&](SplatterEffectState&) {
    ++asked;
    return proceed;
  };
  SplatterParams p;
  p.density = 100;  // (10 x 0.25 + 1) x (400 / 10 x 100) = 14000 bursts
  HostArtHandle path = paintedPath({{0, 0}, {400, 0}, {400, 1}}, false, true, false);
  EXPECT_EQ(run(path, p), path);
  EXPECT_EQ(asked, 1);
  proceed = true;
  p.density = 3;
  EXPECT_NE(run(path, p), path);
  EXPECT_EQ(asked, 1);  // 420 is below the threshold
  state.showTimeWarning = false;
  p.density = 100;
  HostArtHandle other = paintedPath({{0, 0}, {10, 0}, {10, 1}}, false, true, false);
  EXPECT_NE(run(other, p), other);
  EXPECT_EQ(asked, 1);
}

// Every kind of art the effect renders asks before a long render and renders nothing when
// the user stops: a path, a compound path (its member paths' lengths summed), a group, and
// a path whose stored density is far beyond its range (read at the top of the range). A
// render under the limit is not asked about on any of them.
TEST_F(SplatterRender, EveryKindOfArtAsksBeforeALongRender) {
  state.timeWarningThreshold = 1000;
  int asked = 0;
  state.confirmLongRender = [&](SplatterEffectState&) {
    ++asked;
    return false;
  };
  auto compound = [&] {
    HostArtHandle c = newArt(hostart::kCompoundPath);
    paintedPath({{0, 0}, {200, 0}, {200, 1}}, false, true, false, c);
    paintedPath({{0, 50}, {200, 50}, {200, 51}}, false, true, false, c);
    return c;
  };
  auto group = [&] {
    HostArtHandle g = newArt(hostart::kGroup);
    paintedPath({{0, 0}, {200, 0}, {200, 1}}, false, true, false, g);
    paintedPath({{0, 50}, {200, 50}, {200, 51}}, false, true, false, g);
    return g;
  };
  auto path = [&] { return paintedPath({{0, 0}, {400, 0}, {400, 1}}, false, true, false); };
  struct Case {
    const char* name;
    std::function<HostArtHandle()> make;
    double density;  // 0: stored as 1e308
    int expectAsked;
  };
  // Each input is about 402 units long: (10 x 0.25 + 1) x (402 / 10 x d) bursts against
  // the limit 1000: d = 100 gives about 14,000, d = 0.5 about 70, d = 1e308 (read as
  // 999.999) about 140,000.
  const Case cases[] = {
      {"path", path, 100, 1},
      {"path under", path, 0.5, 0},
      {"compound", compound, 100, 1},
      {"compound under", compound, 0.5, 0},
      {"group", group, 100, 1},
      {"group under", group, 0.5, 0},
      {"stored beyond range", path, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asked = 0;
    HostArtHandle art = c.make();
    SplatterParams p;
    p.density = c.density != 0 ? c.density : 1;
    HostDictionaryRef d = newDictionary();
    writeSplatterRecord(p, d);
    if (c.density == 0) sAIDictionary->SetRealEntry(d, sAIDictionary->Key("density"), 1e308);
    HostLiveEffectGoMessage m{};
    m.parameters = d;
    m.art = art;
    EXPECT_EQ(runSplatterEffect(state, m), 0);
    sAICountedObject->Release(d);
    EXPECT_EQ(asked, c.expectAsked);
    if (c.expectAsked != 0) {
      EXPECT_EQ(m.art, art);  // stopped: the input stays as it was
      EXPECT_EQ(countDrops(m.art), 0u);
    } else {
      EXPECT_GT(countDrops(m.art), 0u);
    }
  }
}

// A walk at the highest density is cancelled within a few thousand positions.
TEST_F(SplatterRender, CancellingStopsALongWalk) {
  state.showTimeWarning = false;
  SplatterParams p;
  p.density = 999.999;
  HostArtHandle path = paintedPath({{0, 0}, {4000, 0}, {4000, 4000}}, false, true, false);
  qxhost::services::requestCancel(true);
  HostArtHandle out = run(path, p);
  EXPECT_TRUE(state.cancelled);
  // 8000 units at 4000 positions per unit would be 32 million positions; the walk stopped
  // after its first interval with at most a few bursts' drops.
  EXPECT_LT(countDrops(out), 2000u);
}

}  // namespace
}  // namespace vestora
