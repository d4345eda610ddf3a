/*
 * Marks and enables the entries of the stop colour model popup through the host's list and entry
 * suites; a missing popup or list makes a call do nothing, and entries that cannot be fetched are
 * passed over.
 */
#include "tracewise/gradient_foundry/ColorModelPopup.h"

#include "QXDM/ADMSuites.h"
#include "plugin_base/ProductSuites.h"

namespace tracewise {

namespace {

ADMListRef listOf(ADMItemRef popup) {
  return popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
}

}  // namespace

// An index outside the list, such as -1, leaves no entry checked.
void checkColorModelEntry(ADMItemRef popup, int32_t model) {
  ADMListRef list = listOf(popup);
  if (list == nullptr) return;
  for (int32_t k = 0; k < admListSuite->NumberOfEntries(list); ++k)
    if (ADMEntryRef entry = admListSuite->IndexEntry(list, k))
      admEntrySuite->Check(entry, k == model);
}

void enableColorModelEntries(ADMItemRef popup, bool enable) {
  ADMListRef list = listOf(popup);
  if (list == nullptr) return;
  for (int32_t k = 0; k < admListSuite->NumberOfEntries(list); ++k)
    if (ADMEntryRef entry = admListSuite->IndexEntry(list, k)) admEntrySuite->Enable(entry, enable);
}

}  // namespace tracewise
