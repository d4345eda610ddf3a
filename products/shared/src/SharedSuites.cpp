#include "products/shared/SharedSuites.h"

const HostLiveEffectSuite* sAILiveEffect = nullptr;
