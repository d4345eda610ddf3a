// The Scatterly module's entry: the plug-in object with the module's parts and its import
// table (scatterly/Module.cpp).
#include <new>

#include "plugin_base/SuiteSet.h"
#include "scatterly/Scatterly.h"


Plugin* createPlugin(HostPluginRef plugin) {
  auto* object = new (std::nothrow) scatterly::ScatterlyPlugin(plugin);
  if (object != nullptr) scatterly::installParts(*object);
  return object;
}

void reloadFixup(Plugin* plugin) {
  static_cast<scatterly::ScatterlyPlugin*>(plugin)->reloadFixup();
}

QX_DEFINE_PLUGIN_MAIN()
