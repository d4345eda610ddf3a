// Guide Through Points: straight guides through selected anchors, from canvas edge to
// canvas edge, each made once.
#pragma once

#include <optional>
#include <vector>

#include "host/DocumentTypes.h"

namespace tracewise::snapacts {

struct GuideLine {
  HostRealPoint start, end;
};

// The line through p and q reaching 20000 points beyond each, clipped to the canvas (y
// up); nothing when p equals q or the line misses the canvas.
std::optional<GuideLine> makeGuideThroughPoints(HostRealPoint p, HostRealPoint q,
                                                const HostRealRect& canvas);
// Some guide has both ends within 0.004 of the line's, either way round.
bool guideExists(const GuideLine& g, const std::vector<GuideLine>& guides);

// The operation on the document: answers the number of guides made.
int runGuideThroughPoints();

}  // namespace tracewise::snapacts
