// The separations document: a locked top layer "DO NOT MODIFY" holding the printer's marks
// layer and one layer per ink, each with a copy of the artwork reduced to its ink; markers
// in the document's and the layers' dictionaries tell the separation tools what is theirs.
// Here: the document state every separation command reads, the black switch of one plate,
// the release of the plates into ordinary layers and the re-inking of the colour bars.
#pragma once

#include <cstdint>
#include <span>

#include "host/ArtSuites.h"
#include "host/HostTypes.h"
#include "host/PaintSuites.h"

namespace huefinder {

inline constexpr const char* kSeparationsKey = "-Huefinder Separations";
inline constexpr const char* kSeparationColorKey = "-Huefinder Separation Color";
inline constexpr const char* kSeparationBlackKey = "-Huefinder Separation Black";
inline constexpr const char* kSeparationKindKey = "-Huefinder Separation Color kind";
inline constexpr const char* kSeparationValueKeys[4] = {
    "-Huefinder Separation Color 0", "-Huefinder Separation Color 1",
    "-Huefinder Separation Color 2", "-Huefinder Separation Color 3"};
// The paint order of a layer placed below the last of the reference layer's siblings.
inline constexpr int16_t kPlaceBelowAll = 6;

// The document's state for the separation commands: -1 no CMYK document, 0 a separations
// document, 1 an ordinary CMYK document, 2 separations released or modified, 3 separations
// unavailable here (another layer list, or isolation mode). Stored into the plug-in-wide
// value the Output Preview items read.
int32_t readSeparationsDocumentState();

// Shows the plate of a separation layer in black ink or back in its own.
void setSeparationBlack(HostLayerHandle layer, bool black);

// Moves the layer (its art, or its visible sublayers) into a new layer at `order`
// relative to `reference`; on success the handle is the new layer.
HostErr relocateLayer(HostLayerHandle& layer, int16_t order, HostLayerHandle reference);

// Turns the locked tree into ordinary layers below the others: the marks layer when kept,
// one layer per visible plate (only the first visible), as black plates with `asBlack`.
void releaseSeparations(bool asBlack);

// One row of the Separations panel's list: 0 the process group, 1.. the process plates, 5
// the spot group, 6.. the spot plates.
struct SeparationRow {
  int32_t id;
  HostLayerHandle layer;
};
// Re-inks the colour-bar patches by the visibility of the rows' plates.
void updateColorMarks(std::span<const SeparationRow> rows);

// Reads the plate's ink definition kept in its group's dictionary: the kind and four
// values, accepted only for a known kind with finite values in range.
bool readSeparationDefinition(HostDictionaryRef dict, HostCustomColor& definition);

}  // namespace huefinder
