// Trim Open Paths from the SnapActs panel: the run, its preferences dialog, the recorded
// event and its playback.
#include "SnapActsPanel_p.h"

namespace tracewise::snapactspanel {

// Read afresh from the preferences at each call, so a change made in the dialog takes effect on
// the next run or playback.
TrimSettings SnapActs::trimSettings() const {
  return {p_.preferences.UTTOPShiftStartOnly, p_.preferences.UTTOPSplitVSW};
}

// When runTrimOpenPaths answers false, this ends as no error, with no undo name set and no help
// topic shown, whatever `error` holds.
HostErr SnapActs::runTrim(bool shift, const TrimSettings& settings) {
  HostErr error = hosterr::kNoError;
  if (!runTrimOpenPaths(shift, settings, error)) return hosterr::kNoError;
  // Paths cut before a failure stay cut: the step is named before the error goes on.
  pluginbase::setUndoRedoNames("Trim Open Paths");
  if (error != hosterr::kNoError) return error;
  pluginbase::showHelpTopic("twcd3:438566bc-fb6f-43f0-b7ea-5ca87a054c19");
  return hosterr::kNoError;
}

void SnapActs::runAndRecordTrimOpenPaths(bool shift) {
  // The settings are read once, so the recorded event holds the values this run used. A failed run
  // is reported and not recorded.
  const TrimSettings s = trimSettings();
  if (const HostErr error = runTrim(shift, s); error != hosterr::kNoError) {
    p_.reportError(error, "Trim Open Paths", "", nullptr);
    return;
  }
  record(kTrimEvent, kTrimCode, [shift, s](HostActionParamValue v) {
    const auto* a = sAIActionManager;
    a->SetBoolean(v, hostActionCode("send"), shift);
    // This text only describes the choice in the recorded event: playTrim reads "sest" instead. It
    // is visible only for a shifted run.
    a->SetString(v, hostActionCode("tend"), s.startOnShift ? "Start" : "End");
    a->SetBoolean(v, hostActionCode("sest"), s.startOnShift);
    a->SetBoolean(v, hostActionCode("svsw"), s.splitProfiles);
    a->SetValueVisible(v, hostActionCode("tend"), shift);
  });
}

HostErr SnapActs::playTrim(HostActionParamValue v) {
  const auto* a = sAIActionManager;
  TrimSettings s = trimSettings();
  HostBool b = 0, send = 0;
  // GetBoolean answers 0 on success. An event without "send" plays as unshifted, while a missing
  // "sest" or "svsw" leaves the current preference in place.
  if (a->GetBoolean(v, hostActionCode("send"), &send) != 0) send = 0;
  if (a->GetBoolean(v, hostActionCode("sest"), &b) == 0) s.startOnShift = b != 0;
  if (a->GetBoolean(v, hostActionCode("svsw"), &b) == 0) s.splitProfiles = b != 0;
  return runTrim(send != 0, s);
}

void SnapActs::trimPreferences() {
  const int32_t answer = Eve::runModalLayout(
      p_.pluginRef, "UTTrimOpenPathsPrefsDLOG", 16132,
      [](ADMDialogRef d) -> ADMErr {
        // The lambda captures nothing, so the panel object reaches it as the dialog's user data,
        // from the last argument of runModalLayout.
        auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
        if (self == nullptr) return 0;
        const TrimSettings s = self->trimSettings();
        static constexpr const char* kTips[] = {
            "When the button is Shift-Clicked only the start of the path will be trimmed.",
            "When the button is Shift-Clicked only the end of the path will be trimmed.",
            "When a path with a variable width stroke profile is trimmed, the profile will be "
            "split to maintain the widths across the untrimmed section."};
        const bool values[] = {s.startOnShift, !s.startOnShift, s.splitProfiles};
        // Items 4, 5 and 6 take the values and tips in array order: with startOnShift true and
        // splitProfiles false they get true, false, false.
        for (int32_t k = 0; k < 3; ++k)
          if (ADMItemRef i = itemOf(d, 4 + k)) {
            admItemSuite->SetBooleanValue(i, values[k]);
            admItemSuite->SetTipString(i, kTips[k]);
          }
        if (ADMItemRef ok = itemOf(d, 1))
          admItemSuite->SetNotifyProc(ok, &SnapActs::okTrimOpenPathsDialog);
        return 0;
      },
      reinterpret_cast<intptr_t>(this));
  // Any answer but 1 leaves the panel button's tip as it was.
  if (answer != 1) return;
  if (ADMItemRef i = itemOf(dialog_, kOperations[kTrimLetter].button))
    admItemSuite->SetTipString(i, tipOf(kTrimLetter));
}

void SnapActs::okTrimOpenPathsDialog(ADMItemRef item, ADMNotifierRef n) {
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  if (auto* s = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(dialog))) {
    // Item 5 is not read, as it was set to the opposite of item 4. A missing item keeps its
    // preference.
    if (ADMItemRef i = itemOf(dialog, 4))
      s->p_.preferences.UTTOPShiftStartOnly = admItemSuite->GetBooleanValue(i) != 0;
    if (ADMItemRef i = itemOf(dialog, 6))
      s->p_.preferences.UTTOPSplitVSW = admItemSuite->GetBooleanValue(i) != 0;
  }
  // The default handling comes last, so the items are read before it can end the dialog.
  admItemSuite->DefaultNotify(item, n);
}

}  // namespace tracewise::snapactspanel
