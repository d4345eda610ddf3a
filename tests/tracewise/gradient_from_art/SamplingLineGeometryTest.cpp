// The sampling line's hover and constraint: nodes before segments and the last first, and
// the 45-degree constraint against the projection onto the snapped direction worked out here
// with a dot product.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tracewise/gradient_from_art/SamplingLineGeometry.h"

namespace {

using tracewise::LinePoint;

TEST(SamplingLineGeometry, HoverFindsNodesBeforeSegmentsLastFirst) {
  // Nodes 0 and 3 share a place, and the last segment is the diagonal back to the start.
  const std::vector<LinePoint> line = {{0, 0}, {100, 0}, {100, 100}, {0, 0}};
  struct Case {
    const char* name;
    LinePoint cursor;
    int kind;
    size_t index;
    LinePoint point;
  };
  // The cursor (95, 5) is 5 from the first segment but about 7.07 from node 1; the node wins
  // though the segment is nearer. On the diagonal, (50, 48) projects to (49, 49).
  const Case cases[] = {
      {"the last of two coinciding nodes", {1, 1}, 1, 3, {0, 0}},
      {"a node near a segment", {95, 5}, 1, 1, {100, 0}},
      {"the first segment", {50, 3}, 2, 0, {50, 0}},
      {"the second segment", {97, 50}, 2, 1, {100, 50}},
      {"the last segment, tested first", {50, 48}, 2, 2, {49, 49}},
      {"nothing within 9", {50, 20}, 0, 0, {0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const tracewise::LineHover h = tracewise::hitTestSamplingLine(line, k.cursor, 9);
    EXPECT_EQ(h.kind, k.kind);
    // With nothing hit, index and point carry no expectation.
    if (k.kind == 0) continue;
    EXPECT_EQ(h.index, k.index);
    EXPECT_NEAR(h.point.x, k.point.x, 1e-12);
    EXPECT_NEAR(h.point.y, k.point.y, 1e-12);
  }
}

TEST(SamplingLineGeometry, TheConstraintProjectsOntoTheSnappedDirection) {
  const double pi = 3.14159265358979323846;
  struct Case {
    LinePoint origin, point;
    double constrain, direction;  // the direction the point snaps to, degrees
  };
  // The snapped directions are 45-degree steps counted from the constrain angle. With 30, the
  // point (1, 10) at about 84.3 degrees goes to 75, and (10, -1) at about -5.7 goes to 345.
  const Case cases[] = {
      {{0, 0}, {10, 3}, 0, 0},     {{0, 0}, {10, 9}, 0, 45},  {{5, 5}, {-5, 6}, 0, 180},
      {{0, 0}, {1, -10}, 0, 270},

      {{0, 0}, {10, 8.4}, 30, 30}, {{0, 0}, {1, 10}, 30, 75}, {{0, 0}, {10, -1}, 30, 345},
  };
  for (const Case& k : cases) {
    const LinePoint got = tracewise::constrainTo45Degrees(k.origin, k.point, k.constrain);
    const double ux = std::cos(k.direction * pi / 180), uy = std::sin(k.direction * pi / 180);
    // The point is projected, not turned at full length: (10, 9) on 45 degrees gives 19 / sqrt(2)
    // along the direction, which is (9.5, 9.5).
    const double along = (k.point.x - k.origin.x) * ux + (k.point.y - k.origin.y) * uy;
    EXPECT_NEAR(got.x, k.origin.x + ux * along, 1e-9) << k.direction;
    EXPECT_NEAR(got.y, k.origin.y + uy * along, 1e-9) << k.direction;
  }
}

}  // namespace
