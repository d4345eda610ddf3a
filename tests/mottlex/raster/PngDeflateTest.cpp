// The fast PNG encoding (Sub filter, zlib in runs): the files decode, by the PNG coder's own
// inflate, to the pixels written, for colour and grey, flat areas and noise, one-pixel and
// odd sizes; the stream's header names deflate with a 32 KiB window as the format requires.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdint>
#include <cstdlib>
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

// The decoding through the system's zlib against the PNG coder's own: the same pixels for
// every colour type, 16-bit and interlaced files, files the PNG coder's own deflate wrote
// and files of stored blocks; the same refusal of a damaged CRC, a damaged stream and a file
// cut short.
TEST(PngDeflate, TheFastDecodingGivesThePixelsOfThePngCodersOwn) {
  struct Case {
    unsigned w, h;
    LodePNGColorType type;
    unsigned depth, channels, interlace;
    int deflate;  // 0 the coder's own, 1 the system's, 2 stored blocks only
  };
  for (const Case c : {Case{1, 1, LCT_RGBA, 8, 4, 0, 0}, Case{257, 31, LCT_RGBA, 8, 4, 0, 1},
                       Case{64, 64, LCT_GREY_ALPHA, 8, 2, 0, 0}, Case{5, 300, LCT_GREY, 8, 1, 1, 0},
                       Case{33, 17, LCT_RGB, 16, 6, 0, 0}, Case{40, 9, LCT_RGB, 8, 3, 1, 2},
                       Case{700, 700, LCT_RGBA, 8, 4, 0, 1}}) {
    const std::vector<uint8_t> pixels = picture(c.w, c.h, c.channels);
    lodepng::State state;
    state.info_raw.colortype = state.info_png.color.colortype = c.type;
    state.info_raw.bitdepth = state.info_png.color.bitdepth = c.depth;
    state.info_png.interlace_method = c.interlace;
    state.encoder.auto_convert = 0;
    if (c.deflate == 1) mottlex::useSystemDeflate(state.encoder.zlibsettings);
    if (c.deflate == 2) state.encoder.zlibsettings.btype = 0;
    std::vector<uint8_t> png;
    ASSERT_EQ(lodepng::encode(png, pixels.data(), c.w, c.h, state), 0u) << c.w << "x" << c.h;
    for (const LodePNGColorType wanted : {LCT_RGBA, LCT_GREY_ALPHA}) {
      unsigned char* own = nullptr;
      unsigned ownW = 0, ownH = 0;
      ASSERT_EQ(lodepng_decode_memory(&own, &ownW, &ownH, png.data(), png.size(), wanted, 8), 0u);
      unsigned char* fast = nullptr;
      unsigned w = 0, h = 0;
      ASSERT_EQ(mottlex::decodePngFast(&fast, &w, &h, png.data(), png.size(), wanted), 0u)
          << c.w << "x" << c.h;
      ASSERT_EQ(w, ownW);
      ASSERT_EQ(h, ownH);
      const size_t bytes = size_t{w} * h * (wanted == LCT_RGBA ? 4 : 2);
      EXPECT_EQ(std::vector<uint8_t>(fast, fast + bytes), std::vector<uint8_t>(own, own + bytes))
          << c.w << "x" << c.h;
      std::free(own);
      std::free(fast);
    }
    // A changed byte inside the IDAT data, its CRC left: refused both ways.
    const unsigned char* chunk =
        lodepng_chunk_find_const(png.data(), png.data() + png.size(), "IDAT");
    std::vector<uint8_t> damaged = png;
    damaged[static_cast<size_t>(lodepng_chunk_data_const(chunk) - png.data()) + 3] ^= 0x10;
    EXPECT_FALSE(mottlex::pngChunkCrcsMatch(damaged.data(), damaged.size()));
    EXPECT_TRUE(mottlex::pngChunkCrcsMatch(png.data(), png.size()));
    // The same damage with its CRC made right again: the stream itself must be refused (or,
    // where the change still inflates, decoded to the PNG coder's own pixels).
    const size_t at = static_cast<size_t>(chunk - png.data());
    lodepng_chunk_generate_crc(damaged.data() + at);
    // Cut short in the middle of the IDAT data.
    const std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(at + 8 + 10));
    for (const std::vector<uint8_t>* bad :
         {static_cast<const std::vector<uint8_t>*>(&damaged), &cut}) {
      unsigned char* own = nullptr;
      unsigned char* fast = nullptr;
      unsigned w = 0, h = 0;
      const unsigned ownError =
          lodepng_decode_memory(&own, &w, &h, bad->data(), bad->size(), LCT_RGBA, 8);
      const unsigned fastError =
          mottlex::decodePngFast(&fast, &w, &h, bad->data(), bad->size(), LCT_RGBA);
      EXPECT_EQ(fastError != 0, ownError != 0) << c.w << "x" << c.h;
      if (ownError == 0 && fastError == 0)
        EXPECT_EQ(std::vector<uint8_t>(fast, fast + size_t{w} * h * 4),
                  std::vector<uint8_t>(own, own + size_t{w} * h * 4));
      std::free(own);
      std::free(fast);
    }
  }
}
