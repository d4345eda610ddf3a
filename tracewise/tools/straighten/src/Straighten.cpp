/*
 * Straightens the path segment under the cursor, with a live preview, and writes the result on
 * release. Cursor tracking finds a target and computes its new anchors, dragging recomputes them
 * from the snapped cursor, and releasing the button stores them in the path. The target, its
 * index, the last result and the preview slots are shared by these steps, so a target has to be
 * located before it is computed, and computed before it is drawn or applied. The geometry itself
 * is a free function that touches no host state. The last part describes the options dialog and
 * links the tool to the plugin.
 */
#include "tracewise/tools/Straighten.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "plugin_base/DialogManagerSeam.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/KeyLatches.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/PathHits.h"
#include "tracewise/toolbase/PathQueries.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/tools/ToolDialogs.h"
#include "tracewise/tools/ToolLinks.h"

namespace tracewise {

namespace {

constexpr const char* kToolName = "Straighten Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseSTAnnotator";
constexpr const char* kPerpendicularTip = "Use Perpendicular";
constexpr const char* kRetainTip = "Retain Handles";
// The preview's invalidated boxes grow by this many view pixels on every side.
constexpr int32_t kPreviewMargin = 12;
// Two anchors this close, with the segment's handles retracted, become one.
constexpr double kCollapsedDistance = 0.006;

// A rotation about a fixed centre, held as cosine and sine. With c = 0 and s = 1, the point one
// unit to the right of the centre goes to one unit above it.
struct Turn {
  HostRealPoint centre{};
  double c = 1, s = 0;
  HostRealPoint apply(const HostRealPoint& p) const {
    const double x = p.h - centre.h, y = p.v - centre.v;
    return {centre.h + x * c - y * s, centre.v + x * s + y * c};
  }
};

// Handles are absolute points, not offsets, so they have to be turned together with their anchor.
void turnSegment(HostPathSegment& a, const Turn& t) {
  a.p = t.apply(a.p);
  a.in = t.apply(a.in);
  a.out = t.apply(a.out);
}

// Exact comparison is enough for retracted handles: they are copied from their anchor and then
// pass through the same arithmetic, so they stay identical to it.
bool samePoint(const HostRealPoint& a, const HostRealPoint& b) { return a.h == b.h && a.v == b.v; }

}  // namespace

// Worked example without a constrain angle: anchors (0, 0) and (10, 4) span 10 by 4, so the
// segment becomes horizontal at the midpoint's v of 2, giving (0, 2) and (10, 2). With the
// perpendicular option it becomes vertical at h = 5, giving (5, 0) and (5, 4).
StraightenedSegment straightenSegment(const HostPathSegment& oldA, const HostPathSegment& oldB,
                                      const HostRealPoint& point, const StraightenOptions& o) {
  StraightenedSegment r;
  HostPathSegment a = oldA, b = oldB;
  const HostRealPoint m{(a.p.h + b.p.h) / 2, (a.p.v + b.p.v) / 2};
  const double theta = o.constrainDegrees / 180 * std::numbers::pi;
  const bool turned = o.constrainDegrees != 0;
  // Both turns share the centre m and use opposite angles, so the second undoes the first up to
  // rounding.
  Turn into{m, std::cos(-theta), std::sin(-theta)}, back{m, std::cos(theta), std::sin(theta)};
  HostRealPoint at = point;
  if (turned) {
    turnSegment(a, into);
    turnSegment(b, into);
    at = into.apply(point);
  }
  const double dx = std::fabs(a.p.h - b.p.h), dy = std::fabs(a.p.v - b.p.v);
  // The inequality acts as an exclusive or: the perpendicular option flips whichever direction the
  // spans chose, including the horizontal one taken for equal spans.
  r.horizontal = (dx >= dy) != o.perpendicular;
  // The coordinate across the chosen direction: v for horizontal, h for vertical.
  auto across = [&](HostRealPoint& q) -> double& { return r.horizontal ? q.v : q.h; };
  HostRealPoint mid = turned ? into.apply(m) : m;
  const double t = o.dragging ? across(at) : across(mid);
  // The shifts are taken before the anchors are overwritten, because the handles below need the
  // distance each anchor moved.
  const double dA = t - across(a.p), dB = t - across(b.p);
  across(a.p) = t;
  across(b.p) = t;
  // The handles facing the neighbouring segments shift by their anchor's distance and keep their
  // other coordinate, so their offset from the anchor, and with it the tangent there, is
  // unchanged.
  across(a.in) += dA;
  across(b.out) += dB;
  if (o.retainHandles) {
    across(a.out) += dA;
    across(b.in) += dB;
  } else {
    // This must follow the anchors' move, so that the handles land on the new positions.
    a.out = a.p;
    b.in = b.p;
    a.corner = 1;
    b.corner = 1;
  }
  // Everything was computed in the turned frame; the path stores artwork coordinates, and the
  // comparison below is with the untouched originals.
  if (turned) {
    turnSegment(a, back);
    turnSegment(b, back);
  }
  r.a = a;
  r.b = b;
  r.unchanged = anchorsEqual(oldA, a) && anchorsEqual(oldB, b);
  return r;
}

namespace {

// A preview slot: the four points of a cubic, or none.
struct Slot {
  bool used = false;
  // In curve order: first anchor, its out handle, the second anchor's in handle, second anchor.
  HostRealPoint q[4]{};
};


// The tool's state between host messages. The target is chosen while the cursor moves with the
// button up, stays fixed through a drag, and is looked up again after release.
class Straighten {
 public:
  explicit Straighten(TracewiseNeoPlugin& plugin) : p_(plugin), s_(plugin.tool) {}

  static constexpr uint8_t keyCode = kStraightenCode;
  static uint8_t resumedKeyState() { return 0; }

  // Forgetting the target makes the next tracked move treat whatever it finds as new, so the
  // preview is computed afresh.
  void select() {
    selectConstructionTool(p_, kStraightenCode, kAnnotatorName);
    path_ = nullptr;
    clearSlots();
  }

  void deselect() { deselectConstructionTool(p_, kAnnotatorName); }

  void reset() {
    expireCursorTip(p_, 0);
    s_.cursorTips[0].visible = false;
    path_ = nullptr;
    hit_ = {};
  }

  // Recomputes when the path, the segment or a modifier has changed. Outside a drag the
  // straightening takes no account of the cursor's position, only of the segment and the options.
  HostErr trackCursor(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU);
    modifierTips(alt, shift);
    const HostArtHandle oldPath = path_;
    const int16_t oldIndex = index_;
    const bool oldPerpendicular = perpendicular_, oldRetain = retain_;
    // Set before computing, which reads the modifiers from these members; the old values were
    // saved above for the comparison.
    perpendicular_ = alt;
    retain_ = shift;
    locate(ptr.current);
    if (path_ != nullptr) {
      if (path_ != oldPath || index_ != oldIndex || alt != oldPerpendicular || shift != oldRetain) {
        // The old preview's area must be invalidated while the slots still hold it, and the new
        // one's after computing; otherwise the old curves could stay on screen or the new ones not
        // appear.
        if (oldPath != nullptr) invalidatePreview();
        compute(ptr.current);
        invalidatePreview();
      }
    } else if (oldPath != nullptr) {
      // This comes before clearing, since unused slots are skipped when invalidating.
      invalidatePreview();
      clearSlots();
    }
    // The key hints are sent when a target is gained or lost, not on every move.
    if (path_ != nullptr && oldPath == nullptr) broadcastToolKeys(p_, kStraightenCode, 1);
    else if (path_ == nullptr && oldPath != nullptr) broadcastToolKeys(p_, kStraightenCode, 0);
    showCursor();
    refreshCursorTips(p_, ptr.previous, ptr.current);
    updateInfo();
    return 0;
  }

  // The press does not search again: it keeps the target and result of the last tracked move,
  // which is what a plain click applies.
  HostErr mouseDown(HostToolMessage& m) {
    pressPointer(s_.pointer, m);
    if (path_ != nullptr) broadcastToolKeys(p_, kStraightenCode, 2);
    updateInfo();
    return 0;
  }

  HostErr drag(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    if (!ptr.escCancelled) {
      // Until the cursor leaves the exact point of the press, the gesture is still a click and the
      // midpoint result stands.
      if (!ptr.dragging && samePoint(m.cursor, ptr.mouseDown)) return 0;
      if (!ptr.dragging) {
        ptr.dragging = ptr.moved = true;
        ptr.mousePhase = 1;
      } else {
        ptr.moved = false;
      }
    }
    if (ptr.dragging && !ptr.escCancelled) {
      const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU);
      ptr.previous = ptr.current;
      ptr.current = m.cursor;
      if (qxshared::keyDown(VK_ESCAPE)) {
        expireCursorTip(p_, 0);
        s_.cursorTips[0].visible = false;
        // The flag outlives this message: later drag messages skip the recomputation, and the
        // release sees it and leaves the path alone before clearing it.
        ptr.escCancelled = true;
        invalidateAnnotations(p_);
        broadcastToolKeys(p_, kStraightenCode, 0);
        return 0;
      }
      if (path_ != nullptr) {
        modifierTips(alt, shift);
        perpendicular_ = alt;
        retain_ = shift;
        // The geometry follows the snapped point, while the tips keep using the raw cursor
        // position in ptr.current.
        ptr.tracked = snapCursor(m, kDefaultSnapControl);
        invalidatePreview();
        compute(ptr.tracked);
        invalidatePreview();
      }
      showCursor();
    }
    updateInfo();
    refreshCursorTips(p_, ptr.previous, ptr.current);
    return 0;
  }

  // Writes the last computed result unless Escape was pressed. The modifiers read here affect the
  // new preview made afterwards, not the edit being stored.
  HostErr mouseUp(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    broadcastToolKeys(p_, kStraightenCode, 0);
    ptr.mousePhase = 2;
    const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU);
    ptr.current = m.cursor;
    if (!ptr.escCancelled && path_ != nullptr) {
      apply();
      pluginbase::setUndoRedoNames(kStraightenUndo);
    }
    ptr.escCancelled = false;
    if (sAICursorSnap != nullptr) sAICursorSnap->ClearCustom();
    perpendicular_ = alt;
    retain_ = shift;
    // The edit may have moved or removed anchors, so the old index can no longer be relied on and
    // the target is searched for again.
    locate(ptr.current);
    if (path_ != nullptr) compute(ptr.current);
    else clearSlots();
    showCursor();
    ptr.dragging = false;
    invalidateAnnotations(p_);
    return 0;
  }

  // Messages for another view or without an invalidated area are ignored. The curves come from the
  // slots as last computed; nothing is recomputed while drawing.
  HostErr draw(HostAnnotatorMessage& m) {
    if (m.invalidationRectCount <= 0 || m.view != s_.currentView) return 0;
    const HostAnnotatorDrawerSuite* d = sAIAnnotatorDrawer;
    if (path_ != nullptr) {
      const HostRGBColor layerColor = layerPreviewColorOf(path_);
      d->SetColor(m.drawer, &layerColor);
      for (const Slot* slot : {&previous_, &segment_, &next_})
        if (slot->used) drawBezierSegmentAnnotation(p_, m.drawer, slot->q);
    }
    if (s_.cursorTips[0].visible) drawVisibleCursorTip(p_, m.drawer, s_.pointer.current);
    return 0;
  }

 private:
  void clearSlots() { previous_ = segment_ = next_ = {}; }

  // The segment under the cursor of a path that is not degenerate.
  void locate(const HostRealPoint& at) {
    // The target is cleared first, so every early return leaves the tool without one.
    path_ = nullptr;
    hit_ = {};
    const PathHitOptions options{false, false, true};
    if (!finder_.find(p_, p_.preferences.STSnapTolerance, at, options, hit_) ||
        pathIsDegenerate(hit_.path)) {
      hit_ = {};
      return;
    }
    int16_t n = 0;
    HostBool closed = 0;
    sAIPath->GetPathSegmentCount(hit_.path, &n);
    sAIPath->GetPathClosed(hit_.path, &closed);
    // An open path has one segment fewer than anchors: with four anchors the last index is 2, or 3
    // when the path is closed.
    const int16_t last = static_cast<int16_t>(closed ? n - 1 : n - 2);
    path_ = hit_.path;
    index_ = std::clamp<int16_t>(hit_.segmentIndex, 0, last);
  }

  // The straightened anchors and the three preview slots.
  void compute(const HostRealPoint& point) {
    clearSlots();
    const std::vector<HostPathSegment> s = pathSegmentsOf(path_);
    HostBool closedFlag = 0;
    sAIPath->GetPathClosed(path_, &closedFlag);
    const bool closed = closedFlag != 0;
    const auto n = static_cast<int16_t>(s.size());
    if (n < 2) return;
    // The second anchor wraps round for the closing segment: with four anchors, index 3 joins
    // anchors 3 and 0.
    const auto i = static_cast<size_t>(index_), j = static_cast<size_t>((index_ + 1) % n);
    const StraightenOptions options{perpendicular_, retain_, s_.pointer.dragging,
                                    p_.preferences.STIgnoreConstrainAngle ? 0.0
                                                                          : p_.constrainAngle};
    result_ = straightenSegment(s[i], s[j], point, options);
    const HostPathSegment &a = result_.a, &b = result_.b;
    segment_ = {true, {a.p, a.out, b.in, b.p}};
    // With two anchors, both ends of the only other segment are the straightened ones, so it must
    // be drawn from the new anchors and not from the path's old ones.
    if (n == 2) {
      if (closed) previous_ = {true, {b.p, b.out, a.in, a.p}};
      return;
    }
    // An open path has nothing before its first segment. In a closed one the neighbour wraps: for
    // index 0 of four anchors it is anchor 3.
    if (index_ > 0 || closed) {
      const HostPathSegment& before = s[index_ > 0 ? i - 1 : static_cast<size_t>(n - 1)];
      previous_ = {true, {before.p, before.out, a.in, a.p}};
    }
    // The same rule at the other end: with four anchors, index 2 of an open path has no next
    // segment, while in a closed path it is followed by anchor 0.
    if (closed || index_ < n - 2) {
      const HostPathSegment& after = s[(i + 2) % static_cast<size_t>(n)];
      next_ = {true, {b.p, b.out, after.in, after.p}};
    }
  }

  // The straightened anchors written into the path; a segment collapsed to a point becomes
  // one anchor keeping the first one's in handle.
  void apply() {
    int16_t n = 0;
    if (sAIPath->GetPathSegmentCount(path_, &n) != 0 || n < 2) return;
    HostPathSegment a = result_.a, b = result_.b;
    // Retained handles rule out merging, as the segment may still be a visible loop. A typical
    // collapse is a horizontal segment from (0, 0) to (10, 0) made vertical: both anchors land on
    // (5, 0).
    const bool collapsed = samePoint(a.out, a.p) && samePoint(b.in, b.p) &&
                           std::fabs(a.p.h - b.p.h) <= kCollapsedDistance &&
                           std::fabs(a.p.v - b.p.v) <= kCollapsedDistance;
    if (collapsed) {
      b.in = a.in;
      // For the closing segment the first anchor is the path's last and the second is anchor 0, so
      // the last is cut off and the merged anchor written at 0.
      if (index_ == n - 1) {
        sAIPath->SetPathSegmentCount(path_, static_cast<int16_t>(n - 1));
        sAIPath->SetPathSegments(path_, 0, 1, &b);
      } else {
        // Deleting the first anchor slides the second down into its index: with index 1, old
        // anchor 2 becomes anchor 1 and is overwritten there.
        sAIPath->DeletePathSegments(path_, index_, 1);
        sAIPath->SetPathSegments(path_, index_, 1, &b);
      }
      return;
    }
    sAIPath->SetPathSegments(path_, index_, 1, &a);
    sAIPath->SetPathSegments(path_, static_cast<int16_t>((index_ + 1) % n), 1, &b);
  }

  // Reads the last result, so it is called after the computation for the current target.
  void showCursor() {
    if (path_ == nullptr) {
      setToolCursor(p_, kCrosshairCursor);
    } else if (result_.unchanged) {
      setToolCursor(p_, result_.horizontal ? kHorizontalCursor : kVerticalCursor);
    } else {
      setToolCursor(p_, result_.horizontal ? kMakeHorizontalCursor : kMakeVerticalCursor);
    }
  }

  // Each used slot's box in view pixels, grown by the margin.
  void invalidatePreview() {
    if (sAIAnnotator == nullptr || s_.currentView == nullptr) return;
    for (const Slot* slot : {&previous_, &segment_, &next_}) {
      if (!slot->used) continue;
      // A cubic stays within the hull of its four points, so the box around them covers the whole
      // curve without evaluating it.
      double left = slot->q[0].h, right = left, bottom = slot->q[0].v, top = bottom;
      for (const HostRealPoint& q : slot->q) {
        left = (std::min)(left, q.h);
        right = (std::max)(right, q.h);
        bottom = (std::min)(bottom, q.v);
        top = (std::max)(top, q.v);
      }
      const HostViewPoint a = artworkToView(p_, {left, top}),
                          b = artworkToView(p_, {right, bottom});
      // Minimum and maximum are taken again after conversion, since the view's axes may run
      // opposite to the artwork's and swap the corners.
      const HostViewRect rect{
          (std::min)(a.h, b.h) - kPreviewMargin, (std::min)(a.v, b.v) - kPreviewMargin,
          (std::max)(a.h, b.h) + kPreviewMargin, (std::max)(a.v, b.v) + kPreviewMargin};
      sAIAnnotator->InvalAnnotationRect(nullptr, &rect);
    }
  }

  // Tip 0 names the modifier pressed last, the other one while it is still held.
  void modifierTips(bool alt, bool shift) {
    if (alt && !altLatch_) {
      altLatch_ = true;
      showCursorTip(p_, 0, kPerpendicularTip);
    } else if (!alt && altLatch_) {
      altLatch_ = false;
      if (shift) {
        // Latching Shift here keeps the block below from showing the same tip a second time in
        // this call.
        shiftLatch_ = true;
        showCursorTip(p_, 0, kRetainTip);
      } else {
        expireCursorTip(p_, 0);
      }
    }
    if (shift && !shiftLatch_) {
      shiftLatch_ = true;
      showCursorTip(p_, 0, kRetainTip);
    } else if (!shift && shiftLatch_) {
      shiftLatch_ = false;
      if (alt) {
        altLatch_ = true;
        showCursorTip(p_, 0, kPerpendicularTip);
      } else {
        expireCursorTip(p_, 0);
      }
    }
  }

  // The segment's straightened anchors: X and Y of the second one, the offset from the
  // first, its angle in [0, 360) and its length; the cursor's X and Y without a target.
  void updateInfo() {
    if (sAITool == nullptr) return;
    if (path_ == nullptr) {
      // The list of variable numbers ends with -1, and the values must stand in the same order as
      // the numbers.
      const int32_t vars[] = {15, 16, -1};
      const void* values[] = {&s_.pointer.current.h, &s_.pointer.current.v};
      sAITool->SetToolInfoVarValues(vars, values);
      return;
    }
    const HostRealPoint a = result_.a.p, b = result_.b.p;
    const double w = b.h - a.h, h = b.v - a.v;
    double angle = std::atan2(h, w);
    // The arctangent lies between -pi and pi; a segment pointing straight down gives -90 degrees,
    // shown as 270.
    if (angle < 0) angle += 2 * std::numbers::pi;
    angle = angle * 180 / std::numbers::pi;
    const double length = std::hypot(w, h);
    const int32_t vars[] = {15, 16, 2, 3, 5, 4, -1};
    const void* values[] = {&b.h, &b.v, &w, &h, &angle, &length};
    sAITool->SetToolInfoVarValues(vars, values);
  }

  TracewiseNeoPlugin& p_;
  ToolState& s_;
  PathHitFinder finder_;
  PathHit hit_;
  // Null means no target; the index, result and slots have meaning only while this is set.
  HostArtHandle path_ = nullptr;
  int16_t index_ = 0;
  bool perpendicular_ = false, retain_ = false, altLatch_ = false, shiftLatch_ = false;
  // The last computed anchors, used by the preview, the cursor choice, the info panel and the
  // final edit, so that all four agree.
  StraightenedSegment result_;
  Slot previous_, segment_, next_;
};

// ---------------------------------------------------------------- the options dialog

namespace item {
inline constexpr int32_t kIgnoreConstrainAngle = 8, kHelp = 9;
}
constexpr const char* kHelpTopic = "twcd3:7124d8c6-61a6-43d7-aacf-77f0a58ed040";

constexpr qxshared::PreferenceTip kTips[] = {
    {5, 6, "Snapping tolerance to paths"},
    {8, 8,
     "When enabled, the constrain angle is ignored when straightening the segment (i.e., it "
     "will always be parallel to an artboard edge)"},
    {9, 9, "Click for help (opens in Brivel Manager)"},
};

constexpr SettingCheck kSettingChecks[] = {
    {item::kIgnoreConstrainAngle, &TracewisePreferences::STIgnoreConstrainAngle}};

// Holds constants only and is never given state: it is the template argument that adapts the
// shared tolerance dialog to this tool's layout, preference and check box.
struct StraightenDialog {
  static constexpr qxshared::EffectToolDialogText kDialogText{nullptr, kHelpTopic, item::kHelp,
                                                              kTips, kToolIdleHint};
  static constexpr const char* kName = "TracewiseSTPreferenceDLOG";
  static constexpr int32_t kLayout = kStraightenLayout;
  static constexpr int32_t TracewisePreferences::*kTolerance =
      &TracewisePreferences::STSnapTolerance;
  static constexpr std::span<const SettingCheck> kChecks{kSettingChecks};
};

}  // namespace

void installStraighten(TracewiseNeoPlugin& plugin) {
  // The dialog callback keeps a reference to the plugin, as the tool object does, so the plugin
  // must outlive both.
  linkTool(plugin, kToolName, kAnnotatorName, std::make_shared<Straighten>(plugin),
           [&plugin] { return ToleranceDialog<StraightenDialog>::run(plugin); });
}

}  // namespace tracewise
