// Path operations benchmark. Booleans (union and intersection of one pair per
// iteration) side by side with lib2geom's PathIntersectionGraph; curve fitting
// side by side with lib2geom's bezier_fit_cubic_full. Counters carry the
// quality figures: the area identity error |A|+|B|-|A∩B|-|A∪B| relative to
// |A∪B|, failures (status, exceptions, empty results), and for fitting the
// segment count and the largest and RMS distance of the points to the curve.
#include <benchmark/benchmark.h>

#include <2geom/bezier-curve.h>
#include <2geom/bezier-utils.h>
#include <2geom/intersection-graph.h>
#include <2geom/path.h>
#include <2geom/pathvector.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <cmath>
#include <numbers>
#include <random>

#include "BenchInputs.h"
#include "Families.h"
#include "FamilyInputs.h"
#include "Oracles.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/CurveFit.h"
#include "qxgeom/Subpath.h"

using namespace qxgeom;
using qxbench::BooleanCase;

namespace {

Geom::PathVector toGeom(const CompoundPath& p) {
  Geom::PathVector pv;
  for (const BezierSubpath& s : p.subpaths) {
    if (!s.closed || s.anchors.empty()) continue;
    Geom::Path path(Geom::Point(s.anchors[0].point.x, s.anchors[0].point.y));
    for (std::size_t i = 0; i < s.segmentCount(); ++i) {
      const CubicBezier c = s.segment(i);
      path.appendNew<Geom::CubicBezier>(Geom::Point(c.p1.x, c.p1.y), Geom::Point(c.p2.x, c.p2.y),
                                        Geom::Point(c.p3.x, c.p3.y));
    }
    path.close(true);
    pv.push_back(path);
  }
  return pv;
}

// A lib2geom result as closed subpaths of ours: every curve is a line,
// quadratic or cubic Bezier, raised to a cubic; the end that returns to the
// start is the start.
CompoundPath fromGeom(const Geom::PathVector& pv) {
  CompoundPath out;
  out.fillRule = FillRule::evenOdd;
  for (const Geom::Path& path : pv) {
    BezierSubpath s;
    for (auto it = path.begin(); it != path.end_closed(); ++it) {
      const auto* bc = dynamic_cast<const Geom::BezierCurve*>(&*it);
      if (!bc) continue;
      auto pt = [&](unsigned k) { return GeomPoint{(*bc)[k][Geom::X], (*bc)[k][Geom::Y]}; };
      CubicBezier c;
      if (bc->order() == 1) c = CubicBezier(pt(0), pt(0), pt(1), pt(1));
      else if (bc->order() == 2)
        c = CubicBezier(pt(0), pt(0) + (pt(1) - pt(0)) * (2.0 / 3.0),
                        pt(2) + (pt(1) - pt(2)) * (2.0 / 3.0), pt(2));
      else if (bc->order() == 3) c = CubicBezier(pt(0), pt(1), pt(2), pt(3));
      else continue;
      appendBezierToSubpath(SubpathBuilder(s), c);
    }
    if (s.anchors.size() > 1 && s.anchors.back().point == s.anchors.front().point) {
      s.anchors.front().in = s.anchors.back().in;
      s.anchors.pop_back();
    }
    s.closed = true;
    if (s.anchors.size() > 1) out.subpaths.push_back(std::move(s));
  }
  return out;
}

// Exact area (Green's theorem) of a lib2geom result.
double geomArea(const Geom::PathVector& pv) {
  double total = 0;
  for (const BezierSubpath& s : fromGeom(pv).subpaths) total += subpathSignedArea(s);
  return std::fabs(total);
}

struct Quality {
  double identity = 0;
  int failures = 0;
  int status = 0;  // the worst (lowest) Boolean status seen
};

Quality qxQuality(const CompoundPath& a, const CompoundPath& b) {
  Quality q;
  CompoundPath u, i;
  int su = 0, si = 0;
  try {
    su = static_cast<int>(booleanPaths(u, a, b, BooleanOperation::unite, 2));
    si = static_cast<int>(booleanPaths(i, a, b, BooleanOperation::intersect, 2));
  } catch (...) {
    q.failures = 1;
    return q;
  }
  if (su != 0 || si != 0 || u.subpaths.empty()) q.failures = 1;
  q.status = std::min(su, si);
  const double au = qxbench::regionArea(u), ai = qxbench::regionArea(i);
  const double aa = qxbench::regionArea(a), ab = qxbench::regionArea(b);
  q.identity = au > 0 ? std::fabs(aa + ab - ai - au) / au : 1;
  return q;
}

Quality geomQuality(const CompoundPath& a, const CompoundPath& b) {
  Quality q;
  try {
    Geom::PathIntersectionGraph g(toGeom(a), toGeom(b));
    const Geom::PathVector u = g.getUnion();
    Geom::PathIntersectionGraph g2(toGeom(a), toGeom(b));
    const Geom::PathVector i = g2.getIntersection();
    if (u.empty()) q.failures = 1;
    const double au = geomArea(u), ai = geomArea(i);
    const double aa = qxbench::regionArea(a), ab = qxbench::regionArea(b);
    q.identity = au > 0 ? std::fabs(aa + ab - ai - au) / au : 1;
  } catch (...) {
    q.failures = 1;
  }
  return q;
}

// Whether lib2geom answers the pair's union and intersection (neither throws,
// the union is not empty) and its answers pass the checks the oracle harness
// holds our results to: rings that cross neither themselves
// nor each other, Monte-Carlo points and the area against Clipper's, and the
// area identity.
bool geomRight(const CompoundPath& a, const CompoundPath& b) {
  try {
    Geom::PathIntersectionGraph g(toGeom(a), toGeom(b));
    const Geom::PathVector u = g.getUnion();
    Geom::PathIntersectionGraph g2(toGeom(a), toGeom(b));
    const Geom::PathVector i = g2.getIntersection();
    if (u.empty()) return false;
    const CompoundPath united = fromGeom(u), common = fromGeom(i);
    std::mt19937 rng(7);
    qxoracle::Verdict v;
    qxoracle::checkBoolean(a, b, BooleanOperation::unite, united, BooleanStatus::ok, rng, v);
    qxoracle::checkBoolean(a, b, BooleanOperation::intersect, common, BooleanStatus::ok, rng, v);
    qxoracle::checkAreaIdentity(a, b, united, common, v);
    return v.ok();
  } catch (...) {
    return false;
  }
}

// Whether our union and intersection of the pair pass the same checks.
bool qxRight(const CompoundPath& a, const CompoundPath& b) {
  CompoundPath united, common;
  const BooleanStatus su = booleanPaths(united, a, b, BooleanOperation::unite, 2);
  const BooleanStatus si = booleanPaths(common, a, b, BooleanOperation::intersect, 2);
  std::mt19937 rng(7);
  qxoracle::Verdict v;
  qxoracle::checkBoolean(a, b, BooleanOperation::unite, united, su, rng, v);
  qxoracle::checkBoolean(a, b, BooleanOperation::intersect, common, si, rng, v);
  qxoracle::checkAreaIdentity(a, b, united, common, v);
  return v.ok();
}

// How many inputs of the rows each library answers right, by the checks above.
int rightAnswers(const std::vector<BooleanCase>& cases, bool ours) {
  int n = 0;
  for (const BooleanCase& c : cases) n += ours ? qxRight(c.a, c.b) : geomRight(c.a, c.b);
  return n;
}

// One pass of each library over the inputs: union and intersection of each.
void qxPass(const std::vector<BooleanCase>& cases) {
  for (const BooleanCase& c : cases) {
    CompoundPath u, i;
    static_cast<void>(booleanPaths(u, c.a, c.b, BooleanOperation::unite, 2));
    static_cast<void>(booleanPaths(i, c.a, c.b, BooleanOperation::intersect, 2));
    benchmark::DoNotOptimize(u.subpaths.data());
    benchmark::DoNotOptimize(i.subpaths.data());
  }
}

using GeomInputs = std::vector<std::pair<Geom::PathVector, Geom::PathVector>>;

GeomInputs geomInputs(const std::vector<BooleanCase>& cases) {
  GeomInputs in;
  for (const BooleanCase& c : cases) in.emplace_back(toGeom(c.a), toGeom(c.b));
  return in;
}

void geomPass(const GeomInputs& in) {
  for (const auto& [a, b] : in) {
    try {
      Geom::PathIntersectionGraph g(a, b);
      Geom::PathVector u = g.getUnion();
      Geom::PathIntersectionGraph g2(a, b);
      Geom::PathVector i = g2.getIntersection();
      benchmark::DoNotOptimize(u.size());
      benchmark::DoNotOptimize(i.size());
    } catch (...) {
    }
  }
}

void runQx(benchmark::State& state, const std::vector<BooleanCase>& cases, std::size_t segments) {
  for (auto _ : state) qxPass(cases);
  double worst = 0;
  int failures = 0, status = 0;
  std::uint32_t hash = 2166136261u;
  for (const BooleanCase& c : cases) {
    CompoundPath u, i;
    static_cast<void>(booleanPaths(u, c.a, c.b, BooleanOperation::unite, 2));
    static_cast<void>(booleanPaths(i, c.a, c.b, BooleanOperation::intersect, 2));
    hash = qxbench::hashPath(i, qxbench::hashPath(u, hash));
    const Quality q = qxQuality(c.a, c.b);
    worst = std::max(worst, q.identity);
    failures += q.failures;
    status = std::min(status, q.status);
  }
  state.counters["status"] = status;
  state.counters["identity_err"] = worst;
  state.counters["failures"] = failures;
  state.counters["segments"] = static_cast<double>(segments);
  state.counters["hash"] = static_cast<double>(hash);
}

void runGeom(benchmark::State& state, const std::vector<BooleanCase>& cases, std::size_t segments) {
  const GeomInputs in = geomInputs(cases);
  for (auto _ : state) geomPass(in);
  double worst = 0;
  int failures = 0;
  for (const BooleanCase& c : cases) {
    const Quality q = geomQuality(c.a, c.b);
    worst = std::max(worst, q.identity);
    failures += q.failures;
  }
  state.counters["identity_err"] = worst;
  state.counters["failures"] = failures;
  state.counters["segments"] = static_cast<double>(segments);
}

// Both libraries in one iteration, each pass timed alone and each right after
// the other library's pass: ours (after lib2geom again), lib2geom (after
// ours), ours once more untimed, lib2geom again (after it); as in a host that
// does other work between two operations, where the rows above call one
// library over and over. The counters are the medians of the three's times
// over the iterations and their ratios: `ratio` ours / lib2geom, `floor`
// lib2geom again / lib2geom (the timing noise of the same run; other work on
// the machine can still move the two libraries' times apart).
void runPaired(benchmark::State& state, const std::vector<BooleanCase>& cases) {
  const GeomInputs in = geomInputs(cases);
  std::vector<double> seconds[3];
  auto timed = [&](int which) {
    const auto start = std::chrono::steady_clock::now();
    if (which == 0) qxPass(cases);
    else geomPass(in);
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    seconds[which].push_back(s);
    return s;
  };
  for (auto _ : state) {
    double total = timed(0);
    total += timed(1);
    qxPass(cases);
    total += timed(2);
    state.SetIterationTime(total);
  }
  auto median = [](std::vector<double>& v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double q = median(seconds[0]), l = median(seconds[1]), a = median(seconds[2]);
  state.counters["qx_ms"] = q * 1e3;
  state.counters["lib2geom_ms"] = l * 1e3;
  state.counters["again_ms"] = a * 1e3;
  state.counters["ratio"] = l > 0 ? q / l : 0;
  state.counters["floor"] = l > 0 ? a / l : 0;
}

std::vector<BooleanCase> blobCases(int n) {
  CompoundPath a, b;
  a.subpaths.push_back(qxbench::randomBlob(n, 1000 + n, 0, 0, 100));
  b.subpaths.push_back(qxbench::randomBlob(n, 2000 + n, 30, 20, 100));
  return {{"blob", a, b}};
}

std::size_t segmentsOf(const std::vector<BooleanCase>& cases) {
  std::size_t n = 0;
  for (const auto& c : cases) n += c.a.segmentCount() + c.b.segmentCount();
  return n;
}

void BM_BlobQx(benchmark::State& st) {
  const auto c = blobCases(static_cast<int>(st.range(0)));
  runQx(st, c, segmentsOf(c));
}
void BM_BlobLib2geom(benchmark::State& st) {
  const auto c = blobCases(static_cast<int>(st.range(0)));
  runGeom(st, c, segmentsOf(c));
}
BENCHMARK(BM_BlobQx)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_BlobLib2geom)
    ->Arg(16)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond);

void BM_GlyphsQx(benchmark::State& st) {
  const auto c = qxbench::glyphCases();
  runQx(st, c, segmentsOf(c));
}
void BM_GlyphsLib2geom(benchmark::State& st) {
  const auto c = qxbench::glyphCases();
  runGeom(st, c, segmentsOf(c));
}
BENCHMARK(BM_GlyphsQx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlyphsLib2geom)->Unit(benchmark::kMillisecond);

// One benchmark per degenerate case, so a failure names its input.
void registerDegenerate() {
  for (const BooleanCase& c : qxbench::degenerateCases()) {
    const std::vector<BooleanCase> one{c};
    // `right`: whether the library's answers pass the oracle harness's checks.
    benchmark::RegisterBenchmark(("BM_DegenerateQx/" + c.name).c_str(), [one](
                                                                            benchmark::State& st) {
      runQx(st, one, segmentsOf(one));
      st.counters["right"] = rightAnswers(one, true);
    })->Unit(benchmark::kMicrosecond);
    // Twice: the second is the noise floor (the peer against itself).
    for (const char* row : {"BM_DegenerateLib2geom/", "BM_DegenerateLib2geomAgain/"})
      benchmark::RegisterBenchmark((row + c.name).c_str(), [one](benchmark::State& st) {
        runGeom(st, one, segmentsOf(one));
        st.counters["right"] = rightAnswers(one, false);
      })->Unit(benchmark::kMicrosecond);
  }
}

// Grids of squares sharing their edges, against moved copies and a turned
// rectangle, at 10, 100 and 1,000 squares; a second lib2geom row for the floor.
void registerGrids() {
  for (int squares : {10, 100, 1000}) {
    const std::vector<BooleanCase> cases = qxbench::gridCases(squares);
    const std::size_t segments = segmentsOf(cases);
    const std::string n = std::to_string(squares);
    benchmark::RegisterBenchmark(("BM_GridQx/" + n).c_str(), [cases,
                                                              segments](benchmark::State& st) {
      runQx(st, cases, segments);
    })->Unit(benchmark::kMillisecond);
    for (const char* row : {"BM_GridLib2geom/", "BM_GridLib2geomAgain/"})
      benchmark::RegisterBenchmark((row + n).c_str(), [cases, segments](benchmark::State& st) {
        runGeom(st, cases, segments);
      })->Unit(benchmark::kMillisecond);
  }
}

// The oracle harness's families: union and intersection of each family's
// first seeds, with a second lib2geom row of the same work for the noise
// floor (lib2geom against itself).
constexpr int kFamilySeeds = 16;

void registerFamilies() {
  for (const qxbench::BooleanFamily& f : qxbench::booleanFamilies(kFamilySeeds)) {
    const std::vector<BooleanCase> cases = f.cases;
    const std::size_t segments = segmentsOf(cases);
    benchmark::RegisterBenchmark(("BM_FamilyQx/" + f.name).c_str(), [cases, segments](
                                                                        benchmark::State& st) {
      runQx(st, cases, segments);
    })->Unit(benchmark::kMillisecond);
    for (const char* row : {"BM_FamilyLib2geom/", "BM_FamilyLib2geomAgain/"})
      benchmark::RegisterBenchmark((row + f.name).c_str(), [cases, segments](benchmark::State& st) {
        runGeom(st, cases, segments);
      })->Unit(benchmark::kMillisecond);
  }
  // The same work on only the inputs where lib2geom succeeds (decided here,
  // once, by the test of the `failures` counter), so that its failures do not
  // enter the comparison. A family where it fails everywhere has no rows.
  for (const qxbench::BooleanFamily& f : qxbench::booleanFamilies(kFamilySeeds)) {
    std::vector<BooleanCase> cases;
    for (const BooleanCase& c : f.cases)
      if (geomQuality(c.a, c.b).failures == 0) cases.push_back(c);
    if (cases.empty()) continue;
    const std::size_t segments = segmentsOf(cases);
    const double inputs = static_cast<double>(cases.size());
    benchmark::RegisterBenchmark(("BM_FamilyOkQx/" + f.name).c_str(), [cases, segments, inputs](
                                                                          benchmark::State& st) {
      runQx(st, cases, segments);
      st.counters["inputs"] = inputs;
    })->Unit(benchmark::kMillisecond);
    for (const char* row : {"BM_FamilyOkLib2geom/", "BM_FamilyOkLib2geomAgain/"})
      benchmark::RegisterBenchmark((row + f.name).c_str(), [cases, segments,
                                                            inputs](benchmark::State& st) {
        runGeom(st, cases, segments);
        st.counters["inputs"] = inputs;
      })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_FamilyOkPaired/" + f.name).c_str(),
                                 [cases, inputs](benchmark::State& st) {
                                   runPaired(st, cases);
                                   st.counters["inputs"] = inputs;
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  // The same work on only the inputs where lib2geom's answers are right by the
  // harness's checks (where it merely answers, the rows above, many of its
  // answers are not). The checks take seconds, so the inputs are chosen when
  // one of a family's rows first runs; a family where lib2geom is right
  // nowhere reports that as its rows' error.
  struct RightInputs {
    std::once_flag once;
    std::vector<BooleanCase> cases;
    std::size_t segments = 0;
    const std::vector<BooleanCase>& of(const std::vector<BooleanCase>& all) {
      std::call_once(once, [&] {
        for (const BooleanCase& c : all)
          if (geomRight(c.a, c.b)) cases.push_back(c);
        segments = segmentsOf(cases);
      });
      return cases;
    }
  };
  for (const qxbench::BooleanFamily& f : qxbench::booleanFamilies(kFamilySeeds)) {
    auto right = std::make_shared<RightInputs>();
    const std::vector<BooleanCase> all = f.cases;
    const auto row = [right, all](benchmark::State& st, bool ours) {
      const std::vector<BooleanCase>& cases = right->of(all);
      if (cases.empty()) {
        st.SkipWithError("lib2geom is right on none of the inputs");
        return;
      }
      if (ours) runQx(st, cases, right->segments);
      else runGeom(st, cases, right->segments);
      st.counters["inputs"] = static_cast<double>(cases.size());
    };
    benchmark::RegisterBenchmark(("BM_FamilyRightQx/" + f.name).c_str(), [row](
                                                                             benchmark::State& st) {
      row(st, true);
    })->Unit(benchmark::kMillisecond);
    for (const char* name : {"BM_FamilyRightLib2geom/", "BM_FamilyRightLib2geomAgain/"})
      benchmark::RegisterBenchmark((name + f.name).c_str(), [row](benchmark::State& st) {
        row(st, false);
      })->Unit(benchmark::kMillisecond);
  }
}

// ---- Curve fitting ----

std::vector<GeomPoint> fitPoints(int n) {
  std::mt19937 rng(42);
  std::normal_distribution<double> noise(0, 0.05);
  std::vector<GeomPoint> pts;
  for (int i = 0; i < n; ++i) {
    const double t = 4 * std::numbers::pi * i / (n - 1);
    pts.push_back({t * 25 + noise(rng), 40 * std::sin(t) + 10 * std::sin(3.3 * t) + noise(rng)});
  }
  return pts;
}

void fitQuality(benchmark::State& st, const std::vector<GeomPoint>& pts,
                const std::vector<CubicBezier>& segs) {
  double worst = 0, sum = 0;
  for (const GeomPoint& p : pts) {
    double best = INFINITY;
    for (const CubicBezier& c : segs) best = std::min(best, c.distanceTo(p));
    worst = std::max(worst, best);
    sum += best * best;
  }
  st.counters["segments"] = static_cast<double>(segs.size());
  st.counters["max_dist"] = worst;
  st.counters["rms_dist"] = std::sqrt(sum / pts.size());
}

constexpr double kFitError = 0.25;  // squared distance: points within 0.5

void fitQx(benchmark::State& st, const std::vector<GeomPoint>& pts) {
  BezierSubpath s;
  for (auto _ : st) {
    s = fitCubicsToPoints(pts, kFitError);
    benchmark::DoNotOptimize(s.anchors.data());
  }
  std::vector<CubicBezier> segs;
  for (std::size_t i = 0; i < s.segmentCount(); ++i) segs.push_back(s.segment(i));
  fitQuality(st, pts, segs);
  CompoundPath fitted;
  fitted.subpaths.push_back(s);
  st.counters["hash"] = static_cast<double>(qxbench::hashPath(fitted));
}

void fitLib2geom(benchmark::State& st, const std::vector<GeomPoint>& pts) {
  std::vector<Geom::Point> data;
  for (const auto& p : pts) data.emplace_back(p.x, p.y);
  const unsigned maxBeziers = static_cast<unsigned>(pts.size());
  std::vector<Geom::Point> out(4 * maxBeziers);
  std::vector<int> splits(maxBeziers);
  int n = 0;
  for (auto _ : st) {
    n = Geom::bezier_fit_cubic_full(out.data(), splits.data(), data.data(),
                                    static_cast<int>(data.size()), Geom::Point(0, 0),
                                    Geom::Point(0, 0), kFitError, maxBeziers);
    benchmark::DoNotOptimize(out.data());
  }
  std::vector<CubicBezier> segs;
  for (int k = 0; k < n; ++k)
    segs.emplace_back(out[4 * k][0], out[4 * k][1], out[4 * k + 1][0], out[4 * k + 1][1],
                      out[4 * k + 2][0], out[4 * k + 2][1], out[4 * k + 3][0], out[4 * k + 3][1]);
  fitQuality(st, pts, segs);
}
void BM_FitQx(benchmark::State& st) { fitQx(st, fitPoints(static_cast<int>(st.range(0)))); }
void BM_FitLib2geom(benchmark::State& st) {
  fitLib2geom(st, fitPoints(static_cast<int>(st.range(0))));
}
BENCHMARK(BM_FitQx)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FitLib2geom)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Fitting the points of the harness's shapes: the outer contour of a glyph
// of the URW sans and a cubic with a cusp, sampled densely (the cusp is a
// corner the fit must keep within the tolerance).
std::vector<GeomPoint> curvePoints(const BezierSubpath& s, int perSegment) {
  std::vector<GeomPoint> pts;
  for (std::size_t i = 0; i < s.segmentCount(); ++i)
    for (int k = 0; k < perSegment; ++k)
      pts.push_back(s.segment(i).evaluate(double(k) / perSegment));
  return pts;
}

void registerFitFamilies() {
  BezierSubpath cusp;
  appendBezierToSubpath(SubpathBuilder(cusp), CubicBezier(0, 0, 300, 200, 0, 200, 300, 0));
  const struct {
    const char* name;
    std::vector<GeomPoint> pts;
  } inputs[] = {
      {"glyph-S",
       curvePoints(qxbench::glyphOutline(qxoracle::glyphFonts()[1], U'S').subpaths[0], 40)},
      {"cusp", curvePoints(cusp, 1000)},
  };
  for (const auto& in : inputs) {
    const std::vector<GeomPoint> pts = in.pts;
    benchmark::RegisterBenchmark((std::string("BM_FitQx/") + in.name).c_str(),
                                 [pts](benchmark::State& st) { fitQx(st, pts); })
        ->Unit(benchmark::kMicrosecond);
    // Twice: the second is the noise floor (the peer against itself).
    for (const char* row : {"BM_FitLib2geom/", "BM_FitLib2geomAgain/"})
      benchmark::RegisterBenchmark((std::string(row) + in.name).c_str(), [pts](
                                                                             benchmark::State& st) {
        fitLib2geom(st, pts);
      })->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerDegenerate();
  registerFamilies();
  registerGrids();
  registerFitFamilies();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
