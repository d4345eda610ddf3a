// The line tools' choice of a line between two paths without listing every segment pair's
// lines gives the answer of the full list on random documents: curved paths open and
// closed, the same path at both ends, random start and end points.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "ToolbaseHost.h"
#include "tracewise/tools/LineGeometry.h"

namespace {

using namespace tracewise;

class LineChoice : public qxtest::ToolbaseHostTest {
 protected:
  // Each anchor's two handles mirror each other about it, so joins are smooth. Anchors stay in the
  // 0 to 400 square, though handles can reach up to 60 outside it on each axis.
  HostArtHandle randomPath(std::mt19937& random, int anchors, bool closed) {
    std::uniform_real_distribution<double> at(0, 400), handle(-60, 60);
    std::vector<HostPathSegment> s;
    for (int i = 0; i < anchors; ++i) {
      // Braced initializers evaluate left to right, so the horizontal value is always drawn first;
      // a plain function call would leave that order open.
      const HostRealPoint p{at(random), at(random)};
      const HostRealPoint d{handle(random), handle(random)};
      s.push_back({p, {p.h - d.h, p.v - d.v}, {p.h + d.h, p.v + d.v}, 0});
    }
    return newPathOfSegments(s, closed);
  }
};

// The full list's nearest line and the pruned choice for one start and end point.
void expectSameChoice(HostArtHandle p, HostArtHandle q, const HostRealPoint& a,
                      const HostRealPoint& b, bool tangent, twgeom::GeometryContext& context,
                      int& compared) {
  std::vector<LineCandidate> list;
  if (tangent) tangentLineCandidates(p, q, context, list);
  else perpendicularLineCandidates(p, 0, 0.5, q, context, list);
  const int want = chooseNearestCandidate(list, a, b);
  LineCandidate got;
  const bool found = tangent ? chooseTangentLine(p, q, a, b, context, got)
                             : choosePerpendicularLine(p, 0, 0.5, q, a, b, context, got);
  // Both sides must agree when no line exists, and passing this with a line found makes want a
  // valid index below. A failure here leaves only this helper, so the caller's loop goes on.
  ASSERT_EQ(found, want >= 0);
  if (!found) return;
  const LineCandidate& w = list[static_cast<size_t>(want)];
  EXPECT_EQ(got.startSegment, w.startSegment);
  EXPECT_EQ(got.endSegment, w.endSegment);
  // Compared exactly, since a tolerance could let a neighbouring candidate pass for the chosen
  // one.
  EXPECT_EQ(got.startT, w.startT);
  EXPECT_EQ(got.endT, w.endT);
  EXPECT_EQ(got.startPoint.h, w.startPoint.h);
  EXPECT_EQ(got.endPoint.v, w.endPoint.v);
  ++compared;
}

TEST_F(LineChoice, PrunedChoiceEqualsTheFullListsNearest) {
  std::mt19937 random(52);
  std::uniform_real_distribution<double> at(0, 400);
  std::uniform_int_distribution<int> anchors(2, 9);
  twgeom::GeometryContext context;
  int compared = 0;
  for (int trial = 0; trial < 60; ++trial) {
    // The remainders mix the kinds: trial 1 has both paths open, 2 only p closed, 3 only q closed,
    // 6 both closed, and every fifth trial from 0 uses p at both ends.
    const HostArtHandle p = randomPath(random, anchors(random), trial % 2 == 0);
    const HostArtHandle q =
        trial % 5 == 0 ? p : randomPath(random, anchors(random), trial % 3 == 0);
    for (int k = 0; k < 4; ++k) {
      const HostRealPoint a{at(random), at(random)}, b{at(random), at(random)};
      for (const bool tangent : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << "trial " << trial << " point " << k << " tangent " << tangent);
        expectSameChoice(p, q, a, b, tangent, context, compared);
      }
    }
  }
  // At most 60 * 4 * 2 = 480 comparisons count; the floor stops the test from passing because
  // hardly any lines were found.
  EXPECT_GT(compared, 300);
}

// Outlines of many short smooth segments, where the directions rule out most pairs.
TEST_F(LineChoice, OnWavyOutlinesThePrunedChoiceEqualsTheFullListsNearest) {
  auto outline = [&](double cx, double cy, double r, double w, int n) {
    std::vector<HostPathSegment> s;
    const double step = 2 * std::numbers::pi / n;
    for (int i = 0; i < n; ++i) {
      // dr is the derivative of rr by the angle, needed for the handles below.
      const double a = i * step, rr = r + w * std::sin(5 * a), dr = 5 * w * std::cos(5 * a);
      const HostRealPoint p{cx + rr * std::cos(a), cy + rr * std::sin(a)};
      // A third of the step times the curve's derivative gives the Bezier handle. For r 70, w 8, n
      // 40 at angle 0: rr 70, dr 40, so d is about (2.09, 3.67).
      const HostRealPoint d{(dr * std::cos(a) - rr * std::sin(a)) * step / 3,
                            (dr * std::sin(a) + rr * std::cos(a)) * step / 3};
      s.push_back({p, {p.h - d.h, p.v - d.v}, {p.h + d.h, p.v + d.v}, 0});
    }
    return newPathOfSegments(s, true);
  };
  // The outlines never touch: they reach at most 78 and 86 from centres 190 apart.
  const HostArtHandle p = outline(100, 200, 70, 8, 40), q = outline(290, 200, 80, 6, 48);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
  twgeom::GeometryContext context;
  int compared = 0;
  for (int k = 0; k < 12; ++k) {
    const double s = angle(random), t = angle(random);
    const HostRealPoint a{100 + 70 * std::cos(s), 200 + 70 * std::sin(s)};
    const HostRealPoint b{290 + 80 * std::cos(t), 200 + 80 * std::sin(t)};
    for (const bool tangent : {false, true}) {
      SCOPED_TRACE(testing::Message() << "point " << k << " tangent " << tangent);
      expectSameChoice(p, q, a, b, tangent, context, compared);
      // The same outline at both ends, with b still picked around the other one.
      expectSameChoice(p, p, a, b, tangent, context, compared);
    }
  }
  // Out of 12 * 2 * 2 = 48 possible.
  EXPECT_GT(compared, 40);
}

}  // namespace
