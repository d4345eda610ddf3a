/*
 * Binds the shared settings dialogs to this module's message texts, dialog resources and settings
 * folders. The name checks and the manage dialog pass straight through to qxshared, while saving
 * and list filling work on the module's own folders and panel lists.
 */
#include "vestora/settings/SettingsDialogs.h"

#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"

namespace vestora {

const qxshared::SettingsDialogWords kSettingsDialogWords{
    qxshared::validateSettingsName,
    qxshared::settingsmessage::kWillOverwrite,
    qxshared::settingsmessage::kExists,
    {"QXSaveSettingsDLOG", kSaveSettingsDialogID},
    {"QXManageSettingsDLOG", kManageSettingsDialogID},
    {"QXRenameSettingsDLOG", kRenameSettingsDialogID},
};

const char* saveNameMessage(const char16_t* typed, const char16_t* proposed,
                            const std::vector<SettingsFileEntry>& entries, bool& okEnabled) {
  return qxshared::saveNameMessage(kSettingsDialogWords, typed, proposed, entries, okEnabled);
}

const char* renameNameMessage(const char16_t* typed, const char16_t* oldName,
                              const std::vector<SettingsFileEntry>& entries) {
  return qxshared::renameNameMessage(kSettingsDialogWords, typed, oldName, entries);
}

int32_t runManageSettingsDialog(HostPluginRef plugin, std::vector<SettingsFileEntry>& entries) {
  SettingsDialogState state;
  // Only the address is stored, so the dialog works on the caller's vector, which has to outlive
  // the call.
  state.entries = &entries;
  return qxshared::runManageSettingsDialog(plugin, state);
}

bool saveSettingsFile(int32_t kind, const char16_t* name,
                      const std::function<bool(QXFile&)>& write) {
  qxshared::OwnedFilePath path;
  // The write starts only once the path is built; false covers a failure of either step.
  return qxshared::settingsFilePathW(settingsFolderOf(kind), name, path.get()) &&
         qxshared::writeWholeFile(path.get(), write);
}

// Keeps the first `first` entries and replaces the rest. With first = 2 and five entries, index 2
// is removed three times, since the later ones move up.
void populateSettingsList(ADMListRef list, int32_t first,
                          const std::vector<SettingsFileEntry>& entries) {
  while (admListSuite->NumberOfEntries(list) > first) admListSuite->RemoveEntry(list, first);
  int32_t position = first;
  for (size_t k = 0; k < entries.size(); ++k, ++position) {
    ADMEntryRef entry = admListSuite->InsertEntry(list, position);
    admEntrySuite->SetID(entry, position);
    admEntrySuite->SetTextW(entry, entries[k].fileName);
    // The user data is the index into `entries`, not the list position: with first = 2 the first
    // file has ID 2 and user data 0. Reordering the vector means filling the list again.
    admEntrySuite->SetUserData(entry, static_cast<intptr_t>(k));
  }
}

}  // namespace vestora
