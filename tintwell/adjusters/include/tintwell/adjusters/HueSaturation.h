// Hue/Saturation: turns the hue of colours and scales their saturation and lightness, for
// all colours (the master values) or for six soft hue ranges, or colorizes them (a fixed
// hue and saturation with an adjusted lightness). Vector colours go through real
// arithmetic; 8-bit samples through integer arithmetic and tables (hue in 1530 steps,
// lightness as max + min in 0..510).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "products/shared/adjust/SAdjustment.h"

namespace qxadjust {
class SAdjustmentDlg;
}

namespace tintwell {

using namespace qxadjust;

// A hue range: its effect rises from 0 at beginRamp to full at beginSustain, stays full to
// endSustain and falls to 0 at endRamp (degrees in circular order); then its changes.
struct HueSatRange {
  int16_t beginRamp = 0, beginSustain = 0, endSustain = 0, endRamp = 0;
  int16_t hue = 0, saturation = 0, lightness = 0;
  bool operator==(const HueSatRange&) const = default;
};

inline constexpr size_t kHueRanges = 6;  // Reds, Yellows, Greens, Cyans, Blues, Magentas
// Hue steps of the integer path: 255 per 60 degrees.
inline constexpr int kHueSteps = 1530;

// The default angles of the six ranges.
std::array<HueSatRange, kHueRanges> defaultHueRanges();
// The weight (0..1, single precision) of a hue (degrees, 0 <= h < 360) in a range.
float hueRangeWeight(const HueSatRange& range, float hue);
// Brings a range's angles into circular order, its values into their limits.
void validateHueRange(HueSatRange& range);

class SHueSaturation : public SAdjustment {
 public:
  explicit SHueSaturation(AdjustContext& context);

  void getMenuNames(char* category, char* title) override;
  int32_t effectIndex() override { return static_cast<int32_t>(EffectIndex::HueSaturation); }
  void getEffectName(char* name) override;
  void getEffectTitle(char* title) override;
  int32_t dialogLayoutId() override;
  void getSettingsFileFilter(std::string& filter, bool forLoading) override;
  void parametersChanged(bool reloadDefaults) override;
  int32_t validateParameters() override;
  int32_t readDialog(AdjusterDialog dialog) override;
  // The Edit popup picks the master values or a range (colorize edits its own three).
  int32_t fillDialog(AdjusterDialog dialog, bool firstTime) override;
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
  // AHU files: the "HStr" block.
  int32_t readSettingsFile(qxartkit::QXTintwellFile& stream, const char* extension) override;
  int32_t writeSettingsFile(qxartkit::QXTintwellFile& stream, const char* name) override;
  // The range flags of the run.
  void beginGo() override;
  bool adjustColorValues(HostColor& color) override;
  bool rasterColorSpace(int16_t& code) override;
  bool adjustPixels(int32_t space, uint8_t* pixels, size_t count, size_t bytes,
                    int32_t flags) override;

  // Adjust mode on light values 0..1 (Algorithm of the float path); false for a grey
  // left alone.
  bool adjustRgb(double& r, double& g, double& b) const;
  // Colorize on light values 0..1.
  void colorizeRgb(double& r, double& g, double& b) const;
  // One 8-bit RGB pixel through the tables of the run.
  void adjustPixelRgb(uint8_t& r, uint8_t& g, uint8_t& b) const;

  // The "HStr" block: 100 bytes, big-endian.
  static constexpr size_t kBlockBytes = 100;
  void writeBlock(uint8_t* out) const;
  // 'VERS' for a version other than 00 02, 'INVD' for fewer than 100 bytes (what was read
  // stays).
  int32_t readBlock(const uint8_t* data, size_t size);

  int32_t colorize = 0;
  int16_t colorizeHue = 0, colorizeSaturation = 25, colorizeLightness = 0;
  int16_t masterHue = 0, masterSaturation = 0, masterLightness = 0;
  std::array<HueSatRange, kHueRanges> ranges = defaultHueRanges();
  std::array<bool, kHueRanges> rangeActive{};
  bool anyRangeActive = false;

 private:
  // The hue, saturation and lightness the dialog edits for an Edit popup entry.
  std::array<int16_t*, 3> editedSet(int32_t entry);
  void fillEditedSet(SAdjustmentDlg& dlg);
  bool adjusts() const {
    return masterHue != 0 || masterSaturation != 0 || masterLightness != 0 || anyRangeActive;
  }
  void buildTables();
  // The integer path's tables of the run besides the shared ones.
  struct RangeTables {
    std::array<int32_t, kHueSteps + 1> lightness{}, hue{}, saturation{};
    int32_t factor = 256;
  };
  std::array<RangeTables, kHueRanges> rangeTables_{};
  int32_t masterHueIndex_ = 0;
  int32_t saturationDivisor_ = 100;
};

// The panel's change of a Hue/Saturation effect's master values (999 keeps one).
bool setHueSaturationInStyle(HostDictionaryRef dictionary, int32_t hue, int32_t saturation,
                             int32_t lightness);

}  // namespace tintwell
