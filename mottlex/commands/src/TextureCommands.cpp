/*
 * Finds the art whose own style holds the texture effect by filtering the unlocked, visible art
 * through a style check, makes it the selection, and offers that command to the plugin through a
 * hook.
 */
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
    // Assigned anew for each instance, so the true returned here has to end the walk: a later
    // effect of another name would set it back to false.
    found = qxshared::effectNamed(entry, kTextureEffectName);
    return found;
  });
  return found;
}

std::vector<HostArtHandle> texturedArt() {
  // The collector leaves out hidden and locked art and art inside either.
  std::vector<HostArtHandle> out = artListOf(collectUnlockedVisibleArt);
  std::erase_if(out, [](HostArtHandle art) { return !artHasTextureEffect(art); });
  return out;
}

void selectTextureEffects() {
  const std::vector<HostArtHandle> chosen = texturedArt();
  // Without this suite the old selection stays and the textured art is added to it.
  if (sAIMatchingArt != nullptr) sAIMatchingArt->DeselectAll();
  for (HostArtHandle art : chosen)
    sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
}

void installTextureCommands(MottlexPlugin& plugin) {
  plugin.hooks.selectTextureEffects = selectTextureEffects;
}

}  // namespace mottlex
