// An adjuster's registration as the headless host records it (live effect, its menu item,
// the filter command), the refusals of empty names and missing suites, and the framework's
// art-set and art-type bodies.
#include <gtest/gtest.h>

#include <string>

#include "AdjustFixture.h"
#include "TestAdjuster.h"
#include "products/shared/adjust/AdjustSuites.h"

namespace {

using adjusttest::TestAdjuster;
using qxadjust::EffectIndex;

class RegistrationTest : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, menuRows()), 0);
  }
  void TearDown() override {
    releaseSuiteRows(gBasicSuite, menuRows());
    releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
    AdjustTest::TearDown();
  }
  static std::vector<HostSuiteRow> menuRows() {
    return {{kHostMenuSuite, kHostMenuSuiteVersion, hostSuiteSlot(&sAIMenu)}};
  }
  HostLiveEffectHandle effectNamed(const std::string& name) {
    int32_t n = 0;
    sAILiveEffect->CountLiveEffects(&n);
    for (int32_t i = 0; i < n; ++i) {
      HostLiveEffectHandle e = nullptr;
      const char* s = nullptr;
      if (sAILiveEffect->GetNthLiveEffect(i, &e) == 0 &&
          sAILiveEffect->GetLiveEffectName(e, &s) == 0 && s && name == s)
        return e;
    }
    return nullptr;
  }
  HostFilter filterNamed(const std::string& name) {
    int32_t n = 0;
    sAIFilter->CountFilters(&n);
    for (int32_t i = 0; i < n; ++i) {
      HostFilter f = nullptr;
      const char* s = nullptr;
      if (sAIFilter->GetNthFilter(i, &f) == 0 && sAIFilter->GetFilterName(f, &s) == 0 && s &&
          name == s)
        return f;
    }
    return nullptr;
  }
  qxadjust::AdjustContext context;
};

TEST_F(RegistrationTest, LiveEffectAsTheHostRecordsIt) {
  TestAdjuster a(context, EffectIndex::Curves);
  ASSERT_EQ(a.registerLiveEffect(), 0);
  HostLiveEffectHandle e = effectNamed("Tintwell CS Curves");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(a.liveEffectHandle(), e);
  const char* title = nullptr;
  int32_t input = 0, flags = 0, major = 0, minor = -1;
  sAILiveEffect->GetLiveEffectTitle(e, &title);
  sAILiveEffect->GetInputArtPreference(e, &input);
  sAILiveEffect->GetStyleFilterFlags(e, &flags);
  sAILiveEffect->GetLiveEffectVersion(e, &major, &minor);
  EXPECT_STREQ(title, "Tintwell Curves");
  EXPECT_EQ(input, 0xEDFF);
  EXPECT_EQ(flags, 0x40002);
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 0);

  // An empty title takes the name.
  TestAdjuster untitled(context, EffectIndex::Levels);
  untitled.emptyTitle = true;
  ASSERT_EQ(untitled.registerLiveEffect(), 0);
  sAILiveEffect->GetLiveEffectTitle(effectNamed("Tintwell CS Levels"), &title);
  EXPECT_STREQ(title, "Tintwell CS Levels");
}

TEST_F(RegistrationTest, EmptyNamesAndMissingSuites) {
  TestAdjuster nameless(context, EffectIndex::Invert);
  nameless.emptyName = true;
  EXPECT_EQ(nameless.registerLiveEffect(), qxadjust::code::kNameMissing);
  EXPECT_EQ(nameless.registerFilter(), qxadjust::code::kNameMissing);
  EXPECT_EQ(nameless.liveEffectHandle(), nullptr);
  EXPECT_EQ(nameless.filterHandle(), nullptr);

  // Without a menu title the effect stays registered, without its menu item.
  TestAdjuster untitled(context, EffectIndex::Exposure);
  untitled.menuCategory.clear();
  EXPECT_EQ(untitled.registerLiveEffect(), qxadjust::code::kNameMissing);
  EXPECT_NE(effectNamed("Tintwell CS Exposure"), nullptr);
  EXPECT_EQ(untitled.registerFilter(), qxadjust::code::kNameMissing);
  EXPECT_EQ(filterNamed("Tintwell CS Exposure Filter"), nullptr);

  const HostFilterSuite* filters = sAIFilter;
  sAIFilter = nullptr;
  TestAdjuster a(context, EffectIndex::Desaturate);
  EXPECT_EQ(a.registerFilter(), qxadjust::code::kSuiteMissing);
  sAIFilter = filters;
}

TEST_F(RegistrationTest, FilterCommandAndItsAction) {
  TestAdjuster a(context, EffectIndex::Duotone);
  a.acceptsText = false;
  // The test process is no module: the host refuses the action event, and that refusal
  // is the answer; the filter stays registered before it.
  const int32_t answer = a.registerFilter();
  HostFilter f = filterNamed("Tintwell CS Duotone Filter");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(a.filterHandle(), f);
  EXPECT_EQ(a.actionParamBlocks, 1);
  EXPECT_EQ(answer, hosterr::kBadParameter);

  // A layout of 0 registers the action without a parameter block.
  TestAdjuster plain(context, EffectIndex::Halftone);
  plain.layout = 0;
  plain.registerFilter();
  EXPECT_EQ(plain.actionParamBlocks, 0);
}

TEST_F(RegistrationTest, ArtSetAndArtTypes) {
  TestAdjuster a(context);
  HostArtSet set = nullptr;
  ASSERT_EQ(sAIArtSet->NewArtSet(&set), 0);
  EXPECT_FALSE(a.adjustArtSet(set));
  EXPECT_EQ(a.arts, 0);

  HostArtHandle first = newPath({{0, 0}, {10, 0}, {10, 10}}, true);
  HostArtHandle second = newPath({{20, 0}, {30, 0}, {30, 10}}, true);
  HostArtHandle third = newPath({{40, 0}, {50, 0}, {50, 10}}, true);
  for (HostArtHandle art : {first, second, third}) sAIArt->SetArtUserAttr(art, 1, 1);
  ASSERT_EQ(sAIArtSet->SelectedArtSet(set), 0);
  // Every art is visited, also after an earlier one reported a change.
  a.changing = first;
  EXPECT_TRUE(a.adjustArtSet(set));
  EXPECT_EQ(a.arts, 3);
  sAIArtSet->DisposeArtSet(&set);

  for (int16_t type = -2; type <= 20; ++type)
    EXPECT_EQ(a.supportsArtType(nullptr, type, false), type != 7 && type != 14 && type != 15)
        << type;
}

TEST_F(RegistrationTest, ResetDialogTakesTheInitialParameters) {
  TestAdjuster a(context);
  context.defaultOptionsStale = false;
  a.options.accurateGradientStops = 900;
  EXPECT_TRUE(a.resetDialog(nullptr));
  EXPECT_EQ(a.options.accurateGradientStops, 100);  // not reloaded, but validated
  EXPECT_EQ(a.fills, 1);
}

}  // namespace
