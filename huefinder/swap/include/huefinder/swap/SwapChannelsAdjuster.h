// The colour functor through which Swap Channels' targets reach art: the per-row targets
// turned into a source for every output process channel and a short plan of channel moves,
// swaps and fills, applied to flat colours, spot colours and the channels of images.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/HostTypes.h"
#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"

namespace huefinder {

class SSwapChannels;

// The functor base's flag: the paint being adjusted cannot become none.
inline constexpr uint32_t kPaintCannotBeNone = 0x1000;

namespace swapsource {
inline constexpr int16_t kEmpty = 4;
inline constexpr int16_t kAlpha = 5;
}  // namespace swapsource

// One step of the plan: destination channel, source (a channel, -1 the image alpha, -2
// empty) and whether the two channels exchange their data.
struct SwapPlanEntry {
  int32_t destination;
  int32_t source;
  bool swap;
};

class SSwapChannelsAdjuster {
 public:
  // The source table, flags and plan from the owner's targets; the caller copies the
  // options afterwards.
  explicit SSwapChannelsAdjuster(SSwapChannels& owner);

  // One paint colour of any kind, in place; true when it changed.
  bool adjustColor(HostColor& color);
  // A custom colour (handle and tint) with its definition.
  bool adjustSpotColor(HostColor& color, const HostCustomColor& definition);
  // One raster art; the handle is replaced when a new image takes its place and becomes
  // null when the art was deleted.
  bool adjustRaster(HostArtHandle& raster, const HostRasterRecord& info);
  // The art-level routine: art the colour rules cannot handle prepared, overlays for inks
  // that follow other inks, then the ordinary walk. The handle may become the overlay group.
  bool applyChannelMask(HostArtHandle& art);

  SSwapChannels& owner() const { return *owner_; }
  bool rgb() const { return rgb_; }
  int channelCount() const { return rgb_ ? 3 : 4; }

  std::array<int16_t, 4> source{swapsource::kEmpty, swapsource::kEmpty, swapsource::kEmpty,
                                swapsource::kEmpty};
  bool planNeeded = false;
  bool spotWork = false;
  bool greyNeedsCMYK = false;
  int32_t overprintOverlays = 0;
  int32_t invertAlpha = 0;
  int32_t embedLinked = 0;
  std::array<SwapPlanEntry, 8> plan{};
  int32_t planLength = 0;
  // The functor base's flags word (kPaintCannotBeNone).
  uint32_t flags = 0;

 private:
  void buildPlan();
  void append(int32_t destination, int32_t source, bool swap);
  bool mapFour(HostColor& color) const;
  bool mapThree(HostColor& color) const;
  bool adjustGreyRaster(HostArtHandle& raster, const HostRasterRecord& info);
  bool adjustProcessRaster(HostArtHandle& raster, const HostRasterRecord& info);
  // Step 5 of the grey images and step 3 of the process images.
  bool adjustAlpha(HostArtHandle& raster, const HostRasterRecord& info);
  // A colourised grey image (its fill colours it).
  bool adjustColorizedGrey(HostArtHandle& raster, const HostRasterRecord& info,
                           HostPathStyle& style);
  // Black of the document's model, for grey images brought into it.
  HostColor processBlack() const;
  // A new image of the rows' output channels (process channels first, then the spot
  // colours that receive ink) in the old one's place.
  bool rebuildRaster(HostArtHandle& raster, const HostRasterRecord& info);
  // The image made from `raster` by a conversion: adjusted in turn, then in its place.
  bool processAgain(HostArtHandle& raster, HostArtHandle made);
  // The host offers colour spaces, strings and custom colours: images can be rebuilt.
  bool canRebuild() const;
  // The alpha row copies a channel into the alpha.
  bool alphaActs() const;
  // What an overlay for colour record k is painted with: its custom colour at tint 0, or
  // its process colour in the document's model; false for no such record.
  bool overlayColour(int32_t k, HostColor& colour) const;
  // Without the suites a rebuild needs: grey overlays of the process inks that follow spot
  // colours, in a group made below the image; null when none was made.
  HostArtHandle addRasterOverlays(HostArtHandle raster, const HostRasterRecord& info);
  // Smooth-shaded and foreign art as an image the raster rules reach: 1 when it was
  // replaced, 0 when the image needed no change (the art stays), -1 when not rasterised.
  int8_t rasterizeUnreachable(HostArtHandle& art, int16_t type);
  void addChannelMask(HostArtHandle art, HostArtHandle& group, int32_t index,
                      const std::array<double, 4>& weights, HostCustomColorHandle spot,
                      int32_t blend);

  SSwapChannels* owner_;
  bool rgb_;
};

// Channel operations, tile by tile through scratch slot 0; each answers true when at least
// one tile was written.
bool copyRasterChannelInto(HostArtHandle from, HostArtHandle to, int32_t fromChannel,
                           int32_t toChannel, bool invert);
bool copyRasterChannel(HostArtHandle raster, int32_t from, int32_t to);
bool swapRasterChannels(HostArtHandle raster, int32_t b, int32_t c);
// First write: overlay = 255 - source; later: max(0, overlay - source). Sets `written`.
bool accumulateSpotOverlay(HostArtHandle from, HostArtHandle overlay, int32_t fromChannel,
                           int32_t overlayChannel, bool& written);
// The byte table of a transfer: min(255, floor(v x f)) for f >= 0 (clamped to 0..1, a
// non-finite factor counting as 0), the identity for f < 0.
std::array<uint8_t, 256> transferTable(double factor);
// One byte of a transfer into a destination (old value `o` when already written).
uint8_t transferByte(uint8_t v, uint8_t mapped, bool identity, bool light, bool written, uint8_t o);
// `invertSource` reads the source as 255 - v (a grey channel taken as black ink).
bool transferRasterChannel(HostArtHandle from, HostArtHandle to, int32_t fromChannel,
                           int32_t toChannel, bool& written, bool light, double factor,
                           bool invertSource = false);
// The colorants of an N-channel image as the Color Space suite makes them again (process
// channels by name, other names as the document's custom colours); false when a name
// names neither.
bool rasterColorants(HostArtHandle raster, std::vector<HostColorant>& colorants);
// `to` takes the inks of N-channel `from` (without alpha, or with it, as `to` has).
bool copyInkNames(HostArtHandle from, HostArtHandle to);
// A grey or one-bit image turned into an image of `colour`: RGB or CMYK through the byte
// table of the colour's components, a custom colour as a one-channel N-channel image of its
// ink; the alpha (a one-bit mask's bits) kept, the matrix and attributes taken, and the
// old art disposed of. False (the art left) for other colours or when the host fails.
bool colouriseGreyRaster(HostArtHandle& raster, const HostRasterRecord& info,
                         const HostColor& colour);
// The same image above the old one, which stays; null on failure.
HostArtHandle colourisedCopy(HostArtHandle raster, const HostRasterRecord& info,
                             const HostColor& colour);
// Every byte of a one-bit image's packed rows set to `value`; true when a tile was written.
bool fillOneBitRaster(HostArtHandle raster, const HostRasterRecord& info, uint8_t value);
// The byte table of colouriseGreyRaster for one output channel of component `value`.
std::array<uint8_t, 256> colouriseTable(bool light, double value);
// A one-bit image as an 8-bit grey image above it (a set bit black unless the record says
// its bits are inverted; a mask's clear bits transparent). Null on failure.
HostArtHandle expandOneBitRaster(HostArtHandle raster, const HostRasterRecord& info);
// A new image above the old one without its alpha, composited over white (grey, RGB) or
// over no ink (CMYK); a one-bit mask keeps its bits and paints its clear ones white. Takes
// the matrix and the attributes. Null on failure.
HostArtHandle flattenRasterAlpha(HostArtHandle raster, const HostRasterRecord& info);

}  // namespace huefinder
