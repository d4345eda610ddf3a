#include "vestora/curvature/effect/CurvatureSampling.h"

#include <algorithm>
#include <cmath>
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
  const double k0 = bezierCurvatureAt(piece, 0);
  Sample last =
      sampleAt(piece, sampling, 0, k0, clampScaled(sampling.scale * k0), normalAt(piece, 0));
  int64_t evaluations = 1;
  double t = 0;
  while (t < 1) {
    const double step = stepAfter(last, sampling.quality);
    double k = 0, w = 0, normal = 0;
    for (;;) {
      t += step;
      if (t > kEndParameter) t = 1;
      normal = normalAt(piece, t);
      k = bezierCurvatureAt(piece, t);
      w = clampScaled(sampling.scale * k);
      ++evaluations;
      const double angle = angleDifference(normal, last.normal);
      const double ratio = curvatureRatio(last.scaled, w);
      if (!(t < 1 && angle < angleLimit && ratio > kShrinkRatio && ratio < kGrowRatio)) break;
    }
    const Sample next = sampleAt(piece, sampling, t, k, w, normal);
    appendPolygon(last, next, polygons);
    last = next;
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
