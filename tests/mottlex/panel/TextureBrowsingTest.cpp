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

TextureEditor editorNamed(const std::u16string& name, bool visible) {
  TextureEditor e;
  std::copy(name.begin(), name.end(), e.record.name.begin());
  e.visible = visible;
  return e;
}

TEST(TexturePanelButtons, FollowTheTargetsAndTheTool) {
  TextureToolState none;
  TextureToolState one;
  one.targets.push_back({nullptr, {editorNamed(u"Ash", true)}, 0});
  one.currentTarget = 0;
  TextureToolState twoWithoutCurrent = one;
  twoWithoutCurrent.targets.push_back(one.targets[0]);
  twoWithoutCurrent.currentTarget = -1;
  TextureToolState two = twoWithoutCurrent;
  two.currentTarget = 1;
  struct Case {
    bool targeted, toolCurrent;
    const TextureToolState* tool;
    bool add, edit, row;
  } const cases[] = {
      {false, true, &one, false, false, false},  // nothing targeted: all off
      {true, false, &none, true, false, false},  // targeted, the tool has no target
      {true, false, &one, true, true, true},  // exactly one target
      {true, false, &two, true, true, false},  // two targets, another tool current
      {true, true, &two, true, true, true},  // two targets, the Texture tool current
      {true, true, &twoWithoutCurrent, true, true, false},
  };
  for (const Case& c : cases) {
    const TexturePanelButtonStates on =
        texturePanelButtonStates(c.targeted, c.toolCurrent, *c.tool);
    const auto at = &c - cases;
    EXPECT_EQ(on.add, c.add) << at;
    EXPECT_EQ(on.replace, c.edit) << at;
    EXPECT_EQ(on.reset, c.edit) << at;
    EXPECT_EQ(on.remove, c.edit) << at;
    EXPECT_EQ(on.currentRow, c.row) << at;
  }
}

TEST(TexturePanelButtons, CurrentTextureListsTheTargetsEffectsHiddenOnesMarked) {
  TextureToolState tool;
  EXPECT_FALSE(currentTextureEntries(tool).enabled);  // no target
  const std::u16string longName(70, u'x');
  tool.targets.push_back(
      {nullptr,
       {editorNamed(u"Ash", true), editorNamed(u"Birch", false), editorNamed(longName, true)},
       1});
  tool.currentTarget = 0;
  const CurrentTextureEntries entries = currentTextureEntries(tool);
  EXPECT_EQ(entries.texts,
            (std::vector<std::u16string>{u"Ash", u"[hidden] Birch", std::u16string(64, u'x')}));
  EXPECT_EQ(entries.selected, 1);
  EXPECT_TRUE(entries.enabled);
  tool.targets[0].editors.clear();
  tool.targets[0].currentEditor = -1;
  EXPECT_FALSE(currentTextureEntries(tool).enabled);
  EXPECT_EQ(currentTextureEntries(tool).selected, -1);
}

TEST(TexturePanelButtons, UnusedTexturesAreAllButTheCurrentAndTheDocumentsOwn) {
  TextureLibraryState l = libraryOf(kLibrary);  // digests 1 to 5
  l.currentIndex = 2;
  EXPECT_EQ(unusedTextureIndices(l, nullptr), (std::vector<size_t>{0, 1, 3, 4}));
  TextureDigest used{};
  used[0] = 2;  // Birch
  TextureDigest current{};
  current[0] = 3;
  const std::vector<TextureDigest> document = {used, current};
  EXPECT_EQ(unusedTextureIndices(l, &document), (std::vector<size_t>{0, 3, 4}));
}

TEST(TextureEffectParams, EqualInEverythingButAutocover) {
  TextureEffectParams a;
  a.name[0] = u'A';
  a.name[2] = u'z';  // past the terminator: not compared
  a.centerX = 3;
  TextureEffectParams b = a;
  b.name[2] = 0;
  b.autocover = !a.autocover;
  EXPECT_EQ(a, b);
  const auto changed = [&](auto change) {
    TextureEffectParams c = b;
    change(c);
    return c != b;
  };
  EXPECT_TRUE(changed([](TextureEffectParams& c) { c.hash[19] = 1; }));
  EXPECT_TRUE(changed([](TextureEffectParams& c) { c.name[1] = u'b'; }));
  EXPECT_TRUE(changed([](TextureEffectParams& c) { c.centerY = 1; }));
  EXPECT_TRUE(changed([](TextureEffectParams& c) { c.abspos = true; }));
  EXPECT_TRUE(changed([](TextureEffectParams& c) { c.scale = 2; }));
  EXPECT_TRUE(changed([](TextureEffectParams& c) { c.rotation = 0.5; }));
  EXPECT_TRUE(changed([](TextureEffectParams& c) { c.mode = 16; }));
  EXPECT_TRUE(changed([](TextureEffectParams& c) { c.opacity = 0.5; }));
  EXPECT_TRUE(changed([](TextureEffectParams& c) { c.invert = true; }));
}

}  // namespace
}  // namespace mottlex
