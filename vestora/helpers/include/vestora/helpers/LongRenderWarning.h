// The warning Vestora's effects show before a render that will take long (Block Shadow on
// many paths, Splatter at a high density): a modal layout dialog with the warning picture,
// "Proceed" (item 1), "Abort" (item 2) and a "Don't show again" box (item 3) whose tip
// says where the warning is switched on again.
#pragma once

#include <cstdint>

#include "QXDM/ADMTypes.h"
#include "host/HostTypes.h"

namespace vestora {

struct LongRenderWarning {
  const char* dialogName;  // the layout's dialog name
  int32_t layout;  // its "QXEV" resource
  const char* resetTip;  // the box's tip
  bool* showWarning;  // cleared when the dialog closes with the box checked
};

// Runs the dialog from the module's resources; true when the user chose Proceed.
bool runLongRenderWarning(HostPluginRef plugin, LongRenderWarning& warning);

// Its procedures (user data: the LongRenderWarning).
ADMErr initLongRenderWarning(ADMDialogRef dialog);
void longRenderWarningButton(ADMItemRef item, ADMNotifierRef notifier);

}  // namespace vestora
