/*
 * Turns raster pixels into colour samples, measures how far two samples differ, and works out
 * block sizes and capture resolutions. readRasterSample picks the colour kind from the bytes per
 * pixel and, when transparency is not allowed, passes its result through compositeSampleOverWhite.
 * captureResolution starts from either the raster scales or the line length and ends in
 * capResolutionToPixels, which bounds the captured area. The functions share no mutable state, so
 * they can be called in any order.
 */
#include "tracewise/gradient_from_art/RasterSamples.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "host/PaintRecords.h"

namespace tracewise {

int sampleComponentCount(int32_t kind) {
  if (kind == colorkind::kGray) return 1;
  return kind == colorkind::kThree ? 3 : 4;
}

void compositeSampleOverWhite(SampleColor& colour, double alpha) {
  const int n = sampleComponentCount(colour.kind);
  for (int i = 0; i < n; ++i) {
    double& c = colour.components[i];
    // Three-colour components are light (1 white); grey and four-colour ones are ink.
    c = colour.kind == colorkind::kThree ? 1 - (1 - c) * alpha : c * alpha;
  }
}

void readRasterSample(const uint8_t* pixels, bool allowTransparency, bool forceGrayscale,
                      int32_t width, int32_t height, int32_t bytesPerPixel, double x, double y,
                      SampleColor& colour, double& alpha) {
  colour = SampleColor{};
  // Written so that a NaN coordinate fails the inside test too.
  const bool inside = pixels && x >= 0 && x < width && y >= 0 && y < height;
  // A point off the raster reads as blank paper. Light components must be set to 1 for that, while
  // the ink kinds keep the components of the fresh SampleColor.
  if (!inside) {
    alpha = allowTransparency ? 0 : 1;
    if (bytesPerPixel == 2) {
      colour.kind = colorkind::kGray;
    } else if (bytesPerPixel == 4) {
      colour.kind = colorkind::kThree;
      colour.components[0] = colour.components[1] = colour.components[2] = 1;
    } else {
      colour.kind = colorkind::kFour;
    }
    return;
  }
  // Rows are packed without padding and the alpha byte comes first in each pixel. With width 10
  // and 4 bytes per pixel, x 2.7 and y 1.2 give pixel 12, so byte 48.
  const size_t index = (static_cast<size_t>(std::floor(y)) * static_cast<size_t>(width) +
                        static_cast<size_t>(std::floor(x))) *
                       static_cast<size_t>(bytesPerPixel);
  const uint8_t* p = pixels + index;
  const double a = p[0] / 255.0;
  auto channel = [p](int i) { return p[1 + i] / 255.0; };
  if (bytesPerPixel == 2) {
    colour.kind = colorkind::kGray;
    colour.components[0] = channel(0);  // the host's grey rasters hold ink, as its grey colours do
  } else if (bytesPerPixel == 4) {
    colour.kind = colorkind::kThree;
    for (int i = 0; i < 3; ++i) colour.components[i] = channel(i);
  } else if (!forceGrayscale) {
    colour.kind = colorkind::kFour;
    for (int i = 0; i < 4; ++i) colour.components[i] = channel(i);
  } else {
    // Inks become light, the midpoint of the strongest and weakest light is dimmed by the fourth
    // ink, and the result is turned back into ink. Inks 0.2, 0.4, 0.6 and 0.5 give lights 0.8,
    // 0.6, 0.4, lightness 0.6, dimmed 0.3, grey ink 0.7.
    const double u = 1 - channel(0), t = 1 - channel(1), o = 1 - channel(2);
    const double lightness = ((std::max)({u, t, o}) + (std::min)({u, t, o})) / 2;
    colour.kind = colorkind::kGray;
    colour.components[0] = 1 - lightness * (1 - channel(3));
  }
  if (allowTransparency) {
    alpha = a;
  } else {
    compositeSampleOverWhite(colour, a);
    alpha = 1;
  }
}

double sampleColorDistance(const SampleColor& a, const SampleColor& b) {
  // The kind of a decides how many components are compared, so both samples need the same kind for
  // a meaningful mean.
  const int n = sampleComponentCount(a.kind);
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += std::abs(a.components[i] - b.components[i]);
  return sum / n;
}

bool rasterBlockSize(int64_t width, int64_t height, int64_t bytesPerPixel, size_t& bytes) {
  if (width < 0 || height < 0 || bytesPerPixel < 0) return false;
  const uint64_t limit = static_cast<uint64_t>((std::numeric_limits<std::ptrdiff_t>::max)());
  uint64_t total = 1;
  for (uint64_t factor : {static_cast<uint64_t>(width), static_cast<uint64_t>(height),
                          static_cast<uint64_t>(bytesPerPixel)}) {
    // Dividing the limit first detects an overflow before the multiplication could wrap. A zero
    // factor skips the division and makes the total 0, which is a valid size.
    if (factor != 0 && total > limit / factor) return false;
    total *= factor;
  }
  bytes = static_cast<size_t>(total);
  return true;
}

double capResolutionToPixels(double resolution, double width, double height) {
  const double area = (width / 72) * (height / 72);
  // The negated test also catches a NaN area, which leaves the resolution as it came.
  if (!(area > 0) || resolution * resolution * area <= kCapturePixelCap) return resolution;
  const double capped = std::sqrt(kCapturePixelCap / area);
  // Whole pixels per inch where there is one; a vast area keeps the fraction rather than 0.
  return capped >= 1 ? std::floor(capped) : capped;
}

double captureResolution(bool nodeOnly, double width, double height, double lineLength,
                         double rasterScaleX, double rasterScaleY) {
  double r;
  if (nodeOnly) {
    r = 144;
    if (rasterScaleX != 0 || rasterScaleY != 0) {
      auto term = [](double s) { return s == 0 ? 99999.0 : 72 / std::abs(s); };
      r = (std::min)({r, term(rasterScaleX), term(rasterScaleY)});
    }
  } else {
    // A longer line needs fewer pixels per inch: length 100 gives 576, length 1000 gives 58.
    r = 2 * std::ceil(28800 / (std::max)(1.0, lineLength));
    r = capResolutionToPixels(r, width, height);
    r = std::clamp(r, 18.0, 1200.0);
  }
  // The floor of 18 must not lift a vast capture over the cap again.
  return capResolutionToPixels(r, width, height);
}

}  // namespace tracewise
