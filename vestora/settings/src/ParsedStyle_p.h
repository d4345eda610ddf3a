// The parsed style of an art and the name test of a parsed effect, shared by the contour
// effect and the favourites.
#pragma once

#include <cstring>

#include "plugin_base/ProductSuites.h"

namespace vestora {

// The parsed style of an art, disposed of with the scope.
class ParsedStyle {
 public:
  explicit ParsedStyle(HostArtHandle art) {
    if (sAIArtStyle->GetArtStyle(art, &style_) != 0 || !style_) return;
    if (sAIArtStyleParser->NewParser(&parser_) != 0) {
      parser_ = nullptr;
      return;
    }
    ok_ = sAIArtStyleParser->ParseStyle(parser_, style_) == 0;
  }
  ~ParsedStyle() {
    if (parser_) sAIArtStyleParser->DisposeParser(parser_);
  }
  ParsedStyle(const ParsedStyle&) = delete;
  ParsedStyle& operator=(const ParsedStyle&) = delete;

  // Parsed, parseable and holding effects.
  bool hasEffects() const {
    return ok_ && sAIArtStyleParser->IsStyleParseable(parser_) &&
           sAIArtStyleParser->ContainsEffects(parser_);
  }
  bool parsed() const { return ok_; }
  HostStyleParser parser() const { return parser_; }
  // Makes a style of the parser's state and sets it on the art.
  bool apply(HostArtHandle art) const {
    HostArtStyleHandle made = nullptr;
    return sAIArtStyleParser->CreateNewStyle(parser_, &made) == 0 && made &&
           sAIArtStyle->SetArtStyle(art, made) == 0;
  }

 private:
  HostArtStyleHandle style_ = nullptr;
  HostStyleParser parser_ = nullptr;
  bool ok_ = false;
};

inline bool effectNamed(HostParserLiveEffect entry, const char* wanted) {
  HostLiveEffectHandle effect = nullptr;
  const char* name = nullptr;
  int32_t major = 0, minor = 0;
  return sAIArtStyleParser->GetLiveEffectHandle(entry, &effect) == 0 && effect &&
         sAIArtStyleParser->GetLiveEffectNameAndVersion(entry, &name, &major, &minor) == 0 &&
         name && std::strcmp(name, wanted) == 0;
}

}  // namespace vestora
