// The small art routines the clean-ups share: fonts of a text's runs, the compound path a
// stack of last children leads to, clip groups above and below, the maker's plug-in art and
// live effects, on art built through the host's tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CleanupFixture.h"
#include "host/EffectSuites.h"
#include "host/FontSuites.h"
#include "pathmend/cleanup/ArtChecks.h"
#include "plugin_base/TextEngineImports.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Fonts.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Text.h"

namespace pathmend {
namespace {

class PathmendArtRoutines : public PathmendCleanupTest {
 protected:
  void SetUp() override {
    PathmendCleanupTest::SetUp();
    engine<HostATETextRangeSuite>();
    engine<HostATETextRunsIteratorSuite>();
    engine<HostATECharFeaturesSuite>();
  }
  void TearDown() override {
    gTextEngineSuite<HostATETextRangeSuite> = nullptr;
    gTextEngineSuite<HostATETextRunsIteratorSuite> = nullptr;
    gTextEngineSuite<HostATECharFeaturesSuite> = nullptr;
    qxhost::fx::reset();
    PathmendCleanupTest::TearDown();
  }
  template <class Suite>
  void engine() {
    gTextEngineSuite<Suite> = acquire<Suite>();
  }
  void clipMask(HostArtHandle a) {
    ASSERT_EQ(sAIArt->SetArtUserAttr(a, hostart::kClipMask, hostart::kClipMask), 0);
  }
};

// Runs of fonts A A B A give A, B, A (one key a run, duplicates kept); a frame of one font
// gives one key, and fonts are appended after what the list held.
TEST_F(PathmendArtRoutines, EachRunGivesItsFont) {
  const auto& fonts = qxhost::text::fonts();
  ASSERT_GE(fonts.size(), 2u) << "the machine has two fonts at least";
  const auto* fontSuite = acquire<HostFontSuite>();
  auto& m = qxhost::doc::Model::current();
  auto frame = [&](std::vector<int> perChar) {
    HostArtHandle f = nullptr;
    EXPECT_EQ(
        qxartkit::sAITextFrame->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {50, 50}, &f), 0);
    qxhost::text::Story story;
    for (int font : perChar) {
      story.chars.push_back(U'x');
      qxhost::text::CharFeatures c;
      c.font = font;
      story.features.push_back(c);
    }
    EXPECT_EQ(qxhost::text::setStory(m, qxhost::color::refOf<qxhost::doc::ArtRef>(f), story), 0);
    return f;
  };
  auto names = [&](const std::vector<HostFontKey>& keys) {
    std::vector<std::string> out;
    for (HostFontKey k : keys) {
      char name[256] = {};
      EXPECT_EQ(fontSuite->GetPostScriptName(k, name, sizeof name), 0);
      out.push_back(name);
    }
    return out;
  };
  const std::string a = fonts[0].postScriptName, b = fonts[1].postScriptName;
  std::vector<HostFontKey> keys;
  getTextFonts(frame({0, 0, 1, 0}), keys);
  EXPECT_EQ(names(keys), (std::vector<std::string>{a, b, a}));
  getTextFonts(frame({1, 1}), keys);
  EXPECT_EQ(names(keys), (std::vector<std::string>{a, b, a, b}));
}

// Last children are followed down to a leaf or the first compound path; clip groups are
// found among the ancestors only; a group holds only clipping paths when every child is one.
TEST_F(PathmendArtRoutines, CompoundPathsAndClipGroups) {
  HostArtHandle outer = newArt(hostart::kGroup);
  HostArtHandle inner = newArt(hostart::kGroup, outer, hostart::kPlaceInsideOnTop);
  HostArtHandle compound = newArt(hostart::kCompoundPath, inner, hostart::kPlaceInsideOnTop);
  newSquare(0, 0, 10, compound);
  HostArtHandle lone = newSquare(50, 50, 5);
  EXPECT_EQ(findEnclosingCompoundPath(outer), compound);
  EXPECT_EQ(findEnclosingCompoundPath(lone), lone);
  EXPECT_EQ(findEnclosingCompoundPath(compound), compound);
  // A plain path below the rest is the last child now: the walk ends on it.
  HostArtHandle top = newSquare(20, 20, 5, outer);
  EXPECT_EQ(findEnclosingCompoundPath(outer), top);

  HostArtHandle clip = newArt(hostart::kGroup);
  ASSERT_EQ(sAIGroup->SetGroupClipped(clip, 1), 0);
  HostArtHandle mask = newSquare(0, 0, 30, clip);
  clipMask(mask);
  HostArtHandle nested = newArt(hostart::kGroup, clip, hostart::kPlaceInsideOnBottom);
  HostArtHandle deep = newSquare(1, 1, 3, nested);
  EXPECT_TRUE(isInsideClipGroup(mask));
  EXPECT_TRUE(isInsideClipGroup(deep)) << "a grandparent is clipped";
  EXPECT_FALSE(isInsideClipGroup(clip)) << "the clip group itself is not inside one";
  EXPECT_FALSE(isInsideClipGroup(lone));

  HostArtHandle masks = newArt(hostart::kGroup);
  HostArtHandle m1 = newSquare(0, 0, 1, masks), m2 = newSquare(2, 2, 1, masks);
  clipMask(m1);
  EXPECT_FALSE(groupHoldsOnlyClippingPaths(masks)) << "one child is no clipping path";
  clipMask(m2);
  EXPECT_TRUE(groupHoldsOnlyClippingPaths(masks));
  EXPECT_TRUE(groupHoldsOnlyClippingPaths(newArt(hostart::kGroup))) << "an empty group";
  EXPECT_FALSE(groupHoldsOnlyClippingPaths(m1)) << "a path is no group";
}

// Plug-in art of the maker's three plug-in groups, and no other.
TEST_F(PathmendArtRoutines, TheMakersPlugInArt) {
  struct Case {
    const char* group;
    bool maker;
  };
  const Case cases[] = {{"BrivelTMPUG", true},
                        {"BrivelGPPUG", true},
                        {"Reshapia Text", true},
                        {"Adobe Path Blends", false},
                        {"BrivelTMPUG2", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    HostPluginGroupHandle entry = nullptr;
    ASSERT_EQ(sAIPluginGroup->AddAIPluginGroup(nullptr, c.group, nullptr, 0, &entry), 0);
    HostArtHandle art = newArt(hostart::kPluginGroup);
    ASSERT_EQ(sAIPluginGroup->UseAIPluginGroup(art, entry), 0);
    EXPECT_EQ(isMakerPluginArt(art), c.maker);
  }
  EXPECT_FALSE(isMakerPluginArt(newArt(hostart::kGroup)));
}

// A maker's effect anywhere in the appearance (before, on a paint field, after) counts;
// the host's own effects and art without effects do not.
TEST_F(PathmendArtRoutines, TheMakersLiveEffects) {
  const auto* effects = acquire<HostLiveEffectSuite>();
  for (const char* name : {"BRVGPerturb", "Tintwell CS Curves", "BRVGPerturbX"}) {
    HostLiveEffectData data{nullptr, name, name, 1, 0, 0, liveeffect::kPostEffect};
    HostLiveEffectHandle e = nullptr;
    ASSERT_EQ(effects->AddLiveEffect(&data, &e), 0) << name;
  }
  struct Case {
    const char* effect;
    int32_t kind;
    int32_t field;
    bool maker;
  };
  const Case cases[] = {
      {"BRVGPerturb", liveeffect::kPostEffect, -1, true},
      {"Tintwell CS Curves", liveeffect::kPreEffect, -1, true},
      {"BRVGPerturb", liveeffect::kStrokeEffect, 0, true},
      {"BRVGPerturbX", liveeffect::kPostEffect, -1, false},
      {"Adobe Drop Shadow", liveeffect::kPostEffect, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    HostArtHandle art = newSquare(0, 0, 10);
    paint(art, true, true);
    std::vector<qxhost::fx::Instance> list(1);
    list[0].name = c.effect;
    list[0].kind = c.kind;
    list[0].field = c.field;
    list[0].params = qxhost::doc::Model::current().newDictionary();
    ASSERT_EQ(qxhost::fx::setInstances(qxhost::color::refOf<qxhost::doc::ArtRef>(art), list), 0);
    qxhost::doc::Model::current().release(list[0].params);
    EXPECT_EQ(hasMakerLiveEffect(art), c.maker);
  }
  EXPECT_FALSE(hasMakerLiveEffect(newSquare(0, 0, 5)));
}

}  // namespace
}  // namespace pathmend
