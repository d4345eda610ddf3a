// Booleans of operands with edges of one operand lying on each other: a hole
// whose edge runs along its outline, outlines side by side sharing an edge, a
// straight spike (a side and the next one back along it).
// Nothing lies between such edges, so no result ring may run along them and
// back: every ring encloses area, and the rings and their areas are those of
// the closed-form regions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qxgeom/Boolean.h"
#include "qxgeom/Subpath.h"

using namespace qxgeom;

namespace {

CompoundPath pathOf(std::vector<BezierSubpath> subpaths, FillRule rule) {
  CompoundPath p;
  p.subpaths = std::move(subpaths);
  p.fillRule = rule;
  return p;
}

// A closed polygon of straight sides (handles on their anchors).
BezierSubpath polygon(const std::vector<GeomPoint>& points) {
  BezierSubpath s;
  s.closed = true;
  for (const GeomPoint& p : points) s.anchors.push_back(BezierAnchor{p, p, p, true});
  return s;
}

TEST(BooleanStackedEdges, NoRingRunsAlongEdgesThatLieOnEachOther) {
  // A square 100 across with a 40 by 40 hole touching its left side (the
  // hole's left edge from (0, 30) to (0, 70) lies on the outline), or its
  // bottom; two squares side by side in one path.
  const CompoundPath holedLeft = pathOf(
      {makeRectangleSubpath(0, 0, 100, 100), reverseSubpath(makeRectangleSubpath(0, 30, 40, 40))},
      FillRule::nonZero);
  const CompoundPath holedBottom = pathOf(
      {makeRectangleSubpath(0, 0, 100, 100), reverseSubpath(makeRectangleSubpath(30, 0, 40, 40))},
      FillRule::evenOdd);
  const CompoundPath sideBySide = pathOf(
      {makeRectangleSubpath(0, 0, 10, 10), makeRectangleSubpath(10, 0, 10, 10)}, FillRule::nonZero);
  // A 10 by 10 square with a straight spike from the middle of its top side
  // down into it and back, out of it, or with its tip the first anchor.
  const CompoundPath spikeIn = pathOf(
      {polygon({{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 3}, {5, 10}, {0, 10}})}, FillRule::nonZero);
  const CompoundPath spikeOut =
      pathOf({polygon({{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 17}, {5, 10}, {0, 10}})},
             FillRule::evenOdd);
  const CompoundPath spikeFirst = pathOf(
      {polygon({{5, 3}, {5, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {5, 10}})}, FillRule::nonZero);
  const CompoundPath crossBar = pathOf({makeRectangleSubpath(-5, 4, 20, 2)}, FillRule::nonZero);
  const CompoundPath bar = pathOf({makeRectangleSubpath(20, 20, 100, 20)}, FillRule::nonZero);
  const CompoundPath none;
  const struct Row {
    const char* name;
    const CompoundPath* a;
    const CompoundPath* b;
    BooleanOperation operation;
    std::size_t rings;
    double area;  // the region's area, by the rectangles' areas
  } rows[] = {
      // 8400 - (1600 - 200) of the bar inside, 400 of it outside, 200 in the hole.
      {"hole at the left, union with a bar", &holedLeft, &bar, BooleanOperation::unite, 1, 9000},
      {"hole at the left, intersection", &holedLeft, &bar, BooleanOperation::intersect, 1, 1400},
      {"hole at the left, difference", &holedLeft, &bar, BooleanOperation::subtract, 2, 7000},
      {"hole at the left, exclusive or", &holedLeft, &bar, BooleanOperation::exclusiveOr, 4, 7600},
      {"hole at the left alone", &holedLeft, &none, BooleanOperation::unite, 1, 8400},
      {"hole at the bottom alone", &holedBottom, &none, BooleanOperation::unite, 1, 8400},
      {"squares side by side alone", &sideBySide, &none, BooleanOperation::unite, 1, 200},
      {"spike into a square", &spikeIn, &none, BooleanOperation::unite, 1, 100},
      {"spike out of a square", &spikeOut, &none, BooleanOperation::unite, 1, 100},
      {"spike at the first anchor", &spikeFirst, &none, BooleanOperation::unite, 1, 100},
      // A bar 20 by 2 across the square and the spike: 100 + 40 - 20.
      {"spike into a square, union with a bar", &spikeIn, &crossBar, BooleanOperation::unite, 1,
       120},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CompoundPath result;
    EXPECT_EQ(booleanPaths(result, *r.a, *r.b, r.operation, 2), BooleanStatus::ok);
    EXPECT_EQ(result.subpaths.size(), r.rings);
    double total = 0;
    for (const BezierSubpath& sp : result.subpaths) {
      const double area = std::fabs(subpathSignedArea(sp));
      EXPECT_GT(area, 1e-6 * r.area) << "a ring of no area";
      total += area;
    }
    EXPECT_NEAR(total, r.area, 1e-9 * r.area);
  }
}

}  // namespace
