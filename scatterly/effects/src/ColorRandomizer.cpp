/*
 * Draws one hue, saturation and lightness change per art unit and carries it through everything
 * the unit holds. A go reseeds the generators, builds the units and hands each to
 * applyColorChangeToUnit, which draws the change and walks the art. The walk picks a route by art
 * type, and the routes meet in changeColor, which treats plain colours directly and rebuilds
 * gradients and patterns; pattern art, expanded symbols and plug-in results go back into the walk.
 * Throughout, a true result means that something changed, and for a colour that the caller has to
 * store it back.
 */
#include "scatterly/effects/ColorRandomizer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>


#include "plugin_base/ArtQueries.h"
#include "scatterly/effects/ImageRecolor.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "plugin_base/TextHelpers.h"
#include "host/TextEngineSuites.h"
#include "products/shared/ParsedStyle.h"
#include "host/PaintSuites.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"
#include "products/shared/Hsluv.h"
#include "scatterly/effects/EffectRecords.h"
#include "scatterly/engine/RandomEngine.h"
#include "scatterly/engine/Randomize.h"

namespace scatterly::effects {

// Both suites may stay null: freeform shading then reports no change, and the walk passes over the
// content of plug-in groups.
const HostSmoothShadingStyleSuite* sScatterlySmoothShading = nullptr;
const HostPluginGroupSuite* sScatterlyPluginGroup = nullptr;

namespace {

// One change of a range, quantized to `count` evenly spaced values when asked.
int32_t drawOne(double low, double high, int32_t distribution, bool quantize, int32_t count,
                boost::random::mt19937& generator) {
  double v = 0;
  if (quantize) {
    // The count includes both ends of the range and must be at least 2, as count - 1 is the
    // divisor. For -10 to 10 with 5 values the step is 5; a u of 0.6 gives k = floor(2.9) = 2, and
    // the change is 0.
    const double step = (high - low) / (count - 1);
    const double u = randomInRange(0, 1, distribution == 1, generator);
    const double k = std::floor(u * (count - 1) + 0.5);
    v = std::round(low + k * step);
  } else {
    v = randomInRange(low, high, distribution == 1, generator);
  }
  // Truncation goes toward zero, so 7.9 becomes 7 and -7.9 becomes -7.
  return static_cast<int32_t>(std::trunc(v));
}

// The range a mode gives a variation: both ways, down only, up only.
void rangeOf(int32_t v, int32_t mode, double& low, double& high) {
  // A variation of 30 gives -30 to 30 in mode 0, -30 to 0 in mode 1 and 0 to 30 in mode 2.
  low = mode == 2 ? 0 : -v;
  high = mode == 1 ? 0 : v;
}

// Moves x by a percentage of the room left toward 1, or of the distance to 0, so a change within
// -100 to 100 cannot leave the range 0 to 1. From 0.4, +50 gives 0.7 and -50 gives 0.2.
double lighten(double x, int32_t change) {
  return change > 0 ? x + (1 - x) * change / 100.0 : x * (change + 100) / 100.0;
}

// One channel of the usual HSL to RGB conversion, its hue in degrees. A single wrap is enough
// because the caller passes a hue of 0 to 360 shifted by at most 120.
double hueToChannel(double m1, double m2, double x) {
  if (x > 360) x -= 360;
  if (x < 0) x += 360;
  if (x < 60) return m1 + (m2 - m1) * x / 60;
  if (x < 180) return m2;
  if (x < 240) return m1 + (m2 - m1) * (240 - x) / 60;
  return m1;
}

bool changeHsl(double& r, double& g, double& b, const ColorChange& c) {
  // Grays have no hue or saturation to change, and the hue formulas below would divide by a zero
  // difference between the channels. They take the lightness change alone.
  if (r == g && g == b) {
    if (c.lightness == 0) return false;
    r = g = b = lighten(r, c.lightness);
    return true;
  }
  double mx = 0, mn = (std::min)((std::min)(r, g), b), h = 0;
  if (r > g && r > b) {
    mx = r;
    h = 60 * (g - b) / (r - mn);
    if (g < b) h += 360;
  } else if (g >= r && g > b) {
    mx = g;
    h = 60 * (b - r) / (g - mn) + 120;
  } else {
    mx = b;
    h = 60 * (r - g) / (b - mn) + 240;
  }
  // Lightness works on the largest and the smallest channel, and saturation is then computed from
  // the moved pair. Doing it after the saturation step would give other colours.
  if (c.lightness != 0) {
    mx = lighten(mx, c.lightness);
    mn = lighten(mn, c.lightness);
  }
  const double sum = mx + mn;
  double s = 0;
  // A sum of 2 is white and would make the second divisor zero, so s stays 0. At a lightness of
  // -100 the sum is 0 and s becomes 0/0, which fails the s > 0 test below, and the colour ends as
  // black.
  if (sum < 2) s = sum <= 1 ? (mx - mn) / sum : (mx - mn) / (2 - sum);
  if (c.saturation > 0) {
    // Raising saturation multiplies it by 255/k in integer steps. A change of 50 gives k = 255 -
    // 127 = 128, a factor of about 1.99; 100 gives k = 1, a factor of 255. The product can pass 1,
    // which is why it is capped before use.
    const int32_t k = 255 - (254 * c.saturation + 50) / 100;
    s *= static_cast<double>(255.0f / static_cast<float>(k));
  } else if (c.saturation < 0) {
    s *= (c.saturation + 100) / 100.0;
  }
  const double l = sum / 2;
  if (s > 0) {
    h += c.hue;
    if (h > 360) h -= 360;
    if (h < 0) h += 360;
    const double o = (std::min)(1.0, s);
    const double m2 = l < 0.5 ? l * (1 + o) : l + o - l * o;
    const double m1 = 2 * l - m2;
    r = hueToChannel(m1, m2, h + 120);
    g = hueToChannel(m1, m2, h);
    b = hueToChannel(m1, m2, h - 120);
  } else {
    r = g = b = l;
  }
  return true;
}

// The same idea as lighten on a scale of 0 to 100: from 40, +50 gives 70 and -50 gives 20.
double towards(double value, int32_t change) {
  if (change == 0) return value;
  return change < 0 ? value + value * change / 100.0 : value + (100 - value) * change / 100.0;
}

// Unlike changeHsl this reports a change for every input, grays included, so the test for an
// all-zero change has to come before it, as in changeProcessColor. The clamps take up rounding in
// the conversions, which could otherwise push a channel just outside 0 to 1.
bool changeHsluv(double& r, double& g, double& b, const ColorChange& c) {
  qxshared::Hsluv x = qxshared::rgbToHsluv(r, g, b);
  x.hue = std::clamp(x.hue, 0.0, 360.0) + c.hue;
  if (x.hue < 0) x.hue += 360;
  if (x.hue > 360) x.hue -= 360;
  x.saturation = towards(std::clamp(x.saturation, 0.0, 100.0), c.saturation);
  x.lightness = towards(std::clamp(x.lightness, 0.0, 100.0), c.lightness);
  double rgb[3];
  qxshared::hsluvToRgb(x, rgb);
  r = std::clamp(rgb[0], 0.0, 1.0);
  g = std::clamp(rgb[1], 0.0, 1.0);
  b = std::clamp(rgb[2], 0.0, 1.0);
  return true;
}

// Works on the process colour that the custom colour shows at its tint, where a tint of 0 is full
// strength and 1 is none. A colour without the spot flag is replaced by the changed process colour
// and loses its link to the custom colour. A spot colour keeps its ink, so the change can only be
// expressed as a new tint.
bool changeCustomColor(HostColor& colour, const ColorChange& change) {
  HostCustomColor custom{};
  if (!sAICustomColor || sAICustomColor->GetCustomColor(colour.c.custom.color, &custom) != 0)
    return false;
  const double t = colour.c.custom.tint;
  HostColor process{};
  double spotFull[4] = {0, 0, 0, 0};
  bool cmyk = custom.kind == hostpaint::kCustomFourColor;
  if (cmyk) {
    process.kind = colorkind::kFour;
    process.c.four = {custom.c[0] * (1 - t), custom.c[1] * (1 - t), custom.c[2] * (1 - t),
                      custom.c[3] * (1 - t)};
    std::copy(custom.c, custom.c + 4, spotFull);
  } else {
    double rgb[3] = {custom.c[0], custom.c[1], custom.c[2]};
    if (custom.kind == hostpaint::kCustomLab &&
        !pluginbase::customColorRGB(colour.c.custom.color, 0, rgb))
      return false;
    process.kind = colorkind::kThree;
    process.c.three = {1 - (1 - rgb[0]) * (1 - t), 1 - (1 - rgb[1]) * (1 - t),
                       1 - (1 - rgb[2]) * (1 - t)};
    std::copy(rgb, rgb + 3, spotFull);
  }
  if (!(custom.flags & hostpaint::kSpotColor)) {
    if (!changeColor(process, change)) return false;
    colour = process;
    return true;
  }
  if (!changeProcessColor(process, change)) return false;
  double tint = 0;
  if (cmyk) {
    const auto& f = process.c.four;
    const double o = (std::max)({f.cyan, f.magenta, f.yellow, f.black});
    const double most = *std::max_element(spotFull, spotFull + 4);
    // The heaviest ink decides the tint. If the full spot has 0.8 there and the changed colour
    // 0.6, the tint is 0.2 / 0.8 = 0.25. The division is reached only when most is above o, hence
    // above 0.
    tint = o >= most ? 0 : (most - o) / most;
  } else {
    const auto& f = process.c.three;
    const double v = (std::min)({f.red, f.green, f.blue});
    const double u = (std::min)({spotFull[0], spotFull[1], spotFull[2]});
    // For RGB the darkest channel decides. With 0.2 at full strength and 0.6 after the change, the
    // tint is 0.4 / 0.8 = 0.5; as u is below v here, the divisor stays above 0.
    tint = u >= v ? 0 : (v - u) / (1 - u);
  }
  colour.c.custom.tint = std::clamp(tint, 0.0, 1.0);
  return true;
}

// The gradient is never edited in place: its changed stops go into a new gradient, which the
// colour then names. Nothing is created when no stop changed or a stop cannot be read.
bool changeGradient(HostColor& colour, const ColorChange& change) {
  const HostGradientHandle old = colour.c.gradient.gradient;
  int16_t count = 0, type = 0;
  if (!sAIGradient || sAIGradient->GetGradientStopCount(old, &count) != 0 || count < 2)
    return false;
  std::vector<HostGradientStop> stops(static_cast<size_t>(count));
  bool any = false;
  for (int16_t i = 0; i < count; ++i) {
    if (sAIGradient->GetNthGradientStop(old, i, &stops[size_t(i)]) != 0) return false;
    // The call stands before the || so that later stops are still changed once one has been.
    any = changeColor(stops[size_t(i)].color, change) || any;
  }
  HostGradientHandle made = nullptr;
  if (!any || sAIGradient->GetGradientType(old, &type) != 0 || sAIGradient->NewGradient(&made) != 0)
    return false;
  sAIGradient->SetGradientType(made, type);
  // The ends are set first, then the inner stops are inserted at index 1 from the last to the
  // first, each pushing the earlier ones right. Stops A B C D grow as A D, A C D, A B C D.
  sAIGradient->SetNthGradientStop(made, 0, &stops.front());
  sAIGradient->SetNthGradientStop(made, 1, &stops.back());
  for (int16_t i = int16_t(count - 2); i >= 1; --i)
    sAIGradient->InsertGradientStop(made, 1, &stops[size_t(i)]);
  colour.c.gradient.gradient = made;
  return true;
}

// A pattern: a new one of a copy of its art, whose art the walk then changes; the colour
// names the new pattern whatever the walk changed.
bool changePattern(HostColor& colour, const ColorChange& change) {
  HostArtHandle art = nullptr;
  HostPatternHandle made = nullptr;
  if (!sAIPattern || sAIPattern->GetPatternArt(colour.c.pattern.pattern, &art) != 0 || !art)
    return false;
  // A name no pattern of the document has yet.
  int32_t count = 0;
  sAIPattern->CountPatterns(&count);
  // With 7 patterns in the document the first name tried is "Pattern 8"; after 999 taken names it
  // gives up and the colour stays as it was.
  for (int32_t n = count + 1; !made && n < count + 1000; ++n) {
    const pluginbase::HostString name =
        pluginbase::HostString::fromPlatform(("Pattern " + std::to_string(n)).c_str());
    HostPatternHandle existing = nullptr;
    if (sAIPattern->GetPatternByName(name.get(), &existing) == 0 && existing) continue;
    if (sAIPattern->NewPattern(art, name.get(), &made) != 0) return false;
  }
  if (!made) return false;
  colour.c.pattern.pattern = made;
  HostArtHandle copy = nullptr;
  return sAIPattern->GetPatternArt(made, &copy) == 0 && copy &&
         walkColorRandomizerArt(copy, change);
}

bool changeMeshColors(HostArtHandle mesh, const ColorChange& change) {
  using namespace qxartkit;
  if (!sAIMesh || !sAIMeshVertex) return false;
  HostMeshIterator it = nullptr;
  if (sAIMesh->NewVertexIterator(mesh, &it) != 0 || !it) return false;
  bool changed = false;
  // There is no early return inside the loop, since the iterator has to be released after it; a
  // vertex that cannot be read or needs no change is passed over.
  for (; !sAIMesh->AtEnd(it); sAIMesh->Next(it)) {
    HostMeshVertex v = nullptr;
    HostColor c{};
    if (sAIMesh->GetIteratorVertex(it, &v) != 0 || !v || !sAIMeshVertex->IsValid(v) ||
        sAIMeshVertex->GetColor(v, &c) != 0 || !changeColor(c, change))
      continue;
    changed = sAIMeshVertex->SetColor(v, &c) == 0 || changed;
  }
  sAIMesh->ReleaseIterator(it);
  return changed;
}

}  // namespace

bool changePaintDataColors(HostArtHandle art, const ColorChange& change) {
  const HostSmoothShadingStyleSuite* s = sScatterlySmoothShading;
  int32_t count = 0;
  if (!s || s->CountSmoothShadingPoints(art, &count) != 0 || count <= 0) return false;
  // All points are read and changed in this copy and stored with one call, so a failed read leaves
  // the art's shading untouched.
  std::vector<HostSmoothShadingPoint> points(static_cast<size_t>(count));
  bool changed = false;
  for (int32_t n = 0; n < count; ++n) {
    if (s->GetSmoothShadingPoint(art, n, &points[size_t(n)]) != 0) return false;
    changed = changeColor(points[size_t(n)].color, change) || changed;
  }
  return changed && s->SetSmoothShading(art, points.data(), count) == 0;
}

namespace {

// Passed to the host as an untyped pointer, so the compiler does not check this signature against
// what the host calls. An error already set, a gradient or a pattern leaves the colour alone.
void pluginArtColorCallback(HostColor* colour, void* data, HostErr* result, HostBool* altered) {
  *altered = 0;
  if ((result != nullptr && *result != 0) || colour->kind == colorkind::kGradient ||
      colour->kind == colorkind::kPattern)
    return;
  if (changeColor(*colour, *static_cast<const ColorChange*>(data))) *altered = 1;
}

// Changes the paints of the art's own style through the style parser. A false `taken` lets the
// walk fall back to the plain path style, both when the style cannot be parsed and when nothing in
// it changed.
bool styleRoute(HostArtHandle art, const ColorChange& change, bool& taken) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parseable() || !style.reparseCopy()) return false;
  const auto& p = *sAIArtStyleParser;
  bool changed = false, shaded = false;
  for (int32_t i = 0, n = p.CountPaintFields(style.parser()); i < n; ++i) {
    HostParserPaintField field = nullptr;
    if (p.GetNthPaintField(style.parser(), i, &field) != 0 || !field) continue;
    HostBool extended = 0;
    // Tested before the ordinary fill, so that a freeform gradient field does not also have its
    // covered paint changed.
    if (change.affectFills && p.IsFreeformGradientField &&
        p.IsFreeformGradientField(field, &extended) == 0 && extended) {
      // The shading's points live with the art, not in the style: they are stored there
      // at once, and the fill's own paint, which they cover, is left alone.
      shaded = changePaintDataColors(art, change) || shaded;
    } else if (change.affectFills && p.IsFill(field)) {
      HostFillStyle fill{};
      if (p.GetFill(field, &fill, nullptr) != 0 || fill.color.kind == colorkind::kNone) continue;
      if (changeColor(fill.color, change)) changed = p.SetFill(field, &fill) == 0 || changed;
    } else if (change.affectStrokes && p.IsStroke(field)) {
      HostStrokeStyle stroke{};
      if (p.GetStroke(field, &stroke, nullptr) != 0 || stroke.color.kind == colorkind::kNone)
        continue;
      if (changeColor(stroke.color, change)) changed = p.SetStroke(field, &stroke) == 0 || changed;
    }
  }
  // Field edits reach the art only through apply, while shading was stored already and therefore
  // counts without it.
  taken = (changed && style.apply()) || shaded;
  return taken;
}

}  // namespace

// Each component has its own generator and draws only when its variation is not 0. Turning hue off
// thus leaves the saturation and lightness sequences as they were.
ColorChange drawColorChange(const ColorRandomizerParams& p, ColorGenerators& g) {
  ColorChange c;
  c.affectFills = p.affectfills;
  c.affectStrokes = p.affectstrokes;
  c.useHsluv = p.usehsluv;
  double low = 0, high = 0;
  if (p.huevariation != 0)
    c.hue = drawOne(-p.huevariation, p.huevariation, p.huedistribution, p.huequantize != 0,
                    p.huequantizeval, g.hue);
  if (p.saturationvariation != 0) {
    rangeOf(p.saturationvariation, p.saturationvariationmode, low, high);
    c.saturation = drawOne(low, high, p.saturationdistribution, p.saturationquantize != 0,
                           p.saturationquantizeval, g.saturation);
  }
  if (p.lightnessvariation != 0) {
    rangeOf(p.lightnessvariation, p.lightnessvariationmode, low, high);
    c.lightness = drawOne(low, high, p.lightnessdistribution, p.lightnessquantize != 0,
                          p.lightnessquantizeval, g.lightness);
  }
  return c;
}

bool changeRGB(double& red, double& green, double& blue, const ColorChange& change) {
  return change.useHsluv ? changeHsluv(red, green, blue, change)
                         : changeHsl(red, green, blue, change);
}

bool changeProcessColor(HostColor& colour, const ColorChange& c) {
  // This test also keeps an all-zero change from rewriting colours through the HSLuv round trip.
  if (c.hue == 0 && c.saturation == 0 && c.lightness == 0) return false;
  switch (colour.kind) {
    case colorkind::kGray: {
      if (c.lightness == 0) return false;
      // The gray value is an amount of ink, so it is inverted around the lightness step. A gray of
      // 0.8 is a lightness of 0.2; +50 makes that 0.6 and the gray 0.4.
      colour.c.gray = 1 - lighten(1 - colour.c.gray, c.lightness);
      return true;
    }
    case colorkind::kFour: {
      auto& f = colour.c.four;
      // The three inks are treated as inverted RGB and black is left out, so a colour made of
      // black alone counts as white here.
      double r = 1 - f.cyan, g = 1 - f.magenta, b = 1 - f.yellow;
      if (!changeRGB(r, g, b, c)) return false;
      f.cyan = 1 - r, f.magenta = 1 - g, f.yellow = 1 - b;
      return true;
    }
    case colorkind::kThree: {
      auto& t = colour.c.three;
      return changeRGB(t.red, t.green, t.blue, c);
    }
    default: return false;
  }
}

// Plain and custom colours are changed inside `colour`, while gradients and patterns make it name
// a new object. Stops and pattern art lead back here, so nested paints are reached too.
bool changeColor(HostColor& colour, const ColorChange& change) {
  switch (colour.kind) {
    case colorkind::kGray:
    case colorkind::kFour:
    case colorkind::kThree: return changeProcessColor(colour, change);
    case colorkind::kCustom: return changeCustomColor(colour, change);
    case colorkind::kGradient: return changeGradient(colour, change);
    case colorkind::kPattern: return changePattern(colour, change);
    default: return false;
  }
}

namespace {

template <class Suite>
const Suite* ate() {
  return static_cast<const Suite*>(gTextEngineSuite<Suite>);
}

// A run's fill or stroke colour, changed and set back when it is switched on and assigned.
template <class GetOn, class GetColor, class SetColor>
bool changeRunPaint(HostATECharFeaturesRef f, GetOn getOn, GetColor getColor, SetColor setColor,
                    const ColorChange& change) {
  // The member pointers let one body serve fills and strokes. Once a paint reference is obtained,
  // every path runs to the Release at the end, and the one made for the changed colour is released
  // as soon as it has been set.
  const auto* features = ate<HostATECharFeaturesSuite>();
  const auto* paints = ate<HostTextEnginePaintSuite>();
  const auto* paintRefs = ate<HostATEApplicationPaintSuite>();
  HostBool assigned = false, on = false;
  if ((features->*getOn)(f, &assigned, &on) != 0 || !assigned || !on) return false;
  HostATEApplicationPaintRef paint = nullptr;
  if ((features->*getColor)(f, &assigned, &paint) != 0 || !paint) return false;
  bool set = false;
  HostColor colour{};
  if (assigned && paints->GetAIColor(paint, &colour) == 0 && changeColor(colour, change)) {
    HostATEApplicationPaintRef changed = nullptr;
    if (paints->GetATEApplicationPaint(&colour, &changed) == 0 && changed) {
      set = (features->*setColor)(f, changed) == 0;
      paintRefs->Release(changed);
    }
  }
  paintRefs->Release(paint);
  return set;
}

}  // namespace

bool changeTextColors(HostATETextRunsIteratorRef runs, const ColorChange& change) {
  const auto* iterators = ate<HostATETextRunsIteratorSuite>();
  const auto* ranges = ate<HostATETextRangeSuite>();
  const auto* features = ate<HostATECharFeaturesSuite>();
  if (!runs || !iterators || !ranges || !features || !ate<HostTextEnginePaintSuite>() ||
      !ate<HostATEApplicationPaintSuite>())
    return false;
  bool stored = false;
  // A run that cannot be read is skipped by continue, which still advances the iterator.
  // References taken for a run are released before the next one.
  for (HostBool done = false; iterators->IsDone(runs, &done) == 0 && !done; iterators->Next(runs)) {
    HostATETextRangeRef run = nullptr;
    if (iterators->Item(runs, &run) != 0 || !run) continue;
    HostATECharFeaturesRef f = nullptr;
    if (ranges->GetUniqueCharFeatures(run, &f) == 0 && f) {
      bool set = false;
      if (change.affectFills)
        set = changeRunPaint(f, &HostATECharFeaturesSuite::GetFill,
                             &HostATECharFeaturesSuite::GetFillColor,
                             &HostATECharFeaturesSuite::SetFillColor, change);
      if (change.affectStrokes)
        set = changeRunPaint(f, &HostATECharFeaturesSuite::GetStroke,
                             &HostATECharFeaturesSuite::GetStrokeColor,
                             &HostATECharFeaturesSuite::SetStrokeColor, change) ||
              set;
      // Features are written back only when a paint in them was replaced, so untouched runs get no
      // local override.
      if (set) stored = ranges->SetLocalCharFeatures(run, f) == 0 || stored;
      features->Release(f);
    }
    ranges->Release(run);
  }
  return stored;
}

// Plug-in art shows its result art: that is walked as any art, so that its text, images,
// meshes, gradients and patterns change too. The host's colour visitor reaches the same
// result art, so it runs only when the result art cannot be had: walking both would change
// every plain colour twice.
namespace {

bool changePluginArtColors(HostArtHandle art, const ColorChange& change) {
  HostArtHandle result = nullptr;
  if (sScatterlyPluginGroup->GetPluginArtResultArt(art, &result) == 0 && result)
    return walkColorRandomizerArt(result, change);
  if (!sAIPathStyle) return false;
  int32_t flags = hostvisit::kEffects | hostvisit::kColors;
  if (!change.affectFills) flags |= hostvisit::kNoFills;
  if (!change.affectStrokes) flags |= hostvisit::kNoStrokes;
  HostBool altered = 0;
  // The host takes the callback's data as a non-const pointer, hence a copy of the change.
  ColorChange copy = change;
  sAIPathStyle->AdjustObjectAIColors(art, reinterpret_cast<void*>(&pluginArtColorCallback), &copy,
                                     flags, &altered);
  return altered != 0;
}

}  // namespace

// Tries the style route on the art itself, whatever its type except images and the types left
// alone, then goes by type into what the art contains. A group's own style is therefore changed
// before its children.
bool walkColorRandomizerArt(HostArtHandle art, const ColorChange& change) {
  const int16_t type = artTypeOf(art);
  if (type >= 4 && type <= 7) return false;  // legacy text and placed art stay
  if (type == hostart::kRaster) return recolorImage(art, change);
  bool taken = false;
  bool changed = styleRoute(art, change, taken);
  // Reached only when the style route stored nothing; running both would apply the change twice to
  // the same path.
  if (type == hostart::kPath && !taken && sAIPathStyle) {
    HostPathStyle style{};
    HostBool advanced = 0;
    if (sAIPathStyle->GetPathStyle(art, &style, &advanced) == 0) {
      bool any = false;
      if (style.fillPaint && change.affectFills) any = changeColor(style.fill.color, change) || any;
      if (style.strokePaint && change.affectStrokes)
        any = changeColor(style.stroke.color, change) || any;
      if (any) changed = sAIPathStyle->SetPathStyle(art, &style) == 0 || changed;
    }
  } else if (type == qxartkit::arttype::kMesh) {
    // Mesh colours count as fills, so they stay when fills are switched off.
    if (change.affectFills) changed = changeMeshColors(art, change) || changed;
  } else if (type == qxartkit::arttype::kTextFrame && qxartkit::sAITextFrame) {
    HostATETextRangeRef range = nullptr;
    HostATETextRunsIteratorRef runs = nullptr;
    const auto* ranges = ate<HostATETextRangeSuite>();
    if (ranges && qxartkit::sAITextFrame->GetATETextRange(art, &range) == 0 && range) {
      if (ranges->GetTextRuns(range, &runs) == 0 && runs) {
        changed = changeTextColors(runs, change) || changed;
        ate<HostATETextRunsIteratorSuite>()->Release(runs);
      }
      ranges->Release(range);
    }
  } else if (type == hostart::kSymbol && qxartkit::sAISymbol) {
    // The instance becomes plain art in its place (nudged first by a scale the eye cannot
    // see, the object alone), and that art is walked.
    if (sAITransformArt) {
      constexpr double kNudge = 1.00000001;
      const HostRealMatrix nudge{kNudge, 0, 0, kNudge, 0, 0};
      sAITransformArt->TransformArt(art, &nudge, 1.0, transform::kObjects);
    }
    HostArtHandle expanded = nullptr;
    if (qxartkit::sAISymbol->BreakLinkToSymbol(art, &expanded) == 0 && expanded)
      changed = walkColorRandomizerArt(expanded, change) || changed;
  } else if (type == hostart::kGroup) {
    HostArtHandle child = nullptr;
    if (sAIArt->GetArtFirstChild(art, &child) == 0)
      while (child) {
        // Taken first: the walk may replace the child (a symbol instance).
        HostArtHandle next = nullptr;
        // A failed sibling lookup ends the loop after the current child instead of following an
        // unset handle.
        if (sAIArt->GetArtSibling(child, &next) != 0) next = nullptr;
        changed = walkColorRandomizerArt(child, change) || changed;
        child = next;
      }
  } else if (type == hostart::kPluginGroup && sScatterlyPluginGroup) {
    changed = changePluginArtColors(art, change) || changed;
  }
  return changed;
}

void applyColorChangeToUnit(const ColorRandomizerParams& p, HostArtHandle unit, bool skip,
                            ColorGenerators& g) {
  if (p.huevariation == 0 && p.saturationvariation == 0 && p.lightnessvariation == 0) return;
  // Drawn before the skip test, so a skipped unit uses up its numbers too. Switching the index
  // filter on or off then leaves the colours of the other units the same.
  const ColorChange change = drawColorChange(p, g);
  if (skip) return;
  const TypeFilter types{p.filtertypepath != 0, p.filtertypetext != 0, p.filtertypeimage != 0,
                         p.filtertypemesh != 0, p.filtertypesymbol != 0};
  // Every object handed over gets the same change, so the unit shifts as a whole.
  visitTypeFiltered(unit, p.filterbytype != 0, types,
                    [&](HostArtHandle a) { static_cast<void>(walkColorRandomizerArt(a, change)); },
                    {});
}

// Reseeding at every go makes the same parameters on the same art repeat their result. The
// different offsets start the generators apart even when the stored seeds are equal, and the
// unsigned cast lets a negative seed wrap in a defined way.
void colorRandomizerGo(HostArtHandle art, const ColorRandomizerParams& p, ColorGenerators& g) {
  if (p.huevariation != 0) g.hue.seed(static_cast<uint32_t>(p.hueseed) + 5u);
  if (p.saturationvariation != 0)
    g.saturation.seed(static_cast<uint32_t>(p.saturationseed) + 1000001u);
  if (p.lightnessvariation != 0)
    g.lightness.seed(static_cast<uint32_t>(p.lightnessseed) + 2000000u);
  // Mode 6 is the one filter mode that draws, so the others need no seeding.
  if (p.filterbyindex && p.filterindexmode == 6)
    g.filter.seed(static_cast<uint32_t>(p.filterindexpatternseed) + 3000000u);
  // The list is complete before any unit is changed, so art replaced during a walk does not alter
  // the unit count or the indexes the filter sees.
  const qxartkit::ArtList units = buildArtUnits(art, p.groupinglevel);
  const IndexFilter filter = indexFilterOf(p);
  const auto n = static_cast<int32_t>(units.size());
  for (int32_t i = 0; i < n; ++i) {
    const bool skip = p.filterbyindex && !indexFilterMatches(i, n, filter, g.filter);
    applyColorChangeToUnit(p, units[size_t(i)], skip, g);
  }
}

}  // namespace scatterly::effects
