// Text frames' layout for the model's own sources (bounds, drawing, drawings out).
#pragma once

#include <vector>

#include "doc/model/ModelImpl.h"
#include "qxhost/Text.h"

namespace qxhost::text {

// One glyph's outline in page space: its character, and the stroke's line width when the
// character is stroked (0 when not).
struct GlyphShape {
  int charIndex = 0;
  double stroke = 0;
  std::vector<std::vector<doc::Segment>> contours;
};

std::vector<PlacedGlyph> layoutSlot(const doc::Model::Impl& m, uint32_t slot);
std::vector<GlyphShape> frameOutlines(const doc::Model::Impl& m, uint32_t slot);

}  // namespace qxhost::text
