// The Straighten tool: the segment under the cursor becomes horizontal or vertical (in the
// frame of the host's constrain angle unless told to ignore it), about the midpoint of its
// anchors on a click or through the dragged cursor; Alt takes the other direction, Shift
// moves the segment's own handles with their anchors instead of retracting them.
#pragma once

#include <array>
#include <cstdint>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

// The key-hint code of the tool.
inline constexpr uint8_t kStraightenCode = 31;
inline constexpr const char* kStraightenUndo = "Straighten";
// The options dialog's layout.
inline constexpr int32_t kStraightenLayout = 16006;
// The cursors: what a click would do, or that the segment is already straight that way.
inline constexpr int32_t kMakeHorizontalCursor = 16022, kMakeVerticalCursor = 16023,
                         kHorizontalCursor = 16024, kVerticalCursor = 16025;

// One segment straightened: the new anchors A (index i) and B (index (i + 1) mod n).
struct StraightenedSegment {
  HostPathSegment a{}, b{};
  bool horizontal = false;
  bool unchanged = false;  // both anchors equal the path's
};

// How to straighten the segment from `a` to `b`.
struct StraightenOptions {
  bool perpendicular = false;  // the other direction than the chord's nearer one
  bool retainHandles = false;  // the segment's own handles move with their anchors
  bool dragging = false;  // the common coordinate from `point` instead of the midpoint
  double constrainDegrees = 0;  // the frame's angle (0 when ignored)
};

// The straightened anchors. In a frame turned by the constrain angle about the midpoint M
// of the anchors, the direction nearer the chord (equal spans: horizontal) is taken, or the
// other one; both anchors get M's (or, dragging, the point's) coordinate across it; the far
// handles move with their anchors; the segment's own handles move too with retainHandles,
// else they are retracted and both anchors become corners. The dragged point is turned
// into the frame as well, so that the segment passes through it.
StraightenedSegment straightenSegment(const HostPathSegment& a, const HostPathSegment& b,
                                      const HostRealPoint& point, const StraightenOptions& options);

void installStraighten(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
