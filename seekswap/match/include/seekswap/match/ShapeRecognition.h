// Whether the anchors of one closed path form an ideal square, circle, rectangle, ellipse,
// regular polygon or star, and its measures: the candidate's centre, size and turn are
// measured from a few anchors, the ideal shape is built from them, and every anchor must
// lie within a tolerance of its ideal counterpart.
#pragma once

#include <cstdint>
#include <vector>

#include "host/DocumentTypes.h"

namespace seekswap {

using ShapePath = std::vector<HostPathSegment>;

enum ShapeKind : int32_t {
  kSquareShape = 0,
  kCircleShape = 1,
  kRectangleShape = 2,
  kEllipseShape = 3,
  kPolygonShape = 4,
  kStarShape = 5,
};

struct ShapeFit {
  int32_t kind = -1;
  int32_t count = 0;
  double size1 = 0, size2 = 0;
};

struct ShapeSpec {
  int32_t kind = kRectangleShape;
  int32_t count = 4;
  HostRealPoint centre{};
  double size1 = 0, size2 = 0;
  double angle = 0;  // radians
};

// The ideal shape's anchors (2 x count for a star), running towards decreasing angles.
ShapePath buildShapeModel(const ShapeSpec& spec);
// The path run the other way: the anchors in reverse order, in and out handles swapped.
void reversePathSegments(ShapePath& path);

// `smooth`: look for a circle or ellipse, else for a cornered shape. `tolerance` 1..100,
// larger more lenient; `documentScale` divides the four-anchor ellipse's least sizes. The
// path may be reversed or turned in place (the star fit).
bool recogniseShape(ShapePath& path, bool smooth, double tolerance, ShapeFit& fit,
                    double documentScale = 1.0);

// The Shape row's modes 0..5 on one path's closed flag and segments: the anchor counts, the
// handle test and the judged kind and measures. With `rounded` the cornered modes want
// rounded corners, which are sharpened before the shape is recognised.
bool matchesShape(int32_t mode, const ShapePath& path, bool closed, double tolerance,
                  int32_t minimum, int32_t maximum, double documentScale = 1.0,
                  bool rounded = false);

}  // namespace seekswap
