// The tools' hit test on every kind of segment a path has: straight, curved with both
// handles, with only the leaving or only the arriving handle, and the closing segment of a
// closed path, straight and curved. Points near a segment are made from the segment's own
// Bernstein form, apart from the hit test's code; both the walk over the document and the
// index answer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "vestora/offset/tools/PathHitTest.h"

namespace vestora {
namespace {

// Points this far from a segment are hit with this tolerance; twice the tolerance away
// they are not.
constexpr double kTolerance = 4, kNear = 2;

GeomPoint toPoint(HostRealPoint p) { return {p.h, p.v}; }

// The cubic from anchor i to anchor i + 1 (the last to the first on the closing segment).
struct Segment {
  GeomPoint p0, p1, p2, p3;
  GeomPoint at(double t) const {
    const double u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
  }
  // The unit normal at t, from a central difference of the Bernstein form.
  GeomPoint normalAt(double t) const {
    constexpr double h = 1e-6;
    const GeomPoint d = at(t + h) - at(t - h);
    const double l = std::hypot(d.x, d.y);
    return {-d.y / l, d.x / l};
  }
};

Segment segmentOf(const std::vector<HostPathSegment>& s, size_t i) {
  const HostPathSegment &a = s[i], &z = s[(i + 1) % s.size()];
  return {toPoint(a.p), toPoint(a.out), toPoint(z.in), toPoint(z.p)};
}

class SegmentHit : public qxtest::ToolTest {
 protected:
  bool walk(const GeomPoint& p, PathHit& hit) {
    return hitTestDocumentPaths(scratch, p, kTolerance, {}, false, hit);
  }
  bool indexed(const GeomPoint& p, PathHit& hit) {
    return index.hitTest(context, p, kTolerance, {}, false, hit);
  }
  PathHitIndex index;
};

// Each path's four segments, one of each kind; the two paths differ in their closing one.
struct Shape {
  const char* what;
  std::vector<HostPathSegment> segments;
  const char* kinds[4];
};

std::vector<Shape> shapes() {
  return {
      {"straight closing segment",
       {{{50, 50}, {50, 50}, {50, 50}, 1},
        {{200, 50}, {200, 50}, {260, 80}, 1},
        {{200, 200}, {260, 170}, {150, 260}, 1},
        {{50, 200}, {50, 200}, {50, 200}, 1}},
       {"straight", "both handles", "leaving handle only", "straight closing"}},
      {"curved closing segment",
       {{{450, 50}, {380, 90}, {450, 50}, 1},
        {{600, 50}, {560, 10}, {600, 50}, 1},
        {{600, 200}, {600, 200}, {600, 200}, 1},
        {{450, 200}, {540, 260}, {390, 160}, 1}},
       {"arriving handle only", "straight", "arriving handle only", "curved closing"}},
  };
}

TEST_F(SegmentHit, EverySegmentKindIsHitTheClosingOneIncluded) {
  for (const Shape& shape : shapes()) {
    HostArtHandle art = newPathOfSegments(shape.segments, true);
    for (size_t i = 0; i < 4; ++i) {
      const Segment seg = segmentOf(shape.segments, i);
      for (const double t : {0.3, 0.5, 0.7})
        for (const double side : {-1.0, 1.0}) {
          SCOPED_TRACE(std::string(shape.what) + ", " + shape.kinds[i] + ", t " +
                       std::to_string(t) + ", side " + std::to_string(side));
          const GeomPoint on = seg.at(t);
          const GeomPoint n = seg.normalAt(t);
          for (const bool useIndex : {false, true}) {
            PathHit hit;
            const GeomPoint nearby = on + n * (side * kNear);
            ASSERT_TRUE(useIndex ? indexed(nearby, hit) : walk(nearby, hit));
            EXPECT_EQ(hit.art, art);
            EXPECT_EQ(hit.segment, static_cast<int32_t>(i));
            EXPECT_FALSE(hit.anchor);
            // The hit point lies on the segment, about kNear from the cursor.
            EXPECT_NEAR(std::hypot(hit.point.x - nearby.x, hit.point.y - nearby.y), kNear, 0.05);
            const GeomPoint onHit = seg.at(hit.t);
            EXPECT_NEAR(onHit.x, hit.point.x, 1e-6);
            EXPECT_NEAR(onHit.y, hit.point.y, 1e-6);
            const GeomPoint far = on + n * (side * 2 * kTolerance);
            EXPECT_FALSE(useIndex ? indexed(far, hit) : walk(far, hit));
          }
        }
    }
    ASSERT_EQ(sAIArt->DisposeArt(art), 0);
  }
}

// The same anchors as an open path: where the closing segment would run nothing is hit,
// while its other segments still are.
TEST_F(SegmentHit, AnOpenPathHasNoClosingSegment) {
  for (const Shape& shape : shapes()) {
    SCOPED_TRACE(shape.what);
    HostArtHandle art = newPathOfSegments(shape.segments, false);
    const Segment closing = segmentOf(shape.segments, 3), before = segmentOf(shape.segments, 2);
    PathHit hit;
    EXPECT_FALSE(walk(closing.at(0.5), hit));
    EXPECT_FALSE(indexed(closing.at(0.5), hit));
    ASSERT_TRUE(walk(before.at(0.5), hit));
    EXPECT_EQ(hit.segment, 2);
    // The last anchor is the end of the segment before it.
    ASSERT_TRUE(walk(closing.p0, hit));
    EXPECT_TRUE(hit.anchor);
    EXPECT_EQ(hit.segment, 2);
    EXPECT_EQ(hit.t, 1);
    ASSERT_EQ(sAIArt->DisposeArt(art), 0);
  }
}

}  // namespace
}  // namespace vestora
