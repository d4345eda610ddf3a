// Halftone's symbol variants and path collection on the headless host: names tested as the
// naming rule reads, symbols made in a document, and a tree of known shape walked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdjustFixture.h"
#include "HostLog.h"
#include "host/PaintSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "tintwell/adjusters/SymbolVariants.h"

namespace {

TEST(SymbolVariantNames, VariantsAndTheirLevelRanges) {
  struct Variant {
    const char16_t* name;
    bool variant;
  };
  for (const Variant& v : {Variant{u"Dot_var_1", true}, Variant{u"Dot2_var_1", false},
                           Variant{u"Dot_var_a_var_b", false}, Variant{u"_var_Dot", false},
                           Variant{u"Dot", false}, Variant{u"Do_var_1", false}})
    EXPECT_EQ(tintwell::isSymbolVariantName(v.name, u"Dot"), v.variant)
        << std::string(v.name, v.name + std::char_traits<char16_t>::length(v.name));

  struct Range {
    const char16_t* name;
    bool found;
    int16_t low, high;
  };
  const Range ranges[] = {
      {u"Dot_var_a=d010-200", true, 10, 200},  {u"Dot_var_a=d000-255", true, 0, 255},
      {u"Dot_var_a=d200-010", false, 0, 0},  // high below low
      {u"Dot_var_a=d010-20", false, 0, 0},  // too short after "=d"
      {u"Dot=d010-200_var_", false, 0, 0},  // "=d" before the marker
      {u"Dot_var_=d010-200=d", false, 0, 0},  // "=d" twice
      {u"Dot_var_a=d010+200", false, 0, 0},  // no "-" between the fields
      {u"Dot_var_a=d256-300", false, 0, 0},  // a field above "255"
      {u"Dot_var_a=d01x-200", true, 1, 200},  // "01x" lies between "000" and "255": 1
      {u"D_var_=d010-200", true, 10, 200},  // fifteen characters, the shortest name
      {u"_var_=d010-200", false, 0, 0},  // fourteen
      {u"Dot_var_a=d100-100", true, 100, 100},  // high equal to low
      {u"Dot_var_a=d010-256", false, 0, 0},  // the high field above "255"
  };
  for (const Range& r : ranges) {
    int16_t low = -1, high = -1;
    const std::u16string name = r.name;
    EXPECT_EQ(tintwell::parseVariantLevelRange(name, low, high), r.found)
        << std::string(name.begin(), name.end());
    if (r.found) {
      EXPECT_EQ(low, r.low);
      EXPECT_EQ(high, r.high);
    }
  }
}

class SymbolVariantsTest : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
    AdjustTest::TearDown();
  }
};

TEST_F(SymbolVariantsTest, DocumentSymbolsNamedAsVariantsOfTheBase) {
  ASSERT_NE(sAdjustSymbol, nullptr);
  std::vector<HostPatternHandle> made;
  for (const char16_t* n : {u"Dot", u"Dot_var_1", u"Dot2_var_1", u"Dot_var_a_var_b", u"_var_Dot",
                            u"Dot_var_big=d128-255"}) {
    HostArtHandle art = newSquare(10, 10, 5);
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(n);
    HostPatternHandle s = nullptr;
    ASSERT_EQ(sAdjustSymbol->NewSymbol(art, name.get(), &s), 0);
    made.push_back(s);
  }
  std::vector<HostPatternHandle> found;
  pluginbase::HostString base = pluginbase::HostString::fromUTF16(u"Dot");
  tintwell::collectSymbolVariants(found, base.get());
  EXPECT_EQ(found, (std::vector<HostPatternHandle>{made[1], made[5]}));
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
  ASSERT_EQ(sAdjustSymbol->GetSymbolName(made[5], name.get()), 0);
  int16_t low = 0, high = 0;
  EXPECT_TRUE(tintwell::parseVariantLevelRange(name.get(), low, high));
  EXPECT_EQ(low, 128);
  EXPECT_EQ(high, 255);
}

TEST_F(SymbolVariantsTest, PathsAndCompoundPathsBelowTheRoot) {
  // A group of a path, a compound path of two paths, an inner group with a path, and a
  // second path.
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle a = newSquare(0, 0, 5, group);
  HostArtHandle compound = newArt(hostart::kCompoundPath, group, hostart::kPlaceInsideOnTop);
  newSquare(10, 0, 5, compound);
  newSquare(11, 1, 2, compound);
  HostArtHandle inner = newArt(hostart::kGroup, group, hostart::kPlaceInsideOnTop);
  HostArtHandle c = newSquare(20, 0, 5, inner);
  HostArtHandle b =
      newPath({{30, 0}, {35, 0}, {35, 5}, {30, 5}}, true, group, hostart::kPlaceInsideOnTop);
  // In sibling order from the top: b, inner, compound, a.
  std::vector<HostArtHandle> got;
  tintwell::collectArtLeavesForHalftone(group, got);
  // The group's own paths as it is walked (b, a), then off the stack a (listed already),
  // the compound path, and the inner group's path.
  EXPECT_EQ(got, (std::vector<HostArtHandle>{b, a, compound, c}));
  got.clear();
  tintwell::collectArtLeavesForHalftone(a, got);
  EXPECT_TRUE(got.empty()) << "a root that is a path is never listed";
}

}  // namespace
