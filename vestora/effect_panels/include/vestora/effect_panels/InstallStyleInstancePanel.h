// A panel on StyleInstancePanelBase (Architect, Splatter) as a part of the Vestora module:
// the panel owned by the plug-in object, the hooks of the panel row the shell keeps for it
// (found by the traits' name), the seed dialog as a modal layout dialog, the host's colour
// picker, the shell's seed generator, and the edit message's showing of the panel. Each
// call reads the document and preferences from the module's state first.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "eve/Layout.h"
#include "plugin_base/HostSuitePointers.h"
#include "products/shared/EffectPanelItems.h"
#include "vestora/effect_panels/PanelSettingsDialogs.h"
#include "vestora/effect_panels/StyleInstancePanel.h"
#include "vestora/shell/EffectHooks.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

template <class P, class State>
struct StyleInstancePanelPart {
  inline static P* panel = nullptr;
  inline static PartContext* context = nullptr;
  inline static State* (*stateOf)() = nullptr;

  // The panel with the document and preferences as the module's state has them now.
  static P& withContext() {
    const VestoraState& s = context->state;
    panel->effect = stateOf();
    panel->documentScale = s.documentScale > 0 ? s.documentScale : 1;
    panel->colorModel = s.documentColorModel == 1 ? 1 : 2;
    panel->banners = s.showPanelBanners;
    HostBool help = 1;
    if (!sAIPreference ||
        sAIPreference->GetBooleanPreference(nullptr, "BrivelHelpButtons", &help) != 0)
      help = 1;
    panel->helpButtons = help != 0;
    if (panel->effect) panel->effect->documentScale = panel->documentScale;
    return *panel;
  }

  // Installs the panel; answers the hooks of its row (null when the shell has none).
  static EffectPanelHooks* install(PartContext& c, State* (*state)(), int32_t seedLayout,
                                   ADMDialogInitProc seedInit) {
    context = &c;
    stateOf = state;
    panel = c.hooks.own(std::make_shared<P>());
    panel->effect = state();
    panel->pickColor = [](HostColor& colour) {
      const auto* suite = static_cast<const HostPaintStyleSuite*>(
          context->applicationSuite(pluginbase::ApplicationSuite::PaintStyle));
      return suite && suite->DisplayColorPicker(&colour);
    };
    panel->runSeedDialog = [seedLayout, seedInit](P& p) {
      return Eve::runModalLayout(context->pluginRef(), "Enter Random Seed", seedLayout, seedInit,
                                 reinterpret_cast<intptr_t>(&p));
    };
    panel->nextSeed = styleinstances::nextRandomSeed;
    panel->showHelpTopic = qxshared::panelitems::sendHelpTopic;
    wireSettingsDialogs(panel->settingsFolder,
                        [] { return context ? context->pluginRef() : HostPluginRef{}; });

    PanelId id = kNoEntry;
    for (size_t i = 0; i < c.hooks.panels.size(); ++i)
      if (std::strcmp(c.hooks.panels[i].names.name, P::kTraits.name) == 0)
        id = static_cast<PanelId>(i);
    if (id == kNoEntry) return nullptr;
    EffectPanelHooks& h = c.hooks.panel(id);
    h.build = [](ADMDialogRef d) {
      admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(&withContext()));
      return P::kTraits.build(d);
    };
    h.collectTargets = [] {
      std::vector<HostArtHandle> targets;
      P& p = withContext();
      if (p.effect) p.collectTargets(targets);
      return !targets.empty();
    };
    h.updateFromSelection = [] { withContext().updateFromSelection(); };
    h.refreshValues = [] { withContext().refreshValues(); };
    h.refreshUnits = [] { withContext().refreshUnits(); };
    h.refreshColorSwatches = [](bool changed) { withContext().refreshColorSwatch(changed); };
    h.fillSettingsList = [] { withContext().refreshSettingsMenu(); };
    c.hooks.started.push_back([] {
      if (State* s = stateOf())
        s->showPanel = [](State&, bool newInstance) { withContext().showForEdit(newInstance); };
    });
    c.hooks.stopping.push_back([] {
      if (panel) panel->dialog = nullptr;
    });
    return &h;
  }
};

}  // namespace vestora
