/*
 * Shifts and stretches tonal values by two stored fractions, brightness and contrast, and carries
 * these through the dialog, actions, the binary stream, the dictionary and blends. The dialog and
 * actions hold scaled numbers, while the stream and dictionary hold the fractions themselves.
 * Single colours are adjusted directly; rasters take two steps, since rasterColorSpace builds
 * tables in the shared context and adjustPixels then applies them. With neutral parameters both
 * paths answer false and do no work.
 */
#include "tintwell/adjusters/BrightnessContrast.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "plugin_base/EffectInterpolation.h"
#include "plugin_base/ProductSuites.h"
#include "AdjusterText.h"
#include "TransferTables.h"
#include "products/shared/adjust/CommonActionParams.h"
#include "products/shared/adjust/SAdjustmentDlg.h"

namespace tintwell {

namespace {

const AdjusterName& names() { return adjusterName(EffectIndex::BrightnessContrast); }

// Recorded actions are looked up by these codes: under a changed code, an older action's value
// would not be found and the parameter would keep what it had.
constexpr uint32_t kBrightnessKey = hostActionCode("brig");
constexpr uint32_t kContrastKey = hostActionCode("ctrs");
// The shown names of the two keys (strings 11030 and 11031).
constexpr const char* kBrightnessText = "Brightness: ";
constexpr const char* kContrastText = "Contrast: ";

// Low byte first whatever the machine's byte order: 1.0 (0x3FF0000000000000) goes out as six zero
// bytes, then F0, 3F.
void writeDouble(qxartkit::QXTintwellFile& stream, double v) {
  const auto bits = std::bit_cast<uint64_t>(v);
  uint8_t b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(bits >> (8 * i));
  stream.write(b, 8);
}
// Mirrors writeDouble; on a short read v keeps its value.
bool readDouble(qxartkit::QXTintwellFile& stream, double& v) {
  uint8_t b[8];
  if (!stream.readExact(b, 8)) return false;
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(b[i]) << (8 * i);
  v = std::bit_cast<double>(bits);
  return true;
}
bool failed(const qxartkit::QXTintwellFile& s) { return !s.good() || !s.status(); }

}  // namespace

double brightnessContrastTransfer(double v, double b, double c) {
  double r;
  if (c > 0) {
    // Full contrast is a threshold at mid-grey.
    if (c >= 1) return v + b >= 0.5 ? 1.0 : 0.0;
    // The slope 1 / (1 - c) grows without bound towards c = 1; the threshold case above keeps the
    // divisor from reaching zero.
    r = (v + b - 0.5) / (1 - c) + 0.5;
  } else if (c < 0) {
    // The slope falls from 1 to 0 around mid-grey: at c = -1 every input gives 0.5 + b.
    r = (c + 1) * (v - 0.5) + 0.5 + b;
  } else {
    r = v + b;
  }
  // Steep slopes and large shifts leave the range: v = 0.9, b = 0, c = 0.5 comes to 1.3 and is cut
  // to 1.
  return std::clamp(r, 0.0, 1.0);
}

SBrightnessContrast::SBrightnessContrast(AdjustContext& context) : SAdjustment(context) {}

void SBrightnessContrast::getMenuNames(char* category, char* title) {
  copyName(category, kMenuCategory);
  copyName(title, names().menuTitle);
}
void SBrightnessContrast::getEffectName(char* name) { copyName(name, names().effectName); }
void SBrightnessContrast::getEffectTitle(char* title) { copyName(title, names().effectTitle); }

// Both parameters return to neutral whatever reloadDefaults says; the flag only reaches the
// loading of the shared options.
void SBrightnessContrast::parametersChanged(bool reloadDefaults) {
  context().loadDefaultsIfAsked(reloadDefaults, options);
  brightness = 0.0;
  contrast = 0.0;
}

// An error in the shared options returns first and leaves both parameters unchecked. The finite
// test has to precede the clamp, because NaN compares false with both limits and would pass
// through it; an infinity also becomes 0, not the nearer limit.
int32_t SBrightnessContrast::validateParameters() {
  if (const int32_t err = validateCommonOptions(options); err != 0) return err;
  // A value that is not a finite number (a foreign dictionary) is neutral.
  brightness = !std::isfinite(brightness)
                   ? 0.0
                   : std::clamp(brightness, -kBrightnessLimit, kBrightnessLimit);
  contrast = !std::isfinite(contrast) ? 0.0 : std::clamp(contrast, -1.0, 1.0);
  return 0;
}

void SBrightnessContrast::setFromDialog(int32_t brightnessField, int32_t contrastField) {
  // The dialog divides in single precision; the stored doubles keep that value.
  brightness = static_cast<float>(brightnessField) / static_cast<float>(kBrightnessScale);
  contrast = static_cast<float>(contrastField) / static_cast<float>(kContrastScale);
}

namespace {

namespace bcitem {
inline constexpr int32_t kBrightnessField = 152, kBrightnessSlider = 154, kContrastField = 156,
                         kContrastSlider = 158;
}

// The two sliders: the field follows while the slider moves, the parameter with it (the
// tables are rebuilt for the next preview), and a released slider goes to the dialog's
// common handling, which reads the dialog and previews.
void sliderNotify(ADMItemRef slider, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(slider);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  // The cast fails for a dialog that runs another adjuster, and the slider then gets the host's
  // default handling.
  auto* bc = dlg != nullptr ? dynamic_cast<SBrightnessContrast*>(&dlg->adjustment) : nullptr;
  if (bc == nullptr) {
    admItemSuite->DefaultNotify(slider, notifier);
    return;
  }
  const int32_t value = admItemSuite->GetIntValue(slider);
  const bool isBrightness = admItemSuite->GetID(slider) == bcitem::kBrightnessSlider;
  // The field has to be current before the common handling runs, because readDialog takes its
  // values from the fields, not from the sliders.
  if (ADMItemRef field =
          dlg->item(isBrightness ? bcitem::kBrightnessField : bcitem::kContrastField)) {
    admItemSuite->SetIntValue(field, value);
    admItemSuite->Update(field);
  }
  if (isBrightness)
    bc->brightness = static_cast<float>(value) / static_cast<float>(kBrightnessScale);
  else bc->contrast = static_cast<float>(value) / static_cast<float>(kContrastScale);
  // Comes after the parameter is stored, so that the run's setup sees the new value.
  bc->beginGo();
  if (admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier"))
    adjusterDialogNotify(dialog, notifier);
}

}  // namespace

int32_t SBrightnessContrast::readDialog(AdjusterDialog dialog) {
  const int32_t result = readCommonOptionsFromDialog(dialog);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg != nullptr)
    setFromDialog(dlg->getItemShort(bcitem::kBrightnessField),
                  dlg->getItemShort(bcitem::kContrastField));
  return result;
}

int32_t SBrightnessContrast::fillDialog(AdjusterDialog dialog, bool firstTime) {
  const int32_t result = fillCommonOptionsDialog(dialog, firstTime);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr) return result;
  dlg->bindSliderToEdit(bcitem::kBrightnessField, bcitem::kBrightnessSlider,
                        static_cast<int32_t>(brightness * kBrightnessScale), -100, 100);
  dlg->bindSliderToEdit(bcitem::kContrastField, bcitem::kContrastSlider,
                        static_cast<int32_t>(contrast * kContrastScale), -100, 100);
  // Set after the binding, so that sliderNotify is the handler left on both sliders.
  for (int32_t slider : {bcitem::kBrightnessSlider, bcitem::kContrastSlider})
    if (ADMItemRef item = dlg->item(slider)) admItemSuite->SetNotifyProc(item, sliderNotify);
  return result;
}

// A key the action lacks leaves its parameter as it was. The unit is fetched but not looked at,
// and no range is enforced here; that is left to validateParameters.
int32_t SBrightnessContrast::readActionParams(HostActionParamValue value) {
  uint32_t unit = 0;
  double v = 0.0;
  if (sAIActionManager->GetUnitReal(value, kBrightnessKey, &unit, &v) == 0)
    brightness = v / kBrightnessScale;
  if (sAIActionManager->GetUnitReal(value, kContrastKey, &unit, &v) == 0)
    contrast = v / kContrastScale;
  return readCommonActionParams(options, value, context());
}

int32_t SBrightnessContrast::writeActionParams(HostActionParamValue value) {
  sAIActionManager->SetUnitReal(value, kBrightnessKey, kHostUnitNone,
                                brightness * kBrightnessScale);
  sAIActionManager->SetUnitReal(value, kContrastKey, kHostUnitNone, contrast * kContrastScale);
  return writeCommonActionParams(options, value, nullptr);
}

void SBrightnessContrast::registerActionParams(HostActionParamType type) {
  sAIActionManager->SetTypeKey(type, kBrightnessKey, kBrightnessText, kHostActionUnitReal, 1);
  sAIActionManager->SetTypeKey(type, kContrastKey, kContrastText, kHostActionUnitReal, 1);
  registerCommonActionParams(type, nullptr);
}

// The order must match writeStream: shared options, brightness, contrast. Both numbers are read
// into locals first, so a stream ending between them changes neither parameter, though the shared
// options may already have been replaced.
int32_t SBrightnessContrast::readStream(qxartkit::QXTintwellFile& stream) {
  readCommonOptionsStream(options, stream);
  if (failed(stream)) return code::kParamsUnreadable;
  double b = 0.0, c = 0.0;
  if (!readDouble(stream, b) || !readDouble(stream, c)) return code::kParamsUnreadable;
  brightness = b;
  contrast = c;
  return 0;
}

int32_t SBrightnessContrast::writeStream(qxartkit::QXTintwellFile& stream) {
  writeCommonOptionsStream(options, stream);
  writeDouble(stream, brightness);
  writeDouble(stream, contrast);
  return 0;
}

int32_t SBrightnessContrast::readDictionary(HostDictionaryRef dictionary) {
  if (const int32_t err = readCommonOptions(options, dictionary, false); err != 0) return err;
  readDictionaryValue(dictionary, "brightness", brightness);
  readDictionaryValue(dictionary, "contrast", contrast);
  return 0;
}

int32_t SBrightnessContrast::writeDictionary(HostDictionaryRef dictionary) {
  if (const int32_t err = writeCommonOptions(options, dictionary); err != 0) return err;
  // Stored as the unscaled fraction, unlike the action's value, so the two forms are not
  // interchangeable.
  sAIDictionary->SetRealEntry(dictionary, sAIDictionary->Key("brightness"), brightness);
  sAIDictionary->SetRealEntry(dictionary, sAIDictionary->Key("contrast"), contrast);
  return 0;
}

// The start's dictionary is copied whole first, so entries other than the two blended below keep
// the start's values in the output.
int32_t SBrightnessContrast::interpolateParameters(HostLiveEffectInterpParamMessage* message) {
  if (const HostErr err = sAIDictionary->Copy(message->outputParameters, message->startParameters);
      err != 0)
    return err;
  const pluginbase::LiveEffectInterpolation blend(*message);
  blend.interpolateReal(sAIDictionary->Key("brightness"));
  blend.interpolateReal(sAIDictionary->Key("contrast"));
  return 0;
}

bool SBrightnessContrast::adjustColorValues(HostColor& color) {
  if (neutral()) return false;
  return adjustThroughTransfer(color, [this](double v) { return f(v); });
}

// Has to run before adjustPixels, which only applies the tables it finds in the context. They are
// built from the parameters at this moment; a later change needs them built again.
bool SBrightnessContrast::rasterColorSpace(int16_t& code) {
  if (neutral()) return false;
  buildTransferTables(context(), code, [this](double v) { return f(v); });
  return true;
}

bool SBrightnessContrast::adjustPixels(int32_t space, uint8_t* pixels, size_t, size_t bytes,
                                       int32_t) {
  applyTransferTables(context(), space, pixels, bytes);
  return true;
}

}  // namespace tintwell
