// The core product's version reply, the issue markers' margin, distance texts and segment
// lists.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "pathmend/helpers/Routines.h"

namespace {

// The expected number puts the three parts side by side as decimal digits: 3.1.2 gives 3 * 100 + 1
// * 10 + 2 = 312. Text behind the third number is ignored (3.0.0-beta), while a missing part, a
// letter in place of a number, empty text and null give -1.
TEST(PathmendRoutines, VersionReplyIsReadOnlyFromItsOwnForm) {
  struct Case {
    const char* text;
    int32_t version;
  };
  const Case cases[] = {{"3.1.2", 312},      {"2.9.9", 299}, {"3.0.0", 300},
                        {"3.0.0-beta", 300}, {"3.1", -1},    {"", -1},
                        {"a.b.c", -1},       {"3.x.1", -1},  {nullptr, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(pathmend::parseVersionReply(c.text), c.version) << (c.text ? c.text : "null");
}

TEST(PathmendRoutines, MarkerMarginKeepsItsSizeOnDenseScreens) {
  struct Case {
    double uiScale;
    int32_t margin;
  };
  // These margins equal 16 * uiScale / floor(uiScale): 1.5 gives 24 and 2.5 gives 20, while the
  // whole scales 1, 2 and 3 give 16.
  for (const Case& c : {Case{1, 16}, Case{1.5, 24}, Case{2, 16}, Case{2.5, 20}, Case{3, 16}})
    EXPECT_EQ(pathmend::annotationMargin(pathmend::annotationScaleOf(c.uiScale)), c.margin)
        << c.uiScale;
}

TEST(PathmendRoutines, DistancesReadInTheRulerUnits) {
  using namespace pathmend::rulerunit;
  struct Case {
    double points;
    int32_t unit;
    char separator;
    const char* text;
  };
  // Millimetres from 25.4 mm to the inch; 5 mm is 5 x 72 / 25.4 points.
  const Case cases[] = {
      {150, kPicas, '.', "12p6"},
      {144, kPicas, '.', "12p0"},
      {-6, kPicas, '.', "-0p6"},
      {-18, kPicas, '.', "-1p6"},
      {72, kMillimeters, '.', "25.4 mm"},
      {72, kMillimeters, ',', "25,4 mm"},
      {5 * 72 / 25.4, kMillimeters, ',', "5 mm"},
      {36, kInches, '.', "0.5 in"},
      {72, kCentimeters, '.', "2.54 cm"},
      {12.5, kPixels, ',', "12,5 px"},
      {10, 0, '.', "10 pt"},
      {0.0004, 99, '.', "0 pt"},
  };
  // 150 points are 12 picas and 6 points, so "12p6"; -6 keeps its sign although its whole picas
  // are zero. Trailing zeros are dropped, and the unit codes 0 and 99 read as points.
  for (const Case& c : cases)
    EXPECT_EQ(pathmend::formatDistanceText(c.points, c.unit, c.separator), c.text)
        << c.points << " in unit " << c.unit;
}

TEST(PathmendRoutines, SegmentsReversedTwiceComeBackAndTheirAnchorsBound) {
  std::vector<HostPathSegment> s = {
      {{0, 0}, {-1, 0}, {1, 1}, 1}, {{10, 5}, {9, 4}, {11, 6}, 0}, {{4, -3}, {4, -2}, {20, 40}, 1}};
  // The reversal works in place, so the comparison after the second one needs this copy.
  const std::vector<HostPathSegment> original = s;
  pathmend::reverseSegments(s);
  EXPECT_EQ(s[0].p.h, 4);
  EXPECT_EQ(s[0].in.h, 20) << "the handles swap";
  EXPECT_EQ(s[0].corner, 1);
  pathmend::reverseSegments(s);
  // Field by field: the bytes after `corner` are padding, whatever the copies hold there.
  auto fields = [](const HostPathSegment& g) {
    return std::array<double, 7>{
        g.p.h, g.p.v, g.in.h, g.in.v, g.out.h, g.out.v, static_cast<double>(g.corner)};
  };
  for (size_t i = 0; i < s.size(); ++i) EXPECT_EQ(fields(s[i]), fields(original[i])) << i;
  // The anchors span 0 to 10 across and -3 to 5 upwards, and top is the larger v. Counting the
  // handle at (20, 40) would give right 20 and top 40.
  const HostRealRect b = pathmend::boundsOfPoints(s);
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.right, 10);
  EXPECT_EQ(b.top, 5) << "handles ignored";
  EXPECT_EQ(b.bottom, -3);
  const HostRealRect none = pathmend::boundsOfPoints({});
  EXPECT_EQ(none.left + none.top + none.right + none.bottom, 0);
}

TEST(PathmendRoutines, FontNamesAreCopiedTerminatedAndCutAtSixtyFourUnits) {
  struct Case {
    std::u16string source, copied;
  };
  const Case cases[] = {{u"Myriad", u"Myriad"},
                        {std::u16string(64, u'm'), std::u16string(64, u'm')},
                        {std::u16string(80, u'n'), std::u16string(64, u'n')},
                        {u"", u""}};
  for (const Case& c : cases) {
    std::array<char16_t, 65> out;
    // Filled with non-zero units so that the terminator has to come from copyFontName. The 65th
    // unit is its place when a name fills 64.
    out.fill(u'z');
    pathmend::copyFontName(c.source.c_str(), out);
    EXPECT_EQ(std::u16string(out.data()), c.copied);
  }
  std::array<char16_t, 65> out;
  out.fill(u'z');
  pathmend::copyFontName(nullptr, out);
  EXPECT_EQ(out[0], u'\0');
}

}  // namespace
