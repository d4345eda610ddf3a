/*
 * Draws the tools' overlay on top of the artwork and tells the host which parts of it to redraw.
 * Geometry stays in artwork coordinates while it is clipped or subdivided against the stored view
 * bounds; then it is converted to view pixels by one shared conversion and passed to the host's
 * annotator drawer. The current view, its bounds and the annotation rectangle live in the
 * plug-in's tool state, so they have to be refreshed, by invalidateAnnotations or the hooked
 * notifiers, before anything is drawn. Cursor tips use the same state: showing one stamps it with
 * a tick, refreshing retires it by age, and drawing picks the visible one.
 */
#include "tracewise/toolbase/Annotations.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cmath>
#include <numbers>

#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "host/ArtSuites.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/ArtUtilities.h"

// The Windows header (reached through the plug-in object's) renames text calls by macro;
// here DrawText is the annotator drawer's.
#ifdef DrawText
#undef DrawText
#endif

namespace tracewise {

namespace {

// A missing suite, a null layer or a host error gives the fixed preview colour, so callers get a
// usable colour without checking for failure themselves.
HostRGBColor colorOfLayer(HostLayerHandle layer) {
  const auto* layers = static_cast<const HostLayerSuite*>(gHeldSuites[kLayerSlot]);
  HostLayerColor c{};
  if (!layers || !layer || layers->GetLayerColor(layer, &c) != 0) return kLayerPreviewColor;
  return {c.red, c.green, c.blue};
}

}  // namespace

HostRGBColor currentLayerPreviewColor() {
  const auto* layers = static_cast<const HostLayerSuite*>(gHeldSuites[kLayerSlot]);
  HostLayerHandle layer = nullptr;
  if (!layers || layers->GetCurrentLayer(&layer) != 0) return kLayerPreviewColor;
  return colorOfLayer(layer);
}

// Null art stands for something with no layer yet and takes the current layer's colour. If the
// host cannot name the layer of real art, the fixed colour is used instead of the current layer's,
// which could belong to other art.
HostRGBColor layerPreviewColorOf(HostArtHandle art) {
  if (!art) return currentLayerPreviewColor();
  HostLayerHandle layer = nullptr;
  if (!sAIArt || sAIArt->GetLayerOfArt(art, &layer) != 0) return kLayerPreviewColor;
  return colorOfLayer(layer);
}

namespace {

// One bit for each side, so that a corner region is a sum: above and to the right is 1 + 4 = 5.
// clipLineToRect depends on this when it combines the codes of two ends with | and &.
enum : int { kAbove = 1, kBelow = 2, kRight = 4, kLeft = 8 };

// The circle preview's invalidated square is this many pixels larger on every side (the
// stroke and the centre cross).
constexpr double kCircleMarginPixels = 6;

// The tip texts by string index (string list 17000 holds one entry, index 1).
constexpr const char* kTipStrings[] = {"", "Constrain Angle"};

// The drawer's alignment code for centred text, across and down.
constexpr int32_t kTextCentred = 1;

// Boxes that only touch count as overlapping, so a box without height or width, such as that of a
// horizontal line, is still found. Artwork y grows upward here: top must not be less than bottom.
bool boxesOverlap(const HostRealRect& a, const HostRealRect& b) {
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

bool insideView(const HostRealPoint& p, const HostRealRect& r) {
  return r.left <= p.h && p.h <= r.right && r.bottom <= p.v && p.v <= r.top;
}

// Exact comparison without a tolerance: a handle even slightly away from its anchor makes
// drawClippedCubic treat the segment as a curve.
bool same(const HostRealPoint& a, const HostRealPoint& b) { return a.h == b.h && a.v == b.v; }

HostRealPoint mid(const HostRealPoint& a, const HostRealPoint& b) {
  return {(a.h + b.h) / 2, (a.v + b.v) / 2};
}

}  // namespace

// ---------------------------------------------------------------- pixels and clipping

int32_t scaledPixels(double k, double uiScale) {
  // Truncation means that scaled parts need not add up to the scaled sum. At a scale of 1.25, 3
  // gives 3 and 7 gives 8, together 11, while 10 gives 12. Outlines that must meet therefore have
  // to repeat the same terms.
  return static_cast<int32_t>(std::trunc(k * uiScale));
}

// A point exactly on an edge gets no bit for it. The clipping loop needs this: an end moved onto
// an edge counts as inside that edge and is not cut there again.
int rectOutcode(const HostRealPoint& p, const HostRealRect& r) {
  int code = 0;
  if (p.v > r.top) code |= kAbove;
  else if (p.v < r.bottom) code |= kBelow;
  if (p.h > r.right) code |= kRight;
  else if (p.h < r.left) code |= kLeft;
  return code;
}

// Moves the ends in place to the part of the line inside the rectangle, one edge at a time. On
// false, an end may already have been moved, so the points are of no further use. With a rectangle
// from 0 to 10 both ways, the line (-5, 5) to (5, 5) has codes 8 and 0; the first end is moved to
// (0, 5), both codes are then 0 and the answer is true.
bool clipLineToRect(HostRealPoint& a, HostRealPoint& b, const HostRealRect& r) {
  int ca = rectOutcode(a, r), cb = rectOutcode(b, r);
  while (true) {
    if ((ca | cb) == 0) return true;
    // A shared bit means that both ends lie beyond the same side, so no part of the line can be
    // inside.
    if ((ca & cb) != 0) return false;
    const int out = ca != 0 ? ca : cb;
    HostRealPoint q{};
    // The divisions cannot be by zero: the chosen end has this bit and the other end does not, or
    // the test above would have returned, so the two differ in that coordinate.
    if (out & kAbove) q = {a.h + (b.h - a.h) * (r.top - a.v) / (b.v - a.v), r.top};
    else if (out & kBelow) q = {a.h + (b.h - a.h) * (r.bottom - a.v) / (b.v - a.v), r.bottom};
    else if (out & kRight) q = {r.right, a.v + (b.v - a.v) * (r.right - a.h) / (b.h - a.h)};
    else q = {r.left, a.v + (b.v - a.v) * (r.left - a.h) / (b.h - a.h)};
    // Equal nonzero codes were rejected above, so matching ca shows without doubt that the first
    // end was the one cut.
    if (out == ca) {
      a = q;
      ca = rectOutcode(a, r);
    } else {
      b = q;
      cb = rectOutcode(b, r);
    }
  }
}

// Walks the circle counter-clockwise from its rightmost point and chooses by chord ends: a chord
// is passed on when at least one of its ends is in the view, edges included.
void forEachVisibleCircleChord(
    const HostRealPoint& c, double r, const HostRealRect& view,
    const std::function<void(const HostRealPoint&, const HostRealPoint&)>& chord) {
  HostRealPoint prev{c.h + r, c.v};
  for (int i = 1; i <= kCircleChords; ++i) {
    const double a = i * std::numbers::pi / (kCircleChords / 2);
    const HostRealPoint p{c.h + r * std::cos(a), c.v + r * std::sin(a)};
    if (insideView(prev, view) || insideView(p, view)) chord(prev, p);
    prev = p;
  }
}

// Works in two passes: coarse steps whose box misses the view are dropped at once, and only the
// remaining ones are cut into finer chords. The cost of a very large circle thus depends on the
// part of it near the view.
void forEachCircleArcInView(
    const HostRealPoint& c, double r, const HostRealRect& view, double maxDeviation,
    const std::function<void(const HostRealPoint&, const HostRealPoint&)>& chord) {
  const double step = std::numbers::pi / (kCircleChords / 2);
  // A chord of angle a lies r (1 - cos(a / 2)) from its arc at most.
  const double sagitta = r * (1 - std::cos(step / 2));
  // The gap between chord and arc shrinks with about the square of the number of pieces, hence the
  // root. A sagitta of 4 with 0.25 allowed gives a ratio of 16 and so 4 pieces, each about 4 / 16
  // = 0.25 off. The cap of 4096 bounds the work for huge circles, and a limit of zero or less
  // keeps one piece.
  const int pieces =
      maxDeviation > 0 && sagitta > maxDeviation
          ? static_cast<int>((std::min)(std::ceil(std::sqrt(sagitta / maxDeviation)), 4096.0))
          : 1;
  auto at = [&](double a) { return HostRealPoint{c.h + r * std::cos(a), c.v + r * std::sin(a)}; };
  // The box of the arc from p to q (within one step): the chord's box grown by the sagitta.
  auto meets = [&](const HostRealPoint& p, const HostRealPoint& q, double grow) {
    const HostRealRect box{(std::min)(p.h, q.h) - grow, (std::max)(p.v, q.v) + grow,
                           (std::max)(p.h, q.h) + grow, (std::min)(p.v, q.v) - grow};
    return boxesOverlap(box, view);
  };
  HostRealPoint prev = at(0);
  for (int i = 1; i <= kCircleChords; ++i) {
    const HostRealPoint p = at(i * step);
    if (meets(prev, p, sagitta)) {
      HostRealPoint from = prev;
      // The shorter arcs bulge less, so their boxes are grown by the reduced sagitta; using the
      // full one would let through pieces well outside the view.
      const double finer = sagitta / (static_cast<double>(pieces) * pieces);
      for (int k = 1; k <= pieces; ++k) {
        // The last piece ends on the already computed p instead of recomputing the angle, so
        // neighbouring steps share exactly the same point and no rounding gap shows.
        const HostRealPoint to =
            k == pieces ? p : at((i - 1 + static_cast<double>(k) / pieces) * step);
        if (meets(from, to, finer)) chord(from, to);
        // Advances even when the piece was skipped, since the next chord must start where this
        // piece ended.
        from = to;
      }
    }
    prev = p;
  }
}

// Either coordinate at one of the two limit values is enough, because the converted point then no
// longer tells where the artwork point is.
bool viewPointOverflows(const HostViewPoint& p) {
  for (int32_t v : {p.h, p.v})
    if (v == kViewOverflowLow || v == kViewOverflowHigh) return true;
  return false;
}

void drawPointRing(HostAnnotatorDrawer drawer, const HostViewPoint& centre, double uiScale) {
  const int32_t r = scaledPixels(8, uiScale);
  const HostViewRect box{centre.h - r, centre.v - r, centre.h + r, centre.v + r};
  sAIAnnotatorDrawer->SetLineWidth(drawer, 3 * uiScale);
  sAIAnnotatorDrawer->DrawEllipse(drawer, &box, false);
  sAIAnnotatorDrawer->SetLineWidth(drawer, 1.0);
}

// Draws a cubic whose view coordinates may be out of range by halving it. Only pieces that overlap
// the view and still have a point out of range are halved again; the others are dropped or drawn
// directly.
void drawClippedCubic(const HostRealPoint (&p)[4], const HostRealRect& view,
                      const CubicDrawing& drawing) {
  HostRealRect box{};
  pointListBounds(p, 0, box);
  // A Bézier curve stays within the box around its four control points, so a box that misses the
  // view proves that the curve does too. The reverse does not hold, and some invisible pieces
  // pass.
  if (!boxesOverlap(box, view)) return;
  if (same(p[0], p[1]) && same(p[1], p[2]) && same(p[2], p[3])) return;
  // With both handles retracted the curve is the straight chord. The line callback receives
  // artwork points and can clip them first, so no halving is needed however long the chord is.
  if (same(p[1], p[0]) && same(p[2], p[3])) {
    drawing.line(p[0], p[3]);
    return;
  }
  HostViewPoint v[4];
  bool overflow = false;
  for (int i = 0; i < 4; ++i) {
    v[i] = drawing.toView(p[i]);
    overflow = overflow || viewPointOverflows(v[i]);
  }
  if (!overflow) {
    drawing.cubic(v);
    return;
  }
  // de Casteljau at one half: exact in binary, so the halves meet exactly.
  const HostRealPoint a = mid(p[0], p[1]), b = mid(p[1], p[2]), c = mid(p[2], p[3]);
  // The point m lies on the curve and ends one half and starts the other. In one coordinate, 0, 0,
  // 8, 8 gives a = 0, b = 4, c = 8, d = 2, e = 6 and m = 4, so the halves are 0, 0, 2, 4 and 4, 6,
  // 8, 8.
  const HostRealPoint d = mid(a, b), e = mid(b, c), m = mid(d, e);
  const HostRealPoint first[4] = {p[0], a, d, m}, second[4] = {m, e, c, p[3]};
  drawClippedCubic(first, view, drawing);
  drawClippedCubic(second, view, drawing);
}

// ---------------------------------------------------------------- the view

namespace {

// Artwork to view pixels: on hosts that turn views, with the conversion that turns with them.
void toViewPoint(const ToolState& s, HostDocumentView view, const HostRealPoint& p,
                 HostViewPoint& v) {
  // Drawing and invalidation both convert through here, so they agree on where a point is even in
  // a turned view.
  if (s.viewRotationAware && sAIDocumentView15 != nullptr)
    sAIDocumentView15->ArtworkPointToViewPoint(view, &p, &v);
  else sAIDocumentView->ArtworkPointToViewPoint(view, &p, &v);
}

// The current view's rotation in radians; 0 on hosts that do not turn views.
double viewRotation(const TracewiseNeoPlugin& plugin) {
  // A refusal or a number that is not finite counts as no rotation, so circleViewRect can pass the
  // result to sine and cosine without a check.
  double degrees = 0;
  if (!plugin.tool.viewRotationAware || sAIDocumentView15 == nullptr ||
      sAIDocumentView15->GetDocumentViewRotation(plugin.tool.currentView, &degrees) != 0 ||
      !std::isfinite(degrees))
    return 0;
  return degrees * std::numbers::pi / 180;
}

}  // namespace

// Refreshes the bounds and the annotation rectangle but not the stored current view, which is left
// to the caller. A null view, or one whose bounds the host cannot give, leaves the rectangle as it
// was.
void updateViewMapping(TracewiseNeoPlugin& plugin, HostDocumentView view) {
  ToolState& s = plugin.tool;
  if (view == nullptr || sAIDocumentView == nullptr) return;
  if (sAIDocumentView->GetDocumentViewBounds(view, &s.viewBounds) != 0) return;
  // The view's top left is taken as pixel (0, 0), so converting the opposite corner gives the
  // size: a corner at pixel (800, 600) makes the rectangle {0, 0, 800, 600}.
  const HostRealPoint corner{s.viewBounds.right, s.viewBounds.bottom};
  HostViewPoint v{};
  toViewPoint(s, view, corner, v);
  s.annotationRect = {0, 0, v.h, v.v};
}

HostViewRect circleViewRect(const TracewiseNeoPlugin& plugin, const HostRealPoint& c, double r) {
  // The artwork points that the view shows leftmost, rightmost, topmost and bottommost: a
  // view turned counter-clockwise by a shows the circle's point at angle t at t + a, so
  // these are the points at 180 - a, -a, 90 - a and 270 - a degrees; in a view that is not
  // turned, (c.h -/+ r, c.v) and (c.h, c.v +/- r).
  const double a = viewRotation(plugin), x = r * std::cos(a), y = r * std::sin(a);
  // In a view turned by a quarter, x is 0 and y is r, so the leftmost point shown is (c.h, c.v +
  // r), the circle's top in artwork. Only the one coordinate that each point is extreme in goes
  // into the result.
  const HostViewPoint left = artworkToView(plugin, {c.h - x, c.v + y});
  const HostViewPoint right = artworkToView(plugin, {c.h + x, c.v - y});
  const HostViewPoint top = artworkToView(plugin, {c.h + y, c.v + x});
  const HostViewPoint bottom = artworkToView(plugin, {c.h - y, c.v - x});
  return {left.h, top.v, right.h, bottom.v};
}

// The current view is cleared before anything can fail, so with no document open it stays null and
// a handle to a closed view is not kept. Code that tests for null then skips its work.
void invalidateAnnotations(TracewiseNeoPlugin& plugin) {
  ToolState& s = plugin.tool;
  s.currentView = nullptr;
  int32_t count = 0;
  if (sAIDocumentList == nullptr || sAIDocumentView == nullptr ||
      sAIDocumentList->Count(&count) != 0 || count == 0)
    return;
  HostDocumentView view = nullptr;
  if (sAIDocumentView->GetNthDocumentView(0, &view) != 0 || view == nullptr) return;
  s.currentView = view;
  updateViewMapping(plugin, view);
  if (sAIAnnotator != nullptr) sAIAnnotator->InvalAnnotationRect(view, &s.annotationRect);
}

// Wraps the reactions of rows already in the list; rows added later are not hooked, and a second
// call would wrap them again. The reactions hold a reference to the plug-in object, which must
// therefore stay in place as long as they can run.
void installViewRefresh(TracewiseNeoPlugin& plugin) {
  // Unlike invalidateAnnotations, this keeps the former view when the host has no front view to
  // give.
  auto takeFrontView = [&plugin] {
    HostDocumentView view = nullptr;
    if (sAIDocumentView == nullptr || sAIDocumentView->GetNthDocumentView(0, &view) != 0 ||
        view == nullptr)
      return;
    plugin.tool.currentView = view;
    updateViewMapping(plugin, view);
  };
  for (pluginbase::NotifierRow& n : plugin.notifierRows)
    if (pluginbase::sameName(n.type, "AI Document Opened Notifier") ||
        pluginbase::sameName(n.type, "AI Document View Style Active View Changed Notifier"))
      n.react = [before = std::move(n.react), takeFrontView](const HostNotifierMessage& m) {
        // The row's earlier reaction may be empty, and calling an empty std::function throws. It
        // runs first, so the view is read after whatever that reaction did.
        if (before) before(m);
        takeFrontView();
      };
}

// The mapping is refreshed first so that the rectangle handed back matches the present size of the
// view in the message, not that of the last view measured.
void answerAnnotatorInvalidate(TracewiseNeoPlugin& plugin, const HostAnnotatorMessage& m) {
  updateViewMapping(plugin, m.view);
  if (sAIAnnotator != nullptr)
    sAIAnnotator->InvalAnnotationRect(m.view, &plugin.tool.annotationRect);
}

// Switches every row with this name, since the loop does not stop at the first match. Rows without
// a handle are passed over, and an unknown name does nothing.
void setAnnotatorActive(const TracewiseNeoPlugin& plugin, const char* name, bool on) {
  if (sAIAnnotator == nullptr) return;
  for (const pluginbase::AnnotatorRow& row : plugin.annotators)
    if (pluginbase::sameName(row.name, name) && row.handle != nullptr)
      sAIAnnotator->SetAnnotatorActive(row.handle, on ? 1 : 0);
}

HostViewPoint artworkToView(const TracewiseNeoPlugin& plugin, const HostRealPoint& p) {
  HostViewPoint v{};
  toViewPoint(plugin.tool, plugin.tool.currentView, p, v);
  return v;
}

// The result is greater than zero in every case, which drawCircleAnnotation needs because it
// divides by it. Without a stored view the front view's zoom is used, and 1 when that fails too.
double currentViewZoom(const TracewiseNeoPlugin& plugin) {
  double zoom = 1;
  HostDocumentView view = plugin.tool.currentView;
  if (sAIDocumentView == nullptr) return 1;
  if (view == nullptr && sAIDocumentView->GetNthDocumentView(0, &view) != 0) return 1;
  // Written as !(zoom > 0) so that a NaN is refused along with zero and negative values.
  if (sAIDocumentView->GetDocumentViewZoom(view, &zoom) != 0 || !(zoom > 0)) return 1;
  return zoom;
}

// Falls back to the raw cursor at each failure. The host writes to a separate variable, so a
// failed call cannot leave a partly changed point in the answer.
HostRealPoint snapCursor(const HostToolMessage& message, const char* control) {
  HostRealPoint point = message.cursor;
  HostDocumentView view = nullptr;
  if (sAIDocumentView == nullptr || sAIDocumentView->GetNthDocumentView(0, &view) != 0 ||
      view == nullptr || sAICursorSnap == nullptr)
    return point;
  HostRealPoint snapped = point;
  if (sAICursorSnap->Track(view, &message.cursor, &message.event, control, &snapped) != 0)
    return point;
  return snapped;
}

// ---------------------------------------------------------------- drawing

void drawAnnotationLine(const TracewiseNeoPlugin& plugin, HostAnnotatorDrawer drawer,
                        HostRealPoint a, HostRealPoint b) {
  // Clips the function's own copies, in artwork coordinates and before conversion, so the caller's
  // points are unchanged and far ends do not reach the conversion.
  if (!clipLineToRect(a, b, plugin.tool.viewBounds)) return;
  const HostViewPoint va = artworkToView(plugin, a), vb = artworkToView(plugin, b);
  sAIAnnotatorDrawer->DrawLine(drawer, &va, &vb);
}

void drawBezierSegmentAnnotation(const TracewiseNeoPlugin& plugin, HostAnnotatorDrawer drawer,
                                 const HostRealPoint (&p)[4]) {
  // The callbacks hold references to the plug-in and are used only during this call.
  CubicDrawing drawing;
  drawing.toView = [&plugin](const HostRealPoint& q) { return artworkToView(plugin, q); };
  drawing.line = [&plugin, drawer](const HostRealPoint& a, const HostRealPoint& b) {
    drawAnnotationLine(plugin, drawer, a, b);
  };
  drawing.cubic = [drawer](const HostViewPoint(&v)[4]) {
    sAIAnnotatorDrawer->DrawPolyBezier(drawer, v, 1, 0);
  };
  drawClippedCubic(p, plugin.tool.viewBounds, drawing);
}

void drawCircleAnnotation(const TracewiseNeoPlugin& plugin, HostAnnotatorDrawer drawer,
                          const HostRealPoint& c, double r) {
  const HostViewRect rect = circleViewRect(plugin, c, r);
  // All four sides must be within the limit for the host's ellipse to be used; one side beyond it
  // is enough to draw the circle as chords instead.
  bool fits = true;
  for (int32_t v : {rect.left, rect.top, rect.right, rect.bottom})
    fits = fits && v >= -kEllipseViewLimit && v <= kEllipseViewLimit;
  if (fits) {
    sAIAnnotatorDrawer->DrawEllipse(drawer, &rect, 0);
    return;
  }
  // A quarter of a view pixel from the circle at the view's zoom.
  const double deviation = 0.25 / currentViewZoom(plugin);
  // The deviation is in artwork points, so it shrinks as the view is enlarged: at a zoom of 4 it
  // is 0.25 / 4 = 0.0625, which is again a quarter of a pixel on screen.
  forEachCircleArcInView(c, r, plugin.tool.viewBounds, deviation,
                         [&](const HostRealPoint& a, const HostRealPoint& b) {
                           const HostViewPoint va = artworkToView(plugin, a);
                           const HostViewPoint vb = artworkToView(plugin, b);
                           sAIAnnotatorDrawer->DrawLine(drawer, &va, &vb);
                         });
}

// Radius 0 stands for no circle, so there is nothing to redraw.
void invalidateCircleSquare(const TracewiseNeoPlugin& plugin, const HostRealPoint& c, double r) {
  if (r == 0 || plugin.tool.currentView == nullptr || sAIAnnotator == nullptr) return;
  const HostViewRect square = circleViewRect(plugin, c, r);
  const int32_t g = scaledPixels(kCircleMarginPixels, plugin.uiScale);
  // A negative radius, such as the -1 that setThreePointCircle gives for collinear points, swaps
  // opposite sides; min and max put them in order before the margin is added.
  const HostViewRect rect{
      std::min(square.left, square.right) - g, std::min(square.top, square.bottom) - g,
      std::max(square.left, square.right) + g, std::max(square.top, square.bottom) + g};
  sAIAnnotator->InvalAnnotationRect(nullptr, &rect);
}

namespace {

// The square of side s about a view point (integer halves: the larger half right and below).
HostViewRect markSquare(const HostViewPoint& at, int32_t s) {
  // For a size of 5 about 10 this gives 8 to 13: 2 to the left and 3 to the right, so an odd size
  // keeps its full width.
  return {at.h - s / 2, at.v - s / 2, at.h + s - s / 2, at.v + s - s / 2};
}

// Each entry is left, top, right, bottom relative to the point. Overlapping bars build the small
// shapes: {-2, -1, 2, 1} with {-1, -2, 1, 2} is a 4 by 4 square without its corners.
void fillRects(HostAnnotatorDrawer drawer, const HostViewPoint& at,
               std::initializer_list<std::array<int32_t, 4>> offsets) {
  for (const std::array<int32_t, 4>& o : offsets) {
    const HostViewRect r{at.h + o[0], at.v + o[1], at.h + o[2], at.v + o[3]};
    sAIAnnotatorDrawer->DrawRect(drawer, &r, 1);
  }
}

}  // namespace

// The line is drawn before the mark at its end, so the mark covers the line where they meet.
void drawHandleMark(const ToolState& s, HostAnnotatorDrawer drawer, const HostRGBColor& color,
                    const HostViewPoint& from, const HostViewPoint& to) {
  const MarkStyle& m = s.marks;
  sAIAnnotatorDrawer->SetColor(drawer, &color);
  sAIAnnotatorDrawer->SetLineWidth(drawer, 1);
  sAIAnnotatorDrawer->DrawLine(drawer, &from, &to);
  if (m.newHandleStyle) {
    const HostViewRect r = markSquare(to, m.anchorSize);
    sAIAnnotatorDrawer->SetMode(drawer, 1, 1);
    if (m.hollowHandles) {
      // The white disc comes first and hides the end of the line inside the ring; drawn after the
      // outline, it would cover the inner part of the ring.
      sAIAnnotatorDrawer->SetColor(drawer, &s.markWhite);
      sAIAnnotatorDrawer->DrawEllipse(drawer, &r, 1);
      sAIAnnotatorDrawer->SetColor(drawer, &color);
      sAIAnnotatorDrawer->SetLineWidth(drawer, 1.5);
      sAIAnnotatorDrawer->DrawEllipse(drawer, &r, 0);
      sAIAnnotatorDrawer->SetLineWidth(drawer, 1);
    } else {
      sAIAnnotatorDrawer->DrawEllipse(drawer, &r, 1);
    }
    // Undoes the mode set for the ellipse, so that what is drawn next is not affected.
    sAIAnnotatorDrawer->SetMode(drawer, 1, 0);
    return;
  }
  // These marks have fixed pixel offsets and ignore the anchor size used by the branch above.
  switch (m.directionHandleMark) {
    case 10: fillRects(drawer, to, {{-2, -2, 3, 1}, {-1, -3, 2, 2}}); break;
    case 11:
      // A hollow diamond: the outline in the handle colour, the inside in white.
      fillRects(drawer, to, {{-3, -1, 3, 1}, {-2, -2, 2, 2}, {-1, -3, 1, 3}});
      // The white bars lie one pixel inside the coloured ones and leave a rim of that width. The
      // drawer stays on white after this, so the next mark has to set its own colour, as both mark
      // functions do.
      sAIAnnotatorDrawer->SetColor(drawer, &s.markWhite);
      fillRects(drawer, to, {{-1, -2, 1, 2}, {-2, -1, 2, 1}});
      break;
    default: fillRects(drawer, to, {{-2, -1, 2, 1}, {-1, -2, 1, 2}}); break;
  }
}

void drawAnchorMark(const ToolState& s, HostAnnotatorDrawer drawer, const HostRGBColor& color,
                    const HostViewPoint& at) {
  const MarkStyle& m = s.marks;
  sAIAnnotatorDrawer->SetColor(drawer, &color);
  if (m.newHandleStyle) {
    const HostViewRect r = markSquare(at, m.anchorSize);
    sAIAnnotatorDrawer->DrawRect(drawer, &r, 1);
    return;
  }
  // Either of the two size flags selects the larger box, whichever state the anchor is in: offsets
  // -3 to 1 instead of -2 to 1, so 4 across instead of 3.
  const int32_t a = m.largeSelectedAnchors || m.largeUnselectedAnchors ? -3 : -2;
  const HostViewRect r{at.h + a, at.v + a, at.h + 1, at.v + 1};
  sAIAnnotatorDrawer->DrawRect(drawer, &r, 1);
  // The outline is drawn over the fill in the same colour, with the line width that the drawer has
  // at the time.
  sAIAnnotatorDrawer->DrawRect(drawer, &r, 0);
}

void drawViewBanner(const ToolState& s, double k, HostAnnotatorDrawer drawer) {
  auto t = [k](double n) { return scaledPixels(n, k); };
  sAIAnnotatorDrawer->SetFontPreset(drawer, 0);
  sAIAnnotatorDrawer->SetFontSize(drawer, 13 * k);
  pluginbase::HostString label = pluginbase::HostString::fromPlatform(s.bannerText.c_str());
  const HostViewPoint origin{0, 0};
  HostViewRect measured{};
  sAIAnnotatorDrawer->GetTextBounds(drawer, label.get(), &origin, &measured);
  const int32_t textWidth = measured.right - measured.left;
  const int32_t x = (s.annotationRect.left + s.annotationRect.right) / 2 - t(6) - textWidth / 2;
  const int32_t y = t(58);
  // The text width is brought back to unscaled units because u adds its offset before scaling.
  // With k = 2 and a width of 101, n is trunc(99 / 2) = 49, and u(14) is 63 * 2 = 126.
  const int32_t n = static_cast<int32_t>(std::trunc((textWidth - t(1)) / k));
  const int32_t h = t(13);
  auto u = [n, k](int32_t d) { return static_cast<int32_t>(std::trunc((n + d) * k)); };
  auto v = [h, k](int32_t d) { return static_cast<int32_t>(std::trunc((h + d) * k)); };
  // Semicircular corners on top, straight sides, rounded bottom corners: the start and
  // eight cubic pieces (straight ones with their handles on their ends).
  const HostViewPoint outline[25] = {{x, y},
                                     {x, y - t(3)},
                                     {x + t(3), y - t(7)},
                                     {x + t(7), y - t(7)},
                                     {x + t(7), y - t(7)},
                                     {x + u(7), y - t(7)},
                                     {x + u(7), y - t(7)},
                                     {x + u(11), y - t(7)},
                                     {x + u(14), y - t(3)},
                                     {x + u(14), y},
                                     {x + u(14), y},
                                     {x + u(14), y + v(0)},
                                     {x + u(14), y + v(0)},
                                     {x + u(14), y + v(3)},
                                     {x + u(11), y + v(7)},
                                     {x + u(7), y + v(7)},
                                     {x + u(7), y + v(7)},
                                     {x + t(7), y + v(7)},
                                     {x + t(7), y + v(7)},
                                     {x + t(3), y + v(7)},
                                     {x, y + v(3)},
                                     {x, y + v(0)},
                                     {x, y + v(0)},
                                     {x, y},
                                     {x, y}};
  const HostRGBColor yellow{65535, 65535, 0}, black{0, 0, 0};
  sAIAnnotatorDrawer->SetColor(drawer, &yellow);
  sAIAnnotatorDrawer->SetOpacity(drawer, 0.7);
  sAIAnnotatorDrawer->SetMode(drawer, 1, 1);
  // Eight pieces take 25 points, the start and three for each piece, so the count and the array
  // must change together.
  sAIAnnotatorDrawer->DrawPolyBezier(drawer, outline, 8, 1);
  // The text box is shorter than the shape, which lifts the centred text a little. At a scale of 1
  // the shape is 20 + 7 = 27 high and the box trunc(23.49) = 23, so the text's centre is 2 pixels
  // above the middle.
  const int32_t height = v(7) + t(7);
  const HostViewRect box{x, y - t(7), x + u(14),
                         y - t(7) + static_cast<int32_t>(std::trunc(0.87 * height))};
  sAIAnnotatorDrawer->SetColor(drawer, &black);
  sAIAnnotatorDrawer->SetOpacity(drawer, 1.0);
  sAIAnnotatorDrawer->DrawTextAligned(drawer, label.get(), kTextCentred, kTextCentred, &box);
  sAIAnnotatorDrawer->SetMode(drawer, 1, 0);
}

// ---------------------------------------------------------------- tips and hints

bool isCursorTipExpired(const CursorTip& tip, uint32_t now) {
  // Unsigned subtraction gives the right age even when the tick counter has wrapped: shown at
  // 0xFFFFFFF0 and asked at 0x10, the age is 32. Comparing the two ticks directly would fail
  // there.
  return static_cast<uint32_t>(now - tip.shownAt) >= kCursorTipLifetimeMs;
}

// Any nonzero number means the second tip. The index -1 tells drawCursorTip to use the tip's own
// text, and showing a tip again restarts its lifetime.
void showCursorTip(TracewiseNeoPlugin& plugin, int which, std::string text) {
  CursorTip& tip = plugin.tool.cursorTips[which != 0 ? 1 : 0];
  tip.text = std::move(text);
  tip.stringIndex = -1;
  tip.visible = true;
  tip.shownAt = toolTicks(plugin);
}

// Only the time stamp is moved back; the tip stays visible until refreshCursorTips runs. Clearing
// the flag here could make that function return early, and the tip's area would not be invalidated
// for its removal.
void expireCursorTip(TracewiseNeoPlugin& plugin, int which) {
  plugin.tool.cursorTips[which != 0 ? 1 : 0].shownAt -= kCursorTipLifetimeMs;
}

// Invalidates the tip's area at both points before retiring old tips, so a tip that expires in
// this call still has its place redrawn without it.
void refreshCursorTips(TracewiseNeoPlugin& plugin, const HostRealPoint& a, const HostRealPoint& b) {
  ToolState& s = plugin.tool;
  if (!s.cursorTips[0].visible && !s.cursorTips[1].visible) return;
  const double k = plugin.uiScale;
  auto t = [k](double n) { return scaledPixels(n, k); };
  if (s.currentView != nullptr && sAIAnnotator != nullptr)
    for (const HostRealPoint& p : {a, b}) {
      const HostViewPoint v = artworkToView(plugin, p);
      HostViewRect rect{};
      // At a scale of 1 and a point at (100, 100), the rectangle is 109 to 415 across and 88 to
      // 113 down. The bar drawn by drawVisibleCursorTip starts at 115 and runs from 93 to 107
      // down, so it fits with room for long text. A change to the offsets there needs one here.
      rect.left = v.h + t(12) - t(3);
      rect.top = v.v - t(3) - t(9);
      rect.right = rect.left + t(6) + t(300);
      rect.bottom = rect.top + t(6) + t(19);
      sAIAnnotator->InvalAnnotationRect(s.currentView, &rect);
    }
  const uint32_t now = toolTicks(plugin);
  for (CursorTip& tip : s.cursorTips)
    if (isCursorTipExpired(tip, now)) tip.visible = false;
}

void drawCursorTip(const TracewiseNeoPlugin& plugin, HostAnnotatorDrawer drawer,
                   const HostViewPoint& at, int32_t stringIndex, bool useTip1) {
  const ToolState& s = plugin.tool;
  const double k = plugin.uiScale;
  auto t = [k](double n) { return scaledPixels(n, k); };
  sAIAnnotatorDrawer->SetFontPreset(drawer, 0);
  sAIAnnotatorDrawer->SetFontSize(drawer, 11 * k);
  // Index 0 and indexes outside the table are not looked up and give an empty text, apart from -1,
  // which selects the tip's own.
  const bool listed = stringIndex > 0 && stringIndex < static_cast<int32_t>(std::size(kTipStrings));
  const std::string& own = s.cursorTips[useTip1 ? 1 : 0].text;
  const char* text = stringIndex == -1 ? own.c_str() : listed ? kTipStrings[stringIndex] : "";
  pluginbase::HostString label = pluginbase::HostString::fromPlatform(text);
  const HostViewPoint origin{0, 0};
  HostViewRect measured{};
  sAIAnnotatorDrawer->GetTextBounds(drawer, label.get(), &origin, &measured);
  const int32_t w = (measured.right - measured.left) - t(1);
  const int32_t x = at.h + t(3), y = at.v + t(9);
  // A bar with semicircular ends: the start and six cubic pieces (straight ones with
  // their handles on their ends).
  const HostViewPoint outline[19] = {{x, y},
                                     {x, y - t(3)},
                                     {x + t(3), y - t(7)},
                                     {x + t(7), y - t(7)},
                                     {x + t(7), y - t(7)},
                                     {x + t(7) + w, y - t(7)},
                                     {x + t(7) + w, y - t(7)},
                                     {x + t(11) + w, y - t(7)},
                                     {x + t(14) + w, y - t(3)},
                                     {x + t(14) + w, y},
                                     {x + t(14) + w, y + t(3)},
                                     {x + t(11) + w, y + t(7)},
                                     {x + t(7) + w, y + t(7)},
                                     {x + t(7) + w, y + t(7)},
                                     {x + t(7), y + t(7)},
                                     {x + t(7), y + t(7)},
                                     {x + t(3), y + t(7)},
                                     {x, y + t(3)},
                                     {x, y}};
  sAIAnnotatorDrawer->SetColor(drawer, &s.tipFillColor);
  sAIAnnotatorDrawer->SetOpacity(drawer, s.tipOpacity);
  sAIAnnotatorDrawer->SetMode(drawer, 1, 1);
  // Six pieces take 19 points, the start and three for each. The fill uses the tip's opacity, and
  // the opacity goes back to 1 below so that the text itself is solid.
  sAIAnnotatorDrawer->DrawPolyBezier(drawer, outline, 6, 1);
  const HostViewPoint textAt{x + t(6), y + t(4)};
  sAIAnnotatorDrawer->SetColor(drawer, &s.tipTextColor);
  sAIAnnotatorDrawer->SetOpacity(drawer, 1.0);
  sAIAnnotatorDrawer->DrawText(drawer, label.get(), &textAt);
  sAIAnnotatorDrawer->SetMode(drawer, 1, 0);
}

void drawVisibleCursorTip(const TracewiseNeoPlugin& plugin, HostAnnotatorDrawer drawer,
                          const HostRealPoint& cursor) {
  const ToolState& s = plugin.tool;
  // The second tip takes precedence, so only one is drawn when both are visible.
  const int which = s.cursorTips[1].visible ? 1 : s.cursorTips[0].visible ? 0 : -1;
  if (which < 0) return;
  HostViewPoint v = artworkToView(plugin, cursor);
  v.h += scaledPixels(12, plugin.uiScale);
  v.v -= scaledPixels(9, plugin.uiScale);
  drawCursorTip(plugin, drawer, v, s.cursorTips[static_cast<size_t>(which)].stringIndex,
                which == 1);
}

// The hints are stored even without a notifier suite. The pointer passed on is to the plug-in's
// own copy, not to a local that would vanish when this call returns.
void broadcastToolKeys(TracewiseNeoPlugin& plugin, uint8_t tool, uint8_t state) {
  plugin.tool.keyHints = {tool, state};
  if (sAINotifier != nullptr)
    sAINotifier->Notify(pluginbase::suitenotifier::kToolKeysShow, &plugin.tool.keyHints);
}

void sendConvertNotifier() {
  if (sAINotifier != nullptr) sAINotifier->Notify("Brivel Convert To MF Notifier", nullptr);
}

}  // namespace tracewise
