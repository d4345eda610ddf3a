// The Parameter Editor's refresh over 5000 targets that each carry two Drop Shadows: the
// scan of every target into the editor's rows and values, and the look-ups the scan and
// every edit make (an art among a row's instances, an art's values of a parameter), hashed
// as the model does them beside the linear searches they replace, over the same rows. And
// the Live Effect Explorer's rows over 10,000 selected objects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "BenchSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/ParsedStyle.h"
#include "vestora/explorer/dialog/LiveEffectExplorer.h"
#include "vestora/explorer/editor/ParameterEditorModel.h"
#include "vestora/shell/ShellSuites.h"

namespace {

using namespace vestora;
namespace doc = qxhost::doc;
namespace fx = qxhost::fx;

using qxbench::acquire;

// Must not exceed kSelected: the targets are the first kTargets of the objects the session makes,
// so a larger value would yield no further targets.
constexpr int kTargets = 5000;
constexpr int kSelected = 10000;

// One host with 5000 squares of two Drop Shadows each, for the whole program.
struct Session {
  // Declared first, so it exists before the constructor body asks it for the basic suite and is
  // destroyed after the vectors that hold its handles.
  qxhost::Host host;
  std::vector<EffectCatalogueEntry> catalogue;
  std::vector<HostArtHandle> arts;
  Session() {
    doc::Model& m = doc::Model::current();
    m.newDocument("bench", {0, 8000, 8000, 0});
    gBasicSuite = host.basicSuite();
    // The suite pointers are filled before the loop below, which calls straight through them
    // without a null check.
    acquire(sAIArt), acquire(sAIArtSet), acquire(sAIArtStyle), acquire(sAIPath);
    acquire(sAIDictionary), acquire(sAIArtStyleParser), acquire(sAICountedObject);
    acquire(sAIEntry), acquire(sAILiveEffect), acquire(sAIMatchingArt);
    SuiteSet::acquireRow(
        QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString));
    buildEffectCatalogue(catalogue);
    for (int i = 0; i < kSelected; ++i) {
      HostArtHandle a = nullptr;
      sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
      // A grid of 100 columns at a pitch of 50; the integer division gives the row. Object 0 sits
      // at (0, 0) and object 9999 at (4950, 4950), so the 20-unit squares neither overlap nor
      // leave the 8000-unit document.
      const double x = (i % 100) * 50, y = (i / 100) * 50;
      // The three points of each segment coincide, which leaves the curve handles without length
      // and the sides straight.
      HostPathSegment s[4] = {{{x, y}, {x, y}, {x, y}, 1},
                              {{x + 20, y}, {x + 20, y}, {x + 20, y}, 1},
                              {{x + 20, y + 20}, {x + 20, y + 20}, {x + 20, y + 20}, 1},
                              {{x, y + 20}, {x, y + 20}, {x, y + 20}, 1}};
      sAIPath->SetPathSegmentCount(a, 4);
      sAIPath->SetPathSegments(a, 0, 4, s);
      std::vector<fx::Instance> list(2);
      for (size_t k = 0; k < 2; ++k) {
        list[k].name = "Adobe Drop Shadow";
        list[k].params = m.newDictionary();
        // The two shadows of one object always differ by 0.25: objects 0, 1 and 2 get 0.25 and
        // 0.5, 0.5 and 0.75, then 0.75 and 1. The blnd value below is the same for both shadows
        // and cycles through 0 to 3, so the pairing of the two repeats every 12 objects.
        m.set(list[k].params, "opac", 0.25 * static_cast<double>(k + 1 + i % 3));
        m.set(list[k].params, "blnd", static_cast<int32_t>(i % 4));
      }
      // The appearances are not rendered: the editor reads the styles only.
      fx::setInstances(doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(a)), list);
      // The flag is passed as both mask and value, so this one attribute is set and the others are
      // left alone. All 10,000 objects end up selected, not just the targets; the Explorer's
      // benchmarks depend on that.
      sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
      if (i < kTargets) arts.push_back(a);
    }
  }
};
// Built on the first call and then shared. Each benchmark reaches it before its timed loop, so
// making the objects is not part of a measurement.
Session& session() {
  static Session s;
  return s;
}

void BM_EditorRefresh5000Targets(benchmark::State& bench) {
  Session& s = session();
  // One model serves all iterations and is cleared at the start of each, so clearing is timed too.
  // After the loop it still holds the last refresh, which the counters read.
  ParameterEditorModel model;
  for (auto _ : bench) {
    model.clear();
    for (HostArtHandle a : s.arts) {
      model.targets.push_back(a);
      model.scanArt(a, s.catalogue);
    }
    benchmark::DoNotOptimize(model.rows.data());
  }
  bench.counters["targets"] = static_cast<double>(model.targets.size());
  // Doubled because each target carries two shadows: with one entry per target, 5000 entries give
  // 10000. The figure is derived, not counted.
  bench.counters["instances"] = model.rows.empty() ? 0 : model.rows[0].instances.size() * 2.0;
}
BENCHMARK(BM_EditorRefresh5000Targets)->Unit(benchmark::kMillisecond);
// No peer: the same work twice gives the noise floor.
BENCHMARK(BM_EditorRefresh5000Targets)
    ->Name("BM_EditorRefresh5000TargetsAgain")
    ->Unit(benchmark::kMillisecond);

// The rows of one refresh, made once for the look-ups.
const ParameterEditorModel& scanned() {
  // The lambda runs once, so the hashed and the linear benchmark search the very same rows. Both
  // ask for the model ahead of their loops, which keeps the scan out of their times.
  static ParameterEditorModel model = [] {
    ParameterEditorModel m;
    for (HostArtHandle a : session().arts) {
      m.targets.push_back(a);
      m.scanArt(a, session().catalogue);
    }
    return m;
  }();
  return model;
}

// Every target's instance and its values of every parameter, as an edit walks them.
void BM_EditorLookupsHashed(benchmark::State& bench) {
  const ParameterEditorModel& m = scanned();
  // at() throws if the scan made no row, so the look-ups cannot run on nothing.
  const EditorRow& row = m.rows.at(0);
  int64_t found = 0;
  for (auto _ : bench) {
    // Reset in each iteration, so the counter describes one pass however many the library runs.
    found = 0;
    for (HostArtHandle art : m.targets) {
      // Each hit adds one: a target with an instance and values for two parameters adds 3. The
      // linear version counts the same way, so differing totals would mean that the hash and the
      // search disagree.
      found += row.instanceOf(art) != nullptr;
      for (const EditorParam& p : row.params) found += p.indexOfArtValues(art) >= 0;
    }
    benchmark::DoNotOptimize(found);
  }
  bench.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_EditorLookupsHashed)->Unit(benchmark::kMillisecond);

void BM_EditorLookupsLinear(benchmark::State& bench) {
  const ParameterEditorModel& m = scanned();
  const EditorRow& row = m.rows.at(0);
  int64_t found = 0;
  for (auto _ : bench) {
    found = 0;
    for (HostArtHandle art : m.targets) {
      // A hit at position n takes n comparisons. With entries in target order, this list alone
      // takes 1 + 2 + ... + 5000 = 12,502,500 comparisons a pass, and each parameter's list is
      // searched again below.
      found += std::find_if(row.instances.begin(), row.instances.end(),
                            [&](const auto& i) { return i.art == art; }) != row.instances.end();
      for (const EditorParam& p : row.params)
        found += std::find_if(p.currentValues.begin(), p.currentValues.end(),
                              [&](const ArtParamValues& v) { return v.art == art; }) !=
                 p.currentValues.end();
    }
    benchmark::DoNotOptimize(found);
  }
  bench.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_EditorLookupsLinear)->Unit(benchmark::kMillisecond)->Iterations(2);

// The Explorer's rows from the 10,000 selected objects, each carrying two Drop Shadows.
void BM_ExplorerFill10000Selected(benchmark::State& bench) {
  // Called for its effect alone: it creates and selects the objects before the fill is timed.
  session();
  LiveEffectExplorer explorer;
  for (auto _ : bench) {
    explorer.populate();
    benchmark::DoNotOptimize(explorer.rows.data());
  }
  bench.counters["objects"] = explorer.objectCount;
  bench.counters["instances"] = explorer.rows.empty() ? 0 : explorer.rows[0].instanceCount();
}
BENCHMARK(BM_ExplorerFill10000Selected)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExplorerFill10000Selected)
    ->Name("BM_ExplorerFill10000SelectedAgain")
    ->Unit(benchmark::kMillisecond);

// The host's share of the two: the same suite calls the refresh and the fill make, with
// none of the product's own bookkeeping (rows, hashes, value lists, sorting). The product's
// own share is the whole row less this one.
void BM_EditorRefreshHostCalls(benchmark::State& bench) {
  Session& s = session();
  // Looked up once, outside the timing, because all the session's instances share this effect
  // name. The entry supplies the keys and value types read below, so without it there is nothing
  // to measure and the program stops.
  const EffectCatalogueEntry* entry = findCatalogueEntry(s.catalogue, "Adobe Drop Shadow");
  if (!entry) std::abort();
  int64_t read = 0;
  for (auto _ : bench) {
    read = 0;
    for (HostArtHandle a : s.arts) {
      qxshared::ParsedStyle style(a, qxshared::ParsedStyle::Of::ArtOnly);
      if (!style.hasEffects()) continue;
      qxshared::forEachEffectInstance(style.parser(), false, [&](HostParserLiveEffect e) {
        HostLiveEffectHandle effect = nullptr;
        const char* name = qxshared::effectNameOf(e);
        // The handle and the name are only tested, never used further; what matters here is the
        // cost of fetching them.
        if (sAIArtStyleParser->GetLiveEffectHandle(e, &effect) != 0 || !effect || !name)
          return false;
        HostDictionaryRef params = nullptr;
        if (sAIArtStyleParser->GetLiveEffectParams(e, &params) != 0 || !params) return false;
        for (const EffectParamInfo& info : entry->params) {
          const HostDictKey k = sAIDictionary->Key(info.key.c_str());
          // The session stores just opac and blnd, so other parameters stop here, having cost a
          // key and a query but no read. That bounds the total at 5000 * 2 * 2 = 20,000 values.
          if (!sAIDictionary->IsKnown(params, k)) continue;
          // The getter has to suit the stored type: enumerations are read as integers, and
          // whatever is neither boolean nor integer as a real. A failed read adds 0.
          if (info.valueType == paramtype::kBoolean) {
            HostBool b = 0;
            read += sAIDictionary->GetBooleanEntry(params, k, &b) == 0;
          } else if (info.valueType == paramtype::kInteger ||
                     info.valueType == paramtype::kEnumeration) {
            int32_t i = 0;
            read += sAIDictionary->GetIntegerEntry(params, k, &i) == 0;
          } else {
            double r = 0;
            read += sAIDictionary->GetRealEntry(params, k, &r) == 0;
          }
        }
        // Gives back the reference obtained with the parameters. The loop above leaves an entry
        // with continue, not return, so this line is reached for every dictionary obtained.
        sAICountedObject->Release(params);
        return false;
      });
    }
    benchmark::DoNotOptimize(read);
  }
  bench.counters["values read"] = static_cast<double>(read);
}
BENCHMARK(BM_EditorRefreshHostCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorRefreshHostCalls)
    ->Name("BM_EditorRefreshHostCallsAgain")
    ->Unit(benchmark::kMillisecond);

void BM_ExplorerFillHostCalls(benchmark::State& bench) {
  session();
  // Bound after session(), which fills the pointer dereferenced here.
  const auto& p = *sAIArtStyleParser;
  // A mixed tally rather than a count of effects: a visible effect adds 2, a hidden one 1, a
  // stroke 1, and the art type's number is added as well. It gives the calls' results a use and is
  // not reported.
  int64_t effects = 0;
  for (auto _ : bench) {
    effects = 0;
    HostArtSet set = nullptr;
    size_t count = 0, kept = 0;
    pluginbase::getSelectedArtSet(set, count);
    pluginbase::pruneArtSetByStyle(set);
    // Counted afresh because pruning may shrink the set, while count was taken before it.
    sAIArtSet->CountArtSet(set, &kept);
    auto visit = [&](HostParserLiveEffect e) {
      HostLiveEffectHandle h = nullptr;
      if (e && p.GetLiveEffectHandle(e, &h) == 0 && h) effects += 1 + (p.IsEffectVisible(e) != 0);
    };
    for (size_t i = 0; i < kept; ++i) {
      HostArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
      effects += pluginbase::artType(art);
      qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
      if (!style.parseable()) continue;
      const HostStyleParser parser = style.parser();
      // A parsed style holds effects before its paint fields, on each field and after them, so
      // three walks are needed to meet them all. The count is asked again at each step: two
      // effects in a list mean three count calls, all timed.
      for (int32_t k = 0; k < p.CountPreEffects(parser); ++k) {
        HostParserLiveEffect e = nullptr;
        if (p.GetNthPreEffect(parser, k, &e) == 0) visit(e);
      }
      for (int32_t f = 0; f < p.CountPaintFields(parser); ++f) {
        HostParserPaintField field = nullptr;
        if (p.GetNthPaintField(parser, f, &field) != 0 || !field) continue;
        effects += p.IsStroke(field) != 0;
        for (int32_t k = 0; k < p.CountEffectsOfPaintField(field); ++k) {
          HostParserLiveEffect e = nullptr;
          if (p.GetNthEffectOfPaintField(field, k, &e) == 0) visit(e);
        }
      }
      for (int32_t k = 0; k < p.CountPostEffects(parser); ++k) {
        HostParserLiveEffect e = nullptr;
        if (p.GetNthPostEffect(parser, k, &e) == 0) visit(e);
      }
    }
    // Each iteration makes its own set, so it is released inside the loop; otherwise the sets
    // would pile up with the iterations.
    sAIArtSet->DisposeArtSet(&set);
    benchmark::DoNotOptimize(effects);
  }
}
BENCHMARK(BM_ExplorerFillHostCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExplorerFillHostCalls)
    ->Name("BM_ExplorerFillHostCallsAgain")
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Each benchmark sets up what it needs through session(), so a filter can run any one of them
// alone.
BENCHMARK_MAIN();
