// Bounds and hit tests of cubic Beziers and paths: the control and exact bounds of a
// curve, the exact bounds of a path or compound path, a path's pieces and the loop of
// segments made from pieces, translation, reversal and rotation, and whether a curve or a
// path passes through a rectangle at a view zoom. Document space: y grows upwards; a
// rectangle keeps top >= bottom.
#pragma once

#include <vector>

#include "host/ArtSuites.h"

namespace qxartkit {

// The exact extent of a curve or path, in this field order (callers that need a host
// rectangle reorder it with toRect).
struct Extent {
  double minX = 0, maxX = 0, maxY = 0, minY = 0;
};
HostRealRect toRect(const Extent& e);

double max2(double a, double b);
double max4(double a, double b, double c, double d);
double min2(double a, double b);
double min4(double a, double b, double c, double d);

// The rectangle of the four points.
HostRealRect bezierControlBounds(const HostRealBezier& curve);
// The extent of the curve itself: its ends and its extrema strictly inside (0, 1).
Extent bezierExactBounds(const HostRealBezier& curve);
// The union of the exact extents of every piece of a path, or of every member path of a
// compound path; false when the art has no piece.
bool pathExactBounds(HostArtHandle art, Extent& extent);
// Appends the path's pieces: one per anchor for a closed path, one fewer for an open one.
void pathBeziers(HostArtHandle path, std::vector<HostRealBezier>& curves);
// A closed loop of n + 1 segments from n pieces: segment i has p = p0 and out = p1 of piece
// i, in = p2 of piece i - 1 (segment 0 the last piece's), and segment n repeats segment 0.
// The corner flags of segments 0..n-1 are left as they were; nothing for no pieces.
void segmentsFromBeziers(const std::vector<HostRealBezier>& curves,
                         std::vector<HostPathSegment>& segments);

void reverseBezier(HostRealBezier& curve);
void translateBezier(HostRealBezier& curve, HostRealPoint offset);
// Counter-clockwise about the origin (y up); the corner flag stays.
void rotateSegment(HostPathSegment& segment, double radians);
// About `centre` by minus the angle (the opposite sense to rotateSegment); an angle of
// exactly 0 leaves the curve alone.
void rotateBezierAboutPoint(HostRealBezier& curve, HostRealPoint centre, double radians);

// Whether some part of the curve lies inside the rectangle, to `tolerance` (the size below
// which a piece that only overlaps the rectangle no longer counts).
bool bezierEntersRect(const HostRealBezier& curve, const HostRealRect& rect, double tolerance);
// The same at a view zoom: the tolerance is half a screen pixel (0.5 / zoom, a zoom of 0
// counting as 0.001), and a rectangle of no width or no height is widened by it on both
// sides, in place.
bool bezierTouchesRect(const HostRealBezier& curve, HostRealRect& rect, double zoom);
// Every piece of a path (the one from the last anchor too) through bezierTouchesRect.
bool pathTouchesRect(HostArtHandle art, HostRealRect& rect, double zoom);
// A path read once: its bounds and pieces, tested as pathTouchesRect tests the path (for a
// marquee that meets the same art at every drag step). `measured` is false when the host
// gave no bounds: such a path touches nothing.
struct PathPieces {
  HostRealRect bounds{};
  bool measured = false;
  std::vector<HostRealBezier> pieces;
};
PathPieces readPathPieces(HostArtHandle art);
bool pathPiecesTouchRect(const PathPieces& path, HostRealRect& rect, double zoom);

}  // namespace qxartkit
