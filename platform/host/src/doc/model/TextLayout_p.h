// Text frames' layout for the model's own sources (bounds), by slot.
#pragma once

#include <vector>

#include "doc/model/GlyphShapes.h"
#include "doc/model/ModelImpl.h"
#include "qxhost/Text.h"

namespace qxhost::text {

std::vector<PlacedGlyph> layoutSlot(const doc::Model::Impl& m, uint32_t slot);
std::vector<GlyphShape> frameOutlines(const doc::Model::Impl& m, uint32_t slot);

}  // namespace qxhost::text
