// A parsed copy of an art's style for the instance operations that write parameters or
// insert an instance and then set the style back.
#pragma once

#include "host/EffectSuites.h"
#include "host/StyleSuites.h"

namespace vestora::instances {

// Empty when the style cannot be had, is mixed or cannot be parsed. Disposes of its parser.
class ParsedStyle {
 public:
  explicit ParsedStyle(HostArtHandle art);
  ~ParsedStyle();
  ParsedStyle(const ParsedStyle&) = delete;
  ParsedStyle& operator=(const ParsedStyle&) = delete;
  explicit operator bool() const { return parser_ != nullptr; }
  HostStyleParser parser() const { return parser_; }
  // Makes a style of the parser's contents and sets it on the art (or as the current style).
  HostErr apply() const;

 private:
  HostArtHandle art_;
  HostStyleParser parser_ = nullptr;
};

}  // namespace vestora::instances
