// The Curvature Circle tool: over a path it previews the osculating circle at the point
// under the cursor (a circular Bezier arc's own circle, marked "*", when arcs count as
// constant radius), with Shift the mirror circle on the other side, and a click creates it
// as a closed path directly above the touched path.
#pragma once

#include <cstdint>

#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

inline constexpr uint8_t kCurvatureCircleCode = 24;
inline constexpr const char* kCurvatureCircleUndo = "Curvature Circle";
inline constexpr int32_t kCurvatureCircleLayout = 16002;

void installCurvatureCircle(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
