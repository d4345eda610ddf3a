// The module's adjusters, made by the composition root (tintwell/Module.cpp).
#pragma once

#include "tintwell/shell/TintwellNeoPlugin.h"

namespace tintwell {
// Gives the plug-in object a dialog and a render instance of every adjuster the module
// holds, in table order.
void installTintwellAdjusters(TintwellNeoPlugin& plugin);
}  // namespace tintwell
