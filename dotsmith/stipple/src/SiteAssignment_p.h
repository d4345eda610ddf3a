// Working records of the capacity-constrained assignment.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dotsmith/stipple/StippleSites.h"

namespace dotsmith::detail {

struct SiteWork {
  StipplePoint position;
  double radius = 0;
  double largestSquared = 0;
  std::vector<StipplePoint> points;
  StippleSite* site = nullptr;
  uint8_t stable = 0;
};

// A node of the static kd-tree over the sites that finds each sample's nearest site with
// room left; a full subtree is skipped as a whole.
struct SiteKdNode {
  double split = 0;
  std::unique_ptr<SiteKdNode> low, high;
  SiteKdNode* parent = nullptr;
  SiteWork* site = nullptr;
  uint8_t full = 0;
};

// A point of one site of a pair that might move to the other; the key is the squared
// distance the move would save.
struct SwapCandidate {
  StipplePoint* slot;
  double own, other;
  double key() const { return own - other; }
};

std::unique_ptr<SiteKdNode> buildSiteKdTree(std::vector<SiteWork*>& works, size_t low, size_t high,
                                            int depth);
SiteKdNode* nearestOpenSite(SiteKdNode* node, StipplePoint p, int depth, double& best);

// How a pass finds the pairs of sites whose circles may meet: every pair in turn, or the
// same pairs in the same order from an index of the circles.
enum class PairSearch { kLiteral, kIndexed };

// The assignment itself; answers the samples each site owns at the end, in site order.
std::vector<std::vector<StipplePoint>> assignAndKeepOwners(
    const std::vector<StipplePoint>& samples, std::vector<StippleSite>& sites,
    StippleProgress& progress, PairSearch search = PairSearch::kIndexed);

}  // namespace dotsmith::detail
