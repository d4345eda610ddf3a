// The easing dialog of an Alt-Distribute (layout 16102), shared by the Gradient Foundry and
// the Rampwright panel: its field starts at the stored value (kept within 13..87) and is
// read back rounded on OK.
#pragma once

#include <optional>

#include "host/HostTypes.h"

namespace tracewise {

inline constexpr int32_t kDistributeEasingLayout = 16102;

// The value the user confirmed, or none after Cancel.
std::optional<double> runDistributeEasingDialog(HostPluginRef plugin, double stored);

}  // namespace tracewise
