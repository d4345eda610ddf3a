// The settings manager of the adjuster dialogs: the popup (item 300) that saves the common
// options under a name, manages the saved files, and loads the factory options, the last
// confirmed ones or a saved file into the dialog. Its Save, Manage and Rename dialogs are
// the shared tier's with the options files' words and layouts.
#pragma once

#include <cstdint>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "products/shared/SettingsDialogs.h"
#include "products/shared/adjust/OptionsFiles.h"
#include "products/shared/adjust/SAdjustment.h"

namespace qxadjust {

inline constexpr int32_t kSaveOptionsLayout = 16010, kManageOptionsLayout = 16011,
                         kRenameOptionsLayout = 16012;
inline constexpr int32_t kSettingsManagerItem = 300;

// The popup's fixed entries; the saved files follow from kFirstOptionsFileEntry.
namespace managerentry {
inline constexpr int32_t kSave = 0, kManage = 1, kSeparator = 2, kDefault = 3, kLastUsed = 4,
                         kFirstFile = 5;
}  // namespace managerentry

extern const qxshared::SettingsDialogWords kOptionsDialogWords;

// Replaces a settings popup's entries from `first` on by one per saved file: its file name,
// and its position in `entries` as id. A file whose entry cannot be inserted loses its name.
void fillSettingsPopup(ADMListRef list, std::vector<qxshared::SettingsFileEntry>& entries,
                       int32_t first);
// The adjuster dialogs' popup: the options files from entry 5 on.
inline void fillOptionsPopup(ADMListRef list, std::vector<OptionsFileEntry>& entries) {
  fillSettingsPopup(list, entries, managerentry::kFirstFile);
}

// What a choice of the popup does (its entry index), in the adjuster dialog `dialog`.
// Failures show "Could not save options." or "Could not load options.".
void chooseSettingsManagerEntry(SAdjustment& adjustment, ADMDialogRef dialog, int32_t index);

}  // namespace qxadjust
