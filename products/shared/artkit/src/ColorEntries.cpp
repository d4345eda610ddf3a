/*
 * Converts colour entries, puts colour lists in order and prepares entries for storing or
 * previewing. The orders work on a key of hue, saturation and brightness, taken from an RGB copy
 * made by toRGBCopy, so comparing colours does not change them. sortColorList separates near-greys
 * from the other colours and sorts the two groups by different rules. The remaining functions edit
 * an entry in place or compare it with preview colours.
 */
#include "products/shared/artkit/ColorEntries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qxartkit {
namespace {

using colorkind::kThree;

// A channel difference below this is the same colour to the eye and to the preview strip.
constexpr double kPreviewMatch = 0.005;
// The preview strip has 22 slots; more than its last index always matches.
constexpr size_t kPreviewSlots = 22;

// The neutral test of the colour list's order: (brightness below, saturation below) pairs,
// any one of which makes a colour neutral; saturation below the last alone does too.
struct NeutralBand {
  double brightnessBelow, saturationBelow;
};
// At brightness 0.18, a saturation of 0.2 is neutral through the second row, while 0.3 meets no
// row and is chromatic. The darker the colour, the more saturation it may have and still count as
// neutral.
constexpr NeutralBand kNeutralBands[] = {
    {0.15, 0.4}, {0.2, 0.25}, {0.3, 0.12}, {0.45, 0.07}, {2.0, 0.04}};

void rgbOf(const ColorChoice& c, double rgb[3]) {
  ColorChoice copy;
  toRGBCopy(copy, c);
  for (int i = 0; i < 3; ++i) rgb[i] = copy.component(i);
}

HueOrderKey keyOf(const ColorChoice& c) {
  double rgb[3];
  rgbOf(c, rgb);
  return hueOrderKey(rgb);
}

bool isNeutral(const HueOrderKey& k) {
  return std::any_of(std::begin(kNeutralBands), std::end(kNeutralBands), [&](const NeutralBand& b) {
    return k.brightness < b.brightnessBelow && k.saturation < b.saturationBelow;
  });
}

// Exact comparisons, with no tolerance, keep this a consistent order, which std::sort requires.
bool keyLess(const HueOrderKey& a, const HueOrderKey& b) {
  if (a.hue != b.hue) return a.hue < b.hue;
  if (a.saturation != b.saturation) return a.saturation < b.saturation;
  return a.brightness < b.brightness;
}

}  // namespace

void toRGBCopy(ColorChoice& destination, const ColorChoice& source) {
  // The work is done on a local, so destination and source may be the same object. Only the kind
  // and the components are carried over from the source. If a conversion fails, the copy keeps its
  // original kind and values.
  ColorChoice copy;
  copy.kind = source.kind;
  std::copy(std::begin(source.components), std::end(source.components), copy.components);
  if (copy.kind == colorkind::kCustom) {
    // A host custom colour (its handle and tint in the value): its 16-bit RGB.
    uint16_t rgb16[3] = {};
    if (pluginbase::colorToRGB16(copy, rgb16)) {
      ColorChoice rgb;
      rgb.kind = kThree;
      for (int i = 0; i < 3; ++i) rgb.setComponent(i, rgb16[i] / 65535.0);
      copy = rgb;
    }
  } else if (copy.kind != kThree) {
    ColorChoice rgb;
    rgb.kind = kThree;
    if (copy.convertTo(rgb) == 0) copy = rgb;
  }
  destination = copy;
}

void hsbToColorChoice(double hue, double saturation, double brightness, ColorChoice& out) {
  const double h = std::clamp(hue, 0.0, 360.0) / 60;
  const double chroma = saturation * brightness;
  // The second largest channel, which rises and falls within each pair of sectors. For hue 90 at
  // full saturation and brightness, h is 1.5, chroma 1 and x 0.5, and the second row gives RGB
  // 0.5, 1, 0.
  const double x = chroma * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  const double m = brightness - chroma;
  struct Sector {
    double upTo;
    int r, g, b;  // 0 none, 1 chroma, 2 x
  };
  static constexpr Sector kSectors[] = {{1, 1, 2, 0}, {2, 2, 1, 0}, {3, 0, 1, 2},
                                        {4, 0, 2, 1}, {5, 2, 0, 1}, {7, 1, 0, 2}};
  // Hue is clamped to 360, so h is at most 6 and falls within the last row.
  const Sector* s = &kSectors[5];
  for (const Sector& row : kSectors)
    if (h <= row.upTo) {
      s = &row;
      break;
    }
  const double parts[3] = {0, chroma, x};
  ColorChoice c;
  c.kind = kThree;
  c.setComponent(0, std::clamp(parts[s->r] + m, 0.0, 1.0));
  c.setComponent(1, std::clamp(parts[s->g] + m, 0.0, 1.0));
  c.setComponent(2, std::clamp(parts[s->b] + m, 0.0, 1.0));
  out = c;
}

HueOrderKey hueOrderKey(const double rgb[3]) {
  const double r = rgb[0], g = rgb[1], b = rgb[2];
  const double v = std::max({r, g, b});
  const double delta = v - std::min({r, g, b});
  double hue = 0;
  if (delta != 0) {
    // fmod keeps the sign, so hue runs from -60 to 300: RGB 1, 0, 0.5 gives -30 and sorts before
    // pure red at 0.
    if (v == r) hue = 60 * std::fmod((g - b) / delta, 6.0);
    else if (v == g) hue = 60 * ((b - r) / delta + 2);
    else hue = 60 * ((r - g) / delta + 4);
  }
  // Black has no brightness to divide by and gets saturation 0. Greys have a delta of 0 and so get
  // hue 0 and saturation 0.
  return {hue, v == 0 ? 0 : delta / v, v};
}

bool colorBrightnessLess(const ColorChoice& a, const ColorChoice& b) {
  return keyOf(a).brightness < keyOf(b).brightness;
}

bool colorHueOrder(const ColorChoice& a, const ColorChoice& b) {
  return keyLess(keyOf(a), keyOf(b));
}

// Neutrals come first, dark to light, then the chromatic colours by hue, saturation and
// brightness. std::sort is not stable, so colours with equal keys may change places.
void sortColorList(std::vector<ColorChoice>& colours) {
  if (colours.size() < 2) return;
  // Each colour is rated once (the orders would convert it at every comparison).
  struct Rated {
    HueOrderKey key;
    ColorChoice colour;
  };
  std::vector<Rated> neutral, chromatic;
  for (const ColorChoice& c : colours) {
    const HueOrderKey k = keyOf(c);
    (isNeutral(k) ? neutral : chromatic).push_back({k, c});
  }
  std::sort(neutral.begin(), neutral.end(),
            [](const Rated& a, const Rated& b) { return a.key.brightness < b.key.brightness; });
  std::sort(chromatic.begin(), chromatic.end(),
            [](const Rated& a, const Rated& b) { return keyLess(a.key, b.key); });
  colours.clear();
  for (const Rated& r : neutral) colours.push_back(r.colour);
  for (const Rated& r : chromatic) colours.push_back(r.colour);
}

// Patterns and gradients are replaced by black outright. Other entries keep their colour but lose
// the link to a host custom colour, and an existing label is kept; only an empty one is rebuilt.
void clearStoredReferences(ColorChoice& entry) {
  if (entry.kind == colorkind::kPattern || entry.kind == colorkind::kGradient) {
    entry.resetToBlack();
    return;
  }
  if (entry.hasCustomColor()) entry.customColor = pluginbase::kUnresolvedCustomColor;
  entry.markNotComputed();
  if (entry.label[0] == 0) entry.updateLabel();
}

// An entry tied to a custom colour is left as it is, as in toRGBKeepingCustom.
void toCMYKKeepingCustom(ColorChoice& entry) {
  if (!entry.hasCustomColor()) entry.toCMYK();
}

void toRGBKeepingCustom(ColorChoice& entry) {
  if (!entry.hasCustomColor()) entry.toRGB();
}

bool matchesPreviewColor(const ColorChoice& entry, const HostColor* preview, size_t n) {
  // Comes first, so an empty strip matches nothing, not even an entry that is not RGB.
  if (n == 0) return false;
  // An entry that is not RGB matches any strip with a colour in it, since its components cannot be
  // compared with RGB channels.
  if (n >= kPreviewSlots || entry.kind != kThree) return true;
  for (size_t i = 0; i < n; ++i) {
    const HostColor& p = preview[i];
    const double rgb[3] = {p.c.three.red, p.c.three.green, p.c.three.blue};
    // All three channels must be close to the same preview colour: 0.500 against 0.504 passes,
    // against 0.506 it does not.
    bool near = true;
    for (int k = 0; k < 3; ++k)
      near = near && std::fabs(rgb[k] - entry.component(k)) < kPreviewMatch;
    if (near) return true;
  }
  return false;
}

}  // namespace qxartkit
