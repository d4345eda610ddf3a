// Remove Paragraph Breaks and Remove Line Breaks: hand-worked texts before and after, on
// selected frames and on the text being edited.
#include <gtest/gtest.h>

#include "TextFixture.h"

namespace pathmend {
namespace {

class PathmendBreakRemoval : public PathmendTextTest {};

TEST_F(PathmendBreakRemoval, SelectedFramesLoseTheirBreaks) {
  struct Case {
    std::u32string before;
    bool lineBreaks, retain;
    std::u32string after;
  } cases[] = {
      {U"one\rtwo", false, false, U"one two"},
      {U"one \rtwo", false, false, U"one two"},
      {U"one\t\rtwo", false, false, U"one\ttwo"},
      {U"one\r\rtwo", false, false, U"one two"},
      {U"one\r\rtwo", false, true, U"one\rtwo"},
      {U"a\r\r\rb", false, true, U"a\rb"},
      {U"a\r\r\rb", false, false, U"a b"},
      {U"a\u0003\rb", false, false, U"a\u0003b"},
      {U"x\r\r", false, false, U"x"},  // trailing breaks go, no space left
      {U"a\rb\r\rc", false, true, U"a b\rc"},
      // A control character of the text itself is not a placeholder.
      {U"a\u0011b\r\rc", false, true, U"a\u0011b\rc"},
      {U"a\u0003\u0003b", true, false, U"a b"},
      {U"a \u0003b", true, false, U"a b"},
      {U"a\u2003\u0003b", true, false, U"a\u2003b"},
      {U"a\u0003b\u0003", true, false, U"a b"},
      {U"no breaks", true, false, U"no breaks"},
      // Characters past U+FFFF (two UTF-16 units) around the breaks.
      {U"x\U0001F600\ry\U0001F600", false, false, U"x\U0001F600 y\U0001F600"},
      {U"\U0001F600\r\r\U0001F600\r", false, true, U"\U0001F600\r\U0001F600"},
      {U"\U0001F600\u0003\U0001F600", true, false, U"\U0001F600 \U0001F600"},
  };
  for (const Case& c : cases) {
    m.clear();
    openDocument("breaks", 400, 400);
    HostArtHandle f = pointText(c.before, {20, 300});
    select(f);
    EXPECT_EQ(c.lineBreaks ? removeLineBreaks() : removeParagraphBreaks(c.retain), 1);
    EXPECT_EQ(textOf(f), c.after) << static_cast<int>(&c - cases);
  }
}

TEST_F(PathmendBreakRemoval, EditingTouchesOnlyTheFirstRangeAndKeepsItsTrailingBreaks) {
  HostArtHandle f = pointText(U"ab\r\rcd\ref\r", {20, 300});
  HostArtHandle g = pointText(U"x\ry", {20, 100});
  select(f);
  // The first range "b\r\rcd\r" (1..7), then a range of another frame.
  ASSERT_EQ(
      qxhost::text::setTextSelection(m, m.currentDocument(), {{ref(f), 1, 7}, {ref(g), 0, 3}}), 0);
  EXPECT_EQ(removeParagraphBreaks(false), 1);
  EXPECT_EQ(textOf(f), U"ab cd ef\r") << "the range's trailing break became a space";
  EXPECT_EQ(textOf(g), U"x\ry");
  const std::vector<qxhost::text::TextSelection> now =
      qxhost::text::textSelection(m, m.currentDocument());
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].frame, ref(f));
  EXPECT_EQ(now[0].start, 1);
  EXPECT_EQ(now[0].end, 6) << "the edited range, \"b cd \"";
}

TEST_F(PathmendBreakRemoval, ReplaceAllFindsWhatEachReplacementMakes) {
  HostArtHandle f = pointText(U"--a----b-", {0, 0});
  HostATETextRangeRef range = nullptr;
  ASSERT_EQ(qxartkit::sAITextFrame->GetATETextRange(f, &range), 0);
  // Pairs collapse until none is left, as a search from the start after each one would.
  EXPECT_EQ(replaceAllInRange(range, u"--", u"-"), 4);
  EXPECT_EQ(textOf(f), U"-a-b-");
  int32_t end = 0;
  ASSERT_EQ(static_cast<const HostATETextRangeSuite*>(gTextEngineSuite<HostATETextRangeSuite>)
                ->GetEnd(range, &end),
            0);
  EXPECT_EQ(end, 5);
  // A replacement holding its search ends.
  EXPECT_EQ(replaceAllInRange(range, u"a", u"aa"), 1);
  EXPECT_EQ(textOf(f), U"-aa-b-");
  static_cast<const HostATETextRangeSuite*>(gTextEngineSuite<HostATETextRangeSuite>)
      ->Release(range);
}

// Through the document's find object: only the range changes, the find object's replace-all
// state is as it was before, and a range of no text finds nothing.
TEST_F(PathmendBreakRemoval, ReplaceAllThroughTheFindObjectKeepsItsState) {
  const auto* text = static_cast<const HostATEDocumentTextResourcesSuite*>(
      gTextEngineSuite<HostATEDocumentTextResourcesSuite>);
  const auto* finds = static_cast<const HostATEFindSuite*>(gTextEngineSuite<HostATEFindSuite>);
  const auto* ranges =
      static_cast<const HostATETextRangeSuite*>(gTextEngineSuite<HostATETextRangeSuite>);
  ASSERT_TRUE(text && finds && ranges);
  HostATEDocumentTextResourcesRef resources = nullptr;
  ASSERT_EQ(text->GetCurrent(&resources), 0);
  HostATEFindRef find = nullptr;
  ASSERT_EQ(text->GetFind(resources, &find), 0);
  HostArtHandle f = pointText(U"x--a----b--y--", {0, 0});
  HostATETextRangeRef range = nullptr;
  ASSERT_EQ(qxartkit::sAITextFrame->GetATETextRange(f, &range), 0);
  // A search elsewhere first leaves the find object past the "y". The replace-all saves the
  // state once its own search range is set and gives it back at the end.
  ASSERT_EQ(finds->SetSearchChars(find, u"y"), 0);
  ASSERT_EQ(finds->SetSearchRange(find, range), 0);
  HostATETextRangeRef hit = nullptr;
  HostBool found = 0;
  ASSERT_EQ(finds->FindMatch(find, &hit, &found), 0);
  ASSERT_TRUE(found);
  ranges->Release(hit);
  int32_t position = -1, start = -1;
  ASSERT_EQ(finds->GetPreReplaceAllSettings(find, &position, &start), 0);
  EXPECT_EQ(position, 12);  // past the "y"
  // "--a----b--" (1..11): the pairs collapse until none is left; the last "--" is outside.
  ASSERT_EQ(ranges->SetRange(range, 1, 11), 0);
  EXPECT_EQ(replaceAllInRange(range, find, u"--", u"-"), 5);
  EXPECT_EQ(textOf(f), U"x-a-b-y--");
  int32_t from = -1, to = -1;
  ASSERT_EQ(ranges->GetStart(range, &from), 0);
  ASSERT_EQ(ranges->GetEnd(range, &to), 0);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 6);
  int32_t after = -1, afterStart = -1;
  ASSERT_EQ(finds->GetPreReplaceAllSettings(find, &after, &afterStart), 0);
  EXPECT_EQ(after, 1) << "restored into the story as it is now, within the last range";
  EXPECT_EQ(afterStart, 1);
  ASSERT_EQ(ranges->SetRange(range, 3, 3), 0);
  EXPECT_EQ(replaceAllInRange(range, find, u"-", u"+"), 0);
  EXPECT_EQ(textOf(f), U"x-a-b-y--");
  ranges->Release(range);
  finds->Release(find);
  text->Release(resources);
}

}  // namespace
}  // namespace pathmend
