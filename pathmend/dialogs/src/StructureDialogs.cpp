/*
 * Runs the dialogs for ungrouping and for removing active content. The ungroup options are edited
 * in a copy reached through the dialog's user data, and the caller's options change only when OK
 * ends the dialog. The ungroup warning answers with an item number instead, and the active content
 * confirmation gets a plain flag in the user data rather than a pointer. Items are found by
 * number, and an item the layout lacks is skipped or read as off.
 */
#include "pathmend/dialogs/StructureDialogs.h"

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"

namespace pathmend {

namespace {

constexpr int32_t kOK = 1;

UngroupOptions* optionsOf(ADMDialogRef dialog) {
  return reinterpret_cast<UngroupOptions*>(admDialogSuite->GetUserData(dialog));
}

bool isOn(ADMDialogRef dialog, int32_t id) {
  ADMItemRef item = admDialogSuite->GetItem(dialog, id);
  return item != nullptr && admItemSuite->GetBooleanValue(item);
}

void showOption(ADMDialogRef dialog, int32_t id, bool on, const char* tip) {
  if (ADMItemRef item = admDialogSuite->GetItem(dialog, id)) {
    admItemSuite->SetBooleanValue(item, on);
    admItemSuite->SetTipString(item, tip);
  }
}

// Item 4 can be changed only while item 3 is on, since clipping paths are deleted only when
// clipping groups are ungrouped. Its own switch value is left alone.
void enableRemoveClipping(ADMDialogRef dialog) {
  if (ADMItemRef item = admDialogSuite->GetItem(dialog, 4))
    admItemSuite->Enable(item, isOn(dialog, 3));
}

void includeClipGroupsNotify(ADMItemRef item, ADMNotifierRef notifier) {
  // The default handling comes first, so that enableRemoveClipping reads the state of item 3 after
  // the click rather than before it.
  admItemSuite->DefaultNotify(item, notifier);
  if (admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier") != 0)
    enableRemoveClipping(admItemSuite->GetDialog(item));
}

void ungroupOptionsOkNotify(ADMItemRef ok, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (UngroupOptions* o = optionsOf(dialog)) {
    // Read before DefaultNotify, which can end the dialog. Item 4 is read without regard to
    // whether it is enabled, so its choice is kept even while item 3 is off.
    o->includeClipGroups = isOn(dialog, 3);
    o->removeClippingPaths = isOn(dialog, 4);
    o->warn = isOn(dialog, 5);
  }
  admItemSuite->DefaultNotify(ok, notifier);
}

ADMErr initUngroupOptionsDialog(ADMDialogRef dialog) {
  const UngroupOptions* o = optionsOf(dialog);
  if (o == nullptr) return 0;
  if (ADMItemRef ok = admDialogSuite->GetItem(dialog, kOK))
    admItemSuite->SetNotifyProc(ok, ungroupOptionsOkNotify);
  showOption(dialog, 3, o->includeClipGroups,
             "Clipping groups will also be ungrouped, thereby releasing the clipping masks");
  if (ADMItemRef item = admDialogSuite->GetItem(dialog, 3))
    admItemSuite->SetNotifyProc(item, includeClipGroupsNotify);
  showOption(dialog, 4, o->removeClippingPaths,
             "When clipping groups are ungrouped, deletes the clipping paths");
  // Must follow the showOption call for item 3, whose switch decides whether item 4 starts
  // enabled; later changes arrive through includeClipGroupsNotify.
  enableRemoveClipping(dialog);
  showOption(dialog, 5, o->warn,
             "Warns if group effects would be lost when upgrouping, thereby changing the "
             "artwork's appearance");
  return 0;
}

// Item 3 ends the dialog with its own number, then does what the item does by default.
void endModalWithItem3(ADMItemRef item, ADMNotifierRef notifier) {
  // The 3 given here is what the modal call answers, which lets runUngroupWarningDialog tell this
  // button from the others.
  admDialogSuite->EndModal(admItemSuite->GetDialog(item), 3, 0);
  admItemSuite->DefaultNotify(item, notifier);
}

ADMErr initUngroupWarningDialog(ADMDialogRef dialog) {
  if (ADMItemRef third = admDialogSuite->GetItem(dialog, 3))
    admItemSuite->SetNotifyProc(third, endModalWithItem3);
  return 0;
}

ADMErr initActiveContentConfirmDialog(ADMDialogRef dialog) {
  // The user data is 1 when content was removed, and the layout's own text then stands; 0 replaces
  // it with the message that none was found.
  if (admDialogSuite->GetUserData(dialog) != 0) return 0;
  if (ADMItemRef text = admDialogSuite->GetItem(dialog, 4))
    admItemSuite->SetText(text, "No Brivel Graphics active content was found in this document.");
  return 0;
}

}  // namespace

bool runUngroupOptionsDialog(HostPluginRef plugin, UngroupOptions& options) {
  UngroupOptions edited = options;
  if (Eve::runModalLayout(plugin, "PMCompletelyUngroupDLOG", kUngroupOptionsDialog,
                          initUngroupOptionsDialog, reinterpret_cast<intptr_t>(&edited)) != kOK)
    return false;
  options = edited;
  return true;
}

int32_t runUngroupWarningDialog(HostPluginRef plugin) {
  const int32_t answer = Eve::runModalLayout(plugin, "PMCompletelyUngroupWarningDLOG",
                                             kUngroupWarningDialog, initUngroupWarningDialog);
  // Only 1 and 3 pass through. Any other answer, such as 0 or -1, becomes 2, so callers have three
  // cases to handle.
  return answer == 1 || answer == 3 ? answer : 2;
}

bool runActiveContentDialog(HostPluginRef plugin) {
  return Eve::runModalLayout(plugin, "RemoveQXActiveContent", kActiveContentDialog, {}) == kOK;
}

void runActiveContentConfirmDialog(HostPluginRef plugin, bool removed) {
  // The answer is ignored, as the dialog only informs.
  Eve::runModalLayout(plugin, "RemoveQXActiveContentConfirmDLOG", kActiveContentConfirmDialog,
                      initActiveContentConfirmDialog, removed ? 1 : 0);
}

}  // namespace pathmend
