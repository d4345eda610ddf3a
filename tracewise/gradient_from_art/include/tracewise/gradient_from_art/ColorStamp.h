// Create Color Stamp: every closed shape among the targeted objects takes as its fill the
// mean colour that the last targeted object (the source) shows under it. The source is
// rasterized once in the host's temporary flattening layer, each shape as a black mask at the
// source's resolution, and the source pixels under the mask's covered pixels are averaged.
#pragma once

#include <vector>

#include "host/ArtSuites.h"
#include "host/MeshSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "tracewise/gradient_from_art/SampledGradient.h"

namespace tracewise {

class TracewiseNeoPlugin;

// The suites the module holds without a typed pointer of the shared code; the rest are the
// plug-in base's (art, art set, path, path style, raster, undo).
struct RasterCaptureSuites {
  const HostLayerSuite* layer = nullptr;
  const HostMaskFlattenerSuite* flattener = nullptr;
  const HostRasterizeSuite* rasterize = nullptr;
  const HostBlendStyleSuite* blendStyle = nullptr;
};
// The module's own held suites of a capture.
RasterCaptureSuites heldCaptureSuites();
// The current document's colour model for sampling: 1 for CMYK, else 2 (RGB).
int32_t documentColorModel();

// Copies the pixels of raster art (its record, bounds and one tile, alpha first) into
// `raster` at `resolution` pixels an inch; false, with the raster emptied, when the record
// cannot be read or the block cannot be had.
bool readRasterArt(HostArtHandle art, double resolution, SamplingRaster& raster);

// The source's resolution: 144 pixels an inch, lowered (within 18..1200, never over the
// cap) so that a large source stays under about ten million pixels.
double stampSourceResolution(double width, double height);

// Closed paths, compound paths whose subpaths are all closed, and such art inside groups,
// each once, appended to `shapes`.
void collectClosedPathArt(HostArtHandle art, std::vector<HostArtHandle>& shapes);

// The source's colour at a document point composited over white; white without a raster.
void sampleStampColor(const SamplingRaster& source, double x, double y, int32_t documentColorModel,
                      SampleColor& colour);

// The mean colour of the source under the mask's covered pixels (a mask raster at the source's
// resolution; covered: alpha-first pixels of full fourth byte, or grey bytes of 0), each read
// at its pixel's centre; `covered` is false, and the mean black, when no pixel is covered.
SampleColor stampMaskMean(const SamplingRaster& mask, const SamplingRaster& source,
                          int32_t documentColorModel, bool& covered);

enum class StampOutcome {
  kRecoloured,  // fills changed, one undo step "Create Color Stamp"
  kUnusable,  // fewer than two targeted objects or no closed shape: the tips are due
  kNoSourcePixels,  // the source gave no raster: nothing changed
};

// The command on the targeted art; `centreOnly` samples each shape at its bounds' centre.
HostErr createColorStamp(const RasterCaptureSuites& suites, bool centreOnly,
                         int32_t documentColorModel, StampOutcome& outcome);

// Links the command to the shell's "Create Color Stamp" item (ColorStampLink.cpp).
void installColorStamp(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
