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

#include <functional>
#include <memory>
#include <string>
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

struct Story {
  std::u32string chars;  // '\r' or '\n' ends a paragraph, U+0003 a line within it
  std::vector<CharFeatures> features;  // one a character
  ParaFeatures para;
  CharFeatures defaults;  // what text put into an empty story looks like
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
// a copy of the whole text.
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
