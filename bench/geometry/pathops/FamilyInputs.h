// The oracle harness's generated families as benchmark inputs: each family
// gives its first seeds as Boolean operand pairs, and the fixed scales and
// shapes the benchmark also times (coordinates near 1e-4 and 1e6, cusps).
#pragma once

#include <string>
#include <vector>

#include "BenchInputs.h"
#include "qxgeom/Types.h"

namespace qxbench {

struct BooleanFamily {
  std::string name;
  std::vector<BooleanCase> cases;
};

// Every family, `seeds` cases each.
std::vector<BooleanFamily> booleanFamilies(int seeds);

// Grids of `squares` unit squares (one subpath each, neighbours sharing their
// edges, about as many rows as columns) against the same grid moved by a cell
// along x, moved by a cell along both axes, against a rectangle across it
// turned by 0.4 radian and against a circle: many coincident edges within each
// operand and (the first two) between the two.
std::vector<BooleanCase> gridCases(int squares);

// Closed inputs for the offset benchmark: a closed shape whose only corner is
// a cusp, a ten-tipped star, and glyphs of the URW and Noto fonts, united as
// the Offset effect does (outer rings counter-clockwise), about 300 points across.
struct OffsetFamilyInput {
  std::string name;
  qxgeom::CompoundPath path;
};
std::vector<OffsetFamilyInput> offsetFamilyInputs();

}  // namespace qxbench
