/*
 * Turns the painted area of a path or group into a block shadow placed below it. A single path
 * runs from readPaintedPathRegion through castShadowFromRegion to blockShadowArt, which wraps path
 * and shadow in a new group and hands that group back through the message. A group is first
 * gathered into source paths and placed art, whose regions are read, united and cast as one shadow
 * inside the group. Gathering can dispose children of the group, so its child list has to be
 * fetched again afterwards. The two region readers also serve the conversion of shadow instances,
 * so both work on the same geometry.
 */
#include "vestora/offset/effect/BlockShadowEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "EffectArt_p.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/shell/ShellSuites.h"
#include "qxgeom/BlockShadow.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Outline.h"
#include "qxgeom/PathIntersection.h"
#include "qxgeom/Subpath.h"
#include "vestora/helpers/ArtCollection.h"
#include "vestora/helpers/ArtCreation.h"
#include "vestora/helpers/PathConversion.h"
#include "vestora/offset/effect/EffectParameters.h"
#include "vestora/offset/effect/OffsetEffect.h"
#include "vestora/offset/effect/StepColors.h"

namespace vestora {

using namespace qxgeom;
using pluginbase::artChildren;
using pluginbase::artType;
using pluginbase::hasPaint;

namespace {

// Unions and differences of shadows drop slivers.
inline constexpr BooleanOptions kShadowBooleanOptions = 6;
// Scales this close to 1 extrude in parallel: computeVanishingPoint moves them off 1.
inline constexpr double kParallelScaleLow = 0.9999999;

// Host joins (0 miter, 1 round, 2 bevel) and caps (0 butt, 1 round, 2 projecting).
OffsetJoin outlineJoin(int32_t hostJoin) {
  static constexpr OffsetJoin kJoins[] = {OffsetJoin::miter, OffsetJoin::round, OffsetJoin::bevel};
  // The host value indexes the table directly, so the table order is fixed. A value outside 0 to 2
  // gives a miter join instead of reading past the end.
  return hostJoin >= 0 && hostJoin < 3 ? kJoins[hostJoin] : OffsetJoin::miter;
}
StrokeCap outlineCap(int32_t hostCap) {
  static constexpr StrokeCap kCaps[] = {capButt, capRound, capProjecting};
  return hostCap >= 0 && hostCap < 3 ? kCaps[hostCap] : capButt;
}

// Tells readPaintedPathRegion which open paths to leave open: closing a straight line would only
// run back over itself and enclose nothing. Only the two handles between the anchors are compared,
// the first anchor's out and the second's in, because the outer handles do not shape the segment.
// A failed host query counts as not straight.
bool straightTwoAnchorPath(HostArtHandle art) {
  int16_t count = 0;
  if (artType(art) != hostart::kPath || sAIPath->GetPathSegmentCount(art, &count) != 0 ||
      count != 2)
    return false;
  HostPathSegment s[2]{};
  if (sAIPath->GetPathSegments(art, 0, 2, s) != 0) return false;
  auto same = [](HostRealPoint a, HostRealPoint b) { return a.h == b.h && a.v == b.v; };
  return same(s[0].p, s[0].out) && same(s[1].p, s[1].in);
}

// A path whose closed flag cannot be read counts as not open, so it is never closed on a guess.
bool isOpenPath(HostArtHandle art) {
  HostBool closed = 1;
  return artType(art) == hostart::kPath && sAIPath->GetPathClosed(art, &closed) == 0 && !closed;
}

// The outline the stroke of `art` paints, from the path geometry.
CompoundPath strokeOutline(const CompoundPath& region, const HostPathStyle& style) {
  CompoundPath base;
  base.fillRule = region.fillRule;
  // A single closed subpath without self-intersections already is its own union, so it only needs
  // turning to a non-negative signed area. Anything else goes through the union, which resolves
  // overlaps before the stroke is outlined.
  if (region.subpaths.size() == 1 && region.subpaths[0].closed &&
      findSelfIntersections(region.subpaths[0]).empty()) {
    const BezierSubpath& s = region.subpaths[0];
    base.subpaths.push_back(subpathSignedArea(s) < 0 ? reverseSubpath(s) : s);
  } else {
    (void)unionClosedSubpaths(base, region);
  }
  return strokeOutlinePath(base, style.stroke.width, outlineJoin(style.stroke.join),
                           outlineCap(style.stroke.cap), style.stroke.miterLimit);
}

// What the host's art converter is asked for: the art's painted area, outlined.
inline constexpr int32_t kConvertPaintedArea = 1;

// The outline of `art` made by the host's art converter, when the host has one: a
// duplicate of the art in a temporary group above it, converted with the group as
// reference. The converted art lies inside that group, so it is read before the group
// goes. False when there is no converter or it made nothing.
bool convertedOutline(HostArtHandle art, CompoundPath& outline) {
  if (!sAIArtConverter) return false;
  HostArtHandle duplicate = nullptr, group = nullptr, converted = nullptr;
  // The conversion works on a duplicate, so the art being rendered keeps its place and its paint.
  // The steps are chained: the first failure skips the rest and falls through to the clean-up.
  if (sAIArt->DuplicateArt(art, hostart::kPlaceAbove, art, &duplicate) != 0) return false;
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, art, &group) == 0 &&
      sAIArt->ReorderArt(duplicate, hostart::kPlaceInsideOnTop, group) == 0 &&
      sAIArtConverter->ConvertToOutline(group, kConvertPaintedArea, hostart::kPlaceInsideOnBottom,
                                        group, &converted) == 0 &&
      converted) {
    readArtIntoCompoundPath(converted, outline, false);
    sAIArt->DisposeArt(converted);
  }
  // The duplicate and the group are disposed on failure as well as on success, since either may
  // exist when a later step fails; left behind, they would become part of the artwork.
  sAIArt->DisposeArt(duplicate);
  if (group) sAIArt->DisposeArt(group);
  return converted != nullptr;
}

// Without enclosing clip paths the region is returned as it came. Otherwise only the part inside
// the clips casts a shadow, so hidden parts of the art add nothing.
CompoundPath clipByEnclosingClips(HostArtHandle art, CompoundPath region) {
  ArtList clips;
  collectAncestorClipPaths(art, clips);
  if (clips.empty()) return region;
  CompoundPath clipped;
  clipByArt(region, clips, clipped);
  return clipped;
}

}  // namespace

// Builds the region in three steps: path geometry, stroke outline, clipping. `includeFill` treats
// the art as filled even when its own style is not, which gatherSources asks for when an equal
// filled path was merged into this one. Null or zero-length art leaves `region` untouched.
void readPaintedPathRegion(HostArtHandle art, bool includeFill, const BlockShadowParams& p,
                           CompoundPath& region) {
  if (!art || isZeroLengthArt(art)) return;
  HostPathStyle style{};
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(art, &style, &advanced);
  const bool filled = style.fillPaint != 0;
  // An open path encloses an area only once it is closed, which is wanted just when a fill counts.
  // An unfilled open path stays open, so that its stroke outline follows the line and not a
  // closing edge.
  const bool closeOpen = artType(art) != hostart::kCompoundPath && !straightTwoAnchorPath(art) &&
                         isOpenPath(art) && (filled || includeFill);
  readArtIntoCompoundPath(art, region, closeOpen);
  if (p.shadowStrokes && style.strokePaint && style.stroke.width > 0) {
    // The host's converter when it has one, else the path geometry.
    CompoundPath outline;
    if (!convertedOutline(art, outline)) outline = strokeOutline(region, style);
    // A path with only a stroke casts from the outline alone: a stroked circle gives a ring and
    // not a disc. With a fill, outline and interior are united, and the union is skipped when both
    // are already equal.
    if (!filled && !includeFill) {
      region = outline;
    } else if (!region.equals(outline)) {
      CompoundPath united;
      (void)booleanPaths(united, region, outline, BooleanOperation::unite, kShadowBooleanOptions);
      region = std::move(united);
    }
  }
  // Clipping comes last so that it also cuts the stroke outline, which reaches beyond the path
  // itself.
  region = clipByEnclosingClips(art, std::move(region));
}

// Placed and raster art casts from the quadrilateral of its four corners, whatever the image shows
// inside. When the corners cannot be read, `region` is left as it was.
void readPlacedArtRegion(HostArtHandle art, CompoundPath& region) {
  HostRealPoint corners[4];
  if (!pluginbase::getPlacedOrRasterCorners(art, corners)) return;
  BezierSubpath rect;
  rect.closed = true;
  for (const HostRealPoint& c : corners) {
    const GeomPoint pt{c.h, c.v};
    // Both handles lie on the anchor, which makes the edges between the corners straight.
    rect.anchors.push_back({pt, pt, pt, true});
  }
  region.subpaths.push_back(rect);
  region = clipByEnclosingClips(art, std::move(region));
}

// Returns the shadow in geometry coordinates, or an empty path when the gap swallows it. With a
// gap, the shadow is what remains of the full extrusion after a shorter one from the same
// vanishing point is subtracted.
CompoundPath shadowRegion(const CompoundPath& region, const BlockShadowParams& p,
                          const GeomPoint* fixedVanishingPoint) {
  // At a gap of 1 the near scale below equals the full scale, so nothing could remain.
  if (p.useGap && p.gapValue == 1) return {};
  // A copy, because computeVanishingPoint takes the scale by reference and can move it off 1. The
  // extrusions below have to use the adjusted value together with the point computed for it.
  double k = p.scale;
  const GeomPoint v =
      fixedVanishingPoint
          ? *fixedVanishingPoint
          : computeVanishingPoint(region, (p.angle - 90) * std::numbers::pi / 180, p.length, k);
  if (!p.useGap || p.gapValue == 0) return buildBlockShadow(region, v, k);
  // Moves from 1 towards the full scale by the gap share. With a gap of 0.2, a scale of 0.5 gives
  // 1 - 0.5 * 0.2 = 0.9, and a scale of 1.5 gives 0.5 * 0.2 + 1 = 1.1; the shadow then spans only
  // the rest of the way.
  const double nearScale = k >= 1 ? (k - 1) * p.gapValue + 1 : 1 - (1 - k) * p.gapValue;
  const CompoundPath a = buildBlockShadow(region, v, k);
  const CompoundPath b = buildBlockShadow(region, v, nearScale);
  if (a.equals(b)) return {};
  CompoundPath difference;
  (void)booleanPaths(difference, a, b, BooleanOperation::subtract, kShadowBooleanOptions);
  // Subpaths with two anchors or fewer are dropped as remnants of the subtraction.
  std::erase_if(difference.subpaths, [](const BezierSubpath& s) { return s.anchors.size() <= 2; });
  return difference;
}

void castShadowFromRegion(const CompoundPath& region, HostArtHandle styleSource,
                          const BlockShadowParams& p, HostLiveEffectGoMessage& m,
                          HostArtHandle placement, bool wrap) {
  if (region.subpaths.empty()) return;
  GeomPoint fixed;
  // The stored vanishing point is in the host's hard coordinates, while the region is in soft
  // ones, so it is converted before the extrusion. Without a fixed point, shadowRegion derives one
  // from angle, length and scale.
  if (p.fixedVP) {
    const HostRealPoint hard{p.vpX, p.vpY};
    HostRealPoint soft{p.vpX, p.vpY};
    sAIHardSoft->SoftenPoint(&hard, &soft);
    fixed = {soft.h, soft.v};
  }
  const CompoundPath shadow = shadowRegion(region, p, p.fixedVP ? &fixed : nullptr);
  std::vector<CompoundPath> regions;
  // An empty shadow is passed on as an empty list, on which blockShadowArt returns before it
  // creates art or changes the message.
  if (!shadow.subpaths.empty()) regions.push_back(shadow);
  blockShadowArt(p, m, placement, styleSource, regions, wrap);
}

// Creates one art per region below `placement`, collected in a group when there are several. With
// `wrap`, `placement` and shadow move into a new group that becomes m.art; without it the message
// stays as it is and the shadow remains next to `placement`.
void blockShadowArt(const BlockShadowParams& p, HostLiveEffectGoMessage& m, HostArtHandle placement,
                    HostArtHandle styleSource, const std::vector<CompoundPath>& regions,
                    bool wrap) {
  if (regions.empty()) return;
  HostArtHandle group = nullptr;
  if (regions.size() > 1 &&
      sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, placement, &group) != 0)
    return;
  // With a style source the shadow takes over its path style but loses the stroke, whose area is
  // part of the region only when strokes cast. Without one it gets a plain fill in the shadow
  // colour.
  HostPathStyle style{};
  if (styleSource) {
    HostBool advanced = 0;
    sAIPathStyle->GetPathStyle(styleSource, &style, &advanced);
    style.strokePaint = 0;
    style.stroke.color.kind = colorkind::kNone;
  } else {
    pluginbase::initNoPaintPathStyle(style);
    style.fillPaint = 1;
    style.fill.color = hostColorOf(p.shadowColor);
  }
  HostPathStyle artStyle{};
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(m.art, &artStyle, &advanced);
  // The note marks the art as a shadow for detachBlockShadows, which moves the parent group along
  // for the consuming kind. It is chosen here, before wrapping can dispose or replace m.art.
  const char* note = p.consumeFill && artStyle.fillPaint ? kConsumingShadowNote : kBlockShadowNote;
  HostArtHandle made = nullptr;
  for (const CompoundPath& region : regions) {
    if (region.subpaths.empty()) continue;
    HostArtHandle art = nullptr;
    // A failed creation ends the loop but keeps the shadows made so far.
    if (createArt(region, hostart::kPlaceBelow, placement, art) != 0 || !art) break;
    if (group) sAIArt->ReorderArt(art, hostart::kPlaceInsideOnBottom, group);
    sAIPathStyle->SetPathStyle(art, &style);
    effectart::setNote(art, note);
    sAIBlendStyle->SetBlendingMode(art, p.blendMode);
    sAIBlendStyle->SetOpacity(art, p.opacity);
    made = art;
  }
  // When no region produced art, the group is still empty and must not stay in the artwork.
  if (!made) {
    if (group) sAIArt->DisposeArt(group);
    return;
  }
  if (!wrap) return;
  HostArtHandle wrapper = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, placement, &wrapper) != 0) return;
  // The art goes on top and the shadow to the bottom, so the shadow stays behind what casts it.
  sAIArt->ReorderArt(placement, hostart::kPlaceInsideOnTop, wrapper);
  sAIArt->ReorderArt(group ? group : made, hostart::kPlaceInsideOnBottom, wrapper);
  // Once its fill is consumed, the art is disposed and only the shadow is left in the wrapper.
  // m.art would then be a dead handle, so it has to be redirected to the wrapper right after.
  if (p.consumeFill && hasFill(m.art)) sAIArt->DisposeArt(m.art);
  m.art = wrapper;
}

namespace {

// One art whose painted region casts the shadow, and whether its fill counts.
struct SourceEntry {
  HostArtHandle art = nullptr;
  bool includeFill = false;
};

// What a group's render gathers before the regions are built.
struct Gathered {
  std::vector<SourceEntry> sources;
  ArtList placed, consumed;
  HostArtHandle styleSource = nullptr;
};

// Measures the work for the time warning: a compound path counts with its collected descendants,
// so one with 12 of them weighs 12, and other art weighs 1.
size_t countPaths(const ArtList& paths) {
  size_t n = 0;
  for (HostArtHandle a : paths) {
    ArtList inner;
    collectDescendants(a, inner, true);
    n += artType(a) == hostart::kCompoundPath ? inner.size() : 1;
  }
  return n;
}

// A clip path counts as painted even when it has no paint of its own.
bool isPainted(HostArtHandle a) { return hasPaint(a) || isClipPathInGroup(a); }

// The sources of painted paths: equal geometries merge into one entry that includes the
// fill when any of them is filled. False when the user cancels.
bool gatherSources(const BlockShadowParams& p, const ArtList& painted, Gathered& g) {
  effectart::Progress progress("QX Block Shadow (preprocessing)");
  // Art whose stroke casts is never merged, because equal paths can still carry strokes of
  // different widths and so cast different outlines.
  auto strokeCasts = [&](HostArtHandle a) { return p.shadowStrokes && hasStroke(a); };
  for (size_t i = 0; i < painted.size(); ++i) {
    HostArtHandle a = painted[i];
    // The first entry can start without the fill flag, since readPaintedPathRegion also looks at
    // the art's own fill.
    if (i == 0) {
      g.sources.push_back({a, false});
      continue;
    }
    if (!progress.step(static_cast<int32_t>(i), static_cast<int32_t>(painted.size()))) return false;
    if (!strokeCasts(a)) {
      auto same = std::find_if(g.sources.begin(), g.sources.end(), [&](const SourceEntry& e) {
        return !strokeCasts(e.art) && sAIArt->ArtsHaveEqualPaths(e.art, a);
      });
      if (same != g.sources.end()) {
        if (hasFill(a)) same->includeFill = true;
        continue;
      }
    }
    g.sources.push_back({a, hasFill(a)});
  }
  return true;
}

// The painted paths of a group's tree; their style source and the paths to consume.
bool gatherPaintedPaths(const BlockShadowParams& p, const ArtList& paths, Gathered& g) {
  ArtList painted;
  std::copy_if(paths.begin(), paths.end(), std::back_inserter(painted), isPainted);
  if (painted.empty()) return false;
  if (p.useArtworkColor) {
    auto filled = std::find_if(painted.begin(), painted.end(), hasFill);
    if (filled != painted.end()) g.styleSource = *filled;
  }
  // Paths are consumed only when every one of them has just a fill and all share one art style; a
  // single stroked or differently styled path keeps the whole group.
  if (p.consumeFill && std::all_of(paths.begin(), paths.end(), hasFillOnly)) {
    bool sameStyles = true;
    HostArtStyleHandle first = nullptr;
    for (HostArtHandle a : paths) {
      HostArtStyleHandle s = nullptr;
      sAIArtStyle->GetArtStyle(a, &s);
      if (!first) first = s;
      sameStyles = sameStyles && s == first;
    }
    if (sameStyles) g.consumed = paths;
  }
  return gatherSources(p, painted, g);
}

// The threshold itself still passes: at 300, a group of 300 paths renders at once and one of 301
// asks first.
bool warnIfLong(OffsetEffectState& state, size_t pathCount) {
  if (!state.showTimeWarning || pathCount <= static_cast<size_t>(state.timeWarningThreshold))
    return true;
  return confirmLongRender(state);
}

// Gathers what a group's shadow is built from; false when nothing is to be made.
bool gatherGroup(OffsetEffectState& state, const BlockShadowParams& p, HostArtHandle group,
                 Gathered& g) {
  collectPlacedArt(group, g.placed);
  const ArtList children = artChildren(group);
  const bool pathChild = std::any_of(children.begin(), children.end(), [](HostArtHandle c) {
    return artType(c) == hostart::kPath || artType(c) == hostart::kCompoundPath;
  });
  if (pathChild) {
    // When the group holds nothing but unpainted paths, the last child alone is the source.
    if (groupChildrenArePaths(group) && groupChildrenUnpainted(group)) {
      g.sources.push_back({children.back(), false});
      return true;
    }
    ArtList paths;
    collectPathArt(group, paths, false, false);
    if (!warnIfLong(state, countPaths(paths))) return false;
    // Placed art is enough to cast a shadow even when no path is painted.
    return gatherPaintedPaths(p, paths, g) || !g.placed.empty();
  }
  ArtList below;
  for (HostArtHandle c : children) collectShadowSourceArt(c, below, false);
  // Asked before any child is disposed below, so declining leaves the group as it was.
  if (!warnIfLong(state, below.size())) return false;
  ArtList kept, unpainted;
  for (auto c = children.rbegin(); c != children.rend(); ++c) {
    ArtList inner;
    collectShadowSourceArt(*c, inner, false);
    (std::any_of(inner.begin(), inner.end(), isPainted) ? kept : unpainted).push_back(*c);
  }
  if (kept.empty()) {
    if (unpainted.empty()) return false;
    const HostArtHandle last = unpainted.front();  // the walk ran from the last child
    // When no child has paint, only the last one is used and its siblings are removed. Its paths
    // cast with equal geometries taken once.
    for (size_t i = 1; i < unpainted.size(); ++i) sAIArt->DisposeArt(unpainted[i]);
    ArtList paths;
    collectShadowSourceArt(last, paths, true);
    effectart::Progress progress("QX Block Shadow (preprocessing)");
    for (size_t i = 0; i < paths.size(); ++i) {
      if (!progress.step(static_cast<int32_t>(i), static_cast<int32_t>(paths.size()))) return false;
      const bool duplicate =
          std::any_of(g.sources.begin(), g.sources.end(), [&](const SourceEntry& e) {
            return sAIArt->ArtsHaveEqualPaths(e.art, paths[i]) != 0;
          });
      if (!duplicate) g.sources.push_back({paths[i], false});
    }
    return true;
  }
  for (HostArtHandle c : unpainted) sAIArt->DisposeArt(c);
  ArtList paths;
  // `kept` was filled from the last child backwards, so walking it in reverse restores the child
  // order. That order decides which filled path becomes the style source.
  for (auto c = kept.rbegin(); c != kept.rend(); ++c) collectPathArt(*c, paths, true, true);
  return gatherPaintedPaths(p, paths, g) || !g.placed.empty();
}

}  // namespace

// Entry point for a render. It returns 0 also when there is nothing to cast or the user cancels,
// so neither is reported to the host as an error.
HostErr runBlockShadowEffect(OffsetEffectState& state, HostLiveEffectGoMessage& m) {
  BlockShadowParams p;
  readBlockShadowParameters(state, p, m.parameters);
  const HostArtHandle art = m.art;
  const int16_t type = artType(art);
  if (type == hostart::kPath || type == hostart::kCompoundPath) {
    int16_t count = 0;
    // A path needs at least two segments to have any extent.
    if (type == hostart::kPath && (sAIPath->GetPathSegmentCount(art, &count) != 0 || count < 2))
      return 0;
    if (isCompoundOfLines(art)) return 0;
    CompoundPath region;
    readPaintedPathRegion(art, false, p, region);
    // A path cannot hold its own shadow, so wrapping is requested and m.art becomes the new group.
    castShadowFromRegion(region, p.useArtworkColor && hasFill(art) ? art : nullptr, p, m, art,
                         true);
    return 0;
  }
  if (type != hostart::kGroup) return 0;
  Gathered g;
  if (!gatherGroup(state, p, art, g)) return 0;
  if (g.sources.empty() && g.placed.empty()) return 0;
  // Read only now because gatherGroup may have disposed some children. The shadow goes below the
  // last remaining one, which keeps it inside the group and makes a wrapper unnecessary.
  const ArtList children = artChildren(art);
  if (children.empty()) return 0;
  const HostArtHandle placement = children.back();
  effectart::Progress progress("QX Block Shadow");
  const auto total = static_cast<int32_t>(g.sources.size() + g.placed.size());
  std::vector<CompoundPath> regions;
  int32_t done = 0;
  for (const SourceEntry& e : g.sources) {
    if (!progress.step(done++, total)) return 0;
    CompoundPath r;
    readPaintedPathRegion(e.art, e.includeFill, p, r);
    if (!r.subpaths.empty()) regions.push_back(std::move(r));
  }
  for (HostArtHandle placed : g.placed) {
    if (!progress.step(done++, total)) return 0;
    CompoundPath r;
    readPlacedArtRegion(placed, r);
    if (!r.subpaths.empty()) regions.push_back(std::move(r));
  }
  if (regions.empty()) return 0;
  const auto count = static_cast<int32_t>(regions.size());
  // Uniting first gives one shadow for the whole group, where separate ones would overlap and show
  // through each other at partial opacity.
  const CompoundPath united = uniteRegions(regions, kShadowBooleanOptions, [&](size_t i) {
    return progress.step(static_cast<int32_t>(i), count);
  });
  castShadowFromRegion(united, g.styleSource, p, m, placement, false);
  // Consumed paths go last: one of them can be the style source or the placement that the cast has
  // just used.
  for (HostArtHandle a : g.consumed) sAIArt->DisposeArt(a);
  return 0;
}

}  // namespace vestora
