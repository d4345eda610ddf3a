/*
 * Turns a host art set into a plain list, and makes a list of art the selection.
 */
#include "vestora/effect_panels/PanelTargets.h"

namespace vestora {

// Takes ownership of `set`: it is disposed here, so the caller must not use it again.
std::vector<HostArtHandle> takeArtSet(HostArtSet set) {
  std::vector<HostArtHandle> out;
  if (!set) return out;
  size_t n = 0;
  sAIArtSet->CountArtSet(set, &n);
  for (size_t i = 0; i < n; ++i) {
    HostArtHandle a = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &a) == 0 && a) out.push_back(a);
  }
  sAIArtSet->DisposeArtSet(&set);
  return out;
}

void selectOnly(const std::vector<HostArtHandle>& art) {
  if (sAIMatchingArt) sAIMatchingArt->DeselectAll();
  if (!sAIArt) return;
  for (HostArtHandle a : art) sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
}

}  // namespace vestora
