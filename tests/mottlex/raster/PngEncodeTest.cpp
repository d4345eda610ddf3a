// The library's PNG writer against two independent decoders: LodePNG and libpng (with zlib's
// inflate) give back the pixels written, for every channel count and odd sizes, blocks of
// rows of one byte, of skewed counts (codes cut to 13 bits) and of noise (stored blocks),
// a block whose sampled bytes are unlike the rest; LodePNG reads the text chunks written;
// refused keywords and sizes give no file.
#include "mottlex/raster/PngEncode.h"

#include <gtest/gtest.h>
#include <lodepng.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using mottlex::encodePngFast;
using mottlex::PngTextChunk;

constexpr LodePNGColorType kTypes[5] = {LCT_GREY, LCT_GREY, LCT_GREY_ALPHA, LCT_RGB, LCT_RGBA};

// The pixels as LodePNG decodes them in the file's own colour type.
std::vector<uint8_t> lodepngPixels(const std::vector<uint8_t>& png, unsigned channels, unsigned& w,
                                   unsigned& h) {
  std::vector<uint8_t> out;
  EXPECT_EQ(lodepng::decode(out, w, h, png, kTypes[channels], 8), 0u);
  return out;
}

// The pixels as libpng's simplified reader decodes them.
std::vector<uint8_t> libpngPixels(const std::vector<uint8_t>& png, unsigned channels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    ADD_FAILURE() << image.message;
    return {};
  }
  static constexpr png_uint_32 kFormats[5] = {PNG_FORMAT_GRAY, PNG_FORMAT_GRAY, PNG_FORMAT_GA,
                                              PNG_FORMAT_RGB, PNG_FORMAT_RGBA};
  image.format = kFormats[channels];
  std::vector<uint8_t> out(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
    ADD_FAILURE() << image.message;
    return {};
  }
  return out;
}

struct Picture {
  unsigned w, h, channels;
  std::vector<uint8_t> pixels;
};

// Rows whose Sub-filtered bytes are `difference(i)`: the running sum of the wanted bytes.
template <class F>
Picture fromDifferences(unsigned w, unsigned h, unsigned channels, F difference) {
  Picture p{w, h, channels, std::vector<uint8_t>(size_t{w} * h * channels)};
  size_t i = 0;
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w * channels; ++x, ++i)
      p.pixels[i] = static_cast<uint8_t>(difference(i) +
                                         (x >= channels ? p.pixels[i - channels] : uint8_t{0}));
  return p;
}

TEST(PngEncode, TwoDecodersGiveBackThePixelsWritten) {
  uint32_t seed = 99;
  auto noise = [&seed](size_t) {
    return static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
  };
  // Byte v appears about 2^-(v+1) of the time up to 24 (the codes would want up to 24 bits).
  auto skewed = [&seed](size_t) {
    seed = seed * 1664525u + 1013904223u;
    uint8_t v = 0;
    for (uint32_t s = seed; (s & 1) && v < 24; s >>= 1) ++v;
    return v;
  };
  std::vector<std::pair<const char*, Picture>> cases;
  cases.emplace_back("1x1 RGBA", fromDifferences(1, 1, 4, noise));
  cases.emplace_back("grey 5x300", fromDifferences(5, 300, 1, noise));
  cases.emplace_back("grey-alpha 64x64 flat",
                     Picture{64, 64, 2, std::vector<uint8_t>(64 * 64 * 2, 77)});
  cases.emplace_back("RGB 33x17", fromDifferences(33, 17, 3, noise));
  cases.emplace_back("RGBA 700x400 noise (stored)", fromDifferences(700, 400, 4, noise));
  cases.emplace_back("RGBA 600x500 skewed", fromDifferences(600, 500, 4, skewed));
  cases.emplace_back("grey-alpha 600000x2 (rows over a block)",
                     fromDifferences(600000, 2, 2, skewed));
  // The codes are made from the first 64 of every 256 bytes: a block whose other bytes are
  // all unlike those still decodes (and is stored rather than grown).
  cases.emplace_back("grey 1000000x1 sample unlike the rest",
                     fromDifferences(1000000, 1, 1, [](size_t i) {
                       return static_cast<uint8_t>((i + 1) % 256 < 64 ? i % 16 : 100 + i % 100);
                     }));
  cases.emplace_back("RGBA 300x300 small steps", fromDifferences(300, 300, 4, [&seed](size_t i) {
                       seed = seed * 1664525u + 1013904223u;
                       return static_cast<uint8_t>(i % 4 == 3 ? 0 : (seed >> 29) - 3);
                     }));
  for (const auto& [name, p] : cases) {
    const std::vector<uint8_t> png = encodePngFast(p.pixels.data(), p.w, p.h, p.channels);
    ASSERT_FALSE(png.empty()) << name;
    unsigned w = 0, h = 0;
    EXPECT_EQ(lodepngPixels(png, p.channels, w, h), p.pixels) << name;
    EXPECT_EQ(w, p.w) << name;
    EXPECT_EQ(h, p.h) << name;
    EXPECT_EQ(libpngPixels(png, p.channels), p.pixels) << name;
    // The colour type and depth as asked (LodePNG's reading of the header).
    lodepng::State state;
    ASSERT_EQ(lodepng_inspect(&w, &h, &state, png.data(), png.size()), 0u);
    EXPECT_EQ(state.info_png.color.colortype, kTypes[p.channels]) << name;
    EXPECT_EQ(state.info_png.color.bitdepth, 8u) << name;
    std::printf("%-40s %9zu bytes raw, %9zu written\n", name, p.pixels.size(), png.size());
    // Never much over the bytes stored: blocks of up to 1 MiB, 5 bytes a stored piece.
    EXPECT_LT(png.size(), p.pixels.size() + p.h + p.pixels.size() / 65535 * 5 + 200) << name;
  }
}

// The sizes: a flat picture shrinks to about a bit a byte; noise grows by no more than the
// stored blocks' headers.
TEST(PngEncode, FlatPicturesShrinkAndNoiseStaysNearItsSize) {
  const std::vector<uint8_t> flat(size_t{512} * 512 * 4, 90);
  EXPECT_LT(encodePngFast(flat.data(), 512, 512, 4).size(), flat.size() / 7);
  uint32_t seed = 5;
  std::vector<uint8_t> noise(size_t{512} * 512 * 4);
  for (uint8_t& b : noise) b = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
  const size_t written = encodePngFast(noise.data(), 512, 512, 4).size();
  EXPECT_LT(written, noise.size() + 512 + noise.size() / 65535 * 5 + 200);
}

TEST(PngEncode, TextChunksAreReadBackAndBadOnesRefused) {
  const std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6};
  const std::vector<uint8_t> png = encodePngFast(pixels.data(), 3, 1, 2,
                                                 {PngTextChunk{"repeating", "true", false},
                                                  PngTextChunk{"category", "H\xC3\xB6lzer", true},
                                                  PngTextChunk{"blendmode", "12", false}});
  lodepng::State state;
  std::vector<uint8_t> out;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(out, w, h, state, png), 0u);  // CRCs checked
  ASSERT_EQ(state.info_png.text_num, 2u);
  EXPECT_STREQ(state.info_png.text_keys[0], "repeating");
  EXPECT_STREQ(state.info_png.text_strings[0], "true");
  EXPECT_STREQ(state.info_png.text_keys[1], "blendmode");
  EXPECT_STREQ(state.info_png.text_strings[1], "12");
  ASSERT_EQ(state.info_png.itext_num, 1u);
  EXPECT_STREQ(state.info_png.itext_keys[0], "category");
  EXPECT_STREQ(state.info_png.itext_langtags[0], "");
  EXPECT_STREQ(state.info_png.itext_transkeys[0], "category");
  EXPECT_STREQ(state.info_png.itext_strings[0], "H\xC3\xB6lzer");
  EXPECT_EQ(libpngPixels(png, 2), pixels);

  for (const PngTextChunk& bad :
       {PngTextChunk{"", "x", false}, PngTextChunk{std::string(80, 'k'), "x", false},
        PngTextChunk{std::string("a\0b", 3), "x", true},
        PngTextChunk{"note", std::string("a\0b", 3), false}})
    EXPECT_TRUE(encodePngFast(pixels.data(), 3, 1, 2, {bad}).empty()) << bad.keyword.size();
  EXPECT_FALSE(encodePngFast(pixels.data(), 3, 1, 2, {{std::string(79, 'k'), "", false}}).empty());
  EXPECT_TRUE(encodePngFast(pixels.data(), 0, 1, 2).empty());
  EXPECT_TRUE(encodePngFast(pixels.data(), 3, 0, 2).empty());
  EXPECT_TRUE(encodePngFast(pixels.data(), 3, 1, 5).empty());
  EXPECT_TRUE(encodePngFast(nullptr, 3, 1, 2).empty());
}

}  // namespace
