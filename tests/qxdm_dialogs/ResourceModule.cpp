// A plug-in module that only carries the resources the dialog tests read through the
// host's access suite.
#include <qxwin_export.h>

#include <cstdint>

extern "C" QXWIN_API int32_t PluginMain(const char*, const char*, void*) { return 0; }
