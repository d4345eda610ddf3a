// The dialog manager as the plug-in base's tests and the test product see it: a fake
// implementation of the plug-in base's dialog-manager calls (plugin_base/DialogManagerSeam.h),
// linked in place of the real bridge. Each call runs the test's hook when one is set;
// otherwise it does nothing, the notifiers are null and string lookups find nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "host/HostMessages.h"

namespace fakedm {

struct Hooks {
  std::function<void(const HostMessageData*)> startup;
  std::function<void()> shutdown;
  HostNotifierHandle uiBrightnessNotifier = nullptr;
  HostNotifierHandle appShutdownNotifier = nullptr;
  HostNotifierHandle allPluginsStartedNotifier = nullptr;
  std::function<void()> onUIBrightnessChanged;
  std::function<void()> onApplicationShutdown;
  std::function<void(HostPluginRef)> onAllPluginsStarted;
  std::function<HostErr(HostPluginRef, int32_t, int32_t, char*, int32_t)> getIndexString;
  std::function<void(const char*)> errorAlert;
  std::function<void(HostPluginRef, const char*, const char*)> aboutBox;
};

// Installs hooks (kept by pointer, not copied); null removes them.
void setHooks(Hooks* hooks);

}  // namespace fakedm
