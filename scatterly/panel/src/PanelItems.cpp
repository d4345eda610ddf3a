// The main panel's items: every item built in code at its rectangle with its text, tip and
// picture, its popups' menus filled and each item given its procedures; the banner row under
// the panel's own IDs; the panel's initialisation.
#include <span>
#include <string>
#include <vector>

#include "products/shared/PanelChrome.h"
#include "scatterly/panel/ColorSection.h"
#include "scatterly/panel/PanelChoices.h"
#include "MainPanel_p.h"

namespace scatterly::panel {

namespace detail {

namespace {

constexpr const char* kPicture = "ADM Picture Static Type";
constexpr const char* kPictureButton = "ADM Picture Push Button Type";
constexpr const char* kListBox = "ADM List Box Type";
constexpr const char* kFrame = "ADM Frame Type";
constexpr int32_t kClickablePicture = 2;  // item style of the pictures that take clicks
constexpr int32_t kMultiSelectList = 1;  // item style of lists with several selected entries
constexpr uint32_t kKeyDownMask = 0x80000000u;  // the tracker's key presses
constexpr uint32_t kButtonDownMask = 0x4u;  // the tracker's left button presses
constexpr int32_t kSmallFont = 2, kListEntryHeight = 19;
// The banner row goes under IDs of its own. createPanelBanner and onPanelBoundsChanged must both
// receive this same pair, or a resize would look for items that were never created.
constexpr qxshared::BannerItems kBannerIDs{kBannerItem, kHelpItem};

// Pictures: the distribution of a range (2750 + 2 x distribution; 2758 switched off), the
// anchor warning, the set-point button, the lists' buttons.
constexpr int32_t kFirstDistributionPicture = 2750, kDistributionOff = 2758;
constexpr int32_t kAnchorWarningPicture = 2014, kSetPointPicture = 2762;
constexpr int32_t kAddPicture = 2768, kAddDimPicture = 2770, kRemovePicture = 2772,
                  kRemoveDimPicture = 2774;

// One row of the item table. It holds no rectangle: create asks builtRect for one by the ID, so a
// new row depends on builtRect knowing its ID. Text and tip left out stay null and are passed on
// as null.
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

// The colour channels' nine items each, from 70.
constexpr const char* kChannelNames[] = {"Hue", "Saturation", "Brightness"};
// Indexed by an item's offset within its channel: 0 is the channel's switch, 1 to 3 are the low,
// centre and high fields, 4 to 6 are custom items, 7 is the step's switch and 8 its field. The
// range triples and switch groups used by itemNotify are written as plain IDs that assume this
// order.
constexpr const char* kChannelTypes[] = {kind::kCheck, kind::kSpin,  kind::kSpin,
                                         kind::kSpin,  kind::kUser,  kind::kUser,
                                         kind::kUser,  kind::kCheck, kind::kSpin};

// The popups' menus, in menu order.
constexpr const char* kMethodMenu[] = {"Range", "List"};
// popupNotify stores the position of the chosen entry as relative_type and accepts 0 to 3, so
// reordering these entries changes the meaning of stored records, and a fifth would be ignored
// until that bound is raised.
constexpr const char* kRelativeMenu[] = {"To Art Bounds", "To Art First Anchor",
                                         "To Art Last Anchor", "To Artboard"};
// The position is stored as offsetA_relative_endpoint_type; popupNotify accepts 0 to 2.
constexpr const char* kEndPointMenu[] = {"Art Bounds Center", "Art First Anchor",
                                         "Art Last Anchor"};
// Only the position of the chosen entry reaches chooseEffect, never its text, so this order has to
// agree with the numbering used there.
constexpr const char* kEffectMenu[] = {
    "QX Block Shadow", "QX Offset", "Color Randomizer", "Drop Shadow",
    "Feather",         "Nibwave",   "Inner Glow",       "Opacity Randomizer",
    "Outer Glow",      "Tintwell",  "Pucker & Bloat",   "Roughen"};
// An effect with several parameters: the leparam_type values from first to last, both included,
// belong to one menu. There must be last - first + 1 entries, in the order of the values, because
// the entry to select is found by subtraction.
struct ParameterMenu {
  int32_t first, last;
  std::vector<const char*> entries;
};
// The runs must not overlap, as the first match wins. Type 20, for example, falls in 19 to 21 and
// selects entry 1, "Opacity".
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
// Types that have no choice beside them, so they are shown as plain text in item 116 instead of a
// menu. A type found neither here nor in the menus above reads "Seed".
constexpr NamedParameter kLoneParameters[] = {
    {7, "Distance"}, {8, "Strength"}, {12, "Position"}, {13, "Size"}, {14, "Radius"}};

// A missing popup is turned into a null list here, so GetList is not called on a null item.
void fillMenu(ADMItemRef popup, std::span<const char* const> entries) {
  qxshared::panelitems::fillEntries(popup ? admItemSuite->GetList(popup) : nullptr, entries, 0);
}

}  // namespace

// The notification procedures receive only an item and a notifier, so they reach the panel's state
// through this one pointer. It is returned by reference so that bindPanelModel can assign it. It
// is null before binding and after unbinding, which is why the callbacks test it first.
PanelModel*& boundModel() {
  static PanelModel* model = nullptr;
  return model;
}

ADMItemRef itemOf(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }

void selectEntry(ADMDialogRef d, int32_t id, int32_t entry) {
  qxshared::panelitems::selectEntryById(itemOf(d, id), entry);
}

void setPicture(ADMDialogRef d, int32_t id, int32_t picture) {
  if (ADMItemRef it = itemOf(d, id)) admItemSuite->SetPictureID(it, picture, nullptr);
}

// With the range on, distribution 1 gives 2750 + 2 = 2752; switched off, the result is 2758
// whatever the distribution. Distributions 0 to 3 end at 2756 and so stay clear of the
// switched-off picture, which a value of 4 would hit.
int32_t distributionPicture(int32_t distribution, bool on) {
  return on ? kFirstDistributionPicture + 2 * distribution : kDistributionOff;
}

// Shows the record's parameter in one of two places: popup 115 when its effect offers several,
// static text 116 when it has one. Only the item in use is written; the other keeps its old
// content.
void showParameterChoice(ADMDialogRef d, const KindSettings& r) {
  const int32_t type = r.leparam_type;
  for (const ParameterMenu& m : kParameterMenus)
    if (type >= m.first && type <= m.last) {
      // buildItems leaves popup 115 without entries, since they depend on the effect. They are
      // filled in before the selection, which goes by position in the new menu.
      fillMenu(itemOf(d, 115), m.entries);
      selectEntry(d, 115, type - m.first);
      return;
    }
  const char* name = "Seed";
  for (const NamedParameter& p : kLoneParameters)
    if (p.type == type) name = p.name;
  admItemSuite->SetText(itemOf(d, 116), name);
}

namespace {

// The one offset given to all items of buildItems, so that they make room for the banner together;
// zero when the panel has none.
int32_t bannerOffset(const PanelModel& m) { return m.banners ? kBannerOffset : 0; }

ADMItemRef create(ADMDialogRef d, int32_t id, const char* type, int32_t b, const char* text,
                  const char* tip) {
  // The rectangle is taken at offset 0 because b is handed to createItem separately; adding it
  // here as well would count it twice.
  const ItemRect r = builtRect(id, 0);
  return qxshared::panelitems::createItem(
      d, {id, type, {r.left, r.top, r.right, r.bottom}, text, tip, 0}, b);
}

// Creates all items first, then gives them styles, masks, pictures, menus and procedures. The
// later steps find items by ID, so they must stay after the three creating loops.
void buildItems(ADMDialogRef d, int32_t b) {
  for (const ItemSpec& s : kItems) create(d, s.id, s.type, b, s.text, s.tip);
  // A value list's items sit at fixed distances from its box: Add at +1, the field at +2, Remove
  // at +3, Allow Duplicates at +4. For box 13 these are 14, 15, 16 and 17. The notification
  // procedures compute IDs from the same distances, such as id - 4 from the duplicates box back to
  // its list.
  for (int32_t list : kValueLists) {
    // ID 6, just below list 7, is already a distribution picture from kItems.
    if (list != 7) create(d, list - 1, kind::kStatic, b, nullptr, nullptr);
    create(d, list, kListBox, b, nullptr, kListTip);
    create(d, list + 1, kPictureButton, b, nullptr, kAddTip);
    create(d, list + 2, kind::kSpin, b, nullptr, nullptr);
    create(d, list + 3, kPictureButton, b, nullptr, kRemoveTip);
    create(d, list + 4, kind::kCheck, b, "Allow Duplicates", nullptr);
  }
  // Channel j starts at 70 + 9 * j, giving 70, 79 and 88. For Saturation the switch is 79, the
  // range fields 80 to 82, the "Step:" box 86 and its field 87. The last ID used is 96, just
  // before the frame at 97.
  for (int32_t j = 0; j < 3; ++j)
    for (int32_t k = 0; k < 9; ++k)
      create(d, 70 + 9 * j + k, kChannelTypes[k], b,
             k == 0   ? kChannelNames[j]
             : k == 7 ? "Step:"
                      : nullptr,
             nullptr);
  for (int32_t id : {4, 5, 6, 18, 36, 43, 44, 49})
    admItemSuite->SetItemStyle(itemOf(d, id), kClickablePicture);
  for (int32_t id : {7, 13, 20, 100}) {
    ADMItemRef box = itemOf(d, id);
    admItemSuite->SetItemStyle(box, kMultiSelectList);
    admItemSuite->SetFont(box, kSmallFont);
    // The key presses are added to the mask the box already has, so its other events keep
    // arriving.
    admItemSuite->SetMask(box, admItemSuite->GetMask(box) | kKeyDownMask);
    if (ADMListRef entries = admItemSuite->GetList(box))
      admListSuite->SetEntryHeight(entries, kListEntryHeight);
  }
  for (int32_t id : {43, 49, 102})
    admItemSuite->SetMask(itemOf(d, id), admItemSuite->GetMask(itemOf(d, id)) | kButtonDownMask);
  setPicture(d, 44, kAnchorWarningPicture);
  setPicture(d, 49, kSetPointPicture);
  // The dimmed picture matters because the buttons are disabled while in use: Remove, for
  // instance, is switched off whenever its list has no selection.
  for (int32_t id : {8, 14, 21, 101, 10, 16, 23, 103}) {
    const bool add = id == 8 || id == 14 || id == 21 || id == 101;
    setPicture(d, id, add ? kAddPicture : kRemovePicture);
    admItemSuite->SetDisabledPictureID(itemOf(d, id), add ? kAddDimPicture : kRemoveDimPicture,
                                       nullptr);
  }
  // The menu's order differs from the numbering of the kinds, so the names are looked up through
  // kindMenuOrder. popupNotify accordingly passes chooseKind a menu row, not a kind.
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
  // Offsets 4 and 6 of each channel share one tracker: 74 and 76, 83 and 85, 92 and 94.
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t id : {74 + 9 * row, 76 + 9 * row})
      admItemSuite->SetTrackProc(itemOf(d, id), trackColorRow);
  admItemSuite->Enable(itemOf(d, 118), 0);  // until art is selected
  // Fields, boxes and radio buttons are wired by type, so a new one in this ID range gets
  // itemNotify by itself. The loop ends at 116 to leave out box 119, which changes the model's
  // ignoreGrouping and not the record.
  for (int32_t id = kFirstItem; id <= 116; ++id) {
    ADMItemRef it = itemOf(d, id);
    const char* type = it ? admItemSuite->GetItemType(it) : nullptr;
    // The type is wrapped in std::string so that the text is compared, not the pointers.
    if (type && (std::string(type) == kind::kSpin || std::string(type) == kind::kCheck ||
                 std::string(type) == kind::kRadio))
      admItemSuite->SetNotifyProc(it, itemNotify);
  }
  admItemSuite->SetNotifyProc(itemOf(d, 118), randomizeNotify);
  for (int32_t id : {101, 103, 106, 107})
    admItemSuite->SetNotifyProc(itemOf(d, id), colorListNotify);
  for (int32_t id : {8, 10, 14, 16, 21, 23})
    admItemSuite->SetNotifyProc(itemOf(d, id), valueListButtonNotify);
  // The colour list shares this procedure because its Remove button, 103, is also three above its
  // box.
  for (int32_t id : {7, 13, 20, 100}) admItemSuite->SetNotifyProc(itemOf(d, id), valueListNotify);
  for (int32_t id : {9, 15, 22}) {
    admItemSuite->SetTrackProc(itemOf(d, id), trackEntryField);
    // Here the mask is replaced, not extended: it holds the key presses alone.
    admItemSuite->SetMask(itemOf(d, id), kKeyDownMask);
  }
  for (int32_t id : {13, 20})
    if (ADMListRef entries = admItemSuite->GetList(itemOf(d, id)))
      admListSuite->SetDrawProc(entries, drawPairListEntry);
  admItemSuite->SetNotifyProc(itemOf(d, 119), ignoreGroupingNotify);
  installColorSection(d);
}

// The model is read anew at each notification, because it may have been unbound since the panel
// was built. Without a banner, a change of bounds needs nothing beyond the default handling.
void panelNotify(ADMDialogRef d, ADMNotifierRef notifier) {
  admDialogSuite->DefaultNotify(d, notifier);
  if (const PanelModel* m = boundModel();
      m && m->banners && admNotifierSuite->IsNotifierType(notifier, "ADM Bounds Changed Notifier"))
    qxshared::onPanelBoundsChanged(d, m->helpButtons, kBannerIDs);
}

}  // namespace

}  // namespace detail

using namespace detail;

// Must be called with a model before initScatterlyPanel. Null unbinds, and the colour section is
// released first, while the old model is still reachable. The panel's destroy procedure releases
// it too, so one panel can cause two releases, in either order.
void bindPanelModel(PanelModel* model) {
  if (!model) releaseColorSection();
  boundModel() = model;
}
// The flyout's code declares this function itself, so a change of its signature has to be made
// there as well.
PanelModel* boundPanelModel() { return boundModel(); }

// Without a bound model it returns 0, the same as on success, and leaves the panel without items.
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
  // Runs once the items exist, since it fills them from the record. The flyout follows and lists
  // the saved settings into the bound model.
  syncPanel(panel);
  buildPanelFlyout(panel);
  return 0;
}

}  // namespace scatterly::panel
