// Host colours of the process kinds, for the tests' tables.
#pragma once

#include "host/PaintRecords.h"

namespace adjusttest {

inline HostColor gray(double ink) {
  HostColor c{colorkind::kGray, {}};
  c.c.gray = ink;
  return c;
}
inline HostColor rgb(double r, double g, double b) {
  HostColor c{colorkind::kThree, {}};
  c.c.three = {r, g, b};
  return c;
}
inline HostColor cmyk(double c_, double m, double y, double k) {
  HostColor c{colorkind::kFour, {}};
  c.c.four = {c_, m, y, k};
  return c;
}

}  // namespace adjusttest
