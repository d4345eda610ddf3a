// The main panel of Vestora and what it edits: the list of targeted objects with their
// on-canvas editors, the panel's items and their procedures (effect buttons, effect
// chooser, panel menu, banner and help button, resolution row, favourite buttons,
// contour section), and the preferences dialog.
//
// Sections: services of other parts of the product; state; target list; main panel;
// preferences dialog.
//
// The host is reached through the product helpers' suites (plugin_base/ProductSuites.h)
// and the module's own (vestora/shell/ShellSuites.h).
//
// Everything runs on the host's main thread. The item procedures are plain functions of
// the dialog manager; they reach the state through the instance made current with
// setCurrentPanels (the plug-in object owns it).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QXDM/ADMProcs.h"
#include "QXDM/ADMTypes.h"
#include "host/ActionSuites.h"
#include "host/EffectSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostUISuites.h"
#include "host/StyleSuites.h"
#include "vestora/settings/ContourControl.h"
#include "vestora/settings/Favorites.h"
#include "vestora/settings/VestoraPreferences.h"
#include "products/shared/AnnotationColors.h"
#include "products/shared/ViewState.h"
#include "vestora/panels/EditableLE.h"

namespace vestora {

// ---- Services of other parts of the product ----

// What the panels call in the editors, the contour control, the favourites and the
// raster-resolution code. An empty entry does nothing (answers -1, false or 0).
struct PanelServices {
  // Appends one editor per recognised effect instance of the art, in style order.
  std::function<void(HostArtHandle, TargetEditors&)> collectEditableEffects;
  // Reads the art's contour into an editor's contour record.
  std::function<void(HostArtHandle, Contour&)> readContourFromArt;
  // Post-effect index of the art's contour effect, -1 when it has none.
  std::function<int(HostArtHandle)> findContourEffectIndex;
  std::function<void(HostArtHandle, bool autoRasterize, const Contour&)> applyContourEffect;
  std::function<void(HostArtHandle)> removeContourEffect;
  std::function<void(HostArtHandle)> setContourAutoRasterize;
  // Removes instances of an editor kind (one copy, or all of them).
  std::function<void(HostArtHandle, int kind, bool oneCopy)> removeEditorKindEffects;
  std::function<void(int32_t ppi)> setDocumentRasterResolution;
  // The document's raster-effects resolution; 0 without a document.
  std::function<double()> documentRasterResolution;
  std::function<void()> updatePanelResolutionText;
  // Favourites: apply favourite n to one art, define it from an art (with its preview),
  // its preview picture, and the editor maker of imported favourites.
  std::function<void(int n, HostArtHandle)> applyFavoriteToArt;
  std::function<void(int n, HostArtHandle)> defineFavoriteFromArt;
  std::function<ADMImageRef(int n)> favoritePreview;
  FavoriteEditorFactory favoriteEditorFactory;
  // The export and import commands (file dialog, then the file): false when cancelled;
  // `message` is what to tell the user, or null. Default: the favourites file's own.
  std::function<bool(bool save, const char*& message)> exchangeFavorites;
  // Draws a colour chip of an instance's paint into one of the chooser's images.
  std::function<void(const HostColor&, ADMImageRef)> renderColorChip;
  std::function<void()> openLiveEffectExplorer;
  // The panel's expansion state changed (the plug-in keeps it for the workspace).
  std::function<void(int32_t expansion)> expansionChanged;
};

// ---- State ----

// The annotation colours of the preferences (products/shared/AnnotationColors.h).
using qxshared::kAnnotationColors;

struct VestoraPanels {
  HostPluginRef plugin = nullptr;
  PanelServices services;
  // The product's preferences (banners, help buttons, custom resolutions, the values of
  // the preferences dialog), favourites and contour presets: the plug-in's, or these.
  VestoraPreferences* preferences = &ownPreferences;
  FavoritesFile* favorites = &ownFavorites;
  ContourPresetsFile* contourPresets = &ownContourPresets;

  // Target list.
  std::vector<TargetEditors> targetEditors;
  int32_t currentTarget = -1;
  HostArtHandle currentTargetArt = nullptr;
  int32_t currentEditorKind = -1;
  int32_t currentEditorIndex = 0;
  int32_t currentEffectPosition = 0;
  std::array<EditorRef, editorkind::kCount> editorPrototypes{};
  std::array<HostLiveEffectHandle, editorkind::kCount> editorEffectHandles{};
  std::array<int32_t, editorkind::kCount> targetKindCounts{};
  bool vestoraToolSelected = false;
  HostToolHandle vestoraTool = nullptr;
  qxshared::ViewState* view = nullptr;  // the plug-in's view state (current view and its bounds)

  // Main panel.
  ADMDialogRef mainPanel = nullptr;
  int32_t panelExpansion = 0;
  bool curvesEffectAvailable = false;
  std::array<int32_t, 64> popupEntryPositions{};
  std::array<ADMImageRef, 64> popupChipImages{};
  ADMImageRef chipCheckerboard = nullptr;
  int32_t editedCustomResolution = 0;
  double documentScale = 1;
  std::array<ADMImageRef, 2> favoriteVeilImages{};  // dark, light
  // The favourites' previews as images (made from their pixels when drawn).
  std::array<ADMImageRef, kFavoriteCount> favoriteImages{};
  // How favourites meet the editor kinds in art (`kinds`, filled by the on-canvas editing)
  // and render their previews (the plug-in's preview style).
  RenderSetup favoriteRendering;
  // The contour control of item 21: the panel's contour, its flipped axes and the
  // selected point.
  ContourControl contourControl;

  bool showPanelBanners() const { return preferences->host.panelBanners; }
  bool showHelpButtons() const { return preferences->host.helpButtons; }
  GeneralSettings& settings() { return preferences->general; }
  int32_t& customResolution(int which) {
    return which == 0 ? settings().customResolution1 : settings().customResolution2;
  }

  VestoraPreferences ownPreferences;
  FavoritesFile ownFavorites;
  ContourPresetsFile ownContourPresets;
};

// The instance the item procedures work on (null: they do nothing).
void setCurrentPanels(VestoraPanels* panels);
VestoraPanels* currentPanels();

// ---- Target list ----

// The effect instances of a parsed style, in style order: live-effect entries, their
// positions and the colour of the paint field each sits in (kind none for pre- and
// post-effects).
struct ParsedEffects {
  std::vector<HostParserLiveEffect> effects;
  std::vector<int32_t> positions;
  std::vector<HostColor> paints;
};
void parseArtStyleEffects(HostStyleParser parser, ParsedEffects& out);
// Looks up the host live effect of each editor kind (null where the host lacks it).
void findEditorEffectHandles(VestoraPanels& p);
// A new art set of the targeted art, pruned by style; the caller disposes it.
void collectTargetedArt(HostArtSet& set, size_t& count);
// Visits the targeted art in set order; answers how many objects are targeted.
size_t forEachTargetedArt(const std::function<void(HostArtHandle)>& visit);
// scope: -1 all, else only that position.
void countEditorKinds(HostArtHandle art, std::array<int32_t, editorkind::kCount>& counts,
                      std::array<int32_t, editorkind::kCount>& positions, int scope);
// The same into fresh lists (counts 0, positions -1).
struct EditorKindCounts {
  std::array<int32_t, editorkind::kCount> counts{};
  std::array<int32_t, editorkind::kCount> positions;
  EditorKindCounts() { positions.fill(-1); }
  bool any() const;
};
EditorKindCounts editorKindsOf(HostArtHandle art, int scope = -1);
int32_t countTargetsPerEditorKind(VestoraPanels& p);
bool artNeedsContourRasterize(VestoraPanels& p, HostArtHandle art);
void bindEditorSpotColor(EditableLE& editor);
void setDefaultEditorFromArt(VestoraPanels& p, HostArtHandle art, int kind);
void addEffectInstance(VestoraPanels& p, HostArtHandle art, EditableLE& editor);
// The editor's contour onto the art's contour effect: added or updated when it is not the
// identity, else the existing one made to rasterise when the art needs it.
void applyEditorContour(VestoraPanels& p, HostArtHandle art, EditableLE& editor);
void rebuildTargetEditors(VestoraPanels& p);
void updateActiveEditorState(VestoraPanels& p);
void invalidateAllAnnotations(VestoraPanels& p);

// ---- Main panel ----

inline constexpr int32_t kMainPanelLayoutID = 16005;
inline constexpr const char* kMainPanelName = "Vestora";
inline constexpr int32_t kMainPanelMenuID = 700;
inline constexpr int32_t kPanelWidth = 240;
// The panel's height for its expansion state and banners.
int32_t mainPanelHeight(const VestoraPanels& p);

ADMErr buildMainPanel(ADMDialogRef dialog);
void updateMainPanelState(VestoraPanels& p);
void fillPanelEditorPopup(VestoraPanels& p);
void selectPanelEditorChoice(VestoraPanels& p);
void setContourControlsEnabled(VestoraPanels& p, bool on);
void updateContourSectionVisibility(VestoraPanels& p);
// The value as hidden item 1 formats it in the current ruler units (up to 255 characters).
void formatWithItemUnits(VestoraPanels& p, double value, std::string& text);
// Runs a panel-menu command by its entry position.
void runPanelMenuCommand(VestoraPanels& p, int32_t position);
void applyFavoriteToTargets(VestoraPanels& p, int n, bool fromPanel);
void makeVestoraToolSelected(VestoraPanels& p);

// ---- Preferences dialog ----

inline constexpr int32_t kPreferencesLayoutID = 16002;
inline constexpr int32_t kAutoPadWarningLayoutID = 16011;
inline constexpr int32_t kCustomResolutionLayoutID = 16004;
// Runs "Vestora Preferences"; answers the item that closed it.
int32_t runPreferencesDialog(VestoraPanels& p);
ADMErr initPreferencesDialog(ADMDialogRef dialog);
ADMErr initAutoPadWarningDialog(ADMDialogRef dialog);

}  // namespace vestora
