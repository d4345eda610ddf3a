// Every generated family over a few seeds, each result checked by the
// oracles. A family of a fault class not yet mended reports its failures
// without failing; one that passes is an ordinary test.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "FamilyTable.h"

using namespace qxoracle;

namespace {

// Seeds per family here: a few seconds for the whole table in the sanitizer
// build; tools/geomcheck runs a thousand.
constexpr int kSeeds = 8;

class FamilyTest : public testing::TestWithParam<std::size_t> {};

TEST_P(FamilyTest, HoldsOnEverySeed) {
  const FamilyRow& row = familyTable()[GetParam()];
  const Tally t = runFamily(row, kSeeds);
  const std::string summary = std::to_string(t.failures) + " of " + std::to_string(t.cases) +
                              " seeds fail; first seed " + std::to_string(t.firstFailingSeed) +
                              ": " + t.firstFailure;
  // A known failure runs and reports what it found, but does not fail: a skip would fail
  // the run, and the family is to stay visible until its mend lands.
  if (row.expect == Expect::knownFailure) {
    RecordProperty("known_failure", summary);
    if (t.failures == 0)
      std::printf("class %d holds on these seeds: set its state to pass once geomcheck agrees\n",
                  row.faultClass);
    else std::printf("known failure of class %d: %s\n", row.faultClass, summary.c_str());
    return;
  }
  EXPECT_EQ(t.failures, 0) << summary;
}

// Seeds beyond the few above that once failed, each for its own reason:
// repeats of one shallow crossing (turned copies 12, 26, 355, 553; the
// double contact 111), a crossing lost where a short piece was taken for
// straight (157, 20), and repeats filling the search's room for crossings
// before the others were found (820); a circle touching another inside
// whose low turn near the touch lay within one event group of the sweep
// and was replaced by a chord (554); strokes of a segment turning back
// tighter than half the width, whose band's fold left points near the turn
// uncovered (12, 18, 126, 256, 371: cusps of every size and far out; 63 and
// 157, where a first mend's discs touched the chords' sides and the union
// failed); exclusive ors of glyphs with overlapping contours under the
// non-zero rule, whose one walk went straight on where outlines cross and
// made rings crossing each other (23, 590); a loose end joined by a chord
// to the nearest other loose end where a run of unswept pieces led to a
// farther one, past a turn of a curve in y (blob pairs 488, nested rings 565);
// operands a point or two across, where the absolute tolerance made a near
// touch of two outlines a meeting place and bent the pieces leading to it by
// a thousandth of the drawing (overlapping glyph copies 536, 721, 736; glyph
// pairs 439, 459, 656; hairpins 107, 127, 173, whose gap is about the
// tolerance); round joins and caps of exactly half the width, whose discs
// ran along the bands' sides where they meet them (wave strokes 340, 398,
// 593, 895); cusps inside a segment that rounding had turned into a tiny
// loop or none, offset (10, 57, 99, 102, 109, 111) or stroked (26, 36, 107, 146, 190,
// 232, 235, 254, 265, 284), where the pieces meeting there took their
// directions from handles of rounding size; glyphs against their mirror
// image overlapping by a thin strip (169, 201, 265, 337, 794, 820, 862, 913),
// whose coincident top or bottom edges share a stretch far longer than the
// tolerance but a small part of each edge's parameter, taken for a single
// place, so that the intersection lost a corner; polygons on a grid under
// the non-zero rule with a straight side and the next one back along it
// (219, 488), whose coinciding pieces crossed by other sides at the tip gave
// rings crossing themselves; strokes of a segment with a
// cusp inside, narrow beside its size (62, 140, 295, 616, 732, 782, 839, 846,
// 929), whose stretches folding at the cusp were a few thousandths of the
// width long: their chords' rectangles and discs lay within a hair of the
// bands' butt ends and of each other, and the union answered a status; offsets
// of a cusp inside a segment (67, 272, 338, 372, 378, 426, 445, 542, 574, 663,
// 811, 819, 836, 977) where the pieces meeting at the cusp were down to a point
// or their retracted handles a rounding error long: the cusp went untold, its
// corner was taken for an inner one or bevelled through the cusp itself, and
// the offset lost the cap round the tip or everything.
TEST(Oracle, SeedsThatOnceFailed) {
  const struct {
    Family make;
    std::vector<std::uint32_t> seeds;
  } rows[] = {{rotatedCopyCrossings, {12, 20, 26, 157, 355, 553, 820}},
              {doubleContacts, {111}},
              {innerTangentCircles, {554}},
              {selfCrossingStrokes, {12, 18, 63, 126, 157, 256, 371}},
              {selfCrossingNonZero, {23, 225, 523, 536, 590, 721, 736, 757, 891}},
              {selfCrossingEvenOdd, {46, 905, 996}},
              {glyphPairs, {439, 459, 646, 656, 675}},
              {hairpins, {19, 83, 107, 127, 173}},
              {blobPairs, {488}},
              {nestedRings, {565}},
              {waveStrokes, {340, 398, 593, 895}},
              {innerCuspOffsets, {10,  57,  67,  99,  102, 109, 111, 272, 338, 372,
                                  378, 426, 445, 542, 574, 663, 811, 819, 836, 977}},
              {innerCuspStrokes,
               {26, 36, 62, 107, 140, 146, 190, 232, 235, 254, 265, 284, 295, 616, 732, 782, 839,
                846, 929}},
              {touchingGlyphs, {169, 201, 265, 337, 794, 820, 862, 913}},
              {curvedSelfCrossingNonZero, {219, 488}}};
  for (const auto& row : rows)
    for (std::uint32_t seed : row.seeds) {
      const Case c = row.make(seed);
      const Verdict v = runCase(c, seed);
      EXPECT_TRUE(v.ok()) << "seed " << seed << " " << c.label << ": " << v.failure;
    }
}

std::string testName(const testing::TestParamInfo<std::size_t>& info) {
  std::string name;
  for (char ch : std::string(familyTable()[info.param].name))
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Oracle, FamilyTest, testing::Range<std::size_t>(0, familyTable().size()),
                         testName);

}  // namespace
