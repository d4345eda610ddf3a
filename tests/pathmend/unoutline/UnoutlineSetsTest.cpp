// Unoutline set files: the reader's cases on hand-written texts, the folder's sets in an
// application-data folder of the test's own (no file of the user's deleted), names and
// their rules, saving and renaming.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "pathmend/unoutline/UnoutlineSets.h"

namespace pathmend {
namespace {

namespace fs = std::filesystem;

// Each row gives a text, whether it reads, and the fonts expected in file order. The version
// counts by its whole part, which must be 1: 1.75 reads as 1, while 0.5 gives 0 and is refused.
// The reader does no sorting: the rows ending in " B" and in "B" after the run of N's would come
// out the other way round if it did.
TEST(UnoutlineSetText, TheReadersCases) {
  struct Case {
    const char* what;
    std::string text;
    bool reads;
    std::vector<std::string> fonts;
  };
  // At 300 characters this is 45 past the limit. The "B" after it in its row shows that the excess
  // is dropped up to the line end and not taken for another name.
  const std::string longName(300, 'N');
  const std::vector<Case> cases = {
      {"plain", "version: 1\nDejaVuSans\nDejaVuSerif\n", true, {"DejaVuSans", "DejaVuSerif"}},
      {"no fonts", "version: 1\n", true, {}},
      {"no line end at all", "version: 1", true, {}},
      {"last line without its end", "version: 1\nA\nB", true, {"A", "B"}},
      {"blanks before the key", " \t\r\n\vversion:\t\v 1\nA\n", true, {"A"}},
      {"CRLF line ends", "version: 1\r\nA\r\nB\r\n", true, {"A", "B"}},
      {"CR line ends", "version: 1\rA\rB\r", true, {"A", "B"}},
      {"an empty line ends the list", "version: 1\nA\n\nB\n", true, {"A"}},
      {"one leading blank dropped", "version: 1\n\tA\n  B\n", true, {"A", " B"}},
      {"a real version truncated", "version: 1.75\nA\n", true, {"A"}},
      {"a long name cut to 255",
       "version: 1\n" + longName + "\nB\n",
       true,
       {longName.substr(0, 255), "B"}},
      {"version 2", "version: 2\nA\n", false, {}},
      {"version 0.5", "version: 0.5\nA\n", false, {}},
      {"version with a tail", "version: 1x\nA\n", false, {}},
      {"no version value", "version:\nA\n", false, {}},
      {"another key", "versions: 1\nA\n", false, {}},
      {"no colon", "version 1\nA\n", false, {}},
      {"empty", "", false, {}},
  };
  for (const Case& c : cases) {
    UnoutlineSet set;
    // The set starts with a font in it, flag 1, so a reader that appended to the list would fail
    // even the "no fonts" row.
    set.fonts = {{"left over", 1}};
    EXPECT_EQ(readUnoutlineSetText(c.text, set), c.reads) << c.what;
    // What a refused text leaves in the set is not checked, so callers should not count on it.
    if (!c.reads) continue;
    EXPECT_EQ(set.fontNames(), c.fonts) << c.what;
    for (const UnoutlineSetFont& f : set.fonts) EXPECT_EQ(f.flag, 0) << c.what;
  }
}

TEST(UnoutlineSetText, WrittenTextReadsBackAndDiffersFollowsTheNamesAndFonts) {
  UnoutlineSet set;
  storeName(set.name, u"Job Fonts");
  set.fonts = {{"DejaVuSans", 1}, {"DejaVuSerif", 0}};
  std::string text;
  ASSERT_TRUE(unoutlineSetText(set, text));
  EXPECT_EQ(text, "version: 1\nDejaVuSans\nDejaVuSerif\n");
  UnoutlineSet back;
  // The text holds the version and the fonts but not the set's name, so the name is copied by
  // hand; setsDiffer would otherwise report a difference.
  back.name = set.name;
  ASSERT_TRUE(readUnoutlineSetText(text, back));
  EXPECT_FALSE(setsDiffer(set, back));  // the flags are not compared

  // None of these names would survive reading back: an empty line ends the list, a line feed or
  // carriage return splits the name, and a leading blank is dropped. One such name refuses the
  // whole set, though its other two fonts are good.
  for (const char* bad : {"", "Two\nLines", " Lead", "Carriage\r"}) {
    UnoutlineSet refused = set;
    refused.fonts.push_back({bad, 0});
    EXPECT_FALSE(unoutlineSetText(refused, text)) << bad;
  }

  // The path takes no part in the comparison, while the kind, the font names, their number and the
  // set's name do.
  UnoutlineSet other = set;
  other.file = "/elsewhere";
  EXPECT_FALSE(setsDiffer(set, other));
  other.kind = 2;
  EXPECT_TRUE(setsDiffer(set, other));
  other = set;
  other.fonts[1].fontName = "DejaVuSerif-Bold";
  EXPECT_TRUE(setsDiffer(set, other));
  other = set;
  other.fonts.pop_back();
  EXPECT_TRUE(setsDiffer(set, other));
  other = set;
  // One letter's case is enough to differ here, unlike in setIndexNamed, which finds a name in any
  // case.
  storeName(other.name, u"Job fonts");
  EXPECT_TRUE(setsDiffer(set, other));
  EXPECT_TRUE(set.contains("DejaVuSerif"));
  EXPECT_FALSE(set.contains("dejavuserif"));
  other = set;
  other.file = "/kept";
  // Clearing empties the name and fonts but keeps the path, so the set still knows its file.
  other.clear();
  EXPECT_EQ(other.name[0], 0);
  EXPECT_TRUE(other.fonts.empty());
  EXPECT_EQ(other.file, fs::path("/kept"));
  EXPECT_EQ(other.kind, 1);
}

class UnoutlineSetFolder : public qxtest::AppDataTest {
 protected:
  fs::path folder() const {
    return appData / "Brivel Graphics" / "Pathmend" / "PathmendUnoutlineSets";
  }
  // Binary mode keeps line ends as given, so a CRLF text reaches the loader unchanged on every
  // platform.
  void put(const std::u16string& name, const std::string& text) {
    fs::create_directories(folder());
    std::ofstream(folder() / fs::path(name), std::ios::binary) << text;
  }
  // A file that cannot be opened gives an empty string, so a comparison with the expected text
  // fails without an exception.
  std::string contents(const std::u16string& name) {
    std::ifstream in(folder() / fs::path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::u16string nameOf(const UnoutlineSet& s) { return s.name.data(); }
};

// Seven entries go in and three load: the reserved name, version 2, the text without a version key
// and the subfolder are passed over.
TEST_F(UnoutlineSetFolder, SetsLoadByTheirWholeFileNamesAndNoFileIsDeleted) {
  put(u"Serifs", "version: 1\nDejaVuSerif-Bold\nDejaVuSerif\n");
  put(u"A.B", "version: 1\nDejaVuSans\n");
  put(u"Windows", "version: 1\r\nDejaVuSans\r\n");
  put(u"[All]", "version: 1\nDejaVuSans\n");
  put(u"Newer", "version: 2\nDejaVuSans\n");
  put(u"Garbage", "\x01\x02");
  fs::create_directories(folder() / "A folder");
  const std::vector<UnoutlineSet> sets = loadUnoutlineSets();
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_EQ(nameOf(sets[0]), u"A.B");
  EXPECT_EQ(nameOf(sets[1]), u"Serifs");
  EXPECT_EQ(nameOf(sets[2]), u"Windows");
  // The file lists the bold face first, so it is loading that sorts the fonts, not the text
  // reader.
  EXPECT_EQ(sets[1].fontNames(), (std::vector<std::string>{"DejaVuSerif", "DejaVuSerif-Bold"}));
  EXPECT_EQ(sets[1].file, folder() / "Serifs");
  EXPECT_EQ(sets[2].fontNames(), std::vector<std::string>{"DejaVuSans"});
  for (const char16_t* kept : {u"[All]", u"Newer", u"Garbage"})
    EXPECT_TRUE(fs::exists(folder() / fs::path(kept))) << fs::path(kept);
}

TEST_F(UnoutlineSetFolder, NamesAndTheirRules) {
  struct Case {
    const char16_t* name;
    const char* message;  // null: valid
  };
  const std::vector<Case> cases = {
      {u"Job Fonts", nullptr},
      {u"Job Fonts  ", nullptr},  // trailing blanks are cut before the test
      {u"A.B", nullptr},
      {u"[Default Settings]", nullptr},
      {u"", setmessage::kEmpty},
      {u"   ", setmessage::kEmpty},
      {u"a/b", setmessage::kIllegal},
      {u"a:b", setmessage::kIllegal},
      {u"what?", setmessage::kIllegal},
      {u"tab\tin", setmessage::kIllegal},
      {u"[All]", setmessage::kReserved},
      {u"[all]", setmessage::kReserved},
      {u"CON", setmessage::kSystemName},
      {u"nul.txt", setmessage::kSystemName},
      {u"Ends in a dot.", setmessage::kSystemName},
      {u".", setmessage::kSystemName},
      {u"..", setmessage::kSystemName},
  };
  for (const Case& c : cases) {
    // The starting text shows that a valid name sets the message to null and does not merely leave
    // it alone.
    const char* message = "unset";
    EXPECT_EQ(validateSetName(c.name, message), c.message == nullptr) << fs::path(c.name);
    if (c.message == nullptr) {
      EXPECT_EQ(message, nullptr);
    } else {
      EXPECT_STREQ(message, c.message) << fs::path(c.name);
    }
  }

  std::vector<UnoutlineSet> sets(3);
  EXPECT_EQ(std::u16string(defaultSetName(sets).data()), u"Pathmend Unoutline Set 1");
  storeName(sets[0].name, u"Pathmend Unoutline Set 1");
  storeName(sets[1].name, u"Pathmend Unoutline Set 3");
  storeName(sets[2].name, u"Job Fonts");
  // With 1 and 3 taken, the lowest free number is used: 2, not 4.
  EXPECT_EQ(std::u16string(defaultSetName(sets).data()), u"Pathmend Unoutline Set 2");
  EXPECT_EQ(setIndexNamed(sets, u"job fonts"), 2);
  // The whole name must match; the beginning of "Job Fonts" is not enough.
  EXPECT_EQ(setIndexNamed(sets, u"Job Font"), -1);
}

TEST_F(UnoutlineSetFolder, SavedSetsWriteTheirTextAndRenamesMoveTheFileFirst) {
  UnoutlineSet set;
  set.fonts = {{"DejaVuSans", 0}, {"DejaVuSerif", 1}};
  ASSERT_TRUE(saveUnoutlineSetAs(set, u"Job Fonts"));
  EXPECT_EQ(contents(u"Job Fonts"), "version: 1\nDejaVuSans\nDejaVuSerif\n");
  EXPECT_FALSE(saveUnoutlineSetAs(set, u"[All]"));
  // The slash makes this name illegal, so it is refused before it can lead out of the sets'
  // folder.
  EXPECT_FALSE(saveUnoutlineSetAs(set, u"../Escaped"));
  EXPECT_FALSE(fs::exists(folder().parent_path() / "Escaped"));
  ASSERT_TRUE(saveUnoutlineSetAs(set, u"Other"));

  std::vector<UnoutlineSet> sets = loadUnoutlineSets();
  ASSERT_EQ(sets.size(), 2u);
  // Loading sorts by name, which puts "Job Fonts" before "Other". The reference stays good because
  // nothing below resizes the list.
  UnoutlineSet& job = sets[0];
  ASSERT_EQ(nameOf(job), u"Job Fonts");
  // Another set's file is never replaced, and a refused name changes nothing.
  EXPECT_FALSE(renameUnoutlineSet(job, u"Other"));
  EXPECT_FALSE(renameUnoutlineSet(job, u"a|b"));
  EXPECT_EQ(nameOf(job), u"Job Fonts");
  EXPECT_EQ(contents(u"Other"), "version: 1\nDejaVuSans\nDejaVuSerif\n");
  ASSERT_TRUE(renameUnoutlineSet(job, u"Renamed"));
  EXPECT_EQ(nameOf(job), u"Renamed");
  // The stored path must follow the move, since the next rename starts from it.
  EXPECT_EQ(job.file, folder() / "Renamed");
  EXPECT_FALSE(fs::exists(folder() / "Job Fonts"));
  EXPECT_TRUE(fs::exists(folder() / "Renamed"));
  // A move that fails (the file went away) leaves the set's name as it was.
  fs::remove(folder() / "Renamed");
  // The name is changed only once the file has moved, so the set never takes a name its file does
  // not have.
  EXPECT_FALSE(renameUnoutlineSet(job, u"Third"));
  EXPECT_EQ(nameOf(job), u"Renamed");
}

}  // namespace
}  // namespace pathmend
