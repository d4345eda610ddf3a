#include "vestora/editors/Widgets.h"

#include <algorithm>
#include <cmath>

#include "plugin_base/ProductSuites.h"

namespace vestora {

namespace {

// How near the pointer must come, in view pixels: to the knob, and to the track.
constexpr double kKnobPickPixels = 9, kTrackPickPixels = 8;
// The knob's radius, the track's and outlines' line width, the ticks' width and length.
constexpr double kKnobRadius = 6, kLineWidth = 2.5, kTickWidth = 4, kTickLength = 12;
// The blur knob fades from white at its rim by this power of the radius.
constexpr double kFadePower = 0.66;
constexpr double kFullComponent = 65535;

// The opacity knob's half-circle, in view pixels of scale 1 around the knob's centre: two
// cubic pieces from the lower left to the lower right.
constexpr HostRealPoint kHalfCircle[7] = {{-4.242, -4.242}, {-6.582, -1.902}, {-6.582, 1.902},
                                          {-4.242, 4.242},  {-1.902, 6.582},  {1.902, 6.582},
                                          {4.242, 4.242}};

double distance(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(a.h - b.h, a.v - b.v);
}

HostViewRect squareAround(const HostViewPoint& c, double half) {
  const auto h = static_cast<int32_t>(std::lround(half));
  return {c.h - h, c.v - h, c.h + h, c.v + h};
}

HostViewPoint offsetView(const HostViewPoint& c, double dx, double dy) {
  return {c.h + static_cast<int32_t>(std::lround(dx)), c.v + static_cast<int32_t>(std::lround(dy))};
}

}  // namespace

HostViewPoint toView(const HostRealPoint& p) {
  HostViewPoint v{static_cast<int32_t>(std::lround(p.h)), static_cast<int32_t>(std::lround(-p.v))};
  if (sAIDocumentView) sAIDocumentView->ArtworkPointToViewPoint(nullptr, &p, &v);
  return v;
}

void drawSquare(HostAnnotatorDrawer drawer, const HostViewPoint& centre, double half, bool fill) {
  HostViewRect r = squareAround(centre, half);
  sAIAnnotatorDrawer->DrawRect(drawer, &r, fill ? 1 : 0);
}

HostRealPoint ELEAnnoSlider::along(double pixels, const EffectEditState& edit) const {
  const double a = angle_ + (followsRotation_ ? edit.viewRotation : 0);
  const double d = pixels * edit.annotationScale / edit.viewZoom;
  return {anchor_.h + d * std::cos(a), anchor_.v + d * std::sin(a)};
}

HostRealPoint ELEAnnoSlider::knobPosition(const EffectEditState& edit) const {
  const double f = valueToPosition(value_);
  return along(kTrackStartPixels + f * (kTrackEndPixels - kTrackStartPixels), edit);
}

int32_t ELEAnnoSlider::hitTest(const HostRealPoint& point, EffectEditState& edit) const {
  const double unit = edit.annotationScale / edit.viewZoom;
  const HostRealPoint knob = knobPosition(edit);
  if (distance(point, knob) <= kKnobPickPixels * unit) {
    edit.hitPoint = knob;
    return sliderhit::kKnob;
  }
  const HostRealPoint a = along(kTrackStartPixels, edit), b = along(kTrackEndPixels, edit);
  const double dx = b.h - a.h, dy = b.v - a.v, length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((point.h - a.h) * dx + (point.v - a.v) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const HostRealPoint projection{a.h + t * dx, a.v + t * dy};
  if (distance(point, projection) <= kTrackPickPixels * unit) {
    edit.hitPoint = projection;
    return sliderhit::kTrack;
  }
  return sliderhit::kNone;
}

double ELEAnnoSlider::valueFromPoint(const HostRealPoint& point,
                                     const EffectEditState& edit) const {
  const double a = angle_ + (followsRotation_ ? edit.viewRotation : 0);
  const double unit = edit.annotationScale / edit.viewZoom;
  const double x = (point.h - anchor_.h) * std::cos(a) + (point.v - anchor_.v) * std::sin(a);
  const double start = kTrackStartPixels * unit, end = kTrackEndPixels * unit;
  const double f = x <= start ? 0 : x >= end ? 1 : (x - start) / (end - start);
  return positionToValue(f);
}

void ELEAnnoSlider::drawWithTrack(HostAnnotatorDrawer drawer, const EffectEditState& edit) const {
  const double s = edit.annotationScale;
  const HostViewPoint from = toView(anchor_), to = toView(along(kTrackEndPixels, edit));
  sAIAnnotatorDrawer->SetLineWidth(drawer, kLineWidth * s);
  sAIAnnotatorDrawer->DrawLine(drawer, &from, &to);
  // The ticks run across the direction as the view shows it.
  const double dx = to.h - from.h, dy = to.v - from.v, length = std::hypot(dx, dy);
  const double nx = length > 0 ? -dy / length : 0, ny = length > 0 ? dx / length : 1;
  sAIAnnotatorDrawer->SetLineWidth(drawer, kTickWidth * s);
  for (double at : {kTrackStartPixels, kTrackEndPixels}) {
    const HostViewPoint c = toView(along(at, edit));
    const double half = kTickLength * s / 2;
    const HostViewPoint p0 = offsetView(c, -nx * half, -ny * half),
                        p1 = offsetView(c, nx * half, ny * half);
    sAIAnnotatorDrawer->DrawLine(drawer, &p0, &p1);
  }
  draw(drawer, edit);
}

double ELEAnnoBlurSlider::valueToPosition(double v) const {
  const double f = std::log10(1 - min_ + v) / std::log10(1 - min_ + max_);
  return std::clamp(f, 0.0, 1.0);
}

double ELEAnnoBlurSlider::positionToValue(double x) const {
  const double v = std::pow(10.0, x * std::log10(max_ + 1 - min_)) - (1 - min_);
  return std::clamp(v, min_, max_);
}

void ELEAnnoBlurSlider::draw(HostAnnotatorDrawer drawer, const EffectEditState& edit) const {
  const double s = edit.annotationScale;
  const HostViewPoint c = toView(knobPosition(edit));
  HostRGBColor annotation{};
  sAIAnnotatorDrawer->GetColor(drawer, &annotation);
  const int n = static_cast<int>(6 * s);
  for (int r = n; r >= 1; --r) {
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
  HostViewPoint arc[7];
  for (int i = 0; i < 7; ++i) arc[i] = offsetView(c, kHalfCircle[i].h * s, kHalfCircle[i].v * s);
  sAIAnnotatorDrawer->DrawPolyBezier(drawer, arc, 2, 0);  // two cubic pieces
}

}  // namespace vestora
