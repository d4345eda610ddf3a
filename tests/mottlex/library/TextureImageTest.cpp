// The library's PNG textures: decoding, the pixel digest, the settings chunks read and
// rewritten, and the noise texture file. Files are made and checked with LodePNG itself.
#include "mottlex/library/TextureImage.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AppDataFixture.h"
#include "TexturePngs.h"
#include "mottlex/library/NoiseTexture.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"

namespace mottlex {
namespace {

namespace fs = std::filesystem;

// Feeds small PNGs built in memory to the texture code and checks the decoded pixels, the digest,
// the settings read from text chunks and the rewritten files. put() stores the bytes in the
// application data folder and returns the path object the loader takes. Rewritten files are read
// back through chunksOf, so the checks rest on what the PNG really holds.
class TextureImage : public qxtest::AppDataTest {
 protected:
  // A second call with the same name replaces the file, which lets the loops reuse one name. The
  // temporary stream closes at the end of its statement, so the file is complete before its path
  // is handed out.
  qxshared::OwnedFilePath put(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path file = appData / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    qxshared::OwnedFilePath p;
    EXPECT_EQ(sAIFilePath->SetFromString(p.get(), file.string().c_str()), 0);
    return p;
  }
};

std::string hex(const TextureDigest& d) {
  std::string s;
  // Two hex digits and the terminator.
  char b[3];
  for (uint8_t u : d) std::snprintf(b, sizeof b, "%02x", u), s += b;
  return s;
}

TEST(TextureDigest, IsSha1OfThePublishedVectors) {
  const std::string abc = "abc", empty;
  EXPECT_EQ(hex(sha1Digest(reinterpret_cast<const uint8_t*>(abc.data()), abc.size())),
            "a9993e364706816aba3e25717850c26c9cd0d89d");
  // A null pointer is accepted with length 0 and gives the digest of the empty message.
  EXPECT_EQ(hex(sha1Digest(nullptr, 0)), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

// Grey sources give two bytes a pixel, grey then alpha; the others give four, RGBA. Samples of 16
// bits keep their high byte, so 0x12 0x34 becomes 0x12. The palette byte 0x1B is 00 01 10 11 in
// bits: at width 2 the pixels use indices 0 and 1, and the last four bits are padding.
TEST_F(TextureImage, DecodesToEightBitGreyAlphaOrRgba) {
  // 2 x 1 pixels each.
  const struct {
    std::vector<uint8_t> raw;
    LodePNGColorType type;
    unsigned depth;
    bool grey;
    std::vector<uint8_t> pixels;
  } cases[] = {
      {{0x12, 0x34, 0xAB, 0xCD}, LCT_GREY, 16, true, {0x12, 255, 0xAB, 255}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, LCT_RGB, 16, false, {1, 3, 5, 255, 7, 9, 11, 255}},
      {{0x1B}, LCT_PALETTE, 2, false, {0, 10, 200, 255, 60, 11, 199, 255}},
      {{9, 200, 8, 100}, LCT_GREY_ALPHA, 8, true, {9, 200, 8, 100}},
  };
  for (const auto& c : cases) {
    const auto file = put("t.png", encodePng(c.raw, 2, 1, c.type, c.depth));
    TextureLibraryEntry e;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(loadTextureImage(file.get(), e, true, false, pixels));
    EXPECT_EQ(pixels, c.pixels);
    EXPECT_EQ(e.grey, c.grey);
    EXPECT_EQ(e.width, 2u);
    // The digest covers the decoded pixels, alpha included, not the bytes of the file.
    EXPECT_EQ(hex(e.digest), hex(sha1Digest(c.pixels.data(), c.pixels.size())));
    e.file.emplace();
    sAIFilePath->CopyFilePath(e.file->get(), file.get());
    // Cleared so that the width of 2 checked below can come only from inspectTexturePng, which
    // finds the PNG through e.file.
    e.width = 0;
    ASSERT_TRUE(inspectTexturePng(e));
    EXPECT_EQ(e.width, 2u);
    EXPECT_EQ(e.grey, c.grey);
  }
  TextureLibraryEntry e;
  std::vector<uint8_t> pixels;
  const auto png = encodePng({1, 2}, 2, 1, LCT_GREY, 8);
  EXPECT_TRUE(loadTextureImage(put("k.png", png).get(), e, false, true, pixels));
  // With the last argument true, the entry keeps the decoded grey and alpha bytes too.
  EXPECT_EQ(e.pixelCache, (std::vector<uint8_t>{1, 255, 2, 255}));
  // The signature (8 bytes) and the header chunk (25) take 33 bytes, so 32 cut the header one byte
  // short.
  EXPECT_FALSE(loadTextureImage(put("short.png", {png.begin(), png.begin() + 32}).get(), e, false,
                                false, pixels));
  auto broken = png;
  // Byte 1 is the 'P' of the PNG signature.
  broken[1] = 'X';
  EXPECT_FALSE(loadTextureImage(put("bad.png", broken).get(), e, false, false, pixels));
}

TEST_F(TextureImage, SettingsChunks) {
  // Each chunk set lists plain text pairs first, then international ones. Without chunks the blend
  // mode is 1. Only the exact text "true" turns repeating on, and the first of two chunks wins.
  // Blend modes are held to 0..16, so 25 gives 16 and -3 gives 0, while text that is no number
  // gives 0, not the default 1. The category is read as UTF-8: the bytes C3 B6 become U+00F6.
  const struct {
    Chunks chunks;
    bool repeating;
    int32_t blend;
    std::u16string category;
  } cases[] = {
      {{}, false, 1, u""},
      {{{{"repeating", "True"}}, {}}, false, 1, u""},
      {{{{"repeating", "true"}, {"repeating", "false"}}, {}}, true, 1, u""},
      {{{{"blendmode", "25"}}, {}}, false, 16, u""},
      {{{{"blendmode", "-3"}}, {}}, false, 0, u""},
      {{{{"blendmode", "x7"}}, {}}, false, 0, u""},
      {{{{"blendmode", "7"}}, {{"category", "H\xC3\xB6lzer"}}}, false, 7, u"H\u00F6lzer"},
  };
  for (const auto& c : cases) {
    const auto file = put("c.png", encodePng({5}, 1, 1, LCT_GREY, 8, c.chunks));
    TextureLibraryEntry e;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(loadTextureImage(file.get(), e, true, false, pixels));
    EXPECT_EQ(e.repeating, c.repeating);
    // Loading sets the working value and its stored twin alike.
    EXPECT_EQ(e.repeatingStored, c.repeating);
    EXPECT_EQ(e.blendMode, c.blend);
    EXPECT_EQ(e.blendModeStored, c.blend);
    EXPECT_EQ(std::u16string(e.categoryStored.data()), c.category);
    EXPECT_EQ(std::u16string(e.category.data()), c.category);
    // The chunks alone, without the pixels, give the same settings.
    const std::vector<uint8_t> bytes = encodePng({5}, 1, 1, LCT_GREY, 8, c.chunks);
    TextureLibraryEntry alone;
    readTextureChunks(bytes.data(), bytes.size(), alone);
    EXPECT_EQ(alone.repeatingStored, c.repeating);
    EXPECT_EQ(alone.blendModeStored, c.blend);
    EXPECT_EQ(std::u16string(alone.categoryStored.data()), c.category);
    EXPECT_EQ(std::u16string(alone.category.data()), c.category);
  }
}

TEST_F(TextureImage, RewriteKeepsTheColourModeAndReplacesTheSettings) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  TextureLibraryEntry off;  // not repeating, blend mode 1, no category
  const auto plain = encodePng({0x1B}, 2, 1, LCT_PALETTE, 2, {{{"Author", "me"}}, {}});
  // Starts as a type the file doesn't have, so the check passes only if chunksOf reports the real
  // one.
  LodePNGColorType type = LCT_RGBA;
  const Chunks a = chunksOf(rewrittenTexturePng(plain, off), &type);
  EXPECT_EQ(type, LCT_PALETTE);
  // Repeating that is off and an empty category leave no chunk, while the blend mode is written
  // even at 1. Foreign chunks such as Author stay.
  EXPECT_EQ(a.text, (Pairs{{"Author", "me"}, {"blendmode", "1"}}));
  EXPECT_TRUE(a.itext.empty());

  TextureLibraryEntry on;
  on.repeating = true;
  on.blendMode = 12;
  pluginbase::copyWide64(u"Stein", on.category.data());
  const auto tagged = encodePng({5}, 1, 1, LCT_GREY, 8,
                                {{{"repeating", "false"}, {"blendmode", "3"}, {"repeating", "x"}},
                                 {{"category", "Holz"}, {"category", "Alt"}}});
  const Chunks b = chunksOf(rewrittenTexturePng(tagged, on), &type);
  EXPECT_EQ(type, LCT_GREY);
  // Existing chunks get the new value in place, duplicates included, so the order and the count
  // stay: three in, three out. A duplicate left alone would still carry an old value.
  EXPECT_EQ(b.text, (Pairs{{"repeating", "true"}, {"blendmode", "12"}, {"repeating", "true"}}));
  EXPECT_EQ(b.itext, (Pairs{{"category", "Stein"}, {"category", "Stein"}}));
  const Chunks c = chunksOf(rewrittenTexturePng(plain, on));
  // Settings the file lacked are added after the chunks it had.
  EXPECT_EQ(c.text, (Pairs{{"Author", "me"}, {"repeating", "true"}, {"blendmode", "12"}}));
  EXPECT_EQ(c.itext, (Pairs{{"category", "Stein"}}));
  // Input that is not a PNG gives an empty result.
  EXPECT_TRUE(rewrittenTexturePng({1, 2, 3}, on).empty());
}

TEST_F(TextureImage, RewriteGoesToTheOwnFileOrTheNamedLibraryFile) {
  TextureLibraryEntry e;
  e.repeating = true;
  e.file.emplace(put("Own.png", encodePng({5}, 1, 1, LCT_GREY, 8)));
  pluginbase::copyWide64(u"Granit", e.name.data());
  // With false the result goes to the library file named after the entry, here Granit.png; with
  // true it goes to the entry's own file.
  rewriteTexturePngMetadata(e, false);
  const fs::path named = appData / "Brivel Graphics" / "Mottlex" / "Textures" / "Granit.png";
  std::ifstream in(named, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // Stops here if the file is missing or empty, since front() below needs at least one chunk.
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(chunksOf(bytes).text.front(),
            (std::pair<std::string, std::string>{"repeating", "true"}));
  rewriteTexturePngMetadata(e, true);
  std::ifstream own(appData / "Own.png", std::ios::binary);
  const std::vector<uint8_t> ownBytes((std::istreambuf_iterator<char>(own)), {});
  // The same pixels and settings give the same bytes for either target.
  EXPECT_EQ(ownBytes, bytes);
  // A name is one file of the folder, never a way out of it.
  pluginbase::copyWide64(u"../Escaped", e.name.data());
  rewriteTexturePngMetadata(e, false);
  // The path "../Escaped" would reach from the Textures folder.
  EXPECT_FALSE(fs::exists(appData / "Brivel Graphics" / "Mottlex" / "Escaped.png"));
}

TEST_F(TextureImage, NoiseTextureFile) {
  writeNoiseTexture(textureLibrary());
  const fs::path file = appData / "Brivel Graphics" / "Mottlex" / "Textures" / "Noise.png";
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
  LodePNGColorType type = LCT_RGBA;
  const Chunks c = chunksOf(png, &type);
  EXPECT_EQ(type, LCT_GREY);
  // The noise file carries no blend mode chunk.
  EXPECT_EQ(c.text, (std::vector<std::pair<std::string, std::string>>{{"repeating", "true"}}));
  EXPECT_EQ(c.itext, (std::vector<std::pair<std::string, std::string>>{{"category", "Noise"}}));
  std::vector<uint8_t> grey;
  unsigned w = 0, h = 0;
  // Decoded to one byte a pixel, so 3000 x 3000 gives 9,000,000 bytes to compare with the
  // generator's output.
  ASSERT_EQ(lodepng::decode(grey, w, h, png, LCT_GREY, 8), 0u);
  EXPECT_EQ(w, 3000u);
  EXPECT_EQ(h, 3000u);
  EXPECT_TRUE(grey == noiseTexturePixels());
}

}  // namespace
}  // namespace mottlex
