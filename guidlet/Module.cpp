// The composition root of Guidlet: the list of the module's parts, in install order.
#include "guidlet/dialogs/GuidletDialogs.h"
#include "guidlet/panel/GuidletPanel.h"
#include "guidlet/shell/GuidletParts.h"

namespace guidlet {

const std::vector<InstallPart>& guidletParts() {
  static const std::vector<InstallPart> parts = {installGuidletPanel, installGuidletDialogs};
  return parts;
}

}  // namespace guidlet
