// The fast PNG encoding (Sub filter, zlib in runs): the files decode, by the PNG coder's own
// inflate, to the pixels written, for colour and grey, flat areas and noise, one-pixel and
// odd sizes; the stream's header names deflate with a 32 KiB window as the format requires.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdint>
#include <vector>

#include "mottlex/raster/PngDeflate.h"

namespace {

using mottlex::useFastTextureEncoding;

// Left half flat, right half a noisy ramp; every channel different.
std::vector<uint8_t> picture(unsigned w, unsigned h, unsigned channels) {
  std::vector<uint8_t> p;
  uint32_t seed = 7;
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x)
      for (unsigned c = 0; c < channels; ++c) {
        seed = seed * 1664525u + 1013904223u;
        p.push_back(x < w / 2 ? static_cast<uint8_t>(40 + c)
                              : static_cast<uint8_t>(x * 3 + y + c * 50 + (seed >> 29)));
      }
  return p;
}

TEST(PngDeflate, TheFilesDecodeToThePixelsWrittenForEveryKindAndSize) {
  struct Case {
    unsigned w, h;
    LodePNGColorType type;
    unsigned channels;
  };
  for (const Case c :
       {Case{1, 1, LCT_RGBA, 4}, Case{257, 3, LCT_RGBA, 4}, Case{64, 64, LCT_GREY_ALPHA, 2},
        Case{5, 300, LCT_GREY, 1}, Case{33, 17, LCT_RGB, 3}}) {
    const std::vector<uint8_t> pixels = picture(c.w, c.h, c.channels);
    lodepng::State state;
    state.info_raw.colortype = state.info_png.color.colortype = c.type;
    state.encoder.auto_convert = 0;
    useFastTextureEncoding(state.encoder);
    std::vector<uint8_t> png;
    ASSERT_EQ(lodepng::encode(png, pixels.data(), c.w, c.h, state), 0u) << c.w << "x" << c.h;
    std::vector<uint8_t> back;
    unsigned w = 0, h = 0;
    ASSERT_EQ(lodepng::decode(back, w, h, png, c.type, 8), 0u) << c.w << "x" << c.h;
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(back, pixels) << c.w << "x" << c.h;
    // The first IDAT's zlib header: CM 8 (deflate), CINFO 7 (32 KiB), a multiple of 31.
    const unsigned char* chunk =
        lodepng_chunk_find_const(png.data(), png.data() + png.size(), "IDAT");
    ASSERT_NE(chunk, nullptr);
    const unsigned char* data = lodepng_chunk_data_const(chunk);
    EXPECT_EQ(data[0], 0x78);
    EXPECT_EQ((data[0] * 256 + data[1]) % 31, 0);
  }
}

// A flat picture shrinks to a small fraction: the runs are found.
TEST(PngDeflate, AFlatPictureCompressesToAFewBytesARow) {
  const std::vector<uint8_t> flat(size_t{512} * 512 * 4, 90);
  lodepng::State state;
  state.info_raw.colortype = state.info_png.color.colortype = LCT_RGBA;
  state.encoder.auto_convert = 0;
  useFastTextureEncoding(state.encoder);
  std::vector<uint8_t> png;
  ASSERT_EQ(lodepng::encode(png, flat.data(), 512, 512, state), 0u);
  EXPECT_LT(png.size(), flat.size() / 100);
}

}  // namespace
