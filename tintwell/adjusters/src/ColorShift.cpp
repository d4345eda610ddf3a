/*
 * Moves colors a given fraction of the way toward one target color, in vector art and in 8-bit
 * pixels. The dialog, actions, streams and dictionaries all end up in the same two fields, shift
 * and target, and most of those paths pass through validateParameters. beginGo then converts the
 * target into a three-component and a four-component copy, which the color methods read, so it has
 * to run first. For rasters, rasterColorSpace builds lookup tables in the shared context and
 * adjustPixels afterwards runs the bytes through them.
 */
#include "tintwell/adjusters/ColorShift.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "AdjusterText.h"
#include "plugin_base/EffectInterpolation.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/CommonActionParams.h"
#include "products/shared/adjust/SAdjustmentDlg.h"

namespace tintwell {

namespace {

const AdjusterName& names() { return adjusterName(EffectIndex::ColorShift); }

// A process target's flags word.
constexpr uint16_t kProcessFlags = 0x3000;
// Actions store their values under these keys, so changing one makes values recorded under the old
// key impossible to find.
constexpr uint32_t kShiftKey = hostActionCode("shft");
constexpr uint32_t kRedKey = hostActionCode("CshR"), kGreenKey = hostActionCode("CshG"),
                   kBlueKey = hostActionCode("CshB"), kCyanKey = hostActionCode("CshC"),
                   kMagentaKey = hostActionCode("CshM"), kYellowKey = hostActionCode("CshY"),
                   kBlackKey = hostActionCode("CshK");
// The grey component's key is the plain number 39.
constexpr uint32_t kGrayKey = 39;

namespace csitem {
// These numbers have to match the items of the dialog layout that dialogLayoutId returns.
inline constexpr int32_t kSwatch = 152, kShiftField = 156, kShiftSlider = 158;
}

// The dictionary keys of each kind's components, in order.
constexpr const char* kFourKeys[] = {"cyan", "mgta", "yelw", "blck"};
// The order has to follow the component order that components() exposes, because keys[i] is paired
// with v[i] when the dictionary is read or written. interpolateParameters spells the same strings
// out again, so a changed key must be changed there too.
constexpr const char* kThreeKeys[] = {"red.", "gren", "blue"};

// Gives the components as a plain array so that callers can loop without knowing the kind. This
// relies on the members lying side by side as doubles, with cyan, red or gray first. Any other
// kind yields a count of 0 and a null pointer, so loops bounded by the count never touch the
// pointer.
double* components(HostColor& c, size_t& count) {
  switch (c.kind) {
    case colorkind::kFour: count = 4; return &c.c.four.cyan;
    case colorkind::kThree: count = 3; return &c.c.three.red;
    case colorkind::kGray: count = 1; return &c.c.gray;
    default: count = 0; return nullptr;
  }
}
// Kinds other than four and three get the gray list. For a kind without components this does no
// harm, as the count from components() is 0 and no key is used.
const char* const* keysOf(int32_t kind) {
  static constexpr const char* kGrayKeys[] = {"gray"};
  return kind == colorkind::kFour ? kFourKeys : kind == colorkind::kThree ? kThreeKeys : kGrayKeys;
}

// Gates the kind numbers that come from streams and dictionaries before they reach target.
bool processKind(int32_t kind) {
  return kind == colorkind::kFour || kind == colorkind::kThree || kind == colorkind::kGray;
}

// When ok comes back false the returned color must not be used; callers keep their old value
// instead. A color that already has the wanted kind is copied unchanged, which avoids any rounding
// by a conversion.
HostColor converted(const HostColor& source, int32_t kind, bool& ok) {
  if (source.kind == kind) {
    ok = true;
    return source;
  }
  HostColor out{kind, {}};
  ok = convertAdjustmentColorRecord(source, out) == 0;
  return out;
}

// Every document model other than Rgb is treated as four-component.
int32_t modelKind(DocumentColorModel model) {
  return model == DocumentColorModel::Rgb ? colorkind::kThree : colorkind::kFour;
}

void blend(HostColor& color, const HostColor& to, double s) {
  if (s >= 1) {
    color = to;
    return;
  }
  size_t n = 0, m = 0;
  double* v = components(color, n);
  const double* t = components(const_cast<HostColor&>(to), m);
  for (size_t i = 0; i < n; ++i) v[i] = (1 - s) * v[i] + s * t[i];
}

// The same mix as blend, for a byte i. With s = 0.5 and t = 1, i = 0 gives floor(127.5 + 0.5) =
// 128 and i = 255 gives 255. For s and t within 0 to 1 the result stays within 0 to 255, so the
// cast loses nothing.
uint8_t tableEntry(double s, double t, int i) {
  return static_cast<uint8_t>(std::floor((s * t + (1 - s) * i / 255.0) * 255.0 + 0.5));
}

// Runs on slider changes and writes shift directly, without validateParameters; the 0 to 100 range
// set in fillDialog bounds the value.
void sliderNotify(ADMItemRef slider, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(slider);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  auto* cs = dlg != nullptr ? dynamic_cast<SColorShift*>(&dlg->adjustment) : nullptr;
  if (cs == nullptr) {
    admItemSuite->DefaultNotify(slider, notifier);
    return;
  }
  const int32_t value = admItemSuite->GetIntValue(slider);
  if (ADMItemRef field = dlg->item(csitem::kShiftField)) {
    admItemSuite->SetIntValue(field, value);
    admItemSuite->Update(field);
  }
  // A slider value of 25 becomes 0.25. beginGo follows so that the converted targets are current
  // before the dialog is notified.
  cs->shift = static_cast<float>(value) / 100.0f;
  cs->beginGo();
  // Other notifier types update just the field and the shift; the dialog's own notification is
  // kept for the user's completed change.
  if (admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier"))
    adjusterDialogNotify(dialog, notifier);
}

}  // namespace

SColorShift::SColorShift(AdjustContext& context) : SAdjustment(context) {
  parametersChanged(false);
}

void SColorShift::getMenuNames(char* category, char* title) {
  copyName(category, kMenuCategory);
  copyName(title, names().menuTitle);
}
void SColorShift::getEffectName(char* name) { copyName(name, names().effectName); }
void SColorShift::getEffectTitle(char* title) { copyName(title, names().effectTitle); }
int32_t SColorShift::dialogLayoutId() { return names().dialogLayout; }

// Resets to a shift of 0, which changes nothing, and to red in the document's own model: {1, 0, 0}
// for Rgb, otherwise full magenta and yellow.
void SColorShift::parametersChanged(bool reloadDefaults) {
  context().loadDefaultsIfAsked(reloadDefaults, options);
  shift = 0.0;
  target = AdjustmentColorRecord{};
  if (context().documentColorModel == DocumentColorModel::Rgb) {
    target.color.kind = colorkind::kThree;
    target.color.c.three = {1, 0, 0};
  } else {
    target.color.kind = colorkind::kFour;
    target.color.c.four = {0, 1, 1, 0};
  }
  target.flags = kProcessFlags;
}

// Brings shift and target into the state the color methods expect. An error in the common options
// returns early and leaves both unchecked.
int32_t SColorShift::validateParameters() {
  if (const int32_t err = validateCommonOptions(options); err != 0) return err;
  // The finite test has to come first, because std::clamp passes a NaN through. Negative values
  // down to -1 are kept here, but adjustColorValues and rasterColorSpace treat them like 0.
  shift = !std::isfinite(shift) ? 0.0 : std::clamp(shift, -1.0, 1.0);
  size_t n = 0;
  double* v = components(target.color, n);
  for (size_t i = 0; i < n; ++i) v[i] = !std::isfinite(v[i]) ? 0.0 : std::clamp(v[i], 0.0, 1.0);
  // The target is kept as a plain process color, so any name or custom color reference is dropped
  // and the flags are set again.
  std::fill(std::begin(target.name), std::end(target.name), u'\0');
  target.customColor = nullptr;
  target.flags = kProcessFlags;
  const int32_t model = modelKind(context().documentColorModel);
  // A gray target stays gray in either document model, as the color methods have a separate path
  // for it. If the conversion fails, the target keeps its old kind.
  if (target.color.kind != colorkind::kGray && target.color.kind != model) {
    bool ok = false;
    const HostColor c = converted(target.color, model, ok);
    if (ok) target.color = c;
  }
  return 0;
}

// Shift is read and validated even if the common options reported a problem, and a validation
// error takes precedence over that earlier result.
int32_t SColorShift::readDialog(AdjusterDialog dialog) {
  const int32_t result = readCommonOptionsFromDialog(dialog);
  if (SAdjustmentDlg* dlg = adjusterDialogOf(dialog))
    shift = static_cast<float>(dlg->getItemShort(csitem::kShiftField)) / 100.0f;
  const int32_t valid = validateParameters();
  return valid != 0 ? valid : result;
}

int32_t SColorShift::fillDialog(AdjusterDialog dialog, bool firstTime) {
  const int32_t result = fillCommonOptionsDialog(dialog, firstTime);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr) return result;
  // The common items are filled even without a dialog object; the swatch and the slider need one.
  dlg->installCustomItem(csitem::kSwatch, target);
  dlg->bindSliderToEdit(csitem::kShiftField, csitem::kShiftSlider,
                        static_cast<int32_t>(shift * 100), 0, 100);
  if (ADMItemRef item = dlg->item(csitem::kShiftSlider))
    admItemSuite->SetNotifyProc(item, sliderNotify);
  return result;
}

// Reads the target by probing for cyan, then red, then gray, and the first key found decides the
// kind. Keys that are absent leave their fields as they were.
int32_t SColorShift::readActionParams(HostActionParamValue value) {
  uint32_t unit = 0;
  double v = 0.0;
  // The scale undoes the units of writeActionParams: percentages are divided by 100, and red,
  // green and blue by 255.
  auto get = [&](uint32_t key, double& field, double scale) {
    if (sAIActionManager->GetUnitReal(value, key, &unit, &v) == 0) field = v / scale;
  };
  get(kShiftKey, shift, 100.0);
  HostColor& c = target.color;
  if (sAIActionManager->GetUnitReal(value, kCyanKey, &unit, &v) == 0) {
    c.kind = colorkind::kFour;
    get(kCyanKey, c.c.four.cyan, 100.0);
    get(kMagentaKey, c.c.four.magenta, 100.0);
    get(kYellowKey, c.c.four.yellow, 100.0);
    get(kBlackKey, c.c.four.black, 100.0);
  } else if (sAIActionManager->GetUnitReal(value, kRedKey, &unit, &v) == 0) {
    c.kind = colorkind::kThree;
    get(kRedKey, c.c.three.red, 255.0);
    get(kGreenKey, c.c.three.green, 255.0);
    get(kBlueKey, c.c.three.blue, 255.0);
  } else if (sAIActionManager->GetUnitReal(value, kGrayKey, &unit, &v) == 0) {
    c.kind = colorkind::kGray;
    // The probe in the condition has already put the gray value into v.
    c.c.gray = v / 100.0;
  }
  return readCommonActionParams(options, value, context());
}

// Stores just the components of the target's kind, since readActionParams infers the kind from the
// keys it finds. A shift of 0.25 is written as 25 percent, and a red of 1 as the plain number 255.
int32_t SColorShift::writeActionParams(HostActionParamValue value) {
  auto set = [&](uint32_t key, uint32_t unit, double v) {
    sAIActionManager->SetUnitReal(value, key, unit, v);
  };
  const HostColor& c = target.color;
  if (c.kind == colorkind::kFour) {
    set(kCyanKey, kHostUnitPercent, c.c.four.cyan * 100);
    set(kMagentaKey, kHostUnitPercent, c.c.four.magenta * 100);
    set(kYellowKey, kHostUnitPercent, c.c.four.yellow * 100);
    set(kBlackKey, kHostUnitPercent, c.c.four.black * 100);
  } else if (c.kind == colorkind::kThree) {
    set(kRedKey, kHostUnitNone, c.c.three.red * 255);
    set(kGreenKey, kHostUnitNone, c.c.three.green * 255);
    set(kBlueKey, kHostUnitNone, c.c.three.blue * 255);
  } else if (c.kind == colorkind::kGray) {
    set(kGrayKey, kHostUnitPercent, c.c.gray * 100);
  }
  set(kShiftKey, kHostUnitPercent, shift * 100);
  return writeCommonActionParams(options, value, nullptr);
}

// Registers the keys of every kind, as an action may hold any of them.
void SColorShift::registerActionParams(HostActionParamType type) {
  const struct {
    uint32_t key;
    const char* text;
  } keys[] = {{kShiftKey, "Shift: "},   {kRedKey, "Red: "},     {kGreenKey, "Green: "},
              {kBlueKey, "Blue: "},     {kCyanKey, "Cyan: "},   {kMagentaKey, "Magenta: "},
              {kYellowKey, "Yellow: "}, {kBlackKey, "Black: "}, {kGrayKey, "Gray: "}};
  for (const auto& k : keys)
    sAIActionManager->SetTypeKey(type, k.key, k.text, kHostActionUnitReal, 1);
  registerCommonActionParams(type, nullptr);
}

// Expects the layout of writeStream: common options, 8 bytes of shift, 4 bytes of kind, then 8
// bytes per component. A four-component target thus takes 8 + 4 + 32 = 44 bytes after the common
// options. Values are copied bytewise, in the machine's own byte order.
int32_t SColorShift::readStream(qxartkit::QXTintwellFile& stream) {
  readCommonOptionsStream(options, stream);
  if (!stream.good() || !stream.status()) return code::kParamsUnreadable;
  uint8_t b[8];
  if (!stream.readExact(b, 8)) return code::kParamsUnreadable;
  std::memcpy(&shift, b, 8);
  int32_t kind = 0;
  if (!stream.readExact(b, 4)) return code::kParamsUnreadable;
  std::memcpy(&kind, b, 4);
  if (processKind(kind)) {
    // The components go into a local color, so a stream that ends early leaves target untouched,
    // although shift has been replaced by then.
    HostColor c{kind, {}};
    size_t n = 0;
    double* v = components(c, n);
    for (size_t i = 0; i < n; ++i) {
      if (!stream.readExact(b, 8)) return code::kParamsUnreadable;
      std::memcpy(&v[i], b, 8);
    }
    target.color = c;
  }
  validateParameters();
  return 0;
}

int32_t SColorShift::writeStream(qxartkit::QXTintwellFile& stream) {
  writeCommonOptionsStream(options, stream);
  uint8_t b[8];
  std::memcpy(b, &shift, 8);
  stream.write(b, 8);
  std::memcpy(b, &target.color.kind, 4);
  stream.write(b, 4);
  // components() takes a non-const reference, hence the copy.
  HostColor c = target.color;
  size_t n = 0;
  const double* v = components(c, n);
  for (size_t i = 0; i < n; ++i) {
    std::memcpy(b, &v[i], 8);
    stream.write(b, 8);
  }
  return 0;
}

// Entries of an earlier kind are not removed from the dictionary. That is why the kind is stored
// as well: it decides which keys readExtraParams looks at.
int32_t SColorShift::writeExtraParams(HostDictionaryRef dictionary) const {
  sAIDictionary->SetIntegerEntry(dictionary, sAIDictionary->Key("kind"), target.color.kind);
  HostColor c = target.color;
  size_t n = 0;
  const double* v = components(c, n);
  const char* const* keys = keysOf(c.kind);
  for (size_t i = 0; i < n; ++i)
    sAIDictionary->SetRealEntry(dictionary, sAIDictionary->Key(keys[i]), v[i]);
  return 0;
}

// Returns -1 and leaves target alone if the dictionary names no usable kind.
int32_t SColorShift::readExtraParams(HostDictionaryRef dictionary) {
  int32_t kind = colorkind::kNone;
  sAIDictionary->GetIntegerEntry(dictionary, sAIDictionary->Key("kind"), &kind);
  if (!processKind(kind)) return -1;
  // With an unchanged kind the current components are the starting values; with a new kind they
  // start at zero, as the old numbers would mean something else.
  HostColor c = target.color.kind == kind ? target.color : HostColor{kind, {}};
  size_t n = 0;
  double* v = components(c, n);
  const char* const* keys = keysOf(kind);
  for (size_t i = 0; i < n; ++i) readDictionaryValue(dictionary, keys[i], v[i]);
  target.color = c;
  return 0;
}

int32_t SColorShift::readDictionary(HostDictionaryRef dictionary) {
  const int32_t result = readCommonOptions(options, dictionary, false);
  if (result != 0) return result;
  readDictionaryValue(dictionary, "shft", shift);
  // The result is not passed on, so a dictionary without a usable kind still loads and the present
  // target stays.
  readExtraParams(dictionary);
  validateParameters();
  return result;
}

int32_t SColorShift::writeDictionary(HostDictionaryRef dictionary) {
  if (const int32_t err = writeCommonOptions(options, dictionary); err != 0) return err;
  sAIDictionary->SetRealEntry(dictionary, sAIDictionary->Key("shft"), shift);
  return writeExtraParams(dictionary);
}

// Converts the target stored in the dictionary, loading it into this object on the way. Gray
// targets, targets already of the wanted kind and failed conversions leave the dictionary as it
// is, and the result is 0 in those cases too.
int32_t SColorShift::convertColorSpace(HostDictionaryRef dictionary, int32_t kind) {
  if (readExtraParams(dictionary) != 0) return 0;
  if ((kind == colorkind::kFour || kind == colorkind::kThree) && kind != target.color.kind &&
      target.color.kind != colorkind::kGray) {
    bool ok = false;
    const HostColor c = converted(target.color, kind, ok);
    if (ok) {
      target.color = c;
      writeExtraParams(dictionary);
    }
  }
  return 0;
}

int32_t SColorShift::interpolateParameters(HostLiveEffectInterpParamMessage* message) {
  // The copy comes first, so whatever is not interpolated below, including the kind, is taken from
  // the start parameters.
  if (const HostErr err = sAIDictionary->Copy(message->outputParameters, message->startParameters);
      err != 0)
    return err;
  const pluginbase::LiveEffectInterpolation blendParams(*message);
  for (const char* k : {"shft", "cyan", "mgta", "yelw", "blck", "red.", "gren", "blue", "gray"})
    blendParams.interpolateReal(sAIDictionary->Key(k));
  return 0;
}

// Prepares both converted targets, because one run can meet colors of both kinds. A conversion
// that fails leaves the earlier copy in place.
void SColorShift::beginGo() {
  SAdjustment::beginGo();
  bool ok = false;
  HostColor c = converted(target.color, colorkind::kThree, ok);
  if (ok) targetRGB_ = c;
  c = converted(target.color, colorkind::kFour, ok);
  if (ok) targetCMYK_ = c;
}

// Returns true if color was changed. It may come back with another kind than it had, so callers
// must look at the kind again.
bool SColorShift::adjustColorValues(HostColor& color) {
  const double s = shift;
  if (s <= 0) return false;
  switch (color.kind) {
    case colorkind::kFour: blend(color, targetCMYK_, s); return true;
    case colorkind::kThree: blend(color, targetRGB_, s); return true;
    case colorkind::kGray: {
      if (target.color.kind == colorkind::kGray) {
        blend(color, target.color, s);
        return true;
      }
      bool ok = false;
      // A gray color cannot move toward a chromatic target within its own kind, so it is first
      // converted to the document's model. The recursive call ends at once, since modelKind yields
      // just the three- or four-component kind.
      const HostColor c = converted(color, modelKind(context().documentColorModel), ok);
      if (!ok) return false;
      color = c;
      return adjustColorValues(color);
    }
    default: return false;
  }
}

// Returns false, with code untouched, when there is nothing to shift. Otherwise it may replace
// code with the space the pixels need and makes sure the tables exist.
bool SColorShift::rasterColorSpace(int16_t& code) {
  const double s = shift;
  if (s <= 0) return false;
  const bool grayTarget = target.color.kind == colorkind::kGray;
  // Code 0 survives only for a gray target, the one case in which the Gray table is filled below.
  if (code == 0 || code == -2 || code == -3)
    code = grayTarget ? 0 : (context().documentColorModel == DocumentColorModel::Rgb ? 1 : 2);
  RunFlags& run = context().run;
  // Tables are built once and reused while the flag is set; a later change of shift or target
  // shows only after the flag is cleared. The code above is set on every call, before this return.
  if (run.lookupTablesBuilt) return true;
  auto& t = context().tables;
  auto at = [&](LookupTable which) -> std::array<uint8_t, 256>& {
    return t[static_cast<size_t>(which)];
  };
  const auto& four = targetCMYK_.c.four;
  const auto& three = targetRGB_.c.three;
  for (int i = 0; i < 256; ++i) {
    at(LookupTable::Cyan)[i] = tableEntry(s, four.cyan, i);
    at(LookupTable::Magenta)[i] = tableEntry(s, four.magenta, i);
    at(LookupTable::Yellow)[i] = tableEntry(s, four.yellow, i);
    at(LookupTable::Black)[i] = tableEntry(s, four.black, i);
    at(LookupTable::Red)[i] = tableEntry(s, three.red, i);
    at(LookupTable::Green)[i] = tableEntry(s, three.green, i);
    at(LookupTable::Blue)[i] = tableEntry(s, three.blue, i);
    // Gray bytes run opposite to the target's gray component, hence 1 - gray. At full shift a gray
    // of 0 gives 255 and a gray of 1 gives 0.
    if (grayTarget)
      at(LookupTable::Gray)[i] = static_cast<uint8_t>(
          std::floor(((1 - s) * i / 255.0 + s * (1 - target.color.c.gray)) * 255.0 + 0.5));
  }
  run.lookupTablesBuilt = true;
  return true;
}

// Needs the tables from rasterColorSpace. Null pixels count as success with no work done.
bool SColorShift::adjustPixels(int32_t space, uint8_t* pixels, size_t count, size_t bytes,
                               int32_t) {
  if (pixels == nullptr) return true;
  const auto& t = context().tables;
  auto table = [&](LookupTable which) { return t[static_cast<size_t>(which)].data(); };
  if (space == 4) {
    const uint8_t* m[4] = {table(LookupTable::Cyan), table(LookupTable::Magenta),
                           table(LookupTable::Yellow), table(LookupTable::Black)};
    // Channels are interleaved, so i % 4 picks the table: byte 5 is the second pixel's magenta.
    for (size_t i = 0; i < count * 4; ++i) pixels[i] = m[i % 4][pixels[i]];
  } else if (space == 2) {
    const uint8_t* m[3] = {table(LookupTable::Red), table(LookupTable::Green),
                           table(LookupTable::Blue)};
    for (size_t i = 0; i < count * 3; ++i) pixels[i] = m[i % 3][pixels[i]];
  } else {
    const uint8_t* g = table(LookupTable::Gray);
    // This branch walks the byte length rather than the pixel count.
    for (size_t i = 0; i < bytes; ++i) pixels[i] = g[pixels[i]];
  }
  return true;
}

}  // namespace tintwell
