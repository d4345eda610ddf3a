// The Quick Separations ink list (item 148): its entries drawn and tracked (the eye column,
// Alt to show one plate alone) and the list filled from the document's inks.
#include "OutputPreviewDialog_p.h"

#include <span>

namespace huefinder::opdialog {

// The preview pointer hangs on the list, where fillInkList puts it, because an entry's own user
// data is taken by its ink index or header value. The pointer is borrowed.
SOutputPreview* listOwner(ADMEntryRef entry) {
  ADMListRef list = admEntrySuite->GetList(entry);
  return list != nullptr ? reinterpret_cast<SOutputPreview*>(admListSuite->GetUserData(list))
                         : nullptr;
}

// Paints the background before looking for the owner, so a row without one still comes out white.
// r returns the entry's rectangle for the drawing that follows.
SOutputPreview* clearedEntry(ADMEntryRef entry, ADMDrawerRef drawer, ADMRect& r) {
  admEntrySuite->GetLocalRect(entry, &r);
  const ADMRGBColor white{65535, 65535, 65535};
  admDrawerSuite->SetRGBColor(drawer, &white);
  admDrawerSuite->FillRect(drawer, &r);
  return listOwner(entry);
}

namespace {

// The header values are tested before value is used as an index. An index outside the ink list
// counts as hidden.
bool entryShown(const InkList& list, intptr_t value) {
  if (value == kProcessHeader) return list.processShown != 0;
  if (value == kSpotHeader) return list.spotsShown != 0;
  if (value < 0 || static_cast<size_t>(value) >= list.inks.size()) return false;
  return (list.inks[static_cast<size_t>(value)].flags & kInkShown) != 0;
}

void drawInkListEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  ADMRect r{};
  SOutputPreview* p = clearedEntry(entry, drawer, r);
  const ADMRGBColor black{0, 0, 0};
  if (p == nullptr) return;
  const intptr_t value = admEntrySuite->GetUserData(entry);
  const InkList& inks = p->inkList();
  // Centres the 16-pixel eye: in a row of 20 it starts 2 pixels below the top.
  const ADMPoint eye{r.left + 4, r.top + (r.bottom - r.top - 16) / 2};
  admDrawerSuite->DrawResPicture(drawer, context().self,
                                 entryShown(inks, value) ? kEyeShown : kEyeHidden, &eye);
  char16_t text[qxadjust::kColorNameUnits + 1] = {};
  admEntrySuite->GetTextW(entry, text, qxadjust::kColorNameUnits + 1);
  ADMFontInfo font{};
  admDrawerSuite->GetFontInfo(drawer, &font);
  // The point is the text's baseline, hence the ascent: a 12-pixel font with ascent 9 in a
  // 20-pixel row gives 4 + 9 = 13 below the top.
  const ADMPoint at{r.left + 54, r.top + (r.bottom - r.top - font.height) / 2 + font.ascent};
  const bool header = value == kProcessHeader || value == kSpotHeader;
  if (header) {
    admDrawerSuite->SetADMColor(drawer, kHeaderColour);
    admDrawerSuite->DrawTextW(drawer, text, &at);
    const ADMPoint from{r.left + 54, r.bottom - 1}, to{r.right - 4, r.bottom - 1};
    admDrawerSuite->DrawLine(drawer, &from, &to);
    return;
  }
  admDrawerSuite->SetRGBColor(drawer, &black);
  admDrawerSuite->DrawTextW(drawer, text, &at);
  if (value < 0 || static_cast<size_t>(value) >= inks.inks.size()) return;
  const int32_t top = r.top + (r.bottom - r.top - 17) / 2;
  const ADMRect square{r.left + 30, top, r.left + 47, top + 17};
  const std::span<const qxadjust::AdjustmentColorRecord> all(inks.inks.data(), inks.inks.size());
  const std::span<const qxadjust::AdjustmentColorRecord> spots =
      all.size() > 4 ? all.subspan(4) : std::span<const qxadjust::AdjustmentColorRecord>{};
  // Inks 0 to 3 keep their index as code; the others count down from -1, so ink 4, the first of
  // spots, gives -1 and ink 5 gives -2.
  const int32_t code = value < 4 ? static_cast<int32_t>(value) : 3 - static_cast<int32_t>(value);
  drawInkSwatch(drawer, square, code, spots, true);
}

ADMBoolean trackInkListEntry(ADMEntryRef entry, ADMTrackerRef tracker) {
  SOutputPreview* p = listOwner(entry);
  ADMRect r{};
  admEntrySuite->GetLocalRect(entry, &r);
  ADMPoint at{};
  admTrackerSuite->GetPoint(tracker, &at);
  // The same 16 pixels from left + 4 that drawInkListEntry gives the eye.
  const bool inEye = at.h >= r.left + 4 && at.h <= r.left + 20;
  ADMItemRef item = admListSuite->GetItem(admEntrySuite->GetList(entry));
  const int32_t action = admTrackerSuite->GetAction(tracker);
  if (action == kMouseMovedUp) {
    admItemSuite->SetCursorID(item, context().self, inEye ? kEyeCursor : kPlainCursor);
    return false;
  }
  if (action != kButtonDown || !inEye || p == nullptr) return false;
  const auto value = static_cast<int32_t>(admEntrySuite->GetUserData(entry));
  const bool alt = (admTrackerSuite->GetModifiers(tracker) & kAltKey) != 0;
  clickInkEye(p->inkList(), value, alt);
  // The whole list is repainted, since a click with Alt can change other rows too. Drawing reads
  // the shown flags afresh.
  admItemSuite->Invalidate(item);
  admItemSuite->SendNotify(item, kUserChanged);
  return true;
}

}  // namespace

// Can be called again whenever the inks change: the old rows are cleared first. The user data must
// be set for the draw and track procedures to find the preview.
void fillInkList(ADMDialogRef dialog, SOutputPreview& p) {
  ADMItemRef item = itemOf(dialog, opitem::kInkList);
  ADMListRef list = item != nullptr ? admItemSuite->GetList(item) : nullptr;
  if (list == nullptr) return;
  admListSuite->SetUserData(list, reinterpret_cast<intptr_t>(&p));
  admListSuite->SetEntryHeight(list, kInkEntryHeight);
  clearList(list);
  const InkList& inks = p.inkList();
  if (!inks.inks.empty()) {
    appendEntry(list, singleString(13101), kProcessHeader, 0);
    for (int32_t i = 0; i < 4 && static_cast<size_t>(i) < inks.inks.size(); ++i)
      appendEntry(list, inks.inks[static_cast<size_t>(i)].name, i, i + 1);
    // The row numbers count both headers: the spot header is row 5, and ink 4 follows as 4 + 2 =
    // 6.
    if (inks.inks.size() > 4) {
      appendEntry(list, singleString(13103), kSpotHeader, 5);
      for (size_t i = 4; i < inks.inks.size(); ++i)
        appendEntry(list, inks.inks[i].name, static_cast<intptr_t>(i), static_cast<int32_t>(i + 2));
    }
  }
  // drawInkListEntry uses the drawer suite unchecked, so it is installed only when that suite is
  // there.
  if (admDrawerSuite != nullptr) admListSuite->SetDrawProc(list, drawInkListEntry);
  constexpr int32_t kOwnDrawnRows = 4;
  admItemSuite->SetItemStyle(item, admItemSuite->GetItemStyle(item) | kOwnDrawnRows);
  admListSuite->SetTrackProc(list, trackInkListEntry);
  admItemSuite->Invalidate(item);
}

}  // namespace huefinder::opdialog
