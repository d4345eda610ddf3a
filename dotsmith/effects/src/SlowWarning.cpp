#include "dotsmith/effects/SlowWarning.h"

#include <cstdio>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"

namespace dotsmith {

namespace {

constexpr int32_t kProceedItem = 1, kAbortItem = 2, kDontShowItem = 3;
// Where the warning sign sits, clear of the message that starts beside it.
constexpr ADMPoint kWarningPictureAt{20, 18};
constexpr const char* kDontShowTip = "Reset warnings using the button on the parameters dialog";

// The effect's member while its warning runs (modal: one at a time).
int32_t* gShowWarnings = nullptr;

void drawWarningIcon(ADMDialogRef dialog, ADMDrawerRef drawer) {
  admDialogSuite->DefaultDraw(dialog, drawer);
  ADMPoint at = kWarningPictureAt;
  admDrawerSuite->DrawResPicture(drawer, admDialogSuite->GetPluginRef(dialog), kWarningPicture,
                                 &at);
}

void onWarningButton(ADMItemRef item, ADMNotifierRef notifier) {
  if (gShowWarnings != nullptr) {
    ADMItemRef box = admDialogSuite->GetItem(admItemSuite->GetDialog(item), kDontShowItem);
    if (box != nullptr) *gShowWarnings = admItemSuite->GetBooleanValue(box) ? 0 : 1;
  }
  admItemSuite->DefaultNotify(item, notifier);
}

ADMErr initWarningDialog(ADMDialogRef dialog) {
  for (int32_t id : {kProceedItem, kAbortItem})
    if (ADMItemRef button = admDialogSuite->GetItem(dialog, id))
      admItemSuite->SetNotifyProc(button, onWarningButton);
  if (ADMItemRef box = admDialogSuite->GetItem(dialog, kDontShowItem)) {
    admItemSuite->SetBooleanValue(box, false);
    admItemSuite->SetTipString(box, kDontShowTip);
  }
  admDialogSuite->SetDrawProc(dialog, drawWarningIcon);
  return 0;
}

}  // namespace

int32_t runSlowWarning(HostPluginRef plugin, const char* dialog, int32_t layout,
                       int32_t& showWarnings) {
  gShowWarnings = &showWarnings;
  const int32_t item = Eve::runModalLayout(plugin, dialog, layout, initWarningDialog);
  gShowWarnings = nullptr;
  return item;
}

bool proceedWhenSlow(HostPluginRef plugin, const char* dialog, int32_t layout,
                     int32_t& showWarnings, const char* effect, double cost) {
  const int32_t item = runSlowWarning(plugin, dialog, layout, showWarnings);
  if (item < 0)
    std::fprintf(stderr, "Dotsmith: slow %s (cost %.0f) aborted, no warning dialog\n", effect,
                 cost);
  return item == kProceedItem;
}

}  // namespace dotsmith
