// The point text Unoutline Text sets glyphs in while it works: made on top of the current
// layer at the origin (the layer made editable for it) and removed again afterwards, the
// layer's editability restored.
#pragma once

#include <cstdint>

#include "host/ArtSuites.h"
#include "host/TextEngineSuites.h"

namespace pathmend {

struct ScratchText {
  int32_t layerWasEditable = 1;
  HostLayerHandle layer = nullptr;
  HostArtHandle frame = nullptr;  // a horizontal point text at (0, 0)
  HostATETextRangeRef range = nullptr;  // the frame's text
  HostATEStoryRef story = nullptr;  // the range's story
  HostATEStoryRef storyList = nullptr;  // the story as the frame's engine frame holds it
};

// False when the frame or its text cannot be had (nothing is left behind then, the layer
// as it was).
bool setUpScratchText(ScratchText& scratch);
// Releases the text objects, deletes the frame and restores the layer.
void tearDownScratchText(ScratchText& scratch);

}  // namespace pathmend
