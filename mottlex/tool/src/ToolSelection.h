// The Texture tool's own selection while nothing is selected or targeted: a click selects
// the object under it, a marquee the objects it touches.
#pragma once

#include "host/ToolSuites.h"

namespace mottlex {

// The press: the point snapped as the host's tools snap it, then the object under it (its
// top-level object; a plug-in group's edit art) selected with all its leaf art and the
// document redrawn. False when nothing is under the point: a marquee starts there.
bool selectArtAtPoint(HostDocumentView view, const HostToolMessage& message);

// The release of a marquee from `a` to `b`: every visible, unlocked object it touches (a
// path by its segments at the zoom, text on a path by its path, other art by its bounds;
// groups and compound paths only through their members) gives its top-level object, each
// selected once with all its leaf art.
void selectArtInMarquee(HostRealPoint a, HostRealPoint b, double zoom);

}  // namespace mottlex
