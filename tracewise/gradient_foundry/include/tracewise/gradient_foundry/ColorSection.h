// The Gradient Foundry's colour section: Adjust Colors or Set Colors, which of items 36 to
// 74 each shows and enables, and the adjustment previewed on the ramp (never in the
// document) while the pointer rests on Adjust or an amount slider is dragged.
#pragma once

#include <array>
#include <cstdint>

#include "tracewise/gradient_foundry/StopCommands.h"
#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

struct ColorSectionItems {
  std::array<bool, 80> visible{}, enabled{};
  bool has(int32_t id) const { return id >= 0 && id < 80; }
};

struct ColorSectionState {
  bool adjustMode = false;
  int32_t model = 1;  // the Set Colors model, 0..5
  bool stopSelected = false;
  bool colorToSet = false;  // the Set Colors colour is not of kind none
  bool spotAffected = false;  // an affected stop holds a spot colour
  bool useHsluv = false;
};
// Items 36 to 74 of the section shown (the others are left false).
ColorSectionItems colorSectionItems(const ColorSectionState& s);

// Whether any stop an adjustment affects (the selected ones, or all when none is) holds a
// spot colour.
bool adjustmentTouchesSpot(const GradientModel& g);

// The adjustment applied to the panel's gradient: the selected stops, or every stop when
// none is (left unselected afterwards), spot colours kept.
void previewAdjustment(GradientModel& g, const AdjustAmounts& amounts, int32_t documentColorModel,
                       bool useHsluv);

// Information texts of the section's items on pointer enter; null for another item.
const char* colorSectionInfoText(int32_t itemId);

}  // namespace tracewise

namespace tracewise {

// What the pointer entering control `id` does to the panel's information text: the text
// put in the box (null keeps the one it holds), whether the box is shown, and the
// tracker's answer. The Adjust controls speak only in Adjust Colors, the Set Colors ones
// only in Set Colors; `model` picks a component field's text.
struct InfoTextEntry {
  const char* text = nullptr;
  bool show = true;
  bool result = true;
};
InfoTextEntry infoTextOnEnter(int32_t id, bool adjustMode, int32_t model);

}  // namespace tracewise
