// Offsets the generated families of the geometry oracle do not reach: grown
// shapes with a cusp inside a segment or pointing inward (with both builders,
// round and miter joins), and deep bevel shrinks of stars checked against the
// exact region of a polygon's bevel offset rather than a distance band.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "qxgeom/Offset.h"
#include "qxgeom/Subpath.h"
#include "Reference.h"
#include "TestPaths.h"

using namespace qxgeom;
using qxtest::FlatPath;

namespace {

GeomBounds grown(const GeomBounds& b, double g) {
  return {true, b.minX - g, b.minY - g, b.maxX + g, b.maxY + g};
}

// Grid points around a grown source: those inside it or nearer than
// `covered` must be in the result, those farther than `beyond` must not;
// returns how many were decided, counting the wrong ones.
int growBandCheck(const CompoundPath& source, const CompoundPath& result, double grow,
                  double covered, double beyond, int n, int* wrong, GeomPoint* first) {
  const FlatPath fs = qxtest::flattenPath(source), fr = qxtest::flattenPath(result);
  const GeomBounds box = grown(pathBounds(source), grow);
  int checked = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const GeomPoint p{box.minX + (box.maxX - box.minX) * (i + 0.5) / n,
                        box.minY + (box.maxY - box.minY) * (j + 0.5) / n};
      const double dist = qxtest::flatDistance(fs, p);
      const bool want = qxtest::flatContains(fs, p) || dist < covered;
      if (!want && dist <= beyond) continue;
      ++checked;
      if (qxtest::flatContains(fr, p) != want && (*wrong)++ == 0) *first = p;
    }
  return checked;
}

// Closed shapes whose outline has a cusp, grown by small and large
// distances with round and miter joins: every point nearer than the distance
// is covered.
TEST(OffsetFamilies, GrownCuspShapesCoverTheirBand) {
  std::vector<std::pair<std::string, BezierSubpath>> shapes;
  {
    BezierSubpath s;
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({0, 0}, {60, 0}, {60, 60}, {0, 80}));
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({0, 80}, {-60, 60}, {-60, 0}, {0, 0}));
    closeBuiltSubpath(s);
    shapes.push_back({"tangent arcs", s});
  }
  {
    BezierSubpath s;
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({0, 0}, {60, 60}, {0, 60}, {60, 0}));
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({60, 0}, {60, -60}, {0, -60}, {0, 0}));
    closeBuiltSubpath(s);
    if (subpathSignedArea(s) < 0) s = reverseSubpath(s);
    shapes.push_back({"cusp in a segment", s});
  }
  {
    // An inward cusp: two arcs meeting tangentially from inside (a heart).
    BezierSubpath s;
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({0, 0}, {50, 40}, {50, 90}, {0, 60}));
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier({0, 60}, {-50, 90}, {-50, 40}, {0, 0}));
    closeBuiltSubpath(s);
    if (subpathSignedArea(s) < 0) s = reverseSubpath(s);
    shapes.push_back({"heart", s});
  }
  for (const auto& [name, s] : shapes)
    for (double ad : {0.5, 3.0, 10.4, 30.0})
      for (OffsetJoin join : {OffsetJoin::round, OffsetJoin::miter})
        for (OffsetFlags flags :
             {OffsetFlags::fillBuilder | OffsetFlags::combineRings, OffsetFlags::combineRings}) {
          SCOPED_TRACE(
              name + " d " + std::to_string(ad) +
              (join == OffsetJoin::round ? " round" : " miter") +
              (hasFlag(flags, OffsetFlags::fillBuilder) ? " fill builder" : " loop builder"));
          const CompoundPath src = pathOf({s});
          CompoundPath r;
          EXPECT_EQ(static_cast<int>(offsetPath(r, src, -ad, join, 4, flags, LoopMode::cut)), 0);
          // Nearer than the distance: covered. Farther than the miter's
          // square end at a cusp (√2·d) for miter joins, or the distance for
          // round ones: not covered.
          const double outer = join == OffsetJoin::round ? 1.02 * ad : 1.45 * ad;
          int wrong = 0;
          GeomPoint first;
          const int checked = growBandCheck(src, r, 2 * ad, 0.98 * ad, outer, 80, &wrong, &first);
          EXPECT_GT(checked, 1000);
          EXPECT_EQ(wrong, 0) << "first at " << first.x << ", " << first.y;
        }
}

std::vector<GeomPoint> starCorners(int tips, double outer, double inner) {
  std::vector<GeomPoint> v;
  for (int k = 0; k < 2 * tips; ++k) {
    const double a = std::numbers::pi * k / tips, r = k % 2 ? inner : outer;
    v.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return v;
}

// Whether p lies in a counter-clockwise polygon shrunk by d with bevel joins:
// inside it, outside the band of depth d along every edge and outside the
// triangle each bevel cuts off at a reflex corner (the corner and the ends
// of its two edges' offsets).
bool inBevelShrink(const std::vector<GeomPoint>& v, double d, const GeomPoint& p) {
  const std::size_t n = v.size();
  int wn = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const GeomPoint a = v[i], b = v[(i + 1) % n];
    const double side = cross(b - a, p - a);
    if (a.y <= p.y && b.y > p.y && side > 0) ++wn;
    if (a.y > p.y && b.y <= p.y && side < 0) --wn;
  }
  if (wn == 0) return false;
  auto unit = [](const GeomPoint& e) { return e / std::hypot(e.x, e.y); };
  for (std::size_t i = 0; i < n; ++i) {
    const GeomPoint a = v[i], b = v[(i + 1) % n];
    const GeomPoint t = unit(b - a), inward = rot(t);
    const double along = dot(p - a, t), depth = dot(p - a, inward);
    if (along >= 0 && along <= std::hypot(b.x - a.x, b.y - a.y) && depth >= 0 && depth < d)
      return false;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const GeomPoint a = v[(i + n - 1) % n], b = v[i], c = v[(i + 1) % n];
    const GeomPoint t1 = unit(b - a), t2 = unit(c - b);
    if (cross(t1, t2) >= 0) continue;  // a convex corner needs no join inward
    const GeomPoint q1 = b + rot(t1) * d, q2 = b + rot(t2) * d;
    const double s1 = cross(q1 - b, p - b), s2 = cross(q2 - q1, p - q1), s3 = cross(b - q2, p - q2);
    if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return false;
  }
  return true;
}

// Stars shrunk with bevel joins by up to most of their inner radius, against
// the exact region of the bevel offset of a polygon: the region left by a
// deep shrink is the bevels' polygon, much larger than the round offset's
// core (and it came out empty or as that core).
TEST(OffsetFamilies, DeepBevelShrinksOfStarsGiveTheBevelRegion) {
  for (int tips : {5, 8, 12})
    for (double inner : {30.0, 50.0, 70.0})
      for (double fraction : {0.3, 0.5, 0.7, 0.85}) {
        const double d = fraction * inner;
        SCOPED_TRACE(std::to_string(tips) + " tips inner " + std::to_string(inner) + " d " +
                     std::to_string(d));
        const std::vector<GeomPoint> corners = starCorners(tips, 100, inner);
        const CompoundPath src = pathOf({closedPolygon(corners)});
        for (OffsetFlags flags :
             {OffsetFlags::fillBuilder | OffsetFlags::combineRings, OffsetFlags::combineRings}) {
          SCOPED_TRACE(hasFlag(flags, OffsetFlags::fillBuilder) ? "fill builder" : "loop builder");
          CompoundPath r;
          EXPECT_EQ(
              static_cast<int>(offsetPath(r, src, d, OffsetJoin::bevel, 4, flags, LoopMode::cut)),
              0);
          const FlatPath fr = qxtest::flattenPath(r);
          // The region shrinks as d grows: what the shrink by 1.01·d keeps is
          // in, what the shrink by 0.99·d drops is out, and the points in
          // between lie within a hundredth of d of the exact outline.
          int wrong = 0, inside = 0;
          GeomPoint first;
          constexpr int n = 100;
          for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
              const GeomPoint p{-100 + 200.0 * (i + 0.5) / n, -100 + 200.0 * (j + 0.5) / n};
              const bool in = inBevelShrink(corners, 1.01 * d, p);
              if (!in && inBevelShrink(corners, 0.99 * d, p)) continue;
              inside += in;
              if (qxtest::flatContains(fr, p) != in && wrong++ == 0) first = p;
            }
          EXPECT_GT(inside, 0);
          EXPECT_EQ(wrong, 0) << "first at " << first.x << ", " << first.y;
        }
      }
}

}  // namespace
