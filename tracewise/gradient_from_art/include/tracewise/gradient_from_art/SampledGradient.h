// The gradient sampled from artwork along a line: a continuous pass of 401 samples by length
// (cropped of white ends, smoothed and reduced to the fewest stops that reproduce the
// samples within the fidelity's tolerance) or one stop per node, read from the captured
// raster.
#pragma once

#include <cstdint>
#include <vector>

#include "tracewise/gradient_from_art/RasterSamples.h"
#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

struct SamplingSettings {
  int32_t fidelity = 3;  // 1..10; the reduction's colour tolerance is (11 - fidelity) / 255
  int32_t smoothness = 3;  // 0..100, the Gaussian's radius in samples; 0 no smoothing
  bool allowTransparency = false;
  bool forceGrayscale = false;
  bool autoCrop = true;
  bool nodeOnlySampling = false;
  bool nodeAveraging = false;  // node samples average the 3 x 3 pixels around the node
  int32_t documentColorModel = 1;  // 1 RGB, otherwise CMYK
};

// The captured pixels and where they lie in the document (y grows upwards there, downwards
// in the raster). No pixels: nothing was captured.
struct SamplingRaster {
  std::vector<uint8_t> pixels;
  double left = 0, top = 0;
  int32_t width = 0, height = 0, bytesPerPixel = 0;
  double pointsPerPixel = 1;

  bool empty() const { return pixels.empty(); }
  // Reads the pixel under a document point.
  void sampleAt(double docX, double docY, const SamplingSettings& settings, SampleColor& colour,
                double& alpha) const;
};

struct LinePoint {
  double x = 0, y = 0;
};

// A sample as a stop's colour record (process colours in the document's colour model, grey
// kept as grey) with its drawing colour.
void setStopColorFromSample(GradientStop& stop, const SampleColor& colour,
                            int32_t documentColorModel);

// Rebuilds `model` as a linear gradient from the raster along the line.
void sampleGradientFromArt(GradientModel& model, const SamplingRaster& raster,
                           const std::vector<LinePoint>& line, const SamplingSettings& settings);

// Smooths and reduces sampled stops in place (two stops stay as they are).
void reduceSampledStops(std::vector<GradientStop>& stops, const SamplingSettings& settings);

// The colour and opacity of a stop list at a position 0..1000 (eased by the midpoints);
// false, with nothing written, below two stops or past the last stop's position.
bool stopListColorAt(const std::vector<GradientStop>& stops, double position, ColorRecord& colour,
                     double& opacity);

}  // namespace tracewise
