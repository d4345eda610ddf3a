// Collectors over the host's art-set matching, with the drops applied in one order:
// locked, hidden, compound membership.
#include "pathmend/cleanup/ArtSets.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "pathmend/cleanup/ArtTests.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtWalks.h"

namespace pathmend {

namespace {

constexpr int32_t kSel = hostart::kSelected;
constexpr int32_t kSecond = pluginbase::kPathSecondForm;

struct Drops {
  bool locked = true;
  bool hidden = false;
  bool compoundMembers = false;
};

void collect(HostArtSet& set, uint64_t& count, std::initializer_list<HostMatchingArtSpec> specs,
             Drops drops) {
  set = nullptr;
  if (sAIArtSet == nullptr) return;
  HostArtSet matches = nullptr;
  if (sAIArtSet->NewArtSet(&matches) != 0) matches = nullptr;
  if (sAIArtSet->NewArtSet(&set) != 0) set = nullptr;
  size_t n = 0;
  if (matches != nullptr &&
      sAIArtSet->MatchingArtSet(specs.begin(), static_cast<int16_t>(specs.size()), matches) == 0)
    sAIArtSet->CountArtSet(matches, &n);
  size_t kept = 0;
  // Hidden or locked in the hierarchy, each ancestor and layer asked once.
  pluginbase::AncestorAttributeLookup dropped((drops.locked ? hostart::kLocked : 0) |
                                              (drops.hidden ? hostart::kHidden : 0));
  for (size_t i = 0; i < n && set != nullptr; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(matches, i, &art) != 0) break;
    if ((drops.locked || drops.hidden) && dropped(art)) continue;
    if (drops.compoundMembers && isCompoundMember(art)) continue;
    if (sAIArtSet->AddArtToArtSet(set, art) == 0) ++kept;
  }
  count = kept;
  if (matches != nullptr) sAIArtSet->DisposeArtSet(&matches);
}

Drops documentDrops(bool includeLocked) { return {!includeLocked, true, false}; }

}  // namespace

void collectDocumentArt(HostArtSet& set, uint64_t& count, bool includeLocked) {
  collect(set, count, {{hostart::kAny, 0, 0}}, documentDrops(includeLocked));
}

void collectDocumentGroups(HostArtSet& set, uint64_t& count, bool includeLocked) {
  collect(set, count, {{hostart::kGroup, 0, 0}}, documentDrops(includeLocked));
}

void collectDocumentPaths(HostArtSet& set, uint64_t& count, bool includeLocked) {
  collect(set, count, {{hostart::kPath, 0, 0}, {hostart::kPath, kSecond, kSecond}},
          documentDrops(includeLocked));
}

void collectDocumentPathObjects(HostArtSet& set, uint64_t& count, bool includeLocked) {
  Drops drops = documentDrops(includeLocked);
  drops.compoundMembers = true;
  collect(set, count, {{hostart::kPath, 0, 0}, {hostart::kCompoundPath, 0, 0}}, drops);
}

void collectSelectedArt(HostArtSet& set, uint64_t& count) {
  collect(set, count, {{hostart::kAny, kSel, kSel}}, {});
}

void collectSelectedGroups(HostArtSet& set, uint64_t& count) {
  collect(set, count, {{hostart::kGroup, kSel, kSel}}, {});
}

void collectSelectedTextFrames(HostArtSet& set, uint64_t& count) {
  collect(set, count, {{qxartkit::arttype::kTextFrame, kSel, kSel}}, {});
}

void collectSelectedPaths(HostArtSet& set, uint64_t& count) {
  collect(set, count, {{hostart::kPath, kSel, kSel}, {hostart::kPath, kSecond, kSecond}}, {});
}

void collectSelectedPathObjects(HostArtSet& set, uint64_t& count) {
  collect(set, count, {{hostart::kPath, kSel, kSel}, {hostart::kCompoundPath, kSel, kSel}},
          {true, false, true});
}

void fillWithAllArt(HostArtSet set, uint64_t& count) {
  if (sAIArtSet == nullptr) return;
  const HostMatchingArtSpec spec{hostart::kAny, 0, 0};
  if (sAIArtSet->MatchingArtSet(&spec, 1, set) != 0) return;
  size_t n = 0;
  if (sAIArtSet->CountArtSet(set, &n) == 0) count = n;
}

OperationArtSet operationArtSet(int32_t operation) {
  switch (operation) {
    case 0:
    case 1:
    case 2:
    case 7:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 20:
    case 21: return OperationArtSet::Paths;
    case 3:
    case 6:
    case 8:
    case 9:
    case 19: return OperationArtSet::ArtObjects;
    case 4:
    case 5: return OperationArtSet::OwnSet;
    case 10:
    case 11:
    case 12:
    case 13: return OperationArtSet::DocumentResources;
    default: return OperationArtSet::None;
  }
}

namespace {

using ReuseKey = std::tuple<OperationArtSet, bool, bool>;  // set, selection, affect locked
struct Reuse {
  std::map<ReuseKey, std::vector<HostArtHandle>> sets;
  std::map<std::string, std::shared_ptr<void>, std::less<>> reads;
};
Reuse* gReuse = nullptr;

void collectFresh(OperationArtSet which, bool selection, bool affectLocked, HostArtSet& set,
                  uint64_t& count) {
  if (which == OperationArtSet::Paths) {
    if (selection) collectSelectedPaths(set, count);
    else collectDocumentPaths(set, count, affectLocked);
  } else if (selection) {
    collectSelectedArt(set, count);
  } else {
    collectDocumentArt(set, count, affectLocked);
  }
}

std::vector<HostArtHandle> membersOf(HostArtSet set, uint64_t count) {
  std::vector<HostArtHandle> out;
  out.reserve(count);
  for (uint64_t i = 0; set != nullptr && i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0) break;
    out.push_back(art);
  }
  return out;
}

void setOf(const std::vector<HostArtHandle>& members, HostArtSet& set, uint64_t& count) {
  set = nullptr;
  count = 0;
  if (sAIArtSet->NewArtSet(&set) != 0) {
    set = nullptr;
    return;
  }
  // The members are art collected during the same checkup, which changes nothing: the set
  // takes them in one call.
  if (!members.empty() && sAIArtSet->ArrayArtSet(set, const_cast<HostArtHandle*>(members.data()),
                                                 members.size()) == 0) {
    count = members.size();
    return;
  }
  for (HostArtHandle art : members)
    if (sAIArtSet->AddArtToArtSet(set, art) == 0) ++count;
}

}  // namespace

OperationSetReuse::OperationSetReuse() : owner_(gReuse == nullptr) {
  if (owner_) gReuse = new Reuse();
}

OperationSetReuse::~OperationSetReuse() {
  if (!owner_) return;
  delete gReuse;
  gReuse = nullptr;
}

bool collectOperationArt(int32_t operation, bool selection, bool affectLocked, HostArtSet& set,
                         uint64_t& count) {
  count = 0;
  const OperationArtSet which = operationArtSet(operation);
  if (which != OperationArtSet::Paths && which != OperationArtSet::ArtObjects) return false;
  if (gReuse == nullptr || sAIArtSet == nullptr) {
    collectFresh(which, selection, affectLocked, set, count);
    return true;
  }
  const ReuseKey key{which, selection, affectLocked};
  if (const auto kept = gReuse->sets.find(key); kept != gReuse->sets.end()) {
    setOf(kept->second, set, count);
    return true;
  }
  collectFresh(which, selection, affectLocked, set, count);
  gReuse->sets.emplace(key, membersOf(set, count));
  return true;
}

std::shared_ptr<void>* operationReuseSlot(std::string_view name) {
  if (gReuse == nullptr) return nullptr;
  const auto at = gReuse->reads.find(name);
  if (at != gReuse->reads.end()) return &at->second;
  return &gReuse->reads.emplace(std::string(name), nullptr).first->second;
}

}  // namespace pathmend
