// Items of Mottlex's panels and dialogs: number items in the document's units, the
// panels' footer (banner and help button) and the preference dialogs' hint.
#pragma once

#include <array>
#include <cstddef>

#include "QXDM/ADMTypes.h"

namespace mottlex {

// The panels' banner and help button items.
inline constexpr int32_t kBannerItem = 99, kHelpButtonItem = 100;

// Gives a number item the document's ruler units, the small and large increments of those
// units (single precision) and shows its units.
void setNumberItemUnits(ADMItemRef item);

// The banner across the top of the panel, 16 pixels high; with help buttons the help
// button takes its right 24 pixels.
void layoutPanelFooter(ADMDialogRef panel, bool helpButtons);

// The hint of the preference dialogs: 512 wide characters, terminated.
inline constexpr size_t kHintUnits = 512;
using PreferenceHint = std::array<char16_t, kHintUnits>;
void setDefaultPreferenceHint(PreferenceHint& hint);
// Draws the hint in the dialog manager's small text style, 3 pixels below the item's top.
void drawPreferenceHint(ADMItemRef item, ADMDrawerRef drawer, const PreferenceHint& hint);

}  // namespace mottlex
