// The criteria rows on the panel: where each row and "add" popup goes, which editors
// show, the editors' values from the record and an edited value back into it.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "Panel_p.h"
#include "host/AIError.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/ViewState.h"
#include "products/shared/artkit/Outlines.h"
#include "seekswap/criteria/CriteriaPreviews.h"
#include "seekswap/criteria/CriteriaRows.h"
#include "seekswap/SeekswapUnits.h"

namespace seekswap {

namespace {

using namespace panel;

// Connects the search record with the criteria rows of the panel, in both directions.
// planCriteriaRows computes positions without touching the panel; layoutCriteriaRows applies them,
// fills the popups, shows each row's values and then has the bottom section laid out. fieldOf ties
// an editor's item id to a field of the record, and showValue and readPanelItem both go through
// it, so displaying and editing stay in step. After an edit, readPanelItem updates the dependent
// items itself and returns true only when the rows must be laid out again. Slots are computed
// before planning, as loadIntoPanel does for a replaced search.
bool expanded(const SearchCriteria& c, int32_t id) {
  if (id < 0 || id >= kAttributeCount || subAttributeCounts[static_cast<size_t>(id)] == 0)
    return false;
  // An attribute with sub-attributes other than the stroke is treated as the fill here, so a third
  // expandable attribute would need its own mode.
  const int32_t mode = id == kStrokeAttribute ? c.path_stroke_mode : c.path_fill_mode;
  return mode != kPaintNone && mode != kPaintMultiple;
}

// Without banners the rows start 16 higher, which is the kBannerOffset of the panel's height
// formula.
int32_t startY(bool banners) { return banners ? 58 : 42; }

// What an editor stores: its kind and the field behind it.
enum class Bind { None, Real, Whole, Flag, YesOf, Index, IsIndex, Effect, Text, Symbol };
// Only the pointer that belongs to the kind is set, and it points into the record itself. A Field
// therefore must not outlive the record, and the kind has to be checked before a pointer is
// followed.
struct Field {
  Bind kind = Bind::None;
  double* real = nullptr;
  int32_t* whole = nullptr;
  bool* flag = nullptr;
};

Field real(double& v) { return {Bind::Real, &v, nullptr, nullptr}; }
Field whole(int32_t& v) { return {Bind::Whole, nullptr, &v, nullptr}; }
Field flag(bool& v) { return {Bind::Flag, nullptr, nullptr, &v}; }
Field yes(bool& v) { return {Bind::YesOf, nullptr, nullptr, &v}; }
Field index(int32_t& v) { return {Bind::Index, nullptr, &v, nullptr}; }
Field is(bool& v) { return {Bind::IsIndex, nullptr, nullptr, &v}; }

// The one table from item id to stored field. Both radios of a pair name the same flag, for
// example 46 and 47, and the display and read code tell them apart by their text. Ids that store
// nothing, such as labels and the swatches 113 and 150, fall to the default and get Bind::None.
Field fieldOf(SearchCriteria& c, int32_t id) {
  switch (id) {
    case 41: return real(c.any_opacity_min);
    case 43: return real(c.any_opacity_max);
    case 44: return is(c.any_blendmode_is);
    case 45: return index(c.any_blendmode_mode);
    case 46:
    case 47: return yes(c.any_opacitymask);
    case 50: return real(c.any_linearextent_min);
    case 52: return real(c.any_linearextent_max);
    case 53:
    case 54: return yes(c.any_grouped);
    case 56:
    case 57: return yes(c.any_clipped);
    // The record holds an effect code while the popup's entries are in menu order, so this field
    // is translated in both directions instead of being bound as a plain index.
    case 59: return {Bind::Effect, nullptr, &c.any_effects_type, nullptr};
    case 60: return index(c.any_name_mode);
    // The name and the symbol carry no pointer: showValue and readPanelItem reach their character
    // arrays in the record directly.
    case 61: return {Bind::Text, nullptr, nullptr, nullptr};
    case 62:
    case 63: return yes(c.group_clipping);
    case 66: return whole(c.group_depth_min);
    case 68: return whole(c.group_depth_max);
    case 70: return whole(c.group_size_min);
    case 72: return whole(c.group_size_max);
    case 73: return index(c.group_members_mode);
    case 74: return index(c.group_members_kind);
    case 75:
    case 76: return yes(c.path_type_open);
    case 78: return index(c.path_compound_role);
    case 79:
    case 80: return yes(c.path_clipping);
    case 83: return whole(c.path_pointcount_min);
    case 85: return whole(c.path_pointcount_max);
    case 86:
    case 87: return yes(c.path_bezierhandles);
    case 90: return real(c.path_length_min);
    case 92: return real(c.path_length_max);
    case 93: return index(c.path_shape_type);
    case 94: return flag(c.path_shape_roundedcorners);
    case 96: return whole(c.path_shape_tolerance);
    case 98: return whole(c.path_shape_polygonsides_min);
    case 100: return whole(c.path_shape_polygonsides_max);
    case 102: return whole(c.path_shape_starpoints_min);
    case 104: return whole(c.path_shape_starpoints_max);
    case 106: return flag(c.path_geometry_allowscaling);
    case 107: return flag(c.path_geometry_allowrotation);
    case 108: return flag(c.path_geometry_allowreversal);
    case 110: return real(c.path_geometry_tolerance);
    case 111: return index(c.path_stroke_mode);
    case 112: return index(c.path_stroke_color_mode);
    case 114: return flag(c.path_stroke_color_useTint);
    case 115: return real(c.path_stroke_color_tintVal);
    case 116: return index(c.path_stroke_gradient_type);
    case 119: return is(c.path_stroke_gradientmode_is);
    case 120: return index(c.path_stroke_gradientmode_mode);
    case 121: return is(c.path_stroke_pattern_is);
    case 125: return real(c.path_stroke_weight_min);
    case 127: return real(c.path_stroke_weight_max);
    case 128: return is(c.path_stroke_cap_is);
    case 129: return index(c.path_stroke_cap_mode);
    case 130: return is(c.path_stroke_join_is);
    case 131: return index(c.path_stroke_join_mode);
    case 132: return is(c.path_stroke_alignment_is);
    case 133: return index(c.path_stroke_alignment_mode);
    case 134:
    case 135: return yes(c.path_stroke_dashed_yes);
    case 137: return index(c.path_stroke_arrowheads_type);
    case 138:
    case 139: return yes(c.path_stroke_vw_yes);
    case 141: return index(c.path_stroke_brush_type);
    case 143: return real(c.path_stroke_opacity_min);
    case 145: return real(c.path_stroke_opacity_max);
    case 146: return is(c.path_stroke_blendmode_is);
    case 147: return index(c.path_stroke_blendmode_mode);
    case 148: return index(c.path_fill_mode);
    case 149: return index(c.path_fill_color_mode);
    case 151: return flag(c.path_fill_color_useTint);
    case 152: return real(c.path_fill_color_tintVal);
    case 153: return index(c.path_fill_gradient_type);
    case 156: return is(c.path_fill_pattern_is);
    case 160: return real(c.path_fill_opacity_min);
    case 162: return real(c.path_fill_opacity_max);
    case 163: return is(c.path_fill_blendmode_is);
    case 164: return index(c.path_fill_blendmode_mode);
    case 165: return index(c.guide_type_type);
    case 167: return real(c.raster_resolution_min);
    case 169: return real(c.raster_resolution_max);
    case 171: return whole(c.raster_pixelwidth_min);
    case 173: return whole(c.raster_pixelwidth_max);
    case 175: return whole(c.raster_pixelheight_min);
    case 177: return whole(c.raster_pixelheight_max);
    case 178: return is(c.raster_format_is);
    case 179: return index(c.raster_format_type);
    case 180: return is(c.linked_type_is);
    case 181: return index(c.linked_type_type);
    case 182: return is(c.symbol_instance_is);
    case 183: return {Bind::Symbol, nullptr, nullptr, nullptr};
    case 185: return real(c.symbol_scaling_min);
    case 187: return real(c.symbol_scaling_max);
    case 188: return flag(c.symbol_scaling_anamorphic);
    case 189:
    case 190: return yes(c.symbol_scaling_anamorphic_yes);
    case 192: return real(c.symbol_rotation_base);
    case 194: return real(c.symbol_rotation_tolerance);
    case 195: return is(c.text_type_is);
    case 196: return index(c.text_type_type);
    case 198: return whole(c.mesh_columnsize_min);
    case 200: return whole(c.mesh_columnsize_max);
    case 202: return whole(c.mesh_rowsize_min);
    case 204: return whole(c.mesh_rowsize_max);
    case 205: return index(c.blend_spacing_type);
    case 206: return index(c.blend_spacing_stepmode);
    case 207: return whole(c.blend_spacing_stepcount);
    case 208:
    case 209: return yes(c.blend_spline_yes);
    case 212: return whole(c.livepaint_size_min);
    case 214: return whole(c.livepaint_size_max);
    case 215: return is(c.envelope_type_is);
    case 216: return index(c.envelope_type_type);
    case 218: return whole(c.symbolset_size_min);
    case 220: return whole(c.symbolset_size_max);
    default: return {};
  }
}

// The first radio of a yes/no pair: the second's id less one ("Open"/"Closed" alike).
bool isSecondRadio(int32_t id) {
  // The label text decides which radio is the second, so a pair with other words than "No" or
  // "Closed" would have both of its radios treated as the first.
  const EditorItem* e = editorItem(id);
  return e != nullptr && e->text != nullptr &&
         (std::string(e->text) == "No" || std::string(e->text) == "Closed");
}

// Values outside the effect range are the same in the record and in the menu and pass through
// unchanged. Inside the range, effectCodeToMenu and effectMenuToCode must be inverses, or an
// effect would change merely by being shown and read back.
int32_t effectEntryOf(int32_t code) {
  if (code < kFirstEffectCode || code > kLastEffectCode) return code;
  return effectCodeToMenu[static_cast<size_t>(code - kFirstEffectCode)];
}
int32_t effectCodeOfEntry(int32_t entry) {
  if (entry < kFirstEffectCode || entry > kLastEffectCode) return entry;
  return effectMenuToCode[static_cast<size_t>(entry - kFirstEffectCode)];
}

// Stops at the first zero or at the limit, so an array filled to its last unit without a
// terminator is still read within its bounds.
std::u16string nameOf(const char16_t* units, size_t limit) {
  size_t n = 0;
  while (n < limit && units[n] != 0) ++n;
  return {units, n};
}

bool isCustom(const SearchColor& colour) { return colour.customColor != nullptr; }

// A colour row's swatch, use-tint box and tint field (from its mode popup `first`): no
// swatch for "Any process" and "Any spot", the tint only for a swatch colour.
void showColourItems(ADMDialogRef panel, int32_t first, int32_t mode, const SearchColor& colour) {
  // The three items follow the mode popup by id. With first 112 these are swatch 113, tint box 114
  // and tint field 115; in modes 4 and 5 all three are hidden, whatever colour is stored.
  const bool anyKind = mode == 4 || mode == 5;
  showItem(panel, first + 1, !anyKind);
  showItem(panel, first + 2, !anyKind && isCustom(colour));
  showItem(panel, first + 3, !anyKind && isCustom(colour));
}

void showValue(ADMDialogRef panel, SearchCriteria& c, int32_t id) {
  ADMItemRef item = itemOf(panel, id);
  if (item == nullptr) return;
  const Field f = fieldOf(c, id);
  switch (f.kind) {
    case Bind::Real: admItemSuite->SetRealValue(item, *f.real); break;
    case Bind::Whole: admItemSuite->SetIntValue(item, *f.whole); break;
    case Bind::Flag: admItemSuite->SetBooleanValue(item, *f.flag); break;
    case Bind::YesOf:
      // The second radio shows the opposite of the flag, so with a false flag "No" is on and "Yes"
      // is off.
      admItemSuite->SetBooleanValue(item, isSecondRadio(id) ? !*f.flag : *f.flag);
      break;
    case Bind::Index: selectEntryIndex(item, *f.whole); break;
    // In an is/is-not popup entry 0 stands for true, so a true flag selects entry 0 and a false
    // one entry 1. Reading the popup back uses the same order.
    case Bind::IsIndex: selectEntryIndex(item, *f.flag ? 0 : 1); break;
    case Bind::Effect: selectEntryIndex(item, effectEntryOf(*f.whole)); break;
    case Bind::Text: {
      const std::u16string name = nameOf(c.any_name_string.data(), c.any_name_string.size());
      admItemSuite->SetTextW(item, name.c_str());
      break;
    }
    // Nothing is set for the symbol popup here, because its list has to be filled first;
    // showRowValues does both for that row.
    case Bind::Symbol:
    case Bind::None: break;
  }
}

void setAddAttributePopup(ADMItemRef popup, int32_t parent) {
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  // Entry 0 becomes the title with id -1 and entry 1 a separator with id 0. The attributes are
  // appended behind them by fillAttributePopup, so this has to run first.
  const char* title = parent == kNoAttribute       ? "Add Attribute"
                      : parent == kStrokeAttribute ? "Add Stroke Attribute"
                      : parent == kFillAttribute   ? "Add Fill Attribute"
                                                   : nullptr;
  ADMRect r{};
  admItemSuite->GetBoundsRect(popup, &r);
  // The same popup item can carry an attribute in one layout and an add list in the next, so its
  // width is set each time: 100 for top-level attributes, 128 for the longer stroke and fill
  // titles.
  r.right = r.left + (parent == kNoAttribute ? 100 : 128);
  admItemSuite->SetBoundsRect(popup, &r);
  ADMEntryRef first = admListSuite->InsertEntry(list, 0);
  if (title != nullptr) admEntrySuite->SetText(first, title);
  admEntrySuite->SetID(first, -1);
  admEntrySuite->Select(first, true);
  ADMEntryRef separator = admListSuite->InsertEntry(list, 1);
  admEntrySuite->MakeSeparator(separator, true);
  admEntrySuite->SetID(separator, 0);
}

void appendEntry(ADMListRef list, int32_t id, bool selected) {
  ADMEntryRef e = admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list));
  const std::u16string name(attributeNames[static_cast<size_t>(id)]);
  admEntrySuite->SetTextW(e, name.c_str());
  // The entry's id is the attribute id, which keeps an entry identifiable even though its position
  // shifts as listed attributes are left out.
  admEntrySuite->SetID(e, id);
  if (selected) admEntrySuite->Select(e, true);
}

bool listed(const SearchCriteria& c, int32_t id) {
  return std::find(c.attribute_ids.begin(), c.attribute_ids.end(), id) != c.attribute_ids.end();
}

// Offers what the row could become: its own attribute, selected, and those not yet listed, so that
// no attribute can be chosen twice. An add popup passes kNoAttribute as ownId, and nothing is
// selected here. The attribute tables end at the first kNoAttribute.
void fillAttributePopup(const SearchCriteria& c, ADMItemRef popup, int32_t ownId, int32_t parent) {
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr) return;
  if (parent != kNoAttribute) {
    for (int32_t id : subAttributes[static_cast<size_t>(parent)]) {
      if (id == kNoAttribute) break;
      // The row's own attribute is appended without asking isSubRowAllowed; otherwise a listed
      // sub-row could be missing from its own popup.
      if (id == ownId) appendEntry(list, id, true);
      else if (isSubRowAllowed(c, id) && !listed(c, id)) appendEntry(list, id, false);
    }
    return;
  }
  int32_t added = 0;
  const auto& own = kindAttributes[static_cast<size_t>(c.art_kind)];
  for (int32_t id : own) {
    if (id == kNoAttribute) break;
    if (id == ownId || !listed(c, id)) {
      appendEntry(list, id, id == ownId);
      ++added;
    }
  }
  // The separator is added only when attributes of the art kind stand above it, so the list does
  // not start with a stray line once they are all in use.
  if (own[0] != kNoAttribute && added > 0) {
    ADMEntryRef s = admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list));
    admEntrySuite->MakeSeparator(s, true);
    admEntrySuite->SetID(s, 0);
  }
  for (int32_t id : anyAttributes) {
    if (id == kNoAttribute) break;
    if (id == ownId || !listed(c, id)) appendEntry(list, id, id == ownId);
  }
}

void clearList(ADMItemRef popup) {
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
}

void setPopupWidth(ADMItemRef popup, int32_t width) {
  if (popup == nullptr) return;
  ADMRect r{};
  admItemSuite->GetBoundsRect(popup, &r);
  r.right = r.left + width;
  admItemSuite->SetBoundsRect(popup, &r);
}

// Shows an attribute's editors at its line, the mode-dependent ones as the record says.
void placeRowItems(ADMDialogRef panel, const SearchCriteria& c, int32_t attribute, int32_t top) {
  // All editors of the attribute are shown first, and the switch below then hides those the
  // record's modes rule out. The reverse order would bring the hidden ones back.
  for (const EditorItem& e : editorItemsOf(attribute)) {
    placeItem(panel, e.id, top + e.top, e.height);
    showItem(panel, e.id, true);
  }
  const auto colourRow = [&](int32_t first, int32_t mode, const SearchColor& colour, bool useTint) {
    showColourItems(panel, first, mode, colour);
    // Visibility and enabling are separate: the tint field may be visible for a swatch colour and
    // still be disabled while its box is off.
    enableItem(panel, first + 3, useTint);
  };
  switch (attribute) {
    // The text field is needed only for name modes above 1; modes 0 and 1 hide it.
    case 7: showItem(panel, 61, c.any_name_mode > 1); break;
    case 18:
      // Ids 97 to 100 belong to shape type 4 and ids 101 to 104 to type 5, so at most one of the
      // two groups is visible. readPanelItem repeats this rule when popup 93 changes.
      for (int32_t id = 97; id <= 100; ++id) showItem(panel, id, c.path_shape_type == 4);
      for (int32_t id = 101; id <= 104; ++id) showItem(panel, id, c.path_shape_type == 5);
      break;
    case 21:
      colourRow(112, c.path_stroke_color_mode, c.path_stroke_color_def,
                c.path_stroke_color_useTint);
      break;
    case 36:
      colourRow(149, c.path_fill_color_mode, c.path_fill_color_def, c.path_fill_color_useTint);
      break;
    case 22:
      // The gradient reference, button and name, is visible for types 0 and 1 only. The fill row
      // below follows the same rule.
      showItem(panel, 117, c.path_stroke_gradient_type < 2);
      showItem(panel, 118, c.path_stroke_gradient_type < 2);
      break;
    case 37:
      showItem(panel, 154, c.path_fill_gradient_type < 2);
      showItem(panel, 155, c.path_fill_gradient_type < 2);
      break;
    case 53:
      showItem(panel, 206, c.blend_spacing_type == 1);
      showItem(panel, 207, c.blend_spacing_type == 1);
      break;
    default: break;
  }
}

void showReferenceName(ADMDialogRef panel, int32_t labelId, const SearchColor& reference) {
  std::u16string name = nameOf(reference.name.data(), reference.name.size());
  // An empty name means that no reference has been picked, and the placeholder goes into the label
  // only, not into the record.
  if (name.empty()) name = u"(Undefined)";
  if (ADMItemRef label = itemOf(panel, labelId)) {
    admItemSuite->SetTextW(label, name.c_str());
    admItemSuite->Enable(label, true);
  }
  // The item just before the label belongs to it, for example 117 to label 118, and is enabled
  // whether or not a reference exists.
  enableItem(panel, labelId - 1, true);
}

void showSwatchTip(ADMDialogRef panel, int32_t id, const SearchColor& colour) {
  if (ADMItemRef swatch = itemOf(panel, id)) {
    const std::u16string name = nameOf(colour.name.data(), colour.name.size());
    admItemSuite->SetTipStringW(swatch, name.c_str());
    // The swatch keeps the address of the colour, not a copy. The record passed in must therefore
    // stay where it is for as long as the item can use that address, so a temporary copy would not
    // do.
    admItemSuite->SetUserData(swatch, reinterpret_cast<intptr_t>(&colour));
    admItemSuite->Invalidate(swatch);
  }
}

// The document's symbols' names in document order, each cut to 62 units.
std::vector<std::u16string> documentSymbolNames() {
  std::vector<std::u16string> names;
  int32_t count = 0;
  if (qxartkit::sAISymbol == nullptr || qxartkit::sAISymbol->CountSymbols(&count) != 0)
    return names;
  for (int32_t i = 0; i < count; ++i) {
    HostPatternHandle symbol = nullptr;
    // Symbols that cannot be fetched or named are skipped, so a position in the result may differ
    // from the symbol's index in the document.
    if (qxartkit::sAISymbol->GetNthSymbol(i, &symbol) != 0 || symbol == nullptr) continue;
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
    // Failing to create the string raises an error and does not merely shorten the list.
    if (name.get() == nullptr) throw ai::Error(hosterr::kCantHappen);
    if (qxartkit::sAISymbol->GetSymbolName(symbol, name.get()) != 0) continue;
    const char16_t* text = nullptr;
    int32_t length = 0;
    if (sAIUnicodeString->GetUTF16(name.get(), &text, &length) != 0 || text == nullptr) continue;
    names.emplace_back(
        text, static_cast<size_t>((std::min)(length, static_cast<int32_t>(kHostNameUnits))));
  }
  return names;
}

}  // namespace

void fillSymbolList(ADMDialogRef panel, SearchCriteria& c) {
  ADMItemRef popup = itemOf(panel, panelitem::kSymbolList);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr) return;
  // The names are gathered before the old entries are removed, so an error thrown while reading
  // them leaves the popup's list as it was.
  const std::vector<std::u16string> names = documentSymbolNames();
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  const std::u16string wanted =
      nameOf(c.symbol_instance_name.data(), c.symbol_instance_name.size());
  int32_t id = 0;
  // A search saved in another document still shows its symbol.
  if (!wanted.empty() && std::find(names.begin(), names.end(), wanted) == names.end()) {
    ADMEntryRef e = admListSuite->InsertEntry(list, 0);
    admEntrySuite->SetTextW(e, wanted.c_str());
    // Ids simply count the entries from 0. With the search's own symbol added in front, the
    // document's first symbol gets id 1 instead of 0.
    admEntrySuite->SetID(e, id++);
  }
  for (const std::u16string& name : names) {
    ADMEntryRef e = admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list));
    admEntrySuite->SetTextW(e, name.c_str());
    admEntrySuite->SetID(e, id++);
  }
  // A search without a symbol takes over the document's first one, so the record agrees with the
  // entry the popup will show. This makes filling the list change the record.
  if (wanted.empty() && !names.empty()) {
    c.symbol_instance_name.fill(0);
    pluginbase::copyUTF16(names.front().c_str(), c.symbol_instance_name.data(), kHostNameUnits);
  }
}

void selectSymbolEntry(ADMDialogRef panel, const SearchCriteria& c) {
  ADMItemRef popup = itemOf(panel, panelitem::kSymbolList);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr) return;
  const std::u16string wanted =
      nameOf(c.symbol_instance_name.data(), c.symbol_instance_name.size());
  // Entry 0 is the fallback both for an empty name and for a name that is not in the list.
  int32_t chosen = 0;
  const int32_t n = admListSuite->NumberOfEntries(list);
  for (int32_t i = 0; !wanted.empty() && i < n; ++i) {
    char16_t text[64] = {};
    admEntrySuite->GetTextW(admListSuite->IndexEntry(list, i), text, 64);
    if (wanted == text) {
      chosen = i;
      break;
    }
  }
  selectEntryIndex(popup, chosen);
}

// Works in two passes: the first decides where the add popups of expanded rows belong, the second
// walks the list and adds up heights. For one unexpanded row of height h with banners, the line is
// at 58, the add popup at 58 + h + 9, and the height is h + 36. The slots come from c.row_slots,
// which must match the current list.
RowPlan planCriteriaRows(const SearchCriteria& c, bool banners) {
  RowPlan plan;
  const int32_t start = startY(banners);
  plan.lineTops.assign(c.attribute_ids.size(), 0);
  if (c.attribute_ids.empty()) {
    // An empty list shows just the add popup at the starting line. The height stays 0, and the
    // panel height formula raises anything below 70 to 70.
    plan.slots[0] = {true, start, kNoAttribute, kNoAttribute, -1, true};
    return plan;
  }
  // The add-sub popups of the first two expanded rows: slot, parent, owner (list position).
  struct AddSub {
    int32_t slot = -1, parent = kNoAttribute, owner = -1;
  };
  AddSub addSub[2];
  int32_t expandedSeen = 0;
  for (size_t k = 0; k < c.attribute_ids.size() && expandedSeen < 2; ++k) {
    const int32_t id = c.attribute_ids[k];
    if (isSubAttribute(id) || !expanded(c, id)) continue;
    const int32_t base = expandedSeen == 0 ? kFirstSubSlot : kSecondSubSlot;
    int32_t owner = static_cast<int32_t>(k), count = 0;
    // The sub-rows directly behind their parent are counted, and the owner moves to the last of
    // them. A parent at position 3 with sub-rows at 4 and 5 gives owner 5 and count 2, so the
    // popup takes slot base + 2 and appears below position 5.
    for (size_t j = k + 1; j < c.attribute_ids.size() && isSubAttribute(c.attribute_ids[j]); ++j) {
      owner = static_cast<int32_t>(j);
      ++count;
    }
    // With kMaxSubRows sub-rows there is no free slot left, so no popup is planned. The row still
    // counts as expanded, which keeps the next one on the second group of slots.
    if (count < kMaxSubRows) addSub[expandedSeen] = {base + count, id, owner};
    ++expandedSeen;
  }
  int32_t sum = 0, tops = 0;
  for (size_t k = 0; k < c.attribute_ids.size(); ++k) {
    const int32_t id = c.attribute_ids[k];
    const int32_t slot = k < c.row_slots.size() ? c.row_slots[k] : -1;
    // The gap goes before each top-level row except the first. Sub-rows follow their parent
    // without a gap and are not counted in tops.
    if (!isSubAttribute(id) && tops++ > 0) sum += kTopRowGap;
    plan.lineTops[k] = start + sum;
    // A row without a valid slot gets no popup or buttons of its own, but its line top and height
    // are still counted, so the rows below keep their place.
    if (slot >= 0 && slot < 9) plan.slots[static_cast<size_t>(slot)] = {true, start + sum, id};
    sum += attributeRowHeights[static_cast<size_t>(id)];
    for (const AddSub& a : addSub)
      if (a.slot >= 0 && a.owner == static_cast<int32_t>(k)) {
        // The owner's position is kept as addAfter, so a new sub-row can be inserted behind the
        // existing ones of the same parent.
        plan.slots[static_cast<size_t>(a.slot)] = {true,     start + sum, kNoAttribute,
                                                   a.parent, a.owner,     true};
        sum += kAddRowHeight;
      }
  }
  // The top-level add popup uses the slot after the last top row, so two top rows put it in slot
  // 2. When kMaxTopRows is reached it disappears along with its gap.
  if (tops < kMaxTopRows) {
    sum += kTopRowGap;
    plan.slots[static_cast<size_t>(tops)] = {true,         start + sum, kNoAttribute,
                                             kNoAttribute, -1,          true};
    sum += kAddRowHeight;
  }
  plan.height = sum;
  return plan;
}

void showRowValues(ADMDialogRef panel, const SearchCriteria& c, int32_t attribute) {
  // The const is cast away because fieldOf hands out writable pointers and fillSymbolList may
  // store a default symbol name. The object passed in must therefore not itself be a constant one.
  auto& m = const_cast<SearchCriteria&>(c);
  for (const EditorItem& e : editorItemsOf(attribute)) showValue(panel, m, e.id);
  switch (attribute) {
    // The rounded-corners box is disabled for shape types 1 and 3, but its stored flag is left
    // alone and returns when another type is chosen.
    case 18: enableItem(panel, 94, c.path_shape_type != 1 && c.path_shape_type != 3); break;
    case 21: showSwatchTip(panel, 113, c.path_stroke_color_def); break;
    case 36: showSwatchTip(panel, 150, c.path_fill_color_def); break;
    case 22: showReferenceName(panel, 118, c.path_stroke_gradient_def); break;
    case 24: showReferenceName(panel, 123, c.path_stroke_pattern_def); break;
    case 37: showReferenceName(panel, 155, c.path_fill_gradient_def); break;
    case 38: showReferenceName(panel, 158, c.path_fill_pattern_def); break;
    case 47:
      // Filling comes first because it may write the symbol name that the selection then looks
      // for.
      fillSymbolList(panel, m);
      selectSymbolEntry(panel, c);
      break;
    case 48:
      enableItem(panel, 189, c.symbol_scaling_anamorphic);
      enableItem(panel, 190, c.symbol_scaling_anamorphic);
      break;
    default: break;
  }
}

bool readPanelItem(ADMDialogRef panel, SearchCriteria& c, int32_t id) {
  ADMItemRef item = itemOf(panel, id);
  // Id 40 is refused as well as everything outside the editors, so the ids that reach the table
  // are 41 to 220.
  if (item == nullptr || id <= panelitem::kFirstEditor || id > panelitem::kLastEditor) return false;
  const Field f = fieldOf(c, id);
  switch (f.kind) {
    case Bind::Real: *f.real = admItemSuite->GetRealValue(item); break;
    // The field is read as a real number and floored after adding 0.01, so 2.995 becomes 3 while
    // 2.5 becomes 2. The small addition keeps a value just under a whole number from losing one.
    case Bind::Whole:
      *f.whole = static_cast<int32_t>(std::floor(admItemSuite->GetRealValue(item) + 0.01));
      break;
    case Bind::Flag: *f.flag = admItemSuite->GetBooleanValue(item) != 0; break;
    case Bind::YesOf: {
      // Either radio reads the state of the pair's first.
      ADMItemRef first = isSecondRadio(id) ? itemOf(panel, id - 1) : item;
      *f.flag = first != nullptr && admItemSuite->GetBooleanValue(first) != 0;
      break;
    }
    // A negative index, as for a popup without an active entry, is stored as 0, so the record does
    // not keep a negative mode.
    case Bind::Index: *f.whole = (std::max)(activeEntryIndex(item), 0); break;
    case Bind::IsIndex: *f.flag = activeEntryIndex(item) == 0; break;
    case Bind::Effect: *f.whole = effectCodeOfEntry((std::max)(activeEntryIndex(item), 0)); break;
    case Bind::Text: {
      // The array is zeroed and one unit is held back from the length, so the stored name ends in
      // a zero even when the text fills the field.
      c.any_name_string.fill(0);
      admItemSuite->GetTextW(item, c.any_name_string.data(),
                             static_cast<int32_t>(c.any_name_string.size() - 1));
      break;
    }
    case Bind::Symbol: {
      c.symbol_instance_name.fill(0);
      ADMListRef list = admItemSuite->GetList(item);
      ADMEntryRef e = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
      if (e != nullptr)
        admEntrySuite->GetTextW(e, c.symbol_instance_name.data(),
                                static_cast<int32_t>(c.symbol_instance_name.size() - 1));
      break;
    }
    // Swatches and reference buttons store nothing here, yet they still go on to the follow-up
    // switch, where their names, tips and tint items are refreshed.
    case Bind::None: break;
  }
  const auto colourMode = [&](int32_t first, int32_t mode, const SearchColor& colour,
                              bool& useTint) {
    showColourItems(panel, first, mode, colour);
    // Choosing mode 2 or 3 turns the tint on if it was off, in the record, the box and the field's
    // enabling alike. This happens only on an edit; laying out a stored search does not alter its
    // tint flag.
    if ((mode == 2 || mode == 3) && !useTint) {
      useTint = true;
      if (ADMItemRef box = itemOf(panel, first + 2)) admItemSuite->SetBooleanValue(box, true);
      enableItem(panel, first + 3, true);
    }
  };
  const auto swatchPicked = [&](int32_t swatchId, SearchColor& colour, bool& useTint,
                                double& tint) {
    showSwatchTip(panel, swatchId, colour);
    const bool custom = isCustom(colour);
    // A swatch that brings its own tint passes it on as per cent, so 0.4 fills the field with 40
    // and switches the box on. A tint of exactly 1.0 leaves the previous tint setting as it was.
    if (custom && colour.tint != 1.0) {
      useTint = true;
      tint = colour.tint * 100;
      if (ADMItemRef box = itemOf(panel, swatchId + 1)) admItemSuite->SetBooleanValue(box, true);
      if (ADMItemRef field = itemOf(panel, swatchId + 2)) admItemSuite->SetRealValue(field, tint);
      enableItem(panel, swatchId + 2, true);
    }
    showItem(panel, swatchId + 1, custom);
    showItem(panel, swatchId + 2, custom);
  };
  switch (id) {
    case 60:
      showItem(panel, 61, c.any_name_mode > 1);
      // The field may have been hidden until now, so its text is set again from the record when it
      // appears.
      if (c.any_name_mode > 1) showValue(panel, c, 61);
      break;
    case 93:
      enableItem(panel, 94, c.path_shape_type != 1 && c.path_shape_type != 3);
      for (int32_t k = 97; k <= 100; ++k) showItem(panel, k, c.path_shape_type == 4);
      for (int32_t k = 101; k <= 104; ++k) showItem(panel, k, c.path_shape_type == 5);
      break;
    case 111:
    case 148:
      // The paint mode decides whether the stroke or fill row is expanded, so its sub-rows and
      // slots may change. computeRowSlots is called here only when removeOrphanSubRows answers
      // false. The result true tells the caller to lay the rows out again, which nothing else in
      // this function does.
      if (!removeOrphanSubRows(c)) computeRowSlots(c);
      return true;
    case 112:
      colourMode(112, c.path_stroke_color_mode, c.path_stroke_color_def,
                 c.path_stroke_color_useTint);
      break;
    case 149:
      colourMode(149, c.path_fill_color_mode, c.path_fill_color_def, c.path_fill_color_useTint);
      break;
    case 113:
      swatchPicked(113, c.path_stroke_color_def, c.path_stroke_color_useTint,
                   c.path_stroke_color_tintVal);
      break;
    case 150:
      swatchPicked(150, c.path_fill_color_def, c.path_fill_color_useTint,
                   c.path_fill_color_tintVal);
      break;
    case 114: enableItem(panel, 115, c.path_stroke_color_useTint); break;
    case 151: enableItem(panel, 152, c.path_fill_color_useTint); break;
    case 116:
      showItem(panel, 117, c.path_stroke_gradient_type < 2);
      showItem(panel, 118, c.path_stroke_gradient_type < 2);
      break;
    case 153:
      showItem(panel, 154, c.path_fill_gradient_type < 2);
      showItem(panel, 155, c.path_fill_gradient_type < 2);
      break;
    case 117: showReferenceName(panel, 118, c.path_stroke_gradient_def); break;
    case 122: showReferenceName(panel, 123, c.path_stroke_pattern_def); break;
    case 154: showReferenceName(panel, 155, c.path_fill_gradient_def); break;
    case 157: showReferenceName(panel, 158, c.path_fill_pattern_def); break;
    case 188:
      enableItem(panel, 189, c.symbol_scaling_anamorphic);
      enableItem(panel, 190, c.symbol_scaling_anamorphic);
      break;
    case 205:
      showItem(panel, 206, c.blend_spacing_type == 1);
      showItem(panel, 207, c.blend_spacing_type == 1);
      break;
    default: break;
  }
  return false;
}

// Brings the whole upper part of the panel into line with the record. It can run any number of
// times, since every slot is either hidden or rebuilt, and the slots in the record must be current
// beforehand.
void layoutCriteriaRows(ADMDialogRef panel) {
  SeekswapPlugin* p = seekswapPlugin();
  if (p == nullptr || panel == nullptr) return;
  SearchCriteria& c = p->searches.panelCriteria;
  const bool banners = p->prefs.suite.panelBanners;
  for (int32_t id : {1, 2, 3, 4, 5, 6, 997}) showItem(panel, id, true);
  for (int32_t id = 900; id <= 908; ++id) showItem(panel, id, true);
  selectEntryIndex(itemOf(panel, panelitem::kKind), c.art_kind);
  selectEntryIndex(itemOf(panel, panelitem::kWithin), p->prefs.panelSearchWithin);
  const RowPlan plan = planCriteriaRows(c, banners);
  // Editors of attributes without a row are hidden.
  for (int32_t a = 0; a < kAttributeCount; ++a)
    if (!listed(c, a))
      for (const EditorItem& e : editorItemsOf(a)) showItem(panel, e.id, false);
  for (int32_t s = 0; s < 9; ++s) {
    // Each slot owns three items at fixed offsets: slot 2 has minus button 12, popup 22 and
    // eyedropper 32.
    const RowSlotPlan& slot = plan.slots[static_cast<size_t>(s)];
    const int32_t minus = panelitem::kFirstMinus + s, popupId = panelitem::kFirstPopup + s,
                  eyedropper = panelitem::kFirstEyedropper + s;
    ADMItemRef popup = itemOf(panel, popupId);
    if (!slot.shown) {
      for (int32_t id : {minus, popupId, eyedropper}) showItem(panel, id, false);
      continue;
    }
    placeItem(panel, popupId, slot.top, 21);
    // The popup may still hold the entries of another attribute or an add list from the last
    // layout, and fillAttributePopup only appends.
    clearList(popup);
    if (slot.addPopup) {
      showItem(panel, minus, false);
      showItem(panel, eyedropper, false);
      setAddAttributePopup(popup, slot.addParent);
      fillAttributePopup(c, popup, kNoAttribute, slot.addParent);
      // The popup carries the list position behind which a new sub-row goes; the top-level add
      // popup carries -1.
      admItemSuite->SetUserData(popup, slot.addAfter);
    } else {
      placeItem(panel, minus, slot.top, 20);
      placeItem(panel, eyedropper, slot.top, 20);
      showItem(panel, minus, true);
      showItem(panel, eyedropper, true);
      setPopupWidth(popup, 100);
      fillAttributePopup(c, popup, slot.attribute,
                         attributeParents[static_cast<size_t>(slot.attribute)]);
      // Resetting to -1 matters because the same item may have been an add popup before and would
      // otherwise keep its old insert position.
      admItemSuite->SetUserData(popup, -1);
    }
    showItem(panel, popupId, true);
  }
  for (size_t k = 0; k < c.attribute_ids.size(); ++k) {
    // Placing shows the editors and applies the mode rules, after which the values are filled in.
    // Both use the index k, because lineTops is ordered by list position and not by slot.
    placeRowItems(panel, c, c.attribute_ids[k], plan.lineTops[k]);
    showRowValues(panel, c, c.attribute_ids[k]);
  }
  // The height has to be recorded before the bottom section is laid out, since that section
  // follows the rows' height.
  p->criteriaRowsHeight = plan.height;
  layoutPanelBottom(panel);
  admDialogSuite->Invalidate(panel);
}

void refreshUnitItems(ADMDialogRef panel) {
  if (panel == nullptr) return;
  const auto integer = [](const char* key, int32_t fallback) {
    int32_t v = fallback;
    if (sAIPreference == nullptr || sAIPreference->GetIntegerPreference(nullptr, key, &v) != 0)
      v = fallback;
    return v;
  };
  int16_t ruler = 0;
  // The document's ruler units win. The preference is consulted when no document is open, the
  // suite is missing or the query fails.
  const FieldUnits& length = qxshared::documentOpen() && sAIDocument != nullptr &&
                                     sAIDocument->GetDocumentRulerUnits(&ruler) == 0
                                 ? lengthUnitsOfDocument(ruler)
                                 : lengthUnitsOfRulerType(integer("rulerType", kDefaultRulerType));
  const FieldUnits& stroke = strokeUnitsOf(integer("strokeUnits", kDefaultStrokeUnits));
  // An absent preference is reported as no value instead of 0, so incrementsOf can tell a missing
  // increment from one that was set to zero.
  const auto preference = [](const char* key) -> std::optional<double> {
    double v = 0;
    if (sAIPreference != nullptr && sAIPreference->GetRealPreference("Seekswap", key, &v) == 0)
      return v;
    return std::nullopt;
  };
  const auto format = [&](int32_t id, const FieldUnits& units) {
    ADMItemRef item = itemOf(panel, id);
    if (item == nullptr) return;
    const Increments steps = incrementsOf(units, preference);
    admItemSuite->SetUnits(item, units.unit);
    admItemSuite->ShowUnits(item, true);
    admItemSuite->SetPrecision(item, units.decimals);
    admItemSuite->SetSmallIncrement(item, steps.small);
    admItemSuite->SetLargeIncrement(item, steps.large);
    // The shown text is formatted when the value is set: set it again in the new units.
    if (SeekswapPlugin* plugin = seekswapPlugin()) {
      // The value comes from the record and not from the item, so changing units neither rounds
      // the stored number nor picks up unread text.
      const Field f = fieldOf(plugin->searches.panelCriteria, id);
      if (f.kind == Bind::Real) admItemSuite->SetRealValue(item, *f.real);
    }
  };
  for (int32_t id : {50, 52, 90, 92, 110}) format(id, length);
  for (int32_t id : {125, 127}) format(id, stroke);
}

// Run this when the record has been replaced as a whole. The slots are recomputed first because
// the layout at the end reads them, and the units are set before the values are shown. The preview
// images are redrawn here because the row layout does not render them.
void loadIntoPanel(ADMDialogRef panel) {
  SeekswapPlugin* p = seekswapPlugin();
  if (p == nullptr) return;
  SearchCriteria& c = p->searches.panelCriteria;
  computeRowSlots(c);
  renderGeometryPreview(geometryPreviewPieces(c), p->images[1], p->images[2]);
  refreshUnitItems(panel);
  renderSwatchPreview(c.path_stroke_gradient_def.color, p->images[3], panel::swatchBackground());
  renderSwatchPreview(c.path_stroke_pattern_def.color, p->images[4], panel::swatchBackground());
  renderSwatchPreview(c.path_fill_gradient_def.color, p->images[5], panel::swatchBackground());
  renderSwatchPreview(c.path_fill_pattern_def.color, p->images[6], panel::swatchBackground());
  if (ADMItemRef chip = itemOf(panel, panelitem::kGeometryChip)) {
    // The tip describes the geometry of the new search, and the chip is invalidated so that it is
    // drawn again with the images rendered above.
    admItemSuite->SetTipString(chip, describeGeometry(c).c_str());
    admItemSuite->Invalidate(chip);
  }
  layoutCriteriaRows(panel);
}

}  // namespace seekswap
