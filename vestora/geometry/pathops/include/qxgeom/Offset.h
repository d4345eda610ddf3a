// Offsetting closed and open subpaths and whole compound paths by a signed
// distance, with round, bevel and miter joins.
//
// Sign convention: a point moves by the distance along the left normal of
// the direction of travel; for a counter-clockwise closed subpath a positive
// distance moves inward.
//
// Status: offsetPath answers the worst status any Boolean step reported (see
// Boolean.h); the result is whatever the Boolean steps returned, so a failure
// status tells the caller not to trust it.
#pragma once

#include <cstdint>

#include "qxgeom/Boolean.h"
#include "qxgeom/Types.h"

namespace qxgeom {

// Shape put across a corner whose offset pieces leave a gap.
enum OffsetJoin : std::int32_t {
  joinRound = 1,
  joinBevel = 2,
  joinMiter = 3,
};

// What the offsetting of an open subpath does with the loops the subpath
// makes where it crosses itself: cut them away, or keep them reversed when
// they would survive the offset.
enum LoopMode : std::int32_t {
  LoopModeCut = 10,
  LoopModeInvert = 20,
};

using OffsetFlags = std::int32_t;
// Closed subpaths are offset by filling their offset ring under the non-zero
// rule instead of untangling the ring's loops.
inline constexpr OffsetFlags FillBuilder = 0x01;
// The rings of the closed subpaths are combined into one region (outer rings
// united, holes subtracted) instead of returned side by side.
inline constexpr OffsetFlags CombineRings = 0x80;

[[nodiscard]] BooleanStatus offsetPath(CompoundPath& result, const CompoundPath& path,
                                       double distance, OffsetJoin joinType, double miterLimit,
                                       OffsetFlags flags, LoopMode loopMode);
CompoundPath& offsetSimpleSubpath(CompoundPath& result, const BezierSubpath& subpath,
                                  double distance, OffsetJoin joinType, double miterLimit);

}  // namespace qxgeom
