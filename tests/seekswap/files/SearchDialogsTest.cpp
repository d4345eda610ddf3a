// The Save, Manage and Rename Search dialogs run from the product's own layouts, answered
// by scripted presses and typing, over the saved searches of an application-data folder
// of the test's own: the proposed name, the overwrite warning, the refused names, a rename
// onto a name in use, renames and deletions reaching the disk only on OK.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "LabelFit.h"
#include "QXDM/Dialog.h"
#include "TextStream.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "qxwin_test.h"
#include "seekswap/criteria/CriteriaRows.h"
#include "seekswap/files/SearchDialogs.h"
#include "seekswap/files/SearchFiles.h"

namespace seekswap {
namespace {

namespace fs = std::filesystem;
using namespace qxdmtest;

// Drives the modal dialogs from inside. Each test first queues a script with runSoon, then calls
// saveSearchFromPanel or manageSearchesFromPanel, which returns only after the script has pressed
// OK (item 1) or Cancel (item 2); the return value is that item's number. The script writes what
// it saw into locals of the test, which are mostly checked once the dialog is gone. Presses and
// typing both reach the dialog as this notifier, sent to the item concerned.
constexpr const char* kChanged = "ADM User Changed Notifier";

class SearchDialogsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Each suite pointer has its own type, so the lambda takes it by reference and casts the
    // untyped suite to whatever type it has. A failed ASSERT in here ends the lambda, not SetUp.
    auto acquire = [this](const char* name, int32_t version, auto& pointer) {
      const void* p = nullptr;
      ASSERT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
      pointer = static_cast<std::remove_reference_t<decltype(pointer)>>(p);
    };
    acquire(kHostFilePathSuite, kHostFilePathSuiteVersion, sAIFilePath);
    acquire(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString);
    acquire(HostCharacterEncodingSuite::kName, HostCharacterEncodingSuite::kVersion,
            sAICharacterEncoding);
    qxhost::Module* module = host.load(QX_SEEKSWAP_TEST_RESOURCES);
    ASSERT_NE(module, nullptr);
    resources = module->ref;
    // Process id and test name keep runs and tests that go on at the same time out of each other's
    // folders; remove_all clears what an earlier run with the same id may have left.
    appData =
        fs::temp_directory_path() / ("seekswap_dialogs_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(appData);
    fs::create_directories(appData);
    qxwinSetAppDataFolder(appData.u16string().c_str());
  }
  void TearDown() override {
    // store is a member and is destroyed only after TearDown, so its entries are dropped here,
    // while the base fixture is still up.
    store.savedSearches.clear();
    qxwinSetAppDataFolder(nullptr);
    fs::remove_all(appData);
    DialogTest::TearDown();
  }
  fs::path userDir() const { return appData / "Brivel Graphics" / "Seekswap" / "UserSettings"; }
  // A file's content is its first name, so a file that was renamed can still be recognised:
  // "Delta" holding "Beta" is the old Beta.
  void put(const std::string& name) {
    fs::create_directories(userDir());
    std::ofstream(userDir() / name) << name;
  }
  // Every file of the user folder with its content.
  std::map<std::string, std::string> files() const {
    // The map sorts by name, so the order in which the folder is walked does not matter. The
    // folder has to exist, as directory_iterator throws otherwise.
    std::map<std::string, std::string> out;
    for (const auto& f : fs::directory_iterator(userDir())) {
      std::ifstream in(f.path(), std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      out[f.path().filename().string()] = s.str();
    }
    return out;
  }
  // The dialog opened last: in Manage's script that is Manage itself, and once Rename is open on
  // top, Rename. A dialog must be open, since back() on an empty list is undefined.
  static ADMDialogRef top() { return QXDM::allDialogs().back(); }
  static ADMItemRef at(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }
  static void type(ADMDialogRef d, int32_t field, const char16_t* text) {
    admItemSuite->SetTextW(at(d, field), text);
    // Sent after the text is set, so the handler finds the new name in the field.
    admItemSuite->SendNotify(at(d, field), kChanged);
  }
  static std::string text(ADMItemRef item) {
    char buffer[256] = {};
    admItemSuite->GetText(item, buffer, sizeof buffer);
    return buffer;
  }
  // What a name dialog shows under its name field.
  struct Shown {
    bool marker = false, message = false, okEnabled = false;
    std::string text;
    // Compares the text as well, so tests clear the text of a hidden message before comparing.
    bool operator==(const Shown&) const = default;
  };
  // Marker and message are items 5 and 6 in the Save dialog, 6 and 7 in Rename; OK is item 1 in
  // both.
  static Shown shown(ADMDialogRef d, int32_t marker, int32_t message) {
    return {admItemSuite->IsVisible(at(d, marker)) != 0,
            admItemSuite->IsVisible(at(d, message)) != 0, admItemSuite->IsEnabled(at(d, 1)) != 0,
            text(at(d, message))};
  }
  static Shown warning(const char* text, bool okEnabled) { return {true, true, okEnabled, text}; }
  static Shown none() { return {false, false, true, ""}; }
  // The Manage dialog's list: each entry's text, in list order.
  static std::vector<std::string> listed(ADMDialogRef d) {
    ADMListRef list = admItemSuite->GetList(at(d, 3));
    std::vector<std::string> out;
    for (int32_t i = 0; i < admListSuite->NumberOfEntries(list); ++i) {
      char buffer[128] = {};
      admEntrySuite->GetText(admListSuite->IndexEntry(list, i), buffer, sizeof buffer);
      out.push_back(buffer);
    }
    return out;
  }
  static std::string active(ADMDialogRef d) {
    ADMEntryRef e = admListSuite->GetActiveEntry(admItemSuite->GetList(at(d, 3)));
    char buffer[128] = {};
    if (e) admEntrySuite->GetText(e, buffer, sizeof buffer);
    return buffer;
  }
  // Selects the entry showing `name`, as a click does (the list then notifies).
  static void pick(ADMDialogRef d, const std::string& name) {
    ADMListRef list = admItemSuite->GetList(at(d, 3));
    const std::vector<std::string> names = listed(d);
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) admEntrySuite->Select(admListSuite->IndexEntry(list, int32_t(i)), 1);
    admItemSuite->SendNotify(at(d, 3), kChanged);
  }
  static bool buttonsEnabled(ADMDialogRef d) {
    return admItemSuite->IsEnabled(at(d, 4)) && admItemSuite->IsEnabled(at(d, 5));
  }

  HostPluginRef resources = nullptr;
  fs::path appData;
  SearchStore store;
};

TEST_F(SearchDialogsTest, SaveProposesTheFirstFreeNameWarnsRefusesAndWritesThePanelsSearch) {
  // Names 1 and 3 are taken, so the first free number is 2.
  put("Seekswap Search 1");
  put("Seekswap Search 3");
  rebuildSavedSearchList(store);
  store.panelCriteria.art_kind = kPathKind;
  for (int32_t id : {12, 20}) addAttributeRow(store.panelCriteria, id);
  std::string proposed;
  struct Typed {
    const char16_t* name;
    Shown expected;
  };
  // Only a taken name warns and still allows OK; blanks alone count as empty. The last entry is
  // what OK finally saves, with its trailing spaces cut: "Mine  " is saved as "Mine".
  const Typed typed[] = {
      {u"Seekswap Search 3", warning(searchmessage::kWillOverwrite, true)},
      {u"   ", warning(searchmessage::kEmpty, false)},
      {u"a:b", warning(searchmessage::kIllegal, false)},
      {u"NUL", warning(searchmessage::kSystemName, false)},
      {u"Seekswap Search 2", none()},
      {u"Mine  ", none()},
  };
  std::vector<Shown> seen;
  Shown first;
  std::string cut;  // labels whose text does not fit them
  runSoon([&] {
    ADMDialogRef d = top();
    proposed = text(at(d, 4));
    first = shown(d, 5, 6);
    for (const Typed& t : typed) {
      type(d, 4, t.name);
      seen.push_back(shown(d, 5, 6));
      cut += qxtest::describe(qxtest::cutLabels(d->hwnd));
    }
    admItemSuite->SendNotify(at(d, 1), kChanged);
  });
  char16_t confirmed[qxshared::kSettingsNameUnits + 1] = {};
  ASSERT_EQ(saveSearchFromPanel(resources, store, confirmed), 1);
  EXPECT_EQ(proposed, "Seekswap Search 2");
  EXPECT_FALSE(first.marker);
  EXPECT_FALSE(first.message);
  ASSERT_EQ(seen.size(), std::size(typed));
  for (size_t i = 0; i < seen.size(); ++i) {
    // The text of a hidden message is whatever was there before: only shown ones count.
    if (!typed[i].expected.message) seen[i].text.clear();
    EXPECT_EQ(seen[i], typed[i].expected) << i;
  }
  EXPECT_EQ(cut, "");
  EXPECT_EQ(std::u16string(confirmed), u"Mine");
  // The file holds what the search file writer gives for the panel's search.
  scatterly::TextStream expected;
  // Written by the same function from the same criteria and pictures, so the test needs no copy of
  // the file format.
  writeSearchFile(store.panelCriteria, store.pictures, expected);
  const std::map<std::string, std::string> after = files();
  // The two files put there and the new one: typing "Seekswap Search 3" on the way did not
  // overwrite it.
  ASSERT_EQ(after.size(), 3u);
  ASSERT_TRUE(after.count("Mine"));
  EXPECT_EQ(after.at("Mine"), expected.text());
  EXPECT_EQ(after.at("Seekswap Search 3"), "Seekswap Search 3");
  EXPECT_EQ(store.savedSearches.size(), 3u);
}

TEST_F(SearchDialogsTest, SaveIntoAFreshFolderMakesItAndCancelWritesNothing) {
  std::string proposed;
  runSoon([&] {
    ADMDialogRef d = top();
    proposed = text(at(d, 4));
    type(d, 4, u"Never");
    admItemSuite->SendNotify(at(d, 2), kChanged);
  });
  EXPECT_EQ(saveSearchFromPanel(resources, store), 2);
  EXPECT_EQ(proposed, "Seekswap Search 1");
  // Either outcome is allowed; testing exists first keeps is_empty from throwing on a missing
  // folder.
  EXPECT_TRUE(!fs::exists(userDir()) || fs::is_empty(userDir()));

  // The proposal is accepted unedited, and after the cancelled run it is number 1 again.
  runSoon([&] { admItemSuite->SendNotify(at(top(), 1), kChanged); });
  EXPECT_EQ(saveSearchFromPanel(resources, store), 1);
  EXPECT_EQ(files().size(), 1u);
  EXPECT_TRUE(files().count("Seekswap Search 1"));
}

TEST_F(SearchDialogsTest, RenameThenDeleteReachTheDiskOnOK) {
  for (const char* name : {"Alpha", "Beta", "Gamma"}) put(name);
  rebuildSavedSearchList(store);
  std::string original, cut;
  Shown collision, free;
  std::vector<std::string> afterRename, afterDelete;
  std::string activeAfterRename, activeAfterDelete;
  // Both start as the opposite of what is expected, so a script that never ran cannot pass.
  bool enabledAtFirst = true, enabledAfterDelete = false;
  runSoon([&] {
    ADMDialogRef d = top();
    enabledAtFirst = buttonsEnabled(d);
    pick(d, "Beta");
    // Queued before Rename is pressed: the press below opens the Rename dialog and returns only
    // when this inner script has closed it.
    runSoon([&] {
      ADMDialogRef r = top();
      original = text(at(r, 3));
      type(r, 5, u"Alpha");
      collision = shown(r, 6, 7);
      cut = qxtest::describe(qxtest::cutLabels(r->hwnd));
      type(r, 5, u"Delta");
      free = shown(r, 6, 7);
      admItemSuite->SendNotify(at(r, 1), kChanged);
    });
    admItemSuite->SendNotify(at(d, 4), kChanged);
    // The list already shows the rename, though the file is still named Beta.
    afterRename = listed(d);
    activeAfterRename = active(d);
    pick(d, "Gamma");
    admItemSuite->SendNotify(at(d, 5), kChanged);
    afterDelete = listed(d);
    activeAfterDelete = active(d);
    enabledAfterDelete = buttonsEnabled(d);
    EXPECT_EQ(files().size(), 3u);  // nothing on disk before OK
    admItemSuite->SendNotify(at(d, 1), kChanged);
  });
  ASSERT_EQ(manageSearchesFromPanel(resources, store), 1);
  EXPECT_FALSE(enabledAtFirst);
  EXPECT_EQ(original, "Original Name: Beta");
  collision.text = collision.message ? collision.text : "";
  EXPECT_EQ(collision, warning(searchmessage::kExists, false));
  EXPECT_EQ(cut, "");
  free.text.clear();
  EXPECT_EQ(free, none());
  EXPECT_EQ(afterRename, (std::vector<std::string>{"Alpha", "Delta", "Gamma"}));
  EXPECT_EQ(activeAfterRename, "Delta");
  EXPECT_EQ(afterDelete, (std::vector<std::string>{"Alpha", "Delta"}));
  EXPECT_EQ(activeAfterDelete, "Delta");  // the deleted one was last: the new last
  EXPECT_TRUE(enabledAfterDelete);
  // Delta holds "Beta", so the file was renamed with its content, and Gamma is gone.
  EXPECT_EQ(files(), (std::map<std::string, std::string>{{"Alpha", "Alpha"}, {"Delta", "Beta"}}));
  ASSERT_EQ(store.savedSearches.size(), 2u);
}

// A name held by an entry marked for deletion is free; Cancel drops every mark, and the
// next Manage dialog starts from the files as they are.
TEST_F(SearchDialogsTest, CancelChangesNothingAndTheNextManageStartsAfresh) {
  for (const char* name : {"Alpha", "Beta"}) put(name);
  rebuildSavedSearchList(store);
  Shown onDeleted;
  bool enabledWhenEmpty = true;
  runSoon([&] {
    ADMDialogRef d = top();
    pick(d, "Alpha");
    admItemSuite->SendNotify(at(d, 5), kChanged);
    pick(d, "Beta");
    runSoon([&] {
      ADMDialogRef r = top();
      type(r, 5, u"Alpha");
      onDeleted = shown(r, 6, 7);
      admItemSuite->SendNotify(at(r, 1), kChanged);
    });
    admItemSuite->SendNotify(at(d, 4), kChanged);
    // This "Alpha" is the renamed Beta: the first one left the list when it was deleted.
    pick(d, "Alpha");
    admItemSuite->SendNotify(at(d, 5), kChanged);
    enabledWhenEmpty = buttonsEnabled(d);
    admItemSuite->SendNotify(at(d, 2), kChanged);
  });
  EXPECT_EQ(manageSearchesFromPanel(resources, store), 2);
  onDeleted.text.clear();
  EXPECT_EQ(onDeleted, none());
  EXPECT_FALSE(enabledWhenEmpty);  // the only entry left was deleted
  // Two deletions and a rename were pending, and neither file has changed its name or content.
  EXPECT_EQ(files(), (std::map<std::string, std::string>{{"Alpha", "Alpha"}, {"Beta", "Beta"}}));

  std::vector<std::string> shownAgain;
  // The test does not rebuild the list in between, so the entries must come back without its help.
  runSoon([&] {
    shownAgain = listed(top());
    admItemSuite->SendNotify(at(top(), 2), kChanged);
  });
  EXPECT_EQ(manageSearchesFromPanel(resources, store), 2);
  // Sorted, because this check is about which names return and not about their order.
  std::sort(shownAgain.begin(), shownAgain.end());
  EXPECT_EQ(shownAgain, (std::vector<std::string>{"Alpha", "Beta"}));
}

}  // namespace
}  // namespace seekswap
