// The saved searches' dialogs over the shared settings-file dialogs.
#include "seekswap/files/SearchDialogs.h"

#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/SettingsFolders.h"
#include "seekswap/criteria/SearchFile.h"
#include "seekswap/files/SearchFiles.h"

namespace seekswap {

const qxshared::SettingsDialogWords kSearchDialogWords{
    validateSearchName,
    searchmessage::kWillOverwrite,
    searchmessage::kExists,
    {"SQSaveSearchDLOG", kSaveSearchDialogID},
    {"SQManageSearchesDLOG", kManageSearchesDialogID},
    {"SQRenameSearchDLOG", kRenameSearchDialogID},
};

bool saveSearchAs(SearchStore& store, const char16_t* name) {
  qxshared::OwnedFilePath file;
  if (!savedSearchPath(name, file.get())) return false;
  const bool written = qxshared::writeWholeFile(file.get(), [&](QXFile& stream) {
    writeSearchFile(store.panelCriteria, store.pictures, stream);
    return stream.isGood();
  });
  if (written) rebuildSavedSearchList(store);
  return written;
}

int32_t saveSearchFromPanel(HostPluginRef plugin, SearchStore& store, char16_t* typed) {
  SearchDialogState state;
  state.entries = &store.savedSearches;
  defaultSearchName(store.savedSearches, state.proposedName);
  const int32_t result = qxshared::runSaveSettingsDialog(plugin, state);
  if (typed) pluginbase::copyWide64(state.typedName, typed);
  if (result == 1 && !saveSearchAs(store, state.typedName))
    admBasicSuite->ErrorAlert(kCouldNotSaveSearch);
  return result;
}

int32_t manageSearchesFromPanel(HostPluginRef plugin, SearchStore& store) {
  SearchDialogState state;
  state.entries = &store.savedSearches;
  const int32_t result = qxshared::runManageSettingsDialog(plugin, state);
  if (result != 1) return result;
  // What could not be deleted or moved stays as it was; the list read again shows it.
  qxshared::applySettingsChanges(store.savedSearches);
  rebuildSavedSearchList(store);
  return result;
}

}  // namespace seekswap
