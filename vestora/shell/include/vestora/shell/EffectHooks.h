// The parts of the Vestora module and what they are handed. A part (an effect, a panel,
// a tool, the files) is one install function (PartInstall) in the module's list of parts
// (vestora/Module.cpp); the plug-in object calls each in order while it is made, with its
// context (PartContext): the part adds its own rows (an effect its live-effect rows with
// their help topics and key tables, a panel, tool or annotator its entry in the lists
// below), its reactions to notifiers, and fills the hooks of its entries. The shell makes
// its rows from the entries in list order and iterates the lists; it names no part. A part reads
// the module's shared state and handles through the context when it runs, and never through the
// plug-in object.
//
// The plug-in object answers a host message whose entry is empty with "not handled"
// ('!MSG', which the host sees as 0) and does nothing else: an empty entry never counts
// as success.
//
// Sections: effect panels; tools; the entries; the main panel and editors; preferences and
// files; start-up and shut-down; state shared by the parts; the context.
//
// Every entry runs on the host's main thread, from a host message or a dialog callback.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "QXDM/ADMTypes.h"
#include "host/CanvasSuites.h"
#include "host/EffectSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostTypes.h"
#include "plugin_base/Hooks.h"
#include "plugin_base/ProductShell.h"
#include "products/shared/ViewState.h"

namespace vestora {

struct VestoraFiles;

// What a panel that shows no such values leaves unbound: the shell then does nothing for it.
inline constexpr pluginbase::Optional kOnlySomePanels{
    "only the panels that show these values or follow these notices have it"};

// The hooks of one panel. The shell creates the panel's dialog from its layout resource
// with `build` as the initialisation procedure and keeps the dialog reference; the other
// entries are the effect panels'.
struct EffectPanelHooks : pluginbase::HookSet {
  // Builds the panel's items into the new dialog; a nonzero answer fails the creation.
  pluginbase::Hook<ADMErr(ADMDialogRef)> build{this, "build"};
  // Sets the panel's has-targets flag from the selection; true when there are targets.
  pluginbase::Hook<bool()> collectTargets{this, "collectTargets", kOnlySomePanels};
  // Loads the panel from the selected instances.
  pluginbase::Hook<void()> updateFromSelection{this, "updateFromSelection", kOnlySomePanels};
  // Reloads the panel's fields from its current record.
  pluginbase::Hook<void()> refreshValues{this, "refreshValues", kOnlySomePanels};
  // Updates the unit texts of the panel's fields.
  pluginbase::Hook<void()> refreshUnits{this, "refreshUnits", kOnlySomePanels};
  // Redraws the colour swatches; true when the document's colour model changed.
  pluginbase::Hook<void(bool colorModelChanged)> refreshColorSwatches{this, "refreshColorSwatches",
                                                                      kOnlySomePanels};
  // The document's scale factor changed and the panel has no targets: divide the
  // panel's lengths by `ratio` (new factor over old) and show them for `newScale`.
  pluginbase::Hook<void(double ratio, double newScale)> rescaleLengths{this, "rescaleLengths",
                                                                       kOnlySomePanels};
  // Re-reads the effect's settings files from its folder and refills the panel's
  // settings list (item -5) after its fixed entries.
  pluginbase::Hook<void()> fillSettingsList{this, "fillSettingsList", kOnlySomePanels};
  // What the panel does besides on these notices: a document opened or the last one
  // closed; the document changed (after its swatches and units are refreshed); the
  // document's swatch list changed (after its colour swatches are redrawn).
  pluginbase::Hook<void()> documentOpened{this, "documentOpened", kOnlySomePanels};
  pluginbase::Hook<void()> documentClosed{this, "documentClosed", kOnlySomePanels};
  pluginbase::Hook<void()> documentChanged{this, "documentChanged", kOnlySomePanels};
  pluginbase::Hook<void()> swatchesChanged{this, "swatchesChanged", kOnlySomePanels};
};

// What only the Offset panel has: its stroke (true) and fill (false) gradient references.
struct OffsetGradientHooks : pluginbase::HookSet {
  // True when the stored gradient reference had to be looked up again or was cleared.
  pluginbase::Hook<bool(bool stroke)> revalidateGradientReference{this,
                                                                  "revalidateGradientReference"};
  // Redraws the stroke or fill gradient swatch.
  pluginbase::Hook<void(bool stroke)> refreshGradientSwatch{this, "refreshGradientSwatch"};
  // True when one of the art's Offset instances takes its stroke or fill colour from a
  // gradient (the art is then rendered again when the swatches change).
  pluginbase::Hook<bool(HostArtHandle art)> takesColorFromGradient{this, "takesColorFromGradient"};
};

// What a tool without such a step leaves unbound: the shell then does nothing for it.
inline constexpr pluginbase::Optional kOnlySomeTools{
    "only the tools whose targets, keys or dialogs need the step have it"};

// The hooks of one on-canvas tool.
struct ToolHooks : pluginbase::HookSet {
  pluginbase::Hook<HostErr(HostToolMessage&)> trackCursor{this, "trackCursor"};
  pluginbase::Hook<HostErr(HostToolMessage&)> mouseDown{this, "mouseDown"};
  pluginbase::Hook<HostErr(HostToolMessage&)> mouseDrag{this, "mouseDrag"};
  pluginbase::Hook<HostErr(HostToolMessage&)> mouseUp{this, "mouseUp"};
  // Draws the tool's annotations (the annotator of the tool); a host code.
  pluginbase::Hook<HostErr(HostAnnotatorMessage&)> annotate{this, "annotate"};
  // The bracket keys: one step down (false) or up (true).
  pluginbase::Hook<void(bool up)> step{this, "step", kOnlySomeTools};
  // The tool was selected or deselected (after the shell's own work for it).
  pluginbase::Hook<void()> selected{this, "selected"};
  pluginbase::Hook<void()> deselected{this, "deselected"};
  // The tool's targets from the selection as it is taken out; true when it has targets
  // (its key hint is then 6).
  pluginbase::Hook<bool()> rebuildTargets{this, "rebuildTargets", kOnlySomeTools};
  // While the tool is selected: the selection changed; a key suspension ended; the view
  // or the document changed.
  pluginbase::Hook<void()> selectionChanged{this, "selectionChanged", kOnlySomeTools};
  pluginbase::Hook<void()> resumedByKey{this, "resumedByKey", kOnlySomeTools};
  pluginbase::Hook<void()> viewChanged{this, "viewChanged", kOnlySomeTools};
  // Around the tool-options editor's run of its preferences dialog.
  pluginbase::Hook<void()> optionsOpening{this, "optionsOpening", kOnlySomeTools};
  pluginbase::Hook<void()> optionsClosed{this, "optionsClosed", kOnlySomeTools};
  // Forgets the cached targets (after undo and redo, on deselection).
  pluginbase::Hook<void()> clearTargets{this, "clearTargets", kOnlySomeTools};
  // Drops the cached handle geometry (a document or view change, preview type 0).
  pluginbase::Hook<void()> clearHandles{this, "clearHandles", kOnlySomeTools};
  // Drops the geometry cached for targets whose art's time stamp moved.
  pluginbase::Hook<void()> dropStaleGeometry{this, "dropStaleGeometry", kOnlySomeTools};
  // Initialisation procedures of the tool's preferences dialog and of its
  // pattern-editing warning (modal layout dialogs).
  pluginbase::Hook<ADMErr(ADMDialogRef)> initPreferences{this, "initPreferences"};
  pluginbase::Hook<ADMErr(ADMDialogRef)> initPatternWarning{this, "initPatternWarning",
                                                            kOnlySomeTools};
};

// ---------------------------------------------------------------- the entries

// Positions of the parts' entries in the lists of EffectHooks, in registration order.
using PanelId = int32_t;
using ToolId = int32_t;
using AnnotatorId = int32_t;
inline constexpr int32_t kNoEntry = -1;

// A panel of a part: its row and hooks.
struct PanelEntry {
  pluginbase::PanelNames names;
  // Made and checked on its own (a failure stops the panels after it), not with the rest.
  bool stopsOnFailure = false;
  // The item the panel enables only while a document is open (0: none).
  int32_t documentItem = 0;
  // Its settings list follows the settings folders the companion shares.
  bool sharedSettings = false;
  // Its workspace keeps the panel expansion state (its height follows it).
  bool keepsExpansion = false;
  EffectPanelHooks hooks{};
};

// A tool of a part: its row, the annotator that draws for it, its panel and hooks.
struct ToolEntry {
  pluginbase::ToolNames names;
  uint8_t keyHints = 0;  // its number in the key-hint record
  AnnotatorId annotator = kNoEntry;
  PanelId panel = kNoEntry;  // shown when the tool is taken out (with auto-show on)
  // Its preferences dialog, run by the tool-options editor.
  const char* preferencesDialog = nullptr;
  int32_t preferencesLayout = 0;
  // The tool of the effect editors (the main panel's): it keeps its annotator on, brings
  // the main panel and the editors, and keeps the host's tool guides on while out.
  bool editors = false;
  ToolHooks hooks{};
};

// An annotator of a part: its name, and whether it is active from the start (else while
// its tool is out). It draws with the annotate hook of the tool that names it.
struct AnnotatorEntry {
  const char* name;
  bool activeAtStart = false;
};

// How the art carrying an effect is selected (the Select menu's command of the effect and
// the playback of its recorded action).
struct EffectSelect {
  const char* effect;  // the effect's live-effect name
  // Selects the art carrying the effect (Block Shadow: kind 100 all, 101 standard, 102
  // vanishing point); true when art was selected.
  std::function<bool(int32_t kind)> select;
  // The menu's command instead of `select` (the shell records the action; playing it
  // back selects through `select` alone).
  std::function<bool(int32_t kind)> menuCommand;
  // The tool made current after a selection that selected art, when it is not current.
  ToolId tool = kNoEntry;
};

// The main panel, the effect editors and the Parameter Editor's catalogue.
struct MainPanelHooks : pluginbase::HookSet {
  // Refreshes the main panel from the current editors and document.
  pluginbase::Hook<void()> refresh{this, "refresh"};
  // Refills the main panel's effect chooser.
  pluginbase::Hook<void()> refillEffectChooser{this, "refillEffectChooser"};
  // Shows or hides the contour controls for whether the curves effect of the other
  // product exists.
  pluginbase::Hook<void(bool curvesAvailable)> refreshContourControls{this,
                                                                      "refreshContourControls"};
  // Keeps the on-canvas editors and the main panel in step with the selection and the
  // document after every notification (the type is the notifier type).
  pluginbase::Hook<void(const char* notifierType)> refreshOnNotification{this,
                                                                         "refreshOnNotification"};
  // Opens the Live Effect Explorer in the layout the preferences choose.
  pluginbase::Hook<void()> openExplorer{this, "openExplorer"};
  // Builds the Parameter Editor's catalogue of known live effects.
  pluginbase::Hook<void()> buildEffectCatalogue{this, "buildEffectCatalogue"};
  // Redraws the Curvature Visualizer's gradient preview image.
  pluginbase::Hook<void()> redrawGradientPreview{this, "redrawGradientPreview"};
  // The Parameter Editor's sync button follows the key art.
  pluginbase::Hook<void()> refreshSyncButton{this, "refreshSyncButton"};
  // Rebuilds the effect editors of the targeted art (the Vestora tool).
  pluginbase::Hook<void()> rebuildEditors{this, "rebuildEditors"};
  // Destroys the effect editors (the Vestora tool is deselected).
  pluginbase::Hook<void()> clearEditors{this, "clearEditors"};
  // Applies favourite `index` (from 0) to the targeted art.
  pluginbase::Hook<HostErr(int32_t index)> applyFavorite{this, "applyFavorite"};
  // Initialisation procedure of the Vestora tool's preferences dialog.
  pluginbase::Hook<ADMErr(ADMDialogRef)> initToolPreferences{this, "initToolPreferences"};
};

// Preferences and the files of the settings folder.
struct FileHooks : pluginbase::HookSet {
  // Reads every preference value (start-up, before anything is registered).
  pluginbase::Hook<void()> readPreferences{this, "readPreferences"};
  // Writes the preferences and the editor prototypes' defaults (shut-down, first).
  pluginbase::Hook<void()> writePreferences{this, "writePreferences"};
  // Reads the favourites file and the contour presets (start-up).
  pluginbase::Hook<void()> loadFavoritesAndContourPresets{this, "loadFavoritesAndContourPresets"};
  // Writes the favourites file and the contour presets (shut-down).
  pluginbase::Hook<bool()> saveFavoritesAndContourPresets{
      this, "saveFavoritesAndContourPresets"};  // false: a file was not saved
  // Reads the favourites and contour presets again (the companion application said the
  // shared settings changed).
  pluginbase::Hook<void()> reloadFavoritesAndContourPresets{this,
                                                            "reloadFavoritesAndContourPresets"};
};

// Preference values that other parts keep and the shell's routing reads; an empty entry
// is read from the host's preference store.
struct PreferenceHooks : pluginbase::HookSet {
  // "BrivelPanelBanners": the panels show their banners.
  pluginbase::Hook<bool()> panelBanners{this, "panelBanners"};
};

struct EffectHooks {
  // The panels, tools and annotators of the parts, in registration order (the order of
  // their rows); a part adds its entries with the add functions and keeps their ids.
  std::deque<PanelEntry> panels;
  std::deque<ToolEntry> tools;
  std::deque<AnnotatorEntry> annotators;
  PanelId addPanel(PanelEntry entry) { return add(panels, std::move(entry)); }
  ToolId addTool(ToolEntry entry) { return add(tools, std::move(entry)); }
  AnnotatorId addAnnotator(AnnotatorEntry entry) { return add(annotators, std::move(entry)); }
  EffectPanelHooks& panel(PanelId id) { return panels[static_cast<size_t>(id)].hooks; }
  ToolHooks& tool(ToolId id) { return tools[static_cast<size_t>(id)].hooks; }
  // The panels whose lengths follow the document's scale factor, in the order they are
  // rescaled.
  std::vector<PanelId> scaledPanels;
  // How each effect's art is selected; `effectSelect` finds the effect's, or adds it.
  std::vector<EffectSelect> selects;
  EffectSelect& effectSelect(const char* effect);
  OffsetGradientHooks offsetGradients;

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

 private:
  template <class Entry>
  static int32_t add(std::deque<Entry>& list, Entry entry) {
    list.push_back(std::move(entry));
    return static_cast<int32_t>(list.size() - 1);
  }
};

// ---------------------------------------------------------------- shared state

// What the module knows of the document, the views and the selection, shared by every
// part. The plug-in object keeps it up to date from the host's notifications.
struct VestoraState {
  // The current view, its bounds, the key hints, the readouts and the random numbers.
  qxshared::ViewState view;
  int32_t documentColorModel = -1;
  double documentScale = 1.0;  // always a finite positive number
  double constrainAngle = 0;
  double uiScaleFactor = 1.0;
  int32_t panelExpansion = 0;  // the main panel's expansion state
  bool showPanelBanners = true;
  // The gradient previews of the effect panels make and remove art of their own: the
  // selection change they cause next is not the user's.
  bool skipNextSelectionChange = false;
  int32_t selectionNotificationsToIgnore = 0;
  // Set while the Cmd key or the Spacebar suspends the current tool (from the suspended-
  // to the resumed-by-key notification): the Vestora tool's annotation then holds back
  // unless its readout shows.
  bool annotationHold = false;
  // Art the module itself marked to be rendered again; its next change is not rendered
  // again.
  std::vector<HostArtHandle> rerenderedArt;
  // The host's effects the editors and the contour control use (application started).
  std::array<HostLiveEffectHandle, 8> editorEffectHandles{};
  HostLiveEffectHandle curvesEffectHandle = nullptr;
  bool curvesEffectAvailable = false;
};

// ---------------------------------------------------------------- the context

using NotifierReaction = std::function<void(const HostNotifierMessage&)>;

// What a part is handed at install. The references stay valid as long as the plug-in
// object; the handles are there once the shell registered the rows (from start-up on).
struct PartContext {
  EffectHooks& hooks;
  VestoraState& state;
  // The shell's live-effect rows: an effect part appends its own, in registration order.
  std::vector<pluginbase::LiveEffectRow>& effects;
  // Adds `reaction` after what the module already does on notifier `type`.
  std::function<void(const char* type, NotifierReaction reaction)> react = [](const char*,
                                                                              NotifierReaction) {};
  std::function<HostPluginRef()> pluginRef = [] { return HostPluginRef{}; };
  // The handles and state of the rows of the part's entries.
  std::function<HostToolHandle(ToolId)> toolHandle = [](ToolId) { return HostToolHandle{}; };
  std::function<bool(ToolId)> toolSelected = [](ToolId) { return false; };
  std::function<HostAnnotatorHandle(AnnotatorId)> annotatorHandle = [](AnnotatorId) {
    return HostAnnotatorHandle{};
  };
  std::function<ADMDialogRef(PanelId)> panelDialog = [](PanelId) { return ADMDialogRef{}; };
  // A suite the shell acquired when the application started; null before or without it.
  std::function<const void*(pluginbase::ApplicationSuite)> applicationSuite =
      [](pluginbase::ApplicationSuite) { return static_cast<const void*>(nullptr); };
  // The tool-options editor: runs the tool's preferences dialog as the toolbox does.
  std::function<void(ToolId)> editToolOptions = [](ToolId) {};
  // The preferences and files of the module (the settings part sets it; null without).
  VestoraFiles* files = nullptr;
};

// A context that owns what it refers to, with no plug-in object behind it: a part's tests
// install the part into one (no handles, no registrations).
struct OwnedPartContext {
  OwnedPartContext() = default;
  OwnedPartContext(const OwnedPartContext&) = delete;
  OwnedPartContext& operator=(const OwnedPartContext&) = delete;

  EffectHooks hooks;
  VestoraState state;
  std::vector<pluginbase::LiveEffectRow> effects;
  PartContext context{hooks, state, effects};
};

// One part of the module: fills its rows and entries from the context.
using PartInstall = void (*)(PartContext& context);

// Runs an entry when it is filled; "not handled" otherwise.
template <class F, class... Args>
HostErr callHook(const F& hook, Args&&... args) {
  if (!hook) return hosterr::kNotHandled;
  return hook(std::forward<Args>(args)...);
}

}  // namespace vestora
