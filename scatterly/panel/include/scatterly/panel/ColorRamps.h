// The colour section's ramps and their tracking: the ramp images behind the hue,
// saturation and brightness rows, where a value sits on a ramp, the bands between the
// range handles, and what a press, drag or release on a handle row or a centre-marker row
// does to the row's range. They work on the record alone; the panel's drawers and trackers
// call them with the pointer's item coordinate and show the fields the answer names.
#pragma once

#include <cstdint>
#include <vector>

#include "scatterly/panel/PanelRules.h"

namespace scatterly {
struct KindSettings;
}

namespace scatterly::panel {

inline constexpr int32_t kRampWidth = 208;
inline constexpr int32_t kRampHeight = 14;

enum class ColorRow : uint8_t { kHue, kSaturation, kBrightness };

// The row's range in the record (degrees for hue, fractions for the others).
RangeRef colorRange(KindSettings& settings, ColorRow row);
bool colorRangeOn(const KindSettings& settings, ColorRow row);

// The ramp column of a stored value: hue over 360 degrees, the others over 0..1.
int32_t rampPosition(ColorRow row, double value);

struct Rgb {
  double r, g, b;
};
// Six-sector HSV with the hue in degrees (clamped to 0..360), chroma v x s.
Rgb hsvToRgb(double hue, double saturation, double value);

// The ramp images, kRampWidth x kRampHeight pixels of three bytes, blue first. The
// saturation and brightness ramps show the other rows' centres while those rows are on.
std::vector<uint8_t> paintHueRamp();
std::vector<uint8_t> paintSaturationRamp(const KindSettings& settings);
std::vector<uint8_t> paintBrightnessRamp(const KindSettings& settings);

// The colours the preview starts from when nothing selected gave it colours: seven hues
// at full colour, pale and dark, then a middle grey (hue in degrees, saturation and
// brightness 0..1).
struct Hsv {
  double hue, saturation, brightness;
  bool operator==(const Hsv&) const = default;
};
inline constexpr int32_t kPreviewColors = 22;
std::vector<Hsv> previewPlaceholderHsv();

// A stretch of columns of the handle row's band.
struct Band {
  int32_t from, to;
  bool operator==(const Band&) const = default;
};
// The bands between the handles at columns `low` and `high` of a row `width` wide: a hue
// range running through 0 has two, a hue range with equal ends is the full circle, a
// saturation or brightness range with equal ends has none.
std::vector<Band> rangeBands(ColorRow row, int32_t low, int32_t high, int32_t width);

// What the press grabbed and where, kept from the press to the release.
struct ColorDrag {
  enum Mode : int32_t { kNothing = 0, kLow = 1, kHigh = 2, kBand = 3 };
  int32_t mode = kNothing;
  bool moved = false;
  double startX = 0, startLow = 0, startHigh = 0;
};

// The handle row: a press grabs the nearer end within its reach, else the band; a drag
// moves what was grabbed (hue ends wrap, the others keep low <= high); a release with Shift
// and no drag resets the row to its full range. The answers say which values changed.
void pressRangeHandles(ColorDrag& drag, ColorRow row, RangeRef range, double x);
RangeChange dragRangeHandles(ColorDrag& drag, ColorRow row, RangeRef range, double x);
RangeChange releaseRangeHandles(const ColorDrag& drag, ColorRow row, RangeRef range, bool shift);

// The centre-marker row (Gaussian distribution only): a press near the marker grabs it and
// a drag moves the whole range with it, a saturation or brightness range stopping at 0 and 1.
void pressCentreMarker(ColorDrag& drag, RangeRef range, ColorRow row, double x);
RangeChange dragCentreMarker(const ColorDrag& drag, ColorRow row, RangeRef range, double x);

}  // namespace scatterly::panel
