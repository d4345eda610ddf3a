// The map of a font outline onto an art outline fitted over every point, against outlines made
// here from a known map with the host's 1/64-pt steps at both sizes; and the nearest placed
// glyph by the grid against the nearest by looking at every glyph.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "pathmend/unoutline/MapFit.h"
#include "pathmend/unoutline/ReadingContext.h"

namespace pathmend {
namespace {

using mapfit::ContourPair;

double step(double v) { return std::round(v * 64) / 64; }

// A round dot and a bar beside it (a "!" turned on its side, 36 pt), with handles.
std::vector<HostPathSegment> fontContour(double cx, double cy, double r) {
  const double k = 0.5523 * r;
  const auto seg = [](double x, double y, double ix, double iy, double ox, double oy) {
    return HostPathSegment{{step(x), step(y)}, {step(ix), step(iy)}, {step(ox), step(oy)}, 0};
  };
  return {seg(cx + r, cy, cx + r, cy - k, cx + r, cy + k),
          seg(cx, cy + r, cx + k, cy + r, cx - k, cy + r),
          seg(cx - r, cy, cx - r, cy + k, cx - r, cy - k),
          seg(cx, cy - r, cx - k, cy - r, cx + k, cy - r)};
}

// The font contour under the map, moved to `at`, in the host's steps at the art's size.
std::vector<HostPathSegment> artOf(const std::vector<HostPathSegment>& font,
                                   const HostRealMatrix& m, HostRealPoint at) {
  std::vector<HostPathSegment> out;
  const auto map = [&](HostRealPoint p) {
    return HostRealPoint{step(m.a * p.h + m.c * p.v) + at.h, step(m.b * p.h + m.d * p.v) + at.v};
  };
  for (const HostPathSegment& s : font) out.push_back({map(s.p), map(s.in), map(s.out), 0});
  return out;
}

TEST(MapFit, TheSimplestMapIsTheOneTheTextWasSetWith) {
  // Two dots 12 pt apart at 36 pt (a colon), set at 6 to 72 pt upright, turned 30° and half
  // round: the fit gives back the whole size and the turn exactly, where the key points of
  // one small dot alone read them off by the steps.
  const std::vector<HostPathSegment> top = fontContour(3, 15, 2.2), bottom = fontContour(3, 2, 2.2);
  const double pi = std::numbers::pi;
  for (double size : {6.0, 9.0, 12.0, 31.0, 72.0})
    for (double turn : {0.0, pi / 6, pi}) {
      SCOPED_TRACE(testing::Message() << size << " pt turned " << turn);
      const double s = size / 36, c = std::cos(turn), n = std::sin(turn);
      const HostRealMatrix m{s * c, s * n, -s * n, s * c, 0, 0};
      const HostRealPoint at{500.3, 200.7};
      const std::vector<HostPathSegment> artTop = artOf(top, m, at),
                                         artBottom = artOf(bottom, m, at);
      const std::vector<ContourPair> pairs{{artTop.data(), top.data(), 4},
                                           {artBottom.data(), bottom.data(), 4}};
      const HostRealPoint origin = top[0].p;
      const auto fit = mapfit::simplestMap(pairs, origin, nullptr, 0.05);
      ASSERT_TRUE(fit);
      EXPECT_DOUBLE_EQ(std::hypot(fit->map.a, fit->map.b), s);
      if (turn == 0 || turn == pi) {
        EXPECT_EQ(fit->map.b, 0);
        EXPECT_EQ(fit->map.c, 0);
        EXPECT_EQ(fit->map.a, turn == 0 ? s : -s);
      } else {
        EXPECT_NEAR(std::atan2(fit->map.b, fit->map.a), turn, 1e-12);
      }
      EXPECT_EQ(fit->map.a, fit->map.d);
      EXPECT_EQ(fit->map.b, -fit->map.c);
      // The font's first anchor lands where the art's is, within the steps.
      EXPECT_NEAR(fit->artOrigin.h, artTop[0].p.h, 1.0 / 64);
      EXPECT_NEAR(fit->artOrigin.v, artTop[0].p.v, 1.0 / 64);
      // A previous match's map is kept when it holds, and passed over when it does not.
      const HostRealMatrix same = fit->map;
      const auto again = mapfit::simplestMap(pairs, origin, &same, 0.05);
      ASSERT_TRUE(again);
      EXPECT_EQ(again->map.a, same.a);
      const HostRealMatrix larger{m.a * 1.1, m.b * 1.1, m.c * 1.1, m.d * 1.1, 0, 0};
      const auto other = mapfit::simplestMap(pairs, origin, &larger, 0.05);
      ASSERT_TRUE(other);
      EXPECT_DOUBLE_EQ(std::hypot(other->map.a, other->map.b), s);
    }
}

TEST(MapFit, AnOutlineOffTheGlyphHasNoMap) {
  const std::vector<HostPathSegment> top = fontContour(3, 15, 2.2), bottom = fontContour(3, 2, 2.2);
  const HostRealMatrix m{0.25, 0, 0, 0.25, 0, 0};
  for (double moved : {0.03, 0.08}) {
    std::vector<HostPathSegment> artTop = artOf(top, m, {10, 10}),
                                 artBottom = artOf(bottom, m, {10, 10});
    // One anchor of the lower dot moved up, its handles with it.
    for (HostRealPoint* p : {&artBottom[1].p, &artBottom[1].in, &artBottom[1].out}) p->v += moved;
    const std::vector<ContourPair> pairs{{artTop.data(), top.data(), 4},
                                         {artBottom.data(), bottom.data(), 4}};
    EXPECT_EQ(mapfit::simplestMap(pairs, top[0].p, nullptr, 0.05).has_value(), moved < 0.05)
        << moved;
  }
}

TEST(NeighbourIndex, TheNearestGlyphIsTheNearestOfAll) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> page(0, 2000), sizes(6, 72), turns(0, 6.28);
  std::vector<PlacedGlyph> placed;
  NeighbourIndex index;
  for (int round = 0; round < 6; ++round) {
    // Glyphs come in batches, the later ones entered when next looked in; lines of glyphs and
    // lone ones far apart.
    for (int k = 0; k < 150; ++k) {
      PlacedGlyph g;
      g.anchor = {page(random), page(random)};
      if (k % 3 != 0 && !placed.empty())
        g.anchor = {placed.back().anchor.h + 9, placed.back().anchor.v};
      g.match.fontSize = sizes(random);
      g.match.angle = k % 5 == 0 ? turns(random) : 0;
      g.advance = g.match.fontSize / 2;
      placed.push_back(g);
    }
    for (int q = 0; q < 200; ++q) {
      const HostRealPoint at{page(random) * 1.2 - 200, page(random) * 1.2 - 200};
      const PlacedGlyph* found = index.nearest(placed, at);
      ASSERT_NE(found, nullptr);
      // Every glyph looked at, by the same middle: half the advance along the baseline and a
      // third of the size above it.
      double best = INFINITY;
      for (const PlacedGlyph& g : placed) {
        const double c = std::cos(g.match.angle), s = std::sin(g.match.angle);
        const double mx = g.anchor.h + g.advance / 2 * c - g.match.fontSize / 3 * s;
        const double my = g.anchor.v + g.advance / 2 * s + g.match.fontSize / 3 * c;
        best = std::min(best, std::hypot(mx - at.h, my - at.v));
      }
      const double c = std::cos(found->match.angle), s = std::sin(found->match.angle);
      const double fx = found->anchor.h + found->advance / 2 * c - found->match.fontSize / 3 * s;
      const double fy = found->anchor.v + found->advance / 2 * s + found->match.fontSize / 3 * c;
      EXPECT_EQ(std::hypot(fx - at.h, fy - at.v), best);
    }
  }
  NeighbourIndex empty;
  EXPECT_EQ(empty.nearest({}, {0, 0}), nullptr);
}

}  // namespace
}  // namespace pathmend
