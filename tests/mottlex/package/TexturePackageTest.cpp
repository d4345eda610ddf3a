// Package Textures over the headless host's files: the library's PNGs copied byte for byte
// under the library's names, and every way the Package button refuses.
#include "mottlex/package/TexturePackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "TexturePngs.h"
#include "mottlex/library/TextureLibraryLoad.h"

namespace mottlex {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class TexturePackage : public qxtest::AppDataTest {
 protected:
  void SetUp() override {
    AppDataTest::SetUp();
    textures = appData / "Brivel Graphics" / "Mottlex" / "Textures";
    drawings = appData / "Drawings";
    fs::create_directories(textures / "Metadata");
    fs::create_directories(drawings);
    uint8_t shade = 10;
    for (const char* name : {"Oak", "Birch", "Noise"}) {
      const std::vector<uint8_t> png = encodePng({shade, 20, 30, 40}, 2, 2, LCT_GREY, 8);
      std::ofstream(textures / (std::string(name) + ".png"), std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()),
                 static_cast<std::streamsize>(png.size()));
      shade = static_cast<uint8_t>(shade + 10);
    }
    ASSERT_EQ(loadTextureLibrary(library), 0u);
  }
  PackageEntry used(const char16_t* libraryName, const char16_t* documentName) {
    PackageEntry e;
    const int32_t i = findLibraryTextureByName(library, libraryName);
    EXPECT_GE(i, 0);
    e.hash = library.entries[static_cast<size_t>(i)]->digest;
    std::u16string(documentName).copy(e.name.data(), 64);
    return e;
  }
  TextureLibraryState library;
  fs::path textures, drawings;
};

TEST_F(TexturePackage, OneFilePerLibraryTextureUnderItsNameReplacedOnASecondRun) {
  PackageEntry unknown;
  unknown.hash.fill(7);
  std::u16string(u"Lost").copy(unknown.name.data(), 64);
  // Timber has Oak's pixels: packaged as Oak, both counted; Noise is never packaged.
  const std::vector<PackageEntry> entries = {used(u"Oak", u"Oak"), used(u"Oak", u"Timber"),
                                             used(u"Noise", u"Noise"), unknown,
                                             used(u"Birch", u"Birch")};
  EXPECT_TRUE(packageHasUnavailableTextures(library, entries));
  EXPECT_FALSE(packageHasUnavailableTextures(library, {entries[0], entries[4]}));
  const PackageOutcome first =
      packageTextures(library, entries, drawings.u16string(), u"drawing.svg_Textures");
  EXPECT_STREQ(first.alert, packagemessage::kComplete);
  EXPECT_FALSE(first.keepDialogOpen);
  EXPECT_EQ(first.pairs, 3u);
  EXPECT_EQ(first.copied, 3u);
  const fs::path folder = drawings / "drawing.svg_Textures";
  std::vector<std::string> files;
  for (const auto& f : fs::directory_iterator(folder))
    files.push_back(f.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"Birch.png", "Oak.png"}));
  EXPECT_EQ(readFile(folder / "Oak.png"), readFile(textures / "Oak.png"));
  std::ofstream(folder / "Oak.png") << "edited since";
  const PackageOutcome second =
      packageTextures(library, entries, drawings.u16string(), u"drawing.svg_Textures");
  EXPECT_STREQ(second.alert, packagemessage::kComplete);
  EXPECT_EQ(readFile(folder / "Oak.png"), readFile(textures / "Oak.png"));
}

TEST_F(TexturePackage, RefusalsKeepTheDialogOrEndIt) {
  const std::vector<PackageEntry> entries = {used(u"Oak", u"Oak")};
  std::ofstream(drawings / "a file") << "x";
  const std::u16string here = drawings.u16string();
  const std::u16string tooLong(200, u'\u00e9');  // 400 bytes: more than a file name may hold
  const struct {
    std::u16string location, folder;
    bool empty;
    const char* alert;
    bool keepOpen;
  } cases[] = {
      {(drawings / "Nowhere").u16string(), u"P", false, packagemessage::kInvalidLocation, true},
      {(drawings / "a file").u16string(), u"P", false, packagemessage::kInvalidLocation, true},
      {u"", u"P", false, packagemessage::kInvalidLocation, true},
      {here, u"P", true, packagemessage::kNoTextures, false},
      {here, u"a file", false, packagemessage::kFolderIsFile, true},
      {here, u"../Outside", false, packagemessage::kBadFolderName, true},
      {here, u"..", false, packagemessage::kBadFolderName, true},
      {here, u"a/b", false, packagemessage::kBadFolderName, true},
      {here, u"", false, packagemessage::kBadFolderName, true},
      {here, tooLong, false, packagemessage::kFolderNotCreated, true},
  };
  for (const auto& c : cases) {
    const PackageOutcome o = packageTextures(
        library, c.empty ? std::vector<PackageEntry>{} : entries, c.location, c.folder);
    EXPECT_STREQ(o.alert, c.alert) << fs::path(c.location) << " " << fs::path(c.folder);
    EXPECT_EQ(o.keepDialogOpen, c.keepOpen);
    EXPECT_EQ(o.copied, 0u);
  }
  EXPECT_FALSE(fs::exists(appData / "Outside"));
  EXPECT_FALSE(fs::exists(drawings / "P"));
}

TEST(PackageFolderName, TheDocumentNameCutThenTheSuffix) {
  EXPECT_EQ(packageFolderName(u"drawing.svg"), u"drawing.svg_Textures");
  const std::u16string longName(300, u'a');
  EXPECT_EQ(packageFolderName(longName), std::u16string(245, u'a') + u"_Textures");
  EXPECT_EQ(packageFolderName(u""), u"_Textures");
}

}  // namespace
}  // namespace mottlex
