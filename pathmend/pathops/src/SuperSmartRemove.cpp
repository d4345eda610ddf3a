// The passes, removal attempts and worker threads of Super Smart Remove Points, on the
// paths' segment lists only.
#include "pathmend/pathops/SuperSmartRemove.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <numbers>
#include <optional>
#include <system_error>
#include <thread>

#include "pathmend/geometry/CurveFit.h"

namespace pathmend {

namespace {

using qxgeom::CubicBezier;
using qxgeom::GeomPoint;

constexpr double kTwoPi = 2 * std::numbers::pi;
// A handle nearer its anchor than this counts as lying on it.
constexpr double kOnAnchor = 0.004;
// A made handle is at most this long.
constexpr double kMadeHandleMost = 10;
// A smooth continuation more than 5 degrees off the piece's own tangent makes a corner.
constexpr double kCornerSwitch = 0.08726646259971647;
// The corner test's turn: 6 degrees.
constexpr double kCornerTurn = 0.104719755;
// Points of a degenerate run lie this near its first point.
constexpr double kDegenerateSpread = 0.01;

GeomPoint anchorOf(const SegmentRecord& s) { return {s.x, s.y}; }
GeomPoint inOf(const SegmentRecord& s) { return {s.inX, s.inY}; }
GeomPoint outOf(const SegmentRecord& s) { return {s.outX, s.outY}; }
double dist(const GeomPoint& a, const GeomPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }
double normalised(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}
GeomPoint along(const GeomPoint& from, double length, double angle) {
  return {from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
}
bool isPointPiece(const CubicBezier& c) { return c.p0 == c.p1 && c.p1 == c.p2 && c.p2 == c.p3; }

// One run of marked anchors between the unmarked anchors A and B.
struct RunUnit {
  CubicBezier curve;
  std::vector<CubicBezier> pieces;
  int32_t startIndex = 0, endIndex = 0;
  SegmentRecord startSegment, endSegment;  // their corner flags as the handles left them
  double error = -1;  // -1 not fitted, 0 accepted without fitting
  bool accepted = false;
};

// The run's pieces from A (index `a`) through the marked anchors to B (index `b`, which
// may wrap to a lower index on a closed path): handles within kOnAnchor of A's out side
// and B's in side count as lying on their anchors.
std::vector<CubicBezier> runPieces(const std::vector<SegmentRecord>& s, int32_t a, int32_t b) {
  const auto n = static_cast<int32_t>(s.size());
  std::vector<CubicBezier> pieces;
  for (int32_t i = a; i != b; i = (i + 1) % n) {
    const SegmentRecord &from = s[static_cast<size_t>(i)],
                        &to = s[static_cast<size_t>((i + 1) % n)];
    GeomPoint p1 = outOf(from), p2 = inOf(to);
    if (i == a && dist(p1, anchorOf(from)) < kOnAnchor) p1 = anchorOf(from);
    if ((i + 1) % n == b && dist(p2, anchorOf(to)) < kOnAnchor) p2 = anchorOf(to);
    pieces.emplace_back(anchorOf(from), p1, p2, anchorOf(to));
  }
  return pieces;
}

// The candidate's handles at A and B: a handle away from its anchor as it is, else one
// made at `startLength` / `endLength` along the smooth continuation or the piece's own
// tangent (the anchor's corner flag set where the two part by 5 degrees or more).
void effectiveHandles(RunUnit& u, double startLength, double endLength) {
  const GeomPoint a = anchorOf(u.startSegment), b = anchorOf(u.endSegment);
  GeomPoint h1 = outOf(u.startSegment), h2 = inOf(u.endSegment);
  if (dist(h1, a) < kOnAnchor) {
    const double tangent = u.pieces.front().tangentAngleAt(0);
    double theta = tangent;
    if (!u.startSegment.corner && dist(inOf(u.startSegment), a) >= kOnAnchor) {
      const GeomPoint in = inOf(u.startSegment);
      const double smooth = normalised(std::atan2(a.y - in.y, a.x - in.x));
      if (std::fabs(smooth - tangent) >= kCornerSwitch) u.startSegment.corner = true;
      else theta = smooth;
    }
    h1 = along(a, startLength, theta);
  }
  if (dist(h2, b) < kOnAnchor) {
    const double tangent = normalised(u.pieces.back().tangentAngleAt(1) + std::numbers::pi);
    double theta = tangent;
    if (!u.endSegment.corner && dist(outOf(u.endSegment), b) >= kOnAnchor) {
      const GeomPoint out = outOf(u.endSegment);
      const double smooth = normalised(std::atan2(b.y - out.y, b.x - out.x));
      if (std::fabs(smooth - tangent) >= kCornerSwitch) u.endSegment.corner = true;
      else theta = smooth;
    }
    h2 = along(b, endLength, theta);
  }
  u.curve = CubicBezier(a, h1, h2, b);
}

// A run all of whose pieces are points within kDegenerateSpread of the first.
bool isDegenerate(const RunUnit& u) {
  const GeomPoint first = u.pieces.front().p0;
  return std::all_of(u.pieces.begin(), u.pieces.end(), [&](const CubicBezier& c) {
    return isPointPiece(c) && dist(c.p0, first) <= kDegenerateSpread;
  });
}

// Prepares a unit: pieces, candidate and, for a degenerate run, its replacement.
RunUnit makeUnit(const std::vector<SegmentRecord>& s, int32_t a, int32_t b, bool sharedLength) {
  RunUnit u;
  u.startIndex = a;
  u.endIndex = b;
  u.startSegment = s[static_cast<size_t>(a)];
  u.endSegment = s[static_cast<size_t>(b)];
  u.pieces = runPieces(s, a, b);
  if (isDegenerate(u)) {
    u.curve = CubicBezier(u.pieces.front().p0, u.pieces.front().p1, u.pieces.back().p2,
                          u.pieces.back().p3);
    u.error = 0;
    return u;
  }
  const GeomPoint pa = anchorOf(u.startSegment), pb = anchorOf(u.endSegment);
  const GeomPoint next = anchorOf(s[static_cast<size_t>((a + 1) % static_cast<int32_t>(s.size()))]);
  const double ab = (std::min)(dist(pa, pb) / 3, kMadeHandleMost);
  const double startLength = sharedLength ? ab : (std::min)(dist(pa, next) / 3, kMadeHandleMost);
  effectiveHandles(u, startLength, ab);
  return u;
}

// Fits a prepared unit (degenerate ones keep error 0). A candidate whose handles both
// lie on their anchors would be fitted from no direction at all: it is refused.
void fitUnit(RunUnit& u) {
  if (u.error >= 0) return;
  if (u.curve.p1 == u.curve.p0 && u.curve.p2 == u.curve.p3) {
    u.error = INFINITY;
    return;
  }
  u.error = geometry::fitBezierRun(u.curve, u.pieces, false);
}

// The list without indices at or beyond n, keeping at least 2 anchors unmarked.
void trimList(std::vector<int32_t>& marked, int32_t n) {
  std::erase_if(marked, [n](int32_t i) { return i < 0 || i >= n; });
  while (!marked.empty() && n - static_cast<int32_t>(marked.size()) < 2) marked.pop_back();
}

// Runs `work(i)` for i below `count` on up to `threads` workers over a queue; false when
// a thread could not start (the queue is emptied and every started thread joined).
bool runOnWorkers(std::size_t count, const SmartRemoveThreads& threads,
                  const std::function<void(std::size_t)>& work, std::atomic<int32_t>* started,
                  const std::function<void()>& poll, std::string* error) {
  std::deque<std::size_t> queue;
  for (std::size_t i = 0; i < count; ++i) queue.push_back(i);
  std::mutex own;
  std::mutex& lock = threads.mutex != nullptr ? *threads.mutex : own;
  std::mutex doneLock;
  std::condition_variable doneSignal;
  std::size_t finished = 0;
  const unsigned want =
      static_cast<unsigned>((std::min<std::size_t>)((std::max)(1u, threads.count), count));
  std::vector<std::thread> pool;
  bool startFailed = false;
  const auto body = [&] {
    while (true) {
      std::size_t i = 0;
      {
        std::lock_guard<std::mutex> g(lock);
        if (queue.empty()) break;
        i = queue.front();
        queue.pop_front();
        if (started != nullptr) started->fetch_add(1);
      }
      work(i);
    }
    std::lock_guard<std::mutex> g(doneLock);
    ++finished;
    doneSignal.notify_all();
  };
  for (unsigned t = 0; t < want; ++t) {
    try {
      pool.emplace_back(body);
    } catch (const std::system_error& e) {
      std::lock_guard<std::mutex> g(lock);
      queue.clear();
      startFailed = true;
      if (error != nullptr) *error = e.what();
      break;
    }
  }
  if (poll) {
    // Progress while the workers run: woken when one ends, at the latest every 250 ms.
    std::unique_lock<std::mutex> g(doneLock);
    while (true) {
      g.unlock();
      poll();
      g.lock();
      if (finished >= pool.size()) break;
      doneSignal.wait_for(g, std::chrono::milliseconds(250));
    }
  }
  for (std::thread& th : pool) th.join();
  return !startFailed;
}

// Rebuilds the segment list with the accepted units' runs replaced.
std::vector<SegmentRecord> rebuild(const std::vector<SegmentRecord>& s,
                                   const std::vector<RunUnit>& units) {
  std::vector<SegmentRecord> work = s;
  std::vector<bool> removed(s.size(), false);
  const auto n = static_cast<int32_t>(s.size());
  for (const RunUnit& u : units) {
    if (!u.accepted) continue;
    for (int32_t i = (u.startIndex + 1) % n; i != u.endIndex; i = (i + 1) % n)
      removed[static_cast<size_t>(i)] = true;
    SegmentRecord& a = work[static_cast<size_t>(u.startIndex)];
    a.outX = u.curve.p1.x;
    a.outY = u.curve.p1.y;
    a.corner = a.corner || u.startSegment.corner;
    SegmentRecord& b = work[static_cast<size_t>(u.endIndex)];
    b.inX = u.curve.p2.x;
    b.inY = u.curve.p2.y;
    b.corner = b.corner || u.endSegment.corner;
  }
  std::vector<SegmentRecord> out;
  for (std::size_t i = 0; i < work.size(); ++i)
    if (!removed[i]) out.push_back(work[i]);
  return out;
}

}  // namespace

unsigned smartRemoveHardwareThreads() {
  return (std::max)(1u, std::thread::hardware_concurrency());
}

double smartRemoveThreshold(double tolerance, const CubicBezier& curve, double extent) {
  double arc = 0;
  geometry::bezierArcLength(curve, 12, arc, 25.0);
  const double absolute = std::pow(tolerance, 1.5) / 100 * std::sqrt(arc);
  // The fit error grows with the drawing's size and the absolute threshold only with its
  // square root: below the full size the threshold shrinks in step with the drawing.
  if (!(extent < kSmartRemoveFullSize)) return absolute;
  return absolute * std::sqrt((std::max)(extent, 0.0) / kSmartRemoveFullSize);
}

double smartRemoveExtent(const std::vector<SegmentRecord>& segments) {
  if (segments.empty()) return 0;
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const SegmentRecord& r : segments) {
    for (const GeomPoint& p : {anchorOf(r), inOf(r), outOf(r)}) {
      x0 = (std::min)(x0, p.x);
      y0 = (std::min)(y0, p.y);
      x1 = (std::max)(x1, p.x);
      y1 = (std::max)(y1, p.y);
    }
  }
  return (std::max)(x1 - x0, y1 - y0);
}

bool SmartRemovePath::isCornerAnchor(int32_t a) const {
  const int32_t n = anchorCount();
  if (n < 2 || a < 0 || a >= n) return false;
  if (!closed && (a == 0 || a == n - 1)) return false;
  const SegmentRecord& prev = segments[static_cast<size_t>((a + n - 1) % n)];
  const SegmentRecord& at = segments[static_cast<size_t>(a)];
  const SegmentRecord& next = segments[static_cast<size_t>((a + 1) % n)];
  const double arriving =
      CubicBezier(anchorOf(prev), outOf(prev), inOf(at), anchorOf(at)).tangentAngleAt(1);
  const double leaving =
      CubicBezier(anchorOf(at), outOf(at), inOf(next), anchorOf(next)).tangentAngleAt(0);
  double turn = std::fabs(arriving - leaving);
  if (turn > std::numbers::pi) turn = kTwoPi - turn;
  return turn > kCornerTurn;
}

void SmartRemovePath::measureExtent() {
  if (extent == 0) extent = smartRemoveExtent(segments);
}

int32_t SmartRemovePath::removeAnchors(std::vector<int32_t> list, double tolerance) {
  measureExtent();
  const int32_t n = anchorCount();
  trimList(list, n);
  if (list.empty()) return 0;
  std::vector<SegmentRecord> s = segments;
  std::vector<bool> marked(static_cast<size_t>(n), false);
  for (int32_t i : list) marked[static_cast<size_t>(i)] = true;
  // A closed path is walked from its first unmarked anchor.
  int32_t rotation = 0;
  if (closed && marked[0]) {
    while (marked[static_cast<size_t>(rotation)]) ++rotation;
    std::rotate(s.begin(), s.begin() + rotation, s.end());
    std::rotate(marked.begin(), marked.begin() + rotation, marked.end());
  }
  std::vector<SegmentRecord> out;
  const auto judge = [&](RunUnit& u) {
    fitUnit(u);
    u.accepted = u.error <= smartRemoveThreshold(tolerance, u.curve, extent);
  };
  int32_t i = 0;
  // An open path keeps the marked anchors before its first unmarked one.
  while (i < n && marked[static_cast<size_t>(i)]) out.push_back(s[static_cast<size_t>(i++)]);
  while (i < n) {
    const bool startsRun = i + 1 < n && marked[static_cast<size_t>(i + 1)];
    if (!startsRun) {
      out.push_back(s[static_cast<size_t>(i++)]);
      continue;
    }
    int32_t j = i + 1;
    while (j < n && marked[static_cast<size_t>(j)]) ++j;
    if (j == n && !closed) {
      // An open path's run to its last anchor has no end: copied as it is.
      for (int32_t k = i; k < n; ++k) out.push_back(s[static_cast<size_t>(k)]);
      break;
    }
    const bool wrap = j == n;
    // B of a wrap-around run is the new list's first anchor (anchor 0 as it stands now).
    std::vector<SegmentRecord> view = s;
    if (wrap && !out.empty()) view[0] = out.front();
    RunUnit u = makeUnit(view, i, wrap ? 0 : j, false);
    judge(u);
    if (u.accepted) {
      SegmentRecord a = s[static_cast<size_t>(i)];
      a.outX = u.curve.p1.x;
      a.outY = u.curve.p1.y;
      a.corner = u.startSegment.corner;
      out.push_back(a);
      if (wrap) {
        SegmentRecord& b = out.front();
        b.inX = u.curve.p2.x;
        b.inY = u.curve.p2.y;
        b.corner = u.endSegment.corner;
        break;
      }
      SegmentRecord& b = s[static_cast<size_t>(j)];
      b.inX = u.curve.p2.x;
      b.inY = u.curve.p2.y;
      b.corner = u.endSegment.corner;
      i = j;
      continue;
    }
    for (int32_t k = i; k < j; ++k) out.push_back(s[static_cast<size_t>(k)]);
    if (wrap) {
      // Nothing of the wrap-around run went: back to the path's own first anchor.
      if (rotation != 0) std::rotate(out.begin(), out.end() - rotation, out.end());
      break;
    }
    i = j;
  }
  if (out.size() >= segments.size()) return 0;
  const auto gone = static_cast<int32_t>(segments.size() - out.size());
  segments = std::move(out);
  changed = true;
  return gone;
}

int32_t SmartRemovePath::removeAnchorsParallel(std::vector<int32_t> list, double tolerance,
                                               const SmartRemoveThreads& threads) {
  measureExtent();
  const int32_t n = anchorCount();
  if (!closed) {
    if (!list.empty() && list.front() == 0) list.erase(list.begin());
    if (!list.empty() && list.back() == n - 1) list.pop_back();
  }
  trimList(list, n);
  if (list.empty()) return 0;
  std::vector<bool> marked(static_cast<size_t>(n), false);
  for (int32_t i : list) marked[static_cast<size_t>(i)] = true;
  // Every maximal run of marked anchors (cyclically on a closed path) between the unmarked
  // anchors before and after it.
  int32_t first = 0;
  while (marked[static_cast<size_t>(first)]) ++first;
  std::vector<RunUnit> units;
  for (int32_t step = 0; step < n; ++step) {
    const int32_t a = (first + step) % n;
    if (marked[static_cast<size_t>(a)] || !marked[static_cast<size_t>((a + 1) % n)]) continue;
    if (!closed && a + 1 >= n) continue;
    int32_t b = (a + 1) % n;
    while (marked[static_cast<size_t>(b)]) b = (b + 1) % n;
    units.push_back(makeUnit(segments, a, b, true));
  }
  std::vector<std::size_t> toFit;
  for (std::size_t k = 0; k < units.size(); ++k)
    if (units[k].error < 0) toFit.push_back(k);
  if (toFit.size() == 1) {
    fitUnit(units[toFit.front()]);
  } else if (!toFit.empty()) {
    // A thread that cannot start leaves its runs unfitted: they are not accepted.
    runOnWorkers(
        toFit.size(), threads, [&](std::size_t k) { fitUnit(units[toFit[k]]); }, nullptr, nullptr,
        nullptr);
  }
  bool any = false;
  for (RunUnit& u : units) {
    u.accepted = u.error >= 0 && u.error < smartRemoveThreshold(tolerance, u.curve, extent);
    any = any || u.accepted;
  }
  if (!any) return 0;
  std::vector<SegmentRecord> out = rebuild(segments, units);
  if (out.size() >= segments.size()) return 0;
  const auto gone = static_cast<int32_t>(segments.size() - out.size());
  segments = std::move(out);
  changed = true;
  return gone;
}

template <typename Remove>
int32_t SmartRemovePath::passes(bool protectCorners, Remove remove) {
  measureExtent();
  const int32_t start = anchorCount();
  const auto keep = [&](int32_t k) { return !(protectCorners && isCornerAnchor(k)); };
  const auto tryList = [&](std::vector<int32_t> list) {
    std::erase_if(list, [&](int32_t k) { return !keep(k); });
    if (list.empty()) return 0;
    return remove(std::move(list));
  };
  int32_t total = 0;
  // 1. Every second anchor, while that removes more than an eighth of the start count.
  while (true) {
    std::vector<int32_t> odd;
    for (int32_t k = 1; k < anchorCount(); k += 2) odd.push_back(k);
    const int32_t removed = tryList(odd);
    total += removed;
    if (!(removed > 0.125 * start)) break;
  }
  // 2. Strides halving (rounded up) from an eighth of the anchors.
  auto step = static_cast<int16_t>(anchorCount() / 8 + 1);
  while (anchorCount() > 2 && step > 1) {
    std::vector<int32_t> list;
    for (int32_t k = 1; k < anchorCount(); k += step) list.push_back(k);
    total += tryList(list);
    step = static_cast<int16_t>((step + step % 2) / 2);
  }
  if (anchorCount() > 2) {
    // 3. and 4. Single anchors from the end, every second and then every one.
    for (int32_t by : {2, 1})
      for (int32_t k = anchorCount() - 1; k >= 0 && anchorCount() > 2; k -= by)
        if (k < anchorCount()) total += tryList({k});
  }
  return total;
}

int32_t SmartRemovePath::smartRemove(double tolerance, bool protectCorners) {
  return passes(protectCorners,
                [&](std::vector<int32_t> l) { return removeAnchors(std::move(l), tolerance); });
}

int32_t SmartRemovePath::smartRemoveParallel(double tolerance, bool protectCorners,
                                             const SmartRemoveThreads& threads) {
  return passes(protectCorners, [&](std::vector<int32_t> l) {
    return removeAnchorsParallel(std::move(l), tolerance, threads);
  });
}

bool runSmartRemoveItems(std::vector<SmartRemovePath>& items, double tolerance, bool protectCorners,
                         const SmartRemoveThreads& threads,
                         const std::function<void(int32_t, int32_t)>& progress,
                         std::string* error) {
  const auto total = static_cast<int32_t>(items.size());
  if (items.empty()) return true;
  if (items.size() == 1) {
    if (progress) progress(0, 1);
    items.front().smartRemoveParallel(tolerance, protectCorners, threads);
    return true;
  }
  // The workers change copies: a failed start leaves every item as it was.
  std::vector<SmartRemovePath> work = items;
  std::atomic<int32_t> started{0};
  int32_t shown = -1;
  const auto poll = [&] {
    const int32_t now = started.load();
    if (now != shown && progress) progress(now, total);
    shown = now;
  };
  const bool ok = runOnWorkers(
      work.size(), threads, [&](std::size_t k) { work[k].smartRemove(tolerance, protectCorners); },
      &started, poll, error);
  if (!ok) return false;
  items = std::move(work);
  return true;
}

}  // namespace pathmend
