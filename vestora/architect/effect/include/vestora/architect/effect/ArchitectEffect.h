// The go of the Architect live effect: which ends of which path segments get an extension
// line, how long, how stroked, and the group the host receives; and the geometry of one
// extension with its end style (normal, tapered or dashed).
#pragma once

#include <cstdint>
#include <vector>

#include "host/EffectSuites.h"
#include "qxgeom/CubicBezier.h"
#include "qxgeom/Types.h"
#include "vestora/architect/effect/ArchitectEffectState.h"

namespace vestora {

// The note on every path the effect makes; detaching finds extensions by it.
inline constexpr const char* kArchitectNote = "QXVE1Architect";
// Uniform numbers drawn for every segment visited, whether or not it is extended, so that
// the numbers a segment gets do not depend on which ends were extended before it.
inline constexpr int kArchitectDrawsPerSegment = 24;

// Reads the parameters, seeds the generator and replaces the message's art by the result.
// Always answers 0.
HostErr runArchitectEffect(ArchitectEffectState& state, HostLiveEffectGoMessage& message);

// Whether direction `a` matches `target` within `tolerance` (degrees); with `ignore180`
// directions half a turn apart count as equal. One wrap of 360 is forgiven.
bool angleMatches(double a, double target, double tolerance, bool ignore180);

// The extension of `segment` beyond its start by `length`: straight along the start
// tangent (a, a, f, f) or the segment's own curve continued.
qxgeom::CubicBezier architectExtension(const qxgeom::CubicBezier& segment, double length,
                                       bool curved);
// A solid piece (when `styled` < 1) and `count` dashes halving towards the far end; the
// dashes take two thirds of the styled part, the gaps before them one third.
void splitIntoDashes(const qxgeom::CubicBezier& extension, int32_t count, double styled,
                     std::vector<qxgeom::CubicBezier>& pieces);
// The closed outline of a tapered straight extension from `a` to `f` of width `width`:
// a band up to the styled part, then a point.
qxgeom::BezierSubpath buildTaperPolygon(const qxgeom::GeomPoint& a, const qxgeom::GeomPoint& f,
                                        double width, double styled);
// The closed outline of a tapered curved extension (the width profile follows the
// styled-end fraction of the parameters in both length modes).
qxgeom::BezierSubpath buildCurvedTaper(const qxgeom::CubicBezier& extension, double width,
                                       double relativeEnd);

}  // namespace vestora
