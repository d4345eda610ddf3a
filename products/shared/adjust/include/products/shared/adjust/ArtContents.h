// What an art tree holds, as the adjuster dialogs' warnings and the effect's information
// runs need to know it: its art types and colour content, and the histogram of an image.
#pragma once

#include <array>
#include <cstdint>

#include "host/HostTypes.h"
#include "host/PaintRecords.h"
#include "host/TextEngineSuites.h"
#include "products/shared/adjust/AdjustContext.h"

namespace qxadjust {

// Colour-content flags of an art tree.
namespace content {
inline constexpr uint16_t kSpotColor = 0x0001;
inline constexpr uint16_t kRegistrationColor = 0x0002;
inline constexpr uint16_t kGlobalProcessColor = 0x0004;  // a custom colour that is no spot
inline constexpr uint16_t kCmykColor = 0x0008;
inline constexpr uint16_t kRgbColor = 0x0010;
inline constexpr uint16_t kGrayColor = 0x0020;
inline constexpr uint16_t kAlphaImage = 0x0040;
inline constexpr uint16_t kFillOverprint = 0x1000;
inline constexpr uint16_t kStrokeOverprint = 0x2000;
inline constexpr uint16_t kOverprint = kFillOverprint | kStrokeOverprint;
inline constexpr uint16_t kCmykImage = 0x4000;
inline constexpr uint16_t kRgbImage = 0x8000;
}  // namespace content

// Adds the art's types (type t sets bit t - 1) and its content flags: the custom colours
// and overprinting the host reports for the whole tree (the custom colours also go to
// the context's used spot colours), a group's children, a text frame's selected path and
// the kind of each image. Bits are only added.
void classifyArtContents(AdjustContext& context, HostArtHandle art, uint16_t& types,
                         uint16_t& colors);

// The callback the host's content report calls for each content it finds; `data` is the
// `ContentReport` below. A custom colour (kind 8) is a used spot colour; an overprint
// (kind 4) with a non-zero value sets both overprint bits; other kinds change nothing.
struct ContentReport {
  AdjustContext* context;
  uint16_t* colors;
};
void contentReportCallback(int32_t kind, void* value, void* data);

// Adds one paint colour's kind to the colour flags: grey, CMYK or RGB; a registration,
// spot (also a used spot colour) or other custom colour; every readable stop of a
// gradient of two stops or more; with a type mask, the contents of a pattern's art. A
// colour the host cannot describe adds nothing.
void classifyPaintColor(AdjustContext& context, const HostColor& color, uint16_t* types,
                        uint16_t& colors);

// Adds the colour kinds of the given text runs' fills and strokes (by classifyPaintColor)
// and their overprinting: a fill that overprints sets 0x1000, a stroke 0x2000. The walk
// ends with the runs or at the first run that cannot be read; without the text suites it
// adds nothing.
void scanTextRunColors(AdjustContext& context, HostATETextRunsIteratorRef runs, uint16_t& types,
                       uint16_t& colors);
// scanTextRunColors over the runs of each range of the document's text selection.
void scanTextSelectionColors(AdjustContext& context, uint16_t& types, uint16_t& colors);

// Five histograms of 256 bins: the composite, then each colour channel. CMYK values count
// as ink (bin 255 - v); a pixel counts by its alpha / 255, a transparent one not at all.
using Histograms = std::array<std::array<double, 256>, 5>;
// An RGB or CMYK image's histograms, read in tiles of at most 4096 pixels through scratch
// buffer 0; false when the image cannot be read.
bool rasterHistogram(AdjustContext& context, HostArtHandle raster, Histograms& out);

}  // namespace qxadjust
