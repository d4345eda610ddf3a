// The main panel's resolution row with its custom-resolution dialog, the four favourite
// buttons, and the contour section with its four presets.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "MainPanel_p.h"
#include "eve/Layout.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

using namespace mainpanel;

namespace {

constexpr const char* kFavoriteTip =
    "User-defined favorite (Alt-click to define using effects of selected art)";
constexpr const char* kPresetTip =
    "User-defined curve preset (Alt-click to define using current curve)";
constexpr const char* kDefineFavoriteAlert =
    "To set a user-defined favorite, only one object must be selected, and it must contain at "
    "least one Vestora-controlled effect.";
constexpr const char* kChangeContour = "Change Contour";
constexpr uint32_t kAllTrackerEvents = 0x40000;
constexpr uint32_t kContourAreaMask = 0x08060006;
// Grid pictures: enabled, disabled, and both under dark graphs.
constexpr int32_t kGridPictures[2][2] = {{2005, 2007}, {2009, 2011}};
constexpr ADMRGBColor kWhite{65535, 65535, 65535};
constexpr ADMRGBColor kLightGrey{58112, 58112, 58112};
constexpr ADMRGBColor kBlack{0, 0, 0};

// The result can be null, so callers check it before using the item. The rectangle is a by-value
// copy, so taking its address for the suite call leaves the caller's rectangle alone.
ADMItemRef createItem(ADMDialogRef d, int32_t id, const char* type, ADMRect r) {
  return admDialogSuite->CreateItem(d, id, type, &r, nullptr, 0, 0);
}

// Accepts null so that the result of createItem can be passed straight in. The label is also
// disabled, as it takes no input.
void setStaticText(ADMItemRef i, const char* text) {
  if (!i) return;
  admItemSuite->SetText(i, text);
  admItemSuite->Enable(i, 0);
}

void setIntText(ADMItemRef i, int32_t value) {
  // Sixteen bytes hold the longest 32-bit value, "-2147483648", which needs 11 characters and the
  // terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  admItemSuite->SetText(i, text);
}

void setResolution(VestoraPanels& p, double ppi) {
  if (p.services.setDocumentRasterResolution)
    p.services.setDocumentRasterResolution(static_cast<int32_t>(ppi));
}

// ---- Theme ----

bool darkInterface() {
  const HostThemeSuite* theme = sAITheme;
  return theme && theme->IsDarkUI();
}

// The preference counts only under a dark interface. A missing preference suite or a failed read
// means light graphs, so the drawing code always gets a definite answer.
bool darkGraphs() {
  if (!darkInterface()) return false;
  HostBool on = 0;
  if (!sAIPreference || sAIPreference->GetBooleanPreference(nullptr, "BrivelDarkGraphs", &on) != 0)
    return false;
  return on != 0;
}

// A panel theme colour (0 face, 3 field text, 4 field background) as 16-bit components.
ADMRGBColor themeColor(int32_t index, double scale = 1) {
  // White is the fallback when the theme suite is absent.
  HostThemeColor c{1, 1, 1, 1};
  if (const HostThemeSuite* theme = sAITheme) theme->GetUIComponentColor(1, index, &c);
  auto channel = [&](double v) {
    // Clamping before the conversion keeps the result within 16 bits for any scale. A component of
    // 1.0 at scale 0.88 gives 57670, the fraction being dropped.
    return static_cast<uint16_t>(std::clamp(v * scale, 0.0, 1.0) * 65535);
  };
  return {channel(c.red), channel(c.green), channel(c.blue)};
}

// Blends 60% of theme colour 0 with 40% of theme colour 4 as the background of disabled graphs. A
// face of 0.5 and a field background of 1.0 give 0.7, or 45874. Both start as white, so without a
// theme suite the result is white.
ADMRGBColor dimmedColor() {
  HostThemeColor a{1, 1, 1, 1}, b{1, 1, 1, 1};
  if (const HostThemeSuite* theme = sAITheme) {
    theme->GetUIComponentColor(1, 0, &a);
    theme->GetUIComponentColor(1, 4, &b);
  }
  auto mix = [](double x, double y) {
    return static_cast<uint16_t>(std::clamp(0.6 * x + 0.4 * y, 0.0, 1.0) * 65535);
  };
  return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

// The colour stays set in the drawer afterwards, so code that draws something else next must set
// its own colour first.
void fill(ADMDrawerRef drawer, const ADMRect& r, ADMRGBColor colour) {
  admDrawerSuite->SetRGBColor(drawer, &colour);
  admDrawerSuite->FillRect(drawer, &r);
}

// A rectangle narrower than twice the inset comes out inverted. Callers that divide by the
// resulting width have to check it.
ADMRect inset(ADMRect r, int32_t by) {
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The plot colour of contours: the field text colour, under dark graphs the text colour.
void setPlotColor(ADMDrawerRef drawer, bool dark) {
  if (dark) {
    admDrawerSuite->SetADMColor(drawer, 15);
  } else {
    ADMRGBColor c = themeColor(3);
    admDrawerSuite->SetRGBColor(drawer, &c);
  }
}

// Fills one pixel in the drawer's current colour, so setPlotColor has to run before a series of
// dots.
void dot(ADMDrawerRef drawer, int32_t x, int32_t y) {
  ADMRect r{x, y, x + 1, y + 1};
  admDrawerSuite->FillRect(drawer, &r);
}

// The right and bottom edges lie outside, matching the extent of the rectangle. The track procs
// use this to ignore a click whose button is released away from the item.
bool insideLocalRect(ADMItemRef item, ADMTrackerRef tracker) {
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  ADMPoint pt{};
  admTrackerSuite->GetPoint(tracker, &pt);
  return pt.h >= r.left && pt.h < r.right && pt.v >= r.top && pt.v < r.bottom;
}

void showAddPresetCursor(ADMItemRef item) {
  if (admBasicSuite)
    admBasicSuite->SetPlatformCursor(admItemSuite->GetPluginRef(item), kAddPresetCursor);
}

// ---- Resolution row ----

void resolutionNotify(ADMItemRef item, ADMNotifierRef notifier) {
  // The default handling runs first, and the value is read from the item only afterwards.
  admItemSuite->DefaultNotify(item, notifier);
  VestoraPanels* p = currentPanels();
  if (!p || !userChanged(notifier)) return;
  AppContextScope context(p->plugin);
  // The field shows the resolution divided by documentScale, so the scale is multiplied back in
  // here. With a scale of 10, an entry of 30 sets the document to 300.
  setResolution(*p, admItemSuite->GetIntValue(item) * p->documentScale);
}

// Installed on item 1 of the custom-resolution dialog. It stores the number, applies it to the
// document and relabels the panel button. The default handling comes last here, unlike in the
// other notify procs, so that the number field is read before the dialog can be closed.
void customResolutionOK(ADMItemRef item, ADMNotifierRef notifier) {
  VestoraPanels* p = currentPanels();
  if (p && userChanged(notifier)) {
    ADMDialogRef dialog = admItemSuite->GetDialog(item);
    const int32_t v = admItemSuite->GetIntValue(admDialogSuite->GetItem(dialog, 4));
    // Set by customResolutionNotify before it opened the dialog; it says which of the two buttons
    // is being redefined.
    const int32_t which = p->editedCustomResolution;
    // customResolution yields a reference, so this assignment changes the stored value that later
    // plain clicks apply. The stored number is unscaled.
    p->customResolution(which) = v;
    setResolution(*p, v * p->documentScale);
    if (ADMItemRef button = panelItem(*p, item::kCustomRes1 + which)) {
      setIntText(button, v);
      admItemSuite->Invalidate(button);
    }
  }
  admItemSuite->DefaultNotify(item, notifier);
}

// Prepares the dialog before it is used: item 1 gets the OK handler and item 4 is the number
// field. It returns 0 on every path, so a missing panel or field does not report an error.
ADMErr initCustomResolutionDialog(ADMDialogRef dialog) {
  VestoraPanels* p = currentPanels();
  if (!p) return 0;
  admItemSuite->SetNotifyProc(admDialogSuite->GetItem(dialog, 1), customResolutionOK);
  ADMItemRef field = admDialogSuite->GetItem(dialog, 4);
  if (!field) return 0;
  admItemSuite->SetUnits(field, 0);
  admItemSuite->ShowUnits(field, 0);
  // The same limits as the resolution field in the main panel, 1 to 2400, so both ways of entering
  // a resolution accept the same range.
  admItemSuite->SetMinIntValue(field, 1);
  admItemSuite->SetMaxIntValue(field, 2400);
  admItemSuite->SetIntValue(field, p->customResolution(p->editedCustomResolution));
  admItemSuite->Activate(field, 1);
  // With the old number selected, typing replaces it at once.
  admItemSuite->SelectAll(field);
  return 0;
}

// Shared by both custom-resolution buttons. A plain click applies the button's stored resolution,
// an Alt-click opens the dialog to change it.
void customResolutionNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  VestoraPanels* p = currentPanels();
  if (!p || !userChanged(notifier)) return;
  // Button ids are consecutive, so the difference is 0 or 1 and serves as the index for
  // customResolution.
  const int32_t which = admItemSuite->GetID(item) - item::kCustomRes1;
  if (altDown()) {
    // Must be set before the dialog runs, because both its init proc and its OK handler read it to
    // find the value they work on.
    p->editedCustomResolution = which;
    Eve::runModalLayout(p->plugin, "CustomResolution", kCustomResolutionLayoutID,
                        initCustomResolutionDialog);
  } else {
    AppContextScope context(p->plugin);
    setResolution(*p, p->customResolution(which) * p->documentScale);
  }
  // Runs after either branch, so the text is refreshed after a plain click and after the dialog
  // alike.
  if (p->services.updatePanelResolutionText) p->services.updatePanelResolutionText();
}

// ---- Favourite buttons ----

void favoriteDraw(ADMItemRef item, ADMDrawerRef drawer) {
  // Paint order matters in this proc: background, then preview, then either the frame or the veil.
  // The veil has to come after the preview because it is meant to cover it.
  admItemSuite->DefaultDraw(item, drawer);
  VestoraPanels* p = currentPanels();
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  const bool enabled = admItemSuite->IsEnabled(item) != 0;
  const bool dark = darkInterface();
  fill(drawer, r, enabled && dark ? kLightGrey : kWhite);
  // Checked only after the background is filled, so the button is still painted when there is no
  // panel.
  if (!p) return;
  const int n = admItemSuite->GetID(item) - item::kFirstFavorite;
  if (p->services.favoritePreview)
    if (ADMImageRef preview = p->services.favoritePreview(n)) {
      // Leaves a margin of four units between the button's edge and the preview.
      ADMPoint at{r.left + 4, r.top + 4};
      admDrawerSuite->DrawADMImage(drawer, preview, &at);
    }
  if (enabled) {
    admDrawerSuite->SetRGBColor(drawer, &kBlack);
    // An enabled button gets a black frame. A disabled one gets the veil image instead, index 0
    // for a dark interface and 1 for a light one.
    admDrawerSuite->DrawRect(drawer, &r);
  } else if (ADMImageRef veil = p->favoriteVeilImages[dark ? 0 : 1]) {
    ADMPoint at{r.left, r.top};
    admDrawerSuite->DrawADMImage(drawer, veil, &at);
  }
}

// Stores selected art as favourite n. The art must have at least one editor kind; with nothing
// selected, or art without such an effect, the stored favourite is left as it was and the alert is
// shown.
void defineFavorite(VestoraPanels& p, int n) {
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  bool defined = false;
  HostArtHandle art = nullptr;
  if (count > 0 && sAIArtSet->IndexArtSet(set, count - 1, &art) == 0 && art) {
    if (editorKindsOf(art).any()) {
      // The preview's temporary art stays out of the undo history.
      if (sAIUndo) sAIUndo->SetSilent(1);
      if (p.services.defineFavoriteFromArt) p.services.defineFavoriteFromArt(n, art);
      // The button shows a preview of the favourite, so it is redrawn once the definition has
      // changed.
      redrawItem(p, item::kFirstFavorite + n);
      updateMainPanelState(p);
      defined = true;
    }
  }
  // The set belongs to this function and is released on both the success and the failure path,
  // before the alert appears.
  if (set) sAIArtSet->DisposeArtSet(&set);
  if (!defined) showAlert(kDefineFavoriteAlert);
}

// Adds the applied favourite to the action being recorded. It does nothing when the action suite
// is missing, the recording state cannot be read, or no recording is under way.
void recordApplyFavorite(int n) {
  const HostActionManagerSuite* actions = sAIActionManager;
  HostBool recording = 0;
  if (!actions || actions->InRecordMode(&recording) != 0 || !recording) return;
  HostActionParamValue value = nullptr;
  if (actions->NewActionParamValue(&value) != 0) return;
  actions->SetInteger(value, static_cast<uint32_t>(hostCode("code")), 5);
  // The recorded index counts from one, so the first favourite, n = 0, is written as 1. Code that
  // plays the action back has to subtract one again.
  actions->SetInteger(value, static_cast<uint32_t>(hostCode("indx")), n + 1);
  actions->RecordActionEvent("brivel_vestora_applyudf", 0, value);
  // The parameter value was created here and must be deleted here, after the event has been
  // recorded with it.
  actions->DeleteActionParamValue(value);
}

// Acts on button-up inside the item, so dragging off before releasing cancels the click. Alt
// defines the favourite, otherwise it is applied. Other events with Alt held show the add cursor,
// which is how the pointer announces what a click would do.
ADMBoolean favoriteTrack(ADMItemRef item, ADMTrackerRef tracker) {
  VestoraPanels* p = currentPanels();
  if (!p || !admItemSuite->IsEnabled(item)) return 0;
  const int n = admItemSuite->GetID(item) - item::kFirstFavorite;
  if (admTrackerSuite->GetAction(tracker) == kButtonUp && insideLocalRect(item, tracker)) {
    AppContextScope context(p->plugin);
    if (altDown()) {
      defineFavorite(*p, n);
    } else {
      applyFavoriteToTargets(*p, n, true);
      // Only applying is recorded as an action; defining a favourite is not.
      recordApplyFavorite(n);
    }
    // The click is fully handled at this point, so tracking ends.
    admTrackerSuite->Abort(tracker);
  } else if (altDown()) {
    showAddPresetCursor(item);
  }
  return 0;
}

// ---- Contour section ----

// Hands the panel's contour to the current editor and writes its art's contour effect
// (removed when the contour is the identity and `removeIdentity` is set).
void giveContourToEditor(VestoraPanels& p, bool removeIdentity) {
  // The target index may be negative or past the end of targetEditors, in which case there is
  // nothing to write to. The sign is tested before the cast to size_t below, which would turn a
  // negative index into a huge one.
  if (p.currentTarget < 0 || p.currentTarget >= static_cast<int32_t>(p.targetEditors.size()))
    return;
  TargetEditors& record = p.targetEditors[static_cast<size_t>(p.currentTarget)];
  EditableLE* editor = record.current();
  if (!editor || !editor->contour()) return;
  // The editor receives the mode, the points and the map together, so it holds the complete state
  // of the panel's contour before any effect is written from it.
  editor->setContourUsesPoints(p.contourControl.contour.usesPoints != 0);
  editor->setContourPoints(p.contourControl.contour.curve);
  editor->setContourMap(p.contourControl.contour.map);
  // Only loading a preset asks for removal. Curve edits pass false, so a contour that happens to
  // be the identity while it is being edited keeps its effect.
  if (removeIdentity && p.contourControl.contour.isIdentity()) {
    if (p.services.removeContourEffect) p.services.removeContourEffect(record.art);
  } else if (p.services.applyContourEffect) {
    // Either the editor or the art itself can demand rasterizing; one of them is enough.
    const bool flag = editor->contourRequiresRasterize() || artNeedsContourRasterize(p, record.art);
    p.services.applyContourEffect(record.art, flag, *editor->contour());
  }
  if (sAIUndo) pluginbase::setUndoRedoNames(kChangeContour);
}

// Keeps the selection on an existing point after the curve was replaced. With point 8 selected, a
// two-point curve moves the selection to point 1. Lower values, including negative ones, stay as
// they are.
void clampSelectedPoint(VestoraPanels& p) {
  p.contourControl.selected =
      std::min<int32_t>(p.contourControl.selected, p.contourControl.contour.curve.pointCount - 1);
}

// Sets both radios explicitly, so that exactly one is on whenever the mode changes by something
// other than a click on them. An item that does not exist is skipped.
void setModeRadios(VestoraPanels& p, bool curve) {
  if (ADMItemRef r = panelItem(p, item::kCurveMode)) admItemSuite->SetBooleanValue(r, curve);
  if (ADMItemRef r = panelItem(p, item::kMapMode)) admItemSuite->SetBooleanValue(r, !curve);
}

void curveModeNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  VestoraPanels* pp = currentPanels();
  if (!pp || !userChanged(notifier)) return;
  VestoraPanels& p = *pp;
  AppContextScope context(p.plugin);
  Contour& c = p.contourControl.contour;
  // Three cases follow. Coming from freehand mode, the points are brought into line with the map.
  // A Shift-click while already in curve mode resets the curve. A plain click in curve mode
  // changes nothing.
  if (!c.usesPoints) {
    c.usesPoints = 1;
    uint8_t fromPoints[256];
    buildContourMap(c.curve, fromPoints);
    // The points survive a visit to freehand mode. If they still produce the same map, nothing was
    // drawn by hand, so they are kept exactly and the art is not touched.
    if (std::memcmp(fromPoints, c.map, sizeof fromPoints) != 0) {
      // A freehand map that the points do not reproduce: sample it at nine inputs.
      c.curve.pointCount = 9;
      // Samples at inputs 0, 32 and so on up to 224. The ninth point sits at 255 because 256 would
      // be past the end of the map.
      for (int i = 0; i < 8; ++i) c.curve.points[i] = {static_cast<int16_t>(32 * i), c.map[32 * i]};
      c.curve.points[8] = {255, c.map[255]};
      // Nine points rarely reproduce a freehand map exactly, so the map is rebuilt from them.
      // Otherwise the plot and the effect would disagree with the points shown.
      buildContourMap(c.curve, c.map);
      giveContourToEditor(p, false);
    }
    clampSelectedPoint(p);
    redrawItem(p, item::kContourArea);
  } else if (shiftDown()) {
    // The curve is already the default one, so returning here avoids writing the effect again and
    // naming an undo step for no change.
    if (isIdentityCurve(c.curve) && c.curve.pointCount == 2) return;
    setDefaultCurve(c.curve);
    // The map must match the reset curve, and the default maps each value to itself.
    for (int i = 0; i < 256; ++i) c.map[i] = static_cast<uint8_t>(i);
    giveContourToEditor(p, false);
    p.contourControl.selected = 0;
    redrawItem(p, item::kContourArea);
  }
}

void mapModeNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  VestoraPanels* p = currentPanels();
  // Clicking the radio while already in freehand mode does nothing.
  if (!p || !userChanged(notifier) || !p->contourControl.contour.usesPoints) return;
  // Only the mode flag changes. The map keeps the shape the points gave it, and the points are
  // kept so that curveModeNotify can compare against them later. The editor is not told until the
  // contour is next committed.
  p->contourControl.contour.usesPoints = 0;
  redrawItem(*p, item::kContourArea);
}

void hideSectionNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  VestoraPanels* p = currentPanels();
  if (!p || !userChanged(notifier)) return;
  setPanelExpansion(*p, 1, true);
}

// Each line gets a box 14 units high. The second starts at 28 rather than 14, which leaves one
// blank line below the heading.
void notInstalledDraw(ADMItemRef item, ADMDrawerRef drawer) {
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  admDrawerSuite->SetADMColor(drawer, 15);
  const struct {
    const char* text;
    int32_t top;
  } lines[] = {{"Tintwell is not installed.", 0},
               {"Please use the Brivel Manager to install,", 28},
               {"allowing contours to be controlled", 42},
               {"in various Live Effects.", 56}};
  for (const auto& line : lines) {
    ADMRect box{r.left, r.top + line.top, r.right, r.top + line.top + 14};
    admDrawerSuite->DrawTextCentered(drawer, line.text, &box);
  }
}

// Draws the frame, background and grid for every state, then the curve only if the item is
// enabled, and the point handles only in curve mode.
void contourAreaDraw(ADMItemRef item, ADMDrawerRef drawer) {
  VestoraPanels* p = currentPanels();
  if (!p) return;
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  const bool enabled = admItemSuite->IsEnabled(item) != 0;
  const bool dark = darkGraphs();
  admDrawerSuite->DrawSunkenRect(drawer, &r);
  if (dark) {
    // Under dark graphs the outer ring is slightly darker than the face. The second fill covers
    // all but that one-unit ring.
    fill(drawer, inset(r, 1), themeColor(0, 0.88));
    fill(drawer, inset(r, 2), themeColor(0));
  } else {
    fill(drawer, inset(r, 2), enabled ? kWhite : dimmedColor());
  }
  const ADMRect plot = inset(r, 2);
  // Confines the grid, the curve and the handles to the plot, since handles near an edge would
  // otherwise run over the frame.
  admDrawerSuite->SetClipRect(drawer, &plot);
  ADMPoint at{plot.left, plot.top};
  admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(item),
                                 kGridPictures[dark ? 1 : 0][enabled ? 0 : 1], &at);
  if (!enabled) return;
  setPlotColor(drawer, dark);
  const int32_t w = plot.right - plot.left;
  // Guards the divisions by w below.
  if (w <= 0) return;
  const bool flipped = p->contourControl.flipped;
  // Scales a map value of 0 to 255 to the plot height, rounding to nearest; the plot is treated as
  // square, so its width serves for both axes. With w = 128, value 128 lands 64 above the bottom,
  // or 63 above it when flipped.
  auto yOf = [&](int32_t value) {
    return flipped ? plot.bottom + (w * value + 128) / 256 - w + 1
                   : plot.bottom - (w * value + 128) / 256;
  };
  for (int32_t i = 0; i < w; ++i) {
    // Flipping mirrors the horizontal axis as well, so the first column shows the last sample.
    const int32_t column = flipped ? w - 1 - i : i;
    // Picks the map entry for each column. At a width of 128 this takes every second entry: column
    // 1 reads entry 2 and column 127 reads entry 254.
    dot(drawer, plot.left + i, yOf(p->contourControl.contour.map[(w / 2 + 256 * column) / w]));
  }
  if (!p->contourControl.contour.usesPoints) return;
  const ContourCurve& curve = p->contourControl.contour.curve;
  for (int32_t k = 0; k < curve.pointCount && k < ContourCurve::kMaxPoints; ++k) {
    const ContourPoint16 pt = curve.points[k];
    if (k > 0 && pt.input == 0 && pt.output == 0) continue;  // hidden
    int32_t x = 0, y = 0;
    // Handles go through the control's own plotPoint, which takes care of placing them in the
    // plot, given its width, left and bottom.
    p->contourControl.plotPoint(pt.input, pt.output, w, plot.left, plot.bottom, x, y);
    // A handle is five units square. The selected point is filled, the others are outlined.
    ADMRect square{x - 2, y - 3, x + 3, y + 2};
    if (k == p->contourControl.selected) admDrawerSuite->FillRect(drawer, &square);
    else admDrawerSuite->DrawRect(drawer, &square);
  }
}

// Draws a small version of the stored contour. It reads only the preset's map, never its points,
// so the map has to be up to date for curve presets too; presetTrack rebuilds it when a preset is
// defined.
void presetDraw(ADMItemRef item, ADMDrawerRef drawer) {
  admItemSuite->DefaultDraw(item, drawer);
  VestoraPanels* p = currentPanels();
  if (!p) return;
  const int n = admItemSuite->GetID(item) - item::kFirstPreset;
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  const bool enabled = admItemSuite->IsEnabled(item) != 0;
  const bool dark = darkGraphs();
  if (enabled) {
    fill(drawer, r, kWhite);
  } else if (dark) {
    admDrawerSuite->SetADMColor(drawer, 8);
    admDrawerSuite->FillRect(drawer, &r);
  } else {
    fill(drawer, r, dimmedColor());
  }
  admDrawerSuite->DrawSunkenRect(drawer, &r);
  if (!enabled) return;
  const ADMRect plot = inset(r, 1);
  setPlotColor(drawer, dark);
  const uint8_t* map = p->contourPresets->presets[static_cast<size_t>(n)].map;
  // The buttons are 26 units wide, and the inset of one on each side leaves 24 columns. Changing
  // the button size means changing the constants here as well.
  for (int32_t k = 0; k < 24; ++k) {
    if (p->contourControl.flipped) {
      // The same 24 samples as below, in reverse order: column 0 reads entry 5900 / 24 = 245 and
      // column 23 reads entry 0.
      const int32_t value = map[(5900 - 256 * k) / 24];
      dot(drawer, plot.left + k, plot.bottom + ((value * 24 + 128) >> 8) - 23);
    } else {
      const int32_t value = map[(12 + 256 * k) / 24];
      // Scales the value to 24 rows with rounding, so 128 gives 3200 / 256, which is 12 rows above
      // the bottom.
      dot(drawer, plot.left + k, plot.bottom - ((value * 24 + 128) >> 8));
    }
  }
}

// Follows the same click rules as favoriteTrack. Alt copies the panel's contour into the preset; a
// plain click copies the preset into the panel and on to the current editor.
ADMBoolean presetTrack(ADMItemRef item, ADMTrackerRef tracker) {
  VestoraPanels* pp = currentPanels();
  if (!pp || !admItemSuite->IsEnabled(item)) return 0;
  VestoraPanels& p = *pp;
  const int n = admItemSuite->GetID(item) - item::kFirstPreset;
  // A reference into the shared presets, so the Alt branch changes the stored preset directly.
  Contour& preset = p.contourPresets->presets[static_cast<size_t>(n)];
  if (admTrackerSuite->GetAction(tracker) == kButtonUp && insideLocalRect(item, tracker)) {
    AppContextScope context(p.plugin);
    if (altDown()) {
      preset.usesPoints = p.contourControl.contour.usesPoints;
      if (preset.usesPoints) {
        preset.curve = p.contourControl.contour.curve;
        buildContourMap(preset.curve, preset.map);
      } else {
        // In freehand mode only the map is copied. The preset's old points remain but are not used
        // while usesPoints is 0.
        std::memcpy(preset.map, p.contourControl.contour.map, sizeof preset.map);
      }
      p.contourPresets->markChanged();
      admItemSuite->Invalidate(item);
    } else {
      p.contourControl.contour.usesPoints = preset.usesPoints;
      if (preset.usesPoints) {
        p.contourControl.contour.curve = preset.curve;
        buildContourMap(preset.curve, p.contourControl.contour.map);
      } else {
        // The panel's points are left as they were and may not fit this map. Switching to curve
        // mode later detects that and samples the map anew.
        std::memcpy(p.contourControl.contour.map, preset.map, sizeof preset.map);
      }
      setModeRadios(p, preset.usesPoints != 0);
      // The loaded curve may have fewer points than the one it replaces.
      clampSelectedPoint(p);
      redrawItem(p, item::kContourArea);
      // Passing true means that choosing an identity preset removes the contour effect instead of
      // applying one that changes nothing.
      giveContourToEditor(p, true);
    }
    admTrackerSuite->Abort(tracker);
  } else if (altDown()) {
    showAddPresetCursor(item);
  }
  return 0;
}

}  // namespace

namespace mainpanel {

// Every vertical position is relative to the banner offset, so the row moves down with the banner.
// The field starts disabled, while the two custom-resolution buttons are left enabled.
void createResolutionRow(VestoraPanels& p, ADMDialogRef dialog) {
  const int32_t b = bannerOffset(p);
  setStaticText(
      createItem(dialog, item::kResolutionLabel, "ADM Text Static Type", {9, b + 15, 66, b + 29}),
      "Resolution:");
  if (ADMItemRef field =
          createItem(dialog, item::kResolution, "ADM Text Edit Type", {68, b + 12, 106, b + 31})) {
    admItemSuite->SetTipString(field, "Document Raster Effects Resolution");
    admItemSuite->SetUnits(field, 0);
    admItemSuite->ShowUnits(field, 0);
    admItemSuite->SetPrecision(field, 0);
    admItemSuite->SetMinIntValue(field, 1);
    admItemSuite->SetMaxIntValue(field, 2400);
    // The fallback when the document's resolution is unavailable or when either it or the scale is
    // not positive, which also rules out a division by zero. Otherwise 300 at a scale of 10 shows
    // as 30.
    int32_t ppi = 72;
    if (p.services.documentRasterResolution) {
      const double document = p.services.documentRasterResolution();
      if (document > 0 && p.documentScale > 0)
        ppi = static_cast<int32_t>(document / p.documentScale);
    }
    admItemSuite->SetIntValue(field, ppi);
    // Installed after the initial value is set, so filling the field cannot call back and change
    // the document.
    admItemSuite->SetNotifyProc(field, resolutionNotify);
    admItemSuite->Enable(field, 0);
  }
  setStaticText(createItem(dialog, item::kPpi, "ADM Text Static Type", {110, b + 15, 129, b + 29}),
                "ppi");
  for (int i = 0; i < 2; ++i) {
    ADMItemRef button = createItem(dialog, item::kCustomRes1 + i, "ADM Text Push Button Type",
                                   {138 + 50 * i, b + 11, 180 + 50 * i, b + 32});
    if (!button) continue;
    setIntText(button, p.customResolution(i));
    admItemSuite->SetTipString(button, "Alt-click to load custom resolution");
    admItemSuite->SetNotifyProc(button, customResolutionNotify);
  }
}

// The four buttons are 32 units square and 59 apart, starting at 14, 73, 132 and 191. Their ids
// are consecutive because the draw and track procs derive the favourite's index from the id. They
// start disabled.
void createFavoriteButtons(VestoraPanels& p, ADMDialogRef dialog) {
  const int32_t b = bannerOffset(p);
  for (int n = 0; n < 4; ++n) {
    ADMItemRef button = createItem(dialog, item::kFirstFavorite + n, "ADM User Type",
                                   {14 + 59 * n, b + 131, 46 + 59 * n, b + 163});
    if (!button) continue;
    admItemSuite->SetTipString(button, kFavoriteTip);
    admItemSuite->SetMask(button, kAllTrackerEvents);
    admItemSuite->SetDrawProc(button, favoriteDraw);
    admItemSuite->SetTrackProc(button, favoriteTrack);
    admItemSuite->Enable(button, 0);
  }
}

// Builds both versions of the section in the same space: the notice with its hide button, and the
// contour controls. The notice and its button start hidden, and updateContourSectionVisibility
// decides which version is seen.
void createContourSection(VestoraPanels& p, ADMDialogRef dialog) {
  const int32_t b = bannerOffset(p);
  if (ADMItemRef text =
          createItem(dialog, item::kNotInstalled, "ADM User Type", {6, b + 232, 234, b + 342})) {
    admItemSuite->SetDrawProc(text, notInstalledDraw);
    admItemSuite->Show(text, 0);
  }
  if (ADMItemRef hide = createItem(dialog, item::kHideSection, "ADM Text Push Button Type",
                                   {52, b + 340, 188, b + 362})) {
    admItemSuite->SetText(hide, "Hide this panel section");
    admItemSuite->SetNotifyProc(hide, hideSectionNotify);
    admItemSuite->Show(hide, 0);
  }
  if (ADMItemRef area =
          createItem(dialog, item::kContourArea, "ADM User Type", {14, b + 216, 146, b + 348})) {
    ContourControl& control = p.contourControl;
    control.plugin = p.plugin;
    // The control outlives this function, so the callbacks capture the item reference by value.
    // The commit callback captures the panel by reference, so the panel must live as long as the
    // control can call it.
    control.redraw = [area] { admItemSuite->Invalidate(area); };
    control.setCursor = [area](int32_t id) {
      if (admBasicSuite) admBasicSuite->SetPlatformCursor(admItemSuite->GetPluginRef(area), id);
    };
    // The contour passed in is ignored, because giveContourToEditor reads the one held in
    // p.contourControl.
    control.commit = [&p](const Contour&) {
      AppContextScope context(p.plugin);
      giveContourToEditor(p, false);
    };
    // Gives the item a pointer to the panel's own control, so the control must stay at the same
    // address while the item exists.
    admItemSuite->SetUserData(area, reinterpret_cast<intptr_t>(&control));
    admItemSuite->SetDrawProc(area, contourAreaDraw);
    admItemSuite->SetTrackProc(area, trackContourControl);
    // Adds to the item's existing mask rather than replacing it, unlike the favourite and preset
    // buttons.
    admItemSuite->SetMask(area, admItemSuite->GetMask(area) | kContourAreaMask);
    admItemSuite->Enable(area, 0);
  }
  const struct {
    int32_t id, left, picture;
    bool on;
    const char* tip;
    ADMItemNotifyProc notify;
  } radios[] = {
      {item::kCurveMode, 42, 2738, true,
       "Edit the contour as a curve passing through various points (Shift-click to reset curve)",
       curveModeNotify},
      {item::kMapMode, 86, 2740, false, "Edit the contour by changing each value arbitrarily",
       mapModeNotify}};
  for (const auto& r : radios) {
    ADMItemRef radio = createItem(dialog, r.id, "ADM Picture Radio Button Type",
                                  {r.left, b + 356, r.left + 32, b + 378});
    if (!radio) continue;
    admItemSuite->SetPictureID(radio, r.picture, nullptr);
    // The disabled picture is expected to directly follow the enabled one, so 2738 pairs with 2739
    // and 2740 with 2741.
    admItemSuite->SetDisabledPictureID(radio, r.picture + 1, nullptr);
    admItemSuite->SetTipString(radio, r.tip);
    admItemSuite->SetBooleanValue(radio, r.on);
    admItemSuite->SetNotifyProc(radio, r.notify);
    admItemSuite->Enable(radio, 0);
  }
  // The presets are stacked 35 units apart beside the contour area, with tops at 216, 251, 286 and
  // 321 below the banner offset.
  for (int n = 0; n < 4; ++n) {
    ADMItemRef preset = createItem(dialog, item::kFirstPreset + n, "ADM User Type",
                                   {180, b + 216 + 35 * n, 206, b + 242 + 35 * n});
    if (!preset) continue;
    admItemSuite->SetTipString(preset, kPresetTip);
    admItemSuite->SetMask(preset, kAllTrackerEvents);
    admItemSuite->SetDrawProc(preset, presetDraw);
    admItemSuite->SetTrackProc(preset, presetTrack);
    admItemSuite->Enable(preset, 0);
  }
}

}  // namespace mainpanel

void updateContourSectionVisibility(VestoraPanels& p) {
  const bool controls = p.curvesEffectAvailable;
  showItem(p, item::kNotInstalled, !controls);
  showItem(p, item::kHideSection, !controls);
  // Relies on the ids running from the contour area to the last preset. Any item numbered within
  // that range is shown and hidden along with the contour controls.
  for (int32_t id = item::kContourArea; id <= item::kFirstPreset + 3; ++id)
    showItem(p, id, controls);
}

// Applies favourite n to each targeted art object and then names the undo step once for all of
// them.
void applyFavoriteToTargets(VestoraPanels& p, int n, bool fromPanel) {
  forEachTargetedArt([&](HostArtHandle art) {
    if (p.services.applyFavoriteToArt) p.services.applyFavoriteToArt(n, art);
  });
  if (sAIUndo) pluginbase::setUndoRedoNames("Apply Vestora User-Defined Favorite");
  // Only a click in the panel may switch tools, and only if the Vestora tool is not already
  // selected; other callers leave the current tool alone.
  if (fromPanel && !p.vestoraToolSelected) makeVestoraToolSelected(p);
}

}  // namespace vestora
