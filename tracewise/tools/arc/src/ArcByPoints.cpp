/*
 * Runs the tool as a state machine over the phases in abp. Clicks lead from the first point to the
 * second and third, with the cursor moving the open point in between; a press and drag sets the
 * second or third point in one gesture. Each move updates A, B and C in the shared ToolState, and
 * build() turns them into shape_, which draw() paints and finish() commits as art when the button
 * is released. Losing an editable insertion point locks the tool, and Escape drops the
 * construction.
 */
#include "tracewise/tools/ArcByPoints.h"

#include <windows.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/KeyLatches.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/PathCreation.h"
#include "tracewise/toolbase/PathQueries.h"
#include "tracewise/toolbase/ToolCircle.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/toolbase/Units.h"
#include "tracewise/tools/CircleByPoints.h"
#include "tracewise/tools/ToolLinks.h"

namespace tracewise {

namespace {

using namespace abp;

// Must match the name of the tool's row in plugin.tools, since installArcByPoints finds the row by
// it.
constexpr const char* kToolName = "Arc by Points Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseABPAnnotator";
constexpr double kPi = std::numbers::pi;
// A third point within this of the tangent's direction at a snapped end (5 degrees) and
// within 12 screen pixels of the tangent ray lands on the ray.
constexpr double kTangentSnapAngle = 0.08726646259971647;
constexpr double kTangentSnapPixels = 12;
// The cursors of joining and slow dragging.
constexpr int32_t kJoinCursor = 16037, kSlowCursor = 16036, kJoinSlowCursor = 16038;
// Platform key codes of the tool's letter keys.
constexpr int kKeyX = 0x58, kKeyJ = 0x4A;
constexpr HostRGBColor kJointLabelColor{65535, 0, 0};

double angleTo(const HostRealPoint& from, const HostRealPoint& to) {
  return wrapAngle(std::atan2(to.v - from.v, to.h - from.h));
}

class ArcByPoints {
 public:
  static constexpr uint8_t keyCode = kArcByPointsCode;
  // Gives the same key-hint states that mouseUp broadcasts when the third point starts to follow:
  // 2 in direction mode, 1 otherwise. Before the third point there are no extra hints, so the
  // result is 0.
  uint8_t resumedKeyState() const {
    const int32_t phase = s_.pointer.phase;
    if (phase != kThirdFollows && phase != kThirdDragged) return 0;
    return direction() ? 2 : 1;
  }
  explicit ArcByPoints(TracewiseNeoPlugin& plugin) : p_(plugin), s_(plugin.tool) {}

  void select() {
    selectConstructionTool(p_, kArcByPointsCode, kAnnotatorName);
    // The shared selection step hides tip 0 only; tip 1 carries this tool's joining message and
    // has to be hidden here.
    s_.cursorTips[1].visible = false;
    start_ = end_ = {};
    shape_ = {};
    s_.pointer.tracked = s_.pointer.current;
    s_.pointer.phase = kReady;
    s_.segments.clear();
  }

  void deselect() { deselectConstructionTool(p_, kAnnotatorName); }

  void reset() {
    shape_.segments.clear();
    s_.cursorTips[0].visible = false;
    expireCursorTip(p_, 0);
    s_.pointer.phase = kReady;
  }

  HostErr mouseDown(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.mousePhase = 0;
    // Taken from the preference again at each press, so a switch with J lasts for one drag and
    // leaves the setting alone.
    joining_ = p_.preferences.ABPAutoJoin;
    latches_.clear();
    pressPointer(ptr, m);
    ptr.current = m.cursor;
    // In the locked phase no branch of drag or mouseUp places a point; trackCursor returns to
    // kReady once the insertion point is editable again.
    if (!setCursor()) ptr.phase = kLocked;
    else resolveInsertionArt(s_.insertionArt);
    updateInfo();
    return 0;
  }

  HostErr trackCursor(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    const TracewisePreferences& prefs = p_.preferences;
    ptr.previousTracked = ptr.tracked;
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    HostRealPoint P = snapCursor(m, kDefaultSnapControl);
    ptr.tracked = P;
    const bool wasSnapped = tangentSnapped_;
    tangentSnapped_ = false;
    const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU);
    // Escape acts here only while B or C follows the cursor; a drag handles it by itself. The
    // phase changes before the branches below, so this same event already looks for a new first
    // point.
    if (qxshared::keyDown(VK_ESCAPE) &&
        (ptr.phase == kSecondFollows || ptr.phase == kThirdFollows)) {
      expireCursorTip(p_, 0);
      invalidateAnnotations(p_);
      ptr.phase = kReady;
      A() = P;
      broadcastToolKeys(p_, kArcByPointsCode, 0);
    }
    if (!setCursor()) ptr.phase = kLocked;
    else if (ptr.phase == kLocked) ptr.phase = kReady;
    if (ptr.phase == kReady) {
      if (prefs.ABPSnapToEndpoints) {
        // The search result stays in start_ after the point is placed: a path that is not null
        // keeps A on the anchor in mouseUp and later supplies the tangent to snap to.
        findArcAnchorHit(ptr.current, snapTolerance(), start_);
        A() = start_.path != nullptr ? start_.point : P;
      } else {
        A() = P;
      }
      // All three points start together, so nothing of the last arc's geometry is left when the
      // next one begins.
      B() = C() = A();
      invalidateAnnotations(p_);
    } else if (ptr.phase == kSecondFollows) {
      followSecond(P, shift);
      if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
    } else if (ptr.phase == kThirdFollows) {
      C() = P;
      // Alt is read on each event, so the direction moves between A and B as the key goes down and
      // up.
      secondEnd_ = alt;
      if (direction()) {
        // Shift wins over tangent snapping, as the angle step and the path's tangent could ask for
        // different directions.
        if (shift) {
          C() = constrainedAbout(base(), P);
          ptr.tracked = C();
        } else if (prefs.ABPSnapToTangentJoins && (start_.path || end_.path)) {
          snapTrackCandidates();
        }
      }
      build();
      if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
      thirdPointTip();
    }
    if (tangentSnapped_ != wasSnapped) invalidateAnnotations(p_);
    refreshCursorTips(p_, ptr.previous, ptr.current);
    updateInfo();
    return 0;
  }

  HostErr drag(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    const TracewisePreferences& prefs = p_.preferences;
    if (!ptr.escCancelled) {
      const bool atDown = m.cursor.h == ptr.mouseDown.h && m.cursor.v == ptr.mouseDown.v;
      // The phase advances only on the first event away from the press point, so a click with no
      // movement stays a click. From kSecondFollows the drag goes straight to the third point,
      // with B left where it last followed the cursor. The moved flag is true for that first event
      // and false from the next one on.
      if (!ptr.dragging && !atDown) {
        ptr.moved = ptr.dragging = true;
        ptr.mousePhase = 1;
        if (ptr.phase == kReady) {
          ptr.phase = kSecondDragged;
        } else if (ptr.phase == kSecondFollows || ptr.phase == kThirdFollows) {
          ptr.phase = kThirdDragged;
          broadcastToolKeys(p_, kArcByPointsCode, direction() ? 4 : 3);
        }
      } else if (ptr.dragging) {
        ptr.moved = false;
      }
    }
    if (!ptr.dragging) return 0;
    if (!ptr.escCancelled && ptr.phase != kLocked) {
      // The button is still down, so the cancelled state has to last until the release: kCancelled
      // matches no branch below, and mouseUp clears escCancelled and returns to kReady.
      if (qxshared::keyDown(VK_ESCAPE)) {
        updateInfo();
        expireCursorTip(p_, 0);
        ptr.escCancelled = true;
        invalidateAnnotations(p_);
        ptr.phase = kCancelled;
        broadcastToolKeys(p_, kArcByPointsCode, 0);
        return 0;
      }
      // Every latch is read so that each key's press counts once.
      const bool down = latches_.pressed(VK_OEM_4), up = latches_.pressed(VK_OEM_6),
                 x = latches_.pressed(kKeyX);
      // Several of these keys in one event still flip the mode once.
      if (down || up || x) toggleDirection(true);
    }
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    HostRealPoint P = snapCursor(m, kDefaultSnapControl);
    ptr.tracked = P;
    const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU);
    const bool wasSnapped = tangentSnapped_;
    tangentSnapped_ = false;
    if (ptr.phase == kSecondDragged) {
      followSecond(P, shift);
    } else if (ptr.phase == kThirdDragged) {
      // Slow dragging measures from the cursor position at which Ctrl went down. With a divider of
      // 10, an anchor at 100 and the cursor at 150, the point lies at 100 + 50 / 10 = 105. Once
      // Ctrl is up, C goes back to the snapped cursor.
      if (qxshared::keyDown(VK_CONTROL)) {
        if (!slow_) {
          slow_ = true;
          slowAnchor_ = slowPoint_ = ptr.current;
          C() = P;
        } else {
          const double k = prefs.ABPSlowDragDivider;
          slowPoint_ = {slowAnchor_.h + (ptr.current.h - slowAnchor_.h) / k,
                        slowAnchor_.v + (ptr.current.v - slowAnchor_.v) / k};
          C() = ptr.tracked = slowPoint_;
        }
      } else {
        slow_ = false;
        C() = P;
      }
      if (latches_.pressed(kKeyJ)) {
        joining_ = !joining_;
        showCursorTip(p_, 1, joining_ ? "Joining: Enabled" : "Joining: Disabled");
      }
      secondEnd_ = alt;
      if (direction()) {
        if (shift) {
          // Constrains C rather than P, so that a slowed position is kept.
          C() = constrainedAbout(base(), C());
          ptr.tracked = C();
        } else if (prefs.ABPSnapToTangentJoins) {
          snapDragCandidates();
        }
      }
      build();
      thirdPointTip();
      setToolCursor(p_, slow_ ? (joining_ ? kJoinSlowCursor : kSlowCursor)
                              : (joining_ ? kJoinCursor : kCrosshairCursor));
    }
    if (tangentSnapped_ != wasSnapped) invalidateAnnotations(p_);
    refreshCursorTips(p_, ptr.previous, ptr.current);
    updateInfo();
    return 0;
  }

  HostErr mouseUp(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.mousePhase = 2;
    const bool shift = qxshared::keyDown(VK_SHIFT);
    ptr.current = m.cursor;
    HostRealPoint P = snapCursor(m, kDefaultSnapControl);
    ptr.tracked = P;
    slow_ = false;
    if (ptr.escCancelled) {
      ptr.escCancelled = false;
      // Forgets the snapped start, so the first point is free until trackCursor searches again.
      start_ = {};
      ptr.phase = kReady;
      A() = P;
    } else if (ptr.phase == kReady) {
      // A snapped start keeps A on its anchor; the release position could lie slightly off it, and
      // joinArc looks for the path again exactly at the arc's end.
      if (start_.path == nullptr) A() = P;
      B() = ptr.tracked;
      ptr.phase = kSecondFollows;
      shape_.segments.clear();
    } else if (ptr.phase == kSecondFollows || ptr.phase == kSecondDragged) {
      // The constraint is applied again because P comes fresh from this event. A snapped second
      // point keeps the anchor's position instead.
      if (shift) P = ptr.tracked = constrainedAbout(A(), P);
      if (end_.path == nullptr) B() = P;
      C() = B();
      // Two equal points span no arc, so the third point starts only when B differs from A in at
      // least one coordinate.
      if (!(A().h == B().h && A().v == B().v)) {
        ptr.phase = kThirdFollows;
        build();
        broadcastToolKeys(p_, kArcByPointsCode, direction() ? 2 : 1);
      }
    } else if (ptr.phase == kThirdFollows || ptr.phase == kThirdDragged) {
      // C is not taken from the release: the arc committed uses the C of the last move, with its
      // slowing, constraint or snap. An arc that could not be built leaves no art, yet the
      // construction still ends and the tool is ready again.
      if (!shape_.segments.empty()) {
        build();
        finish();
      }
      expireCursorTip(p_, 0);
      ptr.phase = kReady;
      start_ = end_ = {};
      broadcastToolKeys(p_, kArcByPointsCode, 0);
    }
    if (!setCursor()) ptr.phase = kLocked;
    ptr.dragging = false;
    invalidateAnnotations(p_);
    updateInfo();
    return 0;
  }

  // Increase Diameter: toggles direction mode (the setting itself).
  HostErr step(bool up) {
    if (!up || s_.pointer.phase == kLocked) return 0;
    toggleDirection(false);
    return 0;
  }

  HostErr draw(HostAnnotatorMessage& m) {
    // Annotations are drawn only in the view that the tool is working in.
    if (m.invalidationRectCount <= 0 || m.view != s_.currentView) return 0;
    const TracewisePreferences& prefs = p_.preferences;
    const int32_t phase = s_.pointer.phase;
    const HostAnnotatorDrawerSuite* d = sAIAnnotatorDrawer;
    if (prefs.ABPSnapToEndpoints) {
      if (phase == kReady && start_.path != nullptr) endMark(m.drawer, A());
      else if ((phase == kSecondFollows || phase == kSecondDragged) && end_.path != nullptr)
        endMark(m.drawer, B());
    }
    const std::vector<HostPathSegment>& seg = shape_.segments;
    // Relies on the phase numbers from kSecondFollows to kThirdDragged being consecutive; locked,
    // ready and cancelled lie outside the range.
    if (phase >= kSecondFollows && phase <= kThirdDragged && !seg.empty()) {
      d->SetMode(m.drawer, 1, 1);
      // The line width grows with the interface scale up to a scale of 1.5: scale 1 gives 1.5, and
      // scale 2 gives 2.25 rather than 3.
      const double w = 1.5 * (std::min)(1.5, p_.uiScale);
      const HostRGBColor colour = annotationColor(prefs.ABPAnnoColor);
      if (prefs.ABPAnnotateCenter && !shape_.straight) {
        d->SetColor(m.drawer, &colour);
        d->SetLineWidth(m.drawer, w);
        const HostViewPoint v = artworkToView(p_, shape_.centre);
        const int32_t h = scaledPixels(6, p_.uiScale);
        const HostViewPoint a{v.h - h, v.v}, b{v.h + h, v.v}, t{v.h, v.v - h}, u{v.h, v.v + h};
        d->DrawLine(m.drawer, &a, &b);
        d->DrawLine(m.drawer, &t, &u);
      }
      const HostRGBColor layerColor = currentLayerPreviewColor();
      d->SetColor(m.drawer, &layerColor);
      d->SetLineWidth(m.drawer, w);
      // Each pair of neighbouring anchors makes one Bezier piece from the first anchor's
      // out-handle and the second one's in-handle, so a single anchor draws nothing.
      for (size_t i = 1; i < seg.size(); ++i) {
        const HostRealPoint q[4] = {seg[i - 1].p, seg[i - 1].out, seg[i].in, seg[i].p};
        drawBezierSegmentAnnotation(p_, m.drawer, q);
      }
      if (direction() && (phase == kThirdFollows || phase == kThirdDragged)) {
        d->SetColor(m.drawer, &colour);
        drawAnnotationLine(p_, m.drawer, base(), C());
      }
      if (tangentSnapped_ && shape_.radius > 0) jointLabel(m.drawer);
      // Width and mode are put back before the cursor tips, which share this drawer.
      d->SetLineWidth(m.drawer, 1.0);
      d->SetMode(m.drawer, 1, 0);
    }
    if (s_.cursorTips[0].visible || s_.cursorTips[1].visible)
      drawVisibleCursorTip(p_, m.drawer, s_.pointer.current);
    return 0;
  }

 private:
  HostRealPoint& A() { return s_.firstPoint; }
  HostRealPoint& B() { return s_.secondPoint; }
  HostRealPoint& C() { return s_.thirdPoint; }
  bool direction() const { return p_.preferences.ABPThirdPointIsDirection; }
  HostRealPoint base() { return secondEnd_ ? B() : A(); }

  double snapTolerance() const {
    const double zoom = currentViewZoom(p_);
    // The preference is in screen pixels, the search in document units: a tolerance of 8 at zoom 4
    // becomes 2. A zoom that is not positive counts as 1.
    return p_.preferences.COSnapTolerance / (zoom > 0 ? zoom : 1.0);
  }

  HostRealPoint constrainedAbout(const HostRealPoint& origin, const HostRealPoint& q) const {
    return constrainToAngleStep(origin, q, p_.constrainAngle * kPi / 180);
  }

  // The locked cursor over an insertion point that takes no new art, else the crosshair
  // (with the join mark while arcs join); whether new art can go in.
  bool setCursor() {
    if (!insertionEditable()) {
      setToolCursor(p_, kLayerLockedCursor);
      return false;
    }
    setToolCursor(p_, p_.preferences.ABPAutoJoin ? kJoinCursor : kCrosshairCursor);
    return true;
  }

  // The one place where the arc is computed. The copies in s_ are what other users of the shared
  // tool state see, so change the points first and then call this, rather than editing shape_
  // directly.
  void build() {
    shape_ = buildArc({A(), B(), C(), direction(), secondEnd_});
    s_.circle.centre = shape_.centre;
    s_.circle.radius = shape_.radius;
    s_.segments = shape_.segments;
    invalidateAnnotations(p_);
  }

  // B follows the cursor (phases 2 and 3): Shift constrains it about A, it snaps to anchors.
  void followSecond(HostRealPoint P, bool shift) {
    if (shift) {
      P = constrainedAbout(A(), P);
      s_.pointer.tracked = P;
    }
    if (p_.preferences.ABPSnapToEndpoints) {
      // The search starts from the constrained point, so an anchor near the Shift direction still
      // wins and may pull B slightly off it.
      findArcAnchorHit(P, snapTolerance(), end_);
      B() = end_.path != nullptr ? end_.point : P;
    } else {
      B() = P;
    }
    // While B moves there is no third point yet; C stays on B, and the radius tip is a fixed text.
    C() = B();
    build();
    if (p_.preferences.ABPAnnotateRadiusValue) showCursorTip(p_, 0, "R: Infinite");
  }

  void thirdPointTip() {
    if (!p_.preferences.ABPAnnotateRadiusValue) return;
    // The sign is tested first because a radius of -1 can also come with no segments; only an
    // empty arc with a radius that is not negative reads as too large.
    if (shape_.radius < 0) showCursorTip(p_, 0, "R: Infinite");
    else if (shape_.segments.empty()) showCursorTip(p_, 0, "Arc too large");
    else radiusTip();
  }

  void radiusTip() {
    showCursorTip(p_, 0, "R: " + formatLength(shape_.radius, p_.documentScale, currentRulerUnit()));
  }

  // Direction mode on or off (the setting itself); while C moves the arc is built again.
  void toggleDirection(bool dragging) {
    TracewisePreferences& prefs = p_.preferences;
    prefs.ABPThirdPointIsDirection = !prefs.ABPThirdPointIsDirection;
    const int32_t phase = s_.pointer.phase;
    // In the other phases the setting changes but C has no meaning yet, so there is nothing to
    // rebuild.
    if (phase != kThirdFollows && phase != kThirdDragged) return;
    // The same C now means something else, a direction instead of a point on the arc or the
    // reverse, so the shape must be computed again before it is drawn.
    build();
    // The radius tip follows the setting that shows it, as every radius tip of the tool.
    if (!dragging) thirdPointTip();
    invalidateAnnotations(p_);
    const bool dir = prefs.ABPThirdPointIsDirection;
    broadcastToolKeys(p_, kArcByPointsCode, dragging ? (dir ? 4 : 3) : (dir ? 2 : 1));
  }

  // Snaps C onto the ray from the base along phi; true when it snapped.
  bool snapToTangent(double theta) {
    // Theta is the tangent at the snapped end, A if start_ has a path and otherwise B. If the
    // direction belongs to the other end, theta is mirrored across the chord, since an arc meets
    // its chord at equal angles at both ends. With the chord at e = 0 and theta at 60 degrees, the
    // ray from the other end points at 180 + 0 - 60 = 120 degrees.
    const double e = angleTo(A(), B());
    HostRealPoint from{};
    double phi = 0;
    if (start_.path != nullptr) {
      from = secondEnd_ ? B() : A();
      phi = secondEnd_ ? kPi + 2 * e - theta : theta;
    } else {
      from = secondEnd_ ? B() : A();
      phi = secondEnd_ ? theta : kPi + 2 * e - theta;
    }
    phi = wrapAngle(phi);
    const double alpha = angleTo(from, C());
    double delta = std::fabs(phi - alpha);
    // Takes the shorter way round: 359 and 1 degrees differ by 358, which becomes 2.
    if (delta > kPi) delta = 2 * kPi - delta;
    if (!(delta < kTangentSnapAngle)) return false;
    const double len = std::hypot(C().h - from.h, C().v - from.v);
    // The candidate keeps C's distance from the base and only turns it onto the ray. The pixel
    // limit matters far from the base: at zoom 1 and a distance of 200, a turn of 5 degrees moves
    // the point by about 17, more than the 12 allowed.
    const HostRealPoint candidate{from.h + len * std::cos(phi), from.v + len * std::sin(phi)};
    const double zoom = currentViewZoom(p_);
    if (!(std::hypot(candidate.h - C().h, candidate.v - C().v) <
          kTangentSnapPixels / (zoom > 0 ? zoom : 1.0)))
      return false;
    C() = candidate;
    s_.pointer.tracked = candidate;
    return true;
  }

  // Tries θ and θ + π (continuing, then opposed).
  bool tryDirection(double theta) {
    // The two directions are half a turn apart, so at most one lies within 5 degrees of C.
    // opposite_ records which one for the letter that jointLabel draws.
    if (snapToTangent(theta)) {
      tangentSnapped_ = true;
      opposite_ = false;
      return true;
    }
    if (snapToTangent(theta + kPi)) {
      tangentSnapped_ = true;
      opposite_ = true;
      return true;
    }
    return false;
  }

  void snapTrackCandidates() {
    // A snapped start takes precedence over a snapped end. At a path's first anchor the tangent is
    // turned by half a turn, since an arc continuing there runs against the path's order. Between
    // the ends, where the path may have a corner, the incoming tangent is tried after the outgoing
    // one.
    const ArcHit& h = start_.path != nullptr ? start_ : end_;
    if (h.path == nullptr) return;
    if (h.isFirst) {
      tryDirection(incomingTangentAngle(h.path, 0) + kPi);
      return;
    }
    const double t1 = outgoingTangentAngle(h.path, h.index);
    if (tryDirection(t1) || h.isLast) return;
    tryDirection(incomingTangentAngle(h.path, h.index));
  }

  // Stricter than snapTrackCandidates at an anchor inside the start path: its outgoing tangent is
  // tried only if the arc's other end lies on a first or last anchor, and the incoming one is not
  // tried.
  void snapDragCandidates() {
    if (start_.path != nullptr) {
      if (start_.isFirst) tryDirection(incomingTangentAngle(start_.path, 0) + kPi);
      else if (start_.isLast) tryDirection(outgoingTangentAngle(start_.path, start_.index));
      else if (end_.path != nullptr && (end_.isFirst || end_.isLast))
        tryDirection(outgoingTangentAngle(start_.path, start_.index));
      return;
    }
    if (end_.path == nullptr) return;
    if (end_.isFirst) tryDirection(incomingTangentAngle(end_.path, 0) + kPi);
    else if (end_.isLast) tryDirection(outgoingTangentAngle(end_.path, end_.index));
  }

  // The arc made: joined where it touches paths, else a path of its own.
  void finish() {
    const TracewisePreferences& prefs = p_.preferences;
    const std::vector<HostPathSegment> arc = shape_.segments;
    if (!prefs.ABPRetainSelection && sAIMatchingArt != nullptr) sAIMatchingArt->DeselectAll();
    // With joining off, or when joinArc returns false and has changed nothing, the arc becomes a
    // separate path. The undo name is set only if one of the two made art.
    bool made = joining_ && joinArc(arc, prefs.ABPReplaceSegments);
    if (!made) made = createPathFromSegments(s_.insertionArt, arc, false, false, false) != nullptr;
    if (made) pluginbase::setUndoRedoNames(kArcByPointsUndo);
    // This follows the stored setting, not joining_, so switching with J does not change where the
    // next arc starts. If no end is near, or the hit is an inner anchor, A stays as it is.
    if (prefs.ABPAutoJoin) {
      // The next arc starts at the open end nearest the release.
      ArcHit next;
      if (findArcAnchorHit(s_.pointer.current, snapTolerance(), next) &&
          (next.isFirst || next.isLast))
        A() = next.point;
    } else {
      A() = s_.pointer.tracked;
    }
    shape_.segments.clear();
    s_.segments.clear();
  }

  void endMark(HostAnnotatorDrawer drawer, const HostRealPoint& at) {
    const HostRGBColor colour = annotationColor(p_.preferences.COAnnoColor);
    sAIAnnotatorDrawer->SetMode(drawer, 1, 1);
    sAIAnnotatorDrawer->SetColor(drawer, &colour);
    drawPointRing(drawer, artworkToView(p_, at), p_.uiScale);
    sAIAnnotatorDrawer->SetMode(drawer, 1, 0);
  }

  // "S" where the arc continues the path, "T" where it turns back along it.
  void jointLabel(HostAnnotatorDrawer drawer) {
    // The label sits at the end whose tangent was used, with the same preference for the start as
    // snapToTangent.
    const HostViewPoint v = artworkToView(p_, start_.path != nullptr ? A() : B());
    const HostViewPoint at{v.h - scaledPixels(3, p_.uiScale), v.v - scaledPixels(11, p_.uiScale)};
    sAIAnnotatorDrawer->SetFontPreset(drawer, 0);
    sAIAnnotatorDrawer->SetFontSize(drawer, 9 * p_.uiScale);
    sAIAnnotatorDrawer->SetColor(drawer, &kJointLabelColor);
    pluginbase::HostString label = pluginbase::HostString::fromPlatform(opposite_ ? "T" : "S");
    sAIAnnotatorDrawer->DrawText(drawer, label.get(), &at);
  }

  // X and Y of A; while B moves, B with the offset from A, its angle and length; while C
  // moves, C (in direction mode with the offset, angle and length from the base).
  void updateInfo() {
    if (sAITool == nullptr) return;
    const int32_t phase = s_.pointer.phase;
    if (phase == kLocked) return;
    if (phase == kReady) {
      const int32_t vars[] = {15, 16, -1};
      // The values must be in the order of the ids, and -1 ends the id list. They are passed as
      // pointers, so the numbers have to stay alive until the call returns.
      const void* values[] = {&A().h, &A().v};
      sAITool->SetToolInfoVarValues(vars, values);
      return;
    }
    const bool second = phase == kSecondFollows || phase == kSecondDragged;
    if (!second && !direction()) {
      const int32_t vars[] = {15, 16, -1};
      const void* values[] = {&C().h, &C().v};
      sAITool->SetToolInfoVarValues(vars, values);
      return;
    }
    const HostRealPoint to = second ? B() : C(), from = second ? A() : base();
    const double x = to.h, y = to.v, w = to.h - from.h, h = to.v - from.v;
    const double angle = angleTo(from, to) * 180 / kPi, d = std::hypot(w, h);
    const int32_t vars[] = {15, 16, 2, 3, 5, 4, -1};
    const void* values[] = {&x, &y, &w, &h, &angle, &d};
    sAITool->SetToolInfoVarValues(vars, values);
  }

  TracewiseNeoPlugin& p_;
  ToolState& s_;
  ArcShape shape_;
  // A null path means that this end is free. Both are cleared when an arc is finished, so an old
  // anchor cannot hold the next arc's points.
  ArcHit start_, end_;
  qxshared::KeyLatches latches_;
  // The cursor position at which slow dragging began, and the slowed point computed from it.
  HostRealPoint slowAnchor_{}, slowPoint_{};
  bool secondEnd_ = false, joining_ = true, tangentSnapped_ = false, opposite_ = false,
       slow_ = false;
};

}  // namespace

void installArcByPoints(TracewiseNeoPlugin& plugin) {
  auto tool = std::make_shared<ArcByPoints>(plugin);
  linkTool(plugin, kToolName, kAnnotatorName, tool,
           [&plugin] { return editArcByPointsOptions(plugin); });
  for (pluginbase::ToolRow& row : plugin.tools)
    if (pluginbase::sameName(row.name, kToolName))
      row.step = [tool](bool up) { return tool->step(up); };
}

}  // namespace tracewise
