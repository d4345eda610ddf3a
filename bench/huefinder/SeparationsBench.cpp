// Generate Separations over CMYK drawings of n filled squares (one in ten in a spot colour
// when the drawing has spots, so 4 or 6 inks), beside the straightforward form: the source
// flattened again for every plate, each flattened copy then reduced to its plate's ink.
// Then the plates as pictures: the page's ink planes at 1, 4 and 16 megapixels over a
// separations document of 10^3 objects and 6 inks, beside the same planes over the drawing
// it was made from; the separations row runs under two names for the noise floor.
// The generation runs under two names: their difference is the noise floor. "heap MB" is
// what the heap holds after the run beyond what it held before (the new document: its
// plates are copies of the flattened art, so it grows with plates times objects).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <string>
#include <vector>

#include "HuefinderSuiteRows.h"
#include "host/MeshSuites.h"
#include "huefinder/preview/PreviewAdjusters.h"
#include "huefinder/separations/Generation.h"
#include "huefinder/separations/SeparationsDocument.h"
#include "huefinder/separations/SeparationAdjusters.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/InkPlanes.h"

namespace {

std::vector<uint8_t>& globalsBlock() {
  static std::vector<uint8_t> block;
  return block;
}

void startHost() {
  static qxhost::Host* h = [] {
    auto* made = new qxhost::Host;
    gBasicSuite = made->basicSuite();
    std::vector<HostSuiteRow> rows = huefindertest::huefinderSuiteRows();
    rows.push_back(
        {HostArtboardSuite::kName, HostArtboardSuite::kVersion, hostSuiteSlot(&sAIArtboard)});
    rows.push_back({HostIsolationModeSuite::kName, HostIsolationModeSuite::kVersion,
                    hostSuiteSlot(&huefinder::sHuefinderIsolationMode)});
    rows.push_back({HostLimitsSuite::kName, HostLimitsSuite::kVersion,
                    hostSuiteSlot(&huefinder::sHuefinderLimits)});
    acquireSuiteRows(gBasicSuite, rows);
    globalsBlock().assign(huefinder::pluginGlobalsSize(1), 0);
    huefinder::context().globals =
        reinterpret_cast<huefinder::PluginGlobals*>(globalsBlock().data());
    huefinder::context().adjust.documentColorModel = qxadjust::DocumentColorModel::Cmyk;
    return made;
  }();
  (void)h;
}

HostCustomColorHandle spot(const char* name, double magenta) {
  HostUnicodeString text = nullptr;
  sAIUnicodeString->NewFromUTF8(name, -1, &text);
  const HostCustomColor def{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, magenta, 1, 0}};
  HostCustomColorHandle c = nullptr;
  sAICustomColor->NewCustomColor(&def, text, &c);
  sAIUnicodeString->Dispose(text);
  return c;
}

// A fresh CMYK drawing of n squares on one layer.
void drawing(int64_t n, bool spots) {
  qxhost::doc::Model::current().clear();
  qxhost::doc::Model::current().newDocument("bench", {0, 2000, 2000, 0});
  sAIDocument->SetDocumentColorModel(2);
  HostCustomColorHandle inks[2] = {nullptr, nullptr};
  if (spots) inks[0] = spot("Signal", 1), inks[1] = spot("Sky", 0.5);
  HostLayerHandle layer = nullptr;
  huefinder::sHuefinderLayer->GetFirstLayer(&layer);
  HostArtHandle group = nullptr;
  sAIArt->GetFirstArtOfLayer(layer, &group);
  const int64_t side = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(n))));
  const double cell = 1900.0 / static_cast<double>(side);
  for (int64_t i = 0; i < n; ++i) {
    HostArtHandle a = nullptr;
    sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &a);
    const double x = static_cast<double>(i % side) * cell, y = static_cast<double>(i / side) * cell;
    HostPathSegment s[4] = {};
    const double px[4] = {x, x + cell * 0.8, x + cell * 0.8, x};
    const double py[4] = {y, y, y + cell * 0.8, y + cell * 0.8};
    for (int k = 0; k < 4; ++k) {
      s[k].p = {px[k], py[k]};
      s[k].in = s[k].out = s[k].p;
      s[k].corner = 1;
    }
    sAIPath->SetPathSegmentCount(a, 4);
    sAIPath->SetPathSegments(a, 0, 4, s);
    sAIPath->SetPathClosed(a, 1);
    HostPathStyle style{};
    sAIPathStyle->GetPathStyle(a, &style, nullptr);
    style.fillPaint = 1;
    style.strokePaint = 0;
    if (spots && i % 10 == 0) {
      style.fill.color.kind = colorkind::kCustom;
      style.fill.color.c.custom = {inks[(i / 10) % 2], 0};
    } else {
      style.fill.color.kind = colorkind::kFour;
      style.fill.color.c.four = {0.1 * static_cast<double>(i % 10), 0.3, 0.5, 0.2};
    }
    sAIPathStyle->SetPathStyle(a, &style);
  }
}

size_t heapInUse() { return mallinfo2().uordblks; }

void generation(benchmark::State& state) {
  startHost();
  const bool spots = state.range(1) == 6;
  double heap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    drawing(state.range(0), spots);
    HostDocumentHandle source = nullptr;
    sAIDocument->GetDocument(&source);
    const size_t before = heapInUse();
    state.ResumeTiming();
    huefinder::generateSeparations();
    state.PauseTiming();
    heap = static_cast<double>(heapInUse() - before) / 1e6;
    HostDocumentHandle made = nullptr;
    sAIDocument->GetDocument(&made);
    if (made == source || huefinder::readSeparationsDocumentState() != 0) {
      state.SkipWithError("no separations document was made");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["heap MB"] = heap;
}
void BM_Generate(benchmark::State& state) { generation(state); }
void BM_GenerateAgain(benchmark::State& state) { generation(state); }

// The straightforward form: for each plate a layer of the source, the source's art flattened
// into it anew and reduced to the plate's ink.
void BM_FlattenEveryPlate(benchmark::State& state) {
  startHost();
  const bool spots = state.range(1) == 6;
  double heap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    drawing(state.range(0), spots);
    const size_t before = heapInUse();
    state.ResumeTiming();
    HostLayerHandle source = nullptr;
    huefinder::sHuefinderLayer->GetFirstLayer(&source);
    HostArtHandle art = nullptr;
    sAIArt->GetFirstArtOfLayer(source, &art);
    HostArtSet set = nullptr;
    sAIArtSet->NewArtSet(&set);
    HostArtHandle child = nullptr;
    for (sAIArt->GetArtFirstChild(art, &child); child != nullptr;)
      if (sAIArtSet->AddArtToArtSet(set, child) != 0 || sAIArt->GetArtSibling(child, &child) != 0)
        break;
    bool failed = false;
    const HostFlatteningOptions options{0x880, 50, 300.0, 150.0, {0.0, 0.75}};
    const int plates = spots ? 6 : 4;
    for (int d = 0; d < plates; ++d) {
      HostLayerHandle plate = nullptr;
      huefinder::sHuefinderLayer->InsertLayer(source, hostart::kPlaceBelow, &plate);
      HostArtHandle into = nullptr;
      sAIArt->GetFirstArtOfLayer(plate, &into);
      if (huefinder::sHuefinderMaskFlattener->FlattenArt(set, &options, into,
                                                         hostart::kPlaceInsideOnBottom) != 0) {
        failed = true;
        break;
      }
      huefinder::clearSeparationRunCounters();
      huefinder::SIsolateChannelAdjuster isolate(d < 4 ? d : 3 - d);
      huefinder::adjustArtPaint(isolate, into);
    }
    sAIArtSet->DisposeArtSet(&set);
    if (failed) {
      state.SkipWithError("flattening failed");
      break;
    }
    state.PauseTiming();
    heap = static_cast<double>(heapInUse() - before) / 1e6;
    state.ResumeTiming();
  }
  state.counters["heap MB"] = heap;
}

// The page of the current document as ink planes at the megapixels of range 0 (the
// drawing's 2000 x 2000 points), the document made anew before timing: the drawing of 10^3
// squares in 6 inks, and with `separations` its separations document.
void planesPictures(benchmark::State& state, bool separations) {
  startHost();
  drawing(1000, true);
  if (separations) {
    huefinder::generateSeparations();
    if (huefinder::readSeparationsDocumentState() != 0) {
      state.SkipWithError("no separations document was made");
      return;
    }
  }
  qxhost::doc::Model& m = qxhost::doc::Model::current();
  const qxhost::doc::DocRef d = m.currentDocument();
  const double side = 1000 * std::sqrt(static_cast<double>(state.range(0)));
  const double ppi = side / 2000 * 72;
  size_t plates = 0;
  for (auto _ : state) {
    qxhost::raster::InkPlanes planes;
    if (qxhost::raster::rasterizeInkPlanes(m, d, {0, 2000, 2000, 0}, ppi, false, true, planes) !=
        0) {
      state.SkipWithError("the planes were not drawn");
      break;
    }
    plates = planes.plates.size();
    benchmark::DoNotOptimize(planes.ink.data());
  }
  state.counters["plates"] = static_cast<double>(plates);
}
void BM_PlatesOfSeparations(benchmark::State& state) { planesPictures(state, true); }
void BM_PlatesOfSeparationsAgain(benchmark::State& state) { planesPictures(state, true); }
void BM_PlatesOfTheDrawing(benchmark::State& state) { planesPictures(state, false); }

void sizes(benchmark::internal::Benchmark* b) {
  for (int64_t n : {1000, 10000, 100000})
    for (int64_t inks : {4, 6}) b->Args({n, inks});
  b->Unit(benchmark::kMillisecond)->Iterations(1);
}

}  // namespace

BENCHMARK(BM_Generate)->Apply(sizes);
BENCHMARK(BM_GenerateAgain)->Apply(sizes);
BENCHMARK(BM_FlattenEveryPlate)->Apply(sizes);
BENCHMARK(BM_PlatesOfSeparations)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlatesOfSeparationsAgain)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlatesOfTheDrawing)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
