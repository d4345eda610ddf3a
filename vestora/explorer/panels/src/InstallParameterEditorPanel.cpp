/*
 * Creates the single Parameter Editor panel, hands its ownership to the plug-in's hooks and
 * connects it to the shell. The hooks reach the panel through withContext, which first copies the
 * current document scale, interface size and preferences into it, so the panel works with
 * up-to-date settings at each call. The install function must run before any hook does, because it
 * sets the two pointers they rely on.
 */
#include "vestora/explorer/panels/InstallParameterEditorPanel.h"

#include <cstring>
#include <memory>

#include "eve/Layout.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

namespace {

// Plain pointers that own nothing; the hooks' lambdas capture nothing and find the panel and
// context here.
ParameterEditorPanel* gPanel = nullptr;
PartContext* gContext = nullptr;

// The document and preferences as the module's state has them now.
ParameterEditorPanel& withContext() {
  // A scale of 0 or less is replaced by 1, here and for the interface size below.
  const VestoraState& s = gContext->state;
  gPanel->catalogue = &effectCatalogue();
  gPanel->model.documentScale = s.documentScale > 0 ? s.documentScale : 1;
  gPanel->banners = s.showPanelBanners;
  gPanel->uiSizeFactor = s.uiScaleFactor > 0 ? s.uiScaleFactor : 1;
  // Help buttons stay on when the preference suite is absent or the read fails.
  HostBool help = 1;
  if (!sAIPreference ||
      sAIPreference->GetBooleanPreference(nullptr, "BrivelHelpButtons", &help) != 0)
    help = 1;
  gPanel->helpButtons = help != 0;
  return *gPanel;
}

}  // namespace

ParameterEditorPanel* parameterEditorPanel() { return gPanel; }

void installParameterEditorPanel(PartContext& context) {
  gContext = &context;
  gPanel = context.hooks.own(std::make_shared<ParameterEditorPanel>());
  gPanel->pickColor = [](HostColor& colour) {
    // Without the suite this answers false, which the swatch treats like a cancelled picker.
    const auto* suite = static_cast<const HostPaintStyleSuite*>(
        gContext->applicationSuite(pluginbase::ApplicationSuite::PaintStyle));
    return suite && suite->DisplayColorPicker(&colour);
  };
  gPanel->runSyncCopies = [](ParameterEditorPanel& panel) {
    return Eve::runModalLayout(gContext->pluginRef(), "VestoraPESyncEffectCopiesDLOG", 16036,
                               initSyncCopiesDialog, reinterpret_cast<intptr_t>(&panel));
  };
  // The row is found by its name; without one the panel exists but no hooks are set.
  PanelId id = kNoEntry;
  for (size_t i = 0; i < context.hooks.panels.size(); ++i)
    if (std::strcmp(context.hooks.panels[i].names.name, "Live Effect Parameter Editor") == 0)
      id = static_cast<PanelId>(i);
  if (id == kNoEntry) return;
  EffectPanelHooks& h = context.hooks.panel(id);
  h.build = [](ADMDialogRef d) {
    // The user data must be set before the layout is built, since the builder looks the panel up
    // through it.
    admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(&withContext()));
    return buildParameterEditorLayout(d);
  };
  h.updateFromSelection = [] { withContext().updateFromSelection(); };
  h.refreshValues = [] { withContext().updateFromSelection(); };
  h.documentChanged = [] { withContext().updateFromSelection(); };
  h.refreshUnits = [] { withContext().refreshUnits(); };
  context.hooks.mainPanel.refreshSyncButton = [] { withContext().refreshSyncButton(); };
  context.hooks.stopping.push_back([] {
    // With dialog null, item() answers null and later updates return at once.
    if (gPanel) gPanel->dialog = nullptr;
  });
}

}  // namespace vestora
