// The Scatterlet tool's preview in the headless host (this process): 1,000 selected paths of
// 1,000 anchors each. "Drag" is what one drag message of the scale knob costs the tool: a
// new scale, then the preview rebuilt from the outlines kept since the selection was built
// (one random transform per object, every anchor and handle transformed). "Reread" rebuilds
// the selection as well, reading every outline from the host again: the preview as it would
// cost without the kept outlines. "Drag/again" is the noise floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ScatterletBenchWorld.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "scatterly/engine/Randomize.h"

namespace {

constexpr int kObjects = 1000, kAnchors = 1000;

[[noreturn]] void fail(const char* why) { scatterlybench::fail("scatterly_preview_bench", why); }

struct World : scatterlybench::ScatterletWorld {
  World() : ScatterletWorld("scatterly_preview_bench", "preview") {
    // Wavy rings of 1,000 smooth anchors on a 40 x 25 grid.
    std::vector<HostPathSegment> ring(kAnchors);
    for (int k = 0; k < kObjects; ++k) {
      const double cx = 25 + 48 * (k % 40), cy = 25 + 48 * (k / 40);
      for (int i = 0; i < kAnchors; ++i) {
        const double t = 2 * std::numbers::pi * i / kAnchors;
        const double r = 20 + 2 * std::sin(9 * t);
        const HostRealPoint p{cx + r * std::cos(t), cy + r * std::sin(t)};
        const HostRealPoint d{-0.04 * std::sin(t), 0.04 * std::cos(t)};
        ring[static_cast<size_t>(i)] = {p, {p.h - d.h, p.v - d.v}, {p.h + d.h, p.v + d.v}, 0};
      }
      HostArtHandle path = nullptr;
      if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &path) != 0 ||
          sAIPath->SetPathSegmentCount(path, kAnchors) != 0 ||
          sAIPath->SetPathSegments(path, 0, kAnchors, ring.data()) != 0 ||
          sAIPath->SetPathClosed(path, 1) != 0 ||
          sAIArt->SetArtUserAttr(path, hostart::kSelected | hostart::kTargeted,
                                 hostart::kSelected | hostart::kTargeted) != 0)
        fail("drawing");
    }
    tool.annotation.rotation = 0.5;
    tool.annotation.offset = 12;
    select();
    if (tool.selectedArt.size() != kObjects) fail("selection");
  }
};

World& world() {
  static World* w = new World;
  return *w;
}

void BM_Drag(benchmark::State& state) {
  World& w = world();
  size_t outlines = 0;
  int step = 0;
  for (auto _ : state) {
    w.tool.annotation.scale = 1.5 + 0.01 * (step++ % 50);
    w.tool.buildToolPreview();
    outlines = w.tool.pathOutlines.size();
    benchmark::DoNotOptimize(w.tool.pathOutlines.data());
  }
  if (outlines != kObjects) fail("preview");
  state.counters["outlines"] = static_cast<double>(outlines);
}

void BM_Reread(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    w.tool.refreshToolAnnotations();
    benchmark::DoNotOptimize(w.tool.pathOutlines.data());
  }
  if (w.tool.pathOutlines.size() != kObjects) fail("preview");
}

BENCHMARK(BM_Drag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drag)->Name("BM_Drag/again")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reread)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
