// The Manage Textures dialog's edits on the library and its files.
#include "mottlex/library/LibraryEdits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "AppDataFixture.h"
#include "TexturePngs.h"
#include "mottlex/library/TextureLibraryLoad.h"

namespace mottlex {
namespace {

namespace fs = std::filesystem;

// Writes four small grey PNGs into the application data folder, loads them as a library, then
// hands edit records to applyManagedTextureEdits and checks the entries, the files on disk and the
// document callbacks. keep() fills a record with an entry's present settings, so a test changes
// just the field it is about. Records point at entries the library owns, so they are built after
// the load and before the edits run.
class LibraryEdits : public qxtest::AppDataTest {
 protected:
  void SetUp() override {
    AppDataTest::SetUp();
    textures = appData / "Brivel Graphics" / "Mottlex" / "Textures";
    fs::create_directories(textures / "Metadata");
    // The first pixel runs 10, 20, 30, 40 over the four files, so their pixels, and with them
    // their digests, differ.
    uint8_t shade = 10;
    for (const char* name : {"Oak", "Birch", "Cedar", "Maple"})
      std::ofstream(textures / (std::string(name) + ".png"), std::ios::binary) << [&] {
        const std::vector<uint8_t> png = encodePng({shade, 20, 30, 40}, 2, 2, LCT_GREY, 8);
        shade = static_cast<uint8_t>(shade + 10);
        return std::string(png.begin(), png.end());
      }();
    ASSERT_EQ(loadTextureLibrary(library), 0u);
    ASSERT_EQ(library.entries.size(), 4u);
  }
  TextureLibraryEntry* entry(const char16_t* name) {
    const int32_t i = findLibraryTextureByName(library, name);
    return i < 0 ? nullptr : library.entries[static_cast<size_t>(i)].get();
  }
  LibraryEditRecord keep(const char16_t* name, const char16_t* newName) {
    LibraryEditRecord r;
    r.entry = entry(name);
    EXPECT_NE(r.entry, nullptr);
    // At most size() - 1 characters are copied, so a long name is cut instead of running past the
    // array.
    std::u16string(newName).copy(r.newName.data(), r.newName.size() - 1);
    r.category = r.entry->category;
    r.repeating = r.entry->repeating;
    r.favourite = r.entry->favourite;
    r.blendMode = r.entry->blendMode;
    return r;
  }
  std::u16string names() const {
    std::u16string out;
    for (const auto& e : library.entries) out += std::u16string(e->name.data()) + u",";
    return out;
  }
  // The fixture writes PNGs alone; a .txmeta found here was made by the library code.
  bool hasFiles(const std::string& name) const {
    return fs::exists(textures / (name + ".png")) &&
           fs::exists(textures / "Metadata" / (name + ".txmeta"));
  }
  TextureLibraryState library;
  fs::path textures;
};

TEST_F(LibraryEdits, DeleteSettingsAndRenamesReachTheFilesAndTheDocument) {
  library.currentName = entry(u"Oak")->name;
  library.currentDigest = entry(u"Oak")->digest;
  // Copied before the edits, for comparison with the digest the rename callback receives.
  const TextureDigest oakDigest = library.currentDigest;
  std::vector<LibraryEditRecord> edits;
  LibraryEditRecord drop = keep(u"Cedar", u"Cedar");
  drop.remove = true;
  edits.push_back(drop);
  LibraryEditRecord favourite = keep(u"Birch", u"birch");  // by case alone: not renamed
  favourite.favourite = true;
  favourite.blendMode = 7;
  edits.push_back(favourite);
  edits.push_back(keep(u"Oak", u"Ash"));
  std::vector<std::tuple<TextureDigest, std::u16string, std::u16string>> renamed;
  int rebinds = 0;
  const DocumentTextureEffects document{
      [&](const TextureDigest& d, const char16_t* from, const char16_t* to) {
        renamed.emplace_back(d, from, to);
      },
      [&](const TextureLibraryState&) { ++rebinds; }};
  // The result counts the edits that failed: 0 here, 3 in the next test.
  EXPECT_EQ(applyManagedTextureEdits(library, edits, document), 0u);
  EXPECT_TRUE(edits.empty());
  EXPECT_EQ(names(), u"Ash,Birch,Maple,");  // sorted by name
  EXPECT_FALSE(fs::exists(textures / "Cedar.png"));
  EXPECT_FALSE(fs::exists(textures / "Metadata" / "Cedar.txmeta"));
  EXPECT_TRUE(hasFiles("Ash"));
  EXPECT_FALSE(fs::exists(textures / "Oak.png"));
  EXPECT_TRUE(hasFiles("Birch"));
  EXPECT_TRUE(entry(u"Birch")->favourite);
  EXPECT_EQ(entry(u"Birch")->blendMode, 7);
  EXPECT_EQ(std::u16string(library.currentName.data()), u"Ash");
  // The current texture follows its rename: Ash sorts first, so its index is 0.
  EXPECT_EQ(library.currentIndex, 0);
  ASSERT_EQ(renamed.size(), 1u);
  EXPECT_EQ(renamed[0], std::make_tuple(oakDigest, std::u16string(u"Oak"), std::u16string(u"Ash")));
  // Three edits, yet the rebind callback runs once for the whole batch.
  EXPECT_EQ(rebinds, 1);
}

TEST_F(LibraryEdits, ARenameThatCannotMoveKeepsTheNameAndTheFiles) {
  // A file of the new name is there already; a name that would leave the folder.
  std::ofstream(textures / "Pine.png") << "taken";
  std::vector<LibraryEditRecord> edits = {keep(u"Maple", u"Pine"), keep(u"Oak", u"../Oak")};
  std::ofstream(textures / "Metadata" / "Birch2.txmeta") << "taken";
  edits.push_back(keep(u"Birch", u"Birch2"));  // the PNG moves, its side file cannot
  int renames = 0;
  EXPECT_EQ(applyManagedTextureEdits(
                library, edits,
                {[&](const TextureDigest&, const char16_t*, const char16_t*) { ++renames; }, {}}),
            3u);
  // A failed rename must not reach the document, which would then refer to a name the library
  // doesn't have.
  EXPECT_EQ(renames, 0);
  EXPECT_EQ(names(), u"Birch,Cedar,Maple,Oak,");
  for (const char* name : {"Maple", "Oak", "Birch"}) EXPECT_TRUE(hasFiles(name)) << name;
  // Birch.png has to be moved back once its side file is refused, or the pair would be split over
  // two names.
  EXPECT_FALSE(fs::exists(textures / "Birch2.png"));
  // This is where "../Oak" would land, one level above Textures.
  EXPECT_FALSE(fs::exists(appData / "Brivel Graphics" / "Mottlex" / "Oak.png"));
}

}  // namespace
}  // namespace mottlex
