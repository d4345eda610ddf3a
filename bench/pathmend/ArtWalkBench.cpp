// walkArtTree and isArtInSet over drawings of 10^3, 10^4 and 10^5 art objects (groups of
// ten paths under one group), each beside a peer: for the walk, the same walk keeping its
// list free of duplicates by scanning it (the plain way), and for the lookup an
// unordered_set. The walks are checked to give the same list. Counter: art per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "BenchSuites.h"
#include "pathmend/cleanup/ArtTests.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

using qxbench::acquire;

struct Session {
  qxhost::Host host;
  Session() {
    qxhost::doc::Model::current().newDocument("bench", {0, 2000, 2000, 0});
    gBasicSuite = host.basicSuite();
    acquire(sAIArt), acquire(sAIArtSet), acquire(sAIPath), acquire(sAIGroup);
  }
};

Session& session() {
  static Session s;
  return s;
}

// A group holding groups of ten paths, `art` objects below it in all.
struct Drawing {
  HostArtHandle root = nullptr;
  HostArtSet set = nullptr;  // every path
  std::vector<HostArtHandle> paths;
  explicit Drawing(int art) {
    session();
    sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &root);
    for (int made = 0; made < art;) {
      HostArtHandle group = nullptr;
      sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnBottom, root, &group);
      ++made;
      for (int i = 0; i < 10 && made < art; ++i, ++made) {
        HostArtHandle p = nullptr;
        sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnBottom, group, &p);
        const HostPathSegment s[2] = {{{0, 0}, {0, 0}, {0, 0}, 1}, {{1, 1}, {1, 1}, {1, 1}, 1}};
        sAIPath->SetPathSegmentCount(p, 2);
        sAIPath->SetPathSegments(p, 0, 2, s);
        paths.push_back(p);
      }
    }
    sAIArtSet->NewArtSet(&set);
    for (HostArtHandle p : paths) sAIArtSet->AddArtToArtSet(set, p);
  }
};

Drawing& drawing(int art) {
  static std::vector<std::pair<int, Drawing*>> made;
  for (auto& [n, d] : made)
    if (n == art) return *d;
  made.push_back({art, new Drawing(art)});
  return *made.back().second;
}

// The walk as it reads plainly: every candidate looked up in the list first.
void scanningWalk(HostArtHandle root, std::vector<HostArtHandle>& list) {
  for (HostArtHandle child : pluginbase::artChildren(root)) {
    if (std::find(list.begin(), list.end(), child) == list.end()) list.push_back(child);
    if (pluginbase::artType(child) != hostart::kCompoundPath) scanningWalk(child, list);
  }
}

void checkSameLists(int art) {
  static std::vector<int> checked;
  if (std::find(checked.begin(), checked.end(), art) != checked.end()) return;
  checked.push_back(art);
  std::vector<HostArtHandle> a, b;
  pathmend::walkArtTree(drawing(art).root, a);
  scanningWalk(drawing(art).root, b);
  if (a != b || static_cast<int>(a.size()) != art) {
    std::fprintf(stderr, "the walks differ at %d art objects\n", art);
    std::abort();
  }
}

void BM_WalkArtTree(benchmark::State& state) {
  const int art = static_cast<int>(state.range(0));
  checkSameLists(art);
  for (auto _ : state) {
    std::vector<HostArtHandle> list;
    pathmend::walkArtTree(drawing(art).root, list);
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["art/s"] = benchmark::Counter(static_cast<double>(art) * state.iterations(),
                                               benchmark::Counter::kIsRate);
}

void BM_ScanningWalk(benchmark::State& state) {
  const int art = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<HostArtHandle> list;
    scanningWalk(drawing(art).root, list);
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["art/s"] = benchmark::Counter(static_cast<double>(art) * state.iterations(),
                                               benchmark::Counter::kIsRate);
}

// The last path of the set: a lookup that goes through all of it.
void BM_IsArtInSet(benchmark::State& state) {
  Drawing& d = drawing(static_cast<int>(state.range(0)));
  const size_t count = d.paths.size();
  for (auto _ : state) benchmark::DoNotOptimize(pathmend::isArtInSet(d.paths.back(), d.set, count));
  state.counters["members/s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}

void BM_HashLookup(benchmark::State& state) {
  Drawing& d = drawing(static_cast<int>(state.range(0)));
  const std::unordered_set<HostArtHandle> members(d.paths.begin(), d.paths.end());
  for (auto _ : state) benchmark::DoNotOptimize(members.count(d.paths.back()));
}

BENCHMARK(BM_WalkArtTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
// The same walk again: the noise floor of the comparison.
BENCHMARK(BM_WalkArtTree)
    ->Name("BM_WalkArtTreeAgain")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanningWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IsArtInSet)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HashLookup)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
