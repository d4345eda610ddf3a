// clipByNormalBand against sampling: outside the interval it keeps, no
// normal line of P passes through the control hull of Q. The normal at P(t)
// meets the hull exactly when the values dot(Q_k - P(t), P'(t)) of Q's four
// control points do not all have one sign; those are worked out here in long
// double from the control points, with nothing of the library's coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "qxgeom/CommonNormals.h"
#include "qxgeom/CubicBezier.h"

using namespace qxgeom;

namespace {

struct LongPoint {
  long double x, y;
};

LongPoint pointOf(const CubicBezier& s, long double t) {
  const long double u = 1 - t;
  const long double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
  return {b0 * s.p0.x + b1 * s.p1.x + b2 * s.p2.x + b3 * s.p3.x,
          b0 * s.p0.y + b1 * s.p1.y + b2 * s.p2.y + b3 * s.p3.y};
}

LongPoint slopeOf(const CubicBezier& s, long double t) {
  const long double u = 1 - t;
  const long double a = 3 * u * u, b = 6 * u * t, c = 3 * t * t;
  return {a * (s.p1.x - static_cast<long double>(s.p0.x)) +
              b * (s.p2.x - static_cast<long double>(s.p1.x)) +
              c * (s.p3.x - static_cast<long double>(s.p2.x)),
          a * (s.p1.y - static_cast<long double>(s.p0.y)) +
              b * (s.p2.y - static_cast<long double>(s.p1.y)) +
              c * (s.p3.y - static_cast<long double>(s.p2.y))};
}

// 1 when the normal at P(t) clearly misses Q's hull, 0 when it clearly meets
// it, -1 when a control point lies too near the normal to tell.
int normalMissesHull(const CubicBezier& p, const CubicBezier& q, long double t) {
  const LongPoint at = pointOf(p, t), d = slopeOf(p, t);
  const long double dl = std::sqrt(d.x * d.x + d.y * d.y);
  if (!(dl > 1e-6L)) return -1;
  int pos = 0, neg = 0;
  for (const GeomPoint* k : {&q.p0, &q.p1, &q.p2, &q.p3}) {
    const long double v = ((k->x - at.x) * d.x + (k->y - at.y) * d.y) / dl;
    if (std::fabs(v) < 1e-7L) return -1;
    (v > 0 ? pos : neg)++;
  }
  return pos == 0 || neg == 0 ? 1 : 0;
}

}  // namespace

TEST(NormalBand, NoNormalOutsideTheKeptIntervalMeetsTheHull) {
  std::mt19937 rng(7031);
  std::uniform_real_distribution<double> coord(0, 100), near(-20, 20);
  int kept = 0, rejected = 0, cut = 0, samples = 0;
  for (int n = 0; n < 3000; ++n) {
    CubicBezier p(coord(rng), coord(rng), coord(rng), coord(rng), coord(rng), coord(rng),
                  coord(rng), coord(rng));
    CubicBezier q;
    auto around = [&](const GeomPoint& o, double r) {
      auto c = [&] { return r * near(rng) / 20; };
      return CubicBezier(o.x + c(), o.y + c(), o.x + c(), o.y + c(), o.x + c(), o.y + c(),
                         o.x + c(), o.y + c());
    };
    if (n % 3 == 0) {
      // Q about the middle of P.
      q = around(p.pointAt(0.5), 20);
    } else if (n % 3 == 1) {
      // P nearly straight, a small Q beyond its end along the chord.
      const GeomPoint a = p.p0, d = p.p3 - p.p0;
      const GeomPoint side{-d.y * 0.02, d.x * 0.02};
      p = CubicBezier(a, a + d * 0.3 + side * near(rng) / 20, a + d * 0.7 + side * near(rng) / 20,
                      p.p3);
      q = around(a + d * (1.3 + coord(rng) / 100), 2);
    } else {
      // A large Q all round P.
      q = around(p.pointAt(0.5), 400);
    }
    double s0 = 0, s1 = 0;
    clipByNormalBand(p, q, s0, s1);
    if (s0 < 0) ++rejected;
    else if (s0 > 0 || s1 < 1) ++cut;
    else ++kept;
    for (int k = 0; k <= 400; ++k) {
      const double t = k / 400.0;
      if (s0 >= 0 && t > s0 - 1e-6 && t < s1 + 1e-6) continue;
      const int misses = normalMissesHull(p, q, t);
      if (misses < 0) continue;
      ++samples;
      EXPECT_EQ(misses, 1) << "case " << n << " t " << t << " kept [" << s0 << ", " << s1 << "]";
      if (misses != 1) break;
    }
  }
  // Every outcome well represented, and enough samples outside the intervals.
  EXPECT_GT(rejected, 200);
  EXPECT_GT(cut, 200);
  EXPECT_GT(kept, 200);
  EXPECT_GT(samples, 200000);
}
