// The machine's fonts (found through fontconfig, read through FreeType) and text turned
// into outlines: each glyph's real outline at the text's size and position.
#pragma once

#include <string>
#include <vector>

#include "qxhost/Document.h"

namespace qxhost::text {

struct FontInfo {
  std::string postScriptName, family, style;
  std::string file;
  int faceIndex = 0;
  std::string fullName;  // as the font names itself; family and style when it does not
};

// Every scalable font fontconfig knows at start, sorted by PostScript name (one entry a
// name), then those added by addFontFile.
const std::vector<FontInfo>& fonts();
// The index of a font in fonts() by PostScript name; -1 when there is none.
int fontIndex(const std::string& postScriptName);
// A font by the name a caller knows it by: its PostScript name, else the upright face of
// a family of that name, else of the first installed family the machine's rules make its
// metric equal (as "Nimbus Mono PS" for "Courier"); -1 when none.
int fontByName(const std::string& name);
// A font a document names that the machine lacks: kept by that name (the same name, the
// same index), never listed in fonts(), and drawn in the default font's face. Its index
// lies at kMissingFontBase and above, clear of every index fonts() will reach.
constexpr int kMissingFontBase = 1 << 24;
int missingFont(const std::string& name);
bool isMissingFont(int font);
// An installed or missing font's index; -1 and other numbers are not fonts.
bool isKnownFont(int font);
// The PostScript name of an installed font, the kept name of a missing one ("" else), and
// its family (a missing font's family is its kept name).
std::string fontName(int font);
std::string fontFamily(int font);
// Adds the faces of a font file whose names fonts() lacks, after the fonts listed so far
// (no index moves): the number added, -1 when the file holds no font. Scenario: font-add.
int addFontFile(const std::string& file);

// The glyph of a code point (0: the font has none), and its advance in points at `size`.
HostErr glyphId(int font, char32_t codePoint, uint32_t& glyph);
HostErr glyphAdvance(int font, uint32_t glyph, double size, double& advance);
// The text and OpenType features (tags) that set `glyph` of `font` alone, as one glyph: a
// character the font maps to it (no features), else the characters its glyph name gives
// ("f_i", "uni0250", "a.sc" and the like), checked by shaping them with no feature set or
// with one of the font's substitution features set. 'NOTF' when no such text sets it,
// 'PARM' for a glyph the font does not hold.
HostErr glyphText(int font, uint32_t glyph, std::u32string& text, std::vector<uint32_t>& features);
// The number of glyphs the font holds.
HostErr glyphCount(int font, int32_t& count);

// A group of compound paths, one a glyph with ink, of `text` set in `font` at `size`
// points with its baseline's start at `origin`, glyphs advancing by their advances and the
// font's kerning; placed on top of the document's current layer. Quadratic outline pieces
// become the equal cubic ones, so the outlines are the font's exactly.
HostErr createOutlines(doc::Model& m, doc::DocRef d, int font, const std::u32string& text,
                       double size, doc::Point origin, doc::ArtRef& group);

// A group of compound paths, one a glyph with ink, of the glyphs `glyphs` set by ID in
// `font` at `size` points from `origin`, each advancing by its advance plus `spacing` points
// (no kerning); the group lists them last glyph first. Placed on top of the document's
// current layer; 'PARM' for a glyph ID the font does not hold.
HostErr createGlyphOutlines(doc::Model& m, doc::DocRef d, int font,
                            const std::vector<uint32_t>& glyphs, double size, double spacing,
                            doc::Point origin, doc::ArtRef& group);

}  // namespace qxhost::text
