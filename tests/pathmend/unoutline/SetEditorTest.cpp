// The unoutline set editor's work on the sets and their files, without its window: the lists
// it shows, adding and removing by selection, switching with changes, saving, Save As over an
// existing name, renaming and deleting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "pathmend/unoutline/SetEditor.h"

namespace pathmend {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class SetEditing : public qxtest::AppDataTest {
 protected:
  fs::path folder() const {
    return appData / "Brivel Graphics" / "Pathmend" / "PathmendUnoutlineSets";
  }
  void put(const char* name, const std::string& text) {
    fs::create_directories(folder());
    std::ofstream(folder() / name, std::ios::binary) << text;
  }
  std::string contents(const char* name) {
    std::ifstream in(folder() / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static Names fontsOf(const UnoutlineSet& s) { return s.fontNames(); }
  static std::vector<int32_t> flagsOf(const UnoutlineSet& s) {
    std::vector<int32_t> flags;
    for (const UnoutlineSetFont& f : s.fonts) flags.push_back(f.flag);
    return flags;
  }
  static std::u16string nameOf(const UnoutlineSet& s) { return s.name.data(); }

  const Names usable{"Sans", "Serif", "Mono", "Bold"};
};

TEST(SetEditorLists, TheAvailableNamesAndTheNextSelection) {
  std::vector<UnoutlineSet> sets(2);
  sets[0].fonts = {{"Gone", 0}, {"Serif", 0}};
  sets[1].fonts = {{"Alpha", 0}};
  // In the host's order until a set adds its names, then sorted after each set.
  EXPECT_EQ(editorFontNamesFor({"Sans", "Mono"}, {}), (Names{"Sans", "Mono"}));
  EXPECT_EQ(editorFontNamesFor({"Sans", "Serif", "Mono"}, sets),
            (Names{"Alpha", "Gone", "Mono", "Sans", "Serif"}));

  struct Case {
    std::vector<bool> rows;
    int32_t next;
  };
  const std::vector<Case> cases = {
      {{}, -1},
      {{false, false}, -1},
      {{true, false, false}, 1},
      {{false, true, false, true, false}, 4},
      {{false, true, true}, 0},  // the last row chosen: the last one not chosen
      {{false, true, false, true}, 2},
      {{true, true}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(nextSelectedRow(c.rows), c.next);
}

TEST_F(SetEditing, AddAndRemoveFollowTheSelection) {
  std::vector<UnoutlineSet> sets;
  SetEditor e(sets, editorFontNamesFor(usable, sets));
  e.choose(-1);
  EXPECT_FALSE(e.canSaveAs());
  e.add({"Serif", "Bold"});
  EXPECT_EQ(fontsOf(e.working), (Names{"Bold", "Serif"}));  // sorted by name
  EXPECT_EQ(flagsOf(e.working), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(e.available(), (Names{"Sans", "Mono"}));
  e.add({"Mono"});
  EXPECT_EQ(fontsOf(e.working), (Names{"Bold", "Mono", "Serif"}));
  EXPECT_EQ(flagsOf(e.working), (std::vector<int32_t>{0, 1, 0}));
  EXPECT_TRUE(e.canSaveAs());
  EXPECT_FALSE(e.canSave()) << "a new set has no file to save to";
  EXPECT_TRUE(e.modified());
  EXPECT_FALSE(e.canRenameOrDelete());
  e.add({"Sans"});
  EXPECT_FALSE(e.canAdd());

  e.select({true, false, true, false});  // Bold and Sans
  EXPECT_EQ(e.remove(), (Names{"Bold", "Sans"}));
  EXPECT_EQ(fontsOf(e.working), (Names{"Mono", "Serif"}));
  EXPECT_EQ(flagsOf(e.working), (std::vector<int32_t>{0, 1}));  // the one after Sans
  e.select({false, true});
  e.remove();  // the last one: the last one not selected becomes the selection
  EXPECT_EQ(flagsOf(e.working), std::vector<int32_t>{1});
  e.remove();
  EXPECT_FALSE(e.canRemove());
  EXPECT_FALSE(e.canSaveAs());
}

TEST_F(SetEditing, SwitchingSaveAsOverAnExistingNameAndSave) {
  put("Job Fonts", "version: 1\nSans\nSerif\n");
  std::vector<UnoutlineSet> sets = loadUnoutlineSets();
  SetEditor e(sets, editorFontNamesFor(usable, sets));
  e.choose(0);
  EXPECT_FALSE(e.modified());
  EXPECT_TRUE(e.canRenameOrDelete());
  e.add({"Mono"});
  // Switching now asks first (the window's confirmation); the set edited so far is kept
  // until the user continues.
  EXPECT_TRUE(e.modified());
  EXPECT_TRUE(e.canSave());
  EXPECT_EQ(std::u16string(e.proposedName().data()), u"Job Fonts");
  ASSERT_TRUE(e.save());
  EXPECT_EQ(contents("Job Fonts"), "version: 1\nMono\nSans\nSerif\n");
  EXPECT_FALSE(e.modified());
  EXPECT_EQ(fontsOf(sets[0]), (Names{"Mono", "Sans", "Serif"}));

  // Save As under another letter case writes that set's file, under its own name.
  e.choose(-1);
  e.add({"Bold"});
  EXPECT_EQ(std::u16string(e.proposedName().data()), u"Pathmend Unoutline Set 1");
  ASSERT_TRUE(e.saveAs(u"job fonts"));
  EXPECT_EQ(contents("Job Fonts"), "version: 1\nBold\n");
  EXPECT_FALSE(fs::exists(folder() / "job fonts") &&
               !fs::equivalent(folder() / "job fonts", folder() / "Job Fonts"));
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(e.current, 0);
  EXPECT_EQ(nameOf(e.working), u"Job Fonts");
  EXPECT_EQ(flagsOf(e.working), std::vector<int32_t>{1});  // the selection kept
  EXPECT_FALSE(e.modified());

  ASSERT_TRUE(e.saveAs(u"Second"));
  EXPECT_EQ(sets.size(), 2u);
  EXPECT_EQ(nameOf(sets[e.current]), u"Second");
  EXPECT_FALSE(e.saveAs(u"[All]"));
}

TEST_F(SetEditing, RenameIsRefusedOverAnotherAndTheChosenSetFollows) {
  put("Alpha", "version: 1\nSans\n");
  put("Beta", "version: 1\nSerif\nMono\n");
  std::vector<UnoutlineSet> sets = loadUnoutlineSets();
  SetEditor e(sets, editorFontNamesFor(usable, sets));
  StoredName chosen{};
  storeName(chosen, u"Beta");
  e.choose(1);
  e.select({false, true});
  EXPECT_FALSE(e.rename(u"alpha", chosen));  // another set's name, in any case
  EXPECT_FALSE(e.rename(u"CON", chosen));
  EXPECT_EQ(nameOf(sets[1]), u"Beta");
  ASSERT_TRUE(e.rename(u"Aardvark", chosen));
  EXPECT_EQ(std::u16string(chosen.data()), u"Aardvark");
  EXPECT_EQ(nameOf(sets[0]), u"Aardvark");  // sorted by name
  EXPECT_EQ(nameOf(sets[1]), u"Alpha");
  EXPECT_EQ(e.current, 0);
  EXPECT_EQ(flagsOf(e.working), (std::vector<int32_t>{0, 1}));
  EXPECT_TRUE(fs::exists(folder() / "Aardvark"));
  EXPECT_FALSE(fs::exists(folder() / "Beta"));
  // A set the preferences do not use leaves their choice alone.
  e.choose(1);
  ASSERT_TRUE(e.rename(u"Zulu", chosen));
  EXPECT_EQ(std::u16string(chosen.data()), u"Aardvark");
  // A file that went away cannot be moved: nothing changes.
  fs::remove(folder() / "Zulu");
  EXPECT_FALSE(e.rename(u"Yankee", chosen));
  EXPECT_EQ(nameOf(sets[1]), u"Zulu");
}

TEST_F(SetEditing, DeletingTheLastAndTheOnlySet) {
  put("Alpha", "version: 1\nSans\n");
  put("Beta", "version: 1\nSerif\n");
  std::vector<UnoutlineSet> sets = loadUnoutlineSets();
  SetEditor e(sets, editorFontNamesFor(usable, sets));
  e.choose(1);
  ASSERT_TRUE(e.deleteCurrent());
  EXPECT_FALSE(fs::exists(folder() / "Beta"));
  EXPECT_EQ(e.current, 0);  // the list got shorter: its last set
  EXPECT_EQ(nameOf(e.working), u"Alpha");
  ASSERT_TRUE(e.deleteCurrent());
  EXPECT_TRUE(sets.empty());
  EXPECT_EQ(e.current, -1);  // "[New Set]"
  EXPECT_TRUE(e.working.fonts.empty());
  EXPECT_EQ(e.saved.name[0], 0);
  EXPECT_FALSE(e.deleteCurrent());
}

}  // namespace
}  // namespace pathmend
