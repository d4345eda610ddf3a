// The three modal dialogs of a product's named settings files: Save (a name for the current
// settings), Manage (rename or delete saved files) and Rename (one name, from Manage). Each
// product brings its words (its name rules and messages) and its layouts; the procedures,
// the list handling and the applying of the Manage dialog's result are the same for all.
//
// The Save and Rename layouts have item 1 OK (or Save), 2 Cancel; Save: 4 the name field,
// 5 the warning marker, 6 the warning text; Rename: 3 the former name, 5 the name field,
// 6 the marker, 7 the text. The Manage layout: 3 the list, 4 Rename, 5 Delete.
//
// The caller proposes a name, runs Save, then writes its file; after Manage ends with OK it
// applies the renames and deletions with applySettingsChanges. The name checks and the list
// handling are plain functions so that they can be used and checked without a dialog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"
#include "products/shared/SettingsFolders.h"

namespace qxshared {

// One dialog's layout: the name the dialog gets and its "QXEV" resource.
struct DialogLayout {
  const char* name;
  int32_t resourceID;
};

// What differs from one product to the next.
struct SettingsDialogWords {
  // Whether a typed name (trailing blanks cut) is refused; then `message` is the text shown.
  bool (*refuses)(const char16_t* name, const char*& message);
  const char* willOverwrite;  // Save onto an existing file
  const char* exists;  // Rename onto another entry's name
  DialogLayout save, manage, rename;
};

// What the three dialogs work on (their user data). A product may derive its own state that
// sets its words (and adds no member), since the dialogs' user data is read as this one.
struct SettingsDialogState {
  const SettingsDialogWords* words = nullptr;
  std::vector<SettingsFileEntry>* entries = nullptr;
  char16_t proposedName[kSettingsNameUnits + 1] = {};  // Save: proposed; Rename: old name
  char16_t typedName[kSettingsNameUnits + 1] = {};
};

// The message of the Save dialog for a typed name, or null: a refused name, or a warning
// that an existing file (not marked for deletion) will be overwritten. `okEnabled` is false
// only for a refused name.
const char* saveNameMessage(const SettingsDialogWords& words, const char16_t* typed,
                            const char16_t* proposed, const std::vector<SettingsFileEntry>& entries,
                            bool& okEnabled);
// The message of the Rename dialog, or null: a refused name, or a name that another entry
// (not the renamed one, not marked for deletion) already shows.
const char* renameNameMessage(const SettingsDialogWords& words, const char16_t* typed,
                              const char16_t* oldName,
                              const std::vector<SettingsFileEntry>& entries);
// Renames entry `index` to `name` in the list (when it differs): marks it changed and sorts
// the entries by display name. Answers the index of the first entry showing `name`, or 0.
size_t renameSettingsEntry(std::vector<SettingsFileEntry>& entries, size_t index,
                           const char16_t* name);
// Marks entry `index` deleted.
void deleteSettingsEntry(std::vector<SettingsFileEntry>& entries, size_t index);
// Gives every entry a display name equal to its file name and clears both marks.
void resetSettingsEntries(std::vector<SettingsFileEntry>& entries);
// The Manage dialog's result is applied on disk by applySettingsChanges
// (products/shared/SettingsFolders.h).

// Refills the Manage dialog's list: one list entry per entry not marked deleted, its list
// position as id, its display name as text, its index in `entries` as user value.
void fillSettingsManageList(ADMListRef list, const std::vector<SettingsFileEntry>& entries);

// The dialogs, with the state's words. Each answers the id of the item that ended it.
int32_t runSaveSettingsDialog(HostPluginRef plugin, SettingsDialogState& state);
int32_t runManageSettingsDialog(HostPluginRef plugin, SettingsDialogState& state);
int32_t runRenameSettingsDialog(HostPluginRef plugin, SettingsDialogState& state);

// Their procedures, for callers that build the dialogs themselves.
ADMErr initSaveSettingsDialog(ADMDialogRef dialog);
void saveSettingsNameChanged(ADMItemRef item, ADMNotifierRef notifier);
ADMErr initManageSettingsDialog(ADMDialogRef dialog);
void manageSettingsButton(ADMItemRef item, ADMNotifierRef notifier);
void settingsListChanged(ADMItemRef item, ADMNotifierRef notifier);
ADMErr initRenameSettingsDialog(ADMDialogRef dialog);
void renameSettingsNameChanged(ADMItemRef item, ADMNotifierRef notifier);

}  // namespace qxshared
