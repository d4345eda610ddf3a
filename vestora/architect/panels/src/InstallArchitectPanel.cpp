/*
 * Installs the panel through the shared style-instance part, giving it the effect's state, the
 * layout seed and the seed dialog, then adds a hook for changes of document scale.
 */
#include "vestora/architect/panels/InstallArchitectPanel.h"

#include "vestora/architect/effect/InstallArchitectEffect.h"
#include "vestora/effect_panels/InstallStyleInstancePanel.h"

namespace vestora {

namespace {

using Part = StyleInstancePanelPart<ArchitectPanel, ArchitectEffectState>;

constexpr int32_t kSeedLayout = 16020;

}  // namespace

ArchitectPanel* architectPanel() { return Part::panel; }

void installArchitectPanel(PartContext& context) {
  EffectPanelHooks* h =
      Part::install(context, architectEffectState, kSeedLayout, initArchitectSeedDialog);
  // Without hooks there is nothing to attach the rescaling to.
  if (!h) return;
  // Without targets the panel state keeps its absolute lengths on the page at the new scale.
  h->rescaleLengths = [](double ratio, double) {
    // A ratio of 2 turns a stored 10 into 5; the refresh must follow the division to show it.
    ArchitectPanel& p = Part::withContext();
    if (!p.effect) return;
    ArchitectParams& params = p.params();
    for (double* length : {&params.extendOnlyIfLengthVal, &params.lengthAbsVal,
                           &params.strokeWeight, &params.terminusLengthAbsVal})
      *length /= ratio;
    p.refreshValues();
  };
}

}  // namespace vestora
