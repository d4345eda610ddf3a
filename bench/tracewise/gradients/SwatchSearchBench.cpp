// The gradient swatch dialogs' searches over 10^3, 10^4 and 10^5 gradients, each beside the
// plain walk over the same lists, in one binary (run with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true and read the medians; the walks timed twice,
// as *Again, give the noise floor). Before timing, both forms are checked to give the same
// answers (the binary aborts otherwise).
// - The name test on each keystroke: `swatchNameWarning` walking the swatch names and the
//   other gradients' names, beside `SwatchNameSet::warning` (two hash look-ups; the sets are
//   made once a dialog, timed apart as BM_NameSetsMade). The typed name is none of them, so
//   the walk reads every name.
// - The duplicate search: `firstEqualGradient` walking the gradients with the full equality,
//   beside `GradientDuplicateIndex::find` (made once, timed apart as BM_DuplicateIndexMade),
//   for a gradient equal to the last one and for one equal to none.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tracewise/gradients/GradientSwatchSave.h"
#include "tracewise/gradients/SwatchDialogs.h"

namespace {

using tracewise::GradientModel;
using tracewise::GradientStop;
using Names = std::vector<std::u16string>;

std::u16string nameOf(int64_t i) {
  const std::string s = "Gradient " + std::to_string(i);
  return std::u16string(s.begin(), s.end());
}

// N gradient names, every other one a swatch's.
struct NameLists {
  explicit NameLists(int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
      gradients.push_back(nameOf(i));
      (i % 2 == 0 ? swatches : others).push_back(nameOf(i));
    }
  }
  Names gradients, swatches, others;
};

const std::u16string kTyped = u"Sampled Sunset", kProposed = u"Gradient 0 copy";

void check(bool same, const char* what) {
  if (!same) {
    std::fprintf(stderr, "the two forms differ: %s\n", what);
    std::abort();
  }
}

void BM_NameWalk(benchmark::State& state) {
  const NameLists lists(state.range(0));
  const tracewise::SwatchNameSet sets(lists.gradients, lists.swatches);
  for (const std::u16string& name : {kTyped, nameOf(0), nameOf(state.range(0) - 1), kProposed})
    check(tracewise::swatchNameWarning(name, kProposed, lists.swatches, lists.others) ==
              sets.warning(name, kProposed),
          "name");
  for (auto _ : state)
    benchmark::DoNotOptimize(
        tracewise::swatchNameWarning(kTyped, kProposed, lists.swatches, lists.others));
}
void BM_NameWalkAgain(benchmark::State& state) { BM_NameWalk(state); }

void BM_NameSets(benchmark::State& state) {
  const NameLists lists(state.range(0));
  const tracewise::SwatchNameSet sets(lists.gradients, lists.swatches);
  for (auto _ : state) benchmark::DoNotOptimize(sets.warning(kTyped, kProposed));
}

void BM_NameSetsMade(benchmark::State& state) {
  const NameLists lists(state.range(0));
  for (auto _ : state) {
    tracewise::SwatchNameSet sets(lists.gradients, lists.swatches);
    benchmark::DoNotOptimize(&sets);
  }
}

// N gradients of 2 to 6 three-colour stops, seeded.
std::vector<GradientModel> gradients(int64_t n) {
  std::mt19937 twister(11);
  std::uniform_int_distribution<int> stops(2, 6), byte(0, 255);
  std::vector<GradientModel> out;
  for (int64_t i = 0; i < n; ++i) {
    GradientModel m;
    m.type = static_cast<int16_t>(i % 2);
    const int k = stops(twister);
    for (int j = 0; j < k; ++j) {
      GradientStop s;
      s.reset();
      s.rampPoint = 1000.0 * j / (k - 1);
      s.color.kind = colorkind::kThree;
      for (int c = 0; c < 3; ++c) s.color.setComponent(c, byte(twister) / 255.0);
      m.stops.push_back(s);
    }
    out.push_back(m);
  }
  return out;
}

// Argument 1: 1 looks for a copy of the last gradient, 0 for one equal to none.
GradientModel wanted(const std::vector<GradientModel>& all, bool present) {
  GradientModel q = all.back();
  if (!present) q.stops[0].rampPoint = 0.5;
  return q;
}

void BM_DuplicateWalk(benchmark::State& state) {
  const std::vector<GradientModel> all = gradients(state.range(0));
  const GradientModel q = wanted(all, state.range(1) == 1);
  const tracewise::GradientDuplicateIndex index(all);
  check(index.find(q) == tracewise::firstEqualGradient(all, q), "duplicate");
  for (auto _ : state) benchmark::DoNotOptimize(tracewise::firstEqualGradient(all, q));
}
void BM_DuplicateWalkAgain(benchmark::State& state) { BM_DuplicateWalk(state); }

void BM_DuplicateIndex(benchmark::State& state) {
  const std::vector<GradientModel> all = gradients(state.range(0));
  const GradientModel q = wanted(all, state.range(1) == 1);
  const tracewise::GradientDuplicateIndex index(all);
  for (auto _ : state) benchmark::DoNotOptimize(index.find(q));
}

void BM_DuplicateIndexMade(benchmark::State& state) {
  const std::vector<GradientModel> all = gradients(state.range(0));
  for (auto _ : state) {
    tracewise::GradientDuplicateIndex index(all);
    benchmark::DoNotOptimize(&index);
  }
}

}  // namespace

#define NAME_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_NameWalk) NAME_SIZES;
BENCHMARK(BM_NameWalkAgain) NAME_SIZES;
BENCHMARK(BM_NameSets) NAME_SIZES;
BENCHMARK(BM_NameSetsMade) NAME_SIZES;
#define DUPLICATE_SIZES   \
  ->Args({1000, 1})       \
      ->Args({10000, 1})  \
      ->Args({100000, 1}) \
      ->Args({1000, 0})   \
      ->Args({10000, 0})  \
      ->Args({100000, 0}) \
      ->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_DuplicateWalk) DUPLICATE_SIZES;
BENCHMARK(BM_DuplicateWalkAgain) DUPLICATE_SIZES;
BENCHMARK(BM_DuplicateIndex) DUPLICATE_SIZES;
BENCHMARK(BM_DuplicateIndexMade) NAME_SIZES;

BENCHMARK_MAIN();
