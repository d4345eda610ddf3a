// The Seekswap module's entry: the plug-in object with the module's parts (Module.cpp,
// which also holds the import table).
#include <new>

#include "plugin_base/SuiteSet.h"
#include "seekswap/Seekswap.h"

namespace seekswap {
void installParts(SeekswapPlugin& plugin);
}

Plugin* createPlugin(HostPluginRef plugin) {
  auto* object = new (std::nothrow) seekswap::SeekswapPlugin(plugin);
  if (object != nullptr) seekswap::installParts(*object);
  return object;
}

void reloadFixup(Plugin*) {}

QX_DEFINE_PLUGIN_MAIN()
