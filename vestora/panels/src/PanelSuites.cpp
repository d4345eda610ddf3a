#include "vestora/panels/VestoraPanels.h"

namespace vestora {

PanelSuites& panelSuites() {
  static PanelSuites suites;
  return suites;
}

}  // namespace vestora
