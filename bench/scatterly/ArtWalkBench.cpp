// collectLeafArt over a group of N leaves (groups of ten paths) in the headless host, with
// its membership kept in a hash set and, beside it, by the linear search of the list. Both
// must give the same list; the run stops with an error when they do not. The linear form
// runs twice under two names: the difference between the two is the noise floor.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "host/ArtSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtWalks.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

// Leaves a group holds: the shape of a selection of grouped shapes.
constexpr int kLeavesPerGroup = 10;

// One host for the whole run; each size gets a document of its own in the host's model,
// so that the drawings of every size stay valid while the runs interleave.
qxhost::Host& host() {
  static qxhost::Host* h = [] {
    auto* made = new qxhost::Host;
    gBasicSuite = made->basicSuite();
    const void* p = nullptr;
    made->basicSuite()->AcquireSuite(HostArtSuite::kName, HostArtSuite::kVersion, &p);
    sAIArt = static_cast<const HostArtSuite*>(p);
    made->basicSuite()->AcquireSuite(HostPathSuite::kName, HostPathSuite::kVersion, &p);
    sAIPath = static_cast<const HostPathSuite*>(p);
    qxhost::doc::Model::current().clear();
    return made;
  }();
  return *h;
}

struct Drawing {
  HostArtHandle root = nullptr;
  std::vector<HostArtHandle> expected;

  explicit Drawing(int leaves) {
    host();
    qxhost::doc::Model::current().newDocument("bench", {0, 1000, 1000, 0});
    sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &root);
    HostArtHandle group = nullptr;
    for (int i = 0; i < leaves; ++i) {
      if (i % kLeavesPerGroup == 0)
        sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnBottom, root, &group);
      HostArtHandle path = nullptr;
      sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnBottom, group, &path);
    }
    qxartkit::collectLeafArtLinearSearch(root, expected);
  }
};

Drawing& drawing(int leaves) {
  static std::map<int, std::unique_ptr<Drawing>> drawings;
  auto& d = drawings[leaves];
  if (!d) d = std::make_unique<Drawing>(leaves);
  return *d;
}

template <void (*Walk)(HostArtHandle, qxartkit::ArtList&)>
void walk(benchmark::State& state) {
  Drawing& d = drawing(static_cast<int>(state.range(0)));
  qxartkit::ArtList list;
  for (auto _ : state) {
    list.clear();
    Walk(d.root, list);
    benchmark::DoNotOptimize(list.data());
  }
  if (list != d.expected) state.SkipWithError("the walks disagree about the order");
  state.counters["art/s"] = benchmark::Counter(static_cast<double>(d.expected.size()),
                                               benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CollectLeafArtHashSet(benchmark::State& s) { walk<qxartkit::collectLeafArt>(s); }
void BM_CollectLeafArtLinear(benchmark::State& s) { walk<qxartkit::collectLeafArtLinearSearch>(s); }
void BM_CollectLeafArtLinearAgain(benchmark::State& s) {
  walk<qxartkit::collectLeafArtLinearSearch>(s);
}

BENCHMARK(BM_CollectLeafArtHashSet)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectLeafArtLinear)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectLeafArtLinearAgain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
