#include "vestora/editors/GlowEditors.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "vestora/editors/EditorParts.h"
#include "vestora/settings/ContourEffect.h"

namespace vestora {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr GlowTraits kInner{editorkind::kInnerGlow,
                            "Adobe Inner Glow",
                            "Inner Glow",
                            "IG",
                            "gclr",
                            "Change Inner Glow Blur",
                            "Change Inner Glow Opacity",
                            "Change Inner Glow Color",
                            "Change Inner Glow Blend Mode",
                            true,
                            3 * kPi / 4,
                            72};
constexpr GlowTraits kOuter{editorkind::kOuterGlow,
                            "Adobe Outer Glow",
                            "Outer Glow",
                            "OG",
                            "sclr",
                            "Change Outer Glow Blur",
                            "Change Outer Glow Opacity",
                            "Change Outer Glow Color",
                            "Change Outer Glow Blend Mode",
                            false,
                            kPi / 2,
                            54};
// The colour button below the centre; the Inner Glow's type list up and to the right.
constexpr double kColourAngle = 3 * kPi / 2, kColourPixels = 54;
constexpr double kTypeAngle = kPi / 4, kTypePixels = 72;
constexpr const char* kFeatherPrefix = "FE";
// The opacity slider points right, the blur slider left, whatever the view's rotation.
constexpr double kOpacityAngle = 0, kBlurAngle = std::numbers::pi;
// A Multiply glow when the dictionary names no blend mode.
constexpr int32_t kMultiply = 1;

// Shift rounding of a length as shown: whole units at the document scale.
double roundShown(double shown, double scale) { return roundHalfAway(shown) / scale; }

}  // namespace

GlowEditor::GlowEditor(const GlowTraits& traits)
    : HostEffectEditor(!traits.inner, effectpos::kPost), traits_(traits) {
  colour = defaultColour();
}

GlowEditor::GlowEditor(const GlowTraits& traits, HostArtHandle a, HostParserLiveEffect entry,
                       int32_t index, std::shared_ptr<EffectEditState> state)
    : GlowEditor(traits) {
  takeInstance(a, entry, index, std::move(state));
  colourButton.setColor(buttonColour(colour));
  placeWidgets();
}

void GlowEditor::placeWidgets() {
  opacitySlider.place(handleCentre, kOpacityAngle, opacity, true);
  blurSlider.place(handleCentre, kBlurAngle, blur * scale(), true);
  colourButton.place(handleCentre, kColourAngle, kColourPixels, true);
  blendList.place(handleCentre, traits_.blendDistance, traits_.blendAngle, true);
  blendList.setRows(blendModeRows(), blendMode);
  if (traits_.inner) {
    typeList.place(handleCentre, kTypePixels, kTypeAngle, true);
    typeList.setRows({"Center", "Edge"}, glowType);
  }
}

EditorColor GlowEditor::defaultColour() const {
  return traits_.inner ? EditorColor::white() : EditorColor::black();
}

bool GlowEditor::customColor(EditorSpotColor& spot) const { return spotOf(colour, spot); }

void GlowEditor::setCustomColorHandle(HostCustomColorHandle handle) {
  if (colour.isCustom()) colour.fill.color.c.custom.color = handle;
}

void GlowEditor::resetColor() { colour = defaultColour(); }

void GlowEditor::resetToDefaults() {
  opacity = 0.75;
  blur = 5;
  resetColor();
  blendMode = 2;
  glowType = 1;
  position_ = effectpos::kPost;
  contour_ = Contour();
}

void GlowEditor::readParameters(HostDictionaryRef d, bool scaled) {
  opacity = readReal(d, "opac", 0.75);
  blur = readReal(d, "blur", 5) * (scaled ? scale() : 1);
  colour = defaultColour();
  readColourEntry(d, traits_.colourKey, colour);
  blendMode = readInteger(d, "blnd", kMultiply);
  if (traits_.inner) glowType = readInteger(d, "gtyp", 1);
}

void GlowEditor::writeParameters(HostDictionaryRef d, bool scaled) const {
  writeReal(d, "opac", opacity);
  if (!traits_.inner) writeBoolean(d, "usePSLBlur", true);
  writeReal(d, "blur", blur / (scaled ? scale() : 1));
  writeColourEntry(d, traits_.colourKey, colour);
  writeInteger(d, "blnd", blendMode);
  if (traits_.inner) writeInteger(d, "gtyp", glowType);
  else writeInteger(d, "Adobe Effect Expand Before Version", 16);
}

bool GlowEditor::hitTest(const HostRealPoint& p, int32_t& cursor) {
  if (!edit) return false;
  EffectEditState& e = *edit;
  if (e.popupListOpen) {
    // Only the open list answers: the type list while it is the Inner Glow's active part.
    if (e.activePart == glowpart::kBlendMode) return hitOpenList(blendList, p, cursor);
    if (traits_.inner && e.activePart == glowpart::kGlowType)
      return hitOpenList(typeList, p, cursor);
    return false;
  }
  e.activePart = 0;
  struct Candidate {
    const ELEAnnoSlider& slider;
    int32_t knob, track;
  };
  const Candidate candidates[] = {{opacitySlider, glowpart::kOpacityKnob, glowpart::kOpacityTrack},
                                  {blurSlider, glowpart::kBlurKnob, glowpart::kBlurTrack}};
  for (const Candidate& c : candidates) {
    const int32_t hit = c.slider.hitTest(p, e);
    if (hit == sliderhit::kNone) continue;
    e.activePart = hit == sliderhit::kKnob ? c.knob : c.track;
    e.partHighlight[0] = 1;
    cursor = editorcursor::kMove;
    return true;
  }
  const HostViewPoint at = toView(p);
  const struct {
    bool hit;
    int32_t part;
  } widgets[] = {{colourButton.contains(p, e), glowpart::kColour},
                 {blendList.contains(at, e), glowpart::kBlendMode},
                 {traits_.inner && typeList.contains(at, e), glowpart::kGlowType}};
  for (const auto& w : widgets)
    if (w.hit) {
      e.activePart = w.part;
      cursor = editorcursor::kFinger;
      return true;
    }
  return false;
}

bool GlowEditor::drag(const HostRealPoint& p) {
  if (!edit) return false;
  const int32_t part = edit->activePart;
  switch (part) {
    case glowpart::kColour:
    case glowpart::kOffColour:
      if (!colourButtonReleased(colourButton, glowpart::kColour, glowpart::kOffColour) ||
          !pickColour(colour, colourButton))
        return false;
      nameStep(traits_.colourStep);
      return true;
    case glowpart::kBlendMode:
    case glowpart::kGlowType: {
      const bool blend = part == glowpart::kBlendMode;
      if (!blend && !traits_.inner) return false;
      int32_t& value = blend ? blendMode : glowType;
      const int32_t row = dragPopupList(blend ? blendList : typeList, value);
      if (row < 0) return false;
      value = row;
      nameStep(blend ? traits_.blendStep : "Change Inner Glow Type");
      return true;
    }
    default: break;
  }
  if (part < glowpart::kBlurKnob || part > glowpart::kOpacityTrack) return false;
  const bool isBlur = part <= glowpart::kBlurTrack;
  const bool track = part == glowpart::kBlurTrack || part == glowpart::kOpacityTrack;
  return dragBlurOrOpacity(p, {blur, opacity, blurSlider, opacitySlider, kMaxBlur, traits_.title},
                           isBlur, track, isBlur ? traits_.blurStep : traits_.opacityStep);
}

void GlowEditor::updateReadout() {
  if (!edit) return;
  char text[64];
  switch (edit->activePart) {
    case glowpart::kBlurKnob:
    case glowpart::kBlurTrack: edit->showReadout("Blur: " + lengthText(blur * scale())); return;
    case glowpart::kOpacityKnob:
    case glowpart::kOpacityTrack:
      std::snprintf(text, sizeof text, "Opacity %.1f%%", opacity * 100);
      break;
    case glowpart::kColour: edit->showReadoutKind(readoutkind::kPickColor); return;
    default: return;
  }
  edit->showReadout(text);
}

void GlowEditor::drawAnnotations(HostAnnotatorDrawer d, bool current, bool handleOnly) {
  if (!edit) return;
  if (!handleOnly) {
    opacitySlider.drawWithTrack(d, *edit);
    blurSlider.drawWithTrack(d, *edit);
  }
  drawCentreBox(d, handleCentre, *edit);
  if (handleOnly) return;
  colourButton.draw(d, current, *edit);
  // The open list last, so that its rows lie over the other.
  const bool blendOpen = blendList.rowsShown;
  if (!blendOpen) blendList.draw(d, *edit);
  if (traits_.inner) typeList.draw(d, *edit);
  if (blendOpen) blendList.draw(d, *edit);
}

void GlowEditor::saveDefaults() const {
  const char* p = traits_.prefix;
  saveRealPreference(p, "opacity", opacity);
  saveRealPreference(p, "blur", blur);
  saveColourPreferences(p, colour);
  saveIntegerPreference(p, "blend", blendMode);
  if (traits_.inner) saveIntegerPreference(p, "type", glowType);
  saveIntegerPreference(p, "Epos", position_);
  if (withContour_) writeContourPreferences(contour_, p);
}

void GlowEditor::loadDefaults() {
  const char* p = traits_.prefix;
  if (loadRealPreference(p, "opacity", opacity)) opacity = std::clamp(opacity, 0.0, 1.0);
  if (loadRealPreference(p, "blur", blur)) blur = std::clamp(blur, 0.0, kMaxBlur);
  loadColourPreferences(p, colour);
  if (loadIntegerPreference(p, "blend", blendMode))
    blendMode = std::clamp(blendMode, 0, kMaxBlendMode);
  if (traits_.inner && loadIntegerPreference(p, "type", glowType))
    glowType = std::clamp(glowType, 0, 1);
  int32_t at = position_;
  if (loadIntegerPreference(p, "Epos", at)) position_ = clampPosition(at);
  if (withContour_) readContourPreferences(contour_, p);
}

void GlowEditor::writeFavorite(QXFile& f) const {
  writeRecordReal(f, opacity);
  writeRecordReal(f, blur);
  writeEditorColor(colour, f);
  f.writeInt32(blendMode);
  if (traits_.inner) f.writeInt32(glowType);
  f.writeInt32(position_);
}

bool GlowEditor::readFavorite(QXFile& f) {
  if (!f.isGood()) return false;
  if (!readRecordReal(f, opacity)) return false;
  opacity = std::clamp(opacity, 0.0, 1.0);
  if (!readRecordReal(f, blur)) return false;
  blur = std::clamp(blur, 0.0, kMaxBlur);
  if (!readEditorColor(colour, f)) return false;
  if (!f.readInt32(blendMode)) return false;
  blendMode = std::clamp(blendMode, 0, kMaxBlendMode);
  if (traits_.inner) {
    if (!f.readInt32(glowType)) return false;
    glowType = std::clamp(glowType, 0, 1);
  }
  int32_t at = 0;
  if (!f.readInt32(at)) return false;
  position_ = clampPosition(at);
  return true;
}

ELEInnerGlow::ELEInnerGlow() : GlowEditor(kInner) {}
ELEInnerGlow::ELEInnerGlow(HostArtHandle art, HostParserLiveEffect entry, int32_t index,
                           std::shared_ptr<EffectEditState> state)
    : GlowEditor(kInner, art, entry, index, std::move(state)) {}
std::shared_ptr<ELEInnerGlow> ELEInnerGlow::makeDefault() {
  return std::shared_ptr<ELEInnerGlow>(new ELEInnerGlow());
}

ELEOuterGlow::ELEOuterGlow() : GlowEditor(kOuter) {}
ELEOuterGlow::ELEOuterGlow(HostArtHandle art, HostParserLiveEffect entry, int32_t index,
                           std::shared_ptr<EffectEditState> state)
    : GlowEditor(kOuter, art, entry, index, std::move(state)) {}
std::shared_ptr<ELEOuterGlow> ELEOuterGlow::makeDefault() {
  return std::shared_ptr<ELEOuterGlow>(new ELEOuterGlow());
}

// ---- Feather ----

ELEFeather::ELEFeather() : HostEffectEditor(true, effectpos::kPost) {}

std::shared_ptr<ELEFeather> ELEFeather::makeDefault() {
  return std::shared_ptr<ELEFeather>(new ELEFeather());
}

ELEFeather::ELEFeather(HostArtHandle a, HostParserLiveEffect entry, int32_t index,
                       std::shared_ptr<EffectEditState> state)
    : ELEFeather() {
  takeInstance(a, entry, index, std::move(state));
  slider.place(handleCentre, 0, radius * scale(), true);
}

void ELEFeather::resetToDefaults() {
  radius = 12;
  position_ = effectpos::kPost;
  contour_ = Contour();
}

void ELEFeather::readParameters(HostDictionaryRef d, bool scaled) {
  radius = readReal(d, "Radius", 5) * (scaled ? scale() : 1);
}

void ELEFeather::writeParameters(HostDictionaryRef d, bool scaled) const {
  writeReal(d, "Radius", radius / (scaled ? scale() : 1));
}

bool ELEFeather::hitTest(const HostRealPoint& p, int32_t& cursor) {
  if (!edit) return false;
  EffectEditState& e = *edit;
  e.activePart = 0;
  const int32_t hit = slider.hitTest(p, e);
  if (hit == sliderhit::kNone) return false;
  e.activePart = hit == sliderhit::kKnob ? 1 : 2;
  e.partHighlight[0] = 1;
  cursor = editorcursor::kMove;
  return true;
}

bool ELEFeather::drag(const HostRealPoint& p) {
  if (!edit) return false;
  EffectEditState& e = *edit;
  const int32_t part = e.activePart;
  if (part != 1 && part != 2) return false;
  constexpr const char* kStep = "Change Feather Radius";
  if (e.dragged || (part == 2 && e.mousePhase == mousephase::kPressed)) {
    if (e.firstDragStep) sendEditorKeyHints(2);
    const double v = slider.valueFromPoint(p, e);
    radius = e.shift ? roundShown(v, scale()) : v / scale();
    // Shift never rounds a feather away: the least is its minimum as shown.
    if (radius == 0) radius = kMinRadius / scale();
    slider.setValue(radius * scale());
    nameStep(kStep);
    return true;
  }
  if (e.mousePhase != mousephase::kReleasing) return false;
  if (part == 2) {
    nameStep(kStep);
    return true;
  }
  if (!e.clickArmed) return false;
  e.dialogValue = radius * scale();
  const double shown = e.dialogValue;
  const ValueDialogRequest request{
      editordialog::kSingleValue,      "Feather", "Radius", kMinRadius, kMaxRadius,
      ValueDialogRequest::Kind::length};
  if (runEditorDialog(request, e) != 1 || e.dialogValue == shown) return false;
  radius = std::clamp(e.dialogValue, kMinRadius, kMaxRadius) / scale();
  slider.setValue(radius * scale());
  nameStep(kStep);
  return true;
}

void ELEFeather::updateReadout() {
  if (!edit || (edit->activePart != 1 && edit->activePart != 2)) return;
  edit->showReadout("Radius: " + lengthText(radius * scale()));
}

void ELEFeather::drawAnnotations(HostAnnotatorDrawer d, bool, bool handleOnly) {
  if (!edit) return;
  if (!handleOnly) slider.drawWithTrack(d, *edit);
  drawCentreBox(d, handleCentre, *edit);
}

void ELEFeather::saveDefaults() const {
  saveRealPreference(kFeatherPrefix, "radius", radius);
  saveIntegerPreference(kFeatherPrefix, "Epos", position_);
  writeContourPreferences(contour_, kFeatherPrefix);
}

void ELEFeather::loadDefaults() {
  if (loadRealPreference(kFeatherPrefix, "radius", radius))
    radius = std::clamp(radius, kMinRadius, kMaxRadius);
  int32_t at = position_;
  if (loadIntegerPreference(kFeatherPrefix, "Epos", at)) position_ = clampPosition(at);
  readContourPreferences(contour_, kFeatherPrefix);
}

void ELEFeather::writeFavorite(QXFile& f) const {
  writeRecordReal(f, radius);
  f.writeInt32(position_);
}

bool ELEFeather::readFavorite(QXFile& f) {
  if (!f.isGood() || !readRecordReal(f, radius)) return false;
  radius = std::clamp(radius, kMinRadius, kMaxRadius);
  int32_t at = 0;
  if (!f.isGood() || !f.readInt32(at)) return false;
  position_ = clampPosition(at);
  return true;
}

}  // namespace vestora
