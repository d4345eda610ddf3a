// The rules of texture and category names and the categories' working list.
#include "mottlex/names/TextureNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace mottlex {
namespace {

class TextureNames : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override { acquire(sAICharacterEncoding); }
  void TearDown() override {
    sAICharacterEncoding = nullptr;
    HostSuiteTest::TearDown();
  }
};

TEST_F(TextureNames, RenameTextureRulesInOrder) {
  const std::vector<std::u16string> others = {u"Oak", u"Birch"};
  auto taken = [&](std::u16string_view n) {
    for (const std::u16string& o : others)
      if (sameNameCaseless(o, n)) return true;
    return false;
  };
  const struct {
    std::u16string typed;
    const char* problem;
  } cases[] = {
      {u"   ", namemessage::kTextureEmpty},
      {u"", namemessage::kTextureEmpty},
      {u"Noise", namemessage::kTextureNoise},
      {u"Noise  ", namemessage::kTextureNoise},
      {u"noise", nullptr},
      {u"oak", namemessage::kTextureExists},
      {u"Maple", nullptr},
      {u"a/b", namemessage::kTextureIllegalCharacter},
      {u"a\\b", namemessage::kTextureIllegalCharacter},
      {u"what?", namemessage::kTextureIllegalCharacter},
      {u"say \"hi\"", namemessage::kTextureIllegalCharacter},
      {u"tab\there", namemessage::kTextureIllegalCharacter},
      {u"<>", namemessage::kTextureIllegalCharacter},
      {u"C:", namemessage::kTextureIllegalCharacter},
      {u"a*|b", namemessage::kTextureIllegalCharacter},
      {u".", namemessage::kTextureNotAFileName},
      {u"..", namemessage::kTextureNotAFileName},
      {u"trailing.", namemessage::kTextureNotAFileName},
      {u"CON", namemessage::kTextureNotAFileName},
      {u"con.png", namemessage::kTextureNotAFileName},
      {u"Com7", namemessage::kTextureNotAFileName},
      {u"LPT1 .txt", namemessage::kTextureNotAFileName},
      {u"COM0", nullptr},
      {u"CONSOLE", nullptr},
      {u"Oak Grain.v2", nullptr},
  };
  for (const auto& c : cases) {
    const std::u16string cutName = withoutTrailingBlanks(c.typed);
    const char* got = textureNameProblem(cutName, taken);
    EXPECT_STREQ(got, c.problem) << std::string(c.typed.begin(), c.typed.end());
  }
}

TEST_F(TextureNames, CategoryRulesAndTheirReservedNames) {
  EXPECT_TRUE(isReservedNewCategory(u"All"));
  EXPECT_TRUE(isReservedNewCategory(u"Recently Used"));
  EXPECT_FALSE(isReservedNewCategory(u"Noise"));  // a new category may be "Noise"
  EXPECT_FALSE(isReservedNewCategory(u"all"));
  std::vector<CategoryEditRow> list =
      buildCategoryWorkingList({u"Wood", u"Metal"}, {u"Noise", u"Stone", u"Wood", u"", u"wood"});
  std::vector<std::u16string> order;
  for (const auto& e : list) order.push_back(e.currentName);
  // Distinct by exact name, sorted without case; "Noise" and empty categories left out.
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], u"Metal");
  EXPECT_EQ(order[1], u"Stone");
  EXPECT_TRUE(sameNameCaseless(order[2], u"wood") && sameNameCaseless(order[3], u"wood"));
  const size_t stone = 1;
  EXPECT_STREQ(categoryRenameProblem(list, stone, u""), namemessage::kCategoryEmpty);
  EXPECT_STREQ(categoryRenameProblem(list, stone, u"Noise"), namemessage::kCategoryReserved);
  EXPECT_STREQ(categoryRenameProblem(list, stone, u"Favorites"), namemessage::kCategoryReserved);
  EXPECT_STREQ(categoryRenameProblem(list, stone, u"metal"), namemessage::kCategoryExists);
  EXPECT_EQ(categoryRenameProblem(list, stone, u"Stone"), nullptr);
  EXPECT_EQ(categoryRenameProblem(list, stone, u"Rock"), nullptr);
  list[0].deleted = true;  // a deleted name is free again
  EXPECT_EQ(categoryRenameProblem(list, stone, u"metal"), nullptr);
  const std::vector<std::u16string> popup = categoryPopupNames({u"Zinc"}, {u"Wood", u"", u"Bark"});
  EXPECT_EQ(popup, (std::vector<std::u16string>{u"Bark", u"Noise", u"Wood", u"Zinc"}));
}

// Every reserved name in both rules, exactly and only exactly, and the messages' words.
TEST_F(TextureNames, EveryReservedNameAndTheMessagesWords) {
  const std::vector<CategoryEditRow> list = buildCategoryWorkingList({u"Stone"}, {});
  for (const std::u16string name : {u"All", u"Favorites", u"Recently Used"}) {
    EXPECT_TRUE(isReservedNewCategory(name));
    EXPECT_STREQ(categoryRenameProblem(list, 0, name), namemessage::kCategoryReserved);
    std::u16string lower = name;
    lower[0] = static_cast<char16_t>(lower[0] + 32);
    EXPECT_FALSE(isReservedNewCategory(lower));
    EXPECT_EQ(categoryRenameProblem(list, 0, lower), nullptr);
  }
  EXPECT_STREQ(categoryRenameProblem(list, 0, u"Noise"), namemessage::kCategoryReserved);
  EXPECT_EQ(categoryRenameProblem(list, 0, u"noise"), nullptr);
  EXPECT_STREQ(namemessage::kTextureEmpty,
               "Texture names must include at least one non-space character.");
  EXPECT_STREQ(namemessage::kTextureNoise, "The texture name 'Noise' is reserved.");
  EXPECT_STREQ(namemessage::kTextureExists, "That texture name already exists.");
  EXPECT_STREQ(namemessage::kCategoryEmpty,
               "Category names must include at least one non-space character.");
  EXPECT_STREQ(namemessage::kCategoryReserved,
               "Sorry, that category name is reserved. Please enter another.");
  EXPECT_STREQ(namemessage::kCategoryExists, "That category name already exists.");
}

TEST_F(TextureNames, DeletionsComeBeforeRenamesAndRenamesDoNotChain) {
  // Rows: two A, one B, one C, one without. A is deleted, B becomes A, C becomes B.
  std::vector<std::u16string> rows = {u"A", u"B", u"a", u"C", u""};
  std::vector<std::u16string*> pointers;
  for (std::u16string& r : rows) pointers.push_back(&r);
  std::vector<std::u16string> created = {u"A", u"Fresh"};
  std::vector<CategoryEditRow> list = {{true, false, u"A", u"A"},
                                       {false, true, u"C", u"B"},
                                       {false, true, u"B", u"A"},
                                       {false, false, u"Fresh", u"Fresh"}};
  applyCategoryEdits(list, pointers, created);
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"", u"A", u"", u"B", u""}));
  EXPECT_EQ(created, std::vector<std::u16string>{u"Fresh"});
}

}  // namespace
}  // namespace mottlex
