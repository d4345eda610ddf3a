// Text frames of the document model: point, area and path text with their stories
// (characters, character and paragraph features), their layout (HarfBuzz over the
// machine's fonts) and their glyph outlines.
//
// A text frame is art of type TextFrame. Its record's matrix is the frame matrix (point
// and area text are set in the frame's own space, baseline along x, y up); its story is
// the record's `story`, shared between copies and replaced whole when it changes (so a
// copy or an undo step keeps the text it had). Area and path text have one member, the
// frame's path (the area's outline, or the line the text runs along), in page space;
// walks of the document do not visit it.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "qxhost/Document.h"

namespace qxhost::text {

enum class FrameKind : int32_t { Point = 0, Area = 1, OnPath = 2 };

// A tab stop of a paragraph: its position from the paragraph's left edge (points), how the
// text after the tab stands at it, and the leader (the characters that would fill the tab's
// room; kept and given back, not set as glyphs).
struct TabStop {
  double position = 0;
  int32_t alignment = 0;  // 0 left, 1 centre, 2 right, 3 on the first '.'
  std::u32string leader;
  bool operator==(const TabStop&) const = default;
};
// Where a tab stops when its paragraph sets no stop beyond it: every 36 pt.
inline constexpr double kDefaultTabInterval = 36;

// What one character looks like. A new character takes the features of the one before
// it (the story's first: the defaults).
struct CharFeatures {
  int font = -1;  // index into fonts(); -1: the default font (defaultFont())
  double size = 12;  // points
  double horizontalScale = 1, verticalScale = 1;
  double rotation = 0;  // degrees, about the glyph's origin
  double baselineShift = 0;  // points, up
  int32_t tracking = 0;  // thousandths of an em after the character
  // Kerning before the character (the story's kerning at its index): thousandths of an em
  // of the character before it (its size and horizontal scale) added to that one's advance.
  int32_t kerning = 0;
  // Automatic kerning: 0 none, 1 the font's metrics, 2 optical (set as the metrics).
  int32_t autoKernType = 1;
  // Leading: with automatic leading the paragraph's (1.2 x the size when it has none), else
  // `leading` points; a line is set the largest leading of its characters below the line
  // before it.
  bool autoLeading = true;
  double leading = 0;
  // The first-line indent of the character's paragraph (points, left-aligned text): every
  // character of a paragraph carries it, set through paragraph features.
  double firstLineIndent = 0;
  // The paragraph's start indent (points, left-aligned text): every line of the paragraph
  // starts there, its first line the first-line indent further on. Carried the same way.
  double startIndent = 0;
  // Paragraph spacing and tab stops, carried the same way: the room above the paragraph's
  // first line and below its last (points, added to the leading between paragraphs), and
  // its stops by position.
  double spaceBefore = 0, spaceAfter = 0;
  std::vector<TabStop> tabStops;
  bool fillOn = true, strokeOn = false;
  bool fillOverprint = false, strokeOverprint = false;
  doc::Paint fill{doc::Paint::Kind::Color, {0, 0, 0}, -1};  // black
  doc::Paint stroke{doc::Paint::Kind::Color, {0, 0, 0}, -1};
  double lineWidth = 1;
  // The stroke's dash and gap lengths in points, in turn; empty: a solid stroke.
  std::vector<double> lineDashes;
  double opacity = 1;
  bool underline = false;
  // OpenType features (their tags) the shaper switches on for the character, besides the
  // ones it applies by default: a ligature or an alternate glyph set by its text.
  std::vector<uint32_t> otFeatures;
  bool operator==(const CharFeatures&) const = default;
};

// Paragraph features: one set a story.
struct ParaFeatures {
  int32_t justification = 0;  // 0 left, 1 right, 2 centre
  double leading = 0;  // baseline to baseline; 0: 1.2 x the line's largest size
  bool operator==(const ParaFeatures&) const = default;
};

// The features of a story's characters, one a character, read and written by index as a
// vector's. They are kept with a gap where the last edit was, so that an edit costs its own
// size plus the characters between it and the edit before it: edits that move along the
// text (replacements one after another) shift nothing of the rest of the story.
class CharFeatureList {
 public:
  template <bool Const>
  class Iter {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = CharFeatures;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const CharFeatures*, CharFeatures*>;
    using reference = std::conditional_t<Const, const CharFeatures&, CharFeatures&>;
    using List = std::conditional_t<Const, const CharFeatureList, CharFeatureList>;
    Iter() = default;
    Iter(List* list, size_t at) : list_(list), at_(at) {}
    operator Iter<true>() const  // NOLINT: converts as a vector's iterators do
        requires(!Const) {
      return {list_, at_};
    }
    reference operator*() const { return (*list_)[at_]; }
    pointer operator->() const { return &(*list_)[at_]; }
    reference operator[](difference_type k) const { return *(*this + k); }
    Iter& operator++() { return ++at_, *this; }
    Iter& operator--() { return --at_, *this; }
    Iter operator++(int) { return {list_, at_++}; }
    Iter operator--(int) { return {list_, at_--}; }
    Iter& operator+=(difference_type k) { return at_ += static_cast<size_t>(k), *this; }
    Iter& operator-=(difference_type k) { return at_ -= static_cast<size_t>(k), *this; }
    friend Iter operator+(Iter i, difference_type k) { return i += k; }
    friend Iter operator+(difference_type k, Iter i) { return i += k; }
    friend Iter operator-(Iter i, difference_type k) { return i -= k; }
    friend difference_type operator-(const Iter& a, const Iter& b) {
      return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
    }
    friend bool operator==(const Iter& a, const Iter& b) { return a.at_ == b.at_; }
    friend auto operator<=>(const Iter& a, const Iter& b) { return a.at_ <=> b.at_; }
    size_t index() const { return at_; }

   private:
    List* list_ = nullptr;
    size_t at_ = 0;
  };
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;
  using value_type = CharFeatures;
  using size_type = size_t;

  CharFeatureList() = default;
  CharFeatureList(size_t n, const CharFeatures& f) : buf_(n, f) {}
  CharFeatureList(std::initializer_list<CharFeatures> l) : buf_(l) {}
  template <class It>
  CharFeatureList(It first, It last) : buf_(first, last) {}
  CharFeatureList(const CharFeatureList& o);
  CharFeatureList(CharFeatureList&& o) noexcept;
  CharFeatureList& operator=(const CharFeatureList& o);
  CharFeatureList& operator=(CharFeatureList&& o) noexcept;
  CharFeatureList& operator=(std::initializer_list<CharFeatures> l);

  size_t size() const { return buf_.size() - gapLen_; }
  bool empty() const { return size() == 0; }
  CharFeatures& operator[](size_t i) { return buf_[i < gapStart_ ? i : i + gapLen_]; }
  const CharFeatures& operator[](size_t i) const { return buf_[i < gapStart_ ? i : i + gapLen_]; }
  CharFeatures& at(size_t i);
  const CharFeatures& at(size_t i) const;
  CharFeatures& front() { return (*this)[0]; }
  const CharFeatures& front() const { return (*this)[0]; }
  CharFeatures& back() { return (*this)[size() - 1]; }
  const CharFeatures& back() const { return (*this)[size() - 1]; }
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size()}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

  void clear();
  void resize(size_t n) { resize(n, CharFeatures{}); }
  void resize(size_t n, const CharFeatures& f);
  void push_back(const CharFeatures& f) { insert(end(), 1, f); }
  void pop_back() { erase(end() - 1, end()); }
  void assign(size_t n, const CharFeatures& f);
  void assign(std::initializer_list<CharFeatures> l) { *this = l; }
  template <class It>
  void assign(It first, It last) {
    std::vector<CharFeatures> v(first, last);
    buf_ = std::move(v);
    gapStart_ = gapLen_ = 0;
  }
  iterator insert(const_iterator pos, size_t n, const CharFeatures& f);
  iterator insert(const_iterator pos, const CharFeatures& f) { return insert(pos, 1, f); }
  template <class It>
  iterator insert(const_iterator pos, It first, It last) {
    std::vector<CharFeatures> v(first, last);  // also when they come from this list
    return insertMoved(pos.index(), v);
  }
  iterator erase(const_iterator first, const_iterator last);
  iterator erase(const_iterator pos) { return erase(pos, pos + 1); }

  bool operator==(const CharFeatureList& o) const;

 private:
  void moveGap(size_t at);
  void widenGap(size_t n);
  iterator insertMoved(size_t at, std::vector<CharFeatures>& v);

  // size() + gapLen_ features; the ones at gapStart_ .. gapStart_ + gapLen_ hold nothing.
  std::vector<CharFeatures> buf_;
  size_t gapStart_ = 0, gapLen_ = 0;
};

// Where a story's characters stand counted in UTF-16 units (a character past U+FFFF is two),
// as the text engine's positions count: kept beside the characters, built when first asked
// and then kept up by the edits that tell it what they did, so that a position costs a walk
// over blocks of characters, not over the story (and nothing when no character takes two).
// A copy, or an edit that tells nothing, forgets it; it never takes part in comparisons.
class Utf16Positions {
 public:
  Utf16Positions() = default;
  Utf16Positions(const Utf16Positions&) {}
  Utf16Positions& operator=(const Utf16Positions&) {
    forget();
    return *this;
  }
  bool operator==(const Utf16Positions&) const { return true; }

  // The units before character `at` (clamped to the story).
  int unitsBefore(const std::u32string& chars, int at) const;
  // The character at `units`: a position between the two halves of a pair stands before the
  // pair (after it with `after`); -1 past the story.
  int pointAt(const std::u32string& chars, int units, bool after) const;

  // What an edit did, told by it: `count` characters put in at `at` (told after), the
  // characters start..end about to go (told before), or the characters left as they were.
  void inserted(const std::u32string& chars, size_t at, size_t count);
  void erasing(const std::u32string& chars, size_t start, size_t end);
  void kept() { ++revision_; }
  void forget() {
    valid_ = false;
    blocks_.clear();
    ++revision_;
  }
  // Moves with every edit told; one that moved not was told nothing.
  uint64_t revision() const { return revision_; }

 private:
  struct Block {
    size_t length = 0, pairs = 0;
  };
  void ensure(const std::u32string& chars) const;
  void split(const std::u32string& chars, size_t k, size_t from) const;
  // While no character takes two units there are no blocks, only the length.
  mutable std::vector<Block> blocks_;
  mutable bool valid_ = false;
  mutable size_t length_ = 0, pairs_ = 0;
  uint64_t revision_ = 0;
};

struct Story {
  std::u32string chars;  // '\r' or '\n' ends a paragraph, U+0003 a line within it
  CharFeatureList features;  // one a character
  ParaFeatures para;
  CharFeatures defaults;  // what text put into an empty story looks like
  Utf16Positions units;  // where the characters stand in UTF-16 units
  bool operator==(const Story&) const = default;
};

// The font text uses when its features name none: DejaVu Sans when the machine has it,
// else the first font; -1 when there is none.
int defaultFont();

// New frames at the top of the current layer's art (or as newArt places them), with an
// empty story. Point text: the baseline starts at `anchor`, running along x (orientation
// 0) or down (1, the frame matrix turned by -90 degrees). Area and path text take a copy
// of `path` (a path) as their member; path text starts at its first anchor.
HostErr newPointText(doc::Model& m, doc::PaintOrder order, doc::ArtRef prep, int orientation,
                     doc::Point anchor, doc::ArtRef& out);
HostErr newPathText(doc::Model& m, FrameKind kind, doc::PaintOrder order, doc::ArtRef prep,
                    doc::ArtRef path, doc::ArtRef& out);

HostErr frameKind(const doc::Model& m, doc::ArtRef frame, FrameKind& out);
HostErr frameMatrix(const doc::Model& m, doc::ArtRef frame, doc::Matrix& out);
// The orientation a frame was made with (0 horizontal, 1 vertical), kept in the frame's
// free-form attribute "textOrientation" so copies, undo steps and drawings keep it.
HostErr frameOrientation(const doc::Model& m, doc::ArtRef frame, int& out);
// Point text: the page point its first baseline starts at (the frame matrix's origin);
// 'PARM' for area and path text.
HostErr pointTextAnchor(const doc::Model& m, doc::ArtRef frame, doc::Point& out);
// Area and path text: the member path. Point text answers a null art.
HostErr framePath(const doc::Model& m, doc::ArtRef frame, doc::ArtRef& out);
HostErr story(const doc::Model& m, doc::ArtRef frame, Story& out);
// Sets the story (features are padded with the last one's, or the defaults, to the
// characters' length), in every frame of the frame's thread.
HostErr setStory(doc::Model& m, doc::ArtRef frame, Story s);
// The frame's story where the frame keeps it, without a copy: valid until the story next
// changes (null for art that is no text frame).
const Story* storyOf(const doc::Model& m, doc::ArtRef frame);
// Changes the frame's story through `edit` as setStory would set the changed copy, but in
// place when nothing but the frames of its thread holds the story (no undo step, copy of
// the frame or drawing being read keeps it), so that an edit costs what it changes and not
// a copy of the whole text. An edit that keeps the story's UTF-16 positions up tells them
// what it did (Utf16Positions); one that tells nothing has them built again when next asked.
HostErr editStory(doc::Model& m, doc::ArtRef frame, const std::function<void(Story&)>& edit);

// Threads: area and path frames of one document through which one story flows. The
// frames of a thread hold the same story; each sets the characters the frames before it
// leave unset, and the last one also holds what none of them sets (the overflow).
// threadFrames links `next`, a frame in no thread, after `last`, the last frame of its
// thread (or a frame in none); next's own text joins the end of the story. Point text
// does not thread ('PARM'). The thread lives in the frames' free-form attributes
// "textThread" and "textThreadAt", so copies, undo steps and drawings keep it.
HostErr threadFrames(doc::Model& m, doc::ArtRef last, doc::ArtRef next);
// The frame after / before `frame` in its thread; a null art at its ends or when the
// frame is in no thread.
HostErr nextFrame(const doc::Model& m, doc::ArtRef frame, doc::ArtRef& out);
HostErr prevFrame(const doc::Model& m, doc::ArtRef frame, doc::ArtRef& out);
// The characters start..end of the story that the frame holds (0..length when alone).
HostErr frameRange(const doc::Model& m, doc::ArtRef frame, int& start, int& end);

// One glyph as laid out: its font, size, glyph id, the character it shows and the matrix
// from the glyph's own space (points, origin on the baseline, y up) to the page.
struct PlacedGlyph {
  int font = -1;
  double size = 0;
  uint32_t glyph = 0;
  int charIndex = 0;
  doc::Matrix toPage;
};
// The glyphs of the characters the frame holds, shaped run by run with HarfBuzz (same font and
// size), lines broken at paragraph ends (and, in area text, at spaces before the area's width runs
// out; lines below the area are overflow and not set); path text follows its path (glyphs past its
// end are overflow).
std::vector<PlacedGlyph> layout(const doc::Model& m, doc::ArtRef frame);

// The lines a frame sets, in order, each with its baseline as segments in page space: point
// and area text one segment from the line's first glyph origin to the end of its last
// advance; path text one line with a segment a glyph, from its origin along the path by its
// advance. A line without glyphs (an empty paragraph) has no segment.
struct BaselineSegment {
  doc::Point start, end;
};
using SetLine = std::vector<BaselineSegment>;
std::vector<SetLine> setLines(const doc::Model& m, doc::ArtRef frame);

// What each set line holds: its characters start..end of the story (a line that a paragraph
// end or a forced line break U+0003 closes stops before that mark; a line that area text
// wraps holds the spaces it ends with) and its glyphs, `glyphCount` of layout()'s list from
// `firstGlyph`. Path text sets one line.
struct LineLayout {
  int start = 0, end = 0;
  size_t firstGlyph = 0, glyphCount = 0;
};
std::vector<LineLayout> lineLayouts(const doc::Model& m, doc::ArtRef frame);

// All a frame sets at once, as layout(), setLines() and lineLayouts() give it, with the
// characters start..end the frame holds; without a copy: the host keeps a frame's layout
// until the frame, its story or its path changes (for a frame of a thread: until anything
// changes). Art that is no text frame answers an empty layout.
struct FrameLayout {
  std::vector<PlacedGlyph> glyphs;
  int start = 0, end = 0;
  std::vector<SetLine> lines;
  std::vector<LineLayout> lineInfo;
};
std::shared_ptr<const FrameLayout> frameLayout(const doc::Model& m, doc::ArtRef frame);

// A glyph's outline contours (closed, cubic pieces, the font's own quadratics turned into
// their equal cubics) in the glyph's own space at `size` points.
std::vector<std::vector<doc::Segment>> glyphContours(int font, uint32_t glyph, double size);

// The text's outlines: a group placed above the frame with one compound path a glyph with
// ink, painted with its character's fill and stroke. The frame stays.
HostErr createOutline(doc::Model& m, doc::ArtRef frame, doc::ArtRef& group);

// The text being edited in a document: ranges of frames' stories (characters start to
// end). A document has text focus while its selection is not empty; ranges of frames that
// are gone drop out. Set by scenarios and tests (the headless host edits no text itself).
struct TextSelection {
  doc::ArtRef frame;
  int start = 0, end = 0;
};
HostErr setTextSelection(doc::Model& m, doc::DocRef d, std::vector<TextSelection> ranges);
std::vector<TextSelection> textSelection(const doc::Model& m, doc::DocRef d);

// The story as one line of text and back (for drawings); false when the text is not one.
std::string storyText(const Story& s, int32_t kind);
bool readStory(const std::string& text, Story& s, int32_t& kind);

}  // namespace qxhost::text

namespace qxhost {
class Scenario;
namespace text {
// Scenario commands "text" and "outline-text" (src/scenario/TextCommands.cpp).
void addTextCommands(Scenario& scenario);
}  // namespace text
}  // namespace qxhost
