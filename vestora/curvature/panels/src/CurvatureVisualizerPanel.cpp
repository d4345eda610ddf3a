/*
 * Builds the panel from a table of items, turns item notifications into changes of the panel state
 * and of the targeted art, and loads the panel back from that art. `CurvatureVisualizerState` is
 * shared with the effect code: its `panel` holds the values shown, and its `instanceIndex` chooses
 * which instance of each target is read and written. An edit goes through `itemChanged` or
 * `sliderMoved` into the panel state and then, one key at a time, through `writeToTargets`.
 * Lengths and scales are shown multiplied by `documentScale` and stored without it. Applying,
 * detaching and removing work on the art's style directly, and detaching expands a copy of the
 * art.
 */
#include "vestora/curvature/panels/CurvatureVisualizerPanel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/EffectPanel.h"
#include "products/shared/ParsedStyle.h"
#include "vestora/curvature/effect/CurvatureVisualizerNames.h"
#include "vestora/helpers/ArtCollection.h"
#include "vestora/helpers/ArtNotes.h"
#include "products/shared/artkit/ItemUnits.h"
#include "vestora/helpers/ItemUnits.h"
#include "vestora/offset/effect/OffsetEffectState.h"
#include "vestora/offset/panels/OffsetPanel.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

namespace {

using namespace qxshared::panelitems;
using namespace qxshared::panelitems::itemkind;
using Params = CurvatureVisualizerParams;

constexpr const char* kHelpTopic = "vesd2:3f2dab44-f530-4659-bb88-f8b854919397";

// The text beside the limit value, and what it says while the limit is off.
constexpr int32_t kLimitStateItem = 20;
constexpr const char* kNoLimitText = "No limit";

// The ids tie the rows to the switches in the layout builder and `itemChanged`, and to the `item`
// calls in `showValues`, so a changed id has to change there as well. Rectangles are given without
// the banner row, whose height is passed to `createItem` as `dy`.
const ItemRow kItems[] = {
    {1, kStatic, {9, 15, 45, 27}, "Scale:"},
    {2, "ADM Slider Type", {44, 14, 160, 26}},
    {3, kSpin, {168, 11, 232, 30}, nullptr, "Curvature multiplier for the visualization polygons"},
    {4,
     kCheck,
     {9, 40, 91, 54},
     "Limit Length:",
     "Limit length of visualization polygons to the specified value"},
    {5, kSpin, {91, 38, 159, 57}, nullptr, "Length limit for the visualization polygons"},
    // The limit's state in words beside its value: with the limit off, the polygons near a
    // sharp corner can reach far across the drawing.
    {kLimitStateItem,
     kStatic,
     {163, 41, 232, 53},
     "",
     "With Limit Length off, polygons near sharp corners are drawn at their full length"},
    {6, kStatic, {9, 69, 79, 81}, "Color Scheme:"},
    {7, kUser, {81, 65, 231, 83}, nullptr, "Open a document to change scheme"},
    {8,
     kRadio,
     {27, 93, 91, 109},
     "Relative",
     "The start color is mapped to the path's minimum curvature, and the end color is mapped "
     "to the path's maximum curvature"},
    {9,
     kRadio,
     {100, 93, 164, 109},
     "Absolute",
     "The start color is mapped to zero curvature, and the end color is mapped to the "
     "specified curvature (after scaling)"},
    {10,
     kSpin,
     {164, 92, 232, 111},
     nullptr,
     "Scaled curvature value which is mapped to the end color"},
    {11, kStatic, {9, 123, 52, 135}, "Opacity:"},
    {12, kSpin, {52, 119, 106, 138}, nullptr, "Opacity of the visualization art"},
    {13, kStatic, {141, 123, 182, 135}, "Quality:"},
    {14,
     kSpin,
     {182, 119, 232, 138},
     nullptr,
     "Quality of the visualization (higher quality is slower)"},
    {15, kStatic, {9, 150, 67, 162}, "Positioning:"},
    {16, kPopup, {67, 145, 177, 166}, nullptr, "Positioning of the visualization art"},
    {17,
     kCheck,
     {9, 175, 133, 189},
     "Subgroup by Segment",
     "When enabled, each path segment's visualizer polygons will be inside subgroups"},
    {18,
     kPushButton,
     {9, 203, 157, 222},
     "Apply QX Curvature Visualizer",
     "Apply the QX Curvature Visualizer effect to selected art (Shift-click to immediately "
     "detach visualizer polygons)"},
    {19,
     kPopup,
     {164, 202, 232, 223},
     nullptr,
     "When one or more paths have multiple QX Curvature Visualizer live effects, chooses which "
     "effect instance to view"},
};
// The order is the stored value: entry 0 is positioning 0. The entries' ids start at 1, so
// `showValues` selects `positioning + 1` and can use 0 for no entry at all.
const char* const kPositions[] = {"Above Original", "Replace Original", "Below Original"};
// The order is the index that `menuChosen` tests.
const char* const kFlyout[] = {"Detach All Selected QX Curvature Visualizer Effects",
                               "Remove All Selected QX Curvature Visualizer Effects"};
// The slider's range, and the step the scale snaps to while it is dragged.
constexpr double kSliderMax = 10000, kSliderStep = 10;
// The panel's icons with and without the banner row.
constexpr int32_t kBannerIcon = 8670, kPlainIcon = 8170;

// The tracker's action of the mouse button's release.
constexpr int32_t kMouseUp = -2;
// The largest number of stops a gradient may have to be offered as a colour scheme.
constexpr int16_t kMaxSchemeStops = GradientRamp::kMaxStops;

// Writes one key into the instance at the instance index of every target that has it.
template <class Write>
void writeToTargets(CurvatureVisualizerState& state, Write write) {
  // The targets are collected afresh for each write, because the selection may have changed since
  // the panel was loaded. This renews `largestInstanceCount` too.
  std::vector<HostArtHandle> targets;
  collectCurvatureVisualizerTargets(state, targets);
  for (HostArtHandle art : targets) {
    int32_t total = 0, pre = 0;
    qxshared::countEffectInstances(art, state.effect, total, pre);
    // Targets may carry different numbers of instances. With `instanceIndex` 2, art with three
    // instances is written and art with two is left alone.
    if (total > state.instanceIndex) write(art);
  }
}

// The colour scheme into the instance at the index: a binary entry of its 2888 bytes.
void writeScheme(CurvatureVisualizerState& state, HostArtHandle art) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parseable()) return;
  HostParserLiveEffect entry =
      qxshared::findEffectInstance(style.parser(), state.effect, state.instanceIndex);
  HostDictionaryRef params = nullptr;
  if (!entry || sAIArtStyleParser->GetLiveEffectParams(entry, &params) != 0 || !params) return;
  // The key and the size must agree with what `readScheme` expects: an entry of another size is
  // read back as the default ramp.
  sAIDictionary->SetBinaryEntry(params, sAIDictionary->Key("colorscheme"), &state.panel.colorScheme,
                                sizeof(GradientRamp));
  // The dictionary is set on the parsed entry, then our reference is released, and last the edited
  // style is applied to the art.
  sAIArtStyleParser->SetLiveEffectParams(entry, params);
  sAICountedObject->Release(params);
  style.apply();
}

void onItem(ADMItemRef item, ADMNotifierRef notifier) {
  onPanelItem<CurvatureVisualizerPanel, &CurvatureVisualizerPanel::itemChanged>(item, notifier);
}

void onSlider(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  CurvatureVisualizerPanel* p = panelOfItem<CurvatureVisualizerPanel>(item);
  if (!p) return;
  // Dialog callbacks can arrive outside a message to the plug-in, so its context is put in place
  // before any host call is made.
  AppContextScope context(admItemSuite->GetPluginRef(item));
  p->sliderMoved(userChanged(notifier));
}

void onApply(ADMItemRef item, ADMNotifierRef notifier) {
  onUserChange<CurvatureVisualizerPanel>(
      item, notifier, [](CurvatureVisualizerPanel& p) { p.apply(shiftKeyDown(), altKeyDown()); });
}

void onFlyout(ADMItemRef item, ADMNotifierRef notifier) {
  onUserChange<CurvatureVisualizerPanel>(item, notifier, [item](CurvatureVisualizerPanel& p) {
    ADMListRef list = admItemSuite->GetList(item);
    if (ADMEntryRef chosen = list ? admListSuite->GetActiveEntry(list) : nullptr)
      p.menuChosen(admEntrySuite->GetIndex(chosen));
  });
}

ADMBoolean trackFlyout(ADMItemRef item, ADMTrackerRef tracker) {
  // The entries are enabled or disabled before the default tracking, since that is what opens the
  // menu.
  if (CurvatureVisualizerPanel* p = panelOfItem<CurvatureVisualizerPanel>(item)) {
    const bool on = p->targetsCarryEffect();
    if (ADMListRef list = admItemSuite->GetList(item))
      for (int32_t i = 0; i < admListSuite->NumberOfEntries(list); ++i)
        if (ADMEntryRef e = admListSuite->IndexEntry(list, i)) admEntrySuite->Enable(e, on);
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

void drawScheme(ADMItemRef item, ADMDrawerRef drawer) {
  admItemSuite->DefaultDraw(item, drawer);
  CurvatureVisualizerPanel* p = panelOfItem<CurvatureVisualizerPanel>(item);
  if (!p) return;
  // With differing schemes among the targets no single preview would be true, so the mixed well is
  // drawn in its place.
  if (p->schemeMixed) {
    drawMixedWell(drawer);
    return;
  }
  ADMRect b;
  admDrawerSuite->GetBoundsRect(drawer, &b);
  admDrawerSuite->SetADMColor(drawer, static_cast<int32_t>(0x1B1B1BFFu));  // opaque (27, 27, 27)
  admDrawerSuite->FillRect(drawer, &b);
  // One pixel of the dark fill stays visible as a frame. For bounds of 150 by 18, as in the item's
  // row, the inside is 148 by 16, and the preview starts at its top left corner.
  const ADMRect inner{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
  admDrawerSuite->SetADMColor(drawer,
                              static_cast<int32_t>(0xE2E2E2FFu));  // opaque (226, 226, 226)
  admDrawerSuite->FillRect(drawer, &inner);
  if (p->preview) {
    const ADMPoint at{b.left + 1, b.top + 1};
    admDrawerSuite->DrawADMImage(drawer, p->preview, &at);
  }
}

ADMBoolean trackScheme(ADMItemRef item, ADMTrackerRef tracker) {
  const ADMBoolean result = admItemSuite->DefaultTrack(item, tracker);
  // The picker opens on the button's release only. Tracking is aborted first, so that the swatch
  // does not hold the mouse while the modal dialog runs.
  if (admTrackerSuite->GetAction(tracker) != kMouseUp) return result;
  admTrackerSuite->Abort(tracker);
  if (CurvatureVisualizerPanel* p = panelOfItem<CurvatureVisualizerPanel>(item)) {
    AppContextScope context(admItemSuite->GetPluginRef(item));
    p->pickScheme();
  }
  return result;
}

void onPanelShown(ADMDialogRef dialog, ADMBoolean visible) {
  CurvatureVisualizerPanel* p = CurvatureVisualizerPanel::of(dialog);
  // `updateFromSelection` does nothing while the panel is hidden, so changes of selection made in
  // that time are caught up here.
  if (!p || !visible) return;
  AppContextScope context(admDialogSuite->GetPluginRef(dialog));
  p->updateFromSelection();
}

// Picker: its radio buttons, list and OK.
CurvatureVisualizerPanel* pickerPanel(ADMItemRef item) {
  ADMDialogRef d = item ? admItemSuite->GetDialog(item) : nullptr;
  return d ? reinterpret_cast<CurvatureVisualizerPanel*>(admDialogSuite->GetUserData(d)) : nullptr;
}
// Null when the dialog lacks the list box; both callers handle that.
ADMListRef pickerList(ADMDialogRef d) {
  ADMItemRef box = admDialogSuite->GetItem(d, 5);
  return box ? admItemSuite->GetList(box) : nullptr;
}

void onPickerRadio(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  CurvatureVisualizerPanel* p = pickerPanel(item);
  ADMDialogRef d = admItemSuite->GetDialog(item);
  ADMListRef list = pickerList(d);
  if (!p || !list) return;
  // Item 3 is the default scheme and item 4 a gradient from the list. Choosing the default clears
  // the list's selection but keeps `pickerListIndex`, so going back to item 4 selects the same
  // entry again.
  const bool useDefault = admItemSuite->GetBooleanValue(admDialogSuite->GetItem(d, 3));
  const int32_t n = admListSuite->NumberOfEntries(list);
  if (!useDefault && p->pickerListIndex >= n) p->pickerListIndex = 0;
  for (int32_t i = 0; i < n; ++i)
    if (ADMEntryRef e = admListSuite->IndexEntry(list, i))
      admEntrySuite->Select(e, !useDefault && i == p->pickerListIndex);
}

void onPickerList(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  CurvatureVisualizerPanel* p = pickerPanel(item);
  ADMListRef list = admItemSuite->GetList(item);
  // Entries are also selected from code, by the radio handler. Only a user's change may move the
  // choice to item 4, or choosing the default could undo itself.
  if (!p || !list || !userChanged(notifier)) return;
  if (ADMEntryRef active = admListSuite->GetActiveEntry(list))
    p->pickerListIndex = admEntrySuite->GetIndex(active);
  ADMDialogRef d = admItemSuite->GetDialog(item);
  admItemSuite->SetBooleanValue(admDialogSuite->GetItem(d, 3), false);
  admItemSuite->SetBooleanValue(admDialogSuite->GetItem(d, 4), true);
}

void onPickerOK(ADMItemRef item, ADMNotifierRef notifier) {
  if (CurvatureVisualizerPanel* p = pickerPanel(item)) {
    ADMDialogRef d = admItemSuite->GetDialog(item);
    ADMListRef list = pickerList(d);
    const bool useDefault = admItemSuite->GetBooleanValue(admDialogSuite->GetItem(d, 3));
    ADMEntryRef active = list && !useDefault ? admListSuite->GetActiveEntry(list) : nullptr;
    // A null gradient stands for the default scheme, and it also results when item 4 is on but no
    // entry is active.
    const auto gradient =
        active ? reinterpret_cast<HostGradientHandle>(admEntrySuite->GetUserData(active)) : nullptr;
    // Only the panel state and its preview change here. The targets get the scheme later, when
    // `itemChanged` runs for item 7.
    p->params().colorScheme.setFromGradient(gradient, p->colorModel);
    drawGradientPreview(p->params().colorScheme, p->preview, p->item(7), true);
  }
  // The default handling comes last because it ends the dialog, and the list's entries must still
  // exist when the gradient is read.
  admItemSuite->DefaultNotify(item, notifier);
}

void drawPickerEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  // An entry has no direct way to the panel, so it goes through the user data that
  // `initColorSchemePicker` puts on the list.
  ADMListRef list = admEntrySuite->GetList(entry);
  auto* p =
      list ? reinterpret_cast<CurvatureVisualizerPanel*>(admListSuite->GetUserData(list)) : nullptr;
  static const std::vector<ADMImageRef> kNone;
  drawGradientListEntry(entry, drawer, p ? p->pickerImages : kNone, nullptr);
}

int16_t stopCount(HostGradientHandle g) {
  int16_t n = 0;
  return sAIGradient && sAIGradient->GetGradientStopCount(g, &n) == 0 ? n : 0;
}

// Detach: the visualisation groups of the art's expansion, below it.
void collectAndStrip(HostArtHandle group) {
  // A group gives the paths found inside it, and any other art stands for itself. Only notes equal
  // to the polygon note are deleted from paths, while the group's own note goes in any case.
  ArtList paths;
  if (pluginbase::artType(group) == hostart::kGroup) collectPathArt(group, paths, false, false);
  else paths.push_back(group);
  for (HostArtHandle path : paths)
    if (artNoteIs(path, kCurvaturePolygonNote)) sAIArt->DeleteNote(path);
  sAIArt->DeleteNote(group);
}

}  // namespace

CurvatureVisualizerPanel::~CurvatureVisualizerPanel() {
  // The suite is tested too, as it may already be gone when the panel is destroyed. The picker's
  // images are not handled here: `pickScheme` destroys them as soon as the picker closes.
  if (preview && admImageSuite) admImageSuite->Destroy(preview);
}

CurvatureVisualizerPanel* CurvatureVisualizerPanel::of(ADMDialogRef d) {
  return d ? reinterpret_cast<CurvatureVisualizerPanel*>(admDialogSuite->GetUserData(d)) : nullptr;
}

ADMItemRef CurvatureVisualizerPanel::item(int32_t id) const {
  return dialog ? admDialogSuite->GetItem(dialog, id) : nullptr;
}

// Needs the panel in the dialog's user data and its `effect` set; without them it returns with
// nothing built.
ADMErr buildCurvatureVisualizerPanelLayout(ADMDialogRef d) {
  CurvatureVisualizerPanel* p = CurvatureVisualizerPanel::of(d);
  if (!p || !p->effect) return 0;
  // Set before any item is made, because `item` returns null until then and `showLimitState` is
  // called from within the loop.
  p->dialog = d;
  const int32_t dy =
      createBannerRow(d, "Vestora", kHelpTopic, CurvatureVisualizerPanel::kWidth, p->banners,
                      p->helpButtons, trackPanelBanner<CurvatureVisualizerPanel>);
  for (const ItemRow& row : kItems) {
    ADMItemRef item = createItem(d, row, dy);
    if (!item) continue;
    // The general handler goes on every item first, and the switch replaces it for the slider and
    // the Apply button.
    admItemSuite->SetNotifyProc(item, onItem);
    switch (row.id) {
      case 2:
        admItemSuite->SetMinFloatValue(item, 0);
        admItemSuite->SetMaxFloatValue(item, static_cast<float>(kSliderMax));
        admItemSuite->SetNotifyProc(item, onSlider);
        break;
      case 3:
      case 10: setNumeric(item, 1, 100000, kUnitNone, false, 3); break;
      case 5:
        setNumeric(item, 1, 1000, kUnitNone, true, 3);
        qxartkit::applyRulerUnitsToItem(item, kPreferenceSection);
        break;
      case 7:
        admItemSuite->SetDrawProc(item, drawScheme);
        admItemSuite->SetTrackProc(item, trackScheme);
        break;
      case 12: setNumeric(item, 0, 100, kUnitPercent, true, 0); break;
      case kLimitStateItem: p->showLimitState(false); break;
      case 14:
        setNumeric(item, 1, 10, kUnitNone, false, 0);
        setIntegerBounds(item, 1, 10);
        break;
      case 16:
        if (ADMListRef list = admItemSuite->GetList(item)) fillEntries(list, kPositions, 1);
        break;
      case 18:
        admItemSuite->SetNotifyProc(item, onApply);
        // Apply starts disabled, and `updateFromSelection` enables it once there is targeted art
        // without the effect.
        enable(item, false);
        break;
      case 19: show(item, false); break;
      default: break;
    }
  }
  // An image from an earlier build of the layout is kept, so building again does not leak it.
  if (!p->preview)
    p->preview =
        admImageSuite->Create(GradientRamp::kPreviewWidth, GradientRamp::kPreviewHeight, 1);
  drawGradientPreview(p->params().colorScheme, p->preview, nullptr, true);
  if (ADMItemRef flyout = admDialogSuite->GetItem(d, -5)) {
    admItemSuite->SetNotifyProc(flyout, onFlyout);
    admItemSuite->SetTrackProc(flyout, trackFlyout);
    if (ADMListRef list = admItemSuite->GetList(flyout)) fillEntries(list, kFlyout, 0);
  }
  // Nothing is mixed at the start: every item shows the panel state as it stands.
  const bool none[10] = {};
  p->showValues(none);
  admDialogSuite->SetNotifyProc(d, onPanelNotify<CurvatureVisualizerPanel>);
  setPanelIconPicture(d, p->banners ? kBannerIcon : kPlainIcon);
  admDialogSuite->SetPanelVisibilityProc(d, onPanelShown);
  const ADMRect size{0, 0, CurvatureVisualizerPanel::kWidth,
                     CurvatureVisualizerPanel::kHeight + dy};
  admDialogSuite->SetLocalRect(d, &size);
  return 0;
}

void CurvatureVisualizerPanel::itemChanged(int32_t id) {
  Params& p = params();
  CurvatureVisualizerState& s = *effect;
  ADMItemRef it = item(id);
  // Items missing from the dialog end here, so the cases below can use `it` freely.
  if (!it) return;
  // Read before the switch for every id, though only the numeric cases use it.
  const double shown = admItemSuite->GetRealValue(it);
  auto real = [&](const char* key, double value) {
    writeToTargets(s, [&](HostArtHandle art) {
      qxshared::setEffectRealParam(art, s.effect, s.instanceIndex, key, value);
    });
  };
  auto integer = [&](const char* key, int32_t value) {
    writeToTargets(s, [&](HostArtHandle art) {
      qxshared::setEffectIntegerParam(art, s.effect, s.instanceIndex, key, value);
    });
  };
  auto flag = [&](const char* key, bool value) {
    writeToTargets(s, [&](HostArtHandle art) {
      qxshared::setEffectBooleanParam(art, s.effect, s.instanceIndex, key, value);
    });
  };
  switch (id) {
    case 3:
      // The shown value includes the document's scale and the stored one does not: 500 shown at a
      // `documentScale` of 10 is stored as 50. `showValues` multiplies it back.
      p.scale = shown / documentScale;
      showReal(item(2), false, shown);
      real("scale", p.scale);
      break;
    case 4:
      p.limitLength = admItemSuite->GetBooleanValue(it) ? 1 : 0;
      enable(item(5), p.limitLength != 0);
      showLimitState(false);
      flag("limitlength", p.limitLength != 0);
      break;
    case 5:
      p.limitLengthVal = shown / documentScale;
      real("limitlengthval", p.limitLengthVal);
      break;
    case 7:
      // A cancelled picker left the panel's scheme unchanged, so nothing is written to the art.
      if (!pickerCancelled) writeToTargets(s, [&](HostArtHandle art) { writeScheme(s, art); });
      schemeMixed = false;
      admItemSuite->Invalidate(it);
      break;
    case 8:
    case 9:
      // Either radio button may have sent the notification, so the answer is always taken from
      // item 9.
      p.colorAbsolute = admItemSuite->GetBooleanValue(item(9)) ? 1 : 0;
      enable(item(10), p.colorAbsolute != 0);
      flag("colorabsolute", p.colorAbsolute != 0);
      break;
    case 10:
      p.colorAbsoluteVal = shown / documentScale;
      real("colorabsoluteval", p.colorAbsoluteVal);
      break;
    case 12:
      // Shown in percent and stored as a fraction, so 35 becomes 0.35.
      p.opacity = shown / 100;
      real("opacity", p.opacity);
      break;
    case 14:
      p.quality = admItemSuite->GetIntValue(it);
      integer("quality", p.quality);
      break;
    case 16:
      // A negative index, for no selected entry, is taken as the first one.
      p.positioning = std::max(0, selectedEntryIndex(it));
      integer("positioning", p.positioning);
      break;
    case 17:
      p.grouping = admItemSuite->GetBooleanValue(it) ? 1 : 0;
      // A check box on the panel but an integer in the dictionary, because the reader looks for
      // this key among the integer keys.
      integer("grouping", p.grouping);
      break;
    case 19:
      // The index is set first, since the loading reads the instance it points to and replaces the
      // panel state with it.
      s.instanceIndex = std::max(0, selectedEntryIndex(it));
      updateFromSelection();
      break;
    default: break;
  }
}

void CurvatureVisualizerPanel::sliderMoved(bool changed) {
  ADMItemRef slider = item(2);
  if (!slider) return;
  const double v = admItemSuite->GetRealValue(slider);
  // Rounds to the nearest ten and then keeps the result within 1 and 10000: 1234 gives 1230, 5
  // gives 10, and 3 gives 0, which is raised to 1.
  const double c = std::clamp(kSliderStep * std::floor(v / kSliderStep + 0.5), 1.0, kSliderMax);
  params().scale = c / documentScale;
  showReal(item(3), false, c);
  // During a drag only the panel state and item 3 follow; restyling every target on each step
  // would be costly.
  if (changed)
    writeToTargets(*effect, [&](HostArtHandle art) {
      qxshared::setEffectRealParam(art, effect->effect, effect->instanceIndex, "scale",
                                   params().scale);
    });
}

void CurvatureVisualizerPanel::showLimitState(bool mixed) {
  if (ADMItemRef text = item(kLimitStateItem))
    admItemSuite->SetText(text, !mixed && params().limitLength == 0 ? kNoLimitText : "");
}

// The flags go by position: scale, limit length, limit value, scheme, absolute colour, its value,
// opacity, quality, positioning, grouping. `updateFromSelection` fills them in the same order. The
// fourth is not read here, as `schemeMixed` carries it.
void CurvatureVisualizerPanel::showValues(const bool mixed[10]) {
  const Params& p = params();
  const double scale = p.scale * documentScale;
  showReal(item(2), mixed[0], scale);
  showReal(item(3), mixed[0], scale);
  showBool(item(4), mixed[1], p.limitLength != 0);
  showReal(item(5), mixed[2], p.limitLengthVal * documentScale);
  // A value can be edited only when its switch is known and on; item 10 follows the same rule
  // below.
  enable(item(5), !mixed[1] && p.limitLength != 0);
  showLimitState(mixed[1]);
  if (!schemeMixed) drawGradientPreview(p.colorScheme, preview, item(7), false);
  if (ADMItemRef swatch = item(7)) admItemSuite->Invalidate(swatch);
  // With both kinds among the targets neither radio button is on, so the panel does not claim one
  // of them.
  if (mixed[4]) {
    showBool(item(8), false, false);
    showBool(item(9), false, false);
  } else {
    showBool(item(8), false, p.colorAbsolute == 0);
    showBool(item(9), false, p.colorAbsolute != 0);
  }
  showReal(item(10), mixed[5], p.colorAbsoluteVal * documentScale);
  enable(item(10), !mixed[4] && p.colorAbsolute != 0);
  showReal(item(12), mixed[6], p.opacity * 100);
  showReal(item(14), mixed[7], p.quality);
  selectEntryById(item(16), mixed[8] ? 0 : p.positioning + 1);
  showBool(item(17), mixed[9], p.grouping == 1);
}

void CurvatureVisualizerPanel::updateFromSelection() {
  if (!dialog || !admDialogSuite->IsVisible(dialog) || !effect) return;
  CurvatureVisualizerState& s = *effect;
  std::vector<HostArtHandle> targets;
  const bool any = collectCurvatureVisualizerTargets(s, targets);
  // Apply is offered only when something is targeted and none of it carries the effect yet.
  enable(item(kApplyButton), any && targets.empty());
  // The collecting above has just renewed the largest count. The index must be settled here,
  // before the records are read with it.
  s.instanceIndex = refreshInstanceChooser(item(kChooser), s.largestInstanceCount, s.instanceIndex);
  // With no instance to load, the panel keeps its values for the next Apply. If the items still
  // show mixed values, the method goes on with no records instead, and `showValues` fills them
  // from the panel state.
  if (targets.empty() && !valuesMixed) {
    schemeMixed = false;
    return;
  }
  valuesMixed = schemeMixed = false;
  std::vector<Params> records;
  for (HostArtHandle art : targets)
    readCurvatureVisualizerInstances(s, art, records, s.instanceIndex);
  bool mixed[10] = {};
  // Each record is compared with the first, which is enough to find any difference: scales 50, 50
  // and 80 set the first flag at the third record. Once set, a flag stays set.
  for (const Params& r : records) {
    const Params& f = records.front();
    mixed[0] |= r.scale != f.scale;
    mixed[1] |= (r.limitLength != 0) != (f.limitLength != 0);
    mixed[2] |= r.limitLengthVal != f.limitLengthVal;
    mixed[3] |= r.colorScheme.differs(f.colorScheme);
    mixed[4] |= (r.colorAbsolute != 0) != (f.colorAbsolute != 0);
    mixed[5] |= r.colorAbsoluteVal != f.colorAbsoluteVal;
    mixed[6] |= r.opacity != f.opacity;
    mixed[7] |= r.quality != f.quality;
    mixed[8] |= r.positioning != f.positioning;
    mixed[9] |= r.grouping != f.grouping;
  }
  // Set before `showValues`, which redraws the preview only for a scheme that is not mixed.
  schemeMixed = mixed[3];
  // The first record becomes the panel state even for fields that differ; the mixed flags keep
  // such a value from being shown as common to all.
  if (!records.empty()) s.panel = records.front();
  valuesMixed = std::any_of(std::begin(mixed), std::end(mixed), [](bool m) { return m; });
  showValues(mixed);
  admDialogSuite->Invalidate(dialog);
  admDialogSuite->Update(dialog);
}

void CurvatureVisualizerPanel::refreshColorSwatch() {
  if (!dialog) return;
  // Converts the stops of the panel state in place, to RGB for model 1 and to CMYK for any other.
  for (int i = 0; i < params().colorScheme.count; ++i) {
    ParamColor& stop = params().colorScheme.stops[i];
    if (colorModel == 1) stop.toRGB();
    else stop.toCMYK();
  }
  if (ADMItemRef swatch = item(7)) admItemSuite->Invalidate(swatch);
}

void CurvatureVisualizerPanel::refreshUnits() {
  if (ADMItemRef limit = item(5)) qxartkit::applyRulerUnitsToItem(limit, kPreferenceSection);
}

void CurvatureVisualizerPanel::pickScheme() {
  if (!documentOpen || !runPicker) return;
  const int32_t ended = runPicker(*this);
  // The entries draw from these images as long as the dialog is open, so they are destroyed only
  // after `runPicker` returns.
  for (ADMImageRef image : pickerImages)
    if (image) admImageSuite->Destroy(image);
  pickerImages.clear();
  // Item 1 is OK, and any other item that ends the dialog counts as a cancel. `itemChanged` reads
  // the flag for item 7.
  pickerCancelled = ended != 1;
}

ADMErr initColorSchemePicker(ADMDialogRef d) {
  auto* p = reinterpret_cast<CurvatureVisualizerPanel*>(admDialogSuite->GetUserData(d));
  if (ADMItemRef ok = admDialogSuite->GetItem(d, 1)) admItemSuite->SetNotifyProc(ok, onPickerOK);
  for (int32_t id : {3, 4})
    if (ADMItemRef radio = admDialogSuite->GetItem(d, id)) {
      // The picker opens with the default scheme chosen, whatever the panel holds.
      admItemSuite->SetBooleanValue(radio, id == 3);
      admItemSuite->SetNotifyProc(radio, onPickerRadio);
    }
  ADMItemRef box = admDialogSuite->GetItem(d, 5);
  ADMListRef list = box ? admItemSuite->GetList(box) : nullptr;
  if (!p || !list) return 0;
  admItemSuite->SetItemStyle(box, 8);
  admItemSuite->SetFont(box, 2);
  admItemSuite->SetNotifyProc(box, onPickerList);
  admListSuite->SetEntryHeight(list, 27);
  admListSuite->SetDrawProc(list, drawPickerEntry);
  admListSuite->SetUserData(list, reinterpret_cast<intptr_t>(p));
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  HostSwatchListRef swatches = nullptr;
  // Stays 0 when the swatch list cannot be had, so the loop below never reaches a missing suite.
  int32_t count = 0;
  if (sAISwatchList && sAISwatchList->GetSwatchList(nullptr, &swatches) == 0)
    sAISwatchList->CountSwatches(swatches, &count);
  for (int32_t n = 0; n < count; ++n) {
    HostSwatchRef swatch = nullptr;
    HostColor colour{};
    // Keeps gradient swatches with a valid handle and no more stops than a ramp can hold.
    if (sAISwatchList->GetNthSwatch(swatches, n, &swatch) != 0 ||
        sAISwatchList->GetAIColor(swatch, &colour) != 0 || colour.kind != colorkind::kGradient ||
        !colour.c.gradient.gradient || stopCount(colour.c.gradient.gradient) > kMaxSchemeStops)
      continue;
    // Counted by the entries made, not by swatches: if only swatches 1 and 3 are gradients, they
    // get positions 0 and 1.
    const auto position = static_cast<int32_t>(p->pickerImages.size());
    ADMEntryRef entry = admListSuite->InsertEntry(list, position);
    if (!entry) continue;
    admEntrySuite->SetID(entry, position);
    // `onPickerOK` reads the gradient's handle back from here.
    admEntrySuite->SetUserData(entry, reinterpret_cast<intptr_t>(colour.c.gradient.gradient));
    // A 20 x 20 preview of the gradient, drawn by the entry.
    ADMImageRef image = admImageSuite->Create(20, 20, 3);
    if (image && p->renderPreview) p->renderPreview(colour, image);
    // A null image is stored as well, so that each image keeps the position of its entry. The
    // drawing and the cleaning up have to allow for null.
    p->pickerImages.push_back(image);
  }
  p->pickerListIndex = 0;
  // Without a usable gradient only the default scheme can be chosen.
  if (p->pickerImages.empty()) {
    enable(admDialogSuite->GetItem(d, 4), false);
    enable(box, false);
  }
  return 0;
}

bool CurvatureVisualizerPanel::targetsCarryEffect() {
  std::vector<HostArtHandle> targets;
  collectCurvatureVisualizerTargets(*effect, targets);
  return !targets.empty();
}

void CurvatureVisualizerPanel::apply(bool shift, bool alt) {
  CurvatureVisualizerState& s = *effect;
  if (showHelpTopic) showHelpTopic(kHelpTopic);
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArt(set, count);
  std::vector<HostArtHandle> applied, detached;
  // Each art object is handled on its own: one that fails is passed over and the rest still get
  // the effect.
  for (size_t i = 0; set && i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
    qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
    HostDictionaryRef params = nullptr;
    if (!style.parseable() || sAILiveEffect->CreateLiveEffectParameters(&params) != 0 || !params)
      continue;
    // The new dictionary gets the complete panel state, so the instance does not depend on later
    // changes to the panel.
    writeCurvatureVisualizerParameters(s.panel, params);
    HostParserLiveEffect entry = nullptr;
    const HostStyleParser parser = style.parser();
    // Art whose new instance the host does not make is left as it was: not restyled, not
    // detached and not counted as applied.
    const bool added =
        sAIArtStyleParser->NewParserLiveEffect(s.effect, params, &entry) == 0 && entry &&
        sAIArtStyleParser->InsertNthPostEffect(parser, sAIArtStyleParser->CountPostEffects(parser),
                                               entry) == 0;
    // Released whether or not the instance was made, as the code is done with its own reference by
    // now.
    sAICountedObject->Release(params);
    if (!added || !style.apply()) continue;
    // Recorded before any detaching, so that Alt can select the art itself rather than the
    // detached groups.
    applied.push_back(art);
    if (shift) detachCurvatureVisualizer(s.effect, art, detached);
    else if (freshlyApplied) freshlyApplied(art);
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
  if (shift) {
    nameUndo("Apply Detached QX Curvature Visualizer");
    // The art the effect acts on is selected as the rendered document has it.
    if (alt && sAIDocument) sAIDocument->SyncDocument();
    // The old selection is cleared first, so that only the results of this command end up
    // selected.
    sAIMatchingArt->DeselectAll();
    if (alt) {
      for (HostArtHandle art : applied) {
        sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
        ArtList inside;
        collectEffectTargets(art, inside, true);
        for (HostArtHandle a : inside)
          sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
      }
    } else {
      for (HostArtHandle group : detached)
        sAIArt->SetArtUserAttr(group, hostart::kSelected, hostart::kSelected);
    }
  } else {
    nameUndo("Apply QX Curvature Visualizer");
    // The targeted art now carries the effect, so a second click must not add another instance.
    enable(item(kApplyButton), false);
  }
}

bool detachCurvatureVisualizer(HostLiveEffectHandle effect, HostArtHandle art,
                               std::vector<HostArtHandle>& detached) {
  HostArtHandle copy = nullptr;
  // The expansion works on a copy, which leaves the art and its effect untouched if a later step
  // fails.
  if (sAIArt->DuplicateArt(art, hostart::kPlaceBelow, art, &copy) != 0 || !copy) return false;
  // The expansion takes the copy's place, directly below the art.
  HostArtHandle expanded = nullptr;
  if (!sOffsetExpand || sOffsetExpand->Expand(copy, 0, 0) != 0 ||
      sAIArt->GetArtSibling(art, &expanded) != 0 || !expanded) {
    // A failed expansion may have used up the copy already, so it is disposed of only while it is
    // still valid.
    if (sAIArt->ValidArt(copy, 1)) sAIArt->DisposeArt(copy);
    return false;
  }
  if (pluginbase::artType(expanded) == hostart::kGroup) {
    if (artNoteIs(expanded, kCurvatureGroupNote)) {
      collectAndStrip(expanded);
    } else {
      ArtList children;
      getArtChildren(expanded, children);
      // Bottom first, each moved just below the expansion: the groups keep their order.
      for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!artNoteIs(*it, kCurvatureGroupNote)) continue;
        collectAndStrip(*it);
        // For groups A, B, C from top to bottom, C is moved first, then B goes in above it and A
        // above B, which leaves A, B, C below the expansion.
        sAIArt->ReorderArt(*it, hostart::kPlaceBelow, expanded);
        detached.push_back(*it);
      }
      // Disposed of only after the groups have been moved out, as whatever is still inside goes
      // with it.
      sAIArt->DisposeArt(expanded);
    }
  }
  // The effect comes off last, when the expansion has succeeded, so a failure above never loses
  // it.
  qxshared::removeEffectFromArt(art, effect);
  return true;
}

void CurvatureVisualizerPanel::menuChosen(int32_t index) {
  HostArtSet set = nullptr;
  size_t count = 0;
  // Works on the selected art, whereas the panel's values and Apply work on the targeted art.
  pluginbase::getSelectedArtSet(set, count);
  if (!set) return;
  pluginbase::pruneArtSetByStyle(set);
  // Counted again, since the pruning may have taken art out of the set.
  sAIArtSet->CountArtSet(set, &count);
  std::vector<HostArtHandle> detached;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    int32_t total = 0, pre = 0;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
    if (index == 0) {
      // Art without the effect is passed over, which saves duplicating and expanding it for
      // nothing.
      if (qxshared::countEffectInstances(art, effect->effect, total, pre))
        detachCurvatureVisualizer(effect->effect, art, detached);
    } else {
      qxshared::removeEffectFromArt(art, effect->effect);
    }
  }
  sAIArtSet->DisposeArtSet(&set);
  // When nothing was detached, the selection and the undo name stay as they were.
  if (index == 0 && !detached.empty()) {
    nameUndo("Detach All QX CurvatureVisualizer Effects");
    sAIMatchingArt->DeselectAll();
    for (HostArtHandle group : detached)
      sAIArt->SetArtUserAttr(group, hostart::kSelected, hostart::kSelected);
  } else if (index == 1) {
    nameUndo("Remove All QX CurvatureVisualizer Effects");
    // With the instances removed, the effect can be applied again without waiting for a change of
    // selection.
    enable(item(kApplyButton), true);
  }
}

}  // namespace vestora
