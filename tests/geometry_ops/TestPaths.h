// Compound paths for the operation tests: made of the subpaths given, a
// polygon, a ring of three from two segments that meet, a path scaled, the
// oracle's blob pairs at a size; and compared anchor by anchor.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Families.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {

inline CompoundPath pathOf(std::initializer_list<BezierSubpath> subs,
                           FillRule fillRule = FillRule::evenOdd) {
  CompoundPath p;
  p.fillRule = fillRule;
  for (const auto& s : subs) p.subpaths.push_back(s);
  return p;
}

// A closed polygon through the points, a straight segment for each side.
inline BezierSubpath closedPolygon(const std::vector<GeomPoint>& points) {
  BezierSubpath s;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GeomPoint& a = points[i];
    const GeomPoint& b = points[(i + 1) % points.size()];
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(a, a, b, b));
  }
  closeBuiltSubpath(s);
  return s;
}

// p with every coordinate times s.
inline CompoundPath scaledBy(const CompoundPath& p, double s) {
  CompoundPath out = p;
  for (BezierSubpath& sp : out.subpaths)
    for (BezierAnchor& an : sp.anchors) {
      an.in = an.in * s;
      an.point = an.point * s;
      an.out = an.out * s;
    }
  return out;
}

// The oracle's blob pair of the seed moved to the origin and scaled so that
// its box spans `size`.
inline qxoracle::Case blobsSpanning(std::uint32_t seed, double size) {
  qxoracle::Case c = qxoracle::blobPairs(seed);
  const GeomBounds g = mergeBounds(pathBounds(c.a), pathBounds(c.b));
  const double k = size / std::fmax(g.maxX - g.minX, g.maxY - g.minY);
  for (CompoundPath* p : {&c.a, &c.b})
    for (BezierSubpath& sp : p->subpaths)
      for (BezierAnchor& an : sp.anchors) {
        an.in = (an.in - GeomPoint{g.minX, g.minY}) * k;
        an.point = (an.point - GeomPoint{g.minX, g.minY}) * k;
        an.out = (an.out - GeomPoint{g.minX, g.minY}) * k;
      }
  return c;
}

// A closed ring whose first two segments are a and b (a ends where b
// starts) and whose third runs straight back to a's start.
inline CompoundPath ringOfThree(const CubicBezier& a, const CubicBezier& b) {
  BezierSubpath ring;
  ring.closed = true;
  ring.anchors = {BezierAnchor{a.p0, a.p0, a.p1}, BezierAnchor{a.p2, a.p3, b.p1},
                  BezierAnchor{b.p2, b.p3, b.p3}};
  CompoundPath path;
  path.subpaths.push_back(ring);
  return path;
}

// The same subpaths with the same anchors, bit for bit; with k, the
// expected anchors scaled by k.
inline void expectSamePaths(const CompoundPath& expected, const CompoundPath& got, double k = 1) {
  ASSERT_EQ(got.subpaths.size(), expected.subpaths.size());
  for (std::size_t i = 0; i < expected.subpaths.size(); ++i) {
    const auto& x = expected.subpaths[i].anchors;
    const auto& y = got.subpaths[i].anchors;
    ASSERT_EQ(x.size(), y.size());
    for (std::size_t j = 0; j < x.size(); ++j) {
      EXPECT_EQ(x[j].point * k, y[j].point);
      EXPECT_EQ(x[j].in * k, y[j].in);
      EXPECT_EQ(x[j].out * k, y[j].out);
    }
  }
}

}  // namespace qxgeom
