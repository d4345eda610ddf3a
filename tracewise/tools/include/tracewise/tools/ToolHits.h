// The path point under the cursor as the tools that work on existing paths locate it: the
// tools' own tolerance search while the host's Smart Guides are off and the tool snaps
// without them, else the host's cursor snapping and its hit test.
#pragma once

#include <cstdint>

#include "host/HostAppSuites.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"
#include "tracewise/toolbase/PathHits.h"

namespace tracewise {

// How one tool searches.
struct ToolPathSearch {
  bool snapWithoutGuides = true;
  int32_t tolerancePixels = 12;
  PathHitOptions options;
  const char* snapControl = "A v i o";
};

// The hit of the path under the message's cursor; `hit` cleared when there is none. A host
// hit on a segment is that segment at the host's parameter, one on an anchor that anchor's
// segment at t = 0 (the last anchor of an open path: the last segment at t = 1); the point
// of a host hit is the segment's point at t.
bool locatePathUnderCursor(const TracewiseNeoPlugin& plugin, PathHitFinder& finder,
                           const HostToolMessage& message, const ToolPathSearch& search,
                           PathHit& hit);

}  // namespace tracewise
