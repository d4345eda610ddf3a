// The main panel in the dialog manager over the headless host. BM_SyncAfterItemChange: the
// rotation's high field typed, which applies the range rule and syncs the whole panel
// (every item hidden and the kind's shown, placed and filled). BM_SelectionChange: with
// 10,000 selected squares in the Color kind, what a selection change runs today: the
// Randomize and "Art" enabling and the walk over the selection's colours. Each is
// registered twice, the second run of the same code giving the noise floor.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <qxwin_test.h>

#include <vector>

#include "QXDM/ADMSuites.h"
#include "QXDM/Startup.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/UI.h"
#include "scatterly/engine/ColorRandomizer.h"
#include "scatterly/engine/Randomize.h"
#include "scatterly/panel/ScatterlyPanel.h"

namespace {

namespace doc = qxhost::doc;
using scatterly::KindSettings;

// Shared state of both benchmarks. The panel model keeps the addresses of current, remembered and
// ignoreGrouping, so a Bench must stay where it was built and those members may be overwritten but
// not replaced.
struct Bench {
  qxhost::Host host;
  HostMessageData message{};
  // Only its address matters: it serves as the plugin reference when the dialog is created.
  int tag = 0;
  KindSettings current;
  std::array<KindSettings, scatterly::kKindCount> remembered;
  bool ignoreGrouping = false;
  scatterly::panel::PanelModel model;
  ADMDialogRef panel = nullptr;

  Bench() {
    message.check = kHostMessageCheck;
    message.basic = host.basicSuite();
    QXDM::startup(&message);
    QXDM::moduleHandle = qxwinThisModule();
    // Registered ahead of the Create call at the end of the constructor. The window is a plain
    // parentless 600 by 800 STATIC one.
    qxhost::ui::setPanelWindowFactory([](HostPanelRef) -> void* {
      return CreateWindowExW(0, u"STATIC", u"panel", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 600, 800,
                             nullptr, nullptr, qxwinThisModule(), nullptr);
    });
    const HostBasicSuite* b = host.basicSuite();
    for (const HostSuiteRow& row : scatterly::engineSuiteRows()) acquireSuiteRow(b, row);
    const void* p = nullptr;
    b->AcquireSuite(HostArtSuite::kName, HostArtSuite::kVersion, &p);
    sAIArt = static_cast<const HostArtSuite*>(p);
    b->AcquireSuite(HostPathSuite::kName, HostPathSuite::kVersion, &p);
    sAIPath = static_cast<const HostPathSuite*>(p);
    b->AcquireSuite(HostArtSetSuite::kName, HostArtSetSuite::kVersion, &p);
    sAIArtSet = static_cast<const HostArtSetSuite*>(p);
    b->AcquireSuite(HostMatchingArtSuite::kName, HostMatchingArtSuite::kVersion, &p);
    sAIMatchingArt = static_cast<const HostMatchingArtSuite*>(p);
    b->AcquireSuite(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, &p);
    sAIPathStyle = static_cast<const HostPathStyleSuite*>(p);
    b->AcquireSuite(HostLayerSuite::kName, HostLayerSuite::kVersion, &p);
    scatterly::panel::sAILayer = static_cast<const HostLayerSuite*>(p);
    b->AcquireSuite(HostDocumentListSuite::kName, HostDocumentListSuite::kVersion, &p);
    sAIDocumentList = static_cast<const HostDocumentListSuite*>(p);
    // Keeps remembered[k].kind equal to k, so a kind's number is also the index of its stored
    // settings.
    for (int32_t k = 0; k < scatterly::kKindCount; ++k) remembered[size_t(k)].kind = k;
    model.current = &current;
    model.remembered = &remembered;
    model.ignoreGrouping = &ignoreGrouping;
    // The model is complete and bound before Create is given the panel's init function.
    scatterly::panel::bindPanelModel(&model);
    constexpr int32_t kHostPanel = 3;
    panel = admDialogSuite->Create(reinterpret_cast<HostPluginRef>(&tag), "Scatterly", 1,
                                   kHostPanel, scatterly::panel::initScatterlyPanel, 0, 0);
  }
};

Bench& bench() {
  // Built on the first call and never deleted, so the host and the panel outlive every run and no
  // teardown happens at exit.
  static Bench* b = new Bench;
  return *b;
}

void BM_SyncAfterItemChange(benchmark::State& state) {
  Bench& b = bench();
  // Assigned in place, since the model points at this very object; the sync then brings the panel
  // in line with the fresh settings before timing starts.
  b.current = KindSettings();
  scatterly::panel::syncPanel(b.panel);
  ADMItemRef high = admDialogSuite->GetItem(b.panel, 27);
  double value = 30;
  for (auto _ : state) {
    // Starts at 30, so the passes write 40, 30, 40 and so on: each one differs from the value
    // written before it.
    value = value == 30 ? 40 : 30;
    // The item gets its value before the notifier is sent, the order a typed entry would have.
    admItemSuite->SetRealValue(high, value);
    admItemSuite->SendNotify(high, "ADM User Changed Notifier");
  }
  benchmark::DoNotOptimize(b.current.rotation_val_high);
}

void BM_SelectionChange(benchmark::State& state) {
  Bench& b = bench();
  // The library may call this function several times while settling the iteration count, and it is
  // registered twice; the flag keeps the squares to a single document.
  static bool made = false;
  if (!made) {
    doc::Model::current().newDocument("squares", {0, 1000, 1000, 0});
    for (int i = 0; i < 10000; ++i) {
      HostArtHandle a = nullptr;
      sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
      // Integer division gives a grid of 100 by 100 with a pitch of 10: i = 1234 lands at x = 340,
      // y = 120. The last square ends at 995, inside the 1000-unit page.
      const double x = i % 100 * 10, y = i / 100 * 10;
      // Each segment's three points coincide, which makes the sides straight.
      std::vector<HostPathSegment> s;
      for (HostRealPoint p : {HostRealPoint{x, y}, HostRealPoint{x + 5, y},
                              HostRealPoint{x + 5, y + 5}, HostRealPoint{x, y + 5}})
        s.push_back({p, p, p, 1});
      sAIPath->SetPathSegmentCount(a, 4);
      sAIPath->SetPathSegments(a, 0, 4, s.data());
      sAIPath->SetPathClosed(a, true);
      // The first argument is the mask, the second the value. The selection is set only here, and
      // later runs rely on it still being there.
      sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
    }
    made = true;
  }
  // The other benchmark shares these settings and edits them, so they are reset before the kind is
  // chosen.
  b.current = KindSettings();
  b.current.kind = scatterly::kColor;
  scatterly::panel::syncPanel(b.panel);
  scatterly::GaussianSource gaussian;
  scatterly::RandomDraws draws(gaussian);
  scatterly::SeedGenerator seeds;
  scatterly::RandomizeContext context{draws, seeds};
  // Declared outside the loop: clear() keeps the capacity, so later passes can reuse the storage.
  std::vector<HostColor> colours;
  for (auto _ : state) {
    scatterly::panel::refreshPanelButtons(b.panel);
    colours.clear();
    scatterly::collectSelectionColors(b.current, context, colours);
  }
  // The count left by the last pass, not a sum over the passes.
  state.counters["colours"] = double(colours.size());
}

// In registration order these runs come before the squares document is made.
BENCHMARK(BM_SyncAfterItemChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncAfterItemChange)
    ->Name("BM_SyncAfterItemChange/again")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionChange)->Name("BM_SelectionChange/again")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
