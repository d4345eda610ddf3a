// The Vav Arudivad panel: the reference, orientation, fit and stacking settings of the
// operation that exchanges the targeted objects' places, and its three buttons (Cycle
// Down, Cycle Up, Randomize), enabled while some art is selected.
#pragma once

#include <cstdint>
#include <functional>

#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

inline constexpr int32_t kVavArudivadPanelId = 16050;

// Links the panel's row: the panel is built, its menu item toggles it and its buttons run
// the operation. `seed` gives each shuffle's seed (the system's random device by default).
void installVavArudivad(TracewiseNeoPlugin& plugin);
void setVavArudivadSeed(std::function<uint64_t()> seed);

}  // namespace tracewise
