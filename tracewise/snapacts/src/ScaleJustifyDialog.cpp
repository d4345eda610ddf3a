// Scale Justify from the SnapActs panel: its dialog with the preview, the recorded event
// and its playback.
#include "SnapActsPanel_p.h"

namespace tracewise::snapactspanel {

// After Cancel, or when no text was selected, the stored values are unchanged, so the event
// repeats the ones from before. A failed run is reported and not recorded.
void SnapActs::runAndRecordScaleJustify() {
  if (const HostErr error = runScaleJustify(true); error != hosterr::kNoError) {
    p_.reportError(error, "Scale Justify", "", nullptr);
    return;
  }
  // Recorded whenever the host records, also after Cancel or without text.
  record(kJustifyEvent, kJustifyCode, [this](HostActionParamValue v) {
    sAIActionManager->SetUnitReal(v, hostActionCode("wdth"), kUnitPixels,
                                  justifyStored_.blockWidth);
    sAIActionManager->SetUnitReal(v, hostActionCode("spac"), kUnitPixels,
                                  justifyStored_.lineSpacing);
  });
}

// The event's values replace the stored ones for this run only. A key that is missing from the
// event leaves the stored value in use.
HostErr SnapActs::playScaleJustify(HostActionParamValue v) {
  const ScaleJustifyValues kept = justifyStored_;
  double x = 0;
  uint32_t unit = 0;
  if (sAIActionManager->GetUnitReal(v, hostActionCode("wdth"), &unit, &x) == 0)
    justifyStored_.blockWidth = x;
  if (sAIActionManager->GetUnitReal(v, hostActionCode("spac"), &unit, &x) == 0)
    justifyStored_.lineSpacing = x;
  // Recorded numbers are held to the same ranges as the dialog's fields, so a width of 5000 plays
  // as 4000.
  justifyStored_.blockWidth = clampFinite(justifyStored_.blockWidth, 1, 4000, kept.blockWidth);
  justifyStored_.lineSpacing =
      clampFinite(justifyStored_.lineSpacing, -1000, 1000, kept.lineSpacing);
  // Puts the user's own values back on return, after the run has used the recorded ones, and also
  // if something throws.
  struct Restore {
    SnapActs* self;
    ScaleJustifyValues kept;
    ~Restore() { self->justifyStored_ = kept; }
  } restore{this, kept};
  return runScaleJustify(false);
}

// The test comes first because NaN compares false with both limits and clamping could not bring it
// into range. Infinity also takes the fallback and not the nearer limit.
double SnapActs::clampFinite(double x, double lo, double hi, double otherwise) {
  return std::isfinite(x) ? std::clamp(x, lo, hi) : otherwise;
}

// May answer null when neither suite is there, so callers have to test the result.
const HostDocumentViewSuiteBase* SnapActs::views() {
  if (sAIDocumentView != nullptr) return sAIDocumentView;
  return sAIDocumentView15;
}

// Starts each run with fresh state and turns a thrown ai::Error into a return code. An empty
// selection counts as success and opens no dialog.
HostErr SnapActs::runScaleJustify(bool interactive) {
  try {
    justifyTexts_ = collectScaleJustifyText();
    justifyMade_ = {};
    justifyPreviewShown_ = false;
    if (justifyTexts_.empty()) return hosterr::kNoError;
    scaleJustify(interactive);
  } catch (const ai::Error& e) {
    if (sAIUndo != nullptr) {
      // Takes back whatever was done before the error, then leaves the silent context in case the
      // dialog had entered it.
      sAIUndo->UndoChanges();
      sAIUndo->SetSilent(0);
    }
    // The undo has removed the art these handles stood for.
    justifyMade_ = {};
    justifyPreviewShown_ = false;
    redraw();
    return e.code();
  }
  return hosterr::kNoError;
}

void SnapActs::scaleJustify(bool interactive) {
  if (interactive) {
    // Edges count as shown if the view cannot tell, so they are switched on after the dialog and
    // not left hidden.
    HostBool edges = 1;
    HostDocumentView front = nullptr;
    const HostDocumentViewSuiteBase* v = views();
    if (v == nullptr || v->GetNthDocumentView(0, &front) != 0 ||
        v->GetShowEdges(front, &edges) != 0)
      edges = 1;
    // The dialog edits a copy, so Cancel leaves the stored values alone. The width starts from the
    // selected text, the line spacing from the last confirmed run.
    justifyWorking_ = justifyStored_;
    justifyWorking_.blockWidth = largestStraightenedWidth(justifyTexts_);
    if (v != nullptr && front != nullptr) v->SetShowEdges(front, 0);
    const int32_t answer =
        Eve::runModalLayout(p_.pluginRef, "UTScaleJustifyDLOG", 16129, &SnapActs::initScaleJustify,
                            reinterpret_cast<intptr_t>(this));
    if (v != nullptr && front != nullptr) v->SetShowEdges(front, edges);
    // The preview ran in a silent context: it is undone however the dialog closed and
    // the result is made once, in the standard context, so that it is one undo step.
    undoJustifyPreview();
    if (sAIUndo != nullptr) sAIUndo->SetSilent(0);
    if (previewError_ != hosterr::kNoError) {
      const HostErr error = previewError_;
      // Cleared before the throw, or the next run would show no preview and fail with this old
      // code.
      previewError_ = hosterr::kNoError;
      throw ai::Error(error);
    }
    if (answer != 1) return;
    justifyStored_ = justifyWorking_;
  }
  if (sAIUndo != nullptr) sAIUndo->SetSilent(0);
  applyScaleJustify(justifyTexts_, justifyStored_, justifyMade_);
  redraw();
  // Comes after applyScaleJustify has returned, so an error during the scaling still finds the
  // originals merely hidden.
  finishScaleJustify(justifyMade_);
  pluginbase::showHelpTopic("twcd3:8f83dc8c-4c4c-4422-a310-39ddd2168800");
  pluginbase::setUndoRedoNames("Scale Justify");
}

void SnapActs::undoJustifyPreview() {
  // Without a preview on show, the undo would take back something else.
  if (!justifyPreviewShown_) return;
  if (sAIUndo != nullptr) sAIUndo->UndoChanges();
  justifyPreviewShown_ = false;
  justifyMade_ = {};
  redraw();
}

void SnapActs::showJustifyPreview() {
  undoJustifyPreview();
  // After a failed preview no other is tried.
  if (!p_.preferences.UTSJPreview || previewError_ != hosterr::kNoError) return;
  // Set before the work starts, so that a preview that fails halfway is undone as well.
  justifyPreviewShown_ = true;
  try {
    applyScaleJustify(justifyTexts_, justifyWorking_, justifyMade_);
  } catch (const ai::Error& e) {
    // Undone with the preview; the run ends with the code once the dialog has closed.
    previewError_ = e.code();
  }
  if (sAIDocument != nullptr) sAIDocument->SyncDocument();
  redraw();
}

ADMErr SnapActs::initScaleJustify(ADMDialogRef d) {
  auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
  if (self == nullptr) return 0;
  const double scale = self->p_.documentScale;
  // Fields show lengths times the document scale: at a scale of 2, a width of 300 appears as 600
  // and the limits as 2 and 8000. notifyScaleJustify divides by the same factor.
  const auto length = [d, scale](int32_t id, double value, double lo, double hi) {
    ADMItemRef i = itemOf(d, id);
    if (i == nullptr) return i;
    configureUnitItem(i, 1);
    admItemSuite->SetPrecision(i, 4);
    admItemSuite->SetMinFloatValue(i, static_cast<float>(lo * scale));
    admItemSuite->SetMaxFloatValue(i, static_cast<float>(hi * scale));
    admItemSuite->SetRealValue(i, value * scale);
    return i;
  };
  if (ADMItemRef i = length(4, self->justifyWorking_.blockWidth, 1, 4000)) {
    admItemSuite->Activate(i, 1);
    admItemSuite->SelectAll(i);
  }
  length(6, self->justifyWorking_.lineSpacing, -1000, 1000);
  if (ADMItemRef i = itemOf(d, 98))
    admItemSuite->SetBooleanValue(i, self->p_.preferences.UTSJPreview);
  for (int32_t id : {1, 4, 6, 98})
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetNotifyProc(i, &SnapActs::notifyScaleJustify);
  restoreDialogPosition(d, kJustifyPositionKey);
  // Has to precede the first preview, so that its changes are made in the silent context that
  // scaleJustify later undoes and leaves.
  if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
  self->showJustifyPreview();
  return 0;
}

// Keeps the working values in step with the fields and renews the preview. The default handling
// runs first, before the item's value is read.
void SnapActs::notifyScaleJustify(ADMItemRef item, ADMNotifierRef n) {
  admItemSuite->DefaultNotify(item, n);
  ADMDialogRef d = admItemSuite->GetDialog(item);
  auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
  if (self == nullptr) return;
  const double scale = self->p_.documentScale;
  const int32_t id = admItemSuite->GetID(item);
  if (id == 1) {
    // OK ends the dialog: its position is kept and the result is made once after it.
    if (admNotifierSuite->IsNotifierType(n, pi::kUserChanged))
      storeDialogPosition(d, kJustifyPositionKey);
    return;
  }
  if (admNotifierSuite->IsNotifierType(n, pi::kUserChanged)) {
    switch (id) {
      case 4:
        self->justifyWorking_.blockWidth =
            std::clamp(admItemSuite->GetRealValue(item) / scale, 1.0, 4000.0);
        break;
      case 6:
        self->justifyWorking_.lineSpacing =
            std::clamp(admItemSuite->GetRealValue(item) / scale, -1000.0, 1000.0);
        break;
      case 98:
        self->p_.preferences.UTSJPreview = admItemSuite->GetBooleanValue(item) != 0;
        // Switching the preview off only removes it; the working values stay for OK.
        if (!self->p_.preferences.UTSJPreview) {
          self->undoJustifyPreview();
          return;
        }
        break;
      default: break;
    }
  }
  // showJustifyPreview undoes the former preview first, so each one starts from the original text
  // and scalings do not add up.
  if (self->p_.preferences.UTSJPreview) self->showJustifyPreview();
}

}  // namespace tracewise::snapactspanel
