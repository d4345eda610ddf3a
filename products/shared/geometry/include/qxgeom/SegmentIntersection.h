// Crossings of two cubic segments. Parameter lists are index-aligned: entry k
// of tA and entry k of tB name the same place. The overlap test
// (CubicBezier::findOverlap) is declared with CubicBezier.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "qxgeom/CubicBezier.h"

namespace qxgeom {

// Dispatch by straightness (handles exactly on the anchors).
int findSegmentCrossings(const CubicBezier& a, const CubicBezier& b, std::vector<double>& tA,
                         std::vector<double>& tB);
int crossStraightSegments(const CubicBezier& a, const CubicBezier& b, std::vector<double>& tA,
                          std::vector<double>& tB);
int crossCurveWithStraight(const CubicBezier& c, const CubicBezier& l, std::vector<double>& tC,
                           std::vector<double>& tL);
int crossCurvedSegments(const CubicBezier& a, const CubicBezier& b, std::vector<double>& tA,
                        std::vector<double>& tB);

// Whether s.closestParameter(p) is shown to lie within 2^-23 of the end `end`
// (0 or 1) of s: the part of s beyond that is shown farther from p than that
// end, with room for rounding. Conservative: false when the control points do
// not show it, or a coordinate is not finite.
bool closestParameterStaysAtEnd(const CubicBezier& s, int end, const GeomPoint& p);

// The size of a pair for its search tolerances: the largest side of the two
// control boxes (extent) and the largest magnitude of their coordinates.
struct SegmentPairSize {
  double extent = 0;
  double magnitude = 0;
};
inline SegmentPairSize segmentPairSize(const CubicBezier& a, const CubicBezier& b) {
  const RealRect ra = a.controlBoundsRect(), rb = b.controlBoundsRect();
  return {
      std::max({ra.right - ra.left, ra.top - ra.bottom, rb.right - rb.left, rb.top - rb.bottom}),
      std::max({std::fabs(ra.left), std::fabs(ra.right), std::fabs(ra.top), std::fabs(ra.bottom),
                std::fabs(rb.left), std::fabs(rb.right), std::fabs(rb.top), std::fabs(rb.bottom)})};
}

}  // namespace qxgeom
