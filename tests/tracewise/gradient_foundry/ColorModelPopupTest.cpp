// The stop colour editor's model popup in a dialog the dialog manager builds: its entries
// disabled and enabled together, the shown model's entry the only one ticked, and a popup
// with no list left alone.
#include <gtest/gtest.h>

#include <qxwin_test.h>

#include <array>

#include "DialogFixture.h"
#include "QXDM/ADMSuites.h"
#include "RunSoon.h"
#include "eve/Layout.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradient_foundry/ColorModelPopup.h"

namespace tracewise {
namespace {

// The test finds the popup by its id, 72, and expects the dialog to end with Cancel's id, 2, so
// both ids must match the code below.
constexpr const char* kModels =
    "layout models\n{\n\tview dialog(name: \"Models\", margin: 10, placement: place_column)\n"
    "\t{\n"
    "\t\tpopup(item_id: 72, width: 116);\n"
    "\t\tbutton(item_id: 2, name: \"Cancel\", width: 60);\n"
    "\t\tbutton(item_id: 1, name: \"OK\", width: 60);\n\t}\n}\n";

// Indices follow this order from 0, so ticking entry 1 means RGB and entry 5 tint.
constexpr int32_t kEntries = 6;  // grey, RGB, HSB, HSLuv, CMYK, tint

using States = std::array<bool, kEntries>;

// Call this only once the list holds kEntries entries, since each IndexEntry result is passed on
// unchecked.
States enabledStates(ADMListRef list) {
  States s{};
  for (int32_t k = 0; k < kEntries; ++k)
    s[static_cast<size_t>(k)] = admEntrySuite->IsEnabled(admListSuite->IndexEntry(list, k));
  return s;
}

States checkedStates(ADMListRef list) {
  States s{};
  for (int32_t k = 0; k < kEntries; ++k)
    s[static_cast<size_t>(k)] = admEntrySuite->IsChecked(admListSuite->IndexEntry(list, k));
  return s;
}

using ColorModelPopup = qxdmtest::DialogTest;

TEST_F(ColorModelPopup, EntriesAreEnabledTogetherAndTheShownModelIsTicked) {
  const States all{true, true, true, true, true, true}, none{};
  States fresh{}, disabled{}, again{}, checkedBefore{}, checkedAfter{}, tintTicked{};
  bool noListIsHarmless = false;
  // The states are copied into the test's locals while the dialog exists and compared after it has
  // closed. If init never ran, fresh would stay all false and fail against all.
  auto init = [&](ADMDialogRef d) -> ADMErr {
    ADMItemRef popup = admDialogSuite->GetItem(d, 72);
    ADMListRef list = admItemSuite->GetList(popup);
    // The layout gives the popup no entries; these stay without text because only their states are
    // read.
    for (int32_t k = 0; k < kEntries; ++k) admListSuite->InsertEntry(list, k);
    fresh = enabledStates(list);
    checkColorModelEntry(popup, 1);
    checkedBefore = checkedStates(list);
    enableColorModelEntries(popup, false);
    disabled = enabledStates(list);
    checkedAfter = checkedStates(list);  // disabling keeps the tick
    enableColorModelEntries(popup, true);
    again = enabledStates(list);
    // Entry 1 is still ticked here, so tintTicked also shows that ticking 5 clears the earlier
    // tick.
    checkColorModelEntry(popup, 5);
    tintTicked = checkedStates(list);
    enableColorModelEntries(nullptr, false);
    checkColorModelEntry(nullptr, 2);
    // Reached only if both calls with a null popup return.
    noListIsHarmless = true;
    return 0;
  };
  // Queued before the modal call, which does not return until the dialog ends.
  qxdmtest::runSoon([] { qxwinInjectKey(VK_ESCAPE, TRUE); });
  EXPECT_EQ(Eve::runModalLayoutText(plugin, "models", kModels, init), 2);
  EXPECT_EQ(fresh, all);
  EXPECT_EQ(disabled, none);
  EXPECT_EQ(again, all);
  const States rgb{false, true, false, false, false, false};
  EXPECT_EQ(checkedBefore, rgb);
  EXPECT_EQ(checkedAfter, rgb);
  EXPECT_EQ(tintTicked, (States{false, false, false, false, false, true}));
  EXPECT_TRUE(noListIsHarmless);
}

}  // namespace
}  // namespace tracewise
