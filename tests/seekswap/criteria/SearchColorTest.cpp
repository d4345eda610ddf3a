// The colour record's descriptions and distance, and the value texts of the saved
// searches: the colour sub-record, the segment line and the preview line.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "TextStream.h"
#include "seekswap/criteria/SearchColorText.h"
#include "seekswap/criteria/SearchColors.h"

namespace seekswap {
namespace {

using scatterly::TextStream;

// Gives the next key in the text without its leading tab or its colon. When nothing can be read it
// gives an empty string, so a comparison with an expected key fails instead of looking at an
// unfilled buffer.
std::string nextKey(QXFile& in) {
  char key[QXFile::kLineCapacity];
  return in.readKey(key) ? key : "";
}

// Takes the name up to its first zero unit, so the name must hold a terminator; units after it
// play no part in a comparison.
std::u16string nameOf(const SearchColor& r) { return std::u16string(r.name.data()); }

// Sets only the kind and the value. The name stays that of a fresh record, C=0 M=0 Y=0 K=100,
// until describeSearchColor rewrites it.
SearchColor gray(double g) {
  SearchColor r;
  r.color.kind = colorkind::kGray;
  r.color.c.gray = g;
  return r;
}
// Sets no kind: it relies on a fresh record already being kFour, which the first test checks.
SearchColor four(double c, double m, double y, double k) {
  SearchColor r;
  r.color.c.four = {c, m, y, k};
  return r;
}
SearchColor three(double red, double green, double blue) {
  SearchColor r;
  r.color.kind = colorkind::kThree;
  r.color.c.three = {red, green, blue};
  return r;
}

TEST(SearchColorTest, DefaultsAndDescriptionsWithEitherSeparator) {
  const SearchColor fresh;
  EXPECT_EQ(fresh.color.kind, colorkind::kFour);
  EXPECT_EQ(fresh.color.c.four.black, 1.0);
  EXPECT_EQ(nameOf(fresh), u"C=0 M=0 Y=0 K=100");
  EXPECT_EQ(fresh.tint, 1.0);
  EXPECT_EQ(fresh.customColor, nullptr);

  struct Case {
    SearchColor color;
    std::u16string text;
  };
  // Components are shown as percentages, with a decimal only where one is needed: 0.125 gives
  // 12.5. Red, green and blue are shown on a scale of 255 and cut, not rounded: 0.5 * 255 = 127.5
  // gives 127.
  const Case cases[] = {
      {gray(0.5), u"K=50"},
      {gray(0.125), u"K=12.5"},
      {gray(0.0), u"K=0"},
      {four(0, 0.5, 0.25, 1), u"C=0 M=50 Y=25 K=100"},
      {three(1, 0.5, 0), u"R=255 G=127 B=0"},
  };
  // The numbers are the formatter's, whatever the host's separator: no stray point is left.
  for (char separator : {'.', ','}) {
    // Each case is copied because describeSearchColor writes the name into the record it is given;
    // the second separator then starts from an undescribed colour again.
    for (Case c : cases) {
      describeSearchColor(c.color, ColorEnvironment{separator, false});
      EXPECT_EQ(nameOf(c.color), c.text) << "separator " << separator;
    }
  }
}

TEST(SearchColorTest, DistanceInIntegerArithmetic) {
  EXPECT_EQ(colorDistance(three(0.3, 0.6, 0.9), three(0.3, 0.6, 0.9)), 0.0);
  // Black against white: rmean 127, worked out by hand.
  const double byHand =
      std::sqrt(static_cast<double>(((639 * 65025) >> 8) + 4 * 65025 + ((640 * 65025) >> 8)));
  // With differences of 255, each square is 65025. Red weighs 512 + 127 = 639 and blue 767 - 127 =
  // 640, both shifted down by 8 bits: 162308 + 260100 + 162562 = 584970, whose root is about
  // 764.83. The shifts drop fractions, so exact equality holds only if the same integer steps are
  // taken.
  EXPECT_EQ(colorDistance(three(0, 0, 0), three(1, 1, 1)), byHand);
  EXPECT_NEAR(byHand, 764.83, 0.01);
}

TEST(SearchColorTest, SubRecordRoundTripsAndTheRedSpotText) {
  for (const SearchColor& r : {gray(0.25), four(0.1, 0.2, 0.3, 0.4), three(0.5, 0.25, 1)}) {
    SearchColor written = r;
    written.flags = 0x1011;  // the flags line is not read back
    TextStream out;
    writeSearchColor(out, written);
    TextStream in(out.text());
    SearchColor back;
    // A stale value, so that the 0 expected below shows that the reader resets the flags and does
    // not merely leave them alone.
    back.flags = 5;
    EXPECT_TRUE(readSearchColor(in, back));
    EXPECT_EQ(back.color.kind, r.color.kind);
    double a[4], b[4];
    colorComponents(r.color, a);
    colorComponents(back.color, b);
    // All four slots can be compared for each kind, since colorComponents fills those a kind does
    // not use with 0. Equality is exact: fifteen decimals are enough to bring these values back
    // unchanged.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i], b[i]);
    EXPECT_EQ(back.flags, 0);
    EXPECT_EQ(nextKey(in), "color_flags");  // left for the search reader
  }

  // A custom spot colour of pure red.
  SearchColor spot = three(1, 0, 0);
  // No object stands behind this handle; it only has to be non-null, and nothing on the way to the
  // text may follow it.
  spot.customColor = reinterpret_cast<HostCustomColorHandle>(uintptr_t{0x1000});
  // Together these two flags make the 17 on the expected color_flags line.
  spot.flags = colorflag::kFromCustom | colorflag::kSpot;
  spot.tint = 0.75;
  spot.name.fill(0);
  spot.name[0] = u'R';
  spot.name[1] = u'd';
  TextStream out;
  writeSearchColor(out, spot);
  // Each unit is written low byte first, so R (0x0052) becomes 5200 and d (0x0064) becomes 6400.
  // With the 248 zeros that makes 256 digits, or 64 units: the name is written at full width, not
  // cut at its end.
  const std::string nameHex = "52006400" + std::string(248, '0');
  EXPECT_EQ(out.text(), "\tcolor_type: custom\n\tccolor_name: " + nameHex +
                            "\n\tccolor_tint: 0.750000000000000\n\tscreen_color_type: rgb\n"
                            "\tred: 1.000000000000000\n\tgreen: 0.000000000000000\n"
                            "\tblue: 0.000000000000000\n\tcolor_flags: 17\n");
  TextStream in(out.text());
  SearchColor back;
  ASSERT_TRUE(readSearchColor(in, back));
  // A handle cannot be kept in text, so the reader marks the custom colour with a placeholder and
  // the name is what identifies it.
  EXPECT_TRUE(isPlaceholder(back.customColor));
  EXPECT_EQ(nameOf(back), u"Rd");
  EXPECT_EQ(back.tint, 0.75);
  EXPECT_EQ(back.color.kind, colorkind::kThree);
  EXPECT_EQ(back.color.c.three.red, 1.0);
}

TEST(SearchColorTest, ReaderCases) {
  struct Case {
    const char* what;
    std::string text;
    bool ok;
    int32_t kind;
    double components[4];
  };
  // A failure does not undo what was read before it: the misspelt magenta still leaves cyan at
  // 0.5, while black keeps its default of 1. Out-of-range numbers are no failure; 1.7 becomes 1
  // and -0.2 becomes 0.
  const Case cases[] = {
      {"components in any order",
       "\tcolor_type: cmyk\n\tblack: 0.5\n\tcyan: 0.1\n\tyellow: 0.3\n\tmagenta: 0.2\n",
       true,
       colorkind::kFour,
       {0.1, 0.2, 0.3, 0.5}},
      {"clamped to 0..1",
       "\tcolor_type: rgb\n\tred: 1.7\n\tgreen: -0.2\n\tblue: 0.5\n",
       true,
       colorkind::kThree,
       {1, 0, 0.5, 0}},
      // ... and the colour is said not to be read (the reader stops at it).
      {"a value that does not parse keeps its default",
       "\tcolor_type: cmyk\n\tcyan: x\n\tmagenta: 0\n\tyellow: 0\n\tblack: z\n",
       false,
       colorkind::kFour,
       {0, 0, 0, 1}},
      {"an empty value is 0",
       "\tcolor_type: gray\n\tgray: \n",
       true,
       colorkind::kGray,
       {0, 0, 0, 0}},
      {"a type with a trailing blank",
       "\tcolor_type: rgb \n\tred: 1\n\tgreen: 1\n\tblue: 1\n",
       false,
       colorkind::kFour,
       {0, 0, 0, 1}},
      {"a misspelt component",
       "\tcolor_type: cmyk\n\tcyan: 0.5\n\tmagneta: 0\n",
       false,
       colorkind::kFour,
       {0.5, 0, 0, 1}},
      {"another first key", "\tcolour_type: gray\n", false, colorkind::kFour, {0, 0, 0, 1}},
      {"no components for a pattern",
       "\tcolor_type: \tcolor_flags: 0\n",
       false,
       colorkind::kFour,
       {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    TextStream in(c.text);
    // Starts from a gray so that the failing cases, which expect kFour with black at 1, show that
    // the reader first puts the colour back to its defaults.
    SearchColor r = gray(0.9);
    EXPECT_EQ(readSearchColor(in, r), c.ok) << c.what;
    EXPECT_EQ(r.color.kind, c.kind) << c.what;
    double v[4];
    colorComponents(r.color, v);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], c.components[i]) << c.what << " component " << i;
  }
  // A fifth component key is left for the search reader.
  TextStream in("\tcolor_type: rgb\n\tred: 1\n\tgreen: 1\n\tblue: 1\n\tblack: 1\n");
  SearchColor r;
  EXPECT_TRUE(readSearchColor(in, r));
  // An rgb colour takes three components, so the reader stops after blue even though black is a
  // valid component name for another kind.
  EXPECT_EQ(nextKey(in), "black");
}

TEST(SearchColorTest, SegmentLines) {
  struct Case {
    const char* line;
    std::optional<GeometrySegment> segment;
  };
  // A line holds the incoming handle, the point, the outgoing handle and the corner flag, whereas
  // the initialiser starts with the point: 1,2 lands in `in` and 3,4 in `p`. An empty coordinate
  // counts as 0, but the flag must be there.
  const Case cases[] = {
      {"1,2,3,4,5,6,1\n", GeometrySegment{{3, 4}, {1, 2}, {5, 6}, 1}},
      {",,,,,,0\n", GeometrySegment{}},
      {"  1,2,3,4,5,6,0 trailing\n", GeometrySegment{{3, 4}, {1, 2}, {5, 6}, 0}},
      {"1,2,3,4,5,6,\n", std::nullopt},
      {"1,2,3,4,5,6,x\n", std::nullopt},
      {"1,2,3,4,5,6\n", std::nullopt},
      {"1,2,3a,4,5,6,1\n", std::nullopt},
      {"1e999,2,3,4,5,6,1\n", std::nullopt},
      {"\n", std::nullopt},
      {"0.0000000000000000000000000000000000000000000000000000000000000001,2,3,4,5,6,1\n",
       std::nullopt},
  };
  for (const Case& c : cases) {
    TextStream in(c.line);
    // Filled with nines so that the line of empty coordinates proves its zeros were stored.
    GeometrySegment s{{9, 9}, {9, 9}, {9, 9}, 9};
    EXPECT_EQ(readSegmentLine(in, s), c.segment.has_value()) << c.line;
    if (!c.segment) continue;
    EXPECT_EQ(s.in.h, c.segment->in.h) << c.line;
    EXPECT_EQ(s.in.v, c.segment->in.v) << c.line;
    EXPECT_EQ(s.p.h, c.segment->p.h) << c.line;
    EXPECT_EQ(s.p.v, c.segment->p.v) << c.line;
    EXPECT_EQ(s.out.h, c.segment->out.h) << c.line;
    EXPECT_EQ(s.out.v, c.segment->out.v) << c.line;
    EXPECT_EQ(s.corner, c.segment->corner) << c.line;
  }
  TextStream out;
  writeSegmentLine(out, GeometrySegment{{3, 4}, {1, 2}, {5, 6.5}, 1});
  EXPECT_EQ(out.text(),
            "1.000000000000000,2.000000000000000,3.000000000000000,4.000000000000000,"
            "5.000000000000000,6.500000000000000,1\n");
}

TEST(SearchColorTest, PreviewLinesWholeAndLegacyDoubled) {
  PreviewImage image{};
  // Since 7 is odd, the bytes run through all 256 values before repeating, so a shifted or swapped
  // byte shows up. For example, i = 37 gives 259, stored as 3.
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7);
  TextStream out;
  writePreviewImage(out, image);
  // Two hex digits for each byte and one newline: 2 * 6400 + 1 = 12801 characters.
  EXPECT_EQ(out.text().size(), 2 * kPreviewBytes + 1);
  TextStream in(out.text());
  PreviewImage back{};
  EXPECT_TRUE(readPreviewImage(in, back, false));
  EXPECT_EQ(back, image);  // every one of the 6400 bytes, the last included

  // A 20 x 20 picture whose first pixel is red and whose last is blue.
  std::string small(2 * kLegacyPreviewBytes, '0');
  // Eight digits are one pixel of four bytes, with red first and blue third.
  small.replace(0, 8, "FF0000FF");
  small.replace(small.size() - 8, 8, "0000FFFF");
  TextStream legacy(small + "\n");
  PreviewImage big{};
  EXPECT_TRUE(readPreviewImage(legacy, big, true));
  // Packs red into the high byte and blue into the low one, finding the pixel in rows of 40 with
  // four bytes each. Green and the fourth byte are left out.
  const auto pixel = [&](size_t x, size_t y) {
    return big[(y * 40 + x) * 4] << 8 | big[(y * 40 + x) * 4 + 2];
  };
  EXPECT_EQ(pixel(0, 0), 0xFF00);
  EXPECT_EQ(pixel(1, 1), 0xFF00);
  // Column 2 comes from source column 1, so the red block must end after two pixels. Likewise
  // source pixel (19, 19) covers only columns and rows 38 and 39, which leaves column 37 black.
  EXPECT_EQ(pixel(2, 0), 0);
  EXPECT_EQ(pixel(38, 39), 0x00FF);
  EXPECT_EQ(pixel(37, 39), 0);
  TextStream empty("\n");
  PreviewImage kept = image;
  EXPECT_FALSE(readPreviewImage(empty, kept, true));
  // A line without digits is refused and the caller's picture stays as it was.
  EXPECT_EQ(kept, image);
}

}  // namespace
}  // namespace seekswap
