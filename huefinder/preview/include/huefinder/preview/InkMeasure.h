// Measuring ink coverage: the whole document rasterised as its printing plates into a
// temporary layer, every channel summed into a per-pixel coverage, and the coverage shown
// as a heat map of raster art over the artwork.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "huefinder/preview/InkLevels.h"
#include "huefinder/shell/Huefinder.h"

namespace huefinder {

class SOutputPreview;

// One measured channel: its ink summed over the raster (255 a pixel of full ink).
struct ChannelCoverage {
  uint64_t sum = 0;
  std::u16string name;  // as shown: "Process Cyan" for the colorant "Cyan" and so on
  HostCustomColorHandle custom = nullptr;  // the document's custom colour of that name
};

struct CoverageMeasurement {
  std::vector<uint16_t> coverage;  // a pixel's summed ink, held at 0xFFFF; empty: none
  HostPixelRect bounds{};  // of the measured raster
  HostRealMatrix matrix{};
  double resolution = 72;  // pixels an inch
  uint64_t totalUnits = 0;  // pixels x 255
  std::vector<ChannelCoverage> channels;
  int32_t width() const { return bounds.right - bounds.left; }
  int32_t height() const { return bounds.bottom - bounds.top; }
};

// The shown name of a colorant: process and RGB channels by their string resources, any
// other name as it is (at most 63 units).
std::u16string channelDisplayName(const std::u16string& colorant);

// Measures the document: `channel` -1 sums every channel, another only that one; `full`
// renews the resolution, the total, the channel records and the fourth profile level.
// False when nothing could be measured (no coverage is kept then). The temporary layer
// goes, the layers come back and the document's changes are reverted either way.
bool measureInkCoverage(SOutputPreview& preview, int32_t channel, bool full);
// Lays the measured coverage over the artwork as CMYK raster art in a layer above all
// others, coloured by the level set; it stays until the next revert. False without a
// measurement or when the art cannot be made.
bool drawCoverageHeatMap(SOutputPreview& preview, const InkLevelSet& set, bool blend);

}  // namespace huefinder
