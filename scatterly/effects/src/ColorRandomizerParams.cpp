#include "scatterly/effects/ColorRandomizerParams.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "scatterly/effects/EffectRecords.h"
#include "scatterly/settings/SettingsFolders.h"

namespace scatterly::effects {

const std::array<const char*, 34> kColorDefaultsKeys = {
    "huevariation",
    "saturationvariation",
    "lightnessvariation",
    "huedistribution",
    "saturationdistribution",
    "lightnessdistribution",
    "hueseed",
    "saturationseed",
    "lightnessseed",
    "huequantize",
    "saturationquantize",
    "lightnessquantize",
    "huequantizeval",
    "saturationquantizeval",
    "lightnessquantizeval",
    "groupinglevel",
    "usehsluv",
    "affectstrokes",
    "affectfills",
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

constexpr size_t kChanceKey = 32;  // the one real of the file

// The integer fields in file order (null at the chance).
std::array<int32_t*, 34> fileFields(ColorRandomizerParams& p) {
  return {&p.huevariation,
          &p.saturationvariation,
          &p.lightnessvariation,
          &p.huedistribution,
          &p.saturationdistribution,
          &p.lightnessdistribution,
          &p.hueseed,
          &p.saturationseed,
          &p.lightnessseed,
          &p.huequantize,
          &p.saturationquantize,
          &p.lightnessquantize,
          &p.huequantizeval,
          &p.saturationquantizeval,
          &p.lightnessquantizeval,
          &p.groupinglevel,
          &p.usehsluv,
          &p.affectstrokes,
          &p.affectfills,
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

std::vector<RecordEntry> entriesOf(ColorRandomizerParams& p) {
  using enum EntryKind;
  return {
      {"huevariation", kInteger, &p.huevariation, nullptr},
      {"saturationvariation", kInteger, &p.saturationvariation, nullptr},
      {"lightnessvariation", kInteger, &p.lightnessvariation, nullptr},
      {"huevariationmode", kInteger, &p.huevariationmode, nullptr},
      {"saturationvariationmode", kInteger, &p.saturationvariationmode, nullptr},
      {"lightnessvariationmode", kInteger, &p.lightnessvariationmode, nullptr},
      {"huedistribution", kInteger, &p.huedistribution, nullptr},
      {"saturationdistribution", kInteger, &p.saturationdistribution, nullptr},
      {"lightnessdistribution", kInteger, &p.lightnessdistribution, nullptr},
      {"hueseed", kInteger, &p.hueseed, nullptr},
      {"saturationseed", kInteger, &p.saturationseed, nullptr},
      {"lightnessseed", kInteger, &p.lightnessseed, nullptr},
      {"huequantize", kSwitch, &p.huequantize, nullptr},
      {"saturationquantize", kSwitch, &p.saturationquantize, nullptr},
      {"lightnessquantize", kSwitch, &p.lightnessquantize, nullptr},
      {"huequantizeval", kInteger, &p.huequantizeval, nullptr},
      {"saturationquantizeval", kInteger, &p.saturationquantizeval, nullptr},
      {"lightnessquantizeval", kInteger, &p.lightnessquantizeval, nullptr},
      {"affectstrokes", kSwitch, &p.affectstrokes, nullptr},
      {"affectfills", kSwitch, &p.affectfills, nullptr},
      {"usehsluv", kSwitch, &p.usehsluv, nullptr},
      {"groupinglevel", kInteger, &p.groupinglevel, nullptr},
      {"filterbytype", kSwitch, &p.filterbytype, nullptr},
      {"filtertypepath", kSwitch, &p.filtertypepath, nullptr},
      {"filtertypetext", kSwitch, &p.filtertypetext, nullptr},
      {"filtertypeimage", kSwitch, &p.filtertypeimage, nullptr},
      {"filtertypemesh", kSwitch, &p.filtertypemesh, nullptr},
      {"filtertypesymbol", kSwitch, &p.filtertypesymbol, nullptr},
      {"filterbyindex", kSwitch, &p.filterbyindex, nullptr},
      {"filterindexmode", kInteger, &p.filterindexmode, nullptr},
      {"filterindexfirstcount", kInteger, &p.filterindexfirstcount, nullptr},
      {"filterindexlastcount", kInteger, &p.filterindexlastcount, nullptr},
      {"filterindexpatterninitskip", kInteger, &p.filterindexpatterninitskip, nullptr},
      {"filterindexpatternmatch", kInteger, &p.filterindexpatternmatch, nullptr},
      {"filterindexpatternskip", kInteger, &p.filterindexpatternskip, nullptr},
      {"filterindexrandomval", kReal, nullptr, &p.filterindexrandomval},
      {"filterindexpatternseed", kInteger, &p.filterindexpatternseed, nullptr},
  };
}

constexpr std::array<BlendedKey, 9> kColorKeys = {{
    {"huevariation", BlendRule::kInteger},
    {"hueseed", BlendRule::kSeed},
    {"huequantizeval", BlendRule::kInteger},
    {"saturationvariation", BlendRule::kInteger},
    {"saturationseed", BlendRule::kSeed},
    {"saturationquantizeval", BlendRule::kInteger},
    {"lightnessvariation", BlendRule::kInteger},
    {"lightnessseed", BlendRule::kSeed},
    {"lightnessquantizeval", BlendRule::kInteger},
}};

}  // namespace

const std::span<const BlendedKey> kColorBlendedKeys{kColorKeys};

void clampColorRandomizerParams(ColorRandomizerParams& p) {
  p.huevariation = std::clamp(p.huevariation, 0, 180);
  p.saturationvariation = std::clamp(p.saturationvariation, 0, 100);
  p.lightnessvariation = std::clamp(p.lightnessvariation, 0, 100);
  for (int32_t* mode : {&p.huevariationmode, &p.saturationvariationmode, &p.lightnessvariationmode})
    *mode = std::clamp(*mode, 0, 2);
  for (int32_t* d : {&p.huedistribution, &p.saturationdistribution, &p.lightnessdistribution})
    *d = std::clamp(*d, 0, 1);
  p.huequantizeval = std::clamp(p.huequantizeval, 2, 360);
  p.saturationquantizeval = std::clamp(p.saturationquantizeval, 2, 200);
  p.lightnessquantizeval = std::clamp(p.lightnessquantizeval, 2, 200);
  p.groupinglevel = std::clamp(p.groupinglevel, 0, 29);
  clampIndexFilterOf(p);
}

std::string writeColorRandomizerDefaults(const ColorRandomizerParams& source) {
  ColorRandomizerParams p = source;
  return writeDefaultsText(kColorDefaultsKeys, fileFields(p), kChanceKey, p.filterindexrandomval);
}

void readColorRandomizerDefaults(std::string_view text, ColorRandomizerParams& p) {
  readDefaultsInto(text, kColorDefaultsKeys, fileFields(p), kChanceKey, p.filterindexrandomval);
  clampColorRandomizerParams(p);
}

bool loadColorRandomizerCustomDefaults(ColorRandomizerParams& p) {
  std::string text;
  if (!readAppDataText(kColorCustomDefaultsFile, text)) return false;
  readColorRandomizerDefaults(text, p);
  return true;
}

bool saveColorRandomizerCustomDefaults(const ColorRandomizerParams& p) {
  return writeAppDataText(kColorCustomDefaultsFile, writeColorRandomizerDefaults(p));
}

void readColorRandomizerParams(HostDictionaryRef dictionary, ColorRandomizerParams& p) {
  readRecordEntries(dictionary, entriesOf(p));
  clampColorRandomizerParams(p);
}

void writeColorRandomizerParams(const ColorRandomizerParams& source, HostDictionaryRef dictionary) {
  ColorRandomizerParams p = source;
  writeRecordEntries(dictionary, entriesOf(p));
}


HostErr interpolateColorRandomizerParams(const HostLiveEffectInterpParamMessage& message,
                                         const std::function<int32_t()>& nextSeed) {
  sAIDictionary->Copy(message.outputParameters, message.startParameters);
  interpolateEffectKeys(message, kColorBlendedKeys, nextSeed);
  return 0;
}

}  // namespace scatterly::effects
