// Scatterly's settings folders over the headless host and the Windows stand-in: the two
// folders made on the way, the names that may become files there (the suite's table of
// typed names), a recorded setting's file that never leaves "UserSettings", and the
// LastUsed files written whole and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AppDataFixture.h"
#include "RgbEntry.h"
#include "SettingsNameCases.h"
#include "plugin_base/QXFile.h"
#include "products/shared/SettingsFolders.h"
#include "scatterly/settings/SettingsFolders.h"

namespace scatterly {
namespace {

namespace fs = std::filesystem;

class ScatterlyFolders : public qxtest::AppDataTest {
 protected:
  fs::path product() const { return appData / "Brivel Graphics" / "Scatterly"; }
};

TEST_F(ScatterlyFolders, BothFoldersAreMadeOnTheWay) {
  qxshared::OwnedFilePath folder;
  ASSERT_TRUE(getSettingsSubfolder(folder.get(), true));
  EXPECT_EQ(hostPathToFsPath(folder.get()), product() / "LastUsed");
  ASSERT_TRUE(getSettingsSubfolder(folder.get(), false));
  EXPECT_EQ(hostPathToFsPath(folder.get()), product() / "UserSettings");
  EXPECT_TRUE(fs::is_directory(product() / "LastUsed"));
  // A file where a folder should be, or no application-data folder: no folder.
  fs::remove_all(product());
  std::ofstream(product()) << "x";
  EXPECT_FALSE(getSettingsSubfolder(folder.get(), true));
  qxwinSetAppDataFolder((appData / "gone").u16string().c_str());
  EXPECT_FALSE(getSettingsSubfolder(folder.get(), false));
}

TEST_F(ScatterlyFolders, NamesAreRefusedAsTheSuiteRefusesThem) {
  for (const qxtest::SettingsNameCase& c : qxtest::kSettingsNameCases) {
    const char* message = nullptr;
    EXPECT_EQ(validateSettingsName(c.name, message), c.message != nullptr)
        << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    if (c.message) EXPECT_STREQ(message, c.message);
  }
}

// A recorded action's setting name becomes a file name behind the kind's prefix; a name
// that would lead elsewhere, or that the suite refuses, gives no file.
TEST_F(ScatterlyFolders, ARecordedSettingStaysInUserSettings) {
  qxshared::OwnedFilePath file;
  ASSERT_TRUE(userSettingsFile(kRotation, "Tilted", file.get()));
  EXPECT_EQ(hostPathToFsPath(file.get()), product() / "UserSettings" / "ROT_Tilted");
  ASSERT_TRUE(userSettingsFile(kLiveEffect, "Wavy Offset", file.get()));
  EXPECT_EQ(hostPathToFsPath(file.get()).parent_path(), product() / "UserSettings");
  for (const char* bad : {"", ".", "..", "../../Vestora/x", "a/b", "a\\b", "CON", "dots.", "trail ",
                          "tab\t", "/etc/passwd"})
    EXPECT_FALSE(userSettingsFile(kColor, bad, file.get())) << bad;
  EXPECT_FALSE(userSettingsFile(9, "Tilted", file.get())) << "no tenth kind";
  EXPECT_FALSE(userSettingsFile(-1, "Tilted", file.get()));
}

TEST_F(ScatterlyFolders, LastUsedFilesAreWrittenWholeAndReadBack) {
  KindSettings record;
  record.kind = kOpacity;
  record.opacity_val_low = 0.25;
  record.opacity_set_values = {0.5, 0.75};
  ASSERT_TRUE(saveLastUsedSettings(record, "SYLastUsed05"));
  EXPECT_TRUE(fs::is_regular_file(product() / "LastUsed" / "SYLastUsed05"));
  KindSettings back;
  ASSERT_TRUE(loadLastUsedSettings(back, "SYLastUsed05"));
  EXPECT_EQ(back.kind, kOpacity);
  EXPECT_EQ(back.opacity_val_low, 0.25);
  EXPECT_EQ(back.opacity_set_values, record.opacity_set_values);
  // A file that is not there leaves the record as it was.
  KindSettings untouched;
  EXPECT_FALSE(loadLastUsedSettings(untouched, "SYLastUsed07"));
  EXPECT_EQ(untouched.kind, kRotation);
  EXPECT_FALSE(saveLastUsedSettings(record, "../SYLastUsed05"));
}

TEST_F(ScatterlyFolders, ALastUsedFileThatDoesNotReadWholeIsKeptBesideTheNextSave) {
  KindSettings record;
  record.kind = kColor;
  record.color_set_values = {qxtest::rgbEntry(1, 0.5, 0)};
  ASSERT_TRUE(saveLastUsedSettings(record, "SYLastUsed06"));
  const fs::path file = product() / "LastUsed" / "SYLastUsed06";
  std::string text;
  {
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The colour list's green is no number: the list does not read whole.
  const size_t green = text.find("0.5");
  ASSERT_NE(green, std::string::npos) << text;
  const std::string damaged = text.substr(0, green) + "x" + text.substr(green + 3);
  std::ofstream(file, std::ios::binary) << damaged;
  KindSettings back;
  EXPECT_FALSE(loadLastUsedSettings(back, "SYLastUsed06"));
  ASSERT_TRUE(saveLastUsedSettings(back, "SYLastUsed06"));
  std::ifstream kept(product() / "LastUsed" / "SYLastUsed06 (damaged)", std::ios::binary);
  ASSERT_TRUE(kept.good()) << "the damaged file is kept beside the new one";
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
}

}  // namespace
}  // namespace scatterly
