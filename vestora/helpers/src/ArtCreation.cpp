/*
 * Moves path data between compound paths and the host's art objects. createArt turns subpaths into
 * segment records and writes them through the host suites, and createPathArtFromSubpath wraps a
 * lone subpath so that it takes the same route. toHostSegmentLists starts from the same records
 * but yields plain geometry lists and creates no art. clipByArt goes the other way and reads art
 * back as regions to clip with.
 */
#include "vestora/helpers/ArtCreation.h"

#include <cmath>

#include "plugin_base/ProductSuites.h"
#include "qxgeom/Clipping.h"
#include "qxgeom/Plane.h"
#include "vestora/helpers/PathConversion.h"

namespace vestora {

namespace {

constexpr double kCornerTolerance = 1.0 / (1 << 23);

HostRealPoint toHost(const qxgeom::GeomPoint& p) { return {p.x, p.y}; }
qxgeom::GeomPoint fromHost(const HostRealPoint& p) { return {p.h, p.v}; }

// The new art's style: the host's initial path style with the fill rule's even-odd flag.
HostErr applyFillRule(HostArtHandle art, bool evenOdd) {
  HostPathStyle style{};
  if (HostErr err = sAIPathStyle->GetInitialPathStyle(&style)) return err;
  style.evenOdd = evenOdd;
  return sAIPathStyle->SetPathStyle(art, &style);
}

}  // namespace

std::vector<HostPathSegment> hostSegmentRecords(const BezierSubpath& s) {
  std::vector<HostPathSegment> out;
  out.reserve(s.anchors.size());
  for (const qxgeom::BezierAnchor& a : s.anchors) {
    // An anchor counts as smooth while it lies on the segment between its handles. Around (0,0),
    // handles at (-1,0) and (2,0) give distance 0, a smooth point; handles at (1,0) and (2,0) give
    // 1, a corner.
    bool corner = qxgeom::distancePointToSegment(a.point, a.in, a.out) > kCornerTolerance;
    out.push_back({toHost(a.point), toHost(a.in), toHost(a.out), static_cast<uint8_t>(corner)});
  }
  // An open path has no curve before its first anchor or after its last, so those outer handles
  // collapse onto the anchors.
  if (!s.closed && !out.empty()) {
    out.front().in = out.front().p;
    out.back().out = out.back().p;
    out.front().corner = 1;
    out.back().corner = 1;
  }
  return out;
}

HostErr createArt(const CompoundPath& compound, int16_t paintOrder, HostArtHandle prep,
                  HostArtHandle& art) {
  // This success leaves art untouched, so a result of 0 alone does not tell the caller that art
  // was made.
  if (compound.subpaths.empty()) return 0;
  bool single = compound.subpaths.size() == 1;
  HostArtHandle top = nullptr;
  if (HostErr err =
          sAIArt->NewArt(single ? hostart::kPath : hostart::kCompoundPath, paintOrder, prep, &top))
    return err;
  for (const BezierSubpath& s : compound.subpaths) {
    HostArtHandle path = top;
    // A lone subpath is written into top itself; several become its children, each added at the
    // bottom to keep the subpaths' order.
    if (!single) {
      if (HostErr err = sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnBottom, top, &path))
        return err;
    }
    if (s.anchors.empty()) continue;
    std::vector<HostPathSegment> records = hostSegmentRecords(s);
    auto n = static_cast<int16_t>(records.size());
    if (HostErr err = sAIPath->SetPathSegmentCount(path, n)) return err;
    if (HostErr err = sAIPath->SetPathSegments(path, 0, n, records.data())) return err;
    sAIPath->SetPathClosed(path, s.closed);
  }
  if (HostErr err = applyFillRule(top, compound.fillRule == qxgeom::FillRule::evenOdd)) return err;
  art = top;
  return 0;
}

HostErr createPathArtFromSubpath(const BezierSubpath& subpath, HostArtHandle prep,
                                 HostArtHandle& art) {
  CompoundPath one;
  one.subpaths.push_back(subpath);
  one.fillRule = qxgeom::FillRule::evenOdd;
  return createArt(one, hostart::kPlaceInsideOnTop, prep, art);
}

void toHostSegmentLists(const CompoundPath& compound,
                        std::vector<std::vector<PathSegmentRecord>>& lists) {
  auto near = [](const HostRealPoint& a, const HostRealPoint& b) {
    return std::fabs(a.h - b.h) <= 1e-4 && std::fabs(a.v - b.v) <= 1e-4;
  };
  for (const BezierSubpath& s : compound.subpaths) {
    if (s.anchors.size() <= 2) continue;
    std::vector<HostPathSegment> r = hostSegmentRecords(s);
    // Repeating the first record lets a reader that walks neighbouring pairs, such as
    // nearestPointOnSubpaths, meet the closing segment too.
    if (s.closed) r.push_back(r.front());
    if (!s.closed && r.size() == 3 && near(r[0].out, r[0].p) && near(r[1].in, r[1].p) &&
        near(r[1].out, r[1].p) && near(r[2].in, r[2].p) && near(r[2].p, r[0].p))
      continue;  // a straight line that goes out and comes back
    std::vector<PathSegmentRecord> list;
    for (const HostPathSegment& h : r)
      list.push_back({fromHost(h.p), fromHost(h.in), fromHost(h.out), h.corner});
    lists.push_back(std::move(list));
  }
}

void clipByArt(const CompoundPath& source, const std::vector<HostArtHandle>& clipArts,
               CompoundPath& result) {
  std::vector<CompoundPath> regions;
  for (HostArtHandle art : clipArts) {
    CompoundPath region;
    readArtIntoCompoundPath(art, region, true);
    regions.push_back(std::move(region));
  }
  // With no clip art the source passes through whole.
  result = regions.empty() ? source : qxgeom::clipPathByRegions(source, regions);
}

}  // namespace vestora
