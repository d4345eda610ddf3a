// Issue III's speed asks, timing the module's own code in-process on the headless host, at
// 10^3, 10^4 and 10^5 objects (run with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true and read the medians):
//   - one drag step of Quick Orient's marquee over a grid of point texts, the rectangle over
//     a tenth of them: the texts' outlines kept for the gesture (`BM_MarqueeStep`) beside
//     outlined again at every step (`BM_MarqueeStepOutlinedEachStep`, what the tool did
//     before);
//   - one rotation step of the Orient tool over n selected paths: the outermost targets,
//     their transform and the accumulated rotation on each (`BM_OrientRotationStep`);
//   - Switch Art in fit mode over n targeted paths of different sizes (`BM_SwitchArtFit`).
// The noise floor is the same benchmark run twice (the `Again` rows). The counter
// `perObject` is the time divided by n: at most n log n growth keeps its rise across the
// three sizes within log(10^5) / log(10^3) = 5/3 (beyond the floor).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BenchSuites.h"
#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/HostUISuites.h"
#include "host/TextEngineSuites.h"
#include "host/ToolSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/tools/Orient.h"
#include "tracewise/tools/QuickOrient.h"
#include "tracewise/tools/SwitchArt.h"

namespace {

using namespace tracewise;

constexpr int kTransformArtSlot = 26;

qxhost::Host& host() {
  static qxhost::Host h;
  return h;
}

const void* take(const char* name, int32_t version) {
  const void* p = nullptr;
  if (host().basicSuite()->AcquireSuite(name, version, &p) != 0) std::abort();
  return p;
}
template <class Suite>
const Suite* take() {
  return static_cast<const Suite*>(take(Suite::kName, Suite::kVersion));
}

// The suites the timed code calls, once.
void takeSuites() {
  static bool taken = false;
  if (taken) return;
  taken = true;
  host().setLogLimit(1 << 16);
  sAIArt = take<HostArtSuite>();
  sAIArtSet = take<HostArtSetSuite>();
  sAIPath = take<HostPathSuite>();
  sAIGroup = take<HostGroupSuite>();
  sAIArtStyle = take<HostArtStyleSuite>();
  sAIMatchingArt = take<HostMatchingArtSuite>();
  sAIDocument = take<HostDocumentSuite>();
  sAIDocumentList = take<HostDocumentListSuite>();
  sAIDocumentView = take<HostDocumentViewSuite>();
  sAIDictionary = take<HostDictionarySuite>();
  sAICountedObject = take<HostCountedObjectSuite>();
  sAIRealMath = take<HostRealMathSuite>();
  sAIUndo = take<HostUndoSuite>();
  sAIPreference = static_cast<const HostPreferenceSuite*>(
      take(kHostPreferenceSuite, kHostPreferenceSuiteVersion));
  sAIUnicodeString = static_cast<const HostUnicodeStringSuite*>(
      take(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion));
  qxartkit::sAITextFrame = take<HostTextFrameSuite>();
  gTextEngineSuite<HostATETextFrameSuite> = take<HostATETextFrameSuite>();
  gHeldSuites[kLayerSlot] = take<HostLayerSuite>();
  gHeldSuites[kRealBezierSlot] = take<HostRealBezierSuite>();
  gHeldSuites[kTransformArtSlot] = take<HostTransformArtSuite>();
}

// A document of n objects made by `make(k, x, y)` on a square grid 10 points apart, one per
// kind and count, made the first time it is asked for and made current after.
template <class Make>
void drawing(const std::string& kind, int n, Make make) {
  static std::map<std::pair<std::string, int>, qxhost::doc::DocRef> made;
  takeSuites();
  qxhost::doc::Model& model = qxhost::doc::Model::current();
  const auto known = made.find({kind, n});
  if (known != made.end()) {
    if (model.setCurrentDocument(known->second) != 0) std::abort();
    return;
  }
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const qxhost::doc::DocRef d = model.newDocument(kind, {0, 10.0 * side + 40, 10.0 * side + 40, 0});
  if (model.setCurrentDocument(d) != 0) std::abort();
  made[{kind, n}] = d;
  for (int k = 0; k < n; ++k) make(k, 20.0 + 10 * (k % side), 20.0 + 10 * (k / side));
}

HostArtHandle square(double x, double y, double w, double h) {
  const HostRealPoint corners[4] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
  std::vector<HostPathSegment> s;
  for (const HostRealPoint& p : corners) s.push_back({p, p, p, 1});
  HostArtHandle art = nullptr;
  sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &art);
  sAIPath->SetPathSegmentCount(art, 4);
  sAIPath->SetPathSegments(art, 0, 4, s.data());
  sAIPath->SetPathClosed(art, true);
  return art;
}

void pointTexts(int n) {
  const auto* ranges = static_cast<const HostATETextRangeSuite*>(
      take(HostATETextRangeSuite::kName, HostATETextRangeSuite::kVersion));
  drawing("texts", n, [ranges](int, double x, double y) {
    HostArtHandle f = nullptr;
    qxartkit::sAITextFrame->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {x, y}, &f);
    HostATETextRangeRef r = nullptr;
    qxartkit::sAITextFrame->GetATETextRange(f, &r);
    ranges->InsertAfter(r, u"o", 1);
    ranges->Release(r);
  });
}

// A marquee over the middle tenth of the grid's rows.
HostRealRect middleRows(int n) {
  const double side = std::ceil(std::sqrt(static_cast<double>(n)));
  const double top = 20 + 10 * side * 0.55, bottom = 20 + 10 * side * 0.45;
  return {0, top, 10 * side + 40, bottom};
}

void marqueeStep(benchmark::State& state, bool keepOutlines) {
  const int n = static_cast<int>(state.range(0));
  pointTexts(n);
  const HostRealRect r = middleRows(n);
  MarqueeOutlines outlines;
  // A gesture that has already met the texts: its later steps are the ones timed.
  if (keepOutlines) quickOrientMarqueed(r, 1, outlines);
  if (quickOrientMarqueed(r, 1, outlines).empty()) state.SkipWithError("the marquee met no text");
  size_t found = 0;
  for (auto _ : state) {
    if (!keepOutlines) outlines.texts.clear();
    const std::vector<HostArtHandle> got = quickOrientMarqueed(r, 1, outlines);
    found = got.size();
    benchmark::DoNotOptimize(got.data());
  }
  state.counters["found"] = static_cast<double>(found);
  state.counters["perObject"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_MarqueeStep(benchmark::State& s) { marqueeStep(s, true); }
void BM_MarqueeStepOutlinedEachStep(benchmark::State& s) { marqueeStep(s, false); }

// n paths of a few sizes, every one selected and targeted (again, when a run before changed
// the selection).
void selectedSquares(const std::string& kind, int n) {
  drawing(kind, n, [](int k, double x, double y) { square(x, y, 4 + k % 5, 3 + k % 4); });
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectMatchingArt(set, count, {{hostart::kPath, 0, 0}});
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle a = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &a) == 0 && a != nullptr)
      sAIArt->SetArtUserAttr(a, hostart::kSelected | hostart::kTargeted,
                             hostart::kSelected | hostart::kTargeted);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
}

// The Orient tool's rotation step (its loop over the outermost targets), a small turn each.
void BM_OrientRotationStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  selectedSquares("orient", n);
  const std::vector<HostArtHandle> targets = selectedArtButLayerGroups();
  const auto* transform = transformArtSuite();
  const HostRealMatrix m = rotationAbout({100, 100}, 0.001);
  if (targets.size() != static_cast<size_t>(n)) state.SkipWithError("not every path selected");
  for (auto _ : state) {
    for (HostArtHandle a : outermostOf(targets)) {
      transform->TransformArt(a, &m, 1.0, 0);
      addBBAccumRotation(a, 0.001);
    }
  }
  state.counters["targets"] = static_cast<double>(targets.size());
  state.counters["perObject"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_SwitchArtFit(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  selectedSquares("switch", n);
  TracewisePreferences settings;
  settings.SWUseExistingBB = true;
  for (auto _ : state)
    benchmark::DoNotOptimize(switchArt(switchop::kCycleDown, settings, [] { return 1u; }));
  state.counters["perObject"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(BM_MarqueeStep)->Apply(sizes);
BENCHMARK(BM_MarqueeStep)->Name("BM_MarqueeStepAgain")->Apply(sizes);
BENCHMARK(BM_MarqueeStepOutlinedEachStep)->Apply(sizes);
BENCHMARK(BM_OrientRotationStep)->Apply(sizes);
BENCHMARK(BM_OrientRotationStep)->Name("BM_OrientRotationStepAgain")->Apply(sizes);
BENCHMARK(BM_SwitchArtFit)->Apply(sizes);
BENCHMARK(BM_SwitchArtFit)->Name("BM_SwitchArtFitAgain")->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
