// Generated families of geometry cases: one seed makes one case (shapes,
// scale, place far from the origin), so a failure is reproduced by its
// family's name and seed alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Oracles.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Offset.h"
#include "qxgeom/Outline.h"
#include "qxgeom/Types.h"

namespace qxoracle {

enum class Kind { boolean, offset, outline, crossing };

struct Case {
  std::string label;  // what the seed drew, for the report
  Kind kind = Kind::boolean;
  // Boolean operands; the source of an offset or an outline is a; the two
  // curves of a crossing are the first subpaths of a and b.
  qxgeom::CompoundPath a, b;
  std::vector<qxgeom::BooleanOperation> operations;
  // Offset distance (positive shrinks) or stroke width.
  double distance = 0;
  qxgeom::OffsetJoin join = qxgeom::OffsetJoin::round;
  qxgeom::StrokeCap cap = qxgeom::capRound;
  double miterLimit = 4;
  Band band = Band::exact;
  double reach = 1;  // see checkOffset and checkOutline
  double minSine = 0.005;  // see checkCrossings
  // An offset that leaves nothing: the shape is no wider anywhere than twice the distance.
  bool vanishes = false;
  // Corners where a miter beyond its limit is bevelled (see checkOffset).
  std::vector<qxgeom::GeomPoint> bevelledCorners;
  // Boolean operands whose outlines run nearer each other than the Boolean
  // tolerance (at the size the operation works at), here in the case's units:
  // the library takes such places as one, so a sliver between them may go or
  // stay: an area up to this width along the stretches where the outlines run
  // that near each other is left undecided (see checkBoolean).
  double sliverBand = 0;
};

// The Boolean tolerance in a case's units: the operations work on operands
// enlarged (or reduced) by a power of two until their box is between 64 and
// 4096 points across, where places nearer than 1e-3 points are one.
double booleanToleranceFor(const qxgeom::CompoundPath& a, const qxgeom::CompoundPath& b);

using Family = Case (*)(std::uint32_t seed);

// The fonts the glyph families draw from (Debian's fonts-dejavu,
// fonts-urw-base35 and fonts-noto-core).
const std::vector<std::string>& glyphFonts();

// A closed polygon through the points, a straight segment (handles at the
// thirds) for each side.
qxgeom::BezierSubpath polygon(const std::vector<qxgeom::GeomPoint>& points);

// General families.
Case blobPairs(std::uint32_t seed);
Case selfCrossingEvenOdd(std::uint32_t seed);
Case nestedRings(std::uint32_t seed);
Case touchingSquares(std::uint32_t seed);
Case outerTangentCircles(std::uint32_t seed);
Case coincidentCircles(std::uint32_t seed);
Case hairpins(std::uint32_t seed);
Case glyphPairs(std::uint32_t seed);
Case blobOffsets(std::uint32_t seed);
Case polygonMiterOffsets(std::uint32_t seed);
Case waveStrokes(std::uint32_t seed);
Case randomCubicCrossings(std::uint32_t seed);

// One family per known fault class.
Case largeCoordinateTouches(std::uint32_t seed);
Case selfCrossingNonZero(std::uint32_t seed);
Case innerTangentCircles(std::uint32_t seed);
Case cuspOffsets(std::uint32_t seed);
Case cuspShrinks(std::uint32_t seed);
Case cuspPairs(std::uint32_t seed);
Case starBevelShrinks(std::uint32_t seed);
Case selfCrossingStrokes(std::uint32_t seed);
Case doubleContacts(std::uint32_t seed);
Case rotatedCopyCrossings(std::uint32_t seed);
Case touchingGlyphs(std::uint32_t seed);
Case curvedSelfCrossingNonZero(std::uint32_t seed);
Case innerCuspOffsets(std::uint32_t seed);
Case innerCuspStrokes(std::uint32_t seed);
Case crossingPolygonStrokes(std::uint32_t seed);
Case framesShrunkAway(std::uint32_t seed);

}  // namespace qxoracle
