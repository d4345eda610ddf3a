// Unoutline Text's first-use question and its warning about suspected paths.
#include "pathmend/dialogs/UnoutlineDialogs.h"

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

namespace {

// Item 3 ends the dialog with its own number, then does what the item does by default.
void endModalWithItem3(ADMItemRef item, ADMNotifierRef notifier) {
  admDialogSuite->EndModal(admItemSuite->GetDialog(item), 3, 0);
  admItemSuite->DefaultNotify(item, notifier);
}

ADMErr initNonGlyphWarningDialog(ADMDialogRef dialog) {
  if (ADMItemRef third = admDialogSuite->GetItem(dialog, 3))
    admItemSuite->SetNotifyProc(third, endModalWithItem3);
  return 0;
}

}  // namespace

bool runUnoutlineFirstUseDialog(HostPluginRef plugin) {
  return Eve::runModalLayout(plugin, "PMUnoutlineTextFirstUseDLOG", kUnoutlineFirstUseDialog, {}) ==
         1;
}

int32_t runNonGlyphWarningDialog(HostPluginRef plugin) {
  const int32_t answer = Eve::runModalLayout(plugin, "PMUnoutlineTextNonGlyphWarningDLOG",
                                             kNonGlyphWarningDialog, initNonGlyphWarningDialog);
  return answer == 1 || answer == 3 ? answer : 2;
}

}  // namespace pathmend
