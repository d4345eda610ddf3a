#include "mottlex/commands/TextureCommands.h"

#include "mottlex/helpers/ArtHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/ParsedStyle.h"

namespace mottlex {

bool artHasTextureEffect(HostArtHandle art) {
  const qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parsed() || !style.parseable()) return false;
  bool found = false;
  qxshared::forEachEffectInstance(style.parser(), false, [&](HostParserLiveEffect entry) {
    found = qxshared::effectNamed(entry, kTextureEffectName);
    return found;
  });
  return found;
}

std::vector<HostArtHandle> texturedArt() {
  std::vector<HostArtHandle> out;
  HostArtSet set = nullptr;
  size_t count = 0;
  collectUnlockedVisibleArt(set, count);
  if (set == nullptr) return out;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    // The collector leaves out hidden and locked art and art inside either.
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && artHasTextureEffect(art)) out.push_back(art);
  }
  sAIArtSet->DisposeArtSet(&set);
  return out;
}

void selectTextureEffects() {
  const std::vector<HostArtHandle> chosen = texturedArt();
  if (sAIMatchingArt != nullptr) sAIMatchingArt->DeselectAll();
  for (HostArtHandle art : chosen)
    sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
}

void installTextureCommands(MottlexPlugin& plugin) {
  plugin.hooks.selectTextureEffects = selectTextureEffects;
}

}  // namespace mottlex
