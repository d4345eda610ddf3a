// What a module defines for the plug-in base, for test programs that link Vestora's shell
// without being the module: no suites to import and no plug-in object of their own. (The
// shell's objects can be pulled into such a program by template code they carry.)
#include <new>

#include "plugin_base/Plugin.h"
#include "plugin_base/SuiteSet.h"

const ImportSuite gImportSuites[] = {QX_IMPORT_END};
Plugin* createPlugin(HostPluginRef) { return nullptr; }
void reloadFixup(Plugin*) {}
