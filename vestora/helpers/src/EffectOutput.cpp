#include "vestora/helpers/EffectOutput.h"

#include "host/AIError.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "vestora/helpers/ArtCollection.h"
#include "vestora/helpers/ArtCreation.h"
#include "vestora/helpers/PathConversion.h"

namespace vestora {

void setEffectNote(HostArtHandle art, const char* note) {
  pluginbase::HostString text = pluginbase::HostString::fromPlatform(note);
  if (HostErr err = sAIArt->SetNote(art, text.get())) throw ai::Error(err);
}

ScratchArt::~ScratchArt() {
  for (HostArtHandle a : art) sAIArt->DisposeArt(a);
}

HostArtHandle clippedInput(HostArtHandle art, HostArtHandle above, ScratchArt& scratch) {
  ArtList clips;
  collectAncestorClipPaths(art, clips);
  if (clips.empty()) return art;
  CompoundPath geometry, clipped;
  readArtIntoCompoundPath(art, geometry, false);
  clipByArt(geometry, clips, clipped);
  if (clipped.subpaths.empty()) return nullptr;
  HostArtHandle made = nullptr;
  const HostErr err = createArt(clipped, hostart::kPlaceAbove, above, made);
  if (made) scratch.art.push_back(made);
  return err == 0 ? made : nullptr;
}

HostArtHandle stackEffectOutput(HostArtHandle input, const std::vector<HostArtHandle>& results,
                                int32_t positioning, int16_t order) {
  HostArtHandle outer = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, order, input, &outer) != 0) return nullptr;
  const bool above = positioning == kOutputAbove;
  if (positioning == kOutputReplaces) sAIArt->DisposeArt(input);
  else
    sAIArt->ReorderArt(input, above ? hostart::kPlaceInsideOnBottom : hostart::kPlaceInsideOnTop,
                       outer);
  for (HostArtHandle g : results)
    sAIArt->ReorderArt(g, above ? hostart::kPlaceInsideOnTop : hostart::kPlaceInsideOnBottom,
                       outer);
  return outer;
}

}  // namespace vestora
