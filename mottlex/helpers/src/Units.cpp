#include "mottlex/helpers/Units.h"

#include <cmath>

#include "mottlex/helpers/Preferences.h"
#include "plugin_base/ProductSuites.h"

namespace mottlex {

namespace {

struct UnitRow {
  int32_t documentUnits, rulerType, code;
};
constexpr UnitRow kUnits[] = {
    {1, 0, unitcode::kInches},      {5, 1, unitcode::kMillimeters}, {4, 3, unitcode::kPicas},
    {2, 4, unitcode::kCentimeters}, {7, 5, unitcode::kQ},           {6, 6, unitcode::kPixels},
    {8, 7, unitcode::kFeetInches},  {9, 8, unitcode::kMeters},      {10, 9, unitcode::kYards},
    {11, 10, unitcode::kFeet},
};

constexpr double kPointsPerMillimeter = 2.834645669291339;
constexpr double kPointsPerCentimeter = 28.346456692913385;

}  // namespace

int32_t unitCodeOfDocumentUnits(int32_t rulerUnits) {
  for (const UnitRow& row : kUnits)
    if (row.documentUnits == rulerUnits) return row.code;
  return unitcode::kPoints;
}

int32_t unitCodeOfRulerType(int32_t rulerType) {
  for (const UnitRow& row : kUnits)
    if (row.rulerType == rulerType) return row.code;
  return unitcode::kPoints;
}

int32_t getRulerUnitsCode() {
  int32_t count = 0;
  if (sAIDocumentList != nullptr && sAIDocumentList->Count(&count) == 0 && count > 0 &&
      sAIDocument != nullptr) {
    int16_t units = 5;
    sAIDocument->GetDocumentRulerUnits(&units);
    return unitCodeOfDocumentUnits(units);
  }
  int32_t rulerType = 2;
  if (sAIPreference != nullptr)
    sAIPreference->GetIntegerPreference(nullptr, "rulerType", &rulerType);
  return unitCodeOfRulerType(rulerType);
}

int32_t getUnitsPrecision(int32_t unitCode) {
  switch (unitCode) {
    case unitcode::kInches:
    case unitcode::kCentimeters:
    case unitcode::kFeetInches:
    case unitcode::kMeters:
    case unitcode::kYards:
    case unitcode::kFeet: return 4;
    default: return 3;
  }
}

Increments incrementsOf(int32_t unitCode) {
  auto keys = [](const char* s, double sd, const char* l, double ld) {
    return Increments{readIncrementPreference(s, sd), readIncrementPreference(l, ld)};
  };
  switch (unitCode) {
    case unitcode::kInches:
    case unitcode::kFeetInches: return keys("SIInches", 4.5, "LIInches", 36);
    case unitcode::kMillimeters:
      return keys("SIMillimeters", kPointsPerMillimeter, "LIMillimeters", kPointsPerCentimeter);
    case unitcode::kCentimeters:
      return keys("SICentimeters", kPointsPerMillimeter, "LICentimeters", kPointsPerCentimeter);
    case unitcode::kPicas: return keys("SIPicas", 1, "LIPicas", 12);
    case unitcode::kPixels: return keys("SIPixels", 1, "LIPixels", 10);
    case unitcode::kMeters: return {283.46456692913387, 2834.6456692913384};
    case unitcode::kYards: return {216, 2592};
    case unitcode::kFeet: return {86.4, 864};
    default: return keys("SIPoints", 1, "LIPoints", 10);
  }
}

double snapSizeToRulerUnits(double points, int32_t unitCode) {
  // The size in the unit, and the steps to the unit.
  double perInch = 0, steps = 0;
  if (unitCode == unitcode::kInches) perInch = 1, steps = 1000;
  else if (unitCode == unitcode::kMillimeters) perInch = 25.4, steps = 2;
  else if (unitCode == unitcode::kCentimeters) perInch = 2.54, steps = 20;
  if (steps == 0 || !std::isfinite(points)) return points;
  return std::floor(points / 72 * perInch * steps + 0.5) / steps / perInch * 72;
}

}  // namespace mottlex
