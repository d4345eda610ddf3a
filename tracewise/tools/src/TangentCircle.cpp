/*
 * Runs an interactive tool that builds a circle touching two path segments. The host's cursor,
 * press, drag, release and draw messages drive one phase value in the shared tool state, and that
 * phase decides what each message does. Locating fills two path hits; the geometry kernel turns
 * these into a circle and two tangent points, which the annotator previews and which a release
 * turns into a real path. A radius of zero means there is no circle, so every search starts by
 * zeroing it. Annotations are invalidated both before and after a change, so the old picture goes
 * and the new one appears.
 */
#include "tracewise/tools/TangentCircle.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/KeyLatches.h"
#include "tracewise/geometry/TangentCircle.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/PathCreation.h"
#include "tracewise/toolbase/PathHits.h"
#include "tracewise/toolbase/ToolCircle.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/toolbase/Units.h"
#include "tracewise/tools/CircleByPoints.h"
#include "tracewise/tools/ToolHits.h"
#include "tracewise/tools/ToolLinks.h"

namespace tracewise {

namespace {

using namespace tc;

// The tool is linked under these names in installTangentCircle; the annotator name is used again
// when the tool is selected and deselected, so it has to stay the same in all three places.
constexpr const char* kToolName = "Tangent Circle Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseTCAnnotator";
constexpr const char* kSnapControl = "A v i o";
// On-canvas sizes in pixels (times the UI scale): the square a mark invalidates and the
// one it draws, the margin of the band between the two points, the centre cross's reach.
constexpr double kMarkInvalidPixels = 24, kMarkPixels = 16, kBandMarginPixels = 12,
                 kCentreCrossPixels = 6;
constexpr double kMarkLineWidth = 3;
// The guide line from the first point to the current one.
constexpr HostRGBColor kGuideColor{0xCCCC, 0xCCCC, 0xCCCC};
// A Ctrl drag moves the drag point at this fraction of the cursor's speed.
constexpr double kSlowDragFactor = 0.1;
// The key-hint states: nothing located, a second path found while tracking, while
// dragging (or a drag from the first path), and the radius dragged from the second path.
constexpr uint8_t kKeysIdle = 0, kKeysSecond = 1, kKeysDragging = 2, kKeysRadius = 3;

twgeom::GeomPoint geom(const HostRealPoint& p) { return {p.h, p.v}; }
HostRealPoint host(const twgeom::GeomPoint& p) { return {p.x, p.y}; }
HostRealPoint midpoint(const HostRealPoint& a, const HostRealPoint& b) {
  return {(a.h + b.h) / 2, (a.v + b.v) / 2};
}
double distance(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(b.h - a.h, b.v - a.v);
}

// Kernel hits carry a path id in place of the host's art handle. fromKernel reverses this with
// artOf and narrows the segment index to the 16 bits that host hits use.
twgeom::PathHit toKernel(const PathHit& h) {
  return {HostPathGeometry::idOf(h.path), h.segmentIndex, h.t, geom(h.point)};
}
PathHit fromKernel(const twgeom::PathHit& g) {
  PathHit h;
  h.path = HostPathGeometry::artOf(g.path);
  h.segmentIndex = static_cast<int16_t>(g.segment);
  h.t = g.t;
  h.point = host(g.point);
  return h;
}

// A zero radius stands for no circle, and the upper limit keeps oversized results from being drawn
// or created; drawConstruction and mouseUp share this one test.
bool previewable(const ToolCircle& c) { return c.radius > 0 && c.radius <= kMaxToolCircleRadius; }

// The circle's anchors: at the first tangent point, then the second tangent point and the
// middle of the longer arc between them, in the order the clockwise run meets them.
void buildCircleSegments(const ToolCircle& circle, const HostRealPoint& first,
                         const HostRealPoint& second, std::vector<HostPathSegment>& segments) {
  constexpr double pi = std::numbers::pi;
  const HostRealPoint& o = circle.centre;
  // Both angles are wrapped first, so their difference d stays within one turn and a single added
  // turn is enough to make any later arc positive.
  const double a1 = wrapAngle(std::atan2(first.v - o.v, first.h - o.h));
  const double a2 = wrapAngle(std::atan2(second.v - o.v, second.h - o.h));
  double d = a1 - a2;
  double m = (a1 + a2) / 2;
  // The plain average of two angles lies in the arc that does not cross angle zero. When that arc
  // is the shorter one, half a turn moves m to the middle of the longer one: 0 and 90 degrees
  // average 45, and m becomes 225. For 10 and 350 degrees the average, 180, is already right.
  if (std::abs(d) <= pi) m += pi;
  if (d < 0) d += 2 * pi;
  double f = a1 - m;
  if (f < 0) f += 2 * pi;
  // This is the heading of clockwise travel at the first point, a quarter turn behind its angle.
  const double start = wrapAngle(a1 - pi / 2);
  // Arcs are measured clockwise from the first point: f reaches the middle anchor and d the second
  // tangent point. For 0 and 90 degrees, f is 135 and d is 270, so the middle comes first and e is
  // the remaining 135 to the second point.
  double arc1 = f, e = m - a2;
  // Here the second tangent point comes before the middle. With the first point at 90 degrees and
  // the second at 0, d is 90 and f is 225, so the run covers 90 and then e, which is 0 - 225 + 360
  // = 135.
  if (d < f) arc1 = d, e = a2 - m;
  if (e < 0) e += 2 * pi;
  makeCircleSegmentsWithAnchors(o, circle.radius, start, arc1, e, segments);
}

// The phase starts at kFirstPath. A click on a path leads to kSecondPath, while a drag from that
// path leads to kDragFromFirst. In kSecondPath a drag from a located second point becomes
// kDragRadius. A release in any of these three later phases ends the construction, with or without
// a circle. kLocked holds while the insertion place is not editable, and kCancelled lasts from an
// Escape during a drag until the button is released.
class TangentCircle {
 public:
  explicit TangentCircle(TracewiseNeoPlugin& plugin) : p_(plugin), s_(plugin.tool) {}

  static constexpr uint8_t keyCode = kTangentCircleCode;
  // The two results equal kKeysSecond and kKeysIdle, so the key hints match whether a second path
  // is held.
  uint8_t resumedKeyState() const { return secondHit_.path != nullptr ? 1 : 0; }

  // Hits and drag flags may remain from an earlier use of the tool, so they are dropped before the
  // phase returns to the first path.
  void select() {
    selectConstructionTool(p_, kTangentCircleCode, kAnnotatorName);
    expireCursorTip(p_, 0);
    slowDrag_ = dialogOpen_ = false;
    clearHits();
    s_.pointer.phase = kFirstPath;
  }

  void deselect() { deselectConstructionTool(p_, kAnnotatorName); }

  void reset() {
    expireCursorTip(p_, 0);
    clearHits();
    s_.cursorTips[0].visible = false;
    s_.pointer.phase = kFirstPath;
  }

  // Modifiers and positions are refreshed first because the steps after it read them; the editable
  // check follows, since it can change the phase that picks the branch.
  HostErr trackCursor(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    follow(m);
    updateEditable();
    if (ptr.phase == kFirstPath) {
      // The old mark has to be invalidated while its position is still known, because locate
      // writes to the same hit.
      if (firstHit_.path != nullptr) invalidateMark(firstHit_.point);
      // first_ falls back to the bare cursor when no path is near, so updateInfo has a position to
      // show even without a hit.
      first_ = m.cursor;
      if (locate(m, firstHit_)) {
        first_ = firstHit_.point;
        invalidateMark(first_);
      }
      toggleAddPointsTip(alt_);
    } else if (ptr.phase == kSecondPath) {
      findCircle(m, false);
    }
    refreshCursorTips(p_, ptr.previousTracked, ptr.tracked);
    return 0;
  }

  HostErr mouseDown(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    pressPointer(ptr, m);
    ptr.tracked = m.cursor;
    // The insertion art is resolved at the press and used by create() at the release.
    if (insertionEditable()) resolveInsertionArt(s_.insertionArt);
    updateInfo();
    return 0;
  }

  HostErr drag(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    const bool atDown = m.cursor.h == ptr.mouseDown.h && m.cursor.v == ptr.mouseDown.v;
    // A drag begins only once the cursor leaves the press position, so a still press remains a
    // click. After Escape, escCancelled stops the same press from starting another drag.
    if (!ptr.escCancelled && !ptr.dragging && !atDown) {
      ptr.moved = ptr.dragging = true;
      ptr.mousePhase = 1;
      startDrag();
    } else if (ptr.dragging) {
      // moved is true for the first message of a drag only; dragging stays true until the release.
      ptr.moved = false;
    }
    if (!ptr.dragging) return 0;
    follow(m);
    if (ptr.phase == kDragFromFirst) findCircle(m, true);
    else if (ptr.phase == kDragRadius) dragRadius(m);
    refreshCursorTips(p_, ptr.previousTracked, ptr.tracked);
    return 0;
  }

  // Completes a click or a drag. The cancelled case is tested first, so that the release after an
  // Escape cannot create anything.
  HostErr mouseUp(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.mousePhase = 2;
    follow(m);
    if (ptr.escCancelled) {
      ptr.escCancelled = false;
      ptr.phase = kFirstPath;
      clearHits();
      // Searching again at once lets a path under the cursor be marked without waiting for the
      // next movement.
      if (locate(m, firstHit_)) {
        first_ = firstHit_.point;
        invalidateMark(first_);
      }
    } else if (ptr.phase == kFirstPath && firstHit_.path != nullptr) {
      ptr.phase = kSecondPath;
      // The guide line starts with no length, instead of running to a point left from an earlier
      // construction.
      current_ = first_;
    } else if (ptr.phase >= kSecondPath && ptr.phase <= kDragRadius) {
      if (secondHit_.path != nullptr) {
        broadcastToolKeys(p_, kTangentCircleCode, kKeysIdle);
        // The dialog runs before the radius is tested because its callback can replace the circle
        // or leave none.
        if (confirmRadius() && previewable(s_.circle)) create();
      }
      // This runs even when no second path was held, so a click on empty canvas gives up the first
      // point too.
      finishConstruction();
    }
    updateEditable(true);
    ptr.dragging = false;
    invalidateAnnotations(p_);
    return 0;
  }

  HostErr draw(HostAnnotatorMessage& m) {
    // Only the view being worked in shows the construction; other views of the document draw
    // nothing.
    if (m.invalidationRectCount <= 0 || m.view != s_.currentView) return 0;
    const int32_t phase = s_.pointer.phase;
    if (phase != kLocked && phase != kCancelled) drawConstruction(m.drawer, phase);
    if (s_.cursorTips[0].visible) drawVisibleCursorTip(p_, m.drawer, s_.pointer.tracked);
    return 0;
  }

 private:
  const TracewisePreferences& prefs() const { return p_.preferences; }

  // Shift and Alt are sampled once per message so that the cursor, the tips and the geometry agree
  // on them. Control and Escape are read directly where they matter.
  void follow(const HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    ptr.previousTracked = ptr.tracked;
    ptr.tracked = m.cursor;
    shift_ = qxshared::keyDown(VK_SHIFT);
    alt_ = qxshared::keyDown(VK_MENU);
  }

  // `released`: after a release the editable cursor is the plain crosshair.
  void updateEditable(bool released = false) {
    PointerState& ptr = s_.pointer;
    // Locking overrides any phase, and unlocking starts again at the first path rather than
    // resuming the interrupted phase.
    if (!insertionEditable()) ptr.phase = kLocked;
    else if (ptr.phase == kLocked) ptr.phase = kFirstPath;
    // Alt shows the cursor of the mode the add-points setting does not name.
    const bool alternate = !released && alt_ != prefs().TCAddPointsToExisting;
    // The alternate cursor needs alt_ and the setting to differ, which is also the test in
    // addsPoints(): with the setting on it shows while Alt is up, and with the setting off while
    // Alt is down.
    setToolCursor(p_, ptr.phase == kLocked ? kLayerLockedCursor
                      : alternate          ? kTangentCircleAlternateCursor
                                           : kCrosshairCursor);
  }

  bool locate(const HostToolMessage& m, PathHit& hit) {
    const ToolPathSearch search{prefs().TCSnapWithoutSG, prefs().TCSnapTolerance,
                                PathHitOptions{true, false, true}, kSnapControl};
    return locatePathUnderCursor(p_, finder_, m, search, hit);
  }

  // Zeroing the radius along with the hits keeps a circle from outliving the paths it was found
  // on.
  void clearHits() {
    firstHit_ = secondHit_ = firstTangent_ = secondTangent_ = {};
    s_.circle.radius = 0;
  }

  // Whether this click adds anchors to the touched paths (Alt inverts the setting).
  bool addsPoints() const { return prefs().TCAddPointsToExisting != alt_; }

  // addPointsTip_ makes this react to a change of the key rather than its state, so repeated calls
  // with Alt held show the tip once. The text names the inverted mode: with the setting on, Alt
  // announces that it is disabled.
  void toggleAddPointsTip(bool altDown) {
    if (altDown && !addPointsTip_) {
      addPointsTip_ = true;
      showCursorTip(p_, 0,
                    prefs().TCAddPointsToExisting ? "Add Points: Disabled" : "Add Points: Enabled");
    } else if (!altDown && addPointsTip_) {
      addPointsTip_ = false;
      expireCursorTip(p_, 0);
    }
  }

  // Shows a tip unless Alt keeps the add-points tip readable.
  void showResultTip(const std::string& text) {
    const CursorTip& tip = s_.cursorTips[0];
    // The unsigned 32-bit difference survives a wrap of the tick counter: shown at 0xFFFFFFF0 and
    // read at 0x10, the age is 0x20, or 32.
    const bool recent =
        tip.visible && static_cast<uint32_t>(toolTicks(p_) - tip.shownAt) < kCursorTipLifetimeMs;
    if (alt_ && recent) return;
    showCursorTip(p_, 0, text);
  }

  // The points may come in any order, as the box is built from their smallest and largest view
  // coordinates. The margin is in screen pixels, so it does not grow with the zoom.
  void invalidateViewBox(const HostRealPoint& a, const HostRealPoint& b, double marginPixels) {
    if (s_.currentView == nullptr || sAIAnnotator == nullptr) return;
    const HostViewPoint u = artworkToView(p_, a), v = artworkToView(p_, b);
    const int32_t g = scaledPixels(marginPixels, p_.uiScale);
    const HostViewRect rect{std::min(u.h, v.h) - g, std::min(u.v, v.v) - g, std::max(u.h, v.h) + g,
                            std::max(u.v, v.v) + g};
    sAIAnnotator->InvalAnnotationRect(nullptr, &rect);
  }
  // At a UI scale of 1 this reaches 12 pixels from the point, while drawMark reaches 8 plus half
  // of its 3-pixel line, so an old mark is covered in full.
  void invalidateMark(const HostRealPoint& p) { invalidateViewBox(p, p, kMarkInvalidPixels / 2); }
  void invalidateBand(const HostRealPoint& a, const HostRealPoint& b) {
    invalidateViewBox(a, b, kBandMarginPixels);
  }
  // Works on the circle held at the moment of the call, so it has to run before the radius is
  // changed and again after a new circle is adopted.
  void invalidateCircle() { invalidateCircleSquare(p_, s_.circle.centre, s_.circle.radius); }

  // The tangent points are kept apart from the hits: hits say where the user pointed, and tangents
  // where the circle touches, which is where lines are drawn to and anchors added.
  void adopt(const twgeom::TangentCircleResult& r) {
    s_.circle.centre = host(r.centre);
    s_.circle.radius = r.radius;
    firstTangent_ = fromKernel(r.firstTangent);
    secondTangent_ = fromKernel(r.secondTangent);
  }

  // A failure leaves s_.circle untouched, so the caller has to zero the radius beforehand, as
  // findCircle does.
  bool findAnchored() {
    const HostPathGeometry paths;
    twgeom::TangentCircleResult r;
    if (!twgeom::findAnchoredCircle(
            paths, toKernel(firstHit_), HostPathGeometry::idOf(secondHit_.path),
            secondHit_.segmentIndex, secondHit_.t, geom(current_), context_, r))
      return false;
    adopt(r);
    return true;
  }

  // The radius is in artwork points, so values in document scale are divided by it before the
  // call. A failure leaves the radius at zero. The reference is the midpoint of the two hits for a
  // default or dialog radius, and the drag point for a dragged one.
  bool findOfRadius(double radius, const HostRealPoint& reference) {
    s_.circle.radius = 0;
    const HostPathGeometry paths;
    twgeom::TangentCircleResult r;
    if (!twgeom::findCircleOfRadius(paths, toKernel(firstHit_), toKernel(secondHit_), radius,
                                    geom(reference), r))
      return false;
    adopt(r);
    return true;
  }

  std::string length(double points) const {
    return formatLength(points, p_.documentScale, currentRulerUnit());
  }

  // The circle for the cursor over the second path (tracking in phase 2, or dragging from
  // the first path).
  void findCircle(const HostToolMessage& m, bool dragging) {
    PointerState& ptr = s_.pointer;
    // The band and mark of the previous message are invalidated before current_ and the second hit
    // are replaced.
    invalidateBand(first_, current_);
    if (secondHit_.path != nullptr) invalidateMark(secondHit_.point);
    if (qxshared::keyDown(VK_ESCAPE)) {
      expireCursorTip(p_, 0);
      clearHits();
      invalidateAnnotations(p_);
      // While tracking, Escape steps back to the first path at once. During a drag the button is
      // still down, so the cancelled phase makes the remaining drag messages idle until mouseUp
      // resets it.
      if (dragging) {
        ptr.phase = kCancelled;
        ptr.escCancelled = true;
      } else if (ptr.phase == kSecondPath) {
        ptr.phase = kFirstPath;
      }
      return;
    }
    toggleAddPointsTip(alt_);
    invalidateCircle();
    s_.circle.radius = 0;
    current_ = m.cursor;
    // The earlier state is remembered so that key hints are sent only when a second path is gained
    // or lost, not on every movement.
    const bool had = secondHit_.path != nullptr;
    locate(m, secondHit_);
    // Another segment of the first path is accepted, but the very same segment is not: with the
    // first hit on segment 2, segment 3 of that path counts as a second hit and segment 2 is
    // dropped.
    if (secondHit_.path == nullptr ||
        (secondHit_.path == firstHit_.path && secondHit_.segmentIndex == firstHit_.segmentIndex)) {
      secondHit_ = {};
      if (!alt_) expireCursorTip(p_, 0);
    } else {
      current_ = secondHit_.point;
      invalidateMark(current_);
      if (!shift_) {
        // Shift has just been let go, so the default-radius tip is out of date. With Alt held,
        // clearing addPointsTip_ makes the toggle see a new press and show its own tip again.
        if (defaultRadiusTip_) {
          defaultRadiusTip_ = false;
          if (alt_) {
            addPointsTip_ = false;
            toggleAddPointsTip(true);
          } else {
            expireCursorTip(p_, 0);
          }
        }
        if (findAnchored()) {
          invalidateCircle();
        } else {
          showCursorTip(p_, 0, "No Anchored Circle Found");
          // Dropping the hit means a click here creates nothing and a drag from here does not set
          // a radius.
          secondHit_ = {};
        }
      } else {
        // Unlike the anchored case, a miss keeps the second hit, so the user can still drag out
        // another radius from it or try one in the radius dialog.
        defaultRadiusTip_ = true;
        std::string text = "No Circle At Default Radius";
        // The stored default includes the document scale: at a scale of 10, a default of 50
        // searches for a radius of 5 in artwork points.
        if (findOfRadius(prefs().TCDefaultRadius / p_.documentScale,
                         midpoint(firstHit_.point, secondHit_.point))) {
          invalidateCircle();
          text = "Default Radius: " + length(s_.circle.radius);
        }
        showResultTip(text);
      }
    }
    if (!dragging && sAIDocument != nullptr) sAIDocument->RedrawDocument();
    const bool has = secondHit_.path != nullptr;
    if (has && !had)
      broadcastToolKeys(p_, kTangentCircleCode, dragging ? kKeysDragging : kKeysSecond);
    else if (had && !has) broadcastToolKeys(p_, kTangentCircleCode, kKeysIdle);
  }

  void startDrag() {
    PointerState& ptr = s_.pointer;
    if (ptr.phase == kFirstPath && firstHit_.path != nullptr) {
      ptr.phase = kDragFromFirst;
      broadcastToolKeys(p_, kTangentCircleCode, kKeysDragging);
    } else if (ptr.phase == kSecondPath && secondHit_.path != nullptr) {
      ptr.phase = kDragRadius;
      // The drag is measured from the snapped second point rather than from where the button went
      // down, so it starts at length zero.
      drag_ = current_;
      slowDrag_ = false;
      invalidateAnnotations(p_);
      broadcastToolKeys(p_, kTangentCircleCode, kKeysRadius);
    } else if (ptr.phase == kSecondPath) {
      // No second path is held, so the drag goes on searching for one from the first path.
      ptr.phase = kDragFromFirst;
    }
  }

  // A drag from the second point: the radius is the drag's length.
  void dragRadius(const HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    if (qxshared::keyDown(VK_ESCAPE)) {
      expireCursorTip(p_, 0);
      clearHits();
      s_.cursorTips[0].visible = false;
      invalidateAnnotations(p_);
      ptr.phase = kCancelled;
      ptr.escCancelled = true;
      broadcastToolKeys(p_, kTangentCircleCode, kKeysIdle);
      return;
    }
    toggleAddPointsTip(alt_);
    invalidateBand(current_, drag_);
    // The first message with Control down only notes the anchor, so the drag point does not jump.
    // After that it covers a tenth of the distance: with the anchor at 100 and the cursor at 150,
    // it is at 105. Letting go of Control puts it back on the cursor.
    if (qxshared::keyDown(VK_CONTROL)) {
      if (!slowDrag_) {
        slowDrag_ = true;
        slowAnchor_ = ptr.tracked;
      } else {
        drag_ = {slowAnchor_.h + (m.cursor.h - slowAnchor_.h) * kSlowDragFactor,
                 slowAnchor_.v + (m.cursor.v - slowAnchor_.v) * kSlowDragFactor};
      }
    } else {
      slowDrag_ = false;
      drag_ = m.cursor;
    }
    invalidateCircle();
    const double dragged = distance(current_, drag_);
    // Rounds the length and keeps the direction by scaling both components: a length of 47 rounded
    // to 50 multiplies them by 50/47. The test for zero guards that division.
    if (shift_ && dragged > 0) {
      const double rounded = roundToZoomStep(dragged, currentViewZoom(p_), currentRulerUnit());
      drag_ = {current_.h + (drag_.h - current_.h) * rounded / dragged,
               current_.v + (drag_.v - current_.v) * rounded / dragged};
    }
    invalidateBand(current_, drag_);
    const double radius = distance(current_, drag_);
    // The search runs before either text is built, so the success text shows the radius of the
    // circle actually adopted, and the failure text the one asked for.
    const std::string text = findOfRadius(radius, drag_) ? "Radius: " + length(s_.circle.radius)
                                                         : "No Circle of Radius: " + length(radius);
    invalidateCircle();
    if (!(alt_ && s_.cursorTips[0].visible)) showCursorTip(p_, 0, text);
  }

  // The radius dialog when the settings ask for it (not after a dragged radius); false
  // when the user cancelled it.
  bool confirmRadius() {
    if (!prefs().TCAskForRadius || s_.pointer.phase == kDragRadius) return true;
    TracewisePreferences& settings = p_.preferences;
    // The dialog reads and writes its value through the default radius preference, so the user's
    // own default is kept here and put back below.
    const double kept = settings.TCDefaultRadius;
    // An anchored circle opens the dialog at its own radius. If the default is 20 and the circle
    // 35, the field starts at 35; cancelling restores 20, while accepting with TCAskUpdatesDefault
    // on leaves 35 or whatever was typed.
    if (!shift_ && s_.circle.radius != 0)
      settings.TCDefaultRadius = s_.circle.radius * p_.documentScale;
    expireCursorTip(p_, 0);
    dialogOpen_ = true;
    const HostRealPoint reference = midpoint(firstHit_.point, secondHit_.point);
    // The callback runs inside this call for each radius the user enters. It invalidates the old
    // circle before the search, and the new one only when found.
    const int32_t answer = runTangentCircleRadiusDialog(p_, [this, reference](double shown) {
      invalidateCircle();
      const bool found = findOfRadius(shown / p_.documentScale, reference);
      if (found) invalidateCircle();
      return found;
    });
    dialogOpen_ = false;
    // What the dialog showed becomes the default only when the settings say so.
    if (answer != 1 || !settings.TCAskUpdatesDefault) settings.TCDefaultRadius = kept;
    return answer == 1;
  }

  // Inserting an anchor renumbers the segments after it, so the second tangent is adjusted before
  // its own insertion when both lie on one path. It is a copy, which leaves secondTangent_
  // unchanged for create().
  void addPoints() {
    const PathHit a = firstTangent_;
    PathHit b = secondTangent_;
    if (a.path == nullptr || b.path == nullptr) return;
    if (insertAnchorOnSegment(a.path, a.segmentIndex, a.t, std::nullopt) && b.path == a.path) {
      if (b.segmentIndex > a.segmentIndex) {
        // With the first on segment 2 and the second on 5, the second is now on 6 and its t still
        // holds. A lower index needs no change.
        ++b.segmentIndex;
      } else if (b.segmentIndex == a.segmentIndex) {
        // The first anchor split this segment in two: the second point is on one of the
        // halves, found by its position.
        const HostPathGeometry paths;
        std::vector<twgeom::PathHit> feet;
        twgeom::collectPerpendicularFeet(paths, HostPathGeometry::idOf(b.path),
                                         {a.segmentIndex, a.segmentIndex + 1}, geom(b.point),
                                         context_, feet);
        // Without a foot on either half there is no position for the second anchor, so the path
        // keeps just the first.
        if (feet.empty()) return;
        const twgeom::PathHit& f = feet[twgeom::nearestFootIndex(feet, geom(b.point))];
        b.segmentIndex = static_cast<int16_t>(f.segment);
        b.t = f.t;
      }
    }
    insertAnchorOnSegment(b.path, b.segmentIndex, b.t, std::nullopt);
  }

  void create() {
    // Anchors go in while the stored segment indices still describe the paths. The circle is built
    // afterwards from tangent positions, which the insertion does not change.
    if (addsPoints()) addPoints();
    if (sAIMatchingArt != nullptr) sAIMatchingArt->DeselectAll();
    buildCircleSegments(s_.circle, firstTangent_.point, secondTangent_.point, s_.segments);
    // Named only when the host made the circle.
    if (createPathFromSegments(s_.insertionArt, s_.segments, true, false, false) != nullptr)
      pluginbase::setUndoRedoNames(kTangentCircleUndo);
  }

  void finishConstruction() {
    expireCursorTip(p_, 0);
    clearHits();
    s_.cursorTips[0].visible = false;
    s_.pointer.phase = kFirstPath;
  }

  // The first point while looking for the first path; then the current point with the
  // vector to it from the first point: width, height, angle in degrees in [0, 360) and
  // length.
  void updateInfo() {
    // Each value pairs with the id at the same place in vars, and -1 ends the ids without a value
    // of its own. From (0, 0) to (3, 4) the values are width 3, height 4, an angle of about 53.13
    // and length 5.
    if (sAITool == nullptr || s_.pointer.phase == kLocked) return;
    if (s_.pointer.phase == kFirstPath) {
      const int32_t vars[] = {15, 16, -1};
      const void* values[] = {&first_.h, &first_.v};
      sAITool->SetToolInfoVarValues(vars, values);
      return;
    }
    const HostRealPoint& at = current_;
    const double w = at.h - first_.h, h = at.v - first_.v;
    const double angle = wrapAngle(std::atan2(h, w)) * 180 / std::numbers::pi;
    const double length = std::hypot(w, h);
    const int32_t vars[] = {15, 16, 2, 3, 5, 4, -1};
    const void* values[] = {&at.h, &at.v, &w, &h, &angle, &length};
    sAITool->SetToolInfoVarValues(vars, values);
  }

  void drawMark(HostAnnotatorDrawer drawer, const HostRealPoint& p) {
    const HostViewPoint v = artworkToView(p_, p);
    const int32_t h = static_cast<int32_t>(kMarkPixels / 2);
    const HostViewRect r{v.h - h, v.v - h, v.h + h, v.v + h};
    sAIAnnotatorDrawer->DrawRect(drawer, &r, 0);
  }

  void drawConstruction(HostAnnotatorDrawer drawer, int32_t phase) {
    // Lines thicken with the UI scale up to a limit: 1.5 at scale 1, and 2.25 from scale 1.5
    // upwards.
    const double w = std::min(p_.uiScale, 1.5) * 1.5;
    const HostRGBColor color = annotationColor(prefs().TCAnnoColor);
    sAIAnnotatorDrawer->SetMode(drawer, 1, 1);
    // While the radius dialog is open the guide and marks are hidden, but the circle below is
    // still drawn so that each entered radius can be previewed.
    if (!dialogOpen_) {
      if (phase >= kSecondPath && phase <= kDragRadius) {
        sAIAnnotatorDrawer->SetColor(drawer, &kGuideColor);
        sAIAnnotatorDrawer->SetLineWidth(drawer, w);
        if (phase == kDragRadius) drawAnnotationLine(p_, drawer, current_, drag_);
        else drawAnnotationLine(p_, drawer, first_, current_);
      }
      sAIAnnotatorDrawer->SetColor(drawer, &color);
      sAIAnnotatorDrawer->SetLineWidth(drawer, kMarkLineWidth);
      if (firstHit_.path != nullptr) drawMark(drawer, firstHit_.point);
      if (secondHit_.path != nullptr) drawMark(drawer, secondHit_.point);
    }
    const ToolCircle& c = s_.circle;
    if (firstHit_.path != nullptr && secondHit_.path != nullptr && previewable(c)) {
      sAIAnnotatorDrawer->SetColor(drawer, &color);
      sAIAnnotatorDrawer->SetLineWidth(drawer, w);
      if (prefs().TCAnnotateRadii) {
        drawAnnotationLine(p_, drawer, c.centre, firstTangent_.point);
        drawAnnotationLine(p_, drawer, c.centre, secondTangent_.point);
      }
      if (prefs().TCAnnotateCenter) {
        const HostViewPoint v = artworkToView(p_, c.centre);
        const int32_t h = scaledPixels(kCentreCrossPixels, p_.uiScale);
        const HostViewPoint a{v.h - h, v.v}, b{v.h + h, v.v}, t{v.h, v.v - h}, u{v.h, v.v + h};
        sAIAnnotatorDrawer->DrawLine(drawer, &a, &b);
        sAIAnnotatorDrawer->DrawLine(drawer, &t, &u);
      }
      // The circle takes the layer's preview colour, while the marks, radii and centre cross use
      // the colour from the preferences.
      const HostRGBColor layerColor = currentLayerPreviewColor();
      sAIAnnotatorDrawer->SetColor(drawer, &layerColor);
      drawCircleAnnotation(p_, drawer, c.centre, c.radius);
    }
    // draw() hands the same drawer to the cursor tip next, so the circle's line width and mode are
    // not left set.
    sAIAnnotatorDrawer->SetLineWidth(drawer, 1.0);
    sAIAnnotatorDrawer->SetMode(drawer, 1, 0);
  }

  TracewiseNeoPlugin& p_;
  ToolState& s_;
  // The first two are where the user pointed and the last two where the current circle touches;
  // the tangents mean something only while the circle's radius is above zero.
  PathHit firstHit_, secondHit_, firstTangent_, secondTangent_;
  HostRealPoint first_{}, current_{}, drag_{}, slowAnchor_{};
  bool shift_ = false, alt_ = false;
  // The two tip flags remember which message was last put in the shared cursor tip, so that
  // releasing a key removes its own tip once.
  bool defaultRadiusTip_ = false, addPointsTip_ = false, dialogOpen_ = false, slowDrag_ = false;
  twgeom::GeometryContext context_;
  PathHitFinder finder_;
};

}  // namespace

// The tool and the options callback both hold a reference to the plugin, so the plugin has to
// outlive the link.
void installTangentCircle(TracewiseNeoPlugin& plugin) {
  linkTool(plugin, kToolName, kAnnotatorName, std::make_shared<TangentCircle>(plugin),
           [&plugin] { return editTangentCircleOptions(plugin); });
}

}  // namespace tracewise
