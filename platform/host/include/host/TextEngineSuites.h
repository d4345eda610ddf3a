// The text engine's suites ("ATE ..."), the bridge between the text engine and the host's
// paint ("AIATE Paint Suite"), the text utilities and text frames (fonts: host/FontSuites.h).
// The suites below with named positions are built (text frames, ranges, runs, paragraphs,
// stories, character and paragraph features, application paints); every other position
// answers hosterr::kUnimplemented and the call is logged. Opaque tables have 32 positions;
// give a position a name and type when it is built.
//
// Text engine objects (frames, ranges, iterators, features, paints) are counted: each one
// a call hands out carries one count for the caller, AddRef adds one and Release drops
// one; a released object answers hosterr::kBadParameter.
#pragma once

#include "host/DictionarySuites.h"
#include "host/FontSuites.h"
#include "host/Notifiers.h"
#include "host/PaintRecords.h"
#include "host/SuiteCommon.h"

struct HostATETextFrameRec;
using HostATETextFrameRef = HostATETextFrameRec*;
struct HostATETextRangeRec;
using HostATETextRangeRef = HostATETextRangeRec*;
struct HostATETextRunsIteratorRec;
using HostATETextRunsIteratorRef = HostATETextRunsIteratorRec*;
struct HostATEParagraphsIteratorRec;
using HostATEParagraphsIteratorRef = HostATEParagraphsIteratorRec*;
struct HostATEParagraphRec;
using HostATEParagraphRef = HostATEParagraphRec*;
struct HostATEStoryRec;
using HostATEStoryRef = HostATEStoryRec*;
struct HostATECharFeaturesRec;
using HostATECharFeaturesRef = HostATECharFeaturesRec*;
struct HostATEParaFeaturesRec;
using HostATEParaFeaturesRef = HostATEParaFeaturesRec*;
struct HostATETabStopRec;
using HostATETabStopRef = HostATETabStopRec*;
struct HostATETabStopsRec;
using HostATETabStopsRef = HostATETabStopsRec*;
struct HostATETabStopsIteratorRec;
using HostATETabStopsIteratorRef = HostATETabStopsIteratorRec*;
struct HostATEApplicationPaintRec;
using HostATEApplicationPaintRef = HostATEApplicationPaintRec*;
struct HostATETextLinesIteratorRec;
using HostATETextLinesIteratorRef = HostATETextLinesIteratorRec*;
struct HostATETextLineRec;
using HostATETextLineRef = HostATETextLineRec*;
struct HostATEArrayLineRec;
using HostATEArrayLineRef = HostATEArrayLineRec*;
struct HostATEGlyphRunsIteratorRec;
using HostATEGlyphRunsIteratorRef = HostATEGlyphRunsIteratorRec*;
struct HostATEGlyphRunRec;
using HostATEGlyphRunRef = HostATEGlyphRunRec*;
struct HostATECharInspectorRec;
using HostATECharInspectorRef = HostATECharInspectorRec*;
struct HostATEArrayRealRec;
using HostATEArrayRealRef = HostATEArrayRealRec*;
struct HostATEArrayBoolRec;
using HostATEArrayBoolRef = HostATEArrayBoolRec*;
struct HostATEArrayArrayRealRec;
using HostATEArrayArrayRealRef = HostATEArrayArrayRealRec*;
struct HostATEDocumentTextResourcesRec;
using HostATEDocumentTextResourcesRef = HostATEDocumentTextResourcesRec*;
struct HostATEFindRec;
using HostATEFindRef = HostATEFindRec*;
struct HostATEArrayFontRec;
using HostATEArrayFontRef = HostATEArrayFontRec*;

// The text engine's matrix of a frame: the frame matrix (a, b, c, d, tx, ty) with b and c
// negated (the engine's y runs down), in single precision.
struct HostATEMatrix {
  float a, b, c, d, tx, ty;
};

namespace hosttextframe {
inline constexpr int32_t kPoint = 0;
inline constexpr int32_t kArea = 1;  // text in a path
inline constexpr int32_t kOnPath = 2;  // text along a path
}  // namespace hosttextframe

// ---- "AI Text Frame Suite" 4
struct HostTextFrameSuite {
  static constexpr const char* kName = host::suite::kTextFrame;
  static constexpr int32_t kVersion = 4;
  // orientation 0 horizontal, 1 vertical; paint orders as the Art suite's NewArt.
  HostErr (*NewPointText)(int16_t paintOrder, HostArtHandle prep, int32_t orientation,
                          HostRealPoint anchor, HostArtHandle* newFrame);  // 0
  HostErr (*NewInPathText)(int16_t paintOrder, HostArtHandle prep, int32_t orientation,
                           HostArtHandle path, HostArtHandle* newFrame);  // 1
  HostErr (*NewOnPathText)(int16_t paintOrder, HostArtHandle prep, int32_t orientation,
                           HostArtHandle path, HostArtHandle* newFrame);  // 2
  HostErr (*GetType)(HostArtHandle frame, int32_t* type);  // 3 (hosttextframe::)
  HostErr (*GetPathObject)(HostArtHandle frame, HostArtHandle* path);  // 4 (null: point text)
  HostErr (*GetATETextRange)(HostArtHandle frame, HostATETextRangeRef* range);  // 5
  HostErr (*GetATETextFrame)(HostArtHandle frame, HostATETextFrameRef* engineFrame);  // 6
  // A group of the glyphs' outlines above the frame (the frame stays).
  HostErr (*CreateOutline)(HostArtHandle frame, HostArtHandle* outline);  // 7
  // The frame its story flows on into: null at a thread's last frame (and for a frame in
  // no thread); GetPrevFrame the one it flows in from, null at the first.
  HostErr (*GetNextFrame)(HostArtHandle frame, HostArtHandle* next);  // 8
  HostErr (*GetPrevFrame)(HostArtHandle frame, HostArtHandle* prev);  // 9
  // The orientation the frame was made with: 0 horizontal, 1 vertical.
  HostErr (*GetOrientation)(HostArtHandle frame, int32_t* orientation);  // 10
  // Point text: where its first baseline starts, in artwork coordinates ('PARM' for area
  // and path text).
  HostErr (*GetPointTextAnchor)(HostArtHandle frame, HostRealPoint* anchor);  // 11
  HostProc unbuilt[20];  // 12-31
};
static_assert(sizeof(HostTextFrameSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostTextFrameSuite, CreateOutline) == 7 * sizeof(void*));
static_assert(offsetof(HostTextFrameSuite, GetNextFrame) == 8 * sizeof(void*));
static_assert(offsetof(HostTextFrameSuite, GetPrevFrame) == 9 * sizeof(void*));
static_assert(offsetof(HostTextFrameSuite, GetPointTextAnchor) == 11 * sizeof(void*));

// ---- "AIATE Paint Suite" 3
struct HostTextEnginePaintSuite {
  static constexpr const char* kName = host::suite::kAIATEPaint;
  static constexpr int32_t kVersion = 3;
  HostErr (*GetAIColor)(HostATEApplicationPaintRef paint, HostColor* color);  // 0
  // Grey, four-colour, three-colour and custom colours; others answer 'PARM'.
  HostErr (*GetATEApplicationPaint)(const HostColor* color,
                                    HostATEApplicationPaintRef* paint);  // 1
  // The characters' transparency ("Opacity", a real) into / out of a dictionary.
  HostErr (*GetTransparencyAttrs)(HostATECharFeaturesRef features,
                                  HostDictionaryRef attrs);  // 2
  HostErr (*SetTransparencyAttrs)(HostDictionaryRef attrs,
                                  HostATECharFeaturesRef features);  // 3
  HostProc unbuilt[28];  // 4-31
};
static_assert(sizeof(HostTextEnginePaintSuite) == 32 * sizeof(HostProc));

// The counted-object positions every text engine suite below starts with.
#define QX_HOST_ATE_COUNTED(Ref)         \
  HostErr (*AddRef)(Ref object); /* 0 */ \
  HostErr (*Release)(Ref object) /* 1 */

// ---- "ATE TextFrame Suite" 101
struct HostATETextFrameSuite {
  static constexpr const char* kName = host::suite::kATETextFrame;
  static constexpr int32_t kVersion = 101;
  QX_HOST_ATE_COUNTED(HostATETextFrameRef);
  HostErr (*GetTextRange)(HostATETextFrameRef frame, HostBool includeOverflow,
                          HostATETextRangeRef* range);  // 2
  HostErr (*GetMatrix)(HostATETextFrameRef frame, HostATEMatrix* matrix);  // 3
  HostErr (*GetType)(HostATETextFrameRef frame, int32_t* type);  // 4
  HostErr (*GetStory)(HostATETextFrameRef frame, HostATEStoryRef* story);  // 5
  // The lines the frame sets, first to last.
  HostErr (*GetTextLinesIterator)(HostATETextFrameRef frame,
                                  HostATETextLinesIteratorRef* lines);  // 6
  HostProc unbuilt[25];  // 7-31
};
static_assert(offsetof(HostATETextFrameSuite, GetTextLinesIterator) == 6 * sizeof(void*));

// ---- Set lines: "ATE TextLinesIterator Suite" 1 over a frame's lines, "ATE TextLine Suite"
// 2 (one line), "ATE ArrayLine Suite" 1 (its baseline as segments). The baselines are given
// as the rulers show them (soft coordinates: the Hard Soft suite's HardenPoint gives the
// artwork's own); point and area text one segment a line from its first glyph's origin to
// the end of its last advance, path text one segment a glyph along the path; a line without
// glyphs has an empty array. The lines are those of the frame as it was when asked for.
struct HostATELine {
  HostRealPoint start, end;
};
struct HostATETextLinesIteratorSuite {
  static constexpr const char* kName = host::suite::kATETextLinesIterator;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATETextLinesIteratorRef);
  HostErr (*IsDone)(HostATETextLinesIteratorRef lines, HostBool* done);  // 2
  HostErr (*Next)(HostATETextLinesIteratorRef lines);  // 3
  HostErr (*Item)(HostATETextLinesIteratorRef lines, HostATETextLineRef* line);  // 4
  HostProc unbuilt[27];  // 5-31
};
static_assert(sizeof(HostATETextLinesIteratorSuite) == 32 * sizeof(HostProc));
struct HostATETextLineSuite {
  static constexpr const char* kName = host::suite::kATETextLine;
  static constexpr int32_t kVersion = 2;
  QX_HOST_ATE_COUNTED(HostATETextLineRef);
  HostErr (*GetBaselines)(HostATETextLineRef line, HostATEArrayLineRef* baselines);  // 2
  // The line's glyphs in runs, first to last.
  HostErr (*GetGlyphRunsIterator)(HostATETextLineRef line,
                                  HostATEGlyphRunsIteratorRef* runs);  // 3
  // The characters the line holds: a line that a paragraph end or a forced line break
  // (U+0003) closes stops before that mark; a wrapped line holds the spaces it ends with.
  HostErr (*GetTextRange)(HostATETextLineRef line, HostATETextRangeRef* range);  // 4
  HostProc unbuilt[27];  // 5-31
};
static_assert(sizeof(HostATETextLineSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostATETextLineSuite, GetTextRange) == 4 * sizeof(void*));

// ---- Glyph runs: "ATE GlyphRunsIterator Suite" 1 over a line's runs, "ATE GlyphRun Suite"
// 1 (one run: neighbouring glyphs of one font, size and character rotation). Origins are in
// the frame's text space (the engine's: y runs down), mapped to the engine's page by the
// frame's matrix; the run's matrix is its characters' rotation in the engine's form. A run
// is the line as it was set when the line was asked for.
struct HostATEGlyphRunsIteratorSuite {
  static constexpr const char* kName = host::suite::kATEGlyphRunsIterator;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATEGlyphRunsIteratorRef);
  HostErr (*IsDone)(HostATEGlyphRunsIteratorRef runs, HostBool* done);  // 2
  HostErr (*Next)(HostATEGlyphRunsIteratorRef runs);  // 3
  HostErr (*Item)(HostATEGlyphRunsIteratorRef runs, HostATEGlyphRunRef* run);  // 4
  HostProc unbuilt[27];  // 5-31
};
static_assert(sizeof(HostATEGlyphRunsIteratorSuite) == 32 * sizeof(HostProc));
struct HostATEGlyphRunSuite {
  static constexpr const char* kName = host::suite::kATEGlyphRun;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATEGlyphRunRef);
  HostErr (*GetSize)(HostATEGlyphRunRef run, int32_t* glyphs);  // 2
  HostErr (*GetCharacterCount)(HostATEGlyphRunRef run, int32_t* characters);  // 3
  // `count` gets the run's glyph count also when `capacity` is too small ('PARM', nothing
  // written); a null buffer asks only for the count.
  HostErr (*GetGlyphIDs)(HostATEGlyphRunRef run, uint32_t* ids, int32_t capacity,
                         int32_t* count);  // 4
  HostErr (*GetOrigins)(HostATEGlyphRunRef run, HostRealPoint* origins, int32_t capacity,
                        int32_t* count);  // 5
  HostErr (*GetMatrix)(HostATEGlyphRunRef run, HostATEMatrix* matrix);  // 6
  // The features the run's characters share.
  HostErr (*GetCharFeatures)(HostATEGlyphRunRef run, HostATECharFeaturesRef* features);  // 7
  HostErr (*GetTextRange)(HostATEGlyphRunRef run, HostATETextRangeRef* range);  // 8
  HostProc unbuilt[23];  // 9-31
};
static_assert(sizeof(HostATEGlyphRunSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostATEGlyphRunSuite, GetTextRange) == 8 * sizeof(void*));
struct HostATEArrayLineSuite {
  static constexpr const char* kName = host::suite::kATEArrayLine;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATEArrayLineRef);
  HostErr (*GetSize)(HostATEArrayLineRef array, int32_t* size);  // 2
  HostErr (*Item)(HostATEArrayLineRef array, int32_t index, HostATELine* line);  // 3
  HostProc unbuilt[28];  // 4-31
};
static_assert(sizeof(HostATEArrayLineSuite) == 32 * sizeof(HostProc));
static_assert(sizeof(HostATETextFrameSuite) == 32 * sizeof(HostProc));

// ---- "ATE TextRange Suite" 1: a range [start, end) of a story's characters
struct HostATETextRangeSuite {
  static constexpr const char* kName = host::suite::kATETextRange;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATETextRangeRef);
  HostErr (*GetSize)(HostATETextRangeRef range, int32_t* size);  // 2
  HostErr (*GetStart)(HostATETextRangeRef range, int32_t* start);  // 3
  HostErr (*GetEnd)(HostATETextRangeRef range, int32_t* end);  // 4
  // 'PARM' unless 0 <= start <= end <= the story's length.
  HostErr (*SetRange)(HostATETextRangeRef range, int32_t start, int32_t end);  // 5
  HostErr (*GetStory)(HostATETextRangeRef range, HostATEStoryRef* story);  // 6
  HostErr (*GetTextRuns)(HostATETextRangeRef range, HostATETextRunsIteratorRef* runs);  // 7
  HostErr (*GetParagraphs)(HostATETextRangeRef range,
                           HostATEParagraphsIteratorRef* paragraphs);  // 8
  // The features all characters of the range share (the others unassigned).
  HostErr (*GetUniqueCharFeatures)(HostATETextRangeRef range,
                                   HostATECharFeaturesRef* features);  // 9
  HostErr (*GetUniqueLocalCharFeatures)(HostATETextRangeRef range,
                                        HostATECharFeaturesRef* features);  // 10
  // Set: unassigned features go back to the story's defaults; ReplaceOrAdd: they stay.
  HostErr (*SetLocalCharFeatures)(HostATETextRangeRef range,
                                  HostATECharFeaturesRef features);  // 11
  HostErr (*ReplaceOrAddLocalCharFeatures)(HostATETextRangeRef range,
                                           HostATECharFeaturesRef features);  // 12
  HostErr (*GetUniqueParaFeatures)(HostATETextRangeRef range,
                                   HostATEParaFeaturesRef* features);  // 13
  HostErr (*SetLocalParaFeatures)(HostATETextRangeRef range,
                                  HostATEParaFeaturesRef features);  // 14
  // UTF-16 text; `length` gets the range's length in units, also when the buffer is too
  // small ('PARM', nothing written).
  HostErr (*GetContents)(HostATETextRangeRef range, char16_t* buffer, int32_t capacity,
                         int32_t* length);  // 15
  // New text after / before the range, which grows over it; it looks like its neighbour.
  HostErr (*InsertAfter)(HostATETextRangeRef range, const char16_t* text, int32_t length);  // 16
  HostErr (*InsertBefore)(HostATETextRangeRef range, const char16_t* text,
                          int32_t length);  // 17
  HostErr (*Remove)(HostATETextRangeRef range);  // 18 (the range becomes empty)
  HostErr (*Clone)(HostATETextRangeRef range, HostATETextRangeRef* copy);  // 19
  // Whether the frame sets the range's characters as one glyph, no more and no less (a
  // ligature's characters together; a character set as no glyph is not one).
  HostErr (*MapsToSingleGlyph)(HostATETextRangeRef range, HostBool* single);  // 20
  // The range becomes the text being edited in its document, alone or beside the ranges
  // already selected.
  HostErr (*Select)(HostATETextRangeRef range, HostBool addToSelection);  // 21
  // The character features of the range's characters, one entry a character (Char
  // Inspector suite).
  HostErr (*GetCharInspector)(HostATETextRangeRef range,
                              HostATECharInspectorRef* inspector);  // 22
  // The glyph `glyph` of `font` set after the range by its ID, the range growing over it:
  // `text` and the OpenType feature tags `features` are the characters that set it (as the
  // Font suite's GetGlyphTextAndFeatures reports them); with no text the host finds them.
  // The new characters look like their neighbour, in `font` with those features. 'PARM'
  // (the story left as it was) when they would not set that glyph alone.
  HostErr (*InsertGlyphAfter)(HostATETextRangeRef range, HostFontKey font, uint32_t glyph,
                              const char16_t* text, int32_t length, const uint32_t* features,
                              int32_t featureCount);  // 23
  HostProc unbuilt[8];  // 24-31
};
static_assert(sizeof(HostATETextRangeSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostATETextRangeSuite, Clone) == 19 * sizeof(void*));
static_assert(offsetof(HostATETextRangeSuite, Select) == 21 * sizeof(void*));

// ---- Iterators: over the runs of equal character features of a range, and over the
// paragraphs a range touches.
struct HostATETextRunsIteratorSuite {
  static constexpr const char* kName = host::suite::kATETextRunsIterator;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATETextRunsIteratorRef);
  HostErr (*IsDone)(HostATETextRunsIteratorRef runs, HostBool* done);  // 2
  HostErr (*Next)(HostATETextRunsIteratorRef runs);  // 3
  HostErr (*Item)(HostATETextRunsIteratorRef runs, HostATETextRangeRef* range);  // 4
  HostProc unbuilt[27];  // 5-31
};
static_assert(sizeof(HostATETextRunsIteratorSuite) == 32 * sizeof(HostProc));

struct HostATEParagraphsIteratorSuite {
  static constexpr const char* kName = host::suite::kATEParagraphsIterator;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATEParagraphsIteratorRef);
  HostErr (*IsDone)(HostATEParagraphsIteratorRef paragraphs, HostBool* done);  // 2
  HostErr (*Next)(HostATEParagraphsIteratorRef paragraphs);  // 3
  HostErr (*Item)(HostATEParagraphsIteratorRef paragraphs, HostATEParagraphRef* paragraph);  // 4
  HostProc unbuilt[27];  // 5-31
};
static_assert(sizeof(HostATEParagraphsIteratorSuite) == 32 * sizeof(HostProc));

struct HostATEParagraphSuite {
  static constexpr const char* kName = host::suite::kATEParagraph;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATEParagraphRef);
  HostErr (*GetTextRange)(HostATEParagraphRef paragraph, HostATETextRangeRef* range);  // 2
  HostProc unbuilt[29];  // 3-31
};
static_assert(sizeof(HostATEParagraphSuite) == 32 * sizeof(HostProc));

// ---- "ATE Story Suite" 1: a frame's whole text. Reflow is counted: text set while it is
// suspended is laid out when it resumes (the layout is always made when asked for).
struct HostATEStorySuite {
  static constexpr const char* kName = host::suite::kATEStory;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATEStoryRef);
  HostErr (*SuspendReflow)(HostATEStoryRef story);  // 2
  HostErr (*ResumeReflow)(HostATEStoryRef story);  // 3
  HostErr (*GetTextRange)(HostATEStoryRef story, HostATETextRangeRef* range);  // 4
  // The kerning before the character at `index` (thousandths of an em of the character
  // before it, added to that one's advance); 'PARM' unless 0 <= index < the story's length.
  HostErr (*GetKern)(HostATEStoryRef story, int32_t index, int32_t* value);  // 5
  HostErr (*SetKern)(HostATEStoryRef story, int32_t index, int32_t value);  // 6
  HostProc unbuilt[25];  // 7-31
};
static_assert(sizeof(HostATEStorySuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostATEStorySuite, SetKern) == 6 * sizeof(void*));

// ---- "ATE CharFeatures Suite" 102: a set of character features, each assigned or not.
// A getter answers whether the feature is assigned and, when it is, its value. Fonts are
// the Font suite's keys. "Visible" is the fill's (stroke's) on flag.
#define QX_HOST_ATE_FEATURE(Name, Type)                                              \
  HostErr (*Get##Name)(HostATECharFeaturesRef f, HostBool * assigned, Type * value); \
  HostErr (*Set##Name)(HostATECharFeaturesRef f, Type value)
struct HostATECharFeaturesSuite {
  static constexpr const char* kName = host::suite::kATECharFeatures;
  static constexpr int32_t kVersion = 102;
  QX_HOST_ATE_COUNTED(HostATECharFeaturesRef);
  HostErr (*Initialize)(HostATECharFeaturesRef* features);  // 2 (nothing assigned)
  HostErr (*Clone)(HostATECharFeaturesRef features, HostATECharFeaturesRef* copy);  // 3
  QX_HOST_ATE_FEATURE(Font, HostFontKey);  // 4, 5
  QX_HOST_ATE_FEATURE(FontSize, double);  // 6, 7
  QX_HOST_ATE_FEATURE(HorizontalScale, double);  // 8, 9
  QX_HOST_ATE_FEATURE(VerticalScale, double);  // 10, 11
  QX_HOST_ATE_FEATURE(BaselineShift, double);  // 12, 13
  QX_HOST_ATE_FEATURE(CharacterRotation, double);  // 14, 15
  QX_HOST_ATE_FEATURE(Tracking, int32_t);  // 16, 17
  QX_HOST_ATE_FEATURE(Fill, HostBool);  // 18, 19
  QX_HOST_ATE_FEATURE(Stroke, HostBool);  // 20, 21
  // A paint handed out carries a count for the caller; setting one takes a copy.
  QX_HOST_ATE_FEATURE(FillColor, HostATEApplicationPaintRef);  // 22, 23
  QX_HOST_ATE_FEATURE(StrokeColor, HostATEApplicationPaintRef);  // 24, 25
  QX_HOST_ATE_FEATURE(LineWidth, double);  // 26, 27
  QX_HOST_ATE_FEATURE(FillOverPrint, HostBool);  // 28, 29
  QX_HOST_ATE_FEATURE(StrokeOverPrint, HostBool);  // 30, 31
  QX_HOST_ATE_FEATURE(FillVisible, HostBool);  // 32, 33
  QX_HOST_ATE_FEATURE(StrokeVisible, HostBool);  // 34, 35
  QX_HOST_ATE_FEATURE(Underline, HostBool);  // 36, 37
  // Leading in points (0..10000), used when automatic leading is off.
  QX_HOST_ATE_FEATURE(Leading, double);  // 38, 39
  QX_HOST_ATE_FEATURE(AutoLeading, HostBool);  // 40, 41
  // The stroke's dash and gap lengths in points, in turn (a new array the caller releases;
  // empty: solid). Setting takes a copy; lengths below 0 or above 10000 answer 'PARM'.
  QX_HOST_ATE_FEATURE(LineDashArray, HostATEArrayRealRef);  // 42, 43
  // Automatic kerning: 0 none, 1 the font's metrics, 2 optical (others answer 'PARM').
  QX_HOST_ATE_FEATURE(AutoKernType, int32_t);  // 44, 45
};
static_assert(sizeof(HostATECharFeaturesSuite) == 46 * sizeof(HostProc));
static_assert(offsetof(HostATECharFeaturesSuite, SetAutoKernType) == 45 * sizeof(void*));
static_assert(offsetof(HostATECharFeaturesSuite, SetAutoLeading) == 41 * sizeof(void*));
static_assert(offsetof(HostATECharFeaturesSuite, SetStrokeVisible) == 35 * sizeof(void*));
static_assert(offsetof(HostATECharFeaturesSuite, SetUnderline) == 37 * sizeof(void*));

// ---- "ATE ParaFeatures Suite" 101
struct HostATEParaFeaturesSuite {
  static constexpr const char* kName = host::suite::kATEParaFeatures;
  static constexpr int32_t kVersion = 101;
  QX_HOST_ATE_COUNTED(HostATEParaFeaturesRef);
  HostErr (*Initialize)(HostATEParaFeaturesRef* features);  // 2
  HostErr (*Clone)(HostATEParaFeaturesRef features, HostATEParaFeaturesRef* copy);  // 3
  // 0 left, 1 right, 2 centre.
  HostErr (*GetJustification)(HostATEParaFeaturesRef f, HostBool* assigned,
                              int32_t* value);  // 4
  HostErr (*SetJustification)(HostATEParaFeaturesRef f, int32_t value);  // 5
  // Baseline to baseline in points; 0 is automatic (1.2 x the size).
  HostErr (*GetLeading)(HostATEParaFeaturesRef f, HostBool* assigned, double* value);  // 6
  HostErr (*SetLeading)(HostATEParaFeaturesRef f, double value);  // 7
  // The first line's indent in points (left-aligned text), for each paragraph the range
  // touches; read as assigned when those paragraphs share one.
  HostErr (*GetFirstLineIndent)(HostATEParaFeaturesRef f, HostBool* assigned,
                                double* value);  // 8
  HostErr (*SetFirstLineIndent)(HostATEParaFeaturesRef f, double value);  // 9
  // The room above a paragraph's first line and below its last (points, -10000 to 10000),
  // added to the leading between two paragraphs; read as assigned like the indent.
  HostErr (*GetSpaceBefore)(HostATEParaFeaturesRef f, HostBool* assigned, double* value);  // 10
  HostErr (*SetSpaceBefore)(HostATEParaFeaturesRef f, double value);  // 11
  HostErr (*GetSpaceAfter)(HostATEParaFeaturesRef f, HostBool* assigned, double* value);  // 12
  HostErr (*SetSpaceAfter)(HostATEParaFeaturesRef f, double value);  // 13
  // The paragraphs' tab stops (a new list the caller releases); setting them replaces the
  // paragraphs' whole list.
  HostErr (*GetTabStops)(HostATEParaFeaturesRef f, HostBool* assigned,
                         HostATETabStopsRef* stops);  // 14
  HostErr (*SetTabStops)(HostATEParaFeaturesRef f, HostATETabStopsRef stops);  // 15
  // Where every line of left-aligned paragraphs starts (points, -10000 to 10000; the first
  // line the first-line indent further on); read as assigned like the indent.
  HostErr (*GetStartIndent)(HostATEParaFeaturesRef f, HostBool* assigned, double* value);  // 16
  HostErr (*SetStartIndent)(HostATEParaFeaturesRef f, double value);  // 17
  HostProc unbuilt[14];  // 18-31
};
static_assert(sizeof(HostATEParaFeaturesSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostATEParaFeaturesSuite, SetTabStops) == 15 * sizeof(void*));
static_assert(offsetof(HostATEParaFeaturesSuite, SetStartIndent) == 17 * sizeof(void*));

// ---- Tab stops: "ATE TabStop Suite" 1 (one stop: its position from the paragraph's left
// edge in points, its alignment 0 left, 1 centre, 2 right, 3 on the first '.', its leader,
// UTF-16, at most 64 units), "ATE TabStops Suite" 1 (a list kept by position, at most one
// stop a position) and "ATE TabStopsIterator Suite" 1 over a list as it was made.
struct HostATETabStopSuite {
  static constexpr const char* kName = host::suite::kATETabStop;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATETabStopRef);
  HostErr (*Initialize)(HostATETabStopRef* stop);  // 2
  HostErr (*GetPosition)(HostATETabStopRef stop, double* position);  // 3
  HostErr (*SetPosition)(HostATETabStopRef stop, double position);  // 4
  HostErr (*GetAlignment)(HostATETabStopRef stop, int32_t* alignment);  // 5
  HostErr (*SetAlignment)(HostATETabStopRef stop, int32_t alignment);  // 6
  // `length` gets the leader's length in units, also when the buffer is too small ('PARM',
  // nothing written).
  HostErr (*GetLeader)(HostATETabStopRef stop, char16_t* buffer, int32_t capacity,
                       int32_t* length);  // 7
  HostErr (*SetLeader)(HostATETabStopRef stop, const char16_t* leader, int32_t length);  // 8
  HostProc unbuilt[23];  // 9-31
};
static_assert(sizeof(HostATETabStopSuite) == 32 * sizeof(HostProc));

struct HostATETabStopsSuite {
  static constexpr const char* kName = host::suite::kATETabStops;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATETabStopsRef);
  HostErr (*Initialize)(HostATETabStopsRef* stops);  // 2
  HostErr (*GetSize)(HostATETabStopsRef stops, int32_t* size);  // 3
  // A copy of the stop the list holds at `index` (by position).
  HostErr (*Item)(HostATETabStopsRef stops, int32_t index, HostATETabStopRef* stop);  // 4
  // The stop replaces the list's stop at its position, or joins the list.
  HostErr (*ReplaceOrAdd)(HostATETabStopsRef stops, HostATETabStopRef stop);  // 5
  HostErr (*Remove)(HostATETabStopsRef stops, int32_t index);  // 6
  HostErr (*RemoveAll)(HostATETabStopsRef stops);  // 7
  HostErr (*GetIterator)(HostATETabStopsRef stops, HostATETabStopsIteratorRef* it);  // 8
  HostProc unbuilt[23];  // 9-31
};
static_assert(sizeof(HostATETabStopsSuite) == 32 * sizeof(HostProc));

struct HostATETabStopsIteratorSuite {
  static constexpr const char* kName = host::suite::kATETabStopsIterator;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATETabStopsIteratorRef);
  HostErr (*IsDone)(HostATETabStopsIteratorRef it, HostBool* done);  // 2
  HostErr (*Next)(HostATETabStopsIteratorRef it);  // 3
  HostErr (*Item)(HostATETabStopsIteratorRef it, HostATETabStopRef* stop);  // 4
  HostProc unbuilt[27];  // 5-31
};
static_assert(sizeof(HostATETabStopsIteratorSuite) == 32 * sizeof(HostProc));

// ---- "ATE TextRanges Suite" 1: a list of ranges (the text selection)
struct HostATETextRangesSuite {
  static constexpr const char* kName = host::suite::kATETextRanges;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATETextRangesRef);
  HostErr (*GetSize)(HostATETextRangesRef ranges, int32_t* size);  // 2
  HostErr (*Item)(HostATETextRangesRef ranges, int32_t n, HostATETextRangeRef* range);  // 3
  HostProc unbuilt[28];  // 4-31
};
static_assert(sizeof(HostATETextRangesSuite) == 32 * sizeof(HostProc));

// ---- Arrays of values: "ATE ArrayReal Suite" 1 (numbers; a new one from a list of
// values), "ATE ArrayBool Suite" 1 and "ATE ArrayArrayReal Suite" 1 (lists of number
// arrays: an item is a new array the caller releases). An index outside the array answers
// 'PARM'.
struct HostATEArrayRealSuite {
  static constexpr const char* kName = host::suite::kATEArrayReal;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATEArrayRealRef);
  HostErr (*GetSize)(HostATEArrayRealRef array, int32_t* size);  // 2
  HostErr (*Item)(HostATEArrayRealRef array, int32_t index, double* value);  // 3
  // `count` values (0 to 100000, finite) copied into a new array.
  HostErr (*Initialize)(const double* values, int32_t count, HostATEArrayRealRef* array);  // 4
  HostProc unbuilt[27];  // 5-31
};
static_assert(sizeof(HostATEArrayRealSuite) == 32 * sizeof(HostProc));

struct HostATEArrayBoolSuite {
  static constexpr const char* kName = host::suite::kATEArrayBool;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATEArrayBoolRef);
  HostErr (*GetSize)(HostATEArrayBoolRef array, int32_t* size);  // 2
  HostErr (*Item)(HostATEArrayBoolRef array, int32_t index, HostBool* value);  // 3
  HostProc unbuilt[28];  // 4-31
};
static_assert(sizeof(HostATEArrayBoolSuite) == 32 * sizeof(HostProc));

struct HostATEArrayArrayRealSuite {
  static constexpr const char* kName = host::suite::kATEArrayArrayReal;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATEArrayArrayRealRef);
  HostErr (*GetSize)(HostATEArrayArrayRealRef array, int32_t* size);  // 2
  HostErr (*Item)(HostATEArrayArrayRealRef array, int32_t index,
                  HostATEArrayRealRef* value);  // 3
  HostProc unbuilt[28];  // 4-31
};
static_assert(sizeof(HostATEArrayArrayRealSuite) == 32 * sizeof(HostProc));

// ---- "ATE CharInspector Suite" 102: the character features of a range as it was when the
// inspector was made, one entry a character in text order (each array a new one).
struct HostATECharInspectorSuite {
  static constexpr const char* kName = host::suite::kATECharInspector;
  static constexpr int32_t kVersion = 102;
  QX_HOST_ATE_COUNTED(HostATECharInspectorRef);
  HostErr (*GetStroke)(HostATECharInspectorRef inspector, HostATEArrayBoolRef* values);  // 2
  HostErr (*GetLineWidth)(HostATECharInspectorRef inspector,
                          HostATEArrayRealRef* values);  // 3
  HostErr (*GetLineDashArray)(HostATECharInspectorRef inspector,
                              HostATEArrayArrayRealRef* values);  // 4
  // Each character's horizontal scale (1 is 100 %) and rotation (degrees).
  HostErr (*GetHorizontalScale)(HostATECharInspectorRef inspector,
                                HostATEArrayRealRef* values);  // 5
  HostErr (*GetCharacterRotation)(HostATECharInspectorRef inspector,
                                  HostATEArrayRealRef* values);  // 6
  // Each character's font (the Font suite's keys).
  HostErr (*GetFont)(HostATECharInspectorRef inspector, HostATEArrayFontRef* values);  // 7
  HostProc unbuilt[24];  // 8-31
};
static_assert(sizeof(HostATECharInspectorSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostATECharInspectorSuite, GetCharacterRotation) == 6 * sizeof(void*));

// ---- "ATE ApplicationPaint Suite" 1: a colour the text engine holds (AIATE Paint Suite).
struct HostATEApplicationPaintSuite {
  static constexpr const char* kName = host::suite::kATEApplicationPaint;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATEApplicationPaintRef);
  HostProc unbuilt[30];  // 2-31
};
static_assert(sizeof(HostATEApplicationPaintSuite) == 32 * sizeof(HostProc));

QX_HOST_OPAQUE_SUITE(HostATETextUtilSuite, host::suite::kATETextUtil, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEApplicationTextResourcesSuite,
                     host::suite::kATEApplicationTextResources, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayApplicationPaintRefSuite,
                     host::suite::kATEArrayApplicationPaintRef, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayAutoKernTypeSuite, host::suite::kATEArrayAutoKernType, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayBaselineDirectionSuite, host::suite::kATEArrayBaselineDirection, 1,
                     32);
QX_HOST_OPAQUE_SUITE(HostATEArrayBurasagariTypeSuite, host::suite::kATEArrayBurasagariType, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayComposerEngineSuite, host::suite::kATEArrayComposerEngine, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayDiacVPosSuite, host::suite::kATEArrayDiacVPos, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayDigitSetSuite, host::suite::kATEArrayDigitSet, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayDirOverrideSuite, host::suite::kATEArrayDirOverride, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayFigureStyleSuite, host::suite::kATEArrayFigureStyle, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayFontBaselineOptionSuite, host::suite::kATEArrayFontBaselineOption,
                     1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayFontCapsOptionSuite, host::suite::kATEArrayFontCapsOption, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayFontOpenTypePositionOptionSuite,
                     host::suite::kATEArrayFontOpenTypePositionOption, 1, 32);
// ---- "ATE ArrayFontRef Suite" 1: a list of fonts, the Font suite's keys.
struct HostATEArrayFontRefSuite {
  static constexpr const char* kName = host::suite::kATEArrayFontRef;
  static constexpr int32_t kVersion = 1;
  QX_HOST_ATE_COUNTED(HostATEArrayFontRef);
  HostErr (*GetSize)(HostATEArrayFontRef array, int32_t* size);  // 2
  HostErr (*Item)(HostATEArrayFontRef array, int32_t index, HostFontKey* font);  // 3
  HostProc unbuilt[28];  // 4-31
};
static_assert(sizeof(HostATEArrayFontRefSuite) == 32 * sizeof(HostProc));
QX_HOST_OPAQUE_SUITE(HostATEArrayGlyphIDSuite, host::suite::kATEArrayGlyphID, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayIntegerSuite, host::suite::kATEArrayInteger, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayJustificationMethodSuite,
                     host::suite::kATEArrayJustificationMethod, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayKashidaWidthSuite, host::suite::kATEArrayKashidaWidth, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayKashidasSuite, host::suite::kATEArrayKashidas, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayKinsokuRefSuite, host::suite::kATEArrayKinsokuRef, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayLanguageSuite, host::suite::kATEArrayLanguage, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayLeadingTypeSuite, host::suite::kATEArrayLeadingType, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayLineCapTypeSuite, host::suite::kATEArrayLineCapType, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayLineJoinTypeSuite, host::suite::kATEArrayLineJoinType, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayMojiKumiRefSuite, host::suite::kATEArrayMojiKumiRef, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayMojiKumiSetRefSuite, host::suite::kATEArrayMojiKumiSetRef, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayParagraphDirectionSuite, host::suite::kATEArrayParagraphDirection,
                     1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayParagraphJustificationSuite,
                     host::suite::kATEArrayParagraphJustification, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayPreferredKinsokuOrderSuite,
                     host::suite::kATEArrayPreferredKinsokuOrder, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayRealMatrixSuite, host::suite::kATEArrayRealMatrix, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayRealPointSuite, host::suite::kATEArrayRealPoint, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayStrikethroughPositionSuite,
                     host::suite::kATEArrayStrikethroughPosition, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayStyleRunAlignmentSuite, host::suite::kATEArrayStyleRunAlignment, 1,
                     32);
QX_HOST_OPAQUE_SUITE(HostATEArrayTabStopsRefSuite, host::suite::kATEArrayTabStopsRef, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayUnderlinePositionSuite, host::suite::kATEArrayUnderlinePosition, 1,
                     32);
QX_HOST_OPAQUE_SUITE(HostATEArrayWariChuJustificationSuite,
                     host::suite::kATEArrayWariChuJustification, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATECharStyleSuite, host::suite::kATECharStyle, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATECharStylesSuite, host::suite::kATECharStyles, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATECharStylesIteratorSuite, host::suite::kATECharStylesIterator, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATECompFontSuite, host::suite::kATECompFont, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATECompFontClassSuite, host::suite::kATECompFontClass, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATECompFontClassSetSuite, host::suite::kATECompFontClassSet, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATECompFontComponentSuite, host::suite::kATECompFontComponent, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATECompFontSetSuite, host::suite::kATECompFontSet, 1, 32);
// ---- "ATE DocumentTextResources Suite" 101: the text resources of the current document.
struct HostATEDocumentTextResourcesSuite {
  static constexpr const char* kName = host::suite::kATEDocumentTextResources;
  static constexpr int32_t kVersion = 101;
  QX_HOST_ATE_COUNTED(HostATEDocumentTextResourcesRef);
  // 'PARM' without a current document.
  HostErr (*GetCurrent)(HostATEDocumentTextResourcesRef* resources);  // 2
  // A new find object with the default options and nothing to search for.
  HostErr (*GetFind)(HostATEDocumentTextResourcesRef resources, HostATEFindRef* find);  // 3
  HostProc unbuilt[28];  // 4-31
};
static_assert(sizeof(HostATEDocumentTextResourcesSuite) == 32 * sizeof(HostProc));

// ---- "ATE Find Suite" 101: finding and replacing text within a search range. Positions
// count UTF-16 units of the range's story; texts end at their terminating zero.
struct HostATEFindSuite {
  static constexpr const char* kName = host::suite::kATEFind;
  static constexpr int32_t kVersion = 101;
  QX_HOST_ATE_COUNTED(HostATEFindRef);
  HostErr (*SetSearchChars)(HostATEFindRef find, const char16_t* text);  // 2
  HostErr (*SetReplaceChars)(HostATEFindRef find, const char16_t* text);  // 3
  // A copy of the range; the search starts again at its start.
  HostErr (*SetSearchRange)(HostATEFindRef find, HostATETextRangeRef range);  // 4
  // The next match from the search position up to the range's end (a new counted range,
  // null when none); the position moves past it.
  HostErr (*FindMatch)(HostATEFindRef find, HostATETextRangeRef* match, HostBool* found);  // 5
  // The match's text becomes the replacement text; the search range's end moves with it and
  // the position goes past the replacement. The match then covers the replacement.
  HostErr (*ReplaceMatch)(HostATEFindRef find, HostATETextRangeRef match);  // 6
  // The state a replace-all keeps: the search position and the search range's start.
  HostErr (*GetPreReplaceAllSettings)(HostATEFindRef find, int32_t* position,
                                      int32_t* start);  // 7
  HostErr (*RestorePreReplaceAllSettings)(HostATEFindRef find, int32_t position,
                                          int32_t start);  // 8
  HostProc unbuilt[23];  // 9-31
};
static_assert(sizeof(HostATEFindSuite) == 32 * sizeof(HostProc));
QX_HOST_OPAQUE_SUITE(HostATEFontSuite, host::suite::kATEFont, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEGlyphSuite, host::suite::kATEGlyph, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEGlyphsSuite, host::suite::kATEGlyphs, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEGlyphsIteratorSuite, host::suite::kATEGlyphsIterator, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEKinsokuSuite, host::suite::kATEKinsoku, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEKinsokuSetSuite, host::suite::kATEKinsokuSet, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEMojiKumiSuite, host::suite::kATEMojiKumi, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEMojiKumiSetSuite, host::suite::kATEMojiKumiSet, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEParaInspectorSuite, host::suite::kATEParaInspector, 101, 32);
QX_HOST_OPAQUE_SUITE(HostATEParaStyleSuite, host::suite::kATEParaStyle, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEParaStylesSuite, host::suite::kATEParaStyles, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEParaStylesIteratorSuite, host::suite::kATEParaStylesIterator, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATESpellSuite, host::suite::kATESpell, 102, 32);
QX_HOST_OPAQUE_SUITE(HostATEStoriesSuite, host::suite::kATEStories, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATETextFramesIteratorSuite, host::suite::kATETextFramesIterator, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATETextRangesIteratorSuite, host::suite::kATETextRangesIterator, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATETextResourcesSuite, host::suite::kATETextResources, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEVersionInfoSuite, host::suite::kATEVersionInfo, 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEWordsIteratorSuite, host::suite::kATEWordsIterator, 1, 32);
