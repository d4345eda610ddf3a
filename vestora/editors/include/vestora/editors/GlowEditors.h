// The on-canvas editors of the host's "Adobe Inner Glow" and "Adobe Outer Glow", and of
// its "Adobe Fuzzy Mask" (Feather). The glows show an opacity slider, a blur slider, a
// colour button and the blend-mode list (the Inner Glow also its glow type), which keep
// their screen directions when the view turns; the Feather one radius slider.
#pragma once

#include "vestora/editors/HostEffectEditor.h"
#include "vestora/editors/Widgets.h"
#include "vestora/panels/EditorColor.h"

namespace vestora {

// Active parts of the glow editors.
namespace glowpart {
inline constexpr int32_t kBlurKnob = 1, kBlurTrack = 2, kOpacityKnob = 3, kOpacityTrack = 4,
                         kColour = 5, kOffColour = 6, kBlendMode = 7, kGlowType = 8;
}

// What tells the two glows apart.
struct GlowTraits {
  int kind;
  const char* effect;
  const char* title;  // of its value dialogs
  const char* prefix;  // of the preferences
  const char* colourKey;  // the colour's dictionary key
  const char* blurStep;  // undo texts
  const char* opacityStep;
  const char* colourStep;
  const char* blendStep;
  bool inner;  // glow type; white by default; no contour
  // Where the blend-mode list lies: its angle and distance (view pixels) from the centre.
  double blendAngle, blendDistance;
};

class GlowEditor : public HostEffectEditor {
 public:
  static constexpr double kMaxBlur = 144;
  static constexpr int32_t kMaxBlendMode = 15;

  int kind() const override { return traits_.kind; }
  const char* effectName() const override { return traits_.effect; }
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

  double opacity = 0.75, blur = 5;
  EditorColor colour;
  int32_t blendMode = 2;  // Screen
  int32_t glowType = 1;  // Edge (the Inner Glow's)
  ELEAnnoOpacitySlider opacitySlider;
  ELEAnnoBlurSlider blurSlider{0, kMaxBlur};
  ELEAnnoColorPickerButton colourButton;
  ELEAnnoPopupList blendList, typeList;
  // Lays the widgets out around the centre, showing the values.
  void placeWidgets();

 protected:
  GlowEditor(const GlowTraits& traits, HostArtHandle art, HostParserLiveEffect entry, int32_t index,
             std::shared_ptr<EffectEditState> state);
  explicit GlowEditor(const GlowTraits& traits);

 private:
  EditorColor defaultColour() const;
  const GlowTraits& traits_;
};

class ELEInnerGlow : public GlowEditor {
 public:
  ELEInnerGlow(HostArtHandle art, HostParserLiveEffect entry, int32_t index,
               std::shared_ptr<EffectEditState> state);
  static std::shared_ptr<ELEInnerGlow> makeDefault();

 private:
  ELEInnerGlow();
};

class ELEOuterGlow : public GlowEditor {
 public:
  ELEOuterGlow(HostArtHandle art, HostParserLiveEffect entry, int32_t index,
               std::shared_ptr<EffectEditState> state);
  static std::shared_ptr<ELEOuterGlow> makeDefault();

 private:
  ELEOuterGlow();
};

class ELEFeather : public HostEffectEditor {
 public:
  static constexpr double kMinRadius = 0.2, kMaxRadius = 250;

  ELEFeather(HostArtHandle art, HostParserLiveEffect entry, int32_t index,
             std::shared_ptr<EffectEditState> state);
  static std::shared_ptr<ELEFeather> makeDefault();

  int kind() const override { return editorkind::kFeather; }
  bool isRasterEffect() const override { return true; }
  bool contourRequiresRasterize() const override { return true; }
  double featherRadius() const override { return radius; }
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

  double radius = 12;
  ELEAnnoBlurSlider slider{kMinRadius, kMaxRadius};

 private:
  ELEFeather();
};

}  // namespace vestora
