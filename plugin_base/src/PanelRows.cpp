// The showing of a product's panel, apart from the shell's operations.
#include <string>

#include "QXDM/ADMSuites.h"
#include "QXDM/DialogPictures.h"
#include "plugin_base/ProductShell.h"

namespace pluginbase {

void showPanel(PanelRow& panel) {
  if (panel.dialog == nullptr) return;
  admDialogSuite->Show(panel.dialog, 1);
  std::string stem = panel.name;
  std::erase(stem, ' ');
  QXDM::saveDialogPicture(panel.dialog, stem);
}

}  // namespace pluginbase
