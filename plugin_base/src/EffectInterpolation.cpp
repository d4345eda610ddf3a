/*
 * Blends the parameters of a live effect between a start and an end dictionary and writes the
 * results to the output dictionary. Each method handles one kind of value for one key and first
 * calls bothKnow. A key missing from either side is skipped, leaving its output entry as it was.
 */
#include "plugin_base/EffectInterpolation.h"

#include <cmath>

#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"

namespace pluginbase {

bool LiveEffectInterpolation::bothKnow(HostDictKey key) const {
  return sAIDictionary->IsKnown(message_.startParameters, key) &&
         sAIDictionary->IsKnown(message_.endParameters, key);
}

void LiveEffectInterpolation::interpolateInteger(HostDictKey key) const {
  if (!bothKnow(key)) return;
  int32_t start = 0, end = 0;
  sAIDictionary->GetIntegerEntry(message_.startParameters, key, &start);
  sAIDictionary->GetIntegerEntry(message_.endParameters, key, &end);
  // The blended value is cut toward zero, not rounded: 2.7 becomes 2 and -2.7 becomes -2.
  sAIDictionary->SetIntegerEntry(message_.outputParameters, key,
                                 static_cast<int32_t>(std::trunc(mix(start, end))));
}

void LiveEffectInterpolation::interpolateReal(HostDictKey key) const {
  if (!bothKnow(key)) return;
  double start = 0, end = 0;
  sAIDictionary->GetRealEntry(message_.startParameters, key, &start);
  sAIDictionary->GetRealEntry(message_.endParameters, key, &end);
  sAIDictionary->SetRealEntry(message_.outputParameters, key, mix(start, end));
}

void LiveEffectInterpolation::interpolateColor(HostDictKey key) const {
  if (!bothKnow(key)) return;
  HostColor start{}, end{}, out{};
  if (!readColor(message_.startParameters, key, start) ||
      !readColor(message_.endParameters, key, end))
    return;
  // interpolateHostColor moves start toward end by its fraction: the weight is 1 - percent.
  interpolateHostColor(start, end, 1 - message_.percent, out);
  if (HostEntryRef entry = sAIEntry->FromAIColor(&out)) {
    sAIDictionary->Set(message_.outputParameters, key, entry);  // stores a copy
    sAIEntry->Release(entry);
  }
}

// The colour is valid only when this returns true.
bool LiveEffectInterpolation::readColor(HostDictionaryRef dictionary, HostDictKey key,
                                        HostColor& colour) const {
  HostEntryRef entry = nullptr;
  if (sAIDictionary->Get(dictionary, key, &entry) != 0 || !entry) return false;
  bool ok = sAIEntry->ToAIColor(entry, &colour) == 0;
  // The entry from Get is released whether or not the conversion worked.
  sAIEntry->Release(entry);
  return ok;
}

}  // namespace pluginbase
