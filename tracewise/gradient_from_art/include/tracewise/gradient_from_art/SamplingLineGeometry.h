// What the sampling line's tool asks of the line's geometry: the node or segment under the
// cursor, and a point held to the host's constrain angle in steps of 45 degrees.
#pragma once

#include <cstddef>
#include <vector>

#include "tracewise/gradient_from_art/SampledGradient.h"

namespace tracewise {

struct LineHover {
  int kind = 0;  // 0 none, 1 node, 2 segment
  size_t index = 0;  // the node, or the segment's first node
  LinePoint point;  // the node, or the segment's closest point to the cursor
};

// Nodes first, the last tested first, then segments likewise; a hit lies closer than
// `tolerance` (9 screen pixels in document units).
LineHover hitTestSamplingLine(const std::vector<LinePoint>& line, const LinePoint& cursor,
                              double tolerance);

// `point` projected onto the nearest direction from `origin` of the constrain angle
// (degrees) plus a multiple of 45 degrees; a half step goes up.
LinePoint constrainTo45Degrees(const LinePoint& origin, const LinePoint& point,
                               double constrainAngle);

}  // namespace tracewise
