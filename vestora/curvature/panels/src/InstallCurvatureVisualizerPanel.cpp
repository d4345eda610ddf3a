/*
 * Connects one shared panel object to the shell's callbacks for a row that already exists in the
 * panel list. Installing stores the part context and the panel in two file-level pointers, which
 * the captureless callbacks read later. Nearly every callback goes through withContext, which
 * copies the current document and preference values into the panel before it acts.
 */
#include "vestora/curvature/panels/InstallCurvatureVisualizerPanel.h"

#include <cstring>
#include <memory>

#include "eve/Layout.h"
#include "products/shared/EffectPanelItems.h"
#include "vestora/curvature/effect/InstallCurvatureVisualizer.h"
#include "vestora/offset/panels/OffsetPanel.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

namespace {

CurvatureVisualizerPanel* gPanel = nullptr;
PartContext* gContext = nullptr;

// The document and preferences as the module's state has them now.
CurvatureVisualizerPanel& withContext() {
  // Both pointers are used unchecked, so nothing may call this before the install has set them.
  const VestoraState& s = gContext->state;
  gPanel->effect = curvatureVisualizerState();
  // A scale of 0 or below becomes 1, while 10 stays 10.
  gPanel->documentScale = s.documentScale > 0 ? s.documentScale : 1;
  // Model 1 stays 1; any other value, such as 0 or 3, becomes 2.
  gPanel->colorModel = s.documentColorModel == 1 ? 1 : 2;
  gPanel->banners = s.showPanelBanners;
  HostBool help = 1;
  // A failed read may not leave a usable value, so the buttons default to shown again.
  if (!sAIPreference ||
      sAIPreference->GetBooleanPreference(nullptr, "BrivelHelpButtons", &help) != 0)
    help = 1;
  gPanel->helpButtons = help != 0;
  int32_t documents = 0;
  gPanel->documentOpen =
      sAIDocumentList && sAIDocumentList->Count(&documents) == 0 && documents > 0;
  return *gPanel;
}

}  // namespace

CurvatureVisualizerPanel* curvatureVisualizerPanel() { return gPanel; }

void installCurvatureVisualizerPanel(PartContext& context) {
  gContext = &context;
  gPanel = context.hooks.own(std::make_shared<CurvatureVisualizerPanel>());
  gPanel->effect = curvatureVisualizerState();
  gPanel->runPicker = [](CurvatureVisualizerPanel& panel) {
    return Eve::runModalLayout(gContext->pluginRef(), "CVGradientPickerDLOG", 16031,
                               initColorSchemePicker, reinterpret_cast<intptr_t>(&panel));
  };
  gPanel->renderPreview = [](const HostColor& paint, ADMImageRef image) {
    // The preview makes and removes art of its own: the selection change it causes is not
    // the user's.
    renderGradientPreview(paint, image, [] { gContext->state.skipNextSelectionChange = true; });
  };
  gPanel->showHelpTopic = qxshared::panelitems::sendHelpTopic;

  // The shell keeps the panel's row; the part fills its hooks.
  PanelId id = kNoEntry;
  // The loop runs to the end, so with duplicate names the last row wins.
  for (size_t i = 0; i < context.hooks.panels.size(); ++i)
    if (std::strcmp(context.hooks.panels[i].names.name, "QX Curvature Visualizer") == 0)
      id = static_cast<PanelId>(i);
  if (id == kNoEntry) return;
  EffectPanelHooks& h = context.hooks.panel(id);
  h.build = [](ADMDialogRef d) {
    // The dialog carries the refreshed panel's address before its layout is built.
    admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(&withContext()));
    return buildCurvatureVisualizerPanelLayout(d);
  };
  h.collectTargets = [] { return withContext().targetsCarryEffect(); };
  h.updateFromSelection = [] { withContext().updateFromSelection(); };
  h.refreshValues = [] { withContext().updateFromSelection(); };
  h.refreshUnits = [] { withContext().refreshUnits(); };
  h.refreshColorSwatches = [](bool) { withContext().refreshColorSwatch(); };
  context.hooks.mainPanel.redrawGradientPreview = [] {
    CurvatureVisualizerPanel& p = withContext();
    if (p.dialog && p.effect)
      drawGradientPreview(p.effect->panel.colorScheme, p.preview, p.item(7), false);
  };
  // The effect state is looked up again when this runs, and without one neither callback is set.
  // The id is captured by value because the local is gone by then.
  context.hooks.started.push_back([id] {
    if (CurvatureVisualizerState* state = curvatureVisualizerState()) {
      state->showPanel = [id] {
        if (ADMDialogRef d = gContext->panelDialog(id)) admDialogSuite->Show(d, 1);
      };
      state->updatePanelFromSelection = [] { withContext().updateFromSelection(); };
    }
  });
  // With the dialog pointer cleared, a late gradient redraw does nothing.
  context.hooks.stopping.push_back([] {
    if (gPanel) gPanel->dialog = nullptr;
  });
}

}  // namespace vestora
