// The Scatterlet tool's marquee over 10,000 squares in the headless host (this process), a
// tenth of them hidden and another tenth locked, the marquee over about 400 of them.
// "Linear" is the tool's own selection: every unlocked object asked for its type, its and
// its ancestors' states, and its outline tested against the marquee. "RTree" indexes the
// bounds of the objects that may be chosen in a Boost.Geometry R-tree (built anew for the
// marquee, as a marquee of its own would need it), asks the tree for the boxes that meet
// the marquee and tests only their outlines; "RTreeKept" asks a tree built beforehand.
// Before timing, all three must select the same objects. "Linear/again" is the noise floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "BenchSuiteRows.h"
#include "host/SuiteRow.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/BezierGeometry.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "scatterly/engine/Randomize.h"
#include "scatterly/tools/Scatterlet.h"

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Entry = std::pair<Box, HostArtHandle>;
using Tree = bgi::rtree<Entry, bgi::quadratic<16>>;

constexpr int kSide = 100;  // squares a row and a column
const HostRealRect kMarquee{401, 603, 603, 401};  // left, top, right, bottom

[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "scatterly_marquee_bench: %s\n", why);
  std::exit(1);
}

std::vector<HostArtHandle> selected() {
  std::vector<HostArtHandle> out;
  HostMatchingArtSpec spec{hostart::kAny, hostart::kSelected, hostart::kSelected};
  HostArtHandle* found = nullptr;
  int32_t n = 0;
  if (sAIMatchingArt->GetMatchingArt(&spec, 1, &found, &n) == 0 && found) {
    out.assign(found, found + n);
    sAIBlock->DisposeBlock(found);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The objects a marquee may choose, with their bounds.
std::vector<Entry> candidates() {
  std::vector<Entry> out;
  HostMatchingArtSpec spec{hostart::kAny, hostart::kLocked, 0};
  HostArtHandle* found = nullptr;
  int32_t n = 0;
  if (sAIMatchingArt->GetMatchingArt(&spec, 1, &found, &n) != 0 || !found) return out;
  for (int32_t i = 0; i < n; ++i) {
    HostArtHandle art = found[i];
    const int16_t type = pluginbase::artType(art);
    if (type == hostart::kGroup || type == hostart::kCompoundPath) continue;
    if (pluginbase::isArtOrAncestorHidden(art) || pluginbase::isArtOrAncestorLocked(art)) continue;
    HostRealRect b{};
    if (sAIArt->GetArtBounds(art, &b) != 0) continue;
    out.push_back({Box{{b.left, b.bottom}, {b.right, b.top}}, art});
  }
  sAIBlock->DisposeBlock(found);
  return out;
}

void selectFromTree(const Tree& tree) {
  std::vector<Entry> hits;
  tree.query(bgi::intersects(Box{{kMarquee.left, kMarquee.bottom}, {kMarquee.right, kMarquee.top}}),
             std::back_inserter(hits));
  for (const Entry& e : hits) {
    HostRealRect test = kMarquee;
    if (qxartkit::pathTouchesRect(e.second, test, 1))
      sAIArt->SetArtUserAttr(e.second, hostart::kSelected, hostart::kSelected);
  }
}

struct World {
  qxhost::Host host;
  scatterly::GaussianSource gaussian;
  scatterly::RandomDraws draws{gaussian};
  scatterly::tools::ScatterletTool tool;
  std::vector<HostArtHandle> expected;
  Tree kept;
  World() {
    gBasicSuite = host.basicSuite();
    if (acquireSuiteRows(gBasicSuite, scatterlybench::suiteRows()) != 0) fail("suites");
    qxhost::doc::Model::current().newDocument("marquee", {0, 1000, 1000, 0});
    for (int k = 0; k < kSide * kSide; ++k) {
      const double x = 10.0 * (k % kSide) + 1, y = 10.0 * (k / kSide) + 1;
      std::vector<HostPathSegment> s;
      for (HostRealPoint p : {HostRealPoint{x, y}, HostRealPoint{x + 8, y},
                              HostRealPoint{x + 8, y + 8}, HostRealPoint{x, y + 8}})
        s.push_back({p, p, p, 1});
      HostArtHandle path = nullptr;
      const int32_t state = k % 10 == 3 ? hostart::kHidden : k % 10 == 7 ? hostart::kLocked : 0;
      if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &path) != 0 ||
          sAIPath->SetPathSegmentCount(path, 4) != 0 ||
          sAIPath->SetPathSegments(path, 0, 4, s.data()) != 0 ||
          sAIPath->SetPathClosed(path, 1) != 0 ||
          (state && sAIArt->SetArtUserAttr(path, state, state) != 0))
        fail("drawing");
    }
    host.setCallLogging(false);  // the host's bookkeeping, not the selection's
    tool.draws = &draws;
    tool.metrics.z = 1;
    tool.marqueeStart = {kMarquee.left, kMarquee.bottom};
    tool.marqueeEnd = {kMarquee.right, kMarquee.top};
    tool.marqueeSelectArt();
    expected = selected();
    const std::vector<Entry> all = candidates();
    kept = Tree(all.begin(), all.end());
    sAIMatchingArt->DeselectAll();
    selectFromTree(kept);
    if (expected.empty() || selected() != expected) fail("the R-tree selects other objects");
    sAIMatchingArt->DeselectAll();
  }
  void check() {
    if (selected() != expected) fail("another selection");
    sAIMatchingArt->DeselectAll();
  }
};

World& world() {
  static World* w = new World;
  return *w;
}

void BM_Linear(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    w.tool.marqueeSelectArt();
    state.PauseTiming();
    w.check();
    state.ResumeTiming();
  }
  state.counters["selected"] = static_cast<double>(w.expected.size());
}

void BM_RTree(benchmark::State& state, bool keptTree) {
  World& w = world();
  for (auto _ : state) {
    if (keptTree) {
      selectFromTree(w.kept);
    } else {
      const std::vector<Entry> all = candidates();
      const Tree tree(all.begin(), all.end());
      selectFromTree(tree);
    }
    state.PauseTiming();
    w.check();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_Linear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Linear)->Name("BM_Linear/again")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RTree, built, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RTree, kept, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
