// The raster colour conversions an adjustment runs through the host, beside libvips with the
// same profiles (LittleCMS's sRGB and the Ghostscript CMYK profile, relative colorimetric
// with black point compensation), one thread, at 1 and 4 megapixels:
// - RGB -> CMYK, as a raster's conversion does it: through the host's conversion in tiles of
//   4096 pixels, beside one vips_icc_transform of the whole image;
// - Safe CMYK's round trip, CMYK -> RGB -> CMYK per tile, beside two vips_icc_transform
//   calls.
// The libvips RGB -> CMYK runs twice under two names: their difference is the noise floor.
// Each pass is checked once: the host's result and libvips' agree within a mean of 2 levels.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include "BenchSamples.h"

#include <cstdlib>
#include <vector>

#include "qxhost/Color.h"

namespace {

using tintwellbench::pixelsOf;

// Pixels in one host call; an image whose size is not a multiple of it ends with a shorter tile.
constexpr int64_t kTilePixels = 4096;

// The function-local static runs the setup once, however many benchmarks call this. One worker
// thread keeps the comparison with the host's loop even, and an empty operation cache keeps a
// repeated transform from being answered by an earlier one.
void startVips() {
  static const bool started = [] {
    if (VIPS_INIT("conversion-bench") != 0) std::abort();
    vips_concurrency_set(1);
    vips_cache_set_max(0);
    return true;
  }();
  static_cast<void>(started);
}

// The fixed seed gives the host and libvips the same bytes for the same size, so their results can
// be compared.
std::vector<uint8_t> samples(size_t bytes) { return tintwellbench::samples(bytes, 99); }

// The host's conversion of a whole image, tile by tile.
void hostTiles(int32_t from, const uint8_t* in, int32_t to, uint8_t* out, int64_t pixels,
               int inSize, int outSize) {
  // At 1 megapixel this makes 244 full tiles and a last one of 576 pixels. `done` counts pixels,
  // so each side scales it by its own bytes per pixel.
  for (int64_t done = 0; done < pixels; done += kTilePixels) {
    const int64_t n = std::min(kTilePixels, pixels - done);
    if (qxhost::color::convertPixels(from, in + done * inSize, to, out + done * outSize, n) != 0)
      std::abort();
  }
}

// Wraps the bytes without copying them, so the vector must outlive the image. Rows are 1000 pixels
// wide: 3,000,000 bytes in 3 bands give 1000 rows. The pixel count must be a multiple of 1000.
VipsImage* imageOf(const std::vector<uint8_t>& bytes, int bands) {
  VipsImage* v = vips_image_new_from_memory(bytes.data(), bytes.size(), 1000,
                                            static_cast<int>(bytes.size() / bands / 1000), bands,
                                            VIPS_FORMAT_UCHAR);
  if (v == nullptr) std::abort();
  // Raw memory carries no colour interpretation, so four bands are labelled as inks here.
  if (bands == 4) v->Type = VIPS_INTERPRETATION_CMYK;
  return v;
}

// Only sets up the conversion: libvips computes the pixels when the result is written out. The
// caller owns the returned reference.
VipsImage* transform(VipsImage* in, bool toCmyk) {
  VipsImage* out = nullptr;
  const char* cmyk = qxhost::color::kCMYKProfilePath;
  if (vips_icc_transform(in, &out, toCmyk ? cmyk : "srgb", "input_profile", toCmyk ? "srgb" : cmyk,
                         "embedded", FALSE, "intent", VIPS_INTENT_RELATIVE,
                         "black_point_compensation", TRUE, "depth", 8, nullptr) != 0)
    std::abort();
  return out;
}

// Both buffers must hold at least n bytes, and n must not be zero. {10, 20} against {12, 20} gives
// 2 / 2 = 1.0.
double meanDifference(const uint8_t* a, const uint8_t* b, size_t n) {
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += std::abs(a[i] - b[i]);
  return sum / static_cast<double>(n);
}

std::vector<uint8_t> hostRgbToCmyk(const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> out(rgb.size() / 3 * 4);
  hostTiles(hostcolor::kRGB, rgb.data(), hostcolor::kCMYK, out.data(),
            static_cast<int64_t>(rgb.size() / 3), 3, 4);
  return out;
}

// Each tile's RGB is written to the start of the same buffer and converted back before the next
// tile overwrites it; only the CMYK offsets advance.
std::vector<uint8_t> hostRoundTrip(const std::vector<uint8_t>& cmyk) {
  const auto n = static_cast<int64_t>(cmyk.size() / 4);
  std::vector<uint8_t> rgb(static_cast<size_t>(n) * 3), out(cmyk.size());
  for (int64_t done = 0; done < n; done += kTilePixels) {
    const int64_t k = std::min(kTilePixels, n - done);
    if (qxhost::color::convertPixels(hostcolor::kCMYK, cmyk.data() + done * 4, hostcolor::kRGB,
                                     rgb.data(), k) != 0 ||
        qxhost::color::convertPixels(hostcolor::kRGB, rgb.data(), hostcolor::kCMYK,
                                     out.data() + done * 4, k) != 0)
      std::abort();
  }
  return out;
}

void BM_HostRgbToCmykTiles(benchmark::State& state) {
  const std::vector<uint8_t> rgb = samples(3 * pixelsOf(state));
  // The output vector is allocated and released within each timed pass.
  for (auto _ : state) benchmark::DoNotOptimize(hostRgbToCmyk(rgb).data());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pixelsOf(state)));
}

void vipsRgbToCmyk(benchmark::State& state) {
  startVips();
  const std::vector<uint8_t> rgb = samples(3 * pixelsOf(state));
  VipsImage* in = imageOf(rgb, 3);
  bool checked = false;
  for (auto _ : state) {
    VipsImage* out = transform(in, true);
    size_t size = 0;
    // The pixels are computed here, so this call must stay inside the timed loop. It returns a new
    // buffer, released with g_free.
    void* bytes = vips_image_write_to_memory(out, &size);
    if (bytes == nullptr || size != rgb.size() / 3 * 4) std::abort();
    if (!checked) {
      const std::vector<uint8_t> host = hostRgbToCmyk(rgb);
      // Compares the first 65536 pixels, 4 bytes each, which even the 1 megapixel image exceeds.
      if (meanDifference(host.data(), static_cast<uint8_t*>(bytes), 4 * 65536) > 2.0)
        state.SkipWithError("libvips and the host disagree");
      checked = true;
    }
    g_free(bytes);
    g_object_unref(out);
  }
  // Released before `rgb` goes out of scope, since the image reads that vector's memory.
  g_object_unref(in);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pixelsOf(state)));
}
void BM_VipsRgbToCmyk(benchmark::State& s) { vipsRgbToCmyk(s); }
void BM_VipsRgbToCmykAgain(benchmark::State& s) { vipsRgbToCmyk(s); }

void BM_HostSafeCmykRoundTripTiles(benchmark::State& state) {
  const std::vector<uint8_t> cmyk = samples(4 * pixelsOf(state));
  for (auto _ : state) benchmark::DoNotOptimize(hostRoundTrip(cmyk).data());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pixelsOf(state)));
}

void BM_VipsSafeCmykRoundTrip(benchmark::State& state) {
  startVips();
  const std::vector<uint8_t> cmyk = samples(4 * pixelsOf(state));
  VipsImage* in = imageOf(cmyk, 4);
  bool checked = false;
  for (auto _ : state) {
    VipsImage* rgb = transform(in, false);
    // Chained on the unevaluated RGB image: both conversions run when the final image is written
    // to memory.
    VipsImage* out = transform(rgb, true);
    size_t size = 0;
    void* bytes = vips_image_write_to_memory(out, &size);
    if (bytes == nullptr || size != cmyk.size()) std::abort();
    if (!checked) {
      const std::vector<uint8_t> host = hostRoundTrip(cmyk);
      if (meanDifference(host.data(), static_cast<uint8_t*>(bytes), 4 * 65536) > 2.0)
        state.SkipWithError("libvips and the host disagree");
      checked = true;
    }
    g_free(bytes);
    g_object_unref(out);
    g_object_unref(rgb);
  }
  g_object_unref(in);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pixelsOf(state)));
}

}  // namespace

// The arguments are megapixels. Wall time is used because libvips computes on its own worker
// thread, which the main thread's CPU time would miss.
#define CONVERSION_SIZES ->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_HostRgbToCmykTiles) CONVERSION_SIZES;
BENCHMARK(BM_VipsRgbToCmyk) CONVERSION_SIZES;
BENCHMARK(BM_VipsRgbToCmykAgain) CONVERSION_SIZES;
BENCHMARK(BM_HostSafeCmykRoundTripTiles) CONVERSION_SIZES;
BENCHMARK(BM_VipsSafeCmykRoundTrip) CONVERSION_SIZES;

BENCHMARK_MAIN();
