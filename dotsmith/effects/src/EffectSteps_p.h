// The steps both of Dotsmith's effects take the same way: progress, rasterising the input
// and reading its channels, and clipping the result to the painted area of the input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dotsmith/stipple/Scatter.h"
#include "dotsmith/stipple/StippleSites.h"
#include "host/ArtSuites.h"
#include "host/MeshSuites.h"
#include "host/PaintRecords.h"

namespace dotsmith::detail {

// The rasteriser's greyscale without alpha, its colour spaces with alpha, and the option
// that keeps the raster on the art's own bounds.
inline constexpr int32_t kGreyRaster = 2, kRGBAlphaRaster = 4, kCMYKAlphaRaster = 5;
inline constexpr int32_t kRasterOptions = 4;
inline constexpr int16_t kRGBDocument = 1;
// The user attribute of a clipping mask.
inline constexpr int32_t kClipMaskAttr = 0x1000;

struct HostProgress : StippleProgress {
  bool cancelled() override;
  void update(int64_t done, int64_t total) override;
};
void setProgressText(const std::string& text);

// The line the host's log shows when a run's estimate is beyond what one run draws: the
// art is left as it is, and the dialog's count reads "too many dots".
void reportTooLarge(const char* effect, int64_t count, double cost);
// One raster's channels, row by row from the top, one byte a pixel each; empty on failure.
std::vector<std::vector<uint8_t>> readChannels(HostArtHandle raster, int32_t w, int32_t h,
                                               int channels);
// The set rasterised over `bounds` above `art` (anti-aliasing as given); null on failure.
HostArtHandle rasterize(HostArtSet set, const HostRealRect& bounds, HostArtHandle art, int32_t type,
                        double resolution, int32_t antialiasing = 0);
bool isWhiteInk(const HostColor& c);

// The input's rasters for a run: the grey one (its tone, and with `binarise` the tone kept
// for the sizes while the density tone becomes all or nothing) and, when sampling colours,
// the colour one with alpha in the document's model. The rasters stay in the document until
// `drop`.
struct InputRasters {
  HostArtHandle grey = nullptr, colour = nullptr;
  HostRealRect bounds{};
  int32_t width = 0, height = 0;
  int16_t model = kRGBDocument;
  std::vector<uint8_t> tone, sizeTone;
  std::vector<std::vector<uint8_t>> colours;  // alpha, then the model's channels
  bool haveColours = false;

  // The density source: the colour raster's alpha when it has one, else the tone.
  ToneRaster density() const;
  const uint8_t* sizes() const { return sizeTone.empty() ? nullptr : sizeTone.data(); }
  // The sampled colour at a pixel, on top of `base` (its overprint flag kept).
  HostFillStyle colourAt(size_t pixel, const HostFillStyle& base) const;
  void drop();
};
// False (nothing left in the document) when the input cannot be bounded, rasterised or read.
bool rasterizeInput(HostArtHandle input, double resolution, bool sampleColours, bool binarise,
                    InputRasters& out);
// The paths and compound paths of a tree (a compound path counts as one).
void collectArtLeavesForHalftone(HostArtHandle art, std::vector<HostArtHandle>& out);
// The result art: a clip group of `result` masked by the outline of what the input paints,
// or `result` alone when no outline could be made.
HostArtHandle clipToObject(const HostArtConverterSuite& converter, HostArtHandle input,
                           HostArtHandle result);

}  // namespace dotsmith::detail
