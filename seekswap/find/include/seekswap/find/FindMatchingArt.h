// Find and select: the six operation buttons of the search panel (Locate, Select, Add to
// Selection, Remove from Selection, Delete, Hide) over the art of the search's kind in
// the search's scope that meets its rows, and the located list they keep.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QXDM/ADMTypes.h"
#include "host/CanvasSuites.h"
#include "seekswap/Seekswap.h"
#include "seekswap/match/ArtMatching.h"

namespace seekswap {

// The context of the current document and the running plug-in's preferences.
MatchContext currentMatchContext();
// A whole search over one object with the current context.
bool artMatchesCriteria(const SearchCriteria& c, HostArtHandle art);

// The document's art of the kind (0..15) inside the scope (0..3), in the host's order:
// no layer groups, nothing locked or hidden (itself or above).
void collectArtOfKind(std::vector<HostArtHandle>& list, int32_t kind, int32_t scope);

// A new search with the panel's criteria: the per-kind copy stored, the located list
// refilled and valid, the position and the marks reset.
void searchMatchingArt(SeekswapPlugin& p);

// The status line's report, kept until the next one.
void showStatus(SeekswapPlugin& p, const std::string& text);

// One click of an operation item (900..905) with the modifier keys; answers the status
// text it reported (empty when a dialog stopped it).
std::string runFindOperation(SeekswapPlugin& p, int32_t item, bool shift, bool alt);

// "%zd object%s ..." with the plural only for 2 and more.
std::string findReport(int32_t item, size_t acted, size_t matched, bool random, bool shift,
                       int32_t position);

// The located art's marks, clipped to the invalidated rectangles: a box grown by
// trunc(4 x annotation scale) over each located object, a dot of radius trunc(8 x scale)
// for a point, in the highlight colour (0 magenta, 1 green, 2 cyan, 3 red, 4 yellow) at
// half opacity. Answers the view's zoom query.
HostErr drawLocatedArt(SeekswapPlugin& p, HostAnnotatorMessage& message);
const HostRGBColor& highlightColor(int32_t index);

// The items' notify procedure.
void findMatchingArt(ADMItemRef item, ADMNotifierRef notifier);

// The part: links the panel's operation items to the procedure.
void installFind(SeekswapPlugin& p);

}  // namespace seekswap
