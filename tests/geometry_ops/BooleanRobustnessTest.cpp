// Boolean operations on inputs cut from large random outlines, where two
// boundaries meet at places far closer together than the pieces around them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Families.h"
#include "TestPaths.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {
namespace {

struct Seg {
  GeomPoint p0, p1, p2, p3;
};

CompoundPath closedPath(const std::vector<Seg>& segs) {
  BezierSubpath s;
  for (const Seg& g : segs)
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(g.p0, g.p1, g.p2, g.p3));
  closeBuiltSubpath(s);
  CompoundPath p;
  p.subpaths.push_back(s);
  return p;
}

// Area of an even-odd result whose subpaths do not cross.
double regionArea(const CompoundPath& p) {
  double a = 0;
  for (const auto& s : p.subpaths) a += subpathSignedArea(s);
  return std::fabs(a);
}

struct RobustnessCase {
  const char* name;
  std::vector<Seg> a, b;
};

const std::vector<RobustnessCase>& cases() {
  static const std::vector<RobustnessCase> list = {
      // The curve of A runs out across B's nearly straight curve and turns
      // back across it 0.003 further on; the second crossing used to be lost
      // when the search ran with B's segment first.
      {"curve turning back across a nearly straight one",
       {{{33.652457875155591, -61.142480622008151},
         {33.29657135171415, -60.215627418580787},
         {30.218603018529699, -54.418632515246969},
         {30.773619187318126, -55.108775622233559}},
        {{30.773619187318126, -55.108775622233559},
         {20.515746124878753, -36.73918374815571},
         {10.257873062439376, -18.369591874077855},
         {0, 0}},
        {{0, 0},
         {11.217485958385197, -20.380826874002715},
         {22.434971916770394, -40.761653748005429},
         {33.652457875155591, -61.142480622008151}}},
       {{{30.601961391245293, -78.103222911012338},
         {30.7360132051843, -73.362524373015759},
         {30.708271751932546, -51.222036546732681},
         {30.804310883634013, -45.53785693188857}},
        {{30.804310883634013, -45.53785693188857},
         {30.536207255756008, -23.691904621259049},
         {30.268103627878006, -1.8459523106295279},
         {30, 20}},
        {{30, 20},
         {30.200653797081763, -12.701074303670779},
         {30.40130759416353, -45.402148607341559},
         {30.601961391245293, -78.103222911012338}}}},
      // B crosses A 0.0025 before a corner of A and passes that corner within
      // 0.001: the short piece of A up to the corner runs along the start of
      // B's piece without lying on the same side of it as the piece of A that
      // leaves the corner.
      {"crossing just before a corner that lies within tolerance of the other curve",
       {{{-11.24829741049094, 69.908030851773745},
         {-11.757124113874472, 71.98887547300194},
         {-14.404881471050185, 87.109185344608761},
         {-14.9092315893768, 89.16874410360613}},
        {{-14.9092315893768, 89.16874410360613},
         {-15.413581707703415, 91.228302862603499},
         {-14.937546865426951, 86.997374116530636},
         {-14.274398120450623, 82.265383405757959}},
        {{-14.274398120450623, 82.265383405757959},
         {-9.5162654136337501, 54.843588937171972},
         {-4.7581327068168751, 27.421794468585986},
         {0, 0}},
        {{0, 0},
         {-3.7494324701636463, 23.302676950591248},
         {-7.4988649403272927, 46.605353901182497},
         {-11.24829741049094, 69.908030851773745}}},
       {{{-4.5913702035965329, 73.891294229370573},
         {-4.2205118153782939, 72.976793243965375},
         {-14.140809202862599, 88.143823409787899},
         {-16.909352820143688, 92.104853601539673}},
        {{-16.909352820143688, 92.104853601539673},
         {-1.2729018800957927, 68.069902401026454},
         {14.363549059952103, 44.034951200513227},
         {30, 20}},
        {{30, 20},
         {18.469543265467824, 37.963764743123519},
         {6.9390865309356471, 55.927529486247046},
         {-4.5913702035965329, 73.891294229370573}}}},
  };
  return list;
}

TEST(BooleanRobustness, CloseCrossingsKeepTheAreaIdentity) {
  for (const RobustnessCase& c : cases()) {
    SCOPED_TRACE(c.name);
    const CompoundPath a = closedPath(c.a), b = closedPath(c.b);
    CompoundPath u, i, d;
    const BooleanStatus su = booleanPaths(u, a, b, BooleanOperation::unite, 2);
    const BooleanStatus si = booleanPaths(i, a, b, BooleanOperation::intersect, 2);
    static_cast<void>(booleanPaths(d, a, b, BooleanOperation::subtract, 2));
    EXPECT_EQ(su, BooleanStatus::ok);
    EXPECT_EQ(si, BooleanStatus::ok);
    const double aa = regionArea(a), ab = regionArea(b), au = regionArea(u), ai = regionArea(i);
    ASSERT_GT(ai, 0);
    EXPECT_LE(std::fabs(aa + ab - ai - au), 1e-9 * au);
    EXPECT_LE(std::fabs(aa - ai - regionArea(d)), 1e-9 * aa);
  }
}

TEST(BooleanRobustness, OperandsSmallerThanAPointWorkAsTheirEnlargement) {
  // Two circles 80 units across, and the same shrunk by 2^-16 (about 0.001
  // across, where every segment is shorter than the fixed tolerances). The
  // small operands give exactly the result of the large ones, shrunk.
  CompoundPath a, b;
  a.subpaths.push_back(makeCircleSubpath(0, 0, 30));
  b.subpaths.push_back(makeCircleSubpath(20, 10, 30));
  const double k = std::ldexp(1.0, -16);
  const CompoundPath sa = scaledBy(a, k), sb = scaledBy(b, k);
  for (BooleanOperation op :
       {BooleanOperation::unite, BooleanOperation::intersect, BooleanOperation::subtract}) {
    SCOPED_TRACE(static_cast<int>(op));
    CompoundPath big, small;
    BooleanStatus sBig{}, sSmall{};
    sBig = booleanPaths(big, a, b, op, 2);
    sSmall = booleanPaths(small, sa, sb, op, 2);
    EXPECT_EQ(sBig, BooleanStatus::ok);
    EXPECT_EQ(sSmall, BooleanStatus::ok);
    ASSERT_FALSE(big.subpaths.empty());
    expectSamePaths(scaledBy(big, k), small);
  }
  // The sliver rule still measures areas in the caller's units.
  CompoundPath u;
  BooleanStatus st{};
  st = booleanPaths(u, sa, sb, BooleanOperation::unite, 6);
  EXPECT_TRUE(u.subpaths.empty());
  EXPECT_EQ(st, BooleanStatus::ok);
}

TEST(BooleanRobustness, BlobsFarFromAPointAcrossGiveTheResultOfEveryOtherSize) {
  // Blob pairs a ten-thousandth of a point and a million points across, each
  // against the same pair scaled by powers of two on its own side of the
  // working sizes (worked on the same operands: the results are the same,
  // scaled, to the last bit), and against the pair three hundred points
  // across (worked on other operands: the areas agree within the rounding).
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    const qxoracle::Case usual = blobsSpanning(seed, 300);
    for (const auto& [size, powers] : {std::pair{1e-4, std::vector<int>{-30, -10, 9}},
                                       std::pair{1e6, std::vector<int>{-7, 10, 40}}}) {
      SCOPED_TRACE(size);
      const qxoracle::Case c = blobsSpanning(seed, size);
      for (BooleanOperation op : {BooleanOperation::unite, BooleanOperation::intersect,
                                  BooleanOperation::subtract, BooleanOperation::exclusiveOr}) {
        SCOPED_TRACE(static_cast<int>(op));
        CompoundPath r, u;
        EXPECT_EQ(booleanPaths(r, c.a, c.b, op, 2), BooleanStatus::ok);
        EXPECT_EQ(booleanPaths(u, usual.a, usual.b, op, 2), BooleanStatus::ok);
        const double k = size / 300;
        EXPECT_NEAR(regionArea(r), regionArea(u) * k * k, 1e-9 * regionArea(u) * k * k);
        for (int e : powers) {
          SCOPED_TRACE(e);
          const double s = std::ldexp(1.0, e);
          CompoundPath scaledResult;
          EXPECT_EQ(booleanPaths(scaledResult, scaledBy(c.a, s), scaledBy(c.b, s), op, 2),
                    BooleanStatus::ok);
          expectSamePaths(r, scaledResult, s);
        }
      }
    }
  }
}

}  // namespace
}  // namespace qxgeom
