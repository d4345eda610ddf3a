#include "vestora/curvature/effect/CurvatureVisualizerEffect.h"

#include <bit>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/TextHelpers.h"
#include "vestora/curvature/effect/CurvatureSampling.h"
#include "vestora/curvature/effect/CurvatureVisualizerNames.h"
#include "vestora/helpers/ArtCollection.h"
#include "vestora/helpers/ArtNotes.h"
#include "vestora/helpers/PathConversion.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

// One polygon as a closed path of corner points, on top inside `container`, with the
// polygons' note (one host string for the whole comb).
HostArtHandle newCurvaturePolygon(const CurvaturePolygon& polygon, HostArtHandle container,
                                  HostUnicodeString note) {
  HostArtHandle path = nullptr;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, container, &path) != 0)
    return nullptr;
  HostPathSegment segments[4];
  for (int32_t i = 0; i < polygon.count; ++i) {
    const HostRealPoint p{polygon.points[static_cast<size_t>(i)].x,
                          polygon.points[static_cast<size_t>(i)].y};
    segments[i] = {p, p, p, 1};
  }
  const auto n = static_cast<int16_t>(polygon.count);
  sAIPath->SetPathSegmentCount(path, n);
  sAIPath->SetPathSegments(path, 0, n, segments);
  sAIPath->SetPathClosed(path, 1);
  sAIArt->SetNote(path, note);
  return path;
}


namespace {

using Params = CurvatureVisualizerParams;
using pluginbase::artChildren;
using pluginbase::artType;

constexpr int32_t kAbove = 0, kReplace = 1, kBelow = 2;

CurvatureSampling samplingOf(const Params& p) {
  return {p.scale, p.limitLength != 0, p.limitLengthVal, p.quality};
}

// The paths of a compound path in tree order.
void collectPathsInTree(HostArtHandle root, ArtList& out) {
  for (HostArtHandle child : artChildren(root)) {
    const int16_t type = artType(child);
    if (type == hostart::kPath) out.push_back(child);
    else if (type == hostart::kGroup || type == hostart::kCompoundPath)
      collectPathsInTree(child, out);
  }
}

// Fills each polygon of one path with its colour of the scheme.
void colourPolygons(const Params& p, const std::vector<HostArtHandle>& arts,
                    const std::vector<double>& values) {
  const std::vector<double> positions =
      schemePositions(values, p.colorAbsolute != 0, p.colorAbsoluteVal);
  HostPathStyle style{};
  pluginbase::initNoPaintPathStyle(style);
  style.fillPaint = 1;
  style.strokePaint = 0;
  for (size_t i = 0; i < arts.size(); ++i) {
    const ParamColor colour = p.colorScheme.paintAt(positions[i]);
    // A custom colour that is known only by its name has no handle to paint with: its
    // process equivalent stands in.
    colour.toAIColor(style.fill.color, colour.customColor == pluginbase::kUnresolvedCustomColor);
    sAIPathStyle->SetPathStyle(arts[i], &style);
  }
}

// The polygons of one path inside `group` (or its subgroups), coloured.
void visualizePath(const Params& p, HostArtHandle path, HostArtHandle group,
                   HostUnicodeString note) {
  std::vector<CubicBezier> cubics;
  getPathBeziers(path, cubics, true);
  std::vector<CurvaturePiece> pieces;
  for (size_t i = 0; i < cubics.size(); ++i)
    splitAtInflections(cubics[i], static_cast<int32_t>(i), pieces);
  const CurvatureSampling sampling = samplingOf(p);
  std::vector<HostArtHandle> arts;
  std::vector<double> values;
  std::vector<CurvaturePolygon> polygons;
  HostArtHandle container = group;
  int32_t lastSegment = -1;
  for (const CurvaturePiece& piece : pieces) {
    if (p.grouping && piece.segment != lastSegment) {
      HostArtHandle sub = nullptr;
      if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnTop, group, &sub) == 0) {
        sAIBlendStyle->SetOpacity(sub, p.opacity);
        container = sub;
      }
    }
    lastSegment = piece.segment;
    polygons.clear();
    sampleCurvaturePiece(piece.cubic, sampling, polygons);
    for (const CurvaturePolygon& polygon : polygons) {
      if (HostArtHandle made = newCurvaturePolygon(polygon, container, note)) {
        arts.push_back(made);
        values.push_back(polygon.value);
      }
    }
  }
  colourPolygons(p, arts, values);
}

bool fewerThanTwoAnchors(HostArtHandle path) {
  int16_t count = 0;
  return sAIPath->GetPathSegmentCount(path, &count) != 0 || count < 2;
}

// A digest that art with equal paths shares: the kind, closedness, anchor count and every
// coordinate (a zero of either sign read alike, as equality reads it); compound paths digest
// their paths in order. Art with different digests can never have equal paths.
uint64_t pathDigest(HostArtHandle art) {
  uint64_t h = 0x84222325cbf29ce4ULL;
  const auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ULL + (h >> 29); };
  const auto mixReal = [&mix](double v) { mix(std::bit_cast<uint64_t>(v == 0 ? 0.0 : v)); };
  const int16_t type = artType(art);
  mix(static_cast<uint64_t>(type));
  if (type == hostart::kPath) {
    int16_t count = 0;
    HostBool closed = 0;
    if (sAIPath->GetPathSegmentCount(art, &count) != 0 || count < 0) return h;
    sAIPath->GetPathClosed(art, &closed);
    mix(static_cast<uint64_t>(count));
    mix(closed ? 1 : 0);
    std::vector<HostPathSegment> segments(static_cast<size_t>(count));
    if (count > 0 && sAIPath->GetPathSegments(art, 0, count, segments.data()) != 0) return h;
    for (const HostPathSegment& s : segments)
      for (const HostRealPoint& q : {s.p, s.in, s.out}) {
        mixReal(q.h);
        mixReal(q.v);
      }
  } else if (type == hostart::kCompoundPath) {
    for (HostArtHandle child : artChildren(art)) mix(pathDigest(child));
  }
  return h;
}

// The group's paths, without earlier combs and without a path equal to one kept before it;
// only paths of one digest are compared, so the pass stays near linear on a large group.
ArtList distinctPaths(HostArtHandle input) {
  ArtList candidates, kept;
  collectPathArt(input, candidates, true, true);
  std::unordered_map<uint64_t, ArtList> keptByDigest;
  for (HostArtHandle art : candidates) {
    if (artNoteIs(art, kCurvaturePolygonNote)) continue;
    ArtList& alike = keptByDigest[pathDigest(art)];
    bool duplicate = false;
    for (HostArtHandle earlier : alike)
      if (sAIArt->ArtsHaveEqualPaths(art, earlier)) duplicate = true;
    if (duplicate) continue;
    alike.push_back(art);
    kept.push_back(art);
  }
  return kept;
}

void renderGroup(const Params& p, HostLiveEffectGoMessage& m) {
  const HostArtHandle input = m.art;
  const ArtList kept = distinctPaths(input);
  ArtList groups;
  for (HostArtHandle art : kept)
    if (HostArtHandle g = curvatureVisualizerArt(p, m, art, input, false)) groups.push_back(g);
  HostArtHandle wrapper = nullptr;
  const int16_t order = p.positioning == kAbove ? hostart::kPlaceAbove : hostart::kPlaceBelow;
  if (sAIArt->NewArt(hostart::kGroup, order, input, &wrapper) != 0) return;
  if (p.positioning == kReplace) sAIArt->DisposeArt(input);
  else
    sAIArt->ReorderArt(
        input, p.positioning == kAbove ? hostart::kPlaceInsideOnBottom : hostart::kPlaceInsideOnTop,
        wrapper);
  for (HostArtHandle g : groups)
    sAIArt->ReorderArt(
        g, p.positioning == kAbove ? hostart::kPlaceInsideOnTop : hostart::kPlaceInsideOnBottom,
        wrapper);
  m.art = wrapper;
}

}  // namespace

HostArtHandle curvatureVisualizerArt(const Params& p, HostLiveEffectGoMessage& m, HostArtHandle art,
                                     HostArtHandle siblingArt, bool top) {
  if (!siblingArt) return nullptr;
  HostArtHandle group = nullptr;
  const int16_t order = p.positioning == kAbove ? hostart::kPlaceAbove : hostart::kPlaceBelow;
  if (sAIArt->NewArt(hostart::kGroup, order, siblingArt, &group) != 0) return nullptr;
  ArtList paths;
  if (artType(art) == hostart::kPath) paths.push_back(art);
  else collectPathsInTree(art, paths);
  // The group's opacity stands for all its polygons unless each segment's subgroup has it.
  if (!p.grouping) sAIBlendStyle->SetOpacity(group, p.opacity);
  setArtNote(group, kCurvatureGroupNote);
  const pluginbase::HostString note = pluginbase::HostString::fromPlatform(kCurvaturePolygonNote);
  for (HostArtHandle path : paths) visualizePath(p, path, group, note.get());
  if (top) {
    HostArtHandle wrapper = nullptr;
    if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, siblingArt, &wrapper) == 0) {
      sAIArt->ReorderArt(siblingArt, hostart::kPlaceInsideOnTop, wrapper);
      sAIArt->ReorderArt(group,
                         p.positioning == kAbove ? hostart::kPlaceInsideOnTop
                                                 : hostart::kPlaceInsideOnBottom,
                         wrapper);
      if (p.positioning == kReplace) sAIArt->DisposeArt(m.art);
      m.art = wrapper;
    }
  }
  return group;
}

HostErr runCurvatureVisualizerEffect(const CurvatureVisualizerState& state,
                                     HostLiveEffectGoMessage& m) {
  Params p;
  readCurvatureVisualizerParameters(state, p, m.parameters);
  switch (artType(m.art)) {
    case hostart::kPath:
      if (!fewerThanTwoAnchors(m.art)) curvatureVisualizerArt(p, m, m.art, m.art, true);
      break;
    case hostart::kCompoundPath:
      if (!isCompoundOfLines(m.art)) curvatureVisualizerArt(p, m, m.art, m.art, true);
      break;
    case hostart::kGroup: renderGroup(p, m); break;
    default: break;
  }
  return 0;
}

}  // namespace vestora
