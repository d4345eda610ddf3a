/*
 * Keeps the prepress settings as fields of the shared options record and carries them between the
 * dialog, recorded actions, streams and dictionaries. The constructor sets the starting values
 * through parametersChanged. The dialog and action code touch just the fields this adjuster shows,
 * while streams and dictionaries go through the common option routines. Flags are written as 0 or
 * 1, and overprintPureBlackValue is a fraction that the dialog and the actions show as a
 * percentage.
 */
#include "tintwell/adjusters/PrepressCorrect.h"

#include "AdjusterText.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/SAdjustmentDlg.h"

namespace tintwell {

namespace {

const AdjusterName& names() { return adjusterName(EffectIndex::PrepressCorrect); }

namespace ppitem {
inline constexpr int32_t kSafeCMYK = 80, kExcludePureBlack = 81, kRemoveWhiteOverprint = 82,
                         kOverprintPureBlack = 83, kPureBlackValue = 84, kTextOnly = 85;
}

// Reading, writing and registering share these keys. If one changed, a value recorded under the
// former key would no longer be found.
constexpr uint32_t kSafeKey = hostActionCode("safe"), kExcludeKey = hostActionCode("safK"),
                   kRemoveWhiteKey = hostActionCode("ropw"), kOverprintKey = hostActionCode("ovK "),
                   kPureBlackKey = hostActionCode("ovKv"), kTextOnlyKey = hostActionCode("ovKt");
constexpr int32_t kPercentUnits = 6;

// The field is written only when the key can be read, so an action without that key leaves the
// current setting in place.
void readFlag(HostActionParamValue value, uint32_t key, int32_t& flag) {
  HostBool b = 0;
  if (sAIActionManager->GetBoolean(value, key, &b) == 0) flag = b ? 1 : 0;
}

// Greys out the items that have no effect while their main switch is off. It goes by the stored
// options and not by the checkboxes, so the options must be current before the call.
void enableDependents(SAdjustmentDlg& dlg, const CommonAdjustmentOptions& o) {
  dlg.setItemEnabled(ppitem::kExcludePureBlack, o.safeCMYK != 0);
  dlg.setItemEnabled(ppitem::kPureBlackValue, o.overprintPureBlack != 0);
  dlg.setItemEnabled(ppitem::kTextOnly, o.overprintPureBlack != 0);
}

}  // namespace

SPrepressCorrect::SPrepressCorrect(AdjustContext& context) : SAdjustment(context) {
  parametersChanged(false);
}

void SPrepressCorrect::getMenuNames(char* category, char* title) {
  copyName(category, kMenuCategory);
  copyName(title, names().menuTitle);
}
void SPrepressCorrect::getEffectName(char* name) { copyName(name, names().effectName); }
void SPrepressCorrect::getEffectTitle(char* title) { copyName(title, names().effectTitle); }
int32_t SPrepressCorrect::dialogLayoutId() { return names().dialogLayout; }

void SPrepressCorrect::parametersChanged(bool reloadDefaults) {
  // Loading comes first because the assignments below then overwrite their fields. What was loaded
  // survives only in fields not named here.
  context().loadDefaultsIfAsked(reloadDefaults, options);
  CommonAdjustmentOptions& o = options;
  o.useCMYKAppearance = 0;
  o.ignoreWhiteValue = 0.0;
  o.ignoreBlack = o.ignorePureBlack = o.convertRichBlack = 0;
  o.ignoreBlackValue = o.ignorePureBlackValue = o.convertRichBlackValue = 1.0;
  o.overprintPureBlackValue = 1.0;
  o.convertRichBlackText = o.overprintPureBlack = o.overprintPureBlackText = 0;
  o.accurateGradient = 0;
  o.accurateGradientStops = 50;
  o.safeCMYK = 0;
  // Preset to on, although safeCMYK itself starts off, so the exclusion already applies when a
  // user first turns safeCMYK on.
  o.safeCMYKignorePureBlack = 1;
  o.Overprint = overprint::kIgnoreOverprinted;
}

int32_t SPrepressCorrect::validateParameters() { return validateCommonOptions(options); }

int32_t SPrepressCorrect::readDialog(AdjusterDialog dialog) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg != nullptr) {
    // An item that the dialog lacks leaves its field as it was; a present one stores exactly 0 or
    // 1.
    auto flag = [&](int32_t item, int32_t& field) {
      if (dlg->item(item) == nullptr) return;
      bool on = false;
      dlg->getItemBoolean(item, on);
      field = on ? 1 : 0;
    };
    flag(ppitem::kSafeCMYK, options.safeCMYK);
    flag(ppitem::kExcludePureBlack, options.safeCMYKignorePureBlack);
    // Overprint is a mode and not a flag, so it passes through a local flag. Starting from the
    // current mode keeps kRemoveWhenWhite when the checkbox is absent.
    int32_t removeWhite = options.Overprint == overprint::kRemoveWhenWhite;
    flag(ppitem::kRemoveWhiteOverprint, removeWhite);
    options.Overprint = removeWhite ? overprint::kRemoveWhenWhite : overprint::kIgnoreOverprinted;
    flag(ppitem::kOverprintPureBlack, options.overprintPureBlack);
    // The item holds a percentage: 95 is stored as 0.95.
    if (dlg->item(ppitem::kPureBlackValue) != nullptr)
      options.overprintPureBlackValue =
          static_cast<float>(dlg->getItemReal(ppitem::kPureBlackValue)) / 100.0f;
    flag(ppitem::kTextOnly, options.overprintPureBlackText);
  }
  return validateParameters();
}

int32_t SPrepressCorrect::fillDialog(AdjusterDialog dialog, bool) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr) return 0;
  dlg->setItemBoolean(ppitem::kSafeCMYK, options.safeCMYK != 0);
  dlg->setItemBoolean(ppitem::kExcludePureBlack, options.safeCMYKignorePureBlack != 0);
  dlg->setItemBoolean(ppitem::kRemoveWhiteOverprint,
                      options.Overprint == overprint::kRemoveWhenWhite);
  dlg->setItemBoolean(ppitem::kOverprintPureBlack, options.overprintPureBlack != 0);
  // The fraction goes back to a percentage within 1 to 100, the reverse of the division in
  // readDialog.
  dlg->setupSlider(ppitem::kPureBlackValue, options.overprintPureBlackValue * 100, 1, 100,
                   kPercentUnits, true, 1, 10);
  dlg->setItemBoolean(ppitem::kTextOnly, options.overprintPureBlackText != 0);
  // Done last, when the items have their values, so that the dialog opens with the right ones
  // greyed out.
  enableDependents(*dlg, options);
  return 0;
}

void SPrepressCorrect::optionsItemChanged(AdjusterDialog dialog, int32_t) {
  if (SAdjustmentDlg* dlg = adjusterDialogOf(dialog)) enableDependents(*dlg, options);
}

void SPrepressCorrect::optionsDialog(AdjusterDialog dialog, int32_t item, void*,
                                     bool intermediate) {
  if (SAdjustmentDlg* dlg = adjusterDialogOf(dialog)) {
    enableDependents(*dlg, options);
    // Only a finished change to an item numbered 31 to 179 marks the preview as out of date;
    // intermediate changes leave it as it is.
    if (!intermediate && item >= 31 && item <= 179) dlg->previewCurrent = false;
  }
}

// Each key is optional and a missing one keeps its setting, so the result is 0 whatever was found.
// No range is enforced here; that is left to validateParameters.
int32_t SPrepressCorrect::readActionParams(HostActionParamValue value) {
  readFlag(value, kSafeKey, options.safeCMYK);
  readFlag(value, kExcludeKey, options.safeCMYKignorePureBlack);
  HostBool removeWhite = 0;
  if (sAIActionManager->GetBoolean(value, kRemoveWhiteKey, &removeWhite) == 0)
    options.Overprint = removeWhite ? overprint::kRemoveWhenWhite : overprint::kIgnoreOverprinted;
  readFlag(value, kOverprintKey, options.overprintPureBlack);
  uint32_t unit = 0;
  double v = 0.0;
  if (sAIActionManager->GetUnitReal(value, kPureBlackKey, &unit, &v) == 0)
    options.overprintPureBlackValue = v / 100.0;
  readFlag(value, kTextOnlyKey, options.overprintPureBlackText);
  return 0;
}

int32_t SPrepressCorrect::writeActionParams(HostActionParamValue value) {
  sAIActionManager->SetBoolean(value, kSafeKey, options.safeCMYK != 0);
  sAIActionManager->SetBoolean(value, kExcludeKey, options.safeCMYKignorePureBlack != 0);
  sAIActionManager->SetBoolean(value, kRemoveWhiteKey,
                               options.Overprint == overprint::kRemoveWhenWhite);
  sAIActionManager->SetBoolean(value, kOverprintKey, options.overprintPureBlack != 0);
  // Recorded as a percentage, so 0.95 is written as 95 and readActionParams divides by 100 again.
  sAIActionManager->SetUnitReal(value, kPureBlackKey, kHostUnitPercent,
                                options.overprintPureBlackValue * 100.0);
  sAIActionManager->SetBoolean(value, kTextOnlyKey, options.overprintPureBlackText != 0);
  return 0;
}

// The labels that start with two spaces belong to the settings that enableDependents ties to
// another switch.
void SPrepressCorrect::registerActionParams(HostActionParamType type) {
  sAIActionManager->SetTypeKey(type, kSafeKey, "Safe CMYK: ", kHostActionBoolean, 1);
  sAIActionManager->SetTypeKey(type, kExcludeKey, "  Exclude Pure Black: ", kHostActionBoolean, 1);
  sAIActionManager->SetTypeKey(type, kRemoveWhiteKey,
                               "Remove White Overprint: ", kHostActionBoolean, 1);
  sAIActionManager->SetTypeKey(type, kOverprintKey, "Overprint Pure Black: ", kHostActionBoolean,
                               1);
  sAIActionManager->SetTypeKey(type, kPureBlackKey, "  Pure Black: ", kHostActionUnitReal, 1);
  sAIActionManager->SetTypeKey(type, kTextOnlyKey, "  Text Only: ", kHostActionBoolean, 1);
}

int32_t SPrepressCorrect::readStream(qxartkit::QXTintwellFile& stream) {
  readCommonOptionsStream(options, stream);
  // The common reader's outcome is judged by the stream's own state afterwards, so a stream that
  // fails partway may already have changed some options.
  return stream.good() && stream.status() ? 0 : code::kParamsUnreadable;
}

int32_t SPrepressCorrect::writeStream(qxartkit::QXTintwellFile& stream) {
  return writeCommonOptionsStream(options, stream);
}

int32_t SPrepressCorrect::readDictionary(HostDictionaryRef dictionary) {
  return readCommonOptions(options, dictionary, false);
}

int32_t SPrepressCorrect::writeDictionary(HostDictionaryRef dictionary) {
  return writeCommonOptions(options, dictionary);
}

// Nothing is blended: each step between two objects gets the start object's parameters unchanged,
// overprintPureBlackValue included.
int32_t SPrepressCorrect::interpolateParameters(HostLiveEffectInterpParamMessage* message) {
  return sAIDictionary->Copy(message->outputParameters, message->startParameters);
}

}  // namespace tintwell
