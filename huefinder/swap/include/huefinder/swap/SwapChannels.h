// Swap Channels: the adjustment that gives every process channel, spot colour and the image
// alpha of art a target (another channel, another colour, a copy of a channel, or removal),
// its parameters in live-effect dictionaries, actions and parameter streams, and their
// normalisation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "huefinder/shell/Huefinder.h"
#include "huefinder/swap/SwapChannelsAdjuster.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"
#include "products/shared/adjust/SAdjustment.h"

namespace huefinder {

// Target codes.
namespace swaptarget {
inline constexpr int16_t kRemove = 5;
inline constexpr int16_t kProcessEquivalent = 6;
inline constexpr int16_t kNewColor = 7;  // the popup's; never stored
inline constexpr int16_t kAlphaUnchanged = 10;
inline constexpr int16_t kCopyProcess = 1024;  // + channel 0..3
inline constexpr int16_t kCopyAlpha = 1034;
inline constexpr int16_t kColorLimit = 1024;  // ~k names colour k for k below this
// ~k: colour k of the list.
constexpr int16_t colour(int k) { return static_cast<int16_t>(-1 - k); }
// -(1025 + k): a copy of the row of colour k.
constexpr int16_t copyOfColour(int k) { return static_cast<int16_t>(-(1025 + k)); }
}  // namespace swaptarget

struct SpotRow {
  int16_t colour;  // index into the colour list
  int16_t target;
};

inline constexpr int16_t kSwapBlockVersion = 1;
inline constexpr uint32_t kOverprintKey = hostActionCode("ovrp");
inline constexpr uint32_t kInvertAlphaKey = hostActionCode("ivAl");
inline constexpr uint32_t kEmbedLinkedKey = hostActionCode("eLnk");
inline constexpr uint32_t kSwapKey = hostActionCode("Swap");

class SSwapChannels : public qxadjust::SAdjustment {
 public:
  explicit SSwapChannels(qxadjust::AdjustContext& context);
  ~SSwapChannels() override;

  int32_t registerLiveEffect() override { return SAdjustment::registerLiveEffect(); }
  void getMenuNames(char* category, char* title) override;
  int32_t effectIndex() override { return 0; }
  void getEffectName(char* name) override;
  void getEffectTitle(char* title) override;
  // Its runs force their shared options (beginGo): there are no defaults to load or keep.
  void loadDefaultOptions() override {}
  bool storeDefaultOptions() override { return false; }
  // Reset: targets to their own channels; with `clearLists` the lists empty, else every spot
  // row back to its own colour.
  void parametersChanged(bool clearLists) override;
  int32_t validateParameters() override;
  // The three option check boxes, each only when the dialog has it.
  int32_t readDialog(qxadjust::AdjusterDialog dialog) override;
  int32_t readActionParams(HostActionParamValue value) override;
  int32_t readStream(qxartkit::QXTintwellFile& stream) override;
  int32_t readDictionary(HostDictionaryRef dictionary) override;
  int32_t writeActionParams(HostActionParamValue value) override;
  int32_t writeStream(qxartkit::QXTintwellFile& stream) override;
  int32_t writeDictionary(HostDictionaryRef dictionary) override;
  int32_t interpolateParameters(HostLiveEffectInterpParamMessage* /*message*/) override {
    return 0;
  }
  void registerActionParams(HostActionParamType type) override;
  // The first time the colours are gathered; always the option items, then the framework's
  // set-up.
  int32_t fillDialog(qxadjust::AdjusterDialog dialog, bool firstTime) override;
  // The colours the dialog lists: the document's spot colours and the selection's spot inks
  // not listed yet (each with its own row), then the clean-up that marks the selection's
  // colours and drops those neither in the document nor referred to.
  void gatherColours();
  // The channel list of the dialog: headers, the process rows, the spot rows and the image
  // alpha, drawn with their targets.
  void fillChannelList(qxadjust::AdjusterDialog dialog);
  // A row's target chosen in its popup (row codes as the list's: 0..3, ~r, 10), with the
  // companion changes that keep the process mapping a permutation; false when nothing
  // changed.
  bool chooseRowTarget(intptr_t row, int16_t choice);
  // "New Color...": the colour picker, then a listed custom colour is chosen, an unlisted
  // one is added, and a process colour is added under a name the user confirms. The
  // target code of the colour, or `current` when nothing was picked or added.
  int16_t pickNewColour(int16_t current);
  // The first "<base> N" (N from 1) no colour record is named.
  std::u16string proposedColourName(std::u16string_view base);
  void optionsDialog(qxadjust::AdjusterDialog, int32_t, void*, bool) override {}
  int32_t appendOptionWarnings(qxadjust::AdjusterDialog dialog, char* text,
                               size_t capacity) override;
  int32_t dialogLayoutId() override { return 16801; }
  // Forced shared options and refreshed colours, then the framework's preparation and a
  // fresh colour functor from the targets.
  void beginGo() override;
  // Through the functor built by beginGo (nothing changes before one).
  bool adjustColor(HostColor& color) override;
  bool adjustArt(HostArtHandle art) override;
  // The effect's art may come back as the overlay group that holds it.
  int32_t adjustArtTree(HostLiveEffectGoMessage* message) override;
  SSwapChannelsAdjuster* functor() { return functor_ ? &*functor_ : nullptr; }

  // The "Swap" block.
  int32_t readSwapBlock(qxartkit::QXTintwellFile& stream);
  int32_t writeSwapBlock(qxartkit::QXTintwellFile& stream) const;
  // Bytes of the block as it would be written now.
  size_t swapBlockSize() const;

  // The lists: both empty without storage; released through the block suite; one capacity
  // for both ('!MEM' when it cannot grow).
  void initLists();
  void freeLists();
  int32_t reserveLists(uint32_t entries);
  uint32_t listCapacity() const { return capacity_; }
  std::span<SpotRow> spotRows() { return {rows_, rowCount_}; }
  std::span<qxadjust::AdjustmentColorRecord> colours() { return {colours_, colourCount_}; }
  // Appends (false when the lists cannot grow).
  bool addColour(const qxadjust::AdjustmentColorRecord& record);
  bool addSpotRow(SpotRow row);

  // Selection statistics the warning reads: linked art seen and the count.
  bool selectionHasLinkedArt = false;
  int32_t selectionCount = 0;

  int16_t processTarget[4] = {0, 1, 2, 3};
  int16_t alphaTarget = swaptarget::kAlphaUnchanged;
  int32_t invertAlpha = 0;
  int32_t overprintOverlays = 0;

  bool rgbDocument() const;

 private:
  // Re-links a record that names a spot colour to the document's colour of that name.
  void relinkColour(qxadjust::AdjustmentColorRecord& record) const;
  int32_t writeBlockInto(void*& data, size_t& size);
  // Appends the custom colours with their own rows (all or none).
  void appendCustomColours(std::span<const HostCustomColorHandle> found);
  bool colourReferenced(uint32_t k) const;
  void removeColour(uint32_t k);

  SpotRow* rows_ = nullptr;
  qxadjust::AdjustmentColorRecord* colours_ = nullptr;
  uint32_t rowCount_ = 0;
  uint32_t colourCount_ = 0;
  uint32_t capacity_ = 0;
  std::optional<SSwapChannelsAdjuster> functor_;
};

// What the list shows for a target code ("Process Magenta", "Copy Image Alpha", a colour's
// name ...).
std::u16string swapTargetName(SSwapChannels& swap, int16_t code);
// The target of a row of the list.
int16_t swapRowTarget(SSwapChannels& swap, intptr_t row);

// The module's cache operations for the shell's tables.
void initSwapLists(qxadjust::SAdjustmentCore& adjuster);
void freeSwapLists(qxadjust::SAdjustmentCore& adjuster);

// Selects the art that carries one of the module's two Swap Channels effects.
class SEffectsSelector : public SMenuAction {
 public:
  SEffectsSelector() : SMenuAction(1) {}
  HostErr addMenuItems() override;
  bool isRecordable() override { return true; }
  const char* commandName() override { return "Huefinder Select Effects"; }
  HostErr go() override;
};

}  // namespace huefinder
