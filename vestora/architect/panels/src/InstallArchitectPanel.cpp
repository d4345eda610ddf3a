#include "vestora/architect/panels/InstallArchitectPanel.h"

#include "vestora/architect/effect/InstallArchitectEffect.h"
#include "vestora/offset/panels/InstallStyleInstancePanel.h"

namespace vestora {

namespace {

using Part = StyleInstancePanelPart<ArchitectPanel, ArchitectEffectState>;

constexpr int32_t kSeedLayout = 16020;

}  // namespace

ArchitectPanel* architectPanel() { return Part::panel; }

void installArchitectPanel(PartContext& context) {
  Part::install(context, architectEffectState, kSeedLayout, initArchitectSeedDialog);
}

}  // namespace vestora
