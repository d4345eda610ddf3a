// The line tools' choice of a line between two paths without listing every segment pair's
// lines gives the answer of the full list on random documents: curved paths open and
// closed, the same path at both ends, random start and end points.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ToolbaseHost.h"
#include "tracewise/tools/LineGeometry.h"

namespace {

using namespace tracewise;

class LineChoice : public qxtest::ToolbaseHostTest {
 protected:
  HostArtHandle randomPath(std::mt19937& random, int anchors, bool closed) {
    std::uniform_real_distribution<double> at(0, 400), handle(-60, 60);
    std::vector<HostPathSegment> s;
    for (int i = 0; i < anchors; ++i) {
      const HostRealPoint p{at(random), at(random)};
      const HostRealPoint d{handle(random), handle(random)};
      s.push_back({p, {p.h - d.h, p.v - d.v}, {p.h + d.h, p.v + d.v}, 0});
    }
    return newPathOfSegments(s, closed);
  }
};

TEST_F(LineChoice, PrunedChoiceEqualsTheFullListsNearest) {
  std::mt19937 random(52);
  std::uniform_real_distribution<double> at(0, 400);
  std::uniform_int_distribution<int> anchors(2, 9);
  twgeom::GeometryContext context;
  int compared = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const HostArtHandle p = randomPath(random, anchors(random), trial % 2 == 0);
    const HostArtHandle q =
        trial % 5 == 0 ? p : randomPath(random, anchors(random), trial % 3 == 0);
    for (int k = 0; k < 4; ++k) {
      const HostRealPoint a{at(random), at(random)}, b{at(random), at(random)};
      for (const bool tangent : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << "trial " << trial << " point " << k << " tangent " << tangent);
        std::vector<LineCandidate> list;
        if (tangent) tangentLineCandidates(p, q, context, list);
        else perpendicularLineCandidates(p, 0, 0.5, q, context, list);
        const int want = chooseNearestCandidate(list, a, b);
        LineCandidate got;
        const bool found = tangent ? chooseTangentLine(p, q, a, b, context, got)
                                   : choosePerpendicularLine(p, 0, 0.5, q, a, b, context, got);
        ASSERT_EQ(found, want >= 0);
        if (!found) continue;
        const LineCandidate& w = list[static_cast<size_t>(want)];
        EXPECT_EQ(got.startSegment, w.startSegment);
        EXPECT_EQ(got.endSegment, w.endSegment);
        EXPECT_EQ(got.startT, w.startT);
        EXPECT_EQ(got.endT, w.endT);
        EXPECT_EQ(got.startPoint.h, w.startPoint.h);
        EXPECT_EQ(got.endPoint.v, w.endPoint.v);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 300);
}

}  // namespace
