// Real roots of polynomials up to degree five.
#pragma once

namespace qxgeom {

// solveQuadratic takes a coefficient below this magnitude as zero: with a
// tiny a the equation is linear (root -c / b), with b tiny too it has none.
inline constexpr double kQuadraticTiny = 1.1920928955078125e-9;

// a·x² + b·x + c = 0; roots ascending; count 0..2.
int solveQuadratic(double a, double b, double c, double roots[2]);
// a·x³ + b·x² + c·x + d = 0; count 0..3 (trigonometric order when three).
int solveCubic(double a, double b, double c, double d, double roots[3]);
// Cube root of x >= 0 by a polynomial start and four Newton steps.
double cubeRoot(double x);
// Roots of solveQuadratic with 0 <= t <= 1, ascending.
int solveQuadraticInUnitInterval(double a, double b, double c, double roots[2]);

// Coefficients ascending (c[0] + c[1]·x + ...). Real roots come first in re;
// the count of real roots is written to count. Each returns 0.
//
// solveQuintic finds one real root by Newton iteration from x0 with random
// restarts (drawn from the shared random source), then the rest by deflation.
// The restarts are bounded; when no start converges, no root is reported.
int solveQuintic(const double c[6], double re[5], double im[5], int& count, double x0);
int solveQuartic(const double c[5], double re[4], double im[4], int& count);
int solveCubicCardano(const double c[4], double roots[3], int& count);
double signedCubeRoot(double x);

// Maximum number of Newton restarts of solveQuintic.
inline constexpr int kQuinticMaxRestarts = 256;

// Small scalar helpers.
double wrapAngle(double a);  // into [-π, π] by whole turns
int signOf(double x);  // -1, 0 or 1
double bernstein0(double t);
double bernstein1(double t);
double bernstein2(double t);
double bernstein3(double t);
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double max2(double a, double b) { return a > b ? a : b; }
inline double min2(double a, double b) { return a < b ? a : b; }
inline double max4(double a, double b, double c, double d) { return max2(max2(a, b), max2(c, d)); }
inline double min4(double a, double b, double c, double d) { return min2(min2(a, b), min2(c, d)); }

// Sort order of records that begin with a 32-bit tag followed by a double key:
// key ascending, then tag ascending.
template <typename R>
bool lessByKeyThenTag(const R& a, const R& b) {
  if (a.key() < b.key()) return true;
  if (a.key() == b.key()) return a.tag() - b.tag() < 0;
  return false;
}

}  // namespace qxgeom
