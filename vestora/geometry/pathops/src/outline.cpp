// Stroke outlines built from the offsets of a path on both sides.
#include "qxgeom/outline.h"

#include <cmath>

#include "offset_p.h"
#include "qxgeom/containment.h"
#include "qxgeom/path_intersection.h"
#include "qxgeom/subpath.h"

namespace qxgeom {
namespace {

BezierSubpath lines(std::initializer_list<GeomPoint> pts) {
    BezierSubpath s;
    const std::vector<GeomPoint> v(pts);
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        appendBezierToSubpath(SubpathBuilder(s), CubicBezier(v[i], v[i], v[i + 1], v[i + 1]));
    return s;
}

BezierSubpath arcs(const GeomPoint& c, double r, double a0, double a1, double a2) {
    BezierSubpath s;
    appendBezierToSubpath(SubpathBuilder(s), makeArcCubic(c.x, c.y, r, a0, a1));
    appendBezierToSubpath(SubpathBuilder(s), makeArcCubic(c.x, c.y, r, a1, a2));
    return s;
}

double angleOf(const GeomPoint& v) { return std::atan2(v.y, v.x); }

// The offsetting driver takes counter-clockwise rings for regions and
// clockwise ones for holes, and subtracts a clockwise ring from what came
// before it. A stroke does not depend on the direction of its path, so the
// closed subpaths are turned to match their nesting first: those inside an
// even number of others run counter-clockwise, the others clockwise. Paths
// that already run that way, and paths without clockwise subpaths, are kept.
void orientByNesting(CompoundPath& q) {
    bool anyNegative = false;
    for (const BezierSubpath& s : q.subpaths) anyNegative = anyNegative || subpathSignedArea(s) < 0;
    if (!anyNegative) return;
    std::vector<int> depth(q.subpaths.size(), 0);
    for (std::size_t m = 0; m < q.subpaths.size(); ++m)
        for (std::size_t c = 0; c < q.subpaths.size(); ++c)
            if (c != m && subpathContainsSubpath(q.subpaths[c], q.subpaths[m])) ++depth[m];
    for (std::size_t m = 0; m < q.subpaths.size(); ++m) {
        const double a = subpathSignedArea(q.subpaths[m]);
        if ((depth[m] % 2 == 0 && a < 0) || (depth[m] % 2 == 1 && a > 0))
            q.subpaths[m] = reverseSubpath(q.subpaths[m]);
    }
}

}  // namespace

CompoundPath outlineOpenSubpath(const BezierSubpath& s, double w, OffsetJoin join, StrokeCap cap, double limit) {
    const double h = w / 2;
    CompoundPath result;
    if (s.closed) {
        if (findSelfIntersections(s).empty()) {
            offsetSimpleSubpath(result, s, -h, join, limit);
            CompoundPath other;
            offsetSimpleSubpath(other, s, h, join, limit);
            for (const BezierSubpath& p : other.subpaths) result.subpaths.push_back(reverseSubpath(p));
            return result;
        }
        const BezierSubpath l = closeOffsetRing(offsetSubpathAsChain(s, h, join, limit, LoopModeCut), s, h, join, limit);
        const BezierSubpath r =
            closeOffsetRing(offsetSubpathAsChain(s, -h, join, limit, LoopModeCut), s, -h, join, limit);
        result.fillRule = FillRule::nonZero;
        result.subpaths.push_back(reverseSubpath(r));
        result.subpaths.push_back(l);
        return result;
    }
    result.fillRule = FillRule::nonZero;
    if (s.anchorCount() < 2) return result;
    const BezierSubpath l = offsetSubpathAsChain(s, h, join, limit, LoopModeInvert);
    const BezierSubpath r = reverseSubpath(offsetSubpathAsChain(s, -h, join, limit, LoopModeInvert));
    if (l.anchorCount() == 0 || r.anchorCount() == 0) return result;
    const GeomPoint lf = l.firstPoint(), ll = l.lastPoint(), rf = r.firstPoint(), rl = r.lastPoint();
    const GeomPoint t0 = s.segment(0).unitTangentAt(0), t1 = s.segment(s.segmentCount() - 1).unitTangentAt(1);
    BezierSubpath ring = l;
    switch (cap) {
        case capProjecting:
            ring = appendSubpath(ring, lines({ll, ll + h * t1, rf + h * t1, rf}));
            ring = appendSubpath(ring, r);
            ring = appendSubpath(ring, lines({rl, rl - h * t0, lf - h * t0, lf}));
            break;
        case capRound: {
            const GeomPoint ce = (ll + rf) / 2, cs = (lf + rl) / 2;
            ring = appendSubpath(ring, arcs(ce, h, angleOf(rot(t1)), angleOf(t1), angleOf(GeomPoint{t1.y, -t1.x})));
            ring = appendSubpath(ring, r);
            ring = appendSubpath(ring, arcs(cs, h, angleOf(GeomPoint{t0.y, -t0.x}), angleOf(t0 * -1.0), angleOf(rot(t0))));
            break;
        }
        default:
            ring = appendSubpath(ring, lines({ll, rf}));
            ring = appendSubpath(ring, r);
            ring = appendSubpath(ring, lines({rl, lf}));
            break;
    }
    closeBuiltSubpath(ring);
    result.subpaths.push_back(reverseSubpath(ring));
    return result;
}

CompoundPath strokeOutlinePath(const CompoundPath& p, double w, OffsetJoin join, StrokeCap cap, double limit,
                               BooleanStatus* status) {
    if (status) *status = BooleanStatus::ok;
    CompoundPath q;
    q.fillRule = p.fillRule;
    for (const BezierSubpath& s : p.subpaths)
        if (s.closed) q.subpaths.push_back(s);
    CompoundPath result;
    result.fillRule = FillRule::evenOdd;
    if (!q.subpaths.empty()) {
        orientByNesting(q);
        CompoundPath a, b;
        const BooleanStatus sa = offsetPath(a, q, -w / 2, join, limit, CombineRings, LoopModeCut);
        const BooleanStatus sb = offsetPath(b, q, w / 2, join, limit, CombineRings, LoopModeCut);
        if (status) *status = worseStatus(sa, sb);
        result = a;
        for (const BezierSubpath& s : b.subpaths) result.subpaths.push_back(reverseSubpath(s));
    }
    for (const BezierSubpath& s : p.subpaths)
        if (!s.closed)
            for (BezierSubpath& o : outlineOpenSubpath(s, w, join, cap, limit).subpaths)
                result.subpaths.push_back(std::move(o));
    return result;
}

}  // namespace qxgeom
