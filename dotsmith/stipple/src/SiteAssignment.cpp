#include <algorithm>
#include <cmath>
#include <utility>

#include <boost/function_output_iterator.hpp>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "SiteAssignment_p.h"
#include "dotsmith/stipple/WorkFactor.h"

namespace dotsmith {

namespace detail {

namespace {

double coordinate(StipplePoint p, int depth) { return depth % 2 == 0 ? p.x : p.y; }
double squared(StipplePoint a, StipplePoint b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

std::unique_ptr<SiteKdNode> buildSiteKdTree(std::vector<SiteWork*>& works, size_t low, size_t high,
                                            int depth) {
  auto node = std::make_unique<SiteKdNode>();
  if (low == high) {
    node->site = works[low];
    return node;
  }
  std::sort(works.begin() + static_cast<ptrdiff_t>(low),
            works.begin() + static_cast<ptrdiff_t>(high) + 1,
            [depth](const SiteWork* a, const SiteWork* b) {
              return coordinate(a->position, depth) < coordinate(b->position, depth);
            });
  const size_t mid = (low + high) / 2;
  node->split =
      (coordinate(works[mid]->position, depth) + coordinate(works[mid + 1]->position, depth)) / 2;
  node->low = buildSiteKdTree(works, low, mid, depth + 1);
  node->high = buildSiteKdTree(works, mid + 1, high, depth + 1);
  node->low->parent = node->high->parent = node.get();
  return node;
}

SiteKdNode* nearestOpenSite(SiteKdNode* node, StipplePoint p, int depth, double& best) {
  if (node->full) return nullptr;
  if (node->site) {
    best = std::sqrt(squared(p, node->site->position));
    return node;
  }
  const double c = coordinate(p, depth);
  SiteKdNode* nearSide = node->split >= c ? node->low.get() : node->high.get();
  SiteKdNode* farSide = nearSide == node->low.get() ? node->high.get() : node->low.get();
  SiteKdNode* found = nearestOpenSite(nearSide, p, depth + 1, best);
  if (std::abs(node->split - c) < best) {
    double other = best;
    SiteKdNode* alternative = nearestOpenSite(farSide, p, depth + 1, other);
    if (alternative && other < best) {
      found = alternative;
      best = other;
    }
  }
  return found;
}

}  // namespace detail

namespace {

// The nearest-site search's starting distance: farther than any two places of a drawing.
constexpr double kNoSiteYet = 9999999.0;

using detail::PairSearch;
using detail::SiteWork;
using detail::SwapCandidate;
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

double squared(StipplePoint a, StipplePoint b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

void measureExtent(SiteWork& w) {
  w.largestSquared = 0;
  for (StipplePoint p : w.points)
    w.largestSquared = std::max(w.largestSquared, squared(p, w.position));
  w.radius = std::sqrt(w.largestSquared);
}

void moveToCentroid(SiteWork& w) {
  double sx = 0, sy = 0;
  for (StipplePoint p : w.points) {
    sx += p.x;
    sy += p.y;
  }
  const double n = static_cast<double>(w.points.size());
  w.position = {sx / n, sy / n};
  w.site->x = w.position.x;
  w.site->y = w.position.y;
  w.stable = 0;
  measureExtent(w);
}

bool byKey(const SwapCandidate& a, const SwapCandidate& b) { return a.key() < b.key(); }

// Exchanges points between two sites while the best move of each side together shortens
// the squared distances; answers whether anything moved.
bool exchange(SiteWork& e, SiteWork& j, std::vector<SwapCandidate>& fromE,
              std::vector<SwapCandidate>& fromJ) {
  const double reach = std::max(e.largestSquared, j.largestSquared);
  fromE.clear();
  for (StipplePoint& p : e.points) {
    const double other = squared(p, j.position);
    if (other <= reach) fromE.push_back({&p, squared(p, e.position), other});
  }
  if (fromE.empty()) return false;
  std::make_heap(fromE.begin(), fromE.end(), byKey);
  const double gain = -fromE.front().key();
  fromJ.clear();
  for (StipplePoint& p : j.points) {
    const double other = squared(p, e.position);
    if (other > reach) continue;
    const SwapCandidate c{&p, squared(p, j.position), other};
    if (c.key() > gain) fromJ.push_back(c);
  }
  std::make_heap(fromJ.begin(), fromJ.end(), byKey);
  const size_t m = std::min(fromE.size(), fromJ.size());
  size_t k = 0;
  auto endE = fromE.end(), endJ = fromJ.end();
  while (k < m && fromE.front().key() + fromJ.front().key() > 0) {
    std::swap(*fromE.front().slot, *fromJ.front().slot);
    std::pop_heap(fromE.begin(), endE--, byKey);
    std::pop_heap(fromJ.begin(), endJ--, byKey);
    ++k;
  }
  return k > 0;
}


// The sites' circles (position and radius) in an R-tree kept current, which answers the
// sites after e whose circles may meet e's. Boxes are grown by a relative margin far above
// rounding, so that every pair the exact test passes is among the answers.
class CircleIndex {
 public:
  CircleIndex(const std::vector<SiteWork>& works, bool used) : works_(works) {
    if (!used) return;
    boxes_.resize(works.size());
    std::vector<Value> values;
    values.reserve(works.size());
    for (size_t s = 0; s < works.size(); ++s) {
      boxes_[s] = boxOf(s);
      values.emplace_back(boxes_[s], s);
    }
    tree_ = Tree(values.begin(), values.end());
  }
  void update(size_t s) {
    tree_.remove(Value(boxes_[s], s));
    boxes_[s] = boxOf(s);
    tree_.insert(Value(boxes_[s], s));
  }
  // The sites from `from` on whose boxes meet e's circle, in ascending order.
  void near(size_t e, size_t from, std::vector<size_t>& out) const {
    out.clear();
    tree_.query(bgi::intersects(boxOf(e)),
                boost::make_function_output_iterator([&](const Value& v) {
                  if (v.second >= from) out.push_back(v.second);
                }));
    std::sort(out.begin(), out.end());
  }

 private:
  using Point = bg::model::point<double, 2, bg::cs::cartesian>;
  using Box = bg::model::box<Point>;
  using Value = std::pair<Box, size_t>;
  using Tree = bgi::rtree<Value, bgi::rstar<16>>;

  Box boxOf(size_t s) const {
    const SiteWork& w = works_[s];
    const double margin =
        kBoxMargin * (std::abs(w.position.x) + std::abs(w.position.y) + w.radius + 1);
    const double r = w.radius + margin;
    return Box(Point(w.position.x - r, w.position.y - r),
               Point(w.position.x + r, w.position.y + r));
  }

  // Relative to the coordinates: many orders of magnitude above the rounding of a
  // distance, far below any spacing of dots.
  static constexpr double kBoxMargin = 1e-9;
  const std::vector<SiteWork>& works_;
  std::vector<Box> boxes_;
  Tree tree_;
};

}  // namespace

void assignSamplesToSites(const std::vector<StipplePoint>& samples, std::vector<StippleSite>& sites,
                          StippleProgress& progress) {
  // Both searches give the same positions; the index pays for its upkeep only from a few
  // thousand sites on (bench/dotsmith/README.md).
  constexpr size_t kIndexedFrom = 4000;
  detail::assignAndKeepOwners(samples, sites, progress,
                              sites.size() < kIndexedFrom ? PairSearch::kLiteral
                                                          : PairSearch::kIndexed);
}

std::vector<std::vector<StipplePoint>> detail::assignAndKeepOwners(
    const std::vector<StipplePoint>& samples, std::vector<StippleSite>& sites,
    StippleProgress& progress, PairSearch search) {
  const size_t n = sites.size();
  std::vector<std::vector<StipplePoint>> owners;
  if (n == 0) return owners;
  std::vector<SiteWork> works(n);
  for (size_t s = 0; s < n; ++s) {
    works[s].position = {sites[s].x, sites[s].y};
    works[s].site = &sites[s];
  }

  // The progress bar spans the initial assignment (a twentieth) and the passes.
  const double perSite = static_cast<double>(samples.size()) / static_cast<double>(n);
  const auto passTicks =
      static_cast<int32_t>(stippleWorkFactor(perSite) * static_cast<double>(n) * 20);
  const int32_t assignTicks = passTicks / 20 != 0 ? passTicks / 20 : 1;
  const int64_t total = int64_t{passTicks} + assignTicks;
  const uint64_t samplesPerTick = samples.size() / static_cast<uint64_t>(assignTicks);
  int64_t tick = 0;

  std::vector<SiteWork*> order(n);
  for (size_t s = 0; s < n; ++s) order[s] = &works[s];
  std::unique_ptr<detail::SiteKdNode> root = detail::buildSiteKdTree(order, 0, n - 1, 0);

  uint64_t k = 0;
  for (StipplePoint sample : samples) {
    if (++k > samplesPerTick) {
      if (progress.cancelled()) return owners;
      progress.update(++tick, total);
      k = 0;
    }
    double best = kNoSiteYet;
    detail::SiteKdNode* leaf = detail::nearestOpenSite(root.get(), sample, 0, best);
    if (!leaf) continue;  // only when the capacities do not add up to the samples
    SiteWork& owner = *leaf->site;
    owner.points.push_back(sample);
    if (owner.points.size() == owner.site->capacity) {
      leaf->full = 1;
      for (detail::SiteKdNode* up = leaf->parent; up && up->low->full && up->high->full;
           up = up->parent)
        up->full = 1;
    }
  }
  root.reset();

  for (SiteWork& w : works) {
    measureExtent(w);
    w.stable = 0;
  }

  std::vector<uint8_t> unchanged(n);
  std::vector<SwapCandidate> fromE, fromJ;
  // One pair of the pass: answers whether points moved (both sites then sit at their new
  // centroids).
  auto examine = [&](size_t e, size_t j) {
    SiteWork& a = works[e];
    SiteWork& b = works[j];
    if (a.stable && b.stable) return false;
    if (std::sqrt(squared(a.position, b.position)) > a.radius + b.radius) return false;
    if (!exchange(a, b, fromE, fromJ)) return false;
    unchanged[e] = unchanged[j] = 0;
    moveToCentroid(a);
    moveToCentroid(b);
    return true;
  };
  CircleIndex circles(works, search == PairSearch::kIndexed);
  std::vector<size_t> near;
  for (;;) {
    std::fill(unchanged.begin(), unchanged.end(), 1);
    for (size_t e = 0; e < n; ++e) {
      ++tick;
      if (progress.cancelled()) break;
      progress.update(tick, total);
      if (search == PairSearch::kLiteral) {
        for (size_t j = e + 1; j < n; ++j) examine(e, j);
        continue;
      }
      // The same pairs in the same order: a pair the index leaves out is one whose circles
      // cannot meet, which the literal loop skips too. After an exchange e has moved, so
      // the pairs after j are asked for again.
      for (size_t from = e + 1; from < n;) {
        circles.near(e, from, near);
        size_t next = n;
        for (size_t j : near) {
          if (!examine(e, j)) continue;
          circles.update(e);
          circles.update(j);
          next = j + 1;
          break;
        }
        from = next;
      }
    }
    bool quiet = true;
    for (size_t s = 0; s < n; ++s) {
      works[s].stable = unchanged[s];
      quiet = quiet && unchanged[s];
    }
    if (quiet) break;
  }
  owners.reserve(n);
  for (SiteWork& w : works) owners.push_back(std::move(w.points));
  return owners;
}

}  // namespace dotsmith
