// Guide Through Points: straight guides through selected anchors, from canvas edge to
// canvas edge, each made once.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/DocumentTypes.h"

namespace tracewise::snapacts {

struct GuideLine {
  HostRealPoint start, end;
};

// The line through p and q reaching 20000 points beyond each, clipped to the canvas (y
// up); nothing when p equals q or the line misses the canvas.
std::optional<GuideLine> makeGuideThroughPoints(HostRealPoint p, HostRealPoint q,
                                                const HostRealRect& canvas);
// Some guide has both ends within 0.004 of the line's, either way round.
bool guideExists(const GuideLine& g, const std::vector<GuideLine>& guides);

// The same question asked of a grid of 0.004 cells holding each guide under both of its
// ends: a query looks at the 3 x 3 cells around the line's start, so that a run over n
// anchors costs n lookups instead of n x guides comparisons.
class GuideIndex {
 public:
  void add(const GuideLine& g);
  bool exists(const GuideLine& g) const;
  size_t size() const { return guides_.size(); }

 private:
  struct Cell {
    int64_t x, y;
    bool operator==(const Cell&) const = default;
  };
  struct CellHash {
    size_t operator()(const Cell& c) const;
  };
  static Cell cellOf(HostRealPoint p);
  std::vector<GuideLine> guides_;
  std::unordered_multimap<Cell, size_t, CellHash> cells_;
};

// The operation on the document: answers the number of guides made.
int runGuideThroughPoints();

}  // namespace tracewise::snapacts
