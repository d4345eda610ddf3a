// The replacement of the document (art picked up from the selection, or a symbol by its
// name) kept in the document's dictionary, so that it travels with the document; the
// alignment markers inside replacement art; and the description of art that the
// replacement's tooltip shows.
#pragma once

#include <string>

#include "host/ArtSuites.h"
#include "host/PaintSuites.h"

namespace seekswap {

inline constexpr const char* kReplacementArtKey = "QXSQ_ReplacementArt";
inline constexpr const char* kReplaceWithSymbolKey = "QXSQ_ReplaceWithSymbol";
inline constexpr const char* kReplaceWithSymbolNameKey = "QXSQ_ReplaceWithSymbolName";

// Removes the entries present; nothing without a document dictionary. True when there was
// an entry to remove.
bool clearReplacement();
// The stored flag; false without dictionary or entry.
bool replacementIsSymbol();
// The document's symbol named by the stored name; null when any piece is missing.
HostPatternHandle replacementSymbol();
// The art held by the art entry (not part of the artwork); null when missing or when the
// entry holds something else.
HostArtHandle replacementArt();
// The two writers, each in a silent undo context: art replaces a stored symbol and a
// symbol replaces stored art. False when the document has no dictionary or the copy fails.
bool storeReplacementArt(HostArtHandle art);
bool storeReplacementSymbol(const std::u16string& name);
// The stored art copied out of the dictionary at a paint order relative to `prep`.
enum class CopyOut { kCopied, kNoEntry, kFailed };
CopyOut copyReplacementArt(int16_t paintOrder, HostArtHandle prep, HostArtHandle& copy);

// A path of one anchor whose own name is "align"; a group with exactly one such direct
// child; a group whose own name is "align".
bool isAlignmentPoint(HostArtHandle art);
bool isAlignmentGroup(HostArtHandle art);
bool isGroupNamedAlign(HostArtHandle art);

// A short English description: its kind, a count where the kind has one and a stored
// rotation; "Replacement art" for art of a kind it does not know. At most 511 units.
std::u16string describeArt(HostArtHandle art);
// The rotation suffix of an angle in radians (empty for 0).
std::string rotationSuffix(bool hasRotation, double radians);

}  // namespace seekswap
