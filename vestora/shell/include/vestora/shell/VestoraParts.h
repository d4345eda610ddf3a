// The parts of the Vestora module, in install order: the list the module's plug-in object
// is made with. Adding a part (an effect, a panel, a tool) to the module is one row of it.
#pragma once

#include <span>

#include "vestora/shell/EffectHooks.h"

namespace vestora {

std::span<const PartInstall> vestoraParts();

}  // namespace vestora
