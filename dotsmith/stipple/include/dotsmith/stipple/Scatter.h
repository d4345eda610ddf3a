// The random part of a stipple run: how many dots the art needs, the dots scattered where
// the art is dark, and the many more samples the relaxation spreads them with.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "dotsmith/stipple/StippleSites.h"

namespace dotsmith {

// The density source of a run (one byte a pixel, row by row from the top: the inverted
// grey, or the alpha when colours are sampled) and where the raster lies (points, y up).
struct ToneRaster {
  const uint8_t* bytes = nullptr;
  int64_t width = 0, height = 0;
  double left = 0, top = 0, artWidth = 0, artHeight = 0;

  int64_t pixels() const { return width * height; }
  // Points per pixel, the same on both axes.
  double pitch() const { return artWidth / static_cast<double>(width); }
  // The pixel under a place, clamped into the raster.
  int64_t indexOf(double x, double y) const;
  // The pixel at fractions (u, v) of the width and height from the top left.
  int64_t indexOfUnit(double u, double v) const;
};

// Makes every painted pixel of `tone` count alike (for a run whose tone does not control
// the density) and answers the tone as it was, which still sizes the dots.
std::vector<uint8_t> splitSizeTone(std::vector<uint8_t>& tone);

// The rasterising resolution (ppi): two pixels across a dot, doubled for sampled colours,
// within the host's usable range.
double stippleResolution(double dotsize, bool colorsampled);

// Symbol Stipple's count: shapes of the symbol's painted area (square points) instead of
// dots, 0 for an area of 0; and its resolution from the symbol's size M (72 to 2400 ppi).
int64_t estimateSymbolCount(const ToneRaster& raster, double symbolArea, double density,
                            bool colorized);
double symbolStippleResolution(double symbolSize, bool colorized);

// The number of dots the art needs at a density (percent): the art's dark area over a
// dot's area. Computed in 64 bits; a raster without pixels needs none.
int64_t estimateDotCount(const ToneRaster& raster, double dotsize, double density,
                         bool colorsampled);
// 2^quality samples a dot, in 64 bits.
int64_t stippleSampleCount(double quality, int64_t dotCount);
// Whether the sites and samples of a run can be held at all; a run that cannot ends with
// the input unchanged instead of failing half-way.
bool stippleFitsInMemory(int64_t dotCount, int64_t samples);

// Scatters `count` sites by rejection against the density (three draws a try: u, v and the
// threshold); their capacities add up to `samples`, the later sites taking the remainder.
std::vector<StippleSite> scatterSites(const ToneRaster& raster, int64_t count, int64_t samples,
                                      StippleRandom& random);

// Scatters the samples the same way, asking for a cancel with the first accepted point and
// then every 1001; a cancel counts only once `count` samples exist. Answers whether the
// user cancelled.
bool scatterSamples(const ToneRaster& raster, int64_t samples, int64_t count, StippleRandom& random,
                    StippleProgress& progress, std::vector<StipplePoint>& out);

}  // namespace dotsmith
