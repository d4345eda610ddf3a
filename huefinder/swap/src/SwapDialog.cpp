// The Swap Channels dialog's channel list: one row per process channel, spot colour and the
// image alpha under their section headers, each drawn with its original and its target.
#include <string>

#include "QXDM/ADMSuites.h"
#include "huefinder/swap/SwapChannels.h"
#include "products/shared/adjust/SAdjustmentDlg.h"

namespace huefinder {

namespace {

constexpr int32_t kListItem = 152;
constexpr int32_t kNames = 13100;
constexpr int32_t kEntryHeight = 24;
constexpr intptr_t kProcessHeader = 32, kSpotHeader = 33, kImageHeader = 34;
constexpr int32_t kNameUnits = 64;

// The list's texts are plain ASCII.
std::u16string name(int32_t index) {
  const std::string text = resourceString(kNames, index, kNameUnits);
  return std::u16string(text.begin(), text.end());
}

std::u16string processName(int c, bool rgb) { return name(rgb ? 8 + c : 4 + c); }

std::u16string colourName(SSwapChannels& swap, int k) {
  const auto colours = swap.colours();
  if (k < 0 || static_cast<size_t>(k) >= colours.size()) return u"?";
  return colours[static_cast<size_t>(k)].name;
}

SSwapChannels* ownerOf(ADMEntryRef entry) {
  ADMListRef list = admEntrySuite->GetList(entry);
  auto* dialog =
      list != nullptr ? reinterpret_cast<ADMDialogRef>(admListSuite->GetUserData(list)) : nullptr;
  qxadjust::SAdjustmentDlg* dlg = dialog != nullptr ? qxadjust::adjusterDialogOf(dialog) : nullptr;
  return dlg != nullptr ? static_cast<SSwapChannels*>(&dlg->adjustment) : nullptr;
}

ADMEntryRef addEntry(ADMListRef list, const std::u16string& text, intptr_t code) {
  ADMEntryRef entry = admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list));
  if (entry == nullptr) return nullptr;
  admEntrySuite->SetTextW(entry, text.c_str());
  admEntrySuite->SetUserData(entry, code);
  return entry;
}

// The target a row's code shows: the row's own target.
int16_t targetOf(SSwapChannels& swap, intptr_t code) {
  if (code >= 0 && code <= 3) return swap.processTarget[code];
  if (code == swaptarget::kAlphaUnchanged) return swap.alphaTarget;
  const auto rows = swap.spotRows();
  const intptr_t r = ~code;
  if (r >= 0 && static_cast<size_t>(r) < rows.size()) return rows[static_cast<size_t>(r)].target;
  return swaptarget::kRemove;
}

void drawEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  SSwapChannels* swap = ownerOf(entry);
  ADMRect r{};
  admEntrySuite->GetLocalRect(entry, &r);
  admDrawerSuite->ClearRect(drawer, &r);
  char16_t text[kNameUnits + 1] = {};
  admEntrySuite->GetTextW(entry, text, kNameUnits + 1);
  ADMFontInfo font{};
  admDrawerSuite->GetFontInfo(drawer, &font);
  // Text is placed by its baseline.
  const int32_t y = r.top + (r.bottom - r.top - font.height) / 2 + font.ascent;
  const ADMPoint at{r.left + 30, y};
  admDrawerSuite->DrawTextW(drawer, text, &at);
  const intptr_t code = admEntrySuite->GetUserData(entry);
  if (code >= kProcessHeader && code <= kImageHeader) {
    const ADMPoint from{r.left + 30, r.bottom - 1}, to{r.right - 4, r.bottom - 1};
    admDrawerSuite->DrawLine(drawer, &from, &to);
    return;
  }
  if (swap == nullptr) return;
  const std::u16string target = swapTargetName(*swap, targetOf(*swap, code));
  const ADMPoint right{(r.left + r.right) / 2 + 30, y};
  admDrawerSuite->DrawTextW(drawer, target.c_str(), &right);
}

}  // namespace

std::u16string swapTargetName(SSwapChannels& swap, int16_t code) {
  const bool rgb = swap.context().documentColorModel == qxadjust::DocumentColorModel::Rgb;
  const int n = rgb ? 3 : 4;
  const std::u16string copy = name(16);
  if (code >= 0 && code < n) return processName(code, rgb);
  if (code == swaptarget::kProcessEquivalent) return name(rgb ? 12 : 11);
  if (code == swaptarget::kRemove) return name(13);
  if (code == swaptarget::kAlphaUnchanged) return name(18);
  if (code >= swaptarget::kCopyProcess && code < swaptarget::kCopyProcess + n)
    return copy + processName(code - swaptarget::kCopyProcess, rgb);
  if (code == swaptarget::kCopyAlpha) return copy + name(18);
  if (code < 0 && code >= -swaptarget::kColorLimit) return colourName(swap, -1 - code);
  if (code <= -1025) return copy + colourName(swap, -code - 1025);
  return u"";
}

void SSwapChannels::fillChannelList(qxadjust::AdjusterDialog dialog) {
  const qxadjust::SAdjustmentDlg* dlg = qxadjust::adjusterDialogOf(dialog);
  ADMItemRef item = dlg != nullptr ? dlg->item(kListItem) : nullptr;
  ADMListRef list = item != nullptr ? admItemSuite->GetList(item) : nullptr;
  if (list == nullptr) return;
  admListSuite->SetUserData(list, reinterpret_cast<intptr_t>(dialog));
  admListSuite->SetEntryHeight(list, kEntryHeight);
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  const bool rgb = rgbDocument();
  addEntry(list, name(rgb ? 2 : 1), kProcessHeader);
  for (int c = 0; c < (rgb ? 3 : 4); ++c) addEntry(list, processName(c, rgb), c);
  const std::span<SpotRow> rows = spotRows();
  if (!rows.empty()) {
    addEntry(list, name(3), kSpotHeader);
    for (size_t r = 0; r < rows.size(); ++r)
      addEntry(list, colourName(*this, rows[r].colour), ~static_cast<intptr_t>(r));
  }
  addEntry(list, name(17), kImageHeader);
  addEntry(list, name(18), swaptarget::kAlphaUnchanged);
  admListSuite->SetDrawProc(list, drawEntry);
}

}  // namespace huefinder
