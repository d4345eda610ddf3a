/*
 * Prepares what is shown of a brush while it paints: rings that imitate a dab's soft edge, a
 * tinted image of the stroke canvas and short text readouts. The canvas passes through two steps:
 * previewImage crops and colours it, then encodePreviewBands cuts the result into horizontal bands
 * and encodes each as a PNG, on the pool's threads when there is one.
 */
#include "mottlex/brushes/BrushPreview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <lodepng.h>

#include "mottlex/brushes/WorkerPool.h"

namespace mottlex {

namespace {

// The ring opacities of a soft brush, outermost first (the twelfth, the core, is opaque).
constexpr double kSoftRingOpacities[] = {0.01, 0.014, 0.04,  0.066, 0.093,
                                         0.15, 0.204, 0.261, 0.41,  0.666};
// A band is worth a worker only from this many rows.
constexpr int32_t kMinBandRows = 20;

}  // namespace

std::vector<PreviewRing> previewRings(double size, double hardness, double scale, bool ellipse) {
  // A scale of zero or less counts as 1, which keeps the divisions below valid.
  const double s = scale > 0 ? scale : 1;
  const DabRadii r = dabRadii(size, hardness);
  const double F = r.outer / s, E = r.core / s;
  // A fully hard brush has no fall-off to imitate, so one opaque disc is enough: size 10 at scale
  // 1 gives radius 5.5.
  if (hardness >= 100) return {{(size * 0.5 + 0.5) / s, 1}};
  const int k = hardness >= 95 ? 4 : hardness >= 75 ? 8 : 12;
  std::vector<PreviewRing> rings;
  double opacity = ellipse ? 0.01 : 0.004;
  for (int j = 1; j <= k; ++j) {
    if (j > 1) {
      if (j == k) {
        opacity = 1;
      } else if (k == 12) {
        // Rings 2 to 11 take the ten table entries, while ring 1 keeps the starting value and ring
        // 12 is opaque.
        opacity = kSoftRingOpacities[j - 2];
      } else {
        // The opacity accumulates from ring to ring. With 4 rings and a start of 0.004, ring 2
        // adds 0.25 x 0.12672 and then 0.1, reaching 0.13568.
        opacity += (double(j) / k) * (double(j) / k) * 0.12672;
        if (hardness >= 95) opacity += 0.1;
        else if (hardness >= 75 && j > 2) opacity += 0.04;
      }
    }
    // Radii run evenly from the outer one down to the core: F = 10 and E = 4 with 4 rings give 10,
    // 8, 6 and 4. A ring without a positive radius is left out, so the list can be shorter than k.
    const double radius = (F - E) * (1 - double(j - 1) / (k - 1)) + E;
    if (radius > 0) rings.push_back({radius, opacity});
  }
  return rings;
}

// The bands always add up to the given rows, the last one taking the remainder: 103 rows on 4
// processors give 25, 25, 25 and 28. With 50 rows there are fewer than 20 for each, so one band is
// returned.
std::vector<int32_t> previewBandRows(int32_t rows, size_t processors) {
  const size_t n = std::min(processors, kMaxBrushWorkers);
  if (rows <= 0) return {};
  if (n <= 1 || rows < kMinBandRows * static_cast<int32_t>(n)) return {rows};
  std::vector<int32_t> bands(n, rows / static_cast<int32_t>(n));
  bands.back() += rows % static_cast<int32_t>(n);
  return bands;
}

// The result keeps all columns of the clipped area but only the rows from the first painted one to
// the last. Its firstRow is the offset from the clipped area's top in output pixels, already
// doubled at medium resolution. If nothing is painted the image stays empty.
PreviewImage previewImage(const RasterCanvas& c, const PixelRange& area, int32_t colour,
                          bool medium) {
  PreviewImage image;
  if (c.pixels == nullptr || area.empty()) return image;
  const PixelRange a{std::max(0, area.firstColumn), std::min(c.width - 1, area.lastColumn),
                     std::max(0, area.firstRow), std::min(c.height - 1, area.lastRow)};
  if (a.empty()) return image;
  auto row = [&](int32_t j) { return c.pixels + size_t(j) * size_t(c.width); };
  auto painted = [&](int32_t j) {
    const uint8_t* r = row(j);
    return std::any_of(r + a.firstColumn, r + a.lastColumn + 1, [](uint8_t v) { return v != 255; });
  };
  int32_t first = a.firstRow, last = a.lastRow;
  while (first <= last && !painted(first)) ++first;
  while (last >= first && !painted(last)) --last;
  if (first > last) return image;
  const int32_t rep = medium ? 2 : 1;
  colour = std::clamp(colour, 0, 5);
  // Colours 4 and 5 are stored as grey plus alpha, half the bytes of RGBA; the encoder derives its
  // channel count from this flag.
  image.grey = colour >= 4;
  const int32_t channels = image.grey ? 2 : 4;
  image.width = int32_t(a.columns()) * rep;
  image.height = (last - first + 1) * rep;
  image.firstRow = (first - a.firstRow) * rep;
  image.pixels.resize(size_t(image.width) * size_t(image.height) * size_t(channels));
  const auto& rgb = kPreviewColours[size_t(colour)];
  for (int32_t j = first; j <= last; ++j) {
    const uint8_t* src = row(j);
    for (int32_t dy = 0; dy < rep; ++dy) {
      uint8_t* out = image.pixels.data() +
                     size_t((j - first) * rep + dy) * size_t(image.width) * size_t(channels);
      for (int32_t i = a.firstColumn; i <= a.lastColumn; ++i) {
        // The canvas holds 255 where nothing is painted, so alpha is the inverse: 255 becomes
        // fully transparent and 55 becomes 200.
        const uint8_t alpha = static_cast<uint8_t>(255 - src[i]);
        for (int32_t dx = 0; dx < rep; ++dx) {
          if (image.grey) {
            *out++ = rgb[0];
          } else {
            *out++ = rgb[0];
            *out++ = rgb[1];
            *out++ = rgb[2];
          }
          *out++ = alpha;
        }
      }
    }
  }
  return image;
}

std::vector<PreviewBand> encodePreviewBands(const PreviewImage& image, WorkerPool* pool,
                                            size_t processors) {
  // Without a pool the processor count is taken as 1, which yields a single band; an image without
  // rows yields none.
  const std::vector<int32_t> rows = previewBandRows(image.height, pool != nullptr ? processors : 1);
  std::vector<PreviewBand> bands(rows.size());
  int32_t at = 0;
  for (size_t k = 0; k < rows.size(); ++k) {
    bands[k].row = at;
    at += rows[k];
  }
  const size_t channels = image.grey ? 2 : 4;
  const size_t stride = size_t(image.width) * channels;
  // Each call writes only to its own band and otherwise just reads, so the calls may run in
  // parallel and finish in any order.
  auto encode = [&](size_t k) {
    lodepng::State state;
    state.info_raw.colortype = image.grey ? LCT_GREY_ALPHA : LCT_RGBA;
    state.info_raw.bitdepth = 8;
    state.info_png.color.colortype = state.info_raw.colortype;
    state.info_png.color.bitdepth = 8;
    // The PNG keeps the channel layout set above instead of having the encoder search the pixels
    // for a smaller one.
    state.encoder.auto_convert = 0;
    // A band is handed to the host's decoder in memory and drawn once: it is written in
    // stored (uncompressed) deflate blocks without row filters, where compressing would
    // cost more than the bytes it saves.
    state.encoder.filter_strategy = LFS_ZERO;
    state.encoder.zlibsettings.btype = 0;
    std::vector<uint8_t> png;
    const uint8_t* from = image.pixels.data() + size_t(bands[k].row) * stride;
    // A band that fails to encode is left with an empty png but keeps its row, so the other bands
    // stay in place.
    if (lodepng::encode(png, from, unsigned(image.width), unsigned(rows[k]), state) != 0)
      png.clear();
    bands[k].png = std::move(png);
  };
  if (pool != nullptr && bands.size() > 1) pool->run(bands.size(), encode);
  else
    for (size_t k = 0; k < bands.size(); ++k) encode(k);
  return bands;
}

// Opacity is stored as a fraction and shown in percent, so 0.3 reads "O: 30".
std::array<std::string, 4> brushReadouts(const BrushSettings& b) {
  char text[4][64];
  std::snprintf(text[0], sizeof text[0], "S: %.0f", b.size);
  std::snprintf(text[1], sizeof text[1], "H: %.0f", b.hardness);
  std::snprintf(text[2], sizeof text[2], "O: %.0f", b.opacity * 100);
  std::snprintf(text[3], sizeof text[3], "N: %d", b.noise);
  return {text[0], text[1], text[2], text[3]};
}

}  // namespace mottlex
