// The ink-level presets menu (item 100): Save Preset, Manage Presets (layout 17003) and a
// preset chosen.
#include "OutputPreviewDialog_p.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace huefinder::opdialog {

namespace {

// alertText adds 18000 to such a number to find the string: 23 is string 18023.
constexpr int32_t kLoadFailed = 15, kSaveFailed = 16, kReplaceQuestion = 23, kUnsafeName = 24;
// kNameUnits includes the closing zero, so the name fields take up to 255 units.
constexpr int32_t kNameItem = 3, kNameUnits = 256;
constexpr int32_t kAnswerYes = 1;

}  // namespace

// Reads the folder afresh and rebuilds the entries after the menu's fixed ones. An entry's user
// data is its index in presetNames, so names and menu have to be renewed together.
void fillPresetsMenu(ADMDialogRef dialog, SOutputPreview& p) {
  p.dialog.presetFolder = inkPresetFolder();
  p.dialog.presetNames = p.dialog.presetFolder.empty() ? std::vector<std::u16string>{}
                                                       : listInkPresets(p.dialog.presetFolder);
  ADMListRef list = listOf(dialog, opitem::kPresetsMenu);
  if (list == nullptr) return;
  // The later entries move up after a removal, so the same position is removed until just the
  // fixed entries are left.
  while (admListSuite->NumberOfEntries(list) > kPresetEntries)
    admListSuite->RemoveEntry(list, kPresetEntries);
  for (size_t i = 0; i < p.dialog.presetNames.size(); ++i)
    appendEntry(list, p.dialog.presetNames[i], static_cast<intptr_t>(i),
                kPresetEntries + static_cast<int32_t>(i));
}

namespace {

// OK takes the typed name back into the dialog's buffer first.
void notifySavePresetOK(ADMItemRef item, ADMNotifierRef notifier) {
  if (admNotifierSuite->IsNotifierType(notifier, kUserChanged) != 0) {
    ADMDialogRef dialog = admItemSuite->GetDialog(item);
    auto* buffer = reinterpret_cast<char16_t*>(admDialogSuite->GetUserData(dialog));
    if (ADMItemRef text = admDialogSuite->GetItem(dialog, kNameItem); buffer != nullptr && text)
      admItemSuite->GetTextW(text, buffer, kNameUnits);
  }
  // Last, so that the typed name is in the buffer before the dialog's own handling of OK runs.
  admItemSuite->DefaultNotify(item, notifier);
}

// "Huefinder Save Preset" on the proposed name: true and the typed name when it closes with
// OK.
bool askPresetName(std::u16string& name) {
  // The buffer lives here for as long as the modal dialog runs; its address travels as the
  // dialog's user data because the set-up function captures nothing. The zero fill and the limit
  // of 255 copied units keep the text terminated.
  std::vector<char16_t> buffer(kNameUnits + 1, 0);
  name.copy(buffer.data(), (std::min)(name.size(), static_cast<size_t>(kNameUnits - 1)));
  const int32_t closed = Eve::runModalLayout(
      context().self, "Huefinder Save Preset", kSavePresetLayout,
      [](ADMDialogRef dialog) -> ADMErr {
        const auto* text = reinterpret_cast<const char16_t*>(admDialogSuite->GetUserData(dialog));
        if (ADMItemRef field = admDialogSuite->GetItem(dialog, kNameItem)) {
          admItemSuite->SetMaxTextLength(field, kNameUnits - 1);
          if (text != nullptr) admItemSuite->SetTextW(field, text);
          admItemSuite->SelectAll(field);
          admItemSuite->Activate(field, 1);
        }
        if (ADMItemRef ok = admDialogSuite->GetItem(dialog, 1))
          admItemSuite->SetNotifyProc(ok, notifySavePresetOK);
        return 0;
      },
      reinterpret_cast<intptr_t>(buffer.data()));
  buffer[kNameUnits - 1] = 0;
  // The name is overwritten after Cancel too, so callers must look at the result first.
  name = buffer.data();
  return closed == 1;
}

std::u16string alertText(int32_t index) { return widen(resourceString(18000 + index, 0, 256)); }

}  // namespace

void savePreset(ADMDialogRef dialog, SOutputPreview& p) {
  const std::u16string proposal =
      proposePresetName(p.dialog.presetNames, resourceString(kProposalString, 0, 64));
  std::u16string name = proposal;
  if (!askPresetName(name)) return;
  // A typed name becomes a file name: nothing that leaves the folder or names a device.
  if (!isSafePresetName(name)) {
    showHuefinderAlert(kUnsafeName);
    return;
  }
  // An empty folder would make the name below a path relative to the current directory.
  if (p.dialog.presetFolder.empty()) {
    showHuefinderAlert(kSaveFailed);
    return;
  }
  const std::filesystem::path file = p.dialog.presetFolder / (name + u".HUE");
  // Without admBasicSuite the question cannot be asked, and an existing file is left as it is.
  std::error_code ec;
  // An existing preset is replaced only when the user says so.
  if (std::filesystem::exists(file, ec) &&
      (admBasicSuite == nullptr ||
       admBasicSuite->YesNoAlertW(alertText(kReplaceQuestion).c_str()) != kAnswerYes))
    return;
  if (!writeInkPresetFile(file, p.settings().inkLevels)) {
    showHuefinderAlert(kSaveFailed);
    return;
  }
  fillPresetsMenu(dialog, p);
}

namespace {

constexpr int32_t kManageLayout = 17003, kManageList = 3, kManageName = 4, kManageDelete = 6;
// Kept in the entry's user data above the index of the original name: entry 3, once renamed, holds
// 0x80000003. Masking with kRenamedBit - 1 gives back 3.
constexpr intptr_t kRenamedBit = intptr_t{1} << 31;
constexpr int32_t kRenameRefused = 25;

// names is borrowed from the preview and must stay unchanged while the dialog is open, since the
// entries hold indices into it.
struct ManagedPresets {
  int32_t changed = 0;
  const std::vector<std::u16string>* names = nullptr;
  std::filesystem::path folder;
};

ManagedPresets* managedOf(ADMDialogRef dialog) {
  return reinterpret_cast<ManagedPresets*>(admDialogSuite->GetUserData(dialog));
}

std::u16string entryText(ADMEntryRef e) {
  char16_t text[kNameUnits + 1] = {};
  admEntrySuite->GetTextW(e, text, kNameUnits + 1);
  return text;
}

std::u16string fieldText(ADMItemRef item) {
  char16_t text[kNameUnits + 1] = {};
  if (item != nullptr) admItemSuite->GetTextW(item, text, kNameUnits + 1);
  return text;
}

// The edit field's name given to the entry it shows, when it changed.
void renameSelectedPreset(ADMDialogRef dialog) {
  // The list's user data is the row whose name the edit field shows, or -1 for none. Just the
  // entry's text changes here; the file follows in applyManagedPresets, so Cancel drops the new
  // name.
  ManagedPresets* m = managedOf(dialog);
  ADMListRef list = listOf(dialog, kManageList);
  if (m == nullptr || list == nullptr) return;
  const auto shown = static_cast<int32_t>(admListSuite->GetUserData(list));
  ADMEntryRef e = shown >= 0 ? admListSuite->IndexEntry(list, shown) : nullptr;
  const std::u16string typed = fieldText(itemOf(dialog, kManageName));
  if (e == nullptr || typed.empty() || typed == entryText(e) || typed == u"HFNLastUsed") return;
  admEntrySuite->SetTextW(e, typed.c_str());
  // Adding the bit leaves the index intact, by which the old file name is found later.
  admEntrySuite->SetUserData(e, admEntrySuite->GetUserData(e) | kRenamedBit);
  m->changed = 1;
}

void selectManagedPreset(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (admNotifierSuite->IsNotifierType(notifier, kUserChanged) == 0) return;
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  // Must come before the field and the remembered row change, because it gives the typed text to
  // the entry shown until now.
  renameSelectedPreset(dialog);
  ADMListRef list = admItemSuite->GetList(item);
  ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  if (ADMItemRef field = itemOf(dialog, kManageName))
    admItemSuite->SetTextW(field, chosen != nullptr ? entryText(chosen).c_str() : u"");
  admListSuite->SetUserData(list, chosen != nullptr ? admEntrySuite->GetIndex(chosen) : -1);
  if (ADMItemRef del = itemOf(dialog, kManageDelete)) admItemSuite->Enable(del, chosen != nullptr);
}

// Removes the row alone. The file goes when OK finds no entry left with its index.
void deleteManagedPreset(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (admNotifierSuite->IsNotifierType(notifier, kUserChanged) == 0) return;
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  ADMListRef list = listOf(dialog, kManageList);
  ManagedPresets* m = managedOf(dialog);
  if (list == nullptr || m == nullptr) return;
  const auto shown = static_cast<int32_t>(admListSuite->GetUserData(list));
  if (shown < 0 || shown >= admListSuite->NumberOfEntries(list)) return;
  admListSuite->RemoveEntry(list, shown);
  m->changed = 1;
  // The next entry has moved into this row, so the row is forgotten; otherwise text typed later
  // would rename the wrong preset.
  admListSuite->SetUserData(list, -1);
  if (ADMItemRef field = itemOf(dialog, kManageName)) admItemSuite->SetTextW(field, u"");
  admItemSuite->Enable(item, 0);
}

// OK: the last typed name taken, then the files of removed entries deleted and the renamed
// ones renamed. A new name that is no plain file name, or that another preset keeps, is
// refused (the file keeps its name).
void applyManagedPresets(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  ManagedPresets* m = managedOf(dialog);
  ADMListRef list = listOf(dialog, kManageList);
  if (admNotifierSuite->IsNotifierType(notifier, kUserChanged) != 0 && m != nullptr &&
      list != nullptr && m->names != nullptr) {
    // The name typed last has not been taken over yet if no other row was chosen after it.
    renameSelectedPreset(dialog);
    const std::vector<std::u16string>& names = *m->names;
    // With presets A, B and C and B removed, the entries hold 0 and 2, so kept is true, false,
    // true and B.HUE is deleted.
    std::vector<bool> kept(names.size(), false);
    const int32_t n = admListSuite->NumberOfEntries(list);
    for (int32_t i = 0; i < n; ++i) {
      const intptr_t v = admEntrySuite->GetUserData(admListSuite->IndexEntry(list, i));
      const auto index = static_cast<size_t>(v & (kRenamedBit - 1));
      if (index < kept.size()) kept[index] = true;
    }
    std::error_code ec;
    // Deleting comes before renaming so that a freed name can be used: B removed and C renamed to
    // B works in one go.
    for (size_t k = 0; k < names.size(); ++k)
      if (!kept[k]) std::filesystem::remove(m->folder / (names[k] + u".HUE"), ec);
    bool refused = false;
    // The renames run one by one in list order. Swapping the names A and B is refused for both, as
    // either target still exists when its turn comes.
    for (int32_t i = 0; i < n; ++i) {
      ADMEntryRef e = admListSuite->IndexEntry(list, i);
      const intptr_t v = admEntrySuite->GetUserData(e);
      const auto index = static_cast<size_t>(v & (kRenamedBit - 1));
      if ((v & kRenamedBit) == 0 || index >= names.size()) continue;
      const std::u16string to = entryText(e);
      const std::filesystem::path target = m->folder / (to + u".HUE");
      // The check for an existing target matters because std::filesystem::rename would replace
      // that file.
      if (!isSafePresetName(to) || std::filesystem::exists(target, ec)) {
        refused = true;
        continue;
      }
      std::filesystem::rename(m->folder / (names[index] + u".HUE"), target, ec);
      if (ec) refused = true;
    }
    if (refused) showHuefinderAlert(kRenameRefused);
  }
  admItemSuite->DefaultNotify(item, notifier);
}

}  // namespace

// managed stays on this frame until the modal dialog has closed, so the callbacks can use its
// address. Files are touched on OK alone.
void managePresets(ADMDialogRef dialog, SOutputPreview& p) {
  if (p.dialog.presetFolder.empty()) return;
  ManagedPresets managed{0, &p.dialog.presetNames, p.dialog.presetFolder};
  const int32_t closed = Eve::runModalLayout(
      context().self, "Huefinder Manage Presets", kManageLayout,
      [](ADMDialogRef d) -> ADMErr {
        ManagedPresets* m = managedOf(d);
        ADMItemRef item = itemOf(d, kManageList);
        ADMListRef list = item != nullptr ? admItemSuite->GetList(item) : nullptr;
        if (m == nullptr || list == nullptr) return 0;
        for (size_t i = 0; i < m->names->size(); ++i)
          appendEntry(list, (*m->names)[i], static_cast<intptr_t>(i), static_cast<int32_t>(i));
        // No row is shown at first, which matches the disabled Delete button.
        admListSuite->SetUserData(list, -1);
        admItemSuite->SetNotifyProc(item, selectManagedPreset);
        if (ADMItemRef del = itemOf(d, kManageDelete)) {
          admItemSuite->Enable(del, 0);
          admItemSuite->SetNotifyProc(del, deleteManagedPreset);
        }
        if (ADMItemRef field = itemOf(d, kManageName))
          admItemSuite->SetMaxTextLength(field, kNameUnits - 1);
        if (ADMItemRef ok = itemOf(d, 1)) admItemSuite->SetNotifyProc(ok, applyManagedPresets);
        return 0;
      },
      reinterpret_cast<intptr_t>(&managed));
  // The menu is refilled from the folder, so a refused rename shows the name the file still has.
  if (closed == 1 && managed.changed != 0) fillPresetsMenu(dialog, p);
}

// A preset chosen: true when its levels are shown now.
bool loadPreset(ADMDialogRef dialog, SOutputPreview& p, size_t index) {
  // index refers to presetNames as fillPresetsMenu last read them; a file deleted since then ends
  // in the alert below.
  if (index >= p.dialog.presetNames.size() || p.dialog.presetFolder.empty()) return false;
  const std::filesystem::path file =
      p.dialog.presetFolder / (p.dialog.presetNames[index] + u".HUE");
  // The live settings can be passed directly, since a failed read leaves them untouched.
  if (!readInkPresetFile(file, p.settings().inkLevels)) {
    showHuefinderAlert(kLoadFailed);
    return false;
  }
  showInkLevelSet(dialog, p);
  return true;
}

}  // namespace huefinder::opdialog
