/*
 * Edits a four-corner distortion: a source rectangle, taken from the art's bounds, and a
 * destination quadrilateral whose corners, edges and vanishing points can be dragged. hitTest
 * stores the part under the pointer in the shared edit state, and drag, updateReadout and
 * drawAnnotations act on that number. A drag works in phases: the press records its starting
 * values, and later steps compute new corners from them. The vanishing points are derived data, so
 * code that moves destination corners has to run updateVanishingPoints before they are read again.
 * The corners are also stored in and loaded from the effect's dictionary, the preferences and
 * favourite files.
 */
#include "vestora/editors/FreeDistortEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "vestora/editors/EditorParts.h"
#include "vestora/editors/Widgets.h"

namespace vestora {

namespace {

constexpr const char* kPrefix = "FD";
// Corner order is top left, top right, bottom left, bottom right, with v growing upwards. This
// goes row by row, not round the outline, so code that walks the outline needs kEdges, kNeighbours
// or the order 0, 1, 3, 2.
constexpr std::array<HostRealPoint, 4> kDefaultCorners{{{0, 0}, {100, 0}, {0, -100}, {100, -100}}};
// Edges by their corners: top, right, bottom, left.
constexpr int kEdges[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
// Each corner's neighbours along the outline.
constexpr int kNeighbours[4][2] = {{2, 1}, {0, 3}, {3, 0}, {1, 2}};
// Pick distances in view pixels: corners and vanishing points, edges, snapping to bounds.
constexpr double kCornerPixels = 9, kEdgePixels = 8, kSnapPixels = 8;
// Corners closer than this collapse the quadrilateral; edges within this angle of
// parallel meet nowhere.
constexpr double kCollapsed = 0.002, kParallel = 1e-5;
// Drawing sizes, multiplied by the annotation scale at the point of use.
constexpr double kOutlineWidth = 1.5, kCornerHalf = 4, kMarkerHalf = 9, kMarkerRadius = 5;
constexpr HostRGBColor kNeutral{32768, 32768, 32768};
// Active parts 9 and 10: the first and second vanishing points.
constexpr int32_t kFirstVanishingPart = 9;
constexpr double kGuideWidth = 1.5;

// Treats both pairs as infinite lines, so the result may lie far outside the given points. Only an
// exactly zero determinant is refused, and out is then left untouched; callers that mind nearly
// parallel lines test nearlyParallel first.
bool intersectLines(const HostRealPoint& a1, const HostRealPoint& a2, const HostRealPoint& b1,
                    const HostRealPoint& b2, HostRealPoint& out) {
  const double d = (a2.h - a1.h) * (b2.v - b1.v) - (a2.v - a1.v) * (b2.h - b1.h);
  if (d == 0) return false;
  const double t = ((b1.h - a1.h) * (b2.v - b1.v) - (b1.v - a1.v) * (b2.h - b1.h)) / d;
  out = {a1.h + t * (a2.h - a1.h), a1.v + t * (a2.v - a1.v)};
  return true;
}

// Whether the segments cross at parameters within 0..1 on both.
bool segmentsCross(const HostRealPoint& a1, const HostRealPoint& a2, const HostRealPoint& b1,
                   const HostRealPoint& b2) {
  const double d = (a2.h - a1.h) * (b2.v - b1.v) - (a2.v - a1.v) * (b2.h - b1.h);
  if (d == 0) return false;
  const double t = ((b1.h - a1.h) * (b2.v - b1.v) - (b1.v - a1.v) * (b2.h - b1.h)) / d;
  const double u = ((b1.h - a1.h) * (a2.v - a1.v) - (b1.v - a1.v) * (a2.h - a1.h)) / d;
  // The ends count as crossing, so a quadrilateral with one corner lying exactly on the diagonal
  // between its neighbours still passes as convex.
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

// Compares directions, not slopes, so vertical lines need no special case. The difference may be
// near 0 for the same direction, near pi for opposite directions, or near 2 pi when two almost
// equal angles fall on either side of the wrap.
bool nearlyParallel(const HostRealPoint& a1, const HostRealPoint& a2, const HostRealPoint& b1,
                    const HostRealPoint& b2) {
  const double a = wrapAngle(std::atan2(a2.v - a1.v, a2.h - a1.h));
  const double b = wrapAngle(std::atan2(b2.v - b1.v, b2.h - b1.h));
  const double d = std::fabs(a - b);
  for (double k : {0.0, std::numbers::pi, 2 * std::numbers::pi})
    if (std::fabs(d - k) <= kParallel) return true;
  return false;
}

// Builds a storage name such as "src2h" from "src", 2 and "h". Readers and writers must pass the
// same parts, or stored values are not found again.
std::string key(const char* what, int corner, const char* axis) {
  return std::string(what) + std::to_string(corner) + axis;
}

}  // namespace

// Source and destination start out equal, which means no distortion.
ELEFreeDistort::ELEFreeDistort() : HostEffectEditor(false, effectpos::kPost) {
  source = destination = kDefaultCorners;
}

std::shared_ptr<ELEFreeDistort> ELEFreeDistort::makeDefault() {
  return std::shared_ptr<ELEFreeDistort>(new ELEFreeDistort());
}

ELEFreeDistort::ELEFreeDistort(HostArtHandle a, HostParserLiveEffect entry, int32_t index,
                               std::shared_ptr<EffectEditState> state)
    : ELEFreeDistort() {
  // The mapping has to come after takeInstance: it measures the art member and rescales whatever
  // corners the instance holds by then.
  takeInstance(a, entry, index, std::move(state));
  mapOntoBounds(artBounds(art));
}

// Moves the destination from the frame of the old source rectangle to that of the bounds b, then
// makes b the new source. With a source 0 to 100 wide and bounds from 50 to 250, a corner at h =
// 100 lands on 50 + 100 * 200 / 100 = 250. Only source corners 0, 1 and 2 are consulted, so the
// source is taken to be an upright rectangle.
void ELEFreeDistort::mapOntoBounds(const HostRealRect& b) {
  const double l = b.left, t = b.top, r = b.right, bo = b.bottom;
  for (HostRealPoint& d : destination) {
    // A source without width cannot be divided by. The corner's offset from it is then scaled by
    // (width + 100) / 100, so it survives even when the new bounds have no width either.
    d.h = source[0].h != source[1].h
              ? l + (d.h - source[0].h) * (r - l) / (source[1].h - source[0].h)
              : l + (d.h - source[0].h) * (r - l + 100) / 100;
    d.v = source[0].v != source[2].v
              ? t + (d.v - source[0].v) * (t - bo) / (source[0].v - source[2].v)
              : bo + (d.v - source[2].v) * (t - bo + 100) / 100;
  }
  // Replaced only after the loop, because each destination corner is measured against the old
  // source.
  source = {{{l, t}, {r, t}, {l, bo}, {r, bo}}};
  updateVanishingPoints();
  handleCentre = {(l + r) / 2, (t + bo) / 2};
}

// Index 0 holds the meeting point of the top and bottom edges, index 1 that of the right and left
// edges. Both are cleared first, so an early return or a parallel pair leaves kNoVanishingPoint in
// h, the mark the other methods test for. For corners (0,-25), (100,0), (0,-75), (100,-100) the
// first point is (-100,-50), while the second stays unset because both sides are vertical.
void ELEFreeDistort::updateVanishingPoints() {
  for (HostRealPoint& v : vanishing) v = {kNoVanishingPoint, 0};
  const auto& d = destination;
  for (int i = 0; i < 4; ++i)
    if (pointDistance(d[static_cast<size_t>(i)], d[static_cast<size_t>((i + 1) % 4)]) < kCollapsed)
      return;
  // Only a convex quadrilateral: its diagonals 1-2 and 0-3 cross.
  if (!segmentsCross(d[1], d[2], d[0], d[3])) return;
  if (!nearlyParallel(d[0], d[1], d[2], d[3])) intersectLines(d[0], d[1], d[2], d[3], vanishing[0]);
  if (!nearlyParallel(d[1], d[3], d[0], d[2])) intersectLines(d[1], d[3], d[0], d[2], vanishing[1]);
}

void ELEFreeDistort::resetToDefaults() {
  source = destination = kDefaultCorners;
  // No recomputation is needed: the default corners form a rectangle, whose opposite edges are
  // parallel.
  for (HostRealPoint& v : vanishing) v = {kNoVanishingPoint, 0};
  position_ = effectpos::kPost;
}

// Each coordinate has its default passed along as the fallback. Only the corners are filled here;
// the vanishing points have to be derived from them afterwards.
void ELEFreeDistort::readParameters(HostDictionaryRef d, bool) {
  for (int i = 0; i < 4; ++i) {
    const HostRealPoint& def = kDefaultCorners[static_cast<size_t>(i)];
    source[static_cast<size_t>(i)] = {readReal(d, key("src", i, "h").c_str(), def.h),
                                      readReal(d, key("src", i, "v").c_str(), def.v)};
  }
  for (int i = 0; i < 4; ++i) {
    const HostRealPoint& def = kDefaultCorners[static_cast<size_t>(i)];
    destination[static_cast<size_t>(i)] = {readReal(d, key("dst", i, "h").c_str(), def.h),
                                           readReal(d, key("dst", i, "v").c_str(), def.v)};
  }
}

void ELEFreeDistort::writeParameters(HostDictionaryRef d, bool) const {
  for (const char* what : {"src", "dst"})
    for (int i = 0; i < 4; ++i) {
      // The first letter of the key's prefix picks the array, so "src" and "dst" must keep
      // different initials.
      const HostRealPoint& p = (what[0] == 's' ? source : destination)[static_cast<size_t>(i)];
      writeReal(d, key(what, i, "h").c_str(), p.h);
      writeReal(d, key(what, i, "v").c_str(), p.v);
    }
}

// Sets activePart to 1-4 for corners, 5-8 for edges in kEdges order, 9-10 for vanishing points,
// and 0 for a miss. The first match wins, so a corner takes precedence over the edges that end in
// it. The cursor is written only on a hit.
bool ELEFreeDistort::hitTest(const HostRealPoint& p, int32_t& cursor) {
  if (!edit) return false;
  EffectEditState& e = *edit;
  e.activePart = 0;
  const double z = e.viewZoom;
  for (int i = 0; i < 4; ++i)
    if (pointDistance(p, destination[static_cast<size_t>(i)]) <= kCornerPixels / z) {
      e.activePart = i + 1;
      e.hitPoint = destination[static_cast<size_t>(i)];
      cursor = editorcursor::kMove;
      return true;
    }
  for (int k = 0; k < 4; ++k) {
    HostRealPoint projected{};
    const double t = projectOnSegment(p, destination[static_cast<size_t>(kEdges[k][0])],
                                      destination[static_cast<size_t>(kEdges[k][1])], projected);
    // Projections that fall on the segment's ends are left out; those spots belong to the corners
    // tested above.
    if (t > 0 && t < 1 && pointDistance(p, projected) <= kEdgePixels / z) {
      e.activePart = 5 + k;
      e.hitPoint = projected;
      cursor = editorcursor::kMove;
      return true;
    }
  }
  for (int k = 0; k < 2; ++k)
    if (vanishing[k].h != kNoVanishingPoint &&
        pointDistance(p, vanishing[k]) <= kCornerPixels / z) {
      e.activePart = kFirstVanishingPart + k;
      e.hitPoint = vanishing[k];
      cursor = editorcursor::kMove;
      return true;
    }
  return false;
}

// Tells which edge the vanishing point lies beyond: 0 left, 1 top, 2 bottom, 3 right. The sign of
// the dot product with the direction from corner 0 along the top or left edge decides. The number
// is also the index of a corner on that edge, which dragVanishingPoint relies on, and it indexes
// kGuideCorners when drawing. Call it only while that vanishing point is set.
int ELEFreeDistort::vanishingSide(int which) const {
  const HostRealPoint& d0 = destination[0];
  const HostRealPoint& towards = destination[which == 0 ? 1 : 2];
  const HostRealPoint& v = vanishing[which];
  const double dx = towards.h - d0.h, dy = towards.v - d0.v;
  const double along = (v.h - d0.h) * dx + (v.v - d0.v) * dy;
  if (which == 0) return along < 0 ? 0 : 3;
  return along < 0 ? 1 : 2;
}

// Moves the edge nearest the vanishing point and holds the opposite one still. The edge's two
// corners slide along its own line to where the lines from the fixed corners to the new point cut
// it. With corners (0,-25), (100,0), (0,-75), (100,-100), dragging the point from (-100,-50) to
// (-300,-50) moves the left corners to (0,-12.5) and (0,-87.5).
bool ELEFreeDistort::dragVanishingPoint(const HostRealPoint& p, const HostRealPoint& pointer,
                                        int which) {
  EffectEditState& e = *edit;
  // For each side: the corner of the moving edge there, its other corner, and the two
  // fixed corners whose lines through the vanishing point the edge's corners slide to.
  struct Side {
    int side, other, fixedE, fixedF;
  };
  constexpr Side kSides[2][2] = {{{0, 2, 1, 3}, {3, 1, 2, 0}}, {{1, 0, 3, 2}, {2, 3, 0, 1}}};
  if (e.mousePhase == mousephase::kPressed) {
    dragStart_ = vanishing[which];
    // The side is chosen once, at the press, and remembered through movingCorner_, so the same
    // edge keeps moving even if the pointer crosses to the other side of the shape.
    const int k = vanishingSide(which);
    const Side& s = kSides[which][k == kSides[which][0].side ? 0 : 1];
    movingCorner_ = s.side;
    otherCorner_ = s.other;
    return false;
  }
  if (!e.dragged) return false;
  if (e.firstDragStep) sendEditorKeyHints(7);
  const Side& s = kSides[which][movingCorner_ == kSides[which][0].side ? 0 : 1];
  const HostRealPoint& fe = destination[static_cast<size_t>(s.fixedE)];
  const HostRealPoint& ff = destination[static_cast<size_t>(s.fixedF)];
  // Without shift the snapped point is used; with shift the raw pointer is projected, so snapping
  // cannot pull the point off the converging edge.
  HostRealPoint v = p;
  if (e.shift) {
    // Along whichever converging edge lies nearer the pointer (the one through f on a tie).
    const HostRealPoint onE = footOnLine(pointer, fe, dragStart_);
    const HostRealPoint onF = footOnLine(pointer, ff, dragStart_);
    v = pointDistance(pointer, onE) < pointDistance(pointer, onF) ? onE : onF;
  }
  HostRealPoint& a = destination[static_cast<size_t>(movingCorner_)];
  HostRealPoint& b = destination[static_cast<size_t>(otherCorner_)];
  HostRealPoint toA{}, toB{};
  // Both new corners are worked out before either is stored, so a refused step leaves the
  // quadrilateral as it was.
  if (!intersectLines(fe, v, a, b, toA) || !intersectLines(ff, v, a, b, toB)) return false;
  HostRealRect bounds{};
  if (sAIDocument && sAIDocument->GetDocumentMaxArtboardBounds(&bounds) == 0) {
    auto inside = [&bounds](const HostRealPoint& q) {
      // Top and bottom are ordered with min and max, so the test holds whichever of the two is
      // larger.
      return q.h >= bounds.left && q.h <= bounds.right &&
             q.v >= std::min(bounds.top, bounds.bottom) &&
             q.v <= std::max(bounds.top, bounds.bottom);
    };
    if (!inside(toA) || !inside(toB)) return false;
  }
  // The references a and b point into destination, and updateVanishingPoints reads destination.
  // The new corners must therefore be stored before they can be judged, and these copies allow
  // them to be put back.
  const HostRealPoint wasA = a, wasB = b;
  a = toA;
  b = toB;
  updateVanishingPoints();
  // A quadrilateral that turned concave has no vanishing point to drag: the corners stay.
  if (vanishing[which].h == kNoVanishingPoint) {
    a = wasA;
    b = wasB;
    updateVanishingPoints();
  }
  nameStep("Change Free Distort");
  return true;
}

// Handles three cases: the press records the start, a release without a drag may open the position
// dialog, and a drag step moves the corner. The result is true when the corner was set anew.
bool ELEFreeDistort::dragCorner(const HostRealPoint& p, int corner) {
  EffectEditState& e = *edit;
  HostRealPoint& c = destination[static_cast<size_t>(corner)];
  const HostRealPoint& a = destination[static_cast<size_t>(kNeighbours[corner][0])];
  const HostRealPoint& b = destination[static_cast<size_t>(kNeighbours[corner][1])];
  if (e.mousePhase == mousephase::kPressed) {
    dragStart_ = c;
    // A corner lying on its neighbour defines no line between them, so that edge cannot guide a
    // shift drag.
    edgeLine_[0] = pointDistance(c, a) != 0;
    edgeLine_[1] = pointDistance(c, b) != 0;
    return false;
  }
  if (!e.dragged) {
    if (e.mousePhase != mousephase::kReleasing || !e.clickArmed) return false;
    // A second click: the corner's position in ruler units and coordinates.
    const double s = scale();
    double x = c.h * s, y = c.v * s;
    const EditorEnvironment& env = editorEnvironment();
    if (env.toRuler) env.toRuler(x, y);
    e.dialogValue = x;
    e.dialogValue2 = y;
    const ValueDialogRequest request{editordialog::kCornerPosition,  "Free Distort", "", 0, 0,
                                     ValueDialogRequest::Kind::point};
    // Any result other than 1 leaves the corner alone.
    if (runEditorDialog(request, e) != 1) return false;
    x = e.dialogValue;
    y = e.dialogValue2;
    if (env.fromRuler) env.fromRuler(x, y);
    const HostRealPoint entered{x / s, y / s};
    // Confirming the dialog with unchanged values is not an edit, so no step is named.
    if (entered.h == c.h && entered.v == c.v) return false;
    c = entered;
    updateVanishingPoints();
    nameStep("Change Free Distort");
    return true;
  }
  if (e.firstDragStep) sendEditorKeyHints(7);
  HostRealPoint q = p;
  // When both neighbours coincide with the corner there is no line to follow, and a shift drag
  // goes on to the snapping branch below.
  if (e.shift && (edgeLine_[0] || edgeLine_[1])) {
    // Along whichever edge line, as it was at the press, lies nearer to the pointer.
    const HostRealPoint onA = footOnLine(p, a, dragStart_), onB = footOnLine(p, b, dragStart_);
    if (!edgeLine_[0]) q = onB;
    else if (!edgeLine_[1]) q = onA;
    else q = pointDistance(p, onA) < pointDistance(p, onB) ? onA : onB;
  } else if (!e.ctrl) {
    // Snaps to the first source corner within reach, in index order, not to the nearest one.
    // Holding ctrl turns this off, and drag skips its own snapping for the same key.
    for (const HostRealPoint& s : source)
      if (pointDistance(s, p) <= kSnapPixels / e.viewZoom) {
        q = s;
        break;
      }
  }
  c = q;
  updateVanishingPoints();
  nameStep("Change Free Distort");
  return true;
}

// Moves both ends by the same amount, so the edge keeps its length and direction. Grabbing the
// edge from (0,0) to (100,0) at (30,0) stores the offsets (-30,0) and (70,0); dragging to (40,10)
// then gives (10,10) and (110,10).
bool ELEFreeDistort::dragEdge(const HostRealPoint& p, const HostRealPoint& pointer, int edge) {
  EffectEditState& e = *edit;
  HostRealPoint& di = destination[static_cast<size_t>(kEdges[edge][0])];
  HostRealPoint& dj = destination[static_cast<size_t>(kEdges[edge][1])];
  if (e.mousePhase == mousephase::kPressed) {
    dragStart_ = e.pointOfAction;
    edgeOffset_[0] = {di.h - dragStart_.h, di.v - dragStart_.v};
    edgeOffset_[1] = {dj.h - dragStart_.h, dj.v - dragStart_.v};
    return false;
  }
  if (!e.dragged) return false;
  if (e.firstDragStep) sendEditorKeyHints(7);
  // The constraint starts from the raw pointer, since a snapped point could already lie off the
  // allowed directions.
  const HostRealPoint q = e.shift ? constrainTo45(dragStart_, pointer, e.constrainAngle) : p;
  di = {q.h + edgeOffset_[0].h, q.v + edgeOffset_[0].v};
  dj = {q.h + edgeOffset_[1].h, q.v + edgeOffset_[1].v};
  updateVanishingPoints();
  nameStep("Change Free Distort");
  return true;
}

// Routes press, move and release to the handler of the part that hitTest chose; part 0 changes no
// corner. Each handler uses dragStart_ for its own starting point, which works because one part is
// active at a time.
bool ELEFreeDistort::drag(const HostRealPoint& point) {
  if (!edit) return false;
  EffectEditState& e = *edit;
  const int32_t part = e.activePart;
  if (part != 0 && e.mousePhase == mousephase::kPressed) e.snapToggleAllowed = true;
  HostRealPoint p = point;
  if (e.ctrl || e.smartGuidesOff) clearSnapFeedback();
  else p = snapDragPoint(point, kDragSnapControl);
  // Part numbers start at 1 for corners and 5 for edges, so the subtraction gives the index into
  // destination or kEdges.
  if (part >= 1 && part <= 4) return dragCorner(p, part - 1);
  if (part >= 5 && part <= 8) return dragEdge(p, point, part - 5);
  if (part == kFirstVanishingPart || part == kFirstVanishingPart + 1)
    return dragVanishingPoint(p, point, part - kFirstVanishingPart);
  return false;
}

void ELEFreeDistort::updateReadout() {
  if (!edit) return;
  const int32_t part = edit->activePart;
  if (part >= 5 && part <= 8) {
    // An edge has no single position to show, so no new text is set for it.
    edit->ageReadout();
    return;
  }
  const bool vanishingPart = part == kFirstVanishingPart || part == kFirstVanishingPart + 1;
  if ((part < 1 || part > 4) && !vanishingPart) return;
  const HostRealPoint& c = vanishingPart ? vanishing[part - kFirstVanishingPart]
                                         : destination[static_cast<size_t>(part - 1)];
  // In the rulers' coordinates, as the corner's dialog shows the point.
  double x = c.h, y = c.v;
  if (const auto& toRuler = editorEnvironment().toRuler) toRuler(x, y);
  edit->showReadout(lengthText(x * scale()) + ", " + lengthText(y * scale()));
  if (!vanishingPart) edit->partHighlight[0] = 1;
}

void ELEFreeDistort::drawAnnotations(HostAnnotatorDrawer d, bool current, bool handleOnly) {
  if (!edit) return;
  const double u = edit->annotationScale;
  HostRGBColor colour{};
  // The incoming colour is kept because the source outline is drawn in neutral grey; it is put
  // back for the destination.
  sAIAnnotatorDrawer->GetColor(d, &colour);
  auto outline = [d](const std::array<HostRealPoint, 4>& q) {
    // Corners are stored row by row, so the outline visits 0, 1, 3, 2 and returns to 0. Index
    // order would draw the diagonal from 1 to 2.
    constexpr int kOrder[5] = {0, 1, 3, 2, 0};
    for (int i = 0; i < 4; ++i) {
      const HostViewPoint a = toView(q[static_cast<size_t>(kOrder[i])]),
                          b = toView(q[static_cast<size_t>(kOrder[i + 1])]);
      sAIAnnotatorDrawer->DrawLine(d, &a, &b);
    }
  };
  if (!handleOnly) {
    sAIAnnotatorDrawer->SetColor(d, &kNeutral);
    sAIAnnotatorDrawer->SetLineWidth(d, kOutlineWidth * u);
    outline(source);
    sAIAnnotatorDrawer->SetLineWidth(d, u);
    for (size_t i = 0; i < 4; ++i) {
      const HostViewPoint a = toView(source[i]), b = toView(destination[i]);
      // Joins each source corner to the destination corner of the same index, showing how far it
      // has moved.
      sAIAnnotatorDrawer->DrawLine(d, &a, &b);
    }
    sAIAnnotatorDrawer->SetColor(d, &colour);
    sAIAnnotatorDrawer->SetLineWidth(d, kOutlineWidth * u);
    outline(destination);
    for (const HostRealPoint& c : destination) drawSquare(d, toView(c), kCornerHalf * u, true);
    if (current) {
      sAIAnnotatorDrawer->SetLineWidth(d, 2 * u);
      for (const HostRealPoint& v : vanishing) {
        if (v.h == kNoVanishingPoint) continue;
        const HostViewPoint c = toView(v);
        // View coordinates are whole numbers, so the scaled marker sizes are cut to integers.
        const auto h = static_cast<int32_t>(kMarkerHalf * u),
                   r = static_cast<int32_t>(kMarkerRadius * u);
        const HostViewPoint l{c.h - h, c.v}, rr{c.h + h, c.v}, t{c.h, c.v - h}, b{c.h, c.v + h};
        sAIAnnotatorDrawer->DrawLine(d, &l, &rr);
        sAIAnnotatorDrawer->DrawLine(d, &t, &b);
        HostViewRect ring{c.h - r, c.v - r, c.h + r, c.v + r};
        sAIAnnotatorDrawer->DrawEllipse(d, &ring, 0);
      }
      // The dragged or hovered vanishing point's guides to the edge nearest to it.
      const int which = edit->activePart - kFirstVanishingPart;
      if ((which == 0 || which == 1) && vanishing[which].h != kNoVanishingPoint) {
        // Indexed by the result of vanishingSide: the end corners of the left, top, bottom and
        // right edges. The order has to match that method's numbering.
        constexpr int kGuideCorners[4][2] = {{0, 2}, {1, 0}, {2, 3}, {3, 1}};
        const int side = vanishingSide(which);
        const HostViewPoint v = toView(vanishing[which]);
        setGuideDashes(d, u, true);
        sAIAnnotatorDrawer->SetLineWidth(d, kGuideWidth * u);
        for (int corner : kGuideCorners[side]) {
          const HostViewPoint c = toView(destination[static_cast<size_t>(corner)]);
          sAIAnnotatorDrawer->DrawLine(d, &v, &c);
        }
        // Dashing is switched off again so that the centre box drawn afterwards is not dashed.
        setGuideDashes(d, u, false);
      }
    }
  }
  drawCentreBox(d, handleCentre, *edit);
}

// Stores magnitude and sign apart: a v of -100 in source corner 2 becomes 100 under "src2Y" and
// true under "src2YN". These names end in X and Y, unlike the h and v of the effect's dictionary.
void ELEFreeDistort::saveDefaults() const {
  for (int i = 0; i < 4; ++i)
    for (const char* what : {"src", "dst"}) {
      const HostRealPoint& p = (what[0] == 's' ? source : destination)[static_cast<size_t>(i)];
      for (const auto& [axis, value] : {std::pair{"X", p.h}, std::pair{"Y", p.v}}) {
        const std::string name = key(what, i, axis);
        saveRealPreference(kPrefix, name.c_str(), std::fabs(value));
        saveBooleanPreference(kPrefix, (name + "N").c_str(), value < 0);
      }
    }
}

void ELEFreeDistort::loadDefaults() {
  for (int i = 0; i < 4; ++i)
    for (const char* what : {"src", "dst"}) {
      HostRealPoint& p = (what[0] == 's' ? source : destination)[static_cast<size_t>(i)];
      for (const auto& [axis, value] : {std::pair{"X", &p.h}, std::pair{"Y", &p.v}}) {
        const std::string name = key(what, i, axis);
        double v = std::fabs(*value);
        // When no magnitude can be loaded, the coordinate keeps its present value, sign included.
        if (!loadRealPreference(kPrefix, name.c_str(), v)) continue;
        bool negative = false;
        loadBooleanPreference(kPrefix, (name + "N").c_str(), negative);
        // A missing sign entry leaves the value as loaded, and a magnitude that is already
        // negative is not flipped.
        if (negative && v > 0) v = -v;
        *value = std::clamp(v, -kMaxCoordinate, kMaxCoordinate);
      }
    }
}

// The record has no names, so order is the format: eight reals for the source, eight for the
// destination, h before v, then the position as an integer. readFavorite must follow the same
// sequence.
void ELEFreeDistort::writeFavorite(QXFile& f) const {
  for (const auto* set : {&source, &destination})
    for (const HostRealPoint& p : *set) {
      writeRecordReal(f, p.h);
      writeRecordReal(f, p.v);
    }
  f.writeInt32(position_);
}

// Values go straight into the corners as they are read, so a false result can leave some of them
// replaced. Each coordinate is limited to kMaxCoordinate either way, and position_ changes only
// once the whole record has been read.
bool ELEFreeDistort::readFavorite(QXFile& f) {
  for (auto* set : {&source, &destination})
    for (HostRealPoint& p : *set)
      for (double* v : {&p.h, &p.v}) {
        if (!f.isGood() || !readRecordReal(f, *v)) return false;
        *v = std::clamp(*v, -kMaxCoordinate, kMaxCoordinate);
      }
  int32_t at = 0;
  if (!f.isGood() || !f.readInt32(at)) return false;
  position_ = clampPosition(at);
  return true;
}

}  // namespace vestora
