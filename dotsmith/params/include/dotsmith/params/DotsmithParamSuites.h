// The host suite the parameter records need beyond those of the plug-in base and the
// product shell (plugin_base/ProductSuites.h). The module's suite set fills it at start-up;
// it is Dotsmith's own so that no other module's pointer of the same name can stand in.
#pragma once

#include "host/DictionarySuites.h"

namespace dotsmith {
extern const HostArraySuite* sAIArray;
}  // namespace dotsmith
