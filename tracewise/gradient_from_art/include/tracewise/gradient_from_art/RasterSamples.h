// Colours read from a captured raster: the pixel reader the colour-select tool, the colour
// stamp and the gradient sampler share, the compositing over white it applies when
// transparency is not kept, the distance of two samples, and the capture's resolution and
// pixel-block size.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tracewise {

// A host colour value read from a raster: kind 0 grey (ink, 1 black), 1 four-colour, 5
// three-colour, with up to four components 0..1 in the host's order.
struct SampleColor {
  int32_t kind = 0;
  double components[4] = {0, 0, 0, 0};
};

int sampleComponentCount(int32_t kind);  // 1 grey, 3 three-colour, 4 otherwise

// The colour seen when a sample of opacity `alpha` lies over white paper.
void compositeSampleOverWhite(SampleColor& colour, double alpha);

// One pixel of a raster whose pixels start with their alpha byte (2 bytes: alpha, grey ink
// as the host's grey rasters hold it, 255 black; 4: alpha, R, G, B; 5: alpha, C, M, Y, K), rows
// from the top. `x`, `y` are pixel coordinates; points outside (and coordinates that are not
// finite) read as white, opaque unless transparency is allowed. Without transparency the colour is
// composited over white and the alpha is 1. With `forceGrayscale`, a CMYK pixel reads as grey.
void readRasterSample(const uint8_t* pixels, bool allowTransparency, bool forceGrayscale,
                      int32_t width, int32_t height, int32_t bytesPerPixel, double x, double y,
                      SampleColor& colour, double& alpha);

// The mean absolute difference of the components, counted by the first value's kind.
double sampleColorDistance(const SampleColor& a, const SampleColor& b);

// The size in bytes of a width x height raster of `bytesPerPixel`, formed in 64 bits; false
// for negative sizes or one that does not fit in memory's address range.
bool rasterBlockSize(int64_t width, int64_t height, int64_t bytesPerPixel, size_t& bytes);

// Pixels a capture may hold at most, whichever mode and resolution asks.
inline constexpr double kCapturePixelCap = 10000000;

// The resolution (pixels per inch) of a capture of bounds `width` x `height` points:
// continuous sampling 2 x ceil(28800 / max(1, lineLength)), lowered to keep the bounds
// under the pixel cap, then held within 18..1200; node-only sampling 144, or for a single
// raster object the raster's own resolution when that is lower (`rasterScaleX`, `Y`: the
// scales of its matrix; zero when there is no single raster). The pixel cap holds for
// node-only captures too.
double captureResolution(bool nodeOnly, double width, double height, double lineLength,
                         double rasterScaleX, double rasterScaleY);
// The pixel cap alone: `resolution` lowered until the bounds hold at most kCapturePixelCap.
double capResolutionToPixels(double resolution, double width, double height);

}  // namespace tracewise
