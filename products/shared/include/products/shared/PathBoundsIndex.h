// The paths of the current document in an R-tree of their bounds, for the tools' hit
// searches: a query answers, in document order, the paths whose bounds grown by a
// tolerance hold a point, and the caller applies its own tests to them. The tree is
// rebuilt when a layer's time stamp (the layer art and its descendants) or visibility has
// changed since it was built, so edits between queries are seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"

namespace qxshared {

// Bounds as the tools' walks read them (the host's bounds flags 6).
inline constexpr int32_t kPathHitBoundsFlags = 6;

class PathBoundsIndex {
 public:
  struct Candidate {
    HostArtHandle art = nullptr;
    HostRealRect bounds{};
  };

  PathBoundsIndex();
  ~PathBoundsIndex();
  PathBoundsIndex(const PathBoundsIndex&) = delete;
  PathBoundsIndex& operator=(const PathBoundsIndex&) = delete;

  // The candidates at (x, y) in document order; rebuilds first when the document changed.
  void query(const HostLayerSuite& layers, double x, double y, double tolerance,
             std::vector<Candidate>& out);
  // Forgets the paths; the next query rebuilds the index.
  void clear();
  size_t size() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Whether a point lies in a rectangle grown by `tolerance` on every side.
bool containsGrown(const HostRealRect& bounds, double x, double y, double tolerance);

}  // namespace qxshared
