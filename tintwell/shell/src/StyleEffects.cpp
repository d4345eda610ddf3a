#include "tintwell/shell/StyleEffects.h"

#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"

namespace tintwell {

using Place = StyleEffectEntry::Place;

std::vector<StyleEffectEntry> styleEffectEntries(HostStyleParser parser) {
  std::vector<StyleEffectEntry> out;
  if (parser == nullptr || sAIArtStyleParser == nullptr) return out;
  const auto& s = *sAIArtStyleParser;
  for (int32_t i = 0, n = s.CountPreEffects(parser); i < n; ++i) {
    HostParserLiveEffect e = nullptr;
    if (s.GetNthPreEffect(parser, i, &e) == 0 && e != nullptr) out.push_back({e, Place::Pre});
  }
  for (int32_t j = 0, fields = s.CountPaintFields(parser); j < fields; ++j) {
    HostParserPaintField field = nullptr;
    if (s.GetNthPaintField(parser, j, &field) != 0 || field == nullptr) continue;
    for (int32_t i = 0, n = s.CountEffectsOfPaintField(field); i < n; ++i) {
      HostParserLiveEffect e = nullptr;
      if (s.GetNthEffectOfPaintField(field, i, &e) == 0 && e != nullptr)
        out.push_back({e, Place::Field, field});
    }
  }
  for (int32_t i = 0, n = s.CountPostEffects(parser); i < n; ++i) {
    HostParserLiveEffect e = nullptr;
    if (s.GetNthPostEffect(parser, i, &e) == 0 && e != nullptr) out.push_back({e, Place::Post});
  }
  return out;
}

int32_t effectIndexOf(const EffectTable& effects, HostParserLiveEffect entry) {
  HostLiveEffectHandle handle = nullptr;
  if (entry == nullptr || sAIArtStyleParser->GetLiveEffectHandle(entry, &handle) != 0 ||
      handle == nullptr)
    return -1;
  for (int32_t i = 0; i < qxadjust::kAdjusterCount; ++i)
    if (effects[i] != nullptr && effects[i]->liveEffectHandle() == handle) return i;
  return -1;
}

bool hasEffect(const EffectTable& effects, HostArtHandle art, int32_t n) {
  if (n < 0 || n >= qxadjust::kAdjusterCount) return false;
  qxshared::ParsedStyle style(art);
  if (!style.parseable()) return false;
  const auto entries = styleEffectEntries(style.parser());
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (effectIndexOf(effects, it->entry) == n) return true;
  return false;
}

}  // namespace tintwell
