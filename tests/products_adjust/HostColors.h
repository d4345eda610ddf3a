// Host colours of the process kinds, for the tests' tables, and custom colours.
#pragma once

#include <gtest/gtest.h>

#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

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

// A new document custom colour of that definition, as a paint at the tint.
inline HostColor customColor(const char* name, HostCustomColor definition, double tint = 0) {
  HostCustomColorHandle h = nullptr;
  pluginbase::HostString n = pluginbase::HostString::fromPlatform(name);
  EXPECT_EQ(sAICustomColor->NewCustomColor(&definition, n.get(), &h), 0);
  HostColor c{colorkind::kCustom, {}};
  c.c.custom = {h, tint};
  return c;
}

}  // namespace adjusttest
