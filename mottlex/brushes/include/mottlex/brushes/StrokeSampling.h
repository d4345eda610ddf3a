// A brush stroke's cursor samples and the dabs along them: the pen's pressure, stylus
// wheel, tilt, bearing and rotation modulate size, opacity, roundness and angle; the walk
// goes along the polyline of the samples in steps of 0.005 points and drops a dab each time
// the distance from the previous one reaches a spacing that follows the hardness and the
// dab's extent along the stroke (dabs lying across it come closer together).
#pragma once

#include <cstdint>
#include <vector>

#include "mottlex/brushes/StampEngine.h"
#include "mottlex/helpers/Preferences.h"

namespace mottlex {

// One cursor sample: artwork point and the pen as the tool message gives it (pressure and
// wheel 0..255 with 255 full, tilt 0..90 degrees, bearing and rotation in degrees).
struct BrushSample {
  double x = 0, y = 0;
  int16_t pressure = 255, wheel = 255, tilt = 0, bearing = 0, rotation = 0;
};

// The stroke in progress.
struct BrushStrokeState {
  std::vector<BrushSample> samples;
  std::vector<BrushStamp> dabs;
  std::vector<double> cumulativeDistances;  // along the polyline, times the document scale
  double totalDistance = 0;
  size_t segmentIndex = 0;
  double walkPosition = 0;
  double lastDabPosition = 0;
  // A new stroke: everything empty and at 0.
  void clear() { *this = {}; }
  // The walk starts over (after the first dab).
  void resetWalk() {
    totalDistance = 0;
    segmentIndex = 0;
    walkPosition = 0;
    lastDabPosition = 0;
  }
};

// The pen controls' values: 0 "Fixed", 1 "Pressure" / "Tilt/Bearing", 2 "Stylus Wheel" /
// "Tilt/Rotation".
inline constexpr int32_t kControlFixed = 0, kControlPressure = 1, kControlWheel = 2;
// The walk's step along the stroke (points).
inline constexpr double kWalkStep = 0.005;

// Shift held during a stroke: of the eight directions 45 degrees apart that start at the
// host's constrain angle `base`, the one nearest `direction` (radians, y up), in
// [base, base + 2 pi].
double constrainedStrokeAngle(double direction, double base);
// The point (x, y) moved onto the line through (fromX, fromY) in direction `angle`.
void projectOntoStrokeLine(double fromX, double fromY, double angle, double& x, double& y);

// Whether the tablet pointer reports pressure (a pen or its eraser end).
inline bool isPenPointer(int16_t pointerType) { return pointerType == 1 || pointerType == 3; }
// Whether all three controls are "Fixed" (the first dab is then made at the press).
bool allControlsFixed(const BrushSettings& brush);

// The pen-modulated brush values at one sample.
double sampleSize(const BrushSettings& brush, const BrushSample& s);
double sampleOpacity(const BrushSettings& brush, const BrushSample& s);
double sampleRoundness(const BrushSettings& brush, const BrushSample& s);
double sampleAngle(const BrushSettings& brush, const BrushSample& s);
// The spacing fraction of the dab's extent.
double spacingFraction(const BrushSettings& brush);

// Appends a sample; at the last sample's point nothing is appended (false), except that a
// pen or eraser with another pressure replaces the last sample (still false).
bool addBrushSample(BrushStrokeState& stroke, const BrushSample& sample, int16_t pointerType);
// The dab of a stroke's first sample: fixed values (angle + pi) when all controls are
// "Fixed", else the sample's modulated values.
BrushStamp firstDabFromSample(const BrushSettings& brush, const BrushSample& s);
// Clears the dabs and distances and makes the first dab from the first sample; the walk
// starts over.
void remakeFirstDab(BrushStrokeState& stroke, const BrushSettings& brush);
// Walks the segment from sample segmentIndex to the next one and appends its dabs; needs
// two samples and a distance list. Answers how many dabs were appended.
size_t appendSegmentDabs(BrushStrokeState& stroke, const BrushSettings& brush,
                         double documentScale);

}  // namespace mottlex
