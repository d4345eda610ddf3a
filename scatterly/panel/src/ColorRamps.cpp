/*
 * Draws the hue, saturation and brightness ramps and turns mouse input on them into changes of the
 * record's ranges. A press function resets the ColorDrag and notes what was hit; the drag
 * functions then write low, centre and high through a RangeRef, which points straight into the
 * record, and report which of them changed. Releasing the range handles reads the same ColorDrag
 * to tell a click from a drag. Hue is in degrees and may run through 0, with low above high;
 * saturation and brightness are fractions from 0 to 1 with low not above high.
 */
#include "scatterly/panel/ColorRamps.h"

#include <algorithm>
#include <cmath>

#include "scatterly/Scatterly.h"

namespace scatterly::panel {

namespace {

constexpr double kFullTurn = 360;
constexpr double kRampSpan = kRampWidth;
// A handle's image is 16 units wide; its tip sits 3 units in, the band starts 4 in.
constexpr int32_t kHandleTip = 3;
constexpr int32_t kBandInset = 4;
// The reaches are counted from the ramp position, not from the tip: a handle at 100 is grabbed
// from 94 to 113.
constexpr int32_t kHandleReachBefore = 6;
constexpr int32_t kHandleReachAfter = 13;
constexpr int32_t kMarkerReachBefore = 4;
constexpr int32_t kMarkerReachAfter = 11;

double nearest(double x) { return std::round(x); }
// Rounds to whole percents: 0.374 becomes 0.37.
double percentStep(double f) { return nearest(f * 100) / 100; }

// Corrects by a single turn and leaves 360 as 360, which openFullCircle relies on to recognise
// ends that meet there.
double wrapHue(double v) {
  if (v < 0) return v + kFullTurn;
  if (v > kFullTurn) return v - kFullTurn;
  return v;
}

// Ends that meet at either side of the circle mean the whole circle.
void openFullCircle(RangeRef r) {
  if ((*r.low == 0 && *r.high == 0) || (*r.low == kFullTurn && *r.high == kFullTurn)) {
    *r.low = 0;
    *r.high = kFullTurn;
  }
}

// A copy of the three values from before a change. It is needed because a RangeRef only points at
// the record, where the old values are lost once written.
struct Triple {
  double low, centre, high;
};
Triple read(RangeRef r) { return {*r.low, *r.centre, *r.high}; }
// Compares exactly, so an end written with the value it already had is not reported.
RangeChange changes(RangeRef r, const Triple& before) {
  return {*r.low != before.low, *r.centre != before.centre, *r.high != before.high};
}

uint8_t channelByte(double c) { return uint8_t(std::clamp(c, 0.0, 1.0) * 255); }

// Row 0 from the colour of each column, then copied down the ramp.
template <class ColumnColor>
std::vector<uint8_t> paintRamp(ColumnColor color) {
  // Three bytes per pixel in the order blue, green, red, with no padding at the end of a row.
  std::vector<uint8_t> image(size_t(kRampWidth) * kRampHeight * 3);
  for (int32_t x = 0; x < kRampWidth; ++x) {
    const Rgb c = color(x);
    image[size_t(x) * 3 + 0] = channelByte(c.b);
    image[size_t(x) * 3 + 1] = channelByte(c.g);
    image[size_t(x) * 3 + 2] = channelByte(c.r);
  }
  const size_t row = size_t(kRampWidth) * 3;
  for (int32_t y = 1; y < kRampHeight; ++y)
    std::copy_n(image.begin(), row, image.begin() + std::ptrdiff_t(row * size_t(y)));
  return image;
}

// With the hue range off, the other two ramps are shown in red.
double rampHue(const KindSettings& s) { return s.colorH_rangeEnable ? s.colorH_val_centre : 0; }

}  // namespace

// The pointers lead into `s`, so the record must outlive them. A row outside the enum gives null
// pointers, which the functions below do not check for.
RangeRef colorRange(KindSettings& s, ColorRow row) {
  switch (row) {
    case ColorRow::kHue: return {&s.colorH_val_low, &s.colorH_val_centre, &s.colorH_val_high};
    case ColorRow::kSaturation:
      return {&s.colorS_val_low, &s.colorS_val_centre, &s.colorS_val_high};
    case ColorRow::kBrightness:
      return {&s.colorB_val_low, &s.colorB_val_centre, &s.colorB_val_high};
  }
  return {nullptr, nullptr, nullptr};
}

bool colorRangeOn(const KindSettings& s, ColorRow row) {
  switch (row) {
    case ColorRow::kHue: return s.colorH_rangeEnable != 0;
    case ColorRow::kSaturation: return s.colorS_rangeEnable != 0;
    case ColorRow::kBrightness: return s.colorB_rangeEnable != 0;
  }
  return false;
}

// Gives the distance from the ramp's left edge in pixels; a hue of 90 lies at a quarter of the
// width.
int32_t rampPosition(ColorRow row, double value) {
  const double f = row == ColorRow::kHue ? value / kFullTurn : value;
  return int32_t(nearest(f * kRampSpan));
}

// Picks the sixth of the circle the hue lies in, then lifts all channels by m to reach the value.
// Hue 90 at full saturation and value: s = 1.5, x = 0.5, so the result is 0.5, 1, 0. Hue 360 gives
// x = 0 in the last branch and so the same red as hue 0.
Rgb hsvToRgb(double hue, double saturation, double value) {
  const double s = std::clamp(hue, 0.0, kFullTurn) / 60;
  const double c = value * saturation;
  const double x = (1 - std::fabs(std::fmod(s, 2.0) - 1)) * c;
  const double m = value - c;
  Rgb rgb{};
  if (s <= 1) rgb = {c, x, 0};
  else if (s <= 2) rgb = {x, c, 0};
  else if (s <= 3) rgb = {0, c, x};
  else if (s <= 4) rgb = {0, x, c};
  else if (s <= 5) rgb = {x, 0, c};
  else rgb = {c, 0, x};
  return {rgb.r + m, rgb.g + m, rgb.b + m};
}

std::vector<uint8_t> paintHueRamp() {
  // The factor is 360/208, degrees per column. It is written out here, as 1/208 is in the
  // saturation ramp, so neither follows a change of kRampWidth.
  return paintRamp([](int32_t x) { return hsvToRgb(x * 1.7307692307692308, 1, 1); });
}

std::vector<uint8_t> paintSaturationRamp(const KindSettings& s) {
  const double hue = rampHue(s);
  const double v = s.colorB_rangeEnable ? s.colorB_val_centre : 1;
  return paintRamp([&](int32_t x) { return hsvToRgb(hue, x * 0.004807692307692308, v); });
}

std::vector<uint8_t> paintBrightnessRamp(const KindSettings& s) {
  const double hue = rampHue(s);
  const double sat = s.colorS_rangeEnable ? s.colorS_val_centre : 1;
  // The last column is one step short of full brightness, because x stops at kRampWidth - 1.
  return paintRamp([&](int32_t x) { return hsvToRgb(hue, sat, x / kRampSpan); });
}

// Runs through the seven hues in full strength, then at low saturation, then at low brightness,
// and ends on a middle gray. It returns kPreviewColors entries, one for each cell the preview
// fills.
std::vector<Hsv> previewPlaceholderHsv() {
  constexpr double kHues[] = {0, 36, 60, 120, 180, 225, 270};
  constexpr double kPale = 0.33;
  std::vector<Hsv> colours;
  for (int32_t i = 0; i + 1 < kPreviewColors; ++i)
    colours.push_back({kHues[i % 7], i >= 7 && i <= 13 ? kPale : 1, i < 14 ? 1 : kPale});
  colours.push_back({0, 0, 0.5});
  return colours;
}

std::vector<Band> rangeBands(ColorRow row, int32_t low, int32_t high, int32_t width) {
  if (low < high) return {{low + kBandInset, high + kBandInset}};
  // The range runs through 0, so it shows as two pieces: low 150 and high 50 give 154 to width -
  // 4, and 4 to 54.
  if (low > high) return {{low + kBandInset, width - kBandInset}, {kBandInset, high + kBandInset}};
  // Ends at the same position fill the whole hue row, while on the other rows they leave no band.
  if (row == ColorRow::kHue) return {{kBandInset, width - kBandInset}};
  return {};
}

void pressRangeHandles(ColorDrag& drag, ColorRow row, RangeRef range, double x) {
  drag = {};
  const int32_t l = rampPosition(row, *range.low);
  const int32_t h = rampPosition(row, *range.high);
  const double dl = std::fabs(x - l - kHandleTip);
  const double dh = std::fabs(x - h - kHandleTip);
  // On a tie the side of the press decides, so handles lying on each other can be pulled apart
  // either way: with both at 100, a press at 103 takes the low one and a press at 104 the high
  // one.
  const bool lowNearer = dl < dh || (dl == dh && x <= l + kHandleTip);
  const int32_t end = lowNearer ? l : h;
  // Handles are tested before the band, so near an end the press moves that end and not the whole
  // range.
  if (x >= end - kHandleReachBefore && x <= end + kHandleReachAfter) {
    drag.mode = lowNearer ? ColorDrag::kLow : ColorDrag::kHigh;
    return;
  }
  const bool onBand = row == ColorRow::kHue && l >= h
                          ? (x <= h + kHandleTip || x >= l + kHandleTip)
                          : (x >= l + kHandleTip && x <= h + kHandleTip);
  if (onBand) {
    // The ends are remembered as they were at the press, because a band drag works out each
    // position from them; adding up small moves would also add up their rounding.
    drag.mode = ColorDrag::kBand;
    drag.startX = x;
    drag.startLow = *range.low;
    drag.startHigh = *range.high;
  }
}

RangeChange dragRangeHandles(ColorDrag& drag, ColorRow row, RangeRef range, double x) {
  // Set even when nothing is held, so that Shift on release does not reset the range after the
  // mouse was dragged.
  drag.moved = true;
  if (drag.mode == ColorDrag::kNothing) return {};
  x = std::clamp(x, 0.0, kRampSpan);
  const Triple before = read(range);
  if (row == ColorRow::kHue) {
    if (drag.mode == ColorDrag::kBand) {
      const double d = nearest((x - drag.startX) / kRampSpan * kFullTurn);
      if (d == 0) return {};
      *range.low = wrapHue(drag.startLow + d);
      *range.high = wrapHue(drag.startHigh + d);
    } else {
      double* end = drag.mode == ColorDrag::kLow ? range.low : range.high;
      *end = nearest(x / kRampSpan * kFullTurn);
    }
    if (*range.low == before.low && *range.high == before.high) return {};
    // Must come before the centre is computed, so that the centre belongs to the opened circle.
    openFullCircle(range);
    *range.centre = hueRangeCentre(*range.low, *range.high);
    return changes(range, before);
  }
  const double v = percentStep(x / kRampSpan);
  // An end stops at the other one instead of swapping with it as a typed value does: with 0.2 to
  // 0.5, dragging low to 0.7 gives 0.5.
  if (drag.mode == ColorDrag::kLow) {
    if (v == *range.low) return {};
    *range.low = (std::min)(v, *range.high);
  } else if (drag.mode == ColorDrag::kHigh) {
    *range.high = (std::max)(v, *range.low);
  } else {
    double d = (x - drag.startX) / kRampSpan;
    if (d == 0) return {};
    // Limits the move so that neither end leaves 0 to 1: a start of 0.2 to 0.5 can go at most 0.2
    // down or 0.5 up.
    d = std::clamp(d, -drag.startLow, 1 - drag.startHigh);
    const double width = drag.startHigh - drag.startLow;
    // Only the leading end is rounded to a percent and the other follows at the old width, so the
    // range does not grow or shrink: 0.2 to 0.5 moved by -0.124 becomes 0.08 to 0.38.
    if (d < 0) {
      *range.low = percentStep(drag.startLow + d);
      *range.high = *range.low + width;
    } else {
      *range.high = percentStep(drag.startHigh + d);
      *range.low = *range.high - width;
    }
  }
  if (*range.low == before.low && *range.high == before.high) return {};
  *range.centre = (*range.low + *range.high) / 2;
  return changes(range, before);
}

RangeChange releaseRangeHandles(const ColorDrag& drag, ColorRow row, RangeRef range, bool shift) {
  // A Shift-click without a drag opens the full range. The drag's mode is not looked at, so it
  // works wherever the press landed.
  if (drag.moved || !shift) return {};
  const Triple before = read(range);
  const double top = row == ColorRow::kHue ? kFullTurn : 1;
  *range.low = 0;
  *range.centre = top / 2;
  *range.high = top;
  return changes(range, before);
}

void pressCentreMarker(ColorDrag& drag, RangeRef range, ColorRow row, double x) {
  drag = {};
  const int32_t c = rampPosition(row, *range.centre);
  // The marker is a single handle, so kLow here just means that it is held.
  if (x >= c - kMarkerReachBefore && x <= c + kMarkerReachAfter) drag.mode = ColorDrag::kLow;
}

RangeChange dragCentreMarker(const ColorDrag& drag, ColorRow row, RangeRef range, double x) {
  if (drag.mode != ColorDrag::kLow) return {};
  x = std::clamp(x, 0.0, kRampSpan);
  const Triple before = read(range);
  if (row == ColorRow::kHue) {
    const double centre = std::clamp(nearest(x / kRampSpan * kFullTurn), 0.0, kFullTurn);
    if (centre == before.centre) return {};
    // Turns the whole arc by the centre's move: 350, 10, 30 with the centre dragged to 20 becomes
    // 10, 20, 40.
    const double d = centre - before.centre;
    *range.low = wrapHue(before.low + d);
    *range.high = wrapHue(before.high + d);
    *range.centre = centre;
    openFullCircle(range);
    return changes(range, before);
  }
  const double v = std::clamp(percentStep(x / kRampSpan), 0.0, 1.0);
  // Half the width is the closest the centre can get to either end of the ramp. With 0.2, 0.3, 0.4
  // it is 0.1: dragging to 0.05 gives 0, 0.1, 0.2, and dragging to 0.95 gives 0.8, 0.9, 1.
  const double w = (before.high - before.low) / 2;
  if (v < w) {
    *range.low = 0;
    *range.centre = w;
    *range.high = before.high + (w - before.centre);
  } else if (v > 1 - w) {
    *range.high = 1;
    *range.centre = 1 - w;
    *range.low = before.low + ((1 - w) - before.centre);
  } else {
    *range.low = before.low + (v - before.centre);
    *range.high = before.high + (v - before.centre);
    *range.centre = v;
  }
  // The ends may already have been written above, so they are put back before reporting no change;
  // otherwise the record would differ from what the panel shows.
  if (*range.centre == before.centre) {
    *range.low = before.low;
    *range.high = before.high;
    return {};
  }
  return changes(range, before);
}

}  // namespace scatterly::panel
