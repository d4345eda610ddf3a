/*
 * Lets the user edit a contour, a table of 256 output levels indexed by input level, in a square
 * plot, and draws it there. Tracker events become item coordinates, then levels, and go either to
 * trackCurve, which edits curve points, or to trackMap, which draws straight into the table. In
 * curve mode the points are the source and contour.map is rebuilt after an edit; the drawn line
 * comes from the map alone. A press in curve mode records referenceMap, and the release commits
 * when the map has come to differ from it.
 */
#include "vestora/settings/ContourControl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vestora {

namespace {

// The plot is the item inset by this much on every side.
constexpr int32_t kPlotInset = 3;
// A click this close to the curve (in levels) adds a point there.
constexpr int32_t kNearCurve = 20;

// A point dragged past a neighbour is parked at (0, 0) until the release. The first point may
// really lie there, so loops over the points exempt index 0.
bool hidden(const ContourPoint16& p) { return p.input == 0 && p.output == 0; }

int32_t clampLevel(int32_t v) { return std::clamp(v, 0, 255); }

}  // namespace

ContourControl::ContourControl() { std::memcpy(referenceMap, contour.map, sizeof referenceMap); }

void ContourControl::cursor(int32_t id) const {
  if (setCursor) setCursor(id);
}

void ContourControl::changed() const {
  if (redraw) redraw();
}

bool ContourControl::mapDiffers() const {
  return std::memcmp(contour.map, referenceMap, sizeof referenceMap) != 0;
}

// Rounds to the nearest pixel; w scales both axes, so the plot is taken as square. With w = 128,
// input 128 gives px = (16384 + 128) / 256 = 64, so x is left + 64, or left + 63 when flipped.
void ContourControl::plotPoint(int32_t input, int32_t output, int32_t w, int32_t left,
                               int32_t bottom, int32_t& x, int32_t& y) const {
  const int32_t px = (input * w + 128) / 256;
  const int32_t py = (output * w + 128) / 256;
  if (flipped) {
    x = left + w - px - 1;
    y = bottom - w + 1 + py;
  } else {
    x = left + px;
    y = bottom - py;
  }
}

// The range test comes first because input indexes the map and the pointer may be outside the
// plot. Both bounds are exclusive: a map value of 100 accepts outputs 81 to 119.
bool ContourControl::nearCurve(int32_t input, int32_t output) const {
  if (input < 0 || input > 255) return false;
  const int32_t at = contour.map[input];
  return at - kNearCurve < output && output < at + kNearCurve;
}

// Answers the index of the point a click would take, or -1. At or beyond an end point's input that
// end point answers whatever the height, so a new point can only go strictly between the two.
int32_t ContourControl::pointUnder(int32_t input, int32_t x, int32_t y, int32_t w, int32_t left,
                                   int32_t bottom) const {
  const ContourCurve& c = contour.curve;
  const int32_t last = c.pointCount - 1;
  if (input <= c.points[0].input) return 0;
  if (input >= c.points[last].input) return last;
  if (c.pointCount == ContourCurve::kMaxPoints) {
    // No room for another point: the nearest visible one moves instead.
    int32_t best = 0, distance = std::abs(c.points[0].input - input);
    for (int32_t k = 1; k <= last; ++k) {
      if (hidden(c.points[k])) continue;
      const int32_t d = std::abs(c.points[k].input - input);
      if (d < distance) {
        best = k;
        distance = d;
      }
    }
    return best;
  }
  int32_t found = -1;
  for (int32_t k = 0; k <= last; ++k) {
    if (k > 0 && hidden(c.points[k])) continue;
    int32_t sx = 0, sy = 0;
    plotPoint(c.points[k].input, c.points[k].output, w, left, bottom, sx, sy);
    // Where boxes overlap the later point wins. Each box is 16 pixels wide and high, x running
    // from sx - 7 to sx + 8.
    if (sx - 8 < x && x < sx + 9 && sy - 9 < y && y < sy + 8) found = k;
  }
  return found;
}

bool ContourControl::trackCurve(int32_t action, bool captured, int32_t input, int32_t output,
                                int32_t x, int32_t y, int32_t w, int32_t left, int32_t bottom) {
  ContourCurve& c = contour.curve;
  if (action == trackaction::kDrag && selected >= 0 && selected < c.pointCount && captured) {
    if (setContourPoint(c, selected, input, output)) {
      buildContourMap(c, contour.map);
      changed();
      return true;
    }
    // Dragged past a neighbour: the point hides until the button is released.
    if (hidden(c.points[selected])) return false;
    c.points[selected] = {0, 0};
    buildContourMap(c, contour.map);
    changed();
    return true;
  }

  bool contourChanged = false, commitNow = false;
  if (action == trackaction::kButtonUp) {
    const int16_t before = c.pointCount;
    removeHiddenContourPoints(c, selected);
    contourChanged = c.pointCount != before;
    // Compares with the map recorded at the press, so it covers the whole gesture. Dropping a
    // hidden point alone redraws but does not commit.
    commitNow = mapDiffers();
    contourChanged = contourChanged || commitNow;
  }

  const int32_t o = pointUnder(input, x, y, w, left, bottom);
  if (action == trackaction::kButtonDown) {
    // Taken before the point moves, so that a move made by the press alone already counts as a
    // difference at the release.
    buildContourMap(c, referenceMap);
    int32_t chosen = o;
    if (o >= 0) {
      setContourPoint(c, o, input, output);
      contourChanged = true;
    } else if (nearCurve(input, output) && c.pointCount < ContourCurve::kMaxPoints) {
      // pointUnder has already claimed inputs up to the first point, so index 0 is ruled out. With
      // inputs 0, 128, 255 and a click at 200, the loop stops at 2 and 255 shifts to index 3,
      // keeping the order.
      int32_t at = 1;
      while (at < c.pointCount && c.points[at].input < input) ++at;
      std::copy_backward(c.points + at, c.points + c.pointCount, c.points + c.pointCount + 1);
      c.points[at] = {static_cast<int16_t>(input), static_cast<int16_t>(output)};
      ++c.pointCount;
      chosen = at;
      contourChanged = true;
    } else if (selected >= 0) {
      changed();
    }
    selected = chosen;
    cursor(chosen < 0 ? contourcursor::kArrow : contourcursor::kMove);
  } else {
    cursor(o >= 0 ? contourcursor::kMove
                  : (nearCurve(input, output) ? contourcursor::kCross : contourcursor::kArrow));
  }

  if (!contourChanged) return false;
  buildContourMap(c, contour.map);
  if (commitNow && commit) commit(contour);
  changed();
  return true;
}

void ContourControl::setMapPoint(int32_t input, int32_t output) {
  if (input >= 0 && input <= 255) {
    output = clampLevel(output);
    contour.map[input] = static_cast<uint8_t>(output);
    changed();
  }
  // Remembered even outside the plot, and unclamped there, so that a drag coming back in is
  // interpolated from where the pointer really was.
  lastMapInput = input;
  lastMapOutput = output;
}

bool ContourControl::trackMap(int32_t action, bool captured, int32_t input, int32_t output) {
  if (input >= 0 && input <= 255) cursor(contourcursor::kPencil);
  switch (action) {
    case trackaction::kButtonDown: setMapPoint(input, output); return true;
    case trackaction::kDrag: {
      if (!captured) return false;
      const int32_t x0 = lastMapInput, y0 = lastMapOutput;
      const int32_t dx = std::abs(input - x0), dy = output - y0;
      const int32_t step = input > x0 ? 1 : -1;
      // Fills the columns skipped since the last event; the end column is left to setMapPoint.
      // From (10, 100) to (14, 120), k = 1 gives 844 / 8 = 105, then come 110 and 115. When dx is
      // 0 the loop does not run, so nothing is divided by zero.
      for (int32_t k = 1; k < dx; ++k) {
        const int32_t x = x0 + step * k;
        if (x < 0 || x > 255) continue;
        const int64_t value = (2LL * dx * y0 + 2LL * dy * k + dx) / (2LL * dx);
        contour.map[x] = static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255));
      }
      setMapPoint(input, output);
      return true;
    }
    case trackaction::kButtonUp:
      if (mapDiffers() && commit) commit(contour);
      return true;
    default: return false;
  }
}

// With a width of 134, w is 128 and x = 67 gives h = 16448 / 128 = 128: input 128, or 127 when
// flipped. Levels are not clamped here, so the tracking methods must cope with values below 0 and
// above 255.
bool ContourControl::track(int32_t action, bool captured, int32_t x, int32_t y, int32_t width,
                           int32_t height) {
  const int32_t w = width - 2 * kPlotInset;
  if (w <= 0) return false;
  const int32_t h = ((x - kPlotInset) * 256 + w / 2) / w;
  const int32_t v = ((y - kPlotInset) * 256 + w / 2) / w;
  const int32_t input = flipped ? 255 - h : h;
  const int32_t output = flipped ? v : 255 - v;
  if (!contour.usesPoints) return trackMap(action, captured, input, output);
  return trackCurve(action, captured, input, output, x, y, w, kPlotInset, height - kPlotInset);
}

// The item's user data must be null or a ContourControl. With null or a disabled item nothing is
// tracked; actions other than the four handled go to the default tracker.
ADMBoolean trackContourControl(ADMItemRef item, ADMTrackerRef tracker) {
  auto* control = reinterpret_cast<ContourControl*>(admItemSuite->GetUserData(item));
  if (!control || !admItemSuite->IsEnabled(item)) return 0;
  const int32_t action = admTrackerSuite->GetAction(tracker);
  if (action != trackaction::kButtonDown && action != trackaction::kDrag &&
      action != trackaction::kMove && action != trackaction::kButtonUp) {
    admItemSuite->DefaultTrack(item, tracker);
    return 0;
  }
  ADMPoint point{};
  admTrackerSuite->GetPoint(tracker, &point);
  ADMRect bounds{};
  admItemSuite->GetLocalRect(item, &bounds);
  const bool captured = admTrackerSuite->GetMouseState(tracker) == 1;
  return control->track(action, captured, point.h - bounds.left, point.v - bounds.top,
                        bounds.right - bounds.left, bounds.bottom - bounds.top)
             ? 1
             : 0;
}

void drawContourControl(ADMItemRef item, ADMDrawerRef drawer) {
  const auto* control = reinterpret_cast<const ContourControl*>(admItemSuite->GetUserData(item));
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  admDrawerSuite->DrawSunkenRect(drawer, &r);
  const bool enabled = admItemSuite->IsEnabled(item) != 0;
  const ADMRect inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  const ADMRGBColor white{0xFFFF, 0xFFFF, 0xFFFF}, dimmed{0xE0E0, 0xE0E0, 0xE0E0};
  admDrawerSuite->SetRGBColor(drawer, enabled ? &white : &dimmed);
  admDrawerSuite->FillRect(drawer, &inner);
  if (!control) return;
  admDrawerSuite->IntersectClipRect(drawer, &inner);
  if (control->plugin) {
    const ADMPoint at{inner.left, inner.top};
    admDrawerSuite->DrawResPicture(drawer, control->plugin, enabled ? 2005 : 2007, &at);
  }
  if (!enabled) return;
  const int32_t w = inner.right - inner.left;
  const int32_t left = inner.left, bottom = inner.bottom;
  const ADMRGBColor ink{0, 0, 0};
  admDrawerSuite->SetRGBColor(drawer, &ink);
  const Contour& c = control->contour;
  // Draws one dot per pixel column. With w = 130, column 65 reads map index (65 + 16640) / 130 =
  // 128. The y formulas must agree with plotPoint, or the point squares would leave the line.
  for (int32_t i = 0; i < w; ++i) {
    const int32_t column = control->flipped ? w - 1 - i : i;
    const int32_t value = c.map[std::clamp((w / 2 + 256 * column) / w, 0, 255)];
    const int32_t y = control->flipped ? bottom + (w * value + 128) / 256 - w + 1
                                       : bottom - (w * value + 128) / 256;
    const ADMRect dot{left + i, y, left + i + 1, y + 1};
    admDrawerSuite->FillRect(drawer, &dot);
  }
  if (!c.usesPoints) return;
  for (int32_t k = 0; k < c.curve.pointCount; ++k) {
    const ContourPoint16& p = c.curve.points[k];
    if (k > 0 && hidden(p)) continue;
    int32_t x = 0, y = 0;
    control->plotPoint(p.input, p.output, w, left, bottom, x, y);
    const ADMRect square{x - 2, y - 3, x + 3, y + 2};
    if (k == control->selected) admDrawerSuite->FillRect(drawer, &square);
    else admDrawerSuite->DrawRect(drawer, &square);
  }
}

}  // namespace vestora
