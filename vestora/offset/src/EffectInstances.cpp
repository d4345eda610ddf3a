#include "EffectInstances_p.h"

#include <vector>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"

namespace vestora::instances {

ParsedStyle::ParsedStyle(HostArtHandle art) : art_(art) {
  HostArtStyleHandle style = nullptr;
  if (pluginbase::artStyleQuery(art, style) != 0 || !style) return;
  if (sAIArtStyleParser->NewParser(&parser_) != 0) {
    parser_ = nullptr;
    return;
  }
  if (sAIArtStyleParser->ParseStyle(parser_, style) != 0 ||
      !sAIArtStyleParser->IsStyleParseable(parser_)) {
    sAIArtStyleParser->DisposeParser(parser_);
    parser_ = nullptr;
  }
}

ParsedStyle::~ParsedStyle() {
  if (parser_) sAIArtStyleParser->DisposeParser(parser_);
}

void ParsedStyle::forEach(HostLiveEffectHandle effect,
                          const std::function<bool(HostParserLiveEffect)>& visit) const {
  if (!parser_) return;
  const auto* p = sAIArtStyleParser;
  auto offer = [&](HostParserLiveEffect entry) {
    HostLiveEffectHandle handle = nullptr;
    if (!entry || p->GetLiveEffectHandle(entry, &handle) != 0 || handle != effect) return true;
    return visit(entry);
  };
  for (int32_t i = 0, n = p->CountPreEffects(parser_); i < n; ++i) {
    HostParserLiveEffect e = nullptr;
    if (p->GetNthPreEffect(parser_, i, &e) == 0 && !offer(e)) return;
  }
  for (int32_t f = 0, n = p->CountPaintFields(parser_); f < n; ++f) {
    HostParserPaintField field = nullptr;
    if (p->GetNthPaintField(parser_, f, &field) != 0) continue;
    for (int32_t i = 0, m = p->CountEffectsOfPaintField(field); i < m; ++i) {
      HostParserLiveEffect e = nullptr;
      if (p->GetNthEffectOfPaintField(field, i, &e) == 0 && !offer(e)) return;
    }
  }
  for (int32_t i = 0, n = p->CountPostEffects(parser_); i < n; ++i) {
    HostParserLiveEffect e = nullptr;
    if (p->GetNthPostEffect(parser_, i, &e) == 0 && !offer(e)) return;
  }
}

HostParserLiveEffect ParsedStyle::find(HostLiveEffectHandle effect, int32_t n) const {
  HostParserLiveEffect found = nullptr;
  int32_t index = 0;
  forEach(effect, [&](HostParserLiveEffect e) {
    if (index++ != n) return true;
    found = e;
    return false;
  });
  return found;
}

HostErr ParsedStyle::apply() const {
  HostArtStyleHandle style = nullptr;
  if (HostErr r = sAIArtStyleParser->CreateNewStyle(parser_, &style)) return r;
  return pluginbase::setArtStyleOrCurrent(art_, style);
}

int32_t countInstances(HostArtHandle art, HostLiveEffectHandle effect) {
  int32_t n = 0;
  ParsedStyle(art).forEach(effect, [&](HostParserLiveEffect) {
    ++n;
    return true;
  });
  return n;
}

bool removeInstances(HostArtHandle art, HostLiveEffectHandle effect) {
  ParsedStyle style(art);
  if (!style) return false;
  std::vector<HostParserLiveEffect> found;
  style.forEach(effect, [&](HostParserLiveEffect e) {
    found.push_back(e);
    return true;
  });
  if (found.empty()) return false;
  const auto* p = sAIArtStyleParser;
  HostStyleParser parser = style.parser();
  for (HostParserLiveEffect e : found) {
    if (p->RemovePreEffect(parser, e, 1) == 0 || p->RemovePostEffect(parser, e, 1) == 0) continue;
    for (int32_t f = 0, n = p->CountPaintFields(parser); f < n; ++f) {
      HostParserPaintField field = nullptr;
      if (p->GetNthPaintField(parser, f, &field) == 0 &&
          p->RemoveEffectOfPaintField(field, e, 1) == 0)
        break;
    }
  }
  return style.apply() == 0;
}

}  // namespace vestora::instances
