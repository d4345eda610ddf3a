// The ink-coverage arithmetic on values worked out by hand: the measuring resolution, the
// tiles, sums held at 0xFFFF, the heat map's bands and thresholds, areas and the six
// clipboard texts.
#include <gtest/gtest.h>

#include <vector>

#include "huefinder/preview/InkCoverage.h"

namespace {

using namespace huefinder;

TEST(InkCoverage, ResolutionKeepsTheRasterBetween512And2048PixelsSquare) {
  struct Case {
    double w, h, ppi;
  };
  for (const Case& c : {Case{3000, 3000, 50}, Case{100, 100, 369}, Case{10, 10, 1200},
                        Case{1000, 1000, 72}, Case{0, 500, 72}, Case{4096, 1024, 72}}) {
    EXPECT_EQ(measurementResolution(c.w, c.h), c.ppi) << c.w << " x " << c.h;
  }
}

TEST(InkCoverage, TilesHoldAtMost4096PixelsAndCoverTheRasterOnce) {
  EXPECT_EQ(coverageTiles(64, 64).size(), 1u);
  const auto bands = coverageTiles(50, 100);  // 64 full rows fit
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[1].top, 64);
  EXPECT_EQ(bands[1].right, 50);
  EXPECT_EQ(bands[1].bottom, 100);
  const auto squares = coverageTiles(200, 100);
  ASSERT_EQ(squares.size(), 8u);
  EXPECT_EQ(squares[3].left, 192);
  EXPECT_EQ(squares[3].right, 200);
  std::vector<int> seen(200 * 100, 0);
  for (const CoverageTile& t : squares) {
    EXPECT_LE((t.right - t.left) * (t.bottom - t.top), 4096);
    for (int y = t.top; y < t.bottom; ++y)
      for (int x = t.left; x < t.right; ++x) ++seen[y * 200 + x];
  }
  for (int n : seen) ASSERT_EQ(n, 1);
}

TEST(InkCoverage, CoverageIsHeldAt0xFFFFWhileSumsStayExact) {
  std::vector<uint16_t> coverage = {65500, 10, 0, 7};
  const std::vector<uint8_t> bytes = {200, 255, 0, 1};
  const uint64_t sum = accumulateTile(bytes, {0, 0, 2, 2}, 2, coverage);
  EXPECT_EQ(sum, 456u);
  EXPECT_EQ(coverage, (std::vector<uint16_t>{0xFFFF, 265, 0, 8}));
}

InkLevelSet levels(double a, double b, double c, double d) {
  InkLevelSet s = defaultInkLevels().composite;
  s.levels[0] = a, s.levels[1] = b, s.levels[2] = c, s.levels[3] = d;
  return s;
}

TEST(InkCoverage, TheHeatMapsBandsEndAtTheLevels) {
  const InkLevelSet s = levels(2.5f, 3.2f, 3.6f, 4.0f);
  const HeatMapThresholds t = heatMapThresholds(s);
  // 637, 816 - 637, 917 - 816, 1020 - 917
  EXPECT_EQ(t.t0, 637u);
  EXPECT_EQ(t.d1, 179u);
  EXPECT_EQ(t.d2, 101u);
  EXPECT_EQ(t.d3, 103u);
  EXPECT_EQ(heatMapEntry(637, t), 255u);  // 250 % ends band 0
  EXPECT_EQ(heatMapEntry(638, t), 257u);  // 1 x 255 / 179 + 256
  EXPECT_EQ(heatMapEntry(1020, t), 1023u);
  EXPECT_EQ(heatMapEntry(1021, t), 1023u);  // over 400 %
  EXPECT_EQ(heatMapEntry(0xFFFF, t), 1023u);
  // Levels of 0 and falling levels (a preset can hold them) count 1 unit a band.
  for (const InkLevelSet& odd : {levels(0, 0, 0, 0), levels(3, 2, 1, 0)}) {
    const HeatMapThresholds z = heatMapThresholds(odd);
    EXPECT_EQ(z.d2, 1u);
    EXPECT_EQ(z.d3, 1u);
    for (uint32_t q : {0u, 1u, 2u, 5u, 900u, 0xFFFFu}) EXPECT_LE(heatMapEntry(q, z), 1023u);
  }
  EXPECT_EQ(heatMapThresholds(levels(0, 0, 0, 0)).t0, 1u);
}

TEST(InkCoverage, BandsRampOrHoldTheirColourFlat) {
  const InkLevelSet s = defaultInkLevels().composite;  // colour 1 is K 0.5, colour 2 C .25 Y 1
  const auto flat = heatMapTable(s, false);
  EXPECT_EQ(flat[128], (std::array<uint8_t, 4>{0, 0, 0, 63}));  // band 0 ramps: 128 x 127 / 256
  for (int k : {256, 300, 511}) EXPECT_EQ(flat[k], (std::array<uint8_t, 4>{63, 0, 255, 0}));
  const auto blended = heatMapTable(s, true);
  // From (0, 0, 0, 127) to (63, 0, 255, 0): floors of 128 x 63 / 256, 128 x 255 / 256 and
  // 127 + floor(128 x -127 / 256).
  EXPECT_EQ(blended[256 + 128], (std::array<uint8_t, 4>{31, 0, 127, 63}));
  EXPECT_EQ(blended[256], (std::array<uint8_t, 4>{0, 0, 0, 127}));
}

TEST(InkCoverage, AreasAndTheSixClipboardTexts) {
  const uint64_t inch = 255ull * 72 * 72;  // one square inch of full ink at 72 ppi
  EXPECT_DOUBLE_EQ(coverageArea(inch, 4, 72, 1), 1.0);
  EXPECT_DOUBLE_EQ(coverageArea(inch, 4, 72, 2), 4.0);
  EXPECT_NEAR(coverageArea(inch, 1, 72, 1), 6.4516, 1e-4);  // cm² in a square inch
  const std::vector<CoverageLine> lines = {{u"Process Cyan", inch}, {u"Spot", inch / 2}};
  const CoverageTotals totals{inch * 4, 72, 1, 4, u" in\u00B2"};
  struct Case {
    bool percentage, area, units;
    std::u16string text;
  };
  const Case cases[] = {
      {true, true, true, u"Process Cyan\t25.0%\t1.0 in\u00B2\r\nSpot\t12.5%\t0.5 in\u00B2\r\n"},
      {true, true, false, u"Process Cyan\t25.0\t1.0\r\nSpot\t12.5\t0.5\r\n"},
      {true, false, true, u"Process Cyan\t25.0%\r\nSpot\t12.5%\r\n"},
      {true, false, false, u"Process Cyan\t25.0\r\nSpot\t12.5\r\n"},
      {false, true, true, u"Process Cyan\t1.0 in\u00B2\r\nSpot\t0.5 in\u00B2\r\n"},
      {false, true, false, u"Process Cyan\t1.0\r\nSpot\t0.5\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(coverageClipboardText(lines, totals, c.percentage, c.area, c.units), c.text);
  // Without a total the percentage is left out, its TAB kept.
  CoverageTotals none = totals;
  none.totalUnits = 0;
  EXPECT_EQ(coverageClipboardText({lines.data(), 1}, none, true, false, true),
            u"Process Cyan\t\r\n");
}

}  // namespace
