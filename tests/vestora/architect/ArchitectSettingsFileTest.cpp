// Architect's settings files: the exact text of the defaults, lengths in points, clamps,
// a file of one line, an unknown key that does not swallow the next line, and a round trip
// into a fresh record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "SettingsFileFixture.h"
#include "vestora/architect/effect/ArchitectSettingsFile.h"

namespace vestora {
namespace {

// Tests the text form of an ArchitectParams record in both directions. Writing is checked by
// comparing the output with literal text, and reading by parsing short texts through the fixture's
// read helper and looking at single fields. The scale passed to the writer multiplies lengths and
// the one passed to the reader divides them, so a round trip keeps a length only if both scales
// agree. The last test is driven by a table that pairs each number key with its field and limits,
// and a new number key needs a row there as well as a line in the defaults text.
const std::string kBlack =
    "\tcolor_type: cmyk\n\tcyan: 0.000000000000000\n\tmagenta: 0.000000000000000\n"
    "\tyellow: 0.000000000000000\n\tblack: 1.000000000000000\n\tcolor_flags: 0\n";

class ArchitectSettings : public SettingsFileTest {
 protected:
  // The start record is taken by value, filled in place and returned, so the caller's record stays
  // untouched and a field the text doesn't mention comes back with its start value.
  ArchitectParams read(const std::string& text, double scale = 1,
                       ArchitectParams start = ArchitectParams()) {
    readFrom(text, [&](QXFile& f) { readArchitectSettingsFile(f, start, scale); });
    return start;
  }
};

TEST_F(ArchitectSettings, DefaultsAreWrittenExactlyAsTheTable) {
  ArchitectParams p;
  p.reset();
  const std::string text = written([&](QXFile& f) { return writeArchitectSettingsFile(f, p, 1); });
  // The whole text is compared, so key order, the fifteen decimals, the tabs of the nested colour
  // block and the final newline all count. The colour block has to sit between stroke_color and
  // stroke_weight.
  EXPECT_EQ(text,
            "extend_curved: 1\n"
            "extend_straight: 1\n"
            "extend_only_if_angle: 0\n"
            "extend_only_if_angle_val: 0.000000000000000\n"
            "extend_only_if_angle_tol: 1.000000000000000\n"
            "extend_only_if_length: 0\n"
            "extend_only_if_length_val: 1.000000000000000\n"
            "extend_smooth: 1\n"
            "extend_corner: 1\n"
            "extend_endpoints: 1\n"
            "extend_compound_path_holes: 1\n"
            "positioning: 2\n"
            "length_mode: 0\n"
            "length_absolute_val: 72.000000000000000\n"
            "length_relative_val: 0.250000000000000\n"
            "stroke_op: 3\n"
            "stroke_color:\n" +
                kBlack +
                "stroke_weight: 1.000000000000000\n"
                "extend_as_type: 0\n"
                "end_style_type: 0\n"
                "dash_count: 3\n"
                "styled_end_length_mode: 0\n"
                "styled_end_length_absolute_val: 36.000000000000000\n"
                "styled_end_length_relative_val: 0.500000000000000\n"
                "randomize: 0\n"
                "random_seed: 0\n"
                "length_variation: 0.500000000000000\n"
                "dash_count_variation: 0.500000000000000\n"
                "extension_probability: 0.500000000000000\n");
}

TEST_F(ArchitectSettings, LengthsAreStoredInPointsAndReadBackAtTheOtherScale) {
  ArchitectParams p;
  p.lengthAbsVal = 72;
  const std::string text = written([&](QXFile& f) { return writeArchitectSettingsFile(f, p, 2); });
  // 72 in a document of scale 2 is written as 72 * 2 = 144. Read at scale 1 it stays 144, and read
  // at scale 2 it is 144 / 2 = 72 again.
  EXPECT_NE(text.find("length_absolute_val: 144.000000000000000\n"), std::string::npos);
  EXPECT_EQ(read(text, 1).lengthAbsVal, 144);
  EXPECT_EQ(read(text, 2).lengthAbsVal, 72);
  // Every field comes back in a fresh record.
  ArchitectParams q;
  // These values differ from the defaults table and lie inside their clamps, so a key lost on the
  // way would show. The fractions -12.5, 0.125 and 0.5 are exact in binary, so the decimal text
  // returns them without rounding.
  q.extendCurved = 0;
  q.extendOnlyIf = 1;
  q.extendOnlyIfAngle = -12.5;
  q.terminusType = 2;
  q.terminusDashCount = 7;
  q.seed = -99;
  q.extensionProb = 0.125;
  q.strokeColor.kind = colorkind::kFour;
  q.strokeColor.setComponent(1, 0.5);
  const ArchitectParams back =
      read(written([&](QXFile& f) { return writeArchitectSettingsFile(f, q, 1); }));
  EXPECT_EQ(back.extendCurved, 0);
  EXPECT_EQ(back.extendOnlyIf, 1);
  EXPECT_EQ(back.extendOnlyIfAngle, -12.5);
  EXPECT_EQ(back.terminusType, 2);
  EXPECT_EQ(back.terminusDashCount, 7);
  EXPECT_EQ(back.seed, -99);
  EXPECT_EQ(back.extensionProb, 0.125);
  EXPECT_DOUBLE_EQ(back.strokeColor.component(1), 0.5);
}

TEST_F(ArchitectSettings, ReadingClampsAndKeepsWhatTheFileLeavesOut) {
  ArchitectParams start;
  start.lengthAbsVal = 10;
  // The written table has no key for this field, so a reader that reset the record first would
  // lose the 0 set here.
  start.extendOnlyIfAngleIgnore180 = 0;
  const ArchitectParams onlyDashes = read("dash_count: 12\n", 1, start);
  EXPECT_EQ(onlyDashes.terminusDashCount, 9);
  EXPECT_EQ(onlyDashes.lengthAbsVal, 10);
  EXPECT_EQ(onlyDashes.extendOnlyIfAngleIgnore180, 0);

  // Exactly one of the two member pointers is set in each row; the other is null and tells the
  // check which type to read.
  struct Case {
    const char* text;
    int32_t ArchitectParams::*integer;
    double ArchitectParams::*real;
    double expected;
  };
  // Out-of-range numbers move to the nearest limit: -3 becomes 0, and a relative length of 0
  // becomes 0.001. Switches are not reduced to 0 or 1, so extend_curved keeps its 2.
  const Case cases[] = {
      {"positioning: -3\n", &ArchitectParams::positioning, nullptr, 0},
      {"length_relative_val: 0\n", nullptr, &ArchitectParams::lengthRelVal, 0.001},
      {"extend_curved: 2\n", &ArchitectParams::extendCurved, nullptr, 2},
      {"extend_only_if_angle: 1\n", &ArchitectParams::extendOnlyIf, nullptr, 1},
      {"stroke_weight: 5000\n", nullptr, &ArchitectParams::strokeWeight, 1000},
  };
  for (const Case& c : cases) {
    const ArchitectParams r = read(c.text);
    // Both branches of the conditional become double, which holds every int32_t exactly, so one
    // comparison serves both kinds of field.
    EXPECT_EQ(c.integer ? r.*c.integer : r.*c.real, c.expected) << c.text;
  }
}

// A key of another version is skipped with its value: the next line still reads.
TEST_F(ArchitectSettings, UnknownKeysAreSkippedToTheEndOfTheirLine) {
  // 4 and 1 differ from the defaults 3 and 0, so a skip that ran past its newline and lost the
  // dash_count line would be noticed.
  const ArchitectParams r = read("future_key: 5\ndash_count: 4\nlength_mode: 1\n");
  EXPECT_EQ(r.terminusDashCount, 4);
  EXPECT_EQ(r.lengthMode, 1);
}


// Every number key at both ends of its range, in a document of scale 2: integers clamped,
// reals clamped (the absolute lengths divided by the scale first, their limits too),
// switches and the seed taken as written.
TEST_F(ArchitectSettings, EveryNumberKeyIsClampedAtBothEnds) {
  using A = ArchitectParams;
  struct Row {
    const char* key;
    int32_t A::*integer;
    double A::*real;
    double low, high;  // what far below and far above read as; NaN: taken as written
  };
  // NaN can't be mistaken for a real limit, but it is unequal even to itself, so it has to be
  // detected with isnan and never compared.
  const double kAsWritten = std::numeric_limits<double>::quiet_NaN();
  // Limits of absolute lengths are given as they read at scale 2. Stroke weight stops at 1000 at
  // scale 1, so its row says 500; angles, ratios and counts don't depend on the scale.
  const Row rows[] = {
      {"extend_curved", &A::extendCurved, nullptr, kAsWritten, kAsWritten},
      {"extend_straight", &A::extendStraight, nullptr, kAsWritten, kAsWritten},
      {"extend_only_if_angle", &A::extendOnlyIf, nullptr, kAsWritten, kAsWritten},
      {"extend_only_if_angle_val", nullptr, &A::extendOnlyIfAngle, -360, 360},
      {"extend_only_if_angle_tol", nullptr, &A::extendOnlyIfAngleTol, 0, 360},
      {"extend_only_if_length", &A::extendOnlyIfLength, nullptr, kAsWritten, kAsWritten},
      {"extend_only_if_length_val", nullptr, &A::extendOnlyIfLengthVal, 0, 500},
      {"extend_smooth", &A::extendSmooth, nullptr, kAsWritten, kAsWritten},
      {"extend_corner", &A::extendCorner, nullptr, kAsWritten, kAsWritten},
      {"extend_endpoints", &A::extendEndpoints, nullptr, kAsWritten, kAsWritten},
      {"extend_compound_path_holes", &A::extendCPHoles, nullptr, kAsWritten, kAsWritten},
      {"positioning", &A::positioning, nullptr, 0, 2},
      {"length_mode", &A::lengthMode, nullptr, 0, 1},
      {"length_absolute_val", nullptr, &A::lengthAbsVal, 0, 8000},
      {"length_relative_val", nullptr, &A::lengthRelVal, 0.001, 100},
      {"stroke_op", &A::strokeOp, nullptr, 0, 3},
      {"stroke_weight", nullptr, &A::strokeWeight, 0, 500},
      {"extend_as_type", &A::extendAsType, nullptr, 0, 1},
      {"end_style_type", &A::terminusType, nullptr, 0, 2},
      {"dash_count", &A::terminusDashCount, nullptr, 1, 9},
      {"styled_end_length_mode", &A::terminusLengthMode, nullptr, 0, 1},
      {"styled_end_length_absolute_val", nullptr, &A::terminusLengthAbsVal, 0, 8000},
      {"styled_end_length_relative_val", nullptr, &A::terminusLengthRelVal, 0, 1},
      {"randomize", &A::randomize, nullptr, kAsWritten, kAsWritten},
      {"random_seed", &A::seed, nullptr, kAsWritten, kAsWritten},
      {"length_variation", nullptr, &A::lengthVariation, 0, 1},
      {"dash_count_variation", nullptr, &A::dashCountVariation, 0, 1},
      {"extension_probability", nullptr, &A::extensionProb, 0, 1},
  };
  for (const Row& row : rows) {
    // Even halved by the scale, 100000 gives 50000, still beyond the largest limit here, 8000, so
    // both ends of every clamped key are reached.
    for (const double written : {-100000.0, 100000.0}) {
      // The cast to int keeps decimals out of the text, because std::to_string of a double would
      // write 100000.000000 for integer keys too.
      const std::string text = std::string(row.key) + ": " + std::to_string(int(written)) + "\n";
      SCOPED_TRACE(text);
      // Each read starts from a fresh record, so no value carries over from the row before.
      const A r = read(text, 2);
      const double got = row.integer ? r.*row.integer : r.*row.real;
      const double wanted = written < 0 ? row.low : row.high;
      // For an unclamped key the written number itself is expected: randomize at 100000 reads back
      // as 100000.
      EXPECT_EQ(got, std::isnan(wanted) ? written : wanted);
    }
  }
}

}  // namespace
}  // namespace vestora
