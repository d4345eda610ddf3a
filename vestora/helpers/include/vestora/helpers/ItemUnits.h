// Numeric edit items in the stroke units, the hint area of the preferences dialogs, and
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

// Units, small and large increments and decimals from the host's stroke-unit
// preference, with fixed increments (the ruler units: qxartkit::applyRulerUnitsToItem with
// kPreferenceSection).
void applyStrokeUnitsToItem(ADMItemRef item);
// Refills a popup list from the entries not marked deleted; each entry's text is its
// display name, its id its position in the list, its user value its index in `entries`.
void fillSettingsFilePopup(ADMListRef list, const std::vector<SettingsFileEntry>& entries);

}  // namespace vestora
