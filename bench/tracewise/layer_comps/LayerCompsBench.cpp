// The layer comps' work on a layer-set notice (reload, repair, a capture and the broken test
// of every comp, store) with 50 comps over 10^3, 10^4 and 10^5 layers (a tenth of them
// top-level, nine sublayers each), beside the same notice with the broken test done by the
// linear searches of identifiers and ancestors a first form would use, at 10^3 and 3 x 10^3
// layers (the two answer the same marks: checked before timing; the host's call log off). And
// apply, capture, store and load with 10 to 10^4 comps. In one binary, in-process on the headless
// host (run with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true and take the medians; the hashed notice timed
// twice is the noise floor).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tracewise/layer_comps/LayerComp.h"

namespace {

using tracewise::LayerComp;
using tracewise::LayerId;

struct Fixture {
  Fixture() {
    get(HostDictionarySuite::kName, HostDictionarySuite::kVersion, sAIDictionary);
    get(HostEntrySuite::kName, HostEntrySuite::kVersion, sAIEntry);
    get(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion, sAICountedObject);
    get(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString);
    get(HostDocumentSuite::kName, HostDocumentSuite::kVersion, sAIDocument);
    get(HostDocumentListSuite::kName, HostDocumentListSuite::kVersion, sAIDocumentList);
    get(HostDocumentViewSuite::kName, HostDocumentViewSuite::kVersion, sAIDocumentView);
    get(HostArtSuite::kName, HostArtSuite::kVersion, sAIArt);
    get(HostLayerSuite::kName, HostLayerSuite::kVersion, layers);
    get(HostArraySuite::kName, HostArraySuite::kVersion, arrays);
    tracewise::layerCompSuites() = {layers, arrays, &generator};
    // The host's own log of every call is not the comps' cost.
    host.setCallLogging(false);
  }
  template <class T>
  void get(const char* name, int32_t version, const T*& out) {
    const void* p = nullptr;
    host.basicSuite()->AcquireSuite(name, version, &p);
    out = static_cast<const T*>(p);
  }
  // A document of `n` layers: n / 10 top-level ones with nine sublayers each, some hidden.
  void document(int n) {
    using namespace qxhost::doc;
    Model& m = Model::current();
    m.clear();
    DocRef d = m.newDocument("comps", {0, 100, 100, 0});
    LayerRef top = m.layers(d).front();
    std::mt19937 random(11);
    for (int i = 0; i < n / 10; ++i) {
      LayerRef l = top;
      if (i > 0) m.newLayer(d, PaintOrder::Below, top, l);
      top = l;
      for (int k = 0; k < 9; ++k) {
        LayerRef sub;
        m.newSublayer(l, sub);
        if (random() % 3 == 0) m.setLayerFlag(sub, attr::kHidden, true);
      }
    }
  }
  // Comps that each show the layers shown after a random third are hidden and shown again.
  std::vector<LayerComp> comps(int count) {
    std::vector<LayerComp> out(static_cast<size_t>(count));
    std::vector<HostLayerHandle> all = tracewise::listLayersPreorder();
    std::mt19937 random(3);
    for (LayerComp& c : out) {
      std::vector<HostLayerHandle> flipped;
      for (HostLayerHandle l : all)
        if (random() % 3 == 0) {
          layers->SetLayerVisible(l, false);
          flipped.push_back(l);
        }
      c.captureLayerStates();
      for (HostLayerHandle l : flipped) layers->SetLayerVisible(l, true);
    }
    return out;
  }
  qxhost::Host host;
  const HostLayerSuite* layers = nullptr;
  const HostArraySuite* arrays = nullptr;
  std::mt19937 generator{5489u};
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The broken test by linear searches: each identifier's layer found by walking the list,
// each ancestor's position by walking it again, each ancestor identifier looked for in the
// comp's list.
bool brokenByWalking(const LayerComp& comp, const std::vector<HostLayerHandle>& all,
                     const std::vector<LayerId>& ids) {
  const HostLayerSuite* layers = fixture().layers;
  auto shows = [&](const LayerId& id) {
    return std::any_of(comp.layerIds.begin(), comp.layerIds.end(),
                       [&](const LayerId& x) { return std::strcmp(x.data(), id.data()) == 0; });
  };
  for (const LayerId& id : comp.layerIds) {
    size_t i = 0;
    while (i < ids.size() && std::strcmp(ids[i].data(), id.data()) != 0) ++i;
    if (i == ids.size()) return true;
    HostLayerHandle a = nullptr;
    layers->GetLayerParent(all[i], &a);
    for (; a != nullptr; layers->GetLayerParent(a, &a)) {
      const size_t k = static_cast<size_t>(std::find(all.begin(), all.end(), a) - all.begin());
      if (k == all.size() || !shows(ids[k])) return true;
    }
  }
  return false;
}

void notice(tracewise::LayerCompsState& state, bool hashed) {
  tracewise::reloadLayerComps(state);
  tracewise::repairDuplicateLayerIds(state);
  LayerComp now;
  now.captureLayerStates();
  std::vector<HostLayerHandle> all;
  std::vector<LayerId> ids;
  if (!hashed) {
    all = tracewise::listLayersPreorder();
    for (HostLayerHandle l : all) ids.push_back(tracewise::ensureLayerId(l));
  }
  const std::vector<bool> broken =
      hashed ? tracewise::brokenComps(state.layerComps) : std::vector<bool>{};
  for (size_t k = 0; k < state.layerComps.size(); ++k)
    state.layerComps[k].isBroken =
        hashed ? broken[k] : brokenByWalking(state.layerComps[k], all, ids);
  tracewise::storeLayerCompsInDocument(state.layerComps);
  benchmark::DoNotOptimize(now.layerIds.data());
}

void LayerSetNotice(benchmark::State& s, bool hashed) {
  Fixture& f = fixture();
  f.document(static_cast<int>(s.range(0)));
  tracewise::LayerCompsState state;
  state.panelExists = [] { return true; };
  state.kissDraw = [] { return 77u; };
  std::vector<LayerComp> comps = f.comps(50);
  // One comp loses a layer's parent from its list so that some answers are "broken".
  comps[0].layerIds.erase(comps[0].layerIds.begin());
  tracewise::storeLayerCompsInDocument(comps);
  tracewise::reloadLayerComps(state);
  if (s.range(0) <= 3000) {
    tracewise::LayerCompsState a = state, b = state;
    notice(a, true);
    notice(b, false);
    for (size_t i = 0; i < a.layerComps.size(); ++i)
      if (a.layerComps[i].isBroken != b.layerComps[i].isBroken) s.SkipWithError("marks differ");
  } else {
    // Beyond the linear searches' reach (hours at 10^5): every comp captured whole from the
    // document's own states stays whole.
    tracewise::LayerCompsState a = state;
    notice(a, true);
    for (size_t i = 1; i < a.layerComps.size(); ++i)
      if (a.layerComps[i].isBroken) s.SkipWithError("a whole comp marked broken");
  }
  for (auto _ : s) notice(state, hashed);
  s.counters["layers"] = static_cast<double>(s.range(0));
}
void BM_LayerSetNotice(benchmark::State& s) { LayerSetNotice(s, true); }
void BM_LayerSetNoticeAgain(benchmark::State& s) { LayerSetNotice(s, true); }
void BM_LayerSetNoticeLinearSearch(benchmark::State& s) { LayerSetNotice(s, false); }
BENCHMARK(BM_LayerSetNotice)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerSetNoticeAgain)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerSetNoticeLinearSearch)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// Store and load of n comps of the 1,000-layer document's captures; apply and capture of one.
void BM_StoreAndLoad(benchmark::State& s) {
  Fixture& f = fixture();
  f.document(1000);
  const std::vector<LayerComp> one = f.comps(1);
  std::vector<LayerComp> comps(static_cast<size_t>(s.range(0)), one[0]);
  for (auto _ : s) {
    tracewise::storeLayerCompsInDocument(comps);
    std::vector<LayerComp> back;
    tracewise::loadLayerCompsFromDocument(back);
    benchmark::DoNotOptimize(back.data());
  }
  s.counters["comps"] = static_cast<double>(s.range(0));
}
BENCHMARK(BM_StoreAndLoad)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ApplyAndCapture(benchmark::State& s) {
  Fixture& f = fixture();
  f.document(static_cast<int>(s.range(0)));
  const std::vector<LayerComp> comps = f.comps(2);
  for (auto _ : s) {
    comps[0].apply();
    LayerComp c;
    c.captureLayerStates();
    comps[1].apply();
    benchmark::DoNotOptimize(c.layerIds.data());
  }
}
BENCHMARK(BM_ApplyAndCapture)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
