// The Arc by Points tool: a circular arc between two end points placed on the canvas, the
// third point either on the arc or, in direction mode, the direction in which the arc
// leaves an end. Ends snap to anchors of open paths; in direction mode the third point
// snaps so that the arc continues a path tangentially. The finished arc continues, closes,
// bridges or replaces a segment of the paths it touches, or becomes a path of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

// The key-hint code of the tool.
inline constexpr uint8_t kArcByPointsCode = 22;
inline constexpr const char* kArcByPointsUndo = "Arc by Points";
// The options dialog's layout.
inline constexpr int32_t kArcByPointsLayout = 16003;
inline constexpr const char* kArcTooManyPoints =
    "The arc could not be joined, because the resulting path would have too many points.";
// Arcs of this radius or more are built only the short way round.
inline constexpr double kMaxLongArcRadius = 8192;

// The construction phases.
namespace abp {
inline constexpr int32_t kLocked = 0, kReady = 1, kSecondFollows = 2, kSecondDragged = 3,
                         kThirdFollows = 4, kThirdDragged = 5, kCancelled = 6;
}

// The arc from A to B through (or, in direction mode, leaving towards) C.
struct ArcInput {
  HostRealPoint a{}, b{}, c{};
  bool direction = false;  // C gives the direction at an end, not a point on the arc
  bool secondEnd = false;  // in direction mode: the direction belongs to B
};
struct ArcShape {
  HostRealPoint centre{};
  double radius = 0;  // -1: a straight line (or nothing)
  bool straight = false, longWay = false;
  // Smooth anchors from the arc's first to its last; empty when nothing can be built.
  std::vector<HostPathSegment> segments;
};
ArcShape buildArc(const ArcInput& in);

// An anchor of an open path that an end of the arc lies on.
struct ArcHit {
  HostArtHandle path = nullptr;
  int16_t count = 0;
  bool isFirst = false, isLast = false;
  int16_t index = 0;
  HostRealPoint point{};
};

// The arc's anchors in the opposite order, in- and out-handles swapped.
void reverseSegments(std::vector<HostPathSegment>& segments);

// Joins the arc to the paths its ends lie on (found again exactly at its first and last
// anchor): closing a path, replacing the segment between neighbouring anchors (when
// `replaceSegments`), continuing a path at an end, or bridging two paths' ends. False,
// nothing changed, when it cannot join (also after the too-many-points alert).
bool joinArc(std::vector<HostPathSegment> arc, bool replaceSegments);

// The nearest anchor of an open, non-degenerate path within `tolerance` of `point` and
// inside the document's bounds: the selected paths first, then every visible unlocked one.
bool findArcAnchorHit(const HostRealPoint& point, double tolerance, ArcHit& hit);
// The tolerance of an exact search (document units).
inline constexpr double kExactAnchorTolerance = 0.002;

void installArcByPoints(TracewiseNeoPlugin& plugin);

// The options dialog (layout 16003).
HostErr editArcByPointsOptions(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
