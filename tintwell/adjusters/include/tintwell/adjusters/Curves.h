// Curves: a tone curve per channel of the tonal channel model, either up to 16 points
// joined by a natural cubic spline (point mode) or a freely drawn 256-entry map (pencil
// mode). Its dictionary ("Crvs"/"CrvA" or "Maps"/"MapA", and "Spot") is also written by
// other products, which find the effect by its live-effect name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tintwell/adjusters/CurveMap.h"
#include "tintwell/adjusters/ToneChannels.h"

namespace tintwell {

// Fewer than 2 points give the identity; more than 16 keep the first 16; inputs are kept
// 4 apart, the first at least 0 and the last at most 255. Outputs are not touched.
void normalizeCurvePoints(CurveRecord& curve);

// The curve graph of the open dialog (one dialog runs at a time).
struct CurveGraphState {
  int32_t channel = tonechannel::kComposite;  // the channel popup's choice
  int selected = -1;  // the selected point of the channel's curve
  CurveMap scratch{};  // point mode: the map drawn from the curve
  int lastInput = 0, lastOutput = 0;  // the previous position of a pencil stroke
  std::array<bool, tonechannel::kStandard> curveInSync{};
  bool percent = false;  // ink percentages instead of levels
};

class SCurves : public SToneAdjustment {
 public:
  explicit SCurves(AdjustContext& context);

  void getMenuNames(char* category, char* title) override;
  int32_t effectIndex() override { return static_cast<int32_t>(EffectIndex::Curves); }
  void getEffectName(char* name) override;
  void getEffectTitle(char* title) override;
  int32_t dialogLayoutId() override;
  void getSettingsFileFilter(std::string& filter, bool forLoading) override;
  void parametersChanged(bool reloadDefaults) override;
  int32_t validateParameters() override;
  int32_t readDialog(AdjusterDialog dialog) override;
  // The channel popup (spot channels of the document by swatch, then image alpha), the
  // mode buttons and the graph; a refresh only re-applies the mode.
  int32_t fillDialog(AdjusterDialog dialog, bool firstTime) override;
  // The channel popup, the point editors, the mode buttons and the channel of Load/Save.
  void optionsDialog(AdjusterDialog dialog, int32_t item, void* itemRef,
                     bool intermediate) override;
  int32_t readActionParams(HostActionParamValue value) override;
  int32_t writeActionParams(HostActionParamValue value) override;
  void registerActionParams(HostActionParamType type) override;
  int32_t readStream(qxartkit::QXTintwellFile& stream) override;
  int32_t writeStream(qxartkit::QXTintwellFile& stream) override;
  int32_t readDictionary(HostDictionaryRef dictionary) override;
  int32_t writeDictionary(HostDictionaryRef dictionary) override;
  int32_t interpolateParameters(HostLiveEffectInterpParamMessage* message) override;
  // ACV (curve block) or AMP (maps), chosen by the mode and fileChannel.
  int32_t readSettingsFile(qxartkit::QXTintwellFile& stream, const char* extension) override;
  int32_t writeSettingsFile(qxartkit::QXTintwellFile& stream, const char* name) override;
  // Fills workMaps from the curves (point mode) or maps (pencil mode).
  void beginGo() override;

  // A value in 0..1 through a channel's work map.
  double sampleChannel(double value, int32_t channel) const;

  // What a curve graph edits: the channels' curves and maps (by channel index) and whether
  // the curves join their points by straight segments (Curves: the spline); answers the
  // mode (1 point curves, 0 pencil maps).
  int32_t getCurveData(CurveRecord*& curveData, CurveMap*& mapData, bool& linear);

  // The graph's edits (item procedures of the dialog).
  void setGraphMode(AdjusterDialog dialog, int32_t newMode);
  // A pointer event on the graph: true when the curve or map changed.
  bool trackGraph(AdjusterDialog dialog, int action, uint32_t modifiers, int x, int y,
                  int innerWidth);
  // Switches the readouts, the output field's range and both ramps between levels and
  // ink percentages; the choice is kept for the document's colour model.
  void setPercentDisplay(AdjusterDialog dialog, bool percent);
  // The current channel's curve (point mode) or map (pencil mode) made the identity.
  void resetCurrentChannel(AdjusterDialog dialog);
  // The Delete key: the selected inner point removed (the ends stay), the editors hidden;
  // false when it does not apply (pencil mode, no point, a point field has the focus).
  bool deleteSelectedPoint(AdjusterDialog dialog);
  const CurveMap& drawnMap() const;
  bool channelInSync(int32_t channel) const;
  void setChannelInSync(int32_t channel, bool on);

  int32_t mode = 1;  // 1 point curves, 0 pencil maps
  CurveGraphState graph;
  int32_t graphCursor = 16000;  // the cursor the graph asks for
  std::vector<CurveRecord> curves;
  std::vector<CurveMap> maps;
  std::vector<CurveMap> workMaps;

 protected:
  double channelTransfer(int32_t channel, double v) const override;
  bool channelIsIdentity(int32_t channel) const override;
  bool resizeChannelStorage(int32_t count) override;
  void resetChannel(int32_t channel) override;
  void swapChannels(int32_t a, int32_t b) override;
  void fillTables(LookupTables& tables, std::array<uint8_t, 256>& alpha) const override;

 private:
  friend bool sameCurvesParams(const SCurves& a, const SCurves& b);
  int32_t readCurveBlocks(const std::function<bool(const char*, qxartkit::PMemory&)>& fetch);
  int32_t writeCurveBlocks(const std::function<void(const char*, const uint8_t*, size_t)>& store,
                           const std::function<void(const char*)>& remove);
};

// The panel's comparison: modes, every point or map byte, the spot channels and the
// common options.
bool sameCurvesParams(const SCurves& a, const SCurves& b);

// For the panel: the fill, stroke and text switches of a Curves effect's dictionary, read
// through a fresh adjuster; false when the dictionary cannot be read.
bool readCurvesFromStyle(AdjustContext& context, HostDictionaryRef dictionary, bool& fill,
                         bool& stroke, bool& text);

}  // namespace tintwell
