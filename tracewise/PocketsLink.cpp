// The Gradient Foundry pockets as the plug-in object's owner of the pockets file.
#include <memory>

#include "tracewise/gradients/Pockets.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

void installPockets(TracewiseNeoPlugin& plugin) {
  auto pockets = std::make_shared<GradientPockets>();
  plugin.owners.readPockets = [pockets] { pockets->read(); };
  plugin.owners.reloadPockets = [pockets] { pockets->reload(); };
  plugin.owners.writePockets = [pockets] { pockets->writeAtShutdown(); };
}

}  // namespace tracewise
