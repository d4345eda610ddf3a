// What Vestora's extension and drop effects (Architect, Splatter) do alike with their
// output: the note that marks the art they make, the clipped copy of an input inside
// clipping groups (made only to be read, then disposed of), and the group that stacks the
// input and the results as the effect's positioning says.
#pragma once

#include <cstdint>
#include <vector>

#include "host/DocumentTypes.h"

namespace vestora {

// Sets the note; a note text the host cannot take raises its error (ai::Error).
void setEffectNote(HostArtHandle art, const char* note);

// Art an effect makes only to read its paths: disposed of with the scope, so that it
// never stays in the rendered output.
struct ScratchArt {
  ScratchArt() = default;
  ScratchArt(const ScratchArt&) = delete;
  ScratchArt& operator=(const ScratchArt&) = delete;
  ~ScratchArt();
  std::vector<HostArtHandle> art;
};

// The art to work on: `art` itself outside clipping groups; inside them, its geometry
// clipped by their masks, made as art above `above` and kept in `scratch`. Null when the
// clipped geometry is empty or cannot be made.
HostArtHandle clippedInput(HostArtHandle art, HostArtHandle above, ScratchArt& scratch);

// The positioning of an effect's output: above the input, in its place, below it.
enum EffectPositioning : int32_t { kOutputAbove = 0, kOutputReplaces = 1, kOutputBelow = 2 };
// A new group at `order` relative to `input` holding the input (disposed of for
// kOutputReplaces) and the result groups above it (kOutputAbove) or below it; null when
// the group cannot be made (everything stays where it was).
HostArtHandle stackEffectOutput(HostArtHandle input, const std::vector<HostArtHandle>& results,
                                int32_t positioning, int16_t order);

}  // namespace vestora
