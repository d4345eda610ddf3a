// Offsetting a closed subpath by filling its offset ring under the non-zero
// rule, and the driver that offsets whole compound paths.
#include <algorithm>
#include <cmath>

#include "qxgeom/Boolean.h"
#include "qxgeom/Containment.h"
#include "Boolean_p.h"
#include "Offset_p.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {
namespace {

// Offsets compound paths: each closed subpath becomes a set of rings, the rings are gathered in
// one accumulator, and a closing union turns that into the result. Rings come either from cutting
// the offset ring into loops or, under fillBuilder, from filling it non-zero and reading contours
// off the union by the sign of their area. With combineRings, rings are united or subtracted one
// subpath at a time, which is why subpaths are first ordered by nesting depth. Open subpaths join
// the accumulator only after that. The worst status of the noted boolean steps is what the caller
// gets.
void noteStatus(BooleanStatus* status, BooleanStatus s) {
  if (status) *status = worseStatus(*status, s);
}

}  // namespace

std::vector<SegmentList> offsetClosedSubpathByFill(const SegmentList& source, double d,
                                                   OffsetJoin joinType, double miterLimit,
                                                   BooleanStatus* status) {
  std::vector<SegmentList> result;
  const SegmentList prepared = splitSegmentsForOffset(
      openCuspJoints(snapShortHandles(splitAtCusps(source)), cuspOpeningReach(d)));
  const OffsetRing ring = assembleOffsetRing(prepared, d, joinType, miterLimit);
  if (ring.empty()) return result;
  SegmentList ringSegments;
  for (const OffsetRingPiece& p : ring) ringSegments.push_back(p.segment);

  const BezierSubpath w = segmentsToSubpath(source, true);
  const BezierSubpath v = reverseSubpath(segmentsToSubpath(ringSegments, true));
  // The sign of the area gives the source's direction, so the same d grows one direction and
  // shrinks the other: with a = 100, d = -5 grows and d = 5 shrinks. Zero area counts as positive.
  const double a = subpathSignedArea(w);
  const bool outward = (a >= 0 && d < 0) || (a < 0 && d >= 0);

  if (!outward) {
    const GeomBounds b = subpathBounds(w);
    const double bw = b.valid ? b.maxX - b.minX : 0, bh = b.valid ? b.maxY - b.minY : 0;
    // A shrink takes |d| off both sides, so nothing remains once 2|d| exceeds either extent: a box
    // 30 wide with d = 16 gives 32 > 30 and an empty result.
    if (2 * std::fabs(d) > bw || 2 * std::fabs(d) > bh) return result;
  }

  CompoundPath fill;
  fill.fillRule = FillRule::nonZero;
  // For a shrink the ring is filled together with a surrounding frame that winds against it. Where
  // the ring runs once around, the two windings cancel to 0, so the shrunken region appears as a
  // hole in the filled frame. Without the turn for a < 0 both would wind alike and no hole would
  // open.
  if (!outward) {
    const GeomBounds c = subpathControlBounds(v);
    const double cw = c.valid ? c.maxX - c.minX : 0, ch = c.valid ? c.maxY - c.minY : 0;
    BezierSubpath frame = makeRectangleSubpath(c.minX - 10, c.minY - 10, cw + 20, ch + 20);
    if (a < 0) frame = reverseSubpath(frame);
    fill.subpaths.push_back(std::move(frame));
  }
  fill.subpaths.push_back(v);

  CompoundPath empty;
  CompoundPath u;
  if (fill.equals(empty)) {
    u = fill;
  } else {
    // Uniting with an empty path resolves the ring's self-overlaps into plain contours, whose area
    // signs are what the selection below reads.
    noteStatus(status, booleanPaths(u, fill, empty, BooleanOperation::unite, 2));
  }

  auto candidate = [&](const BezierSubpath& s) {
    // A sliver where the ring turns on itself past a segment whose curvature
    // is tighter than the distance (a loop of one piece, a ten-thousandth of
    // a point across) is no hole; left in, it failed the union that follows.
    if (std::fabs(subpathSignedArea(s)) < kSliverArea) return;
    SegmentList segs = subpathToSegments(s);
    // With d = 10 a contour whose average distance from the source is below 9 is a fold of the
    // ring and is dropped. Bevel chords cut closer to their corners by nature, so that test is
    // skipped for them.
    if (joinType != OffsetJoin::bevel && isNearSourcePath(source, segs, 0.9 * std::fabs(d))) return;
    result.push_back(std::move(segs));
  };
  if (outward) {
    // A grown subpath has one outer contour, the first of positive area; without it there is no
    // offset. The negative contours taken afterwards are its holes.
    auto outer = std::find_if(u.subpaths.begin(), u.subpaths.end(),
                              [](const BezierSubpath& s) { return subpathSignedArea(s) > 0; });
    if (outer == u.subpaths.end()) return result;
    result.push_back(subpathToSegments(*outer));
  }
  for (const BezierSubpath& s : u.subpaths)
    if (subpathSignedArea(s) < 0) candidate(s);
  return result;
}

bool depthLess(const OffsetDepthRecord& a, const OffsetDepthRecord& b) { return a.depth < b.depth; }

// Orders subpaths so that containers precede what they contain. For an outline, its hole and an
// island in the hole, the caller then unites, subtracts and unites in that order; a hole handled
// first would be subtracted from nothing and lost. Without a negative subpath nothing is
// subtracted for direction, and the input order stays.
CompoundPath prepareOffsetInput(const CompoundPath& path) {
  const bool anyNegative =
      std::any_of(path.subpaths.begin(), path.subpaths.end(),
                  [](const BezierSubpath& s) { return subpathSignedArea(s) < 0; });
  if (!anyNegative) return path;
  std::vector<OffsetDepthRecord> records;
  for (std::size_t m = 0; m < path.subpaths.size(); ++m) {
    // Open subpaths keep depth -1 and so sort ahead of the closed ones. Equal depths come out in
    // no guaranteed order.
    OffsetDepthRecord r{static_cast<std::int32_t>(m), -1};
    if (path.subpaths[m].closed) {
      r.depth = 0;
      for (const BezierSubpath& c : path.subpaths)
        if (subpathContainsSubpath(c, path.subpaths[m])) ++r.depth;
    }
    records.push_back(r);
  }
  std::sort(records.begin(), records.end(), depthLess);
  CompoundPath out;
  out.fillRule = path.fillRule;
  for (const OffsetDepthRecord& r : records)
    out.subpaths.push_back(path.subpaths[static_cast<std::size_t>(r.index)]);
  return out;
}

BooleanStatus offsetPath(CompoundPath& result, const CompoundPath& path, double d,
                         OffsetJoin joinType, double miterLimit, OffsetFlags flags,
                         LoopMode loopMode) {
  // The offsetting's tolerances are absolute (kOffsetMeetTolerance is a
  // tenth of a point) and hold for paths of some tens of points across; a
  // smaller path is offset enlarged by a power of two, which is exact.
  const double scale = workingScale(path, CompoundPath{}, kOffsetWorkingExtent);
  if (scale != 1) {
    CompoundPath enlarged = path;
    scaleInPlace(enlarged, scale);
    // The distance scales with the path, while the miter limit is passed unchanged. With scale 8,
    // d = 0.5 is offset as 4 and the result is shrunk by 1/8.
    const BooleanStatus st =
        offsetPath(result, enlarged, d * scale, joinType, miterLimit, flags, loopMode);
    scaleInPlace(result, 1 / scale);
    return st;
  }
  BooleanStatus worst = BooleanStatus::ok;
  BooleanStatus* const status = &worst;
  CompoundPath acc;
  acc.fillRule = FillRule::evenOdd;
  const CompoundPath prepared = prepareOffsetInput(path);
  for (const BezierSubpath& s : prepared.subpaths) {
    if (!s.closed) continue;
    const SegmentList segments = subpathToSegments(s);
    std::vector<SegmentList> rings;
    if (hasFlag(flags, OffsetFlags::fillBuilder)) {
      rings = offsetClosedSubpathByFill(segments, d, joinType, miterLimit, status);
    } else {
      rings = offsetClosedSubpathByLoops(segments, d, joinType, miterLimit);
    }
    CompoundPath ringPath;
    ringPath.fillRule = FillRule::evenOdd;
    for (const SegmentList& r : rings)
      if (!r.empty()) ringPath.subpaths.push_back(segmentsToSubpath(r, true));
    // Without combining, rings are only collected, and overlaps between subpaths are left to the
    // even-odd accumulator and the closing union.
    if (!(hasFlag(flags, OffsetFlags::combineRings))) {
      for (BezierSubpath& r : ringPath.subpaths) acc.subpaths.push_back(std::move(r));
      continue;
    }
    const double a = subpathSignedArea(s);
    BooleanStatus st = BooleanStatus::ok;
    // Positive subpaths add their rings; negative ones, and those of zero area, take theirs away.
    // Equal operands are settled without a boolean: a union leaves the accumulator as it is, a
    // subtraction empties it.
    if (a > 0) {
      if (acc.subpaths.empty()) {
        acc = ringPath;
      } else if (!acc.equals(ringPath)) {
        CompoundPath next;
        st = booleanPaths(next, acc, ringPath, BooleanOperation::unite, 2);
        acc = std::move(next);
      }
    } else {
      if (acc.equals(ringPath)) {
        acc = CompoundPath{};
        acc.fillRule = FillRule::evenOdd;
      } else {
        CompoundPath next;
        st = booleanPaths(next, acc, ringPath, BooleanOperation::subtract, 2);
        acc = std::move(next);
      }
    }
    noteStatus(status, st);
  }
  // Chains of open subpaths are added after the loop, so no negative subpath's rings are
  // subtracted from them.
  for (const BezierSubpath& s : path.subpaths)
    if (!s.closed)
      acc.subpaths.push_back(offsetSubpathAsChain(s, d, joinType, miterLimit, loopMode));
  CompoundPath united;
  noteStatus(status, unionClosedSubpaths(united, acc));
  // The result is written only after the last read of path, so both may be the same object.
  result = std::move(united);
  return worst;
}

// Replaces result with the loop-built rings of one subpath, with no rescaling and no closing
// union. The subpath is treated as closed whatever its flag says, and must not be an element of
// result, which is emptied before the subpath is read.
CompoundPath& offsetSimpleSubpath(CompoundPath& result, const BezierSubpath& subpath, double d,
                                  OffsetJoin joinType, double miterLimit) {
  result = CompoundPath{};
  result.fillRule = FillRule::evenOdd;
  for (const SegmentList& r :
       offsetClosedSubpathByLoops(subpathToSegments(subpath), d, joinType, miterLimit))
    result.subpaths.push_back(segmentsToSubpath(r, true));
  return result;
}

}  // namespace qxgeom
