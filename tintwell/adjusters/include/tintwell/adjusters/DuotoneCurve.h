// Duotone's tone curves: 13 fixed input positions (percent of input tint) each holding the
// output ink amount in tenths of a percent, or -1 where the curve has no point; the defined
// points joined by a natural cubic spline into a table of count + 1 entries.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tintwell {

inline constexpr std::array<int16_t, 13> kDuotoneCurvePositions{0,  5,  10, 20, 30, 40, 50,
                                                                60, 70, 80, 90, 95, 100};
using DuotoneCurve = std::array<int16_t, 13>;

// The neutral curve: 0 at 0 %, 1000 at 100 %, nothing between.
constexpr DuotoneCurve neutralDuotoneCurve() {
  return {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1000};
}

// Entry j (0..count) is the curve at j / count, times count, rounded and clamped to
// 0..count. Ends a file left undefined take the nearest defined value (0 when there is
// none); two defined points make a straight line.
std::vector<int32_t> duotoneCurveTable(const DuotoneCurve& curve, int32_t count);

}  // namespace tintwell
