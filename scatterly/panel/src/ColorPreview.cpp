/*
 * Paints the strip that previews what the record does to colours, and picks the start colours it
 * works from. sampleColorPreview reduces the selection to a few distinct colours and spreads them
 * over the cells of ColorPreviewState; paintColorPreview reads those cells on a later call and
 * falls back on placeholders while nothing is sampled. With a colour list, or with hue, saturation
 * and brightness all random, the start colours have no influence and three bands of fresh draws
 * fill the strip. Otherwise a band of start colours stands above a band of the same colours after
 * one draw. The random values come from the caller's RandomDraws, so painting moves that generator
 * on.
 */
#include "scatterly/panel/ColorPreview.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "products/shared/artkit/ColorEntries.h"
#include "scatterly/Scatterly.h"
#include "scatterly/engine/RandomEngine.h"

namespace scatterly::panel {

namespace {

constexpr int32_t kBands = 3, kBandRows = 10;
// The distance in one channel that makes a sampled colour a new one.
constexpr double kSampleDistance = 0.005;
// A colour counts as white only when all three channels lie above this, so that tiny conversion
// losses do not hide a white.
constexpr double kWhiteLevel = 0.999;

// An entry's RGB: a custom colour's tint folded in first, grey as its ink's complement,
// the others through their RGB copy (white when there is none).
Rgb entryRgb(ColorEntry colour) {
  // The entry is passed by value, so folding the tint in leaves the caller's colour list
  // untouched.
  if (colour.hasCustomColor() && colour.tint != 1) {
    colour.applyTint();
    colour.customColor = 0;
  }
  if (colour.kind == colorkind::kGray) {
    // The gray component is an amount of ink: 0.2 of ink gives 0.8 in all three channels.
    const double g = 1 - colour.component(0);
    return {g, g, g};
  }
  if (colour.kind == colorkind::kNone) return {1, 1, 1};
  ColorEntry rgb;
  if (colour.isRGB()) rgb = colour;
  else qxartkit::toRGBCopy(rgb, colour);
  if (!rgb.isRGB()) return {1, 1, 1};
  return {rgb.component(0), rgb.component(1), rgb.component(2)};
}

// An HSB colour as RGB; in a CMYK document through CMYK and back.
Rgb hsbRgb(double hue, double saturation, double brightness, bool cmykDocument) {
  ColorEntry colour;
  qxartkit::hsbToColorChoice(hue, saturation, brightness, colour);
  // The detour through CMYK makes the cell show the colour as the document can hold it, not the
  // purer RGB one that was drawn.
  if (cmykDocument) colour.toCMYK();
  return entryRgb(colour);
}

double drawComponent(RandomDraws& draws, const KindSettings& s, double low, double centre,
                     double high, int32_t stepOn, double step) {
  double v = draws.randomValue(s.color_distribution, low, centre, high);
  // A step of 0 counts as no step, even with the switch on.
  if (stepOn && step != 0) snapToStep(v, step);
  return v;
}

// Replaces the channels whose range is on and hands the others back as they came in. A drawn hue
// takes the place of the kept one and is not added to it. A channel that is off uses up no draw,
// so the switches also decide which random numbers the later cells get.
Hsv drawHsv(RandomDraws& draws, const KindSettings& s, Hsv kept) {
  if (s.colorH_rangeEnable) kept.hue = randomHueOffset(draws, s);
  if (s.colorS_rangeEnable)
    kept.saturation = drawComponent(draws, s, s.colorS_val_low, s.colorS_val_centre,
                                    s.colorS_val_high, s.colorS_step, s.colorS_step_val);
  if (s.colorB_rangeEnable)
    kept.brightness = drawComponent(draws, s, s.colorB_val_low, s.colorB_val_centre,
                                    s.colorB_val_high, s.colorB_step, s.colorB_step_val);
  return kept;
}

// Clamps first, since a value outside 0 to 1 would not fit the byte, then cuts the fraction off:
// 0.5 becomes 127.
uint8_t channelByte(double c) { return uint8_t(std::clamp(c, 0.0, 1.0) * 255); }

// Writes one row of a cell in the byte order blue, green, red, alpha. Cells start at column 1, so
// column 0 keeps what the buffer held.
void putCell(uint8_t* row, int32_t cell, const Rgb& c) {
  for (int32_t x = 1 + cell * kPreviewCell; x < 1 + (cell + 1) * kPreviewCell; ++x) {
    uint8_t* p = row + size_t(x) * 4;
    p[0] = channelByte(c.b);
    p[1] = channelByte(c.g);
    p[2] = channelByte(c.r);
    p[3] = 255;
  }
}

// Row `first` is written; the band's other rows copy it.
void copyBand(uint8_t* pixels, size_t stride, int32_t first) {
  // The offset of 4 bytes skips column 0, as putCell does; the copied length covers exactly the
  // cells.
  for (int32_t y = first + 1; y < first + kBandRows; ++y)
    std::memcpy(pixels + stride * size_t(y) + 4, pixels + stride * size_t(first) + 4,
                size_t(kPreviewColors * kPreviewCell) * 4);
}

void fillRow(uint8_t* pixels, size_t stride, int32_t y, uint8_t gray, uint8_t alpha) {
  uint8_t* row = pixels + stride * size_t(y);
  for (int32_t x = 0; x < kPreviewWidth; ++x) {
    row[size_t(x) * 4 + 0] = row[size_t(x) * 4 + 1] = row[size_t(x) * 4 + 2] = gray;
    row[size_t(x) * 4 + 3] = alpha;
  }
}

Rgb rgbOf(const HostColor& c) { return {c.c.three.red, c.c.three.green, c.c.three.blue}; }

}  // namespace

// Hue comes out in degrees from 0 up to but not including 360, saturation and value as fractions.
// Grays have no hue and get 0, and black gets saturation 0 instead of a division by zero.
Hsv rgbToHsv(const Rgb& c) {
  const double v = (std::max)({c.r, c.g, c.b});
  const double m = (std::min)({c.r, c.g, c.b});
  const double d = v - m;
  const double s = v > 0 ? d / v : 0;
  double h = 0;
  if (d > 0) {
    // Adding 6 before the remainder keeps hues just below red from going negative: red 1, green 0,
    // blue 0.5 gives -0.5 + 6 = 5.5, which is 330 degrees.
    if (v == c.r) h = 60 * std::fmod((c.g - c.b) / d + 6, 6.0);
    else if (v == c.g) h = 60 * ((c.b - c.r) / d + 2);
    else h = 60 * ((c.r - c.g) / d + 4);
  }
  return {h, s, v};
}

bool startsPreviewAnimation(const KindSettings& s) {
  if (s.color_method != 1 || s.color_set_values.size() != 1) return false;
  const ColorEntry& only = s.color_set_values.front();
  if (only.isCMYK()) return false;
  // A negative first component marks an RGB copy that has not been computed yet.
  double rgb[3] = {only.cachedRGB[0], only.cachedRGB[1], only.cachedRGB[2]};
  if (rgb[0] < 0) {
    // Not computed yet: the RGB equivalent alone (the CMYK one is not needed here).
    ColorEntry copy = only;
    if (!copy.isRGB()) copy.toRGB();
    if (!copy.isRGB()) return false;
    for (int i = 0; i < 3; ++i) rgb[i] = copy.component(i);
  }
  // Red and blue must match exactly; only green, 83/255, has a tolerance.
  return rgb[0] == 1 && rgb[2] == 0 && std::fabs(rgb[1] - 0.3254901960784314) <= 0.0001;
}

void paintColorPreview(const KindSettings& s, ColorPreviewState& state, RandomDraws& draws,
                       bool cmykDocument, uint8_t* pixels, size_t stride) {
  // Decided again on every paint and before any return, so the flag drops as soon as the list no
  // longer fits.
  state.animation = startsPreviewAnimation(s);
  const bool list = s.color_method == 1;
  // When all three channels are drawn, nothing of a start colour would survive, so there is no
  // "before" band to show.
  const bool allOn = s.colorH_rangeEnable && s.colorS_rangeEnable && s.colorB_rangeEnable;
  if (list || allOn) {
    // Leaves the buffer as it was; it also keeps n - 1 below from wrapping around for an empty
    // list.
    if (list && s.color_set_values.empty()) return;
    const size_t n = s.color_set_values.size();
    for (int32_t band = 0; band < kBands; ++band) {
      const int32_t top = 1 + band * kBandRows;
      uint8_t* row = pixels + stride * size_t(top);
      for (int32_t cell = 0; cell < kPreviewColors; ++cell) {
        Rgb c{};
        if (list) {
          // Rounds to the nearest index: with three entries a draw of 0.2 gives 0.9 and so entry
          // 0, a draw of 0.6 gives 1.7 and so entry 1. The minimum below keeps the index inside
          // the list.
          const auto at = size_t(std::floor(draws.uniform() * double(n - 1) + 0.5));
          c = entryRgb(s.color_set_values[(std::min)(at, n - 1)]);
        } else {
          const Hsv h = drawHsv(draws, s, {});
          c = hsbRgb(h.hue, h.saturation, h.brightness, cmykDocument);
        }
        putCell(row, cell, c);
      }
      copyBand(pixels, stride, top);
    }
    return;
  }
  // The placeholders go into the state's cells, but `sampled` stays false, so the next paint
  // writes them again, converted for the document's colour model at that time.
  if (!state.sampled) {
    const std::vector<Hsv> placeholders = previewPlaceholderHsv();
    for (size_t i = 0; i < placeholders.size(); ++i) {
      const Hsv& h = placeholders[i];
      state.colors[i] = hsbRgb(h.hue, h.saturation, h.brightness, cmykDocument);
    }
  }
  uint8_t* start = pixels + stride;
  // The rows are fixed: start colours in 1 to 10, a line in 11, a transparent gap in 12 to 19, a
  // line in 20, moved colours in 21 to 30. The buffer therefore needs at least 31 rows.
  uint8_t* moved = pixels + stride * 21;
  for (int32_t cell = 0; cell < kPreviewColors; ++cell) {
    const Rgb& c = state.colors[size_t(cell)];
    putCell(start, cell, c);
    // Starts from the cell's own colour, so a channel whose range is off looks the same in both
    // bands.
    const Hsv h = drawHsv(draws, s, rgbToHsv(c));
    putCell(moved, cell, hsbRgb(h.hue, h.saturation, h.brightness, cmykDocument));
  }
  copyBand(pixels, stride, 1);
  copyBand(pixels, stride, 21);
  fillRow(pixels, stride, 11, 0, 255);
  for (int32_t y = 12; y < 20; ++y) fillRow(pixels, stride, y, 0, 0);
  fillRow(pixels, stride, 20, 0, 255);
}

bool sampleColorPreview(const KindSettings& s, const std::vector<HostColor>& selection,
                        const GradientStops& stops, ColorPreviewState& state) {
  std::vector<HostColor> candidates;
  for (const HostColor& c : selection) {
    if (c.kind == colorkind::kPattern) continue;
    if (c.kind != colorkind::kGradient) {
      candidates.push_back(c);
      continue;
    }
    // Without a way to read the stops, a gradient adds no colours.
    if (stops)
      for (const HostColor& stop : stops(c)) candidates.push_back(stop);
  }
  std::vector<Rgb> taken;
  for (const HostColor& c : candidates) {
    if (taken.size() == size_t(kPreviewColors)) break;
    ColorEntry entry;
    Rgb rgb{};
    bool isRgb = true;
    if (c.kind == colorkind::kThree) {
      rgb = rgbOf(c);
    } else if (c.kind == colorkind::kGray) {
      rgb = {1 - c.c.gray, 1 - c.c.gray, 1 - c.c.gray};
      // Marks the gray as not RGB, so that it is taken only while no other colour has been.
      isRgb = false;
    } else {
      entry.assignFromAIColor(c);
      ColorEntry copy;
      qxartkit::toRGBCopy(copy, entry);
      isRgb = copy.isRGB();
      rgb = isRgb ? Rgb{copy.component(0), copy.component(1), copy.component(2)} : Rgb{};
    }
    const bool white = rgb.r > kWhiteLevel && rgb.g > kWhiteLevel && rgb.b > kWhiteLevel;
    // Skipped whites do not use up a place, so a coloured item behind them in the selection still
    // gets in.
    if (white && !s.color_affect_whites) continue;
    if (!taken.empty()) {
      if (!isRgb) continue;
      // One channel far enough away is enough, but it must hold against every colour taken so far:
      // 0.500 and 0.504 in all channels count as the same colour, 0.500 and 0.510 in one channel
      // do not.
      const bool fresh = std::all_of(taken.begin(), taken.end(), [&](const Rgb& t) {
        return std::fabs(t.r - rgb.r) >= kSampleDistance ||
               std::fabs(t.g - rgb.g) >= kSampleDistance ||
               std::fabs(t.b - rgb.b) >= kSampleDistance;
      });
      if (!fresh) continue;
    }
    taken.push_back(rgb);
  }
  if (taken.empty()) {
    // The old cells stay in the state, but with the flag off the next paint that needs start
    // colours overwrites them with placeholders.
    state.sampled = false;
    return false;
  }
  state.sampled = true;
  // Shares the cells out as evenly as possible, with the remainder going to the first colours: 20
  // cells and 3 colours would give 7, 7 and 6. The shares add up to kPreviewColors, so each cell
  // is written once.
  const size_t n = taken.size(), each = size_t(kPreviewColors) / n,
               extra = size_t(kPreviewColors) % n;
  size_t slot = 0;
  for (size_t i = 0; i < n; ++i)
    for (size_t k = 0; k < each + (i < extra ? 1 : 0); ++k) state.colors[slot++] = taken[i];
  return true;
}

}  // namespace scatterly::panel
