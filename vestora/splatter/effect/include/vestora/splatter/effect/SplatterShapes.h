// The 37 drop outlines Splatter places: closed shapes whose first anchor lies at the
// origin and which stretch along +x, in rising order of their shaping value (0.05 to 0.95
// in ten classes), from compact blobs to long thin spatters. A drop of size s is its
// shape scaled by s / 100.
#pragma once

#include <cstdint>
#include <span>

namespace vestora {

struct SplatterAnchor {
  double x, y;  // the anchor
  double inX, inY;  // handle of the segment arriving here
  double outX, outY;  // handle of the segment leaving here
  int32_t corner;
};

struct SplatterShape {
  double shaping;
  std::span<const SplatterAnchor> anchors;
};

inline constexpr int kSplatterShapeCount = 37;
inline constexpr int kSplatterClassCount = 10;

std::span<const SplatterShape> splatterShapeTable();

}  // namespace vestora
