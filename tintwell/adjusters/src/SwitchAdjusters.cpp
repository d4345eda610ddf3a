/*
 * Implements adjusters that add a single on/off switch to the common options, and the two built on
 * it: inverting and desaturating. The base class moves the switch between dialog, actions, streams
 * and dictionaries, and the derived classes supply the colour work. For a run, beginGo settles the
 * run flags, after which single colours go through adjustColorValues and raster tiles through
 * adjustPixels. rasterColorSpace may change the space in which a raster is asked for, and
 * adjustPixels must agree with that choice.
 */
#include "tintwell/adjusters/SwitchAdjusters.h"

#include <algorithm>
#include <cstring>

#include "plugin_base/ProductSuites.h"
#include "AdjusterText.h"
#include "products/shared/adjust/CommonActionParams.h"
#include "products/shared/adjust/SAdjustmentDlg.h"

namespace tintwell {

namespace {

// The one checkbox of both dialogs.
inline constexpr int32_t kSwitchItem = 152;
// Raster sample spaces as the tile loop hands them over.
inline constexpr int32_t kRgbSamples = 2, kCmykSamples = 4;
// Raster colour spaces as rasterColorSpace is asked them.
inline constexpr int16_t kGraySpace = 0, kRgbSpace = 1, kCmykSpace = 2;

}  // namespace

SSwitchAdjustment::SSwitchAdjustment(AdjustContext& context, EffectIndex index,
                                     const char* dictionaryKey, uint32_t actionKey,
                                     const char* actionText)
    : SAdjustment(context),
      index_(index),
      dictionaryKey_(dictionaryKey),
      actionKey_(actionKey),
      actionText_(actionText) {}

void SSwitchAdjustment::getMenuNames(char* category, char* title) {
  copyName(category, kMenuCategory);
  copyName(title, adjusterName(index_).menuTitle);
}
void SSwitchAdjustment::getEffectName(char* name) {
  copyName(name, adjusterName(index_).effectName);
}
void SSwitchAdjustment::getEffectTitle(char* title) {
  copyName(title, adjusterName(index_).effectTitle);
}
int32_t SSwitchAdjustment::dialogLayoutId() { return adjusterName(index_).dialogLayout; }

// The switch is set after the common defaults are loaded, and its value comes from the derived
// class through defaultFlag.
void SSwitchAdjustment::parametersChanged(bool reloadDefaults) {
  context().loadDefaultsIfAsked(reloadDefaults, options);
  flag = defaultFlag();
}

int32_t SSwitchAdjustment::validateParameters() {
  // An error in the common options ends validation early and leaves the switch unclamped.
  if (const int32_t err = validateCommonOptions(options); err != 0) return err;
  flag = std::clamp(flag, 0, 1);
  return 0;
}

int32_t SSwitchAdjustment::readDialog(AdjusterDialog dialog) {
  const int32_t result = readCommonOptionsFromDialog(dialog);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  bool on = false;
  // Without a dialog or a checkbox, on stays false and the flag becomes whatever fromShown gives
  // for an unticked box.
  if (dlg != nullptr && dlg->item(kSwitchItem) != nullptr) dlg->getItemBoolean(kSwitchItem, on);
  flag = fromShown(on);
  return result;
}

int32_t SSwitchAdjustment::fillDialog(AdjusterDialog dialog, bool firstTime) {
  const int32_t result = fillCommonOptionsDialog(dialog, firstTime);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr || dlg->item(kSwitchItem) == nullptr) return result;
  // The checkbox state and the stored flag are separate notions. shownOn turns the flag into the
  // state shown, and fromShown must be its exact reverse or the switch would flip on a round trip.
  dlg->setItemBoolean(kSwitchItem, shownOn(flag));
  // The switch changes only how CMYK colours are treated.
  dlg->setItemEnabled(kSwitchItem, context().documentColorModel == DocumentColorModel::Cmyk);
  return result;
}

int32_t SSwitchAdjustment::readActionParams(HostActionParamValue value) {
  HostBool on = 0;
  // Actions record the state shown in the dialog and not the raw flag, hence the conversion. A
  // missing key keeps the current flag.
  if (sAIActionManager->GetBoolean(value, actionKey_, &on) == 0) flag = fromShown(on != 0);
  return readCommonActionParams(options, value, context());
}

int32_t SSwitchAdjustment::writeActionParams(HostActionParamValue value) {
  sAIActionManager->SetBoolean(value, actionKey_, shownOn(flag) ? 1 : 0);
  return writeCommonActionParams(options, value, nullptr);
}

void SSwitchAdjustment::registerActionParams(HostActionParamType type) {
  sAIActionManager->SetTypeKey(type, actionKey_, actionText_, kHostActionBoolean, 1);
  registerCommonActionParams(type, nullptr);
}

// The switch follows the common options as four bytes in the machine's byte order. The flag
// changes only after all four have been read, though the common options may have changed before a
// failure.
int32_t SSwitchAdjustment::readStream(qxartkit::QXTintwellFile& stream) {
  readCommonOptionsStream(options, stream);
  uint8_t b[4];
  if (!stream.good() || !stream.status() || !stream.readExact(b, 4)) return code::kParamsUnreadable;
  std::memcpy(&flag, b, 4);
  return 0;
}

// The order and size must match readStream: common options first, then the four bytes of the flag.
int32_t SSwitchAdjustment::writeStream(qxartkit::QXTintwellFile& stream) {
  writeCommonOptionsStream(options, stream);
  uint8_t b[4];
  std::memcpy(b, &flag, 4);
  stream.write(b, 4);
  return 0;
}

int32_t SSwitchAdjustment::readDictionary(HostDictionaryRef dictionary) {
  if (const int32_t err = readCommonOptions(options, dictionary, false); err != 0) return err;
  // Dictionaries hold the raw flag, unlike actions, so no shownOn or fromShown is applied here or
  // in writeDictionary.
  readDictionaryValue(dictionary, dictionaryKey_, flag, hostentry::kBoolean);
  return 0;
}

int32_t SSwitchAdjustment::writeDictionary(HostDictionaryRef dictionary) {
  if (const int32_t err = writeCommonOptions(options, dictionary); err != 0) return err;
  sAIDictionary->SetBooleanEntry(dictionary, sAIDictionary->Key(dictionaryKey_), flag != 0);
  return 0;
}

// A switch has no halfway state, so the start object's parameters are copied whole and the common
// options are not blended either.
int32_t SSwitchAdjustment::interpolateParameters(HostLiveEffectInterpParamMessage* message) {
  return sAIDictionary->Copy(message->outputParameters, message->startParameters);
}

// ---- Invert

SInvert::SInvert(AdjustContext& context)
    : SSwitchAdjustment(context, EffectIndex::Invert, "channels", hostActionCode("InvA"),
                        "Invert Appearance: ") {
  flag = 1;
}

void SInvert::beginGo() {
  SAdjustment::beginGo();
  // Cleared after the base has prepared the run, so it holds whatever the base set. Only the run's
  // flag changes; the user's option stays.
  if (channels == 0) context().run.safeCMYK = false;
}

// Inverts each ink when channels is set; otherwise a CMYK colour is inverted as light, by way of
// RGB. With channels set, pure cyan (1, 0, 0, 0) becomes (0, 1, 1, 1). A false result means the
// colour was left alone.
bool SInvert::adjustColorValues(HostColor& color) {
  switch (color.kind) {
    case colorkind::kGray: color.c.gray = 1.0 - color.c.gray; return true;
    case colorkind::kThree:
      color.c.three.red = 1.0 - color.c.three.red;
      color.c.three.green = 1.0 - color.c.three.green;
      color.c.three.blue = 1.0 - color.c.three.blue;
      return true;
    case colorkind::kFour: {
      auto& f = color.c.four;
      if (channels != 0) {
        f = {1.0 - f.cyan, 1.0 - f.magenta, 1.0 - f.yellow, 1.0 - f.black};
        return true;
      }
      const double inks[4] = {f.cyan, f.magenta, f.yellow, f.black};
      double light[3] = {};
      // Both conversions write to local arrays, so a failure in either returns with the original
      // colour intact.
      if (convertSampleColor(hostcolor::kCMYK, inks, hostcolor::kRGB, light,
                             hostcolor::kPurposeExport) != 0)
        return false;
      for (double& v : light) v = 1.0 - v;
      double back[4] = {};
      if (convertSampleColor(hostcolor::kRGB, light, hostcolor::kCMYK, back,
                             hostcolor::kPurposeExport) != 0)
        return false;
      f = {back[0], back[1], back[2], back[3]};
      return true;
    }
    default: return false;
  }
}

bool SInvert::adjustSpotColorDirect(HostColor& color) {
  color.c.custom.tint = 1.0 - color.c.custom.tint;
  return true;
}

// Code -3 is replaced by the gray space; every other space is accepted as asked.
bool SInvert::rasterColorSpace(int16_t& code) {
  if (code == -3) code = 0;
  return true;
}

bool SInvert::adjustPixels(int32_t space, uint8_t* pixels, size_t count, size_t bytes, int32_t) {
  if (pixels == nullptr) return true;
  if (channels != 0 || space != kCmykSamples) {
    // Runs over bytes and not pixels, so the same loop serves any number of channels per pixel.
    for (size_t i = 0; i < bytes; ++i) pixels[i] = static_cast<uint8_t>(255 - pixels[i]);
    return true;
  }
  if (!sAIColorConversion || count == 0) return true;
  // Three bytes per pixel for the RGB copy. If the buffer or the first conversion fails, the
  // pixels stay as they were.
  auto* light = static_cast<uint8_t*>(context().scratchBuffer(count * 3, 1));
  if (light == nullptr) return true;
  const HostColorConvertOptions convert{hostcolor::kPurposeExport};
  if (sAIColorConversion->ConvertImageColor(hostcolor::kCMYK, pixels, hostcolor::kRGB, light,
                                            static_cast<int32_t>(count), &convert, nullptr) != 0)
    return true;
  for (size_t i = 0; i < count * 3; ++i) light[i] = static_cast<uint8_t>(255 - light[i]);
  sAIColorConversion->ConvertImageColor(hostcolor::kRGB, light, hostcolor::kCMYK, pixels,
                                        static_cast<int32_t>(count), &convert, nullptr);
  return true;
}

// ---- Desaturate

SDesaturate::SDesaturate(AdjustContext& context)
    : SSwitchAdjustment(context, EffectIndex::Desaturate, "toblack", hostActionCode("DstK"),
                        "Gray Tone: ") {}

// Moving all tone to black sets aside the run's safeCMYK, again after the base has prepared the
// run.
void SDesaturate::beginGo() {
  SAdjustment::beginGo();
  if (toblack == 1) context().run.safeCMYK = false;
}

bool SDesaturate::adjustColorValues(HostColor& color) {
  if (color.kind == colorkind::kFour) {
    auto& f = color.c.four;
    const double r = 1.0 - f.cyan, g = 1.0 - f.magenta, b = 1.0 - f.yellow;
    // Lightness is the mean of the strongest and weakest light. Cyan 0.2, magenta 0.6 and yellow
    // 0.4 give light of 0.8, 0.4 and 0.6, so the lightness is 0.6.
    const double lightness = ((std::max)({r, g, b}) + (std::min)({r, g, b})) / 2.0;
    if (toblack == 1) {
      // Black takes over the whole tone: lightness 0.6 under black 0.5 gives 1 - 0.6 * 0.5 = 0.7.
      f = {0.0, 0.0, 0.0, 1.0 - lightness * (1.0 - f.black)};
      return true;
    }
    // Equal inks are already neutral. The test comes after the toblack case because there even
    // equal inks must move into black.
    if (r == g && g == b) return false;
    f.cyan = f.magenta = f.yellow = 1.0 - lightness;
    return true;
  }
  if (color.kind == colorkind::kThree) {
    auto& t = color.c.three;
    if (t.red == t.green && t.green == t.blue) return false;
    const double grey =
        ((std::max)({t.red, t.green, t.blue}) + (std::min)({t.red, t.green, t.blue})) / 2.0;
    t = {grey, grey, grey};
    return true;
  }
  return false;
}

bool SDesaturate::rasterColorSpace(int16_t& code) {
  if (code == kGraySpace || code == -2 || code == -3) return false;
  // RGB can be delivered as gray, and CMYK too when only black is wanted. Otherwise CMYK keeps its
  // space, because the result still uses all four inks.
  if (code == kRgbSpace || (code == kCmykSpace && toblack == 1)) code = kGraySpace;
  context().run.lookupTablesBuilt = true;
  return true;
}

bool SDesaturate::adjustPixels(int32_t space, uint8_t* pixels, size_t count, size_t, int32_t) {
  if (pixels == nullptr) return true;
  if (space == kCmykSamples) {
    for (uint8_t* p = pixels; p != pixels + count * 4; p += 4) {
      const int lo = (std::min)({p[0], p[1], p[2]}), hi = (std::max)({p[0], p[1], p[2]});
      if (toblack == 1) {
        // The whole-number form of the formula in adjustColorValues, where adding 255, half the
        // divisor, rounds to the nearest value. With lo 51, hi 153 and black 51, 306 * 204 / 510
        // rounds to 122 and black becomes 133.
        p[3] = static_cast<uint8_t>(255 - ((510 - lo - hi) * (255 - p[3]) + 255) / 510);
        p[0] = p[1] = p[2] = 0;
      } else {
        // The mean of two inks equals the complement of the mean of their lights, so no conversion
        // is needed. Halves are cut off: 10 and 15 give 12. Black keeps its value.
        p[0] = p[1] = p[2] = static_cast<uint8_t>((lo + hi) / 2);
      }
    }
  } else if (space == kRgbSamples) {
    for (uint8_t* p = pixels; p != pixels + count * 3; p += 3) {
      const int lo = (std::min)({p[0], p[1], p[2]}), hi = (std::max)({p[0], p[1], p[2]});
      p[0] = p[1] = p[2] = static_cast<uint8_t>((lo + hi) / 2);
    }
  }
  return true;
}

}  // namespace tintwell
