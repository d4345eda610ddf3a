// The Dirodava Rido Vod tool as the owner of its tool row, annotator, recalculation timer and
// panel: the host's messages fed to the line's gestures, the line kept in the document's
// record under its undo texts, the sampled gradient taken again three ticks after each change,
// and the panel showing it, tuning it and handing it on to a pocket or the selection.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "PartLinks.h"
#include "tracewise/gradient_foundry/FoundryPanel.h"
#include "QXDM/ADMSuites.h"
#include "QXDM/Startup.h"
#include "eve/Layout.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradient_from_art/ArtCapture.h"
#include "tracewise/gradient_from_art/ColorPalette.h"
#include "tracewise/gradient_from_art/ColorStamp.h"
#include "tracewise/gradient_from_art/SamplingLineRecord.h"
#include "tracewise/gradient_from_art/SamplingLineTool.h"
#include "tracewise/gradient_from_art/SamplingPanel.h"
#include "tracewise/gradients/GradientHost.h"
#include "tracewise/gradients/PocketImages.h"
#include "tracewise/gradients/SwatchDialogs.h"
#include "tracewise/gradients/Pockets.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/KeyLatches.h"
#include "products/shared/PanelChrome.h"
#include "tracewise/toolbase/PanelBanner.h"
#include "tracewise/toolbase/PanelOperations.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/tools/ToolDialogs.h"
#include "tracewise/tools/ToolLinks.h"

namespace tracewise {

namespace {

// Turns the host's tool, annotator, timer and panel messages into calls on one link object that
// holds the line tool, the captured raster and the sampled gradient. An edit of the line sets a
// waiting flag and starts the timer; when it fires, the art is captured and sampled, and the
// preview and buttons follow. Settings that need no new capture sample the held raster again. The
// panel must be built before its items can be reached, and the tool selected before its buttons
// come on. Results leave as a pocket, a swatch, the active colour or a palette.
constexpr const char* kToolName = "Dirodava Rido Vod Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseGAAnnotator";
constexpr const char* kSnapControl = "AB v o";

// The annotation colours by the preference's index, and the outline's.
constexpr HostRGBColor kLineColors[6] = {{65535, 0, 0}, {0, 32768, 65535}, {65535, 0, 65535},
                                         {0, 65535, 0}, {0, 0, 0},         {32768, 32768, 32768}};
constexpr HostRGBColor kOutlineColor{65535, 65535, 65535};

// The suite table holds untyped pointers, so the slot and the type in the cast must agree; the
// compiler cannot notice a mismatch. The same holds for the other gHeldSuites casts below.
const HostArraySuite* arraySuite() {
  return static_cast<const HostArraySuite*>(gHeldSuites[kArraySlot]);
}

namespace pi = qxshared::panelitems;
namespace kind = qxshared::panelitems::itemkind;

// The panel: its items (moved down by the banner row), its size, icons and pictures.
constexpr const char* kPanelName = "Dirodava Rido Vod";
// The height leaves out the banner row: buildPanel adds the row's height to it, and the items are
// moved down by the same amount.
constexpr int32_t kPanelWidth = 540, kPanelHeight = 224;
constexpr int32_t kIconWithBanner = 8682, kIconWithoutBanner = 8182;
constexpr int32_t kWaitingPicture = 2202, kNoStopsPicture = 2200, kStopLimitPicture = 2014;
// These ids must match kPanelRows, and their order matters too: buildPanel gives the notify
// procedure to the run from the Fidelity slider to the Apply button, leaving out 6, which is a
// label. A new control with an id outside 4 to 15 would get no notices.
constexpr int32_t kPreviewItem = 1, kStopCountItem = 2, kFidelitySlider = 4, kFidelitySpin = 5,
                  kSmoothnessSlider = 7, kSmoothnessSpin = 8, kTransparencyBox = 9, kGreyBox = 10,
                  kAutoCropBox = 11, kNodeOnlyBox = 12, kPocketButton = 13, kSwatchButton = 14,
                  kApplyButton = 15, kSelectToolText = 16;
constexpr const char* kSlider = "ADM Slider Type";
constexpr const char* kPocketTopic = "twcd3:b9d3e617-1df5-4810-9fca-7cd1cf5e4454";
constexpr const char* kSwatchTopic = "twcd3:12163ab6-563c-4dfd-b0c4-4e87bab31477";
constexpr const char* kStopLimitTip = "Illustrator only renders the first 256 stops of a gradient";
constexpr int32_t kMouseUp = -2;
constexpr uint32_t kReleaseOnly = 0x40000, kMovesWithoutButton = 0x8;
constexpr int32_t kPocketsFullLayout = 16123;
constexpr ADMRGBColor kPreviewFrame{0x1a1a, 0x1a1a, 0x1a1a};

// One table drives both the creation of the items and their showing and hiding, so an item added
// here takes part in both without more code. Rectangles are written as if there were no banner;
// createItem gets the banner's height as an offset.
const pi::ItemRow kPanelRows[] = {
    {kPreviewItem, kind::kUser, {0, 0, 540, 88}},
    {kStopCountItem, kind::kUser, {0, 90, 540, 104}},
    {3, kind::kStatic, {9, 123, 50, 135}, "Fidelity:"},
    {kFidelitySlider, kSlider, {51, 122, 185, 134}},
    {kFidelitySpin, kind::kSpin, {191, 119, 245, 138}},
    {6, kind::kStatic, {271, 123, 336, 135}, "Smoothness:"},
    {kSmoothnessSlider, kSlider, {337, 122, 471, 134}},
    {kSmoothnessSpin, kind::kSpin, {477, 119, 531, 138}},
    {kTransparencyBox,
     kind::kCheck,
     {9, 150, 127, 164},
     "Allow Transparency",
     "Stops can have partial or complete transparency"},
    {kGreyBox,
     kind::kCheck,
     {154, 150, 254, 164},
     "Force Grayscale",
     "All stops are forced to be gray colors"},
    {kAutoCropBox,
     kind::kCheck,
     {281, 150, 354, 164},
     "Auto Crop",
     "White or partially-transparent stops are automatically trimmed off the ends of the "
     "gradient"},
    {kNodeOnlyBox,
     kind::kCheck,
     {381, 150, 503, 164},
     "Node-Only Sampling",
     "Gradient stop colors are taken only at the node positions (instead of continuously along "
     "the sampling line)"},
    {kPocketButton,
     kind::kPushButton,
     {8, 177, 167, 196},
     "Save to Gradient Foundry Pocket",
     "Saves the gradient shown above directly to a pocket on the Gradient Foundry panel"},
    {kSwatchButton,
     kind::kPushButton,
     {191, 177, 292, 196},
     "Save to Swatch...",
     "Brings up a dialog allowing the gradient shown above to be saved to a swatch"},
    {kApplyButton,
     kind::kPushButton,
     {316, 177, 419, 196},
     "Apply to Selection",
     "Applies the gradient shown above to the selected artwork"},
    {kSelectToolText, kind::kStatic, {190, 83, 380, 133}, "Click to select Dirodava Rido Vod tool"},
};

// With no document open the answer is false before any art is asked for. The art set is made for
// this call, so it is disposed of here and only the count outlives it.
bool documentHasSelection() {
  HostDocumentHandle document = nullptr;
  if (sAIDocument == nullptr || sAIDocument->GetDocument(&document) != 0 || !document) return false;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  if (set) sAIArtSet->DisposeArtSet(&set);
  return count > 0;
}

// The pockets-full question: true only for "Overwrite the Last Pocket".
bool askOverwriteLastPocket(HostPluginRef plugin) {
  constexpr const char* kTip =
      "Tip: Hold down the Alt key when clicking the 'Save to Gradient Foundry Pocket' button to "
      "automatically overwrite, without showing this dialog.";
  // The long tip is put into item 6 while the dialog is being set up, before the user sees it. A
  // layout without that item still opens, just without the tip.
  const int32_t answer = Eve::runModalLayout(plugin, "GAPocketsFullWarningDLOG", kPocketsFullLayout,
                                             [](ADMDialogRef d) -> ADMErr {
                                               if (ADMItemRef tip = admDialogSuite->GetItem(d, 6))
                                                 admItemSuite->SetText(tip, kTip);
                                               return 0;
                                             });
  // Any answer but 1 counts as a refusal, so closing the dialog another way leaves the last pocket
  // alone.
  return answer == 1;
}


// ---- The preferences dialog: the annotation's colour and the line's gestures.

constexpr int32_t kPreferencesLayout = 16014;
// These are item ids inside the dialog's layout. The colour popup is both filled and read through
// the first, so the two uses cannot drift apart.
constexpr int32_t kColorPopupItem = 6, kPreferencesHelpItem = 12;
constexpr const char* kPreferencesTopic = "twcd3:a721ed0d-84ee-4954-9e98-21fdaa7cd60c";
// Tips 7 to 11 explain the check boxes with the same ids in kPreferenceChecks; when a box moves to
// another id, both tables have to change together.
constexpr qxshared::PreferenceTip kPreferenceTips[] = {
    {5, 6, "Color of the sampling line annotation; toggle on the fly with the 'C' key"},
    {7, 7,
     "When enabled, the sampling line includes a white outline to help with visibility; toggle "
     "on the fly with the 'A' key"},
    {8, 8,
     "When enabled, dragging while continuing an existing sampling line removes the existing "
     "line and starts a new one"},
    {9, 9,
     "When enabled, dragging out a new sampling line (as opposed to clicking each node) "
     "automatically ends the line after the second node"},
    {10, 10, "Drags shorter than 5 pixels will be ignored (useful when working with a tablet)"},
    {11, 11,
     "When node-only sampling is enabled, each color will taken from an average of the colors "
     "in the immediate area of the node's location"},
    {12, 12, "Click for help (opens in Brivel Manager)"},
};
struct SamplingPreferencesText {
  static constexpr qxshared::EffectToolDialogText kDialogText{
      nullptr, kPreferencesTopic, kPreferencesHelpItem, kPreferenceTips, kToolIdleHint};
};
using SamplingPreferencesDialogs = qxshared::EffectToolDialogs<SamplingPreferencesText>;
qxshared::ViewState gPreferenceHint;

// Pairs each check box with the preference it edits. The same table fills the boxes when the
// dialog opens and reads them back on OK, so a new option needs one row here and a box in the
// layout.
constexpr SettingCheck kPreferenceChecks[] = {
    {7, &TracewisePreferences::GAAnnotateWithOutline},
    {8, &TracewisePreferences::GADraggingStartsNewLine},
    {9, &TracewisePreferences::GADraggingCreatesTwoPointLine},
    {10, &TracewisePreferences::GAIgnoreShortDrags},
    {11, &TracewisePreferences::GAAverageNodeSampling}};

// Values are read from the items before the default handling runs, because that handling may close
// the dialog and take its items with it. The colour is clamped to 0 to 5, the valid indices of the
// six-entry kLineColors.
void onPreferencesOK(ADMItemRef ok, ADMNotifierRef notifier) {
  if (TracewiseNeoPlugin* plugin = tracewisePlugin()) {
    ADMDialogRef d = admItemSuite->GetDialog(ok);
    plugin->preferences.GAAnnotationColor =
        std::clamp(chosenColor(itemOf(d, kColorPopupItem)), 0, 5);
    storeChecks(d, plugin->preferences, kPreferenceChecks);
  }
  admItemSuite->DefaultNotify(ok, notifier);
}

// The shared set-up comes first and installs the OK handler; then the popup and the boxes take the
// current preferences. Without a plug-in object the dialog still opens, since 0 is returned, but
// nothing is filled in.
ADMErr initPreferences(ADMDialogRef dialog) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  if (plugin == nullptr) return 0;
  SamplingPreferencesDialogs::showIdleHint(gPreferenceHint);
  SamplingPreferencesDialogs::setUpPreferences(dialog, onPreferencesOK);
  showColorPopup(itemOf(dialog, kColorPopupItem), plugin->preferences.GAAnnotationColor);
  showChecks(dialog, plugin->preferences, kPreferenceChecks);
  return 0;
}

// The panel menu: "Create Color Palette", a separator and the preferences.
constexpr uint32_t kPaletteEntry = 1, kPreferencesEntry = 3, kMenuSeparator = 100;
constexpr int32_t kMenuButtonItem = -5;
// May be null when the host offers no flyout menus, so callers test it before use.
const HostFlyoutMenuSuite* flyoutMenus() { return QXDM::hostSuites().flyoutMenu; }

// The swatch a save made, selected alone in the Swatches panel; the field is cleared.
void selectPendingSwatch(TracewiseNeoPlugin& plugin) {
  const auto* libraries =
      static_cast<const HostSwatchLibrariesSuite*>(gHeldSuites[kSwatchLibrariesSlot]);
  // The suite can be missing and there may be no swatch waiting; both cases fall through to the
  // clearing below.
  if (plugin.pendingNewSwatch != nullptr && libraries != nullptr)
    libraries->SelectSwatch(plugin.pendingNewSwatch, 0);
  // Cleared even when nothing could be selected. A swatch left here would be selected again at the
  // next unrelated change of the swatch list, undoing the user's own choice.
  plugin.pendingNewSwatch = nullptr;
}

// Keeps a reference to the plug-in object and hands its own address to the panel as user data, so
// the plug-in must outlive it and the object must not move or die while the panel can still call
// back.
class SamplingLineLink {
 public:
  explicit SamplingLineLink(TracewiseNeoPlugin& plugin) : p_(plugin) {}

  static constexpr uint8_t keyCode = kSamplingLineToolCode;
  uint8_t resumedKeyState() const { return static_cast<uint8_t>(tool_.keyState()); }

  // active_ is set first because the button update reads it, and the document is remembered so
  // that reset() can tell a real switch from a repeated notice. A line already kept in the
  // document is taken up again and sampled afresh, since deselect() dropped the earlier samples.
  void select() {
    active_ = true;
    document_ = currentDocument();
    selectConstructionTool(p_, kSamplingLineToolCode, kAnnotatorName);
    tool_.reset();
    std::vector<LinePoint> line;
    if (readSamplingLine(arraySuite(), line)) {
      tool_.setLine(std::move(line));
      requestRecalculation();
    }
    showPanelItems(true);
    updateButtons();
    autoshowPanel();
  }

  // "BrivelAutoshowPanels", read again each time the panel may open: the panel comes up with
  // the tool unless the user turned panels opening by themselves off.
  void autoshowPanel() {
    // Starts from the current setting, and the setting is replaced only when the read succeeds. A
    // missing preference therefore leaves the previous choice in force.
    HostBool on = p_.suiteSettings.autoshowPanels ? 1 : 0;
    if (sAIPreference != nullptr &&
        sAIPreference->GetBooleanPreference(nullptr, "BrivelAutoshowPanels", &on) == 0)
      p_.suiteSettings.autoshowPanels = on != 0;
    if (!p_.suiteSettings.autoshowPanels) return;
    for (pluginbase::PanelRow& row : p_.panels)
      if (pluginbase::sameName(row.name, kPanelName) && row.dialog != nullptr &&
          !admDialogSuite->IsVisible(row.dialog))
        pluginbase::showPanel(row);
  }

  // active_ goes false before clearSamples(), which ends in updateButtons(): with the flag already
  // down the three buttons are disabled. The line is not lost to the user, as select() reads it
  // back from the document's record.
  void deselect() {
    active_ = false;
    tool_.reset();
    clearSamples();
    deselectConstructionTool(p_, kAnnotatorName);
    showPanelItems(false);
    updateButtons();
  }

  // The document changed, or an undo or redo: the line is the document's again. The same
  // line of the same document (any other change of its art) is left as it is.
  void reset() {
    // The line is read before the comparison, because the document's record, not the tool's copy,
    // decides after an undo. For example, undoing the third node gives two points against the
    // tool's three, so the line is replaced and sampled again.
    std::vector<LinePoint> line;
    const bool found = readSamplingLine(arraySuite(), line);
    const HostDocumentHandle document = currentDocument();
    if (document == document_ && sameLine(line, tool_.line())) return;
    document_ = document;
    if (found) {
      tool_.setLine(std::move(line));
      requestRecalculation();
    } else {
      // The line is emptied before the samples are cleared, because clearSamples() updates the
      // buttons from the number of nodes still held.
      tool_.setLine({});
      clearSamples();
    }
    invalidateAnnotations(p_);
  }

  // The emblem has no timer of its own: its counter rises by one for each cursor message while the
  // sequence is active, and the invalidation makes the annotator draw the next step. The tool's
  // own result is returned unchanged.
  HostErr trackCursor(HostToolMessage& m) {
    const HostErr e = apply(tool_.trackCursor(input(m)));
    if (emblemActive()) {
      ++emblemCounter_;
      invalidateAnnotations(p_);
    }
    return e;
  }
  HostErr mouseDown(HostToolMessage& m) { return apply(tool_.mouseDown(input(m))); }
  HostErr drag(HostToolMessage& m) { return apply(tool_.mouseDrag(input(m))); }
  HostErr mouseUp(HostToolMessage& m) { return apply(tool_.mouseUp(input(m))); }

  // Draws nothing for an empty invalidation or for a view other than the current one, since the
  // conversion to view coordinates serves the current view. The line comes first, then the emblem
  // over it, then the cursor tip on top.
  HostErr draw(HostAnnotatorMessage& m) {
    if (m.invalidationRectCount <= 0 || m.view != p_.tool.currentView) return 0;
    if (!tool_.line().empty()) {
      const TracewisePreferences& prefs = p_.preferences;
      if (prefs.GAAnnotateWithOutline) {
        sAIAnnotatorDrawer->SetColor(m.drawer, &kOutlineColor);
        // The outline is the same line drawn wider beneath the coloured one. At a UI scale of 1 it
        // is 4 wide under 1.5, so 1.25 of white shows on either side; at scale 2 the widths are 8
        // and 3.
        sAIAnnotatorDrawer->SetLineWidth(m.drawer, 4 * p_.uiScale);
        sAIAnnotatorDrawer->SetOpacity(m.drawer, 0.7);
        drawLine(m.drawer);
      }
      // Clamped again at the point of use, because an index outside 0 to 5 would read past the
      // colour table, whatever value the preferences were loaded with.
      const int32_t colour = std::clamp(prefs.GAAnnotationColor, 0, 5);
      sAIAnnotatorDrawer->SetColor(m.drawer, &kLineColors[colour]);
      sAIAnnotatorDrawer->SetLineWidth(m.drawer, 1.5 * p_.uiScale);
      sAIAnnotatorDrawer->SetOpacity(m.drawer, 1.0);
      drawLine(m.drawer);
    }
    if (emblemActive()) drawEmblem(m.drawer);
    if (p_.tool.cursorTips[0].visible)
      drawVisibleCursorTip(p_, m.drawer, {tool_.cursor().x, tool_.cursor().y});
    // Width and opacity are put back to 1 so that the drawer does not carry this tool's settings
    // into whatever is drawn with it next.
    sAIAnnotatorDrawer->SetLineWidth(m.drawer, 1.0);
    sAIAnnotatorDrawer->SetOpacity(m.drawer, 1.0);
    return 0;
  }

  // The timer fired: the art under the line captured and the gradient sampled again.
  HostErr recalculate() {
    // The timer may fire after clearSamples() has withdrawn the request; the lowered flag makes
    // that a no-op.
    if (!pending_) return 0;
    // Lowered before the work starts, so that the preview and buttons refreshed below no longer
    // count as waiting, and so that a request made during the capture raises it again and is not
    // lost.
    pending_ = false;
    if (tool_.line().size() < 2) {
      clearSamples();
      return 0;
    }
    // One snapshot serves both the capture and the sampling, so the two cannot disagree about a
    // preference.
    const SamplingSettings settings = samplingSettings();
    const RasterCaptureSuites suites = heldCaptureSuites();
    if (!suites.layer || !suites.flattener || !suites.rasterize) return hosterr::kBadParameter;
    // The capture is given the address of the ignore flag, which artChanged() uses to tell the
    // change made by the capture from the user's. When the capture fails, gradient_ keeps its
    // previous stops and the error goes back to the caller.
    HostErr e = captureSamplingRaster(suites, tool_.line(), currentViewZoom(p_), settings, raster_,
                                      &ignoreNextArtChange_);
    if (e == 0) sampleGradientFromArt(gradient_, raster_, tool_.line(), settings);
    invalidatePreview();
    updateButtons();
    return e;
  }

  // A change of the art's properties, the colour model or a custom colour while a raster is
  // held: sampled again, but for the one change each capture makes itself.
  void artChanged() {
    // Without the one-shot flag a capture would announce a change, the change would ask for a
    // capture, and the two would keep each other going. With it, the first notice after a capture
    // only lowers the flag, and the next one starts a recalculation.
    if (!active_) return;
    if (ignoreNextArtChange_) {
      ignoreNextArtChange_ = false;
      return;
    }
    // An empty raster means nothing has been sampled yet, so there is nothing to bring up to date.
    // Below two nodes there is no line to sample.
    if (!raster_.empty() && tool_.line().size() >= 2) requestRecalculation();
  }

  bool active() const { return active_; }

  // The tool's options: with Enter held and a line to sample, Save to Swatch...; else the
  // preferences.
  HostErr openToolOptions() {
    // Both conditions are needed: with Enter held but fewer than two nodes, the preferences open
    // as usual.
    if (qxshared::keyDown(VK_RETURN) && tool_.line().size() >= 2) {
      saveToSwatch();
      return 0;
    }
    return openPreferences();
  }

  // The preferences dialog (the panel menu and the tool's double click); a changed averaging
  // captures again while node-only sampling has a line to sample.
  HostErr openPreferences() {
    // The old value is kept because the dialog's OK handler writes straight into the preferences.
    // Comparing afterwards avoids a capture when the user cancelled or changed only colours and
    // gestures.
    const bool averaging = p_.preferences.GAAverageNodeSampling;
    const HostErr e = runOptionsDialog<SamplingPreferencesDialogs>(
        p_, gPreferenceHint, "TracewiseGAPreferenceDLOG", kPreferencesLayout, initPreferences);
    // Colour and outline may have changed, so the line is redrawn whatever the dialog returned.
    invalidateAnnotations(p_);
    if (p_.preferences.GAAverageNodeSampling != averaging && p_.preferences.GANodeOnlySampling &&
        tool_.line().size() >= 2)
      recapture();
    return e;
  }

  // ---- The panel ----

  ADMErr buildPanel(ADMDialogRef d) {
    // Set before anything else, since panelItem() answers null without it and the ranges, values
    // and draw procedures below would all be skipped silently.
    dialog_ = d;
    const TracewisePreferences& prefs = p_.preferences;
    const int32_t b = createPanelBannerRow(p_, d, kPanelName, kPanelWidth);
    for (const pi::ItemRow& row : kPanelRows) {
      ADMItemRef i = pi::createItem(d, row, b);
      if (i == nullptr) return -1;
      // The user data goes in before the notify procedure, which finds its object through it.
      // Everything starts hidden but the invitation text; showPanelItems() swaps them when the
      // tool is selected.
      admItemSuite->SetUserData(i, reinterpret_cast<intptr_t>(this));
      admItemSuite->Show(i, row.id == kSelectToolText);
      if (row.id >= kFidelitySlider && row.id <= kApplyButton && row.id != 6)
        admItemSuite->SetNotifyProc(i, &SamplingLineLink::itemChanged);
    }
    // Bounds go in before the value, so that the value is set against its real range. A slider and
    // its spin box share one preference and must be given the same limits.
    auto setRange = [this](int32_t id, int32_t low, int32_t high, int32_t value) {
      if (ADMItemRef i = panelItem(id)) {
        pi::setIntegerBounds(i, low, high);
        admItemSuite->SetIntValue(i, value);
      }
    };
    setRange(kFidelitySlider, 1, 10, prefs.GAFidelity);
    setRange(kFidelitySpin, 1, 10, prefs.GAFidelity);
    setRange(kSmoothnessSlider, 0, 100, prefs.GASmoothness);
    setRange(kSmoothnessSpin, 0, 100, prefs.GASmoothness);
    const std::pair<int32_t, bool> boxes[] = {{kTransparencyBox, prefs.GAAllowTransparency},
                                              {kGreyBox, prefs.GAForceGrayscale},
                                              {kAutoCropBox, prefs.GAAutoCrop},
                                              {kNodeOnlyBox, prefs.GANodeOnlySampling}};
    for (const auto& [id, on] : boxes)
      if (ADMItemRef i = panelItem(id)) admItemSuite->SetBooleanValue(i, on);
    enableSamplingItems();
    // No line has been sampled when the panel is built, so the three buttons start disabled and
    // wait for updateButtons().
    for (int32_t id : {kPocketButton, kSwatchButton, kApplyButton})
      if (ADMItemRef i = panelItem(id)) admItemSuite->Enable(i, false);
    if (ADMItemRef i = panelItem(kPreviewItem))
      admItemSuite->SetDrawProc(i, &SamplingLineLink::drawPreview);
    if (ADMItemRef i = panelItem(kStopCountItem)) {
      admItemSuite->SetDrawProc(i, &SamplingLineLink::drawStopCount);
      // The item needs to hear of moves with no button held, because its tip depends on where the
      // pointer rests. The new bit is added to the existing mask, so the events already wanted
      // keep coming.
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kMovesWithoutButton);
      admItemSuite->SetTrackProc(i, &SamplingLineLink::trackStopCount);
    }
    // Both items serve as places to click for the tool. Item 99 is not in kPanelRows, so its user
    // data was not set by the loop above and is given here; the lookup copes with its absence.
    for (int32_t id : {99, kSelectToolText})
      if (ADMItemRef i = admDialogSuite->GetItem(d, id)) {
        admItemSuite->SetUserData(i, reinterpret_cast<intptr_t>(this));
        admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kReleaseOnly);
        admItemSuite->SetTrackProc(i, &SamplingLineLink::selectToolOnClick);
      }
    // The order of appending fixes the positions that menuChosen() turns back into ids: palette at
    // 0, separator at 1, preferences at 2. A failure is returned at once and ends the building of
    // the panel there.
    if (HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d); menu && flyoutMenus()) {
      if (HostErr e = flyoutMenus()->AppendItem(menu, kPaletteEntry, u"Create Color Palette"))
        return e;
      if (HostErr e = flyoutMenus()->AppendSeparator(menu, kMenuSeparator)) return e;
      if (HostErr e = flyoutMenus()->AppendItem(menu, kPreferencesEntry,
                                                u"Dirodava rido Vod Preferences..."))
        return e;
      // Disabled to begin with, as there are no stops yet; updateButtons() and trackMenuButton()
      // keep it current afterwards.
      flyoutMenus()->SetItemEnabled(menu, kPaletteEntry, 0);
      admDialogSuite->SetFlyoutMenuProc(d, &SamplingLineLink::menuChosen);
    }
    if (ADMItemRef button = admDialogSuite->GetItem(d, kMenuButtonItem))
      admItemSuite->SetTrackProc(button, &SamplingLineLink::trackMenuButton);
    pi::setPanelIconPicture(d, b != 0 ? kIconWithBanner : kIconWithoutBanner);
    // The dialog carries the object as well as the items do, because the visibility, resize and
    // menu callbacks receive only the dialog.
    admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(this));
    admDialogSuite->SetNotifyProc(d, &SamplingLineLink::panelNotify);
    admDialogSuite->SetPanelVisibilityProc(d, &SamplingLineLink::panelShown);
    // With a banner row of, say, 20 the panel is 540 by 244; without one it keeps the plain 224.
    const ADMRect size{0, 0, kPanelWidth, kPanelHeight + b};
    admDialogSuite->SetLocalRect(d, &size);
    return 0;
  }

  // The panel resized: the banner row follows its width.
  static void panelNotify(ADMDialogRef d, ADMNotifierRef notifier) {
    // The default handling runs first so the new bounds are in place before the banner is laid
    // out. Notices that name an item are passed over: only a change of the panel's own size
    // matters here.
    admDialogSuite->DefaultNotify(d, notifier);
    auto* self = reinterpret_cast<SamplingLineLink*>(admDialogSuite->GetUserData(d));
    if (self != nullptr &&
        admNotifierSuite->IsNotifierType(notifier, qxshared::panelitems::kBoundsChanged) &&
        admNotifierSuite->GetItem(notifier) == nullptr)
      qxshared::onPanelBoundsChanged(d, self->p_.suiteSettings.helpButtons);
  }

  // The panel came up: its preview is drawn again.
  static void panelShown(ADMDialogRef d, ADMBoolean shown) {
    auto* self = reinterpret_cast<SamplingLineLink*>(admDialogSuite->GetUserData(d));
    if (self == nullptr || !shown) return;
    if (ADMItemRef i = self->panelItem(kPreviewItem)) {
      admItemSuite->Invalidate(i);
      admItemSuite->Update(i);
    }
  }

  // A new UI theme: the band takes the theme's colour again and the preview is redrawn.
  void themeChanged() {
    // Only the flag is lowered here; the band itself is refilled by the next drawPreview(), which
    // the invalidation brings about.
    bandFilled_ = false;
    invalidatePreview();
  }

  // Buttons 13 and 14 with a line of two nodes and nothing waiting; 15 also needs a selection.
  void updateButtons() {
    // Can be called before the panel exists, for instance when the tool is selected first; there
    // is then nothing to enable.
    if (dialog_ == nullptr) return;
    // The selection is asked for only while the tool is active, as the test stops at a false
    // active_. This spares the art query on calls made after the tool was left.
    const SamplingButtons on =
        samplingButtons(tool_.line().size(), pending_, active_ && documentHasSelection());
    const std::pair<int32_t, bool> rows[] = {
        {kPocketButton, on.pocket}, {kSwatchButton, on.swatch}, {kApplyButton, on.apply}};
    // active_ is applied once more to each button, so a held line cannot enable Save while another
    // tool is in use.
    for (const auto& [id, enabled] : rows)
      if (ADMItemRef i = panelItem(id)) admItemSuite->Enable(i, active_ && enabled);
    if (HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(dialog_); menu && flyoutMenus())
      flyoutMenus()->SetItemEnabled(menu, kPaletteEntry, paletteAvailable() ? 1 : 0);
  }

 private:
  // The single way to the panel's items. Null covers both a panel not built yet and a missing
  // item, so callers test the result and need no check of their own on the dialog.
  ADMItemRef panelItem(int32_t id) const {
    return dialog_ != nullptr ? admDialogSuite->GetItem(dialog_, id) : nullptr;
  }

  // Items 1 to 15 while the tool is selected, else only the invitation to select it.
  void showPanelItems(bool show) {
    if (dialog_ == nullptr) return;
    for (const pi::ItemRow& row : kPanelRows)
      if (ADMItemRef i = panelItem(row.id))
        admItemSuite->Show(i, row.id == kSelectToolText ? !show : show);
  }

  // Fidelity, Smoothness and Auto Crop only sample continuously.
  void enableSamplingItems() {
    // The labels 3 and 6 are dimmed along with their sliders and spin boxes. The values stay in
    // the preferences, so they are back in force when node-only sampling is turned off.
    const bool on = !p_.preferences.GANodeOnlySampling;
    for (int32_t id : {3, 4, 5, 6, 7, 8, kAutoCropBox})
      if (ADMItemRef i = panelItem(id)) admItemSuite->Enable(i, on);
  }

  // Both items draw from pending_ and gradient_, so callers finish changing those before calling
  // this; otherwise the old state is painted.
  void invalidatePreview() {
    for (int32_t id : {kPreviewItem, kStopCountItem})
      if (ADMItemRef i = panelItem(id)) {
        admItemSuite->Invalidate(i);
        admItemSuite->Update(i);
      }
  }

  // The sampling again from the raster held (no capture).
  void resample() {
    // Changing a setting such as Fidelity leaves the art under the line as it was, so the raster
    // can be used again. With no raster only the redraw happens.
    if (!raster_.empty() && tool_.line().size() >= 2)
      sampleGradientFromArt(gradient_, raster_, tool_.line(), samplingSettings());
    invalidatePreview();
    updateButtons();
  }

  // The request comes first because it raises pending_: the preview then shows the waiting picture
  // and the buttons see that sampling is under way.
  void recapture() {
    requestRecalculation();
    invalidatePreview();
    updateButtons();
  }

  static SamplingLineLink* of(ADMItemRef i) {
    return reinterpret_cast<SamplingLineLink*>(admItemSuite->GetUserData(i));
  }

  // The default handling runs first so that the item already holds its new value when it is read.
  // Check boxes, spin boxes and buttons act only on the finished change.
  static void itemChanged(ADMItemRef i, ADMNotifierRef n) {
    admItemSuite->DefaultNotify(i, n);
    SamplingLineLink* self = of(i);
    if (self == nullptr) return;
    const int32_t id = admItemSuite->GetID(i);
    const bool finished = admNotifierSuite->IsNotifierType(n, pi::kUserChanged) != 0;
    // The sliders follow the drag; the sampling runs again only once it ends.
    if (id == kFidelitySlider || id == kSmoothnessSlider) {
      self->sliderMoved(i, id);
      if (!finished) return;
    } else if (!finished) {
      return;
    }
    // Alt is read at once, before any dialog can open and give the user time to release the key.
    // The context scope is needed because this call comes from the panel rather than from a host
    // message, and act() goes on to call host suites.
    const bool alt = qxshared::keyDown(VK_MENU);
    AppContextScope context(self->p_.pluginRef);
    self->act(i, id, alt);
  }

  // Stores the value and mirrors it into the spin box during the drag, without sampling. By the
  // time the drag ends the preference is already current, so act() only has to sample.
  void sliderMoved(ADMItemRef i, int32_t id) {
    const int32_t value = admItemSuite->GetIntValue(i);
    TracewisePreferences& prefs = p_.preferences;
    if (id == kFidelitySlider) {
      prefs.GAFidelity = std::clamp(value, 1, 10);
      if (ADMItemRef spin = panelItem(kFidelitySpin)) admItemSuite->SetIntValue(spin, value);
    } else {
      prefs.GASmoothness = std::clamp(value, 0, 100);
      if (ADMItemRef spin = panelItem(kSmoothnessSpin)) admItemSuite->SetIntValue(spin, value);
    }
  }

  // Cases that break have changed a setting and go on to the choice of redo at the end; cases that
  // return have done their work themselves. A new setting must break, or the preview will not
  // follow it.
  void act(ADMItemRef i, int32_t id, bool alt) {
    TracewisePreferences& prefs = p_.preferences;
    const size_t stops = gradient_.stops.size();
    switch (id) {
      case kFidelitySlider:
      case kSmoothnessSlider: resample(); return;
      case kFidelitySpin:
        prefs.GAFidelity = std::clamp(admItemSuite->GetIntValue(i), 1, 10);
        // The partner control gets the clamped value, so that slider and spin box cannot show
        // different numbers after an entry outside the range.
        if (ADMItemRef s = panelItem(kFidelitySlider))
          admItemSuite->SetIntValue(s, prefs.GAFidelity);
        break;
      case kSmoothnessSpin:
        prefs.GASmoothness = std::clamp(admItemSuite->GetIntValue(i), 0, 100);
        if (ADMItemRef s = panelItem(kSmoothnessSlider))
          admItemSuite->SetIntValue(s, prefs.GASmoothness);
        break;
      case kTransparencyBox:
        prefs.GAAllowTransparency = admItemSuite->GetBooleanValue(i) != 0;
        break;
      case kGreyBox: prefs.GAForceGrayscale = admItemSuite->GetBooleanValue(i) != 0; break;
      case kAutoCropBox: prefs.GAAutoCrop = admItemSuite->GetBooleanValue(i) != 0; break;
      case kNodeOnlyBox:
        prefs.GANodeOnlySampling = admItemSuite->GetBooleanValue(i) != 0;
        enableSamplingItems();
        break;
      case kPocketButton:
        if (stops >= 2) saveToPocket(alt);
        return;
      case kSwatchButton:
        if (stops >= 2) saveToSwatch();
        return;
      case kApplyButton:
        if (stops >= 2) applyToSelection();
        return;
      default: return;
    }
    // The choice depends on the control, on how many stops there are and on the colour model:
    // sampling the held raster is enough for some changes, while others need the art captured
    // again.
    switch (samplingRedoFor(id, stops, documentColorModel() == 1)) {
      case SamplingRedo::kResample: resample(); break;
      case SamplingRedo::kRecapture: recapture(); break;
      case SamplingRedo::kNone: break;
    }
  }

  // Into the first empty pocket; a full set overwrites the last one with Alt or when the
  // user says so.
  void saveToPocket(bool alt) {
    pluginbase::showHelpTopic(kPocketTopic);
    GradientPockets* pockets = heldPockets();
    if (pockets == nullptr) return;
    HostPluginRef plugin = p_.pluginRef;
    // The question is handed over as a function, so it is asked only if the search needs an
    // answer. A negative index means that no pocket may be used, and nothing is changed.
    const int32_t k =
        pocketForSave(pockets->pockets, alt, [plugin] { return askOverwriteLastPocket(plugin); });
    if (k < 0) return;
    GradientPocket& pocket = pockets->pockets[static_cast<size_t>(k)];
    pocket.model = gradient_;
    // The copy must not keep a handle to a host gradient: the pocket holds the stops themselves
    // and has to stand without any gradient of the document.
    pocket.model.gradient = nullptr;
    pocket.filled = true;
    // Marked, redrawn, shown and then written to file, so the thumbnail is up to date when the
    // Gradient Foundry panel is brought to this pocket.
    pockets->markChanged();
    if (pockets->redraw) pockets->redraw();
    revealFoundryPocket(k);
    pockets->save();
  }

  // The sampled gradient as a new gradient swatch, its order and type chosen from four
  // previews; the swatch is selected once the host tells that the swatch list changed.
  void saveToSwatch() {
    pluginbase::showHelpTopic(kSwatchTopic);
    if (sAIGradient == nullptr || sAISwatchList == nullptr) return;
    SwatchSuites suites;
    suites.list = sAISwatchList;
    suites.groups = static_cast<const HostSwatchGroupSuite*>(gHeldSuites[kSwatchGroupSlot]);
    suites.libraries =
        static_cast<const HostSwatchLibrariesSuite*>(gHeldSuites[kSwatchLibrariesSlot]);
    ToGradientSource source;
    source.source = 4;
    source.sampled = gradient_;
    GradientModel result;
    bool reverse = p_.preferences.GFToGradientReverseOrder,
         linear = p_.preferences.GFToGradientLinear;
    // A small linear congruential generator private to this call; a fixed seed makes the same
    // sequence each time. Unsigned overflow wraps by definition. The upper 24 bits divided by 2 to
    // the 24th give values from 0 up to 16777215/16777216, so 1 is not reached.
    uint32_t seed = 0x9e3779b9u;
    auto random = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<double>(seed >> 8) / 16777216.0;
    };
    pluginbase::ColorEnvironment& env = pluginbase::colorEnvironment();
    // The colour environment is shared by the module, so the old model is kept and put back once
    // the dialog returns. In between, the document's value 1 stays 1 and any other value becomes
    // 2.
    const int32_t before = env.documentColorModel;
    env.documentColorModel = documentColorModel() == 1 ? 1 : 2;
    HostSwatchRef swatch = nullptr;
    // Counted before the dialog so that a notice sent while the swatch is being made can be
    // recognised. If the count goes from 7 to 8 meanwhile, that notice found no pending swatch,
    // and no further one may come for it.
    const uint64_t notices = p_.swatchListNotices;
    const bool saved =
        runToGradientSwatchDialog(suites, source, result, swatch, reverse, linear,
                                  toGradientLayoutDialogs(p_.pluginRef, source.source), random);
    env.documentColorModel = before;
    // Written back before the test of saved, so the order and type left in the two flags are
    // remembered even when no swatch was made.
    p_.preferences.GFToGradientReverseOrder = reverse;
    p_.preferences.GFToGradientLinear = linear;
    if (!saved) return;
    pluginbase::setUndoRedoNames("Create Gradient Swatch");
    p_.pendingNewSwatch = swatch;
    // A host that told of the new swatch while it was being made has sent its notice
    // already: the swatch is selected now rather than at some later change of the list.
    if (p_.swatchListNotices != notices) selectPendingSwatch(p_);
  }

  // A new gradient of the sampled stops as the active colour (the selection's fill or stroke).
  void applyToSelection() {
    const HostGradientSuite* gradients = sAIGradient;
    const auto* paint = static_cast<const HostPaintStyleSuite*>(gHeldSuites[kPaintStyleSlot]);
    if (gradients == nullptr || paint == nullptr) return;
    HostGradientHandle made = nullptr;
    // The host gradient is made empty and filled afterwards; until the stops are in, this method
    // is responsible for deleting it again.
    if (gradients->NewGradient(&made) != 0 || made == nullptr) return;
    // The stops are written in the document's colour model (the colour records convert to
    // the model of their environment).
    pluginbase::ColorEnvironment& env = pluginbase::colorEnvironment();
    const int32_t before = env.documentColorModel;
    env.documentColorModel = documentColorModel() == 1 ? 1 : 2;
    const bool written = writeToGradient(gradient_, made);
    env.documentColorModel = before;
    // A gradient that could not be filled is removed, so that a failed attempt leaves no stray
    // gradient in the document.
    if (!written) {
      gradients->DeleteGradient(made);
      return;
    }
    HostColor colour{};
    colour.kind = colorkind::kGradient;
    HostGradientStyle& g = colour.c.gradient;
    g.gradient = made;
    g.origin = {0, 0};
    g.angle = g.length = g.hiliteAngle = g.hiliteLength = 0;
    // The identity matrix, with origin, angle and lengths at zero, leaves the gradient without a
    // placement or transformation of its own.
    g.matrix = {1, 0, 0, 1, 0, 0};
    paint->SetActiveColor(&colour, 1);
  }

  static void drawPreview(ADMItemRef i, ADMDrawerRef drawer) {
    SamplingLineLink* self = of(i);
    admDrawerSuite->Clear(drawer);
    if (self == nullptr) return;
    const GradientModel& g = self->gradient_;
    // While the sampling is worked out again, and while nothing is sampled, a picture alone.
    if (self->pending_ || g.stops.empty()) {
      const ADMPoint at = self->pending_ ? ADMPoint{224, 45} : ADMPoint{210, 45};
      admDrawerSuite->DrawResPicture(drawer, self->p_.pluginRef,
                                     self->pending_ ? kWaitingPicture : kNoStopsPicture, &at);
      return;
    }
    admDrawerSuite->SetRGBColor(drawer, &kPreviewFrame);
    // One pixel larger than the ramp on each side: the ramp fills 20 to 520 by 23 to 63, leaving
    // the rest of this rectangle as its border.
    const ADMRect frame{19, 22, 521, 64};
    admDrawerSuite->FillRect(drawer, &frame);
    // The ramp, column by column, over a checkerboard where stops are transparent.
    const bool transparent = g.hasTransparentStop();
    for (int32_t x = 0; x < 500; ++x) {
      // Dividing by 499 makes the first column exactly 0 and the last exactly 1, so both end stops
      // are seen. A single stop has no span to cross, so position 0 is used throughout.
      const double t = g.stops.size() < 2 ? 0 : x / 499.0;
      uint16_t rgb[3] = {0, 0, 0};
      g.displayColorAt(t, rgb);
      const double alpha = transparent ? std::clamp(g.opacityAt(t), 0.0, 1.0) : 1.0;
      // An opaque column is one rectangle 40 high. With transparency it is cut into eight pieces
      // of 5, because the checkerboard behind it changes every 5 pixels.
      const int32_t step = transparent ? 5 : 40;
      for (int32_t y = 0; y < 40; y += step) {
        // Squares alternate between white and 80 per cent grey. Black at half opacity over a grey
        // square gives 0.8 x 65535 x 0.5 = 26214. At full opacity the background term is zero, so
        // the pattern vanishes.
        const double back = ((x / 5 + y / 5) % 2) != 0 ? 0.8 : 1.0;
        auto mix = [&](uint16_t v) {
          return static_cast<uint16_t>(std::lround(v * alpha + back * 65535 * (1 - alpha)));
        };
        const ADMRGBColor c{mix(rgb[0]), mix(rgb[1]), mix(rgb[2])};
        admDrawerSuite->SetRGBColor(drawer, &c);
        const ADMRect column{20 + x, 23 + y, 21 + x, 23 + y + step};
        admDrawerSuite->FillRect(drawer, &column);
      }
    }
    // A marker per stop below the ramp, framed as the Gradient Foundry's are.
    for (const GradientStop& st : g.stops) {
      // A ramp point of 500 is halfway: 250 pixels along, less 7 to centre the 13-wide marker, so
      // its left edge is at 263. Adding 0.5 before the floor rounds to the nearest pixel.
      const auto x = static_cast<int32_t>(20 + std::floor(st.rampPoint / 1000 * 500 + 0.5) - 7);
      const int32_t y = 43 + 21 + st.rowOffset;
      const ADMRGBColor edge{0x8080, 0x8080, 0x8080};
      admDrawerSuite->SetRGBColor(drawer, &edge);
      const ADMRect outer{x, y, x + 13, y + 21};
      admDrawerSuite->FillRect(drawer, &outer);
      const ADMRGBColor fill{st.displayColor[0], st.displayColor[1], st.displayColor[2]};
      admDrawerSuite->SetRGBColor(drawer, &fill);
      const ADMRect inner{x + 2, y + 8, x + 11, y + 19};
      admDrawerSuite->FillRect(drawer, &inner);
    }
    // Last the band in the panel's own colour, two thirds opaque, over the markers (filled
    // at its first use after start-up or a change of theme: the images come after the panel).
    if (ADMImageRef band = self->bandImage()) {
      // The flag keeps the fill to the first drawing after a change of theme. It is raised only
      // once the image exists, so a call made too early does not use up the fill.
      if (!self->bandFilled_) fillImageWithThemeColor(band);
      self->bandFilled_ = true;
      const ADMPoint at{0, 64};
      admDrawerSuite->DrawADMImage(drawer, band, &at);
    }
  }

  // The 540 x 24 band below the ramp, in the panel's theme colour.
  ADMImageRef bandImage() const {
    // The index is checked against the list's size, and null simply means that the preview is
    // drawn without the band.
    constexpr size_t kBandImage = 4;
    return kBandImage < p_.images.dirodava.size() ? p_.images.dirodava[kBandImage] : nullptr;
  }


  static void drawStopCount(ADMItemRef i, ADMDrawerRef drawer) {
    SamplingLineLink* self = of(i);
    admDrawerSuite->Clear(drawer);
    // Nothing is written while the stops are out of date or missing; the preview's picture already
    // tells the user why.
    if (self == nullptr || self->pending_ || self->gradient_.stops.empty()) return;
    const size_t n = self->gradient_.stops.size();
    admDrawerSuite->SetFont(drawer, 15);
    ADMRect r{};
    admItemSuite->GetLocalRect(i, &r);
    admDrawerSuite->DrawTextCentered(drawer, stopCountText(n).c_str(), &r);
    if (n > kRenderedStopLimit) {
      const ADMPoint at{295, 3};
      admDrawerSuite->DrawResPicture(drawer, self->p_.pluginRef, kStopLimitPicture, &at);
    }
  }

  // Above the host's stop limit the warning image's tip shows only over the image.
  static ADMBoolean trackStopCount(ADMItemRef i, ADMTrackerRef tracker) {
    SamplingLineLink* self = of(i);
    // The tip is set again as the pointer moves, since it depends on the position within the item;
    // off the image it becomes empty. At or below the limit no image is drawn, so the tip is not
    // touched.
    if (self != nullptr && self->gradient_.stops.size() > kRenderedStopLimit) {
      ADMPoint at{};
      admTrackerSuite->GetPoint(tracker, &at);
      admItemSuite->SetTipString(
          i, overStopCountWarning(self->gradient_.stops.size(), at.h, at.v) ? kStopLimitTip : "");
    }
    return admItemSuite->DefaultTrack(i, tracker);
  }

  // The palette entry only with node-only sampling and a gradient of two stops.
  static ADMBoolean trackMenuButton(ADMItemRef i, ADMTrackerRef tracker) {
    // The object is found through the dialog because the menu button is not given it as user data.
    // The entry is refreshed before the default tracking, which is what opens the menu, so the
    // user sees the present state.
    ADMDialogRef d = admItemSuite->GetDialog(i);
    auto* self = reinterpret_cast<SamplingLineLink*>(admDialogSuite->GetUserData(d));
    const bool on = self != nullptr && self->paletteAvailable();
    if (HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d); menu && flyoutMenus())
      flyoutMenus()->SetItemEnabled(menu, kPaletteEntry, on ? 1 : 0);
    return admItemSuite->DefaultTrack(i, tracker);
  }

  bool paletteAvailable() const {
    return p_.preferences.GANodeOnlySampling && gradient_.stops.size() >= 2;
  }

  // The stops as labelled swatches around the centre of the view.
  void createPalette() {
    // Tested again although the menu entry is disabled in the same case, so the method can be
    // called from elsewhere without that protection.
    if (!paletteAvailable()) return;
    HostRealRect view{};
    if (sAIDocumentView == nullptr || sAIDocumentView->GetDocumentViewBounds(nullptr, &view) != 0)
      return;
    PaletteSuites s;
    s.layers = static_cast<const HostLayerSuite*>(gHeldSuites[kLayerSlot]);
    s.frames = static_cast<const HostTextFrameSuite*>(gHeldSuites[kTextFrameSlot]);
    s.ranges = static_cast<const HostATETextRangeSuite*>(gHeldSuites[kATETextRangeSlot]);
    s.features = static_cast<const HostATECharFeaturesSuite*>(gHeldSuites[kATECharFeaturesSlot]);
    s.paint = static_cast<const HostTextEnginePaintSuite*>(gHeldSuites[kAIATEPaintSlot]);
    s.paints =
        static_cast<const HostATEApplicationPaintSuite*>(gHeldSuites[kATEApplicationPaintSlot]);
    HostArtHandle group = nullptr;
    // The middle of the visible area: a view from 100 to 500 across puts the palette's centre at
    // 300, where the user will see it without scrolling.
    createColorPalette(s, gradient_, (view.left + view.right) / 2, (view.top + view.bottom) / 2,
                       &group);
  }

  static void menuChosen(ADMDialogRef d, int32_t chosen) {
    auto* self = reinterpret_cast<SamplingLineLink*>(admDialogSuite->GetUserData(d));
    HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d);
    uint32_t id = 0;
    // The choice counts from 1 and the menu's positions from 0: a choice of 3 is position 2, the
    // preferences. Anything below 1 means nothing was chosen and would wrap to a huge position
    // when made unsigned.
    if (self == nullptr || chosen < 1 || !menu || !flyoutMenus() ||
        flyoutMenus()->GetItemIDAt(menu, static_cast<uint32_t>(chosen - 1), &id) != 0)
      return;
    HostBool enabled = 0;
    // A disabled entry is not carried out even if its position arrives here.
    if (flyoutMenus()->GetItemEnabled(menu, id, &enabled) != 0 || !enabled) return;
    AppContextScope context(self->p_.pluginRef);
    if (id == kPaletteEntry) self->createPalette();
    if (id == kPreferencesEntry) self->openPreferences();
  }

  static ADMBoolean selectToolOnClick(ADMItemRef i, ADMTrackerRef tracker) {
    SamplingLineLink* self = of(i);
    // Acts on the release and only while another tool is in use, so clicking again does not
    // restart a tool already active. The tool is asked for through the host, so its usual
    // selection messages bring the panel's items up.
    if (self != nullptr && admTrackerSuite->GetAction(tracker) == kMouseUp && !self->active_ &&
        sAITool != nullptr)
      sAITool->SetSelectedToolByName(kToolName);
    return admItemSuite->DefaultTrack(i, tracker);
  }


  // The preferences are copied into the tool with each message, so a change in the dialog or the
  // panel counts from the next movement on. The zoom is held at 1e-6 or more, to keep zero out of
  // the tool's arithmetic.
  LineToolInput input(const HostToolMessage& m) {
    LineToolSettings& s = tool_.settings;
    const TracewisePreferences& prefs = p_.preferences;
    s.ignoreShortDrags = prefs.GAIgnoreShortDrags;
    s.dragStartsNewLine = prefs.GADraggingStartsNewLine;
    s.dragCreatesTwoNodeLine = prefs.GADraggingCreatesTwoPointLine;
    s.nodeOnlySampling = prefs.GANodeOnlySampling;
    s.zoom = std::max(currentViewZoom(p_), 1e-6);
    s.constrainAngle = p_.constrainAngle;
    LineToolInput in;
    in.point = {m.cursor.h, m.cursor.v};
    const HostRealPoint snapped = snapCursor(m, kSnapControl);
    in.snapped = {snapped.h, snapped.v};
    // Either source is enough: the key's state now, or the modifiers recorded with the event. A
    // key that only one of them reports still counts.
    in.alt = pluginbase::isKeyDown(VK_MENU) || (m.event.modifiers & kHostAltKey) != 0;
    in.shift = pluginbase::isKeyDown(VK_SHIFT) || (m.event.modifiers & kHostShiftKey) != 0;
    in.escape = pluginbase::isKeyDown(VK_ESCAPE);
    in.keyA = pluginbase::isKeyDown('A');
    in.keyC = pluginbase::isKeyDown('C');
    return in;
  }

  // Carries out what the tool asked for, in an order that matters: the record is dealt with before
  // the samples, and the samples before the redraw, so the drawing shows the finished state. The
  // error returned is that of writing the record.
  HostErr apply(const LineToolEffects& fx) {
    HostErr e = 0;
    if (fx.writeRecord != nullptr) {
      e = writeSamplingLine(arraySuite(), tool_.line());
      // The undo text is set only after a successful write, so the menu does not name a step that
      // was not made.
      if (e == 0) pluginbase::setUndoRedoNames(fx.writeRecord);
    }
    if (fx.removeRecord) {
      removeSamplingLineRecord();
      pluginbase::setUndoRedoNames(kRemoveSamplingLineUndo);
    }
    // Clearing comes before marking because clearSamples() lowers pending_; the other way round, a
    // message asking for both would lose the waiting state.
    if (fx.clearSamples) clearSamples();
    // Raises the flag without starting the timer: the waiting state holds during a gesture, and
    // the sampling runs once an effect asks for the recalculation.
    if (fx.markPending) pending_ = true;
    if (fx.recalculate) requestRecalculation();
    TracewisePreferences& prefs = p_.preferences;
    if (fx.toggleOutline) prefs.GAAnnotateWithOutline = !prefs.GAAnnotateWithOutline;
    // Steps through the six colours and from 5 back to 0. Testing for 5 or more also brings a
    // stored value that is too large back into range.
    if (fx.nextAnnotationColor)
      prefs.GAAnnotationColor = prefs.GAAnnotationColor >= 5 ? 0 : prefs.GAAnnotationColor + 1;
    if (fx.hideCursorTip) expireCursorTip(p_, 0);
    if (fx.redraw) {
      invalidateAnnotations(p_);
      if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
    }
    if (fx.cursor != 0) setToolCursor(p_, fx.cursor);
    if (fx.keyHint >= 0)
      broadcastToolKeys(p_, kSamplingLineToolCode, static_cast<uint8_t>(fx.keyHint));
    updateInfo();
    return e;
  }

  void updateInfo() {
    if (sAITool == nullptr) return;
    // The values are passed as addresses into this vector, so it must live until the call returns.
    // Six values fill the full set of fields; any other count is treated as the position alone,
    // and at least two are needed.
    const std::vector<double> v = tool_.infoValues();
    if (v.size() == 6) {
      // The list of fields ends with -1, and each field takes the value at the same place in the
      // second array, so the two must be kept in step.
      const int32_t vars[] = {15, 16, 2, 3, 5, 4, -1};
      const void* values[] = {&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]};
      sAITool->SetToolInfoVarValues(vars, values);
    } else {
      const int32_t vars[] = {15, 16, -1};
      const void* values[] = {&v[0], &v[1]};
      sAITool->SetToolInfoVarValues(vars, values);
    }
  }

  // The flag and the timer belong together: a timer firing with the flag down does nothing, and a
  // flag without the timer leaves the panel waiting.
  void requestRecalculation() {
    pending_ = true;
    p_.startTimer(p_.gaRecalculateTimer);
  }

  // The raster and the sampled gradient dropped; the panel shows that nothing is sampled.
  void clearSamples() {
    // Lowering the flag also cancels a request whose timer is already running, since recalculate()
    // then returns at once.
    pending_ = false;
    raster_ = {};
    gradient_ = {};
    invalidatePreview();
    updateButtons();
  }

  SamplingSettings samplingSettings() const {
    const TracewisePreferences& prefs = p_.preferences;
    SamplingSettings s;
    s.fidelity = prefs.GAFidelity;
    s.smoothness = prefs.GASmoothness;
    s.allowTransparency = prefs.GAAllowTransparency;
    s.forceGrayscale = prefs.GAForceGrayscale;
    s.autoCrop = prefs.GAAutoCrop;
    s.nodeOnlySampling = prefs.GANodeOnlySampling;
    s.nodeAveraging = prefs.GAAverageNodeSampling;
    s.documentColorModel = documentColorModel();
    return s;
  }

  static HostDocumentHandle currentDocument() {
    HostDocumentHandle document = nullptr;
    if (sAIDocument == nullptr || sAIDocument->GetDocument(&document) != 0) return nullptr;
    return document;
  }

  // Lengths are compared too, as both ends are given: a line with one more node differs, and two
  // empty lines are equal. Coordinates are matched exactly, with no tolerance, so the smallest
  // move counts as a change.
  static bool sameLine(const std::vector<LinePoint>& a, const std::vector<LinePoint>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const LinePoint& p, const LinePoint& q) { return p.x == q.x && p.y == q.y; });
  }

  bool emblemActive() const {
    return emblemSequenceActive(tool_.line(), tool_.constructing(),
                                p_.preferences.GANodeOnlySampling, gradient_.stops, emblemCounter_);
  }

  // Black stripes thickening over the view, then the view black with the sun fading in and,
  // at the end, shrinking away.
  void drawEmblem(HostAnnotatorDrawer drawer) {
    constexpr HostRGBColor kBlack{0, 0, 0}, kSun{65535, 21331, 0};
    const int32_t w = p_.tool.annotationRect.right, h = p_.tool.annotationRect.bottom;
    const double c = static_cast<double>(emblemCounter_);
    sAIAnnotatorDrawer->SetColor(drawer, &kBlack);
    sAIAnnotatorDrawer->SetOpacity(drawer, 1.0);
    if (emblemCounter_ < 300) {
      // The stripes grow in number and in width. In a view 1000 wide at step 200 there are 200 of
      // them, each from 3 to 23 wide: a random part of up to 20, plus 1, plus 2. Each stripe takes
      // two draws from the plug-in's shared generator.
      const double t = (w / 100.0) * (c / 100.0);
      for (uint64_t i = 0; i < emblemCounter_; ++i) {
        const double x = p_.twisterReals(p_.twister) * w;
        const double width = p_.twisterReals(p_.twister) * t + 1 + c / 100;
        const HostViewRect stripe{static_cast<int32_t>(x), 0, static_cast<int32_t>(x + width), h};
        sAIAnnotatorDrawer->DrawRect(drawer, &stripe, 1);
      }
      return;
    }
    const HostViewRect all{0, 0, w, h};
    sAIAnnotatorDrawer->DrawRect(drawer, &all, 1);
    // Full size up to step 800, then the square of what is left of the last hundred steps: at 850
    // the factor is 0.5 squared, or 0.25.
    const double shrink = c < 800 ? 1 : (1 - (c - 800) / 100) * (1 - (c - 800) / 100);
    const double f = (w / 2.0 / 403.8944) * shrink;
    const double ox = w / 2.0, oy = h / 2.0 - kEmblemDiscRadius * f;
    std::vector<HostViewPoint> points{
        {static_cast<int32_t>(std::lround(ox)), static_cast<int32_t>(std::lround(oy))}};
    for (const LinePoint& q : emblemOutline())
      points.push_back({static_cast<int32_t>(std::lround(ox + q.x * f)),
                        static_cast<int32_t>(std::lround(oy + q.y * f))});
    // Invisible up to step 350, half opaque at 550 and full from 750 on; the clamp holds the value
    // at the ends of that range.
    sAIAnnotatorDrawer->SetOpacity(drawer, std::clamp((c - 350) / 400, 0.0, 1.0));
    sAIAnnotatorDrawer->SetColor(drawer, &kSun);
    sAIAnnotatorDrawer->DrawPolyBezier(drawer, points.data(), kEmblemSegments, 1);
  }

  HostViewPoint toView(const LinePoint& q) const { return artworkToView(p_, {q.x, q.y}); }

  // Nodes as square frames (node 0 framed twice), segments stopping at the frames, and the
  // rubber band while drawing.
  void drawLine(HostAnnotatorDrawer drawer) const {
    const std::vector<LinePoint>& line = tool_.line();
    const int32_t s = static_cast<int32_t>(4 * p_.uiScale);
    // The frame's half size is fixed on screen, so it is divided by the zoom to get the length in
    // artwork units: 4 pixels at a zoom of 2 are 2 units. The lower limit avoids a division by
    // zero.
    const double b = s / std::max(currentViewZoom(p_), 1e-6);
    for (size_t i = 0; i < line.size(); ++i) {
      const HostViewPoint v = toView(line[i]);
      const HostViewRect frame{v.h - s, v.v - s, v.h + s, v.v + s};
      sAIAnnotatorDrawer->DrawRect(drawer, &frame, 0);
      if (i == 0) {
        const HostViewRect inner{v.h - s + 1, v.v - s + 1, v.h + s - 1, v.v + s - 1};
        sAIAnnotatorDrawer->DrawRect(drawer, &inner, 0);
      }
    }
    auto segment = [&](const LinePoint& from, const LinePoint& to, bool stopBefore) {
      const double dx = to.x - from.x, dy = to.y - from.y, d = std::hypot(dx, dy);
      // Segments too short to show between the frames are skipped, which also keeps coincident
      // nodes from dividing by zero. With a margin of 2, a segment 10 long is drawn from 2 to 8,
      // and one of 4 or less not at all.
      if (d <= (stopBefore ? 2 * b : b)) return;
      const double ux = dx / d, uy = dy / d, end = stopBefore ? d - b : d;
      drawAnnotationLine(p_, drawer, {from.x + ux * b, from.y + uy * b},
                         {from.x + ux * end, from.y + uy * end});
    };
    for (size_t i = 1; i < line.size(); ++i) segment(line[i - 1], line[i], true);
    // The rubber band runs right up to the pointer, where there is no frame to stop at, and is
    // drawn only when the hover kind is 0.
    if (tool_.constructing() && tool_.hover().kind == 0 && !line.empty())
      segment(line.back(), tool_.rubberPoint(), false);
  }

  TracewiseNeoPlugin& p_;
  SamplingLineTool tool_;
  bool active_ = false, pending_ = false, ignoreNextArtChange_ = false, bandFilled_ = false;
  uint64_t emblemCounter_ = 0;
  // Held only for comparison with the current document; it is not used to reach the document.
  HostDocumentHandle document_ = nullptr;
  // Kept after sampling so that resample() can work without a new capture; clearSamples() empties
  // it together with the gradient.
  SamplingRaster raster_;
  GradientModel gradient_;
  ADMDialogRef dialog_ = nullptr;
};

}  // namespace

// The callbacks share ownership of the link, which keeps it alive for as long as the plug-in
// object holds them. The panel's raw user-data pointer relies on that.
void installSamplingLineTool(TracewiseNeoPlugin& plugin) {
  auto link = std::make_shared<SamplingLineLink>(plugin);
  linkTool(plugin, kToolName, kAnnotatorName, link, [link] { return link->openToolOptions(); });
  plugin.gaRecalculateTimer.go = [link] { return link->recalculate(); };
  for (pluginbase::PanelRow& row : plugin.panels)
    if (pluginbase::sameName(row.name, kPanelName))
      row.build = [link](ADMDialogRef d) { return link->buildPanel(d); };
  // The swatch a save made is selected once the host has taken it into its list.
  TracewiseNeoPlugin* shell = &plugin;
  // The count rises before the selection is tried, so saveToSwatch() can tell that a notice came
  // during its dialog even though no swatch was pending yet.
  chainNotifier(plugin, "AI Swatch List Changed Notifier", [shell] {
    ++shell->swatchListNotices;
    selectPendingSwatch(*shell);
  });
  chainNotifier(plugin, "AI UI Brightness Changed Notifier", [link] { link->themeChanged(); });
  // Only the Apply button depends on the selection, and only while the tool is in use, so notices
  // at other times cost nothing.
  chainNotifier(plugin, "AI Art Selection Changed Notifier", [link] {
    if (link->active()) link->updateButtons();
  });
  for (const char* type : {"AI Command Notifier: After Undo", "AI Command Notifier: After Redo"})
    chainNotifier(plugin, type, [link] {
      // An inactive tool ignores undo and redo, as select() reads the document's line afresh in
      // any case.
      if (link->active()) link->reset();
    });
  // All three kinds of change make the held raster out of date, so they share one handler, which
  // tests for itself whether the tool is active.
  for (const char* type :
       {"AI Art Properties Changed Notifier", "AI Document Color Model Changed Notifier",
        "AI Art Custom Color Changed Notifier"})
    chainNotifier(plugin, type, [link] { link->artChanged(); });
}

}  // namespace tracewise
