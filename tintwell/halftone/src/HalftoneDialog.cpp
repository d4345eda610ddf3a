// Halftone's dialog: its items to and from the parameters, the items shown and enabled by
// the screen and the dot type, and the question before a complex run.
#include <algorithm>
#include <cstdint>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/SettingsManager.h"
#include "plugin_base/TextHelpers.h"
#include "tintwell/halftone/Halftone.h"
#include "tintwell/halftone/HalftoneSettingsManager.h"

namespace tintwell {

namespace {

using namespace halftone;
using qxadjust::adjusterDialogOf;
using qxadjust::SAdjustmentDlg;

ADMItemRef itemOf(ADMDialogRef dialog, int32_t number) {
  return dialog != nullptr ? admDialogSuite->GetItem(dialog, number) : nullptr;
}
void show(ADMDialogRef dialog, int32_t number, bool on) {
  if (ADMItemRef i = itemOf(dialog, number)) admItemSuite->Show(i, on ? 1 : 0);
}
void enable(ADMDialogRef dialog, int32_t number, bool on) {
  if (ADMItemRef i = itemOf(dialog, number)) admItemSuite->Enable(i, on ? 1 : 0);
}
int32_t activeEntry(ADMDialogRef dialog, int32_t number) {
  ADMItemRef popup = itemOf(dialog, number);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  ADMEntryRef entry = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  return entry != nullptr ? admEntrySuite->GetIndex(entry) : -1;
}
void selectEntry(ADMDialogRef dialog, int32_t number, int32_t index) {
  ADMItemRef popup = itemOf(dialog, number);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr || index < 0 || index >= admListSuite->NumberOfEntries(list)) return;
  admEntrySuite->Select(admListSuite->IndexEntry(list, index), 1);
}
void setEntries(ADMDialogRef dialog, int32_t number, std::initializer_list<const char*> names) {
  ADMItemRef popup = itemOf(dialog, number);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  int32_t at = 0;
  for (const char* n : names)
    if (ADMEntryRef e = admListSuite->InsertEntry(list, at++)) admEntrySuite->SetText(e, n);
}
// A number field with its limits and decimals.
void setNumber(ADMDialogRef dialog, int32_t number, double v, double low, double high,
               int32_t precision) {
  ADMItemRef i = itemOf(dialog, number);
  if (i == nullptr) return;
  admItemSuite->SetPrecision(i, precision);
  admItemSuite->SetMinFloatValue(i, static_cast<float>(low));
  admItemSuite->SetMaxFloatValue(i, static_cast<float>(high));
  admItemSuite->SetRealValue(i, v);
}
double getReal(ADMDialogRef dialog, int32_t number, double fallback) {
  ADMItemRef i = itemOf(dialog, number);
  return i != nullptr ? admItemSuite->GetRealValue(i) : fallback;
}
void setBool(ADMDialogRef dialog, int32_t number, bool v) {
  if (ADMItemRef i = itemOf(dialog, number)) admItemSuite->SetBooleanValue(i, v ? 1 : 0);
}
int32_t getBool(ADMDialogRef dialog, int32_t number, int32_t fallback) {
  ADMItemRef i = itemOf(dialog, number);
  return i != nullptr ? (admItemSuite->GetBooleanValue(i) != 0 ? 1 : 0) : fallback;
}

// The document's symbols that are not variants, after the five dot types: "Symbol: " and
// the name (cut to 71 characters).
std::vector<HostPatternHandle> appendSymbolEntries(ADMDialogRef dialog) {
  std::vector<HostPatternHandle> listed;
  ADMItemRef popup = itemOf(dialog, htitem::kDotType);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  int32_t count = 0;
  if (list == nullptr || sAdjustSymbol == nullptr || sAdjustSymbol->CountSymbols(&count) != 0)
    return listed;
  for (int32_t n = 0; n < count; ++n) {
    HostPatternHandle symbol = nullptr;
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
    const char16_t* units = nullptr;
    int32_t length = 0;
    if (sAdjustSymbol->GetNthSymbol(n, &symbol) != 0 || symbol == nullptr ||
        sAdjustSymbol->GetSymbolName(symbol, name.get()) != 0 ||
        sAIUnicodeString->GetUTF16(name.get(), &units, &length) != 0)
      continue;
    std::u16string text(units, static_cast<size_t>((std::max)(length, 0)));
    if (text.find(u"_var_") != std::u16string::npos) continue;
    if (text.size() > 71) text.resize(71);
    const std::u16string label = u"Symbol: " + text;
    if (ADMEntryRef e = admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list))) {
      admEntrySuite->SetTextW(e, label.c_str());
      admEntrySuite->SetID(e, 5 + static_cast<int32_t>(listed.size()));
      admEntrySuite->SetUserData(e, reinterpret_cast<intptr_t>(symbol));
      listed.push_back(symbol);
    }
  }
  return listed;
}

// The method popup's entries follow the pattern (Radial's count from 5 spokes).
void fillMethods(ADMDialogRef dialog, int32_t pattern) {
  if (pattern == kFM) setEntries(dialog, htitem::kMethod, {"Floyd-Steinberg", "Bayer Dither"});
  else if (pattern == kRadial)
    setEntries(dialog, htitem::kMethod, {"5 Spoke", "6 Spoke", "7 Spoke"});
  else setEntries(dialog, htitem::kMethod, {"Regular", "Alternating"});
}

// The complexity question's buttons keep the "Don't show again" box in the int32_t of the
// dialog's user data, whichever ends it.
void complexityButton(ADMItemRef button, ADMNotifierRef notifier) {
  const ADMDialogRef d = admItemSuite->GetDialog(button);
  if (auto* state = reinterpret_cast<int32_t*>(admDialogSuite->GetUserData(d)))
    *state = admItemSuite->GetBooleanValue(admDialogSuite->GetItem(d, kComplexityDontShow)) ? 1 : 0;
  admItemSuite->DefaultNotify(button, notifier);
}
ADMErr initComplexityQuestion(ADMDialogRef d) {
  for (int32_t b : {1, 2})
    if (ADMItemRef i = admDialogSuite->GetItem(d, b))
      admItemSuite->SetNotifyProc(i, complexityButton);
  return 0;
}

}  // namespace

bool showComplexityWarning() {
  HostBool hidden = 0;
  if (sAIPreference == nullptr ||
      sAIPreference->GetBooleanPreference(kPreferenceSection, kComplexityHiddenKey, &hidden) != 0)
    return true;
  return hidden == 0;
}

void setComplexityWarningShown(bool shown) {
  if (sAIPreference != nullptr)
    sAIPreference->PutBooleanPreference(kPreferenceSection, kComplexityHiddenKey, shown ? 0 : 1);
}

bool SHalftone::askComplexity(double) {
  if (!showComplexityWarning()) return true;
  int32_t dontShow = 0;
  const int32_t ended =
      Eve::runModalLayout(context().self, kComplexityDialogName, kComplexityLayout,
                          initComplexityQuestion, reinterpret_cast<intptr_t>(&dontShow));
  if (dontShow != 0 && ended > 0) setComplexityWarningShown(false);
  // Only Proceed goes on: a question that could not be asked abandons the run.
  return ended == 1;
}

void SHalftone::refreshDialogItems(AdjusterDialog dialog) {
  const auto& p = params;
  show(dialog, htitem::kColorLabel, p.type == kMonochrome);
  show(dialog, htitem::kSampleTint, p.type == kSeparations);
  enable(dialog, htitem::kGridAngle, p.pattern != kFM);
  enable(dialog, htitem::kLegacy, p.pattern != kFM);
  show(dialog, htitem::kRoundness, p.dotType == kCircle);
  show(dialog, htitem::kDetail, p.dotType == kCircle);
  enable(dialog, htitem::kDetail, p.dotRoundness != 100);
  const bool scaled = p.dotType != kPseudoEuclidean;
  for (int32_t i :
       {htitem::kScaleWidth, htitem::kScaleHeight, htitem::kTintAdjusts, htitem::kExceptEdges})
    enable(dialog, i, scaled);
  show(dialog, htitem::kExceptEdges,
       p.newAlgorithm != 0 && p.pattern != kFM && p.type != kSeparations &&
           p.dotTintAdjustment == 0);
}

int32_t SHalftone::fillDialog(AdjusterDialog dialog, bool firstTime) {
  const int32_t result = restoreDialogPosition(dialog, firstTime);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  ADMDialogRef d = dlg != nullptr ? dlg->dialog : nullptr;
  if (d == nullptr) return result;
  const auto& p = params;
  if (model() == DocumentColorModel::Rgb)
    setEntries(d, htitem::kType, {"Monochrome", "RGB", "Sampled"});
  selectEntry(d, htitem::kType, p.type);
  selectEntry(d, htitem::kPattern, p.pattern);
  fillMethods(d, p.pattern);
  selectEntry(d, htitem::kMethod, p.pattern == kRadial ? p.method - 5 : p.method);
  setNumber(d, htitem::kDpi, p.dpi, 0.01, 600, 3);
  setNumber(d, htitem::kGridAngle, p.globalAngle, -360, 360, 3);
  setBool(d, htitem::kSampleTint, p.sampleTint != 0);
  setBool(d, htitem::kLegacy, p.newAlgorithm == 0);
  selectEntry(d, htitem::kRelative, p.relative);
  if (firstTime) dialogSymbols = appendSymbolEntries(d);
  {
    const auto at = std::find(dialogSymbols.begin(), dialogSymbols.end(), p.dotSymbol);
    selectEntry(d, htitem::kDotType,
                p.dotType == kSymbol && at != dialogSymbols.end()
                    ? 5 + static_cast<int32_t>(at - dialogSymbols.begin())
                    : (std::min)(p.dotType, kCharacter));
  }
  setBool(d, htitem::kColorize, p.symbolColorize != 0);
  setBool(d, htitem::kIncludeVariants, p.includeVariants != 0);
  selectEntry(d, htitem::kVariantMode, p.variantMode);
  setBool(d, htitem::kUndercoat, p.undercoat != 0);
  setBool(d, htitem::kClip, p.clipToObject != 0);
  setBool(d, htitem::kScaleLinked, p.scaleLinked != 0);
  setNumber(d, htitem::kRoundness, p.dotRoundness, 0, 100, 0);
  selectEntry(d, htitem::kDetail, p.dotRoundnessDetail);
  setNumber(d, htitem::kScaleWidth, p.dotScaleWidth * 100, 1, 1000, 3);
  setNumber(d, htitem::kScaleHeight, p.dotScaleHeight * 100, 1, 1000, 3);
  selectEntry(d, htitem::kTintAdjusts, p.dotTintAdjustment);
  setBool(d, htitem::kExceptEdges, p.exceptEdges != 0);
  setNumber(d, htitem::kDotAngle, p.dotAngle, -360, 360, 3);
  setBool(d, htitem::kDotAngleRelative, p.dotAngleRelative != 0);
  if (model() == DocumentColorModel::Rgb) setEntries(d, htitem::kBlend, {"Normal", "Transparency"});
  selectEntry(d, htitem::kBlend, p.dotBlend);
  if (firstTime) {
    settingsFiles = listHalftoneSettings();
    if (ADMItemRef manager = itemOf(d, kHalftoneSettingsManagerItem))
      qxadjust::fillSettingsPopup(admItemSuite->GetList(manager), settingsFiles,
                                  htsettings::kFirstFile);
  }
  refreshDialogItems(d);
  return result;
}

int32_t SHalftone::readDialog(AdjusterDialog dialog) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  ADMDialogRef d = dlg != nullptr ? dlg->dialog : nullptr;
  if (d == nullptr) return 0;
  auto& p = params;
  const auto entry = [&](int32_t item, int32_t& member, int32_t offset = 0) {
    if (const int32_t i = activeEntry(d, item); i >= 0) member = i + offset;
  };
  entry(htitem::kType, p.type);
  entry(htitem::kPattern, p.pattern);
  entry(htitem::kMethod, p.method, p.pattern == kRadial ? 5 : 0);
  p.dpi = getReal(d, htitem::kDpi, p.dpi);
  p.globalAngle = getReal(d, htitem::kGridAngle, p.globalAngle);
  p.sampleTint = getBool(d, htitem::kSampleTint, p.sampleTint);
  p.newAlgorithm = getBool(d, htitem::kLegacy, p.newAlgorithm == 0 ? 1 : 0) != 0 ? 0 : 1;
  entry(htitem::kRelative, p.relative);
  if (const int32_t i = activeEntry(d, htitem::kDotType); i > kCharacter) {
    if (static_cast<size_t>(i - 5) < dialogSymbols.size()) {
      p.dotType = kSymbol;
      p.dotSymbol = dialogSymbols[static_cast<size_t>(i - 5)];
    }
  } else if (i >= 0) {
    p.dotType = i;
  }
  p.symbolColorize = getBool(d, htitem::kColorize, p.symbolColorize);
  p.includeVariants = getBool(d, htitem::kIncludeVariants, p.includeVariants);
  entry(htitem::kVariantMode, p.variantMode);
  p.undercoat = getBool(d, htitem::kUndercoat, p.undercoat);
  p.clipToObject = getBool(d, htitem::kClip, p.clipToObject);
  p.scaleLinked = getBool(d, htitem::kScaleLinked, p.scaleLinked);
  p.dotRoundness = static_cast<int32_t>(getReal(d, htitem::kRoundness, p.dotRoundness));
  entry(htitem::kDetail, p.dotRoundnessDetail);
  p.dotScaleWidth = getReal(d, htitem::kScaleWidth, p.dotScaleWidth * 100) / 100;
  p.dotScaleHeight = getReal(d, htitem::kScaleHeight, p.dotScaleHeight * 100) / 100;
  entry(htitem::kTintAdjusts, p.dotTintAdjustment);
  p.exceptEdges = getBool(d, htitem::kExceptEdges, p.exceptEdges);
  p.dotAngle = getReal(d, htitem::kDotAngle, p.dotAngle);
  p.dotAngleRelative = getBool(d, htitem::kDotAngleRelative, p.dotAngleRelative);
  entry(htitem::kBlend, p.dotBlend);
  return validateParameters();
}

void SHalftone::optionsDialog(AdjusterDialog dialog, int32_t item, void*, bool intermediate) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  ADMDialogRef d = dlg != nullptr ? dlg->dialog : nullptr;
  if (d == nullptr || intermediate) return;
  if (item == kHalftoneSettingsManagerItem) {
    // A saved file loaded into the dialog marks the preview out of date itself.
    chooseHalftoneSettingsEntry(*this, d, activeEntry(d, kHalftoneSettingsManagerItem));
    return;
  }
  if (item == htitem::kPattern) {
    // The method list follows the pattern; the first method of the new list is taken.
    const int32_t pattern = activeEntry(d, htitem::kPattern);
    fillMethods(d, pattern);
    selectEntry(d, htitem::kMethod, 0);
  } else if (item == htitem::kResetWarnings) {
    setComplexityWarningShown(true);
  } else if ((item == htitem::kScaleWidth || item == htitem::kScaleHeight) &&
             params.scaleLinked != 0) {
    // Linked scales keep their ratio: the other one follows the typed percent.
    const bool width = item == htitem::kScaleWidth;
    const double own = width ? params.dotScaleWidth : params.dotScaleHeight;
    double& other = width ? params.dotScaleHeight : params.dotScaleWidth;
    const double typed = getReal(d, item, own * 100);
    if (own > 0) other *= typed / (own * 100);
    setNumber(d, width ? htitem::kScaleHeight : htitem::kScaleWidth, other * 100, 1, 1000, 3);
  } else if (item == htitem::kDotType && activeEntry(d, htitem::kDotType) == kPseudoEuclidean) {
    params.dotAngleRelative = 1;
    setBool(d, htitem::kDotAngleRelative, true);
  }
  static_cast<void>(readDialog(dialog));
  refreshDialogItems(d);
  dlg->previewCurrent = false;
}

}  // namespace tintwell
