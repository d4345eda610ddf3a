// The user's named settings: the files of "UserSettings", each the kind's prefix and the
// user's name for it, as the panel's flyout menu and its settings dialogs see them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostUISuites.h"
#include "products/shared/SettingsFolders.h"
#include "scatterly/Scatterly.h"

namespace scatterly {

// The folder of the named settings, in the shared tier's terms.
inline constexpr qxshared::SettingsFolder kUserSettings{"Scatterly", "UserSettings"};

// One saved setting: the kind its prefix names and its file. The entry's display name is
// the name the file will have (prefix included): the file name until Manage Settings
// renames it.
struct SavedSetting {
  int32_t kind = kRotation;
  qxshared::SettingsFileEntry file;
};

// The name behind the four-character prefix of a file name (empty for a prefix alone).
std::u16string settingNamePart(const char16_t* fileName);

// The saved settings in the folder's listing order: the plain files (no folders, no hidden
// files) whose name is longer than a prefix and begins with one of the nine prefixes.
std::vector<SavedSetting> listSavedSettings();

// The first "Scatterly Setting <n>" from 1 that no saved setting of any kind is named.
std::u16string defaultSettingsName(const std::vector<SavedSetting>& saved);

// Whether saving `name` for `kind` would overwrite a saved setting (one not marked for
// deletion): only a warning, the save goes on.
bool saveWouldOverwrite(const std::vector<SavedSetting>& saved, int32_t kind,
                        const std::u16string& name);

// Whether renaming the entry that starts as `startName` (prefix included) to `newName`
// (prefix included) meets another entry of `kind`, not marked for deletion, that will be
// named so; a name equal to the start is never a collision.
bool renameCollides(const std::vector<SavedSetting>& saved, int32_t kind,
                    const std::u16string& startName, const std::u16string& newName);

// Writes the record's kind section as the saved setting `name` (the kind's prefix goes in
// front); the file is replaced only when it was written whole. False when the name is
// refused (a validated name cannot lead out of the folder) or the file could not be
// written.
bool saveNamedSetting(const KindSettings& record, const std::u16string& name);

// Reads a saved setting into `current`. The file is read into a fresh record that replaces
// `current` only when it was read whole, so a damaged file leaves `current` as it was.
bool loadNamedSetting(const SavedSetting& saved, KindSettings& current);
bool loadNamedSetting(HostFilePath file, KindSettings& current);

// Applies Manage Settings' marks on disk (deletes, then renames through names of their
// own, so chains and swaps lose no file) and lists the folder again.
std::vector<SavedSetting> commitManagedSettings(const std::vector<SavedSetting>& saved);

// Flyout menu item IDs: the fixed items lie below kFirstKindSubmenuID; the item that
// opens the submenu of a kind is kFirstKindSubmenuID + the kind's menu position, and a
// saved setting's item kFirstSavedSettingID + its index in the list.
inline constexpr uint32_t kFirstKindSubmenuID = 20;
inline constexpr uint32_t kFirstSavedSettingID = 100;

// Rebuilds the saved-settings submenus of a flyout menu: removes every item above the fixed
// ones (with their submenus), then appends one item per kind that has saved settings, in
// the kind menu's order, with a submenu of those settings by name.
void rebuildSettingsFlyout(const HostFlyoutMenuSuite& menus, HostFlyoutMenuRef menu,
                           const std::vector<SavedSetting>& saved);

}  // namespace scatterly
