// The drawing helpers of the generated families: a seeded source of numbers,
// the placing of a case at a drawn size far from the origin, and the shapes
// several families start from.
#pragma once

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "Families.h"
#include "qxgeom/CubicBezier.h"
#include "qxgeom/Subpath.h"

namespace qxoracle::draw {

using namespace qxgeom;

inline constexpr double kPi = std::numbers::pi;

inline const std::vector<BooleanOperation> kAllOperations = {
    BooleanOperation::unite, BooleanOperation::intersect, BooleanOperation::subtract,
    BooleanOperation::exclusiveOr};

struct Draw {
  std::mt19937 rng;
  explicit Draw(std::uint32_t seed) : rng(seed * 2654435761u + 12345u) {}
  double uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  }
  int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool coin() { return integer(0, 1) == 1; }
  // A size from 1e-4 to 1e6, even in its decimal exponent.
  double size() { return std::pow(10.0, uniform(-4, 6)); }
  // The crossing search of subpaths is sized for drawings of at least a
  // point (its overlap test is absolute; the Booleans enlarge smaller
  // operands first): crossing families start there.
  double crossingSize() { return std::pow(10.0, uniform(0, 6)); }
};

inline CompoundPath pathOf(std::vector<BezierSubpath> subs, FillRule rule = FillRule::evenOdd) {
  CompoundPath p;
  p.subpaths = std::move(subs);
  p.fillRule = rule;
  return p;
}

inline CompoundPath transformed(const CompoundPath& p, const AffineMatrix& m) {
  CompoundPath out = p;
  for (BezierSubpath& s : out.subpaths) s = transformSubpath(s, m);
  return out;
}

// Moves a case drawn about a unit-sized box to the drawn size, its centre up
// to a thousand sizes from the origin.
struct Placement {
  AffineMatrix m;
  double size = 1;
  std::string label;
};
inline Placement place(Draw& d, double size) {
  const double far = d.coin() ? 1e3 * size : 0;
  Placement p;
  p.size = size;
  p.m = AffineMatrix{size, 0, 0, size, far * d.uniform(-1, 1), far * d.uniform(-1, 1)};
  p.label = " size " + std::to_string(size) + (far ? " far" : "");
  return p;
}

inline void placeCase(Case& c, const Placement& p) {
  c.a = transformed(c.a, p.m);
  c.b = transformed(c.b, p.m);
  c.label += p.label;
}
// The same for an offset or an outline, whose distance scales with the case.
inline void placeWithDistance(Case& c, const Placement& p) {
  placeCase(c, p);
  c.distance *= p.size;
}

inline BezierSubpath counterClockwise(const BezierSubpath& s) {
  return subpathSignedArea(s) < 0 ? reverseSubpath(s) : s;
}

inline BezierSubpath blob(Draw& d, double cx, double cy, double r) {
  return counterClockwise(
      qxbench::randomBlob(d.integer(5, 20), static_cast<unsigned>(d.rng()), cx, cy, r));
}

inline std::vector<GeomPoint> randomPoints(Draw& d, int n, double lo, double hi) {
  std::vector<GeomPoint> v;
  for (int k = 0; k < n; ++k) v.push_back({d.uniform(lo, hi), d.uniform(lo, hi)});
  return v;
}

inline Case booleanCase(std::string label, CompoundPath a, CompoundPath b) {
  Case c;
  c.label = std::move(label);
  c.a = std::move(a);
  c.b = std::move(b);
  c.operations = kAllOperations;
  return c;
}

// A glyph of a drawn font, scaled to about a unit and centred on the origin.
inline CompoundPath glyph(Draw& d, const std::u32string& letters, std::string& label) {
  const std::string& font = glyphFonts()[static_cast<std::size_t>(d.integer(0, 3))];
  const char32_t ch =
      letters[static_cast<std::size_t>(d.integer(0, static_cast<int>(letters.size()) - 1))];
  label += font.substr(font.rfind('/') + 1) + " '" + static_cast<char>(ch) + "' ";
  // 1000 units per em; 2^-10 keeps the coordinates exact.
  const double k = 1.0 / 1024;
  return transformed(qxbench::glyphOutline(font, ch), AffineMatrix{k, 0, 0, k, -0.3, -0.3});
}

}  // namespace qxoracle::draw
