/*
 * Applies an exposure, offset and gamma change to colours and raster samples, working in linear
 * light between an sRGB decode and encode. The three parameters live in one SExposure object, and
 * the dialog, action, dictionary, stream and settings-file methods load or save them, each in its
 * own format. In the dialog, fields and sliders mirror each other: a slider move writes the
 * parameter and its field, and a typed value moves the slider. For raster art rasterColorSpace has
 * to run before adjustPixels, because it builds the lookup tables that adjustPixels applies.
 */
#include "tintwell/adjusters/Exposure.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "AdjusterText.h"
#include "TransferTables.h"
#include "plugin_base/EffectInterpolation.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/CommonActionParams.h"
#include "eve/Layout.h"
#include "products/shared/adjust/SAdjustmentDlg.h"

namespace tintwell {

namespace {

const AdjusterName& names() { return adjusterName(EffectIndex::Exposure); }

// These codes identify the values in recorded actions. Registering, writing and reading all go
// through them, so changing one cuts off the values stored under the old code.
constexpr uint32_t kExposureKey = hostActionCode("exps"), kOffsetKey = hostActionCode("ofst"),
                   kGammaKey = hostActionCode("gmma");
// Slider positions are multiplied by this for the control, so a position of 1.2 sits at 12000 and
// one of 2.0 at 20000.
constexpr double kPositionUnits = 10000.0;
// The three edit fields are fine items of the dialog (small increments below 1): they hold
// their values in tenths.
constexpr double kFieldTenths = 10.0;

namespace exitem {
inline constexpr int32_t kExposureField = 152, kExposureSlider = 154, kOffsetField = 156,
                         kOffsetSlider = 158, kGammaField = 160, kGammaSlider = 162;
}

// Stores the value in single precision with the most significant byte first, whatever the
// machine's own byte order: 1.0 becomes 3F 80 00 00.
void putFloat(uint8_t* out, double v) {
  const auto bits = std::bit_cast<uint32_t>(static_cast<float>(v));
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(bits >> (24 - 8 * i));
}
// Undoes putFloat. On a short read v keeps its old value and the caller gets false.
bool getFloat(qxartkit::QXTintwellFile& stream, double& v) {
  uint8_t b[4];
  if (!stream.readExact(b, 4)) return false;
  uint32_t bits = 0;
  for (uint8_t x : b) bits = bits << 8 | x;
  v = std::bit_cast<float>(bits);
  return true;
}

// The sRGB curve to linear light. Its two pieces meet at 0.04045 / 12.92, about 0.0031308, which
// is the threshold encode uses, so the pair undo each other on both sides of the join.
double decode(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double encode(double x) {
  return x <= 0.0031308049535603713 ? 12.92 * x : 1.055 * std::pow(x, 0.4166666666666667) - 0.055;
}

// A slider moved: its field and the parameter follow, the tables are stale, and a released
// slider goes to the dialog's common handling.
void sliderNotify(ADMItemRef slider, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(slider);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  auto* ex = dlg != nullptr ? dynamic_cast<SExposure*>(&dlg->adjustment) : nullptr;
  // A dialog that belongs to another adjuster fails the cast and gets just the standard handling.
  if (ex == nullptr) {
    admItemSuite->DefaultNotify(slider, notifier);
    return;
  }
  const double position = admItemSuite->GetRealValue(slider) / kPositionUnits;
  // The offset slider is the preset case: it is linear, so the position itself is the value.
  int32_t field = exitem::kOffsetField;
  double value = position;
  switch (admItemSuite->GetID(slider)) {
    case exitem::kExposureSlider:
      field = exitem::kExposureField;
      value = ex->exposure = exposureFromSliderPosition(position);
      break;
    case exitem::kGammaSlider:
      field = exitem::kGammaField;
      value = ex->gamma = gammaFromSliderPosition(position);
      break;
    default: ex->offset = position; break;
  }
  if (ADMItemRef f = dlg->item(field)) {
    // The field counts in tenths, so an exposure of 1.5 is written as 15.
    admItemSuite->SetRealValue(f, value * kFieldTenths);
    admItemSuite->Update(f);
  }
  ex->beginGo();
  if (admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier"))
    adjusterDialogNotify(dialog, notifier);
}

}  // namespace

// The order of the steps matters: decode, scale by two to the exposure, add the offset, apply
// gamma, encode. With exposure 1, offset 0 and gamma 1, an input of 0.5 decodes to about 0.214,
// doubles to 0.428 and encodes to about 0.686.
double exposureTransfer(double v, double exposure, double offset, double gamma) {
  const double w = std::exp2(exposure) * decode(v) + offset;
  // A negative offset can push w below zero, and pow of a negative base with a fractional exponent
  // is NaN, hence the floor at 0. Gamma must not be 0; validateParameters keeps it at 0.01 or
  // more.
  const double x = std::pow((std::max)(w, 0.0), 1.0 / gamma);
  return std::clamp(encode(x), 0.0, 1.0);
}

// Gives the middle of the slider finer control: each unit of exposure up to 4 takes 0.3 of travel,
// each one beyond only 0.05. Exposure 2 lies at 0.6, 4 at 1.2 and 20 at 16 / 20 + 1.2 = 2.0.
double exposureSliderPosition(double e) {
  const double a = std::fabs(e);
  const double p = a <= 4 ? 0.3 * a : (a - 4) / 20 + 1.2;
  return std::copysign(p, e);
}

// Inverse of exposureSliderPosition, so the two must change together: 1.2 gives 4 from either
// branch, and 2.0 gives 0.8 * 20 + 4 = 20.
double exposureFromSliderPosition(double q) {
  const double a = std::fabs(q);
  const double e = a <= 1.2 ? a / 0.3 : (a - 1.2) * 20 + 4;
  return std::copysign(e, q);
}

// Gamma 1 lands in the middle at 0.5 and larger gammas lie further left: 2 gives 0.25, 9.99 about
// 0.001.
double gammaSliderPosition(double gamma) { return std::pow(0.5, gamma); }

double gammaFromSliderPosition(double x) {
  // The logarithm has no finite value at 0 or below, so the left end stands for the largest gamma.
  if (x <= 0) return 9.99;
  return std::clamp(std::log(x) / std::log(0.5), 0.01, 9.99);
}

SExposure::SExposure(AdjustContext& context) : SAdjustment(context) {}

void SExposure::getMenuNames(char* category, char* title) {
  copyName(category, kMenuCategory);
  copyName(title, names().menuTitle);
}
void SExposure::getEffectName(char* name) { copyName(name, names().effectName); }
void SExposure::getEffectTitle(char* title) { copyName(title, names().effectTitle); }
int32_t SExposure::dialogLayoutId() { return names().dialogLayout; }

void SExposure::getSettingsFileFilter(std::string& filter, bool) {
  qxadjust::appendSettingsFileKind(context().self, filter, 8, "Exposure Adjustment", "EAP");
}

// The three values return to neutral on each call; reloadDefaults matters only to the common
// options.
void SExposure::parametersChanged(bool reloadDefaults) {
  context().loadDefaultsIfAsked(reloadDefaults, options);
  exposure = 0.0;
  offset = 0.0;
  gamma = 1.0;
}

int32_t SExposure::validateParameters() {
  if (const int32_t err = validateCommonOptions(options); err != 0) return err;
  // A value that is not a finite number (a foreign source) is neutral.
  exposure = !std::isfinite(exposure) ? 0.0 : std::clamp(exposure, -20.0, 20.0);
  // The test is needed because std::clamp passes NaN through, all comparisons with it being false.
  // An infinity also becomes neutral instead of the nearest limit.
  offset = !std::isfinite(offset) ? 0.0 : std::clamp(offset, -0.5, 0.5);
  gamma = !std::isfinite(gamma) ? 1.0 : std::clamp(gamma, 0.01, 9.99);
  return 0;
}

int32_t SExposure::readDialog(AdjusterDialog dialog) {
  const int32_t result = readCommonOptionsFromDialog(dialog);
  if (SAdjustmentDlg* dlg = adjusterDialogOf(dialog)) {
    // Only the fields are read, since sliderNotify keeps them in step with the sliders. The cast
    // leaves float precision: a field that stands for 0.1 gives about 0.1000000015.
    exposure = static_cast<float>(dlg->getItemReal(exitem::kExposureField) / kFieldTenths);
    offset = static_cast<float>(dlg->getItemReal(exitem::kOffsetField) / kFieldTenths);
    gamma = static_cast<float>(dlg->getItemReal(exitem::kGammaField) / kFieldTenths);
  }
  return result;
}

int32_t SExposure::fillDialog(AdjusterDialog dialog, bool firstTime) {
  const int32_t result = fillCommonOptionsDialog(dialog, firstTime);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr) return result;
  constexpr int32_t kNoUnits = 0;
  // setupSlider is given plain values here, while SetRealValue and getItemReal on the same fields
  // deal in tenths. The limits repeat those of validateParameters.
  dlg->setupSlider(exitem::kExposureField, exposure, -20, 20, kNoUnits, false, 0.01, 0.1);
  dlg->setupSlider(exitem::kOffsetField, offset, -0.5, 0.5, kNoUnits, false, 0.0001, 0.001);
  dlg->setupSlider(exitem::kGammaField, gamma, 0.01, 9.99, kNoUnits, false, 0.01, 0.1);
  // The ends are exposureSliderPosition of -20 and 20, which is -2.0 and 2.0, in slider units.
  dlg->setupSlider(exitem::kExposureSlider, exposureSliderPosition(exposure) * kPositionUnits,
                   -20000, 20000, kNoUnits, false, 1, 10);
  dlg->setupSlider(exitem::kOffsetSlider, offset * kPositionUnits, -5000, 5000, kNoUnits, false, 1,
                   10);
  dlg->setupSlider(exitem::kGammaSlider, gammaSliderPosition(gamma) * kPositionUnits, 0, 10000,
                   kNoUnits, false, 1, 10);
  for (int32_t s : {exitem::kExposureSlider, exitem::kOffsetSlider, exitem::kGammaSlider})
    if (ADMItemRef item = dlg->item(s)) admItemSuite->SetNotifyProc(item, sliderNotify);
  return result;
}

void SExposure::optionsDialog(AdjusterDialog dialog, int32_t item, void* itemRef,
                              bool intermediate) {
  if (!intermediate && item == dlgitem::kLoad && sAIPreference != nullptr) {
    HostBool off = 0;
    // If the preference can't be read, the notice is shown.
    if (sAIPreference->GetBooleanPreference(kDontShowPrefix, kExposureNoticeKey, &off) != 0)
      off = 0;
    if (!off) {
      int32_t dontShow = 0;
      const int32_t ended =
          Eve::runModalLayout(context().self, kExposureNoticeName, kExposureNoticeLayout,
                              dontShowAgainNotice, reinterpret_cast<intptr_t>(&dontShow));
      // The choice is stored only when the notice was closed with OK.
      if (ended == dlgitem::kOK && dontShow != 0)
        sAIPreference->PutBooleanPreference(kDontShowPrefix, kExposureNoticeKey, 1);
    }
  }
  SAdjustment::optionsDialog(dialog, item, itemRef, intermediate);
  // A typed value moves its slider (the offset's is linear).
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr) return;
  auto follow = [&](int32_t slider, double position) {
    if (ADMItemRef s = dlg->item(slider)) {
      admItemSuite->SetRealValue(s, position * kPositionUnits);
      admItemSuite->Update(s);
    }
  };
  // Read for whichever item was hit, but used only when that item is one of the three fields.
  const double typed = dlg->getItemReal(item) / kFieldTenths;
  if (item == exitem::kExposureField)
    follow(exitem::kExposureSlider, exposureSliderPosition(typed));
  else if (item == exitem::kGammaField) follow(exitem::kGammaSlider, gammaSliderPosition(typed));
  else if (item == exitem::kOffsetField) follow(exitem::kOffsetSlider, typed);
}

int32_t SExposure::readActionParams(HostActionParamValue value) {
  uint32_t unit = 0;
  for (auto [key, field] : {std::pair{kExposureKey, &exposure}, std::pair{kOffsetKey, &offset},
                            std::pair{kGammaKey, &gamma}}) {
    double v = 0.0;
    // A key that can't be read leaves its parameter as it was, so an action may carry only some of
    // the values.
    if (sAIActionManager->GetUnitReal(value, key, &unit, &v) == 0) *field = v;
  }
  return readCommonActionParams(options, value, context());
}

int32_t SExposure::writeActionParams(HostActionParamValue value) {
  sAIActionManager->SetUnitReal(value, kExposureKey, kHostUnitNone, exposure);
  sAIActionManager->SetUnitReal(value, kOffsetKey, kHostUnitNone, offset);
  sAIActionManager->SetUnitReal(value, kGammaKey, kHostUnitNone, gamma);
  return writeCommonActionParams(options, value, nullptr);
}

void SExposure::registerActionParams(HostActionParamType type) {
  sAIActionManager->SetTypeKey(type, kExposureKey, "Exposure: ", kHostActionUnitReal, 1);
  sAIActionManager->SetTypeKey(type, kOffsetKey, "Offset: ", kHostActionUnitReal, 1);
  sAIActionManager->SetTypeKey(type, kGammaKey, "Gamma: ", kHostActionUnitReal, 1);
  registerCommonActionParams(type, nullptr);
}

int32_t SExposure::readStream(qxartkit::QXTintwellFile& stream) {
  readCommonOptionsStream(options, stream);
  uint8_t b[24];
  // All 24 bytes are fetched before the first copy, so a short block leaves the three values
  // untouched. They are raw doubles in the machine's byte order, unlike the settings file's
  // floats, and their order must match writeStream.
  if (!stream.good() || !stream.status() || !stream.readExact(b, 24))
    return code::kParamsUnreadable;
  std::memcpy(&exposure, b, 8);
  std::memcpy(&offset, b + 8, 8);
  std::memcpy(&gamma, b + 16, 8);
  return 0;
}

int32_t SExposure::writeStream(qxartkit::QXTintwellFile& stream) {
  writeCommonOptionsStream(options, stream);
  uint8_t b[24];
  std::memcpy(b, &exposure, 8);
  std::memcpy(b + 8, &offset, 8);
  std::memcpy(b + 16, &gamma, 8);
  stream.write(b, 24);
  return 0;
}

int32_t SExposure::readDictionary(HostDictionaryRef dictionary) {
  if (const int32_t err = readCommonOptions(options, dictionary, false); err != 0) return err;
  readDictionaryValue(dictionary, "exposure", exposure);
  readDictionaryValue(dictionary, "offset", offset);
  readDictionaryValue(dictionary, "gamma", gamma);
  return 0;
}

int32_t SExposure::writeDictionary(HostDictionaryRef dictionary) {
  if (const int32_t err = writeCommonOptions(options, dictionary); err != 0) return err;
  sAIDictionary->SetRealEntry(dictionary, sAIDictionary->Key("exposure"), exposure);
  sAIDictionary->SetRealEntry(dictionary, sAIDictionary->Key("offset"), offset);
  sAIDictionary->SetRealEntry(dictionary, sAIDictionary->Key("gamma"), gamma);
  return 0;
}

int32_t SExposure::interpolateParameters(HostLiveEffectInterpParamMessage* message) {
  // The output starts as a copy of the start parameters, so the entries that aren't blended below
  // keep the start's values.
  if (const HostErr err = sAIDictionary->Copy(message->outputParameters, message->startParameters);
      err != 0)
    return err;
  const pluginbase::LiveEffectInterpolation blend(*message);
  for (const char* k : {"exposure", "offset", "gamma"})
    blend.interpolateReal(sAIDictionary->Key(k));
  return 0;
}

int32_t SExposure::readSettingsFile(qxartkit::QXTintwellFile& stream, const char*) {
  uint8_t v[2];
  if (!stream.good() || !stream.status() || !stream.readExact(v, 2)) return code::kInvalid;
  // The version is a signed 16-bit number with its high byte first. Later versions are accepted
  // too, and their first twelve bytes of data are read as the same three floats.
  const auto version = static_cast<int16_t>(v[0] << 8 | v[1]);
  if (version < 1) return code::kInvalid;
  double e = 0, o = 0, g = 0;
  if (!getFloat(stream, e)) return code::kInvalid;
  exposure = e;
  if (!getFloat(stream, o)) return code::kInvalid;
  offset = o;
  if (!getFloat(stream, g)) return code::kInvalid;
  gamma = g;
  return 0;
}

int32_t SExposure::writeSettingsFile(qxartkit::QXTintwellFile& stream, const char*) {
  // The first two bytes are version 1. The floats at 2, 6 and 10 end at byte 14, so
  // kExposureFileBytes must be at least that.
  uint8_t b[kExposureFileBytes] = {0, 1};
  putFloat(b + 2, exposure);
  putFloat(b + 6, offset);
  putFloat(b + 10, gamma);
  stream.write(b, sizeof b);
  return stream.good() && stream.status() ? 0 : code::kInvalid;
}

bool SExposure::adjustColorValues(HostColor& color) {
  if (neutral()) return false;
  return adjustThroughTransfer(color, [this](double v) { return f(v); });
}

// Neutral settings return false before any table is built. Otherwise the tables are left in the
// context, where adjustPixels finds them.
bool SExposure::rasterColorSpace(int16_t& code) {
  if (neutral()) return false;
  buildTransferTables(context(), code, [this](double v) { return f(v); });
  return true;
}

bool SExposure::adjustPixels(int32_t space, uint8_t* pixels, size_t, size_t bytes, int32_t) {
  applyTransferTables(context(), space, pixels, bytes);
  return true;
}

}  // namespace tintwell
