// The Swap Channels dialog's channel list: one row per process channel, spot colour and the
// image alpha under their section headers, each drawn with its original and its target.
#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "QXDM/Item.h"
#include "eve/Layout.h"
#include "huefinder/preview/InkSwatch.h"
#include "huefinder/swap/SwapChannels.h"
#include "products/shared/adjust/PaintColors.h"
#include "products/shared/adjust/SAdjustmentDlg.h"

namespace huefinder {

namespace {

constexpr int32_t kListItem = 152;
constexpr int32_t kNames = 13100;
constexpr int32_t kEntryHeight = 24;
// Header codes stay clear of the channel rows, 0 to 3, and of the spot rows, which are negative.
constexpr intptr_t kProcessHeader = 32, kSpotHeader = 33, kImageHeader = 34;
constexpr int32_t kNameUnits = 64;

// The list's texts are plain ASCII.
std::u16string name(int32_t index) {
  const std::string text = resourceString(kNames, index, kNameUnits);
  return std::u16string(text.begin(), text.end());
}

// CMYK names start at index 4 and RGB names at 8, so blue, channel 2 of RGB, reads index 10.
std::u16string processName(int c, bool rgb) { return name(rgb ? 8 + c : 4 + c); }

std::u16string colourName(SSwapChannels& swap, int k) {
  const auto colours = swap.colours();
  // An index without a record gives a visible placeholder instead of reading past the list.
  if (k < 0 || static_cast<size_t>(k) >= colours.size()) return u"?";
  return colours[static_cast<size_t>(k)].name;
}

// Finds the adjuster from a bare entry: the list's user data holds the dialog, as fillChannelList
// stored it, and the dialog leads to its adjustment. The cast relies on the draw and track procs
// being set on the Swap Channels list.
SSwapChannels* ownerOf(ADMEntryRef entry) {
  ADMListRef list = admEntrySuite->GetList(entry);
  auto* dialog =
      list != nullptr ? reinterpret_cast<ADMDialogRef>(admListSuite->GetUserData(list)) : nullptr;
  qxadjust::SAdjustmentDlg* dlg = dialog != nullptr ? qxadjust::adjusterDialogOf(dialog) : nullptr;
  return dlg != nullptr ? static_cast<SSwapChannels*>(&dlg->adjustment) : nullptr;
}

// Appends at the end, so the order of calls is the order of the rows. The code in the user data is
// what the draw and track procs later use to tell the rows apart.
ADMEntryRef addEntry(ADMListRef list, const std::u16string& text, intptr_t code) {
  ADMEntryRef entry = admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list));
  if (entry == nullptr) return nullptr;
  admEntrySuite->SetTextW(entry, text.c_str());
  admEntrySuite->SetUserData(entry, code);
  return entry;
}

}  // namespace

int16_t swapRowTarget(SSwapChannels& swap, intptr_t code) {
  if (code >= 0 && code <= 3) return swap.processTarget[code];
  if (code == swaptarget::kAlphaUnchanged) return swap.alphaTarget;
  const auto rows = swap.spotRows();
  // Spot row r is stored as ~r, so row 0 is -1 and row 2 is -3, which keeps row 0 apart from
  // channel 0.
  const intptr_t r = ~code;
  if (r >= 0 && static_cast<size_t>(r) < rows.size()) return rows[static_cast<size_t>(r)].target;
  return swaptarget::kRemove;
}

namespace {

constexpr int32_t kSwatchSize = 17;
constexpr int32_t kDimText = 7, kPlainText = 15;  // the theme's text colour
// Bit in a colour record's flags.
constexpr uint16_t kInSelection = 0x4000;

// A spot row whose colour the selection does not use is drawn dim.
bool dimmedRow(SSwapChannels& swap, intptr_t code) {
  if (code >= 0) return false;
  const auto rows = swap.spotRows();
  const auto colours = swap.colours();
  const auto r = static_cast<size_t>(~code);
  // A code that matches no spot row is drawn as plain text.
  if (r >= rows.size()) return false;
  const auto k = static_cast<size_t>(rows[r].colour);
  return k < colours.size() && (colours[k].flags & kInSelection) == 0;
}

// A target's swatch: copies show the ink they copy.
int32_t swatchCode(int16_t target) {
  if (target >= swaptarget::kCopyProcess && target <= swaptarget::kCopyProcess + 3)
    return target - swaptarget::kCopyProcess;
  if (target == swaptarget::kCopyAlpha) return swaptarget::kAlphaUnchanged;
  // Copies of spot colours start at -1025: -1027 is a copy of record 2 and gets the swatch of that
  // record's own code.
  if (target <= -1025) return swaptarget::colour(-target - 1025);
  return target;
}

// Draws one row from its code alone: text on the left, then the target's name and both swatches.
// Nothing is cached, so an invalidated list shows the current targets.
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
  const intptr_t code = admEntrySuite->GetUserData(entry);
  const bool header = code >= kProcessHeader && code <= kImageHeader;
  admDrawerSuite->SetADMColor(
      drawer, header || (swap != nullptr && dimmedRow(*swap, code)) ? kDimText : kPlainText);
  admDrawerSuite->DrawTextW(drawer, text, &at);
  if (header) {
    const ADMPoint from{r.left + 30, r.bottom - 1}, to{r.right - 4, r.bottom - 1};
    admDrawerSuite->DrawLine(drawer, &from, &to);
    return;
  }
  // Without the adjuster there is no target to show, and the row keeps just its name.
  if (swap == nullptr) return;
  const int16_t targetCode = swapRowTarget(*swap, code);
  const std::u16string target = swapTargetName(*swap, targetCode);
  // trackEntry splits the row at the same middle, so the drawn target half is the half that opens
  // the popup.
  const int32_t middle = (r.left + r.right) / 2;
  const ADMPoint right{middle + 30, y};
  admDrawerSuite->DrawTextW(drawer, target.c_str(), &right);
  // The row's own ink and its target's, 17 square and centred on the row.
  const bool cmyk = !swap->rgbDocument();
  const auto colours = swap->colours();
  const std::span<const qxadjust::AdjustmentColorRecord> records(colours.data(), colours.size());
  // A 24 high row leaves (24 - 17) / 2 = 3 above the swatch.
  const int32_t top = r.top + (r.bottom - r.top - kSwatchSize) / 2;
  const auto square = [&](int32_t left) {
    return ADMRect{left, top, left + kSwatchSize, top + kSwatchSize};
  };
  const auto spots = swap->spotRows();
  // Channel and alpha rows use their row code as ink code. A spot row's code counts rows, not
  // colour records, so it has to be translated through the row's colour index.
  int32_t ownCode = static_cast<int32_t>(code);
  if (code < 0) {
    const auto row = static_cast<size_t>(~code);
    ownCode = row < spots.size() ? swaptarget::colour(spots[row].colour) : swaptarget::kRemove;
  }
  drawInkSwatch(drawer, square(r.left + 6), ownCode, records, cmyk);
  drawInkSwatch(drawer, square(middle + 6), swatchCode(targetCode), records, cmyk);
}


constexpr int32_t kInvertAlphaItem = 154;
constexpr int32_t kButtonDown = 2, kMouseMoved = -1;
constexpr int32_t kPlainCursor = -4, kPopupCursor = -6;

// Code 0 is also the first channel, so the separator field has to be tested before the code is
// used.
struct PopupEntry {
  std::u16string text;
  int16_t code;  // 0 for a separator
  bool separator;
  bool enabled;
};

// The popup of a row (code as in the list): its targets in the menu's order.
std::vector<PopupEntry> popupEntries(SSwapChannels& swap, intptr_t row) {
  const bool rgb = swap.rgbDocument();
  const int n = rgb ? 3 : 4;
  const bool alphaRow = row == swaptarget::kAlphaUnchanged;
  const bool spotRow = row < 0;
  std::vector<PopupEntry> out;
  const auto add = [&](int16_t code, bool enabled = true) {
    out.push_back({swapTargetName(swap, code), code, false, enabled});
  };
  const auto separator = [&] { out.push_back({u"", 0, true, false}); };
  if (alphaRow) {
    add(swaptarget::kAlphaUnchanged);
  } else {
    for (int c = 0; c < n; ++c) add(static_cast<int16_t>(c));
    for (size_t k = 0; k < swap.colours().size(); ++k) add(swaptarget::colour(static_cast<int>(k)));
  }
  separator();
  for (int c = 0; c < n; ++c) add(static_cast<int16_t>(swaptarget::kCopyProcess + c), row != c);
  add(swaptarget::kCopyAlpha, !alphaRow);
  // Copies of spot colours name their colour records, one per record that has a row.
  const std::span<SpotRow> rows = swap.spotRows();
  // For a channel row ~row is negative and matches no index, so its spot copies stay enabled.
  for (size_t r = 0; r < rows.size(); ++r)
    add(swaptarget::copyOfColour(rows[r].colour), ~row != static_cast<intptr_t>(r));
  if (spotRow) {
    separator();
    add(swaptarget::kNewColor);
  }
  separator();
  if (spotRow) add(swaptarget::kProcessEquivalent);
  add(swaptarget::kRemove);
  return out;
}

// Mouse moves just set the cursor; a press on the target half runs the whole popup, from building
// the menu to storing the choice, before it returns.
ADMBoolean trackEntry(ADMEntryRef entry, ADMTrackerRef tracker) {
  const int32_t action = admTrackerSuite->GetAction(tracker);
  if (action == kMouseMoved) {
    // The target half shows the cursor of a popup.
    ADMRect local{};
    admEntrySuite->GetLocalRect(entry, &local);
    ADMPoint at{};
    admTrackerSuite->GetPoint(tracker, &at);
    ADMItemRef item = admListSuite->GetItem(admEntrySuite->GetList(entry));
    admItemSuite->SetCursorID(item, context().self,
                              at.h < (local.left + local.right) / 2 ? kPlainCursor : kPopupCursor);
    return false;
  }
  if (action != kButtonDown) return false;
  const intptr_t code = admEntrySuite->GetUserData(entry);
  // Headers have no target and so no popup.
  if (code >= kProcessHeader && code <= kImageHeader) return false;
  SSwapChannels* swap = ownerOf(entry);
  ADMRect local{};
  admEntrySuite->GetLocalRect(entry, &local);
  ADMPoint at{};
  admTrackerSuite->GetPoint(tracker, &at);
  if (swap == nullptr || at.h < (local.left + local.right) / 2) return false;
  ADMListRef list = admEntrySuite->GetList(entry);
  ADMItemRef item = admListSuite->GetItem(list);
  ADMListRef menu = nullptr;
  // From here on the menu is owned by this function, and the path runs through to DestroyMenu
  // without an early return.
  if (admBasicSuite->CreateMenu(&menu) != 0 || menu == nullptr) return false;
  const int16_t current = swapRowTarget(*swap, code);
  for (const PopupEntry& e : popupEntries(*swap, code)) {
    ADMEntryRef m = admListSuite->InsertEntry(menu, admListSuite->NumberOfEntries(menu));
    // An entry that can't be inserted is left out; the others still work.
    if (m == nullptr) continue;
    if (e.separator) {
      admEntrySuite->MakeSeparator(m, 1);
      continue;
    }
    admEntrySuite->SetTextW(m, e.text.c_str());
    admEntrySuite->SetUserData(m, e.code);
    admEntrySuite->Enable(m, e.enabled ? 1 : 0);
    // Marks the row's present target.
    admEntrySuite->Check(m, e.code == current ? 1 : 0);
  }
  ADMRect bounds{};
  admEntrySuite->GetBoundsRect(entry, &bounds);
  // The tracker's point is relative to the entry, so it is shifted by the entry's bounds to place
  // the menu under the mouse.
  admBasicSuite->DisplayMenu(menu, item, ADMPoint{bounds.left + at.h, bounds.top + at.v});
  ADMEntryRef chosen = admListSuite->GetActiveEntry(menu);
  const bool picked = chosen != nullptr;
  // The code has to be read before DestroyMenu, which ends the life of the chosen entry.
  const auto choice = picked ? static_cast<int16_t>(admEntrySuite->GetUserData(chosen)) : current;
  admBasicSuite->DestroyMenu(menu);
  int16_t target = choice;
  // The new colour entry is a command, not a target: pickNewColour turns it into a colour code, or
  // returns the current target when no colour came of it.
  if (picked && choice == swaptarget::kNewColor) target = swap->pickNewColour(current);
  // Picking the present target, or cancelling the colour picker, makes chooseRowTarget return
  // false, so no notification goes out for an unchanged row.
  if (!picked || target == swaptarget::kNewColor || !swap->chooseRowTarget(code, target))
    return true;
  ADMDialogRef dialog = reinterpret_cast<ADMDialogRef>(admListSuite->GetUserData(list));
  // Inverting the alpha has no effect to offer once the alpha is removed, so the item follows the
  // alpha's target.
  if (qxadjust::SAdjustmentDlg* dlg =
          dialog != nullptr ? qxadjust::adjusterDialogOf(dialog) : nullptr)
    dlg->setItemEnabled(kInvertAlphaItem, swap->alphaTarget != swaptarget::kRemove);
  admItemSuite->Invalidate(item);
  // The choice came from a menu run by hand, so the list item's notifier is sent explicitly after
  // the new target is stored.
  admItemSuite->SendNotify(item, "ADM User Changed Notifier");
  return true;
}

constexpr int32_t kColorOptionsLayout = 17004;
constexpr int32_t kNameItem = 3;
// One unit of the buffer is kept for the terminator.
constexpr int32_t kNameLimit = kNameUnits - 1;

// OK first takes the typed name (at most 63 characters) back into the dialog's buffer.
void notifyColorOptionsOK(ADMItemRef item, ADMNotifierRef notifier) {
  if (admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier") != 0) {
    ADMDialogRef dialog = admItemSuite->GetDialog(item);
    auto* buffer = reinterpret_cast<char16_t*>(admDialogSuite->GetUserData(dialog));
    ADMItemRef text = admDialogSuite->GetItem(dialog, kNameItem);
    if (buffer != nullptr && text != nullptr) admItemSuite->GetTextW(text, buffer, kNameUnits);
  }
  admItemSuite->DefaultNotify(item, notifier);
}

// The "Huefinder Color Options" dialog on `name` (64 units with the terminator): true and
// the typed name in `name` when it closes with OK.
bool confirmColourName(char16_t (&name)[kNameUnits]) {
  // The setup function captures nothing, so it reaches the name buffer through the dialog's user
  // data. That buffer is the caller's array, which stays alive because the dialog is modal.
  const int32_t closed = Eve::runModalLayout(
      context().self, "Huefinder Color Options", kColorOptionsLayout,
      [](ADMDialogRef dialog) -> ADMErr {
        const auto* buffer = reinterpret_cast<const char16_t*>(admDialogSuite->GetUserData(dialog));
        if (ADMItemRef text = admDialogSuite->GetItem(dialog, kNameItem)) {
          // Limits typing to 63 characters, so the text and its terminator fit the 64 units.
          admItemSuite->SetMaxTextLength(text, kNameLimit);
          if (buffer != nullptr) admItemSuite->SetTextW(text, buffer);
          admItemSuite->SelectAll(text);
          admItemSuite->Activate(text, 1);
        }
        if (ADMItemRef ok = admDialogSuite->GetItem(dialog, 1))
          admItemSuite->SetNotifyProc(ok, notifyColorOptionsOK);
        return 0;
      },
      reinterpret_cast<intptr_t>(&name[0]));
  // Ends the text even if the whole buffer was filled.
  name[kNameLimit] = 0;
  // 1 is the OK item. On any other way out the buffer still has the proposed name, as just the OK
  // notifier writes to it.
  return closed == 1;
}

}  // namespace

// Tries the base with 1, 2, 3 and so on until no listed colour has that name: with "Ink 1" and
// "Ink 2" taken, base "Ink" gives "Ink 3".
std::u16string SSwapChannels::proposedColourName(std::u16string_view base) {
  const auto listed = colours();
  for (int n = 1;; ++n) {
    std::u16string candidate = std::u16string(base) + u" ";
    for (char digit : std::to_string(n)) candidate += static_cast<char16_t>(digit);
    // A name too long for the buffer would be cut and could lose its number, so the bare base is
    // returned, even if it is taken. This also ends the loop.
    if (candidate.size() > static_cast<size_t>(kNameLimit)) return std::u16string(base);
    bool taken = false;
    for (const qxadjust::AdjustmentColorRecord& r : listed)
      if (candidate == std::u16string_view(r.name)) taken = true;
    if (!taken) return candidate;
  }
}

// Lets the user pick a colour and returns its code, adding a record if needed. Cancelling and
// every failure return current, which the caller treats as no change.
int16_t SSwapChannels::pickNewColour(int16_t current) {
  if (sHuefinderPaintStyle == nullptr || sHuefinderPaintStyle->DisplayColorPicker == nullptr)
    return current;
  HostColor picked{colorkind::kNone, {}};
  if (sHuefinderPaintStyle->DisplayColorPicker(&picked) == 0) return current;
  const auto listed = colours();
  if (picked.kind == colorkind::kCustom) {
    const HostCustomColorHandle handle = picked.c.custom.color;
    // A custom colour that is already listed is reused, so that one handle doesn't get a second
    // record.
    for (size_t k = 0; k < listed.size(); ++k)
      if (listed[k].customColor == handle) return swaptarget::colour(static_cast<int>(k));
    qxadjust::AdjustmentColorRecord record;
    // The size is tested before addColour, so a full list is left as it is and the new code stays
    // within the range of colour codes.
    if (handle == nullptr || !qxadjust::customColorRecordWithName(record, handle) ||
        listed.size() + 1 >= static_cast<size_t>(swaptarget::kColorLimit) || !addColour(record))
      return current;
    // The list is fetched again because addColour has changed it; listed still describes the old
    // one. The new record is the last.
    return swaptarget::colour(static_cast<int>(colours().size() - 1));
  }
  char16_t name[kNameUnits] = {};
  const std::string base = resourceString(14000, 10, kNameUnits);
  const std::u16string proposal = proposedColourName(std::u16string(base.begin(), base.end()));
  // copy writes no terminator; the zeroed array supplies it, since at most 63 of its 64 units are
  // filled.
  proposal.copy(name, (std::min)(proposal.size(), static_cast<size_t>(kNameLimit)));
  if (!confirmColourName(name)) return current;
  qxadjust::AdjustmentColorRecord record;
  record.color = picked;
  // None has no components to convert and is kept as picked; other colours are brought into the
  // document's colour model.
  if (picked.kind != colorkind::kNone) {
    record.color = qxadjust::colorInDocumentModel(record, context().documentColorModel);
  }
  // Keeps the top four bits, among them kInSelection, and clears the low twelve.
  record.flags = static_cast<uint16_t>(record.flags & 0xF000);
  std::copy(std::begin(name), std::end(name), record.name);
  if (listed.size() + 1 >= static_cast<size_t>(swaptarget::kColorLimit) || !addColour(record))
    return current;
  return swaptarget::colour(static_cast<int>(colours().size() - 1));
}

// Gives the text for a target code, in the list and in the popup alike. The named codes are
// compared before the negative ranges: -3 is the name of record 2, and -1027 is the copy prefix
// with that same name.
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

// Rebuilds the list from scratch, so it can be called again after rows have changed. It does
// nothing when the dialog or its list can't be found.
void SSwapChannels::fillChannelList(qxadjust::AdjusterDialog dialog) {
  const qxadjust::SAdjustmentDlg* dlg = qxadjust::adjusterDialogOf(dialog);
  ADMItemRef item = dlg != nullptr ? dlg->item(kListItem) : nullptr;
  ADMListRef list = item != nullptr ? admItemSuite->GetList(item) : nullptr;
  if (list == nullptr) return;
  // ownerOf and trackEntry read the dialog back from here, so it has to be set before a row is
  // drawn or clicked.
  admListSuite->SetUserData(list, reinterpret_cast<intptr_t>(dialog));
  admListSuite->SetEntryHeight(list, kEntryHeight);
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  const bool rgb = rgbDocument();
  addEntry(list, name(rgb ? 2 : 1), kProcessHeader);
  for (int c = 0; c < (rgb ? 3 : 4); ++c) addEntry(list, processName(c, rgb), c);
  const std::span<SpotRow> rows = spotRows();
  // Without spot colours the section is left out, header included.
  if (!rows.empty()) {
    addEntry(list, name(3), kSpotHeader);
    for (size_t r = 0; r < rows.size(); ++r)
      addEntry(list, colourName(*this, rows[r].colour), ~static_cast<intptr_t>(r));
  }
  addEntry(list, name(17), kImageHeader);
  addEntry(list, name(18), swaptarget::kAlphaUnchanged);
  admListSuite->SetDrawProc(list, drawEntry);
  constexpr int32_t kOwnDrawnRows = 4;
  // Added to the present style, so that its other bits are kept.
  admItemSuite->SetItemStyle(item, admItemSuite->GetItemStyle(item) | kOwnDrawnRows);
  admListSuite->SetTrackProc(list, trackEntry);
}

// Stores a row's new target and, for a process channel, adjusts the other channels so that two
// inks don't end up in one channel. Returns false when nothing changed.
bool SSwapChannels::chooseRowTarget(intptr_t row, int16_t choice) {
  if (choice == swapRowTarget(*this, row)) return false;
  if (row == swaptarget::kAlphaUnchanged) {
    alphaTarget = choice;
    return true;
  }
  if (row < 0) {
    const std::span<SpotRow> rows = spotRows();
    const intptr_t r = ~row;
    // A row that no longer exists changes nothing.
    if (r < 0 || static_cast<size_t>(r) >= rows.size()) return false;
    rows[static_cast<size_t>(r)].target = choice;
    return true;
  }
  if (row > 3) return false;
  const auto own = static_cast<int16_t>(row);
  // Copies are process copies from kCopyProcess up and spot copies below -1024; removal and plain
  // colour codes just take the row's ink elsewhere.
  const bool copy = choice >= swaptarget::kCopyProcess || choice < -1024;
  if (copy) {
    // Nothing may still receive the ink of a channel that becomes a copy.
    for (int16_t& t : processTarget)
      if (t == own) t = swaptarget::kRemove;
  } else if (choice >= 0 && choice <= 3) {
    // A swap keeps the mapping a permutation: whoever went to the chosen channel takes this
    // row's old target.
    int16_t previous = processTarget[row];
    // A process copy belongs to the row that made it and is not handed on; the displaced channel
    // is removed instead.
    if (previous >= swaptarget::kCopyProcess) previous = swaptarget::kRemove;
    for (int16_t& t : processTarget)
      if (t == choice) t = previous;
    // If the chosen channel was itself a copy, it would be filled twice, by its copy and by the
    // arriving ink, so it gives up the copy and takes the old target.
    const int16_t channelOwn = processTarget[choice];
    if (channelOwn >= swaptarget::kCopyProcess || channelOwn < -1024)
      processTarget[choice] = previous;
  }
  // Stored last: set earlier, the loops above would find this row's own new target and replace it.
  processTarget[row] = choice;
  return true;
}

}  // namespace huefinder
