/*
 * Trades the listed objects' stacking places at random: an empty group marks each place, the
 * groups are shuffled, and each object moves beneath its group.
 */
#include "scatterly/engine/StackingShuffle.h"

#include <boost/random/uniform_int_distribution.hpp>

#include "plugin_base/ProductSuites.h"

namespace scatterly {

void shuffleStackingOrder(const std::vector<HostArtHandle>& arts, ShuffleGenerator& generator) {
  if (arts.size() < 2) return;
  std::vector<HostArtHandle> slots;
  slots.reserve(arts.size());
  for (HostArtHandle art : arts) {
    HostArtHandle placeholder = nullptr;
    if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, art, &placeholder) != 0 ||
        !placeholder) {
      // No art has moved yet, so dropping the placeholders leaves the order unchanged.
      for (HostArtHandle p : slots) sAIArt->DisposeArt(p);
      return;
    }
    slots.push_back(placeholder);
  }
  for (size_t i = 1; i < slots.size(); ++i) {
    // Both bounds are inclusive, so an entry may stay put: i = 2 picks 0, 1 or 2 equally.
    boost::random::uniform_int_distribution<size_t> pick(0, i);
    std::swap(slots[i], slots[pick(generator)]);
  }
  for (size_t j = 0; j < arts.size(); ++j)
    sAIArt->ReorderArt(arts[j], hostart::kPlaceBelow, slots[j]);
  for (HostArtHandle p : slots) sAIArt->DisposeArt(p);
}

}  // namespace scatterly
