// The Save Search, Manage Searches and Rename Search dialogs (layouts 16003, 16004 and
// 16005): the shared tier's settings-file dialogs (products/shared/SettingsDialogs.h) with
// this product's name rules, messages and layouts, and what the panel's menu does around
// them: propose a name, write the panel's search under it, apply the Manage dialog's
// renames and deletions, and read the saved searches again.
#pragma once

#include <cstdint>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"
#include "products/shared/SettingsDialogs.h"
#include "seekswap/Seekswap.h"

namespace seekswap {

inline constexpr int32_t kSaveSearchDialogID = 16003;
inline constexpr int32_t kManageSearchesDialogID = 16004;
inline constexpr int32_t kRenameSearchDialogID = 16005;

// validateSearchName with the search messages of SearchFiles.h, and the layouts above.
extern const qxshared::SettingsDialogWords kSearchDialogWords;

// The dialogs' user data, with this product's words.
struct SearchDialogState : qxshared::SettingsDialogState {
  SearchDialogState() { words = &kSearchDialogWords; }
};

// The procedures under the names the panel knows them by: the name dialogs' initialisation
// (Save and Rename), their name checks, and the Manage dialog's initialisation and buttons.
inline constexpr ADMDialogInitProc initNameDialog = qxshared::initSaveSettingsDialog;
inline constexpr ADMItemNotifyProc saveNameChanged = qxshared::saveSettingsNameChanged;
inline constexpr ADMDialogInitProc initRenameDialog = qxshared::initRenameSettingsDialog;
inline constexpr ADMItemNotifyProc renameNameChanged = qxshared::renameSettingsNameChanged;
inline constexpr ADMDialogInitProc initManageSearches = qxshared::initManageSettingsDialog;
inline constexpr ADMItemNotifyProc manageButtonClicked = qxshared::manageSettingsButton;

inline constexpr const char* kCouldNotSaveSearch = "Could not save search.";

// Save Search: proposes "Seekswap Search <n>", runs the dialog and, when it ends with
// Save, writes the panel's search under the typed name in "UserSettings" (a whole file or
// none) and reads the saved searches again; a failed write shows kCouldNotSaveSearch.
// `typed` (kSettingsNameUnits + 1 units, may be null) receives the name the dialog ended
// with. Answers the dialog's result.
int32_t saveSearchFromPanel(HostPluginRef plugin, SearchStore& store, char16_t* typed = nullptr);
// Writes the panel's search as the saved search `name`; false when the name is refused,
// the folder cannot be had or the writing failed. The saved searches are read again after
// a write.
bool saveSearchAs(SearchStore& store, const char16_t* name);
// Manage Searches: runs the dialog over the saved searches and, when it ends with OK,
// deletes and renames their files as marked and reads them again; any other end changes
// nothing. Answers the dialog's result.
int32_t manageSearchesFromPanel(HostPluginRef plugin, SearchStore& store);

}  // namespace seekswap
