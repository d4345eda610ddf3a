// TintwellNeo's built-in options presets.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

namespace tintwell {

// Makes the Options folder (with the folders above it) when it does not exist yet and
// writes the presets into it, and so Halftone's settings presets into "Presets/HalftoneV4";
// a folder that exists is not touched. Answers the number of presets written; nothing is
// reported.
int32_t installBuiltInPresets(HostPluginRef plugin);

}  // namespace tintwell
