// The Booleans work on the operands' closed subpaths: open ones take no part,
// also not in the size the operands are worked at.
#include <gtest/gtest.h>

#include <cmath>

#include "Families.h"
#include "TestPaths.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {
namespace {

// An open curve from `from` to `to`, its handles off the chord.
BezierSubpath openCurve(GeomPoint from, GeomPoint to) {
  BezierSubpath s;
  const GeomPoint d = to - from, n{-d.y, d.x};
  appendBezierToSubpath(SubpathBuilder(s),
                        CubicBezier(from, from + d * 0.25 + n * 0.5, to - d * 0.25 - n * 0.5, to));
  return s;
}

// Blob pairs below, within and above the working sizes, each operand given
// an open curve that reaches far past the pair: the result is the result of the pair alone, to the
// last bit. Were the open curves measured for the working size, the pair would be worked at another
// size, where the fixed tolerances cut it differently.
TEST(BooleanOpenParts, OpenSubpathsChangeNeitherTheResultNorTheWorkingSize) {
  const struct Row {
    double size;  // of the pair
    double reach;  // of the open curves, in units of the pair's size
  } rows[] = {{1e-4, 3e3}, {300, 1e4}, {1e6, 1e3}};
  for (const Row& r : rows)
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(testing::Message()
                   << "size " << r.size << " reach " << r.reach << " seed " << seed);
      const qxoracle::Case c = blobsSpanning(seed, r.size);
      qxoracle::Case withOpen = c;
      const double d = r.size * r.reach;
      withOpen.a.subpaths.push_back(openCurve({-d, -d}, {d, 0.5 * d}));
      withOpen.b.subpaths.insert(withOpen.b.subpaths.begin(), openCurve({d, -d}, {0, d}));
      for (BooleanOperation op : {BooleanOperation::unite, BooleanOperation::intersect,
                                  BooleanOperation::subtract, BooleanOperation::exclusiveOr}) {
        SCOPED_TRACE(static_cast<int>(op));
        CompoundPath expected, got;
        const BooleanStatus s1 = booleanPaths(expected, c.a, c.b, op, 2);
        const BooleanStatus s2 = booleanPaths(got, withOpen.a, withOpen.b, op, 2);
        EXPECT_EQ(s1, s2);
        expectSamePaths(expected, got);
      }
    }
}

}  // namespace
}  // namespace qxgeom
