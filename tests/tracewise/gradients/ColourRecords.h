// Colour records of a kind and its components, for the gradient tests.
#pragma once

#include <initializer_list>

#include "tracewise/gradients/GradientModel.h"

namespace qxtest {

inline tracewise::ColorRecord colour(int32_t kind, std::initializer_list<double> values) {
  tracewise::ColorRecord c;
  c.kind = kind;
  int i = 0;
  for (double v : values) c.setComponent(i++, v);
  return c;
}

}  // namespace qxtest
