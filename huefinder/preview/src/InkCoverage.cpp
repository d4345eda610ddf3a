/*
 * Turns sampled ink into the figures and colours the preview shows, counting in units of 255 per
 * fully inked pixel throughout. Tiles are added by accumulateTile into a per-pixel coverage array
 * and a channel sum. The per-pixel values go through heatMapThresholds and heatMapEntry to a row
 * of heatMapTable, while the sums become areas, percentages and clipboard lines. Nothing is kept
 * between calls; the caller owns the coverage array and must pass the same width for all its
 * tiles.
 */
#include "huefinder/preview/InkCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace huefinder {

namespace {

// Each row holds the stored code, the inches in one unit and the decimals to print. Dialog state
// keeps the row number and the preferences keep the code, so the two must not be mixed.
constexpr AreaUnit kUnits[] = {{1, 39.370079040527344, 3},
                               {2, 0.3937007784843445, 1},
                               {3, 0.03937007859349251, 0},
                               {4, 12.0, 3},
                               {5, 1.0, 1}};

uint8_t byteOf(double v) { return static_cast<uint8_t>(std::trunc(std::clamp(v, 0.0, 1.0) * 255)); }

// Whole coverage units of a level; a level that is not finite or negative counts 0.
int64_t unitsOf(double level) {
  // Written as a negated test so that NaN also lands here. The cap below keeps the product well
  // inside the integer range; level 3.5 gives 892.
  if (!(level > 0)) return 0;
  return static_cast<int64_t>(std::trunc((std::min)(level, 1e6) * 255));
}

// These values are divisors in heatMapEntry, so equal or falling levels give a band one unit wide
// instead of a division by zero.
uint32_t atLeastOne(int64_t v) {
  return v <= 0 ? 1u : static_cast<uint32_t>((std::min)(v, int64_t{0xFFFFFFFF}));
}

std::u16string widen(const char* text) {
  std::u16string out;
  for (const char* p = text; *p; ++p) out += static_cast<char16_t>(static_cast<unsigned char>(*p));
  return out;
}

// The number with the given decimals, computed in single precision as the display does.
std::u16string number(double value, int decimals) {
  char text[64] = {};
  std::snprintf(text, sizeof text, "%.*f", decimals,
                static_cast<double>(static_cast<float>(value)));
  return widen(text);
}

}  // namespace

double measurementResolution(double width, double height) {
  if (!(width > 0) || !(height > 0)) return 72;
  // The side of a square of equal area decides: 4096 gives 36, 256 gives 144, and sides from 512
  // to 2048 stay at 72. Very small areas stop at 1200.
  const double s = std::sqrt(width * height);
  if (s >= 2048) return std::ceil(2048 / s * 72);
  if (s <= 512) return (std::min)(1200.0, std::ceil(512 / s * 72));
  return 72;
}

uint64_t accumulateTile(std::span<const uint8_t> bytes, const CoverageTile& tile, int32_t width,
                        std::span<uint16_t> coverage) {
  uint64_t sum = 0;
  const int32_t w = tile.right - tile.left;
  size_t i = 0;
  for (int32_t y = tile.top; y < tile.bottom; ++y)
    for (int32_t x = 0; x < w && i < bytes.size(); ++x, ++i) {
      // The tile's bytes are packed without row padding, while the coverage rows are `width` long.
      // Samples falling outside the coverage are left out of the sum too.
      const size_t at = static_cast<size_t>(y) * width + tile.left + x;
      if (at >= coverage.size()) continue;
      sum += bytes[i];
      coverage[at] = static_cast<uint16_t>((std::min)(0xFFFF, coverage[at] + bytes[i]));
    }
  return sum;
}

std::array<std::array<uint8_t, 4>, 1024> heatMapTable(const InkLevelSet& set, bool blend) {
  std::array<std::array<uint8_t, 4>, 1024> table{};
  for (int band = 0; band < 4; ++band)
    for (int k = 0; k < 256; ++k)
      for (int c = 0; c < 4; ++c) {
        const int from = byteOf(set.colours[band][c]), to = byteOf(set.colours[band + 1][c]);
        uint8_t v = static_cast<uint8_t>(to);
        if (band == 0 || blend) {
          // floor of the signed step, as an integer division rounding down
          const int step = k * (to - from);
          // Integer division truncates towards zero, so falling channels are rounded down by hand:
          // from 255 to 0 at k = 1 the step is -255, giving -1 and not 0.
          const int down = step >= 0 ? step / 256 : -((-step + 255) / 256);
          v = static_cast<uint8_t>(from + down);
        }
        table[static_cast<size_t>(band * 256 + k)][static_cast<size_t>(c)] = v;
      }
  return table;
}

HeatMapThresholds heatMapThresholds(const InkLevelSet& set) {
  const int64_t u0 = unitsOf(set.levels[0]), u1 = unitsOf(set.levels[1]),
                u2 = unitsOf(set.levels[2]), u3 = unitsOf(set.levels[3]);
  return {atLeastOne(u0), atLeastOne(u1 - u0), atLeastOne(u2 - u1), atLeastOne(u3 - u2)};
}

// Each band fills 256 entries, its upper threshold included. With t0 = 100 and d1 = 50, q = 125
// leaves 25 and gives 127 + 256 = 383.
uint32_t heatMapEntry(uint32_t q, const HeatMapThresholds& t) {
  const auto scaled = [](uint64_t s, uint32_t d, uint32_t base) {
    return static_cast<uint32_t>((std::min)(uint64_t{1023}, s * 255 / d + base));
  };
  if (q <= t.t0) return scaled(q, t.t0, 0);
  uint64_t s = q - t.t0;
  if (s <= t.d1) return scaled(s, t.d1, 256);
  s -= t.d1;
  if (s <= t.d2) return scaled(s, t.d2, 512);
  s -= t.d2;
  if (s <= t.d3) return scaled(s, t.d3, 768);
  return 1023;
}

const AreaUnit& areaUnit(int index) { return kUnits[index >= 0 && index < 5 ? index : 4]; }

// At 72 pixels per inch, 72 x 72 x 255 units make 1 square inch; a document scale of 10 makes that
// 100. The resolution must not be 0.
double coverageArea(uint64_t sum, int unitIndex, double resolution, double scale) {
  const double perUnit = areaUnit(unitIndex).inchesPerUnit * resolution;
  return static_cast<double>(sum) / (perUnit * perUnit * 255) * scale * scale;
}

std::u16string coverageClipboardText(std::span<const CoverageLine> lines,
                                     const CoverageTotals& totals, bool withPercentage,
                                     bool withArea, bool withUnits) {
  std::u16string text;
  for (const CoverageLine& l : lines) {
    std::u16string line = l.name;
    if (withPercentage) {
      line += u'\t';
      // The tab is written even without a total, so the area stays in its column.
      if (totals.totalUnits != 0) {
        line +=
            number(static_cast<double>(l.sum) * 100 / static_cast<double>(totals.totalUnits), 1);
        if (withUnits) line += u'%';
      }
    }
    if (withArea) {
      line += u'\t';
      line += number(coverageArea(l.sum, totals.unitIndex, totals.resolution, totals.scale),
                     areaUnit(totals.unitIndex).decimals);
      if (withUnits) line += totals.unitSuffix;
    }
    // Cut before the line break is added, so each line still ends in one.
    if (line.size() > 94) line.resize(94);
    text += line;
    text += u"\r\n";
  }
  return text;
}

}  // namespace huefinder
