// The line tools: the Perpendicular Line tool draws lines along a path's normal (or the
// common normal of two paths, or the perpendicular from a free point onto a path), many
// at once along the start path on request; the Tangent Line tool draws lines along a
// path's tangent (or the common tangent of two paths, or the tangent from a free point).
// Both share one line state, one set of settings and one options dialog (layout 16004).
#pragma once

#include <cstdint>

#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

inline constexpr uint8_t kPerpendicularLineCode = 29, kTangentLineCode = 33;
inline constexpr const char* kPerpendicularLineUndo = "Perpendicular Line";
inline constexpr const char* kTangentLineUndo = "Tangent Line";
inline constexpr int32_t kLineToolsLayout = 16004;

// The construction phases of both tools.
namespace lt {
inline constexpr int32_t kLocked = 0, kIdle = 1, kClickMode = 2, kDragMode = 3, kCancelled = 4;
}

void installLineTools(TracewiseNeoPlugin& plugin);

// The options dialog; OK stores its items into the shared settings.
HostErr editLineToolsOptions(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
