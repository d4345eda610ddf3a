// The on-canvas editor of the host's "Adobe Drop Shadow": the shadow handle (offset by
// direction and distance), an opacity slider, a blur slider, the colour button (colour or
// darkness) and the blend-mode list, turned with the shadow.
// Offsets and blur are held in document units; the user sees them times the document
// scale factor.
#pragma once

#include "vestora/editors/HostEffectEditor.h"
#include "vestora/editors/Widgets.h"
#include "vestora/panels/EditorColor.h"

namespace vestora {

// Active parts of the Drop Shadow editor.
namespace shadowpart {
inline constexpr int32_t kHandle = 1, kBlurKnob = 2, kBlurTrack = 3, kOpacityKnob = 4,
                         kOpacityTrack = 5, kColour = 6, kOffColour = 7, kBlendMode = 8;
}

class ELEDropShadow : public HostEffectEditor {
 public:
  static constexpr double kMaxOffset = 1000, kMaxBlur = 144;

  ELEDropShadow(HostArtHandle art, HostParserLiveEffect entry, int32_t index,
                std::shared_ptr<EffectEditState> state);
  static std::shared_ptr<ELEDropShadow> makeDefault();

  int kind() const override { return editorkind::kDropShadow; }
  bool isRasterEffect() const override { return true; }
  bool customColor(EditorSpotColor& colour) const override;
  void setCustomColorHandle(HostCustomColorHandle handle) override;
  void resetColor() override;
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

  // The handle's distance beyond the shadow's offset, in document units.
  double handleGap() const;
  HostRealPoint handlePoint() const;
  // Lays the widgets out around the centre from the remembered angle.
  void placeWidgets();

  bool pair = true;
  double vertical = 7, horizontal = 7;
  double opacity = 0.75, darkness = 100;
  bool usePSLBlur = true;
  double blur = 5;
  int32_t colorSource = 0;
  EditorColor colour = EditorColor::black();
  int32_t blendMode = 1;  // Multiply
  double angle = 0, distance = 0;
  ELEAnnoOpacitySlider opacitySlider;
  ELEAnnoBlurSlider blurSlider{0, kMaxBlur};
  ELEAnnoColorPickerButton colourButton;
  ELEAnnoPopupList blendList;

 private:
  ELEDropShadow();
  void deriveAngle();
  double rememberedAngle() const;
  bool dragHandle(const HostRealPoint& point);
  // The second click on the shadow handle: the offset dialog.
  bool enterOffset();
  // What every change of the offset ends with: the angle, the widgets, the step's name.
  bool offsetChanged();
  bool dragSlider(const HostRealPoint& point, bool blurSlider);
  // A release on the colour button: Alt switches colour and darkness; otherwise the
  // darkness dialog or the host's colour picker.
  bool clickColour();
};

}  // namespace vestora
