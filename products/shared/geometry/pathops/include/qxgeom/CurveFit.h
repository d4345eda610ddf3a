// Least-squares fitting of a chain of cubic segments to sampled points.
//
// The error argument is compared with squared distances: a segment is
// accepted when every interior point of its run lies closer than sqrt(error)
// to the curve's point at that point's parameter.
#pragma once

#include <cstdint>
#include <vector>

#include "qxgeom/CubicBezier.h"
#include "qxgeom/Types.h"

namespace qxgeom {

// Fits an open subpath through the points; the runs between break indices
// meet with a common tangent. The flag argument is accepted and unused.
BezierSubpath fitCubicsToPoints(const std::vector<GeomPoint>& points, double error,
                                const std::vector<std::int32_t>& breaks = {}, bool unused = false);
void fitCubicRun(const std::vector<GeomPoint>& points, int first, int last, GeomPoint t1,
                 GeomPoint t2, double error, std::vector<CubicBezier>& out);
GeomPoint estimatePointTangent(const std::vector<GeomPoint>& points, int i);
std::vector<double> chordLengthParameters(const std::vector<GeomPoint>& points, int first,
                                          int last);
CubicBezier fitSingleCubic(const std::vector<GeomPoint>& points, int first, int last,
                           const std::vector<double>& u, GeomPoint t1, GeomPoint t2);
// Largest squared distance over the interior points, and the index of the
// (last) point that has it; the index is -1 when no distance is a number.
double largestFitError(const std::vector<GeomPoint>& points, int first, int last,
                       const CubicBezier& b, const std::vector<double>& u, int& split);
double newtonParameterStep(const CubicBezier& b, const GeomPoint& p, double u);
std::vector<double> reparameterizeRun(const std::vector<GeomPoint>& points, int first, int last,
                                      const std::vector<double>& u, const CubicBezier& b);
GeomPoint fitStartTangent(const std::vector<GeomPoint>& points);
GeomPoint fitEndTangent(const std::vector<GeomPoint>& points, int i);

}  // namespace qxgeom
