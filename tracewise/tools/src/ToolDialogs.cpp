/*
 * Moves values between preferences and dialog items for the tools' dialogs, and closes the space
 * left by an item that is hidden. The show functions fill items when a dialog opens, and their
 * counterparts read them back, with matching indices and ranges on both sides.
 */
#include "tracewise/tools/ToolDialogs.h"

#include <algorithm>

#include "QXDM/ADMSuites.h"
#include "products/shared/AnnotationColors.h"

namespace tracewise {

// Both items are needed to measure the gap, so if either is missing nothing is hidden or moved.
// The item named by below is only measured; it moves only if it is listed in moved too.
void closeItemGap(ADMDialogRef dialog, int32_t hidden, int32_t below,
                  std::initializer_list<int32_t> moved) {
  ADMItemRef gone = admDialogSuite->GetItem(dialog, hidden);
  ADMItemRef next = admDialogSuite->GetItem(dialog, below);
  if (gone == nullptr || next == nullptr) return;
  ADMRect a{}, b{};
  admItemSuite->GetBoundsRect(gone, &a);
  admItemSuite->GetBoundsRect(next, &b);
  // The distance between the two tops includes the spacing between rows: with tops at 100 and 124,
  // each listed item moves up by 24 and the dialog becomes 24 shorter.
  const int32_t shift = b.top - a.top;
  admItemSuite->Show(gone, false);
  for (int32_t id : moved) {
    ADMItemRef it = admDialogSuite->GetItem(dialog, id);
    if (it == nullptr) continue;
    ADMRect r{};
    admItemSuite->GetBoundsRect(it, &r);
    r.top -= shift;
    r.bottom -= shift;
    admItemSuite->SetBoundsRect(it, &r);
  }
  ADMRect local{};
  admDialogSuite->GetLocalRect(dialog, &local);
  local.bottom -= shift;
  admDialogSuite->SetLocalRect(dialog, &local);
}

// The result can be null when the dialog has no such item, which several callers test for.
ADMItemRef itemOf(ADMDialogRef dialog, int32_t id) { return admDialogSuite->GetItem(dialog, id); }

// Each entry pairs an item id with a pointer to a preference member, so the same table drives
// storeChecks in the other direction.
void showChecks(ADMDialogRef dialog, const TracewisePreferences& prefs,
                std::span<const SettingCheck> checks) {
  for (const SettingCheck& c : checks)
    admItemSuite->SetBooleanValue(itemOf(dialog, c.item), prefs.*c.setting);
}

void storeChecks(ADMDialogRef dialog, TracewisePreferences& prefs,
                 std::span<const SettingCheck> checks) {
  for (const SettingCheck& c : checks)
    prefs.*c.setting = admItemSuite->GetBooleanValue(admDialogSuite->GetItem(dialog, c.item)) != 0;
}

// The popup is given its colours before the entry is looked up. An index without an entry leaves
// the selection as it was.
void showColorPopup(ADMItemRef popup, int32_t index) {
  if (popup == nullptr) return;
  qxshared::useAnnotationColorPopup(popup);
  if (ADMListRef list = admItemSuite->GetList(popup))
    if (ADMEntryRef e = admListSuite->IndexEntry(list, index)) {
      admEntrySuite->Select(e, 1);
      admEntrySuite->Activate(e);
    }
}

// The reverse of showColorPopup: it returns the position of the active entry, counted as
// IndexEntry counts. With no list, or no entry that matches, the result is 0, the first colour.
int32_t chosenColor(ADMItemRef popup) {
  ADMListRef list = admItemSuite->GetList(popup);
  ADMEntryRef active = list ? admListSuite->GetActiveEntry(list) : nullptr;
  const int32_t n = list ? admListSuite->NumberOfEntries(list) : 0;
  for (int32_t i = 0; i < n; ++i)
    if (admListSuite->IndexEntry(list, i) == active) return i;
  return 0;
}

// The range is set before the value, and each step changes it by one whole pixel.
void showPixelItem(ADMItemRef item, int32_t value, int32_t low, int32_t high) {
  if (item == nullptr) return;
  admItemSuite->SetPrecision(item, -1);
  admItemSuite->SetMinIntValue(item, low);
  admItemSuite->SetMaxIntValue(item, high);
  admItemSuite->SetSmallIncrement(item, 1.0f);
  admItemSuite->SetIntValue(item, value);
}

// Holds the result in range whatever the item returns: with limits of 2 and 36, an entry of 50
// gives 36.
int32_t pixelValue(ADMItemRef item, int32_t low, int32_t high) {
  return std::clamp(admItemSuite->GetIntValue(item), low, high);
}

}  // namespace tracewise
