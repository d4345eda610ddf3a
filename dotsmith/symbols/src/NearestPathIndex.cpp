/*
 * Finds which of many candidate paths lies nearest to a point without measuring them all. The
 * constructor files a bounding box per segment in an R-tree, tagged with the candidate's place in
 * the list. nearest measures the path with the closest box, then those whose boxes come within
 * that distance, and picks the winner in list order. Candidates that have no boxes are measured on
 * every query.
 */
#include "dotsmith/symbols/NearestPathIndex.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <iterator>
#include <map>

#include "plugin_base/ProductSuites.h"

namespace dotsmith {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {
using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Entry = std::pair<Box, int>;

// A found point may sit a rounding error outside its segment's box.
double reachOf(double distance) { return distance * (1 + 1e-9) + 1e-9; }
}  // namespace

struct NearestPathIndex::Tree {
  // A path of several segments has several entries with the same index, so a query can return one
  // candidate repeatedly.
  bgi::rtree<Entry, bgi::quadratic<16>> boxes;
};

NearestPathIndex::NearestPathIndex(const std::vector<HostArtHandle>& candidates)
    : candidates_(candidates), tree_(std::make_unique<Tree>()) {
  std::vector<Entry> entries;
  for (size_t k = 0; k < candidates.size(); ++k) {
    const int index = static_cast<int>(k);
    HostArtHandle path = candidates[k];
    int16_t type = 0, n = 0;
    HostBool closed = 0;
    if (sAIArt->GetArtType(path, &type) != 0 || type != hostart::kPath ||
        sAIPath->GetPathSegmentCount(path, &n) != 0 || n <= 0) {
      // Kept aside rather than dropped, so that nearest still asks nearestPointOnPath about it.
      unindexed_.push_back(index);
      continue;
    }
    sAIPath->GetPathClosed(path, &closed);
    // A closed path has one more segment, from the last anchor back to the first: 4 anchors make 4
    // segments closed, 3 open.
    const int16_t segments = closed ? n : static_cast<int16_t>(n - 1);
    if (segments <= 0) {
      // A lone anchor of an open path has no segment, so a box of zero size at the anchor stands
      // for it.
      HostPathSegment only{};
      sAIPath->GetPathSegments(path, 0, 1, &only);
      entries.push_back({Box(Point(only.p.h, only.p.v), Point(only.p.h, only.p.v)), index});
      continue;
    }
    for (int16_t i = 0; i < segments; ++i) {
      HostRealBezier b{};
      sAIPath->GetPathBezier(path, i, &b);
      const double xs[4] = {b.p0.h, b.p1.h, b.p2.h, b.p3.h};
      const double ys[4] = {b.p0.v, b.p1.v, b.p2.v, b.p3.v};
      // A Bezier curve stays inside the hull of its control points, so their box encloses it,
      // though often loosely.
      entries.push_back({Box(Point(*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4)),
                             Point(*std::max_element(xs, xs + 4), *std::max_element(ys, ys + 4))),
                         index});
    }
  }
  tree_->boxes = bgi::rtree<Entry, bgi::quadratic<16>>(entries.begin(), entries.end());
}

NearestPathIndex::~NearestPathIndex() = default;

int NearestPathIndex::nearest(HostRealPoint q, double startDistance, double& distance,
                              double& parameter, ClosestCandidates& scratch) const {
  // What each tried candidate answers, by its place in the list.
  std::map<int, std::pair<double, double>> tried;
  auto attempt = [&](int k) {
    // Measuring a path is the costly step, so a candidate reached through several boxes is
    // measured once.
    if (tried.count(k)) return;
    HostRealPoint at{};
    double t = 0;
    const double d = nearestPointOnPath(candidates_[static_cast<size_t>(k)], q, at, t, scratch);
    tried[k] = {d, t};
  };
  for (int k : unindexed_) attempt(k);
  const Point p(q.h, q.v);
  std::vector<Entry> hits;
  tree_->boxes.query(bgi::nearest(p, 1), std::back_inserter(hits));
  if (!hits.empty()) {
    attempt(hits.front().second);
    // The closest box need not hold the closest path, but its measured distance is an upper bound:
    // a nearer path must have a box that meets the square of this half-width around q.
    const double reach = reachOf(tried[hits.front().second].first);
    hits.clear();
    tree_->boxes.query(
        bgi::intersects(Box(Point(q.h - reach, q.v - reach), Point(q.h + reach, q.v + reach))),
        std::back_inserter(hits));
    for (const Entry& e : hits) attempt(e.second);
  }
  // In list order, a strictly nearer one wins: as trying them all.
  int winner = -1;
  // Only answers below startDistance count. If there are none, the result is -1 and `distance` and
  // `parameter` keep their values.
  double best = startDistance;
  // The map runs in ascending index, so of two equal distances the earlier candidate wins.
  for (const auto& [k, answer] : tried)
    if (answer.first < best) {
      best = answer.first;
      parameter = answer.second;
      winner = k;
    }
  if (winner >= 0) distance = best;
  return winner;
}

}  // namespace dotsmith
