// "Opacity Randomizer" from its layout resource in the dialog manager over the headless
// host, editing an instance's dictionary: with Preview off OK writes the record once and
// Cancel answers the host's cancelled code leaving the dictionary alone; with Preview on a
// change is written at once and OK writes nothing more; switching Preview off writes
// nothing; the index mode shows its own fields; the defaults menu saves, restores and
// loads "ORCustomDefaults"; an Alt-click on Seed lets the seed be typed. A picture of the dialog
// goes to pictures/ in the build folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EffectDialogFixture.h"
#include "QXDM/PopupItems.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxwin_test.h"
#include "scatterly/effects/OpacityRandomizerDialog.h"

namespace scatterly::effects {
namespace {

using namespace opacityitem;
using qxdmtest::runSoon;

class OpacityDialogTest : public EffectDialogTest {
 protected:
  void SetUp() override {
    EffectDialogTest::SetUp();
    context.plugin = module->ref;
    context.customDefaults = &customDefaults;
    context.previewOn = &previewOn;
    context.showEdges = &showEdges;
    context.goInProgress = &goInProgress;
    context.nextSeed = [this] { return --seedCalls; };
    context.showHelp = [this](const std::string& topic) { topics.push_back(topic); };
  }
  static void userPicks(int32_t index) { EffectDialogTest::userPicks(kDefaultsMenu, index); }
  HostErr edit(std::function<void()> user) {
    runSoon(std::move(user));
    return editOpacityRandomizerParams(message, context);
  }

  OpacityDialogContext context;
  OpacityRandomizerParams customDefaults;
};

TEST_F(OpacityDialogTest, WithoutPreviewOKWritesTheRecordOnceAndCancelNothing) {
  customDefaults.variation = 25;
  int32_t shown = -1, duringEdit = 0;
  HostErr r = edit([&] {
    shown = admItemSuite->GetIntValue(item(kVariationField));
    userSets(kVariationField, 40);
    userSets(kStep, 1);
    userSets(kStepValue, 10);
    admItemSuite->SendNotify(item(kSeed), "ADM User Changed Notifier");
    duringEdit = entries();
    std::filesystem::create_directories(QX_DIALOG_PICTURES_DIR);
    // The help area's icon and text, made in code below the last row.
    ADMRect icon{}, area{};
    admItemSuite->GetBoundsRect(item(103), &icon);
    admItemSuite->GetBoundsRect(item(102), &area);
    EXPECT_EQ(icon.left, 17);
    EXPECT_EQ(icon.top, 269);
    EXPECT_EQ(icon.right, 37);
    EXPECT_EQ(icon.bottom, 289);
    EXPECT_EQ(area.left, 42);
    EXPECT_EQ(area.top, 269);
    EXPECT_EQ(area.right, 494);
    EXPECT_EQ(area.bottom, 326);
    EXPECT_EQ(admItemSuite->GetItemStyle(item(103)), 2);
    EXPECT_TRUE(qxwinSaveWindowPNG(modal()->hwnd, QX_DIALOG_PICTURES_DIR "/opacity.png"));
    qxwinInjectKey(VK_RETURN, TRUE);
  });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(shown, 25) << "a new instance starts from the custom defaults";
  EXPECT_EQ(duringEdit, 0) << "nothing is written while Preview is off";
  EXPECT_EQ(entries(), 21);
  EXPECT_EQ(entry("variation"), 40);
  EXPECT_EQ(entry("stepval"), 10);
  EXPECT_EQ(entry("seed"), -1) << "the seed source's number, not made positive";

  r = edit([&] {
    userSets(kVariationField, 90);
    qxwinInjectKey(VK_ESCAPE, TRUE);
  });
  EXPECT_EQ(r, liveeffect::kCanceled);
  EXPECT_EQ(entry("variation"), 40);
}

TEST_F(OpacityDialogTest, PreviewWritesEachChangeAndOKNothingMore) {
  previewOn = true;
  bool written = false;
  const HostErr r = edit([&] {
    userSets(kVariationField, 55);
    written = entry("variation") == 55;
    // Whatever OK would write again shows as a key coming back.
    sAIDictionary->DeleteEntry(dictionary, sAIDictionary->Key("variation"));
    qxwinInjectKey(VK_RETURN, TRUE);
  });
  EXPECT_EQ(r, 0);
  EXPECT_TRUE(written);
  EXPECT_FALSE(sAIDictionary->IsKnown(dictionary, sAIDictionary->Key("variation")));

  // Switching Preview off writes nothing and OK then writes the record.
  sAIDictionary->DeleteEntry(dictionary, sAIDictionary->Key("stepval"));
  int32_t afterSwitch = -1;
  edit([&] {
    admItemSuite->SetBooleanValue(item(kPreview), 0);
    admItemSuite->SendNotify(item(kPreview), "ADM User Changed Notifier");
    afterSwitch = sAIDictionary->IsKnown(dictionary, sAIDictionary->Key("stepval"));
    qxwinInjectKey(VK_RETURN, TRUE);
  });
  EXPECT_EQ(afterSwitch, 0);
  EXPECT_FALSE(previewOn);
  EXPECT_TRUE(sAIDictionary->IsKnown(dictionary, sAIDictionary->Key("stepval")));
}

TEST_F(OpacityDialogTest, TheIndexModeShowsItsOwnFields) {
  struct Shown {
    bool value, pattern, seed;
  };
  std::vector<Shown> seen;
  double chance = 0;
  edit([&] {
    userSets(kByIndex, 1);
    for (int32_t mode : {5, 6, 0}) {
      userChooses(kIndexMode, mode);
      seen.push_back({visible(kIndexValue), visible(26), visible(kFilterSeed)});
      if (mode == 6) {
        admItemSuite->SetRealValue(item(kIndexValue), 12.125);
        admItemSuite->SendNotify(item(kIndexValue), "ADM User Changed Notifier");
      }
    }
    qxwinInjectKey(VK_RETURN, TRUE);
  });
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[0].value);
  EXPECT_TRUE(seen[0].pattern) << "Pattern";
  EXPECT_TRUE(seen[1].value && seen[1].seed && !seen[1].pattern) << "Randomly";
  EXPECT_TRUE(seen[2].value && !seen[2].seed) << "First";
  sAIDictionary->GetRealEntry(dictionary, sAIDictionary->Key("filterindexrandomval"), &chance);
  EXPECT_DOUBLE_EQ(chance, 12.125);
  EXPECT_EQ(entry("filterindexmode"), 0);
}

TEST_F(OpacityDialogTest, TheDefaultsMenuSavesRestoresAndLoads) {
  const std::filesystem::path file = appData / "Brivel Graphics" / "Scatterly" / "ORCustomDefaults";
  int32_t loaded = -1;
  edit([&] {
    userSets(kVariationField, 70);
    userPicks(0);  // save
    userSets(kVariationField, 10);
    userPicks(2);  // load
    loaded = admItemSuite->GetIntValue(item(kVariationField));
    qxwinInjectKey(VK_ESCAPE, TRUE);
  });
  EXPECT_EQ(loaded, 70);
  EXPECT_EQ(customDefaults.variation, 70) << "kept though the dialog was cancelled";
  OpacityRandomizerParams fromFile;
  ASSERT_TRUE(loadOpacityRandomizerCustomDefaults(fromFile));
  EXPECT_EQ(fromFile.variation, 70);

  edit([&] {
    userPicks(1);  // factory
    loaded = admItemSuite->GetIntValue(item(kVariationField));
    admItemSuite->SendNotify(item(kHelp), "ADM User Changed Notifier");
    qxwinInjectKey(VK_ESCAPE, TRUE);
  });
  EXPECT_EQ(loaded, OpacityRandomizerParams{}.variation);
  EXPECT_EQ(customDefaults, OpacityRandomizerParams{});
  ASSERT_TRUE(loadOpacityRandomizerCustomDefaults(fromFile));
  EXPECT_EQ(fromFile, OpacityRandomizerParams{});
  EXPECT_EQ(topics, std::vector<std::string>{kOpacityDialogHelpTopic});
  EXPECT_TRUE(std::filesystem::exists(file));
}

// Alt-click on "Seed": the seed dialog shows the seed, a typed one replaces it, an empty
// field or one that is no number keeps it.
TEST_F(OpacityDialogTest, AltClickOnSeedShowsTheSeedToTypeOver) {
  customDefaults.seed = 1234;
  struct Case {
    const char16_t* typed;
    int32_t expected;
  };
  for (const Case& c :
       {Case{u"987", 987}, Case{u"", 1234}, Case{u"-2147483648", INT32_MIN}, Case{u"12x", 1234}}) {
    sAIDictionary->DeleteEntry(dictionary, sAIDictionary->Key("seed"));  // a new instance
    std::u16string shown;
    const HostErr r = edit([&] {
      runSoon([&] {
        ADMItemRef field = admDialogSuite->GetItem(modal(), 4);
        char16_t text[32] = {};
        admItemSuite->GetTextW(field, text, 32);
        shown = text;
        admItemSuite->SetTextW(field, c.typed);
        admItemSuite->SendNotify(admDialogSuite->GetItem(modal(), 1), "ADM User Changed Notifier");
      });
      qxwinSetKeyState(VK_MENU, TRUE);
      admItemSuite->SendNotify(item(kSeed), "ADM User Changed Notifier");
      qxwinSetKeyState(VK_MENU, FALSE);
      admItemSuite->SendNotify(item(kOK), "ADM User Changed Notifier");
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(shown, u"1234");
    EXPECT_EQ(entry("seed"), c.expected);
    EXPECT_EQ(seedCalls, 0) << "the seed source is not asked";
  }
}

// The help area explains the item under the pointer, the index popup by its mode, and
// says what to do once the pointer leaves.
TEST_F(OpacityDialogTest, TheHelpAreaFollowsThePointer) {
  std::vector<std::u16string> seen;
  edit([&] {
    seen.push_back(opacityRandomizerHelpText());
    pointAt(item(kStepValue));
    runSoon([&] {
      seen.push_back(opacityRandomizerHelpText());
      pointAt(item(kIndexMode));
      runSoon([&] {
        seen.push_back(opacityRandomizerHelpText());
        pointAt(nullptr);
        runSoon([&] {
          seen.push_back(opacityRandomizerHelpText());
          qxwinInjectKey(VK_ESCAPE, TRUE);
        });
      });
    });
  });
  const std::vector<std::u16string> expected = {
      u"Hold the cursor over an item for additional information.",
      u"Step value for the opacity.",
      u"Only the odd-indexed objects will be affected.",  // the factory mode, "Odd"
      u"Hold the cursor over an item for additional information.",
  };
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace scatterly::effects
