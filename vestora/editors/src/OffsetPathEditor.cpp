#include "vestora/editors/OffsetPathEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "vestora/editors/EditorParts.h"
#include "vestora/editors/Widgets.h"

namespace vestora {

namespace {
constexpr const char* kPrefix = "OP";
// The arrow's base stands this many view pixels above the art's centre.
constexpr double kBasePixels = 36;
constexpr double kPickPixels = 8, kShaftWidth = 2, kEndRadius = 3;
}  // namespace

ELEOffsetPath::ELEOffsetPath() : HostEffectEditor(false, effectpos::kPre) {}

std::shared_ptr<ELEOffsetPath> ELEOffsetPath::makeDefault() {
  return std::shared_ptr<ELEOffsetPath>(new ELEOffsetPath());
}

ELEOffsetPath::ELEOffsetPath(HostArtHandle a, HostParserLiveEffect entry, int32_t index,
                             std::shared_ptr<EffectEditState> state)
    : ELEOffsetPath() {
  edit = std::move(state);
  art = a;
  effectIndex = index;
  if (HostDictionaryRef params = paramsOf(entry)) {
    readParameters(params, false);
    sAICountedObject->Release(params);
  }
  handleCentre = artCentre(art);
}

HostRealPoint ELEOffsetPath::base() const {
  if (placed) return anchor;
  const double u = edit ? edit->annotationScale : 1, z = edit ? edit->viewZoom : 1;
  const double r = edit ? edit->viewRotation : 0, d = kBasePixels * u / z;
  return {handleCentre.h - d * std::sin(r), handleCentre.v + d * std::cos(r)};
}

double ELEOffsetPath::direction() const {
  if (placed && annotationAngle != kNoAngle) return annotationAngle;
  const double r = edit ? edit->viewRotation : 0;
  return r + (annotationAngle == kNoAngle ? 0 : annotationAngle);
}

HostRealPoint ELEOffsetPath::end() const {
  const HostRealPoint b = base();
  const double d = direction();
  return {b.h + offset * std::cos(d), b.v + offset * std::sin(d)};
}

void ELEOffsetPath::offsetFrom(const HostRealPoint& p) {
  const HostRealPoint b = base();
  // Along the arrow as it is drawn: the view rotation turns an unplaced arrow too.
  const double d = direction();
  double along = (p.h - b.h) * std::cos(d) + (p.v - b.v) * std::sin(d);
  if (shiftHeld()) along = roundHalfAway(along);
  offset = std::clamp(along, -kMaxOffset, kMaxOffset);
}

void ELEOffsetPath::resetToDefaults() {
  offset = 10;
  miterLimit = 4;
  joinType = 2;
  position_ = effectpos::kPre;
}

void ELEOffsetPath::readParameters(HostDictionaryRef d, bool scaled) {
  offset = readReal(d, "ofst", 10) * (scaled ? scale() : 1);
  miterLimit = readReal(d, "mlim", 4);
  joinType = readInteger(d, "jntp", 2);
}

void ELEOffsetPath::writeParameters(HostDictionaryRef d, bool scaled) const {
  writeReal(d, "ofst", offset / (scaled ? scale() : 1));
  writeReal(d, "mlim", miterLimit);
  writeInteger(d, "jntp", joinType);
}

bool ELEOffsetPath::hitTest(const HostRealPoint& p, int32_t& cursor) {
  if (!edit) return false;
  EffectEditState& e = *edit;
  e.activePart = 0;
  const double near = kPickPixels / e.viewZoom;
  const HostRealPoint b = base(), tip = end();
  if (pointDistance(p, tip) <= near && !e.alt) {
    e.activePart = offsetpart::kEnd;
    e.hitPoint = tip;
    e.partHighlight[0] = 1;
    cursor = editorcursor::kMove;
    return true;
  }
  HostRealPoint projected{};
  projectOnSegment(p, b, tip, projected);
  if (pointDistance(p, projected) <= near) {
    e.activePart = offsetpart::kShaft;
    cursor = editorcursor::kMove;
    return true;
  }
  return false;
}

bool ELEOffsetPath::drag(const HostRealPoint& p) {
  if (!edit) return false;
  EffectEditState& e = *edit;
  constexpr const char* kStep = "Change Offset Path Offset";
  switch (e.activePart) {
    case offsetpart::kEnd:
      if (e.dragged) {
        if (e.firstDragStep) sendEditorKeyHints(2);
        offsetFrom(p);
        nameStep(kStep);
        return true;
      }
      if (e.mousePhase == mousephase::kReleasing && e.clickArmed) {
        e.dialogValue = offset * scale();
        if (runEditorDialog(editordialog::kSingleValue, e) != 1 ||
            e.dialogValue / scale() == offset)
          return false;
        offset = std::clamp(e.dialogValue / scale(), -kMaxOffset, kMaxOffset);
        nameStep(kStep);
        return true;
      }
      return false;
    case offsetpart::kShaft:
      if (e.mousePhase != mousephase::kPressed && !e.dragged)
        return e.mousePhase == mousephase::kReleasing;
      if (e.firstDragStep) sendEditorKeyHints(2);
      offsetFrom(p);
      nameStep(kStep);
      return true;
    default: return false;
  }
}

void ELEOffsetPath::updateReadout() {
  if (!edit || (edit->activePart != offsetpart::kEnd && edit->activePart != offsetpart::kShaft))
    return;
  char text[64];
  std::snprintf(text, sizeof text, "Offset: %.2f pt", offset * scale());
  edit->showReadout(text);
}

void ELEOffsetPath::drawAnnotations(HostAnnotatorDrawer d, bool, bool handleOnly) {
  if (!edit) return;
  const double u = edit->annotationScale;
  if (!handleOnly) {
    const HostViewPoint b = toView(base()), e = toView(end());
    sAIAnnotatorDrawer->SetLineWidth(d, kShaftWidth * u);
    sAIAnnotatorDrawer->DrawLine(d, &b, &e);
    const auto r = static_cast<int32_t>(kEndRadius * u);
    HostViewRect dot{e.h - r, e.v - r, e.h + r, e.v + r};
    sAIAnnotatorDrawer->DrawEllipse(d, &dot, 1);
  }
  drawCentreBox(d, handleCentre, *edit);
}

void ELEOffsetPath::saveDefaults() const {
  saveRealPreference(kPrefix, "offset", std::fabs(offset));
  saveBooleanPreference(kPrefix, "offsetN", offset < 0);
  saveRealPreference(kPrefix, "mLimit", std::fabs(miterLimit));
  saveBooleanPreference(kPrefix, "mLimitN", miterLimit < 0);
  saveIntegerPreference(kPrefix, "jType", joinType);
  saveIntegerPreference(kPrefix, "Epos", position_);
}

void ELEOffsetPath::loadDefaults() {
  auto signedValue = [](const char* name, const char* negative, double& value) {
    double v = std::fabs(value);
    if (!loadRealPreference(kPrefix, name, v)) return;
    bool n = false;
    loadBooleanPreference(kPrefix, negative, n);
    value = std::clamp(n && v > 0 ? -v : v, -kMaxOffset, kMaxOffset);
  };
  signedValue("offset", "offsetN", offset);
  signedValue("mLimit", "mLimitN", miterLimit);
  if (loadIntegerPreference(kPrefix, "jType", joinType)) joinType = std::clamp(joinType, 0, 2);
  int32_t at = position_;
  if (loadIntegerPreference(kPrefix, "Epos", at)) position_ = clampPosition(at);
}

void ELEOffsetPath::writeFavorite(QXFile& f) const {
  writeRecordReal(f, offset);
  writeRecordReal(f, miterLimit);
  f.writeInt32(joinType);
  f.writeInt32(position_);
}

bool ELEOffsetPath::readFavorite(QXFile& f) {
  for (double* v : {&offset, &miterLimit}) {
    if (!f.isGood() || !readRecordReal(f, *v)) return false;
    *v = std::clamp(*v, -kMaxOffset, kMaxOffset);
  }
  int32_t v = 0;
  if (!f.isGood() || !f.readInt32(v)) return false;
  joinType = std::clamp(v, 0, 2);
  if (!f.isGood() || !f.readInt32(v)) return false;
  position_ = clampPosition(v);
  return true;
}

}  // namespace vestora
