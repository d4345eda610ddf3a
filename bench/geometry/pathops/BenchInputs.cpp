/*
 * Builds the operand paths the path benchmarks run on and reduces result paths to one area or one
 * hash. Blobs come from a seeded generator. Glyphs come from FreeType, whose outline walk calls
 * four callbacks that fill one OutlineSink, contour by contour. The case builders combine blobs,
 * glyphs, rectangles and circles into named operand pairs. FreeType's library handle and the
 * opened faces live in function statics, so a later call for the same font file reuses its face.
 */
#include "BenchInputs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <bit>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <stdexcept>

#include "qxgeom/CubicBezier.h"
#include "qxgeom/Subpath.h"

namespace qxbench {

using namespace qxgeom;

// One radius is drawn per point, in angle order, so the seed and n fix the shape, while the centre
// and radius only place and scale it.
BezierSubpath randomBlob(int n, unsigned seed, double cx, double cy, double radius) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> r(0.55, 1.0);
  std::vector<GeomPoint> pts(n);
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    const double rr = radius * r(rng);
    pts[i] = {cx + rr * std::cos(a), cy + rr * std::sin(a)};
  }
  BezierSubpath s;
  s.closed = 1;
  for (int i = 0; i < n; ++i) {
    // Adding n - 1 rather than subtracting 1 keeps the index non-negative at i = 0, where the
    // previous point is the last one.
    const GeomPoint prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
    // A sixth of the chord between the neighbours gives Catmull-Rom tangents. With neighbours at x
    // = 0 and x = 6 the handles lie one unit either side of the point, in line with it, so the
    // joint is smooth.
    const GeomPoint t = (next - prev) * (1.0 / 6.0);
    s.anchors.push_back(BezierAnchor{pts[i] - t, pts[i], pts[i] + t, 1});
  }
  return s;
}

namespace {

// State shared by the FreeType callbacks: finished contours in path, the open one in current, and
// in last the pen position from which the next segment starts.
struct OutlineSink {
  CompoundPath path;
  BezierSubpath current;
  GeomPoint last;
  double dx, dy;
  // FreeType gives 26.6 fixed-point coordinates, so a raw 96 becomes 1.5 before the shift.
  GeomPoint pt(const FT_Vector* v) const { return {v->x / 64.0 + dx, v->y / 64.0 + dy}; }
  // Closes the contour in progress and stores it. One with fewer than two anchors is dropped, so
  // flushing before the first contour adds nothing.
  void flush() {
    if (current.anchors.size() > 1) {
      // Drop the closing repeat of the first point.
      if (current.anchors.back().point == current.anchors.front().point) {
        // The closing segment's incoming handle sits on the repeated anchor, so it has to move to
        // the first anchor before the repeat is removed, or that curve would lose its shape.
        current.anchors.front().in = current.anchors.back().in;
        current.anchors.pop_back();
      } else {
        current.anchors.front().in = current.anchors.front().point;
      }
      current.closed = 1;
      path.subpaths.push_back(current);
    }
    current = BezierSubpath{};
  }
  void add(const CubicBezier& c) {
    appendBezierToSubpath(SubpathBuilder(current), c);
    last = c.p3;
  }
};

// FreeType reports no end of contour, so the start of the next one finishes the previous.
int moveTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  s->flush();
  s->last = s->pt(to);
  return 0;
}
int lineTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  const GeomPoint p = s->pt(to);
  // A zero-length line, such as a closing line back to a point already reached, would add a
  // duplicate anchor.
  if (p == s->last) return 0;
  s->add(makeStraightCubic(s->last, p));
  return 0;
}
int conicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  const GeomPoint q = s->pt(c), p = s->pt(to), a = s->last;
  // Raises the quadratic to an identical cubic: each handle goes two thirds of the way from its
  // end to the control point. For x values 0, 3, 6 the handles are at 2 and 4.
  s->add(CubicBezier(a, a + (q - a) * (2.0 / 3.0), p + (q - p) * (2.0 / 3.0), p));
  return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  s->add(CubicBezier(s->last, s->pt(c1), s->pt(c2), s->pt(to)));
  return 0;
}

}  // namespace

CompoundPath glyphOutline(const std::string& fontFile, char32_t ch, double dx, double dy) {
  // One face per font file, opened on first use and kept for the process.
  static FT_Library lib = nullptr;
  static std::map<std::string, FT_Face> faces;
  if (!lib && FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType not available");
  // A reference into the map, so FT_New_Face writes straight into the cache. It is set back to
  // null on failure, which makes the next call try again.
  FT_Face& face = faces[fontFile];
  if (!face && (FT_New_Face(lib, fontFile.c_str(), 0, &face) ||
                FT_Set_Char_Size(face, 1000 * 64, 0, 72, 72))) {
    face = nullptr;
    throw std::runtime_error(fontFile + " not available");
  }
  // Without hinting the contours keep their scaled design shape. A character the font lacks loads
  // glyph 0 instead of failing.
  if (FT_Load_Char(face, ch, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING))
    throw std::runtime_error("glyph");
  OutlineSink sink;
  sink.dx = dx;
  sink.dy = dy;
  sink.path.fillRule = FillRule::nonZero;
  FT_Outline_Funcs f{moveTo, lineTo, conicTo, cubicTo, 0, 0};
  FT_Outline_Decompose(&face->glyph->outline, &f, &sink);
  // No further moveTo follows the last contour, so it is stored here.
  sink.flush();
  return sink.path;
}

CompoundPath glyphOutline(char32_t ch, double dx, double dy) {
  return glyphOutline(kDejaVuSans, ch, dx, dy);
}

// A 100 by 100 outline with an oppositely wound 40 by 40 hole gives 10000 - 1600 = 8400, whichever
// of the two is positive.
double regionArea(const CompoundPath& p) {
  double a = 0;
  for (const auto& s : p.subpaths) a += subpathSignedArea(s);
  return std::fabs(a);
}

namespace {
CompoundPath one(const BezierSubpath& s) {
  CompoundPath p;
  p.subpaths.push_back(s);
  return p;
}
CompoundPath scaled(const CompoundPath& p, double k, double tx = 0, double ty = 0) {
  CompoundPath q = p;
  for (auto& s : q.subpaths) s = transformSubpath(s, AffineMatrix{k, 0, 0, k, tx, ty});
  return q;
}
}  // namespace

// Coordinates are chosen so that contacts are exact: both circle pairs, for instance, touch at
// (50, 0), and the hole shares the outline's left edge from y = 30 to 70. The last two pairs
// repeat the same two unit blobs at very large and very small scale.
std::vector<BooleanCase> degenerateCases() {
  std::vector<BooleanCase> c;
  c.push_back({"shared-edge", one(makeRectangleSubpath(0, 0, 100, 100)),
               one(makeRectangleSubpath(100, 0, 100, 100))});
  c.push_back({"shared-part-edge", one(makeRectangleSubpath(0, 0, 100, 100)),
               one(makeRectangleSubpath(100, 30, 60, 40))});
  const CompoundPath blob = one(randomBlob(24, 7, 0, 0, 100));
  c.push_back({"identical", blob, blob});
  c.push_back({"reversed", blob, one(reverseSubpath(blob.subpaths[0]))});
  c.push_back(
      {"tangent-circles", one(makeCircleSubpath(0, 0, 50)), one(makeCircleSubpath(100, 0, 50))});
  c.push_back({"inner-tangent-circles", one(makeCircleSubpath(0, 0, 50)),
               one(makeCircleSubpath(25, 0, 25))});
  {
    CompoundPath holed;
    holed.subpaths = {makeRectangleSubpath(0, 0, 100, 100),
                      reverseSubpath(makeRectangleSubpath(0, 30, 40, 40))};
    c.push_back({"hole-touching-outline", holed, one(makeRectangleSubpath(20, 20, 100, 20))});
  }
  c.push_back({"axis-aligned", one(makeRectangleSubpath(0, 0, 100, 50)),
               one(makeRectangleSubpath(50, 25, 100, 50))});
  c.push_back({"corner-on-edge", one(makeRectangleSubpath(0, 0, 100, 100)),
               one(reverseSubpath(makeRectangleSubpath(50, 100, 30, 30)))});
  c.push_back({"near-1e5", scaled(one(randomBlob(32, 3, 0, 0, 1)), 1e5, 1e5, 1e5),
               scaled(one(randomBlob(32, 4, 0.3, 0.2, 1)), 1e5, 1e5, 1e5)});
  c.push_back({"near-1e-3", scaled(one(randomBlob(32, 3, 0, 0, 1)), 1e-3),
               scaled(one(randomBlob(32, 4, 0.3, 0.2, 1)), 1e-3)});
  return c;
}

std::vector<BooleanCase> glyphCases() {
  std::vector<BooleanCase> c;
  const char32_t glyphs[] = {U'a', U'g', U'B', U'&', U'@', U'8'};
  for (char32_t g : glyphs) {
    // The cast to char holds because the listed glyphs are ASCII.
    std::string name(1, static_cast<char>(g));
    c.push_back({"glyph-" + name + "-shifted", glyphOutline(g), glyphOutline(g, 37.5, 21.25)});
    c.push_back({"glyph-" + name + "-neighbour", glyphOutline(g), glyphOutline(U'o', 300, 0)});
  }
  return c;
}

std::uint32_t hashPath(const CompoundPath& p, std::uint32_t h) {
  auto mix = [&h](std::uint64_t v) {
    // Bytes go in from the lowest up by shifting, so the host's byte order does not matter.
    for (int k = 0; k < 8; ++k) {
      h ^= static_cast<std::uint32_t>((v >> (8 * k)) & 0xFF);
      h *= 16777619u;
    }
  };
  // Hashing the bits, not the value, tells 0.0 from -0.0.
  auto mixDouble = [&mix](double d) { mix(std::bit_cast<std::uint64_t>(d)); };
  mix(static_cast<std::uint64_t>(p.fillRule));
  for (const BezierSubpath& s : p.subpaths) {
    mix(s.closed);
    // The anchor count marks where a subpath ends, so the same anchors split differently feed
    // different bytes.
    mix(s.anchors.size());
    for (const BezierAnchor& a : s.anchors)
      for (const GeomPoint* q : {&a.in, &a.point, &a.out}) {
        mixDouble(q->x);
        mixDouble(q->y);
      }
  }
  return h;
}

}  // namespace qxbench
