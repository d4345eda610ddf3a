// One component drag step with Live Preview in Global mode: the editor's red written into
// the selected stops (applyEditorToStops) and the edited gradient written back to the
// document's gradient (writeToGradient), with N = 10 .. 10^4 squares filled with that
// gradient in the headless host. Run with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true and take the medians; BM_LivePreviewStepAgain
// times the same thing again (the noise floor).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "GradientTriangles.h"
#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tracewise/gradient_foundry/StopColorEditor.h"
#include "tracewise/gradients/GradientHost.h"

namespace {

using tracewise::GradientModel;
using tracewise::GradientStop;

constexpr int kStops = 8;

struct Drawing {
  qxhost::Host host;
  HostGradientHandle gradient = nullptr;

  template <class Suite>
  void take(const Suite*& pointer, const char* name = Suite::kName,
            int32_t version = Suite::kVersion) {
    const void* p = nullptr;
    if (host.basicSuite()->AcquireSuite(name, version, &p) != 0) std::abort();
    pointer = static_cast<const Suite*>(p);
  }

  explicit Drawing(int64_t n) {
    qxhost::doc::Model::current().clear();
    auto& model = qxhost::doc::Model::current();
    // An RGB document, so that the gradient keeps the editor's RGB stops as written.
    if (model.setColorModel(model.newDocument("preview", {0, 40000, 40000, 0}), 1) != 0)
      std::abort();
    take(sAIArt);
    take(sAIPath);
    take(sAIPathStyle);
    take(sAIGradient);
    take(sAICustomColor);
    take(sAIColorConversion);
    if (sAIGradient->NewGradient(&gradient) != 0) std::abort();
    GradientModel m;
    for (int k = 0; k < kStops; ++k) {
      GradientStop s;
      s.reset();
      s.rampPoint = 1000.0 * k / (kStops - 1);
      s.color.kind = colorkind::kThree;
      s.color.setComponent(0, k / 8.0);
      s.color.setComponent(1, 0.5);
      s.color.setComponent(2, 0.25);
      m.stops.push_back(s);
    }
    if (!tracewise::writeToGradient(m, gradient)) std::abort();
    for (int64_t i = 0; i < n; ++i) tracewise_bench::newGradientTriangle(i, gradient);
  }
};

// One drawing at a time (the host keeps one document model).
Drawing& drawing(int64_t n) {
  static std::unique_ptr<Drawing> d;
  static int64_t made = -1;
  if (made != n) {
    d.reset();
    d = std::make_unique<Drawing>(n);
    made = n;
  }
  return *d;
}

bool spotValid(uint64_t) { return false; }

void step(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  GradientModel edited;
  tracewise::readFromGradient(edited, d.gradient);
  for (GradientStop& s : edited.stops) s.selected = true;
  tracewise::StopColorEditor e;
  tracewise::loadStopColorEditor(e, edited, spotValid, 1);
  tracewise::chooseColorModel(e, tracewise::colormodel::kRGB);
  e.shownModel = tracewise::colormodel::kRGB;
  int64_t n = 0;
  for (auto _ : state) {
    e.componentValues[0] = static_cast<double>(n++ % 100) / 100;
    tracewise::applyEditorToStops(e, edited, 0, 1);
    benchmark::DoNotOptimize(tracewise::writeToGradient(edited, d.gradient));
  }
  // Checked after the timing: the edited stops are RGB and hold the last red (the document
  // gave them back in its four inks, so green and blue are what its conversion made), and the
  // document's gradient holds what the edited stops give when written into a second, fresh gradient
  // of the same document (the last step arrived, not an earlier one).
  bool ok = edited.stops.size() == static_cast<size_t>(kStops);
  for (const GradientStop& s : edited.stops)
    ok = ok && s.color.kind == colorkind::kThree && s.color.component(0) == e.componentValues[0];
  HostGradientHandle second = nullptr;
  GradientModel back, expected;
  if (sAIGradient->NewGradient(&second) != 0 || !tracewise::writeToGradient(edited, second))
    std::abort();
  tracewise::readFromGradient(back, d.gradient);
  tracewise::readFromGradient(expected, second);
  ok = ok && back.stops.size() == expected.stops.size();
  for (size_t k = 0; ok && k < back.stops.size(); ++k) {
    ok = back.stops[k].color.kind == expected.stops[k].color.kind &&
         back.stops[k].rampPoint == expected.stops[k].rampPoint;
    for (int c = 0; c < 4; ++c)
      ok = ok && back.stops[k].color.component(c) == expected.stops[k].color.component(c);
  }
  if (!ok) state.SkipWithError("the document's gradient does not hold the editor's last step");
}

void BM_LivePreviewStep(benchmark::State& s) { step(s); }
void BM_LivePreviewStepAgain(benchmark::State& s) { step(s); }

}  // namespace

BENCHMARK(BM_LivePreviewStep)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LivePreviewStepAgain)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
