// Boolean operations on compound paths: union, intersection, difference and
// exclusive or of the regions two paths fill, with their options and status.
// The working records (crossing tables, node graph, sweep, extraction) are
// private to the library.
//
// Everything runs on the caller's thread, and what an operation keeps between
// calls (working lists, the shared random sequence of SharedRandom.h) belongs
// to that thread: operations on different threads may run at the same time.
// On one thread a result may depend on the random draws made before it.
#pragma once

#include <cstdint>

#include "qxgeom/Types.h"

namespace qxgeom {

enum class BooleanOperation : std::int32_t {
  unite = 1,
  intersect = 2,
  subtract = 3,  // the first operand minus the second
  exclusiveOr = 4,
};

// Option bits; the other bits are accepted and have no effect.
using BooleanOptions = std::int32_t;
// Near-circles of the operands and of the result become exact circles.
inline constexpr BooleanOptions kBooleanSnapCircles = 1;
// Result subpaths with an absolute area below kSliverArea are dropped.
inline constexpr BooleanOptions kBooleanDropSlivers = 4;

enum class BooleanStatus : std::int32_t {
  ok = 0,
  // The classification was inconsistent; the result is still built.
  inconsistent = -1,
  // An extraction failed or a crossing could not be placed: do not trust the result.
  failed = -2,
};

// The worse of two statuses (the lower number).
constexpr BooleanStatus worseStatus(BooleanStatus a, BooleanStatus b) { return a < b ? a : b; }

// The result has closed subpaths only, fill rule even-odd; open subpaths of
// the operands take no part. An operation outside the enumeration gives an
// empty result.
[[nodiscard]] BooleanStatus booleanPaths(CompoundPath& result, const CompoundPath& first,
                                         const CompoundPath& second, BooleanOperation operation,
                                         BooleanOptions options);
// The wrappers answer equal operands without computing: intersection and
// union give a copy of the first, difference an empty path.
[[nodiscard]] BooleanStatus intersectPaths(CompoundPath& result, const CompoundPath& first,
                                           const CompoundPath& second);
[[nodiscard]] BooleanStatus subtractPaths(CompoundPath& result, const CompoundPath& first,
                                          const CompoundPath& second, BooleanOptions options);
[[nodiscard]] BooleanStatus unitePaths(CompoundPath& result, const CompoundPath& first,
                                       const CompoundPath& second, BooleanOptions options);
// Merges the closed subpaths into the region they fill; open subpaths pass
// through.
[[nodiscard]] BooleanStatus unionClosedSubpaths(CompoundPath& result, const CompoundPath& path);
CompoundPath rotatePath(const CompoundPath& path, double angle);
CompoundPath snapNearCircles(const CompoundPath& path);

}  // namespace qxgeom
