// The profile editor's work on the profile list and the profile files, without its window.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "pathmend/dialogs/ProfileEditor.h"
#include "pathmend/helpers/Routines.h"
#include "plugin_base/TextHelpers.h"

namespace pathmend {
namespace {

namespace fs = std::filesystem;

// The list starts with the reserved profile at index 0, as the editor expects, and saved profiles
// follow it from index 1. The tests write real files through the editor, then check the list in
// memory and the folder against each other, so a change that updates only one of them shows up.
class ProfileEditing : public qxtest::AppDataTest {
 protected:
  // The base class's SetUp has to run as well, since this override replaces it.
  void SetUp() override {
    AppDataTest::SetUp();
    list.push_back(checkAllIssuesProfile(options));
  }
  fs::path folder() const { return appData / "Brivel Graphics" / "Pathmend" / "PathmendProfiles"; }
  std::vector<int32_t> operations(const CheckupProfile& p) const {
    std::vector<int32_t> ops;
    for (const CheckupEntry& e : p.entries) ops.push_back(e.operation);
    return ops;
  }
  // Starts at index 1 to leave out the reserved profile, so an empty result means that no saved
  // profile is left.
  std::vector<std::u16string> names() const {
    std::vector<std::u16string> out;
    for (size_t i = 1; i < list.size(); ++i) out.emplace_back(list[i].name.data());
    return out;
  }
  // A saved profile of the operations, read back into the list.
  void saveNew(const char16_t* name, const std::vector<int32_t>& ops) {
    // The editor works on the fixture's list itself, so a profile saved here is found by the next
    // editor opened over the same list.
    ProfileEditor e(list, options);
    // Index -1 stands for a new profile without a file; it is also where the editor ends up when
    // the last saved profile is deleted.
    e.choose(-1);
    e.add(ops);
    ASSERT_TRUE(e.saveAs(name));
  }

  PathmendPreferences options;
  std::vector<CheckupProfile> list;
};

TEST_F(ProfileEditing, AddRemoveAndMoveFollowTheSelection) {
  ProfileEditor e(list, options);
  e.choose(-1);
  EXPECT_FALSE(e.canSaveAs());
  e.add({17});
  e.add({14});  // after the selected entry
  EXPECT_EQ(operations(e.edited), (std::vector<int32_t>{17, 14}));
  // An added entry arrives with its operation's parameters filled in, here a tolerance of 0.01 for
  // operation 14.
  EXPECT_EQ(e.edited.entries[1].parameters, (std::array<double, 3>{0.01, 0, 0}));
  EXPECT_TRUE(e.canSaveAs());
  EXPECT_FALSE(e.canSave()) << "a new profile has no file to save to";
  // The entry just added, 14, is the selected one, so it moves above 17. The selection travels
  // with it, which is why the next move up finds it already first.
  e.moveUp();
  EXPECT_EQ(operations(e.edited), (std::vector<int32_t>{14, 17}));
  e.moveUp();  // the first entry is selected: nothing moves
  EXPECT_EQ(operations(e.edited), (std::vector<int32_t>{14, 17}));
  e.moveDown();
  EXPECT_EQ(operations(e.edited), (std::vector<int32_t>{17, 14}));
  // What is still on offer is the 22 operations less 17 and 14, so adding the other 20 fills the
  // profile and nothing can be added any more.
  std::vector<int32_t> rest;
  for (int32_t op : e.available()) rest.push_back(op);
  e.add(rest);
  EXPECT_EQ(e.edited.entries.size(), 22u);
  EXPECT_FALSE(e.canAdd());
  EXPECT_TRUE(e.available().empty());
  // One flag for each of the 22 entries; remove() hands back the entries it took out.
  e.select(std::vector<bool>(22, true));
  EXPECT_EQ(e.remove().size(), 22u);
  EXPECT_FALSE(e.canSaveAs()) << "an empty profile is never saved";
}

TEST_F(ProfileEditing, SaveAsOverAnExistingNameAndSave) {
  saveNew(u"Job Profile", {5});
  saveNew(u"Other", {2, 6});
  ProfileEditor e(list, options);
  e.choose(-1);
  e.add({17, 14});
  // Neither "Job Profile" nor "Other" has the form of a default name, so number 1 is free.
  EXPECT_EQ(std::u16string(e.proposedName().data()), u"Pathmend Profile 1");
  ASSERT_TRUE(e.saveAs(u"Job Profile"));
  // Saving over a taken name replaces that profile in place: still two names, and current points
  // at the replaced one.
  EXPECT_EQ(names().size(), 2u);
  EXPECT_EQ(operations(list[static_cast<size_t>(e.current)]), (std::vector<int32_t>{17, 14}));
  // The file is a header of 6 bytes and 26 bytes per entry (a 2-byte operation and three 8-byte
  // doubles), so two entries make 58.
  EXPECT_EQ(fs::file_size(folder() / "Job Profile"), 6u + 2 * 26u);
  EXPECT_FALSE(e.modified());
  // A change to the edited copy alone counts as modified: it can be saved, but renaming and
  // deleting are held back until it is.
  e.edited.entries[0].parameters[0] = 0.5;
  EXPECT_TRUE(e.canSave());
  EXPECT_FALSE(e.canRenameOrDelete());
  ASSERT_TRUE(e.save());
  EXPECT_FALSE(e.modified());
  // One blank element takes the reserved profile's place, so the loaded profiles start at index 1.
  std::vector<CheckupProfile> again(1);
  loadProfiles(again, options);
  const int32_t at = profileIndexNamed(again, u"Job Profile");
  ASSERT_GE(at, 1);
  EXPECT_EQ(again[static_cast<size_t>(at)].entries[0].parameters[0], 0.5);
}

TEST_F(ProfileEditing, RenameIsRefusedOverAnotherAndFollowedByTheCheckups) {
  saveNew(u"Alpha", {5});
  saveNew(u"Beta", {6});
  ProfileEditor e(list, options);
  // The index is looked up by name because the list is kept sorted, not in the order of saving.
  e.choose(profileIndexNamed(list, u"Beta"));
  // The names chosen for the two checkups. A rename rewrites the one that equals the old name, so
  // manual goes from Beta to Aardvark while automatic stays at Alpha.
  StoredName manual{}, automatic{};
  storeName(manual, u"Beta");
  storeName(automatic, u"Alpha");
  // Alpha belongs to another profile and a/b holds a character not allowed in names; both refusals
  // leave the file Beta where it is.
  EXPECT_FALSE(e.rename(u"Alpha", manual, automatic));
  EXPECT_FALSE(e.rename(u"a/b", manual, automatic));
  EXPECT_TRUE(fs::exists(folder() / "Beta"));
  ASSERT_TRUE(e.rename(u"Aardvark", manual, automatic));
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"Aardvark", u"Alpha"})) << "sorted";
  EXPECT_TRUE(fs::exists(folder() / "Aardvark"));
  EXPECT_FALSE(fs::exists(folder() / "Beta"));
  EXPECT_EQ(std::u16string(manual.data()), u"Aardvark");
  EXPECT_EQ(std::u16string(automatic.data()), u"Alpha");
  // Aardvark sorts to the front and so changes its index; the editor still has to hold the renamed
  // profile afterwards.
  EXPECT_EQ(std::u16string(e.edited.name.data()), u"Aardvark");
  // A file that cannot move keeps its name in the list too.
  fs::remove(folder() / "Aardvark");
  // The file was removed behind the editor's back, so there is nothing to move and the rename has
  // to fail without touching the list.
  EXPECT_FALSE(e.rename(u"Zebra", manual, automatic));
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"Aardvark", u"Alpha"}));
}

TEST_F(ProfileEditing, DeletingTheLastAndTheOnlyProfile) {
  saveNew(u"Alpha", {5});
  saveNew(u"Beta", {6});
  ProfileEditor e(list, options);
  e.choose(profileIndexNamed(list, u"Beta"));
  ASSERT_TRUE(e.deleteCurrent());
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"Alpha"}));
  EXPECT_EQ(std::u16string(e.edited.name.data()), u"Alpha") << "the new last one";
  ASSERT_TRUE(e.deleteCurrent());
  EXPECT_TRUE(names().empty());
  // With no saved profile left the editor goes to -1 with no entries, not to the reserved profile
  // at index 0, and a further delete is refused.
  EXPECT_EQ(e.current, -1);
  EXPECT_TRUE(e.edited.entries.empty());
  EXPECT_FALSE(fs::exists(folder() / "Alpha"));
  EXPECT_FALSE(e.deleteCurrent());
}

// The summary after each row's name, every operation with one and one without: flags, the
// plain number, angles in degrees, lengths in the ruler's units with the user's separator.
TEST(ProfileEntrySummary, EachOperationsParametersInTheRulersUnitsAndTheUsersSeparator) {
  // Angles are stored in radians and shown in degrees, so 0.5 * kDegree has to print as 0.5.
  constexpr double kDegree = 3.141592653589793 / 180;
  struct Case {
    int32_t operation;
    std::array<double, 3> p;
    int32_t unit;
    char separator;
    std::string text;
  };
  // The separator is used in lengths only: with a comma, operation 1's plain tolerance still reads
  // 0.005 and angles still read 0.5. Lengths are stored in points: 72 are one inch or 25.4 mm, 150
  // are 12 picas of 12 points and 6 over, written 12p6, and 0.1 / 72 rounds to 0.0014 in.
  // Operation 16 prints nothing even with a value in its first parameter.
  const Case cases[] = {
      {0, {0, 0, 0}, 1, '.', ""},
      {1, {1, 0.005, 0}, 1, ',', "Ignore Blends: True; Tolerance: 0.005"},
      {2, {0.01, 0, 0}, 1, '.', "Tolerance: 0.01 pt"},
      {2, {0.01, 0, 0}, 1, ',', "Tolerance: 0,01 pt"},
      {14, {72, 0, 0}, rulerunit::kMillimeters, ',', "Tolerance: 25,4 mm"},
      {15, {150, 0, 0}, rulerunit::kPicas, ',', "Tolerance: 12p6"},
      {17, {0.1, 0, 0}, rulerunit::kInches, ',', "Tolerance: 0,0014 in"},
      {4, {0, 0, 0}, 1, '.', "Text Bounds by Outlines: False"},
      {9, {1, 0, 0}, 1, '.', "Text Bounds by Outlines: True"},
      {7, {0, 0, 0}, 1, '.', "Ignore Blends: False"},
      {8, {1, 0, 0}, 1, '.', "Consider Path Geometry Only: True"},
      {13, {1, 0, 0}, 1, '.', "Text Bounds by Outlines: True; Include Duplicate Artboards: False"},
      {18,
       {0.5 * kDegree, 0.01, 0},
       rulerunit::kPixels,
       ',',
       "Angle Tolerance: 0.5\xC2\xB0; Point Tolerance: 0,01 px"},
      {20, {3 * kDegree, 0, 0}, 1, ',', "Angle Tolerance: 3\xC2\xB0"},
      {21, {0.1 * kDegree, 0, 0}, 1, '.', "Angle Tolerance: 0.1\xC2\xB0"},
      {16, {0.1, 0, 0}, 1, '.', ""},
  };
  for (const Case& c : cases) {
    CheckupEntry e;
    e.operation = c.operation;
    e.parameters = c.p;
    EXPECT_EQ(profileEntrySummary(e, c.unit, c.separator), c.text)
        << c.operation << " " << c.separator;
  }
}

}  // namespace
}  // namespace pathmend
