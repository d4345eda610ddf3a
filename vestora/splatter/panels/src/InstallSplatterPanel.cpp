#include "vestora/splatter/panels/InstallSplatterPanel.h"

#include "vestora/effect_panels/InstallStyleInstancePanel.h"
#include "vestora/splatter/effect/InstallSplatterEffect.h"

namespace vestora {

namespace {

using Part = StyleInstancePanelPart<SplatterPanel, SplatterEffectState>;

constexpr int32_t kSeedLayout = 16022;

}  // namespace

SplatterPanel* splatterPanel() { return Part::panel; }

void installSplatterPanel(PartContext& context) {
  EffectPanelHooks* h =
      Part::install(context, splatterEffectState, kSeedLayout, initSplatterSeedDialog);
  if (!h) return;
  // Without targets the panel state keeps its lengths on the page at the new scale.
  h->rescaleLengths = [](double ratio, double) {
    SplatterPanel& p = Part::withContext();
    if (!p.effect) return;
    p.params().size /= ratio;
    p.params().throwDistance /= ratio;
    p.refreshValues();
  };
}

}  // namespace vestora
