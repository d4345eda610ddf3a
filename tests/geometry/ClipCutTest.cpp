// The crossing search's cut of a piece to its inner part against the general
// sub-segment it stands in for, and the records of the crossing and
// near-touch searches, which live on from one pair to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "BezierClip_p.h"
#include "qxgeom/PathIntersection.h"
#include "qxgeom/SegmentIntersection.h"

namespace qxgeom {
namespace {

bool sameBits(const CubicBezier& a, const CubicBezier& b) {
  const double x[8] = {a.p0.x, a.p0.y, a.p1.x, a.p1.y, a.p2.x, a.p2.y, a.p3.x, a.p3.y};
  const double y[8] = {b.p0.x, b.p0.y, b.p1.x, b.p1.y, b.p2.x, b.p2.y, b.p3.x, b.p3.y};
  return std::memcmp(x, y, sizeof x) == 0;
}

// Pieces of every kind the search cuts: curved, with a handle on its end,
// with both handles on the ends (kept straight), far from the origin, and
// parts as short as the search's last ones.
std::vector<CubicBezier> piecesToCut() {
  std::vector<CubicBezier> out = {
      CubicBezier(0, 0, 20, 90, 80, -40, 100, 50),
      CubicBezier(0, 0, 0, 0, 30, 40, 50, 10),
      CubicBezier(-7, 3, -7, 3, 41, -19, 41, -19),
      CubicBezier(1e5, 1e5, 1e5 + 3, 1e5 + 5, 1e5 + 8, 1e5 - 2, 1e5 + 10, 1e5),
      CubicBezier(-2e6, 3e6, -2e6 + 0.3, 3e6 + 0.1, -2e6 + 0.2, 3e6 - 0.4, -2e6 + 0.9, 3e6),
  };
  const CubicBezier inner(0.1, 0.2, 0.35, 0.9, 0.71, -0.3, 1.05, 0.47);
  for (double w : {1e-3, 1e-7, 1e-11}) out.push_back(inner.subSegment(0.3, 0.3 + w));
  return out;
}

TEST(ClipCut, InnerPartHasTheSubSegmentsBits) {
  // Parts inside (0, 1) as the fat-line clips give them: wide and narrow,
  // lo and hi equal, hi near 1, lo just short of the limit near 1.
  const double parts[][2] = {
      {0.25, 0.75},        {1e-9, 0.5},           {0.3, 0.3},           {0.1, 0.9999},
      {0.4999, 0.5000001}, {0.999999, 0.9999995}, {1 - 2e-8, 1 - 1e-8}, {0.123456789, 0.87654321}};
  for (const CubicBezier& piece : piecesToCut())
    for (const auto& part : parts) {
      CubicBezier cut = piece;
      cutToInnerPart(cut, part[0], part[1]);
      EXPECT_TRUE(sameBits(cut, piece.subSegment(part[0], part[1])))
          << "piece from (" << piece.p0.x << ", " << piece.p0.y << "), part [" << part[0] << ", "
          << part[1] << "]";
    }
}

// Two arcs of unit circles around (0, 0) and (2, 0), each a mirror image of
// the other in the line x = 1, touch at (1, 0), at the middle of both.
CubicBezier arcAroundZero() {
  const double c = std::sqrt(0.5), k = 4.0 / 3.0 * std::tan(std::atan(1.0) / 2);
  return CubicBezier(c, -c, c + k * c, -c + k * c, c + k * c, c - k * c, c, c);
}
CubicBezier mirrored(const CubicBezier& s, double x) {
  auto m = [x](const GeomPoint& p) { return GeomPoint{2 * x - p.x, p.y}; };
  return CubicBezier(m(s.p0), m(s.p1), m(s.p2), m(s.p3));
}

struct Touches {
  std::vector<double> la, lb;
};
Touches touchesOf(const CubicBezier& a, const CubicBezier& b, double tol) {
  Touches t;
  findNearTouches(a, b, tol, t.la, t.lb);
  return t;
}

TEST(ClipCut, NearTouchesOfAPairDoNotDependOnThePairsSearchedBefore) {
  const CubicBezier arc = arcAroundZero(), other = mirrored(arc, 1);
  const double tol = 1e-6;
  // Concentric arcs a ten-millionth apart: normals are common everywhere, and
  // each search runs through hundreds of clipping calls until its record is
  // full; forty of them make more calls than one search may.
  auto scaled = [](const CubicBezier& s, double r) {
    return CubicBezier(s.p0 * r, s.p1 * r, s.p2 * r, s.p3 * r);
  };
  const CubicBezier inner = arc, outer = scaled(arc, 1 + 1e-7);
  // The same pairs searched on a thread of their own, in the opposite order.
  Touches fresh, freshAfter;
  std::thread([&] {
    fresh = touchesOf(arc, other, tol);
    freshAfter = touchesOf(inner, outer, tol);
  }).join();
  for (int k = 0; k < 40; ++k) touchesOf(inner, outer, tol);
  const Touches after = touchesOf(arc, other, tol);
  // The closed form: one touch, at the middle of both arcs.
  ASSERT_EQ(after.la.size(), 1u);
  EXPECT_NEAR(after.la[0], 0.5, 1e-6);
  EXPECT_NEAR(after.lb[0], 0.5, 1e-6);
  EXPECT_EQ(after.la, fresh.la);
  EXPECT_EQ(after.lb, fresh.lb);
  // And a pair searched after one with a touch finds what it finds alone.
  const Touches outerAfter = touchesOf(inner, outer, tol);
  EXPECT_EQ(outerAfter.la, freshAfter.la);
  EXPECT_EQ(outerAfter.lb, freshAfter.lb);
  // Arcs a hundredth apart have their common normal at the middle too, but
  // farther apart than the distance asked for.
  EXPECT_TRUE(touchesOf(arc, mirrored(arc, 1.005), 1e-3).la.empty());
  EXPECT_EQ(touchesOf(arc, mirrored(arc, 1.005), 0.02).la.size(), 1u);
}

struct Crossings {
  std::vector<double> tA, tB;
};
Crossings crossingsOf(const CubicBezier& a, const CubicBezier& b) {
  Crossings c;
  findSegmentCrossings(a, b, c.tA, c.tB);
  return c;
}

TEST(ClipCut, CrossingsOfAPairDoNotDependOnThePairsSearchedBefore) {
  // The arc and its mirror image in x = 0.9 cross where the arc's x, which
  // is c + 3kc·t(1 - t), is 0.9: at t and 1 - t on both.
  const double c = std::sqrt(0.5), k = 4.0 / 3.0 * std::tan(std::atan(1.0) / 2);
  const double q = (0.9 - c) / (3 * k * c), t = (1 - std::sqrt(1 - 4 * q)) / 2;
  const CubicBezier arc = arcAroundZero(), other = mirrored(arc, 0.9);
  // Copies of a wave a thousandth apart: no crossing, but hundreds of
  // clipping calls each; ten of them make more calls than one search may.
  const CubicBezier wave(0, 0, 30, 60, 70, -60, 100, 0);
  const CubicBezier above(0, 1e-3, 30, 60 + 1e-3, 70, -60 + 1e-3, 100, 1e-3);
  Crossings fresh;
  std::thread([&] { fresh = crossingsOf(arc, other); }).join();
  for (int n = 0; n < 10; ++n) EXPECT_TRUE(crossingsOf(wave, above).tA.empty());
  const Crossings after = crossingsOf(arc, other);
  ASSERT_EQ(after.tA.size(), 2u);
  const double lo = std::min(after.tA[0], after.tA[1]), hi = std::max(after.tA[0], after.tA[1]);
  EXPECT_NEAR(lo, t, 1e-9);
  EXPECT_NEAR(hi, 1 - t, 1e-9);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(after.tA[i], after.tB[i], 1e-9);
  EXPECT_EQ(after.tA, fresh.tA);
  EXPECT_EQ(after.tB, fresh.tB);
}

}  // namespace
}  // namespace qxgeom
