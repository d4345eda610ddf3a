/*
 * Converts lengths between points and the unit in use, and fits number fields, rounding and text
 * to that unit. The document's setting, or a stored preference when no document is open, is mapped
 * to a unit code, which then picks table rows for factors, decimals and arrow-key steps. Ruler
 * coordinates go through a pair of functions that undo each other.
 */
#include "tracewise/toolbase/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/shell/Preferences.h"

namespace tracewise {

namespace {

struct UnitRow {
  int32_t code;
  double toUnits;  // points per unit when converting to units
  double toPoints;  // points per unit when converting back
  int decimals;
  const char* suffix;
};
// Metres carry two spellings of the same factor, one each way, as the module has always
// converted them.
constexpr UnitRow kUnits[] = {
    {1, 1, 1, 3, "pt"},
    {2, 72, 72, 4, "in"},
    {3, 2.834645669291339, 2.834645669291339, 3, "mm"},
    {4, 28.346456692913385, 28.346456692913385, 4, "cm"},
    {13, 72, 72, 4, "in"},
    {14, 2834.6456692913384, 28.346456692913385 * 100, 4, "m"},
    {15, 2592, 2592, 4, "yd"},
    {16, 864, 864, 4, "ft"},
};
// Suffixes of the units that pass unchanged (their lengths are shown as points' values).
struct Suffix {
  int32_t code;
  const char* text;
};
constexpr Suffix kPassSuffixes[] = {{5, "pc"}, {8, "Q"}, {10, "px"}};

const UnitRow* rowOf(int32_t unit) {
  for (const UnitRow& r : kUnits)
    if (r.code == unit) return &r;
  // Null tells the converters to return the value unchanged and formatLength to look in
  // kPassSuffixes.
  return nullptr;
}

// Must stay in ascending order, because zoomLadderStep returns the first entry above its argument.
constexpr double kZoomLadder[] = {0.00001, 0.000025, 0.00005, 0.0001, 0.00025, 0.0005, 0.001,
                                  0.0025,  0.005,    0.01,    0.025,  0.05,    0.1,    0.25,
                                  0.5,     1,        2,       5,      10,      50,     100,
                                  200,     500,      1000,    5000,   10000};

}  // namespace

double pointsToUnits(double points, int32_t unit) {
  const UnitRow* r = rowOf(unit);
  return r ? points / r->toUnits : points;
}

double unitsToPoints(double units, int32_t unit) {
  const UnitRow* r = rowOf(unit);
  return r ? units * r->toPoints : units;
}

namespace {

int32_t fromUnitPreference(int32_t value) {
  static constexpr int32_t kFromPreference[] = {2, 3, 1, 5, 4, 8, 10, 13, 14, 15, 16};
  // The stored value is an index, not a code: 0 gives 2 (inches), 2 gives 1 (points), and a value
  // outside 0 to 10 also gives 1.
  return value >= 0 && value < 11 ? kFromPreference[value] : 1;
}

// Arrow-key increments of number items, in points, with their preference keys.
struct IncrementRow {
  int32_t unit;
  const char *smallKey, *largeKey;
  double smallStep, largeStep;
  int32_t precision;
};
// The last row is the fallback that configureUnitItem starts from, so new units go above it. Code
// 14, for one, has no row here and steps by 1 and 10 points.
constexpr IncrementRow kIncrements[] = {
    {2, "SIInches", "LIInches", 4.5, 36, 4},
    {3, "SIMillimeters", "LIMillimeters", 2.834645669291339, 28.346456692913385, 3},
    {4, "SICentimeters", "LICentimeters", 2.834645669291339, 28.346456692913385, 4},
    {5, "SIPicas", "LIPicas", 1, 12, 3},
    {10, "SIPixels", "LIPixels", 1, 10, 3},
    {0, "SIPoints", "LIPoints", 1, 10, 3},  // every other unit
};

struct StrokeIncrementRow {
  int32_t unit;
  double smallStep, largeStep;
};
constexpr StrokeIncrementRow kStrokeIncrements[] = {
    {2, 4.5, 36},
    {3, 2.834645669291339, 28.346456692913385},
    {4, 2.834645669291339, 28.346456692913385},
    {5, 1, 12},
    {14, 283.46456692913387, 2834.6456692913384},
    {15, 216, 2592},
    {16, 86.4, 864},
    {0, 1, 10},
};
constexpr int32_t kStrokePrecision = 4;

// The largest arrow-key step a stored preference may give, in points: the host's largest
// length.
constexpr double kLargestStoredStep = 16384;

// A step the preferences hold, else the default: a stored value that is not a positive
// length gives the default, one beyond the host's largest length is capped.
double storedStep(const char* key, double fallback) {
  double stored = fallback;
  if (sAIPreference == nullptr ||
      sAIPreference->GetRealPreference(kPreferenceSection, key, &stored) != 0)
    return fallback;
  if (!std::isfinite(stored) || !(stored > 0)) return fallback;
  return (std::min)(stored, kLargestStoredStep);
}

void acceptUnitsAndMath(ADMItemRef item) {
  admItemSuite->SetAllowUnits(item, true);
  admItemSuite->SetAllowMath(item, true);
}

}  // namespace

// An open document decides the unit, and a failed read of its setting gives points without trying
// the preference. Host value 2, centimetres, becomes code 4.
int32_t currentRulerUnit() {
  int32_t count = 0;
  if (sAIDocumentList != nullptr && sAIDocumentList->Count(&count) == 0 && count > 0) {
    // The host's ruler units 1 to 11: inches, centimetres, points, picas, millimetres,
    // pixels, Q, feet and inches, metres, yards, feet.
    static constexpr int32_t kFromDocument[] = {1, 2, 4, 1, 5, 3, 10, 8, 13, 14, 15, 16};
    int16_t units = 0;
    if (sAIDocument == nullptr || sAIDocument->GetDocumentRulerUnits(&units) != 0) return 1;
    return units >= 0 && units < 12 ? kFromDocument[units] : 1;
  }
  int32_t rulerType = 2;
  if (sAIPreference != nullptr)
    sAIPreference->GetIntegerPreference(nullptr, "rulerType", &rulerType);
  return fromUnitPreference(rulerType);
}

int32_t strokeUnitCode() {
  int32_t value = 2;
  if (sAIPreference != nullptr) sAIPreference->GetIntegerPreference(nullptr, "strokeUnits", &value);
  return fromUnitPreference(value);
}

void configureUnitItem(ADMItemRef item, double factor) {
  if (item == nullptr) return;
  const int32_t unit = currentRulerUnit();
  const IncrementRow* row = &kIncrements[std::size(kIncrements) - 1];
  for (const IncrementRow& r : kIncrements)
    if (r.unit == unit) row = &r;
  double smallStep = storedStep(row->smallKey, row->smallStep),
         largeStep = storedStep(row->largeKey, row->largeStep);
  // The factor comes after the cap in storedStep. With inches, no stored step and a factor of
  // 0.01, the small step is 4.5 * 0.01 = 0.045, then halved to 0.0225 points.
  smallStep *= factor;
  largeStep *= factor;
  if (factor <= 0.01) {
    smallStep /= 2;
    largeStep /= 2;
  }
  admItemSuite->SetUnits(item, unit);
  acceptUnitsAndMath(item);
  admItemSuite->SetSmallIncrement(item, static_cast<float>(smallStep));
  admItemSuite->SetLargeIncrement(item, static_cast<float>(largeStep));
  admItemSuite->SetPrecision(item, row->precision);
}

// Unlike configureUnitItem this reads no stored steps: the table's values are scaled by the
// factor, and one precision serves every unit.
void configureStrokeUnitItem(ADMItemRef item, double factor) {
  if (item == nullptr) return;
  const int32_t unit = strokeUnitCode();
  const StrokeIncrementRow* row = &kStrokeIncrements[std::size(kStrokeIncrements) - 1];
  for (const StrokeIncrementRow& r : kStrokeIncrements)
    if (r.unit == unit) row = &r;
  admItemSuite->SetPrecision(item, kStrokePrecision);
  admItemSuite->SetUnits(item, unit);
  acceptUnitsAndMath(item);
  admItemSuite->SetSmallIncrement(item, static_cast<float>(row->smallStep * factor));
  admItemSuite->SetLargeIncrement(item, static_cast<float>(row->largeStep * factor));
}

// Gives -1 when the item, its list or the active entry is missing, so callers must check before
// they index.
int32_t getSelectedPopupIndex(ADMItemRef item) {
  ADMListRef list = item != nullptr ? admItemSuite->GetList(item) : nullptr;
  ADMEntryRef entry = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  return entry != nullptr ? admEntrySuite->GetIndex(entry) : -1;
}

// Strictly greater: 1 gives 2, not 1. From 10000 up no step is left and the result is 0.
double zoomLadderStep(double d) {
  for (double step : kZoomLadder)
    if (step > d) return step;
  return 0;
}

double roundToZoomStep(double points, double zoom, int32_t unit) {
  if (!(zoom > 0)) zoom = 1;
  const double c = pointsToUnits(points, unit);
  // The step exceeds 2 / zoom points, so it grows as the view zooms out. At zoom 1 in millimetres,
  // 2 points are 0.706 mm and the step is 1 mm; 10 points (3.528 mm) round to 4 mm, returned as
  // 11.339 points.
  const double step = zoomLadderStep(pointsToUnits(2 / zoom, unit));
  if (step == 0) return points;
  return unitsToPoints(std::floor(c / step + 0.5) * step, unit);
}

// The document scale is applied before the unit conversion: 72 points at scale 2 in inches read
// "2.0000 in".
std::string formatLength(double points, double documentScale, int32_t unit) {
  const UnitRow* r = rowOf(unit);
  const char* suffix = r ? r->suffix : "pt";
  if (!r)
    for (const Suffix& s : kPassSuffixes)
      if (s.code == unit) suffix = s.text;
  char text[256];
  std::snprintf(text, sizeof text, "%.*f %s", r ? r->decimals : 3,
                pointsToUnits(points * documentScale, unit), suffix);
  return text;
}

// The order is shift, flip, scale. With the artboard's top at 800, no origin offset, y downwards
// and a scale of 2, y = 700 becomes -100, then 100, then 200.
void toRulerCoordinates(const RulerFrame& f, double& x, double& y, bool relative) {
  if (f.artboardRulers && !relative) {
    x = x - f.artboard.left - f.origin.h;
    y = y - f.artboard.top + f.origin.v;
  }
  if (f.yDown) y = -y;
  x *= f.documentScale;
  y *= f.documentScale;
}

// Undoes toRulerCoordinates in reverse order, so the two must change together; documentScale must
// not be zero. The 200 above goes back to 100, -100 and 700.
void fromRulerCoordinates(const RulerFrame& f, double& x, double& y, bool relative) {
  x /= f.documentScale;
  y /= f.documentScale;
  if (f.yDown) y = -y;
  if (f.artboardRulers && !relative) {
    x = f.artboard.left + x + f.origin.h;
    y = f.artboard.top + y - f.origin.v;
  }
}

}  // namespace tracewise
