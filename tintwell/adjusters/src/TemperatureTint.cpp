/*
 * Shifts colours along a temperature axis and a tint axis, each held as -1 to 1 and shown as -100
 * to 100. beginGo turns the two values into curves, which adjustColorValues applies directly to
 * single colours. For rasters, rasterColorSpace samples the same curves into byte tables and
 * adjustPixels only looks values up. beginGo therefore has to run after a parameter changes and
 * before any colour is adjusted, and rasterColorSpace before adjustPixels. CMYK is handled as the
 * complement of its inks, leaving black alone.
 */
#include "tintwell/adjusters/TemperatureTint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plugin_base/EffectInterpolation.h"
#include "plugin_base/ProductSuites.h"
#include "AdjusterText.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"
#include "products/shared/adjust/CommonActionParams.h"
#include "products/shared/adjust/SAdjustmentDlg.h"

namespace tintwell {

namespace {

const AdjusterName& names() { return adjusterName(EffectIndex::TemperatureTint); }

constexpr uint32_t kTemperatureKey = hostActionCode("temp");
constexpr uint32_t kTintKey = hostActionCode("tint");
// Converts between the stored fraction and the number shown in the dialog and in actions: 0.25 is
// shown as 25.
constexpr double kUserScale = 100.0;

namespace ttitem {
inline constexpr int32_t kTemperatureField = 152, kTemperatureSlider = 154, kTintField = 156,
                         kTintSlider = 158;
}

// Zero at x = 0 and at x = 1, so it bends the middle of a curve and leaves both ends fixed.
double term(double x, double gain, double scale) { return (1 - x * x) * gain * x * scale; }
// The curve that lifts a channel, and the one that lowers it.
double lifted(double x, double e, double gain, double scale) {
  return std::pow(x, e) + term(x, gain, scale);
}
// The mirror image of lifted's power part, with the term subtracted. At full strength (exponent 2,
// gain 0.6, scale 0.25) an input of 0.5 gives about 0.694 here and about 0.306 from lifted.
double lowered(double x, double e, double gain, double scale) {
  return 1 - std::pow(1 - x, e) - term(x, gain, scale);
}

}  // namespace

TemperatureTintCurves::TemperatureTintCurves(double t, double n) : temperature(t), tint(n) {
  // The curves depend on the size of each value alone; apply looks at the sign to pick the
  // channels. A size of 0.5 gives gain 0.3, exponent 1.5 and scale 1 / 2.25.
  const float at = std::fabs(static_cast<float>(t)), an = std::fabs(static_cast<float>(n));
  temperatureGain = 0.6f * at;
  temperatureExponent = 1.0 + at;
  temperatureScale = 1.0 / ((1.0 + at) * (1.0 + at));
  tintGain = 0.6f * an;
  tintExponent = 1.0 + an;
  tintScale = 1.0 / ((1.0 + an) * (1.0 + an));
}

// Changes the channels in place and reports whether either setting is non-zero. The channels must
// lie within 0 to 1, since a negative base with a fractional exponent makes std::pow return NaN.
// Tint works on the result of temperature, so swapping the two steps would change colours that use
// both.
bool TemperatureTintCurves::apply(double& r, double& g, double& b) const {
  const double te = temperatureExponent, tg = temperatureGain, ts = temperatureScale;
  if (temperature > 0) {
    // Positive temperature warms: at 1, a mid grey of 0.5 ends with blue near 0.306 and red near
    // 0.694, while green stays at 0.5.
    b = std::pow(b, te) + term(b, tg, ts);
    r = lowered(r, te, tg, ts);
  } else if (temperature < 0) {
    r = lifted(r, te, tg, ts);
    b = lowered(b, te, tg, ts);
  }
  const double ne = tintExponent, ng = tintGain, ns = tintScale;
  if (tint > 0) {
    // Red and blue take half the effect by averaging the curve with the input, while green takes
    // all of it. At tint 1, a grey of 0.5 gives red and blue near 0.403 and green near 0.694.
    r = lifted(r, ne, ng, ns) / 2 + r / 2;
    b = lifted(b, ne, ng, ns) / 2 + b / 2;
    g = lowered(g, ne, ng, ns);
  } else if (tint < 0) {
    g = lifted(g, ne, ng, ns);
    b = lowered(b, ne, ng, ns) / 2 + b / 2;
    r = lowered(r, ne, ng, ns) / 2 + r / 2;
  }
  return temperature != 0 || tint != 0;
}

STemperatureTint::STemperatureTint(AdjustContext& context) : SAdjustment(context) {}

void STemperatureTint::getMenuNames(char* category, char* title) {
  copyName(category, kMenuCategory);
  copyName(title, names().menuTitle);
}
void STemperatureTint::getEffectName(char* name) { copyName(name, names().effectName); }
void STemperatureTint::getEffectTitle(char* title) { copyName(title, names().effectTitle); }
int32_t STemperatureTint::dialogLayoutId() { return names().dialogLayout; }

void STemperatureTint::parametersChanged(bool reloadDefaults) {
  context().loadDefaultsIfAsked(reloadDefaults, options);
  temperature = 0.0;
  tint = 0.0;
}

int32_t STemperatureTint::validateParameters() {
  if (const int32_t err = validateCommonOptions(options); err != 0) return err;
  // A value that is not a finite number (a foreign dictionary) is neutral.
  temperature = !std::isfinite(temperature) ? 0.0 : std::clamp(temperature, -1.0, 1.0);
  // The finite test must stand apart from the clamp, because comparisons with NaN are false and
  // std::clamp would pass it through. Infinity also becomes neutral and not the nearest limit.
  tint = !std::isfinite(tint) ? 0.0 : std::clamp(tint, -1.0, 1.0);
  return 0;
}

// Takes the whole numbers of the dialog, so 50 is stored as 0.5 and -100 as -1.
void STemperatureTint::setFromDialog(int32_t temperatureField, int32_t tintField) {
  temperature = static_cast<float>(temperatureField) / static_cast<float>(kUserScale);
  tint = static_cast<float>(tintField) / static_cast<float>(kUserScale);
}

namespace {

// The field follows its slider, the parameter with it (the next preview rebuilds the
// tables), and a released slider goes to the dialog's common handling.
void sliderNotify(ADMItemRef slider, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(slider);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  // The notifier sees only a dialog item, so the adjustment behind it is checked by type. Any
  // other dialog gets the default handling.
  auto* tt = dlg != nullptr ? dynamic_cast<STemperatureTint*>(&dlg->adjustment) : nullptr;
  if (tt == nullptr) {
    admItemSuite->DefaultNotify(slider, notifier);
    return;
  }
  const int32_t value = admItemSuite->GetIntValue(slider);
  const bool isTemperature = admItemSuite->GetID(slider) == ttitem::kTemperatureSlider;
  if (ADMItemRef field =
          dlg->item(isTemperature ? ttitem::kTemperatureField : ttitem::kTintField)) {
    admItemSuite->SetIntValue(field, value);
    admItemSuite->Update(field);
  }
  // Divides in float just as setFromDialog does, so dragging the slider and reading the field
  // store the same value.
  const double stored = static_cast<float>(value) / static_cast<float>(kUserScale);
  (isTemperature ? tt->temperature : tt->tint) = stored;
  // Derives the curves from the new value at once; until then curves_ would still hold the
  // previous setting.
  tt->beginGo();
  if (admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier"))
    adjusterDialogNotify(dialog, notifier);
}

}  // namespace

int32_t STemperatureTint::readDialog(AdjusterDialog dialog) {
  const int32_t result = readCommonOptionsFromDialog(dialog);
  // Reads the edit fields and not the sliders, which is enough because sliderNotify copies each
  // slider movement into its field.
  if (SAdjustmentDlg* dlg = adjusterDialogOf(dialog))
    setFromDialog(dlg->getItemShort(ttitem::kTemperatureField),
                  dlg->getItemShort(ttitem::kTintField));
  return result;
}

int32_t STemperatureTint::fillDialog(AdjusterDialog dialog, bool firstTime) {
  const int32_t result = fillCommonOptionsDialog(dialog, firstTime);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr) return result;
  dlg->bindSliderToEdit(ttitem::kTemperatureField, ttitem::kTemperatureSlider,
                        static_cast<int32_t>(temperature * kUserScale), -100, 100);
  dlg->bindSliderToEdit(ttitem::kTintField, ttitem::kTintSlider,
                        static_cast<int32_t>(tint * kUserScale), -100, 100);
  // A slider that the layout lacks is passed over.
  for (int32_t slider : {ttitem::kTemperatureSlider, ttitem::kTintSlider})
    if (ADMItemRef item = dlg->item(slider)) admItemSuite->SetNotifyProc(item, sliderNotify);
  return result;
}

// A missing key keeps its current value. The range is not checked here; validateParameters limits
// it.
int32_t STemperatureTint::readActionParams(HostActionParamValue value) {
  uint32_t unit = 0;
  double v = 0.0;
  if (sAIActionManager->GetUnitReal(value, kTemperatureKey, &unit, &v) == 0)
    temperature = v / kUserScale;
  if (sAIActionManager->GetUnitReal(value, kTintKey, &unit, &v) == 0) tint = v / kUserScale;
  return readCommonActionParams(options, value, context());
}

int32_t STemperatureTint::writeActionParams(HostActionParamValue value) {
  sAIActionManager->SetUnitReal(value, kTemperatureKey, kHostUnitNone, temperature * kUserScale);
  sAIActionManager->SetUnitReal(value, kTintKey, kHostUnitNone, tint * kUserScale);
  return writeCommonActionParams(options, value, nullptr);
}

void STemperatureTint::registerActionParams(HostActionParamType type) {
  sAIActionManager->SetTypeKey(type, kTemperatureKey, "Temperature: ", kHostActionUnitReal, 1);
  sAIActionManager->SetTypeKey(type, kTintKey, "Tint: ", kHostActionUnitReal, 1);
  registerCommonActionParams(type, nullptr);
}

// Two eight-byte doubles follow the common options, temperature first, in the machine's byte
// order. Neither is assigned until all 16 bytes have been read.
int32_t STemperatureTint::readStream(qxartkit::QXTintwellFile& stream) {
  readCommonOptionsStream(options, stream);
  uint8_t b[16];
  if (!stream.good() || !stream.status() || !stream.readExact(b, 16))
    return code::kParamsUnreadable;
  std::memcpy(&temperature, b, 8);
  std::memcpy(&tint, b + 8, 8);
  return 0;
}

// Must keep the order and sizes that readStream expects, or temperature and tint would be read
// from the wrong bytes.
int32_t STemperatureTint::writeStream(qxartkit::QXTintwellFile& stream) {
  writeCommonOptionsStream(options, stream);
  uint8_t b[16];
  std::memcpy(b, &temperature, 8);
  std::memcpy(b + 8, &tint, 8);
  stream.write(b, 16);
  return 0;
}

// If the common options cannot be read, temperature and tint are left untouched.
int32_t STemperatureTint::readDictionary(HostDictionaryRef dictionary) {
  if (const int32_t err = readCommonOptions(options, dictionary, false); err != 0) return err;
  readDictionaryValue(dictionary, "temperature", temperature);
  readDictionaryValue(dictionary, "tint", tint);
  return 0;
}

int32_t STemperatureTint::writeDictionary(HostDictionaryRef dictionary) {
  if (const int32_t err = writeCommonOptions(options, dictionary); err != 0) return err;
  sAIDictionary->SetRealEntry(dictionary, sAIDictionary->Key("temperature"), temperature);
  sAIDictionary->SetRealEntry(dictionary, sAIDictionary->Key("tint"), tint);
  return 0;
}

int32_t STemperatureTint::interpolateParameters(HostLiveEffectInterpParamMessage* message) {
  // The copy supplies every entry that is not blended. It has to come first, as a later copy would
  // overwrite the two blended values.
  if (const HostErr err = sAIDictionary->Copy(message->outputParameters, message->startParameters);
      err != 0)
    return err;
  const pluginbase::LiveEffectInterpolation blend(*message);
  blend.interpolateReal(sAIDictionary->Key("temperature"));
  blend.interpolateReal(sAIDictionary->Key("tint"));
  return 0;
}

void STemperatureTint::beginGo() {
  SAdjustment::beginGo();
  // Computed once per run, so that the exponents and scales are not worked out again for every
  // colour.
  curves_ = TemperatureTintCurves(temperature, tint);
}

bool STemperatureTint::adjustColorValues(HostColor& color) {
  if (neutral()) return false;
  switch (color.kind) {
    case colorkind::kThree:
      return curves_.apply(color.c.three.red, color.c.three.green, color.c.three.blue);
    case colorkind::kFour: {
      auto& f = color.c.four;
      // The curves work on light, so each ink is complemented on the way in and out. At
      // temperature 1, inks of 0.5 become cyan near 0.306 and yellow near 0.694.
      double r = 1 - f.cyan, g = 1 - f.magenta, b = 1 - f.yellow;
      curves_.apply(r, g, b);
      f.cyan = 1 - r, f.magenta = 1 - g, f.yellow = 1 - b;
      return true;
    }
    case colorkind::kGray: {
      // Gray cannot carry a colour cast, so it is first converted to the document's own model. The
      // target is of kind kThree or kFour, so the call below recurses only once. A failed
      // conversion leaves the colour as it was.
      HostColor target{context().documentColorModel == DocumentColorModel::Rgb ? colorkind::kThree
                                                                               : colorkind::kFour,
                       {}};
      if (convertAdjustmentColorRecord(color, target) != 0) return false;
      color = target;
      return adjustColorValues(color);
    }
    default: return false;
  }
}

bool STemperatureTint::rasterColorSpace(int16_t& code) {
  if (neutral()) return false;
  // A raster asked for in one of these codes would have no colour channels to shift, so RGB or
  // CMYK is requested, following the document.
  if (code == 0 || code == -2 || code == -3)
    code = context().documentColorModel == DocumentColorModel::Rgb ? 1 : 2;
  RunFlags& run = context().run;
  // Checked only after the code has been replaced, so later rasters of the same run still get the
  // right space while the tables are filled once.
  if (run.lookupTablesBuilt) return true;
  auto& t = context().tables;
  auto at = [&](LookupTable which) -> std::array<uint8_t, 256>& {
    return t[static_cast<size_t>(which)];
  };
  // Each index is treated as a grey with three equal channels. That works because apply never
  // mixes channels, so each output depends on its own input alone.
  for (int i = 0; i < 256; ++i) {
    double r = i / 255.0, g = r, b = r;
    curves_.apply(r, g, b);
    const auto byte = [](double v) { return static_cast<uint8_t>(std::floor(v * 255.0 + 0.5)); };
    at(LookupTable::Red)[i] = byte(r);
    at(LookupTable::Green)[i] = byte(g);
    at(LookupTable::Blue)[i] = byte(b);
    // Ink 255 - i is the same as light i, so the ink tables are the light tables reversed and
    // complemented. At temperature 1 and tint 0, Red[100] is 148 and thus Cyan[155] is 107. The
    // light tables must be filled first for each i.
    at(LookupTable::Cyan)[255 - i] = static_cast<uint8_t>(255 - at(LookupTable::Red)[i]);
    at(LookupTable::Magenta)[255 - i] = static_cast<uint8_t>(255 - at(LookupTable::Green)[i]);
    at(LookupTable::Yellow)[255 - i] = static_cast<uint8_t>(255 - at(LookupTable::Blue)[i]);
    at(LookupTable::Black)[i] = static_cast<uint8_t>(i);
  }
  run.lookupTablesBuilt = true;
  return true;
}

bool STemperatureTint::adjustPixels(int32_t space, uint8_t* pixels, size_t count, size_t, int32_t) {
  constexpr int32_t kGraySamples = 1, kRgbSamples = 2, kCmykSamples = 4;
  // Gray samples are refused, as rasterColorSpace replaces the gray request with a colour space.
  if (space == kGraySamples) return false;
  if (pixels == nullptr) return true;
  const auto& t = context().tables;
  auto table = [&](LookupTable which) { return t[static_cast<size_t>(which)].data(); };
  if (space == kCmykSamples) {
    const uint8_t *c = table(LookupTable::Cyan), *m = table(LookupTable::Magenta),
                  *y = table(LookupTable::Yellow);
    // Steps four bytes per pixel but rewrites three; the black byte stays, in line with
    // adjustColorValues.
    for (uint8_t* p = pixels; p != pixels + count * 4; p += 4)
      p[0] = c[p[0]], p[1] = m[p[1]], p[2] = y[p[2]];
  } else if (space == kRgbSamples) {
    const uint8_t *r = table(LookupTable::Red), *g = table(LookupTable::Green),
                  *b = table(LookupTable::Blue);
    for (uint8_t* p = pixels; p != pixels + count * 3; p += 3)
      p[0] = r[p[0]], p[1] = g[p[1]], p[2] = b[p[2]];
  }
  return true;
}

}  // namespace tintwell
