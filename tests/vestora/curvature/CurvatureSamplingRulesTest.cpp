// The comb of the sampling against the sampling rules written out step by step (the
// tangent angle and the curvature taken at every step of the parameter): every polygon,
// its count, its points and its value the same bit for bit, on circles, S curves, curves
// that nearly turn back on themselves and a table of random cubics, at several qualities,
// scales and with the length limit on and off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "vestora/curvature/effect/CurvatureSampling.h"
#include "vestora/helpers/BezierHelpers.h"

namespace vestora {
namespace {

struct RuleSample {
  GeomPoint curve, offset;
  double k = 0, scaled = 0, normal = 0;
};

RuleSample ruleSample(const CubicBezier& c, const CurvatureSampling& s, double t) {
  RuleSample r;
  r.k = bezierCurvatureAt(c, t);
  const double w = std::clamp(s.scale * r.k, -8000.0, 8000.0);
  r.scaled = std::fabs(w) < 0.001 ? 0 : w;
  r.normal = c.tangentAngleAt(t) - std::numbers::pi / 2;
  r.curve = t == 0 ? c.p0 : c.evaluate(t);
  const double l = s.limitValue / (std::numbers::pi / 2);
  const double h = s.limitLength ? l * std::atan(r.scaled / l) : r.scaled;
  r.offset = r.curve + GeomPoint{std::cos(r.normal), std::sin(r.normal)} * h;
  return r;
}

// The rules with every step evaluated; the smallest step is the sampling's bound, 1e-5.
std::vector<CurvaturePolygon> ruleComb(const CubicBezier& c, const CurvatureSampling& s) {
  std::vector<CurvaturePolygon> out;
  const double limit = 1 / (20 * std::pow(static_cast<double>(s.quality), 1.3));
  RuleSample last = ruleSample(c, s, 0);
  double t = 0;
  while (t < 1) {
    double step = 0.0005;
    if (std::fabs(last.k) > 25) {
      step = 0.0005 / (std::fabs(last.k) / 25);
      if (s.quality > 4) step /= 2;
      step = std::clamp(step, 1e-5, 0.5);
    }
    for (;;) {
      t += step;
      if (t > 0.999999) t = 1;
      double angle = std::fabs(c.tangentAngleAt(t) - std::numbers::pi / 2 - last.normal);
      if (angle > std::numbers::pi) angle = 2 * std::numbers::pi - angle;
      const double w = std::clamp(s.scale * bezierCurvatureAt(c, t), -8000.0, 8000.0);
      const double y = last.scaled;
      const double ratio =
          y != 0 ? (std::fabs(w) > 0.25 ? std::fabs(w / y) : 1) : (std::fabs(w) < 0.25 ? 1 : 99.9);
      if (!(t < 1 && angle < limit && ratio > 0.8 && ratio < 1.25)) break;
    }
    const RuleSample next = ruleSample(c, s, t);
    const double d0 = std::hypot(last.offset.x - last.curve.x, last.offset.y - last.curve.y);
    const double d1 = std::hypot(next.offset.x - next.curve.x, next.offset.y - next.curve.y);
    if (d0 >= 1e-6 || d1 >= 1e-6) {
      CurvaturePolygon p;
      p.value = std::fabs((last.scaled + next.scaled) / 2);
      if (d0 < 1e-6 || d1 < 1e-6) {
        p.points = {last.curve, d0 >= 1e-6 ? last.offset : next.offset, next.curve, GeomPoint{}};
        p.count = 3;
      } else {
        p.points = {last.curve, last.offset, next.offset, next.curve};
        p.count = 4;
      }
      out.push_back(p);
    }
    last = next;
  }
  return out;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::vector<CubicBezier> curves() {
  const double h = 0.5522847498 * 100;
  std::vector<CubicBezier> out = {
      CubicBezier(100, 0, 100, h, h, 100, 0, 100),  // quarter circle
      CubicBezier(0, 0, 50, 100, 50, -100, 100, 0),  // S curve
      CubicBezier(0, 0, 100, 100, 0, 100, 100, 0),  // a true cusp: zero speed inside
      CubicBezier(0, 0, 0, 0, 30, 50, 60, 0),  // first handle on its anchor
      CubicBezier(0, 0, 1e-3, 2e-3, 4e-3, 1e-3, 5e-3, 0),  // tiny: curvature in the hundreds
  };
  for (int i = 0; i < 8; ++i)
    out.emplace_back(0, 0, 100, 100, 0, 100 + std::pow(10.0, -1 - 0.6 * i), 100, 0);
  std::mt19937 random(2027);
  auto coordinate = [&random] { return static_cast<double>(random() % 20001) / 100 - 100; };
  for (int i = 0; i < 40; ++i) {
    const double x0 = coordinate(), y0 = coordinate(), x1 = coordinate(), y1 = coordinate();
    const double x2 = coordinate(), y2 = coordinate(), x3 = coordinate(), y3 = coordinate();
    out.emplace_back(x0, y0, x1, y1, x2, y2, x3, y3);
  }
  return out;
}

TEST(CurvatureSamplingRules, CombIsTheRulesCombBitForBit) {
  struct Case {
    int32_t quality;
    double scale;
    bool limit;
  };
  const Case cases[] = {{1, 1000, false}, {5, 1000, false}, {10, 1000, false},
                        {5, 5, false},    {7, 200, true},   {10, 0.01, false}};
  const std::vector<CubicBezier> all = curves();
  for (const Case& c : cases) {
    CurvatureSampling s;
    s.quality = c.quality;
    s.scale = c.scale;
    s.limitLength = c.limit;
    s.limitValue = 10;
    for (size_t i = 0; i < all.size(); ++i) {
      std::vector<CurvaturePiece> pieces;
      splitAtInflections(all[i], 0, pieces);
      for (const CurvaturePiece& piece : pieces) {
        std::vector<CurvaturePolygon> got;
        sampleCurvaturePiece(piece.cubic, s, got);
        const std::vector<CurvaturePolygon> want = ruleComb(piece.cubic, s);
        ASSERT_EQ(got.size(), want.size()) << "curve " << i << " quality " << c.quality;
        for (size_t j = 0; j < got.size(); ++j) {
          ASSERT_EQ(got[j].count, want[j].count) << "curve " << i << " polygon " << j;
          EXPECT_TRUE(sameBits(got[j].value, want[j].value)) << "curve " << i << " polygon " << j;
          for (int n = 0; n < got[j].count; ++n)
            ASSERT_TRUE(sameBits(got[j].points[n].x, want[j].points[n].x) &&
                        sameBits(got[j].points[n].y, want[j].points[n].y))
                << "curve " << i << " polygon " << j << " point " << n;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vestora
