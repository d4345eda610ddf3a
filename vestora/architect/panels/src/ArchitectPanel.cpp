/*
 * Builds the Architect's dialog from tables and keeps three things in step: the items, the panel
 * state and the effect instances of the targeted art. A user's change goes from the item to the
 * panel state and then, as a single key, to the targets. A change of selection runs the other way:
 * the targets' records are read, the first becomes the panel state, and items whose fields differ
 * are marked in `blank`. Both loading and building end in showValues, which calls applyEnabling,
 * so `blank`, someEndNormal and someEndDashed must be set before it runs.
 */
#include "vestora/architect/panels/ArchitectPanel.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>

#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/EffectPanel.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/ParsedStyle.h"
#include "products/shared/artkit/ItemUnits.h"
#include "vestora/architect/effect/ArchitectParameters.h"
#include "vestora/helpers/ItemUnits.h"
#include "vestora/effect_panels/EffectPanelBase.h"
#include "vestora/effect_panels/StyleInstancePanel.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

namespace {

using namespace qxshared::panelitems;
using namespace qxshared::panelitems::itemkind;
using P = ArchitectParams;

constexpr const char* kHelpTopic = "vesd2:06f4559b-51a6-471a-9d8b-328ece13ece5";
constexpr const char* kFrame = "ADM Frame Type";
// The panel's icons with and without the banner row.
constexpr int32_t kBannerIcon = 8660, kPlainIcon = 8160;
// The dialog manager's mask bit that lets a static text be tracked (the swatch's label).
constexpr int32_t kTrackableMask = 0x4;
// The unit code of points; the ruler units replace it.
constexpr int32_t kUnitPoints = 1;
// Bounds on the page of the extension lengths and of the length condition, in points.
constexpr double kShownLengthLimit = 16000, kShownConditionLimit = 1000;
// The styled end's dashes.
constexpr int32_t kMinDashes = 1, kMaxDashes = 9;
// Font of the "Extend:" heading.
constexpr int32_t kHeadingFont = 6;

// Each row gives the id, the kind, the rectangle as left, top, right and bottom, the text and the
// tip. The rectangles are for a panel without a banner; the layout passes the banner's height as
// an offset. The ids also index `blank`, which has kLastItem + 1 places, so an id above 48 needs a
// larger kLastItem.
const ItemRow kItems[] = {
    {1, kStatic, {9, 15, 59, 27}, "Extend:"},
    {2, kStatic, {27, 36, 83, 48}, "Segments:"},
    {3,
     kCheck,
     {83, 34, 138, 48},
     "Curved",
     "Enables extension lines from the ends of curved beziers"},
    {4,
     kCheck,
     {147, 34, 217, 48},
     "Straight",
     "Enables extension lines from the ends of straight beziers"},
    {5,
     kCheck,
     {44, 57, 136, 71},
     "Only if Angle is",
     "Limits extensions on previous beziers based on their end angle"},
    {6, kEdit, {136, 55, 186, 74}, nullptr, "Angle at which bezier end must lie to be extended"},
    {7, kStatic, {188, 59, 199, 71}},  // "±", set as wide text
    {8, kEdit, {199, 55, 231, 74}, nullptr, "Tolerance for angle"},
    {9,
     kCheck,
     {61, 80, 231, 94},
     "Include 180-Degree Differences",
     "Angles that are 180 degrees from the specified angle are also included"},
    {10,
     kCheck,
     {44, 103, 154, 117},
     "Only if Length is  >",
     "Limits extensions on beziers based on their length"},
    {11,
     kEdit,
     {154, 101, 214, 120},
     nullptr,
     "Length which the bezier must exceed to be extended"},
    {12, kStatic, {27, 128, 63, 140}, "Joins:"},
    {13,
     kCheck,
     {63, 126, 120, 140},
     "Smooth",
     "Enables extension lines from points where path segments join smoothly"},
    {14,
     kCheck,
     {129, 126, 185, 140},
     "Corner",
     "Enables extension lines from points where path segments join in a sharp corner"},
    {15,
     kCheck,
     {26, 149, 146, 163},
     "Open Path Endpoints",
     "Enables extension lines from the ends of open paths"},
    {16,
     kCheck,
     {26, 172, 188, 186},
     "Holes in Compound Paths",
     "Enables extension lines from the subpaths which represent holes in compound paths"},
    {17, kFrame, {8, 195, 231, 195}},
    {18, kStatic, {9, 208, 68, 220}, "Positioning:"},
    {19, kPopup, {68, 203, 178, 224}, nullptr, "Positioning of the extensions"},
    {20, kStatic, {9, 235, 51, 247}, "Length:"},
    {21,
     kPopup,
     {51, 230, 129, 251},
     nullptr,
     "Method used to determine the length of the extensions"},
    {22, kSpin, {134, 231, 208, 250}, nullptr, "Length of the extension lines"},
    {23, kStatic, {9, 262, 48, 274}, "Stroke:"},
    {24, kPopup, {48, 257, 156, 278}, nullptr, "Method used for the extension line strokes"},
    {25, kStatic, {24, 285, 58, 297}, "Color:"},
    {26, kUser, {58, 281, 76, 299}},
    {27, kStatic, {94, 285, 136, 297}, "Weight:"},
    {28, kSpin, {136, 281, 205, 300}, nullptr, "Stroke weight of the extension lines"},
    {29, kStatic, {9, 312, 65, 324}, "Extend As:"},
    {30, kPopup, {65, 307, 167, 328}, nullptr, "Geometry of the extension"},
    {31, kStatic, {9, 339, 62, 351}, "End Style:"},
    {32, kPopup, {62, 334, 139, 355}, nullptr, "Type of extension end style"},
    {33, kStatic, {151, 339, 188, 351}, "Count:"},
    {34, kSpin, {188, 335, 229, 354}, nullptr, "Number of dashes"},
    {35, kStatic, {24, 362, 66, 374}, "Length:"},
    {36,
     kPopup,
     {66, 357, 144, 378},
     nullptr,
     "Method used to determine the length of the styled end of the extensions"},
    {37, kSpin, {149, 358, 223, 377}, nullptr, "Length of the styled end of the extension lines"},
    {38, kFrame, {8, 384, 231, 386}},
    {39,
     kCheck,
     {8, 394, 81, 408},
     "Randomize",
     "Extension lines will be randomly shortened by up to the specified factor"},
    {40,
     kPushButton,
     {87, 392, 126, 411},
     "Seed",
     "Changes the random seed (Alt-click to set the seed directly)"},
    {41, kStatic, {26, 419, 109, 431}, "Length Variation:"},
    {42,
     kSpin,
     {109, 415, 174, 434},
     nullptr,
     "Maximum amount of random variation in extension line length"},
    {43, kStatic, {26, 442, 130, 454}, "Dash Count Variation:"},
    {44,
     kSpin,
     {130, 438, 195, 457},
     nullptr,
     "Maximum amount of random variation in extension line dash count"},
    {45, kStatic, {26, 465, 129, 477}, "Extension Probability:"},
    {46,
     kSpin,
     {129, 461, 194, 480},
     nullptr,
     "The odds that the end of each segment will receive an extension line"},
    {47,
     kPushButton,
     {9, 493, 117, 512},
     "Apply QX Architect",
     "Apply an QX Architect to selected art (Shift-click to immediately detach extension lines)"},
    {48,
     kPopup,
     {152, 492, 232, 513},
     nullptr,
     "When one or more paths have multiple QX Architect live effects, chooses which effect "
     "instance to view"},
};

// The place of a text in these lists is the stored value, so the order must not change.
// Positioning 0 is "Above Original", which is what detachesAbove tests for.
const char* const kPositions[] = {"Above Original", "Replace Original", "Below Original"};
const char* const kLengthModes[] = {"Absolute", "Relative"};
// applyEnabling counts on this order: 1 and 3 open the colour items, 2 and 3 the weight items.
const char* const kStrokeOps[] = {"Use Original", "Specify Color", "Specify Weight",
                                  "Specify Both"};
const char* const kExtendAs[] = {"Straight", "Smooth Curve"};
// The code tests for 0 (Normal) and 2 (Dashed) by number, so a new style has to go at the end.
const char* const kEndStyles[] = {"Normal", "Tapered", "Dashed"};
struct PopupEntries {
  int32_t id;
  std::span<const char* const> texts;
};
// Entry ids start at 1, so a stored value v is entry v + 1 and id 0 is left to mean that nothing
// is selected.
const PopupEntries kPopups[] = {{19, kPositions}, {21, kLengthModes}, {24, kStrokeOps},
                                {30, kExtendAs},  {32, kEndStyles},   {36, kLengthModes}};

// How a field is shown in its item and written into the dictionary.
enum class Shows {
  kCheck,  // boolean
  kPopup,  // integer, the entry index
  kCount,  // integer
  kAngle,  // real, degrees
  kLength,  // real, times the document scale
  kPercent,  // real, times 100
};

// The items that show one field each, with the key they write.
struct Field {
  int32_t id;
  const char* key;
  Shows shows;
  // Exactly one of the two member pointers is set in a row. The loops test `whole` first and
  // otherwise use `real` without a check, so a row with neither would go through a null member
  // pointer.
  int32_t P::*whole = nullptr;
  double P::*real = nullptr;
};
// The keys are written to the dictionary just as spelled here: "length" holds the length mode, not
// a length, and "lengthvariation" and "extensionprob" are all lower case. A row added here is
// shown, compared, marked blank and written without further code; only its item and any enabling
// rule are separate.
const Field kFields[] = {
    {3, "extendCurved", Shows::kCheck, &P::extendCurved},
    {4, "extendStraight", Shows::kCheck, &P::extendStraight},
    {5, "extendOnlyIf", Shows::kCheck, &P::extendOnlyIf},
    {6, "extendOnlyIfAngle", Shows::kAngle, nullptr, &P::extendOnlyIfAngle},
    {8, "extendOnlyIfAngleTol", Shows::kAngle, nullptr, &P::extendOnlyIfAngleTol},
    {9, "extendOnlyIfAngleIgnore180", Shows::kCheck, &P::extendOnlyIfAngleIgnore180},
    {10, "extendOnlyIfLength", Shows::kCheck, &P::extendOnlyIfLength},
    {11, "extendOnlyIfLengthVal", Shows::kLength, nullptr, &P::extendOnlyIfLengthVal},
    {13, "extendSmooth", Shows::kCheck, &P::extendSmooth},
    {14, "extendCorner", Shows::kCheck, &P::extendCorner},
    {15, "extendEndpoints", Shows::kCheck, &P::extendEndpoints},
    {16, "extendCPHoles", Shows::kCheck, &P::extendCPHoles},
    {19, "positioning", Shows::kPopup, &P::positioning},
    {21, "length", Shows::kPopup, &P::lengthMode},
    {24, "strokeOp", Shows::kPopup, &P::strokeOp},
    {28, "strokeWeight", Shows::kLength, nullptr, &P::strokeWeight},
    {30, "extendAsType", Shows::kPopup, &P::extendAsType},
    {32, "terminusType", Shows::kPopup, &P::terminusType},
    {34, "terminusDashCount", Shows::kCount, &P::terminusDashCount},
    {36, "terminusLengthMode", Shows::kPopup, &P::terminusLengthMode},
    {39, "randomize", Shows::kCheck, &P::randomize},
    {42, "lengthvariation", Shows::kPercent, nullptr, &P::lengthVariation},
    {44, "dashCountVariation", Shows::kPercent, nullptr, &P::dashCountVariation},
    {46, "extensionprob", Shows::kPercent, nullptr, &P::extensionProb},
};

// The two length fields whose meaning follows a mode popup: absolute lengths in ruler
// units, relative ones in percent.
struct ModeField {
  int32_t id;
  // This pointer has a second use: itemChanged compares it with the changed popup's member to find
  // the length field that must change its units.
  int32_t P::*mode;
  double P::*absolute;
  double P::*relative;
  const char* absoluteKey;
  const char* relativeKey;
  double relativeLow, relativeHigh;  // in percent
};
// The low bound of 0.0999 percent lies just under the smallest stored factor of the settings file,
// 0.001, which is shown as 0.1. A small rounding error in the multiplication by 100 therefore
// doesn't push that value out of range.
const ModeField kModeFields[] = {
    {22, &P::lengthMode, &P::lengthAbsVal, &P::lengthRelVal, "lengthAbsVal", "lengthRelVal", 0.0999,
     10000},
    {37, &P::terminusLengthMode, &P::terminusLengthAbsVal, &P::terminusLengthRelVal,
     "terminusLengthAbsVal", "terminusLengthRelVal", 0, 100},
};

// Null means that the item has no plain field. itemChanged then tries modeFieldOf, and after that
// the swatch, the seed button and the chooser.
const Field* fieldOf(int32_t id) {
  for (const Field& f : kFields)
    if (f.id == id) return &f;
  return nullptr;
}
const ModeField* modeFieldOf(int32_t id) {
  for (const ModeField& f : kModeFields)
    if (f.id == id) return &f;
  return nullptr;
}

// Changes only the range and the units, not the value, so callers that want the number converted
// must set it afterwards.
void configureModeField(ADMItemRef item, const ModeField& f, int32_t mode) {
  if (!item) return;
  if (mode == 0) {
    setNumeric(item, 0, kShownLengthLimit, kUnitPoints, true, 3);
    // Has to follow setNumeric, which sets the unit to points; in the other order the ruler unit
    // would be lost.
    qxartkit::applyRulerUnitsToItem(item, kPreferenceSection);
  } else {
    setNumeric(item, f.relativeLow, f.relativeHigh, kUnitPercent, true, 1);
  }
}

}  // namespace

// Returns 0 even when there is no panel or effect to build for, which leaves the dialog empty
// without reporting an error. The dialog is stored in the panel first, before the items are made
// and looked up.
ADMErr buildArchitectPanelLayout(ADMDialogRef d) {
  ArchitectPanel* p = ArchitectPanel::of(d);
  if (!p || !p->effect) return 0;
  p->dialog = d;
  const int32_t dy = createBannerRow(d, "Vestora", kHelpTopic, ArchitectPanel::kWidth, p->banners,
                                     p->helpButtons, trackPanelBanner<ArchitectPanel>);
  for (const ItemRow& row : kItems) {
    ADMItemRef item = createItem(d, row, dy);
    if (!item) continue;
    // The general handler goes on every item first; the Apply button's case below then replaces it
    // with onApply.
    admItemSuite->SetNotifyProc(item, ArchitectPanel::onItem);
    switch (row.id) {
      case 1: admItemSuite->SetFont(item, kHeadingFont); break;
      case 7: admItemSuite->SetTextW(item, u"\u00B1"); break;
      case 6: setNumeric(item, -360, 360, kUnitDegrees, true, 3); break;
      case 8: setNumeric(item, 0, 360, kUnitDegrees, true, 3); break;
      case 11:
        setNumeric(item, 0, kShownConditionLimit * p->documentScale, kUnitPoints, true, 3);
        qxartkit::applyRulerUnitsToItem(item, kPreferenceSection);
        break;
      // The label and the swatch share one tracking procedure, so a click on either acts on the
      // colour. Only the swatch draws itself.
      case 25:
      case 26:
        admItemSuite->SetMask(item, admItemSuite->GetMask(item) | kTrackableMask);
        admItemSuite->SetTrackProc(item, ArchitectPanel::trackSwatch);
        if (row.id == 26) admItemSuite->SetDrawProc(item, ArchitectPanel::drawSwatch);
        break;
      case 28:
        setNumeric(item, 0, kShownConditionLimit, kUnitPoints, true, 3);
        applyStrokeUnitsToItem(item);
        break;
      case 34:
        setNumeric(item, kMinDashes, kMaxDashes, kUnitNone, false, 0);
        setIntegerBounds(item, kMinDashes, kMaxDashes);
        break;
      case 42:
      case 44:
      case 46: setNumeric(item, 0, 100, kUnitPercent, true, 4); break;
      case ArchitectPanel::kApplyButton:
        admItemSuite->SetNotifyProc(item, ArchitectPanel::onApply);
        // Stays off until updateFromSelection finds a selection that Apply can act on.
        enable(item, false);
        break;
      case ArchitectPanel::kChooser: show(item, false); break;
      default: break;
    }
  }
  for (const PopupEntries& popup : kPopups)
    if (ADMItemRef item = p->item(popup.id))
      if (ADMListRef list = admItemSuite->GetList(item)) fillEntries(list, popup.texts, 1);
  // The swatch keeps a pointer to the colour inside the panel state. Loading a record assigns to
  // that state in place, so the address stays good and the swatch sees the new colour.
  admItemSuite->SetUserData(p->item(ArchitectPanel::kSwatch),
                            reinterpret_cast<intptr_t>(&p->params().strokeColor));
  setUpArchitectFlyout(*p);
  // Nothing has been read from the art yet, so no item is blank and the end styles come from the
  // panel state alone. These three are set before showValues because the enabling rules read them.
  p->blank = {};
  p->someEndNormal = p->params().terminusType == 0;
  p->someEndDashed = p->params().terminusType == 2;
  p->showValues();
  admDialogSuite->SetNotifyProc(d, onPanelNotify<ArchitectPanel>);
  setPanelIconPicture(d, p->banners ? kBannerIcon : kPlainIcon);
  admDialogSuite->SetPanelVisibilityProc(d, ArchitectPanel::onShown);
  const ADMRect size{0, 0, ArchitectPanel::kWidth, ArchitectPanel::kHeight + dy};
  admDialogSuite->SetLocalRect(d, &size);
  return 0;
}

// Turns stored values into shown ones; itemChanged does the reverse, and the two must agree. With
// a document scale of 2 a stored length of 10 is shown as 20, and a variation of 0.25 is shown as
// 25 percent.
void ArchitectPanel::showValues() {
  const P& p = params();
  const double s = documentScale;
  for (const Field& f : kFields) {
    ADMItemRef it = item(f.id);
    const bool b = blank[static_cast<size_t>(f.id)];
    switch (f.shows) {
      case Shows::kCheck: showBool(it, b, p.*f.whole != 0); break;
      case Shows::kPopup: selectEntryById(it, b ? 0 : p.*f.whole + 1); break;
      case Shows::kCount: showReal(it, b, p.*f.whole); break;
      case Shows::kAngle: showReal(it, b, p.*f.real); break;
      case Shows::kLength: showReal(it, b, p.*f.real * s); break;
      case Shows::kPercent: showReal(it, b, p.*f.real * 100); break;
    }
  }
  for (const ModeField& f : kModeFields) {
    ADMItemRef it = item(f.id);
    const int32_t mode = p.*f.mode;
    // The range and units must be right before the value is set. A relative length of 0.5 is to
    // appear as 50 percent, even if the field held an absolute length until now.
    configureModeField(it, f, mode);
    showReal(it, blank[static_cast<size_t>(f.id)],
             mode == 0 ? p.*f.absolute * s : p.*f.relative * 100);
  }
  if (ADMItemRef swatch = item(kSwatch)) {
    // With differing colours the tip is emptied, since one colour's description would be wrong for
    // the other targets.
    if (colorMixed) admItemSuite->SetTipString(swatch, "");
    else setSwatchTip(swatch, p.strokeColor, false);
    admItemSuite->Invalidate(swatch);
  }
  applyEnabling();
}

void ArchitectPanel::applyEnabling() {
  const P& p = params();
  // An item shown blank counts as off for the items that depend on it.
  auto on = [&](int32_t id, int32_t P::*m) { return !blank[static_cast<size_t>(id)] && p.*m != 0; };
  const bool extending = on(3, &P::extendCurved) || on(4, &P::extendStraight);
  // -1 matches none of the stroke rules, so targets with different stroke settings leave both the
  // colour and the weight items off.
  const int32_t strokeOp = blank[24] ? -1 : p.strokeOp;
  const bool randomizing = on(39, &P::randomize);
  // The count is shown only if all the loaded instances are dashed, because a mixed end style
  // makes item 32 blank. someEndDashed is looser: one dashed instance is enough for the dash count
  // variation.
  const bool dashedShown = !blank[32] && p.terminusType == 2;
  struct Rule {
    std::initializer_list<int32_t> items;
    bool enabled;
  };
  // Each item stands in one rule only, so the order of the rules doesn't matter. Conditions add
  // up: the angle fields need Curved or Straight and also "Only if Angle is". A single normal end
  // among the targets is enough to turn off the styled end's length row.
  const Rule rules[] = {
      {{5, 10}, extending},
      {{6, 7, 8, 9}, extending && on(5, &P::extendOnlyIf)},
      {{11}, extending && on(10, &P::extendOnlyIfLength)},
      {{25, 26}, strokeOp == 1 || strokeOp == 3},
      {{27, 28}, strokeOp == 2 || strokeOp == 3},
      {{35, 36, 37}, !someEndNormal},
      {{40, 41, 42, 45, 46}, randomizing},
      {{43, 44}, randomizing && someEndDashed},
  };
  for (const Rule& r : rules)
    for (int32_t id : r.items) enable(item(id), r.enabled);
  // The dash count and its label are hidden rather than greyed out.
  for (int32_t id : {33, 34}) show(item(id), dashedShown);
}

std::vector<ArchitectParams> ArchitectPanel::readInstances(HostArtHandle art, int32_t index) const {
  std::vector<ArchitectParams> out;
  // Each record starts from the record's own defaults, not from the panel state.
  ArchitectEffectState fresh;
  // The scale must be the current document's, as the reading gets it from this state and not from
  // the panel.
  fresh.documentScale = effect->documentScale;
  styleinstances::readInstances(effect->effect, art, index, [&](HostDictionaryRef dictionary) {
    ArchitectParams record;
    readArchitectParameters(fresh, record, dictionary);
    out.push_back(record);
  });
  return out;
}

// Takes the first record as the panel state and compares the others with it. Nothing happens while
// the dialog is hidden, so the panel has to be loaded again when it is shown.
void ArchitectPanel::updateFromSelection() {
  if (!dialog || !admDialogSuite->IsVisible(dialog) || !effect) return;
  ArchitectEffectState& s = *effect;
  std::vector<HostArtHandle> targets;
  const bool any = collectTargets(targets);
  // Apply is on only when collectTargets reports true but yields no targets.
  enable(item(kApplyButton), any && targets.empty());
  // Comes before the reading of the records, because readInstances below uses the index that this
  // call returns.
  s.instanceIndex = refreshInstanceChooser(item(kChooser), largestInstanceCount, s.instanceIndex);
  // Without targets the panel keeps its last values. If these were mixed, the code goes on with no
  // records instead: the marks are cleared and the blank items show the panel state again.
  if (targets.empty() && !valuesMixed) {
    colorMixed = false;
    return;
  }
  valuesMixed = colorMixed = seedMixed = false;
  std::vector<ArchitectParams> records;
  for (HostArtHandle art : targets) {
    std::vector<ArchitectParams> r = readInstances(art, s.instanceIndex);
    records.insert(records.end(), r.begin(), r.end());
  }
  blank = {};
  // With no records the panel state stays as it was, and the loop below has nothing to compare.
  if (!records.empty()) s.panel = records.front();
  const P& first = s.panel;
  someEndNormal = first.terminusType == 0;
  someEndDashed = first.terminusType == 2;
  for (const P& r : records) {
    // A mark once set stays set. Angles of 45, 90 and 45 leave item 6 blank although the last
    // equals the first.
    for (const Field& f : kFields)
      blank[static_cast<size_t>(f.id)] =
          blank[static_cast<size_t>(f.id)] ||
          (f.whole ? r.*f.whole != first.*f.whole : r.*f.real != first.*f.real);
    for (const ModeField& f : kModeFields) {
      // Only the value that the mode uses counts. Two instances with a relative length of 0.5 are
      // alike here even if their unused absolute lengths are 10 and 20; different modes always
      // count as different.
      const bool differs =
          r.*f.mode != first.*f.mode || (first.*f.mode == 0 ? r.*f.absolute != first.*f.absolute
                                                            : r.*f.relative != first.*f.relative);
      blank[static_cast<size_t>(f.id)] = blank[static_cast<size_t>(f.id)] || differs;
    }
    colorMixed = colorMixed || colorsDiffer(r.strokeColor, first.strokeColor);
    seedMixed = seedMixed || r.seed != first.seed;
    someEndNormal = someEndNormal || r.terminusType == 0;
    someEndDashed = someEndDashed || r.terminusType == 2;
  }
  // The seed is left out, since no item shows its value. The result is kept for the next call,
  // which needs it to decide whether an empty selection must redraw the items.
  valuesMixed = colorMixed || std::any_of(blank.begin(), blank.end(), [](bool b) { return b; });
  showValues();
  admDialogSuite->Invalidate(dialog);
  admDialogSuite->Update(dialog);
}

// Tries the plain fields, then the two mode fields, then the items with handlers of their own. The
// panel state is changed first, and the writing then takes its value from there.
void ArchitectPanel::itemChanged(int32_t id) {
  ADMItemRef it = item(id);
  if (!it || !effect) return;
  P& p = params();
  const double shown = admItemSuite->GetRealValue(it);
  if (const Field* f = fieldOf(id)) {
    switch (f->shows) {
      case Shows::kCheck: p.*f->whole = admItemSuite->GetBooleanValue(it) ? 1 : 0; break;
      // With nothing selected a negative index would be stored; the lower limit makes it 0, the
      // first entry.
      case Shows::kPopup: p.*f->whole = std::max(0, selectedEntryIndex(it)); break;
      case Shows::kCount:
        p.*f->whole = std::clamp(admItemSuite->GetIntValue(it), kMinDashes, kMaxDashes);
        break;
      case Shows::kAngle: p.*f->real = shown; break;
      // Undoes the scaling of showValues: 20 typed at a document scale of 2 is stored as 10.
      case Shows::kLength: p.*f->real = shown / documentScale; break;
      case Shows::kPercent: p.*f->real = shown / 100; break;
    }
    // Only the changed key is written, so other fields in which the targets differ keep their
    // separate values.
    const std::vector<HostArtHandle> written =
        writeToTargets([&](HostArtHandle art, HostLiveEffectHandle e, int32_t n) {
          // Check boxes have to be tested before `whole`, which they also set; otherwise they
          // would be written as integers instead of booleans.
          if (f->shows == Shows::kCheck)
            qxshared::setEffectBooleanParam(art, e, n, f->key, p.*f->whole != 0);
          else if (f->whole) qxshared::setEffectIntegerParam(art, e, n, f->key, p.*f->whole);
          else qxshared::setEffectRealParam(art, e, n, f->key, p.*f->real);
        });
    // Item 39 is Randomize. The callback is optional and gets only the art that was really written
    // to.
    if (id == 39 && freshlyApplied)
      for (HostArtHandle art : written) freshlyApplied(art);
    blank[static_cast<size_t>(id)] = false;
    // All the targets now have the same end style, so the flags follow from the panel state alone.
    if (id == 32) {
      someEndNormal = p.terminusType == 0;
      someEndDashed = p.terminusType == 2;
    }
    // A mode change gives its length field other units; the digits stay until the next
    // loading.
    for (const ModeField& m : kModeFields)
      if (m.mode == f->whole) configureModeField(item(m.id), m, p.*m.mode);
    if (id == 32) showValues();  // the styled end's rows follow the end style
    else applyEnabling();
    return;
  }
  if (const ModeField* m = modeFieldOf(id)) {
    // The mode picks both the member and the key. With mode 1, 150 in item 22 is stored as 1.5
    // under "lengthRelVal", and lengthAbsVal keeps its old value.
    const bool absolute = p.*m->mode == 0;
    double& value = absolute ? p.*m->absolute : p.*m->relative;
    value = absolute ? shown / documentScale : shown / 100;
    const char* key = absolute ? m->absoluteKey : m->relativeKey;
    writeToTargets([&](HostArtHandle art, HostLiveEffectHandle e, int32_t n) {
      qxshared::setEffectRealParam(art, e, n, key, value);
    });
    blank[static_cast<size_t>(id)] = false;
    return;
  }
  switch (id) {
    case kSwatch: swatchChanged(it, "strokeColor"); break;
    case kSeedButton: seedButtonPressed(); break;
    case kChooser: instanceChosen(it); break;
    default: break;
  }
}

// Stricter than the comparison in updateFromSelection: both lengths of a mode field must match,
// whichever one is in use. A new parameter counts only once it is in one of the tables or in the
// last line.
bool ArchitectPanel::sameRecord(const P& a, const P& b) {
  for (const Field& f : kFields)
    if (f.whole ? a.*f.whole != b.*f.whole : a.*f.real != b.*f.real) return false;
  for (const ModeField& f : kModeFields)
    if (a.*f.mode != b.*f.mode || a.*f.absolute != b.*f.absolute || a.*f.relative != b.*f.relative)
      return false;
  return a.seed == b.seed && !colorsDiffer(a.strokeColor, b.strokeColor);
}

void ArchitectPanel::refreshValues() {
  if (!dialog || !effect) return;
  P& p = params();
  const double s = documentScale;
  // The limits apply to the shown lengths, so they are divided by the scale: at scale 2 a stored
  // length may reach 8000, which is shown as 16000. The scale must not be 0.
  p.extendOnlyIfLengthVal = std::clamp(p.extendOnlyIfLengthVal, 0.0, kShownConditionLimit / s);
  // In relative mode the absolute length isn't shown, so it is left alone until the mode returns
  // to 0.
  if (p.lengthMode == 0) p.lengthAbsVal = std::clamp(p.lengthAbsVal, 0.0, kShownLengthLimit / s);
  p.strokeWeight = std::clamp(p.strokeWeight, 0.0, kShownConditionLimit / s);
  if (p.terminusLengthMode == 0)
    p.terminusLengthAbsVal = std::clamp(p.terminusLengthAbsVal, 0.0, kShownLengthLimit / s);
  someEndNormal = p.terminusType == 0;
  someEndDashed = p.terminusType == 2;
  showValues();
}

// Changes the units only. A length field in relative mode is passed over, because ruler units
// would replace its percent.
void ArchitectPanel::refreshUnits() {
  const P& p = params();
  if (ADMItemRef i = item(11)) qxartkit::applyRulerUnitsToItem(i, kPreferenceSection);
  if (ADMItemRef i = item(kLengthField); i && p.lengthMode == 0)
    qxartkit::applyRulerUnitsToItem(i, kPreferenceSection);
  if (ADMItemRef i = item(kStyledEndField); i && p.terminusLengthMode == 0)
    qxartkit::applyRulerUnitsToItem(i, kPreferenceSection);
  if (ADMItemRef i = item(28)) applyStrokeUnitsToItem(i);
}

void ArchitectPanel::showPanelState() {
  // The marks must go before refreshValues, which doesn't clear them itself and would show the
  // marked items blank again.
  blank = {};
  valuesMixed = colorMixed = seedMixed = false;
  refreshValues();
}

ADMErr initArchitectSeedDialog(ADMDialogRef dialog) {
  return styleinstances::initSeedDialog<ArchitectPanel>(dialog);
}

}  // namespace vestora
