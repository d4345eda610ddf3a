/*
 * Lets the user build a circle from two or three placed points, previews it while the cursor moves
 * and creates the path when the button is released. The mouse handlers drive a phase kept in the
 * plugin's tool state: ready, then the second point following or dragged, then perhaps the third.
 * moveSecond and moveThird turn a cursor position into the current circle, draw paints that
 * circle, and the create methods read it back to make segments and a path. The circle must
 * therefore be up to date before anything is created from it.
 */
#include "tracewise/tools/CircleByPoints.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <cmath>
#include <numbers>
#include <utility>

#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/KeyLatches.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/PathCreation.h"
#include "tracewise/toolbase/ToolCircle.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/toolbase/Units.h"
#include "tracewise/tools/ToolLinks.h"
#include "tracewise/tools/CircleByPointsDialog.h"

namespace tracewise {

namespace {

using namespace cbp;

constexpr const char* kToolName = "Circle by Points Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseCBPAnnotator";
// A third point released this close to another placed point, in screen pixels, lands on
// it exactly (so that two clicks and a click on the second point make the two-point
// circle).
constexpr double kCoincidePixels = 6;
// The reach of the centre cross to either side, in pixels.
constexpr double kCentreCrossPixels = 6;

double degreesToRadians(double d) { return d * std::numbers::pi / 180; }


// Radius 0 means there is no circle to show. The limit itself still passes, anything above it
// fails. finishThreePointCircle uses the same test, so a three-point circle that cannot be
// previewed is not created either.
bool previewable(const ToolCircle& c) { return c.radius > 0 && c.radius <= kMaxToolCircleRadius; }

// Holds references to the plugin and its tool state, so the plugin must outlive it. The code
// relies on the order of the phase values: kSecondFollows to kThirdDragged counts as a circle in
// progress, and within that range everything up to kSecondDragged belongs to the second point.
class CircleByPoints {
 public:
  explicit CircleByPoints(TracewiseNeoPlugin& plugin) : p_(plugin), s_(plugin.tool) {}

  static constexpr uint8_t keyCode = kCircleByPointsCode;
  // Agrees with the 1 that mouseUp broadcasts on entering kSecondFollows, the stage where
  // moveSecond reads Shift and Alt. Every other phase gives 0.
  uint8_t resumedKeyState() const { return s_.pointer.phase == kSecondFollows ? 1 : 0; }

  void select() {
    selectConstructionTool(p_, kCircleByPointsCode, kAnnotatorName);
    // The state belongs to the plugin and CurvatureCircle works on it too, so a phase left there
    // says nothing about this tool.
    s_.pointer.phase = kReady;
  }

  void deselect() { deselectConstructionTool(p_, kAnnotatorName); }

  void reset() {
    // Radius 0 is enough to stop the preview. The placed points can stay, because in kReady each
    // tracked move writes firstPoint again.
    s_.circle.radius = 0;
    s_.cursorTips[0].visible = false;
    s_.pointer.phase = kReady;
    expireCursorTip(p_, 0);
  }

  HostErr mouseDown(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    pressPointer(ptr, m);
    // The target art is settled at the press, because the path is made only at the release, from
    // s_.insertionArt. If insertion is refused the phase becomes kLocked, for which mouseUp has no
    // creating branch.
    if (setInsertionCursor(p_)) resolveInsertionArt(s_.insertionArt);
    else ptr.phase = kLocked;
    updateInfo();
    return 0;
  }

  HostErr trackCursor(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    // Has to come before moveSecond, which works from the stored Shift and Alt and does not ask
    // the keyboard itself.
    readKeys();
    ptr.previous = ptr.current;
    ptr.previousTracked = ptr.tracked;
    const HostRealPoint at = snap(m);
    ptr.tracked = at;
    // With no button down, Escape gives up the circle in progress and the cursor's position
    // becomes the new first point.
    if (qxshared::keyDown(VK_ESCAPE) &&
        (ptr.phase == kSecondFollows || ptr.phase == kThirdFollows)) {
      expireCursorTip(p_, 0);
      invalidateAnnotations(p_);
      ptr.phase = kReady;
      s_.firstPoint = at;
    }
    // Leaving a place where insertion is refused leads back to kReady and not to the earlier step,
    // so a circle in progress is lost once the tool locks.
    if (!setInsertionCursor(p_)) ptr.phase = kLocked;
    else if (ptr.phase == kLocked) ptr.phase = kReady;
    if (ptr.phase == kReady) s_.firstPoint = at;
    else if (ptr.phase == kSecondFollows) moveSecond(at, true, true);
    else if (ptr.phase == kThirdFollows) moveThird(at, true, true);
    refreshCursorTips(p_, ptr.previous, ptr.current);
    updateInfo();
    return 0;
  }

  HostErr drag(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    readKeys();
    ptr.previous = ptr.current;
    bool dragged = ptr.dragging;
    if (!ptr.escCancelled) {
      const bool atDown = m.cursor.h == ptr.mouseDown.h && m.cursor.v == ptr.mouseDown.v;
      // A drag starts when the cursor leaves the exact press position and stays a drag even if it
      // returns there. moved is true only during the event that starts it, while dragging lasts
      // until mouseUp.
      if (!ptr.dragging && !atDown) {
        ptr.moved = ptr.dragging = dragged = true;
        ptr.mousePhase = 1;
        if (ptr.phase == kReady) {
          ptr.phase = kSecondDragged;
          broadcastToolKeys(p_, kCircleByPointsCode, 1);
        }
      } else if (ptr.dragging) {
        ptr.moved = false;
      }
      // escCancelled keeps later drag events from starting or cancelling again until mouseUp
      // clears it and returns to kReady. updateInfo runs before the phase changes, so it still
      // reports the points of the step being cancelled.
      if (dragged && qxshared::keyDown(VK_ESCAPE)) {
        updateInfo();
        expireCursorTip(p_, 0);
        ptr.escCancelled = true;
        invalidateAnnotations(p_);
        ptr.phase = kCancelled;
        broadcastToolKeys(p_, kCircleByPointsCode, 0);
        return 0;
      }
    }
    if (dragged && ptr.phase >= kSecondFollows && ptr.phase <= kThirdDragged) {
      const HostRealPoint at = snap(m);
      if (ptr.phase == kSecondFollows || ptr.phase == kSecondDragged) {
        moveSecond(at, true, false);
        // With this preference the second point is fixed where the drag starts and the same drag
        // goes on to place the third. The phase set here makes the next if run within this event,
        // so a three-point circle exists at once. Without it the drag keeps moving the second
        // point, and the release makes a two-point circle.
        if (ptr.phase == kSecondFollows && p_.preferences.CBPThirdPtMustBeDragged) {
          ptr.phase = kThirdDragged;
          if (ptr.moved) broadcastToolKeys(p_, kCircleByPointsCode, 0);
        } else {
          ptr.phase = kSecondDragged;
        }
      }
      if (ptr.phase == kThirdFollows || ptr.phase == kThirdDragged) {
        ptr.phase = kThirdDragged;
        moveThird(at, true, false);
      }
    }
    updateInfo();
    refreshCursorTips(p_, ptr.previous, ptr.current);
    return 0;
  }

  HostErr mouseUp(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.mousePhase = 2;
    readKeys();
    const HostRealPoint at = snap(m);
    const TracewisePreferences& prefs = p_.preferences;
    if (ptr.escCancelled) {
      ptr.escCancelled = false;
      ptr.phase = kReady;
      s_.firstPoint = at;
    } else if (!ptr.dragging) {
      if (ptr.phase == kReady) {
        // All points start together with radius 0, so nothing is previewed until the second point
        // moves away from the first.
        s_.firstPoint = s_.secondPoint = s_.circle.centre = at;
        s_.circle.radius = 0;
        ptr.phase = kSecondFollows;
        broadcastToolKeys(p_, kCircleByPointsCode, 1);
      } else if (ptr.phase == kSecondFollows) {
        moveSecond(at, false, false);
        if (prefs.CBPThirdPtMustBeDragged) {
          if (s_.circle.radius != 0) createTwoPointCircle();
          s_.firstPoint = at;
          ptr.phase = kReady;
        } else {
          // The third point starts on the second, so one more click without moving away gives the
          // two-point circle.
          s_.thirdPoint = s_.secondPoint;
          ptr.phase = kThirdFollows;
        }
        broadcastToolKeys(p_, kCircleByPointsCode, 0);
      } else if (ptr.phase == kThirdFollows) {
        moveThird(at, false, false);
        finishThreePointCircle(at);
      }
    } else if (ptr.phase == kSecondDragged) {
      // A drag that ends with no radius creates nothing, but the tool still goes back to the first
      // step.
      if (s_.circle.radius != 0) createTwoPointCircle();
      ptr.phase = kReady;
      s_.firstPoint = at;
      s_.circle.radius = 0;
      broadcastToolKeys(p_, kCircleByPointsCode, 0);
    } else if (ptr.phase == kThirdDragged) {
      finishThreePointCircle(at);
    }
    if (!setInsertionCursor(p_)) ptr.phase = kLocked;
    ptr.dragging = false;
    // Refreshes all the annotations at once, which is why the moves in this method pass false for
    // invalidate.
    invalidateAnnotations(p_);
    return 0;
  }

  HostErr draw(HostAnnotatorMessage& m) {
    if (m.invalidationRectCount <= 0 || m.view != s_.currentView) return 0;
    const TracewisePreferences& prefs = p_.preferences;
    const int32_t phase = s_.pointer.phase;
    const ToolCircle& c = s_.circle;
    if (phase >= kSecondFollows && phase <= kThirdDragged && previewable(c)) {
      // Line widths follow the interface scale up to 1.5. At scale 1 the radii are 1 wide and the
      // circle 1.5; at scale 2 they are 1.5 and 2.25.
      const double w = std::min(1.5, p_.uiScale);
      sAIAnnotatorDrawer->SetMode(m.drawer, 1, 1);
      if (prefs.CBPAnnotateCenter || prefs.CBPAnnotateRadii) {
        const HostRGBColor color = annotationColor(prefs.CBPAnnoColor);
        sAIAnnotatorDrawer->SetColor(m.drawer, &color);
        if (prefs.CBPAnnotateRadii) {
          sAIAnnotatorDrawer->SetLineWidth(m.drawer, w);
          drawAnnotationLine(p_, m.drawer, s_.firstPoint, c.centre);
          drawAnnotationLine(p_, m.drawer, s_.secondPoint, c.centre);
          // Before the third step s_.thirdPoint may still hold a point from an earlier circle, so
          // its radius line must wait.
          if (phase >= kThirdFollows) drawAnnotationLine(p_, m.drawer, s_.thirdPoint, c.centre);
        }
        if (prefs.CBPAnnotateCenter) {
          // The cross is measured in view coordinates, so it keeps its size on screen whatever the
          // zoom.
          const HostViewPoint v = artworkToView(p_, c.centre);
          const int32_t h = scaledPixels(kCentreCrossPixels, p_.uiScale);
          sAIAnnotatorDrawer->SetLineWidth(m.drawer, 1.5 * w);
          const HostViewPoint a{v.h - h, v.v}, b{v.h + h, v.v}, t{v.h, v.v - h}, u{v.h, v.v + h};
          sAIAnnotatorDrawer->DrawLine(m.drawer, &a, &b);
          sAIAnnotatorDrawer->DrawLine(m.drawer, &t, &u);
        }
      }
      const HostRGBColor layerColor = currentLayerPreviewColor();
      sAIAnnotatorDrawer->SetColor(m.drawer, &layerColor);
      sAIAnnotatorDrawer->SetLineWidth(m.drawer, 1.5 * w);
      drawCircleAnnotation(p_, m.drawer, c.centre, c.radius);
      // Puts width and mode back before the cursor tip is drawn with the same drawer.
      sAIAnnotatorDrawer->SetLineWidth(m.drawer, 1.0);
      sAIAnnotatorDrawer->SetMode(m.drawer, 1, 0);
    }
    if (s_.cursorTips[0].visible) drawVisibleCursorTip(p_, m.drawer, s_.pointer.current);
    return 0;
  }


 private:
  void readKeys() {
    shift_ = qxshared::keyDown(VK_SHIFT);
    alt_ = qxshared::keyDown(VK_MENU);
  }

  // Overwrites pointer.current with the raw view position and returns the snapped one in artwork
  // coordinates. A caller that needs the old position for refreshCursorTips must save it first.
  HostRealPoint snap(const HostToolMessage& m) {
    s_.pointer.current = m.cursor;
    return snapCursor(m, kDefaultSnapControl);
  }

  void invalidateCircleSquare(const HostRealPoint& c, double r) {
    // The qualification is needed: the member hides the namespace function of the same name, and a
    // plain call would look up the member itself.
    tracewise::invalidateCircleSquare(p_, c, r);
  }

  void showDiameterTip() {
    showCursorTip(p_, 0,
                  "D: " + formatLength(2 * s_.circle.radius, p_.documentScale, currentRulerUnit()));
  }

  // Erases the old circle's area, moves the second point, rebuilds the circle and marks the new
  // area. Shift is applied before Alt, so with both held the length is rounded along the
  // constrained direction. tracking is true only for moves without a button, and then the document
  // is redrawn too.
  void moveSecond(HostRealPoint at, bool invalidate, bool tracking) {
    ToolCircle& c = s_.circle;
    if (invalidate && c.radius != 0) invalidateCircleSquare(c.centre, c.radius);
    if (shift_) {
      at = constrainToAngleStep(s_.firstPoint, at, degreesToRadians(p_.constrainAngle));
      s_.pointer.tracked = at;
    }
    s_.secondPoint = at;
    setTwoPointCircle(c, s_.firstPoint, s_.secondPoint);
    // The radius test keeps the division by len away from coinciding points.
    if (alt_ && c.radius != 0) {
      const double d = roundToZoomStep(2 * c.radius, currentViewZoom(p_), currentRulerUnit());
      const HostRealPoint& a = s_.firstPoint;
      const HostRealPoint& b = s_.secondPoint;
      const double len = std::hypot(b.h - a.h, b.v - a.v);
      // Moves the second point along its own direction until it lies d from the first. From (0, 0)
      // to (30, 40) len is 50; if d comes out as 55, the point becomes (33, 44).
      s_.secondPoint = {a.h + (b.h - a.h) * d / len, a.v + (b.v - a.v) * d / len};
      setTwoPointCircle(c, s_.firstPoint, s_.secondPoint);
    }
    if (invalidate) invalidateCircleSquare(c.centre, c.radius);
    if (tracking && sAIDocument != nullptr) sAIDocument->RedrawDocument();
    if (p_.preferences.CBPAnnotateDiameterValue && c.radius != 0) showDiameterTip();
  }

  void moveThird(const HostRealPoint& at, bool invalidate, bool tracking) {
    ToolCircle& c = s_.circle;
    if (invalidate && previewable(c)) invalidateCircleSquare(c.centre, c.radius);
    s_.thirdPoint = at;
    const double zoom = currentViewZoom(p_);
    auto coincides = [&](const HostRealPoint& q) {
      // The distance is in artwork units, so it is multiplied by the zoom to compare pixels. A gap
      // of 2.5 at zoom 2 is 5 pixels and counts as the same point; at zoom 4 it is 10 and does
      // not.
      return std::hypot(s_.thirdPoint.h - q.h, s_.thirdPoint.v - q.v) * zoom <= kCoincidePixels;
    };
    // The point is copied exactly, because createThreePointArt later finds coinciding points with
    // ==. The second point is tested first and wins when both are near.
    if (coincides(s_.secondPoint)) s_.thirdPoint = s_.secondPoint;
    else if (coincides(s_.firstPoint)) s_.thirdPoint = s_.firstPoint;
    setThreePointCircle(c, s_.firstPoint, s_.secondPoint, s_.thirdPoint);
    if (invalidate && previewable(c)) invalidateCircleSquare(c.centre, c.radius);
    if (tracking && sAIDocument != nullptr) sAIDocument->RedrawDocument();
    if (!p_.preferences.CBPAnnotateDiameterValue) return;
    if (previewable(c)) showDiameterTip();
    else showCursorTip(p_, 0, "Circle too large");
  }

  // Names the step and, when circles are made dynamic, asks the other product to convert.
  void finishCreation(bool convert) {
    pluginbase::setUndoRedoNames(kCircleByPointsUndo);
    if (convert && p_.preferences.CBPMakeDynamic) sendConvertNotifier();
  }

  bool createTwoPointArt() {
    // Standard placement turns the anchors by the constrain angle, otherwise they start at the
    // angle stored with the circle. The result is false when no path was made, and callers then
    // skip the undo name and the conversion.
    const double angle = p_.preferences.CBPStandardAnchorPlacement
                             ? degreesToRadians(p_.constrainAngle)
                             : s_.circle.startAngle;
    makeCircleSegments(s_.circle.centre, s_.circle.radius, angle, s_.segments);
    return createPathFromSegments(s_.insertionArt, s_.segments, true, false, false) != nullptr;
  }

  void createTwoPointCircle() {
    if (sAIMatchingArt != nullptr) sAIMatchingArt->DeselectAll();
    if (createTwoPointArt()) finishCreation(true);
    expireCursorTip(p_, 0);
  }

  // Reached only when standard placement is off. It puts an anchor on each of the three points, so
  // it needs their order around the centre.
  void createThreePointArt() {
    const HostRealPoint& o = s_.circle.centre;
    auto direction = [&o](const HostRealPoint& q) {
      return wrapAngle(std::atan2(q.v - o.v, q.h - o.h));
    };
    const HostRealPoint &a = s_.firstPoint, &b = s_.secondPoint, &c = s_.thirdPoint;
    auto same = [](const HostRealPoint& x, const HostRealPoint& y) {
      return x.h == y.h && x.v == y.v;
    };
    const double a1 = direction(a), a2 = direction(b), a3 = direction(c);
    // Two equal points leave only two distinct anchors, so the circle is built the two-point way
    // with its anchors starting at the first point. It can then be offered for conversion as well.
    if (same(a, b) || same(a, c) || same(b, c)) {
      s_.circle.startAngle = a1;
      if (createTwoPointArt()) finishCreation(true);
      return;
    }
    // Angles are measured from the first point in the decreasing direction. With a1 = 90, a2 = 0
    // and a3 = 225 degrees, d12 is 90, d13 is 225 and d23 is 135.
    const double d12 = wrapAngle(a1 - a2), d13 = wrapAngle(a1 - a3), d23 = wrapAngle(a2 - a3);
    // The smaller step from the first point is the nearer neighbour, so placing order does not
    // matter. The values above give 90 and then 135; with the second and third points swapped the
    // result is again 90 and 135.
    const double first = d13 > d12 ? d12 : d13;
    const double second = d13 > d12 ? d23 : wrapAngle(a3 - a2);
    makeCircleSegmentsWithAnchors(o, s_.circle.radius, wrapAngle(a1 - std::numbers::pi / 2), first,
                                  second, s_.segments);
    // Named like every other circle of the tool; no conversion: such a circle has anchors
    // off the standard positions.
    if (createPathFromSegments(s_.insertionArt, s_.segments, true, false, false) != nullptr)
      finishCreation(false);
  }

  void finishThreePointCircle(const HostRealPoint& at) {
    if (previewable(s_.circle)) {
      if (sAIMatchingArt != nullptr) sAIMatchingArt->DeselectAll();
      if (p_.preferences.CBPStandardAnchorPlacement) {
        if (createTwoPointArt()) finishCreation(true);
      } else {
        createThreePointArt();
      }
    }
    expireCursorTip(p_, 0);
    // The state is cleared whether or not a path was made, so a circle that was too large also
    // ends the sequence, and the release position becomes the next first point.
    s_.circle.radius = 0;
    s_.pointer.phase = kReady;
    s_.firstPoint = at;
  }

  void updateInfo() {
    if (sAITool == nullptr) return;
    const int32_t phase = s_.pointer.phase;
    if (phase == kLocked) return;
    if (phase == kReady) {
      // The -1 ends the list, so values has one entry fewer, in the same order. It holds pointers,
      // so the numbers must be locals that last until the call.
      const int32_t vars[] = {15, 16, -1};
      const double x = s_.firstPoint.h, y = s_.firstPoint.v;
      const void* values[] = {&x, &y};
      sAITool->SetToolInfoVarValues(vars, values);
    } else if (phase <= kSecondDragged) {
      const HostRealPoint &a = s_.firstPoint, &b = s_.secondPoint;
      const double x = b.h, y = b.v, w = b.h - a.h, h = b.v - a.v;
      // The angle is that of the line from the first to the second point, in degrees. For w = 3
      // and h = 4 it is about 53.13, and d is 5.
      const double angle = wrapAngle(std::atan2(h, w)) * 180 / std::numbers::pi;
      const double d = std::hypot(w, h);
      const int32_t vars[] = {15, 16, 2, 3, 5, 4, -1};
      const void* values[] = {&x, &y, &w, &h, &angle, &d};
      sAITool->SetToolInfoVarValues(vars, values);
    } else {
      const int32_t vars[] = {15, 16, -1};
      const double x = s_.thirdPoint.h, y = s_.thirdPoint.v;
      const void* values[] = {&x, &y};
      sAITool->SetToolInfoVarValues(vars, values);
    }
  }

  TracewiseNeoPlugin& p_;
  ToolState& s_;
  bool shift_ = false, alt_ = false;
};

}  // namespace

void installCircleByPoints(TracewiseNeoPlugin& plugin) {
  // The tool and the callback both keep a reference to plugin, so it must stay alive as long as
  // they are linked.
  linkTool(plugin, kToolName, kAnnotatorName, std::make_shared<CircleByPoints>(plugin),
           [&plugin] { return editCircleByPointsOptions(plugin); });
}

}  // namespace tracewise
