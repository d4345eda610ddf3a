// The module's pointer to its plug-in object, apart from Plugin's operations: code that
// only reaches the object links none of them.
#include "plugin_base/Plugin.h"

Plugin* gPlugin = nullptr;
