#include "products/shared/artkit/ItemUnits.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "plugin_base/ProductSuites.h"
#include "products/shared/ViewState.h"

namespace qxartkit {
namespace {

namespace unit = qxshared::unit;

// By ruler unit; the last row serves every other unit (points, Q).
constexpr UnitSteps kRulerSteps[] = {
    {unit::kInches, "SIInches", 4.5, "LIInches", 36, 4},
    {unit::kFeetInches, "SIInches", 4.5, "LIInches", 36, 4},
    {unit::kMillimeters, "SIMillimeters", 2.834645669291339, "LIMillimeters", 28.346456692913385,
     3},
    {unit::kCentimeters, "SICentimeters", 2.834645669291339, "LICentimeters", 28.346456692913385,
     4},
    {unit::kPicas, "SIPicas", 1, "LIPicas", 12, 3},
    {unit::kPixels, "SIPixels", 1, "LIPixels", 10, 3},
    {unit::kMeters, nullptr, 283.46456692913387, nullptr, 2834.6456692913384, 4},
    {unit::kYards, nullptr, 216, nullptr, 2592, 4},
    {unit::kFeet, nullptr, 86.4, nullptr, 864, 4},
    {0, "SIPoints", 1, "LIPoints", 10, 3},
};

// The longest step a user may store: 180 inches.
constexpr double kLongestStep = 12960;

// A stored step that is not finite or not above 0 is no step: the unit's own stays; a
// longer one than any length field holds is cut to the longest.
double preferenceStep(const char* section, const char* key, double fallback) {
  double value = fallback;
  if (!key || !sAIPreference || sAIPreference->GetRealPreference(section, key, &value) != 0 ||
      !std::isfinite(value) || value <= 0)
    return fallback;
  return std::min(value, kLongestStep);
}

}  // namespace

void applyRulerUnitsToItem(ADMItemRef item, const char* section, double factor) {
  const int32_t u = qxshared::getRulerUnits();
  const UnitSteps* row = &kRulerSteps[std::size(kRulerSteps) - 1];
  for (const UnitSteps& s : kRulerSteps)
    if (s.unitCode == u) {
      row = &s;
      break;
    }
  applyUnitSteps(item, *row, u, section, factor);
}

void applyUnitSteps(ADMItemRef item, const UnitSteps& steps, int32_t unitCode, const char* section,
                    double factor) {
  admItemSuite->SetUnits(item, unitCode);
  admItemSuite->SetSmallIncrement(
      item, static_cast<float>(preferenceStep(section, steps.smallKey, steps.small) * factor));
  admItemSuite->SetLargeIncrement(
      item, static_cast<float>(preferenceStep(section, steps.largeKey, steps.large) * factor));
  admItemSuite->SetPrecision(item, steps.decimals);
}

}  // namespace qxartkit
