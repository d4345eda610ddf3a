/*
 * Moves the Stipple settings between a live-effect dictionary and a StippleParams record, and
 * turns a dot colour into RGB. Reading starts from a fresh record, lets stored keys replace its
 * defaults, and rebuilds dotSizeTable from the curve; the writer leaves that table out. A custom
 * colour's definition and name are cached beside the fill by refreshCustomColor, and toRGB16 works
 * from that cache, so the refresh has to come before the conversion.
 */
#include "dotsmith/params/StippleParams.h"

#include <algorithm>
#include <cmath>

#include "ParamReader_p.h"
#include "dotsmith/shell/ModuleSuites.h"
#include "host/ColorSuites.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"

namespace dotsmith {

namespace {

// The host's ruler-unit codes whose default dot size is not six points.
constexpr int32_t kRulerInches = 2;
constexpr int32_t kRulerMillimetres = 3;
constexpr int32_t kRulerCentimetres = 4;
// 0.08 inch and 2 mm in points: a dot of a round size in the document's own units.
constexpr double kInchDotSize = 5.76;
// 2 / 25.4 * 72 points.
constexpr double kMetricDotSize = 5.669291338582677;
constexpr double kPointDotSize = 6.0;

}  // namespace

using detail::key;
using detail::Reader;
using detail::setFlag;

bool readFillEntry(HostDictionaryRef dictionary, const char* k, HostFillStyle& fill) {
  HostEntryRef entry = nullptr;
  if (sAIDictionary->Get(dictionary, key(k), &entry) != 0 || !entry) return false;
  // Read into a local so that a failed conversion leaves the caller's fill as it was; the entry is
  // released either way.
  HostFillStyle read{};
  const bool ok = sAIEntry->ToFillStyle(entry, &read) == 0;
  sAIEntry->Release(entry);
  if (ok) fill = read;
  return ok;
}

void writeFillEntry(HostDictionaryRef dictionary, const char* k, const HostFillStyle& fill) {
  // When the host makes no entry, the key keeps whatever it held before.
  if (HostEntryRef entry = sAIEntry->FromFillStyle(&fill)) {
    sAIDictionary->Set(dictionary, key(k), entry);
    sAIEntry->Release(entry);
  }
}

// Millimetre rulers at a document scale of 10 give 5.669 / 10, about 0.567. A scale of 0 or below
// is not divided by.
double defaultDotSize(int32_t rulerUnitCode, double documentScale) {
  double size = kPointDotSize;
  if (rulerUnitCode == kRulerInches) size = kInchDotSize;
  if (rulerUnitCode == kRulerMillimetres || rulerUnitCode == kRulerCentimetres)
    size = kMetricDotSize;
  return documentScale > 0 ? size / documentScale : size;
}

void StippleColor::refreshCustomColor() {
  // Each early return keeps the definition and name cached before.
  if (fill.color.kind != colorkind::kCustom || !sAICustomColor) return;
  HostCustomColorHandle handle = fill.color.c.custom.color;
  if (!handle || !sAICustomColor->ValidateCustomColor(handle)) return;
  sAICustomColor->GetCustomColor(handle, &customColor);
  char16_t name[kNameUnits] = {};
  if (pluginbase::getCustomColorName(handle, name)) {
    name[kNameUnits - 1] = 0;
    std::copy(std::begin(name), std::end(name), customName);
  }
}

// Channels are doubles from 0 to 1 until the end. With a null rgb the answer still tells whether
// the fill converts to one colour; on false nothing is written to rgb.
bool StippleColor::toRGB16(uint16_t* rgb) const {
  double out[3] = {0, 0, 0};
  const HostColor& c = fill.color;
  auto convert = [&out](int32_t space, const double* in) {
    return pluginbase::convertColorSpace(space, in, hostcolor::kRGB, out,
                                         hostcolor::kPurposeDisplay, nullptr) == 0;
  };
  switch (c.kind) {
    case colorkind::kNone: return false;
    case colorkind::kThree:
      out[0] = c.c.three.red;
      out[1] = c.c.three.green;
      out[2] = c.c.three.blue;
      break;
    case colorkind::kCustom: {
      // The host's tint is the share of white: a tint t keeps 1 - t of the ink.
      const double f = 1 - c.c.custom.tint;
      const HostCustomColor& d = customColor;
      // Inks are thinned before the conversion, and the break leaves the whole switch, so the mix
      // with white below does not apply the tint a second time. A tint of 0.25 gives f = 0.75, and
      // an ink of 0.8 becomes 0.6.
      if (d.kind == hostpaint::kCustomFourColor) {
        const double ink[4] = {d.c[0] * f, d.c[1] * f, d.c[2] * f, d.c[3] * f};
        if (!convert(hostcolor::kCMYK, ink)) return false;
        break;
      }
      if (d.kind == hostpaint::kCustomLab) {
        if (!convert(hostcolor::kLab, d.c)) return false;
      } else if (d.kind == hostpaint::kCustomThreeColor) {
        std::copy(d.c, d.c + 3, out);
      } else {
        return false;
      }
      // Lab and three-component colours are mixed with white as RGB: with f = 0.75 a channel of
      // 0.2 becomes 1 - 0.8 * 0.75 = 0.4.
      for (double& v : out) v = 1 - (1 - v) * f;
      break;
    }
    case colorkind::kGray: {
      const double ink = c.c.gray;
      if (!convert(hostcolor::kGrey, &ink)) return false;
      break;
    }
    case colorkind::kFour: {
      const double ink[4] = {c.c.four.cyan, c.c.four.magenta, c.c.four.yellow, c.c.four.black};
      if (!convert(hostcolor::kCMYK, ink)) return false;
      break;
    }
    default: return false;  // patterns and gradients have no one colour
  }
  if (rgb)
    for (int i = 0; i < 3; ++i)
      rgb[i] = static_cast<uint16_t>(std::clamp(out[i], 0.0, 1.0) * 0xFFFF);
  return true;
}

void readStippleParameters(StippleParams& r, HostDictionaryRef dictionary,
                           const ParamContext& context) {
  r = StippleParams();
  r.color.fill = context.defaultFill;
  const Reader in{dictionary};
  in.real("density", r.density, 0.01, 1000);
  in.real("quality", r.quality, 1, 11);
  in.flag("cliptoobject", r.cliptoobject);
  in.flag("tonecontrolsdensity", r.tonecontrolsdensity);
  in.flag("colorsampled", r.colorsampled);
  detail::readColour(in, r.color, context.defaultFill);
  // Without a stored size (or with one that is no number) the rulers' default.
  r.dotsize = defaultDotSize(context.rulerUnitCode, context.documentScale);
  // The range applies to a stored size alone: a computed default of 6 / 100 = 0.06 stays below
  // 0.1.
  in.real("dotsize", r.dotsize, 0.1, 1000);

  int32_t legacy = 0;
  in.flag("dotsizeadjust", legacy);
  // A stored "scalebytone" marks the newer form and wins over the old flag. In the older form the
  // stored curve keys are not read at all.
  if (legacy && !in.has("scalebytone")) {
    // The older form enlarged dark dots by a fixed rule, which this curve reproduces.
    r.scalebytone = 1;
    r.dotsizecurve.setLegacy();
    r.dotsizecurve.evaluate(r.dotSizeTable);
  } else {
    in.flag("scalebytone", r.scalebytone);
    if (in.has("dotsizecurvepts")) {
      // normalize has to run before evaluate: it caps the count at the number of slots and puts
      // the points in ascending x, and evaluate indexes by both.
      if (in.curvePoints(r.dotsizecurve)) r.dotsizecurve.normalize();
      else r.dotsizecurve.setLinear();
    }
    r.dotsizecurve.evaluate(r.dotSizeTable);
    // Read after setLinear, which would put 0 and 1 over the stored limits. The table does not
    // depend on them.
    in.real("dotsizecurvemin", r.dotsizecurve.min, 0, 10);
    in.real("dotsizecurvemax", r.dotsizecurve.max, 0, 10);
  }
  in.integer("dotround", r.dotround, 0, 100);
  in.integer("dotdetail", r.dotdetail, 0, 3);
  in.flag("ignorewarn", r.ignorewarn);
}

void writeStippleParameters(const StippleParams& r, HostDictionaryRef d) {
  sAIDictionary->SetRealEntry(d, key("density"), r.density);
  sAIDictionary->SetRealEntry(d, key("quality"), r.quality);
  setFlag(d, "cliptoobject", r.cliptoobject);
  setFlag(d, "tonecontrolsdensity", r.tonecontrolsdensity);
  setFlag(d, "colorsampled", r.colorsampled);
  writeFillEntry(d, "color", r.color.fill);
  sAIDictionary->SetRealEntry(d, key("dotsize"), r.dotsize);
  // Writing this key makes the next read take the newer branch, even if "dotsizeadjust" is still
  // in the dictionary; a legacy curve then comes back from its stored points.
  setFlag(d, "scalebytone", r.scalebytone);
  r.dotsizecurve.writeToDictionary(d);
  sAIDictionary->SetIntegerEntry(d, key("dotround"), r.dotround);
  sAIDictionary->SetIntegerEntry(d, key("dotdetail"), r.dotdetail);
  setFlag(d, "ignorewarn", r.ignorewarn);
}

}  // namespace dotsmith
