// The Ink Coverage table (item 136): areas and percentages in the chosen units, the totals,
// the clipboard copies, and the dialog's tracker that makes them on Control+C.
#include <windows.h>

#include "OutputPreviewDialog_p.h"

#include <cstring>
#include <string>
#include <vector>

namespace huefinder::opdialog {

namespace {

// Borrows the clipboard formatting so that table and copy agree: a single line with an empty name
// is built and its leading tab and closing line break are cut off, so "\t2.5\r\n" with an empty
// suffix becomes "2.5". A change to the line layout in coverageClipboardText has to be matched
// here and in percentText.
std::u16string areaText(SOutputPreview& p, uint64_t sum) {
  const CoverageMeasurement& m = p.measurement();
  const CoverageLine line{u"", sum};
  const CoverageTotals totals{m.totalUnits, m.resolution, documentScale(), p.dialog.unitIndex,
                              p.dialog.unitSuffix};
  std::u16string t = coverageClipboardText({&line, 1}, totals, false, true, true);
  // "\t<area><suffix>\r\n"
  return t.size() > 3 ? t.substr(1, t.size() - 3) : u"";
}

// The share of the whole measured area, made like areaText but with the percentage column alone. A
// sum of 127 in a total of 255 gives "49.8%"; an empty measurement has no share and gives no text.
std::u16string percentText(SOutputPreview& p, uint64_t sum) {
  const CoverageMeasurement& m = p.measurement();
  if (m.totalUnits == 0) return u"";
  const CoverageLine line{u"", sum};
  const CoverageTotals totals{m.totalUnits, m.resolution, documentScale(), p.dialog.unitIndex,
                              p.dialog.unitSuffix};
  std::u16string t = coverageClipboardText({&line, 1}, totals, true, false, true);
  return t.size() > 3 ? t.substr(1, t.size() - 3) : u"";
}

// Inks printing over each other are each counted in full, so this sum can exceed the measured
// total: two solid inks over the whole area show as 200%.
uint64_t channelTotal(SOutputPreview& p) {
  uint64_t all = 0;
  for (const ChannelCoverage& c : p.measurement().channels) all += c.sum;
  return all;
}

}  // namespace

// The label is cached next to the index, so this has to run after every change of unitIndex or the
// areas keep the previous unit's label. A unit without a label gets an empty suffix.
void setUnitSuffix(SOutputPreview& p) {
  char16_t label[16] = {};
  p.dialog.unitSuffix = areaUnitLabel(label, 16, areaUnit(p.dialog.unitIndex).code) ? label : u"";
}

// Rewrites the three totals from the measurement and the current unit; items the dialog lacks are
// skipped.
void showTotals(ADMDialogRef dialog, SOutputPreview& p) {
  const uint64_t all = channelTotal(p);
  if (ADMItemRef i = itemOf(dialog, opitem::kTotalArea))
    admItemSuite->SetTextW(i, areaText(p, p.measurement().totalUnits).c_str());
  if (ADMItemRef i = itemOf(dialog, opitem::kTotalSum)) {
    std::u16string t = areaText(p, all);
    if (t.size() > 63) t.resize(63);
    admItemSuite->SetTextW(i, t.c_str());
  }
  if (ADMItemRef i = itemOf(dialog, opitem::kTotalPercent))
    admItemSuite->SetTextW(i, percentText(p, all).c_str());
  // The entries format their figures while drawing, so a redraw is enough to bring the list to a
  // new unit without refilling it.
  if (ADMItemRef i = itemOf(dialog, opitem::kCoverageList)) admItemSuite->Invalidate(i);
}

namespace {

// The entry's ID is the channel index given to it by fillCoverageTable; name, area and percentage
// are read from the measurement at each draw, not stored in the entry.
void drawCoverageEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  ADMRect r{};
  SOutputPreview* p = clearedEntry(entry, drawer, r);
  const ADMRGBColor black{0, 0, 0};
  if (p == nullptr) return;
  const int32_t index = admEntrySuite->GetID(entry);
  const auto& channels = p->measurement().channels;
  // The measurement can be replaced while old entries are still listed, so the index is checked
  // before use.
  if (index < 0 || static_cast<size_t>(index) >= channels.size()) return;
  const ChannelCoverage& c = channels[static_cast<size_t>(index)];
  admDrawerSuite->SetRGBColor(drawer, &black);
  const ADMRect name{r.left + 2, r.top, r.right - 2, r.bottom};
  admDrawerSuite->DrawTextLeftW(drawer, c.name.c_str(), &name);
  const ADMRect area{r.left + 2, r.top, r.right - 2, r.bottom};
  admDrawerSuite->DrawTextRightW(drawer, areaText(*p, c.sum).c_str(), &area);
  if (p->measurement().totalUnits != 0) {
    // The right edge stands 66 further in than at the area column, which keeps the right-aligned
    // percentage to the left of the area.
    const ADMRect pct{r.left + 2, r.top, r.right - 66, r.bottom};
    admDrawerSuite->DrawTextRightW(drawer, percentText(*p, c.sum).c_str(), &pct);
  }
}

}  // namespace

void readUnits(SOutputPreview& p) {
  int32_t code = 5;
  // The code is set to 5 again on failure because the call was handed the variable and may have
  // changed it. A stored code that matches no row leaves index 4, the row of code 5.
  if (sAIPreference == nullptr ||
      sAIPreference->GetIntegerPreference(kCoverageSection, kUnitsKey, &code) != 0)
    code = 5;
  p.dialog.unitIndex = 4;
  for (int i = 0; i < 5; ++i)
    if (areaUnit(i).code == code) p.dialog.unitIndex = i;
  setUnitSuffix(p);
}

// The units are read first because the popup, the totals and the drawn entries depend on them.
// Both lists are cleared before filling, so a repeated call does not double their entries.
void fillCoverageTable(ADMDialogRef dialog, SOutputPreview& p) {
  readUnits(p);
  selectIndex(itemOf(dialog, opitem::kUnitsPopup), p.dialog.unitIndex);
  for (int32_t id : {opitem::kTotalArea, opitem::kTotalSum, opitem::kTotalPercent})
    if (ADMItemRef i = itemOf(dialog, id)) admItemSuite->SetJustify(i, 2);
  // The profile suggests levels for the composite only, so the button is off while a single ink is
  // selected.
  if (ADMItemRef b = itemOf(dialog, opitem::kBaseOnProfile))
    admItemSuite->Enable(b, p.selectedInk() < 0 ? 1 : 0);
  if (ADMListRef list = listOf(dialog, opitem::kCoverageList)) {
    admListSuite->SetUserData(list, reinterpret_cast<intptr_t>(&p));
    admListSuite->SetEntryHeight(list, kCoverageEntryHeight);
    clearList(list);
    const auto& channels = p.measurement().channels;
    for (size_t i = 0; i < channels.size(); ++i)
      appendEntry(list, channels[i].name, static_cast<intptr_t>(i), static_cast<int32_t>(i));
    if (admDrawerSuite != nullptr) admListSuite->SetDrawProc(list, drawCoverageEntry);
  }
  if (ADMListRef inks = listOf(dialog, opitem::kInksPopup)) {
    clearList(inks);
    // Composite takes the first row and moves the channels down by one, which is why the selection
    // is selectedInk() + 1: -1 selects row 0, ink 2 selects row 3.
    appendEntry(inks, u"Composite", -1, 0);
    const auto& channels = p.measurement().channels;
    for (size_t i = 0; i < channels.size(); ++i)
      appendEntry(inks, channels[i].name, static_cast<intptr_t>(i), static_cast<int32_t>(i + 1));
    selectIndex(itemOf(dialog, opitem::kInksPopup), p.selectedInk() + 1);
  }
  showTotals(dialog, p);
  p.dialog.coverageTableFilled = true;
}

// The clipboard text of the measured channels: true when it was placed there.
bool copyInkCoverageToClipboard(ADMDialogRef dialog, SOutputPreview& p, bool withPercentage,
                                bool withArea, bool withUnits) {
  const CoverageMeasurement& m = p.measurement();
  // With nothing measured the clipboard keeps what it held.
  if (m.channels.empty()) return false;
  std::vector<CoverageLine> lines;
  for (const ChannelCoverage& c : m.channels) lines.push_back({c.name, c.sum});
  const CoverageTotals totals{m.totalUnits, m.resolution, documentScale(), p.dialog.unitIndex,
                              p.dialog.unitSuffix};
  const std::u16string text =
      coverageClipboardText(lines, totals, withPercentage, withArea, withUnits);
  // CF_UNICODETEXT data must end in a null character, hence the extra one in the size. The block
  // is movable because SetClipboardData requires that.
  const size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return false;
  void* at = GlobalLock(memory);
  if (at == nullptr) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(at, text.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(admDialogSuite->GetWindowRef(dialog))) {
    GlobalFree(memory);
    return false;
  }
  // Emptying makes the dialog's window the clipboard owner, which has to happen before data is
  // placed; the former contents are gone from here on, even if placing fails.
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  // Once placed, the block belongs to the system and must not be freed here; only a refused block
  // is still ours.
  if (!placed) GlobalFree(memory);
  return placed;
}

// The dialog's tracker: Control+C copies the coverage table while it is shown (percentages
// unless Shift is held, units unless Alt is held), once per press: a key repeating within a
// clock tick of the last copy is let go. Every event takes the highlight off the two option
// buttons before the dialog manager tracks it as usual.
ADMBoolean trackOutputPreviewDialog(ADMDialogRef dialog, ADMTrackerRef tracker) {
  SOutputPreview* p = ownerOf(dialog);
  const uint32_t mods = admTrackerSuite->GetModifiers(tracker);
  ADMItemRef list = itemOf(dialog, opitem::kCoverageList);
  if (p != nullptr && admTrackerSuite->GetAction(tracker) == kOtherKeyDown &&
      admTrackerSuite->GetVirtualKey(tracker) == 'C' && (mods & kControlKey) != 0 &&
      list != nullptr && admItemSuite->IsVisible(list)) {
    const uint32_t now =
        sAIUser != nullptr && sAIUser->GetClockTicks != nullptr ? sAIUser->GetClockTicks() : 0;
    // The difference is unsigned and so survives a wrap of the clock. After a copy at tick 100, a
    // key at 101 is ignored and one at 102 copies again. The clock is stamped only on success, so
    // a failed copy can be retried at once.
    if (now - p->dialog.lastCopyClock > 1 &&
        copyInkCoverageToClipboard(dialog, *p, (mods & kShiftKey) == 0, true,
                                   (mods & kAltKey) == 0))
      p->dialog.lastCopyClock = now;
  }
  for (const int32_t id : {opitem::kPresetsMenu, opitem::kCopyMenu})
    if (ADMItemRef button = itemOf(dialog, id); button != nullptr) {
      admItemSuite->SetUserData(button, 0);
      admItemSuite->Invalidate(button);
    }
  // A handled Control+C is still passed on, and the default tracker's answer is returned in every
  // case.
  return admDialogSuite->DefaultTrack(dialog, tracker);
}

}  // namespace huefinder::opdialog
