// A plug-in module that only carries resources: the pictures and image-id tables that the
// dialog-manager tests load through the host's access suite.
#include <qxwin_export.h>

#include <cstdint>

extern "C" QXWIN_API int32_t PluginMain(const char*, const char*, void*) { return 0; }
