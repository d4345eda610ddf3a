// New art from the construction tools' segments, placed where the host's drawing mode
// asks (normal: the insertion point; behind: below the outermost group of the last
// selected art; inside: in a clip group made of the insertion art), and an anchor added to
// an existing segment.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/DocumentTypes.h"

namespace tracewise {

// Parameters this close to an end of a segment add no anchor: the new one would sit on a
// neighbour (1e-8 is far below a point at the host's largest coordinates).
inline constexpr double kInsertEndGuard = 1e-8;
// The host's cap of anchors on one path.
inline constexpr int32_t kMaxPathSegments = 32000;

// Adds an anchor on segment `index` at t: a corner on `point` with retracted handles when
// given, else a smooth anchor splitting the cubic (the neighbours' handles follow). False,
// nothing changed, when t is within the guard of an end, the path has one segment or is at
// the cap, the segment has no successor, or the cubic is a single point.
bool insertAnchorOnSegment(HostArtHandle path, int32_t index, double t,
                           std::optional<HostRealPoint> point);

// The art below which new paths go in draw-behind mode, null in the other modes (mouse
// down of the construction tools; ToolState::insertionArt keeps it).
void resolveInsertionArt(HostArtHandle& insertionArt);

// One path of the segments at a paint order relative to `prep`, selected and in the host's
// current art style; null when the host made none.
HostArtHandle createPathAt(const std::vector<HostPathSegment>& segments, bool closed,
                           int16_t paintOrder, HostArtHandle prep);

// Creates art from the segments: one path (closed as asked), or with `pairs` one open
// two-point path per consecutive pair, in a group when `grouped`. The new art is selected
// and takes the host's current art style. Answers the art made (the path or the group; the
// last pair's path without a group), null when nothing was made.
HostArtHandle createPathFromSegments(HostArtHandle insertionArt,
                                     const std::vector<HostPathSegment>& segments, bool closed,
                                     bool pairs, bool grouped);

}  // namespace tracewise
