/*
 * Answers pointer questions about a sampling line: which node or segment lies under the cursor,
 * and where a dragged point lands when held to 45 degree steps. Both functions work purely on the
 * points passed in.
 */
#include "tracewise/gradient_from_art/SamplingLineGeometry.h"

#include <algorithm>
#include <cmath>

namespace tracewise {

namespace {

constexpr double kPi = 3.14159265358979323846;

double distance(const LinePoint& a, const LinePoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

LinePoint closestOnSegment(const LinePoint& a, const LinePoint& b, const LinePoint& c) {
  const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  // Coinciding ends have no direction to project on, and dividing by length2 would fail.
  if (length2 == 0) return a;
  const double t = std::clamp(((c.x - a.x) * dx + (c.y - a.y) * dy) / length2, 0.0, 1.0);
  return {a.x + t * dx, a.y + t * dy};
}

}  // namespace

LineHover hitTestSamplingLine(const std::vector<LinePoint>& line, const LinePoint& cursor,
                              double tolerance) {
  LineHover hover;
  // Nodes are tried before segments, so a node wins where both are in reach. Going backwards lets
  // the later of two overlapping nodes win.
  for (size_t i = line.size(); i-- > 0;)
    if (distance(line[i], cursor) < tolerance) {
      hover.kind = 1, hover.index = i, hover.point = line[i];
      return hover;
    }
  // The index of a segment is that of its first node; fewer than two nodes give no segments.
  for (size_t i = line.size() >= 2 ? line.size() - 1 : 0; i-- > 0;) {
    const LinePoint p = closestOnSegment(line[i], line[i + 1], cursor);
    if (distance(p, cursor) < tolerance) {
      hover.kind = 2, hover.index = i, hover.point = p;
      return hover;
    }
  }
  return hover;
}

LinePoint constrainTo45Degrees(const LinePoint& origin, const LinePoint& point,
                               double constrainAngle) {
  const double dx = point.x - origin.x, dy = point.y - origin.y;
  const double d = std::hypot(dx, dy);
  double theta = std::atan2(dy, dx) * 180 / kPi;
  if (theta < 0) theta += 360;
  const double relative = std::fmod(std::fmod(theta - constrainAngle, 360) + 360, 360);
  // Rounds to the nearest step counted from constrainAngle: with 0, a direction of 30 degrees
  // snaps to 45.
  const double phi = constrainAngle + 45 * std::floor(relative / 45 + 0.5);
  const double r = phi * kPi / 180;
  // Projects the point onto the snapped direction instead of keeping its full distance.
  const double along = d * std::cos(std::abs(theta - phi) * kPi / 180);
  return {origin.x + std::cos(r) * along, origin.y + std::sin(r) * along};
}

}  // namespace tracewise
