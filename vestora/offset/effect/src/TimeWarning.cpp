// The Block Shadow effect's time warning: a modal dialog from the layout "LLSTimeWarning"
// whose "Don't show again" box switches the warning off when the dialog closes.
#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "vestora/offset/effect/BlockShadowEffect.h"

namespace vestora {

namespace {

inline constexpr int32_t kTimeWarningLayout = 16024;
inline constexpr int32_t kProceedItem = 1, kAbortItem = 2, kDontShowItem = 3;
inline constexpr int32_t kWarningPicture = 2302;

OffsetEffectState* stateOf(ADMDialogRef dialog) {
  return reinterpret_cast<OffsetEffectState*>(admDialogSuite->GetUserData(dialog));
}

void drawWithWarningIcon(ADMDialogRef dialog, ADMDrawerRef drawer) {
  admDialogSuite->DefaultDraw(dialog, drawer);
  const ADMPoint at{20, 18};
  admDrawerSuite->DrawResPicture(drawer, admDialogSuite->GetPluginRef(dialog), kWarningPicture,
                                 &at);
}

}  // namespace

void onTimeWarningButton(ADMItemRef item, ADMNotifierRef notifier) {
  const ADMDialogRef dialog = admItemSuite->GetDialog(item);
  if (OffsetEffectState* state = stateOf(dialog))
    state->showTimeWarning =
        !admItemSuite->GetBooleanValue(admDialogSuite->GetItem(dialog, kDontShowItem));
  admItemSuite->DefaultNotify(item, notifier);
}

ADMErr initTimeWarningDialog(ADMDialogRef dialog) {
  for (int32_t id : {kProceedItem, kAbortItem})
    admItemSuite->SetNotifyProc(admDialogSuite->GetItem(dialog, id), onTimeWarningButton);
  const ADMItemRef box = admDialogSuite->GetItem(dialog, kDontShowItem);
  admItemSuite->SetBooleanValue(box, false);
  admItemSuite->SetTipString(box, "Reset warning using the QX Block Shadow panel flyout menu");
  admDialogSuite->SetDrawProc(dialog, drawWithWarningIcon);
  return 0;
}

bool confirmLongRender(OffsetEffectState& state) {
  if (state.confirmLongRender) return state.confirmLongRender(state);
  const int32_t closedBy =
      Eve::runModalLayout(state.pluginRef, "LLSTimeWarning", kTimeWarningLayout,
                          initTimeWarningDialog, reinterpret_cast<intptr_t>(&state));
  return closedBy == kProceedItem;
}

}  // namespace vestora
