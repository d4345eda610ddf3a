#include "scatterly/effects/OpacityRandomizer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <boost/random/normal_distribution.hpp>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "scatterly/engine/Randomize.h"
#include "scatterly/settings/SettingsFolders.h"

namespace scatterly::effects {

const std::array<const char*, 21> kOpacityDefaultsKeys = {
    "variation",
    "distribution",
    "seed",
    "groupinglevel",
    "step",
    "stepval",
    "filterbytype",
    "filtertypepath",
    "filtertypetext",
    "filtertypeimage",
    "filtertypemesh",
    "filtertypesymbol",
    "filterbyindex",
    "filterindexmode",
    "filterindexfirstcount",
    "filterindexlastcount",
    "filterindexpatterninitskip",
    "filterindexpatternmatch",
    "filterindexpatternskip",
    "filterindexrandomval",
    "filterindexseed",
};

namespace {

constexpr size_t kKeyCapacity = 299;
constexpr int32_t kCountLimit = 99999;

// The integer fields in file order (the real chance is the 20th key, index 19).
std::array<int32_t*, 21> integerFields(OpacityRandomizerParams& p) {
  return {&p.variation,
          &p.distribution,
          &p.seed,
          &p.groupinglevel,
          &p.step,
          &p.stepval,
          &p.filterbytype,
          &p.filtertypepath,
          &p.filtertypetext,
          &p.filtertypeimage,
          &p.filtertypemesh,
          &p.filtertypesymbol,
          &p.filterbyindex,
          &p.filterindexmode,
          &p.filterindexfirstcount,
          &p.filterindexlastcount,
          &p.filterindexpatterninitskip,
          &p.filterindexpatternmatch,
          &p.filterindexpatternskip,
          nullptr,
          &p.filterindexpatternseed};
}
// "filterindexrandomval" is the one real; "stepval" takes its real truncated toward zero,
// as every integer field does.
constexpr size_t kChanceKey = 19;

bool isBlank(char c) { return c == '\t' || c == '\n' || c == '\v' || c == '\r' || c == ' '; }

// The number on the rest of the line as an integer and a real; false when none is there.
bool numberOf(std::string_view line, int32_t& integer, double& real) {
  const std::string text(line);
  char* end = nullptr;
  real = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(real)) return false;
  integer = static_cast<int32_t>(std::clamp(std::trunc(real), -2147483648.0, 2147483647.0));
  return true;
}

}  // namespace

void clampOpacityRandomizerParams(OpacityRandomizerParams& p) {
  p.variation = std::clamp(p.variation, 0, 100);
  p.distribution = std::clamp(p.distribution, 0, 1);
  p.groupinglevel = std::clamp(p.groupinglevel, 0, 29);
  p.stepval = std::clamp(p.stepval, 0, 100);
  p.filterindexmode = std::clamp(p.filterindexmode, 0, 6);
  p.filterindexfirstcount = std::clamp(p.filterindexfirstcount, 1, kCountLimit);
  p.filterindexlastcount = std::clamp(p.filterindexlastcount, 1, kCountLimit);
  p.filterindexpatterninitskip = std::clamp(p.filterindexpatterninitskip, 0, kCountLimit);
  p.filterindexpatternmatch = std::clamp(p.filterindexpatternmatch, 1, kCountLimit);
  p.filterindexpatternskip = std::clamp(p.filterindexpatternskip, 1, kCountLimit);
  p.filterindexrandomval =
      std::isnan(p.filterindexrandomval) ? 0.0 : std::clamp(p.filterindexrandomval, 0.0, 100.0);
}

std::string writeOpacityRandomizerDefaults(const OpacityRandomizerParams& source) {
  OpacityRandomizerParams p = source;
  const std::array<int32_t*, 21> fields = integerFields(p);
  std::string text;
  char value[64];
  for (size_t i = 0; i < kOpacityDefaultsKeys.size(); ++i) {
    if (i == kChanceKey) std::snprintf(value, sizeof value, "%.15f", p.filterindexrandomval);
    else std::snprintf(value, sizeof value, "%d", *fields[i]);
    text += std::string(kOpacityDefaultsKeys[i]) + ": " + value + "\n";
  }
  return text;
}

void readOpacityRandomizerDefaults(std::string_view text, OpacityRandomizerParams& p) {
  const std::array<int32_t*, 21> fields = integerFields(p);
  size_t at = 0;
  while (at < text.size()) {
    if (isBlank(text[at])) {
      ++at;
      continue;
    }
    const size_t colon = text.find(':', at);
    if (colon == std::string_view::npos || colon - at > kKeyCapacity) break;
    const std::string_view key = text.substr(at, colon - at);
    size_t end = text.find('\n', colon);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(colon + 1, end - colon - 1);
    at = end;
    // An unknown key's value ends with its line, so that it cannot become the next key.
    const auto known = std::find_if(kOpacityDefaultsKeys.begin(), kOpacityDefaultsKeys.end(),
                                    [&](const char* k) { return key == k; });
    if (known == kOpacityDefaultsKeys.end()) continue;
    const auto index = size_t(known - kOpacityDefaultsKeys.begin());
    int32_t integer = 0;
    double real = 0;
    if (!numberOf(line, integer, real)) continue;
    if (index == kChanceKey) p.filterindexrandomval = real;
    else *fields[index] = integer;
  }
  clampOpacityRandomizerParams(p);
}

double drawOpacityFactor(const OpacityRandomizerParams& p, boost::random::mt19937& generator) {
  const double low = 100.0 - p.variation;
  double v = 0;
  if (p.distribution == 1) {
    const double centre = (low + 100) / 2;
    boost::random::normal_distribution<double> normal;
    double z = normal(generator);
    while (std::fabs(z) > 3) z = normal(generator);
    v = (100 - centre) * (z / 3) + centre;
  } else {
    const double u = double(generator()) * (1.0 / 4294967296.0);
    v = u * (100 - low) + low;
  }
  v = std::round(v);
  // A step of 0 would divide by zero: the value is not snapped.
  if (p.step && p.stepval != 0) {
    const double s = p.stepval;
    v = std::round(v / s) * s;
    if (v > 100) v -= s;
  }
  return v / 100;
}

namespace {

// The dictionary's keys in the order the entries are written, with their kinds.
enum class Entry : uint8_t { kInteger, kSwitch, kReal };
struct DictionaryField {
  const char* key;
  Entry kind;
  size_t field;  // the file-order index (integerFields)
};
constexpr DictionaryField kDictionaryFields[] = {
    {"variation", Entry::kInteger, 0},
    {"distribution", Entry::kInteger, 1},
    {"seed", Entry::kInteger, 2},
    {"step", Entry::kSwitch, 4},
    {"stepval", Entry::kInteger, 5},
    {"groupinglevel", Entry::kInteger, 3},
    {"filterbytype", Entry::kSwitch, 6},
    {"filtertypepath", Entry::kSwitch, 7},
    {"filtertypetext", Entry::kSwitch, 8},
    {"filtertypeimage", Entry::kSwitch, 9},
    {"filtertypemesh", Entry::kSwitch, 10},
    {"filtertypesymbol", Entry::kSwitch, 11},
    {"filterbyindex", Entry::kSwitch, 12},
    {"filterindexmode", Entry::kInteger, 13},
    {"filterindexfirstcount", Entry::kInteger, 14},
    {"filterindexlastcount", Entry::kInteger, 15},
    {"filterindexpatterninitskip", Entry::kInteger, 16},
    {"filterindexpatternmatch", Entry::kInteger, 17},
    {"filterindexpatternskip", Entry::kInteger, 18},
    {"filterindexrandomval", Entry::kReal, kChanceKey},
    {"filterindexpatternseed", Entry::kInteger, 20},
};

}  // namespace

void readOpacityRandomizerParams(HostDictionaryRef dictionary, OpacityRandomizerParams& p) {
  if (sAIDictionary && dictionary) {
    const std::array<int32_t*, 21> fields = integerFields(p);
    for (const DictionaryField& f : kDictionaryFields) {
      const HostDictKey key = sAIDictionary->Key(f.key);
      if (!sAIDictionary->IsKnown(dictionary, key)) continue;
      if (f.kind == Entry::kReal) {
        double v = p.filterindexrandomval;
        if (sAIDictionary->GetRealEntry(dictionary, key, &v) == 0) p.filterindexrandomval = v;
      } else if (f.kind == Entry::kSwitch) {
        HostBool v = 0;
        if (sAIDictionary->GetBooleanEntry(dictionary, key, &v) == 0) *fields[f.field] = v ? 1 : 0;
      } else {
        int32_t v = 0;
        if (sAIDictionary->GetIntegerEntry(dictionary, key, &v) == 0) *fields[f.field] = v;
      }
    }
  }
  clampOpacityRandomizerParams(p);
}

void writeOpacityRandomizerParams(const OpacityRandomizerParams& source,
                                  HostDictionaryRef dictionary) {
  if (!sAIDictionary || !dictionary) return;
  OpacityRandomizerParams p = source;
  const std::array<int32_t*, 21> fields = integerFields(p);
  for (const DictionaryField& f : kDictionaryFields) {
    const HostDictKey key = sAIDictionary->Key(f.key);
    if (f.kind == Entry::kReal)
      sAIDictionary->SetRealEntry(dictionary, key, p.filterindexrandomval);
    else if (f.kind == Entry::kSwitch)
      sAIDictionary->SetBooleanEntry(dictionary, key, *fields[f.field] != 0);
    else sAIDictionary->SetIntegerEntry(dictionary, key, *fields[f.field]);
  }
}

IndexFilter indexFilterOf(const OpacityRandomizerParams& p) {
  return {p.filterindexmode,         p.filterindexfirstcount,
          p.filterindexlastcount,    p.filterindexpatterninitskip,
          p.filterindexpatternmatch, p.filterindexpatternskip,
          p.filterindexrandomval};
}

namespace {

// Whether the group holds leaf art of a type whose switch is off.
bool holdsExcludedType(HostArtHandle group, const OpacityRandomizerParams& p) {
  return (!p.filtertypepath && qxartkit::artContainsPaths(group)) ||
         (!p.filtertypetext && qxartkit::artContainsText(group)) ||
         (!p.filtertypeimage && qxartkit::artContainsImages(group)) ||
         (!p.filtertypemesh && qxartkit::artContainsMeshes(group)) ||
         (!p.filtertypesymbol && qxartkit::artContainsSymbols(group));
}

bool typeSwitchedOn(int16_t type, const OpacityRandomizerParams& p) {
  switch (type) {
    case hostart::kPath:
    case hostart::kCompoundPath: return p.filtertypepath != 0;
    case hostart::kPlaced:
    case hostart::kRaster: return p.filtertypeimage != 0;
    case qxartkit::arttype::kMesh: return p.filtertypemesh != 0;
    case qxartkit::arttype::kTextFrame: return p.filtertypetext != 0;
    case hostart::kSymbol: return p.filtertypesymbol != 0;
    default: return true;
  }
}

}  // namespace

void applyOpacityToUnit(HostArtHandle art, bool skip, const OpacityRandomizerParams& p,
                        boost::random::mt19937& opacityRandom) {
  const double factor = drawOpacityFactor(p, opacityRandom);
  if (skip || !sAIBlendStyle) return;
  const auto scale = [&](HostArtHandle a) {
    sAIBlendStyle->SetOpacity(a, factor * sAIBlendStyle->GetOpacity(a));
  };
  std::vector<HostArtHandle> stack{art};
  qxartkit::ArtList children;
  while (!stack.empty()) {
    HostArtHandle a = stack.back();
    stack.pop_back();
    const int16_t type = artTypeOf(a);
    if (!p.filterbytype) {
      scale(a);
    } else if (type == hostart::kGroup) {
      if (!holdsExcludedType(a, p)) {
        scale(a);
      } else {
        sAIBlendStyle->SetKnockout(a, 1);
        qxartkit::collectChildArt(a, children);
        stack.insert(stack.end(), children.begin(), children.end());
      }
    } else if (typeSwitchedOn(type, p)) {
      scale(a);
    }
  }
}

void opacityRandomizerGo(HostArtHandle art, const OpacityRandomizerParams& p,
                         boost::random::mt19937& opacityRandom,
                         boost::random::mt19937& filterRandom) {
  opacityRandom.seed(static_cast<uint32_t>(p.seed));
  const bool randomly = p.filterbyindex && p.filterindexmode == 6;
  if (randomly) filterRandom.seed(static_cast<uint32_t>(p.filterindexpatternseed) + 1000000u);
  const qxartkit::ArtList units = buildArtUnits(art, p.groupinglevel);
  const IndexFilter filter = indexFilterOf(p);
  const auto n = static_cast<int32_t>(units.size());
  for (int32_t i = 0; i < n; ++i) {
    const bool skip = p.filterbyindex && !indexFilterMatches(i, n, filter, filterRandom);
    applyOpacityToUnit(units[size_t(i)], skip, p, opacityRandom);
  }
}

bool loadOpacityRandomizerCustomDefaults(OpacityRandomizerParams& p) {
  std::string text;
  if (!readAppDataText(kOpacityCustomDefaultsFile, text)) return false;
  readOpacityRandomizerDefaults(text, p);
  return true;
}

bool saveOpacityRandomizerCustomDefaults(const OpacityRandomizerParams& p) {
  return writeAppDataText(kOpacityCustomDefaultsFile, writeOpacityRandomizerDefaults(p));
}

}  // namespace scatterly::effects
