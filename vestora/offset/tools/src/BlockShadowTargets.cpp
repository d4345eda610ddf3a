// The Block Shadow tool's vanishing-point handles, its hit test and the cached targets
// with the geometry of their previews (wireframe and fast outline).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "qxgeom/BlockShadow.h"
#include "qxgeom/Boolean.h"
#include "vestora/offset/tools/BlockShadowTool.h"

namespace vestora {

namespace {

using pluginbase::artType;

// Starts the nearest-handle search in hitTest well above ordinary document distances, so the first
// handle within tolerance replaces it.
constexpr double kNoHandle = 999999;
constexpr int16_t kPlacedArt = hostart::kPlaced;

void appendCompoundAnchors(const CompoundPath& path, AnchorLists& out) {
  appendAnchorLists(path, out);
}

// Boxes the anchors and both control points of each, so for a curve the result can be larger than
// the drawn path. The y axis points up here: top takes the largest y and bottom the smallest. A
// path without anchors gives the all-zero rectangle.
qxgeom::RealRect boundsOf(const CompoundPath& path) {
  qxgeom::RealRect r{};
  bool first = true;
  for (const BezierSubpath& s : path.subpaths)
    for (const qxgeom::BezierAnchor& a : s.anchors)
      for (const GeomPoint& p : {a.in, a.point, a.out}) {
        // The first point seeds all four sides, because starting from zeros would pull the origin
        // into the box. Points (10, 20) and (30, 5) give left 10, top 20, right 30 and bottom 5.
        if (first) r = {p.x, p.y, p.x, p.y}, first = false;
        r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
        r.top = std::max(r.top, p.y), r.bottom = std::min(r.bottom, p.y);
      }
  return r;
}

}  // namespace

// Resets what decides whether there is a hit. The point and the instance keep their old values, so
// read instance only while hasInstance is true and point only while art is set.
void BlockShadowHit::clear() {
  art = target = nullptr;
  kind = 0;
  complex = member = handle = hasInstance = false;
}

// ---- Coordinates ----

GeomPoint BlockShadowTool::storedToArtwork(double x, double y) const {
  // Vanishing points are stored in the host's hard coordinates while the tool works in soft ones.
  // Since soft starts as a copy of hard, the numbers pass through unchanged without the suite.
  const HostRealPoint hard{x, y};
  HostRealPoint soft = hard;
  if (context_.suites.hardSoft) context_.suites.hardSoft->SoftenPoint(&hard, &soft);
  return toGeom(soft);
}

// The inverse of storedToArtwork. Both results are written with or without the suite.
void BlockShadowTool::artworkToStored(const GeomPoint& p, double& x, double& y) const {
  const HostRealPoint soft = toHost(p);
  HostRealPoint hard = soft;
  if (context_.suites.hardSoft) context_.suites.hardSoft->HardenPoint(&soft, &hard);
  x = hard.h;
  y = hard.v;
}

// ---- Handles ----

void BlockShadowTool::rebuildHandles() {
  // Only the first instance on an art gives a handle, and only when its vanishing point is fixed.
  // The list is built anew, so an index into handles_ taken before the call may no longer mean the
  // same entry.
  handles_.clear();
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArtSet(set, count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    // Art that cannot be indexed is skipped without ending the loop. Without the readInstances
    // link the list stays empty.
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !links_.readInstances) continue;
    const std::vector<BlockShadowParams> all = links_.readInstances(art);
    if (!all.empty() && all.front().fixedVP)
      handles_.push_back({art, storedToArtwork(all.front().vpX, all.front().vpY)});
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
}

// Returns the index that mouseDown keeps in activeHandle_. Art already in the list has its point
// moved in place, so it never gets a second handle here; otherwise one is appended.
int32_t BlockShadowTool::updateHandle(HostArtHandle art, const BlockShadowParams& p) {
  const GeomPoint point = storedToArtwork(p.vpX, p.vpY);
  for (size_t i = 0; i < handles_.size(); ++i)
    if (handles_[i].art == art) {
      handles_[i].point = point;
      return static_cast<int32_t>(i);
    }
  handles_.push_back({art, point});
  return static_cast<int32_t>(handles_.size() - 1);
}

void BlockShadowTool::invalidateAroundPoint(const GeomPoint& point) {
  const qxshared::ViewState& view = *context_.view;
  HostViewPoint v{};
  const HostRealPoint a = toHost(point);
  sAIDocumentView->FixedArtworkPointToViewPoint(view.currentView, &a, &v);
  // Half the side of the repainted square in view pixels: 9 scaled with the interface plus a fixed
  // 9. A scale of 1 gives 18; at 1.5 the product 13.5 is cut to 13 and gives 22.
  const int32_t h = static_cast<int32_t>(9 * context_.uiScale) + 9;
  const HostViewRect r{v.h - h, v.v - h, v.h + h, v.v + h};
  sAIAnnotator->InvalAnnotationRect(view.currentView, &r);
}

namespace {

// The current view's bounds grown by 9 view pixels, in artwork units.
HostRealRect visibleArea(const qxshared::ViewState& view) {
  HostRealRect b{};
  sAIDocumentView->GetDocumentViewBounds(view.currentView, &b);
  // Dividing by the zoom turns view pixels into artwork units: at a zoom of 2 the 9 pixels are 4.5
  // units. The margin lets a handle centred just outside the view still be repainted where it
  // reaches in.
  return qxshared::inflateRect(b, 9 / currentZoom(view));
}

bool inside(const HostRealRect& r, const GeomPoint& p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top;
}

}  // namespace

// With onlyActive set, an activeHandle_ of -1 matches no handle and nothing is repainted. A moved
// handle needs this call before and after the move, as in mouseDrag, so that the old place is
// redrawn as well.
void BlockShadowTool::invalidateHandles(bool onlyActive) {
  const HostRealRect area = visibleArea(*context_.view);
  for (size_t i = 0; i < handles_.size(); ++i) {
    if (onlyActive && static_cast<int32_t>(i) != activeHandle_) continue;
    if (inside(area, handles_[i].point)) invalidateAroundPoint(handles_[i].point);
  }
}

// Works from parameters, not from handles_, so it also reaches a vanishing point that has no
// handle in the list.
void BlockShadowTool::invalidateVanishingPointOf(const BlockShadowParams& p) {
  const GeomPoint point = storedToArtwork(p.vpX, p.vpY);
  if (inside(visibleArea(*context_.view), point)) invalidateAroundPoint(point);
}

// ---- Hit test ----

void BlockShadowTool::hitTest(GeomPoint& out, const GeomPoint& cursor, BlockShadowHit& h) {
  // The caller passes a cleared hit: this method only ever sets the handle flag, and a stale one
  // would skip the path and artwork tests below. When nothing is hit, out stays at the cursor.
  out = cursor;
  // The reach is fixed in view pixels, so in artwork units it shrinks as the zoom grows; 4 pixels
  // would be 2 units at a zoom of 2.
  const double tolerance = kToolHitPixels / currentZoom(*context_.view);
  double best = kNoHandle;
  for (const VanishingPointHandle& handle : handles_) {
    const double d = pointDistance(handle.point, cursor);
    if (d < tolerance && d < best) {
      best = d;
      h.art = handle.art;
      // For other hits kind holds an art type; -1 tells a handle apart from them.
      h.kind = -1;
      h.handle = true;
      h.point = handle.point;
    }
  }
  // A handle in reach wins over the artwork beneath it. Next comes the tool's path index, and the
  // host's own hit test is asked only when the index finds nothing.
  if (h.handle) {
    out = h.point;
  } else {
    PathHit hit;
    if (index_.hitTest(context_, cursor, tolerance, {}, false, hit)) {
      h.art = hit.art;
      h.kind = hostart::kPath;
      h.point = out = hit.point;
    } else if (const HostHitTestSuite* hs = context_.suites.hitTest) {
      const HostRealPoint at = toHost(cursor);
      HostHitRef ref = nullptr;
      HostBool isHit = 0;
      if (hs->HitTestEx(nullptr, &at, kToolHitPixels, kHostHitPathParts, &ref) == 0)
        hs->IsHit(ref, &isHit);
      // The first query looks at path parts only. If it misses, its reference is released before
      // the variable is reused, or it would leak, and the second query takes hits of every sort.
      if (!isHit) {
        if (ref) hs->Release(ref);
        ref = nullptr;
        if (hs->HitTestEx(nullptr, &at, kToolHitPixels, kHostHitAll, &ref) == 0)
          hs->IsHit(ref, &isHit);
      }
      HostArtHandle art = nullptr;
      if (isHit && hs->GetArt(ref, &art) == 0) {
        const int16_t type = artType(art);
        int32_t part = kHostHitNothing;
        hs->GetType(ref, &part);
        int16_t segments = 0;
        if (type == hostart::kPath) sAIPath->GetPathSegmentCount(art, &segments);
        const bool pathLike = type == hostart::kPath || type == hostart::kCompoundPath;
        // On a plain path an anchor or segment counts only if the path has at least two points, so
        // a single stray point is not picked that way. A fill hit on a path or compound path is
        // accepted without that check, as are groups, placed art, text frames and symbols on
        // whatever part was hit.
        const bool accepted = (pathLike && (((part == kHostHitAnchor || part == kHostHitSegment) &&
                                             (type != hostart::kPath || segments >= 2)) ||
                                            part == kHostHitFill)) ||
                              type == hostart::kGroup || type == kPlacedArt ||
                              type == kTextFrameArt || type == hostart::kSymbol;
        if (accepted) {
          // Starts at the cursor, which remains the hit point if the host supplies none.
          HostRealPoint point = at;
          hs->GetPoint(ref, &point);
          h.art = art;
          h.kind = type;
          h.point = out = toGeom(point);
        }
      }
      if (ref) hs->Release(ref);
    }
  }
  resolveTarget(h);
}

// Moves the hit from the art under the cursor to the art that the effect belongs on, so h.art can
// differ afterwards from what hitTest stored. Only the first instance is read, which is the one
// mouseUp writes back at position 0.
void BlockShadowTool::resolveTarget(BlockShadowHit& h) {
  h.target = nullptr;
  if (!h.art) return;
  const EffectTarget t = resolveEffectTarget(h.art);
  h.art = t.art;
  h.target = t.target;
  h.member = t.member;
  if (carriesEffect(h.target) && links_.readInstances) {
    const std::vector<BlockShadowParams> all = links_.readInstances(h.target);
    if (!all.empty()) {
      h.hasInstance = true;
      h.instance = all.front();
    }
  }
  // Hovering over such a target uses the fast outline only, and mouseUp asks the user before it
  // applies the shadow.
  h.complex = isOrHoldsNibwaveArt(links_.effectTargets, h.target);
}

// ---- Colours ----

namespace {

// A null entry is no match, so callers can pass on what the parser filled in without checking it
// first.
bool isEffect(HostParserLiveEffect entry, HostLiveEffectHandle effect) {
  HostLiveEffectHandle h = nullptr;
  return entry && sAIArtStyleParser->GetLiveEffectHandle(entry, &h) == 0 && h == effect;
}

}  // namespace

// Looks for the paint field that holds the effect and takes its fill colour. An effect placed
// ahead of the paint fields, or in a field that is not a fill, gives kColorNone. If the effect is
// not found the kind stays kColorNotComputed, which trackCursor reads as the signal to try
// findArtworkShadowColor.
void findBlockShadowFillColor(HostArtHandle art, HostLiveEffectHandle effect, HostColor& out) {
  out.kind = kColorNotComputed;
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.hasEffects()) return;
  const HostStyleParser p = style.parser();
  for (int32_t i = 0; i < sAIArtStyleParser->CountPreEffects(p); ++i) {
    HostParserLiveEffect entry = nullptr;
    sAIArtStyleParser->GetNthPreEffect(p, i, &entry);
    if (isEffect(entry, effect)) {
      out.kind = kColorNone;
      return;
    }
  }
  for (int32_t f = 0; f < sAIArtStyleParser->CountPaintFields(p); ++f) {
    HostParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(p, f, &field) != 0 || !field) continue;
    for (int32_t e = 0; e < sAIArtStyleParser->CountEffectsOfPaintField(field); ++e) {
      HostParserLiveEffect entry = nullptr;
      sAIArtStyleParser->GetNthEffectOfPaintField(field, e, &entry);
      if (!isEffect(entry, effect)) continue;
      HostFillStyle fill{};
      if (sAIArtStyleParser->IsFill(field) &&
          sAIArtStyleParser->GetFill(field, &fill, nullptr) == 0)
        out = fill.color;
      else out.kind = kColorNone;
      return;
    }
  }
}

// Searches for a usable fill, going into a group's children before the group's own style. Text and
// symbols have to be outlined first, which needs the suites; with a null pointer they end as
// kColorNone.
void findArtworkShadowColor(HostArtHandle art, HostColor& out, const ToolHostSuites* suites) {
  out.kind = kColorNone;
  const int16_t type = artType(art);
  if (type == hostart::kGroup) {
    for (HostArtHandle child : pluginbase::artChildren(art)) {
      if (isUnpaintedArt(child)) continue;
      findArtworkShadowColor(child, out, suites);
      // The first child with a colour settles the matter, so the order of the children decides
      // between several colours.
      if (out.kind != kColorNone) return;
    }
  }
  if (suites != nullptr && (type == kTextFrameArt || type == hostart::kSymbol)) {
    // The glyphs of outlined text carry the characters' paint; an expanded symbol its art's.
    visitOutlineArt(*suites, art,
                    [&](HostArtHandle plain) { findArtworkShadowColor(plain, out, suites); });
    return;
  }
  if (type != hostart::kGroup && type != hostart::kPath && type != hostart::kCompoundPath) return;
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parseable()) return;
  for (int32_t f = 0; f < sAIArtStyleParser->CountPaintFields(style.parser()); ++f) {
    HostParserPaintField field = nullptr;
    HostFillStyle fill{};
    // Strokes and empty fills are passed over: a stroke field followed by a red fill gives red.
    if (sAIArtStyleParser->GetNthPaintField(style.parser(), f, &field) == 0 && field &&
        sAIArtStyleParser->IsFill(field) &&
        sAIArtStyleParser->GetFill(field, &fill, nullptr) == 0 && fill.color.kind != kColorNone) {
      out = fill.color;
      return;
    }
  }
}

// ---- Targets ----

int32_t BlockShadowTool::findTarget(HostArtHandle art) const {
  // The index, or -1 for art that is not cached. It stays good only as long as targets_ is not
  // cleared or rebuilt.
  for (size_t i = 0; i < targets_.size(); ++i)
    if (targets_[i].art == art) return static_cast<int32_t>(i);
  return -1;
}

namespace {

int32_t findOrCreate(std::vector<BlockShadowToolTarget>& targets, const BlockShadowHit& h,
                     int32_t index) {
  // An existing entry is returned untouched, even when the hit now carries other parameters;
  // refreshTargetParameters is what renews those.
  if (index >= 0) return index;
  BlockShadowToolTarget t;
  t.art = h.target;
  t.hasInstance = h.hasInstance;
  if (h.hasInstance) t.instance = h.instance;
  t.unionOutline.fillRule = qxgeom::FillRule::evenOdd;
  t.artworkColor.kind = kColorNotComputed;
  // Appending may move the whole vector, so callers take their reference to an entry after this
  // call, not before.
  targets.push_back(std::move(t));
  return static_cast<int32_t>(targets.size() - 1);
}

}  // namespace

// Gathers the bare anchor lists that the fast outline moves around. Groups are followed through
// their effect targets, clip masks are left out, and types with no branch of their own are opened
// by visitOutlineParts and come back here piece by piece.
void BlockShadowTool::collectOutline(HostArtHandle art, AnchorLists& out) {
  const int16_t type = artType(art);
  if (type == hostart::kGroup) {
    for (HostArtHandle m : effectTargetsOf(links_.effectTargets, art)) collectOutline(m, out);
  } else if (type == hostart::kPath) {
    if (!pluginbase::isClipMaskPath(art)) appendPathArtSegments(art, out);
  } else if (type == hostart::kCompoundPath) {
    if (pluginbase::isClipMaskPath(art)) return;
    ArtList paths;
    collectCompoundMemberPaths(art, paths);
    for (HostArtHandle p : paths) appendPathArtSegments(p, out);
  } else if (type == kPlacedArt || type == hostart::kRaster) {
    std::vector<qxgeom::BezierAnchor> anchors;
    placedArtOutline(art, anchors);
    std::vector<PathSegmentRecord> list;
    for (const qxgeom::BezierAnchor& a : anchors) list.push_back({a.point, a.in, a.out, 1});
    out.push_back(std::move(list));
  } else {
    visitOutlineParts(context_.suites, links_.effectTargets, art,
                      [&](HostArtHandle part) { collectOutline(part, out); });
  }
}

int32_t BlockShadowTool::buildOutline(const BlockShadowHit& h) {
  const int32_t index = findOrCreate(targets_, h, findTarget(h.target));
  BlockShadowToolTarget& t = targets_[static_cast<size_t>(index)];
  // A filled outline is reused, which makes repeated calls cheap; art that yields no anchors is
  // collected again each time. The stamp records the state of the art that the lists belong to,
  // for dropStaleGeometry to compare.
  if (t.outline.empty()) {
    collectOutline(t.art, t.outline);
    t.stamp = artTimeStamp(t.art);
  }
  return index;
}

// Collects closed or open regions for the shadow geometry, where collectOutline gives plain anchor
// lists. With paintedOnly set, paths without paint are dropped; buildGeometry turns it off when
// the target itself is unpainted, since nothing might be left to cast.
void BlockShadowTool::collectCasting(HostArtHandle art, const BlockShadowParams& p,
                                     bool paintedOnly, std::vector<CompoundPath>& out) {
  const int16_t type = artType(art);
  if (type == hostart::kGroup) {
    for (HostArtHandle child : pluginbase::artChildren(art))
      collectCasting(child, p, paintedOnly, out);
  } else if (type == kPlacedArt) {
    std::vector<qxgeom::BezierAnchor> anchors;
    placedArtOutline(art, anchors);
    CompoundPath region;
    // The outline ends with its first corner again. As the subpath is marked closed, that repeat
    // has to go or it would add an edge of zero length: five points become four. With fewer than
    // two points the region stays empty.
    if (anchors.size() > 1) {
      anchors.pop_back();  // the repeated first corner
      region.subpaths.push_back({anchors, true});
    }
    out.push_back(std::move(region));
  } else if (type == hostart::kPath || type == hostart::kCompoundPath) {
    if (pluginbase::isClipMaskPath(art) || pluginbase::isGuidePath(art)) return;
    if (paintedOnly && !pluginbase::hasPaint(art)) return;
    CompoundPath region;
    region.fillRule = qxgeom::FillRule::evenOdd;
    // The link receives the parameters, so the region can depend on them as well as on the art.
    // Without the link the art's own geometry is used.
    if (links_.castingRegion) links_.castingRegion(art, p, region);
    else readArtIntoCompoundPath(art, region, false);
    out.push_back(std::move(region));
  } else if (type == kTextFrameArt || type == hostart::kSymbol) {
    // Text and symbols cast from their plain form; their strokes are outlined there.
    visitOutlineArt(context_.suites, art,
                    [&](HostArtHandle plain) { collectCasting(plain, p, paintedOnly, out); });
  }
}

int32_t BlockShadowTool::buildGeometry(const BlockShadowHit& h, bool useOwnParameters) {
  const int32_t index = findOrCreate(targets_, h, findTarget(h.target));
  BlockShadowToolTarget& t = targets_[static_cast<size_t>(index)];
  // Unlike the outline, this is rebuilt on each call, because a changed parameter can alter the
  // regions while the art stays the same.
  t.casting.clear();
  const BlockShadowParams& p = useOwnParameters && h.hasInstance ? h.instance : panel_;
  collectCasting(t.art, p, !isUnpaintedArt(t.art), t.casting);
  t.unionOutline = {};
  t.unionOutline.fillRule = qxgeom::FillRule::evenOdd;
  if (!t.casting.empty()) {
    t.unionOutline = t.casting.front();
    for (size_t i = 1; i < t.casting.size(); ++i) {
      // Uniting a shape with an identical one changes nothing, so the boolean operation is spared.
      if (t.unionOutline.equals(t.casting[i])) continue;
      CompoundPath united;
      (void)qxgeom::booleanPaths(united, t.unionOutline, t.casting[i],
                                 qxgeom::BooleanOperation::unite, 2);
      t.unionOutline = std::move(united);
    }
    for (const CompoundPath& c : t.casting)
      for (const BezierSubpath& s : c.subpaths)
        if (!s.closed) t.unionOutline.subpaths.push_back(s);
    const qxgeom::RealRect b = boundsOf(t.unionOutline);
    // The point about which computeFastOutline scales and from which mouseDown measures the grab
    // offset. It is not updated when nothing casts.
    t.centre = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }
  t.stamp = artTimeStamp(t.art);
  return index;
}

// Builds the preview for types 0 and 1 from unionOutline, so buildGeometry must have run for this
// art. For art that is not cached it records processed_ and does nothing else.
void BlockShadowTool::computeWireframe(HostArtHandle art, bool useOwnParameters) {
  processed_ = art;
  const int32_t index = findTarget(art);
  if (index < 0) return;
  BlockShadowToolTarget& t = targets_[static_cast<size_t>(index)];
  t.preview.clear();
  const BlockShadowParams& p = useOwnParameters && t.hasInstance ? t.instance : panel_;
  // With a gap of 1 the inner copy below would be as far away as the shadow's end and leave
  // nothing, so the preview stays empty.
  if (p.useGap && p.gapValue == 1) return;
  double s = p.scale;
  GeomPoint v;
  // A fixed vanishing point only needs converting; otherwise it follows from angle and length. The
  // angle is passed in radians and a quarter turn back, so 90 degrees in the panel becomes 0.
  if (p.fixedVP) v = storedToArtwork(p.vpX, p.vpY);
  else
    v = qxgeom::computeVanishingPoint(t.unionOutline, (p.angle - 90) * std::numbers::pi / 180,
                                      p.length, s);
  CompoundPath r = qxgeom::buildBlockShadow(t.unionOutline, v, s);
  // Cuts an inner copy of the art, at scale g, out of the shadow. Type 0 does this even without a
  // gap, while type 1 keeps the whole shape unless a gap is set.
  if (prefs_.previewType == 0 || (p.useGap && p.gapValue > 0)) {
    double f = 0;
    // The share of the shadow's depth to cut away. Without a gap it is half a view pixel measured
    // against the length: at zoom 2 and length 100 that is 0.5 / 200 = 0.0025.
    if (p.useGap && p.gapValue != 0) f = p.gapValue;
    else if (p.length > 0) f = 0.5 / (currentZoom(*context_.view) * p.length);
    // Goes from 1 towards s by the share f: with f = 0.2, a scale of 0.5 gives 0.9 and a scale of
    // 2 gives 1.2.
    double g = s < 1 ? 1 - (1 - s) * f : (s - 1) * f + 1;
    if (p.length < 5 && s < 1 && !p.useGap) g = 1.000001;
    const CompoundPath inner = qxgeom::buildBlockShadow(t.unionOutline, v, g);
    if (r.equals(inner)) {
      r = {};
    } else {
      CompoundPath difference;
      (void)qxgeom::booleanPaths(difference, r, inner, qxgeom::BooleanOperation::subtract, 6);
      r = std::move(difference);
    }
  }
  appendCompoundAnchors(r, t.preview);
}

void BlockShadowTool::computeFastOutline(HostArtHandle art, bool useOwnParameters) {
  processed_ = art;
  const int32_t index = findTarget(art);
  if (index < 0) return;
  BlockShadowToolTarget& t = targets_[static_cast<size_t>(index)];
  // Works on a copy, so the cached outline stays in place for the next call, and needs no boolean
  // operations.
  t.preview = t.outline;
  const BlockShadowParams& p = useOwnParameters && t.hasInstance ? t.instance : panel_;
  const double s = p.scale;
  GeomPoint d;
  if (p.fixedVP) {
    const GeomPoint v = storedToArtwork(p.vpX, p.vpY);
    // The offset that makes scaling about the centre equal to scaling about v. With the centre at
    // x = 0, v at 100 and s = 0.5, d.x is 50; a point at 10 goes to 5 + 50 = 55, halfway between
    // 10 and 100.
    d = {(v.x - t.centre.x) * (1 - s), (v.y - t.centre.y) * (1 - s)};
  } else {
    const double a = p.angle * std::numbers::pi / 180;
    d = {p.length * std::cos(a), p.length * std::sin(a)};
  }
  auto move = [&](GeomPoint& q) {
    if (s == 1) q = {q.x + d.x, q.y + d.y};
    else q = {s * (q.x - t.centre.x) + t.centre.x + d.x, s * (q.y - t.centre.y) + t.centre.y + d.y};
  };
  for (auto& list : t.preview)
    for (PathSegmentRecord& seg : list) move(seg.point), move(seg.in), move(seg.out);
}

// Type 2 draws from the outline alone, the others need the casting regions too. Unknown art may be
// passed straight from findTarget, since its -1 gives false.
bool BlockShadowTool::targetHasPreviewData(int32_t index, int32_t type) const {
  if (index < 0 || static_cast<size_t>(index) >= targets_.size()) return false;
  const BlockShadowToolTarget& t = targets_[static_cast<size_t>(index)];
  if (type == 2) return !t.outline.empty();
  return !t.casting.empty() && !t.outline.empty();
}

// Drops only the derived shapes. Outlines and casting regions stay, so the next hover has just the
// preview to compute.
void BlockShadowTool::clearPreviews() {
  for (BlockShadowToolTarget& t : targets_) t.preview.clear();
}

void BlockShadowTool::clearTargetPreview(HostArtHandle art) {
  if (const int32_t i = findTarget(art); i >= 0) targets_[static_cast<size_t>(i)].preview.clear();
}

void BlockShadowTool::clearPreviewsOfNewTargets() {
  for (BlockShadowToolTarget& t : targets_)
    if (!t.hasInstance) t.preview.clear();
}

void BlockShadowTool::dropStaleGeometry() {
  for (BlockShadowToolTarget& t : targets_) {
    const uint32_t stamp = artTimeStamp(t.art);
    // A difference of up to two is tolerated: with a stored stamp of 100, a stamp of 102 keeps the
    // geometry and 103 drops it. Emptying the outline and casting is what makes
    // targetHasPreviewData ask for a rebuild.
    if (stamp > t.stamp + 2) {
      t.outline.clear();
      t.casting.clear();
      t.unionOutline = {};
      t.preview.clear();
      // The paint may have changed together with the shape, so the colour is looked up again on
      // the next hover that needs it.
      t.artworkColor.kind = kColorNotComputed;
      t.stamp = stamp;
    } else if (!t.hasInstance) {
      t.preview.clear();
    }
  }
}

// Brings the cached parameters in line with the art after a write. If no instance is found the
// entry is left alone. The preview goes because it was computed from the former values.
void BlockShadowTool::refreshTargetParameters(HostArtHandle art) {
  const int32_t i = findTarget(art);
  if (i < 0 || !links_.readInstances) return;
  const std::vector<BlockShadowParams> all = links_.readInstances(art);
  if (all.empty()) return;
  BlockShadowToolTarget& t = targets_[static_cast<size_t>(i)];
  t.instance = all.front();
  t.preview.clear();
}

}  // namespace vestora
