// Remove Unused Graphic Styles and Remove Unused Swatches over documents of 10^3, 10^4 and
// 10^5 paths with 100 named styles and 100 swatches (half of each in use), counted as the
// checkup counts them: every candidate asked about every object of the usage list beside the
// module's one pass that files the styles and colours in use. And Remove Duplicate Art by
// geometry alone over 10^3 to 10^5 paths (every tenth one a reversed copy of an earlier
// one): each path matched against every later object beside the module's filing by counts
// and mean anchor. Both forms are checked to find the same objects before anything is
// timed; each form is also timed a second time ("Again"), the machine's noise floor.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "pathmend/cleanup/PathSegments.h"
#include "pathmend/cleanup/ResourceCleanups.h"
#include "pathmend/cleanup/StructureCleanups.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

const ImportSuite kSuites[] = {
    QX_IMPORT_SUITE(HostArtSuite::kName, HostArtSuite::kVersion, sAIArt),
    QX_IMPORT_SUITE(HostArtSetSuite::kName, HostArtSetSuite::kVersion, sAIArtSet),
    QX_IMPORT_SUITE(HostArtStyleSuite::kName, HostArtStyleSuite::kVersion, sAIArtStyle),
    QX_IMPORT_SUITE(HostArtStyleParserSuite::kName, HostArtStyleParserSuite::kVersion,
                    sAIArtStyleParser),
    QX_IMPORT_SUITE(HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion,
                    pathmend::sAIBlendStyle),
    QX_IMPORT_SUITE(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion,
                    sAICountedObject),
    QX_IMPORT_SUITE(HostCustomColorSuite::kName, HostCustomColorSuite::kVersion, sAICustomColor),
    QX_IMPORT_SUITE(HostDocumentSuite::kName, HostDocumentSuite::kVersion, sAIDocument),
    QX_IMPORT_SUITE(HostDictionarySuite::kName, HostDictionarySuite::kVersion, sAIDictionary),
    QX_IMPORT_SUITE(HostGroupSuite::kName, HostGroupSuite::kVersion, sAIGroup),
    QX_IMPORT_SUITE(HostGradientSuite::kName, HostGradientSuite::kVersion, sAIGradient),
    QX_IMPORT_SUITE(HostLayerSuite::kName, HostLayerSuite::kVersion, pathmend::sAILayer),
    QX_IMPORT_SUITE(HostMaskSuite::kName, HostMaskSuite::kVersion, pathmend::sAIMask),
    QX_IMPORT_SUITE(HostMatchingArtSuite::kName, HostMatchingArtSuite::kVersion, sAIMatchingArt),
    QX_IMPORT_SUITE(HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion,
                    pathmend::sAIPluginGroup),
    QX_IMPORT_SUITE(HostPathSuite::kName, HostPathSuite::kVersion, sAIPath),
    QX_IMPORT_SUITE(HostPatternSuite::kName, HostPatternSuite::kVersion, sAIPattern),
    QX_IMPORT_SUITE(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, sAIPathStyle),
    QX_IMPORT_SUITE(HostUndoSuite::kName, HostUndoSuite::kVersion, sAIUndo),
    QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString),
    QX_IMPORT_SUITE(kHostUserSuite, kHostUserSuiteVersion, sAIUser),
    QX_IMPORT_SUITE(HostSwatchListSuite::kName, HostSwatchListSuite::kVersion, sAISwatchList),
    QX_IMPORT_SUITE(HostSymbolSuite::kName, HostSymbolSuite::kVersion, qxartkit::sAISymbol),
    QX_IMPORT_END,
};

struct Session {
  qxhost::Host host;
  Session() {
    gBasicSuite = host.basicSuite();
    if (SuiteSet::acquireAll(kSuites) != 0) std::abort();
  }
};

Session& session() {
  static Session s;
  return s;
}

constexpr int kCandidates = 100;

HostColor rgb(double r, double g, double b) {
  HostColor c{};
  c.kind = colorkind::kThree;
  c.c.three = {r, g, b};
  return c;
}

HostArtHandle newPath(const std::vector<HostRealPoint>& points, bool closed,
                      const HostColor& fill) {
  HostArtHandle p = nullptr;
  sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &p);
  std::vector<HostPathSegment> s;
  for (HostRealPoint q : points) s.push_back({q, q, q, 1});
  sAIPath->SetPathSegmentCount(p, static_cast<int16_t>(s.size()));
  sAIPath->SetPathSegments(p, 0, static_cast<int16_t>(s.size()), s.data());
  sAIPath->SetPathClosed(p, closed);
  HostPathStyle style{};
  style.fillPaint = 1;
  style.fill.color = fill;
  sAIPathStyle->SetPathStyle(p, &style);
  return p;
}

HostUnicodeString text(const std::string& s) {
  HostUnicodeString u = nullptr;
  sAIUnicodeString->NewFromUTF8(s.c_str(), -1, &u);
  return u;
}

// `objects` squares on a grid; the even candidates' colours and styles are in use (each by
// one object in every hundred), the odd ones by nothing.
qxhost::doc::DocRef resourceDocument(int objects) {
  static std::map<int, qxhost::doc::DocRef> made;
  session();
  auto& m = qxhost::doc::Model::current();
  if (auto it = made.find(objects); it != made.end()) {
    m.setCurrentDocument(it->second);
    return it->second;
  }
  const qxhost::doc::DocRef d = m.newDocument("resources" + std::to_string(objects), {0, 1, 1, 0});
  m.setCurrentDocument(d);
  HostSwatchListRef list = nullptr;
  sAISwatchList->GetSwatchList(nullptr, &list);
  const auto candidateColor = [](int k) { return rgb(k / 128.0, 0.25, 0.75); };
  std::vector<HostArtStyleHandle> styles;
  for (int k = 0; k < kCandidates; ++k) {
    int32_t n = 0;
    sAISwatchList->CountSwatches(list, &n);
    HostSwatchRef swatch = nullptr;
    sAISwatchList->InsertNthSwatch(list, n, &swatch);
    const HostColor c = candidateColor(k);
    sAISwatchList->SetAIColor(swatch, &c);
    // A style of its own: a square painted with the candidate's colour, stroked k/10 wide.
    const HostArtHandle probe = newPath({{0, 0}, {1, 0}, {1, 1}}, true, c);
    HostPathStyle style{};
    HostBool advanced = 0;
    sAIPathStyle->GetPathStyle(probe, &style, &advanced);
    style.strokePaint = 1;
    style.stroke.color = rgb(0, 0, 0);
    style.stroke.width = 0.1 * (k + 1);
    sAIPathStyle->SetPathStyle(probe, &style);
    HostArtStyleHandle own = nullptr, named = nullptr;
    sAIArtStyle->GetArtStyle(probe, &own);
    sAIArtStyle->CreateNewNamedArtStyle(text("Style " + std::to_string(k)), own, &named);
    styles.push_back(named);
    sAIArt->DisposeArt(probe);
  }
  int columns = 1;
  while (columns * columns < objects) ++columns;
  for (int i = 0; i < objects; ++i) {
    const double x = (i % columns) * 20.0, y = (i / columns) * 20.0;
    const int k = (i % 100) < kCandidates / 2 ? 2 * (i % 100) : -1;
    const HostArtHandle a = newPath({{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}}, true,
                                    k >= 0 ? candidateColor(k) : rgb(0.5, 0.5, 0.5 + i % 7 * 0.01));
    if (k >= 0) sAIArtStyle->SetArtStyle(a, styles[static_cast<size_t>(k)]);
  }
  made[objects] = d;
  return d;
}

// The styles form the Part gives: each named style against every object's style.
int32_t unusedStylesEveryObject() {
  std::vector<HostArtHandle> usage;
  pathmend::collectUsageArt(usage, pathmend::removedSymbolsOfRun());
  int32_t named = 0;
  if (sAIArtStyle->CountNamedArtStyles(&named) != 0) return -1;
  HostArtStyleHandle standard = nullptr;
  sAIArtStyle->GetDefaultArtStyle(&standard);
  int32_t count = 0;
  for (int32_t i = named - 1; i >= 0; --i) {
    HostArtStyleHandle style = nullptr;
    if (sAIArtStyle->GetNthNamedArtStyle(i, &style) != 0 || style == nullptr || style == standard)
      continue;
    bool used = false;
    for (HostArtHandle art : usage) {
      HostArtStyleHandle s = nullptr;
      if (sAIArtStyle->GetArtStyle(art, &s) == 0 && s == style) {
        used = true;
        break;
      }
    }
    if (!used) ++count;
  }
  return count;
}

// The object paints with the colour: its colours read through the host's colour walk.
bool paintsWith(HostArtHandle art, const HostColor& c) {
  struct Probe {
    const HostColor* color;
    bool found;
  } probe{&c, false};
  const auto visit = [](HostColor* color, void* data, HostErr*, HostBool* altered) {
    auto* p = static_cast<Probe*>(data);
    if (color != nullptr && pathmend::colorsEqual(*color, *p->color)) p->found = true;
    *altered = 0;
  };
  HostBool modified = 0;
  const HostAdjustColorProc proc = visit;
  sAIPathStyle->AdjustObjectAIColors(art, reinterpret_cast<void*>(proc), &probe,
                                     hostvisit::kColors | hostvisit::kReadOnly, &modified);
  return probe.found;
}

// The swatches form the Part gives: each swatch asked about every object of the usage list
// (nothing paints with a pattern or a gradient here, so steps 3's gradient stops and 4's
// pattern art find nothing in either form).
int32_t unusedSwatchesEveryObject() {
  std::vector<HostArtHandle> usage;
  pathmend::collectUsageArt(usage, pathmend::removedSymbolsOfRun());
  HostSwatchListRef list = nullptr;
  int32_t n = 0;
  if (sAISwatchList->GetSwatchList(nullptr, &list) != 0 ||
      sAISwatchList->CountSwatches(list, &n) != 0)
    return -1;
  int32_t count = 0;
  for (int32_t i = n - 1; i >= 0; --i) {
    HostSwatchRef swatch = nullptr;
    HostColor c{};
    if (sAISwatchList->GetNthSwatch(list, i, &swatch) != 0 || swatch == nullptr ||
        sAISwatchList->GetAIColor(swatch, &c) != 0 || c.kind == colorkind::kNone)
      continue;
    if (c.kind == colorkind::kCustom) return -1;  // the registration test is not copied here
    bool used = false;
    for (HostArtHandle art : usage) {
      const int16_t type = pluginbase::artType(art);
      if ((type == hostart::kPath || type == hostart::kCompoundPath) && paintsWith(art, c)) {
        used = true;
        break;
      }
    }
    if (!used) ++count;
  }
  return count;
}

void checkSame(const char* what, int32_t a, int32_t b) {
  if (a == b && a >= 0) return;
  std::fprintf(stderr, "%s: the two forms disagree (%d, %d)\n", what, a, b);
  std::abort();
}

void BM_StylesEveryObject(benchmark::State& st) {
  resourceDocument(static_cast<int>(st.range(0)));
  checkSame("styles", unusedStylesEveryObject(), pathmend::removeUnusedGraphicStyles(true));
  int32_t found = 0;
  for (auto _ : st) benchmark::DoNotOptimize(found = unusedStylesEveryObject());
  st.counters["found"] = found;
}
void BM_StylesFiled(benchmark::State& st) {
  resourceDocument(static_cast<int>(st.range(0)));
  int32_t found = 0;
  for (auto _ : st) benchmark::DoNotOptimize(found = pathmend::removeUnusedGraphicStyles(true));
  st.counters["found"] = found;
}
void BM_SwatchesEveryObject(benchmark::State& st) {
  resourceDocument(static_cast<int>(st.range(0)));
  checkSame("swatches", unusedSwatchesEveryObject(), pathmend::removeUnusedSwatches(true));
  int32_t found = 0;
  for (auto _ : st) benchmark::DoNotOptimize(found = unusedSwatchesEveryObject());
  st.counters["found"] = found;
}
void BM_SwatchesFiled(benchmark::State& st) {
  resourceDocument(static_cast<int>(st.range(0)));
  int32_t found = 0;
  for (auto _ : st) benchmark::DoNotOptimize(found = pathmend::removeUnusedSwatches(true));
  st.counters["found"] = found;
}

// `paths` paths of 4 to 12 anchors scattered over a square; every tenth one is an earlier
// one drawn backwards.
qxhost::doc::DocRef duplicateDocument(int paths) {
  static std::map<int, qxhost::doc::DocRef> made;
  session();
  auto& m = qxhost::doc::Model::current();
  if (auto it = made.find(paths); it != made.end()) {
    m.setCurrentDocument(it->second);
    return it->second;
  }
  const qxhost::doc::DocRef d = m.newDocument("duplicates" + std::to_string(paths), {0, 1, 1, 0});
  m.setCurrentDocument(d);
  std::vector<std::vector<HostRealPoint>> drawn;
  uint64_t seed = 88172645463325252ull;
  const auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  const double side = 20.0 * paths;
  for (int i = 0; i < paths; ++i) {
    std::vector<HostRealPoint> points;
    if (i % 10 == 9) {
      const auto& earlier = drawn[next() % drawn.size()];
      points.assign(earlier.rbegin(), earlier.rend());
    } else {
      const double x = static_cast<double>(next() % 1000000) / 1e6 * side;
      const double y = static_cast<double>(next() % 1000000) / 1e6 * side;
      const int n = 4 + static_cast<int>(next() % 9);
      for (int k = 0; k < n; ++k)
        points.push_back({x + static_cast<double>(next() % 100), y + static_cast<double>(k * 3)});
    }
    newPath(points, false, rgb(0.5, 0.5, 0.5));
    drawn.push_back(points);
  }
  made[paths] = d;
  return d;
}

// The Part's form: each path of the set against every later object of the stack.
std::set<HostArtHandle> duplicatesEveryLater(HostArtSet set) {
  std::vector<HostArtHandle> list;
  pathmend::collectStackedArt(list);
  size_t n = 0;
  sAIArtSet->CountArtSet(set, &n);
  std::set<HostArtHandle> members;
  for (size_t i = 0; i < n; ++i) {
    HostArtHandle a = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &a) == 0) members.insert(a);
  }
  std::set<HostArtHandle> doomed;
  for (size_t i = 1; i < list.size(); ++i) {
    const HostArtHandle l = list[i - 1];
    const int16_t type = pluginbase::artType(l);
    if (members.count(l) == 0 || (type != hostart::kPath && type != hostart::kCompoundPath))
      continue;
    for (size_t j = i; j < list.size(); ++j)
      if (pluginbase::artType(list[j]) == type && members.count(list[j]) != 0 &&
          pathmend::artsHaveSameGeometry(l, list[j])) {
        doomed.insert(l);
        break;
      }
  }
  return doomed;
}

std::set<HostArtHandle> duplicatesFiled(HostArtSet set) {
  pathmend::IssueList issues;
  pathmend::removeDuplicateArt(set, issues, true, true);
  std::set<HostArtHandle> doomed;
  for (const pathmend::CheckupIssue& issue : issues) doomed.insert(issue.art);
  return doomed;
}

HostArtSet documentSet() {
  HostArtSet set = nullptr;
  uint64_t n = 0;
  pathmend::collectDocumentArt(set, n, false);
  return set;
}

void BM_DuplicatesEveryLater(benchmark::State& st) {
  duplicateDocument(static_cast<int>(st.range(0)));
  HostArtSet set = documentSet();
  const std::set<HostArtHandle> a = duplicatesEveryLater(set), b = duplicatesFiled(set);
  if (a != b) checkSame("duplicates", static_cast<int32_t>(a.size()), -1);
  size_t found = 0;
  for (auto _ : st) benchmark::DoNotOptimize(found = duplicatesEveryLater(set).size());
  st.counters["found"] = static_cast<double>(found);
  sAIArtSet->DisposeArtSet(&set);
}
void BM_DuplicatesFiled(benchmark::State& st) {
  duplicateDocument(static_cast<int>(st.range(0)));
  HostArtSet set = documentSet();
  size_t found = 0;
  for (auto _ : st) benchmark::DoNotOptimize(found = duplicatesFiled(set).size());
  st.counters["found"] = static_cast<double>(found);
  sAIArtSet->DisposeArtSet(&set);
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 10000, 100000}) b->Arg(n);
}
// The host's style look-up walks the named styles, so the styles' first form takes about
// 45 ms a thousand objects here: 10^5 objects (an hour a run) are left out.
BENCHMARK(BM_StylesEveryObject)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_StylesFiled)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StylesFiled)
    ->Name("BM_StylesFiledAgain")
    ->Apply(sizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SwatchesEveryObject)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SwatchesFiled)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SwatchesFiled)
    ->Name("BM_SwatchesFiledAgain")
    ->Apply(sizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// About 0.9 s a run at 10^3 and growing with the square: 10^5 is left out.
BENCHMARK(BM_DuplicatesEveryLater)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_DuplicatesFiled)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DuplicatesFiled)
    ->Name("BM_DuplicatesFiledAgain")
    ->Apply(sizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
