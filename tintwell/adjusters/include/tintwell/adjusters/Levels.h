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

// The dialog's knobs: the level under a knob on its strip and the knob a press picks.
namespace levelsitem {
inline constexpr int32_t kInputFloor = 152, kGamma = 153, kInputCeiling = 154, kHistogram = 155,
                         kInputStrip = 156, kOutputFloor = 158, kOutputCeiling = 159,
                         kOutputStrip = 160;
}
// Only a press in the bottom rows of a strip picks a knob.
inline constexpr int kKnobRows = 8;

// The input level the gamma knob stands on: the level the record maps to half output.
int gammaKnobLevel(const LevelsRecord& r);
// The gamma knob dragged to a level: the record's new gamma, and where the knob shows
// (held at the input range's ends).
int16_t gammaFromKnob(const LevelsRecord& r, int level, int& shownAt);
// The input knob a press at (level, y) of a strip of that height picks: the white point
// first, the gamma knob when strictly nearer, the black point when strictly nearer still;
// -1 above the knob rows.
int32_t pickInputKnob(const LevelsRecord& r, int gammaAt, int level, int y, int height);
// The output knob: the white one when at least as near, else the black one; -1 unless the
// press is below the top of the knob rows.
int32_t pickOutputKnob(const LevelsRecord& r, int level, int y, int height);
// The histogram's full height: the largest bin, or less when 95 % of the non-empty bins
// lie in the lowest buckets of their share (so that one extreme peak does not flatten
// the rest); 0 for an empty histogram.
double histogramFullHeight(const std::array<double, 256>& bins);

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
  // The channel popup, the five fields of the current channel, the histogram and the
  // knob strips.
  int32_t fillDialog(AdjusterDialog dialog, bool firstTime) override;
  void optionsDialog(AdjusterDialog dialog, int32_t item, void* itemRef,
                     bool intermediate) override;
  // A pointer event on a knob strip: true when a knob of that strip is active.
  bool trackKnobs(AdjusterDialog dialog, int32_t strip, int action, int x, int y, int height);
  // "Histogram of only one selected object is shown." first when the histogram is of one
  // object among several, then the common lines.
  int32_t appendOptionWarnings(AdjusterDialog dialog, char* text, size_t capacity) override;
  // The histogram of one object: rasterised at 72 pixels per inch with alpha in the
  // document's model (its raster disposed of afterwards) and counted; its success is the
  // histogram's valid mark.
  bool computeHistogram(HostArtHandle art);
  // The same of a set of art rasterised together.
  bool computeSetHistogram(HostArtSet set);
  // A filter's dialog shows the histogram of every target of the filter.
  void prepareFilterDialog(HostArtSet targets) override;
  // An effect's dialog shows the histogram of the art of the first render made for it.
  void noteInformationRun(HostArtHandle art, bool first) override;
  // The histogram of a dialog that is not a filter's: the panel's counts its last target;
  // an effect's keeps what its first render counted (none without one); any other counts the
  // last selected object. The source count is of the targets or of the selection.
  void fillHistogramSource(SAdjustmentDlg& dlg);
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
  // The open dialog's channel, the field whose knob is dragged and the gamma knob's level
  // while it is dragged (-1: from the record).
  int32_t dialogChannel = tonechannel::kComposite;
  int32_t activeLevelsField = -1;
  int gammaKnobPosition = -1;
  // The selection's tones when the dialog opened (not a parameter).
  LevelsHistogram histogram{};
  bool histogramValid = false;
  // How many objects the histogram's source was chosen from (the last one is counted); 1
  // when every object of the source was counted.
  size_t histogramSourceCount = 0;

 protected:
  double channelTransfer(int32_t channel, double v) const override;
  bool channelIsIdentity(int32_t channel) const override;
  bool resizeChannelStorage(int32_t count) override;
  void resetChannel(int32_t channel) override;
  void swapChannels(int32_t a, int32_t b) override;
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
