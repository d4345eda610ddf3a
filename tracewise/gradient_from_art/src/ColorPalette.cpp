/*
 * Builds a labelled colour palette as ordinary art from a gradient's stops: one group with a
 * backdrop and, for each stop, a subgroup of a swatch and its text. createColorPalette finds an
 * editable layer, takes the positions from colorPaletteLayout and adds the pieces from the bottom
 * up. Since new art goes inside on top, the backdrop has to be made before the swatches, and each
 * swatch before its label. The first host call that fails ends the work and its error is returned.
 */
#include "tracewise/gradient_from_art/ColorPalette.h"

#include <cstdio>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradient_from_art/SamplingPanel.h"

namespace tracewise {

namespace {

constexpr double kLabelSize = 8;
constexpr size_t kNameUnits = 256;

// Each byte becomes one UTF-16 unit, which holds for plain ASCII such as the hex text.
std::u16string widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The value is ink, not light: 0 is white and 1 is black, so the backdrop and the white labels
// both use 0.
HostColor greyColour(double ink) {
  HostColor c{};
  c.kind = colorkind::kGray;
  c.c.gray = ink;
  return c;
}

HostErr newRectangle(HostArtHandle group, const PaletteRect& r, const HostColor& fill,
                     HostArtHandle* made) {
  HostArtHandle path = nullptr;
  if (HostErr e = sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &path))
    return e;
  // Each corner repeats its anchor as both control points, which makes the sides straight.
  const HostPathSegment corners[4] = {
      {{r.left, r.top}, {r.left, r.top}, {r.left, r.top}, 1},
      {{r.right, r.top}, {r.right, r.top}, {r.right, r.top}, 1},
      {{r.right, r.bottom}, {r.right, r.bottom}, {r.right, r.bottom}, 1},
      {{r.left, r.bottom}, {r.left, r.bottom}, {r.left, r.bottom}, 1}};
  if (HostErr e = sAIPath->SetPathSegmentCount(path, 4)) return e;
  if (HostErr e = sAIPath->SetPathSegments(path, 0, 4, corners)) return e;
  if (HostErr e = sAIPath->SetPathClosed(path, 1)) return e;
  // Starting from a style without paint leaves the rectangle with no stroke; only the fill is
  // switched on.
  HostPathStyle style{};
  pluginbase::initNoPaintPathStyle(style);
  style.fillPaint = 1;
  style.fill.color = fill;
  if (HostErr e = sAIPathStyle->SetPathStyle(path, &style)) return e;
  if (made != nullptr) *made = path;
  return 0;
}

// The label's text at 8 pt, white when asked.
HostErr newLabel(const PaletteSuites& s, HostArtHandle group, double x, double y,
                 const std::u16string& text, bool white) {
  HostArtHandle frame = nullptr;
  if (HostErr e = s.frames->NewPointText(hostart::kPlaceInsideOnTop, group, 0, {x, y}, &frame))
    return e;
  HostATETextRangeRef range = nullptr;
  if (HostErr e = s.frames->GetATETextRange(frame, &range)) return e;
  // From here an error is kept in e instead of being returned, so that the releases at the end run
  // whichever step failed.
  HostErr e = s.ranges->InsertAfter(range, text.c_str(), static_cast<int32_t>(text.size()));
  HostATECharFeaturesRef features = nullptr;
  if (e == 0) e = s.features->Initialize(&features);
  if (e == 0) e = s.features->SetFontSize(features, kLabelSize);
  HostATEApplicationPaintRef paint = nullptr;
  // Only white text gets a fill of its own; otherwise no fill feature is set on the label.
  if (e == 0 && white) {
    const HostColor colour = greyColour(0);
    e = s.paint->GetATEApplicationPaint(&colour, &paint);
    if (e == 0) e = s.features->SetFill(features, 1);
    if (e == 0) e = s.features->SetFillColor(features, paint);
  }
  if (e == 0) e = s.ranges->ReplaceOrAddLocalCharFeatures(range, features);
  if (paint != nullptr && s.paints != nullptr) s.paints->Release(paint);
  if (features != nullptr) s.features->Release(features);
  s.ranges->Release(range);
  return e;
}

// The layer the palette goes into: the current one, or a new one above it when the
// insertion point cannot be edited.
HostErr paletteLayer(const PaletteSuites& s, HostLayerHandle* layer) {
  if (HostErr e = s.layers->GetCurrentLayer(layer)) return e;
  HostArtHandle at = nullptr;
  int16_t order = 0;
  HostBool editable = 1;
  // An insertion point that cannot be read is treated like a locked one and leads to a new layer.
  if (sAIArt->GetInsertionPoint(&at, &order, &editable) == 0 && editable) return 0;
  HostLayerHandle made = nullptr;
  if (HostErr e = s.layers->InsertLayer(*layer, hostart::kPlaceAbove, &made)) return e;
  if (made == nullptr) return hosterr::kCantHappen;
  *layer = made;
  return s.layers->SetCurrentLayer(made);
}

}  // namespace

std::u16string paletteLabel(const ColorRecord& colour) {
  // The label is rebuilt on a copy, as the caller's record is const. A custom colour keeps the
  // label it carries.
  ColorRecord named = colour;
  if (!named.hasCustomColor()) named.updateLabel();
  std::u16string name;
  // Stops at the terminator, at 256 units or at the array's end, whichever comes first, so a label
  // without a terminator is not read past its storage.
  for (size_t i = 0;
       i < kNameUnits && i < sizeof(named.label) / sizeof(char16_t) && named.label[i] != 0; ++i)
    name.push_back(named.label[i]);
  ColorRecord rgb = colour;
  rgb.toRGB();
  double c[3] = {rgb.component(0), rgb.component(1), rgb.component(2)};
  // A custom colour, or one that toRGB did not turn into three components, takes its values from
  // the cached RGB instead of its components.
  if (rgb.hasCustomColor() || rgb.kind != colorkind::kThree)
    for (int i = 0; i < 3; ++i) c[i] = rgb.cachedRGB[i];
  // The hex text begins with a line break, so name and value stand on two lines. Components 1,
  // 0.5, 0 give ff7f00, as 127.5 is truncated to 127.
  return name + widen(paletteHexText(c[0], c[1], c[2]));
}

double paletteLightness(const ColorRecord& colour) {
  // Grey components hold ink, so 0.8 becomes a lightness of 0.2 and the label turns white. Other
  // colours are converted to grey first.
  if (colour.kind == colorkind::kGray && !colour.hasCustomColor()) return 1 - colour.component(0);
  ColorRecord grey;
  grey.kind = colorkind::kGray;
  // A colour that cannot be converted counts as white and so gets the dark label.
  if (colour.convertTo(grey) != 0) return 1;
  return 1 - grey.component(0);
}

HostErr createColorPalette(const PaletteSuites& s, const GradientModel& gradient, double centreX,
                           double centreY, HostArtHandle* made) {
  // Cleared before the first check, so a caller never reads a stale handle after an early error.
  // Once the group exists it is handed out even if a later step fails.
  if (made != nullptr) *made = nullptr;
  if (!s.layers || !s.frames || !s.ranges || !s.features || !s.paint)
    return hosterr::kSuiteNotFound;
  HostLayerHandle layer = nullptr;
  if (HostErr e = paletteLayer(s, &layer)) return e;
  HostArtHandle top = nullptr;
  if (HostErr e = sAIArt->GetFirstArtOfLayer(layer, &top)) return e;
  HostArtHandle group = nullptr;
  if (HostErr e = sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnTop, top, &group))
    return e;
  if (made != nullptr) *made = group;
  const ColorPaletteLayout layout = colorPaletteLayout(gradient.stops.size(), centreX, centreY);
  if (HostErr e = newRectangle(group, layout.backdrop, greyColour(0), nullptr)) return e;
  // The layout holds one swatch and one label for each stop, so the same index serves all three
  // lists.
  for (size_t i = 0; i < gradient.stops.size(); ++i) {
    const ColorRecord& colour = gradient.stops[i].color;
    HostArtHandle stopGroup = nullptr;
    if (HostErr e = sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnTop, group, &stopGroup))
      return e;
    HostColor fill{};
    colour.toAIColor(fill, false);
    if (HostErr e = newRectangle(stopGroup, layout.swatches[i], fill, nullptr)) return e;
    const bool white = paletteLightness(colour) < 0.5;
    if (HostErr e = newLabel(s, stopGroup, layout.labels[i].first, layout.labels[i].second,
                             paletteLabel(colour), white))
      return e;
  }
  return 0;
}

}  // namespace tracewise
