#include "vestora/architect/panels/InstallArchitectPanel.h"

#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>

#include <boost/random/mersenne_twister.hpp>

#include "eve/Layout.h"
#include "plugin_base/HostSuitePointers.h"
#include "products/shared/EffectPanelItems.h"
#include "vestora/architect/effect/InstallArchitectEffect.h"
#include "vestora/offset/panels/InstallOffsetPanels.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

namespace {

ArchitectPanel* gPanel = nullptr;
PartContext* gContext = nullptr;
// The seeds the Seed button hands out: any varied sequence will do, so the generator
// starts from the clock.
boost::random::mt19937 gSeeds{static_cast<uint32_t>(std::time(nullptr))};

constexpr int32_t kSeedLayout = 16020;

// The document and preferences as the module's state has them now.
ArchitectPanel& withContext() {
  const VestoraState& s = gContext->state;
  gPanel->effect = architectEffectState();
  gPanel->documentScale = s.documentScale > 0 ? s.documentScale : 1;
  gPanel->colorModel = s.documentColorModel == 1 ? 1 : 2;
  gPanel->banners = s.showPanelBanners;
  HostBool help = 1;
  if (!sAIPreference ||
      sAIPreference->GetBooleanPreference(nullptr, "BrivelHelpButtons", &help) != 0)
    help = 1;
  gPanel->helpButtons = help != 0;
  if (gPanel->effect) gPanel->effect->documentScale = gPanel->documentScale;
  return *gPanel;
}

bool pickHostColor(HostColor& colour) {
  const auto* suite = static_cast<const HostPaintStyleSuite*>(
      gContext->applicationSuite(pluginbase::ApplicationSuite::PaintStyle));
  return suite && suite->DisplayColorPicker(&colour);
}

}  // namespace

ArchitectPanel* architectPanel() { return gPanel; }

void installArchitectPanel(PartContext& context) {
  gContext = &context;
  gPanel = context.hooks.own(std::make_shared<ArchitectPanel>());
  gPanel->effect = architectEffectState();
  gPanel->pickColor = pickHostColor;
  gPanel->runSeedDialog = [](ArchitectPanel& panel) {
    return Eve::runModalLayout(gContext->pluginRef(), "Enter Random Seed", kSeedLayout,
                               initArchitectSeedDialog, reinterpret_cast<intptr_t>(&panel));
  };
  gPanel->nextSeed = [] { return static_cast<int32_t>(gSeeds()); };
  gPanel->showHelpTopic = qxshared::panelitems::sendHelpTopic;
  wireSettingsDialogs(gPanel->settingsFolder);

  // The shell keeps the panel's row; the part fills its hooks.
  PanelId id = kNoEntry;
  for (size_t i = 0; i < context.hooks.panels.size(); ++i)
    if (std::strcmp(context.hooks.panels[i].names.name, "QX Architect") == 0)
      id = static_cast<PanelId>(i);
  if (id == kNoEntry) return;
  EffectPanelHooks& h = context.hooks.panel(id);
  h.build = [](ADMDialogRef d) {
    admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(&withContext()));
    return buildArchitectPanelLayout(d);
  };
  h.collectTargets = [] {
    std::vector<HostArtHandle> targets;
    ArchitectPanel& p = withContext();
    if (p.effect) p.collectTargets(targets);
    return !targets.empty();
  };
  h.updateFromSelection = [] { withContext().updateFromSelection(); };
  h.refreshValues = [] { withContext().refreshValues(); };
  h.refreshUnits = [] { withContext().refreshUnits(); };
  h.refreshColorSwatches = [](bool changed) { withContext().refreshColorSwatch(changed); };
  h.fillSettingsList = [] { withContext().refreshSettingsMenu(); };
  // Without targets the panel state keeps its absolute lengths on the page at the new scale.
  h.rescaleLengths = [](double ratio, double) {
    ArchitectPanel& p = withContext();
    if (!p.effect) return;
    ArchitectParams& params = p.params();
    for (double* length : {&params.extendOnlyIfLengthVal, &params.lengthAbsVal,
                           &params.strokeWeight, &params.terminusLengthAbsVal})
      *length /= ratio;
    p.refreshValues();
  };
  context.hooks.started.push_back([] {
    if (ArchitectEffectState* state = architectEffectState())
      state->showPanel = [](ArchitectEffectState&, bool newInstance) {
        withContext().showForEdit(newInstance);
      };
  });
  context.hooks.stopping.push_back([] {
    if (gPanel) gPanel->dialog = nullptr;
  });
}

}  // namespace vestora
