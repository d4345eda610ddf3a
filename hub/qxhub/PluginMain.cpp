// The module's one export.
#include "host/HostTypes.h"
#include "qxhub/QXHubPlugin.h"

// Hands each host call to pluginMainGuard and returns its code.
QX_EXPORT HostErr PluginMain(const char* caller, const char* selector, void* message) {
  return pluginMainGuard(caller, selector, message);
}
