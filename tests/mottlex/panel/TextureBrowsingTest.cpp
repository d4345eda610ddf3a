// What the Texture panel shows of the library: filters, categories, steps through the
// visible textures, the recently used list, the crop origin and the status texts.
#include "mottlex/panel/TextureBrowsing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mottlex {
namespace {

struct Texture {
  std::u16string name;
  bool grey, repeating, favourite;
  std::u16string category;
};

TextureLibraryState libraryOf(const std::vector<Texture>& textures) {
  TextureLibraryState l;
  uint8_t tag = 1;
  for (const Texture& t : textures) {
    auto e = std::make_unique<TextureLibraryEntry>();
    std::copy(t.name.begin(), t.name.end(), e->name.begin());
    std::copy(t.category.begin(), t.category.end(), e->category.begin());
    e->grey = t.grey;
    e->repeating = t.repeating;
    e->favourite = t.favourite;
    e->digest[0] = tag++;
    l.entries.push_back(std::move(e));
  }
  l.categoryFilter = l.allName;
  return l;
}

void setFilter(TextureLibraryState& l, const std::u16string& filter) {
  l.categoryFilter.fill(0);
  std::copy(filter.begin(), filter.end(), l.categoryFilter.begin());
}

std::u16string visibleNames(const TextureLibraryState& l) {
  std::u16string names;
  for (const auto& e : l.entries)
    if (e->visible) names += std::u16string(e->name.data()) + u",";
  return names;
}

const std::vector<Texture> kLibrary = {
    {u"Ash", true, true, false, u"Wood"},     {u"Birch", false, true, true, u"wood"},
    {u"Chalk", true, false, false, u"Stone"}, {u"Dune", false, false, true, u""},
    {u"Elm", true, true, false, u"Wood"},
};

TEST(TextureBrowsing, FiltersBySwitchesAndCategory) {
  struct Case {
    bool grey, colour, nonRepeating;
    std::u16string category, visible;
  } const cases[] = {
      {true, true, true, u"All", u"Ash,Birch,Chalk,Dune,Elm,"},
      {false, true, true, u"All", u"Birch,Dune,"},
      {true, false, true, u"All", u"Ash,Chalk,Elm,"},
      {true, true, false, u"All", u"Ash,Birch,Elm,"},
      {true, true, true, u"Favorites", u"Birch,Dune,"},
      {true, true, true, u"Wood", u"Ash,Elm,"},  // exact: "wood" is another category
      {true, true, true, u"wood", u"Birch,"},
      {false, true, false, u"Favorites", u"Birch,"},
      {true, true, true, u"Recently Used", u""},
  };
  for (const Case& c : cases) {
    TextureLibraryState l = libraryOf(kLibrary);
    l.showGrey = c.grey;
    l.showColour = c.colour;
    l.showNonRepeating = c.nonRepeating;
    setFilter(l, c.category);
    updateTextureVisibility(l);
    EXPECT_EQ(visibleNames(l), c.visible) << std::string(c.category.begin(), c.category.end());
  }
}

TEST(TextureBrowsing, CategoriesAreDistinctExactlyAndSortedWithoutCase) {
  TextureLibraryState l = libraryOf(kLibrary);
  std::u16string listed;
  for (const TextureName& c : libraryCategories(l)) listed += std::u16string(c.data()) + u",";
  EXPECT_EQ(listed, u"Stone,Wood,wood,");
  setFilter(l, u"wood");
  validateCategoryFilter(l);
  EXPECT_EQ(std::u16string(l.categoryFilter.data()), u"wood");
  l.entries.erase(l.entries.begin() + 1);  // the last texture of "wood"
  validateCategoryFilter(l);
  EXPECT_EQ(std::u16string(l.categoryFilter.data()), u"All");
  setFilter(l, u"Recently Used");
  validateCategoryFilter(l);
  EXPECT_EQ(std::u16string(l.categoryFilter.data()), u"Recently Used");
}

TEST(TextureBrowsing, StepsWrapOverTheVisibleTextures) {
  TextureLibraryState l = libraryOf(kLibrary);
  l.showNonRepeating = false;  // Ash, Birch, Elm visible
  updateTextureVisibility(l);
  const auto current = [&] { return std::u16string(l.currentName.data()); };
  stepToNextVisibleTexture(l);  // no current texture: Next starts before the first
  EXPECT_EQ(current(), u"Ash");
  EXPECT_EQ(l.currentIndex, 0);
  stepToNextVisibleTexture(l);
  stepToNextVisibleTexture(l);
  EXPECT_EQ(current(), u"Elm");
  stepToNextVisibleTexture(l);
  EXPECT_EQ(current(), u"Ash");
  EXPECT_EQ(l.currentDigest[0], 1);
  stepToPreviousVisibleTexture(l);
  EXPECT_EQ(current(), u"Elm");
  l.currentIndex = -1;
  stepToPreviousVisibleTexture(l);  // Previous starts at the first: the last one passes
  EXPECT_EQ(current(), u"Elm");

  EXPECT_EQ(visibleTextureCount(l), 3u);
  EXPECT_EQ(nthVisibleTexture(l, 1), 1);
  EXPECT_EQ(nthVisibleTexture(l, 2), 4);
  EXPECT_EQ(nthVisibleTexture(l, 3), 0);
  EXPECT_EQ(visiblePositionOfName(l, u"ELM"), 2);
  EXPECT_EQ(visiblePositionOfName(l, u"Chalk"), -1);

  setFilter(l, u"Stone");
  l.showNonRepeating = true;
  updateTextureVisibility(l);  // only Chalk
  stepToNextVisibleTexture(l);
  EXPECT_EQ(current(), u"Chalk");
  stepToNextVisibleTexture(l);
  EXPECT_EQ(current(), u"Chalk");
}

TEST(TextureBrowsing, KeepingTheCurrentTextureValid) {
  TextureLibraryState l = libraryOf(kLibrary);
  updateTextureVisibility(l);
  makeTextureCurrent(l, 3);
  keepCurrentTextureValid(l);
  EXPECT_EQ(l.currentIndex, 3);
  setFilter(l, u"Wood");
  updateTextureVisibility(l);
  keepCurrentTextureValid(l);
  EXPECT_EQ(std::u16string(l.currentName.data()), u"Ash");
  makeTextureCurrent(l, 4);
  setFilter(l, u"Favorites");
  l.showColour = false;
  updateTextureVisibility(l);  // nothing passes
  keepCurrentTextureValid(l);
  EXPECT_EQ(l.currentIndex, 0);
  TextureLibraryState empty;
  keepCurrentTextureValid(empty);
  EXPECT_EQ(empty.currentIndex, -1);
}

TEST(TextureBrowsing, SixUsedLeaveTheLastFiveNewestFirst) {
  TextureLibraryState l = libraryOf({{u"A", true, true, false, u""},
                                     {u"B", true, true, false, u""},
                                     {u"C", true, true, false, u""},
                                     {u"D", true, true, false, u""},
                                     {u"E", true, true, false, u""},
                                     {u"F", true, true, false, u""}});
  for (int32_t i = 0; i < 6; ++i) {
    makeTextureCurrent(l, i);
    markCurrentTextureRecentlyUsed(l);
  }
  makeTextureCurrent(l, 3);
  markCurrentTextureRecentlyUsed(l);  // already listed: keeps its place
  std::u16string order;
  for (const TextureLibraryEntry* e : l.recentlyUsed) order += e->name.data();
  EXPECT_EQ(order, u"FEDCB");
  EXPECT_FALSE(l.entries[0]->recentlyUsed);
  EXPECT_TRUE(l.entries[1]->recentlyUsed);
}

TEST(TextureBrowsing, CropOriginsAndStatusTexts) {
  // A texture of 200 x 300 pans vertically only: its x origin stays at -12.
  EXPECT_EQ(clampCropOrigin(40, 200), -12);
  EXPECT_EQ(clampCropOrigin(40, 300), 40);
  EXPECT_EQ(clampCropOrigin(-5, 300), 0);
  EXPECT_EQ(clampCropOrigin(90, 300), 76);
  EXPECT_EQ(clampCropOrigin(17, 224), 0);
  EXPECT_EQ(matchedTexturesText(3, 12), "Matched 3 of 12");
  EXPECT_EQ(textureSizeText(300, 200), "300 \xD7 200");
}

}  // namespace
}  // namespace mottlex
