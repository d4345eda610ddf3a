// Checks of geometry results that do not call the geometry library: the
// operands and results are flattened by their own Bernstein evaluation, and
// the verdict comes from Monte-Carlo points against the even-odd and
// non-zero regions of the flattened paths, distance bands around them, areas
// computed by Clipper, and edge crossings of the flattened rings.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "qxgeom/Boolean.h"
#include "qxgeom/Offset.h"
#include "qxgeom/Outline.h"
#include "qxgeom/Types.h"

namespace qxoracle {

// What went wrong, empty when nothing did.
struct Verdict {
  std::string failure;
  bool ok() const { return failure.empty(); }
  // Keeps the first failure.
  void fail(const std::string& why) {
    if (failure.empty()) failure = why;
  }
};

// Whether a point inside A (inA) and B (inB) lies in the result of op.
inline bool expectedOf(qxgeom::BooleanOperation op, bool inA, bool inB) {
  switch (op) {
    case qxgeom::BooleanOperation::unite: return inA || inB;
    case qxgeom::BooleanOperation::intersect: return inA && inB;
    case qxgeom::BooleanOperation::subtract: return inA && !inB;
    case qxgeom::BooleanOperation::exclusiveOr: return inA != inB;
  }
  return false;
}
inline const char* nameOf(qxgeom::BooleanOperation op) {
  switch (op) {
    case qxgeom::BooleanOperation::unite: return "union";
    case qxgeom::BooleanOperation::intersect: return "intersection";
    case qxgeom::BooleanOperation::subtract: return "difference";
    case qxgeom::BooleanOperation::exclusiveOr: return "exclusive or";
  }
  return "?";
}

// Every coordinate of the path is a finite number.
bool allFinite(const qxgeom::CompoundPath& p);

// Area of the region a path fills under its own rule (rule given: under that
// rule instead), by Clipper on the path flattened finely.
double regionArea(const qxgeom::CompoundPath& p);
double regionArea(const qxgeom::CompoundPath& p, qxgeom::FillRule rule);
// Area of a Boolean of two paths' regions, each read by its own rule, by Clipper.
double booleanArea(const qxgeom::CompoundPath& a, const qxgeom::CompoundPath& b,
                   qxgeom::BooleanOperation op);

// The Boolean result against its operands: status 0, finite coordinates,
// rings that neither cross themselves nor each other, signed ring areas that
// sum to the region's area, Monte-Carlo points, and the result's area against
// Clipper's, give or take `sliverBand` times the length along which the
// operands' outlines run within `sliverBand` of each other.
void checkBoolean(const qxgeom::CompoundPath& a, const qxgeom::CompoundPath& b,
                  qxgeom::BooleanOperation op, const qxgeom::CompoundPath& result,
                  qxgeom::BooleanStatus status, std::mt19937& rng, Verdict& v,
                  double sliverBand = 0);
// |A| + |B| = |A ∪ B| + |A ∩ B| for the results of the union and the intersection.
void checkAreaIdentity(const qxgeom::CompoundPath& a, const qxgeom::CompoundPath& b,
                       const qxgeom::CompoundPath& united, const qxgeom::CompoundPath& common,
                       Verdict& v);

// How tightly an offset or an outline is bound to its distance.
enum class Band {
  // Round joins (and caps): the result is exactly the points within (or
  // beyond, inward) the distance.
  exact,
  // The result covers every point the exact band would, and reaches no
  // farther than the miter limit times the distance.
  covers,
};

// An offset of a closed path whose outer rings run counter-clockwise:
// distance > 0 shrinks the region, < 0 grows it.
// Points within the distance (and the band's width) of one of `corners` are
// left undecided: a miter beyond its limit is a bevel, which leaves out points
// there that lie within the distance.
void checkOffset(const qxgeom::CompoundPath& source, double distance, Band band, double reach,
                 const qxgeom::CompoundPath& result, qxgeom::BooleanStatus status,
                 std::mt19937& rng, Verdict& v, const std::vector<qxgeom::GeomPoint>& corners = {});
// A stroke outline of width `width`: filled wherever the stroke covers,
// whichever rule reads it; `reach` bounds how far beyond half the width it
// may go (1 for round joins and caps). Around the open ends of a cap other
// than the round one nothing is decided.
void checkOutline(const qxgeom::CompoundPath& source, double width, Band band, double reach,
                  const qxgeom::CompoundPath& result, qxgeom::BooleanStatus status,
                  std::mt19937& rng, Verdict& v, qxgeom::StrokeCap cap = qxgeom::capRound);

// Crossings reported between two subpaths against the transversal crossings
// of their flattened polylines: each crossing whose curves meet at a sine of
// at least `minSine` found once, nothing reported where the curves do not
// meet, and no place reported twice.
struct ReportedCrossing {
  int firstSegment;
  double firstParameter;
  int secondSegment;
  double secondParameter;
};
// An overlap: the pieces between the two places of each segment run within
// `tolerance` of each other; crossings of the polylines there need no report.
struct ReportedOverlap {
  int firstSegment;
  double firstFrom, firstTo;
  int secondSegment;
  double secondFrom, secondTo;
};
void checkCrossings(const qxgeom::BezierSubpath& a, const qxgeom::BezierSubpath& b,
                    const std::vector<ReportedCrossing>& reported,
                    const std::vector<ReportedOverlap>& overlaps, double tolerance, double minSine,
                    Verdict& v);

}  // namespace qxoracle
