// The arithmetic of the ink-coverage display: the measuring resolution, the tiles rasters
// are read and written in, the heat map's bands, and the areas, percentages and clipboard
// lines of the coverage table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "huefinder/preview/InkLevels.h"
#include "products/shared/adjust/RasterTiles.h"

namespace huefinder {

// Pixels per inch for art of w x h points: 72, lower for art past 2048 points square,
// higher (at most 1200) for art under 512.
double measurementResolution(double width, double height);

// The raster in the shared tiles of at most 4096 pixels (products/shared/adjust/RasterTiles.h):
// whole when it fits, else bands of 64 full rows when those fit, else 64 x 64 squares; rows
// first. Pixels, right and bottom exclusive.
using CoverageTile = qxadjust::RasterTile;
inline std::vector<CoverageTile> coverageTiles(int32_t width, int32_t height) {
  return qxadjust::rasterTiles(width, height);
}

// Adds a tile's channel bytes into the per-pixel coverage (held at 0xFFFF) and answers
// their sum. `coverage` is the whole raster's, `width` pixels a row.
uint64_t accumulateTile(std::span<const uint8_t> bytes, const CoverageTile& tile, int32_t width,
                        std::span<uint16_t> coverage);

// The heat map's 1024 CMYK entries, four bands of 256 from colour i to colour i + 1; without
// blending bands 1 to 3 hold colour i + 1 flat.
std::array<std::array<uint8_t, 4>, 1024> heatMapTable(const InkLevelSet& set, bool blend);

// Coverage units where the bands end (a threshold or band width of 0 or less counts 1).
struct HeatMapThresholds {
  uint32_t t0, d1, d2, d3;
};
HeatMapThresholds heatMapThresholds(const InkLevelSet& set);
// The table entry of a pixel's coverage (0..1023).
uint32_t heatMapEntry(uint32_t coverage, const HeatMapThresholds& t);

// Units of the area popup: index 0..4 (m, cm, mm, ft, in).
struct AreaUnit {
  int32_t code;
  double inchesPerUnit;
  int decimals;
};
const AreaUnit& areaUnit(int index);
// Square units of a channel sum measured at `resolution` in a document of `scale`.
double coverageArea(uint64_t sum, int unitIndex, double resolution, double scale);

struct CoverageLine {
  std::u16string name;
  uint64_t sum;
};
struct CoverageTotals {
  uint64_t totalUnits;  // pixels x 255
  double resolution;
  double scale;
  int unitIndex;
  std::u16string unitSuffix;  // " cm²" and the like
};
// The clipboard text: per channel the name, then a TAB and the percentage (with "%" when
// with units; left out when the total is 0), then a TAB and the area (with the suffix when
// with units), CR LF; each line at most 96 units.
std::u16string coverageClipboardText(std::span<const CoverageLine> lines,
                                     const CoverageTotals& totals, bool withPercentage,
                                     bool withArea, bool withUnits);

}  // namespace huefinder
