// A converted raster's crop box, its opacity, the PNG stored for it, its name and the
// command's alerts.
#include "mottlex/convert/RasterTexture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <lodepng.h>

namespace mottlex {
namespace {

// An alpha plane of w x h with the rectangle [l, r) x [t, b) set to `value`.
std::vector<uint8_t> plane(int w, int h, int l, int t, int r, int b, uint8_t value = 255) {
  std::vector<uint8_t> a(static_cast<size_t>(w) * h, 0);
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x) a[static_cast<size_t>(y) * w + x] = value;
  return a;
}

TEST(ConvertedBox, TheBoxHoldsEveryVisiblePixelAndNothingMore) {
  // A transparent border of 10 pixels: 20 fewer columns and rows.
  std::vector<uint8_t> a = plane(60, 40, 10, 10, 50, 30);
  std::optional<VisibleBox> box = visibleBox(a.data(), 60, 40);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->width(), 40);
  EXPECT_EQ(box->height(), 20);
  EXPECT_EQ(box->left, 10);
  EXPECT_EQ(box->top, 10);
  EXPECT_TRUE(boxOpaque(a.data(), 60, *box));

  // Two lone pixels far apart span the box between them; what lies between is clear.
  a = plane(30, 20, 0, 0, 0, 0);
  a[3 * 30 + 25] = 1;
  a[17 * 30 + 2] = 200;
  box = visibleBox(a.data(), 30, 20);
  ASSERT_TRUE(box);
  EXPECT_EQ((std::vector<int>{box->left, box->top, box->right, box->bottom}),
            (std::vector<int>{2, 3, 26, 18}));
  EXPECT_FALSE(boxOpaque(a.data(), 30, *box));

  // One faint pixel inside an opaque box makes it not opaque.
  a = plane(8, 8, 1, 1, 7, 7);
  a[4 * 8 + 4] = 254;
  box = visibleBox(a.data(), 8, 8);
  ASSERT_TRUE(box);
  EXPECT_FALSE(boxOpaque(a.data(), 8, *box));

  // Nothing visible: no box.
  a = plane(5, 5, 0, 0, 0, 0);
  EXPECT_FALSE(visibleBox(a.data(), 5, 5));
}

TEST(ConvertedPng, TheStoredTypeFollowsGreyAndOpaqueAndTheCategoryIsWritten) {
  struct Case {
    bool grey, opaque;
    LodePNGColorType stored;
  } const cases[] = {{true, true, LCT_GREY},
                     {true, false, LCT_GREY_ALPHA},
                     {false, true, LCT_RGB},
                     {false, false, LCT_RGBA}};
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    const size_t channels = c.grey ? 2 : 4;
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 6; ++i)
      for (size_t k = 0; k < channels; ++k)
        pixels.push_back(
            static_cast<uint8_t>(k + 1 == channels ? (c.opaque ? 255 : 40 * i) : 30 * i + k));
    const std::vector<uint8_t> png = convertedTexturePng(pixels, 3, 2, c.grey, c.opaque);
    ASSERT_FALSE(png.empty());
    lodepng::State state;
    state.decoder.read_text_chunks = 1;
    state.info_raw.colortype = c.grey ? LCT_GREY_ALPHA : LCT_RGBA;
    std::vector<uint8_t> back;
    unsigned w = 0, h = 0;
    ASSERT_EQ(lodepng::decode(back, w, h, state, png), 0u);
    EXPECT_EQ(state.info_png.color.colortype, c.stored);
    EXPECT_EQ(state.info_png.color.bitdepth, 8u);
    EXPECT_EQ(w, 3u);
    EXPECT_EQ(h, 2u);
    // Opaque pixels lose nothing when the alpha is not stored.
    EXPECT_EQ(back, pixels);
    // The text is stored uncompressed, as the library's other files carry it.
    const std::string bytes(png.begin(), png.end());
    EXPECT_NE(bytes.find(std::string("iTXtcategory\0\0\0\0category\0Converted Raster Art", 45)),
              std::string::npos);
    ASSERT_EQ(state.info_png.itext_num, 1u);
    EXPECT_STREQ(state.info_png.itext_keys[0], "category");
    EXPECT_STREQ(state.info_png.itext_langtags[0], "");
    EXPECT_STREQ(state.info_png.itext_transkeys[0], "category");
    EXPECT_STREQ(state.info_png.itext_strings[0], "Converted Raster Art");
  }
  EXPECT_TRUE(convertedTexturePng({1, 2}, 2, 1, true, true).empty());  // too few bytes
}

TextureLibraryState libraryNamed(std::initializer_list<const char16_t*> names) {
  TextureLibraryState library;
  for (const char16_t* n : names) {
    auto e = std::make_unique<TextureLibraryEntry>();
    std::u16string(n).copy(e->name.data(), kTextureNameUnits - 1);
    library.entries.push_back(std::move(e));
  }
  return library;
}

TEST(ConvertedName, TheFirstNameFreeInTheLibraryAndOnDisk) {
  const auto none = [](const std::u16string&) { return false; };
  EXPECT_EQ(convertedTextureName(libraryNamed({}), none), u"Converted");
  EXPECT_EQ(convertedTextureName(libraryNamed({u"Converted", u"Converted [1]"}), none),
            u"Converted [2]");
  // A file of the name in the folder, readable or not, is never written over.
  const auto onDisk = [](const std::u16string& n) {
    return n == u"Converted" || n == u"Converted [2]";
  };
  EXPECT_EQ(convertedTextureName(libraryNamed({u"Converted [1]"}), onDisk), u"Converted [3]");
}

TEST(ConversionAlerts, EachOutcomeHasItsText) {
  const std::string same =
      "The raster art was not converted because a texture with the exact same appearance "
      "already exists in your library.";
  struct Case {
    ConversionCounts counts;
    const char* text;  // null: no alert
  } const cases[] = {
      {{1, 0, 0}, nullptr},
      {{3, 0, 0}, nullptr},
      {{1, 1, 1}, same.c_str()},
      {{1, 1, 0}, "The raster art could not be converted."},
      {{2, 2, 0}, "None of the raster art objects could be converted."},
      {{2, 2, 1},
       "None of the raster art objects could be converted, or were not converted because "
       "textures with the exact same appearances already exist in your library."},
      {{2, 1, 1},
       "One or more of the raster art objects were not converted because textures with the "
       "exact same appearances already exist in your library."},
      {{3, 2, 0}, "One or more of the raster art objects could not be converted."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    const std::optional<std::string> text = conversionSummary(c.counts);
    if (c.text == nullptr) EXPECT_FALSE(text);
    else EXPECT_EQ(text.value_or(""), c.text);
  }
  EXPECT_FALSE(tooLargeAlert(3, 0));
  EXPECT_EQ(tooLargeAlert(1, 1).value_or(""),
            "Because textures cannot exceed 16,000 pixels on a side, all of the selected raster "
            "art objects were ignored.");
  EXPECT_EQ(tooLargeAlert(2, 1).value_or(""),
            "Because textures cannot exceed 16,000 pixels on a side, some of the selected raster "
            "art objects were ignored.");
}

}  // namespace
}  // namespace mottlex
