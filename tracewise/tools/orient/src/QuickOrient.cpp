/*
 * Turns artwork so its angle matches the constrain angle, either one hovered piece at a click or
 * several pieces swept by a marquee. Cursor tracking picks the hovered art, its present angle and
 * its centre. The press then reads whether anything is hovered: if so the gesture turns that art,
 * if not it draws a marquee whose touched art is filtered down to what is out of line. Dragging
 * updates the preview and handles Space and Escape, and the document's art changes only on mouse
 * up. The hover targets are a stored list, gathered on selection and again after document, view or
 * selection changes.
 */
#include "tracewise/tools/QuickOrient.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/KeyLatches.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"
#include "host/TextEngineSuites.h"
#include "products/shared/artkit/BezierGeometry.h"
#include "products/shared/artkit/Outlines.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/PathHits.h"
#include "tracewise/toolbase/PathQueries.h"
#include "tracewise/toolbase/ToolCircle.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/tools/CircleByPoints.h"
#include "tracewise/tools/Orient.h"
#include "tracewise/tools/ToolLinks.h"

namespace tracewise {

namespace {

constexpr const char* kToolName = "Quick Orient Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseQOAnnotator";
constexpr const char* kSegmentTip = "Orient to Segment";
constexpr double kPi = std::numbers::pi;
constexpr double kHoverPixels = 12;
constexpr int32_t kTurnOptions = 0x47F;
constexpr HostRGBColor kMarqueeColor{20303, 32768, 65535};

const HostHitTestSuite* hitTestSuite() {
  return static_cast<const HostHitTestSuite*>(gHeldSuites[kHitTestSlot]);
}

// The second test accepts an angle one full turn above the constrain angle: with c at 0, an angle
// of 2π differs by 2π and still counts as oriented.
bool isOriented(double angle, double c) {
  return std::fabs(angle - c) < kOrientedTolerance ||
         std::fabs(angle - c - 2 * kPi) < kOrientedTolerance;
}

// Callers pass the constrain angle as the fallback, so art with no readable rotation compares
// equal to it, counts as oriented and is left alone.
double accumOr(HostArtHandle art, double fallback) {
  double a = 0;
  return qxartkit::readAccumRotation(art, a) ? a : fallback;
}

// The art's bounds may come with their sides swapped, hence the min and max, but r must have left
// <= right and top >= bottom. Shared edges count as touching.
bool boundsTouch(const HostRealRect& b, const HostRealRect& r) {
  return (std::max)(b.left, b.right) >= r.left && (std::min)(b.left, b.right) <= r.right &&
         (std::max)(b.top, b.bottom) >= r.bottom && (std::min)(b.top, b.bottom) <= r.top;
}

// Art types the host's table does not name.
constexpr int16_t kMeshArt = 11, kTextFrameArt = 12;

// Whether a side of the quad has a part inside the rectangle (the fourth closes it).
bool quadTouches(const HostRealPoint (&q)[4], const HostRealRect& r) {
  for (int i = 0; i < 4; ++i) {
    HostRealPoint a = q[i], b = q[(i + 1) % 4];
    if (clipLineToRect(a, b, r)) return true;
  }
  return false;
}

// The text's outline art, made for one test and always disposed of.
class TextOutline {
 public:
  explicit TextOutline(HostArtHandle frame) {
    if (qxartkit::sAITextFrame == nullptr ||
        qxartkit::sAITextFrame->CreateOutline(frame, &outline_) != 0)
      outline_ = nullptr;
  }
  ~TextOutline() {
    if (outline_ != nullptr) sAIArt->DisposeArt(outline_);
  }
  // A copy would hold the same handle and dispose of the same art twice.
  TextOutline(const TextOutline&) = delete;
  TextOutline& operator=(const TextOutline&) = delete;
  HostArtHandle art() const { return outline_; }

 private:
  HostArtHandle outline_ = nullptr;
};

// Whether the marquee touches the art: a path by its pieces, images and symbols by their
// quads' sides, a mesh by its boundary, text by its path or its letters' outlines, any other
// art by its bounds.
bool marqueeTouches(HostArtHandle a, const HostRealRect& marquee, double zoom,
                    MarqueeOutlines& outlines) {
  HostRealRect r = marquee;
  const int16_t type = pluginbase::artType(a);
  if (type == hostart::kPath) return qxartkit::pathTouchesRect(a, r, zoom);
  if (type == hostart::kPlaced || type == hostart::kRaster) {
    HostRealPoint q[4] = {};
    return pluginbase::getPlacedOrRasterCorners(a, q) && quadTouches(q, r);
  }
  if (type == hostart::kSymbol) {
    qxartkit::Quad quad{};
    if (!qxartkit::symbolQuad(a, quad)) return false;
    const HostRealPoint q[4] = {quad[0], quad[1], quad[2], quad[3]};
    return quadTouches(q, r);
  }
  if (type == kMeshArt) {
    std::vector<HostRealBezier> boundary;
    qxartkit::meshBoundary(a, boundary);
    for (const HostRealBezier& c : boundary)
      if (qxartkit::bezierTouchesRect(c, r, zoom)) return true;
    return false;
  }
  HostRealRect b{};
  // The bounds test comes first because it is cheap and spares text outside the marquee from being
  // outlined.
  if (sAIArt->GetArtBounds(a, &b) != 0 || !boundsTouch(b, r)) return false;
  if (type != kTextFrameArt || qxartkit::sAITextFrame == nullptr) return true;
  int32_t kind = hosttextframe::kPoint;
  if (qxartkit::sAITextFrame->GetType(a, &kind) != 0) return false;
  // Area text is decided by its frame path alone. Text that is neither point nor area is tried by
  // its path first and then by its letters, while point text goes straight to the letters.
  if (kind != hosttextframe::kPoint) {
    HostArtHandle path = nullptr;
    if (qxartkit::sAITextFrame->GetPathObject(a, &path) == 0 && path != nullptr &&
        qxartkit::pathTouchesRect(path, r, zoom))
      return true;
    if (kind == hosttextframe::kArea) return false;
  }
  // Outlining creates and deletes art, so the result is kept by text handle and reused as the
  // marquee grows. A text that could not be outlined is stored with no pieces, so it is not tried
  // again until the cache is cleared.
  auto known = outlines.texts.find(a);
  if (known == outlines.texts.end()) {
    const TextOutline outline(a);
    std::vector<qxartkit::PathPieces> pieces;
    // The pieces are read while the outline art still exists; it is disposed of at the end of this
    // block.
    if (outline.art() != nullptr) pieces = qxartkit::readOutlinePieces(outline.art());
    known = outlines.texts.emplace(a, std::move(pieces)).first;
  }
  return qxartkit::outlinePiecesTouchRect(known->second, r, zoom);
}

}  // namespace

// Layers, groups and compound paths are refused so that their members are handled one by one.
// Hidden or locked state is inherited: one locked ancestor rules the art out.
bool isQuickOrientCandidate(HostArtHandle a) {
  HostBool layer = 0;
  const int16_t type = pluginbase::artType(a);
  return !pluginbase::isArtOrAncestorHidden(a) && !pluginbase::isArtOrAncestorLocked(a) &&
         !(sAIArt->IsArtLayerGroup(a, &layer) == 0 && layer) && type != hostart::kGroup &&
         type != hostart::kCompoundPath;
}

// The outline cache belongs to the caller, who must clear it once the texts may have changed. The
// marquee must have left <= right and top >= bottom.
std::vector<HostArtHandle> quickOrientMarqueed(const HostRealRect& marquee, double zoom,
                                               MarqueeOutlines& outlines) {
  std::vector<HostArtHandle> out;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectMatchingArt(set, count, {{hostart::kAny, 0, 0}});
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle a = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &a) != 0 || a == nullptr || !isQuickOrientCandidate(a))
      continue;
    if (marqueeTouches(a, marquee, zoom, outlines)) out.push_back(a);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return out;
}

namespace {

class QuickOrient {
 public:
  static constexpr uint8_t keyCode = kQuickOrientCode;
  uint8_t resumedKeyState() const { return hovered_ != nullptr ? 1 : 0; }
  explicit QuickOrient(TracewiseNeoPlugin& plugin) : p_(plugin), s_(plugin.tool) {}

  void select() {
    selectConstructionTool(p_, kQuickOrientCode, kAnnotatorName);
    hovered_ = nullptr;
    shift_ = false;
    needing_.clear();
    preview_.clear();
    collectTargets();
  }
  void deselect() { deselectConstructionTool(p_, kAnnotatorName); }
  void reset() {
    expireCursorTip(p_, 0);
    s_.cursorTips[0].visible = false;
    hovered_ = nullptr;
    preview_.clear();
    collectTargets();
  }

  void relist() {
    collectTargets();
    invalidateAnnotations(p_);
  }

  HostErr trackCursor(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU);
    const bool shiftWas = shift_;
    shift_ = shift;
    const double c = constrain();
    // With nothing hovered the angle equals the constrain angle, which makes the turn c - theta_
    // zero.
    theta_ = c;
    const HostArtHandle before = hovered_;
    const HostRealPoint centreWas = centre_;
    hovered_ = nullptr;
    if (alt) {
      if (!segmentTip_) {
        segmentTip_ = true;
        showCursorTip(p_, 0, kSegmentTip);
      }
      PathHit hit;
      // With Alt held, a path segment sets the angle instead of the art's own rotation.
      if (finder_.find(p_, kHoverPixels, ptr.current, {false, false, true}, hit) &&
          hit.path != nullptr && !pathIsDegenerate(hit.path)) {
        HostRealBezier b{};
        if (sAIPath->GetPathBezier(hit.path, hit.segmentIndex, &b) == 0) {
          hovered_ = hit.path;
          // Only the segment's end points count, not its handles. From (0, 0) to (10, 10) the
          // angle is π/4 and the centre (5, 5); with a constrain angle of 0 the path turns by
          // -π/4.
          theta_ = wrapAngle(std::atan2(b.p3.v - b.p0.v, b.p3.h - b.p0.h));
          centre_ = {(b.p0.h + b.p3.h) / 2, (b.p0.v + b.p3.v) / 2};
        }
      }
    } else {
      if (segmentTip_) {
        expireCursorTip(p_, 0);
        segmentTip_ = false;
      }
      hovered_ = hitCandidate(ptr.current);
      if (hovered_ != nullptr) theta_ = orientationOf(hovered_);
    }
    // Art already in line is dropped from hover, so a press on it starts a marquee instead.
    if (hovered_ != nullptr && isOriented(theta_, c)) hovered_ = nullptr;
    setToolCursor(p_, hovered_ != nullptr ? kOrientRotateCursor : kCrosshairCursor);
    // The centre is compared as well as the art because with Alt the cursor can pass to another
    // segment of the same path, which needs a new preview.
    if (hovered_ == before && centre_.h == centreWas.h && centre_.v == centreWas.v &&
        shift == shiftWas) {
      refreshCursorTips(p_, ptr.previous, ptr.current);
      return 0;
    }
    preview_.clear();
    if (before != nullptr) broadcastToolKeys(p_, kQuickOrientCode, 0);
    if (hovered_ != nullptr) {
      broadcastToolKeys(p_, kQuickOrientCode, 1);
      if (!alt) centre_ = orientationCentre(hovered_);
      // Shift widens the turn to the topmost ancestor, but theta_ stays that of the art or segment
      // under the cursor. The centre becomes the ancestor's own unless Alt fixed it at the
      // segment's midpoint.
      if (shift) {
        hovered_ = qxartkit::findTopLevelAncestor(hovered_);
        if (!alt) centre_ = orientationCentre(hovered_);
      }
      addArtPreview(preview_, hovered_, centre_, c - theta_);
    }
    invalidateAnnotations(p_);
    refreshCursorTips(p_, ptr.previous, ptr.current);
    return 0;
  }

  HostErr mouseDown(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    pressPointer(ptr, m);
    ptr.current = m.cursor;
    latches_.clear();
    marqueeCancelled_ = false;
    anchor_ = corner_ = m.cursor;
    // What was hovered at the press decides the whole gesture, as cursor tracking is what sets
    // hovered_ and a drag only clears it.
    if (hovered_ == nullptr) {
      setToolCursor(p_, kMarqueeCursor);
      marqueed_.clear();
      outlines_.texts.clear();  // a new gesture outlines the texts it meets again
      broadcastToolKeys(p_, kQuickOrientCode, 3);
    } else {
      broadcastToolKeys(p_, kQuickOrientCode, 2);
    }
    return 0;
  }

  HostErr drag(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    const bool atDown = m.cursor.h == ptr.mouseDown.h && m.cursor.v == ptr.mouseDown.v;
    // The drag starts at the first event away from the press point, so a press held still never
    // becomes a marquee.
    if (!ptr.escCancelled && !ptr.dragging && !atDown) {
      ptr.moved = ptr.dragging = true;
      ptr.mousePhase = 1;
      if (hovered_ == nullptr) extra_ = 0;
    } else {
      ptr.moved = false;
    }
    if (!ptr.dragging || ptr.escCancelled) return 0;
    const double c = constrain();
    if (latches_.pressed(VK_SPACE)) {
      showCursorTip(p_, 0, "Reorient");
      preview_.clear();
      // Space adds 45° to the assumed present angle, which takes 45° off the turn. With c at 0 and
      // art at 30°, the turn goes from -30° to -75°. A marquee keeps the step in extra_ because
      // each of its pieces has its own angle.
      if (hovered_ == nullptr) {
        extra_ += kPi / 4;
        buildMarqueePreview();
      } else {
        theta_ += kPi / 4;
        addArtPreview(preview_, hovered_, centre_, c - theta_);
      }
    }
    if (qxshared::keyDown(VK_ESCAPE)) {
      setToolCursor(p_, kCrosshairCursor);
      marqueeCancelled_ = true;
      // This flag stays set until mouse up, so further drag events return early and the release
      // turns nothing.
      ptr.escCancelled = true;
      ptr.dragging = false;
      hovered_ = nullptr;
      needing_.clear();
      preview_.clear();
      expireCursorTip(p_, 0);
      s_.cursorTips[0].visible = false;
      invalidateAnnotations(p_);
      broadcastToolKeys(p_, kQuickOrientCode, 0);
      return 0;
    }
    ptr.previous = ptr.current;
    ptr.current = m.cursor;
    if (hovered_ == nullptr) {
      setToolCursor(p_, kMarqueeCursor);
      corner_ = m.cursor;
      // The old list is kept for comparison so that the preview is rebuilt only when the set of
      // art to turn changes, or while a tip is showing.
      const std::vector<HostArtHandle> old = needing_;
      collectMarqueed();
      needing_.clear();
      for (HostArtHandle a : marqueed_)
        if (!isOriented(accumOr(a, c), c)) needing_.push_back(a);
      if (needing_ != old || s_.cursorTips[0].visible) {
        preview_.clear();
        buildMarqueePreview();
      }
    }
    invalidateAnnotations(p_);
    refreshCursorTips(p_, ptr.previous, ptr.current);
    return 0;
  }

  HostErr mouseUp(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    ptr.mousePhase = 2;
    broadcastToolKeys(p_, kQuickOrientCode, 0);
    ptr.current = m.cursor;
    const double c = constrain();
    // The order of these tests matters: a cancelled gesture comes first, and hovered art is turned
    // even by a plain click, whereas a marquee needs a real drag.
    if (ptr.escCancelled) {
      ptr.escCancelled = false;
    } else if (hovered_ != nullptr) {
      turn(hovered_, centre_, c - theta_);
      pluginbase::setUndoRedoNames(kQuickOrientUndo);
    } else if (ptr.dragging) {
      for (HostArtHandle a : needing_) {
        // The rotation is read before turn() changes it. Each piece turns about its own centre, so
        // the pieces keep their places.
        const double accum = accumOr(a, c);
        turn(a, orientationCentre(a), c - accum - extra_);
      }
      setToolCursor(p_, kCrosshairCursor);
    } else {
      setToolCursor(p_, kCrosshairCursor);
    }
    hovered_ = nullptr;
    marqueed_.clear();
    outlines_.texts.clear();
    needing_.clear();
    preview_.clear();
    ptr.dragging = false;
    expireCursorTip(p_, 0);
    invalidateAnnotations(p_);
    return 0;
  }

  HostErr draw(HostAnnotatorMessage& m) {
    if (m.invalidationRectCount <= 0 || m.view != s_.currentView) return 0;
    const HostAnnotatorDrawerSuite* d = sAIAnnotatorDrawer;
    const HostRGBColor colour = annotationColor(p_.preferences.ORAnnoColor);
    d->SetColor(m.drawer, &colour);
    d->SetLineWidth(m.drawer, 1.333 * p_.uiScale);
    for (const HostRealBezier& b : preview_.curves) {
      const HostRealPoint q[4] = {b.p0, b.p1, b.p2, b.p3};
      drawBezierSegmentAnnotation(p_, m.drawer, q);
    }
    // After Escape the mouse phase is still 1 and nothing is hovered, so marqueeCancelled_ is what
    // keeps the rectangle from being drawn.
    if (hovered_ == nullptr && s_.pointer.mousePhase == 1 && !marqueeCancelled_) {
      d->SetColor(m.drawer, &kMarqueeColor);
      d->SetLineWidth(m.drawer, 1.0);
      const HostViewPoint a = artworkToView(p_, anchor_), b = artworkToView(p_, corner_);
      // Sorting the corners lets the drag run in any direction: view points (10, 20) and (4, 30)
      // give 4, 20, 11, 31.
      const HostViewRect r{(std::min)(a.h, b.h), (std::min)(a.v, b.v), (std::max)(a.h, b.h) + 1,
                           (std::max)(a.v, b.v) + 1};
      d->DrawRect(m.drawer, &r, false);
    }
    if (s_.cursorTips[0].visible) drawVisibleCursorTip(p_, m.drawer, s_.pointer.current);
    d->SetLineWidth(m.drawer, 1.0);
    return 0;
  }

 private:
  double constrain() const { return p_.constrainAngle * kPi / 180; }

  void collectTargets() {
    candidates_.clear();
    HostArtSet set = nullptr;
    size_t count = 0;
    pluginbase::collectMatchingArt(set, count, {{hostart::kAny, 0, 0}});
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle a = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &a) != 0 || a == nullptr) continue;
      if (!candidate(a)) continue;
      candidates_.push_back(a);
    }
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  }

  static bool candidate(HostArtHandle a) { return isQuickOrientCandidate(a); }

  // The first candidate hit wins, so the order of candidates_ decides between overlapping pieces.
  HostArtHandle hitCandidate(const HostRealPoint& at) {
    const HostHitTestSuite* hits = hitTestSuite();
    if (hits == nullptr) return nullptr;
    for (HostArtHandle a : candidates_) {
      HostHitRef ref = nullptr;
      HostBool isHit = 0;
      const bool hit = hits->HitTestEx(a, &at, kHoverPixels, 0, &ref) == 0 && ref != nullptr &&
                       hits->IsHit(ref, &isHit) == 0 && isHit != 0;
      // The reference is released on a miss too, and only after IsHit has read it.
      if (ref != nullptr) hits->Release(ref);
      if (hit) return a;
    }
    return nullptr;
  }

  // An image's edge direction, else the accumulated rotation (the constrain angle without).
  double orientationOf(HostArtHandle a) {
    const double c = constrain();
    const int16_t type = pluginbase::artType(a);
    if (type == hostart::kPlaced || type == hostart::kRaster) {
      HostRealPoint q[4] = {};
      if (!pluginbase::getPlacedOrRasterCorners(a, q)) return c;
      return wrapAngle(std::atan2(q[0].v - q[3].v, q[0].h - q[3].h));
    }
    return accumOr(a, c);
  }

  void collectMarqueed() {
    // The vertical axis points up here, so top takes the larger value: anchor (10, 5) and corner
    // (2, 9) give left 2, top 9, right 10, bottom 5.
    const HostRealRect r{(std::min)(anchor_.h, corner_.h), (std::max)(anchor_.v, corner_.v),
                         (std::max)(anchor_.h, corner_.h), (std::min)(anchor_.v, corner_.v)};
    marqueed_ = quickOrientMarqueed(r, currentViewZoom(p_), outlines_);
  }

  void buildMarqueePreview() {
    const double c = constrain();
    for (HostArtHandle a : needing_)
      addArtPreview(preview_, a, orientationCentre(a), c - (accumOr(a, c) + extra_));
  }

  // Turns the art about the centre and grows its accumulated rotation (of every leaf of a
  // group or compound path).
  void turn(HostArtHandle art, const HostRealPoint& centre, double r) {
    const HostRealMatrix m = rotationAbout(centre, r);
    if (const HostTransformArtSuite* t = transformArtSuite())
      t->TransformArt(art, &m, 1.0, kTurnOptions);
    addBBAccumRotation(art, r);
  }

  TracewiseNeoPlugin& p_;
  ToolState& s_;
  PathHitFinder finder_;
  // needing_ is the part of marqueed_ that is out of line, and is what the preview shows and mouse
  // up turns; candidates_ serves hovering only.
  std::vector<HostArtHandle> candidates_, marqueed_, needing_;
  // The point texts' outlines, made once per marquee gesture.
  MarqueeOutlines outlines_;
  HostArtHandle hovered_ = nullptr;
  // These points are in artwork coordinates; draw() converts the marquee's corners to the view.
  HostRealPoint centre_{}, anchor_{}, corner_{};
  // theta_ is the angle the hovered art is taken to have now, extra_ the sum of a marquee's Space
  // steps, both in radians.
  double theta_ = 0, extra_ = 0;
  bool shift_ = false, segmentTip_ = false, marqueeCancelled_ = false;
  qxshared::KeyLatches latches_;
  OrientPreview preview_;
};

}  // namespace

void installQuickOrient(TracewiseNeoPlugin& plugin) {
  auto tool = std::make_shared<QuickOrient>(plugin);
  linkTool(plugin, kToolName, kAnnotatorName, tool, nullptr);
  // A document opened, another view became active or the selection changed: the targets
  // again.
  for (pluginbase::ToolRow& row : plugin.tools) {
    if (!pluginbase::sameName(row.name, kToolName)) continue;
    for (pluginbase::NotifierRow& n : plugin.notifierRows)
      if (pluginbase::sameName(n.type, "AI Document Opened Notifier") ||
          pluginbase::sameName(n.type, "AI Document View Style Active View Changed Notifier") ||
          pluginbase::sameName(n.type, "AI Art Selection Changed Notifier"))
        n.react = [before = std::move(n.react), tool, &row](const HostNotifierMessage& m) {
          if (before) before(m);
          // An unselected tool can skip this, since select() gathers the targets afresh.
          if (row.isSelected) tool->relist();
        };
  }
}

}  // namespace tracewise
