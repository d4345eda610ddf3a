// What the module's parts reach without the plug-in object's operations: the pointer to
// the object and the showing of its panels (kept apart, so that a part's tests link none
// of the object's operations).
#include "vestora/shell/VestoraPlugin.h"

#include "plugin_base/HostNames.h"

namespace vestora {

VestoraPlugin* plugin() { return static_cast<VestoraPlugin*>(gPlugin); }

void showPanel(VestoraPlugin& p, PanelId panel) { pluginbase::showPanel(p.panel(panel)); }

EffectSelect& EffectHooks::effectSelect(const char* effect) {
  for (EffectSelect& s : selects)
    if (pluginbase::sameName(s.effect, effect)) return s;
  return selects.emplace_back(EffectSelect{effect, {}, {}, kNoEntry});
}

}  // namespace vestora
