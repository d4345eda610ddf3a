// Break Text Apart, Break Text at Insertion Point, point-text alignment and Remove Text
// Transforms on frames made in the headless host: every new piece's first glyph must sit
// where the host set that character in the source (its layout read before the operation).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TextFixture.h"
#include "pathmend/dialogs/TextDialogs.h"
#include "pathmend/ops/Operations.h"

namespace pathmend {
namespace {

// The position the source set character `ch` at.
const Origin* originOf(const std::vector<Origin>& all, int ch) {
  for (const Origin& o : all)
    if (o.ch == ch) return &o;
  return nullptr;
}

class PathmendTextOperations : public PathmendTextTest {
 protected:
  // Each new object's text and its first glyph, matched against the source character
  // `firsts[i]`; frame matrices are single precision.
  void expectPieces(const std::vector<HostArtHandle>& made, const std::vector<Origin>& before,
                    const std::vector<std::u32string>& texts, const std::vector<int>& firsts) {
    ASSERT_EQ(made.size(), texts.size());
    for (size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(textOf(made[i]), texts[i]) << i;
      const std::vector<Origin> now = origins(made[i]);
      const Origin* was = originOf(before, firsts[i]);
      ASSERT_FALSE(now.empty());
      ASSERT_NE(was, nullptr);
      EXPECT_NEAR(now.front().x, was->x, 2e-3) << i;
      EXPECT_NEAR(now.front().y, was->y, 2e-3) << i;
      EXPECT_TRUE(selected(made[i])) << i;
    }
  }
};

TEST_F(PathmendTextOperations, AreaTextOfThreeLinesBreaksIntoLinesInPlace) {
  // Three words that the box wraps one a line.
  HostArtHandle area = areaText(U"alpha beta gamma", {100, 300, 180, 100});
  const std::vector<Origin> before = origins(area);
  ASSERT_EQ(qxhost::text::setLines(m, ref(area)).size(), 3u);
  std::vector<HostArtHandle> made;
  ASSERT_TRUE(breakTextFrame(area, kBreakLines, made));
  EXPECT_FALSE(alive(area));
  // A wrapped line keeps the space it ends with.
  expectPieces(made, before, {U"alpha ", U"beta ", U"gamma"}, {0, 6, 11});
  for (HostArtHandle a : made) EXPECT_TRUE(isPointText(a));
}

TEST_F(PathmendTextOperations, ALinePointTextIsAlreadyBrokenApart) {
  HostArtHandle one = pointText(U"single line", {50, 50});
  select(one);
  EXPECT_EQ(breakText(kBreakLines), 0);
  EXPECT_EQ(breakText(kBreakParagraphs), 0);
  EXPECT_TRUE(alive(one));
  EXPECT_EQ(formatOperationResult(27, true, 0), "All text objects were already broken apart");
}

TEST_F(PathmendTextOperations, WordsSplitAtEverySeparatorAndAWrapBecomesAForcedBreak) {
  HostArtHandle text =
      pointText(U"one two\tthree\u00A0four\u2002five\u2003six\u2009seven\rnine", {40, 300});
  const std::vector<Origin> before = origins(text);
  std::vector<HostArtHandle> made;
  ASSERT_TRUE(breakTextFrame(text, kBreakWords, made));
  expectPieces(made, before,
               {U"one", U"two", U"three", U"four", U"five", U"six", U"seven", U"nine"},
               {0, 4, 8, 14, 19, 24, 28, 34});

  // A word the area wraps in its middle comes back whole, a forced break at the wrap.
  HostArtHandle area = areaText(U"ab extraordinarily", {100, 300, 160, 100});
  const std::vector<Origin> wrapped = origins(area);
  ASSERT_GE(qxhost::text::setLines(m, ref(area)).size(), 3u);
  made.clear();
  ASSERT_TRUE(breakTextFrame(area, kBreakWords, made));
  ASSERT_EQ(made.size(), 2u);
  const std::u32string word = textOf(made[1]);
  std::u32string joined;
  for (char32_t c : word)
    if (c != U'\u0003') joined += c;
  EXPECT_EQ(joined, U"extraordinarily");
  EXPECT_GE(std::count(word.begin(), word.end(), U'\u0003'), 1);
  EXPECT_NEAR(origins(made[1]).front().x, originOf(wrapped, 3)->x, 2e-3);
}

TEST_F(PathmendTextOperations, GlyphPiecesDropSpacesAndKeepLigatures) {
  HostArtHandle text = pointText(U"ab c", {60, 200});
  const std::vector<Origin> before = origins(text);
  std::vector<HostArtHandle> made;
  ASSERT_TRUE(breakTextFrame(text, kBreakGlyphs, made));
  expectPieces(made, before, {U"a", U"b", U"c"}, {0, 1, 3});

  // Where the font joins "fi" into one glyph, it stays one piece.
  HostArtHandle liga = pointText(U"fia", {60, 100});
  const std::vector<Origin> set = origins(liga);
  const bool joined = set.size() == 2;
  made.clear();
  ASSERT_TRUE(breakTextFrame(liga, kBreakGlyphs, made));
  if (joined) {
    expectPieces(made, set, {U"fi", U"a"}, {0, 2});
  } else {
    expectPieces(made, set, {U"f", U"i", U"a"}, {0, 1, 2});
  }
}

TEST_F(PathmendTextOperations, GlyphPiecesTakeNoKerningIndentsOrSpacing) {
  // A paragraph with indents and spacing, pairs kerned by hand and automatic kerning off:
  // each piece has the font's metric kerning and nothing else, and stays where its glyph was.
  HostArtHandle text = pointText(U"aVb", {60, 200});
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, ref(text), s), 0);
  for (qxhost::text::CharFeatures& c : s.features) {
    c.autoKernType = 0;
    c.firstLineIndent = 12;
    c.startIndent = 5;
    c.spaceBefore = 3;
    c.spaceAfter = 4;
  }
  s.features[1].kerning = -80;
  s.features[2].kerning = 150;
  ASSERT_EQ(qxhost::text::setStory(m, ref(text), s), 0);
  const std::vector<Origin> before = origins(text);
  std::vector<HostArtHandle> made;
  ASSERT_TRUE(breakTextFrame(text, kBreakGlyphs, made));
  expectPieces(made, before, {U"a", U"V", U"b"}, {0, 1, 2});
  for (HostArtHandle piece : made) {
    qxhost::text::Story p;
    ASSERT_EQ(qxhost::text::story(m, ref(piece), p), 0);
    ASSERT_EQ(p.features.size(), 1u);
    const qxhost::text::CharFeatures& c = p.features[0];
    EXPECT_EQ(c.autoKernType, 1);
    EXPECT_EQ(c.kerning, 0);
    EXPECT_EQ(c.tracking, 0);
    EXPECT_EQ(c.firstLineIndent, 0);
    EXPECT_EQ(c.startIndent, 0);
    EXPECT_EQ(c.spaceBefore, 0);
    EXPECT_EQ(c.spaceAfter, 0);
  }
}

TEST_F(PathmendTextOperations, CharactersPastTheBasicPlaneBreakAndSplitWhole) {
  // U+1F600 is two UTF-16 units: the pieces must hold it whole, and what follows it in place.
  const std::u32string source = U"ab\U0001F600 cd\re\U0001F600f";
  struct Case {
    int32_t mode;
    std::vector<std::u32string> texts;
    std::vector<int> firsts;  // the source characters (code points) the pieces start at
  };
  for (const Case& c : {Case{kBreakWords, {U"ab\U0001F600", U"cd", U"e\U0001F600f"}, {0, 4, 7}},
                        Case{kBreakGlyphs,
                             {U"a", U"b", U"\U0001F600", U"c", U"d", U"e", U"\U0001F600", U"f"},
                             {0, 1, 2, 4, 5, 7, 8, 9}},
                        Case{kBreakParagraphs, {U"ab\U0001F600 cd", U"e\U0001F600f"}, {0, 7}}}) {
    SCOPED_TRACE(c.mode);
    HostArtHandle text = pointText(source, {40, 300});
    const std::vector<Origin> before = origins(text);
    std::vector<HostArtHandle> made;
    ASSERT_TRUE(breakTextFrame(text, c.mode, made));
    expectPieces(made, before, c.texts, c.firsts);
  }
  // The cursor after the pair: UTF-16 position 4 is code point 3.
  HostArtHandle text = pointText(U"ab\U0001F600cd", {40, 100});
  const std::vector<Origin> before = origins(text);
  std::vector<HostArtHandle> made;
  splitTextFrameAt(text, 4, made);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(textOf(made[0]), U"ab\U0001F600");
  EXPECT_EQ(textOf(made[1]), U"cd");
  EXPECT_NEAR(origins(made[1]).front().x, originOf(before, 3)->x, 2e-3);
}

TEST_F(PathmendTextOperations, ParagraphsBecomeOneObjectEach) {
  HostArtHandle text = pointText(U"first\rsecond one\rthird", {30, 300});
  const std::vector<Origin> before = origins(text);
  std::vector<HostArtHandle> made;
  ASSERT_TRUE(breakTextFrame(text, kBreakParagraphs, made));
  expectPieces(made, before, {U"first", U"second one", U"third"}, {0, 6, 17});
}

TEST_F(PathmendTextOperations, NothingMadeKeepsTheSourceAndOverflowIsNotBroken) {
  // Only separators: no word, so no object would hold the text.
  HostArtHandle blank = pointText(U"  \t ", {10, 10});
  std::vector<HostArtHandle> made;
  EXPECT_FALSE(breakTextFrame(blank, kBreakWords, made));
  EXPECT_TRUE(alive(blank));
  // Lines below the area are overflow: the frame stays whole, its text all kept.
  HostArtHandle area = areaText(U"one two three four five six", {100, 140, 150, 100});
  const std::u32string all = textOf(area);
  EXPECT_FALSE(breakTextFrame(area, kBreakLines, made));
  EXPECT_TRUE(alive(area));
  EXPECT_EQ(textOf(area), all);
  EXPECT_TRUE(made.empty());
}

TEST_F(PathmendTextOperations, AlignmentKeepsTheLongestLinesFirstGlyph) {
  HostArtHandle text = pointText(U"short\rthe longest line\rmid", {200, 300});
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, ref(text), s), 0);
  s.para.justification = 2;
  ASSERT_EQ(qxhost::text::setStory(m, ref(text), s), 0);
  const Origin longest = *originOf(origins(text), 6);
  int32_t j = -1;
  ASSERT_TRUE(pointTextAlignment(text, j));
  EXPECT_EQ(j, 2);
  ASSERT_TRUE(changeFrameAlignment(text, 0));
  const Origin after = *originOf(origins(text), 6);
  EXPECT_NEAR(after.x, longest.x, 2e-3);
  EXPECT_NEAR(after.y, longest.y, 2e-3);
  // The short line now starts where the longest does.
  EXPECT_NEAR(originOf(origins(text), 0)->x, longest.x, 2e-3);
  EXPECT_FALSE(changeFrameAlignment(text, 0)) << "already left-aligned";
  select(text);
  EXPECT_EQ(changePointTextAlignment(0), 0);
  EXPECT_EQ(changePointTextAlignment(1), 1);
  // Area text is no point text.
  HostArtHandle area = areaText(U"x", {0, 50, 50, 0});
  EXPECT_FALSE(changeFrameAlignment(area, 2));
  EXPECT_FALSE(pointTextAlignment(area, j));
}

TEST_F(PathmendTextOperations, MeasuresOfFramesAndLines) {
  HostArtHandle text = pointText(U"\rab", {0, 0});
  EXPECT_EQ(firstLineGlyphCount(text), 0) << "an empty first line";
  EXPECT_NE(firstGlyphId(text), 0u);
  const HostRealPoint o = textGlyphBounds(text);
  EXPECT_EQ(o.h, 0);
  EXPECT_NEAR(o.v, 24, 1e-9) << "the second line, one leading (1.2 x 20) down";
  HostArtHandle path = newPath({{0, 0}, {10, 10}}, false);
  EXPECT_EQ(firstGlyphId(path), 0u);
  EXPECT_EQ(firstLineGlyphCount(path), 0);
  const HostRealPoint none = longestLineFirstGlyphOrigin(path);
  EXPECT_EQ(none.h, -99999);
  EXPECT_EQ(none.v, 0);
  EXPECT_FALSE(isTextFrame(path));
  EXPECT_TRUE(isTextFrame(text));
}

TEST_F(PathmendTextOperations, SplitsDropTheOneBreakAtALineEnd) {
  struct Case {
    int32_t at;
    std::u32string first, second;
  } cases[] = {
      {3, U"one", U"two"},  // the end of line one: the break follows
      {4, U"one", U"two"},  // the start of line two: the break precedes
      {1, U"o", U"ne\rtwo"},  // inside a word: the break goes with the rest
  };
  for (const Case& c : cases) {
    HostArtHandle text = pointText(U"one\rtwo", {20, 300});
    std::vector<HostArtHandle> made;
    splitTextFrameAt(text, c.at, made);
    ASSERT_EQ(made.size(), 2u) << c.at;
    EXPECT_FALSE(alive(text));
    EXPECT_EQ(textOf(made[0]), c.first) << c.at;
    EXPECT_EQ(textOf(made[1]), c.second) << c.at;
  }
}

TEST_F(PathmendTextOperations, BreakAtInsertionPoint) {
  HostArtHandle text = pointText(U"left middle right", {20, 300});
  const std::vector<Origin> before = origins(text);
  select(text);
  // A cursor at either end of the frame does nothing.
  for (int at : {0, 17}) {
    ASSERT_EQ(qxhost::text::setTextSelection(m, m.currentDocument(), {{ref(text), at, at}}), 0);
    EXPECT_EQ(breakTextAtInsertionPoint(false), 0);
    EXPECT_TRUE(alive(text));
  }
  // A selection inside: three objects, only the middle one selected with the flag.
  ASSERT_EQ(qxhost::text::setTextSelection(m, m.currentDocument(), {{ref(text), 5, 11}}), 0);
  EXPECT_EQ(breakTextAtInsertionPoint(true), 3);
  EXPECT_FALSE(alive(text));
  HostArtSet set = nullptr;
  uint64_t n = 0;
  collectSelectedTextFrames(set, n);
  ASSERT_EQ(n, 1u);
  HostArtHandle middle = nullptr;
  ASSERT_EQ(sAIArtSet->IndexArtSet(set, 0, &middle), 0);
  sAIArtSet->DisposeArtSet(&set);
  EXPECT_EQ(textOf(middle), U"middle");
  EXPECT_NEAR(origins(middle).front().x, originOf(before, 5)->x, 2e-3);
  // No text being edited: nothing.
  ASSERT_EQ(qxhost::text::setTextSelection(m, m.currentDocument(), {}), 0);
  EXPECT_EQ(breakTextAtInsertionPoint(false), 0);
}

TEST_F(PathmendTextOperations, ASelectionAcrossThreadedFramesSplitsEachFrameItTouches) {
  // One story through two boxes of two lines each: "alpha beta " in the first, "gamma
  // delta" in the second.
  HostArtHandle first = areaText(U"alpha beta gamma delta", {100, 300, 190, 250});
  HostArtHandle second = areaText(U"", {100, 200, 190, 150});
  ASSERT_EQ(qxhost::text::threadFrames(m, ref(first), ref(second)), 0);
  int start = 0, end = 0;
  ASSERT_EQ(qxhost::text::frameRange(m, ref(second), start, end), 0);
  ASSERT_EQ(start, 11);
  ASSERT_EQ(end, 22);
  std::vector<Origin> before = origins(first);
  for (const Origin& o : origins(second)) before.push_back(o);
  select(first);
  select(second);
  // From "beta" in the first frame to the end of "gamma" in the second: each frame is cut
  // in two, and no character is set twice (the first frame's part ends where it ended
  // before the second went, though the story then flows back into it). The last piece
  // spans the second frame's two lines: its wrap becomes a forced break.
  ASSERT_EQ(qxhost::text::setTextSelection(m, m.currentDocument(), {{ref(first), 6, 16}}), 0);
  EXPECT_EQ(breakTextAtInsertionPoint(false), 4);
  EXPECT_FALSE(alive(first));
  EXPECT_FALSE(alive(second));
  HostArtSet set = nullptr;
  uint64_t n = 0;
  collectSelectedTextFrames(set, n);
  std::vector<std::pair<std::u32string, HostArtHandle>> pieces;
  for (uint64_t i = 0; i < n; ++i) {
    HostArtHandle a = nullptr;
    ASSERT_EQ(sAIArtSet->IndexArtSet(set, static_cast<size_t>(i), &a), 0);
    pieces.emplace_back(textOf(a), a);
  }
  sAIArtSet->DisposeArtSet(&set);
  std::sort(pieces.begin(), pieces.end());
  const std::pair<std::u32string, int> expected[] = {
      {U" \u0003delta", 16}, {U"alpha ", 0}, {U"beta ", 6}, {U"gamma", 11}};
  ASSERT_EQ(pieces.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(pieces[i].first, expected[i].first) << i;
    const Origin* was = originOf(before, expected[i].second);
    ASSERT_NE(was, nullptr);
    ASSERT_FALSE(origins(pieces[i].second).empty());
    EXPECT_NEAR(origins(pieces[i].second).front().x, was->x, 2e-3) << i;
    EXPECT_NEAR(origins(pieces[i].second).front().y, was->y, 2e-3) << i;
  }
}

TEST_F(PathmendTextOperations, ASelectionToTheEndOfALaterFrameLeavesThatFrameItsOwnText) {
  // The same two boxes; from "beta" in the first to the exact end of the second: the first is
  // cut in two, the second is kept, and it must not take back the first frame's characters.
  HostArtHandle first = areaText(U"alpha beta gamma delta", {100, 300, 190, 250});
  HostArtHandle second = areaText(U"", {100, 200, 190, 150});
  ASSERT_EQ(qxhost::text::threadFrames(m, ref(first), ref(second)), 0);
  const std::vector<Origin> secondBefore = origins(second);
  select(first);
  select(second);
  ASSERT_EQ(qxhost::text::setTextSelection(m, m.currentDocument(), {{ref(first), 6, 22}}), 0);
  EXPECT_EQ(breakTextAtInsertionPoint(false), 2);
  EXPECT_FALSE(alive(first));
  ASSERT_TRUE(alive(second));
  qxhost::text::Story story;
  ASSERT_EQ(qxhost::text::story(m, ref(second), story), 0);
  EXPECT_EQ(story.chars, U"gamma delta");
  // Still where it was: the same glyphs on the same places.
  const std::vector<Origin> secondAfter = origins(second);
  ASSERT_EQ(secondAfter.size(), secondBefore.size());
  for (size_t i = 0; i < secondAfter.size(); ++i) {
    EXPECT_NEAR(secondAfter[i].x, secondBefore[i].x, 1e-9) << i;
    EXPECT_NEAR(secondAfter[i].y, secondBefore[i].y, 1e-9) << i;
  }
  // Every character of the story is held exactly once.
  std::u32string all;
  HostArtSet set = nullptr;
  uint64_t n = 0;
  collectSelectedTextFrames(set, n);
  std::vector<std::u32string> texts;
  for (uint64_t i = 0; i < n; ++i) {
    HostArtHandle a = nullptr;
    ASSERT_EQ(sAIArtSet->IndexArtSet(set, static_cast<size_t>(i), &a), 0);
    if (a != second) texts.push_back(textOf(a));
  }
  sAIArtSet->DisposeArtSet(&set);
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::u32string>{U"alpha ", U"beta "}));
}

TEST_F(PathmendTextOperations, SplittingOneFrameOfAThreadLeavesTheOtherFramesTheirOwnText) {
  // The same two boxes, only the second selected: a selection from its start ("gamma") and a
  // cursor inside it each split it alone; the first frame, left standing, keeps "alpha beta "
  // and must not take the second frame's characters back.
  struct Case {
    int from, to;
    std::vector<std::u32string> pieces;  // sorted
  };
  for (const Case& c :
       {Case{11, 16, {U" \u0003delta", U"gamma"}}, Case{13, 13, {U"ga", U"mma \u0003delta"}}}) {
    SCOPED_TRACE(c.from);
    HostArtHandle first = areaText(U"alpha beta gamma delta", {100, 300, 190, 250});
    HostArtHandle second = areaText(U"", {100, 200, 190, 150});
    ASSERT_EQ(qxhost::text::threadFrames(m, ref(first), ref(second)), 0);
    const std::vector<Origin> firstBefore = origins(first);
    sAIMatchingArt->DeselectAll();
    select(second);
    ASSERT_EQ(qxhost::text::setTextSelection(m, m.currentDocument(), {{ref(second), c.from, c.to}}),
              0);
    EXPECT_EQ(breakTextAtInsertionPoint(false), 2);
    EXPECT_FALSE(alive(second));
    ASSERT_TRUE(alive(first));
    qxhost::text::Story story;
    ASSERT_EQ(qxhost::text::story(m, ref(first), story), 0);
    EXPECT_EQ(story.chars, U"alpha beta ");
    const std::vector<Origin> firstAfter = origins(first);
    ASSERT_EQ(firstAfter.size(), firstBefore.size());
    for (size_t i = 0; i < firstAfter.size(); ++i) {
      EXPECT_NEAR(firstAfter[i].x, firstBefore[i].x, 1e-9) << i;
      EXPECT_NEAR(firstAfter[i].y, firstBefore[i].y, 1e-9) << i;
    }
    HostArtSet set = nullptr;
    uint64_t n = 0;
    collectSelectedTextFrames(set, n);
    std::vector<std::u32string> texts;
    for (uint64_t i = 0; i < n; ++i) {
      HostArtHandle a = nullptr;
      ASSERT_EQ(sAIArtSet->IndexArtSet(set, static_cast<size_t>(i), &a), 0);
      texts.push_back(textOf(a));
    }
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, c.pieces);
    sAIMatchingArt->DeselectAll();
    sAIArt->DisposeArt(first);
  }
}

TEST_F(PathmendTextOperations, RemoveTransformsSetsTextUprightInPlace) {
  // Point text turns about its anchor.
  HostArtHandle point = pointText(U"turned", {120, 200});
  turn(point, 30, {0, 0});
  const qxhost::doc::Matrix was = frameMatrix(point);
  ASSERT_TRUE(resetTextFrameTransform(point));
  const qxhost::doc::Matrix now = frameMatrix(point);
  EXPECT_NEAR(now.a, 1, 1e-6);
  EXPECT_NEAR(now.b, 0, 1e-6);
  EXPECT_NEAR(now.c, 0, 1e-6);
  EXPECT_NEAR(now.d, 1, 1e-6);
  EXPECT_NEAR(now.tx, was.tx, 1e-3);
  EXPECT_NEAR(now.ty, was.ty, 1e-3);
  EXPECT_FALSE(resetTextFrameTransform(point)) << "no transform left";

  // Area text keeps the centre of its bounds.
  HostArtHandle area = areaText(U"area text here", {100, 300, 200, 200});
  turn(area, 45, {150, 250});
  HostRealRect b{};
  ASSERT_EQ(sAIArt->GetArtBounds(area, &b), 0);
  ASSERT_TRUE(resetTextFrameTransform(area));
  HostRealRect a{};
  ASSERT_EQ(sAIArt->GetArtBounds(area, &a), 0);
  EXPECT_NEAR((a.left + a.right) / 2, (b.left + b.right) / 2, 1e-3);
  EXPECT_NEAR((a.top + a.bottom) / 2, (b.top + b.bottom) / 2, 1e-3);
  EXPECT_NEAR(frameMatrix(area).b, 0, 1e-6);
}

TEST_F(PathmendTextOperations, HorizontalScalingRemovedOrNormalised) {
  const auto scaled = [&](const std::vector<std::pair<int, double>>& runs) {
    std::u32string text;
    for (const auto& [n, scale] : runs) text += std::u32string(static_cast<size_t>(n), U'x');
    HostArtHandle f = pointText(text, {10, 10});
    qxhost::text::Story s;
    EXPECT_EQ(qxhost::text::story(m, ref(f), s), 0);
    size_t at = 0;
    for (const auto& [n, scale] : runs)
      for (int k = 0; k < n; ++k) s.features[at++].horizontalScale = scale;
    EXPECT_EQ(qxhost::text::setStory(m, ref(f), s), 0);
    return f;
  };
  const auto scales = [&](HostArtHandle f) {
    qxhost::text::Story s;
    EXPECT_EQ(qxhost::text::story(m, ref(f), s), 0);
    std::vector<double> out;
    for (const auto& c : s.features) out.push_back(c.horizontalScale);
    return out;
  };
  HostArtHandle removed = scaled({{2, 0.8}, {3, 1.0}});
  ASSERT_TRUE(removeHorizontalScaling(removed));
  for (double v : scales(removed)) EXPECT_EQ(v, 1);
  EXPECT_FALSE(removeHorizontalScaling(removed));

  HostArtHandle normal = scaled({{4, 0.9}, {2, 1.2}});
  ASSERT_TRUE(normalizeHorizontalScaling(normal));
  const std::vector<double> v = scales(normal);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(v[static_cast<size_t>(k)], 1, 1e-6);
  EXPECT_NEAR(v[4], 1.2 / 0.9, 1e-6);
  HostArtHandle shared = scaled({{3, 0.7}});
  ASSERT_TRUE(normalizeHorizontalScaling(shared));
  for (double s : scales(shared)) EXPECT_NEAR(s, 1, 1e-6);
  EXPECT_FALSE(normalizeHorizontalScaling(shared));

  // Mode 0 changes only the transform; the count is one a changed frame.
  HostArtHandle both = scaled({{2, 0.8}});
  turn(both, 10, {0, 0});
  select(both);
  EXPECT_EQ(removeTextTransforms(0), 1);
  EXPECT_NEAR(scales(both)[0], 0.8, 1e-6);
  select(removed);
  EXPECT_EQ(removeTextTransforms(0), 0);
}

TEST(PathmendCommonScale, MostCharactersShareIt) {
  struct Case {
    std::vector<double> values;
    double common;
    int32_t runs;
  } cases[] = {
      {{0.9, 0.9, 0.9, 1.2, 1.2}, 0.9, 2},
      {{1.2, 1.2, 0.9, 0.9}, 0.9, 2},  // a tie keeps the earlier (smaller) run
      {{1.5, 0.5, 1.0}, 0.5, 3},  // no neighbours close: the smallest
      {{1.0, 1.000001, 1.0}, 1.000001, 1},
  };
  for (const Case& c : cases) {
    int32_t runs = 0;
    EXPECT_DOUBLE_EQ(commonScale(c.values, runs), c.common);
    EXPECT_EQ(runs, c.runs);
  }
}

TEST(PathmendTextDialogs, RadioButtonsGiveTheStoredChoices) {
  EXPECT_EQ(breakModeOfItems(false, false, false), 2) << "only item 7 on";
  EXPECT_EQ(breakModeOfItems(true, false, false), 3);
  EXPECT_EQ(breakModeOfItems(false, true, false), 0);
  EXPECT_EQ(breakModeOfItems(false, false, true), 1);
  for (int32_t mode = 0; mode < 4; ++mode) {
    const int32_t item = breakModeItem(mode);
    EXPECT_EQ(breakModeOfItems(item == 4, item == 5, item == 6), mode);
  }
  for (int32_t a = 0; a < 3; ++a) {
    const int32_t item = alignmentItem(a);
    EXPECT_EQ(alignmentOfItems(item == 4, item == 5), a);
  }
}

// A run's first inspected font, against the fonts the frame was given by hand.
TEST_F(PathmendTextOperations, ARunsFirstInspectedFontIsItsFirstCharactersFont) {
  HostArtHandle f = pointText(U"abcd", {10, 10});
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, ref(f), s), 0);
  const int sans = qxhost::text::fontIndex("DejaVuSans"),
            serif = qxhost::text::fontIndex("DejaVuSerif");
  ASSERT_GE(serif, 0);
  ASSERT_NE(sans, serif);
  s.features[1].font = serif;
  s.features[2].font = serif;
  ASSERT_EQ(qxhost::text::setStory(m, ref(f), s), 0);
  HostATETextRangeRef range = nullptr;
  ASSERT_EQ(qxartkit::sAITextFrame->GetATETextRange(f, &range), 0);
  const auto* ranges =
      static_cast<const HostATETextRangeSuite*>(gTextEngineSuite<HostATETextRangeSuite>);
  // The host's keys are font indices plus one.
  const auto keyOf = [](int font) {
    return reinterpret_cast<HostFontKey>(static_cast<uintptr_t>(font + 1));
  };
  const struct {
    int32_t start, end;
    int font;
  } cases[] = {{0, 4, sans}, {1, 4, serif}, {2, 3, serif}, {3, 4, sans}};
  for (const auto& c : cases) {
    ASSERT_EQ(ranges->SetRange(range, c.start, c.end), 0);
    HostFontKey key = nullptr;
    EXPECT_TRUE(firstInspectedFont(range, key));
    EXPECT_EQ(key, keyOf(c.font)) << c.start;
  }
  ASSERT_EQ(ranges->SetRange(range, 2, 2), 0);
  HostFontKey none = nullptr;
  EXPECT_FALSE(firstInspectedFont(range, none)) << "an empty run lists no font";
  ranges->Release(range);
}

}  // namespace
}  // namespace pathmend
