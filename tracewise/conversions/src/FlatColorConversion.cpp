/*
 * Finds targeted art that can be converted and replaces its flat fill or stroke colours with
 * two-stop gradients. convertArtFlatColors reads the style, tests each paint, lets
 * makeFlatColorGradient build the gradient, and writes the style back once if anything changed.
 * Each stop's colour comes from the original paint through recipeStopColor, and the angle from
 * flatColorGradientAngle. The context carries the colour model, presets, random source and an
 * optional HSLuv switch that is changed during the work and put back afterwards.
 */
#include "tracewise/conversions/FlatColorConversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <unordered_set>

#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradients/ColorAdjust.h"
#include "tracewise/toolbase/ArtStyles.h"

namespace tracewise {

namespace {

double degrees(double radians) { return radians * 180 / std::numbers::pi; }

// The colour as the adjuster's record: kind and values as the paint holds them, a custom
// colour by its definition.
ColorRecord recordOf(const HostColor& colour) {
  ColorRecord r;
  if (colour.kind == colorkind::kCustom) {
    r.assignFromAIColor(colour);
    return r;
  }
  r.kind = colour.kind;
  // The components are copied as raw bytes in both directions, so the record must be exactly as
  // large as the host's colour data.
  static_assert(sizeof r.components == sizeof colour.c);
  std::memcpy(r.components, &colour.c, sizeof r.components);
  return r;
}

// The adjusted colour, or the colour itself when the adjuster left it as it was (a custom
// colour that no change touched).
HostColor adjusted(const HostColor& colour, int32_t h, int32_t s, int32_t l, bool hsluv,
                   ConversionContext& context) {
  ColorRecord r = recordOf(colour);
  // With a shared switch in the context, the adjuster works on that switch itself and it stays
  // changed on return; makeFlatColorGradient saves and restores it. Without one, the local
  // parameter serves as the flag.
  bool& flag = context.hsluvSwitch != nullptr ? *context.hsluvSwitch : hsluv;
  flag = hsluv;
  adjustColorHsl(r, h, s, l, context.documentColorModel, flag);
  // Zero amounts hand back the input itself, even if the adjuster has rewritten the record.
  if (r.hasCustomColor() || (h == 0 && s == 0 && l == 0)) return colour;
  HostColor out{};
  out.kind = r.kind;
  std::memcpy(&out.c, r.components, sizeof r.components);
  return out;
}

// The defaults mean no change, so a mode that amountsOf does not list leaves the colour as it is.
struct RecipeAmounts {
  int32_t h = 0, s = 0, l = 0;
  bool hsluv = false;
};

// Preset amounts pass through with the sign they are stored with; darken is not negated here. Only
// the custom recipe reads the per-stop changes and the settings' own HSLuv flag.
RecipeAmounts amountsOf(const FctgSettings& settings, int stop, const FctgPresets& p) {
  switch (settings.mode(stop)) {
    case fctgmode::kLighten: return {0, 0, p.lighten, p.lightenHSLuv};
    case fctgmode::kDarken: return {0, 0, p.darken, p.darkenHSLuv};
    case fctgmode::kSaturate: return {0, p.saturate, 0, p.saturateHSLuv};
    case fctgmode::kDesaturate: return {0, p.desaturate, 0, p.desaturateHSLuv};
    case fctgmode::kCustom:
      return {settings.hueChange(stop), settings.saturationChange(stop),
              settings.lightnessChange(stop), settings.useHSLuv};
    default: return {};
  }
}

// Fails on null art, a missing suite or a host error, and sets advanced only on success. Callers
// leave the fill alone when advanced is set.
bool readStyle(HostArtHandle art, HostPathStyle& style, bool& advanced) {
  HostBool adv = 0;
  if (art == nullptr || sAIPathStyle == nullptr ||
      sAIPathStyle->GetPathStyle(art, &style, &adv) != 0)
    return false;
  advanced = adv != 0;
  return true;
}

}  // namespace

// Replaces the lists' former content. One piece of art can enter several lists, for example with a
// flat fill and a gradient stroke.
void collectConvertibleArt(ConvertibleArt& lists) {
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArtSet(set, count);
  lists = ConvertibleArt{};
  // Compound paths already listed, so that each of their members costs one look-up.
  std::unordered_set<HostArtHandle> compounds;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
    // A member of a compound path stands for its parent: the first member met lists the compound
    // and later ones are skipped.
    if (pluginbase::isPathInCompound(art)) {
      HostArtHandle parent = pluginbase::artParent(art);
      if (parent == nullptr || !compounds.insert(parent).second) continue;
      art = parent;
    }
    if (fillOrStrokeIsFlatColor(art)) lists.flatColors.push_back(art);
    if (fillOrStrokeIsGradient(art)) lists.gradients.push_back(art);
    if (fillIsGradient(art)) lists.gradientFills.push_back(art);
  }
  // The loop has no early return, so a set that was obtained reaches this release.
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
}

// Paints that are already gradients, and other kinds not listed, are refused. A custom colour's
// definition is looked up only when spot colours are excluded.
bool isEligibleFlatColor(const HostColor& colour, const FctgSettings& settings) {
  switch (colour.kind) {
    case colorkind::kGray:
    case colorkind::kFour:
    case colorkind::kThree: return true;
    case colorkind::kCustom: return settings.convertSpotColors || !recordOf(colour).isSpot();
    default: return false;
  }
}

// Gives one stop's colour without touching the input, so both stops can be derived from the same
// paint.
HostColor recipeStopColor(const HostColor& colour, const FctgSettings& settings, int stop,
                          ConversionContext& context) {
  const int32_t mode = settings.mode(stop);
  if (mode == fctgmode::kRetain) return colour;
  if (mode == fctgmode::kAlterBlack) {
    const double change = settings.alterBlackChange(stop);
    switch (context.documentColorModel) {
      case 2: {
        HostColor out = colour;
        // Black runs from 0 to 1 and the change is in percent: 0.25 with a change of 30 gives
        // 0.55, and 0.9 stops at 1. Other colour kinds pass unchanged.
        if (out.kind == colorkind::kFour)
          out.c.four.black = std::clamp(out.c.four.black + change / 100, 0.0, 1.0);
        return out;
      }
      case 1:
        // The black change is applied as lightness of the opposite sign here: 30 more black
        // becomes lightness -30.
        return adjusted(colour, 0, 0, -static_cast<int32_t>(change), settings.useHSLuv, context);
      default: return colour;
    }
  }
  const RecipeAmounts a = amountsOf(settings, stop, context.presets);
  return adjusted(colour, a.h, a.s, a.l, a.hsluv, context);
}

// Random mode takes a new draw on each call, so the fill and stroke of one path can get different
// angles. Relative mode returns 0 for anything but a plain path with readable points, compound
// paths included.
double flatColorGradientAngle(const FctgSettings& settings, HostArtHandle art,
                              ConversionContext& context) {
  switch (settings.angleMode) {
    case fctgangle::kRandom: return (context.uniform ? context.uniform() : 0.0) * 360 - 180;
    case fctgangle::kRelative: {
      if (art == nullptr || pluginbase::artType(art) != hostart::kPath) return 0;
      int16_t n = 0;
      if (sAIPath->GetPathSegmentCount(art, &n) != 0 || n <= 0) return 0;
      const auto anchor = [art, n](int32_t index, HostRealPoint& p) {
        HostPathSegment s{};
        // An index past the end uses the last point: on a three-point path, index 5 reads point 2.
        const int16_t k = static_cast<int16_t>(std::min<int32_t>(index, n - 1));
        if (sAIPath->GetPathSegments(art, k, 1, &s) != 0) return false;
        p = s.p;
        return true;
      };
      HostRealPoint a{}, b{};
      if (!anchor(settings.angleRelativeFromAnchorIndex, a) ||
          !anchor(settings.angleRelativeToAnchorIndex, b))
        return 0;
      double angle = degrees(std::atan2(b.v - a.v, b.h - a.h));
      // Same range as the preview angle: a direction of -90 is returned as 270.
      if (angle < 0) angle += 360;
      return angle;
    }
    default: return settings.angleAbsoluteVal;
  }
}

// Replaces paint only after both stops are set; on failure it returns false and paint is
// unchanged.
bool makeFlatColorGradient(HostColor& paint, const FctgSettings& settings, HostArtHandle art,
                           ConversionContext& context) {
  if (sAIGradient == nullptr) return false;
  // Remembered before any stop is computed, because each adjusted colour may overwrite the switch.
  const bool switchBefore = context.hsluvSwitch != nullptr && *context.hsluvSwitch;
  const auto restore = [&] {
    if (context.hsluvSwitch != nullptr) *context.hsluvSwitch = switchBefore;
  };
  HostGradientHandle gradient = nullptr;
  if (sAIGradient->NewGradient(&gradient) != 0 || gradient == nullptr) return false;
  bool made = true;
  for (int16_t k = 0; k < 2 && made; ++k) {
    HostGradientStop stop{};
    made = sAIGradient->GetNthGradientStop(gradient, k, &stop) == 0;
    if (!made) break;
    stop.color = recipeStopColor(paint, settings, k, context);
    // The midpoint belongs to the span between the two stops and is held by the first, so the
    // second keeps what the host gave it. A setting of 500 becomes 50.
    if (k == 0) stop.midPoint = settings.midPoint / 10;
    stop.opacity = settings.opacity(k);
    made = sAIGradient->SetNthGradientStop(gradient, k, &stop) == 0;
  }
  // Comes before the failure test so that the switch is put back on both outcomes.
  restore();
  if (!made) {
    // The paint keeps its flat colour, and no unused gradient stays in the document.
    (void)sAIGradient->DeleteGradient(gradient);
    return false;
  }
  HostColor out{};
  out.kind = colorkind::kGradient;
  out.c.gradient.gradient = gradient;
  out.c.gradient.origin = {0, 0};
  out.c.gradient.angle = flatColorGradientAngle(settings, art, context);
  out.c.gradient.length = -1;
  out.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
  out.c.gradient.hiliteAngle = 0;
  out.c.gradient.hiliteLength = 0;
  paint = out;
  return true;
}

// True only if at least one paint was converted and the host accepted the new style. Fill and
// stroke are independent: if one gradient fails, the other is still written.
bool convertArtFlatColors(HostArtHandle art, const FctgSettings& settings,
                          ConversionContext& context) {
  HostPathStyle style{};
  bool advanced = false;
  if (!readStyle(art, style, advanced)) return false;
  // With advanced set only the stroke can be converted, so there is nothing to do when strokes are
  // off.
  if (advanced && !settings.affectStrokes) return false;
  bool changed = false;
  if (settings.affectFills && !advanced && style.fillPaint &&
      isEligibleFlatColor(style.fill.color, settings))
    changed |= makeFlatColorGradient(style.fill.color, settings, art, context);
  // Each paint gets a gradient of its own, even when fill and stroke have the same colour.
  if (settings.affectStrokes && style.strokePaint &&
      isEligibleFlatColor(style.stroke.color, settings))
    changed |= makeFlatColorGradient(style.stroke.color, settings, art, context);
  if (!changed) return false;
  return sAIPathStyle->SetPathStyle(art, &style) == 0;
}

// Repeats the tests of convertArtFlatColors, fill before stroke, so the preview shows a colour
// that would be converted. Keep the two in step. On false, colour is left untouched.
bool fctgPreviewColorOf(HostArtHandle art, const FctgSettings& settings, HostColor& colour) {
  HostPathStyle style{};
  bool advanced = false;
  if (!readStyle(art, style, advanced)) return false;
  if (advanced && !settings.affectStrokes) return false;
  if (settings.affectFills && !advanced && style.fillPaint &&
      isEligibleFlatColor(style.fill.color, settings)) {
    colour = style.fill.color;
    return true;
  }
  if (settings.affectStrokes && style.strokePaint &&
      isEligibleFlatColor(style.stroke.color, settings)) {
    colour = style.stroke.color;
    return true;
  }
  return false;
}

}  // namespace tracewise
