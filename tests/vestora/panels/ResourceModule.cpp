// A plug-in module that only carries Vestora's resources, for the tests that read them
// through the host's access suite.
#include <qxwin_export.h>

#include <cstdint>

extern "C" QXWIN_API int32_t PluginMain(const char*, const char*, void*) { return 0; }
