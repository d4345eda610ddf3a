// The Parameter Editor's Sync Effect Copies dialog: one object's copies of the chosen effect
// made equal to the copy picked, with a preview that is withdrawn before each new one and
// on Cancel. The dialog runs with the undo recording silent and leaves it audible on every
// exit.
#include <string>

#include "plugin_base/AppContextScope.h"
#include "products/shared/EffectPanelItems.h"
#include "vestora/explorer/panels/ParameterEditorPanel.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

namespace {

// Lets the user pick which copy the others are synced to, with an optional live preview.
// initSyncCopiesDialog fills the popup, installs onItem and silences undo recording; onItem then
// turns item notifications into previewCopies and syncCopies calls. The state lives in the panel,
// reached through the dialog's user data: syncSourceCopy is the chosen copy and previewShown tells
// whether a preview is applied.
constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr int32_t kOK = 1, kCancel = 2, kCopyPopup = 4, kPreviewBox = 99;

ParameterEditorPanel* panelOf(ADMItemRef item) {
  ADMDialogRef d = item ? admItemSuite->GetDialog(item) : nullptr;
  return d ? reinterpret_cast<ParameterEditorPanel*>(admDialogSuite->GetUserData(d)) : nullptr;
}

void redraw() {
  if (sAIDocument) sAIDocument->RedrawDocument();
}

void onItem(ADMItemRef item, ADMNotifierRef notifier) {
  ParameterEditorPanel* p = panelOf(item);
  const int32_t id = admItemSuite->GetID(item);
  // The preview box gets its default handling first, so the value read below is the one after the
  // click. The other items get theirs last, after their work is done.
  if (id == kPreviewBox) admItemSuite->DefaultNotify(item, notifier);
  if (p && admNotifierSuite->IsNotifierType(notifier, kUserChanged)) {
    ADMDialogRef d = admItemSuite->GetDialog(item);
    const bool preview = admItemSuite->GetBooleanValue(admDialogSuite->GetItem(d, kPreviewBox));
    switch (id) {
      case kOK:
        // The preview was withdrawn unrecorded; the sync that stays is recorded.
        if (p->previewShown) p->previewCopies(false);
        if (sAIUndo) sAIUndo->SetSilent(0);
        // Kept for the next opening, where it presets the box; Cancel leaves the earlier choice.
        p->previewSync = preview;
        p->syncCopies();
        break;
      case kCancel:
        p->previewCopies(false);
        if (sAIUndo) sAIUndo->SetSilent(0);
        break;
      case kCopyPopup: {
        ADMListRef list = admItemSuite->GetList(item);
        ADMEntryRef e = list ? admListSuite->GetActiveEntry(list) : nullptr;
        // With no active entry the current source stands in, so nothing changes.
        const int32_t copy = e ? admEntrySuite->GetID(e) : p->syncSourceCopy;
        if (copy != p->syncSourceCopy) {
          p->syncSourceCopy = copy;
          if (preview) {
            // The old preview must go first: previewCopies(true) returns at once while one is
            // shown.
            p->previewCopies(false);
            p->previewCopies(true);
          }
        }
        break;
      }
      case kPreviewBox: p->previewCopies(preview); break;
      default: break;
    }
  }
  if (id != kPreviewBox) admItemSuite->DefaultNotify(item, notifier);
}

}  // namespace

void ParameterEditorPanel::previewCopies(bool on) {
  // Repeated requests do nothing, so Cancel without a preview never reaches UndoChanges.
  if (on == previewShown) return;
  if (on) {
    syncEffectCopies(model, selectedEffect, syncSourceCopy);
  } else if (sAIUndo) {
    sAIUndo->UndoChanges();
  }
  previewShown = on;
  redraw();
}

void ParameterEditorPanel::syncCopies() {
  syncEffectCopies(model, selectedEffect, syncSourceCopy);
  if (ADMItemRef status = item(23)) admItemSuite->SetText(status, model.status.c_str());
  redraw();
}

void ParameterEditorPanel::flyoutChosen(int32_t index) {
  if (index != 0 || !runSyncCopies || selectedEffect >= model.rows.size()) return;
  // A stale true here would make the dialog's first preview request a no-op.
  previewShown = false;
  runSyncCopies(*this);
  // Whatever ended the dialog, the recording is audible again.
  if (sAIUndo) sAIUndo->SetSilent(0);
  previewShown = false;
}

ADMErr initSyncCopiesDialog(ADMDialogRef d) {
  auto* p = reinterpret_cast<ParameterEditorPanel*>(admDialogSuite->GetUserData(d));
  // Leaves before undo is silenced or any handler is installed.
  if (!p || p->selectedEffect >= p->model.rows.size() ||
      p->model.rows[p->selectedEffect].instances.empty())
    return 0;
  for (int32_t id : {kOK, kCancel, kCopyPopup})
    admItemSuite->SetNotifyProc(admDialogSuite->GetItem(d, id), onItem);
  const int32_t copies = p->model.rows[p->selectedEffect].instances.front().count;
  ADMItemRef popup = admDialogSuite->GetItem(d, kCopyPopup);
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  // Adds entries from the third copy on: a count of 4 inserts "Copy 3" and "Copy 4", a count of 2
  // nothing.
  for (int32_t i = 2; list && i < copies; ++i)
    if (ADMEntryRef e = admListSuite->InsertEntry(list, i)) {
      admEntrySuite->SetID(e, i);
      admEntrySuite->SetText(e, ("Copy " + std::to_string(i + 1)).c_str());
    }
  // Gives every entry its zero-based position as ID, which onItem reads back as the copy index.
  for (int32_t i = 0; list && i < admListSuite->NumberOfEntries(list); ++i)
    if (ADMEntryRef e = admListSuite->IndexEntry(list, i)) {
      admEntrySuite->SetID(e, i);
      admEntrySuite->Select(e, i == p->model.selectedCopy);
    }
  p->syncSourceCopy = p->model.selectedCopy;
  ADMItemRef box = admDialogSuite->GetItem(d, kPreviewBox);
  admItemSuite->SetBooleanValue(box, p->previewSync);
  admItemSuite->SetNotifyProc(box, onItem);
  // Must precede the preview, which would otherwise be recorded.
  if (sAIUndo) sAIUndo->SetSilent(1);
  if (p->previewSync) p->previewCopies(true);
  return 0;
}

}  // namespace vestora
