/*
 * Sets up number items, the panel's banner and help button, and the preference hint through the
 * dialog manager's suites. Units and increments are looked up on each call, so an item follows a
 * change of ruler units once it is set up again.
 */
#include "mottlex/helpers/DialogItems.h"

#include <algorithm>
#include <iterator>

#include "QXDM/ADMSuites.h"
#include "mottlex/helpers/Units.h"
#include "products/shared/EffectToolDialogs.h"

namespace mottlex {

namespace {

constexpr int32_t kFooterHeight = 16, kHelpButtonWidth = 24;
constexpr char16_t kDefaultHint[] =
    u"Hold the cursor over a preference for additional information.";

}  // namespace

void setNumberItemUnits(ADMItemRef item) {
  if (item == nullptr) return;
  const int32_t unit = getRulerUnitsCode();
  const Increments steps = incrementsOf(unit);
  admItemSuite->SetUnits(item, unit);
  admItemSuite->SetSmallIncrement(item, static_cast<float>(steps.small));
  admItemSuite->SetLargeIncrement(item, static_cast<float>(steps.large));
  admItemSuite->ShowUnits(item, true);
}

void layoutPanelFooter(ADMDialogRef panel, bool helpButtons) {
  if (panel == nullptr) return;
  ADMRect r{};
  admDialogSuite->GetLocalRect(panel, &r);
  if (ADMItemRef banner = admDialogSuite->GetItem(panel, kBannerItem)) {
    // For a panel 240 wide from 0, the banner spans 0 to 216 and the help button 216 to 240;
    // without help buttons the banner takes all 240.
    const ADMRect b{r.left, r.top, helpButtons ? r.right - kHelpButtonWidth : r.right,
                    kFooterHeight};
    admItemSuite->SetBoundsRect(banner, &b);
  }
  // The help item is neither moved nor hidden in this case.
  if (!helpButtons) return;
  if (ADMItemRef help = admDialogSuite->GetItem(panel, kHelpButtonItem)) {
    const ADMRect h{r.right - kHelpButtonWidth, r.top, r.right, kFooterHeight};
    admItemSuite->SetBoundsRect(help, &h);
  }
}

void setDefaultPreferenceHint(PreferenceHint& hint) {
  // Clears what a longer earlier hint would leave behind the terminator.
  hint.fill(0);
  // The size counts the terminator, so the copy below always ends the text within the buffer.
  static_assert(std::size(kDefaultHint) <= kHintUnits);
  std::copy(std::begin(kDefaultHint), std::end(kDefaultHint), hint.begin());
}

void drawPreferenceHint(ADMItemRef item, ADMDrawerRef drawer, const PreferenceHint& hint) {
  qxshared::drawPreferenceHint(item, drawer, hint.data());
}

}  // namespace mottlex
