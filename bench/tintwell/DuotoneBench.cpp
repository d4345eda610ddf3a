// Duotone on a group of N paths with four inks in the headless host: each run turns the
// group grey, builds the four ink rectangles with their inverted masks and walks every
// mask (the curves are not neutral and text is left out of one ink), so the work is
// paths x inks. Run twice under two names: their difference is the noise floor. A run
// fails unless the result holds the four inks, each mask with all N paths.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchPaths.h"
#include "host/ColorSuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tintwell/adjusters/Duotone.h"

namespace {

void startHost() {
  static qxhost::Host* h = [] {
    auto* made = new qxhost::Host;
    gBasicSuite = made->basicSuite();
    std::vector<HostSuiteRow> rows = {
        {HostArtSuite::kName, HostArtSuite::kVersion, hostSuiteSlot(&sAIArt)},
        {HostArtSetSuite::kName, HostArtSetSuite::kVersion, hostSuiteSlot(&sAIArtSet)},
        {HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)},
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)},
        {HostArtStyleSuite::kName, HostArtStyleSuite::kVersion, hostSuiteSlot(&sAIArtStyle)},
        {HostArtStyleParserSuite::kName, HostArtStyleParserSuite::kVersion,
         hostSuiteSlot(&sAIArtStyleParser)},
        {HostGradientSuite::kName, HostGradientSuite::kVersion, hostSuiteSlot(&sAIGradient)},
        {HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
         hostSuiteSlot(&sAICustomColor)},
        {HostPatternSuite::kName, HostPatternSuite::kVersion, hostSuiteSlot(&sAIPattern)},
        {HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
         hostSuiteSlot(&sAIColorConversion)},
    };
    for (const HostSuiteRow& r : qxadjust::adjustSuiteRows()) rows.push_back(r);
    acquireSuiteRows(gBasicSuite, rows);
    return made;
  }();
  static_cast<void>(h);
}

HostArtHandle groupOfPaths(int paths) {
  HostArtHandle group = nullptr;
  sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group);
  for (int i = 0; i < paths; ++i)
    tintwellbench::gridTriangle(i, 0.2 + 0.6 * (i % 7) / 7.0, hostart::kPlaceInsideOnBottom, group);
  return group;
}

int pathsUnder(HostArtHandle art) {
  int16_t type = 0;
  sAIArt->GetArtType(art, &type);
  if (type == hostart::kPath) return 1;
  int n = 0;
  HostArtHandle c = nullptr;
  if (sAIArt->GetArtFirstChild(art, &c) != 0) return 0;
  for (; c != nullptr; sAIArt->GetArtSibling(c, &c)) n += pathsUnder(c);
  return n;
}

void duotone(benchmark::State& state) {
  startHost();
  const int paths = static_cast<int>(state.range(0));
  qxadjust::AdjustContext context;
  tintwell::SDuotone adjuster(context);
  adjuster.parametersChanged(false);
  for (size_t k = 0; k < 4; ++k) {
    tintwell::DuotoneInk& ink = adjuster.params.inks[k];
    ink.enabled = 1;
    ink.curve = {0,  -1,  100 + 50 * static_cast<int16_t>(k), -1, -1, 500, -1, -1, -1, -1, -1,
                 -1, 1000};
  }
  adjuster.params.inks[3].applyToText = 0;
  HostArtHandle last = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    qxhost::doc::Model::current().newDocument("bench", {0, 1000, 1000, 0});
    HostLiveEffectGoMessage message{};
    message.art = groupOfPaths(paths);
    state.ResumeTiming();
    adjuster.beginGo();
    benchmark::DoNotOptimize(adjuster.adjustArtTree(&message));
    last = message.art;
  }
  // Four inks, each mask holding the N paths.
  std::vector<HostArtHandle> inks;
  HostArtHandle c = nullptr;
  if (sAIArt->GetArtFirstChild(last, &c) == 0)
    for (; c != nullptr; sAIArt->GetArtSibling(c, &c)) inks.push_back(c);
  bool whole = inks.size() == 4;
  for (HostArtHandle ink : inks) {
    HostMaskRef m = nullptr;
    if (sAdjustMask->GetMask(ink, &m) != 0 || m == nullptr) {
      whole = false;
      continue;
    }
    whole = whole && pathsUnder(sAdjustMask->GetArt(m)) == paths;
    sAdjustMask->Release(m);
  }
  if (!whole) state.SkipWithError("the result does not hold four inks over every path");
  state.counters["paths x inks/s"] =
      benchmark::Counter(4.0 * paths, benchmark::Counter::kIsIterationInvariantRate);
}
void BM_DuotoneFourInks(benchmark::State& s) { duotone(s); }
void BM_DuotoneFourInksAgain(benchmark::State& s) { duotone(s); }

BENCHMARK(BM_DuotoneFourInks)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuotoneFourInksAgain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
