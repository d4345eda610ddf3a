// How art of the document is classified against the sixteen art kinds, and the small
// classifiers that several attribute tests share: ruler guides, the group-member kind,
// the linked-file type of placed art and the pixel format of raster art. Pure queries:
// a host error reads as "no" (or -1).
#pragma once

#include <cstdint>
#include <string_view>

#include "host/ArtSuites.h"
#include "host/RasterSuites.h"

namespace seekswap {

// Kind 0 and values outside 1..15 admit every art without looking at it.
bool artIsOfKind(int32_t kind, HostArtHandle art);
// The art kind minus 2 for the kinds groups count; -1 for groups and other art.
int32_t classifyMemberKind(HostArtHandle art);

// A ruler guide spans the canvas: a guide path of one straight piece with retracted
// handles from hard coordinate 0 to 16383 across.
bool isHorizontalRulerGuide(HostArtHandle art);
bool isVerticalRulerGuide(HostArtHandle art);
int32_t guideTypeOf(HostArtHandle art);  // 0 horizontal, 1 vertical, 2 neither

// Linked-file types by extension (the first 15 units, letter case ignored); -1 for none.
inline constexpr size_t kExtensionUnits = 15;
int32_t linkedTypeOfExtension(std::u16string_view extension);
int32_t linkedTypeOfArt(HostArtHandle art);

// Raster formats (0 "Bitmap" .. 10 "Indexed (Transparent)"); -1 for other spaces.
int32_t rasterFormatOfInfo(const HostRasterRecord& info);

}  // namespace seekswap
