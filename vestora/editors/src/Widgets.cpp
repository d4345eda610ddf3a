/*
 * Places, hit-tests and draws the controls that the effect editors show over the artwork: sliders,
 * a colour button, a popup list, a stepper, a nine-cell grid and a letter toggle. A control's
 * position starts as an artwork point, and toView turns it into view pixels for drawing; most hit
 * tests rebuild the same rectangle or point that drawing uses, so the two agree. Sizes are view
 * pixels times the annotation scale, divided by the zoom where distances are compared in artwork
 * units. The draw methods take the drawer's current colour as the annotation colour, so it must be
 * set before them, and they leave it set at the end.
 */
#include "vestora/editors/Widgets.h"

#include <algorithm>
#include <cmath>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/TextHelpers.h"

namespace vestora {

namespace {

// How near the pointer must come, in view pixels: to the knob, and to the track.
constexpr double kKnobPickPixels = 9, kTrackPickPixels = 8;
// The knob's radius, the track's and outlines' line width, the ticks' width and length.
constexpr double kKnobRadius = 6, kLineWidth = 2.5, kTickWidth = 4, kTickLength = 12;
// The blur knob fades from white at its rim by this power of the radius.
constexpr double kFadePower = 0.66;
// The largest value of a 16-bit colour component, so a colour with three of these is white.
constexpr double kFullComponent = 65535;

// The opacity knob's half-circle, in view pixels of scale 1 around the knob's centre: two
// cubic pieces from the lower left to the lower right.
constexpr HostRealPoint kHalfCircle[7] = {{-4.242, -4.242}, {-6.582, -1.902}, {-6.582, 1.902},
                                          {-4.242, 4.242},  {-1.902, 6.582},  {1.902, 6.582},
                                          {4.242, 4.242}};

// The colour button: its square's half side, how far around it a click still counts, and
// the greys of its frame (darker while the editor is current).
constexpr double kButtonHalfPixels = 6;
constexpr int32_t kButtonPickPixels = 2, kButtonFramePixels = 3;
constexpr uint16_t kFrameGreyHighlighted = 25343, kFrameGrey = 45439;
constexpr double kDarknessLetterSize = 11;
// The plug-in's box fill colour (white) and its inactive-editor colour (mid grey).
constexpr HostRGBColor kBoxFill{65535, 65535, 65535};
constexpr HostRGBColor kInactive{32768, 32768, 32768};
// A popup list's rows, its label font and insets, the arrow part at its right and the
// check mark of the chosen row, in view pixels times the annotation scale.
constexpr double kRowPixels = 12, kListFontSize = 10, kLabelInset = 2, kArrowPart = 12,
                 kArrowHalf = 3, kArrowHeight = 4, kRowLabelInset = 12, kFirstRowBaseline = 10;
// Room beside the widest label, 19 pixels at scale 1. An open row needs 12 on the left for its
// check mark, and the closed frame needs 2 for the inset and 12 for the arrow part, so one width
// serves both.
constexpr double kMeasurePadLeft = 12, kMeasurePadRight = 7;
// Before a list is first drawn its width is taken as this much a character of its widest
// label (the regular annotation font at 10 pixels).
constexpr double kCharacterPixels = 6;
// Corners of the tick's outline, relative to a point 3 right of and 7 below the row's top left
// corner. At scale 1 it spans 3 to 10 pixels down, inside the 12 of a row.
constexpr double kCheckMark[7][2] = {{0, 0}, {1, 0}, {3, 2}, {5, -4}, {6, -4}, {3, 3}, {2, 3}};
// The hovered row's fill: the annotation colour three quarters of the way to white.
constexpr double kHoverLightening = 0.75;

// Moves each component the given part of its way to full: 0 keeps the colour, 1 gives white, and a
// component of 0 at 0.75 becomes 49151. The fraction is cut off, and towardsWhite must lie in 0 to
// 1 for the result to fit 16 bits.
HostRGBColor lightened(const HostRGBColor& c, double towardsWhite) {
  auto mix = [towardsWhite](uint16_t v) {
    return static_cast<uint16_t>(v + (kFullComponent - v) * towardsWhite);
  };
  return {mix(c.red), mix(c.green), mix(c.blue)};
}

// Rounds to the nearest pixel, with halves going away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t px(double v) { return static_cast<int32_t>(std::lround(v)); }

// A negative amount shrinks the rectangle, which the stepper uses for the inside of its boxes.
HostViewRect grown(const HostViewRect& r, int32_t by) {
  return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// Points on the edges do not count: a span of 10 to 20 takes 11 to 19.
bool strictlyInside(const HostViewPoint& p, const HostViewRect& r) {
  return p.h > r.left && p.h < r.right && p.v > r.top && p.v < r.bottom;
}

// The fill goes first, as it would cover the frame. The line colour is still set on return, and
// the point grid relies on that to fill its selected cell.
void fillAndFrame(HostAnnotatorDrawer drawer, const HostViewRect& r, const HostRGBColor& line) {
  sAIAnnotatorDrawer->SetColor(drawer, &kBoxFill);
  sAIAnnotatorDrawer->DrawRect(drawer, &r, 1);
  sAIAnnotatorDrawer->SetColor(drawer, &line);
  sAIAnnotatorDrawer->DrawRect(drawer, &r, 0);
}

void drawLabel(HostAnnotatorDrawer drawer, const std::string& text, int32_t x, int32_t y) {
  pluginbase::HostString label = pluginbase::HostString::fromPlatform(text.c_str());
  const HostViewPoint at{x, y};
  sAIAnnotatorDrawer->DrawText(drawer, label.get(), &at);
}

double distance(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(a.h - b.h, a.v - b.v);
}

// The half side is rounded, not the edges, so the square stays symmetric about its centre and its
// side is an even number of pixels: 7.2 gives 7 and a side of 14.
HostViewRect squareAround(const HostViewPoint& c, double half) {
  const auto h = static_cast<int32_t>(std::lround(half));
  return {c.h - h, c.v - h, c.h + h, c.v + h};
}

// Opposite offsets round to opposite whole pixels, so a line drawn to both sides of the centre
// stays balanced.
HostViewPoint offsetView(const HostViewPoint& c, double dx, double dy) {
  return {c.h + static_cast<int32_t>(std::lround(dx)), c.v + static_cast<int32_t>(std::lround(dy))};
}

}  // namespace

// Turns a distance in view pixels into artwork units, so a control keeps its size on screen at any
// zoom: 100 pixels at annotation scale 1.5 and zoom 2 are 75 units. The angle is in radians, and
// the zoom must not be 0.
HostRealPoint placedAt(const HostRealPoint& anchor, double pixels, double angle,
                       bool followsRotation, const EffectEditState& edit) {
  const double a = angle + (followsRotation ? edit.viewRotation : 0);
  const double d = pixels * edit.annotationScale / edit.viewZoom;
  return {anchor.h + d * std::cos(a), anchor.v + d * std::sin(a)};
}

HostViewPoint toView(const HostRealPoint& p) {
  // The starting value covers the case without the view suite: the point rounded, with y turned
  // over because view coordinates grow downward. Otherwise the suite replaces it, the null asking
  // for the current view.
  HostViewPoint v{static_cast<int32_t>(std::lround(p.h)), static_cast<int32_t>(std::lround(-p.v))};
  if (sAIDocumentView) sAIDocumentView->ArtworkPointToViewPoint(nullptr, &p, &v);
  return v;
}

// Dashes and gaps are equally long. Callers switch the dashes off again after the guides, or later
// lines would be dashed too.
void setGuideDashes(HostAnnotatorDrawer drawer, double annotationScale, bool on) {
  constexpr double kDash = 5;
  const double dash[2] = {kDash * annotationScale, kDash * annotationScale};
  sAIAnnotatorDrawer->SetLineDashed(drawer, on ? 1 : 0);
  // The pattern call is an entry that may be null; the dashing itself is switched on or off either
  // way.
  if (sAIAnnotatorDrawer->SetLineDashPattern)
    sAIAnnotatorDrawer->SetLineDashPattern(drawer, on ? dash : nullptr, on ? 2 : 0);
}

void drawSquare(HostAnnotatorDrawer drawer, const HostViewPoint& centre, double half, bool fill) {
  HostViewRect r = squareAround(centre, half);
  sAIAnnotatorDrawer->DrawRect(drawer, &r, fill ? 1 : 0);
}

HostRealPoint ELEAnnoSlider::along(double pixels, const EffectEditState& edit) const {
  return placedAt(anchor_, pixels, angle_, followsRotation_, edit);
}

// The position runs from 0 at the track's start to 1 at its end, and the subclass decides how a
// value maps to it. At 0.5 the knob stands midway between the two ticks.
HostRealPoint ELEAnnoSlider::knobPosition(const EffectEditState& edit) const {
  const double f = valueToPosition(value_);
  return along(kTrackStartPixels + f * (kTrackEndPixels - kTrackStartPixels), edit);
}

// Works in artwork units and writes hitPoint only on a hit, with the knob's centre or the nearest
// point of the track. The knob is tried first, because it lies on the track and would otherwise
// never win where the two overlap.
int32_t ELEAnnoSlider::hitTest(const HostRealPoint& point, EffectEditState& edit) const {
  const double unit = edit.annotationScale / edit.viewZoom;
  const HostRealPoint knob = knobPosition(edit);
  if (distance(point, knob) <= kKnobPickPixels * unit) {
    edit.hitPoint = knob;
    return sliderhit::kKnob;
  }
  const HostRealPoint a = along(kTrackStartPixels, edit), b = along(kTrackEndPixels, edit);
  const double dx = b.h - a.h, dy = b.v - a.v, length2 = dx * dx + dy * dy;
  // How far along the track the nearest point lies, from 0 to 1; a track without length uses its
  // start. From 0, 0 to 100, 0 the point 30, 5 gives 0.3 and a distance of 5. The clamp on the
  // next line keeps the answer on the track: 110, 0 gives 1.1, is held at 1 and measures 10 to the
  // end.
  double t = length2 > 0 ? ((point.h - a.h) * dx + (point.v - a.v) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const HostRealPoint projection{a.h + t * dx, a.v + t * dy};
  if (distance(point, projection) <= kTrackPickPixels * unit) {
    edit.hitPoint = projection;
    return sliderhit::kTrack;
  }
  return sliderhit::kNone;
}

// Projects the point onto the slider's direction and ignores how far it is to the side, so a drag
// can wander off the track. The angle and unit must match those of placedAt, or the knob would not
// follow the pointer.
double ELEAnnoSlider::valueFromPoint(const HostRealPoint& point,
                                     const EffectEditState& edit) const {
  const double a = angle_ + (followsRotation_ ? edit.viewRotation : 0);
  const double unit = edit.annotationScale / edit.viewZoom;
  const double x = (point.h - anchor_.h) * std::cos(a) + (point.v - anchor_.v) * std::sin(a);
  const double start = kTrackStartPixels * unit, end = kTrackEndPixels * unit;
  // Beyond either end the position stays at that end. With a start of 40 and an end of 140, an x
  // of 90 gives 0.5.
  const double f = x <= start ? 0 : x >= end ? 1 : (x - start) / (end - start);
  return positionToValue(f);
}

void ELEAnnoSlider::drawWithTrack(HostAnnotatorDrawer drawer, const EffectEditState& edit) const {
  const double s = edit.annotationScale;
  // The line begins at the anchor itself, not at the first tick, and so ties the slider to its
  // anchor point.
  const HostViewPoint from = toView(anchor_), to = toView(along(kTrackEndPixels, edit));
  sAIAnnotatorDrawer->SetLineWidth(drawer, kLineWidth * s);
  sAIAnnotatorDrawer->DrawLine(drawer, &from, &to);
  // The ticks run across the direction as the view shows it.
  const double dx = to.h - from.h, dy = to.v - from.v, length = std::hypot(dx, dy);
  // The unit vector at right angles to the track: a track of 30, 40 has length 50 and gives -0.8,
  // 0.6. If both ends fall on one pixel, 0, 1 stands in and avoids a division by zero.
  const double nx = length > 0 ? -dy / length : 0, ny = length > 0 ? dx / length : 1;
  sAIAnnotatorDrawer->SetLineWidth(drawer, kTickWidth * s);
  for (double at : {kTrackStartPixels, kTrackEndPixels}) {
    const HostViewPoint c = toView(along(at, edit));
    const double half = kTickLength * s / 2;
    const HostViewPoint p0 = offsetView(c, -nx * half, -ny * half),
                        p1 = offsetView(c, nx * half, ny * half);
    sAIAnnotatorDrawer->DrawLine(drawer, &p0, &p1);
  }
  // The knob comes last so that it covers the track.
  draw(drawer, edit);
}

// A logarithmic scale that gives small values more of the track. Adding 1 - min_ moves the minimum
// to 1, whose logarithm is 0: with a range of 0 to 99 the value 9 gives log 10 / log 100 = 0.5.
// max_ must be above min_, or the divisor would be 0.
double ELEAnnoBlurSlider::valueToPosition(double v) const {
  const double f = std::log10(1 - min_ + v) / std::log10(1 - min_ + max_);
  return std::clamp(f, 0.0, 1.0);
}

// The inverse of valueToPosition: in a range of 0 to 99 the position 0.5 gives 10 to the power 1,
// less 1, which is 9. The clamp catches rounding at the ends. A change to either formula needs the
// same change in the other.
double ELEAnnoBlurSlider::positionToValue(double x) const {
  const double v = std::pow(10.0, x * std::log10(max_ + 1 - min_)) - (1 - min_);
  return std::clamp(v, min_, max_);
}

void ELEAnnoBlurSlider::draw(HostAnnotatorDrawer drawer, const EffectEditState& edit) const {
  const double s = edit.annotationScale;
  const HostViewPoint c = toView(knobPosition(edit));
  HostRGBColor annotation{};
  // Fetched before the rings overwrite the drawer's colour, as they are mixed from it and it must
  // be put back afterwards.
  sAIAnnotatorDrawer->GetColor(drawer, &annotation);
  const int n = static_cast<int>(6 * s);
  // Filled discs from the largest to the smallest, each covering the middle of the one before; the
  // other order would leave only the largest visible.
  for (int r = n; r >= 1; --r) {
    // The share of white: at scale 1 there are 6 discs, where radius 6 gets 1, radius 3 about 0.55
    // and radius 1 gets 0, the pure annotation colour. A single disc gets 0, which also avoids
    // dividing by n - 1 = 0.
    const double w = n > 1 ? std::pow(static_cast<double>(r - 1) / (n - 1), kFadePower) : 0;
    auto mix = [w](uint16_t a) { return static_cast<uint16_t>(a * (1 - w) + kFullComponent * w); };
    HostRGBColor ring{mix(annotation.red), mix(annotation.green), mix(annotation.blue)};
    sAIAnnotatorDrawer->SetColor(drawer, &ring);
    HostViewRect rect = squareAround(c, r);
    sAIAnnotatorDrawer->DrawEllipse(drawer, &rect, 1);
  }
  sAIAnnotatorDrawer->SetColor(drawer, &annotation);
  sAIAnnotatorDrawer->SetLineWidth(drawer, kLineWidth * s);
  HostViewRect rim = squareAround(c, kKnobRadius * s);
  sAIAnnotatorDrawer->DrawEllipse(drawer, &rim, 0);
}

// The value is already a fraction from 0 to 1, so it serves as the position unchanged.
double ELEAnnoOpacitySlider::valueToPosition(double v) const { return v; }
double ELEAnnoOpacitySlider::positionToValue(double x) const { return x; }

void ELEAnnoOpacitySlider::draw(HostAnnotatorDrawer drawer, const EffectEditState& edit) const {
  const double s = edit.annotationScale;
  const HostViewPoint c = toView(knobPosition(edit));
  HostRGBColor current{};
  sAIAnnotatorDrawer->GetColor(drawer, &current);
  const HostRGBColor box{65535, 65535, 65535};
  HostViewRect rect = squareAround(c, kKnobRadius * s);
  sAIAnnotatorDrawer->SetColor(drawer, &box);
  sAIAnnotatorDrawer->DrawEllipse(drawer, &rect, 1);
  sAIAnnotatorDrawer->SetColor(drawer, &current);
  sAIAnnotatorDrawer->SetLineWidth(drawer, kLineWidth * s);
  sAIAnnotatorDrawer->DrawEllipse(drawer, &rect, 0);
  // Two cubic pieces share their middle point, hence 2 * 3 + 1 = 7 points. The ends lie 6 pixels
  // from the centre (4.242 times the root of 2), on the knob's outline, so a change of kKnobRadius
  // needs new points too.
  HostViewPoint arc[7];
  for (int i = 0; i < 7; ++i) arc[i] = offsetView(c, kHalfCircle[i].h * s, kHalfCircle[i].v * s);
  sAIAnnotatorDrawer->DrawPolyBezier(drawer, arc, 2, 0);  // two cubic pieces
}

// ---- Colour button ----

HostViewRect ELEAnnoButton::rect(const EffectEditState& edit) const {
  return squareAround(toView(centre(edit)), kButtonHalfPixels * edit.annotationScale);
}

bool ELEAnnoButton::contains(const HostRealPoint& point, const EffectEditState& edit) const {
  // The margin is not scaled, and the edges are excluded: at scale 1 the square reaches 6 pixels
  // from the centre and a click counts up to 7.
  return strictlyInside(toView(point), grown(rect(edit), kButtonPickPixels));
}

void ELEAnnoColorPickerButton::draw(HostAnnotatorDrawer drawer, bool highlighted,
                                    const EffectEditState& edit) const {
  const double s = edit.annotationScale;
  HostRGBColor annotation{};
  sAIAnnotatorDrawer->GetColor(drawer, &annotation);
  // Smoothing is off while the frames are painted, as it would blur their one-pixel steps. It is
  // switched on for the letter and again at the end.
  sAIAnnotatorDrawer->SetAntiAliasing(drawer, 0);
  const HostViewRect r = rect(edit);
  const uint16_t g = highlighted ? kFrameGreyHighlighted : kFrameGrey;
  const HostRGBColor grey{g, g, g};
  // Three nested frames, each a pixel inside the one before: grey, white, grey.
  const HostRGBColor* frames[] = {&grey, &kBoxFill, &grey};
  // Each frame is a filled rectangle, grown by 3, 2 and 1 pixels in turn, so the next covers all
  // but its rim. The square itself is painted last over the remaining middle.
  for (int i = 0; i < 3; ++i) {
    const HostViewRect f = grown(r, kButtonFramePixels - i);
    sAIAnnotatorDrawer->SetColor(drawer, frames[i]);
    sAIAnnotatorDrawer->DrawRect(drawer, &f, 1);
  }
  if (darkness_) {
    sAIAnnotatorDrawer->SetColor(drawer, &kBoxFill);
    sAIAnnotatorDrawer->DrawRect(drawer, &r, 1);
    sAIAnnotatorDrawer->SetAntiAliasing(drawer, 1);
    sAIAnnotatorDrawer->SetColor(drawer, &annotation);
    pluginbase::setAnnotationFont(drawer, true);
    sAIAnnotatorDrawer->SetFontSize(drawer, kDarknessLetterSize * s);
    pluginbase::HostString letter = pluginbase::HostString::fromPlatform("D");
    sAIAnnotatorDrawer->DrawTextAligned(drawer, letter.get(), 1, 1, &r);
  } else {
    // The real colour shows only while highlighted; otherwise a fixed light grey does, 49151 in
    // each component.
    const HostRGBColor fill = highlighted ? colour_ : lightened(kInactive, 0.5);
    sAIAnnotatorDrawer->SetColor(drawer, &fill);
    sAIAnnotatorDrawer->DrawRect(drawer, &r, 1);
  }
  sAIAnnotatorDrawer->SetColor(drawer, &annotation);
  sAIAnnotatorDrawer->SetAntiAliasing(drawer, 1);
}

// ---- Popup list ----

int32_t ELEAnnoPopupList::widthFor(const EffectEditState& edit) const {
  // A negative width means not measured yet, and the estimate stands in until draw has measured
  // the text. A longest label of 8 characters at scale 1 gives 48 + 12 + 7 = 67. Sizes are counted
  // in bytes, so characters of several bytes widen the estimate.
  if (width >= 0) return width;
  size_t widest = 0;
  for (const std::string& l : labels_) widest = std::max(widest, l.size());
  const double s = edit.annotationScale;
  return static_cast<int32_t>(widest * kCharacterPixels * s) +
         static_cast<int32_t>(kMeasurePadLeft * s) + static_cast<int32_t>(kMeasurePadRight * s);
}

HostViewRect ELEAnnoPopupList::frameRect(const EffectEditState& edit) const {
  const HostViewPoint c = toView(placedAt(anchor_, distance_, angle_, followsRotation_, edit));
  const int32_t w = widthFor(edit), h = px(kRowPixels * edit.annotationScale);
  // Whole-number halves put the odd pixel on the right: a width of 67 runs from 33 left of the
  // centre to 34 right of it.
  const int32_t left = c.h - w / 2, top = c.v - h / 2;
  return {left, top, left + w, top + h};
}

HostViewRect ELEAnnoPopupList::listRect(const EffectEditState& edit) const {
  // The list hangs from the frame's lower edge and is as wide as the frame. The extra pixel is its
  // top border line: 5 rows at scale 1 make 61 pixels.
  const HostViewRect f = frameRect(edit);
  return {f.left, f.bottom, f.right,
          f.bottom + px(rowCount() * kRowPixels * edit.annotationScale) + 1};
}

// Returns -1 for a closed or empty list and for points outside it. Unlike in contains, the edges
// count here.
int32_t ELEAnnoPopupList::rowAt(const HostViewPoint& p, const EffectEditState& edit) const {
  if (!rowsShown || labels_.empty()) return -1;
  const HostViewRect r = listRect(edit);
  if (p.h < r.left || p.h > r.right || p.v < r.top || p.v > r.bottom) return -1;
  if (p.v == r.top) return 0;
  // The 1 taken off is the border line that listRect adds. At scale 1 a point 14 below the top
  // gives 13 / 12, row 1. On the bottom edge of 5 rows 60 / 12 would give 5, which the next line
  // holds at 4.
  const auto row = static_cast<int32_t>((p.v - r.top - 1) / (kRowPixels * edit.annotationScale));
  return std::min(row, rowCount() - 1);
}

bool ELEAnnoPopupList::contains(const HostViewPoint& p, const EffectEditState& edit) const {
  // Covers the closed frame only; rowAt answers for the open rows.
  return strictlyInside(p, frameRect(edit));
}

void ELEAnnoPopupList::draw(HostAnnotatorDrawer drawer, const EffectEditState& edit) {
  const double s = edit.annotationScale;
  HostRGBColor annotation{};
  sAIAnnotatorDrawer->GetColor(drawer, &annotation);
  pluginbase::setAnnotationFont(drawer, false);
  sAIAnnotatorDrawer->SetFontSize(drawer, kListFontSize * s);
  // Measured once and then kept, with the font and size set just above, so those must come first.
  // After a change of labels or scale the width must be made negative again to be measured anew.
  if (width < 0) {
    int32_t widest = 0;
    for (const std::string& l : labels_) {
      pluginbase::HostString text = pluginbase::HostString::fromPlatform(l.c_str());
      const HostViewPoint origin{0, 0};
      HostViewRect bounds{};
      sAIAnnotatorDrawer->GetTextBounds(drawer, text.get(), &origin, &bounds);
      widest = std::max(widest, bounds.right - bounds.left);
    }
    width = widest + static_cast<int32_t>(kMeasurePadLeft * s) +
            static_cast<int32_t>(kMeasurePadRight * s);
  }
  // Asked for after the measuring, because the frame is centred by its width.
  const HostViewRect f = frameRect(edit);
  fillAndFrame(drawer, f, annotation);
  const int32_t separator = f.right - px(kArrowPart * s);
  const HostViewPoint top{separator, f.top}, bottom{separator, f.bottom};
  sAIAnnotatorDrawer->DrawLine(drawer, &top, &bottom);
  // An index outside the labels, such as -1, leaves the frame blank and the open list without a
  // check mark.
  if (selected >= 0 && selected < rowCount())
    drawLabel(drawer, labels_[static_cast<size_t>(selected)], f.left + px(kLabelInset * s),
              f.bottom - px(kLabelInset * s));
  // The arrow in the part right of the separator, pointing down.
  const double cx = (separator + f.right) / 2.0, cy = (f.top + f.bottom) / 2.0;
  const HostViewPoint arrow[3] = {{px(cx - kArrowHalf * s), px(cy - kArrowHeight * s / 2)},
                                  {px(cx + kArrowHalf * s), px(cy - kArrowHeight * s / 2)},
                                  {px(cx), px(cy + kArrowHeight * s / 2)}};
  sAIAnnotatorDrawer->DrawPolygon(drawer, arrow, 3, 1);
  if (!rowsShown) return;
  const HostViewRect l = listRect(edit);
  fillAndFrame(drawer, l, annotation);
  const double row = kRowPixels * s;
  // Painted before the labels, which would otherwise be hidden. It stays a pixel clear of the left
  // and right borders.
  if (hovered >= 0 && hovered < rowCount()) {
    const HostViewRect h{l.left + 1, px(l.top + hovered * row), l.right - 1,
                         px(l.top + (hovered + 1) * row)};
    const HostRGBColor light = lightened(annotation, kHoverLightening);
    sAIAnnotatorDrawer->SetColor(drawer, &light);
    sAIAnnotatorDrawer->DrawRect(drawer, &h, 1);
  }
  sAIAnnotatorDrawer->SetColor(drawer, &annotation);
  // Each row's place is worked out from the top and then rounded, so rounding does not add up down
  // the list. At scale 1 row 2 has its text at 10 + 24 = 34 below the top.
  for (int32_t i = 0; i < rowCount(); ++i)
    drawLabel(drawer, labels_[static_cast<size_t>(i)], l.left + px(kRowLabelInset * s),
              px(l.top + kFirstRowBaseline * s + i * row));
  if (selected >= 0 && selected < rowCount()) {
    const double x0 = l.left + 3 * s, y0 = l.top + selected * row + 7 * s;
    HostViewPoint mark[7];
    for (int i = 0; i < 7; ++i)
      mark[i] = {px(x0 + kCheckMark[i][0] * s), px(y0 + kCheckMark[i][1] * s)};
    sAIAnnotatorDrawer->SetAntiAliasing(drawer, 1);
    sAIAnnotatorDrawer->DrawPolygon(drawer, mark, 7, 1);
  }
}

// ---- Stepper ----

StepperMetrics stepperMetrics(double s) {
  // Whole-pixel sizes in steps keep the boxes and signs crisp, where plain scaling would give
  // fractions. The first limit above the scale wins, and the limit itself belongs to the next
  // step: 1.2 takes the second row, and 1.7 or more the sizes after the loop.
  struct Step {
    double below;
    StepperMetrics metrics;
  };
  constexpr Step kSteps[] = {{1.2, {14, 3, 3, 2}}, {1.4, {17, 3, 4, 2}}, {1.7, {22, 4, 5, 3}}};
  for (const Step& step : kSteps)
    if (s < step.below) return step.metrics;
  return {25, 5, 6, 3};
}

HostViewRect ELEAnnoStepper::rect(const EffectEditState& edit) const {
  const HostViewPoint c = toView(position(edit));
  const StepperMetrics m = stepperMetrics(edit.annotationScale);
  // The rectangle spans both boxes and the gap, with the position near the middle of the gap.
  const int32_t left = c.h - m.box / 2, top = c.v - m.gap / 2 - m.box - 1;
  return {left, top, left + m.box + 1, top + 2 * m.box + m.gap};
}

// Returns 1 for the upper box with the plus, 0 for the lower one with the minus and -1 for a miss.
// A margin of 3 scaled pixels around the pair counts, edges included, and the gap is shared out at
// the middle line, which belongs to the upper box.
int32_t ELEAnnoStepper::hitTest(const HostRealPoint& point, const EffectEditState& edit) const {
  const HostViewRect r = rect(edit);
  const HostViewRect near = grown(r, px(3 * edit.annotationScale));
  const HostViewPoint p = toView(point);
  if (p.h < near.left || p.h > near.right || p.v < near.top || p.v > near.bottom) return -1;
  return p.v <= (r.top + r.bottom) / 2 ? 1 : 0;
}

void ELEAnnoStepper::draw(HostAnnotatorDrawer drawer, const EffectEditState& edit) const {
  HostRGBColor annotation{};
  sAIAnnotatorDrawer->GetColor(drawer, &annotation);
  sAIAnnotatorDrawer->SetLineWidth(drawer, 1);
  sAIAnnotatorDrawer->SetAntiAliasing(drawer, 0);
  const StepperMetrics m = stepperMetrics(edit.annotationScale);
  const HostViewRect r = rect(edit);
  // Box 0 is the upper one. Its spacing uses the same metrics as rect, so the drawing stays within
  // the area that hitTest uses.
  for (int box = 0; box < 2; ++box) {
    const int32_t top = r.top + box * (m.box + m.gap), left = r.left;
    const HostViewRect outer{left, top, left + m.box, top + m.box};
    // The box is filled in the annotation colour and this smaller one in white, which leaves a
    // border one pixel wide.
    const HostViewRect inner = grown(outer, -1);
    sAIAnnotatorDrawer->SetColor(drawer, &annotation);
    sAIAnnotatorDrawer->DrawRect(drawer, &outer, 1);
    sAIAnnotatorDrawer->SetColor(drawer, &kBoxFill);
    sAIAnnotatorDrawer->DrawRect(drawer, &inner, 1);
    sAIAnnotatorDrawer->SetColor(drawer, &annotation);
    const int32_t i = m.inset, t = m.bar;
    // The signs lie on a grid of three by three bars: this is the middle row, and the plus adds
    // the middle column. With an inset of 3 and a bar of 2 it runs from 3 to 9 across and from 5
    // to 7 down.
    const HostViewRect across{left + i, top + i + t, left + i + 3 * t, top + i + 2 * t};
    sAIAnnotatorDrawer->DrawRect(drawer, &across, 1);
    if (box == 0) {
      const HostViewRect upright{left + i + t, top + i, left + i + 2 * t, top + i + 3 * t};
      sAIAnnotatorDrawer->DrawRect(drawer, &upright, 1);
    }
  }
  sAIAnnotatorDrawer->SetAntiAliasing(drawer, 1);
}

// ---- Reference-point grid ----

namespace {
// Three cells of 7 pixels with gaps of 3 (times the annotation scale).
constexpr double kCellPixels = 7, kCellPitch = 10, kGridPixels = 3 * kCellPixels + 2 * 3;
}  // namespace

HostViewRect ELEAnnoPointGrid::rect(const EffectEditState& edit) const {
  const HostViewPoint c = toView(position(edit));
  const double size = kGridPixels * edit.annotationScale;
  // At scale 1 the grid is 27 pixels wide, so its centre falls on a half pixel, and rounding moves
  // the grid: a centre at 100 gives 87 to 114.
  const int32_t left = px(c.h - size / 2), top = px(c.v - size / 2);
  return {left, top, left + px(size), top + px(size)};
}

// Returns the cell from 0 to 8, counted row by row from the top left, or -1 outside. The gaps
// belong to cells too, so a click between two cells still picks one.
int32_t ELEAnnoPointGrid::hitTest(const HostRealPoint& point, const EffectEditState& edit) const {
  const HostViewRect r = rect(edit);
  // Grown by 2 pixels on the left and top and 1 on the right and bottom.
  const HostViewRect g{r.left - 2, r.top - 2, r.right + 1, r.bottom + 1};
  const HostViewPoint p = toView(point);
  if (!strictlyInside(p, g)) return -1;
  const double pitch = kCellPitch * edit.annotationScale;
  // Counted from the grown edge: at scale 1 a point 12 right of the grid's left edge gives 14 /
  // 10, column 1. The cap at 2 stops rounding at other scales from producing a fourth column.
  const int32_t column = std::min(static_cast<int32_t>((p.h - g.left) / pitch), 2);
  const int32_t row = std::min(static_cast<int32_t>((p.v - g.top) / pitch), 2);
  return row * 3 + column;
}

void ELEAnnoPointGrid::draw(HostAnnotatorDrawer drawer, const EffectEditState& edit) const {
  HostRGBColor annotation{};
  sAIAnnotatorDrawer->GetColor(drawer, &annotation);
  sAIAnnotatorDrawer->SetLineWidth(drawer, 1);
  const double s = edit.annotationScale;
  const HostViewRect r = rect(edit);
  for (int32_t cell = 0; cell < 9; ++cell) {
    // Column and row come from the remainder and the quotient by 3, the reverse of hitTest's row *
    // 3 + column. The product is rounded as a whole, so the cells do not drift from the grid's
    // scaled size.
    const int32_t left = r.left + px((cell % 3) * kCellPitch * s),
                  top = r.top + px((cell / 3) * kCellPitch * s);
    const HostViewRect c{left, top, left + px(kCellPixels * s), top + px(kCellPixels * s)};
    fillAndFrame(drawer, c, annotation);
    // Needs no colour of its own, as fillAndFrame has just left the annotation colour set.
    if (cell == selected) sAIAnnotatorDrawer->DrawRect(drawer, &c, 1);
  }
}

// ---- Letter toggle ----

namespace {
// The toggle's circle and how near a click must come to it (its rim counts), its outline
// and its letter, in view pixels.
constexpr double kToggleRadius = 8, kTogglePick = 11, kToggleLine = 2.5, kToggleLetterSize = 14;
// Off, the toggle is the annotation colour this far towards white.
constexpr double kToggleOffLightening = 0.7;
}  // namespace

bool ELEAnnoLetterToggle::hitTest(const HostRealPoint& point, const EffectEditState& edit) const {
  // Measured in artwork units, unlike the tests by rectangle: at scale 1 and zoom 2 the reach of
  // 11 pixels is 5.5 units.
  return distance(point, position(edit)) <= kTogglePick * edit.annotationScale / edit.viewZoom;
}

void ELEAnnoLetterToggle::draw(HostAnnotatorDrawer drawer, const EffectEditState& edit) const {
  const double s = edit.annotationScale;
  HostRGBColor annotation{};
  sAIAnnotatorDrawer->GetColor(drawer, &annotation);
  const HostViewPoint c = toView(position(edit));
  const HostViewRect circle = squareAround(c, kToggleRadius * s);
  // The state shows twice, in the shade and in the letter. The disc is filled and outlined in the
  // same shade, so the outline only makes it wider by half the line.
  const HostRGBColor shade = on ? annotation : lightened(annotation, kToggleOffLightening);
  sAIAnnotatorDrawer->SetLineWidth(drawer, kToggleLine * s);
  sAIAnnotatorDrawer->SetColor(drawer, &shade);
  sAIAnnotatorDrawer->DrawEllipse(drawer, &circle, 1);
  sAIAnnotatorDrawer->DrawEllipse(drawer, &circle, 0);
  sAIAnnotatorDrawer->SetColor(drawer, &kBoxFill);
  pluginbase::setAnnotationFont(drawer, true);
  sAIAnnotatorDrawer->SetFontSize(drawer, kToggleLetterSize * s);
  pluginbase::HostString letter = pluginbase::HostString::fromPlatform(on ? "R" : "N");
  // The letter's box is larger than the circle, to give the text room. Taking a pixel off its
  // right side moves the middle half a pixel to the left.
  HostViewRect box = grown(circle, px(2 * s));
  box.right -= 1;
  sAIAnnotatorDrawer->DrawTextAligned(drawer, letter.get(), 1, 1, &box);
  sAIAnnotatorDrawer->SetColor(drawer, &annotation);
}

}  // namespace vestora
