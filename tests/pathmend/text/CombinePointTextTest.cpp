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
  const std::pair<double, int32_t> cases[] = {{0.5, 1}, {1.49, 1}, {2.5, 3}, {-0.5, 0}, {-0.7, 0},
                                              {0.49, 0}};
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
  HostArtHandle lone = pointText(U"lone", {10, 100});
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
  // Different lines (far apart) are not one row.
  HostArtHandle two = pointText(U"two", {10, 250});
  EXPECT_EQ(combinePointFrames({one, two}, true), 0);
  EXPECT_TRUE(alive(two));
}

}  // namespace
}  // namespace pathmend
