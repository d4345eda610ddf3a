// What one part of the module hands another inside the composition: the Gradient Foundry
// pockets held by their owner, for the parts that save into them.
#pragma once

#include "tracewise/gradients/Pockets.h"

namespace tracewise {

// The pockets linked by installPockets; null before it ran.
GradientPockets* heldPockets();

}  // namespace tracewise
