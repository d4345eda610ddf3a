// Profile files in an application-data folder of the test's own: the reader's checks and
// clamps on hand-made files, writing and reading back, the folder's list, default names
// and the names refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "pathmend/profiles/ProfileFiles.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"

namespace pathmend {
namespace {

namespace fs = std::filesystem;

// One entry as a test writes it. It is never written as a whole struct, because alignment padding
// after the 2-byte operation would make it longer than the file's 26 bytes.
struct RawEntry {
  int16_t operation;
  double p1, p2, p3;
};

// The file's bytes packed by hand: little-endian 16-bit words and IEEE doubles.
std::string packed(const std::vector<RawEntry>& entries, int16_t count, uint16_t magic = 0x6269,
                   int16_t version = 1) {
  // The count is a parameter of its own so that a file can claim more entries than it holds, as
  // the case "count beyond entries" does.
  std::string bytes;
  // Low byte first whatever the machine's own order: 0x6269 is written as 0x69, 0x62.
  auto word = [&](uint16_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8);
  };
  // The copy into an integer gives the double's exact bits, NaN and infinity included, and the
  // shifts then put them out lowest byte first.
  auto real = [&](double d) {
    uint64_t bits = 0;
    std::memcpy(&bits, &d, 8);
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
  };
  word(magic);
  word(static_cast<uint16_t>(version));
  word(static_cast<uint16_t>(count));
  for (const RawEntry& e : entries) {
    word(static_cast<uint16_t>(e.operation));
    real(e.p1);
    real(e.p2);
    real(e.p3);
  }
  return bytes;
}
// The honest form, with the count taken from the entries themselves.
std::string packed(const std::vector<RawEntry>& entries) {
  return packed(entries, static_cast<int16_t>(entries.size()));
}

class ProfileFiles : public qxtest::AppDataTest {
 protected:
  fs::path folder() const { return appData / "Brivel Graphics" / "Pathmend" / "PathmendProfiles"; }
  // Writes around saveProfile on purpose, so that names and contents the writer would refuse can
  // still be laid before the reader.
  void put(const std::u16string& name, const std::string& bytes) {
    fs::create_directories(folder());
    std::ofstream(folder() / fs::path(name), std::ios::binary) << bytes;
  }
  // Starts from an empty list, so the result holds what came from the folder and no reserved
  // profile in front.
  std::vector<CheckupProfile> load() {
    std::vector<CheckupProfile> list;
    loadProfiles(list, defaults);
    return list;
  }
  // The pointer leads into the caller's list and is good only while that list lives unchanged.
  // Names are compared exactly, case included.
  const CheckupProfile* find(const std::vector<CheckupProfile>& list, const std::u16string& name) {
    for (const CheckupProfile& p : list)
      if (name == p.name.data()) return &p;
    return nullptr;
  }
  // The options the reader falls back on when a stored parameter is not a finite number.
  PathmendPreferences defaults;
};

TEST_F(ProfileFiles, MalformedFilesAreLeftOutAndValuesMadeValidPerOperation) {
  // Operations run from 0 to 21, and a file may hold 22 entries at most: the list with one more is
  // refused although its extra entry is valid by itself.
  std::vector<RawEntry> all;
  for (int16_t op = 0; op < 22; ++op) all.push_back({op, 0, 0, 0});
  std::vector<RawEntry> tooMany = all;
  tooMany.push_back({0, 0, 0, 0});
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char16_t* name;
    std::string bytes;
    bool listed;
    std::vector<std::array<double, 3>> expected;  // per entry, when listed
  };
  // In "clamps", operation 1's flag 0.5 becomes 1, its tolerance 0.2 comes down to 0.1, and the 9
  // in the unused third place becomes 0. Operation 14 raises -3 to 0 and clears the 4 it does not
  // use; operation 18 brings 1.0 radian down to 5 degrees and 8 down to 6. "ends early" keeps 20
  // of the 32 bytes that a header and one entry need.
  const std::vector<Case> cases = {
      {u"count 0", packed({}), false, {}},
      {u"count 23", packed(tooMany), false, {}},
      {u"count 22", packed(all), true, std::vector<std::array<double, 3>>(22, {0, 0, 0})},
      {u"operation 22", packed({{1, 1, 0.01, 0}, {22, 0, 0, 0}}), false, {}},
      {u"operation -1", packed({{-1, 0, 0, 0}}), false, {}},
      {u"wrong magic", packed({{0, 0, 0, 0}}, 1, 0x6962), false, {}},
      {u"version 2", packed({{0, 0, 0, 0}}, 1, 0x6269, 2), false, {}},
      {u"ends early", packed({{2, 0.5, 0, 0}}).substr(0, 20), false, {}},
      {u"count beyond entries", packed({{2, 0.5, 0, 0}}, 2), false, {}},
      {u"clamps",
       packed({{1, 0.5, 0.2, 9},
               {14, -3, 4, 0},
               {12, 7, 7, 7},
               {13, 0, 1, 0},
               {18, 1.0, 8, 0},
               {20, 0.1, 0, 0},
               {21, -1, 0, 0},
               {2, 1.5, 3, 0},
               {8, -0.0, 0, 0}}),
       true,
       {{1, 0.1, 0},
        {0, 0, 0},
        {0, 0, 0},
        {0, 1, 0},
        {5 * M_PI / 180, 6, 0},
        {0.1, 0, 0},
        {0, 0, 0},
        {1, 0, 0},
        {0, 0, 0}}},
      // A parameter that is not a number takes the operation's default.
      {u"not a number",
       packed({{2, nan, 0, 0}, {18, nan, nan, 0}, {1, nan, nan, 0}}),
       true,
       {{0.01, 0, 0}, {0.5 * M_PI / 180, 0.01, 0}, {1, 0.005, 0}}},
      // So does an infinity, of either sign, not the end of the range it lies beyond.
      {u"infinite",
       packed({{2, inf, 0, 0}, {18, inf, -inf, 0}, {1, -inf, inf, 0}, {14, inf, 0, 0}}),
       true,
       {{0.01, 0, 0}, {0.5 * M_PI / 180, 0.01, 0}, {1, 0.005, 0}, {0.01, 0, 0}}},
      {u"Version 2.0", packed({{5, 0, 0, 0}}), true, {{0, 0, 0}}},
      {u"[cHeCk all issues]", packed({{5, 0, 0, 0}}), false, {}},
  };
  // All cases lie in one folder and are read in a single pass, so a malformed file must not keep
  // the reader from the others.
  for (const Case& c : cases) put(c.name, c.bytes);
  // The contents are valid, so only the leading dot can keep this file out of the list.
  put(u".hidden", packed({{5, 0, 0, 0}}));
  fs::create_directories(folder() / "Subfolder");

  const std::vector<CheckupProfile> list = load();
  size_t listed = 0;
  for (const Case& c : cases) {
    const std::u16string name(c.name);
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    const CheckupProfile* p = find(list, name);
    // Stops at a mismatch, since below this point p is used for the listed cases.
    ASSERT_EQ(p != nullptr, c.listed);
    if (!p) continue;
    ++listed;
    ASSERT_EQ(p->entries.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      // Compared without tolerance: a bound has to be the very double that 5 * M_PI / 180 gives,
      // not one near it.
      EXPECT_EQ(p->entries[i].parameters, c.expected[i]) << "entry " << i;
      EXPECT_FALSE(p->entries[i].flag);
    }
  }
  // The loop looks up known names only; the total is what would reveal the hidden file or the
  // subfolder in the list.
  EXPECT_EQ(list.size(), listed) << "hidden files and folders are not profiles";
}

TEST_F(ProfileFiles, WrittenProfilesReadBackEqualFromFilesOfTheirExactSize) {
  std::vector<CheckupProfile> written = builtInProfiles();
  ASSERT_EQ(written.size(), 17u);
  for (const CheckupProfile& p : written) ASSERT_TRUE(saveProfile(p));
  const std::vector<CheckupProfile> list = load();
  ASSERT_EQ(list.size(), written.size());
  // Strictly ascending by UTF-16 unit, which also rules out the same name listed twice.
  for (size_t i = 1; i < list.size(); ++i)
    EXPECT_LT(std::u16string(list[i - 1].name.data()), std::u16string(list[i].name.data()))
        << "listed by name";
  for (const CheckupProfile& p : written) {
    const std::u16string name(p.name.data());
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    const CheckupProfile* back = find(list, name);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(profilesDiffer(p, *back));
    // For the first profile, with 14 entries, this is 6 + 26 * 14 = 370 bytes.
    EXPECT_EQ(fs::file_size(folder() / fs::path(name)), 6 + 26 * p.entries.size());
  }
  // Saving again replaces the file, leaving nothing else in the folder.
  written[0].entries.pop_back();
  ASSERT_TRUE(saveProfile(written[0]));
  // A temporary file left behind by the second save would make this 18.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 17);
  const std::vector<CheckupProfile> again = load();
  const CheckupProfile* changed = find(again, written[0].name.data());
  ASSERT_NE(changed, nullptr);
  EXPECT_FALSE(profilesDiffer(written[0], *changed));
  // One entry fewer than before, 344 bytes instead of 370: the tail of the longer old file must
  // not survive.
  EXPECT_EQ(fs::file_size(folder() / "Adobe Acrobat PDF Files"), 6u + 26u * 13u);
  // Empty profiles and refused names are never written.
  CheckupProfile empty;
  pluginbase::copyWide64(u"Empty", empty.name.data());
  EXPECT_FALSE(saveProfile(empty));
  // The entries are those of a good profile, so the name alone is the reason for refusal; written
  // as given, it would land one level above the profiles folder.
  CheckupProfile outside = written[1];
  pluginbase::copyWide64(u"../Outside", outside.name.data());
  EXPECT_FALSE(saveProfile(outside));
  EXPECT_FALSE(fs::exists(folder().parent_path() / "Outside"));
}

// The bytes are compared with ones packed by the test, not read back through the reader, so an
// error that writer and reader share would still be seen.
TEST_F(ProfileFiles, BasicCleanUpIsWrittenByteForByte) {
  for (const CheckupProfile& p : builtInProfiles()) ASSERT_TRUE(saveProfile(p));
  std::ifstream in(folder() / "Basic Clean Up", std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, packed({{0, 0, 0, 0},
                           {2, 0.005, 0, 0},
                           {5, 0, 0, 0},
                           {3, 0, 0, 0},
                           {4, 1, 0, 0},
                           {6, 0, 0, 0},
                           {8, 0, 0, 0},
                           {13, 1, 0, 0},
                           {7, 1, 0, 0}}));
}

TEST(BuiltInProfiles, HoldTheirEntriesInTheirOrder) {
  const std::vector<CheckupProfile> p = builtInProfiles();
  ASSERT_EQ(p.size(), 17u);
  // By position in the built-in list, so a profile inserted or moved shifts the numbers after it.
  const std::vector<size_t> counts = {14, 12, 12, 14, 15, 9,  9,  15, 13,
                                      15, 14, 15, 16, 13, 14, 19, 12};
  for (size_t i = 0; i < p.size(); ++i) {
    EXPECT_EQ(p[i].entries.size(), counts[i]) << i;
    for (const CheckupEntry& e : p[i].entries) {
      EXPECT_EQ(e.parameters[2], 0.0);
      EXPECT_FALSE(e.flag);
    }
  }
  EXPECT_EQ(std::u16string(p[0].name.data()), u"Adobe Acrobat PDF Files");
  EXPECT_EQ(std::u16string(p[16].name.data()), u"Wacom Bamboo Spark");
  // Two profiles alike but for their names.
  CheckupProfile draw = p[2];
  // With the other's name put on it, the copy equals p[1]; the pair therefore differs in name
  // alone.
  draw.name = p[1].name;
  EXPECT_FALSE(profilesDiffer(p[1], draw));
  EXPECT_TRUE(profilesDiffer(p[1], p[2]));
  // The half-degree axis angle as stored.
  EXPECT_EQ(p[0].entries[13].operation, 18);
  // The last of the first profile's 14 entries, in radians and compared exactly.
  EXPECT_EQ(p[0].entries[13].parameters[0], 0.5 * M_PI / 180);
  // The order is not ascending: 8 comes before 7, and 10 to 12 come last. Operations 19, 20 and 21
  // are left out, which leaves 19 entries.
  const std::vector<int32_t> reduce = {0,  1,  2,  3,  4,  5,  6,  8,  7, 9,
                                       13, 14, 15, 16, 17, 18, 10, 11, 12};
  for (size_t i = 0; i < reduce.size(); ++i) EXPECT_EQ(p[15].entries[i].operation, reduce[i]);
}

TEST(ProfileDiffer, NameCountOperationOrParametersButNotTheSelection) {
  CheckupProfile a;
  pluginbase::copyWide64(u"A", a.name.data());
  a.entries = {{2, {0.01, 0, 0}, false}, {5, {0, 0, 0}, false}};
  CheckupProfile b = a;
  // The flag is the selection in the editor; selecting a row must not make a profile count as
  // changed.
  b.entries[0].flag = true;
  EXPECT_FALSE(profilesDiffer(a, b));
  // Works on a fresh copy of a for each change, so one difference at a time is tested.
  const auto differs = [&](auto change) {
    CheckupProfile c = a;
    change(c);
    return profilesDiffer(a, c);
  };
  // Case matters here, unlike in the checks for the reserved name and for default names.
  EXPECT_TRUE(differs([](CheckupProfile& c) { c.name[0] = u'a'; }));
  EXPECT_TRUE(differs([](CheckupProfile& c) { c.entries.pop_back(); }));
  EXPECT_TRUE(differs([](CheckupProfile& c) { c.entries[1].operation = 6; }));
  EXPECT_TRUE(differs([](CheckupProfile& c) { c.entries[0].parameters[0] = 0.02; }));
  // A difference counts even in a place that the operation does not use.
  EXPECT_TRUE(differs([](CheckupProfile& c) { c.entries[1].parameters[2] = 1; }));
}

TEST_F(ProfileFiles, DefaultNameTakesTheFirstFreeNumber) {
  std::vector<CheckupProfile> list(3);
  pluginbase::copyWide64(u"[Check All Issues]", list[0].name.data());
  pluginbase::copyWide64(u"Pathmend Profile 1", list[1].name.data());
  pluginbase::copyWide64(u"pathmend profile 3", list[2].name.data());
  StoredName name{};
  makeDefaultProfileName(list, name);
  // Number 1 is taken and so is 3, whatever its case; the gap between them is used rather than the
  // number after the highest.
  EXPECT_EQ(std::u16string(name.data()), u"Pathmend Profile 2");
  // Index 0 is searched like the rest: once it holds number 2, the numbers 1 to 3 are gone and 4
  // is the first free one.
  pluginbase::copyWide64(u"PATHMEND PROFILE 2", list[0].name.data());
  makeDefaultProfileName(list, name);
  EXPECT_EQ(std::u16string(name.data()), u"Pathmend Profile 4");
}

TEST_F(ProfileFiles, TypedNamesAreRefusedWithTheirMessage) {
  using namespace profilemessage;
  // A null message marks a name that is accepted. Brackets are fine in themselves, only the
  // reserved name is refused, and a device name is refused with an extension too, as lpt1.txt
  // shows.
  const struct {
    const char16_t* name;
    const char* message;
  } cases[] = {
      {u"Job Profile", nullptr},
      {u"Version 2.0", nullptr},
      {u"[Default Settings]", nullptr},
      {u"", kEmpty},
      {u"a/b", kIllegal},
      {u"a:b", kIllegal},
      {u"say \"hi\"", kIllegal},
      {u"a?b", kIllegal},
      {u"a|b", kIllegal},
      {u"tab\there", kIllegal},
      {u"[Check All Issues]", kReserved},
      {u"[cHeCk all issues]", kReserved},
      // An illegal character is named before the reserved name.
      {u"[Check All Issues]/", kIllegal},
      {u"dots.", kIllegal},
      {u"space ", kIllegal},
      {u".", kSystemName},
      {u"..", kSystemName},
      {u"CON", kSystemName},
      {u"lpt1.txt", kSystemName},
  };
  for (const auto& c : cases) {
    const std::u16string n(c.name);
    SCOPED_TRACE(std::string(n.begin(), n.end()));
    const char* message = nullptr;
    // True means refused, the opposite sense of saveProfile. For an accepted name the message
    // stays null.
    EXPECT_EQ(checkProfileName(c.name, message), c.message != nullptr);
    if (c.message) EXPECT_STREQ(message, c.message);
    else EXPECT_EQ(message, nullptr);
  }
}

TEST_F(ProfileFiles, BuiltInsReportWhetherEveryOneWasWritten) {
  // A folder where one profile's file belongs: that one cannot be written, the rest are.
  fs::create_directories(folder() / "CAD Files");
  // The result covers the whole set, so one profile that cannot be written makes it false.
  EXPECT_FALSE(createBuiltInProfiles());
  // The other 16 were still written, and the folder in the way is not listed as a profile.
  EXPECT_EQ(load().size(), 16u);
  fs::remove(folder() / "CAD Files");
  // The second run writes over the 16 files already there and adds the missing one.
  EXPECT_TRUE(createBuiltInProfiles());
  EXPECT_EQ(load().size(), 17u);
}

}  // namespace
}  // namespace pathmend
