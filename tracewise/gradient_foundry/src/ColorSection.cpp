#include "tracewise/gradient_foundry/ColorSection.h"

#include "tracewise/gradient_foundry/StopColorEditor.h"
#include "tracewise/gradients/ColorAdjust.h"
#include "tracewise/gradients/ColorOps.h"

namespace tracewise {

ColorSectionItems colorSectionItems(const ColorSectionState& s) {
  ColorSectionItems out;
  auto set = [&out](int32_t from, int32_t to, bool shown, bool enabled) {
    for (int32_t id = from; id <= to; ++id) {
      out.visible[id] = shown;
      out.enabled[id] = enabled;
    }
  };
  if (s.adjustMode) {
    set(36, 48, true, true);
    set(50, 50, true, true);
    set(49, 49, s.spotAffected, true);
    set(51, 51, s.useHsluv, true);
    return out;
  }
  set(52, 53, true, true);
  set(72, 72, true, true);
  const bool on = s.stopSelected && s.colorToSet;
  const int32_t rows = componentCount(s.model);
  for (int32_t j = 0; j < rows; ++j) set(56 + 4 * j, 59 + 4 * j, true, on);
  set(74, 74, s.model == colormodel::kTint, on);
  return out;
}

bool adjustmentTouchesSpot(const GradientModel& g) {
  const bool none = g.countSelectedStops(false) == 0;
  for (const GradientStop& s : g.stops)
    if ((none || s.selected) && s.color.isSpot()) return true;
  return false;
}

void previewAdjustment(GradientModel& g, const AdjustAmounts& a, int32_t documentColorModel,
                       bool useHsluv) {
  const bool temporary = g.countSelectedStops(false) == 0;
  if (temporary) g.selectAllStops();
  for (GradientStop& s : g.stops) {
    if (!s.selected || s.color.isSpot()) continue;
    adjustColorHsl(s.color, a.hue, a.saturation, a.lightness, documentColorModel, useHsluv);
    toDisplayRGB16(s.color, s.displayColor);
  }
  if (temporary) g.clearStopSelection();
}

const char* colorSectionInfoText(int32_t id) {
  switch (id) {
    case 35: return "Click to switch between 'Adjust Colors' mode and 'Set Colors' mode.";
    case 48:
      return "Adjust the color of the selected stop(s). Stops with spot colors will not be "
             "changed. Alt-click to reset all values.";
    case 39:
    case 42:
    case 45: return "Click to reset this slider's value.";
    case 40: return "Amount to change the hue (changes are previewed when moving the slider).";
    case 43:
      return "Amount to change the saturation (changes are previewed when moving the slider).";
    case 46:
      return "Amount to change the lightness (changes are previewed when moving the slider).";
    default: return nullptr;
  }
}

}  // namespace tracewise
