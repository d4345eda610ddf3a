// Offset Go on a glyph outline of about 1000 segments with 100 steps, Block Shadow Go on
// a group of 300 paths, and the shadow's union of 300 regions one by one (as the effect
// does) against one sweep over all of them. The effects run in this process against the
// headless host's suites, as the module runs them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "BenchSuites.h"
#include "BenchInputs.h"
#include "LongGlyph.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/CubicBezier.h"
#include "qxgeom/Subpath.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "plugin_base/ArtQueries.h"
#include "vestora/helpers/ArtCreation.h"
#include "vestora/helpers/PathConversion.h"
#include "vestora/shell/ShellSuites.h"
#include "vestora/offset/effect/BlockShadowEffect.h"
#include "vestora/offset/effect/EffectParameters.h"
#include "vestora/offset/effect/OffsetEffect.h"

namespace {

using namespace vestora;
using qxgeom::BezierSubpath;
using qxgeom::CompoundPath;

using qxbench::acquire;

// One host with a document and the suites the effects call, for the whole program.
struct Session {
  qxhost::Host host;
  OffsetEffectState state;
  Session() {
    qxhost::doc::Model::current().newDocument("bench", {0, 2000, 2000, 0});
    gBasicSuite = host.basicSuite();
    acquire(sAIArt), acquire(sAIArtSet), acquire(sAIArtStyle), acquire(sAIPath);
    acquire(sAIPathStyle), acquire(sAIDictionary), acquire(sAIGradient), acquire(sAIPlaced);
    acquire(sAIRaster), acquire(sAIColorConversion), acquire(sAICustomColor);
    acquire(sAIBlendStyle), acquire(sAIHardSoft), acquire(sAIArtStyleParser), acquire(sAIGroup);
    acquire(sAIMatchingArt), acquire(sAICountedObject);
    SuiteSet::acquireRow(
        QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString));
    SuiteSet::acquireRow(QX_IMPORT_SUITE(kHostUserSuite, kHostUserSuiteVersion, sAIUser));
    state.showTimeWarning = false;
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

using qxbench::longGlyph;

void paint(HostArtHandle art, double grey) {
  HostPathStyle s{};
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(art, &s, &advanced);
  s.fillPaint = 1;
  s.fill.color.kind = colorkind::kGray;
  s.fill.color.c.gray = grey;
  s.strokePaint = 0;
  sAIPathStyle->SetPathStyle(art, &s);
}

// Times Go on copies of `source`; `look` reads the result (untimed) before it is disposed.
template <class Go, class Look>
void timeGo(benchmark::State& bench, HostArtHandle source, HostDictionaryRef params, Go go,
            Look look) {
  for (auto _ : bench) {
    HostLiveEffectGoMessage m{};
    m.parameters = params;
    sAIArt->DuplicateArt(source, hostart::kPlaceAbove, source, &m.art);
    go(session().state, m);
    bench.PauseTiming();
    look(m.art);
    sAIArt->DisposeArt(m.art);
    bench.ResumeTiming();
  }
}

void BM_OffsetGoGlyph(benchmark::State& bench) {
  Session& s = session();
  const CompoundPath glyph = longGlyph();
  HostArtHandle source = nullptr;
  createArt(glyph, hostart::kPlaceAboveAll, nullptr, source);
  paint(source, 0.5);
  OffsetParams& p = s.state.offsetPanel();
  p = OffsetParams();
  p.distance = 1;
  p.stepCount = 100;
  p.fillOp = 2;
  HostDictionaryRef params = s.dictionary();
  writeOffsetParameters(s.state, params);
  size_t made = 0;
  timeGo(bench, source, params, runOffsetEffect, [&](HostArtHandle result) {
    made = pluginbase::artChildren(pluginbase::artChildren(result).back()).size();
  });
  bench.counters["segments"] = static_cast<double>(glyph.segmentCount());
  bench.counters["steps"] = static_cast<double>(made);
  sAIArt->DisposeArt(source);
}
BENCHMARK(BM_OffsetGoGlyph)->Unit(benchmark::kMillisecond)->Iterations(3);

// The geometry alone: the 100 step outlines of the same glyph.
void BM_OffsetStepOutlines(benchmark::State& bench) {
  const CompoundPath glyph = longGlyph();
  size_t segments = 0;
  for (auto _ : bench) {
    segments = 0;
    for (int k = 1; k <= 100; ++k)
      segments +=
          offsetPathForStep(glyph, k, qxgeom::OffsetJoin::round, 10, qxgeom::LoopMode::invert)
              .segmentCount();
  }
  bench.counters["outline segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_OffsetStepOutlines)->Unit(benchmark::kMillisecond)->Iterations(3);

// 300 overlapping blobs in a 30 x 10 grid.
std::vector<CompoundPath> blobRegions() {
  std::vector<CompoundPath> regions;
  for (int i = 0; i < 300; ++i) {
    CompoundPath c;
    c.subpaths.push_back(qxbench::randomBlob(12, static_cast<unsigned>(i + 1), 40.0 * (i % 30),
                                             40.0 * (i / 30), 30));
    regions.push_back(c);
  }
  return regions;
}

void BM_BlockShadowGoGroup(benchmark::State& bench) {
  Session& s = session();
  s.state.shadowPanel() = BlockShadowParams();
  HostDictionaryRef params = s.dictionary();
  writeBlockShadowParameters(s.state, params);
  HostArtHandle group = nullptr;
  sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group);
  for (const CompoundPath& r : blobRegions()) {
    HostArtHandle a = nullptr;
    createArt(r, hostart::kPlaceInsideOnBottom, group, a);
    paint(a, 0.3);
  }
  double shadowSegments = 0;
  timeGo(bench, group, params, runBlockShadowEffect, [&](HostArtHandle result) {
    CompoundPath c;
    readArtIntoCompoundPath(pluginbase::artChildren(result).back(), c, false);
    shadowSegments = static_cast<double>(c.segmentCount());
  });
  bench.counters["shadow segments"] = shadowSegments;
  sAIArt->DisposeArt(group);
}
BENCHMARK(BM_BlockShadowGoGroup)->Unit(benchmark::kMillisecond)->Iterations(2);

// The union as the effect makes it: one region after the other into the running union.
void BM_ShadowUnionOneByOne(benchmark::State& bench) {
  const std::vector<CompoundPath> regions = blobRegions();
  CompoundPath united;
  for (auto _ : bench) united = uniteRegionsInOrder(regions, 6);
  bench.counters["area"] = qxbench::regionArea(united);
  bench.counters["subpaths"] = static_cast<double>(united.subpaths.size());
}
BENCHMARK(BM_ShadowUnionOneByOne)->Unit(benchmark::kMillisecond)->Iterations(2);

// One sweep: every region's outline, turned counter-clockwise, into one non-zero path (what
// uniteRegions does with regions of one simple outline each).
void BM_ShadowUnionSweep(benchmark::State& bench) {
  const std::vector<CompoundPath> regions = blobRegions();
  CompoundPath united;
  for (auto _ : bench) united = uniteRegions(regions, 6);
  bench.counters["area"] = qxbench::regionArea(united);
  bench.counters["subpaths"] = static_cast<double>(united.subpaths.size());
}
BENCHMARK(BM_ShadowUnionSweep)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
