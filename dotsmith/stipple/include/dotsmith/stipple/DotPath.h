// One dot as host path art: an exact circle when the dots are fully round, otherwise a
// circle of 8 to 32 anchors pushed in and out at random.
#pragma once

#include <optional>
#include <vector>

#include "dotsmith/stipple/StippleSites.h"
#include "host/DocumentTypes.h"

namespace dotsmith {

// The closed path's segments, clockwise from the top. Only a dot below roundness 100
// takes draws, one an anchor.
std::vector<HostPathSegment> dotSegments(StipplePoint centre, double radius, int32_t roundness,
                                         int32_t detail, StippleRandom& random);

// The dot as a new path at the bottom of `group`; none when the host cannot make it.
HostArtHandle buildDotPath(StipplePoint centre, double radius, int32_t roundness, int32_t detail,
                           HostArtHandle group, StippleRandom& random);

}  // namespace dotsmith
