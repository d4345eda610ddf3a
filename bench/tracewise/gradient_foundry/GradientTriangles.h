// The drawing the Foundry's host benchmarks time over: triangles 50 points a side, 400 to a
// row, each filled with a gradient and unstroked.
#pragma once

#include <cstdint>

#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace tracewise_bench {

// Triangle i of the drawing, above all art, filled with `gradient`.
inline HostArtHandle newGradientTriangle(int64_t i, HostGradientHandle gradient) {
  HostArtHandle a = nullptr;
  sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
  const double x = static_cast<double>(i % 400) * 100, y = static_cast<double>(i / 400) * 100;
  const HostPathSegment seg[3] = {{{x, y}, {x, y}, {x, y}, 1},
                                  {{x + 50, y}, {x + 50, y}, {x + 50, y}, 1},
                                  {{x, y + 50}, {x, y + 50}, {x, y + 50}, 1}};
  sAIPath->SetPathSegmentCount(a, 3);
  sAIPath->SetPathSegments(a, 0, 3, seg);
  sAIPath->SetPathClosed(a, 1);
  HostPathStyle style{};
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(a, &style, &advanced);
  style.fillPaint = 1;
  style.fill.color = HostColor{};
  style.fill.color.kind = colorkind::kGradient;
  style.fill.color.c.gradient.gradient = gradient;
  style.fill.color.c.gradient.length = 50;
  style.fill.color.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
  style.strokePaint = 0;
  sAIPathStyle->SetPathStyle(a, &style);
  return a;
}

}  // namespace tracewise_bench
