// The rules of Find/Replace Textures without the host: which library textures may replace,
// the Gray/Color coupling, the category popup's names and the refilled lists' selection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mottlex/findreplace/FindReplaceRules.h"

namespace mottlex {
namespace {

// Builds a small texture library in memory and runs the replacement filter, switch, category,
// selection and problem-count functions on it, with no host or files. The library tests share a
// fixture of four entries owned by the library, each with a one-letter name, so a filter result
// reads as a short string. The remaining tests call the functions on plain values and lists.
// Expected results are written out by hand in tables.
TextureName named(const std::u16string& text) {
  TextureName n{};
  // The array starts zeroed, so a text shorter than it stays zero-terminated. The copy does no
  // bounds check, so the text must fit.
  std::copy(text.begin(), text.end(), n.begin());
  return n;
}

// Each entry is a separate heap object, so its address stays the same when more entries are added
// to the list.
std::unique_ptr<TextureLibraryEntry> entry(const std::u16string& name, bool grey, bool repeating,
                                           bool favourite, const std::u16string& category) {
  auto e = std::make_unique<TextureLibraryEntry>();
  e->name = named(name);
  e->grey = grey;
  e->repeating = repeating;
  e->favourite = favourite;
  std::copy(category.begin(), category.end(), e->category.begin());
  return e;
}

// Four textures: grey repeating favourite "Wood"; colour non-repeating "wood"; grey
// non-repeating "Stone"; colour repeating without a category, recently used.
class Library : public ::testing::Test {
 protected:
  void SetUp() override {
    library.entries.push_back(entry(u"A", true, true, true, u"Wood"));
    library.entries.push_back(entry(u"B", false, false, false, u"wood"));
    library.entries.push_back(entry(u"C", true, false, false, u"Stone"));
    library.entries.push_back(entry(u"D", false, true, false, u""));
    // This is a plain pointer to D, which the entries list owns; removing D from that list would
    // leave it dangling.
    library.recentlyUsed.push_back(library.entries[3].get());
  }
  // Joins the first letter of each entry that passes, in library order, so expected strings must
  // follow that order and names must start with different letters.
  std::u16string passing(const ReplacementFilter& f) {
    std::u16string out;
    for (const auto& e : library.entries)
      if (passesReplacementFilter(library, *e, f)) out += e->name[0];
    return out;
  }
  TextureLibraryState library;
};

// The switches and the category must both agree. The last row gives nothing: only C is in Stone
// and it is grey, but it does not repeat and non-repeating textures are off. Recently Used is
// filtered too, and D stays there with Gray and non-repeating off because it is a repeating colour
// texture.
TEST_F(Library, TheSwitchesAndTheCategoryChooseTheReplacements) {
  struct Case {
    // With nonRepeating on, such textures are let in beside the repeating ones; it does not narrow
    // the list to them.
    bool grey, colour, nonRepeating;
    std::u16string category, expected;
  };
  // Worked from the four textures by hand.
  const Case cases[] = {
      {true, true, true, u"All", u"ABCD"},    {true, false, true, u"All", u"AC"},
      {false, true, true, u"All", u"BD"},     {true, true, false, u"All", u"AD"},
      {true, true, true, u"Favorites", u"A"}, {true, true, true, u"Recently Used", u"D"},
      {true, true, true, u"Wood", u"A"},      {true, true, true, u"wood", u"B"},
      {true, true, true, u"Metal", u""},      {false, true, false, u"Recently Used", u"D"},
      {true, false, false, u"Stone", u""}};
  for (const Case& c : cases)
    EXPECT_EQ(passing({c.grey, c.colour, c.nonRepeating, c.category}), c.expected)
        << c.grey << c.colour << c.nonRepeating;
}

TEST(ReplacementSwitches, GrayAndColorAreNeverBothOff) {
  ReplacementFilter f;
  setGreySwitch(f, false);
  EXPECT_FALSE(f.grey);
  EXPECT_TRUE(f.colour);
  setColourSwitch(f, false);  // Gray is off: Gray comes back on
  EXPECT_FALSE(f.colour);
  EXPECT_TRUE(f.grey);
  setGreySwitch(f, false);  // Color is off: Color comes back on
  EXPECT_FALSE(f.grey);
  EXPECT_TRUE(f.colour);
  // Turning a switch on leaves the other alone, so both may be on.
  setGreySwitch(f, true);
  EXPECT_TRUE(f.grey);
  EXPECT_TRUE(f.colour);
}

TEST_F(Library, ThePopupListsEachCategoryOnceSortedWithoutCaseAndAnUnknownOneBecomesAll) {
  library.entries.push_back(entry(u"E", true, true, false, u"Wood"));
  library.entries.push_back(entry(u"F", true, true, false, u"apple"));
  const std::vector<std::u16string> names = replacementCategoryNames(library);
  // Must stop the test here on a wrong size, since the lines below index four names. A and E share
  // Wood and D has no category, so six entries give four names.
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], u"apple");
  EXPECT_EQ(names[1], u"Stone");
  // "Wood" and "wood" are two categories (exact), equal without case: either order.
  EXPECT_TRUE((names[2] == u"Wood" && names[3] == u"wood") ||
              (names[2] == u"wood" && names[3] == u"Wood"));
  EXPECT_EQ(validReplacementCategory(u"Stone", names), u"Stone");
  EXPECT_EQ(validReplacementCategory(u"stone", names), u"All");
  EXPECT_EQ(validReplacementCategory(u"Recently Used", names), u"Recently Used");
  // The built-in choices are valid even with an empty list of names, while stone above differs
  // from Stone in case and falls back to All.
  EXPECT_EQ(validReplacementCategory(u"Favorites", {}), u"Favorites");
}

TEST(RefilledSelection, TheNameIsKeptElseTheIndexMovedIntoTheList) {
  const std::vector<std::u16string> three{u"Bark", u"Gone", u"Oak"};
  struct Case {
    std::u16string keep;
    int32_t index, expected;
  };
  // A name match without case wins over the index: gone with index 0 gives 1. Without a match, an
  // index equal to the size moves to the last row (3 gives 2), and one further out or negative
  // gives 0.
  const Case cases[] = {{u"gone", 0, 1}, {u"OAK", 0, 2}, {u"Lost", 1, 1}, {u"", 3, 2},
                        {u"", 4, 0},     {u"", -1, 0},   {u"", 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(refilledSelection(three, c.keep, c.index), c.expected)
        << std::string(c.keep.begin(), c.keep.end()) << " " << c.index;
  // An empty list has no row to select, hence -1 even for index 0.
  EXPECT_EQ(refilledSelection({}, u"Gone", 0), -1);
}

// The counter works on the list's own element type, so these two flags are enough to call it.
struct Flags {
  bool missing, mismatched;
};
TEST(ProblemTextures, MissingAndMismatchedAreCountedOnTheWholeList) {
  const std::vector<Flags> list{{true, false}, {false, false}, {false, true}, {false, false}};
  EXPECT_EQ(problemTextureCount(list), 2u);
  EXPECT_EQ(problemTextureCount(std::vector<Flags>{}), 0u);
}

}  // namespace
}  // namespace mottlex
