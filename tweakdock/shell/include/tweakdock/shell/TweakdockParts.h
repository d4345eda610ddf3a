// The module's parts, in install order (tweakdock/Module.cpp).
#pragma once

#include <vector>

#include "tweakdock/shell/TweakdockPlugin.h"

namespace tweakdock {
const std::vector<InstallPart>& tweakdockParts();
}
