// The Huefinder module's exported entry: the composition root's tables are handed to the
// shell before the first message is routed.
#include "host/HostMessages.h"
#include "huefinder/shell/Huefinder.h"

namespace huefinder {
void installModuleTables();
}

QX_EXPORT HostErr PluginMain(const char* caller, const char* selector, void* message) {
  static const bool installed = (huefinder::installModuleTables(), true);
  static_cast<void>(installed);
  return huefinder::pluginMain(caller, selector, message);
}
