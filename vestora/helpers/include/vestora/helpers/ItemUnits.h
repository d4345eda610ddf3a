// Numeric edit items in the user's units, the hint area of the preferences dialogs, and
// the settings-file popup lists, through the dialog manager's suites.
#pragma once

#include <vector>

#include "QXDM/ADMSuites.h"

namespace qxshared {
struct SettingsFileEntry;
}

namespace vestora {

using qxshared::SettingsFileEntry;

// The product's preference section.
inline constexpr const char* kPreferenceSection = "Vestora";

// Units, small and large increments and decimals of the document's ruler units (the
// increments of inches, millimetres, centimetres, picas, pixels and points are the
// user's, read from the product's preferences).
void applyRulerUnitsToItem(ADMItemRef item);
// The same from the host's stroke-unit preference, with fixed increments.
void applyStrokeUnitsToItem(ADMItemRef item);
// Refills a popup list from the entries not marked deleted; each entry's text is its
// display name, its id its position in the list, its user value its index in `entries`.
void fillSettingsFilePopup(ADMListRef list, const std::vector<SettingsFileEntry>& entries);

}  // namespace vestora
