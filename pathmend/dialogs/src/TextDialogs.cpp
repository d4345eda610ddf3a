/*
 * Runs two radio button dialogs, one for the text break mode and one for the text alignment. Each
 * edits a copy of the caller's number, passed as the dialog's user data, and writes it back only
 * when OK ends the dialog. A pair of pure functions per dialog converts between the stored number
 * and the item number, and the two directions must be kept in step.
 */
#include "pathmend/dialogs/TextDialogs.h"

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"

namespace pathmend {

// Item 7 needs no argument: when items 4 to 6 are all off, the mode is 2. If several are on, the
// lowest item number wins.
int32_t breakModeOfItems(bool item4, bool item5, bool item6) {
  return item4 ? 3 : item5 ? 0 : item6 ? 1 : 2;
}
// Inverse of breakModeOfItems for modes 0 to 3. Any other mode shows item 4, so a mode of 9
// confirmed unchanged comes back as 3.
int32_t breakModeItem(int32_t mode) {
  switch (mode) {
    case 0: return 5;
    case 1: return 6;
    case 2: return 7;
    default: return 4;
  }
}
// The numbers do not follow the item order: item 4 gives 0, item 5 gives 2, and item 6, inferred
// when both are off, gives 1.
int32_t alignmentOfItems(bool item4, bool item5) { return item4 ? 0 : item5 ? 2 : 1; }
// Inverse of alignmentOfItems for 0 to 2; any other value falls to item 4 and so becomes 0 on OK.
int32_t alignmentItem(int32_t alignment) { return alignment == 1 ? 6 : alignment == 2 ? 5 : 4; }

namespace {

constexpr int32_t kOK = 1;

int32_t* choiceOf(ADMDialogRef dialog) {
  return reinterpret_cast<int32_t*>(admDialogSuite->GetUserData(dialog));
}

bool isOn(ADMDialogRef dialog, int32_t id) {
  ADMItemRef item = admDialogSuite->GetItem(dialog, id);
  return item != nullptr && admItemSuite->GetBooleanValue(item);
}

// The radio buttons first..last, only `on` switched on.
void showChoice(ADMDialogRef dialog, int32_t first, int32_t last, int32_t on) {
  // Each button is set explicitly, the off ones too, so no default from the layout can remain on
  // beside the chosen one.
  for (int32_t id = first; id <= last; ++id)
    if (ADMItemRef item = admDialogSuite->GetItem(dialog, id))
      admItemSuite->SetBooleanValue(item, id == on);
}

void breakTextDialogOk(ADMItemRef ok, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (int32_t* mode = choiceOf(dialog))
    *mode = breakModeOfItems(isOn(dialog, 4), isOn(dialog, 5), isOn(dialog, 6));
  admItemSuite->DefaultNotify(ok, notifier);
}

ADMErr initBreakTextDialog(ADMDialogRef dialog) {
  if (const int32_t* mode = choiceOf(dialog)) showChoice(dialog, 4, 7, breakModeItem(*mode));
  if (ADMItemRef ok = admDialogSuite->GetItem(dialog, kOK))
    admItemSuite->SetNotifyProc(ok, breakTextDialogOk);
  return 0;
}

void alignmentDialogOk(ADMItemRef ok, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (int32_t* choice = choiceOf(dialog))
    *choice = alignmentOfItems(isOn(dialog, 4), isOn(dialog, 5));
  admItemSuite->DefaultNotify(ok, notifier);
}

ADMErr initAlignmentDialog(ADMDialogRef dialog) {
  if (const int32_t* choice = choiceOf(dialog)) showChoice(dialog, 4, 6, alignmentItem(*choice));
  if (ADMItemRef ok = admDialogSuite->GetItem(dialog, kOK))
    admItemSuite->SetNotifyProc(ok, alignmentDialogOk);
  return 0;
}

}  // namespace

bool runBreakTextDialog(HostPluginRef plugin, int32_t& mode) {
  int32_t edited = mode;
  if (Eve::runModalLayout(plugin, "PMBreakTextDLOG", kBreakTextDialog, initBreakTextDialog,
                          reinterpret_cast<intptr_t>(&edited)) != kOK)
    return false;
  mode = edited;
  return true;
}

bool runAlignmentDialog(HostPluginRef plugin, int32_t& alignment) {
  int32_t edited = alignment;
  if (Eve::runModalLayout(plugin, "PMChangePointTextAlignmentDLOG", kAlignmentDialog,
                          initAlignmentDialog, reinterpret_cast<intptr_t>(&edited)) != kOK)
    return false;
  alignment = edited;
  return true;
}

}  // namespace pathmend
