/*
 * Maps a first line AB onto a second line CD and carries the selected art along. The pointer
 * handlers share one phase, which tells them which end in lines_ is moving; clicks and drags both
 * lead from no line, through a first line, to a second. While the second end moves, followSecond
 * rebuilds the preview that draw paints, and mouseUp commits through apply. Targets are collected
 * on selection and after changes, because preview and commit both work from that list.
 */
#include "tracewise/tools/OrientTransform.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <unordered_set>
#include <vector>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/DialogManagerSeam.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/KeyLatches.h"
#include "products/shared/artkit/ArtWalks.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/ToolCircle.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/tools/CircleByPoints.h"
#include "tracewise/tools/Orient.h"
#include "tracewise/tools/OrientPreview.h"
#include "tracewise/tools/ToolLinks.h"

namespace tracewise {

namespace {

using namespace ott;

constexpr const char* kToolName = "Orient Transform Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseOTAnnotator";
constexpr double kPi = std::numbers::pi;
constexpr int32_t kCopyTransform = 0x473, kPatternsBits = 0x0C;
constexpr int32_t kDrawBehindMode = 1;
// Moved here, the snapped point draws no ring.
constexpr double kNowhere = 999999;

// Two equal points give the angle of a zero vector, so callers that need a direction have to rule
// out a zero length themselves.
double angleTo(const HostRealPoint& from, const HostRealPoint& to) {
  return wrapAngle(std::atan2(to.v - from.v, to.h - from.h));
}

// `then` after `first`.
HostRealMatrix compose(const HostRealMatrix& first, const HostRealMatrix& then) {
  // The order matters: moving by (5, 0) and then turning a quarter takes the origin to (0, 5),
  // while turning first and then moving takes it to (5, 0).
  return {then.a * first.a + then.c * first.b,
          then.b * first.a + then.d * first.b,
          then.a * first.c + then.c * first.d,
          then.b * first.c + then.d * first.d,
          then.a * first.tx + then.c * first.ty + then.tx,
          then.b * first.tx + then.d * first.ty + then.ty};
}
HostRealMatrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
// Turns about the origin, which is why the art is first moved so that its reference point lies
// there.
HostRealMatrix rotation(double r) {
  return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}
HostRealMatrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }

bool preferenceOn(const char* key) {
  HostBool on = 0;
  return sAIPreference != nullptr && sAIPreference->GetBooleanPreference(nullptr, key, &on) == 0 &&
         on != 0;
}


// Fully selected: so marked, or selected with no anchor subset of a path picked out (all of
// a path's anchors, or none of them one by one, which is how the host keeps a path selected
// as a whole).
bool selectedAsAWhole(HostArtHandle a) {
  if (pluginbase::hasUserAttribute(a, hostart::kFullySelected)) return true;
  if (pluginbase::artType(a) != hostart::kPath) return true;
  int16_t n = 0, on = 0, picked = 0;
  sAIPath->GetPathSegmentCount(a, &n);
  for (int16_t i = 0; i < n; ++i)
    if (sAIPath->GetPathSegmentSelected(a, i, &on) == 0 && on) ++picked;
  // On a path with 4 anchors, 0 or 4 picked anchors count as whole, while 2 mean a partial
  // selection that is not transformed.
  return picked == 0 || picked == n;
}

int32_t drawingMode() {
  // If the mode cannot be read, the draw-behind mode is assumed, and apply then places copies
  // below the art.
  int32_t mode = kDrawBehindMode;
  if (sAIDocumentView == nullptr || sAIDocumentView->GetDrawingMode(&mode) != 0)
    mode = kDrawBehindMode;
  return mode;
}

}  // namespace

// Builds the matrix that takes A to the start and B to the end of the second line. For A (0, 0), B
// (10, 0), C (5, 5), D (5, 25) the turn is 90 degrees and the scale 20 / 10 = 2, so B goes to (0,
// 10), then (0, 20), and lands on (5, 25).
OrientTransformMatrix buildOrientTransformMatrix(const OrientTransformLines& l) {
  OrientTransformMatrix r;
  const double l1 = std::hypot(l.b.h - l.a.h, l.b.v - l.a.v);
  HostRealPoint s = l.c, e = l.d;
  if (l.sizeLock) {
    // With the size locked, D only gives the direction and the end is set at the first line's
    // length. For l1 = 10, C (5, 5) and D (5, 25) the end becomes (5, 15). When C and D coincide
    // the end stays on C, which avoids a division by zero and ends as an invalid result below.
    const double l2 = std::hypot(l.d.h - l.c.h, l.d.v - l.c.v);
    e = l2 == 0
            ? l.c
            : HostRealPoint{l.c.h + (l.d.h - l.c.h) * l1 / l2, l.c.v + (l.d.v - l.c.v) * l1 / l2};
  }
  // Swapped after the length has been fixed, so A lands on the far end that the lock has computed
  // and B on C.
  if (l.flip) std::swap(s, e);
  const double len = std::hypot(e.h - s.h, e.v - s.v);
  // A line without length has no direction and would make the scale zero or undefined. The result
  // stays invalid, and callers must test that before using the matrix.
  if (len == 0 || l1 == 0) return r;
  const double t1 = angleTo(l.a, l.b), t2 = angleTo(s, e);
  HostRealMatrix m = translation(-l.a.h, -l.a.v);
  // Mirrors across the first line: turn it flat, negate the vertical axis, turn it back. A and B
  // stay where they are, so the rotation computed for them still fits.
  if (l.mirror) m = compose(compose(compose(m, rotation(-t1)), scaling(1, -1)), rotation(t1));
  r.rotation = t2 - t1;
  m = compose(m, rotation(r.rotation));
  if (!l.sizeLock) {
    r.scale = len / l1;
    m = compose(m, scaling(r.scale, r.scale));
  }
  // The move to the start comes last because turning and scaling work about the origin, where A
  // has been until now.
  r.matrix = compose(m, translation(s.h, s.v));
  r.valid = true;
  return r;
}

namespace {

// Exactly one of line and own is set in each row, since own is dereferenced whenever line is null.
struct KeySwitch {
  int key;
  bool OrientTransformLines::*line;  // or null: a switch of the tool
  bool* own;
  const char* on;
  const char* off;
};

class OrientTransform {
 public:
  static constexpr uint8_t keyCode = kOrientTransformCode;
  // Gives the same state numbers that mouseUp broadcasts on entering these two phases, 1 and 2;
  // every other phase gives 0.
  uint8_t resumedKeyState() const {
    const int32_t phase = s_.pointer.phase;
    return phase == kFirstEndFollows ? 1 : phase == kSecondEndFollows ? 2 : 0;
  }
  explicit OrientTransform(TracewiseNeoPlugin& plugin) : p_(plugin), s_(plugin.tool) {}

  void select() {
    selectConstructionTool(p_, kOrientTransformCode, kAnnotatorName);
    // Selecting the tool begins without a line, even if lines_ still has points from earlier use.
    s_.pointer.phase = kNoLine;
    collectTargets();
  }
  void deselect() {
    preview_.clear();
    deselectConstructionTool(p_, kAnnotatorName);
  }
  // After a change of the document: the first line the document keeps, else none.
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
    // The stored line is taken up only when the last mouse action was a release. Otherwise, or if
    // the document has no usable line, the tool starts again with no line.
    if (s_.pointer.mousePhase == 2 && readReferenceLine(kOrientTransformLineKey, a, b)) {
      lines_.a = a;
      lines_.b = b;
      s_.pointer.phase = kFirstPlaced;
    } else {
      s_.pointer.phase = kNoLine;
    }
    // Collected anew because a change of the document can remove or replace the art behind the old
    // handles.
    collectTargets();
  }

  void selectionChanged() { collectTargets(); }

  HostErr trackCursor(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    const OrientSnap snap = snapOf(m);
    onPoint_ = snap.onPoint;
    snapped_ = snap.point;
    // Escape goes back one stage. While the second end follows, the first line is kept and C is
    // chosen again; in the other phases the first line is dropped. The point chosen next is set to
    // the cursor at once, so nothing is drawn at its old place.
    if (qxshared::keyDown(VK_ESCAPE) && ptr.phase != kNoLine) {
      expireCursorTip(p_, 0);
      broadcastToolKeys(p_, kOrientTransformCode, 0);
      if (ptr.phase == kSecondEndFollows) {
        ptr.phase = kFirstPlaced;
        lines_.c = snapped_;
      } else {
        ptr.phase = kNoLine;
        lines_.a = snapped_;
      }
    }
    switch (ptr.phase) {
      case kNoLine:
        lines_.a = snapped_;
        setToolCursor(p_, kCrosshairCursor);
        break;
      case kFirstEndFollows:
        // With Shift the end is moved onto an angle step after snapping, so it may leave the
        // snapped point.
        lines_.b = shift() ? constrainEnd(lines_.a, snapped_) : snapped_;
        setToolCursor(p_, kCrosshairCursor);
        if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
        break;
      case kFirstPlaced:
        lines_.c = snapped_;
        setToolCursor(p_, kCrosshairCursor);
        break;
      case kSecondEndFollows:
        followSecond();
        if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
        break;
      default: break;
    }
    invalidateAnnotations(p_);
    updateInfo();
    refreshCursorTips(p_, ptr.previous, ptr.current);
    return 0;
  }

  HostErr mouseDown(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    pressPointer(ptr, m);
    ptr.current = m.cursor;
    latches_.clear();
    // A press only records which point it concerns. Whether it was a click or the start of a drag
    // is settled later, by drag or by mouseUp.
    switch (ptr.phase) {
      case kNoLine:
        ptr.phase = kPressedA;
        retain_ = false;
        // B starts on A, so the line has zero length until the pointer moves.
        lines_.b = lines_.a;
        break;
      case kFirstEndFollows: ptr.phase = kPressedB; break;
      case kFirstPlaced:
        ptr.phase = kPressedC;
        lines_.d = lines_.c;
        break;
      case kSecondEndFollows: ptr.phase = kPressedD; break;
      default: break;
    }
    onPoint_ = false;
    if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
    invalidateAnnotations(p_);
    updateInfo();
    return 0;
  }

  HostErr drag(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    if (ptr.phase == kDraggingSecond) keySwitches();
    const bool atDown = m.cursor.h == ptr.mouseDown.h && m.cursor.v == ptr.mouseDown.v;
    // The first event away from the press point turns the press into a drag. Events at that point
    // change nothing, so a press held still remains a click for mouseUp.
    if (!ptr.escCancelled && !ptr.dragging && !atDown) {
      ptr.moved = ptr.dragging = true;
      ptr.mousePhase = 1;
      if (ptr.phase == kPressedA || ptr.phase == kPressedB) {
        ptr.phase = kDraggingFirst;
        broadcastToolKeys(p_, kOrientTransformCode, 1);
      } else if (ptr.phase == kPressedC || ptr.phase == kPressedD) {
        // A new second line begins unflipped, while one resumed from a pressed D keeps the flip
        // chosen before.
        if (ptr.phase == kPressedC) lines_.flip = false;
        ptr.phase = kDraggingSecond;
        broadcastToolKeys(p_, kOrientTransformCode, 3);
      }
      retain_ = false;
    } else {
      ptr.moved = false;
    }
    if (!ptr.dragging || ptr.escCancelled) return 0;
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    if (qxshared::keyDown(VK_ESCAPE)) {
      expireCursorTip(p_, 0);
      invalidateAnnotations(p_);
      // Stays set until the button is released, so the rest of this drag is ignored and mouseUp
      // does not commit anything.
      ptr.escCancelled = true;
      setToolCursor(p_, kCrosshairCursor);
      broadcastToolKeys(p_, kOrientTransformCode, 0);
      // Cancelling the second line keeps the first; cancelling the first leaves no line.
      ptr.phase = ptr.phase == kDraggingSecond ? kFirstPlaced : kNoLine;
      preview_.clear();
      return 0;
    }
    const OrientSnap snap = snapOf(m);
    snapped_ = snap.point;
    onPoint_ = snap.onPoint;
    if (ptr.phase == kDraggingFirst) {
      lines_.b = shift() ? constrainEnd(lines_.a, snapped_) : snapped_;
    } else if (ptr.phase == kDraggingSecond) {
      followSecond();
    }
    invalidateAnnotations(p_);
    updateInfo();
    refreshCursorTips(p_, ptr.previous, ptr.current);
    return 0;
  }

  HostErr mouseUp(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.mousePhase = 2;
    // Alt counts at the moment of release, whatever it was during the drag.
    const bool alt = qxshared::keyDown(VK_MENU);
    ptr.current = m.cursor;
    const bool resets = p_.preferences.OTDoubleclickResets;
    if (ptr.escCancelled) {
      if (sAIUndo != nullptr) sAIUndo->UndoChanges();
      ptr.escCancelled = false;
      snapped_ = snapOf(m).point;
      // After a cancelled drag the start point of the line to be drawn next follows the cursor: C
      // if the first line survives, else A.
      if (ptr.phase == kFirstPlaced) lines_.c = snapped_;
      else lines_.a = snapped_;
    } else {
      onPoint_ = false;
      switch (ptr.phase) {
        case kPressedA:
          // A click without a drag fixes A and lets B follow the cursor until the next press.
          ptr.phase = kFirstEndFollows;
          broadcastToolKeys(p_, kOrientTransformCode, 1);
          break;
        case kPressedB:
        case kDraggingFirst: {
          // Snapped again at the release, so the final end comes from this event and not from the
          // last drag.
          const HostRealPoint q = snapOf(m).point;
          lines_.b = shift() ? constrainEnd(lines_.a, q) : q;
          snapped_ = {kNowhere, kNowhere};
          // A line without length is not accepted. Depending on the preference, the tool starts
          // over or lets the end go on following the cursor.
          if (lines_.b.h == lines_.a.h && lines_.b.v == lines_.a.v) {
            ptr.phase = resets ? kNoLine : kFirstEndFollows;
            setToolCursor(p_, kCrosshairCursor);
          } else {
            // Only a finished line of some length is stored, so an undo or a reopened document can
            // bring it back.
            writeReferenceLine(kOrientTransformLineKey, lines_.a, lines_.b);
            ptr.phase = kFirstPlaced;
            lines_.c = lines_.b;
            broadcastToolKeys(p_, kOrientTransformCode, 0);
          }
          break;
        }
        case kPressedC:
          preview_.clear();
          lines_.flip = false;
          ptr.phase = kSecondEndFollows;
          broadcastToolKeys(p_, kOrientTransformCode, 2);
          break;
        case kPressedD:
        case kDraggingSecond: {
          const HostRealPoint q = snapOf(m).point;
          lines_.d = shift() ? constrainEnd(lines_.c, q) : q;
          snapped_ = {kNowhere, kNowhere};
          if (lines_.d.h == lines_.c.h && lines_.d.v == lines_.c.v) {
            // A second click on C either starts over, with A at the clicked point, or keeps the
            // second end following. The art is not changed in either case.
            if (resets) {
              lines_.a = lines_.d;
              ptr.phase = kNoLine;
              broadcastToolKeys(p_, kOrientTransformCode, 0);
            } else {
              ptr.phase = kSecondEndFollows;
            }
            setToolCursor(p_, kCrosshairCursor);
          } else {
            apply(alt);
          }
          break;
        }
        default: break;
      }
    }
    // Done on every release, whatever the phase; followSecond builds a new preview at the next
    // move of the second end.
    preview_.clear();
    ptr.dragging = false;
    invalidateAnnotations(p_);
    return 0;
  }

  HostErr draw(HostAnnotatorMessage& m) {
    // Only the view the tool is working in is drawn, and only if the host has something to redraw.
    if (m.invalidationRectCount <= 0 || m.view != s_.currentView) return 0;
    const int32_t phase = s_.pointer.phase;
    const HostAnnotatorDrawerSuite* d = sAIAnnotatorDrawer;
    const HostRGBColor colour = annotationColor(p_.preferences.OTAnnoColor);
    d->SetColor(m.drawer, &colour);
    if (onPoint_) ringAtSnapOf(m.drawer, phase);
    if (phase != kNoLine) {
      dot(m.drawer, lines_.a);
      // While A is still pressed B lies on it, so the dot alone is drawn. The dot on B is added
      // only when that end no longer moves freely.
      if (phase != kPressedA) {
        d->SetLineWidth(m.drawer, 1.5 * p_.uiScale);
        drawAnnotationLine(p_, m.drawer, lines_.a, lines_.b);
        if (phase == kFirstPlaced || phase == kSecondEndFollows || phase == kPressedB ||
            phase == kPressedC || phase == kPressedD || phase == kDraggingSecond)
          dot(m.drawer, lines_.b);
      }
    }
    if (phase == kSecondEndFollows || phase == kPressedC || phase == kPressedD ||
        phase == kDraggingSecond) {
      dot(m.drawer, lines_.c);
      if (phase != kPressedC) {
        const double k = p_.uiScale;
        // Dashes of 4 with gaps of 4, or of 12 while the mapping mirrors.
        const double dashes[2] = {4 * k, (lines_.mirror ? 12 : 4) * k};
        d->SetLineDashPattern(m.drawer, dashes, 2);
        d->SetLineDashed(m.drawer, 1);
        d->SetLineWidth(m.drawer, 1.5 * k);
        drawAnnotationLine(p_, m.drawer, lines_.c, lines_.d);
        // Dashing is switched off again before the preview curves, which would otherwise be dashed
        // as well.
        d->SetLineDashed(m.drawer, 0);
        d->SetLineDashPattern(m.drawer, nullptr, 0);
        if (phase == kPressedD) dot(m.drawer, lines_.d);
        const HostRGBColor red = annotationColor(0);
        d->SetColor(m.drawer, &red);
        d->SetLineWidth(m.drawer, 1.333 * k);
        for (const HostRealBezier& b : preview_.curves) {
          const HostRealPoint q[4] = {b.p0, b.p1, b.p2, b.p3};
          drawBezierSegmentAnnotation(p_, m.drawer, q);
        }
      }
    }
    if (s_.cursorTips[0].visible) drawVisibleCursorTip(p_, m.drawer, s_.pointer.current);
    d->SetLineWidth(m.drawer, 1.0);
    return 0;
  }

  // Transform Again: the last transformation (copies when it made copies), stroke weights
  // never scaled.
  HostErr repeat() {
    std::vector<HostArtHandle> arts = selectedOutermost();
    // Marks the outermost items as selected, going from the last to the first.
    for (auto it = arts.rbegin(); it != arts.rend(); ++it) setArtSelected(*it, true);
    const int32_t options = kCopyTransform | (transformPatternsOn() ? kPatternsBits : 0);
    if (!againCopies_) {
      for (HostArtHandle a : arts) transformOne(a, againMatrix_, 1.0, options);
    } else if (!arts.empty()) {
      std::vector<HostArtHandle> copies;
      for (HostArtHandle a : arts) {
        HostArtHandle copy = nullptr;
        // Every copy goes directly above the same front item, so a later copy comes to lie under
        // the earlier ones and the copies keep the order of the list. The originals are deselected
        // as they are copied.
        if (sAIArt->DuplicateArt(a, hostart::kPlaceAbove, arts.front(), &copy) == 0 && copy)
          copies.push_back(copy);
        setArtSelected(a, false);
      }
      for (HostArtHandle c : copies) transformOne(c, againMatrix_, 1.0, options);
    }
    pluginbase::setUndoRedoNames("Transform");
    return 0;
  }

 private:
  bool shift() const { return qxshared::keyDown(VK_SHIFT); }

  OrientSnap snapOf(const HostToolMessage& m) {
    return snapOrientPoint(p_, m, p_.preferences.OTSnapTolerance,
                           p_.preferences.OTSnapToObjectsOnly);
  }

  HostRealPoint constrainEnd(const HostRealPoint& from, const HostRealPoint& q) {
    // The constrained end need not lie on the snapped point, so the ring for a snapped point is
    // turned off. The angle step is kept in degrees and handed on in radians.
    onPoint_ = false;
    return constrainToAngleStep(from, q, p_.constrainAngle * kPi / 180);
  }

  void keySwitches() {
    const KeySwitch switches[] = {
        {VK_SPACE, &OrientTransformLines::flip, nullptr, "Flipped Orientaton",
         "Regular Orientaton"},
        {'A', &OrientTransformLines::mirror, nullptr, "Mirrored", "Non-mirrored"},
        {'D', nullptr, &persistent_, "Persistent Duplicate On", "Persistent Duplicate Off"},
        {'R', nullptr, &retain_, "Retain Selection", "Change Selection"},
        {'S', &OrientTransformLines::sizeLock, nullptr, "Size Locked", "Size Unlocked"},
    };
    // Each key flips its switch, either a field of lines_ or one of the tool's own flags, and the
    // tip names the state after the flip. Drag calls this before it handles the pointer, so the
    // same event's preview already shows the change.
    for (const KeySwitch& k : switches) {
      if (!latches_.pressed(k.key)) continue;
      bool& on = k.line != nullptr ? lines_.*(k.line) : *k.own;
      on = !on;
      showCursorTip(p_, 0, on ? k.on : k.off);
    }
  }

  // D at the snapped cursor; the preview of the targets where the transformation puts them.
  void followSecond() {
    lines_.d = shift() ? constrainEnd(lines_.c, snapped_) : snapped_;
    preview_.clear();
    const OrientTransformMatrix t = buildOrientTransformMatrix(lines_);
    // While C and D coincide there is no mapping: the preview stays empty and the matrix for
    // repeating keeps its last value.
    if (t.valid) {
      for (HostArtHandle a : targets_) addTransformedPreview(preview_, a, t.matrix);
      againMatrix_ = t.matrix;
    }
    // Uses the same condition as apply, Alt or the persistent switch, so the cursor shows whether
    // a release would copy.
    setToolCursor(p_,
                  qxshared::keyDown(VK_MENU) || persistent_ ? kOrientCopyCursor : kCrosshairCursor);
  }

  // The fully selected art but layer groups, without the members of a fully selected group.
  void collectTargets() {
    targets_.clear();
    HostArtSet set = nullptr;
    size_t count = 0;
    // Accepts art that is either fully selected or selected, then leaves the fine decision to
    // selectedAsAWhole, which rejects paths with only some anchors picked.
    pluginbase::collectMatchingArt(
        set, count,
        {{hostart::kAny, hostart::kFullySelected, hostart::kFullySelected},
         {hostart::kAny, hostart::kSelected, hostart::kSelected}},
        [](HostArtHandle a) { return selectedAsAWhole(a); });
    std::vector<HostArtHandle> candidates;
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle a = nullptr;
      HostBool layer = 0;
      if (sAIArtSet->IndexArtSet(set, i, &a) != 0 || a == nullptr) continue;
      if (sAIArt->IsArtLayerGroup(a, &layer) == 0 && layer) continue;
      candidates.push_back(a);
    }
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
    // All candidates go into a set first, because a parent can come later in the list than its
    // member.
    const std::unordered_set<HostArtHandle> chosen(candidates.begin(), candidates.end());
    for (HostArtHandle a : candidates) {
      bool inside = false;
      HostArtHandle parent = nullptr;
      // Climbs the parents up to the layer's group. If a parent is itself chosen the item is left
      // out, since transforming the parent moves it too: a chosen group with a chosen path inside
      // gives only the group.
      for (sAIArt->GetArtParent(a, &parent); parent != nullptr;
           sAIArt->GetArtParent(parent, &parent)) {
        HostBool layer = 0;
        if (sAIArt->IsArtLayerGroup(parent, &layer) == 0 && layer) break;
        if (chosen.count(parent) != 0) {
          inside = true;
          break;
        }
      }
      if (!inside) targets_.push_back(a);
    }
  }

  std::vector<HostArtHandle> selectedOutermost() {
    return outermostOf(selectedArtButLayerGroups());
  }

  // The rotation recorded on the art is againRotation_, not something derived from m, so apply has
  // to set it before the first call.
  void transformOne(HostArtHandle art, const HostRealMatrix& m, double lineScale, int32_t options) {
    if (const HostTransformArtSuite* t = transformArtSuite())
      t->TransformArt(art, &m, lineScale, options);
    addBBAccumRotation(art, againRotation_);
  }

  // Whether the transformation leaves every target at least partly on the canvas.
  bool staysOnCanvas(const HostRealMatrix& m) {
    HostRealRect canvas{};
    // Without readable canvas bounds there is nothing to test against, so the transformation is
    // allowed.
    if (sAIDocument == nullptr || sAIDocument->GetDocumentMaxArtboardBounds(&canvas) != 0)
      return true;
    const double cl = (std::min)(canvas.left, canvas.right),
                 cr = (std::max)(canvas.left, canvas.right);
    const double cb = (std::min)(canvas.top, canvas.bottom),
                 ct = (std::max)(canvas.top, canvas.bottom);
    for (HostArtHandle a : targets_) {
      HostRealRect b{};
      if (sAIArt->GetArtBounds(a, &b) != 0) continue;
      // All four corners are mapped because a turned box no longer has its extremes at two known
      // corners. The test uses the upright box around them, which can be larger than the art
      // itself.
      const HostRealPoint q[4] = {mapPoint(m, {b.left, b.top}), mapPoint(m, {b.right, b.top}),
                                  mapPoint(m, {b.right, b.bottom}),
                                  mapPoint(m, {b.left, b.bottom})};
      double l = q[0].h, r = q[0].h, lo = q[0].v, hi = q[0].v;
      for (const HostRealPoint& p : q) {
        l = (std::min)(l, p.h);
        r = (std::max)(r, p.h);
        lo = (std::min)(lo, p.v);
        hi = (std::max)(hi, p.v);
      }
      // Touching an edge still counts as on the canvas. For a canvas from 0 to 100, a target from
      // -20 to 5 stays and one from -20 to -1 does not. One target outside is enough to refuse the
      // whole transformation.
      if (l > cr || r < cl || hi < cb || lo > ct) return false;
    }
    return true;
  }

  void apply(bool alt) {
    const OrientTransformMatrix t = buildOrientTransformMatrix(lines_);
    if (!t.valid) return;
    againMatrix_ = t.matrix;
    againRotation_ = t.rotation;
    const bool copies = alt || persistent_;
    if (!targets_.empty()) {
      // Stroke weights follow the scale only if the user's preference asks for it and the size is
      // not locked; otherwise the factor is 1.
      const double lineScale = preferenceOn("scaleLineWeight") && !lines_.sizeLock ? t.scale : 1.0;
      const int32_t options = kCopyTransform | (transformPatternsOn() ? kPatternsBits : 0);
      if (const HostTransformAgainSuite* again = transformAgainSuite())
        again->SetTransformAgain(p_.pluginRef);
      againCopies_ = copies;
      // Tested before any target is changed, so a refusal leaves no art half transformed. The
      // first line is kept and a second one can be drawn again.
      if (!staysOnCanvas(t.matrix)) {
        pbdm::errorAlert(kOffCanvasAlert);
        s_.pointer.phase = kFirstPlaced;
        broadcastToolKeys(p_, kOrientTransformCode, 0);
        return;
      }
      const bool behind = drawingMode() == kDrawBehindMode;
      // Copies start from the last target when they go below and from the first when they go
      // above, which keeps them together on one side of the originals.
      HostArtHandle reference = behind ? targets_.back() : targets_.front();
      std::vector<HostArtHandle> made;
      for (HostArtHandle a : targets_) {
        if (!copies) {
          transformOne(a, t.matrix, lineScale, options);
          continue;
        }
        HostArtHandle copy = nullptr;
        if (sAIArt->DuplicateArt(a, behind ? hostart::kPlaceBelow : hostart::kPlaceAbove, reference,
                                 &copy) != 0 ||
            copy == nullptr)
          continue;
        // Going below, each copy becomes the reference for the next, so the copies stack downwards
        // in the order of the targets. Going above, the fixed reference gives the same order.
        if (behind) reference = copy;
        transformOne(copy, t.matrix, lineScale, options);
        made.push_back(copy);
      }
      if (copies) {
        // Unless the selection is retained, the copies replace the originals as targets, so the
        // next second line continues from the copies.
        if (!retain_) {
          if (sAIMatchingArt != nullptr) sAIMatchingArt->DeselectAll();
          targets_ = made;
        }
        for (HostArtHandle c : made) {
          // Sets the flag both ways: copies are selected when they become the targets and
          // deselected when the originals keep the selection. The items inside a copied group are
          // marked as well.
          setArtSelected(c, !retain_);
          qxartkit::ArtList leaves;
          qxartkit::collectLeafArt(c, leaves);
          for (HostArtHandle l : leaves) setArtSelected(l, !retain_);
        }
      }
      pluginbase::setUndoRedoNames(kOrientTransformUndo);
      // A flip holds for one transformation only, while mirror and size lock stay as they are.
      lines_.flip = false;
    }
    // Without copies the art has left the first line, so the tool starts over with no line.
    if (!copies) {
      s_.pointer.phase = kNoLine;
    } else {
      if (!retain_) {
        // The second line becomes the first, which matches the copies now lying on it. It is
        // stored too, so that a reload brings back this line and not the old one. With the
        // selection retained, the first line stays with the originals.
        lines_.a = lines_.c;
        lines_.b = lines_.d;
        writeReferenceLine(kOrientTransformLineKey, lines_.a, lines_.b);
      }
      s_.pointer.phase = kFirstPlaced;
    }
    broadcastToolKeys(p_, kOrientTransformCode, 0);
  }

  // The ring of a cursor snapped onto a point: on the point the phase moves.
  void ringAtSnapOf(HostAnnotatorDrawer drawer, int32_t phase) {
    const HostRealPoint* at = nullptr;
    if (phase == kNoLine) at = &lines_.a;
    else if (phase == kFirstEndFollows || phase == kDraggingFirst) at = &lines_.b;
    else if (phase == kFirstPlaced) at = &lines_.c;
    else if (phase == kSecondEndFollows || phase == kDraggingSecond) at = &lines_.d;
    // Phases in which no end is moving have no ring.
    if (at == nullptr) return;
    drawPointRing(drawer, artworkToView(p_, *at), p_.uiScale);
  }

  void dot(HostAnnotatorDrawer drawer, const HostRealPoint& at) {
    const HostViewPoint c = artworkToView(p_, at);
    // The radius is added after the conversion to view coordinates, so the dot keeps its size at
    // every zoom.
    const int32_t r = scaledPixels(4, p_.uiScale);
    const HostViewRect box{c.h - r, c.v - r, c.h + r, c.v + r};
    sAIAnnotatorDrawer->DrawEllipse(drawer, &box, true);
  }

  void updateInfo() {
    if (sAITool == nullptr) return;
    const int32_t phase = s_.pointer.phase;
    if (phase == kNoLine || phase == kFirstPlaced) {
      const HostRealPoint& q = phase == kNoLine ? lines_.a : lines_.c;
      // The list of ids ends with -1, and values runs parallel to it without an entry for that end
      // mark.
      const int32_t vars[] = {15, 16, -1};
      const void* values[] = {&q.h, &q.v};
      sAITool->SetToolInfoVarValues(vars, values);
      return;
    }
    // Pressed and dragging phases belong to the line they work on; those not named here report the
    // second line.
    const bool first = phase == kFirstEndFollows || phase == kPressedA || phase == kPressedB ||
                       phase == kDraggingFirst;
    const HostRealPoint from = first ? lines_.a : lines_.c, to = first ? lines_.b : lines_.d;
    const double w = to.h - from.h, h = to.v - from.v;
    const double angle = angleTo(from, to) * 180 / kPi, len = std::hypot(w, h);
    const int32_t vars[] = {15, 16, 2, 3, 5, 4, -1};
    const void* values[] = {&to.h, &to.v, &w, &h, &angle, &len};
    sAITool->SetToolInfoVarValues(vars, values);
  }

  TracewiseNeoPlugin& p_;
  // Refers to plugin.tool, so the phase and pointer state belong to the plugin, and the plugin
  // must outlive this object.
  ToolState& s_;
  OrientTransformLines lines_;
  HostRealPoint snapped_{};
  bool onPoint_ = false, persistent_ = false, retain_ = false, againCopies_ = false;
  std::vector<HostArtHandle> targets_;
  // The identity matrix until a mapping has been computed, so a repeat before that leaves the art
  // in place.
  HostRealMatrix againMatrix_{1, 0, 0, 1, 0, 0};
  double againRotation_ = 0;
  qxshared::KeyLatches latches_;
  OrientPreview preview_;
};

}  // namespace

void installOrientTransform(TracewiseNeoPlugin& plugin) {
  // The callbacks installed below hold the tool by shared pointer, which keeps it alive after this
  // function returns.
  auto tool = std::make_shared<OrientTransform>(plugin);
  linkTool(plugin, kToolName, kAnnotatorName, tool,
           [&plugin] { return editOrientTransformOptions(plugin); });
  plugin.owners.repeatOrientTransform = [tool] { return tool->repeat(); };
  reloadReferenceLineOnHistory(plugin, kToolName, [tool] { tool->reloadLine(); });
  // A new selection gives new targets while the tool is selected.
  for (pluginbase::ToolRow& row : plugin.tools) {
    if (!pluginbase::sameName(row.name, kToolName)) continue;
    for (pluginbase::NotifierRow& n : plugin.notifierRows) {
      if (!pluginbase::sameName(n.type, "AI Art Selection Changed Notifier")) continue;
      // The former handler is moved into the new one and runs first. As the tool's row is captured
      // by reference, plugin.tools must not be resized once this is installed.
      n.react = [before = std::move(n.react), tool, &row](const HostNotifierMessage& m) {
        if (before) before(m);
        if (row.isSelected) tool->selectionChanged();
      };
    }
  }
}

}  // namespace tracewise
