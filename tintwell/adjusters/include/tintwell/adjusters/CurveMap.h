// The tone curves of Curves (and of Duotone's and Halftone's curves): up to 16 points on
// a 256 x 256 grid joined by a natural cubic spline or by straight segments, turned into
// 256-entry byte maps; a freely drawn map turned back into points; and a map read at a
// fraction with linear interpolation between its entries.
#pragma once

#include <array>
#include <cstdint>

namespace tintwell {

using CurveMap = std::array<uint8_t, 256>;

// The point count, then 16 points of {input, output} (both 0..255) in increasing order of
// input. A point other than the first that holds (0, 0) is deleted: maps, drawing and hit
// tests pass it over.
struct CurveRecord {
  static constexpr int kMaxPoints = 16;
  int16_t count = 2;
  std::array<std::array<int16_t, 2>, kMaxPoints> points{{{0, 0}, {255, 255}}};

  static CurveRecord identity() { return CurveRecord{}; }
  bool operator==(const CurveRecord&) const = default;
};
static_assert(sizeof(CurveRecord) == 33 * sizeof(int16_t));

// Fills the map from the curve's valid points (the first and every later one that is not
// (0, 0)): entries before the first point take its output, entries from the last valid
// point on take that point's output, the ones between follow the spline (linear false) or
// straight segments (true), rounded (+ 0.5, truncated) and clamped to 0..255; each valid
// point's own entry is its output. Fewer than three points make a straight line.
void buildCurveMap(const CurveRecord& curve, CurveMap& map, bool linear);

// The identity map gives the identity curve; any other map 9 points: inputs 0, 32, ...,
// 224 with the map's entries there, then (255, map[255]).
CurveRecord curveFromMap(const CurveMap& map);

// A value in 0..1 through the map: map[0] / 255 at or below 0, map[255] / 255 at or above 1,
// otherwise the entries around value x 255 interpolated, over 255.
double sampleMap(const CurveMap& map, double value);

bool isIdentityMap(const CurveMap& map);
CurveMap identityMap();

}  // namespace tintwell
