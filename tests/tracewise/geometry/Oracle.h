// Independent oracles for the kernel's tests: Bernstein evaluation, dense-sampling
// nearest points, a subdivision reference for crossings and seeded random cubics of the
// hard families. Nothing here calls the kernel or the landed segment's evaluation.
#pragma once

#include <random>
#include <vector>

#include "qxgeom/CubicBezier.h"

namespace twtest {

using qxgeom::CubicBezier;
using qxgeom::GeomPoint;

GeomPoint bernsteinPoint(const CubicBezier& c, double t);
GeomPoint bernsteinDerivative(const CubicBezier& c, double t);
GeomPoint bernsteinSecondDerivative(const CubicBezier& c, double t);

// The parameter of the point of c nearest p: dense sampling, then golden-section
// refinement around the best sample.
double nearestParameter(const CubicBezier& c, const GeomPoint& p);

// Crossings by subdividing both segments until the pieces are tiny and crossing their
// chords; crossings within `merge` in both parameters are one. Coinciding stretches
// cross everywhere: past a budget of pieces the search stops and `complete` is cleared.
struct RefCrossing {
  double tA = 0, tB = 0;
};
std::vector<RefCrossing> subdivisionCrossings(const CubicBezier& a, const CubicBezier& b,
                                              double merge = 1e-4, bool* complete = nullptr);

// Seeded random cubics in [0, 100)² of one family.
enum class Family { plain, loop, cusp, nearStraight };
CubicBezier randomCubic(std::mt19937& rng, Family family);

}  // namespace twtest
