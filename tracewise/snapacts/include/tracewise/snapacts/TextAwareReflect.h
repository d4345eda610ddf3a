// Text-Aware Reflect: the selection mirrored across the vertical (or horizontal) axis
// through the centre of its bounds, text frames flipped back afterwards so that their place
// and baseline direction are mirrored but their glyphs still read.
#pragma once

#include "host/ArtSuites.h"

namespace tracewise::snapacts {

// The art's visible bounds; a text frame is measured by a temporary outline of its glyphs
// (disposed before this returns), falling back to the frame when no outline is made.
HostRealRect getArtBoundsTextAsOutlines(HostArtHandle art);

// The rotation of a text frame's matrix (taken as the host's (a, -b, -c, d)), in radians;
// 0 for art that is not a text frame.
double textFrameRotation(HostArtHandle art);

// Sets every paragraph of a text frame, its overflow included, to left justification; the
// other paragraph features stay. A failing text engine call throws its code (ai::Error).
void leftJustifyParagraphs(HostArtHandle art);

// Mirrors the selected objects that are not layers. Answers false, changing nothing, when
// nothing is selected. The caller names the undo step.
bool runTextAwareReflect(bool horizontal);

}  // namespace tracewise::snapacts
