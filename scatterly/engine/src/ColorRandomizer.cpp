/*
 * Turns a host colour into a random one and carries that step to the places where art keeps
 * colours: paint fields, gradient stops, free-form gradient points, mesh vertices and plug-in art.
 * randomizeColor decides whether a colour may change and finds its RGB; randomizeFromRGB then
 * picks from the list or redraws HSB channels, and gradient stops go straight to the latter. The
 * walkers take an optional list: when it is given they append copies and neither draw nor write
 * back, so collecting follows the same path as changing. Draws come from the context's shared
 * generators, so the order in which colours are visited is part of the result for a given seed.
 */
#include "scatterly/engine/ColorRandomizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/PaintSuites.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/ColorEntries.h"
#include "products/shared/artkit/Outlines.h"

namespace scatterly {
namespace {

using pluginbase::ColorChoice;

// The test is strict and needs all three channels: 254/255 is about 0.996, so a colour one 8-bit
// step below white in a single channel already counts as coloured.
bool isWhite(const double rgb[3]) {
  return rgb[0] > kWhiteAbove && rgb[1] > kWhiteAbove && rgb[2] > kWhiteAbove;
}

// The list pick's index rule on the plug-in's generator.
const ColorEntry& pickEntry(RandomDraws& d, const std::vector<ColorEntry>& list) {
  // The list must not be empty, since size() - 1 would wrap; callers test for that first. With
  // five entries the index is the whole part of 4u + 0.5: entry 0 for u below 0.125, entries 1 to
  // 3 a quarter each, entry 4 from 0.875. As u stays below 1 the index cannot pass the end. A
  // single entry still uses up one draw.
  const double u = d.uniform();
  return list[static_cast<size_t>(static_cast<double>(list.size() - 1) * u + 0.5)];
}

double rangeDraw(RandomDraws& d, int32_t distribution, bool on, double low, double centre,
                 double high, bool stepOn, double step, double current) {
  if (!on) return current;
  double v = d.randomValue(distribution, low, centre, high);
  if (stepOn && step != 0) snapToStep(v, step);
  return v;
}

// The RGB equivalent of a host colour value as it stands (not first brought into the
// document's colour model, which would round CMYK and RGB through each other).
void hostRGB(const HostColor& colour, double rgb[3]) {
  // The components are copied as raw bytes under the same kind, which relies on both types laying
  // them out alike; the assertion catches only a difference in size.
  ColorChoice value;
  value.kind = colour.kind;
  static_assert(sizeof value.components == sizeof colour.c);
  std::memcpy(value.components, &colour.c, sizeof value.components);
  ColorChoice copy;
  qxartkit::toRGBCopy(copy, value);
  for (int k = 0; k < 3; ++k) rgb[k] = copy.component(k);
}

}  // namespace

// Hue is found by which channel is largest, in sixths of the circle. (1, 0.5, 0) gives 0.5 x 60 =
// 30 degrees; (0.5, 0, 1) gives (0.5 + 4) x 60 = 270. Greys have no spread between channels and
// get hue 0, which also avoids dividing by zero.
Hsb hsbOf(const double rgb[3]) {
  const double r = rgb[0], g = rgb[1], b = rgb[2];
  const double m = std::max({r, g, b}), n = std::min({r, g, b}), delta = m - n;
  double hue = 0;
  if (delta != 0) {
    if (m == r) {
      hue = std::fmod((g - b) / delta, 6.0);
      // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5, which becomes 5.5 and so
      // 330 degrees.
      if (hue < 0) hue += 6;
      hue *= 60;
    } else if (m == g) {
      hue = 60 * ((b - r) / delta + 2);
    } else {
      hue = 60 * ((r - g) / delta + 4);
    }
  }
  // Black has a largest channel of 0, so its saturation is set to 0 rather than divided.
  return {hue, m == 0 ? 0 : delta / m, m};
}

// The order of the tests matters. An empty list returns before a gradient could be needlessly
// duplicated, and gradients leave before the white test because their stops are tested one by one.
void randomizeColor(HostColor& colour, const KindSettings& s, RandomizeContext& c) {
  const bool fromList = s.color_method == 1;
  if (fromList && s.color_set_values.empty()) return;
  if (colour.kind == colorkind::kPattern || colour.kind == colorkind::kNone) return;
  if (colour.kind == colorkind::kGradient) return randomizeGradient(colour, s, c);
  double rgb[3] = {0, 0, 0};
  hostRGB(colour, rgb);
  if (!s.color_affect_whites && isWhite(rgb)) return;
  randomizeFromRGB(colour, rgb, s, c);
}

namespace {

// A stop's RGB for the white test: grey as paper minus ink, custom colours through their
// base colour at their tint, the others through the host's conversion.
bool stopRGB(const HostColor& colour, double rgb[3]) {
  // These values serve twice: for the white test and as the starting colour whose switched-off
  // channels survive the range draw. Ink of 0.2 reads as 0.8 in each channel.
  switch (colour.kind) {
    case colorkind::kThree:
      rgb[0] = colour.c.three.red, rgb[1] = colour.c.three.green, rgb[2] = colour.c.three.blue;
      return true;
    case colorkind::kGray: rgb[0] = rgb[1] = rgb[2] = 1 - colour.c.gray; return true;
    case colorkind::kCustom:
      return pluginbase::customColorRGB(colour.c.custom.color, colour.c.custom.tint, rgb);
    default: hostRGB(colour, rgb); return true;
  }
}

}  // namespace

void randomizeGradient(HostColor& colour, const KindSettings& s, RandomizeContext& c) {
  const HostGradientHandle old = colour.c.gradient.gradient;
  HostGradientHandle made = nullptr;
  int16_t type = 0, count = 0;
  // NewGradient comes last in the chain, so a failed read of the old gradient returns before a new
  // one is made and leaves the colour as it was.
  if (!sAIGradient || sAIGradient->GetGradientType(old, &type) != 0 ||
      sAIGradient->GetGradientStopCount(old, &count) != 0 || sAIGradient->NewGradient(&made) != 0)
    return;
  sAIGradient->SetGradientType(made, type);
  // With four stops, stop 0 is overwritten, stops 1 and 2 are inserted, which pushes the new
  // gradient's own end stop to index 3, and that one is overwritten last. Going in ascending order
  // keeps the indices valid.
  for (int16_t i = 0; i < count; ++i) {
    HostGradientStop stop{};
    if (sAIGradient->GetNthGradientStop(old, i, &stop) != 0) break;
    double rgb[3] = {0, 0, 0};
    const bool white = stopRGB(stop.color, rgb) && isWhite(rgb);
    // A white stop that is left alone uses no draw, so the stops after it get the values it would
    // have had.
    if (s.color_affect_whites || !white) randomizeFromRGB(stop.color, rgb, s, c);
    // The new gradient starts with two stops: the first and last replace them.
    if (i == 0) sAIGradient->SetNthGradientStop(made, 0, &stop);
    else if (i == count - 1) sAIGradient->SetNthGradientStop(made, i, &stop);
    else sAIGradient->InsertGradientStop(made, i, &stop);
  }
  colour.c.gradient.gradient = made;
}

void randomizeFromRGB(HostColor& colour, const double rgb[3], const KindSettings& s,
                      RandomizeContext& c) {
  if (s.color_method == 1) {
    if (s.color_set_values.empty()) return;
    // Works on a copy, because the entry is resolved before it is converted and the record's list
    // is const.
    ColorEntry picked = pickEntry(c.draws, s.color_set_values);
    picked.resolveCustomColor();
    picked.toAIColor(colour, false);
    return;
  }
  // Hue, saturation and brightness are drawn in this fixed order; swapping them would change the
  // drawing a seed gives. A channel that is off keeps the colour's own value, so a grey with only
  // hue switched on stays grey, its saturation being 0.
  Hsb hsb = hsbOf(rgb);
  if (s.colorH_rangeEnable) hsb.hue = randomHueOffset(c.draws, s);
  hsb.saturation = rangeDraw(c.draws, s.color_distribution, s.colorS_rangeEnable, s.colorS_val_low,
                             s.colorS_val_centre, s.colorS_val_high, s.colorS_step,
                             s.colorS_step_val, hsb.saturation);
  hsb.brightness = rangeDraw(c.draws, s.color_distribution, s.colorB_rangeEnable, s.colorB_val_low,
                             s.colorB_val_centre, s.colorB_val_high, s.colorB_step,
                             s.colorB_step_val, hsb.brightness);
  ColorChoice out;
  qxartkit::hsbToColorChoice(hsb.hue, hsb.saturation, hsb.brightness, out);
  // Clears the old value first, so nothing of a CMYK or custom colour remains beside the RGB
  // components.
  colour = HostColor{};
  colour.kind = colorkind::kThree;
  colour.c.three = {out.component(0), out.component(1), out.component(2)};
}

namespace {

// The selected vertices of a mesh, each colour collected or randomised and set back.
void randomizeMeshColors(HostArtHandle mesh, const KindSettings& s, RandomizeContext& c,
                         std::vector<HostColor>* collected) {
  using namespace qxartkit;
  if (!sAIMesh || !sAIMeshVertex || !sAIMeshSelection) return;
  HostMeshSelection selection = nullptr;
  HostMeshIterator it = nullptr;
  if (sAIMesh->GetSelection(mesh, &selection) != 0 || !selection) return;
  if (sAIMesh->NewVertexIterator(mesh, &it) == 0 && it) {
    for (; !sAIMesh->AtEnd(it); sAIMesh->Next(it)) {
      HostMeshVertex v = nullptr;
      // Vertices outside the mesh's selection are passed over, both when collecting and when
      // changing.
      if (sAIMesh->GetIteratorVertex(it, &v) != 0 || !v || !sAIMeshVertex->IsValid(v) ||
          !sAIMeshSelection->ContainsVertex(selection, v))
        continue;
      HostColor colour{};
      if (sAIMeshVertex->GetColor(v, &colour) != 0) continue;
      if (collected) {
        collected->push_back(colour);
        continue;
      }
      randomizeColor(colour, s, c);
      sAIMeshVertex->SetColor(v, &colour);
    }
    sAIMesh->ReleaseIterator(it);
  }
  // The selection is released even when no iterator could be made; the iterator is released only
  // where it exists.
  sAIMeshSelection->Release(selection);
}

// Plug-in art keeps its colours where only its owner knows them: the host's colour visitor
// reaches them (the art's own paints and those of its live effects).
struct PluginArtVisit {
  const KindSettings& settings;
  RandomizeContext& context;
  std::vector<HostColor>* collected;
};

// The host calls this through an untyped pointer, so the compiler does not check the signature at
// the point where it is handed over. An error already reported makes the remaining calls do
// nothing.
void visitPluginArtColor(HostColor* colour, void* data, HostErr* result, HostBool* altered) {
  if (result != nullptr && *result != 0) return;
  auto& v = *static_cast<PluginArtVisit*>(data);
  if (v.collected != nullptr) {
    v.collected->push_back(*colour);
    *altered = 0;
    return;
  }
  randomizeColor(*colour, v.settings, v.context);
  *altered = 1;
}

// The visitor's flags by the affect switches [fills][strokes]; both off visits both, as
// both on does.
constexpr int32_t kVisitBoth = hostvisit::kEffects | hostvisit::kColors;
// With fills off and strokes on, entry [0][1] adds the flag that leaves fills out; [1][0] does the
// same for strokes.
constexpr int32_t kPluginArtVisit[2][2] = {
    {kVisitBoth, kVisitBoth | hostvisit::kNoFills},
    {kVisitBoth | hostvisit::kNoStrokes, kVisitBoth},
};

void randomizePluginArtColors(HostArtHandle art, const KindSettings& s, RandomizeContext& c,
                              std::vector<HostColor>* collected) {
  if (!sAIPathStyle) return;
  PluginArtVisit visit{s, c, collected};
  int32_t flags = kPluginArtVisit[s.color_affect_fills ? 1 : 0][s.color_affect_strokes ? 1 : 0];
  // The read-only flag goes with collecting, matching the callback, which then reports the colour
  // as unaltered.
  if (collected) flags |= hostvisit::kReadOnly;
  HostBool modified = 0;
  sAIPathStyle->AdjustObjectAIColors(art, reinterpret_cast<void*>(&visitPluginArtColor), &visit,
                                     flags, &modified);
}

// A fill painted by a free-form gradient: the colour of each point that paints, then each
// colour of each line, collected or randomised; the colours go back into the field (not
// when collecting). Answers whether the field took them.
bool randomizeFreeformColors(HostParserPaintField field, const KindSettings& s, RandomizeContext& c,
                             std::vector<HostColor>* collected) {
  const auto& p = *sAIArtStyleParser;
  HostBool present = 0;
  HostColorSet set = nullptr;
  if (p.GetColorSet(field, &present, &set) != 0 || !present || !set) return false;
  const auto visit = [&](HostFillStyle& fill) {
    if (collected) collected->push_back(fill.color);
    else randomizeColor(fill.color, s, c);
  };
  for (int32_t n = 0, count = p.CountColorSetEntries(set); n < count; ++n) {
    HostFillStyle fill{};
    int32_t paints = 0;
    // Points that do not paint are neither collected nor randomised, so they use no draws.
    if (p.GetColorSetEntry(set, n, &fill, &paints) != 0 || paints == 0) continue;
    visit(fill);
    if (!collected) p.SetColorSetEntry(set, n, &fill);
  }
  for (int32_t g = 0, groups = p.CountColorGroups(set); g < groups; ++g)
    for (int32_t n = 0, count = p.CountColorGroupEntries(set, g); n < count; ++n) {
      HostFillStyle fill{};
      if (p.GetColorGroupEntry(set, g, n, &fill) != 0) continue;
      visit(fill);
      if (!collected) p.SetColorGroupEntry(set, g, n, &fill);
    }
  // The edited set has to go back into the field before it is released. Collecting skips the write
  // and answers false, so the caller does not apply the style.
  const bool written = !collected && p.SetColorSet(field, set) == 0;
  p.ReleaseColorSet(set);
  return written;
}

// The suite entry itself may be null; the field is then treated as an ordinary fill or stroke, as
// it is when the query fails.
bool isFreeform(HostParserPaintField field) {
  HostBool freeform = 0;
  return sAIArtStyleParser->IsFreeformGradientField &&
         sAIArtStyleParser->IsFreeformGradientField(field, &freeform) == 0 && freeform;
}

}  // namespace

// Meshes and plug-in groups are handled apart and return early; the rest goes through the parsed
// style. A mesh has only vertex colours here, so it follows the fills switch alone.
void randomizeArtColors(HostArtHandle art, const KindSettings& s, RandomizeContext& c,
                        std::vector<HostColor>* collected) {
  if (!art) return;
  const int16_t type = pluginbase::artType(art);
  if (type == qxartkit::arttype::kMesh) {
    if (s.color_affect_fills) randomizeMeshColors(art, s, c, collected);
    return;
  }
  if (type == hostart::kPluginGroup) return randomizePluginArtColors(art, s, c, collected);
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parseable()) return;
  if (!collected && !style.reparseCopy()) return;
  const auto& p = *sAIArtStyleParser;
  bool changed = false;
  for (int32_t i = 0, n = p.CountPaintFields(style.parser()); i < n; ++i) {
    HostParserPaintField field = nullptr;
    if (p.GetNthPaintField(style.parser(), i, &field) != 0 || !field) continue;
    // The free-form test comes before the stroke and fill tests, so such a field is handled point
    // by point and not as a single colour.
    if (s.color_affect_fills && isFreeform(field)) {
      // The call stands to the left of ||, so it runs even when an earlier field has already
      // changed; the other way round, later fields would be skipped. The stroke and fill branches
      // below follow the same rule.
      changed = randomizeFreeformColors(field, s, c, collected) || changed;
    } else if (s.color_affect_strokes && p.IsStroke(field)) {
      HostStrokeStyle stroke{};
      if (p.GetStroke(field, &stroke, nullptr) != 0 || stroke.color.kind == colorkind::kNone)
        continue;
      if (collected) {
        collected->push_back(stroke.color);
        continue;
      }
      randomizeColor(stroke.color, s, c);
      changed = p.SetStroke(field, &stroke) == 0 || changed;
    } else if (s.color_affect_fills && p.IsFill(field)) {
      HostFillStyle fill{};
      if (p.GetFill(field, &fill, nullptr) != 0 || fill.color.kind == colorkind::kNone) continue;
      if (collected) {
        collected->push_back(fill.color);
        continue;
      }
      randomizeColor(fill.color, s, c);
      changed = p.SetFill(field, &fill) == 0 || changed;
    }
  }
  // Edits stay in the parser until this point; the art receives the style once, and only if a
  // field accepted a new value.
  if (changed) style.apply();
}

void collectSelectionColors(const KindSettings& s, const RandomizeContext& c,
                            std::vector<HostColor>& colours) {
  const auto* list =
      static_cast<const HostATETextRangesSuite*>(gTextEngineSuite<HostATETextRangesSuite>);
  const auto* ranges =
      static_cast<const HostATETextRangeSuite*>(gTextEngineSuite<HostATETextRangeSuite>);
  HostBool focus = false;
  // While text is being edited this branch always returns, even when the selection cannot be read,
  // so the art selection is not collected in its place.
  if (sAIDocument && sAIDocument->HasTextFocus(&focus) == 0 && focus) {
    HostATETextRangesRef selection = nullptr;
    if (!list || !ranges || sAIDocument->GetTextSelection(&selection) != 0 || !selection) return;
    int32_t count = 0;
    list->GetSize(selection, &count);
    for (int32_t i = 0; i < count; ++i) {
      HostATETextRangeRef range = nullptr;
      int32_t size = 0;
      if (list->Item(selection, i, &range) != 0 || !range) continue;
      if (ranges->GetSize(range, &size) == 0 && size > 0) collectCharacterColors(range, s, colours);
      ranges->Release(range);
    }
    list->Release(selection);
    return;
  }
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  // randomizeArtColors wants a context it may change and this one is const, hence the copy. The
  // copy still refers to the same generators, but collecting makes no draws.
  RandomizeContext reading = c;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    HostBool layer = false;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art ||
        (sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer))
      continue;
    HostATETextRangeRef range = nullptr;
    // A text frame whose range cannot be obtained falls through to the other branch and is read as
    // ordinary art.
    if (c.textAsCharacters && pluginbase::artType(art) == qxartkit::arttype::kTextFrame &&
        qxartkit::sAITextFrame && ranges &&
        qxartkit::sAITextFrame->GetATETextRange(art, &range) == 0 && range) {
      collectCharacterColors(range, s, colours);
      ranges->Release(range);
    } else {
      randomizeArtColors(art, s, reading, &colours);
    }
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
}

}  // namespace scatterly
