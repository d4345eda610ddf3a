#include "dotsmith/stipple/Scatter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dotsmith {

namespace {

// Two pixels across a dot: 72 points an inch over half the dot size.
constexpr double kPointsPerInch = 72;
// The host's rasteriser works between these resolutions (ppi).
constexpr double kLowestResolution = 36;
constexpr double kHighestResolution = 2400;
// Rejection scattering leaves gaps a plain area-over-area estimate does not see: the
// factors that make the dots of a run about cover the art (sampled runs are denser, their
// dots lie on the colour raster's doubled resolution).
constexpr double kCoverPlain = 0.957;
constexpr double kCoverSampled = 1.25;
// Sample points between cancel checks (the first check comes with the first point).
constexpr int64_t kSamplesPerCheck = 1000;
// Bytes a run holds per site and per sample (the site record and its working record, the
// sample and its copy in a site's list); above this total a run does not start.
constexpr int64_t kBytesPerSite = 128;
constexpr int64_t kBytesPerSample = 32;
constexpr int64_t kMostRunBytes = int64_t{384} << 20;

int64_t clampIndex(int64_t i, int64_t n) { return i < 0 ? 0 : (i > n - 1 ? n - 1 : i); }

// One rejection try: answers the accepted position or nothing.
std::optional<StipplePoint> tryPlace(const ToneRaster& r, StippleRandom& random) {
  const double u = random.draw();
  const double v = random.draw();
  const double t = r.bytes[r.indexOfUnit(u, v)] / 255.0;
  const double z = random.draw();
  if (!(t > z)) return std::nullopt;
  return StipplePoint{r.left + u * r.artWidth, r.top - v * r.artHeight};
}

}  // namespace

int64_t ToneRaster::indexOf(double x, double y) const {
  const double px = pitch();
  const auto row = static_cast<int64_t>(std::trunc((top - y) / px));
  const auto column = static_cast<int64_t>(std::trunc((x - left) / px));
  return clampIndex(row * width + column, pixels());
}

int64_t ToneRaster::indexOfUnit(double u, double v) const {
  const auto row = static_cast<int64_t>(std::trunc(v * static_cast<double>(height)));
  const auto column = static_cast<int64_t>(std::trunc(u * static_cast<double>(width)));
  return clampIndex(row * width + column, pixels());
}

std::vector<uint8_t> splitSizeTone(std::vector<uint8_t>& tone) {
  std::vector<uint8_t> sizeTone = tone;
  for (uint8_t& b : tone)
    if (b != 0) b = 255;
  return sizeTone;
}

double stippleResolution(double dotsize, bool colorsampled) {
  double r = kPointsPerInch / (dotsize * 0.5);
  if (colorsampled) r *= 2;
  return std::clamp(r, kLowestResolution, kHighestResolution);
}

namespace {

// How many shapes of `area` square points cover the raster's tone at `density` percent.
int64_t coverCount(const ToneRaster& raster, double area, double density, bool colorsampled) {
  const int64_t n = raster.pixels();
  if (n <= 0 || raster.width <= 0 || !(area > 0)) return 0;
  uint64_t sum = 0;
  for (int64_t i = 0; i < n; ++i) sum += raster.bytes[i];
  const double mean = static_cast<double>(sum) / static_cast<double>(n) / 255;
  const double px = raster.pitch();
  const double f = colorsampled ? kCoverSampled : kCoverPlain;
  const double count = static_cast<double>(n) * px * px * mean / area * f * density / 100;
  // Beyond what any run can hold; stippleFitsInMemory refuses it.
  constexpr double kUnreasonable = 9.0e18;
  return count >= kUnreasonable ? static_cast<int64_t>(kUnreasonable)
                                : static_cast<int64_t>(std::trunc(count));
}

}  // namespace

int64_t estimateDotCount(const ToneRaster& raster, double dotsize, double density,
                         bool colorsampled) {
  const double radius = dotsize / 2;
  return coverCount(raster, std::numbers::pi * radius * radius, density, colorsampled);
}

int64_t estimateSymbolCount(const ToneRaster& raster, double symbolArea, double density,
                            bool colorized) {
  return coverCount(raster, symbolArea, density, colorized);
}

double symbolStippleResolution(double symbolSize, bool colorized) {
  double r = kPointsPerInch / (symbolSize * 0.5);
  if (colorized) r *= 2;
  // A symbol is measured at one pixel a point, the least that shows it.
  if (!(r >= kPointsPerInch)) r = kPointsPerInch;
  return (std::min)(r, kHighestResolution);
}

int64_t stippleSampleCount(double quality, int64_t dotCount) {
  const double s = std::trunc(std::pow(2.0, quality) * static_cast<double>(dotCount));
  constexpr double kUnreasonable = 9.0e18;
  return s >= kUnreasonable ? static_cast<int64_t>(kUnreasonable) : static_cast<int64_t>(s);
}

bool stippleFitsInMemory(int64_t dotCount, int64_t samples) {
  if (dotCount < 0 || samples < 0) return false;
  if (dotCount > kMostRunBytes / kBytesPerSite || samples > kMostRunBytes / kBytesPerSample)
    return false;
  return dotCount * kBytesPerSite + samples * kBytesPerSample <= kMostRunBytes;
}

std::vector<StippleSite> scatterSites(const ToneRaster& raster, int64_t count, int64_t samples,
                                      StippleRandom& random) {
  std::vector<StippleSite> sites;
  if (count < 1 || raster.pixels() <= 0) return sites;
  sites.reserve(static_cast<size_t>(count));
  int64_t remaining = samples;
  while (static_cast<int64_t>(sites.size()) < count) {
    const std::optional<StipplePoint> p = tryPlace(raster, random);
    if (!p) continue;
    const auto j = static_cast<int64_t>(sites.size());
    const int64_t c = remaining / (count - j);
    sites.push_back({static_cast<int32_t>(j), static_cast<uint32_t>(c), p->x, p->y});
    remaining -= c;
  }
  return sites;
}

bool scatterSamples(const ToneRaster& raster, int64_t samples, int64_t count, StippleRandom& random,
                    StippleProgress& progress, std::vector<StipplePoint>& out) {
  out.clear();
  if (samples <= 0 || raster.pixels() <= 0) return false;
  out.reserve(static_cast<size_t>(samples));
  const int64_t ticks = samples / 1000;
  int64_t counter = kSamplesPerCheck, tick = 0;
  while (static_cast<int64_t>(out.size()) < samples) {
    const std::optional<StipplePoint> p = tryPlace(raster, random);
    if (!p) continue;
    out.push_back(*p);
    if (++counter > kSamplesPerCheck) {
      ++tick;
      counter = 0;
      if (progress.cancelled()) {
        if (static_cast<int64_t>(out.size()) >= count) return true;
      } else {
        progress.update(tick, ticks);
      }
    }
  }
  return false;
}

}  // namespace dotsmith
