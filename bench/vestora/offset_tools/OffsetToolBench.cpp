// The Offset tool over a document of 10,000 paths: its own hit test, and one hover (its
// cursor tracking) over art, walking the selected and the unselected visible paths
// against asking the R-tree of the paths. Counters: whether the hover found a target, and the paths
// in the index. The answers of the two are compared by the tests (IndexedHitTestMatchesTheWalk).
#include <benchmark/benchmark.h>

#include <random>

#include "ToolHost.h"
#include "plugin_base/ArtQueries.h"
#include "qxhost/Document.h"
#include "vestora/offset/tools/OffsetTool.h"

namespace {

using namespace vestora;

constexpr int kPaths = 10000;

struct Drawing {
  qxhost::Host host;
  qxshared::ViewState view;
  BezierScratch scratch;
  ArtList edited;
  ToolContext context;
  OffsetParams panel;
  OffsetToolPreferences prefs;
  std::unique_ptr<OffsetTool> tool;

  Drawing() {
    qxhost::doc::Model::current().clear();
    qxhost::doc::Model::current().newDocument("bench", {0, 2000, 2000, 0});
    if (!qxtest::acquireToolSuites(host, context)) std::abort();
    context.view = &view;
    context.scratch = &scratch;
    context.editedArt = &edited;
    qxshared::invalidateView(view);
    // Small closed and open paths of three curved segments spread over the page.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coord(0, 1990), size(2, 12);
    for (int i = 0; i < kPaths; ++i) {
      const double x = coord(random), y = coord(random), w = size(random), h = size(random);
      HostArtHandle a = nullptr;
      sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
      HostPathSegment s[3] = {{{x, y}, {x, y}, {x + w / 3, y - h / 2}, 1},
                              {{x + w, y}, {x + w, y + h / 3}, {x + w, y}, 1},
                              {{x + w, y + h}, {x + w, y + h}, {x + w, y + h}, 1}};
      sAIPath->SetPathSegmentCount(a, 3);
      sAIPath->SetPathSegments(a, 0, 3, s);
      sAIPath->SetPathClosed(a, i % 3 != 0);
      if (i % 50 == 0) sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
    }
    tool = std::make_unique<OffsetTool>(context, panel, prefs, OffsetEffectLinks{});
    HostToolMessage m{};
    tool->select(m);
  }
};

Drawing& drawing() {
  static Drawing d;
  return d;
}

// Cursor points on art: points of the drawing's paths (their first anchor moved by 2).
std::vector<HostToolMessage> pointsOnArt(size_t count) {
  HostArtSet set = nullptr;
  size_t paths = 0;
  pluginbase::collectAllPaths(set, paths);
  std::vector<HostToolMessage> moves(count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    sAIArtSet->IndexArtSet(set, (i * 7919) % paths, &art);
    HostPathSegment s{};
    sAIPath->GetPathSegments(art, 0, 1, &s);
    moves[i].cursor = {s.p.h + 2, s.p.v - 1};
  }
  sAIArtSet->DisposeArtSet(&set);
  return moves;
}

// The tool's own hit test at points on art: the walk over the collected paths, or the index.
void ownHitTest(benchmark::State& state, bool linear) {
  Drawing& d = drawing();
  const std::vector<HostToolMessage> moves = pointsOnArt(256);
  PathHitIndex index;
  size_t i = 0, found = 0, count = 0;
  for (auto _ : state) {
    PathHit hit;
    const GeomPoint p = toGeom(moves[i++ % moves.size()].cursor);
    found += linear ? hitTestDocumentPaths(d.scratch, p, 12, {}, false, hit)
                    : index.hitTest(d.context, p, 12, {}, false, hit);
    ++count;
  }
  state.counters["hits"] = static_cast<double>(found) / static_cast<double>(count);
}

// One hover of the tool (cursor tracking) over art.
void hover(benchmark::State& state, bool linear) {
  Drawing& d = drawing();
  d.tool->setLinearHitTest(linear);
  const std::vector<HostToolMessage> moves = pointsOnArt(256);
  d.tool->trackCursor(moves[0]);  // the index is built by the first hover
  size_t i = 0, found = 0, count = 0;
  for (auto _ : state) {
    d.tool->trackCursor(moves[i++ % moves.size()]);
    found += d.tool->hover().targetArt != nullptr;
    ++count;
  }
  state.counters["targets_found"] = static_cast<double>(found) / static_cast<double>(count);
}

void BM_OwnHitTestLinearWalk(benchmark::State& state) { ownHitTest(state, true); }
void BM_OwnHitTestIndexed(benchmark::State& state) { ownHitTest(state, false); }
void BM_HoverLinearWalk(benchmark::State& state) { hover(state, true); }
void BM_HoverIndexed(benchmark::State& state) { hover(state, false); }

// Building the index of the 10,000 paths (after every change of the document).
void BM_BuildIndex(benchmark::State& state) {
  Drawing& d = drawing();
  for (auto _ : state) {
    PathHitIndex index;
    PathHit hit;
    index.hitTest(d.context, {1000, 1000}, 12, {}, false, hit);
    state.counters["paths"] = static_cast<double>(index.size());
  }
}

BENCHMARK(BM_OwnHitTestLinearWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnHitTestIndexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverLinearWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverIndexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
