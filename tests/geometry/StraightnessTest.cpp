// The two straightness tests of a segment against their definitions worked
// out in long double: isStraightByDirection (every direction from p0 to
// another control point within 1e-4 radians of the first one, angles taken
// counter-clockwise from the x axis in [0, 2π)) and isNearlyStraight (a
// vanishing control polygon, or both handles within a hundredth of the
// control box's diagonal of the chord's line). The fixtures keep away from
// the limits, where rounding may decide either way.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "qxgeom/CubicBezier.h"

using namespace qxgeom;

namespace {

long double angleOf(long double y, long double x) {
  const long double a = std::atan2(y, x);
  return a < 0 ? a + 2 * std::numbers::pi_v<long double> : a;
}

bool straightByAngles(const CubicBezier& s) {
  int seen = 0;
  long double first = 0;
  bool within = true;
  for (const GeomPoint* p : {&s.p1, &s.p2, &s.p3}) {
    if (*p == s.p0) continue;
    const long double a =
        angleOf(static_cast<long double>(p->y) - s.p0.y, static_cast<long double>(p->x) - s.p0.x);
    if (seen++ == 0) first = a;
    else if (std::fabs(a - first) > 1e-4L) within = false;
  }
  return seen <= 1 || within;
}

long double lineDistance(const GeomPoint& p, const GeomPoint& a, const GeomPoint& b) {
  const long double ax = a.x, ay = a.y;
  const long double dx = b.x - ax, dy = b.y - ay, px = p.x - ax, py = p.y - ay;
  if (dx == 0 && dy == 0) return std::sqrt(px * px + py * py);
  return std::fabs(dx * py - dy * px) / std::sqrt(dx * dx + dy * dy);
}

bool nearlyStraightByDefinition(const CubicBezier& s) {
  if (s.p1 == s.p0 && s.p2 == s.p3) return true;
  auto edge = [](const GeomPoint& a, const GeomPoint& b) {
    const long double dx = static_cast<long double>(b.x) - a.x;
    const long double dy = static_cast<long double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
  };
  if (edge(s.p0, s.p1) + edge(s.p1, s.p2) + edge(s.p2, s.p3) < 2.220446049250313e-13L) return true;
  long double minX = s.p0.x, maxX = s.p0.x, minY = s.p0.y, maxY = s.p0.y;
  for (const GeomPoint* p : {&s.p1, &s.p2, &s.p3}) {
    minX = std::fmin(minX, static_cast<long double>(p->x));
    maxX = std::fmax(maxX, static_cast<long double>(p->x));
    minY = std::fmin(minY, static_cast<long double>(p->y));
    maxY = std::fmax(maxY, static_cast<long double>(p->y));
  }
  const long double diag = std::sqrt((maxX - minX) * (maxX - minX) + (maxY - minY) * (maxY - minY));
  return diag > 100 * lineDistance(s.p1, s.p0, s.p3) && diag > 100 * lineDistance(s.p2, s.p0, s.p3);
}

GeomPoint along(const GeomPoint& origin, double angle, double distance) {
  return {origin.x + distance * std::cos(angle), origin.y + distance * std::sin(angle)};
}

}  // namespace

// Three directions from p0 spread by `spread` radians around headings all
// round the circle, next to the x axis's jump from 2π to 0 and to the half
// turn, at sizes from tiny to huge and away from the origin; plus a handle
// pointing back along the chord (collinear, half a turn apart).
TEST(Straightness, ByDirectionMatchesTheAngleDefinition) {
  constexpr double kPi = std::numbers::pi;
  const double headings[] = {
      0,   1e-7,       -1e-7,       kPi / 4,        kPi / 2,         kPi - 1e-9,
      kPi, kPi + 1e-9, 3 * kPi / 2, 2 * kPi - 1e-6, -kPi / 2 + 3e-5, 2.5};
  const double spreads[] = {0, 3e-5, 8e-5, 9.5e-5, 1.2e-4, 3e-4, 0.1};
  const double sizes[] = {1e-120, 1e-3, 1, 1e6, 1e150};
  const GeomPoint origins[] = {{0, 0}, {1234.5, -987.25}};
  int checked = 0, straight = 0;
  for (const GeomPoint& o : origins)
    for (double size : sizes)
      for (double h : headings)
        for (double spread : spreads) {
          const CubicBezier fan(o, along(o, h, size), along(o, h + spread, 2 * size),
                                along(o, h - spread / 2, 3 * size));
          const CubicBezier back(o, along(o, h + kPi, size), along(o, h + spread, 2 * size),
                                 along(o, h, 3 * size));
          for (const CubicBezier& s : {fan, back}) {
            const bool expected = straightByAngles(s);
            EXPECT_EQ(s.isStraightByDirection(), expected)
                << "heading " << h << " spread " << spread << " size " << size << " origin " << o.x
                << "," << o.y;
            ++checked;
            straight += expected;
          }
        }
  // Both answers well represented.
  EXPECT_GT(straight, checked / 5);
  EXPECT_LT(straight, checked - checked / 5);
}

// Control points equal to p0 leave fewer directions; one direction or none is
// straight.
TEST(Straightness, ByDirectionWithRepeatedControlPoints) {
  const struct {
    CubicBezier s;
    bool straight;
  } cases[] = {
      {{1, 1, 1, 1, 1, 1, 1, 1}, true},
      {{1, 1, 1, 1, 1, 1, 5, 1}, true},
      {{1, 1, 1, 1, 1, 5, 1, 1}, true},
      {{1, 1, 3, 1, 1, 1, 5, 1}, true},
      {{1, 1, 3, 1, 1, 1, 5, 1.1}, false},
      {{0, 0, 0, 0, -4, -1.2e-4, -6, -1.2e-4}, true},
      {{0, 0, 1, 1e-9, 2, -1e-9, 3, 0}, false},  // across the jump of the angles at 0
      {{0, 0, -1, -1e-5, 1, -1e-5, 2, -2e-5}, false},  // a hairpin, all below the x axis
      {{0, 0, -2, 3e-6, -1, 1e-6, 1, -5e-7}, false},  // a hairpin, all left but one
  };
  for (const auto& c : cases) {
    EXPECT_EQ(straightByAngles(c.s), c.straight);
    EXPECT_EQ(c.s.isStraightByDirection(), c.straight)
        << c.s.p0.x << "," << c.s.p0.y << " " << c.s.p1.x << "," << c.s.p1.y << " " << c.s.p2.x
        << "," << c.s.p2.y << " " << c.s.p3.x << "," << c.s.p3.y;
  }
}

// Handles off the chord by a fraction of it (well on either side of a
// hundredth), closed segments, retracted handles and control polygons just
// under and over the least length, at several sizes and places.
TEST(Straightness, NearlyStraightMatchesItsDefinition) {
  const double fractions[] = {0, 1e-4, 3e-3, 0.03, 0.3};
  const double scales[] = {2e-14, 1e-13, 1e-6, 1, 1e8};
  const GeomPoint origins[] = {{0, 0}, {-3.5, 17.25}};
  int checked = 0, straight = 0;
  for (const GeomPoint& o : origins)
    for (double k : scales)
      for (double f : fractions)
        for (int shape = 0; shape < 4; ++shape) {
          CubicBezier s;
          const GeomPoint p0 = o;
          if (shape == 0)  // both handles to one side
            s = CubicBezier(p0, {o.x + k, o.y + f * 3 * k}, {o.x + 2 * k, o.y + f * 3 * k},
                            {o.x + 3 * k, o.y});
          else if (shape == 1)  // one handle each side, slanted chord
            s = CubicBezier(p0, {o.x + k - f * 2 * k, o.y + k + f * 2 * k},
                            {o.x + 2 * k + f * 2 * k, o.y + 2 * k - f * 2 * k},
                            {o.x + 3 * k, o.y + 3 * k});
          else if (shape == 2)  // closed: the ends meet
            s = CubicBezier(p0, {o.x + k, o.y + f * k}, {o.x + 2 * k, o.y - f * k}, p0);
          else  // retracted handles
            s = CubicBezier(p0, p0, {o.x + 3 * k, o.y + f * k}, {o.x + 3 * k, o.y + f * k});
          const bool expected = nearlyStraightByDefinition(s);
          EXPECT_EQ(s.isNearlyStraight(), expected)
              << "shape " << shape << " fraction " << f << " scale " << k << " origin " << o.x
              << "," << o.y;
          ++checked;
          straight += expected;
        }
  EXPECT_GT(straight, checked / 5);
  EXPECT_LT(straight, checked - checked / 5);
  // Random nearly straight segments: handles anywhere along the chord (also
  // beyond its ends) and off it by up to 3 % of its length, the cases within
  // a thousandth of the limit left out.
  std::mt19937 rng(20261231);
  std::uniform_real_distribution<double> unit(0, 1);
  int randomChecked = 0;
  for (int n = 0; n < 4000; ++n) {
    const double angle = 2 * std::numbers::pi * unit(rng), len = std::exp(12 * unit(rng) - 4);
    const GeomPoint p0{200 * unit(rng) - 100, 200 * unit(rng) - 100};
    const GeomPoint d{len * std::cos(angle), len * std::sin(angle)}, nrm{-d.y, d.x};
    auto handle = [&] {
      const double at = 2 * unit(rng) - 0.5, off = 0.06 * unit(rng) - 0.03;
      return GeomPoint{p0.x + at * d.x + off * nrm.x, p0.y + at * d.y + off * nrm.y};
    };
    const GeomPoint h1 = handle(), h2 = handle();
    const CubicBezier s(p0, h1, h2, {p0.x + d.x, p0.y + d.y});
    long double minX = s.p0.x, maxX = s.p0.x, minY = s.p0.y, maxY = s.p0.y;
    for (const GeomPoint* p : {&s.p1, &s.p2, &s.p3}) {
      minX = std::fmin(minX, static_cast<long double>(p->x));
      maxX = std::fmax(maxX, static_cast<long double>(p->x));
      minY = std::fmin(minY, static_cast<long double>(p->y));
      maxY = std::fmax(maxY, static_cast<long double>(p->y));
    }
    const long double diag =
        std::sqrt((maxX - minX) * (maxX - minX) + (maxY - minY) * (maxY - minY));
    const long double worst =
        std::fmax(lineDistance(s.p1, s.p0, s.p3), lineDistance(s.p2, s.p0, s.p3)) * 100 / diag;
    if (std::fabs(worst - 1) < 1e-3L) continue;
    EXPECT_EQ(s.isNearlyStraight(), nearlyStraightByDefinition(s)) << "case " << n;
    ++randomChecked;
  }
  EXPECT_GT(randomChecked, 3900);
  // A control polygon of three edges of 5e-14 with its handles far off the
  // chord is straight by its length alone; of 1e-13 it is not.
  EXPECT_TRUE(CubicBezier(0, 0, 0, 5e-14, 5e-14, 5e-14, 5e-14, 0).isNearlyStraight());
  EXPECT_FALSE(CubicBezier(0, 0, 0, 1e-13, 1e-13, 1e-13, 1e-13, 0).isNearlyStraight());
}
