// Splatter's warning before a long render: a modal dialog from the layout "SPLTimeWarning"
// whose "Don't show again" box switches the warning off when the dialog closes.
#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "vestora/splatter/effect/InstallSplatterEffect.h"

namespace vestora {

namespace {

constexpr int32_t kTimeWarningLayout = 16023;
constexpr int32_t kProceedItem = 1, kAbortItem = 2, kDontShowItem = 3;
constexpr int32_t kWarningPicture = 2302;

SplatterEffectState* stateOf(ADMDialogRef dialog) {
  return reinterpret_cast<SplatterEffectState*>(admDialogSuite->GetUserData(dialog));
}

void drawWarningPicture(ADMDialogRef dialog, ADMDrawerRef drawer) {
  admDialogSuite->DefaultDraw(dialog, drawer);
  const ADMPoint at{20, 18};
  admDrawerSuite->DrawResPicture(drawer, admDialogSuite->GetPluginRef(dialog), kWarningPicture,
                                 &at);
}

void onTimeWarningButton(ADMItemRef item, ADMNotifierRef notifier) {
  const ADMDialogRef dialog = admItemSuite->GetDialog(item);
  if (SplatterEffectState* state = stateOf(dialog))
    state->showTimeWarning =
        !admItemSuite->GetBooleanValue(admDialogSuite->GetItem(dialog, kDontShowItem));
  admItemSuite->DefaultNotify(item, notifier);
}

ADMErr initTimeWarningDialog(ADMDialogRef dialog) {
  for (int32_t id : {kProceedItem, kAbortItem})
    admItemSuite->SetNotifyProc(admDialogSuite->GetItem(dialog, id), onTimeWarningButton);
  const ADMItemRef box = admDialogSuite->GetItem(dialog, kDontShowItem);
  admItemSuite->SetBooleanValue(box, false);
  admItemSuite->SetTipString(box, "Reset warning using the QX Splatter panel flyout menu");
  admDialogSuite->SetDrawProc(dialog, drawWarningPicture);
  return 0;
}

}  // namespace

bool runSplatterTimeWarning(SplatterEffectState& state) {
  return Eve::runModalLayout(state.pluginRef, "SPLTimeWarning", kTimeWarningLayout,
                             initTimeWarningDialog,
                             reinterpret_cast<intptr_t>(&state)) == kProceedItem;
}

}  // namespace vestora
