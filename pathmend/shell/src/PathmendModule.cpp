// The Pathmend module's entry: the plug-in object with the module's parts (Module.cpp,
// which also holds the import table).
#include <new>

#include "pathmend/shell/Pathmend.h"
#include "plugin_base/SuiteSet.h"

namespace pathmend {
void installParts(PathmendPlugin& plugin);
}

Plugin* createPlugin(HostPluginRef plugin) {
  auto* object = new (std::nothrow) pathmend::PathmendPlugin(plugin);
  if (object != nullptr) pathmend::installParts(*object);
  return object;
}

// A reload keeps the object: its members stay as they were.
void reloadFixup(Plugin*) {}

QX_DEFINE_PLUGIN_MAIN()
