// The value editors of the 58 attributes: their kinds, columns, lines and menus, made
// once from the groups the attributes share (is/is-not popup, yes/no radios, min/max
// spin edits).
#include <algorithm>
#include <array>

#include "seekswap/panel/SearchPanel.h"

namespace seekswap {

namespace {

constexpr const char* kStatic = "ADM Text Static Type";
constexpr const char* kSpin = "ADM Spin Edit Type";
constexpr const char* kEdit = "ADM Text Edit Type";
constexpr const char* kCheck = "ADM Text Check Box Type";
constexpr const char* kRadio = "ADM Text Radio Button Type";
constexpr const char* kPopup = "ADM Popup List Type";
constexpr const char* kScrolling = "ADM Scrolling Popup List Type";
constexpr const char* kUser = "ADM User Type";

// Vertical places by kind of item: offset below the line's top and height.
struct Place {
  int32_t top, height;
};
// A negative top starts an item above its row's line: a swatch covers -2 to 22, around a popup
// that covers 0 to 21. The other offsets centre smaller items on the same line.
constexpr Place kPopupPlace{0, 21}, kEditPlace{1, 19}, kStaticPlace{5, 12}, kCheckPlace{3, 14},
    kRadioPlace{2, 16}, kSwatchPlace{-2, 24};
constexpr int32_t kSecondLine = 27, kGeometrySecondLine = 24;
// Equal to the 27 by which createRows shifts the sub-rows, so the editors of an indented row keep
// their distance from its popup.
constexpr int32_t kIndent = 27;

// Compares pointers and not text, so the type must be one of the constants above; an equal string
// from elsewhere would fall through to the radio button's place. User items end there on purpose
// in add, where they stand beside radio buttons.
Place placeOf(const char* type) {
  if (type == kPopup || type == kScrolling) return kPopupPlace;
  if (type == kSpin || type == kEdit) return kEditPlace;
  if (type == kStatic) return kStaticPlace;
  if (type == kCheck) return kCheckPlace;
  return kRadioPlace;
}

// Collects the editors row by row. The attribute member selects the row that receives the next
// items, so it must be set before any of the adding methods is called.
struct Builder {
  std::array<std::vector<EditorItem>, kAttributeCount> rows;
  int32_t attribute = 0;

  void add(int32_t id, const char* type, int32_t left, int32_t right, const char* text = nullptr,
           int32_t menu = 0, int32_t line = 0) {
    // The item's own offset is added to the line's: a label on the second line gets top 5 + 27 =
    // 32 and keeps its height of 12.
    const Place at = placeOf(type);
    rows[static_cast<size_t>(attribute)].push_back(
        {id, type, left, right, at.top + line, at.height, text, menu});
  }
  // Swatches bypass add, because placeOf would give a user item the radio button's height of 16
  // instead of 24.
  void swatch(int32_t id, int32_t left, int32_t right) {
    rows[static_cast<size_t>(attribute)].push_back(
        {id, kUser, left, right, kSwatchPlace.top, kSwatchPlace.height, nullptr, 0});
  }
  void isIsNot(int32_t first, bool indented) {
    const int32_t s = indented ? kIndent : 0;
    add(first, kScrolling, 158 + s, 215 + s, nullptr, 705);
  }
  // Takes three consecutive IDs: the two radio buttons and a user item 2 wide that closes their
  // group. createEditors recognises that item by its width, so the width must stay 2. yesNo(46,
  // false) uses 46 to 48, and the next row starts at 49.
  void yesNo(int32_t first, bool indented) {
    const int32_t s = indented ? kIndent : 0;
    add(first, kRadio, 158 + s, 198 + s, "Yes");
    add(first + 1, kRadio, 204 + s, 240 + s, "No");
    add(first + 2, kUser, 246 + s, 248 + s);
  }
  // Takes four consecutive IDs, with the labels at first and first + 2 and the edits at first + 1
  // and first + 3. minMax(40, 0) puts its edits at 41 and 43, the numbers that formatEditor lists.
  void minMax(int32_t first, int32_t shift) {
    add(first, kStatic, 158 + shift, 183 + shift, "Min:");
    add(first + 1, kSpin, 183 + shift, 253 + shift);
    add(first + 2, kStatic, 265 + shift, 292 + shift, "Max:");
    add(first + 3, kSpin, 292 + shift, 362 + shift);
  }
};

// The IDs run without a gap from 40 to 220 in row order. They are also written out in formatEditor
// and createEditors, so moving one here means changing it there too. The comma operator works from
// left to right, so row() sets the attribute before the items after it are added.
std::array<std::vector<EditorItem>, kAttributeCount> makeEditors() {
  Builder b;
  const auto row = [&b](int32_t a) { b.attribute = a; };
  row(0), b.minMax(40, 0);
  row(1), b.isIsNot(44, false), b.add(45, kScrolling, 220, 328, nullptr, 706);
  row(2), b.yesNo(46, false);
  row(3), b.minMax(49, 0);
  row(4), b.yesNo(53, false);
  row(5), b.yesNo(56, false);
  row(6), b.add(59, kPopup, 158, 366, nullptr, 721);
  row(7), b.add(60, kPopup, 158, 282, nullptr, 722), b.add(61, kEdit, 291, 407);
  row(8), b.yesNo(62, false);
  row(9), b.minMax(65, 0);
  row(10), b.minMax(69, 0);
  row(11), b.add(73, kPopup, 158, 254, nullptr, 723), b.add(74, kPopup, 260, 374, nullptr, 724);
  row(12), b.add(75, kRadio, 158, 206, "Open"), b.add(76, kRadio, 212, 267, "Closed"),
      b.add(77, kUser, 273, 275);
  row(13), b.add(78, kPopup, 158, 235, nullptr, 707);
  row(14), b.yesNo(79, false);
  row(15), b.minMax(82, 0);
  row(16), b.yesNo(86, false);
  row(17), b.minMax(89, 0);
  row(18), b.add(93, kPopup, 158, 243, nullptr, 731), b.add(94, kCheck, 255, 342, "Rounded Cnrs"),
      b.add(95, kStatic, 352, 373, "Tol:"), b.add(96, kEdit, 375, 411);
  // Sides (97 to 100) and Points (101 to 104) take nearly the same columns of the second line, so
  // showing both sets together would make them overlap.
  b.add(97, kStatic, 162, 195, "Sides:", 0, kSecondLine);
  b.add(98, kSpin, 198, 258, nullptr, 0, kSecondLine);
  b.add(99, kStatic, 266, 280, "to", 0, kSecondLine);
  b.add(100, kSpin, 284, 344, nullptr, 0, kSecondLine);
  b.add(101, kStatic, 162, 199, "Points:", 0, kSecondLine);
  b.add(102, kSpin, 202, 262, nullptr, 0, kSecondLine);
  b.add(103, kStatic, 270, 284, "to", 0, kSecondLine);
  b.add(104, kSpin, 288, 348, nullptr, 0, kSecondLine);
  row(19);
  // Added directly because the chip is 48 high and reaches across both lines, a place that neither
  // add nor swatch gives. The index 19 must agree with the row() call before it.
  b.rows[19].push_back({105, kUser, 158, 206, 2, 48, nullptr, 0});
  b.add(106, kCheck, 215, 301, "Allow Scaling"), b.add(107, kCheck, 310, 403, "Allow Rotation");
  b.add(108, kCheck, 215, 306, "Allow Reversal", 0, kGeometrySecondLine);
  b.add(109, kStatic, 318, 340, "Tol:", 0, kGeometrySecondLine);
  b.add(110, kEdit, 345, 401, nullptr, 0, kGeometrySecondLine);
  row(20), b.add(111, kPopup, 158, 252, nullptr, 708);
  // The columns and item order are the same as in row 36: popup, swatch, tint box and tint value.
  row(21), b.add(112, kScrolling, 185, 285, nullptr, 709), b.swatch(113, 293, 317),
      b.add(114, kCheck, 327, 372, "Tint:"), b.add(115, kEdit, 372, 409);
  row(22), b.add(116, kScrolling, 185, 265, nullptr, 710), b.swatch(117, 273, 297),
      b.add(118, kStatic, 303, 414, "");
  row(23), b.isIsNot(119, true), b.add(120, kScrolling, 247, 351, nullptr, 711);
  row(24), b.isIsNot(121, true), b.swatch(122, 250, 274), b.add(123, kStatic, 280, 414, "");
  row(25), b.minMax(124, kIndent);
  row(26), b.isIsNot(128, true), b.add(129, kPopup, 247, 328, nullptr, 712);
  row(27), b.isIsNot(130, true), b.add(131, kPopup, 247, 317, nullptr, 713);
  row(28), b.isIsNot(132, true), b.add(133, kPopup, 247, 319, nullptr, 714);
  row(29), b.yesNo(134, true);
  row(30), b.add(137, kPopup, 185, 285, nullptr, 715);
  row(31), b.yesNo(138, true);
  row(32), b.add(141, kPopup, 185, 285, nullptr, 716);
  row(33), b.minMax(142, kIndent);
  row(34), b.isIsNot(146, true), b.add(147, kScrolling, 247, 355, nullptr, 706);
  row(35), b.add(148, kPopup, 158, 252, nullptr, 708);
  row(36), b.add(149, kScrolling, 185, 285, nullptr, 709), b.swatch(150, 293, 317),
      b.add(151, kCheck, 327, 372, "Tint:"), b.add(152, kEdit, 372, 409);
  row(37), b.add(153, kScrolling, 185, 278, nullptr, 717), b.swatch(154, 286, 310),
      b.add(155, kStatic, 316, 414, "");
  row(38), b.isIsNot(156, true), b.swatch(157, 250, 274), b.add(158, kStatic, 280, 414, "");
  row(39), b.minMax(159, kIndent);
  row(40), b.isIsNot(163, true), b.add(164, kScrolling, 247, 355, nullptr, 706);
  row(41), b.add(165, kPopup, 158, 268, nullptr, 718);
  row(42), b.minMax(166, 0);
  row(43), b.minMax(170, 0);
  row(44), b.minMax(174, 0);
  row(45), b.isIsNot(178, false), b.add(179, kPopup, 220, 364, nullptr, 719);
  row(46), b.isIsNot(180, false), b.add(181, kPopup, 220, 406, nullptr, 730);
  // The second popup names no menu; its entries depend on the document and are filled in while the
  // panel is in use.
  row(47), b.add(182, kPopup, 158, 231, nullptr, 725), b.add(183, kPopup, 236, 396);
  row(48), b.minMax(184, 0);
  // The radio pair on the second line is closed by its own 2-wide user item, as in yesNo.
  b.add(188, kCheck, 158, 239, "Anamorphic", 0, kSecondLine);
  b.add(189, kRadio, 244, 284, "Yes", 0, kSecondLine);
  b.add(190, kRadio, 290, 326, "No", 0, kSecondLine);
  b.add(191, kUser, 332, 334, nullptr, 0, kSecondLine);
  row(49), b.add(192, kSpin, 158, 228), b.add(193, kStatic, 237, 302, "plus or minus"),
      b.add(194, kSpin, 307, 377);
  row(50), b.isIsNot(195, false), b.add(196, kPopup, 220, 358, nullptr, 726);
  row(51), b.minMax(197, 0);
  row(52), b.minMax(201, 0);
  row(53), b.add(205, kPopup, 158, 275, nullptr, 727), b.add(206, kPopup, 281, 370, nullptr, 728),
      b.add(207, kEdit, 374, 407);
  row(54), b.yesNo(208, false);
  row(55), b.minMax(211, 0);
  row(56), b.isIsNot(215, false), b.add(216, kPopup, 220, 350, nullptr, 729);
  row(57), b.minMax(217, 0);
  return b.rows;
}

// Built at the first call and never changed afterwards, so pointers to its entries stay valid; the
// table in byId depends on that.
const std::array<std::vector<EditorItem>, kAttributeCount>& editors() {
  static const auto rows = makeEditors();
  return rows;
}

// Two arrays indexed directly by item ID, so a look-up needs no search. IDs that belong to no
// editor hold a null item and kNoAttribute.
struct ById {
  std::array<const EditorItem*, panelitem::kLastEditor + 1> item{};
  std::array<int32_t, panelitem::kLastEditor + 1> attribute{};
};

const ById& byId() {
  static const ById table = [] {
    ById t;
    // Attribute 0 is a real one, so the zeros of the initialisation would claim unused IDs for it.
    t.attribute.fill(kNoAttribute);
    for (int32_t a = 0; a < kAttributeCount; ++a)
      for (const EditorItem& e : editors()[static_cast<size_t>(a)]) {
        // The ID is used as an index without a test, so an editor numbered above kLastEditor would
        // need that limit raised first.
        t.item[static_cast<size_t>(e.id)] = &e;
        t.attribute[static_cast<size_t>(e.id)] = a;
      }
    return t;
  }();
  return table;
}

}  // namespace

const std::vector<EditorItem>& editorItemsOf(int32_t attribute) {
  // Gives callers a list they can loop over for an attribute out of range; being static, it
  // outlives the returned reference.
  static const std::vector<EditorItem> none;
  if (attribute < 0 || attribute >= kAttributeCount) return none;
  return editors()[static_cast<size_t>(attribute)];
}

const EditorItem* editorItem(int32_t id) {
  // The range is tested before the table is read, so IDs of header, row or bottom items can be
  // passed and give null.
  if (id < panelitem::kFirstEditor || id > panelitem::kLastEditor) return nullptr;
  return byId().item[static_cast<size_t>(id)];
}

int32_t attributeOfEditor(int32_t id) {
  if (id < panelitem::kFirstEditor || id > panelitem::kLastEditor) return kNoAttribute;
  return byId().attribute[static_cast<size_t>(id)];
}

// Rows lower than 70 count as 70, so few criteria do not squeeze the panel. With rows of 50, the
// banner and the Replace section the height is 70 + 331 = 401; with the section closed it is 70 +
// 168 = 238. Without the banner, kBannerOffset comes off.
int32_t seekswapPanelHeight(int32_t rowsHeight, bool showReplace, bool banners) {
  return (std::max)(rowsHeight, 70) + (showReplace ? 331 : 168) - (banners ? 0 : kBannerOffset);
}

// Uses the same minimum of 70 as the height, which must stay so. The distance from this base to
// the panel's lower edge is then 289 - kBannerOffset with the Replace section and 126 -
// kBannerOffset without it, whatever the rows' height.
int32_t panelBottomBase(int32_t rowsHeight, bool banners) {
  return (std::max)(rowsHeight, 70) + 42 + (banners ? kBannerOffset : 0);
}

}  // namespace seekswap
