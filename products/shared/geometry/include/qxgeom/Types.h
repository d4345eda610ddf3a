// Value types of the path geometry library: points, boxes, affine matrices,
// anchors, subpaths and compound paths. Everything is a plain value.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "qxgeom/Tolerances.h"

namespace qxgeom {

struct GeomPoint {
  double x = 0;
  double y = 0;

  friend bool operator==(const GeomPoint& a, const GeomPoint& b) {
    return a.x == b.x && a.y == b.y;
  }
  friend GeomPoint operator+(const GeomPoint& a, const GeomPoint& b) {
    return {a.x + b.x, a.y + b.y};
  }
  friend GeomPoint operator-(const GeomPoint& a, const GeomPoint& b) {
    return {a.x - b.x, a.y - b.y};
  }
  friend GeomPoint operator*(const GeomPoint& a, double s) { return {a.x * s, a.y * s}; }
  friend GeomPoint operator*(double s, const GeomPoint& a) { return {s * a.x, s * a.y}; }
  friend GeomPoint operator/(const GeomPoint& a, double s) { return {a.x / s, a.y / s}; }
};

inline double dot(const GeomPoint& p, const GeomPoint& q) { return p.x * q.x + p.y * q.y; }
inline double cross(const GeomPoint& p, const GeomPoint& q) { return p.x * q.y - p.y * q.x; }
inline double length(const GeomPoint& p) { return std::sqrt(p.x * p.x + p.y * p.y); }
inline double squaredLength(const GeomPoint& p) { return p.x * p.x + p.y * p.y; }
// The vector turned a quarter turn counter-clockwise.
inline GeomPoint rot(const GeomPoint& p) { return {-p.y, p.x}; }
// std::fmin and std::fmax as the C library answers them (the first value when
// it is the lesser or the greater, else the second; a value that is not a
// number is passed over), written out: the compiler makes a library call of
// std::fmin and std::fmax.
inline double fminInline(double x, double y) { return x < y ? x : (std::isnan(y) ? x : y); }
inline double fmaxInline(double x, double y) { return x > y ? x : (std::isnan(y) ? x : y); }

struct GeomBounds {
  bool valid = false;
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;
};

// Box spanned by one point (valid).
GeomBounds boundsOfPoint(const GeomPoint& p);
// Grows a box to include a point; an invalid box becomes the point's box.
void includePoint(GeomBounds& b, const GeomPoint& p);
// Union of two boxes; an invalid box contributes nothing.
GeomBounds mergeBounds(const GeomBounds& a, const GeomBounds& b);

// Affine matrix in the host's real-number layout:
// (x, y) maps to (a·x + c·y + tx, b·x + d·y + ty).
struct AffineMatrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  GeomPoint apply(const GeomPoint& p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
};

struct BezierAnchor {
  GeomPoint in;  // handle of the segment arriving here
  GeomPoint point;  // the anchor
  GeomPoint out;  // handle of the segment leaving here
  bool corner = true;
};

class CubicBezier;

struct BezierSubpath {
  std::vector<BezierAnchor> anchors;
  bool closed = false;

  std::size_t anchorCount() const { return anchors.size(); }
  // n segments when closed, n - 1 when open and non-empty, none when empty.
  std::size_t segmentCount() const {
    if (anchors.empty()) return 0;
    return closed ? anchors.size() : anchors.size() - 1;
  }
  GeomPoint firstPoint() const { return anchors.front().point; }
  GeomPoint lastPoint() const { return anchors.back().point; }
  // Segment i runs from anchor i to anchor (i + 1) mod n (defined with
  // CubicBezier, in qxgeom/CubicBezier.h).
  inline CubicBezier segment(std::size_t i) const;

  // Point-in-subpath test: 1 inside, 0 outside, -1 undecided (Containment.h).
  int containsPoint(double x, double y) const;
  bool isNearCircle(GeomPoint* centre = nullptr, double* radius = nullptr) const;
  bool isFourAnchorCircle(GeomPoint* centre = nullptr, double* radius = nullptr) const;
};

// Which points a compound path fills: those a ray from them crosses the
// boundary an odd number of times (even-odd), or those the boundary winds
// around a non-zero number of times (non-zero).
enum class FillRule : std::int32_t {
  evenOdd = 1,
  nonZero = 2,
};

struct CompoundPath {
  std::vector<BezierSubpath> subpaths;
  FillRule fillRule = FillRule::evenOdd;

  bool equals(const CompoundPath& other) const;
  // The segments of all subpaths.
  std::size_t segmentCount() const;
};

// Plain rectangles of the shared helper kit. Real rectangles have top as the
// larger y; integer rectangles are in screen orientation (top the smaller y).
struct RealRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};
struct IntPoint {
  std::int32_t x = 0, y = 0;
};
struct IntRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A path segment record as the host's path suite reads and writes it.
struct PathSegmentRecord {
  GeomPoint point;
  GeomPoint in;
  GeomPoint out;
  std::int32_t corner = 0;
};

}  // namespace qxgeom
