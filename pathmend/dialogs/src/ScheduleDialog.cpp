/*
 * Runs the modal checkup schedule dialog on a copy of the caller's settings. The copy's address
 * travels as the dialog's user data: the init procedure fills the items from it, and the OK
 * procedure reads the items back into it. The caller's settings are overwritten only when the
 * modal call answers with the OK item, so any other ending leaves them as they were.
 */
#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "pathmend/dialogs/ParameterDialogs.h"

namespace pathmend {

namespace {

constexpr int32_t kOK = 1;
constexpr int32_t kOnOpen = 4, kOnDelay = 5, kDelay = 6, kOnChange = 8, kChangeCount = 9,
                  kWaitForSelection = 11;
constexpr int32_t kDelayMenu = 702;

ScheduleSettings* settingsOf(ADMDialogRef dialog) {
  return reinterpret_cast<ScheduleSettings*>(admDialogSuite->GetUserData(dialog));
}

void setTip(ADMItemRef item, const char* tip) {
  if (item != nullptr) admItemSuite->SetTipString(item, tip);
}

// The items are read before DefaultNotify because the default handling of OK can end the dialog,
// and the copy must be complete by the time the modal call returns.
void onOK(ADMItemRef ok, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (ScheduleSettings* s = settingsOf(dialog)) {
    // A missing item counts as off. The two number fields below differ: when their item is
    // missing, the setting keeps the value it came with.
    auto flag = [dialog](int32_t id) {
      ADMItemRef item = admDialogSuite->GetItem(dialog, id);
      return item != nullptr && admItemSuite->GetBooleanValue(item);
    };
    s->onOpen = flag(kOnOpen);
    s->onDelay = flag(kOnDelay);
    s->onChange = flag(kOnChange);
    s->waitForSelectionResults = flag(kWaitForSelection);
    if (ADMItemRef delay = admDialogSuite->GetItem(dialog, kDelay))
      s->delay = admItemSuite->GetRealValue(delay);
    if (ADMItemRef count = admDialogSuite->GetItem(dialog, kChangeCount))
      s->changeCount = admItemSuite->GetIntValue(count);
  }
  admItemSuite->DefaultNotify(ok, notifier);
}

ADMErr initSchedule(ADMDialogRef dialog) {
  const ScheduleSettings* s = settingsOf(dialog);
  // Without settings there is nothing to show or store, so the items stay as laid out and OK keeps
  // its default procedure.
  if (s == nullptr) return 0;
  const struct {
    int32_t id;
    bool on;
    const char* tip;
  } switches[] = {
      {kOnOpen, s->onOpen, "Runs a checkup when a document is first opened"},
      {kOnDelay, s->onDelay, "Runs a checkup whenever the specified period of time has passed"},
      {kOnChange, s->onChange,
       "Runs a checkup whenever the specified number of changes have been made to the document"},
      {kWaitForSelection, s->waitForSelectionResults,
       "Waits to run the checkup if the results of a manual checkup on a selection are visible"},
  };
  // An item the layout lacks is skipped, and the remaining switches are still set.
  for (const auto& sw : switches)
    if (ADMItemRef item = admDialogSuite->GetItem(dialog, sw.id)) {
      admItemSuite->SetBooleanValue(item, sw.on);
      setTip(item, sw.tip);
    }
  if (ADMItemRef delay = admDialogSuite->GetItem(dialog, kDelay)) {
    admItemSuite->SetUnits(delay, 0);
    // Two decimals are enough to show each quarter step exactly, such as 0.25, 0.50 and 0.75,
    // within the range of 0.25 to 60.
    admItemSuite->SetPrecision(delay, 2);
    admItemSuite->SetMinFloatValue(delay, 0.25f);
    admItemSuite->SetMaxFloatValue(delay, 60.0f);
    admItemSuite->SetSmallIncrement(delay, 0.25f);
    admItemSuite->SetLargeIncrement(delay, 0.25f);
    admItemSuite->SetRealValue(delay, s->delay);
    // The menu is attached only when the delay item has a list; its ID is looked up under the
    // plugin that owns the dialog.
    if (ADMListRef list = admItemSuite->GetList(delay))
      admListSuite->SetMenuID(list, admDialogSuite->GetPluginRef(dialog), kDelayMenu, nullptr);
  }
  if (ADMItemRef count = admDialogSuite->GetItem(dialog, kChangeCount)) {
    admItemSuite->SetUnits(count, 0);
    admItemSuite->SetPrecision(count, 0);
    // One range for the dialog and the stored setting: a count the next start would raise
    // is not offered.
    admItemSuite->SetMinIntValue(count, kMinChangeCount);
    admItemSuite->SetMaxIntValue(count, kMaxChangeCount);
    admItemSuite->SetIntValue(count, s->changeCount);
  }
  if (ADMItemRef ok = admDialogSuite->GetItem(dialog, kOK)) admItemSuite->SetNotifyProc(ok, onOK);
  return 0;
}

}  // namespace

bool runScheduleDialog(HostPluginRef plugin, ScheduleSettings& settings) {
  ScheduleSettings edited = settings;
  if (Eve::runModalLayout(plugin, "PMAutoCheckupScheduleDLOG", kScheduleDialog, initSchedule,
                          reinterpret_cast<intptr_t>(&edited)) != kOK)
    return false;
  settings = edited;
  return true;
}

}  // namespace pathmend
