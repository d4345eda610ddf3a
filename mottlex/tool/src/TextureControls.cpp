/*
 * Places, hit-tests and draws the sliders, lists and buttons around a shared centre. Each control
 * turns its angle and its distance in display units into an artwork point, and toView then maps
 * that point to view pixels for drawing. Sliders and buttons test hits in artwork points, while
 * lists test them in view pixels because their frame and rows are whole-pixel rectangles. The draw
 * methods change only the canvas, so a list's width must already have been set by measure, or its
 * frame has no width.
 */
#include "mottlex/tool/TextureControls.h"

#include <algorithm>
#include <numbers>
#include <cmath>

namespace mottlex {

namespace {

constexpr double kTrackStart = 24, kTrackEnd = 140, kTrackLength = kTrackEnd - kTrackStart;
constexpr double kKnobReach = 9, kTrackReach = 8, kButtonReach = 12;

// The angle is in radians and counter-clockwise, since artwork y runs up; the distance must
// already be in artwork units, so callers pass it through ControlScale::units.
HostRealPoint along(const HostRealPoint& c, double angle, double distance) {
  return {c.h + distance * std::cos(angle), c.v + distance * std::sin(angle)};
}
double distanceOf(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(a.h - b.h, a.v - b.v);
}
// Rounds to the nearest pixel with halves going away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t px(double v) { return static_cast<int32_t>(std::lround(v)); }
HostViewPoint offset(HostViewPoint p, double dx, double dy) { return {px(p.h + dx), px(p.v + dy)}; }
HostViewRect around(HostViewPoint p, double r) {
  return {px(p.h - r), px(p.v - r), px(p.h + r), px(p.v + r)};
}

}  // namespace

// With part between 0 and 1 the sum cannot pass 65535, so the narrowing cast loses nothing. A
// component of 0 moved by 0.75 becomes floor(49151.25) = 49151, and 65535 stays as it is.
HostRGBColor towardsWhite(const HostRGBColor& c, double part) {
  auto move = [part](uint16_t v) {
    return static_cast<uint16_t>(v + static_cast<int32_t>(std::floor((65535 - v) * part)));
  };
  return {move(c.red), move(c.green), move(c.blue)};
}

// ---------------------------------------------------------------- sliders

HostRealPoint ELEAnnoSlider::knobPoint(const ControlScale& s) const {
  // A fraction of 0.5 puts the knob 24 + 0.5 x 116 = 82 display units from the centre.
  const double f = valueToPosition(value);
  return along(centre, angle, s.units(kTrackStart + f * kTrackLength));
}

// Projects the point on the track's direction and divides by the size of one display unit, so the
// distance sideways from the track has no influence. A drag past either end holds the end value: a
// projection of 10 gives fraction 0, 82 gives 0.5 and 200 gives 1.
double ELEAnnoSlider::valueAt(const HostRealPoint& p, const ControlScale& s) const {
  const double g =
      ((p.h - centre.h) * std::cos(angle) + (p.v - centre.v) * std::sin(angle)) / s.units(1);
  const double f = g <= kTrackStart ? 0 : g >= kTrackEnd ? 1 : (g - kTrackStart) / kTrackLength;
  return positionToValue(f);
}

int ELEAnnoSlider::hitTest(const HostRealPoint& p, const ControlScale& s,
                           HostRealPoint* handle) const {
  const HostRealPoint knob = knobPoint(s);
  // The knob is tested before the track because it lies on it; in the other order a press on the
  // knob would count as a press on the track. On a miss the handle is left untouched.
  if (distanceOf(p, knob) <= s.units(kKnobReach)) {
    if (handle != nullptr) *handle = knob;
    return 1;
  }
  const double g = (p.h - centre.h) * std::cos(angle) + (p.v - centre.v) * std::sin(angle);
  // Clamping to the track's ends makes the nearest point an end point for anything beyond them, so
  // the reach is rounded off there. Unlike in valueAt, the projection stays in artwork units here.
  const double t = std::clamp(g, s.units(kTrackStart), s.units(kTrackEnd));
  const HostRealPoint q = along(centre, angle, t);
  if (distanceOf(p, q) <= s.units(kTrackReach)) {
    if (handle != nullptr) *handle = q;
    return 2;
  }
  return 0;
}

void ELEAnnoSlider::draw(ControlCanvas& canvas, const ControlScale& s,
                         const HostRGBColor& colour) const {
  const double d = s.d;
  const HostViewPoint c = s.toView(centre);
  const HostViewPoint end = s.toView(along(centre, angle, s.units(kTrackEnd)));
  canvas.setColor(colour);
  canvas.setLineWidth(2.5 * d);
  // The line starts at the centre itself, although the part that can be hit begins only at the
  // first tick, 24 units out.
  canvas.line(c, end);
  // The ticks across the track, perpendicular in the view.
  const double dx = end.h - c.h, dy = end.v - c.v, n = std::hypot(dx, dy);
  // The unit vector across the track, taken from the view points so that it follows whatever
  // toView does. If both ends fall on the same pixel the length is 0, and a vertical tick replaces
  // the division by zero.
  const double ux = n > 0 ? -dy / n : 0, uy = n > 0 ? dx / n : 1;
  canvas.setLineWidth(4 * d);
  for (double at : {kTrackStart, kTrackEnd}) {
    const HostViewPoint m = s.toView(along(centre, angle, s.units(at)));
    canvas.line(offset(m, -ux * 6 * d, -uy * 6 * d), offset(m, ux * 6 * d, uy * 6 * d));
  }
  const HostViewPoint knob = s.toView(knobPoint(s));
  // The white disc goes down first to hide the track beneath the knob; the outline and glyph
  // follow in the control's colour, which drawGlyph expects to be current.
  canvas.setColor(kControlWhite);
  canvas.ellipse(around(knob, 6 * d), true);
  canvas.setColor(colour);
  canvas.setLineWidth(2.5 * d);
  canvas.ellipse(around(knob, 6 * d), false);
  drawGlyph(canvas, knob, d);
}

double ELEAnnoOpacitySlider::valueToPosition(double v) const { return std::clamp(v, 0.0, 1.0); }
double ELEAnnoOpacitySlider::positionToValue(double f) const { return std::clamp(f, 0.0, 1.0); }

// Builds seven points, a start and two cubic segments, and leaves the straight diagonal to the
// closing of the filled shape. The factor kappa is the usual handle length, relative to the
// radius, for approximating a quarter circle with one cubic.
void ELEAnnoOpacitySlider::drawGlyph(ControlCanvas& canvas, HostViewPoint k, double d) const {
  // The half of the knob below the diagonal from upper left to lower right: the diagonal,
  // then the arc through the bottom and the left in two quarter turns (view y down).
  const double r = 6 * d, kappa = 0.5522847498;
  auto at = [&](double deg) {
    const double a = deg * std::numbers::pi / 180;
    return HostRealPoint{k.h + r * std::cos(a), k.v + r * std::sin(a)};
  };
  std::vector<HostViewPoint> pts;
  auto add = [&](const HostRealPoint& p) { pts.push_back({px(p.h), px(p.v)}); };
  add(at(45));
  // With y down, 45 degrees is the lower right, so the arc runs to 135 at the lower left and ends
  // at 225 at the upper left.
  for (double from : {45.0, 135.0}) {
    const double a0 = from * std::numbers::pi / 180, a1 = (from + 90) * std::numbers::pi / 180;
    const HostRealPoint p0 = at(from), p3 = at(from + 90);
    add({p0.h - kappa * r * std::sin(a0), p0.v + kappa * r * std::cos(a0)});
    add({p3.h + kappa * r * std::sin(a1), p3.v - kappa * r * std::cos(a1)});
    add(p3);
  }
  canvas.beziers(pts, true);
}

double ELEAnnoScaleSlider::valueToPosition(double v) const {
  // Written as a negation so that NaN is caught along with zero and negative values, none of which
  // has a usable logarithm.
  if (!(v > 0)) return 0;
  // Four decades share the track: 0.01 gives 0, 1 gives 0.5, 10 gives 0.75 and 100 gives 1.
  // positionToValue is the inverse, so 0.75 returns 10^(4 x 0.75 - 2) = 10.
  return std::clamp((std::log10(v) + 2) / 4, 0.0, 1.0);
}
double ELEAnnoScaleSlider::positionToValue(double f) const {
  return std::clamp(std::pow(10.0, 4 * f - 2), 0.01, 100.0);
}

void ELEAnnoScaleSlider::drawGlyph(ControlCanvas& canvas, HostViewPoint k, double d) const {
  if (d == 1) {
    // Pixel-exact: the shaft and two steps of arrowhead at each end.
    const int32_t x = k.h, y = k.v;
    canvas.rect({x - 1, y - 5, x + 1, y + 5}, true);
    canvas.rect({x - 2, y - 7, x + 2, y - 6}, true);
    canvas.rect({x - 3, y - 6, x + 3, y - 5}, true);
    canvas.rect({x - 2, y + 6, x + 2, y + 7}, true);
    canvas.rect({x - 3, y + 5, x + 3, y + 6}, true);
    return;
  }
  // The same double-headed arrow as offsets from the knob's centre, multiplied by d before
  // rounding to pixels.
  static constexpr double kShape[10][2] = {{0, -7}, {3.5, -3}, {1, -3}, {1, 3},   {3.5, 3},
                                           {0, 7},  {-3.5, 3}, {-1, 3}, {-1, -3}, {-3.5, -3}};
  std::vector<HostViewPoint> pts;
  for (const auto& p : kShape) pts.push_back(offset(k, p[0] * d, p[1] * d));
  canvas.setLineWidth(0);
  canvas.polygon(pts, true);
}

// ---------------------------------------------------------------- lists

HostRealPoint TextureAnnoList::anchor(const ControlScale& s) const {
  return along(centre, angle, s.units(distance));
}

int32_t TextureAnnoList::rowHeight(const ControlScale& s) const {
  return static_cast<int32_t>(std::floor(12 * s.d));
}

HostViewRect TextureAnnoList::frame(const ControlScale& s) const {
  const HostViewPoint v = s.toView(anchor(s));
  // An unmeasured width of -1 counts as 0, which gives an empty frame that contains() can never
  // match.
  const int32_t w = std::max(width, 0);
  const int32_t left = v.h - w / 2, top = v.v - static_cast<int32_t>(std::floor(6 * s.d));
  return {left, top, left + w, top + rowHeight(s)};
}

HostViewRect TextureAnnoList::listArea(const ControlScale& s) const {
  const HostViewRect f = frame(s);
  return {f.left, f.bottom, f.right,
          f.bottom + static_cast<int32_t>(entries.size()) * rowHeight(s) + 1};
}

int32_t TextureAnnoList::rowAt(HostViewPoint v, const ControlScale& s) const {
  if (!open) return -1;
  const HostViewRect f = frame(s), area = listArea(s);
  // The edges are included here but excluded in contains(), so the frame's bottom line belongs to
  // the rows alone.
  if (v.h < f.left || v.h > f.right || v.v < f.bottom || v.v > area.bottom) return -1;
  if (v.v == f.bottom) return 0;
  // Row 0 starts one pixel below the frame. With the bottom at 100 and rows of 12, pixels 101 to
  // 112 are row 0 and 113 starts row 1. The lower limit of 1 prevents a division by zero when d is
  // so small that the row height floors to 0.
  const int32_t row = (v.v - f.bottom - 1) / std::max(rowHeight(s), 1);
  // The area's extra last pixel would count as one row too many: with two rows, pixel 125 gives 24
  // / 12 = 2, which is cut to 1.
  return std::min(row, static_cast<int32_t>(entries.size()) - 1);
}

bool TextureAnnoList::contains(HostViewPoint v, const ControlScale& s) const {
  const HostViewRect f = frame(s);
  return v.h > f.left && v.h < f.right && v.v > f.top && v.v < f.bottom;
}

HostViewRect TextureAnnoList::invalidRect(const ControlScale& s) const {
  HostViewRect r = frame(s);
  if (open) r.bottom = listArea(s).bottom;
  return r;
}

void TextureAnnoList::measure(ControlCanvas& canvas, const ControlScale& s) {
  // A width is measured once and then kept, so a later change of the entries or of d has no effect
  // until the width is made negative again.
  if (width >= 0) return;
  int32_t widest = 0;
  for (const std::u16string& e : entries)
    widest = std::max(widest, canvas.textWidth(e, 10 * s.d, false));
  // The 12 d matches the indent of the row texts in draw(), and the 7 d stays free to their right.
  // A widest entry of 56 pixels at d = 1 gives 56 + 12 + 7 = 75.
  width = widest + static_cast<int32_t>(std::floor(12 * s.d)) +
          static_cast<int32_t>(std::floor(7 * s.d));
}

void TextureAnnoList::draw(ControlCanvas& canvas, const ControlScale& s,
                           const HostRGBColor& colour) const {
  const double d = s.d;
  const HostViewRect f = frame(s);
  const int32_t row = rowHeight(s);
  canvas.setColor(kControlWhite);
  canvas.rect(f, true);
  canvas.setColor(colour);
  canvas.setLineWidth(d);
  canvas.rect(f, false);
  const int32_t separator = f.right - (row - static_cast<int32_t>(std::floor(d)));
  canvas.line({separator, f.top}, {separator, f.bottom});
  // A selection outside the entries leaves the frame's text blank instead of reading past the
  // vector.
  if (selected >= 0 && static_cast<size_t>(selected) < entries.size())
    canvas.text(entries[static_cast<size_t>(selected)], {px(f.left + 2 * d), px(f.bottom - 2 * d)},
                10 * d, false);
  // The down-pointing triangle in the box right of the separator.
  const double mid = (separator + f.right) / 2.0, top = f.top + 4 * d;
  canvas.polygon(
      {{px(mid - 3 * d), px(top)}, {px(mid + 3 * d), px(top)}, {px(mid), px(top + 4 * d)}}, true);
  if (!open) return;
  const HostViewRect area = listArea(s);
  canvas.setColor(kControlWhite);
  canvas.rect(area, true);
  canvas.setColor(colour);
  canvas.rect(area, false);
  // The band uses the same row borders as rowAt, is inset by a pixel to spare the outline at the
  // sides, and is drawn before the texts so that they stay readable on it.
  if (hover >= 0 && static_cast<size_t>(hover) < entries.size()) {
    canvas.setColor(towardsWhite(colour, 0.75));
    canvas.rect({area.left + 1, f.bottom + 1 + hover * row, area.right - 1,
                 f.bottom + 1 + (hover + 1) * row},
                true);
    canvas.setColor(colour);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const double baseline = f.bottom + 10 * d + static_cast<double>(i) * row;
    canvas.text(entries[i], {px(f.left + 12 * d), px(baseline)}, 10 * d, false);
    if (static_cast<int32_t>(i) == selected) {
      // The check mark, six d wide.
      const double x = f.left + 3 * d, y = baseline - 4 * d;
      canvas.polygon({{px(x), px(y)},
                      {px(x + 2 * d), px(y + 2 * d)},
                      {px(x + 5 * d), px(y - 3 * d)},
                      {px(x + 6 * d), px(y - 2 * d)},
                      {px(x + 2 * d), px(y + 4 * d)},
                      {px(x + 1.5 * d), px(y + 3.5 * d)},
                      {px(x - 0.5 * d), px(y + 1 * d)}},
                     true);
    }
  }
}

// ---------------------------------------------------------------- buttons

HostRealPoint TextureAnnoButton::position(const ControlScale& s) const {
  return along(centre, angle, s.units(distance));
}

bool TextureAnnoButton::contains(const HostRealPoint& p, const ControlScale& s) const {
  const HostRealPoint q = position(s);
  const double reach = s.units(kButtonReach);
  // The test is a square along the artwork axes whatever the control's angle, and its reach of 12
  // units exceeds the 9 drawn, so a near miss still counts.
  return std::fabs(p.h - q.h) < reach && std::fabs(p.v - q.v) < reach;
}

HostViewRect TextureAnnoButton::viewRect(const ControlScale& s) const {
  return around(s.toView(position(s)), 9 * s.d);
}

void TextureAnnoButton::draw(ControlCanvas& canvas, const ControlScale& s,
                             const HostRGBColor& colour) const {
  const double d = s.d;
  // Only the fill tells the states apart: full colour when on, 70 percent of the way to white when
  // off.
  const HostRGBColor fill = on ? colour : towardsWhite(colour, 0.7);
  const HostViewRect r = viewRect(s);
  if (kind == Kind::Autocover) {
    canvas.setColor(fill);
    canvas.setLineWidth(2.5 * d);
    canvas.rect(r, true);
    canvas.rect(r, false);
    canvas.setColor(kControlWhite);
    const std::u16string label = u"AC";
    const int32_t w = canvas.textWidth(label, 12 * d, true);
    const HostViewRect box{r.left - 1, r.top - 2, r.right + 2, r.bottom + 2};
    // The width is measured with the same size and weight as the drawn text, which the horizontal
    // centring depends on; the baseline sits 4 d below the middle.
    canvas.text(label, {(box.left + box.right - w) / 2, px((box.top + box.bottom) / 2.0 + 4 * d)},
                12 * d, true);
    return;
  }
  const HostViewRect inner{r.left, r.top, r.right - 1, r.bottom - 1};
  canvas.setLineWidth(d);
  canvas.setColor(kControlWhite);
  canvas.rect(inner, true);
  canvas.setColor(fill);
  canvas.rect(inner, false);
  // Colours the upper-left half of the square; the disc drawn over it has its lower-right half
  // coloured instead, so the two halves show opposite colours across the diagonal.
  canvas.polygon({{inner.left, inner.top}, {inner.right, inner.top}, {inner.left, inner.bottom}},
                 true);
  const HostViewPoint c{(inner.left + inner.right) / 2, (inner.top + inner.bottom) / 2};
  canvas.setColor(kControlWhite);
  canvas.ellipse(around(c, 6 * d), true);
  // The lower-right half of the disc, below the diagonal from upper right to lower left.
  const double r6 = 6 * d, kappa = 0.5522847498;
  std::vector<HostViewPoint> pts;
  auto at = [&](double deg) {
    const double a = deg * std::numbers::pi / 180;
    return HostRealPoint{c.h + r6 * std::cos(a), c.v + r6 * std::sin(a)};
  };
  auto add = [&](const HostRealPoint& p) { pts.push_back({px(p.h), px(p.v)}); };
  add(at(-45));
  // The arc runs from the upper right at -45 degrees through the right and the bottom to the lower
  // left at 135, again as two cubic quarter turns.
  for (double from : {-45.0, 45.0}) {
    const double a0 = from * std::numbers::pi / 180, a1 = (from + 90) * std::numbers::pi / 180;
    const HostRealPoint p0 = at(from), p3 = at(from + 90);
    add({p0.h - kappa * r6 * std::sin(a0), p0.v + kappa * r6 * std::cos(a0)});
    add({p3.h + kappa * r6 * std::sin(a1), p3.v - kappa * r6 * std::cos(a1)});
    add(p3);
  }
  canvas.setColor(fill);
  canvas.beziers(pts, true);
}

}  // namespace mottlex
