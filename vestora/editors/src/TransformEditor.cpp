#include "vestora/editors/TransformEditor.h"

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

constexpr const char* kPrefix = "TR";
constexpr double kPi = std::numbers::pi;
// Pick distances in view pixels: the final copy handle, corners, rotation zones.
constexpr double kHandlePixels = 8, kCornerPixels = 9, kSidePixels = 8, kRotationPixels = 18;
// Copies that come this near the art's centre (view pixels) have come round.
constexpr double kCameRoundPixels = 16;
// Copy centres this close (over the document scale) count as converged.
constexpr double kConverged = 0.002;
// From this many centres on the path may stop for converging.
constexpr size_t kConvergeAfter = 64;
constexpr int32_t kRotateCursor = 16031;
// Below this the model of the final copy's centre per unit of move has no inverse.
constexpr double kDegenerateModel = 0.001;
constexpr double kLineWidth = 1.5, kCornerHalf = 4, kPathWidth = 2, kPathDot = 3;
constexpr HostRGBColor kNeutral{32768, 32768, 32768};
// A further copy is drawn only while every corner has a view position short of these.
constexpr int32_t kViewLeftLimit = -32768, kViewRightLimit = 32767;
// Beyond this (artwork units) a corner lies past the view's reach at any zoom.
constexpr double kFarAway = 1e9;
// The offset dialog shows the move with four decimals and its angle with three.
constexpr int32_t kMovePrecision = 4, kMoveAnglePrecision = 3;
// The scaling dialog's limits, in percent.
constexpr double kMaxScalePercent = 4000;

// Around the centre, in view pixels: the grid to the left, the random toggle below, the
// stepper to the right and the scale-strokes toggle above.
constexpr double kGridPixels = 47, kRandomPixels = 46, kStepperPixels = 43, kStrokesPixels = 44;
// The scale-strokes toggle's box, and the box a click on it hits (its left and top reach
// one pixel further than its right and bottom), as half sides.
constexpr double kStrokesHalfW = 13, kStrokesHalfH = 7, kStrokesPickLeft = 16,
                 kStrokesPickRight = 15, kStrokesPickTop = 10, kStrokesPickBottom = 9;
// The stroke symbol in it, drawn thicker while strokes scale.
constexpr double kStrokeOnWidth = 5.75, kStrokeOffWidth = 3.75;
// Shift steps the copies by ten.
constexpr int32_t kShiftSteps = 10;
// A rotation this near a half turn is shared among the copies as it is.
constexpr double kHalfTurnTolerance = 1e-6;
constexpr const char* kCompass[9] = {"NW", "N", "NE", "W", "C", "E", "SW", "S", "SE"};
constexpr const char* kLastCopyNotRetained =
    "The final copy position cannot be retained because the object is unscaled and "
    "reflected, and there are an even number of copies.";

constexpr const char* kFinalCopyConstrained =
    "The final copy position is constrained and cannot be numerically set because the object "
    "is unscaled and reflected, and there are an even number of copies.";

HostRealPoint average(const std::array<HostRealPoint, 4>& c) {
  return {(c[0].h + c[1].h + c[2].h + c[3].h) / 4, (c[0].v + c[1].v + c[2].v + c[3].v) / 4};
}

HostRealPoint turn(const HostRealPoint& p, const HostRealPoint& about, double r) {
  const double dx = p.h - about.h, dy = p.v - about.v, c = std::cos(r), s = std::sin(r);
  return {about.h + dx * c - dy * s, about.v + dx * s + dy * c};
}

std::array<HostRealPoint, 4> boxCorners(const HostRealRect& b) {
  return {{{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}}};
}

void drawLine(HostAnnotatorDrawer d, const HostRealPoint& from, const HostRealPoint& to) {
  const HostViewPoint a = toView(from), b = toView(to);
  sAIAnnotatorDrawer->DrawLine(d, &a, &b);
}

void drawOutline(HostAnnotatorDrawer d, const std::array<HostRealPoint, 4>& c) {
  HostViewPoint v[5];
  for (int i = 0; i < 4; ++i) v[i] = toView(c[static_cast<size_t>(i)]);
  v[4] = v[0];
  for (int i = 0; i < 4; ++i) sAIAnnotatorDrawer->DrawLine(d, &v[i], &v[i + 1]);
}

// The rotation cursor pointing from `centre` towards `p`: 16031 east, counter-clockwise in
// eighths of a turn to 16038 south-east.
int32_t rotationCursor(const HostRealPoint& centre, const HostRealPoint& p) {
  const double a = wrapAngle(std::atan2(p.v - centre.v, p.h - centre.h) + kPi / 8);
  return kRotateCursor + std::min(7, static_cast<int32_t>(a / (kPi / 4)));
}

// Whether the direction `d` (in [0, 2 pi)) from corner `k` of the upright box (top left,
// top right, bottom right, bottom left) points into that corner's rotation zone.
bool inRotationZone(int k, double d) {
  switch (k) {
    case 0: return d > kPi / 4 && d < 5 * kPi / 4;
    case 1: return d > 7 * kPi / 4 || d < 3 * kPi / 4;
    case 2: return d > 5 * kPi / 4 || d < kPi / 4;
    default: return d > 3 * kPi / 4 && d < 7 * kPi / 4;
  }
}

}  // namespace

ELETransform::ELETransform() : HostEffectEditor(false, effectpos::kPost) {}

std::shared_ptr<ELETransform> ELETransform::makeDefault() {
  return std::shared_ptr<ELETransform>(new ELETransform());
}

ELETransform::ELETransform(HostArtHandle a, HostParserLiveEffect entry, int32_t index,
                           std::shared_ptr<EffectEditState> state)
    : ELETransform() {
  takeInstance(a, entry, index, std::move(state));
  setArtBox(artBounds(art));
}

void ELETransform::setArtBox(const HostRealRect& box) {
  // The effect's input is measured as the art's own bounds: the host's Transform acts on
  // the art as it is (the effects before it change no bounds the host models).
  artBox = referenceBox = box;
  handleCentre = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  updateReferencePoint();
  updateCorners();
  finalCentre = finalCopyCentre();
  placeWidgets();
}

void ELETransform::placeWidgets() {
  grid.place(handleCentre, kPi, kGridPixels);
  grid.selected = referencePoint;
  randomToggle.place(handleCentre, 3 * kPi / 2, kRandomPixels);
  randomToggle.on = random;
  stepper.place(handleCentre, 0, kStepperPixels);
}

HostViewPoint ELETransform::scaleStrokesCentre() const {
  const double s = edit ? edit->annotationScale : 1, z = edit ? edit->viewZoom : 1;
  const double r = (edit ? edit->viewRotation : 0) + kPi / 2, d = kStrokesPixels * s / z;
  return toView({handleCentre.h + d * std::cos(r), handleCentre.v + d * std::sin(r)});
}

HostViewRect ELETransform::scaleStrokesBox() const {
  const double u = edit ? edit->annotationScale : 1;
  const HostViewPoint c = scaleStrokesCentre();
  auto at = [](double v) { return static_cast<int32_t>(std::lround(v)); };
  return {at(c.h - kStrokesHalfW * u), at(c.v - kStrokesHalfH * u), at(c.h + kStrokesHalfW * u),
          at(c.v + kStrokesHalfH * u)};
}

bool ELETransform::scaleStrokesHit(const HostRealPoint& point) const {
  const double u = edit ? edit->annotationScale : 1;
  const HostViewPoint c = scaleStrokesCentre(), p = toView(point);
  return p.h > c.h - kStrokesPickLeft * u && p.h < c.h + kStrokesPickRight * u &&
         p.v > c.v - kStrokesPickTop * u && p.v < c.v + kStrokesPickBottom * u;
}

HostRealPoint ELETransform::transformPoint(const HostRealPoint& p) const {
  const double fx = reflectX ? -1 : 1, fy = reflectY ? -1 : 1;
  const double u = fx * scaleH * (p.h - reference.h), v = fy * scaleV * (p.v - reference.v);
  const double c = std::cos(rotation), s = std::sin(rotation);
  return {u * c - v * s + reference.h + moveH, u * s + v * c + reference.v + moveV};
}

void ELETransform::updateReferencePoint() {
  if (referencePoint < 0 || referencePoint > 8) return;
  const HostRealRect& b = referenceBox;
  const int column = referencePoint % 3, row = referencePoint / 3;
  reference.h = column == 0 ? b.left : column == 1 ? (b.left + b.right) / 2 : b.right;
  reference.v = row == 0 ? b.top : row == 1 ? (b.top + b.bottom) / 2 : b.bottom;
}

void ELETransform::updateCorners() {
  const auto box = boxCorners(artBox);
  for (size_t i = 0; i < 4; ++i) corners[i] = transformPoint(box[i]);
}

HostRealPoint ELETransform::finalCopyCentre() const {
  if (copies < 0) return handleCentre;
  auto box = boxCorners(artBox);
  for (int32_t n = 0; n < std::max(copies, 1); ++n)
    for (HostRealPoint& p : box) p = transformPoint(p);
  return average(box);
}

std::vector<HostRealPoint> ELETransform::copyCentrePath() const {
  int32_t steps = kMaxCopies;
  if (scaleH == 1 && scaleV == 1 && rotation != 0) {
    // The turn's size either way round; a stored clockwise turn is negative.
    const double a = wrapAngle(rotation);
    const double r = a > kPi ? 2 * kPi - a : a;
    // (Bounded before the conversion: a turn of next to nothing would overflow it.)
    if (r > 0 && r <= kPi / 2)
      steps = static_cast<int32_t>(std::min<double>(kMaxCopies, 2 * kPi / r));
  }
  const double zoom = edit ? edit->viewZoom : 1;
  std::vector<HostRealPoint> out;
  auto box = boxCorners(artBox);
  for (int32_t n = 0; n < steps; ++n) {
    for (HostRealPoint& p : box) p = transformPoint(p);
    const HostRealPoint c = average(box);
    if (out.size() >= kConvergeAfter && pointDistance(c, out.back()) < kConverged / scale()) {
      out.push_back(c);
      break;
    }
    if (out.size() >= 2 && rotation != 0 &&
        pointDistance(c, handleCentre) <= kCameRoundPixels / zoom)
      break;
    out.push_back(c);
  }
  return out;
}

void ELETransform::deriveMove() {
  moveH = moveV = 0;
  const HostRealPoint still = transformPoint({artBox.left, artBox.top});
  moveH = corners[0].h - still.h;
  moveV = corners[0].v - still.v;
}

void ELETransform::commit(const char* name) {
  finalCentre = finalCopyCentre();
  nameStep(name);
}

void ELETransform::resetToDefaults() {
  moveH = moveV = rotation = 0;
  scaleH = scaleV = 1;
  reflectX = reflectY = random = scaleLines = transformPatterns = false;
  transformObjects = true;
  copies = 0;
  referencePoint = 4;
  position_ = effectpos::kPost;
}

void ELETransform::readParameters(HostDictionaryRef d, bool scaled) {
  const double k = scaled ? scale() : 1;
  moveH = readReal(d, "moveH_Pts", 0) * k;
  moveV = readReal(d, "moveV_Pts", 0) * k;
  scaleH = readReal(d, "scaleH_Factor", 1);
  scaleV = readReal(d, "scaleV_Factor", 1);
  rotation = readReal(d, "rotate_Radians", 0);
  reflectX = readFlag(d, "reflectX", false);
  reflectY = readFlag(d, "reflectY", false);
  random = readFlag(d, "randomize", false);
  scaleLines = readFlag(d, "scaleLines", false);
  transformObjects = readFlag(d, "transformObjects", true);
  transformPatterns = readFlag(d, "transformPatterns", false);
  // Within the ranges the editor itself keeps: a stored count of copies is work at every
  // redraw and every step.
  copies = std::clamp(readInteger(d, "numCopies", 0), 0, kMaxCopies);
  referencePoint = std::clamp(readInteger(d, "pinPoint", 4), 0, 8);
}

void ELETransform::writeParameters(HostDictionaryRef d, bool scaled) const {
  const double k = scaled ? scale() : 1;
  writeReal(d, "moveH_Pts", moveH / k);
  writeReal(d, "moveV_Pts", moveV / k);
  writeReal(d, "scaleH_Factor", scaleH);
  writeReal(d, "scaleV_Factor", scaleV);
  writeReal(d, "scaleH_Percent", scaleH * 100);
  writeReal(d, "scaleV_Percent", scaleV * 100);
  writeReal(d, "rotate_Radians", rotation);
  writeReal(d, "rotate_Degrees", rotation * 180 / kPi);
  writeBoolean(d, "reflectX", reflectX);
  writeBoolean(d, "reflectY", reflectY);
  writeBoolean(d, "randomize", random);
  writeBoolean(d, "scaleLines", scaleLines);
  writeBoolean(d, "transformObjects", transformObjects);
  writeBoolean(d, "transformPatterns", transformPatterns);
  writeInteger(d, "numCopies", copies);
  writeInteger(d, "pinPoint", referencePoint);
}

bool ELETransform::hitTest(const HostRealPoint& p, int32_t& cursor) {
  if (!edit) return false;
  EffectEditState& e = *edit;
  e.activePart = 0;
  const double z = e.viewZoom;
  // The widgets around the centre come first; the stepper wins over the grid and the
  // random toggle it may lie beside.
  bool widget = false;
  if (grid.hitTest(p, e) >= 0) {
    e.activePart = transformpart::kGrid;
    widget = true;
  }
  if (randomToggle.hitTest(p, e)) {
    e.activePart = transformpart::kRandom;
    widget = true;
  }
  if (stepper.hitTest(p, e) >= 0) {
    e.activePart = transformpart::kStepper;
    e.partHighlight[4] = 1;
    widget = true;
  }
  if (!widget && scaleStrokesHit(p)) {
    e.activePart = transformpart::kScaleStrokes;
    widget = true;
  }
  if (widget) {
    cursor = editorcursor::kFinger;
    return true;
  }
  if (pointDistance(p, finalCentre) <= kHandlePixels / z) {
    offsetMode_ = false;
    e.activePart = transformpart::kFinalCopy;
    e.partHighlight[3] = 1;
    cursor = editorcursor::kMove;
    return true;
  }
  for (int k = 0; k < 4; ++k)
    if (pointDistance(p, corners[static_cast<size_t>(k)]) <= kCornerPixels / z) {
      e.activePart = transformpart::kFirstCorner + k;
      e.hitPoint = corners[static_cast<size_t>(k)];
      e.partHighlight[0] = 1;
      cursor = editorcursor::kMove;
      return true;
    }
  // A side, in the order top, right, bottom, left: it scales one way (a box without a
  // width or a height only moves).
  const bool hasArea = artBox.right > artBox.left && artBox.top > artBox.bottom;
  for (int k = 0; k < 4; ++k) {
    HostRealPoint projected{};
    const double t = projectOnSegment(p, corners[static_cast<size_t>(k)],
                                      corners[static_cast<size_t>((k + 1) % 4)], projected);
    if (t > 0 && t < 1 && pointDistance(p, projected) <= kSidePixels / z) {
      e.hitPoint = projected;
      e.activePart = hasArea ? transformpart::kFirstSide + k : transformpart::kBody;
      cursor = hasArea ? editorcursor::kMove : editorcursor::kCompass;
      return true;
    }
  }
  // The box turned upright about corner 0: inside it is the body.
  std::array<HostRealPoint, 4> upright;
  for (size_t i = 0; i < 4; ++i) upright[i] = turn(corners[i], corners[0], -rotation);
  const HostRealPoint q = turn(p, corners[0], -rotation);
  const double left = std::min(upright[0].h, upright[1].h),
               right = std::max(upright[0].h, upright[1].h);
  const double bottom = std::min(upright[0].v, upright[3].v),
               top = std::max(upright[0].v, upright[3].v);
  if (q.h > left && q.h < right && q.v > bottom && q.v < top) {
    e.activePart = transformpart::kBody;
    e.partHighlight[2] = 1;
    cursor = editorcursor::kCompass;
    return true;
  }
  // Rotation zones just outside the upright box's corners (top left, top right, bottom
  // right, bottom left), each on the outer side of the diagonal through its corner.
  const std::array<HostRealPoint, 4> outer{
      {{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
  for (int k = 0; k < 4; ++k) {
    const HostRealPoint& c = outer[static_cast<size_t>(k)];
    if (pointDistance(q, c) > kRotationPixels / z) continue;
    const double d = wrapAngle(std::atan2(q.v - c.v, q.h - c.h));
    if (!inRotationZone(k, d)) continue;
    e.activePart = transformpart::kFirstRotation + k;
    e.partHighlight[0] = 1;
    cursor = rotationCursor(average(corners), p);
    return true;
  }
  return false;
}

bool ELETransform::flippedH() const { return (scaleH < 0) != reflectX; }
bool ELETransform::flippedV() const { return (scaleV < 0) != reflectY; }

bool ELETransform::lastCopyIsPinned(int32_t n) const {
  return std::fabs(scaleH) == 1 && std::fabs(scaleV) == 1 && flippedH() != flippedV() &&
         n % 2 == 0 && n != 0;
}

bool ELETransform::enterOffset() {
  EffectEditState& e = *edit;
  const double s = scale();
  e.dialogValue = moveH * s;
  e.dialogValue2 = -moveV * s;
  ValueDialogRequest request{editordialog::kDropShadowOffset, "Transform", "", -kMaxMove, kMaxMove,
                             ValueDialogRequest::Kind::offset};
  request.precision = kMovePrecision;
  request.anglePrecision = kMoveAnglePrecision;
  if (runEditorDialog(request, e) != 1) return false;
  const double h = e.dialogValue / s, v = -e.dialogValue2 / s;
  if (h == moveH && v == moveV) return false;
  moveH = h;
  moveV = v;
  updateCorners();
  commit("Change Transform Offset");
  return true;
}

bool ELETransform::enterScaling() {
  EffectEditState& e = *edit;
  e.dialogValue = scaleH * 100;
  e.dialogValue2 = scaleV * 100;
  const ValueDialogRequest request{
      editordialog::kTransformScaling,  "Transform", "", -kMaxScalePercent, kMaxScalePercent,
      ValueDialogRequest::Kind::scaling};
  if (runEditorDialog(request, e) != 1) return false;
  if (e.dialogValue == scaleH * 100 && e.dialogValue2 == scaleV * 100) return false;
  scaleH = e.dialogValue / 100;
  scaleV = e.dialogValue2 / 100;
  updateCorners();
  commit("Change Transform Scaling");
  return true;
}

void ELETransform::moveLastCopyBy(double dx, double dy) {
  if (!degenerate_) {
    const double det = perMoveH_.h * perMoveV_.v - perMoveV_.h * perMoveH_.v;
    moveH = startMoveH_ + (dx * perMoveV_.v - dy * perMoveV_.h) / det;
    moveV = startMoveV_ + (dy * perMoveH_.h - dx * perMoveH_.v) / det;
  } else {
    // The model cannot be inverted: the move follows its own direction as far as the
    // pointer's way along where that takes the last copy.
    const double length = std::hypot(perMoveH_.h, perMoveH_.v);
    const double along = length > 0 ? (dx * perMoveH_.h + dy * perMoveH_.v) / (length * length) : 0;
    moveH = startMoveH_ + along * std::cos(modelDirection_);
    moveV = startMoveV_ + along * std::sin(modelDirection_);
  }
  updateCorners();
}

bool ELETransform::enterFinalCopy() {
  EffectEditState& e = *edit;
  if (lastCopyIsPinned(copies)) {
    editorAlert(kFinalCopyConstrained);
    return false;
  }
  const double s = scale();
  const EditorEnvironment& env = editorEnvironment();
  double x = finalCentre.h * s, y = finalCentre.v * s;
  if (env.toRuler) env.toRuler(x, y);
  e.dialogValue = x;
  e.dialogValue2 = y;
  const ValueDialogRequest request{editordialog::kCornerPosition,  "Transform", "", 0, 0,
                                   ValueDialogRequest::Kind::point};
  if (runEditorDialog(request, e) != 1) return false;
  x = e.dialogValue;
  y = e.dialogValue2;
  if (env.fromRuler) env.fromRuler(x, y);
  const HostRealPoint target{x / s, y / s};
  if (target.h == finalCentre.h && target.v == finalCentre.v) return false;
  // The model was measured at the press, where the last copy was at the pivot. A model
  // that no move changes leaves the move as it was: nothing to write.
  const double h = moveH, v = moveV;
  moveLastCopyBy(target.h - pivot_.h, target.v - pivot_.v);
  if (moveH == h && moveV == v) return false;
  commit("Change Transform Offset");
  return true;
}

bool ELETransform::dragBody(const HostRealPoint& p) {
  EffectEditState& e = *edit;
  if (e.mousePhase == mousephase::kPressed) {
    savedCorners_ = corners;
    pivot_ = p;
    return false;
  }
  if (!e.dragged && e.mousePhase == mousephase::kReleasing) {
    if (e.clickArmed) return enterOffset();
    // Alt-click: the readout's form, offsets or distance and angle.
    if (e.alt)
      if (bool* byXY = editorEnvironment().offsetByXY) *byXY = !*byXY;
    return false;
  }
  if (!e.dragged) return false;
  if (e.firstDragStep) sendEditorKeyHints(3);
  const HostRealPoint q = e.shift ? constrainTo45(pivot_, p, e.constrainAngle) : p;
  for (size_t i = 0; i < 4; ++i)
    corners[i] = {savedCorners_[i].h + q.h - pivot_.h, savedCorners_[i].v + q.v - pivot_.v};
  deriveMove();
  commit("Change Transform Offset");
  return true;
}

bool ELETransform::dragCorner(const HostRealPoint& p, int k, bool side) {
  EffectEditState& e = *edit;
  if (e.mousePhase == mousephase::kPressed) {
    savedCorners_ = corners;
    return false;
  }
  if (!e.dragged) return e.mousePhase == mousephase::kReleasing && e.clickArmed && enterScaling();
  if (e.firstDragStep) sendEditorKeyHints(4);
  // Scaling holds the opposite corner (a side: the corner opposite its first one).
  const HostRealPoint anchor = savedCorners_[static_cast<size_t>((k + 2) % 4)];
  std::array<HostRealPoint, 4> q;
  for (size_t i = 0; i < 4; ++i) q[i] = turn(savedCorners_[i], anchor, -rotation);
  const HostRealPoint t = turn(p, anchor, -rotation);
  const double width = artBox.right - artBox.left, height = artBox.top - artBox.bottom;
  const double xl = q[0].h, xr = q[1].h, yt = q[0].v, yb = q[3].v, w = std::fabs(xr - xl);
  const bool flippedH = (scaleH < 0) != reflectX;
  double ratioLeft = w > 0 ? (xr - t.h) / w : 1, ratioRight = w > 0 ? (t.h - xl) / w : 1;
  if (flippedH) {
    ratioLeft = -ratioLeft;
    ratioRight = -ratioRight;
  }
  if (side && width != 0 && height != 0) {
    // The side moves with the pointer; Shift scales the other way by the same ratio about
    // the box's middle.
    const double xm = (xl + xr) / 2, ym = (yt + yb) / 2, h = std::fabs(yb - yt);
    const bool flippedV = (scaleV < 0) != reflectY;
    switch (k) {
      case 0:  // top
      case 2: {  // bottom
        const size_t a = k == 0 ? 0 : 2, b = k == 0 ? 1 : 3;
        q[a].v = q[b].v = t.v;
        if (e.shift && h > 0) {
          double ratio = k == 0 ? (t.v - yb) / h : (yt - t.v) / h;
          if (flippedV) ratio = -ratio;
          for (HostRealPoint& c : q) c.h = xm + (c.h - xm) * ratio;
        }
        break;
      }
      default: {  // right (1) or left (3)
        const size_t a = k == 1 ? 1 : 0, b = k == 1 ? 2 : 3;
        q[a].h = q[b].h = t.h;
        if (e.shift)
          for (HostRealPoint& c : q) c.v = ym + (c.v - ym) * (k == 1 ? ratioRight : ratioLeft);
        break;
      }
    }
  } else if (width != 0 && height != 0) {
    // Corner k moves with the pointer; the sides through it follow.
    struct Move {
      int x1, x2;  // corners that take the pointer's x
      int y1, y2;  // corners that take the new y
      bool top, left;
    };
    constexpr Move kMoves[4] = {{0, 3, 0, 1, true, true},
                                {1, 2, 1, 0, true, false},
                                {2, 1, 2, 3, false, false},
                                {3, 0, 3, 2, false, true}};
    const Move& m = kMoves[k];
    q[static_cast<size_t>(m.x1)].h = q[static_cast<size_t>(m.x2)].h = t.h;
    const double ratio = m.left ? ratioLeft : ratioRight;
    const double y = !e.shift ? t.v : m.top ? yb + (yt - yb) * ratio : yt + (yb - yt) * ratio;
    q[static_cast<size_t>(m.y1)].v = q[static_cast<size_t>(m.y2)].v = y;
  } else if (width != 0) {
    const bool right = k == 1 || k == 2;
    q[right ? 1 : 0].h = q[right ? 2 : 3].h = t.h;
  } else {
    const bool bottom = k == 2 || k == 3;
    q[bottom ? 2 : 0].v = q[bottom ? 3 : 1].v = t.v;
  }
  if (width != 0) scaleH = (q[1].h - q[0].h) / width * (reflectX ? -1 : 1);
  if (height != 0) scaleV = (q[0].v - q[2].v) / height * (reflectY ? -1 : 1);
  for (size_t i = 0; i < 4; ++i) corners[i] = turn(q[i], anchor, rotation);
  deriveMove();
  commit("Change Transform Scaling");
  return true;
}

bool ELETransform::dragRotation(const HostRealPoint& p) {
  EffectEditState& e = *edit;
  if (e.mousePhase == mousephase::kPressed) {
    savedCorners_ = corners;
    pivot_ = average(corners);
    pressPoint_ = p;
    startRotation_ = rotation;
    return false;
  }
  if (!e.dragged) {
    if (e.mousePhase != mousephase::kReleasing || !e.clickArmed) return false;
    // A second click: the rotation in degrees, through the single-value dialog.
    e.dialogValue = rotation * 180 / kPi;
    const ValueDialogRequest request{
        editordialog::kSingleValue,     "Transform", "Rotation", -360, 360,
        ValueDialogRequest::Kind::angle};
    if (runEditorDialog(request, e) != 1) return false;
    const double entered = wrapAngle(e.dialogValue * kPi / 180);
    if (entered == rotation) return false;
    rotation = entered;
    updateCorners();
    commit("Change Transform Rotation");
    return true;
  }
  if (e.firstDragStep) sendEditorKeyHints(6);
  const double swept = std::atan2(p.v - pivot_.v, p.h - pivot_.h) -
                       std::atan2(pressPoint_.v - pivot_.v, pressPoint_.h - pivot_.h);
  rotation = wrapAngle(startRotation_ + swept);
  if (e.shift)
    rotation =
        wrapAngle(roundHalfAway(rotation / (kPi / 4)) * kPi / 4 + e.constrainAngle * kPi / 180);
  for (size_t i = 0; i < 4; ++i)
    corners[i] = turn(savedCorners_[i], pivot_, rotation - startRotation_);
  deriveMove();
  if (const auto& setCursor = editorEnvironment().setCursor) setCursor(rotationCursor(pivot_, p));
  commit("Change Transform Rotation");
  return true;
}

bool ELETransform::dragFinalCopy(const HostRealPoint& p) {
  EffectEditState& e = *edit;
  if (e.mousePhase == mousephase::kPressed) {
    path_ = copyCentrePath();
    startCopies_ = copies;
    offsetMode_ = e.alt;
    if (offsetMode_) {
      pivot_ = finalCentre;
      startMoveH_ = moveH;
      startMoveV_ = moveV;
      // How the last copy's centre follows a unit of move in each direction.
      const HostRealPoint f0 = finalCopyCentre();
      moveH += 1;
      const HostRealPoint fh = finalCopyCentre();
      moveH -= 1;
      moveV += 1;
      const HostRealPoint fv = finalCopyCentre();
      moveV -= 1;
      perMoveH_ = {fh.h - f0.h, fh.v - f0.v};
      perMoveV_ = {fv.h - f0.h, fv.v - f0.v};
      degenerate_ =
          std::fabs(perMoveV_.v * perMoveH_.h - perMoveH_.v * perMoveV_.h) <= kDegenerateModel;
      if (degenerate_) {
        // Along the move's own direction, as far as it takes the last copy.
        modelDirection_ = std::atan2(moveV, moveH);
        moveH += std::cos(modelDirection_);
        moveV += std::sin(modelDirection_);
        const HostRealPoint fm = finalCopyCentre();
        moveH = startMoveH_;
        moveV = startMoveV_;
        perMoveH_ = {fm.h - f0.h, fm.v - f0.v};
      }
    }
    return false;
  }
  if (e.dragged) {
    sendEditorKeyHints(5);
    if (offsetMode_) {
      const HostRealPoint q = e.shift ? constrainTo45(pivot_, p, e.constrainAngle) : p;
      moveLastCopyBy(q.h - pivot_.h, q.v - pivot_.v);
      commit("Change Transform Offset");
      return true;
    }
    int32_t c = 0;
    double best = 0;
    for (size_t i = 0; i < path_.size(); ++i) {
      const double d = pointDistance(p, path_[i]);
      if (i == 0 || d < best) {
        best = d;
        c = static_cast<int32_t>(i) + 1;
      }
    }
    if (c == 1 && pointDistance(p, handleCentre) < best) c = 0;
    if (path_.empty() || c == copies) return false;
    copies = c;
    commit("Change Transform Copies");
    return true;
  }
  if (e.mousePhase != mousephase::kReleasing || !e.clickArmed) return false;
  if (offsetMode_) return enterFinalCopy();
  // A second click: the number of copies, through the single-value dialog.
  e.dialogInteger = copies;
  const ValueDialogRequest request{
      editordialog::kSingleValue,       "Transform", "Copies", 0, kMaxCopies,
      ValueDialogRequest::Kind::integer};
  if (runEditorDialog(request, e) != 1 || e.dialogInteger == copies) return false;
  copies = std::clamp(e.dialogInteger, 0, kMaxCopies);
  commit("Change Transform Copies");
  return true;
}

bool ELETransform::dragGrid(const HostRealPoint& p) {
  EffectEditState& e = *edit;
  const int32_t cell = grid.hitTest(p, e);
  switch (e.mousePhase) {
    case mousephase::kPressed:
      savedReferencePoint_ = referencePoint;
      if (cell >= 0 && cell != referencePoint) referencePoint = grid.selected = cell;
      return false;
    case mousephase::kDragging:
      e.activePart = transformpart::kGridDragged;
      if (cell >= 0) updateReadout();
      else e.ageReadout();
      return false;
    case mousephase::kReleasing:
      if (referencePoint == savedReferencePoint_) return false;
      updateReferencePoint();
      updateCorners();
      commit("Change Transform Reference Point");
      return true;
    default: return false;
  }
}

bool ELETransform::dragToggle(bool& flag, int32_t on, int32_t off, bool hit, const char* stepOn,
                              const char* stepOff) {
  EffectEditState& e = *edit;
  if (e.dragged && e.mousePhase != mousephase::kReleasing) {
    e.activePart = hit ? on : off;
    if (hit) updateReadout();
    else e.ageReadout();
    return false;
  }
  if (e.mousePhase != mousephase::kReleasing || e.activePart != on) return false;
  e.readoutVisible = false;
  flag = !flag;
  randomToggle.on = random;
  // The flags move no copy: the last copy's centre stays as it is.
  nameStep(flag ? stepOn : stepOff);
  return true;
}

void ELETransform::keepLastCopy(int32_t before, const HostRealPoint& lastCentre) {
  if (lastCopyIsPinned(copies)) {
    editorAlert(kLastCopyNotRetained);
    return;
  }
  const int32_t e = std::max(before, 1), f = std::max(copies, 1);
  if (e == f) return;
  // Each copy takes the f-th root of what e copies made, as one power: the total itself
  // overflows or underflows for many copies (40 to the 1000th, 0.02 to the 200th).
  auto share = [e, f](double scale) {
    if (scale == 1) return scale;
    return std::copysign(std::pow(std::fabs(scale), static_cast<double>(e) / f), scale);
  };
  scaleH = share(scaleH);
  scaleV = share(scaleV);
  if (std::fabs(rotation - kPi) > kHalfTurnTolerance)
    rotation = rotation <= kPi ? wrapAngle(e * rotation / f)
                               : wrapAngle(2 * kPi - (2 * kPi - rotation) * e / f);
  // The move that puts the last copy back, through the model of the new copies.
  const HostRealPoint f1 = finalCopyCentre();
  moveH += 1;
  const HostRealPoint fh = finalCopyCentre();
  moveH -= 1;
  moveV += 1;
  const HostRealPoint fv = finalCopyCentre();
  moveV -= 1;
  const HostRealPoint a{fh.h - f1.h, fh.v - f1.v}, b{fv.h - f1.h, fv.v - f1.v};
  const double det = a.h * b.v - a.v * b.h;
  if (std::fabs(det) > kDegenerateModel) {
    const double dx = lastCentre.h - f1.h, dy = lastCentre.v - f1.v;
    moveH += (dx * b.v - dy * b.h) / det;
    moveV += (dy * a.h - dx * a.v) / det;
  }
  updateCorners();
}

bool ELETransform::dragStepper(const HostRealPoint& p) {
  EffectEditState& e = *edit;
  const int32_t box = stepper.hitTest(p, e);
  if (e.dragged && e.mousePhase != mousephase::kReleasing) {
    e.activePart = box >= 0 ? transformpart::kStepper : transformpart::kStepperOff;
    if (box >= 0) updateReadout();
    else e.readoutVisible = false;
    return false;
  }
  if (e.mousePhase != mousephase::kReleasing || e.activePart != transformpart::kStepper)
    return false;
  e.readoutVisible = false;
  if (box < 0) return false;
  const int32_t step = e.shift ? kShiftSteps : 1;
  const int32_t before = copies;
  copies = std::clamp(copies + (box == 1 ? step : -step), 0, kMaxCopies);
  if (copies == before) return false;
  if (e.alt) keepLastCopy(before, finalCentre);
  commit("Change Transform Copies");
  return true;
}

bool ELETransform::drag(const HostRealPoint& point) {
  if (!edit) return false;
  EffectEditState& e = *edit;
  const int32_t part = e.activePart;
  if (part < transformpart::kGrid || part > transformpart::kScaleStrokesOff) return false;
  const bool scaling =
      (part >= transformpart::kFirstCorner && part < transformpart::kFirstCorner + 4) ||
      (part >= transformpart::kFirstSide && part < transformpart::kFirstSide + 4);
  if (e.mousePhase == mousephase::kPressed &&
      (scaling || (part == transformpart::kFinalCopy && e.alt)))
    e.snapToggleAllowed = true;
  // The widgets, the body and the copies' count follow the pointer as it is.
  const bool unsnapped = e.ctrl || e.smartGuidesOff || part <= transformpart::kBody ||
                         part >= transformpart::kRandom ||
                         (part == transformpart::kFinalCopy && !offsetMode_);
  HostRealPoint p = point;
  if (unsnapped) clearSnapFeedback();
  else p = snapDragPoint(point, kDragSnapControl);
  switch (part) {
    case transformpart::kGrid:
    case transformpart::kGridDragged: return dragGrid(p);
    case transformpart::kRandom:
    case transformpart::kRandomOff:
      return dragToggle(random, transformpart::kRandom, transformpart::kRandomOff,
                        randomToggle.hitTest(p, *edit), "Make Transform Random",
                        "Make Transform Nonrandom");
    case transformpart::kScaleStrokes:
    case transformpart::kScaleStrokesOff:
      return dragToggle(scaleLines, transformpart::kScaleStrokes, transformpart::kScaleStrokesOff,
                        scaleStrokesHit(p), "Change Transform Scale Strokes",
                        "Change Transform Scale Strokes");
    case transformpart::kStepper:
    case transformpart::kStepperOff: return dragStepper(p);
    default: break;
  }
  if (part == transformpart::kBody) return dragBody(p);
  if (part >= transformpart::kFirstCorner && part < transformpart::kFirstCorner + 4)
    return dragCorner(p, part - transformpart::kFirstCorner, false);
  if (part >= transformpart::kFirstSide && part < transformpart::kFirstSide + 4)
    return dragCorner(p, part - transformpart::kFirstSide, true);
  // The guides are asked (and show their hint), but a turn follows the pointer itself.
  if (part >= transformpart::kFirstRotation && part < transformpart::kFirstRotation + 4)
    return dragRotation(point);
  if (part == transformpart::kFinalCopy) {
    const bool released = edit->mousePhase == mousephase::kReleasing && edit->dragged;
    if (released) {
      // The release commits what the last drag step made.
      if (offsetMode_) {
        commit("Change Transform Offset");
        return true;
      }
      if (copies == startCopies_) return false;
      commit("Change Transform Copies");
      return true;
    }
    return dragFinalCopy(p);
  }
  return false;
}

void ELETransform::updateReadout() {
  if (!edit) return;
  char text[160];
  const double s = scale();
  const int32_t part = edit->activePart;
  if (part == transformpart::kGrid || part == transformpart::kGridDragged) {
    edit->showReadout(std::string("Reference Point: ") +
                      kCompass[std::clamp(referencePoint, 0, 8)]);
    return;
  }
  if (part == transformpart::kRandom) {
    edit->showReadout(random ? "Random" : "Nonrandom");
    return;
  }
  if (part == transformpart::kScaleStrokes) {
    edit->showReadout(scaleLines ? "Scale Strokes & Effects" : "Don't Scale Strokes & Effects");
    return;
  }
  if (part == transformpart::kStepper) {
    std::snprintf(text, sizeof text, "Copies: %d", copies);
    edit->showReadout(text);
    return;
  }
  if (part == transformpart::kBody) {
    const bool* preference = editorEnvironment().offsetByXY;
    if (!preference || *preference) {
      edit->showReadout("Offset: " + lengthText(moveH * s) + ", " +
                        lengthText(moveV == 0 ? 0 : moveV * s));
      return;
    }
    const double v = moveV != 0 && rulersGrowDown() ? -moveV * s : moveV * s;
    std::snprintf(text, sizeof text, ", Angle: %.3f\u00b0", std::atan2(v, moveH * s) * 180 / kPi);
    edit->showReadout("Distance: " + lengthText(std::hypot(moveH * s, moveV * s)) + text);
    return;
  } else if ((part >= transformpart::kFirstCorner && part < transformpart::kFirstCorner + 4) ||
             (part >= transformpart::kFirstSide && part < transformpart::kFirstSide + 4)) {
    std::snprintf(text, sizeof text, "HScale: %.2f%% VScale: %.2f%%", scaleH * 100, scaleV * 100);
    edit->partHighlight[0] = 1;
  } else if (part >= transformpart::kFirstRotation && part < transformpart::kFirstRotation + 4) {
    std::snprintf(text, sizeof text, "Rotation: %.2f\u00b0", rotation * 180 / kPi);
    edit->partHighlight[0] = 1;
  } else if (part == transformpart::kFinalCopy) {
    if (edit->alt || offsetMode_) {
      edit->showReadout(lengthText(finalCentre.h * s) + ", " +
                        lengthText(finalCentre.v == 0 ? 0 : -finalCentre.v * s));
      return;
    }
    std::snprintf(text, sizeof text, "Copies: %d", copies);
  } else {
    return;
  }
  edit->showReadout(text);
}

bool ELETransform::copyBoxShows(const std::array<HostRealPoint, 4>& box,
                                const HostRealRect* artboards) const {
  for (const HostRealPoint& p : box) {
    if (!std::isfinite(p.h) || !std::isfinite(p.v) || std::fabs(p.h) > kFarAway ||
        std::fabs(p.v) > kFarAway)
      return false;
    const int32_t h = toView(p).h;
    if (h <= kViewLeftLimit || h >= kViewRightLimit) return false;
  }
  if (artboards == nullptr) return true;
  const HostRealRect& b = *artboards;
  return std::any_of(box.begin(), box.end(), [&b](const HostRealPoint& q) {
    return q.h >= b.left && q.h <= b.right && q.v >= std::min(b.top, b.bottom) &&
           q.v <= std::max(b.top, b.bottom);
  });
}

void ELETransform::drawFurtherCopies(HostAnnotatorDrawer d,
                                     std::vector<HostRealPoint>& centres) const {
  // The artboards' bounds, asked once for all copies (none known: the view alone decides).
  HostRealRect bounds{};
  const bool known = sAIDocument && sAIDocument->GetDocumentMaxArtboardBounds(&bounds) == 0;
  // Copies 2, 3 ... each from the one before, while some corner stays on the document and
  // the view can still place them: the first that cannot ends the copies drawn.
  auto box = corners;
  for (int32_t n = 1; n < copies; ++n) {
    for (HostRealPoint& p : box) p = transformPoint(p);
    if (!copyBoxShows(box, known ? &bounds : nullptr)) return;
    drawOutline(d, box);
    centres.push_back(average(box));
  }
}

void ELETransform::drawAnnotations(HostAnnotatorDrawer d, bool current, bool handleOnly) {
  if (!edit) return;
  const double u = edit->annotationScale;
  HostRGBColor colour{};
  sAIAnnotatorDrawer->GetColor(d, &colour);
  if (!handleOnly) {
    sAIAnnotatorDrawer->SetLineWidth(d, kLineWidth * u);
    sAIAnnotatorDrawer->SetColor(d, &kNeutral);
    drawOutline(d, boxCorners(artBox));
    // Dashed from the art's top-left and bottom-right corners to where they went.
    setGuideDashes(d, u, true);
    drawLine(d, {artBox.left, artBox.top}, corners[0]);
    drawLine(d, {artBox.right, artBox.bottom}, corners[2]);
    setGuideDashes(d, u, false);
    sAIAnnotatorDrawer->SetColor(d, &colour);
    drawOutline(d, corners);
    for (const HostRealPoint& c : corners) drawSquare(d, toView(c), kCornerHalf * u, true);
    std::vector<HostRealPoint> centres{handleCentre, average(corners)};
    if (current && copies > 1) {
      sAIAnnotatorDrawer->SetColor(d, &kNeutral);
      drawFurtherCopies(d, centres);
      sAIAnnotatorDrawer->SetColor(d, &colour);
    }
    if (current && pointDistance(centres[1], handleCentre) > kConverged) {
      sAIAnnotatorDrawer->SetLineWidth(d, kPathWidth * u);
      for (size_t i = 1; i < centres.size(); ++i) {
        const HostViewPoint a = toView(centres[i - 1]), b = toView(centres[i]);
        sAIAnnotatorDrawer->DrawLine(d, &a, &b);
      }
      const HostViewPoint last = toView(centres.back());
      HostViewRect dot{
          last.h - static_cast<int32_t>(kPathDot * u), last.v - static_cast<int32_t>(kPathDot * u),
          last.h + static_cast<int32_t>(kPathDot * u), last.v + static_cast<int32_t>(kPathDot * u)};
      sAIAnnotatorDrawer->DrawEllipse(d, &dot, 1);
    }
  }
  if (!handleOnly) {
    grid.draw(d, *edit);
    randomToggle.draw(d, *edit);
    // The scale-strokes toggle: a framed box with a stroke across it, thicker while
    // strokes scale.
    sAIAnnotatorDrawer->SetAntiAliasing(d, 0);
    sAIAnnotatorDrawer->SetLineWidth(d, 1);
    const HostViewRect box = scaleStrokesBox();
    sAIAnnotatorDrawer->DrawRect(d, &box, 0);
    sAIAnnotatorDrawer->SetAntiAliasing(d, 1);
    const HostViewPoint c = scaleStrokesCentre();
    const HostViewPoint from{c.h - static_cast<int32_t>(std::lround(12 * u)),
                             c.v + static_cast<int32_t>(std::lround(8 * u))},
        to{c.h - static_cast<int32_t>(std::lround(2 * u)),
           c.v - static_cast<int32_t>(std::lround(12 * u))};
    sAIAnnotatorDrawer->SetLineWidth(d, (scaleLines ? kStrokeOnWidth : kStrokeOffWidth) * u);
    sAIAnnotatorDrawer->DrawLine(d, &from, &to);
    stepper.draw(d, *edit);
  }
  drawCentreBox(d, handleCentre, *edit);
}

void ELETransform::saveDefaults() const {
  struct Signed {
    const char* name;
    const char* negative;
    double value;
  };
  const Signed reals[] = {{"moveX", "moveXN", moveH},
                          {"moveY", "moveYN", moveV},
                          {"scaleX", "scaleXN", scaleH},
                          {"scaleY", "scaleYN", scaleV},
                          {"rotation", "rotationN", rotation}};
  for (const Signed& r : reals) {
    saveRealPreference(kPrefix, r.name, std::fabs(r.value));
    saveBooleanPreference(kPrefix, r.negative, r.value < 0);
  }
  const std::pair<const char*, bool> flags[] = {{"reflectX", reflectX},
                                                {"reflectY", reflectY},
                                                {"randomize", random},
                                                {"scaleLines", scaleLines},
                                                {"transObjects", transformObjects},
                                                {"transPatterns", transformPatterns}};
  for (const auto& [name, value] : flags) saveBooleanPreference(kPrefix, name, value);
  saveIntegerPreference(kPrefix, "numCopies", copies);
  saveIntegerPreference(kPrefix, "tPoint", referencePoint);
  saveIntegerPreference(kPrefix, "Epos", position_);
}

void ELETransform::loadDefaults() {
  struct Signed {
    const char* name;
    const char* negative;
    double& value;
    double limit;  // 0: not clamped
  };
  const Signed reals[] = {{"moveX", "moveXN", moveH, kMaxMove},
                          {"moveY", "moveYN", moveV, kMaxMove},
                          {"scaleX", "scaleXN", scaleH, kMaxScale},
                          {"scaleY", "scaleYN", scaleV, kMaxScale},
                          {"rotation", "rotationN", rotation, 0}};
  for (const Signed& r : reals) {
    double v = std::fabs(r.value);
    if (!loadRealPreference(kPrefix, r.name, v)) continue;
    bool negative = false;
    loadBooleanPreference(kPrefix, r.negative, negative);
    if (negative && v > 0) v = -v;
    r.value = r.limit > 0 ? std::clamp(v, -r.limit, r.limit) : v;
  }
  const std::pair<const char*, bool*> flags[] = {{"reflectX", &reflectX},
                                                 {"reflectY", &reflectY},
                                                 {"randomize", &random},
                                                 {"scaleLines", &scaleLines},
                                                 {"transObjects", &transformObjects},
                                                 {"transPatterns", &transformPatterns}};
  for (const auto& [name, value] : flags) loadBooleanPreference(kPrefix, name, *value);
  if (loadIntegerPreference(kPrefix, "numCopies", copies))
    copies = std::clamp(copies, 0, kMaxCopies);
  if (loadIntegerPreference(kPrefix, "tPoint", referencePoint))
    referencePoint = std::clamp(referencePoint, 0, 8);
  int32_t at = position_;
  if (loadIntegerPreference(kPrefix, "Epos", at)) position_ = clampPosition(at);
}

void ELETransform::writeFavorite(QXFile& f) const {
  for (double v : {moveH, moveV, scaleH, scaleV, rotation}) writeRecordReal(f, v);
  for (bool b : {reflectX, reflectY, random, scaleLines, transformObjects, transformPatterns})
    f.writeInt16(b ? 1 : 0);
  f.writeInt32(copies);
  f.writeInt32(referencePoint);
  f.writeInt32(position_);
}

bool ELETransform::readFavorite(QXFile& f) {
  struct Real {
    double& value;
    double limit;
  };
  const Real reals[] = {{moveH, kMaxMove},
                        {moveV, kMaxMove},
                        {scaleH, kMaxScale},
                        {scaleV, kMaxScale},
                        {rotation, 0}};
  for (const Real& r : reals) {
    if (!f.isGood() || !readRecordReal(f, r.value)) return false;
    if (r.limit > 0) r.value = std::clamp(r.value, -r.limit, r.limit);
  }
  for (bool* b :
       {&reflectX, &reflectY, &random, &scaleLines, &transformObjects, &transformPatterns}) {
    int16_t v = 0;
    if (!f.isGood() || !f.readInt16(v)) return false;
    *b = v != 0;
  }
  int32_t v = 0;
  if (!f.isGood() || !f.readInt32(v)) return false;
  copies = std::clamp(v, 0, kMaxCopies);
  if (!f.isGood() || !f.readInt32(v)) return false;
  referencePoint = std::clamp(v, 0, 8);
  if (!f.isGood() || !f.readInt32(v)) return false;
  position_ = clampPosition(v);
  return true;
}

}  // namespace vestora
