// The shared Save and Manage dialogs of any Vestora effect panel's named settings.
#pragma once

#include <functional>

#include "host/HostTypes.h"
#include "vestora/effect_panels/EffectPanelBase.h"

namespace vestora {

// Gives the panel's settings folder the two dialogs; they run for the plug-in `plugin`
// answers when they open (nothing runs while it answers null).
void wireSettingsDialogs(SettingsFolderAccess& folder, std::function<HostPluginRef()> plugin);

}  // namespace vestora
