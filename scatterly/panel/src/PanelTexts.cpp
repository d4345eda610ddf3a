/*
 * Looks up stroke units by a preference number and writes lengths held in points as text in an
 * item's own units. Both lookups scan small constant tables and fall back to points when no row
 * matches. Picas stand apart from the length table because their text has two parts, whole picas
 * and remaining points, and rounding can carry from one to the other.
 */
#include "scatterly/panel/PanelTexts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "plugin_base/TextHelpers.h"

namespace scatterly::panel {

namespace {

constexpr double kPointsPerInch = 72, kMillimetersPerInch = 25.4, kCentimetersPerInch = 2.54;
constexpr double kPointsPerPica = 12;

struct StrokeUnitsRow {
  int32_t preference;
  StrokeUnits units;
};
// One millimetre is 72 / 25.4 points; a sixteenth and a half of an inch are 4.5 and 36.
constexpr StrokeUnitsRow kStrokeUnits[] = {
    {0, {units::kInches, 4.5f, 36.0f, 4}}, {1, {units::kMillimeters, 2.8346457f, 28.346457f, 3}},
    {3, {units::kPicas, 1.0f, 12.0f, 3}},  {4, {units::kCentimeters, 2.8346457f, 28.346457f, 4}},
    {5, {units::kQ, 1.0f, 10.0f, 3}},      {6, {units::kPixels, 1.0f, 10.0f, 3}},
};
constexpr StrokeUnits kPointUnits{units::kPoints, 1.0f, 10.0f, 3};

struct LengthRow {
  int32_t itemUnits;
  double pointsPerUnit;
  const char* suffix;
};
constexpr LengthRow kLengths[] = {
    {units::kInches, kPointsPerInch, " in"},
    {units::kMillimeters, kPointsPerInch / kMillimetersPerInch, " mm"},
    {units::kCentimeters, kPointsPerInch / kCentimetersPerInch, " cm"},
    {units::kPixels, 1, " px"},
};

std::string trimmedDecimal3(double value, char separator) {
  std::string text = formatDecimal3(value, separator);
  pluginbase::trimTrailingZeros(text, separator);
  return text;
}

}  // namespace

StrokeUnits strokeUnitsFor(int32_t preference) {
  for (const StrokeUnitsRow& row : kStrokeUnits)
    if (row.preference == preference) return row.units;
  // Preference 2 has no row in the table, so it ends here along with unknown numbers.
  return kPointUnits;
}

std::string formatDecimal3(double value, char separator) {
  char buffer[128];
  // Rounds to three decimals. A huge value is cut at the buffer's end rather than overrunning it,
  // and may then hold no point, hence the check on find below.
  std::snprintf(buffer, sizeof buffer, "%1.3f", value);
  std::string text = buffer;
  if (separator != '.')
    if (const size_t point = text.find('.'); point != std::string::npos) text[point] = separator;
  return text;
}

std::string formatPanelLength(double points, int32_t itemUnits, char separator) {
  for (const LengthRow& row : kLengths)
    if (row.itemUnits == itemUnits)
      return trimmedDecimal3(points / row.pointsPerUnit, separator) + row.suffix;
  if (itemUnits != units::kPicas) return trimmedDecimal3(points, separator) + " pt";
  const double picas = points / kPointsPerPica;
  auto whole = static_cast<int32_t>(picas);  // toward zero
  // The sign stays with the whole picas: -30 points are -2.5 picas, so whole is -2, the rest is 6
  // and the text reads -2p6.
  double restPoints = std::fabs(picas - whole) * kPointsPerPica;
  // A rest that prints as twelve points (11.9995 and on) is the next whole pica.
  if (std::strtod(formatDecimal3(restPoints, '.').c_str(), nullptr) >= kPointsPerPica) {
    // The carry goes away from zero and has to come before the sign is chosen. For -11.9999 points
    // whole is 0 and the rest prints as 12.000, so whole becomes -1 and brings its own minus.
    whole += picas < 0 ? -1 : 1;
    restPoints = 0;
  }
  const std::string rest = trimmedDecimal3(restPoints, separator);
  // Less than a pica below zero has no sign of its own in the whole picas.
  const std::string sign = points < 0 && whole == 0 ? "-" : "";
  return sign + std::to_string(whole) + "p" + rest;
}

}  // namespace scatterly::panel
