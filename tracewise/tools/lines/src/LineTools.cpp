/*
 * Runs both line tools through one LineMachine, which two thin LineToolFace objects share, so a
 * line under way survives a switch between the tools. Cursor messages look for a start on a path;
 * a click or a drag then fixes it, computeLine works out the line for each further cursor
 * position, and the release calls create to make the art. A null path in a hit means that nothing
 * was hit, and most decisions rest on that. The phase in the plugin's pointer state tells which
 * step comes next, and draw shows whatever the last computation left.
 */
#include "tracewise/tools/LineTools.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "tracewise/tools/LineGeometry.h"
#include "MultipleLines.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/KeyLatches.h"
#include "products/shared/artkit/PngiResources.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/PathCreation.h"
#include "tracewise/toolbase/PathHits.h"
#include "tracewise/toolbase/ToolCircle.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/toolbase/Units.h"
#include "tracewise/tools/ToolHits.h"
#include "tracewise/tools/ToolLinks.h"

namespace tracewise {

namespace {

using namespace lt;

constexpr double kPi = std::numbers::pi;
constexpr const char* kPerpendicularName = "Perpendicular Line Tool";
constexpr const char* kTangentName = "Tangent Line Tool";
constexpr const char* kPerpendicularAnnotator = "BrivelTracewisePLAnnotator";
constexpr const char* kTangentAnnotator = "BrivelTracewiseTLAnnotator";
// The host snapping of a free cursor, and of the cursor while dragging.
constexpr const char* kFreeSnapControl = "ATFPLMXYZ v i o";
// Margins of the invalidated areas (pixels times the UI scale) and the markers' sizes.
constexpr double kLineMarginPixels = 12, kLabelPixels = 24, kDotPixels = 6, kSquareReach = 7.5;
constexpr HostRGBColor kMarkerColor{0, 0x9696, 0x9696};
constexpr HostRGBColor kHighlightColor{0x999A, 0x999A, 0x999A};
constexpr double kMarkerOpacity = 0.7;

// Compares exactly, without a tolerance: the smallest move away from the press starts a drag, and
// a line counts as empty when its ends are identical.
bool samePoint(const HostRealPoint& a, const HostRealPoint& b) { return a.h == b.h && a.v == b.v; }

// Two ways lead to a line. Click, move, click goes from kIdle to kClickMode and back; press, drag,
// release goes through kDragMode. Escape during a drag leads to kCancelled until the button is
// released, and a layer that cannot be edited holds the machine in kLocked.
class LineMachine {
 public:
  explicit LineMachine(TracewiseNeoPlugin& plugin) : p_(plugin), s_(plugin.tool), multi_(plugin) {}

  // A switch made by step() sets switching_, and then the start hit, the ignore flag and the phase
  // are kept for the other tool. Any other selection starts afresh. The end is dropped in both
  // cases, since a common normal is no common tangent, and multiple lines are turned off for the
  // tangent tool, which has none.
  void select(bool tangent) {
    tangent_ = tangent;
    broadcastToolKeys(p_, code(), 0);
    PointerState& ptr = s_.pointer;
    ptr.moved = ptr.dragging = ptr.escCancelled = false;
    ptr.mousePhase = 2;
    for (CursorTip& tip : s_.cursorTips) tip.visible = false;
    if (!switching_) {
      ignoreStart_ = false;
      startHit_ = {};
      ptr.phase = kIdle;
    }
    switching_ = false;
    if (tangent_) multi_.switchOff();
    pairStart_ = endHit_ = {};
    s_.segments.clear();
    invalidateAnnotations(p_);
    setAnnotatorActive(p_, annotator(), true);
  }

  // Works from its argument because tangent_ may already stand for the other tool. The line state
  // is left alone, which lets a switch with the bracket key carry it over.
  void deselect(bool tangent) {
    setAnnotatorActive(p_, tangent ? kTangentAnnotator : kPerpendicularAnnotator, false);
    broadcastToolKeys(p_, 0, 0);
    invalidateAnnotations(p_);
    if (sAICursorSnap != nullptr) sAICursorSnap->ClearCustom();
  }

  void reset() {
    startHit_ = pairStart_ = endHit_ = {};
    ignoreStart_ = false;
    multi_.switchOff();
    for (CursorTip& tip : s_.cursorTips) tip.visible = false;
    s_.pointer.phase = kIdle;
  }

  // The press does not change the phase: whether it becomes a click or a drag is settled by
  // mouseUp or by the first drag message that has moved.
  HostErr mouseDown(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    pressPointer(ptr, m);
    multi_.reset();
    if (insertionEditable()) resolveInsertionArt(s_.insertionArt);
    updateInfo();
    return 0;
  }

  HostErr trackCursor(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    // The guide along the start's direction makes sense just while a line is under way from a
    // path, so it is removed in the other states.
    if (ptr.phase == kClickMode && startHit_.path != nullptr) setGuideConstraint();
    else if (sAICursorSnap != nullptr) sAICursorSnap->ClearCustom();
    const bool alt = qxshared::keyDown(VK_MENU);
    if (insertionEditable()) {
      // Tracking is where a locked tool recovers: once the insertion layer can be edited again,
      // the phase returns to kIdle and the search for a start resumes.
      if (ptr.phase == kLocked) ptr.phase = kIdle;
      showPointsCursor(alt);
    } else {
      ptr.phase = kLocked;
      setToolCursor(p_, kLayerLockedCursor);
    }
    if (ptr.phase == kIdle) {
      // Both the old and the new marker areas are invalidated, the old one before startHit_ is
      // overwritten, or the previous marker would stay on screen.
      if (startHit_.path != nullptr) invalidatePointArea(startHit_.point);
      startHit_.path = nullptr;
      lineStart_ = snapLinePoint(m, ptr.current, startHit_, true);
      if (startHit_.path != nullptr) invalidatePointArea(startHit_.point);
      updateAddPointsTip(alt);
    } else if (ptr.phase == kClickMode) {
      computeLine(m, false, ptr.current, qxshared::keyDown(VK_SHIFT), alt, false, false);
    }
    refreshCursorTips(p_, ptr.previous, ptr.current);
    updateInfo();
    return 0;
  }

  HostErr drag(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    if (!ptr.escCancelled) {
      // The first message away from the press point starts the drag, and moved is true for that
      // message alone. A drag may also begin in kClickMode, where it continues from the start
      // already clicked. In kLocked the phase stays as it is, so no line is computed below.
      if (!ptr.dragging && !samePoint(m.cursor, ptr.mouseDown)) {
        ptr.moved = ptr.dragging = true;
        ptr.mousePhase = 1;
        if (ptr.phase == kIdle || ptr.phase == kClickMode) {
          ptr.phase = kDragMode;
          ignoreStart_ = false;
          bracketLatch_ = false;
        }
      } else if (ptr.dragging) {
        ptr.moved = false;
      }
    }
    // The Tangent Line tool keeps snapping while a cancelled drag runs out.
    const bool run = ptr.dragging && (!ptr.escCancelled || tangent_);
    if (run) {
      const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU),
                 ctrl = qxshared::keyDown(VK_CONTROL);
      ptr.previous = ptr.current;
      ptr.current = m.cursor;
      if (startHit_.path != nullptr) {
        setGuideConstraint();
        // Sent with the first moving message and not with the later ones; computeLine reports the
        // changes that follow.
        if (ptr.moved)
          broadcastToolKeys(p_, code(),
                            startIgnored() ? 2 : (tangent_ ? 4 : multi_.dragHintState()));
      } else {
        if (sAICursorSnap != nullptr) sAICursorSnap->ClearCustom();
        if (ptr.moved) broadcastToolKeys(p_, code(), 1);
      }
      snapped_ = snapCursor(m, kDefaultSnapControl);
      if (ptr.phase == kDragMode) computeLine(m, true, snapped_, shift, alt, ctrl, false);
      showPointsCursor(alt);
    }
    updateInfo();
    refreshCursorTips(p_, ptr.previous, ptr.current);
    return 0;
  }

  HostErr mouseUp(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    // The release ends one of three things: a cancelled drag, which just returns to kIdle; a first
    // click, which fixes the start; or the second click or drag, which makes the line. In kLocked
    // none of these applies.
    ptr.mousePhase = 2;
    const bool alt = qxshared::keyDown(VK_MENU);
    ptr.current = m.cursor;
    if (ptr.escCancelled) {
      ptr.escCancelled = false;
      startHit_.path = nullptr;
      ptr.phase = kIdle;
      endHit_.path = nullptr;
      lineStart_ = snapLinePoint(m, ptr.current, startHit_, true);
    } else if (ptr.phase == kIdle) {
      if (startHit_.path == nullptr) {
        broadcastToolKeys(p_, code(), 1);
      } else if (startIgnored()) {
        broadcastToolKeys(p_, code(), 2);
      } else {
        invalidatePointArea(startHit_.point);
        broadcastToolKeys(p_, code(), 3);
      }
      ptr.phase = kClickMode;
      ignoreStart_ = false;
      // Start and end are made equal so that a second click without any move in between finds an
      // empty line and creates nothing.
      lineEnd_ = lineStart_;
      bracketLatch_ = false;
    } else if (ptr.phase == kClickMode || ptr.phase == kDragMode) {
      const bool ignored = startIgnored();
      // At least one end must rest on a path: the start, unless it is ignored, or the end. Two
      // free points define neither a normal nor a tangent. create reads the hits and the multiple
      // lines, so it has to run before they are cleared below.
      if (((startHit_.path != nullptr && !ignored) || endHit_.path != nullptr) &&
          !samePoint(lineStart_, lineEnd_))
        create(alt, ignored);
      expireCursorTip(p_, 0);
      expireCursorTip(p_, 1);
      for (CursorTip& tip : s_.cursorTips) tip.visible = false;
      ptr.phase = kIdle;
      startHit_.path = nullptr;
      endHit_.path = nullptr;
      ignoreStart_ = false;
      // Searches again at once, so the marker for a next start appears without waiting for the
      // cursor to move.
      lineStart_ = snapLinePoint(m, ptr.current, startHit_, true);
      multi_.clearLines();
      broadcastToolKeys(p_, code(), 0);
    }
    ptr.dragging = false;
    invalidateAnnotations(p_);
    return 0;
  }

  // The bracket keys: ] ignores (or honours again) the start path; [ switches to the other
  // line tool with the line kept.
  HostErr step(bool up, bool tangent) {
    tangent_ = tangent;
    // During a drag the keys are read from the keyboard with each drag message.
    if (up) {
      if (!s_.pointer.dragging) increaseDiameter();
      return 0;
    }
    if (s_.pointer.dragging || sAITool == nullptr) return 0;
    const char* other = tangent ? kPerpendicularName : kTangentName;
    for (const pluginbase::ToolRow& row : p_.tools)
      if (pluginbase::sameName(row.name, other) && row.handle != nullptr) {
        // Set before the host is asked to change tools, so that select finds it whenever it runs.
        // If the host refuses, it is cleared again; otherwise the next ordinary selection would
        // wrongly keep an old line.
        switching_ = true;
        if (sAITool->SetSelectedTool(row.handle) != 0) switching_ = false;
      }
    return 0;
  }

  // The state a resumed tool announces again: only a line under way has one.
  uint8_t resumedKeyState(bool tangent) const {
    // The numbers match those computeLine sends outside a drag: 1 without a start path, 2 with the
    // start ignored, 5 or 11 with an end found, and 3 with just a start.
    if (s_.pointer.phase != kClickMode) return 0;
    if (startHit_.path == nullptr) return 1;
    if (startIgnored()) return 2;
    if (endHit_.path != nullptr) return tangent ? 5 : 11;
    return 3;
  }

  HostErr draw(HostAnnotatorMessage& m, bool tangent) {
    // Nothing is drawn without an invalidated area or in a view other than the current one,
    // because the positions are converted for that view.
    if (m.invalidationRectCount <= 0 || m.view != s_.currentView) return 0;
    tangent_ = tangent;
    HostAnnotatorDrawer d = m.drawer;
    const int32_t phase = s_.pointer.phase;
    if (phase != kLocked && phase != kCancelled) {
      if (startHit_.path != nullptr) {
        const bool ignored = startIgnored();
        // With lines between two paths the solver may move the start along its path, so the marker
        // goes to pairStart_ and is turned to the line. The label stays just if that is still the
        // very anchor or midpoint the cursor had hit. An ignored start is drawn in the highlight
        // colour without a label.
        if (endHit_.path != nullptr && !ignored) {
          drawMarker(d, pairStart_.point, false, angleOf(lineStart_, lineEnd_) + kPi / 2);
          if (isLabelled(startHit_.kind) && samePoint(pairStart_.point, startHit_.point))
            drawLabel(d, pairStart_.point, startHit_.kind);
        } else {
          drawMarker(d, startHit_.point, ignored, startHit_.angle);
          if (!ignored && isLabelled(startHit_.kind)) drawLabel(d, startHit_.point, startHit_.kind);
        }
      }
      if (phase == kClickMode || phase == kDragMode) {
        const HostRGBColor layerColor = currentLayerPreviewColor();
        sAIAnnotatorDrawer->SetColor(d, &layerColor);
        sAIAnnotatorDrawer->SetMode(d, 1, 1);
        sAIAnnotatorDrawer->SetLineWidth(d, (std::min)(p_.uiScale, 1.5) * 1.5);
        // Once an end is found on a path there is a single line, even if multiple lines were built
        // earlier.
        if (multi_.lines().empty() || endHit_.path != nullptr) {
          drawAnnotationLine(p_, d, lineStart_, lineEnd_);
        } else {
          for (const MultiLine& l : multi_.lines()) drawAnnotationLine(p_, d, l.start, l.end);
        }
        if (endHit_.path != nullptr)
          drawMarker(d, endHit_.point, false, angleOf(lineStart_, lineEnd_) + kPi / 2);
        sAIAnnotatorDrawer->SetLineWidth(d, 1.0);
        sAIAnnotatorDrawer->SetMode(d, 1, 0);
      }
    }
    // The two tips share one place by the cursor, and tip 1, with messages about modes, hides tip
    // 0, with the length.
    if (s_.cursorTips[1].visible || s_.cursorTips[0].visible) {
      const HostViewPoint v = artworkToView(p_, s_.pointer.current);
      const double k = p_.uiScale;
      const HostViewPoint at{v.h + scaledPixels(12, k), v.v - scaledPixels(-9, k)};
      const bool one = s_.cursorTips[1].visible;
      drawCursorTip(p_, d, at, s_.cursorTips[one ? 1 : 0].stringIndex, one);
    }
    return 0;
  }

 private:
  const TracewisePreferences& prefs() const { return p_.preferences; }
  uint8_t code() const { return tangent_ ? kTangentLineCode : kPerpendicularLineCode; }
  const char* annotator() const { return tangent_ ? kTangentAnnotator : kPerpendicularAnnotator; }

  static double angleOf(const HostRealPoint& a, const HostRealPoint& b) {
    return wrapAngle(std::atan2(b.v - a.v, b.h - a.h));
  }

  // The answer depends on endHit_: with the preference set, a corner start is ignored as soon as
  // the end lies on another path and honoured again when that end is lost. It therefore has to be
  // asked after the end has been searched for, and an earlier answer can go stale.
  bool startIgnored() const {
    return ignoreStart_ || (prefs().PLTLIgnoreStartingCornerPoints && startHit_.corner &&
                            endHit_.path != nullptr && endHit_.path != startHit_.path);
  }

  // The cursor snapped for the line tools: the tools' own tolerance search (without Smart
  // Guides when the settings ask, or when the host's hit test finds nothing with them on),
  // else the host's hit test, else the host's snapping when allowed; the hit completed
  // with its direction and whether it is a corner.
  HostRealPoint snapLinePoint(const HostToolMessage& m, const HostRealPoint& c, LinePathHit& hit,
                              bool hostSnap) {
    // Emptied first and again after a failed search, so callers can rely on hit.path being null
    // when nothing was found. The return value is then the cursor, snapped by the host if hostSnap
    // allows it.
    hit = {};
    HostBool guides = 0;
    if (sAICursorSnap != nullptr) sAICursorSnap->UseSmartGuides(&guides);
    const PathHitOptions options{true, true, false};
    const ToolPathSearch search{prefs().PLTLSnapWithoutSG, prefs().PLTLSnapTolerance, options,
                                kFreeSnapControl};
    HostToolMessage at = m;
    at.cursor = c;
    bool found = locatePathUnderCursor(p_, finder_, at, search, hit);
    if (found) {
      // Records that the hit came from the tool's own tolerance search and not from Smart Guides.
      hit.fromTolerance = guides == 0 && prefs().PLTLSnapWithoutSG;
    } else if (guides != 0 && finder_.find(p_, prefs().PLTLSnapTolerance, c, options, hit)) {
      hit.fromTolerance = true;
      found = true;
    }
    if (!found) {
      hit = {};
      return hostSnap ? snapCursor(at, kFreeSnapControl) : c;
    }
    completeHit(hit);
    return hit.point;
  }

  // The parameter decides the case. At t = 1 the hit is the segment's end anchor, taken as a
  // corner without a test; strictly between 0 and 1 it is a point on the curve, which is
  // recomputed so that point, angle and t agree; at 0 it is the starting anchor, which
  // anchorIsCorner examines.
  void completeHit(LinePathHit& hit) const {
    hit.corner = false;
    const bool bisect = prefs().PLTLBisectCorners;
    if (hit.t == 1) {
      hit.corner = true;
      hit.angle = anchorTangentAngle(hit.path, hit.segmentIndex + 1, bisect);
    } else if (hit.t > 0) {
      const twgeom::CubicBezier c = segmentOf(hit.path, hit.segmentIndex);
      hit.point = hostOf(c.pointAt(hit.t));
      hit.angle = c.tangentAngleAt(hit.t);
    } else {
      hit.angle = anchorTangentAngle(hit.path, hit.segmentIndex, bisect);
      hit.corner = anchorIsCorner(hit.path, hit.segmentIndex);
    }
  }

  void setGuideConstraint() const {
    if (sAICursorSnap == nullptr) return;
    // The host gets the angle in degrees relative to its own constrain angle: a start direction of
    // 50 degrees with a constrain angle of 20 is passed as 30.
    const double degrees = wrapAngle(startHit_.angle) * 180 / kPi - p_.constrainAngle;
    const HostSnapConstraint c{startHit_.point, static_cast<double>(static_cast<float>(degrees))};
    sAICursorSnap->SetCustom(&c, 1);
  }

  void computeLine(const HostToolMessage& m, bool dragging, const HostRealPoint& target, bool shift,
                   bool alt, bool ctrl, bool keepCursor) {
    PointerState& ptr = s_.pointer;
    // The area is invalidated once with the old ends, before they change, and again after the new
    // ones are known. Without the first call the old line would leave traces.
    invalidateLineArea();
    // A previous result may have moved lineStart_ along the path, so each run begins again from
    // the point that was hit.
    if (startHit_.path != nullptr) lineStart_ = startHit_.point;
    const bool hadEnd = endHit_.path != nullptr;
    endHit_.path = nullptr;
    // Escape is read from the keyboard on every run. A drag cannot stop while the button is down,
    // so it is marked as cancelled and mouseUp finishes the reset; in click mode the tool returns
    // to kIdle directly.
    if (qxshared::keyDown(VK_ESCAPE)) {
      startHit_.path = endHit_.path = nullptr;
      expireCursorTip(p_, 0);
      invalidateAnnotations(p_);
      broadcastToolKeys(p_, code(), 0);
      if (dragging) {
        ptr.phase = kCancelled;
        ptr.escCancelled = true;
      } else if (ptr.phase == kClickMode) {
        ptr.phase = kIdle;
      }
      return;
    }
    // While dragging, Ctrl or multiple lines leave the end free: no path is searched for, endHit_
    // stays empty and the line follows the start's own direction.
    const bool multiOn = !tangent_ && multi_.mode() != multiline::kOff;
    if (dragging && (ctrl || multiOn)) lineEnd_ = target;
    else lineEnd_ = snapLinePoint(m, ptr.current, endHit_, !keepCursor);
    updateAddPointsTip(alt);
    if (dragging) {
      if (qxshared::keyDown(VK_OEM_4) || qxshared::keyDown(VK_OEM_6)) {
        // The latch allows one change per key press, however many drag messages arrive while the
        // key is held. It is set before the call because increaseDiameter runs computeLine again,
        // and the nested run must not toggle a second time. That run has done all the work, hence
        // the return.
        if (!bracketLatch_) {
          bracketLatch_ = true;
          increaseDiameter();
          return;
        }
      } else {
        bracketLatch_ = false;
      }
    }
    const bool ignored = startIgnored();
    // A start that is free or ignored acts as a plain point, so the feet or tangent points on the
    // end path alone decide, and the one nearest to the hit wins. Without any, the end stays at
    // the cursor.
    if (startHit_.path == nullptr || ignored) {
      if (endHit_.path != nullptr) {
        std::vector<PathHit> list;
        if (tangent_) tangentPointsList(endHit_.path, lineStart_, finder_.context(), list);
        else perpendicularFeetList(endHit_.path, lineStart_, finder_.context(), list);
        const int i = chooseNearestHit(list, endHit_.point);
        if (i < 0) {
          endHit_.path = nullptr;
          expireCursorTip(p_, 0);
        } else {
          const PathHit& h = list[static_cast<size_t>(i)];
          takeEnd(h.segmentIndex, h.t, h.point);
        }
      } else {
        expireCursorTip(p_, 0);
      }
    } else {
      if (endHit_.path != nullptr) {
        LineCandidate best;
        const bool any = tangent_
                             ? chooseTangentLine(startHit_.path, endHit_.path, startHit_.point,
                                                 endHit_.point, finder_.context(), best)
                             : choosePerpendicularLine(startHit_.path, startHit_.segmentIndex,
                                                       startHit_.t, endHit_.path, startHit_.point,
                                                       endHit_.point, finder_.context(), best);
        // With no common line the end path is given up, and the block further down draws along the
        // start's direction as if no path had been hit.
        if (!any) {
          endHit_.path = nullptr;
          lineEnd_ = keepCursor ? m.cursor : snapCursor(m, kDefaultSnapControl);
        } else {
          const LineCandidate& c = best;
          // Kept for create, which needs to know whether the end's coordinates are exact.
          chosen_ = c;
          pairStart_ = {};
          pairStart_.path = startHit_.path;
          pairStart_.kind = hitkind::kComputed;
          pairStart_.segmentIndex = c.startSegment;
          pairStart_.t = c.startT;
          pairStart_.point = c.startPoint;
          lineStart_ = c.startPoint;
          takeEnd(c.endSegment, c.endT, c.endPoint);
        }
        if (multiOn) multi_.invalidateArea();
      }
      if (endHit_.path == nullptr) {
        // The cursor is projected onto the start's tangent or, for the perpendicular tool, onto
        // the direction a quarter turn from it. Rounding with Shift follows, since it changes the
        // length and keeps the direction, and multiple lines are built last from the finished
        // line.
        const double direction = startHit_.angle + (tangent_ ? 0 : kPi / 2);
        lineEnd_ = projectOntoDirection(lineStart_, lineEnd_, direction);
        if (shift) roundLength();
        if (!tangent_) {
          const MultiLineFrame frame = multiFrame();
          multi_.cycleMode(frame);
          if (multi_.mode() != multiline::kOff) {
            // Called on both sides of the build, so that the areas of the old lines and of the new
            // ones are redrawn.
            multi_.invalidateArea();
            multi_.handleKeys();
            multi_.build(multiFrame());
            multi_.invalidateArea();
          } else {
            invalidateLineArea();
          }
        } else {
          invalidateLineArea();
        }
        if (prefs().PLTLAnnotateLength) showLengthTip();
      }
    }
    if (!dragging && sAIDocument != nullptr) sAIDocument->RedrawDocument();
    const bool hasEnd = endHit_.path != nullptr;
    // The key hints change when an end is gained or lost, so nothing is sent for the moves in
    // between.
    if (hasEnd == hadEnd) return;
    uint8_t state = 0;
    if (startHit_.path == nullptr) state = 1;
    else if (startIgnored()) state = 2;
    else if (hasEnd) state = dragging ? (tangent_ ? 6 : 12) : (tangent_ ? 5 : 11);
    else state = dragging ? (tangent_ ? 4 : multi_.dragHintState()) : 3;
    broadcastToolKeys(p_, code(), state);
    if (!tangent_) invalidatePointArea(startHit_.point);
  }

  // The end found on the second path: where the line ends, shown with its length.
  void takeEnd(int16_t segment, double t, const HostRealPoint& point) {
    // The path and kind found by the snapping stay; just the place on the path moves from where
    // the cursor was to where the solved line arrives.
    endHit_.segmentIndex = segment;
    endHit_.t = t;
    endHit_.point = point;
    lineEnd_ = point;
    invalidateLineArea();
    if (prefs().PLTLAnnotateLength) showLengthTip();
  }

  MultiLineFrame multiFrame() const {
    MultiLineFrame f;
    f.startHit = startHit_;
    f.startAngle = startHit_.angle;
    f.lineStart = lineStart_;
    f.lineEnd = lineEnd_;
    f.snapped = snapped_;
    return f;
  }

  void roundLength() {
    const double d = std::hypot(lineEnd_.h - lineStart_.h, lineEnd_.v - lineStart_.v);
    // Guards the division by d below for a line of no length. Scaling both components by r / d
    // keeps the direction: from (0, 0) to (3, 4), d is 5, and if r is 10 the end becomes (6, 8).
    if (d <= 0) return;
    const double r = roundToZoomStep(d, currentViewZoom(p_), currentRulerUnit());
    lineEnd_ = {lineStart_.h + (lineEnd_.h - lineStart_.h) * r / d,
                lineStart_.v + (lineEnd_.v - lineStart_.v) * r / d};
  }

  // Switches between ignoring and honouring the start path, then computes the line again at once.
  // It does nothing without a start path, in kIdle or after a cancel. Multiple lines are turned
  // off when the start is ignored, because they are laid out along it.
  void increaseDiameter() {
    const int32_t phase = s_.pointer.phase;
    if (startHit_.path == nullptr || phase == kIdle || phase == kCancelled) return;
    ignoreStart_ = !ignoreStart_;
    if (ignoreStart_) {
      showCursorTip(p_, 1, "Ignore Start Path");
      multi_.switchOff();
    } else {
      showCursorTip(p_, 1,
                    prefs().PLTLIgnoreStartingCornerPoints ? "Honor Start Path (Except Corners)"
                                                           : "Honor Start Path");
    }
    PointerState& ptr = s_.pointer;
    HostToolMessage m{};
    m.cursor = ptr.current;
    // The message made here carries nothing but a cursor position, so keepCursor is passed to make
    // computeLine use that position instead of asking the host to snap.
    computeLine(m, ptr.dragging, lineEnd_, qxshared::keyDown(VK_SHIFT), qxshared::keyDown(VK_MENU),
                false, true);
    uint8_t state = 3;
    // Sent even if the end did not change, because computeLine reports nothing in that case
    // although the start may now be ignored or honoured.
    if (startIgnored()) state = 2;
    else if (endHit_.path != nullptr)
      state = ptr.dragging ? (tangent_ ? 6 : 12) : (tangent_ ? 5 : 11);
    else if (ptr.dragging) state = tangent_ ? 4 : multi_.dragHintState();
    broadcastToolKeys(p_, code(), state);
    invalidateAnnotations(p_);
  }

  void updateAddPointsTip(bool alt) {
    // The latch shows the tip once per press of Alt. Alt inverts the setting, so the text names
    // the opposite of the stored preference.
    if (alt && !addPointsLatch_) {
      addPointsLatch_ = true;
      showCursorTip(
          p_, 1, prefs().PLTLAddPointsToExisting ? "Add Points: Disabled" : "Add Points: Enabled");
    } else if (!alt && addPointsLatch_) {
      expireCursorTip(p_, 1);
      addPointsLatch_ = false;
    }
  }

  void showLengthTip() {
    const double length = std::hypot(lineEnd_.h - lineStart_.h, lineEnd_.v - lineStart_.v);
    showCursorTip(p_, 0, "L: " + formatLength(length, p_.documentScale, currentRulerUnit()));
  }

  void updateInfo() const {
    if (sAITool == nullptr) return;
    const int32_t phase = s_.pointer.phase;
    if (phase == kLocked) return;
    if (phase == kIdle) {
      // The variable list ends with -1, and the values follow in the same order without a
      // terminator, so both arrays must change together. In kIdle just the position is known;
      // later the end point, width, height, angle in degrees and length are shown.
      const int32_t vars[] = {15, 16, -1};
      const void* values[] = {&lineStart_.h, &lineStart_.v};
      sAITool->SetToolInfoVarValues(vars, values);
      return;
    }
    const double w = lineEnd_.h - lineStart_.h, h = lineEnd_.v - lineStart_.v;
    const double angle = angleOf(lineStart_, lineEnd_) * 180 / kPi, length = std::hypot(w, h);
    const int32_t vars[] = {15, 16, 2, 3, 5, 4, -1};
    const void* values[] = {&lineEnd_.h, &lineEnd_.v, &w, &h, &angle, &length};
    sAITool->SetToolInfoVarValues(vars, values);
  }

  void invalidateView(const HostViewRect& r) const {
    if (s_.currentView == nullptr || sAIAnnotator == nullptr) return;
    sAIAnnotator->InvalAnnotationRect(nullptr, &r);
  }
  void invalidateLineArea() const {
    if (s_.currentView == nullptr) return;
    const HostViewPoint a = artworkToView(p_, lineStart_), b = artworkToView(p_, lineEnd_);
    const int32_t g = scaledPixels(kLineMarginPixels, p_.uiScale);
    // The ends may lie in any order, hence the minimum and maximum. At a UI scale of 1 the margin
    // of 12 pixels covers the markers, which reach 6 or 7.5 pixels from an end.
    invalidateView({(std::min)(a.h, b.h) - g, (std::min)(a.v, b.v) - g, (std::max)(a.h, b.h) + g,
                    (std::max)(a.v, b.v) + g});
  }
  void invalidatePointArea(const HostRealPoint& p) const {
    if (s_.currentView == nullptr) return;
    const HostViewPoint v = artworkToView(p_, p);
    const int32_t g = scaledPixels(kLineMarginPixels, p_.uiScale);
    // The extra 24 scaled pixels on one side make room for the label drawn there.
    invalidateView({v.h - g, v.v - scaledPixels(kLabelPixels, p_.uiScale) - g, v.h + g, v.v + g});
  }

  void drawMarker(HostAnnotatorDrawer d, const HostRealPoint& p, bool highlighted,
                  double theta) const {
    const HostRGBColor& color = highlighted ? kHighlightColor : kMarkerColor;
    sAIAnnotatorDrawer->SetColor(d, &color);
    sAIAnnotatorDrawer->SetMode(d, 1, 1);
    sAIAnnotatorDrawer->SetOpacity(d, kMarkerOpacity);
    if (tangent_) {
      const HostViewPoint v = artworkToView(p_, p);
      const int32_t r = scaledPixels(kDotPixels, p_.uiScale);
      const HostViewRect box{v.h - r, v.v - r, v.h + r, v.v + r};
      sAIAnnotatorDrawer->DrawEllipse(d, &box, 1);
    } else {
      // Dividing by the zoom keeps the square the same size on screen: 7.5 artwork units at zoom
      // 1, 3.75 at zoom 2. The reach is half the diagonal, so the sides are about 10.6 pixels
      // long. Corners at 45 degrees to theta leave the sides parallel and square to the line.
      const double reach = kSquareReach / currentViewZoom(p_);
      HostViewPoint corners[5];
      for (int k = 0; k < 4; ++k) {
        const double a = theta - kPi / 4 + k * kPi / 2;
        corners[k] = artworkToView(p_, {p.h + reach * std::cos(a), p.v + reach * std::sin(a)});
      }
      corners[4] = corners[0];
      sAIAnnotatorDrawer->DrawPolygon(d, corners, 5, 1);
    }
    // The drawer is used for further drawing after this, so mode and opacity go back to their
    // plain values.
    sAIAnnotatorDrawer->SetMode(d, 1, 0);
    sAIAnnotatorDrawer->SetOpacity(d, 1.0);
  }

  // The alternate crosshair while a created line will add anchors (Alt inverts the
  // setting).
  void showPointsCursor(bool alt) const {
    setToolCursor(p_, alt != prefs().PLTLAddPointsToExisting ? kTangentCircleAlternateCursor
                                                             : kCrosshairCursor);
  }

  static bool isLabelled(int32_t kind) {
    return kind == hitkind::kAnchor || kind == hitkind::kMidpoint;
  }

  // The label of an anchor ("P") or a midpoint ("M") above and left of the marker: one of
  // four sizes by the UI scale, the double-resolution twin on a display of scale 2.
  void drawLabel(HostAnnotatorDrawer d, const HostRealPoint& p, int32_t kind) const {
    const double k = p_.uiScale;
    // Each size has two neighbouring images, chosen by kind. A UI scale of 1.25 gives base 1701,
    // and a display scale of 2 moves that to 1709. If the image cannot be loaded, the label is
    // left out.
    int32_t base = k < 1.125 ? 1699 : k < 1.375 ? 1701 : k < 1.625 ? 1703 : 1705;
    double display = 1;
    if (sAIDocumentView != nullptr) sAIDocumentView->GetDisplayScale(s_.currentView, &display);
    const bool doubled = display == 2.0;
    if (doubled) base += 8;
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;
    if (!qxartkit::loadPNGIResource(p_.pluginRef, base + kind, bytes, size)) return;
    const HostViewPoint v = artworkToView(p_, p);
    HostViewPoint at{v.h - scaledPixels(7, k), v.v - scaledPixels(19, k)};
    if (k > 1.125 && kind == hitkind::kMidpoint) at.h -= scaledPixels(1, k);
    if (doubled) sAIAnnotatorDrawer->DrawHighResolutionPNGImage(d, bytes, size, &at);
    else sAIAnnotatorDrawer->DrawPNGImage(d, bytes, size, &at);
  }

  void create(bool alt, bool ignored) {
    const bool startUsed = startHit_.path != nullptr && !ignored;
    // Anchors go into the existing paths before the new art is made. The end hit is copied because
    // its segment number may have to change here while endHit_ keeps what was found.
    if (alt != prefs().PLTLAddPointsToExisting) {
      LinePathHit end = endHit_;
      if (startUsed) {
        if (endHit_.path != nullptr) {
          // Inserting the start anchor splits its segment, so later segments of the same path move
          // up by one. With the start on segment 2 and the end on segment 5, the end is then on 6.
          // No shift is made if the insertion fails or the end comes earlier on the path.
          if (insertAnchorOnSegment(pairStart_.path, pairStart_.segmentIndex, pairStart_.t,
                                    std::nullopt) &&
              pairStart_.path == end.path && pairStart_.segmentIndex < end.segmentIndex)
            ++end.segmentIndex;
        } else if (tangent_ || multi_.lines().empty()) {
          insertAnchorOnSegment(startHit_.path, startHit_.segmentIndex, startHit_.t, std::nullopt);
        } else if (multi_.mode() == multiline::kSegment || multi_.mode() == multiline::kPath) {
          multi_.addLineStartsToPath(startHit_.path);
        }
      }
      if (end.path != nullptr) {
        std::optional<HostRealPoint> exact;
        // The exact flags belong to a line between two paths, so chosen_ is consulted just when
        // the start path took part. The anchor then gets the end's own coordinates instead of the
        // point computed from t.
        if (pairStart_.path != nullptr && startUsed && (chosen_.levelExact || chosen_.plumbExact))
          exact = end.point;
        insertAnchorOnSegment(end.path, end.segmentIndex, end.t, exact);
      }
    }
    if (sAIMatchingArt != nullptr) sAIMatchingArt->DeselectAll();
    std::vector<HostPathSegment>& list = s_.segments;
    list.clear();
    // Both handles sit on the anchor, which makes the new segments straight.
    auto corner = [](const HostRealPoint& q) { return HostPathSegment{q, q, q, 1}; };
    const bool several = !tangent_ && !multi_.lines().empty() && endHit_.path == nullptr;
    HostArtHandle made = nullptr;
    if (!several) {
      list.push_back(corner(lineStart_));
      list.push_back(corner(lineEnd_));
      made = createPathFromSegments(s_.insertionArt, list, false, false, false);
    } else {
      // Each line adds its two ends, so n lines give 2n anchors, to be read in pairs.
      for (const MultiLine& l : multi_.lines()) {
        list.push_back(corner(l.start));
        list.push_back(corner(l.end));
      }
      made =
          createPathFromSegments(s_.insertionArt, list, false, true, prefs().PLTLMultiLineGrouped);
    }
    // Named only when the host made the art.
    if (made != nullptr)
      pluginbase::setUndoRedoNames(tangent_ ? kTangentLineUndo : kPerpendicularLineUndo);
  }

  TracewiseNeoPlugin& p_;
  ToolState& s_;
  MultipleLines multi_;
  // switching_ lives from step() to the next select; the two latches remember that a bracket key
  // or Alt is still held.
  bool tangent_ = false, switching_ = false, ignoreStart_ = false;
  bool bracketLatch_ = false, addPointsLatch_ = false;
  // startHit_ is what the cursor hit at the start, pairStart_ where the solved line leaves that
  // path, and endHit_ the other end. startHit_ must not be replaced by the solved place, because
  // every new cursor position is solved from it.
  LinePathHit startHit_, pairStart_, endHit_;
  LineCandidate chosen_;
  HostRealPoint lineStart_{}, lineEnd_{}, snapped_{};
  // Besides finding paths, it supplies the geometry context that the solvers work in.
  PathHitFinder finder_;
};

// One tool's face of the shared machine.
struct LineToolFace {
  std::shared_ptr<LineMachine> machine;
  bool tangent = false;
  uint8_t keyCode = 0;
  uint8_t resumedKeyState() const { return machine->resumedKeyState(tangent); }
  void select() { machine->select(tangent); }
  void deselect() { machine->deselect(tangent); }
  void reset() { machine->reset(); }
  HostErr mouseDown(HostToolMessage& m) { return machine->mouseDown(m); }
  HostErr trackCursor(HostToolMessage& m) { return machine->trackCursor(m); }
  HostErr drag(HostToolMessage& m) { return machine->drag(m); }
  HostErr mouseUp(HostToolMessage& m) { return machine->mouseUp(m); }
  HostErr draw(HostAnnotatorMessage& m) { return machine->draw(m, tangent); }
};

}  // namespace

void installLineTools(TracewiseNeoPlugin& plugin) {
  // One machine serves both tools, owned jointly by the two faces and the step callbacks, so it
  // lives as long as any of them. It keeps a reference to the plugin, which must outlive them all.
  auto machine = std::make_shared<LineMachine>(plugin);
  for (const bool tangent : {false, true}) {
    const char* name = tangent ? kTangentName : kPerpendicularName;
    linkTool(plugin, name, tangent ? kTangentAnnotator : kPerpendicularAnnotator,
             std::make_shared<LineToolFace>(LineToolFace{
                 machine, tangent, tangent ? kTangentLineCode : kPerpendicularLineCode}),
             [&plugin] { return editLineToolsOptions(plugin); });
    for (pluginbase::ToolRow& row : plugin.tools)
      if (pluginbase::sameName(row.name, name))
        row.step = [machine, tangent](bool up) { return machine->step(up, tangent); };
  }
}

}  // namespace tracewise
