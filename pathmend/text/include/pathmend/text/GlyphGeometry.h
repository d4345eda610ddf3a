// Geometry of text frames that Combine Point Text and Unoutline Text share: whether two
// frames are set in one orientation, and the glyph offsets along each line of a frame.
#pragma once

#include <vector>

#include "host/ArtSuites.h"
#include "host/TextEngineSuites.h"

namespace pathmend {

// True when the linear parts of the two matrices agree within 0.004 each; translations do
// not count.
bool sameTextOrientation(const HostRealMatrix& a, const HostRealMatrix& b);

// Empties `offsets`, then appends, for every glyph of the frame (lines and their runs in
// order), the distance along x in the frame's text space from the first glyph of its line.
void collectGlyphOffsets(HostArtHandle frame, std::vector<double>& offsets);

// The characters of `from`'s text, each with its own character features, appended to the
// text of `art`.
void appendTextCharacters(HostArtHandle art, HostArtHandle from);

}  // namespace pathmend
