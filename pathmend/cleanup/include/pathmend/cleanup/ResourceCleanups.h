// What a document carries but no art uses: named graphic styles and symbols. Both look at
// the whole document, count without changing anything or remove, and answer the count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/ArtSuites.h"
#include "host/PaintSuites.h"

namespace pathmend {

extern const HostSwatchGroupSuite* sAISwatchGroup;

// The symbols Remove Unused Symbols deleted in the current run: their definitions no longer
// count as using styles and colours. Emptied when it starts and after a run of several fixes.
std::vector<HostPatternHandle>& removedSymbolsOfRun();

// Named styles, from the last, that no art of the usage list has (the default style never
// counts). Only styles the host removed count when removing.
int32_t removeUnusedGraphicStyles(bool countOnly);

// Swatches, from the last, whose colour no art of the usage list paints with (a custom
// colour in any tint; a gradient's stops count) and that the art of no used pattern swatch
// paints with; "none" and registration swatches stay. Removing, every swatch group left
// empty goes afterwards (also when no swatch went).
int32_t removeUnusedSwatches(bool countOnly);

// Symbols, from the last, with no instance in the document's art or in another symbol's
// definition, and that no Symbol Stipple effect of unlocked, visible art names.
int32_t removeUnusedSymbols(bool countOnly);

// Appends (once each) the symbol names that the art's Symbol Stipple effects name, and with
// "includevariants" every symbol named by such a name, "_var_" and a suffix.
void collectSymbolStippleSymbols(HostArtHandle art, std::vector<std::u16string>& names);

}  // namespace pathmend
