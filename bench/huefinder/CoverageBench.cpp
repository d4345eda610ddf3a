// Ink coverage on the headless host at 1, 4 and 16 megapixels of a CMYK image: the coverage
// sums (every channel added into the per-pixel coverage and its total) and the heat map's
// channel mapping through a 256-entry table, both through the host's tiles, beside the
// host's tile reads alone, libvips (`vips_stats`, `vips_maplut`, one thread) and a plain
// loop over the same bytes. The plain sum and libvips each run under two names: their
// differences are the noise floor.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "HuefinderSuiteRows.h"
#include "huefinder/preview/InkCoverage.h"
#include "huefinder/preview/InkLevels.h"
#include "huefinder/preview/InkMeasure.h"
#include "huefinder/preview/OutputPreview.h"
#include "huefinder/preview/RasterChannels.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

// The function-local static is built on first use and lives to the end of the process. The plugin
// context keeps a raw pointer to these bytes, so the vector must not be resized or reassigned once
// `startHost` has stored that pointer.
std::vector<uint8_t>& globalsBlock() {
  static std::vector<uint8_t> block;
  return block;
}

// Safe to call at the top of every benchmark: the static's initializer runs once, and later calls
// do nothing. The host is allocated with `new` and never deleted, so it stays valid for every
// benchmark in the process.
void startHost() {
  static qxhost::Host* h = [] {
    auto* made = new qxhost::Host;
    gBasicSuite = made->basicSuite();
    // Needs `gBasicSuite` from the line above, and must run before any code here that calls
    // through a suite pointer such as `sAIArt` or `sAIRaster`.
    acquireSuiteRows(gBasicSuite, huefindertest::huefinderSuiteRows());
    globalsBlock().assign(huefinder::pluginGlobalsSize(1), 0);
    huefinder::context().globals =
        reinterpret_cast<huefinder::PluginGlobals*>(globalsBlock().data());
    return made;
  }();
  (void)h;
}

// Turns a benchmark argument into an image side, a megapixel being 1000 x 1000 pixels: 1 gives
// 1000, 4 gives 2000 and 16 gives 4000. Rounding keeps a square root that lands just under a whole
// number from losing a pixel.
int sideOf(int64_t megapixels) {
  return static_cast<int>(std::lround(1000 * std::sqrt(static_cast<double>(megapixels))));
}

// A multiplicative hash that keeps bits 24 to 31 of the product, so the bytes vary but are the
// same on every run: index 0 gives 0, 1 gives 158 and 2 gives 60.
uint8_t byteAt(size_t i) { return static_cast<uint8_t>((i * 2654435761u) >> 24); }

// A CMYK raster of side x side pixels of varied ink in a fresh document.
HostArtHandle cmykImage(int side, HostRasterRecord& info) {
  startHost();
  // The benchmark library can call a benchmark function several times for one size, so each call
  // starts from a cleared model instead of adding to the previous document.
  qxhost::doc::Model::current().clear();
  qxhost::doc::Model::current().newDocument("coverage", {0, 1000, 1000, 0});
  HostArtHandle image = nullptr;
  sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &image);
  // Four channels of 8 bits make the 32 bits per pixel and the row length of `side * 4` bytes. The
  // caller gets this record back through `info` and hands it on to the channel functions.
  info = HostRasterRecord{0, {0, 0, side, side}, side * 4, hostraster::kCMYK, 32, -1};
  sAIRaster->SetRasterInfo(image, &info);
  std::vector<uint8_t> row(static_cast<size_t>(side) * 4);
  for (int y = 0; y < side; ++y) {
    // The index runs on across rows, so the raster holds the same bytes as `interleaved(side)`.
    // That makes the host and the in-memory benchmarks work on equal input.
    for (size_t i = 0; i < row.size(); ++i)
      row[i] = byteAt(static_cast<size_t>(y) * row.size() + i);
    // `art` names row `y` within the raster, while `work` names the same pixels within the one-row
    // buffer, which is why its rows are always 0 to 1.
    HostSlice art{y, 0, y + 1, side, 0, 4};
    HostSlice work{0, 0, 1, side, 0, 4};
    HostTile tile{row.data(), work, side * 4, 4, {0, 1, 2, 3, 4, 5, 6, 7}};
    sAIRaster->SetRasterTile(image, &art, &tile, &work);
  }
  return image;
}

// The in-memory twin of `cmykImage`: four channel bytes per pixel with no padding between rows,
// 64,000,000 bytes at 16 megapixels.
std::vector<uint8_t> interleaved(int side) {
  std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = byteAt(i);
  return px;
}

// Every channel at once, as the coverage measurement sums them.
void BM_CoverageHost(benchmark::State& state) {
  const int side = sideOf(state.range(0));
  HostRasterRecord info{};
  HostArtHandle image = cmykImage(side, info);
  // Sixteen bits are enough for one pass, since four channels of 255 add up to 1020.
  std::vector<uint16_t> coverage(static_cast<size_t>(side) * side);
  std::vector<uint64_t> sums(4);
  for (auto _ : state) {
    // The channels are added to what the buffers already hold, so both are cleared for each pass.
    // Otherwise a fully inked pixel would pass 65535 on the 65th pass. The clearing is part of the
    // measured time.
    std::fill(coverage.begin(), coverage.end(), uint16_t{0});
    std::fill(sums.begin(), sums.end(), uint64_t{0});
    if (!huefinder::accumulateRasterChannels(image, info, coverage, sums)) {
      state.SkipWithError("the channels were not read");
      break;
    }
    benchmark::DoNotOptimize(sums.data());
  }
}

// One channel at a time, as a single plate's coverage is summed.
void BM_CoverageHostByChannel(benchmark::State& state) {
  const int side = sideOf(state.range(0));
  HostRasterRecord info{};
  HostArtHandle image = cmykImage(side, info);
  std::vector<uint16_t> coverage(static_cast<size_t>(side) * side);
  for (auto _ : state) {
    std::fill(coverage.begin(), coverage.end(), uint16_t{0});
    uint64_t sum = 0;
    // Four calls share one `coverage` and one `sum`, so after the last channel they hold the
    // composite of all four.
    for (int32_t c = 0; c < 4; ++c)
      if (!huefinder::accumulateRasterChannel(image, c, info, coverage, sum)) {
        state.SkipWithError("a channel was not read");
        break;
      }
    benchmark::DoNotOptimize(sum);
  }
}

// The host's tile reads alone, in the coverage's bands (whole rows, at most 256 KiB, every
// channel).
void BM_CoverageTilesAlone(benchmark::State& state) {
  const int side = sideOf(state.range(0));
  HostRasterRecord info{};
  HostArtHandle image = cmykImage(side, info);
  // Gives 65 rows at side 1000, 32 at 2000 and 16 at 4000. The lower limit of 1 keeps the band
  // loop advancing if a single row is larger than 256 KiB.
  const int band = std::max(1, 256 * 1024 / (4 * side));
  std::vector<uint8_t> buffer(static_cast<size_t>(band) * side * 4);
  for (auto _ : state) {
    for (int top = 0; top < side; top += band) {
      // The last band may be shorter: at side 1000, fifteen bands of 65 rows reach row 975 and the
      // last one reads 25. `into` shrinks with it, while the buffer keeps its full size.
      const int bottom = std::min(side, top + band);
      const HostSlice art{top, 0, bottom, side, 0, 4};
      const HostSlice into{0, 0, bottom - top, side, 0, 4};
      HostTile tile{buffer.data(), into, 4 * side, 4, {0, 1, 2, 3, 4, 5, 6, 7}};
      sAIRaster->GetRasterTile(image, &art, &tile, &into);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
}

// The baseline without host or tiles: one pass that adds the four bytes of each pixel. It
// overwrites `coverage` instead of adding to it, so nothing has to be cleared between iterations.
void plainSum(benchmark::State& state) {
  const int side = sideOf(state.range(0));
  const std::vector<uint8_t> px = interleaved(side);
  std::vector<uint16_t> coverage(static_cast<size_t>(side) * side);
  for (auto _ : state) {
    // Needs 64 bits: 16 million pixels of up to 1020 can reach 16,320,000,000, beyond a 32-bit
    // total.
    uint64_t sum = 0;
    for (size_t i = 0; i < coverage.size(); ++i) {
      const uint32_t v = px[4 * i] + px[4 * i + 1] + px[4 * i + 2] + px[4 * i + 3];
      coverage[i] = static_cast<uint16_t>(v);
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(coverage.data());
  }
}
void BM_CoveragePlainLoop(benchmark::State& state) { plainSum(state); }
void BM_CoveragePlainLoopAgain(benchmark::State& state) { plainSum(state); }

// libvips is initialised once and the result is remembered, so after a failure each libvips
// benchmark is skipped with an error.
bool startVips() {
  static const bool started = VIPS_INIT("huefinder_coverage_bench") == 0;
  if (started) {
    // With no operation cache, finished operations and the images they refer to are not held from
    // one iteration to the next, and no result can be reused.
    vips_cache_set_max(0);
    vips_concurrency_set(1);
  }
  return started;
}

void vipsStats(benchmark::State& state) {
  if (!startVips()) return state.SkipWithError("libvips did not start");
  const int side = sideOf(state.range(0));
  const std::vector<uint8_t> px = interleaved(side);
  for (auto _ : state) {
    // libvips wraps this memory without copying it, so `px` must outlive the image.
    VipsImage* in =
        vips_image_new_from_memory(px.data(), px.size(), side, side, 4, VIPS_FORMAT_UCHAR);
    VipsImage* out = nullptr;
    // `vips_image_wio_input` makes sure the result's pixels are in memory, which `VIPS_IMAGE_ADDR`
    // needs below.
    if (in == nullptr || vips_stats(in, &out, nullptr) != 0 || vips_image_wio_input(out) != 0) {
      state.SkipWithError(vips_error_buffer());
      break;
    }
    // Row 0 of the statistics covers all bands together; the rows after it hold one band each.
    benchmark::DoNotOptimize(VIPS_IMAGE_ADDR(out, 2, 0));  // the sums' column
    g_object_unref(out);
    g_object_unref(in);
  }
}

void BM_CoverageVipsStats(benchmark::State& state) { vipsStats(state); }
void BM_CoverageVipsStatsAgain(benchmark::State& state) { vipsStats(state); }

// A falling ramp in which neighbouring inputs share an output: 0 and 1 give 255, 100 gives 205 and
// 255 gives 128. Every result lies between 128 and 255.
std::array<uint8_t, 256> heatTable() {
  std::array<uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<uint8_t>(255 - i / 2);
  return t;
}

void BM_HeatMapHost(benchmark::State& state) {
  const int side = sideOf(state.range(0));
  HostRasterRecord info{};
  HostArtHandle image = cmykImage(side, info);
  const std::array<uint8_t, 256> table = heatTable();
  for (auto _ : state)
    for (int32_t c = 0; c < 4; ++c)
      if (!huefinder::mapRasterChannel(image, c, info, table)) {
        state.SkipWithError("a channel was not written");
        break;
      }
}

void BM_HeatMapPlainLoop(benchmark::State& state) {
  const int side = sideOf(state.range(0));
  std::vector<uint8_t> px = interleaved(side);
  const std::array<uint8_t, 256> table = heatTable();
  for (auto _ : state) {
    // Maps in place, so each iteration starts from the last one's output: a byte of 0 becomes 255,
    // then 128, then 191. The number of lookups stays the same whatever the values are.
    for (uint8_t& b : px) b = table[b];
    benchmark::DoNotOptimize(px.data());
  }
}

void BM_HeatMapVipsMaplut(benchmark::State& state) {
  if (!startVips()) return state.SkipWithError("libvips did not start");
  const int side = sideOf(state.range(0));
  const std::vector<uint8_t> px = interleaved(side);
  const std::array<uint8_t, 256> table = heatTable();
  std::vector<uint8_t> out(px.size());
  for (auto _ : state) {
    VipsImage* in =
        vips_image_new_from_memory(px.data(), px.size(), side, side, 4, VIPS_FORMAT_UCHAR);
    // A one-band table is applied to every band of the input, so these 256 entries serve all four
    // channels.
    VipsImage* lut =
        vips_image_new_from_memory(table.data(), table.size(), 256, 1, 1, VIPS_FORMAT_UCHAR);
    VipsImage* mapped = nullptr;
    size_t size = 0;
    void* bytes = nullptr;
    // libvips evaluates on demand: `vips_maplut` sets up the operation, and the pixels are
    // computed when `vips_image_write_to_memory` asks for them. Timing the first call alone would
    // miss most of the work.
    if (in == nullptr || lut == nullptr || vips_maplut(in, &mapped, lut, nullptr) != 0 ||
        (bytes = vips_image_write_to_memory(mapped, &size)) == nullptr) {
      state.SkipWithError(vips_error_buffer());
      break;
    }
    // The written block is newly allocated by libvips in each iteration and has to be released
    // with `g_free`. The copy into `out` is timed too.
    std::memcpy(out.data(), bytes, std::min(size, out.size()));
    g_free(bytes);
    benchmark::DoNotOptimize(out.data());
    g_object_unref(mapped);
    g_object_unref(lut);
    g_object_unref(in);
  }
}

// A measured coverage of side x side pixels, 0 to 1020 units (four full inks) varying from
// pixel to pixel, in a fresh document, as Ink Coverage keeps it after measuring.
std::vector<uint16_t> heatCoverage(int side) {
  std::vector<uint16_t> q(static_cast<size_t>(side) * side);
  for (size_t i = 0; i < q.size(); ++i)
    q[i] = static_cast<uint16_t>(((i * 2654435761u) >> 20) % 1021);
  return q;
}

// Ink Coverage's own heat map (`drawCoverageHeatMap`): the coverage coloured by the default
// composite levels into CMYK raster art of a new top layer, tile by tile through the host.
// The layer goes outside the timing.
void BM_HeatMapDraw(benchmark::State& state) {
  const int side = sideOf(state.range(0));
  // Called here directly because this benchmark builds its own document instead of going through
  // `cmykImage`.
  startHost();
  qxhost::doc::Model::current().clear();
  qxhost::doc::Model::current().newDocument("heat map", {0, 1000, 1000, 0});
  huefinder::SOutputPreview preview;
  // A reference into `preview`, so the fields filled below are the ones `drawCoverageHeatMap`
  // finds there.
  huefinder::CoverageMeasurement& m = preview.measurement();
  m.coverage = heatCoverage(side);
  m.bounds = HostPixelRect{0, 0, side, side};
  // Fits the pixel square to the 1000 x 1000 document and flips it, as rows run down while the
  // document's y runs up: pixel (0, 0) lands at (0, 1000) and (side, side) at (1000, 0). At side
  // 4000 a pixel is 0.25 units wide.
  m.matrix = HostRealMatrix{1000.0 / side, 0, 0, -1000.0 / side, 0, 1000};
  const huefinder::InkLevelSet set = huefinder::defaultInkLevels().composite;
  for (auto _ : state) {
    if (!huefinder::drawCoverageHeatMap(preview, set, false)) {
      state.SkipWithError("the heat map was not drawn");
      break;
    }
    // Without this removal each iteration would leave one more layer of raster art in the
    // document. It relies on the heat map's layer being the first one, as that is the layer it
    // deletes.
    state.PauseTiming();
    HostLayerHandle top = nullptr;
    if (huefinder::sHuefinderLayer->GetFirstLayer(&top) == 0)
      huefinder::sHuefinderLayer->DeleteLayer(top);
    state.ResumeTiming();
  }
}

// The same colouring by libvips: the coverage as one 16-bit band mapped through a 4-band
// table of every coverage value's colour (`vips_maplut`, one thread), written to memory.
void vipsHeatMap(benchmark::State& state) {
  if (!startVips()) return state.SkipWithError("libvips did not start");
  const int side = sideOf(state.range(0));
  const std::vector<uint16_t> q = heatCoverage(side);
  // The same levels and the same `false` flag as in `BM_HeatMapDraw`, so both colour by the same
  // rules.
  const huefinder::InkLevelSet set = huefinder::defaultInkLevels().composite;
  const auto table = huefinder::heatMapTable(set, false);
  const huefinder::HeatMapThresholds t = huefinder::heatMapThresholds(set);
  // One four-byte colour for every possible 16-bit value, although the coverage stops at 1020. The
  // colour of value 1020, for instance, sits at bytes 4080 to 4083. The table is filled once,
  // outside the timing.
  std::vector<uint8_t> lut(65536 * 4);
  for (uint32_t v = 0; v < 65536; ++v)
    std::memcpy(&lut[v * 4], table[huefinder::heatMapEntry(v, t)].data(), 4);
  std::vector<uint8_t> out(q.size() * 4);
  for (auto _ : state) {
    VipsImage* in =
        vips_image_new_from_memory(q.data(), q.size() * 2, side, side, 1, VIPS_FORMAT_USHORT);
    VipsImage* map =
        vips_image_new_from_memory(lut.data(), lut.size(), 65536, 1, 4, VIPS_FORMAT_UCHAR);
    // A one-band image through a four-band table yields four bands, hence the four bytes per pixel
    // reserved in `out`.
    VipsImage* mapped = nullptr;
    size_t size = 0;
    void* bytes = nullptr;
    if (in == nullptr || map == nullptr || vips_maplut(in, &mapped, map, nullptr) != 0 ||
        (bytes = vips_image_write_to_memory(mapped, &size)) == nullptr) {
      state.SkipWithError(vips_error_buffer());
      break;
    }
    std::memcpy(out.data(), bytes, std::min(size, out.size()));
    g_free(bytes);
    benchmark::DoNotOptimize(out.data());
    g_object_unref(mapped);
    g_object_unref(map);
    g_object_unref(in);
  }
}

void BM_HeatMapDrawVips(benchmark::State& state) { vipsHeatMap(state); }
void BM_HeatMapDrawVipsAgain(benchmark::State& state) { vipsHeatMap(state); }

}  // namespace

// The arguments are megapixels, which each benchmark turns into a side with `sideOf`.
BENCHMARK(BM_CoverageHost)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoverageHostByChannel)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoverageTilesAlone)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoveragePlainLoop)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoveragePlainLoopAgain)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoverageVipsStats)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoverageVipsStatsAgain)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeatMapHost)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeatMapPlainLoop)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeatMapVipsMaplut)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// These three start from 16-bit coverage instead of CMYK bytes, so their times compare with each
// other and not with the channel mapping above. The host's one also includes making the layer and
// its art, which the libvips ones have no counterpart for.
BENCHMARK(BM_HeatMapDraw)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeatMapDrawVips)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeatMapDrawVipsAgain)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
