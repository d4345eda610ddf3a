/*
 * Checks the real-root solvers of degrees two to five on polynomials built from known roots, along
 * with the shared random source that the quintic solver draws from when it restarts. Coefficient
 * order differs between them: solveQuadratic and solveCubic take the highest power first as
 * separate arguments, the others an array with the constant term first. Roots are compared by
 * index where the order is part of the expectation, and through sorted() elsewhere. The source
 * keeps its state between calls, so tests that depend on it reset it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "qxgeom/Polynomial.h"
#include "qxgeom/SharedRandom.h"

using namespace qxgeom;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Copies the first n entries, leaving the caller's array in place so its indices still match the
// imaginary parts.
std::vector<double> sorted(const double* r, int n) {
  std::vector<double> v(r, r + n);
  std::sort(v.begin(), v.end());
  return v;
}
}  // namespace

TEST(SharedRandom, FollowsTheLinearCongruentialSequenceAndResets) {
  resetSharedRandom();
  // First draws of the generator from state 1.
  EXPECT_EQ(sharedRandomDraw(), 41);
  EXPECT_EQ(sharedRandomDraw(), 18467);
  EXPECT_EQ(sharedRandomDraw(), 6334);
  // Three draws have moved the state on, so seeing 41 again shows that the reset really goes back
  // to the start.
  resetSharedRandom();
  EXPECT_EQ(sharedRandomDraw(), 41);
}

// Roots are listed in the order the solver must write them, ascending even for a negative a.
struct QuadraticCase {
  double a, b, c;
  std::vector<double> roots;
};

TEST(SolveQuadratic, Table) {
  // With a = 1e-10 the quadratic term must be dropped: 2x - 4 = 0 gives exactly 2, while keeping
  // it would move that root by about 2e-10 and add one near -2e10.
  const QuadraticCase cases[] = {
      {1, -3, 2, {1, 2}},  {-1, 3, -2, {1, 2}}, {1, 2, 1, {-1}}, {1, 0, 1, {}},
      {1e-10, 2, -4, {2}}, {0, 0, 5, {}},       {1, 0, 0, {0}},  // b = 0 double root: 0, not 0/-0
      {kNaN, 1, 1, {}},
  };
  for (const auto& c : cases) {
    double r[2];
    int n = solveQuadratic(c.a, c.b, c.c, r);
    // A fatal check, because the loop below indexes both r and the expected roots by n.
    ASSERT_EQ(n, static_cast<int>(c.roots.size())) << c.a << " " << c.b << " " << c.c;
    for (int i = 0; i < n; ++i) EXPECT_DOUBLE_EQ(r[i], c.roots[static_cast<std::size_t>(i)]);
  }
}

TEST(SolveCubic, Table) {
  double r[3];
  ASSERT_EQ(solveCubic(1, -6, 11, -6, r), 3);
  EXPECT_NEAR(r[0], 3, 1e-12);  // trigonometric order 3, 1, 2
  EXPECT_NEAR(r[1], 1, 1e-12);
  EXPECT_NEAR(r[2], 2, 1e-12);
  ASSERT_EQ(solveCubic(1, 0, 0, -8, r), 1);
  EXPECT_NEAR(r[0], 2, 1e-12);
  // The tiny leading coefficient must fall through to x² - 3x + 2. Keeping it would shift the
  // roots by about 1e-8, far beyond the tolerance.
  ASSERT_EQ(solveCubic(1e-8, 1, -3, 2, r), 2);
  EXPECT_NEAR(r[0], 1, 1e-12);
  EXPECT_NEAR(r[1], 2, 1e-12);
  EXPECT_NEAR(cubeRoot(27), 3, 1e-14);
  EXPECT_NEAR(cubeRoot(0.001), 0.1, 1e-15);
}

TEST(SolveCubic, ExactDoubleRootIsKeptNotTurnedIntoNaN) {
  // (x - 1)²(x + 2) = x³ - 3x + 2: the polish step meets a zero derivative.
  double r[3];
  int n = solveCubic(1, 0, -3, 2, r);
  // Rounding may report the double root once or twice, so only the count's lower bound and the
  // extreme values are fixed.
  ASSERT_GE(n, 2);
  for (int i = 0; i < n; ++i) EXPECT_TRUE(std::isfinite(r[i]));
  auto v = sorted(r, n);
  EXPECT_NEAR(v.front(), -2, 1e-12);
  // Looser than for -2, since a rounding error e moves a double root by about the square root of
  // e.
  EXPECT_NEAR(v.back(), 1, 1e-6);
  // Triple root x³ = 0 and quadratic fall-through with b = 0.
  n = solveCubic(1, 0, 0, 0, r);
  ASSERT_GE(n, 1);
  for (int i = 0; i < n; ++i) EXPECT_EQ(r[i], 0);
  n = solveCubic(0, 1, 0, 0, r);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(r[0], 0);
}

TEST(SolveCubicCardano, AscendingThreeRootsAndOneRoot) {
  const double c1[4] = {-6, 11, -6, 1};
  double r[3];
  int n = 0;
  solveCubicCardano(c1, r, n);
  ASSERT_EQ(n, 3);
  EXPECT_NEAR(r[0], 1, 1e-12);
  EXPECT_NEAR(r[1], 2, 1e-12);
  EXPECT_NEAR(r[2], 3, 1e-12);
  const double c2[4] = {1, 1, 0, 1};  // x³ + x + 1
  solveCubicCardano(c2, r, n);
  ASSERT_EQ(n, 1);
  EXPECT_NEAR(r[0] * r[0] * r[0] + r[0] + 1, 0, 1e-12);
}

TEST(SolveQuartic, FourRealRootsPairsAndBiquadratic) {
  double re[4], im[4];
  int n = 0;
  const double four[5] = {24, -50, 35, -10, 1};  // (x-1)(x-2)(x-3)(x-4)
  solveQuartic(four, re, im, n);
  ASSERT_EQ(n, 4);
  auto v = sorted(re, 4);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[static_cast<std::size_t>(i)], i + 1, 1e-9);

  // Biquadratic x⁴ - 5x² + 4 = (x² - 1)(x² - 4): the resolvent's root gives w = 0.
  const double bi[5] = {4, 0, -5, 0, 1};
  solveQuartic(bi, re, im, n);
  ASSERT_EQ(n, 4);
  v = sorted(re, 4);
  const double expect[4] = {-2, -1, 1, 2};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[static_cast<std::size_t>(i)], expect[i], 1e-12);

  // x⁴ - 1: two real roots and a complex pair.
  const double mixed[5] = {-1, 0, 0, 0, 1};
  solveQuartic(mixed, re, im, n);
  // n counts real roots only; the complex pair follows them, so its imaginary part is read at
  // index 2, with either sign allowed.
  ASSERT_EQ(n, 2);
  v = sorted(re, 2);
  EXPECT_NEAR(v[0], -1, 1e-12);
  EXPECT_NEAR(v[1], 1, 1e-12);
  EXPECT_NEAR(std::fabs(im[2]), 1, 1e-12);

  // x⁴ + 1: no real root.
  const double none[5] = {1, 0, 0, 0, 1};
  solveQuartic(none, re, im, n);
  EXPECT_EQ(n, 0);
}

TEST(SolveQuintic, FindsAllRealRoots) {
  // (x-1)(x-2)(x-3)(x+1)(x+2)
  const double c[6] = {-12, 4, 15, -5, -3, 1};
  double re[5], im[5];
  int n = 0;
  resetSharedRandom();
  solveQuintic(c, re, im, n, 0.5);
  ASSERT_EQ(n, 5);
  auto v = sorted(re, 5);
  const double expect[5] = {-2, -1, 1, 2, 3};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(v[static_cast<std::size_t>(i)], expect[i], 1e-8);
}

TEST(SolveQuintic, ZeroDerivativeAtStartRestartsFromPerturbedStart) {
  // f(x) = x⁵ - 5x + 1 has f'(1) = 0.
  const double c[6] = {1, -5, 0, 0, 0, 1};
  double re[5], im[5];
  int n = 0;
  resetSharedRandom();
  solveQuintic(c, re, im, n, 1.0);
  ASSERT_GE(n, 1);
  EXPECT_NE(sharedRandomState(), 1u);  // a restart drew from the shared source
  for (int i = 0; i < n; ++i) {
    // The roots have no simple closed form, so each is put back into f and the residual checked.
    double x = re[i];
    EXPECT_NEAR(((((x * x) * x) * x) * x) - 5 * x + 1, 0, 1e-7);
  }
}

TEST(SolveQuintic, NonFiniteOrNonConvergingInputReturnsPromptlyWithoutRoots) {
  double re[5], im[5];
  // Starts at -1 so that the 0 expected below must have been written by the solver.
  int n = -1;
  const double withNaN[6] = {1, kNaN, 0, 0, 0, 1};
  const double withInf[6] = {1, 0, kInf, 0, 0, 1};
  solveQuintic(withNaN, re, im, n, 0.5);
  EXPECT_EQ(n, 0);
  solveQuintic(withInf, re, im, n, 0.5);
  EXPECT_EQ(n, 0);
  // Coefficients so large that iterates overflow: the bounded restarts end the search
  // (an unbounded search would hang here; the test runner's timeout catches that).
  const double huge[6] = {1e308, 1e308, 1e308, 1e308, 1e308, 1e308};
  solveQuintic(huge, re, im, n, 0.5);
}
