// The geometry of the Duotone dialog's tone graph and ink list, kept apart from the item
// procedures so that the rules can be checked on their own.
#pragma once

#include <cstdint>

#include "tintwell/adjusters/DuotoneFiles.h"

namespace tintwell {

// The ink list: a header, then one row per ink in ink order.
inline constexpr int kInkListHeader = 23;
inline constexpr int kInkRowHeight = 34;

// The value a press at y gives on a graph of that side: the inner area is inset by 3
// pixels, 1000 at its top and 0 at its bottom (may lie outside 0..1000).
int32_t toneGraphValue(int y, int side);
// The curve position nearest to x (the earlier of two as near).
int32_t nearestTonePoint(int x, int side);
// A point takes a value from the graph: outside 0..1000 an end point takes 0 or 1000 and
// a middle point is removed (-1).
void setTonePointValue(DuotoneCurve& curve, size_t point, int32_t v);
// The row boundary (0..4) nearest to a list position.
int duotoneDropIndex(int y);
// Moves the ink `from` to the drop boundary: down to drop - 1, up to drop, the inks
// between shifting by one. Answers the ink's new index.
int32_t moveDuotoneInk(DuotoneParams& params, int32_t from, int drop);

}  // namespace tintwell
