// The Connect tool: joins two open path ends, of one path (which it closes) or of two paths
// (which become one), with a cubic whose handles continue the paths; a drag after the
// second press lengthens the handles together and shifts length between them, Alt leaves
// both ends at right angles to the paths.
#pragma once

#include <cstdint>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

// The key-hint code of the tool.
inline constexpr uint8_t kConnectCode = 25;
inline constexpr const char* kConnectUndo = "Connect";
// The options dialog's layout.
inline constexpr int32_t kConnectLayout = 16005;
// Shown when two paths would join into more anchors than a path holds.
inline constexpr const char* kConnectTooManyPoints =
    "The paths could not be connected, because the resulting path would have too many points.";

// The construction phases.
namespace co {
inline constexpr int32_t kFirst = 0, kSecond = 1, kDraggingToSecond = 2, kAdjusting = 3,
                         kCancelled = 4;
}

// An open end of a path: its first or its last anchor.
struct PathEnd {
  HostArtHandle path = nullptr;
  int16_t count = 0;
  bool isFirst = false;
  int16_t index = 0;
  HostRealPoint point{};
};

// The new segment from end `a` to end `b`: P0 at a, P1 a's handle, P2 b's handle, P3 at b.
// The handles point along the paths' outward directions (or, with `perpendicular`, at right
// angles to them, turned towards the other end), each `ratio x 5^L x |b - a|` long, split
// by k in -1..1 as (1 + k) and (1 - k). All zero when an end is missing, both ends are one
// point or a direction cannot be found.
struct ConnectorShape {
  double split = 0;  // k
  double lengthExponent = 0;  // L
  bool perpendicular = false;
  bool longerHandles = false;  // ratio (1 - 1/sqrt 2) x 4/3 instead of 1/3
};
HostRealBezier computeConnector(const PathEnd& a, const PathEnd& b, const ConnectorShape& shape);

void installConnect(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
