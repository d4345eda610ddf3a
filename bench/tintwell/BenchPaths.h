// The benchmarks' paths in the headless host: the i-th of a grid of small filled triangles
// (100 a row, 10 points apart), placed as asked.
#pragma once

#include "host/ArtSuites.h"
#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "plugin_base/ProductSuites.h"

namespace tintwellbench {

inline HostArtHandle gridTriangle(int i, double red, int16_t order, HostArtHandle prep = nullptr) {
  HostArtHandle path = nullptr;
  sAIArt->NewArt(hostart::kPath, order, prep, &path);
  const double x = (i % 100) * 10.0, y = (i / 100) * 10.0;
  const HostPathSegment s[3] = {{{x, y}, {x, y}, {x, y}, 1},
                                {{x + 8, y}, {x + 8, y}, {x + 8, y}, 1},
                                {{x + 8, y + 8}, {x + 8, y + 8}, {x + 8, y + 8}, 1}};
  sAIPath->SetPathSegmentCount(path, 3);
  sAIPath->SetPathSegments(path, 0, 3, s);
  HostPathStyle style{};
  style.fillPaint = 1;
  style.fill.color.kind = colorkind::kThree;
  style.fill.color.c.three = {red, 0.5, 0.8};
  sAIPathStyle->SetPathStyle(path, &style);
  return path;
}

}  // namespace tintwellbench
