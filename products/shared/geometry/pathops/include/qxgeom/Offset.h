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

// Shape put across a corner whose offset pieces leave a gap. The numbers are
// stored in parameters and files: keep them.
enum class OffsetJoin : std::int32_t {
  round = 1,
  bevel = 2,
  miter = 3,
};

// What the offsetting of an open subpath does with the loops the subpath
// makes where it crosses itself: cut them away, or keep them reversed when
// they would survive the offset.
enum class LoopMode : std::int32_t {
  cut = 10,
  invert = 20,
};

// Option bits of offsetPath; the other bits are accepted and have no effect.
enum class OffsetFlags : std::int32_t {
  none = 0,
  // Closed subpaths are offset by filling their offset ring under the non-zero
  // rule instead of untangling the ring's loops.
  fillBuilder = 0x01,
  // The rings of the closed subpaths are combined into one region (outer rings
  // united, holes subtracted) instead of returned side by side.
  combineRings = 0x80,
};

constexpr OffsetFlags operator|(OffsetFlags a, OffsetFlags b) {
  return static_cast<OffsetFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr OffsetFlags operator&(OffsetFlags a, OffsetFlags b) {
  return static_cast<OffsetFlags>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// Whether every bit of `flag` is set in `set`.
constexpr bool hasFlag(OffsetFlags set, OffsetFlags flag) { return (set & flag) == flag; }

[[nodiscard]] BooleanStatus offsetPath(CompoundPath& result, const CompoundPath& path,
                                       double distance, OffsetJoin joinType, double miterLimit,
                                       OffsetFlags flags, LoopMode loopMode);
CompoundPath& offsetSimpleSubpath(CompoundPath& result, const BezierSubpath& subpath,
                                  double distance, OffsetJoin joinType, double miterLimit);

}  // namespace qxgeom
