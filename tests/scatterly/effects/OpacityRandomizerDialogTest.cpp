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

#include "DialogFixture.h"
#include "QXDM/PopupItems.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxwin_test.h"
#include "scatterly/effects/OpacityRandomizerDialog.h"

namespace scatterly::effects {
namespace {

using namespace opacityitem;
using qxdmtest::runSoon;

class OpacityDialogTest : public qxdmtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    qxhost::Module* module = host.load(QX_SCATTERLY_TEST_RESOURCES);
    ASSERT_NE(module, nullptr);
    acquireSuite(sAIDictionary);
    acquireSuite(sAICountedObject);
    acquireSuite(sAIFilePath, kHostFilePathSuite, kHostFilePathSuiteVersion);
    acquireSuite(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquireSuite(sAICharacterEncoding);
    acquireSuite(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    appData = std::filesystem::temp_directory_path() /
              ("qx_ordialog_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(appData);
    qxwinSetAppDataFolder(appData.u16string().c_str());
    ASSERT_EQ(sAIDictionary->CreateDictionary(&dictionary), 0);
    message.parameters = dictionary;
    context.plugin = module->ref;
    context.customDefaults = &customDefaults;
    context.previewOn = &previewOn;
    context.showEdges = &showEdges;
    context.goInProgress = &goInProgress;
    context.nextSeed = [this] { return --seedCalls; };
    context.showHelp = [this](const std::string& topic) { topics.push_back(topic); };
  }
  void TearDown() override {
    if (sAICountedObject && dictionary) sAICountedObject->Release(dictionary);
    qxwinSetAppDataFolder(nullptr);
    std::filesystem::remove_all(appData);
    DialogTest::TearDown();
  }
  template <class T>
  void acquireSuite(const T*& pointer, const char* name = T::kName, int32_t version = T::kVersion) {
    const void* p = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
    pointer = static_cast<const T*>(p);
  }
  static ADMDialogRef modal() { return QXDM::allDialogs().back(); }
  static ADMItemRef item(int32_t id) { return admDialogSuite->GetItem(modal(), id); }
  // The user types a value into a field (or sets a box) and the item is told so.
  static void userSets(int32_t id, int32_t value) {
    admItemSuite->SetIntValue(item(id), value);
    admItemSuite->SendNotify(item(id), "ADM User Changed Notifier");
  }
  static void userChooses(int32_t id, int32_t index) {
    ADMListRef list = admItemSuite->GetList(item(id));
    admEntrySuite->Select(admListSuite->IndexEntry(list, index), 1);
    admItemSuite->SendNotify(item(id), "ADM User Changed Notifier");
  }
  // The user picks an entry of the defaults menu (the menu keeps the picked entry active).
  static void userPicks(int32_t index) {
    static_cast<QXDM::QXDMPopupMenu*>(item(kDefaultsMenu))->menu.activeIndex = index;
    admItemSuite->SendNotify(item(kDefaultsMenu), "ADM User Changed Notifier");
  }
  // Moves the pointer onto the middle of an item, or off every item.
  static void pointAt(ADMItemRef target) {
    POINT p{2, 2};
    if (target) {
      RECT r{};
      GetClientRect(target->hwnd, &r);
      p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      ClientToScreen(target->hwnd, &p);
    } else {
      ClientToScreen(modal()->hwnd, &p);
    }
    qxwinInjectMouse(WM_MOUSEMOVE, p.x, p.y, 0);
  }
  static bool visible(int32_t id) { return admItemSuite->IsVisible(item(id)) != 0; }
  int32_t entry(const char* key) const {
    int32_t v = -1;
    sAIDictionary->GetIntegerEntry(dictionary, sAIDictionary->Key(key), &v);
    return v;
  }
  int32_t entries() const {
    int32_t n = 0;
    sAIDictionary->Size(dictionary, &n);
    return n;
  }
  HostErr edit(std::function<void()> user) {
    runSoon(std::move(user));
    return editOpacityRandomizerParams(message, context);
  }

  std::filesystem::path appData;
  HostDictionaryRef dictionary = nullptr;
  HostLiveEffectEditParamMessage message{};
  OpacityDialogContext context;
  OpacityRandomizerParams customDefaults;
  bool previewOn = false, showEdges = false, goInProgress = false;
  int32_t seedCalls = 0;
  std::vector<std::string> topics;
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
