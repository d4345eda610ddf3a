/*
 * Gives a settings folder its save and manage callbacks, which ask for the plug-in reference when
 * they run and answer 0 without one.
 */
#include "vestora/effect_panels/PanelSettingsDialogs.h"

#include <utility>
#include <vector>

#include "plugin_base/TextHelpers.h"
#include "vestora/settings/SettingsDialogs.h"

namespace vestora {

void wireSettingsDialogs(SettingsFolderAccess& folder, std::function<HostPluginRef()> plugin) {
  folder.saveDialog = [plugin](std::vector<SettingsFileEntry>& list, const char16_t* proposed,
                               char16_t* confirmed) -> int32_t {
    const HostPluginRef self = plugin ? plugin() : nullptr;
    if (self == nullptr) return 0;
    SettingsDialogState state;
    state.entries = &list;
    pluginbase::copyWide64(proposed, state.proposedName);
    const int32_t result = runSaveSettingsDialog(self, state);
    // Only a confirmed dialog (1) writes `confirmed`; otherwise the caller's buffer stays as it
    // was.
    if (result == 1) pluginbase::copyWide64(state.typedName, confirmed);
    return result;
  };
  // The function is moved only here, after the first callback has taken its copy.
  folder.manageDialog = [plugin = std::move(plugin)](std::vector<SettingsFileEntry>& list) {
    const HostPluginRef self = plugin ? plugin() : nullptr;
    return self != nullptr ? runManageSettingsDialog(self, list) : 0;
  };
}

}  // namespace vestora
