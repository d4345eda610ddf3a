// The module's parts, in install order (mottlex/Module.cpp).
#pragma once

#include <vector>

#include "mottlex/shell/MottlexPlugin.h"

namespace mottlex {
const std::vector<InstallPart>& mottlexParts();
}
