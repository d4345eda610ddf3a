// Settings folders, their listing, default names and the names a user may type.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AppDataFixture.h"
#include "SettingsNameCases.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/SettingsFolders.h"

namespace qxshared {
namespace {

namespace fs = std::filesystem;

// Adds nothing to its base. It inherits appData, the application-data folder that all expected
// paths here are built from.
class SettingsFolders : public qxtest::AppDataTest {};

// Product folder first, then the settings folder inside it. Both sit under "Brivel Graphics" in
// the application-data folder.
const SettingsFolder kOffsets{"Vestora", "QXOffsetSettings"};
const SettingsFolder kArchitect{"Vestora", "QXArchitectSettings"};
const SettingsFolder kSplatter{"Vestora", "QXSplatterSettings"};

TEST_F(SettingsFolders, FoldersAreMadeOnTheWayAndListedWithoutHiddenItems) {
  OwnedFilePath folder;
  // This call also creates the missing folders on the path. The files below can only be written
  // because it has run.
  ASSERT_TRUE(getSettingsFolder(kOffsets, folder.get()));
  const fs::path offsets = appData / "Brivel Graphics" / "Vestora" / "QXOffsetSettings";
  EXPECT_EQ(hostPathToFsPath(folder.get()), offsets);
  ASSERT_TRUE(getSettingsFolder({"Mottlex", "Presets"}, folder.get()));
  EXPECT_EQ(hostPathToFsPath(folder.get()), appData / "Brivel Graphics" / "Mottlex" / "Presets")
      << "every product has a folder of its own";

  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the listing.
  std::ofstream(offsets / "Wide") << "a";
  std::ofstream(offsets / ".hidden") << "b";
  std::ofstream(offsets / "Wide.tmp12-3") << "c";  // a save that never finished
  fs::create_directory(offsets / "Sub");
  // Four items are in the folder and one is listed: the dot name, the unfinished save and the
  // subfolder are left out.
  std::vector<OwnedFilePath> files = listSettingsFiles(kOffsets);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(hostPathToFsPath(files[0].get()).filename(), "Wide");
  std::vector<SettingsFileEntry> entries = settingsEntries(kOffsets);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(std::u16string(entries[0].fileName), u"Wide");
  EXPECT_EQ(std::u16string(entries[0].displayName), u"Wide");
  EXPECT_EQ(hostPathToFsPath(entries[0].path), offsets / "Wide");

  // Without the application-data folder there is no settings folder and no list.
  qxwinSetAppDataFolder((appData / "gone").u16string().c_str());
  // The folder named "gone" was never made. A missing application-data folder is an error and is
  // not created, unlike the folders below it.
  EXPECT_FALSE(getSettingsFolder(kOffsets, folder.get()));
  EXPECT_TRUE(listSettingsFiles(kOffsets).empty());
  // A file where a folder should be: no folder either.
  qxwinSetAppDataFolder(appData.u16string().c_str());
  // Works because kArchitect has not been asked for yet in this test: its folder does not exist,
  // while the parent "Vestora" does, so a file can take the name.
  std::ofstream(appData / "Brivel Graphics" / "Vestora" / "QXArchitectSettings") << "x";
  EXPECT_FALSE(getSettingsFolder(kArchitect, folder.get()));
}

TEST_F(SettingsFolders, TypedNamesAreRefusedWithTheirMessage) {
  using namespace settingsmessage;
  for (const qxtest::SettingsNameCase& c : qxtest::kSettingsNameCases) {
    const char* message = nullptr;
    // The return value is true when the name is refused, and the message is then set. In the case
    // table a null message marks a name that must be accepted.
    EXPECT_EQ(validateSettingsName(c.name, message), c.message != nullptr)
        << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    if (c.message) EXPECT_STREQ(message, c.message);
  }
  // Trailing blanks are removed before the test: blanks alone are an empty name.
  char16_t typed[] = u"   ";
  // Trims in place, so the text has to be a writable array and not a pointer to a literal.
  pluginbase::trimTrailingBlanks(typed);
  const char* message = nullptr;
  EXPECT_TRUE(validateSettingsName(typed, message));
  EXPECT_STREQ(message, kEmpty);
}

TEST_F(SettingsFolders, FilePathsStayInsideTheirFolder) {
  OwnedFilePath file;
  ASSERT_TRUE(settingsFilePathW(kSplatter, u"Mine", file.get()));
  EXPECT_EQ(hostPathToFsPath(file.get()),
            appData / "Brivel Graphics" / "Vestora" / "QXSplatterSettings" / "Mine");
  // Joining an absolute path to a folder with std::filesystem drops the folder, and ".." climbs
  // out of it. Both separators and the empty name are refused too, so a result is always a file
  // directly in the folder.
  for (const char16_t* bad : {u"..", u"../Mine", u"/etc/passwd", u"a\\b", u""})
    EXPECT_FALSE(settingsFilePathW(kSplatter, bad, file.get()));
}

TEST_F(SettingsFolders, DefaultNamesTakeTheFirstFreeNumber) {
  // Builds a list in which only the file names are filled in, which is all the numbering needs.
  auto entries = [](std::initializer_list<const char16_t*> names) {
    std::vector<SettingsFileEntry> list(names.size());
    size_t i = 0;
    for (const char16_t* n : names) pluginbase::copyWide64(n, list[i++].fileName);
    return list;
  };
  // One unit more than the longest name, for the terminator.
  char16_t name[kSettingsNameUnits + 1];
  makeDefaultSettingsName("Offset", {}, name);
  EXPECT_EQ(std::u16string(name), u"Offset Settings 1");
  makeDefaultSettingsName("Offset", entries({u"Offset Settings 1", u"Offset Settings 2"}), name);
  EXPECT_EQ(std::u16string(name), u"Offset Settings 3");
  // Number 2 is taken but 1 is free, so the answer is 1: gaps are filled, and the number is not
  // the highest plus one.
  makeDefaultSettingsName("Offset", entries({u"Offset Settings 2"}), name);
  EXPECT_EQ(std::u16string(name), u"Offset Settings 1");
}

}  // namespace
}  // namespace qxshared
