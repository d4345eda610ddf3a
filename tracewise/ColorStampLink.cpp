// Create Color Stamp as the owner of the shell's Object Utilities item: the command's help
// topic to the companion application, Shift with Alt for centre-only sampling, and the tips
// dialog when the selection cannot be used.
#include <windows.h>

#include "eve/Layout.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradient_from_art/ColorStamp.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

namespace {

constexpr const char* kColorStampTopic = "twcd3:980d7236-5029-47e8-8fb6-dcd23b86cff0";
constexpr int32_t kColorStampTipsLayout = 16125;


}  // namespace

void installColorStamp(TracewiseNeoPlugin& plugin) {
  TracewiseNeoPlugin* p = &plugin;
  plugin.owners.createColorStamp = [p]() -> HostErr {
    pluginbase::showHelpTopic(kColorStampTopic);
    const bool centreOnly = pluginbase::isKeyDown(VK_SHIFT) && pluginbase::isKeyDown(VK_MENU);
    const RasterCaptureSuites suites = heldCaptureSuites();
    if (!suites.layer || !suites.flattener || !suites.rasterize) return hosterr::kBadParameter;
    StampOutcome outcome = StampOutcome::kUnusable;
    const HostErr e = createColorStamp(suites, centreOnly, documentColorModel(), outcome);
    if (e == 0 && outcome == StampOutcome::kUnusable)
      Eve::runModalLayout(p->pluginRef, "ColorStampHelpDLOG", kColorStampTipsLayout,
                          [](ADMDialogRef) -> ADMErr { return 0; });
    return e;
  };
}

}  // namespace tracewise
