// The set-values beside the value lists: which one each entry field holds for a kind or
// live-effect parameter, how the sync shows it and how a typed, added or picked value is
// kept.
#include <algorithm>
#include <cmath>

#include "MainPanel_p.h"

namespace scatterly::panel::detail {

namespace {

constexpr int32_t kSingleField = 9, kFirstField = 15, kSecondField = 22;
constexpr int32_t kLastTintwellType = 6;  // types 0 to 6 take whole numbers

// The set-values of the twenty live-effect slots, in slot order (types 0 to 11, 13 to 20).
double* slotSetValue(ScatterlyPreferences& p, int32_t slot) {
  double* const slots[kLiveEffectSlotCount] = {
      &p.tnBrightness,  &p.tnContrast,       &p.tnHue,          &p.tnHueC,
      &p.tnSaturation,  &p.tnSaturationC,    &p.tnLightness,    &p.offsetDistance,
      &p.puckerBloat,   &p.roughenSizeA,     &p.roughenSizeR,   &p.roughenDetail,
      &p.nibwaveSize,   &p.featherRadius,    &p.innerGlowBlur,  &p.innerGlowOpacity,
      &p.outerGlowBlur, &p.outerGlowOpacity, &p.dropShadowBlur, &p.dropShadowOpacity};
  return slot >= 0 && slot < kLiveEffectSlotCount ? slots[slot] : nullptr;
}

// The two lists' set-values of a two-value kind or a shadow position.
double* pairSetValue(ScatterlyPreferences& p, const KindSettings& r, bool first) {
  switch (r.kind) {
    case kScaling: return first ? &p.scaleH : &p.scaleV;
    case kOffsetXY: return first ? &p.offsetX : &p.offsetY;
    case kOffsetDA: return first ? &p.distance : &p.angle;
    case kLiveEffect:
      if (r.leparam_type == kBlockShadowPositionType)
        return first ? &p.blockShadowDistance : &p.blockShadowAngle;
      if (r.leparam_type == kDropShadowPositionType)
        return first ? &p.dropShadowDistance : &p.dropShadowAngle;
      return nullptr;
    default: return nullptr;
  }
}

bool wholeNumbers(const KindSettings& r) {
  return r.kind == kLiveEffect && r.leparam_type >= 0 && r.leparam_type <= kLastTintwellType;
}

}  // namespace

double* setValueOf(const PanelModel& m, const KindSettings& r, int32_t field) {
  if (!m.setValues) return nullptr;
  ScatterlyPreferences& p = *m.setValues;
  if (field == kFirstField || field == kSecondField)
    return pairSetValue(p, r, field == kFirstField);
  if (field != kSingleField) return nullptr;
  switch (r.kind) {
    case kRotation: return &p.rotation;
    case kStrokeWeight: return &p.strokeWeight;
    case kOpacity: return &p.opacity;
    case kLiveEffect: return slotSetValue(p, liveEffectParamSlot(r.leparam_type));
    default: return nullptr;
  }
}

void showSetValues(ADMDialogRef d, const PanelModel& m, const KindSettings& r) {
  for (int32_t field : {kSingleField, kFirstField, kSecondField}) {
    double* value = setValueOf(m, r, field);
    if (!value) continue;
    if (field == kSingleField && r.kind == kLiveEffect) {
      const int32_t type = r.leparam_type;
      const double low = leParamMinimum(type), high = leParamMaximum(type);
      *value = std::clamp(std::isfinite(*value) ? *value : 0.0, low, high);
    }
    const double shown = *value * listFactor(r);
    admItemSuite->SetRealValue(itemOf(d, field), wholeNumbers(r) ? std::round(shown) : shown);
  }
}

double keepSetValue(const PanelModel& m, const KindSettings& r, int32_t field, double shown,
                    bool adding) {
  double kept = shown / listFactor(r);
  if (adding && wholeNumbers(r)) kept = std::round(kept);
  if (double* value = setValueOf(m, r, field)) *value = kept;
  return kept;
}

}  // namespace scatterly::panel::detail

namespace scatterly::panel {

void takePanelPreferences(PanelModel& m, const ScatterlyPreferences& p) {
  m.currentColor = p.color;
  m.lastEffectParameter[0] = p.tintwellChoice;
  m.lastEffectParameter[1] = p.roughenChoice;
  m.lastEffectParameter[2] = p.innerGlowChoice;
  m.lastEffectParameter[3] = p.outerGlowChoice;
}

void givePanelPreferences(const PanelModel& m, ScatterlyPreferences& p) {
  p.color = m.currentColor;
  p.tintwellChoice = m.lastEffectParameter[0];
  p.roughenChoice = m.lastEffectParameter[1];
  p.innerGlowChoice = m.lastEffectParameter[2];
  p.outerGlowChoice = m.lastEffectParameter[3];
}

}  // namespace scatterly::panel
