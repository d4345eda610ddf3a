// The panel's items made in code: banner, header, the nine criteria rows, the value
// editors, the operation buttons, the Replace section and the status line; the bottom
// section placed below the rows; the banner kept across the panel's width.
#include <cstdint>

#include "Panel_p.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/ViewState.h"
#include "seekswap/criteria/CriteriaRows.h"

namespace seekswap {

namespace {

using namespace panel;
namespace kind = qxshared::panelitems::itemkind;

constexpr const char* kScrolling = "ADM Scrolling Popup List Type";
constexpr const char* kPictureButton = "ADM Picture Push Button Type";
constexpr const char* kPictureStatic = "ADM Picture Static Type";
constexpr const char* kPopupMenu = "ADM Popup Menu Type";
constexpr const char* kFrame = "ADM Frame Type";

// The masks choose which actions reach a tracker. Each action number of PanelHandlers is a bit,
// with 16 added to the size of a negative one: 0x40000 is bit 18 for the release (-2). The help
// mask joins bits 2, 11 and 27: press, enter and leave.
constexpr uint32_t kButtonUpMask = 0x40000;
constexpr uint32_t kButtonDownBit = 0x4;
constexpr uint32_t kHelpTrackMask = 0x08000804;
constexpr int32_t kArrowCursor = -9;
constexpr int32_t kHelpWidth = 24;
constexpr int32_t kBannerIcon = 8636, kPlainIcon = 8136;

// Null until layoutSeekswapPanel runs. The helpers in this file accept the null, so the hooks can
// run before the panel exists.
ADMDialogRef gPanel = nullptr;
// Attached to the buttons while the panel is made, so it has to be set before that; setting it
// later enables the buttons through updatePanelItemStates but attaches nothing.
ADMItemNotifyProc gFindProcedure = nullptr;
ReplaceProcedures gReplace;

ADMItemRef create(ADMDialogRef d, int32_t id, const char* type, ADMRect r) {
  return admDialogSuite->CreateItem(d, id, type, &r, nullptr, 0, 0);
}

// Does nothing for a missing item or one without a list, so callers need not test what create
// returned.
void setMenu(ADMDialogRef d, ADMItemRef item, int32_t menu) {
  if (ADMListRef list = item != nullptr ? admItemSuite->GetList(item) : nullptr)
    admListSuite->SetMenuID(list, admDialogSuite->GetPluginRef(d), menu, nullptr);
}

// A disabled picture of 0 means there is none, and the host's default is left in place.
void setPictures(ADMItemRef item, int32_t normal, int32_t disabled) {
  if (item == nullptr) return;
  admItemSuite->SetPictureID(item, normal, nullptr);
  if (disabled != 0) admItemSuite->SetDisabledPictureID(item, disabled, nullptr);
}

// Header and bottom rows: id, type, text, tip, columns, top (b-relative for the header,
// base-relative for the bottom) and height, pictures.
struct FixedItem {
  // A picture or menu of 0 and a null text or tip mean that the item has none; createFixed then
  // leaves out the call.
  int32_t id;
  const char* type;
  const char* text;
  const char* tip;
  int32_t left, right, top, height;
  int32_t picture = 0, disabledPicture = 0, menu = 0;
};

// The tops are measured from below the banner: createFixed adds the banner's height, or 0 when
// banners are off.
constexpr FixedItem kHeader[] = {
    {1, kind::kStatic, "Kind:", nullptr, 8, 37, 11, 12},
    {2, kScrolling, nullptr, "Kind of art to search for", 40, 155, 6, 21, 0, 0, 703},
    {3, kind::kStatic, "Search Within:", nullptr, 170, 243, 11, 12},
    {4, kind::kPopup, nullptr, "Where to look when search for art", 246, 366, 6, 21, 0, 0, 720},
    {5, kPictureButton, nullptr, "Load the previous search", 373, 393, 6, 21, 2612, 2614},
    {6, kPictureButton, nullptr, "Load the next search", 396, 416, 6, 21, 2608, 2610},
};

// The order of the IDs carries meaning: layoutPanelBottom hides the items from kUseSelection
// upwards together, and the operation buttons are handled as a run of IDs. A new item has to be
// numbered on the right side of those limits.
constexpr FixedItem kBottom[] = {
    {900, kPictureButton, nullptr,
     "Locate next matching art (Shift-click to locate all matching art; Alt-click to locate "
     "previous matching art)",
     100, 139, 6, 27, 2708, 2710},
    {901, kPictureButton, nullptr,
     "Select matching art (Alt-click to randomly select; Shift-Alt-click to change random "
     "fraction)",
     152, 191, 6, 27, 2712, 2714},
    {902, kPictureButton, nullptr,
     "Add matching art to selection (Alt-click to randomly add; Shift-Alt-click to change "
     "random fraction)",
     204, 243, 6, 27, 2716, 2718},
    {903, kPictureButton, nullptr,
     "Remove matching art from selection (Alt-click to randomly remove; Shift-Alt-click to "
     "change random fraction)",
     256, 295, 6, 27, 2720, 2722},
    {904, kPictureButton, nullptr,
     "Delete matching art (Alt-click to randomly delete; Shift-Alt-click to change random "
     "fraction)",
     308, 347, 6, 27, 2724, 2726},
    {905, kPictureButton, nullptr, "Hide matching art (Shift-click to hide non-matching art)", 360,
     399, 6, 27, 2728, 2730},
    {906, kPictureButton, nullptr, nullptr, 8, 25, 54, 17},
    {907, kind::kStatic, "Replace With:", nullptr, 28, 100, 57, 12},
    {908, kFrame, nullptr, nullptr, 100, 413, 62, 2},
    {909, kPictureButton, nullptr, "Use the selected art as replacement art", 7, 27, 81, 20, 2704,
     2706},
    {910, kPopupMenu, nullptr, "Pick a symbol as replacement art", 9, 29, 133, 20},
    {911, kind::kUser, nullptr, "No replacement art specified", 30, 94, 83, 64},
    {912, kind::kStatic, "Scale:", nullptr, 108, 141, 86, 12},
    {913, kind::kSpin, nullptr, "Scaling applied to the replacement art after any match scaling",
     143, 211, 82, 19},
    {914, kPictureButton, nullptr, "Reset the Scale and Rotation values to their defaults", 230,
     247, 83, 17, 2740, 2742},
    {915, kind::kStatic, "Rotation:", nullptr, 268, 315, 86, 12},
    {916, kind::kSpin, nullptr, "Rotation applied to the replacement art after any match rotation",
     317, 385, 82, 19},
    {917, kind::kCheck, "After Scaling to Match",
     "The replacement art is scaled to match the size of the original art before any "
     "additional scaling",
     121, 261, 106, 14},
    {918, kind::kCheck, "After Rotation to Match",
     "The replacement art is rotated to match the rotation of the original art before any "
     "additional rotation",
     281, 421, 106, 14},
    {919, kind::kCheck, "Retain All But Geometry (Paths)",
     "When replacing a path with another path, only the geometry of the path is replaced (may "
     "override other retention settings)",
     106, 278, 132, 14},
    {920, kind::kCheck, "Retain Transparency",
     "Replacement art keeps the Blending Mode, Opacity, and Opacity Masks of the original art", 293,
     412, 132, 14},
    {921, kind::kCheck, "Pick from Group",
     "When the replacement art is a group, top-level members of the group are used rather than "
     "the entire group",
     106, 206, 157, 14},
    {922, kind::kPopup, nullptr, "Order in which to pick members of the group", 212, 388, 154, 21,
     0, 0, 798},
    {923, kind::kStatic, "Positioning:", nullptr, 108, 169, 184, 12},
    {924, kind::kPopup, nullptr, "Positioning of the replacement art (when replacing path art)",
     169, 307, 179, 21, 0, 0, 799},
    {925, kind::kPushButton, "Find Next", "Find the next matching art", 151, 229, 217, 19},
    {926, kind::kPushButton, "Replace",
     "Replace the current matching art with the specified art (Shift-click to retain matching "
     "art)",
     241, 319, 217, 19},
    {927, kind::kPushButton, "Replace All",
     "Replace all matching art with the specified art (Shift-click to retain matching art)", 331,
     409, 217, 19},
};

// The offset dy moves the row as a whole, keeping its height: "Kind:" covers dy + 11 to dy + 23. A
// failed creation returns null, and the callers go on with the next item.
ADMItemRef createFixed(ADMDialogRef d, const FixedItem& f, int32_t dy, HostPluginRef plugin) {
  ADMItemRef item = create(d, f.id, f.type, {f.left, dy + f.top, f.right, dy + f.top + f.height});
  if (item == nullptr) return nullptr;
  if (f.text != nullptr) admItemSuite->SetText(item, f.text);
  if (f.tip != nullptr) admItemSuite->SetTipString(item, f.tip);
  if (f.picture != 0) setPictures(item, f.picture, f.disabledPicture);
  if (f.menu != 0 && plugin != nullptr) setMenu(d, item, f.menu);
  return item;
}

// Number formats of the value editors.
void formatPercent(ADMItemRef item) {
  // Two decimals are shown; the increments let the arrows step by 1 or, for the large step, by 10.
  qxshared::panelitems::setNumeric(item, 0, 100, qxshared::panelitems::kUnitPercent, true, 2);
  admItemSuite->SetSmallIncrement(item, 1);
  admItemSuite->SetLargeIncrement(item, 10);
}
// The limits are set twice, as the numeric range with no decimals and as integer bounds.
void formatWhole(ADMItemRef item, int32_t low, int32_t high) {
  qxshared::panelitems::setNumeric(item, low, high, qxshared::panelitems::kUnitNone, false, 0);
  qxshared::panelitems::setIntegerBounds(item, low, high);
}
// The limits are in points, whatever unit the item shows.
void formatLength(ADMItemRef item, double low, double high) {
  qxshared::panelitems::setNumeric(item, low, high, qxshared::unit::kPoints, true, 3);
  admItemSuite->SetSmallIncrement(item, 1);
  admItemSuite->SetLargeIncrement(item, 10);
}
// One full turn either way is accepted, so both -90 and 270 can be entered.
void formatDegrees(ADMItemRef item) {
  qxshared::panelitems::setNumeric(item, -360, 360, qxshared::panelitems::kUnitDegrees, true, 3);
  admItemSuite->SetSmallIncrement(item, 1);
  admItemSuite->SetLargeIncrement(item, 10);
}

// Works by item ID. For the min/max editors each pair is first + 1 and first + 3 of its minMax
// call: minMax(49, 0) gives 50 and 52. Labels, popups and the free text edits are not listed and
// keep the default format.
void formatEditor(ADMItemRef item, int32_t id) {
  switch (id) {
    case 41:
    case 43:
    case 115:
    case 143:
    case 145:
    case 152:
    case 160:
    case 162: formatPercent(item); break;
    case 50:
    case 52: formatLength(item, 0, 32768); break;
    case 66:
    case 68: formatWhole(item, 1, 28); break;
    case 70:
    case 72:
    case 212:
    case 214:
    case 218:
    case 220: formatWhole(item, 1, 999999); break;
    case 83:
    case 85: formatWhole(item, 1, 32000); break;
    case 90:
    case 92: formatLength(item, 0, 999999); break;
    case 96: formatWhole(item, 1, 100); break;
    case 98:
    case 100:
    case 102:
    case 104: formatWhole(item, 3, 100); break;
    // The lower limit lies above zero, so the tolerance cannot be set to nothing.
    case 110: formatLength(item, 0.001, 1); break;
    case 125:
    case 127: formatLength(item, 0, 10000); break;
    case 167:
    case 169:
      // Three decimals are allowed here, so the range is set directly, without the integer bounds
      // that formatWhole adds.
      qxshared::panelitems::setNumeric(item, 0, 99999, qxshared::panelitems::kUnitNone, false, 3);
      break;
    case 171:
    case 173:
    case 175:
    case 177: formatWhole(item, 1, 99999); break;
    case 185:
    case 187:
      // Like formatPercent but with a limit of 10000, since these values may exceed 100 percent.
      qxshared::panelitems::setNumeric(item, 0, 10000, qxshared::panelitems::kUnitPercent, true, 2);
      admItemSuite->SetSmallIncrement(item, 1);
      admItemSuite->SetLargeIncrement(item, 10);
      break;
    case 192:
    case 194: formatDegrees(item); break;
    case 198:
    case 200:
    case 202:
    case 204: formatWhole(item, 1, 50); break;
    case 207: formatWhole(item, 1, 1000); break;
    default: break;
  }
}

// Makes the editors of all the attributes at once, hidden. A change of rows then has to show and
// move items, not create them, and an ID always finds the same item.
void createEditors(ADMDialogRef d, HostPluginRef plugin) {
  for (int32_t a = 0; a < kAttributeCount; ++a)
    for (const EditorItem& e : editorItemsOf(a)) {
      // The tops are still relative to the row's own line; the real place is given when the row is
      // laid out.
      ADMItemRef item = create(d, e.id, e.type, {e.left, e.top, e.right, e.top + e.height});
      if (item == nullptr) continue;
      if (e.text != nullptr) admItemSuite->SetText(item, e.text);
      if (e.menu != 0 && plugin != nullptr) setMenu(d, item, e.menu);
      formatEditor(item, e.id);
      admItemSuite->Show(item, false);
      // The text is compared, not the pointer, because the type strings come from constants in
      // another file. The width of 2 sets a closing item apart from the chip and the swatches,
      // which are user items too.
      const bool closingUser = e.type == std::string_view(kind::kUser) && e.right - e.left == 2;
      if (closingUser) continue;  // closes its radio group; no procedures
      switch (e.id) {
        case panelitem::kGeometryChip:
          admItemSuite->SetDrawProc(item, drawGeometryChip);
          admItemSuite->SetTrackProc(item, toggleGeometryChipBackground);
          admItemSuite->SetMask(item, kButtonUpMask);
          admItemSuite->SetTipString(item, "No geometry specified");
          break;
        case panelitem::kStrokeSwatch:
        case panelitem::kFillSwatch:
          admItemSuite->SetDrawProc(item, drawColorSwatch);
          // A swatch has no value that the user can type, so this notifier runs when
          // pickSwatchColor sends the user-changed notification.
          admItemSuite->SetNotifyProc(item, onEditorChanged);
          admItemSuite->SetTrackProc(item, pickSwatchColor);
          // The press is tracked as well as the release, which the other icons do without.
          admItemSuite->SetMask(item, kButtonUpMask | kButtonDownBit);
          break;
        case 117:
        case 122:
        case 154:
        case 157:
          admItemSuite->SetDrawProc(item, drawPaintPreview);
          admItemSuite->SetNotifyProc(item, onEditorChanged);
          // The two gradient previews and the two pattern previews share everything but the picker
          // they open.
          admItemSuite->SetTrackProc(item, e.id == 117 || e.id == 154 ? openGradientPicker
                                                                      : openPatternPicker);
          admItemSuite->SetMask(item, kButtonUpMask | kButtonDownBit);
          break;
        default:
          // Labels never change by the user's hand, so they get no notifier.
          if (e.type != std::string_view(kind::kStatic))
            admItemSuite->SetNotifyProc(item, onEditorChanged);
          break;
      }
    }
}

// Makes the three items of each of the nine slots, hidden and at top 0. Their IDs are a base plus
// the slot, which is how the handlers get from an item back to its slot. Slots from kFirstSubSlot
// on are moved 27 to the right.
void createRows(ADMDialogRef d, bool eyedropperButtons) {
  for (int32_t r = 0; r < 9; ++r) {
    const int32_t shift = r >= kFirstSubSlot ? 27 : 0;
    if (ADMItemRef minus =
            create(d, panelitem::kFirstMinus + r, kPictureStatic, {5 + shift, 0, 25 + shift, 20})) {
      admItemSuite->SetPictureID(minus, 2702, nullptr);
      admItemSuite->SetItemStyle(minus, 2);
      admItemSuite->SetMask(minus, kButtonUpMask);
      admItemSuite->SetTrackProc(minus, onRemoveAttribute);
      admItemSuite->Show(minus, false);
    }
    if (ADMItemRef popup =
            create(d, panelitem::kFirstPopup + r, kScrolling, {29 + shift, 0, 129 + shift, 21})) {
      admItemSuite->SetTipString(popup, "Attribute of the art to use as search criteria");
      admItemSuite->SetNotifyProc(popup, onAttributeChosen);
      // The value -1 says that no insertion position is known; onAttributeChosen inserts nothing
      // from a sub-row popup while it holds.
      admItemSuite->SetUserData(popup, -1);
      admItemSuite->Show(popup, false);
    }
    if (ADMItemRef dropper = create(d, panelitem::kFirstEyedropper + r,
                                    eyedropperButtons ? kPictureButton : kPictureStatic,
                                    {134 + shift, 0, 154 + shift, 20})) {
      setPictures(dropper, 2704, 2706);
      // As a static picture the dropper needs this style, which a picture button does without; the
      // minus icon above gets the same.
      if (!eyedropperButtons) admItemSuite->SetItemStyle(dropper, 2);
      admItemSuite->SetTipString(dropper,
                                 "Picks up this attribute's parameter(s) from the currently "
                                 "selected art");
      admItemSuite->SetMask(dropper, kButtonUpMask);
      admItemSuite->SetTrackProc(dropper, onEyedropper);
      // Enabled by the selection (updatePanelItemStates).
      admItemSuite->Enable(dropper, false);
      admItemSuite->Show(dropper, false);
    }
  }
}

// updatePanelItemStates leaves a hidden panel alone, so changes of the selection made in the
// meantime are caught up here. Hiding needs no work.
void onPanelShown(ADMDialogRef dialog, ADMBoolean shown) {
  if (!shown) return;
  SeekswapPlugin* p = seekswapPlugin();
  if (p == nullptr) return;
  AppContextScope context(p->pluginRef);
  static_cast<void>(dialog);
  updatePanelItemStates();
}

}  // namespace

namespace panel {

// Returns null both for a missing panel and for an ID the panel lacks. The helpers below build on
// this and then do nothing.
ADMItemRef itemOf(ADMDialogRef panel, int32_t id) {
  return panel != nullptr ? admDialogSuite->GetItem(panel, id) : nullptr;
}
void showItem(ADMDialogRef panel, int32_t id, bool show) {
  if (ADMItemRef item = itemOf(panel, id)) admItemSuite->Show(item, show);
}
void enableItem(ADMDialogRef panel, int32_t id, bool enable) {
  if (ADMItemRef item = itemOf(panel, id)) admItemSuite->Enable(item, enable);
}
// Changes the top and bottom and keeps the columns, which were fixed when the item was made.
void placeItem(ADMDialogRef panel, int32_t id, int32_t top, int32_t height) {
  ADMItemRef item = itemOf(panel, id);
  if (item == nullptr) return;
  ADMRect r{};
  admItemSuite->GetBoundsRect(item, &r);
  r.top = top;
  r.bottom = top + height;
  admItemSuite->SetBoundsRect(item, &r);
}
// Visits every entry, so the one selected before is deselected as well. An index outside the list
// leaves no entry selected.
void selectEntryIndex(ADMItemRef popup, int32_t index) {
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr) return;
  const int32_t n = admListSuite->NumberOfEntries(list);
  for (int32_t i = 0; i < n; ++i)
    admEntrySuite->Select(admListSuite->IndexEntry(list, i), i == index);
}
// Gives -1 for a missing item, an item without a list and a list without an active entry. Callers
// must test for it before using the result as an index.
int32_t activeEntryIndex(ADMItemRef popup) {
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  ADMEntryRef e = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  return e != nullptr ? admEntrySuite->GetIndex(e) : -1;
}
// For menus whose entry IDs carry the meaning, as in the attribute popups. It returns -1 in the
// same cases as activeEntryIndex.
int32_t activeEntryId(ADMItemRef popup) {
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  ADMEntryRef e = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  return e != nullptr ? admEntrySuite->GetID(e) : -1;
}
// Tells a finished change by the user from the other notifications an item receives. The handlers
// call it after the default handling and stop when it is false.
bool userChanged(ADMNotifierRef notifier) {
  return admNotifierSuite->IsNotifierType(notifier, qxshared::panelitems::kUserChanged) != 0;
}
void setStatusText(ADMDialogRef panel, const std::string& text) {
  if (ADMItemRef status = itemOf(panel, panelitem::kStatus))
    admItemSuite->SetText(status, text.c_str());
}

}  // namespace panel

ADMDialogRef searchPanel() { return gPanel; }

// To be called before the panel is made, as layoutSeekswapPanel attaches the procedure to the
// buttons it creates.
void setFindProcedure(ADMItemNotifyProc proc) { gFindProcedure = proc; }
bool findProcedureSet() { return gFindProcedure != nullptr; }
// Copies the whole set. The members are tested one by one when the items are made, so any of them
// may be null.
void setReplaceProcedures(const ReplaceProcedures& procedures) { gReplace = procedures; }

// Sizes the panel and places what lies below the criteria rows. It reads criteriaRowsHeight, so
// the rows must have been laid out first, and it runs again whenever the twirl changes the Replace
// section.
void layoutPanelBottom(ADMDialogRef panel) {
  SeekswapPlugin* p = seekswapPlugin();
  if (p == nullptr || panel == nullptr) return;
  const bool banners = p->prefs.suite.panelBanners;
  const bool replace = p->prefs.panelShowReplace;
  const int32_t h = seekswapPanelHeight(p->criteriaRowsHeight, replace, banners);
  ADMRect bounds{};
  admDialogSuite->GetBoundsRect(panel, &bounds);
  // The upper left corner stays in place and the width is fixed, so the panel grows and shrinks at
  // its lower edge.
  bounds.right = bounds.left + kPanelWidth;
  bounds.bottom = bounds.top + h;
  admDialogSuite->SetBoundsRect(panel, &bounds);
  const int32_t base = panelBottomBase(p->criteriaRowsHeight, banners);
  for (const FixedItem& f : kBottom) {
    // With rows of 100 and no banner the base is 100 + 42 = 142, which puts the Locate button at
    // 148 to 175.
    placeItem(panel, f.id, base + f.top, f.height);
    // Items with lower IDs, such as the operation buttons, stay visible whether the section is
    // open or closed.
    if (f.id >= panelitem::kUseSelection) showItem(panel, f.id, replace);
  }
  // Measured from the lower edge and not from the base, so the status line stays at the bottom
  // with the Replace section open or closed.
  placeItem(panel, panelitem::kStatus, h - 25, 12);
}

// Keeps the banner and the help button across the panel's real width, which the host may set to
// something other than the width they were made with.
void onPanelBoundsChanged(ADMDialogRef panel, ADMNotifierRef notifier) {
  admDialogSuite->DefaultNotify(panel, notifier);
  if (!admNotifierSuite->IsNotifierType(notifier, qxshared::panelitems::kBoundsChanged)) return;
  // A notification that names an item concerns that item's bounds. Without this test the
  // SetBoundsRect calls below could lead back into this function.
  if (admNotifierSuite->GetItem(notifier) != nullptr) return;
  SeekswapPlugin* p = seekswapPlugin();
  const bool help = p != nullptr && p->prefs.suite.helpButtons;
  ADMRect local{};
  admDialogSuite->GetLocalRect(panel, &local);
  const int32_t w = local.right - local.left;
  if (ADMItemRef banner = itemOf(panel, panelitem::kBanner)) {
    // With the help button the banner stops 24 short of the right edge: a width of 240 gives 0 to
    // 216, and the button takes 216 to 240. Without it the banner takes the full width.
    const ADMRect r{0, 0, help ? w - kHelpWidth : w, kBannerOffset};
    admItemSuite->SetBoundsRect(banner, &r);
  }
  if (ADMItemRef button = itemOf(panel, panelitem::kHelp)) {
    const ADMRect r{w - kHelpWidth, 0, w, kBannerOffset};
    admItemSuite->SetBoundsRect(button, &r);
  }
}

// Makes the whole panel in a fixed order: items first, then the criteria that fill and place them,
// and the size at the end, since it depends on the height of the rows. Without the plugin object
// it returns an error before anything is created.
ADMErr layoutSeekswapPanel(ADMDialogRef d) {
  SeekswapPlugin* p = seekswapPlugin();
  if (p == nullptr) return hosterr::kCantHappen;
  // Set before the items are made, because the layout functions and handlers find the panel
  // through searchPanel().
  gPanel = d;
  HostPluginRef plugin = admDialogSuite->GetPluginRef(d);
  const bool banners = p->prefs.suite.panelBanners;
  const bool help = p->prefs.suite.helpButtons;
  const int32_t b = banners ? kBannerOffset : 0;
  // 2. The banner and its help button.
  if (banners) {
    // The width of 240 is provisional; onPanelBoundsChanged fits both items to the panel.
    if (ADMItemRef banner =
            create(d, panelitem::kBanner, kind::kUser, {0, 0, help ? 216 : 240, kBannerOffset})) {
      admItemSuite->SetDrawProc(banner, drawPanelBanner);
      admItemSuite->SetItemStyle(banner, 2);
      admItemSuite->SetCursorID(banner, plugin, kArrowCursor);
    }
    if (help)
      if (ADMItemRef button = create(d, panelitem::kHelp, kind::kUser, {216, 0, 240, 16})) {
        admItemSuite->SetUserData(button, 0);
        admItemSuite->SetDrawProc(button, drawHelpButton);
        admItemSuite->SetTrackProc(button, trackHelpButton);
        // The enter and leave actions are included, as trackHelpButton uses them to change the
        // button's look under the pointer.
        admItemSuite->SetMask(button, kHelpTrackMask);
        admItemSuite->SetTipString(button, "Click for help (opens in Brivel Manager)");
      }
  }
  // 3. The header, the rows and the editors.
  for (const FixedItem& f : kHeader) createFixed(d, f, b, plugin);
  // The first selections are made before the notifiers are attached, so setting up the popups
  // cannot run the handlers and replace the criteria.
  selectEntryIndex(itemOf(d, panelitem::kKind), p->searches.panelCriteria.art_kind);
  selectEntryIndex(itemOf(d, panelitem::kWithin), p->prefs.panelSearchWithin);
  if (ADMItemRef kindPopup = itemOf(d, panelitem::kKind))
    admItemSuite->SetNotifyProc(kindPopup, onKindChanged);
  if (ADMItemRef within = itemOf(d, panelitem::kWithin))
    admItemSuite->SetNotifyProc(within, onSearchWithinChanged);
  if (ADMItemRef label = itemOf(d, panelitem::kWithinLabel)) admItemSuite->SetItemStyle(label, 2);
  for (int32_t id : {panelitem::kPrevious, panelitem::kNext})
    if (ADMItemRef arrow = itemOf(d, id)) {
      admItemSuite->SetNotifyProc(arrow, onHistoryStep);
      // Both arrows start disabled; updateHistoryArrows sets their real state near the end.
      admItemSuite->Enable(arrow, false);
    }
  createRows(d, p->prefs.eyedroppersAreButtons);
  createEditors(d, plugin);
  // 4. The bottom items (placed by layoutPanelBottom) and the status line.
  const bool replace = p->prefs.panelShowReplace;
  for (const FixedItem& f : kBottom) {
    // The table is constant, so the type is changed in a copy. The selection icon follows the same
    // preference as the rows' eyedroppers: a button or a plain picture.
    FixedItem row = f;
    if (f.id == panelitem::kUseSelection && !p->prefs.eyedroppersAreButtons)
      row.type = kPictureStatic;
    // Made with offset 0; layoutPanelBottom gives the real place once the height of the rows is
    // known.
    ADMItemRef item = createFixed(d, row, 0, plugin);
    if (item == nullptr) continue;
    if (f.id >= panelitem::kLocate && f.id <= panelitem::kHide) {
      // The same condition as in updatePanelItemStates, which keeps it up to date afterwards.
      admItemSuite->Enable(item, gFindProcedure != nullptr && qxshared::documentOpen());
      if (gFindProcedure != nullptr) admItemSuite->SetNotifyProc(item, gFindProcedure);
    }
    switch (f.id) {
      case panelitem::kTwirl:
        admItemSuite->SetPictureID(item, replace ? 2734 : 2732, nullptr);
        admItemSuite->SetTipString(item, replace ? "Hide the Replace section of the panel"
                                                 : "Show the Replace section of the panel");
        admItemSuite->SetNotifyProc(item, onTwirlReplace);
        break;
      case 907: admItemSuite->SetItemStyle(item, 2); break;
      case panelitem::kUseSelection:
        if (!p->prefs.eyedroppersAreButtons) admItemSuite->SetItemStyle(item, 2);
        admItemSuite->SetMask(item, kButtonUpMask);
        // Disabled until updatePanelItemStates finds a single object in the selection that can
        // serve as the replacement.
        admItemSuite->Enable(item, false);
        if (gReplace.pickUp != nullptr) admItemSuite->SetTrackProc(item, gReplace.pickUp);
        break;
      case panelitem::kSymbolButton:
        admItemSuite->SetDrawProc(item, drawSymbolMenuButton);
        admItemSuite->Enable(item, false);
        if (gReplace.pickSymbol != nullptr) admItemSuite->SetNotifyProc(item, gReplace.pickSymbol);
        break;
      case panelitem::kReplacementPreview:
        admItemSuite->SetDrawProc(item, drawReplacementPreview);
        admItemSuite->SetTrackProc(item, toggleReplacementBackground);
        admItemSuite->SetMask(item, kButtonUpMask);
        break;
      case panelitem::kScale:
        qxshared::panelitems::setNumeric(item, 1, 10000, qxshared::panelitems::kUnitPercent, true,
                                         4);
        // The preference is a factor and the item a percentage: 1.5 is shown as 150.
        // onReplaceOptionChanged divides by 100 on the way back.
        admItemSuite->SetRealValue(item, p->prefs.masterScale * 100);
        admItemSuite->SetNotifyProc(item, onReplaceOptionChanged);
        break;
      case panelitem::kRotation:
        qxshared::panelitems::setNumeric(item, -360, 360, qxshared::panelitems::kUnitDegrees, true,
                                         3);
        admItemSuite->SetRealValue(item, p->prefs.masterRotation);
        admItemSuite->SetNotifyProc(item, onReplaceOptionChanged);
        break;
      case panelitem::kResetScale:
        admItemSuite->Enable(item, p->prefs.masterScale != 1 || p->prefs.masterRotation != 0);
        admItemSuite->SetNotifyProc(item, onResetScaleRotation);
        break;
      case 917: admItemSuite->SetBooleanValue(item, p->prefs.retainSize); break;
      case 918: admItemSuite->SetBooleanValue(item, p->prefs.retainRotation); break;
      case 919: admItemSuite->SetBooleanValue(item, p->prefs.retainAllButGeometry); break;
      case 920: admItemSuite->SetBooleanValue(item, p->prefs.retainTransparency); break;
      case 921: admItemSuite->SetBooleanValue(item, p->prefs.pickFromGroup); break;
      case panelitem::kPickOrder:
        selectEntryIndex(item, p->prefs.pickFromGroupOrder);
        // The order popup has a meaning just while members are picked from a group, so it follows
        // the check box from the start.
        admItemSuite->Enable(item, p->prefs.pickFromGroup);
        break;
      case 923: admItemSuite->SetItemStyle(item, 2); break;
      case 924: selectEntryIndex(item, p->prefs.replacePositioning); break;
      case panelitem::kFindNext:
      case panelitem::kReplace:
      case panelitem::kReplaceAll:
        // These three start disabled even when a document is open, because no search has been run
        // yet in the new panel.
        admItemSuite->Enable(item, false);
        if (gReplace.replace != nullptr) admItemSuite->SetNotifyProc(item, gReplace.replace);
        break;
      default: break;
    }
    // Leaves out 923, the label between the option items. The scale and rotation edits got the
    // same notifier in the switch above.
    if ((f.id >= 917 && f.id <= 922) || f.id == 924)
      admItemSuite->SetNotifyProc(item, onReplaceOptionChanged);
  }
  if (ADMItemRef status = create(d, panelitem::kStatus, kind::kStatic, {9, 0, 413, 12}))
    admItemSuite->SetText(status, "");
  // 5. The flyout menu with the saved searches after its seventh entry.
  if (ADMItemRef flyout = itemOf(d, panelitem::kFlyout)) {
    admItemSuite->SetNotifyProc(flyout, panelMenuNotify);
    admItemSuite->SetTrackProc(flyout, onPanelMenuTrack);
    // The menu is set before the saved searches are appended, since they are added to its entries.
    setMenu(d, flyout, 702);
    appendSavedSearchesToMenu(d);
  }
  // 6. The criteria, which end with the bottom's layout.
  layoutCriteriaRows(d);
  updateHistoryArrows(d);
  // 7. Bounds, icon and visibility.
  admDialogSuite->SetNotifyProc(d, onPanelBoundsChanged);
  qxshared::panelitems::setPanelIconPicture(d, banners ? kBannerIcon : kPlainIcon);
  admDialogSuite->SetPanelVisibilityProc(d, onPanelShown);
  // The hook is optional. It runs when the items exist and the criteria are laid out, so it can
  // work on a complete panel.
  if (p->hooks.panelBuilt) p->hooks.panelBuilt();
  // 8. The panel's size.
  const ADMRect local{0, 0, kPanelWidth,
                      seekswapPanelHeight(p->criteriaRowsHeight, replace, banners)};
  admDialogSuite->SetLocalRect(d, &local);
  return 0;
}

// Connects the panel to the plugin: the function that builds it and the hooks that keep it up to
// date. The hooks capture the plugin by reference, so it has to outlive them.
void installSearchPanel(SeekswapPlugin& p) {
  // When no panel of this name is registered no build function is set, but the hooks are still
  // installed; they cope with a null panel.
  if (pluginbase::PanelRow* row = p.panelNamed("Seekswap Art"))
    row->build = [](ADMDialogRef dialog) { return layoutSeekswapPanel(dialog); };
  // The panel is made before the searches are read: it shows them once they are.
  p.hooks.restoreSearches = [&p, restore = std::move(p.hooks.restoreSearches)] {
    if (restore) restore();
    ADMDialogRef panel = searchPanel();
    if (panel == nullptr) return;
    loadIntoPanel(panel);
    updateHistoryArrows(panel);
  };
  p.hooks.refreshUnits = [] { refreshUnitItems(searchPanel()); };
  // The located matches belong to the selection they were found in; the eyedroppers follow
  // the selection.
  p.hooks.selectionChanged = [] {
    resetLocatedMatches();
    updatePanelItemStates();
  };
  // The variant for a selection change that leaves the located matches valid: the item states are
  // renewed and the matches stay.
  p.hooks.selectionChangeKept = [] { updatePanelItemStates(); };
  p.hooks.locatedMatchesStale = [] { resetLocatedMatches(); };
  // The search's two colours follow the document's model: converted when it differs from
  // the one last read, the swatches' tooltips renewed either way.
  p.hooks.colorModelChanged = [&p] {
    const ColorEnvironment env = colorEnvironment();
    SearchCriteria& c = p.searches.panelCriteria;
    const int16_t before = p.documentColorModel;
    int16_t model = before;
    if (sAIDocument != nullptr && sAIDocument->GetDocumentColorModel(&model) == 0)
      p.documentColorModel = model;
    if (p.documentColorModel == before) {
      if (ADMDialogRef panel = searchPanel()) {
        for (const auto& [id, colour] :
             {std::pair{panelitem::kStrokeSwatch, &c.path_stroke_color_def},
              std::pair{panelitem::kFillSwatch, &c.path_fill_color_def}})
          if (ADMItemRef swatch = itemOf(panel, id)) {
            admItemSuite->SetTipStringW(swatch, colour->name.data());
            // A hidden swatch is drawn when it is shown, so just the visible ones need a redraw.
            if (admItemSuite->IsVisible(swatch)) admItemSuite->Invalidate(swatch);
          }
      }
      return;
    }
    for (SearchColor* colour : {&c.path_stroke_color_def, &c.path_fill_color_def}) {
      // Converts the stored colours themselves, unlike pickSwatchColor, which converts a copy. The
      // panel is then loaded again so that its items show the new values.
      if (env.documentIsRgb) convertSearchColorToRGB(*colour, env);
      else convertSearchColorToCMYK(*colour, env);
    }
    if (ADMDialogRef panel = searchPanel()) loadIntoPanel(panel);
  };
  // Custom colours are kept by name: bound again to the current document's colours.
  p.hooks.customColorsChanged = [&p] {
    SearchCriteria& c = p.searches.panelCriteria;
    bool changed = false;
    // The rebinding call stands before the || so that it runs for both colours; the other way
    // round, a change in the stroke colour would skip the fill colour.
    for (SearchColor* colour : {&c.path_stroke_color_def, &c.path_fill_color_def})
      changed = rebindCustomColorByName(*colour) || changed;
    // When neither colour changed, the located matches still fit the criteria and are kept.
    if (changed) {
      resetLocatedMatches();
      if (ADMDialogRef panel = searchPanel()) loadIntoPanel(panel);
    }
  };
  // The symbol list is refilled in updatePanelItemStates, and there just when the criteria contain
  // the row that uses it.
  p.hooks.symbolsChanged = [] { updatePanelItemStates(); };
}

}  // namespace seekswap
