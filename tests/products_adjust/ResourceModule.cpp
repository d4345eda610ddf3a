// The plug-in the adjuster item tests' dialogs belong to: it carries only the menus those
// dialogs load.
#include <qxwin_export.h>

#include <cstdint>

extern "C" QXWIN_API int32_t PluginMain(const char*, const char*, void*) { return 0; }
