/*
 * Holds the list of generated families and runs their cases against the oracles. runFamily makes a
 * case from each seed and hands it to runCase, which picks the runner for the case's kind. That
 * runner calls the geometry library and passes the result, with the case's own tolerances, to the
 * matching check. What fails is gathered in a Verdict, and runFamily condenses the verdicts into a
 * Tally. The seed drives both the shapes and the random points of the checks, so a failure can be
 * repeated from the family and seed.
 */
#include "FamilyTable.h"

#include <algorithm>
#include <exception>

#include "qxgeom/PathIntersection.h"
#include "qxgeom/Tolerances.h"

namespace qxoracle {

using namespace qxgeom;

// The rows are built on the first call and stay in place afterwards, so a reference to a row may
// be kept. The oracle test picks rows by position and makes test names from the row names, turning
// whatever is not a letter or digit into an underscore; two names must therefore differ in more
// than punctuation.
const std::vector<FamilyRow>& familyTable() {
  // The expected state is what a thousand seeds gave on the day the families
  // were written: a family failing on more than one seed in a hundred is a
  // known failure; one failing more rarely stays a test (the seeds the test
  // runs hold) and geomcheck names its failing seeds. The mender of a class
  // flips its rows to pass. Class 0 rows that fail are faults these families
  // found outside the known classes.
  static const std::vector<FamilyRow> rows = {
      {"blob pairs", 0, blobPairs, Expect::pass},
      {"self-crossing polygons, even-odd", 0, selfCrossingEvenOdd, Expect::pass},
      {"nested rings", 0, nestedRings, Expect::pass},
      {"grids of touching squares", 0, touchingSquares, Expect::pass},
      {"circles touching outside", 0, outerTangentCircles, Expect::pass},
      {"coincident circles", 0, coincidentCircles, Expect::pass},
      {"hairpins", 0, hairpins, Expect::pass},
      {"glyph pairs", 0, glyphPairs, Expect::pass},
      {"blob offsets, round", 0, blobOffsets, Expect::pass},
      {"convex polygons grown, miter", 0, polygonMiterOffsets, Expect::pass},
      {"wave strokes", 0, waveStrokes, Expect::pass},
      {"random cubic crossings", 0, randomCubicCrossings, Expect::pass},
      {"closed shapes with a cusp shrunk", 0, cuspShrinks, Expect::pass},
      {"cusp shapes with a moved copy", 0, cuspPairs, Expect::pass},
      {"touches at large coordinates", 1, largeCoordinateTouches, Expect::pass},
      {"self-crossing operands, non-zero", 2, selfCrossingNonZero, Expect::pass},
      {"circles touching inside", 3, innerTangentCircles, Expect::pass},
      {"closed shapes with a cusp grown", 4, cuspOffsets, Expect::pass},
      {"stars shrunk, bevel", 5, starBevelShrinks, Expect::pass},
      {"strokes crossing themselves or with a cusp", 6, selfCrossingStrokes, Expect::pass},
      {"double contacts", 7, doubleContacts, Expect::pass},
      {"copies turned by 1e-4", 7, rotatedCopyCrossings, Expect::pass},
      {"glyphs touching or nearly touching", 8, touchingGlyphs, Expect::knownFailure},
      {"curved self-crossing polygons, non-zero", 9, curvedSelfCrossingNonZero,
       Expect::knownFailure},
      {"closed shapes with a cusp inside a segment, offset", 10, innerCuspOffsets,
       Expect::knownFailure},
      {"strokes of a segment with a cusp inside", 11, innerCuspStrokes, Expect::knownFailure},
      {"strokes of closed self-crossing polygons", 11, crossingPolygonStrokes, Expect::pass},
      {"frames shrunk to no width", 12, framesShrunkAway, Expect::pass},
  };
  return rows;
}

namespace {

void runBoolean(const Case& c, std::mt19937& rng, Verdict& v) {
  CompoundPath united, common;
  bool haveUnion = false, haveIntersection = false;
  for (BooleanOperation op : c.operations) {
    CompoundPath r;
    const BooleanStatus st = booleanPaths(r, c.a, c.b, op, 0);
    // A verdict of its own for each operation lets the failure be prefixed with the operation's
    // name before it joins the case's verdict.
    Verdict one;
    checkBoolean(c.a, c.b, op, r, st, rng, one, c.sliverBand);
    if (!one.ok()) v.fail(std::string(nameOf(op)) + ": " + one.failure);
    if (op == BooleanOperation::unite) united = r, haveUnion = true;
    if (op == BooleanOperation::intersect) common = r, haveIntersection = true;
  }
  // The identity |A|+|B| = |A∪B|+|A∩B| needs both results, so a case listing just one of the two
  // operations goes without it. For two unit squares sharing a quarter, 2 = 1.75 + 0.25.
  if (haveUnion && haveIntersection) checkAreaIdentity(c.a, c.b, united, common, v);
}

// The two builders are held to the same expectations, and the prefix tells which one failed. The
// random generator runs on from the first to the second, so they are not probed at the same
// points.
void runOffset(const Case& c, std::mt19937& rng, Verdict& v) {
  // Both ways of building the offset of a closed ring.
  for (OffsetFlags flags :
       {OffsetFlags::fillBuilder | OffsetFlags::combineRings, OffsetFlags::combineRings}) {
    CompoundPath r;
    const BooleanStatus st =
        offsetPath(r, c.a, c.distance, c.join, c.miterLimit, flags, LoopMode::cut);
    Verdict one;
    // The point check samples at random and could miss a tiny leftover ring, so a case that must
    // vanish has its rings counted directly.
    if (c.vanishes && !r.subpaths.empty())
      one.fail(std::to_string(r.subpaths.size()) + " rings left where nothing is");
    checkOffset(c.a, c.distance, c.band, c.reach, r, st, rng, one, c.bevelledCorners);
    if (!one.ok())
      v.fail(std::string(hasFlag(flags, OffsetFlags::fillBuilder) ? "fill builder: "
                                                                  : "loop builder: ") +
             one.failure);
  }
}

// Here the case's distance is the full stroke width; checkOutline halves it to get the band on
// either side of the source.
void runOutline(const Case& c, std::mt19937& rng, Verdict& v) {
  BooleanStatus st = BooleanStatus::ok;
  const CompoundPath r = strokeOutlinePath(c.a, c.distance, c.join, c.cap, c.miterLimit, &st);
  checkOutline(c.a, c.distance, c.band, c.reach, r, st, rng, v, c.cap);
}

// Takes no random generator, since the check compares chords of both curves rather than sampled
// points. Both paths must have at least one subpath, as front() on an empty vector is undefined.
void runCrossing(const Case& c, Verdict& v) {
  const BezierSubpath &a = c.a.subpaths.front(), &b = c.b.subpaths.front();
  std::vector<ReportedCrossing> reported;
  std::vector<ReportedOverlap> overlaps;
  for (const SegmentCrossing& x : findSubpathIntersections(a, b)) {
    // Overlaps go to the oracle separately, with both ends of their parameter ranges: it tests
    // that the curves really run together there, then stops expecting single crossings within that
    // stretch.
    if (x.isOverlap)
      overlaps.push_back({x.firstSegment, x.firstParameter, x.firstOtherEnd, x.secondSegment,
                          x.secondParameter, x.secondOtherEnd});
    else reported.push_back({x.firstSegment, x.firstParameter, x.secondSegment, x.secondParameter});
  }
  // The crossing search takes pieces this close all along for one curve.
  checkCrossings(a, b, reported, overlaps, kBooleanTolerance, c.minSine, v);
}

}  // namespace

Verdict runCase(const Case& c, std::uint32_t seed) {
  Verdict v;
  std::mt19937 rng(seed);
  try {
    switch (c.kind) {
      case Kind::boolean: runBoolean(c, rng, v); break;
      case Kind::offset: runOffset(c, rng, v); break;
      case Kind::outline: runOutline(c, rng, v); break;
      case Kind::crossing: runCrossing(c, v); break;
    }
  } catch (const std::exception& e) {
    // An exception from the library or a check counts as this seed's failure, so the remaining
    // seeds still run.
    v.fail(std::string("exception: ") + e.what());
  }
  return v;
}

// Seeds start at 1, which leaves a firstFailingSeed of 0 to mean that none failed.
Tally runFamily(const FamilyRow& row, int seeds) {
  Tally t;
  for (int s = 1; s <= seeds; ++s) {
    const auto seed = static_cast<std::uint32_t>(s);
    const Case c = row.make(seed);
    const Verdict v = runCase(c, seed);
    ++t.cases;
    if (v.ok()) continue;
    // The count rises on each failure, but the old value is 0 just once, so the seed and text of
    // the first are kept. With failures at seeds 3 and 7, failures ends at 2 and firstFailingSeed
    // at 3.
    if (t.failures++ == 0) {
      t.firstFailingSeed = seed;
      t.firstFailure = c.label + ": " + v.failure;
    }
  }
  return t;
}

}  // namespace qxoracle
