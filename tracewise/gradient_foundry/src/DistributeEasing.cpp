/*
 * Asks for the easing value in a modal dialog and answers it, kept within 13 to 87, or nullopt
 * when the dialog closes without OK.
 */
#include "tracewise/gradient_foundry/DistributeEasing.h"

#include <algorithm>
#include <cmath>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/ProductSuites.h"

namespace tracewise {

std::optional<double> runDistributeEasingDialog(HostPluginRef plugin, double stored) {
  // The dialog's procedures take no context: the run's value and answer live here.
  static double value = 50;
  static bool accepted = false;
  value = std::clamp(stored, 13.0, 87.0);
  // Statics outlast a run; without this reset a cancelled dialog would still report the previous
  // run's OK.
  accepted = false;
  Eve::runModalLayout(
      plugin, "Distribute Easing", kDistributeEasingLayout, [](ADMDialogRef d) -> ADMErr {
        if (ADMItemRef field = admDialogSuite->GetItem(d, 4)) {
          admItemSuite->SetFloatValue(field, static_cast<float>(value));
          admItemSuite->SelectAll(field);
          admItemSuite->Activate(field, true);
        }
        if (ADMItemRef ok = admDialogSuite->GetItem(d, 1))
          admItemSuite->SetNotifyProc(ok, [](ADMItemRef i, ADMNotifierRef n) {
            // Read before DefaultNotify, which may close the dialog. The entry is rounded, then
            // limited: 42.6 gives 43 and 95 gives 87.
            ADMItemRef f = admDialogSuite->GetItem(admItemSuite->GetDialog(i), 4);
            if (f != nullptr)
              value = std::clamp(std::round(static_cast<double>(admItemSuite->GetFloatValue(f))),
                                 13.0, 87.0);
            accepted = true;
            admItemSuite->DefaultNotify(i, n);
          });
        return 0;
      });
  if (!accepted) return std::nullopt;
  return value;
}

}  // namespace tracewise
