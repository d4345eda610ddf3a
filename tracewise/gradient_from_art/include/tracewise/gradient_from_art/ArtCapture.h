// The artwork under a sampling line captured as a raster: every visible top-level object
// whose bounds meet the line's band (12 screen pixels around its nodes) rasterized together
// in the host's temporary flattening layer, at the resolution the sampling mode asks.
#pragma once

#include <vector>

#include "tracewise/gradient_from_art/ColorStamp.h"
#include "tracewise/gradient_from_art/SampledGradient.h"

namespace tracewise {

// The straight length of a polyline.
double lineLength(const std::vector<LinePoint>& line);

// Replaces `raster` with a capture of the art under `line` at view `zoom`; an empty raster
// when nothing visible lies there or the host gives no raster. `ignoreNextArtChange`, when
// given, is set first: the capture changes the artwork for a moment.
HostErr captureSamplingRaster(const RasterCaptureSuites& suites, const std::vector<LinePoint>& line,
                              double zoom, const SamplingSettings& settings, SamplingRaster& raster,
                              bool* ignoreNextArtChange = nullptr);

}  // namespace tracewise
