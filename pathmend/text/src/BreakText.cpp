// Break Text Apart, the frame splits of Break Text at Insertion Point and Change Point Text
// Alignment.
#include <algorithm>
#include <cmath>

#include "TextSuites.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/StrayArt.h"
#include "pathmend/text/TextOperations.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

using namespace textengine;

namespace {

constexpr char16_t kForcedBreak = 3, kParagraphBreak = 13, kSoftHyphen = 173;
constexpr int32_t kMetricsKerning = 1;  // the automatic kerning type of the font's metrics

// A hair space (U+200A) or a hyphen is no separator here, so either stays inside its word.
bool isWordSeparator(char16_t c) {
  switch (c) {
    case 3:
    case 9:
    case 13:
    case 32:
    case 160:
    case 0x2002:
    case 0x2003:
    case 0x2009: return true;
    default: return false;
  }
}

constexpr int32_t kTransformObjects = 0x41;

// Raises kBadParameter when the transform suite was not acquired, so a caller that gets past this
// call can count on the object having been transformed.
void transformArt(HostArtHandle art, const HostRealMatrix& m) {
  if (sAITransformArt == nullptr) throw ai::Error(hosterr::kBadParameter);
  ai::check(sAITransformArt->TransformArt(art, &m, 1.0, kTransformObjects));
}

void selectArt(HostArtHandle art) {
  ai::check(sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected));
}

void syncDocument() {
  if (sAIDocument != nullptr) ai::check(sAIDocument->SyncDocument());
}

// The arc cosine of -1 is pi, so 180 degrees become pi radians.
double degreesToRadians(double d) { return d * std::acos(-1.0) / 180; }

// The rotation of the art's own frame matrix (artwork form).
double ownRotation(HostArtHandle art) {
  Frame f = frameOf(art);
  const HostRealMatrix m = artworkForm(engineFrameMatrix(f.get()));
  return std::atan2(m.b, m.a);
}

// The frame holds text that no line sets.
bool hasOverflow(HostATETextFrameRef frame) {
  Range set;
  ai::check(frames().GetTextRange(frame, 0, set.out()));
  Range all = frameRange(frame);
  return rangeEnd(set.get()) < rangeEnd(all.get());
}

// Answers 0 outside the range, so callers may ask for the character at a line's end without first
// testing whether the text goes on there.
char16_t charAt(HostATETextRangeRef whole, int32_t position) {
  if (position < rangeStart(whole) || position >= rangeEnd(whole)) return 0;
  Range one = subRange(whole, position, position + 1);
  const std::u16string text = rangeText(one.get());
  return text.empty() ? 0 : text.front();
}

// A new object a line, holding the line's text, moved onto the line's first glyph.
bool breakIntoLines(HostArtHandle art, HostATETextFrameRef frame, const TextLineData& data,
                    std::vector<HostArtHandle>& made) {
  const HostRealMatrix artwork = artworkForm(engineFrameMatrix(frame));
  Range whole = frameRange(frame);
  for (size_t i = 0; i < data.ranges.size(); ++i) {
    // A line without glyphs has no origin to move a piece onto, and front() below needs one.
    if (data.origins[i].empty()) continue;
    const auto [start, end] = data.ranges[i];
    // A line whose single glyph is its own forced break would give an object with nothing to see.
    if (data.origins[i].size() == 1 && end - start == 1 &&
        charAt(whole.get(), start) == kForcedBreak)
      continue;
    HostArtHandle piece = newPointTextBelow(art, artwork);
    appendRangeText(piece, data.lines[i]);
    // The move has to follow the text: before it the new object has no glyph that could be brought
    // onto the line's first origin.
    moveFirstGlyphOnto(piece, data.origins[i].front());
    qxartkit::writeAccumRotation(piece, std::atan2(artwork.b, artwork.a));
    made.push_back(piece);
  }
  // False when every line was passed over; breakTextFrame then keeps the source.
  return !made.empty();
}

// Gathers consecutive lines until one ends its paragraph and makes one object of them, `first`
// marking the line where the next paragraph opens. Only the object's first glyph is positioned;
// the lines after it follow from the text itself.
bool breakIntoParagraphs(HostArtHandle art, HostATETextFrameRef frame, const TextLineData& data,
                         std::vector<HostArtHandle>& made) {
  const HostRealMatrix artwork = artworkForm(engineFrameMatrix(frame));
  Range whole = frameRange(frame);
  const size_t n = data.ranges.size();
  size_t first = 0;
  for (size_t i = 0; i < n; ++i) {
    const bool ends = i + 1 == n || (data.ranges[i + 1].first == data.ranges[i].second + 1 &&
                                     charAt(whole.get(), data.ranges[i].second) == kParagraphBreak);
    if (!ends) continue;
    const size_t from = first;
    first = i + 1;
    // A paragraph of one line without glyphs makes no object. One of several lines is kept even if
    // all are empty, but then is neither transformed nor moved, as `line` ends up past `i`.
    if (from == i && data.origins[i].empty()) continue;
    // The paragraph's first glyph.
    size_t line = from;
    while (line <= i && data.origins[line].empty()) ++line;
    HostRealMatrix m = artwork;
    if (line <= i) {
      // The range covers the whole paragraph; only the rotation of its first character is asked of
      // it. That rotation is turned back out of the run's matrix, so a character turned by 90
      // degrees contributes -pi/2 here.
      Range firstChar = subRange(whole.get(), data.ranges[from].first, data.ranges[i].second);
      m = rotatedBy(artworkForm(data.runMatrices[line].front()),
                    -degreesToRadians(firstCharRotation(firstChar.get())));
    }
    HostArtHandle piece = newPointTextBelow(art, artwork);
    if (line <= i) transformArt(piece, m);
    for (size_t k = from; k <= i; ++k) {
      appendRangeText(piece, data.lines[k]);
      // Point text does not wrap, so the source's line ends have to be written as forced breaks.
      // The last line gets none, as it would add an empty line.
      if (k < i) {
        // Fetched again for each line: the break must go after everything appended so far.
        Range to;
        ai::check(qxartkit::sAITextFrame->GetATETextRange(piece, to.out()));
        const char16_t br = kForcedBreak;
        ai::check(ranges().InsertAfter(to.get(), &br, 1));
      }
    }
    if (line <= i) moveFirstGlyphOnto(piece, data.origins[line].front());
    qxartkit::writeAccumRotation(piece, std::atan2(artwork.b, artwork.a));
    made.push_back(piece);
  }
  return !made.empty();
}

bool breakIntoWords(HostArtHandle art, HostATETextFrameRef frame, const TextLineData& data,
                    std::vector<HostArtHandle>& made) {
  // back() below needs at least one line.
  if (data.ranges.empty()) return false;
  Range whole = frameRange(frame);
  const int32_t start = rangeStart(whole.get());
  const int32_t last = data.ranges.back().second;
  const std::u16string text = rangeText(whole.get());
  std::vector<TextPiece> words;
  bool inWord = false;
  int32_t wordStart = 0;
  // The loop includes `last` itself so that a word reaching the end is closed. For "to be" at
  // 0..5, position 2 closes the word 0..2 and position 5, past the text, closes 3..5.
  for (int32_t pos = start; pos <= last; ++pos) {
    const size_t at = static_cast<size_t>(pos - start);
    // Past the story's end reads as a separator: the last word closes there.
    const bool separator = at >= text.size() || isWordSeparator(text[at]);
    if (!inWord && !separator) {
      inWord = true;
      wordStart = pos;
    } else if (inWord && separator) {
      inWord = false;
      words.push_back({wordStart, pos});
    }
  }
  if (words.empty()) return false;
  // A single word that is the whole text would only be replaced by a copy of itself. With a blank
  // before or after it the lengths differ, and the word is set apart without the blank.
  if (words.size() == 1 && words[0].end - words[0].start == static_cast<int32_t>(text.size()))
    return false;
  // This takes the engine's form of the matrix, not the artwork form the other break functions
  // pass to newPointTextBelow.
  buildPieceFrames(art, engineFrameMatrix(frame), words, data, made);
  return !made.empty();
}

// Whether the engine sets the range as one glyph.
bool singleGlyph(HostATETextRangeRef whole, int32_t start, int32_t end) {
  Range r = subRange(whole, start, end);
  HostBool single = 0;
  ai::check(ranges().MapsToSingleGlyph(r.get(), &single));
  return single != 0;
}

// Works by index: piece i is placed with the position and matrix of glyph i. The pieces must
// therefore come out in the order of the glyphs, lines first to last, with one entry for each
// glyph up to the last piece.
bool breakIntoGlyphs(HostArtHandle art, HostATETextFrameRef frame, const TextLineData& data,
                     std::vector<HostArtHandle>& made) {
  Range whole = frameRange(frame);
  std::vector<HostRealPoint> positions;
  std::vector<HostRealMatrix> matrices;
  for (size_t i = 0; i < data.ranges.size(); ++i) {
    positions.insert(positions.end(), data.origins[i].begin(), data.origins[i].end());
    matrices.insert(matrices.end(), data.runMatrices[i].begin(), data.runMatrices[i].end());
  }
  std::vector<TextPiece> pieces;
  std::vector<bool> hyphenOnly;
  for (size_t i = 0; i < data.ranges.size(); ++i) {
    if (data.origins[i].empty()) continue;
    const int32_t lineStart = data.ranges[i].first, lineEnd = data.ranges[i].second;
    for (int32_t c = lineStart; c < lineEnd;) {
      // A soft hyphen gets no piece of its own; a hyphen shown at a line's end is dealt with
      // below.
      if (charAt(whole.get(), c) == kSoftHyphen) {
        ++c;
        continue;
      }
      // Positions count UTF-16 units: a character past U+FFFF is a pair, never cut.
      const auto past = [&](int32_t at) {
        const char16_t u = charAt(whole.get(), at);
        return at + (u >= 0xd800 && u < 0xdc00 && at + 1 < lineEnd ? 2 : 1);
      };
      int32_t e = past(c);
      bool single = singleGlyph(whole.get(), c, e);
      // Grows the piece until the engine sets it as one glyph. For an "ffi" ligature at 0..3, 0..1
      // and 0..2 fail and 0..3 succeeds, giving one piece of three characters.
      while (!single && e < lineEnd) {
        e = past(e);
        single = singleGlyph(whole.get(), c, e);
      }
      pieces.push_back({c, e});
      hyphenOnly.push_back(false);
      // The line ended before the characters came down to one glyph. The same characters are
      // listed twice: the first piece takes their text, the second stands for the hyphen glyph
      // that follows, which keeps the piece and glyph indexes in step.
      if (!single) {
        pieces.push_back({c, e});
        hyphenOnly.push_back(true);
      }
      c = e;
    }
  }
  // A point text of one glyph is already what the break would make. A frame of another kind goes
  // on, since its piece becomes point text.
  if (isPointText(art) && pieces.size() == 1) return false;
  // With more pieces than glyphs, positions[i] and matrices[i] would be read past their end. The
  // test stands before the first edit, so the frame is left as it was.
  if (pieces.size() > positions.size() || hyphenOnly.size() < pieces.size()) {
    if (sAIUser != nullptr) sAIUser->ErrorAlert(u"Break text to glyphs: vector size mismatch");
    return false;
  }
  // No pair of the frame's characters keeps a kerning of its own: the pieces take their
  // text with none.
  {
    using Story = Held<HostATEStorySuite, HostATEStoryRef>;
    Story story;
    ai::check(frames().GetStory(frame, story.out()));
    // This edits the source's own story. The glyph positions were collected before it, so any
    // shift that the lost kerning causes in the source does not reach the targets of the pieces.
    for (int32_t at = rangeStart(whole.get()), end = rangeEnd(whole.get()); at < end; ++at) {
      ai::check(suite<HostATEStorySuite>().SetKern(story.get(), at, 0));
      const char16_t u = charAt(whole.get(), at);
      if (u >= 0xd800 && u < 0xdc00) ++at;  // a pair is one character
    }
  }
  const HostRealMatrix artwork = artworkForm(engineFrameMatrix(frame));
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Passes over the piece but not its index, so later pieces keep their own glyph's position.
    if (pieces[i].end <= pieces[i].start) continue;
    Range piece = subRange(whole.get(), pieces[i].start, pieces[i].end);
    const double turn = degreesToRadians(firstCharRotation(piece.get()));
    HostArtHandle art2 = newPointTextBelow(art, artwork);
    // The object starts with the frame's matrix, and the glyph's run matrix is applied to it, less
    // the character's own rotation.
    transformArt(art2, rotatedBy(artworkForm(matrices[i]), -turn));
    appendRangeText(art2, piece.get());
    Range text;
    ai::check(qxartkit::sAITextFrame->GetATETextRange(art2, text.out()));
    if (hyphenOnly[i]) {
      ai::check(ranges().Remove(text.get()));
      const char16_t hyphen = u'-';
      ai::check(ranges().InsertAfter(text.get(), &hyphen, 1));
    }
    // Kerning comes from the font's metrics alone, with no tracking; the piece's paragraph
    // has no indents and no spacing.
    CharFeatures f;
    ai::check(charFeatures().Initialize(f.out()));
    ai::check(charFeatures().SetAutoKernType(f.get(), kMetricsKerning));
    ai::check(charFeatures().SetTracking(f.get(), 0));
    ai::check(ranges().ReplaceOrAddLocalCharFeatures(text.get(), f.get()));
    ParaFeatures p;
    ai::check(paraFeatures().Initialize(p.out()));
    ai::check(paraFeatures().SetFirstLineIndent(p.get(), 0));
    ai::check(paraFeatures().SetStartIndent(p.get(), 0));
    ai::check(paraFeatures().SetSpaceBefore(p.get(), 0));
    ai::check(paraFeatures().SetSpaceAfter(p.get(), 0));
    ai::check(ranges().SetLocalParaFeatures(text.get(), p.get()));
    // Comes after the kerning, tracking and indents are set, because each of them can shift the
    // first glyph.
    moveFirstGlyphOnto(art2, positions[i]);
    // Read from the finished piece rather than from the source: the run matrix may have turned
    // this glyph differently from its frame.
    qxartkit::writeAccumRotation(art2, ownRotation(art2));
    made.push_back(art2);
  }
  return !made.empty();
}

}  // namespace

// Reads the line data, builds the pieces while the source still exists, and only then deletes the
// source. On false the source is still there and `made` is unchanged; on true the pieces kept are
// selected and appended to `made`.
bool breakTextFrame(HostArtHandle art, int32_t mode, std::vector<HostArtHandle>& made) {
  Frame frame = frameOf(art);
  if (!frame) return false;
  // Text that no line sets would be lost with the source: such a frame stays whole.
  if (hasOverflow(frame.get())) return false;
  TextLineData data;
  collectTextLineData(frame.get(), data);
  // One line is already one line and one paragraph; words and glyphs can still be split.
  if (data.ranges.size() == 1 && (mode == kBreakLines || mode == kBreakParagraphs)) return false;
  std::vector<HostArtHandle> pieces;
  bool changed = false;
  switch (mode) {
    case kBreakLines: changed = breakIntoLines(art, frame.get(), data, pieces); break;
    case kBreakWords: changed = breakIntoWords(art, frame.get(), data, pieces); break;
    case kBreakGlyphs: changed = breakIntoGlyphs(art, frame.get(), data, pieces); break;
    // Any mode other than the three above breaks into paragraphs.
    default: changed = breakIntoParagraphs(art, frame.get(), data, pieces); break;
  }
  if (!changed) return false;
  // The reference to the frame is given up before the art it belongs to is deleted.
  frame.reset();
  ai::check(sAIArt->DisposeArt(art));
  syncDocument();
  for (HostArtHandle piece : pieces) {
    // Spaces have glyphs and so became pieces; these are deleted here. The result stays true even
    // if no piece is left, as the source is already gone.
    if (mode == kBreakGlyphs && textFrameIsBlank(piece)) {
      ai::check(sAIArt->DisposeArt(piece));
      continue;
    }
    selectArt(piece);
    made.push_back(piece);
  }
  return true;
}

// ---- splits

namespace {

// The pieces take their text from the source, so it is deleted only after they are built. Callers
// release their own frame reference first, and selecting the new objects is left to them.
void splitIntoPieces(HostArtHandle art, const std::vector<TextPiece>& pieces,
                     const TextLineData& data, const HostRealMatrix& m,
                     std::vector<HostArtHandle>& made) {
  std::vector<HostArtHandle> out;
  buildPieceFrames(art, m, pieces, data, out);
  ai::check(sAIArt->DisposeArt(art));
  made.insert(made.end(), out.begin(), out.end());
}

// The split at `position` of the frame's characters `s`..`e`: a frame of a thread is told
// the part it held before the frames after it went (the text they held flows back into it).
void splitFrameWithin(HostArtHandle art, int32_t position, int32_t s, int32_t e,
                      std::vector<HostArtHandle>& made) {
  Frame frame = frameOf(art);
  if (!frame) return;
  const HostRealMatrix m = engineFrameMatrix(frame.get());
  TextLineData data;
  collectTextLineData(frame.get(), data);
  bool skipBefore = false, skipAfter = false;
  for (size_t i = 0; i + 1 < data.ranges.size(); ++i) {
    if (data.ranges[i + 1].first - data.ranges[i].second != 1) continue;
    if (position == data.ranges[i].second) {
      skipAfter = true;
      break;
    }
    if (position == data.ranges[i + 1].first) {
      skipBefore = true;
      break;
    }
  }
  const std::vector<TextPiece> pieces{{s, skipBefore ? position - 1 : position},
                                      {skipAfter ? position + 1 : position, e}};
  frame.reset();
  splitIntoPieces(art, pieces, data, m, made);
}

}  // namespace

// The range is read in a scope of its own, so its references are released before the split deletes
// the object.
void splitTextFrameAt(HostArtHandle art, int32_t position, std::vector<HostArtHandle>& made) {
  int32_t s = 0, e = 0;
  {
    Frame frame = frameOf(art);
    if (!frame) return;
    Range whole = frameRange(frame.get());
    s = rangeStart(whole.get()), e = rangeEnd(whole.get());
  }
  splitFrameWithin(art, position, s, e, made);
}

// Makes the pieces before, inside and after the range, in that order; breakTextAtInsertionPoint
// relies on the second being the selected text. The cuts are used as given, without
// splitFrameWithin's dropping of a break character.
void splitTextFrameAtRange(HostArtHandle art, int32_t start, int32_t end,
                           std::vector<HostArtHandle>& made) {
  Frame frame = frameOf(art);
  if (!frame) return;
  const HostRealMatrix m = engineFrameMatrix(frame.get());
  Range whole = frameRange(frame.get());
  const int32_t s = rangeStart(whole.get()), e = rangeEnd(whole.get());
  TextLineData data;
  collectTextLineData(frame.get(), data);
  frame.reset();
  splitIntoPieces(art, {{s, start}, {start, end}, {end, e}}, data, m, made);
}

// ---- alignment

bool changeFrameAlignment(HostArtHandle art, int32_t justification) {
  if (!isPointText(art)) return false;
  // Starts at -1 because pointTextAlignment leaves it untouched for a text without lines; no
  // justification matches it, so such a text is still set. A text of mixed alignments answers
  // false and is set as well.
  int32_t current = -1;
  if (pointTextAlignment(art, current) && current == justification) return false;
  HostRealPoint before{};
  {
    Frame frame = frameOf(art);
    // Measured on the engine's page before the change. If the longest line starts at x = 100 and
    // the new justification puts it at 60, the object is afterwards moved by 40.
    before = applyMatrix(engineFrameMatrix(frame.get()), longestLineFirstGlyphOrigin(art));
    Range all = frameRange(frame.get());
    ParaFeatures f;
    ai::check(paraFeatures().Initialize(f.out()));
    ai::check(paraFeatures().SetJustification(f.get(), justification));
    ai::check(ranges().SetLocalParaFeatures(all.get(), f.get()));
  }
  Frame frame = frameOf(art);
  const HostRealPoint after =
      applyMatrix(engineFrameMatrix(frame.get()), longestLineFirstGlyphOrigin(art));
  transformArt(art, translationOnto(after, before));
  return true;
}

// ---- the selection

namespace {

// The frames of the art's thread in order; the art alone when it is in none.
std::vector<HostArtHandle> threadOf(HostArtHandle art) {
  const HostTextFrameSuite* tf = qxartkit::sAITextFrame;
  HostArtHandle head = art;
  // Each pass clears `p` first, so a call that succeeds without a previous frame ends the walk.
  for (HostArtHandle p = nullptr; tf->GetPrevFrame(head, &p) == 0 && p != nullptr; p = nullptr)
    head = p;
  std::vector<HostArtHandle> out{head};
  for (HostArtHandle n = nullptr; tf->GetNextFrame(out.back(), &n) == 0 && n != nullptr;
       n = nullptr)
    out.push_back(n);
  return out;
}

// The story that the frames of a thread left standing keep still holds the characters of the
// frames split off it; they are taken out of it so that no character is set twice. `spans`
// are the split frames' characters, in the story's positions.
void dropSplitCharacters(const std::vector<HostArtHandle>& thread,
                         std::vector<std::pair<int32_t, int32_t>> spans) {
  // Any frame of the thread that still exists gives access to the shared story. When none is left
  // there is nothing to take out.
  const auto kept = std::find_if(thread.begin(), thread.end(),
                                 [](HostArtHandle a) { return sAIArt->ValidArt(a, 1) != 0; });
  if (kept == thread.end() || spans.empty()) return;
  Frame frame = frameOf(*kept);
  if (!frame) return;
  using Story = Held<HostATEStorySuite, HostATEStoryRef>;
  Story story;
  ai::check(frames().GetStory(frame.get(), story.out()));
  Range all;
  ai::check(suite<HostATEStorySuite>().GetTextRange(story.get(), all.out()));
  // Last span first: removing text moves everything after it. With 10..20 and 30..40, taking
  // 10..20 out first would move the other span to 20..30.
  std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a > b; });
  for (const auto& [from, to] : spans) {
    if (to <= from) continue;
    ai::check(ranges().SetRange(all.get(), from, to));
    ai::check(ranges().Remove(all.get()));
  }
}

template <class F>
int32_t forSelectedTextFrames(F each) {
  HostArtSet set = nullptr;
  uint64_t count = 0;
  collectSelectedArt(set, count);
  if (set == nullptr) return 0;
  // The handles are copied out and the set disposed of before any edit, because the edits delete,
  // create and select art.
  std::vector<HostArtHandle> art;
  for (uint64_t i = 0; i < count; ++i) {
    HostArtHandle a = nullptr;
    if (sAIArtSet->IndexArtSet(set, static_cast<size_t>(i), &a) == 0 && isTextFrame(a))
      art.push_back(a);
  }
  sAIArtSet->DisposeArtSet(&set);
  int32_t changed = 0;
  for (HostArtHandle a : art)
    if (each(a)) ++changed;
  return changed;
}

}  // namespace

int32_t breakText(int32_t mode) {
  return forSelectedTextFrames([mode](HostArtHandle a) {
    // The new objects are not reported: the count is of source objects that were broken, so one
    // text split into five words counts as 1.
    std::vector<HostArtHandle> made;
    return breakTextFrame(a, mode, made);
  });
}

int32_t changePointTextAlignment(int32_t justification) {
  return forSelectedTextFrames(
      [justification](HostArtHandle a) { return changeFrameAlignment(a, justification); });
}

// `f` and `m` are the start and end of the first selected range, equal for a bare cursor. Three
// cases follow: a cursor, a selection within a single selected frame, and threaded text. Where
// there is nothing to cut, the answer is 0 and the document is unchanged.
int32_t breakTextAtInsertionPoint(bool selectSplitPart) {
  HostBool focus = 0;
  if (sAIDocument == nullptr || sAIDocument->HasTextFocus(&focus) != 0 || !focus) return 0;
  RangeList selection;
  if (sAIDocument->GetTextSelection(selection.out()) != 0 || !selection) return 0;
  int32_t size = 0;
  ai::check(rangeLists().GetSize(selection.get(), &size));
  if (size < 1) return 0;
  Range first;
  ai::check(rangeLists().Item(selection.get(), 0, first.out()));
  const int32_t f = rangeStart(first.get()), m = rangeEnd(first.get());
  // A frame with the positions its text had before any split; the later steps depend on these and
  // not on fresh readings. Inside this function the name hides the Held template used by
  // dropSplitCharacters.
  struct Held {
    HostArtHandle art;
    int32_t start, end;
  };
  std::vector<Held> framesOfText;
  {
    HostArtSet set = nullptr;
    uint64_t count = 0;
    collectSelectedTextFrames(set, count);
    for (uint64_t i = 0; set != nullptr && i < count; ++i) {
      HostArtHandle a = nullptr;
      if (sAIArtSet->IndexArtSet(set, static_cast<size_t>(i), &a) != 0 || !isTextFrame(a)) continue;
      Range r;
      ai::check(qxartkit::sAITextFrame->GetATETextRange(a, r.out()));
      framesOfText.push_back({a, rangeStart(r.get()), rangeEnd(r.get())});
    }
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  }
  const auto isStart = [&](int32_t p) {
    return std::any_of(framesOfText.begin(), framesOfText.end(),
                       [p](const Held& h) { return h.start == p; });
  };
  const auto isEnd = [&](int32_t p) {
    return std::any_of(framesOfText.begin(), framesOfText.end(),
                       [p](const Held& h) { return h.end == p; });
  };
  // A selection from the start of one frame to the end of the same or another frame already falls
  // on existing borders.
  if (isStart(f) && isEnd(m)) return 0;
  std::vector<HostArtHandle> made;
  // Every new object gets selected, or only the chosen ones.
  const auto finish = [&](bool all, const std::vector<size_t>& chosen) {
    syncDocument();
    // `chosen` holds indexes into `made`; an index with no object is passed over. The count
    // returned covers all new objects, selected or not.
    for (size_t k = 0; k < made.size(); ++k)
      if (all || std::find(chosen.begin(), chosen.end(), k) != chosen.end()) selectArt(made[k]);
    return static_cast<int32_t>(made.size());
  };
  // A frame split off a thread leaves its characters in the story its thread's other frames
  // hold still: they are taken out, so that no character is set twice.
  const auto dropFromThread = [](const std::vector<HostArtHandle>& thread, const Held& h) {
    // For a frame on its own no other frame shares the story, so nothing has to be taken out.
    if (thread.size() > 1) dropSplitCharacters(thread, {{h.start, h.end}});
  };
  if (f == m) {
    // At the edge of a frame one of the two pieces would be empty.
    if (isStart(f) || isEnd(f)) return 0;
    for (const Held& h : framesOfText)
      if (h.start < f && f < h.end) {
        // Read before the split, which deletes h.art and with it the way to its neighbours.
        const std::vector<HostArtHandle> thread = threadOf(h.art);
        splitTextFrameAt(h.art, f, made);
        dropFromThread(thread, h);
        break;
      }
    std::vector<size_t> chosen;
    // The split part is the text after the cursor, made[1]; otherwise both pieces are selected.
    for (size_t k = selectSplitPart ? 1 : 0; k < made.size(); ++k) chosen.push_back(k);
    return finish(false, chosen);
  }
  if (framesOfText.size() == 1) {
    const Held& h = framesOfText.front();
    const std::vector<HostArtHandle> thread = threadOf(h.art);
    // Only one end can coincide, as both were ruled out above, so one cut is enough. In a frame
    // 0..10, the selection 0..4 is cut at 4 and is piece 0; the selection 6..10 is cut at 6 and is
    // piece 1.
    if (f == h.start || m == h.end) {
      const bool atStart = f == h.start;
      splitTextFrameAt(h.art, atStart ? m : f, made);
      dropFromThread(thread, h);
      if (selectSplitPart) return finish(false, {atStart ? size_t{0} : size_t{1}});
      return finish(true, {});
    }
    splitTextFrameAtRange(h.art, f, m, made);
    dropFromThread(thread, h);
    if (selectSplitPart)
      return finish(false, made.size() == 3 ? std::vector<size_t>{1} : std::vector<size_t>{});
    return finish(true, {});
  }
  // Threaded text: the frames by their text's start, last first.
  std::sort(framesOfText.begin(), framesOfText.end(),
            [](const Held& a, const Held& b) { return a.start > b.start; });
  // With the last frame first, the first start not beyond `m` belongs to the frame that holds it:
  // for starts 20, 10 and 0 and m = 14, the frame at 10. An empty list also ends here, with 0.
  const auto holder = std::find_if(framesOfText.begin(), framesOfText.end(),
                                   [m](const Held& h) { return h.start <= m; });
  if (holder == framesOfText.end()) return 0;
  const Held target = *holder;
  const std::vector<HostArtHandle> thread = threadOf(target.art);
  std::vector<std::pair<int32_t, int32_t>> split;
  if (f > target.start) {
    splitTextFrameAtRange(target.art, f, m, made);
    split.emplace_back(target.start, target.end);
  } else {
    // The selection began in an earlier frame or at this frame's start, so this frame needs a cut
    // at `m` only, and none if the selection reaches its end.
    if (m != target.end) {
      splitTextFrameAt(target.art, m, made);
      split.emplace_back(target.start, target.end);
    }
    // The frame holding `f` is cut there, and frames between the two stay whole. With frames 0..10
    // and 10..20, f = 4 and m = 14, the new objects are 10..14, 14..20, 0..4 and 4..10.
    if (f < target.start) {
      const auto other = std::find_if(framesOfText.begin(), framesOfText.end(),
                                      [f](const Held& h) { return h.start <= f; });
      if (other != framesOfText.end() && other->art != target.art) {
        // Uses the stored positions, because the frame's own range may have grown by the text of
        // the frame just removed.
        splitFrameWithin(other->art, f, other->start, other->end, made);
        split.emplace_back(other->start, other->end);
      }
    }
  }
  // Done once, after both cuts: the stored positions hold only while the story still has all its
  // characters.
  dropSplitCharacters(thread, std::move(split));
  return finish(true, {});
}

}  // namespace pathmend
