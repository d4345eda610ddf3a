// Curvature Visualizer Go on glyph outlines of about 1000 segments and the sampling of
// near-cusp cubics at qualities 5 and 10 (time, polygons, curvature evaluations), and the
// curvature at the same samples beside lib2geom's, taken from its derivatives (values
// within 1e-9 relative; the largest difference is a counter). Go runs in this process
// against the headless host's suites, as the Vestora module runs it.
#include <benchmark/benchmark.h>

#include <2geom/bezier-curve.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BenchSuites.h"
#include "BenchInputs.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "plugin_base/TextHelpers.h"
#include "qxgeom/Subpath.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "vestora/curvature/effect/CurvatureSampling.h"
#include "vestora/curvature/effect/CurvatureVisualizerEffect.h"
#include "vestora/curvature/effect/CurvatureVisualizerNames.h"
#include "vestora/helpers/ArtNotes.h"
#include "vestora/helpers/ArtCreation.h"
#include "vestora/helpers/BezierHelpers.h"
#include "vestora/shell/ShellSuites.h"

namespace {

using namespace vestora;
using qxgeom::CompoundPath;

using qxbench::acquire;

// One host with a document and the suites the effect calls, for the whole program.
struct Session {
  qxhost::Host host;
  CurvatureVisualizerState state;
  Session() {
    // The headless host's log of every suite call is its own, not the effect's work.
    host.setCallLogging(false);
    qxhost::doc::Model::current().newDocument("bench", {0, 4000, 8000, 0});
    gBasicSuite = host.basicSuite();
    acquire(sAIArt), acquire(sAIArtSet), acquire(sAIArtStyle), acquire(sAIPath);
    acquire(sAIPathStyle), acquire(sAIDictionary), acquire(sAIColorConversion);
    acquire(sAICustomColor), acquire(sAIBlendStyle), acquire(sAIArtStyleParser);
    acquire(sAIMatchingArt), acquire(sAICountedObject), acquire(sAIDocument);
    SuiteSet::acquireRow(
        QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString));
  }
};
Session& session() {
  static Session s;
  return s;
}

// The glyphs of a line of text in DejaVu Sans side by side, as many as make about
// `segments` segments.
CompoundPath glyphLine(size_t segments = 1000) {
  CompoundPath line;
  const std::u32string text = U"Curvature & Combs @ Quality";
  double x = 0;
  for (size_t i = 0; line.segmentCount() < segments; ++i, x += 700) {
    const CompoundPath glyph = qxbench::glyphOutline(text[i % text.size()], x, 0);
    line.subpaths.insert(line.subpaths.end(), glyph.subpaths.begin(), glyph.subpaths.end());
  }
  return line;
}

size_t polygonsOf(HostArtHandle result) {
  size_t n = 0;
  std::vector<HostArtHandle> stack{result};
  while (!stack.empty()) {
    HostArtHandle a = stack.back();
    stack.pop_back();
    if (pluginbase::artType(a) == hostart::kPath) ++n;
    for (HostArtHandle c : pluginbase::artChildren(a)) stack.push_back(c);
  }
  return n;
}

// Go on a copy of `source` at `quality`, the comb alone (every path of the result is a
// polygon), timed at every iteration; answers the polygons of the last result.
size_t timeGo(benchmark::State& bench, Session& s, HostArtHandle source, int32_t quality = 5) {
  CurvatureVisualizerParams p;
  p.quality = quality;
  p.positioning = 1;
  HostDictionaryRef params = nullptr;
  sAIDictionary->CreateDictionary(&params);
  writeCurvatureVisualizerParameters(p, params);
  size_t polygons = 0;
  for (auto _ : bench) {
    HostLiveEffectGoMessage m{};
    m.parameters = params;
    sAIArt->DuplicateArt(source, hostart::kPlaceAbove, source, &m.art);
    runCurvatureVisualizerEffect(s.state, m);
    bench.PauseTiming();
    polygons = polygonsOf(m.art);
    sAIArt->DisposeArt(m.art);
    bench.ResumeTiming();
  }
  return polygons;
}

void BM_CurvatureGoGlyphs(benchmark::State& bench) {
  Session& s = session();
  const CompoundPath glyphs = glyphLine(static_cast<size_t>(bench.range(1)));
  HostArtHandle source = nullptr;
  createArt(glyphs, hostart::kPlaceAboveAll, nullptr, source);
  const size_t polygons = timeGo(bench, s, source, static_cast<int32_t>(bench.range(0)));
  bench.counters["segments"] = static_cast<double>(glyphs.segmentCount());
  bench.counters["polygons"] = static_cast<double>(polygons);
  sAIArt->DisposeArt(source);
}
// Quality 5 (the default) at three sizes growing ten times, and quality 10 at 1000.
BENCHMARK(BM_CurvatureGoGlyphs)
    ->Args({5, 100})
    ->Args({5, 1000})
    ->Args({5, 10000})
    ->Args({10, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Go on a group of `n` curves, each a path of its own (no two equal): the group's pass that
// leaves out equal paths must follow n, not n squared.
void BM_CurvatureGoGroup(benchmark::State& bench) {
  Session& s = session();
  const auto n = static_cast<int>(bench.range(0));
  HostArtHandle group = nullptr;
  sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group);
  for (int i = 0; i < n; ++i) {
    const double x = (i % 100) * 40.0, y = (i / 100) * 40.0;
    CompoundPath curve;
    const double end = y + 10 + (i % 7);
    qxgeom::BezierSubpath arc;
    arc.anchors = {{{x, y}, {x, y}, {x + 10, y + 25}, false},
                   {{x + 20, y + 30}, {x + 30, end}, {x + 30, end}, false}};
    curve.subpaths.push_back(arc);
    HostArtHandle made = nullptr;
    createArt(curve, hostart::kPlaceInsideOnTop, group, made);
  }
  const size_t polygons = timeGo(bench, s, group);
  bench.counters["paths"] = n;
  bench.counters["polygons"] = static_cast<double>(polygons);
  sAIArt->DisposeArt(group);
}
BENCHMARK(BM_CurvatureGoGroup)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The cubics of the glyph line.
std::vector<CubicBezier> glyphCubics(size_t segments = 1000) {
  std::vector<CubicBezier> out;
  for (const qxgeom::BezierSubpath& s : glyphLine(segments).subpaths)
    for (size_t i = 0; i < s.segmentCount(); ++i) out.push_back(s.segment(i));
  return out;
}

// Cubics whose handles cross so that each nearly turns back on itself, sharper and
// sharper: curvature in the thousands and more near the turn.
std::vector<CubicBezier> nearCusps() {
  std::vector<CubicBezier> out;
  for (int i = 0; i < 20; ++i) {
    const double gap = std::pow(10.0, -1 - 0.25 * i);  // 0.1 down to about 2e-6
    out.emplace_back(0, 0, 100, 100, 0, 100 + gap, 100, 0);
  }
  return out;
}

// The comb's geometry alone on the glyph line (split and sampling, no host), quality 5.
void BM_CurvatureSampleGlyphs(benchmark::State& bench) {
  CurvatureSampling sampling;
  const std::vector<CubicBezier> cubics = glyphCubics(static_cast<size_t>(bench.range(0)));
  std::vector<CurvaturePolygon> polygons;
  int64_t evaluations = 0;
  for (auto _ : bench) {
    polygons.clear();
    evaluations = 0;
    for (size_t i = 0; i < cubics.size(); ++i) {
      std::vector<CurvaturePiece> pieces;
      splitAtInflections(cubics[i], static_cast<int32_t>(i), pieces);
      for (const CurvaturePiece& piece : pieces)
        evaluations += sampleCurvaturePiece(piece.cubic, sampling, polygons);
    }
  }
  bench.counters["segments"] = static_cast<double>(cubics.size());
  bench.counters["polygons"] = static_cast<double>(polygons.size());
  bench.counters["evaluations"] = static_cast<double>(evaluations);
}
BENCHMARK(BM_CurvatureSampleGlyphs)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CurvatureSampleNearCusps(benchmark::State& bench) {
  CurvatureSampling sampling;
  sampling.quality = static_cast<int32_t>(bench.range(0));
  const std::vector<CubicBezier> cubics = nearCusps();
  std::vector<CurvaturePolygon> polygons;
  int64_t evaluations = 0;
  for (auto _ : bench) {
    polygons.clear();
    evaluations = 0;
    for (size_t i = 0; i < cubics.size(); ++i) {
      std::vector<CurvaturePiece> pieces;
      splitAtInflections(cubics[i], static_cast<int32_t>(i), pieces);
      for (const CurvaturePiece& piece : pieces)
        evaluations += sampleCurvaturePiece(piece.cubic, sampling, polygons);
    }
  }
  bench.counters["cubics"] = static_cast<double>(cubics.size());
  bench.counters["polygons"] = static_cast<double>(polygons.size());
  bench.counters["evaluations"] = static_cast<double>(evaluations);
}
BENCHMARK(BM_CurvatureSampleNearCusps)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

// A Go of the glyph line split by who does the work, at quality 5 and the default colour
// scheme. BM_CurvatureOwnShare: the effect's own steps with no host call (split, sampling,
// the scheme positions of each path's polygons and each polygon's colour of the scheme);
// BM_CurvatureHostShare: what the effect asks of the host for the same polygons, made
// beforehand (each polygon's path, its corners, closing and note, its colour converted to
// the document's model by the host and its style). Own plus host is about a Go; each is
// registered twice, the second the floor.
struct CombOfLine {
  std::vector<CurvaturePolygon> polygons;
  std::vector<ParamColor> colours;
};

CombOfLine ownShare(const std::vector<CubicBezier>& cubics, const CurvatureVisualizerParams& p) {
  CombOfLine comb;
  const CurvatureSampling sampling{p.scale, p.limitLength != 0, p.limitLengthVal, p.quality};
  std::vector<CurvaturePiece> pieces;
  for (size_t i = 0; i < cubics.size(); ++i)
    splitAtInflections(cubics[i], static_cast<int32_t>(i), pieces);
  for (const CurvaturePiece& piece : pieces)
    sampleCurvaturePiece(piece.cubic, sampling, comb.polygons);
  std::vector<double> values;
  values.reserve(comb.polygons.size());
  for (const CurvaturePolygon& polygon : comb.polygons) values.push_back(polygon.value);
  const std::vector<double> positions =
      schemePositions(values, p.colorAbsolute != 0, p.colorAbsoluteVal);
  comb.colours.reserve(positions.size());
  for (double x : positions) comb.colours.push_back(p.colorScheme.paintAt(x));
  return comb;
}

void BM_CurvatureOwnShare(benchmark::State& bench) {
  const std::vector<CubicBezier> cubics = glyphCubics(static_cast<size_t>(bench.range(0)));
  const CurvatureVisualizerParams p;
  size_t polygons = 0;
  for (auto _ : bench) {
    const CombOfLine comb = ownShare(cubics, p);
    polygons = comb.polygons.size();
    benchmark::DoNotOptimize(comb.colours.data());
  }
  bench.counters["segments"] = static_cast<double>(cubics.size());
  bench.counters["polygons"] = static_cast<double>(polygons);
}
BENCHMARK(BM_CurvatureOwnShare)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurvatureOwnShare)
    ->Name("BM_CurvatureOwnShareAgain")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void BM_CurvatureHostShare(benchmark::State& bench) {
  session();
  const std::vector<CubicBezier> cubics = glyphCubics(static_cast<size_t>(bench.range(0)));
  const CombOfLine comb = ownShare(cubics, CurvatureVisualizerParams{});
  HostPathStyle style{};
  pluginbase::initNoPaintPathStyle(style);
  style.fillPaint = 1;
  for (auto _ : bench) {
    HostArtHandle group = nullptr;
    sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group);
    // One note string a comb and the shipped polygon maker, as the effect's Go has them.
    const pluginbase::HostString note = pluginbase::HostString::fromPlatform(kCurvaturePolygonNote);
    for (size_t i = 0; i < comb.polygons.size(); ++i) {
      const CurvaturePolygon& polygon = comb.polygons[i];
      HostArtHandle path = newCurvaturePolygon(polygon, group, note.get());
      comb.colours[i].toAIColor(style.fill.color, false);
      sAIPathStyle->SetPathStyle(path, &style);
    }
    bench.PauseTiming();
    sAIArt->DisposeArt(group);
    bench.ResumeTiming();
  }
  bench.counters["polygons"] = static_cast<double>(comb.polygons.size());
}
BENCHMARK(BM_CurvatureHostShare)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CurvatureHostShare)
    ->Name("BM_CurvatureHostShareAgain")
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The samples: 64 parameters across each cubic of the glyph line.
constexpr int kSamplesPerCubic = 64;
double sampleParameter(int j) { return (j + 0.5) / kSamplesPerCubic; }

double lib2geomCurvature(const Geom::CubicBezier& c, double t) {
  const std::vector<Geom::Point> d = c.pointAndDerivatives(t, 2);
  const double speed = std::hypot(d[1][Geom::X], d[1][Geom::Y]);
  return Geom::cross(d[1], d[2]) / (speed * speed * speed);
}

std::vector<Geom::CubicBezier> asLib2geom(const std::vector<CubicBezier>& cubics) {
  std::vector<Geom::CubicBezier> out;
  for (const CubicBezier& c : cubics)
    out.emplace_back(Geom::Point(c.p0.x, c.p0.y), Geom::Point(c.p1.x, c.p1.y),
                     Geom::Point(c.p2.x, c.p2.y), Geom::Point(c.p3.x, c.p3.y));
  return out;
}

void BM_CurvatureOwn(benchmark::State& bench) {
  const std::vector<CubicBezier> cubics = glyphCubics();
  const std::vector<Geom::CubicBezier> peer = asLib2geom(cubics);
  double worst = 0, sum = 0;
  size_t compared = 0, flat = 0;
  for (size_t i = 0; i < cubics.size(); ++i) {
    // A cubic whose handles lie on its anchors is a line: its curvature is 0 by our rule,
    // where lib2geom's derivatives give rounding noise.
    if (cubics[i].handlesRetracted()) continue;
    ++compared;
    for (int j = 0; j < kSamplesPerCubic; ++j) {
      const double t = sampleParameter(j);
      const double own = bezierCurvatureAt(cubics[i], t), other = lib2geomCurvature(peer[i], t);
      // Below this the segment is straight and both values are rounding noise of zero.
      constexpr double kFlatCurvature = 1e-9;
      if (std::fabs(other) > kFlatCurvature)
        worst = std::max(worst, std::fabs(own - other) / std::fabs(other));
      else ++flat;
    }
  }
  for (auto _ : bench) {
    for (const CubicBezier& c : cubics)
      for (int j = 0; j < kSamplesPerCubic; ++j) sum += bezierCurvatureAt(c, sampleParameter(j));
    benchmark::DoNotOptimize(sum);
  }
  bench.counters["samples"] = static_cast<double>(cubics.size() * kSamplesPerCubic);
  bench.counters["compared cubics"] = static_cast<double>(compared);
  bench.counters["flat samples"] = static_cast<double>(flat);
  bench.counters["worst relative"] = worst;
}
BENCHMARK(BM_CurvatureOwn)->Unit(benchmark::kMicrosecond);

void BM_CurvatureLib2geom(benchmark::State& bench) {
  const std::vector<Geom::CubicBezier> peer = asLib2geom(glyphCubics());
  double sum = 0;
  for (auto _ : bench) {
    for (const Geom::CubicBezier& c : peer)
      for (int j = 0; j < kSamplesPerCubic; ++j) sum += lib2geomCurvature(c, sampleParameter(j));
    benchmark::DoNotOptimize(sum);
  }
  bench.counters["samples"] = static_cast<double>(peer.size() * kSamplesPerCubic);
}
// Twice: the second is the noise floor (the peer against itself).
BENCHMARK(BM_CurvatureLib2geom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurvatureLib2geom)->Name("BM_CurvatureLib2geomAgain")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
