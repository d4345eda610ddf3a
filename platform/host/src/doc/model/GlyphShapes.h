// The outlines of a text frame's glyphs, for whoever draws or hits text (TextFrames.cpp).
#pragma once

#include <vector>

#include "qxhost/Document.h"

namespace qxhost::text {

// One glyph's outline in page space: its character, and the stroke's line width when the
// character is stroked (0 when not).
struct GlyphShape {
  int charIndex = 0;
  double stroke = 0;
  std::vector<std::vector<doc::Segment>> contours;
};

// The glyphs of a live text frame as they are laid out; none for other art.
std::vector<GlyphShape> frameOutlines(const doc::Model& m, doc::ArtRef frame);

}  // namespace qxhost::text
