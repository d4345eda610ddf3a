// The Brightness/Contrast filter's whole run on a selected RGB image of 1, 4 and 16
// megapixels, as the user repeats it from the menu: TintwellNeo.aip loaded in the headless
// host, the filter run once through its dialog (+20, +30), then again without asking, each
// run through the host's filter messages, the module's selection walk, the framework's
// raster pass and the host's tiles and undo step (the undo steps are dropped outside the
// timing, so that memory stays bounded). Beside it the pixel arithmetic alone: the same
// tables over a buffer of the image's bytes, twice under two names (their difference is
// the noise floor).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchSamples.h"
#include "ModuleSession.h"
#include "host/ArtSuites.h"
#include "host/RasterSuites.h"
#include "plugin_base/Envoy.h"
#include "qxhost/Document.h"
#include "qxhost/Filters.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"

namespace {

using Session = tintwellbench::ModuleSession;
using tintwellbench::session;

// A document of one selected RGB image `side` pixels square, its bytes a fixed sequence.
HostArtHandle selectedImage(int32_t side) {
  Session& s = session();
  qxhost::doc::Model::current().clear();
  qxhost::doc::Model::current().newDocument("filter-run", {0, 4096, 4096, 0});
  const auto* art = s.acquire<HostArtSuite>();
  const auto* raster = s.acquire<HostRasterSuite>();
  HostArtHandle image = nullptr;
  if (art->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &image) != 0) std::abort();
  const HostRasterRecord record{0,  {0, 0, side, side}, side * 3, hostraster::kRGB,
                                24, hostraster::kRGB};
  if (raster->SetRasterInfo(image, &record) != 0) std::abort();
  const std::vector<uint8_t> bytes =
      tintwellbench::samples(static_cast<size_t>(side) * side * 3, 17);
  const HostSlice all{0, 0, side, side, 0, 3};
  HostTile tile{const_cast<uint8_t*>(bytes.data()), all, side * 3, 3, {0, 1, 2, 3, 4, 5, 6, 7}};
  if (raster->SetRasterTile(image, &all, &tile, &all) != 0) std::abort();
  art->SetArtUserAttr(image, hostart::kSelected, hostart::kSelected);
  return image;
}

// The transfer of brightness +20 and contrast +30 as a table of bytes.
std::array<uint8_t, 256> transferTable() {
  std::array<uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) {
    const double v = std::clamp((i / 255.0 + 20.0 / 255.0 - 0.5) / 0.7 + 0.5, 0.0, 1.0);
    table[static_cast<size_t>(i)] = static_cast<uint8_t>(std::floor(v * 255 + 0.5));
  }
  return table;
}
std::vector<uint8_t> transferred(std::vector<uint8_t> bytes) {
  const std::array<uint8_t, 256> table = transferTable();
  for (uint8_t& b : bytes) b = table[b];
  return bytes;
}

bool withinALevel(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i] - b[i]) > 1) return false;
  return true;
}

// The selected image's bytes.
std::vector<uint8_t> bytesOf(int32_t side) {
  const auto* art = session().acquire<HostArtSuite>();
  const auto* raster = session().acquire<HostRasterSuite>();
  const auto* layers = session().acquire<HostLayerSuite>();
  HostLayerHandle layer = nullptr;
  HostArtHandle image = nullptr;
  HostArtHandle layerGroup = nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(side) * side * 3);
  if (layers->GetCurrentLayer(&layer) != 0 || art->GetFirstArtOfLayer(layer, &layerGroup) != 0 ||
      art->GetArtFirstChild(layerGroup, &image) != 0 || image == nullptr)
    return {};
  const HostSlice all{0, 0, side, side, 0, 3};
  HostTile tile{bytes.data(), all, side * 3, 3, {0, 1, 2, 3, 4, 5, 6, 7}};
  if (raster->GetRasterTile(image, &all, &tile, &all) != 0) return {};
  return bytes;
}

int32_t sideOf(const benchmark::State& state) {
  return static_cast<int32_t>(std::lround(std::sqrt(static_cast<double>(state.range(0)) * 1e6)));
}

void BM_FilterWholeRun(benchmark::State& state) {
  Session& s = session();
  const int32_t side = sideOf(state);
  selectedImage(side);
  const HostFilter filter = qxhost::filters::findFilter("Tintwell CS Brightness Contrast Filter");
  if (filter == nullptr) std::abort();
  // The first run through the dialog; the runs timed repeat it without asking.
  qxhost::Scenario first;
  qxhost::ui::addUICommands(first);
  qxhost::filters::addFilterCommands(first);
  if (!first.run(s.host,
                 "dialog-answer Tintwell Brightness/Contrast | 152 | text 20\n"
                 "dialog-answer Tintwell Brightness/Contrast | 156 | text 30\n"
                 "dialog-answer Tintwell Brightness/Contrast | 1 | click\n"
                 "run-filter Tintwell CS Brightness Contrast Filter\n")) {
    std::string why = "the filter's first run failed:";
    for (const std::string& f : first.failures()) why += " " + f;
    state.SkipWithError(why.c_str());
    return;
  }
  // The image is checked once after a repeated run: every byte the transfer of what it
  // held, within a level (the dialog divides its values in single precision).
  const std::vector<uint8_t> was = bytesOf(side);
  if (qxhost::filters::runFilter(filter, true) != 0 ||
      !withinALevel(bytesOf(side), transferred(was))) {
    state.SkipWithError("a repeated run does not adjust the image");
    return;
  }
  for (auto _ : state) {
    if (qxhost::filters::runFilter(filter, true) != 0) state.SkipWithError("the filter failed");
    state.PauseTiming();
    qxhost::undo::purge();
    state.ResumeTiming();
  }
  state.counters["px/s"] = benchmark::Counter(static_cast<double>(side) * side,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

// The tables of brightness +20 and contrast +30 over the image's bytes: the least work
// the run can do.
void arithmetic(benchmark::State& state) {
  const int32_t side = sideOf(state);
  std::vector<uint8_t> bytes = tintwellbench::samples(static_cast<size_t>(side) * side * 3, 17);
  for (auto _ : state) {
    const std::array<uint8_t, 256> table = transferTable();
    for (uint8_t& b : bytes) b = table[b];
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["px/s"] = benchmark::Counter(static_cast<double>(side) * side,
                                              benchmark::Counter::kIsIterationInvariantRate);
}
void BM_PixelArithmetic(benchmark::State& s) { arithmetic(s); }
void BM_PixelArithmeticAgain(benchmark::State& s) { arithmetic(s); }

}  // namespace

#define FILTER_SIZES ->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_FilterWholeRun) FILTER_SIZES;
BENCHMARK(BM_PixelArithmetic) FILTER_SIZES;
BENCHMARK(BM_PixelArithmeticAgain) FILTER_SIZES;

BENCHMARK_MAIN();
