// Candidate segment pairs: segments whose exact bounding boxes touch or
// overlap, found by a sweep over the box ends.
#pragma once

#include <cstdint>
#include <vector>

#include "qxgeom/Types.h"

namespace qxgeom {

struct SegmentPair {
  std::int32_t firstOperand = 0;
  std::int32_t firstSubpath = 0;
  std::int32_t firstSegment = 0;
  std::int32_t secondOperand = 0;
  std::int32_t secondSubpath = 0;
  std::int32_t secondSegment = 0;
};

struct SweepEvent {
  std::int32_t type = 1;  // 1 start, 2 end
  double x = 0;
  std::int32_t segment = 0;
  std::int32_t subpath = 0;
  std::int32_t operand = 0;
  double minY = 0;
  double maxY = 0;

  double key() const { return x; }
  std::int32_t tag() const { return type; }
};

void candidatePairsBetweenSubpaths(const BezierSubpath& a, const BezierSubpath& b,
                                   std::vector<SegmentPair>& out);
void candidatePairsWithinSubpath(const BezierSubpath& s, std::vector<SegmentPair>& out);
void candidatePairsBetweenPaths(const CompoundPath& a, const CompoundPath& b,
                                std::vector<SegmentPair>& out);
void candidatePairsWithinPath(const CompoundPath& p, std::vector<SegmentPair>& out);
// The lists of candidatePairsWithinPath (a), candidatePairsWithinPath (b),
// candidatePairsBetweenPaths (a, b) and candidatePairsBetweenPaths (b, a),
// each as those give it, from one sweep; a null list is not wanted. boxes,
// when given, receives the exact bounding box of every segment, a's segments
// first, each path's by subpath and segment.
void candidatePairsOfTwoPaths(const CompoundPath& a, const CompoundPath& b,
                              std::vector<SegmentPair>* withinA, std::vector<SegmentPair>* withinB,
                              std::vector<SegmentPair>& between,
                              std::vector<SegmentPair>* betweenBA = nullptr,
                              std::vector<GeomBounds>* boxes = nullptr);

}  // namespace qxgeom
