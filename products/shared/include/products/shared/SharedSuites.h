// Module-wide pointers to the host suites that the shared product tier calls beyond those
// of the plug-in base's helpers (plugin_base/ProductSuites.h). A product lists them in its
// import table; every module keeps its own copy (hidden visibility).
#pragma once

#include "host/EffectSuites.h"

extern const HostLiveEffectSuite* sAILiveEffect;
