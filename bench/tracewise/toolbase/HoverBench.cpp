// The path-hit search of TracewiseNeo's tools (findPathHitNear) over a document of 10,000
// small paths, as one cursor move asks it: the plain walk over the selected, then the
// unselected visible paths, beside the R-tree of the document's paths, interleaved in one
// binary (run with --benchmark_repetitions=5 or more and the median; the walk against
// itself is the noise floor). Counter: the share of moves that hit a path. The two give
// the same answers (tests/tracewise/toolbase/PathHitsTest.cpp).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <type_traits>
#include <vector>

#include "host/HostUISuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/PathHits.h"

namespace {

using namespace tracewise;

constexpr int kPaths = 10000;
// The line tools' default snap tolerance, in points at zoom 1.
constexpr double kTolerance = 7;

struct Drawing {
  qxhost::Host host;
  std::vector<HostRealPoint> moves;

  template <class Suite>
  void take(const Suite*& pointer, const char* name = Suite::kName,
            int32_t version = Suite::kVersion) {
    const void* p = nullptr;
    if (host.basicSuite()->AcquireSuite(name, version, &p) != 0) std::abort();
    pointer = static_cast<const Suite*>(p);
  }

  Drawing() {
    qxhost::doc::Model::current().clear();
    qxhost::doc::Model::current().newDocument("bench", {0, 2000, 2000, 0});
    take(sAIArt);
    take(sAIArtSet);
    take(sAIPath);
    take(sAIMatchingArt);
    take(sAIDocument);
    take(sAIDocumentList);
    take(sAIDocumentView);
    take(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    const HostLayerSuite* layers = nullptr;
    take(layers);
    gHeldSuites[kLayerSlot] = layers;
    // Small closed and open paths of curved segments spread over the page, one in fifty
    // selected.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coord(0, 1990), size(2, 12);
    for (int i = 0; i < kPaths; ++i) {
      const double x = coord(random), y = coord(random), w = size(random), h = size(random);
      HostArtHandle a = nullptr;
      sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
      const HostPathSegment s[3] = {{{x, y}, {x, y}, {x + w / 3, y - h / 2}, 1},
                                    {{x + w, y}, {x + w, y + h / 3}, {x + w, y}, 1},
                                    {{x + w, y + h}, {x + w, y + h}, {x + w, y + h}, 1}};
      sAIPath->SetPathSegmentCount(a, 3);
      sAIPath->SetPathSegments(a, 0, 3, s);
      sAIPath->SetPathClosed(a, i % 3 != 0);
      if (i % 50 == 0) sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
      if (i % 40 == 0) moves.push_back({x + w / 2 + 1, y + 1});  // near a curve
    }
  }
};

Drawing& drawing() {
  static Drawing d;
  return d;
}

void search(benchmark::State& state, bool indexed) {
  Drawing& d = drawing();
  twgeom::GeometryContext context;
  PathHitFinder finder;
  PathHit hit;
  finder.findWithin(kTolerance, d.moves[0], {}, hit);  // the index is built by the first move
  size_t i = 0, found = 0, count = 0;
  for (auto _ : state) {
    const HostRealPoint& p = d.moves[i++ % d.moves.size()];
    found += indexed ? finder.findWithin(kTolerance, p, {}, hit)
                     : findPathHitByWalk(p, kTolerance, {}, context, hit);
    ++count;
  }
  state.counters["hits"] = static_cast<double>(found) / static_cast<double>(count);
}

void BM_FindPathHitWalk(benchmark::State& state) { search(state, false); }
void BM_FindPathHitIndexed(benchmark::State& state) { search(state, true); }
// The index built anew (after every change of the document).
void BM_BuildIndex(benchmark::State& state) {
  Drawing& d = drawing();
  for (auto _ : state) {
    PathHitFinder finder;
    PathHit hit;
    finder.findWithin(kTolerance, d.moves[0], {}, hit);
    state.counters["paths"] = static_cast<double>(finder.index().size());
  }
}

BENCHMARK(BM_FindPathHitWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPathHitIndexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathHitWalk)->Name("BM_FindPathHitWalkAgain")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
