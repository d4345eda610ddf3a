// "Vestora Preferences" from its layout resource: the values shown, the round trip of
// edited values through OK, Cancel keeping them, and the padding warning's dismissal.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "eve/Layout.h"

namespace vestora::paneltest {
namespace {

using qxdmtest::runSoon;

class PreferencesDialog : public PanelTest {
 protected:
  // Takes the last dialog in the list as the running one, so this and the helpers built on it may
  // be called only while a dialog is open.
  static ADMDialogRef modal() { return QXDM::allDialogs().back(); }
  static ADMItemRef item(int32_t id) { return admDialogSuite->GetItem(modal(), id); }
  void setPreferences(int32_t colour, double divider, bool compact, bool warningDismissed) {
    GeneralSettings& s = panels.settings();
    s.annotationColor = colour;
    s.slowDragDivider = divider;
    s.explorerCompact = compact;
    s.autoPadWarningDisabled = warningDismissed;
  }
  // Gives the index of the chosen entry in the colour list, or -1 when nothing is selected.
  static int32_t selectedColor() {
    ADMListRef list = admItemSuite->GetList(item(6));
    ADMEntryRef e = admListSuite->IndexSelectedEntry(list, 0);
    return e ? admEntrySuite->GetIndex(e) : -1;
  }
};

TEST_F(PreferencesDialog, EditedValuesComeBackWithOK) {
  setPreferences(3, 12.5, true, true);
  struct Shown {
    // These starting values differ from what the test expects (-1 against 3, normal true against
    // false), so the checks fail if the callback never fills them in.
    int32_t color = -1;
    double divider = 0;
    bool compact = false, normal = true, resetEnabled = false;
    std::u16string title;
  } shown;
  // Queued before the dialog opens, because runPreferencesDialog does not return until the dialog
  // ends; the callback runs inside it and must close it itself.
  runSoon([&] {
    shown.color = selectedColor();
    shown.divider = admItemSuite->GetRealValue(item(8));
    shown.compact = admItemSuite->GetBooleanValue(item(10));
    shown.normal = admItemSuite->GetBooleanValue(item(11));
    shown.resetEnabled = admItemSuite->IsEnabled(item(12));
    char16_t title[64] = {};
    admDialogSuite->GetTextW(modal(), title, 64);
    shown.title = title;
    // The user picks Grey, a divider of 250.125, the normal Explorer and resets warnings.
    admEntrySuite->Select(admListSuite->IndexEntry(admItemSuite->GetList(item(6)), 5), 1);
    // 250.125 is exact in binary and has three decimals, so rounding to two places on the way
    // through the field would show up.
    admItemSuite->SetRealValue(item(8), 250.125);
    admItemSuite->SetBooleanValue(item(10), 0);
    admItemSuite->SetBooleanValue(item(11), 1);
    // Stands in for the user's click. The button goes disabled at once, while the stored flag is
    // checked only after the dialog has closed.
    admItemSuite->SendNotify(item(12), "ADM User Changed Notifier");
    EXPECT_FALSE(admItemSuite->IsEnabled(item(12)));
    qxwinInjectKey(VK_RETURN, TRUE);
  });
  EXPECT_EQ(runPreferencesDialog(panels), 1);
  EXPECT_EQ(shown.title, u"Vestora Preferences");
  EXPECT_EQ(shown.color, 3);
  EXPECT_DOUBLE_EQ(shown.divider, 12.5);
  EXPECT_TRUE(shown.compact);
  EXPECT_FALSE(shown.normal);
  EXPECT_TRUE(shown.resetEnabled);
  EXPECT_EQ(panels.settings().annotationColor, 5);
  EXPECT_DOUBLE_EQ(panels.settings().slowDragDivider, 250.125);
  EXPECT_FALSE(panels.settings().explorerCompact);
  EXPECT_FALSE(panels.settings().autoPadWarningDisabled);
  // The fixture points panels.view at this view, so text the dialog code leaves there can be read
  // after closing.
  EXPECT_EQ(view.preferenceHint, u"Hold the cursor over a preference for additional information");
}

TEST_F(PreferencesDialog, CancelKeepsEverything) {
  setPreferences(1, 7, false, true);
  runSoon([&] {
    EXPECT_EQ(selectedColor(), 1);
    EXPECT_TRUE(admItemSuite->GetBooleanValue(item(11)));
    // Resets the warning and edits the divider before Escape, so there are pending changes for
    // Cancel to drop: the divider must still be 7, not 99, and the flag still true.
    admItemSuite->SendNotify(item(12), "ADM User Changed Notifier");
    admItemSuite->SetRealValue(item(8), 99);
    qxwinInjectKey(VK_ESCAPE, TRUE);
  });
  EXPECT_EQ(runPreferencesDialog(panels), 2);
  EXPECT_EQ(panels.settings().annotationColor, 1);
  EXPECT_DOUBLE_EQ(panels.settings().slowDragDivider, 7);
  EXPECT_TRUE(panels.settings().autoPadWarningDisabled) << "Reset then Cancel keeps it";

  // Not dismissed: the reset button starts disabled and OK leaves the flag off.
  panels.settings().autoPadWarningDisabled = false;
  // Starts true so that only a callback that ran and found the button disabled can make the later
  // check pass.
  bool resetEnabled = true;
  runSoon([&] {
    resetEnabled = admItemSuite->IsEnabled(item(12));
    qxwinInjectKey(VK_RETURN, TRUE);
  });
  EXPECT_EQ(runPreferencesDialog(panels), 1);
  EXPECT_FALSE(resetEnabled);
  EXPECT_FALSE(panels.settings().autoPadWarningDisabled);
}

TEST_F(PreferencesDialog, PaddingWarningCanBeDismissed) {
  // Both outcomes start from a cleared flag: OK with the box unticked must leave it false, and OK
  // with it ticked must set it.
  for (bool tick : {false, true}) {
    panels.settings().autoPadWarningDisabled = false;
    runSoon([&] {
      admItemSuite->SetBooleanValue(item(3), tick);
      qxwinInjectKey(VK_RETURN, TRUE);
    });
    // Runs the warning's layout directly with its init function, so no padding situation has to be
    // staged. The result 1 confirms it closed through OK, as in the preferences dialog.
    EXPECT_EQ(Eve::runModalLayout(resources, "REAutoPadWarningDLOG", kAutoPadWarningLayoutID,
                                  initAutoPadWarningDialog),
              1);
    EXPECT_EQ(panels.settings().autoPadWarningDisabled, tick);
  }
}

}  // namespace
}  // namespace vestora::paneltest
