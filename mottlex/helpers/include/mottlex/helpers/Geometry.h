// Small geometry of the tools and annotators: angles, view and artwork rectangles, and
// the module's random generator step.
#pragma once

#include <cstdint>

#include "host/DocumentTypes.h"
#include "products/shared/Jkiss.h"

namespace mottlex {

inline constexpr double kTwoPi = 6.283185307179586;

// One JKISS step on the module's state (shared with the brush noise; not thread-safe).
inline uint32_t nextRandom(qxshared::JkissState& state) { return qxshared::nextJkiss(state); }

// The angle in [0, 2 pi); a value that is not finite gives 0.
double normalizeAngle(double angle);
// The direction from `from` to `to`, in [0, 2 pi).
double angleBetweenPoints(const HostRealPoint& from, const HostRealPoint& to);

// View rectangles (y grows downwards) and artwork rectangles (top above bottom). Touching
// rectangles intersect; a point on a rectangle's edge is not inside it.
bool rectsIntersect(const HostViewRect& a, const HostViewRect& b);
bool realRectsIntersect(const HostRealRect& a, const HostRealRect& b);
void inflateRect(HostViewRect& r, int32_t margin);
void inflateRectBy2(HostViewRect& r);
void inflateRealRect(HostRealRect& r, double margin);
HostViewRect unionRect(const HostViewRect& a, const HostViewRect& b);
bool pointInRect(const HostViewPoint& p, const HostViewRect& r);

}  // namespace mottlex
