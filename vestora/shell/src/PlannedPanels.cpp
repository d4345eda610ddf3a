/*
 * Registers four panels whose entries and hooks work before their parts exist.
 * installPlannedPanels adds the entries, lists two of them for rescaling when the document scale
 * changes, and gives the visualizer hooks that change its scheme text as documents open and close.
 * Routing.cpp runs those hooks from its notifier reactions.
 */
#include "QXDM/ADMSuites.h"
#include "vestora/shell/EffectRows.h"

namespace vestora {

namespace {

// The Curvature Visualizer's scheme text.
constexpr int32_t kSchemeTextItem = 7;

// Does nothing while the dialog is not made or lacks the item, so the hooks may run before the
// panel is opened.
void setSchemeText(const PartContext& context, PanelId panel, const char16_t* text) {
  if (ADMDialogRef d = context.panelDialog(panel))
    if (ADMItemRef item = admDialogSuite->GetItem(d, kSchemeTextItem))
      admItemSuite->SetTextW(item, text);
}

}  // namespace

void installPlannedPanels(PartContext& context) {
  EffectHooks& hooks = context.hooks;
  PanelEntry architect{.names = {"QX Architect", 16019, 0, 8660, 8160,
                                 "QX Architect Panel Menu Item", "QX Architect"}};
  architect.documentItem = 47;
  architect.sharedSettings = true;
  PanelEntry splatter{
      .names = {"QX Splatter", 16021, 0, 8662, 8162, "QX Splatter Panel Menu Item", "QX Splatter"}};
  splatter.documentItem = 39;
  splatter.sharedSettings = true;
  PanelEntry visualizer{.names = {"QX Curvature Visualizer", 16030, 0, 8670, 8170,
                                  "QX Curvature Visualizer Panel Menu Item",
                                  "QX Curvature Visualizer"}};
  visualizer.documentItem = 18;
  PanelEntry editor{.names = {"Live Effect Parameter Editor", 16035, 0, 8696, 8196,
                              "Live Effect Parameter Editor Panel Menu Item",
                              "Live Effect Parameter Editor"}};

  const PanelId architectId = hooks.addPanel(std::move(architect));
  const PanelId splatterId = hooks.addPanel(std::move(splatter));
  const PanelId visualizerId = hooks.addPanel(std::move(visualizer));
  hooks.addPanel(std::move(editor));
  hooks.scaledPanels.push_back(architectId);
  hooks.scaledPanels.push_back(splatterId);

  EffectPanelHooks& v = hooks.panel(visualizerId);
  // The entry is looked up by id after the last addPanel, so adding a panel cannot move it under
  // this reference.
  v.documentOpened = [&context, visualizerId] {
    setSchemeText(context, visualizerId, u"Click to change scheme");
  };
  v.documentClosed = [&context, visualizerId] {
    setSchemeText(context, visualizerId, u"Open a document to change scheme");
  };
  // The main panel draws the visualizer's gradient preview.
  v.documentChanged = [&hooks] {
    // Tested at the call, since the main panel's part may fill the hook later.
    if (hooks.mainPanel.redrawGradientPreview) hooks.mainPanel.redrawGradientPreview();
  };
}

}  // namespace vestora
