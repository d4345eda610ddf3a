#include "dotsmith/dialogs/DialogSteps.h"

#include <cmath>
#include <iterator>

#include "dotsmith/shell/ModuleSuites.h"
#include "dotsmith/shell/ShellState.h"
#include "plugin_base/ProductSuites.h"

namespace dotsmith {

namespace {

struct Step {
  double upTo, step;
};
constexpr Step kDensitySteps[] = {
    {0.05, 0.0025}, {0.1, 0.005}, {0.2, 0.01}, {0.5, 0.025},
    {1, 0.05},      {2, 0.1},     {5, 0.25},   {10, 0.5},
};
constexpr Step kDotSizeFactors[] = {{1, 0.05}, {2, 0.1}, {5, 0.25}, {10, 0.5}};

double stepFor(const Step* first, const Step* last, double value, double above) {
  for (const Step* s = first; s != last; ++s)
    if (value <= s->upTo) return s->step;
  return above;
}

}  // namespace

double densityIncrement(double density) {
  return stepFor(std::begin(kDensitySteps), std::end(kDensitySteps), density, 1);
}

double dotSizeIncrementFactor(double dotSize, double documentScale) {
  return stepFor(std::begin(kDotSizeFactors), std::end(kDotSizeFactors), dotSize * documentScale,
                 1);
}

UnitSteps rulerUnitSteps(int32_t unitCode) {
  struct Row {
    int32_t unit;
    const char *smallKey, *largeKey;
    double small, large;
  };
  // By the dialog manager's unit codes; the last row serves every other unit.
  constexpr Row kRows[] = {
      {2, "SIInches", "LIInches", 4.5, 36},
      {3, "SIMillimeters", "LIMillimeters", 2.834645669291339, 28.346456692913385},
      {4, "SICentimeters", "LICentimeters", 2.834645669291339, 28.346456692913385},
      {5, "SIPicas", "LIPicas", 1, 12},
      {10, "SIPixels", "LIPixels", 1, 10},
      {1, "SIPoints", "LIPoints", 1, 10},
  };
  const Row* row = &kRows[std::size(kRows) - 1];
  for (const Row& r : kRows)
    if (r.unit == unitCode) row = &r;
  // A stored step that is no finite number above 0 gives the unit's default.
  const auto read = [](const char* key, double fallback) {
    double v = fallback;
    if (sAIPreference == nullptr || sAIPreference->GetRealPreference(kPluginName, key, &v) != 0 ||
        !std::isfinite(v) || !(v > 0))
      return fallback;
    return v;
  };
  return {read(row->smallKey, row->small), read(row->largeKey, row->large)};
}

}  // namespace dotsmith
