/*
 * Answers questions about host art (its type, place in the tree, attributes, paint and style) and
 * gathers art into host sets. The set collectors run through collectInto and collect, which ask
 * the host for art matching attribute specs and then apply an optional predicate. Filters about
 * hidden or locked ancestors use AncestorAttributeLookup, which remembers its answers so that
 * siblings do not repeat the walk up the tree. The collectors hand back newly made sets that the
 * caller has to dispose of. The tree and attribute queries read a failed host call as null, false
 * or kUnknown.
 */
#include "plugin_base/ArtQueries.h"

#include <functional>
#include <initializer_list>

#include "plugin_base/ProductSuites.h"

namespace pluginbase {

namespace {

// The art or any ancestor carries the attribute (any of them, for several). Art on a hidden
// or locked layer counts too: the host reports the layer's state on the layer's own group.
bool selfOrAncestor(HostArtHandle art, int32_t which) {
  for (HostArtHandle a = art; a; a = artParent(a))
    if (hasUserAttribute(a, which)) return true;
  HostLayerHandle layer = nullptr;
  if (art && sAIArt->GetLayerOfArt(art, &layer) == 0 && layer) {
    HostArtHandle top = nullptr;
    if (sAIArt->GetFirstArtOfLayer(layer, &top) == 0 && top && hasUserAttribute(top, which))
      return true;
  }
  return false;
}

// The host's error code is dropped: a failed creation shows as a null handle, which callers test
// for.
HostArtSet newSet() {
  HostArtSet set = nullptr;
  sAIArtSet->NewArtSet(&set);
  return set;
}

size_t countOf(HostArtSet set) {
  size_t count = 0;
  if (set) sAIArtSet->CountArtSet(set, &count);
  return count;
}

// A new set of the art matching the specs, filtered by `keep`.
HostArtSet collect(std::initializer_list<HostMatchingArtSpec> specs,
                   const std::function<bool(HostArtHandle)>& keep) {
  const auto count = static_cast<int16_t>(specs.size());
  if (!keep) {
    // Nothing to filter: the matching set is the answer (each art once, in its order),
    // not copied art by art.
    HostArtSet matched = newSet();
    // A failed match may leave the set partly filled, so it is replaced by a fresh, empty one.
    // Callers then see a count of 0 and not an error.
    if (matched && sAIArtSet->MatchingArtSet(specs.begin(), count, matched) != 0) {
      sAIArtSet->DisposeArtSet(&matched);
      return newSet();
    }
    return matched;
  }
  HostArtSet result = newSet();
  HostArtSet matched = newSet();
  // With only one of the two sets made, nothing can be filtered. The scratch set is released, and
  // the result goes back either null or empty.
  if (!result || !matched) {
    if (matched) sAIArtSet->DisposeArtSet(&matched);
    return result;
  }
  if (sAIArtSet->MatchingArtSet(specs.begin(), count, matched) == 0) {
    size_t n = countOf(matched);
    for (size_t i = 0; i < n; ++i) {
      HostArtHandle art = nullptr;
      // An index failure ends the copying, but the art already added stays in the result.
      if (sAIArtSet->IndexArtSet(matched, i, &art) != 0) break;
      if (!keep || keep(art)) sAIArtSet->AddArtToArtSet(result, art);
    }
  }
  sAIArtSet->DisposeArtSet(&matched);
  return result;
}

// The handle passed in is overwritten, not disposed of, so a caller that reuses a variable must
// release its old set first. A null set gives a count of 0.
void collectInto(HostArtSet& set, size_t& count, std::initializer_list<HostMatchingArtSpec> specs,
                 const std::function<bool(HostArtHandle)>& keep = {}) {
  set = collect(specs, keep);
  count = countOf(set);
}

// A filter of the art that no hidden or locked ancestor or layer keeps away.
std::function<bool(HostArtHandle)> visibleFilter() {
  // The lookup lives inside the closure, so its cached answers last as long as the filter. Each
  // collection builds its own filter, because attributes changed after an answer was cached would
  // go unnoticed. Calling the lookup fills its caches, hence the mutable lambda.
  return [lookup = AncestorAttributeLookup(hostart::kHidden | hostart::kLocked)](
             HostArtHandle art) mutable { return !lookup(art); };
}

}  // namespace

int16_t artType(HostArtHandle art) {
  int16_t type = hostart::kUnknown;
  if (!art || sAIArt->GetArtType(art, &type) != 0) return hostart::kUnknown;
  return type;
}

HostArtHandle artParent(HostArtHandle art) {
  HostArtHandle parent = nullptr;
  if (!art || sAIArt->GetArtParent(art, &parent) != 0) return nullptr;
  return parent;
}

HostArtHandle artFirstChild(HostArtHandle art) {
  HostArtHandle child = nullptr;
  if (!art || sAIArt->GetArtFirstChild(art, &child) != 0) return nullptr;
  return child;
}

std::vector<HostArtHandle> artChildren(HostArtHandle art) {
  std::vector<HostArtHandle> out;
  // The loop header has no step because nextSibling moves child forward in place. It returns false
  // at the last sibling, which ends the loop.
  for (HostArtHandle child = artFirstChild(art); child;) {
    out.push_back(child);
    if (!nextSibling(child)) break;
  }
  return out;
}

bool hasUserAttribute(HostArtHandle art, int32_t which) {
  int32_t value = 0;
  // With several bits in the mask, one of them being set is enough.
  return art && sAIArt->GetArtUserAttr(art, which, &value) == 0 && (value & which) != 0;
}

bool isGroup(HostArtHandle art) { return artType(art) == hostart::kGroup; }
bool isCompoundPath(HostArtHandle art) { return artType(art) == hostart::kCompoundPath; }

bool isPathInCompound(HostArtHandle art) {
  return artType(art) == hostart::kPath && artType(artParent(art)) == hostart::kCompoundPath;
}

bool isClosedPath(HostArtHandle art) {
  int16_t type = artType(art);
  HostArtHandle path = art;
  // A compound path is judged by its first child alone. An empty one, or one whose first child is
  // not a path, counts as not closed.
  if (type == hostart::kCompoundPath) {
    path = artFirstChild(art);
    if (!path || artType(path) != hostart::kPath) return false;
  } else if (type != hostart::kPath) {
    return false;
  }
  HostBool closed = 0;
  return sAIPath->GetPathClosed(path, &closed) == 0 && closed != 0;
}

bool isClipMaskPath(HostArtHandle art) {
  int16_t type = artType(art);
  return (type == hostart::kPath || type == hostart::kCompoundPath) &&
         hasUserAttribute(art, hostart::kClipMask);
}

bool isClipGroup(HostArtHandle art) {
  if (artType(art) != hostart::kGroup) return false;
  HostBool clipped = 0;
  return sAIGroup->GetGroupClipped(art, &clipped) == 0 && clipped != 0;
}

// One child that is not a clip mask path makes the answer false. A group without children answers
// true, since nothing in it fails the test.
bool isGroupOfClipPaths(HostArtHandle art) {
  if (artType(art) != hostart::kGroup) return false;
  for (HostArtHandle child = artFirstChild(art); child;) {
    if (!isClipMaskPath(child)) return false;
    if (!nextSibling(child)) break;
  }
  return true;
}

bool isArtOrAncestorHidden(HostArtHandle art) { return selfOrAncestor(art, hostart::kHidden); }
bool isArtOrAncestorLocked(HostArtHandle art) { return selfOrAncestor(art, hostart::kLocked); }
bool isArtOrAncestorHiddenOrLocked(HostArtHandle art) {
  return selfOrAncestor(art, hostart::kHidden | hostart::kLocked);
}

// The layer is asked only when the chain of parents has no hit. The two answers are cached apart,
// by ancestor and by layer, because art under different parents can share a layer.
bool AncestorAttributeLookup::operator()(HostArtHandle art) {
  return art != nullptr && (chainHas(art) || layerHas(art));
}

bool AncestorAttributeLookup::chainHas(HostArtHandle art) {
  // The art's own attribute is asked directly: most art asked is a leaf asked once, so
  // only ancestors are kept (siblings share them, the last one met first).
  if (hasUserAttribute(art, which_)) return true;
  const HostArtHandle parent = artParent(art);
  if (!parent) return false;
  // Runs of siblings are answered here without touching the map.
  if (parent == lastParent_) return lastAnswer_;
  // Up to the first ancestor already answered (or the top), then the answers back down.
  unknown_.clear();
  bool has = false;
  // Example: art sits in inner, inside middle, inside outer, and only outer is locked. The walk
  // lists all three and stores true for each. Art asked next in another group inside middle walks
  // one step, finds middle known, and stores true for its own group. A walk that reaches the top
  // without a hit stores false for the groups it passed.
  for (HostArtHandle a = parent; a;) {
    if (const auto known = chains_.find(a); known != chains_.end()) {
      has = known->second;
      break;
    }
    // Listed before it is tested, so that the ancestor that carries the attribute gets its answer
    // stored too.
    unknown_.push_back(a);
    if (hasUserAttribute(a, which_)) {
      has = true;
      break;
    }
    a = artParent(a);
  }
  // Each ancestor walked answers as the walk's end did.
  for (HostArtHandle a : unknown_) chains_.emplace(a, has);
  lastParent_ = parent;
  lastAnswer_ = has;
  return has;
}

bool AncestorAttributeLookup::layerHas(HostArtHandle art) {
  HostLayerHandle layer = nullptr;
  // Art whose layer cannot be found answers false, and nothing is cached for it.
  if (sAIArt->GetLayerOfArt(art, &layer) != 0 || !layer) return false;
  if (const auto known = layers_.find(layer); known != layers_.end()) return known->second;
  HostArtHandle top = nullptr;
  const bool has =
      sAIArt->GetFirstArtOfLayer(layer, &top) == 0 && top && hasUserAttribute(top, which_);
  layers_.emplace(layer, has);
  return has;
}

bool isStyledArt(HostArtHandle art) { return art && sAIArt->IsArtStyledArt(art) != 0; }

// Only the direct parent is examined: a parent that is styled art does not count as a group,
// whatever lies above it.
bool isInsideGroup(HostArtHandle art) {
  HostArtHandle parent = artParent(art);
  return parent && !isStyledArt(parent);
}

bool hasParent(HostArtHandle art) { return artParent(art) != nullptr; }
bool hasFirstChild(HostArtHandle art) { return artFirstChild(art) != nullptr; }

// Moves art to its next sibling. On false the handle is unchanged, so a loop must stop on false or
// it would visit the same art for ever.
bool nextSibling(HostArtHandle& art) {
  HostArtHandle next = nullptr;
  if (sAIArt->GetArtSibling(art, &next) != 0 || !next) return false;
  art = next;
  return true;
}

bool isGuidePath(HostArtHandle art) {
  int16_t type = artType(art);
  HostArtHandle path = art;
  if (type == hostart::kCompoundPath) {
    path = artFirstChild(art);
    if (!path) return false;
  } else if (type != hostart::kPath) {
    return false;
  }
  HostBool guide = 0;
  return sAIPath->GetPathGuide(path, &guide) == 0 && guide != 0;
}

ArtPaint artPaint(HostArtHandle art) {
  HostPathStyle style{};
  HostBool advanced = 0;
  // Art without a readable path style reports no fill, no stroke and no advanced paint.
  if (!art || sAIPathStyle->GetPathStyle(art, &style, &advanced) != 0) return {};
  return {style.fillPaint != 0, style.strokePaint != 0, advanced != 0};
}

bool hasPaint(HostArtHandle art) { return artPaint(art).any(); }

bool fillsEvenOdd(HostArtHandle art) {
  HostPathStyle style{};
  HostBool advanced = 0;
  return art && sAIPathStyle->GetPathStyle(art, &style, &advanced) == 0 && style.evenOdd != 0;
}

void initNoPaintPathStyle(HostPathStyle& style) {
  style = {};
  style.fill.color.kind = colorkind::kNone;
  style.stroke.color.kind = colorkind::kNone;
  style.resolution = 800;
}

// Null art stands for the current style. When that style is mixed the result is kNotFound although
// the host may have written a handle, so check the error before using style.
HostErr artStyleQuery(HostArtHandle art, HostArtStyleHandle& style) {
  if (art) return sAIArtStyle->GetArtStyle(art, &style);
  HostBool mixed = 0;
  HostErr err = sAIArtStyle->GetCurrentArtStyle(&style, &mixed);
  if (err == 0 && mixed) return hosterr::kNotFound;
  return err;
}

HostErr setArtStyleOrCurrent(HostArtHandle art, HostArtStyleHandle style) {
  return art ? sAIArtStyle->SetArtStyle(art, style) : sAIArtStyle->SetCurrentArtStyle(style);
}

void pruneArtSetByStyle(HostArtSet set) {
  size_t n = countOf(set);
  // Runs from the end so that removing an entry does not shift the ones still to be visited.
  for (size_t i = n; i-- > 0;) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0) continue;
    HostArtStyleHandle style = nullptr;
    if (sAIArtStyle->GetArtStyle(art, &style) != 0 || !style) continue;
    // Starts as passing: art is removed only when the host clearly says its style is not fully
    // available. Art whose style cannot be read, or whose check fails, stays in the set.
    HostBool passes = 1;
    if (sAIArtStyle->IsArtStyleFullyAvailable(style, &passes) == 0 && !passes)
      sAIArtSet->RemoveArtFromArtSet(set, art);
  }
}

// Fills the corners in the order right-top, right-bottom, left-bottom, left-top, in artwork
// coordinates. Returns false with the corners untouched for other art types, a missing suite or a
// failed host call.
bool getPlacedOrRasterCorners(HostArtHandle art, HostRealPoint corners[4]) {
  int16_t type = artType(art);
  HostRealMatrix m{};
  HostRealRect r{};
  double ySign = 1;  // placed: -b·x + d·y; raster: b·x - d·y (its rows run downward)
  if (type == hostart::kPlaced) {
    if (!sAIPlaced || sAIPlaced->GetPlacedMatrix(art, &m) != 0 ||
        sAIPlaced->GetPlacedBoundingBox(art, &r) != 0)
      return false;
    ySign = -1;
  } else if (type == hostart::kRaster) {
    HostRasterRecord info{};
    if (!sAIRaster || sAIRaster->GetRasterMatrix(art, &m) != 0 ||
        sAIRaster->GetRasterInfo(art, &info) != 0)
      return false;
    r = {static_cast<double>(info.bounds.left), static_cast<double>(info.bounds.top),
         static_cast<double>(info.bounds.right), static_cast<double>(info.bounds.bottom)};
  } else {
    return false;
  }
  // Example with a = d = 1, b = c = 0, tx = 10, ty = 20 and the point (5, 3): x becomes 5 + 10 =
  // 15 for both kinds. A raster gets y = -3 + 20 = 17, placed art y = 3 + 20 = 23.
  auto map = [&](double x, double y) {
    return HostRealPoint{m.a * x - m.c * y + m.tx, ySign * (m.b * x - m.d * y) + m.ty};
  };
  corners[0] = map(r.right, r.top);
  corners[1] = map(r.right, r.bottom);
  corners[2] = map(r.left, r.bottom);
  corners[3] = map(r.left, r.top);
  return true;
}

void getTargetedArtUnpruned(HostArtSet& set, size_t& count) {
  getTargetedArtSet(set, count);
  if (count == 0) {
    // The empty set has to go before the fallback, which overwrites the handle.
    sAIArtSet->DisposeArtSet(&set);
    collectSelectedEditablePaths(set, count);
  }
}

void getTargetedArt(HostArtSet& set, size_t& count) {
  getTargetedArtUnpruned(set, count);
  pruneArtSetByStyle(set);
  // Counted again because pruning may have removed art since the first count.
  count = countOf(set);
}

void getTargetedArtSet(HostArtSet& set, size_t& count) {
  collectInto(set, count, {{hostart::kAny, hostart::kTargeted, hostart::kTargeted}});
}

void getSelectedArtSet(HostArtSet& set, size_t& count) {
  collectInto(set, count, {{hostart::kAny, hostart::kSelected, hostart::kSelected}});
}

void getSelectedPathArtSet(HostArtSet& set, size_t& count) {
  collectInto(set, count,
              {{hostart::kPath, hostart::kSelected, hostart::kSelected},
               {hostart::kPath, kPathSecondForm, kPathSecondForm}});
}

void collectSelectedEditablePaths(HostArtSet& set, size_t& count) {
  collectInto(set, count,
              {{hostart::kPath, hostart::kSelected, hostart::kSelected},
               {hostart::kPath, kPathSecondForm, kPathSecondForm},
               {hostart::kCompoundPath, hostart::kSelected, hostart::kSelected}},
              // Siblings share their ancestors: each group's answer is looked up once.
              [locked = AncestorAttributeLookup(hostart::kLocked)](HostArtHandle art) mutable {
                // A path inside a compound path is left out because the third spec collects the
                // compound path itself. Only locked art is filtered here; being hidden does not
                // exclude it.
                return !locked(art) && !isPathInCompound(art);
              });
}

void collectMatchingArt(HostArtSet& set, size_t& count,
                        std::initializer_list<HostMatchingArtSpec> specs,
                        const std::function<bool(HostArtHandle)>& keep) {
  collectInto(set, count, specs, keep);
}

void collectAllPaths(HostArtSet& set, size_t& count) {
  collectInto(set, count,
              {{hostart::kPath, 0, 0}, {hostart::kPath, kPathSecondForm, kPathSecondForm}});
}

void collectVisiblePaths(HostArtSet& set, size_t& count) {
  collectInto(set, count,
              {{hostart::kPath, 0, 0}, {hostart::kPath, kPathSecondForm, kPathSecondForm}},
              visibleFilter());
}

void collectUnselectedVisiblePaths(HostArtSet& set, size_t& count) {
  collectInto(set, count,
              {{hostart::kPath, 0, 0}, {hostart::kPath, kPathSecondForm, kPathSecondForm}},
              [visible = visibleFilter()](HostArtHandle art) {
                // The specs let selected paths through as well, so the filter has to drop them.
                return visible(art) && !hasUserAttribute(art, hostart::kSelected);
              });
}

void collectVisibleArt(HostArtSet& set, size_t& count) {
  collectInto(set, count, {{hostart::kAny, 0, 0}}, visibleFilter());
}

// Unlike the collectors, this passes on the host's own array and error code unchanged, without
// making a set.
HostErr getMatchingArt(const HostMatchingArtSpec* specs, int16_t count, HostArtHandle** matches,
                       int32_t* matchCount) {
  return sAIMatchingArt->GetMatchingArt(specs, count, matches, matchCount);
}

}  // namespace pluginbase
