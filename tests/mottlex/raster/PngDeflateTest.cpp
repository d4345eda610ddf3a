// The fast PNG encoding (Sub filter, zlib in runs): the files decode, by the PNG coder's own
// inflate, to the pixels written, for colour and grey, flat areas and noise, one-pixel and
// odd sizes; the stream's header names deflate with a 32 KiB window as the format requires.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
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

namespace {

// A raw chunk (length, type, data, CRC) as the PNG coder makes it.
std::vector<uint8_t> rawChunk(const char* type, const std::string& data) {
  unsigned char* out = nullptr;
  size_t size = 0;
  EXPECT_EQ(lodepng_chunk_create(&out, &size, static_cast<unsigned>(data.size()), type,
                                 reinterpret_cast<const unsigned char*>(data.data())),
            0u);
  std::vector<uint8_t> chunk(out, out + size);
  std::free(out);
  return chunk;
}

struct TextLists {
  std::vector<std::string> text, itext;
};

TextLists listsOf(const LodePNGInfo& info) {
  TextLists l;
  for (size_t i = 0; i < info.text_num; ++i)
    l.text.push_back(std::string(info.text_keys[i]) + '=' + info.text_strings[i]);
  for (size_t i = 0; i < info.itext_num; ++i)
    l.itext.push_back(std::string(info.itext_keys[i]) + '|' + info.itext_langtags[i] + '|' +
                      info.itext_transkeys[i] + '=' + info.itext_strings[i]);
  return l;
}

}  // namespace

// The text chunks read by walking the chunks against those the PNG coder's whole decoding
// reads: tEXt, zTXt and iTXt (compressed or not), before and after the image data, repeated
// keywords, UTF-8; a refused keyword and a file cut short refused by both.
TEST(PngDeflate, TextChunksReadWithoutDecodingAreThoseOfTheWholeDecoding) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> text;
    std::vector<std::pair<std::string, std::string>> itext;
    unsigned textCompression;
    std::string beforeImage;  // a raw chunk placed before IDAT
    bool refused;
  };
  using namespace std::string_literals;
  const std::string longKey(80, 'k');
  const Case cases[] = {
      {{}, {}, 0, {}, false},
      {{{"repeating", "true"}, {"blendmode", "7"}, {"repeating", "false"}},
       {{"category", "H\xC3\xB6lzer"}},
       0,
       {},
       false},
      {{{"Comment", std::string(300, 'x')}, {"blendmode", "3"}},
       {{"category", "Stein"}},
       1,
       {},
       false},
      {{{"blendmode", "12"}}, {{"category", ""}}, 0, "tEXt:repeating\0true"s, false},
      {{}, {}, 0, "iTXt:category\0\0\0de\0Kategorie\0Holz"s, false},
      {{{"blendmode", "1"}}, {}, 0, "tEXt:" + longKey + std::string(1, '\0') + "v", true},
      {{}, {}, 0, std::string("tEXt:") + '\0' + "empty key", true},
  };
  for (const Case& c : cases) {
    lodepng::State state;
    state.info_raw.colortype = state.info_png.color.colortype = LCT_RGBA;
    state.encoder.auto_convert = 0;
    state.encoder.text_compression = c.textCompression;
    for (const auto& [k, v] : c.text) lodepng_add_text(&state.info_png, k.c_str(), v.c_str());
    for (const auto& [k, v] : c.itext)
      lodepng_add_itext(&state.info_png, k.c_str(), "", k.c_str(), v.c_str());
    if (!c.beforeImage.empty()) {
      const size_t colon = c.beforeImage.find(':');
      const std::vector<uint8_t> chunk =
          rawChunk(c.beforeImage.substr(0, colon).c_str(), c.beforeImage.substr(colon + 1));
      state.info_png.unknown_chunks_data[0] =
          static_cast<unsigned char*>(std::malloc(chunk.size()));
      std::memcpy(state.info_png.unknown_chunks_data[0], chunk.data(), chunk.size());
      state.info_png.unknown_chunks_size[0] = chunk.size();
    }
    const std::vector<uint8_t> pixels = picture(9, 7, 4);
    std::vector<uint8_t> png;
    ASSERT_EQ(lodepng::encode(png, pixels.data(), 9, 7, state), 0u);
    // The oracle: the PNG coder's whole decoding.
    lodepng::State whole;
    std::vector<uint8_t> image;
    unsigned w = 0, h = 0;
    const unsigned wholeError = lodepng::decode(image, w, h, whole, png);
    lodepng::State walked;
    ASSERT_EQ(lodepng_inspect(&w, &h, &walked, png.data(), png.size()), 0u);
    const unsigned walkError = mottlex::readPngTextChunks(walked, png.data(), png.size());
    EXPECT_EQ(walkError != 0, c.refused);
    EXPECT_EQ(wholeError != 0, c.refused);
    if (c.refused) continue;
    EXPECT_EQ(listsOf(walked.info_png).text, listsOf(whole.info_png).text);
    EXPECT_EQ(listsOf(walked.info_png).itext, listsOf(whole.info_png).itext);
    EXPECT_EQ(listsOf(walked.info_png).text.size(),
              c.text.size() + (c.beforeImage.rfind("tEXt", 0) == 0 ? 1 : 0));
    // Cut inside the last chunk (IEND): the walk refuses as the decoding does.
    const std::vector<uint8_t> cut(png.begin(), png.end() - 6);
    lodepng::State cutState;
    ASSERT_EQ(lodepng_inspect(&w, &h, &cutState, cut.data(), cut.size()), 0u);
    EXPECT_NE(mottlex::readPngTextChunks(cutState, cut.data(), cut.size()), 0u);
    lodepng::State cutWhole;
    EXPECT_NE(lodepng::decode(image, w, h, cutWhole, cut), 0u);
  }
}
