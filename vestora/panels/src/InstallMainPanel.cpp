#include "vestora/panels/InstallMainPanel.h"

#include <memory>

#include "vestora/VestoraPlugin.h"

namespace vestora {

void syncPanelsWithPlugin(VestoraPanels& p) {
  const VestoraPlugin* vp = plugin();
  if (!vp) return;
  p.plugin = vp->pluginRef;
  p.editorEffectHandles = vp->editorEffectHandles;
  p.curvesEffectAvailable = vp->curvesEffectAvailable;
  p.vestoraTool = vp->tools[static_cast<size_t>(Tool::Vestora)];
  p.vestoraToolSelected = vp->toolSelected[static_cast<size_t>(Tool::Vestora)];
  if (vp->documentScale > 0) p.documentScale = vp->documentScale;
  p.panelExpansion = vp->panelExpansion;
}

VestoraPanels& installMainPanel(EffectHooks& hooks) {
  VestoraPanels* p = hooks.own(std::make_shared<VestoraPanels>());
  setCurrentPanels(p);
  p->services.expansionChanged = [](int32_t expansion) {
    if (VestoraPlugin* vp = plugin()) vp->panelExpansion = expansion;
  };
  MainPanelHooks& m = hooks.mainPanel;
  m.build = [p](ADMDialogRef dialog) {
    syncPanelsWithPlugin(*p);
    return buildMainPanel(dialog);
  };
  m.refresh = [p] {
    syncPanelsWithPlugin(*p);
    updateMainPanelState(*p);
  };
  m.refillEffectChooser = [p] { fillPanelEditorPopup(*p); };
  m.refreshContourControls = [p](bool curvesAvailable) {
    p->curvesEffectAvailable = curvesAvailable;
    updateContourSectionVisibility(*p);
  };
  m.rebuildEditors = [p] {
    syncPanelsWithPlugin(*p);
    rebuildTargetEditors(*p);
  };
  m.clearEditors = [p] {
    p->targetEditors.clear();
    p->currentTarget = -1;
    fillPanelEditorPopup(*p);
  };
  m.applyFavorite = [p](int32_t index) -> HostErr {
    if (index < 0 || index >= kFavoriteCount) return hosterr::kBadParameter;
    applyFavoriteToTargets(*p, index, false);
    return 0;
  };
  m.initToolPreferences = [](ADMDialogRef dialog) { return initPreferencesDialog(dialog); };
  hooks.stopping.push_back([p] {
    p->targetEditors.clear();
    p->currentTarget = -1;
    p->mainPanel = nullptr;
    if (currentPanels() == p) setCurrentPanels(nullptr);
  });
  return *p;
}

}  // namespace vestora
