// Boolean operations on inputs cut from large random outlines, where two
// boundaries meet at places far closer together than the pieces around them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/boolean.h"
#include "geometry/subpath.h"

namespace qxgeom {
namespace {

struct Seg {
    GeomPoint p0, p1, p2, p3;
};

CompoundPath closedPath(const std::vector<Seg>& segs) {
    BezierSubpath s;
    for (const Seg& g : segs) appendBezierToSubpath(SubpathBuilder(s), CubicBezier(g.p0, g.p1, g.p2, g.p3));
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
         {{{33.652457875155591, -61.142480622008151}, {33.29657135171415, -60.215627418580787},
           {30.218603018529699, -54.418632515246969}, {30.773619187318126, -55.108775622233559}},
          {{30.773619187318126, -55.108775622233559}, {20.515746124878753, -36.73918374815571},
           {10.257873062439376, -18.369591874077855}, {0, 0}},
          {{0, 0}, {11.217485958385197, -20.380826874002715}, {22.434971916770394, -40.761653748005429},
           {33.652457875155591, -61.142480622008151}}},
         {{{30.601961391245293, -78.103222911012338}, {30.7360132051843, -73.362524373015759},
           {30.708271751932546, -51.222036546732681}, {30.804310883634013, -45.53785693188857}},
          {{30.804310883634013, -45.53785693188857}, {30.536207255756008, -23.691904621259049},
           {30.268103627878006, -1.8459523106295279}, {30, 20}},
          {{30, 20}, {30.200653797081763, -12.701074303670779}, {30.40130759416353, -45.402148607341559},
           {30.601961391245293, -78.103222911012338}}}},
    };
    return list;
}

TEST(BooleanRobustness, CloseCrossingsKeepTheAreaIdentity) {
    for (const RobustnessCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const CompoundPath a = closedPath(c.a), b = closedPath(c.b);
        CompoundPath u, i, d;
        int su = 1, si = 1, sd = 1;
        booleanPaths(u, a, b, kBooleanUnion, &su, 2);
        booleanPaths(i, a, b, kBooleanIntersect, &si, 2);
        booleanPaths(d, a, b, kBooleanSubtract, &sd, 2);
        EXPECT_EQ(su, 0);
        EXPECT_EQ(si, 0);
        const double aa = regionArea(a), ab = regionArea(b), au = regionArea(u), ai = regionArea(i);
        ASSERT_GT(ai, 0);
        EXPECT_LE(std::fabs(aa + ab - ai - au), 1e-9 * au);
        EXPECT_LE(std::fabs(aa - ai - regionArea(d)), 1e-9 * aa);
    }
}

}  // namespace
}  // namespace qxgeom
