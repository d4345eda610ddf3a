// Brightness/Contrast: the reference adjuster. Brightness is kept as the user's -100..100
// divided by 255 and contrast as -100..100 divided by 100; light values go through
//   c = 1 (and v + b >= 0.5): 1;   c > 0: (v + b - 0.5) / (1 - c) + 0.5;
//   c < 0: (c + 1)(v - 0.5) + 0.5 + b;   c = 0: v + b;   clamped to 0..1,
// ink amounts (grey, CMYK) as 1 - f(1 - ink), and samples through a 256-entry table built
// once per run (its twin for CMYK samples).
#pragma once

#include <cstdint>

#include "products/shared/adjust/SAdjustment.h"

namespace tintwell {

// TintwellNeo's adjusters and plug-in object are built on the shared adjustment framework.
using namespace qxadjust;

// The brightness limit: the user's 100 over 255.
inline constexpr double kBrightnessLimit = 100.0 / 255.0;
// Stored brightness is the user value over this; contrast over kContrastScale.
inline constexpr double kBrightnessScale = 255.0;
inline constexpr double kContrastScale = 100.0;

// The transfer of one light value.
double brightnessContrastTransfer(double v, double brightness, double contrast);

class SBrightnessContrast : public SAdjustment {
 public:
  explicit SBrightnessContrast(AdjustContext& context);

  void getMenuNames(char* category, char* title) override;
  int32_t effectIndex() override { return static_cast<int32_t>(EffectIndex::BrightnessContrast); }
  void getEffectName(char* name) override;
  void getEffectTitle(char* title) override;
  void parametersChanged(bool reloadDefaults) override;
  int32_t validateParameters() override;
  // The dialog's common section, then the edit fields' integers divided in single
  // precision.
  int32_t readDialog(AdjusterDialog dialog) override;
  int32_t readActionParams(HostActionParamValue value) override;
  int32_t readStream(qxartkit::QXTintwellFile& stream) override;
  int32_t readDictionary(HostDictionaryRef dictionary) override;
  int32_t writeActionParams(HostActionParamValue value) override;
  int32_t writeStream(qxartkit::QXTintwellFile& stream) override;
  int32_t writeDictionary(HostDictionaryRef dictionary) override;
  int32_t interpolateParameters(HostLiveEffectInterpParamMessage* message) override;
  void registerActionParams(HostActionParamType type) override;
  // The common section, then the two field-and-slider pairs (-100..100).
  int32_t fillDialog(AdjusterDialog dialog, bool firstTime) override;
  bool adjustColorValues(HostColor& color) override;
  int32_t dialogLayoutId() override {
    return adjusterName(EffectIndex::BrightnessContrast).dialogLayout;
  }
  bool rasterColorSpace(int16_t& code) override;
  bool adjustPixels(int32_t space, uint8_t* pixels, size_t count, size_t bytes,
                    int32_t flags) override;

  // What the dialog's edit fields hold, as the slider notification and readDialog store it.
  void setFromDialog(int32_t brightnessField, int32_t contrastField);

  double brightness = 0.0;
  double contrast = 0.0;

 private:
  bool neutral() const { return brightness == 0.0 && contrast == 0.0; }
  double f(double v) const { return brightnessContrastTransfer(v, brightness, contrast); }
};

}  // namespace tintwell
