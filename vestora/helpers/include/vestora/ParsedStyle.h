// The parsed style of an art, disposed of with the scope, and the name of a parsed effect;
// shared by the contour effect, the favourites and the main panel's target list.
#pragma once

#include "host/StyleSuites.h"

namespace vestora {

// The parsed style of an art. Nothing is parsed when the host lacks the style suites, the
// art has no style or the parser cannot be made.
class ParsedStyle {
 public:
  explicit ParsedStyle(HostArtHandle art);
  ~ParsedStyle();
  ParsedStyle(const ParsedStyle&) = delete;
  ParsedStyle& operator=(const ParsedStyle&) = delete;

  // The host parsed the style.
  bool parsed() const { return ok_; }
  // Parsed, and the host can rebuild a style from the parser's state.
  bool parseable() const;
  // Parseable and holding effects.
  bool hasEffects() const;
  HostStyleParser parser() const { return parser_; }
  // Makes a style of the parser's state and sets it on the art.
  bool apply(HostArtHandle art) const;

 private:
  HostStyleParser parser_ = nullptr;
  bool ok_ = false;
};

// The name of a parsed effect instance; null when it has no effect or the host cannot name
// it.
const char* effectNameOf(HostParserLiveEffect entry);
// The instance's effect is named `wanted`, byte for byte.
bool effectNamed(HostParserLiveEffect entry, const char* wanted);

}  // namespace vestora
