#include "dotsmith/dialogs/DialogItems.h"

#include <windows.h>

#include "dotsmith/dialogs/DialogSteps.h"
#include "dotsmith/shell/DotsmithMenus.h"
#include "plugin_base/HelpLinks.h"
#include "products/shared/CompanionMessages.h"
#include "dotsmith/shell/ModuleSuites.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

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

std::u16string symbolName(HostPatternHandle symbol) {
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
  if (sAISymbol->GetSymbolName(symbol, name.get()) != 0) return {};
  const char16_t* units = nullptr;
  int32_t length = 0;
  if (sAIUnicodeString->GetUTF16(name.get(), &units, &length) != 0 || !units) return {};
  return std::u16string(units, static_cast<size_t>(length));
}

std::vector<std::u16string> documentSymbolNames() {
  std::vector<std::u16string> names;
  int32_t count = 0;
  if (!sAISymbol || sAISymbol->CountSymbols(&count) != 0) return names;
  for (int32_t i = 0; i < count; ++i) {
    HostPatternHandle s = nullptr;
    if (sAISymbol->GetNthSymbol(i, &s) == 0 && s) names.push_back(symbolName(s));
  }
  return names;
}

bool symbolExists(const char16_t* name) {
  HostPatternHandle s = nullptr;
  pluginbase::HostString n = pluginbase::HostString::fromUTF16(name);
  return sAISymbol && sAISymbol->GetSymbolByName(n.get(), &s) == 0 && s;
}

}  // namespace dotsmith::dialogitems
