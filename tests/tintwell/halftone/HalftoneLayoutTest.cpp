// Halftone's dot layouts and shapes on fixed planes, against closed forms: areas, ring
// sizes, dither densities and the geometry of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "tintwell/halftone/HalftoneLayout.h"

namespace {

using tintwell::CellMatrix;
using tintwell::HalftoneBounds;
using tintwell::HalftonePoint;
using tintwell::TonePlane;

std::vector<uint8_t> uniform(int w, int h, uint8_t tone) {
  return std::vector<uint8_t>(static_cast<size_t>(w * h), tone);
}

TEST(HalftoneFM, BayerHalvesEveryTileAtMidTone) {
  std::vector<int> all;
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) all.push_back(tintwell::bayerThreshold(r, c));
  std::sort(all.begin(), all.end());
  for (int i = 0; i < 256; ++i) ASSERT_EQ(all[static_cast<size_t>(i)], i);  // a permutation
  const auto bytes = uniform(48, 32, 128);
  const auto dots = tintwell::fmDotPixels({bytes.data(), 48, 32}, 1);
  EXPECT_EQ(dots.size(), 48u * 32u / 2);
  for (const auto& d : dots) EXPECT_LT(tintwell::bayerThreshold(int(d.y), int(d.x)), 128);
  EXPECT_TRUE(tintwell::fmDotPixels({bytes.data(), 48, 32}, 1).size() ==
              tintwell::fmDotPixels({uniform(48, 32, 129).data(), 48, 32}, 1).size() - 6);
}

TEST(HalftoneFM, ErrorDiffusion) {
  // Tone 64: the first row only carries errors forward; dots begin on the second row and
  // the density settles near a quarter.
  const int w = 64, h = 64;
  const auto bytes = uniform(w, h, 64);
  const auto dots = tintwell::fmDotPixels({bytes.data(), w, h}, 0);
  EXPECT_TRUE(
      std::none_of(dots.begin(), dots.end(), [](const HalftonePoint& p) { return p.y == 0; }));
  EXPECT_TRUE(
      std::any_of(dots.begin(), dots.end(), [](const HalftonePoint& p) { return p.y == 1; }));
  EXPECT_NEAR(static_cast<double>(dots.size()) / (w * h), 64.0 / 255, 0.03);
  // Full and empty planes, and a plane one pixel wide (its neighbours outside the row).
  EXPECT_EQ(tintwell::fmDotPixels({uniform(5, 3, 255).data(), 5, 3}, 0).size(), 15u);
  EXPECT_TRUE(tintwell::fmDotPixels({uniform(5, 3, 0).data(), 5, 3}, 0).empty());
  // 200 - 18 and so on stay above the threshold: every pixel of the column gets a dot.
  EXPECT_EQ(tintwell::fmDotPixels({uniform(1, 8, 200).data(), 1, 8}, 0).size(), 8u);
}

// Every dot of a small ramp, worked out apart from the product by the rule's own steps:
// the error passed on is the pixel's tone less its output (not counting the error it got),
// and the shares are arithmetic shifts, so a negative share rounds down (truncating
// toward zero would add a dot at (6, 3); counting the received error moves several).
TEST(HalftoneFM, ErrorDiffusionDotsOfARampOneByOne) {
  const int w = 8, h = 4;
  std::vector<uint8_t> bytes;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bytes.push_back(static_cast<uint8_t>(14 * x + 26 * y + 2 * x * y));
  const std::vector<std::pair<int, int>> expected = {{7, 0}, {4, 1}, {6, 1}, {2, 2}, {4, 2}, {6, 2},
                                                     {7, 2}, {2, 3}, {4, 3}, {5, 3}, {7, 3}};
  std::vector<std::pair<int, int>> dots;
  for (const auto& d : tintwell::fmDotPixels({bytes.data(), w, h}, 0))
    dots.emplace_back(static_cast<int>(d.x), static_cast<int>(d.y));
  EXPECT_EQ(dots, expected);
}

TEST(HalftoneRadial, RingsAndTheirEnd) {
  const HalftoneBounds bounds{0, 100, 100, 0};
  const CellMatrix m = CellMatrix::make(10, 0, {50, 50});
  const auto dots = tintwell::radialDots(6, bounds, m, 10);
  std::vector<int> perRing(20, 0);
  int last = 0;
  for (const auto& d : dots) {
    ++perRing[static_cast<size_t>(d.ring)];
    last = (std::max)(last, d.ring);
    EXPECT_NEAR(std::hypot(d.cell.x, d.cell.y), d.ring, 1e-12);
  }
  EXPECT_EQ(perRing[0], 1);
  EXPECT_EQ(perRing[1], 6);
  EXPECT_EQ(perRing[2], 12);
  EXPECT_EQ(perRing[3], 18);
  // The farthest corner is 7.07 cells away: the rings end at 8.
  EXPECT_EQ(last, 8);
  for (const auto& d : tintwell::radialDots(1, bounds, m, 10)) EXPECT_EQ(d.theta, 0);
  EXPECT_EQ(tintwell::radialRingCount(1, 5), 1);
  EXPECT_EQ(tintwell::radialRingCount(7, 3), 21);
  // An origin far outside, 495 cells from the raster's nearest edge and 505.02 from its
  // farthest corner: only the rings within a cell of those reach it, and they end.
  const CellMatrix far = CellMatrix::make(10, 0, {5050, 50});
  const auto outer = tintwell::radialDots(5, bounds, far, 10);
  ASSERT_FALSE(outer.empty());
  for (const auto& d : outer) {
    EXPECT_GE(d.ring, 494);
    EXPECT_LE(d.ring, 506);
  }
}

TEST(HalftoneGrid, ScreenGeometry) {
  const double cell = 4;
  const CellMatrix m = CellMatrix::make(cell, 45, {10, 20});
  // Cell (1, 0) lies one cell along the screen, turned 45 degrees clockwise.
  const HalftonePoint p = m.apply(1, 0);
  EXPECT_NEAR(p.x - 10, cell * std::cos(std::numbers::pi / 4), 1e-12);
  EXPECT_NEAR(p.y - 20, -cell * std::sin(std::numbers::pi / 4), 1e-12);
  const HalftonePoint back = m.invert(m.apply(3.5, -2));
  EXPECT_NEAR(back.x, 3.5, 1e-12);
  EXPECT_NEAR(back.y, -2, 1e-12);
  // The range holds every cell whose centre falls on the raster.
  const HalftoneBounds bounds{0, 40, 40, 0};
  const auto range = tintwell::cellIndexRange(bounds, m);
  for (double x = 0.5; x < 40; x += 3)
    for (double y = 0.5; y < 40; y += 3) {
      const HalftonePoint c = m.invert({x, y});
      EXPECT_TRUE(c.x >= range.minX && c.x <= range.maxX && c.y >= range.minY && c.y <= range.maxY);
    }
  // Alternating rows: every odd row half a cell further along its row.
  const tintwell::CellRange two{0, 0, 0, 1};
  const auto regular = tintwell::gridCellCentres(two, 0, m);
  const auto alternating = tintwell::gridCellCentres(two, 1, m);
  EXPECT_EQ(regular[0], alternating[0]);
  EXPECT_NEAR(alternating[1].x - regular[1].x, cell / 2 * std::cos(std::numbers::pi / 4), 1e-12);
  EXPECT_NEAR(alternating[1].y - regular[1].y, -cell / 2 * std::sin(std::numbers::pi / 4), 1e-12);
}

TEST(HalftoneGrid, CoverageAndCellTones) {
  // Summed coverage against the shapes' areas in pixels.
  const HalftoneBounds bounds{0, 20, 20, 0};
  const double p = 0.5;
  double circle = 0, square = 0;
  for (int l = 0; l < 40; ++l)
    for (int k = 0; k < 40; ++k) {
      circle += tintwell::circlePixelCoverage(k, l, bounds, p, {10, 10}, 6);
      square += tintwell::squarePixelCoverage(k, l, bounds, p, {10, 10}, 8, 0.3);
    }
  EXPECT_NEAR(circle * p * p, std::numbers::pi * 36, 0.6);
  EXPECT_NEAR(square * p * p, 64, 0.6);
  EXPECT_EQ(tintwell::circlePixelCoverage(20, 20, bounds, p, {10, 10}, 6), 1);
  EXPECT_EQ(tintwell::circlePixelCoverage(0, 0, bounds, p, {10, 10}, 6), 0);
  // A uniform plane gives its tone inside; a cell on the raster's edge about half of it.
  const auto bytes = uniform(40, 40, 200);
  const TonePlane plane{bytes.data(), 40, 40};
  const auto inside = tintwell::measureSquareCell(plane, bounds, {10, 10}, 2, 0);
  EXPECT_EQ(inside.tone, 200);
  EXPECT_TRUE(inside.touched);
  const auto edge = tintwell::measureSquareCell(plane, bounds, {0, 10}, 2, 0);
  EXPECT_NEAR(edge.tone, 100, 1);
  const auto outside = tintwell::measureRoundCell(plane, bounds, {-10, 10}, 2);
  EXPECT_FALSE(outside.touched);
  EXPECT_EQ(outside.tone, 0);
  EXPECT_EQ(tintwell::measureRoundCell(plane, bounds, {7.3, 12.1}, 3).tone, 200);
}

TEST(HalftoneShapes, PseudoEuclidean) {
  // Early tones: a circle of b/255 of the cell's area (radius in hundredths of a cell).
  for (int b : {1, 50, 101}) {
    const double r = tintwell::pseudoEuclideanRadius(b) / 100;
    EXPECT_NEAR(std::numbers::pi * r * r, b / 255.0, 1e-12) << b;
  }
  const double cell = 10, h = 5;
  const auto diamond = tintwell::pseudoEuclideanShape(128, cell);
  ASSERT_EQ(diamond.points.size(), 4u);
  EXPECT_EQ(diamond.points[0].anchor, (HalftonePoint{0, h}));
  EXPECT_EQ(diamond.points[1].anchor, (HalftonePoint{h, 0}));
  const auto near127 = tintwell::pseudoEuclideanShape(127, cell);
  EXPECT_NEAR(near127.points[0].anchor.y, 0.1 * 49.298927, 1e-9);
  // Handles shrink to nothing at the diamond.
  EXPECT_NEAR(near127.points[0].out.x, 0.1 * 0.5522847498 * 49.298927 / 27, 1e-9);
  const auto cut = tintwell::pseudoEuclideanShape(129, cell);
  ASSERT_EQ(cut.points.size(), 8u);
  EXPECT_NEAR(cut.points[0].anchor.x, -h + 0.1 * 48.534862, 1e-9);
  EXPECT_EQ(cut.points[0].anchor.y, h);
  const auto holes = tintwell::pseudoEuclideanShape(254, cell);
  const double r1 = 0.1 * tintwell::pseudoEuclideanRadius(1);
  EXPECT_NEAR(holes.points[7].anchor.y, h - r1, 1e-12);
  EXPECT_NEAR(holes.points[7].out.x, -h + 0.5522847498 * r1, 1e-9);
  EXPECT_EQ(tintwell::pseudoEuclideanShape(255, cell).points.size(), 4u);
}

// Every tone of the round dot: a circle of b/255 of the cell up to tone 101, then the listed
// radii to 127 with handles shrinking by (128 - b) / 27 towards the diamond.
TEST(HalftoneShapes, PseudoEuclideanRadiusAndHandleOfEveryRoundTone) {
  constexpr double kLate[] = {35.878482, 36.265970, 36.662612, 37.066422, 37.480411, 37.902590,
                              38.334971, 38.777566, 39.230384, 39.694436, 40.170733, 40.660285,
                              41.162102, 41.677193, 42.207568, 42.754235, 43.316205, 43.895486,
                              44.493086, 45.111014, 45.748279, 46.408888, 47.091850, 47.800172,
                              48.534862, 49.298927};
  constexpr double kHandle = 0.5522847498;
  for (int b = 1; b <= 127; ++b) {
    const double r = b <= 101 ? 100 * std::sqrt(b / (255 * std::numbers::pi))
                              : kLate[static_cast<size_t>(b - 102)];
    const double g = b <= 101 ? kHandle * r : kHandle * r * (128 - b) / 27;
    EXPECT_NEAR(tintwell::pseudoEuclideanRadius(b), r, 1e-12) << b;
    EXPECT_NEAR(tintwell::pseudoEuclideanHandle(b), g, 1e-12) << b;
  }
}

TEST(HalftoneShapes, CirclesSquaresLinesAndScales) {
  tintwell::HalftoneRandom random(7);
  const double cell = 2, c = std::sqrt(2.0);
  const auto round = tintwell::circleDotShape(cell, 100, 0, random);
  ASSERT_EQ(round.points.size(), 4u);
  EXPECT_NEAR(round.points[0].anchor.y, c, 1e-12);
  // A quarter of a cubic circle: its middle lies within 0.03 % of the radius.
  const auto& a = round.points[0];
  const auto& b = round.points[1];
  const HalftonePoint mid{(a.anchor.x + 3 * a.out.x + 3 * b.in.x + b.anchor.x) / 8,
                          (a.anchor.y + 3 * a.out.y + 3 * b.in.y + b.anchor.y) / 8};
  EXPECT_NEAR(std::hypot(mid.x, mid.y), c, c * 3e-4);
  // Rough circles: N points, radii within an eighth of the radius times (1 - roundness),
  // the same for the same seed.
  tintwell::HalftoneRandom again(7);
  for (int detail = 0; detail < 4; ++detail) {
    const auto rough = tintwell::circleDotShape(cell, 50, detail, random);
    const auto same = tintwell::circleDotShape(cell, 50, detail, again);
    ASSERT_EQ(rough.points.size(), size_t{4} << detail);
    for (size_t i = 0; i < rough.points.size(); ++i) {
      EXPECT_EQ(rough.points[i].anchor, same.points[i].anchor);
      EXPECT_LE(std::fabs(std::hypot(rough.points[i].anchor.x, rough.points[i].anchor.y) - c),
                c * 0.125 * 0.5 + 1e-12);
    }
  }
  EXPECT_EQ(tintwell::squareDotShape(cell).points[2].anchor, (HalftonePoint{1, 1}));
  EXPECT_FALSE(tintwell::lineDotShape(cell).closed);
  struct Case {
    int tone, adjustment;
    bool edge, except;
    double x, y;
  };
  for (const Case k : {Case{255, 3, false, true, 2, 3}, Case{51, 0, false, true, 2, 3},
                       Case{51, 1, false, true, 0.4, 3}, Case{51, 2, false, true, 2, 0.6},
                       Case{51, 0, true, true, 0.4, 0.6}, Case{51, 0, true, false, 2, 3}}) {
    const auto s = tintwell::dotScaleForTone(k.tone, 2, 3, k.adjustment, k.edge, k.except);
    EXPECT_NEAR(s.x, k.x, 1e-12);
    EXPECT_NEAR(s.y, k.y, 1e-12);
  }
}

}  // namespace
