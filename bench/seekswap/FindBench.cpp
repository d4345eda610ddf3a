// Seekswap's document-wide search in the headless host (this process), over drawings of
// 1,000, 10,000 and 100,000 objects: groups nested four deep, a hidden and a locked layer,
// hidden and locked groups, guides, point text and symbol instances. Three searches: kind
// Any without rows, kind Path with a Fill Color and a Point Count row, kind Group. "Literal"
// gathers the candidates as first written: every candidate climbs all its ancestors (and
// its layer) twice, once for hidden and once for locked; "Walk" is the search as it runs,
// each ancestor's state asked once. Both must give the same matches in the same order
// (checked before timing). "Walk/again" is the noise floor.
//
// matchesGeometry: a closed reference of 100 and 1,000 anchors against the same outline
// turned by a quarter turn and started at the anchor before the last one, with rotation
// allowed: every start anchor is tried (n attempts of O(n) each) before the match.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "SharedTierSuiteRows.h"
#include "host/SuiteRow.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "seekswap/Seekswap.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/criteria/CriteriaRows.h"
#include "seekswap/match/ArtMatching.h"
#include "seekswap/match/GeometryMatch.h"
#include "seekswap/select/SelectAction.h"

namespace {

using namespace seekswap;
namespace doc = qxhost::doc;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "seekswap_find_bench: %s\n", why.c_str());
  std::exit(1);
}

std::vector<HostSuiteRow> rows() {
  std::vector<HostSuiteRow> r = qxtest::sharedTierSuiteRows();
  const auto add = [&](const char* name, int32_t version, auto* slot) {
    r.push_back({name, version, hostSuiteSlot(slot)});
  };
  add(HostPathSuite::kName, HostPathSuite::kVersion, &sAIPath);
  add(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, &sAIPathStyle);
  add(HostMatchingArtSuite::kName, HostMatchingArtSuite::kVersion, &sAIMatchingArt);
  add(HostBlockSuite::kName, HostBlockSuite::kVersion, &sAIBlock);
  add(HostArtboardSuite::kName, HostArtboardSuite::kVersion, &sAIArtboard);
  add(HostHardSoftSuite::kName, HostHardSoftSuite::kVersion, &sAIHardSoft);
  add(HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion, &sAIPluginGroup);
  add(HostLayerSuite::kName, HostLayerSuite::kVersion, &sAILayer);
  add(HostGroupSuite::kName, HostGroupSuite::kVersion, &sAIGroup);
  add(HostColorConversionSuite::kName, HostColorConversionSuite::kVersion, &sAIColorConversion);
  add(HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion, &sAIBlendStyle);
  add(HostCustomColorSuite::kName, HostCustomColorSuite::kVersion, &sAICustomColor);
  return r;
}


// One drawing of `objects` leaves in three layers (the second hidden, the third locked).
struct Drawing {
  doc::DocRef d;
  explicit Drawing(int objects) {
    doc::Model& m = doc::Model::current();
    d = m.newDocument("find " + std::to_string(objects), {0, 1000, 1000, 0});
    m.setCurrentDocument(d);
    doc::LayerRef first = m.layers(d).front(), second, third;
    m.newLayer(d, doc::PaintOrder::Below, first, second);
    m.newLayer(d, doc::PaintOrder::Below, second, third);
    const std::vector<doc::LayerRef> layers = m.layers(d);
    doc::ArtRef mark = square(0, 0, 2, {0, 0.5, 0}, m.layerGroup(layers.front()));
    qxhost::color::SymbolRef sym;
    qxhost::color::Resources::current().newSymbol(d, "Mark", mark, sym);
    m.disposeArt(mark);
    int made = 0;
    for (size_t l = 0; made < objects; l = (l + 1) % layers.size()) {
      // A group four deep, every tenth hidden or locked, holding ten leaves.
      doc::ArtRef parent = m.layerGroup(layers[l]);
      for (int depth = 0; depth < 4; ++depth) {
        doc::ArtRef g;
        m.newArtIn(d, doc::ArtType::Group, doc::PaintOrder::InsideOnTop, parent, g);
        parent = g;
      }
      const int block = made / 10;
      if (block % 10 == 3) m.setUserAttrs(parent, doc::attr::kHidden, doc::attr::kHidden);
      if (block % 10 == 7) m.setUserAttrs(parent, doc::attr::kLocked, doc::attr::kLocked);
      for (int i = 0; i < 10 && made < objects; ++i, ++made) {
        const double x = (made % 100) * 10, y = (made / 100 % 100) * 10;
        switch (made % 10) {
          case 8: {  // a symbol instance
            doc::ArtRef inst;
            qxhost::color::Resources::current().placeSymbol(sym, {1, 0, 0, 1, x, y}, inst,
                                                            doc::PaintOrder::InsideOnTop, parent);
            break;
          }
          case 9: {  // a guide
            doc::ArtRef g = square(x, y, 8, {0, 0, 1}, parent);
            (*m.extras(g))["guide"] = "1";
            break;
          }
          default: square(x, y, 8, made % 3 ? doc::Rgb{1, 0, 0} : doc::Rgb{0, 0, 1}, parent); break;
        }
      }
    }
    m.setLayerFlag(layers[1], doc::attr::kHidden, true);
    m.setLayerFlag(layers[2], doc::attr::kLocked, true);
  }
  static doc::ArtRef square(double x, double y, double side, doc::Rgb fill, doc::ArtRef into) {
    doc::Model& m = doc::Model::current();
    doc::ArtRef a;
    m.newArtIn(m.documentOf(into), doc::ArtType::Path, doc::PaintOrder::InsideOnTop, into, a);
    std::vector<doc::Segment> s;
    for (doc::Point p : {doc::Point{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}})
      s.push_back({p, p, p, true});
    m.setSegmentCount(a, 4);
    m.setSegments(a, 0, 4, s.data());
    m.setClosed(a, true);
    doc::Style st;
    m.style(a, st);
    st.fill = {doc::Paint::Kind::Color, fill, -1};
    st.stroke = {};
    m.setStyle(a, st);
    return a;
  }
};

// The candidates as first written: every ancestor climbed for each candidate.
std::vector<HostArtHandle> literalCandidates(int32_t kind) {
  std::vector<int16_t> types;
  switch (kind) {
    case kAnyKind: types = {hostart::kAny}; break;
    case kGroupKind: types = {hostart::kGroup}; break;
    default: types = {hostart::kPath, hostart::kCompoundPath}; break;
  }
  std::vector<HostMatchingArtSpec> specs;
  for (int16_t t : types) specs.push_back({t, 0, 0});
  HostArtHandle* found = nullptr;
  int32_t n = 0;
  std::vector<HostArtHandle> all;
  if (sAIMatchingArt->GetMatchingArt(specs.data(), static_cast<int16_t>(specs.size()), &found,
                                     &n) == 0 &&
      found) {
    all.assign(found, found + n);
    sAIBlock->DisposeBlock(found);
  }
  std::vector<HostArtHandle> out;
  for (HostArtHandle a : all) {
    HostBool layer = 0;
    if ((sAIArt->IsArtLayerGroup(a, &layer) == 0 && layer) ||
        pluginbase::isArtOrAncestorHidden(a) || pluginbase::isArtOrAncestorLocked(a))
      continue;
    if (kind == kPathKind && pluginbase::isGuidePath(a)) continue;
    if (kind == kAnyKind && pluginbase::isGuidePath(a)) continue;
    out.push_back(a);
  }
  return out;
}

std::vector<HostArtHandle> walkCandidates(int32_t kind) {
  SelectRequest r;
  r.kind = kind;
  r.scope = kScopeDocument;
  return selectCandidates(r);
}

SearchCriteria search(int32_t kind) {
  SearchCriteria c;
  c.art_kind = kind;
  if (kind == kPathKind) {
    c.attribute_ids = {35, 36, 15};  // Fill, its Color sub-row, Point Count
    c.path_fill_mode = kPaintColor;
    c.path_fill_color_mode = 0;
    c.path_fill_color_def.color.kind = colorkind::kThree;
    c.path_fill_color_def.color.c.three = {1, 0, 0};
    c.path_pointcount_min = 4;
    c.path_pointcount_max = 4;
  }
  computeRowSlots(c);
  return c;
}

std::vector<HostArtHandle> find(int32_t kind, bool literal) {
  const std::vector<HostArtHandle> candidates =
      literal ? literalCandidates(kind) : walkCandidates(kind);
  const SearchCriteria c = search(kind);
  if (c.attribute_ids.empty()) return candidates;
  MatchContext context;
  context.colors.documentIsRgb = true;
  ArtMatcher matcher(context);
  std::vector<HostArtHandle> out;
  for (HostArtHandle a : candidates)
    if (matcher.matches(c, a)) out.push_back(a);
  return out;
}

// The three drawings, each a document of its own, checked once: both searches find the
// same art in the same order.
struct World {
  qxhost::Host host;
  std::map<int, std::unique_ptr<Drawing>> drawings;
  World() {
    gBasicSuite = host.basicSuite();
    if (acquireSuiteRows(gBasicSuite, rows()) != 0) fail("suites");
    for (int objects : {1000, 10000, 100000}) {
      drawings[objects] = std::make_unique<Drawing>(objects);
      for (int32_t kind : {kAnyKind, kPathKind, kGroupKind}) {
        const auto a = find(kind, true), b = find(kind, false);
        if (a != b || a.empty()) fail("the two searches differ for kind " + std::to_string(kind));
      }
    }
  }
  void use(int objects) { doc::Model::current().setCurrentDocument(drawings.at(objects)->d); }
};

World& world() {
  static World* w = new World;
  return *w;
}

// `quiet`: the host makes no line per suite call, so that what is left is the search's own
// work and the host's answers (the log is the headless host's, not a host's cost).
void BM_Find(benchmark::State& state, int32_t kind, bool literal, bool quiet) {
  World& w = world();
  w.use(static_cast<int>(state.range(0)));
  w.host.setCallLogging(!quiet);
  size_t n = 0;
  for (auto _ : state) {
    const auto found = find(kind, literal);
    n = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  w.host.setCallLogging(true);
  state.counters["matches"] = static_cast<double>(n);
}

// A closed outline of n anchors round an uneven star, so that only one start fits.
GeometrySubpath outline(size_t n) {
  GeometrySubpath s;
  for (size_t i = 0; i < n; ++i) {
    const double t = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
    const double r = 100 + 20 * std::sin(3 * t) + 7 * std::cos(5 * t + 0.3) + (i == 0 ? 9 : 0);
    const HostRealPoint p{r * std::cos(t), r * std::sin(t)};
    s.push_back({p, p, p, 1});
  }
  return s;
}

void BM_Geometry(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const GeometrySubpath ref = outline(n);
  GeometrySubpath path(ref.begin() + static_cast<std::ptrdiff_t>(n - 2), ref.end());
  path.insert(path.end(), ref.begin(), ref.begin() + static_cast<std::ptrdiff_t>(n - 2));
  transformPathSegments(path, 1, std::numbers::pi / 2);
  for (GeometrySegment& g : path) g.p.h += 300, g.in.h += 300, g.out.h += 300;
  GeometryFreedoms f;
  f.rotation = true;
  if (!matchesGeometry({path}, {true}, false, {ref}, {true}, f, 0.01, 1))
    fail("the turned outline does not match");
  for (auto _ : state) {
    benchmark::DoNotOptimize(matchesGeometry({path}, {true}, false, {ref}, {true}, f, 0.01, 1));
  }
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Find, Any_Literal, kAnyKind, true, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Find, Any_Walk, kAnyKind, false, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Find, Any_Walk_again, kAnyKind, false, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Find, Any_Walk_quiet, kAnyKind, false, true)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Find, Any_Walk_quiet_again, kAnyKind, false, true)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Find, Path_Literal, kPathKind, true, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Find, Path_Walk, kPathKind, false, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Find, Path_Walk_again, kPathKind, false, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Find, Path_Walk_quiet, kPathKind, false, true)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Find, Path_Walk_quiet_again, kPathKind, false, true)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Find, Group_Literal, kGroupKind, true, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Find, Group_Walk, kGroupKind, false, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Find, Group_Walk_again, kGroupKind, false, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Find, Group_Walk_quiet, kGroupKind, false, true)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Find, Group_Walk_quiet_again, kGroupKind, false, true)->Apply(sizes);
BENCHMARK(BM_Geometry)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Geometry)
    ->Name("BM_Geometry/again")
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
