// The small square that stands for an ink or a target in the output-preview ink list and in
// the Swap Channels channel list.
#pragma once

#include <cstdint>
#include <span>

#include "QXDM/ADMTypes.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"

namespace huefinder {

// Pictures of the codes that are no colour, and the marks over a colour record's swatch.
namespace swatchpicture {
inline constexpr int32_t kProcessRGB = 16232, kProcessCMYK = 16233, kRemove = 16234,
                         kGlobalMark = 16235, kSpotMark = 16236, kImageAlpha = 16269;
}

// What a swatch shows: a flat RGB (16 bits a component), a picture, or both (a picture over
// the colour); `filled` false for none.
struct InkSwatchLook {
  bool filled;
  ADMRGBColor colour;
  int32_t picture;  // 0 for none
};

// Codes: 0-3 the process inks (CMYK inks in a CMYK document, else the primaries, black for
// 3), 5 remove, 6 the process equivalent, 10 the image alpha, below 0 colour record -code - 1.
InkSwatchLook inkSwatchLook(int32_t code, std::span<const qxadjust::AdjustmentColorRecord> records,
                            bool cmykDocument);
// Framed in the dialog manager's colour 0, the look drawn one pixel inside.
void drawInkSwatch(ADMDrawerRef drawer, const ADMRect& rect, int32_t code,
                   std::span<const qxadjust::AdjustmentColorRecord> records, bool cmykDocument);

}  // namespace huefinder
