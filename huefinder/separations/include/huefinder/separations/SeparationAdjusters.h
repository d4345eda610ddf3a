// The colour functors of the separation plates: one process ink moved into another (a plate
// shown in black and back), one ink turned into black (plates released as black), one
// process ink kept alone (a released plate's colour bars) and the colour-bar patches
// re-inked after the visibility of the plates changed.
#pragma once

#include <array>
#include <cstdint>

#include "host/HostTypes.h"
#include "host/PaintRecords.h"
#include "host/RasterSuites.h"
#include "products/shared/adjust/SAdjuster.h"

namespace huefinder {

// The walk every separation functor uses: every kind of paint and art but art-style
// effects.
inline constexpr uint32_t kSeparationScope =
    qxadjust::adjusterflag::kAll & ~qxadjust::adjusterflag::kArtStyle;

// The values a colour-bar patch carries for its own inks, and for its inks hidden from
// view: single-precision constants widened, so that they survive every re-inking.
inline constexpr double kPatchInk = static_cast<double>(0.999f);
inline constexpr double kHiddenPatchInk = static_cast<double>(0.0001f);

// The common frame: a functor over one art object, with the walk of the framework.
class SSeparationAdjuster : public qxadjust::SAdjuster {
 public:
  SSeparationAdjuster();
  bool adjustArt(HostArtHandle& art) override { return adjustArtPaint(art); }
  bool adjustColor(HostColor& color, void* first, void* second) override;
  bool adjustRaster(HostArtHandle& raster, HostRasterRecord& record) override;

 protected:
  // The CMYK rule; other kinds are handled by the frame.
  virtual bool adjustProcess(std::array<double, 4>& cmyk) = 0;
  virtual bool adjustCmykRaster(HostArtHandle& /*raster*/, const HostRasterRecord& /*record*/,
                                int32_t /*alpha*/) {
    return false;
  }
  virtual bool adjustSeparationRaster(HostArtHandle& /*raster*/,
                                      const HostRasterRecord& /*record*/) {
    return false;
  }
  // Grey images coloured by their fill: the fill through the colour rule.
  bool adjustColorizedRaster(HostArtHandle raster);
};

class SMoveChannelAdjuster : public SSeparationAdjuster {
 public:
  SMoveChannelAdjuster(int32_t from, int32_t to) : from_(from), to_(to) {}

 protected:
  bool adjustProcess(std::array<double, 4>& cmyk) override;
  bool adjustCmykRaster(HostArtHandle& raster, const HostRasterRecord& record,
                        int32_t alpha) override;
  bool adjustSeparationRaster(HostArtHandle& raster, const HostRasterRecord& record) override;

 private:
  int32_t from_, to_;
};

class SSpotToBlackAdjuster : public SSeparationAdjuster {
 public:
  SSpotToBlackAdjuster(HostCustomColorHandle spot, int32_t channel)
      : spot_(spot), channel_(channel) {}
  bool adjustSpotColor(HostColor& color, const HostCustomColor& definition) override;

 protected:
  bool adjustProcess(std::array<double, 4>& cmyk) override;
  bool adjustCmykRaster(HostArtHandle& raster, const HostRasterRecord& record,
                        int32_t alpha) override;
  bool adjustSeparationRaster(HostArtHandle& raster, const HostRasterRecord& record) override;

 private:
  HostCustomColorHandle spot_;
  int32_t channel_;
};

class SIsolateAsBlackChannelAdjuster : public SSeparationAdjuster {
 public:
  SIsolateAsBlackChannelAdjuster(int32_t channel, bool asBlack)
      : channel_(channel), asBlack_(asBlack) {}

 protected:
  bool adjustProcess(std::array<double, 4>& cmyk) override;

 private:
  int32_t channel_;
  bool asBlack_;
};

class SColorMarkAdjuster : public SSeparationAdjuster {
 public:
  SColorMarkAdjuster();
  std::array<bool, 4> visible{};
  int32_t lastVisible = -1;
  bool singleVisible = false;

 protected:
  bool adjustProcess(std::array<double, 4>& cmyk) override;
};

// Replaces the raster by an 8-bit grey one (with alpha when it had one) holding the ink of
// `channel` inverted (full ink black), with the matrix, attributes and profile of the old
// one; the handle becomes the new raster. False leaves the old raster in place.
bool replaceRasterByChannel(HostArtHandle& raster, int32_t channel, const HostRasterRecord& record);

// Clears the framework's per-run caches before a functor runs over a layer.
void clearSeparationRunCounters();

}  // namespace huefinder
