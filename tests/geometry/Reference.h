// Independent reference computations for the geometry tests: dense sampling,
// brute-force subdivision and a winding-number point test.
#pragma once

#include <functional>
#include <random>
#include <vector>

#include "qxgeom/CubicBezier.h"
#include "qxgeom/Types.h"

namespace qxtest {

using qxgeom::CubicBezier;
using qxgeom::GeomPoint;

// Random cubic with control points in [0, size)².
CubicBezier randomCubic(std::mt19937& rng, double size = 100);

struct RefCrossing {
  double tA;
  double tB;
};

// Crossings of two segments by subdividing both until the pieces are tinier
// than 1e-9 and intersecting their chords; results within 1e-6 in both
// parameters merge.
// `complete` is cleared when the search hit its work limit (near-tangencies).
std::vector<RefCrossing> subdivisionCrossings(const CubicBezier& a, const CubicBezier& b,
                                              bool* complete = nullptr);

// Winding number of a closed subpath around a point by dense polyline sampling.
int windingNumber(const qxgeom::BezierSubpath& s, const GeomPoint& p, int samplesPerSegment = 2000);

// Distance from a point to the polyline of a subpath sampled densely.
double distanceToOutline(const qxgeom::BezierSubpath& s, const GeomPoint& p,
                         int samplesPerSegment = 2000);

// ---- Regions, offsets and strokes ----
//
// A path flattened into polylines by its own Bernstein evaluation: nothing of
// the library's evaluation, containment or distance code takes part.

struct FlatPath {
  struct Line {
    std::vector<GeomPoint> points;
    bool closed = false;
  };
  std::vector<Line> lines;
  qxgeom::FillRule rule = qxgeom::FillRule::evenOdd;
};

FlatPath flattenPath(const qxgeom::CompoundPath& p, int samplesPerSegment = 64);
// The same with as many equal steps per segment as keep every chord within
// chordHeight of its piece of curve (at most maxSteps).
FlatPath flattenPathWithin(const qxgeom::CompoundPath& p, double chordHeight, int maxSteps);
// The winding number of the closed lines around p (open lines do not count).
int flatWinding(const FlatPath& f, const GeomPoint& p);
// Whether p lies in the region the closed lines fill by the path's rule.
bool flatContains(const FlatPath& f, const GeomPoint& p);
// Distance from p to the nearest line, closed or open.
double flatDistance(const FlatPath& f, const GeomPoint& p);

// Pairs of edges of the lines that cross each other properly (each passes
// strictly through the other), edges next to each other along a line aside:
// a region's boundary has none. With a margin, an end counts on a side of the
// other edge only when it lies farther than that from the edge's line.
int flatProperCrossings(const FlatPath& f, double margin = 0);

struct GridCheck {
  int checked = 0;  // grid points far enough from every boundary
  int wrong = 0;
  GeomPoint firstWrong;
};

// Compares whether `actual` fills each point of an n x n grid over the box
// with `expected` at that point, leaving out the points that lie within
// `margin` of a line of any of the `boundaries` (where rounding may decide).
GridCheck checkRegionOnGrid(const FlatPath& actual,
                            const std::function<bool(const GeomPoint&)>& expected,
                            const std::vector<const FlatPath*>& boundaries,
                            const qxgeom::GeomBounds& box, int n, double margin);

}  // namespace qxtest
