// The main panel in the dialog manager: every item built in code at its rectangle with its
// text, tip and picture, the banner row under the panel's own IDs, and the sync that shows,
// places, fills and sizes the items for the record being edited. The popups choose the
// kind, method, effect and parameter (PanelChoices.h) and sync the panel again; Randomize
// randomises the targeted art with the record shown and remembers it for its kind.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "QXDM/ADMTypes.h"
#include "host/ArtSuites.h"
#include "host/HostUISuites.h"
#include "scatterly/Scatterly.h"
#include "scatterly/panel/ColorPreview.h"
#include "scatterly/panel/PanelChoices.h"
#include "scatterly/panel/PanelRules.h"
#include "scatterly/settings/SavedSettings.h"

namespace scatterly::panel {

// What the panel edits, where the plug-in keeps it: the record shown, the nine remembered
// records the kind popup brings back, and the Ignore Grouping preference; besides, each
// multi-parameter effect's parameter chosen last and the banner preferences read before
// the panel is built.
struct PanelModel {
  KindSettings* current = nullptr;
  std::array<KindSettings, kKindCount>* remembered = nullptr;
  bool* ignoreGrouping = nullptr;
  LastEffectParameters lastEffectParameter{};
  bool banners = true, helpButtons = true;
  // One randomisation of the targeted art with the record shown and Ignore Grouping (the
  // engine's, given by the composition root).
  std::function<void(const KindSettings&, bool ignoreGrouping)> randomize{};
  // The two preferences of the preferences dialog, where the plug-in keeps them.
  bool* textAsCharacters = nullptr;
  bool* applyImmediately = nullptr;
  // The saved settings, as the flyout lists them.
  std::vector<SavedSetting> saved{};
  // The preview strip's animation began (its repaint found the one orange as the whole
  // list): the plug-in's message timer is to run it.
  std::function<void()> startPreviewAnimation{};
  // The set-point button: the Reference Point Setter takes the next click on the canvas.
  std::function<void()> setReferencePoint{};
  // How the document shows coordinates now (scale, ruler direction, the active artboard).
  std::function<PointFrame()> pointFrame{};
  // The colour the colour list's Add adds (the swatch's).
  ColorEntry currentColor{};
  // The colours the selected art uses, fills and strokes as the record asks (the engine's
  // walk, given by the composition root).
  std::function<std::vector<HostColor>(const KindSettings&)> selectionColors{};
  // The colour preview: the generator its random colours come from (the plug-in's), its
  // colours, the document's colour model (1 RGB, else CMYK) and the interface's scale.
  RandomDraws* previewDraws = nullptr;
  ColorPreviewState preview{};
  std::function<int32_t()> documentColorModel{};
  std::function<double()> uiScale{};
  // The value beside each value list, which its Add adds (the plug-in's set-value
  // preferences); none: the fields keep what was typed.
  ScatterlyPreferences* setValues = nullptr;
};

// The panel's values that the plug-in keeps as preferences: the swatch's colour and the
// parameters last chosen for Tintwell, Roughen, Inner Glow and Outer Glow, taken from the
// preferences when the panel is built and given back before they are written.
void takePanelPreferences(PanelModel& m, const ScatterlyPreferences& p);
void givePanelPreferences(const PanelModel& m, ScatterlyPreferences& p);

// The colour list's buttons on the record: Add appends the colour unless an equal one is
// there while duplicates are off; colours from the selection are taken when they are
// process, custom or RGB colours (each once, none already there while duplicates are
// off); turning duplicates off drops each colour equal to the one before it. The list is
// kept in the panel's colour order. Answers whether the list changed.
bool addListColor(KindSettings& r, const ColorEntry& colour);
bool addSelectionColors(KindSettings& r, const std::vector<HostColor>& colours);
bool dropDuplicateColors(KindSettings& r);

// After the document's colour model changed: the swatch's colour and every list entry in
// the model (1 RGB, else CMYK; custom colours kept), and, while duplicates are off, the
// entries that became equal to the one before them dropped. True when the list got shorter.
bool convertPanelColors(KindSettings& r, ColorEntry& currentColor, int32_t documentColorModel);

// The layer suite, for whether some layer holds selected art (the module's import table
// fills it).
extern const HostLayerSuite* sAILayer;
// The interface theme (the dimmed text of the switched-off two-value lists).
extern const HostThemeSuite* sAITheme;

// The text colour of a switched-off horizontal or vertical list's entries: halfway between
// the host panels' face and text colours, as 16-bit components.
ADMRGBColor pairListDisabledTextColor();

// The model the panel's procedures work on (one panel at a time); null unbinds.
void bindPanelModel(PanelModel* model);

// The panel's initialisation procedure: builds every item and syncs the panel.
ADMErr initScatterlyPanel(ADMDialogRef panel);

// Brings the whole panel into line with the bound model's record.
void syncPanel(ADMDialogRef panel);

// Shows the absolute point of the record's kind in the X and Y fields (46, 48) in ruler
// coordinates: rotation's or scaling's reference point, the distance and angle move's
// start point.
void showAbsolutePoint(ADMDialogRef panel);

// Whether the current layer, or else any layer, holds selected art.
bool anyLayerFlagged();
// Enables Randomize and "Art" while a document is open and some layer holds selected art,
// and "Swatches" while swatches are selected.
void refreshPanelButtons(ADMDialogRef panel);
// While the panel is shown: the fields of lengths in the document's units (stroke weights
// in the stroke units of the host's preferences), then the buttons.
void refreshPanelUnitsAndButtons(ADMDialogRef panel);
// The swatch's colour and the colour list linked again to the document's custom colours of
// their names, and with `convert` converted to the document's colour model (duplicates that
// made dropped while they are not allowed); the list, swatch and preview drawn again when
// anything changed. True when a link changed a colour.
bool refreshPanelColors(ADMDialogRef panel, bool convert, int32_t documentColorModel);
// The selection changed: the buttons follow it and the colour preview samples it again.
void selectionChanged(ADMDialogRef panel);
// The document's colour model changed: the swatch and the colour list take it (duplicates
// that it made dropped while they are not allowed) and the panel shows them.
void colorModelChanged(ADMDialogRef panel, int32_t documentColorModel);

// The flyout menu: "Scatterly Preferences...", "Save Settings...", "[Default Settings]"
// and one submenu per kind of the saved settings, loaded from there (applied at once when
// exactly one of the preference and the Shift key says so, and then recorded as an action).
namespace flyoutitem {
inline constexpr uint32_t kPreferences = 1, kSaveSettings = 3, kManageSettings = 4,
                          kDefaultSettings = 6;
}  // namespace flyoutitem
void buildPanelFlyout(ADMDialogRef panel);
// Lists the saved settings again and rebuilds the flyout's submenus.
void refreshSavedSettings(ADMDialogRef panel);
// The flyout's handler, by item ID.
void onPanelFlyout(ADMDialogRef panel, int32_t item);

}  // namespace scatterly::panel
