// Shift to Color: moves every colour the fraction `shift` of the way towards one process
// target, component by component in the colour's own model (the target expressed in that
// model); at 100 % every colour becomes the target.
#pragma once

#include <cstdint>

#include "products/shared/adjust/SAdjustment.h"

namespace tintwell {

using namespace qxadjust;

class SColorShift : public SAdjustment {
 public:
  explicit SColorShift(AdjustContext& context);

  void getMenuNames(char* category, char* title) override;
  int32_t effectIndex() override { return static_cast<int32_t>(EffectIndex::ColorShift); }
  void getEffectName(char* name) override;
  void getEffectTitle(char* title) override;
  int32_t dialogLayoutId() override;
  // No shift, and pure red in the document's colour model.
  void parametersChanged(bool reloadDefaults) override;
  // Clamps, keeps the target a process colour and brings a CMYK or RGB target into the
  // document's model (a grey one stays grey).
  int32_t validateParameters() override;
  int32_t readDialog(AdjusterDialog dialog) override;
  int32_t fillDialog(AdjusterDialog dialog, bool firstTime) override;
  int32_t readActionParams(HostActionParamValue value) override;
  int32_t writeActionParams(HostActionParamValue value) override;
  void registerActionParams(HostActionParamType type) override;
  int32_t readStream(qxartkit::QXTintwellFile& stream) override;
  int32_t writeStream(qxartkit::QXTintwellFile& stream) override;
  int32_t readDictionary(HostDictionaryRef dictionary) override;
  int32_t writeDictionary(HostDictionaryRef dictionary) override;
  int32_t convertColorSpace(HostDictionaryRef dictionary, int32_t kind) override;
  int32_t interpolateParameters(HostLiveEffectInterpParamMessage* message) override;
  // The framework's body, then the target as RGB and as CMYK for the run.
  void beginGo() override;
  bool adjustColorValues(HostColor& color) override;
  bool rasterColorSpace(int16_t& code) override;
  bool adjustPixels(int32_t space, uint8_t* pixels, size_t count, size_t bytes,
                    int32_t flags) override;

  // The target's kind and components under "kind", "cyan" ... "gray".
  int32_t writeExtraParams(HostDictionaryRef dictionary) const;
  // -1 (the target left) when "kind" is missing or names no process kind.
  int32_t readExtraParams(HostDictionaryRef dictionary);

  double shift = 0.0;
  AdjustmentColorRecord target;

 private:
  HostColor targetRGB_{colorkind::kThree, {}};
  HostColor targetCMYK_{colorkind::kFour, {}};
};

}  // namespace tintwell
