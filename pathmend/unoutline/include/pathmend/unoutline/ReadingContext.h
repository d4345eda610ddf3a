// Outlines that read as more than one glyph wait until the glyphs around them are read.
//
// Some glyphs are others turned or moved: "u" is "n" and "e" is U+01DD turned half round,
// "!" is U+00A1, and a dot or a bar is the same shape in many fonts and at many places.
// Alone, such an outline cannot be told; beside the letters of its line it can: the reading
// that goes on in the font, size and turn of the nearest glyph already read is the one the
// ranking keeps. So the run reads every outline that has one reading first, and then each
// that has several against its nearest neighbour. When every outline has several readings
// (a word turned half round whose letters all have turned lookalikes: "here" and U+0265,
// U+01DD, U+0279), only the plainest readings of each count (a character of Basic Latin
// before one of Latin-1, before any other, before a glyph no character gives), and the first
// to be read is one whose plainest readings are of one glyph.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "pathmend/unoutline/UnoutlineText.h"

namespace pathmend {

// More than one glyph (or font) reads the outline.
bool readsAmbiguously(const std::vector<GlyphCandidate>& candidates);

// Keeps the readings of the plainest kind of character.
void keepPlainestReadings(std::vector<GlyphCandidate>& candidates);

// The placed glyphs by where they are, on a grid of cells about a glyph wide, so that the
// nearest to an outline is found among a few cells instead of among every glyph. Glyphs
// placed since the last look are entered when looked in.
class NeighbourIndex {
 public:
  // The nearest placed glyph to `at` (by the middle of its advance); none when none is placed.
  const PlacedGlyph* nearest(const std::vector<PlacedGlyph>& placed, HostRealPoint at);

 private:
  void enter(const std::vector<PlacedGlyph>& placed);
  double cell_ = 0;
  size_t entered_ = 0;
  long minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
  std::unordered_map<uint64_t, std::vector<size_t>> cells_;
  std::vector<HostRealPoint> middles_;
};

// Makes the placed glyph nearest to `art` the previous match and the start of the current
// line; nothing changes when no glyph is placed yet.
void takeNeighbourContext(UnoutlineState& s, NeighbourIndex& index, HostArtHandle art);

}  // namespace pathmend
