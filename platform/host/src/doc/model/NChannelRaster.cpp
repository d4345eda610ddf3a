// How an N-channel raster looks on the page: its process channels through the colour
// profiles as any process image, then each spot ink laid over them as a multiplying film.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "host/ColorSuites.h"
#include "host/RasterSuites.h"
#include "qxhost/Color.h"
#include "qxhost/RasterRecord.h"

namespace qxhost::raster {

bool nChannelArgb(const Bitmap& b, std::vector<uint8_t>& argb) {
  const size_t count = static_cast<size_t>(b.width) * static_cast<size_t>(b.height);
  const int a = b.inkAlpha() ? 1 : 0;
  if (!b.nChannel() || b.channels != static_cast<int>(b.inks.size()) + a ||
      b.bytes.size() != count * static_cast<size_t>(b.channels))
    return false;
  const size_t n = static_cast<size_t>(b.channels);
  bool cmyk = false;
  for (const Ink& ink : b.inks)
    cmyk = cmyk || (ink.process >= 0 && ink.family == hostraster::kCMYK);
  // Each spot ink multiplies the light by 1 - t + t * its colour, t its byte over 255.
  std::vector<std::array<double, 3>> films;
  std::vector<size_t> spots;
  for (size_t k = 0; k < b.inks.size(); ++k)
    if (b.inks[k].process < 0) {
      spots.push_back(k);
      films.push_back({std::clamp(static_cast<double>(b.inks[k].rgb[0]), 0.0, 1.0),
                       std::clamp(static_cast<double>(b.inks[k].rgb[1]), 0.0, 1.0),
                       std::clamp(static_cast<double>(b.inks[k].rgb[2]), 0.0, 1.0)});
    }
  argb.resize(count * 4);
  // Most of a page is flat colour: each run of equal pixels is worked out once, from its
  // first pixel, and copied along the run (a pixel's colour depends on its own bytes
  // alone). Blocks of pixels bound the run buffers whatever the raster holds.
  constexpr size_t kBlock = 65536;
  std::vector<uint32_t> starts;
  std::vector<uint8_t> process, light;
  const uint8_t* bytes = b.bytes.data();
  for (size_t low = 0; low < count; low += kBlock) {
    const size_t high = std::min(count, low + kBlock);
    starts.assign(1, 0);
    for (size_t i = low + 1; i < high; ++i) {
      const uint8_t* px = bytes + i * n;
      bool same = true;
      for (size_t k = 0; k < n; ++k) same = same && px[k] == px[k - n];
      if (!same) starts.push_back(static_cast<uint32_t>(i - low));
    }
    const size_t runs = starts.size();
    // Process channels a run: no ink where a CMYK channel is missing, full light where an
    // RGB one is.
    process.assign(runs * 4, 0);
    light.assign(runs * 3, 255);
    for (size_t r = 0; r < runs; ++r) {
      const uint8_t* px = bytes + (low + starts[r]) * n + a;
      for (size_t k = 0; k < b.inks.size(); ++k) {
        const Ink& ink = b.inks[k];
        if (ink.process >= 0 && ink.process < 4 && ink.family == hostraster::kCMYK)
          process[r * 4 + static_cast<size_t>(ink.process)] = px[k];
        else if (ink.process >= 0 && ink.process < 3 && ink.family == hostraster::kRGB)
          light[r * 3 + static_cast<size_t>(ink.process)] = px[k];
      }
    }
    if (cmyk && color::convertPixels(hostcolor::kCMYK, process.data(), hostcolor::kRGB,
                                     light.data(), static_cast<int64_t>(runs)) != 0)
      return false;
    for (size_t r = 0; r < runs; ++r) {
      const size_t first = low + starts[r];
      const uint8_t* px = bytes + first * n;
      uint8_t out[4] = {static_cast<uint8_t>(a ? px[0] : 255), 0, 0, 0};
      for (int c = 0; c < 3; ++c) {
        double v = light[r * 3 + static_cast<size_t>(c)] / 255.0;
        for (size_t j = 0; j < spots.size(); ++j) {
          const double t = px[a + spots[j]] / 255.0;
          v *= 1 - t + t * films[j][static_cast<size_t>(c)];
        }
        out[1 + c] = static_cast<uint8_t>(std::lround(v * 255));
      }
      const size_t total = (r + 1 < runs ? low + starts[r + 1] : high) - first;
      uint8_t* dst = &argb[first * 4];
      std::memcpy(dst, out, 4);
      // Doubling copies fill the run from its first pixel.
      for (size_t filled = 1; filled < total;) {
        const size_t step = std::min(filled, total - filled);
        std::memcpy(dst + filled * 4, dst, step * 4);
        filled += step;
      }
    }
  }
  return true;
}

}  // namespace qxhost::raster
