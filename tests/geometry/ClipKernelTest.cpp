// The crossing search's small kernels against plain forms of the same steps:
// their answers feed parameters that are recorded as they are, so a kernel
// must give the very bits of the plain form, not merely close values. The
// tables hold pieces as short as the search's last ones, where the steps
// swing around the rounding floor and any change of an operation shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "BezierClip_p.h"
#include "qxgeom/Polynomial.h"
#include "qxgeom/Tolerances.h"

namespace qxgeom {
namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Gauss-Newton steps towards x from the chord's projection, one coordinate
// at a time through evaluate() and derivativeAt(); `steps` counts the steps
// that moved the parameter.
bool plainLocate(const CubicBezier& c, const GeomPoint& x, double& u, int& steps) {
  steps = 0;
  const GeomPoint chord = c.p3 - c.p0;
  const double cc = dot(chord, chord);
  u = cc > 0 ? std::clamp(dot(x - c.p0, chord) / cc, 0.0, 1.0) : 0.5;
  for (int k = 0; k < 16; ++k) {
    const GeomPoint d = c.evaluate(u) - x;
    const GeomPoint d1 = c.derivativeAt(u);
    const double den = dot(d1, d1);
    if (!(den > 0)) break;
    const double next = std::clamp(u - dot(d, d1) / den, 0.0, 1.0);
    if (next == u) break;
    u = next;
    ++steps;
  }
  return length(c.evaluate(u) - x) <= kOnPieceDistance * onPieceScale(x);
}

std::vector<CubicBezier> piecesOfAllSizes() {
  std::vector<CubicBezier> out = {
      CubicBezier(0, 0, 20, 90, 80, -40, 100, 50),
      CubicBezier(0, 0, 100, 100, 0, 100, 100, 0),
      CubicBezier(0, 0, 0, 0, 30, 40, 50, 10),
      CubicBezier(1e5, 1e5, 1e5 + 3, 1e5 + 5, 1e5 + 8, 1e5 - 2, 1e5 + 10, 1e5),
      CubicBezier(3, 3, 3, 3, 3, 3, 3, 3),
  };
  // Ever shorter parts of one curved segment, down to the widths where the
  // search stops.
  const CubicBezier wave(0.1, 0.2, 0.35, 0.9, 0.71, -0.3, 1.05, 0.47);
  for (double w : {1e-2, 1e-4, 1e-6, 1e-8, 1e-10})
    for (double lo : {0.0, 0.137, 0.5 - w / 2, 1 - w}) out.push_back(wave.subSegment(lo, lo + w));
  return out;
}

TEST(ClipKernel, PointLocationGivesThePlainStepsBits) {
  int located = 0, unsettled = 0;
  for (const CubicBezier& c : piecesOfAllSizes()) {
    const double size = std::max(length(c.p3 - c.p0), 1e-300);
    for (double t : {0.0, 0.03, 0.25, 0.5, 0.77, 1.0}) {
      const GeomPoint on = c.evaluate(t);
      // On the piece, a rounding step off it, and well off it.
      for (double off : {0.0, 1e-12, 1e-3}) {
        const GeomPoint x{on.x + off * size, on.y - 0.5 * off * size};
        double u = -1, v = -1;
        const bool got = locatePointOnPiece(c, x, u);
        int steps = 0;
        const bool want = plainLocate(c, x, v, steps);
        EXPECT_EQ(got, want) << t << " " << off;
        EXPECT_TRUE(sameBits(u, v)) << u << " " << v;
        if (off == 0) {
          // A point of the piece is found on it, where the piece passes it.
          EXPECT_TRUE(got) << t;
          EXPECT_LE(length(c.evaluate(u) - x), kOnPieceDistance * onPieceScale(x));
        }
        located += got;
        unsettled += steps == 16;
      }
    }
  }
  EXPECT_GT(located, 100);
  // Cases where the steps run to their limit without settling are in the
  // table.
  EXPECT_GT(unsettled, 20);
}

// Newton steps on c[0] + c[1]·x + ... + c[5]·x⁵ from x, the value and the
// derivative each by its own Horner loop; false when a step meets a zero
// derivative, leaves the finite range or the steps run out.
bool plainNewton(const double c[6], double x, double tol, double& root) {
  for (int steps = 0; steps <= 200; ++steps) {
    double f = c[5], fp = 5 * c[5];
    for (int k = 4; k >= 0; --k) f = f * x + c[k];
    for (int k = 4; k >= 1; --k) fp = fp * x + k * c[k];
    if (fp == 0) return false;
    const double next = x - f / fp;
    if (std::fabs(next - x) <= tol) {
      root = next;
      return true;
    }
    if (!std::isfinite(next)) return false;
    x = next;
  }
  return false;
}

// Polynomials k·(x − r1)···(x − r5), of the kind the closest-point
// search makes them: roots near, inside and far outside [0, 1], double roots
// and coefficients of very different sizes.
TEST(ClipKernel, QuinticNewtonRootIsThePlainStepsRoot) {
  const std::vector<std::vector<double>> rootSets = {
      {0.3, 0.7, 2, -1, 5},       {0.5, 0.5, 0.5, 3, -3},         {1e-3, 0.999, 40, -40, 1e3},
      {0.25, 0.2500001, 7, 8, 9}, {-0.6, 1.7, 0.01, 0.02, 100.5}, {0.9, -20, -30, 3e4, 0.45}};
  int compared = 0;
  for (const auto& r : rootSets)
    for (double k : {1.0, 3e-7, 2.5e6})
      for (double x0 : {0.5, 0.0, 1.0, -2.0}) {
        // Expand k·Π(x − r_i) in ascending powers.
        double c[6] = {k, 0, 0, 0, 0, 0};
        for (int i = 0; i < 5; ++i) {
          for (int j = i + 1; j > 0; --j) c[j] = c[j - 1] - r[i] * c[j];
          c[0] = -r[i] * c[0];
        }
        double scale = 1;
        for (double v : c) scale = std::max(scale, kTiny * std::fabs(v));
        // The steps stop once a step is shorter than this.
        const double tol = 1e-8 * scale;
        double want = 0;
        if (!plainNewton(c, x0, tol, want)) continue;
        double re[5], im[5];
        int n = 0;
        solveQuintic(c, re, im, n, x0);
        ASSERT_GE(n, 1);
        EXPECT_TRUE(sameBits(re[0], want)) << re[0] << " " << want;
        // And it is one of the roots the polynomial was made from, up to
        // the length of the last step.
        double nearest = 1e300;
        for (double ri : r) nearest = std::min(nearest, std::fabs(re[0] - ri));
        EXPECT_LT(nearest, 1e-3 * std::max(1.0, std::fabs(re[0])) + 100 * tol);
        ++compared;
      }
  EXPECT_GT(compared, 50);
}

}  // namespace
}  // namespace qxgeom
