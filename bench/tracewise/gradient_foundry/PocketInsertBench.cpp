// A pocket gradient of n stops inserted into a gradient of n stops (a run of selected stops
// from the second to the last but one), every stop naming one of n / 2 custom colours known
// only by name, then each stop of a name given the colour of the first stop of that name:
// `BM_InsertHashed` finds that stop through a hash of names (shareNamedCustomColors),
// `BM_InsertWalk` by walking the stops before it, timed twice (`BM_InsertWalkAgain`: the
// noise floor). Both must give the same colours (checked once before timing). Run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true and take medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tracewise/gradient_foundry/PocketArea.h"

namespace {

using tracewise::ColorRecord;
using tracewise::FoundrySelection;
using tracewise::GradientModel;
using tracewise::GradientStop;

void name(ColorRecord& c, int k) {
  const std::string text = "Spot " + std::to_string(k);
  std::u16string wide(text.begin(), text.end());
  c.setLabel(wide.c_str());
  c.customColor = pluginbase::kUnresolvedCustomColor;
}

GradientModel gradient(int n, int names, int offset, bool selectRun) {
  GradientModel g;
  for (int i = 0; i < n; ++i) {
    GradientStop s;
    s.reset();
    s.rampPoint = 1000.0 * i / (n - 1);
    name(s.color, (i * 7 + offset) % names);
    s.color.tint = 0.5 + 0.5 * (i % 3) / 2;
    s.selected = selectRun && i > 0 && i < n - 1;
    g.stops.push_back(s);
  }
  return g;
}

// The document's answer to a name: a reference of its own for each name.
void resolve(ColorRecord& c) {
  if (c.customColor != pluginbase::kUnresolvedCustomColor) return;
  c.customColor = 1000 + std::hash<std::u16string>{}(std::u16string(c.label)) % 1000000;
}

// Each stop naming a colour not linked yet takes the colour of the first earlier stop that
// names one of the same name (keeping its tint), found by walking from the first stop.
void shareByWalk(GradientModel& g) {
  for (size_t i = 0; i < g.stops.size(); ++i) {
    ColorRecord& c = g.stops[i].color;
    if (c.customColor != pluginbase::kUnresolvedCustomColor) continue;
    const std::u16string own(c.label);
    for (size_t j = 0; j < i; ++j) {
      const ColorRecord& e = g.stops[j].color;
      if (e.hasCustomColor() && std::u16string(e.label) == own) {
        const double tint = c.tint;
        c = e;
        c.tint = tint;
        break;
      }
    }
    resolve(c);
  }
}

GradientModel inserted(int n, bool hashed) {
  GradientModel edited = gradient(n, n / 2, 0, true);
  const GradientModel pocket = gradient(n, n / 2, 3, false);
  FoundrySelection sel;
  if (tracewise::insertPocketGradient(edited, pocket, sel) != tracewise::PocketInsert::Done)
    std::abort();
  if (hashed) tracewise::shareNamedCustomColors(edited, resolve);
  else shareByWalk(edited);
  return edited;
}

void sameColours(int n) {
  const GradientModel a = inserted(n, true), b = inserted(n, false);
  bool same = a.stops.size() == b.stops.size();
  for (size_t i = 0; same && i < a.stops.size(); ++i)
    same = a.stops[i].color.customColor == b.stops[i].color.customColor &&
           a.stops[i].color.tint == b.stops[i].color.tint;
  if (!same) {
    std::fprintf(stderr, "the hashed and the walked insertions differ at %d stops\n", n);
    std::abort();
  }
}

void run(benchmark::State& state, bool hashed) {
  const int n = static_cast<int>(state.range(0));
  sameColours(n);
  for (auto _ : state) {
    GradientModel g = inserted(n, hashed);
    benchmark::DoNotOptimize(g.stops.data());
  }
  state.SetComplexityN(n);
}

void BM_InsertHashed(benchmark::State& state) { run(state, true); }
void BM_InsertWalk(benchmark::State& state) { run(state, false); }
void BM_InsertWalkAgain(benchmark::State& state) { run(state, false); }

}  // namespace

BENCHMARK(BM_InsertHashed)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertWalk)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertWalkAgain)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
