// Answers about host art that the tools and panels keep asking: bounds that take clipping
// into account, the plug-in's KISS numbers and small rectangle questions.
#pragma once

#include <cstdint>
#include <span>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

// The host's bounds option that the visible bounds are read with.
inline constexpr int32_t kVisibleBoundsOption = 8;
// A clipping path whose name holds this leaves its clip group measured whole.
inline constexpr const char* kIgnoreClipMarker = "QXIgnore";

// Whether the art is a clipped group or a group holding one at any depth.
bool containsClipGroup(HostArtHandle art);
// The art's bounds; when it holds a clip group, those of a copy stripped to its clipping
// paths (a clip group whose clipping path is named with the marker stays whole). The copy
// is always deleted: the document is unchanged afterwards.
HostRealRect getArtVisibleBounds(HostArtHandle art);
// The same rectangle without a copy: each clip group measured by its clipping paths where
// it stands (whole when one is marked), the groups around them by their members' union.
// The document is never touched.
HostRealRect getArtVisibleBoundsInPlace(HostArtHandle art);

// The next number of Marsaglia's KISS generator (arithmetic modulo 2^32 but the 64-bit
// product).
uint32_t kissRandom(KissState& state);

// The rectangle of points grown by `margin`; false, the rectangle untouched, for none.
bool pointListBounds(std::span<const HostRealPoint> points, double margin, HostRealRect& r);
// The point of a box: 0 top-left, 1 top centre, 2 top-right, 3 middle-left, 5 middle-right,
// 6 bottom-left, 7 bottom centre, 8 bottom-right; any other index the centre.
HostRealPoint boxReferencePoint(const HostRealRect& box, int32_t index);

}  // namespace tracewise
