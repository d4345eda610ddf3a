// Font outline data: the shape keys of every glyph of a font and the full outlines of its
// box glyphs, kept on disk as one little-endian file per font ("<font>.dat" in
// "Brivel Graphics/Pathmend/PathmendFontData" below the roaming application-data folder)
// and loaded into a store that lives as long as the module.
//
// File: an 80-byte header (magic 0x626A, version 1, the glyph record count G, the outline
// record count B, the space glyph, two reserved words, the font's Unicode name in 32 UTF-16
// units), G glyph records of 42 bytes (the nine 16-bit fields, then the three offsets as
// float32 pairs) and B outline records of 16 + 64k bytes (k contours of four anchors, each
// anchor two doubles).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/DocumentTypes.h"
#include "host/FontSuites.h"
#include "host/HostTypes.h"
#include "products/shared/SettingsFolders.h"

class QXFile;

namespace pathmend {

inline constexpr qxshared::SettingsFolder kFontDataFolder{"Pathmend", "PathmendFontData"};
inline constexpr uint16_t kFontDataMagic = 0x626A;
inline constexpr uint16_t kFontDataVersion = 1;
inline constexpr size_t kFontNameCapacity = 256;  // 255 characters and a terminator
inline constexpr size_t kDisplayNameUnits = 32;  // 31 units and a terminator
inline constexpr size_t kMaxFontDataRecords = 32767;
inline constexpr uint16_t kNoKeyPoint = 9999;
inline constexpr uint16_t kRetractedFlag = 0x8000;  // a key point's anchor has no handles
inline constexpr const char* kLoadingFontData = "Pathmend: Loading font data";

// readFontDataFile's codes: another version, or any other fault.
inline constexpr int32_t kFontDataOtherVersion = 5;
inline constexpr int32_t kFontDataBad = 4;

struct FloatOffset {
  float x = 0, y = 0;
};

// The shape key of one glyph, measured on its outline at 36 points.
struct GlyphSignature {
  uint16_t glyphId = 0;
  uint16_t charCode = 0;  // 0 when reached only through the font's glyph set
  int16_t contourCount = 0;
  int16_t segmentCount = 0;  // anchors of all contours
  uint16_t refContourSegments = 0;
  uint16_t keyPoint1 = 0;
  uint16_t keyPoint2 = 0;
  FloatOffset offset2;  // anchor of key point 2 minus that of key point 1
  uint16_t keyPoint3 = 0;
  FloatOffset offset3;
  uint16_t keyPoint4 = kNoKeyPoint;  // kNoKeyPoint for three anchors or fewer
  FloatOffset offset4;  // 0 when there is no fourth key point
};

using FontNameText = std::array<char, kFontNameCapacity>;
using DisplayNameText = std::array<char16_t, kDisplayNameUnits>;

// All signatures of one font.
struct FontGlyphTable {
  FontNameText fontName{};  // the font's PostScript name
  HostFontKey fontKey = nullptr;
  DisplayNameText displayName{};  // the font's Unicode name, at most 31 units, zero-filled
  int32_t spaceGlyphId = -1;  // -1 when U+0020 maps to the missing glyph
  std::vector<GlyphSignature> glyphs;
};

// The complete outline of one glyph.
struct GlyphOutline {
  uint16_t glyphId = 0;
  uint16_t charCode = 0;
  uint16_t contourCount = 0;
  uint16_t segmentCount = 0;
  size_t refContour = kNoKeyPoint;  // 0 in a record read from a file
  std::array<uint16_t, 3> keyPoints{};
  std::vector<size_t> contourStarts;  // 0, then the running anchor total after each contour
  std::vector<HostPathSegment> segments;
};

// The box glyphs of one font (one contour of four anchors, or two, all without handles).
struct FontBoxOutlines {
  FontNameText fontName{};
  HostFontKey fontKey = nullptr;
  std::vector<GlyphOutline> outlines;
  // By glyph ID, 1 + the position of its first outline among the first `indexed` outlines,
  // 0 for none (kept up by outlineWithGlyph; as long as the largest ID indexed, one lookup a
  // glyph).
  std::vector<uint32_t> byGlyph;
  size_t indexed = 0;
};

// The list's first outline of that glyph, or null.
const GlyphOutline* outlineWithGlyph(FontBoxOutlines& list, uint16_t glyphId);

// The signatures of one table with one anchor and contour count: their positions in the
// table, in order, and copies of them side by side (a search reads them one after another
// instead of wherever they lie in the table; tables only grow, so the copies stay theirs).
struct CountBucket {
  std::vector<uint32_t> positions;
  std::vector<GlyphSignature> signatures;
};

// The loaded and built data: tables in load order, `fontOrder` the order fonts are tried
// in (the default font first after loading all fonts), box outlines that came with a table
// and those made while matching (never written).
struct FontDataStore {
  std::vector<std::unique_ptr<FontGlyphTable>> fontGlyphTables;
  std::vector<size_t> fontOrder;
  std::vector<std::unique_ptr<FontBoxOutlines>> savedBoxOutlines;
  std::vector<std::unique_ptr<FontBoxOutlines>> transientBoxOutlines;
  // Per table, its signatures by anchor and contour count, made when first asked.
  std::vector<std::unordered_map<uint32_t, CountBucket>> countIndex;
};

// The table's signatures with these anchor and contour counts, in order; null when it has
// none.
const CountBucket* signaturesWithCounts(FontDataStore& store, size_t table, size_t segmentCount,
                                        size_t contourCount);

// A font name as a file name: ':' '/' '?' '<' '>' '\' '*' '|' '"' and control characters
// become '-', and so do trailing dots and spaces (which the file system would drop).
std::string fontFileBaseName(const std::string& name);

// The font's PostScript name (the name files are named after and sets keep); false when the
// host cannot give it.
bool fontDataName(HostFontKey font, std::string& name);
// The font's Unicode name cut to 31 units and zero-filled; false when the host cannot give it.
bool fontDisplayName(HostFontKey font, DisplayNameText& name);
// Whether the host can outline the font.
bool isFontUsable(HostFontKey font);
// The installed fonts data may be kept for, in the host's order: those the host can
// outline, with fewer than 7500 glyphs unless their PostScript name begins with "SFPro-".
std::vector<HostFontKey> listUsableFonts();

// The font data folder, made level by level when missing.
bool getFontDataFolder(HostFilePath folder);
// The data file of a font named `name` in the folder; false when the folder is not there.
bool fontDataFilePath(const std::string& name, HostFilePath file);
// Whether a table of that name is loaded.
bool isFontDataLoaded(const FontDataStore& store, const std::string& name);
// The folder's "*.dat" files that are neither hidden nor folders; none without the folder.
std::vector<qxshared::OwnedFilePath> scanFontDataFiles();
// The first installed font whose file name is `baseName`, when the host can outline it.
HostFontKey findFontByFileName(const std::string& baseName);

// Reads one file into `table` (display name, space glyph, glyphs) and `boxes` (outlines).
// `code` is kFontDataOtherVersion for another version, kFontDataBad otherwise.
bool readFontDataFile(QXFile& file, FontGlyphTable& table, FontBoxOutlines& boxes, int32_t& code);
// Writes one file with `displayName` in the header; false when a list has more than 32767
// records, when a box outline does not have 4 or 8 anchors, or when the stream failed.
bool writeFontDataRecords(QXFile& file, const FontGlyphTable& table, const FontBoxOutlines& boxes,
                          const DisplayNameText& displayName);
// Writes one file with the font's current Unicode name from the host.
bool writeFontDataFile(QXFile& file, const FontGlyphTable& table, const FontBoxOutlines& boxes);
// Writes the table's file in the font data folder (through a temporary file).
bool saveFontDataFile(const FontGlyphTable& table, const FontBoxOutlines& boxes);
// Whether the file of an installed font is current: it reads, and its name is the font's
// current Unicode name cut to 31 units.
bool isFontDataFileCurrent(HostFilePath file, HostFontKey font);

// Loads every file of the folder whose font is installed and not loaded yet; a file whose
// contents fail to read is deleted, one that cannot be opened is left.
void loadAllFontData(FontDataStore& store);
// Loads the files of the usable fonts named in `setFontNames` (byte for byte) that are not
// loaded yet; a file that fails to read is left on disk.
void loadSetFontData(FontDataStore& store, const std::vector<std::string>& setFontNames);

}  // namespace pathmend
