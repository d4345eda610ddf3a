/*
 * Decides whether two targets carry an effect with the same parameters. An adjuster of the wanted
 * type is made for a target and filled from the dictionary of the matching effect in its style;
 * two such adjusters are then compared by type, with a rule for each effect. Most types add the
 * common options to their own values, while some have comparison functions that stand alone. The
 * adjusters are temporary and belong to the caller, so comparing leaves the art as it is.
 */
#include "tintwell/panel/SameParameters.h"

#include <array>
#include <cstring>
#include <tuple>

#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "tintwell/adjusters/BrightnessContrast.h"
#include "tintwell/adjusters/ColorShift.h"
#include "tintwell/adjusters/Curves.h"
#include "tintwell/adjusters/Duotone.h"
#include "tintwell/adjusters/Exposure.h"
#include "tintwell/adjusters/HueSaturation.h"
#include "tintwell/adjusters/Levels.h"
#include "tintwell/adjusters/PrepressCorrect.h"
#include "tintwell/adjusters/SwitchAdjusters.h"
#include "tintwell/adjusters/TemperatureTint.h"
#include "tintwell/halftone/Halftone.h"
#include "tintwell/panel/PanelAdjusters.h"
#include "tintwell/panel/PanelEffects.h"

namespace tintwell {

namespace {

using E = EffectIndex;

// Duotone and Halftone are made here and the other types by makePanelAdjuster. The result can be
// null, which readTargetAdjuster tests for.
std::unique_ptr<SAdjustmentCore> makeAnyAdjuster(TintwellNeoPlugin& plugin, int32_t type) {
  if (type == static_cast<int32_t>(E::Duotone)) return std::make_unique<SDuotone>(plugin.context);
  if (type == static_cast<int32_t>(E::Halftone)) return std::make_unique<SHalftone>(plugin.context);
  return makePanelAdjuster(plugin, type);
}

bool sameInk(const DuotoneInk& a, const DuotoneInk& b) {
  return colorRecordsEqual(a.color, b.color) && a.enabled == b.enabled &&
         a.applyToText == b.applyToText && a.curve == b.curve;
}

// Inks are compared place by place, so the same inks in another order count as different. The
// undercoat is compared last.
bool sameDuotone(const DuotoneParams& a, const DuotoneParams& b) {
  for (size_t k = 0; k < kDuotoneInks; ++k)
    if (!sameInk(a.inks[k], b.inks[k])) return false;
  return a.undercoat == b.undercoat && colorRecordsEqual(a.undercoatColor, b.undercoatColor);
}

// Only these six options count for Prepress Correct. Two effects that differ in another option,
// such as adjustFill, are still the same here. The ties hold references, so nothing is copied for
// the comparison.
bool samePrepressOptions(const CommonAdjustmentOptions& a, const CommonAdjustmentOptions& b) {
  const auto six = [](const CommonAdjustmentOptions& o) {
    return std::tie(o.safeCMYK, o.safeCMYKignorePureBlack, o.Overprint, o.overprintPureBlack,
                    o.overprintPureBlackValue, o.overprintPureBlackText);
  };
  return six(a) == six(b);
}

// Hue/Saturation's values from the colorize values through the six ranges, as its block
// holds them.
bool sameHueSaturation(const SHueSaturation& a, const SHueSaturation& b) {
  // Both blocks start as zeros, so that bytes writeBlock might leave alone cannot make equal
  // parameters look different.
  std::array<uint8_t, SHueSaturation::kBlockBytes> x{}, y{};
  a.writeBlock(x.data());
  b.writeBlock(y.data());
  return x == y;
}

}  // namespace

// Null comes back only if no adjuster can be made. A style that cannot be parsed, or one without
// the effect, gives the adjuster as it stood before any dictionary was read, so a result does not
// prove that the target has the effect.
std::unique_ptr<SAdjustmentCore> readTargetAdjuster(TintwellNeoPlugin& plugin, int32_t type,
                                                    HostArtHandle art) {
  std::unique_ptr<SAdjustmentCore> adjuster = makeAnyAdjuster(plugin, type);
  if (adjuster == nullptr) return nullptr;
  adjuster->parametersChanged(true);
  qxshared::ParsedStyle style(art);
  if (!style.parseable()) return adjuster;
  const auto entries = styleEffectEntries(style.parser());
  const int32_t k = firstMatch(plugin.renderAdjusters, entries, type);
  HostDictionaryRef params = nullptr;
  // The test of k stands first because entries[k] must not be read with a negative index.
  if (k < 0 || sAIArtStyleParser->GetLiveEffectParams(entries[k].entry, &params) != 0 ||
      params == nullptr)
    return adjuster;
  // Values are validated only after a read that succeeded.
  if (adjuster->readDictionary(params) == 0) adjuster->validateParameters();
  // The parameters come with a reference of our own, which is given back once the adjuster has
  // read them, whether or not the read succeeded.
  if (sAICountedObject != nullptr) sAICountedObject->Release(params);
  return adjuster;
}

// The equal indices are what make the casts below valid: each case casts both adjusters to the
// class that belongs to the index.
bool sameAdjustmentParameters(SAdjustmentCore& a, SAdjustmentCore& b) {
  if (a.effectIndex() != b.effectIndex()) return false;
  // Called last in each condition, so the options are compared only when the effect's own values
  // already agree.
  const auto common = [&] {
    return sameCommonOptions(static_cast<SAdjustment&>(a).options,
                             static_cast<SAdjustment&>(b).options);
  };
  switch (static_cast<E>(a.effectIndex())) {
    case E::Invert:
      return static_cast<SInvert&>(a).channels == static_cast<SInvert&>(b).channels && common();
    case E::BrightnessContrast: {
      auto &x = static_cast<SBrightnessContrast&>(a), &y = static_cast<SBrightnessContrast&>(b);
      return x.brightness == y.brightness && x.contrast == y.contrast && common();
    }
    case E::Desaturate:
      return static_cast<SDesaturate&>(a).toblack == static_cast<SDesaturate&>(b).toblack &&
             common();
    // Curves, Levels, Duotone and Halftone leave the whole decision to their own functions;
    // common() is not called for them.
    case E::Curves: return sameCurvesParams(static_cast<SCurves&>(a), static_cast<SCurves&>(b));
    case E::HueSaturation:
      return sameHueSaturation(static_cast<SHueSaturation&>(a), static_cast<SHueSaturation&>(b)) &&
             common();
    case E::Levels: return sameLevelsParams(static_cast<SLevels&>(a), static_cast<SLevels&>(b));
    case E::ColorShift: {
      auto &x = static_cast<SColorShift&>(a), &y = static_cast<SColorShift&>(b);
      return x.shift == y.shift && colorRecordsEqual(x.target, y.target) && common();
    }
    case E::TemperatureTint: {
      auto &x = static_cast<STemperatureTint&>(a), &y = static_cast<STemperatureTint&>(b);
      return x.temperature == y.temperature && x.tint == y.tint && common();
    }
    case E::Exposure: {
      auto &x = static_cast<SExposure&>(a), &y = static_cast<SExposure&>(b);
      return x.exposure == y.exposure && x.offset == y.offset && x.gamma == y.gamma && common();
    }
    case E::Duotone:
      return sameDuotone(static_cast<SDuotone&>(a).params, static_cast<SDuotone&>(b).params);
    case E::Halftone:
      return sameHalftoneParams(static_cast<SHalftone&>(a).params,
                                static_cast<SHalftone&>(b).params);
    case E::PrepressCorrect:
      return samePrepressOptions(static_cast<SAdjustment&>(a).options,
                                 static_cast<SAdjustment&>(b).options);
    // An index without a rule counts as different, which keeps the caller from treating unknown
    // effects as agreed.
    default: return false;
  }
}

}  // namespace tintwell
