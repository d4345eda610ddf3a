/*
 * Turns mouse messages into a connecting cubic between two open path ends and writes it into the
 * artwork. Hovering finds the first end, and a click or a drag leads on to the second; dragging
 * after a press there reshapes the handles, and the release makes the join. The phase in the
 * plugin's shared pointer state decides how each message is read, while the tool object keeps the
 * ends and the handle settings between messages. Preview and final join both go through
 * computeConnector with the same settings, so the curve on screen is the one that is written. An
 * options dialog at the end edits the tool's preferences, and installConnect links everything to
 * the host's tool.
 */
#include "tracewise/tools/Connect.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/DialogManagerSeam.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/KeyLatches.h"
#include "tracewise/geometry/Segment.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/PathQueries.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/tools/CircleByPoints.h"
#include "tracewise/tools/ToolDialogs.h"
#include "tracewise/tools/ToolLinks.h"

namespace tracewise {

namespace {

constexpr const char* kToolName = "Connect Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseCOAnnotator";
constexpr const char* kPerpendicularTip = "Connect Perpendicularly";
// A distance that stands for "not a candidate" (an end outside the artboards).
constexpr double kNoDistance = 999999;
// A host path holds at most this many anchors.
constexpr int32_t kMaxAnchors = 32000;
// A joined anchor whose new handle is shorter than this is a corner.
constexpr double kRetractedHandle = 0.001;
constexpr HostRGBColor kBandColor{0xCCCC, 0xCCCC, 0xCCCC};

double distanceOf(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(a.h - b.h, a.v - b.v);
}

// An exact comparison is enough here: it merely decides whether a recomputed preview needs drawing
// again.
bool sameBezier(const HostRealBezier& a, const HostRealBezier& b) {
  auto same = [](const HostRealPoint& p, const HostRealPoint& q) {
    return p.h == q.h && p.v == q.v;
  };
  return same(a.p0, b.p0) && same(a.p1, b.p1) && same(a.p2, b.p2) && same(a.p3, b.p3);
}


// Does not set the segment count, so `s` must have as many segments as the path. The callers read
// it from that same path and change handles only.
bool writeSegments(HostArtHandle path, const std::vector<HostPathSegment>& s) {
  return sAIPath->SetPathSegments(path, 0, static_cast<int16_t>(s.size()), s.data()) == 0;
}

// The direction in which the path leaves the end, from its real end segment.
HostRealPoint outwardDirection(const PathEnd& end) {
  // The vector points away from the path and keeps its length, which computeConnector divides out.
  // With a first anchor at (0,0) and its handle at (3,0) the result is (-3,0). A handle closer
  // than 1e-6 to its anchor has no usable direction, so the segment's other handle is used. (0,0)
  // means that no direction was found.
  const std::vector<HostPathSegment> s = pathSegmentsOf(end.path);
  if (s.size() < 2) return {0, 0};
  auto minus = [](const HostRealPoint& a, const HostRealPoint& b) {
    return HostRealPoint{a.h - b.h, a.v - b.v};
  };
  if (end.isFirst) {
    const auto i = static_cast<size_t>(firstOrLastRealSegment(end.path, true));
    const HostRealPoint p0 = s[i].p, p1 = s[i].out, p2 = s[i + 1].in;
    return distanceOf(p1, p0) < 1e-6 ? minus(p0, p2) : minus(p0, p1);
  }
  auto k = static_cast<size_t>(firstOrLastRealSegment(end.path, false));
  // An index of 0 is taken as the last anchor, which keeps s[k - 1] in range.
  if (k == 0) k = s.size() - 1;
  const HostRealPoint p1 = s[k - 1].out, p2 = s[k].in, p3 = s[k].p;
  return distanceOf(p3, p2) < 1e-6 ? minus(p3, p1) : minus(p3, p2);
}

// Shifts the atan2 result into the range from 0 to a full turn, as foldedDifference and the info
// display expect.
double angleOf(double x, double y) {
  double a = std::atan2(y, x);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}

// The shorter way round between two angles: 350 and 10 degrees differ by 340, which folds to 20.
double foldedDifference(double a, double b) {
  double d = std::fabs(a - b);
  if (d > std::numbers::pi) d = 2 * std::numbers::pi - d;
  return d;
}

// The perpendicular of `d` nearer the direction from `from` to `to`; `preferred` is taken
// only when strictly nearer.
HostRealPoint turnedTowards(const HostRealPoint& d, const HostRealPoint& from,
                            const HostRealPoint& to, bool clockwiseFirst) {
  const HostRealPoint cw{d.v, -d.h}, ccw{-d.v, d.h};
  const HostRealPoint preferred = clockwiseFirst ? cw : ccw, other = clockwiseFirst ? ccw : cw;
  const double target = angleOf(to.h - from.h, to.v - from.v);
  // On a tie `other` is taken. The two ends pass opposite values of clockwiseFirst, so two ends at
  // (0,0) and (2,0) that face each other both get (0,1), and the connector forms an arch on one
  // side instead of an S.
  return foldedDifference(angleOf(preferred.h, preferred.v), target) <
                 foldedDifference(angleOf(other.h, other.v), target)
             ? preferred
             : other;
}

}  // namespace

HostRealBezier computeConnector(const PathEnd& a, const PathEnd& b, const ConnectorShape& shape) {
  const HostRealBezier none{};
  if (a.path == nullptr || b.path == nullptr) return none;
  const HostRealPoint A = a.point, B = b.point;
  if (A.h == B.h && A.v == B.v) return none;
  HostRealPoint da = outwardDirection(a), db = outwardDirection(b);
  // Also protects the divisions by la and lb below.
  if ((da.h == 0 && da.v == 0) || (db.h == 0 && db.v == 0)) return none;
  if (shape.perpendicular) {
    da = turnedTowards(da, A, B, true);
    db = turnedTowards(db, B, A, false);
  }
  // The longer ratio is about 0.3905. Across a right-angle corner the distance is 1.4142 radii, so
  // the handle becomes 0.5523 radii, the value for a circular quarter turn.
  const double ratio = shape.longerHandles ? (1 - 1 / std::numbers::sqrt2) * 4 / 3 : 1.0 / 3;
  // The exponent scales both handles by powers of five: 1 makes them five times as long, -1 a
  // fifth, and 0 leaves them alone.
  const double h = distanceOf(A, B), e = ratio * std::pow(5.0, shape.lengthExponent);
  const double la = std::hypot(da.h, da.v), lb = std::hypot(db.h, db.v);
  // Dividing by la and lb makes the directions unit length. For ends 30 apart with ratio 1/3,
  // exponent 0 and split 0.5, the handles are 15 and 5 long; at a split of 1 or -1 one of them
  // vanishes.
  const double ta = e * (1 + shape.split) * h / la, tb = e * (1 - shape.split) * h / lb;
  return {A, {A.h + da.h * ta, A.v + da.v * ta}, {B.h + db.h * tb, B.v + db.v * tb}, B};
}

namespace {

// Holds one connection in progress. Two gestures lead to it: click the first end and then the
// second, or press on the first and drag to the second. The references bind it to the plugin and
// its tool state, so the plugin must outlive it.
class Connect {
 public:
  explicit Connect(TracewiseNeoPlugin& plugin) : p_(plugin), s_(plugin.tool) {}

  static constexpr uint8_t keyCode = kConnectCode;
  static uint8_t resumedKeyState() { return 0; }

  // The phase and the ends are reset together; a phase past kFirst with an empty first_ would have
  // nothing to start from.
  void select() {
    selectConstructionTool(p_, kConnectCode, kAnnotatorName);
    clearEnds();
    s_.pointer.phase = co::kFirst;
    s_.segments.clear();
  }

  void deselect() { deselectConstructionTool(p_, kAnnotatorName); }

  void reset() {
    expireCursorTip(p_, 0);
    s_.cursorTips[0].visible = false;
    clearEnds();
    s_.pointer.phase = co::kFirst;
  }

  HostErr trackCursor(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    setToolCursor(p_, kCrosshairCursor);
    // connectable_ is worked out anew on each move by followSecond. The old value is kept so that
    // the key hints are sent only when it changes.
    const bool wasConnectable = connectable_;
    connectable_ = false;
    // Escape between clicks abandons the first end and goes back to searching for one.
    if (qxshared::keyDown(VK_ESCAPE)) {
      expireCursorTip(p_, 0);
      clearEnds();
      invalidateAnnotations(p_);
      ptr.phase = co::kFirst;
      broadcastToolKeys(p_, kConnectCode, 0);
      return 0;
    }
    altTip();
    if (ptr.phase == co::kFirst) {
      findEnd(ptr.current, first_);
      invalidateAnnotations(p_);
    } else if (ptr.phase == co::kSecond) {
      followSecond();
    }
    if (connectable_ != wasConnectable) broadcastToolKeys(p_, kConnectCode, connectable_ ? 1 : 0);
    refreshCursorTips(p_, ptr.previous, ptr.current);
    updateInfo();
    return 0;
  }

  // Split and exponent start from zero at each press, so a plain click on the second end joins
  // with default handles.
  HostErr mouseDown(HostToolMessage& m) {
    pressPointer(s_.pointer, m);
    s_.pointer.current = m.cursor;
    split_ = 0;
    exponent_ = 0;
    if (s_.pointer.phase == co::kSecond) {
      HostRealRect view{};
      // A quarter of the view's shorter side becomes the unit for adjusting: a view of 800 by 600
      // gives 150. If no bounds are obtained the value is 0 and adjustHandles does nothing.
      if (sAIDocumentView != nullptr) sAIDocumentView->GetDocumentViewBounds(s_.currentView, &view);
      dragScale_ =
          (std::min)(std::fabs(view.right - view.left), std::fabs(view.top - view.bottom)) / 4;
    }
    setToolCursor(p_, kCrosshairCursor);
    updateInfo();
    return 0;
  }

  HostErr drag(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    // The drag begins only when the cursor leaves the pressed point, so drag messages without
    // movement still count as a click.
    const bool atDown = m.cursor.h == ptr.mouseDown.h && m.cursor.v == ptr.mouseDown.v;
    bool started = false;
    // `started` is true for just one message of a gesture, which is why the key hints below are
    // sent once. A drag begun with no first end under the cursor stays in kFirst and connects
    // nothing.
    if (!ptr.escCancelled && !ptr.dragging && !atDown) {
      ptr.dragging = ptr.moved = started = true;
      ptr.mousePhase = 1;
      if (ptr.phase == co::kFirst && first_.path != nullptr) ptr.phase = co::kDraggingToSecond;
      else if (ptr.phase == co::kSecond) ptr.phase = co::kAdjusting;
    } else {
      ptr.moved = false;
    }
    if (!ptr.dragging) return 0;
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    if (qxshared::keyDown(VK_ESCAPE)) {
      expireCursorTip(p_, 0);
      // The button is still down, so the cancellation has to last until the release. The flag
      // makes mouseUp skip the join, and kCancelled keeps further drag messages out of both
      // branches below.
      ptr.escCancelled = true;
      clearEnds();
      invalidateAnnotations(p_);
      ptr.phase = co::kCancelled;
      return 0;
    }
    setToolCursor(p_, kCrosshairCursor);
    altTip();
    if (ptr.phase == co::kDraggingToSecond) {
      followSecond();
      if (started && second_.path != nullptr && !samePoint(current_, first_.point))
        broadcastToolKeys(p_, kConnectCode, 2);
    } else if (ptr.phase == co::kAdjusting) {
      if (started && second_.path != nullptr) broadcastToolKeys(p_, kConnectCode, 2);
      adjustHandles(ptr.current);
    }
    refreshCursorTips(p_, ptr.previous, ptr.current);
    updateInfo();
    return 0;
  }

  HostErr mouseUp(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.mousePhase = 2;
    ptr.current = m.cursor;
    broadcastToolKeys(p_, kConnectCode, 0);
    bool resetEnds = true;
    if (ptr.escCancelled) {
      ptr.escCancelled = false;
    } else if (ptr.phase == co::kFirst) {
      // A release still in the first phase was a click: the found end is kept and the second one
      // awaited. Setting current_ to that end gives the band zero length until the cursor moves.
      if (first_.path != nullptr) {
        ptr.phase = co::kSecond;
        current_ = first_.point;
      }
      // Holds even with no end found, as there is nothing to clear and the tool goes on searching.
      resetEnds = false;
    } else if (first_.path != nullptr && second_.path != nullptr &&
               !samePoint(first_.point, current_)) {
      // The undo name is set only if connect() reports success, so a refused join does not claim
      // an undo step.
      if (connect()) pluginbase::setUndoRedoNames(kConnectUndo);
    }
    if (resetEnds) {
      expireCursorTip(p_, 0);
      ptr.phase = co::kFirst;
      clearEnds();
      // Searches again at the release point, so that an end there is marked at once and can begin
      // the next connection without a mouse move.
      findEnd(ptr.current, first_);
    }
    setToolCursor(p_, kCrosshairCursor);
    ptr.dragging = false;
    invalidateAnnotations(p_);
    return 0;
  }

  HostErr draw(HostAnnotatorMessage& m) {
    // Draws in the tool's current view only, and not without an invalidated area.
    if (m.invalidationRectCount <= 0 || m.view != s_.currentView) return 0;
    const int32_t phase = s_.pointer.phase;
    const HostAnnotatorDrawerSuite* d = sAIAnnotatorDrawer;
    if (phase == co::kFirst && first_.path != nullptr) {
      const HostRGBColor colour = annotationColor(p_.preferences.COAnnoColor);
      d->SetColor(m.drawer, &colour);
      drawPointRing(m.drawer, artworkToView(p_, first_.point), p_.uiScale);
    } else if (phase >= co::kSecond && phase <= co::kAdjusting) {
      if (second_.path != nullptr) {
        const HostRealPoint q[4] = {connector_.p0, connector_.p1, connector_.p2, connector_.p3};
        // The colour of the layer of the path that will hold the joined result.
        const HostRGBColor layerColor =
            layerPreviewColorOf(first_.isFirst && !second_.isFirst ? second_.path : first_.path);
        d->SetColor(m.drawer, &layerColor);
        // The width follows the interface scale up to 1.5: scale 1 gives 1.5 and scale 2 gives
        // 2.25. It is set back to 1 before the marks are drawn.
        d->SetLineWidth(m.drawer, (std::min)(p_.uiScale, 1.5) * 1.5);
        drawBezierSegmentAnnotation(p_, m.drawer, q);
        d->SetLineWidth(m.drawer, 1.0);
        // Handles and anchors are shown only while the user is changing the handles.
        if (phase == co::kAdjusting) {
          const HostViewPoint v0 = artworkToView(p_, q[0]), v1 = artworkToView(p_, q[1]),
                              v2 = artworkToView(p_, q[2]), v3 = artworkToView(p_, q[3]);
          drawHandleMark(s_, m.drawer, layerColor, v0, v1);
          drawHandleMark(s_, m.drawer, layerColor, v3, v2);
          drawAnchorMark(s_, m.drawer, layerColor, v0);
          drawAnchorMark(s_, m.drawer, layerColor, v3);
        }
      } else {
        // Without a second end there is no connector, so a plain line to the cursor is shown.
        d->SetColor(m.drawer, &kBandColor);
        drawAnnotationLine(p_, m.drawer, first_.point, current_);
      }
    }
    if (s_.cursorTips[0].visible) drawVisibleCursorTip(p_, m.drawer, s_.pointer.current);
    return 0;
  }

 private:
  static bool samePoint(const HostRealPoint& a, const HostRealPoint& b) {
    return a.h == b.h && a.v == b.v;
  }

  void clearEnds() {
    first_ = {};
    second_ = {};
    connector_ = {};
  }

  // altTip_ remembers the last state of the key, so the tip is shown or expired once per change
  // and not on each mouse message.
  void altTip() {
    const bool alt = qxshared::keyDown(VK_MENU);
    if (alt && !altTip_) {
      altTip_ = true;
      showCursorTip(p_, 0, kPerpendicularTip);
    } else if (!alt && altTip_) {
      altTip_ = false;
      expireCursorTip(p_, 0);
    }
  }

  // Alt is read at the time of the call. connect() calls this again at the release, so the state
  // of the key at that moment decides the final shape.
  ConnectorShape shape() const {
    return {split_, exponent_, qxshared::keyDown(VK_MENU), p_.preferences.COLongerDefaultHandles};
  }

  // The second end under the cursor (phases 1 and 2): the connector to it, else a band.
  void followSecond() {
    second_ = {};
    if (findEnd(s_.pointer.current, second_)) {
      current_ = second_.point;
      // The search may find the first end again, or another path's end at the same position. Such
      // a hit is kept but not reported as connectable, and mouseUp refuses to join it.
      connectable_ = !samePoint(first_.point, current_);
      connector_ = computeConnector(first_, second_, shape());
    } else {
      current_ = s_.pointer.current;
      connector_ = {};
      if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
    }
    invalidateAnnotations(p_);
  }

  // After the press on the second end: the cursor in the frame along A to B sets the split
  // (its x, 0 with Shift) and the length exponent (its y), per a quarter of the view.
  void adjustHandles(const HostRealPoint& cursor) {
    // Written as a negated comparison so that a NaN scale is turned away along with zero, before
    // the divisions below.
    if (first_.path == nullptr || second_.path == nullptr || !(dragScale_ > 0)) return;
    const twgeom::GeomPoint a{first_.point.h, first_.point.v}, b{second_.point.h, second_.point.v};
    twgeom::GeomPoint bFrame{}, rFrame{};
    twgeom::rotatePointToSegmentFrame({cursor.h, cursor.v}, a, b, bFrame, rFrame, true);
    // The clamp keeps both 1 + k and 1 - k from going negative, which would flip a handle to the
    // wrong side. A difference of 75 at a dragScale_ of 150 gives 0.5, so the first handle is half
    // as long again and the second is halved.
    split_ =
        qxshared::keyDown(VK_SHIFT) ? 0 : std::clamp((bFrame.x - rFrame.x) / dragScale_, -1.0, 1.0);
    // Not clamped: one dragScale_ of movement multiplies the handles by 5, two by 25.
    exponent_ = (bFrame.y - rFrame.y) / dragScale_;
    const HostRealBezier next = computeConnector(first_, second_, shape());
    if (!sameBezier(next, connector_)) invalidateAnnotations(p_);
    connector_ = next;
  }

  // The first open end, within the snap tolerance, of the selected paths, else of every
  // visible unlocked path.
  bool findEnd(const HostRealPoint& at, PathEnd& end) {
    end = {};
    const double zoom = currentViewZoom(p_);
    // The preference is in screen pixels, so it is divided by the zoom: 8 pixels at a zoom of 2
    // are 4 units in the document. A zoom of zero is treated as 1.
    const double tolerance = p_.preferences.COSnapTolerance / (zoom > 0 ? zoom : 1.0);
    HostRealRect board{};
    // If the bounds cannot be had, the artboard test lets every end through.
    const bool haveBoard =
        sAIDocument != nullptr && sAIDocument->GetDocumentMaxArtboardBounds(&board) == 0;
    auto inBoard = [&](const HostRealPoint& q) {
      return !haveBoard || (q.h >= (std::min)(board.left, board.right) &&
                            q.h <= (std::max)(board.left, board.right) &&
                            q.v >= (std::min)(board.top, board.bottom) &&
                            q.v <= (std::max)(board.top, board.bottom));
    };
    for (int pass = 0; pass < 2; ++pass) {
      HostArtSet set = nullptr;
      size_t count = 0;
      // The visible paths are collected only if no selected path gave an end, so selecting a path
      // lets the user settle which of several overlapping ends is meant.
      if (pass == 0) pluginbase::getSelectedPathArtSet(set, count);
      else pluginbase::collectVisiblePaths(set, count);
      bool found = false;
      // Stops at the first path that qualifies, so the order in the set decides between paths, not
      // the distance.
      for (size_t i = 0; i < count && !found; ++i) {
        HostArtHandle path = nullptr;
        if (sAIArtSet->IndexArtSet(set, i, &path) != 0 || path == nullptr) continue;
        found = openEndOf(path, at, tolerance, inBoard, end);
      }
      // Freed before the return below, so a hit does not leak the set.
      if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
      if (found) return true;
    }
    end = {};
    return false;
  }

  template <class InBoard>
  static bool openEndOf(HostArtHandle path, const HostRealPoint& at, double tolerance,
                        const InBoard& inBoard, PathEnd& end) {
    HostBool closed = 0;
    if (pluginbase::isClosedPath(path) || sAIPath->GetPathClosed(path, &closed) != 0 || closed)
      return false;
    const std::vector<HostPathSegment> s = pathSegmentsOf(path);
    if (s.size() < 2 || pathIsDegenerate(path)) return false;
    const HostRealPoint head = s.front().p, tail = s.back().p;
    const double dh = inBoard(head) ? distanceOf(at, head) : kNoDistance;
    const double dt = inBoard(tail) ? distanceOf(at, tail) : kNoDistance;
    // Equal distances give no preferred end. This covers a path whose ends coincide and one with
    // both ends outside the artboards, where both distances are kNoDistance.
    if (dh == dt) return false;
    const bool last = dt < dh;
    const double d = last ? dt : dh;
    if (!(d < tolerance && d < kNoDistance)) return false;
    const auto n = static_cast<int16_t>(s.size());
    // `isFirst` is the opposite of `last`, and index and point follow from the same choice, so the
    // fields always describe one and the same anchor.
    end = {path, n, !last, static_cast<int16_t>(last ? n - 1 : 0), last ? tail : head};
    return true;
  }

  // Joins the two ends by the connector; false when nothing changed.
  bool connect() {
    const HostRealBezier c = computeConnector(first_, second_, shape());
    if (sAIPath == nullptr) return false;
    const bool perpendicular = qxshared::keyDown(VK_MENU);
    // With perpendicular handles the connector leaves at an angle to the path, so the junction
    // cannot be smooth. A nearly retracted handle has no direction to be smooth with either.
    const bool cornerA = distanceOf(c.p1, c.p0) < kRetractedHandle || perpendicular;
    const bool cornerB = distanceOf(c.p2, c.p3) < kRetractedHandle || perpendicular;
    // These helpers replace only the handle on the connector's side; the one that shapes the
    // existing path stays.
    auto setIn = [](HostPathSegment& s, const HostRealPoint& h, bool corner) {
      s.in = h;
      s.corner = corner ? 1 : 0;
    };
    auto setOut = [](HostPathSegment& s, const HostRealPoint& h, bool corner) {
      s.out = h;
      s.corner = corner ? 1 : 0;
    };
    const bool select = p_.preferences.COSelectConnectedPoints;
    if (first_.path == second_.path) {
      std::vector<HostPathSegment> s = pathSegmentsOf(first_.path);
      if (s.size() < 2) return false;
      // c.p1 belongs to the end picked first and c.p2 to the second, whichever end of the path
      // each one is. Since both lie on one path, the connector becomes its closing segment.
      if (first_.isFirst) {
        setIn(s.front(), c.p1, cornerA);
        setOut(s.back(), c.p2, cornerB);
      } else {
        setOut(s.back(), c.p1, cornerA);
        setIn(s.front(), c.p2, cornerB);
      }
      if (!writeSegments(first_.path, s) || sAIPath->SetPathClosed(first_.path, 1) != 0)
        return false;
      if (select) selectAnchors(first_.path, 0, static_cast<int16_t>(s.size() - 1));
      return true;
    }
    // Both counts are widened before adding so that the sum cannot overflow 16 bits. The connector
    // adds no anchors, so 20000 and 12000 still fit. The check comes before any reversal, leaving
    // both paths untouched on refusal.
    if (int32_t{first_.count} + int32_t{second_.count} > kMaxAnchors) {
      pbdm::errorAlert(kConnectTooManyPoints);
      return false;
    }
    HostArtHandle target = first_.path, source = second_.path;
    // The append needs the target's last anchor to meet the source's first. From a first to a last
    // anchor, exchanging the roles does this without reversing either path; the handles change
    // places accordingly, with c.p2 on the target.
    if (first_.isFirst && !second_.isFirst) {
      // The first path goes after the second one's last anchor.
      std::swap(target, source);
      std::vector<HostPathSegment> t = pathSegmentsOf(target), u = pathSegmentsOf(source);
      if (t.empty() || u.empty()) return false;
      setOut(t.back(), c.p2, cornerB);
      setIn(u.front(), c.p1, cornerA);
      if (!writeSegments(target, t) || !writeSegments(source, u)) return false;
    } else {
      // What remains is last to first, which needs nothing, first to first, which reverses the
      // target, and last to last, which reverses the source.
      if (first_.isFirst) sAIPath->ReversePathSegments(target);
      if (!second_.isFirst) sAIPath->ReversePathSegments(source);
      // Read after the reversals, since these change which anchor is first and which handle is
      // incoming.
      std::vector<HostPathSegment> t = pathSegmentsOf(target), u = pathSegmentsOf(source);
      if (t.empty() || u.empty()) return false;
      setOut(t.back(), c.p1, cornerA);
      setIn(u.front(), c.p2, cornerB);
      if (!writeSegments(target, t) || !writeSegments(source, u)) return false;
    }
    // Taken before the append, while the target's last anchor is still the junction. With 4
    // anchors in the target, the connected pair is 3 and 4.
    const int16_t joinedAt = static_cast<int16_t>(pathSegmentsOf(target).size() - 1);
    if (!appendPathAndDispose(target, source)) return false;
    if (select) selectAnchors(target, joinedAt, static_cast<int16_t>(joinedAt + 1));
    return true;
  }

  // Everything else is deselected first, so that just the two connected anchors end up selected.
  static void selectAnchors(HostArtHandle path, int16_t a, int16_t b) {
    if (sAIMatchingArt != nullptr) sAIMatchingArt->DeselectAll();
    sAIPath->SetPathSegmentSelected(path, a, 1);
    sAIPath->SetPathSegmentSelected(path, b, 1);
  }

  // X and Y of the first end; once it is chosen, of the current point with the offset
  // from the first, its angle in [0, 360) and its length.
  void updateInfo() {
    if (sAITool == nullptr) return;
    if (s_.pointer.phase == co::kFirst) {
      const int32_t vars[] = {15, 16, -1};
      const void* values[] = {&first_.point.h, &first_.point.v};
      sAITool->SetToolInfoVarValues(vars, values);
      return;
    }
    // Offsets are measured from the first end, so the angle is the direction from there to the
    // current point. Identifiers and value pointers match by position, with -1 closing the list;
    // an entry added to one array needs its partner in the other.
    const double w = current_.h - first_.point.h, h = current_.v - first_.point.v;
    const double angle = angleOf(w, h) * 180 / std::numbers::pi, length = std::hypot(w, h);
    const int32_t vars[] = {15, 16, 2, 3, 5, 4, -1};
    const void* values[] = {&current_.h, &current_.v, &w, &h, &angle, &length};
    sAITool->SetToolInfoVarValues(vars, values);
  }

  TracewiseNeoPlugin& p_;
  ToolState& s_;
  PathEnd first_, second_;
  // The snapped second end if there is one, otherwise the raw cursor. The band, the info values
  // and the test for coinciding ends use it.
  HostRealPoint current_{};
  HostRealBezier connector_{};
  // split_ and exponent_ are cleared on each press and set by adjustHandles. dragScale_ is
  // measured at the press on the second end, so the drag has one fixed scale throughout.
  double split_ = 0, exponent_ = 0, dragScale_ = 0;
  bool connectable_ = false, altTip_ = false;
};

// ---------------------------------------------------------------- the options dialog

namespace item {
// Must agree with the layout and with the number pairs in kTips, where for instance the pair 5, 6
// covers kTolerance.
inline constexpr int32_t kOK = 1, kTolerance = 6, kColor = 9, kSelectConnected = 10,
                         kLongerHandles = 11, kHelp = 12;
}
// The snap tolerance's range in pixels.
constexpr int32_t kMinTolerance = 2, kMaxTolerance = 36;
constexpr const char* kHelpTopic = "twcd3:5eb359b0-fa13-435b-9e6a-cd5da93fc376";

constexpr qxshared::PreferenceTip kTips[] = {
    {5, 6, "Snapping tolerance to path endpoints"},
    {8, 9, "Color of the snap annotations"},
    {10, 10,
     "When enabled, after connecting paths the selection is changed to the two anchor points "
     "which were connected"},
    {11, 11,
     "When enabled, the default handle length is slightly longer than the normal 1/3 of the "
     "distance between the two points, and will recreate a circular right-angle corner"},
    {12, 12, "Click for help (opens in Brivel Manager)"},
};

struct ConnectDialogs {
  static constexpr qxshared::EffectToolDialogText kDialogText{nullptr, kHelpTopic, item::kHelp,
                                                              kTips, kToolIdleHint};
};
using Dialogs = qxshared::EffectToolDialogs<ConnectDialogs>;
qxshared::ViewState gHint;

// Used for both loading and saving, so a checkbox and its preference are paired in this one place.
constexpr SettingCheck kChecks[] = {
    {item::kSelectConnected, &TracewisePreferences::COSelectConnectedPoints},
    {item::kLongerHandles, &TracewisePreferences::COLongerDefaultHandles}};

// Stores the values before the default handling, which may end the dialog. The tolerance is read
// with the same limits that initDialog gives the field.
void onOK(ADMItemRef ok, ADMNotifierRef notifier) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (plugin != nullptr) {
    TracewisePreferences& prefs = plugin->preferences;
    prefs.COSnapTolerance =
        pixelValue(itemOf(dialog, item::kTolerance), kMinTolerance, kMaxTolerance);
    prefs.COAnnoColor = chosenColor(itemOf(dialog, item::kColor));
    storeChecks(dialog, prefs, kChecks);
    // Redraws so that a new annotation colour shows at once.
    invalidateAnnotations(*plugin);
  }
  admItemSuite->DefaultNotify(ok, notifier);
}

// Fills the items from the preferences and registers onOK, which is what later writes them back.
// With no plugin it leaves the dialog unfilled and still reports success.
ADMErr initDialog(ADMDialogRef dialog) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  if (plugin == nullptr) return 0;
  const TracewisePreferences& prefs = plugin->preferences;
  Dialogs::showIdleHint(gHint);
  Dialogs::setUpPreferences(dialog, onOK);
  showPixelItem(itemOf(dialog, item::kTolerance), prefs.COSnapTolerance, kMinTolerance,
                kMaxTolerance);
  showColorPopup(itemOf(dialog, item::kColor), prefs.COAnnoColor);
  showChecks(dialog, prefs, kChecks);
  return 0;
}

HostErr editOptions(TracewiseNeoPlugin& plugin) {
  return runOptionsDialog<Dialogs>(plugin, gHint, "TracewiseCOPreferenceDLOG", kConnectLayout,
                                   initDialog);
}

}  // namespace

void installConnect(TracewiseNeoPlugin& plugin) {
  // Both the tool object and the options callback hold the plugin by reference, so it has to live
  // as long as they can be called.
  linkTool(plugin, kToolName, kAnnotatorName, std::make_shared<Connect>(plugin),
           [&plugin] { return editOptions(plugin); });
}

}  // namespace tracewise
