// The work list of an effect applied to a group: the painted paths and compound paths of
// the group's tree, each geometry once. Art with equal paths (the host's equal-paths test)
// is rendered once: the list keeps the first, unless a later one is preferred (Architect
// prefers stroked art, Splatter filled art), which then takes its place.
#pragma once

#include <cstddef>
#include <functional>

#include "vestora/helpers/ArtCollection.h"

namespace vestora {

struct WorkListRules {
  // Whether art with the same paths as a listed one replaces it.
  bool (*preferred)(HostArtHandle candidate, HostArtHandle listed) = nullptr;
  // Called after each candidate (1-based count, candidate count); false cancels.
  std::function<bool(size_t done, size_t total)> step;
};

// Clipping masks and art without fill and stroke are left out. Equal paths are looked
// for only among listed art of the same shape key (type, path count, segment count and
// closed paths), which equal paths always share: the list is the one of comparing every
// pair. Answers false when `rules.step` cancelled (the list then holds what was done).
bool buildEffectWorkList(const ArtList& candidates, const WorkListRules& rules, ArtList& list);
// The same list by asking the host about every listed art (the reference of the above).
bool buildEffectWorkListPairwise(const ArtList& candidates, const WorkListRules& rules,
                                 ArtList& list);

// A group of exactly two children, a path or compound path and then a clipping group of
// two whose second child is foreign art, gives its first child when the list is empty.
void addClippedForeignArtCase(HostArtHandle group, ArtList& list);

}  // namespace vestora
