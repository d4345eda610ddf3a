// Scale Strokes from the SnapActs panel: its dialog with the preview and the warning,
// the recorded event and its playback.
#include "SnapActsPanel_p.h"

namespace tracewise::snapactspanel {

// After the run, the event is described from the preferences read anew, which hold the dialog's
// settings once runScaleStrokes has stored them for answer 1.
void SnapActs::runAndRecordScaleStrokes() {
  runScaleStrokes(true);
  record(kScaleStrokesEvent, kScaleStrokesCode, [this](HostActionParamValue v) {
    recordScaleStrokes(v, settingsFromPreferences(p_.preferences));
  });
}

// Writes every setting, including the ones the current choices leave idle, and then hides the idle
// ones. The texts mthd and rnds are for the reader of the action: playScaleStrokes takes the
// method from mthc and the precision from rndc, so the pairs must agree.
void SnapActs::recordScaleStrokes(HostActionParamValue v, const ScaleStrokesSettings& s) {
  const auto* a = sAIActionManager;
  a->SetInteger(v, hostActionCode("mthc"), s.method);
  a->SetString(v, hostActionCode("mthd"), s.method == 1 ? "Relative" : "Absolute");
  a->SetUnitReal(v, hostActionCode("aamt"), kUnitPixels, s.absoluteAmount);
  a->SetUnitReal(v, hostActionCode("ramt"), kUnitPercent, s.relativeAmount);
  a->SetBoolean(v, hostActionCode("minm"), s.useMinimum);
  a->SetUnitReal(v, hostActionCode("minv"), kUnitPixels, s.minimum);
  a->SetBoolean(v, hostActionCode("rndw"), s.roundWeight);
  a->SetInteger(v, hostActionCode("rndc"), s.precision);
  // The clamp keeps the index inside the table: a precision of 7 would show the text at 5, while
  // rndc above still carries the 7.
  a->SetString(v, hostActionCode("rnds"), kRoundingStepTexts[std::clamp(s.precision, 0, 5)]);
  a->SetBoolean(v, hostActionCode("sdsh"), s.scaleDashes);
  a->SetBoolean(v, hostActionCode("ibrs"), s.includeBrushed);
  a->SetBoolean(v, hostActionCode("ivsw"), s.includeVariableWidth);
  if (!s.useMinimum) a->SetValueVisible(v, hostActionCode("minv"), 0);
  if (!s.roundWeight) a->SetValueVisible(v, hostActionCode("rnds"), 0);
  // One amount shows at a time: method 0 shows aamt and method 1 shows ramt.
  a->SetValueVisible(v, hostActionCode("aamt"), s.method == 0);
  a->SetValueVisible(v, hostActionCode("ramt"), s.method == 1);
}

// Starts from the stored preferences, so a key that cannot be read leaves that setting at its
// preferred value. The result is applied without a dialog and is not written back to the
// preferences.
void SnapActs::playScaleStrokes(HostActionParamValue v) {
  const auto* a = sAIActionManager;
  ScaleStrokesSettings s = settingsFromPreferences(p_.preferences);
  int32_t i = 0;
  HostBool b = 0;
  double x = 0;
  uint32_t unit = 0;
  if (a->GetInteger(v, hostActionCode("mthc"), &i) == 0) s.method = i;
  if (a->GetUnitReal(v, hostActionCode("aamt"), &unit, &x) == 0) s.absoluteAmount = x;
  if (a->GetUnitReal(v, hostActionCode("ramt"), &unit, &x) == 0) s.relativeAmount = x;
  if (a->GetBoolean(v, hostActionCode("minm"), &b) == 0) s.useMinimum = b != 0;
  if (a->GetUnitReal(v, hostActionCode("minv"), &unit, &x) == 0) s.minimum = x;
  if (a->GetBoolean(v, hostActionCode("rndw"), &b) == 0) s.roundWeight = b != 0;
  if (a->GetInteger(v, hostActionCode("rndc"), &i) == 0) s.precision = i;
  if (a->GetBoolean(v, hostActionCode("sdsh"), &b) == 0) s.scaleDashes = b != 0;
  if (a->GetBoolean(v, hostActionCode("ibrs"), &b) == 0) s.includeBrushed = b != 0;
  if (a->GetBoolean(v, hostActionCode("ivsw"), &b) == 0) s.includeVariableWidth = b != 0;
  // Event values have not passed through the dialog's item limits, so they are clamped once all
  // are read and before anything is applied.
  s.clamp();
  applyFinal(s);
}

// The common end of the dialog and of playback. It collects the targets again instead of using
// targets_, which playback does not fill, and with no targets it leaves the undo names alone.
void SnapActs::applyFinal(const ScaleStrokesSettings& s) {
  const std::vector<HostArtHandle> targets = collectScaleStrokesTargets();
  if (targets.empty()) return;
  applyScaleStrokes(targets, s, strokeUnitCode());
  pluginbase::showHelpTopic("");
  pluginbase::setUndoRedoNames("Scale Strokes");
}

// With interactive false this goes straight to the stored settings. With it true the dialog edits
// working_ and previews on the document; the preview is then taken back and the accepted settings
// are applied afresh, so the final result does not depend on the last preview.
void SnapActs::runScaleStrokes(bool interactive) {
  targets_ = collectScaleStrokesTargets();
  if (targets_.empty()) return;
  if (interactive) {
    working_ = settingsFromPreferences(p_.preferences);
    // Measured once, before a preview changes any weight, so that showWarning compares against the
    // weights the strokes had at opening.
    thinnest_ = minTargetStrokeWeight(targets_, working_);
    previewShown_ = false;
    // The preview shows or hides the selection's edges as the dialog says; the view gets
    // back its own state however the dialog closes.
    HostBool edges = 1;
    HostDocumentView front = nullptr;
    const HostDocumentViewSuiteBase* v = views();
    if (v == nullptr || v->GetNthDocumentView(0, &front) != 0 ||
        v->GetShowEdges(front, &edges) != 0)
      edges = 1;
    strokesView_ = v != nullptr ? front : nullptr;
    const int32_t answer =
        Eve::runModalLayout(p_.pluginRef, "UTScaleStrokesDLOG", 16134, &SnapActs::initScaleStrokes,
                            reinterpret_cast<intptr_t>(this));
    // strokesView_ was set only where v exists, so this test covers both pointers.
    if (strokesView_ != nullptr) v->SetShowEdges(strokesView_, edges);
    strokesView_ = nullptr;
    // The preview must go before applyFinal runs, or the scaling would start from weights that
    // were already scaled. On cancel the same call brings the artwork back.
    undoPreview();
    // Ends the silent state begun in initScaleStrokes. It stands before the return so that
    // cancelling ends it too.
    if (sAIUndo != nullptr) sAIUndo->SetSilent(0);
    if (answer != 1) return;
    storeSettings(working_, p_.preferences);
  }
  applyFinal(settingsFromPreferences(p_.preferences));
}

// The flag ties each undo to a preview that changed something. Without it, a second call would
// undo work that is not the preview's.
void SnapActs::undoPreview() {
  if (!previewShown_) return;
  if (sAIUndo != nullptr) sAIUndo->UndoChanges();
  previewShown_ = false;
  redraw();
}

// Works on targets_ and working_, and marks the preview as shown only when applyScaleStrokes
// reports success, because undoPreview relies on that mark. The redraw runs either way, as the
// edges may have changed.
void SnapActs::showPreview() {
  if (!p_.preferences.UTSSPreview) return;
  if (strokesView_ != nullptr)
    views()->SetShowEdges(strokesView_, p_.preferences.UTSSShowEdges ? 1 : 0);
  if (applyScaleStrokes(targets_, working_, strokeUnitCode())) {
    previewShown_ = true;
    if (sAIDocument != nullptr) sAIDocument->SyncDocument();
  }
  redraw();
}

// Item 7 serves both methods, so its limits, steps and value are set again whenever the method
// changes. An absolute amount may be negative, from -1000 to 1000; a relative one stays between
// 0.01 and 10000.
void SnapActs::configureAmount(ADMDialogRef d) {
  ADMItemRef amount = itemOf(d, 7);
  if (amount == nullptr) return;
  if (working_.method == 0) {
    configureStrokeUnitItem(amount, 0.1);
    admItemSuite->SetPrecision(amount, 4);
    admItemSuite->SetMinFloatValue(amount, -1000);
    admItemSuite->SetMaxFloatValue(amount, 1000);
    admItemSuite->SetRealValue(amount, working_.absoluteAmount);
  } else {
    pi::setNumeric(amount, 0.01, 10000, 6, true, 3);
    admItemSuite->SetSmallIncrement(amount, 1);
    admItemSuite->SetLargeIncrement(amount, 10);
    admItemSuite->SetRealValue(amount, working_.relativeAmount);
  }
}

// Warns when an absolute reduction would use up the thinnest stroke and no minimum is set. With an
// amount of -1.5, a thinnest weight of 1 or 1.5 shows the warning and a weight of 2 does not.
void SnapActs::showWarning(ADMDialogRef d) const {
  const bool on = working_.method == 0 && working_.absoluteAmount < 0 && !working_.useMinimum &&
                  thinnest_ <= std::fabs(working_.absoluteAmount);
  if (ADMItemRef w = itemOf(d, 100)) admItemSuite->Show(w, on);
}

// Fills the items from working_ first and attaches the notify procedure afterwards, so that
// filling them does not count as a change by the user. The first preview comes last, when the
// items and the undo state are ready.
ADMErr SnapActs::initScaleStrokes(ADMDialogRef d) {
  auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
  if (self == nullptr) return 0;
  const ScaleStrokesSettings& s = self->working_;
  const auto boolean = [d](int32_t id, bool on) {
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetBooleanValue(i, on);
  };
  boolean(4, s.method == 0);
  boolean(5, s.method == 1);
  self->configureAmount(d);
  boolean(8, s.useMinimum);
  if (ADMItemRef minimum = itemOf(d, 9)) {
    configureStrokeUnitItem(minimum, 0.05);
    admItemSuite->SetPrecision(minimum, 4);
    admItemSuite->SetMinFloatValue(minimum, 0.001f);
    admItemSuite->SetMaxFloatValue(minimum, 500);
    admItemSuite->SetRealValue(minimum, s.minimum);
    admItemSuite->Enable(minimum, s.useMinimum);
  }
  boolean(10, s.roundWeight);
  if (ADMItemRef steps = itemOf(d, 11)) {
    if (ADMEntryRef e =
            admListSuite->IndexEntry(admItemSuite->GetList(steps), std::clamp(s.precision, 0, 5)))
      admEntrySuite->Select(e, 1);
    admItemSuite->Enable(steps, s.roundWeight);
  }
  boolean(12, s.scaleDashes);
  boolean(13, s.includeBrushed);
  boolean(14, s.includeVariableWidth);
  boolean(98, self->p_.preferences.UTSSPreview);
  boolean(99, self->p_.preferences.UTSSShowEdges);
  self->showWarning(d);
  for (int32_t id : {1, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 98, 99})
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetNotifyProc(i, &SnapActs::notifyScaleStrokes);
  restoreDialogPosition(d, kStrokesPositionKey);
  // Must precede the first preview; runScaleStrokes switches it back after the dialog closes.
  if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
  self->showPreview();
  return 0;
}

// Carries each change by the user into working_, then renews the warning and the preview. Item 1
// only stores the dialog's position and leaves the preview to runScaleStrokes.
void SnapActs::notifyScaleStrokes(ADMItemRef item, ADMNotifierRef n) {
  admItemSuite->DefaultNotify(item, n);
  if (!admNotifierSuite->IsNotifierType(n, pi::kUserChanged)) return;
  ADMDialogRef d = admItemSuite->GetDialog(item);
  auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
  if (self == nullptr) return;
  ScaleStrokesSettings& s = self->working_;
  const auto on = [item] { return admItemSuite->GetBooleanValue(item) != 0; };
  switch (admItemSuite->GetID(item)) {
    case 1: storeDialogPosition(d, kStrokesPositionKey); return;
    case 4:
    case 5:
      // Reads item 4 whichever of the two was clicked, so one expression serves both.
      s.method = admItemSuite->GetBooleanValue(itemOf(d, 4)) != 0 ? 0 : 1;
      self->configureAmount(d);
      break;
    // The value goes to the amount of the current method, so each method keeps its own figure
    // while the user switches between them.
    case 7:
      (s.method == 0 ? s.absoluteAmount : s.relativeAmount) = admItemSuite->GetRealValue(item);
      break;
    case 8:
      s.useMinimum = on();
      if (ADMItemRef m = itemOf(d, 9)) admItemSuite->Enable(m, s.useMinimum);
      break;
    case 9: s.minimum = admItemSuite->GetRealValue(item); break;
    case 10:
      s.roundWeight = on();
      if (ADMItemRef m = itemOf(d, 11)) admItemSuite->Enable(m, s.roundWeight);
      break;
    case 11: s.precision = std::clamp(getSelectedPopupIndex(item), 0, 5); break;
    case 12: s.scaleDashes = on(); break;
    case 13: s.includeBrushed = on(); break;
    case 14: s.includeVariableWidth = on(); break;
    // This switch and item 99 write to the preferences at once, not to working_, so they keep
    // their new state even if the dialog is cancelled.
    case 98:
      self->p_.preferences.UTSSPreview = on();
      if (!on()) {
        self->undoPreview();
        return;
      }
      break;
    case 99: self->p_.preferences.UTSSShowEdges = on(); break;
    default: break;
  }
  self->showWarning(d);
  // The old preview is undone before the new one is applied; otherwise each change would scale the
  // result of the previous one.
  if (self->p_.preferences.UTSSPreview) {
    self->undoPreview();
    self->showPreview();
  }
}

}  // namespace tracewise::snapactspanel
