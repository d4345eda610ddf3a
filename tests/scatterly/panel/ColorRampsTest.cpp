// The colour section's ramps and tracking, against values worked out by hand and, for the
// ramp images, the textbook HSV conversion (the integer sector and its fraction).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "scatterly/Scatterly.h"
#include "scatterly/panel/ColorRamps.h"

namespace {

using namespace scatterly;
using namespace scatterly::panel;

// Sums of tenths and hundredths against the decimal results worked out by hand.
constexpr double kDecimalTolerance = 1e-12;

// The textbook conversion on a hue fraction 0..1 (sector index, fraction, p, q, t).
Rgb textbookHsv(double hue01, double s, double v) {
  // The remainder folds hue 1 back into sector 0, so both ends of the circle give red.
  const double h6 = hue01 * 6;
  const int i = int(std::floor(h6)) % 6;
  const double f = h6 - std::floor(h6);
  // p is the lowest channel, q falls and t rises across the sector. At hue 0.5, h6 = 3 and f = 0,
  // so with s = v = 1 the result is {0, 1, 1}.
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

int byteOf(double c) { return int(std::min(std::max(c, 0.0), 1.0) * 255); }

// Every column against the oracle (within the last bit of the truncation), every row
// equal to row 0.
template <class Oracle>
void expectRamp(const std::vector<uint8_t>& image, Oracle oracle) {
  // An assertion, because the loops below index the image without further checks; it has three
  // bytes a pixel and no padding at the row ends.
  ASSERT_EQ(image.size(), size_t(kRampWidth * kRampHeight * 3));
  for (int x = 0; x < kRampWidth; ++x) {
    const Rgb want = oracle(x);
    // Blue is stored first. The byte is promoted to int before the subtraction, so a negative
    // difference does not wrap.
    EXPECT_LE(std::abs(image[size_t(x) * 3 + 0] - byteOf(want.b)), 1) << "column " << x;
    EXPECT_LE(std::abs(image[size_t(x) * 3 + 1] - byteOf(want.g)), 1) << "column " << x;
    EXPECT_LE(std::abs(image[size_t(x) * 3 + 2] - byteOf(want.r)), 1) << "column " << x;
  }
  // Row 0 was checked against the oracle, so equality with it covers the rest; the assertion stops
  // at the first difference instead of reporting every byte.
  for (int y = 1; y < kRampHeight; ++y)
    for (int i = 0; i < kRampWidth * 3; ++i)
      ASSERT_EQ(image[size_t(y * kRampWidth * 3 + i)], image[size_t(i)]) << "row " << y;
}

std::vector<int> pixel(const std::vector<uint8_t>& image, int x) {
  return {image[size_t(x) * 3], image[size_t(x) * 3 + 1], image[size_t(x) * 3 + 2]};
}

TEST(ColorRamps, RampImagesFollowTheOtherRowsCentres) {
  const auto hue = paintHueRamp();
  expectRamp(hue, [](int x) { return textbookHsv(x / 208.0, 1, 1); });
  EXPECT_EQ(pixel(hue, 0), (std::vector<int>{0, 0, 255}));  // red, blue byte first
  EXPECT_EQ(pixel(hue, 104), (std::vector<int>{255, 255, 0}));  // 180 degrees: cyan

  KindSettings s;
  // Each ramp varies its own component and holds the other two at these centres, so the three
  // values differ to expose a mix-up.
  s.colorH_val_centre = 120;
  s.colorB_val_centre = 0.5;
  s.colorS_val_centre = 0.25;
  const auto sat = paintSaturationRamp(s);
  expectRamp(sat, [](int x) { return textbookHsv(120 / 360.0, x / 208.0, 0.5); });
  // Saturation 0 leaves grey at brightness 0.5, which truncates to 127.
  EXPECT_EQ(pixel(sat, 0), (std::vector<int>{127, 127, 127}));
  // Column 104 is saturation 0.5: green stays at 0.5 (127), while red and blue fall to 0.5 * (1 -
  // 0.5) = 0.25 (63).
  EXPECT_EQ(pixel(sat, 104), (std::vector<int>{63, 127, 63}));
  const auto bri = paintBrightnessRamp(s);
  expectRamp(bri, [](int x) { return textbookHsv(120 / 360.0, 0.25, x / 208.0); });

  // Rows that are off leave red, full brightness and full saturation.
  s.colorH_rangeEnable = 0;
  s.colorB_rangeEnable = 0;
  s.colorS_rangeEnable = 0;
  expectRamp(paintSaturationRamp(s), [](int x) { return textbookHsv(0, x / 208.0, 1); });
  expectRamp(paintBrightnessRamp(s), [](int x) { return textbookHsv(0, 1, x / 208.0); });
}

TEST(ColorRamps, PositionsAndBands) {
  // A position is the value's share of its full scale times 208, rounded to the nearest column:
  // 180 / 360 * 208 = 104.
  EXPECT_EQ(rampPosition(ColorRow::kHue, 180), 104);
  EXPECT_EQ(rampPosition(ColorRow::kHue, 300), 173);  // 173.33
  EXPECT_EQ(rampPosition(ColorRow::kHue, 360), 208);
  EXPECT_EQ(rampPosition(ColorRow::kSaturation, 0.6), 125);  // 124.8
  // 0.0024 * 208 = 0.4992, just under the half that would round up to column 1.
  EXPECT_EQ(rampPosition(ColorRow::kBrightness, 0.0024), 0);

  struct Case {
    ColorRow row;
    int32_t low, high;
    std::vector<Band> bands;
  };
  // Bands sit four units right of the ramp positions, so low 10 and high 50 give 14 to 54. In a
  // width of 216 the usable span is 4 to 212, and a hue range through 0 is split there. Equal ends
  // mean the whole circle for hue but an empty band for the other rows.
  const std::vector<Case> cases = {
      {ColorRow::kHue, 10, 50, {{14, 54}}},
      {ColorRow::kSaturation, 10, 50, {{14, 54}}},
      {ColorRow::kHue, 150, 30, {{154, 212}, {4, 34}}},  // through 0
      {ColorRow::kHue, 20, 20, {{4, 212}}},  // the full circle
      {ColorRow::kBrightness, 20, 20, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rangeBands(c.row, c.low, c.high, 216), c.bands) << c.low << ".." << c.high;
}

TEST(ColorRamps, PreviewPlaceholdersAreFullPaleAndDarkHuesThenGrey) {
  const std::vector<Hsv> c = previewPlaceholderHsv();
  // Seven hues in three variants and one grey; the assertion guards the fixed indexes below.
  ASSERT_EQ(c.size(), 22u);
  EXPECT_EQ(c[0], (Hsv{0, 1, 1}));
  EXPECT_EQ(c[6], (Hsv{270, 1, 1}));
  EXPECT_EQ(c[8], (Hsv{36, 0.33, 1}));
  EXPECT_EQ(c[13], (Hsv{270, 0.33, 1}));
  EXPECT_EQ(c[15], (Hsv{36, 1, 0.33}));
  EXPECT_EQ(c[20], (Hsv{270, 1, 0.33}));
  EXPECT_EQ(c[21], (Hsv{0, 0, 0.5}));
}

struct Triple {
  double low, centre, high;
};

// The RangeRef is passed by value but holds pointers, so the writes reach the KindSettings it was
// made from.
void setTriple(RangeRef r, const Triple& t) {
  *r.low = t.low;
  *r.centre = t.centre;
  *r.high = t.high;
}

void expectTriple(RangeRef r, const Triple& t) {
  EXPECT_NEAR(*r.low, t.low, kDecimalTolerance);
  EXPECT_NEAR(*r.centre, t.centre, kDecimalTolerance);
  EXPECT_NEAR(*r.high, t.high, kDecimalTolerance);
}

// One press, drags at the given x and a release; the range afterwards.
struct DragCase {
  // An empty drags list stands for a plain click; mode is what the press must grab, before any
  // drag.
  const char* what;
  ColorRow row;
  Triple start;
  double press;
  int32_t mode;
  std::vector<double> drags;
  bool shiftRelease;
  Triple expected;
};

TEST(ColorRamps, HandleRowPressDragAndRelease) {
  using R = ColorRow;
  // Handles go to the drag's own x, whatever the press offset: 52 / 208 * 360 = 90. The centre is
  // recomputed across the wrap: low 90 and high 45 give (90 + 405) / 2 = 247.5. A band moves by
  // the distance dragged: 10 to 62 is 52 columns, or 90 degrees, so 300, 0, 60 becomes 30, 90,
  // 150. Outside hue, the band keeps its width at the limit: 104 columns ask for 0.5, but only 0.4
  // fits. In the last case 21 / 208 = 0.10096 must come out as 0.1, so the value is rounded.
  const std::vector<DragCase> cases = {
      {"hue low handle", R::kHue, {0, 180, 360}, 2, ColorDrag::kLow, {52}, false, {90, 225, 360}},
      {"hue high past low wraps",
       R::kHue,
       {90, 225, 360},
       210,
       ColorDrag::kHigh,
       {26},
       false,
       {90, 247.5, 45}},
      {"hue band through 0",
       R::kHue,
       {300, 0, 60},
       10,
       ColorDrag::kBand,
       {62},
       false,
       {30, 90, 150}},
      {"hue band back below 0",
       R::kHue,
       {30, 90, 150},
       60,
       ColorDrag::kBand,
       {8},
       false,
       {300, 0, 60}},
      {"hue between the wrapped ends grabs nothing",
       R::kHue,
       {300, 0, 60},
       100,
       ColorDrag::kNothing,
       {150},
       false,
       {300, 0, 60}},
      {"saturation low stops at high",
       R::kSaturation,
       {0.2, 0.4, 0.6},
       45,
       ColorDrag::kLow,
       {200},
       false,
       {0.6, 0.6, 0.6}},
      {"saturation band against 1",
       R::kSaturation,
       {0.2, 0.4, 0.6},
       80,
       ColorDrag::kBand,
       {184},
       false,
       {0.6, 0.8, 1}},
      {"brightness band down",
       R::kBrightness,
       {0.2, 0.4, 0.6},
       80,
       ColorDrag::kBand,
       {59.2},
       false,
       {0.1, 0.3, 0.5}},
      {"tie at equal ends, left of the tip",
       R::kSaturation,
       {0.5, 0.5, 0.5},
       107,
       ColorDrag::kLow,
       {},
       false,
       {0.5, 0.5, 0.5}},
      {"tie at equal ends, right of the tip",
       R::kSaturation,
       {0.5, 0.5, 0.5},
       108,
       ColorDrag::kHigh,
       {},
       false,
       {0.5, 0.5, 0.5}},
      {"Shift click resets hue",
       R::kHue,
       {300, 0, 60},
       100,
       ColorDrag::kNothing,
       {},
       true,
       {0, 180, 360}},
      {"Shift click resets brightness",
       R::kBrightness,
       {0.2, 0.4, 0.6},
       300,
       ColorDrag::kNothing,
       {},
       true,
       {0, 0.5, 1}},
      {"Shift release after a drag keeps it",
       R::kBrightness,
       {0.2, 0.4, 0.6},
       45,
       ColorDrag::kLow,
       {21},
       true,
       {0.1, 0.35, 0.6}},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    KindSettings s;
    // r points into s, so s must outlive it and each case needs a fresh pair.
    RangeRef r = colorRange(s, c.row);
    setTriple(r, c.start);
    // Carries the grab from press to drags to release, so it is new for each case.
    ColorDrag drag;
    pressRangeHandles(drag, c.row, r, c.press);
    // Checked straight after the press, so that a wrong grab shows apart from a wrong drag.
    EXPECT_EQ(drag.mode, c.mode);
    for (double x : c.drags) dragRangeHandles(drag, c.row, r, x);
    releaseRangeHandles(drag, c.row, r, c.shiftRelease);
    expectTriple(r, c.expected);
  }
}

TEST(ColorRamps, DragReportsOnlyWhatChanged) {
  KindSettings s;
  RangeRef r = colorRange(s, ColorRow::kHue);  // 0, 180, 360
  ColorDrag drag;
  // The high handle for 360 sits at column 208, so 205 is close enough to grab it.
  pressRangeHandles(drag, ColorRow::kHue, r, 205);
  ASSERT_EQ(drag.mode, ColorDrag::kHigh);
  EXPECT_FALSE(dragRangeHandles(drag, ColorRow::kHue, r, 300).any());  // clamped to 360
  // Column 104 is 180 degrees: high goes from 360 to 180 and the centre to 90, while low stays at
  // 0 and is not reported.
  EXPECT_EQ(dragRangeHandles(drag, ColorRow::kHue, r, 104), (RangeChange{false, true, true}));
  // Both ends at 0 open the full circle again.
  EXPECT_EQ(dragRangeHandles(drag, ColorRow::kHue, r, 0), (RangeChange{false, true, true}));
  EXPECT_EQ(*r.high, 360);
  EXPECT_EQ(*r.centre, 180);
}

TEST(ColorRamps, CentreMarkerMovesTheWholeRange) {
  struct Case {
    const char* what;
    ColorRow row;
    Triple start;
    double press;
    bool grabbed;
    double to;
    Triple expected;
  };
  // The marker follows the drag's own x: 104 / 208 = 0.5 becomes the centre and both ends shift by
  // the same 0.1. At the limits the shift is cut so that the width survives: x 10 asks for a
  // centre of 0.048, but low stops at 0 and the centre at 0.2. Centre 0.4 sits at column 83, so a
  // press at 94 still grabs the marker and one at 95 does not.
  const std::vector<Case> cases = {
      {"saturation pushed against 0",
       ColorRow::kSaturation,
       {0.2, 0.4, 0.6},
       80,
       true,
       10,
       {0, 0.2, 0.4}},
      {"saturation pushed against 1",
       ColorRow::kSaturation,
       {0.2, 0.4, 0.6},
       80,
       true,
       260,
       {0.6, 0.8, 1}},
      {"brightness moved freely",
       ColorRow::kBrightness,
       {0.2, 0.4, 0.6},
       94,
       true,
       104,
       {0.3, 0.5, 0.7}},
      {"too far from the marker",
       ColorRow::kBrightness,
       {0.2, 0.4, 0.6},
       95,
       false,
       104,
       {0.2, 0.4, 0.6}},
      {"hue turned through 360", ColorRow::kHue, {300, 0, 60}, -4, true, 52, {30, 90, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KindSettings s;
    RangeRef r = colorRange(s, c.row);
    setTriple(r, c.start);
    ColorDrag drag;
    pressCentreMarker(drag, r, c.row, c.press);
    // A grabbed centre marker is recorded as kLow, the value the handle rows use for their low
    // handle.
    EXPECT_EQ(drag.mode == ColorDrag::kLow, c.grabbed);
    // Called even when nothing was grabbed; the range must then stay as it was.
    dragCentreMarker(drag, c.row, r, c.to);
    expectTriple(r, c.expected);
  }
}

}  // namespace
