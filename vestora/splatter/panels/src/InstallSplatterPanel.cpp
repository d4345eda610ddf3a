#include "vestora/splatter/panels/InstallSplatterPanel.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "eve/Layout.h"
#include "plugin_base/HostSuitePointers.h"
#include "products/shared/EffectPanelItems.h"
#include "vestora/offset/panels/InstallOffsetPanels.h"
#include "vestora/offset/panels/StyleInstancePanel.h"
#include "vestora/shell/ShellSuites.h"
#include "vestora/splatter/effect/InstallSplatterEffect.h"

namespace vestora {

namespace {

SplatterPanel* gPanel = nullptr;
PartContext* gContext = nullptr;

constexpr int32_t kSeedLayout = 16022;

// The document and preferences as the module's state has them now.
SplatterPanel& withContext() {
  const VestoraState& s = gContext->state;
  gPanel->effect = splatterEffectState();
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

SplatterPanel* splatterPanel() { return gPanel; }

void installSplatterPanel(PartContext& context) {
  gContext = &context;
  gPanel = context.hooks.own(std::make_shared<SplatterPanel>());
  gPanel->effect = splatterEffectState();
  gPanel->pickColor = pickHostColor;
  gPanel->runSeedDialog = [](SplatterPanel& panel) {
    return Eve::runModalLayout(gContext->pluginRef(), "Enter Random Seed", kSeedLayout,
                               initSplatterSeedDialog, reinterpret_cast<intptr_t>(&panel));
  };
  gPanel->nextSeed = styleinstances::nextRandomSeed;
  gPanel->showHelpTopic = qxshared::panelitems::sendHelpTopic;
  wireSettingsDialogs(gPanel->settingsFolder);

  // The shell keeps the panel's row; the part fills its hooks.
  PanelId id = kNoEntry;
  for (size_t i = 0; i < context.hooks.panels.size(); ++i)
    if (std::strcmp(context.hooks.panels[i].names.name, "QX Splatter") == 0)
      id = static_cast<PanelId>(i);
  if (id == kNoEntry) return;
  EffectPanelHooks& h = context.hooks.panel(id);
  h.build = [](ADMDialogRef d) {
    admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(&withContext()));
    return buildSplatterPanelLayout(d);
  };
  h.collectTargets = [] {
    std::vector<HostArtHandle> targets;
    SplatterPanel& p = withContext();
    if (p.effect) p.collectTargets(targets);
    return !targets.empty();
  };
  h.updateFromSelection = [] { withContext().updateFromSelection(); };
  h.refreshValues = [] { withContext().refreshValues(); };
  h.refreshUnits = [] { withContext().refreshUnits(); };
  // Without targets the panel state keeps its lengths on the page at the new scale.
  h.rescaleLengths = [](double ratio, double) {
    SplatterPanel& p = withContext();
    if (!p.effect) return;
    p.params().size /= ratio;
    p.params().throwDistance /= ratio;
    p.refreshValues();
  };
  h.refreshColorSwatches = [](bool changed) { withContext().refreshColorSwatch(changed); };
  h.fillSettingsList = [] { withContext().refreshSettingsMenu(); };
  context.hooks.started.push_back([] {
    if (SplatterEffectState* state = splatterEffectState())
      state->showPanel = [](SplatterEffectState&, bool newInstance) {
        withContext().showForEdit(newInstance);
      };
  });
  context.hooks.stopping.push_back([] {
    if (gPanel) gPanel->dialog = nullptr;
  });
}

}  // namespace vestora
