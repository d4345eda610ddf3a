#include "scatterly/panel/ScatterlyPanel.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/PanelChrome.h"
#include "scatterly/panel/ColorRamps.h"
#include "scatterly/panel/ColorSection.h"
#include "scatterly/panel/PanelLayout.h"
#include "scatterly/panel/PanelRules.h"
#include "scatterly/settings/SettingsFile.h"
#include "products/shared/artkit/ColorEntries.h"
#include "products/shared/artkit/ItemUnits.h"
#include "scatterly/panel/PanelTexts.h"

namespace scatterly::panel {

const HostLayerSuite* sAILayer = nullptr;
const HostThemeSuite* sAITheme = nullptr;

ADMRGBColor pairListDisabledTextColor() {
  HostThemeColor a{1, 0, 0, 0}, b{1, 0, 0, 0};
  if (sAITheme) {
    sAITheme->GetUIComponentColor(1, 0, &a);
    sAITheme->GetUIComponentColor(1, 1, &b);
  }
  const auto channel = [](double x, double y) {
    return uint16_t(std::lround(std::clamp((x + y) / 2, 0.0, 1.0) * 65535));
  };
  return {channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue)};
}

namespace {

namespace kind = qxshared::panelitems::itemkind;
using qxshared::panelitems::kUnitDegrees;
using qxshared::panelitems::kUnitNone;
using qxshared::panelitems::kUnitPercent;

constexpr const char* kPicture = "ADM Picture Static Type";
constexpr const char* kPictureButton = "ADM Picture Push Button Type";
constexpr const char* kListBox = "ADM List Box Type";
constexpr const char* kFrame = "ADM Frame Type";
constexpr int32_t kUnitPoints = 1;
constexpr int32_t kClickablePicture = 2;  // item style of the pictures that take clicks
constexpr int32_t kMultiSelectList = 1;  // item style of lists with several selected entries
constexpr int32_t kButtonDown = 2;  // the tracker's left button press
constexpr int32_t kButtonUp = -2;
constexpr int32_t kMouseMoved = 1;
constexpr uint32_t kButtonHeld = 0x4;  // the tracker's modifiers: the left button, Shift
constexpr uint32_t kShiftHeld = 0x20;
constexpr int32_t kKeyDown = -15;  // the tracker's key press, and its bit in a tracking mask
constexpr uint32_t kKeyDownMask = 0x80000000u;
constexpr uint8_t kEnterKey = 3, kReturnKey = 13;
constexpr qxshared::BannerItems kBannerIDs{kBannerItem, kHelpItem};
constexpr const char* kPanelTopic = kScatterlyPanelElement;
constexpr const char* kPreferenceSection = "Scatterly";  // the increments of the user's units

// Pictures: the distribution of a range (2750 + 2 x distribution; 2758 switched off), the
// uniform-scaling switch, the orientation grid (2020 + orientation), the lists' buttons.
constexpr int32_t kFirstDistributionPicture = 2750, kDistributionOff = 2758;
constexpr int32_t kUniformPicture = 2764, kNonUniformPicture = 2766;
constexpr int32_t kFirstOrientationPicture = 2020, kAnchorWarningPicture = 2014,
                  kSetPointPicture = 2762;
// Absolute points are kept within the document's reach; shown ones may be scaled.
constexpr double kPointLimit = 16384, kShownPointLimit = 16384 * 100.0;
constexpr int32_t kAddPicture = 2768, kAddDimPicture = 2770, kRemovePicture = 2772,
                  kRemoveDimPicture = 2774;

struct ItemSpec {
  int32_t id;
  const char* type;
  const char* text = nullptr;
  const char* tip = nullptr;
};

constexpr const char* kDistributionTip = "Method of distributing random values (click to change)";
constexpr const char* kUniformTip = "Click to switch between uniform and non-uniform scaling";
constexpr const char* kListTip = "Values from which to choose randomly";
constexpr const char* kAddTip = "Click to add the value at right to the list";
constexpr const char* kRemoveTip = "Click to remove selected values from the list";

// Every item but the colour channels and the value-list groups, which repeat (below).
constexpr ItemSpec kItems[] = {
    {1, kind::kPopup, nullptr, "Attribute or parameter to randomize"},
    {2, kind::kStatic, "from"},
    {3, kind::kPopup, nullptr,
     "Whether to randomize from a continuous range of values or a list of discrete values"},
    {4, kPicture, nullptr, kDistributionTip},
    {5, kPicture, nullptr, kDistributionTip},
    {6, kPicture, nullptr, kDistributionTip},
    {18, kPicture, nullptr, kUniformTip},
    {25, kind::kSpin},
    {26, kind::kSpin},
    {27, kind::kSpin},
    {28, kind::kCheck},
    {29, kind::kCheck},
    {30, kind::kSpin},
    {31, kind::kSpin},
    {32, kind::kSpin},
    {33, kind::kSpin},
    {34, kind::kSpin},
    {35, kind::kSpin},
    {36, kPicture, nullptr, kUniformTip},
    {37, kind::kCheck, "Step:"},
    {38, kind::kSpin},
    {39, kind::kStatic, "Reference Point:"},
    {40, kind::kRadio, "Relative"},
    {41, kind::kRadio, "Absolute"},
    {42, kind::kPopup, nullptr, "Positioning of the point of rotation"},
    {43, kPicture, nullptr, "Orientation of the point of rotation"},
    {44, kPicture, nullptr, "Non-paths and groups without a path will use the art bounds"},
    {45, kind::kStatic, "X:"},
    // The vanishing-point tips are the ones the panel has always shown here.
    {46, kind::kSpin, nullptr, "X coordinate of the shadow's vanishing point"},
    {47, kind::kStatic, "Y:"},
    {48, kind::kSpin, nullptr, "Y coordinate of the shadow's vanishing point"},
    {49, kPicture, nullptr, "Set the coordinates by clicking on the artboard"},
    {50, kind::kCheck, "Objects"},
    {51, kind::kCheck, "Patterns"},
    {52, kind::kCheck, "Gradients"},
    {53, kind::kCheck, "Objects"},
    {54, kind::kCheck, "Patterns"},
    {55, kind::kCheck, "Corners"},
    {56, kind::kCheck, "Strokes and Effects"},
    {57, kind::kCheck, "Objects"},
    {58, kind::kCheck, "Patterns"},
    {59, kind::kStatic, "Distance"},
    {60, kind::kStatic, "Angle"},
    {61, kind::kRadio, "Absolute"},
    {62, kind::kRadio, "Relative"},
    {63, kind::kCheck, "Step:"},
    {64, kind::kSpin},
    {65, kind::kCheck, "Step:"},
    {66, kind::kSpin},
    {67, kind::kStatic, "Start point:"},
    {68, kind::kStatic, "End point:"},
    {69, kind::kPopup, nullptr, "Positioning of the end point of the relative angle"},
    {97, kFrame},
    {98, kind::kStatic, "Preview:"},
    {99, kind::kUser},
    {100, kListBox, nullptr, "Colors from which to choose randomly"},
    {101, kPictureButton, nullptr, "Click to add the color from swatch at right to the list"},
    {102, kind::kUser},
    {103, kPictureButton, nullptr, "Click to remove selected colors from the list"},
    {104, kind::kCheck, "Allow Duplicates"},
    {105, kind::kStatic, "Add From Selected:"},
    {106, kind::kPushButton, "Art",
     "Adds colors to the list from all selected artwork (Shift-click to always add both fills and "
     "strokes)"},
    {107, kind::kPushButton, "Swatches", "Adds colors to the list from all selected swatches"},
    {108, kind::kCheck, "Fills", "Colors in the fills of the selected art will be affected"},
    {109, kind::kCheck, "Strokes", "Colors in the strokes of the selected art will be affected"},
    {110, kind::kCheck, "Whites", "White colors in the selected art will be affected"},
    {111, kind::kCheck, "Respect Layers",
     "Art will remain in its layer (each layer or sublayer with selected art will be restacked "
     "independently)"},
    {112, kind::kStatic, "Effect:"},
    {113, kind::kPopup, nullptr, "Live Effect to randomize"},
    {114, kind::kStatic, "Parameter:"},
    {115, kind::kPopup, nullptr, "Parameter to randomize"},
    {116, kind::kStatic},
    {117, kFrame},
    {118, kind::kPushButton, "Randomize", "Randomize the selected art"},
    {119, kind::kCheck, "Ignore Grouping",
     "Grouped items will be treated as if they were ungrouped"},
};

// A value list's group, by its list box L: label L - 1, add L + 1, field L + 2, remove
// L + 3, "Allow Duplicates" L + 4.
constexpr int32_t kValueLists[] = {7, 13, 20};
// The colour channels' nine items each, from 70.
constexpr const char* kChannelNames[] = {"Hue", "Saturation", "Brightness"};
constexpr const char* kChannelTypes[] = {kind::kCheck, kind::kSpin,  kind::kSpin,
                                         kind::kSpin,  kind::kUser,  kind::kUser,
                                         kind::kUser,  kind::kCheck, kind::kSpin};

// The popups' menus, in menu order.
constexpr const char* kMethodMenu[] = {"Range", "List"};
constexpr const char* kRelativeMenu[] = {"To Art Bounds", "To Art First Anchor",
                                         "To Art Last Anchor", "To Artboard"};
constexpr const char* kEndPointMenu[] = {"Art Bounds Center", "Art First Anchor",
                                         "Art Last Anchor"};
constexpr const char* kEffectMenu[] = {
    "QX Block Shadow", "QX Offset", "Color Randomizer", "Drop Shadow",
    "Feather",         "Nibwave",   "Inner Glow",       "Opacity Randomizer",
    "Outer Glow",      "Tintwell",  "Pucker & Bloat",   "Roughen"};
struct ParameterMenu {
  int32_t first, last;
  std::vector<const char*> entries;
};
const ParameterMenu kParameterMenus[] = {
    {0,
     6,
     {"Brightness", "Contrast", "Hue", "Hue (Colorizing)", "Saturation", "Saturation (Colorizing)",
      "Lightness"}},
    {9, 11, {"Size (Absolute)", "Size (Relative)", "Detail"}},
    {15, 16, {"Blur", "Opacity"}},
    {17, 18, {"Blur", "Opacity"}},
    {19, 21, {"Blur", "Opacity", "Position"}},
    {30, 33, {"Hue Seed", "Saturation Seed", "Lightness Seed", "Filter Seed"}},
    {34, 35, {"Variation Seed", "Filter Seed"}},
};
struct NamedParameter {
  int32_t type;
  const char* name;
};
constexpr NamedParameter kLoneParameters[] = {
    {7, "Distance"}, {8, "Strength"}, {12, "Position"}, {13, "Size"}, {14, "Radius"}};

PanelModel*& boundModel() {
  static PanelModel* model = nullptr;
  return model;
}

int32_t bannerOffset(const PanelModel& m) { return m.banners ? kBannerOffset : 0; }

ADMItemRef itemOf(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }

void fillMenu(ADMItemRef popup, std::span<const char* const> entries) {
  qxshared::panelitems::fillEntries(popup ? admItemSuite->GetList(popup) : nullptr, entries, 0);
}

void selectEntry(ADMDialogRef d, int32_t id, int32_t entry) {
  qxshared::panelitems::selectEntryById(itemOf(d, id), entry);
}

void setPicture(ADMDialogRef d, int32_t id, int32_t picture) {
  if (ADMItemRef it = itemOf(d, id)) admItemSuite->SetPictureID(it, picture, nullptr);
}

int32_t distributionPicture(int32_t distribution, bool on) {
  return on ? kFirstDistributionPicture + 2 * distribution : kDistributionOff;
}

void popupNotify(ADMItemRef item, ADMNotifierRef notifier);
void refreshPanelUnits(ADMDialogRef d, const KindSettings& r);
void randomizeNotify(ADMItemRef item, ADMNotifierRef notifier);
void itemNotify(ADMItemRef item, ADMNotifierRef notifier);
void ignoreGroupingNotify(ADMItemRef item, ADMNotifierRef notifier);
ADMBoolean trackOrientationPicker(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean trackDistributionPicture(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean trackUniformToggle(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean trackSetPointButton(ADMItemRef item, ADMTrackerRef tracker);
ADMBoolean trackColorRow(ADMItemRef item, ADMTrackerRef tracker);
void colorListNotify(ADMItemRef item, ADMNotifierRef notifier);
void valueListButtonNotify(ADMItemRef item, ADMNotifierRef notifier);
void valueListNotify(ADMItemRef item, ADMNotifierRef notifier);
ADMBoolean trackEntryField(ADMItemRef item, ADMTrackerRef tracker);
void drawPairListEntry(ADMEntryRef entry, ADMDrawerRef drawer);

ADMItemRef create(ADMDialogRef d, int32_t id, const char* type, int32_t b, const char* text,
                  const char* tip) {
  const ItemRect r = builtRect(id, 0);
  return qxshared::panelitems::createItem(
      d, {id, type, {r.left, r.top, r.right, r.bottom}, text, tip, 0}, b);
}

void buildItems(ADMDialogRef d, int32_t b) {
  for (const ItemSpec& s : kItems) create(d, s.id, s.type, b, s.text, s.tip);
  for (int32_t list : kValueLists) {
    if (list != 7) create(d, list - 1, kind::kStatic, b, nullptr, nullptr);
    create(d, list, kListBox, b, nullptr, kListTip);
    create(d, list + 1, kPictureButton, b, nullptr, kAddTip);
    create(d, list + 2, kind::kSpin, b, nullptr, nullptr);
    create(d, list + 3, kPictureButton, b, nullptr, kRemoveTip);
    create(d, list + 4, kind::kCheck, b, "Allow Duplicates", nullptr);
  }
  for (int32_t j = 0; j < 3; ++j)
    for (int32_t k = 0; k < 9; ++k)
      create(d, 70 + 9 * j + k, kChannelTypes[k], b,
             k == 0   ? kChannelNames[j]
             : k == 7 ? "Step:"
                      : nullptr,
             nullptr);
  for (int32_t id : {4, 5, 6, 18, 36, 43, 44, 49})
    admItemSuite->SetItemStyle(itemOf(d, id), kClickablePicture);
  for (int32_t id : {7, 13, 20, 100}) admItemSuite->SetItemStyle(itemOf(d, id), kMultiSelectList);
  setPicture(d, 44, kAnchorWarningPicture);
  setPicture(d, 49, kSetPointPicture);
  for (int32_t id : {8, 14, 21, 101, 10, 16, 23, 103}) {
    const bool add = id == 8 || id == 14 || id == 21 || id == 101;
    setPicture(d, id, add ? kAddPicture : kRemovePicture);
    admItemSuite->SetDisabledPictureID(itemOf(d, id), add ? kAddDimPicture : kRemoveDimPicture,
                                       nullptr);
  }
  std::vector<const char*> kinds;
  for (int32_t k : kindMenuOrder) kinds.push_back(kindNames[size_t(k)].data());
  fillMenu(itemOf(d, 1), kinds);
  fillMenu(itemOf(d, 3), kMethodMenu);
  fillMenu(itemOf(d, 42), kRelativeMenu);
  fillMenu(itemOf(d, 69), kEndPointMenu);
  fillMenu(itemOf(d, 113), kEffectMenu);
  for (int32_t id : {1, 3, 42, 69, 113, 115})
    admItemSuite->SetNotifyProc(itemOf(d, id), popupNotify);
  admItemSuite->SetTrackProc(itemOf(d, 43), trackOrientationPicker);
  for (int32_t id : {4, 5, 6}) admItemSuite->SetTrackProc(itemOf(d, id), trackDistributionPicture);
  for (int32_t id : {18, 36}) admItemSuite->SetTrackProc(itemOf(d, id), trackUniformToggle);
  admItemSuite->SetTrackProc(itemOf(d, 49), trackSetPointButton);
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t id : {74 + 9 * row, 76 + 9 * row})
      admItemSuite->SetTrackProc(itemOf(d, id), trackColorRow);
  admItemSuite->Enable(itemOf(d, 118), 0);  // until art is selected
  for (int32_t id = kFirstItem; id <= 116; ++id) {
    ADMItemRef it = itemOf(d, id);
    const char* type = it ? admItemSuite->GetItemType(it) : nullptr;
    if (type && (std::string(type) == kind::kSpin || std::string(type) == kind::kCheck ||
                 std::string(type) == kind::kRadio))
      admItemSuite->SetNotifyProc(it, itemNotify);
  }
  admItemSuite->SetNotifyProc(itemOf(d, 118), randomizeNotify);
  for (int32_t id : {101, 103, 106, 107})
    admItemSuite->SetNotifyProc(itemOf(d, id), colorListNotify);
  for (int32_t id : {8, 10, 14, 16, 21, 23})
    admItemSuite->SetNotifyProc(itemOf(d, id), valueListButtonNotify);
  for (int32_t id : {7, 13, 20, 100}) admItemSuite->SetNotifyProc(itemOf(d, id), valueListNotify);
  for (int32_t id : {9, 15, 22}) {
    admItemSuite->SetTrackProc(itemOf(d, id), trackEntryField);
    admItemSuite->SetMask(itemOf(d, id), kKeyDownMask);
  }
  for (int32_t id : {13, 20})
    if (ADMListRef entries = admItemSuite->GetList(itemOf(d, id)))
      admListSuite->SetDrawProc(entries, drawPairListEntry);
  admItemSuite->SetNotifyProc(itemOf(d, 119), ignoreGroupingNotify);
  installColorSection(d);
}

// ---------------------------------------------------------------- values

// A shown value: the record's real times the factor the panel shows it with.
struct RealValue {
  int32_t item;
  double* value;
  double factor = 1;
};
struct FlagValue {
  int32_t item;
  int32_t* flag;
};
// A field's set-up: its limits in shown units, units and precision.
struct FieldSetUp {
  std::vector<int32_t> items;
  double low, high;
  int32_t units, precision;
};

struct KindValues {
  std::vector<RealValue> reals;
  std::vector<FlagValue> flags;
  std::vector<FieldSetUp> fields;
};

LiveEffectParam* slotOf(KindSettings& r) {
  const int32_t slot = liveEffectParamSlot(r.leparam_type);
  return slot >= 0 ? &r.leparam_entries[size_t(slot)] : nullptr;
}

// A live-effect position's fields: its distance and angle ranges with their switches and
// steps.
struct PositionFields {
  int32_t *distanceOn, *distanceStep, *angleOn, *angleStep;
  double *distanceLow, *distanceCentre, *distanceHigh, *distanceStepValue;
  double *angleLow, *angleCentre, *angleHigh, *angleStepValue;
};
PositionFields positionOf(KindSettings& r) {
  if (r.leparam_type == kBlockShadowPositionType)
    return {
        &r.leparam_qxblockshadowpositionD_rangeEnable, &r.leparam_qxblockshadowpositionD_step,
        &r.leparam_qxblockshadowpositionA_rangeEnable, &r.leparam_qxblockshadowpositionA_step,
        &r.leparam_qxblockshadowpositionD_val_low,     &r.leparam_qxblockshadowpositionD_val_centre,
        &r.leparam_qxblockshadowpositionD_val_high,    &r.leparam_qxblockshadowpositionD_step_val,
        &r.leparam_qxblockshadowpositionA_val_low,     &r.leparam_qxblockshadowpositionA_val_centre,
        &r.leparam_qxblockshadowpositionA_val_high,    &r.leparam_qxblockshadowpositionA_step_val};
  return {&r.leparam_dropshadowpositionD_rangeEnable, &r.leparam_dropshadowpositionD_step,
          &r.leparam_dropshadowpositionA_rangeEnable, &r.leparam_dropshadowpositionA_step,
          &r.leparam_dropshadowpositionD_val_low,     &r.leparam_dropshadowpositionD_val_centre,
          &r.leparam_dropshadowpositionD_val_high,    &r.leparam_dropshadowpositionD_step_val,
          &r.leparam_dropshadowpositionA_val_low,     &r.leparam_dropshadowpositionA_val_centre,
          &r.leparam_dropshadowpositionA_val_high,    &r.leparam_dropshadowpositionA_step_val};
}

KindValues valuesOf(KindSettings& r) {
  KindValues v;
  auto single = [&](double& low, double& centre, double& high, double& step, int32_t& stepOn,
                    double factor) {
    v.reals.insert(
        v.reals.end(),
        {{25, &low, factor}, {26, &centre, factor}, {27, &high, factor}, {38, &step, factor}});
    v.flags.push_back({37, &stepOn});
  };
  const FieldSetUp degrees{{25, 26, 27, 9}, -360, 360, kUnitDegrees, 3};
  switch (r.kind) {
    case kRotation:
      single(r.rotation_val_low, r.rotation_val_centre, r.rotation_val_high, r.rotation_step_val,
             r.rotation_step, 1);
      v.fields = {degrees, {{38}, 0, 360, kUnitDegrees, 3}};
      v.flags.insert(v.flags.end(), {{50, &r.rotation_affect_objects},
                                     {51, &r.rotation_affect_patterns},
                                     {52, &r.rotation_affect_gradients}});
      break;
    case kScaling:
      v.reals = {{30, &r.scalingH_val_low, 100},    {31, &r.scalingH_val_centre, 100},
                 {32, &r.scalingH_val_high, 100},   {33, &r.scalingV_val_low, 100},
                 {34, &r.scalingV_val_centre, 100}, {35, &r.scalingV_val_high, 100},
                 {38, &r.scaling_step_val, 100}};
      v.flags = {{28, &r.scalingH_rangeEnable},
                 {29, &r.scalingV_rangeEnable},
                 {37, &r.scaling_step},
                 {53, &r.scaling_affect_objects},
                 {54, &r.scaling_affect_patterns},
                 {55, &r.scaling_affect_corners},
                 {56, &r.scaling_affect_strokesAndEffects}};
      v.fields = {{{30, 31, 32, 33, 34, 35, 15, 22}, 1, 10000, kUnitPercent, 3},
                  {{38}, 0, 100, kUnitPercent, 3}};
      break;
    case kOffsetXY:
      v.reals = {{30, &r.offsetX_val_low},  {31, &r.offsetX_val_centre}, {32, &r.offsetX_val_high},
                 {33, &r.offsetY_val_low},  {34, &r.offsetY_val_centre}, {35, &r.offsetY_val_high},
                 {38, &r.offsetXY_step_val}};
      v.flags = {{28, &r.offsetX_rangeEnable},
                 {29, &r.offsetY_rangeEnable},
                 {37, &r.offsetXY_step},
                 {57, &r.offsetXY_affect_objects},
                 {58, &r.offsetXY_affect_patterns}};
      v.fields = {{{30, 31, 32, 33, 34, 35, 15, 22}, -16384, 16384, kUnitPoints, 3},
                  {{38}, 0, 16384, kUnitPoints, 3}};
      break;
    case kOffsetDA:
      v.reals = {{30, &r.offsetD_val_low},  {31, &r.offsetD_val_centre}, {32, &r.offsetD_val_high},
                 {33, &r.offsetA_val_low},  {34, &r.offsetA_val_centre}, {35, &r.offsetA_val_high},
                 {64, &r.offsetD_step_val}, {66, &r.offsetA_step_val}};
      v.flags = {{63, &r.offsetD_step},
                 {65, &r.offsetA_step},
                 {57, &r.offsetDA_affect_objects},
                 {58, &r.offsetDA_affect_patterns}};
      v.fields = {{{30, 31, 32, 15}, -16384, 16384, kUnitPoints, 3},
                  {{33, 34, 35, 22}, -360, 360, kUnitDegrees, 3},
                  {{64}, 0, 16384, kUnitPoints, 3},
                  {{66}, 0, 360, kUnitDegrees, 3}};
      break;
    case kStrokeWeight:
      single(r.strokeweight_val_low, r.strokeweight_val_centre, r.strokeweight_val_high,
             r.strokeweight_step_val, r.strokeweight_step, 1);
      v.fields = {{{25, 26, 27, 9, 38}, 0, 1000, kUnitPoints, 3}};
      break;
    case kOpacity:
      single(r.opacity_val_low, r.opacity_val_centre, r.opacity_val_high, r.opacity_step_val,
             r.opacity_step, 100);
      v.fields = {{{25, 26, 27, 9, 38}, 0, 100, kUnitPercent, 0}};
      break;
    case kColor:
      v.reals = {{71, &r.colorH_val_low},       {72, &r.colorH_val_centre},
                 {73, &r.colorH_val_high},      {78, &r.colorH_step_val},
                 {80, &r.colorS_val_low, 100},  {81, &r.colorS_val_centre, 100},
                 {82, &r.colorS_val_high, 100}, {87, &r.colorS_step_val, 100},
                 {89, &r.colorB_val_low, 100},  {90, &r.colorB_val_centre, 100},
                 {91, &r.colorB_val_high, 100}, {96, &r.colorB_step_val, 100}};
      v.flags = {{70, &r.colorH_rangeEnable},          {77, &r.colorH_step},
                 {79, &r.colorS_rangeEnable},          {86, &r.colorS_step},
                 {88, &r.colorB_rangeEnable},          {95, &r.colorB_step},
                 {104, &r.color_set_values_allowDups}, {108, &r.color_affect_fills},
                 {109, &r.color_affect_strokes},       {110, &r.color_affect_whites}};
      v.fields = {{{71, 72, 73}, 0, 360, kUnitDegrees, 2},
                  {{80, 81, 82, 89, 90, 91}, 0, 100, kUnitPercent, 2},
                  {{78}, 0, 360, kUnitDegrees, 3},
                  {{87, 96}, 0, 100, kUnitPercent, 2}};
      break;
    case kStackingOrder: v.flags = {{111, &r.stacking_respect_layers}}; break;
    case kLiveEffect:
      if (r.leparam_type == kBlockShadowPositionType || r.leparam_type == kDropShadowPositionType) {
        const PositionFields f = positionOf(r);
        v.reals = {{30, f.distanceLow},       {31, f.distanceCentre}, {32, f.distanceHigh},
                   {33, f.angleLow},          {34, f.angleCentre},    {35, f.angleHigh},
                   {64, f.distanceStepValue}, {66, f.angleStepValue}};
        v.flags = {{28, f.distanceOn}, {29, f.angleOn}, {63, f.distanceStep}, {65, f.angleStep}};
        v.fields = {{{30, 31, 32, 15}, -16384, 16384, kUnitPoints, 3},
                    {{33, 34, 35, 22}, -360, 360, kUnitDegrees, 3},
                    {{64}, 0, 16384, kUnitPoints, 3},
                    {{66}, 0, 360, kUnitDegrees, 3}};
        break;
      }
      if (LiveEffectParam* p = slotOf(r)) {
        single(p->val_low, p->val_centre, p->val_high, p->step_val, p->step, 1);
        const double low = leParamMinimum(r.leparam_type), high = leParamMaximum(r.leparam_type);
        const int32_t precision = r.leparam_type <= 6 ? 0 : 2;
        v.fields = {{{25, 26, 27, 9, 38}, low, high, kUnitNone, precision}};
      }
      break;
    default: break;
  }
  return v;
}

// The method and first and second distributions of the record's kind or parameter.
struct Distributions {
  int32_t first = 0, second = 0;
};
Distributions distributionsOf(const KindSettings& r) {
  switch (r.kind) {
    case kRotation: return {r.rotation_distribution};
    case kScaling: return {r.scalingH_distribution, r.scalingV_distribution};
    case kOffsetXY: return {r.offsetX_distribution, r.offsetY_distribution};
    case kOffsetDA: return {r.offsetD_distribution, r.offsetA_distribution};
    case kStrokeWeight: return {r.strokeweight_distribution};
    case kOpacity: return {r.opacity_distribution};
    case kColor: return {r.color_distribution};
    case kLiveEffect:
      if (r.leparam_type == kBlockShadowPositionType)
        return {r.leparam_qxblockshadowpositionD_distribution,
                r.leparam_qxblockshadowpositionA_distribution};
      if (r.leparam_type == kDropShadowPositionType)
        return {r.leparam_dropshadowpositionD_distribution,
                r.leparam_dropshadowpositionA_distribution};
      if (const int32_t slot = liveEffectParamSlot(r.leparam_type); slot >= 0)
        return {r.leparam_entries[size_t(slot)].distribution};
      return {};
    default: return {};
  }
}

// The list a value-list group edits, by its list box, with its allow-duplicates flag;
// nulls for a kind or parameter without one.
struct ValueList {
  std::vector<double>* values = nullptr;
  int32_t* duplicates = nullptr;
};
ValueList valueListOf(KindSettings& r, int32_t box) {
  const bool first = box != 20;
  auto pick = [first](std::vector<double>& a, int32_t& da, std::vector<double>& b, int32_t& db) {
    return first ? ValueList{&a, &da} : ValueList{&b, &db};
  };
  switch (r.kind) {
    case kRotation: return {&r.rotation_set_values, &r.rotation_set_values_allowDups};
    case kScaling:
      return pick(r.scalingH_set_values, r.scalingH_set_values_allowDups, r.scalingV_set_values,
                  r.scalingV_set_values_allowDups);
    case kOffsetXY:
      return pick(r.offsetX_set_values, r.offsetX_set_values_allowDups, r.offsetY_set_values,
                  r.offsetY_set_values_allowDups);
    case kOffsetDA:
      return pick(r.offsetD_set_values, r.offsetD_set_values_allowDups, r.offsetA_set_values,
                  r.offsetA_set_values_allowDups);
    case kStrokeWeight: return {&r.strokeweight_set_values, &r.strokeweight_set_values_allowDups};
    case kOpacity: return {&r.opacity_set_values, &r.opacity_set_values_allowDups};
    case kLiveEffect: {
      if (r.leparam_type == kBlockShadowPositionType)
        return pick(r.leparam_qxblockshadowpositionD_set_values,
                    r.leparam_qxblockshadowpositionD_set_values_allowDups,
                    r.leparam_qxblockshadowpositionA_set_values,
                    r.leparam_qxblockshadowpositionA_set_values_allowDups);
      if (r.leparam_type == kDropShadowPositionType)
        return pick(r.leparam_dropshadowpositionD_set_values,
                    r.leparam_dropshadowpositionD_set_values_allowDups,
                    r.leparam_dropshadowpositionA_set_values,
                    r.leparam_dropshadowpositionA_set_values_allowDups);
      const int32_t slot = liveEffectParamSlot(r.leparam_type);
      if (slot < 0) return {};
      LiveEffectParam& p = r.leparam_entries[size_t(slot)];
      return {&p.set_values, &p.set_values_allowDups};
    }
    default: return {};
  }
}
const std::vector<double>* listOf(const KindSettings& r, int32_t box) {
  return valueListOf(const_cast<KindSettings&>(r), box).values;
}

// The colour list, entry id = position; the entries draw their colour and label.
void refillColorList(ADMDialogRef d, const KindSettings& r) {
  ADMListRef list = admItemSuite->GetList(itemOf(d, 100));
  if (!list) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  if (r.kind != kColor) return;
  for (size_t i = 0; i < r.color_set_values.size(); ++i)
    if (ADMEntryRef e = admListSuite->InsertEntry(list, int32_t(i))) {
      admEntrySuite->SetID(e, int32_t(i));
    }
  admItemSuite->Enable(itemOf(d, 103), 0);  // until entries are selected
}

// Shown percent for opacity and scaling, stored as fractions.
double listFactor(const KindSettings& r) {
  return r.kind == kOpacity || r.kind == kScaling ? 100 : 1;
}

void refillList(ADMDialogRef d, const KindSettings& r, int32_t box) {
  ADMListRef list = admItemSuite->GetList(itemOf(d, box));
  if (!list) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  const std::vector<double>* values = listOf(r, box);
  if (!values) return;
  for (size_t i = 0; i < values->size(); ++i) {
    ADMEntryRef e = admListSuite->InsertEntry(list, int32_t(i));
    if (!e) continue;
    admEntrySuite->SetID(e, int32_t(i));
    admEntrySuite->SetTextW(e, valueEntryText(r, box, (*values)[i]).c_str());
  }
}

// Which texts the labels and range switches take for the kind.
void writeTexts(ADMDialogRef d, const KindSettings& r) {
  auto text = [&](int32_t id, const char* t) { admItemSuite->SetText(itemOf(d, id), t); };
  const bool uniform = r.kind == kScaling && r.scaling_uniform;
  const char* first = "Horizontal:";
  const char* second = "Vertical:";
  if (uniform) first = "Uniform:", second = "";
  if (r.kind == kOffsetDA || (r.kind == kLiveEffect && r.leparam_type == kDropShadowPositionType))
    first = "Distance:", second = "Angle:";
  if (r.kind == kLiveEffect && r.leparam_type == kBlockShadowPositionType)
    first = "Length:", second = "Angle:";
  text(12, first);
  text(19, second);
  // The range switches name their range without the colon.
  std::string a(first), b(second);
  if (!a.empty() && a.back() == ':' && r.kind != kLiveEffect) a.pop_back();
  if (!b.empty() && b.back() == ':' && r.kind != kLiveEffect) b.pop_back();
  text(28, a.c_str());
  text(29, b.c_str());
  text(59, "Distance:");
  text(60, "Angle:");
}

void showParameterChoice(ADMDialogRef d, const KindSettings& r) {
  const int32_t type = r.leparam_type;
  for (const ParameterMenu& m : kParameterMenus)
    if (type >= m.first && type <= m.last) {
      fillMenu(itemOf(d, 115), m.entries);
      selectEntry(d, 115, type - m.first);
      return;
    }
  const char* name = "Seed";
  for (const NamedParameter& p : kLoneParameters)
    if (p.type == type) name = p.name;
  admItemSuite->SetText(itemOf(d, 116), name);
}

void placeBottomRows(ADMDialogRef d, int32_t height, bool banners) {
  for (int32_t id : {117, 118, 119}) {
    const ItemRect r = placedRect({id}, height, banners);
    const ADMRect a{r.left, r.top, r.right, r.bottom};
    admItemSuite->SetBoundsRect(itemOf(d, id), &a);
  }
}

// The reference point the panel edits: rotation's for the rotation kind, else scaling's.
RelativePoint& editedPoint(KindSettings& r) {
  return r.kind == kRotation ? r.rotation_tpoint : r.scaling_tpoint;
}

PointFrame currentFrame(const PanelModel& m) {
  return m.pointFrame ? m.pointFrame() : PointFrame{};
}

// A typed X (46) or Y (48) in ruler coordinates, stored in document coordinates.
bool pointEdited(const PanelModel& m, KindSettings& r, int32_t id, double typed) {
  if (id != 46 && id != 48) return false;
  double* x = nullptr;
  double* y = nullptr;
  if (r.kind == kRotation || r.kind == kScaling) {
    x = &editedPoint(r).absolute_x;
    y = &editedPoint(r).absolute_y;
  } else if (r.kind == kOffsetDA) {
    x = &r.offsetA_relative_startX;
    y = &r.offsetA_relative_startY;
  } else {
    return true;
  }
  const PointFrame frame = currentFrame(m);
  const double stored = id == 46 ? storedX(frame, typed) : storedY(frame, typed);
  if (std::isfinite(stored)) *(id == 46 ? x : y) = std::clamp(stored, -kPointLimit, kPointLimit);
  return true;
}

// The radio pairs: the reference point relative or absolute (40, 41), the angle absolute
// or relative to a start point (61, 62).
bool radioEdited(KindSettings& r, int32_t id, bool on) {
  switch (id) {
    case 40: editedPoint(r).relative = on ? 1 : 0; return true;
    case 41: editedPoint(r).relative = on ? 0 : 1; return true;
    case 61: r.offsetA_relative = on ? 0 : 1; return true;
    case 62: r.offsetA_relative = on ? 1 : 0; return true;
    default: return false;
  }
}

// The orientation grid: the third of the picture's width and height that was clicked.
ADMBoolean trackOrientationPicker(ADMItemRef item, ADMTrackerRef tracker) {
  PanelModel* m = boundModel();
  if (m && m->current && admTrackerSuite->GetAction(tracker) == kButtonDown) {
    ADMRect bounds{};
    admItemSuite->GetBoundsRect(item, &bounds);
    ADMPoint at{};
    admTrackerSuite->GetPoint(tracker, &at);
    admTrackerSuite->Abort(tracker);
    const int32_t width = (std::max)(1, (bounds.right - bounds.left) / 3);
    const int32_t height = (std::max)(1, (bounds.bottom - bounds.top) / 3);
    const int32_t column = std::clamp(at.h / width, 0, 2), row = std::clamp(at.v / height, 0, 2);
    editedPoint(*m->current).orientation = column + 3 * row;
    setPicture(admItemSuite->GetDialog(item), 43,
               kFirstOrientationPicture + editedPoint(*m->current).orientation);
    return 0;
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

// The distribution a picture shows: the kind's one distribution, or for two ranges the
// first (item 5) or the second; null for a kind or parameter without one.
int32_t* distributionField(KindSettings& r, int32_t item) {
  const bool first = item == 5;
  switch (r.kind) {
    case kRotation: return &r.rotation_distribution;
    case kStrokeWeight: return &r.strokeweight_distribution;
    case kOpacity: return &r.opacity_distribution;
    case kColor: return &r.color_distribution;
    case kScaling: return first ? &r.scalingH_distribution : &r.scalingV_distribution;
    case kOffsetXY: return first ? &r.offsetX_distribution : &r.offsetY_distribution;
    case kOffsetDA: return first ? &r.offsetD_distribution : &r.offsetA_distribution;
    case kLiveEffect:
      if (r.leparam_type == kBlockShadowPositionType)
        return first ? &r.leparam_qxblockshadowpositionD_distribution
                     : &r.leparam_qxblockshadowpositionA_distribution;
      if (r.leparam_type == kDropShadowPositionType)
        return first ? &r.leparam_dropshadowpositionD_distribution
                     : &r.leparam_dropshadowpositionA_distribution;
      if (LiveEffectParam* p = slotOf(r)) return &p->distribution;
      return nullptr;
    default: return nullptr;
  }
}

// A click on a distribution picture takes the next distribution (uniform, normal, near
// low, near high, uniform ...); the sync shows the centre fields the normal one needs.
ADMBoolean trackDistributionPicture(ADMItemRef item, ADMTrackerRef tracker) {
  PanelModel* m = boundModel();
  if (m && m->current && admTrackerSuite->GetAction(tracker) == kButtonDown)
    if (int32_t* distribution = distributionField(*m->current, admItemSuite->GetID(item))) {
      admTrackerSuite->Abort(tracker);
      *distribution = (*distribution + 1) % 4;
      syncPanel(admItemSuite->GetDialog(item));
      return 0;
    }
  return admItemSuite->DefaultTrack(item, tracker);
}

// A click on the uniform-scaling switch turns uniform scaling on or off.
ADMBoolean trackUniformToggle(ADMItemRef item, ADMTrackerRef tracker) {
  PanelModel* m = boundModel();
  if (m && m->current && m->current->kind == kScaling &&
      admTrackerSuite->GetAction(tracker) == kButtonDown) {
    admTrackerSuite->Abort(tracker);
    m->current->scaling_uniform = m->current->scaling_uniform ? 0 : 1;
    syncPanel(admItemSuite->GetDialog(item));
    return 0;
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

// The set-point button hands the next click on the artboard to the Reference Point Setter.
ADMBoolean trackSetPointButton(ADMItemRef item, ADMTrackerRef tracker) {
  PanelModel* m = boundModel();
  if (m && m->setReferencePoint && admTrackerSuite->GetAction(tracker) == kButtonDown) {
    const AppContextScope context(admDialogSuite->GetPluginRef(admItemSuite->GetDialog(item)));
    m->setReferencePoint();
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

// The colour rows' centre markers (74, 83, 92) and range handles (76, 85, 94): a press
// grabs, a drag with the button down moves, a Shift click resets the handles' row; the
// row's three fields show the range as it goes.
ADMBoolean trackColorRow(ADMItemRef item, ADMTrackerRef tracker) {
  static ColorDrag drag;
  PanelModel* m = boundModel();
  const int32_t id = admItemSuite->GetID(item);
  const auto row = ColorRow((id - 70) / 9);
  const bool marker = (id - 70) % 9 == 4;
  if (!m || !m->current || !colorRangeOn(*m->current, row) ||
      (marker && m->current->color_distribution != 1))
    return 0;
  const RangeRef range = colorRange(*m->current, row);
  ADMPoint at{};
  admTrackerSuite->GetPoint(tracker, &at);
  const int32_t action = admTrackerSuite->GetAction(tracker);
  RangeChange changed{};
  if (action == kButtonDown) {
    admItemSuite->Activate(item, 1);
    if (marker) pressCentreMarker(drag, range, row, at.h);
    else pressRangeHandles(drag, row, range, at.h);
  } else if (action == kMouseMoved && admTrackerSuite->TestModifier(tracker, kButtonHeld)) {
    changed = marker ? dragCentreMarker(drag, row, range, at.h)
                     : dragRangeHandles(drag, row, range, at.h);
  } else if (action == kButtonUp && !marker) {
    changed =
        releaseRangeHandles(drag, row, range, admTrackerSuite->TestModifier(tracker, kShiftHeld));
  }
  if (changed.any()) {
    ADMDialogRef d = admItemSuite->GetDialog(item);
    const double factor = row == ColorRow::kHue ? 1 : 100;
    const int32_t first = 71 + 9 * int32_t(row);
    admItemSuite->SetRealValue(itemOf(d, first), *range.low * factor);
    admItemSuite->SetRealValue(itemOf(d, first + 1), *range.centre * factor);
    admItemSuite->SetRealValue(itemOf(d, first + 2), *range.high * factor);
    for (int32_t shown : {first + 3, first + 5}) admItemSuite->Invalidate(itemOf(d, shown));
    // The saturation and brightness ramps show the other rows' centres.
    repaintDependentRamps(d, row != ColorRow::kSaturation, row != ColorRow::kBrightness);
    refreshColorPreview(d);
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

void popupNotify(ADMItemRef item, ADMNotifierRef) {
  PanelModel* m = boundModel();
  if (!m || !m->current || !m->remembered) return;
  ADMListRef list = admItemSuite->GetList(item);
  ADMEntryRef chosen = list ? admListSuite->GetActiveEntry(list) : nullptr;
  const int32_t entry = chosen ? admEntrySuite->GetIndex(chosen) : -1;
  switch (admItemSuite->GetID(item)) {
    case 1:
      chooseKind(*m->current, *m->remembered, entry);
      resampleColorPreview(admItemSuite->GetDialog(item));
      break;
    case 3: chooseMethod(*m->current, entry); break;
    case 113: chooseEffect(*m->current, m->lastEffectParameter, entry); break;
    case 115: chooseParameter(*m->current, m->lastEffectParameter, entry); break;
    case 42:
      if (entry >= 0 && entry <= 3) editedPoint(*m->current).relative_type = entry;
      break;
    case 69:
      if (entry >= 0 && entry <= 2) m->current->offsetA_relative_endpoint_type = entry;
      break;
    default: break;
  }
  syncPanel(admItemSuite->GetDialog(item));
}

bool userChanged(ADMNotifierRef notifier) {
  return admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier") != 0;
}

// The triples of range fields (low, centre, high).
constexpr std::array<std::array<int32_t, 3>, 6> kRangeFields = {
    {{25, 26, 27}, {30, 31, 32}, {33, 34, 35}, {71, 72, 73}, {80, 81, 82}, {89, 90, 91}}};

// Groups of switches of which one stays on (the edited one's successor comes back).
constexpr std::array<std::array<int32_t, 3>, 5> kKeepOneOn = {
    {{53, 54, 0}, {57, 58, 0}, {108, 109, 0}, {28, 29, 0}, {70, 79, 88}}};

const RealValue* realOf(const KindValues& v, int32_t id) {
  for (const RealValue& r : v.reals)
    if (r.item == id) return &r;
  return nullptr;
}
int32_t* flagOf(const KindValues& v, int32_t id) {
  for (const FlagValue& f : v.flags)
    if (f.item == id) return f.flag;
  return nullptr;
}

// A typed range field by the range rule of its kind; false for a field of no range.
bool rangeEdited(KindSettings& r, const KindValues& v, int32_t id, double shown) {
  for (size_t t = 0; t < kRangeFields.size(); ++t) {
    const auto& ids = kRangeFields[t];
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end()) continue;
    const RealValue *low = realOf(v, ids[0]), *centre = realOf(v, ids[1]),
                    *high = realOf(v, ids[2]);
    if (!low || !centre || !high) return false;
    const RangeRef range{low->value, centre->value, high->value};
    const auto field = RangeField(at - ids.begin());
    const double value = shown / low->factor;
    if (ids[0] == 71) applyHueRule(range, field, value);
    else if (r.kind == kScaling)
      applyLogRangeRule(range, field, value,
                        ids[0] == 30 ? r.scalingH_distribution : r.scalingV_distribution);
    else applyRangeRule(range, field, value);
    return true;
  }
  return false;
}

// A switch, keeping its group's rule: rotation's affect boxes keep "Objects" when all go;
// the pairs and the colour channels turn the next one back on; uniform scaling keeps its
// first range on.
void switchEdited(KindSettings& r, const KindValues& v, int32_t id, bool on) {
  if (id == 28 && r.kind == kScaling && r.scaling_uniform && !on) return;
  if (id >= 50 && id <= 52) {
    int32_t* group[] = {flagOf(v, 50), flagOf(v, 51), flagOf(v, 52)};
    if (!group[0] || !group[1] || !group[2]) return;
    bool boxes[] = {*group[0] != 0, *group[1] != 0, *group[2] != 0};
    boxes[id - 50] = on;
    setAllOrFirst(group, boxes);
    return;
  }
  for (const auto& g : kKeepOneOn) {
    const auto at = std::find(g.begin(), g.end(), id);
    if (at == g.end()) continue;
    std::vector<int32_t*> group;
    for (int32_t member : g)
      if (member != 0)
        if (int32_t* f = flagOf(v, member)) group.push_back(f);
    if (group.size() < 2) break;
    setKeepingOneOn(group, size_t(at - g.begin()), on);
    return;
  }
  if (int32_t* f = flagOf(v, id)) *f = on ? 1 : 0;
}

// The shared notification of the fields and boxes: the record takes the change by its
// rule and the panel shows the record again.
void itemNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  PanelModel* m = boundModel();
  if (!userChanged(notifier) || !m || !m->current) return;
  KindSettings& r = *m->current;
  const KindValues v = valuesOf(r);
  const int32_t id = admItemSuite->GetID(item);
  const std::string type = admItemSuite->GetItemType(item);
  const bool allChannelsOn = r.colorH_rangeEnable && r.colorS_rangeEnable && r.colorB_rangeEnable;
  if (type == kind::kRadio) {
    radioEdited(r, id, admItemSuite->GetBooleanValue(item) != 0);
  } else if (type == kind::kCheck && (id == 11 || id == 17 || id == 24)) {
    if (const ValueList list = valueListOf(r, id - 4); list.values && list.duplicates) {
      *list.duplicates = admItemSuite->GetBooleanValue(item) != 0;
      if (!*list.duplicates) dropAdjacentDuplicates(*list.values);
    }
  } else if (type == kind::kCheck && id == 104 && r.kind == kColor) {
    r.color_set_values_allowDups = admItemSuite->GetBooleanValue(item) != 0;
    if (!r.color_set_values_allowDups) dropDuplicateColors(r);
  } else if (type == kind::kCheck) {
    switchEdited(r, v, id, admItemSuite->GetBooleanValue(item) != 0);
  } else if (pointEdited(*m, r, id, admItemSuite->GetRealValue(item))) {
  } else if (!rangeEdited(r, v, id, admItemSuite->GetRealValue(item))) {
    if (const RealValue* value = realOf(v, id))
      *value->value = admItemSuite->GetRealValue(item) / value->factor;
  }
  // A channel switched off, or other colours affected: the preview samples the selection.
  const bool channelOff = (id == 70 || id == 79 || id == 88) && allChannelsOn &&
                          !(r.colorH_rangeEnable && r.colorS_rangeEnable && r.colorB_rangeEnable);
  if (r.kind == kColor && (channelOff || id == 108 || id == 109 || id == 110)) {
    const AppContextScope context(admDialogSuite->GetPluginRef(admItemSuite->GetDialog(item)));
    resampleColorPreview(admItemSuite->GetDialog(item));
  }
  syncPanel(admItemSuite->GetDialog(item));
}

// Remove is enabled while entries are selected.
void valueListNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (!userChanged(notifier)) return;
  ADMListRef list = admItemSuite->GetList(item);
  const bool selected = list && admListSuite->NumberOfSelectedEntries(list) > 0;
  admItemSuite->Enable(itemOf(admItemSuite->GetDialog(item), admItemSuite->GetID(item) + 3),
                       selected);
}

// Enter or Return in a list's field adds its value, as the add button beside it would.
ADMBoolean trackEntryField(ADMItemRef item, ADMTrackerRef tracker) {
  const uint8_t key = admTrackerSuite->GetVirtualKey(tracker);
  if (admTrackerSuite->GetAction(tracker) == kKeyDown && (key == kEnterKey || key == kReturnKey))
    admItemSuite->SendNotify(itemOf(admItemSuite->GetDialog(item), admItemSuite->GetID(item) - 1),
                             "ADM User Changed Notifier");
  admItemSuite->DefaultTrack(item, tracker);
  return true;
}

// The two lists draw their entries' texts themselves so that a switched-off list shows them
// in the host's dimmed colour rather than the dialog manager's own.
void drawPairListEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  admDrawerSuite->Clear(drawer);
  ADMListRef list = admEntrySuite->GetList(entry);
  ADMItemRef box = list ? admListSuite->GetItem(list) : nullptr;
  if (!box || admItemSuite->IsEnabled(box)) {
    admEntrySuite->DefaultDraw(entry, drawer);
    return;
  }
  const ADMRGBColor dimmed = pairListDisabledTextColor();
  admDrawerSuite->SetRGBColor(drawer, &dimmed);
  char16_t text[128] = {};
  admEntrySuite->GetTextW(entry, text, 128);
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  r.left += 3;
  admDrawerSuite->DrawTextLeftW(drawer, text, &r);
}

// A value list's Add (8, 14, 21: the field beside it) and Remove (10, 16, 23).
void valueListButtonNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  PanelModel* m = boundModel();
  if (!userChanged(notifier) || !m || !m->current) return;
  KindSettings& r = *m->current;
  ADMDialogRef d = admItemSuite->GetDialog(item);
  const int32_t id = admItemSuite->GetID(item);
  const bool add = id == 8 || id == 14 || id == 21;
  const int32_t box = add ? id - 1 : id - 3;
  const ValueList chosen = valueListOf(r, box);
  std::vector<double>* list = chosen.values;
  if (!list || !chosen.duplicates) return;
  if (add) {
    addListValue(*list, admItemSuite->GetRealValue(itemOf(d, id + 1)) / listFactor(r),
                 *chosen.duplicates != 0);
    refillList(d, r, box);
    admItemSuite->Enable(itemOf(d, box + 3), 0);
    return;
  }
  ADMListRef entries = admItemSuite->GetList(itemOf(d, box));
  std::vector<int32_t> selected;
  const int32_t n = entries ? admListSuite->NumberOfSelectedEntries(entries) : 0;
  for (int32_t i = 0; i < n; ++i)
    if (ADMEntryRef e = admListSuite->IndexSelectedEntry(entries, i))
      selected.push_back(admEntrySuite->GetID(e));
  if (selected.empty()) return;
  const int32_t next = removeSelectedEntries(*list, selected);
  refillList(d, r, box);
  admItemSuite->Enable(itemOf(d, box + 3), 0);
  if (next >= 0)
    if (ADMEntryRef e = admListSuite->IndexEntry(entries, next)) {
      admEntrySuite->Select(e, 1);
      admItemSuite->Enable(itemOf(d, box + 3), 1);
    }
}

// The colour list's Add (101), Remove (103) and "Art" (106).
void colorListNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  PanelModel* m = boundModel();
  if (!userChanged(notifier) || !m || !m->current || m->current->kind != kColor) return;
  KindSettings& r = *m->current;
  ADMDialogRef d = admItemSuite->GetDialog(item);
  const AppContextScope context(admDialogSuite->GetPluginRef(d));
  switch (admItemSuite->GetID(item)) {
    case 101: addListColor(r, m->currentColor); break;
    case 103: {
      ADMListRef list = admItemSuite->GetList(itemOf(d, 100));
      std::vector<int32_t> selected;
      const int32_t n = list ? admListSuite->NumberOfSelectedEntries(list) : 0;
      for (int32_t i = 0; i < n; ++i)
        if (ADMEntryRef e = admListSuite->IndexSelectedEntry(list, i))
          selected.push_back(admEntrySuite->GetID(e));
      const bool everything = (GetKeyState(VK_SHIFT) & 0x8000) && (GetKeyState(VK_MENU) & 0x8000);
      const int32_t next = everything ? -1 : removeSelectedEntries(r.color_set_values, selected);
      if (everything) r.color_set_values.clear();
      refillColorList(d, r);
      if (next >= 0)
        if (ADMEntryRef e = admListSuite->IndexEntry(list, next)) {
          admEntrySuite->Select(e, 1);
          admItemSuite->Enable(itemOf(d, 103), 1);
        }
      return;
    }
    case 106:
      if (m->selectionColors) addSelectionColors(r, m->selectionColors(r));
      break;
    case 107: addSelectionColors(r, collectSelectedSwatchColors()); break;
    default: return;
  }
  refillColorList(d, r);
  refreshColorPreview(d);
}

void randomizeNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  PanelModel* m = boundModel();
  if (!userChanged(notifier) || !m || !m->current || !m->remembered) return;
  const AppContextScope context(admDialogSuite->GetPluginRef(admItemSuite->GetDialog(item)));
  // The companion hears which panel worked (the panel's own topic).
  pluginbase::showHelpTopic(kPanelTopic);
  if (m->randomize) m->randomize(*m->current, m->ignoreGrouping && *m->ignoreGrouping);
  const int32_t kind = m->current->kind;
  if (kind >= 0 && kind < kKindCount) (*m->remembered)[size_t(kind)] = *m->current;
}

void ignoreGroupingNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  PanelModel* m = boundModel();
  if (userChanged(notifier) && m && m->ignoreGrouping)
    *m->ignoreGrouping = admItemSuite->GetBooleanValue(item) != 0;
}

void panelNotify(ADMDialogRef d, ADMNotifierRef notifier) {
  admDialogSuite->DefaultNotify(d, notifier);
  if (const PanelModel* m = boundModel();
      m && m->banners && admNotifierSuite->IsNotifierType(notifier, "ADM Bounds Changed Notifier"))
    qxshared::onPanelBoundsChanged(d, m->helpButtons, kBannerIDs);
}

}  // namespace

void bindPanelModel(PanelModel* model) {
  if (!model) releaseColorSection();
  boundModel() = model;
}
PanelModel* boundPanelModel() { return boundModel(); }

ADMErr initScatterlyPanel(ADMDialogRef panel) {
  const PanelModel* m = boundModel();
  if (!m) return 0;
  if (m->banners) {
    qxshared::createPanelBanner(panel, kPanelWidth, m->helpButtons, nullptr, kBannerIDs);
    qxshared::setPanelHelpTopic(panel, kProductIdentifier, kPanelTopic);
  }
  buildItems(panel, bannerOffset(*m));
  admDialogSuite->SetNotifyProc(panel, panelNotify);
  // The colour section's images live as long as the panel.
  admDialogSuite->SetDestroyProc(panel, [](ADMDialogRef) { releaseColorSection(); });
  syncPanel(panel);
  buildPanelFlyout(panel);
  return 0;
}

namespace {

// What a range's switch and step switch enable: the range's fields and distribution
// picture, the step box and, with the step on, its value.
void enableRangeItems(ADMDialogRef d, const KindSettings& r, const KindValues& v) {
  const auto flag = [&](int32_t id) {
    const int32_t* f = flagOf(v, id);
    return f && *f != 0;
  };
  const auto enable = [&](std::initializer_list<int32_t> ids, bool on) {
    for (int32_t id : ids)
      if (ADMItemRef it = itemOf(d, id)) admItemSuite->Enable(it, on);
  };
  const bool position = r.kind == kLiveEffect && (r.leparam_type == kBlockShadowPositionType ||
                                                  r.leparam_type == kDropShadowPositionType);
  if (r.kind == kScaling || r.kind == kOffsetXY || position) {
    const bool uniform = r.kind == kScaling && r.scaling_uniform;
    const bool first = flag(28) || uniform, second = flag(29) && !uniform;
    enable({5, 30, 31, 32}, first);
    enable({6, 33, 34, 35}, second);
    if (r.kind == kScaling) {
      enable({19, 20, 21, 22, 24}, !uniform);
      if (uniform) enable({23}, false);
    }
    if (position) {
      enable({63}, first);
      enable({64}, first && flag(63));
      enable({65}, second);
      enable({66}, second && flag(65));
    }
  } else if (r.kind == kOffsetDA) {
    enable({64}, flag(63));
    enable({66}, flag(65));
  } else if (r.kind == kColor) {
    for (int32_t channel : {70, 79, 88}) {
      const bool on = flag(channel);
      enable({channel + 1, channel + 2, channel + 3, channel + 7}, on);
      enable({channel + 8}, on && flag(channel + 7));
    }
  }
}

}  // namespace

void syncPanel(ADMDialogRef d) {
  PanelModel* m = boundModel();
  if (!m || !m->current || !d) return;
  KindSettings& r = *m->current;
  const int32_t height = panelHeight(r, m->banners);
  // Everything but the kind popup and the bottom rows goes, then the kind's items come back.
  for (int32_t id = 2; id <= 116; ++id)
    if (ADMItemRef it = itemOf(d, id)) admItemSuite->Show(it, 0);
  for (const ShownItem& s : shownItems(r)) {
    ADMItemRef it = itemOf(d, s.id);
    if (!it) continue;
    if (s.id < 117) {
      const ItemRect p = placedRect(s, height, m->banners);
      const ADMRect a{p.left, p.top, p.right, p.bottom};
      admItemSuite->SetBoundsRect(it, &a);
    }
    admItemSuite->Show(it, 1);
  }
  selectEntry(d, 1, kindMenuEntry(r.kind));
  if (const int32_t* method = methodField(r)) selectEntry(d, 3, *method);
  writeTexts(d, r);
  if (r.kind == kLiveEffect) {
    selectEntry(d, 113, effectMenuEntry(r.leparam_type));
    showParameterChoice(d, r);
  }
  // Pictures: the distributions, the uniform switch, the reference point's orientation.
  const Distributions dist = distributionsOf(r);
  setPicture(d, 4, distributionPicture(dist.first, true));
  const bool uniform = r.kind == kScaling && r.scaling_uniform;
  const bool position = r.kind == kLiveEffect && (r.leparam_type == kBlockShadowPositionType ||
                                                  r.leparam_type == kDropShadowPositionType);
  PositionFields noPosition{};
  const PositionFields pf = position ? positionOf(r) : noPosition;
  const bool firstOn = r.kind == kScaling    ? uniform || r.scalingH_rangeEnable
                       : r.kind == kOffsetXY ? r.offsetX_rangeEnable != 0
                       : position            ? *pf.distanceOn != 0
                                             : true;
  const bool secondOn = r.kind == kScaling    ? !uniform && r.scalingV_rangeEnable
                        : r.kind == kOffsetXY ? r.offsetY_rangeEnable != 0
                        : position            ? *pf.angleOn != 0
                                              : true;
  setPicture(d, 5, distributionPicture(dist.first, firstOn));
  setPicture(d, 6, distributionPicture(dist.second, secondOn));
  setPicture(d, 18, uniform ? kUniformPicture : kNonUniformPicture);
  setPicture(d, 36, uniform ? kUniformPicture : kNonUniformPicture);
  const RelativePoint& point = r.kind == kRotation ? r.rotation_tpoint : r.scaling_tpoint;
  setPicture(d, 43, kFirstOrientationPicture + point.orientation);
  admItemSuite->SetBooleanValue(itemOf(d, 40), point.relative != 0);
  admItemSuite->SetBooleanValue(itemOf(d, 41), point.relative == 0);
  selectEntry(d, 42, point.relative_type);
  admItemSuite->SetBooleanValue(itemOf(d, 61), r.offsetA_relative == 0);
  admItemSuite->SetBooleanValue(itemOf(d, 62), r.offsetA_relative != 0);
  selectEntry(d, 69, r.offsetA_relative_endpoint_type);
  // The fields: their set-up first, so that the values are not held to another kind's.
  KindValues values = valuesOf(r);
  for (const FieldSetUp& f : values.fields)
    for (int32_t id : f.items)
      if (ADMItemRef it = itemOf(d, id))
        qxshared::panelitems::setNumeric(it, f.low, f.high, f.units, f.units != kUnitNone,
                                         f.precision);
  for (const RealValue& v : values.reals)
    admItemSuite->SetRealValue(itemOf(d, v.item), *v.value * v.factor);
  for (const FlagValue& f : values.flags)
    admItemSuite->SetBooleanValue(itemOf(d, f.item), *f.flag != 0);
  showAbsolutePoint(d);
  for (int32_t box : kValueLists) {
    refillList(d, r, box);
    admItemSuite->Enable(itemOf(d, box + 3), 0);  // until entries are selected
  }
  refillColorList(d, r);
  int32_t stepOn = 0;
  for (const FlagValue& f : values.flags)
    if (f.item == 37) stepOn = *f.flag;
  admItemSuite->Enable(itemOf(d, 38), stepOn != 0);
  enableRangeItems(d, r, values);
  admItemSuite->Enable(itemOf(d, 119), r.kind != kStackingOrder);
  admItemSuite->SetBooleanValue(itemOf(d, 119), m->ignoreGrouping && *m->ignoreGrouping);
  const ADMRect local{0, 0, kPanelWidth, height};
  admDialogSuite->SetLocalRect(d, &local);
  placeBottomRows(d, height, m->banners);
  refreshPanelButtons(d);
  refreshPanelUnits(d, r);
  if (r.kind == kColor) {
    repaintDependentRamps(d, true, true);
    refreshColorPreview(d);
  }
  admDialogSuite->Invalidate(d);
}

bool addListColor(KindSettings& r, const ColorEntry& colour) {
  if (!r.color_set_values_allowDups)
    for (const ColorEntry& c : r.color_set_values)
      if (colorEntriesEqual(c, colour)) return false;
  r.color_set_values.push_back(colour);
  qxartkit::sortColorList(r.color_set_values);
  return true;
}

bool addSelectionColors(KindSettings& r, const std::vector<HostColor>& colours) {
  std::vector<ColorEntry> taken;
  for (const HostColor& colour : colours) {
    // Process, custom and RGB colours only: greys, patterns, gradients and none are not.
    if (colour.kind != colorkind::kFour && colour.kind != colorkind::kCustom &&
        colour.kind != colorkind::kThree)
      continue;
    ColorEntry entry;
    entry.assignFromAIColor(colour);
    bool seen = false;
    for (const ColorEntry& t : taken) seen = seen || colorEntriesEqual(t, entry);
    if (seen) continue;
    taken.push_back(entry);
  }
  bool added = false;
  for (const ColorEntry& entry : taken) {
    bool present = false;
    if (!r.color_set_values_allowDups)
      for (const ColorEntry& c : r.color_set_values)
        present = present || colorEntriesEqual(c, entry);
    if (present) continue;
    r.color_set_values.push_back(entry);
    added = true;
  }
  if (added) qxartkit::sortColorList(r.color_set_values);
  return added;
}

bool dropDuplicateColors(KindSettings& r) {
  return dropAdjacentDuplicates(r.color_set_values, colorEntriesEqual);
}

void selectionChanged(ADMDialogRef d) {
  refreshPanelButtons(d);
  if (resampleColorPreview(d)) refreshColorPreview(d);
}

void colorModelChanged(ADMDialogRef d, int32_t documentColorModel) {
  refreshPanelColors(d, true, documentColorModel);
}

bool convertPanelColors(KindSettings& r, ColorEntry& currentColor, int32_t documentColorModel) {
  const auto convert =
      documentColorModel == 1 ? qxartkit::toRGBKeepingCustom : qxartkit::toCMYKKeepingCustom;
  convert(currentColor);
  for (ColorEntry& entry : r.color_set_values) convert(entry);
  return !r.color_set_values_allowDups && dropDuplicateColors(r);
}

void showAbsolutePoint(ADMDialogRef d) {
  PanelModel* m = boundModel();
  if (!m || !m->current || !d) return;
  KindSettings& r = *m->current;
  double x = 0, y = 0;
  if (r.kind == kRotation || r.kind == kScaling) {
    x = editedPoint(r).absolute_x;
    y = editedPoint(r).absolute_y;
  } else if (r.kind == kOffsetDA) {
    x = r.offsetA_relative_startX;
    y = r.offsetA_relative_startY;
  } else {
    return;
  }
  const PointFrame frame = currentFrame(*m);
  for (int32_t id : {46, 48})
    if (ADMItemRef it = itemOf(d, id))
      qxshared::panelitems::setNumeric(it, -kShownPointLimit, kShownPointLimit, kUnitPoints, true,
                                       3);
  admItemSuite->SetRealValue(itemOf(d, 46), shownX(frame, x));
  admItemSuite->SetRealValue(itemOf(d, 48), shownY(frame, y));
}

bool anyLayerFlagged() {
  if (!sAILayer) return false;
  HostLayerHandle layer = nullptr;
  HostBool has = 0;
  if (sAILayer->GetCurrentLayer(&layer) != 0 || !layer) return false;
  if (sAILayer->LayerHasSelectedArt(layer, &has) == 0 && has) return true;
  int32_t layers = 0;
  sAILayer->CountLayers(&layers);
  for (int32_t i = 0; i < layers; ++i)
    if (sAILayer->GetNthLayer(i, &layer) == 0 && sAILayer->LayerHasSelectedArt(layer, &has) == 0 &&
        has)
      return true;
  return false;
}

namespace {

bool documentIsOpen() {
  int32_t documents = 0;
  return sAIDocumentList && sAIDocumentList->Count(&documents) == 0 && documents > 0;
}

// The fields that hold lengths take the document's ruler units (stroke weights the units
// the user chose for strokes); the lists that show lengths are drawn again.
void refreshPanelUnits(ADMDialogRef d, const KindSettings& r) {
  if (!sAIPreference || !documentIsOpen()) return;
  const auto ruler = [&](std::initializer_list<int32_t> ids) {
    for (int32_t id : ids)
      if (ADMItemRef it = itemOf(d, id)) qxartkit::applyRulerUnitsToItem(it, kPreferenceSection);
  };
  const auto redraw = [&](std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) admItemSuite->Invalidate(itemOf(d, id));
  };
  ruler({46, 48});
  const int32_t t = r.leparam_type;
  const bool lengthParameter =
      t == 7 || t == 9 || t == 13 || t == 14 || t == 15 || t == 17 || t == 19;
  if (r.kind == kOffsetXY) {
    ruler({15, 30, 31, 32, 33, 34, 35, 38});
    redraw({13, 20});
  } else if (r.kind == kOffsetDA) {
    ruler({15, 30, 31, 32});
    redraw({13, 20});
  } else if (r.kind == kStrokeWeight) {
    int32_t preference = kStrokeUnitsDefault;
    if (sAIPreference->GetIntegerPreference(nullptr, kStrokeUnitsPreference, &preference) != 0)
      preference = kStrokeUnitsDefault;
    const StrokeUnits u = strokeUnitsFor(preference);
    for (int32_t id : {9, 25, 26, 27, 38})
      if (ADMItemRef it = itemOf(d, id)) {
        admItemSuite->SetUnits(it, u.itemUnits);
        admItemSuite->SetSmallIncrement(it, u.smallIncrement);
        admItemSuite->SetLargeIncrement(it, u.largeIncrement);
        admItemSuite->SetPrecision(it, u.precision);
      }
    redraw({7});
  } else if (r.kind == kLiveEffect && lengthParameter) {
    ruler({9, 25, 26, 27, 38});
    redraw({7});
  } else if (r.kind == kLiveEffect &&
             (t == kBlockShadowPositionType || t == kDropShadowPositionType)) {
    ruler({15, 30, 31, 32});
    redraw({13});
  }
}

}  // namespace

void refreshPanelButtons(ADMDialogRef d) {
  if (!d) return;
  const bool document = documentIsOpen();
  const bool selected = document && anyLayerFlagged();
  for (int32_t id : {106, 118})
    if (ADMItemRef it = itemOf(d, id)) admItemSuite->Enable(it, selected);
  // "Swatches" while swatches are selected in the host's swatch panel.
  if (ADMItemRef swatches = itemOf(d, 107))
    admItemSuite->Enable(swatches, document && !collectSelectedSwatchColors().empty());
}

void refreshPanelUnitsAndButtons(ADMDialogRef d) {
  PanelModel* m = boundModel();
  if (!d || !m || !m->current || !admDialogSuite->IsVisible(d)) return;
  refreshPanelUnits(d, *m->current);
  refreshPanelButtons(d);
}

bool refreshPanelColors(ADMDialogRef d, bool convert, int32_t documentColorModel) {
  PanelModel* m = boundModel();
  if (!m || !m->current) return false;
  KindSettings& r = *m->current;
  bool changed = qxartkit::relinkByName(m->currentColor);
  for (ColorEntry& e : r.color_set_values) changed = qxartkit::relinkByName(e) || changed;
  bool shorter = false;
  if (convert) shorter = convertPanelColors(r, m->currentColor, documentColorModel);
  if (!d || !(changed || convert) || !admDialogSuite->IsVisible(d) || r.kind != kColor)
    return changed;
  if (shorter) refillColorList(d, r);
  if (r.color_method == 1) {
    admItemSuite->Invalidate(itemOf(d, 100));
    admItemSuite->Invalidate(itemOf(d, 102));
    admItemSuite->SetTipStringW(itemOf(d, 102), m->currentColor.label);
    refreshColorPreview(d);
  }
  return changed;
}

}  // namespace scatterly::panel
