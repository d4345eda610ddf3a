#include "products/shared/EffectInstances.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "host/AIError.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/ParsedStyle.h"

namespace qxshared {
namespace {

HostLiveEffectHandle handleOf(HostParserLiveEffect entry) {
  HostLiveEffectHandle effect = nullptr;
  if (sAIArtStyleParser->GetLiveEffectHandle(entry, &effect) != 0) return nullptr;
  return effect;
}

const char* nameOf(HostLiveEffectHandle effect) {
  const char* name = nullptr;
  if (effect == nullptr || sAILiveEffect->GetLiveEffectName(effect, &name) != 0) return nullptr;
  return name;
}

// Where an instance sits, for its removal.
enum class Place { Pre, Field, Post };
struct Visit {
  HostParserLiveEffect entry;
  Place place;
  HostParserPaintField field;
};

// Walks every instance; `backward`: each list from its last entry (the paint fields still
// first to last). `f` answers true to stop.
void walk(HostStyleParser parser, bool backward, const std::function<bool(const Visit&)>& f) {
  auto each = [&](int32_t count, auto&& at) {
    for (int32_t k = 0; k < count; ++k) {
      const int32_t i = backward ? count - 1 - k : k;
      if (at(i)) return true;
    }
    return false;
  };
  const auto& s = *sAIArtStyleParser;
  if (each(s.CountPreEffects(parser), [&](int32_t i) {
        HostParserLiveEffect e = nullptr;
        return s.GetNthPreEffect(parser, i, &e) == 0 && e && f({e, Place::Pre, nullptr});
      }))
    return;
  const int32_t fields = s.CountPaintFields(parser);
  for (int32_t j = 0; j < fields; ++j) {
    HostParserPaintField field = nullptr;
    if (s.GetNthPaintField(parser, j, &field) != 0 || field == nullptr) continue;
    if (each(s.CountEffectsOfPaintField(field), [&](int32_t i) {
          HostParserLiveEffect e = nullptr;
          return s.GetNthEffectOfPaintField(field, i, &e) == 0 && e && f({e, Place::Field, field});
        }))
      return;
  }
  each(s.CountPostEffects(parser), [&](int32_t i) {
    HostParserLiveEffect e = nullptr;
    return s.GetNthPostEffect(parser, i, &e) == 0 && e && f({e, Place::Post, nullptr});
  });
}

bool removeVisited(HostStyleParser parser, const Visit& v) {
  switch (v.place) {
    case Place::Pre: return sAIArtStyleParser->RemovePreEffect(parser, v.entry, 1) == 0;
    case Place::Field: return sAIArtStyleParser->RemoveEffectOfPaintField(v.field, v.entry, 1) == 0;
    default: return sAIArtStyleParser->RemovePostEffect(parser, v.entry, 1) == 0;
  }
}

bool writeParameter(HostArtHandle art, HostLiveEffectHandle effect, int32_t n, const char* key,
                    const std::function<bool(HostDictionaryRef, HostDictKey)>& write) {
  if (effect == nullptr) return false;
  return writeInstanceParameters(
      art, [&](HostStyleParser parser) { return findEffectInstance(parser, effect, n); }, key,
      write);
}

template <class T, class Get, class Set>
bool writeValue(HostArtHandle art, HostLiveEffectHandle effect, int32_t n, const char* key, T value,
                Get get, Set set) {
  return writeParameter(art, effect, n, key, [&](HostDictionaryRef params, HostDictKey k) {
    T stored{};
    if (sAIDictionary->IsKnown(params, k) && (sAIDictionary->*get)(params, k, &stored) == 0 &&
        stored == value)
      return false;
    return (sAIDictionary->*set)(params, k, value) == 0;
  });
}

bool readHostColor(HostDictionaryRef params, HostDictKey key, HostColor& colour) {
  HostEntryRef entry = nullptr;
  if (sAIDictionary->Get(params, key, &entry) != 0 || entry == nullptr) return false;
  const bool ok = sAIEntry->ToAIColor(entry, &colour) == 0;
  sAIEntry->Release(entry);
  return ok;
}

bool writeHostColor(HostDictionaryRef params, HostDictKey key, const HostColor& colour) {
  HostEntryRef entry = sAIEntry->FromAIColor(&colour);
  if (entry == nullptr) return false;
  const bool ok = sAIDictionary->Set(params, key, entry) == 0;
  sAIEntry->Release(entry);
  return ok;
}

}  // namespace

bool writeInstanceParameters(HostArtHandle art,
                             const std::function<HostParserLiveEffect(HostStyleParser)>& find,
                             const char* key,
                             const std::function<bool(HostDictionaryRef, HostDictKey)>& write) {
  if (key == nullptr) return false;
  ParsedStyle parser(art);
  if (!parser.parseable() || !parser.reparseCopy()) return false;
  HostParserLiveEffect entry = find(parser.parser());
  HostDictionaryRef params = nullptr;
  if (entry == nullptr || sAIArtStyleParser->GetLiveEffectParams(entry, &params) != 0 ||
      params == nullptr)
    return false;
  bool written = false;
  try {
    written = write(params, sAIDictionary->Key(key)) &&
              sAIArtStyleParser->SetLiveEffectParams(entry, params) == 0;
  } catch (const ai::Error&) {
    written = false;
  }
  sAICountedObject->Release(params);
  return written && parser.apply();
}

void forEachEffectInstance(HostStyleParser parser, bool fromLast,
                           const std::function<bool(HostParserLiveEffect)>& visit) {
  if (parser == nullptr) return;
  walk(parser, fromLast, [&](const Visit& v) { return visit(v.entry); });
}

bool hostColorsEqual(const HostColor& a, const HostColor& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case colorkind::kGray: return a.c.gray == b.c.gray;
    case colorkind::kFour:
      return a.c.four.cyan == b.c.four.cyan && a.c.four.magenta == b.c.four.magenta &&
             a.c.four.yellow == b.c.four.yellow && a.c.four.black == b.c.four.black;
    case colorkind::kPattern: return a.c.pattern.pattern == b.c.pattern.pattern;
    case colorkind::kGradient: return a.c.gradient.gradient == b.c.gradient.gradient;
    case colorkind::kCustom:
      return a.c.custom.color == b.c.custom.color && a.c.custom.tint == b.c.custom.tint;
    case colorkind::kThree:
      return a.c.three.red == b.c.three.red && a.c.three.green == b.c.three.green &&
             a.c.three.blue == b.c.three.blue;
    case colorkind::kNone: return true;
    default: return false;
  }
}

HostParserLiveEffect findEffectInstance(HostStyleParser parser, HostLiveEffectHandle effect,
                                        int32_t n) {
  const char* wanted = nameOf(effect);
  if (parser == nullptr || wanted == nullptr) return nullptr;
  HostParserLiveEffect found = nullptr;
  int32_t matches = 0;
  walk(parser, false, [&](const Visit& v) {
    const char* name = nameOf(handleOf(v.entry));
    if (name == nullptr || std::strcmp(name, wanted) != 0) return false;
    if (matches++ != n) return false;
    found = v.entry;
    return true;
  });
  return found;
}

namespace {

void removeNth(HostArtHandle art, HostLiveEffectHandle effect, int32_t n, bool backward) {
  if (art == nullptr || effect == nullptr) return;
  ParsedStyle parser(art);
  if (!parser.hasEffects()) return;
  int32_t matches = 0;
  bool removed = false;
  walk(parser.parser(), backward, [&](const Visit& v) {
    if (handleOf(v.entry) != effect || matches++ != n) return false;
    removed = removeVisited(parser.parser(), v);
    return true;
  });
  if (removed) parser.apply();
}

}  // namespace

void removeEffectInstance(HostArtHandle art, HostLiveEffectHandle effect, int32_t n) {
  removeNth(art, effect, n, true);
}

void removeEffectInstanceInStyleOrder(HostArtHandle art, HostLiveEffectHandle effect, int32_t n) {
  removeNth(art, effect, n, false);
}

void removeEffectFromArt(HostArtHandle art, HostLiveEffectHandle effect,
                         const std::vector<HostLiveEffectHandle>& others) {
  if (art == nullptr || effect == nullptr) return;
  ParsedStyle parser(art);
  if (!parser.hasEffects()) return;
  // The matches are gathered first: removing while walking would shift the positions.
  std::vector<Visit> matches;
  walk(parser.parser(), true, [&](const Visit& v) {
    HostLiveEffectHandle h = handleOf(v.entry);
    if (h != nullptr && (h == effect || std::find(others.begin(), others.end(), h) != others.end()))
      matches.push_back(v);
    return false;
  });
  bool removed = false;
  for (const Visit& v : matches) removed = removeVisited(parser.parser(), v) || removed;
  if (removed) parser.apply();
}

namespace {

bool countParsed(const ParsedStyle& parser, HostLiveEffectHandle effect, int32_t& total,
                 int32_t& preEffects) {
  if (!parser.hasEffects()) return false;
  walk(parser.parser(), false, [&](const Visit& v) {
    if (handleOf(v.entry) != effect) return false;
    ++total;
    if (v.place == Place::Pre) ++preEffects;
    return false;
  });
  return total > 0;
}

}  // namespace

bool countEffectInstances(HostArtHandle art, HostLiveEffectHandle effect, int32_t& total,
                          int32_t& preEffects) {
  total = 0;
  preEffects = 0;
  if (art == nullptr || effect == nullptr) return false;
  return countParsed(ParsedStyle(art), effect, total, preEffects);
}

bool countEffectInstancesInStyle(HostArtStyleHandle style, HostLiveEffectHandle effect,
                                 int32_t& total, int32_t& preEffects) {
  total = 0;
  preEffects = 0;
  if (style == nullptr || effect == nullptr) return false;
  return countParsed(ParsedStyle(nullptr, style), effect, total, preEffects);
}

bool hasLiveEffects(HostArtHandle art) {
  if (art == nullptr) return false;
  ParsedStyle parser(art);
  return parser.hasEffects();
}

bool setEffectStringParam(HostArtHandle art, HostLiveEffectHandle effect, int32_t n,
                          const char* key, HostUnicodeString value) {
  return writeParameter(art, effect, n, key, [&](HostDictionaryRef params, HostDictKey k) {
    if (sAIDictionary->IsKnown(params, k)) {
      pluginbase::HostString stored = pluginbase::HostString::fromPlatform("");
      int32_t order = 1;
      if (sAIDictionary->GetUnicodeStringEntry(params, k, stored.get()) == 0 &&
          sAIUnicodeString->Compare(stored.get(), 0, -1, value, 0, -1, &order) == 0 && order == 0)
        return false;
    }
    return sAIDictionary->SetUnicodeStringEntry(params, k, value) == 0;
  });
}

bool setEffectHostColorParam(HostArtHandle art, HostLiveEffectHandle effect, int32_t n,
                             const char* key, const HostColor& value) {
  return writeParameter(art, effect, n, key, [&](HostDictionaryRef params, HostDictKey k) {
    HostColor stored{};
    if (sAIDictionary->IsKnown(params, k) && readHostColor(params, k, stored) &&
        hostColorsEqual(stored, value))
      return false;
    return writeHostColor(params, k, value);
  });
}

bool setEffectIntegerParam(HostArtHandle art, HostLiveEffectHandle effect, int32_t n,
                           const char* key, int32_t value) {
  return writeValue<int32_t>(art, effect, n, key, value, &HostDictionarySuite::GetIntegerEntry,
                             &HostDictionarySuite::SetIntegerEntry);
}

bool setEffectBooleanParam(HostArtHandle art, HostLiveEffectHandle effect, int32_t n,
                           const char* key, bool value) {
  return writeValue<HostBool>(art, effect, n, key, value ? 1 : 0,
                              &HostDictionarySuite::GetBooleanEntry,
                              &HostDictionarySuite::SetBooleanEntry);
}

bool setEffectRealParam(HostArtHandle art, HostLiveEffectHandle effect, int32_t n, const char* key,
                        double value) {
  return writeValue<double>(art, effect, n, key, value, &HostDictionarySuite::GetRealEntry,
                            &HostDictionarySuite::SetRealEntry);
}

void setEffectColorParam(HostArtHandle art, HostLiveEffectHandle effect, int32_t n, const char* key,
                         const pluginbase::ParamColor& value) {
  HostColor colour{};
  value.toAIColor(colour, false);
  writeParameter(art, effect, n, key, [&](HostDictionaryRef params, HostDictKey k) {
    return writeHostColor(params, k, colour);
  });
}

}  // namespace qxshared
