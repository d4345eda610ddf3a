/*
 * Wraps a host style parser round the style of an art object. A constructor makes the parser and
 * parses, the queries read the result, and apply builds a new style from the parser and sets it
 * through art_. The two members record different things: parser_ is the parser that the destructor
 * disposes of, while parsed_ tells whether the last parse worked.
 */
#include "products/shared/ParsedStyle.h"

#include <cstring>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"

namespace qxshared {

ParsedStyle::ParsedStyle(HostArtHandle art, Of of) : art_(art) {
  if (!sAIArtStyle || !sAIArtStyleParser) return;
  // A null art is refused just for ArtOnly; for another choice the style query is still made with
  // the null art.
  if (!art && of == Of::ArtOnly) return;
  HostArtStyleHandle style = nullptr;
  if (pluginbase::artStyleQuery(art, style) != 0 || !style) return;
  parse(style);
}

ParsedStyle::ParsedStyle(HostArtHandle art, HostArtStyleHandle style) : art_(art) {
  if (sAIArtStyle && sAIArtStyleParser && style) parse(style);
}

void ParsedStyle::parse(HostArtStyleHandle style) {
  if (sAIArtStyleParser->NewParser(&parser_) != 0) {
    // Resetting the pointer keeps the destructor from disposing of a parser that was not made.
    parser_ = nullptr;
    return;
  }
  parsed_ = sAIArtStyleParser->ParseStyle(parser_, style) == 0;
}

ParsedStyle::~ParsedStyle() {
  if (parser_) sAIArtStyleParser->DisposeParser(parser_);
}

bool ParsedStyle::parseable() const {
  // Testing parsed_ first means the suite is not asked about a null parser or a failed parse.
  return parsed_ && sAIArtStyleParser->IsStyleParseable(parser_);
}

bool ParsedStyle::hasEffects() const {
  return parseable() && sAIArtStyleParser->ContainsEffects(parser_);
}

// The parser's content is made into a new style, and that style is parsed by the same parser. Any
// failed step leaves parsed_ false, so parseable and hasEffects then answer false even if they
// answered true before.
bool ParsedStyle::reparseCopy() {
  HostArtStyleHandle copy = nullptr;
  parsed_ = parseable() && sAIArtStyleParser->CreateNewStyle(parser_, &copy) == 0 && copy &&
            sAIArtStyleParser->ParseStyle(parser_, copy) == 0;
  return parseable();
}

bool ParsedStyle::apply() const {
  HostArtStyleHandle made = nullptr;
  return parser_ && sAIArtStyleParser->CreateNewStyle(parser_, &made) == 0 && made &&
         pluginbase::setArtStyleOrCurrent(art_, made) == 0;
}

const char* effectNameOf(HostParserLiveEffect entry) {
  HostLiveEffectHandle effect = nullptr;
  const char* name = nullptr;
  int32_t major = 0, minor = 0;
  if (sAIArtStyleParser->GetLiveEffectHandle(entry, &effect) != 0 || !effect) return nullptr;
  if (sAIArtStyleParser->GetLiveEffectNameAndVersion(entry, &name, &major, &minor) != 0)
    return nullptr;
  return name;
}

bool effectNamed(HostParserLiveEffect entry, const char* wanted) {
  const char* name = effectNameOf(entry);
  return name && std::strcmp(name, wanted) == 0;
}

}  // namespace qxshared
