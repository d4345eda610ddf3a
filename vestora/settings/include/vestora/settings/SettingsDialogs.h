// The three modal dialogs that the effect panels (Architect, Block Shadow, Offset,
// Splatter) share for their named settings files: Save (a name for the current settings),
// Manage (rename or delete saved settings) and Rename (one name, from Manage). Their
// layouts are the module's "QXEV" resources 16100, 16101 and 16102.
//
// Each effect owns its file format: the panel proposes a name, runs the Save dialog, then
// writes its file with saveSettingsFile; after Manage ends with OK it applies the renames
// and deletions with applySettingsChanges. The name checks and the list handling are plain
// functions so that they can be used and checked without a dialog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"
#include "vestora/helpers/EffectParams.h"
#include "vestora/settings/SettingsFolders.h"

class QXFile;

namespace vestora {

inline constexpr int32_t kSaveSettingsDialogID = 16100;
inline constexpr int32_t kManageSettingsDialogID = 16101;
inline constexpr int32_t kRenameSettingsDialogID = 16102;

// What the three dialogs work on (their user data).
struct SettingsDialogState {
  std::vector<SettingsFileEntry>* entries = nullptr;
  char16_t proposedName[qxshared::kSettingsNameUnits + 1] = {};  // Save: proposed; Rename: old name
  char16_t typedName[qxshared::kSettingsNameUnits + 1] = {};
};

// The message of the Save dialog for a typed name, or null: a refused name, or a warning
// that an existing file (not marked for deletion) will be overwritten. `okEnabled` is false
// only for a refused name.
const char* saveNameMessage(const char16_t* typed, const char16_t* proposed,
                            const std::vector<SettingsFileEntry>& entries, bool& okEnabled);
// The message of the Rename dialog, or null: a refused name, or a name that another entry
// (not the renamed one, not marked for deletion) already shows.
const char* renameNameMessage(const char16_t* typed, const char16_t* oldName,
                              const std::vector<SettingsFileEntry>& entries);
// Renames entry `index` to `name` in the list (when it differs): marks it changed and sorts
// the entries by display name. Answers the index of the first entry showing `name`, or 0.
size_t renameSettingsEntry(std::vector<SettingsFileEntry>& entries, size_t index,
                           const char16_t* name);
// Marks entry `index` deleted.
void deleteSettingsEntry(std::vector<SettingsFileEntry>& entries, size_t index);
// Applies the Manage dialog's result on disk (the shared tier's, which every product's
// settings lists use).
using qxshared::applySettingsChanges;
// What a panel shows when applySettingsChanges failed.
inline constexpr const char* kCouldNotManageSettings =
    "Some settings files could not be renamed or deleted.";
// Gives every entry a display name equal to its file name and clears both marks.
void resetSettingsEntries(std::vector<SettingsFileEntry>& entries);

// Writes the settings file `name` of a kind through `write` (a temporary file replaces the
// old one only when everything was written); false when the name is refused, the folder
// cannot be had or the writing failed ("Could not save settings.").
bool saveSettingsFile(int32_t kind, const char16_t* name,
                      const std::function<bool(QXFile&)>& write);

// The dialogs. Each answers the id of the item that ended it (1 for OK).
int32_t runSaveSettingsDialog(HostPluginRef plugin, SettingsDialogState& state);
int32_t runManageSettingsDialog(HostPluginRef plugin, std::vector<SettingsFileEntry>& entries);
int32_t runRenameSettingsDialog(HostPluginRef plugin, SettingsDialogState& state);

// Their procedures, for panels that build the dialogs themselves.
ADMErr initSaveSettingsDialog(ADMDialogRef dialog);
void saveSettingsNameChanged(ADMItemRef item, ADMNotifierRef notifier);
ADMErr initManageSettingsDialog(ADMDialogRef dialog);
void manageSettingsButton(ADMItemRef item, ADMNotifierRef notifier);
void settingsListChanged(ADMItemRef item, ADMNotifierRef notifier);
ADMErr initRenameSettingsDialog(ADMDialogRef dialog);
void renameSettingsNameChanged(ADMItemRef item, ADMNotifierRef notifier);

// Refills a list control from `first` on: one list entry per settings entry, its list
// position as id, its file name as text, its index as user value.
void populateSettingsList(ADMListRef list, int32_t first,
                          const std::vector<SettingsFileEntry>& entries);

}  // namespace vestora
