// An RGB colour record, as the style tests write colours.
#pragma once

#include "host/PaintRecords.h"

namespace qxtest {

inline HostColor rgb(double r, double g, double b) {
  HostColor c{};
  c.kind = colorkind::kThree;
  c.c.three = {r, g, b};
  return c;
}

}  // namespace qxtest
