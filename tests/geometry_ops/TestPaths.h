// Compound paths for the operation tests: made of the subpaths given, or a
// ring of three from two segments that meet, and compared anchor by anchor.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "qxgeom/Subpath.h"

namespace qxgeom {

inline CompoundPath pathOf(std::initializer_list<BezierSubpath> subs,
                           FillRule fillRule = FillRule::evenOdd) {
  CompoundPath p;
  p.fillRule = fillRule;
  for (const auto& s : subs) p.subpaths.push_back(s);
  return p;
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
