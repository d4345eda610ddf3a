// The long outline Vestora's benchmarks run on: the DejaVu Sans glyph '&' with every
// segment halved until the outline has about 1000 segments (1120).
#pragma once

#include <utility>
#include <vector>

#include "BenchInputs.h"
#include "qxgeom/CubicBezier.h"
#include "qxgeom/Subpath.h"

namespace qxbench {

inline qxgeom::CompoundPath longGlyph() {
  qxgeom::CompoundPath glyph = glyphOutline(U'&', 500, 500);
  for (int round = 0; round < 8; ++round) {
    if (glyph.segmentCount() >= 1000) break;
    for (qxgeom::BezierSubpath& s : glyph.subpaths) {
      const size_t n = s.segmentCount();
      std::vector<std::pair<qxgeom::CubicBezier, qxgeom::CubicBezier>> halves;
      for (size_t i = 0; i < n; ++i) halves.push_back(s.segment(i).splitInHalf());
      qxgeom::BezierSubpath halved;
      halved.closed = s.closed;
      for (size_t i = 0; i < n; ++i) {
        const qxgeom::CubicBezier& before = halves[(i + n - 1) % n].second;
        const auto& [first, second] = halves[i];
        halved.anchors.push_back({before.p2, s.anchors[i].point, first.p1, s.anchors[i].corner});
        halved.anchors.push_back({first.p2, first.p3, second.p1, false});
      }
      s = halved;
    }
  }
  return glyph;
}

}  // namespace qxbench
