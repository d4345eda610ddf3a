// Walks over the live-effect instances of an art's style in instance order (the
// pre-effects, then each paint field's effects, then the post-effects) for the effect
// operations that read, write and remove instances.
#pragma once

#include <functional>

#include "host/EffectSuites.h"
#include "host/StyleSuites.h"

namespace vestora::instances {

// A parsed copy of an art's style (or of the current style for null art); empty when the
// style cannot be had, is mixed or cannot be parsed. Disposes of its parser.
class ParsedStyle {
 public:
  explicit ParsedStyle(HostArtHandle art);
  ~ParsedStyle();
  ParsedStyle(const ParsedStyle&) = delete;
  ParsedStyle& operator=(const ParsedStyle&) = delete;
  explicit operator bool() const { return parser_ != nullptr; }
  HostStyleParser parser() const { return parser_; }
  // Visits the instances of `effect` in instance order until `visit` answers false.
  void forEach(HostLiveEffectHandle effect,
               const std::function<bool(HostParserLiveEffect)>& visit) const;
  // Instance n of `effect`; null when there is none.
  HostParserLiveEffect find(HostLiveEffectHandle effect, int32_t n) const;
  // Makes a style of the parser's contents and sets it on the art (or as the current style).
  HostErr apply() const;

 private:
  HostArtHandle art_;
  HostStyleParser parser_ = nullptr;
};

int32_t countInstances(HostArtHandle art, HostLiveEffectHandle effect);
// Removes every instance of `effect`; true when the art's style changed.
bool removeInstances(HostArtHandle art, HostLiveEffectHandle effect);

}  // namespace vestora::instances
