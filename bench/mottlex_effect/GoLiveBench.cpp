// The texture raster's pixels that Go Live writes over large textures: an 8000 x 8000
// non-repeating RGBA texture on a 1000-pt square at 0.25 pt a pixel (crop on and off), and
// a 512 x 512 repeating one over art needing 4 x 4, 16 x 16 and 31 x 31 tiles at 1 pt a
// pixel (up to 15872 pixels a side). Three ways to the same bytes, side by side:
// - Kept: the effect's own builder, only the kept rows and columns;
// - WholeThenCrop: the whole image or tile block built first, then the kept part cut out;
// - Pixman: pixman's SRC composite (repeat normal for tiles) of the same area from the
//   texture's RGBA into alpha-first bytes; PixmanAgain runs it twice (the noise floor).
// Before any timing every case checks that the three give the same bytes, or the run fails.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mottlex/effect/TexturePlacement.h"

namespace {

using mottlex::TextureExtent;
using mottlex::TextureLayout;

struct Case {
  const char* name;
  uint32_t side;
  bool repeating, crop;
  double scale;
  TextureExtent extent;
};

// A tile count N at 1 pt a pixel: the extent starts 10 pt inside the first tile and ends
// 10 pt before the N-th tile's far side (so the crops are 10 pixels on each side).
TextureExtent tilesExtent(int n) {
  const double half = 256;
  return {-half + 10, half - 10, -half + n * 512.0 - 10, half - n * 512.0 + 10};
}

const Case kCases[] = {
    {"Single8000Crop", 8000, false, true, 0.25, {-501, 501, 501, -501}},
    {"Single8000NoCrop", 8000, false, false, 0.25, {-501, 501, 501, -501}},
    {"Tiles4x4", 512, true, true, 1, tilesExtent(4)},
    {"Tiles16x16", 512, true, true, 1, tilesExtent(16)},
    {"Tiles31x31", 512, true, true, 1, tilesExtent(31)},
};

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "mottlex_effect_bench: %s\n", why.c_str());
  std::exit(1);
}

// Non-repeating RGBA bytes (a 64-bit LCG's high bytes).
const std::vector<uint8_t>& texture(uint32_t side) {
  static std::vector<uint8_t> big, small;
  std::vector<uint8_t>& t = side == 8000 ? big : small;
  if (t.empty()) {
    t.resize(static_cast<size_t>(side) * side * 4);
    uint64_t s = 0x9e3779b97f4a7c15ULL + side;
    for (uint8_t& b : t) {
      s = s * 6364136223846793005ULL + 1442695040888963407ULL;
      b = static_cast<uint8_t>(s >> 56);
    }
  }
  return t;
}

TextureLayout layoutOf(const Case& c) {
  const TextureLayout l =
      mottlex::layoutTexture(c.extent, c.side, c.side, c.scale, c.repeating, c.crop);
  if (l.empty) fail(std::string(c.name) + ": empty layout");
  return l;
}

void kept(const Case& c, const TextureLayout& l, std::vector<uint8_t>& out) {
  mottlex::buildTexturePixels(texture(c.side).data(), c.side, c.side, 4, l, {false, false, 1}, out);
}

// The whole block (C x R tiles, or the image), converted, then the kept rectangle copied.
void wholeThenCrop(const Case& c, const TextureLayout& l, std::vector<uint8_t>& block,
                   std::vector<uint8_t>& out) {
  const std::vector<uint8_t>& t = texture(c.side);
  const size_t w = c.side, h = c.side;
  const size_t bw = static_cast<size_t>(l.columns) * w, bh = static_cast<size_t>(l.rows) * h;
  block.resize(bw * bh * 4);
  for (size_t y = 0; y < bh; ++y) {
    const uint8_t* src = t.data() + (y % h) * w * 4;
    uint8_t* dst = block.data() + y * bw * 4;
    for (size_t x = 0; x < bw; ++x) {
      const uint8_t* p = src + (x % w) * 4;
      uint8_t* q = dst + x * 4;
      q[0] = p[3];
      q[1] = p[0];
      q[2] = p[1];
      q[3] = p[2];
    }
  }
  const size_t width = static_cast<size_t>(l.width), height = static_cast<size_t>(l.height);
  if (out.size() < width * height * 4) out.resize(width * height * 4);
  for (size_t y = 0; y < height; ++y)
    std::memcpy(out.data() + y * width * 4,
                block.data() +
                    ((static_cast<size_t>(l.cropTop) + y) * bw + static_cast<size_t>(l.cropLeft)) *
                        4,
                width * 4);
}

// pixman: the RGBA bytes are a8b8g8r8 words on a little-endian machine, the alpha-first
// bytes b8g8r8a8 ones.
void pixmanArea(const Case& c, const TextureLayout& l, std::vector<uint8_t>& out) {
  const size_t width = static_cast<size_t>(l.width), height = static_cast<size_t>(l.height);
  if (out.size() < width * height * 4) out.resize(width * height * 4);
  pixman_image_t* src = pixman_image_create_bits(
      PIXMAN_a8b8g8r8, static_cast<int>(c.side), static_cast<int>(c.side),
      reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(texture(c.side).data())),
      static_cast<int>(c.side * 4));
  pixman_image_t* dst = pixman_image_create_bits(
      PIXMAN_b8g8r8a8, static_cast<int>(width), static_cast<int>(height),
      reinterpret_cast<uint32_t*>(out.data()), static_cast<int>(width * 4));
  if (c.repeating) pixman_image_set_repeat(src, PIXMAN_REPEAT_NORMAL);
  pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, static_cast<int32_t>(l.cropLeft),
                           static_cast<int32_t>(l.cropTop), 0, 0, 0, 0, static_cast<int32_t>(width),
                           static_cast<int32_t>(height));
  pixman_image_unref(dst);
  pixman_image_unref(src);
}

void checkCase(const Case& c) {
  const TextureLayout l = layoutOf(c);
  const size_t bytes = static_cast<size_t>(l.width) * static_cast<size_t>(l.height) * 4;
  std::vector<uint8_t> a, b, block;
  kept(c, l, a);
  wholeThenCrop(c, l, block, b);
  block = {};
  if (std::memcmp(a.data(), b.data(), bytes) != 0) fail(std::string(c.name) + ": crop differs");
  b.assign(bytes, 0x5a);
  pixmanArea(c, l, b);
  if (std::memcmp(a.data(), b.data(), bytes) != 0) fail(std::string(c.name) + ": pixman differs");
  std::fprintf(stderr, "%s: %lld x %lld tiles, raster %lld x %lld, same bytes\n", c.name,
               static_cast<long long>(l.columns), static_cast<long long>(l.rows),
               static_cast<long long>(l.width), static_cast<long long>(l.height));
}

void setPixels(benchmark::State& state, const TextureLayout& l) {
  state.counters["Mpixels"] = static_cast<double>(l.width * l.height) / 1e6;
}

void runKept(benchmark::State& state, const Case* c) {
  const TextureLayout l = layoutOf(*c);
  std::vector<uint8_t> out;
  for (auto _ : state) {
    kept(*c, l, out);
    benchmark::DoNotOptimize(out.data());
  }
  setPixels(state, l);
}
void runWhole(benchmark::State& state, const Case* c) {
  const TextureLayout l = layoutOf(*c);
  std::vector<uint8_t> out, block;
  for (auto _ : state) {
    wholeThenCrop(*c, l, block, out);
    benchmark::DoNotOptimize(out.data());
  }
  setPixels(state, l);
}
void runPixman(benchmark::State& state, const Case* c) {
  const TextureLayout l = layoutOf(*c);
  std::vector<uint8_t> out;
  for (auto _ : state) {
    pixmanArea(*c, l, out);
    benchmark::DoNotOptimize(out.data());
  }
  setPixels(state, l);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const Case& c : kCases) {
    checkCase(c);
    const std::string n = c.name;
    benchmark::RegisterBenchmark(("GoLive/" + n + "/Kept").c_str(), runKept, &c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("GoLive/" + n + "/WholeThenCrop").c_str(), runWhole, &c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("GoLive/" + n + "/Pixman").c_str(), runPixman, &c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("GoLive/" + n + "/PixmanAgain").c_str(), runPixman, &c)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
