// The named tolerances of the path geometry library, each with its reason.
//
// Lengths are in artwork points. The length tolerances are sized for drawings
// of at least a point across; the Boolean operations and the offsetting work
// on smaller operands enlarged by an exact power of two first, so these
// figures never meet a drawing much smaller than themselves.
#pragma once

namespace qxgeom {

// 2^-23: below this a coordinate difference, handle length, coefficient or
// parameter interval counts as zero. A power of two, so that comparing against
// it rounds nothing.
inline constexpr double kTiny = 1.1920928955078125e-7;

// Touches, overlaps and flat pieces closer than this are one place; sized for
// drawings of at least kBooleanWorkingFloor points (smaller operands are scaled
// up first, see workingScale in the Boolean entry). It is also the length below which a
// Boolean piece is too short to carry a direction.
inline constexpr double kBooleanTolerance = 0.001;
// The narrowest operands a Boolean works on unscaled, in points.
inline constexpr double kBooleanWorkingFloor = 64;

// Result subpaths of a Boolean operation with an absolute area below this are
// slivers left by rounding where edges nearly coincide (square points).
inline constexpr double kSliverArea = 0.01;

// The offset pieces of two neighbouring segments meet when their ends lie
// closer than this: a gap narrower than a tenth of a point is not visible, and
// bridging it with a join would only add a degenerate segment.
inline constexpr double kOffsetMeetTolerance = 0.1;

// Handles shorter than this are retracted onto their anchor, and segments
// with a shorter control polygon dropped, before offsetting: their tangent
// direction is noise and the offset would swing around it.
inline constexpr double kOffsetShortLength = 0.001;

// Split and turning parameters closer than this to either end of a segment
// are not used: the piece they would cut off is too short to offset on its own.
inline constexpr double kParameterMargin = 0.001;

// Below this a vector's length, a cross product or a determinant counts as
// zero where a direction or a turn is taken from it: a little more than the
// rounding error of products of coordinates of order one.
inline constexpr double kDirectionEpsilon = 1e-15;

// A crossing found by solving a polynomial is accepted when its point lies off
// the other segment by at most this fraction of the coordinates' magnitude:
// far above the rounding of a true root, far below any visible gap.
inline constexpr double kCrossingResidual = 1e-9;

// The two points of a crossing of curved segments found by clipping lie
// within this fraction of the segments' size of each other; a pair farther
// apart is an artefact of the clipping, not a crossing.
inline constexpr double kCrossingGap = 1e-6;

// Two curved segments whose coordinates exceed their size by more than this
// factor are searched for crossings moved to the origin (exactly, see
// crossCurvedSegments): the clipping's tolerances are absolute.
inline constexpr double kCrossingFarFromOrigin = 1024;

}  // namespace qxgeom
