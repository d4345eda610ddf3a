// PNG files for the library tests, made and read back with LodePNG itself.
#pragma once

#include <gtest/gtest.h>
#include <lodepng.h>

#include <string>
#include <utility>
#include <vector>

namespace mottlex {

// Builds PNG bytes in memory with chosen text chunks and reads such chunks back, so that a test
// can compare what went in with what came out. Both functions pass the chunks as key and value
// pairs, with tEXt and iTXt entries kept apart.
struct Chunks {
  std::vector<std::pair<std::string, std::string>> text, itext;
};

inline std::vector<uint8_t> encodePng(const std::vector<uint8_t>& raw, unsigned w, unsigned h,
                                      LodePNGColorType type, unsigned depth,
                                      const Chunks& chunks = {}) {
  lodepng::State state;
  state.info_raw.colortype = type;
  state.info_raw.bitdepth = depth;
  state.info_png.color.colortype = type;
  state.info_png.color.bitdepth = depth;
  // The raw pixels and the PNG each need the palette, with equal entries so that indices stay as
  // given; index 2 is (120, 12, 198), opaque.
  if (type == LCT_PALETTE) {
    for (unsigned i = 0; i < 4; ++i) {
      lodepng_palette_add(&state.info_raw, 60 * i, 10 + i, 200 - i, 255);
      lodepng_palette_add(&state.info_png.color, 60 * i, 10 + i, 200 - i, 255);
    }
  }
  // Otherwise LodePNG may choose a smaller colour type than the one asked for.
  state.encoder.auto_convert = 0;
  for (const auto& [k, v] : chunks.text) lodepng_add_text(&state.info_png, k.c_str(), v.c_str());
  for (const auto& [k, v] : chunks.itext)
    lodepng_add_itext(&state.info_png, k.c_str(), "", k.c_str(), v.c_str());
  std::vector<uint8_t> png;
  EXPECT_EQ(lodepng::encode(png, raw.data(), w, h, state), 0u);
  return png;
}

inline Chunks chunksOf(const std::vector<uint8_t>& png, LodePNGColorType* type = nullptr) {
  lodepng::State state;
  state.decoder.color_convert = 0;
  std::vector<uint8_t> image;
  unsigned w = 0, h = 0;
  // ASSERT_EQ cannot be used in a function that returns a value, so a failed decode is reported
  // and the test runs on.
  EXPECT_EQ(lodepng::decode(image, w, h, state, png), 0u);
  if (type) *type = state.info_png.color.colortype;
  Chunks c;
  for (size_t i = 0; i < state.info_png.text_num; ++i)
    c.text.emplace_back(state.info_png.text_keys[i], state.info_png.text_strings[i]);
  for (size_t i = 0; i < state.info_png.itext_num; ++i)
    c.itext.emplace_back(state.info_png.itext_keys[i], state.info_png.itext_strings[i]);
  return c;
}

}  // namespace mottlex
