// The one-glyph texts of a line joined into one text: spaces where the gaps hold them, the
// line's tracking, baseline shifts for raised and lowered glyphs, and story kerning that puts
// every glyph back where its outline was.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EngineRefs.h"
#include "host/AIError.h"
#include "pathmend/text/GlyphGeometry.h"
#include "pathmend/unoutline/GlyphAssembly.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

// Turns the lines found for each angle group into real text objects in the document.
// assembleGlyphs runs the whole sequence: group, form lines, merge, measure, join each line, then
// join lines into paragraphs. joinGlyphLine collects a line's characters in its first glyph's text
// and kerns them back onto their outlines, and joinParagraphs appends whole lines to the head
// line's text. The text handles in the glyphs are the shared state: a text that has been appended
// is disposed of and its handle set to null, and lineText finds the survivor in the line's first
// glyph.
extern const HostTransformArtSuite* sAITransformArt;

namespace {

constexpr int32_t kTransformObjects = 0x41;

using namespace unoutline_engine;

// The text's whole range; false when the host gives none.
bool wholeRange(HostArtHandle text, Range& r) {
  return qxartkit::sAITextFrame != nullptr &&
         qxartkit::sAITextFrame->GetATETextRange(text, &r.ref) == 0 && r.ref != nullptr;
}

int32_t textLength(HostArtHandle text) {
  Range r;
  if (!wholeRange(text, r)) return 0;
  int32_t n = 0;
  ai::check(engine<HostATETextRangeSuite>().GetSize(r.ref, &n));
  return n;
}

// Features made by `set` added to characters start..end of the text.
template <class F>
void addCharFeatures(HostArtHandle text, int32_t start, int32_t end, F set) {
  if (end <= start) return;
  const auto& ranges = engine<HostATETextRangeSuite>();
  Range all;
  if (!wholeRange(text, all)) return;
  // The clone is narrowed to start..end, which leaves the whole range as it was.
  Range part;
  ai::check(ranges.Clone(all.ref, &part.ref));
  ai::check(ranges.SetRange(part.ref, start, end));
  Features f;
  ai::check(engine<HostATECharFeaturesSuite>().Initialize(&f.ref));
  set(engine<HostATECharFeaturesSuite>(), f.ref);
  ai::check(ranges.ReplaceOrAddLocalCharFeatures(part.ref, f.ref));
}

void insertSpaces(HostArtHandle text, int32_t count, bool atStart) {
  const auto& ranges = engine<HostATETextRangeSuite>();
  Range all;
  if (!wholeRange(text, all)) return;
  const std::u16string spaces(static_cast<size_t>(count), u' ');
  if (atStart) {
    ai::check(ranges.SetRange(all.ref, 0, 0));
    ai::check(ranges.InsertBefore(all.ref, spaces.data(), count));
  } else {
    ai::check(ranges.InsertAfter(all.ref, spaces.data(), count));
  }
}

void moveText(HostArtHandle text, double dx, double dy) {
  if (sAITransformArt == nullptr) throw ai::Error(hosterr::kBadParameter);
  const HostRealMatrix m{1, 0, 0, 1, dx, dy};
  ai::check(sAITransformArt->TransformArt(text, &m, 1.0, kTransformObjects));
}

// The same measure as a line's gapsEm: 0.6 points at size 12 and scale 1 is 50.
int32_t toThousandths(double points, const PlacedGlyph& g) {
  return static_cast<int32_t>(
      std::round(1000 * points / g.match.fontSize / g.match.horizontalScale));
}

// One entry stands for each glyph and each inserted space, in text order, so that entries[q] goes
// with offsets[q] in the kerning loop.
struct Entry {
  double target = 0;
  int32_t glyph = -1;  // -1: an inserted space
};

}  // namespace

void joinGlyphLine(GlyphLine& line, double groupAngle) {
  std::vector<PlacedGlyph>& g = line.glyphs;
  // A glyph whose text has no range is not joined.
  std::vector<PlacedGlyph> kept;
  for (PlacedGlyph& p : g) {
    Range r;
    if (p.text != nullptr && wholeRange(p.text, r)) kept.push_back(p);
  }
  g = std::move(kept);
  if (g.size() < 2) return;
  std::vector<Entry> entries;
  double firstShift = 0;
  for (size_t k = 0; k < g.size(); ++k) {
    PlacedGlyph& p = g[k];
    const double target = p.lineX - g.front().lineX;
    if (p.baselineShift == 0 && p.spacesBefore <= 0 && p.spacesAfter <= 0) {
      entries.push_back({target, static_cast<int32_t>(k)});
      continue;
    }
    const int32_t before = std::max(p.spacesBefore, 0), after = std::max(p.spacesAfter, 0);
    if (before > 0) insertSpaces(p.text, before, true);
    for (int32_t s = 0; s < before; ++s) entries.push_back({});
    const bool sameBefore = k > 0 && g[k - 1].baselineShift == p.baselineShift;
    entries.push_back({target, static_cast<int32_t>(k)});
    if (after > 0) insertSpaces(p.text, after, false);
    for (int32_t s = 0; s < after; ++s) entries.push_back({});
    const bool sameAfter = k + 1 < g.size() && g[k + 1].baselineShift == p.baselineShift;
    if (p.baselineShift != 0) {
      const int32_t length = textLength(p.text);
      // Spaces take the shift on a side where the neighbour has the same one. With one space
      // before and an unshifted left neighbour, start is 1 and the space stays on the baseline;
      // beside an equally shifted one it is 0. The length was read after the spaces went in, so it
      // counts them.
      const int32_t start = sameBefore && sameAfter ? 0 : (sameBefore ? 0 : before);
      const int32_t end = sameBefore && sameAfter ? length : (sameAfter ? length : length - after);
      const double shift = p.baselineShift;
      addCharFeatures(p.text, start, end, [shift](const HostATECharFeaturesSuite& c, auto f) {
        ai::check(c.SetBaselineShift(f, shift));
      });
      if (k == 0) firstShift = shift;
    }
  }
  HostArtHandle joined = g.front().text;
  for (size_t k = 1; k < g.size(); ++k) {
    appendTextCharacters(joined, g[k].text);
    ai::check(sAIArt->DisposeArt(g[k].text));
    g[k].text = nullptr;
  }
  const int32_t tracking = line.tracking;
  // Set before the offsets are measured, since tracking moves the very glyphs that the kerning has
  // to place.
  addCharFeatures(joined, 0, textLength(joined),
                  [tracking](const HostATECharFeaturesSuite& c, auto f) {
                    ai::check(c.SetTracking(f, tracking));
                  });
  std::vector<double> offsets;
  collectGlyphOffsets(joined, offsets);
  // Kerning, character by character, until each glyph stands on its outline's place.
  Frame frame;
  ai::check(qxartkit::sAITextFrame->GetATETextFrame(joined, &frame.ref));
  Story story;
  ai::check(engine<HostATETextFrameSuite>().GetStory(frame.ref, &story.ref));
  // The line's first glyph never has spaces before it (they go after the glyph on its left).
  int32_t index = std::max(g.front().match.charCount, 1);
  // q counts entries while index counts characters. They part when a glyph stands for several
  // characters, so index moves on by charCount for a glyph and by one for a space.
  for (size_t q = 1; q < entries.size() && q < offsets.size(); ++q) {
    const Entry& e = entries[q];
    if (e.glyph < 0) {
      ++index;
      continue;
    }
    const PlacedGlyph& p = g[static_cast<size_t>(e.glyph)];
    const double delta = e.target - offsets[q];
    // The kern is scaled by the size of what stands before it: the glyph's own space if it has
    // one, else the glyph to the left. The loop starts at entry 1, past the first glyph, so there
    // is one to the left.
    const PlacedGlyph& by = p.spacesBefore >= 1 ? p : g[static_cast<size_t>(e.glyph) - 1];
    const int32_t kern = toThousandths(delta, by);
    if (kern != 0) {
      int32_t had = 0;
      ai::check(engine<HostATEStorySuite>().GetKern(story.ref, index, &had));
      // Added to the kern already there, because the measured offset includes that kern.
      ai::check(engine<HostATEStorySuite>().SetKern(story.ref, index, had + kern));
      // Measured again rather than moved by delta: the kern is rounded to 1/1000 em, and
      // carrying delta would let the rounding add up along the line.
      collectGlyphOffsets(joined, offsets);
    }
    index += std::max(p.match.charCount, 1);
  }
  // The shift lifts the first glyph off the place its text was set at, so the whole text moves
  // back by as much, square to the line. At angle 0 and shift 5 the move is (0, -5).
  if (firstShift != 0)
    moveText(joined, firstShift * std::sin(groupAngle), -firstShift * std::cos(groupAngle));
  // The first glyph stays as the owner of the joined text; lineText reads it from there.
  g.resize(1);
}

namespace {

// The line's text: its first glyph's, once the line is joined; null when it has none.
HostArtHandle lineText(const GlyphLine& line) {
  Range r;
  return !line.glyphs.empty() && line.glyphs.front().text != nullptr &&
                 wholeRange(line.glyphs.front().text, r)
             ? line.glyphs.front().text
             : nullptr;
}

void storyOf(HostArtHandle text, Story& story) {
  Frame frame;
  ai::check(qxartkit::sAITextFrame->GetATETextFrame(text, &frame.ref));
  ai::check(engine<HostATETextFrameSuite>().GetStory(frame.ref, &story.ref));
}

// Appends "\n" and then `member`'s characters (features and story kerning) to `text`.
void appendParagraph(HostArtHandle text, HostArtHandle member) {
  const std::u16string end = u"\n";
  Range all;
  if (!wholeRange(text, all)) return;
  ai::check(engine<HostATETextRangeSuite>().InsertAfter(all.ref, end.data(), 1));
  // Read after the line break went in. A text of 10 characters now has 11, so the member's
  // character 0 lands at index 11, where its kern has to go.
  const int32_t base = textLength(text);
  const int32_t length = textLength(member);
  appendTextCharacters(text, member);
  // Inserted characters start without kerning: the member's own comes along.
  const auto& stories = engine<HostATEStorySuite>();
  Story from, to;
  storyOf(member, from);
  storyOf(text, to);
  for (int32_t i = 0; i < length; ++i) {
    int32_t kern = 0;
    ai::check(stories.GetKern(from.ref, i, &kern));
    if (kern != 0) ai::check(stories.SetKern(to.ref, base + i, kern));
  }
}

void setJustification(HostArtHandle text, int32_t justification) {
  Range all;
  if (!wholeRange(text, all)) return;
  const auto& paras = engine<HostATEParaFeaturesSuite>();
  using ParaFeatures = Held<HostATEParaFeaturesSuite, HostATEParaFeaturesRef>;
  ParaFeatures f;
  ai::check(paras.Initialize(&f.ref));
  ai::check(paras.SetJustification(f.ref, justification));
  ai::check(engine<HostATETextRangeSuite>().SetLocalParaFeatures(all.ref, f.ref));
}

// Gives line i of the text the first-line indent indents[i] where that is not 0.
void setFirstLineIndents(HostArtHandle text, const std::vector<double>& indents) {
  Frame frame;
  ai::check(qxartkit::sAITextFrame->GetATETextFrame(text, &frame.ref));
  using LineIterator = Held<HostATETextLinesIteratorSuite, HostATETextLinesIteratorRef>;
  using Line = Held<HostATETextLineSuite, HostATETextLineRef>;
  using ParaFeatures = Held<HostATEParaFeaturesSuite, HostATEParaFeaturesRef>;
  const auto& iterators = engine<HostATETextLinesIteratorSuite>();
  const auto& paras = engine<HostATEParaFeaturesSuite>();
  LineIterator it;
  ai::check(engine<HostATETextFrameSuite>().GetTextLinesIterator(frame.ref, &it.ref));
  // Line i of the text is matched with indents[i], so the iterator moves on for lines without an
  // indent too. Running out of lines early ends the work quietly.
  for (size_t i = 0; i < indents.size(); ++i) {
    HostBool done = 1;
    ai::check(iterators.IsDone(it.ref, &done));
    if (done) return;
    if (indents[i] != 0) {
      Line line;
      ai::check(iterators.Item(it.ref, &line.ref));
      Range range;
      ai::check(engine<HostATETextLineSuite>().GetTextRange(line.ref, &range.ref));
      ParaFeatures f;
      ai::check(paras.Initialize(&f.ref));
      ai::check(paras.SetFirstLineIndent(f.ref, indents[i]));
      ai::check(engine<HostATETextRangeSuite>().SetLocalParaFeatures(range.ref, f.ref));
    }
    ai::check(iterators.Next(it.ref));
  }
}

}  // namespace

void joinParagraphs(AngleGroup& group) {
  std::vector<GlyphLine>& lines = group.lines;
  // The last line cannot head a paragraph, and written as k + 1 the test also holds for an empty
  // list, where size() - 1 would wrap round.
  for (size_t k = 0; k + 1 < lines.size(); ++k) {
    if (lines[k].inParagraph) continue;
    const ParagraphPlan plan = planParagraph(group, k);
    if (plan.members.empty()) continue;
    HostArtHandle text = lineText(lines[k]);
    if (text == nullptr) continue;
    for (size_t i = 1; i < plan.members.size(); ++i) {
      GlyphLine& member = lines[plan.members[i]];
      HostArtHandle its = lineText(member);
      // Set even when the member has no text, so that it does not head a paragraph later.
      member.inParagraph = true;
      if (its == nullptr) continue;
      // Each line stands its distance below the one above it.
      const double leading = plan.leadings[i - 1];
      // leadings[i - 1] is the distance from member i - 1 down to member i. It goes on the
      // member's own characters before they are appended, with automatic leading off so that the
      // set value counts.
      addCharFeatures(its, 0, textLength(its),
                      [leading](const HostATECharFeaturesSuite& c, auto f) {
                        ai::check(c.SetAutoLeading(f, 0));
                        ai::check(c.SetLeading(f, leading));
                      });
      appendParagraph(text, its);
      ai::check(sAIArt->DisposeArt(its));
      member.glyphs.front().text = nullptr;
    }
    lines[k].inParagraph = true;
    if (plan.alignment == ParagraphAlignment::Centre) setJustification(text, 2);
    if (plan.alignment == ParagraphAlignment::Right) setJustification(text, 1);
    if (plan.alignment == ParagraphAlignment::Left && plan.indented >= 1)
      setFirstLineIndents(text, plan.indents);
    // The offset is measured along the line, so it is split by the group's angle: at pi/2 an
    // offset of 10 moves the text by (0, 10).
    if (plan.offset != 0)
      moveText(text, plan.offset * std::cos(group.angle), plan.offset * std::sin(group.angle));
  }
}

void assembleGlyphs(std::vector<PlacedGlyph>& placed) {
  // The groups hold copies and `placed` is not updated, so after this call its text handles may
  // name art that has been disposed of.
  std::vector<AngleGroup> groups = formAngleGroups(placed);
  for (size_t n = groups.size(); n-- > 0;) {
    AngleGroup& group = groups[n];
    if (group.glyphs.size() < 2) continue;
    formLines(group);
    mergeLines(group);
    for (GlyphLine& line : group.lines) {
      if (line.merged || line.glyphs.size() < 2) continue;
      measureLineSpacing(line);
      joinGlyphLine(line, group.angle);
    }
    // Removed before the paragraphs are planned, because joinParagraphs does not test whether a
    // head line was merged.
    std::erase_if(group.lines, [](const GlyphLine& l) { return l.merged; });
    joinParagraphs(group);
  }
}

}  // namespace pathmend
