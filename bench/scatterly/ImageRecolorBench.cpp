// Recolouring a 24-megapixel image with the Color Randomizer's pixel work: the integer HSL
// tables over RGB and CMYK, HSLuv per pixel over RGB, each in the 4096-pixel tiles the
// effect uses and in tiles of a megapixel (the same bytes: each tile copied out, changed and
// copied back, as the host's tile reads and writes do). The floor is a plain 8-bit table
// loop over the same bytes, run twice under two names: their gap is the noise floor. The peer
// is OpenCV's RGB to HLS and back over the same RGB bytes with the same shift applied to
// its 8-bit HLS (hue +66 degrees, saturation and lightness through 256-entry tables of the
// same rules), on one thread as ours runs; a second peer is ImageMagick's modulate (its HSL
// colour space: brightness 90 %, saturation 120 %, hue +66 degrees) over the same bytes read
// into an image and written back, on one thread. Each peer runs twice under two names: the
// gap between the two is its noise floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <Magick++.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "scatterly/effects/ImageRecolor.h"

namespace {

using scatterly::effects::ColorChange;
using scatterly::effects::ImageTables;

constexpr size_t kPixels = 24u << 20;  // 24 megapixels

// Bytes of xorshift noise (the image as it is before any run changes it).
void fillNoise(std::vector<uint8_t>& v) {
  uint32_t x = 2463534242u;
  for (uint8_t& b : v) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    b = uint8_t(x >> 24);
  }
}

std::vector<uint8_t>& image(int channels) {
  static std::vector<uint8_t> rgb, cmyk;
  std::vector<uint8_t>& v = channels == 3 ? rgb : cmyk;
  if (v.empty()) {
    v.resize(kPixels * size_t(channels));
    fillNoise(v);
  }
  return v;
}

ColorChange shift(bool hsluv) {
  ColorChange c;
  c.hue = 66, c.saturation = 20, c.lightness = -10, c.useHsluv = hsluv ? 1 : 0;
  return c;
}

void recolor(benchmark::State& state, int channels, bool hsluv, size_t tilePixels, size_t pixels) {
  std::vector<uint8_t>& img = image(channels);
  const ColorChange c = shift(hsluv);
  ImageTables t;
  int32_t code = channels == 3 ? 1 : 2;
  scatterly::effects::prepareImageTables(code, c, t);
  std::vector<uint8_t> scratch(tilePixels * size_t(channels));
  for (auto _ : state) {
    for (size_t at = 0; at < pixels; at += tilePixels) {
      const size_t n = (std::min)(tilePixels, pixels - at);
      uint8_t* src = img.data() + at * size_t(channels);
      std::memcpy(scratch.data(), src, n * size_t(channels));
      scatterly::effects::changePixels(channels == 3 ? 2 : 4, scratch.data(), n, c, t);
      std::memcpy(src, scratch.data(), n * size_t(channels));
    }
    benchmark::ClobberMemory();
  }
  state.counters["MP/s"] = benchmark::Counter(double(pixels) / 1e6 * double(state.iterations()),
                                              benchmark::Counter::kIsRate);
}

void tableLoop(benchmark::State& state) {
  std::vector<uint8_t>& img = image(3);
  uint8_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = uint8_t(255 - i);
  for (auto _ : state) {
    for (uint8_t& b : img) b = table[b];
    benchmark::ClobberMemory();
  }
  state.counters["MP/s"] = benchmark::Counter(double(kPixels) / 1e6 * double(state.iterations()),
                                              benchmark::Counter::kIsRate);
}

// OpenCV's HLS holds hue in 0..179 (two degrees a step), lightness and saturation 0..255.
void openCvHls(benchmark::State& state) {
  cv::setNumThreads(1);
  std::vector<uint8_t>& img = image(3);
  const ColorChange c = shift(false);
  uint8_t hue[256], light[256], satur[256];
  for (int i = 0; i < 256; ++i) {
    hue[i] = uint8_t((i + c.hue / 2) % 180);
    const double v = i;
    const double l =
        c.lightness < 0 ? v * (c.lightness + 100) / 100 : v + (255 - v) * c.lightness / 100;
    light[i] = uint8_t(std::clamp(l + 0.5, 0.0, 255.0));
    const double s = c.saturation >= 1 ? v * 255 / (255 - 254.0 * c.saturation / 100)
                                       : v * (c.saturation + 100) / 100;
    satur[i] = uint8_t(std::clamp(s + 0.5, 0.0, 255.0));
  }
  // How far the peer lands from ours, in levels, on the image's first 4096 pixels before
  // any change (its hue steps are two degrees).
  std::vector<uint8_t> ours(4096 * 3);
  fillNoise(ours);
  std::vector<uint8_t> peer = ours;
  ImageTables t;
  int32_t code = 1;
  scatterly::effects::prepareImageTables(code, c, t);
  scatterly::effects::changePixels(2, ours.data(), 4096, c, t);
  cv::Mat sample(1, 4096, CV_8UC3, peer.data()), sampleHls;
  cv::cvtColor(sample, sampleHls, cv::COLOR_RGB2HLS);
  for (uint8_t *p = sampleHls.data, *end = p + 4096 * 3; p != end; p += 3)
    p[0] = hue[p[0]], p[1] = light[p[1]], p[2] = satur[p[2]];
  cv::cvtColor(sampleHls, sample, cv::COLOR_HLS2RGB);
  double gap = 0;
  for (size_t i = 0; i < ours.size(); ++i) gap += std::abs(int(ours[i]) - int(peer[i]));
  state.counters["mean_gap"] = gap / double(ours.size());

  cv::Mat rgb(int(kPixels / 4096), 4096, CV_8UC3, img.data()), hls;
  for (auto _ : state) {
    cv::cvtColor(rgb, hls, cv::COLOR_RGB2HLS);
    for (uint8_t *p = hls.data, *end = hls.data + kPixels * 3; p != end; p += 3)
      p[0] = hue[p[0]], p[1] = light[p[1]], p[2] = satur[p[2]];
    cv::cvtColor(hls, rgb, cv::COLOR_HLS2RGB);
    benchmark::ClobberMemory();
  }
  state.counters["MP/s"] = benchmark::Counter(double(kPixels) / 1e6 * double(state.iterations()),
                                              benchmark::Counter::kIsRate);
}

// ImageMagick's modulate takes percentages: 100 leaves a channel, hue 200 turns a half turn.
void magickModulate(benchmark::State& state) {
  std::vector<uint8_t>& img = image(3);
  const ColorChange c = shift(false);
  const size_t width = 4096, height = kPixels / width;
  for (auto _ : state) {
    Magick::Image picture(width, height, "RGB", Magick::CharPixel, img.data());
    picture.modulate(100.0 + c.lightness, 100.0 + c.saturation, 100.0 + c.hue * 100.0 / 180);
    picture.write(0, 0, width, height, "RGB", Magick::CharPixel, img.data());
    benchmark::ClobberMemory();
  }
  state.counters["MP/s"] = benchmark::Counter(double(kPixels) / 1e6 * double(state.iterations()),
                                              benchmark::Counter::kIsRate);
}

void BM_RgbHslTiles4096(benchmark::State& s) { recolor(s, 3, false, 4096, kPixels); }
void BM_RgbHslTiles1M(benchmark::State& s) { recolor(s, 3, false, 1u << 20, kPixels); }
void BM_CmykHslTiles4096(benchmark::State& s) { recolor(s, 4, false, 4096, kPixels); }
void BM_CmykHslTiles1M(benchmark::State& s) { recolor(s, 4, false, 1u << 20, kPixels); }
// HSLuv per pixel is some hundred times slower: one megapixel of the image stands for it.
void BM_RgbHsluvTiles4096(benchmark::State& s) { recolor(s, 3, true, 4096, 1u << 20); }
void BM_OpenCvHls(benchmark::State& s) { openCvHls(s); }
void BM_OpenCvHlsAgain(benchmark::State& s) { openCvHls(s); }
void BM_MagickModulate(benchmark::State& s) { magickModulate(s); }
void BM_MagickModulateAgain(benchmark::State& s) { magickModulate(s); }
void BM_TableLoop(benchmark::State& s) { tableLoop(s); }
void BM_TableLoopAgain(benchmark::State& s) { tableLoop(s); }

}  // namespace

BENCHMARK(BM_RgbHslTiles4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RgbHslTiles1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CmykHslTiles4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CmykHslTiles1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RgbHsluvTiles4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCvHls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCvHlsAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickModulate)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MagickModulateAgain)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TableLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableLoopAgain)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  Magick::InitializeMagick(*argv);
  // One thread for ImageMagick, as ours and OpenCV's run on one.
  MagickCore::SetMagickResourceLimit(MagickCore::ThreadResource, 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
