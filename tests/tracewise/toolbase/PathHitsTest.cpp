// The tools' path-hit search in a headless host: the R-tree's answers equal the plain
// walk's on a random document (hidden, locked, guide, selected, open and straight paths)
// for every option, also after edits; a curve hit is the nearest point of its segment by
// dense sampling; the kernel's view of host paths reads their cubics.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ToolbaseHost.h"
#include "tracewise/toolbase/PathHits.h"

namespace {

using namespace tracewise;

class PathHits : public qxtest::ToolbaseHostTest {
 protected:
  // A random document: curved, straight and open paths, some selected, hidden, locked,
  // guides, some in a group.
  void randomDocument(std::mt19937& random, int count) {
    std::uniform_real_distribution<double> coord(0, 400), size(2, 60);
    HostArtHandle group = newArt(hostart::kGroup);
    for (int i = 0; i < count; ++i) {
      const double x = coord(random), y = coord(random), w = size(random), h = size(random);
      const bool closed = random() % 3 != 0;
      HostArtHandle inside = random() % 4 == 0 ? group : nullptr;
      HostArtHandle a =
          random() % 3 == 0
              ? newPath({{x, y}, {x + w, y}, {x + w, y + h}}, closed, inside)
              : newPathOfSegments({{{x, y}, {x, y}, {x + w / 3, y - h / 2}, 1},
                                   {{x + w, y}, {x + w, y + h / 3}, {x + w, y}, 1},
                                   {{x + w, y + h}, {x + w, y + h}, {x + w, y + h}, 1}},
                                  closed, inside);
      switch (random() % 8) {
        case 0: sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected); break;
        case 1: sAIArt->SetArtUserAttr(a, hostart::kHidden, hostart::kHidden); break;
        case 2: sAIArt->SetArtUserAttr(a, hostart::kLocked, hostart::kLocked); break;
        case 3: sAIPath->SetPathGuide(a, 1); break;
        default: break;
      }
      arts.push_back(a);
    }
  }
  // The walk and the index agree at `samples` random points for every option; answers the
  // hits.
  int compare(std::mt19937& random, int samples) {
    std::uniform_real_distribution<double> coord(-10, 410);
    int hits = 0;
    for (int i = 0; i < samples; ++i) {
      const HostRealPoint p{coord(random), coord(random)};
      for (int bits = 0; bits < 8; ++bits) {
        const PathHitOptions o{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        PathHit walked, indexed;
        const bool a = findPathHitByWalk(p, 6, o, context, walked);
        const bool b = finder.findWithin(6, p, o, indexed);
        EXPECT_EQ(a, b) << p.h << " " << p.v << " options " << bits;
        if (!a || !b) continue;
        ++hits;
        EXPECT_EQ(walked.path, indexed.path);
        EXPECT_EQ(walked.kind, indexed.kind);
        EXPECT_EQ(walked.segmentIndex, indexed.segmentIndex);
        EXPECT_EQ(walked.t, indexed.t);
        EXPECT_EQ(walked.point.h, indexed.point.h);
        EXPECT_EQ(walked.point.v, indexed.point.v);
      }
    }
    return hits;
  }

  twgeom::GeometryContext context;
  PathHitFinder finder;
  std::vector<HostArtHandle> arts;
};

TEST_F(PathHits, TheIndexAnswersWhatTheWalkAnswersAlsoAfterEdits) {
  std::mt19937 random(11);
  randomDocument(random, 250);
  EXPECT_GT(compare(random, 60), 80);
  // Edits between queries: a new path, a moved path, a removed path.
  HostArtHandle late = newPath({{500, 500}, {520, 500}}, false);
  PathHit hit;
  ASSERT_TRUE(finder.findWithin(6, {510, 501}, {}, hit));
  EXPECT_EQ(hit.path, late);
  const HostPathSegment moved[2] = {{{600, 600}, {600, 600}, {600, 600}, 1},
                                    {{640, 600}, {640, 600}, {640, 600}, 1}};
  ASSERT_EQ(sAIPath->SetPathSegments(late, 0, 2, moved), 0);
  EXPECT_FALSE(finder.findWithin(6, {510, 501}, {}, hit));
  ASSERT_TRUE(finder.findWithin(6, {630, 602}, {}, hit));
  EXPECT_EQ(hit.path, late);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(sAIArt->DisposeArt(arts[static_cast<size_t>(i)]), 0);
  compare(random, 30);
}

TEST_F(PathHits, ACurveHitIsTheNearestPointOfItsSegment) {
  const HostRealPoint a{0, 0}, b{30, 90}, c{120, -60}, d{150, 40};
  HostArtHandle path = newPathOfSegments({{a, a, b, 0}, {d, c, d, 0}}, false);
  std::mt19937 random(3);
  std::uniform_real_distribution<double> along(0.05, 0.95), off(-4, 4);
  const twgeom::CubicBezier cubic({a.h, a.v}, {b.h, b.v}, {c.h, c.v}, {d.h, d.v});
  int checked = 0;
  for (int i = 0; i < 200; ++i) {
    const twgeom::GeomPoint on = cubic.pointAt(along(random));
    const HostRealPoint p{on.x + off(random), on.y + off(random)};
    PathHit hit;
    if (!finder.findWithin(6, p, {false, false, false}, hit)) continue;
    ASSERT_EQ(hit.path, path);
    ASSERT_EQ(hit.kind, hitkind::kSegment);
    // The nearest point by sampling the cubic densely (no solver involved).
    double best = 1e300;
    for (int k = 0; k <= 20000; ++k) {
      const twgeom::GeomPoint q = cubic.pointAt(k / 20000.0);
      best = std::min(best, std::hypot(q.x - p.h, q.y - p.v));
    }
    EXPECT_NEAR(std::hypot(hit.point.h - p.h, hit.point.v - p.v), best, 1e-3) << i;
    ++checked;
  }
  EXPECT_GT(checked, 150);
}

TEST_F(PathHits, HostPathsReadAsTheKernelsPaths) {
  HostArtHandle square = newSquare(10, 20, 30);
  HostArtHandle open = newPath({{0, 0}, {5, 5}, {9, 0}}, false);
  const HostPathGeometry geometry;
  const twgeom::PathId s = HostPathGeometry::idOf(square), o = HostPathGeometry::idOf(open);
  EXPECT_EQ(geometry.anchorCount(s), 4);
  EXPECT_TRUE(geometry.isClosed(s));
  EXPECT_EQ(geometry.segmentCount(s), 4);
  EXPECT_EQ(geometry.segmentCount(o), 2);
  // The closing segment runs from the last anchor back to the first.
  const twgeom::CubicBezier last = geometry.bezier(s, 3);
  EXPECT_EQ(last.p0.x, 10);
  EXPECT_EQ(last.p0.y, 50);
  EXPECT_EQ(last.p3.x, 10);
  EXPECT_EQ(last.p3.y, 20);
  EXPECT_EQ(HostPathGeometry::artOf(o), open);
}

}  // namespace
