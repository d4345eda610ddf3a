// The search files in a roaming folder of the test's own: a restart restores every
// record, last-used files are put back to their kind, the history is read in its order and
// cut to its size, shut-down never loses an entry, and the saved searches' names.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "TextStream.h"
#include "plugin_base/QXFile.h"
#include "seekswap/criteria/CriteriaRows.h"
#include "seekswap/files/SearchFiles.h"

namespace seekswap {
namespace {

namespace fs = std::filesystem;

class SearchFilesTest : public qxtest::AppDataTest {
 protected:
  fs::path lastUsedDir() const { return appData / "Brivel Graphics" / "Seekswap" / "LastUsed"; }
  fs::path userDir() const { return appData / "Brivel Graphics" / "Seekswap" / "UserSettings"; }
  void put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::string text(const SearchCriteria& c) {
    scatterly::TextStream out;
    writeSearchFile(c, RowPictures{}, out);
    return out.text();
  }
  static std::string historyFile(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "SQHistory%03d", i);
    return name;
  }
  // A history entry told apart by its opacity minimum.
  static std::string historyText(int i) { return "any_opacity_min: " + std::to_string(i) + "\n"; }
};

TEST_F(SearchFilesTest, FoldersAreMadeOnTheWay) {
  qxshared::OwnedFilePath folder;
  ASSERT_TRUE(getSearchFolderPath(folder.get(), true));
  EXPECT_EQ(hostPathToFsPath(folder.get()), lastUsedDir());
  ASSERT_TRUE(getSearchFolderPath(folder.get(), false));
  EXPECT_EQ(hostPathToFsPath(folder.get()), userDir());
  EXPECT_TRUE(fs::is_directory(lastUsedDir()));
}

TEST_F(SearchFilesTest, ARestartRestoresEveryRecord) {
  SearchStore store;
  store.panelCriteria.art_kind = kPathKind;
  for (int32_t id : {12, 20, 21}) addAttributeRow(store.panelCriteria, id);
  store.panelCriteria.path_type_open = false;
  store.pictures.strokeGradient[5] = 9;  // no gradient row: not written
  for (int32_t kind = 0; kind < kArtKindCount; ++kind) {
    SearchCriteria& c = store.lastUsed[kind];
    addAttributeRow(c, 0);
    c.any_opacity_min = kind;
  }
  addAttributeRow(store.lastUsed[kRasterKind], 45);
  for (int i = 0; i < 3; ++i) {
    SearchCriteria h;
    addAttributeRow(h, 4);
    h.any_grouped = i % 2;
    store.history.push_back(h);
  }
  const HistorySettings settings{true, 30};
  storeSearches(store, settings);
  EXPECT_TRUE(fs::exists(lastUsedDir() / "SQPanel"));
  EXPECT_TRUE(fs::exists(lastUsedDir() / "SQLastUsed15"));
  EXPECT_TRUE(fs::exists(lastUsedDir() / "SQHistory002"));

  SearchStore back;
  back.historyIndex = 25;  // beyond the three entries read: the last one
  restoreSearches(back, settings);
  EXPECT_EQ(text(back.panelCriteria), text(store.panelCriteria));
  for (int32_t kind = 0; kind < kArtKindCount; ++kind) {
    EXPECT_EQ(text(back.lastUsed[kind]), text(store.lastUsed[kind])) << kind;
  }
  ASSERT_EQ(back.history.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(text(back.history[i]), text(store.history[i]));
  EXPECT_EQ(back.historyIndex, 2);

  // Without the history kept, nothing of it is read.
  SearchStore none;
  restoreSearches(none, HistorySettings{false, 30});
  EXPECT_TRUE(none.history.empty());
}

TEST_F(SearchFilesTest, ALastUsedFileOfAnotherKindIsPutBack) {
  put(lastUsedDir() / "SQLastUsed05",
      "art_kind: group\ngroup_clipping: 1\nany_grouped: 0\nlinked_type_is: 0\n");
  SearchStore store;
  restoreSearches(store, HistorySettings{});
  const SearchCriteria& linked = store.lastUsed[kLinkedKind];
  EXPECT_EQ(linked.art_kind, kLinkedKind);
  // The text's own kind filtered its rows as it was read: only the row for any kind stays,
  // the values stay in the record.
  EXPECT_EQ(linked.attribute_ids, (std::vector<int32_t>{4}));
  EXPECT_TRUE(linked.group_clipping);
  EXPECT_FALSE(linked.linked_type_is);
  EXPECT_FALSE(linked.any_grouped);
}

TEST_F(SearchFilesTest, HistoryInItsOrderCutToItsSize) {
  // Written in a scrambled order, with names that are no history of ours beside them.
  for (int i : {39, 3, 0, 17, 1, 2, 38}) put(lastUsedDir() / historyFile(i), historyText(i));
  for (int i = 4; i < 40; ++i) {
    if (!fs::exists(lastUsedDir() / historyFile(i)))
      put(lastUsedDir() / historyFile(i), historyText(i));
  }
  put(lastUsedDir() / "SQHistoryX", historyText(99));
  fs::create_directories(lastUsedDir() / "SQHistory100");
  SearchStore store;
  store.historyIndex = 25;
  restoreSearches(store, HistorySettings{true, 30});
  ASSERT_EQ(store.history.size(), 30u);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(store.history[i].any_opacity_min, i);
  EXPECT_EQ(store.historyIndex, 25);

  SearchStore ten;
  ten.historyIndex = 25;
  restoreSearches(ten, HistorySettings{true, 10});
  EXPECT_EQ(ten.history.size(), 10u);
  EXPECT_EQ(ten.historyIndex, 9);

  // Shut-down with the ten: the ten are written, then the rest of ours goes.
  storeSearches(ten, HistorySettings{true, 10});
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(fs::exists(lastUsedDir() / historyFile(i))) << i;
  for (int i = 10; i < 40; ++i) EXPECT_FALSE(fs::exists(lastUsedDir() / historyFile(i))) << i;
  EXPECT_TRUE(fs::exists(lastUsedDir() / "SQHistoryX"));  // not a name the history writes
}

TEST_F(SearchFilesTest, ShutDownThatCannotWriteKeepsTheOldHistory) {
  for (int i = 0; i < 5; ++i) put(lastUsedDir() / historyFile(i), historyText(i));
  SearchStore store;
  store.history.resize(2);
  // A folder where the first entry's file should go: that write fails, nothing is deleted.
  fs::remove(lastUsedDir() / historyFile(0));
  fs::create_directories(lastUsedDir() / historyFile(0));
  storeSearches(store, HistorySettings{true, 30});
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(fs::exists(lastUsedDir() / historyFile(i))) << i;
}

// A file that is there but does not read whole gives the default search (a history entry
// is left out), is named for the user and is never written over: the history's entries
// pass over its number, so a second start reads them in their order.
TEST_F(SearchFilesTest, FilesThatDoNotReadWholeGiveTheDefaultAndStay) {
  const std::string cutPanel =
      "art_kind: path\npath_fill_mode: 0\npath_fill_color_mode: 0\npath_fill_color_def:\n"
      "\tcolor_type: rgb\n\tred: 1.000000000000000\n";
  const std::string nanLastUsed = "art_kind: raster\nany_opacity_min: nan\n";
  const std::string badHistory = "any_opacity_min: x\n";
  put(lastUsedDir() / "SQPanel", cutPanel);
  put(lastUsedDir() / "SQLastUsed03", nanLastUsed);
  put(lastUsedDir() / historyFile(0), historyText(0));
  put(lastUsedDir() / historyFile(1), badHistory);
  put(lastUsedDir() / historyFile(2), historyText(2));
  SearchStore store;
  restoreSearches(store, HistorySettings{true, 30});
  EXPECT_EQ(text(store.panelCriteria), "art_kind: any\n");
  EXPECT_EQ(text(store.lastUsed[kRasterKind]), "art_kind: raster\n");
  ASSERT_EQ(store.history.size(), 2u);
  EXPECT_EQ(store.history[1].any_opacity_min, 2.0);
  EXPECT_EQ(store.keptFiles, (std::vector<std::string>{"SQPanel", "SQLastUsed03", historyFile(1)}));
  EXPECT_EQ(searchesNotReadMessage({"SQPanel"}),
            "The search file \"SQPanel\" could not be read whole. It is kept as it is; the "
            "default search is used instead.");

  addAttributeRow(store.panelCriteria, 4);
  SearchCriteria third;
  third.any_opacity_min = 5;
  addAttributeRow(third, 0);
  store.history.push_back(third);
  const std::vector<std::string> unsaved = storeSearches(store, HistorySettings{true, 30});
  EXPECT_EQ(unsaved, (std::vector<std::string>{"SQPanel", "SQLastUsed03"}));
  const auto bytes = [&](const char* name) {
    std::ifstream in(lastUsedDir() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(bytes("SQPanel"), cutPanel);
  EXPECT_EQ(bytes("SQLastUsed03"), nanLastUsed);
  EXPECT_EQ(bytes(historyFile(1).c_str()), badHistory);
  for (int i : {0, 2, 3}) EXPECT_TRUE(fs::exists(lastUsedDir() / historyFile(i))) << i;

  SearchStore again;
  restoreSearches(again, HistorySettings{true, 30});
  ASSERT_EQ(again.history.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(again.history[i].any_opacity_min, (std::array<double, 3>{0, 2, 5})[i]) << i;
}

TEST_F(SearchFilesTest, SavedSearchNames) {
  struct Case {
    const char16_t* name;
    const char* message;  // null: accepted
  };
  const Case cases[] = {
      {u"Stars", nullptr},
      {u"", searchmessage::kEmpty},
      {u"a:b", searchmessage::kIllegal},
      {u"a/b", searchmessage::kIllegal},
      {u"a?b", searchmessage::kIllegal},
      {u"a<b", searchmessage::kIllegal},
      {u"a>b", searchmessage::kIllegal},
      {u"a\\b", searchmessage::kIllegal},
      {u"a*b", searchmessage::kIllegal},
      {u"a|b", searchmessage::kIllegal},
      {u"a\"b", searchmessage::kIllegal},
      {u"tab\tname", searchmessage::kIllegal},
      {u"dots.", searchmessage::kIllegal},
      {u".", searchmessage::kSystemName},
      {u"..", searchmessage::kSystemName},
      {u"CON", searchmessage::kSystemName},
      {u"lpt1.txt", searchmessage::kSystemName},
  };
  for (const Case& c : cases) {
    const char* message = nullptr;
    EXPECT_EQ(validateSearchName(c.name, message), c.message != nullptr);
    if (c.message) EXPECT_STREQ(message, c.message);
    qxshared::OwnedFilePath file;
    EXPECT_EQ(savedSearchPath(c.name, file.get()), c.message == nullptr);
    if (!c.message) EXPECT_EQ(hostPathToFsPath(file.get()).parent_path(), userDir());
  }

  put(userDir() / "Seekswap Search 1", "any_grouped: 1\n");
  put(userDir() / "Seekswap Search 3", "any_grouped: 0\n");
  put(userDir() / ".hidden", "x");
  fs::create_directories(userDir() / "folder");
  SearchStore store;
  rebuildSavedSearchList(store);
  EXPECT_EQ(store.savedSearches.size(), 2u);
  char16_t name[65];
  defaultSearchName(store.savedSearches, name);
  EXPECT_EQ(std::u16string(name), u"Seekswap Search 2");
  defaultSearchName({}, name);
  EXPECT_EQ(std::u16string(name), u"Seekswap Search 1");
}

}  // namespace
}  // namespace seekswap
