/*
 * Solves polynomials up to degree five and supplies small angle and weight helpers. Higher degrees
 * lean on lower ones: solveQuintic finds one real root by Newton steps and divides it out,
 * solveQuartic takes the rest through a cubic resolvent in solveCubicCardano, and a negligible
 * leading coefficient passes the work down a degree. solveQuadratic and solveCubic take
 * coefficients from the highest power down and return the root count. The array-based solvers take
 * them from the constant up, report through count and return 0.
 */
#include "qxgeom/Polynomial.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "qxgeom/SharedRandom.h"
#include "qxgeom/Types.h"
#include "qxgeom/TwoLanes.h"

namespace qxgeom {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Marks a slot in solveCubic that received no root.
constexpr double kAbsent = -1.7976931348623157e308;

// One Newton step on a·x³ + b·x² + c·x + d. At a zero derivative (an exact
// double root) or when the step leaves the finite range, the root is kept.
double polishCubicRoot(double a, double b, double c, double d, double x) {
  double deriv = (3 * a * x + 2 * b) * x + c;
  if (deriv == 0) return x;
  double next = x - (((a * x + b) * x + c) * x + d) / deriv;
  return std::isfinite(next) ? next : x;
}
}  // namespace

int signOf(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// Two roots come back in ascending order, a double root once. With a and b both negligible there
// are no roots, even if c is zero too.
int solveQuadratic(double a, double b, double c, double roots[2]) {
  if (std::fabs(a) < kQuadraticTiny) {
    if (std::fabs(b) > kQuadraticTiny) {
      roots[0] = c / (-b);
      return 1;
    }
    return 0;
  }
  double d = b * b - 4 * a * c;
  if (d > 0) {
    double s = std::sqrt(d);
    double r0, r1;
    // -b and the square root are combined with equal signs, so they never cancel; the other root
    // follows from the product c / a. For x² - 3x + 2, s = 1, r0 = 4 / 4 = 1 and r1 = 4 / 2 = 2.
    if (b >= 0) {
      r0 = (-b - s) / (2 * a);
      r1 = 2 * c / (-b - s);
    } else {
      r0 = 2 * c / (s - b);
      r1 = (s - b) / (2 * a);
    }
    // Dividing by a negative a reverses the order of the two roots.
    if (a < 0) std::swap(r0, r1);
    roots[0] = r0;
    roots[1] = r1;
    return 2;
  }
  if (d == 0) {
    // With b = 0 the discriminant forces c = 0 and the double root is 0
    // (2c / -b would be 0 / -0).
    roots[0] = b == 0 ? 0.0 : 2 * c / (-b);
    return 1;
  }
  return 0;
}

// Meant for positive x. The exponent is split so that a multiple of three can be taken out,
// leaving mm in [0.125, 1) for a quadratic first guess, which four Newton steps then refine. For x
// = 8: m = 0.5, e = 4, r = -2, e3 = 2, mm = 0.125, and the first guess is about 2.03.
double cubeRoot(double x) {
  int e = 0;
  double m = std::frexp(x, &e);
  int r = e % 3;
  if (r > 0) r -= 3;
  int e3 = (e - r) / 3;
  double mm = std::ldexp(m, r);
  double y =
      std::ldexp((1.072301983833313 - 0.4694611728191376 * mm) * mm + 0.3812513053417206, e3);
  const double third = x / 3;
  const double twoThirds = 2.0 / 3.0;
  for (int i = 0; i < 4; ++i) y = third / (y * y) + twoThirds * y;
  return y;
}

int solveCubic(double a, double b, double c, double d, double roots[3]) {
  if (std::fabs(a) < kTiny) return solveQuadratic(b, c, d, roots);
  double B = b / a, C = c / a;
  double Q = (3 * C - B * B) / 9;
  double R = (9 * B * C - 27 * (d / a) - 2 * B * B * B) / 54;
  double D = Q * Q * Q + R * R;
  double x[3] = {kAbsent, kAbsent, kAbsent};
  if (D >= 0) {
    double s = std::sqrt(D);
    // signOf restores the sign that fabs removed and also makes the term exactly 0 for a zero
    // argument, which the steps in cubeRoot would not reach.
    double S = signOf(R + s) * cubeRoot(std::fabs(R + s));
    double T = signOf(R - s) * cubeRoot(std::fabs(R - s));
    x[0] = S + T - B / 3;
    // S equal to T means a double root, which is listed twice: x³ - 3x + 2 has Q = -1, R = -1, D =
    // 0 and gives -2, 1, 1.
    if (std::fabs(std::sqrt(3.0) * (S - T) / 2) == 0) {
      x[1] = -B / 3 - (S + T) / 2;
      x[2] = x[1];
    }
  } else if (D < 0) {
    // Three real roots, in the order largest, smallest, middle; a caller that needs them sorted
    // must do it.
    double theta = std::acos(R / std::sqrt(-(Q * Q * Q)));
    double g = 2 * std::sqrt(-Q);
    x[0] = g * std::cos(theta / 3) - B / 3;
    x[1] = g * std::cos((theta + 2 * kPi) / 3) - B / 3;
    x[2] = g * std::cos((theta + 4 * kPi) / 3) - B / 3;
  }
  int n = 0;
  for (double v : x)
    if (v != kAbsent) roots[n++] = polishCubicRoot(a, b, c, d, v);
  return n;
}

// Both ends of the interval count, and a root that is not a number fails the test.
int solveQuadraticInUnitInterval(double a, double b, double c, double roots[2]) {
  double r[2];
  int n = solveQuadratic(a, b, c, r);
  int k = 0;
  for (int i = 0; i < n; ++i)
    if (r[i] >= 0 && r[i] <= 1) roots[k++] = r[i];
  return k;
}

// std::pow gives NaN for a negative base with a fractional exponent, so the sign is handled apart.
double signedCubeRoot(double x) {
  if (x == 0) return 0;
  double r = std::pow(std::fabs(x), 1.0 / 3.0);
  return x < 0 ? -r : r;
}

int solveCubicCardano(const double c[4], double roots[3], int& count) {
  count = 0;
  if (std::fabs(c[3]) > kTiny) {
    double f = c[2] / (3 * c[3]);
    double Q = c[1] / (3 * c[3]) - f * f;
    double R = -(2 * f * f * f - (f * c[1] - c[0]) / c[3]) / 2;
    double D = R * R + Q * Q * Q;
    if (D < 0) {
      double rho = std::sqrt(-(Q * Q * Q));
      // Rounding can push the ratio just past 1, where acos would give NaN.
      double phi = std::acos(std::clamp(R / rho, -1.0, 1.0));
      double k = 2 * std::sqrt(-Q);
      double r[3] = {k * std::cos(phi / 3) - f, k * std::cos((phi + 2 * kPi) / 3) - f,
                     k * std::cos((phi + 4 * kPi) / 3) - f};
      std::sort(r, r + 3);
      for (double v : r) roots[count++] = v;
    } else if (D >= 0) {
      double s = std::sqrt(D);
      // One root is reported here, also when D is 0: x³ - 3x + 2 gives only -2, while solveCubic
      // lists the double root 1 as well.
      roots[count++] = signedCubeRoot(R - s) + signedCubeRoot(R + s) - f;
    }
  } else if (std::fabs(c[2]) > kTiny) {
    double e = c[1] / (2 * c[2]);
    double delta = e * e - c[0] / c[2];
    if (delta > 0) {
      double s = std::sqrt(delta);
      roots[count++] = -e - s;
      roots[count++] = -e + s;
    }
  } else if (std::fabs(c[1]) > kTiny) {
    roots[count++] = -c[0] / c[1];
  }
  // One Newton step on the full polynomial takes out rounding from the closed forms. It serves the
  // lower-degree branches too.
  for (int i = 0; i < count; ++i) {
    double x = roots[i];
    double deriv = 3 * c[3] * x * x + 2 * c[2] * x + c[1];
    if (deriv == 0) continue;
    double next = x - (c[3] * x * x * x + c[2] * x * x + c[1] * x + c[0]) / deriv;
    if (std::isfinite(next)) roots[i] = next;
  }
  return 0;
}

// Real roots come first and count covers only them; complex roots follow in the remaining slots,
// and unused slots stay NaN. If c[4] is negligible, only real roots are filled in.
int solveQuartic(const double c[5], double re[4], double im[4], int& count) {
  count = 0;
  for (int i = 0; i < 4; ++i) re[i] = im[i] = kNaN;
  if (std::fabs(c[4]) < kTiny) {
    double r[3];
    int n = 0;
    solveCubicCardano(c, r, n);
    for (int i = 0; i < n; ++i) {
      re[i] = r[i];
      im[i] = 0;
    }
    count = n;
    return 0;
  }
  const double c3_2 = c[3] * c[3], c3_3 = c3_2 * c[3], c3_4 = c3_3 * c[3];
  const double c4_2 = c[4] * c[4], c4_3 = c4_2 * c[4], c4_4 = c4_3 * c[4];
  // Substituting x = y + shift removes the cubic term and leaves y⁴ + p·y² + q·y + r.
  const double p = (8 * c[4] * c[2] - 3 * c3_2) / (8 * c4_2);
  const double q = (c3_3 - 4 * c[4] * c[3] * c[2] + 8 * c[1] * c4_2) / (8 * c4_3);
  const double r =
      (16 * c[4] * c3_2 * c[2] - 3 * c3_4 - 64 * c4_2 * c[3] * c[1] + 256 * c4_3 * c[0]) /
      (256 * c4_4);
  const double shift = -c[3] / (4 * c[4]);

  double res[4] = {4 * p * r - q * q, -8 * r, -4 * p, 8};
  double mr[3];
  int mn = 0;
  solveCubicCardano(res, mr, mn);
  if (mn == 0) return 0;
  // The resolvent equals -q² at m = p/2 and grows without bound, so its largest real root is at
  // least p/2. That keeps v from being negative, apart from rounding.
  double m = mr[0];
  for (int i = 1; i < mn; ++i) m = std::max(m, mr[i]);
  const double v = 2 * m - p;
  const double w = std::sqrt(v);

  int n = 0;
  double cre[4], cim[4];
  int nc = 0;
  auto addReal = [&](double y) {
    re[n] = y + shift;
    im[n] = 0;
    ++n;
  };
  auto addPair = [&](double a, double b) {
    cre[nc] = a + shift;
    cim[nc] = b;
    ++nc;
    cre[nc] = a + shift;
    cim[nc] = -b;
    ++nc;
  };

  // Biquadratic (q = 0, m = p/2): w vanishes, or is rounding noise that would
  // make d = q/(2w) meaningless. Solve y⁴ + p·y² + r = 0 as a quadratic in y².
  const double vScale = std::max({1.0, std::fabs(p), std::fabs(m)});
  // The negated test also catches a NaN w, the square root of a v that rounding left just below
  // zero.
  if (!(w > 0) || v <= 1e-12 * vScale) {
    // For y⁴ - 5y² + 4, disc = 9 and z = 1 and 4, giving ±1 and ±2.
    double disc = p * p - 4 * r;
    if (disc >= 0) {
      double s = std::sqrt(disc);
      double z[2] = {(-p - s) / 2, (-p + s) / 2};
      for (double zz : z) {
        if (zz >= 0) {
          double y = std::sqrt(zz);
          addReal(y);
          addReal(-y);
        } else {
          addPair(0, std::sqrt(-zz));
        }
      }
    } else if (disc < 0) {
      std::complex<double> z(-p / 2, std::sqrt(-disc) / 2);
      std::complex<double> y1 = std::sqrt(z);
      std::complex<double> y2 = std::sqrt(std::conj(z));
      // Conjugates sit two slots apart here, at 0 and 2 and at 1 and 3, unlike the neighbours that
      // addPair writes.
      cre[0] = y1.real() + shift;
      cim[0] = y1.imag();
      cre[1] = -y1.real() + shift;
      cim[1] = -y1.imag();
      cre[2] = y2.real() + shift;
      cim[2] = y2.imag();
      cre[3] = -y2.real() + shift;
      cim[3] = -y2.imag();
      nc = 4;
    }
  } else {
    // The quartic splits into y² - w·y + m + d and y² + w·y + m - d. B and V are their
    // discriminants, so the sign of each decides whether that factor gives two real roots or a
    // conjugate pair.
    const double d = q / (2 * w);
    const double B = v - 4 * (m + d);
    const double V = v - 4 * (m - d);
    if (B >= 0 && V >= 0) {
      addReal((w + std::sqrt(B)) / 2);
      addReal((w - std::sqrt(B)) / 2);
      addReal((std::sqrt(V) - w) / 2);
      addReal((-w - std::sqrt(V)) / 2);
    } else if (B >= 0 && V < 0) {
      addReal((w + std::sqrt(B)) / 2);
      addReal((w - std::sqrt(B)) / 2);
      addPair(-w / 2, std::sqrt(-V) / 2);
    } else if (B < 0 && V >= 0) {
      addReal((std::sqrt(V) - w) / 2);
      addReal((-w - std::sqrt(V)) / 2);
      addPair(w / 2, std::sqrt(-B) / 2);
    } else if (B < 0 && V < 0) {
      addPair(-w / 2, std::sqrt(-V) / 2);
      addPair(w / 2, std::sqrt(-B) / 2);
    }
  }
  count = n;
  for (int i = 0; i < nc && n + i < 4; ++i) {
    re[n + i] = cre[i];
    im[n + i] = cim[i];
  }
  return 0;
}

// x0 is the starting point for Newton. On success re[0] holds the root it found and the others
// follow unsorted; if the restarts run out, count stays 0 and the arrays stay NaN.
int solveQuintic(const double c[6], double re[5], double im[5], int& count, double x0) {
  count = 0;
  for (int i = 0; i < 5; ++i) re[i] = im[i] = kNaN;
  double scale = 1;
  for (int i = 0; i < 6; ++i) {
    // Non-finite coefficients have no meaningful roots: answer at once.
    if (!std::isfinite(c[i])) return 0;
    scale = std::max(scale, kTiny * std::fabs(c[i]));
  }
  if (std::fabs(c[5]) < kTiny) {
    solveQuartic(c, re, im, count);
    // solveQuartic fills four slots only, so the fifth is marked unused.
    re[4] = im[4] = kNaN;
    return 0;
  }
  const double tol = 1e-8 * scale;
  // Sets how far a restart may jump; the sign does not matter, as the jump goes either way.
  const double u = std::fabs(c[0]) > 1 ? c[0] : 1;
  double x = x0;
  int steps = 0;
  int restarts = 0;
  bool converged = false;
  double root = 0;
  // The polynomial (low half) and its derivative (high half) in one
  // register: per half the same Horner steps as one at a time; the value
  // takes one step more.
  const TwoLanes h5 = {c[5], 5 * c[5]}, h4 = {c[4], 4 * c[4]}, h3 = {c[3], 3 * c[3]};
  const TwoLanes h2 = {c[2], 2 * c[2]}, h1 = {c[1], c[1]};
  const double c0 = c[0];
  while (true) {
    const TwoLanes both = (((h5 * x + h4) * x + h3) * x + h2) * x + h1;
    double f = both[0] * x + c0;
    double fp = both[1];
    double next = 0;
    bool restart = fp == 0 || steps > 200;
    if (!restart) {
      next = x - f / fp;
      ++steps;
      // A NaN or infinite next fails this comparison, so it cannot pass as converged.
      if (std::fabs(next - x) <= tol) {
        converged = true;
        root = next;
        break;
      }
      // A non-finite iterate stays non-finite until the step limit forces
      // the same restart: take it now.
      if (!std::isfinite(next)) restart = true;
    }
    if (restart) {
      if (restarts == kQuinticMaxRestarts) break;
      ++restarts;
      int r = sharedRandomDraw();
      // A draw from 0 to 32767 gives a factor in [-1, 1). The jump starts from the previous
      // starting point, not from the caller's x0, so restarts wander.
      x0 = x0 + (2.0 * r / 32768 - 1) * u;
      x = x0;
      steps = 0;
      continue;
    }
    x = next;
  }
  if (!converged) return 0;
  double q[5];
  // Synthetic division by (x - root); the remainder, close to zero at a root, is dropped.
  q[4] = c[5];
  q[3] = c[4] + root * q[4];
  q[2] = c[3] + root * q[3];
  q[1] = c[2] + root * q[2];
  q[0] = c[1] + root * q[1];
  int n = 0;
  solveQuartic(q, re + 1, im + 1, n);
  re[0] = root;
  im[0] = 0;
  count = n + 1;
  return 0;
}

// Angles from -π to π, both ends included, stay as they are. Others lose whole turns in one step:
// 4 becomes 4 - 2π, about -2.28.
double wrapAngle(double a) {
  constexpr double twoPi = 2 * kPi;
  if (!std::isfinite(a)) return a;
  if (a > kPi || a < -kPi) a -= twoPi * std::floor((a + kPi) / twoPi);
  return a;
}

// The four weights add up to 1 for every t; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
double bernstein0(double t) { return (1 - t) * (1 - t) * (1 - t); }
double bernstein1(double t) { return 3 * t * (1 - t) * (1 - t); }
double bernstein2(double t) { return 3 * t * t * (1 - t); }
double bernstein3(double t) { return t * t * t; }

}  // namespace qxgeom
