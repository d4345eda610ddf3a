// Remove Paragraph Breaks and Remove Line Breaks: table-driven replacements over a text
// range, on the first range of the text being edited or on every selected text frame.
#include <algorithm>
#include <array>

#include "TextSuites.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/text/TextOperations.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

using namespace textengine;

namespace {

constexpr char16_t kParagraphBreak = u'\r', kForcedBreak = u'\u0003';

struct Replacement {
  std::u16string_view search, replacement;
};

// The rows after the first of Remove Paragraph Breaks that apply always: a break after a
// blank character goes, then every other break becomes a space.
constexpr std::array<Replacement, 8> kParagraphRows = {{
    {u"\u0003\r", u"\u0003"},
    {u"\t\r", u"\t"},
    {u" \r", u" "},
    {u"\u2003\r", u"\u2003"},
    {u"\u2002\r", u"\u2002"},
    {u"\u2009\r", u"\u2009"},
    {u"\u200A\r", u"\u200A"},
    {u"\r", u" "},
}};

constexpr std::array<Replacement, 8> kLineRows = {{
    {u"\u0003\u0003", u"\u0003"},
    {u"\t\u0003", u"\t"},
    {u" \u0003", u" "},
    {u"\u2003\u0003", u"\u2003"},
    {u"\u2002\u0003", u"\u2002"},
    {u"\u2009\u0003", u"\u2009"},
    {u"\u200A\u0003", u"\u200A"},
    {u"\u0003", u" "},
}};

// With removeTrailing, the run of `mark` characters that ends the range is deleted.
void removeTrailingMarks(HostATETextRangeRef range, char16_t mark) {
  const std::u16string text = rangeText(range);
  size_t keep = text.size();
  while (keep > 0 && text[keep - 1] == mark) --keep;
  if (keep == text.size()) return;
  const int32_t start = rangeStart(range);
  Range tail = subRange(range, start + static_cast<int32_t>(keep), rangeEnd(range));
  ai::check(ranges().Remove(tail.get()));
  ai::check(ranges().SetRange(range, start, start + static_cast<int32_t>(keep)));
}

// A private-use character the range does not hold, to stand in for kept double breaks (a
// control character already in the text would turn into a break).
char16_t freePlaceholder(const std::u16string& text) {
  for (char16_t c = 0xE000; c < 0xF8FF; ++c)
    if (text.find(c) == std::u16string::npos) return c;
  return 0xF8FF;
}

// A find object of the document's text resources; empty when the document has none.
Find documentFind() {
  Find f;
  TextResources resources;
  if (documentText().GetCurrent(resources.out()) != 0 || !resources) return f;
  ai::check(documentText().GetFind(resources.get(), f.out()));
  return f;
}

}  // namespace

int32_t replaceAllInRange(HostATETextRangeRef range, const std::u16string& search,
                          const std::u16string& replacement) {
  Find find = documentFind();
  if (!find) return 0;
  return replaceAllInRange(range, find.get(), search, replacement);
}

int32_t replaceAllInRange(HostATETextRangeRef range, HostATEFindRef find,
                          const std::u16string& search, const std::u16string& replacement) {
  // The texts count up to their terminating zero.
  const std::u16string what(search.c_str()), with(replacement.c_str());
  if (what.empty()) return 0;
  const int32_t n = static_cast<int32_t>(what.size()), r = static_cast<int32_t>(with.size());
  const int32_t start = rangeStart(range);
  int32_t end = rangeEnd(range);
  ai::check(finds().SetSearchChars(find, what.c_str()));
  ai::check(finds().SetReplaceChars(find, with.c_str()));
  Range scope = cloneRange(range);
  ai::check(finds().SetSearchRange(find, scope.get()));
  int32_t position = 0, searchStart = 0;
  ai::check(finds().GetPreReplaceAllSettings(find, &position, &searchStart));
  // A replacement holding its search would be found again without end: the search then
  // goes on after it.
  const bool grows = with.find(what) != std::u16string::npos;
  int32_t count = 0, from = start;
  for (;;) {
    ai::check(ranges().SetRange(scope.get(), from, end));
    ai::check(finds().SetSearchRange(find, scope.get()));
    Range match;
    HostBool found = 0;
    ai::check(finds().FindMatch(find, match.out(), &found));
    if (!found || !match) break;
    const int32_t at = rangeStart(match.get());
    ai::check(finds().ReplaceMatch(find, match.get()));
    end += r - n;
    ++count;
    // Only text that overlaps the replacement can match anew: the search goes on from there,
    // which finds what a search from the range's start would find.
    from = grows ? at + r : (std::max)(start, at - (n - 1));
  }
  ai::check(finds().RestorePreReplaceAllSettings(find, position, searchStart));
  ai::check(ranges().SetRange(range, start, end));
  return count;
}

void removeParagraphBreaksInRange(HostATETextRangeRef range, bool retainDoubleBreaks,
                                  bool removeTrailing) {
  if (rangeEnd(range) <= rangeStart(range)) return;
  if (removeTrailing) removeTrailingMarks(range, kParagraphBreak);
  const std::u16string placeholder(1, freePlaceholder(rangeText(range)));
  // One find object for the whole table, released afterwards; none, no edit.
  Find find = documentFind();
  if (!find) return;
  HostATEFindRef f = find.get();
  if (retainDoubleBreaks) replaceAllInRange(range, f, u"\r\r\r", u"\r\r");
  replaceAllInRange(range, f, u"\r\r", retainDoubleBreaks ? placeholder : u"\r");
  for (const Replacement& row : kParagraphRows)
    replaceAllInRange(range, f, std::u16string(row.search), std::u16string(row.replacement));
  if (retainDoubleBreaks) replaceAllInRange(range, f, placeholder, u"\r");
}

void removeLineBreaksInRange(HostATETextRangeRef range, bool removeTrailing) {
  if (rangeEnd(range) <= rangeStart(range)) return;
  if (removeTrailing) removeTrailingMarks(range, kForcedBreak);
  Find find = documentFind();
  if (!find) return;
  for (const Replacement& row : kLineRows)
    replaceAllInRange(range, find.get(), std::u16string(row.search),
                      std::u16string(row.replacement));
}

namespace {

Range wholeTextOf(HostArtHandle frame) {
  Range r;
  ai::check(qxartkit::sAITextFrame->GetATETextRange(frame, r.out()));
  return r;
}

// The edit on the first range of the text being edited (selected again afterwards), or on
// each selected text frame's whole text.
template <class Edit>
int32_t editScope(Edit edit) {
  HostBool focus = 0;
  if (sAIDocument != nullptr && sAIDocument->HasTextFocus(&focus) == 0 && focus) {
    RangeList selection;
    ai::check(sAIDocument->GetTextSelection(selection.out()));
    int32_t size = 0;
    ai::check(rangeLists().GetSize(selection.get(), &size));
    if (size < 1) return 0;
    Range first;
    ai::check(rangeLists().Item(selection.get(), 0, first.out()));
    Range edited = cloneRange(first.get());
    edit(edited.get(), false);
    ai::check(ranges().Select(edited.get(), 0));
    return 1;
  }
  HostArtSet set = nullptr;
  uint64_t count = 0;
  collectSelectedTextFrames(set, count);
  if (set == nullptr) return 0;
  std::vector<HostArtHandle> art;
  for (uint64_t i = 0; i < count; ++i) {
    HostArtHandle a = nullptr;
    if (sAIArtSet->IndexArtSet(set, static_cast<size_t>(i), &a) == 0 && isTextFrame(a))
      art.push_back(a);
  }
  sAIArtSet->DisposeArtSet(&set);
  for (HostArtHandle a : art) {
    Range r = wholeTextOf(a);
    edit(r.get(), true);
  }
  return static_cast<int32_t>(art.size());
}

}  // namespace

void removeParagraphBreaksInFrame(HostArtHandle frame, bool retainDoubleBreaks) {
  Range r = wholeTextOf(frame);
  removeParagraphBreaksInRange(r.get(), retainDoubleBreaks, true);
}

void removeLineBreaksInFrame(HostArtHandle frame) {
  Range r = wholeTextOf(frame);
  removeLineBreaksInRange(r.get(), true);
}

int32_t removeParagraphBreaks(bool retainDoubleBreaks) {
  return editScope([retainDoubleBreaks](HostATETextRangeRef r, bool trailing) {
    removeParagraphBreaksInRange(r, retainDoubleBreaks, trailing);
  });
}

int32_t removeLineBreaks() {
  return editScope(
      [](HostATETextRangeRef r, bool trailing) { removeLineBreaksInRange(r, trailing); });
}

}  // namespace pathmend
