#include "vestora/helpers/DictionaryReader.h"

#include <algorithm>
#include <cmath>

#include "plugin_base/ProductSuites.h"

namespace vestora {

namespace {
HostDictKey key(const char* text) { return sAIDictionary->Key(text); }
}  // namespace

bool DictionaryReader::has(const char* k) const { return sAIDictionary->IsKnown(dict, key(k)); }

void DictionaryReader::real(const char* k, double& out, double low, double high,
                            double missing) const {
  out = missing;
  if (!has(k)) return;
  double value = missing;
  // A non-finite value is no setting at all: it reads like a missing key, never as an end.
  if (sAIDictionary->GetRealEntry(dict, key(k), &value) != 0 || !std::isfinite(value)) return;
  out = std::clamp(value, low, high);
}

void DictionaryReader::integer(const char* k, int32_t& out, int32_t low, int32_t high,
                               int32_t missing) const {
  out = missing;
  if (!has(k)) return;
  int32_t value = missing;
  if (sAIDictionary->GetIntegerEntry(dict, key(k), &value) != 0) return;
  out = std::clamp(value, low, high);
}

void DictionaryReader::anyInteger(const char* k, int32_t& out, int32_t missing) const {
  out = missing;
  int32_t value = missing;
  if (has(k) && sAIDictionary->GetIntegerEntry(dict, key(k), &value) == 0) out = value;
}

void DictionaryReader::flag(const char* k, int32_t& out, int32_t missing) const {
  out = missing;
  HostBool value = 0;
  if (has(k) && sAIDictionary->GetBooleanEntry(dict, key(k), &value) == 0) out = value ? 1 : 0;
}

void DictionaryReader::color(const char* k, pluginbase::ParamColor& out,
                             const pluginbase::ParamColor& fallback) const {
  HostColor c{};
  if (has(k) && sAIDictionary->GetColorEntry(dict, key(k), &c) == 0) out.assignFromAIColor(c);
  else out = fallback;
}

void DictionaryWriter::flag(const char* k, int32_t v) const {
  sAIDictionary->SetBooleanEntry(dict, key(k), v != 0);
}
void DictionaryWriter::integer(const char* k, int32_t v) const {
  sAIDictionary->SetIntegerEntry(dict, key(k), v);
}
void DictionaryWriter::real(const char* k, double v) const {
  sAIDictionary->SetRealEntry(dict, key(k), v);
}
void DictionaryWriter::color(const char* k, const pluginbase::ParamColor& v) const {
  const HostColor colour = documentColorOf(v);
  sAIDictionary->SetColorEntry(dict, key(k), &colour);
}

HostColor documentColorOf(pluginbase::ParamColor colour) {
  colour.resolveCustomColor();
  if (!colour.hasCustomColor() && colour.kind != colorkind::kGradient) {
    const bool rgb = pluginbase::colorEnvironment().documentColorModel == 1;
    if (rgb && colour.isCMYK()) colour.toRGB();
    if (!rgb && colour.isRGB()) colour.toCMYK();
  }
  HostColor out{};
  colour.toAIColor(out, false);
  return out;
}

HostColor documentBlack() {
  HostColor black{};
  if (pluginbase::colorEnvironment().documentColorModel == 1) {
    black.kind = colorkind::kThree;
    black.c.three = {0, 0, 0};
  } else {
    black.kind = colorkind::kFour;
    black.c.four = {0, 0, 0, 1};
  }
  return black;
}

}  // namespace vestora
