// Combine Point Text: the spacing rules by hand-worked tables, and point texts made in the
// headless host joined into one object whose glyphs the host sets where the separate
// objects had them (its own layout before and after as the oracle).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "TextFixture.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/text/CombinePointText.h"
#include "pathmend/text/GlyphGeometry.h"

namespace pathmend {
namespace {

TEST(CombineRules, TypicalGapIsTheMeanNearTheBusiestValue) {
  struct Case {
    std::vector<double> gaps;
    double typical;
  } cases[] = {
      // m = 255: n = 245 holds 250 and 255 (n = 244 only 250).
      {{250, 255, 100}, 252.5},
      // m = 300: n from 290 down; 0 and 2 both lie within 10 of n = 10 first.
      {{0, 2, 300}, 1},
      {{-500, -495, -499}, (-500 - 495 - 499) / 3.0},
      // m - 10 below -990: n = 0, and no gap lies near it.
      {{-1000.5}, 0},
      {{}, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(typicalGap(c.gaps), c.typical) << c.gaps.size();
}

TEST(CombineRules, RowTrackingTakesAClearModeElseATrimmedMean) {
  struct Case {
    std::vector<int32_t> values;
    int32_t tracking;
  } cases[] = {
      {{50, 50, 50, 10}, 50},  // three of four
      {{10, 10, 20, 20}, 15},  // a tie: nothing dropped from 4 values
      {{1, 1, 2, 2, 3, 3, 100}, 2},  // 7 values: one dropped at each end, 11 / 5
      {{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 200}, 3},  // 12: two at each end, 20 / 8 = 2.5 up
      {{1, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 5},  // a mode of 20 % is not clear: 27 / 6 = 4.5 up
      {{-3, -2}, -3},  // halves away from zero
      {{20000}, 10000},
  };
  for (const Case& c : cases) EXPECT_EQ(rowTracking(c.values), c.tracking) << c.values.size();
}

TEST(CombineRules, SpaceCountsRoundHalvesUpAndNeverGoBelowZero) {
  const std::pair<double, int32_t> cases[] = {{0.5, 1},  {1.49, 1}, {2.5, 3},
                                              {-0.5, 0}, {-0.7, 0}, {0.49, 0}};
  for (const auto& [exact, count] : cases) EXPECT_EQ(spaceCount(exact), count) << exact;
}

TEST(CombineRules, MirroringAndOrientationByMatrix) {
  EXPECT_FALSE(isMirroredMatrix({1, 0, 0, 1, 5, 5}));
  EXPECT_TRUE(isMirroredMatrix({-1, 0, 0, 1, 0, 0}));
  EXPECT_TRUE(isMirroredMatrix({1, 0, 0, -1, 0, 0}));
  EXPECT_FALSE(isMirroredMatrix({-1, 0, 0, -1, 0, 0}));  // a half turn
  EXPECT_FALSE(isMirroredMatrix({0, 1, -1, 0, 0, 0}));  // a quarter turn
  EXPECT_TRUE(isMirroredMatrix({0, 1, 1, 0, 0, 0}));  // a quarter turn, mirrored
  EXPECT_TRUE(sameTextOrientation({1, 0, 0, 1, 0, 0}, {1.0039, -0.0039, 0.0039, 0.9961, 90, -40}));
  EXPECT_FALSE(sameTextOrientation({1, 0, 0, 1, 0, 0}, {1, 0, 0.0041, 1, 0, 0}));
}

// Rows of pieces for the merge test: x, width and glyphs each; upright text.
struct RowOf {
  std::vector<PointPiece> pieces;
  TextRow row;
  RowOf(const RowOf&) = delete;
  RowOf& operator=(const RowOf&) = delete;
  RowOf(std::vector<std::array<double, 3>> spans, double y, double size) {
    pieces.reserve(spans.size());
    row.left = 1e9;
    row.right = -1e9;
    for (const auto& s : spans) {
      PointPiece p;
      p.groupPosition = {s[0], y};
      p.width = s[1];
      p.glyphCount = static_cast<int32_t>(s[2]);
      p.fontSize = size;
      pieces.push_back(p);
      row.left = std::min(row.left, s[0]);
      row.right = std::max(row.right, s[0] + s[1]);
    }
    for (PointPiece& p : pieces) row.pieces.push_back(&p);
    row.y = y;
    row.fontSize = size;
    row.skew = std::numbers::pi / 2;
  }
};

TEST(CombineRules, RowsMergeByDistanceSizeWindowAndOverlap) {
  const RowOf a({{0, 10, 3}, {20, 10, 3}, {40, 10, 3}}, 0, 12);
  const auto merges = [&a](std::vector<std::array<double, 3>> spans, double y, double size) {
    const RowOf b(std::move(spans), y, size);
    return rowsCanMerge(a.row, b.row, 8.4);
  };
  EXPECT_TRUE(merges({{62, 5, 1}}, 5, 7)) << "a superscript after the line";
  EXPECT_FALSE(merges({{62, 5, 1}}, 9, 7)) << "farther than 8.4";
  EXPECT_FALSE(merges({{70, 5, 1}}, 5, 7)) << "beyond three widths of the line's end";
  EXPECT_TRUE(merges({{64, 5, 1}}, 5, 7)) << "within three widths";
  EXPECT_FALSE(merges({{20, 10, 1}}, 5, 7)) << "a piece of three glyphs lies inside it";
  EXPECT_TRUE(merges({{25, 10, 4}}, 5, 7)) << "half of four glyphs: 2, not above 2";
  EXPECT_FALSE(merges({{25, 10, 4}, {45, 10, 4}}, 5, 7)) << "two overlaps of 2 each";
  EXPECT_FALSE(merges({{62, 5, 1}, {70, 5, 1}}, 5, 12))
      << "as large, with more than half as many pieces";
  EXPECT_TRUE(merges({{62, 5, 1}}, 5, 12)) << "as large, but one piece against three";
  EXPECT_TRUE(merges({{62, 5, 1}}, -5, 7)) << "below the line too";
}

TEST(CombineRules, TheHeightIndexFormsTheRowsOfTheScan) {
  // Heights on a few baselines with jitter across the 0.15 band, two orientations, mirrors.
  std::vector<PointPiece> pieces(600);
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (PointPiece& p : pieces) {
    p.groupPosition = {static_cast<double>(next() % 500),
                       (next() % 12) * 0.2 + (next() % 100) * 0.003};
    if (next() % 5 == 0) p.matrix = {1, 0, 0.01, 1, 0, 0};
    p.mirrored = next() % 7 == 0;
    p.glyphCount = 1 + static_cast<int32_t>(next() % 4);
    p.width = 5;
    p.fontSize = 10;
  }
  std::vector<PointPiece*> all;
  for (PointPiece& p : pieces) all.push_back(&p);
  const std::vector<TextRow> scan = rowsByScan(all), index = rowsByIndex(all);
  ASSERT_EQ(scan.size(), index.size());
  EXPECT_GT(scan.size(), 24u) << "more rows than baselines: the band and the tests split them";
  for (size_t r = 0; r < scan.size(); ++r) {
    ASSERT_EQ(scan[r].pieces, index[r].pieces) << r;
    EXPECT_EQ(scan[r].y, index[r].y);
  }
}

TEST(CombineRules, BlockLeadingRoundsToTheTenthWithin0002) {
  const double half = std::numbers::pi / 2;
  EXPECT_EQ(blockLeading(30, half), 30);
  EXPECT_EQ(blockLeading(30.0001, half), 30) << "300.001 tenths";
  EXPECT_DOUBLE_EQ(blockLeading(30.05, half), 30.05);
  EXPECT_DOUBLE_EQ(blockLeading(12.34, half), 12.34);
  EXPECT_EQ(blockLeading(15, std::numbers::pi / 6), 30) << "15 / sin 30 degrees";
}

TEST(CombineRules, RowEdgeTestsCarryTheLowerRowAlongTheSlant) {
  const RowOf a({{10, 50, 5}}, 0, 12);  // 10 .. 60
  // Rows of one piece from left to right, 30 pt below A.
  const RowOf right({{30.1, 29.7, 3}}, -30, 12), centre({{20.2, 29.9, 3}}, -30, 12),
      both({{10.2, 49.7, 3}}, -30, 12), apart({{61, 19, 3}}, -30, 12);
  EXPECT_TRUE(rightEdgesAligned(a.row, right.row));
  EXPECT_FALSE(centresAligned(a.row, right.row));
  EXPECT_TRUE(centresAligned(a.row, centre.row));  // 35 against 35.15
  EXPECT_FALSE(rightEdgesAligned(a.row, centre.row));
  EXPECT_TRUE(bothEdgesAligned(a.row, both.row));
  EXPECT_FALSE(bothEdgesAligned(a.row, right.row));
  EXPECT_TRUE(extentsOverlap(a.row, right.row));
  EXPECT_FALSE(extentsOverlap(a.row, apart.row));
  // Slanted: tan(pi/2 - skew) = -1 carries a row 30 pt lower 30 pt to the left at A's
  // height, +1 to the right.
  RowOf slanted({{10, 50, 5}}, 0, 12);
  slanted.row.skew = 3 * std::numbers::pi / 4;
  const RowOf lower({{40, 50, 3}}, -30, 12), other({{-20, 50, 3}}, -30, 12);
  EXPECT_TRUE(bothEdgesAligned(slanted.row, lower.row));
  EXPECT_FALSE(bothEdgesAligned(a.row, lower.row));
  slanted.row.skew = std::numbers::pi / 4;
  EXPECT_TRUE(bothEdgesAligned(slanted.row, other.row));
  EXPECT_FALSE(bothEdgesAligned(slanted.row, lower.row));
}

TEST(CombineRules, MemberSpacingFitsTheRoomAboveTheUpperFont) {
  // Leading 30 over 12 pt type leaves 30 - 14.4 = 15.6 pt of room.
  struct Case {
    double leading, size, after, before;
    MemberSpacing fit;
  } cases[] = {
      {30, 12, 6, 4, {20, 6, 4}},  // within the room: the leading gives up 10
      {30, 12, 10, 10, {14.4, 5.6, 10}},  // room above before: after gets the rest
      {30, 12, 2, 20, {14.4, 2, 13.6}},  // room within before, above after
      {30, 12, 16, 16, {14.4, 7.8, 7.8}},  // room within both: halves
      {30, 12, 0, 20, {14.4, 0, 15.6}},   {30, 12, 20, 0, {14.4, 15.6, 0}},
      {14, 12, 3, 3, {14, 0, 0}},  // no room: the spacing goes
      {30, 12, 0, 0, {30, 0, 0}},
  };
  for (const Case& c : cases) {
    const MemberSpacing got = fitMemberSpacing(c.leading, c.size, c.after, c.before);
    EXPECT_NEAR(got.leading, c.fit.leading, 1e-12) << c.after << " " << c.before;
    EXPECT_NEAR(got.after, c.fit.after, 1e-12) << c.after << " " << c.before;
    EXPECT_NEAR(got.before, c.fit.before, 1e-12) << c.after << " " << c.before;
    // Leading and spacing still span the distance whenever the spacing fits.
    if (c.leading - 1.2 * c.size >= c.after + c.before)
      EXPECT_NEAR(got.leading + got.after + got.before, c.leading, 1e-12);
  }
}

TEST(CombineRules, TabStopsAddByPosition) {
  std::vector<PieceTabStop> stops;
  addTabStop(stops, {50, 0, u"."});
  addTabStop(stops, {20, 2, u""});
  addTabStop(stops, {50, 1, u"-"});
  addTabStop(stops, {80, 0, u""});
  const std::vector<PieceTabStop> expected = {{20, 2, u""}, {50, 1, u"-"}, {80, 0, u""}};
  EXPECT_EQ(stops, expected);
}

class CombinePointText : public PathmendTextTest {
 protected:
  void SetUp() override {
    PathmendTextTest::SetUp();
    acquire(sAIFont);
  }
  std::vector<Origin> inked(HostArtHandle frame) {
    const std::u32string text = textOf(frame);
    std::vector<Origin> out;
    for (const Origin& o : origins(frame))
      if (text[static_cast<size_t>(o.ch)] != U' ') out.push_back(o);
    return out;
  }
  std::vector<Origin> allOf(const std::vector<HostArtHandle>& frames) {
    std::vector<Origin> out;
    for (HostArtHandle f : frames) {
      const std::vector<Origin> o = inked(f);
      out.insert(out.end(), o.begin(), o.end());
    }
    return out;
  }
  // Every glyph where it was, within 1/1000 em at 20 pt.
  void expectInPlace(const std::vector<Origin>& before, const std::vector<Origin>& after) {
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(after[i].x, before[i].x, 0.02) << i;
      EXPECT_NEAR(after[i].y, before[i].y, 0.02) << i;
    }
  }
  // The page x at which each glyph of `word` is set, as one object at `at`.
  std::vector<double> glyphXs(const std::u32string& word, HostRealPoint at) {
    HostArtHandle w = pointText(word, at);
    std::vector<double> xs;
    for (const Origin& o : origins(w)) xs.push_back(o.x);
    EXPECT_EQ(sAIArt->DisposeArt(w), 0);
    return xs;
  }
};

TEST_F(CombinePointText, TwoWordsOneSpaceApartBecomeOneLineInPlace) {
  const std::vector<double> xs = glyphXs(U"abX", {10, 300});
  // "cd" starts about one space (6.36 pt at 20 pt) after "ab".
  HostArtHandle ab = pointText(U"ab", {10, 300});
  HostArtHandle cd = pointText(U"cd", {xs[2] + 5.5, 300});
  const std::vector<Origin> before = allOf({ab, cd});
  EXPECT_EQ(combinePointFrames({ab, cd}, true), 1);
  EXPECT_TRUE(alive(ab));
  EXPECT_FALSE(alive(cd));
  EXPECT_EQ(textOf(ab), U"ab cd");
  expectInPlace(before, inked(ab));
}

TEST_F(CombinePointText, WithoutRetainSpacingOneSpaceAndNoKerning) {
  const std::vector<double> xs = glyphXs(U"abX", {10, 300});
  HostArtHandle ab = pointText(U"ab", {10, 300});
  HostArtHandle cd = pointText(U"cd", {xs[2] + 14, 300});  // about two spaces
  EXPECT_EQ(combinePointFrames({ab, cd}, false), 1);
  EXPECT_EQ(textOf(ab), U"ab cd");
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, ref(ab), s), 0);
  for (const auto& f : s.features) EXPECT_EQ(f.kerning, 0);
}

TEST_F(CombinePointText, LettersWithEqualGapsBecomeOneTrackedWord) {
  const std::vector<double> xs = glyphXs(U"word", {10, 300});
  std::vector<HostArtHandle> letters;
  const std::u32string word = U"word";
  // 2 pt more after each letter: 2 / 20 x 1000 = 100 thousandths of an em.
  for (size_t i = 0; i < word.size(); ++i)
    letters.push_back(pointText(word.substr(i, 1), {xs[i] + 2.0 * static_cast<double>(i), 300}));
  const std::vector<Origin> before = allOf(letters);
  EXPECT_EQ(combinePointFrames(letters, true), 3);
  EXPECT_EQ(textOf(letters[0]), U"word");
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, ref(letters[0]), s), 0);
  for (const auto& f : s.features) EXPECT_EQ(f.tracking, 100);
  expectInPlace(before, inked(letters[0]));
}

TEST_F(CombinePointText, ASuperscriptJoinsItsLineWithItsHeightAsBaselineShift) {
  const std::vector<double> xs = glyphXs(U"xX", {10, 300});
  HostArtHandle x = pointText(U"x", {10, 300});
  HostArtHandle two = pointText(U"2", {xs[1] + 0.5, 308}, 12);  // 8 pt up, below 0.7 x 20
  const std::vector<Origin> before = allOf({x, two});
  EXPECT_EQ(combinePointFrames({x, two}, true), 1);
  EXPECT_EQ(textOf(x), U"x2");
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, ref(x), s), 0);
  EXPECT_DOUBLE_EQ(s.features[0].baselineShift, 0);
  EXPECT_NEAR(s.features[1].baselineShift, 8, 1e-4);
  EXPECT_DOUBLE_EQ(s.features[1].size, 12);
  expectInPlace(before, inked(x));
}

TEST_F(CombinePointText, MirroredWordsStayMirroredAndBlanksGo) {
  const std::vector<double> xs = glyphXs(U"abX", {10, 300});
  HostArtHandle ab = pointText(U"ab", {10, 300});
  HostArtHandle blank = pointText(U"  ", {xs[2] + 1, 300});
  HostArtHandle cd = pointText(U"cd", {xs[2] + 5.5, 300});
  const HostRealMatrix mirror{-1, 0, 0, 1, 400, 0};
  for (HostArtHandle a : {ab, blank, cd})
    ASSERT_EQ(sAITransformArt->TransformArt(a, &mirror, 1, 0x41), 0);
  const std::vector<Origin> before = allOf({ab, cd});
  EXPECT_EQ(combinePointFrames({ab, blank, cd}, true), 1) << "the blank is not counted";
  EXPECT_FALSE(alive(blank));
  EXPECT_EQ(textOf(ab), U"ab cd");
  EXPECT_LT(frameMatrix(ab).a, 0) << "still mirrored";
  expectInPlace(before, inked(ab));
  // A mirrored object left alone is as it was too.
  HostArtHandle lone = pointText(U"lone", {250, 100});  // not below the others
  ASSERT_EQ(sAITransformArt->TransformArt(lone, &mirror, 1, 0x41), 0);
  const qxhost::doc::Matrix was = frameMatrix(lone);
  EXPECT_EQ(combinePointFrames({lone, ab}, true), 0);
  EXPECT_DOUBLE_EQ(frameMatrix(lone).a, was.a);
  EXPECT_NEAR(frameMatrix(lone).tx, was.tx, 1e-9);
}

TEST_F(CombinePointText, TurnedObjectsJoinInTheirOwnGroupOnly) {
  const std::vector<double> xs = glyphXs(U"abX", {10, 300});
  HostArtHandle ab = pointText(U"ab", {10, 300});
  HostArtHandle cd = pointText(U"cd", {xs[2] + 5.5, 300});
  turn(ab, 30, {10, 300});
  turn(cd, 30, {10, 300});
  // A longer text turned 0.01 rad more: sin(0.01) x its width is far above 0.03.
  HostArtHandle far = pointText(U"farther along", {xs[2] + 40, 300});
  turn(far, 30 + 0.01 * 180 / std::numbers::pi, {10, 300});
  const std::vector<Origin> before = allOf({ab, cd});
  EXPECT_EQ(combinePointFrames({ab, cd, far}, true), 1);
  EXPECT_EQ(textOf(ab), U"ab cd");
  EXPECT_TRUE(alive(far));
  EXPECT_EQ(textOf(far), U"farther along");
  expectInPlace(before, inked(ab));
}

TEST_F(CombinePointText, RightAlignedLinesBecomeOneRightJustifiedObjectInPlace) {
  std::vector<HostArtHandle> lines;
  const std::u32string texts[] = {U"2026", U"30", U"7"};
  for (int i = 0; i < 3; ++i) {
    HostArtHandle t = pointText(texts[i], {200, 300.0 - 30 * i}, 12);
    qxhost::text::Story s;
    ASSERT_EQ(qxhost::text::story(m, ref(t), s), 0);
    s.para.justification = 1;  // each ends at x = 200
    ASSERT_EQ(qxhost::text::setStory(m, ref(t), s), 0);
    lines.push_back(t);
  }
  const std::vector<Origin> before = allOf(lines);
  EXPECT_EQ(combinePointFrames(lines, true), 2);
  EXPECT_EQ(textOf(lines[0]), U"2026\n30\n7");
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, ref(lines[0]), s), 0);
  EXPECT_EQ(s.para.justification, 1);
  // 30 pt apart in 12 pt type: leading 30 on the later lines.
  EXPECT_TRUE(s.features[0].autoLeading);
  EXPECT_FALSE(s.features[5].autoLeading);
  EXPECT_EQ(s.features[5].leading, 30);
  EXPECT_EQ(s.features[8].leading, 30);
  const std::vector<Origin> after = inked(lines[0]);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(after[i].x, before[i].x, 0.012) << i;
    EXPECT_NEAR(after[i].y, before[i].y, 0.012) << i;
  }
}

TEST_F(CombinePointText, LeftLinesKeepTheirIndentsAndCloseLinesStayApart) {
  HostArtHandle alpha = pointText(U"alpha", {40, 300});
  HostArtHandle beta = pointText(U"beta", {52, 276});  // indented by 12 pt
  HostArtHandle gamma = pointText(U"gamma", {40, 252});
  // 5 pt below alpha, closer than 0.4 x 20 pt, and too large to be raised text.
  HostArtHandle close = pointText(U"close", {40, 295});
  const std::vector<Origin> before = allOf({alpha, beta, gamma});
  EXPECT_EQ(combinePointFrames({alpha, beta, gamma, close}, true), 2);
  EXPECT_EQ(textOf(alpha), U"alpha\nbeta\ngamma");
  EXPECT_TRUE(alive(close));
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, ref(alpha), s), 0);
  EXPECT_EQ(s.para.justification, 0);
  EXPECT_EQ(s.features[0].firstLineIndent, 0);
  EXPECT_NEAR(s.features[6].firstLineIndent, 12, 1e-4);
  EXPECT_EQ(s.features[11].firstLineIndent, 0);
  EXPECT_EQ(s.features[6].leading, 24);
  expectInPlace(before, inked(alpha));
}

TEST_F(CombinePointText, SkewAlongTheBaselineAndBlankRowsAreLeftOut) {
  const std::vector<double> xs = glyphXs(U"abX", {10, 300});
  HostArtHandle ab = pointText(U"ab", {10, 300});
  HostArtHandle cd = pointText(U"cd", {xs[2] + 5.5, 300});
  // The vertical laid almost onto the baseline: c' is clamped to 1, the skew is 0 and
  // no baseline shift could be divided by its sine.
  const HostRealMatrix flat{1, 0, 1000, 1, 0, 0};
  for (HostArtHandle a : {ab, cd}) ASSERT_EQ(sAITransformArt->TransformArt(a, &flat, 1, 0x41), 0);
  EXPECT_EQ(combinePointFrames({ab, cd}, true), 0);
  EXPECT_TRUE(alive(ab) && alive(cd));
  EXPECT_EQ(textOf(cd), U"cd");
  // A row of blank objects only: they go, nothing is counted, and no block is made of it.
  HostArtHandle b1 = pointText(U"  ", {10, 200});
  HostArtHandle b2 = pointText(U"\t ", {40, 200});
  HostArtHandle below = pointText(U"below", {10, 170});
  EXPECT_EQ(combinePointFrames({b1, b2, below}, true), 0);
  EXPECT_FALSE(alive(b1));
  EXPECT_FALSE(alive(b2));
  EXPECT_EQ(textOf(below), U"below");
}

// One object of two lines (automatic leading: 24 pt at 20 pt) between single lines: the
// line above and the line below join it as paragraphs, every glyph where the host set it.
TEST_F(CombinePointText, AMultiLineObjectJoinsTheLinesAboveAndBelowIt) {
  HostArtHandle head = pointText(U"head", {40, 330});
  HostArtHandle body = pointText(U"first\rsecond", {40, 300});  // lines at 300 and 276
  HostArtHandle tail = pointText(U"tail", {52, 246});  // 30 below, indented by 12 pt
  const std::vector<Origin> before = allOf({head, body, tail});
  EXPECT_EQ(combinePointFrames({head, body, tail}, true), 2);
  EXPECT_FALSE(alive(body) || alive(tail));
  EXPECT_EQ(textOf(head), U"head\nfirst\rsecond\ntail");
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, ref(head), s), 0);
  EXPECT_EQ(s.features[5].leading, 30) << "first: 30 below head";
  EXPECT_TRUE(s.features[11].autoLeading) << "second keeps its own leading";
  EXPECT_EQ(s.features[18].leading, 30) << "tail: 30 below second";
  EXPECT_NEAR(s.features[18].firstLineIndent, 12, 1e-4);
  expectInPlace(before, inked(head));
}

// A right-aligned object of two lines opens a block: the right-aligned line below joins
// it, and the whole stays right-justified where it was.
TEST_F(CombinePointText, ARightAlignedMultiLineObjectTakesARightAlignedLine) {
  const auto rightAligned = [this](const std::u32string& text, HostRealPoint at) {
    HostArtHandle t = pointText(text, at, 12);
    qxhost::text::Story s;
    EXPECT_EQ(qxhost::text::story(m, ref(t), s), 0);
    s.para.justification = 1;
    EXPECT_EQ(qxhost::text::setStory(m, ref(t), s), 0);
    return t;
  };
  HostArtHandle two = rightAligned(U"2026\r30", {200, 300});  // lines at 300 and 285.6
  HostArtHandle seven = rightAligned(U"7", {200, 260});
  const std::vector<Origin> before = allOf({two, seven});
  EXPECT_EQ(combinePointFrames({two, seven}, true), 1);
  EXPECT_EQ(textOf(two), U"2026\r30\n7");
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, ref(two), s), 0);
  EXPECT_EQ(s.para.justification, 1);
  EXPECT_NEAR(s.features[8].leading, 25.6, 1e-9);
  const std::vector<Origin> after = inked(two);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(after[i].x, before[i].x, 0.012) << i;
    EXPECT_NEAR(after[i].y, before[i].y, 0.012) << i;
  }
}

// A line set between an object's two lines keeps the object out of any block: nothing
// joins, whatever stands above or below.
TEST_F(CombinePointText, AMultiLineObjectEnclosingARowIsLeftAlone) {
  HostArtHandle body = pointText(U"first\rsecond", {40, 300});  // 300 and 276
  HostArtHandle aside = pointText(U"aside", {300, 288});
  HostArtHandle below = pointText(U"below", {40, 246});
  EXPECT_EQ(combinePointFrames({body, aside, below}, true), 0);
  EXPECT_TRUE(alive(body) && alive(aside) && alive(below));
  EXPECT_EQ(textOf(body), U"first\rsecond");
  EXPECT_EQ(textOf(below), U"below");
}

// Three 12 pt lines 30 pt apart, the middle one with 6 pt of space before its paragraph:
// the leading above it gives up the 6 pt and every line stays on its baseline.
TEST_F(CombinePointText, SpacingBetweenLinesIsKeptWithinTheLeading) {
  std::vector<HostArtHandle> rows;
  // Widths apart enough that only the left edges line up.
  const std::u32string texts[] = {U"alpha", U"go", U"gamma ray"};
  for (int i = 0; i < 3; ++i) rows.push_back(pointText(texts[i], {40, 300.0 - 30 * i}, 12));
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, ref(rows[1]), s), 0);
  for (auto& f : s.features) f.spaceBefore = 6;
  ASSERT_EQ(qxhost::text::setStory(m, ref(rows[1]), s), 0);
  const std::vector<Origin> before = allOf(rows);
  EXPECT_EQ(combinePointFrames(rows, true), 2);
  ASSERT_EQ(textOf(rows[0]), U"alpha\ngo\ngamma ray");
  ASSERT_EQ(qxhost::text::story(m, ref(rows[0]), s), 0);
  EXPECT_EQ(s.features[6].leading, 24);
  EXPECT_EQ(s.features[6].spaceBefore, 6);
  EXPECT_EQ(s.features[9].leading, 30);
  EXPECT_EQ(s.features[9].spaceBefore, 0);
  const std::vector<Origin> after = inked(rows[0]);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(after[i].y, before[i].y, 0.012) << i;
}

// Words with tabs on one baseline: the joined line holds the first word's stop and the
// second's, moved by the second's offset, leaders included, and every glyph stays where
// the tabs had set it; an object left alone gets its leader back.
TEST_F(CombinePointText, TabStopsJoinTheLineMovedAndKeepTheirLeaders) {
  const auto withStop = [this](const std::u32string& text, HostRealPoint at, double stop,
                               const std::u32string& leader) {
    HostArtHandle t = pointText(text, at);
    qxhost::text::Story s;
    EXPECT_EQ(qxhost::text::story(m, ref(t), s), 0);
    for (auto& f : s.features) f.tabStops = {{stop, 0, leader}};
    EXPECT_EQ(qxhost::text::setStory(m, ref(t), s), 0);
    return t;
  };
  HostArtHandle first = withStop(U"a\tb", {10, 300}, 50, U".");  // b at 60
  HostArtHandle second = withStop(U"c\td", {200, 300}, 30, U"-");  // d at 230
  HostArtHandle alone = withStop(U"e\tf", {400, 100}, 40, U"_");  // apart from both
  const std::vector<Origin> before = allOf({first, second});
  EXPECT_EQ(combinePointFrames({first, second, alone}, true), 1);
  EXPECT_FALSE(alive(second));
  expectInPlace(before, inked(first));
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, ref(first), s), 0);
  const std::vector<qxhost::text::TabStop> joined = {{50, 0, U"."}, {220, 0, U"-"}};
  EXPECT_EQ(s.features.front().tabStops, joined);
  EXPECT_EQ(s.features.back().tabStops, joined);
  ASSERT_EQ(qxhost::text::story(m, ref(alone), s), 0);
  const std::vector<qxhost::text::TabStop> own = {{40, 0, U"_"}};
  EXPECT_EQ(s.features.front().tabStops, own);
}

// Point text without characters sets no line: it is not measured, and the word beside it
// has no partner.
TEST_F(CombinePointText, PointTextWithoutLinesIsLeftAsItWas) {
  HostArtHandle empty = pointText(U"", {60, 300});
  HostArtHandle word = pointText(U"word", {10, 300});
  EXPECT_EQ(combinePointFrames({empty, word}, true), 0);
  EXPECT_TRUE(alive(empty) && alive(word));
  EXPECT_EQ(textOf(word), U"word");
}

TEST_F(CombinePointText, FewerThanTwoPointTextsDoNothing) {
  HostArtHandle one = pointText(U"one", {10, 300});
  HostArtHandle area = areaText(U"area", {10, 200, 200, 100});
  HostArtSet set = nullptr;
  ASSERT_EQ(sAIArtSet->NewArtSet(&set), 0);
  ASSERT_EQ(sAIArtSet->AddArtToArtSet(set, one), 0);
  ASSERT_EQ(sAIArtSet->AddArtToArtSet(set, area), 0);
  EXPECT_EQ(combinePointTextInSet(set, true), 0);
  sAIArtSet->DisposeArtSet(&set);
  EXPECT_EQ(textOf(one), U"one");
  // Lines neither on one baseline nor one below the other.
  HostArtHandle two = pointText(U"two", {300, 250});
  EXPECT_EQ(combinePointFrames({one, two}, true), 0);
  EXPECT_TRUE(alive(two));
}

}  // namespace
}  // namespace pathmend
