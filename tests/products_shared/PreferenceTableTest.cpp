// A product's preference table against the headless host's preference store: every kind
// of key written and read back, what the store holds checked through the suite itself.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <limits>
#include <span>

#include "AppDataFixture.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/PreferenceTable.h"

namespace qxshared {
namespace {

using namespace preferenceflag;
using pluginbase::ParamColor;

// Stored as raw bytes through the Block kind, so it must stay trivially copyable and hold no
// pointers.
struct Pair {
  int32_t a = 1, b = 2;
};

// The target of the main table. The initial values matter: a key that is missing from the store
// leaves its field alone, and the tests recognise that by finding these values again.
struct Record {
  bool flag = false;
  int32_t flag32 = 0;
  int32_t count = 3;
  double length = 10;
  double ratio = 0.5;
  ParamColor colour;
  ParamColor gradient;
  Pair pair;
  bool hostFlag = true;
  int32_t readOnly = 7;
};

constexpr const char* kSection = "TableTest";

// Makes the accessor of one field. The unary plus turns the lambda into a plain function pointer,
// and the auto& return keeps the field's exact type, which lets consistent() compare it with the
// row's kind.
#define FIELD(member)        \
  +[](Record & r) -> auto& { \
    return r.member;         \
  }
// Each row gives key, kind, flags, lower bound, upper bound and accessor. Scaled lengths are
// multiplied by the scale when written and divided by it when read. The host and read-only rows
// are skipped by write(), which leaves 8 written keys out of 10.
constexpr PreferenceKey<Record> kKeys[] = {
    {"Flag", PreferenceKind::Flag, 0, 0, 0, FIELD(flag)},
    {"Flag32", PreferenceKind::Flag32, 0, 0, 0, FIELD(flag32)},
    {"Count", PreferenceKind::Int, kClamped, 1, 9, FIELD(count)},
    {"Length", PreferenceKind::Real, kScaled | kScaledBounds | kClamped, 0, 100, FIELD(length)},
    {"Ratio", PreferenceKind::Real, kClamped, 0, 1, FIELD(ratio)},
    {"Colour", PreferenceKind::Color, 0, 0, 0, FIELD(colour)},
    {"Gradient", PreferenceKind::Gradient, 0, 0, 0, FIELD(gradient)},
    {"Pair", PreferenceKind::Block, 0, 0, 0,
     +[](Record& r) { return std::as_writable_bytes(std::span(&r.pair, 1)); }},
    {"HostFlag", PreferenceKind::Flag, kHost, 0, 0, FIELD(hostFlag)},
    {"ReadOnly", PreferenceKind::Int, kReadOnly, 0, 0, FIELD(readOnly)},
};
constexpr PreferenceTable<Record> kTable{kSection, kKeys};
// Checked while compiling, so a new row with the wrong kind for its field breaks the build instead
// of a test.
static_assert(kTable.consistent());

// A row whose kind does not match its field is caught before it runs.
constexpr PreferenceKey<Record> kMismatched[] = {
    {"Count", PreferenceKind::Real, 0, 0, 0, FIELD(count)}};
// The row calls an int32_t field a Real, which would treat four bytes as an eight-byte double.
static_assert(!PreferenceTable<Record>{kSection, kMismatched}.consistent());
#undef FIELD

class PreferenceTableTest : public qxtest::PreferenceStoreTest {
 protected:
  // Returns the stored type of a key, or -1 when the suite cannot give one, which the tests read
  // as "not in the store".
  int32_t typeOf(const char* section, const char* key) {
    int32_t type = 0;
    return sAIPreference->GetPreferenceType(section, key, &type) == 0 ? type : -1;
  }
};

// Writes a record, inspects the store through the suite, then reads into a fresh record. Looking
// at the store in between catches a write and a read that are wrong in the same way.
TEST_F(PreferenceTableTest, EveryKindComesBackAsItWasWritten) {
  EXPECT_EQ(kTable.keyCount(), 10u);
  EXPECT_EQ(kTable.writtenKeyCount(), 8u);
  Record before;
  before.flag = true;
  before.flag32 = 1;
  before.count = 8;
  before.length = 40;
  before.ratio = 0.25;
  before.colour.kind = colorkind::kThree;
  before.colour.setComponent(2, 0.75);
  openDocument();
  before.gradient.kind = colorkind::kGradient;
  before.pair = {-5, 1 << 20};
  // This and the read-only field are moved off their initial values, so a value that leaked into
  // the store would come back in the second record.
  before.hostFlag = false;
  before.readOnly = 70;
  // At scale 2 the length 40 goes out as 40 * 2 = 80, and reading at the same scale gives 80 / 2 =
  // 40 again.
  kTable.write(before, 2);

  // What the store holds, asked through the suite.
  HostBool flag = 0, flag32 = 0;
  int32_t count = 0;
  double length = 0;
  Pair pair{};
  ParamColor colour;
  EXPECT_EQ(sAIPreference->GetBooleanPreference(kSection, "Flag", &flag), 0);
  EXPECT_EQ(sAIPreference->GetBooleanPreference(kSection, "Flag32", &flag32), 0);
  EXPECT_EQ(sAIPreference->GetIntegerPreference(kSection, "Count", &count), 0);
  EXPECT_EQ(sAIPreference->GetRealPreference(kSection, "Length", &length), 0);
  EXPECT_EQ(sAIPreference->GetBlockPreference(kSection, "Pair", &pair, sizeof pair), 0);
  EXPECT_EQ(sAIPreference->GetBlockPreference(kSection, "Colour", &colour, sizeof colour), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(flag32, 1);
  EXPECT_EQ(count, 8);
  EXPECT_EQ(length, 80) << "lengths are stored at document scale 1";
  EXPECT_EQ(pair.a, -5);
  EXPECT_EQ(pair.b, 1 << 20);
  // Colours are stored as the whole structure, so all bytes are compared and not just the
  // components that were set.
  EXPECT_EQ(std::memcmp(&colour, &before.colour, sizeof colour), 0);
  EXPECT_EQ(typeOf(kSection, "HostFlag"), -1) << "host keys are never written";
  EXPECT_EQ(typeOf(nullptr, "HostFlag"), -1);
  EXPECT_EQ(typeOf(kSection, "ReadOnly"), -1);

  // Starts from the initial values, which differ from what was written, so each match below comes
  // from the store.
  Record after;
  kTable.read(after, 2);
  EXPECT_TRUE(after.flag);
  EXPECT_EQ(after.flag32, 1);
  EXPECT_EQ(after.count, 8);
  EXPECT_EQ(after.length, 40);
  EXPECT_EQ(after.ratio, 0.25);
  EXPECT_EQ(after.colour.kind, colorkind::kThree);
  EXPECT_EQ(after.colour.component(2), 0.75);
  EXPECT_EQ(after.gradient.kind, colorkind::kGradient);
  EXPECT_EQ(after.pair.a, -5);
  EXPECT_EQ(after.pair.b, 1 << 20);
  EXPECT_TRUE(after.hostFlag) << "nothing stored: the record's value stays";
  EXPECT_EQ(after.readOnly, 7);
}

TEST_F(PreferenceTableTest, ReadsClampToBoundsAtTheDocumentScale) {
  struct Case {
    const char* key;
    double stored, scale, read;
  };
  // Length: stored / scale, within [0, 100 / scale]; Ratio: within [0, 1] at any scale.
  for (const Case& c : {Case{"Length", 300, 2, 50}, Case{"Length", 30, 2, 15},
                        Case{"Length", -4, 1, 0}, Case{"Ratio", 1.5, 4, 1}}) {
    ASSERT_EQ(sAIPreference->PutRealPreference(kSection, c.key, c.stored), 0);
    Record r;
    // For Length at scale 2, 300 / 2 = 150 is cut to 100 / 2 = 50, while 30 / 2 = 15 is inside and
    // stays. The -4 rises to 0. Ratio is not scaled: 1.5 is cut to 1, although the scale is 4.
    kTable.read(r, c.scale);
    EXPECT_EQ(std::strcmp(c.key, "Length") == 0 ? r.length : r.ratio, c.read) << c.key;
  }
  ASSERT_EQ(sAIPreference->PutIntegerPreference(kSection, "Count", 40), 0);
  Record r;
  // Read without a scale argument: integers are clamped too, so 40 comes back as the upper bound
  // 9.
  kTable.read(r);
  EXPECT_EQ(r.count, 9);
}

// A stored real that is no finite number (a damaged store) reads as if it were not there:
// the record keeps its value, which an infinity clamped to a bound would not.
TEST_F(PreferenceTableTest, AStoredRealThatIsNoFiniteNumberKeepsTheRecordsValue) {
  // Both a scaled and an unscaled key are tried. Clamping alone would turn positive infinity into
  // 50 for Length at scale 2 and into 1 for Ratio, and NaN compares false with both bounds.
  for (double bad :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    ASSERT_EQ(sAIPreference->PutRealPreference(kSection, "Length", bad), 0);
    ASSERT_EQ(sAIPreference->PutRealPreference(kSection, "Ratio", bad), 0);
    Record r;
    kTable.read(r, 2);
    EXPECT_EQ(r.length, 10) << bad;
    EXPECT_EQ(r.ratio, 0.5) << bad;
  }
}

// A text field of 8 units holds 7 and a terminator.
struct Named {
  // The first unit is x and the rest are zero, so the field starts out terminated.
  std::array<char16_t, 8> name{u'x'};
};
// The accessor returns a span, so the table learns the room of the field along with its address
// and can cut to it.
constexpr PreferenceKey<Named> kNamedKeys[] = {
    {"Name", PreferenceKind::Text, 0, 0, 0, +[](Named& n) { return std::span<char16_t>(n.name); }}};
constexpr PreferenceTable<Named> kNamedTable{kSection, kNamedKeys};
static_assert(kNamedTable.consistent());

TEST_F(PreferenceTableTest, TextKeysAreUnicodeStringsCutToTheirRoom) {
  Named kept;
  kNamedTable.read(kept);
  EXPECT_EQ(std::u16string(kept.name.data()), u"x") << "a missing key keeps the field";

  Named canvas;
  // Seven units: the six letters and the terminator.
  std::copy_n(u"Canvas", 7, canvas.name.begin());
  kNamedTable.write(canvas);
  const char16_t* stored = nullptr;
  ASSERT_EQ(sAIPreference->GetUnicodeStringPreference(kSection, "Name", &stored), 0);
  EXPECT_EQ(std::u16string(stored), u"Canvas");

  ASSERT_EQ(sAIPreference->PutUnicodeStringPreference(kSection, "Name", u"Watercolour"), 0);
  Named cut;
  kNamedTable.read(cut);
  // Watercolour has 11 units, and 7 of them fit before the terminator in the last place.
  EXPECT_EQ(std::u16string(cut.name.data()), u"Waterco");
  EXPECT_EQ(cut.name[7], u'\0');

  // A field with no terminator in it goes out whole: nothing past its end is read.
  Named full;
  // Fills all 8 units and so overwrites the terminator. The length must then come from the field's
  // room, not from a search for a zero.
  full.name.fill(u'a');
  kNamedTable.write(full);
  ASSERT_EQ(sAIPreference->GetUnicodeStringPreference(kSection, "Name", &stored), 0);
  EXPECT_EQ(std::u16string(stored), u"aaaaaaaa");
}

// A null section stands for keys outside any section, which is where the suite-wide table looks.
TEST_F(PreferenceTableTest, TheSuiteKeysAreReadFromOutsideAnySection) {
  ASSERT_EQ(sAIPreference->PutBooleanPreference(nullptr, "BrivelPanelBanners", 0), 0);
  ASSERT_EQ(sAIPreference->PutRealPreference(nullptr, "constrain/angle", 15), 0);
  // A decoy: the same kind of key with the value false, but inside a product's section. If the
  // table looked there, helpButtons would turn false.
  ASSERT_EQ(sAIPreference->PutBooleanPreference(kSection, "BrivelHelpButtons", 0), 0);
  SuitePreferences suite;
  suitePreferenceTable().read(suite);
  EXPECT_FALSE(suite.panelBanners);
  EXPECT_EQ(suite.constrainAngle, 15);
  EXPECT_TRUE(suite.helpButtons) << "a product section's key is not the suite's";
  // The suite's table writes none of its keys, so products can read these shared settings but not
  // change them through it.
  EXPECT_EQ(suitePreferenceTable().writtenKeyCount(), 0u);
}

}  // namespace
}  // namespace qxshared
