/*
 * Runs the panel's modal warnings and keeps what the user answered in the preferences. The
 * warnings share one runner, which puts a handler on the buttons; the handler stores the pressed
 * button and the state of the check box in an answer that lives on the caller's stack. After the
 * dialog has ended, the caller turns that answer into preference flags, where 0 silences a
 * warning. Resetting sets these flags back to 1.
 */
#include "tintwell/panel/PanelWarnings.h"

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/ProductSuites.h"

namespace tintwell {

namespace {

constexpr int32_t kDontShowBox = 3;
constexpr int32_t kCmyk = 2;
constexpr const char* kBoxTip = "Reset warnings using the Panel flyout menu";
constexpr const char* kRasterBoxTip = "Reset warnings using the Tintwell Panel flyout menu";

// What a warning's buttons leave behind: the button pressed and the box's state then.
struct WarningAnswer {
  int32_t button = 0;
  bool dontShow = false;
};

// The answer is taken before the default handling, which can end the dialog and with it the items
// read here. A layout without the check box counts as not ticked.
void onWarningButton(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  auto* answer = reinterpret_cast<WarningAnswer*>(admDialogSuite->GetUserData(dialog));
  if (answer != nullptr) {
    answer->button = admItemSuite->GetID(item);
    ADMItemRef box = admDialogSuite->GetItem(dialog, kDontShowBox);
    answer->dontShow = box != nullptr && admItemSuite->GetBooleanValue(box) != 0;
  }
  admItemSuite->DefaultNotify(item, notifier);
}

// The address of the answer travels as the dialog's user data. That holds because the call is
// modal: the caller's variable outlives the dialog. Ids the layout lacks are passed over.
int32_t runWarning(TintwellNeoPlugin& p, const char* name, int32_t layout,
                   std::initializer_list<int32_t> buttons, const char* boxTip,
                   WarningAnswer& answer, const char* firstButtonTip = nullptr) {
  return Eve::runModalLayout(
      p.pluginRef, name, layout,
      [&](ADMDialogRef dialog) -> ADMErr {
        for (int32_t id : buttons)
          if (ADMItemRef b = admDialogSuite->GetItem(dialog, id))
            admItemSuite->SetNotifyProc(b, onWarningButton);
        if (ADMItemRef box = admDialogSuite->GetItem(dialog, kDontShowBox))
          admItemSuite->SetTipString(box, boxTip);
        if (firstButtonTip != nullptr)
          if (ADMItemRef b = admDialogSuite->GetItem(dialog, 1))
            admItemSuite->SetTipString(b, firstButtonTip);
        return 0;
      },
      reinterpret_cast<intptr_t>(&answer));
}

}  // namespace

int32_t runMixedParamsWarning(TintwellNeoPlugin& p) {
  WarningAnswer answer;
  const int32_t ended = runWarning(p, "MixedEffectParamsWarningDLOG", kMixedParamsLayout,
                                   {kCancelButton, kUnifyButton}, kBoxTip, answer);
  // A negative result means that the dialog did not run properly; it counts as Cancel and leaves
  // the preference as it was.
  if (ended < 0) return kCancelButton;
  // Button 0 means that no handled button was pressed, so the check box was not read either.
  if (answer.button != 0) p.prefs.showMixedParamsWarning = answer.dontShow ? 0 : 1;
  return ended;
}

void warnPrepressCorrectInRGB(TintwellNeoPlugin& p) {
  // Refreshed first, since the test below would otherwise use the model of an earlier moment.
  p.refreshDocumentColorModel();
  if (static_cast<int32_t>(p.context.documentColorModel) == kCmyk ||
      p.prefs.showPrepressRGBWarning == 0)
    return;
  WarningAnswer answer;
  runWarning(p, "PrepressCorrectRGBWarningDLOG", kPrepressRGBLayout, {1}, kBoxTip, answer);
  if (answer.button != 0) p.prefs.showPrepressRGBWarning = answer.dontShow ? 0 : 1;
}

bool askAutoRasterize(TintwellNeoPlugin& p) {
  // With the question silenced, the answer remembered from the last time decides.
  if (p.prefs.showAutoRasterizeWarning == 0) return p.prefs.autoRasterizeWhenSuppressed != 0;
  WarningAnswer answer;
  const int32_t ended = runWarning(p, "AutoRasterizeNeededWarningDLOG", kAutoRasterizeLayout,
                                   {1, 2}, kRasterBoxTip, answer, "Enables the setting for you");
  if (answer.button != 0) {
    p.prefs.showAutoRasterizeWarning = answer.dontShow ? 0 : 1;
    // The choice is remembered only along with the silencing. Button 2 with the box ticked stores
    // 0, and later calls return false without a dialog; without the tick, the next call asks
    // again.
    if (answer.dontShow) p.prefs.autoRasterizeWhenSuppressed = answer.button == 1 ? 1 : 0;
  }
  return ended == 1;
}

// True as soon as one flag is off, the tip bubble's included, so the menu entry is live when a
// reset would change something.
bool resetWarningsEnabled(const TintwellPreferences& prefs) {
  return prefs.showMixedParamsWarning == 0 || prefs.showPrepressRGBWarning == 0 ||
         prefs.showAutoRasterizeWarning == 0 || prefs.showTipBubble == 0;
}

void resetPanelWarnings(TintwellPreferences& prefs) {
  prefs.showMixedParamsWarning = prefs.showPrepressRGBWarning = prefs.showAutoRasterizeWarning =
      prefs.showTipBubble = 1;
}

}  // namespace tintwell
