/*
 * Draws the dot-size curve and turns mouse events on it into edits of the curve and of the table
 * evaluated from it. A tracker event arrives at the item procedure, which finds the dialog's
 * binding, converts the action to a gesture and leaves the decision to trackCurveGesture; the
 * result then says whether to change the cursor, repaint or notify the dialog. Drawing reads the
 * line from the table but the markers from the curve, so the table must be evaluated again after
 * an edit. The selected point and the table saved at the press live in the ShellState between
 * events.
 */
#include "dotsmith/dialogs/CurveGraph.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "QXDM/TrackerEvent.h"
#include "dotsmith/shell/ModuleSuites.h"
#include "dotsmith/shell/ShellState.h"
#include "plugin_base/ProductSuites.h"

namespace dotsmith {

namespace {

constexpr int32_t kGridTop = 255;
// A press this close (grid units, exclusive) above or below the curve adds a point.
constexpr int32_t kAddReach = 24;
constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr const char* kDarkGraphsKey = "BrivelDarkGraphs";
// The tracker's actions (QXDM/TrackerEvent.h) and their mask bits.
constexpr int32_t kDragAction = 1, kPressAction = 2, kReleaseAction = -2, kHoverAction = -1;
// Bits 1 and 2 are drag and press; the negative actions sit at 16 plus their magnitude, so hover
// (-1) is bit 17 and release (-2) bit 18.
constexpr uint32_t kGraphEvents = (1u << 1) | (1u << 2) | (1u << 17) | (1u << 18);
// The theme's panel context, its face and field-background colours.
constexpr int32_t kPanelContext = 1, kFaceColor = 0, kFieldColor = 4;
constexpr int32_t kDarkCurveColor = 15;  // the dialog manager's text colour
constexpr ADMRGBColor kCurveColor{8929, 8929, 8929};
constexpr ADMRGBColor kWhite{65535, 65535, 65535};

// Null when the dialog has no user data, so callers test the result before reading it.
const CurveDialogBinding* bindingOf(ADMItemRef item) {
  return reinterpret_cast<const CurveDialogBinding*>(
      admDialogSuite->GetUserData(admItemSuite->GetDialog(item)));
}

ADMRect inset(ADMRect r, int32_t by) {
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// Clamps before scaling, so a scaled colour above 1 cannot wrap in 16 bits; 0.5 gives 32768.
uint16_t channel(double v) {
  return static_cast<uint16_t>(std::clamp(v, 0.0, 1.0) * 65535.0 + 0.5);
}

// Mid-grey stands in when the theme suite is absent.
ADMRGBColor themeColor(int32_t kind, double scale) {
  HostThemeColor c{1, 0.5, 0.5, 0.5};
  if (sAIUITheme) sAIUITheme->GetUIComponentColor(kPanelContext, kind, &c);
  return {channel(c.red * scale), channel(c.green * scale), channel(c.blue * scale)};
}

void fill(ADMDrawerRef drawer, const ADMRect& r, const ADMRGBColor& color) {
  admDrawerSuite->SetRGBColor(drawer, &color);
  admDrawerSuite->FillRect(drawer, &r);
}

// Compares with the table, not the points, so it needs a table in step with the curve. Where the
// curve is at 100, grid heights 77 to 123 count as near. The clamp keeps the index valid for a
// mouse outside the grid.
bool nearCurve(const DotSizeTable& table, int32_t tx, int32_t ty) {
  const int32_t at = std::clamp(tx, 0, kGridTop);
  return std::abs(ty - table[static_cast<size_t>(at)]) < kAddReach;
}

}  // namespace

CurveGraphFrame CurveGraphFrame::ofItem(const ADMRect& local) {
  const ADMRect in = inset(local, 3);
  return {in.left, in.bottom, in.right - in.left};
}

// Not clamped: with left 3 and inner 169, pixel 3 gives 0, 171 gives 254, 172 gives 256 and 0
// gives -4. The inner width must not be 0.
int32_t CurveGraphFrame::gridX(int32_t px) const { return ((px - left) * 256 + inner / 2) / inner; }

// Pixels grow downwards and grid values upwards, hence the subtraction: with the default frame,
// pixel 3 gives 255, 171 gives 1 and 172 gives -1.
int32_t CurveGraphFrame::gridY(int32_t py) const {
  const int32_t top = bottom - inner;
  return kGridTop - ((py - top) * 256 + inner / 2) / inner;
}

// Scales by inner - 1 so that markers stay inside the frame: with the defaults, 0 maps to pixel 3
// and 255 to 170.
int32_t CurveGraphFrame::pixelX(int32_t x) const { return left + (x * (inner - 1) + 128) / 256; }

// With the default frame, 0 maps to pixel 171 and 255 to pixel 4.
int32_t CurveGraphFrame::pixelY(int32_t y) const {
  return bottom - (y * (inner - 1) + 128) / 256 - 1;
}

// A frame too narrow for a line gives an empty list, which the drawing loop passes over.
std::vector<ADMPoint> CurveGraphFrame::polyline(const DotSizeTable& table) const {
  const int32_t w = inner - 1;
  std::vector<ADMPoint> out;
  if (w <= 0) return out;
  out.reserve(static_cast<size_t>(w) + 1);
  // With w = 168 the last column of the loop reads entry 254, so entry 255 gets its own vertex at
  // the right edge below.
  for (int32_t c = 0; c < w; ++c)
    out.push_back({left + c, pixelY(table[static_cast<size_t>((c * 256 + w / 2) / w)])});
  out.push_back({left + w, pixelY(table[kGridTop])});
  return out;
}

// The curve must have at least one point. At or beyond an end point's x that end point is the
// answer whatever the mouse's height, so a press there takes hold of it instead of adding a point.
int32_t curvePointUnder(const DotSizeCurve& curve, const CurveGraphFrame& frame, int32_t px,
                        int32_t py) {
  const int32_t tx = frame.gridX(px);
  const int32_t last = curve.count - 1;
  if (tx <= curve.points[0].x) return 0;
  if (tx >= curve.points[static_cast<size_t>(last)].x) return last;
  int32_t found = -1;
  if (curve.count < DotSizeCurve::kMaxPoints) {
    for (int32_t i = 0; i <= last; ++i) {
      if (!curve.isPointShown(i)) continue;
      const int32_t cx = frame.pixelX(curve.points[static_cast<size_t>(i)].x);
      const int32_t cy = frame.pixelY(curve.points[static_cast<size_t>(i)].y);
      // A box of 16 x 16 pixels, much larger than the drawn marker. The loop does not stop at a
      // hit, so where boxes overlap the later point wins.
      if (cx - 8 < px && px < cx + 9 && cy - 9 < py && py < cy + 8) found = i;
    }
    return found;
  }
  int32_t best = 0;
  for (int32_t i = 0; i <= last; ++i) {
    if (!curve.isPointShown(i)) continue;
    const int32_t d = std::abs(curve.points[static_cast<size_t>(i)].x - tx);
    // The strict comparison keeps the earlier point when two are equally near.
    if (found < 0 || d < best) {
      found = i;
      best = d;
    }
  }
  return found;
}

// A captured drag of a selected point returns early; another drag falls through and only updates
// the cursor, as a hover does. Press and release work on the same saved table: the press stores it
// and the release compares with it.
CurveGestureResult trackCurveGesture(const CurveEditing& e, const CurveGraphFrame& frame,
                                     CurveGesture gesture, int32_t px, int32_t py, bool captured) {
  CurveGestureResult out;
  const int32_t tx = frame.gridX(px), ty = frame.gridY(py);
  if (gesture == CurveGesture::kDrag && e.selected >= 0 && captured) {
    // Out of its range the point hides (the curve runs without it) until the mouse comes
    // back; released there, it is removed.
    if (!e.curve.movePoint(e.selected, tx, ty) && e.curve.isPointShown(e.selected))
      e.curve.hidePoint(e.selected);
    e.curve.evaluate(e.table);
    out.redraw = true;
    return out;
  }
  bool changed = false;
  if (gesture == CurveGesture::kRelease) {
    // Hidden points go before the comparison and before the lookup below, whose index must refer
    // to the points that remain.
    e.curve.removeHiddenPoints(e.selected);
    e.curve.evaluate(e.table);
    changed = e.table != e.tableAtPress;
    out.userChanged = changed;
  }
  const int32_t a = curvePointUnder(e.curve, frame, px, py);
  if (gesture == CurveGesture::kPress) {
    // Saved before the press edits anything, so that a click which only adds or shifts a point
    // still counts as a change at the release.
    e.curve.evaluate(e.tableAtPress);
    int32_t chosen = a;
    if (a >= 0) {
      e.curve.movePoint(a, tx, ty);
      changed = true;
    } else if (e.curve.count < DotSizeCurve::kMaxPoints && nearCurve(e.table, tx, ty)) {
      chosen = e.curve.insertPoint(tx, ty);
      changed = true;
    } else if (e.selected >= 0) {
      // A press on empty ground drops the selection; the curve is unchanged, but the filled marker
      // must be repainted as an outline.
      out.redraw = true;
    }
    e.selected = chosen;
    out.cursor = e.selected >= 0 ? kCurveMoveCursor : kCurveArrowCursor;
    out.handled = true;
  } else {
    out.cursor = a >= 0                       ? kCurveMoveCursor
                 : nearCurve(e.table, tx, ty) ? kCurveCrossCursor
                                              : kCurveArrowCursor;
  }
  if (changed) {
    e.curve.evaluate(e.table);
    out.redraw = true;
  }
  return out;
}

// Saves the scales around setLinear, so they survive whatever it does to them.
void makeCurveLinear(DotSizeCurve& curve) {
  const double low = curve.min, high = curve.max;
  curve.setLinear();
  curve.min = low;
  curve.max = high;
}

bool curveGraphIsDark() {
  if (!sAIUITheme || !sAIUITheme->IsDarkUI()) return false;
  // On unless the preference says otherwise, also when the preference suite is absent.
  HostBool on = 1;
  if (sAIPreference) sAIPreference->GetBooleanPreference(nullptr, kDarkGraphsKey, &on);
  return on != 0;
}

void drawCurveGraph(ADMItemRef item, ADMDrawerRef drawer) {
  const CurveDialogBinding* b = bindingOf(item);
  ADMRect bounds{};
  admItemSuite->GetLocalRect(item, &bounds);
  admDrawerSuite->DrawSunkenRect(drawer, &bounds);
  if (!b || !b->scaleByTone || !b->curve || !b->table) return;
  const bool enabled = *b->scaleByTone != 0;
  const bool dark = curveGraphIsDark();
  if (enabled && !dark) {
    fill(drawer, inset(bounds, 2), kWhite);
  } else if (dark) {
    // The darker fill stays visible only as a one-pixel frame, since the next fill starts one
    // pixel further in.
    fill(drawer, inset(bounds, 1), themeColor(kFaceColor, 0.88));
    fill(drawer, inset(bounds, 2), themeColor(kFaceColor, 1));
  } else {
    const ADMRGBColor face = themeColor(kFaceColor, 0.6), field = themeColor(kFieldColor, 0.4);
    // The sums are formed as int and capped at 65535 before narrowing, so a bright theme cannot
    // wrap round to a dark colour. The parentheses keep a min macro from windows.h from expanding
    // here.
    fill(drawer, inset(bounds, 2),
         {static_cast<uint16_t>((std::min)(65535, face.red + field.red)),
          static_cast<uint16_t>((std::min)(65535, face.green + field.green)),
          static_cast<uint16_t>((std::min)(65535, face.blue + field.blue))});
  }
  const ADMRect grid = inset(bounds, 2);
  // Markers can reach past the grid: a point at x = 0 in the default frame has a marker from pixel
  // 1, while the grid starts at 2.
  admDrawerSuite->SetClipRect(drawer, &grid);
  const ADMPoint corner{grid.left, grid.top};
  const int32_t picture = enabled ? (dark ? kGraphGridDarkPicture : kGraphGridPicture)
                                  : (dark ? kGraphGridDarkDimPicture : kGraphGridDimPicture);
  admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(item), picture, &corner);
  if (!enabled) return;

  if (dark) admDrawerSuite->SetADMColor(drawer, kDarkCurveColor);
  else admDrawerSuite->SetRGBColor(drawer, &kCurveColor);
  const CurveGraphFrame frame = CurveGraphFrame::ofItem(bounds);
  const std::vector<ADMPoint> line = frame.polyline(*b->table);
  for (size_t i = 1; i < line.size(); ++i) admDrawerSuite->DrawLine(drawer, &line[i - 1], &line[i]);
  const DotSizeCurve& curve = *b->curve;
  const int32_t selected = b->state ? b->state->selectedCurvePoint : -1;
  for (int32_t i = 0; i < curve.count; ++i) {
    if (!curve.isPointShown(i)) continue;
    const int32_t cx = frame.pixelX(curve.points[static_cast<size_t>(i)].x);
    const int32_t cy = frame.pixelY(curve.points[static_cast<size_t>(i)].y);
    const ADMRect marker{cx - 2, cy - 3, cx + 3, cy + 2};
    if (i == selected) admDrawerSuite->FillRect(drawer, &marker);
    else admDrawerSuite->DrawRect(drawer, &marker);
  }
}

// Returns false while tone scaling is off, so the curve cannot be edited then. Of the four
// gestures only a press is reported as handled.
ADMBoolean trackCurveGraph(ADMItemRef item, ADMTrackerRef tracker) {
  const CurveDialogBinding* b = bindingOf(item);
  if (!b || !b->scaleByTone || !*b->scaleByTone || !b->curve || !b->table || !b->state)
    return false;
  const int32_t action = admTrackerSuite->GetAction(tracker);
  CurveGesture gesture{};
  switch (action) {
    case kPressAction: gesture = CurveGesture::kPress; break;
    case kDragAction: gesture = CurveGesture::kDrag; break;
    case kReleaseAction: gesture = CurveGesture::kRelease; break;
    case kHoverAction: gesture = CurveGesture::kHover; break;
    default: return admItemSuite->DefaultTrack(item, tracker);
  }
  if (gesture == CurveGesture::kPress) admItemSuite->Activate(item, true);
  ADMPoint at{};
  admTrackerSuite->GetPoint(tracker, &at);
  ADMRect bounds{};
  admItemSuite->GetLocalRect(item, &bounds);
  const HWND window = admItemSuite->GetWindowRef(item);
  // GetCapture returns null when no window of the thread has the mouse, so a null window must be
  // ruled out or it would pass as captured.
  const bool captured = window != nullptr && GetCapture() == window;
  ShellState& state = *b->state;
  const CurveGestureResult r =
      trackCurveGesture({*b->curve, *b->table, state.selectedCurvePoint, state.curveTableAtPress},
                        CurveGraphFrame::ofItem(bounds), gesture, at.h, at.v, captured);
  if (r.cursor != 0) {
    state.curveCursor = r.cursor;
    if (b->cursors && sAIUser) sAIUser->SetSVGCursor(r.cursor, b->cursors);
  }
  if (r.redraw) admItemSuite->Invalidate(item);
  // Sent at the release and not during the drag, after the curve and table hold their final
  // values, so the dialog reads the finished edit once.
  if (r.userChanged) admItemSuite->SendNotify(item, kUserChanged);
  return r.handled;
}

void drawCurveFooter(ADMItemRef item, ADMDrawerRef drawer) {
  ADMRect bounds{};
  admItemSuite->GetLocalRect(item, &bounds);
  // Cleared before the checks, so the strip turns blank when tone scaling is off.
  admDrawerSuite->ClearRect(drawer, &bounds);
  const CurveDialogBinding* b = bindingOf(item);
  if (!b || !b->scaleByTone || !*b->scaleByTone) return;
  const ADMPoint corner{bounds.left, bounds.top};
  admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(item), kGraphFooterPicture,
                                 &corner);
}

ADMBoolean trackCurveFooter(ADMItemRef item, ADMTrackerRef tracker) {
  const CurveDialogBinding* b = bindingOf(item);
  if (b && b->scaleByTone && *b->scaleByTone && b->curve && b->table &&
      admTrackerSuite->GetAction(tracker) == kPressAction &&
      (admTrackerSuite->GetModifiers(tracker) & QXDM::kModShift) != 0) {
    makeCurveLinear(*b->curve);
    b->curve->evaluate(*b->table);
    // The graph is found as the item numbered one below the strip, so the layout must keep the two
    // ids adjacent. The table is already evaluated when the graph is told to notify.
    const ADMItemRef graph =
        admDialogSuite->GetItem(admItemSuite->GetDialog(item), admItemSuite->GetID(item) - 1);
    if (graph) {
      admItemSuite->Invalidate(graph);
      admItemSuite->SendNotify(graph, kUserChanged);
    }
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

void attachCurveGraph(ADMDialogRef dialog, int32_t graphItem, int32_t footerItem) {
  if (ADMItemRef graph = admDialogSuite->GetItem(dialog, graphItem)) {
    admItemSuite->SetDrawProc(graph, drawCurveGraph);
    admItemSuite->SetTrackProc(graph, trackCurveGraph);
    // Adds to the existing mask, so events the item already received keep coming.
    admItemSuite->SetMask(graph, admItemSuite->GetMask(graph) | kGraphEvents);
  }
  if (ADMItemRef footer = admDialogSuite->GetItem(dialog, footerItem)) {
    admItemSuite->SetDrawProc(footer, drawCurveFooter);
    admItemSuite->SetTrackProc(footer, trackCurveFooter);
    admItemSuite->SetTipString(footer, "Shift-click to make curve linear");
  }
}

}  // namespace dotsmith
