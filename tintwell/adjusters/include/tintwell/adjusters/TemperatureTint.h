// Temperature/Tint: warms or cools light values (red against blue) and moves them towards
// green or away from it, each channel through a power curve plus a small correction
//   term(x) = (1 - x^2) gain x scale,
// so that the mid tones move most and black and white stay. CMYK colours go through their
// light values (black untouched), grey colours through the document's colour model, and
// samples through three 256-entry tables and their inverted twins.
#pragma once

#include <cstdint>

#include "products/shared/adjust/SAdjustment.h"

namespace tintwell {

using namespace qxadjust;

// The per-run constants of both curves, from |temperature| and |tint| in single precision.
struct TemperatureTintCurves {
  TemperatureTintCurves(double temperature, double tint);
  // Light values in place; true when either parameter moves them.
  bool apply(double& red, double& green, double& blue) const;

  double temperature, tint;
  double temperatureGain, temperatureExponent, temperatureScale;
  double tintGain, tintExponent, tintScale;
};

class STemperatureTint : public SAdjustment {
 public:
  explicit STemperatureTint(AdjustContext& context);

  void getMenuNames(char* category, char* title) override;
  int32_t effectIndex() override { return static_cast<int32_t>(EffectIndex::TemperatureTint); }
  void getEffectName(char* name) override;
  void getEffectTitle(char* title) override;
  int32_t dialogLayoutId() override;
  void parametersChanged(bool reloadDefaults) override;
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
  int32_t interpolateParameters(HostLiveEffectInterpParamMessage* message) override;
  // The framework's body, then the run's curve constants.
  void beginGo() override;
  bool adjustColorValues(HostColor& color) override;
  bool rasterColorSpace(int16_t& code) override;
  bool adjustPixels(int32_t space, uint8_t* pixels, size_t count, size_t bytes,
                    int32_t flags) override;

  // What the dialog's edit fields hold, divided in single precision.
  void setFromDialog(int32_t temperatureField, int32_t tintField);

  double temperature = 0.0;
  double tint = 0.0;

 private:
  bool neutral() const { return temperature == 0.0 && tint == 0.0; }
  TemperatureTintCurves curves_{0.0, 0.0};
};

}  // namespace tintwell
