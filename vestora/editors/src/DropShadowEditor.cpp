/*
 * Edits a drop shadow directly on the canvas, with an offset handle, two sliders, a colour button
 * and a blend-mode list placed round one centre. hitTest() records the part under the pointer in
 * the shared EffectEditState, and drag() and updateReadout() act on that recorded part, so a hit
 * test has to come before them. The offset is held as horizontal and vertical, from which
 * deriveAngle() works out distance and angle. The same values go in and out in three forms: the
 * effect's dictionary, the preferences, and a favourites record whose fields are read back in the
 * order they were written.
 */
#include "vestora/editors/DropShadowEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "vestora/editors/EditorParts.h"
#include "vestora/settings/ContourEffect.h"

namespace vestora {

namespace {

constexpr const char* kPrefix = "DS";
constexpr double kPi = std::numbers::pi, kTwoPi = 2 * std::numbers::pi;
constexpr double kEighthTurn = kPi / 4;
// The sliders sit a third and two thirds of a turn from the shadow's direction.
constexpr double kOpacityTurn = 2 * kPi / 3, kBlurTurn = 4 * kPi / 3;
// The blend-mode list opposite the shadow, the colour button five sixths of a turn round;
// both 54 view pixels from the centre.
constexpr double kBlendTurn = kPi, kColourTurn = 5 * kPi / 3, kWidgetPixels = 54;
// How near the pointer must come to the shadow handle, in view pixels.
constexpr double kHandlePickPixels = 8;
constexpr double kHandleHalfPixels = 4, kLineWidth = 2.5;
constexpr int32_t kMaxBlendMode = 15;

// The host's keyboard increment ("cursorKeyLength"), 1 point when it cannot be read.
double keyIncrement() {
  // The preset 1 stays when the preference call leaves k alone. A zero or negative increment is
  // replaced by 1 as well, because dragHandle() divides by the result.
  double k = 1;
  if (sAIPreference) sAIPreference->GetRealPreference(nullptr, "cursorKeyLength", &k);
  return k > 0 ? k : 1;
}

// The angle is in radians, measured in artwork coordinates, where a positive vertical offset lies
// at a smaller v. That is why angles are taken from -vertical elsewhere in these methods.
HostRealPoint towards(const HostRealPoint& c, double length, double a) {
  return {c.h + length * std::cos(a), c.v + length * std::sin(a)};
}

}  // namespace

ELEDropShadow::ELEDropShadow() : HostEffectEditor(true, effectpos::kPost) { deriveAngle(); }

std::shared_ptr<ELEDropShadow> ELEDropShadow::makeDefault() {
  return std::shared_ptr<ELEDropShadow>(new ELEDropShadow());
}

ELEDropShadow::ELEDropShadow(HostArtHandle a, HostParserLiveEffect entry, int32_t index,
                             std::shared_ptr<EffectEditState> state)
    : ELEDropShadow() {
  takeInstance(a, entry, index, std::move(state));
  // The remembered angle has to be set before placeWidgets() runs, since the widgets are turned by
  // it and not by angle.
  if (edit) edit->rememberedShadowAngle = angle;
  colourButton.setColor(buttonColour(colour));
  colourButton.setShowsDarkness(colorSource != 0);
  blendList.setRows(blendModeRows(), blendMode);
  placeWidgets();
}

// For the offset 7, 7 the distance is about 9.9 and the angle, before wrapping, is atan2(-7, 7),
// an eighth of a turn below the horizontal.
void ELEDropShadow::deriveAngle() {
  distance = std::hypot(horizontal, vertical);
  angle = wrapAngle(std::atan2(-vertical, horizontal));
}

// The direction kept in the edit state outlives a zero offset, for which atan2 has no useful
// answer. Without an edit state the editor's own angle stands in.
double ELEDropShadow::rememberedAngle() const { return edit ? edit->rememberedShadowAngle : angle; }

// The distance from the centre to the handle when the offset is zero, so that the handle can still
// be grabbed there. The pixel parts are divided by the zoom: with an annotation scale of 1 it is
// 1.5 + 8 + 4 - 1 = 12.5 at zoom 1 and 0.75 + 4 + 2 - 1 = 5.75 at zoom 2.
double ELEDropShadow::handleGap() const {
  const double z = edit ? edit->viewZoom : 1, s = edit ? edit->annotationScale : 1;
  return 3 * s / (2 * z) + 8 / z + 4 / z - 1;
}

// The handle lies the gap plus the distance away from the centre, so the offset 7, 7 at zoom 1
// puts it about 22.4 units out. dragHandle() takes the same gap off again.
HostRealPoint ELEDropShadow::handlePoint() const {
  const double a =
      horizontal == 0 && vertical == 0 ? rememberedAngle() : std::atan2(-vertical, horizontal);
  return towards(handleCentre, distance + handleGap(), a);
}

// The widgets turn with the shadow and have to be placed again when its direction changes. For a
// remembered angle of 0 the opacity slider stands at 120 degrees, the list at 180, the blur slider
// at 240 and the colour button at 300.
void ELEDropShadow::placeWidgets() {
  const double a = rememberedAngle();
  opacitySlider.place(handleCentre, wrapAngle(a + kOpacityTurn), opacity, false);
  // The blur is a length and is handed over scaled; the opacity is a plain fraction and is not.
  blurSlider.place(handleCentre, wrapAngle(a + kBlurTurn), blur * scale(), false);
  blendList.place(handleCentre, kWidgetPixels, wrapAngle(a + kBlendTurn), false);
  colourButton.place(handleCentre, wrapAngle(a + kColourTurn), kWidgetPixels, false);
}

bool ELEDropShadow::customColor(EditorSpotColor& c) const { return spotOf(colour, c); }

// Swaps the handle alone; a colour that is not a custom one is left untouched.
void ELEDropShadow::setCustomColorHandle(HostCustomColorHandle handle) {
  if (colour.isCustom()) colour.fill.color.c.custom.color = handle;
}

void ELEDropShadow::resetColor() { colour = EditorColor::black(); }

// These values match the fallbacks in readParameters(), so an effect with an empty dictionary and
// a reset editor show the same shadow. A change to one belongs in the other too.
void ELEDropShadow::resetToDefaults() {
  pair = true;
  vertical = horizontal = 7;
  opacity = 0.75;
  darkness = 100;
  usePSLBlur = true;
  blur = 5;
  colorSource = 0;
  resetColor();
  blendMode = 1;
  position_ = effectpos::kPost;
  contour_ = Contour();
}

// An entry missing from the dictionary takes the default given beside its key. pair and usePSLBlur
// are written by writeParameters() but not read here.
void ELEDropShadow::readParameters(HostDictionaryRef d, bool scaled) {
  horizontal = readReal(d, "horz", 7);
  vertical = readReal(d, "vert", 7);
  opacity = readReal(d, "opac", 0.75);
  darkness = readReal(d, "dark", 100);
  blur = readReal(d, "blur", 5);
  colorSource = readInteger(d, "csrc", 0);
  // Starting from black keeps the previous colour from showing through when the entry is read.
  colour = EditorColor::black();
  readColourEntry(d, "sclr", colour);
  blendMode = readInteger(d, "blnd", 1);
  // Lengths alone are scaled: at a scale of 2 an offset of 7 becomes 14, while opacity and
  // darkness stay as read.
  if (scaled) {
    horizontal *= scale();
    vertical *= scale();
    blur *= scale();
  }
  // Derived after the scaling, so that distance is in the same units as the offsets.
  deriveAngle();
}

// The inverse of readParameters(): with scaled set, lengths are divided by the scale, so 14 at a
// scale of 2 is stored as 7.
void ELEDropShadow::writeParameters(HostDictionaryRef d, bool scaled) const {
  const double k = scaled ? scale() : 1;
  writeBoolean(d, "pair", pair);
  writeReal(d, "horz", horizontal / k);
  writeReal(d, "vert", vertical / k);
  writeReal(d, "opac", opacity);
  writeReal(d, "dark", darkness);
  writeBoolean(d, "usePSLBlur", usePSLBlur);
  writeReal(d, "blur", blur / k);
  writeInteger(d, "csrc", colorSource);
  writeColourEntry(d, "sclr", colour);
  writeInteger(d, "blnd", blendMode);
  writeInteger(d, "Adobe Effect Expand Before Version", 16);
}

// The first match wins, in the order handle, opacity slider, blur slider, colour button, list. The
// cursor is set here only on a hit, so the caller's default survives a miss.
bool ELEDropShadow::hitTest(const HostRealPoint& point, int32_t& cursor) {
  if (!edit) return false;
  EffectEditState& e = *edit;
  // An open list is tested alone. This returns before activePart is cleared, so drag() can go on
  // serving the list.
  if (e.popupListOpen) return hitOpenList(blendList, point, cursor);
  // Cleared first, so that after a miss drag() and updateReadout() fall to their default case and
  // do nothing.
  e.activePart = 0;
  const HostRealPoint h = handlePoint();
  // The tolerance is divided by the zoom to compare with artwork distances: 8 pixels are 4 units
  // at zoom 2.
  if (std::hypot(point.h - h.h, point.v - h.v) <= kHandlePickPixels / e.viewZoom) {
    // The hit point is the handle's exact position, not the pointer's. A drag begun with Ctrl
    // starts from it, so the offset does not jump by the small distance the press was off.
    e.hitPoint = h;
    e.activePart = shadowpart::kHandle;
    cursor = editorcursor::kCompass;
    // Slot 0 is shared by the handle and both sliders, and slot 1 belongs to the colour button.
    // EditorTool::trackCursor() compares the slots with the previous ones to send key hints.
    e.partHighlight[0] = 1;
    return true;
  }
  // Holds a reference to the slider, so the test runs on the placed widget itself, along with the
  // part numbers to report for its knob and its track.
  struct Candidate {
    const ELEAnnoSlider& slider;
    int32_t knob, track;
  };
  const Candidate candidates[] = {
      {opacitySlider, shadowpart::kOpacityKnob, shadowpart::kOpacityTrack},
      {blurSlider, shadowpart::kBlurKnob, shadowpart::kBlurTrack}};
  for (const Candidate& c : candidates) {
    const int32_t hit = c.slider.hitTest(point, e);
    if (hit == sliderhit::kNone) continue;
    e.activePart = hit == sliderhit::kKnob ? c.knob : c.track;
    cursor = editorcursor::kMove;
    e.partHighlight[0] = 1;
    return true;
  }
  if (colourButton.contains(point, e)) {
    e.activePart = shadowpart::kColour;
    cursor = editorcursor::kFinger;
    e.partHighlight[1] = 1;
    return true;
  }
  // The list is tested in view coordinates, unlike the other parts, which take the artwork point.
  if (blendList.contains(toView(point), e)) {
    e.activePart = shadowpart::kBlendMode;
    cursor = editorcursor::kFinger;
    return true;
  }
  return false;
}

// Returns true only when a value has changed, since that result decides whether the tool writes
// the art. The edit state must exist; drag() has checked it.
bool ELEDropShadow::clickColour() {
  EffectEditState& e = *edit;
  if (e.alt) {
    // Flips between 0, the colour, and 1, the darkness.
    colorSource = 1 - colorSource;
    colourButton.setShowsDarkness(colorSource);
    nameStep("Change Drop Shadow Color Mode");
    return true;
  }
  if (colorSource != 0) {
    e.dialogValue = darkness;
    const ValueDialogRequest request{
        editordialog::kSingleValue,       "Drop Shadow", "Darkness", 0, 100,
        ValueDialogRequest::Kind::percent};
    // Any result other than 1 counts as cancelled. dialogValue was filled with the darkness
    // beforehand, so an untouched field compares equal and makes no undo step.
    if (runEditorDialog(request, e) != 1 || e.dialogValue == darkness) return false;
    darkness = std::clamp(e.dialogValue, 0.0, 100.0);
    nameStep("Change Drop Shadow Darkness");
    return true;
  }
  if (!pickColour(colour, colourButton)) return false;
  nameStep("Change Drop Shadow Color");
  return true;
}

// Serves the press, the moves and the release. Until the pointer has moved it treats the gesture
// as a click; after that it turns the pointer position into an offset, applies the Shift and Alt
// constraints, and clamps the result.
bool ELEDropShadow::dragHandle(const HostRealPoint& p) {
  EffectEditState& e = *edit;
  if (!e.dragged) {
    if (e.mousePhase == mousephase::kPressed) e.rememberedShadowAngle = angle;
    // clickArmed is set by an earlier click at the same spot, so the second click opens the
    // numeric dialog. This is tested before the Alt-click below.
    if (e.mousePhase == mousephase::kReleasing && e.clickArmed) return enterOffset();
    // Alt-click: the readout's form, offsets or distance and angle.
    if (e.mousePhase == mousephase::kReleasing && e.alt)
      if (bool* byXY = editorEnvironment().offsetByXY) *byXY = !*byXY;
    return false;
  }
  if (e.firstDragStep) sendEditorKeyHints(1);
  const HostRealPoint c = handleCentre;
  const double g = handleGap();
  double h = std::atan2(p.v - c.v, p.h - c.h);
  // Brings the result of atan2 from the range -pi to pi into 0 to two pi: -90 degrees becomes 270.
  if (h < 0) h += kTwoPi;
  // The pointer's distance less the gap is the wanted offset length. It is negative when the
  // pointer is nearer the centre than the gap.
  const double extent = std::hypot(p.h - c.h, p.v - c.v) - g;
  HostRealPoint t = p;
  if (e.shift) {
    const double l = e.constrainAngle * kPi / 180;
    // Directions are rounded to eighths of a turn counted from the constrain angle. A pointer at
    // 50 degrees goes to 45 when that angle is 0, and to 55 when it is 10, as 40 / 45 rounds to 1.
    const double m = l + roundHalfAway(wrapAngle(h - l) / kEighthTurn) * kEighthTurn;
    // The pointer is projected onto the chosen direction: an extent of 10 at 5 degrees from it
    // gives about 9.96. With Alt and an increment of 2 that rounds to 10.
    double length = std::cos(h - m) * extent;
    if (e.alt) length = roundHalfAway(length / keyIncrement()) * keyIncrement();
    // t is a handle position, so the gap is added back here and taken off again in f below.
    t = towards(c, g + length, m);
  } else if (e.alt) {
    const double k = keyIncrement();
    t = towards(c, g + roundHalfAway(extent / k) * k, h);
  }
  const double f = std::hypot(t.h - c.h, t.v - c.v) - g;
  // Inside the gap the offset is zero. The remembered angle is deliberately not touched in this
  // branch, so the handle stays on the side it was dragged in from.
  if (f <= 0) {
    horizontal = vertical = 0;
  } else {
    // The vertical difference is reversed because the offset counts downward. A handle dragged
    // straight down to f = 10 gives an angle of 90 degrees, and so horizontal 0 and vertical 10.
    const double a = std::atan2(c.v - t.v, t.h - c.h);
    horizontal = f * std::cos(a);
    vertical = f * std::sin(a);
    e.rememberedShadowAngle = std::atan2(t.v - c.v, t.h - c.h);
  }
  // The limit applies to scaled offsets, so it is divided by the scale before it meets the stored
  // ones.
  const double limit = kMaxOffset / scale();
  horizontal = std::clamp(horizontal, -limit, limit);
  vertical = std::clamp(vertical, -limit, limit);
  return offsetChanged();
}

// Callers update the remembered angle first, because placeWidgets() reads it. The true result
// reports a change that can be committed.
bool ELEDropShadow::offsetChanged() {
  deriveAngle();
  placeWidgets();
  nameStep("Change Drop Shadow Position");
  return true;
}

// The dialog works on scaled offsets. The comparison repeats the same multiplication that filled
// the fields, so values left alone compare exactly equal and count as no change.
bool ELEDropShadow::enterOffset() {
  EffectEditState& e = *edit;
  const double s = scale();
  e.dialogValue = horizontal * s;
  e.dialogValue2 = vertical * s;
  ValueDialogRequest request{
      editordialog::kDropShadowOffset, "Drop Shadow", "", -kMaxOffset, kMaxOffset,
      ValueDialogRequest::Kind::offset};
  if (runEditorDialog(request, e) != 1) return false;
  if (e.dialogValue == horizontal * s && e.dialogValue2 == vertical * s) return false;
  horizontal = e.dialogValue / s;
  vertical = e.dialogValue2 / s;
  e.rememberedShadowAngle = std::atan2(-vertical, horizontal);
  return offsetChanged();
}

// Both values and both sliders are passed each time, and isBlur says which pair is meant. The
// braced list is positional, so its order must be kept.
bool ELEDropShadow::dragSlider(const HostRealPoint& p, bool isBlur) {
  const int32_t part = edit->activePart;
  const bool track = part == shadowpart::kBlurTrack || part == shadowpart::kOpacityTrack;
  return dragBlurOrOpacity(p, {blur, opacity, blurSlider, opacitySlider, kMaxBlur, "Drop Shadow"},
                           isBlur, track,
                           isBlur ? "Change Drop Shadow Blur" : "Change Drop Shadow Opacity");
}

// The tool calls this at the press, on moves and at the release, and uses the result of the
// release call alone to decide on a commit.
bool ELEDropShadow::drag(const HostRealPoint& p) {
  if (!edit) return false;
  switch (edit->activePart) {
    case shadowpart::kHandle: return dragHandle(p);
    case shadowpart::kBlurKnob:
    case shadowpart::kBlurTrack: return dragSlider(p, true);
    case shadowpart::kOpacityKnob:
    case shadowpart::kOpacityTrack: return dragSlider(p, false);
    // Both colour parts lead here, so the button goes on being tracked when activePart changes
    // from one to the other. clickColour() runs only once colourButtonReleased() returns true.
    case shadowpart::kColour:
    case shadowpart::kOffColour:
      return colourButtonReleased(colourButton, shadowpart::kColour, shadowpart::kOffColour) &&
             clickColour();
    case shadowpart::kBlendMode: {
      const int32_t row = dragPopupList(blendList, blendMode);
      // A negative row means nothing was chosen; row 0 is a valid mode.
      if (row < 0) return false;
      blendMode = row;
      nameStep("Change Drop Shadow Blend Mode");
      return true;
    }
    default: return false;
  }
}

void ELEDropShadow::updateReadout() {
  if (!edit) return;
  char text[160];
  const double s = scale();
  switch (edit->activePart) {
    case shadowpart::kHandle: {
      const bool* preference = editorEnvironment().offsetByXY;
      // Offsets are shown when no preference is connected.
      const bool byXY = !preference || *preference;
      if (byXY) {
        edit->showReadout("Offset: " + lengthText(horizontal * s) + ", " +
                          lengthText(vertical * s));
        return;
      } else {
        // The angle as the offset dialog shows it: the vertical offset turned with rulers
        // whose y grows downward (a zero kept as it is, so that a leftward offset reads 180).
        const double v = vertical != 0 && rulersGrowDown() ? -vertical : vertical;
        // The offset 7, 7 reads 45 degrees, or -45 when the rulers grow downward. The distance is
        // 9.9 either way, at a scale of 1.
        const double degrees = std::atan2(v, horizontal) * 180 / kPi;
        std::snprintf(text, sizeof text, ", Angle: %.3f\u00b0", degrees);
        edit->showReadout("Distance: " + lengthText(std::hypot(horizontal * s, vertical * s)) +
                          text);
        return;
      }
      break;
    }
    case shadowpart::kBlurKnob:
    case shadowpart::kBlurTrack: edit->showReadout("Blur: " + lengthText(blur * s)); return;
    case shadowpart::kOpacityKnob:
    case shadowpart::kOpacityTrack:
      std::snprintf(text, sizeof text, "Opacity %.1f%%", opacity * 100);
      break;
    case shadowpart::kColour:
      if (colorSource == 0) {
        edit->showReadoutKind(readoutkind::kPickColor);
        return;
      }
      std::snprintf(text, sizeof text, "Darkness %.1f%%", darkness);
      break;
    default: return;
  }
  // Reached only from the opacity and darkness cases, which have filled text; the other cases
  // return by themselves.
  edit->showReadout(text);
}

// The line and tracks are drawn before the squares, so the centre box and the handle cover the
// line's ends. With handleOnly set, as during a sync, the centre box is all that is drawn.
void ELEDropShadow::drawAnnotations(HostAnnotatorDrawer drawer, bool current, bool handleOnly) {
  if (!edit) return;
  const double s = edit->annotationScale;
  const HostViewPoint centre = toView(handleCentre), handle = toView(handlePoint());
  if (!handleOnly) {
    sAIAnnotatorDrawer->SetLineWidth(drawer, kLineWidth * s);
    sAIAnnotatorDrawer->DrawLine(drawer, &centre, &handle);
    opacitySlider.drawWithTrack(drawer, *edit);
    blurSlider.drawWithTrack(drawer, *edit);
  }
  drawCentreBox(drawer, handleCentre, *edit);
  if (handleOnly) return;
  drawSquare(drawer, handle, kHandleHalfPixels * s, true);
  colourButton.draw(drawer, current, *edit);
  blendList.draw(drawer, *edit);
}

// The keys must stay the same as in loadDefaults(). An offset of -7 is saved as 7 with its flag
// set.
void ELEDropShadow::saveDefaults() const {
  saveRealPreference(kPrefix, "hOffset", std::fabs(horizontal));
  saveBooleanPreference(kPrefix, "hOffsetN", horizontal < 0);
  saveRealPreference(kPrefix, "vOffset", std::fabs(vertical));
  saveBooleanPreference(kPrefix, "vOffsetN", vertical < 0);
  saveRealPreference(kPrefix, "opacity", opacity);
  saveRealPreference(kPrefix, "darkness", darkness);
  saveRealPreference(kPrefix, "blur", blur);
  saveIntegerPreference(kPrefix, "csrc", colorSource);
  saveColourPreferences(kPrefix, colour);
  saveIntegerPreference(kPrefix, "blend", blendMode);
  saveIntegerPreference(kPrefix, "Epos", position_);
  writeContourPreferences(contour_, kPrefix);
}

// A preference that cannot be read leaves the current value in place, and those that are read are
// brought into range, so a stored opacity of 1.4 becomes 1.
void ELEDropShadow::loadDefaults() {
  // A signed offset is kept as its size and a flag for its sign.
  auto signedOffset = [](const char* size, const char* negative, double& value) {
    double v = std::fabs(value);
    if (!loadRealPreference(kPrefix, size, v)) return;
    // A missing sign flag means a positive offset.
    bool n = false;
    loadBooleanPreference(kPrefix, negative, n);
    value = std::clamp(n && v > 0 ? -v : v, -kMaxOffset, kMaxOffset);
  };
  signedOffset("hOffset", "hOffsetN", horizontal);
  signedOffset("vOffset", "vOffsetN", vertical);
  if (loadRealPreference(kPrefix, "opacity", opacity)) opacity = std::clamp(opacity, 0.0, 1.0);
  if (loadRealPreference(kPrefix, "darkness", darkness))
    darkness = std::clamp(darkness, 0.0, 100.0);
  if (loadRealPreference(kPrefix, "blur", blur)) blur = std::clamp(blur, 0.0, kMaxBlur);
  if (loadIntegerPreference(kPrefix, "csrc", colorSource))
    colorSource = std::clamp(colorSource, 0, 1);
  loadColourPreferences(kPrefix, colour);
  if (loadIntegerPreference(kPrefix, "blend", blendMode))
    blendMode = std::clamp(blendMode, 0, kMaxBlendMode);
  int32_t at = position_;
  if (loadIntegerPreference(kPrefix, "Epos", at)) position_ = clampPosition(at);
  readContourPreferences(contour_, kPrefix);
  deriveAngle();
}

// The record has no field names, so the order of the writes is the format and readFavorite() has
// to follow it exactly. The contour is not written here.
void ELEDropShadow::writeFavorite(QXFile& f) const {
  for (double v : {horizontal, vertical, opacity, darkness, blur}) writeRecordReal(f, v);
  f.writeInt32(colorSource);
  writeEditorColor(colour, f);
  f.writeInt32(blendMode);
  f.writeInt32(position_);
}

// Stops at the first failing read and returns false; fields read before that keep their new
// values, and distance and angle are not derived again.
bool ELEDropShadow::readFavorite(QXFile& f) {
  if (!f.isGood()) return false;
  // Each row refers to the member itself, so reading and clamping through it change the editor
  // directly. The row order is the record's order.
  struct Field {
    double& value;
    double lo, hi;
  };
  const Field reals[] = {{horizontal, -kMaxOffset, kMaxOffset},
                         {vertical, -kMaxOffset, kMaxOffset},
                         {opacity, 0, 1},
                         {darkness, 0, 100},
                         {blur, 0, kMaxBlur}};
  for (const Field& field : reals) {
    if (!readRecordReal(f, field.value)) return false;
    field.value = std::clamp(field.value, field.lo, field.hi);
  }
  if (!f.readInt32(colorSource)) return false;
  colorSource = std::clamp(colorSource, 0, 1);  // the colour (0) or the darkness (1)
  if (!readEditorColor(colour, f)) return false;
  if (!f.readInt32(blendMode)) return false;
  blendMode = std::clamp(blendMode, 0, kMaxBlendMode);
  int32_t at = 0;
  if (!f.readInt32(at)) return false;
  position_ = clampPosition(at);
  deriveAngle();
  return true;
}

}  // namespace vestora
