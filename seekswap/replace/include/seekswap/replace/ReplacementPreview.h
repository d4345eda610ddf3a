// The replacement's preview: 128 x 128 pixels (64 x 64 units at two pixels a unit), the
// longer side of the art 122 pixels, centred; drawn in the document in a silent undo
// context with its modified state kept and every temporary layer and copy removed again.
#pragma once

#include <cstdint>

#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "seekswap/Seekswap.h"

namespace seekswap {

inline constexpr int32_t kReplacementPreviewEdge = 128;

void clearPreview(PanelImage& image);
// Of the given art (its guides drawn as thin cyan lines on a duplicate, the art itself left
// alone), or of the stored art (copied into a temporary layer above the current one).
// Answers whether every painted pixel is near white.
bool renderReplacementPreview(HostArtHandle art, PanelImage& image, bool fromDictionary);
// Of an instance of the symbol placed above all art of the first layer (made editable and
// visible for the while).
bool renderSymbolPreview(HostPatternHandle symbol, PanelImage& image);

}  // namespace seekswap
