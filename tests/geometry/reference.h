// Independent reference computations for the geometry tests: dense sampling,
// brute-force subdivision and a winding-number point test.
#pragma once

#include <random>
#include <vector>

#include "qxgeom/cubic_bezier.h"
#include "qxgeom/types.h"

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
std::vector<RefCrossing> subdivisionCrossings(const CubicBezier& a, const CubicBezier& b, bool* complete = nullptr);

// Winding number of a closed subpath around a point by dense polyline sampling.
int windingNumber(const qxgeom::BezierSubpath& s, const GeomPoint& p, int samplesPerSegment = 2000);

// Distance from a point to the polyline of a subpath sampled densely.
double distanceToOutline(const qxgeom::BezierSubpath& s, const GeomPoint& p, int samplesPerSegment = 2000);

}  // namespace qxtest
