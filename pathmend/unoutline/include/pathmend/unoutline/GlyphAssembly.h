// How Unoutline Text's one-glyph texts are grouped before they are joined: glyphs of one
// rotation form a group, glyphs of one baseline a line, smaller glyphs just above or below a
// line join it with a baseline shift, and the gaps along a line give its spaces and tracking.
// Everything here is taken from the placed glyphs' geometry alone.
#pragma once

#include <cstdint>
#include <vector>

#include "pathmend/unoutline/UnoutlineText.h"

namespace pathmend {

// Glyphs on one baseline of a group, sorted by `lineX`.
struct GlyphLine {
  std::vector<PlacedGlyph> glyphs;
  std::vector<double> gaps;  // after each glyph but the last, in points
  std::vector<double> gapsEm;  // the same in thousandths of an em
  double baseline = 0;
  double slantAngle = 0;
  double left = 0, right = 0;
  int32_t tracking = 0;  // thousandths of an em
  double meanFontSize = 0;
  bool merged = false;
  bool inParagraph = false;
};

// The placed glyphs that share one rotation.
struct AngleGroup {
  double angle = 0;
  HostRealPoint centre{};
  std::vector<PlacedGlyph> glyphs;
  std::vector<GlyphLine> lines;
};

inline constexpr double kSameAngle = 0.0018;
inline constexpr double kMergedMark = 999999.0;

// The groups in the order made: the horizontal group first when it holds any glyph, then one
// group per rotation shared by three glyphs or more (a rotated glyph left alone or with one
// other of its rotation makes a group of one). Each glyph's `lineAnchor` is set.
std::vector<AngleGroup> formAngleGroups(std::vector<PlacedGlyph> glyphs);

// The first glyph of the group not yet in a line, or -1.
int32_t firstUnplacedGlyph(const AngleGroup& group);

// Lines of the group by baseline (within 0.15 of the opening glyph) and orientation, top
// line first.
void formLines(AngleGroup& group);
// The same lines found by trying every later glyph for each line (quadratic in the lines).
void formLinesByScan(AngleGroup& group);

// Whether line B may be merged into line A as raised or lowered glyphs, B's baseline being at
// most `maxDistance` from A's.
bool canMergeLineInto(const GlyphLine& a, const GlyphLine& b, double maxDistance);

// Merges superscript and subscript lines into their neighbours; merged lines stay, marked.
void mergeLines(AngleGroup& group);

// The line's gaps, its spaces (`spacesBefore` / `spacesAfter` of its glyphs) and tracking.
void measureLineSpacing(GlyphLine& line);

// Joins the line's texts into its first glyph's text (the others are deleted) with the
// line's spaces, tracking and baseline shifts, kerned so that every glyph stays in place.
void joinGlyphLine(GlyphLine& line, double groupAngle);

// How the lines below a line join it as paragraphs of one text: the members (indices into
// the group's lines, the opening line first), their alignment, each member's first-line
// indent (left alignment only), the leading above each member after the first, the number
// of indented members and the offset along the group's baseline that puts the text back.
enum class ParagraphAlignment : int32_t { Left = 0, Right = 1, Centre = 2 };
struct ParagraphPlan {
  std::vector<size_t> members;
  ParagraphAlignment alignment = ParagraphAlignment::Left;
  std::vector<double> indents;  // one a member
  std::vector<double> leadings;  // one a member: the distance from it to the next line
  int32_t indented = 0;
  double offset = 0;
};

// The paragraph that line `k` of the group opens; no members when no later line joins it.
ParagraphPlan planParagraph(const AngleGroup& group, size_t k);

// Joins the group's lines (each already one text) into paragraphs of one text, with their
// leading, alignment and first-line indents, each glyph staying where it was.
void joinParagraphs(AngleGroup& group);

// Joins Unoutline Text's placed glyphs into one text per line, and lines stacked below one
// another into paragraphs.
void assembleGlyphs(std::vector<PlacedGlyph>& placed);

// Comparisons of two lines, K's slanted vertical carried to L's baseline.
bool extentsOverlap(const GlyphLine& k, const GlyphLine& l);
bool bothEdgesAligned(const GlyphLine& k, const GlyphLine& l);
bool centresAligned(const GlyphLine& k, const GlyphLine& l);
bool rightEdgesAligned(const GlyphLine& k, const GlyphLine& l);

}  // namespace pathmend
