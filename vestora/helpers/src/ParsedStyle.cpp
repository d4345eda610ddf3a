/*
 * Wraps a host style parser around the style of one piece of art: the constructor parses, the
 * queries and apply() work on the parser, and the destructor disposes of it. The free functions
 * identify a live effect entry by name.
 */
#include "vestora/ParsedStyle.h"

#include <cstring>

#include "plugin_base/ProductSuites.h"

namespace vestora {

ParsedStyle::ParsedStyle(HostArtHandle art) {
  if (!sAIArtStyle || !sAIArtStyleParser) return;
  HostArtStyleHandle style = nullptr;
  if (sAIArtStyle->GetArtStyle(art, &style) != 0 || !style) return;
  if (sAIArtStyleParser->NewParser(&parser_) != 0) {
    // Null here keeps the destructor from disposing of a parser that was never made.
    parser_ = nullptr;
    return;
  }
  // When parsing fails the parser still exists, so ok_ stays false while the destructor disposes
  // of parser_.
  ok_ = sAIArtStyleParser->ParseStyle(parser_, style) == 0;
}

ParsedStyle::~ParsedStyle() {
  if (parser_) sAIArtStyleParser->DisposeParser(parser_);
}

bool ParsedStyle::parseable() const { return ok_ && sAIArtStyleParser->IsStyleParseable(parser_); }

bool ParsedStyle::hasEffects() const {
  return parseable() && sAIArtStyleParser->ContainsEffects(parser_);
}

bool ParsedStyle::apply(HostArtHandle art) const {
  HostArtStyleHandle made = nullptr;
  // The new style is built from the parser's present content, and its target need not be the art
  // that was parsed.
  return sAIArtStyleParser->CreateNewStyle(parser_, &made) == 0 && made &&
         sAIArtStyle->SetArtStyle(art, made) == 0;
}

const char* effectNameOf(HostParserLiveEffect entry) {
  HostLiveEffectHandle effect = nullptr;
  const char* name = nullptr;
  int32_t major = 0, minor = 0;
  // An entry without an effect handle has no name here, and effectNamed then answers false.
  if (sAIArtStyleParser->GetLiveEffectHandle(entry, &effect) != 0 || !effect) return nullptr;
  if (sAIArtStyleParser->GetLiveEffectNameAndVersion(entry, &name, &major, &minor) != 0)
    return nullptr;
  return name;
}

bool effectNamed(HostParserLiveEffect entry, const char* wanted) {
  const char* name = effectNameOf(entry);
  return name && std::strcmp(name, wanted) == 0;
}

}  // namespace vestora
