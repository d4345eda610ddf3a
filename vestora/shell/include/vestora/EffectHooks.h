// The operations of Vestora's effects, panels, tools and files that the plug-in object
// calls. Each part of the module fills its own entries from one install function
// (installOffsetEffect(EffectHooks&), installOffsetPanels(EffectHooks&), ...) called
// while the plug-in object is made; an entry left empty is a part that is not in the
// module. The plug-in object answers a host message whose entry is empty with
// "not handled" ('!MSG', which the host sees as 0) and does nothing else: an empty
// entry never counts as success.
//
// Sections: live effects; effect panels; tools; the main panel and editors; preferences
// and files; start-up and shut-down; state owned by the parts.
//
// Every entry runs on the host's main thread, from a host message or a dialog callback.
// An entry may reach the plug-in object through vestora::plugin() (VestoraPlugin.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "QXDM/ADMTypes.h"
#include "host/CanvasSuites.h"
#include "host/EffectSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostTypes.h"

namespace vestora {

// Live-effect messages of one of the five effects of the module.
struct LiveEffectHooks {
  // The user edits the instance (applied anew when the message says so); a host code.
  std::function<HostErr(HostLiveEffectEditParamMessage&)> edit;
  // Renders the instance into the message's art. The shell answers 0 whatever it reports.
  std::function<HostErr(HostLiveEffectGoMessage&)> run;
  // Only where the effect interpolates its own parameters (Block Shadow): the whole
  // message, including the copy of the start dictionary into the output.
  std::function<HostErr(HostLiveEffectInterpParamMessage&)> interpolate;
  // Only where the effect scales its own parameters (Architect): the whole message.
  std::function<HostErr(HostLiveEffectScaleParamMessage&)> scale;
};

// One effect panel (Offset, Block Shadow, Architect, Splatter, Curvature Visualizer,
// Live Effect Parameter Editor). The shell creates the panel's dialog from its layout
// resource with `build` as the initialisation procedure and keeps the dialog reference.
struct EffectPanelHooks {
  // Builds the panel's items into the new dialog; a nonzero answer fails the creation.
  std::function<ADMErr(ADMDialogRef)> build;
  // Selects the art carrying the effect (select-effects menu items and actions); true
  // when art was selected. Block Shadow takes the kind 100 (all), 101 (standard) or 102
  // (vanishing point); the others ignore it.
  std::function<bool(int32_t kind)> select;
  // Sets the panel's has-targets flag from the selection; true when there are targets.
  std::function<bool()> collectTargets;
  // Loads the panel from the selected instances.
  std::function<void()> updateFromSelection;
  // Reloads the panel's fields from its current record.
  std::function<void()> refreshValues;
  // Updates the unit texts of the panel's fields.
  std::function<void()> refreshUnits;
  // Redraws the colour swatches; true when the document's colour model changed.
  std::function<void(bool colorModelChanged)> refreshColorSwatches;
  // The document's scale factor changed and the panel has no targets: divide the
  // panel's lengths by `ratio` (new factor over old) and show them for `newScale`.
  std::function<void(double ratio, double newScale)> rescaleLengths;
  // Re-reads the effect's settings files from its folder and refills the panel's
  // settings list (item -5) after its fixed entries.
  std::function<void()> fillSettingsList;
};

// What only the Offset panel has: its stroke (true) and fill (false) gradient references.
struct OffsetGradientHooks {
  // True when the stored gradient reference had to be looked up again or was cleared.
  std::function<bool(bool stroke)> revalidateGradientReference;
  // Redraws the stroke or fill gradient swatch.
  std::function<void(bool stroke)> refreshGradientSwatch;
  // True when one of the art's Offset instances takes its stroke or fill colour from a
  // gradient (the art is then rendered again when the swatches change).
  std::function<bool(HostArtHandle art)> takesColorFromGradient;
};

// One on-canvas tool (the Vestora tool with the effect editors, the Offset tool, the
// Block Shadow tool).
struct ToolHooks {
  std::function<HostErr(HostToolMessage&)> trackCursor;
  std::function<HostErr(HostToolMessage&)> mouseDown;
  std::function<HostErr(HostToolMessage&)> mouseDrag;
  std::function<HostErr(HostToolMessage&)> mouseUp;
  // Draws the tool's annotations (the annotator of the tool); a host code.
  std::function<HostErr(HostAnnotatorMessage&)> annotate;
  // The bracket keys: one step down (false) or up (true).
  std::function<void(bool up)> step;
  // The tool was selected or deselected (after the shell's own work for it).
  std::function<void()> selected;
  std::function<void()> deselected;
  // The tool's targets from the selection; true when it has targets (for the Block
  // Shadow tool: shadow targets, which selects the key hint {36, 6}).
  std::function<bool()> rebuildTargets;
  // Forgets the cached targets (after undo and redo, on deselection).
  std::function<void()> clearTargets;
  // Drops the cached handle geometry (a document or view change, preview type 0).
  std::function<void()> clearHandles;
  // Drops the geometry cached for targets whose art's time stamp moved.
  std::function<void()> dropStaleGeometry;
  // The tool's select command of the Select menu (Block Shadow: kind 100 all, 101
  // standard, 102 vanishing point): selects the art carrying the tool's effect and makes
  // the tool current when it selected any; true when art was selected. The shell records
  // the action; playing it back selects through the effect panel's `select` alone.
  std::function<bool(int32_t kind)> selectCommand;
  // Initialisation procedures of the tool's preferences dialog and of its
  // pattern-editing warning (modal layout dialogs).
  std::function<ADMErr(ADMDialogRef)> initPreferences;
  std::function<ADMErr(ADMDialogRef)> initPatternWarning;
};

// The main panel, the effect editors and the Parameter Editor's catalogue.
struct MainPanelHooks {
  // Initialisation procedure of the main panel "Vestora".
  std::function<ADMErr(ADMDialogRef)> build;
  // Refreshes the main panel from the current editors and document.
  std::function<void()> refresh;
  // Refills the main panel's effect chooser.
  std::function<void()> refillEffectChooser;
  // Shows or hides the contour controls for whether the curves effect of the other
  // product exists.
  std::function<void(bool curvesAvailable)> refreshContourControls;
  // Keeps the on-canvas editors and the main panel in step with the selection and the
  // document after every notification (the type is the notifier type).
  std::function<void(const char* notifierType)> refreshOnNotification;
  // Opens the Live Effect Explorer in the layout the preferences choose.
  std::function<void()> openExplorer;
  // Builds the Parameter Editor's catalogue of known live effects.
  std::function<void()> buildEffectCatalogue;
  // Redraws the Curvature Visualizer's gradient preview image.
  std::function<void()> redrawGradientPreview;
  // The Parameter Editor's sync button follows the key art.
  std::function<void()> refreshSyncButton;
  // Rebuilds the effect editors of the targeted art (the Vestora tool).
  std::function<void()> rebuildEditors;
  // Destroys the effect editors (the Vestora tool is deselected).
  std::function<void()> clearEditors;
  // Applies favourite `index` (from 0) to the targeted art.
  std::function<HostErr(int32_t index)> applyFavorite;
  // Initialisation procedure of the Vestora tool's preferences dialog.
  std::function<ADMErr(ADMDialogRef)> initToolPreferences;
};

// Preferences and the files of the settings folder.
struct FileHooks {
  // Reads every preference value (start-up, before anything is registered).
  std::function<void()> readPreferences;
  // Writes the preferences and the editor prototypes' defaults (shut-down, first).
  std::function<void()> writePreferences;
  // Reads the favourites file and the contour presets (start-up).
  std::function<void()> loadFavoritesAndContourPresets;
  // Writes the favourites file and the contour presets (shut-down).
  std::function<void()> saveFavoritesAndContourPresets;
  // Reads the favourites and contour presets again (the companion application said the
  // shared settings changed).
  std::function<void()> reloadFavoritesAndContourPresets;
};

// Preference values that other parts keep and the shell's routing reads; an empty entry
// is read from the host's preference store.
struct PreferenceHooks {
  // "LOSelectedOnly": the Offset tool works on selected art only.
  std::function<bool()> offsetSelectedOnly;
  // "LLSPreviewType": the Block Shadow tool's preview (0 full).
  std::function<int32_t()> blockShadowPreviewType;
  // "BrivelPanelBanners": the panels show their banners.
  std::function<bool()> panelBanners;
};

struct EffectHooks {
  // The five live effects, in registration order.
  LiveEffectHooks offset, blockShadow, architect, splatter, curvatureVisualizer;

  // The effect panels.
  EffectPanelHooks offsetPanel, blockShadowPanel, architectPanel, splatterPanel,
      curvatureVisualizerPanel, parameterEditorPanel;
  OffsetGradientHooks offsetGradients;

  // The tools.
  ToolHooks vestoraTool, offsetTool, blockShadowTool;

  MainPanelHooks mainPanel;
  FileHooks files;
  PreferenceHooks preferences;

  // Start-up and shut-down work of the parts: `started` runs in order at the end of the
  // plug-in's start-up, `stopping` in reverse order at the start of its shut-down (after
  // the preferences are written, before the panels are destroyed).
  std::vector<std::function<void()>> started;
  std::vector<std::function<void()>> stopping;

  // State the parts keep (panel owners, tool targets, lists): held by the plug-in object
  // and destroyed with it, in reverse order of adding, after the panels are destroyed.
  std::vector<std::shared_ptr<void>> owned;

  // Keeps `object` alive as long as the plug-in object and answers it.
  template <class T>
  T* own(std::shared_ptr<T> object) {
    T* raw = object.get();
    owned.push_back(std::move(object));
    return raw;
  }
};

// Runs an entry when it is filled; "not handled" otherwise.
template <class F, class... Args>
HostErr callHook(const F& hook, Args&&... args) {
  if (!hook) return hosterr::kNotHandled;
  return hook(std::forward<Args>(args)...);
}

}  // namespace vestora
