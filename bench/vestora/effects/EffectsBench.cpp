// Architect and Splatter: Splatter Go on a spiral of 400 cubics and on a group of 300
// glyph outlines at densities 1 and 10; the per-path measure of the walk beside lib2geom's
// arc lengths of the same cubics; the group work list of 2,000 paths bucketed by shape key
// and pairwise, and Architect Go on that group; the hole-free union of 200 closed subpaths
// beside Clipper's union of flattened copies. The effects run in this process against the
// headless host's suites, as the module runs them.
#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <2geom/bezier-curve.h>
#include <cmath>
#include <numbers>

#include "BenchSuites.h"
#include "BenchInputs.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Subpath.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "vestora/architect/effect/ArchitectEffect.h"
#include "vestora/architect/effect/ArchitectParameters.h"
#include "vestora/helpers/ArtCreation.h"
#include "vestora/helpers/EffectWorkList.h"
#include "vestora/shell/ShellSuites.h"
#include "vestora/splatter/effect/SplatterEffect.h"
#include "vestora/splatter/effect/SplatterParameters.h"

namespace {

using namespace vestora;
using qxgeom::BezierSubpath;
using qxgeom::CompoundPath;
using qxgeom::CubicBezier;

using qxbench::acquire;

// One host with a document and the suites the effects call, for the whole program.
struct Session {
  qxhost::Host host;
  SplatterEffectState splatter;
  ArchitectEffectState architect;
  Session() {
    qxhost::doc::Model::current().newDocument("bench", {0, 4000, 4000, 0});
    gBasicSuite = host.basicSuite();
    acquire(sAIArt), acquire(sAIArtSet), acquire(sAIArtStyle), acquire(sAIPath);
    acquire(sAIPathStyle), acquire(sAIDictionary), acquire(sAIColorConversion);
    acquire(sAICustomColor), acquire(sAIBlendStyle), acquire(sAIArtStyleParser);
    acquire(sAIGroup), acquire(sAIMatchingArt), acquire(sAICountedObject);
    SuiteSet::acquireRow(
        QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString));
    SuiteSet::acquireRow(QX_IMPORT_SUITE(kHostUserSuite, kHostUserSuiteVersion, sAIUser));
    splatter.showTimeWarning = false;
  }
  HostDictionaryRef dictionary() {
    HostDictionaryRef d = nullptr;
    sAIDictionary->CreateDictionary(&d);
    return d;
  }
};
Session& session() {
  static Session s;
  return s;
}

void paint(HostArtHandle art, bool stroke) {
  HostPathStyle s{};
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(art, &s, &advanced);
  s.fillPaint = 1;
  s.fill.color.kind = colorkind::kGray;
  s.fill.color.c.gray = 0.4;
  s.strokePaint = stroke;
  s.stroke.color = s.fill.color;
  s.stroke.width = 1;
  sAIPathStyle->SetPathStyle(art, &s);
}

// An open spiral of 400 cubics, each a sixteenth of a turn, growing from radius 20 by 2
// per radian (12.5 turns, about 7,700 units long).
std::vector<CubicBezier> spiral() {
  std::vector<CubicBezier> out;
  constexpr int kSegments = 400;
  constexpr double kTurn = std::numbers::pi / 16;
  auto at = [](double a) {
    const double r = 20 + a * 2;
    return qxgeom::GeomPoint{2000 + r * std::cos(a), 2000 + r * std::sin(a)};
  };
  for (int i = 0; i < kSegments; ++i) {
    const double a0 = i * kTurn, a1 = (i + 1) * kTurn;
    const qxgeom::GeomPoint p0 = at(a0), p3 = at(a1);
    const double k = 4.0 / 3 * std::tan(kTurn / 4);
    const auto tangent = [&](double a) {
      const double r = 20 + a * 2;
      return qxgeom::GeomPoint{2 * std::cos(a) - r * std::sin(a),
                               2 * std::sin(a) + r * std::cos(a)};
    };
    out.emplace_back(p0, p0 + tangent(a0) * k, p3 - tangent(a1) * k, p3);
  }
  return out;
}

CompoundPath spiralPath() {
  CompoundPath c;
  BezierSubpath s;
  const std::vector<CubicBezier> cubics = spiral();
  s.anchors.push_back({cubics[0].p0, cubics[0].p0, cubics[0].p1, false});
  for (size_t i = 0; i < cubics.size(); ++i) {
    const CubicBezier& next = cubics[i];
    const qxgeom::GeomPoint out = i + 1 < cubics.size() ? cubics[i + 1].p1 : next.p3;
    s.anchors.push_back({next.p2, next.p3, out, false});
  }
  c.subpaths.push_back(s);
  return c;
}

template <class Go, class Look>
void timeGo(benchmark::State& bench, HostArtHandle source, HostDictionaryRef params, Go go,
            Look look) {
  for (auto _ : bench) {
    HostLiveEffectGoMessage m{};
    m.parameters = params;
    sAIArt->DuplicateArt(source, hostart::kPlaceAbove, source, &m.art);
    go(m);
    bench.PauseTiming();
    look(m.art);
    sAIArt->DisposeArt(m.art);
    bench.ResumeTiming();
  }
}

size_t countPaths(HostArtHandle root) {
  size_t n = pluginbase::artType(root) == hostart::kPath ? 1 : 0;
  for (HostArtHandle c : pluginbase::artChildren(root)) n += countPaths(c);
  return n;
}

void splatterGo(benchmark::State& bench, HostArtHandle source, double density) {
  Session& s = session();
  SplatterParams p;
  p.density = density;
  p.seed = 11;
  HostDictionaryRef params = s.dictionary();
  writeSplatterRecord(p, params);
  size_t drops = 0;
  timeGo(
      bench, source, params, [&](HostLiveEffectGoMessage& m) { runSplatterEffect(s.splatter, m); },
      [&](HostArtHandle result) { drops = countPaths(result); });
  bench.counters["paths out"] = static_cast<double>(drops);
  sAICountedObject->Release(params);
}

void BM_SplatterGoSpiral(benchmark::State& bench) {
  session();
  HostArtHandle source = nullptr;
  createArt(spiralPath(), hostart::kPlaceAboveAll, nullptr, source);
  paint(source, true);
  splatterGo(bench, source, static_cast<double>(bench.range(0)));
  sAIArt->DisposeArt(source);
}
BENCHMARK(BM_SplatterGoSpiral)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

// 300 glyph outlines (the letters a to z in turn) at 40 points, in rows.
HostArtHandle glyphGroup() {
  HostArtHandle group = nullptr;
  sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group);
  for (int i = 0; i < 300; ++i) {
    CompoundPath g = qxbench::glyphOutline(static_cast<char32_t>(U'a' + i % 26));
    for (BezierSubpath& s : g.subpaths)
      for (qxgeom::BezierAnchor& a : s.anchors)
        for (qxgeom::GeomPoint* q : {&a.in, &a.point, &a.out})
          *q = {q->x * 0.04 + 50.0 * (i % 20), q->y * 0.04 + 60.0 * (i / 20)};
    HostArtHandle a = nullptr;
    createArt(g, hostart::kPlaceInsideOnBottom, group, a);
    paint(a, false);
  }
  return group;
}

void BM_SplatterGoGlyphs(benchmark::State& bench) {
  session();
  HostArtHandle group = glyphGroup();
  splatterGo(bench, group, static_cast<double>(bench.range(0)));
  sAIArt->DisposeArt(group);
}
BENCHMARK(BM_SplatterGoGlyphs)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

// Splatter's own cost per drop: Go on a straight line 2,000 units long at densities that
// throw about 10^3, 10^4 and 10^5 drops (a straight line keeps every burst's curvature
// factor at 1, so the drops grow with the density alone), with the headless host's call
// log off as in a user's session; the walk alone (the drops' positions, turns and
// outlines, no host art) beside it; the Go a second time is the floor.
constexpr double kDropsLineLength = 2000;
constexpr double kDropsPerDensityUnit = 0.105;  // drops per unit of length per density

double densityForDrops(int64_t drops) {
  return static_cast<double>(drops) / (kDropsPerDensityUnit * kDropsLineLength);
}

CompoundPath dropsLine() {
  CompoundPath c;
  BezierSubpath s;
  // Three anchors: the effect leaves a path of a single segment alone.
  s.anchors.push_back({{1000, 1000}, {1000, 1000}, {1000, 1000}, true});
  const double middle = 1000 + kDropsLineLength / 2;
  s.anchors.push_back({{middle, 1000}, {middle, 1000}, {middle, 1000}, true});
  s.anchors.push_back({{1000 + kDropsLineLength, 1000},
                       {1000 + kDropsLineLength, 1000},
                       {1000 + kDropsLineLength, 1000},
                       true});
  c.subpaths.push_back(s);
  return c;
}

void BM_SplatterGoDrops(benchmark::State& bench) {
  Session& s = session();
  s.host.setCallLogging(false);
  HostArtHandle source = nullptr;
  createArt(dropsLine(), hostart::kPlaceAboveAll, nullptr, source);
  paint(source, true);
  splatterGo(bench, source, densityForDrops(bench.range(0)));
  const double drops = bench.counters["paths out"] - 1;
  bench.counters["drops"] = drops;
  bench.counters["per drop"] = benchmark::Counter(
      drops, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  sAIArt->DisposeArt(source);
  s.host.setCallLogging(true);
}
BENCHMARK(BM_SplatterGoDrops)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SplatterGoDrops)
    ->Name("BM_SplatterGoDropsAgain")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_SplatterWalkDrops(benchmark::State& bench) {
  SplatterPathMeasure measure;
  measure.build(
      {CubicBezier({1000, 1000}, {1000 + kDropsLineLength / 3, 1000},
                   {1000 + 2 * kDropsLineLength / 3, 1000}, {1000 + kDropsLineLength, 1000})},
      false);
  SplatterParams p;
  p.density = densityForDrops(bench.range(0));
  p.seed = 11;
  SplatterEffectState state;
  std::vector<SplatterDrop> drops;
  std::vector<std::vector<qxgeom::GeomPoint>> outlines;
  for (auto _ : bench) {
    state.random.seed(static_cast<uint32_t>(p.seed));
    drops.clear();
    outlines.clear();
    splatterPathDrops(state, p, measure, drops, &outlines);
    benchmark::DoNotOptimize(outlines.data());
  }
  bench.counters["drops"] = static_cast<double>(drops.size());
}
BENCHMARK(BM_SplatterWalkDrops)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The walk's measure: tables built once per path, then 10,000 positions located by binary
// search; the total length beside lib2geom's.
void BM_SplatterMeasureAndLocate(benchmark::State& bench) {
  const std::vector<CubicBezier> cubics = spiral();
  SplatterPathMeasure measure;
  double sink = 0;
  for (auto _ : bench) {
    measure.build(cubics, false);
    for (int k = 0; k < 10000; ++k) {
      size_t segment = 0;
      double t = 0;
      measure.locate(measure.total * k / 10000, segment, t);
      sink += t;
    }
  }
  benchmark::DoNotOptimize(sink);
  double reference = 0;
  for (const CubicBezier& c : cubics)
    reference += Geom::CubicBezier(Geom::Point(c.p0.x, c.p0.y), Geom::Point(c.p1.x, c.p1.y),
                                   Geom::Point(c.p2.x, c.p2.y), Geom::Point(c.p3.x, c.p3.y))
                     .length(1e-6);
  bench.counters["length"] = measure.total;
  bench.counters["lib2geom length"] = reference;
  bench.counters["relative difference"] = std::fabs(measure.total - reference) / reference;
}
BENCHMARK(BM_SplatterMeasureAndLocate)->Unit(benchmark::kMillisecond);

void BM_Lib2geomLengths(benchmark::State& bench) {
  std::vector<Geom::CubicBezier> cubics;
  for (const CubicBezier& c : spiral())
    cubics.emplace_back(Geom::Point(c.p0.x, c.p0.y), Geom::Point(c.p1.x, c.p1.y),
                        Geom::Point(c.p2.x, c.p2.y), Geom::Point(c.p3.x, c.p3.y));
  double total = 0;
  for (auto _ : bench) {
    total = 0;
    // The tolerance of the walk's tables.
    for (const Geom::CubicBezier& c : cubics) total += c.length(0.005);
  }
  bench.counters["length"] = total;
}
BENCHMARK(BM_Lib2geomLengths)->Unit(benchmark::kMillisecond);
// The peer against itself: the noise floor of the comparison.
BENCHMARK(BM_Lib2geomLengths)->Name("BM_Lib2geomLengthsAgain")->Unit(benchmark::kMillisecond);

// 2,000 closed polygons of 3 to 12 corners on a circle, of a few sizes, every tenth a
// copy of an earlier one.
HostArtHandle manyPaths(ArtList& candidates) {
  HostArtHandle group = nullptr;
  sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group);
  for (int i = 0; i < 2000; ++i) {
    const int shape = i % 10 == 9 ? i - 9 : i;
    const double x = 40.0 * (shape % 50), y = 40.0 * (shape / 50), side = 10 + shape % 7;
    CompoundPath c;
    BezierSubpath s;
    s.closed = true;
    const int n = 3 + shape % 10;
    for (int k = 0; k < n; ++k) {
      const double a = 2 * std::numbers::pi * k / n;
      const qxgeom::GeomPoint q{x + side * std::cos(a), y + side * std::sin(a)};
      s.anchors.push_back({q, q, q, true});
    }
    c.subpaths.push_back(s);
    HostArtHandle a = nullptr;
    createArt(c, hostart::kPlaceInsideOnBottom, group, a);
    paint(a, i % 3 == 0);
    candidates.push_back(a);
  }
  return group;
}

bool preferStroked(HostArtHandle candidate, HostArtHandle listed) {
  return hasStroke(candidate) && !hasStroke(listed);
}

void BM_WorkListBucketed(benchmark::State& bench) {
  session();
  ArtList candidates, list;
  HostArtHandle group = manyPaths(candidates);
  WorkListRules rules;
  rules.preferred = preferStroked;
  for (auto _ : bench) buildEffectWorkList(candidates, rules, list);
  ArtList pairwise;
  buildEffectWorkListPairwise(candidates, rules, pairwise);
  bench.counters["kept"] = static_cast<double>(list.size());
  bench.counters["same as pairwise"] = list == pairwise ? 1 : 0;
  sAIArt->DisposeArt(group);
}
BENCHMARK(BM_WorkListBucketed)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WorkListPairwise(benchmark::State& bench) {
  session();
  ArtList candidates, list;
  HostArtHandle group = manyPaths(candidates);
  WorkListRules rules;
  rules.preferred = preferStroked;
  for (auto _ : bench) buildEffectWorkListPairwise(candidates, rules, list);
  bench.counters["kept"] = static_cast<double>(list.size());
  sAIArt->DisposeArt(group);
}
BENCHMARK(BM_WorkListPairwise)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ArchitectGoGroup(benchmark::State& bench) {
  Session& s = session();
  ArtList candidates;
  HostArtHandle group = manyPaths(candidates);
  HostDictionaryRef params = s.dictionary();
  writeArchitectRecord(ArchitectParams(), params);
  size_t made = 0;
  timeGo(
      bench, group, params, [&](HostLiveEffectGoMessage& m) { runArchitectEffect(s.architect, m); },
      [&](HostArtHandle result) { made = countPaths(result); });
  bench.counters["paths out"] = static_cast<double>(made);
  sAICountedObject->Release(params);
  sAIArt->DisposeArt(group);
}
BENCHMARK(BM_ArchitectGoGroup)->Unit(benchmark::kMillisecond)->Iterations(2);

// 200 overlapping blobs of 10 segments in a 20 x 10 grid: one compound path.
CompoundPath holedCompound() {
  CompoundPath c;
  c.fillRule = qxgeom::FillRule::nonZero;
  for (int i = 0; i < 200; ++i)
    c.subpaths.push_back(qxbench::randomBlob(10, static_cast<unsigned>(i + 7), 30.0 * (i % 20),
                                             30.0 * (i / 20), 24));
  return c;
}

void BM_HoleFreeUnion(benchmark::State& bench) {
  const CompoundPath c = holedCompound();
  CompoundPath united;
  for (auto _ : bench)
    (void)qxgeom::booleanPaths(united, c, CompoundPath{}, qxgeom::BooleanOperation::unite, 2);
  bench.counters["area"] = qxbench::regionArea(united);
  bench.counters["subpaths"] = static_cast<double>(united.subpaths.size());
}
BENCHMARK(BM_HoleFreeUnion)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr double kClipperScale = 1000.0;  // integer units per point
// Flattening tolerance of the copies Clipper unites (points).
constexpr double kFlatness = 0.01;

void flattenInto(const CubicBezier& c, ClipperLib::Path& out, int depth = 0) {
  const double chord = qxgeom::length(c.p1 - c.p0) + qxgeom::length(c.p2 - c.p1) +
                       qxgeom::length(c.p3 - c.p2) - qxgeom::length(c.p3 - c.p0);
  if (depth >= 18 || chord <= kFlatness) {
    out.push_back({static_cast<ClipperLib::cInt>(std::llround(c.p3.x * kClipperScale)),
                   static_cast<ClipperLib::cInt>(std::llround(c.p3.y * kClipperScale))});
    return;
  }
  const auto [f, g] = c.splitInHalf();
  flattenInto(f, out, depth + 1);
  flattenInto(g, out, depth + 1);
}

void BM_ClipperUnionFlattened(benchmark::State& bench) {
  const CompoundPath c = holedCompound();
  ClipperLib::Paths copies;
  for (const BezierSubpath& s : c.subpaths) {
    ClipperLib::Path path;
    for (size_t i = 0; i < s.segmentCount(); ++i) flattenInto(s.segment(i), path);
    copies.push_back(path);
  }
  ClipperLib::Paths united;
  for (auto _ : bench) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(copies, ClipperLib::ptSubject, true);
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  }
  double area = 0;
  for (const ClipperLib::Path& p : united) area += ClipperLib::Area(p);
  bench.counters["area"] = std::fabs(area) / (kClipperScale * kClipperScale);
  bench.counters["subpaths"] = static_cast<double>(united.size());
}
BENCHMARK(BM_ClipperUnionFlattened)->Unit(benchmark::kMillisecond)->Iterations(3);
// The peer against itself: the noise floor of the comparison.
BENCHMARK(BM_ClipperUnionFlattened)
    ->Name("BM_ClipperUnionFlattenedAgain")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
