// A library with the module suffix but without PluginMain: the host skips it.
#include "host/HostTypes.h"

QX_EXPORT int NotPluginMain() { return 1; }
