// Inputs of the path operations benchmark: random blobs, glyph outlines and
// degenerate pairs, and the Green's-theorem areas the checks use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qxgeom/Types.h"

namespace qxbench {

// A closed, star-shaped blob of n smooth cubic segments (fixed seed).
qxgeom::BezierSubpath randomBlob(int n, unsigned seed, double cx, double cy, double radius);
inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Outline of one character of a font file (FreeType reads it) at 1000 units
// per em, moved by (dx, dy), under the non-zero rule.
qxgeom::CompoundPath glyphOutline(const std::string& fontFile, char32_t ch, double dx = 0,
                                  double dy = 0);
// The same in DejaVu Sans.
qxgeom::CompoundPath glyphOutline(char32_t ch, double dx = 0, double dy = 0);

struct BooleanCase {
  std::string name;
  qxgeom::CompoundPath a, b;
};
std::vector<BooleanCase> degenerateCases();
std::vector<BooleanCase> glyphCases();

// Area covered by a path whose subpaths do not cross (outer and inner loops
// oriented oppositely): the magnitude of the sum of the signed areas.
double regionArea(const qxgeom::CompoundPath& p);

// A 32-bit FNV-1a hash of the bits of every coordinate, closed flag and fill
// rule, folded into a running hash: a change of any result shows as a changed
// `hash` counter. 32 bits so that the counter (a double) holds it exactly.
std::uint32_t hashPath(const qxgeom::CompoundPath& p, std::uint32_t h = 2166136261u);

}  // namespace qxbench
