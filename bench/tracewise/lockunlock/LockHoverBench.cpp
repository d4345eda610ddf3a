// One cursor move of TracewiseNeo's Lock Unlock tool over a drawing of 5,000 locked squares:
// the search for the locked object under the cursor touching only the objects whose listed
// bounds hold the point, beside making every listed object hittable for the search, in one
// binary (run with --benchmark_repetitions=5 or more and the median; the full search timed
// twice is the noise floor). Counter: the share of moves whose two answers agree.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "host/ToolSuites.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/tools/LockUnlock.h"

namespace {

using namespace tracewise;

constexpr int kColumns = 100, kRows = 50, kMoves = 16;
constexpr double kPitch = 10, kSide = 7, kTolerance = 12;

struct Drawing {
  qxhost::Host host;
  std::vector<LockedArt> list;
  std::vector<HostRealPoint> cursors;

  template <class Suite>
  const Suite* take() {
    const void* p = nullptr;
    if (host.basicSuite()->AcquireSuite(Suite::kName, Suite::kVersion, &p) != 0) std::abort();
    return static_cast<const Suite*>(p);
  }

  Drawing() {
    host.setLogLimit(1 << 16);
    qxhost::doc::Model::current().clear();
    qxhost::doc::Model::current().newDocument("bench", {0, 600, 1100, 0});
    sAIArt = take<HostArtSuite>();
    sAIPath = take<HostPathSuite>();
    gHeldSuites[kHitTestSlot] = take<HostHitTestSuite>();
    gHeldSuites[kLayerSlot] = take<HostLayerSuite>();
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        const double x = 20 + c * kPitch, y = 20 + r * kPitch;
        const HostRealPoint corners[4] = {
            {x, y}, {x + kSide, y}, {x + kSide, y + kSide}, {x, y + kSide}};
        std::vector<HostPathSegment> s;
        for (const HostRealPoint& p : corners) s.push_back({p, p, p, 1});
        HostArtHandle art = nullptr;
        sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &art);
        sAIPath->SetPathSegmentCount(art, 4);
        sAIPath->SetPathSegments(art, 0, 4, s.data());
        sAIPath->SetPathClosed(art, true);
        sAIArt->SetArtUserAttr(art, hostart::kLocked, hostart::kLocked);
        HostRealRect b{};
        sAIArt->GetArtBounds(art, &b);
        list.push_back({art, b});
      }
    // Moves across the grid: on squares, between them and on the empty margin.
    for (int k = 0; k < kMoves; ++k)
      cursors.push_back({15 + 61.3 * k, k % 4 == 3 ? 560.0 : 25 + 29.7 * k});
  }
};

Drawing& drawing() {
  static Drawing d;
  return d;
}

void hover(benchmark::State& state, bool narrowed) {
  Drawing& d = drawing();
  size_t i = 0, agree = 0, count = 0;
  for (auto _ : state) {
    const HostRealPoint& at = d.cursors[i++ % kMoves];
    const LockedHit got = findLockedArtAt(d.list, at, kTolerance, 1, narrowed, {});
    benchmark::DoNotOptimize(got);
    state.PauseTiming();
    agree += findLockedArtAt(d.list, at, kTolerance, 1, !narrowed, {}).art == got.art;
    ++count;
    state.ResumeTiming();
  }
  state.counters["agree"] = static_cast<double>(agree) / static_cast<double>(count);
}

void BM_FullSearch(benchmark::State& s) { hover(s, false); }
void BM_NarrowedSearch(benchmark::State& s) { hover(s, true); }

BENCHMARK(BM_FullSearch)->Unit(benchmark::kMillisecond)->Iterations(16);
BENCHMARK(BM_FullSearch)->Name("BM_FullSearchAgain")->Unit(benchmark::kMillisecond)->Iterations(16);
BENCHMARK(BM_NarrowedSearch)->Unit(benchmark::kMillisecond)->Iterations(16);

}  // namespace

BENCHMARK_MAIN();
