/*
 * Runs a modal dialog that edits one whole-number seed. runSeedDialog leaves the seed's address
 * and the blank flag in function statics, as the callbacks' parameters carry neither;
 * initSeedDialog fills the field from them and hooks OK, whose handler writes the typed number
 * back. The statics hold one dialog's state, so runs must not overlap.
 */
#include "scatterly/effects/SeedDialog.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "QXDM/ADMSuites.h"
#include "QXDM/Units.h"
#include "eve/Layout.h"

namespace scatterly::effects {

namespace {

constexpr int32_t kOK = 1, kField = 4;

int32_t*& target() {
  static int32_t* seed = nullptr;
  return seed;
}
bool& shownBlank() {
  static bool blank = false;
  return blank;
}

void seedDialogOkNotify(ADMItemRef item, ADMNotifierRef notifier) {
  ADMItemRef field = admDialogSuite->GetItem(admItemSuite->GetDialog(item), kField);
  char text[64] = {};
  if (field) admItemSuite->GetText(field, text, sizeof text);
  // The typed text itself: an empty field, or one that holds no whole number within the
  // seed's range, keeps the seed.
  const char* begin = text;
  while (*begin == ' ') ++begin;
  const char* end = begin + std::strlen(begin);
  while (end > begin && end[-1] == ' ') --end;
  int32_t typed = 0;
  const auto [stop, error] = std::from_chars(begin, end, typed);
  // For "12a" the parse gives 12 but stops at the a, so stop differs from end and the seed stays;
  // "+5" fails too, as from_chars takes no plus sign.
  if (target() && begin != end && error == std::errc() && stop == end) *target() = typed;
  admItemSuite->DefaultNotify(item, notifier);
}

ADMErr initSeedDialog(ADMDialogRef d) {
  if (ADMItemRef ok = admDialogSuite->GetItem(d, kOK))
    admItemSuite->SetNotifyProc(ok, seedDialogOkNotify);
  if (ADMItemRef field = admDialogSuite->GetItem(d, kField)) {
    admItemSuite->SetUnits(field, QXDM::kUnitsNone);
    admItemSuite->SetPrecision(field, -1);
    admItemSuite->SetMinIntValue(field, std::numeric_limits<int32_t>::min());
    admItemSuite->SetMaxIntValue(field, std::numeric_limits<int32_t>::max());
    admItemSuite->SetIntValue(field, target() ? *target() : 0);
    // Comes after SetIntValue, so that the number does not refill the field.
    if (shownBlank()) admItemSuite->SetText(field, "");
    admItemSuite->Activate(field, 1);
    admItemSuite->SelectAll(field);
  }
  return 0;
}

}  // namespace

bool runSeedDialog(HostPluginRef plugin, int32_t& seed, bool blank, const char* name,
                   int32_t layout) {
  target() = &seed;
  shownBlank() = blank;
  const int32_t endedBy = Eve::runModalLayout(plugin, name, layout, initSeedDialog);
  target() = nullptr;
  // True means OK ended the dialog, even if the seed was kept.
  return endedBy == kOK;
}

}  // namespace scatterly::effects
