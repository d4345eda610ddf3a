// The module's parts, in install order (guidlet/Module.cpp).
#pragma once

#include <vector>

#include "guidlet/shell/GuidletPlugin.h"

namespace guidlet {
const std::vector<InstallPart>& guidletParts();
}
