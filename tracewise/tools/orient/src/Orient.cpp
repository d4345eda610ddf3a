/*
 * Runs the Orient tool as a state machine over the phases in the ort namespace. Cursor moves and
 * clicks lay a reference line, and dragging one of its ends turns the selected art about the other
 * end. The line and the pointer phase live in the plugin's shared ToolState, while the class keeps
 * what one swing needs and what Transform Again repeats. Each drag step undoes the previous one
 * and applies the whole turn afresh, so the art is turned from its state at the press. A finished
 * line is also written to the document, from where it is read back after history changes.
 */
#include "tracewise/tools/Orient.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_set>
#include <vector>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/KeyLatches.h"
#include "products/shared/artkit/ArtWalks.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/ToolCircle.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/tools/CircleByPoints.h"
#include "tracewise/tools/ToolLinks.h"

namespace tracewise {

namespace {

using namespace ort;

constexpr const char* kToolName = "Orient Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseORAnnotator";
constexpr double kPi = std::numbers::pi;
constexpr double kStep = kPi / 4;
// An end of the reference line within this many view pixels can be grabbed.
constexpr double kGrabPixels = 12;
// The transform options of a live turn and of copies (with the patterns: | 0x0C).
constexpr int32_t kLiveTransform = 0x433, kCopyTransform = 0x473, kPatternsBits = 0x0C,
                  kWithMembers = 0x40;

double angleTo(const HostRealPoint& from, const HostRealPoint& to) {
  return wrapAngle(std::atan2(to.v - from.v, to.h - from.h));
}

// Does nothing when the suite is not available. The pattern bits are added here, so callers pass
// options without them and the host preference is read at each call.
void transform(HostArtHandle art, const HostRealMatrix& m, int32_t options) {
  if (const HostTransformArtSuite* t = transformArtSuite())
    t->TransformArt(art, &m, 1.0, options | (transformPatternsOn() ? kPatternsBits : 0));
}


// Copies of the art (each outermost one once) above the first, turned by the matrix, with
// their accumulated rotation grown; the copies and everything in them end up selected, the
// originals not.
std::vector<HostArtHandle> turnedCopies(const std::vector<HostArtHandle>& arts,
                                        const HostRealMatrix& m, double radians) {
  // An empty list returns before the selection is touched. Once there is something to copy, the
  // old selection is dropped even if a duplication fails, and such a piece is skipped.
  std::vector<HostArtHandle> copies;
  const std::vector<HostArtHandle> outer = outermostOf(arts);
  if (outer.empty()) return copies;
  for (HostArtHandle a : outer) {
    HostArtHandle copy = nullptr;
    if (sAIArt->DuplicateArt(a, hostart::kPlaceAbove, outer.front(), &copy) != 0 || !copy) continue;
    transform(copy, m, kCopyTransform);
    addBBAccumRotation(copy, radians);
    copies.push_back(copy);
  }
  if (sAIMatchingArt != nullptr) sAIMatchingArt->DeselectAll();
  for (HostArtHandle c : copies) {
    setArtSelected(c, true);
    // The copy itself may be a group, so its leaves are selected one by one as well.
    qxartkit::ArtList leaves;
    qxartkit::collectLeafArt(c, leaves);
    for (HostArtHandle l : leaves) setArtSelected(l, true);
  }
  return copies;
}

// The event methods move s_.pointer.phase along: a press enters one of the kPressed phases, the
// first real movement turns that into kDraggingLine or a swing, and the release settles on
// kEndFollows, kPlaced or kNoLine. Code that adds a phase must handle it in trackCursor,
// mouseDown, drag, mouseUp and draw.
class Orient {
 public:
  static constexpr uint8_t keyCode = kOrientCode;
  // 1 while the line's end follows the cursor, the same state that is broadcast when that phase
  // begins at a first click.
  uint8_t resumedKeyState() const { return s_.pointer.phase == kEndFollows ? 1 : 0; }
  explicit Orient(TracewiseNeoPlugin& plugin) : p_(plugin), s_(plugin.tool) {}

  void select() {
    selectConstructionTool(p_, kOrientCode, kAnnotatorName);
    onPoint_ = false;
    s_.pointer.phase = kNoLine;
    snapped_ = s_.pointer.current;
  }

  void deselect() { deselectConstructionTool(p_, kAnnotatorName); }

  // After a change of the document (an undo, a redo, another document): the line the
  // document keeps, else none.
  // The line the document holds, shown.
  void reloadLine() {
    reset();
    invalidateAnnotations(p_);
  }
  void reset() {
    expireCursorTip(p_, 0);
    s_.cursorTips[0].visible = false;
    onPoint_ = false;
    HostRealPoint a{}, b{};
    // mouseUp leaves mousePhase at 2 and a drag sets it to 1, so the stored line is not brought in
    // during a drag. In that case, or when no line can be read, the tool falls back to having
    // none.
    if (s_.pointer.mousePhase == 2 && readReferenceLine(kOrientLineKey, a, b)) {
      start() = a;
      end() = b;
      s_.pointer.phase = kPlaced;
    } else {
      s_.pointer.phase = kNoLine;
    }
  }

  HostErr trackCursor(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    const OrientSnap snap = snapOf(m);
    snapped_ = snap.point;
    // The ring shows only where this step's snap says so: near an end of a placed line,
    // and in the pressed phases, none.
    onPoint_ = false;
    // Escape drops the line before the switch below, so the same step already runs as kNoLine and
    // the start follows the cursor again.
    if (qxshared::keyDown(VK_ESCAPE) && (ptr.phase == kEndFollows || ptr.phase == kPlaced)) {
      expireCursorTip(p_, 0);
      ptr.phase = kNoLine;
      start() = snapped_;
      broadcastToolKeys(p_, kOrientCode, 0);
    }
    const bool alt = qxshared::keyDown(VK_MENU);
    switch (ptr.phase) {
      case kNoLine:
        onPoint_ = snap.onPoint;
        start() = snapped_;
        setToolCursor(p_, kCrosshairCursor);
        break;
      case kEndFollows:
        // Set before the end is computed, because constrainEnd clears it: with Shift the end is a
        // projected point, and no ring should mark it.
        onPoint_ = snap.onPoint;
        end() = qxshared::keyDown(VK_SHIFT) ? constrainEnd(snapped_) : snapped_;
        setToolCursor(p_, kCrosshairCursor);
        if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
        break;
      case kPlaced: {
        bool nearStart = false;
        if (nearEnd(ptr.current, nearStart)) {
          setToolCursor(p_, alt ? kOrientRotateCopyCursor : kOrientRotateCursor);
        } else {
          onPoint_ = snap.onPoint;
          setToolCursor(p_, kCrosshairCursor);
        }
        break;
      }
      default: setToolCursor(p_, kCrosshairCursor);
    }
    invalidateAnnotations(p_);
    updateInfo();
    refreshCursorTips(p_, ptr.previous, ptr.current);
    return 0;
  }

  HostErr mouseDown(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    targets_.clear();
    pressPointer(ptr, m);
    ptr.current = m.cursor;
    const bool alt = qxshared::keyDown(VK_MENU);
    // The press does not snap again. It relies on what the last trackCursor left: start() in
    // kNoLine, end() in kEndFollows and snapped_ in kPlaced.
    if (ptr.phase == kNoLine) {
      ptr.phase = kPressedNoLine;
      onPoint_ = false;
      end() = start();
    } else if (ptr.phase == kEndFollows) {
      ptr.phase = kPressedFollowing;
      onPoint_ = false;
      if (length() > 0) setToolCursor(p_, alt ? kOrientRotateCopyCursor : kOrientRotateCursor);
    } else if (ptr.phase == kPlaced) {
      bool nearStart = false;
      if (nearEnd(snapped_, nearStart)) {
        ptr.phase = nearStart ? kPressedNearStart : kPressedNearEnd;
        setToolCursor(p_, alt ? kOrientRotateCopyCursor : kOrientRotateCursor);
      } else {
        // A press away from both ends abandons the placed line and starts a new one at the snapped
        // cursor.
        start() = end() = snapped_;
        ptr.phase = kPressedNoLine;
        onPoint_ = false;
      }
    }
    if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
    invalidateAnnotations(p_);
    updateInfo();
    return 0;
  }

  HostErr drag(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    const bool atDown = m.cursor.h == ptr.mouseDown.h && m.cursor.v == ptr.mouseDown.v;
    bool first = false;
    // The first event that differs from the press position decides what the drag means; until then
    // it is still a click. After an Escape this branch stays closed until the release.
    if (!ptr.escCancelled && !ptr.dragging && !atDown) {
      ptr.moved = ptr.dragging = first = true;
      ptr.mousePhase = 1;
      if (ptr.phase == kPressedNoLine) {
        ptr.phase = kDraggingLine;
      } else if (ptr.phase == kPressedFollowing || ptr.phase == kPressedNearEnd ||
                 ptr.phase == kPressedNearStart) {
        // Pressing for the second point and dragging on goes straight into a swing of the end,
        // without a release to place the line first.
        ptr.phase = ptr.phase == kPressedNearStart ? kSwingStart : kSwingEnd;
        // Length, direction and targets are fixed here for the whole swing. Later steps measure
        // from these values, since the line itself moves with the cursor.
        radius_ = length();
        startAngle_ = angleTo(start(), end());
        targets_ = selectedArtButLayerGroups();
      }
    } else {
      ptr.moved = false;
    }
    if (!ptr.dragging) return 0;
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    if (qxshared::keyDown(VK_ESCAPE) && !ptr.escCancelled) {
      expireCursorTip(p_, 0);
      // kCancelled matches no branch below, so further drag events leave the line alone. The art
      // is restored at the release, where escCancelled is tested first.
      ptr.phase = kCancelled;
      invalidateAnnotations(p_);
      ptr.escCancelled = true;
      setToolCursor(p_, kCrosshairCursor);
      broadcastToolKeys(p_, kOrientCode, 0);
      return 0;
    }
    if (ptr.phase == kSwingEnd || ptr.phase == kSwingStart) {
      rotationStep(m, first);
    } else if (ptr.phase == kDraggingLine) {
      const OrientSnap snap = snapOf(m);
      snapped_ = snap.point;
      end() = qxshared::keyDown(VK_SHIFT) ? constrainEnd(snapped_) : snapped_;
      if (first) broadcastToolKeys(p_, kOrientCode, 1);
    }
    invalidateAnnotations(p_);
    updateInfo();
    refreshCursorTips(p_, ptr.previous, ptr.current);
    return 0;
  }

  HostErr mouseUp(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.mousePhase = 2;
    const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU);
    ptr.current = m.cursor;
    if (ptr.escCancelled) {
      // The art as it was at the press, the line dropped.
      if (sAIUndo != nullptr) sAIUndo->UndoChanges();
      ptr.escCancelled = false;
      ptr.phase = kNoLine;
      const OrientSnap snap = snapOf(m);
      start() = snapped_ = snap.point;
      onPoint_ = snap.onPoint;
    } else if (ptr.phase == kPressedNoLine) {
      ptr.phase = kEndFollows;
      broadcastToolKeys(p_, kOrientCode, 1);
    } else if (ptr.phase == kPressedFollowing || ptr.phase == kDraggingLine) {
      const OrientSnap snap = snapOf(m);
      snapped_ = snap.point;
      end() = shift ? constrainEnd(snapped_) : snapped_;
      // A line of no length has no direction to turn from, so it is neither stored nor placed; the
      // end goes on following the cursor.
      if (length() == 0) {
        ptr.phase = kEndFollows;
        setToolCursor(p_, kCrosshairCursor);
      } else {
        writeReferenceLine(kOrientLineKey, start(), end());
        ptr.phase = kPlaced;
        onPoint_ = false;
        bool nearStart = false;
        setToolCursor(p_, nearEnd(ptr.current, nearStart)
                              ? (alt ? kOrientRotateCopyCursor : kOrientRotateCursor)
                              : kCrosshairCursor);
        broadcastToolKeys(p_, kOrientCode, 0);
      }
    } else if (ptr.phase == kPressedNearEnd) {
      // A click on an end without dragging begins a new line from that end: both points fall
      // together there and the second follows the cursor.
      start() = end();
      ptr.phase = kEndFollows;
      setToolCursor(p_, kCrosshairCursor);
    } else if (ptr.phase == kPressedNearStart) {
      end() = start();
      ptr.phase = kEndFollows;
      setToolCursor(p_, kCrosshairCursor);
    } else if (ptr.phase == kSwingEnd || ptr.phase == kSwingStart) {
      releaseRotation(m, alt);
    }
    ptr.dragging = false;
    invalidateAnnotations(p_);
    return 0;
  }

  HostErr draw(HostAnnotatorMessage& m) {
    // Other views get nothing, because the line and the cursor tip belong to the view the tool is
    // working in.
    if (m.invalidationRectCount <= 0 || m.view != s_.currentView) return 0;
    const int32_t phase = s_.pointer.phase;
    const HostAnnotatorDrawerSuite* d = sAIAnnotatorDrawer;
    const HostRGBColor colour = annotationColor(p_.preferences.ORAnnoColor);
    d->SetColor(m.drawer, &colour);
    if (onPoint_) {
      const HostRealPoint at = phase == kNoLine ? start() : phase == kEndFollows ? end() : snapped_;
      ring(m.drawer, artworkToView(p_, at));
    }
    const bool line = phase == kEndFollows || phase == kPlaced || phase == kPressedNoLine ||
                      phase == kPressedFollowing || phase == kDraggingLine || phase == kSwingEnd ||
                      phase == kSwingStart;
    if (line) {
      dot(m.drawer, artworkToView(p_, start()));
      // While the first point is pressed both ends coincide, so its dot is enough. The end gets a
      // dot of its own only in the phases listed below, not while it is still being laid.
      if (phase != kPressedNoLine) {
        d->SetLineWidth(m.drawer, 1.5 * p_.uiScale);
        drawAnnotationLine(p_, m.drawer, start(), end());
        if (phase == kPlaced || phase == kPressedFollowing || phase == kSwingEnd ||
            phase == kSwingStart)
          dot(m.drawer, artworkToView(p_, end()));
      }
    }
    if (s_.cursorTips[0].visible) drawVisibleCursorTip(p_, m.drawer, s_.pointer.current);
    // The drawer goes back to a width of 1 after the wider reference line.
    d->SetLineWidth(m.drawer, 1.0);
    return 0;
  }

  // Transform Again: the last turn on the current selection (copies when it made copies).
  HostErr repeat() {
    // Rebuilt from the remembered centre and angle, and applied to what is selected now instead of
    // the targets of the last swing. Until a first swing the angle is 0.
    const HostRealMatrix mtx = rotationAbout(againCentre_, againAngle_);
    std::vector<HostArtHandle> arts = selectedArtButLayerGroups();
    for (auto it = arts.rbegin(); it != arts.rend(); ++it) setArtSelected(*it, true);
    if (!againCopies_) {
      for (HostArtHandle a : outermostOf(arts)) {
        transform(a, mtx, kCopyTransform);
        addBBAccumRotation(a, againAngle_);
      }
    } else {
      turnedCopies(arts, mtx, againAngle_);
    }
    pluginbase::setUndoRedoNames("Transform");
    return 0;
  }

 private:
  HostRealPoint& start() { return s_.firstPoint; }
  HostRealPoint& end() { return s_.secondPoint; }
  double length() { return std::hypot(end().h - start().h, end().v - start().v); }
  double constrainRadians() const { return p_.constrainAngle * kPi / 180; }

  OrientSnap snapOf(const HostToolMessage& m) {
    return snapOrientPoint(p_, m, p_.preferences.ORSnapTolerance,
                           p_.preferences.ORSnapToObjectsOnly);
  }

  // The cursor projected onto the nearest 45-degree direction from the start.
  HostRealPoint constrainEnd(const HostRealPoint& q) {
    // The projected point is in general not the one that was snapped to, so the ring is switched
    // off.
    onPoint_ = false;
    return constrainToAngleStep(start(), q, constrainRadians());
  }

  bool nearEnd(const HostRealPoint& q, bool& nearerIsStart) {
    const double zoom = currentViewZoom(p_);
    // The grab distance is constant on screen: 12 pixels are 6 document units at zoom 2 and 24 at
    // zoom 0.5.
    const double t = kGrabPixels / (zoom > 0 ? zoom : 1.0);
    const double ds = std::hypot(start().h - q.h, start().v - q.v);
    const double de = std::hypot(end().h - q.h, end().v - q.v);
    if (ds >= t) {
      nearerIsStart = false;
      return de < t;
    }
    // Reached when the start is in range. It wins if the end is out of range or farther away, so
    // with both equally near the end is taken.
    nearerIsStart = de >= t || ds < de;
    return true;
  }

  void rotationStep(const HostToolMessage& m, bool first) {
    // Takes back the previous step's turn. Without it the turns would add up: steps at 10 and 20
    // degrees would leave the art at 30.
    if (!targets_.empty() && sAIUndo != nullptr) sAIUndo->UndoChanges();
    if (first) broadcastToolKeys(p_, kOrientCode, 2);
    const bool swingEnd = s_.pointer.phase == kSwingEnd;
    const HostRealPoint pivot = swingEnd ? start() : end();
    const HostRealPoint to = s_.currentView != nullptr ? snapCursor(m, "A v i o") : m.cursor;
    double theta = angleTo(pivot, to);
    if (qxshared::keyDown(VK_SHIFT)) {
      const double c = constrainRadians();
      // Rounds to the nearest 45-degree step counted from the constrain angle. With that angle at
      // 10 and the cursor at 80 degrees, 70 / 45 + 0.5 is 2.06, cut to 2, which gives 10 + 90 =
      // 100.
      theta = c + std::trunc(wrapAngle(theta - c) / kStep + 0.5) * kStep;
    }
    // The moving end keeps the line's original length however far the cursor is from the pivot.
    const HostRealPoint moving{pivot.h + radius_ * std::cos(theta),
                               pivot.v + radius_ * std::sin(theta)};
    if (swingEnd) end() = moving;
    else start() = moving;
    // startAngle_ runs from start to end, but a swing of the start measures from end to start,
    // hence the half turn. For a line at 30 degrees the start lies at 210 as seen from the end,
    // and 210 - 30 + 180 = 360 is no turn; at 255 it gives 405, a turn of 45.
    delta_ = theta - startAngle_ + (swingEnd ? 0 : kPi);
    againCentre_ = pivot;
    againAngle_ = delta_;
    matrix_ = rotationAbout(pivot, delta_);
    // Each outermost target turns with everything in it, once, whether or not its members
    // are selected themselves; the accumulated rotation grows once on each leaf.
    for (HostArtHandle a : outermostOf(targets_)) {
      // The two options together equal kCopyTransform, 0x473.
      transform(a, matrix_, kLiveTransform | kWithMembers);
      addBBAccumRotation(a, delta_);
    }
    setToolCursor(p_, qxshared::keyDown(VK_MENU) ? kOrientRotateCopyCursor : kOrientRotateCursor);
  }

  void releaseRotation(const HostToolMessage& m, bool alt) {
    if (!targets_.empty()) {
      pluginbase::setUndoRedoNames(kOrientUndo);
      if (const HostTransformAgainSuite* again = transformAgainSuite())
        again->SetTransformAgain(p_.pluginRef);
      againCopies_ = alt;
      if (alt) {
        // Alt leaves the originals where they were: the live turn is undone first, then copies are
        // made with the last step's matrix.
        if (sAIUndo != nullptr) sAIUndo->UndoChanges();
        turnedCopies(targets_, matrix_, delta_);
      }
    }
    (void)m;
    // Stored even when nothing was selected, since the swing still moved the line. It comes after
    // the undo above, so that it describes the line as it now stands.
    writeReferenceLine(kOrientLineKey, start(), end());
    s_.pointer.phase = kPlaced;
    broadcastToolKeys(p_, kOrientCode, 0);
  }

  void dot(HostAnnotatorDrawer drawer, const HostViewPoint& c) {
    const int32_t r = scaledPixels(4, p_.uiScale);
    const HostViewRect box{c.h - r, c.v - r, c.h + r, c.v + r};
    sAIAnnotatorDrawer->DrawEllipse(drawer, &box, true);
  }
  void ring(HostAnnotatorDrawer drawer, const HostViewPoint& c) {
    drawPointRing(drawer, c, p_.uiScale);
  }

  // X and Y of the start; once the line has an end, the end with its offset from the start,
  // its direction in [0, 360) and its length.
  void updateInfo() {
    if (sAITool == nullptr) return;
    if (s_.pointer.phase == kNoLine) {
      // The host pairs the two arrays by position and stops at -1, so an entry added to one needs
      // its partner at the same place in the other.
      const int32_t vars[] = {15, 16, -1};
      const void* values[] = {&start().h, &start().v};
      sAITool->SetToolInfoVarValues(vars, values);
      return;
    }
    const double w = end().h - start().h, h = end().v - start().v;
    const double angle = angleTo(start(), end()) * 180 / kPi, len = std::hypot(w, h);
    const int32_t vars[] = {15, 16, 2, 3, 5, 4, -1};
    const void* values[] = {&end().h, &end().v, &w, &h, &angle, &len};
    sAITool->SetToolInfoVarValues(vars, values);
  }

  TracewiseNeoPlugin& p_;
  ToolState& s_;
  HostRealPoint snapped_{};
  bool onPoint_ = false;
  // Emptied at each press and filled when a swing begins; empty means the swing moves the line
  // alone.
  std::vector<HostArtHandle> targets_;
  double radius_ = 0, startAngle_ = 0, delta_ = 0;
  HostRealMatrix matrix_{1, 0, 0, 1, 0, 0};
  HostRealPoint againCentre_{};
  double againAngle_ = 0;
  bool againCopies_ = false;
};

}  // namespace

void installOrient(TracewiseNeoPlugin& plugin) {
  // The callbacks below hold the shared pointer and so keep the tool alive. The plugin is captured
  // by reference and must outlive them.
  auto tool = std::make_shared<Orient>(plugin);
  linkTool(plugin, kToolName, kAnnotatorName, tool,
           [&plugin] { return editOrientOptions(plugin); });
  plugin.owners.repeatOrient = [tool] { return tool->repeat(); };
  reloadReferenceLineOnHistory(plugin, kToolName, [tool] { tool->reloadLine(); });
}

}  // namespace tracewise
