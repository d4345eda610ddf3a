// What the search record keeps of a geometry sample: its one-line description, the cubic
// pieces of its preview, and the exact equality of two samples.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "seekswap/Seekswap.h"

namespace seekswap {

// "No geometry specified", "Open path with 4 points", "Compound path with 3 subpaths".
std::string describeGeometry(const SearchCriteria& c);

// Start, first control, second control and end of one preview piece.
using PreviewCubic = std::array<HostRealPoint, 4>;
// One list per subpath (empty ones kept): the pieces between consecutive anchors and, for
// a closed subpath, the piece that closes it.
std::vector<std::vector<PreviewCubic>> geometryPreviewPieces(const SearchCriteria& c);

// The geometry clause of criteria equality: the same closed flags, freedoms and tolerance,
// and every point of every segment at distance 0 with the corner flags alike.
bool sameGeometry(const SearchCriteria& a, const SearchCriteria& b);

}  // namespace seekswap
