/*
 * Compares colour records, converts them to 16-bit display RGB and writes their integer labels.
 * Each function branches on the record's kind, and the first two look at the custom colour before
 * that, because a custom colour is identified by its reference and tint and not by its components.
 * The conversion itself is left to pluginbase::colorToRGB16, for which the record is first put
 * into a suitable form.
 */
#include "tracewise/gradients/ColorOps.h"

#include <cmath>
#include <cstdio>

namespace tracewise {

namespace {

constexpr double kTolerance = 0.00005;

bool within(const ColorRecord& a, const ColorRecord& b, int n) {
  // The negated test also makes a NaN component count as different, since every comparison with
  // NaN is false.
  for (int i = 0; i < n; ++i)
    if (!(std::abs(a.component(i) - b.component(i)) < kTolerance)) return false;
  return true;
}

int percent(double v) { return static_cast<int>(std::round(v * 100)); }

}  // namespace

bool colorsEqual(const ColorRecord& a, const ColorRecord& b) {
  if (a.hasCustomColor())
    return a.customColor == b.customColor && std::abs(a.tint - b.tint) < kTolerance;
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case colorkind::kGray: return within(a, b, 1);
    case colorkind::kFour: return within(a, b, 4);
    case colorkind::kThree:
      for (int i = 0; i < 3; ++i) {
        // Components match when they round to the same 8-bit level, however far apart they are
        // within it: 0.5 gives 127.5 and 0.502 gives 128.01, and both become 128.
        const auto low8 = [i](const ColorRecord& c) {
          return static_cast<int64_t>(std::llround(c.component(i) * 255)) & 0xFF;
        };
        if (low8(a) != low8(b)) return false;
      }
      return true;
    case colorkind::kNone: return true;
    case colorkind::kPattern:
    case colorkind::kGradient: return a.reference() == b.reference();
    default: return false;
  }
}

bool toDisplayRGB16(const ColorRecord& colour, uint16_t rgb[3]) {
  if (!colour.hasCustomColor()) return pluginbase::colorToRGB16(colour, rgb);
  // With an unresolved custom colour, the record's own kind and components are converted instead.
  // This works on a copy, so the caller's record keeps its custom colour.
  if (colour.customColor == pluginbase::kUnresolvedCustomColor) {
    ColorRecord process = colour;
    process.customColor = 0;
    if (!pluginbase::colorToRGB16(process, rgb)) return false;
    // Tint scales the distance from white: a channel of 0 at tint 0.5 becomes 32767 after
    // truncation, and tint 0 gives 65535.
    if (colour.tint != 1.0)
      for (int i = 0; i < 3; ++i)
        rgb[i] = static_cast<uint16_t>(65535 - (65535 - rgb[i]) * colour.tint);
    return true;
  }
  ColorRecord custom;
  custom.kind = colorkind::kCustom;
  custom.setReference(colour.customColor);
  // Component 1 holds the complement of the tint, so a tint of 0.25 is stored as 0.75.
  custom.setComponent(1, 1 - colour.tint);
  return pluginbase::colorToRGB16(custom, rgb);
}

void updateIntegerLabel(ColorRecord& colour) {
  char text[128] = "";
  switch (colour.kind) {
    case colorkind::kGradient:
    case colorkind::kPattern: colour.updateLabel(); return;
    case colorkind::kGray:
      std::snprintf(text, sizeof text, "K=%d", percent(colour.component(0)));
      break;
    case colorkind::kThree:
      std::snprintf(text, sizeof text, "R=%d G=%d B=%d",
                    static_cast<int>(std::round(colour.component(0) * 255)),
                    static_cast<int>(std::round(colour.component(1) * 255)),
                    static_cast<int>(std::round(colour.component(2) * 255)));
      break;
    // Kinds without a case of their own, kNone among them, are labelled from four components too.
    default:
      std::snprintf(text, sizeof text, "C=%d M=%d Y=%d K=%d", percent(colour.component(0)),
                    percent(colour.component(1)), percent(colour.component(2)),
                    percent(colour.component(3)));
  }
  // The array starts zeroed, so units after the copied text stay zero; text beyond kLabelTextUnits
  // is cut off.
  char16_t label[pluginbase::kLabelUnits] = {};
  for (size_t i = 0; text[i] != 0 && i < pluginbase::kLabelTextUnits; ++i)
    label[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
  colour.setLabel(label);
}

}  // namespace tracewise
