// The tonal channel model that Curves and Levels share: channel 0 the image alpha,
// channel 1 the composite, 2..5 the process channels in document order (cyan, magenta,
// yellow, black or red, green, blue), then one channel per spot colour of the document.
// What differs between the two is only each channel's transfer; the colour records,
// the sample tables, the alpha plane and the spot tints follow from it here.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "products/shared/adjust/SAdjustment.h"

namespace qxadjust {
class SAdjustmentDlg;
}

namespace tintwell {

using namespace qxadjust;

// The document's spot colours in the host's order.
std::vector<HostCustomColorHandle> documentSpotColors();

namespace tonechannel {
inline constexpr int32_t kAlpha = 0;
inline constexpr int32_t kComposite = 1;
inline constexpr int32_t kFirstProcess = 2;
inline constexpr int32_t kStandard = 6;  // alpha, composite and four process channels
// More spot channels than any document can separate; a block asking for more is refused
// instead of allocating on its word.
inline constexpr int32_t kMaxSpot = 256;
}  // namespace tonechannel

// Bit 0: the channel's transfer is not the identity in this run; bit 1: in the open
// dialog, the channel's curve already reflects its map.
inline constexpr uint32_t kSpotActive = 0x1;
inline constexpr uint32_t kSpotCurveFromMap = 0x2;

struct SpotChannelEntry {
  HostCustomColorHandle customColor = nullptr;  // the swatch of that name, if any
  std::array<char16_t, 64> name{};
  uint32_t flags = 0;
  bool operator==(const SpotChannelEntry&) const = default;
};

// The error of a writer without a buffer.
inline constexpr int32_t kNoBuffer = fourCharCode("!MEM");

class SToneAdjustment : public SAdjustment {
 public:
  using SAdjustment::SAdjustment;

  int32_t channelCount = 0;
  std::vector<SpotChannelEntry> spotChannels;  // channelCount - 6 entries
  int32_t cachedSpotIndex = -1;
  // 0..5: the standard channel's transfer is not the identity in this run; 6: the sample
  // tables apply to the raster being processed.
  std::array<uint8_t, 7> channelActive{};
  // The channel selected in the dialog when Load or Save was pressed (0: image alpha).
  int32_t fileChannel = tonechannel::kComposite;
  bool alphaActive = false;

  int32_t spotCount() const { return channelCount - tonechannel::kStandard; }
  // Obtains room for count channels (new spot entries cleared, other new channels left
  // for the caller to set); false, with channelCount unchanged, when it cannot.
  bool resizeChannels(int32_t count);
  // Marks the active channels from the current transfers and forgets the cached spot.
  void markActiveChannels();

  // Process and composite curves on grey, CMYK (inverted: ink amounts) and RGB; a grey
  // colour with a process channel active comes back in the document's model.
  bool adjustColorValues(HostColor& color) override;
  // Decides whether the tables apply to a raster of this colour space (grey and one-bit
  // rasters are asked in the document's model when a process channel is active) and
  // builds them once per run.
  bool rasterColorSpace(int16_t& code) override;
  bool adjustPixels(int32_t space, uint8_t* pixels, size_t count, size_t bytes,
                    int32_t flags) override;
  // The alpha plane through the image-alpha channel.
  bool adjustExtraChannel(uint8_t* bytes, size_t count, size_t size, int32_t flags) override;
  bool adjustSpotTint(HostCustomColorHandle color, double& tint) override;

  // The spot block: a count (written only with spot channels), then each name as 64
  // UTF-16 units (big-endian). Reading re-creates the channels with identity transfers,
  // linked to the document's swatches of those names.
  int32_t writeSpotBlock(qxartkit::QXTintwellFile& stream) const;
  int32_t readSpotBlock(qxartkit::QXTintwellFile& stream);

  // The dialog's channel popup (item 4): the layout's process channels, the document's
  // spot colours (the adjuster's channels reordered to them, new ones reset), then the
  // image alpha; the first entry selected.
  void fillChannelPopup(SAdjustmentDlg& dlg);

  // The sample table of the image alpha (one per run, beside the shared ones).
  const std::array<uint8_t, 256>& alphaTable() const { return alphaTable_; }

 protected:
  // A light value (0..1) through one channel.
  virtual double channelTransfer(int32_t channel, double v) const = 0;
  virtual bool channelIsIdentity(int32_t channel) const = 0;
  // The per-channel storage for count channels; false when it cannot be had.
  virtual bool resizeChannelStorage(int32_t count) = 0;
  virtual void resetChannel(int32_t channel) = 0;
  virtual void swapChannels(int32_t a, int32_t b) = 0;
  // Fills the four CMYK tables, the three RGB tables and, when alphaActive, the alpha table.
  virtual void fillTables(LookupTables& tables, std::array<uint8_t, 256>& alpha) const = 0;
  // Whether a recorded spot channel's handle and flags equal another's.
  bool sameSpotChannels(const SToneAdjustment& other) const {
    return channelCount == other.channelCount &&
           std::equal(spotChannels.begin(), spotChannels.begin() + spotCount(),
                      other.spotChannels.begin());
  }

 private:
  bool active(int32_t channel) const { return channelActive[static_cast<size_t>(channel)] != 0; }
  std::array<uint8_t, 256> alphaTable_{};
};

// A dictionary's binary entry or a raw-data action value copied into a scratch buffer
// sized to it, with the stream over it; false when absent, empty or unreadable.
bool readBinaryEntry(AdjustContext& context, HostDictionaryRef dictionary, const char* key,
                     qxartkit::PMemory& stream);
bool readBinaryActionParam(AdjustContext& context, HostActionParamValue value, uint32_t key,
                           qxartkit::PMemory& stream);

// A block written by `write` into a scratch buffer sized by a counting pass first; the
// bytes and their length, or null when no buffer could be had. `result` gets the
// writer's answer.
template <class Writer>
const uint8_t* assembleBlock(AdjustContext& context, size_t& length, int32_t& result,
                             const Writer& write) {
  qxartkit::PMemory count;
  count.attach(nullptr, UINT64_MAX);
  write(count);
  length = static_cast<size_t>(count.position());
  auto* buffer = static_cast<uint8_t*>(context.scratchBuffer((std::max)(length, size_t{1}), 1));
  if (buffer == nullptr) {
    result = kNoBuffer;
    return nullptr;
  }
  qxartkit::PMemory out;
  out.attach(buffer, length);
  result = write(out);
  if (result == 0 && !out.isOk()) result = code::kInvalid;
  return buffer;
}

// The stream sections' tags.
inline constexpr char kSpotTag[4] = {'S', 'p', 'o', 't'};
inline constexpr char kAlphaTag[4] = {'A', 'l', 'p', 'h'};
// Reads a four-byte tag; when it is another, a memory stream goes back over it (older
// writers end without the optional sections).
bool expectStreamTag(qxartkit::QXTintwellFile& stream, const char (&tag)[4]);
// A key of four characters as the action manager's code.
uint32_t actionKey(const char* key);

// The panel's reading of an effect's fill, stroke and text switches: a fresh adjuster
// reset with the default options reads the dictionary; false when it cannot.
template <class Adjuster>
bool readSwitchesThrough(AdjustContext& context, HostDictionaryRef dictionary, bool& fill,
                         bool& stroke, bool& text) {
  if (dictionary == nullptr) return false;
  Adjuster scratch(context);
  scratch.parametersChanged(true);
  if (scratch.readDictionary(dictionary) != 0) return false;
  fill = scratch.options.adjustFill != 0;
  stroke = scratch.options.adjustStroke != 0;
  text = scratch.options.adjustText != 0;
  return true;
}

// Extensions compared without regard to case (Save proposes them in lower case).
bool sameExtension(const char* extension, const char* wanted);

}  // namespace tintwell
