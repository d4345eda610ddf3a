// Halftone's generator into the headless host: a black square laid out as a Grid of
// square dots, 10^4 or 10^5 of them (the square's side chosen so), each run from wrapping
// the art to handing over the result group. Beside it the host's own cost of the same
// number of square paths made one by one with a style each: the generator's work on top
// of making its dots. The baseline runs twice under two names: their difference is the
// noise floor. A run fails unless it made the dots it should.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "host/ColorSuites.h"
#include "host/HostUISuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tintwell/halftone/Halftone.h"

namespace {

void startHost() {
  static qxhost::Host* h = [] {
    auto* made = new qxhost::Host;
    gBasicSuite = made->basicSuite();
    std::vector<HostSuiteRow> rows = {
        {HostArtSuite::kName, HostArtSuite::kVersion, hostSuiteSlot(&sAIArt)},
        {HostArtSetSuite::kName, HostArtSetSuite::kVersion, hostSuiteSlot(&sAIArtSet)},
        {HostGroupSuite::kName, HostGroupSuite::kVersion, hostSuiteSlot(&sAIGroup)},
        {HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)},
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)},
        {HostArtStyleSuite::kName, HostArtStyleSuite::kVersion, hostSuiteSlot(&sAIArtStyle)},
        {HostDocumentSuite::kName, HostDocumentSuite::kVersion, hostSuiteSlot(&sAIDocument)},
        {HostRasterSuite::kName, HostRasterSuite::kVersion, hostSuiteSlot(&sAIRaster)},
        {HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
         hostSuiteSlot(&sAICustomColor)},
        {HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
         hostSuiteSlot(&sAIColorConversion)},
        {kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, hostSuiteSlot(&sAIUnicodeString)},
        {kHostUserSuite, kHostUserSuiteVersion, hostSuiteSlot(&sAIUser)},
    };
    for (const HostSuiteRow& r : qxadjust::adjustSuiteRows()) rows.push_back(r);
    acquireSuiteRows(gBasicSuite, rows);
    return made;
  }();
  static_cast<void>(h);
}

// A page large enough for the square, made afresh for each run's art.
void newPage() {
  auto& m = qxhost::doc::Model::current();
  m.clear();
  m.newDocument("bench", {0, 2000, 2000, 0});
}

HostArtHandle blackSquare(double side) {
  HostArtHandle a = nullptr;
  sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
  std::vector<HostPathSegment> s;
  for (const HostRealPoint p : {HostRealPoint{0, 0}, HostRealPoint{side, 0},
                                HostRealPoint{side, side}, HostRealPoint{0, side}})
    s.push_back({p, p, p, 1});
  sAIPath->SetPathSegmentCount(a, 4);
  sAIPath->SetPathSegments(a, 0, 4, s.data());
  sAIPath->SetPathClosed(a, 1);
  HostPathStyle st{};
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(a, &st, &advanced);
  st.fillPaint = 1;
  st.strokePaint = 0;
  st.fill.color.kind = colorkind::kFour;
  st.fill.color.c.four = {0, 0, 0, 1};
  sAIPathStyle->SetPathStyle(a, &st);
  return a;
}

int childCount(HostArtHandle group) {
  int n = 0;
  HostArtHandle c = nullptr;
  if (sAIArt->GetArtFirstChild(group, &c) != 0) return 0;
  for (; c != nullptr; sAIArt->GetArtSibling(c, &c)) ++n;
  return n;
}

// Cells of 6 points (12 dpi) over a square of (k - 1) cells a side give k x k dots: the
// centre cells and the half-covered edges.
int cellsASide(int dots) { return static_cast<int>(std::lround(std::sqrt(dots))); }

void generator(benchmark::State& state) {
  startHost();
  const int side = cellsASide(static_cast<int>(state.range(0)));
  qxadjust::AdjustContext context;
  for (auto _ : state) {
    state.PauseTiming();
    newPage();
    tintwell::SHalftone h(context);
    h.parametersChanged(true);
    h.params.dotType = tintwell::halftone::kSquare;
    h.params.newAlgorithm = 0;
    h.validateParameters();
    h.confirmComplexity = [](double) { return true; };
    HostArtHandle art = blackSquare(6.0 * (side - 1));
    h.beginGo();
    state.ResumeTiming();
    if (!h.generate(art)) state.SkipWithError("no result");
    state.PauseTiming();
    HostArtHandle dots = nullptr;
    sAIArt->GetArtFirstChild(art, &dots);
    if (dots == nullptr || childCount(dots) < side * side - 4 * side)
      state.SkipWithError("too few dots");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}

void hostPaths(benchmark::State& state) {
  startHost();
  const int side = cellsASide(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    newPage();
    HostArtHandle group = nullptr;
    sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group);
    state.ResumeTiming();
    HostPathStyle st{};
    HostBool advanced = 0;
    for (int i = 0; i < side * side; ++i) {
      const double x = 6.0 * (i % side), y = 6.0 * (i / side);
      HostArtHandle a = nullptr;
      sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &a);
      std::vector<HostPathSegment> s;
      for (const HostRealPoint p : {HostRealPoint{x - 3, y - 3}, HostRealPoint{x + 3, y - 3},
                                    HostRealPoint{x + 3, y + 3}, HostRealPoint{x - 3, y + 3}})
        s.push_back({p, p, p, 1});
      sAIPath->SetPathSegmentCount(a, 4);
      sAIPath->SetPathSegments(a, 0, 4, s.data());
      sAIPath->SetPathClosed(a, 1);
      if (i == 0) {
        sAIPathStyle->GetPathStyle(a, &st, &advanced);
        st.fillPaint = 1;
        st.strokePaint = 0;
        st.fill.color.kind = colorkind::kFour;
        st.fill.color.c.four = {0, 0, 0, 1};
      }
      sAIPathStyle->SetPathStyle(a, &st);
    }
    state.PauseTiming();
    if (childCount(group) != side * side) state.SkipWithError("paths missing");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}

void hostPathsAgain(benchmark::State& state) { hostPaths(state); }

BENCHMARK(generator)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(hostPaths)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(hostPathsAgain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
