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

// The line's band: the box around its nodes, grown by 12 screen pixels at view `zoom`.
HostRealRect samplingBand(const std::vector<LinePoint>& line, double zoom);

// How the capture tells a top-level object it has judged already: by a hash set, or by a
// walk of the list of those judged so far (the plain form, kept to compare with).
enum class JudgedTest { HashSet, List };

// The visible top-level objects whose bounds meet `band`, each once, in the order their
// visible art comes (layer groups, guides and the art of `excluded` left out).
std::vector<HostArtHandle> collectArtMeetingBand(const HostRealRect& band, HostArtHandle excluded,
                                                 JudgedTest test = JudgedTest::HashSet);

// Replaces `raster` with a capture of the art under `line` at view `zoom`; an empty raster
// when nothing visible lies there or the host gives no raster. `ignoreNextArtChange`, when
// given, is set first: the capture changes the artwork for a moment.
HostErr captureSamplingRaster(const RasterCaptureSuites& suites, const std::vector<LinePoint>& line,
                              double zoom, const SamplingSettings& settings, SamplingRaster& raster,
                              bool* ignoreNextArtChange = nullptr);

}  // namespace tracewise
