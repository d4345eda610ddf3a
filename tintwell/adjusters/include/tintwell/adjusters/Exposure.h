// Exposure: a photographic exposure correction in linear light. A light value loses the
// sRGB curve, is scaled by 2^exposure, shifted by the offset, raised to 1 / gamma and gets
// the curve back; inks go through their light values, samples through a 256-entry table.
// The three values also travel as 14-byte EAP settings files (big-endian).
#pragma once

#include <cstdint>
#include <string>

#include "products/shared/adjust/SAdjustment.h"

namespace tintwell {

using namespace qxadjust;

// The transfer of one light value.
double exposureTransfer(double v, double exposure, double offset, double gamma);
// The exposure slider's non-linear scale: 4 stops at 1.2, 20 stops at 2 (positions in
// units of 1/10000), and its inverse.
double exposureSliderPosition(double exposure);
double exposureFromSliderPosition(double position);
// The gamma slider shows 0.5^gamma (units of 1/10000); its inverse limited to 0.01..9.99.
double gammaSliderPosition(double gamma);
double gammaFromSliderPosition(double position);

inline constexpr size_t kExposureFileBytes = 14;

// The notice shown before an EAP file is loaded, and the preference that switches it off.
inline constexpr int32_t kExposureNoticeLayout = 16110;
inline constexpr const char* kExposureNoticeName = "Tintwell Warning";
inline constexpr const char* kDontShowPrefix = "DontShowWarningAgain";
inline constexpr const char* kExposureNoticeKey = "TintwellExposurePSCompatibility";

class SExposure : public SAdjustment {
 public:
  explicit SExposure(AdjustContext& context);

  void getMenuNames(char* category, char* title) override;
  int32_t effectIndex() override { return static_cast<int32_t>(EffectIndex::Exposure); }
  void getEffectName(char* name) override;
  void getEffectTitle(char* title) override;
  int32_t dialogLayoutId() override;
  void getSettingsFileFilter(std::string& filter, bool forLoading) override;
  void parametersChanged(bool reloadDefaults) override;
  int32_t validateParameters() override;
  int32_t readDialog(AdjusterDialog dialog) override;
  int32_t fillDialog(AdjusterDialog dialog, bool firstTime) override;
  // Load first shows the compatibility notice (unless the user switched it off); a typed
  // exposure or gamma moves its slider.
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
  // The EAP file: version (1 or more), then the three values as single-precision floats.
  int32_t readSettingsFile(qxartkit::QXTintwellFile& stream, const char* extension) override;
  int32_t writeSettingsFile(qxartkit::QXTintwellFile& stream, const char* name) override;
  bool adjustColorValues(HostColor& color) override;
  bool rasterColorSpace(int16_t& code) override;
  bool adjustPixels(int32_t space, uint8_t* pixels, size_t count, size_t bytes,
                    int32_t flags) override;

  double exposure = 0.0;
  double offset = 0.0;
  double gamma = 1.0;

 private:
  bool neutral() const { return exposure == 0.0 && offset == 0.0 && gamma == 1.0; }
  double f(double v) const { return exposureTransfer(v, exposure, offset, gamma); }
};

}  // namespace tintwell
