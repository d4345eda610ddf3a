// Unoutline Text's first-use question and its warning about suspected paths.
#include "pathmend/dialogs/UnoutlineDialogs.h"

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "pathmend/shell/Pathmend.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

namespace {

// Item 3 ends the dialog with its own number, then does what the item does by default.
void endModalWithItem3(ADMItemRef item, ADMNotifierRef notifier) {
  // Ending with 3 is what gives runNonGlyphWarningDialog an answer distinct from OK and from every
  // other ending.
  admDialogSuite->EndModal(admItemSuite->GetDialog(item), 3, 0);
  admItemSuite->DefaultNotify(item, notifier);
}

ADMErr initNonGlyphWarningDialog(ADMDialogRef dialog) {
  if (ADMItemRef third = admDialogSuite->GetItem(dialog, 3))
    admItemSuite->SetNotifyProc(third, endModalWithItem3);
  return 0;
}

constexpr int32_t kCombineItem = 3, kClippingItem = 4, kSetPopupItem = 6;

// Passed as the dialog's user data. Both pointers are borrowed from runUnoutlineTextDialog, where
// the block is the edited copy, so they hold only during the modal call.
struct OptionsRun {
  const std::vector<std::u16string>* sets;
  ParameterBlock* block;
};

OptionsRun* optionsOf(ADMDialogRef dialog) {
  return reinterpret_cast<OptionsRun*>(admDialogSuite->GetUserData(dialog));
}

// Writes the items into the edited block before DefaultNotify can end the dialog. A missing item
// leaves its slot as it was.
void onOptionsOK(ADMItemRef ok, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (OptionsRun* run = optionsOf(dialog)) {
    ParameterBlock& block = *run->block;
    if (ADMItemRef item = admDialogSuite->GetItem(dialog, kCombineItem))
      block[0] = admItemSuite->GetBooleanValue(item) ? 1.0 : 0.0;
    if (ADMItemRef item = admDialogSuite->GetItem(dialog, kClippingItem))
      block[1] = admItemSuite->GetBooleanValue(item) ? 1.0 : 0.0;
    if (ADMItemRef item = admDialogSuite->GetItem(dialog, kSetPopupItem)) {
      ADMListRef list = admItemSuite->GetList(item);
      ADMEntryRef e = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
      // No list or no active entry counts as row 0, the row for all sets.
      const int32_t row = e != nullptr ? admEntrySuite->GetIndex(e) : 0;
      // Row 0 stands for all sets and is stored as -1; the others are shifted by one. With 3 sets,
      // row 3 stores 2, while a row of 4 would be out of range and store -1.
      block[2] = row >= 1 && static_cast<size_t>(row) <= run->sets->size() ? row - 1 : -1;
    }
  }
  admItemSuite->DefaultNotify(ok, notifier);
}

ADMErr initOptionsDialog(ADMDialogRef dialog) {
  OptionsRun* run = optionsOf(dialog);
  if (run == nullptr) return 0;
  // Slots 0 and 1 hold switches as numbers, where any nonzero value shows as on; slot 2 holds a
  // set index or -1.
  const ParameterBlock& block = *run->block;
  if (ADMItemRef item = admDialogSuite->GetItem(dialog, kCombineItem))
    admItemSuite->SetBooleanValue(item, block[0] != 0.0);
  if (ADMItemRef item = admDialogSuite->GetItem(dialog, kClippingItem))
    admItemSuite->SetBooleanValue(item, block[1] != 0.0);
  if (ADMItemRef item = admDialogSuite->GetItem(dialog, kSetPopupItem))
    if (ADMListRef list = admItemSuite->GetList(item)) {
      const std::vector<std::u16string>& sets = *run->sets;
      // Runs to sets.size() inclusive because row 0 is the extra entry for all sets: 3 sets make 4
      // rows, and with no sets that entry stands alone.
      for (size_t row = 0; row <= sets.size(); ++row)
        if (ADMEntryRef e = admListSuite->InsertEntry(list, static_cast<int32_t>(row))) {
          admEntrySuite->SetID(e, static_cast<int32_t>(row));
          admEntrySuite->SetTextW(e, row == 0 ? kAllSets : sets[row - 1].c_str());
        }
      const double index = block[2];
      // The range is tested on the double before the cast, so a negative, too large or NaN value
      // selects row 0. With 3 sets, index 2 selects row 3 and index 3 selects row 0.
      const int32_t chosen = index >= 0 && index < static_cast<double>(sets.size())
                                 ? static_cast<int32_t>(index) + 1
                                 : 0;
      if (ADMEntryRef e = admListSuite->IndexEntry(list, chosen)) admEntrySuite->Select(e, true);
    }
  if (ADMItemRef ok = admDialogSuite->GetItem(dialog, 1))
    admItemSuite->SetNotifyProc(ok, onOptionsOK);
  return 0;
}

}  // namespace

bool runUnoutlineTextDialog(HostPluginRef plugin, const std::vector<std::u16string>& setNames,
                            ParameterBlock& block) {
  // The dialog works on this copy, so the caller's block changes only when item 1 ends the dialog.
  ParameterBlock edited = block;
  OptionsRun run{&setNames, &edited};
  if (Eve::runModalLayout(plugin, "PMParamsUnoutlineTextDLOG", kUnoutlineTextDialog,
                          initOptionsDialog, reinterpret_cast<intptr_t>(&run)) != 1)
    return false;
  block = edited;
  return true;
}

// Exact, case-sensitive match; the first of duplicate names wins. An unknown name gives -1, the
// same value the dialog uses for all sets.
int32_t unoutlineSetIndex(const std::vector<std::u16string>& setNames, const std::u16string& name) {
  for (size_t i = 0; i < setNames.size(); ++i)
    if (setNames[i] == name) return static_cast<int32_t>(i);
  return -1;
}

// No init procedure is needed, as the layout is shown as it stands; any ending other than item 1
// counts as no.
bool runUnoutlineFirstUseDialog(HostPluginRef plugin) {
  return Eve::runModalLayout(plugin, "PMUnoutlineTextFirstUseDLOG", kUnoutlineFirstUseDialog, {}) ==
         1;
}

int32_t runNonGlyphWarningDialog(HostPluginRef plugin) {
  const int32_t answer = Eve::runModalLayout(plugin, "PMUnoutlineTextNonGlyphWarningDLOG",
                                             kNonGlyphWarningDialog, initNonGlyphWarningDialog);
  // Folds every answer except 1 and 3 into 2, so a dialog that ends with 0 or -1 is treated like
  // item 2.
  return answer == 1 || answer == 3 ? answer : 2;
}

}  // namespace pathmend
