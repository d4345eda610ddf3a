// How an N-channel raster looks on the page: its process channels through the colour
// profiles as any process image, then each spot ink laid over them as a multiplying film.
#include <algorithm>
#include <cmath>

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
  bool cmyk = false;
  for (const Ink& ink : b.inks)
    cmyk = cmyk || (ink.process >= 0 && ink.family == hostraster::kCMYK);
  // Process channels a pixel: no ink where a CMYK channel is missing, full light where an
  // RGB one is.
  std::vector<uint8_t> process(count * 4, 0), light(count * 3, 255);
  for (size_t i = 0; i < count; ++i)
    for (size_t k = 0; k < b.inks.size(); ++k) {
      const Ink& ink = b.inks[k];
      const uint8_t v = b.bytes[i * b.channels + a + k];
      if (ink.process >= 0 && ink.process < 4 && ink.family == hostraster::kCMYK)
        process[i * 4 + ink.process] = v;
      else if (ink.process >= 0 && ink.process < 3 && ink.family == hostraster::kRGB)
        light[i * 3 + ink.process] = v;
    }
  if (cmyk && color::convertPixels(hostcolor::kCMYK, process.data(), hostcolor::kRGB, light.data(),
                                   static_cast<int64_t>(count)) != 0)
    return false;
  argb.assign(count * 4, 255);
  for (size_t i = 0; i < count; ++i) {
    argb[i * 4] = a ? b.bytes[i * b.channels] : 255;
    for (int c = 0; c < 3; ++c) {
      double v = light[i * 3 + c] / 255.0;
      for (size_t k = 0; k < b.inks.size(); ++k) {
        const Ink& ink = b.inks[k];
        if (ink.process >= 0) continue;
        const double t = b.bytes[i * b.channels + a + k] / 255.0;
        v *= 1 - t + t * std::clamp(static_cast<double>(ink.rgb[c]), 0.0, 1.0);
      }
      argb[i * 4 + 1 + c] = static_cast<uint8_t>(std::lround(v * 255));
    }
  }
  return true;
}

}  // namespace qxhost::raster
