// The parsed style of an art (or of the current style), disposed of with the scope, and
// the name of a parsed effect instance. Every routine of the products that reads or
// changes the effects of an appearance goes through it, so that the host's parser is made
// and disposed of in one place.
#pragma once

#include "host/EffectSuites.h"
#include "host/StyleSuites.h"

namespace qxshared {

class ParsedStyle {
 public:
  // Whose style a null art stands for.
  enum class Of {
    ArtOrCurrent,  // a null art is the current style (nothing when it is mixed)
    ArtOnly,  // a null art has no style
  };

  // Nothing is parsed when the host lacks the style suites, there is no style or the
  // parser cannot be made.
  explicit ParsedStyle(HostArtHandle art, Of of = Of::ArtOrCurrent);
  // The style the caller already has of the art (apply() gives the art the new style).
  ParsedStyle(HostArtHandle art, HostArtStyleHandle style);
  ~ParsedStyle();
  ParsedStyle(const ParsedStyle&) = delete;
  ParsedStyle& operator=(const ParsedStyle&) = delete;

  // The host parsed the style.
  bool parsed() const { return parsed_; }
  // Parsed, and the host can rebuild a style from the parser's state.
  bool parseable() const;
  // Parseable and holding effects.
  bool hasEffects() const;
  HostStyleParser parser() const { return parser_; }

  // Parses a new style made from the parser, so that changes made afterwards leave the
  // style that was parsed alone; answers parseable().
  bool reparseCopy();
  // Makes a style of the parser's state and sets it on the art (or as the current style).
  bool apply() const;

 private:
  void parse(HostArtStyleHandle style);

  HostArtHandle art_ = nullptr;
  HostStyleParser parser_ = nullptr;
  bool parsed_ = false;
};

// The name of a parsed effect instance; null when it has no effect or the host cannot name
// it.
const char* effectNameOf(HostParserLiveEffect entry);
// The instance's effect is named `wanted`, byte for byte.
bool effectNamed(HostParserLiveEffect entry, const char* wanted);

}  // namespace qxshared
