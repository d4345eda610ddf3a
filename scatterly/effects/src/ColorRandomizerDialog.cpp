/*
 * Runs the modal dialog that edits the color randomizer's live effect parameters. The entry point
 * at the bottom loads a working record, runs the layout, and writes the record back when OK ends
 * it with preview off. In between, ADM callbacks move values between controls and that record, and
 * with preview on they push accepted changes to the host at once. The callbacks share a single
 * static state, which has to be filled before the layout starts and whose borrowed pointers are
 * cleared when it ends. Hovering over items feeds a help text area drawn from the same state.
 */
#include "scatterly/effects/ColorRandomizerDialog.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectToolDialogs.h"
#include "scatterly/effects/EffectDialogs.h"
#include "scatterly/effects/SeedDialog.h"

namespace scatterly::effects {

namespace {

using namespace coloritem;
using namespace dialogparts;

// One key serves both saving on OK and restoring at startup; the two must stay the same for the
// position to carry over.
constexpr const char* kPositionPreference = "ColorRandomizerLEDlgPos";
// Positions in the index mode list that need controls of their own. They match the mode column of
// the help table, where row 5 speaks of a pattern and row 6 of a chance.
constexpr int32_t kPatternMode = 5, kRandomMode = 6;
constexpr int32_t kHelpArea = 102, kHelpTop = 472;

// State for the dialog run in progress, kept static because the ADM callbacks are plain functions
// that receive only an item or dialog reference. It holds one run at a time, so a second dialog
// opened inside the first would overwrite it.
struct Running {
  // Working copy of the parameters. Controls write here first; the host's dictionary changes only
  // when the record is written out.
  ColorRandomizerParams record;
  // Borrowed from the caller and set only while the dialog runs; writeAndUpdate dereferences it
  // without a check.
  HostLiveEffectEditParamMessage* message = nullptr;
  // Also borrowed for the length of the run. Null means no dialog is active, which the item
  // notifier tests before doing anything.
  const ColorDialogContext* context = nullptr;
  std::u16string helpText;
  // Id of the item most recently entered by the cursor, 0 when none has been since the dialog
  // opened.
  int32_t lastHelpItem = 0;
};
// The function-local static is created on first use and lives until the program ends, so the help
// text outlasts the dialog while the record is overwritten at the start of each run.
Running& running() {
  static Running r;
  return r;
}

// One group's fields in the record.
struct Group {
  // These point into the record passed to groupOf, so writing through them changes that record
  // directly. They stay valid when the record is assigned as a whole, because its address does not
  // change.
  int32_t *variation, *mode, *distribution, *seed, *quantize, *count;
  // Upper limits that differ by group: hue varies up to 180 with up to 360 steps, the others up to
  // 100 with up to 200. In each case the step limit is twice the variation limit, the full width
  // from negative to positive.
  int32_t variationMax, countMax;
};
// Lets the refresh and store code treat the three groups alike. The braces fill Group by position,
// so the order of the entries must follow its declaration. Any base other than saturation or
// lightness yields the hue fields.
Group groupOf(ColorRandomizerParams& p, int32_t base) {
  if (base == kSaturationBase)
    return {&p.saturationvariation,
            &p.saturationvariationmode,
            &p.saturationdistribution,
            &p.saturationseed,
            &p.saturationquantize,
            &p.saturationquantizeval,
            100,
            200};
  if (base == kLightnessBase)
    return {&p.lightnessvariation,
            &p.lightnessvariationmode,
            &p.lightnessdistribution,
            &p.lightnessseed,
            &p.lightnessquantize,
            &p.lightnessquantizeval,
            100,
            200};
  return {&p.huevariation,
          &p.huevariationmode,
          &p.huedistribution,
          &p.hueseed,
          &p.huequantize,
          &p.huequantizeval,
          180,
          360};
}
constexpr int32_t kBases[] = {kHueBase, kSaturationBase, kLightnessBase};

constexpr const char* kDefaultHelp = "Hold the cursor over an item for additional information.";
constexpr const char* kSeedHelp =
    "Each random seed number leads to a different sequence of random values. Clicking the "
    "button picks a new seed, thereby changing the look of the artwork. To view or specify the "
    "seed number directly, Alt-click the button. This lets you recreate a previously-generated "
    "look.";
constexpr const char* kLinearHelp =
    "A linear random distribution means that all values between the minimum and maximum are "
    "equally likely to be chosen.";
constexpr const char* kGaussianHelp =
    "A Gaussian random distribution (also known as a 'normal' distribution) means that values "
    "near the middle of the range between the minimum and maximum are more likely to be chosen "
    "than outer values.";
constexpr const char* kChanceHelp =
    "The random probability that each object will have its color randomly changed, as a "
    "percentage from 0 to 100.";

// Help for the ids first to last, both included. A mode of -1 fits whatever index mode is chosen;
// another value restricts the row to that mode.
struct ItemHelp {
  int32_t first, last, mode;
  const char* text;
};
// helpOf takes the first row that fits, so specific rows must precede general ones. For id 51,
// mode 0 and mode 1 find their own rows and any other mode reaches the chance text; moved to the
// front, that -1 row would hide the other two.
constexpr ItemHelp kItemHelp[] = {
    {3, 5, -1, "The maximum variation in hue (either in the positive or negative direction)."},
    {7, 7, -1,
     "When 'Quantize' is enabled, random hue changes are adjusted so that at most, only the "
     "specified number of distinct values are produced, evenly spaced within the total range."},
    {8, 8, -1,
     "The maximum number of distinct random hue change values to produce when quantization is "
     "enabled. For example, if the hue variation is set to 80, and this value is set to 5, then "
     "hue changes will be randomly picked from among five different values: -80, -40, 0, 40, "
     "and 80."},
    {11, 11, -1, kLinearHelp},
    {22, 22, -1, kLinearHelp},
    {33, 33, -1, kLinearHelp},
    {12, 12, -1, kGaussianHelp},
    {23, 23, -1, kGaussianHelp},
    {34, 34, -1, kGaussianHelp},
    {13, 13, -1, kSeedHelp},
    {24, 24, -1, kSeedHelp},
    {35, 35, -1, kSeedHelp},
    {52, 52, -1, kSeedHelp},
    {14, 16, -1,
     "The maximum variation in saturation (either in the positive or negative direction, unless "
     "the mode is 'Desaturate Only' or 'Saturate Only')."},
    {17, 17, -1, "Whether the saturation is varied in both directions, or only in one direction."},
    {18, 18, -1,
     "When 'Quantize' is enabled, random saturation changes are adjusted so that at most, only "
     "the specified number of distinct values are produced, evenly spaced within the total "
     "range."},
    {19, 19, -1,
     "The maximum number of distinct random saturation change values to produce when "
     "quantization is enabled. For example, if the saturation variation is set to 80 "
     "(Desaturate & Saturate), and this value is set to 5, then saturation changes will be "
     "randomly picked from among five different values: -80, -40, 0, 40, and 80."},
    {25, 27, -1,
     "The maximum variation in lightness (either in the positive or negative direction, unless "
     "the mode is 'Darken Only' or 'Lighten Only')."},
    {28, 28, -1, "Whether the lightness is varied in both directions, or only in one direction."},
    {29, 29, -1,
     "When 'Quantize' is enabled, random lightness changes are adjusted so that at most, only "
     "the specified number of distinct values are produced, evenly spaced within the total "
     "range."},
    {30, 30, -1,
     "The maximum number of distinct random lightness change values to produce when "
     "quantization is enabled. For example, if the lightness variation is set to 80 (Darken & "
     "Lighten), and this value is set to 5, then lightness changes will be randomly picked from "
     "among five different values: -80, -40, 0, 40, and 80."},
    {36, 37, -1,
     "When the live effect is applied to a group (or artwork that internally produces a group "
     "within the live effect mechanism), the effect is applied separately to each member of the "
     "group at the specified grouping level. For example, the stroke and fill of a simple "
     "rectangle can be changed independently if the grouping level is set to '1'."},
    {38, 38, -1,
     "Color changes will be made using the HSLuv color space, which reduces perceived "
     "brightness changes with hue and saturation shifts."},
    {40, 40, -1,
     "Strokes in the artwork (unless the artwork is filtered out) will have their colors "
     "randomly changed."},
    {41, 41, -1,
     "Fills in the artwork (unless the artwork is filtered out) will have their colors randomly "
     "changed."},
    {42, 42, -1, "Filtering allows the live effect to be applied to only a subset of the artwork."},
    {43, 43, -1,
     "When 'By Type' is enabled, art types whose checkbox is deselected will never have their "
     "colors changed. This makes it possible, for example, to only changed the colors of paths, "
     "even when grouped with text or images."},
    {44, 44, -1, "Paths (and compound paths) will have their colors randomly changed."},
    {45, 45, -1, "Text objects will have their colors randomly changed."},
    {46, 46, -1, "Raster and placed images will have their colors randomly changed."},
    {47, 47, -1, "Mesh objects will have their colors randomly changed."},
    {48, 48, -1, "Symbols will have their colors randomly changed."},
    {49, 49, -1,
     "When 'By Index' is enabled, only art objects with a matching index will be affected. "
     "Indices are sequentially assigned in the order that the live effect sees them, starting "
     "with zero. The setting is generally only useful when applying the effect to a group of "
     "multiple objects, or when it is in an effect stack where a previous effect creates "
     "multiple objects."},
    {50, 50, 0, "Only the first specified number of objects will be affected."},
    {50, 50, 1, "Only the last specified number of objects will be affected."},
    {50, 50, 2, "Only the first and last objects will be affected."},
    {50, 50, 3, "Only the odd-indexed objects will be affected."},
    {50, 50, 4, "Only the even-indexed objects will be affected."},
    {50, 50, 5, "Only objects with indices which match the specified pattern will be affected."},
    {50, 50, 6, "Each object has the specified chance of being affected."},
    {51, 51, 0,
     "Specifies the number of objects at the start of the series to affect. For example, if set "
     "to 3, only the first three objects will have their colors randomly changed."},
    {51, 51, 1,
     "Specifies the number of objects at the end of the series to affect. For example, if set to "
     "3, only the last three objects will have their colors randomly changed."},
    {51, 51, -1, kChanceHelp},
    {53, 54, -1, "Specifies the number of objects to skip over at the start of the series."},
    {55, 56, -1,
     "Specified the number of objects to affect after any initial skips. The sequence of matches "
     "and skips repeats in a sequence thereafter."},
    {57, 58, -1,
     "Specified the number of objects to skip over after a certain number (specified in "
     "'Match') are transformed. The sequence of matches and skips repeats in a sequence "
     "thereafter."},
    {98, 98, -1,
     "When 'Preview' is enabled, changing a parameter will immediately update the artwork while "
     "the dialog is still open."},
    {99, 99, -1,
     "Allows selection edges to be hidden while the dialog is open, to make it easier to see "
     "color changes."},
    {101, 101, -1,
     "Allows saving the current parameters as the defaults when applying the effect to art for "
     "the first time; or restoring the defaults to 'factory' defaults; or loading the defaults "
     "to the panel."},
    {104, 104, -1, "Click for help (opens in Brivel Manager)"},
};

ADMDialogRef dialogOf(ADMItemRef item) { return admItemSuite->GetDialog(item); }

// The qualified call picks the shared helper; an unqualified name would find this wrapper first.
// The three values passed share one control, and the mode tells which of them it stands for.
void setUpIndexValue(ADMDialogRef d, const ColorRandomizerParams& p) {
  dialogparts::setUpIndexValue(itemOf(d, kIndexValue), p.filterindexmode, p.filterindexfirstcount,
                               p.filterindexlastcount, p.filterindexrandomval);
}

// Shows only the controls the index mode uses. Modes 0 and 1 show the value field, 5 the skip and
// match row, 6 the value field and seed button; modes 2 to 4 need no extra input and hide them
// all.
void showForMode(ADMDialogRef d, int32_t mode) {
  show(d, kIndexValue, mode <= 1 || mode == kRandomMode);
  for (int32_t id = kInitialSkipLabel; id <= kSkipField; ++id) show(d, id, mode == kPatternMode);
  show(d, kFilterSeed, mode == kRandomMode);
}

// Copies the whole record into the controls, at startup and again after defaults are loaded, since
// the controls do not follow the record by themselves. It also recomputes ranges and which items
// are enabled or visible.
void refreshColorRandomizerDialog(ADMDialogRef d, ColorRandomizerParams& p) {
  for (int32_t base : kBases) {
    const Group g = groupOf(p, base);
    for (int32_t id : {base + kVariationField, base + kVariationSlider})
      if (ADMItemRef i = itemOf(d, id)) {
        // The range is set before the value, so that the value meets its own group's limits and
        // not whatever the layout gave the item.
        admItemSuite->SetMinIntValue(i, 0);
        admItemSuite->SetMaxIntValue(i, g.variationMax);
        admItemSuite->SetIntValue(i, *g.variation);
      }
    // Hue has no direction mode to select, so its mode field is left out here.
    if (base != kHueBase) selectIndex(itemOf(d, base + kMode), *g.mode);
    setBool(d, base + kQuantize, *g.quantize != 0);
    if (ADMItemRef count = itemOf(d, base + kQuantizeCount)) {
      admItemSuite->SetMinIntValue(count, 2);
      admItemSuite->SetMaxIntValue(count, g.countMax);
      admItemSuite->SetIntValue(count, *g.count);
    }
    enable(d, base + kQuantizeCount, *g.quantize != 0);
    enable(d, base + kDistinct, *g.quantize != 0);
    // The two radio buttons are set separately from one field: 0 selects linear, 1 selects
    // Gaussian.
    setBool(d, base + kLinear, *g.distribution == 0);
    setBool(d, base + kGaussian, *g.distribution == 1);
  }
  if (ADMItemRef level = itemOf(d, kGroupingLevel))
    admItemSuite->SetRealValue(level, p.groupinglevel);
  setBool(d, kHsluv, p.usehsluv != 0);
  setBool(d, kStrokes, p.affectstrokes != 0);
  setBool(d, kFills, p.affectfills != 0);
  setBool(d, kByType, p.filterbytype != 0);
  // The order must match the consecutive item ids starting at kTypePath, because the loop pairs
  // entry i with id kTypePath + i. storeItem uses the same order for ids 44 to 48.
  const int32_t types[] = {p.filtertypepath, p.filtertypetext, p.filtertypeimage, p.filtertypemesh,
                           p.filtertypesymbol};
  for (int32_t i = 0; i < 5; ++i) {
    setBool(d, kTypePath + i, types[i] != 0);
    enable(d, kTypePath + i, p.filterbytype != 0);
  }
  setBool(d, kByIndex, p.filterbyindex != 0);
  selectIndex(itemOf(d, kIndexMode), p.filterindexmode);
  // Enabling and visibility are independent: this covers the full range of index items, and
  // showForMode below then decides which of them are seen.
  for (int32_t id = kIndexMode; id <= kSkipField; ++id) enable(d, id, p.filterbyindex != 0);
  setUpIndexValue(d, p);
  setInt(d, 54, p.filterindexpatterninitskip);
  setInt(d, 56, p.filterindexpatternmatch);
  setInt(d, kSkipField, p.filterindexpatternskip);
  showForMode(d, p.filterindexmode);
}

// The record has to reach the parameters before the host is told to update, otherwise the artwork
// would be redrawn from the previous values. Valid only during a dialog run, when message is set.
void writeAndUpdate() {
  Running& r = running();
  writeColorRandomizerParams(r.record, r.message->parameters);
  if (sAILiveEffect) sAILiveEffect->UpdateParameters(r.message->context);
}

void newSeed(int32_t& seed) {
  const ColorDialogContext& c = *running().context;
  // The high bit of GetKeyState is set while the key is down. Alt therefore opens the seed dialog
  // on the existing number, and a plain click takes a new one, or 0 if the context supplies no
  // generator.
  if (GetKeyState(VK_MENU) & 0x8000) runSeedDialog(c.plugin, seed);
  else seed = c.nextSeed ? c.nextSeed() : 0;
}

// A group's item (3 .. 35): its new value into the group's fields.
void storeGroupItem(ADMItemRef item, int32_t id) {
  ColorRandomizerParams& p = running().record;
  ADMDialogRef d = dialogOf(item);
  // Ids 3 to 13 belong to hue, 14 to 24 to saturation and 25 to 35 to lightness. Id 19, for
  // example, is above 13 but not above 24, so it is a saturation item. Offsets from the base mean
  // the same in each group, which is why one switch serves all three.
  const int32_t base = id <= 13 ? kHueBase : id <= 24 ? kSaturationBase : kLightnessBase;
  const Group g = groupOf(p, base);
  const bool on = admItemSuite->GetBooleanValue(item) != 0;
  switch (id - base) {
    case kVariationField:
    case kVariationSlider:
      *g.variation = std::clamp(admItemSuite->GetIntValue(item), 0, g.variationMax);
      // Field and slider show the same number, so the one that was not touched is brought into
      // line. A hue value of 200 is stored as 180, and the partner then shows 180. The clamp is
      // needed here because slider drags do not pass through clampColorRandomizerParams.
      setInt(d, id - base == kVariationField ? base + kVariationSlider : base + kVariationField,
             *g.variation);
      break;
    case kMode:
      // A negative index means nothing is chosen, and the stored mode is kept.
      if (const int32_t mode = chosenIndex(item); mode >= 0) *g.mode = mode;
      break;
    case kQuantize:
      *g.quantize = on;
      enable(d, base + kQuantizeCount, on);
      enable(d, base + kDistinct, on);
      break;
    case kQuantizeCount: *g.count = admItemSuite->GetIntValue(item); break;
    // Either radio button may report the change, so each works out the field from its own state:
    // linear switched off means 1, just as Gaussian switched on does.
    case kLinear: *g.distribution = on ? 0 : 1; break;
    case kGaussian: *g.distribution = on ? 1 : 0; break;
    case kSeed: newSeed(*g.seed); break;
    default: break;
  }
}

// One item's new value into the record; false when nothing more may happen (Preview
// switched off).
bool storeItem(ADMItemRef item) {
  Running& r = running();
  ColorRandomizerParams& p = r.record;
  const ColorDialogContext& c = *r.context;
  ADMDialogRef d = dialogOf(item);
  const int32_t id = admItemSuite->GetID(item);
  const bool on = admItemSuite->GetBooleanValue(item) != 0;
  // Group items are handled by offset elsewhere; the switch below deals with the single items by
  // id.
  if (id >= 3 && id <= 35) {
    storeGroupItem(item, id);
    clampColorRandomizerParams(p);
    return true;
  }
  switch (id) {
    case kGroupingLevel:
      // The control holds a real number but the record a whole one. lround rounds halves away from
      // zero, so 2.5 becomes 3.
      p.groupinglevel = static_cast<int32_t>(std::lround(admItemSuite->GetRealValue(item)));
      break;
    case kHsluv: p.usehsluv = on; break;
    case kStrokes: p.affectstrokes = on; break;
    case kFills: p.affectfills = on; break;
    case kByType:
      p.filterbytype = on;
      for (int32_t i = kTypePath; i <= kTypeSymbol; ++i) enable(d, i, on);
      break;
    case 44: p.filtertypepath = on; break;
    case 45: p.filtertypetext = on; break;
    case 46: p.filtertypeimage = on; break;
    case 47: p.filtertypemesh = on; break;
    case 48: p.filtertypesymbol = on; break;
    case kByIndex:
      p.filterbyindex = on;
      for (int32_t i = kIndexMode; i <= kSkipField; ++i) enable(d, i, on);
      break;
    case kIndexMode:
      // The mode must be stored before the two calls that follow, as both choose what to show from
      // it.
      if (const int32_t mode = chosenIndex(item); mode >= 0) p.filterindexmode = mode;
      showForMode(d, p.filterindexmode);
      setUpIndexValue(d, p);
      break;
    case kIndexValue:
      // One control edits three fields, and the current mode decides which. Modes 0 and 1 are
      // whole counts, while the chance is read as a real number. Modes 2 to 5 would also land in
      // the last branch, but showForMode hides the control for them.
      if (p.filterindexmode == 0) p.filterindexfirstcount = admItemSuite->GetIntValue(item);
      else if (p.filterindexmode == 1) p.filterindexlastcount = admItemSuite->GetIntValue(item);
      else p.filterindexrandomval = admItemSuite->GetRealValue(item);
      break;
    case kFilterSeed: newSeed(p.filterindexpatternseed); break;
    case 54: p.filterindexpatterninitskip = admItemSuite->GetIntValue(item); break;
    case 56: p.filterindexpatternmatch = admItemSuite->GetIntValue(item); break;
    case kSkipField: p.filterindexpatternskip = admItemSuite->GetIntValue(item); break;
    case kPreview:
      // The shared flag is updated first because the notifier reads it right after this returns.
      // Switching preview on thus writes the record at once, including changes made while it was
      // off.
      if (c.previewOn) *c.previewOn = on;
      if (!on) return false;
      break;
    case kShowEdges:
      if (c.showEdges) *c.showEdges = on;
      setEdges(on);
      break;
    // Entry 0 stores the current record as the custom defaults. Entry 1 resets those defaults to a
    // freshly constructed record, saves them and goes on to load them; entry 2 only loads them.
    // Without a customDefaults pointer none of the entries does anything.
    case kDefaultsMenu: {
      const int32_t entry = chosenIndex(item);
      if (entry == 0 && c.customDefaults) {
        *c.customDefaults = p;
        saveColorRandomizerCustomDefaults(*c.customDefaults);
      } else if ((entry == 1 || entry == 2) && c.customDefaults) {
        if (entry == 1) {
          *c.customDefaults = ColorRandomizerParams{};
          saveColorRandomizerCustomDefaults(*c.customDefaults);
        }
        p = *c.customDefaults;
        refreshColorRandomizerDialog(d, p);
      }
      break;
    }
    case kHelp:
      if (c.showHelp) c.showHelp(kColorDialogHelpTopic);
      break;
    default: break;
  }
  clampColorRandomizerParams(p);
  return true;
}

// Sorts notifications into three paths: a slider being dragged, a finished change by the user, and
// everything else, which goes straight to the default handling. Only a finished change can reach
// writeAndUpdate.
void colorRandomizerItemNotify(ADMItemRef item, ADMNotifierRef notifier) {
  Running& r = running();
  if (!r.context) return;
  const int32_t id = admItemSuite->GetID(item);
  const bool slider = id == kHueBase + kVariationSlider ||
                      id == kSaturationBase + kVariationSlider ||
                      id == kLightnessBase + kVariationSlider;
  // During a drag the record and the partner field follow the slider, but the artwork is not
  // updated for each step; that waits for the final changed notification.
  if (slider && admNotifierSuite->IsNotifierType(notifier, "ADM Intermediate Changed Notifier")) {
    storeGroupItem(item, id);
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  if (!admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier")) {
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  if (!storeItem(item)) return;
  // The new value is already in the record at this point; only the update of the artwork and the
  // default handling are skipped while a go is in progress.
  if (r.context->goInProgress && *r.context->goInProgress) return;
  if (r.context->previewOn && *r.context->previewOn) writeAndUpdate();
  admItemSuite->DefaultNotify(item, notifier);
}

// Handles OK without writing any parameters; it refreshes the preview flag from the checkbox
// because editColorRandomizerParams reads that flag afterwards to decide on the final write. The
// position is saved before the default handling, while the dialog is still there to be measured.
void colorRandomizerDialogOkNotify(ADMItemRef item, ADMNotifierRef notifier) {
  const ColorDialogContext& c = *running().context;
  ADMDialogRef d = dialogOf(item);
  if (c.previewOn) *c.previewOn = admItemSuite->GetBooleanValue(itemOf(d, kPreview)) != 0;
  saveDialogPosition(d, kPositionPreference);
  admItemSuite->DefaultNotify(item, notifier);
}

// Returns null for an id without a row, such as 9, and callers must check for it.
const char* helpOf(int32_t id, int32_t mode) {
  for (const ItemHelp& h : kItemHelp)
    if (id >= h.first && id <= h.last && (h.mode < 0 || h.mode == mode)) return h.text;
  return nullptr;
}

// Widens each char to one UTF-16 unit, which is correct only for ASCII. The help strings here are
// all ASCII; a text with other characters would need a real conversion.
void setHelpText(const char* text) {
  std::u16string& help = running().helpText;
  help.assign(text, text + std::char_traits<char>::length(text));
}

// Default tracking runs first and its result is what the caller gets, so showing help does not
// alter how the item responds to the mouse.
ADMBoolean colorRandomizerHoverHelp(ADMItemRef item, ADMTrackerRef tracker) {
  Running& r = running();
  const ADMBoolean result = admItemSuite->DefaultTrack(item, tracker);
  const int32_t id = admItemSuite->GetID(item);
  ADMItemRef area = itemOf(dialogOf(item), kHelpArea);
  const int32_t hover = hoverChange(tracker);
  if (hover > 0) {
    r.lastHelpItem = id;
    // An item without help leaves the previous text standing, though it still becomes the last
    // item, so leaving it brings the default text back.
    if (const char* text = helpOf(id, r.record.filterindexmode)) setHelpText(text);
    if (area) admItemSuite->Invalidate(area);
  } else if (hover < 0 && id == r.lastHelpItem) {
    setHelpText(kDefaultHelp);
    if (area) admItemSuite->Invalidate(area);
  }
  return result;
}

// Reads the shared text at drawing time, so a change to it shows only once the area has been
// invalidated.
void drawHelpArea(ADMItemRef item, ADMDrawerRef drawer) {
  qxshared::drawPreferenceHint(item, drawer, running().helpText.c_str());
}

// Called by the modal layout once the dialog exists. It relies on context, message and record
// having been set beforehand.
ADMErr initColorRandomizerDialog(ADMDialogRef d) {
  Running& r = running();
  const ColorDialogContext& c = *r.context;
  setHelpText(kDefaultHelp);
  r.lastHelpItem = 0;
  if (ADMItemRef ok = itemOf(d, kOK))
    admItemSuite->SetNotifyProc(ok, colorRandomizerDialogOkNotify);
  // Notification starts at id 4 while hover tracking below starts at 3, so item 3 offers help but
  // reports no changes.
  for (int32_t id = 4; id <= kSkipField; ++id)
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetNotifyProc(i, colorRandomizerItemNotify);
  for (int32_t id : {kPreview, kShowEdges, kDefaultsMenu, kHelp})
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetNotifyProc(i, colorRandomizerItemNotify);
  refreshColorRandomizerDialog(d, r.record);
  createHelpArea(d, kHelpTop, drawHelpArea);
  for (int32_t id = 3; id <= kSkipField; ++id) trackHover(d, id, colorRandomizerHoverHelp);
  for (int32_t id : {kPreview, kShowEdges, kDefaultsMenu, kHelp})
    trackHover(d, id, colorRandomizerHoverHelp);
  setBool(d, kPreview, c.previewOn && *c.previewOn);
  // A missing showEdges pointer counts as edges hidden. The result goes both to the checkbox and
  // to the view, so the two agree from the start.
  const bool edges = c.showEdges && *c.showEdges;
  setBool(d, kShowEdges, edges);
  setEdges(edges);
  if (ADMItemRef warning = itemOf(d, kNoArtWarning)) {
    admItemSuite->SetTipString(warning, "No artwork is selected");
    admItemSuite->Show(warning, c.noArtSelected ? 1 : 0);
  }
  // With preview already on, the host is asked to update as the dialog opens, without waiting for
  // a first change.
  if (c.previewOn && *c.previewOn && sAILiveEffect)
    sAILiveEffect->UpdateParameters(r.message->context);
  restoreDialogPosition(d, kPositionPreference);
  return 0;
}

}  // namespace

// Runs one complete edit and returns 0 on OK or kCanceled otherwise. Both references are stored as
// pointers for the callbacks, so they must outlive the modal run, which they do because the call
// blocks until the dialog ends.
HostErr editColorRandomizerParams(HostLiveEffectEditParamMessage& message,
                                  const ColorDialogContext& context) {
  Running& r = running();
  // The record starts from the custom defaults, or the built-in ones, and the stored parameters
  // are read over it. Whatever the read leaves untouched keeps its default; reversing the two
  // steps would discard the stored values.
  r.record = context.customDefaults ? *context.customDefaults : ColorRandomizerParams{};
  readColorRandomizerParams(message.parameters, r.record);
  r.message = &message;
  r.context = &context;
  // The view's edge setting is remembered because the dialog changes it, and it is put back after
  // OK and cancel alike.
  HostBool edgesBefore = 0;
  if (sAIDocumentView) sAIDocumentView->GetShowEdges(nullptr, &edgesBefore);
  const int32_t endedBy = Eve::runModalLayout(context.plugin, kColorDialogName, kColorLayoutID,
                                              initColorRandomizerDialog);
  if (sAIDocumentView) sAIDocumentView->SetShowEdges(nullptr, edgesBefore);
  // Read after the dialog has closed, since both the checkbox and the OK handler may have changed
  // the flag.
  const bool preview = context.previewOn && *context.previewOn;
  // Clearing the pointers makes a late item notification return early and keeps the static state
  // from referring to the caller's objects after this returns.
  r.context = nullptr;
  r.message = nullptr;
  // Any ending other than the OK item counts as a cancel, and the final write is skipped.
  if (endedBy != kOK) return liveeffect::kCanceled;
  // With preview on, item changes were written as they were made. With it off, the host has not
  // yet received them, so they are written and applied here in one go.
  if (!preview) {
    writeColorRandomizerParams(r.record, message.parameters);
    if (sAILiveEffect) sAILiveEffect->UpdateParameters(message.context);
  }
  return 0;
}

// Returns a reference to the live string, not a copy: it changes as the cursor moves between items
// and keeps its last text after the dialog closes.
const std::u16string& colorRandomizerHelpText() { return running().helpText; }

}  // namespace scatterly::effects
