// Selecting the art that carries one of Vestora's effects (the Select menu's commands and
// their recorded actions).
#pragma once

#include "host/EffectSuites.h"

namespace vestora {

// Deselects all art, then selects every visible, unlocked art that carries an instance of
// `effect` together with the art it carries effects for, and names the undo step
// `undoName`; answers whether any was found.
bool selectArtCarryingEffect(HostLiveEffectHandle effect, const char* undoName);

}  // namespace vestora
