// Stroke weights in the units the user chose for strokes in the host's preferences, and
// the texts the panel's value lists draw for lengths.
#pragma once

#include <cstdint>
#include <string>

namespace scatterly::panel {

// The dialog manager's item units for lengths (6 percent and 7 degrees are not lengths).
namespace units {
inline constexpr int32_t kPoints = 1, kInches = 2, kMillimeters = 3, kCentimeters = 4, kPicas = 5,
                         kQ = 8, kPixels = 10;
}  // namespace units

// A field's set-up for stroke weights: its units, its increments in points (single
// precision, as the host stores them) and its precision.
struct StrokeUnits {
  int32_t itemUnits;
  float smallIncrement, largeIncrement;
  int32_t precision;
  bool operator==(const StrokeUnits&) const = default;
};

// The host's preference "strokeUnits" with no product section; points when it is missing.
inline constexpr const char* kStrokeUnitsPreference = "strokeUnits";
inline constexpr int32_t kStrokeUnitsDefault = 2;
// The set-up for a value of "strokeUnits"; points for codes it does not know.
StrokeUnits strokeUnitsFor(int32_t preference);

// "%1.3f" with the user's decimal separator in place of the point.
std::string formatDecimal3(double value, char separator);

// A length in points as the value lists write it in those item units: a number with at
// most three decimals and no trailing zeros, and the unit's suffix; picas as "<whole>p<rest
// in points>"; units that are not a length here (Q among them) in points.
std::string formatPanelLength(double points, int32_t itemUnits, char separator);

}  // namespace scatterly::panel
