// The Scatterlet tool's selection over one selected group of 20,000 small squares: each
// rebuild of the selection reads every square's outline once. "Reread" is that rebuild;
// "Reread/again" is the noise floor. A square reached twice is outlined once, so the rebuild
// keeps the squares it has seen: a list searched square by square grows with the square of
// the group's size.
#include <benchmark/benchmark.h>

#include "ScatterletBenchWorld.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace {

constexpr int kSquares = 20000;

[[noreturn]] void fail(const char* why) { scatterlybench::fail("scatterly_group_bench", why); }

struct World : scatterlybench::ScatterletWorld {
  World() : ScatterletWorld("scatterly_group_bench", "group") {
    HostArtHandle group = nullptr;
    if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group) != 0)
      fail("group");
    for (int k = 0; k < kSquares; ++k) {
      const double x = 10 * (k % 200), y = 10 * (k / 200);
      const HostPathSegment square[4] = {{{x, y}, {x, y}, {x, y}, 1},
                                         {{x + 5, y}, {x + 5, y}, {x + 5, y}, 1},
                                         {{x + 5, y + 5}, {x + 5, y + 5}, {x + 5, y + 5}, 1},
                                         {{x, y + 5}, {x, y + 5}, {x, y + 5}, 1}};
      HostArtHandle path = nullptr;
      if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &path) != 0 ||
          sAIPath->SetPathSegmentCount(path, 4) != 0 ||
          sAIPath->SetPathSegments(path, 0, 4, square) != 0 || sAIPath->SetPathClosed(path, 1) != 0)
        fail("drawing");
    }
    if (sAIArt->SetArtUserAttr(group, hostart::kSelected | hostart::kTargeted,
                               hostart::kSelected | hostart::kTargeted) != 0)
      fail("selection");
    tool.annotation.rotation = 0.5;
    select();
    if (tool.selectedArt.size() != 1) fail("selection");
  }
};

World& world() {
  static World* w = new World;
  return *w;
}

void BM_Reread(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    w.tool.refreshToolAnnotations();
    benchmark::DoNotOptimize(w.tool.pathOutlines.data());
  }
  if (w.tool.pathOutlines.size() != kSquares) fail("preview");
}

BENCHMARK(BM_Reread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reread)->Name("BM_Reread/again")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
