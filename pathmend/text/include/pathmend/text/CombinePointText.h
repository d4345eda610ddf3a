// Combine Point Text: separate point texts that sit on one baseline become one line of one
// object, their gaps kept as spaces, tracking and (with Retain Spacing) kerning, raised
// fragments as baseline shifts; lines stacked below one another with one alignment become
// the paragraphs of one object. Mirrored objects end mirrored. Engine errors are raised as
// ai::Error; changes made before one stay (the host's undo groups the run).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/ArtSuites.h"
#include "host/TextEngineSuites.h"

namespace pathmend {

// "No value", and the row position of a piece while it moves between rows.
inline constexpr double kNoValue = 999999;

// A copy of one tab stop of a text: position (points from the paragraph's left edge),
// alignment (0 left, 1 centre, 2 right, 3 on the point) and leader.
struct PieceTabStop {
  double position = 0;
  int32_t alignment = 0;
  std::u16string leader;
  bool operator==(const PieceTabStop&) const = default;
};

struct PointPiece {
  HostArtHandle art = nullptr;
  HostRealMatrix matrix{1, 0, 0, 1, 0, 0};  // the engine's form
  bool mirrored = false;
  int32_t justification = 0;
  std::vector<double> firstLineIndents;
  std::vector<double> trailingTracking;  // points, per line
  std::vector<PieceTabStop> tabStops;  // single-line pieces, with their leaders
  bool leadersCleared = false;
  int32_t glyphCount = 0, characterCount = 0;
  double fontSize = 0;
  double angle = 0, skew = 0;
  HostRealPoint reference{0, 0};
  HostRealPoint groupPosition{0, 0};
  double width = 0;
  double rowX = 0;
  double firstGlyphOffset = 0;
  double firstRunFontSize = 0, lastRunFontSize = 0;
  double firstRunHorizontalScale = 1, lastRunHorizontalScale = 1;
  double firstRunSpacePt = kNoValue, firstRunSpaceEm = kNoValue;
  double lastRunSpacePt = kNoValue, lastRunSpaceEm = kNoValue;
  double addedBaselineShift = 0;
  int32_t firstRunTracking = 0, lastRunTracking = 0;
  int32_t spacesBefore = 0, spacesAfter = 0;
  bool assigned = false;
  int32_t lineCount = 1;
  double lastLineFontSize = 0;
  HostRealPoint lastLineEnd{0, 0}, lastLineEndInGroup{0, 0};
};

struct TextRow {
  std::vector<PointPiece*> pieces;  // by rowX
  std::vector<double> gaps, gapsEm;
  double y = 0, lastY = 0;
  double skew = 0;
  double left = 0, right = 0;
  int32_t spaceTracking = 0;
  double fontSize = 0, lastLineFontSize = 0;
  int32_t glyphCount = 0;
  bool consumed = false, used = false, multiLine = false;
};

struct RotationGroup {
  double angle = 0;
  std::vector<PointPiece*> singles, multis;
  std::vector<TextRow> rows;
};

// ---- the rules of the join, on records alone

// The matrix shows the text mirrored: a and d of opposite signs when both are clear of 0,
// else b and c of one sign.
bool isMirroredMatrix(const HostRealMatrix& m);
// Pieces into rotation groups (the group of angle 0 first when there is one); every piece
// gets its groupPosition. Pieces left alone in no group are in `leftOver`.
void formRotationGroups(std::vector<PointPiece*> pieces, std::vector<RotationGroup>& groups,
                        std::vector<PointPiece*>& leftOver);
// The rows of a group's single-line pieces, top first, close rows merged (consumed rows
// stay in the list, marked).
void formRows(RotationGroup& group);
// The rows before sorting and merging: the first unassigned piece opens a row and every later
// unassigned piece within 0.15 of its height, in its orientation and mirroring, joins it.
// By a scan of every later piece, and by a height index (the same rows in the same order).
std::vector<TextRow> rowsByScan(const std::vector<PointPiece*>& pieces);
std::vector<TextRow> rowsByIndex(const std::vector<PointPiece*>& pieces);
void mergeCloseRows(std::vector<TextRow>& rows);
// May row B be merged into row A.
bool rowsCanMerge(const TextRow& a, const TextRow& b, double maxDistance);
// The typical gap (em/1000) of a row's gaps.
double typicalGap(const std::vector<double>& gapsEm);
// The row tracking from the gaps after one-glyph pieces without spaces (rounded em/1000).
int32_t rowTracking(std::vector<int32_t> values);
// A space count from its exact value: halves up, never below 0.
int32_t spaceCount(double exact);
// Gaps, space marks, row tracking and space counts of a row whose pieces are in place.
void measureRowSpacing(TextRow& row);

// ---- paragraph blocks: rows of a group stacked below one another

// Tests of row B against row A, B's positions carried to A's height along the slanted
// vertical (t = tan(pi/2 - A.skew) x (A.y - B.y)).
bool rightEdgesAligned(const TextRow& a, const TextRow& b);
bool centresAligned(const TextRow& a, const TextRow& b);
bool bothEdgesAligned(const TextRow& a, const TextRow& b);
bool extentsOverlap(const TextRow& a, const TextRow& b);
// Each multi-line piece of the group becomes a row of its own (top first again), unless a
// row of the group lies between its first and last line.
void addMultiLineRows(RotationGroup& group);
// Block alignment: 0 left, 1 right, 2 centre.
struct ParagraphBlock {
  std::vector<TextRow*> members;
  int32_t alignment = 0;
  std::vector<double> indents, leadings;
  HostRealPoint move{0, 0};
};
// The blocks of a group's rows (top first, consumed rows and rows without pieces left out):
// members gathered below each opening row, the alignment chosen, members that do not fit it
// dropped, indents and leadings worked out. Blocks of one member are not listed.
std::vector<ParagraphBlock> formParagraphBlocks(std::vector<TextRow>& rows, double groupAngle);
// The space after the row's last paragraph and before its first (a single-line row: its
// whole text) set to `value` when it is set uniformly and differs.
void setRowSpaceAfter(const TextRow& row, double value);
void setRowSpaceBefore(const TextRow& row, double value);
// Leading from a baseline distance along the slanted vertical, to the tenth when within
// 0.002 of it.
double blockLeading(double distance, double skew);
// The spacing between two stacked members: `after` (below the upper one's last paragraph)
// and `before` (above the lower one's first) keep their sum within the room the leading
// leaves above 1.2 x the upper font size; the leading gives up what the spacing takes, so
// leading and spacing together keep the baseline distance.
struct MemberSpacing {
  double leading, after, before;
};
MemberSpacing fitMemberSpacing(double leading, double fontSize, double after, double before);
// Tab stops added to a list (one a position: a stop at a held position replaces it; the
// list stays in position order).
void addTabStop(std::vector<PieceTabStop>& stops, const PieceTabStop& stop);

// ---- the operation

int32_t combinePointFrames(const std::vector<HostArtHandle>& art, bool retainSpacing);
int32_t combinePointTextInSet(HostArtSet set, bool retainSpacing);
// On the selection when there is one (locked art left out), else on the whole document
// (locked art only with `affectLockedItems`, the "AffectLockedItems" preference); undo name
// "Combine Point Text" when any object was merged. Answers the objects merged into others.
int32_t runCombinePointText(bool retainSpacing, bool affectLockedItems);
// Scales the object's x by -1 (twice restores it).
void flipTextHorizontally(HostArtHandle art);

}  // namespace pathmend
