#include "Families.h"

#include <cmath>
#include <numbers>
#include <random>

#include "FamilyDraw.h"
#include "qxgeom/CubicBezier.h"
#include "qxgeom/Subpath.h"

namespace qxoracle {

using namespace qxgeom;
using namespace draw;

BezierSubpath polygon(const std::vector<GeomPoint>& v) {
  BezierSubpath s;
  for (std::size_t k = 0; k < v.size(); ++k)
    appendBezierToSubpath(SubpathBuilder(s), makeStraightCubic(v[k], v[(k + 1) % v.size()]));
  closeBuiltSubpath(s);
  return s;
}

const std::vector<std::string>& glyphFonts() {
  static const std::vector<std::string> fonts = {
      qxbench::kDejaVuSans, "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf",
      "/usr/share/fonts/opentype/urw-base35/P052-Roman.otf",
      "/usr/share/fonts/truetype/noto/NotoSerif-Regular.ttf"};
  return fonts;
}

// ---- General families ----

Case blobPairs(std::uint32_t seed) {
  Draw d(seed);
  Case c = booleanCase("blobs", pathOf({blob(d, 0, 0, 0.5)}),
                       pathOf({blob(d, d.uniform(-0.5, 0.5), d.uniform(-0.5, 0.5), 0.5)}));
  placeCase(c, place(d, d.size()));
  return c;
}

namespace {
// A random polygon of 5 to 9 corners (it mostly crosses itself) under the
// rule, against a blob.
Case polygonAgainstBlob(Draw& d, FillRule rule) {
  const int n = d.integer(5, 9);
  Case c = booleanCase("polygon of " + std::to_string(n) +
                           (rule == FillRule::nonZero ? " non-zero" : " even-odd"),
                       pathOf({polygon(randomPoints(d, n, -0.5, 0.5))}, rule),
                       pathOf({blob(d, d.uniform(-0.3, 0.3), d.uniform(-0.3, 0.3), 0.4)}));
  placeCase(c, place(d, d.size()));
  return c;
}
}  // namespace

Case selfCrossingEvenOdd(std::uint32_t seed) {
  Draw d(seed);
  return polygonAgainstBlob(d, FillRule::evenOdd);
}

Case nestedRings(std::uint32_t seed) {
  Draw d(seed);
  const int rings = d.integer(2, 5);
  std::vector<BezierSubpath> subs;
  for (int k = 0; k < rings; ++k) {
    const BezierSubpath s = makeCircleSubpath(d.uniform(-0.02, 0.02), d.uniform(-0.02, 0.02),
                                              0.5 * (rings - k) / rings);
    // Holes run the other way, so both rules read the same region.
    subs.push_back(k % 2 ? reverseSubpath(s) : s);
  }
  const FillRule rule = d.coin() ? FillRule::nonZero : FillRule::evenOdd;
  const double w = d.uniform(0.1, 0.6);
  Case c = booleanCase(std::to_string(rings) + " rings", pathOf(subs, rule),
                       pathOf({makeRectangleSubpath(d.uniform(-0.6, 0), -w / 2, 1, w)}));
  placeCase(c, place(d, d.size()));
  return c;
}

Case touchingSquares(std::uint32_t seed) {
  Draw d(seed);
  const int n = d.integer(2, 6);
  std::vector<BezierSubpath> squares;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (d.integer(0, 4) > 0) squares.push_back(makeRectangleSubpath(i, j, 1, 1));
  if (squares.empty()) squares.push_back(makeRectangleSubpath(0, 0, 1, 1));
  // The other operand: a square of the grid's lines shifted by a cell, or a
  // turned rectangle across the grid.
  CompoundPath other;
  if (d.coin())
    other = pathOf({makeRectangleSubpath(d.integer(0, n - 1), d.integer(0, n - 1), d.integer(1, n),
                                         d.integer(1, n))});
  else
    other = transformed(pathOf({makeRectangleSubpath(-n / 2.0, -0.5, n, 1)}),
                        AffineMatrix{std::cos(0.4), std::sin(0.4), -std::sin(0.4), std::cos(0.4),
                                     n / 2.0, n / 2.0});
  Case c =
      booleanCase(std::to_string(n) + "x" + std::to_string(n) + " grid", pathOf(squares), other);
  const double k = 1.0 / n;
  c.a = transformed(c.a, AffineMatrix{k, 0, 0, k, -0.5, -0.5});
  c.b = transformed(c.b, AffineMatrix{k, 0, 0, k, -0.5, -0.5});
  placeCase(c, place(d, d.size()));
  return c;
}

Case outerTangentCircles(std::uint32_t seed) {
  Draw d(seed);
  const double r1 = d.uniform(0.1, 0.5), r2 = d.uniform(0.1, 0.5), a = d.uniform(0, 2 * kPi);
  Case c = booleanCase(
      "outer tangent", pathOf({makeCircleSubpath(0, 0, r1)}),
      pathOf({makeCircleSubpath((r1 + r2) * std::cos(a), (r1 + r2) * std::sin(a), r2)}));
  placeCase(c, place(d, d.size()));
  return c;
}

Case coincidentCircles(std::uint32_t seed) {
  Draw d(seed);
  const double r = d.uniform(0.2, 0.5);
  const BezierSubpath s = makeCircleSubpath(0, 0, r);
  const int how = d.integer(0, 2);
  const char* names[] = {"same circle", "reversed circle", "concentric"};
  const BezierSubpath other = how == 0   ? s
                              : how == 1 ? reverseSubpath(s)
                                         : makeCircleSubpath(0, 0, r * d.uniform(0.3, 0.9));
  Case c = booleanCase(names[how], pathOf({s}), pathOf({other}));
  placeCase(c, place(d, d.size()));
  return c;
}

Case hairpins(std::uint32_t seed) {
  Draw d(seed);
  // A long thin loop: out along one curve and back along a copy a hair away.
  const double gap = std::pow(10.0, d.uniform(-4, -2));
  BezierSubpath s;
  appendBezierToSubpath(SubpathBuilder(s),
                        CubicBezier({-0.5, 0}, {-0.2, 0.3}, {0.2, -0.3}, {0.5, 0}));
  appendBezierToSubpath(SubpathBuilder(s),
                        CubicBezier({0.5, 0}, {0.5, gap}, {0.5, gap}, {0.5, gap}));
  appendBezierToSubpath(SubpathBuilder(s),
                        CubicBezier({0.5, gap}, {0.2, gap - 0.3}, {-0.2, gap + 0.3}, {-0.5, gap}));
  closeBuiltSubpath(s);
  Case c = booleanCase("hairpin gap " + std::to_string(gap), pathOf({s}),
                       pathOf({blob(d, d.uniform(-0.3, 0.3), d.uniform(-0.2, 0.2), 0.3)}));
  placeCase(c, place(d, d.size()));
  return c;
}

Case glyphPairs(std::uint32_t seed) {
  Draw d(seed);
  // Letters whose outlines in these fonts do not cross themselves.
  const std::u32string letters = U"abcdehmnopsuBCDEGHIKMNOPSUZ&38";
  std::string label;
  const CompoundPath a = glyph(d, letters, label);
  const CompoundPath b =
      transformed(glyph(d, letters, label),
                  AffineMatrix{1, 0, 0, 1, d.uniform(-0.3, 0.3), d.uniform(-0.3, 0.3)});
  Case c = booleanCase(label, a, b);
  placeCase(c, place(d, std::pow(10.0, d.uniform(-4, 4))));
  return c;
}

Case blobOffsets(std::uint32_t seed) {
  Draw d(seed);
  Case c;
  c.kind = Kind::offset;
  c.a = pathOf({blob(d, 0, 0, 0.5)});
  c.distance = d.uniform(-0.2, 0.1);
  c.label = "blob by " + std::to_string(c.distance);
  placeWithDistance(c, place(d, d.size()));
  return c;
}

Case polygonMiterOffsets(std::uint32_t seed) {
  Draw d(seed);
  // A convex polygon: its corners turn by less than the miter limit allows.
  const int n = d.integer(5, 9);
  std::vector<GeomPoint> v;
  for (int k = 0; k < n; ++k) {
    const double a = 2 * kPi * (k + d.uniform(-0.2, 0.2)) / n;
    v.push_back({0.5 * std::cos(a), 0.5 * std::sin(a)});
  }
  Case c;
  c.kind = Kind::offset;
  c.a = pathOf({counterClockwise(polygon(v))});
  c.distance = -d.uniform(0.01, 0.2);
  c.join = OffsetJoin::miter;
  c.band = Band::covers;
  c.reach = c.miterLimit;
  c.label = std::to_string(n) + "-gon grown by " + std::to_string(-c.distance);
  placeWithDistance(c, place(d, d.size()));
  return c;
}

Case waveStrokes(std::uint32_t seed) {
  Draw d(seed);
  // An open wave going one way: it never comes back across itself, and it
  // bends no tighter than the stroke is wide.
  BezierSubpath s;
  const int n = d.integer(1, 4);
  GeomPoint p{-0.5, 0};
  for (int k = 0; k < n; ++k) {
    const double x = -0.5 + (k + 1.0) / n;
    const GeomPoint q{x, d.uniform(-0.1, 0.1)};
    appendBezierToSubpath(SubpathBuilder(s),
                          CubicBezier(p, {p.x + 0.3 / n, p.y + d.uniform(-0.05, 0.05)},
                                      {q.x - 0.3 / n, q.y + d.uniform(-0.05, 0.05)}, q));
    p = q;
  }
  Case c;
  c.kind = Kind::outline;
  c.a = pathOf({s});
  c.distance = d.uniform(0.005, 0.05);
  c.label = std::to_string(n) + " segments width " + std::to_string(c.distance);
  placeWithDistance(c, place(d, d.size()));
  return c;
}

Case randomCubicCrossings(std::uint32_t seed) {
  Draw d(seed);
  auto cubic = [&d] {
    const std::vector<GeomPoint> v = randomPoints(d, 4, -0.5, 0.5);
    BezierSubpath s;
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(v[0], v[1], v[2], v[3]));
    return s;
  };
  Case c;
  c.kind = Kind::crossing;
  c.label = "random cubics";
  c.a = pathOf({cubic()});
  c.b = pathOf({cubic()});
  placeCase(c, place(d, d.crossingSize()));
  return c;
}

// ---- Fault classes ----

Case largeCoordinateTouches(std::uint32_t seed) {
  Draw d(seed);
  const double size = std::pow(10.0, d.uniform(4, 6));
  if (d.coin()) {
    // A circle inside a rectangle, resting on its bottom side.
    const double r = d.uniform(0.1, 0.3);
    Case c = booleanCase("circle on a side", pathOf({makeRectangleSubpath(-0.5, -0.5, 1, 1)}),
                         pathOf({makeCircleSubpath(d.uniform(-0.1, 0.1), -0.5 + r, r)}));
    placeCase(c, place(d, size));
    return c;
  }
  std::string label;
  const std::u32string letters = U"abdegmopsBDEGOPS&8";
  const CompoundPath a = glyph(d, letters, label);
  const CompoundPath b =
      transformed(glyph(d, letters, label),
                  AffineMatrix{1, 0, 0, 1, d.uniform(-0.3, 0.3), d.uniform(-0.3, 0.3)});
  Case c = booleanCase(label, a, b);
  placeCase(c, place(d, size));
  return c;
}

Case selfCrossingNonZero(std::uint32_t seed) {
  Draw d(seed);
  if (d.coin()) return polygonAgainstBlob(d, FillRule::nonZero);
  // A glyph and a shifted copy of itself in one non-zero path: its outlines
  // cross each other, as overlapping contours of a font do; against Q, R or g.
  std::string label;
  CompoundPath a = glyph(d, U"QRgBa8", label);
  const CompoundPath moved =
      transformed(a, AffineMatrix{1, 0, 0, 1, d.uniform(0.02, 0.2), d.uniform(-0.1, 0.1)});
  a.subpaths.insert(a.subpaths.end(), moved.subpaths.begin(), moved.subpaths.end());
  label += "overlapping copy, ";
  const CompoundPath b =
      transformed(glyph(d, U"QRg", label),
                  AffineMatrix{1, 0, 0, 1, d.uniform(-0.2, 0.2), d.uniform(-0.2, 0.2)});
  Case c = booleanCase(label, a, b);
  placeCase(c, place(d, std::pow(10.0, d.uniform(-2, 3))));
  return c;
}

Case innerTangentCircles(std::uint32_t seed) {
  Draw d(seed);
  const double r = d.uniform(0.05, 0.45), a = d.uniform(0, 2 * kPi);
  Case c = booleanCase(
      "circle of " + std::to_string(r) + " touching inside", pathOf({makeCircleSubpath(0, 0, 0.5)}),
      pathOf({makeCircleSubpath((0.5 - r) * std::cos(a), (0.5 - r) * std::sin(a), r)}));
  placeCase(c, place(d, std::pow(10.0, d.uniform(-2, 4))));
  return c;
}

namespace {
// Two arcs leaving the bottom point and arriving at the top along one line:
// the only corner is a cusp at the top.
CompoundPath cuspShape(Draw& d) {
  const double w = d.uniform(0.3, 0.7), h = d.uniform(0.5, 1.0), lean = d.uniform(-0.2, 0.2);
  // Both segments meet the top along the vertical through it, from below.
  const GeomPoint top{lean, h};
  BezierSubpath s;
  appendBezierToSubpath(SubpathBuilder(s),
                        CubicBezier({0, 0}, {w, 0}, {lean, h * d.uniform(0.3, 0.7)}, top));
  appendBezierToSubpath(SubpathBuilder(s),
                        CubicBezier(top, {lean, h * d.uniform(0.3, 0.7)}, {-w, 0}, {0, 0}));
  closeBuiltSubpath(s);
  return pathOf({counterClockwise(s)});
}
}  // namespace

Case cuspOffsets(std::uint32_t seed) {
  Draw d(seed);
  Case c;
  c.kind = Kind::offset;
  c.a = cuspShape(d);
  const bool large = d.coin();
  c.distance = -(large ? d.uniform(0.3, 0.8) : d.uniform(0.005, 0.05));
  c.join = d.coin() ? OffsetJoin::round : OffsetJoin::miter;
  if (c.join == OffsetJoin::miter) {
    // At the cusp the miter ends square, √2 times the distance out.
    c.band = Band::covers;
    c.reach = 1.5;
  }
  c.label = std::string(large ? "large" : "small") + " growth " + std::to_string(-c.distance) +
            (c.join == OffsetJoin::round ? " round" : " miter");
  placeWithDistance(c, place(d, std::pow(10.0, d.uniform(-2, 4))));
  return c;
}

Case cuspPairs(std::uint32_t seed) {
  Draw d(seed);
  // The shape and its copy moved by a fifth of its width, and half that up:
  // the copy's outline crosses the shape's on both arcs, below the cusps.
  const CompoundPath a = cuspShape(d);
  const GeomBounds b = pathBounds(a);
  const double step = (b.maxX - b.minX) / 5;
  Case c = booleanCase("cusp pair", a, transformed(a, AffineMatrix{1, 0, 0, 1, step, step / 2}));
  placeCase(c, place(d, d.size()));
  return c;
}

Case cuspShrinks(std::uint32_t seed) {
  Draw d(seed);
  Case c;
  c.kind = Kind::offset;
  c.a = cuspShape(d);
  // From a three-thousandth of the shape's size to a tenth.
  c.distance = std::pow(10.0, d.uniform(-3.5, -1));
  c.join = d.coin() ? OffsetJoin::round : OffsetJoin::miter;
  if (c.join == OffsetJoin::miter) c.band = Band::covers;
  c.label = "shrunk by " + std::to_string(c.distance) +
            (c.join == OffsetJoin::round ? " round" : " miter");
  placeWithDistance(c, place(d, std::pow(10.0, d.uniform(-2, 4))));
  return c;
}

Case starBevelShrinks(std::uint32_t seed) {
  Draw d(seed);
  const int tips = d.integer(5, 12);
  const double outer = 0.5, inner = outer * d.uniform(0.35, 0.7);
  std::vector<GeomPoint> v;
  for (int k = 0; k < 2 * tips; ++k) {
    const double a = kPi * k / tips, r = k % 2 ? inner : outer;
    v.push_back({r * std::cos(a), r * std::sin(a)});
  }
  Case c;
  c.kind = Kind::offset;
  c.a = pathOf({counterClockwise(polygon(v))});
  c.distance = inner * d.uniform(0.3, 0.8);
  c.join = OffsetJoin::bevel;
  c.band = Band::covers;
  c.label = std::to_string(tips) + " tips shrunk by " + std::to_string(c.distance / inner) +
            " of the inner radius";
  placeWithDistance(c, place(d, std::pow(10.0, d.uniform(-2, 4))));
  return c;
}

Case selfCrossingStrokes(std::uint32_t seed) {
  Draw d(seed);
  Case c;
  c.kind = Kind::outline;
  BezierSubpath s;
  if (d.coin()) {
    // A figure of eight, open, with round joins and caps.
    const double h = d.uniform(0.2, 0.5);
    appendBezierToSubpath(SubpathBuilder(s),
                          CubicBezier({-0.5, 0}, {-0.5, h}, {0.5, -h}, {0.5, 0}));
    appendBezierToSubpath(SubpathBuilder(s),
                          CubicBezier({0.5, 0}, {0.5, h}, {-0.5, -h}, {-0.45, 0.02}));
    c.distance = d.uniform(0.02, 0.1);
    c.label = "figure of eight";
  } else {
    // A segment with a cusp in its middle, stroked with miter joins.
    const double k = d.uniform(0.8, 1.2);
    appendBezierToSubpath(SubpathBuilder(s),
                          CubicBezier({-0.5, 0}, {0.5 * k, 0.6}, {-0.5 * k, 0.6}, {0.5, 0}));
    c.join = OffsetJoin::miter;
    c.band = Band::covers;
    c.reach = 1.5;
    c.distance = d.uniform(0.02, 0.1);
    c.label = "cusp, miter";
  }
  c.a = pathOf({s});
  c.label += " width " + std::to_string(c.distance);
  placeWithDistance(c, place(d, std::pow(10.0, d.uniform(-2, 4))));
  return c;
}

Case doubleContacts(std::uint32_t seed) {
  Draw d(seed);
  Case c;
  c.kind = Kind::crossing;
  BezierSubpath sa, sb;
  if (d.coin()) {
    // A random curve and its copy turned a half turn about one of its
    // points: the two touch there with a common tangent, two crossings in
    // one place.
    const std::vector<GeomPoint> v = randomPoints(d, 4, -0.5, 0.5);
    const CubicBezier a(v[0], v[1], v[2], v[3]);
    const GeomPoint p = a.evaluate(d.uniform(0.2, 0.8));
    appendBezierToSubpath(SubpathBuilder(sa), a);
    sb = transformSubpath(sa, AffineMatrix{-1, 0, 0, -1, 2 * p.x, 2 * p.y});
    c.label = "half turn about a point";
  } else {
    // A loop symmetric about x = 1/2, its double point on that line, and a
    // curve through the double point: it crosses both branches there.
    const double k = d.uniform(0.3, 1.5);
    const CubicBezier a({0, 0}, {1 + k, 1}, {-k, 1}, {1, 0});
    // The double point's parameters t and 1 - t have x(t) = 1/2: x rises
    // through 1/2 before its maximum, found by bisection.
    auto x = [k](double t) {
      const double s = 1 - t;
      return 3 * s * s * t * (1 + k) - 3 * s * t * t * k + t * t * t;
    };
    double hi = 0;
    for (int i = 1; i < 1000; ++i)
      if (x(i * 0.0005) > x(hi)) hi = i * 0.0005;
    double lo = 0;
    for (int i = 0; i < 200; ++i) {
      const double mid = (lo + hi) / 2;
      (x(mid) > 0.5 ? hi : lo) = mid;
    }
    const double s = 1 - lo;
    const GeomPoint dp{0.5, 3 * s * s * lo + 3 * s * lo * lo};
    const double angle = d.uniform(0, kPi), bend = d.uniform(-0.2, 0.2);
    const GeomPoint u{std::cos(angle), std::sin(angle)};
    appendBezierToSubpath(SubpathBuilder(sa), a);
    appendBezierToSubpath(SubpathBuilder(sb),
                          CubicBezier(dp - u * 0.6, dp - u * 0.2 + rot(u) * bend,
                                      dp + u * 0.2 - rot(u) * bend, dp + u * 0.6));
    c.label = "curve through a double point";
  }
  c.a = pathOf({sa});
  c.b = pathOf({sb});
  placeCase(c, place(d, d.crossingSize()));
  return c;
}

Case rotatedCopyCrossings(std::uint32_t seed) {
  Draw d(seed);
  // A curve against its copy turned by 1e-4 radian about an interior point.
  const double angle = 1e-4;
  Case c;
  c.kind = Kind::crossing;
  BezierSubpath s;
  GeomPoint about;
  if (d.coin()) {
    s = blob(d, 0, 0, 0.5);
    about = {d.uniform(-0.1, 0.1), d.uniform(-0.1, 0.1)};
    c.label = "blob turned 1e-4";
  } else {
    const std::vector<GeomPoint> v = randomPoints(d, 4, -0.5, 0.5);
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(v[0], v[1], v[2], v[3]));
    about = (v[0] + v[1] + v[2] + v[3]) * 0.25;
    c.label = "cubic turned 1e-4";
  }
  const double cs = std::cos(angle), sn = std::sin(angle);
  const AffineMatrix turn{cs,
                          sn,
                          -sn,
                          cs,
                          about.x - cs * about.x + sn * about.y,
                          about.y - sn * about.x - cs * about.y};
  c.a = pathOf({s});
  c.b = pathOf({transformSubpath(s, turn)});
  placeCase(c, place(d, d.crossingSize()));
  return c;
}

}  // namespace qxoracle
