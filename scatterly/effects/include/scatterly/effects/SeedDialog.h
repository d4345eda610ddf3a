// "Random Seed": the seed of a seeded effect typed in directly (Alt-click on a dialog's
// "Seed" button), shown with the seed it has now.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

namespace scatterly::effects {

inline constexpr const char* kSeedDialogName = "SY Enter Random Seed";
inline constexpr int32_t kSeedLayoutID = 16011;
// The Perturb panel's own ("Perturb Random Seed").
inline constexpr const char* kPerturbSeedDialogName = "Enter Random Seed";
inline constexpr int32_t kPerturbSeedLayoutID = 16008;

// OK with a number in the field makes it the seed; OK with an empty field, or Cancel,
// keeps the seed. The field starts empty when `blank` (seeds that disagree). True when the
// dialog ended with OK.
bool runSeedDialog(HostPluginRef plugin, int32_t& seed, bool blank = false,
                   const char* name = kSeedDialogName, int32_t layout = kSeedLayoutID);

}  // namespace scatterly::effects
