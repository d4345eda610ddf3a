// The dialog manager's unit codes of the document's ruler units, and their precision.
#pragma once

#include <cstdint>

namespace mottlex {

namespace unitcode {
inline constexpr int32_t kPoints = 1, kInches = 2, kMillimeters = 3, kCentimeters = 4, kPicas = 5,
                         kQ = 8, kPixels = 10, kFeetInches = 13, kMeters = 14, kYards = 15,
                         kFeet = 16;
}

// A document ruler unit value (the host's) as a unit code; 3 and unknown values are points.
int32_t unitCodeOfDocumentUnits(int32_t rulerUnits);
// A "rulerType" preference value as a unit code; 2 and unknown values are points.
int32_t unitCodeOfRulerType(int32_t rulerType);
// The current document's ruler units (read with default 5), else the host preference
// "rulerType" (default 2).
int32_t getRulerUnitsCode();
// Decimals of a unit code: 4 for inches, centimetres, feet and inches, metres, yards and
// feet, else 3.
int32_t getUnitsPrecision(int32_t unitCode);

// A brush size in points on the ruler units' grid: 0.001 inch, 0.5 mm or 0.05 cm (the
// nearest step, halves up); other units keep the size.
double snapSizeToRulerUnits(double points, int32_t unitCode);

// The small and large increments (in points) of a number item in a unit.
struct Increments {
  double small, large;
};
// From the increment keys, read each time (fixed for metres, yards and feet).
Increments incrementsOf(int32_t unitCode);

}  // namespace mottlex
