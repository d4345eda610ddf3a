/*
 * Runs the modal dialog that edits one live effect instance's opacity parameters.
 * editOpacityRandomizerParams loads a record into the shared state of running() and starts the
 * layout; the init procedure fills the items and attaches the callbacks. A user change goes
 * through opacityRandomizerItemNotify to storeItem, which updates and clamps the record, and with
 * Preview on the record is then written to the instance's dictionary and the host asked to redraw.
 * With Preview off, the write waits until the dialog has closed with OK. Hover tracking works
 * beside this, swapping the text that the help area draws.
 */
#include "scatterly/effects/OpacityRandomizerDialog.h"

#include <windows.h>

#include <cmath>
#include <string>

#include "QXDM/ADMSuites.h"
#include "QXDM/Units.h"
#include "eve/Layout.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectToolDialogs.h"
#include "scatterly/effects/EffectDialogs.h"
#include "scatterly/effects/SeedDialog.h"

namespace scatterly::effects {

namespace {

using namespace opacityitem;
using namespace dialogparts;

constexpr const char* kPositionPreference = "OpacityRandomizerLEDlgPos";
// Values of filterindexmode, which is also the popup's zero-based index: 0 first, 1 last, 2 first
// and last, 3 odd, 4 even, 5 pattern, 6 random. The index mode rows of kItemHelp use the same
// numbers.
constexpr int32_t kPatternMode = 5, kRandomMode = 6;

// The running dialog's record and the message it edits (one modal dialog at a time).
struct Running {
  // The working copy: edits land here first and reach the dictionary only through
  // writeOpacityRandomizerParams.
  OpacityRandomizerParams record;
  // Belongs to the caller and is set only while the dialog runs; editOpacityRandomizerParams
  // clears it afterwards.
  HostLiveEffectEditParamMessage* message = nullptr;
  // Also the caller's, and null outside a run, which opacityRandomizerItemNotify uses as its sign
  // that no dialog is active.
  const OpacityDialogContext* context = nullptr;
  std::u16string helpText;
  // The item the pointer entered last, or 0 before any was entered; it decides whether a leave
  // event may reset the help.
  int32_t lastHelpItem = 0;
};
// The ADM callbacks here take no user data from this code, so they reach the record through this
// one static object. A second dialog opened inside the first would overwrite its state.
Running& running() {
  static Running r;
  return r;
}

constexpr int32_t kHelpArea = 102;
constexpr const char* kDefaultHelp = "Hold the cursor over an item for additional information.";
constexpr const char* kSeedHelp =
    "Each random seed number leads to a different sequence of random values. Clicking the "
    "button picks a new seed, thereby changing the look of the artwork. To view or specify the "
    "seed number directly, Alt-click the button. This lets you recreate a previously-generated "
    "look.";
constexpr const char* kChanceHelp =
    "The random probability that each object will have its opacity randomly changed, as a "
    "percentage from 0 to 100.";

// The help of the items under the pointer; the index mode's popup and its count field say
// what the chosen mode does (mode -1: any mode).
struct ItemHelp {
  // Both ends of the id range are included, so a label and its field can share one text.
  int32_t first, last, mode;
  const char* text;
};
// helpOf takes the first row that fits, so order matters: the row for item 23 with mode -1 must
// stay below those for modes 0 and 1, or it would hide them.
constexpr ItemHelp kItemHelp[] = {
    {3, 5, -1,
     "The maximum variation in the random opacity. For example, a value of 30 would mean that "
     "the opacity could vary from 70% to 100% (on top of any existing opacity). A value of 100 "
     "would mean that any opacity from 0% to 100% could be randomly chosen."},
    {6, 6, -1,
     "When Step is enabled, all randomly-generated values are constrained to be multiples of "
     "the specified step value. For example, if the Amount is set to 25 (i.e., values of 75 to "
     "100), and the step is 10%, then only opacities of 80%, 90%, or 100% would be possible "
     "(however, these may be multiplied onto any existing opacity)."},
    {7, 7, -1, "Step value for the opacity."},
    {9, 9, -1,
     "A linear random distribution means that all values between the minimum and maximum are "
     "equally likely to be chosen."},
    {10, 10, -1,
     "A Gaussian random distribution (also known as a 'normal' distribution) means that values "
     "near the middle of the range between the minimum and maximum are more likely to be chosen "
     "than outer values."},
    {11, 11, -1, kSeedHelp},
    {24, 24, -1, kSeedHelp},
    {12, 13, -1,
     "When the live effect is applied to a group (or artwork that internally produces a group "
     "within the live effect mechanism), the effect is applied separately to each member of the "
     "group at the specified grouping level. For example, the stroke and fill of a simple "
     "rectangle can be changed independently if the grouping level is set to '1'."},
    {14, 14, -1, "Filtering allows the live effect to be applied to only a subset of the artwork."},
    {15, 15, -1,
     "When 'By Type' is enabled, art types whose checkbox is deselected will never have their "
     "opacity changed. This makes it possible, for example, to only changed the opacities of "
     "paths, even when grouped with text or images."},
    {16, 16, -1, "Paths (and compound paths) will have their opacities randomly changed."},
    {17, 17, -1, "Text objects will have their opacities randomly changed."},
    {18, 18, -1, "Raster and placed images will have their opacities randomly changed."},
    {19, 19, -1, "Mesh objects will have their opacities randomly changed."},
    {20, 20, -1, "Symbols will have their opacities randomly changed."},
    {21, 21, -1,
     "When 'By Index' is enabled, only art objects with a matching index will be affected. "
     "Indices are sequentially assigned in the order that the live effect sees them, starting "
     "with zero. The setting is generally only useful when applying the effect to a group of "
     "multiple objects, or when it is in an effect stack where a previous effect creates "
     "multiple objects."},
    {22, 22, 0, "Only the first specified number of objects will be affected."},
    {22, 22, 1, "Only the last specified number of objects will be affected."},
    {22, 22, 2, "Only the first and last objects will be affected."},
    {22, 22, 3, "Only the odd-indexed objects will be affected."},
    {22, 22, 4, "Only the even-indexed objects will be affected."},
    {22, 22, 5, "Only objects with indices which match the specified pattern will be affected."},
    {22, 22, 6, "Each object has the specified chance of being affected."},
    {23, 23, 0,
     "Specifies the number of objects at the start of the series to affect. For example, if set "
     "to 3, only the first three objects will have their opacities randomly changed."},
    {23, 23, 1,
     "Specifies the number of objects at the end of the series to affect. For example, if set to "
     "3, only the last three objects will have their opacities randomly changed."},
    {23, 23, -1, kChanceHelp},
    {25, 26, -1, "Specifies the number of objects to skip over at the start of the series."},
    {27, 28, -1,
     "Specified the number of objects to affect after any initial skips. The sequence of matches "
     "and skips repeats in a sequence thereafter."},
    {29, 30, -1,
     "Specified the number of objects to skip over after a certain number (specified in "
     "'Match') are transformed. The sequence of matches and skips repeats in a sequence "
     "thereafter."},
    {98, 98, -1,
     "When 'Preview' is enabled, changing a parameter will immediately update the artwork while "
     "the dialog is still open."},
    {99, 99, -1,
     "Allows selection edges to be hidden while the dialog is open, to make it easier to see "
     "opacity changes."},
    {101, 101, -1,
     "Allows saving the current parameters as the defaults when applying the effect to art for "
     "the first time; or restoring the defaults to 'factory' defaults; or loading the defaults "
     "to the panel."},
    {104, 104, -1, "Click for help (opens in Brivel Manager)"},
};

ADMDialogRef dialogOf(ADMItemRef item) { return admItemSuite->GetDialog(item); }

void setUpIndexValue(ADMDialogRef d, const OpacityRandomizerParams& p) {
  dialogparts::setUpIndexValue(itemOf(d, kIndexValue), p.filterindexmode, p.filterindexfirstcount,
                               p.filterindexlastcount, p.filterindexrandomval);
}

// Which of the mode's items show (the filter seed's button only by the mode's own change).
void showForMode(ADMDialogRef d, int32_t mode, bool withSeedButton) {
  // One field serves three modes: a count in modes 0 and 1, a percentage in the random mode. Modes
  // 2 to 4 need no number, so it is hidden for them.
  show(d, kIndexValue, mode <= 1 || mode == kRandomMode);
  for (int32_t id = kInitialSkipLabel; id <= kSkipField; ++id) show(d, id, mode == kPatternMode);
  if (withSeedButton) show(d, kFilterSeed, mode == kRandomMode);
}

// Copies the whole record into the items and sets which are enabled and shown. It serves both the
// opening of the dialog and the loading of defaults from the menu. The filter seed's button is
// left alone here; the init procedure sets it separately.
void refreshOpacityRandomizerDialog(ADMDialogRef d, const OpacityRandomizerParams& p) {
  setInt(d, kVariationField, p.variation);
  setInt(d, kVariationSlider, p.variation);
  setBool(d, kStep, p.step != 0);
  setInt(d, kStepValue, p.stepval);
  enable(d, kStepValue, p.step != 0);
  setBool(d, kLinear, p.distribution == 0);
  setBool(d, kNormal, p.distribution == 1);
  if (ADMItemRef level = itemOf(d, kGroupingLevel))
    admItemSuite->SetRealValue(level, p.groupinglevel);
  setBool(d, kByType, p.filterbytype != 0);
  // The order must follow the item ids counting up from kTypePath, because the loop pairs them by
  // offset.
  const int32_t types[] = {p.filtertypepath, p.filtertypetext, p.filtertypeimage, p.filtertypemesh,
                           p.filtertypesymbol};
  for (int32_t i = 0; i < 5; ++i) {
    setBool(d, kTypePath + i, types[i] != 0);
    enable(d, kTypePath + i, p.filterbytype != 0);
  }
  setBool(d, kByIndex, p.filterbyindex != 0);
  selectIndex(itemOf(d, kIndexMode), p.filterindexmode);
  enable(d, kIndexMode, p.filterbyindex != 0);
  enable(d, kIndexValue, p.filterbyindex != 0);
  setUpIndexValue(d, p);
  setInt(d, 26, p.filterindexpatterninitskip);
  setInt(d, 28, p.filterindexpatternmatch);
  setInt(d, kSkipField, p.filterindexpatternskip);
  showForMode(d, p.filterindexmode, false);
}

// The edited record into the instance's dictionary; the host redraws the preview.
void writeAndUpdate() {
  // Needs a running dialog, since the message is used without a test. The dictionary is written
  // before UpdateParameters so that the host redraws from the new values.
  Running& r = running();
  writeOpacityRandomizerParams(r.record, r.message->parameters);
  if (sAILiveEffect) sAILiveEffect->UpdateParameters(r.message->context);
}

// A click picks the seed source's next number (not made positive); an Alt-click shows the
// seed to be typed over.
void newSeed(int32_t& seed) {
  const OpacityDialogContext& c = *running().context;
  // The high bit of GetKeyState's result is set while the key is down.
  if (GetKeyState(VK_MENU) & 0x8000) runSeedDialog(c.plugin, seed);
  else seed = c.nextSeed ? c.nextSeed() : 0;
}

// One item's new value into the record; false when nothing more may happen (Preview
// switched off).
bool storeItem(ADMItemRef item) {
  Running& r = running();
  OpacityRandomizerParams& p = r.record;
  const OpacityDialogContext& c = *r.context;
  ADMDialogRef d = dialogOf(item);
  const int32_t id = admItemSuite->GetID(item);
  const bool on = admItemSuite->GetBooleanValue(item) != 0;
  switch (id) {
    case kVariationField:
    case kVariationSlider:
      p.variation = admItemSuite->GetIntValue(item);
      // Clamped before the partner control is set, so a typed 150 moves the slider to 100.
      clampOpacityRandomizerParams(p);
      setInt(d, id == kVariationField ? kVariationSlider : kVariationField, p.variation);
      break;
    case kStep:
      p.step = on;
      enable(d, kStepValue, on);
      break;
    case kStepValue: p.stepval = admItemSuite->GetIntValue(item); break;
    // The two distribution buttons are a pair, and either may report being switched on or off.
    // Both cases store a definite 0 or 1: kNormal going off gives 0, just as kLinear going on
    // does.
    case kLinear: p.distribution = on ? 0 : 1; break;
    case kNormal: p.distribution = on ? 1 : 0; break;
    case kSeed: newSeed(p.seed); break;
    case kFilterSeed: newSeed(p.filterindexpatternseed); break;
    case kGroupingLevel:
      // The level is held by the item as a real, so it is rounded to the nearest whole number
      // rather than cut off.
      p.groupinglevel = static_cast<int32_t>(std::lround(admItemSuite->GetRealValue(item)));
      break;
    case kByType:
      p.filterbytype = on;
      // The type checkboxes keep their values while disabled; only their availability follows this
      // switch.
      for (int32_t i = kTypePath; i <= kTypeSymbol; ++i) enable(d, i, on);
      break;
    case 16: p.filtertypepath = on; break;
    case 17: p.filtertypetext = on; break;
    case 18: p.filtertypeimage = on; break;
    case 19: p.filtertypemesh = on; break;
    case 20: p.filtertypesymbol = on; break;
    case kByIndex:
      p.filterbyindex = on;
      // The range covers items that the current mode hides, so they are already in the right state
      // when a later mode change shows them.
      for (int32_t i = kIndexMode; i <= kSkipField; ++i) enable(d, i, on);
      break;
    case kIndexMode:
      // A negative index means nothing was chosen, and the previous mode stays.
      if (const int32_t mode = chosenIndex(item); mode >= 0) p.filterindexmode = mode;
      showForMode(d, p.filterindexmode, true);
      // The shared value field has just changed its meaning, so it is filled again from the value
      // that belongs to the new mode.
      setUpIndexValue(d, p);
      break;
    case kIndexValue:
      // The mode decides where the number goes: a 3 is stored as the first count in mode 0, as the
      // last count in mode 1, and otherwise as the chance, which is read as a real.
      if (p.filterindexmode == 0) p.filterindexfirstcount = admItemSuite->GetIntValue(item);
      else if (p.filterindexmode == 1) p.filterindexlastcount = admItemSuite->GetIntValue(item);
      else p.filterindexrandomval = admItemSuite->GetRealValue(item);
      break;
    case 26: p.filterindexpatterninitskip = admItemSuite->GetIntValue(item); break;
    case 28: p.filterindexpatternmatch = admItemSuite->GetIntValue(item); break;
    case kSkipField: p.filterindexpatternskip = admItemSuite->GetIntValue(item); break;
    case kPreview:
      if (c.previewOn) *c.previewOn = on;
      // Returning false makes the caller stop before writing or redrawing. Switching Preview on
      // goes the normal way instead, so edits made while it was off are written and shown at once.
      if (!on) return false;
      break;
    case kShowEdges:
      if (c.showEdges) *c.showEdges = on;
      setEdges(on);
      break;
    case kDefaultsMenu: {
      // Entry 0 saves the current record as the defaults, entry 1 resets the defaults to a fresh
      // record and saves them, and entry 2 only loads them. Entry 1 also goes on to the loading
      // step, so the dialog shows the reset values immediately. Without customDefaults in the
      // context the entries do nothing.
      const int32_t entry = chosenIndex(item);
      if (entry == 0 && c.customDefaults) {
        *c.customDefaults = p;
        saveOpacityRandomizerCustomDefaults(*c.customDefaults);
      } else if ((entry == 1 || entry == 2) && c.customDefaults) {
        if (entry == 1) {
          *c.customDefaults = OpacityRandomizerParams{};
          saveOpacityRandomizerCustomDefaults(*c.customDefaults);
        }
        p = *c.customDefaults;
        // The items still show the old values at this point and must be set from the replaced
        // record.
        refreshOpacityRandomizerDialog(d, p);
      }
      break;
    }
    case kHelp:
      if (c.showHelp) c.showHelp(kOpacityDialogHelpTopic);
      break;
    default: break;
  }
  // Typed numbers can be out of range, so the record is brought back into it before the caller
  // writes it.
  clampOpacityRandomizerParams(p);
  return true;
}

// Sorts notifications into three: slider movement in progress, a finished user change, and
// everything else, which gets only the default handling.
void opacityRandomizerItemNotify(ADMItemRef item, ADMNotifierRef notifier) {
  Running& r = running();
  // Notifications that arrive while no dialog is set up are dropped, since there is no record to
  // edit.
  if (!r.context) return;
  const int32_t id = admItemSuite->GetID(item);
  if (id == kVariationSlider &&
      admNotifierSuite->IsNotifierType(notifier, "ADM Intermediate Changed Notifier")) {
    // During a drag only the record and the number field follow the slider. The dictionary write
    // and the redraw wait for the user-changed notification, so the artwork is not recalculated
    // for each intermediate value.
    r.record.variation = admItemSuite->GetIntValue(item);
    clampOpacityRandomizerParams(r.record);
    setInt(dialogOf(item), kVariationField, r.record.variation);
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  if (!admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier")) {
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  if (!storeItem(item)) return;
  // The edit is already in the record, but while a run is in progress no new write or redraw is
  // started.
  if (r.context->goInProgress && *r.context->goInProgress) return;
  if (r.context->previewOn && *r.context->previewOn) writeAndUpdate();
  admItemSuite->DefaultNotify(item, notifier);
}

void opacityRandomizerDialogOkNotify(ADMItemRef item, ADMNotifierRef notifier) {
  const OpacityDialogContext& c = *running().context;
  ADMDialogRef d = dialogOf(item);
  // The checkbox is read here because editOpacityRandomizerParams consults previewOn once the
  // dialog has closed. This and the saving of the position come before DefaultNotify, whose
  // handling of OK ends the dialog.
  if (c.previewOn) *c.previewOn = admItemSuite->GetBooleanValue(itemOf(d, kPreview)) != 0;
  saveDialogPosition(d, kPositionPreference);
  admItemSuite->DefaultNotify(item, notifier);
}

// Returns the first matching text, or null when there is none. Item 23 in mode 6 passes over the
// rows for modes 0 and 1 and gets kChanceHelp; item 8 has no row and gives null.
const char* helpOf(int32_t id, int32_t mode) {
  for (const ItemHelp& h : kItemHelp)
    if (id >= h.first && id <= h.last && (h.mode < 0 || h.mode == mode)) return h.text;
  return nullptr;
}

void setHelpText(const char* text) {
  std::u16string& help = running().helpText;
  // Widens each char to one UTF-16 unit, which is correct only for ASCII text. A help string with
  // other characters would need a real conversion.
  help.assign(text, text + std::char_traits<char>::length(text));
}

ADMBoolean opacityRandomizerHoverHelp(ADMItemRef item, ADMTrackerRef tracker) {
  Running& r = running();
  // The default tracking runs first and its result is returned unchanged, so the help display does
  // not alter how the item reacts to the mouse.
  const ADMBoolean result = admItemSuite->DefaultTrack(item, tracker);
  const int32_t id = admItemSuite->GetID(item);
  ADMItemRef area = itemOf(dialogOf(item), kHelpArea);
  const int32_t hover = hoverChange(tracker);
  if (hover > 0) {
    r.lastHelpItem = id;
    // An item without a help text leaves the previous one standing. The mode comes from the
    // record, so the help follows a mode change made in this dialog.
    if (const char* text = helpOf(id, r.record.filterindexmode)) setHelpText(text);
    if (area) admItemSuite->Invalidate(area);
  } else if (hover < 0 && id == r.lastHelpItem) {
    setHelpText(kDefaultHelp);
    if (area) admItemSuite->Invalidate(area);
  }
  return result;
}

void drawHelpArea(ADMItemRef item, ADMDrawerRef drawer) {
  qxshared::drawPreferenceHint(item, drawer, running().helpText.c_str());
}

// The help area under the parameters, with its information picture.
void createHelpArea(ADMDialogRef d) {
  dialogparts::createHelpArea(d, 269, drawHelpArea);
  const auto track = [d](int32_t id) { trackHover(d, id, opacityRandomizerHoverHelp); };
  // Starts at 3, one below the first item given a change callback, because item 3 shares the help
  // text of the variation controls.
  for (int32_t id = 3; id <= kSkipField; ++id) track(id);
  for (int32_t id : {kPreview, kShowEdges, kDefaultsMenu, kHelp}) track(id);
}

ADMErr initOpacityRandomizerDialog(ADMDialogRef d) {
  Running& r = running();
  const OpacityDialogContext& c = *r.context;
  if (ADMItemRef ok = itemOf(d, kOK))
    admItemSuite->SetNotifyProc(ok, opacityRandomizerDialogOkNotify);
  if (ADMItemRef slider = itemOf(d, kVariationSlider)) {
    // The limits match the clamp on variation and are set before the refresh below puts the value
    // in.
    admItemSuite->SetMinIntValue(slider, 0);
    admItemSuite->SetMaxIntValue(slider, 100);
  }
  // Ids in the range that have no item in the layout are passed over by the null test.
  for (int32_t id = 4; id <= kSkipField; ++id)
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetNotifyProc(i, opacityRandomizerItemNotify);
  for (int32_t id : {kPreview, kShowEdges, kDefaultsMenu, kHelp})
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetNotifyProc(i, opacityRandomizerItemNotify);
  refreshOpacityRandomizerDialog(d, r.record);
  // Set before the help area is created, so its first drawing already has a text.
  setHelpText(kDefaultHelp);
  r.lastHelpItem = 0;
  createHelpArea(d);
  // The refresh above does not touch this button, so its opening state is set here: enabled with
  // index filtering, shown only in the random mode.
  enable(d, kFilterSeed, r.record.filterbyindex != 0);
  show(d, kFilterSeed, r.record.filterindexmode == kRandomMode);
  setBool(d, kPreview, c.previewOn && *c.previewOn);
  const bool edges = c.showEdges && *c.showEdges;
  setBool(d, kShowEdges, edges);
  setEdges(edges);
  if (ADMItemRef warning = itemOf(d, kNoArtWarning)) {
    admItemSuite->SetTipString(warning, "No artwork is selected");
    admItemSuite->Show(warning, c.noArtSelected ? 1 : 0);
  }
  // With Preview already on, the host is asked for a redraw at opening, without waiting for the
  // first edit.
  if (c.previewOn && *c.previewOn && sAILiveEffect)
    sAILiveEffect->UpdateParameters(r.message->context);
  restoreDialogPosition(d, kPositionPreference);
  return 0;
}

}  // namespace

HostErr editOpacityRandomizerParams(HostLiveEffectEditParamMessage& message,
                                    const OpacityDialogContext& context) {
  Running& r = running();
  // The defaults go in first and the instance's own entries are read over them; in the reverse
  // order the defaults would replace the stored values.
  r.record = context.customDefaults ? *context.customDefaults : OpacityRandomizerParams{};
  readOpacityRandomizerParams(message.parameters, r.record);
  r.message = &message;
  r.context = &context;
  HostBool edgesBefore = 0;
  // The dialog can change the document's edge display through setEdges, so the user's setting is
  // taken now and put back after the dialog, whether it ends with OK or not.
  if (sAIDocumentView) sAIDocumentView->GetShowEdges(nullptr, &edgesBefore);
  const int32_t endedBy = Eve::runModalLayout(context.plugin, kOpacityDialogName, kOpacityLayoutID,
                                              initOpacityRandomizerDialog);
  if (sAIDocumentView) sAIDocumentView->SetShowEdges(nullptr, edgesBefore);
  const bool preview = context.previewOn && *context.previewOn;
  // Both pointers lead to the caller's objects, which may be gone after the return. Clearing them
  // also makes late item notifications stop at the context test.
  r.context = nullptr;
  r.message = nullptr;
  // Any ending other than OK leaves before the final write.
  if (endedBy != kOK) return liveeffect::kCanceled;
  // With Preview on, writeAndUpdate handles the writing while the dialog is open, so only the
  // other case needs it here.
  if (!preview) {
    writeOpacityRandomizerParams(r.record, message.parameters);
    if (sAILiveEffect) sAILiveEffect->UpdateParameters(message.context);
  }
  return 0;
}

// The reference is to the shared string itself, so its content changes as the pointer moves over
// the items; copy it to keep a particular text.
const std::u16string& opacityRandomizerHelpText() { return running().helpText; }

}  // namespace scatterly::effects
