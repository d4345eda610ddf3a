// The steps of Swap Channels' image rebuild (SSwapChannelsAdjuster::rebuildRaster): the
// source's channels and the entries copies add, the output channels they need, the new
// image's record and inks, and the channel program that fills it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/ArtSuites.h"
#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "huefinder/swap/SwapChannels.h"
#include "SwapRasterTiles.h"

namespace huefinder {

class SSwapChannelsAdjuster;

namespace swaprebuild {

inline constexpr uint32_t kSpotOrRegistration =
    hostpaint::kSpotColor | hostpaint::kRegistrationColor;

// A process channel's colorant name, its code in the rows and its model.
struct ProcessName {
  const char16_t* name;
  int16_t code;
  int16_t family;
};
const ProcessName* processName(const std::u16string& name);

// The factors of a process colour per process channel of the document.
bool processFactors(HostColor c, bool rgb, std::array<double, 4>& f);

// A channel of the source (or one a copy adds): its row code and that row's target.
struct Source {
  int16_t code;
  int16_t target;
  HostCustomColorHandle handle;
  int32_t channel;  // colour channel of the source, -1 for an added entry
  bool light;  // holds light (grey, or RGB in an RGB document)
};

// One rebuild: the adjuster's settings read once, and what each step leaves for the next.
class Rebuild {
 public:
  Rebuild(SSwapChannelsAdjuster& adjuster, bool alphaActs, const HostRasterRecord& info);

  // 1. The source's channels by their names; false for a colorant the document lacks.
  bool takeInventory(HostArtHandle raster);
  // 2. Rows that copy a channel the source has, though their own channel is missing.
  void addCopiedSources();
  // 3. Whether any channel (or the alpha) changes at all.
  bool changes() const;
  // 3. What the output needs: uses of each process channel and the spot colours.
  void countOutputs();
  // 4. The number of colour channels of the output.
  int outputChannels() const { return m_; }
  // 5. The new image's record (alpha when the source has one or the alpha row acts).
  HostRasterRecord outputRecord(const HostRasterRecord& info) const;
  bool fits() const { return m_ + oa_ <= 8; }
  bool outAlpha() const { return outAlpha_; }
  // 6. Process outputs in channel order (spot outputs follow as the transfer meets them).
  void assignProcessOutputs();
  // 7. Transfer, source by source, gathered as steps; spot colours counted but never met
  // still get their channel.
  void gatherTransfers();
  // 8. An N-channel image's inks; false when they could not be set.
  bool setInks(HostArtHandle made) const;
  // 9. The alpha.
  void gatherAlpha();
  const std::vector<swapraster::ChannelStep>& steps() const { return steps_; }

 private:
  HostCustomColorHandle recordHandle(int k) const;
  const Source* withCode(int16_t code) const;
  bool present(int16_t t) const;
  bool spotColour(int k) const;
  void addSpot(HostCustomColorHandle h);
  int32_t spotOutput(HostCustomColorHandle h);
  void into(int32_t from, int32_t output, bool light, double factor, bool invert);
  void fillOutput(int32_t output, uint8_t value);
  void viaProcessRows(int32_t from, const std::array<double, 4>& f, bool invert);
  bool colourOf(const Source& s, HostColor& c) const;
  void transferSource(const Source& s);
  void transferCopy(const Source& s);

  // The settings.
  SSwapChannels& owner_;
  std::span<qxadjust::AdjustmentColorRecord> colours_;
  std::span<SpotRow> rows_;
  const int16_t* processTarget_;
  bool rgb_;
  int n_;
  int32_t a_;
  int16_t alphaTarget_;
  bool invertAlpha_;
  bool alphaActs_;
  int32_t sourceChannels_;
  // Steps 1-2.
  std::vector<Source> sources_;
  // Steps 3-5.
  std::array<int, 4> count_{0, 0, 0, 0};
  std::vector<HostCustomColorHandle> spots_;
  int processOutputs_ = 0;
  int m_ = 0;
  bool outAlpha_ = false;
  int32_t oa_ = 0;
  bool model_ = false;
  // Steps 6-9.
  std::array<int32_t, 4> processOut_{-1, -1, -1, -1};
  std::vector<HostColorant> colorants_;
  std::array<bool, 8> written_{};
  std::vector<swapraster::ChannelStep> steps_;
};

}  // namespace swaprebuild
}  // namespace huefinder
