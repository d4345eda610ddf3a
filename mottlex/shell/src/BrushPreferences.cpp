/*
 * Runs one modal dialog for either brush and moves its values between the controls and that
 * brush's settings in the plug-in's preferences. openBrushPreferences points gOpen at the
 * settings, initBrushPreferences fills the controls and attaches the callbacks, and the OK
 * callback writes the controls back. The callbacks receive only dialog-manager references, so they
 * learn the plug-in, the brush and the variant from gOpen, which has to be filled before the
 * dialog runs. Hints take their own path: a tracker stores the text in the plug-in's
 * preferenceHint and invalidates the hint item, whose draw procedure then paints it.
 */
#include "mottlex/shell/BrushPreferences.h"

#include <algorithm>
#include <iterator>

#include "QXDM/ADMSuites.h"
#include "mottlex/shell/MottlexPlugin.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/ProductSuites.h"

namespace mottlex {

namespace {

namespace item {
// Item numbers shared by both layouts, except 18: it is the auto-extend checkbox for the Opacity
// Brush but the help button for the Texture Brush.
inline constexpr int32_t kOK = 1, kInfo = 3, kHint = 4, kFirstTipped = 5, kResolution = 6, kPpi = 7,
                         kPreviewType = 9, kGpuWarning = 10, kDrawingColor = 12, kErasingColor = 14,
                         kDecreaseSpacing = 15, kHideEdges = 16, kBaseOpacityForNew = 17,
                         kAutoExtendMasks = 18, kWarningSign = 99;
}

// Tracker actions: the pointer enters and leaves an item.
constexpr int32_t kMouseEntered = 11, kMouseExited = -11;
constexpr uint32_t kEnterAndLeave = 0x8000800u;
// The dialog manager's text colour, the swatches' frame.
constexpr int32_t kTextColor = 15;
constexpr const char* kGpuPreference = "Performance/EnableGPU_Ver19_2";

// The dialog that runs (one modal dialog at a time).
struct OpenDialog {
  MottlexPlugin* plugin = nullptr;
  BrushSettings* brush = nullptr;
  bool opacityBrush = true;
  // Sampled once by initBrushPreferences; later changes of the preview type reuse it rather than
  // ask the host again.
  bool gpu = true;
};
OpenDialog gOpen;

// The help button is also the last item that gets a hint, so this number ends the loop in
// initBrushPreferences.
int32_t helpItem(bool opacityBrush) { return opacityBrush ? 19 : 18; }

// Answers 0 when the popup, its list or a selection is missing, which callers cannot tell from the
// first entry being selected.
int32_t selectedPosition(ADMItemRef popup) {
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  ADMEntryRef e = list ? admListSuite->IndexSelectedEntry(list, 0) : nullptr;
  return e ? admEntrySuite->GetIndex(e) : 0;
}

// Leaves the selection as it was when the popup, the list or the entry at that position is
// missing.
void selectPosition(ADMItemRef popup, int32_t position) {
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  if (ADMEntryRef e = list ? admListSuite->IndexEntry(list, position) : nullptr)
    admEntrySuite->Select(e, true);
}

ADMItemRef itemOf(ADMItemRef any, int32_t id) {
  return admDialogSuite->GetItem(admItemSuite->GetDialog(any), id);
}

// The first view answers when a document is open. Without a document or a view the application's
// preference decides, and without the preference suite the answer is true.
bool gpuDrawing() {
  int32_t documents = 0;
  // The view suite is one of the application's (the module's own pointer stays empty).
  const HostDocumentViewSuite* views = plugin() != nullptr ? plugin()->viewSuites().v14 : nullptr;
  // Here a result of 0 from Count means the call succeeded; the number of documents arrives in the
  // variable.
  if (sAIDocumentList != nullptr && sAIDocumentList->Count(&documents) == 0 && documents > 0 &&
      views != nullptr) {
    HostDocumentView view = nullptr;
    if (views->GetNthDocumentView(0, &view) == 0 && view != nullptr)
      return views->IsGPURenderingOn(view) != 0;
  }
  HostBool on = 1;
  if (sAIPreference != nullptr) sAIPreference->GetBooleanPreference(nullptr, kGpuPreference, &on);
  return on != 0;
}

void showGpuWarning(ADMDialogRef d, bool shown) {
  for (int32_t id : {item::kWarningSign, item::kGpuWarning})
    if (ADMItemRef it = admDialogSuite->GetItem(d, id)) admItemSuite->Show(it, shown);
}

// The whole buffer is cleared first, so the tail of a longer earlier hint cannot remain behind a
// shorter one.
void setHint(const char* text) {
  if (gOpen.plugin == nullptr) return;
  PreferenceHint& hint = gOpen.plugin->preferenceHint;
  hint.fill(0);
  pluginbase::toWideText(text, hint.data(), hint.size());
}

// The frame is the full square filled first, with the colour laid over it one unit smaller on each
// side: a 14 by 14 square leaves a 12 by 12 colour field. An index outside the table is clamped,
// so -1 draws colour 0 and 7 draws colour 5.
void drawSwatch(ADMDrawerRef drawer, const ADMRect& square, int32_t index) {
  admDrawerSuite->SetADMColor(drawer, kTextColor);
  admDrawerSuite->FillRect(drawer, &square);
  const ADMRect inner{square.left + 1, square.top + 1, square.right - 1, square.bottom - 1};
  const ADMRGBColor& c = kBrushPreviewColors[std::clamp(index, 0, 5)];
  admDrawerSuite->SetRGBColor(drawer, &c);
  admDrawerSuite->FillRect(drawer, &inner);
}

void drawAnnotationColorSwatch(ADMItemRef popup, ADMDrawerRef drawer) {
  admItemSuite->DefaultDraw(popup, drawer);
  ADMRect r{};
  admItemSuite->GetLocalRect(popup, &r);
  drawSwatch(drawer, {r.left + 5, r.top + 4, r.left + 19, r.top + 18}, selectedPosition(popup));
}

// Uses the entry's own index, not the popup's selection, so each row shows its own colour. The
// order of the list entries must therefore match kBrushPreviewColors.
void drawAnnotationColorEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  admEntrySuite->DefaultDraw(entry, drawer);
  ADMRect r{};
  admEntrySuite->GetLocalRect(entry, &r);
  drawSwatch(drawer, {r.left + 19, r.top + 3, r.left + 33, r.top + 17},
             admEntrySuite->GetIndex(entry));
}

void drawHint(ADMItemRef it, ADMDrawerRef drawer) {
  if (gOpen.plugin != nullptr) drawPreferenceHint(it, drawer, gOpen.plugin->preferenceHint);
}

// Default tracking runs first and its result is returned, so the control keeps working as usual.
// Entering an item without a hint leaves the line unchanged; leaving a tracked item restores the
// default text.
ADMBoolean showPreferenceHint(ADMItemRef it, ADMTrackerRef tracker) {
  const ADMBoolean result = admItemSuite->DefaultTrack(it, tracker);
  const int32_t action = admTrackerSuite->GetAction(tracker);
  bool changed = false;
  if (action == kMouseEntered) {
    if (const char* text = brushPreferenceHint(gOpen.opacityBrush, admItemSuite->GetID(it))) {
      setHint(text);
      changed = true;
    }
  } else if (action == kMouseExited) {
    if (gOpen.plugin != nullptr) setDefaultPreferenceHint(gOpen.plugin->preferenceHint);
    changed = true;
  }
  if (changed)
    if (ADMItemRef hint = itemOf(it, item::kHint)) admItemSuite->Invalidate(hint);
  return result;
}

// Position 0 never needs the warning; position 2, for example, shows it only if GPU drawing was
// found when the dialog opened.
void onPreviewTypeChanged(ADMItemRef it, ADMNotifierRef notifier) {
  showGpuWarning(admItemSuite->GetDialog(it), selectedPosition(it) != 0 && gOpen.gpu);
  admItemSuite->DefaultNotify(it, notifier);
}

void openPreferencesHelp(ADMItemRef it, ADMNotifierRef notifier) {
  const char* topic =
      gOpen.opacityBrush ? kOpacityBrushPreferencesHelp : kTextureBrushPreferencesHelp;
  pluginbase::showHelpTopic(topic);
  sendDocsRequest(topic);
  admItemSuite->DefaultNotify(it, notifier);
}

// Runs only for OK, which is why Cancel leaves the settings untouched. The default handling comes
// last, after the controls have been read.
void commitBrushPreferences(ADMItemRef it, ADMNotifierRef notifier) {
  ADMDialogRef d = admItemSuite->GetDialog(it);
  auto get = [&](int32_t id) { return admDialogSuite->GetItem(d, id); };
  if (BrushSettings* b = gOpen.brush) {
    b->resolution = admItemSuite->GetIntValue(get(item::kResolution));
    b->previewDColor = selectedPosition(get(item::kDrawingColor));
    b->previewEColor = selectedPosition(get(item::kErasingColor));
    b->previewQuality = selectedPosition(get(item::kPreviewType));
    b->decreaseSpacing = admItemSuite->GetBooleanValue(get(item::kDecreaseSpacing));
    b->hideEdges = admItemSuite->GetBooleanValue(get(item::kHideEdges));
    b->baseOpacityForNew = admItemSuite->GetBooleanValue(get(item::kBaseOpacityForNew));
    // In the Texture Brush's dialog item 18 is the help button, so its value must not be read as a
    // setting.
    if (gOpen.opacityBrush)
      b->autoExtendMasks = admItemSuite->GetBooleanValue(get(item::kAutoExtendMasks));
  }
  // The brush preview on the canvas redraws with the new settings.
  if (gOpen.plugin != nullptr) gOpen.plugin->invalidateToolAnnotation();
  admItemSuite->DefaultNotify(it, notifier);
}

// Requires gOpen.brush to be set, since it is dereferenced without a check.
ADMErr initBrushPreferences(ADMDialogRef d) {
  auto get = [&](int32_t id) { return admDialogSuite->GetItem(d, id); };
  const BrushSettings& b = *gOpen.brush;
  admItemSuite->SetNotifyProc(get(item::kOK), commitBrushPreferences);
  if (ADMItemRef res = get(item::kResolution)) {
    admItemSuite->SetMinIntValue(res, 1);
    admItemSuite->SetMaxIntValue(res, 2400);
    admItemSuite->SetUnits(res, 0);
    admItemSuite->ShowUnits(res, false);
    admItemSuite->SetIntValue(res, b.resolution);
  }
  // Selected before the callback is attached; the warning's first state is settled separately
  // below.
  selectPosition(get(item::kPreviewType), b.previewQuality);
  admItemSuite->SetNotifyProc(get(item::kPreviewType), onPreviewTypeChanged);
  // Must precede the warning decision below, which reads it.
  gOpen.gpu = gpuDrawing();
  if (ADMItemRef warning = get(item::kGpuWarning)) {
    ADMRect r{};
    admItemSuite->GetBoundsRect(warning, &r);
    // Moves the warning down by one unit; top and bottom change together, so its height stays the
    // same.
    ++r.top;
    ++r.bottom;
    admItemSuite->SetBoundsRect(warning, &r);
  }
  // Only hides: when the warning applies, it stays as the layout made it. The condition is the
  // exact opposite of the one in onPreviewTypeChanged.
  if (b.previewQuality == 0 || !gOpen.gpu) showGpuWarning(d, false);
  for (const auto& [id, position] : {std::pair{item::kDrawingColor, b.previewDColor},
                                     std::pair{item::kErasingColor, b.previewEColor}}) {
    ADMItemRef popup = get(id);
    if (popup == nullptr) continue;
    // The popup itself and the rows of its list are drawn by separate procedures, so both need one
    // for the swatches to appear in either place.
    admItemSuite->SetDrawProc(popup, drawAnnotationColorSwatch);
    if (ADMListRef list = admItemSuite->GetList(popup))
      admListSuite->SetDrawProc(list, drawAnnotationColorEntry);
    selectPosition(popup, position);
  }
  admItemSuite->SetBooleanValue(get(item::kDecreaseSpacing), b.decreaseSpacing);
  admItemSuite->SetBooleanValue(get(item::kHideEdges), b.hideEdges);
  admItemSuite->SetBooleanValue(get(item::kBaseOpacityForNew), b.baseOpacityForNew);
  if (gOpen.opacityBrush)
    admItemSuite->SetBooleanValue(get(item::kAutoExtendMasks), b.autoExtendMasks);
  const int32_t help = helpItem(gOpen.opacityBrush);
  admItemSuite->SetNotifyProc(get(help), openPreferencesHelp);
  admItemSuite->SetDrawProc(get(item::kHint), drawHint);
  // Covers items 5 to 19 for the Opacity Brush and 5 to 18 for the Texture Brush, skipping numbers
  // the layout lacks. Item 7 is tracked although it has no hint, so entering it changes nothing.
  for (int32_t id = item::kFirstTipped; id <= help; ++id) {
    if (id == item::kGpuWarning) continue;
    ADMItemRef it = get(id);
    if (it == nullptr) continue;
    // The new bits are added to the existing mask, so the events the item already tracked still
    // reach it.
    admItemSuite->SetMask(it, admItemSuite->GetMask(it) | kEnterAndLeave);
    admItemSuite->SetTrackProc(it, showPreferenceHint);
  }
  return 0;
}

}  // namespace

// Neighbouring numbers such as 5 and 6 share one text. Item 18 depends on the brush: auto-extend
// for the Opacity Brush, help for the Texture Brush, where 19 yields null.
const char* brushPreferenceHint(bool opacityBrush, int32_t id) {
  switch (id) {
    case 5:
    case 6:
      return opacityBrush ? "Resolution of any new raster masks that the Opacity Brush creates."
                          : "Resolution of any new raster masks that the Texture Brush creates.";
    case 8:
    case 9:
      return "Quality of the brush preview (higher qualities are slower). For proper redraw of "
             "the brush preview, CPU performance must be used.";
    case 11:
    case 12: return "Preview color when in drawing mode (switch on the fly with the 'D' key)";
    case 13:
    case 14: return "Preview color when in erasing mode (switch on the fly with the 'E' key)";
    case 15:
      return "When the brush is set to high hardness values, its spacing will decrease to avoid "
             "scalloped edges.";
    case 16: return "Hides the edges of selected objects while brushing.";
    case 17:
      return "Masks created by brushing an object for the first time will initially be filled "
             "using the Base Opacity value.";
    default: break;
  }
  if (opacityBrush && id == item::kAutoExtendMasks)
    return "Art which is edited to become larger than its Opacity Brush-generated mask will "
           "automatically have its mask extended to cover its new bounds.";
  if (id == helpItem(opacityBrush)) return "Click for help (opens in Brivel Manager)";
  return nullptr;
}

void openBrushPreferences(MottlexPlugin& plugin, bool opacityBrush) {
  setDefaultPreferenceHint(plugin.preferenceHint);
  // The settings pointer leads straight into the plug-in's preferences, so OK changes them in
  // place with no copy to carry back.
  gOpen = {&plugin, opacityBrush ? &plugin.prefs.opacityBrush : &plugin.prefs.textureBrush,
           opacityBrush, true};
  // The dialog's result is not used: OK has stored the values already.
  (void)plugin.runModal(opacityBrush ? "OBPreferencesDLOG" : "TBPreferencesDLOG",
                        opacityBrush ? kOpacityBrushPreferencesLayout
                                     : kTextureBrushPreferencesLayout,
                        initBrushPreferences);
  // Drops the pointers once the dialog has ended; callbacks that test them then do nothing.
  gOpen = {};
}

}  // namespace mottlex
