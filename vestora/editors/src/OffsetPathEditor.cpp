#include "vestora/editors/OffsetPathEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "plugin_base/ProductSuites.h"
#include "vestora/helpers/BezierHelpers.h"
#include "vestora/offset/tools/ToolContext.h"
#include "plugin_base/QXFile.h"
#include "vestora/editors/EditorParts.h"
#include "vestora/editors/Widgets.h"

namespace vestora {

namespace {
constexpr const char* kPrefix = "OP";
// The arrow's base stands this many view pixels above the art's centre.
constexpr double kBasePixels = 36;
// The join list as far below the centre as the arrow starts above it.
constexpr double kJoinListPixels = 36;
// The arrow's end snaps to anchors, outlines and the custom line, not to bounds or guides.
constexpr const char* kArrowSnapControl = "ATFPLX i o";
constexpr double kPickPixels = 8, kShaftWidth = 2, kEndRadius = 3;
// The test point stands this far off the outline; the ray leaves it one radian off the
// normal (never along an edge of a straight outline) and far beyond any drawing.
constexpr double kTestOffset = 0.01, kRayTurn = 1, kRayLength = 32768;
// A piece whose cubic term of y is this small is solved as a quadratic.
constexpr double kNoCubicTerm = 1e-9;
// A parameter of exactly 0 is read just inside the piece.
constexpr double kStartParameter = 0.00001;

// Parameters in (0, 1) where y(t) = a t^3 + b t^2 + c t + d is 0.
int rootsOfY(double y0, double y1, double y2, double y3, double roots[3]) {
  const double a = y3 - 3 * y2 + 3 * y1 - y0, b = 3 * (y2 - 2 * y1 + y0), c = 3 * (y1 - y0), d = y0;
  if (std::fabs(a) >= kNoCubicTerm) {
    qxgeom::CubicBezier cubic({0, y0}, {0, y1}, {0, y2}, {0, y3});
    return bezierSolveYZero(cubic, roots);
  }
  if (b == 0) {
    if (c == 0) return 0;
    roots[0] = -d / c;
    return 1;
  }
  const double disc = c * c - 4 * b * d;
  if (disc < 0) return 0;
  const double q = -0.5 * (c + std::copysign(std::sqrt(disc), c));
  int n = 0;
  if (q != 0) roots[n++] = d / q;
  roots[n++] = q / b;
  return n;
}

void collectPaths(HostArtHandle art, std::vector<HostArtHandle>& out) {
  int16_t type = 0;
  if (!art || sAIArt->GetArtType(art, &type) != 0) return;
  if (type == hostart::kPath) {
    out.push_back(art);
    return;
  }
  if (type != hostart::kGroup && type != hostart::kCompoundPath) return;
  HostArtHandle child = nullptr;
  for (sAIArt->GetArtFirstChild(art, &child); child; sAIArt->GetArtSibling(child, &child))
    collectPaths(child, out);
}

BezierScratch& scratch() {
  static BezierScratch s;
  return s;
}

}  // namespace

std::vector<qxgeom::CubicBezier> pathCubics(HostArtHandle path) {
  bool closed = false;
  const std::vector<HostPathSegment> s = readPathSegments(path, closed);
  std::vector<qxgeom::CubicBezier> out;
  const size_t n = s.size();
  const size_t pieces = n < 2 ? 0 : closed ? n : n - 1;
  for (size_t i = 0; i < pieces; ++i) {
    const HostPathSegment& a = s[i];
    const HostPathSegment& b = s[(i + 1) % n];
    out.emplace_back(toGeom(a.p), toGeom(a.out), toGeom(b.in), toGeom(b.p));
  }
  return out;
}

int countRayCrossings(const std::vector<qxgeom::CubicBezier>& path, const HostRealPoint& start,
                      const HostRealPoint& towards) {
  // The pieces turned about the start so that the ray runs along +x from the origin.
  const double angle = std::atan2(towards.v - start.v, towards.h - start.h);
  const double c = std::cos(-angle), s = std::sin(-angle);
  int crossings = 0;
  for (const qxgeom::CubicBezier& piece : path) {
    GeomPoint q[4];
    const GeomPoint in[4] = {piece.p0, piece.p1, piece.p2, piece.p3};
    for (int i = 0; i < 4; ++i) {
      const double dx = in[i].x - start.h, dy = in[i].y - start.v;
      q[i] = {dx * c - dy * s, dx * s + dy * c};
    }
    const bool above = q[0].y > 0 && q[1].y > 0 && q[2].y > 0 && q[3].y > 0;
    const bool below = q[0].y < 0 && q[1].y < 0 && q[2].y < 0 && q[3].y < 0;
    const bool behind = q[0].x < 0 && q[1].x < 0 && q[2].x < 0 && q[3].x < 0;
    if (above || below || behind) continue;
    double roots[3] = {-1, -1, -1};
    const int n = rootsOfY(q[0].y, q[1].y, q[2].y, q[3].y, roots);
    const qxgeom::CubicBezier turned(q[0], q[1], q[2], q[3]);
    for (int i = 0; i < n; ++i)
      if (roots[i] > 0 && roots[i] < 1 && turned.pointAt(roots[i]).x >= 0) ++crossings;
  }
  return crossings;
}

double outwardNormal(const std::vector<std::vector<qxgeom::CubicBezier>>& paths,
                     const qxgeom::CubicBezier& piece, double t) {
  const double at = t == 0 ? kStartParameter : t;
  const GeomPoint q = piece.pointAt(at);
  const double tangent = piece.tangentAngleAt(at);
  const HostRealPoint test{q.x + kTestOffset * std::cos(tangent - std::numbers::pi / 2),
                           q.y + kTestOffset * std::sin(tangent - std::numbers::pi / 2)};
  const HostRealPoint rayEnd{q.x + kRayLength * std::cos(tangent - kRayTurn),
                             q.y + kRayLength * std::sin(tangent - kRayTurn)};
  int crossings = 0;
  for (const auto& path : paths) crossings += countRayCrossings(path, test, rayEnd);
  // An odd count: the test point, right of the tangent, lies inside.
  return crossings % 2 == 1 ? tangent + std::numbers::pi / 2 : tangent - std::numbers::pi / 2;
}

ELEOffsetPath::ELEOffsetPath() : HostEffectEditor(false, effectpos::kPre) {}

std::shared_ptr<ELEOffsetPath> ELEOffsetPath::makeDefault() {
  return std::shared_ptr<ELEOffsetPath>(new ELEOffsetPath());
}

ELEOffsetPath::ELEOffsetPath(HostArtHandle a, HostParserLiveEffect entry, int32_t index,
                             std::shared_ptr<EffectEditState> state)
    : ELEOffsetPath() {
  takeInstance(a, entry, index, std::move(state));
  placeWidgets();
}

void ELEOffsetPath::placeWidgets() {
  joinList.place(handleCentre, kJoinListPixels, 3 * std::numbers::pi / 2, true);
  joinList.setRows({"Miter", "Round", "Bevel"}, rowOfJoin(joinType));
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
  if (e.popupListOpen) return hitOpenList(joinList, p, cursor);
  e.activePart = 0;
  const double pick = kPickPixels / e.viewZoom;
  const HostRealPoint b = base(), tip = end();
  if (pointDistance(p, tip) <= pick && !e.alt) {
    e.activePart = offsetpart::kEnd;
    e.hitPoint = tip;
    e.partHighlight[0] = 1;
    cursor = editorcursor::kMove;
    return true;
  }
  const bool onBase = pointDistance(p, b) <= pick;
  if (onBase) {
    e.partHighlight[5] = 1;
    if (e.alt) {
      e.activePart = offsetpart::kBase;
      cursor = editorcursor::kMove;
      return true;
    }
  }
  // Near the base without Alt the shaft is not tried: the base is where Alt moves it from.
  HostRealPoint projected{};
  projectOnSegment(p, b, tip, projected);
  if (!onBase && pointDistance(p, projected) <= pick) {
    e.activePart = offsetpart::kShaft;
    cursor = editorcursor::kMove;
    return true;
  }
  if (joinList.contains(toView(p), e)) {
    e.activePart = offsetpart::kJoin;
    cursor = editorcursor::kFinger;
    return true;
  }
  return false;
}

bool ELEOffsetPath::dragBase(const HostRealPoint&) {
  EffectEditState& e = *edit;
  if (e.mousePhase == mousephase::kPressed) {
    placed = true;
    anchor = e.pointOfAction;
    outline_.clear();
    std::vector<HostArtHandle> paths;
    collectPaths(art, paths);
    for (HostArtHandle path : paths) outline_.push_back(pathCubics(path));
    return false;
  }
  if (!e.dragged || e.mousePhase != mousephase::kDragging) {
    if (e.mousePhase == mousephase::kReleasing) outline_.clear();
    return false;
  }
  // The nearest piece of the outline within the snapping tolerance, if any.
  const GeomPoint at = toGeom(e.pointOfAction);
  const qxgeom::CubicBezier* nearest = nullptr;
  double best = 0, bestT = 0;
  GeomPoint bestPoint{};
  for (const auto& path : outline_)
    for (const qxgeom::CubicBezier& piece : path) {
      if (!bezierHitTest(scratch(), piece, at, e.snapTolerance)) continue;
      const BezierScratch::Candidate& c = scratch().candidates[0];
      const double d = std::hypot(c.point.x - at.x, c.point.y - at.y);
      if (!nearest || d < best) {
        nearest = &piece;
        best = d;
        bestT = c.t;
        bestPoint = c.point;
      }
    }
  if (!nearest) {
    anchor = e.pointOfAction;
    annotationAngle = kNoAngle;
    return false;
  }
  anchor = toHost(bestPoint);
  annotationAngle = outwardNormal(outline_, *nearest, bestT);
  return false;
}

bool ELEOffsetPath::drag(const HostRealPoint& point) {
  if (!edit) return false;
  EffectEditState& e = *edit;
  if (e.activePart == offsetpart::kEnd && placed && e.mousePhase == mousephase::kPressed)
    e.snapToggleAllowed = true;
  HostRealPoint p = point;
  if (e.ctrl || e.smartGuidesOff || e.shift || !placed || e.activePart == offsetpart::kBase ||
      e.activePart == offsetpart::kJoin) {
    clearSnapFeedback();
  } else {
    // The end snaps along the arrow's own line; an arrow placed off every outline has no
    // direction of its own, and so no line.
    if (annotationAngle != kNoAngle)
      setSnapLine(base(),
                  static_cast<float>(annotationAngle * 180 / std::numbers::pi - e.constrainAngle));
    p = snapDragPoint(point, kArrowSnapControl);
    clearSnapLine();
  }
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
        const ValueDialogRequest request{
            editordialog::kSingleValue,      "Offset Path", "Offset", -kMaxOffset, kMaxOffset,
            ValueDialogRequest::Kind::length};
        if (runEditorDialog(request, e) != 1 || e.dialogValue / scale() == offset) return false;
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
    case offsetpart::kJoin: {
      const int32_t row = dragPopupList(joinList, rowOfJoin(joinType));
      if (row < 0) return false;
      joinType = joinOfRow(row);
      nameStep("Change Offset Path Join Type");
      return true;
    }
    default: return false;
  }
}

void ELEOffsetPath::updateReadout() {
  if (!edit) return;
  if (edit->activePart == offsetpart::kBase) {
    if (edit->dragged) edit->ageReadout();
    else edit->showReadout("Move Offset Annotation");
    return;
  }
  if (edit->activePart != offsetpart::kEnd && edit->activePart != offsetpart::kShaft) return;
  edit->showReadout("Offset: " + lengthText(offset * scale()));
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
  if (!handleOnly) joinList.draw(d, *edit);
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
