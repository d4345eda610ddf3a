// Number items of the option dialogs set to the user's units, in a dialog the dialog
// manager builds: the unit, typed units and arithmetic, and arrow-key steps that are round
// numbers of the unit (1/16 and 1/2 inch, 0.1 and 1 metre, worked out from the inch and
// the metre), or the steps the preferences hold; the selected entry of a pop-up.
#include <gtest/gtest.h>

#include <qxwin_test.h>

#include <cmath>
#include <iterator>

#include "DialogFixture.h"
#include "eve/Layout.h"
#include "host/HostSuites.h"
#include "host/HostUISuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/shell/Preferences.h"
#include "tracewise/toolbase/Units.h"

namespace tracewise {
namespace {

constexpr const char* kNumbers =
    "layout numbers\n{\n\tview dialog(name: \"Numbers\", margin: 10, placement: place_column)\n"
    "\t{\n"
    "\t\tspin_edit_popup(item_id: 6, width: 66, min_value: 0, max_value: 1000, precision: 0, "
    "units: gADMNoUnits);\n"
    "\t\tpopup(item_id: 9, width: 116);\n"
    "\t\tbutton(item_id: 2, name: \"Cancel\", width: 60);\n"
    "\t\tbutton(item_id: 1, name: \"OK\", width: 60);\n\t}\n}\n";

constexpr double kInch = 72, kMetre = 72 / 0.0254;
// The largest arrow-key step a stored preference may give: the host's largest length.
constexpr double kLargestStep = 16384;

class UnitItems : public qxdmtest::DialogTest {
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
};

TEST_F(UnitItems, StepsAreRoundNumbersOfTheUnitOrThePreferences) {
  struct Case {
    bool stroke;
    int32_t preference;  // "rulerType" or "strokeUnits"; -1 none stored
    double storedSmall;  // "SIInches"; 0 none stored
    double factor;
    int32_t unit, precision;
    double smallStep, largeStep;
  };
  const Case cases[] = {
      {false, 0, 0, 1, 2, 4, kInch / 16, kInch / 2},
      {false, 0, 9, 1, 2, 4, 9, kInch / 2},
      {false, 0, 0, 0.01, 2, 4, kInch / 16 * 0.01 / 2, kInch / 2 * 0.01 / 2},
      {false, -1, 0, 1, 1, 3, 1, 10},
      {false, 1, 0, 1, 3, 3, kMetre / 1000, kMetre / 100},
      {true, 8, 0, 1, 14, 4, kMetre / 10, kMetre},
      {true, 10, 0, 1, 16, 4, kInch * 1.2, kInch * 12},
      {true, -1, 0, 0.01, 1, 4, 0.01, 0.1},  // strokes are never halved
      // A stored step that is no length, or none of a sane size, gives the default step.
      {false, 0, -3, 1, 2, 4, kInch / 16, kInch / 2},
      {false, 0, INFINITY, 1, 2, 4, kInch / 16, kInch / 2},
      {false, 0, NAN, 1, 2, 4, kInch / 16, kInch / 2},
      {false, 0, 1e9, 1, 2, 4, kLargestStep, kInch / 2},
  };
  size_t configured = 0;
  for (const Case& k : cases) {
    const char* key = k.stroke ? "strokeUnits" : "rulerType";
    sAIPreference->RemovePreference(nullptr, "rulerType");
    sAIPreference->RemovePreference(nullptr, "strokeUnits");
    sAIPreference->RemovePreference(kPreferenceSection, "SIInches");
    if (k.preference >= 0) sAIPreference->PutIntegerPreference(nullptr, key, k.preference);
    if (k.storedSmall != 0)
      sAIPreference->PutRealPreference(kPreferenceSection, "SIInches", k.storedSmall);
    auto init = [&](ADMDialogRef d) -> ADMErr {
      ADMItemRef item = admDialogSuite->GetItem(d, 6);
      if (k.stroke) configureStrokeUnitItem(item, k.factor);
      else configureUnitItem(item, k.factor);
      ++configured;
      EXPECT_EQ(admItemSuite->GetUnits(item), k.unit);
      EXPECT_EQ(admItemSuite->GetPrecision(item), k.precision);
      EXPECT_TRUE(admItemSuite->GetAllowUnits(item));
      EXPECT_TRUE(admItemSuite->GetAllowMath(item));
      // Passed as 32-bit reals.
      EXPECT_FLOAT_EQ(admItemSuite->GetSmallIncrement(item), static_cast<float>(k.smallStep));
      EXPECT_FLOAT_EQ(admItemSuite->GetLargeIncrement(item), static_cast<float>(k.largeStep));
      return 0;
    };
    qxdmtest::runSoon([] { qxwinInjectKey(VK_ESCAPE, TRUE); });
    EXPECT_EQ(Eve::runModalLayoutText(plugin, "numbers", kNumbers, init), 2)
        << k.unit << " " << k.factor;
  }
  EXPECT_EQ(configured, std::size(cases));
}

TEST_F(UnitItems, APopupAnswersItsSelectedEntry) {
  int32_t before = 0, after = 0;
  auto init = [&](ADMDialogRef d) -> ADMErr {
    ADMItemRef popup = admDialogSuite->GetItem(d, 9);
    ADMListRef list = admItemSuite->GetList(popup);
    for (int32_t i = 0; i < 3; ++i) admListSuite->InsertEntry(list, i);
    before = getSelectedPopupIndex(popup);
    admEntrySuite->Select(admListSuite->IndexEntry(list, 2), true);
    after = getSelectedPopupIndex(popup);
    return 0;
  };
  qxdmtest::runSoon([] { qxwinInjectKey(VK_ESCAPE, TRUE); });
  EXPECT_EQ(Eve::runModalLayoutText(plugin, "numbers", kNumbers, init), 2);
  EXPECT_EQ(after, 2);
  EXPECT_NE(before, 2);
  EXPECT_EQ(getSelectedPopupIndex(nullptr), -1);
}

}  // namespace
}  // namespace tracewise
