// The geometry of the Curvature Visualizer without the host: cubic segments cut at their
// inflection points, each piece sampled adaptively along its normals, the polygons of the
// comb between neighbouring samples, and the position of each polygon in the colour
// scheme.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qxgeom/CubicBezier.h"

namespace vestora {

using qxgeom::CubicBezier;
using qxgeom::GeomPoint;

// What the sampling reads of the effect's parameters.
struct CurvatureSampling {
  double scale = 1000;
  bool limitLength = false;
  double limitValue = 200;
  int32_t quality = 5;
};

// A piece of a path segment between inflection points, with the index of its segment.
struct CurvaturePiece {
  CubicBezier cubic;
  int32_t segment = 0;
};

// One polygon of the comb: a triangle (3 points) or a quadrilateral (4), and its value,
// the absolute mean of the scaled curvatures at its two ends (before the length limit).
struct CurvaturePolygon {
  std::array<GeomPoint, 4> points{};
  int32_t count = 0;
  double value = 0;
};

// Appends the pieces of `cubic` cut at its inflection points, leaving out pieces that are
// one point or straight (they have no curvature).
void splitAtInflections(const CubicBezier& cubic, int32_t segment,
                        std::vector<CurvaturePiece>& pieces);

// Samples one piece and appends its polygons, in order along the piece; answers how many
// curvature evaluations it took.
int64_t sampleCurvaturePiece(const CubicBezier& piece, const CurvatureSampling& sampling,
                             std::vector<CurvaturePolygon>& polygons);

// The angle the normal may turn between two samples at a quality (1..10), in radians.
double normalAngleLimit(int32_t quality);

// The positions (0..1) in the colour scheme of the polygons of one path, by their values:
// against `absoluteValue` when `absolute` is set, else between the path's smallest and
// largest value.
std::vector<double> schemePositions(const std::vector<double>& values, bool absolute,
                                    double absoluteValue);

}  // namespace vestora
