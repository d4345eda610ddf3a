// A record read from a settings file put in order for its kind: the method and
// distributions it read, ranges in order, lists within their limits, colour lists fitted to
// the document; and the values kept with art and effects brought into range.
#include "scatterly/settings/SettingsFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>
#include <variant>

#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "products/shared/artkit/ColorEntries.h"
#include "SettingsFile_p.h"

namespace scatterly {

using namespace settingsfile;

// Changes the record in place, and only the fields of its own kind. The method and distributions
// are stored as passed, with no range check here, so the caller must pass values already fit to
// keep. Kinds with one distribution ignore distribution2; live effects and the default case ignore
// all three arguments.
void normaliseSection(KindSettings& r, int32_t method, int32_t distribution1,
                      int32_t distribution2) {
  switch (r.kind) {
    case kRotation:
      r.rotation_method = method;
      r.rotation_distribution = distribution1;
      orderRange(r.rotation_val_low, r.rotation_val_centre, r.rotation_val_high);
      // The limits apply to the listed values only: the range ends above are ordered without being
      // given any limits.
      clampList(r.rotation_set_values, -kFullTurn, kFullTurn);
      return;
    case kScaling: {
      r.scaling_method = method;
      r.scalingH_distribution = distribution1;
      r.scalingV_distribution = distribution2;
      // Ends are swapped first, then the centre is chosen. Reciprocal ends such as 0.5 and 2 give
      // 1 / 0.5 / 2 = 1, so the centre is 1 and not the midpoint 1.25. For 0.5 and 3 the
      // difference from 1 is about 0.33, so the midpoint 1.75 is used.
      const auto scalingCentre = [](double& low, double& centre, double& high) {
        if (high < low) std::swap(low, high);
        centre = std::fabs(1 - 1 / low / high) < kReciprocalTolerance ? 1 : (low + high) / 2;
      };
      scalingCentre(r.scalingH_val_low, r.scalingH_val_centre, r.scalingH_val_high);
      scalingCentre(r.scalingV_val_low, r.scalingV_val_centre, r.scalingV_val_high);
      // With both axes off the range would act on nothing, so both are turned on. A single enabled
      // axis is left as it was read.
      if (r.scalingH_rangeEnable == 0 && r.scalingV_rangeEnable == 0) {
        r.scalingH_rangeEnable = r.scalingV_rangeEnable = 1;
      }
      clampList(r.scalingH_set_values, kScaleMin, kScaleMax);
      clampList(r.scalingV_set_values, kScaleMin, kScaleMax);
      return;
    }
    case kOffsetXY:
      r.offsetXY_method = method;
      r.offsetX_distribution = distribution1;
      r.offsetY_distribution = distribution2;
      orderRange(r.offsetX_val_low, r.offsetX_val_centre, r.offsetX_val_high);
      orderRange(r.offsetY_val_low, r.offsetY_val_centre, r.offsetY_val_high);
      // Same rule as for scaling: both flags at 0 become both 1, while one axis alone stays a
      // valid choice.
      if (r.offsetX_rangeEnable == 0 && r.offsetY_rangeEnable == 0) {
        r.offsetX_rangeEnable = r.offsetY_rangeEnable = 1;
      }
      clampList(r.offsetX_set_values, -kCanvasLimit, kCanvasLimit);
      clampList(r.offsetY_set_values, -kCanvasLimit, kCanvasLimit);
      return;
    case kOffsetDA:
      r.offsetDA_method = method;
      r.offsetD_distribution = distribution1;
      r.offsetA_distribution = distribution2;
      orderRange(r.offsetD_val_low, r.offsetD_val_centre, r.offsetD_val_high);
      orderRange(r.offsetA_val_low, r.offsetA_val_centre, r.offsetA_val_high);
      // Distances may be negative, down to the canvas limit, and angles may reach a full turn
      // either way.
      clampList(r.offsetD_set_values, -kCanvasLimit, kCanvasLimit);
      clampList(r.offsetA_set_values, -kFullTurn, kFullTurn);
      return;
    case kStrokeWeight:
      r.strokeweight_method = method;
      r.strokeweight_distribution = distribution1;
      orderRange(r.strokeweight_val_low, r.strokeweight_val_centre, r.strokeweight_val_high);
      clampList(r.strokeweight_set_values, 0, kStrokeWeightMax);
      return;
    case kOpacity:
      r.opacity_method = method;
      r.opacity_distribution = distribution1;
      orderRange(r.opacity_val_low, r.opacity_val_centre, r.opacity_val_high);
      // Opacity is held as a fraction, so 1 is the upper limit, not 100.
      clampList(r.opacity_set_values, 0, 1);
      return;
    case kColor: {
      r.color_method = method;
      r.color_distribution = distribution1;
      // Repeats are dropped before the colours are fitted to the document, so entries are compared
      // as they were read. A list of one has nothing to repeat.
      if (r.color_set_values.size() > 1 && r.color_set_values_allowDups == 0) {
        dropRepeatedColors(r.color_set_values);
      }
      fitColorsToDocument(r.color_set_values);
      // Equal ends at 0 or at 360 stand for the whole circle and become 0 to 360. Equal ends
      // elsewhere, such as 90 and 90, stay a single hue.
      const bool emptyArc = r.colorH_val_low == r.colorH_val_high &&
                            (r.colorH_val_low == 0 || r.colorH_val_low == kFullTurn);
      if (emptyArc) {
        r.colorH_val_low = 0;
        r.colorH_val_high = kFullTurn;
      }
      // Must follow the widening above, so the centre belongs to the final arc. Hue ends are not
      // swapped here as saturation and brightness are: 350 to 10 crosses 0, and reversed it would
      // be a different arc.
      r.colorH_val_centre = hueRangeCentre(r.colorH_val_low, r.colorH_val_high);
      orderRange(r.colorS_val_low, r.colorS_val_centre, r.colorS_val_high);
      orderRange(r.colorB_val_low, r.colorB_val_centre, r.colorB_val_high);
      return;
    }
    case kLiveEffect:
      for (int32_t slot = 0; slot < kLiveEffectSlotCount; ++slot) {
        LiveEffectParam& entry = r.leparam_entries[slot];
        const int32_t type = typeOfSlot(slot);
        orderRange(entry.val_low, entry.val_centre, entry.val_high);
        // Limits depend on the slot's type; a type whose limits are both 0 leaves its list
        // unclamped.
        clampList(entry.set_values, leParamMinimum(type), leParamMaximum(type));
      }
      // Distance and angle are handled as a pair. Neighbouring arguments share a type, so a
      // swapped pair would still compile: keep distance before angle.
      normaliseShadowPosition(
          r.leparam_qxblockshadowpositionD_set_values, r.leparam_qxblockshadowpositionD_val_low,
          r.leparam_qxblockshadowpositionD_val_centre, r.leparam_qxblockshadowpositionD_val_high,
          r.leparam_qxblockshadowpositionA_set_values, r.leparam_qxblockshadowpositionA_val_low,
          r.leparam_qxblockshadowpositionA_val_centre, r.leparam_qxblockshadowpositionA_val_high,
          r.leparam_qxblockshadowpositionD_rangeEnable,
          r.leparam_qxblockshadowpositionA_rangeEnable, kBlockShadowListMax);
      // Differs from the block shadow in its distance list limit, 1000 instead of 16000.
      normaliseShadowPosition(
          r.leparam_dropshadowpositionD_set_values, r.leparam_dropshadowpositionD_val_low,
          r.leparam_dropshadowpositionD_val_centre, r.leparam_dropshadowpositionD_val_high,
          r.leparam_dropshadowpositionA_set_values, r.leparam_dropshadowpositionA_val_low,
          r.leparam_dropshadowpositionA_val_centre, r.leparam_dropshadowpositionA_val_high,
          r.leparam_dropshadowpositionD_rangeEnable, r.leparam_dropshadowpositionA_rangeEnable,
          kShadowDistanceMax);
      return;
    default:  // Stacking Order: nothing to put in order
      return;
  }
}

// ---- Values kept with art and effects ----

double sanitizeAccumulatedRotation(double degrees) {
  // A huge or non-finite angle would make every later "reduce by a turn" loop run
  // forever: non-finite counts as no rotation, the rest is reduced in one step.
  if (!std::isfinite(degrees)) return 0;
  // The sign is kept and the result lies strictly between -360 and 360: 725 gives 5, -725 gives
  // -5, and 360 gives 0.
  return std::fmod(degrees, kFullTurn);
}

// Out-of-range modes go to the nearer end: -3 becomes 0 and 7 becomes 1.
int32_t clampDistanceMode(int32_t mode) { return std::clamp(mode, 0, 1); }

}  // namespace scatterly
