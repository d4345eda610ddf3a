// The colour preview strip against the textbook HSV conversion: the list and all-ranges
// forms draw every cell from the record, the form with a component off shows the
// placeholders (or the sampled colours) above the same colours with only the enabled
// components drawn anew; the frame rows stay; sampling takes each colour once and fills the
// 22 slots in runs; the one orange starts the animation.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "HsvOracle.h"
#include "RgbEntry.h"
#include "scatterly/Scatterly.h"
#include "scatterly/engine/RandomEngine.h"
#include "scatterly/panel/ColorPreview.h"

namespace scatterly::panel {
namespace {

// Each test fills a KindSettings, paints the strip through the Preview fixture into a byte buffer
// prefilled with a sentinel, and reads single pixels back. The strip has three bands of ten rows,
// at rows 1, 11 and 21, with 22 cells ten columns wide from column 1; with a component off, the
// middle band becomes frame and gap. ColorPreviewState links sampling to painting:
// sampleColorPreview fills it, and a later paint takes its upper band from it. Expected colours
// come from oracle, compared within one step per channel.
struct Pixel {
  int r, g, b, a;
};

class Preview : public ::testing::Test {
 protected:
  static constexpr size_t kStride = size_t(kPreviewWidth) * 4;
  // A sentinel the painter must leave where it does not write.
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kStride * kPreviewHeight, 0x5A);
  // Declared before draws, since members are built in declaration order and draws is built from
  // it.
  GaussianSource gaussian;
  RandomDraws draws{gaussian};
  ColorPreviewState state;

  Pixel at(int x, int y) const {
    // Four bytes a pixel, blue first and alpha last, so red is p[2].
    const uint8_t* p = pixels.data() + kStride * size_t(y) + size_t(x) * 4;
    return {p[2], p[1], p[0], p[3]};
  }
  // Reads the fifth column of a cell: cell 21 is read at column 215.
  Pixel cell(int c, int y) const { return at(1 + 10 * c + 4, y); }
  void paint(const KindSettings& r) {
    paintColorPreview(r, state, draws, false, pixels.data(), kStride);
  }
};

Pixel oracle(double h, double s, double v) {
  double rgb[3];
  qxtest::hsvToRgbOracle(h, s, v, rgb);
  // Truncates instead of rounding: 0.5 * 255 = 127.5 gives 127.
  const auto byte = [](double c) { return int(std::clamp(c, 0.0, 1.0) * 255); };
  return {byte(rgb[0]), byte(rgb[1]), byte(rgb[2]), 255};
}

void expectNear(const Pixel& p, const Pixel& q, const std::string& where) {
  // Two results that differ only in the last bits can truncate to neighbouring bytes, hence the
  // tolerance of 1; alpha must match exactly.
  EXPECT_NEAR(p.r, q.r, 1) << where;
  EXPECT_NEAR(p.g, q.g, 1) << where;
  EXPECT_NEAR(p.b, q.b, 1) << where;
  EXPECT_EQ(p.a, q.a) << where;
}

TEST_F(Preview, WithHueAloneTheStartingColoursAreThePlaceholdersAndOnlyHueMoves) {
  KindSettings r;
  r.kind = kColor;
  r.colorS_rangeEnable = r.colorB_rangeEnable = 0;
  r.colorH_val_low = 100, r.colorH_val_centre = 120, r.colorH_val_high = 140;
  paint(r);
  // The placeholders checked below hold only while nothing has been sampled.
  ASSERT_FALSE(state.sampled);
  constexpr double kHues[] = {0, 36, 60, 120, 180, 225, 270};
  // Three groups of seven hues (full, pale, dark), then grey at 21. Cell 8 is hue 36 (8 % 7 = 1)
  // at saturation 0.33 and brightness 1.
  for (int i = 0; i < 22; ++i) {
    const double h = i == 21 ? 0 : kHues[i % 7];
    const double s = i == 21 ? 0 : (i >= 7 && i <= 13 ? 0.33 : 1);
    const double v = i == 21 ? 0.5 : (i < 14 ? 1 : 0.33);
    const std::string where = "cell " + std::to_string(i);
    for (int y : {1, 10}) expectNear(cell(i, y), oracle(h, s, v), where);
    // Below: the same saturation and brightness, a hue of the range (grey has none).
    const Pixel p = cell(i, 25);
    // The hue below is random, but in HSV the largest channel is v and the smallest v * (1 - s),
    // so brightness and saturation can be checked without knowing it.
    const int top = std::max({p.r, p.g, p.b}), bottom = std::min({p.r, p.g, p.b});
    EXPECT_NEAR(top, int(v * 255), 1) << where;
    if (s == 1) {
      EXPECT_LE(bottom, 1) << where;
      EXPECT_GE(p.g, p.r) << where << ": a green hue";
      EXPECT_GE(p.g, p.b) << where;
    }
  }
  // Both edge columns and one in the middle: the frame rows run the full width, while the colour
  // rows stop short of columns 0 and 221.
  for (int x : {0, 100, 221}) {
    EXPECT_EQ(at(x, 11).a, 255);
    EXPECT_EQ(at(x, 11).r, 0);
    EXPECT_EQ(at(x, 20).a, 255);
    // Alpha 0 differs from the sentinel 0x5A, so the gap must be cleared, not skipped.
    for (int y = 12; y < 20; ++y) EXPECT_EQ(at(x, y).a, 0) << y;
    EXPECT_EQ(at(x, 0).r, 0x5A) << "row 0 left alone";
    EXPECT_EQ(at(x, 31).r, 0x5A) << "row 31 left alone";
  }
  EXPECT_EQ(at(0, 5).r, 0x5A) << "column 0 of the colour rows left alone";
  EXPECT_EQ(at(221, 25).r, 0x5A);
}

TEST_F(Preview, TheListFormDrawsEveryCellFromTheList) {
  KindSettings r;
  r.kind = kColor;
  r.color_method = 1;
  r.color_set_values = {qxtest::rgbEntry(1, 0, 0), qxtest::rgbEntry(0, 0, 1)};
  paint(r);
  std::set<int> seen;
  for (int band = 0; band < 3; ++band)
    for (int c = 0; c < 22; ++c) {
      // Rows 6, 16 and 26; row 16 lies where the other form has its transparent gap.
      const Pixel p = cell(c, 1 + 10 * band + 5);
      const bool red = p.r == 255 && p.g == 0 && p.b == 0;
      const bool blue = p.r == 0 && p.g == 0 && p.b == 255;
      EXPECT_TRUE(red || blue) << "band " << band << " cell " << c;
      seen.insert(red ? 0 : 1);
    }
  EXPECT_EQ(seen.size(), 2u) << "66 draws take both";
  EXPECT_EQ(at(0, 5).r, 0x5A);
  EXPECT_FALSE(state.animation);
}

TEST_F(Preview, AllRangesOnDrawEachCellInsideTheRanges) {
  KindSettings r;
  r.kind = kColor;
  r.colorH_val_low = 200, r.colorH_val_centre = 220, r.colorH_val_high = 240;
  r.colorS_val_low = 0.9, r.colorS_val_centre = 0.95, r.colorS_val_high = 1;
  r.colorB_val_low = 0.5, r.colorB_val_centre = 0.55, r.colorB_val_high = 0.6;
  paint(r);
  for (int band = 0; band < 3; ++band)
    for (int c = 0; c < 22; ++c) {
      const Pixel p = cell(c, 2 + 10 * band);
      const int top = std::max({p.r, p.g, p.b});
      // Allows 126 to 154: 0.5 * 255 truncates to 127 and 0.6 * 255 is 153, each widened by one.
      EXPECT_GE(top, int(0.5 * 255) - 1);
      EXPECT_LE(top, int(0.6 * 255) + 1);
      EXPECT_GT(p.b, p.r) << "a blue hue";
      EXPECT_EQ(cell(c, 1 + 10 * band).r, cell(c, 10 + 10 * band).r) << "one colour per cell";
    }
}

TEST_F(Preview, OnlyTheOneOrangeStartsTheAnimation) {
  KindSettings r;
  r.kind = kColor;
  r.color_method = 1;
  r.color_set_values = {qxtest::rgbEntry(1, 83 / 255.0, 0)};
  EXPECT_TRUE(startsPreviewAnimation(r));
  // One byte step more green is already a different colour.
  r.color_set_values = {qxtest::rgbEntry(1, 84 / 255.0, 0)};
  EXPECT_FALSE(startsPreviewAnimation(r));
  // The orange must be the only entry; a second copy of it counts as another entry.
  r.color_set_values = {qxtest::rgbEntry(1, 83 / 255.0, 0), qxtest::rgbEntry(1, 83 / 255.0, 0)};
  EXPECT_FALSE(startsPreviewAnimation(r));
  r.color_set_values = {qxtest::rgbEntry(1, 83 / 255.0, 0)};
  // With the range method the list is not in use, so the orange left in it has no effect.
  r.color_method = 0;
  EXPECT_FALSE(startsPreviewAnimation(r));
}

HostColor rgb(double r, double g, double b) {
  HostColor c{};
  c.kind = colorkind::kThree;
  c.c.three = {r, g, b};
  return c;
}

TEST_F(Preview, SamplingTakesEachColourOnceAndFillsTheSlotsInRuns) {
  KindSettings r;
  r.kind = kColor;
  r.color_affect_whites = 0;
  HostColor pattern{};
  pattern.kind = colorkind::kPattern;
  HostColor gradient{};
  gradient.kind = colorkind::kGradient;
  const std::vector<HostColor> selection = {rgb(1, 1, 1),         pattern,  rgb(0.1, 0.2, 0.3),
                                            rgb(0.102, 0.2, 0.3), gradient, rgb(0.5, 0, 0),
                                            rgb(0, 0.5, 0)};
  int gradients = 0;
  const GradientStops stops = [&](const HostColor&) {
    ++gradients;
    return std::vector<HostColor>{rgb(0, 0, 1), rgb(1, 1, 0)};
  };
  ASSERT_TRUE(sampleColorPreview(r, selection, stops, state));
  EXPECT_EQ(gradients, 1);
  // White skipped (whites off), the near twin skipped, the stops in order: 5 colours give
  // runs of 5, 5, 4, 4, 4.
  const double expected[5][3] = {{0.1, 0.2, 0.3}, {0, 0, 1}, {1, 1, 0}, {0.5, 0, 0}, {0, 0.5, 0}};
  // 22 = 4 * 5 + 2, so the first two colours get one slot more: slots 0-4, 5-9, 10-13, 14-17 and
  // 18-21.
  const int runs[5] = {5, 5, 4, 4, 4};
  int slot = 0;
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k < runs[i]; ++k, ++slot) {
      // Red and blue alone tell the five colours apart, so green is not compared.
      EXPECT_EQ(state.colors[size_t(slot)].r, expected[i][0]) << slot;
      EXPECT_EQ(state.colors[size_t(slot)].b, expected[i][2]) << slot;
    }
  r.color_affect_whites = 1;
  ASSERT_TRUE(sampleColorPreview(r, {rgb(1, 1, 1)}, stops, state));
  for (const Rgb& c : state.colors) EXPECT_EQ(c.g, 1) << "one colour in every slot";
  r.color_affect_whites = 0;
  // Nothing usable is left, so the call fails and also clears the sampled flag set by the earlier
  // success.
  EXPECT_FALSE(sampleColorPreview(r, {rgb(1, 1, 1), pattern}, stops, state));
  EXPECT_FALSE(state.sampled);

  // Sampled colours are the preview's starting row.
  ASSERT_TRUE(sampleColorPreview(r, {rgb(0, 0, 1)}, stops, state));
  r.colorS_rangeEnable = r.colorB_rangeEnable = 0;
  paint(r);
  // Cell 7 would be a pale red as a placeholder, so blue proves that the sample was used.
  expectNear(cell(7, 5), {0, 0, 255, 255}, "sampled blue");
}

}  // namespace
}  // namespace scatterly::panel
