/*
 * Turns pointer samples into the dabs of a brush stroke. addBrushSample collects the samples,
 * remakeFirstDab restarts the dab list from the first of them, and appendSegmentDabs then walks
 * one segment per call, blending size, opacity and shape between its two ends. The walk's position
 * and the last dab's position live in the stroke state, so spacing runs on across segments. The
 * two functions at the end hold a stroke to a straight line at steps of 45 degrees.
 */
#include "mottlex/brushes/StrokeSampling.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mottlex {

namespace {

constexpr double kPi = std::numbers::pi, kTwoPi = 2 * std::numbers::pi;
// Hard brushes space their dabs closer when "decrease spacing" is on.
constexpr double kSpacing = 0.2, kHardSpacingFrom = 90, kHardSpacingStep = 0.015;

// Brings an angle into [0, 2 pi). A tiny negative remainder plus a full turn can round to exactly
// 2 pi, which the last test turns into 0.
double wrapTurn(double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a >= kTwoPi ? 0 : a;
}

// Reverses the turning sense and moves the zero: 0 degrees becomes pi, 90 becomes pi / 2, and 270
// becomes 3 pi / 2 after wrapping.
double degreesToAngle(double degrees) { return wrapTurn((180 - degrees) * kPi / 180); }

// The host reports the pen in 16-bit words; values outside their range are read at its ends.
double penLevel(int16_t v) { return std::clamp<double>(v, 0, 255); }
double penTilt(int16_t v) { return std::clamp<double>(v, 0, 90); }

}  // namespace

bool allControlsFixed(const BrushSettings& b) {
  return b.sizeControl == kControlFixed && b.opacityControl == kControlFixed &&
         b.roundnessAngleControl == kControlFixed;
}

// A controlled size never falls below 1, so a pen without pressure still marks: size 40 at
// pressure 51 gives 8, at pressure 0 gives 1. A fixed size is passed on as it is.
double sampleSize(const BrushSettings& b, const BrushSample& s) {
  switch (b.sizeControl) {
    case kControlPressure: return std::max(1.0, penLevel(s.pressure) * b.size / 255);
    case kControlWheel: return std::max(1.0, penLevel(s.wheel) * b.size / 255);
    default: return b.size;
  }
}

// Unlike the size, a controlled opacity has no lower bound and reaches 0 with the pen's level.
double sampleOpacity(const BrushSettings& b, const BrushSample& s) {
  switch (b.opacityControl) {
    case kControlPressure: return penLevel(s.pressure) * b.opacity / 255;
    case kControlWheel: return penLevel(s.wheel) * b.opacity / 255;
    default: return b.opacity;
  }
}

// Either control reads the tilt: roundness 0.8 at tilt 45 gives 0.4. At tilt 90 the product is 0,
// and the clamp keeps the dab from becoming a line.
double sampleRoundness(const BrushSettings& b, const BrushSample& s) {
  if (b.roundnessAngleControl == kControlFixed) return b.roundness;
  return std::clamp((1 - penTilt(s.tilt) / 90) * b.roundness, kMinDabRoundness, 1.0);
}

double sampleAngle(const BrushSettings& b, const BrushSample& s) {
  switch (b.roundnessAngleControl) {
    case kControlPressure: return degreesToAngle(s.bearing);
    case kControlWheel: return degreesToAngle(s.rotation);
    default: return b.angle;
  }
}

// Hardness 100 with the option on gives 0.2 - 10 * 0.015 = 0.05 of the dab's extent; at 90 or
// below it stays 0.2.
double spacingFraction(const BrushSettings& b) {
  if (b.decreaseSpacing && b.hardness > kHardSpacingFrom)
    return kSpacing - (b.hardness - kHardSpacingFrom) * kHardSpacingStep;
  return kSpacing;
}

// A sample at the last one's position is not added, which would make a segment of no length. A
// pen's changed pressure replaces the whole last sample, yet the result is still false because the
// count has not grown.
bool addBrushSample(BrushStrokeState& stroke, const BrushSample& sample, int16_t pointerType) {
  if (!stroke.samples.empty()) {
    BrushSample& last = stroke.samples.back();
    if (last.x == sample.x && last.y == sample.y) {
      if (isPenPointer(pointerType) && last.pressure != sample.pressure) last = sample;
      return false;
    }
  }
  stroke.samples.push_back(sample);
  return true;
}

BrushStamp firstDabFromSample(const BrushSettings& b, const BrushSample& s) {
  if (allControlsFixed(b)) return {s.x, s.y, b.size, b.opacity, b.roundness, b.angle + kPi};
  return {
      s.x, s.y, sampleSize(b, s), sampleOpacity(b, s), sampleRoundness(b, s), sampleAngle(b, s)};
}

void remakeFirstDab(BrushStrokeState& stroke, const BrushSettings& brush) {
  stroke.dabs.clear();
  stroke.cumulativeDistances.clear();
  stroke.resetWalk();
  if (stroke.samples.empty()) return;
  stroke.dabs.push_back(firstDabFromSample(brush, stroke.samples.front()));
  // appendSegmentDabs does nothing while this list is empty, so the first sample's distance of 0
  // must be entered here.
  stroke.cumulativeDistances.push_back(0);
}

// Handles at most one segment and returns the number of dabs added. A result of 0 can mean that no
// segment was left or that one was walked without a dab, so it does not mark the stroke's end.
size_t appendSegmentDabs(BrushStrokeState& stroke, const BrushSettings& b, double documentScale) {
  if (stroke.samples.size() < 2 || stroke.cumulativeDistances.empty() ||
      stroke.segmentIndex + 1 >= stroke.samples.size())
    return 0;
  const BrushSample& A = stroke.samples[stroke.segmentIndex];
  const BrushSample& B = stroke.samples[stroke.segmentIndex + 1];
  // Distances are scaled by the document scale, and the dab sizes they are compared with below are
  // in the same units.
  const double c = std::hypot(B.x - A.x, B.y - A.y) * documentScale;
  // The distance list has one entry per sample walked so far; a segment's start is its own.
  const double start = stroke.segmentIndex < stroke.cumulativeDistances.size()
                           ? stroke.cumulativeDistances[stroke.segmentIndex]
                           : stroke.cumulativeDistances.back();
  stroke.cumulativeDistances.push_back(stroke.cumulativeDistances.back() + c);
  stroke.totalDistance += c;
  const size_t before = stroke.dabs.size();
  // A segment too short for a step is still counted in the total, so several short ones add up to
  // a step. The second test also keeps the division by c below from meeting zero.
  if (stroke.totalDistance < stroke.walkPosition + kWalkStep || !(c > 0)) {
    ++stroke.segmentIndex;
    return 0;
  }
  const double g = wrapTurn(std::atan2(B.y - A.y, B.x - A.x));
  const double s0 = sampleSize(b, A), s1 = sampleSize(b, B);
  const double o0 = sampleOpacity(b, A), o1 = sampleOpacity(b, B);
  const bool fixedShape = b.roundnessAngleControl == kControlFixed;
  const double q0 = fixedShape ? b.roundness : sampleRoundness(b, A);
  const double q1 = fixedShape ? b.roundness : sampleRoundness(b, B);
  const double a0 = fixedShape ? b.angle : sampleAngle(b, A);
  const double a1 = fixedShape ? b.angle : sampleAngle(b, B);
  double delta = a1 - a0;
  // Turns the shorter way round: from 350 to 10 degrees the difference of -340 becomes +20.
  if (std::fabs(delta) > kPi) delta += delta > 0 ? -kTwoPi : kTwoPi;
  const double f = spacingFraction(b);
  const bool circular = q0 == 1 && q1 == 1;
  // The walk through locals (the dabs' stores could alias the stroke's fields). A round dab
  // of one size all along has the same extent at every step (s0 + 0 k is s0), so its place
  // along the segment is worked out only where a dab falls.
  const bool sameExtent = circular && s0 == s1;
  const double fixedSpacing = s0 * f;
  const double total = stroke.totalDistance;
  double walk = stroke.walkPosition, lastDab = stroke.lastDabPosition;
  while (total >= walk + kWalkStep) {
    walk += kWalkStep;
    if (sameExtent && walk - lastDab < fixedSpacing) continue;
    // The step lies past the segment's start and not past its end, so k stays within 0 to 1 and
    // the blends below stay between the two samples.
    const double k = (walk - start) / c;
    const double d = s0 + (s1 - s0) * k;
    double e = d, a = a0, q = q0;
    if (!circular) {
      a = a0 + delta * k;
      q = q0 + (q1 - q0) * k;
      const double P = d / 2, Q = q * d / 2, phi = std::fabs(a - g);
      const double cs = std::cos(phi), sn = std::sin(phi);
      // The ellipse's width along the stroke sets its spacing. With d = 20 and q = 0.5 it is 20
      // along the long axis and 10 across it, so at a fraction of 0.2 dabs fall 4 or 2 apart.
      e = 2 * P * Q / std::sqrt(Q * Q * cs * cs + P * P * sn * sn);
    }
    if (walk - lastDab >= e * f) {
      BrushStamp dab{A.x + (B.x - A.x) * k, A.y + (B.y - A.y) * k, d, o0 + (o1 - o0) * k, q, a};
      if (fixedShape) {
        dab.roundness = b.roundness;
        dab.angle = b.angle + kPi;
      }
      stroke.dabs.push_back(dab);
      lastDab = walk;
    }
  }
  // The remainder since the last step and the last dab carries into the next segment; resetting it
  // would bunch dabs at each sample.
  stroke.walkPosition = walk;
  stroke.lastDabPosition = lastDab;
  ++stroke.segmentIndex;
  return stroke.dabs.size() - before;
}

// Rounds to the nearest eighth of a turn counted from base: base 10 and direction 60 degrees give
// 55. The result is not wrapped and may reach base plus a full turn.
double constrainedStrokeAngle(double direction, double base) {
  constexpr double kTurn = 2 * std::numbers::pi, kEighth = std::numbers::pi / 4;
  double from = std::fmod(direction - base, kTurn);
  if (from < 0) from += kTurn;
  return base + std::floor(from / kEighth + 0.5) * kEighth;
}

void projectOntoStrokeLine(double fromX, double fromY, double angle, double& x, double& y) {
  const double ux = std::cos(angle), uy = std::sin(angle);
  // Taken before x and y are overwritten, since both results need the original point. It may be
  // negative, which puts the point behind the start on the same line.
  const double along = (x - fromX) * ux + (y - fromY) * uy;
  x = fromX + along * ux;
  y = fromY + along * uy;
}

}  // namespace mottlex
