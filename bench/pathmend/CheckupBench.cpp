// The whole-document checkup, kind by kind, over documents of 10^3, 10^4 and 10^5 art
// objects in the headless host: paths with an unneeded anchor, groups of two lines, compound
// paths of two squares, clip groups, stray points, squares (every tenth one stacked on the
// one before), swatches and symbols (one per hundred objects). Each kind is counted as the
// checkup counts it ("[Check All Issues]" with the options' defaults); the count is a
// counter of its row. BM_Kind/<kind>/<objects>.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "host/AIError.h"
#include "host/TextEngineSuites.h"
#include "pathmend/checkup/Checkup.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/CheckableOperations.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "pathmend/pathops/PathRejoin.h"
#include "pathmend/pathops/PathTidyingRun.h"
#include "pathmend/profiles/ProfileFiles.h"
#include "pathmend/shell/Pathmend.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

// The suites the clean-ups and the tidying call, as the module imports them.
const ImportSuite kSuites[] = {
    QX_IMPORT_SUITE(HostArtSuite::kName, HostArtSuite::kVersion, sAIArt),
    QX_IMPORT_SUITE(HostArtboardSuite::kName, HostArtboardSuite::kVersion, sAIArtboard),
    QX_IMPORT_SUITE(HostArtSetSuite::kName, HostArtSetSuite::kVersion, sAIArtSet),
    QX_IMPORT_SUITE(HostArtStyleSuite::kName, HostArtStyleSuite::kVersion, sAIArtStyle),
    QX_IMPORT_SUITE(HostArtStyleParserSuite::kName, HostArtStyleParserSuite::kVersion,
                    sAIArtStyleParser),
    QX_IMPORT_SUITE(HostBeautifulStrokesSuite::kName, HostBeautifulStrokesSuite::kVersion,
                    pathmend::sAIBeautifulStrokes),
    QX_IMPORT_SUITE(HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion,
                    pathmend::sAIBlendStyle),
    QX_IMPORT_SUITE(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion,
                    sAICountedObject),
    QX_IMPORT_SUITE(HostDocumentSuite::kName, HostDocumentSuite::kVersion, sAIDocument),
    QX_IMPORT_SUITE(HostDocumentListSuite::kName, HostDocumentListSuite::kVersion, sAIDocumentList),
    QX_IMPORT_SUITE(HostDictionarySuite::kName, HostDictionarySuite::kVersion, sAIDictionary),
    QX_IMPORT_SUITE(HostFontSuite::kName, HostFontSuite::kVersion, pathmend::sAIFont),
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
    QX_IMPORT_SUITE(HostRealMathSuite::kName, HostRealMathSuite::kVersion, sAIRealMath),
    QX_IMPORT_SUITE(HostUndoSuite::kName, HostUndoSuite::kVersion, sAIUndo),
    QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString),
    QX_IMPORT_SUITE(kHostUserSuite, kHostUserSuiteVersion, sAIUser),
    QX_IMPORT_SUITE(HostSwatchListSuite::kName, HostSwatchListSuite::kVersion, sAISwatchList),
    QX_IMPORT_SUITE(HostSymbolSuite::kName, HostSymbolSuite::kVersion, qxartkit::sAISymbol),
    QX_IMPORT_SUITE(HostTextFrameSuite::kName, HostTextFrameSuite::kVersion,
                    qxartkit::sAITextFrame),
    QX_TEXT_ENGINE_IMPORT_ROWS QX_IMPORT_END,
};

// The host is a member, so it exists before the constructor body asks it for its basic suite, and
// it stays alive as long as the suite pointers taken from it are in use.
struct Session {
  qxhost::Host host;
  Session() {
    gBasicSuite = host.basicSuite();
    // The module's own cost: the host's line per suite call stays off.
    host.setCallLogging(false);
    // The helpers below call through these suite pointers without testing them for null, so a
    // failed acquisition ends the process here.
    if (SuiteSet::acquireAll(kSuites) != 0) std::abort();
    pathmend::linkOperations(&pathmend::runPathTidying, pathmend::kPathTidyingOperations);
  }
};

// The function-local static builds the host on the first call and returns the same one afterwards.
// documentOf calls it before it touches the document model.
Session& session() {
  static Session s;
  return s;
}

// The given points become corner anchors: both handles sit on the anchor, so the edges are
// straight. With no parent the path goes above all other art, otherwise to the bottom of the
// parent. A closed path is filled and unstroked, an open one is stroked 1 pt wide and unfilled.
HostArtHandle newPath(std::initializer_list<HostRealPoint> points, bool closed,
                      HostArtHandle inside = nullptr) {
  HostArtHandle p = nullptr;
  sAIArt->NewArt(hostart::kPath, inside ? hostart::kPlaceInsideOnBottom : hostart::kPlaceAboveAll,
                 inside, &p);
  std::vector<HostPathSegment> s;
  for (HostRealPoint q : points) s.push_back({q, q, q, 1});
  // The count is set first so that the segments written next have places to go. The narrowing to
  // 16 bits holds because the callers pass at most four points.
  sAIPath->SetPathSegmentCount(p, static_cast<int16_t>(s.size()));
  sAIPath->SetPathSegments(p, 0, static_cast<int16_t>(s.size()), s.data());
  sAIPath->SetPathClosed(p, closed);
  // Value initialisation zeroes what is not set below, among it the three components of the stroke
  // colour.
  HostPathStyle style{};
  style.fillPaint = closed;
  style.fill.color.kind = colorkind::kThree;
  style.fill.color.c.three = {0.2, 0.4, 0.6};
  style.strokePaint = !closed;
  style.stroke.color.kind = colorkind::kThree;
  style.stroke.width = 1;
  sAIPathStyle->SetPathStyle(p, &style);
  return p;
}

// (x, y) is the corner with the smallest coordinates: newSquare(2, 2, 10) runs (2, 2), (12, 2),
// (12, 12), (2, 12). The last edge comes from closing the path, so the first corner is not
// repeated.
HostArtHandle newSquare(double x, double y, double side, HostArtHandle inside = nullptr) {
  return newPath({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, true, inside);
}

// A document of `objects` art objects on a grid of 20-point cells (one artboard over all).
qxhost::doc::DocRef documentOf(int objects) {
  // Documents are kept by size, since the 22 kinds and both checkup rows ask for the same three.
  // The rows therefore share a document, and whatever one of them changed in it would show in the
  // counts of the next.
  static std::map<int, qxhost::doc::DocRef> made;
  session();
  auto& m = qxhost::doc::Model::current();
  // A kept document still has to be made current, because the rows of a kind go through the sizes
  // in turn and leave another document current.
  if (auto it = made.find(objects); it != made.end()) {
    m.setCurrentDocument(it->second);
    return it->second;
  }
  // Finds the smallest square grid that holds all cells. For 1000 objects, 31 * 31 = 961 is too
  // few and 32 * 32 = 1024 is enough, so there are 32 columns and the page is 640 points wide.
  int columns = 1;
  while (columns * columns < objects) ++columns;
  const double extent = columns * 20.0;
  const qxhost::doc::DocRef d =
      m.newDocument("checkup" + std::to_string(objects), {0, extent, extent, 0});
  m.setCurrentDocument(d);
  // One turn fills one cell, and `objects` counts cells. Groups and compound paths bring two
  // children along, so a cycle of six cells makes 1 + 3 + 3 + 3 + 1 + 1 = 12 art objects.
  for (int i = 0; i < objects; ++i) {
    // The shapes are at most 14 points wide and high and start 2 points into the cell, so
    // neighbours stay at least 6 points apart and do not touch. With 32 columns, cell 33 starts at
    // (22, 22).
    const double x = (i % columns) * 20.0 + 2, y = (i / columns) * 20.0 + 2;
    switch (i % 6) {
      // The second anchor lies on the straight line from the first to the third, so the outline is
      // the same without it.
      case 0: newPath({{x, y}, {x + 5, y + 5}, {x + 10, y + 10}, {x + 14, y}}, false); break;
      case 1: {
        HostArtHandle g = nullptr;
        sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &g);
        newPath({{x, y}, {x + 12, y}}, false, g);
        newPath({{x, y + 6}, {x + 12, y + 7}}, false, g);
        break;
      }
      case 2: {
        HostArtHandle c = nullptr;
        sAIArt->NewArt(hostart::kCompoundPath, hostart::kPlaceAboveAll, nullptr, &c);
        newSquare(x, y, 12, c);
        newSquare(x + 3, y + 3, 4, c);
        break;
      }
      case 3: {
        HostArtHandle g = nullptr;
        sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &g);
        // Children are added at the bottom of the group, so the square made first stays topmost,
        // where a clip group has its clipping path. Swapping the two newSquare calls would break
        // that.
        const HostArtHandle clip = newSquare(x, y, 14, g);
        // The first constant selects which attribute to change and the second gives its new value,
        // so the other attributes of the path are left as they are.
        sAIArt->SetArtUserAttr(clip, hostart::kClipMask, hostart::kClipMask);
        newSquare(x + 2, y + 2, 8, g);
        sAIGroup->SetGroupClipped(g, 1);
        break;
      }
      // A single anchor makes a path without any extent, the stray point.
      case 4: newPath({{x + 7, y + 7}}, false); break;
      // The side depends on the cell number, so the squares are not all alike: cell 5 gets 10,
      // cell 11 gets 10 + 4 * 0.1 = 10.4.
      default: newSquare(x, y, 10 + (i % 60 == 5 ? 0 : (i % 7) * 0.1)); break;
    }
    // Since 11 % 6 is 5, this cell already holds a square from the default case. Among 1000 cells
    // it happens at 11, 71 and so on up to 971, 17 times.
    if (i % 60 == 11) newSquare(x, y, 10);  // stacked on the square before it
  }
  HostSwatchListRef list = nullptr;
  sAISwatchList->GetSwatchList(nullptr, &list);
  for (int i = 0; i < objects / 100; ++i) {
    int32_t n = 0;
    // The count is read again on each turn, so the index passed to the insertion is one past the
    // last swatch and the new one is appended.
    sAISwatchList->CountSwatches(list, &n);
    HostSwatchRef swatch = nullptr;
    sAISwatchList->InsertNthSwatch(list, n, &swatch);
    HostColor c{};
    c.kind = colorkind::kThree;
    // The first component tells the swatches apart. At 100000 objects there are 1000 swatches and
    // it reaches 0.999; a much larger document would push it past 1.
    c.c.three = {i / 1000.0, 0.5, 0.5};
    sAISwatchList->SetAIColor(swatch, &c);
    HostPatternHandle s = nullptr;
    // The symbol's source art is drawn off the artboard and disposed of once the symbol is made,
    // so it does not add to the document's art.
    const HostArtHandle source = newSquare(-100, -100, 5);
    qxartkit::sAISymbol->NewSymbol(source, nullptr, &s);
    sAIArt->DisposeArt(source);
  }
  made[objects] = d;
  return d;
}

// The document, the preferences and the entry's parameters are prepared ahead of the loop, so the
// time is that of the counting call with a fresh issue list.
void BM_Kind(benchmark::State& st) {
  const auto kind = static_cast<int32_t>(st.range(0));
  const int objects = static_cast<int>(st.range(1));
  documentOf(objects);
  const pathmend::PathmendPreferences defaults;
  const pathmend::CheckupEntry entry = pathmend::getDefaultOperationParams(defaults, kind);
  const pathmend::OperationRun run{false, false, defaults.redundantPointTol, 1.0};
  int32_t found = 0;
  for (auto _ : st) {
    pathmend::IssueList issues;
    // An operation that returns no value shows as -1 in the counter, which keeps it apart from a
    // kind that found nothing.
    found = pathmend::runCheckableOperation(kind, entry.parameters, run, issues, true).value_or(-1);
    benchmark::DoNotOptimize(found);
  }
  st.counters["found"] = found;
  st.counters["objects"] = objects;
}

// Makes 22 * 3 = 66 rows. The first argument is the kind and the second the size, the order in
// which BM_Kind reads them.
void kinds(benchmark::internal::Benchmark* b) {
  for (int kind = 0; kind < 22; ++kind)
    for (int objects : {1000, 10000, 100000}) b->Args({kind, objects});
}
BENCHMARK(BM_Kind)->Apply(kinds)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole checkup as the panel runs it: "[Check All Issues]" over the document, every kind
// in turn. BM_CheckupAgain is the same run once more, the noise floor.
void checkup(benchmark::State& st) {
  const int objects = static_cast<int>(st.range(0));
  documentOf(objects);
  const pathmend::PathmendPreferences defaults;
  const pathmend::CheckupProfile profile = pathmend::checkAllIssuesProfile(defaults);
  // The lambda holds the preferences by reference, so they have to outlive it. Here both are
  // locals of the same call.
  const pathmend::OperationWorker worker = [&defaults](int32_t op, const std::array<double, 3>& p,
                                                       bool selection, pathmend::IssueList& issues,
                                                       bool countOnly) {
    const pathmend::OperationRun run{selection, false, defaults.redundantPointTol, 1.0};
    return pathmend::runCheckableOperation(op, p, run, issues, countOnly);
  };
  size_t listed = 0;
  // Declared outside the loop because the comparison after the timing reads the results of the
  // last run.
  pathmend::CheckupState state;
  for (auto _ : st) {
    state = pathmend::CheckupState{};
    state.manual = true;
    pathmend::runCheckup(profile, state, true, false, worker);
    listed = pathmend::checkupListEntries(state).size();
    benchmark::DoNotOptimize(listed);
  }
  // Each kind's count within the checkup (which shares what the kinds read) against the
  // kind counted alone.
  double issues = 0;
  for (const pathmend::CheckupResult& r : state.results) {
    pathmend::IssueList alone;
    // This second count runs untimed, over the whole document and without listing. A mismatch
    // marks the row as failed and returns before the counters are set.
    if (worker(r.operation, r.parameters, false, alone, true).value_or(-1) != r.count) {
      st.SkipWithError(("kind " + std::to_string(r.operation) + " counts otherwise alone").c_str());
      return;
    }
    issues += r.count;
  }
  st.counters["listed"] = static_cast<double>(listed);
  st.counters["issues"] = issues;
  st.counters["objects"] = objects;
}
void BM_Checkup(benchmark::State& st) { checkup(st); }
void BM_CheckupAgain(benchmark::State& st) { checkup(st); }
BENCHMARK(BM_Checkup)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_CheckupAgain)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
