#include "vestora/helpers/EffectWorkList.h"

#include <array>
#include <map>
#include <vector>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"

namespace vestora {

namespace {

using pluginbase::artChildren;
using pluginbase::artType;

bool workable(HostArtHandle art) {
  return !pluginbase::hasUserAttribute(art, hostart::kClipMask) && pluginbase::hasPaint(art);
}

void addShape(HostArtHandle path, std::array<int64_t, 4>& key) {
  int16_t count = 0;
  HostBool closed = 0;
  sAIPath->GetPathSegmentCount(path, &count);
  sAIPath->GetPathClosed(path, &closed);
  key[1] += 1;
  key[2] += count;
  key[3] += closed ? 1 : 0;
}

// What two art with equal paths always share.
std::array<int64_t, 4> shapeKey(HostArtHandle art) {
  const int16_t type = artType(art);
  std::array<int64_t, 4> key{type, 0, 0, 0};
  if (type == hostart::kPath) addShape(art, key);
  else
    for (HostArtHandle child : artChildren(art)) addShape(child, key);
  return key;
}

// Puts `candidate` into the list unless listed art among `sameShape` has equal paths; a
// preferred candidate takes that art's place.
template <class Indices>
void place(HostArtHandle candidate, const WorkListRules& rules, ArtList& list,
           const Indices& sameShape, bool& added) {
  added = false;
  for (size_t k : sameShape) {
    if (!sAIArt->ArtsHaveEqualPaths(candidate, list[k])) continue;
    if (rules.preferred && rules.preferred(candidate, list[k])) list[k] = candidate;
    return;
  }
  list.push_back(candidate);
  added = true;
}

template <class Place>
bool walk(const ArtList& candidates, const WorkListRules& rules, Place&& placeOne) {
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (workable(candidates[i])) placeOne(candidates[i]);
    if (rules.step && !rules.step(i + 1, candidates.size())) return false;
  }
  return true;
}

}  // namespace

bool buildEffectWorkList(const ArtList& candidates, const WorkListRules& rules, ArtList& list) {
  list.clear();
  std::map<std::array<int64_t, 4>, std::vector<size_t>> buckets;
  return walk(candidates, rules, [&](HostArtHandle candidate) {
    std::vector<size_t>& bucket = buckets[shapeKey(candidate)];
    bool added = false;
    place(candidate, rules, list, bucket, added);
    if (added) bucket.push_back(list.size() - 1);
  });
}

bool buildEffectWorkListPairwise(const ArtList& candidates, const WorkListRules& rules,
                                 ArtList& list) {
  list.clear();
  std::vector<size_t> all;
  return walk(candidates, rules, [&](HostArtHandle candidate) {
    bool added = false;
    place(candidate, rules, list, all, added);
    if (added) all.push_back(list.size() - 1);
  });
}

void addClippedForeignArtCase(HostArtHandle group, ArtList& list) {
  if (!list.empty()) return;
  const ArtList children = artChildren(group);
  if (children.size() != 2) return;
  const int16_t first = artType(children[0]);
  if (first != hostart::kPath && first != hostart::kCompoundPath) return;
  if (!pluginbase::isClipGroup(children[1])) return;
  const ArtList inner = artChildren(children[1]);
  if (inner.size() == 2 && artType(inner[1]) == kForeignArt) list.push_back(children[0]);
}

}  // namespace vestora
