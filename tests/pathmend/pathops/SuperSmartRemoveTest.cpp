// Super Smart Remove Points on segment lists and on the headless host's document: results
// judged by an independent dense sampler (each path against its original), counts, kept
// ends and corners, and the same output whatever the number of threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

#include "HostSuiteFixture.h"
#include "pathmend/pathops/SuperSmartRemove.h"
#include "pathmend/pathops/SuperSmartRemoveRun.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {
namespace {

struct Pt {
  double x, y;
};

// Anchors on a curve with smooth handles a sixth of the neighbours' span.
std::vector<SegmentRecord> smoothThrough(const std::vector<Pt>& p, bool closed) {
  const auto n = static_cast<int>(p.size());
  std::vector<SegmentRecord> s;
  for (int i = 0; i < n; ++i) {
    const Pt a = p[static_cast<size_t>(closed ? (i + n - 1) % n : std::max(i - 1, 0))];
    const Pt b = p[static_cast<size_t>(closed ? (i + 1) % n : std::min(i + 1, n - 1))];
    const double tx = (b.x - a.x) / 6, ty = (b.y - a.y) / 6;
    const Pt c = p[static_cast<size_t>(i)];
    s.push_back({c.x, c.y, c.x - tx, c.y - ty, c.x + tx, c.y + ty, false});
  }
  return s;
}

std::vector<Pt> densePoints(const std::vector<SegmentRecord>& s, bool closed) {
  std::vector<Pt> out;
  const size_t n = s.size(), segs = closed ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    const SegmentRecord &a = s[i], &b = s[(i + 1) % n];
    for (int k = 0; k < 60; ++k) {
      const double t = k / 60.0, u = 1 - t;
      out.push_back(
          {u * u * u * a.x + 3 * u * u * t * a.outX + 3 * u * t * t * b.inX + t * t * t * b.x,
           u * u * u * a.y + 3 * u * u * t * a.outY + 3 * u * t * t * b.inY + t * t * t * b.y});
    }
  }
  if (!closed) out.push_back({s.back().x, s.back().y});
  return out;
}

// The largest distance from any point of one outline to the polyline of the other, both
// ways.
double deviation(const std::vector<Pt>& a, const std::vector<Pt>& b) {
  const auto toLine = [](const Pt& p, const std::vector<Pt>& l) {
    double best = INFINITY;
    for (size_t i = 0; i + 1 < l.size(); ++i) {
      const double dx = l[i + 1].x - l[i].x, dy = l[i + 1].y - l[i].y, q = dx * dx + dy * dy;
      const double t =
          q > 0 ? std::clamp(((p.x - l[i].x) * dx + (p.y - l[i].y) * dy) / q, 0.0, 1.0) : 0;
      best = std::min(best, std::hypot(p.x - l[i].x - t * dx, p.y - l[i].y - t * dy));
    }
    return best;
  };
  double worst = 0;
  for (const Pt& p : a) worst = std::max(worst, toLine(p, b));
  for (const Pt& p : b) worst = std::max(worst, toLine(p, a));
  return worst;
}

SmartRemovePath pathOf(std::vector<SegmentRecord> s, bool closed) {
  SmartRemovePath p;
  p.closed = closed;
  p.initialCount = static_cast<int32_t>(s.size());
  p.segments = std::move(s);
  return p;
}

// A traced circle: anchors every 3 degrees, a little noise on each.
std::vector<SegmentRecord> tracedCircle(double r, double cx, double cy, int n, double noise) {
  std::vector<Pt> p;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    const double wobble = noise * std::sin(37.0 * i);
    p.push_back({cx + (r + wobble) * std::cos(a), cy + (r + wobble) * std::sin(a)});
  }
  return smoothThrough(p, true);
}

TEST(PathmendSmartRemove, TracedShapesLoseMostAnchorsAndKeepTheirShape) {
  std::mutex m;
  const SmartRemoveThreads one{1, &m};
  for (bool parallelVariant : {false, true}) {
    SmartRemovePath circle = pathOf(tracedCircle(100, 0, 0, 120, 0.01), true);
    const std::vector<Pt> before = densePoints(circle.segments, true);
    const int32_t gone = parallelVariant ? circle.smartRemoveParallel(20, false, one)
                                         : circle.smartRemove(20, false);
    EXPECT_EQ(gone, 120 - circle.anchorCount());
    EXPECT_LT(circle.anchorCount(), 60) << parallelVariant;
    EXPECT_GE(circle.anchorCount(), 2);
    EXPECT_TRUE(circle.changed);
    EXPECT_LT(deviation(densePoints(circle.segments, true), before), 2.0) << parallelVariant;
  }
  // An open wave keeps its two ends.
  std::vector<Pt> wave;
  for (int i = 0; i <= 80; ++i) wave.push_back({i * 5.0, 40 * std::sin(i / 8.0)});
  SmartRemovePath open = pathOf(smoothThrough(wave, false), false);
  const std::vector<Pt> before = densePoints(open.segments, false);
  open.smartRemove(20, false);
  EXPECT_LT(open.anchorCount(), 40);
  EXPECT_EQ(open.segments.front().x, 0);
  EXPECT_EQ(open.segments.back().x, 400);
  EXPECT_LT(deviation(densePoints(open.segments, false), before), 2.0);
}

// An icon's outline of side `size`: a rounded square (corner radius a sixth of the side)
// traced with anchors along its edges and every 10 degrees round its corners.
std::vector<Pt> roundedSquare(double size) {
  std::vector<Pt> p;
  const double r = size / 6, lo = r, hi = size - r;
  const Pt centres[4] = {{hi, lo}, {hi, hi}, {lo, hi}, {lo, lo}};
  for (int c = 0; c < 4; ++c) {
    for (int k = 0; k < 9; ++k) {
      const double a = (c * 90 - 90 + k * 10) * std::numbers::pi / 180;
      p.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
    }
    // The straight edge to the next corner, anchors a tenth of the side apart.
    const Pt from = {centres[c].x + r * std::cos(c * std::numbers::pi / 2),
                     centres[c].y + r * std::sin(c * std::numbers::pi / 2)};
    const Pt to = {centres[(c + 1) % 4].x + r * std::cos(c * std::numbers::pi / 2),
                   centres[(c + 1) % 4].y + r * std::sin(c * std::numbers::pi / 2)};
    for (int k = 0; k < 7; ++k)
      p.push_back({from.x + (to.x - from.x) * k / 7, from.y + (to.y - from.y) * k / 7});
  }
  return p;
}

// A straight bar across the icon: a thin rectangle, sharp corners, anchors along its long
// edges.
std::vector<SegmentRecord> bar(double size) {
  std::vector<SegmentRecord> s;
  const auto at = [&](double x, double y) { s.push_back({x, y, x, y, x, y, false}); };
  for (int k = 0; k <= 10; ++k) at(size * (0.1 + 0.08 * k), size * 0.45);
  for (int k = 0; k <= 10; ++k) at(size * (0.9 - 0.08 * k), size * 0.55);
  return s;
}

// At the default tolerance a drawing of any size keeps within a five-hundredth of its size
// of its original outline (a 20-pt icon's corner bulged by 1.5 % of its side and a 60-pt
// bar tilted by 0.35 % under the absolute threshold alone), and large ones still lose
// anchors.
TEST(PathmendSmartRemove, EveryDrawingSizeKeepsItsOutline) {
  std::mutex m;
  const SmartRemoveThreads one{1, &m};
  for (double size : {20.0, 60.0, 600.0, 6000.0}) {
    for (bool parallelVariant : {false, true}) {
      SmartRemovePath outline = pathOf(smoothThrough(roundedSquare(size), true), true);
      SmartRemovePath across = pathOf(bar(size), true);
      for (SmartRemovePath* p : {&outline, &across}) {
        const std::vector<Pt> before = densePoints(p->segments, true);
        const int32_t was = p->anchorCount();
        if (parallelVariant) p->smartRemoveParallel(20, false, one);
        else p->smartRemove(20, false);
        EXPECT_LE(deviation(densePoints(p->segments, true), before), size / 500)
            << size << " " << parallelVariant << " " << was << " -> " << p->anchorCount();
        if (size >= 600) EXPECT_LT(p->anchorCount(), was) << size;
      }
    }
  }
}

// A rectangle whose edges carry collinear anchors: with corners protected the extra anchors
// go and the four corners stay.
TEST(PathmendSmartRemove, ProtectedCornersOfARectangleStay) {
  std::vector<SegmentRecord> s;
  const auto corner = [&](double x, double y) { s.push_back({x, y, x, y, x, y, true}); };
  for (int i = 0; i < 4; ++i) corner(i * 50.0, 0);
  for (int i = 0; i < 3; ++i) corner(200, i * 30.0);
  for (int i = 0; i < 4; ++i) corner(200 - i * 50.0, 90);
  for (int i = 0; i < 3; ++i) corner(0, 90 - i * 30.0);
  SmartRemovePath rect = pathOf(s, true);
  EXPECT_TRUE(rect.isCornerAnchor(7));  // (200, 90)
  EXPECT_FALSE(rect.isCornerAnchor(1));
  rect.smartRemove(20, true);
  ASSERT_EQ(rect.anchorCount(), 4);
  std::vector<std::pair<double, double>> got;
  for (const SegmentRecord& r : rect.segments) got.emplace_back(r.x, r.y);
  std::sort(got.begin(), got.end());
  const std::vector<std::pair<double, double>> want = {{0, 0}, {0, 90}, {200, 0}, {200, 90}};
  EXPECT_EQ(got, want);
}

TEST(PathmendSmartRemove, ToleranceZeroShortPathsAndTheFirstAnchor) {
  std::mutex m;
  const SmartRemoveThreads one{1, &m};
  // Tolerance 0: a single path keeps every anchor.
  SmartRemovePath circle = pathOf(tracedCircle(50, 0, 0, 40, 0.5), true);
  EXPECT_EQ(circle.smartRemoveParallel(0, false, one), 0);
  EXPECT_EQ(circle.anchorCount(), 40);
  EXPECT_FALSE(circle.changed);
  // With several paths only runs that fit exactly go: a straight run of collinear anchors
  // (whose fit error is 0) and a stack of anchors on one place.
  std::vector<SegmentRecord> line;
  for (int i = 0; i <= 4; ++i) line.push_back({i * 10.0, 0, i * 10.0, 0, i * 10.0, 0, false});
  std::vector<SegmentRecord> stack(4, SegmentRecord{5, 5, 5, 5, 5, 5, false});
  stack.push_back({25, 5, 25, 5, 25, 5, false});
  std::vector<SmartRemovePath> items = {pathOf(line, false), pathOf(stack, false),
                                        pathOf(tracedCircle(50, 0, 0, 40, 0.5), true)};
  ASSERT_TRUE(runSmartRemoveItems(items, 0, false, SmartRemoveThreads{4, &m}, nullptr));
  EXPECT_EQ(items[0].anchorCount(), 2);
  EXPECT_EQ(items[1].anchorCount(), 2);
  EXPECT_EQ(items[2].anchorCount(), 40);
  // Two anchors: nothing to remove.
  SmartRemovePath two = pathOf({line[0], line[4]}, false);
  EXPECT_EQ(two.removeAnchors({0, 1}, 20), 0);
  // A closed path whose anchor 0 goes starts at the first anchor kept after it.
  SmartRemovePath round = pathOf(tracedCircle(100, 0, 0, 24, 0), true);
  const SegmentRecord second = round.segments[1];
  ASSERT_EQ(round.removeAnchors({0}, 20), 1);
  EXPECT_EQ(round.segments.front().x, second.x);
  EXPECT_EQ(round.segments.front().y, second.y);
}

bool sameSegments(const std::vector<SegmentRecord>& a, const std::vector<SegmentRecord>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].inX != b[i].inX || a[i].inY != b[i].inY ||
        a[i].outX != b[i].outX || a[i].outY != b[i].outY || a[i].corner != b[i].corner)
      return false;
  return true;
}

TEST(PathmendSmartRemove, TheSameOutputWhateverTheThreads) {
  std::mutex m;
  std::vector<SmartRemovePath> base;
  for (int k = 0; k < 12; ++k)
    base.push_back(pathOf(tracedCircle(30 + 7 * k, k * 80.0, 0, 30 + 5 * k, 0.01 * k), true));
  std::vector<SmartRemovePath> first;
  for (unsigned threads : {1u, 2u, 8u, 16u}) {
    std::vector<SmartRemovePath> items = base;
    int32_t calls = 0, lastStarted = -1;
    ASSERT_TRUE(runSmartRemoveItems(items, 20, false, SmartRemoveThreads{threads, &m},
                                    [&](int32_t started, int32_t total) {
                                      ++calls;
                                      EXPECT_EQ(total, 12);
                                      EXPECT_GE(started, lastStarted);
                                      lastStarted = started;
                                    }));
    EXPECT_GE(calls, 1);
    if (first.empty()) {
      first = items;
      continue;
    }
    for (size_t i = 0; i < items.size(); ++i)
      EXPECT_TRUE(sameSegments(items[i].segments, first[i].segments)) << threads << " " << i;
  }
  // One path: its runs fitted on one thread or on eight alike.
  SmartRemovePath serial = base.back(), parallel = base.back();
  serial.smartRemoveParallel(20, false, SmartRemoveThreads{1, &m});
  parallel.smartRemoveParallel(20, false, SmartRemoveThreads{8, &m});
  EXPECT_TRUE(sameSegments(serial.segments, parallel.segments));
}

// On the document: two paths of one and two anchors change nothing; a selected closed
// path keeps its closed flag and its selection.
class PathmendSmartRemoveHost : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("ssr", 600, 600);
    acquire(sAIArt);
    acquire(sAIArtSet);
    acquire(sAIPath);
    acquire(sAIUser, kHostUserSuite, kHostUserSuiteVersion);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquire(sAIUndo);
  }
  HostArtHandle pathFrom(const std::vector<SegmentRecord>& s, bool closed) {
    std::vector<HostPathSegment> h;
    for (const SegmentRecord& r : s) h.push_back(toHostSegment(r));
    return newPathOfSegments(h, closed);
  }
  std::mutex m;
};

TEST_F(PathmendSmartRemoveHost, ShortPathsAloneAndSelectedClosedPaths) {
  HostArtHandle one = newPath({{5, 5}}, false), two = newPath({{5, 5}, {50, 5}}, false);
  EXPECT_EQ(superSmartRemove({one, two}, 20, false, SmartRemoveThreads{2, &m}), 0);

  HostArtHandle circle = pathFrom(tracedCircle(100, 300, 300, 90, 0.01), true);
  HostArtHandle other = pathFrom(tracedCircle(50, 120, 120, 60, 0.01), true);
  ASSERT_EQ(sAIArt->SetArtUserAttr(circle, hostart::kSelected, hostart::kSelected), 0);
  const int32_t gone =
      runSuperSmartRemove(CleanupScope{true, false}, 20, false, SmartRemoveThreads{4, &m});
  int16_t count = 0;
  ASSERT_EQ(sAIPath->GetPathSegmentCount(circle, &count), 0);
  EXPECT_EQ(gone, 90 - count);
  EXPECT_GT(gone, 45);
  HostBool closed = 0;
  ASSERT_EQ(sAIPath->GetPathClosed(circle, &closed), 0);
  EXPECT_TRUE(closed);
  int32_t attr = 0;
  ASSERT_EQ(sAIArt->GetArtUserAttr(circle, hostart::kSelected, &attr), 0);
  EXPECT_TRUE(attr & hostart::kSelected);
  // The unselected path is not in the scope.
  ASSERT_EQ(sAIPath->GetPathSegmentCount(other, &count), 0);
  EXPECT_EQ(count, 60);
  // Nothing selected: every path of the document.
  ASSERT_EQ(sAIArt->SetArtUserAttr(circle, hostart::kSelected, 0), 0);
  EXPECT_GT(runSuperSmartRemove(CleanupScope{false, false}, 20, false, SmartRemoveThreads{4, &m}),
            0);
  ASSERT_EQ(sAIPath->GetPathSegmentCount(other, &count), 0);
  EXPECT_LT(count, 60);
}

}  // namespace
}  // namespace pathmend
