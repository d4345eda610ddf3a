// The on-canvas editor of the host's "Adobe PSL Gaussian Blur": one logarithmic slider of
// the radius in pixels. The effect stores its radius in pixels at the resolution it was
// made for ("PrevDres"); the editor keeps it as a length (inches at the shown scale), so
// that the blur looks the same at another raster resolution or in another document.
#pragma once

#include <functional>

#include "vestora/editors/HostEffectEditor.h"
#include "vestora/editors/Widgets.h"

namespace vestora {

class ELEGaussianBlur : public HostEffectEditor {
 public:
  // The shown radius's range, in pixels.
  static constexpr double kMinPixels = 0.1, kMaxPixels = 250;
  static constexpr double kDefaultSize = 1.0 / 12;  // 6 pixels at 72 pixels an inch

  ELEGaussianBlur(HostArtHandle art, HostParserLiveEffect entry, int32_t index,
                  std::shared_ptr<EffectEditState> state);
  static std::shared_ptr<ELEGaussianBlur> makeDefault();

  int kind() const override { return editorkind::kGaussianBlur; }
  bool isRasterEffect() const override { return true; }
  bool needsRasterPadding() const override { return true; }
  double rasterPadding() const override;
  void resetToDefaults() override;
  void readParameters(HostDictionaryRef dictionary, bool scaled) override;
  void writeParameters(HostDictionaryRef dictionary, bool scaled) const override;
  bool hitTest(const HostRealPoint& point, int32_t& cursor) override;
  bool drag(const HostRealPoint& point) override;
  void updateReadout() override;
  void drawAnnotations(HostAnnotatorDrawer drawer, bool current, bool handleOnly) override;
  void saveDefaults() const override;
  void loadDefaults() override;
  void writeFavorite(QXFile& stream) const override;
  bool readFavorite(QXFile& stream) override;

  double size = kDefaultSize;
  double pixelRadius = 6;
  double shownPixelRadius = 6;
  ELEAnnoBlurSlider slider{kMinPixels, kMaxPixels};

  // The document's raster-effects resolution (pixels an inch); the module's by default.
  static std::function<double()>& resolution();

 private:
  ELEGaussianBlur();
  void derivePixels();
  void setPixels(double pixels);
};

}  // namespace vestora
