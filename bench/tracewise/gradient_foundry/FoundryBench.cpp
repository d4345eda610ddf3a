// The Gradient Foundry's panel work that needs no document, in one binary (run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true and take the
// medians; each "Again" row times the same thing twice: the noise floor).
// - BM_ApplyEditor/N: one drag step's write of the editor's red into every stop of an RGB
//   gradient of N = 2 .. 32,767 selected stops of differing reds (applyEditorToStops, RGB
//   document). Checked: every stop holds the editor's red and keeps its green and blue.
// - BM_FindSwatchBuilt/N: the chip matching the selection (eight selected stops of one
//   colour, the last of N = 10^3 .. 10^5 RGB swatches) with the swatches' colour records
//   built once, beside BM_FindSwatchRebuilt: the records built again from the swatches'
//   components for every look-up. Both answer N - 1 (checked).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "tracewise/gradient_foundry/StopColorEditor.h"
#include "tracewise/gradient_foundry/StopCommands.h"
#include "tracewise/gradient_foundry/SwatchGrid.h"
#include "tracewise/gradients/PocketImages.h"

namespace {

using tracewise::ColorRecord;
using tracewise::GradientModel;
using tracewise::GradientStop;

ColorRecord rgb(double r, double g, double b) {
  ColorRecord c;
  c.kind = colorkind::kThree;
  c.setComponent(0, r);
  c.setComponent(1, g);
  c.setComponent(2, b);
  return c;
}

GradientModel gradientOf(int64_t n, bool selectAll) {
  GradientModel m;
  for (int64_t i = 0; i < n; ++i) {
    GradientStop s;
    s.reset();
    s.rampPoint = 1000.0 * static_cast<double>(i) / static_cast<double>(n - 1);
    s.color = rgb(static_cast<double>(i % 7) / 7, 0.5, 0.25);
    s.selected = selectAll;
    m.stops.push_back(s);
  }
  return m;
}

bool spotValid(uint64_t) { return false; }

void applyEditor(benchmark::State& state) {
  GradientModel g = gradientOf(state.range(0), true);
  tracewise::StopColorEditor e;
  tracewise::loadStopColorEditor(e, g, spotValid, 1);
  tracewise::chooseColorModel(e, tracewise::colormodel::kRGB);
  e.shownModel = tracewise::colormodel::kRGB;  // as the panel lays the rows out
  int64_t step = 0;
  for (auto _ : state) {
    e.componentValues[0] = static_cast<double>(step++ % 100) / 100;
    benchmark::DoNotOptimize(tracewise::applyEditorToStops(e, g, 0, 1));
  }
  const double red = e.componentValues[0];
  for (const GradientStop& s : g.stops)
    if (s.color.kind != colorkind::kThree || s.color.component(0) != red ||
        s.color.component(1) != 0.5 || s.color.component(2) != 0.25)
      state.SkipWithError("a stop did not get the editor's colour");
  state.counters["stops/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
void BM_ApplyEditor(benchmark::State& s) { applyEditor(s); }
void BM_ApplyEditorAgain(benchmark::State& s) { applyEditor(s); }

// The swatches' components, as the grid reads them from the document.
struct Swatches {
  std::vector<double> components;
  explicit Swatches(int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
      components.push_back(static_cast<double>(i % 256) / 255);
      components.push_back(static_cast<double>((i / 256) % 256) / 255);
      components.push_back(static_cast<double>(i / 65536) / 255 + 0.001);
    }
  }
  std::vector<ColorRecord> records() const {
    std::vector<ColorRecord> out;
    out.reserve(components.size() / 3);
    for (size_t i = 0; i < components.size(); i += 3)
      out.push_back(rgb(components[i], components[i + 1], components[i + 2]));
    return out;
  }
};

GradientModel selectionOf(const Swatches& w) {
  GradientModel g = gradientOf(16, false);
  const size_t last = w.components.size() - 3;
  for (size_t i = 0; i < 8; ++i) {
    g.stops[2 * i].selected = true;
    g.stops[2 * i].color = rgb(w.components[last], w.components[last + 1], w.components[last + 2]);
  }
  return g;
}

void findSwatch(benchmark::State& state, bool rebuild) {
  const Swatches w(state.range(0));
  const GradientModel g = selectionOf(w);
  const std::vector<ColorRecord> built = w.records();
  int32_t found = -1;
  for (auto _ : state) {
    if (rebuild) found = tracewise::findSwatchForSelection(w.records(), g);
    else found = tracewise::findSwatchForSelection(built, g);
    benchmark::DoNotOptimize(found);
  }
  if (found != state.range(0) - 1) state.SkipWithError("the wrong swatch was found");
  state.counters["swatches/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
void BM_FindSwatchBuilt(benchmark::State& s) { findSwatch(s, false); }
void BM_FindSwatchBuiltAgain(benchmark::State& s) { findSwatch(s, false); }
void BM_FindSwatchRebuilt(benchmark::State& s) { findSwatch(s, true); }

// The swatch grid's image (three rows of chips, and the disabled cover) rendered from the last
// rows of N = 10^3 .. 10^5 entries, as after a scroll to the end.
void renderGrid(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  std::vector<tracewise::SwatchChip> chips(n);
  for (size_t i = 0; i < n; ++i) {
    chips[i].rgb16[0] = static_cast<uint16_t>(i * 37);
    chips[i].rgb16[1] = static_cast<uint16_t>(i * 101);
    chips[i].custom = i % 5 == 0;
    chips[i].spot = i % 10 == 0;
  }
  std::vector<uint8_t> grid(198 * 44 * 4), cover(198 * 44 * 4);
  const tracewise::ImagePixels g{grid.data(), 198 * 4, 198, 44}, c{cover.data(), 198 * 4, 198, 44};
  const size_t lastRow = n <= 42 ? 0 : (n + 13) / 14 - 3;
  for (auto _ : state) {
    tracewise::renderSwatchGrid(g, c, chips, lastRow, false);
    benchmark::DoNotOptimize(grid.data());
  }
  // The last chip shows in the bottom row: its pixels are not the empty grid's.
  const size_t last = n - 1 - lastRow * 14, x = (last % 14) * 14 + 6, y = (last / 14) * 14 + 6;
  if (grid[(y * 198 + x) * 4 + 3] == 0) state.SkipWithError("the last chip is not drawn");
}
void BM_RenderSwatchGrid(benchmark::State& s) { renderGrid(s); }
void BM_RenderSwatchGridAgain(benchmark::State& s) { renderGrid(s); }

void BM_StopCommand(benchmark::State& state) {
  const int64_t command = state.range(0), n = state.range(1);
  GradientModel source = gradientOf(n, false);
  for (int64_t i = 0; i < n; ++i) {
    GradientStop& s = source.stops[static_cast<size_t>(i)];
    if (command == 1) continue;  // reverse: nothing selected, the whole ramp
    if (command == 3 || command == 8)
      s.selected = i >= n / 4 && i <= n - 1 - n / 4;  // crop: the middle run
    else s.selected = i % 2 == 0;
    if ((command == 7 || command == 9) && !s.selected)
      s.color = rgb(0.5, 0.75, 0.25);  // matching none
  }
  std::mt19937 random(5489);
  bool answered = true;
  for (auto _ : state) {
    GradientModel g = source;
    tracewise::FoundrySelection sel;
    sel.refreshStops(g);
    tracewise::MirrorRefusal refusal = tracewise::MirrorRefusal::None;
    switch (command) {
      case 0: answered = !tracewise::distributeStops(g, 50, false).empty() || n < 3; break;
      case 1: answered = !tracewise::reverseStops(g, sel).empty(); break;
      case 2:
        answered = !tracewise::mirrorStops(g, sel, refusal).empty() ||
                   (n > 16383 && refusal == tracewise::MirrorRefusal::TooManyStops);
        break;
      case 3: answered = !tracewise::cropToSelectedStops(g, sel).empty(); break;
      case 4: answered = !tracewise::randomizeStopColors(g, random).empty() || n < 3; break;
      case 5: answered = tracewise::selectSameColorStops(g) || n < 3; break;
      case 7: answered = !tracewise::selectSameColorStops(g); break;
      case 8: answered = !tracewise::cropToSelectedStopsByErasing(g, sel).empty(); break;
      case 9: answered = !tracewise::selectSameColorStopsPairwise(g); break;
      default: break;
    }
    benchmark::DoNotOptimize(g.stops.data());
  }
  if (!answered) state.SkipWithError("the command did nothing");
  state.counters["stops/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_StopCommand)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {2, 100, 1000, 10000, 32767}})
    ->Unit(benchmark::kMicrosecond);
// The noise floor: distribute and the copy timed again.
BENCHMARK(BM_StopCommand)
    ->Name("BM_StopCommandAgain")
    ->ArgsProduct({{0, 6}, {2, 100, 1000, 10000, 32767}})
    ->Unit(benchmark::kMicrosecond);

#define STOP_SIZES \
  ->Arg(2)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(32767)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_ApplyEditor) STOP_SIZES;
BENCHMARK(BM_ApplyEditorAgain) STOP_SIZES;

#define SWATCH_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_FindSwatchBuilt) SWATCH_SIZES;
BENCHMARK(BM_FindSwatchBuiltAgain) SWATCH_SIZES;
BENCHMARK(BM_FindSwatchRebuilt) SWATCH_SIZES;

BENCHMARK(BM_RenderSwatchGrid)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderSwatchGridAgain)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
