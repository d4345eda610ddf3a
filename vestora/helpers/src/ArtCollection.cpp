/*
 * Walks the host's art tree to gather art into lists, and answers questions about paint, clipping,
 * effects, hits and bounds. The walks take two forms: plain recursion through groups, which keeps
 * the order of the children, and an explicit stack, which also enters other art that has children
 * and reaches later branches first. Collectors append to the caller's list, except getArtChildren
 * and collectAncestorClipPaths, which replace its contents. The later tests and bounds are built
 * on these collectors, so a change to what one lists also changes their answers. Nothing is
 * remembered between calls.
 */
#include "vestora/helpers/ArtCollection.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/ParsedStyle.h"
#include "vestora/helpers/PathConversion.h"

namespace vestora {

using pluginbase::artChildren;
using pluginbase::artParent;
using pluginbase::artType;
using pluginbase::hasUserAttribute;

namespace {

bool isPathLike(HostArtHandle art) {
  int16_t t = artType(art);
  return t == hostart::kPath || t == hostart::kCompoundPath;
}

bool isLayerGroup(HostArtHandle art) {
  // Starts at 0, and a failing host call also answers false, so art the host cannot classify is
  // treated as not being a layer.
  HostBool layer = 0;
  return sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer != 0;
}

void appendOnce(ArtList& out, HostArtHandle art) {
  // Keeps the first position of art met twice. The search is linear, so the cost of building a
  // list grows with the square of its length.
  if (std::find(out.begin(), out.end(), art) == out.end()) out.push_back(art);
}

// The art's name as UTF-8; empty when it has none or the host cannot give it.
std::string artName(HostArtHandle art) {
  // Once created, the host string has to reach Dispose below. The return on the next line is the
  // one early exit, and it is taken only when creation failed.
  HostUnicodeString name = nullptr;
  if (sAIUnicodeString->NewFromUTF16(nullptr, 0, &name) != 0) return {};
  std::string out;
  HostBool isDefault = 0;
  if (sAIArt->GetArtName(art, name, &isDefault) == 0 && !isDefault) {
    char buffer[1024];
    size_t length = 0;
    // At most 1023 bytes are taken, whatever length the host reports: a reported 2000 gives the
    // first 1023, which may end inside a multi-byte character.
    if (sAIUnicodeString->GetUTF8(name, buffer, sizeof buffer, &length) == 0)
      out.assign(buffer, std::min(length, sizeof buffer - 1));
  }
  sAIUnicodeString->Dispose(name);
  return out;
}

bool isClipPath(HostArtHandle art) {
  return isPathLike(art) && hasUserAttribute(art, hostart::kClipMask);
}

pluginbase::ArtPaint paintOf(HostArtHandle art) { return pluginbase::artPaint(art); }

// The traversal shared by collectDescendants and collectShadowSourceArt.
template <class Visit, class Leaf>
void stackWalk(HostArtHandle root, Visit visitChild, Leaf visitLeaf) {
  // The root is only a starting point: neither callback receives it, so a root without children
  // produces nothing. A child goes to visitChild when its parent is opened and, if that answers
  // true and it has no children, to visitLeaf when it is popped. Callers that add in both
  // callbacks therefore need appendOnce.
  ArtList stack{root};
  while (!stack.empty()) {
    HostArtHandle art = stack.back();
    stack.pop_back();
    ArtList kids = artChildren(art);
    if (!kids.empty()) {
      for (HostArtHandle child : kids)
        if (visitChild(child)) stack.push_back(child);
    } else if (art != root) {
      visitLeaf(art);
    }
  }
}

}  // namespace

// ---- Collectors ----

void getArtChildren(HostArtHandle root, ArtList& out) { out = artChildren(root); }

// A root that is not a group is listed itself, and a compound path is listed whole without its
// members. An empty group adds nothing.
void collectLeafArt(HostArtHandle root, ArtList& out) {
  if (artType(root) != hostart::kGroup) {
    out.push_back(root);
    return;
  }
  for (HostArtHandle child : artChildren(root)) collectLeafArt(child, out);
}

// Parents come before the groups inside them. Art that is not a group ends the descent, so a group
// beneath such art is not found.
void collectGroupsRecursive(HostArtHandle root, ArtList& out) {
  if (artType(root) != hostart::kGroup) return;
  out.push_back(root);
  for (HostArtHandle child : artChildren(root)) collectGroupsRecursive(child, out);
}

void collectPlacedArt(HostArtHandle root, ArtList& out) {
  int16_t t = artType(root);
  if (t == hostart::kPlaced) out.push_back(root);
  if (t != hostart::kGroup) return;
  for (HostArtHandle child : artChildren(root)) collectPlacedArt(child, out);
}

void collectPathArt(HostArtHandle root, ArtList& out, bool skipClippingPaths,
                    bool skipStrayPoints) {
  int16_t t = artType(root);
  if (t == hostart::kGroup) {
    for (HostArtHandle child : artChildren(root))
      collectPathArt(child, out, skipClippingPaths, skipStrayPoints);
    return;
  }
  if (t != hostart::kPath && t != hostart::kCompoundPath) return;
  if (skipClippingPaths && hasUserAttribute(root, hostart::kClipMask)) return;
  if (skipStrayPoints && t == hostart::kPath) {
    // Stays 0 when the host call fails without writing a count, so such a path is skipped as a
    // stray point. Compound paths do not take this test.
    int16_t count = 0;
    sAIPath->GetPathSegmentCount(root, &count);
    if (count < 2) return;
  }
  out.push_back(root);
}

// The children of one parent are added together, then the last branch is opened first. For a root
// holding groups A (a1, a2) and B (b1), the list becomes A, B, b1, a1, a2. With pathsOnly the
// groups are left out but still searched.
void collectDescendants(HostArtHandle root, ArtList& out, bool pathsOnly) {
  auto passes = [&](HostArtHandle a) { return !pathsOnly || artType(a) == hostart::kPath; };
  stackWalk(
      root,
      [&](HostArtHandle child) {
        if (passes(child)) appendOnce(out, child);
        return true;
      },
      [&](HostArtHandle leaf) {
        if (passes(leaf)) appendOnce(out, leaf);
      });
}

void collectShadowSourceArt(HostArtHandle root, ArtList& out, bool skipClippingPaths) {
  auto source = [&](HostArtHandle a) {
    return isPathLike(a) && !(skipClippingPaths && hasUserAttribute(a, hostart::kClipMask));
  };
  stackWalk(
      root,
      [&](HostArtHandle child) {
        if (source(child)) appendOnce(out, child);
        // Only groups are opened, so a compound path counts as one source and its member paths are
        // not listed beside it.
        return artType(child) == hostart::kGroup;
      },
      [&](HostArtHandle leaf) {
        if (source(leaf)) appendOnce(out, leaf);
      });
}

void collectCompoundMemberPaths(HostArtHandle root, ArtList& out) {
  // Every child goes on the stack, so children are taken last first.
  stackWalk(
      root, [](HostArtHandle) { return true; },
      [&](HostArtHandle leaf) {
        if (hasUserAttribute(leaf, hostart::kPartOfCompound)) out.push_back(leaf);
      });
}

void collectAncestorClipPaths(HostArtHandle art, ArtList& out) {
  out.clear();
  auto keep = [&](HostArtHandle clip) {
    // The marker may stand anywhere in the name; a clip path that carries it is passed over.
    if (artName(clip).find(kIgnoreClipMarker) == std::string::npos) out.push_back(clip);
  };
  for (HostArtHandle a = art;;) {
    HostArtHandle parent = artParent(a);
    // The test comes before the step up, so the layer's own group is not searched for clip paths.
    // Lists from nearer ancestors come before those from farther ones.
    if (!parent || isLayerGroup(parent)) break;
    a = parent;
    if (!pluginbase::isClipGroup(a)) continue;
    for (HostArtHandle child : artChildren(a)) {
      if (isClipPath(child)) {
        keep(child);
      } else if (artType(child) == hostart::kGroup) {
        ArtList inner = artChildren(child);
        // A nested group counts only when all its direct children are clip paths; one ordinary
        // path among them excludes the whole group. An empty group passes the test but has nothing
        // to add.
        if (std::all_of(inner.begin(), inner.end(), isClipPath))
          for (HostArtHandle clip : inner) keep(clip);
      }
    }
  }
}

// Unlike collectLeafArt, this lists a compound path and its member paths as well, because the walk
// opens any art that has children.
void collectNonGroupDescendants(HostArtHandle art, ArtList& out) {
  ArtList all;
  collectDescendants(art, all, false);
  for (HostArtHandle a : all)
    if (artType(a) != hostart::kGroup) out.push_back(a);
}

HostArtHandle findTopArtBelowLayer(HostArtHandle art) {
  HostArtHandle a = art;
  // The parent is looked up again after each step, so the loop ends with the highest art whose
  // parent is missing or a layer group. Art directly in a layer is returned unchanged.
  for (HostArtHandle p = artParent(a); p && !isLayerGroup(p); p = artParent(a)) a = p;
  return a;
}

HostArtHandle findCompoundAncestor(HostArtHandle path) {
  if (artType(path) != hostart::kPath) return nullptr;
  // Climbs through all ancestors, not just the direct parent, so a path inside a group within a
  // compound path is found too.
  for (HostArtHandle p = artParent(path); p; p = artParent(p))
    if (artType(p) == hostart::kCompoundPath) return p;
  return nullptr;
}

// ---- Tests ----

bool hasFill(HostArtHandle art) { return paintOf(art).fill; }
bool hasStroke(HostArtHandle art) { return paintOf(art).stroke; }
bool hasFillOnly(HostArtHandle art) {
  pluginbase::ArtPaint p = paintOf(art);
  return p.fill && !p.stroke;
}
bool hasStrokeOnly(HostArtHandle art) {
  pluginbase::ArtPaint p = paintOf(art);
  return p.stroke && !p.fill;
}

bool groupChildrenArePaths(HostArtHandle art) {
  ArtList kids = artChildren(art);
  // The empty check matters because all_of is true for an empty list, which would make childless
  // art pass. The unpainted test below needs it for the same reason.
  return !kids.empty() && std::all_of(kids.begin(), kids.end(), isPathLike);
}

bool groupChildrenUnpainted(HostArtHandle art) {
  ArtList kids = artChildren(art);
  return !kids.empty() &&
         std::none_of(kids.begin(), kids.end(), [](HostArtHandle c) { return paintOf(c).any(); });
}

// A group qualifies only if its direct children are all paths or compound paths. One subgroup
// makes the answer false, even when nothing in it is painted.
bool isUnpaintedArt(HostArtHandle art) {
  if (isPathLike(art)) return !paintOf(art).any();
  if (artType(art) == hostart::kGroup)
    return groupChildrenArePaths(art) && groupChildrenUnpainted(art);
  return false;
}

bool isClipPathInGroup(HostArtHandle art) {
  if (!isClipPath(art) || !pluginbase::isClipGroup(artParent(art))) return false;
  HostArtHandle next = nullptr;
  // The mask must be followed directly by foreign art; other art in between gives false.
  return sAIArt->GetArtSibling(art, &next) == 0 && next && artType(next) == kForeignArt;
}

bool hasUnmarkedPathChild(HostArtHandle art, bool checkName) {
  for (HostArtHandle child : artChildren(art))
    if (isPathLike(child) && (!checkName || artName(child) != kOffsetPathName)) return true;
  return false;
}

bool isCompoundOfLines(HostArtHandle art) {
  if (artType(art) != hostart::kCompoundPath) return false;
  for (HostArtHandle member : artChildren(art)) {
    // Only a count that was read and exceeds 2 rejects the compound path. A member that is not a
    // path, or whose count cannot be read, is passed over, and a compound path without members
    // answers true.
    int16_t count = 0;
    if (artType(member) == hostart::kPath && sAIPath->GetPathSegmentCount(member, &count) == 0 &&
        count > 2)
      return false;
  }
  return true;
}

bool isDegeneratePath(HostArtHandle art) {
  if (artType(art) != hostart::kPath) return false;
  int16_t count = 0;
  // An unreadable count is set to 0, so the path is reported as degenerate. isCompoundOfLines
  // treats the same failure the other way, as no objection.
  if (sAIPath->GetPathSegmentCount(art, &count) != 0) count = 0;
  return count < 2;
}

namespace {

// Whether one "Nibwave" instance's parameters turn on a visible feathering or splatter.
// A value that cannot be read counts as 99.
bool nibwaveInstanceShows(HostParserLiveEffect entry) {
  HostDictionaryRef params = nullptr;
  if (sAIArtStyleParser->GetLiveEffectParams(entry, &params) != 0 || !params) return false;
  auto flag = [&](const char* key) {
    HostBool on = 0;
    return sAIDictionary->GetBooleanEntry(params, sAIDictionary->Key(key), &on) == 0 && on;
  };
  auto value = [&](const char* key) {
    HostDictKey k = sAIDictionary->Key(key);
    // A missing entry gives an empty optional, which makes its test false even with the flag on.
    // An unreadable entry passes both tests, since 99 is not 0 and is above 5.
    if (!sAIDictionary->IsKnown(params, k)) return std::optional<double>();
    double v = 99;
    if (sAIDictionary->GetRealEntry(params, k, &v) != 0) v = 99;
    return std::optional<double>(v);
  };
  auto feathering = value("FeatheringValue");
  auto splatter = value("SplatterValue");
  // The limits differ: any feathering other than 0 shows, while splatter has to exceed 5, so 5
  // does not show and 5.5 does.
  bool shows = (flag("FeatheringOn") && feathering && *feathering != 0) ||
               (flag("SplatterOn") && splatter && *splatter > 5);
  // Released only after the last read, because flag() and value() both use the dictionary.
  sAICountedObject->Release(params);
  return shows;
}

}  // namespace

bool isNibwaveArt(HostArtHandle art, bool anyInstance) {
  if (!isPathLike(art)) return false;
  // Has to live until the return, since the collected entries come from its parser and their
  // parameters are read there.
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  std::vector<HostParserLiveEffect> entries;
  if (style.hasEffects())
    qxshared::forEachEffectInstance(style.parser(), false, [&](HostParserLiveEffect e) {
      const char* name = nullptr;
      int32_t major = 0, minor = 0;
      if (sAIArtStyleParser->GetLiveEffectNameAndVersion(e, &name, &major, &minor) == 0 && name &&
          std::strcmp(name, kNibwaveEffectName) == 0)
        entries.push_back(e);
      return false;
    });
  // With anyInstance the presence of the effect is enough; otherwise at least one instance must
  // have visible settings.
  return anyInstance ? !entries.empty()
                     : std::any_of(entries.begin(), entries.end(), nibwaveInstanceShows);
}

// ---- Hit test and bounds ----

bool hitTestArtSetPaths(BezierScratch& scratch, HostArtSet set, const GeomPoint& p,
                        double tolerance, ArtSetHit& hit) {
  // Shared by all paths in the set, so a later path replaces the hit only when it is strictly
  // closer. When nothing is found, hit keeps what the caller had in it.
  double best = 99999;
  bool found = false;
  size_t count = 0;
  sAIArtSet->CountArtSet(set, &count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || artType(art) != hostart::kPath) continue;
    HostRealRect b{};
    if (sAIArt->GetArtTransformBounds(art, nullptr, 6, &b) != 0) continue;
    if (p.x < b.left - tolerance || p.x > b.right + tolerance || p.y < b.bottom - tolerance ||
        p.y > b.top + tolerance)
      continue;
    std::vector<std::vector<PathSegmentRecord>> lists;
    appendPathArtSegments(art, lists);
    std::vector<PathSegmentRecord>& segs = lists.front();
    HostBool closedFlag = 0;
    sAIPath->GetPathClosed(art, &closedFlag);
    // Without this the first anchor would be tested twice and the closing curve would gain a
    // zero-length neighbour.
    if (closedFlag) segs.pop_back();  // the repeated first segment
    bool anchorFound = false;
    for (size_t k = 0; k < segs.size(); ++k) {
      double d = pointDistance(p, segs[k].point);
      if (d < tolerance && d < best) {
        best = d;
        hit = {static_cast<int>(k), art, 0, segs[k].point};
        anchorFound = found = true;
      }
    }
    // An accepted anchor ends the work on this path, so an anchor 3 units away wins over a point
    // 0.2 away on the same path's curve. A later path can still take the hit if it is closer than
    // 3.
    if (anchorFound) continue;
    // Four anchors give four curves when closed, the last running from index 3 back to 0, and
    // three when open. The empty check keeps the unsigned subtraction from wrapping.
    size_t cubics = segs.empty() ? 0 : (closedFlag ? segs.size() : segs.size() - 1);
    for (size_t k = 0; k < cubics; ++k) {
      const PathSegmentRecord& a = segs[k];
      const PathSegmentRecord& z = segs[(k + 1) % segs.size()];
      CubicBezier c(a.point, a.out, z.in, z.point);
      // A cubic stays within the box of its four control points, so skipping a point outside the
      // widened box loses no hit and saves the costlier test.
      auto box = c.controlBounds();  // min x, max x, max y, min y
      if (p.x < box[0] - tolerance || p.x > box[1] + tolerance || p.y < box[3] - tolerance ||
          p.y > box[2] + tolerance)
        continue;
      if (!bezierHitTest(scratch, c, p, tolerance)) continue;
      double t = scratch.candidates[0].t;
      GeomPoint q = c.pointAt(t);
      double d = pointDistance(p, q);
      if (d < best) {
        best = d;
        hit = {static_cast<int>(k), art, t, q};
        found = true;
      }
    }
  }
  return found;
}

HostRealRect getExplorerArtBounds(HostArtHandle art) {
  auto hostBounds = [](HostArtHandle a) {
    HostRealRect r{};
    sAIArt->GetArtBounds(a, &r);
    return r;
  };
  auto join = [](HostRealRect& r, const double b[4], bool& empty) {
    // b: min x, max x, max y, min y.
    if (empty) {
      // Reordered because the array holds min x, max x, max y, min y, while the rectangle takes
      // left, top, right, bottom.
      r = {b[0], b[2], b[1], b[3]};
      empty = false;
      return;
    }
    r.left = std::min(r.left, b[0]);
    r.right = std::max(r.right, b[1]);
    r.top = std::max(r.top, b[2]);
    r.bottom = std::min(r.bottom, b[3]);
  };
  if (artType(art) == hostart::kGroup) {
    ArtList leaves;
    collectNonGroupDescendants(art, leaves);
    bool allGuides =
        !leaves.empty() && std::all_of(leaves.begin(), leaves.end(), pluginbase::isGuidePath);
    // A group of guides alone starts empty so that the first guide sets the rectangle. Starting
    // from zeros would draw the origin in: a guide from x 100 to 300 would give left 0 instead of
    // 100.
    bool empty = allGuides;
    HostRealRect r = allGuides ? HostRealRect{} : hostBounds(art);
    for (HostArtHandle leaf : leaves) {
      double b[4];
      if (pluginbase::isGuidePath(leaf) && getArtTightBounds(leaf, b)) join(r, b, empty);
    }
    return r;
  }
  double b[4];
  if (pluginbase::isGuidePath(art) && getArtTightBounds(art, b)) return {b[0], b[2], b[1], b[3]};
  return hostBounds(art);
}

void boundsOfAnchorLists(const std::vector<std::vector<qxgeom::BezierAnchor>>& lists,
                         HostRealRect& rect) {
  // The first point overwrites the caller's rectangle; if the lists hold no anchors it is left as
  // it was. Handles count too, so the box can be larger than the curve.
  bool empty = true;
  for (const auto& list : lists) {
    for (const qxgeom::BezierAnchor& a : list) {
      for (const GeomPoint& q : {a.in, a.point, a.out}) {
        if (empty) {
          rect = {q.x, q.y, q.x, q.y};
          empty = false;
          continue;
        }
        rect.left = std::min(rect.left, q.x);
        rect.right = std::max(rect.right, q.x);
        rect.top = std::max(rect.top, q.y);
        rect.bottom = std::min(rect.bottom, q.y);
      }
    }
  }
}

void collectEffectTargets(HostArtHandle art, ArtList& out, bool forSelection) {
  // Art that is not a group adds nothing, so callers deal with single art themselves, as
  // holdsNibwaveArt does. For a selection the list also holds subgroups and compound members;
  // otherwise just the leaf art.
  if (artType(art) != hostart::kGroup) return;
  if (forSelection) collectDescendants(art, out, false);
  else collectLeafArt(art, out);
}

bool holdsNibwaveArt(HostArtHandle art) {
  if (artType(art) != hostart::kGroup) return isNibwaveArt(art, false);
  ArtList members;
  collectEffectTargets(art, members, false);
  // False for a group without leaf art. Compound paths are tested whole, so an effect carried only
  // by a member path is not seen.
  return std::any_of(members.begin(), members.end(),
                     [](HostArtHandle a) { return isNibwaveArt(a, false); });
}

}  // namespace vestora
