// The TracewiseNeo module's entry: the plug-in object with the module's parts and its
// import table (shell/src/ImportTable.cpp).
#include <new>

#include "plugin_base/SuiteSet.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

Plugin* createPlugin(HostPluginRef plugin) {
  auto* object = new (std::nothrow) tracewise::TracewiseNeoPlugin(plugin);
  if (object != nullptr) tracewise::installParts(*object);
  return object;
}

void reloadFixup(Plugin* plugin) {
  static_cast<tracewise::TracewiseNeoPlugin*>(plugin)->reloadFixup();
}

QX_DEFINE_PLUGIN_MAIN()
