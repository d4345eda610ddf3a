// Halftone's saved settings: the "*.TNH" files of the HalftoneV4 folder (beside the
// built-in presets), the dialog's Settings Manager popup (item 29) that saves the dialog's
// settings under a name, manages the saved files and loads one, and the Save, Manage and
// Rename dialogs (layouts 16013-16015, the shared tier's procedures with Halftone's words).
//
// Names are shown without their ".TNH"; the files keep it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "products/shared/SettingsDialogs.h"
#include "products/shared/SettingsFolders.h"

namespace tintwell {

class SHalftone;

inline constexpr int32_t kHalftoneSettingsManagerItem = 29;
inline constexpr int32_t kSaveHalftoneSettingsLayout = 16013, kManageHalftoneSettingsLayout = 16014,
                         kRenameHalftoneSettingsLayout = 16015;
inline constexpr const char* kHalftoneSettingsExtension = ".TNH";

// The popup's fixed entries; the saved files follow from kFirstFile.
namespace htsettings {
inline constexpr int32_t kSave = 0, kManage = 1, kSeparator = 2, kFirstFile = 3;
inline constexpr const char* kCouldNotSave = "Could not save halftone settings.";
inline constexpr const char* kCouldNotLoad = "Could not load halftone settings.";
inline constexpr const char* kWillOverwrite =
    "That settings file name already exists; saving will overwrite it.";
inline constexpr const char* kExists = "That settings file name already exists.";
}  // namespace htsettings

extern const qxshared::SettingsDialogWords kHalftoneSettingsWords;

// The HalftoneV4 folder (made when missing, its parents must exist); empty when it cannot
// be had.
std::filesystem::path halftoneSettingsFolder();

// The saved settings in the folder's listing order: plain, visible "*.TNH" files; a file
// named "[Default]" is deleted and the last-used options name left out. Each entry's file
// and display names are the file's name without its extension (cut to 64 units).
std::vector<qxshared::SettingsFileEntry> listHalftoneSettings();

// "Untitled Settings %u" for the first number from 2 that no entry shows, into `name`
// (qxshared::kSettingsNameUnits + 1 units).
void proposeHalftoneSettingsName(const std::vector<qxshared::SettingsFileEntry>& entries,
                                 char16_t* name);

// Applies a Manage dialog's result: deletions first, then the renames to their new names
// with the extension. False when a step failed (nothing is reported to the user).
bool applyHalftoneSettingsChanges(const std::vector<qxshared::SettingsFileEntry>& entries);

// What a choice of the popup (its entry index) does in the open dialog `dialog`.
void chooseHalftoneSettingsEntry(SHalftone& halftone, ADMDialogRef dialog, int32_t index);

}  // namespace tintwell
