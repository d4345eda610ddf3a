// Paint for the picture tests of the colour products: a path filled through the path-style
// suite, and a two-stop linear gradient made through the gradient suite (the test's
// acquired suite pointers).
#pragma once

#include <gtest/gtest.h>

#include "host/PaintRecords.h"
#include "plugin_base/ProductSuites.h"

namespace qxtest {

// Sets the path's fill to `fill` (no stroke); the path back.
inline HostArtHandle fillPath(HostArtHandle path, const HostColor& fill) {
  HostPathStyle s{};
  s.fillPaint = 1;
  s.fill = {fill, 0};
  EXPECT_EQ(sAIPathStyle->SetPathStyle(path, &s), 0);
  return path;
}

// A new gradient from `from` to `to`, as a linear gradient paint from `origin` over `length`
// points along the x axis.
inline HostColor linearGradient(const HostColor& from, const HostColor& to, HostRealPoint origin,
                                double length) {
  HostGradientHandle g = nullptr;
  EXPECT_EQ(sAIGradient->NewGradient(&g), 0);
  HostGradientStop stop{};
  for (int16_t i = 0; i < 2; ++i) {
    EXPECT_EQ(sAIGradient->GetNthGradientStop(g, i, &stop), 0);
    stop.color = i == 0 ? from : to;
    EXPECT_EQ(sAIGradient->SetNthGradientStop(g, i, &stop), 0);
  }
  HostColor paint{colorkind::kGradient, {}};
  paint.c.gradient.gradient = g;
  paint.c.gradient.origin = origin;
  paint.c.gradient.length = length;
  paint.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
  return paint;
}

}  // namespace qxtest
