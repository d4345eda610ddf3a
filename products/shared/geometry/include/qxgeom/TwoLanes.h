// Two doubles in one register (the compilers' vector extension): each half
// gets the same products, sums, quotients and comparisons as a double alone,
// so results are those of two scalar computations, bit for bit.
#pragma once

namespace qxgeom {

using TwoLanes = double __attribute__((vector_size(16)));
// The answers of a comparison of two TwoLanes: all ones where it holds.
using TwoLaneMask = long long __attribute__((vector_size(16)));

}  // namespace qxgeom
