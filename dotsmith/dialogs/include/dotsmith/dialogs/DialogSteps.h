// The steps of the parameter dialogs' numeric fields that follow their value: a density's
// small step, and the factor of the ruler unit's steps for a dot size.
#pragma once

namespace dotsmith {

// The small step of a density field (percent); the large step is ten times it.
double densityIncrement(double density);
// With d = `dotSize` x `documentScale` (the size the field shows): the factor of the ruler
// unit's steps.
double dotSizeIncrementFactor(double dotSize, double documentScale);

}  // namespace dotsmith
