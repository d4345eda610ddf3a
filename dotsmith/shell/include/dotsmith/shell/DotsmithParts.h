// The module's parts, in install order (dotsmith/Module.cpp).
#pragma once

#include <vector>

#include "dotsmith/shell/DotsmithPlugin.h"

namespace dotsmith {
const std::vector<InstallPart>& dotsmithParts();
}
