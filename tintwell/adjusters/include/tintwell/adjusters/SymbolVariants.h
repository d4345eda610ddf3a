// What Halftone needs of a dot symbol's variants and of an art tree's paths: the document
// symbols named as variants of a base name, the level range a variant's name declares, and
// the paths and compound paths below an art object, found without recursion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/DocumentTypes.h"
#include "host/PaintRecords.h"

namespace tintwell {

// A variant of B is named B, "_var_", then free text, with "_var_" exactly once (and not
// at the start). Appends the document's symbols that are variants of `base`.
void collectSymbolVariants(std::vector<HostPatternHandle>& out, HostUnicodeString base);
// The same test on a name alone.
bool isSymbolVariantName(const std::u16string& name, const std::u16string& base);

// The level range a variant's name declares with "=dLLL-HHH" after its marker (each field
// "000".."255"); true when it is found and high >= low (low may be written otherwise too).
bool parseVariantLevelRange(const std::u16string& name, int16_t& low, int16_t& high);
bool parseVariantLevelRange(HostUnicodeString name, int16_t& low, int16_t& high);

// Appends the paths and compound paths below `root` (never the root): a path when its
// parent is walked, in sibling order; a compound path when it comes off the walk's stack
// (siblings last first); groups are walked through, other art left out; none twice.
void collectArtLeavesForHalftone(HostArtHandle root, std::vector<HostArtHandle>& out);

}  // namespace tintwell
