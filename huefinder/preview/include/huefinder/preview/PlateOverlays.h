// Quick Separations: the list of the document's inks (the four process plates, then the
// measured spot colours), the eye clicks that hide, show and solo them, and the overlays
// that take hidden plates out of the view's overprint preview.
#pragma once

#include <cstdint>
#include <vector>

#include "huefinder/preview/InkMeasure.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"

namespace huefinder {

// Flags word bits of an ink entry.
inline constexpr uint16_t kInkShown = 0x1000, kInkShownBeforeSolo = 0x2000, kInkSoloed = 0x4000;

struct InkList {
  std::vector<qxadjust::AdjustmentColorRecord> inks;  // process C, M, Y, K, then spots
  std::vector<HostArtHandle> overlays;  // the process rectangle (shared), one per spot
  int32_t processShown = 1, spotsShown = 1;
};

// The process inks and every measured channel's custom colour that is a spot colour (not
// the registration colour), each shown.
InkList buildInkList(const CoverageMeasurement& measurement);
// A click in the eye column of the list entry with `userValue` (-1 the process header, -2
// the spot header, else the ink's index), soloing with Alt.
void clickInkEye(InkList& list, int32_t userValue, bool alt);
// The overlays in a new layer above all others: a rectangle over the document's largest
// bounds filled with CMYK 0.002 overprinting (the process plates), and a copy of it above
// for every spot ink, filled with the spot at no ink, overprinting. False when the layer
// or the rectangle cannot be made.
bool createPlateOverlays(InkList& list);
// Each plate shown or taken out: the process rectangle's component 0 for a shown process
// ink, 0.002 otherwise; a spot's rectangle hidden while its ink shows.
void applyPlateVisibility(const InkList& list);

}  // namespace huefinder
