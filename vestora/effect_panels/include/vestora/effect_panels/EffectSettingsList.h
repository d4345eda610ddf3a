// The named settings of an effect: the list of the settings folder's files, the names a
// user may give them, and saving, managing and opening them through the shared dialogs.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "vestora/helpers/EffectParams.h"
#include "vestora/effect_panels/PanelServices.h"

class QXFile;

namespace vestora {

// A name typed for a settings file: one the settings folders accept
// (qxshared::validateSettingsName), of at most 64 units, and not hidden (a leading '.').
bool isUsableSettingsName(const char16_t* name);

// Rebuilds the list from the folder's files, in the listing's order: each file with a
// usable name becomes an entry (name and new name set, flags clear). A file with another
// name, "[Default Settings]" included, is skipped and left where it is.
void fillSettingsList(std::vector<SettingsFileEntry>& list, const SettingsFolderAccess& access);

// Save Settings: the save dialog, then the file of the confirmed name written by
// `write`. The list is rebuilt after a save; a folder that cannot be had, a refused name,
// a file that cannot be written or a write that fails end in "Could not save settings."
// Answers whether a file was written.
bool saveNamedSettings(std::vector<SettingsFileEntry>& list, const SettingsFolderAccess& access,
                       const char* product, const std::function<bool(QXFile&)>& write);

// Manage Settings: the manage dialog; on OK the marked files are deleted, then the
// renamed ones moved to their new (usable) names (applySettingsChanges: swaps keep both
// files, no file is replaced; a failed step is shown in an alert), and the list is
// rebuilt. Answers whether the dialog ended with OK.
bool manageNamedSettings(std::vector<SettingsFileEntry>& list, const SettingsFolderAccess& access);

// Opens the file of list position `position` for reading; false when the folder or the
// file cannot be had (the caller shows its alert).
bool openNamedSettings(const std::vector<SettingsFileEntry>& list,
                       const SettingsFolderAccess& access, size_t position, QXFile& stream);

}  // namespace vestora
