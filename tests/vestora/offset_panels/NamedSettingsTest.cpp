// Named settings of the panels in the settings folders: the list skips what is no
// setting without deleting it, saving refuses reserved and unusable names, managing
// deletes and renames, and loading restores the panel parameters in a fresh panel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "OffsetPanelFixture.h"
#include "qxhost/UI.h"
#include "vestora/offset/panels/BlockShadowPanel.h"
#include "vestora/effect_panels/EffectSettingsList.h"
#include "vestora/offset/panels/OffsetPanel.h"

namespace vestora {
namespace {

namespace fs = std::filesystem;

// The application data folder is redirected to a temporary folder, where the tests place settings
// files by hand. Panels then list, save, load and manage them, with callbacks standing in for the
// save and manage dialogs. Results are read from the panel's list and parameters, from the files
// on disk and from the host's alerts. The redirection has to be in place before a panel touches
// its settings, so the setup does it ahead of the test body.
class NamedSettings : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The process number keeps test processes that run at the same time out of each other's files;
    // what an earlier process with the same number left is deleted next.
    appData = fs::temp_directory_path() / ("qx_vop_named_" + std::to_string(::getpid()));
    fs::remove_all(appData);
    fs::create_directories(appData);
    qxwinSetAppDataFolder(appData.u16string().c_str());
    qxhost::ui::clearAlerts();
  }
  void TearDown() override {
    // The redirection ends before the folder is deleted, so nothing is still pointed at it.
    qxwinSetAppDataFolder(nullptr);
    fs::remove_all(appData);
    PanelTest::TearDown();
  }
  fs::path folder(const char* name) { return appData / "Brivel Graphics" / "Vestora" / name; }
  void touch(const fs::path& file, const std::string& text = "") {
    // Opening a file for writing does not create its folders, so they are made first.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // A set makes the comparison independent of the order in which the list holds the files.
  static std::set<std::u16string> names(const std::vector<SettingsFileEntry>& list) {
    std::set<std::u16string> out;
    for (const SettingsFileEntry& e : list) out.insert(e.fileName);
    return out;
  }
  // A save dialog that confirms `name` and remembers what it proposed.
  std::function<int32_t(std::vector<SettingsFileEntry>&, const char16_t*, char16_t*)> confirm(
      std::u16string name) {
    // The callback writes the name and its terminator into the caller's buffer, which has to hold
    // one unit more than the name, and returns 1 for confirmed.
    return [this, name](std::vector<SettingsFileEntry>&, const char16_t* p, char16_t* out) {
      proposed = p;
      std::copy(name.begin(), name.end(), out);
      out[name.size()] = 0;
      return 1;
    };
  }

  fs::path appData;
  std::u16string proposed;
};

TEST_F(NamedSettings, ListSkipsReservedFilesWithoutDeletingThem) {
  const fs::path dir = folder("QXOffsetSettings");
  for (const char* name : {"Mine", "[Default Settings]", ".hidden", "Other", "trailing."})
    touch(dir / name);
  // A folder is no setting either, whatever its name.
  fs::create_directories(dir / "Folder");
  OffsetPanel panel;
  panel.fillSettings();
  EXPECT_EQ(names(panel.settingsList), (std::set<std::u16string>{u"Mine", u"Other"}));
  EXPECT_TRUE(fs::exists(dir / "[Default Settings]"));
}

TEST_F(NamedSettings, SaveRefusesUnusableNamesAndLoadsInAFreshPanel) {
  touch(folder("QXOffsetSettings") / "QX Offset Settings 1");
  touch(folder("QXOffsetSettings") / "QX Offset Settings 2");
  OffsetPanel panel;
  panel.fillSettings();
  panel.params.stepCount = 7;
  panel.params.distance = 3;
  // At scale 2 the distance of 3 is written as 6, while the step count is no length and is written
  // as it is.
  panel.documentScale = 2;
  // The names cover a reserved one, two with path separators, an empty one and a hidden one. Each
  // has to give exactly one alert, hence the clearing per round.
  for (const char16_t* bad : {u"[Default Settings]", u"../escape", u"a/b", u"", u".hidden"}) {
    qxhost::ui::clearAlerts();
    panel.settingsFolder.saveDialog = confirm(bad);
    EXPECT_FALSE(panel.saveSettings());
    ASSERT_EQ(qxhost::ui::alerts().size(), 1u);
    EXPECT_EQ(qxhost::ui::alerts()[0].text, "Could not save settings.");
  }
  // Numbers 1 and 2 are taken by the files made above, so the next free one is proposed. The
  // refused saves did not use it up.
  EXPECT_EQ(proposed, u"QX Offset Settings 3");
  EXPECT_FALSE(fs::exists(folder("QXOffsetSettings") / "[Default Settings]"));

  panel.settingsFolder.saveDialog = confirm(u"Wide steps");
  ASSERT_TRUE(panel.saveSettings());
  // The two files from the start and the new one: saving brings the list up to date without
  // another fill.
  EXPECT_EQ(panel.settingsList.size(), 3u);

  // Another panel, as after a restart, in a document of another scale.
  OffsetPanel fresh;
  fresh.fillSettings();
  // The entry is looked up by name, as its position in the list is not something to rely on.
  const auto it = std::find_if(
      fresh.settingsList.begin(), fresh.settingsList.end(),
      [](const SettingsFileEntry& e) { return std::u16string(e.fileName) == u"Wide steps"; });
  ASSERT_NE(it, fresh.settingsList.end());
  ASSERT_TRUE(fresh.loadSettings(static_cast<size_t>(it - fresh.settingsList.begin())));
  EXPECT_EQ(fresh.params.stepCount, 7);
  EXPECT_DOUBLE_EQ(fresh.params.distance, 6);  // written as 6, read in a document of scale 1

  // A file that is gone gives the load alert and leaves the panel alone.
  fs::remove(folder("QXOffsetSettings") / "Wide steps");
  qxhost::ui::clearAlerts();
  // The value differs from the 7 in the deleted file, so a load that changed the record before
  // failing would show.
  fresh.params.stepCount = 2;
  // The list was not filled again, so it still has the entry although its file is gone.
  EXPECT_FALSE(fresh.loadSettings(static_cast<size_t>(it - fresh.settingsList.begin())));
  ASSERT_EQ(qxhost::ui::alerts().size(), 1u);
  EXPECT_EQ(qxhost::ui::alerts()[0].text, "Could not load QX Offset settings.");
  EXPECT_EQ(fresh.params.stepCount, 2);
}

TEST_F(NamedSettings, MissingGradientIsReportedByName) {
  const uint64_t forged = 0x1234;
  std::string hex;
  for (int i = 0; i < 8; ++i) {
    char b[3];
    // The bytes are written lowest first: 0x1234 becomes "34", "12" and then six times "00".
    std::snprintf(b, sizeof b, "%02X", static_cast<unsigned>(forged >> (8 * i) & 0xFF));
    hex += b;
  }
  std::string name = "47006F006E006500";  // "Gone" in UTF-16
  // The name field is 256 hex digits, which is 64 UTF-16 units; the zeros after "Gone" end the
  // string.
  name += std::string(256 - name.size(), '0');
  touch(folder("QXOffsetSettings") / "Gradient",
        "stroke_color_from_gradient: 1\nstroke_gradient_def:\n\tstroke_gradient_handle: " + hex +
            "\n\tstroke_gradient_name: " + name + "\nstep_count: 5\n");
  OffsetPanel panel;
  panel.fillSettings();
  ASSERT_EQ(panel.settingsList.size(), 1u);
  // The missing gradient is reported but does not fail the load.
  ASSERT_TRUE(panel.loadSettings(0));
  ASSERT_EQ(qxhost::ui::alerts().size(), 1u);
  EXPECT_EQ(qxhost::ui::alerts()[0].text,
            "A gradient named 'Gone' does not exist. The default gradient will be used instead.");
  EXPECT_EQ(panel.params.strokeGradient.reference(), 0u);
  // The step count stands after the gradient in the file, so reading went on past it.
  EXPECT_EQ(panel.params.stepCount, 5);
}

TEST_F(NamedSettings, ManageDeletesAndRenames) {
  const fs::path dir = folder("QXBlockShadowSettings");
  for (const char* n : {"Keep", "Drop", "Rename", "Escape"}) touch(dir / n);
  BlockShadowPanel panel;
  panel.fillSettings();
  ASSERT_EQ(panel.settingsList.size(), 4u);
  panel.settingsFolder.manageDialog = [](std::vector<SettingsFileEntry>& list) {
    for (SettingsFileEntry& e : list) {
      const std::u16string n = e.fileName;
      auto rename = [&](const char16_t* to) {
        // Only the flag and the display name change; the file name keeps the old name, which still
        // identifies the file.
        e.renamed = 1;
        std::u16string t = to;
        std::copy(t.begin(), t.end() + 1, e.displayName);
      };
      if (n == u"Drop") e.deleted = 1;
      if (n == u"Rename") rename(u"Renamed");
      if (n == u"Escape") rename(u"../Outside");
    }
    // The changes marked in the list count only if the dialog is confirmed.
    return 1;
  };
  ASSERT_TRUE(panel.manageSettings());
  // "Drop" is gone and "Rename" has its new name. "Escape" keeps its old one, because a new name
  // that leads out of the folder is refused for that entry alone.
  EXPECT_EQ(names(panel.settingsList), (std::set<std::u16string>{u"Keep", u"Renamed", u"Escape"}));
  // This is where "../Outside" would have ended up, one level above the settings folder.
  EXPECT_FALSE(fs::exists(dir.parent_path() / "Outside"));
}

}  // namespace
}  // namespace vestora
