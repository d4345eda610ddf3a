// Crossing tables of the Boolean operations: every crossing, overlap start,
// near touch and end-on-segment place within and between the operands, filed
// by the segment of its first side. Private to the path operations library.
#pragma once

#include <vector>

#include "qxgeom/CubicBezier.h"
#include "qxgeom/SegmentPairs.h"
#include "qxgeom/Types.h"

namespace qxgeom {

enum CrossingKind : int {
  kindCrossing = 1,  // a crossing, or the loop of a single segment
  kindOverlap = 2,  // start of a stretch where two segments run on top of each other
  kindNearTouch = 3,  // the two segments come within kBooleanTolerance of each other
  kindEndOnSegment = 4,  // an end point of one segment lies on the other
};

// 64 bytes: one cache line per record.
struct PathCrossing {
  int firstOperand = 0;
  int firstSubpath = 0;
  int firstSegment = 0;
  int secondOperand = 0;
  int secondSubpath = 0;
  int secondSegment = 0;
  int kind = kindCrossing;
  bool isOverlap = false;
  double firstParameter = 0;
  double secondParameter = 0;
  double firstOtherEnd = -1;
  double secondOtherEnd = -1;
};

// tables[subpath][segment]: the records whose first side is that segment.
using CrossingTable = std::vector<std::vector<std::vector<PathCrossing>>>;

// What the overlap part of the search answered for one candidate pair within
// a registered path (sides as the pair lists them).
struct WithinPairOutcome {
  int firstSubpath = 0, firstSegment = 0, secondSubpath = 0, secondSegment = 0;
  int kind = 0;  // 0 left out (joint only or apart), 1 no overlap, 2 overlap
  double first[2] = {0, 0};  // the overlap's ends on each side (kind 2)
  double second[2] = {0, 0};
};
// The outcomes of the pairs within one registered path, found by the
// segment on their first side.
struct WithinPairOutcomes {
  std::vector<WithinPairOutcome> list;
  // After group(): place in the path's segment order of each subpath's first
  // segment (one more at the end), and per segment in that order where its
  // pairs start in list (one more at the end).
  std::vector<std::size_t> firstOfSubpath;
  std::vector<std::size_t> start;

  WithinPairOutcomes() = default;
  WithinPairOutcomes(const WithinPairOutcomes&) = default;
  WithinPairOutcomes(WithinPairOutcomes&&) noexcept = default;
  WithinPairOutcomes& operator=(const WithinPairOutcomes&) = default;
  // Moving in changes places with the other's lists, so that the room of
  // both is kept for the next search (the source is left holding what this
  // one held). Moving in an empty value empties this one and keeps its room
  // (up to a few thousand entries).
  WithinPairOutcomes& operator=(WithinPairOutcomes&& o) noexcept;

  // Empties the lists, keeping their room (up to a few thousand entries).
  void clear() noexcept;
  // Orders list by the first side's segment, keeping the search order of
  // each segment's pairs.
  void group(const CompoundPath& path);
  // The outcome of the pair, or null.
  const WithinPairOutcome* find(int firstSubpath, int firstSegment, int secondSubpath,
                                int secondSegment) const;
};

struct CrossingCollector {
  // One per registered path (the first paths.size() entries; the others are
  // room kept from an earlier search).
  std::vector<CrossingTable> tables;
  // The registered paths, which must outlive the collector.
  std::vector<const CompoundPath*> paths;
  // Per registered path, grouped (the first paths.size() entries; the
  // others are room kept from an earlier search).
  std::vector<WithinPairOutcomes> withinOutcomes;
  // Working lists of the search between two paths.
  std::vector<PathCrossing> records;
  std::vector<PathCrossing> grouped;
  std::vector<std::size_t> groupStart;

  // Forgets the registered paths and their records; the lists keep their
  // room for the next search.
  void clear();
  // How much room the lists hold (records and per-segment lists).
  std::size_t room() const;
};

PathCrossing swapCrossingSides(const PathCrossing& r);
bool crossingParameterLess(const PathCrossing& a, const PathCrossing& b);
// selfPairs and firstPairs, when given, are the candidate pairs within the
// path (candidatePairsWithinPath) and between it and the first registered
// path (candidatePairsBetweenPaths (path, first)), already at hand.
void collectBooleanIntersections(CrossingCollector& collector, const CompoundPath& path,
                                 const std::vector<SegmentPair>* selfPairs = nullptr,
                                 const std::vector<SegmentPair>* firstPairs = nullptr);
// The crossings within the path, appended to out; outcomes, when given,
// receives what the overlap test answered per pair.
void appendSelfIntersectionsOfPath(const CompoundPath& path,
                                   const std::vector<SegmentPair>* selfPairs,
                                   std::vector<WithinPairOutcome>* outcomes,
                                   std::vector<PathCrossing>& out);
// The crossings between the new path and an earlier one, appended to out.
void appendIntersectionsBetweenPaths(const CompoundPath& newPath, const CompoundPath& earlier,
                                     const std::vector<SegmentPair>* pairs,
                                     std::vector<PathCrossing>& out);
// Drops the crossings of consecutive segments of a ring at their shared anchor.
void dropJointCrossings(CrossingTable& table, const CompoundPath& path);

// Consecutive segments of a ring (a ends exactly where b starts) that come
// nowhere within `gap` of each other except near that shared anchor: a
// without its last kJointMargin of parameter keeps more than `gap` away from
// all of b, and b without its first kJointMargin keeps away from all of a.
// Every overlap, near touch or crossing of such a pair then lies at parameters
// that the joint filter of the crossing tables drops, and the overlap test
// answers no: the searches can be left out. Conservative: false whenever the
// control points do not show the separation.
inline constexpr double kJointMargin = 0.003;
bool meetOnlyAtJoint(const CubicBezier& a, const CubicBezier& b, double gap);
// meetOnlyAtJoint without its quick yes from the projected control points:
// the same answer, the long way.
bool meetOnlyAtJointInFull(const CubicBezier& a, const CubicBezier& b, double gap);
// The gap for meetOnlyAtJoint that covers every search of a segment pair:
// twice the larger of the overlap and touch tolerance and the distance at
// which the crossing search still accepts a crossing, plus rounding.
double jointSearchGap(const CubicBezier& a, const CubicBezier& b);
// Segments whose control points lie more than jointSearchGap apart along some
// axis: no overlap, end on the other, near touch or crossing can be found
// between them, and the searches can be left out.
bool segmentsApart(const CubicBezier& a, const CubicBezier& b);
// Whether a and b, both running one way along a's chord, stay more than gap
// apart by the bound that their difference a(t) - b(t) (b taken the way a
// runs) keeps to one side of that chord while b advances steadily along it.
// No means only that this bound cannot tell.
bool apartSideBySide(const CubicBezier& a, const CubicBezier& b, double gap);
// Consecutive segments (a ends exactly where b starts) that part slowly
// from their joint, like a thin loop's two sides: a bound on their distance
// confines what lies within `gap` to the ends at the joint, and the searches
// of those ends alone find nothing short of the joint filter's margins.
bool wedgeMeetsOnlyNearJoint(const CubicBezier& a, const CubicBezier& b, double gap);
// The same for a short segment beside a long one at their joint: the long
// one moves steadily away from the joint, so only its first stretch comes
// within `gap` of the short one, and the searches of that stretch against
// the short one find nothing short of the margins.
bool shortSideMeetsOnlyNearJoint(const CubicBezier& a, const CubicBezier& b, double gap);
// Consecutive segments (a ends exactly where b starts) on either side of a
// line through their joint (a cusp's two branches, a sharp turn): a point
// farther across that line than the other segment ever reaches, by more
// than `gap`, is beyond the gap from it, which confines what lies within
// the gap to the ends at the joint; those are searched alone when longer
// than the joint filter's margins.
bool tangentLineMeetsOnlyNearJoint(const CubicBezier& a, const CubicBezier& b, double gap);
// tangentLineMeetsOnlyNearJoint with every search of the ends run, also
// those that the distances they report within confine to the margins: the
// same answer, the long way.
bool tangentLineMeetsOnlyNearJointInFull(const CubicBezier& a, const CubicBezier& b, double gap);
// The two segments of a ring of two (each ends where the other starts), cut
// in two: the halves away from the joints keep more than `gap` apart by
// their control points or side by side, and the halves at each joint meet
// only there by the rules above (the halves' margins lie within the whole
// segments'), and the overlap test of the whole pair answers no. Every place
// the full search finds then lies where the joint filter drops it.
bool halvesMeetOnlyAtJoints(const CubicBezier& a, const CubicBezier& b, double gap);
// segmentsApart without its quick no for segments with an end of each close
// to the other's (such ends are never that far apart along any axis): the
// same answer, the long way.
bool segmentsApartInFull(const CubicBezier& a, const CubicBezier& b);
// Whether the candidate pair p of segments a and b within one path is such a
// pair of consecutive segments, in either order (rings of three or more).
bool jointOnlyContact(const CompoundPath& path, const SegmentPair& p, const CubicBezier& a,
                      const CubicBezier& b);
// Whether p is a pair of consecutive segments of a ring that one of the
// rules above (a wedge opening from the joint, a short segment at it) shows
// to give nothing but places the joint filter drops, where the control
// points alone cannot (jointOnlyContact says no).
bool jointEndsOnlyContact(const CompoundPath& path, const SegmentPair& p, const CubicBezier& a,
                          const CubicBezier& b);
// Whether p is the pair of a ring of two segments that halvesMeetOnlyAtJoints
// shows to give nothing but places the joint filter drops.
bool twoSegmentRingJointsOnlyContact(const CompoundPath& path, const SegmentPair& p,
                                     const CubicBezier& a, const CubicBezier& b);

}  // namespace qxgeom
