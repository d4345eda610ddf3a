// Find Next, Replace and Replace All: copies of the document's replacement placed at the
// matching art (its centre, anchors or handles), scaled and turned to match when asked,
// with the master scale and rotation, taking over its transparency or all its attributes,
// and the matching art removed unless Shift keeps it. A replacement group's members can be
// used in turn, backwards, at random or at random once through.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "QXDM/ADMTypes.h"
#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "seekswap/Seekswap.h"
#include "seekswap/replace/ReplaceMeasures.h"

namespace seekswap {

// One click of 925..927 with the modifier keys; answers the status text (empty when
// nothing was reported).
std::string runReplaceOperation(SeekswapPlugin& p, int32_t item, bool shift, bool alt);
// The seed source of the once-through shuffle (the random device; tests set their own).
void setShuffleSeedSource(uint64_t (*source)());

void replaceMatchingArt(ADMItemRef item, ADMNotifierRef notifier);

// The stored replacement shown again with its tooltip and the buttons' states; a missing
// or unreadable entry clears all three entries.
void refreshReplacementArt();
// A stored symbol that the document no longer has clears the replacement.
void checkReplacementSymbol();
void fillReplacementSymbolMenu();
ADMBoolean pickUpReplacementArt(ADMItemRef item, ADMTrackerRef tracker);
void pickReplacementSymbol(ADMItemRef item, ADMNotifierRef notifier);

// The part: the replace items' procedures, the replacement's pick-up and preview, and the
// refresh of both on document, colour, swatch and symbol changes.
void installReplace(SeekswapPlugin& p);

}  // namespace seekswap
