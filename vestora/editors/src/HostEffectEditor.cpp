#include "vestora/editors/HostEffectEditor.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "vestora/editors/EditorParts.h"
#include "vestora/shell/ShellSuites.h"
#include "vestora/settings/ContourEffect.h"

namespace vestora {

namespace {

constexpr const char* kSection = "Vestora";
// Bounds of the art without its stroke and effects: the object's own geometry.
constexpr int32_t kGeometryBounds = 6;

std::string keyOf(const char* prefix, const char* name) { return std::string(prefix) + "/" + name; }

}  // namespace

double roundHalfAway(double x) { return std::round(x); }

double wrapAngle(double a) {
  constexpr double kTurn = 2 * std::numbers::pi;
  a = std::fmod(a, kTurn);
  return a < 0 ? a + kTurn : a;
}

HostRealPoint constrainTo45(const HostRealPoint& pivot, const HostRealPoint& q,
                            double constrainDegrees) {
  constexpr double kEighth = std::numbers::pi / 4;
  const double h = std::atan2(q.v - pivot.v, q.h - pivot.h);
  const double l = constrainDegrees * std::numbers::pi / 180;
  const double m = l + roundHalfAway(wrapAngle(h - l) / kEighth) * kEighth;
  const double length = pointDistance(pivot, q) * std::cos(h - m);
  return {pivot.h + length * std::cos(m), pivot.v + length * std::sin(m)};
}

HostRealPoint footOnLine(const HostRealPoint& p, const HostRealPoint& a, const HostRealPoint& b) {
  const double dx = b.h - a.h, dy = b.v - a.v, l2 = dx * dx + dy * dy;
  if (l2 == 0) return a;
  const double t = ((p.h - a.h) * dx + (p.v - a.v) * dy) / l2;
  return {a.h + t * dx, a.v + t * dy};
}

double pointDistance(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(a.h - b.h, a.v - b.v);
}

double projectOnSegment(const HostRealPoint& p, const HostRealPoint& a, const HostRealPoint& b,
                        HostRealPoint& projected) {
  const double dx = b.h - a.h, dy = b.v - a.v, l2 = dx * dx + dy * dy;
  const double t = l2 == 0 ? 0 : ((p.h - a.h) * dx + (p.v - a.v) * dy) / l2;
  const double c = std::clamp(t, 0.0, 1.0);
  projected = {a.h + c * dx, a.v + c * dy};
  return t;
}

int32_t HostEffectEditor::position() const {
  switch (position_) {
    case effectpos::kStroke: return 2;
    case effectpos::kFill: return 1;
    default: return position_;
  }
}

void HostEffectEditor::takeInstance(HostArtHandle a, HostParserLiveEffect entry, int32_t index,
                                    std::shared_ptr<EffectEditState> state) {
  edit = std::move(state);
  art = a;
  effectIndex = index;
  if (HostDictionaryRef params = paramsOf(entry)) {
    readParameters(params, false);
    sAICountedObject->Release(params);
  }
  if (art && withContour_) readContourFromArt(art, contour_);
  handleCentre = artCentre(art);
}

void refreshCustomColour(EditorColor& colour) {
  HostCustomColorHandle handle = colour.isCustom() ? colour.fill.color.c.custom.color : nullptr;
  if (handle && sAICustomColor->ValidateCustomColor(handle)) {
    sAICustomColor->GetCustomColor(handle, &colour.definition);
    pluginbase::getCustomColorName(handle, colour.name);
    colour.name[kEditorColorNameUnits - 1] = 0;
  }
}

std::vector<std::string> blendModeRows() {
  return {std::begin(kBlendModeNames), std::end(kBlendModeNames)};
}

int32_t HostEffectEditor::dragPopupList(ELEAnnoPopupList& list, int32_t current) {
  if (!edit) return -1;
  EffectEditState& e = *edit;
  const HostViewPoint at = toView(e.pointOfAction);
  switch (e.mousePhase) {
    case mousephase::kIdle: list.hovered = list.rowAt(at, e); return -1;
    case mousephase::kPressed:
      if (e.popupListOpen) {
        list.hovered = list.rowAt(at, e);
        if (list.hovered >= 0) list.selected = list.hovered;
        list.rowsShown = false;
      } else {
        list.rowsShown = true;
      }
      return -1;
    case mousephase::kDragging:
      if (!e.popupListOpen) list.hovered = list.rowAt(at, e);
      return -1;
    case mousephase::kReleasing: {
      // A drag that ends in the closed list's frame was a click after all.
      if (!e.popupListOpen && e.dragged && list.contains(at, e)) e.dragged = false;
      int32_t picked = -1;
      if (e.popupListOpen || e.dragged) {
        list.rowsShown = false;
        if (list.hovered >= 0 && list.hovered != current) picked = list.selected = list.hovered;
      }
      if (e.popupListOpen) {
        e.popupListOpen = false;
        list.rowsShown = false;
      } else if (!e.dragged) {
        e.popupListOpen = true;
        list.rowsShown = true;
      }
      return picked;
    }
    default: return -1;
  }
}

bool HostEffectEditor::hitOpenList(const ELEAnnoPopupList& list, const HostRealPoint& p,
                                   int32_t& cursor) {
  const HostViewPoint at = toView(p);
  if (list.rowAt(at, *edit) < 0 && !list.contains(at, *edit)) return false;
  cursor = editorcursor::kFinger;
  return true;
}

bool HostEffectEditor::colourButtonReleased(const ELEAnnoColorPickerButton& button, int32_t on,
                                            int32_t off) {
  if (!edit) return false;
  EffectEditState& e = *edit;
  if (e.dragged && e.mousePhase != mousephase::kReleasing) {
    if (button.contains(e.pointOfAction, e)) {
      e.activePart = on;
      updateReadout();
    } else {
      e.ageReadout();
      e.activePart = off;
    }
    return false;
  }
  if (e.mousePhase != mousephase::kReleasing || e.activePart != on) return false;
  e.ageReadout();
  return true;
}

HostRGBColor HostEffectEditor::buttonColour(const EditorColor& colour) {
  if (!sAIColorConversion) return kDefaultButtonColour;
  pluginbase::ParamColor c;
  c.assignFromAIColor(colour.fill.color);
  uint16_t rgb[3];
  if (!pluginbase::colorToRGB16(c, rgb)) return kDefaultButtonColour;
  return {rgb[0], rgb[1], rgb[2]};
}

bool HostEffectEditor::pickColour(EditorColor& colour, ELEAnnoColorPickerButton& button) {
  if (!sAIPaintStyle) return false;
  HostColor picked = colour.fill.color;
  if (!sAIPaintStyle->DisplayColorPicker(&picked)) return false;
  colour.fill.color = picked;
  refreshCustomColour(colour);
  button.setColor(buttonColour(colour));
  return true;
}

bool HostEffectEditor::dragBlurOrOpacity(const HostRealPoint& p, const BlurAndOpacity& v,
                                         bool isBlur, bool track, const char* step) {
  EffectEditState& e = *edit;
  const double s = scale();
  auto show = [&] {
    if (isBlur) v.blurSlider.setValue(v.blur * s);
    else v.opacitySlider.setValue(v.opacity);
    nameStep(step);
    return true;
  };
  if (e.dragged || (track && e.mousePhase == mousephase::kPressed)) {
    if (e.firstDragStep) sendEditorKeyHints(2);
    if (isBlur) {
      const double shown = v.blurSlider.valueFromPoint(p, e);
      v.blur = (e.shift ? roundHalfAway(shown) : shown) / s;
    } else {
      const double fraction = v.opacitySlider.valueFromPoint(p, e);
      v.opacity = e.shift ? roundHalfAway(fraction * 10) / 10 : fraction;
    }
    return show();
  }
  if (e.mousePhase != mousephase::kReleasing) return false;
  if (track) {
    nameStep(step);
    return true;
  }
  if (!e.clickArmed) return false;
  // A second click on the knob: the value dialog.
  e.dialogValue = isBlur ? v.blur * s : v.opacity * 100;
  const double shown = e.dialogValue;
  const ValueDialogRequest request =
      isBlur ? ValueDialogRequest{editordialog::kSingleValue,      v.title, "Blur", 0, v.maxBlur,
                                  ValueDialogRequest::Kind::length}
             : ValueDialogRequest{editordialog::kSingleValue,       v.title, "Opacity", 0, 100,
                                  ValueDialogRequest::Kind::percent};
  if (runEditorDialog(request, e) != 1 || e.dialogValue == shown) return false;
  if (isBlur) v.blur = std::clamp(e.dialogValue, 0.0, v.maxBlur) / s;
  else v.opacity = std::clamp(e.dialogValue, 0.0, 100.0) / 100;
  return show();
}

HostDictionaryRef HostEffectEditor::paramsOf(HostParserLiveEffect entry) {
  HostDictionaryRef params = nullptr;
  if (!entry || sAIArtStyleParser->GetLiveEffectParams(entry, &params) != 0) return nullptr;
  return params;
}

HostRealRect HostEffectEditor::artBounds(HostArtHandle art) {
  HostRealRect b{};
  if (!art || sAIArt->GetArtTransformBounds(art, nullptr, kGeometryBounds, &b) != 0) return {};
  return b;
}

HostRealPoint HostEffectEditor::artCentre(HostArtHandle art) {
  const HostRealRect b = artBounds(art);
  return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

double readReal(HostDictionaryRef d, const char* key, double otherwise) {
  double v = otherwise;
  if (!d || sAIDictionary->GetRealEntry(d, sAIDictionary->Key(key), &v) != 0) return otherwise;
  // A stored value that is not a number (or infinite) is unreadable: the default stands.
  return std::isfinite(v) ? v : otherwise;
}

int32_t readInteger(HostDictionaryRef d, const char* key, int32_t otherwise) {
  int32_t v = otherwise;
  if (!d || sAIDictionary->GetIntegerEntry(d, sAIDictionary->Key(key), &v) != 0) return otherwise;
  return v;
}

bool readFlag(HostDictionaryRef d, const char* key, bool otherwise) {
  HostBool b = 0;
  if (d && sAIDictionary->GetBooleanEntry(d, sAIDictionary->Key(key), &b) == 0) return b != 0;
  return readInteger(d, key, otherwise ? 1 : 0) != 0;
}

void writeReal(HostDictionaryRef d, const char* key, double value) {
  if (d) sAIDictionary->SetRealEntry(d, sAIDictionary->Key(key), value);
}
void writeInteger(HostDictionaryRef d, const char* key, int32_t value) {
  if (d) sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key(key), value);
}
void writeBoolean(HostDictionaryRef d, const char* key, bool value) {
  if (d) sAIDictionary->SetBooleanEntry(d, sAIDictionary->Key(key), value ? 1 : 0);
}

bool loadRealPreference(const char* prefix, const char* name, double& value) {
  double v = 0;
  if (!sAIPreference ||
      sAIPreference->GetRealPreference(kSection, keyOf(prefix, name).c_str(), &v) != 0 ||
      !std::isfinite(v))
    return false;
  value = v;
  return true;
}
bool loadIntegerPreference(const char* prefix, const char* name, int32_t& value) {
  int32_t v = 0;
  if (!sAIPreference ||
      sAIPreference->GetIntegerPreference(kSection, keyOf(prefix, name).c_str(), &v) != 0)
    return false;
  value = v;
  return true;
}
bool loadBooleanPreference(const char* prefix, const char* name, bool& value) {
  HostBool v = 0;
  if (!sAIPreference ||
      sAIPreference->GetBooleanPreference(kSection, keyOf(prefix, name).c_str(), &v) != 0)
    return false;
  value = v != 0;
  return true;
}
void saveRealPreference(const char* prefix, const char* name, double value) {
  if (sAIPreference) sAIPreference->PutRealPreference(kSection, keyOf(prefix, name).c_str(), value);
}
void saveIntegerPreference(const char* prefix, const char* name, int32_t value) {
  if (sAIPreference)
    sAIPreference->PutIntegerPreference(kSection, keyOf(prefix, name).c_str(), value);
}
void saveBooleanPreference(const char* prefix, const char* name, bool value) {
  if (sAIPreference)
    sAIPreference->PutBooleanPreference(kSection, keyOf(prefix, name).c_str(), value ? 1 : 0);
}

bool readColourEntry(HostDictionaryRef d, const char* key, EditorColor& colour) {
  HostEntryRef entry = nullptr;
  if (!d || sAIDictionary->Get(d, sAIDictionary->Key(key), &entry) != 0 || !entry) return false;
  HostFillStyle fill{};
  const bool ok = sAIEntry->ToFillStyle(entry, &fill) == 0;
  sAIEntry->Release(entry);
  if (!ok) return false;
  colour.fill = fill;
  refreshCustomColour(colour);
  return true;
}

void writeColourEntry(HostDictionaryRef d, const char* key, const EditorColor& colour) {
  if (!d) return;
  if (HostEntryRef entry = sAIEntry->FromFillStyle(&colour.fill)) {
    sAIDictionary->Set(d, sAIDictionary->Key(key), entry);
    sAIEntry->Release(entry);
  }
}

void saveColourPreferences(const char* prefix, const EditorColor& colour) {
  if (!sAIPreference) return;
  sAIPreference->PutBlockPreference(kSection, keyOf(prefix, "color").c_str(), &colour.fill,
                                    sizeof colour.fill);
  if (!colour.isCustom()) return;
  sAIPreference->PutBlockPreference(kSection, keyOf(prefix, "ccn").c_str(), colour.name,
                                    sizeof colour.name);
  sAIPreference->PutBlockPreference(kSection, keyOf(prefix, "cc").c_str(), &colour.definition,
                                    sizeof colour.definition);
}

void loadColourPreferences(const char* prefix, EditorColor& colour) {
  if (!sAIPreference) return;
  HostFillStyle fill = colour.fill;
  if (sAIPreference->GetBlockPreference(kSection, keyOf(prefix, "color").c_str(), &fill,
                                        sizeof fill) != 0)
    return;
  colour.fill = fill;
  if (!colour.isCustom()) return;
  colour.fill.color.c.custom.color = nullptr;
  sAIPreference->GetBlockPreference(kSection, keyOf(prefix, "ccn").c_str(), colour.name,
                                    sizeof colour.name);
  colour.name[kEditorColorNameUnits - 1] = 0;
  sAIPreference->GetBlockPreference(kSection, keyOf(prefix, "cc").c_str(), &colour.definition,
                                    sizeof colour.definition);
}

bool spotOf(const EditorColor& colour, EditorSpotColor& spot) {
  if (!colour.isCustom()) return false;
  spot.handle = colour.fill.color.c.custom.color;
  spot.name = colour.name;
  spot.definition = colour.definition;
  return true;
}

bool readRecordReal(QXFile& f, double& value) {
  double v = 0;
  if (!f.readExact(&v, sizeof v)) return false;
  // A value that is not finite is no value: the one held stays.
  if (std::isfinite(v)) value = v;
  return true;
}
void writeRecordReal(QXFile& f, double value) { f.write(&value, sizeof value); }

}  // namespace vestora
