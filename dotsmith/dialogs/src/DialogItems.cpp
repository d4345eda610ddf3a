#include "dotsmith/dialogs/DialogItems.h"

#include <windows.h>

#include "dotsmith/dialogs/DialogSteps.h"
#include "dotsmith/shell/DotsmithMenus.h"
#include "plugin_base/HelpLinks.h"
#include "products/shared/CompanionMessages.h"
#include "plugin_base/ProductSuites.h"

namespace dotsmith::dialogitems {

void setNumber(ADMItemRef i, int32_t units, int32_t precision, double low, double high,
               double value) {
  admItemSuite->SetUnits(i, units);
  admItemSuite->SetPrecision(i, precision);
  admItemSuite->SetMinFloatValue(i, static_cast<float>(low));
  admItemSuite->SetMaxFloatValue(i, static_cast<float>(high));
  admItemSuite->SetRealValue(i, value);
}

void setDensitySteps(ADMItemRef i, double density) {
  const double step = densityIncrement(density);
  admItemSuite->SetSmallIncrement(i, static_cast<float>(step));
  admItemSuite->SetLargeIncrement(i, static_cast<float>(step * 10));
}

void selectEntry(ADMItemRef popup, int32_t index) {
  if (ADMListRef list = admItemSuite->GetList(popup))
    if (ADMEntryRef e = admListSuite->IndexEntry(list, index)) admEntrySuite->Select(e, 1);
}

int32_t chosenEntry(ADMItemRef popup, int32_t fallback) {
  ADMListRef list = admItemSuite->GetList(popup);
  ADMEntryRef e = list ? admListSuite->GetActiveEntry(list) : nullptr;
  return e ? admEntrySuite->GetIndex(e) : fallback;
}

bool previewClicked(ADMDialogRef dialog, int32_t previewItem, int32_t& preview, int32_t& sticky) {
  preview = boolOf(dialog, previewItem);
  if (GetKeyState(VK_MENU) < 0) {
    sticky = 1;
    preview = 1;
    setBool(dialog, previewItem, true);
  }
  if (!preview) sticky = 0;
  return preview != 0;
}

void openHelpTopic() {
  pluginbase::showHelpTopic(kHelpTopic);
  qxshared::sendDocsRequest(kProductIdentifier, kHelpTopic, qxshared::CommandForm::Object);
}

void restorePosition(ADMDialogRef dialog, const char* key) {
  HostPrefPoint at{kNoPosition, 0};
  if (sAIPreference && sAIPreference->GetPointPreference(kPluginName, key, &at) == 0 &&
      at.h != kNoPosition)
    admDialogSuite->Move(dialog, static_cast<int32_t>(at.h), static_cast<int32_t>(at.v));
}

void storePosition(ADMDialogRef dialog, const char* key) {
  ADMRect bounds{};
  admDialogSuite->GetBoundsRect(dialog, &bounds);
  if (sAIPreference)
    sAIPreference->PutPointPreference(
        kPluginName, key, {static_cast<double>(bounds.left), static_cast<double>(bounds.top)});
}

}  // namespace dotsmith::dialogitems
