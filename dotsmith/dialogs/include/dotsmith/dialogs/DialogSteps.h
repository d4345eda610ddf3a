// The steps of the parameter dialogs' numeric fields that follow their value: a density's
// small step, and the factor of the ruler unit's steps for a dot size.
#pragma once

#include <cstdint>

namespace dotsmith {

// The small step of a density field (percent); the large step is ten times it.
double densityIncrement(double density);
// With d = `dotSize` x `documentScale` (the size the field shows): the factor of the ruler
// unit's steps.
double dotSizeIncrementFactor(double dotSize, double documentScale);

// The small and large steps (points) of a ruler unit's fields: the preferences "SI..." and
// "LI..." of the unit (inches, millimetres, centimetres, picas, pixels; points for every
// other unit), each its default when absent or not a finite number above 0.
struct UnitSteps {
  double small, large;
};
UnitSteps rulerUnitSteps(int32_t unitCode);

}  // namespace dotsmith
