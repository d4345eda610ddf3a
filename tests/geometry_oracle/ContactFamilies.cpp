// The families of the later fault classes: glyph outlines that touch or nearly
// touch, self-crossing curved polygons under the non-zero rule, cusps inside a
// segment at any parameter (offsets and strokes), strokes of closed
// self-crossing polygons, and frames shrunk to no width.
#include <algorithm>
#include <cmath>
#include <string>

#include "FamilyDraw.h"
#include "Families.h"
#include "qxgeom/Subpath.h"
#include "qxgeom/Tolerances.h"

namespace qxoracle {

using namespace qxgeom;
using namespace draw;

namespace {

AffineMatrix turnAbout(double angle, const GeomPoint& c) {
  const double cs = std::cos(angle), sn = std::sin(angle);
  return {cs, sn, -sn, cs, c.x - cs * c.x + sn * c.y, c.y - sn * c.x - cs * c.y};
}

AffineMatrix shift(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }

// A closed path of n cubics through random points, each bent by handles drawn
// up to `bend` of its length across its thirds: it crosses itself more often
// than not.
BezierSubpath curvedPolygon(Draw& d, int n, double bend = 0.4, int grid = 0) {
  std::vector<GeomPoint> v = randomPoints(d, n, -0.5, 0.5);
  // On a grid of grid x grid points: corners on other sides, sides along others.
  if (grid)
    for (GeomPoint& p : v) p = {std::round(p.x * grid) / grid, std::round(p.y * grid) / grid};
  BezierSubpath s;
  for (int k = 0; k < n; ++k) {
    const GeomPoint p = v[static_cast<std::size_t>(k)];
    const GeomPoint q = v[static_cast<std::size_t>((k + 1) % n)];
    const GeomPoint e = q - p;
    const double bend1 = d.uniform(-bend, bend), bend2 = d.uniform(-bend, bend);
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(p, p + e / 3 + rot(e) * bend1,
                                                         q - e / 3 + rot(e) * bend2, q));
  }
  closeBuiltSubpath(s);
  return s;
}

// The semicubical cusp x = 4s³, y = (3/4 - 3s²)h for s in [s0, s1], as one
// cubic: its control points are the blossom's values (exact in long double,
// rounded once). The cusp, at s = 0, lies at the parameter -s0 / (s1 - s0).
CubicBezier cuspPiece(double s0, double s1, double h) {
  auto at = [h](long double a, long double b, long double c) {
    return GeomPoint{static_cast<double>(4 * a * b * c),
                     static_cast<double>(h * (0.75L - (a * b + a * c + b * c)))};
  };
  return CubicBezier(at(s0, s0, s0), at(s0, s0, s1), at(s0, s1, s1), at(s1, s1, s1));
}

// A cusp piece with its cusp at a drawn parameter of (0.02, 0.98), at most
// one unit either side of the cusp in s.
CubicBezier drawnCuspPiece(Draw& d, double& where) {
  where = d.uniform(0.02, 0.98);
  const double span = d.uniform(0.5, 1.0);
  return cuspPiece(-where * span, (1 - where) * span, d.uniform(0.4, 1.2));
}

// The path scaled about its box's centre to a unit size.
CompoundPath unitSized(const CompoundPath& p) {
  const GeomBounds b = pathBounds(p);
  const double k = 1 / std::max(b.maxX - b.minX, b.maxY - b.minY);
  return transformed(
      p, AffineMatrix{k, 0, 0, k, -k * (b.minX + b.maxX) / 2, -k * (b.minY + b.maxY) / 2});
}

}  // namespace

Case touchingGlyphs(std::uint32_t seed) {
  Draw d(seed);
  const std::u32string letters = U"abcdehmnopsuBCDEGHIKMNOPSUZ&38";
  std::string label;
  const CompoundPath a = glyph(d, letters, label);
  const GeomBounds box = pathBounds(a);
  // A gap of nothing, or of 1e-12 to 1e-3 of the glyph's size either way.
  const int kind = d.integer(0, 4);
  const double gap = kind == 0 ? 0 : (d.coin() ? 1 : -1) * std::pow(10.0, d.uniform(-12, -3));
  CompoundPath b;
  switch (kind % 4) {
    case 0:  // the same glyph beside it, its left side on the right one
      b = transformed(a, shift(box.maxX - box.minX + gap, d.uniform(-0.05, 0.05)));
      label += "beside";
      break;
    case 1:  // a glyph of a drawn font on it, its bottom on the top
      b = glyph(d, letters, label);
      b = transformed(b, shift(d.uniform(-0.2, 0.2), box.maxY - pathBounds(b).minY + gap));
      label += "on top";
      break;
    case 2:  // its mirror image about its right side
      b = transformed(a, AffineMatrix{-1, 0, 0, 1, 2 * box.maxX + gap, 0});
      label += "mirrored";
      break;
    default:  // a copy moved a hair
      b = transformed(a, shift(gap, gap * d.uniform(-1, 1)));
      label += "moved a hair";
      break;
  }
  Case c = booleanCase(label + " gap " + std::to_string(gap), a, b);
  placeCase(c, place(d, std::pow(10.0, d.uniform(-2, 3))));
  // Where the outlines run nearer than the tolerance they are in contact: the
  // sliver between them may go.
  c.sliverBand = booleanToleranceFor(c.a, c.b);
  return c;
}

double booleanToleranceFor(const CompoundPath& a, const CompoundPath& b) {
  // The control points' box of both, as the operations measure it.
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const CompoundPath* p : {&a, &b})
    for (const BezierSubpath& sp : p->subpaths) {
      if (sp.anchors.empty()) continue;
      const GeomBounds g = subpathControlBounds(sp);
      minX = std::min(minX, g.minX), minY = std::min(minY, g.minY);
      maxX = std::max(maxX, g.maxX), maxY = std::max(maxY, g.maxY);
    }
  const double extent = std::max(maxX - minX, maxY - minY);
  double scale = 1;
  while (extent * scale < kBooleanWorkingFloor) scale *= 2;
  while (extent * scale > 4096) scale /= 2;
  return kBooleanTolerance / scale;
}

Case curvedSelfCrossingNonZero(std::uint32_t seed) {
  Draw d(seed);
  const int n = d.integer(10, 24), m = d.integer(8, 16);
  const FillRule other = d.integer(0, 3) ? FillRule::nonZero : FillRule::evenOdd;
  // Straight sides (handles at the thirds), slightly bent ones or curves.
  const int shape = d.integer(0, 3);
  const double bend = shape == 0 || shape == 3 ? 0 : shape == 1 ? 1e-3 : 0.4;
  const int grid = shape == 3 ? d.integer(2, 6) : 0;
  Case c = booleanCase(std::to_string(n) + " cubics against " + std::to_string(m) +
                           (other == FillRule::nonZero ? " non-zero" : " even-odd") + " bend " +
                           std::to_string(bend) + (grid ? " on a grid" : ""),
                       pathOf({curvedPolygon(d, n, bend, grid)}, FillRule::nonZero),
                       transformed(pathOf({curvedPolygon(d, m, bend, grid)}, other),
                                   grid ? shift(d.integer(-1, 1) * 1.0 / grid, 0)
                                        : shift(d.uniform(-0.2, 0.2), d.uniform(-0.2, 0.2))));
  placeCase(c, place(d, d.size()));
  return c;
}

Case innerCuspOffsets(std::uint32_t seed) {
  Draw d(seed);
  double where = 0;
  const CubicBezier cusp = drawnCuspPiece(d, where);
  // Closed below the cusp (the cusp points out of the shape) or above it (into
  // it), by straight sides: down (or up) from each end and across, beyond every
  // control point. The cusp piece's x grows along it, so the sides miss it.
  const bool into = d.coin();
  const auto box = cusp.controlBounds();  // min x, max x, max y, min y
  const double across = into ? box[2] + 0.3 : box[3] - 0.3;
  BezierSubpath s = polygon({cusp.p3, {cusp.p3.x, across}, {cusp.p0.x, across}, cusp.p0});
  // The closing side, from the cusp piece's start to its end, is the piece.
  s.anchors.back().out = cusp.p1;
  s.anchors.front().in = cusp.p2;
  Case c;
  c.kind = Kind::offset;
  c.a = transformed(unitSized(pathOf({counterClockwise(s)})), turnAbout(d.uniform(0, 2 * kPi), {}));
  c.distance = (d.coin() ? 1 : -1) * std::pow(10.0, d.uniform(std::log10(0.004), std::log10(0.22)));
  c.join = d.coin() ? OffsetJoin::round : OffsetJoin::miter;
  if (c.join == OffsetJoin::miter) {
    c.band = Band::covers;
    c.reach = c.miterLimit;
  }
  c.label = std::string(into ? "cusp into" : "cusp out of") + " the shape at " +
            std::to_string(where) + (c.distance < 0 ? " grown by " : " shrunk by ") +
            std::to_string(std::fabs(c.distance)) +
            (c.join == OffsetJoin::round ? " round" : " miter");
  placeWithDistance(c, place(d, std::pow(10.0, d.uniform(-2, 4))));
  // The sides meet the cusp piece at corners sharper than the miter limit allows.
  if (c.join == OffsetJoin::miter)
    for (const BezierAnchor& a : c.a.subpaths.front().anchors) c.bevelledCorners.push_back(a.point);
  return c;
}

Case innerCuspStrokes(std::uint32_t seed) {
  Draw d(seed);
  double where = 0;
  BezierSubpath s;
  appendBezierToSubpath(SubpathBuilder(s), drawnCuspPiece(d, where));
  Case c;
  c.kind = Kind::outline;
  c.a = transformed(unitSized(pathOf({s})), turnAbout(d.uniform(0, 2 * kPi), {}));
  c.distance = std::pow(10.0, d.uniform(std::log10(0.008), std::log10(0.44)));
  if (d.coin()) {
    // At the cusp the miter ends square, √2 times half the width out.
    c.join = OffsetJoin::miter;
    c.cap = capButt;
    c.band = Band::covers;
    c.reach = 1.5;
  }
  c.label = "cusp at " + std::to_string(where) + " width " + std::to_string(c.distance) +
            (c.join == OffsetJoin::miter ? " miter, butt" : " round");
  placeWithDistance(c, place(d, std::pow(10.0, d.uniform(-2, 4))));
  return c;
}

Case crossingPolygonStrokes(std::uint32_t seed) {
  Draw d(seed);
  const int n = d.integer(3, 9);
  Case c;
  c.kind = Kind::outline;
  c.a = pathOf({curvedPolygon(d, n)});
  c.distance = std::pow(10.0, d.uniform(-2.5, -0.7));
  c.label = std::to_string(n) + " cubics closed, width " + std::to_string(c.distance) + " round";
  placeWithDistance(c, place(d, std::pow(10.0, d.uniform(-2, 4))));
  return c;
}

Case framesShrunkAway(std::uint32_t seed) {
  Draw d(seed);
  // A rectangular frame (or a ring between two circles) of drawn width, shrunk
  // until nothing is left. A frame with miter joins goes at half its width (its
  // grown hole's corners meet the shrunk outline's); with round joins the
  // points of its corner squares as far from the outline as from the hole's
  // corner, (2 - √2) of the width in, last; with bevel joins the corner
  // squares' diagonals, two thirds in. A ring goes at half its width, but the
  // four cubics of a circle bulge outward by up to 2.7e-4 of its radius, so a
  // little past it.
  const double width = d.uniform(0.02, 0.3), high = d.uniform(0.5, 1);
  const bool ring = d.integer(0, 3) == 0;
  const BezierSubpath outer =
      ring ? makeCircleSubpath(0, 0, 0.5) : makeRectangleSubpath(-0.5, -high / 2, 1, high);
  const BezierSubpath inner =
      ring ? makeCircleSubpath(0, 0, 0.5 - width)
           : makeRectangleSubpath(-0.5 + width, -high / 2 + width, 1 - 2 * width, high - 2 * width);
  Case c;
  c.kind = Kind::offset;
  c.a = transformed(pathOf({counterClockwise(outer), reverseSubpath(counterClockwise(inner))}),
                    turnAbout(d.coin() ? 0 : d.uniform(0, kPi / 2), {0, 0}));
  const int join = d.integer(0, 3);
  c.join = join == 1 ? OffsetJoin::round : join == 2 ? OffsetJoin::bevel : OffsetJoin::miter;
  // Exactly there (a frame with miter joins), a hair past it or well past it.
  const int how = d.integer(0, 2);
  const bool exact = !ring && c.join == OffsetJoin::miter && how == 0;
  const double last = ring                          ? 0.5 * (1 + 1e-3)
                      : c.join == OffsetJoin::miter ? 0.5
                      : c.join == OffsetJoin::round ? (2 - std::sqrt(2.0)) * (1 + 1e-3)
                                                    : 2.0 / 3 * (1 + 1e-3);
  c.distance = width * last *
               (exact      ? 1
                : how == 1 ? 1 + std::pow(10.0, d.uniform(-12, -3))
                           : d.uniform(1, 1.2));
  if (c.join != OffsetJoin::round) {
    c.band = Band::covers;
    c.reach = c.miterLimit;
  }
  c.vanishes = true;
  c.label = std::string(ring ? "ring" : "frame") + " of width " + std::to_string(width) +
            " shrunk by " + (exact ? "half of it" : std::to_string(c.distance / width) + " of it") +
            (join == 1   ? " round"
             : join == 2 ? " bevel"
                         : " miter");
  placeWithDistance(c, place(d, d.size()));
  return c;
}

}  // namespace qxoracle
