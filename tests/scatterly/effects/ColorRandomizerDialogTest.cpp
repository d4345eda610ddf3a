// "Color Randomizer" from its layout resource: with Preview off OK writes all 37 entries
// once and Cancel answers the host's cancelled code; with Preview on each change is written
// at once and OK writes nothing more; a slider being dragged moves its field and writes
// nothing; quantizing enables its count; the index mode shows its own fields; "Restore
// Factory Defaults" rewrites "CRCustomDefaults"; the help area follows the pointer. A
// picture of the dialog goes to pictures/ in the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EffectDialogFixture.h"
#include "scatterly/effects/ColorRandomizerDialog.h"

namespace scatterly::effects {
namespace {

using namespace coloritem;
using qxdmtest::runSoon;

// The context points at the fixture's own variables, so a test sets customDefaults or previewOn
// before calling edit and reads what the dialog left in them afterwards.
class ColorDialogTest : public EffectDialogTest {
 protected:
  void SetUp() override {
    EffectDialogTest::SetUp();
    context.plugin = module->ref;
    context.customDefaults = &customDefaults;
    context.previewOn = &previewOn;
    context.showEdges = &showEdges;
    context.goInProgress = &goInProgress;
    // Counting down gives predictable seeds that differ on each request; the first test expects -1
    // after one press of the seed button.
    context.nextSeed = [this] { return --seedCalls; };
    context.showHelp = [this](const std::string& topic) { topics.push_back(topic); };
  }
  // The user's steps are queued first because the edit call runs the dialog and returns only when
  // it closes. Each sequence must therefore end with Return or Escape, or the test would hang.
  HostErr edit(std::function<void()> user) {
    runSoon(std::move(user));
    return editColorRandomizerParams(message, context);
  }
  ColorDialogContext context;
  ColorRandomizerParams customDefaults;
};

TEST_F(ColorDialogTest, WithoutPreviewOKWritesTheRecordOnceAndCancelNothing) {
  customDefaults.lightnessvariation = 25;
  int32_t shown = -1, duringEdit = 0, sliderShown = -1;
  bool countOn = false;
  const HostErr r = edit([&] {
    // Values are copied into locals while the dialog is open and compared after it has closed.
    shown = admItemSuite->GetIntValue(item(kLightnessBase + kVariationField));
    userSets(kHueBase + kVariationField, 80);
    sliderShown = admItemSuite->GetIntValue(item(kHueBase + kVariationSlider));
    userSets(kSaturationBase + kQuantize, 1);
    countOn = admItemSuite->IsEnabled(item(kSaturationBase + kQuantizeCount)) != 0;
    userChooses(kLightnessBase + kMode, 2);
    userSets(kHsluv, 1);
    admItemSuite->SendNotify(item(kSaturationBase + kSeed), "ADM User Changed Notifier");
    // A drag moves the field only.
    admItemSuite->SetIntValue(item(kSaturationBase + kVariationSlider), 30);
    admItemSuite->SendNotify(item(kSaturationBase + kVariationSlider),
                             "ADM Intermediate Changed Notifier");
    // Counted after all the changes and before Return, so a write made by any of them would show
    // here.
    duringEdit = entries();
    // The help area's icon and text, made in code below the last row.
    ADMRect icon{}, area{};
    admItemSuite->GetBoundsRect(item(103), &icon);
    admItemSuite->GetBoundsRect(item(102), &area);
    // The icon is 20 by 20 at (17, 472); the text area starts 5 to the right of it, at 42, with
    // the same top.
    EXPECT_EQ(icon.left, 17);
    EXPECT_EQ(icon.top, 472);
    EXPECT_EQ(icon.right, 37);
    EXPECT_EQ(icon.bottom, 492);
    EXPECT_EQ(area.left, 42);
    EXPECT_EQ(area.top, 472);
    EXPECT_EQ(area.right, 494);
    EXPECT_EQ(area.bottom, 529);
    EXPECT_EQ(admItemSuite->GetItemStyle(item(103)), 2);
    // The folder must exist before the picture is saved; an existing one is no error.
    std::filesystem::create_directories(QX_DIALOG_PICTURES_DIR);
    EXPECT_TRUE(qxwinSaveWindowPNG(modal()->hwnd, QX_DIALOG_PICTURES_DIR "/color.png"));
    qxwinInjectKey(VK_RETURN, TRUE);
  });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(shown, 25) << "a new instance starts from the custom defaults";
  EXPECT_EQ(sliderShown, 80);
  EXPECT_TRUE(countOn);
  EXPECT_EQ(duringEdit, 0) << "nothing is written while Preview is off";
  EXPECT_EQ(entries(), 37);
  EXPECT_EQ(entry("huevariation"), 80);
  // This is the dragged slider's value: the drag wrote no entry, but it changed the field, and OK
  // took the 30 from there.
  EXPECT_EQ(entry("saturationvariation"), 30);
  EXPECT_EQ(entry("lightnessvariationmode"), 2);
  EXPECT_EQ(entry("saturationseed"), -1);
  // Starts at 0, so a missing entry cannot pass for a set one.
  HostBool on = 0;
  sAIDictionary->GetBooleanEntry(dictionary, sAIDictionary->Key("usehsluv"), &on);
  EXPECT_EQ(on, 1);

  // A second run over the same dictionary: the 80 stored by the first OK must survive the 10
  // entered before Escape.
  const HostErr cancelled = edit([&] {
    userSets(kHueBase + kVariationField, 10);
    qxwinInjectKey(VK_ESCAPE, TRUE);
  });
  EXPECT_EQ(cancelled, liveeffect::kCanceled);
  EXPECT_EQ(entry("huevariation"), 80);
}

TEST_F(ColorDialogTest, PreviewWritesEachChangeAndOKNothingMore) {
  previewOn = true;
  bool written = false;
  const HostErr r = edit([&] {
    userSets(kSaturationBase + kVariationField, 55);
    written = entry("saturationvariation") == 55;
    // Removes what the change has just written. If OK wrote the record again, the key would be
    // back, so its absence afterwards proves that OK added nothing.
    sAIDictionary->DeleteEntry(dictionary, sAIDictionary->Key("saturationvariation"));
    qxwinInjectKey(VK_RETURN, TRUE);
  });
  EXPECT_EQ(r, 0);
  EXPECT_TRUE(written);
  EXPECT_FALSE(sAIDictionary->IsKnown(dictionary, sAIDictionary->Key("saturationvariation")));
}

TEST_F(ColorDialogTest, TheIndexModeShowsItsFieldsAndFactoryDefaultsRewriteTheFile) {
  struct Shown {
    bool value, pattern, seed;
  };
  std::vector<Shown> seen;
  int32_t hueAfter = -1, levelAfter = -1;
  customDefaults.huevariation = 90;
  std::u16string help;
  edit([&] {
    userSets(kByIndex, 1);
    // The order matters: seen[0], seen[1] and seen[2] below are the Pattern, Randomly and First
    // modes.
    for (int32_t mode : {5, 6, 0}) {
      userChooses(kIndexMode, mode);
      seen.push_back({visible(kIndexValue), visible(54), visible(kFilterSeed)});
    }
    pointAt(item(kHsluv));
    // Queued as a separate step so that the dialog's loop can handle the pointer move before the
    // help text is read.
    runSoon([&] {
      help = colorRandomizerHelpText();
      EffectDialogTest::userPicks(kDefaultsMenu, 1);
      hueAfter = admItemSuite->GetIntValue(item(kHueBase + kVariationField));
      levelAfter = static_cast<int32_t>(admItemSuite->GetRealValue(item(kGroupingLevel)));
      admItemSuite->SendNotify(item(kHelp), "ADM User Changed Notifier");
      // Leaving by Escape shows that the restored defaults stay restored even when the edit is
      // cancelled.
      qxwinInjectKey(VK_ESCAPE, TRUE);
    });
  });
  // Fatal on failure, because the next lines index the vector.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(!seen[0].value && seen[0].pattern && !seen[0].seed) << "Pattern";
  EXPECT_TRUE(seen[1].value && seen[1].seed && !seen[1].pattern) << "Randomly";
  EXPECT_TRUE(seen[2].value && !seen[2].seed) << "First";
  EXPECT_EQ(help.substr(0, 40), u"Color changes will be made using the HSL");
  EXPECT_EQ(hueAfter, 0);
  EXPECT_EQ(levelAfter, 3);
  EXPECT_EQ(customDefaults, ColorRandomizerParams{});
  ColorRandomizerParams fromFile;
  // A value other than the default, so the comparison passes only if loading really overwrites it.
  fromFile.huevariation = 7;
  ASSERT_TRUE(loadColorRandomizerCustomDefaults(fromFile));
  EXPECT_EQ(fromFile, ColorRandomizerParams{});
  EXPECT_EQ(topics, std::vector<std::string>{kColorDialogHelpTopic});
}

}  // namespace
}  // namespace scatterly::effects

namespace scatterly::effects {
namespace {

// A position saved off every screen opens the dialog inside the work area; OK saves where
// it is.
TEST_F(ColorDialogTest, ASavedPositionOffTheScreenIsBroughtIntoTheWorkArea) {
  // Far to the right of and above the screen, so both coordinates need correcting.
  ASSERT_EQ(
      sAIPreference->PutPointPreference("Scatterly", "ColorRandomizerLEDlgPos", {50000, -900}), 0);
  ADMRect bounds{};
  RECT work{};
  edit([&] {
    admDialogSuite->GetBoundsRect(modal(), &bounds);
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the structure's size is filled in first.
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(modal()->hwnd, MONITOR_DEFAULTTONEAREST), &info);
    work = info.rcWork;
    qxwinInjectKey(VK_RETURN, TRUE);
  });
  EXPECT_GE(bounds.left, work.left);
  EXPECT_GE(bounds.top, work.top);
  EXPECT_LE(bounds.right, work.right);
  // Equality shows that the dialog was moved left only as far as needed, not centred or reset to a
  // default place.
  EXPECT_EQ(bounds.right, work.right) << "as far right as it fits";
  HostPrefPoint saved{};
  sAIPreference->GetPointPreference("Scatterly", "ColorRandomizerLEDlgPos", &saved);
  // The saved point is the corrected top left corner, no longer (50000, -900).
  EXPECT_EQ(saved.h, bounds.left);
  EXPECT_EQ(saved.v, bounds.top);
}

}  // namespace
}  // namespace scatterly::effects
