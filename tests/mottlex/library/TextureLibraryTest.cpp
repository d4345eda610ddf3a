// The texture library's folders, lookups, time stamps and file sizes.
#include "mottlex/library/TextureLibrary.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "AppDataFixture.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "qxwin_test.h"

namespace mottlex {
namespace {

namespace fs = std::filesystem;

// Checks folder creation and path limits, texture lookup, change tracking, time stamps, file sizes
// and the choice of free names. The folder and file tests work on real paths below the test's
// application data folder and hand them to the library as host paths, while the lookup and name
// tests build entries in memory. Two ways of comparing names are kept apart: lookups ignore case,
// but a name counts as taken only when an entry spells it exactly.
class TextureLibrary : public qxtest::AppDataTest {
 protected:
  // A host path to `path`.
  qxshared::OwnedFilePath hostPath(const fs::path& path) {
    qxshared::OwnedFilePath p;
    EXPECT_EQ(sAIFilePath->SetFromString(p.get(), path.string().c_str()), 0);
    return p;
  }
};

TEST_F(TextureLibrary, FoldersAreMadeLevelByLevel) {
  const fs::path textures = appData / "Brivel Graphics" / "Mottlex" / "Textures";
  ASSERT_FALSE(fs::exists(appData / "Brivel Graphics"));
  qxshared::OwnedFilePath folder;
  // Starting from nothing, this one call has to make four levels: Brivel Graphics, Mottlex,
  // Textures and Metadata.
  ASSERT_TRUE(textureMetadataFolder(folder.get()));
  EXPECT_EQ(hostPathToFsPath(folder.get()), textures / "Metadata");
  EXPECT_TRUE(fs::is_directory(textures / "Metadata"));
  ASSERT_TRUE(textureLibraryFolder(folder.get()));
  EXPECT_EQ(hostPathToFsPath(folder.get()), textures);
}

TEST_F(TextureLibrary, FolderPathsAtTheWindowsLimitAreRefused) {
  // "/Brivel Graphics/Mottlex/Textures" adds 33 units; "/Metadata" 9 more.
  const size_t base = appData.u16string().size() + 1;
  // Keeps the unsigned subtractions below from wrapping: 260 - 33 - base and 259 - 33 - 9 - base
  // must stay above zero. The 1 in base is the separator before the added folder name.
  ASSERT_LT(base, 200u);
  // Brings the folder to 260 - 33 = 227 units, so that the Textures path comes to 260.
  const fs::path deep = appData / std::string(260 - 33 - base, 'd');
  fs::create_directories(deep);
  qxwinSetAppDataFolder(deep.u16string().c_str());
  qxshared::OwnedFilePath folder;
  EXPECT_FALSE(textureLibraryFolder(folder.get()));  // 260 units and the terminator
  const fs::path shorter = appData / std::string(259 - 33 - 9 - base, 's');
  fs::create_directories(shorter);
  qxwinSetAppDataFolder(shorter.u16string().c_str());
  // 217 units plus 33 plus 9 make 259, which with the terminator just fills the 260 of MAX_PATH.
  // This is the longest path accepted.
  ASSERT_TRUE(textureMetadataFolder(folder.get()));
  EXPECT_EQ(hostPathToFsPath(folder.get()).u16string().size(), 259u);
}

TEST_F(TextureLibrary, DigestFindsAndNameOnlyBreaksTies) {
  TextureLibraryState library;
  const TextureDigest same{1, 2, 3}, other{9};
  // Entries are found by position below: Maple is 0, Wood 1 and Oak 2.
  auto add = [&](const char16_t* name, const TextureDigest& digest) {
    auto e = std::make_unique<TextureLibraryEntry>();
    pluginbase::copyWide64(name, e->name.data());
    e->digest = digest;
    library.entries.push_back(std::move(e));
  };
  EXPECT_EQ(findLibraryTextureByName(library, u"Wood"), -1);
  add(u"Maple", other);
  add(u"Wood", same);
  add(u"Oak", same);
  const struct {
    TextureDigest digest;
    const char16_t* name;
    int32_t found;
  } cases[] = {
      {same, u"oak", 2},
      {same, u"Pine", 1},
      {same, u"WOOD", 1},
      {other, u"Oak", 0},
      {TextureDigest{7}, u"Wood", -1},
  };
  // Wood and Oak share a digest, so the name picks between them, and "Pine", which fits neither,
  // gets the first, 1. Maple's digest returns 0 even under the name "Oak", and an unknown digest
  // returns -1 although a Wood exists.
  for (const auto& c : cases) EXPECT_EQ(findLibraryTexture(library, c.digest, c.name), c.found);
  EXPECT_EQ(findLibraryTextureByName(library, u"oAK"), 2);
  EXPECT_EQ(findLibraryTextureByName(library, u"Pine"), -1);
}

TEST_F(TextureLibrary, ReservedNamesAndDefaults) {
  const TextureLibraryState library;
  EXPECT_EQ(std::u16string(library.noiseName.data()), u"Noise");
  EXPECT_EQ(std::u16string(library.recentlyUsedName.data()), u"Recently Used");
  EXPECT_EQ(library.currentIndex, -1);
  TextureLibraryEntry e;
  EXPECT_EQ(e.blendMode, 1);
  EXPECT_EQ(e.visible, 1u);
  EXPECT_FALSE(e.sideFileOutdated());
  e.favourite = true;  // only the side file holds the favourite flag
  EXPECT_TRUE(e.sideFileOutdated());
  EXPECT_FALSE(e.imageOutdated());
  // Unlike the favourite flag, the category is kept in the PNG too, so changing it makes the image
  // outdated.
  e.category[0] = u'W';
  EXPECT_TRUE(e.imageOutdated());
}

TEST_F(TextureLibrary, TimeStampIsTheLocalLastWriteTime) {
  const fs::path file = appData / "Wood.png";
  std::ofstream(file) << "x";
  std::tm when{};
  when.tm_year = 2021 - 1900;
  // Months count from 0, so 2 is March and appears as 03 in the stamp.
  when.tm_mon = 2;
  when.tm_mday = 4;
  when.tm_hour = 5;
  when.tm_min = 6;
  when.tm_sec = 7;
  // Lets mktime work out daylight saving itself, so the local hour stays 5 in any time zone.
  when.tm_isdst = -1;
  const utimbuf times{std::mktime(&when), std::mktime(&when)};
  ASSERT_EQ(::utime(file.c_str(), &times), 0);
  TextureLibraryEntry e;
  e.file.emplace(hostPath(file));
  textureFileTimeStamp(e);
  EXPECT_STREQ(e.timeStamp.data(), "20210304-050607");
  // The file does not exist, and the entry keeps the stamp it had rather than getting an empty
  // one.
  e.file.emplace(hostPath(appData / "gone.png"));
  textureFileTimeStamp(e);
  EXPECT_STREQ(e.timeStamp.data(), "20210304-050607");
}

TEST_F(TextureLibrary, FileSizesOf4GiBAndMoreAreUnreadable) {
  const fs::path file = appData / "Big.png";
  std::ofstream(file) << "0123456789";
  EXPECT_EQ(textureFileSize(hostPath(file).get()), 10u);
  fs::resize_file(file, 0xFFFFFFFFull);  // sparse
  EXPECT_EQ(textureFileSize(hostPath(file).get()), 0xFFFFFFFFu);
  // One byte more than 32 bits can hold. The result is 0, the same as for the missing file below,
  // rather than a size cut to its low bits.
  fs::resize_file(file, 0x100000000ull);
  EXPECT_EQ(textureFileSize(hostPath(file).get()), 0u);
  EXPECT_EQ(textureFileSize(hostPath(appData / "gone.png").get()), 0u);
}

// A library holding exactly these names.
TextureLibraryState libraryNamed(std::initializer_list<const char16_t*> names) {
  TextureLibraryState library;
  for (const char16_t* n : names) {
    auto e = std::make_unique<TextureLibraryEntry>();
    // copy adds no terminator, so the name relies on the zeros already in a new entry; the limit
    // of one unit less than the array leaves room for the last of them.
    std::u16string(n).copy(e->name.data(), kTextureNameUnits - 1);
    library.entries.push_back(std::move(e));
  }
  return library;
}

// "oak" is free beside "Oak" although a lookup by name would find that entry, and neither a
// trailing space nor a shared beginning makes two names equal.
TEST(TextureNames, ANameIsFreeOnlyWhenNoEntryCarriesExactlyIt) {
  const TextureLibraryState library = libraryNamed({u"Oak", u"Weathered Wood"});
  struct Case {
    const char16_t* name;
    bool free;
  } const cases[] = {{u"Oak", false},
                     {u"oak", true},
                     {u"Oak ", true},
                     {u"Oa", true},
                     {u"Weathered Wood", false},
                     {u"", true},
                     {u"Weathered", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(isTextureNameFree(library, c.name), c.free);
  }
}

TEST(TextureNames, AConvertedTextureTakesTheFirstFreeNumber) {
  EXPECT_EQ(freeConvertedTextureName(libraryNamed({})), u"Converted");
  EXPECT_EQ(freeConvertedTextureName(libraryNamed({u"converted"})), u"Converted");
  EXPECT_EQ(freeConvertedTextureName(libraryNamed({u"Converted"})), u"Converted [1]");
  // The numbers are tried upwards from 1, whatever the order of the entries: 1 and 2 are taken, 3
  // is the first gap, and the 4 beyond it does not matter.
  EXPECT_EQ(freeConvertedTextureName(
                libraryNamed({u"Converted [2]", u"Converted", u"Converted [1]", u"Converted [4]"})),
            u"Converted [3]");
}

}  // namespace
}  // namespace mottlex
