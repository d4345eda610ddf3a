// Swap Channels' channel operations (copy, swap, fill, transfer, alpha flattening, the
// rebuild into N channels) on images of the headless host, tile by tile through its raster
// suite, beside the same operations as libvips band operations on one thread. The host's
// tile reads and writes alone are timed apart, and one libvips operation runs under two
// names: their difference is the noise floor.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "SharedTierSuiteRows.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "host/SuiteRow.h"
#include "huefinder/common/HuefinderRoutines.h"
#include "huefinder/preview/InkCoverage.h"
#include "huefinder/preview/RasterChannels.h"
#include "huefinder/shell/Huefinder.h"
#include "huefinder/swap/SwapChannels.h"
#include "huefinder/swap/SwapChannelsAdjuster.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

// Backing store for the plugin's globals. The context keeps a raw pointer into this vector once
// startHost has filled it, so resizing it later would leave that pointer dangling.
std::vector<uint8_t>& globalsBlock() {
  static std::vector<uint8_t> block;
  return block;
}

// Sets up the host on the first call and does nothing afterwards, since the lambda initialises a
// function-local static. The host is never deleted: the suite pointers taken from it stay in use
// until the process ends.
void startHost() {
  static qxhost::Host* h = [] {
    auto* made = new qxhost::Host;
    gBasicSuite = made->basicSuite();
    std::vector<HostSuiteRow> rows = qxtest::sharedTierSuiteRows();
    // Each row pairs a suite's name and version with the global pointer that the plugin code calls
    // through, so a suite used by an operation below needs its row here or among the shared ones.
    rows.push_back({HostBlockSuite::kName, HostBlockSuite::kVersion, hostSuiteSlot(&sAIBlock)});
    rows.push_back({HostRasterSuite::kName, HostRasterSuite::kVersion, hostSuiteSlot(&sAIRaster)});
    rows.push_back({HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
                    hostSuiteSlot(&sAICustomColor)});
    rows.push_back({HostColorSpaceSuite::kName, HostColorSpaceSuite::kVersion,
                    hostSuiteSlot(&huefinder::sHuefinderColorSpace)});
    rows.push_back(
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)});
    // What the channel masks of vector art call.
    rows.push_back({HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)});
    rows.push_back(
        {HostMaskSuite::kName, HostMaskSuite::kVersion, hostSuiteSlot(&huefinder::sHuefinderMask)});
    rows.push_back({HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion,
                    hostSuiteSlot(&huefinder::sHuefinderBlendStyle)});
    rows.push_back({HostRasterizeSuite::kName, HostRasterizeSuite::kVersion,
                    hostSuiteSlot(&huefinder::sHuefinderRasterize)});
    rows.push_back({HostSmoothShadingStyleSuite::kName, HostSmoothShadingStyleSuite::kVersion,
                    hostSuiteSlot(&huefinder::sHuefinderSmoothShading)});
    rows.push_back({HostPaintStyleSuite::kName, HostPaintStyleSuite::kVersion,
                    hostSuiteSlot(&huefinder::sHuefinderPaintStyle)});
    rows.push_back(
        {HostGradientSuite::kName, HostGradientSuite::kVersion, hostSuiteSlot(&sAIGradient)});
    rows.push_back(
        {HostPatternSuite::kName, HostPatternSuite::kVersion, hostSuiteSlot(&sAIPattern)});
    // Needs gBasicSuite set, and comes before the first call through a suite pointer.
    acquireSuiteRows(gBasicSuite, rows);
    qxhost::doc::Model::current().clear();
    // The images and paths of all the benchmarks are made in this one document, which is why each
    // of them disposes of its art at the end.
    qxhost::doc::Model::current().newDocument("bench", {0, 1000, 1000, 0});
    // The globals start as zero bytes, and the block gets its full size before its address is
    // taken.
    globalsBlock().assign(huefinder::pluginGlobalsSize(1), 0);
    huefinder::context().globals =
        reinterpret_cast<huefinder::PluginGlobals*>(globalsBlock().data());
    // The swap objects below are constructed from this adjust record, so the colour model has to
    // be in place before the first of them.
    huefinder::context().adjust.documentColorModel = qxadjust::DocumentColorModel::Cmyk;
    return made;
  }();
  (void)h;
}

// Finds the spot colour by name and creates it only when the lookup fails. Benchmarks run one
// after another in the same document, so a repeated name such as "Signal" gives the existing
// colour instead of a second one.
HostCustomColorHandle spotNamed(const char16_t* name) {
  HostCustomColorHandle s = nullptr;
  const pluginbase::HostString text = pluginbase::HostString::fromUTF16(name);
  if (sAICustomColor->GetCustomColorByName(text.get(), &s) == 0) return s;
  const HostCustomColor def{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 1, 1, 0}};
  sAICustomColor->NewCustomColor(&def, text.get(), &s);
  return s;
}

// A side x side image of `channels` channels: CMYK (4), alpha CMYK (5), or N-channel of
// the four process inks and spot colours (8, or 7 inks and alpha).
HostArtHandle hostImage(int32_t side, int16_t channels, bool alpha) {
  // Starting the host here means that a caller may ask for an image before anything else has
  // touched the host.
  startHost();
  HostArtHandle raster = nullptr;
  sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &raster);
  // `channels` counts the alpha: 8 channels with alpha are 7 inks, and 5 are the 4 process inks.
  const int16_t inks = static_cast<int16_t>(channels - (alpha ? 1 : 0));
  const int16_t space = static_cast<int16_t>(
      (inks == 4 ? hostraster::kCMYK : hostraster::kNChannel) | (alpha ? hostraster::kAlpha : 0));
  // Pixels are interleaved with one byte a channel, so a row takes channels * side bytes and a
  // pixel 8 * channels bits: 4096 bytes and 32 bits for a 4-channel image of side 1024.
  const HostRasterRecord info{
      0, {0, 0, side, side}, channels * side, space, static_cast<int16_t>(8 * channels), -1};
  sAIRaster->SetRasterInfo(raster, &info);
  if (inks != 4) {
    // Four names after the four process inks limit an image to eight inks; the channel list of the
    // tile below has eight entries too.
    const char16_t* names[] = {u"S1", u"S2", u"S3", u"S4"};
    std::vector<HostColorant> list;
    for (int16_t p = 0; p < 4; ++p) list.push_back({hostraster::kCMYK, p, nullptr});
    for (int16_t i = 4; i < inks; ++i) list.push_back({0, -1, spotNamed(names[i - 4])});
    HostColorSpaceRef cs = nullptr;
    huefinder::sHuefinderColorSpace->NewNChannelSpace(list.data(), inks, alpha ? 1 : 0, &cs);
    sAIRaster->SetRasterColorSpace(raster, cs);
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(side) * side * channels);
  // The i / 977 term shifts the pattern by one every 977 bytes, so it does not simply repeat every
  // 256: byte 976 is 177 and byte 977 is 184 + 0 beyond a plain step of 7. vipsImage fills its
  // bytes by the same formula, which gives both sides equal input.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 977);
  // The slice runs top, left, bottom, right, then first channel and the one past the last. The
  // whole image is written as a single tile.
  HostSlice all{0, 0, side, side, 0, channels};
  HostTile t{bytes.data(), all, channels * side, channels, {0, 1, 2, 3, 4, 5, 6, 7}};
  sAIRaster->SetRasterTile(raster, &all, &t, &all);
  return raster;
}

HostRasterRecord infoOf(HostArtHandle raster) {
  HostRasterRecord info{};
  sAIRaster->GetRasterInfo(raster, &info);
  return info;
}

// Turns the megapixel argument into a power-of-two side: 1 gives 1024, 4 gives 2048 and any other
// value 4096, which is meant for 16. A "megapixel" is therefore 1048576 pixels.
int32_t sideOf(benchmark::State& state) {
  return static_cast<int32_t>(1024 * (state.range(0) == 1 ? 1 : state.range(0) == 4 ? 2 : 4));
}
void perPixel(benchmark::State& state) {
  const double side = sideOf(state);
  // An iteration-invariant rate is multiplied by the iteration count and divided by the time: 2
  // iterations of 1024 x 1024 in 0.02 s show as 104857600 px/s.
  state.counters["px/s"] =
      benchmark::Counter(side * side, benchmark::Counter::kIsIterationInvariantRate);
}

// Tiles exists on the host's side only; vipsOp has no case for it.
enum class Op { Copy, Swap, Fill, Transfer, Flatten, Rebuild, Tiles };

// Times one operation on one image. The operation is a template argument, so the switch inside the
// loop is decided at compile time and adds nothing to the timing.
template <Op op>
void hostOp(benchmark::State& state) {
  const int32_t side = sideOf(state);
  const auto channels = static_cast<int16_t>(state.range(1));
  const bool alpha = op == Op::Flatten;
  // This call also starts the host, so it has to precede the use of the context's adjust record
  // below.
  HostArtHandle raster = hostImage(side, channels, alpha);
  HostArtHandle other = op == Op::Transfer ? hostImage(side, channels, false) : nullptr;
  // Of the cases below only Rebuild hands this object on; the others call free functions on the
  // raster. initLists is paired with freeLists after the loop.
  huefinder::SSwapChannels swap{huefinder::context().adjust};
  swap.initLists();
  swap.parametersChanged(true);
  // Sends the fourth process channel to the first added colour. That colour is added just below,
  // for Rebuild alone.
  swap.processTarget[3] = huefinder::swaptarget::colour(0);
  if (op == Op::Rebuild) {
    qxadjust::AdjustmentColorRecord r;
    qxadjust::customColorRecordWithName(r, spotNamed(u"Signal"));
    swap.addColour(r);
    swap.addSpotRow({0, huefinder::swaptarget::colour(0)});
  }
  bool ok = true;
  for (auto _ : state) {
    // Read inside the timed loop, so every row carries this call, including those whose operation
    // takes no record.
    const HostRasterRecord info = infoOf(raster);
    switch (op) {
      // The call stands before `&& ok` on purpose. The other way round, one failure would
      // short-circuit every later call and the remaining iterations would time nothing.
      case Op::Copy: ok = huefinder::copyRasterChannel(raster, 1, 0) && ok; break;
      case Op::Swap: ok = huefinder::swapRasterChannels(raster, 0, 1) && ok; break;
      case Op::Fill: ok = huefinder::fillRasterChannel(raster, 2, info, 128) && ok; break;
      case Op::Transfer: {
        bool written = true;
        ok = huefinder::transferRasterChannel(raster, other, 0, 1, written, false, 0.5) && ok;
        break;
      }
      case Op::Flatten: {
        // The result is a separate piece of art, so the source still has its alpha for the next
        // iteration. Disposing of the result falls within the timing.
        HostArtHandle flat = huefinder::flattenRasterAlpha(raster, info);
        ok = flat != nullptr && ok;
        if (flat) sAIArt->DisposeArt(flat);
        break;
      }
      case Op::Rebuild: {
        state.PauseTiming();
        HostArtHandle work = nullptr;
        // The rebuild works on a duplicate so that each iteration starts from the same unconverted
        // image. Making and disposing of the duplicate are kept out of the time, while
        // constructing the adjuster is part of it.
        sAIArt->DuplicateArt(raster, hostart::kPlaceAbove, raster, &work);
        state.ResumeTiming();
        huefinder::SSwapChannelsAdjuster f(swap);
        ok = f.adjustRaster(work, infoOf(work)) && ok;
        state.PauseTiming();
        if (work) sAIArt->DisposeArt(work);
        state.ResumeTiming();
        break;
      }
      case Op::Tiles: {
        // The host's tile transfers of one channel alone, as the operations make them.
        auto* buffer = static_cast<uint8_t*>(huefinder::getScratchBuffer(4096, 0));
        // The buffer holds 4096 bytes and one channel takes a byte a pixel, so this relies on
        // tiles of at most 4096 pixels, such as 64 x 64.
        for (const huefinder::CoverageTile& t : huefinder::coverageTiles(side, side)) {
          const HostSlice art{t.top, t.left, t.bottom, t.right, 0, 1};
          // The same area moved to the buffer's origin: an image tile from (64, 128) to (128, 192)
          // becomes (0, 0) to (64, 64), with rows 64 bytes apart.
          const HostSlice into{0, 0, t.bottom - t.top, t.right - t.left, 0, 1};
          HostTile tile{buffer, into, t.right - t.left, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
          // The write runs only if the read succeeded, and it puts back the bytes just read, so
          // the image stays as it was.
          ok = sAIRaster->GetRasterTile(raster, &art, &tile, &into) == 0 &&
               sAIRaster->SetRasterTile(raster, &art, &tile, &into) == 0 && ok;
        }
        break;
      }
    }
  }
  // `ok` gathers all iterations, so a single failure marks the whole row. SkipWithError does not
  // return, and the clean-up below still runs.
  if (!ok) state.SkipWithError("an operation answered that it wrote nothing");
  swap.freeLists();
  sAIArt->DisposeArt(raster);
  if (other) sAIArt->DisposeArt(other);
  perPixel(state);
}

// ---- Channel masks of vector art: n paths of cyan 0.6 with cyan sent to a spot colour,
// each becoming a group of the path and the spot's rectangle under an inverted mask.

HostArtHandle cyanPath(int i) {
  HostArtHandle art = nullptr;
  sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &art);
  // Places the triangles on a 100 x 100 grid with steps of 10 points, which fits the 1000-point
  // page. From 10000 on the cells are used again: path 12345 lies at (450, 230), exactly over path
  // 2345.
  const double x = (i % 100) * 10, y = (i / 100 % 100) * 10;
  const HostRealPoint p[3] = {{x, y}, {x + 8, y}, {x + 8, y + 6}};
  HostPathSegment seg[3]{};
  for (int k = 0; k < 3; ++k) seg[k] = {p[k], p[k], p[k], 1};
  sAIPath->SetPathSegmentCount(art, 3);
  sAIPath->SetPathSegments(art, 0, 3, seg);
  sAIPath->SetPathClosed(art, 1);
  HostPathStyle style{};
  // The style is read first and then changed, so the fields not set here keep the host's values.
  sAIPathStyle->GetPathStyle(art, &style, nullptr);
  style.fillPaint = 1;
  style.strokePaint = 0;
  style.fill.color.kind = colorkind::kFour;
  style.fill.color.c.four = {0.6, 0, 0, 0};
  sAIPathStyle->SetPathStyle(art, &style);
  return art;
}

// Times applyChannelMask over n paths. Each iteration gets new paths, since masking replaces them;
// making and disposing of them is not timed.
void BM_HostChannelMask(benchmark::State& state) {
  startHost();
  const int n = static_cast<int>(state.range(0));
  huefinder::SSwapChannels swap{huefinder::context().adjust};
  swap.initLists();
  swap.parametersChanged(true);
  qxadjust::AdjustmentColorRecord r;
  qxadjust::customColorRecordWithName(r, spotNamed(u"Signal"));
  swap.addColour(r);
  swap.addSpotRow({0, huefinder::swaptarget::colour(0)});
  // Process channel 0 is the cyan that cyanPath paints with, so every path has something to move
  // to the spot colour.
  swap.processTarget[0] = huefinder::swaptarget::colour(0);
  bool ok = true;
  std::vector<HostArtHandle> art(static_cast<size_t>(n));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < n; ++i) art[static_cast<size_t>(i)] = cyanPath(i);
    swap.beginGo();
    state.ResumeTiming();
    // Taken by reference because applyChannelMask puts the new group's handle into `a`. The vector
    // then holds the groups, which is what the disposal below must be given.
    for (HostArtHandle& a : art) {
      const HostArtHandle path = a;
      // `&&` evaluates left to right, so `a` is compared after the call; an unchanged handle means
      // that the path got no group and counts as a failure.
      ok = swap.functor()->applyChannelMask(a) && a != path && ok;
    }
    state.PauseTiming();
    for (HostArtHandle a : art) sAIArt->DisposeArt(a);
    state.ResumeTiming();
  }
  if (!ok) state.SkipWithError("a path was left without its mask");
  swap.freeLists();
  state.counters["paths/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

// ---- libvips on one thread: the image in memory, the result written to memory.

VipsImage* vipsImage(int32_t side, int channels) {
  std::vector<uint8_t> bytes(static_cast<size_t>(side) * side * channels);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 977);
  // The copying constructor is needed because `bytes` dies on return; vips_image_new_from_memory
  // would go on pointing at it. The caller owns the reference returned.
  VipsImage* in = vips_image_new_from_memory_copy(bytes.data(), bytes.size(), side, side, channels,
                                                  VIPS_FORMAT_UCHAR);
  return in;
}

// libvips builds its operations lazily, so the pixels are computed here, when the image is written
// to memory. Takes over the reference to `out` and answers false for a null image or a failed
// write.
bool evaluate(VipsImage* out) {
  size_t size = 0;
  void* data = out ? vips_image_write_to_memory(out, &size) : nullptr;
  g_free(data);
  if (out) g_object_unref(out);
  return data != nullptr;
}

// Bands of `in` in the order `order` gives (a band index, or -1 for a band of `value`).
VipsImage* joined(VipsImage* in, const std::vector<int>& order, double value) {
  std::vector<VipsImage*> bands;
  for (int b : order) {
    VipsImage* band = nullptr;
    if (b >= 0) {
      vips_extract_band(in, &band, b, nullptr);
    } else {
      VipsImage* first = nullptr;
      vips_extract_band(in, &first, 0, nullptr);
      // A constant band is 0 * x + value, so band 0 supplies only the size. "uchar" keeps the
      // result in bytes like the other bands, where vips_linear would otherwise give floats.
      double a = 0;
      vips_linear(first, &band, &a, &value, 1, "uchar", TRUE, nullptr);
      g_object_unref(first);
    }
    bands.push_back(band);
  }
  VipsImage* out = nullptr;
  vips_bandjoin(bands.data(), &out, static_cast<int>(bands.size()), nullptr);
  // The joined image holds its own references to its inputs, so these can be dropped before it is
  // evaluated.
  for (VipsImage* b : bands) g_object_unref(b);
  return out;
}

template <Op op>
void vipsOp(benchmark::State& state) {
  // A static of a template exists once for each Op, so this runs again for each operation;
  // VIPS_INIT may be called repeatedly. With the operation cache at 0, an iteration cannot get
  // back the operations built by the one before.
  static bool started = [] {
    if (VIPS_INIT("huefinder_raster_bench") != 0) return false;
    vips_concurrency_set(1);
    vips_cache_set_max(0);
    return true;
  }();
  if (!started) {
    state.SkipWithError("libvips did not start");
    return;
  }
  const int32_t side = sideOf(state);
  const auto channels = static_cast<int>(state.range(1));
  VipsImage* in = vipsImage(side, channels);
  // The identity order, which the cases copy and alter. With 4 channels Copy makes it {1, 1, 2,
  // 3}, Swap {1, 0, 2, 3} and Fill {0, 1, -1, 3}. The result is always a new image, so the
  // untouched bands are written out too.
  std::vector<int> same;
  for (int b = 0; b < channels; ++b) same.push_back(b);
  bool ok = true;
  for (auto _ : state) {
    VipsImage* out = nullptr;
    switch (op) {
      case Op::Copy: {
        std::vector<int> o = same;
        o[0] = 1;
        out = joined(in, o, 0);
        break;
      }
      case Op::Swap: {
        std::vector<int> o = same;
        std::swap(o[0], o[1]);
        out = joined(in, o, 0);
        break;
      }
      case Op::Fill: {
        std::vector<int> o = same;
        o[2] = -1;
        out = joined(in, o, 128);
        break;
      }
      case Op::Transfer: {
        // One band scaled by 0.5 into another's place.
        std::vector<double> a(static_cast<size_t>(channels), 1.0), b(a.size(), 0.0);
        // One factor for each band: 200 in band 1 becomes 100, and the other bands pass through
        // unchanged.
        a[1] = 0.5;
        vips_linear(in, &out, a.data(), b.data(), channels, "uchar", TRUE, nullptr);
        break;
      }
      case Op::Flatten: {
        // The alpha last, as libvips keeps it; over white.
        VipsArrayDouble* white = vips_array_double_newv(1, 255.0);
        VipsImage* tagged = nullptr;
        vips_copy(in, &tagged, "interpretation", VIPS_INTERPRETATION_MULTIBAND, nullptr);
        // The last band is taken as alpha and dropped from the result. A value of 100 under alpha
        // 51 becomes (100 * 51 + 255 * 204) / 255 = 224.
        vips_flatten(tagged, &out, "background", white, "max_alpha", 255.0, nullptr);
        vips_area_unref(VIPS_AREA(white));
        g_object_unref(tagged);
        break;
      }
      case Op::Rebuild: {
        // The channels gathered into a new image of as many bands.
        std::vector<int> o = same;
        out = joined(in, o, 0);
        break;
      }
      // `out` stays null here, which evaluate reports as a failure.
      default: break;
    }
    ok = evaluate(out) && ok;
  }
  if (!ok) state.SkipWithError("libvips failed");
  g_object_unref(in);
  perPixel(state);
}

// Plain functions over the templates, because a row is named after the function that is
// registered.
void BM_HostCopy(benchmark::State& s) { hostOp<Op::Copy>(s); }
void BM_HostSwap(benchmark::State& s) { hostOp<Op::Swap>(s); }
void BM_HostFill(benchmark::State& s) { hostOp<Op::Fill>(s); }
void BM_HostTransfer(benchmark::State& s) { hostOp<Op::Transfer>(s); }
void BM_HostFlatten(benchmark::State& s) { hostOp<Op::Flatten>(s); }
void BM_HostRebuild(benchmark::State& s) { hostOp<Op::Rebuild>(s); }
void BM_HostTilesAlone(benchmark::State& s) { hostOp<Op::Tiles>(s); }
void BM_VipsCopy(benchmark::State& s) { vipsOp<Op::Copy>(s); }
void BM_VipsCopyAgain(benchmark::State& s) { vipsOp<Op::Copy>(s); }
void BM_VipsSwap(benchmark::State& s) { vipsOp<Op::Swap>(s); }
void BM_VipsFill(benchmark::State& s) { vipsOp<Op::Fill>(s); }
void BM_VipsTransfer(benchmark::State& s) { vipsOp<Op::Transfer>(s); }
void BM_VipsFlatten(benchmark::State& s) { vipsOp<Op::Flatten>(s); }
// Flattening is doubled as well as copying, which gives a floor for an arithmetic operation beside
// the one for moving bands.
void BM_VipsFlattenAgain(benchmark::State& s) { vipsOp<Op::Flatten>(s); }
void BM_VipsRebuild(benchmark::State& s) { vipsOp<Op::Rebuild>(s); }

// Megapixels x channels.
#define QX_HOST_SIZES \
  ->Args({1, 4})      \
      ->Args({1, 8})  \
      ->Args({4, 4})  \
      ->Args({4, 8})  \
      ->Args({16, 4}) \
      ->Args({16, 8}) \
      ->Iterations(2)
// No iteration count is fixed here, so the library chooses it, whereas the host's rows run exactly
// 2.
#define QX_VIPS_SIZES \
  ->Args({1, 4})->Args({1, 8})->Args({4, 4})->Args({4, 8})->Args({16, 4})->Args({16, 8})
BENCHMARK(BM_HostCopy) QX_HOST_SIZES;
BENCHMARK(BM_HostSwap) QX_HOST_SIZES;
BENCHMARK(BM_HostFill) QX_HOST_SIZES;
BENCHMARK(BM_HostTransfer) QX_HOST_SIZES;
BENCHMARK(BM_HostFlatten) QX_HOST_SIZES;
BENCHMARK(BM_HostRebuild)->Args({1, 4})->Args({4, 4})->Args({16, 4})->Iterations(2);
// One channel is transferred whatever the image has, so rows with 4 and 8 channels move the same
// number of bytes at equal size.
BENCHMARK(BM_HostTilesAlone)
    ->Args({1, 4})
    ->Args({1, 8})
    ->Args({4, 4})
    ->Args({16, 4})
    ->Args({16, 8})
    ->Iterations(2);
BENCHMARK(BM_HostChannelMask)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VipsCopy) QX_VIPS_SIZES;
BENCHMARK(BM_VipsCopyAgain) QX_VIPS_SIZES;
BENCHMARK(BM_VipsSwap) QX_VIPS_SIZES;
BENCHMARK(BM_VipsFill) QX_VIPS_SIZES;
BENCHMARK(BM_VipsTransfer) QX_VIPS_SIZES;
BENCHMARK(BM_VipsFlatten) QX_VIPS_SIZES;
BENCHMARK(BM_VipsFlattenAgain) QX_VIPS_SIZES;
// The same three sizes as the host's rebuild, so that each row has its counterpart.
BENCHMARK(BM_VipsRebuild)->Args({1, 4})->Args({4, 4})->Args({16, 4});

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
