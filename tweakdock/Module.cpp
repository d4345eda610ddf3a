// The composition root of Tweakdock: the list of the module's parts, in install order.
#include "tweakdock/panel/TweakdockPanel.h"
#include "tweakdock/shell/TweakdockParts.h"

namespace tweakdock {

const std::vector<InstallPart>& tweakdockParts() {
  static const std::vector<InstallPart> parts = {installTweakdockPanel};
  return parts;
}

}  // namespace tweakdock
