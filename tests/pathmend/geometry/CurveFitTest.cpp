// Fits of one segment to runs, judged by an independent dense sampler (the largest
// distance between the fit and the run both ways), and the arc length against polylines.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pathmend/geometry/CurveFit.h"

namespace pathmend::geometry {
namespace {

double dist(const GeomPoint& a, const GeomPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

GeomPoint at(const CubicBezier& s, double t) {
  const double u = 1 - t;
  return {u * u * u * s.p0.x + 3 * u * u * t * s.p1.x + 3 * u * t * t * s.p2.x + t * t * t * s.p3.x,
          u * u * u * s.p0.y + 3 * u * u * t * s.p1.y + 3 * u * t * t * s.p2.y +
              t * t * t * s.p3.y};
}

std::vector<GeomPoint> dense(const std::vector<CubicBezier>& run, int per = 400) {
  std::vector<GeomPoint> out;
  for (const CubicBezier& s : run)
    for (int i = 0; i <= per; ++i) out.push_back(at(s, double(i) / per));
  return out;
}

// The distance from p to the polyline through `line`.
double toPolyline(const GeomPoint& p, const std::vector<GeomPoint>& line) {
  double best = INFINITY;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const GeomPoint a = line[i], b = line[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
    best = std::min(best, dist(p, {a.x + t * dx, a.y + t * dy}));
  }
  return best;
}

// The larger of the two one-sided largest distances between the densely sampled curves
// (points of one against the polyline of the other).
double hausdorff(const std::vector<GeomPoint>& a, const std::vector<GeomPoint>& b) {
  const auto oneWay = [](const std::vector<GeomPoint>& x, const std::vector<GeomPoint>& y) {
    double worst = 0;
    for (const GeomPoint& p : x) worst = std::max(worst, toPolyline(p, y));
    return worst;
  };
  return std::max(oneWay(a, b), oneWay(b, a));
}

double polylineLength(const CubicBezier& s) {
  double total = 0;
  GeomPoint last = s.p0;
  for (int i = 1; i <= 100000; ++i) {
    const GeomPoint p = at(s, i / 100000.0);
    total += dist(last, p);
    last = p;
  }
  return total;
}

GeomPoint direction(const GeomPoint& v) {
  const double l = std::hypot(v.x, v.y);
  return {v.x / l, v.y / l};
}

// A run cut from one cubic, with a guess of the right directions and wrong lengths, is
// found again: the fit lies on the run and its handles keep their directions.
TEST(PathmendFit, ARunCutFromOneCubicIsFoundAgain) {
  const CubicBezier whole(0, 0, 40, 120, 160, 130, 200, 10);
  std::vector<CubicBezier> run;
  const auto [a, rest] = whole.splitAt(0.3);
  const auto [b, c] = rest.splitAt(0.5);
  run = {a, b, c};
  for (const auto& [fs, fe] : {std::pair{0.5, 1.6}, {1.7, 0.4}, {1.0, 1.0}}) {
    CubicBezier fit = whole;
    fit.p1 = {whole.p0.x + (whole.p1.x - whole.p0.x) * fs,
              whole.p0.y + (whole.p1.y - whole.p0.y) * fs};
    fit.p2 = {whole.p3.x + (whole.p2.x - whole.p3.x) * fe,
              whole.p3.y + (whole.p2.y - whole.p3.y) * fe};
    const double before = hausdorff(dense({fit}), dense(run));
    const double e = fitBezierRun(fit, run, false);
    const double after = hausdorff(dense({fit}), dense(run));
    EXPECT_LT(after, 0.05) << fs << " " << fe << " (guess " << before << ")";
    EXPECT_LT(e, 0.5) << fs << " " << fe;
    EXPECT_EQ(fit.p0, whole.p0);
    EXPECT_EQ(fit.p3, whole.p3);
    const GeomPoint d1 = direction(fit.p1 - fit.p0), w1 = direction(whole.p1 - whole.p0);
    const GeomPoint d2 = direction(fit.p2 - fit.p3), w2 = direction(whole.p2 - whole.p3);
    EXPECT_NEAR(d1.x, w1.x, 1e-12);
    EXPECT_NEAR(d1.y, w1.y, 1e-12);
    EXPECT_NEAR(d2.x, w2.x, 1e-12);
    EXPECT_NEAR(d2.y, w2.y, 1e-12);
  }
}

// The least-squares lengths and their refinement for the error, judged by the cubic the run
// was cut from: its own handles are found from wrong lengths, a handle of no length stays
// so, and a guess within its chord keeps the result there.
TEST(PathmendFit, HandleLengthsFindTheCubicARunWasCutFrom) {
  const CubicBezier whole(0, 0, 40, 120, 160, 130, 200, 10);
  const auto [a, rest] = whole.splitAt(0.3);
  const auto [b, c] = rest.splitAt(0.5);
  const std::vector<CubicBezier> run = {a, b, c};
  const FitMeasures m = fitMeasuresOf(whole, run);
  for (const auto& [fs, fe] : {std::pair{0.5, 1.6}, {1.7, 0.4}, {0.25, 0.25}, {3.0, 2.5}}) {
    CubicBezier guess = whole;
    guess.p1 = whole.p0 + (whole.p1 - whole.p0) * fs;
    guess.p2 = whole.p3 + (whole.p2 - whole.p3) * fe;
    // Least squares over points paired with parameters it guessed: within a tenth of the
    // handles' lengths, whatever the guess's lengths.
    const CubicBezier ls = leastSquaresHandles(guess, run, false);
    EXPECT_LT(dist(ls.p1, whole.p1), 0.1 * dist(whole.p1, whole.p0)) << fs << " " << fe;
    EXPECT_LT(dist(ls.p2, whole.p2), 0.1 * dist(whole.p2, whole.p3)) << fs << " " << fe;
    CubicBezier refined = guess;
    const double start = fitError(guess, run, 16, m);
    const double e = refineHandleLengths(refined, run, m, false);
    EXPECT_LE(e, start);
    EXPECT_EQ(e, fitError(refined, run, 16, m));
    EXPECT_LT(dist(refined.p1, whole.p1), 1e-3) << fs << " " << fe;
    EXPECT_LT(dist(refined.p2, whole.p2), 1e-3) << fs << " " << fe;
    EXPECT_EQ(refined.p0, whole.p0);
    EXPECT_EQ(refined.p3, whole.p3);
  }
  // From the least-squares lengths the refinement keeps the cubic.
  CubicBezier refined = leastSquaresHandles(whole, run, false);
  refineHandleLengths(refined, run, m, false);
  EXPECT_LT(hausdorff(dense({refined}), dense(run)), 1e-3);

  // A start handle of no length stays so; the end handle is still found.
  const CubicBezier noStart(0, 0, 0, 0, 70, 130, 200, 10);
  const auto [x, y] = noStart.splitAt(0.4);
  const std::vector<CubicBezier> two = {x, y};
  CubicBezier guess = noStart;
  guess.p2 = noStart.p3 + (noStart.p2 - noStart.p3) * 0.3;
  const CubicBezier ls = leastSquaresHandles(guess, two, false);
  EXPECT_EQ(ls.p1, ls.p0);
  EXPECT_LT(dist(ls.p2, noStart.p2), 0.1 * dist(noStart.p2, noStart.p3));
  CubicBezier r = ls;
  refineHandleLengths(r, two, fitMeasuresOf(r, two), false);
  EXPECT_EQ(r.p1, r.p0);
  EXPECT_LT(dist(r.p2, noStart.p2), 1e-3);

  // The best handles of this run reach beyond its chord's ends; a guess within the chord
  // keeps its handles there, along their directions.
  const CubicBezier wide(0, 0, 160, 90, -60, 90, 100, 0);
  const auto [w1, w2] = wide.splitAt(0.5);
  const std::vector<CubicBezier> wideRun = {w1, w2};
  CubicBezier within = wide;
  within.p1 = wide.p0 + (wide.p1 - wide.p0) * 0.3;
  within.p2 = wide.p3 + (wide.p2 - wide.p3) * 0.3;
  ASSERT_TRUE(handlesWithinChord(within));
  EXPECT_FALSE(handlesWithinChord(leastSquaresHandles(within, wideRun, false)));
  CubicBezier kept = leastSquaresHandles(within, wideRun, true);
  EXPECT_LE(kept.p1.x, 100 + 1e-9);
  EXPECT_GE(kept.p2.x, -1e-9);
  refineHandleLengths(kept, wideRun, fitMeasuresOf(kept, wideRun), true);
  EXPECT_TRUE(handlesWithinChord(kept));
  const GeomPoint d1 = direction(kept.p1 - kept.p0), w = direction(wide.p1 - wide.p0);
  EXPECT_NEAR(d1.x, w.x, 1e-12);
  EXPECT_NEAR(d1.y, w.y, 1e-12);
}

// Four segments of a half circle: one cubic cannot follow it exactly, but the fit must
// come within the known best of about 1.9 % of the radius (a bound with room: 3 %).
TEST(PathmendFit, AHalfCircleFitsNearTheBestOneCubicCan) {
  const double r = 100, k = 0.5522847498307936 * r;
  std::vector<CubicBezier> run;
  for (int q = 0; q < 2; ++q) {
    // Quarter circles from angle q·90° to (q + 1)·90°, each cut in two.
    const double a0 = q * std::numbers::pi / 2, a1 = a0 + std::numbers::pi / 2;
    const GeomPoint s{r * std::cos(a0), r * std::sin(a0)}, e{r * std::cos(a1), r * std::sin(a1)};
    const CubicBezier quarter(s, {s.x - k * std::sin(a0), s.y + k * std::cos(a0)},
                              {e.x + k * std::sin(a1), e.y - k * std::cos(a1)}, e);
    const auto [x, y] = quarter.splitAt(0.5);
    run.push_back(x);
    run.push_back(y);
  }
  CubicBezier fit(r, 0, r, 50, -r, 50, -r, 0);
  fitBezierRun(fit, run, false);
  EXPECT_LT(hausdorff(dense({fit}), dense(run)), 0.03 * r);
}

TEST(PathmendFit, StraightRunsAndZeroHandlesAreLeftAlone) {
  // Along the chord within 0.0012 of it, advancing: 0 and the guess untouched.
  const std::vector<CubicBezier> straight = {CubicBezier(0, 0, 10, 0.05, 20, -0.05, 30, 0.02),
                                             CubicBezier(30, 0.02, 40, 0.1, 60, 0, 100, 0)};
  CubicBezier guess(0, 0, 20, 5, 80, 5, 100, 0);
  const CubicBezier kept = guess;
  EXPECT_EQ(fitBezierRun(guess, straight, false), 0);
  EXPECT_EQ(guess, kept);
  // Turning back along the chord is no straight run.
  const std::vector<CubicBezier> back = {CubicBezier(0, 0, 10, 0, 20, 0, 60, 0),
                                         CubicBezier(60, 0, 50, 0, 70, 0, 100, 0)};
  CubicBezier other(0, 0, 30, 0, 70, 0, 100, 0);
  EXPECT_GT(fitBezierRun(other, back, false), 0);

  // A zero start handle stays zero: every change multiplies its length.
  const std::vector<CubicBezier> run = {CubicBezier(0, 0, 0, 0, 50, 80, 100, 80),
                                        CubicBezier(100, 80, 150, 80, 200, 40, 200, 0)};
  CubicBezier zero(0, 0, 0, 0, 200, 90, 200, 0);
  fitBezierRun(zero, run, false);
  EXPECT_EQ(zero.p1, zero.p0);
}

TEST(PathmendFit, MeasuresArcLengthAndChordTest) {
  // Joints: interior anchors; samples max(5, 16 div n) - 1 a segment.
  const CubicBezier s1(0, 0, 10, 10, 20, 10, 30, 0), s2(30, 0, 40, -10, 50, -10, 60, 0),
      s3(60, 0, 70, 10, 80, 10, 90, 0);
  const CubicBezier fit(0, 0, 30, 30, 60, -30, 90, 0);
  const std::vector<CubicBezier> three = {s1, s2, s3};
  FitMeasures m = fitMeasuresOf(fit, three);
  ASSERT_EQ(m.joints.size(), 2u);
  EXPECT_EQ(m.joints[0], s1.p3);
  EXPECT_EQ(m.joints[1], s2.p3);
  EXPECT_EQ(m.samples.size(), 12u);
  const std::vector<CubicBezier> one = {s1};
  m = fitMeasuresOf(s1, one);
  EXPECT_TRUE(m.joints.empty());
  EXPECT_EQ(m.samples.size(), 15u);
  EXPECT_EQ(fitMeasuresOf(fit, std::vector<CubicBezier>{s1, s2}).samples.size(), 14u);
  // The run measured against itself: nothing but the clipping's rounding.
  EXPECT_LT(fitError(s1, one, 16, m), 1e-3);

  for (const CubicBezier& s :
       {s1, CubicBezier(0, 0, 0, 0, 30, 40, 30, 40), CubicBezier(0, 0, 100, 100, 0, 100, 100, 0),
        CubicBezier(0, 0, 200, 50, -100, 50, 100, 0)}) {
    double l = 0;
    bezierArcLength(s, 12, l, 0.001);
    EXPECT_NEAR(l, polylineLength(s), 1e-3 * polylineLength(s));
  }
  double l = 0;
  bezierArcLength(CubicBezier(0, 0, 0, 0, 30, 40, 30, 40), 12, l, 25);
  EXPECT_DOUBLE_EQ(l, 50);

  EXPECT_TRUE(handlesWithinChord(CubicBezier(0, 0, 30, 50, 70, 50, 100, 0)));
  EXPECT_FALSE(handlesWithinChord(CubicBezier(0, 0, -10, 50, 70, 50, 100, 0)));
  EXPECT_FALSE(handlesWithinChord(CubicBezier(0, 0, 30, 50, 110, 50, 100, 0)));
  // In the chord's own frame: a chord running down and left.
  EXPECT_TRUE(handlesWithinChord(CubicBezier(100, 100, 80, 60, 30, 40, 0, 0)));
  EXPECT_FALSE(handlesWithinChord(CubicBezier(100, 100, 120, 120, 30, 40, 0, 0)));
}

// Runs of 2 to 20 smooth segments through points of a wobbly curve made by plain
// arithmetic (no library functions), each with a guess from its end tangents at a third of
// its chord.
struct TracedRun {
  std::vector<CubicBezier> run;
  CubicBezier guess;
};
std::vector<TracedRun> tracedRuns() {
  std::vector<GeomPoint> pts;
  constexpr int n = 160;
  for (int i = 0; i <= n + 2; ++i) {
    const double u = -3 + 6.0 * i / n, w = 1 + u * u;
    pts.push_back({200 * (1 - u * u) / w + 9 * u * u * u / (1 + u * u * u * u),
                   400 * u / w + 5 * u * u / (4 + u * u)});
  }
  std::vector<CubicBezier> segs;
  for (int i = 1; i + 2 < static_cast<int>(pts.size()); ++i) {
    const GeomPoint p0 = pts[i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[i + 2];
    segs.emplace_back(p1, p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
  }
  std::vector<TracedRun> out;
  std::size_t at = 0;
  for (int k : {2, 3, 5, 8, 13, 4, 6, 20, 7, 9, 11, 16, 10, 12}) {
    TracedRun r;
    r.run.assign(segs.begin() + static_cast<std::ptrdiff_t>(at),
                 segs.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(k)));
    at += static_cast<std::size_t>(k);
    const CubicBezier &first = r.run.front(), &last = r.run.back();
    const double chord = length(last.p3 - first.p0);
    const GeomPoint t0 = first.p1 - first.p0, t1 = last.p2 - last.p3;
    r.guess = CubicBezier(first.p0, first.p0 + t0 * (chord / 3 / length(t0)),
                          last.p3 + t1 * (chord / 3 / length(t1)), last.p3);
    out.push_back(std::move(r));
  }
  return out;
}

// The fits of the traced runs come out to the bit as kept here (the outputs of the fit
// since its handle lengths are found by least squares and refined for the error): the
// error and both handles.
TEST(PathmendFit, TracedRunsFitToTheBitAsBefore) {
  const std::vector<TracedRun> runs = tracedRuns();
  struct Kept {
    double error, x1, y1, x2, y2;
  };
  static constexpr Kept kKept[] = {
      {0x1.5e361e46435cep-11, -0x1.42fa4d045354ap+7, -0x1.da6cf3d5c14bep+6, -0x1.41be7dbb996d2p+7,
       -0x1.ddd112bb521ecp+6},
      {0x1.2e5207d85dbe3p-10, -0x1.3e7564b354454p+7, -0x1.e6b040cd23fap+6, -0x1.3c71fbafff246p+7,
       -0x1.ebfbd8a5cb4f6p+6},
      {0x1.d4d4bc7e9e53ap-9, -0x1.36ad901fad9d3p+7, -0x1.fac433b5ce409p+6, -0x1.32d0ab77c83e9p+7,
       -0x1.021bcb3954c34p+7},
      {0x1.9387431a02bc1p-7, -0x1.2758de1970975p+7, -0x1.0f7b5fdd995d3p+7, -0x1.1f78ad39c137ep+7,
       -0x1.17e6249e550aap+7},
      {0x1.05140e7fb643ap-4, -0x1.053b769b01394p+7, -0x1.318a39051544ep+7, -0x1.e310b8b23c8d5p+6,
       -0x1.4164ab7c7ab37p+7},
      {0x1.da270a712509dp-7, -0x1.a8aad184b7241p+6, -0x1.547189cfe6602p+7, -0x1.977e6710f234ap+6,
       -0x1.599dbdf90933cp+7},
      {0x1.55b5cea47683dp-5, -0x1.66264fe7f8ea8p+6, -0x1.6713c69a109b9p+7, -0x1.45b703e9f9521p+6,
       -0x1.6e869814488afp+7},
      {0x1.0e168dba8be55p-2, -0x1.76a416324b67cp+4, -0x1.9a29f13b8df6ep+7, 0x1.d6dd314632df8p+4,
       -0x1.934bd73b6589bp+7},
      {0x1.0bca2b6bbcdccp-2, 0x1.914a5306b20d7p+6, -0x1.5c6af3a437caep+7, 0x1.eced0108c3bc8p+6,
       -0x1.3d14c3f9baf2bp+7},
      {0x1.ee8e7091aac39p-4, 0x1.5ad243b8171ddp+7, -0x1.b4408295a6964p+6, 0x1.7f86efbf85558p+7,
       -0x1.15fb7e514a114p+6},
      {0x1.771e349146a86p-3, 0x1.9b608e2d2fd41p+7, 0x1.6a56c017ee858p+4, 0x1.80f34b101cce6p+7,
       0x1.34aa61da9c9ebp+6},
      {0x1.7090203b1c2fbp-2, 0x1.fec133ddd4acap+6, 0x1.478f2054f2019p+7, 0x1.35171a4213424p+6,
       0x1.87f95b9bf49eap+7},
      {0x1.e57e24171e862p-3, -0x1.71abe8c3da36p+1, 0x1.93f3eb377c1a4p+7, -0x1.8dfdfa85edda9p+4,
       0x1.90d3f689b0de1p+7},
      {0x1.222485c2e705ep-3, -0x1.05ab798d56ce3p+6, 0x1.7b75bd8cb928dp+7, -0x1.491621ce43d52p+6,
       0x1.6d9b1835be6d4p+7},
  };
  EXPECT_EQ(runs.size(), std::size(kKept));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    CubicBezier fit = runs[i].guess;
    const double e = fitBezierRun(fit, runs[i].run, false);
    // QX_PRINT_FITS prints the table afresh (for a deliberate change of the fits).
    if (std::getenv("QX_PRINT_FITS"))
      std::printf("      {%a, %a, %a, %a, %a},\n", e, fit.p1.x, fit.p1.y, fit.p2.x, fit.p2.y);
    if (i >= std::size(kKept)) continue;
    EXPECT_EQ(e, kKept[i].error) << i;
    EXPECT_EQ(fit.p1.x, kKept[i].x1) << i;
    EXPECT_EQ(fit.p1.y, kKept[i].y1) << i;
    EXPECT_EQ(fit.p2.x, kKept[i].x2) << i;
    EXPECT_EQ(fit.p2.y, kKept[i].y2) << i;
    EXPECT_EQ(fit.p0, runs[i].guess.p0);
    EXPECT_EQ(fit.p3, runs[i].guess.p3);
  }
}

// The bounded error against the full one: equal to the bit below the limit, not below it
// otherwise, and the full sum again without a limit.
TEST(PathmendFit, TheBoundedErrorIsTheFullOneBelowItsLimit) {
  for (const TracedRun& r : tracedRuns()) {
    const FitMeasures m = fitMeasuresOf(r.guess, r.run);
    const double full = fitError(r.guess, r.run, 16, m);
    ASSERT_GT(full, 0);
    EXPECT_EQ(fitErrorBelow(r.guess, r.run, 16, m, INFINITY), full);
    EXPECT_EQ(fitErrorBelow(r.guess, r.run, 16, m, std::nextafter(full, INFINITY)), full);
    for (double f : {0.0, 0.01, 0.5, 0.999999, 1.0}) {
      const double limit = full * f;
      const double bounded = fitErrorBelow(r.guess, r.run, 16, m, limit);
      EXPECT_GE(bounded, limit) << f;
      EXPECT_LE(bounded, full) << f;
    }
  }
}

}  // namespace
}  // namespace pathmend::geometry
