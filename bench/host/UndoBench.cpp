// Undo at drawing scale: 100 edits, each an undo step, of a drawing of 100,000 paths.
// Counters per step: the time, the resident memory the step added (the steps are kept
// until the iteration ends) and what a step would hold if each of its two snapshots
// copied the whole model. The same edits without undo are the floor the steps add to.
// Run with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "qxhost/Document.h"
#include "qxhost/Undo.h"

namespace {

using namespace qxhost::doc;

constexpr int kPaths = 100000, kEdits = 100;

// Resident bytes of the process.
double residentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

struct Drawing {
  DocRef doc;
  std::vector<ArtRef> paths;
  Drawing() {
    Model& m = Model::current();
    doc = m.newDocument("undo", {0, 1000, 1000, 0});
    for (int i = 0; i < kPaths; ++i) {
      ArtRef a;
      m.newArtIn(doc, ArtType::Path, PaintOrder::AboveAll, {}, a);
      Segment s[4] = {};
      const double x = i % 1000, y = i / 1000 * 10.0;
      s[0].p = s[0].in = s[0].out = {x, y};
      s[1].p = s[1].in = s[1].out = {x + 1, y};
      s[2].p = s[2].in = s[2].out = {x + 1, y + 1};
      s[3].p = s[3].in = s[3].out = {x, y + 1};
      m.setSegmentCount(a, 4);
      m.setSegments(a, 0, 4, s);
      paths.push_back(a);
    }
  }
};

Drawing& drawing() {
  static Drawing d;
  return d;
}

// Edit i moves the first point of a path spread over the drawing.
void edit(Drawing& d, int i, double by) {
  Segment s{};
  s.p = s.in = s.out = {by, by};
  Model::current().setSegments(d.paths[static_cast<size_t>(i) * (kPaths / kEdits)], 0, 1, &s);
}

void BM_EditsAsUndoSteps(benchmark::State& state) {
  Drawing& d = drawing();
  double added = 0, round = 0;
  for (auto _ : state) {
    const double before = residentBytes();
    for (int i = 0; i < kEdits; ++i) {
      qxhost::undo::beginContext();
      edit(d, i, ++round);
      qxhost::undo::endContext();
    }
    state.PauseTiming();
    added += residentBytes() - before;
    qxhost::undo::purge();
    state.ResumeTiming();
  }
  const auto whole = Model::current().snapshot();
  state.counters["step_s"] = benchmark::Counter(
      kEdits, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["step_MB"] = added / state.iterations() / kEdits / 1e6;
  state.counters["full_copy_step_MB"] = 2 * Model::snapshotBytes(*whole, nullptr) / 1e6;
}
BENCHMARK(BM_EditsAsUndoSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EditsAlone(benchmark::State& state) {
  Drawing& d = drawing();
  double round = 0;
  for (auto _ : state)
    for (int i = 0; i < kEdits; ++i) edit(d, i, ++round);
  state.counters["step_s"] = benchmark::Counter(
      kEdits, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EditsAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
