#include "dotsmith/dialogs/DialogSteps.h"

#include <iterator>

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

}  // namespace dotsmith
