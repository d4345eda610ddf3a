// The nearest point of a path against independent checks: closed forms for straight
// segments, and a dense sampling of the curve refined by bisection on the distance's
// derivative (written here apart from the code under test) for curved ones.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "HostSuiteFixture.h"
#include "dotsmith/symbols/NearestPathIndex.h"
#include "dotsmith/symbols/NearestPoint.h"
#include "plugin_base/ProductSuites.h"

namespace dotsmith {
namespace {

using Pt = HostRealPoint;

// The curve and its derivative from the Bernstein forms, for the checks.
Pt at(const CubicBezier& c, double t) {
  const double u = 1 - t;
  return {u * u * u * c.p0.h + 3 * u * u * t * c.p1.h + 3 * u * t * t * c.p2.h + t * t * t * c.p3.h,
          u * u * u * c.p0.v + 3 * u * u * t * c.p1.v + 3 * u * t * t * c.p2.v +
              t * t * t * c.p3.v};
}
double gradient(const CubicBezier& c, Pt q, double t) {
  constexpr double h = 1e-7;
  const Pt a = at(c, t - h), b = at(c, t + h), p = at(c, t);
  return (p.h - q.h) * (b.h - a.h) / (2 * h) + (p.v - q.v) * (b.v - a.v) / (2 * h);
}
double dist(Pt a, Pt b) { return std::hypot(a.h - b.h, a.v - b.v); }

// The nearest distance from q to the curve: the best of 4001 samples, each sign change of
// the gradient between samples refined by bisection.
double bruteNearest(const CubicBezier& c, Pt q) {
  constexpr int n = 4000;
  double best = (std::min)(dist(at(c, 0), q), dist(at(c, 1), q));
  for (int i = 0; i < n; ++i) {
    double a = static_cast<double>(i) / n, b = static_cast<double>(i + 1) / n;
    best = (std::min)(best, dist(at(c, a), q));
    double ga = gradient(c, q, a), gb = gradient(c, q, b);
    if ((ga < 0) == (gb < 0)) continue;
    for (int k = 0; k < 60; ++k) {
      const double m = (a + b) / 2, gm = gradient(c, q, m);
      if ((gm < 0) == (ga < 0)) a = m, ga = gm;
      else b = m;
    }
    best = (std::min)(best, dist(at(c, (a + b) / 2), q));
  }
  return best;
}

class NearestPoint : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("paths", 500, 500);
    acquire(sAIArt);
    acquire(sAIPath);
  }
  // Anchors with their handles (in, out).
  HostArtHandle path(const std::vector<HostPathSegment>& anchors, bool closed) {
    return newPathOfSegments(anchors, closed);
  }
  static HostPathSegment corner(Pt p) { return {p, p, p, 1}; }
  double nearest(HostArtHandle art, Pt q, Pt& point, double& parameter) {
    return nearestPointOnPath(art, q, point, parameter, scratch);
  }
  ClosestCandidates scratch;
};

TEST_F(NearestPoint, AQueryOnAnAnchorAnswersItsIndex) {
  const HostArtHandle a =
      path({corner({0, 0}), {{50, 0}, {40, -10}, {60, 10}, 0}, corner({100, 50})}, false);
  Pt point{-1, -1};
  double parameter = -1;
  EXPECT_EQ(nearest(a, {50, 0}, point, parameter), 0);
  EXPECT_EQ(parameter, 1);
  EXPECT_EQ(point.h, 50);
  EXPECT_EQ(point.v, 0);
}

TEST_F(NearestPoint, StraightSegmentsAnswerThePerpendicularDistance) {
  // A triangle's sides with retracted handles: open, the closing side is not examined.
  const std::vector<HostPathSegment> anchors = {corner({0, 0}), corner({100, 0}),
                                                corner({100, 100})};
  const Pt q{40, 45};  // 45 above the bottom side, 5 / sqrt 2 from the closing side y = x
  Pt point{};
  double parameter = -1;
  const double open = nearest(path(anchors, false), q, point, parameter);
  EXPECT_NEAR(open, 45, 1e-6);  // the bottom side, at x = 40
  // Retracted handles run at 3t^2 - 2t^3 of the side: x = 40 at t = 0.4329...
  EXPECT_NEAR(point.h, 40, 1e-4);
  EXPECT_NEAR(100 * (3 * parameter * parameter - 2 * parameter * parameter * parameter), 40, 1e-3);
  const double closed = nearest(path(anchors, true), q, point, parameter);
  EXPECT_NEAR(closed, 5 / std::sqrt(2.0), 1e-6);
  EXPECT_GT(parameter, 2);
  EXPECT_LT(parameter, 3);
  // Beside the middle of a side, the parameter is the middle of its segment.
  const double beside = nearest(path(anchors, false), {50, -7}, point, parameter);
  EXPECT_NEAR(beside, 7, 1e-6);
  EXPECT_NEAR(parameter, 0.5, 0.00001);
  EXPECT_NEAR(point.h, 50, 1e-4);
}

TEST_F(NearestPoint, CurvedPathsAgreeWithADenseSearch) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> coord(0, 200);
  for (int round = 0; round < 20; ++round) {
    std::vector<HostPathSegment> anchors;
    for (int i = 0; i < 4; ++i)
      anchors.push_back(
          {{coord(gen), coord(gen)}, {coord(gen), coord(gen)}, {coord(gen), coord(gen)}, 0});
    const bool closed = round % 2 == 1;
    const HostArtHandle a = path(anchors, closed);
    const Pt q{coord(gen), coord(gen)};
    double expected = 1e300;
    const int segments = closed ? 4 : 3;
    for (int i = 0; i < segments; ++i) {
      const HostPathSegment &s = anchors[static_cast<size_t>(i)],
                            &e = anchors[static_cast<size_t>((i + 1) % 4)];
      expected = (std::min)(expected, bruteNearest({s.p, s.out, e.in, e.p}, q));
    }
    Pt point{};
    double parameter = -1;
    const double got = nearest(a, q, point, parameter);
    EXPECT_NEAR(got, expected, 1e-4) << round;
    EXPECT_NEAR(dist(point, q), got, 1e-9) << round;
    // The point is where the path is at the parameter answered.
    const auto k = static_cast<size_t>(std::trunc(parameter));
    const HostPathSegment &s = anchors[k % 4], &e = anchors[(k + 1) % 4];
    const Pt on = at({s.p, s.out, e.in, e.p}, parameter - static_cast<double>(k));
    EXPECT_NEAR(dist(on, point), 0, 1e-3) << round;
  }
}

TEST_F(NearestPoint, AStationaryStartIsTheCandidateZeroExactly) {
  // The start's direction is perpendicular to the way to q: the start is stationary.
  const CubicBezier c{{0, 0}, {10, 0}, {40, 30}, {60, 0}};
  ClosestCandidates out;
  closestPointsOnSegment(c, {0, 5}, out);
  ASSERT_GE(out.count, 1);
  EXPECT_EQ(out.parameters[0], 0.0);
  EXPECT_EQ(out.points[0].h, 0);
  EXPECT_EQ(out.points[0].v, 0);
  for (int j = 1; j < (std::min)(out.count, 5); ++j) EXPECT_GE(out.parameters[j], 0.00001);
}

TEST_F(NearestPoint, StationaryPointsAreFoundInOrderAndAtMostFiveKept) {
  // An arch over q: the gradient changes sign three times (two nearest points at the sides
  // and the farthest one at the top), found lowest first.
  const CubicBezier c{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  const Pt q{50, 30};
  std::vector<double> roots;
  for (int i = 0; i < 4000; ++i) {
    const double a = i / 4000.0, b = (i + 1) / 4000.0;
    if ((gradient(c, q, a) < 0) != (gradient(c, q, b) < 0)) roots.push_back((a + b) / 2);
  }
  ClosestCandidates out;
  closestPointsOnSegment(c, q, out);
  ASSERT_EQ(out.count, static_cast<int32_t>(roots.size()));
  for (size_t j = 0; j < roots.size(); ++j) {
    EXPECT_NEAR(out.parameters[j], roots[j], 0.0005) << j;
    EXPECT_NEAR(dist(out.points[j], at(c, out.parameters[j])), 0, 1e-3) << j;
  }
  // A list holding four keeps only the first one found; a full one takes nothing.
  ClosestCandidates four;
  four.count = 4;
  clipClosestPoints(c, 0, 1, q, 64, 0.5, 1, four);
  EXPECT_EQ(four.count, 5);
  EXPECT_NEAR(four.parameters[4], roots[0], 0.0005);
  clipClosestPoints(c, 0, 1, q, 64, 0.5, 1, four);
  EXPECT_EQ(four.count, 5);
}

TEST_F(NearestPoint, FourCoincidentControlPointsAreStillSearched) {
  const CubicBezier c{{20, 20}, {20, 20}, {20, 20}, {20, 20}};
  ClosestCandidates out;
  closestPointsOnSegment(c, {30, 20}, out);
  for (int j = 0; j < (std::min)(out.count, 5); ++j)
    EXPECT_NEAR(dist(out.points[j], {20, 20}), 0, 0.001);
  // As a path, the anchor answers.
  const HostArtHandle a = path({corner({20, 20}), corner({20, 20})}, false);
  Pt point{};
  double parameter = -1;
  EXPECT_NEAR(nearest(a, {30, 20}, point, parameter), 10, 0.001);
}

TEST_F(NearestPoint, ACompoundPathItselfHasNoAnchors) {
  const HostArtHandle compound = newArt(hostart::kCompoundPath);
  newPath({{0, 0}, {10, 0}}, false, compound);
  Pt point{-3, -4};
  double parameter = -5;
  EXPECT_EQ(nearest(compound, {0, 0}, point, parameter), std::sqrt(kFarSquared));
  EXPECT_EQ(point.h, -3);
  EXPECT_EQ(point.v, -4);
  EXPECT_EQ(parameter, -5);
}

TEST_F(NearestPoint, TheTangentAtTheLastAnchorOfAnOpenPathEndsTheSegmentBefore) {
  // Segment 1 ends going straight up; the closing segment 2 starts going left-down.
  const std::vector<HostPathSegment> anchors = {
      corner({0, 0}), {{100, 0}, {100, 0}, {100, 0}, 0}, {{100, 100}, {100, 60}, {80, 100}, 0}};
  int16_t k = 0;
  double f = 0;
  segmentOfPathParameter(3, false, 2.0, k, f);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(f, 1.0);
  segmentOfPathParameter(3, true, 2.0, k, f);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(f, 0.0);
  EXPECT_NEAR(tangentAngleAtPathParameter(path(anchors, false), 2.0), std::numbers::pi / 2, 1e-12);
  // Closed: from (100, 100) towards its out handle (80, 100), then on to (0, 0).
  EXPECT_NEAR(tangentAngleAtPathParameter(path(anchors, true), 2.0), std::numbers::pi, 1e-12);
  // Inside a segment: the derivative's direction (the first side runs along x).
  EXPECT_NEAR(tangentAngleAtPathParameter(path(anchors, false), 0.5), 0, 1e-12);
}

TEST_F(NearestPoint, TheCentroidIsTheMeanPoint) {
  const Pt c = centroidOf({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
  EXPECT_EQ(c.h, 2);
  EXPECT_EQ(c.v, 1.5);
}

// The indexed search against trying every candidate in order: random curved paths (some
// closed, one of a single anchor, a compound path among them), sites inside and far outside
// them: the same winner, distance and parameter every time.
TEST_F(NearestPoint, TheIndexedSearchFindsTheWinnerOfTryingEveryCandidate) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> coord(0, 400), step(-30, 30);
  std::vector<HostArtHandle> candidates;
  for (int k = 0; k < 30; ++k) {
    std::vector<HostPathSegment> anchors;
    Pt at{coord(gen), coord(gen)};
    for (int i = 0; i < 6; ++i) {
      at = {at.h + step(gen), at.v + step(gen)};
      anchors.push_back(
          {at, {at.h + step(gen), at.v + step(gen)}, {at.h + step(gen), at.v + step(gen)}, 0});
    }
    candidates.push_back(path(anchors, k % 3 == 0));
  }
  candidates.push_back(path({corner({200, 200})}, false));
  candidates.push_back(newArt(hostart::kCompoundPath));
  // A copy of one candidate: equal distances, the first one wins.
  std::vector<HostPathSegment> twin(4);
  ASSERT_EQ(sAIPath->GetPathSegments(candidates[4], 0, 4, twin.data()), 0);
  candidates.push_back(path(twin, false));
  const NearestPathIndex index(candidates);
  ClosestCandidates indexed;
  for (int round = 0; round < 300; ++round) {
    const Pt q =
        round % 10 == 0 ? Pt{coord(gen) * 100, -coord(gen) * 100} : Pt{coord(gen), coord(gen)};
    double best = 9999999.0, parameter = 0;
    int winner = -1;
    for (size_t k = 0; k < candidates.size(); ++k) {
      Pt point{};
      double t = 0;
      const double d = nearest(candidates[k], q, point, t);
      if (d < best) best = d, parameter = t, winner = static_cast<int>(k);
    }
    double distance = -1, t = -1;
    ASSERT_EQ(index.nearest(q, 9999999.0, distance, t, indexed), winner) << round;
    EXPECT_EQ(distance, best) << round;
    EXPECT_EQ(t, parameter) << round;
  }
}

}  // namespace
}  // namespace dotsmith
