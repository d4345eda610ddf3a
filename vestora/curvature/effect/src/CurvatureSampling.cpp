#include "vestora/curvature/effect/CurvatureSampling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "vestora/helpers/BezierHelpers.h"

namespace vestora {

namespace {

// Scaled curvature is kept within this, so that a cusp does not draw a spike to infinity.
constexpr double kMaxScaledCurvature = 8000;
// Scaled curvature below this is drawn as none (no height, value 0).
constexpr double kZeroScaledCurvature = 0.001;
// Steps along a piece, in its parameter: the base step; above this raw curvature the
// step shrinks in proportion, so that tight bends are sampled finely.
constexpr double kBaseStep = 0.0005;
constexpr double kTightCurvature = 25;
constexpr double kMaxStep = 0.5;
// The smallest step the sampling rules ask for near a cusp would take ten million
// evaluations for one piece; a piece takes at most this many, which bounds a render
// while leaving every piece of moderate curvature (steps of 1e-5 and more) as it was.
constexpr int64_t kMaxEvaluationsPerPiece = 100000;
constexpr double kMinStep = 1.0 / static_cast<double>(kMaxEvaluationsPerPiece);
// A parameter this close to the end of a piece is its end.
constexpr double kEndParameter = 0.999999;
// A new sample is taken once the scaled curvature has grown or shrunk by a quarter;
// values below the flat limit are compared as equal, and a change from zero to more than
// it counts as far past the bounds.
constexpr double kShrinkRatio = 0.8, kGrowRatio = 1.25;
constexpr double kFlatScaledCurvature = 0.25;
constexpr double kFromZeroRatio = 99.9;
// Offsets shorter than this draw nothing (a polygon side of no length).
constexpr double kMinHeight = 1e-6;
// Relative colouring over a range narrower than this uses the start colour throughout.
constexpr double kMinValueRange = 1e-6;

struct Sample {
  GeomPoint curve, offset;
  double curvature = 0;  // raw
  double scaled = 0;  // before the length limit
  double normal = 0;  // direction, radians
};

double clampScaled(double s) { return std::clamp(s, -kMaxScaledCurvature, kMaxScaledCurvature); }

double heightOf(const CurvatureSampling& sampling, double scaled) {
  if (!sampling.limitLength) return scaled;
  const double l = sampling.limitValue / (std::numbers::pi / 2);
  return l * std::atan(scaled / l);
}

double normalAt(const CubicBezier& piece, double t) {
  return piece.tangentAngleAt(t) - std::numbers::pi / 2;
}

// The sample at t, its raw curvature and scaled curvature (clamped) already taken.
Sample sampleAt(const CubicBezier& piece, const CurvatureSampling& sampling, double t, double k,
                double scaled, double normal) {
  Sample s;
  s.curvature = k;
  s.scaled = std::fabs(scaled) < kZeroScaledCurvature ? 0 : scaled;
  s.normal = normal;
  s.curve = t == 0 ? piece.p0 : piece.evaluate(t);
  const double h = heightOf(sampling, s.scaled);
  s.offset = s.curve + GeomPoint{std::cos(normal), std::sin(normal)} * h;
  return s;
}

// The piece's polynomial coefficients, made once: the tangent in power form as the
// cubic's tangent angle takes it, and the first and second derivatives in Bernstein form
// as the curvature takes them, each computed with the same operations in the same order,
// so that its values are those bit for bit.
struct PieceForm {
  GeomPoint c3, a6, d3;  // tangent: (c3 t + a6) t + d3
  GeomPoint e0, e1, e2;  // first derivative: 3 mt^2 e0 + 6 mt t e1 + 3 t^2 e2
  GeomPoint f0, f1;  // second derivative: 6 mt f0 + 6 t f1
  bool retracted = false;  // both handles on their anchors: no curvature

  explicit PieceForm(const CubicBezier& c)
      : e0(c.p1 - c.p0),
        e1(c.p2 - c.p1),
        e2(c.p3 - c.p2),
        f0(c.p2 - 2 * c.p1 + c.p0),
        f1(c.p3 - 2 * c.p2 + c.p1),
        retracted(c.p1 == c.p0 && c.p3 == c.p2) {
    const GeomPoint d = c.p1 - c.p0;
    const GeomPoint a{c.p2.x - 2 * c.p1.x + c.p0.x, c.p2.y - 2 * c.p1.y + c.p0.y};
    const GeomPoint cc{c.p3.x - 3 * c.p2.x + 3 * c.p1.x - c.p0.x,
                       c.p3.y - 3 * c.p2.y + 3 * c.p1.y - c.p0.y};
    c3 = {3 * cc.x, 3 * cc.y};
    a6 = {6 * a.x, 6 * a.y};
    d3 = {3 * d.x, 3 * d.y};
  }
  GeomPoint tangent(double t) const {
    return {(c3.x * t + a6.x) * t + d3.x, (c3.y * t + a6.y) * t + d3.y};
  }
};

// The direction the tangent angle is taken of at the start of a piece.
GeomPoint startTangent(const CubicBezier& c) {
  return !(c.p1 == c.p0) ? c.p1 - c.p0 : (!(c.p2 == c.p0) ? c.p2 - c.p0 : c.p3 - c.p0);
}

// A cheap test that a step is inside both bounds (the normal turned by less than the
// angle limit, the curvature ratio strictly between its bounds), answering yes only where
// the exact test must answer yes too. Its angle comes from the tangents' cross and dot
// products and its curvature from a square root where the exact one takes a power: both
// within a few units in the last place of the exact values, far inside the margin kept
// from every bound, so a step near a bound is left to the exact test.
class StepScreen {
 public:
  explicit StepScreen(double angleLimit)
      : tanLimit_(std::tan(std::max(0.0, angleLimit * (1 - kMargin) - kAngleMargin))) {}

  bool clearlyInside(const PieceForm& f, double t, const GeomPoint& lastTangent, double lastScaled,
                     double scale) const {
    const GeomPoint v = f.tangent(t);
    const double along = dot(v, lastTangent);
    if (!(along > 0) || !(std::fabs(cross(v, lastTangent)) < tanLimit_ * along)) return false;
    const double w = clampScaled(scale * curvature(f, t));
    const double size = std::fabs(w);
    if (!(size < kFlatScaledCurvature * (1 + kMargin))) {
      if (lastScaled == 0 || !(size > kFlatScaledCurvature * (1 + kMargin))) return false;
      const double ratio = std::fabs(w / lastScaled);
      return ratio > kShrinkRatio * (1 + kMargin) && ratio < kGrowRatio * (1 - kMargin);
    }
    return size < kFlatScaledCurvature * (1 - kMargin);  // the ratio is 1
  }

 private:
  static constexpr double kMargin = 1e-9;  // relative
  static constexpr double kAngleMargin = 1e-11;  // radians
  double tanLimit_;

  static double curvature(const PieceForm& f, double t) {
    if (f.retracted) return 0;
    const double mt = 1 - t;
    const GeomPoint d1 = 3 * mt * mt * f.e0 + 6 * mt * t * f.e1 + 3 * t * t * f.e2;
    const GeomPoint d2 = 6 * mt * f.f0 + 6 * t * f.f1;
    const double q = d1.x * d1.x + d1.y * d1.y;
    // Zero speed is left to the exact test (it moves the parameter on).
    if (!(q > 0)) return std::numeric_limits<double>::quiet_NaN();
    return (d1.x * d2.y - d1.y * d2.x) / (q * std::sqrt(q));
  }
};

double stepAfter(const Sample& last, int32_t quality) {
  const double k = std::fabs(last.curvature);
  if (k <= kTightCurvature) return kBaseStep;
  double step = kBaseStep / (k / kTightCurvature);
  if (quality > 4) step /= 2;
  return std::clamp(step, kMinStep, kMaxStep);
}

double curvatureRatio(double last, double next) {
  if (last != 0) return std::fabs(next) > kFlatScaledCurvature ? std::fabs(next / last) : 1;
  return std::fabs(next) < kFlatScaledCurvature ? 1 : kFromZeroRatio;
}

void appendPolygon(const Sample& a, const Sample& b, std::vector<CurvaturePolygon>& polygons) {
  const double d0 = pointDistance(a.offset, a.curve);
  const double d1 = pointDistance(b.offset, b.curve);
  const bool short0 = d0 < kMinHeight, short1 = d1 < kMinHeight;
  if (short0 && short1) return;
  CurvaturePolygon p;
  p.value = std::fabs((a.scaled + b.scaled) / 2);
  if (short0 || short1) {
    p.points = {a.curve, short0 ? b.offset : a.offset, b.curve, GeomPoint{}};
    p.count = 3;
  } else {
    p.points = {a.curve, a.offset, b.offset, b.curve};
    p.count = 4;
  }
  polygons.push_back(p);
}

}  // namespace

double normalAngleLimit(int32_t quality) {
  return 1 / (20 * std::pow(static_cast<double>(quality), 1.3));
}

void splitAtInflections(const CubicBezier& cubic, int32_t segment,
                        std::vector<CurvaturePiece>& pieces) {
  BezierScratch scratch;
  bezierInflections(scratch, cubic);
  orderInflectionParameters(scratch);
  auto inside = [](double t) { return t > 0 && t < 1; };
  const double t1 = scratch.inflections[0], t2 = scratch.inflections[1];
  std::vector<CubicBezier> parts;
  if (inside(t1) && inside(t2)) {
    const auto [head, tail] = cubic.splitAt(t2);
    const auto [first, second] = head.splitAt(t1 / t2);
    parts = {first, second, tail};
  } else if (inside(t1)) {
    const auto [first, second] = cubic.splitAt(t1);
    parts = {first, second};
  } else {
    parts = {cubic};
  }
  for (const CubicBezier& part : parts) {
    double angle = 0;
    if (part.isPoint() || bezierIsStraight(part, angle)) continue;
    pieces.push_back({part, segment});
  }
}

int64_t sampleCurvaturePiece(const CubicBezier& piece, const CurvatureSampling& sampling,
                             std::vector<CurvaturePolygon>& polygons) {
  const double angleLimit = normalAngleLimit(sampling.quality);
  const PieceForm form(piece);
  const StepScreen screen(angleLimit);
  const double k0 = bezierCurvatureAt(piece, 0);
  Sample last =
      sampleAt(piece, sampling, 0, k0, clampScaled(sampling.scale * k0), normalAt(piece, 0));
  GeomPoint lastTangent = startTangent(piece);
  int64_t evaluations = 1;
  double t = 0;
  while (t < 1) {
    const double step = stepAfter(last, sampling.quality);
    double k = 0, w = 0, normal = 0;
    for (;;) {
      t += step;
      if (t > kEndParameter) t = 1;
      ++evaluations;
      // Most steps are far inside both bounds: the screen shows it without the exact
      // angle and curvature. A step it cannot clear is decided exactly.
      if (t < 1 && screen.clearlyInside(form, t, lastTangent, last.scaled, sampling.scale))
        continue;
      normal = normalAt(piece, t);
      k = bezierCurvatureAt(piece, t);
      w = clampScaled(sampling.scale * k);
      const double angle = angleDifference(normal, last.normal);
      const double ratio = curvatureRatio(last.scaled, w);
      if (!(t < 1 && angle < angleLimit && ratio > kShrinkRatio && ratio < kGrowRatio)) break;
    }
    const Sample next = sampleAt(piece, sampling, t, k, w, normal);
    appendPolygon(last, next, polygons);
    last = next;
    lastTangent = form.tangent(t);
  }
  return evaluations;
}

std::vector<double> schemePositions(const std::vector<double>& values, bool absolute,
                                    double absoluteValue) {
  std::vector<double> positions;
  positions.reserve(values.size());
  if (absolute) {
    for (double v : values) positions.push_back(v >= absoluteValue ? 1 : v / absoluteValue);
    return positions;
  }
  if (values.empty()) return positions;
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  const double m = *low, span = *high - *low;
  for (double v : values) {
    if (span < kMinValueRange) positions.push_back(0);
    else if (v >= *high) positions.push_back(1);
    else positions.push_back(v > m ? (v - m) / span : 0);
  }
  return positions;
}

}  // namespace vestora
