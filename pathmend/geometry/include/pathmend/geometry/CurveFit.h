// Fitting one cubic segment to a run of consecutive segments: the point removal replaces
// the run by the fit when it follows the run closely enough. The fit keeps the guess's end
// points and handle directions and searches only over the two handle lengths.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "pathmend/geometry/SegmentGeometry.h"

namespace pathmend::geometry {

// The error a rejected candidate is given, so that it never improves a fit.
inline constexpr double kRejectedFitError = 9999999;

// Points a fit is measured at besides its own: the run's joints and samples along it.
struct FitMeasures {
  std::vector<GeomPoint> joints;
  std::vector<GeomPoint> samples;
  // The control-point boxes of the run's segments (least x, least y, most x, most y), made
  // once for all the candidates measured against the run.
  std::vector<std::array<double, 4>> runBoxes;
  // The run's segments made ready for the distance queries of every candidate.
  std::vector<NearestPointCurve> runCurves;
};

// The run's interior anchors (the end of the first segment left out when it is the fit's
// end, else the last segment's end) and max(5, 16 div n) - 1 samples on each segment.
FitMeasures fitMeasuresOf(const CubicBezier& fit, std::span<const CubicBezier> run);

// The fit error: 15 points of the candidate weighted by 1 + 0.5 sin(pi i / 16) by their
// distance to the run, three times each joint's distance to the candidate, and each
// sample's. 0 only where the candidate meets the run at every measured point.
double fitError(const CubicBezier& candidate, std::span<const CubicBezier> run, int measures,
                const FitMeasures& at);
// The same where it is below `limit`; otherwise some value not below `limit`, found
// without measuring the terms left once the sum reaches it.
double fitErrorBelow(const CubicBezier& candidate, std::span<const CubicBezier> run, int measures,
                     const FitMeasures& at, double limit);

// One term of a fit error: the candidate's point at `t` and the point it is measured
// against (the nearest point of the run, or the joint or sample whose nearest point on the
// candidate lies at t), the term's weight and its distance.
struct FitErrorTerm {
  double t;
  GeomPoint other;
  double weight;
  double distance;
};

// The bounded fit error, each term measured appended to `terms` when given (but those
// answered by the root isolation, which finds no parameter).
double fitErrorWithTerms(const CubicBezier& candidate, std::span<const CubicBezier> run,
                         int measures, const FitMeasures& at, double limit,
                         std::vector<FitErrorTerm>* terms);

// The distance from the candidate's point at t to the run.
double fitErrorAtParameter(const CubicBezier& candidate, std::span<const CubicBezier> run,
                           double t);

// Adds the segment's arc length, estimated on halves down to `depth` levels until a piece
// is flatter than `tolerance`, to `length`.
void bezierArcLength(const CubicBezier& s, int depth, double& length, double tolerance);

// In the segment's own chord frame, both handles lie between its end points in x.
bool handlesWithinChord(const CubicBezier& s);

// The guess with its handle lengths chosen by least squares over points along the run,
// their directions and the end points kept: a handle of no length stays so, and with
// `withinChord` neither handle reaches beyond the chord's ends.
CubicBezier leastSquaresHandles(const CubicBezier& guess, std::span<const CubicBezier> run,
                                bool withinChord);

// Refines the handle lengths of `c` (its end points and directions kept) for the fit error
// and answers the error of the result, never above that of `c` as given; with
// `withinChord` neither handle reaches beyond the chord's ends.
double refineHandleLengths(CubicBezier& c, std::span<const CubicBezier> run, const FitMeasures& at,
                           bool withinChord);

// Improves `fit` (the guess on entry) for the run and answers its fit error; 0 at once,
// with the guess untouched, for a run that lies along its chord. `retry` is set only by
// the fitting's own second attempt from shorter handles.
double fitBezierRun(CubicBezier& fit, std::span<const CubicBezier> run, bool retry);

}  // namespace pathmend::geometry
