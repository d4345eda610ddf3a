// The nearest of many candidate paths to a place, as Symbol Stipple turns its symbols: the
// same winner as trying every candidate in list order (a strictly nearer one wins), found
// by trying only the candidates whose segments come within reach. Reach is the distance of
// the candidate owning the nearest segment box (a Boost.Geometry R-tree of the segments'
// control boxes); a candidate whose boxes all lie farther cannot come nearer, since a
// segment lies within its control box.
#pragma once

#include <memory>
#include <vector>

#include "dotsmith/symbols/NearestPoint.h"

namespace dotsmith {

class NearestPathIndex {
 public:
  // Reads the candidates' geometry once; they must not change while the index is used.
  explicit NearestPathIndex(const std::vector<HostArtHandle>& candidates);
  ~NearestPathIndex();
  NearestPathIndex(const NearestPathIndex&) = delete;
  NearestPathIndex& operator=(const NearestPathIndex&) = delete;

  // The winner's place in the list (-1 when none is nearer than `startDistance`), with its
  // distance and path parameter.
  int nearest(HostRealPoint q, double startDistance, double& distance, double& parameter,
              ClosestCandidates& scratch) const;

 private:
  struct Tree;
  std::vector<HostArtHandle> candidates_;
  // Candidates without segments or anchors to index (compound paths): always tried.
  std::vector<int> unindexed_;
  std::unique_ptr<Tree> tree_;
};

}  // namespace dotsmith
