/*
 * Fills a SymbolStippleParams record from a live-effect dictionary and writes it back. The reader
 * resets the record, then takes each stored key within its range, so a missing key means the
 * default; the symbol name alone falls back to the document's symbols. Names pass through
 * setSymbolName, which keeps them terminated. The curve's table is derived at reading and not
 * stored, so code that changes the curve has to evaluate it again.
 */
#include "dotsmith/params/SymbolStippleParams.h"

#include <algorithm>

#include "ParamReader_p.h"
#include "dotsmith/shell/ModuleSuites.h"
#include "plugin_base/ProductSuites.h"
#include "host/AIError.h"
#include "plugin_base/TextHelpers.h"

namespace dotsmith {

namespace {

using detail::key;
using detail::Reader;
using detail::setFlag;

// The name of a host string, at most 63 units of it.
void copyName(SymbolStippleParams& r, HostUnicodeString name) {
  // When the host gives no units the record's name stays as it is, which is empty during a read.
  const char16_t* units = nullptr;
  int32_t length = 0;
  if (sAIUnicodeString->GetUTF16(name, &units, &length) == 0 && units)
    setSymbolName(r, units, length);
}

// The first symbol of the document that is no variant of another.
void defaultSymbolName(SymbolStippleParams& r) {
  int32_t count = 0;
  if (!sAISymbol || sAISymbol->CountSymbols(&count) != 0) return;
  for (int32_t i = 0; i < count; ++i) {
    HostPatternHandle symbol = nullptr;
    // A symbol that cannot be fetched or named is passed over, and the search goes on with the
    // next one.
    if (sAISymbol->GetNthSymbol(i, &symbol) != 0 || !symbol) continue;
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
    int32_t marker = 0;
    if (sAISymbol->GetSymbolName(symbol, name.get()) != 0 ||
        pluginbase::findVarMarker(name.get(), marker))
      continue;
    copyName(r, name.get());
    return;
  }
}

}  // namespace

// A negative length means that the terminator alone ends the name. `name` must not point into
// r.symbolname, which is cleared before the copy.
void setSymbolName(SymbolStippleParams& r, const char16_t* name, int32_t length) {
  std::fill(std::begin(r.symbolname), std::end(r.symbolname), u'\0');
  const int32_t most = SymbolStippleParams::kNameUnits - 1;
  // Writes indices 0 to 62 at most, so the last unit keeps its zero from the fill. The length is
  // tested before name[i], so nothing is read past it.
  for (int32_t i = 0; i < most && (length < 0 || i < length) && name[i]; ++i)
    r.symbolname[i] = name[i];
}

void readSymbolStippleParameters(SymbolStippleParams& r, HostDictionaryRef dictionary,
                                 const ParamContext& context) {
  // The typed reads leave a field alone when its key is missing; without this reset, values of an
  // earlier read would survive.
  r = SymbolStippleParams();
  r.color.fill = context.defaultFill;
  const Reader in{dictionary};
  if (in.has("seed")) {
    sAIDictionary->GetIntegerEntry(dictionary, key("seed"), &r.seed);
    // Negative seeds become 0; there is no upper limit.
    r.seed = (std::max)(r.seed, 0);
  }
  in.real("density", r.density, 0.01, 10000);
  in.real("quality", r.quality, 1, 11);
  in.flag("cliptoobject", r.cliptoobject);
  in.flag("tonecontrolsdensity", r.tonecontrolsdensity);
  // The key's presence decides, not its content: a stored name that is empty or cannot be read
  // leaves the name empty and does not bring in the document's first symbol.
  if (in.has("symbolname")) {
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
    if (sAIDictionary->GetUnicodeStringEntry(dictionary, key("symbolname"), name.get()) == 0)
      copyName(r, name.get());
  } else {
    defaultSymbolName(r);
  }
  in.flag("includevariants", r.includevariants);
  in.real("scale", r.scale, SymbolStippleParams::kMinScale, SymbolStippleParams::kMaxScale);
  in.flag("scalebytone", r.scalebytone);
  if (in.has("dotsizecurvepts")) {
    // An array of the wrong length gives the straight line; a missing one keeps the record's
    // default curve. The points must be normalized before evaluate uses them as table indices.
    if (in.curvePoints(r.dotsizecurve)) r.dotsizecurve.normalize();
    else r.dotsizecurve.setLinear();
  }
  r.dotsizecurve.evaluate(r.dotSizeTable);
  // These come after setLinear because it resets both limits; evaluate does not use them.
  in.real("dotsizecurvemin", r.dotsizecurve.min, 0, 10);
  in.real("dotsizecurvemax", r.dotsizecurve.max, 0, 10);
  in.flag("varyscale", r.varyscale);
  in.real("varyscaleval", r.varyscaleval, SymbolStippleParams::kMinVaryScale,
          SymbolStippleParams::kMaxVaryScale);
  // Angles are clamped, not wrapped: a stored 400 becomes 360, not 40.
  in.real("rotation", r.rotation, -SymbolStippleParams::kMaxRotation,
          SymbolStippleParams::kMaxRotation);
  in.flag("varyrotation", r.varyrotation);
  in.real("varyrotationval", r.varyrotationval, 0, SymbolStippleParams::kMaxRotation);
  in.flag("followpaths", r.followpaths);
  // The newer key wins when both are present, and with neither the defaults 1 and 0 stand. A
  // "followpathsignoretype" without "followpathsignore" is not read.
  if (in.has("ignorelargest") && !in.has("followpathsignore")) {
    // Documents from before the choice of path type knew only the largest path.
    in.flag("ignorelargest", r.followpathsignore);
    r.followpathsignoretype = 0;
  } else if (in.has("followpathsignore")) {
    in.flag("followpathsignore", r.followpathsignore);
    in.integer("followpathsignoretype", r.followpathsignoretype, 0, 1);
  }
  in.flag("colorize", r.colorize);
  in.flag("colorsampled", r.colorsampled);
  detail::readColour(in, r.color, context.defaultFill);
  in.flag("useregpoint", r.useregpoint);
  in.flag("depthsort", r.depthsort);
  in.integer("depthsorttype", r.depthsorttype, 0, 2);
  in.integer("depthsortptorientation", r.depthsortptorientation, 0, 8);
  in.real("depthsortstrength", r.depthsortstrength, 0, 100);
  in.flag("depthsortreverse", r.depthsortreverse);
  in.flag("ignorewarn", r.ignorewarn);
}

void writeSymbolStippleParameters(const SymbolStippleParams& r, HostDictionaryRef d) {
  auto real = [d](const char* k, double v) { sAIDictionary->SetRealEntry(d, key(k), v); };
  auto integer = [d](const char* k, int32_t v) { sAIDictionary->SetIntegerEntry(d, key(k), v); };
  integer("seed", r.seed);
  real("density", r.density);
  setFlag(d, "tonecontrolsdensity", r.tonecontrolsdensity);
  real("quality", r.quality);
  setFlag(d, "cliptoobject", r.cliptoobject);
  {
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(r.symbolname);
    // If this throws, the five keys from "seed" to "cliptoobject" are already replaced, while the
    // later ones still hold their former values.
    ai::check(sAIDictionary->SetUnicodeStringEntry(d, key("symbolname"), name.get()));
  }
  setFlag(d, "includevariants", r.includevariants);
  real("scale", r.scale);
  setFlag(d, "scalebytone", r.scalebytone);
  // Stores the two limits and the points; when no array can be created, the limits alone.
  r.dotsizecurve.writeToDictionary(d);
  setFlag(d, "varyscale", r.varyscale);
  real("varyscaleval", r.varyscaleval);
  real("rotation", r.rotation);
  setFlag(d, "varyrotation", r.varyrotation);
  real("varyrotationval", r.varyrotationval);
  setFlag(d, "followpaths", r.followpaths);
  // Once this key exists, the reader ignores an "ignorelargest" left in the dictionary, which is
  // not removed here.
  setFlag(d, "followpathsignore", r.followpathsignore);
  integer("followpathsignoretype", r.followpathsignoretype);
  setFlag(d, "colorize", r.colorize);
  setFlag(d, "colorsampled", r.colorsampled);
  // Only the fill is stored; a custom colour's definition and name are fetched again at the next
  // read.
  writeFillEntry(d, "color", r.color.fill);
  setFlag(d, "useregpoint", r.useregpoint);
  setFlag(d, "depthsort", r.depthsort);
  integer("depthsorttype", r.depthsorttype);
  integer("depthsortptorientation", r.depthsortptorientation);
  real("depthsortstrength", r.depthsortstrength);
  setFlag(d, "depthsortreverse", r.depthsortreverse);
  setFlag(d, "ignorewarn", r.ignorewarn);
}

}  // namespace dotsmith
