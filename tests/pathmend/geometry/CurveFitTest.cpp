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
// since its distances became exact, NearestPointCurve's): the error and both handles.
TEST(PathmendFit, TracedRunsFitToTheBitAsBefore) {
  const std::vector<TracedRun> runs = tracedRuns();
  struct Kept {
    double error, x1, y1, x2, y2;
  };
  static constexpr Kept kKept[] = {
      {0x1.624a5e5fc3dap-11, -0x1.42f2fdbcea1e2p+7, -0x1.da815ac75e2e8p+6, -0x1.41b775a578da9p+7,
       -0x1.dde40f6d60acfp+6},
      {0x1.2c7a43decebf2p-10, -0x1.3e7daab1e2968p+7, -0x1.e699e9ac3b32cp+6, -0x1.3c7a5287bb8bap+7,
       -0x1.ebe678a00facfp+6},
      {0x1.ccc8ac9537bf5p-9, -0x1.36adbb4834fa3p+7, -0x1.fac3c516400c7p+6, -0x1.32d07dcc6f69cp+7,
       -0x1.021c007b2ccbbp+7},
      {0x1.8a275baf4c548p-7, -0x1.2737d04932c78p+7, -0x1.0fa1eb9836dbcp+7, -0x1.1f52a0702c879p+7,
       -0x1.180b5357dcfd3p+7},
      {0x1.e388dfd87731fp-5, -0x1.04e711e621071p+7, -0x1.31dcb13315d19p+7, -0x1.e2552323a9bc6p+6,
       -0x1.41a1dccaff556p+7},
      {0x1.d57fa5c573ab7p-7, -0x1.a82645a0245dap+6, -0x1.549cc6df55c4cp+7, -0x1.96f70b454a031p+6,
       -0x1.59c2aafb25eaap+7},
      {0x1.528e2089912a5p-5, -0x1.6506beb1b286p+6, -0x1.6762395fb8da2p+7, -0x1.447bb43042615p+6,
       -0x1.6ec1e37e3ca7p+7},
      {0x1.230453e2b261fp+0, -0x1.986fd9a9fae9p+4, -0x1.9893330d1b31ep+7, 0x1.b23862dc5c4a2p+4,
       -0x1.9511b19f3f9a3p+7},
      {0x1.1e6c95b1aaa8ep-2, 0x1.8e3d30ea482f3p+6, -0x1.5d021eaeb8e68p+7, 0x1.ea85df529f02ep+6,
       -0x1.3e4407d75927ep+7},
      {0x1.4f659a62ec437p-2, 0x1.57d095582a553p+7, -0x1.ba2e58e54f1cbp+6, 0x1.7ee01a2a250cdp+7,
       -0x1.1e9b5fc70c436p+6},
      {0x1.1e0afd13163bcp-2, 0x1.9b2066a6b0407p+7, 0x1.5d12ae268030ap+4, 0x1.81f1603e4217dp+7,
       0x1.320303e7bf0a6p+6},
      {0x1.6ccb15dbe471p+0, 0x1.f80501a438312p+6, 0x1.4c0faa8c7c072p+7, 0x1.2abf6b219f29fp+6,
       0x1.885c4588a59eap+7},
      {0x1.8e9dab034c044p-3, -0x1.e73b2c74f407p+1, 0x1.94170dc0854ep+7, -0x1.9cccecb08d04fp+4,
       0x1.90571667a94e5p+7},
      {0x1.0529a746fea56p-3, -0x1.03d1315bf4202p+6, 0x1.7bb43b9299a39p+7, -0x1.477991e4dc6dbp+6,
       0x1.6e10894f5faacp+7},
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
