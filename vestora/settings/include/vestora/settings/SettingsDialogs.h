// The three modal dialogs that the effect panels (Architect, Block Shadow, Offset,
// Splatter) share for their named settings files: Save (a name for the current settings),
// Manage (rename or delete saved settings) and Rename (one name, from Manage). Their
// layouts are the module's "QXEV" resources 16100, 16101 and 16102; the dialogs themselves
// are the shared tier's (products/shared/SettingsDialogs.h) with Vestora's words.
//
// Each effect owns its file format: the panel proposes a name, runs the Save dialog, then
// writes its file with saveSettingsFile; after Manage ends with OK it applies the renames
// and deletions with applySettingsChanges.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"
#include "products/shared/SettingsDialogs.h"
#include "vestora/helpers/EffectParams.h"
#include "vestora/settings/SettingsFolders.h"

class QXFile;

namespace vestora {

inline constexpr int32_t kSaveSettingsDialogID = 16100;
inline constexpr int32_t kManageSettingsDialogID = 16101;
inline constexpr int32_t kRenameSettingsDialogID = 16102;

// The settings rules and messages of products/shared/SettingsFolders.h, and the layouts above.
extern const qxshared::SettingsDialogWords kSettingsDialogWords;

// What the three dialogs work on (their user data), with Vestora's words.
struct SettingsDialogState : qxshared::SettingsDialogState {
  SettingsDialogState() { words = &kSettingsDialogWords; }
};

// The Save and Rename dialogs' messages with Vestora's words (see the shared tier's).
const char* saveNameMessage(const char16_t* typed, const char16_t* proposed,
                            const std::vector<SettingsFileEntry>& entries, bool& okEnabled);
const char* renameNameMessage(const char16_t* typed, const char16_t* oldName,
                              const std::vector<SettingsFileEntry>& entries);
using qxshared::applySettingsChanges;
using qxshared::deleteSettingsEntry;
using qxshared::renameSettingsEntry;
using qxshared::resetSettingsEntries;
// What a panel shows when applySettingsChanges failed.
inline constexpr const char* kCouldNotManageSettings =
    "Some settings files could not be renamed or deleted.";

// Writes the settings file `name` of a kind through `write` (a temporary file replaces the
// old one only when everything was written); false when the name is refused, the folder
// cannot be had or the writing failed ("Could not save settings.").
bool saveSettingsFile(int32_t kind, const char16_t* name,
                      const std::function<bool(QXFile&)>& write);

// The dialogs. Each answers the id of the item that ended it (1 for OK).
using qxshared::runRenameSettingsDialog;
using qxshared::runSaveSettingsDialog;
int32_t runManageSettingsDialog(HostPluginRef plugin, std::vector<SettingsFileEntry>& entries);

// Their procedures, for panels that build the dialogs themselves.
using qxshared::initManageSettingsDialog;
using qxshared::initRenameSettingsDialog;
using qxshared::initSaveSettingsDialog;
using qxshared::manageSettingsButton;
using qxshared::renameSettingsNameChanged;
using qxshared::saveSettingsNameChanged;
using qxshared::settingsListChanged;

// Refills a list control from `first` on: one list entry per settings entry, its list
// position as id, its file name as text, its index as user value.
void populateSettingsList(ADMListRef list, int32_t first,
                          const std::vector<SettingsFileEntry>& entries);

}  // namespace vestora
