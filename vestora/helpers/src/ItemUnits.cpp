/*
 * Sets a dialog item up for the host's current stroke unit and fills the settings file popup. The
 * preference value is itself the row index into kStrokeSteps, so the order of the rows matters:
 * moving one would give its unit to another preference value.
 */
#include "vestora/helpers/ItemUnits.h"

#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ItemUnits.h"
#include "vestora/helpers/EffectParams.h"
#include "products/shared/SettingsDialogs.h"
#include "products/shared/ViewState.h"

namespace vestora {

namespace {

using qxartkit::UnitSteps;

// By the host's "strokeUnits" value 0..10; 2 and anything else give points.
constexpr UnitSteps kStrokeSteps[] = {
    {qxshared::unit::kInches, nullptr, 4.5f, nullptr, 36, 4},
    {qxshared::unit::kMillimeters, nullptr, 2.8346457f, nullptr, 28.346457f, 3},
    {qxshared::unit::kPoints, nullptr, 1, nullptr, 10, 3},
    {qxshared::unit::kPicas, nullptr, 1, nullptr, 12, 3},
    {qxshared::unit::kCentimeters, nullptr, 2.8346457f, nullptr, 28.346457f, 4},
    {qxshared::unit::kQ, nullptr, 1, nullptr, 10, 3},
    {qxshared::unit::kPixels, nullptr, 1, nullptr, 10, 3},
    {qxshared::unit::kFeetInches, nullptr, 1, nullptr, 10, 3},
    {qxshared::unit::kMeters, nullptr, 283.46457f, nullptr, 2834.6458f, 4},
    {qxshared::unit::kYards, nullptr, 216, nullptr, 2592, 4},
    {qxshared::unit::kFeet, nullptr, 86.4f, nullptr, 864, 4},
};

}  // namespace

void applyStrokeUnitsToItem(ADMItemRef item) {
  // Stays at 2, the points row, when there is no preference suite to ask.
  int32_t value = 2;
  if (sAIPreference) sAIPreference->GetIntegerPreference(nullptr, "strokeUnits", &value);
  // The range test comes before the table is indexed: 1 picks the millimetre row, while -1 or 11
  // falls back to row 2.
  const UnitSteps& row = value >= 0 && value < static_cast<int32_t>(std::size(kStrokeSteps))
                             ? kStrokeSteps[value]
                             : kStrokeSteps[2];
  qxartkit::applyUnitSteps(item, row, row.unitCode, kPreferenceSection);
}

void fillSettingsFilePopup(ADMListRef list, const std::vector<SettingsFileEntry>& entries) {
  qxshared::fillSettingsManageList(list, entries);
}

}  // namespace vestora
