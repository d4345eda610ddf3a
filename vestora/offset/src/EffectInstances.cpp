/*
 * Parses an art's style so callers can change it and set it back. A failed construction leaves
 * parser_ null, so test the object before calling apply().
 */
#include "EffectInstances_p.h"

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
  // Disposing and nulling here keeps the destructor from disposing of the same parser twice.
  if (sAIArtStyleParser->ParseStyle(parser_, style) != 0 ||
      !sAIArtStyleParser->IsStyleParseable(parser_)) {
    sAIArtStyleParser->DisposeParser(parser_);
    parser_ = nullptr;
  }
}

ParsedStyle::~ParsedStyle() {
  if (parser_) sAIArtStyleParser->DisposeParser(parser_);
}

HostErr ParsedStyle::apply() const {
  HostArtStyleHandle style = nullptr;
  if (HostErr r = sAIArtStyleParser->CreateNewStyle(parser_, &style)) return r;
  return pluginbase::setArtStyleOrCurrent(art_, style);
}

}  // namespace vestora::instances
