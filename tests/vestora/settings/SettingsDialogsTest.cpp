// The Save, Manage and Rename dialogs of named effect settings: their name checks, the
// list's renames and deletions on disk, and the Save dialog run from its layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DialogFixture.h"
#include "LabelFit.h"
#include "eve/Layout.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "vestora/settings/SettingsDialogs.h"

namespace vestora {
namespace {

namespace fs = std::filesystem;
using namespace qxdmtest;

// Exercises the name checks and list operations directly on a vector of entries, and the dialogs
// through their real layout files. The fixture backs each entry with a small file in a temporary
// folder, so what applySettingsChanges does can be read from the disk. Renames and deletions first
// change the entries alone and reach the files when they are applied. The dialog tests queue a
// helper with runSoon before they open a modal dialog. The helper then types, reads the items and
// ends the dialog while the opening call is still blocked.
std::string layoutText(const char* file) {
  std::ifstream in(fs::path(QX_SOURCE_DIR) / "vestora" / "resources" / "layouts" / file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SettingsDialogs : public DialogTest {
 protected:
  // The host must be running before its suites can be acquired, so start comes first. The global
  // suite pointers are filled here because the path and string code under test goes through them.
  void SetUp() override {
    start(96);
    // ASSERT_EQ returns from the lambda alone, so after a failed acquisition SetUp still goes on
    // to the next suite. The auto& parameter lets one lambda fill pointers of different suite
    // types.
    auto acquire = [this](const char* name, int32_t version, auto& pointer) {
      const void* p = nullptr;
      ASSERT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
      pointer = static_cast<std::remove_reference_t<decltype(pointer)>>(p);
    };
    acquire(kHostFilePathSuite, kHostFilePathSuiteVersion, sAIFilePath);
    acquire(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString);
    acquire(HostCharacterEncodingSuite::kName, HostCharacterEncodingSuite::kVersion,
            sAICharacterEncoding);
    // The process id keeps test processes that run at the same time apart. Tests within one
    // process share the name, which is why the folder is emptied before it is made.
    dir = fs::temp_directory_path() / ("vestora_dialogs_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The entries carry host paths, so they are dropped before the base class takes its part of
    // the fixture down.
    entries.clear();
    fs::remove_all(dir);
    DialogTest::TearDown();
  }
  // Adds an entry whose file name and display name agree, which is the state of an entry nobody
  // has renamed, and makes its file with the content "x". Entries stay in the order they were
  // added; nothing is sorted here.
  void addEntry(const char16_t* name) {
    entries.emplace_back();
    SettingsFileEntry& e = entries.back();
    pluginbase::copyWide64(name, e.fileName);
    pluginbase::copyWide64(name, e.displayName);
    const fs::path file = dir / fs::path(std::u16string(name));
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // host path is made for it.
    std::ofstream(file) << "x";
    ASSERT_EQ(sAIFilePath->NewFilePath(file.string().c_str(), &e.path), 0);
  }
  std::vector<SettingsFileEntry> entries;
  fs::path dir;
};

TEST_F(SettingsDialogs, NamesAreCheckedAgainstTheSavedOnes) {
  addEntry(u"Offset Settings 1");
  addEntry(u"Wide");
  // Starts as false so that the first check proves the call sets it for a free name.
  bool ok = false;
  EXPECT_EQ(saveNameMessage(u"Offset Settings 2", u"Offset Settings 2", entries, ok), nullptr);
  EXPECT_TRUE(ok);
  // An existing name warns but may be saved over.
  EXPECT_STREQ(saveNameMessage(u"Wide", u"Offset Settings 2", entries, ok),
               qxshared::settingsmessage::kWillOverwrite);
  EXPECT_TRUE(ok);
  // The colon makes the name illegal. Unlike the overwrite warning, this message comes with ok
  // false, so a caller must look at ok and not just at whether there is a message.
  EXPECT_STREQ(saveNameMessage(u"a:b", u"x", entries, ok), qxshared::settingsmessage::kIllegal);
  EXPECT_FALSE(ok);
  // An entry marked as deleted no longer occupies its name, even though its file is still on the
  // disk. The mark is taken back below because the rename checks need "Wide" as a live entry.
  entries[1].deleted = 1;
  EXPECT_EQ(saveNameMessage(u"Wide", u"Offset Settings 2", entries, ok), nullptr);
  entries[1].deleted = 0;
  // Renaming: another entry's name is refused, the old name is no change.
  EXPECT_STREQ(renameNameMessage(u"Wide", u"Offset Settings 1", entries),
               qxshared::settingsmessage::kExists);
  EXPECT_EQ(renameNameMessage(u"Offset Settings 1", u"Offset Settings 1", entries), nullptr);
  EXPECT_EQ(renameNameMessage(u"Narrow", u"Offset Settings 1", entries), nullptr);
  EXPECT_STREQ(renameNameMessage(u"..", u"Offset Settings 1", entries),
               qxshared::settingsmessage::kSystemName);
}

TEST_F(SettingsDialogs, RenamesAndDeletionsReachTheDiskOnlyWhenApplied) {
  addEntry(u"Beta");
  addEntry(u"Gamma");
  addEntry(u"Delta");
  EXPECT_EQ(renameSettingsEntry(entries, 0, u"Beta"), 0u);  // the same name: no change
  EXPECT_EQ(entries[0].renamed, 0);
  // Index 1 is "Gamma". Under its new name it sorts before "Beta" and "Delta", so the list becomes
  // Alpha, Beta, Delta and the call returns the new position 0. Indices taken before a rename may
  // therefore point to other entries afterwards.
  const size_t at = renameSettingsEntry(entries, 1, u"Alpha");
  EXPECT_EQ(at, 0u);  // sorted by display name
  EXPECT_EQ(std::u16string(entries[0].displayName), u"Alpha");
  EXPECT_EQ(std::u16string(entries[2].displayName), u"Delta");
  // Index 2 is "Delta" after the sort. The deletion marks the entry, and the file goes when the
  // changes are applied.
  deleteSettingsEntry(entries, 2);
  EXPECT_TRUE(fs::exists(dir / "Gamma"));  // nothing on disk yet
  applySettingsChanges(entries);
  EXPECT_TRUE(fs::exists(dir / "Alpha"));
  EXPECT_FALSE(fs::exists(dir / "Gamma"));
  EXPECT_FALSE(fs::exists(dir / "Delta"));
  EXPECT_TRUE(fs::exists(dir / "Beta"));
  // A display name that would leave the folder is not applied.
  pluginbase::copyWide64(u"../Out", entries[1].displayName);
  // Sets the flag by hand, since the name was written straight into the entry without
  // renameSettingsEntry. Index 1 is "Beta", whose file must stay where it is.
  entries[1].renamed = 1;
  applySettingsChanges(entries);
  EXPECT_TRUE(fs::exists(dir / "Beta"));
  EXPECT_FALSE(fs::exists(dir.parent_path() / "Out"));
}

// Swaps and chains of renames keep every file with its content; a rename onto a file that
// stays is refused (the file is not replaced) and reported.
TEST_F(SettingsDialogs, RenamesSwapAndChainWithoutLosingOrReplacingFiles) {
  auto content = [&](const char* name) {
    std::ifstream in(dir / name);
    std::string text;
    std::getline(in, text);
    return text;
  };
  // Gives a file its own name as content. addEntry writes the same "x" everywhere, which would not
  // show which file ended up under which name.
  auto write = [&](const char* name) { std::ofstream(dir / name) << name; };
  addEntry(u"A");
  addEntry(u"B");
  addEntry(u"C");
  addEntry(u"Kept");
  for (const char* name : {"A", "B", "C", "Kept"}) write(name);
  // A and B swap; C takes the name "D".
  pluginbase::copyWide64(u"B", entries[0].displayName);
  // The names are written directly because renameSettingsEntry sorts the list, which would move
  // the entries away from the indices used here.
  pluginbase::copyWide64(u"A", entries[1].displayName);
  pluginbase::copyWide64(u"D", entries[2].displayName);
  for (int i = 0; i < 3; ++i) entries[static_cast<size_t>(i)].renamed = 1;
  // Renaming A to B in one step would hit the B that has not moved yet. After a correct swap the
  // file called A holds "B" and the file called B holds "A".
  EXPECT_TRUE(applySettingsChanges(entries));
  EXPECT_EQ(content("A"), "B");
  EXPECT_EQ(content("B"), "A");
  EXPECT_EQ(content("D"), "C");
  EXPECT_FALSE(fs::exists(dir / "C"));

  // "Kept" stays: a rename onto it is refused, and so is the chain that needed that one.
  entries.clear();
  addEntry(u"D");
  addEntry(u"A");
  // The first half left the old content of B in A and that of C in D, and addEntry has just put
  // "x" in both. Fresh contents make an unwanted move visible.
  write("A");
  std::ofstream(dir / "D") << "D";
  pluginbase::copyWide64(u"Kept", entries[0].displayName);
  // D wants "Kept" and A wants "D". Since D cannot move, its name never becomes free, and A has to
  // stay as well.
  pluginbase::copyWide64(u"D", entries[1].displayName);
  entries[0].renamed = entries[1].renamed = 1;
  EXPECT_FALSE(applySettingsChanges(entries));
  EXPECT_EQ(content("Kept"), "Kept");
  EXPECT_EQ(content("D"), "D");
  EXPECT_EQ(content("A"), "A");
  // Nothing was left under a temporary name.
  size_t files = 0;
  for (const auto& f : fs::directory_iterator(dir)) files += f.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 4u);  // A, B, D and Kept
}

TEST_F(SettingsDialogs, TheSaveDialogWarnsRefusesAndEndsWithTheTypedName) {
  addEntry(u"Wide");
  SettingsDialogState state;
  state.entries = &entries;
  pluginbase::copyWide64(u"Offset Settings 2", state.proposedName);
  struct Seen {
    // The first look expects the opposite of both defaults, so it cannot pass on values that were
    // never read.
    bool markerShown = true, okEnabled = false;
    std::string message;
  };
  Seen first, overwrite, refused;
  // Item 5 is the warning marker, item 1 the OK button and item 6 the message under the name.
  auto look = [](ADMDialogRef d, Seen& s) {
    s.markerShown = admItemSuite->IsVisible(admDialogSuite->GetItem(d, 5));
    s.okEnabled = admItemSuite->IsEnabled(admDialogSuite->GetItem(d, 1));
    char text[128] = {};
    admItemSuite->GetText(admDialogSuite->GetItem(d, 6), text, sizeof text);
    s.message = text;
  };
  auto type = [](ADMDialogRef d, const char16_t* text) {
    ADMItemRef field = admDialogSuite->GetItem(d, 4);
    admItemSuite->SetTextW(field, text);
    // Setting the text stands for typing, and the notifier is sent by hand so that the dialog
    // checks the new name.
    admItemSuite->SendNotify(field, "ADM User Changed Notifier");
  };
  // Queued before the modal call because that call does not return until the dialog ends.
  // Capturing locals by reference works since they outlive the call.
  runSoon([&] {
    ADMDialogRef d = QXDM::allDialogs().back();
    look(d, first);
    type(d, u"Wide");
    look(d, overwrite);
    type(d, u"a|b");
    look(d, refused);
    // The trailing spaces are trimmed: the dialog must end with "Mine" as the typed name.
    type(d, u"Mine  ");
    admItemSuite->SendNotify(admDialogSuite->GetItem(d, 1), "ADM User Changed Notifier");
  });
  std::string error;
  const int32_t result =
      Eve::runModalLayoutText(plugin, "QXSaveSettingsDLOG", layoutText("SaveSettings.qxev"),
                              initSaveSettingsDialog, reinterpret_cast<intptr_t>(&state), &error);
  ASSERT_EQ(result, 1) << error;
  EXPECT_FALSE(first.markerShown);
  EXPECT_TRUE(first.okEnabled);
  EXPECT_TRUE(overwrite.markerShown);
  EXPECT_TRUE(overwrite.okEnabled);
  EXPECT_EQ(overwrite.message, qxshared::settingsmessage::kWillOverwrite);
  EXPECT_FALSE(refused.okEnabled);
  EXPECT_EQ(refused.message, qxshared::settingsmessage::kIllegal);
  EXPECT_EQ(std::u16string(state.typedName), u"Mine");
}

// Each message the Save and Rename dialogs show under the name fits its label, at UI
// scales 100 and 150: the label is as wide as the layout makes it, and its lines fit its
// height.
TEST_F(SettingsDialogs, TheNameDialogsMessagesShowWhole) {
  addEntry(u"Wide");
  addEntry(u"Narrow");
  struct Typed {
    const char16_t* name;
    const char* message;
  };
  // Names that both dialogs refuse with the same message, whatever entries exist.
  const Typed refused[] = {
      {u"  ", qxshared::settingsmessage::kEmpty},
      {u"a|b", qxshared::settingsmessage::kIllegal},
      {u"[Default Settings]", qxshared::settingsmessage::kReserved},
      {u"CON", qxshared::settingsmessage::kSystemName},
  };
  const struct {
    const char* layout;
    ADMDialogInitProc init;
    int32_t field, message;
    const char16_t* proposed;  // the proposed name, or the one renamed
    Typed taken;  // a name of another entry
  } dialogs[] = {
      {"SaveSettings.qxev",
       initSaveSettingsDialog,
       4,
       6,
       u"Offset Settings 2",
       {u"Wide", qxshared::settingsmessage::kWillOverwrite}},
      {"RenameSettings.qxev",
       initRenameSettingsDialog,
       5,
       7,
       u"Wide",
       {u"Narrow", qxshared::settingsmessage::kExists}},
  };
  for (int dpi : {96, 144}) {
    // Starts the fixture again at the scale under test: 96 dpi is 100 percent and 144 dpi is 150
    // percent.
    start(dpi);
    for (const auto& dialog : dialogs) {
      SCOPED_TRACE(testing::Message() << dpi << " dpi, " << dialog.layout);
      SettingsDialogState state;
      state.entries = &entries;
      pluginbase::copyWide64(dialog.proposed, state.proposedName);
      std::vector<Typed> cases(std::begin(refused), std::end(refused));
      cases.push_back(dialog.taken);
      std::vector<std::string> shown;
      std::string cut;
      runSoon([&] {
        ADMDialogRef d = QXDM::allDialogs().back();
        ADMItemRef field = admDialogSuite->GetItem(d, dialog.field);
        for (const Typed& c : cases) {
          admItemSuite->SetTextW(field, c.name);
          admItemSuite->SendNotify(field, "ADM User Changed Notifier");
          char text[128] = {};
          admItemSuite->GetText(admDialogSuite->GetItem(d, dialog.message), text, sizeof text);
          shown.push_back(text);
          // Collected after every name, as each message has its own length. The text stays empty
          // as long as no label is cut.
          cut += qxtest::describe(qxtest::cutLabels(d->hwnd));
        }
        // Ends with 2, where OK would give 1, so the result checked below shows that the dialog
        // ran until this call.
        admDialogSuite->EndModal(d, 2, 0);
      });
      std::string error;
      ASSERT_EQ(Eve::runModalLayoutText(plugin, dialog.layout, layoutText(dialog.layout),
                                        dialog.init, reinterpret_cast<intptr_t>(&state), &error),
                2)
          << error;
      // Checked before the loop indexes both vectors. It also fails if the helper stopped early.
      ASSERT_EQ(shown.size(), cases.size());
      for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], cases[i].message);
      EXPECT_EQ(cut, "");
    }
  }
}

TEST_F(SettingsDialogs, TheOtherLayoutsBuild) {
  for (const char* file : {"ManageSettings.qxev", "RenameSettings.qxev"}) {
    std::string error;
    ADMDialogRef d =
        Eve::floatingLayoutText(plugin, file, layoutText(file), 0, nullptr, 0, 0, &error);
    ASSERT_NE(d, nullptr) << file << ": " << error;
    for (int32_t id = 1; id <= 5; ++id) EXPECT_NE(admDialogSuite->GetItem(d, id), nullptr) << id;
    admDialogSuite->Destroy(d);
  }
}

}  // namespace
}  // namespace vestora
