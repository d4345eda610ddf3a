/*
 * Runs the settings popup of the adjustment dialog: saving, managing, resetting and loading option
 * files. The popup and context.optionsFiles are tied together by entry IDs, which hold indices
 * into that vector, so the popup is refilled whenever the vector is rebuilt here. A choice either
 * changes the files and refreshes the list, or changes the options and shows them in the dialog
 * again.
 */
#include "products/shared/adjust/SettingsManager.h"

#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/SAdjustmentDlg.h"

namespace qxadjust {

const qxshared::SettingsDialogWords kOptionsDialogWords{
    validateOptionsFileName,
    optionsmessage::kWillOverwrite,
    optionsmessage::kExists,
    {"TNSaveOptionsDLOG", kSaveOptionsLayout},
    {"TNManageOptionsDLOG", kManageOptionsLayout},
    {"RenameOptionsDLOG", kRenameOptionsLayout},
};

namespace {

ADMListRef managerList(ADMDialogRef dialog) {
  ADMItemRef popup =
      dialog != nullptr ? admDialogSuite->GetItem(dialog, kSettingsManagerItem) : nullptr;
  return popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
}

// The vector is rebuilt even when there is no dialog or popup to refill. It comes first because
// the popup is filled from it.
void refreshList(AdjustContext& context, ADMDialogRef dialog) {
  rebuildOptionsList(context);
  if (ADMListRef list = managerList(dialog)) fillOptionsPopup(list, context.optionsFiles);
}

// The options now in the dialog's common section, shown again and previewed anew.
void showLoadedOptions(SAdjustment& adjustment, ADMDialogRef dialog) {
  adjustment.fillCommonOptionsDialog(dialog, false);
  // Clearing the flag marks the preview as out of date, since the options it was made with have
  // been replaced.
  if (SAdjustmentDlg* dlg = adjusterDialogOf(dialog)) dlg->previewCurrent = false;
}

void alert(const char* text) {
  if (admBasicSuite != nullptr) admBasicSuite->ErrorAlert(text);
}

}  // namespace

void fillSettingsPopup(ADMListRef list, std::vector<qxshared::SettingsFileEntry>& entries,
                       int32_t first) {
  while (admListSuite->NumberOfEntries(list) > first) admListSuite->RemoveEntry(list, first);
  int32_t position = first;
  for (size_t k = 0; k < entries.size(); ++k) {
    ADMEntryRef entry = admListSuite->InsertEntry(list, position);
    if (entry == nullptr) {
      // An entry the list refused is marked by an empty name. `position` does not advance, so the
      // next file takes its place without a gap.
      entries[k].fileName[0] = 0;
      continue;
    }
    admEntrySuite->SetTextW(entry, entries[k].fileName);
    // The ID is the index in `entries`, not the popup position; the two differ by `first` and by
    // any refused entries before this one.
    admEntrySuite->SetID(entry, static_cast<int32_t>(k));
    ++position;
  }
}

void chooseSettingsManagerEntry(SAdjustment& adjustment, ADMDialogRef dialog, int32_t index) {
  AdjustContext& context = adjustment.context();
  switch (index) {
    case managerentry::kSave: {
      qxshared::SettingsDialogState state;
      state.words = &kOptionsDialogWords;
      state.entries = &context.optionsFiles;
      proposeOptionsName(context.optionsFiles, state.proposedName);
      // Any result other than 1 leaves before the options are read from the dialog, so cancelling
      // does not alter them.
      if (qxshared::runSaveSettingsDialog(context.self, state) != 1) return;
      // What the dialog shows is what is saved.
      adjustment.readCommonOptionsFromDialog(dialog);
      if (!saveOptionsFile(adjustment.options, state.typedName)) {
        alert(optionsmessage::kCouldNotSave);
        return;
      }
      refreshList(context, dialog);
      return;
    }
    case managerentry::kManage: {
      qxshared::SettingsDialogState state;
      state.words = &kOptionsDialogWords;
      state.entries = &context.optionsFiles;
      qxshared::resetSettingsEntries(context.optionsFiles);
      if (qxshared::runManageSettingsDialog(context.self, state) != 1) return;
      // A file that cannot be deleted or renamed keeps its name; the listing shows it.
      qxshared::applySettingsChanges(context.optionsFiles);
      refreshList(context, dialog);
      return;
    }
    case managerentry::kDefault:
      adjustment.resetParameters();
      showLoadedOptions(adjustment, dialog);
      return;
    case managerentry::kLastUsed:
      adjustment.loadDefaultOptions();
      showLoadedOptions(adjustment, dialog);
      return;
    default: break;
  }
  // A fixed entry without a case above does nothing.
  if (index < managerentry::kFirstFile) return;
  ADMListRef list = managerList(dialog);
  ADMEntryRef entry = list != nullptr ? admListSuite->IndexEntry(list, index) : nullptr;
  const int32_t id = entry != nullptr ? admEntrySuite->GetID(entry) : -1;
  // The ID is checked against the present vector before it is used as an index; -1 stands for a
  // missing list or entry.
  if (id < 0 || static_cast<size_t>(id) >= context.optionsFiles.size()) return;
  // Loading goes into a copy, so a file that fails partway leaves the current options as they
  // were.
  CommonAdjustmentOptions loaded = adjustment.options;
  if (!loadOptionsFile(loaded, context.optionsFiles[static_cast<size_t>(id)].fileName)) {
    alert(optionsmessage::kCouldNotLoad);
    return;
  }
  adjustment.options = loaded;
  showLoadedOptions(adjustment, dialog);
}

}  // namespace qxadjust
