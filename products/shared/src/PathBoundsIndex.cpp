/*
 * Finds the paths whose bounds lie near a point, through an R-tree that is kept between queries.
 * Each query makes a fresh key of the layers and rebuilds the index if it differs from the stored
 * one. The tree then gives the matches, which are sorted back into document order and tested once
 * more. Tree entries hold positions in the paths vector, so rebuild and clear change both
 * together.
 */
#include "products/shared/PathBoundsIndex.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <utility>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"

namespace qxshared {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BoxPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<BoxPoint>;
// A path's bounds and its position in document order.
using IndexEntry = std::pair<Box, uint32_t>;

// What the index was built from: per layer its group, the group's time stamp (the art and
// its descendants) and its visibility.
struct LayerKey {
  HostArtHandle group = nullptr;
  uint32_t stamp = 0;
  HostBool visible = 0;
  friend bool operator==(const LayerKey&, const LayerKey&) = default;
};

// The host's time-stamp option for an art and all its descendants.
constexpr int32_t kStampWithDescendants = 4;

// This runs on every query and costs a few calls per layer, far less than collecting all paths.
// Layers enter in order, so moving a layer changes the key as much as editing its art does.
std::vector<LayerKey> currentKey(const HostLayerSuite& layers) {
  std::vector<LayerKey> k;
  int32_t count = 0;
  layers.CountLayers(&count);
  for (int32_t i = 0; i < count; ++i) {
    HostLayerHandle layer = nullptr;
    if (layers.GetNthLayer(i, &layer) != 0) continue;
    LayerKey lk;
    sAIArt->GetFirstArtOfLayer(layer, &lk.group);
    if (lk.group) sAIArt->GetArtTimeStamp(lk.group, kStampWithDescendants, &lk.stamp);
    layers.GetLayerVisible(layer, &lk.visible);
    k.push_back(lk);
  }
  return k;
}

}  // namespace

// The edges count as inside, and y grows upwards. With left 10, right 20 and tolerance 2, x = 8 is
// in and x = 7.9 is out.
bool containsGrown(const HostRealRect& b, double x, double y, double tolerance) {
  return x >= b.left - tolerance && x <= b.right + tolerance && y >= b.bottom - tolerance &&
         y <= b.top + tolerance;
}

struct PathBoundsIndex::Impl {
  std::vector<LayerKey> key;
  bool built = false;
  std::vector<Candidate> paths;  // document order
  bgi::rtree<IndexEntry, bgi::rstar<16>> tree;

  void rebuild(std::vector<LayerKey> newKey) {
    key = std::move(newKey);
    built = true;
    paths.clear();
    // Every path in the order of the collectors' matching-art answer; selection,
    // visibility and locks are the caller's to look at per query.
    HostArtSet set = nullptr;
    size_t count = 0;
    pluginbase::collectAllPaths(set, count);
    std::vector<IndexEntry> entries;
    if (set != nullptr) {
      sAIArtSet->CountArtSet(set, &count);
      entries.reserve(count);
      for (size_t i = 0; i < count; ++i) {
        HostArtHandle a = nullptr;
        HostRealRect b{};
        if (sAIArtSet->IndexArtSet(set, i, &a) != 0) continue;
        if (sAIArt->GetArtTransformBounds(a, nullptr, kPathHitBoundsFlags, &b) != 0) continue;
        // The position is the number of paths kept so far, not i, because failed lookups are
        // skipped. If the first of three paths fails, the other two get 0 and 1. The entry
        // therefore has to be added before its path.
        entries.push_back(
            {Box({b.left, b.bottom}, {b.right, b.top}), static_cast<uint32_t>(paths.size())});
        paths.push_back({a, b});
      }
      // The set belongs to this function once it is collected, so it is disposed of here after the
      // loop.
      sAIArtSet->DisposeArtSet(&set);
    }
    // Building from the whole range packs the tree in one go, which is quicker than inserting the
    // entries one by one.
    tree = decltype(tree)(entries.begin(), entries.end());
  }
};

PathBoundsIndex::PathBoundsIndex() : impl_(std::make_unique<Impl>()) {}
PathBoundsIndex::~PathBoundsIndex() = default;

void PathBoundsIndex::clear() {
  // The flag is needed besides the empty key, since a document that gives no layers has an empty
  // key too and would pass for already indexed.
  impl_->built = false;
  impl_->key.clear();
  impl_->paths.clear();
  impl_->tree.clear();
}

size_t PathBoundsIndex::size() const { return impl_->paths.size(); }

void PathBoundsIndex::query(const HostLayerSuite& layers, double x, double y, double tolerance,
                            std::vector<Candidate>& out) {
  out.clear();
  Impl& m = *impl_;
  std::vector<LayerKey> key = currentKey(layers);
  if (!m.built || key != m.key) m.rebuild(std::move(key));
  std::vector<IndexEntry> found;
  const Box box({x - tolerance, y - tolerance}, {x + tolerance, y + tolerance});
  m.tree.query(bgi::intersects(box), std::back_inserter(found));
  // The tree returns its matches in an order of its own; sorting by position brings back document
  // order.
  std::sort(found.begin(), found.end(),
            [](const IndexEntry& a, const IndexEntry& b) { return a.second < b.second; });
  for (const IndexEntry& e : found) {
    const Candidate& c = m.paths[e.second];
    // The last word is containsGrown's, so a result agrees exactly with that test made directly on
    // the path's bounds.
    if (containsGrown(c.bounds, x, y, tolerance)) out.push_back(c);
  }
}

}  // namespace qxshared
