/*
 * Runs a modal warning with a proceed and an abort button and a box that turns later warnings off.
 * The caller's LongRenderWarning travels as the dialog's user data, so the init and button
 * callbacks work on the caller's own object.
 */
#include "vestora/helpers/LongRenderWarning.h"

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"

namespace vestora {

namespace {

constexpr int32_t kProceedItem = 1, kAbortItem = 2, kDontShowItem = 3;
constexpr int32_t kWarningPicture = 2302;

// Undoes the cast made in runLongRenderWarning; both must use the same type.
LongRenderWarning* warningOf(ADMDialogRef dialog) {
  return reinterpret_cast<LongRenderWarning*>(admDialogSuite->GetUserData(dialog));
}

void drawWarningPicture(ADMDialogRef dialog, ADMDrawerRef drawer) {
  // The default drawing goes first so that it cannot cover the picture.
  admDialogSuite->DefaultDraw(dialog, drawer);
  const ADMPoint at{20, 18};
  admDrawerSuite->DrawResPicture(drawer, admDialogSuite->GetPluginRef(dialog), kWarningPicture,
                                 &at);
}

}  // namespace

void longRenderWarningButton(ADMItemRef item, ADMNotifierRef notifier) {
  const ADMDialogRef dialog = admItemSuite->GetDialog(item);
  // Both buttons store the choice, so a ticked box counts after an abort too. A null showWarning
  // means there is no switch to write.
  if (LongRenderWarning* w = warningOf(dialog); w && w->showWarning)
    *w->showWarning =
        !admItemSuite->GetBooleanValue(admDialogSuite->GetItem(dialog, kDontShowItem));
  admItemSuite->DefaultNotify(item, notifier);
}

ADMErr initLongRenderWarning(ADMDialogRef dialog) {
  for (int32_t id : {kProceedItem, kAbortItem})
    admItemSuite->SetNotifyProc(admDialogSuite->GetItem(dialog, id), longRenderWarningButton);
  const ADMItemRef box = admDialogSuite->GetItem(dialog, kDontShowItem);
  admItemSuite->SetBooleanValue(box, false);
  if (const LongRenderWarning* w = warningOf(dialog)) admItemSuite->SetTipString(box, w->resetTip);
  admDialogSuite->SetDrawProc(dialog, drawWarningPicture);
  return 0;
}

bool runLongRenderWarning(HostPluginRef plugin, LongRenderWarning& warning) {
  // Any result other than the proceed item counts as a refusal.
  return Eve::runModalLayout(plugin, warning.dialogName, warning.layout, initLongRenderWarning,
                             reinterpret_cast<intptr_t>(&warning)) == kProceedItem;
}

}  // namespace vestora
