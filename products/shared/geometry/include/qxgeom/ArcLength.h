// Length measurement of subpaths: per-segment tables that map a segment
// parameter to the fraction of the segment's length, and the conversions
// between positions on a subpath and fractions of its length.
#pragma once

#include <cstdint>
#include <vector>

#include "qxgeom/CubicBezier.h"
#include "qxgeom/Types.h"

namespace qxgeom {

struct SegmentArcTable {
  double t[101] = {};  // sampling parameters, t[k] = t[k - 1] + 0.01
  double s[101] = {};  // chord length to sample k over the total chord length
  std::int32_t count = 101;
};

struct ArchitectPathInfo {
  BezierSubpath subpath;
  std::vector<double> segmentLengths;
  std::vector<double> cumulativeLengths;
  double totalLength = 0;
  std::vector<SegmentArcTable> tables;
};

SegmentArcTable buildSegmentArcTable(const CubicBezier& s);
ArchitectPathInfo buildArchitectPathInfo(const BezierSubpath& s);
// Fraction of the total length at parameter t of segment i (which must exist).
double pathLengthFractionAt(const ArchitectPathInfo& info, int i, double t);
void segmentParameterAtLengthFraction(const ArchitectPathInfo& info, double x, int* segment,
                                      double* parameter);

}  // namespace qxgeom
