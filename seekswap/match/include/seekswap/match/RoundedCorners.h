// Circular arcs along a path and the rounded corners they form: the test of one cubic
// segment against a circular arc (three handle lengths: the circle's own, 0.55 of the
// radius and long ones), two arc halves that make one corner, the corners of a path, and
// the path with its rounded corners turned back into sharp ones.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/DocumentTypes.h"
#include "seekswap/match/ShapeRecognition.h"

namespace seekswap {

// p0, its out handle, the next anchor's in handle, the next anchor.
using ArcCubic = std::array<HostRealPoint, 4>;

struct ArcTest {
  bool arc = false;
  double radius = -1;
  int32_t kind = 0;  // 0 the circle's handles, 1 handles of 0.55 radius, 2 long handles
  bool quarter = false;  // the arc turns through about a quarter circle or more
  HostRealPoint centre{};
};
// `tolerance` 1..100, larger more lenient.
ArcTest testArcSegment(const ArcCubic& b, double tolerance);
// Two arcs of nearly the same chord and centre.
bool arcHalvesMatch(const ArcCubic& first, const ArcTest& a, const ArcCubic& second,
                    const ArcTest& b, double tolerance);

struct RoundedCorner {
  int16_t start = 0;  // the first anchor of the arc
  int16_t end = 0;  // the anchor after its last segment; 0 for the closing anchor
  double radius = 0;
  int32_t kind = 0;
  HostRealPoint centre{};
};
std::vector<RoundedCorner> findRoundedCorners(double tolerance, const ShapePath& path, bool closed);

// The closed path with each rounded corner replaced by the meeting point of the straight
// edges beside it, recognised as a cornered shape. False when a corner begins where the
// one before it ends, a segment between corners is curved, or the edges beside a corner
// are parallel; `cornerCount` is the number of corners found either way.
bool sharpenRoundedCorners(const ShapePath& path, double tolerance, ShapeFit& fit,
                           int32_t& cornerCount, double documentScale = 1.0);

}  // namespace seekswap
