// Brightness/Contrast on RGB raster art of 1, 4 and 16 megapixels in the headless host, as
// a filter runs it: the raster's channels read tile by tile (4096 pixels), the tables
// applied, the tile written back; beside one pass of the same tables over a buffer of the
// image's bytes, the least work the adjustment can do. The buffer pass runs twice under two
// names: their difference is the noise floor. The raster's pixels are checked once against
// the adjustment in closed form after the first run.
#include <benchmark/benchmark.h>

#include "BenchSamples.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "SharedTierSuiteRows.h"
#include "host/ActionSuites.h"
#include "host/ColorSuites.h"
#include "host/PaintSuites.h"
#include "host/PlumbingSuites.h"
#include "host/RasterSuites.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tintwell/adjusters/BrightnessContrast.h"

namespace {

using tintwellbench::pixelsOf;

void startHost() {
  static const bool started = [] {
    auto* host = new qxhost::Host;
    host->setCallLogging(false);
    gBasicSuite = host->basicSuite();
    std::vector<HostSuiteRow> rows = qxtest::sharedTierSuiteRows();
    for (const HostSuiteRow& r : qxadjust::adjustSuiteRows()) rows.push_back(r);
    rows.push_back({HostBlockSuite::kName, HostBlockSuite::kVersion, hostSuiteSlot(&sAIBlock)});
    rows.push_back({HostActionManagerSuite::kName, HostActionManagerSuite::kVersion,
                    hostSuiteSlot(&sAIActionManager)});
    rows.push_back({HostRasterSuite::kName, HostRasterSuite::kVersion, hostSuiteSlot(&sAIRaster)});
    rows.push_back({HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
                    hostSuiteSlot(&sAICustomColor)});
    rows.push_back(
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)});
    rows.push_back({HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
                    hostSuiteSlot(&sAIColorConversion)});
    if (acquireSuiteRows(gBasicSuite, rows) != 0) std::abort();
    qxhost::doc::Model::current().newDocument("raster-bench", {0, 4000, 4000, 0});
    return true;
  }();
  static_cast<void>(started);
}

// An RGB document's context: the raster stays in its own space.
qxadjust::AdjustContext& context() {
  static qxadjust::AdjustContext* c = [] {
    auto* made = new qxadjust::AdjustContext;
    made->documentColorModel = qxadjust::DocumentColorModel::Rgb;
    return made;
  }();
  return *c;
}

tintwell::SBrightnessContrast& adjuster() {
  static tintwell::SBrightnessContrast* a = [] {
    auto* made = new tintwell::SBrightnessContrast(context());
    made->parametersChanged(true);
    made->brightness = 20.0 / 255.0;
    made->contrast = 0.3;
    return made;
  }();
  return *a;
}

constexpr int32_t kWidth = 1000;

// An RGB raster of n pixels, 1000 wide, holding the benchmark's samples.
HostArtHandle rasterOf(size_t n) {
  static std::map<size_t, HostArtHandle> made;
  HostArtHandle& r = made[n];
  if (r != nullptr) return r;
  startHost();
  if (sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &r) != 0) std::abort();
  const auto h = static_cast<int32_t>(n / kWidth);
  const HostRasterRecord record{0,  {0, 0, kWidth, h}, kWidth * 3, hostraster::kRGB,
                                24, hostraster::kRGB};
  std::vector<uint8_t> data = tintwellbench::samples(3 * n, 31);
  const HostSlice slice{0, 0, h, kWidth, 0, 3};
  HostTile tile{data.data(), slice, kWidth * 3, 3, {0, 1, 2, 3, 4, 5, 6, 7}};
  if (sAIRaster->SetRasterInfo(r, &record) != 0 ||
      sAIRaster->SetRasterTile(r, &slice, &tile, &slice) != 0)
    std::abort();
  return r;
}

std::vector<uint8_t> rasterBytes(HostArtHandle r, size_t n) {
  std::vector<uint8_t> data(3 * n);
  const auto h = static_cast<int32_t>(n / kWidth);
  HostSlice slice{0, 0, h, kWidth, 0, 3};
  HostTile tile{data.data(), slice, kWidth * 3, 3, {0, 1, 2, 3, 4, 5, 6, 7}};
  if (sAIRaster->GetRasterTile(r, &slice, &tile, &slice) != 0) std::abort();
  return data;
}

void BM_RasterArtTiles(benchmark::State& state) {
  const size_t n = pixelsOf(state);
  HostArtHandle r = rasterOf(n);
  const std::vector<uint8_t> before = rasterBytes(r, n);
  bool checked = false;
  for (auto _ : state) {
    context().run = {};
    adjuster().beginGo();
    if (!adjuster().adjustArt(r)) state.SkipWithError("the raster was not adjusted");
    if (!checked) {
      // brightness +20, contrast +30: the line through mid-grey steepened by 1 / 0.7
      const std::vector<uint8_t> after = rasterBytes(r, n);
      for (size_t i = 0; i < 3 * 65536; ++i) {
        const double v = std::clamp((before[i] / 255.0 + 20.0 / 255.0 - 0.5) / 0.7 + 0.5, 0.0, 1.0);
        if (std::abs(after[i] - std::floor(v * 255 + 0.5)) > 1) {
          state.SkipWithError("the raster's pixels are not the adjustment's");
          break;
        }
      }
      checked = true;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 3 * n));
}

void bufferPass(benchmark::State& state) {
  const size_t n = pixelsOf(state);
  std::vector<uint8_t> work = tintwellbench::samples(3 * n, 31);
  for (auto _ : state) {
    context().run = {};
    adjuster().beginGo();
    int16_t space = 1;
    if (!adjuster().rasterColorSpace(space)) std::abort();
    adjuster().adjustPixels(2, work.data(), n, work.size(), 0);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * work.size()));
}
void BM_BufferPass(benchmark::State& s) { bufferPass(s); }
void BM_BufferPassAgain(benchmark::State& s) { bufferPass(s); }

}  // namespace

#define RASTER_SIZES ->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_RasterArtTiles) RASTER_SIZES;
BENCHMARK(BM_BufferPass) RASTER_SIZES;
BENCHMARK(BM_BufferPassAgain) RASTER_SIZES;

BENCHMARK_MAIN();
