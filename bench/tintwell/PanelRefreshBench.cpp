// The Tintwell panel's refresh over N targeted paths, each carrying Brightness/Contrast,
// Invert and Exposure as live effects: the targeted art collected, every target's style
// parsed and its effect state read, and the states merged (the work that grows with the
// selection; the item updates after it do not), over targets that share two styles and
// over targets that each have a style of their own. The brightness differs between
// targets so that the merge finds a mixed value. The plug-in object is made in this
// process, not loaded as a module, so the host counts its effects as not running and the
// panel's pruning of styles that are not fully available (one host query per target)
// would drop every target: the targeted art is collected without it. Run twice under two
// names: their difference is the noise floor. A run fails unless the merge saw every
// target's three effects and the mixed brightness.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchPaths.h"
#include "SharedTierSuiteRows.h"
#include "host/ActionSuites.h"
#include "host/ColorSuites.h"
#include "host/EffectSuites.h"
#include "host/PaintSuites.h"
#include "host/PlumbingSuites.h"
#include "host/StyleSuites.h"
#include "host/SuiteRow.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tintwell/adjusters/BrightnessContrast.h"
#include "tintwell/adjusters/Exposure.h"
#include "tintwell/adjusters/SwitchAdjusters.h"
#include "tintwell/panel/PanelEffects.h"
#include "tintwell/panel/PanelState.h"
#include "tintwell/panel/TintwellPanel.h"
#include "tintwell/shell/TintwellNeoPlugin.h"

// The plug-in object is made here, not by a module.
const ImportSuite gImportSuites[] = {QX_IMPORT_END};

namespace {

using tintwell::EffectIndex;

tintwell::TintwellNeoPlugin& plugin() {
  static tintwell::TintwellNeoPlugin* p = [] {
    auto* host = new qxhost::Host;
    // Timed without the host's call log (on by default for the tests).
    host->setCallLogging(false);
    gBasicSuite = host->basicSuite();
    std::vector<HostSuiteRow> rows = qxtest::sharedTierSuiteRows();
    for (const HostSuiteRow& r : qxadjust::adjustSuiteRows()) rows.push_back(r);
    rows.push_back({HostBlockSuite::kName, HostBlockSuite::kVersion, hostSuiteSlot(&sAIBlock)});
    rows.push_back({HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)});
    rows.push_back({HostMatchingArtSuite::kName, HostMatchingArtSuite::kVersion,
                    hostSuiteSlot(&sAIMatchingArt)});
    rows.push_back({HostActionManagerSuite::kName, HostActionManagerSuite::kVersion,
                    hostSuiteSlot(&sAIActionManager)});
    rows.push_back(
        {HostLiveEffectSuite::kName, HostLiveEffectSuite::kVersion, hostSuiteSlot(&sAILiveEffect)});
    rows.push_back({HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
                    hostSuiteSlot(&sAICustomColor)});
    rows.push_back(
        {HostGradientSuite::kName, HostGradientSuite::kVersion, hostSuiteSlot(&sAIGradient)});
    rows.push_back({HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
                    hostSuiteSlot(&sAIColorConversion)});
    rows.push_back(
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)});
    acquireSuiteRows(gBasicSuite, rows);
    auto* made = new tintwell::TintwellNeoPlugin(nullptr);
    auto add = [&](auto dialog, auto render) {
      auto* d = dialog.get();
      auto* r = render.get();
      made->addAdjusterPair(std::move(dialog), std::move(render));
      d->registerLiveEffect();
      r->takeHandles(*d);
    };
    add(std::make_unique<tintwell::SBrightnessContrast>(made->context),
        std::make_unique<tintwell::SBrightnessContrast>(made->context));
    add(std::make_unique<tintwell::SInvert>(made->context),
        std::make_unique<tintwell::SInvert>(made->context));
    add(std::make_unique<tintwell::SExposure>(made->context),
        std::make_unique<tintwell::SExposure>(made->context));
    return made;
  }();
  return *p;
}

void targetedPaths(int n, bool distinct) {
  tintwell::TintwellNeoPlugin& p = plugin();
  qxhost::doc::Model::current().clear();
  qxhost::doc::Model::current().newDocument("bench", {0, 1000, 1000, 0});
  auto* bc = static_cast<tintwell::SBrightnessContrast*>(
      p.dialogAdjusters[static_cast<size_t>(EffectIndex::BrightnessContrast)]);
  auto* invert = p.dialogAdjusters[static_cast<size_t>(EffectIndex::Invert)];
  auto* exposure = p.dialogAdjusters[static_cast<size_t>(EffectIndex::Exposure)];
  for (int i = 0; i < n; ++i) {
    HostArtHandle path = tintwellbench::gridTriangle(i, 0.2, hostart::kPlaceAboveAll);
    bc->parametersChanged(false);
    bc->brightness = distinct ? 0.1 + i * 1e-6 : (i % 7 == 6 ? 0.25 : 0.1);
    tintwell::appendAdjusterEffect(*bc, path);
    tintwell::appendAdjusterEffect(*invert, path);
    tintwell::appendAdjusterEffect(*exposure, path);
    sAIArt->SetArtUserAttr(path, hostart::kSelected | hostart::kTargeted,
                           hostart::kSelected | hostart::kTargeted);
  }
}

void refresh(benchmark::State& state) {
  tintwell::TintwellNeoPlugin& p = plugin();
  const int n = static_cast<int>(state.range(0));
  targetedPaths(n, state.range(1) != 0);
  tintwell::PanelMerge merged;
  size_t targets = 0;
  for (auto _ : state) {
    HostArtSet set = nullptr;
    size_t count = 0;
    pluginbase::getTargetedArtSet(set, count);
    std::vector<tintwell::PanelEffectState> records;
    if (set != nullptr) {
      records = tintwell::readTargetsPanelStates(p, set, count);
      sAIArtSet->DisposeArtSet(&set);
    }
    targets = records.size();
    merged = tintwell::mergePanelStates(records);
    benchmark::DoNotOptimize(merged);
  }
  const tintwell::PanelEffectState& s = merged.state;
  if (targets != static_cast<size_t>(n) || !s.brightnessContrastPresent ||
      !s.present(static_cast<int32_t>(EffectIndex::Invert)) ||
      !s.present(static_cast<int32_t>(EffectIndex::Exposure)) ||
      (n >= 7 && !merged.mixed.brightness))
    state.SkipWithError("the merge did not see every target's three effects");
  state.counters["targets/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
void BM_PanelRefresh(benchmark::State& s) { refresh(s); }
void BM_PanelRefreshAgain(benchmark::State& s) { refresh(s); }

// Second argument: 0 when the targets share two styles (every seventh one brighter), 1 when
// every target has a style of its own.
void refreshArgs(benchmark::internal::Benchmark* b) {
  for (int n : {100, 1000, 10000}) b->Args({n, 0});
  for (int n : {100, 1000, 10000}) b->Args({n, 1});
}
BENCHMARK(BM_PanelRefresh)->Apply(refreshArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelRefreshAgain)->Apply(refreshArgs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
