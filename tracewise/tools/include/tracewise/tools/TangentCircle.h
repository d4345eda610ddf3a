// The Tangent Circle tool: a circle touching two existing paths. A click fixes the first
// path's point; pointing at a second path previews the circle anchored at that point and
// touching the second path near the cursor (Shift: a circle of the default radius touching
// both anywhere; a drag from the second point: the radius the drag's length), and the
// next click creates it, optionally after a radius dialog and with anchors added to the
// touched paths at the tangent points.
#pragma once

#include <cstdint>
#include <functional>

#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

inline constexpr uint8_t kTangentCircleCode = 32;
inline constexpr const char* kTangentCircleUndo = "Tangent Circle";
inline constexpr int32_t kTangentCircleLayout = 16007;
inline constexpr int32_t kTangentCircleRadiusLayout = 16008;

// The construction phases.
namespace tc {
inline constexpr int32_t kLocked = 0, kFirstPath = 1, kSecondPath = 2, kDragFromFirst = 3,
                         kDragRadius = 4, kCancelled = 5;
}

void installTangentCircle(TracewiseNeoPlugin& plugin);

// The options dialog (layout 16007); OK stores its items into the tool's settings.
HostErr editTangentCircleOptions(TracewiseNeoPlugin& plugin);
// The radius dialog (layout 16008) on the default radius: each value the user enters
// becomes the default radius and is tried with `tryRadius` (the value as shown; true when
// a circle of it was found). Answers the closing item, 1 for OK.
int32_t runTangentCircleRadiusDialog(TracewiseNeoPlugin& plugin,
                                     std::function<bool(double shownRadius)> tryRadius);

}  // namespace tracewise
