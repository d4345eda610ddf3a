// An RGB colour entry with its components as given (no conversion, no host needed).
#pragma once

#include "plugin_base/ParamColor.h"

namespace qxtest {

inline pluginbase::ParamColor rgbEntry(double r, double g, double b) {
  pluginbase::ParamColor colour;
  colour.kind = colorkind::kThree;
  colour.setComponent(0, r);
  colour.setComponent(1, g);
  colour.setComponent(2, b);
  return colour;
}

}  // namespace qxtest
