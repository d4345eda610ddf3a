// The swatch grid read again from the document (rebuildSwatchGrid's walk: each swatch's
// colour, the registration test for custom colours, a colour record per listed entry) over
// N = 10^2 .. 10^4 swatches in the headless host, beside the bare walk of the host's list
// (count, nth swatch, its colour) that any rebuild pays. A quarter of the swatches each are
// grey, four-colour and three-colour; an eighth are spot colours and an eighth registration
// colours, which the grid leaves out. Run with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true and take the medians; the Again rows time the
// same things again (the noise floor).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tracewise/gradient_foundry/GridSwatches.h"

namespace {

struct Drawing {
  qxhost::Host host;
  int64_t listed = 0;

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
    if (model.setColorModel(model.newDocument("swatches", {0, 4000, 4000, 0}), 1) != 0)
      std::abort();
    take(sAISwatchList);
    take(sAICustomColor);
    take(sAIColorConversion);
    take(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    HostSwatchListRef list = nullptr;
    int32_t before = 0;
    if (sAISwatchList->GetSwatchList(nullptr, &list) != 0 ||
        sAISwatchList->CountSwatches(list, &before) != 0)
      std::abort();
    listed = static_cast<int64_t>(tracewise::readGridSwatches().colors.size());
    for (int64_t i = 0; i < n; ++i) {
      const double v = static_cast<double>(i % 97) / 97;
      HostColor c{};
      switch (i % 8) {
        case 0:
        case 1: c.kind = colorkind::kGray, c.c.gray = v; break;
        case 2:
        case 3: c.kind = colorkind::kFour, c.c.four = {v, 0.5, 1 - v, 0}; break;
        case 4:
        case 5: c.kind = colorkind::kThree, c.c.three = {v, 1 - v, 0.25}; break;
        default: {
          const bool registration = i % 8 == 7;
          const HostCustomColor def{hostpaint::kCustomFourColor,
                                    registration ? hostpaint::kRegistrationColor
                                                 : hostpaint::kSpotColor,
                                    {v, 0.7, 0.9, 0}};
          const std::string name = "Ink " + std::to_string(i);
          const pluginbase::HostString text = pluginbase::HostString::fromPlatform(name.c_str());
          HostCustomColorHandle made = nullptr;
          if (sAICustomColor->NewCustomColor(&def, text.get(), &made) != 0) std::abort();
          c.kind = colorkind::kCustom;
          c.c.custom = {made, 0};
          if (registration) --listed;
        }
      }
      ++listed;
      HostSwatchRef s = nullptr;
      if (sAISwatchList->InsertNthSwatch(list, -1, &s) != 0 || sAISwatchList->SetAIColor(s, &c))
        std::abort();
    }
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

void readGrid(benchmark::State& state) {
  Drawing& d = drawing(state.range(0));
  size_t entries = 0;
  for (auto _ : state) {
    tracewise::GridSwatches grid = tracewise::readGridSwatches();
    entries = grid.colors.size();
    benchmark::DoNotOptimize(grid.colors.data());
  }
  if (static_cast<int64_t>(entries) != d.listed)
    state.SkipWithError("the grid does not list the document's colour swatches");
}

// The host's list walked with nothing made of it.
void walkList(benchmark::State& state) {
  drawing(state.range(0));
  for (auto _ : state) {
    HostSwatchListRef list = nullptr;
    int32_t count = 0;
    sAISwatchList->GetSwatchList(nullptr, &list);
    sAISwatchList->CountSwatches(list, &count);
    double sum = 0;
    for (int32_t k = 0; k < count; ++k) {
      HostSwatchRef s = nullptr;
      HostColor c{};
      if (sAISwatchList->GetNthSwatch(list, k, &s) == 0 && sAISwatchList->GetAIColor(s, &c) == 0)
        sum += c.kind;
    }
    benchmark::DoNotOptimize(sum);
  }
}

void BM_ReadSwatchGrid(benchmark::State& s) { readGrid(s); }
void BM_ReadSwatchGridAgain(benchmark::State& s) { readGrid(s); }
void BM_HostSwatchWalk(benchmark::State& s) { walkList(s); }
void BM_HostSwatchWalkAgain(benchmark::State& s) { walkList(s); }

}  // namespace

#define SIZES ->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_ReadSwatchGrid) SIZES;
BENCHMARK(BM_ReadSwatchGridAgain) SIZES;
BENCHMARK(BM_HostSwatchWalk) SIZES;
BENCHMARK(BM_HostSwatchWalkAgain) SIZES;

BENCHMARK_MAIN();
