// Super Smart Remove Points: as many anchors removed from paths as a refitted segment
// allows, each path's shape kept within a tolerance. The work on the segment lists is
// pure (no host calls) and runs on worker threads: one path per worker when there are
// several, the runs of each removal attempt on workers when there is one.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "pathmend/cleanup/PathSegments.h"
#include "qxgeom/CubicBezier.h"

namespace pathmend {

// The threads the operation may use and the lock its queues share.
struct SmartRemoveThreads {
  // Workers at most; 0 (a machine that does not tell) means one.
  unsigned count = 1;
  std::mutex* mutex = nullptr;
};
// The processor's hardware concurrency, at least 1.
unsigned smartRemoveHardwareThreads();

// One path's working copy.
struct SmartRemovePath {
  int32_t initialCount = 0;
  bool closed = false;
  std::vector<SegmentRecord> segments;
  bool changed = false;
  // The larger side of the box of the path's points as it came (0 until the first removal
  // attempt measures it): the acceptance threshold follows the drawing's own size.
  double extent = 0;

  int32_t anchorCount() const { return static_cast<int32_t>(segments.size()); }

  // The four passes; the first removes by `removeAnchors`, the second by
  // `removeAnchorsParallel` (the single path's variant). Answer the anchors removed.
  int32_t smartRemove(double tolerance, bool protectCorners);
  int32_t smartRemoveParallel(double tolerance, bool protectCorners,
                              const SmartRemoveThreads& threads);
  // One removal attempt over the marked anchor indices (ascending).
  int32_t removeAnchors(std::vector<int32_t> marked, double tolerance);
  int32_t removeAnchorsParallel(std::vector<int32_t> marked, double tolerance,
                                const SmartRemoveThreads& threads);
  // The path turns by more than 6 degrees at the anchor (never at an open path's ends).
  bool isCornerAnchor(int32_t anchor) const;

 private:
  void measureExtent();
  template <typename Remove>
  int32_t passes(bool protectCorners, Remove remove);
};

// Paths at least this large (in points) are judged by the absolute threshold; a smaller
// one by the threshold of the same path scaled up to this size, scaled back down, so that
// a small drawing keeps as close to its outline, for its size, as a large one.
inline constexpr double kSmartRemoveFullSize = 250;

// The acceptance threshold of a fitted segment: tolerance^1.5 / 100 x the square root of
// its arc length, times sqrt(extent / kSmartRemoveFullSize) for a path of a smaller extent.
double smartRemoveThreshold(double tolerance, const qxgeom::CubicBezier& curve, double extent);
// The larger side of the box of the segments' anchors and handles.
double smartRemoveExtent(const std::vector<SegmentRecord>& segments);

// Runs the passes over every item: one item on the calling thread, else
// min(threads, items) workers over a queue of the items. `progress` is called on the
// calling thread with the number of paths started (at least once). False, with every
// item left unchanged, when a worker thread could not be started; `error` then says why.
bool runSmartRemoveItems(std::vector<SmartRemovePath>& items, double tolerance, bool protectCorners,
                         const SmartRemoveThreads& threads,
                         const std::function<void(int32_t started, int32_t total)>& progress,
                         std::string* error = nullptr);

}  // namespace pathmend
