// Number items in the document's units, the panels' banner and help button, and the
// preference dialogs' hint, in a dialog the dialog manager builds. The increments are
// worked out from the inch (72 points) and the metre (72 / 0.0254 points).
#include <gtest/gtest.h>

#include <qxwin_test.h>

#include <iterator>
#include <string>

#include "DialogFixture.h"
#include "eve/Layout.h"
#include "host/HostSuites.h"
#include "mottlex/helpers/DialogItems.h"
#include "mottlex/helpers/Preferences.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace mottlex {
namespace {

constexpr const char* kItems =
    "layout items\n{\n\tview dialog(name: \"Items\", margin: 10, placement: place_column)\n"
    "\t{\n"
    "\t\tspin_edit_popup(item_id: 6, width: 66, min_value: 0, max_value: 1000, precision: 0, "
    "units: gADMNoUnits);\n"
    "\t\tbutton(item_id: 99, name: \"Banner\", width: 60);\n"
    "\t\tbutton(item_id: 100, name: \"?\", width: 20);\n"
    "\t\tbutton(item_id: 2, name: \"Cancel\", width: 60);\n"
    "\t\tbutton(item_id: 1, name: \"OK\", width: 60);\n\t}\n}\n";

constexpr double kInch = 72, kMetre = 72 / 0.0254;

class MottlexDialogItems : public qxdmtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    const void* procs = nullptr;
    ASSERT_EQ(
        host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &procs),
        0);
    sAIPreference = static_cast<const HostPreferenceSuite*>(procs);
  }
  void TearDown() override {
    sAIPreference = nullptr;
    DialogTest::TearDown();
  }
  // Runs the dialog with `init` and closes it.
  void run(const std::function<void(ADMDialogRef)>& init) {
    auto proc = [&](ADMDialogRef d) -> ADMErr {
      init(d);
      return 0;
    };
    qxdmtest::runSoon([] { qxwinInjectKey(VK_ESCAPE, TRUE); });
    EXPECT_EQ(Eve::runModalLayoutText(plugin, "items", kItems, proc), 2);
  }
};

TEST_F(MottlexDialogItems, NumberItemsTakeTheRulerUnitsAndTheirIncrements) {
  struct Case {
    int32_t rulerType;  // -1: none stored
    double storedSmall;  // "SIPoints" of the section; 0: none stored
    int32_t unit;
    double smallStep, largeStep;
  };
  const Case cases[] = {
      {0, 0, 2, kInch / 16, kInch / 2},  // inches
      {-1, 0, 1, 1, 10},  // points
      {-1, 2.5, 1, 2.5, 10},  // the stored small increment, read at this use
      {1, 0, 3, kMetre / 1000, kMetre / 100},  // millimetres
      {6, 0, 10, 1, 10},  // pixels
      {8, 0, 14, kMetre / 10, kMetre},  // metres: fixed
      {10, 0, 16, kInch * 1.2, kInch * 12},  // feet: fixed
  };
  for (const Case& k : cases) {
    sAIPreference->RemovePreference(nullptr, "rulerType");
    sAIPreference->RemovePreference(kPreferenceSection, "SIPoints");
    if (k.rulerType >= 0) sAIPreference->PutIntegerPreference(nullptr, "rulerType", k.rulerType);
    if (k.storedSmall != 0)
      sAIPreference->PutRealPreference(kPreferenceSection, "SIPoints", k.storedSmall);
    bool checked = false;
    run([&](ADMDialogRef d) {
      ADMItemRef item = admDialogSuite->GetItem(d, 6);
      setNumberItemUnits(item);
      EXPECT_EQ(admItemSuite->GetUnits(item), k.unit) << k.rulerType;
      EXPECT_TRUE(admItemSuite->GetShowUnits(item));
      EXPECT_FLOAT_EQ(admItemSuite->GetSmallIncrement(item), static_cast<float>(k.smallStep));
      EXPECT_FLOAT_EQ(admItemSuite->GetLargeIncrement(item), static_cast<float>(k.largeStep));
      checked = true;
    });
    EXPECT_TRUE(checked);
  }
}

TEST_F(MottlexDialogItems, TheBannerMakesRoomForTheHelpButton) {
  for (bool help : {false, true}) {
    ADMRect panel{}, banner{}, button{}, buttonBefore{};
    run([&](ADMDialogRef d) {
      admDialogSuite->GetLocalRect(d, &panel);
      admItemSuite->GetBoundsRect(admDialogSuite->GetItem(d, kHelpButtonItem), &buttonBefore);
      layoutPanelFooter(d, help);
      admItemSuite->GetBoundsRect(admDialogSuite->GetItem(d, kBannerItem), &banner);
      admItemSuite->GetBoundsRect(admDialogSuite->GetItem(d, kHelpButtonItem), &button);
    });
    ASSERT_GT(panel.right - panel.left, 48);
    EXPECT_EQ(banner.left, panel.left);
    EXPECT_EQ(banner.top, panel.top);
    EXPECT_EQ(banner.bottom, 16);
    EXPECT_EQ(banner.right, help ? panel.right - 24 : panel.right) << help;
    if (help) {
      EXPECT_EQ(button.left, panel.right - 24);
      EXPECT_EQ(button.right, panel.right);
      EXPECT_EQ(button.top, panel.top);
      EXPECT_EQ(button.bottom, 16);
    } else {
      EXPECT_EQ(button.left, buttonBefore.left) << "the help button stays without help buttons";
      EXPECT_EQ(button.top, buttonBefore.top);
    }
  }
}

TEST(MottlexPreferenceHint, TheDefaultHintReplacesAnyEarlierText) {
  PreferenceHint hint{};
  const std::u16string earlier(600, u'x');
  std::copy(earlier.begin(), earlier.begin() + kHintUnits - 1, hint.begin());
  setDefaultPreferenceHint(hint);
  EXPECT_EQ(std::u16string(hint.data()),
            u"Hold the cursor over a preference for additional information.");
}

}  // namespace
}  // namespace mottlex
