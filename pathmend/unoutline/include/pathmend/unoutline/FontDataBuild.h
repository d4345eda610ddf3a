// Building the font outline data: every usable installed font's characters and glyphs set at
// 36 points, turned into outlines by the host, measured into shape keys (and the full outline
// of box glyphs kept) and written as one data file per font; existing files are checked
// against their fonts first. A pass builds at most 2000 fonts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/FontSuites.h"
#include "pathmend/unoutline/FontData.h"
#include "pathmend/unoutline/GlyphMatching.h"
#include "pathmend/unoutline/UnoutlineSets.h"

namespace pathmend {

inline constexpr double kBuildFontSize = 36;
inline constexpr double kBuildTracking = 18;  // 500 thousandths of an em at 36 points
inline constexpr size_t kFontsPerPass = 2000;
inline constexpr size_t kGlyphsPerBatch = 100;
inline constexpr const char* kValidatingFontData = "Pathmend: Validating font data";
inline constexpr const char* kUpdatingFontData = "Pathmend: Updating font data";
inline constexpr const char* kGettingFontData = "Pathmend: Getting font data";
inline constexpr const char16_t* kFontDataNotWritten =
    u"One or more of the font data files could not be written.";

// The characters set first, in this order, as inclusive ranges of UTF-16 codes.
const std::vector<std::pair<char16_t, char16_t>>& fontDataCharacterRanges();
// The characters never set as glyphs of a font's walk (U+0020 is the separator).
bool isBlankCharacter(char16_t c);

// One outline art of a batch: its contours, and whether it is a compound path.
struct RenderedGlyph {
  bool compound = true;
  std::vector<Contour> contours;
};

// What building asks of the host: the fonts, their glyph sets and advances, glyphs set and
// outlined, the data files, progress and alerts.
class FontBuildHost {
 public:
  virtual ~FontBuildHost() = default;
  virtual std::vector<HostFontKey> usableFonts() = 0;
  virtual bool dataFileFontName(HostFontKey font, std::string& name) = 0;
  // The glyph set: its count, its glyph IDs at 1-based indices, the missing glyph.
  virtual bool openGlyphSet(HostFontKey font, int32_t& count, int32_t& missingGlyph) = 0;
  virtual int32_t glyphAt(HostFontKey font, int32_t index) = 0;
  virtual int32_t glyphOfCharacter(HostFontKey font, char16_t c) = 0;
  // The advance at 36 points.
  virtual double advance(HostFontKey font, int32_t glyph) = 0;
  // The glyphs set one after another with `spacing` points after each, outlined: the outline
  // group's members in the group's order (the last glyph first); none without a group.
  virtual std::optional<std::vector<RenderedGlyph>> outlineGlyphs(
      HostFontKey font, const std::vector<int32_t>& glyphs, double spacing) = 0;
  // The width a space adds between two characters at 36 points; 0 on any failure.
  virtual double measureSeparatorGap(HostFontKey font) = 0;
  // Whether the font's data file is there and current; a stale one is deleted.
  enum class FileState { Missing, Current, Stale };
  virtual FileState checkDataFile(HostFontKey font, const std::string& name) = 0;
  virtual bool saveDataFile(const FontGlyphTable& table, const FontBoxOutlines& boxes) = 0;
  virtual void openProgress(const char* text) = 0;
  virtual bool updateProgress(size_t done, size_t total) = 0;  // false when cancelled
  virtual void closeProgress() = 0;
  virtual void alert(const char16_t* text) = 0;
};

// The host's own fonts, files and progress.
FontBuildHost& hostFontBuild();

// The glyphs `glyphs` (with `codes`) of a batch set, outlined and measured: one signature a
// recognised outline appended to the table with its box flag. False when nothing was
// outlined; `failed` when the outline's first member is not a compound path. A separator
// below 0 sets the glyphs without one.
bool renderGlyphBatch(FontBuildHost& host, const std::vector<int32_t>& glyphs,
                      const std::vector<uint16_t>& codes, FontGlyphTable& table,
                      std::vector<int32_t>& boxFlags, bool& failed, int32_t separator);

// The signature of one glyph outline of a batch: the glyph is glyph n - 1 - `position` of
// the batch, or with position -1 the one whose cell holds the outline's rightmost anchor.
bool makeGlyphSignature(const std::vector<Contour>& contours, int32_t position,
                        const std::vector<int32_t>& glyphs, const std::vector<uint16_t>& codes,
                        const std::vector<double>& cellBoundaries, GlyphSignature& signature,
                        int32_t& boxFlag);

// The outline of one glyph at 36 points from the origin.
bool makeGlyphOutline(FontBuildHost& host, HostFontKey font, uint16_t glyphId, uint16_t charCode,
                      GlyphOutline& outline);

// Checks the files of the usable fonts (those of set `setIndex` of `sets`; all fonts for an
// index that is not valid) and builds what is missing or stale, at most 2000 fonts a pass.
// `complete` becomes true when this pass could take every font that needed building.
void buildFontData(FontBuildHost& host, FontDataStore& store, const std::vector<UnoutlineSet>& sets,
                   int32_t setIndex, bool& complete);

}  // namespace pathmend
