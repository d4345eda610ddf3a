// The Offset panel: items, loading from the panel parameters and from the selection, and
// the editing of its items into the targeted Offset instances.
#include <windows.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "vestora/effect_panels/PanelCommands.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/Jkiss.h"
#include "vestora/helpers/PanelTopics.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "vestora/effect_panels/EffectSettingsList.h"
#include "vestora/effect_panels/PanelTargets.h"
#include "products/shared/artkit/ItemUnits.h"
#include "vestora/helpers/ItemUnits.h"
#include "vestora/offset/panels/OffsetPanel.h"
#include "products/shared/PanelChrome.h"
#include "products/shared/ViewState.h"

namespace vestora {

using namespace panelitems;
using namespace qxshared::panelitems;

namespace {

constexpr int32_t kComplexTipLayout = 16015, kNibwaveLayout = 16026;
// The items of the complex-stroke tip.
constexpr int32_t kApplyBelow = 1, kTipCancel = 2, kApplyAbove = 3, kRememberChoice = 4;
constexpr int32_t kWidth = 240, kHeight = 403;
constexpr double kShownLengthLimit = 16000;  // distances as shown, in document units
constexpr double kShownWeightLimit = 1000;

using namespace itemkind;

const char* const kLoopsTip =
    "Method used to handle loops on open paths when the offset is too large for the loop";

const ItemRow kItems[] = {
    {1, kStatic, {9, 18, 59, 30}, "Distance:"},
    {2, kSpin, {59, 14, 141, 33}, nullptr, "Distance the path is to be offset"},
    {3,
     kCheck,
     {150, 16, 197, 30},
     "Total",
     "When using repeated offsets, specifies that the distance is for the last offset"},
    {4,
     "ADM Picture Check Box Button Type",
     {210, 13, 232, 35},
     nullptr,
     "Offsets will be extended both inwards and outwards from the path",
     2106},
    {5, kStatic, {9, 45, 56, 57}, "Corners:"},
    {6, "ADM Picture Radio Button Type", {56, 40, 77, 61}, nullptr, "Mitered Corners", 2100},
    {7, "ADM Picture Radio Button Type", {80, 40, 101, 61}, nullptr, "Rounded Corners", 2102},
    {8, "ADM Picture Radio Button Type", {104, 40, 125, 61}, nullptr, "Beveled Corners", 2104},
    {9, kStatic, {133, 45, 164, 57}, "Limit:"},
    {10, kEdit, {164, 41, 206, 60}, nullptr, "Miter limit when using mitered corners"},
    {11, kStatic, {207, 45, 216, 57}, "x"},
    {12, kStatic, {9, 72, 69, 84}, "Positioning:"},
    {13, kPopup, {69, 67, 179, 88}, nullptr, "Positioning of the offset path"},
    {14, kSpin, {8, 95, 52, 114}, nullptr, "Number of offsets to create"},
    {15, kStatic, {57, 99, 92, 111}, "steps"},
    {16, kStatic, {97, 99, 135, 111}, "Loops:"},
    {17, kRadio, {135, 96, 189, 112}, "Invert", kLoopsTip},
    {18, kRadio, {191, 96, 229, 112}, "Cut", kLoopsTip},
    {19,
     kCheck,
     {8, 124, 64, 138},
     "Easing",
     "Allows the spacing of repeated offsets to gradually change"},
    {20,
     "ADM Slider Type",
     {64, 125, 184, 137},
     nullptr,
     "For repeated offsets, controls their spacing (values less than 50% mean the offsets "
     "start small and get bigger)"},
    {21,
     kEdit,
     {192, 122, 232, 141},
     nullptr,
     "For repeated offsets, controls their spacing (values less than 50% mean the offsets "
     "start smaller and get bigger)"},
    {22,
     kCheck,
     {8, 151, 128, 165},
     "Randomize Distances",
     "Randomly changes the offset distances when repeated offsets are used"},
    {23,
     kSpin,
     {128, 149, 177, 168},
     nullptr,
     "For repeated offsets, controls the random variation in their spacing (100 represents "
     "maximum variation)"},
    {24,
     kPushButton,
     {193, 149, 232, 168},
     "Seed",
     "Changes the random seed (Alt-click to set the seed directly)"},
    {25, "ADM Frame Type", {8, 174, 231, 176}},
    {26,
     kCheck,
     {8, 184, 91, 198},
     "Alter Opacity",
     "Changes the object-level opacity of the offset path (if there are repeated offsets, "
     "blends the opacity from the original path's opacity to the specified value)"},
    {27, kSpin, {93, 182, 152, 201}, nullptr, "Object-level opacity of the final offset path"},
    {28,
     kCheck,
     {164, 184, 234, 198},
     "KO Group",
     "When there are repeated offsets with transparency, prevents them from showing through "
     "each other"},
    {29, kStatic, {9, 213, 49, 225}, "Stroke:"},
    {30,
     kPopup,
     {49, 208, 147, 229},
     nullptr,
     "Method used to handle strokes in the original path"},
    {31, kStatic, {24, 236, 58, 248}, "Color:"},
    {32, kPopup, {58, 231, 186, 252}, nullptr, "Method used to alter stroke color"},
    {33, kUser, {196, 229, 220, 253}},
    {34, kStatic, {24, 259, 67, 271}, "Weight:"},
    {35,
     kSpin,
     {67, 255, 136, 274},
     nullptr,
     "Stroke weight of the final offset path (if there are repeated offsets, blends the weight "
     "from the original path's stroke weight to the specified value)"},
    {36, kStatic, {9, 286, 32, 298}, "Fill:"},
    {37, kPopup, {32, 281, 130, 302}, nullptr, "Method used to handle fills in the original path"},
    {38, kStatic, {24, 309, 58, 321}, "Color:"},
    {39, kPopup, {58, 304, 186, 325}, nullptr, "Method used to alter fill color"},
    {40, kUser, {196, 302, 220, 326}},
    {41, "ADM Frame Type", {8, 331, 231, 333}},
    {42,
     kCheck,
     {8, 340, 194, 354},
     "Treat Groups As Compound Shapes",
     "Treats all objects in a group as if they were a single compound shape rather than "
     "applying the offset to each object individually"},
    {43,
     kPushButton,
     {9, 374, 100, 393},
     "Apply QX Offset",
     "Apply an QX Offset to selected art (Shift-click to immediately detach offset paths)"},
    {44,
     kPopup,
     {152, 373, 232, 394},
     nullptr,
     "When one or more paths have multiple QX Offset live effects, chooses which effect "
     "instance to view"},
};

const char* const kPositioningMenu[] = {"Above Original", "Replace Original", "Below Original"};
const char* const kStrokeMenu[] = {"Retain",       "Remove",     "Alter Color",
                                   "Alter Weight", "Alter Both", "Force"};
const char* const kFillMenu[] = {"Retain", "Remove", "Alter Color", "Force"};
const char* const kColorModeMenu[] = {"Blend Original To", "Pick From Gradient"};
const char* const kFlyoutMenu[] = {"Detach All Selected QX Offsets",
                                   "Remove All Selected QX Offsets",
                                   nullptr,
                                   "Reset Tip/Warning Dialogs",
                                   nullptr,
                                   "QX Offset Preferences...",
                                   nullptr,
                                   "Save Settings...",
                                   "Manage Settings...",
                                   nullptr,
                                   "[Default Settings]"};

bool strokeColorOn(int32_t op) { return op == 2 || op == 4 || op == 5; }
bool fillColorOn(int32_t op) { return op == 2 || op == 3; }

// The notify and track procedures of the items after the banner row.
void installProcs(ADMItemRef item, int32_t id) {
  switch (id) {
    case 20:
      admItemSuite->SetNotifyProc(item, onEasingSlider);
      admItemSuite->SetTrackProc(item, trackEasingSlider);
      admItemSuite->SetMask(item, 0x40004);
      return;
    case 33:
    case 40:
      admItemSuite->SetDrawProc(item, drawOffsetColorSwatch);
      admItemSuite->SetMask(item, admItemSuite->GetMask(item) | 0x4);
      admItemSuite->SetTrackProc(item, trackOffsetColorSwatch);
      admItemSuite->SetNotifyProc(item, onPanelItem<OffsetPanel, &OffsetPanel::offsetItemChanged>);
      return;
    case 43: admItemSuite->SetNotifyProc(item, onApplyOffsetButton); return;
    default:
      admItemSuite->SetNotifyProc(item, onPanelItem<OffsetPanel, &OffsetPanel::offsetItemChanged>);
  }
}

// Bounds, units, menus: what does not depend on the panel parameters.
void setUpItem(const OffsetPanel& panel, ADMItemRef item, int32_t id) {
  switch (id) {
    case 2:
      setNumeric(item, -kShownLengthLimit, kShownLengthLimit, qxshared::unit::kPoints, true, 3);
      qxartkit::applyRulerUnitsToItem(item, kPreferenceSection);
      break;
    case 10: setNumeric(item, 1, 500, kUnitNone, false, -1), setIntegerBounds(item, 1, 500); break;
    case 13: fillEntries(admItemSuite->GetList(item), kPositioningMenu, 1); break;
    case 14: setNumeric(item, 1, 999, kUnitNone, false, -1), setIntegerBounds(item, 1, 999); break;
    case 20: setNumeric(item, 1, 99, kUnitNone, false, 0); break;
    case 21: setNumeric(item, 1, 99, kUnitPercent, true, 1); break;
    case 23: setNumeric(item, 1, 100, kUnitNone, false, -1), setIntegerBounds(item, 1, 100); break;
    case 27: setNumeric(item, 0, 100, kUnitPercent, true, 0); break;
    case 30: fillEntries(admItemSuite->GetList(item), kStrokeMenu, 1); break;
    case 32:
    case 39: fillEntries(admItemSuite->GetList(item), kColorModeMenu, 1); break;
    case 35:
      setNumeric(item, 0, kShownWeightLimit, qxshared::unit::kPoints, true, 3);
      applyStrokeUnitsToItem(item);
      break;
    case 37: fillEntries(admItemSuite->GetList(item), kFillMenu, 1); break;
    default: break;
  }
  (void)panel;
}

void emptyVisibility(ADMDialogRef, ADMBoolean) {}

// The panel made last: the complex-stroke tip's panel when the tool shows the tip.
OffsetPanel* gLatestPanel = nullptr;

}  // namespace

// ---- Mixed values ----

OffsetComparison compareOffsetRecords(const std::vector<OffsetParams>& records) {
  OffsetComparison out;
  for (const OffsetParams& r : records)
    out.anyStepCountOne = out.anyStepCountOne || r.stepCount == 1;
  if (records.empty()) return out;
  const OffsetParams& a = records.front();
  auto note = [&](OffsetField f, bool differs) {
    if (differs) out.differs.set(static_cast<size_t>(f));
  };
  for (size_t i = 1; i < records.size(); ++i) {
    const OffsetParams& b = records[i];
    using F = OffsetField;
    note(F::kDistance, a.distance != b.distance);
    note(F::kDistanceIsTotal, a.distanceIsTotal != b.distanceIsTotal);
    note(F::kBothSides, a.bothSides != b.bothSides);
    note(F::kCornerType, a.cornerType != b.cornerType);
    note(F::kMiterLimit, a.miterLimit != b.miterLimit);
    note(F::kPositioning, a.positioning != b.positioning);
    note(F::kStepCount, a.stepCount != b.stepCount);
    note(F::kLoopsInvert, a.loopsInvert != b.loopsInvert);
    note(F::kUseEasing, a.useEasing != b.useEasing);
    note(F::kEasingValue, a.easingValue != b.easingValue);
    note(F::kUseRandomization, a.useRandomization != b.useRandomization);
    note(F::kRandomizationValue, a.randomizationValue != b.randomizationValue);
    note(F::kRandomSeed, a.randomSeed != b.randomSeed);
    note(F::kUseOpacity, a.useOpacity != b.useOpacity);
    note(F::kOpacityValue, a.opacityValue != b.opacityValue);
    note(F::kKnockoutGroup, a.knockoutGroup != b.knockoutGroup);
    note(F::kStrokeOp, a.strokeOp != b.strokeOp);
    note(F::kStrokeColorFromGradient, a.strokeColorFromGradient != b.strokeColorFromGradient);
    note(F::kStrokeColor, colorsDiffer(a.strokeColor, b.strokeColor));
    note(F::kStrokeGradient, colorsDiffer(a.strokeGradient, b.strokeGradient));
    note(F::kStrokeWeight, a.strokeWeight != b.strokeWeight);
    note(F::kFillOp, a.fillOp != b.fillOp);
    note(F::kFillColorFromGradient, a.fillColorFromGradient != b.fillColorFromGradient);
    note(F::kFillColor, colorsDiffer(a.fillColor, b.fillColor));
    note(F::kFillGradient, colorsDiffer(a.fillGradient, b.fillGradient));
    note(F::kGroupsAsCompound, a.groupsAsCompound != b.groupsAsCompound);
  }
  using F = OffsetField;
  out.flags[kStrokeColorMixed] = out.fieldDiffers(F::kStrokeColor);
  out.flags[kStrokeFromGradientMixed] = out.fieldDiffers(F::kStrokeColorFromGradient);
  out.flags[kStrokeGradientMixed] = out.fieldDiffers(F::kStrokeGradient);
  out.flags[kFillColorMixed] = out.fieldDiffers(F::kFillColor);
  out.flags[kFillFromGradientMixed] = out.fieldDiffers(F::kFillColorFromGradient);
  out.flags[kFillGradientMixed] = out.fieldDiffers(F::kFillGradient);
  out.flags[kRandomSeedMixed] = out.fieldDiffers(F::kRandomSeed);

  auto others = out.differs;
  for (F f : {F::kRandomSeed, F::kStrokeColor, F::kStrokeGradient, F::kFillColor, F::kFillGradient})
    others.reset(static_cast<size_t>(f));
  bool shows = others.any();
  const bool strokeSlotMixed =
      a.strokeColorFromGradient ? out.flags[kStrokeGradientMixed] : out.flags[kStrokeColorMixed];
  const bool fillSlotMixed =
      a.fillColorFromGradient ? out.flags[kFillGradientMixed] : out.flags[kFillColorMixed];
  out.flags[kOffsetShowsMixed] = shows || strokeSlotMixed || fillSlotMixed;
  return out;
}

// ---- The panel object ----

OffsetPanel::OffsetPanel() : EffectPanelBase(settingskind::kOffset) { gLatestPanel = this; }

OffsetPanel::~OffsetPanel() {
  if (gLatestPanel == this) gLatestPanel = nullptr;
  close();
  if (admImageSuite) destroyPickerImages();
}

ADMErr buildOffsetPanelLayout(ADMDialogRef d) {
  OffsetPanel* p = OffsetPanel::of(d);
  if (!p) return 0;
  const int32_t dy = p->buildBanner(d, kWidth);
  for (const ItemRow& row : kItems) {
    ADMItemRef item = createItem(d, row, dy);
    if (!item) continue;
    setUpItem(*p, item, row.id);
    installProcs(item, row.id);
  }
  p->loadOffsetPanelItems();
  enable(p->item(43), false);
  show(p->item(44), false);
  p->finishBuild<&OffsetPanel::offsetMenuChosen>(trackOffsetPanelMenu, kFlyoutMenu, emptyVisibility,
                                                 kWidth, kHeight + dy);
  return 0;
}

void OffsetPanel::showSide(bool stroke) {
  const int32_t op = stroke ? params.strokeOp : params.fillOp;
  const bool on = stroke ? strokeColorOn(op) : fillColorOn(op);
  const bool force = stroke ? op == 5 : op == 3;
  const int32_t base = stroke ? 30 : 37;  // operation popup; label, mode, swatch follow
  const bool fromGradient = stroke ? params.strokeColorFromGradient : params.fillColorFromGradient;
  selectEntryById(item(base), op + 1);
  enable(item(base + 1), on);
  setFirstEntryText(item(base + 2), force ? "Force To" : "Blend Original To");
  selectEntryById(item(base + 2), fromGradient ? 2 : 1);
  enable(item(base + 2), on);
  enable(item(base + 3), on);
  if (on) {
    setSwatchTip(item(base + 3),
                 stroke ? (fromGradient ? params.strokeGradient : params.strokeColor)
                        : (fromGradient ? params.fillGradient : params.fillColor),
                 fromGradient);
    if (ADMItemRef swatch = item(base + 3)) admItemSuite->Invalidate(swatch);
  }
}

// Items 2, 3, 4, 14, 15, 17 to 24 and 42: what the Offset tool changes while it drags.
void OffsetPanel::showMainItems() {
  const OffsetParams& p = params;
  const bool steps = p.stepCount != 1;
  showReal(item(2), false, p.distance * documentScale);
  showBool(item(3), false, p.distanceIsTotal);
  enable(item(3), steps);
  showBool(item(4), false, p.bothSides);
  showReal(item(14), false, p.stepCount);
  if (ADMItemRef label = item(15)) admItemSuite->SetText(label, steps ? "steps" : "step");
  showBool(item(17), false, p.loopsInvert);
  showBool(item(18), false, !p.loopsInvert);
  showBool(item(19), false, p.useEasing);
  enable(item(19), steps);
  for (int32_t id : {20, 21}) {
    showReal(item(id), false, p.easingValue * 100);
    enable(item(id), steps && p.useEasing);
  }
  showBool(item(22), false, p.useRandomization);
  enable(item(22), steps);
  showReal(item(23), false, p.randomizationValue);
  for (int32_t id : {23, 24}) enable(item(id), steps && p.useRandomization);
  showBool(item(42), false, p.groupsAsCompound);
}

void OffsetPanel::loadOffsetPanelItems() {
  std::fill(mixed, mixed + kRandomSeedMixed, false);
  if (!dialog) return;
  const OffsetParams& p = params;
  showMainItems();
  for (int32_t id = 6; id <= 8; ++id) showBool(item(id), false, p.cornerType == id - 6);
  for (int32_t id = 9; id <= 11; ++id) enable(item(id), p.cornerType == 0);
  showReal(item(10), false, p.miterLimit);
  selectEntryById(item(13), p.positioning + 1);
  showBool(item(26), false, p.useOpacity);
  showReal(item(27), false, p.opacityValue * 100);
  enable(item(27), p.useOpacity);
  showBool(item(28), false, p.knockoutGroup);
  showSide(true);
  showReal(item(35), false, p.strokeWeight * documentScale);
  enable(item(34), p.strokeOp >= 3);
  enable(item(35), p.strokeOp >= 3);
  showSide(false);
}

void OffsetPanel::refreshOffsetPanelMainItems() {
  if (!dialog) return;
  showMainItems();
  for (int32_t id : {3, 4, 14, 15, 17, 18, 19, 22, 42})
    if (ADMItemRef i = item(id)) admItemSuite->Update(i);
}

void OffsetPanel::resetOffsetPanelToDefaults() {
  params.reset();
  params.distance /= documentScale;
  params.strokeWeight /= documentScale;
  loadOffsetPanelItems();
}

void OffsetPanel::refreshOffsetPanelScale() {
  // One limit for what is stored (16000 / scale) and what is shown (16000).
  const double lengthLimit = storedLengthLimit(documentScale);
  params.distance = std::clamp(params.distance, -lengthLimit, lengthLimit);
  params.strokeWeight = std::clamp(params.strokeWeight, 0.0, kShownWeightLimit / documentScale);
  if (!dialog) return;
  showReal(item(2), false, params.distance * documentScale);
  showReal(item(35), false, params.strokeWeight * documentScale);
}

void OffsetPanel::refreshOffsetPanelUnits() {
  if (ADMItemRef i = item(2)) qxartkit::applyRulerUnitsToItem(i, kPreferenceSection);
  if (ADMItemRef i = item(35)) applyStrokeUnitsToItem(i);
}

void OffsetPanel::disableOffsetApplyButton() { enable(item(43), false); }

// ---- The selection ----

std::vector<OffsetParams> OffsetPanel::readOffsetInstances(HostArtHandle art, int32_t index) {
  return readEffectInstances(instances, art, index);
}

void OffsetPanel::updateOffsetPanelFromSelection() {
  if (!dialog) return;
  std::vector<HostArtHandle> targets;
  const bool anyTargeted = collectTargets(targets);
  enable(item(43), anyTargeted && targets.empty());
  selectedIndex = refreshInstanceChooser(item(44), maxInstanceCount, selectedIndex);

  if (targets.empty() && !mixed[kOffsetShowsMixed]) {
    std::fill(mixed + 1, mixed + 8, false);
    return;
  }
  std::vector<OffsetParams> records;
  for (HostArtHandle art : targets) {
    std::vector<OffsetParams> r = readOffsetInstances(art, selectedIndex);
    records.insert(records.end(), r.begin(), r.end());
  }
  const OffsetComparison c = compareOffsetRecords(records);
  std::copy(c.flags, c.flags + 8, mixed);
  if (!records.empty()) params = records.front();

  using F = OffsetField;
  auto d = [&](F f) { return c.fieldDiffers(f); };
  const OffsetParams& p = params;
  const bool steps = records.empty() ? p.stepCount > 1 : !c.anyStepCountOne;
  showReal(item(2), d(F::kDistance), p.distance * documentScale);
  showBool(item(3), d(F::kDistanceIsTotal), p.distanceIsTotal);
  enable(item(3), steps);
  showBool(item(4), d(F::kBothSides), p.bothSides);
  const bool cornerMixed = d(F::kCornerType);
  for (int32_t id = 6; id <= 8; ++id)
    showBool(item(id), false, !cornerMixed && p.cornerType == id - 6);
  for (int32_t id : {9, 10, 11}) enable(item(id), !cornerMixed && p.cornerType == 0);
  showReal(item(10), d(F::kMiterLimit), p.miterLimit);
  selectEntryById(item(13), d(F::kPositioning) ? 0 : p.positioning + 1);
  showReal(item(14), d(F::kStepCount), p.stepCount);
  if (ADMItemRef label = item(15))
    admItemSuite->SetText(label, p.stepCount == 1 ? "step" : "steps");
  const bool loopsMixed = d(F::kLoopsInvert);
  showBool(item(17), false, !loopsMixed && p.loopsInvert);
  showBool(item(18), false, !loopsMixed && !p.loopsInvert);
  showBool(item(19), d(F::kUseEasing), p.useEasing);
  enable(item(19), steps);
  for (int32_t id : {20, 21}) {
    showReal(item(id), d(F::kEasingValue), p.easingValue * 100);
    enable(item(id), steps && !d(F::kUseEasing) && p.useEasing);
  }
  showBool(item(22), d(F::kUseRandomization), p.useRandomization);
  enable(item(22), steps);
  showReal(item(23), d(F::kRandomizationValue), p.randomizationValue);
  for (int32_t id : {23, 24})
    enable(item(id), steps && !d(F::kUseRandomization) && p.useRandomization);
  showBool(item(26), d(F::kUseOpacity), p.useOpacity);
  showReal(item(27), d(F::kOpacityValue), p.opacityValue * 100);
  enable(item(27), !d(F::kUseOpacity) && p.useOpacity);
  showBool(item(28), d(F::kKnockoutGroup), p.knockoutGroup);

  struct Side {
    bool stroke;
    int32_t base;
    F op, fromGradient;
    int fromFlag, gradientFlag, colourFlag;
  };
  for (const Side& s : {Side{true, 30, F::kStrokeOp, F::kStrokeColorFromGradient,
                             kStrokeFromGradientMixed, kStrokeGradientMixed, kStrokeColorMixed},
                        Side{false, 37, F::kFillOp, F::kFillColorFromGradient,
                             kFillFromGradientMixed, kFillGradientMixed, kFillColorMixed}}) {
    const int32_t op = s.stroke ? p.strokeOp : p.fillOp;
    const bool opMixed = d(s.op);
    const bool on = !opMixed && (s.stroke ? strokeColorOn(op) : fillColorOn(op));
    const bool fromGradient = s.stroke ? p.strokeColorFromGradient : p.fillColorFromGradient;
    selectEntryById(item(s.base), opMixed ? 0 : op + 1);
    enable(item(s.base + 1), on);
    setFirstEntryText(item(s.base + 2),
                      (s.stroke ? op == 5 : op == 3) ? "Force To" : "Blend Original To");
    selectEntryById(item(s.base + 2), mixed[s.fromFlag] ? 0 : (fromGradient ? 2 : 1));
    enable(item(s.base + 2), on);
    ADMItemRef swatch = item(s.base + 3);
    if (mixed[s.fromFlag]) {
      if (swatch) admItemSuite->SetTipString(swatch, "");
    } else if (fromGradient) {
      if (mixed[s.gradientFlag]) {
        if (swatch) admItemSuite->SetTipString(swatch, "");
      } else {
        refreshOffsetGradientSwatch(s.stroke);
      }
    } else if (mixed[s.colourFlag]) {
      if (swatch) admItemSuite->SetTipString(swatch, "");
    } else {
      setSwatchTip(swatch, s.stroke ? p.strokeColor : p.fillColor, false);
    }
    enable(swatch, on && !mixed[s.fromFlag]);
    if (swatch) admItemSuite->Invalidate(swatch);
  }
  const bool weightOn = !d(F::kStrokeOp) && p.strokeOp >= 3;
  enable(item(34), weightOn);
  enable(item(35), weightOn);
  showReal(item(35), d(F::kStrokeWeight), p.strokeWeight * documentScale);
  showBool(item(42), d(F::kGroupsAsCompound), p.groupsAsCompound);

  for (int32_t id : {3, 4, 6, 7, 8, 19, 20, 22, 26, 28, 42})
    if (ADMItemRef i = item(id)) admItemSuite->Invalidate(i);
  admDialogSuite->Invalidate(dialog);
  admDialogSuite->Update(dialog);
}

// ---- Named settings ----

bool OffsetPanel::saveSettings() {
  return saveSettingsWith(
      [this](QXFile& f) { return writeOffsetSettingsFile(f, params, documentScale); });
}

bool OffsetPanel::loadSettings(size_t position) {
  QXFile stream;
  if (!openSettings(position, stream)) return false;
  const MissingGradients missing =
      readOffsetSettingsFile(stream, params, documentScale, findGradient);
  stream.close();
  for (bool stroke : {true, false}) {
    if (stroke ? missing.stroke : missing.fill) {
      std::u16string text = u"A gradient named '";
      text += stroke ? missing.strokeName : missing.fillName;
      text += u"' does not exist. The default gradient will be used instead.";
      admBasicSuite->MessageAlertW(text.c_str());
    }
    if (stroke ? params.strokeColorFromGradient : params.fillColorFromGradient)
      refreshOffsetGradientSwatch(stroke);
  }
  loadOffsetPanelItems();
  writeSelected(instances, selectedIndex, params);
  return true;
}

// ---- Editing ----

int32_t OffsetPanel::nextSeed() {
  qxshared::JkissState s{seedState[0], seedState[1], seedState[2], seedState[3]};
  const uint32_t r = qxshared::nextJkiss(s);
  seedState[0] = s.x, seedState[1] = s.y, seedState[2] = s.z, seedState[3] = s.c;
  return static_cast<int32_t>(r);
}

namespace {

// The weight after the field was typed down to 0: small weights step down instead.
double steppedWeight(double typed, double previous, double scale) {
  if (typed != 0) return typed;
  const double unitWeight = scale == 1 ? 1 : 0.1;
  const double step = unitWeight / 4;
  const double cap = scale == 1 ? 1000 : 100;
  if (previous == unitWeight) return unitWeight * 0.75;
  if (previous >= step && previous < unitWeight) return std::min(previous - step, cap);
  return 0;
}

}  // namespace

void OffsetPanel::offsetItemChanged(int32_t id) {
  ADMItemRef it = item(id);
  if (!it) return;
  OffsetParams& p = params;
  const double value = admItemSuite->GetRealValue(it);
  const bool check = admItemSuite->GetBooleanValue(it);
  const bool steps = p.stepCount != 1;
  bool shape = true;
  switch (id) {
    case 2: {
      const double limit = storedLengthLimit(documentScale);
      p.distance = std::clamp(value / documentScale, -limit, limit);
      writeToTargets("distance", p.distance);
      break;
    }
    case 3:
      p.distanceIsTotal = check;
      writeToTargets("distanceistotal", check);
      break;
    case 4:
      p.bothSides = !p.bothSides;
      writeToTargets("bothsides", p.bothSides != 0);
      break;
    case 6:
    case 7:
    case 8:
      p.cornerType = id - 6;
      for (int32_t i : {9, 10, 11}) enable(item(i), p.cornerType == 0);
      writeToTargets("cornertype", p.cornerType);
      break;
    case 10:
      p.miterLimit = std::clamp(static_cast<int32_t>(value), 1, 500);
      writeToTargets("miterlimit", p.miterLimit);
      break;
    case 13:
      p.positioning = std::clamp(selectedEntryIndex(it), 0, 2);
      writeToTargets("positioning", p.positioning);
      shape = false;
      break;
    case 14: {
      p.stepCount = std::clamp(static_cast<int32_t>(value), 1, 999);
      const bool many = p.stepCount != 1;
      if (ADMItemRef label = item(15)) {
        admItemSuite->SetText(label, many ? "steps" : "step");
        admItemSuite->Update(label);
      }
      for (int32_t i : {3, 19, 22}) enable(item(i), many);
      for (int32_t i : {20, 21}) enable(item(i), many && p.useEasing);
      for (int32_t i : {23, 24}) enable(item(i), many && p.useRandomization);
      writeToTargets("stepcount", p.stepCount);
      break;
    }
    case 17:
    case 18:
      p.loopsInvert = admItemSuite->GetBooleanValue(item(17));
      writeToTargets("loopsinvert", p.loopsInvert != 0);
      break;
    case 19:
      p.useEasing = check;
      for (int32_t i : {20, 21}) enable(item(i), steps && check);
      writeToTargets("useeasing", check);
      break;
    case 21:
      p.easingValue = std::clamp(value / 100, 0.01, 0.99);
      showReal(item(20), false, p.easingValue * 100);
      writeToTargets("easingvalue", p.easingValue);
      break;
    case 22:
      p.useRandomization = check;
      for (int32_t i : {23, 24}) enable(item(i), steps && check);
      writeToTargets("userandomization", check);
      break;
    case 23:
      p.randomizationValue = std::clamp(static_cast<int32_t>(value), 1, 100);
      writeToTargets("randomizationvalue", p.randomizationValue);
      break;
    case 24: {
      if (altKeyDown()) {
        // The seed typed in the dialog goes to every target, unless none was typed.
        if (runSeedDialog && runSeedDialog(*this) == 1 && !mixed[kRandomSeedMixed])
          writeToTargets("randomseed", p.randomSeed);
        break;
      }
      // Every target gets a seed of its own; the panel's seed stays.
      std::vector<HostArtHandle> targets;
      collectTargets(targets);
      for (HostArtHandle art : targets) {
        if (!instances.count || instances.count(art) < selectedIndex + 1) continue;
        if (instances.write) instances.write(art, selectedIndex, "randomseed", nextSeed());
        if (instances.refreshToolTarget) instances.refreshToolTarget(art);
      }
      break;
    }
    case 26:
      p.useOpacity = check;
      enable(item(27), check);
      writeToTargets("useopacity", check);
      shape = false;
      break;
    case 27:
      p.opacityValue = std::clamp(value / 100, 0.0, 1.0);
      writeToTargets("opacityvalue", p.opacityValue);
      shape = false;
      break;
    case 28:
      p.knockoutGroup = check;
      writeToTargets("knockoutgroup", check);
      shape = false;
      break;
    case 30:
    case 37: {
      const bool stroke = id == 30;
      int32_t& op = stroke ? p.strokeOp : p.fillOp;
      op = std::clamp(selectedEntryIndex(it), 0, stroke ? 5 : 3);
      showSide(stroke);
      if (stroke) {
        enable(item(34), op >= 3);
        enable(item(35), op >= 3);
      }
      writeToTargets(stroke ? "strokeop" : "fillop", op);
      shape = false;
      break;
    }
    case 32:
    case 39: {
      const bool stroke = id == 32;
      int32_t& from = stroke ? p.strokeColorFromGradient : p.fillColorFromGradient;
      from = selectedEntryIndex(it) == 1;
      ADMItemRef swatch = item(id + 1);
      setSwatchTip(swatch,
                   from ? (stroke ? p.strokeGradient : p.fillGradient)
                        : (stroke ? p.strokeColor : p.fillColor),
                   from != 0);
      if (swatch) admItemSuite->Invalidate(swatch);
      writeToTargets(stroke ? "strokecolorfromgradient" : "fillcolorfromgradient", from != 0);
      shape = false;
      break;
    }
    case 33:
    case 40: {
      const bool stroke = id == 33;
      const bool from = stroke ? p.strokeColorFromGradient : p.fillColorFromGradient;
      shape = false;
      if (from) {
        if (pickerCancelled) break;
        writeToTargets(stroke ? "strokegradient" : "fillgradient",
                       stroke ? p.strokeGradient : p.fillGradient);
      } else {
        setSwatchTip(it, stroke ? p.strokeColor : p.fillColor, false);
        writeToTargets(stroke ? "strokecolor" : "fillcolor", stroke ? p.strokeColor : p.fillColor);
      }
      break;
    }
    case 35: {
      const double typed = value / documentScale;
      p.strokeWeight = std::clamp(steppedWeight(typed, p.strokeWeight, documentScale), 0.0,
                                  kShownWeightLimit / documentScale);
      if (typed == 0 && p.strokeWeight != 0) showReal(it, false, p.strokeWeight * documentScale);
      writeToTargets("strokeweight", p.strokeWeight);
      shape = false;
      break;
    }
    case 42:
      p.groupsAsCompound = check;
      writeToTargets("groupsascompound", check);
      break;
    case 44:
      selectedIndex = std::max(0, selectedEntryIndex(it));
      updateOffsetPanelFromSelection();
      return;
    default: return;
  }
  if (shape && instances.clearToolPreviews) instances.clearToolPreviews();
}

bool OffsetPanel::applyOffset(bool detach) {
  sendHelpTopic("vesd2:06a1d601-18ea-4915-8869-c1fc9dccdea0");
  const std::vector<HostArtHandle> targets = targetedArtOf(instances);
  auto ask = [this](const char* name, int32_t layout, ADMDialogInitProc init) {
    return runModal ? runModal(name, layout, init) : kApplyBelow;
  };
  // Art whose strokes the effect cannot follow from below them goes above the strokes when
  // the user says so now, or said so before and asked not to be asked again.
  std::vector<bool> complex(targets.size(), false);
  bool above = false;
  if (!targets.empty() && !(complexTipDisabled && !preEffectForComplex) && hasComplexStroke) {
    bool any = false;
    for (size_t i = 0; i < targets.size(); ++i) {
      complex[i] = hasComplexStroke(targets[i]);
      any = any || complex[i];
    }
    if (any && complexTipDisabled) {
      above = preEffectForComplex;
    } else if (any) {
      const int32_t answer =
          ask("LOComplexStrokeTipDLOG", kComplexTipLayout, initComplexStrokeTipDialog);
      if (answer == kTipCancel) return false;
      above = answer == kApplyAbove;
    }
  }
  if (!above && holdsNibwave)
    for (HostArtHandle art : targets)
      if (holdsNibwave(art)) {
        if (ask("LONibwaveWarning", kNibwaveLayout, nullptr) != 1) return false;
        break;
      }

  std::vector<HostArtHandle> detached;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (instances.add) instances.add(targets[i], params, above && complex[i]);
    if (detach && instances.detach) instances.detach(targets[i], detached);
  }
  if (detach) {
    nameUndo("Apply Detached QX Offset");
    selectOnly(detached);
  } else {
    nameUndo("Apply QX Offset");
    enable(item(43), false);
  }
  return true;
}

void OffsetPanel::offsetMenuChosen(int32_t index) {
  if (runCommonFlyoutCommand(*this, index, &OffsetPanel::resetOffsetPanelToDefaults)) return;
  if (index == 3) {  // Reset Tip/Warning Dialogs
    preEffectForComplex = false;
    complexTipDisabled = false;
    patternWarningDisabled = false;
  }
}

// ---- Procedures ----

void onEasingSlider(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  OffsetPanel* p = panelOfItem<OffsetPanel>(item);
  if (!p) return;
  p->params.easingValue = std::trunc(admItemSuite->GetRealValue(item)) / 100;
  showReal(p->item(21), false, std::trunc(p->params.easingValue * 100));
  if (!userChanged(notifier)) return;
  AppContextScope context(admItemSuite->GetPluginRef(item));
  p->offsetItemChanged(21);
}

ADMBoolean trackEasingSlider(ADMItemRef item, ADMTrackerRef tracker) {
  const int32_t action = admTrackerSuite->GetAction(tracker);
  const bool shift = shiftKeyDown();
  if (action == 2) {  // button down: Shift-clicks flip the easing on release instead
    return shift ? true : admItemSuite->DefaultTrack(item, tracker);
  }
  if (action == -2 && shift) {
    if (OffsetPanel* p = panelOfItem<OffsetPanel>(item)) {
      p->params.easingValue = 1 - p->params.easingValue;
      showReal(item, false, p->params.easingValue * 100);
      showReal(p->item(21), false, p->params.easingValue * 100);
    }
  }
  admItemSuite->DefaultTrack(item, tracker);
  return true;
}

void onApplyOffsetButton(ADMItemRef item, ADMNotifierRef notifier) {
  onUserChange<OffsetPanel>(item, notifier, [](OffsetPanel& p) { p.applyOffset(shiftKeyDown()); });
}

ADMBoolean trackOffsetPanelMenu(ADMItemRef item, ADMTrackerRef tracker) {
  OffsetPanel* p = panelOfItem<OffsetPanel>(item);
  if (p && admTrackerSuite->GetAction(tracker) == 2) {
    if (ADMListRef list = admItemSuite->GetList(item)) {
      enableTargetEntries(*p, list);
      admEntrySuite->Enable(admListSuite->IndexEntry(list, 3),
                            p->complexTipDisabled || p->patternWarningDisabled);
    }
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

ADMErr initRandomSeedDialog(ADMDialogRef dialog) {
  auto* p = reinterpret_cast<OffsetPanel*>(admDialogSuite->GetUserData(dialog));
  if (ADMItemRef ok = admDialogSuite->GetItem(dialog, 1)) {
    admItemSuite->SetNotifyProc(ok, onRandomSeedOK);
    admItemSuite->SetUserData(ok, reinterpret_cast<intptr_t>(p));
  }
  if (p) effectpanel::setUpSeedField(dialog, p->mixed[kRandomSeedMixed], p->params.randomSeed);
  return 0;
}

void onRandomSeedOK(ADMItemRef item, ADMNotifierRef notifier) {
  auto* p = reinterpret_cast<OffsetPanel*>(admItemSuite->GetUserData(item));
  if (int32_t seed = 0; p && effectpanel::typedSeed(item, seed)) {
    p->params.randomSeed = seed;
    p->mixed[kRandomSeedMixed] = false;
  }
  admItemSuite->DefaultNotify(item, notifier);
}

ADMErr initComplexStrokeTipDialog(ADMDialogRef dialog) {
  auto* p = reinterpret_cast<OffsetPanel*>(admDialogSuite->GetUserData(dialog));
  if (!p) admDialogSuite->SetUserData(dialog, reinterpret_cast<intptr_t>(gLatestPanel));
  for (int32_t id : {kApplyBelow, kApplyAbove})
    if (ADMItemRef button = admDialogSuite->GetItem(dialog, id))
      admItemSuite->SetNotifyProc(button, onComplexStrokeTipButton);
  if (ADMItemRef remember = admDialogSuite->GetItem(dialog, kRememberChoice))
    admItemSuite->SetTipString(
        remember,
        "Dialog may be shown again by using the panel flyout menu item 'Reset Tip Dialog'");
  return 0;
}

void onComplexStrokeTipButton(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  auto* p = reinterpret_cast<OffsetPanel*>(admDialogSuite->GetUserData(dialog));
  if (!admNotifierSuite->IsNotifierType(notifier, kUserChanged)) {
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  const int32_t id = admItemSuite->GetID(item);
  ADMItemRef remember = admDialogSuite->GetItem(dialog, kRememberChoice);
  if (p && remember && admItemSuite->GetBooleanValue(remember)) {
    p->complexTipDisabled = true;
    if (id == kApplyAbove) p->preEffectForComplex = true;
  }
  admDialogSuite->EndModal(dialog, id, 0);
}

}  // namespace vestora
