// The Lock Unlock tool: locked art is outlined on the canvas; pressing the mouse over a
// locked object unlocks and selects it, over an unlocked one locks it. Shift locks the
// object's layer; Alt takes the outermost group (unlocking it with everything in it).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"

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

// A locked object the tool outlines, with its bounds when it was listed (a locked layer: its
// group art, with the view's bounds).
struct LockedArt {
  HostArtHandle art = nullptr;
  HostRealRect bounds{};
};
struct LockedHit {
  HostArtHandle art = nullptr;  // the first listed art hit; null for none
  bool touched = false;  // whether the search unlocked anything for the moment
};
// The first listed art the host's hit test finds at `at` within `tolerancePixels` (at view
// zoom `zoom`), art `skip` answers true for passed over. The art tested is made hittable
// (unlocked, its layer editable) for the search only and locked again however the search
// ends. `narrowed`: only art whose listed bounds, grown by the tolerance, hold the point is
// touched and tested (a hit lies within the tolerance of the art); otherwise every listed
// art is.
LockedHit findLockedArtAt(const std::vector<LockedArt>& list, const HostRealPoint& at,
                          double tolerancePixels, double zoom, bool narrowed,
                          const std::function<bool(HostArtHandle)>& skip);

void installLockUnlock(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
