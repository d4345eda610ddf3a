// The area a stroke paints along a flattened path, for the art converter: the stroke's
// width, join (with its miter limit) and cap; dashes are not applied (a dashed stroke
// outlines as a solid one).
#pragma once

#include <vector>

#include "qxhost/Document.h"

namespace qxhost::detail {

using Ring = std::vector<doc::Point>;

// Rings for the non-zero rule: outlines counterclockwise, holes clockwise, without the
// closing point. `line` is the flattened path; a closed path ends where it starts. A path
// whose points all coincide paints nothing.
std::vector<Ring> strokeArea(const std::vector<doc::Point>& line, bool closed,
                             const doc::Style& style);

// Expand's stroke outlining: a stroked path or compound path is replaced by the stroke's
// area as a compound path painted with the stroke's paint, above the art's fill (the art
// itself without its stroke) in a group when it was filled too. Art without a stroke stays
// (`out` null); a member of a compound path, or art that is no path, is refused.
HostErr expandStroke(doc::ArtRef art, doc::ArtRef& out);

}  // namespace qxhost::detail
