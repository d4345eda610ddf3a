// The composition root of the module: its list of parts, in install order, and the small
// parts that tie two others together. Adding a part to Vestora is one line in kParts.
#include "vestora/shell/VestoraParts.h"

#include <iterator>

#include "QXDM/ADMSuites.h"
#include "vestora/shell/EffectRows.h"
#include "vestora/offset/panels/InstallOffsetPanels.h"
#include "vestora/offset/tools/InstallOffsetTools.h"
#include "vestora/settings/VestoraFiles.h"
#include "vestora/offset/effect/InstallOffsetEffect.h"
#include "vestora/panels/InstallMainPanel.h"
#include "vestora/architect/effect/InstallArchitectEffect.h"
#include "vestora/architect/panels/InstallArchitectPanel.h"
#include "vestora/splatter/effect/InstallSplatterEffect.h"
#include "vestora/splatter/panels/InstallSplatterPanel.h"
#include "vestora/curvature/effect/InstallCurvatureVisualizer.h"
#include "vestora/curvature/panels/InstallCurvatureVisualizerPanel.h"
#include "vestora/explorer/catalogue/EffectCatalogue.h"
#include "vestora/explorer/panels/InstallParameterEditorPanel.h"
#include "vestora/explorer/dialog/InstallLiveEffectExplorer.h"
#include "vestora/editors/EditorTool.h"
#include "vestora/editors/InstallEffectEditors.h"

namespace vestora {

namespace {

// The preferences and the files of the settings folder, at the module's document scale.
void installFiles(PartContext& context) {
  context.files =
      installSettingsFiles(context.hooks, [&state = context.state] { return state.documentScale; });
}

void installMainPanelPart(PartContext& context) { installMainPanel(context); }

// The Offset tool reads, writes and applies the effect through the Offset panel's access
// to its instances, and shows and refreshes that panel; each tool shows its panel, and
// each panel's banner and flyout choose its tool.
void linkOffsetToolToPanel(PartContext& context) {
  PartContext* c = &context;
  OffsetPanelEntries& panels = offsetPanelEntries();
  const OffsetToolEntries& tools = offsetToolEntries();
  panels.offsetTool = tools.offset;
  panels.blockShadowTool = tools.blockShadow;
  if (tools.offset != kNoEntry)
    context.hooks.tools[static_cast<size_t>(tools.offset)].panel = panels.offset;
  if (tools.blockShadow != kNoEntry)
    context.hooks.tools[static_cast<size_t>(tools.blockShadow)].panel = panels.blockShadow;
  OffsetEffectLinks& links = *offsetToolLinks();
  links.readFirstInstance = [](HostArtHandle art, OffsetParams& params) {
    OffsetPanel* panel = offsetPanel();
    return panel && panel->instances.read && panel->instances.read(art, 0, params);
  };
  links.writeFirstInstance = [](HostArtHandle art, const OffsetParams& params) {
    if (OffsetPanel* panel = offsetPanel(); panel && panel->instances.writeAll)
      panel->instances.writeAll(art, 0, params);
  };
  links.applyEffect = [](HostArtHandle art, bool aboveStrokes) {
    if (OffsetPanel* panel = offsetPanel(); panel && panel->instances.add)
      panel->instances.add(art, panel->params, aboveStrokes);
  };
  links.hasComplexStroke = [](HostArtHandle art) {
    OffsetPanel* panel = offsetPanel();
    return panel && panel->hasComplexStroke && panel->hasComplexStroke(art);
  };
  links.complexStrokeTipInit = initComplexStrokeTipDialog;
  links.refreshPanel = [] {
    if (OffsetPanel* panel = offsetPanel(); panel && panel->dialog)
      panel->refreshOffsetPanelMainItems();
  };
  links.resetPanelToDefaults = [] {
    if (OffsetPanel* panel = offsetPanel(); panel && panel->dialog)
      panel->resetOffsetPanelToDefaults();
  };
  links.showPanel = [c, panel = panels.offset] {
    if (ADMDialogRef dialog = c->panelDialog(panel)) admDialogSuite->Show(dialog, 1);
  };
  // The panels' "don't show again" switches are the tools' preferences.
  if (OffsetPanel* panel = offsetPanel(); panel && offsetTools()) {
    OffsetToolPreferences& prefs = offsetTools()->offsetPreferences;
    panel->preEffectForComplex.link(&prefs.preEffectForComplex);
    panel->complexTipDisabled.link(&prefs.cftTipDisabled);
    panel->patternWarningDisabled.link(&prefs.patternEditingWarningDisabled);
  }
  if (BlockShadowPanel* panel = blockShadowPanel(); panel && offsetTools())
    panel->patternWarningDisabled.link(
        &offsetTools()->shadowPreferences.patternEditingWarningDisabled);
}

// The preference values the routing reads live with the parts that keep them.
void linkPreferences(PartContext& context) {
  PreferenceHooks& p = context.hooks.preferences;
  if (VestoraFiles* files = context.files)
    p.panelBanners = [files] { return files->preferences.host.panelBanners; };
}

// The Block Shadow's long-render warning takes its switch and threshold from the stored
// preferences at start-up, and its switch (which the warning's "Don't show again" box
// clears) goes back to them before they are written at shut-down.
void linkTimeWarningPreferences(PartContext& context) {
  VestoraFiles* files = context.files;
  if (files == nullptr) return;
  context.hooks.started.push_back([files] {
    if (OffsetEffectState* state = offsetEffectState()) {
      const BlockShadowSettings& stored = files->preferences.blockShadowSettings;
      state->showTimeWarning = stored.showTimeWarning;
      state->timeWarningThreshold = stored.timeWarningThreshold;
    }
  });
  context.hooks.files.writePreferences = [files, write = context.hooks.files.writePreferences] {
    if (const OffsetEffectState* state = offsetEffectState())
      files->preferences.blockShadowSettings.showTimeWarning = state->showTimeWarning;
    if (write) write();
  };
}

// The Curvature Visualizer and its panel (their rows are the shell's, kept among the
// planned effects' and panels'); its panel state comes from the stored preferences at
// start-up and goes back to them before they are written at shut-down.
void installCurvaturePart(PartContext& context) {
  installCurvatureVisualizer(context);
  installCurvatureVisualizerPanel(context);
  VestoraFiles* files = context.files;
  if (files == nullptr) return;
  context.hooks.started.push_back([files] {
    if (CurvatureVisualizerState* state = curvatureVisualizerState()) {
      state->panel = files->preferences.curvature;
      prepareStoredScheme(state->panel.colorScheme);
    }
  });
  context.hooks.files.writePreferences = [files, write = context.hooks.files.writePreferences] {
    if (const CurvatureVisualizerState* state = curvatureVisualizerState())
      files->preferences.curvature = state->panel;
    if (write) write();
  };
}

// The catalogue of known live effects, the Parameter Editor's panel over it and the Live
// Effect Explorer; the editor's step
// settings come from the stored preferences at start-up and go back before they are
// written at shut-down.
void installParameterEditor(PartContext& context) {
  installEffectCatalogue(context);
  installParameterEditorPanel(context);
  installLiveEffectExplorer(context);
  VestoraFiles* files = context.files;
  if (files == nullptr) return;
  context.hooks.started.push_back([files] {
    const ParameterEditorSettings& stored = files->preferences.parameterEditor;
    if (ParameterEditorPanel* panel = parameterEditorPanel()) {
      panel->model.steps = {stored.changeMode, stored.changePercent, stored.changeAbsolute};
      panel->previewSync = stored.syncEffectCopiesPreview;
    }
  });
  context.hooks.files.writePreferences = [files, write = context.hooks.files.writePreferences] {
    ParameterEditorSettings& stored = files->preferences.parameterEditor;
    if (const ParameterEditorPanel* panel = parameterEditorPanel()) {
      stored.changeMode = panel->model.steps.mode;
      stored.changePercent = panel->model.steps.percent;
      stored.changeAbsolute = panel->model.steps.amount;
      stored.syncEffectCopiesPreview = panel->previewSync;
    }
    if (write) write();
  };
}

// The Live Effect Explorer's highlight is drawn by the Vestora tool's annotator under its
// editors: after the editors gave the tool its annotation.
void linkExplorerHighlight(PartContext& context) {
  if (EditorTool* editors = effectEditorTool())
    editors->highlightShown = [] {
      const LiveEffectExplorer* explorer = liveEffectExplorer();
      return explorer && !explorer->highlightRects.empty();
    };
  for (ToolEntry& tool : context.hooks.tools)
    if (tool.editors)
      tool.hooks.annotate =
          withExplorerHighlight(context.state.view, std::move(tool.hooks.annotate));
}

// Effects register in this order: their rows come first to last.
constexpr PartInstall kParts[] = {
    installFiles,           installMainPanelPart,       installOffsetEffect,
    installOffsetPanels,    installOffsetTools,         linkOffsetToolToPanel,
    linkPreferences,        linkTimeWarningPreferences, installPlannedEffects,
    installPlannedPanels,   installArchitectEffect,     installArchitectPanel,
    installSplatterEffect,  installSplatterPanel,       installCurvaturePart,
    installParameterEditor, installEffectEditors,       linkExplorerHighlight,
};

}  // namespace

std::span<const PartInstall> vestoraParts() { return kParts; }

}  // namespace vestora
