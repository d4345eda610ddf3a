// Pathmend's text operations: Break Text Apart (into lines, words, glyphs or paragraphs,
// each piece a point text left where its glyphs were), Break Text at Insertion Point,
// Change Point Text Alignment (without moving the longest line), Remove Paragraph Breaks
// and Remove Line Breaks, and Remove Text Transforms. All text is reached through the
// host's text frame suite and the text engine's suites; an engine error is raised as
// ai::Error and objects already made stay in the document.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/ArtSuites.h"
#include "host/TextEngineSuites.h"

namespace pathmend {

extern const HostTransformArtSuite* sAITransformArt;
// Ruler (soft) coordinates to the artwork's own (hard): the engine gives baselines soft.
extern const HostHardSoftSuite* sAIHardSoft;

// ---- geometry of text frames

// The engine's frame matrix (single precision, read as doubles): it maps the frame's text
// space to the engine's page, whose y runs the other way from the artwork's.
HostRealMatrix engineFrameMatrix(HostATETextFrameRef frame);
// Its artwork form: b and c negated.
HostRealMatrix artworkForm(const HostRealMatrix& m);
HostRealPoint applyMatrix(const HostRealMatrix& m, HostRealPoint p);
// The artwork translation that moves engine-page point `from` onto `to`.
HostRealMatrix translationOnto(HostRealPoint from, HostRealPoint to);
// `m` followed by a turn of `radians` about the origin.
HostRealMatrix rotatedBy(const HostRealMatrix& m, double radians);

// ---- shape comparison

// True when B is A moved by `offset` (B's first anchor less A's, set whenever both have the
// same kind and number of contours), every anchor and handle within 0.006 points.
bool sameShapeShifted(HostArtHandle a, HostArtHandle b, HostRealPoint& offset);
// The segment whose anchor lies nearest the target among those on no taken anchor's spot
// (the first on a tie); 0 when there is none.
int32_t nearestFreeAnchor(HostRealPoint target, const HostPathSegment* segments, int32_t count,
                          const std::vector<int32_t>& taken);
// A closed member path of a compound path, as Unoutline Text lists them (one record for the
// text operations and the glyph matching).
struct SubpathEntry {
  HostArtHandle art = nullptr;
  int32_t anchorCount = 0;
  double size = 0;  // the larger side of its anchors' bounds
  bool used = false;  // set when it became part of a glyph
  std::vector<HostPathSegment> segments;  // kept by the glyph matching
};
// The compound-path members below the art, last child first; false when one is open (the
// closed ones are still listed).
bool collectCompoundMembers(HostArtHandle art, std::vector<SubpathEntry>& out);

// ---- small tests and measures

bool isTextFrame(HostArtHandle art);
// A text frame of the point-text kind.
bool isPointText(HostArtHandle art);
// One justification shared by every line of a point text: true with it in `justification`
// (untouched without a line); false when a line differs or the art is no point text.
bool pointTextAlignment(HostArtHandle art, int32_t& justification);
// The origin, in the frame's text space, of the first glyph of the first run that holds
// one, lines and runs in order; (0, 0) without a frame or a glyph.
HostRealPoint textGlyphBounds(HostArtHandle art);
// The first glyph's ID by the same walk; 0 without one.
uint32_t firstGlyphId(HostArtHandle art);
// The glyphs of the frame's first line; 0 without a frame.
int32_t firstLineGlyphCount(HostArtHandle art);
// The first glyph origin (text space) of the line whose baseline runs farthest, the first
// such line on a tie; (-99999, 0) without a frame or a glyph.
HostRealPoint longestLineFirstGlyphOrigin(HostArtHandle art);

// The selected text frames: any, and any of the point-text kind.
void selectionTextKinds(bool& hasTextFrame, bool& hasPointText);

// ---- the per-line data of a frame

struct TextLineData {
  std::vector<HostATETextRangeRef> lines;  // counted: released by the destructor
  std::vector<std::vector<uint32_t>> glyphIds;
  std::vector<std::vector<HostRealPoint>> origins;  // engine page positions
  std::vector<std::vector<HostRealMatrix>> runMatrices;  // the run matrix of each glyph
  std::vector<std::pair<int32_t, int32_t>> ranges;  // each line's start and end
  TextLineData() = default;
  TextLineData(const TextLineData&) = delete;
  TextLineData& operator=(const TextLineData&) = delete;
  ~TextLineData();
};
void collectTextLineData(HostATETextFrameRef frame, TextLineData& out);

// A piece of a frame's text, start and end character positions.
struct TextPiece {
  int32_t start = 0, end = 0;
};
// One new point text a piece, below the source, in place of the piece's glyphs.
void buildPieceFrames(HostArtHandle source, const HostRealMatrix& frameMatrix,
                      const std::vector<TextPiece>& pieces, const TextLineData& data,
                      std::vector<HostArtHandle>& out);

// ---- the operations on one object

// Modes of Break Text Apart.
inline constexpr int32_t kBreakLines = 0, kBreakWords = 1, kBreakGlyphs = 2, kBreakParagraphs = 3;
bool breakTextFrame(HostArtHandle art, int32_t mode, std::vector<HostArtHandle>& made);
// Justification: 0 left, 1 right, 2 centre.
bool changeFrameAlignment(HostArtHandle art, int32_t justification);
void splitTextFrameAt(HostArtHandle art, int32_t position, std::vector<HostArtHandle>& made);
void splitTextFrameAtRange(HostArtHandle art, int32_t start, int32_t end,
                           std::vector<HostArtHandle>& made);
bool resetTextFrameTransform(HostArtHandle art);
bool removeHorizontalScaling(HostArtHandle art);
bool normalizeHorizontalScaling(HostArtHandle art);

// The common scale of per-character horizontal scales: the value at which a run of sorted
// neighbours within 1e-5 first grows longer than every earlier run (the smallest value
// when no two are that close), and the number of such runs.
double commonScale(std::vector<double> values, int32_t& runs);

// ---- the operations on the selection (their counts of changed objects)

int32_t breakText(int32_t mode);
int32_t changePointTextAlignment(int32_t justification);
// Horizontal scaling: 0 kept, 1 removed, 2 normalised.
int32_t removeTextTransforms(int32_t mode);
// The text being edited split at the cursor or around its selection; the split part alone
// selected with `selectSplitPart`. Answers the new objects' count.
int32_t breakTextAtInsertionPoint(bool selectSplitPart);

// The first font of the run's character inspector as a host font key; false when the run
// lists none or its key cannot be had.
bool firstInspectedFont(HostATETextRangeRef run, HostFontKey& key);

// ---- paragraph and line breaks

// Every occurrence of `search` within the range replaced by `replacement`; the range still
// covers the same text afterwards. Answers the replacements made.
int32_t replaceAllInRange(HostATETextRangeRef range, const std::u16string& search,
                          const std::u16string& replacement);
// The same through the document's find object, whose replace-all state is kept.
int32_t replaceAllInRange(HostATETextRangeRef range, HostATEFindRef find,
                          const std::u16string& search, const std::u16string& replacement);
void removeParagraphBreaksInRange(HostATETextRangeRef range, bool retainDoubleBreaks,
                                  bool removeTrailing);
void removeLineBreaksInRange(HostATETextRangeRef range, bool removeTrailing);
void removeParagraphBreaksInFrame(HostArtHandle frame, bool retainDoubleBreaks);
void removeLineBreaksInFrame(HostArtHandle frame);
// The edited text's first range, or else the selected text frames. Answer the ranges or
// frames edited.
int32_t removeParagraphBreaks(bool retainDoubleBreaks);
int32_t removeLineBreaks();

}  // namespace pathmend
