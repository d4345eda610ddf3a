// The Lock Unlock tool: locked art is outlined on the canvas; pressing the mouse over a
// locked object unlocks and selects it, over an unlocked one locks it. Shift locks the
// object's layer; Alt takes the outermost group (unlocking it with everything in it).
#pragma once

#include <cstdint>

#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

// The key-hint code of the tool.
inline constexpr uint8_t kLockUnlockCode = 26;
// The options dialog's layout.
inline constexpr int32_t kLockUnlockLayout = 16011;
// The cursors: nothing under the cursor; unlock; unlock a group with what it holds; lock;
// lock the outermost group; lock the layer.
inline constexpr int32_t kLockBaseCursor = 16026, kUnlockCursor = 16027,
                         kUnlockToBottomCursor = 16028, kLockCursor = 16029,
                         kLockToTopCursor = 16030, kLockLayerCursor = 16044;

void installLockUnlock(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
