// Operands far from the working size: the operation on them must give, to the
// bit, the operation on the same operands first brought to the working size
// by its power of two, brought back by that power.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {
namespace {

// The same subpaths, anchors and flags, every coordinate the same bits.
::testing::AssertionResult sameBits(const CompoundPath& p, const CompoundPath& q) {
  if (p.subpaths.size() != q.subpaths.size())
    return ::testing::AssertionFailure()
           << p.subpaths.size() << " subpaths against " << q.subpaths.size();
  auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (std::size_t s = 0; s < p.subpaths.size(); ++s) {
    const BezierSubpath &a = p.subpaths[s], &b = q.subpaths[s];
    if (a.closed != b.closed || a.anchors.size() != b.anchors.size())
      return ::testing::AssertionFailure() << "subpath " << s << " differs in shape";
    for (std::size_t i = 0; i < a.anchors.size(); ++i) {
      const BezierAnchor &x = a.anchors[i], &y = b.anchors[i];
      const double u[6] = {x.in.x, x.in.y, x.point.x, x.point.y, x.out.x, x.out.y};
      const double v[6] = {y.in.x, y.in.y, y.point.x, y.point.y, y.out.x, y.out.y};
      for (int k = 0; k < 6; ++k)
        if (bits(u[k]) != bits(v[k]))
          return ::testing::AssertionFailure() << "subpath " << s << " anchor " << i << " value "
                                               << k << ": " << u[k] << " against " << v[k];
    }
  }
  return ::testing::AssertionSuccess();
}

// Each case is drawn about 90 units across at the power of two `toWork`
// (turned or not, well inside [64, 128) when small and (2048, 4096] when
// large, so the working size is that power whichever way it is measured).
struct Case {
  std::string name;
  CompoundPath a, b;
  double toWork;  // the power of two that brings the drawing to the working size
};

std::vector<Case> cases() {
  std::vector<Case> out;
  // A circle crossed by a triangle, both drawn at 90 units.
  const CompoundPath circle = pathOf({makeCircleSubpath(45, 45, 40)});
  const CompoundPath triangle = pathOf({closedPolygon({{5, 10}, {88, 30}, {30, 85}})});
  for (const int e : {-10, -20, -40, 10, 20}) {
    // Large drawings are brought down to between 2048 and 4096 across: drawn
    // at 90 units times 2^5 first (2880 across).
    const double size = std::ldexp(e > 0 ? 32 : 1, e);
    out.push_back({"circle and triangle at 2^" + std::to_string(e), scaledBy(circle, size),
                   scaledBy(triangle, size), std::ldexp(1.0, -e)});
  }
  // A corner of the triangle on coordinates far below the least normal
  // number: turned at the caller's size its products lose bits that the
  // working size keeps.
  const double k = std::ldexp(1.0, -16);
  CompoundPath tiny =
      pathOf({closedPolygon({{3e-310, 5e-310}, {88 * k, 30 * k}, {30 * k, 85 * k}})});
  out.push_back({"a corner on subnormal coordinates", tiny, scaledBy(circle, k), 1 / k});
  CompoundPath tinyTurned =
      pathOf({closedPolygon({{88 * k, 30 * k}, {-7e-310, 2e-309}, {30 * k, 85 * k}})});
  const CompoundPath square = pathOf({closedPolygon({{20, 20}, {70, 20}, {70, 70}, {20, 70}})});
  out.push_back(
      {"a corner on subnormal coordinates of either sign", tinyTurned, scaledBy(square, k), 1 / k});
  return out;
}

TEST(BooleanWorkingSize, GivesTheResultAtTheWorkingSizeScaledBack) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const CompoundPath atWork[2] = {scaledBy(c.a, c.toWork), scaledBy(c.b, c.toWork)};
    for (const BooleanOperation op :
         {BooleanOperation::unite, BooleanOperation::intersect, BooleanOperation::subtract}) {
      CompoundPath far, near;
      const BooleanStatus sFar = booleanPaths(far, c.a, c.b, op, 0);
      const BooleanStatus sNear = booleanPaths(near, atWork[0], atWork[1], op, 0);
      EXPECT_EQ(sFar, sNear);
      EXPECT_FALSE(near.subpaths.empty());
      // The result at the caller's size is that at the working size times
      // the power's inverse, as the operation brings it back.
      EXPECT_TRUE(sameBits(far, scaledBy(near, 1 / c.toWork)));
    }
  }
}

}  // namespace
}  // namespace qxgeom
