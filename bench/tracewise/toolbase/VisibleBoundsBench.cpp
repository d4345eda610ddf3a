// The visible bounds of the tools and panels (getArtVisibleBounds) over 1,000 groups that
// each hold a clip group (a clipping square over three larger squares) beside a small
// square: the stripped copy, made and deleted for every group, beside the clipping paths'
// bounds read where they stand (getArtVisibleBoundsInPlace), interleaved in one binary
// (run with --benchmark_repetitions=5 or more and the median; the copy against itself is
// the noise floor). Counter: the sum of the rectangles' widths, the same for both (the
// tests check them equal: tests/tracewise/toolbase/ArtUtilitiesTest.cpp).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "host/HostUISuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tracewise/toolbase/ArtUtilities.h"

namespace {

using namespace tracewise;

constexpr int kGroups = 1000;

struct Drawing {
  qxhost::Host host;
  std::vector<HostArtHandle> groups;

  template <class Suite>
  void take(const Suite*& pointer, const char* name = Suite::kName,
            int32_t version = Suite::kVersion) {
    const void* p = nullptr;
    if (host.basicSuite()->AcquireSuite(name, version, &p) != 0) std::abort();
    pointer = static_cast<const Suite*>(p);
  }
  HostArtHandle square(double x, double y, double side, HostArtHandle inside, int16_t order) {
    HostArtHandle a = nullptr;
    sAIArt->NewArt(hostart::kPath, order, inside, &a);
    const HostPathSegment s[4] = {
        {{x, y}, {x, y}, {x, y}, 1},
        {{x + side, y}, {x + side, y}, {x + side, y}, 1},
        {{x + side, y + side}, {x + side, y + side}, {x + side, y + side}, 1},
        {{x, y + side}, {x, y + side}, {x, y + side}, 1}};
    sAIPath->SetPathSegmentCount(a, 4);
    sAIPath->SetPathSegments(a, 0, 4, s);
    sAIPath->SetPathClosed(a, 1);
    return a;
  }

  Drawing() {
    qxhost::doc::Model::current().clear();
    qxhost::doc::Model::current().newDocument("bench", {0, 4000, 4000, 0});
    take(sAIArt);
    take(sAIPath);
    take(sAIGroup);
    take(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    for (int i = 0; i < kGroups; ++i) {
      const double x = (i % 40) * 100.0, y = (i / 40) * 100.0;
      HostArtHandle outer = nullptr, clipped = nullptr;
      sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &outer);
      sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnTop, outer, &clipped);
      for (int k = 0; k < 3; ++k)
        square(x - 20 + 5 * k, y - 20, 90, clipped, hostart::kPlaceInsideOnTop);
      HostArtHandle clip = square(x, y, 40, clipped, hostart::kPlaceInsideOnBottom);
      sAIArt->SetArtUserAttr(clip, hostart::kClipMask, hostart::kClipMask);
      sAIGroup->SetGroupClipped(clipped, 1);
      square(x + 60, y + 60, 8, outer, hostart::kPlaceInsideOnTop);
      groups.push_back(outer);
    }
  }
};

Drawing& drawing() {
  static Drawing d;
  return d;
}

void measure(benchmark::State& state, HostRealRect (*bounds)(HostArtHandle)) {
  Drawing& d = drawing();
  double widths = 0;
  for (auto _ : state) {
    widths = 0;
    for (HostArtHandle g : d.groups) {
      const HostRealRect r = bounds(g);
      widths += r.right - r.left;
    }
    benchmark::DoNotOptimize(widths);
  }
  state.counters["widths"] = widths;
}

void BM_VisibleBoundsByCopy(benchmark::State& state) { measure(state, getArtVisibleBounds); }
void BM_VisibleBoundsInPlace(benchmark::State& state) {
  measure(state, getArtVisibleBoundsInPlace);
}

BENCHMARK(BM_VisibleBoundsByCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VisibleBoundsInPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VisibleBoundsByCopy)
    ->Name("BM_VisibleBoundsByCopyAgain")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
