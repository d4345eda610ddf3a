// The machine's fonts as modules see them, and text turned into its glyphs' outlines.
#pragma once

#include <cstddef>

#include "host/DocumentTypes.h"
#include "host/Notifiers.h"
#include "host/SuiteCommon.h"

// A font of the machine (fontconfig and FreeType): stays valid for the process.
struct HostFontRec;
using HostFontKey = HostFontRec*;

// ---- "AI Font Suite" 6
struct HostFontSuite {
  static constexpr const char* kName = host::suite::kFont;
  static constexpr int32_t kVersion = 6;
  HostErr (*CountFonts)(int32_t* count);  // 0
  HostErr (*GetNthFont)(int32_t n, HostFontKey* font);  // 1 (fonts sorted by PostScript name)
  // hosterr::kNotFound when the machine has no font of that PostScript name.
  HostErr (*FindFont)(const char* postScriptName, HostFontKey* font);  // 2 ("": the default)
  // Names as UTF-8 into `buffer` (terminated; 'PARM' when it does not fit).
  HostErr (*GetPostScriptName)(HostFontKey font, char* buffer, size_t capacity);  // 3
  HostErr (*GetFamilyName)(HostFontKey font, char* buffer, size_t capacity);  // 4
  HostErr (*GetStyleName)(HostFontKey font, char* buffer, size_t capacity);  // 5
  // The glyph of a code point; 0 when the font has none.
  HostErr (*GetGlyphID)(HostFontKey font, uint32_t codePoint, uint32_t* glyph);  // 6
  HostErr (*GetGlyphAdvance)(HostFontKey font, uint32_t glyph, double size,
                             double* advance);  // 7
  // The text's glyph outlines at `size` points, the baseline starting at `origin`: a group of
  // compound paths on top of the current document's current layer.
  HostErr (*CreateOutlines)(HostFontKey font, HostUnicodeString text, double size,
                            const HostRealPoint* origin, HostArtHandle* group);  // 8
  // The font's full name ("DejaVu Sans Bold") into `name`.
  HostErr (*GetFullFontName)(HostFontKey font, HostUnicodeString name);  // 9
  // Whether a document's font is missing from the machine: a font a drawing names that no
  // installed face has keeps its name (positions 3, 4, 9 answer it; its style is empty) and
  // is drawn in the default font's face. The fonts positions 0 and 1 list are installed.
  HostErr (*IsFontMissing)(HostFontKey font, HostBool* missing);  // 10
  // The number of glyphs of the font (glyph IDs 0 to count - 1; 0 is the missing glyph).
  HostErr (*CountGlyphs)(HostFontKey font, int32_t* count);  // 11
  // The glyphs `glyphs[0..count)` set by ID at `size` points from `origin`, each advancing
  // by its advance plus `spacing` points (no kerning): a group of compound paths, one a glyph
  // with ink, listing the last glyph first, on top of the current document's current layer.
  HostErr (*CreateGlyphOutlines)(HostFontKey font, const uint32_t* glyphs, int32_t count,
                                 double size, double spacing, const HostRealPoint* origin,
                                 HostArtHandle* group);  // 12
  // The UTF-16 text and OpenType feature tags that set `glyph` alone, as one glyph: a
  // character mapped to it (no features), else the characters of its glyph name with the
  // substitution feature that makes them that glyph (a ligature's default feature is
  // reported too). `length` and `featureCount` are set also when a buffer is too small
  // ('PARM', nothing written); 'NOTF' when no text sets the glyph.
  HostErr (*GetGlyphTextAndFeatures)(HostFontKey font, uint32_t glyph, char16_t* text,
                                     int32_t capacity, int32_t* length, uint32_t* features,
                                     int32_t featureCapacity, int32_t* featureCount);  // 13
  HostProc unbuilt[18];  // 14-31
};
static_assert(sizeof(HostFontSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostFontSuite, IsFontMissing) == 10 * sizeof(void*));
static_assert(offsetof(HostFontSuite, CreateOutlines) == 8 * sizeof(void*));
static_assert(offsetof(HostFontSuite, CountGlyphs) == 11 * sizeof(void*));
static_assert(offsetof(HostFontSuite, CreateGlyphOutlines) == 12 * sizeof(void*));
static_assert(offsetof(HostFontSuite, GetGlyphTextAndFeatures) == 13 * sizeof(void*));
