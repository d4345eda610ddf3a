// Align Pattern and the reference search without a host: the lattice corner nearest the
// hard origin, the moved matrix, and which candidate wins. The lattice corner is checked by
// mapping it back through the matrix (it must be a whole number of tiles from the origin).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tracewise/snapacts/AlignPattern.h"
#include "tracewise/snapacts/ReferenceSetter.h"

namespace {

using namespace tracewise::snapacts;

// The tile lattice offsets (in tiles) of a point p' = L(x) with x = p + (i W, j H).
void latticeOffsets(const HostRealMatrix& m, double w, double h, const HostRealPoint& p,
                    const HostRealPoint& q, double& i, double& j) {
  const double det = m.a * m.d - m.b * m.c;
  const double x = (m.d * q.h - m.c * q.v) / det, y = (-m.b * q.h + m.a * q.v) / det;
  i = (x - p.h) / w;
  j = (y - p.v) / h;
}

TEST(AlignPatternLattice, TheCornerNearestTheOriginIsAWholeNumberOfTilesAway) {
  const double t = 30 * M_PI / 180;
  struct Case {
    HostRealMatrix m;
    double w, h;
    HostRealPoint p;
  };
  const Case cases[] = {
      {{std::cos(t), std::sin(t), -std::sin(t), std::cos(t), 5, 7}, 10, 10, {0, 0}},
      {{2, 0, 0, 0.5, 0, 0}, 12, -8, {100, 250}},
      {{1, 0.3, 0.2, 1, 0, 0}, 25, 40, {-31, 17}},
  };
  for (const Case& c : cases) {
    const HostRealPoint q = nearestPatternLatticePoint(c.w, c.h, c.m, c.p);
    double i = 0, j = 0;
    latticeOffsets(c.m, c.w, c.h, c.p, q, i, j);
    EXPECT_NEAR(i, std::round(i), 1e-9);
    EXPECT_NEAR(j, std::round(j), 1e-9);
    // The matrix moved onto a point maps that lattice corner onto it; twice the same.
    const HostRealPoint at{50, 60};
    const HostRealMatrix moved = alignedPatternMatrix(c.m, at, q, false);
    EXPECT_EQ(moved.a, c.m.a);
    EXPECT_EQ(moved.d, c.m.d);
    const HostRealMatrix again =
        alignedPatternMatrix(moved, at, nearestPatternLatticePoint(c.w, c.h, moved, c.p), false);
    EXPECT_EQ(again.tx, moved.tx);
    EXPECT_EQ(again.ty, moved.ty);
  }
  // The identity with the origin at 0: the corner is the origin itself.
  const HostRealPoint o = nearestPatternLatticePoint(10, 10, {1, 0, 0, 1, 0, 0}, {0, 0});
  EXPECT_EQ(o.h, 0);
  EXPECT_EQ(o.v, 0);
}

TEST(AlignPatternLattice, DegenerateAndHugeLatticesGiveTheOrigin) {
  const HostRealPoint far{1e300, -1e300};
  for (const HostRealMatrix m :
       {HostRealMatrix{1, 2, 2, 4, 0, 0}, HostRealMatrix{0, 0, 0, 0, 0, 0}}) {
    const HostRealPoint q = nearestPatternLatticePoint(10, 10, m, far);
    EXPECT_EQ(q.h, 0);
    EXPECT_EQ(q.v, 0);
  }
  EXPECT_EQ(nearestPatternLatticePoint(0, 10, {1, 0, 0, 1, 0, 0}, {3, 3}).h, 0);
  // A quotient far beyond the integers is rounded as a real, not wrapped.
  const HostRealPoint q = nearestPatternLatticePoint(1e-3, 1e-3, {2, 0, 0, 1, 0, 0}, {1e20, 0});
  EXPECT_TRUE(std::isfinite(q.h));
  const HostRealPoint nan = nearestPatternLatticePoint(
      10, 10, {std::numeric_limits<double>::quiet_NaN(), 0, 0, 1, 0, 0}, {1, 1});
  EXPECT_EQ(nan.h, 0);
  // Reset: no turn or scale left, the origin on the point.
  const HostRealMatrix r = alignedPatternMatrix({2, 1, 1, 2, 9, 9}, {50, 60}, {0, 0}, true);
  EXPECT_EQ(r.a, 1);
  EXPECT_EQ(r.b, 0);
  EXPECT_EQ(r.c, 0);
  EXPECT_EQ(r.d, 1);
  EXPECT_EQ(r.tx, 50);
  EXPECT_EQ(r.ty, 60);
}

TEST(ReferenceSearchTest, NearestWithinTheToleranceFirstOfEquals) {
  auto* a = reinterpret_cast<HostArtHandle>(1);
  auto* b = reinterpret_cast<HostArtHandle>(2);
  ReferenceSearch s({0, 0}, 6);  // 12 view pixels at 200 %
  EXPECT_FALSE(s.offer(a, {6, 0})) << "at the tolerance: not counted";
  EXPECT_TRUE(s.offer(a, {3, 4}));
  EXPECT_FALSE(s.offer(b, {4, 3})) << "as near: the first found stays";
  EXPECT_TRUE(s.offer(b, {1, 1}));
  EXPECT_EQ(s.best().art, b);
  ReferenceSearch inclusive({0, 0}, 6);
  EXPECT_TRUE(inclusive.offer(a, {0, 6}, -1, true)) << "symbol artwork counts at the tolerance";
}

}  // namespace
