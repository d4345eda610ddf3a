// Levels: per channel of the tonal channel model an input range, a gamma and an output
// range. Its dictionary ("Lvls", "LvlA", "Spot") is also written by other products, which
// find the effect by its live-effect name.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tintwell/adjusters/LevelsRecord.h"
#include "tintwell/adjusters/ToneChannels.h"

namespace tintwell {

// The histogram rows: the composite, then the four process channels.
inline constexpr size_t kHistogramRows = 5;
using LevelsHistogram = std::array<std::array<double, 256>, kHistogramRows>;

class SLevels : public SToneAdjustment {
 public:
  explicit SLevels(AdjustContext& context);

  void getMenuNames(char* category, char* title) override;
  int32_t effectIndex() override { return static_cast<int32_t>(EffectIndex::Levels); }
  void getEffectName(char* name) override;
  void getEffectTitle(char* title) override;
  int32_t dialogLayoutId() override;
  void getSettingsFileFilter(std::string& filter, bool forLoading) override;
  void parametersChanged(bool reloadDefaults) override;
  int32_t validateParameters() override;
  int32_t readDialog(AdjusterDialog dialog) override;
  int32_t fillDialog(AdjusterDialog dialog, bool firstTime) override;
  int32_t readActionParams(HostActionParamValue value) override;
  // Besides the blocks, the readable keys of each changed composite or process channel.
  int32_t writeActionParams(HostActionParamValue value) override;
  void registerActionParams(HostActionParamType type) override;
  int32_t readStream(qxartkit::QXTintwellFile& stream) override;
  int32_t writeStream(qxartkit::QXTintwellFile& stream) override;
  int32_t readDictionary(HostDictionaryRef dictionary) override;
  int32_t writeDictionary(HostDictionaryRef dictionary) override;
  int32_t interpolateParameters(HostLiveEffectInterpParamMessage* message) override;
  // ALV files (the file form of the record block) for the channels fileChannel picks.
  int32_t readSettingsFile(qxartkit::QXTintwellFile& stream, const char* extension) override;
  int32_t writeSettingsFile(qxartkit::QXTintwellFile& stream, const char* name) override;
  void beginGo() override;

  std::vector<LevelsRecord> levels;
  // The selection's tones when the dialog opened (not a parameter).
  LevelsHistogram histogram{};
  bool histogramValid = false;

 protected:
  double channelTransfer(int32_t channel, double v) const override;
  bool channelIsIdentity(int32_t channel) const override;
  bool resizeChannelStorage(int32_t count) override;
  void resetChannel(int32_t channel) override;
  void fillTables(LookupTables& tables, std::array<uint8_t, 256>& alpha) const override;

 private:
  friend bool sameLevelsParams(const SLevels& a, const SLevels& b);
  int32_t readLevelBlocks(const std::function<bool(const char*, qxartkit::PMemory&)>& fetch);
  int32_t writeLevelBlocks(const std::function<void(const char*, const uint8_t*, size_t)>& store);
};

bool sameLevelsParams(const SLevels& a, const SLevels& b);

// For the panel: the fill, stroke and text switches of a Levels effect's dictionary.
bool readLevelsFromStyle(AdjustContext& context, HostDictionaryRef dictionary, bool& fill,
                         bool& stroke, bool& text);

}  // namespace tintwell
