// "Manage Settings" and "Rename Settings" from Scatterly's own layouts, answered by scripted
// presses and typing, over the saved settings of an application-data folder of the test's
// own: the list's "<kind>: <name>" texts, a rename onto a name of the same kind refused
// (another kind's is free), rename then delete reaching the disk only on OK, a chain of
// renames that swaps two files, and Cancel changing nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxwin_test.h"
#include "scatterly/settings/ManageSettingsDialog.h"

namespace scatterly {
namespace {

namespace fs = std::filesystem;
using qxdmtest::runSoon;

constexpr const char* kChanged = "ADM User Changed Notifier";

class ManageSettingsDialogTest : public qxdmtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    auto acquire = [this](const char* name, int32_t version, auto& pointer) {
      const void* p = nullptr;
      ASSERT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
      pointer = static_cast<std::remove_reference_t<decltype(pointer)>>(p);
    };
    acquire(kHostFilePathSuite, kHostFilePathSuiteVersion, sAIFilePath);
    acquire(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString);
    acquire(HostCharacterEncodingSuite::kName, HostCharacterEncodingSuite::kVersion,
            sAICharacterEncoding);
    qxhost::Module* module = host.load(QX_SCATTERLY_TEST_RESOURCES);
    ASSERT_NE(module, nullptr);
    resources = module->ref;
    appData =
        fs::temp_directory_path() / ("scatterly_manage_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(appData);
    fs::create_directories(appData);
    qxwinSetAppDataFolder(appData.u16string().c_str());
  }
  void TearDown() override {
    qxwinSetAppDataFolder(nullptr);
    fs::remove_all(appData);
    DialogTest::TearDown();
  }
  fs::path folder() const { return appData / "Brivel Graphics" / "Scatterly" / "UserSettings"; }
  // A file whose content is its own first name, so that moves can be traced.
  void put(const std::string& name) {
    fs::create_directories(folder());
    std::ofstream(folder() / name) << name;
  }
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const auto& f : fs::directory_iterator(folder())) {
      std::ifstream in(f.path(), std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      out[f.path().filename().string()] = s.str();
    }
    return out;
  }
  std::optional<std::vector<SavedSetting>> run() {
    return runManageSettingsDialog(resources, listSavedSettings());
  }

  static ADMDialogRef top() { return QXDM::allDialogs().back(); }
  static ADMItemRef at(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }
  static void press(ADMDialogRef d, int32_t id) { admItemSuite->SendNotify(at(d, id), kChanged); }
  static std::string text(ADMItemRef item) {
    char buffer[256] = {};
    admItemSuite->GetText(item, buffer, sizeof buffer);
    return buffer;
  }
  static ADMListRef list(ADMDialogRef d) { return admItemSuite->GetList(at(d, manageitem::kList)); }
  // The list's texts in list order.
  static std::vector<std::string> listed(ADMDialogRef d) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < admListSuite->NumberOfEntries(list(d)); ++i) {
      char buffer[128] = {};
      admEntrySuite->GetText(admListSuite->IndexEntry(list(d), i), buffer, sizeof buffer);
      out.push_back(buffer);
    }
    return out;
  }
  static std::string active(ADMDialogRef d) {
    ADMEntryRef e = admListSuite->GetActiveEntry(list(d));
    char buffer[128] = {};
    if (e) admEntrySuite->GetText(e, buffer, sizeof buffer);
    return buffer;
  }
  // Selects the entry showing `shown`, as a click does (the list then notifies).
  static void pick(ADMDialogRef d, const std::string& shown) {
    const std::vector<std::string> names = listed(d);
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == shown)
        admEntrySuite->Select(admListSuite->IndexEntry(list(d), int32_t(i)), 1);
    press(d, manageitem::kList);
  }
  static bool buttonsEnabled(ADMDialogRef d) {
    return admItemSuite->IsEnabled(at(d, manageitem::kRename)) &&
           admItemSuite->IsEnabled(at(d, manageitem::kDelete));
  }
  // Types a name into the Rename dialog on top.
  static void type(const char16_t* name) {
    admItemSuite->SetTextW(at(top(), renameitem::kName), name);
    press(top(), renameitem::kName);
  }
  // What the Rename dialog shows under its field: the message (empty when hidden) and OK.
  struct Shown {
    std::string message;
    bool okEnabled = false;
    bool operator==(const Shown&) const = default;
  };
  static Shown shown() {
    ADMDialogRef r = top();
    const bool visible = admItemSuite->IsVisible(at(r, renameitem::kMessage)) &&
                         admItemSuite->IsVisible(at(r, renameitem::kWarningPicture));
    return {visible ? text(at(r, renameitem::kMessage)) : "",
            admItemSuite->IsEnabled(at(r, renameitem::kOK)) != 0};
  }
  // Renames the entry showing `from` to `to` through the Rename dialog, answered with OK.
  static void rename(ADMDialogRef d, const std::string& from, const char16_t* to) {
    pick(d, from);
    runSoon([to] {
      type(to);
      press(top(), renameitem::kOK);
    });
    press(d, manageitem::kRename);
  }
  static std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  HostPluginRef resources = nullptr;
  fs::path appData;
};

TEST_F(ManageSettingsDialogTest, RenamesCollideWithinTheKindAndRenameThenDeleteReachTheDiskOnOK) {
  for (const char* name : {"ROT_A", "ROT_C", "CLR_A", "CLR_B"}) put(name);
  std::vector<std::string> first, afterRename, afterDelete;
  std::string original, activeAfterRename, activeAfterDelete;
  std::vector<Shown> seen;
  bool enabledAtFirst = true, enabledOnPick = false;
  std::map<std::string, std::string> beforeOK;
  runSoon([&] {
    ADMDialogRef d = top();
    first = listed(d);
    enabledAtFirst = buttonsEnabled(d);
    pick(d, "Rotation: A");
    enabledOnPick = buttonsEnabled(d);
    runSoon([&] {
      original = text(at(top(), renameitem::kOriginalName));
      for (const char16_t* name : {u"C", u"B", u"A", u"a/b", u"D"}) {
        type(name);
        seen.push_back(shown());
      }
      press(top(), renameitem::kOK);
    });
    press(d, manageitem::kRename);
    afterRename = listed(d);
    activeAfterRename = active(d);
    press(d, manageitem::kDelete);  // the renamed entry, still selected
    afterDelete = listed(d);
    activeAfterDelete = active(d);
    beforeOK = files();
    press(d, manageitem::kOK);
  });
  const std::optional<std::vector<SavedSetting>> after = run();
  ASSERT_TRUE(after);
  EXPECT_EQ(sorted(first),
            (std::vector<std::string>{"Color: A", "Color: B", "Rotation: A", "Rotation: C"}));
  EXPECT_FALSE(enabledAtFirst);
  EXPECT_TRUE(enabledOnPick);
  EXPECT_EQ(original, "Original Name: A");
  EXPECT_EQ(seen, (std::vector<Shown>{
                      {kRenameCollision, false},  // another Rotation setting
                      {"", true},  // only a Color setting has it
                      {"", true},  // its own name
                      {"That settings file name contains an illegal character.", false},
                      {"", true},
                  }));
  // The list is sorted by the new file names after a rename, the renamed entry selected.
  EXPECT_EQ(afterRename,
            (std::vector<std::string>{"Color: A", "Color: B", "Rotation: C", "Rotation: D"}));
  EXPECT_EQ(activeAfterRename, "Rotation: D");
  EXPECT_EQ(afterDelete, (std::vector<std::string>{"Color: A", "Color: B", "Rotation: C"}));
  EXPECT_EQ(activeAfterDelete, "Rotation: C");  // the deleted one was last
  EXPECT_EQ(beforeOK.size(), 4u) << "nothing reaches the disk before OK";
  EXPECT_EQ(files(), (std::map<std::string, std::string>{
                         {"CLR_A", "CLR_A"}, {"CLR_B", "CLR_B"}, {"ROT_C", "ROT_C"}}));
  EXPECT_EQ(after->size(), 3u);
}

// A chain of renames that swaps two settings (A to T, B to A, T to B) moves both files
// without losing either.
TEST_F(ManageSettingsDialogTest, AChainOfRenamesSwapsTwoFiles) {
  for (const char* name : {"SCA_A", "SCA_B"}) put(name);
  std::vector<std::string> shownBeforeOK;
  runSoon([&] {
    ADMDialogRef d = top();
    rename(d, "Scaling: A", u"T");
    rename(d, "Scaling: B", u"A");
    rename(d, "Scaling: T", u"B");
    shownBeforeOK = listed(d);
    press(d, manageitem::kOK);
  });
  ASSERT_TRUE(run());
  EXPECT_EQ(shownBeforeOK, (std::vector<std::string>{"Scaling: A", "Scaling: B"}));
  EXPECT_EQ(files(), (std::map<std::string, std::string>{{"SCA_A", "SCA_B"}, {"SCA_B", "SCA_A"}}));
}

TEST_F(ManageSettingsDialogTest, CancelChangesNothingOnDisk) {
  for (const char* name : {"OPC_A", "OPC_B"}) put(name);
  runSoon([&] {
    ADMDialogRef d = top();
    rename(d, "Opacity: A", u"X");
    pick(d, "Opacity: B");
    press(d, manageitem::kDelete);
    press(d, manageitem::kCancel);
  });
  EXPECT_FALSE(run());
  EXPECT_EQ(files(), (std::map<std::string, std::string>{{"OPC_A", "OPC_A"}, {"OPC_B", "OPC_B"}}));
}

}  // namespace
}  // namespace scatterly
