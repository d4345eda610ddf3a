// Font outline data files: reading, writing, the folder, and the two loaders.
#include "pathmend/unoutline/FontData.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "pathmend/cleanup/DocumentHelpers.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"

namespace pathmend {

namespace fs = std::filesystem;

namespace {

// Reads and writes one binary data file per font, holding glyph signatures and four-anchor box
// outlines, and fills a FontDataStore from such files. Both loaders find the installed font by
// name and go through readFileAsFont, which parses with readFontDataFile and adds to the store
// only when the whole file was read. The writers emit fields in the order the readers expect, so
// the two sides have to change together. The store refers to tables by position: fontOrder and
// countIndex both depend on tables staying where they were added.
constexpr int32_t kMostGlyphs = 7500;
constexpr std::string_view kLargeFontPrefix = "SFPro-";

// The file class hands out signed words, so the cast carries the bit pattern over: a stored 0xFFFF
// arrives as -1 and becomes 65535.
bool readU16(QXFile& file, uint16_t& value) {
  int16_t raw = 0;
  if (!file.good() || !file.readInt16(raw)) return false;
  value = static_cast<uint16_t>(raw);
  return true;
}
bool readI16(QXFile& file, int16_t& value) { return file.good() && file.readInt16(value); }
bool readI32(QXFile& file, int32_t& value) { return file.good() && file.readInt32(value); }
bool readF32(QXFile& file, float& value) {
  int32_t bits = 0;
  if (!readI32(file, bits)) return false;
  std::memcpy(&value, &bits, sizeof value);
  return true;
}
bool readF64(QXFile& file, double& value) {
  int64_t bits = 0;
  if (!file.good() || !file.readInt64(bits)) return false;
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

void writeU16(QXFile& file, uint16_t value) { file.writeInt16(static_cast<int16_t>(value)); }
void writeF32(QXFile& file, float value) {
  int32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  file.writeInt32(bits);
}
void writeF64(QXFile& file, double value) {
  int64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  file.writeInt64(bits);
}

bool readOffset(QXFile& file, FloatOffset& offset) {
  return readF32(file, offset.x) && readF32(file, offset.y);
}
void writeOffset(QXFile& file, const FloatOffset& offset) {
  writeF32(file, offset.x);
  writeF32(file, offset.y);
}

bool readGlyphRecord(QXFile& file, GlyphSignature& g) {
  // The chain of && fixes the field order and stops at the first failed read, leaving g half
  // filled. It mirrors writeGlyphRecord: nine 16-bit values and three offsets of two floats, 18 +
  // 24 = 42 bytes for a glyph.
  return readU16(file, g.glyphId) && readU16(file, g.charCode) && readI16(file, g.contourCount) &&
         readI16(file, g.segmentCount) && readU16(file, g.refContourSegments) &&
         readU16(file, g.keyPoint1) && readU16(file, g.keyPoint2) && readU16(file, g.keyPoint3) &&
         readU16(file, g.keyPoint4) && readOffset(file, g.offset2) && readOffset(file, g.offset3) &&
         readOffset(file, g.offset4);
}

void writeGlyphRecord(QXFile& file, const GlyphSignature& g) {
  writeU16(file, g.glyphId);
  writeU16(file, g.charCode);
  file.writeInt16(g.contourCount);
  file.writeInt16(g.segmentCount);
  writeU16(file, g.refContourSegments);
  writeU16(file, g.keyPoint1);
  writeU16(file, g.keyPoint2);
  writeU16(file, g.keyPoint3);
  writeU16(file, g.keyPoint4);
  writeOffset(file, g.offset2);
  writeOffset(file, g.offset3);
  writeOffset(file, g.offset4);
}

// Key points are anchor positions counted across the contours, four to each, so one contour allows
// 0 to 3 and two allow 0 to 7. The retracted flag is masked off first because it shares the word
// with the position.
bool keyPointInContours(uint16_t keyPoint, uint16_t contours) {
  return (keyPoint & ~kRetractedFlag) <= 4 * contours - 1;
}

bool readOutlineRecord(QXFile& file, GlyphOutline& o) {
  uint16_t reserved = 0;
  if (!readU16(file, o.glyphId) || o.glyphId == 0) return false;
  if (!readU16(file, o.charCode) || !readU16(file, o.contourCount)) return false;
  if (o.contourCount != 1 && o.contourCount != 2) return false;
  for (uint16_t& k : o.keyPoints)
    if (!readU16(file, k) || !keyPointInContours(k, o.contourCount)) return false;
  if (!readU16(file, reserved) || !readU16(file, reserved)) return false;
  o.segmentCount = static_cast<uint16_t>(4 * o.contourCount);
  o.refContour = 0;
  o.contourStarts.clear();
  // The loop runs one step past the last contour, so the list ends with the total: two contours
  // give 0, 4, 8.
  for (uint16_t c = 0; c <= o.contourCount; ++c) o.contourStarts.push_back(4u * c);
  o.segments.assign(o.segmentCount, HostPathSegment{});
  for (HostPathSegment& s : o.segments) {
    if (!readF64(file, s.p.h) || !readF64(file, s.p.v)) return false;
    // Handles are not in the file. Placing both on the anchor makes the sides straight lines.
    s.in = s.p;
    s.out = s.p;
    s.corner = 1;
  }
  return true;
}

// A record the file can hold and its reader takes back: a glyph, one or two contours of
// four anchors, key points inside them.
bool writableOutline(const GlyphOutline& o) {
  const size_t anchors = o.segments.size();
  if (o.glyphId == 0 || (anchors != 4 && anchors != 8)) return false;
  const auto contours = static_cast<uint16_t>(anchors / 4);
  return std::all_of(o.keyPoints.begin(), o.keyPoints.end(),
                     [&](uint16_t k) { return keyPointInContours(k, contours); });
}

void copyName(const std::string& name, FontNameText& out) {
  out.fill(0);
  std::memcpy(out.data(), name.data(), std::min(name.size(), out.size() - 1));
}

void showProgressText(const char* text) {
  HostUnicodeString s = nullptr;
  if (sAIUnicodeString->NewFromUTF8(text, -1, &s) != 0) return;
  sAIUser->SetProgressText(s);
  sAIUnicodeString->Dispose(s);
}

// Appends a table read from a file, with its box outlines when it has any.
void addLoadedTable(FontDataStore& store, std::unique_ptr<FontGlyphTable> table,
                    std::unique_ptr<FontBoxOutlines> boxes) {
  // The index is taken before the table is added, so with three tables present the new one is
  // number 3. savedBoxOutlines gets an entry only when there are outlines, so its positions do not
  // line up with fontGlyphTables; the font key and name stored in both objects link them.
  store.fontOrder.push_back(store.fontGlyphTables.size());
  if (!boxes->outlines.empty()) store.savedBoxOutlines.push_back(std::move(boxes));
  store.fontGlyphTables.push_back(std::move(table));
}

// Reads the file into a table named `name` for `font`: 1 read, 0 not opened, -1 a content
// failure.
int readFileAsFont(HostFilePath path, const std::string& name, HostFontKey font,
                   FontDataStore& store) {
  QXFile file;
  if (!file.openForRead(path)) return 0;
  auto table = std::make_unique<FontGlyphTable>();
  auto boxes = std::make_unique<FontBoxOutlines>();
  int32_t code = 0;
  if (!readFontDataFile(file, *table, *boxes, code)) return -1;
  copyName(name, table->fontName);
  copyName(name, boxes->fontName);
  table->fontKey = font;
  boxes->fontKey = font;
  addLoadedTable(store, std::move(table), std::move(boxes));
  return 1;
}

std::vector<HostFontKey> installedFonts() {
  std::vector<HostFontKey> fonts;
  int32_t count = 0;
  if (sAIFont == nullptr || sAIFont->CountFonts(&count) != 0) return fonts;
  for (int32_t i = 0; i < count; ++i) {
    HostFontKey font = nullptr;
    if (sAIFont->GetNthFont(i, &font) == 0 && font != nullptr) fonts.push_back(font);
  }
  return fonts;
}

bool endsWithDat(const std::u16string& name) {
  if (name.size() < 4) return false;
  std::u16string tail = name.substr(name.size() - 4);
  for (char16_t& u : tail)
    if (u >= u'A' && u <= u'Z') u = static_cast<char16_t>(u - u'A' + u'a');
  return tail == u".dat";
}

}  // namespace

// Turns a font name into one usable as a file name. The mapping is one way and can merge names:
// A:B and A-B both give A-B, which is why findFontByFileName maps the installed names and compares
// the results instead of undoing the mapping.
std::string fontFileBaseName(const std::string& name) {
  static constexpr std::string_view kMapped = ":/?<>\\*|\"";
  std::string out = name;
  // The cast keeps bytes of 0x80 and above, as in UTF-8 names, from looking like control
  // characters where char is signed.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
        kMapped.find(c) != std::string_view::npos)
      c = '-';
  // Walks back from the end and stops at the first other character, so "Abc. " becomes "Abc--"
  // while a dot inside the name stays.
  for (size_t i = out.size(); i > 0 && (out[i - 1] == '.' || out[i - 1] == ' '); --i)
    out[i - 1] = '-';
  return out;
}

bool fontDataName(HostFontKey font, std::string& name) {
  char buffer[kFontNameCapacity];
  if (sAIFont == nullptr || sAIFont->GetPostScriptName(font, buffer, sizeof buffer) != 0)
    return false;
  name = buffer;
  return !name.empty();
}

bool fontDisplayName(HostFontKey font, DisplayNameText& name) {
  name.fill(0);
  HostUnicodeString text = nullptr;
  if (sAIFont == nullptr || sAIUnicodeString->NewFromUTF8("", 0, &text) != 0) return false;
  const char16_t* units = nullptr;
  int32_t length = 0;
  const bool ok = sAIFont->GetFullFontName(font, text) == 0 &&
                  sAIUnicodeString->GetUTF16(text, &units, &length) == 0;
  // One unit is held back so the zeroed array keeps its terminator, and a negative length counts
  // as 0. The copy has to come before Dispose, since units was obtained from that string.
  if (ok && units != nullptr)
    std::copy_n(units, std::min<size_t>(static_cast<size_t>(std::max(length, 0)), name.size() - 1),
                name.begin());
  sAIUnicodeString->Dispose(text);
  return ok;
}

bool isFontUsable(HostFontKey font) {
  HostBool missing = 1;
  return sAIFont != nullptr && sAIFont->IsFontMissing(font, &missing) == 0 && missing == 0;
}

std::vector<HostFontKey> listUsableFonts() {
  std::vector<HostFontKey> usable;
  for (HostFontKey font : installedFonts()) {
    int32_t glyphs = 0;
    if (!isFontUsable(font) || sAIFont->CountGlyphs(font, &glyphs) != 0) continue;
    // A font with 7500 glyphs or more is left out unless its name starts with the prefix; 7499
    // still passes. compare returns nonzero on a mismatch, so the test below reads as "has no name
    // or lacks the prefix".
    if (glyphs >= kMostGlyphs) {
      std::string name;
      if (!fontDataName(font, name) || name.compare(0, kLargeFontPrefix.size(), kLargeFontPrefix))
        continue;
    }
    usable.push_back(font);
  }
  return usable;
}

bool getFontDataFolder(HostFilePath folder) {
  return qxshared::getSettingsFolder(kFontDataFolder, folder);
}

bool fontDataFilePath(const std::string& name, HostFilePath file) {
  const std::string fileName = fontFileBaseName(name) + ".dat";
  return qxshared::settingsFilePath(kFontDataFolder, fileName.c_str(), file);
}

bool isFontDataLoaded(const FontDataStore& store, const std::string& name) {
  const std::string_view wanted(name.data(), std::min(name.size(), kFontNameCapacity));
  return std::any_of(store.fontGlyphTables.begin(), store.fontGlyphTables.end(),
                     [&](const std::unique_ptr<FontGlyphTable>& t) {
                       return std::string_view(t->fontName.data()) == wanted;
                     });
}

std::vector<qxshared::OwnedFilePath> scanFontDataFiles() {
  std::vector<qxshared::OwnedFilePath> files;
  for (qxshared::OwnedFilePath& path : qxshared::listSettingsFiles(kFontDataFolder))
    if (endsWithDat(hostPathToFsPath(path.get()).filename().u16string()))
      files.push_back(std::move(path));
  return files;
}

HostFontKey findFontByFileName(const std::string& baseName) {
  for (HostFontKey font : installedFonts()) {
    std::string name;
    if (!fontDataName(font, name) || fontFileBaseName(name) != baseName) continue;
    // The first installed font whose mapped name fits decides: when it is not usable the search
    // ends with null and does not go on to a later match.
    return isFontUsable(font) ? font : nullptr;
  }
  return nullptr;
}

// Fills table and boxes from an open file. On false both may hold part of the data, and code tells
// another version from the other failures; after true, code carries no meaning. Font name and key
// are left for the caller to set.
bool readFontDataFile(QXFile& file, FontGlyphTable& table, FontBoxOutlines& boxes, int32_t& code) {
  code = kFontDataBad;
  table.glyphs.clear();
  table.displayName.fill(0);
  boxes.outlines.clear();
  boxes.byGlyph.clear();
  boxes.indexed = 0;
  uint16_t magic = 0, version = 0, glyphs = 0, outlines = 0, reserved = 0;
  if (!readU16(file, magic) || magic != kFontDataMagic) return false;
  if (!readU16(file, version)) return false;
  if (version != kFontDataVersion) {
    code = kFontDataOtherVersion;
    return false;
  }
  if (!readU16(file, glyphs) || !readU16(file, outlines) || !readI32(file, table.spaceGlyphId) ||
      !readU16(file, reserved) || !readU16(file, reserved))
    return false;
  for (char16_t& unit : table.displayName) {
    uint16_t u = 0;
    if (!readU16(file, u)) return false;
    unit = static_cast<char16_t>(u);
  }
  table.glyphs.reserve(glyphs);
  for (uint16_t i = 0; i < glyphs; ++i) {
    GlyphSignature g;
    if (!readGlyphRecord(file, g)) return false;
    table.glyphs.push_back(g);
  }
  for (uint16_t i = 0; i < outlines; ++i) {
    GlyphOutline o;
    if (!readOutlineRecord(file, o)) return false;
    boxes.outlines.push_back(std::move(o));
  }
  return true;
}

bool writeFontDataRecords(QXFile& file, const FontGlyphTable& table, const FontBoxOutlines& boxes,
                          const DisplayNameText& displayName) {
  // The outline count precedes the records, so the writable ones are counted first with the same
  // test the loop below applies. If the two tests differed, the reader would run past the last
  // record or stop short of it.
  const size_t writable = static_cast<size_t>(
      std::count_if(boxes.outlines.begin(), boxes.outlines.end(), writableOutline));
  // The counts are 16-bit words the reader takes as at most 32767 records.
  if (table.glyphs.size() > kMaxFontDataRecords || writable > kMaxFontDataRecords) return false;
  writeU16(file, kFontDataMagic);
  writeU16(file, kFontDataVersion);
  writeU16(file, static_cast<uint16_t>(table.glyphs.size()));
  writeU16(file, static_cast<uint16_t>(writable));
  file.writeInt32(table.spaceGlyphId);
  writeU16(file, 0);
  writeU16(file, 0);
  for (char16_t unit : displayName) writeU16(file, static_cast<uint16_t>(unit));
  for (const GlyphSignature& g : table.glyphs) writeGlyphRecord(file, g);
  for (const GlyphOutline& o : boxes.outlines) {
    if (!writableOutline(o)) continue;
    writeU16(file, o.glyphId);
    writeU16(file, o.charCode);
    writeU16(file, static_cast<uint16_t>(o.segments.size() / 4));
    for (uint16_t k : o.keyPoints) writeU16(file, k);
    writeU16(file, 0);
    writeU16(file, 0);
    for (const HostPathSegment& s : o.segments) {
      writeF64(file, s.p.h);
      writeF64(file, s.p.v);
    }
  }
  return file.good();
}

bool writeFontDataFile(QXFile& file, const FontGlyphTable& table, const FontBoxOutlines& boxes) {
  DisplayNameText name{};
  // The name comes from the host at the time of writing, not from table.displayName. If the lookup
  // fails, the array stays zeroed and the file is written all the same.
  static_cast<void>(fontDisplayName(table.fontKey, name));
  return writeFontDataRecords(file, table, boxes, name);
}

bool saveFontDataFile(const FontGlyphTable& table, const FontBoxOutlines& boxes) {
  qxshared::OwnedFilePath file;
  if (!fontDataFilePath(std::string(table.fontName.data()), file.get())) return false;
  return qxshared::writeWholeFile(file.get(),
                                  [&](QXFile& f) { return writeFontDataFile(f, table, boxes); });
}

// Current means readable to the end in this version and carrying the display name the host gives
// now, so a changed display name also makes a file out of date. A file that cannot be opened or a
// failed name lookup counts as not current.
bool isFontDataFileCurrent(HostFilePath path, HostFontKey font) {
  QXFile file;
  if (!file.openForRead(path)) return false;
  FontGlyphTable table;
  FontBoxOutlines boxes;
  int32_t code = 0;
  if (!readFontDataFile(file, table, boxes, code)) return false;
  DisplayNameText current{};
  return fontDisplayName(font, current) && current == table.displayName;
}

namespace {
// Packs both counts into one key: 12 segments and 2 contours give 12 * 65536 + 2 = 786434. The
// masks cut larger counts, so callers have to keep them within 16 bits.
uint32_t countKey(size_t segments, size_t contours) {
  return static_cast<uint32_t>((segments & 0xFFFF) << 16 | (contours & 0xFFFF));
}
}  // namespace

const CountBucket* signaturesWithCounts(FontDataStore& store, size_t table, size_t segmentCount,
                                        size_t contourCount) {
  if (table >= store.fontGlyphTables.size()) return nullptr;
  // countIndex grows to match the tables, one map for each table in the same order, so only tables
  // added since the last call are indexed. An indexed table is not looked at again: its glyphs
  // must not change afterwards, nor may tables be removed or reordered.
  while (store.countIndex.size() < store.fontGlyphTables.size()) {
    const FontGlyphTable& t = *store.fontGlyphTables[store.countIndex.size()];
    std::unordered_map<uint32_t, CountBucket> index;
    for (size_t g = 0; g < t.glyphs.size(); ++g) {
      const GlyphSignature& s = t.glyphs[g];
      if (s.segmentCount < 0 || s.contourCount < 0) continue;
      CountBucket& b =
          index[countKey(static_cast<size_t>(s.segmentCount), static_cast<size_t>(s.contourCount))];
      b.positions.push_back(static_cast<uint32_t>(g));
      b.signatures.push_back(s);
    }
    store.countIndex.push_back(std::move(index));
  }
  // Without this check 65540 segments would be masked to 4 and find the wrong bucket. Signature
  // counts are signed 16-bit values, so nothing above 32767 can match anyway.
  if (segmentCount > 0x7FFF || contourCount > 0x7FFF) return nullptr;
  const auto& index = store.countIndex[table];
  const auto found = index.find(countKey(segmentCount, contourCount));
  return found == index.end() ? nullptr : &found->second;
}

const GlyphOutline* outlineWithGlyph(FontBoxOutlines& list, uint16_t glyphId) {
  // A list shorter than the part already indexed means entries were removed, so the index is
  // rebuilt from the start. Appended outlines are picked up by the loop below.
  if (list.indexed > list.outlines.size()) {
    list.byGlyph.clear();
    list.indexed = 0;
  }
  for (; list.indexed < list.outlines.size(); ++list.indexed) {
    const uint16_t id = list.outlines[list.indexed].glyphId;
    if (id >= list.byGlyph.size()) list.byGlyph.resize(static_cast<size_t>(id) + 1, 0);
    // Positions are stored plus one so that 0 can mean absent: the outline at position 0 is stored
    // as 1. Keeping an entry that is already set makes the first outline win when a glyph id
    // occurs twice.
    if (list.byGlyph[id] == 0) list.byGlyph[id] = static_cast<uint32_t>(list.indexed + 1);
  }
  if (glyphId >= list.byGlyph.size() || list.byGlyph[glyphId] == 0) return nullptr;
  return &list.outlines[list.byGlyph[glyphId] - 1];
}

void loadAllFontData(FontDataStore& store) {
  const std::vector<qxshared::OwnedFilePath> files = scanFontDataFiles();
  showProgressText(kLoadingFontData);
  std::vector<HostFilePath> unreadable;
  const auto count = static_cast<int32_t>(files.size());
  for (int32_t i = 0; i < count; ++i) {
    if (sAIUser->Cancel()) break;
    sAIUser->UpdateProgress(i, count);
    HostFilePath path = files[static_cast<size_t>(i)].get();
    const std::string fileName = hostPathToFsPath(path).filename().string();
    const HostFontKey font = findFontByFileName(fileName.substr(0, fileName.size() - 4));
    std::string name;
    if (font == nullptr || !fontDataName(font, name) || isFontDataLoaded(store, name)) continue;
    // A file that cannot be opened now (held by another program) is kept; only one whose
    // contents are wrong is deleted, to be built again.
    if (readFileAsFont(path, name, font, store) < 0) unreadable.push_back(path);
  }
  sAIUser->CloseProgress();
  // files still owns the paths that unreadable points to, so it has to outlive this loop. A file
  // of another version is deleted too, since readFileAsFont returns -1 for it and drops the code.
  for (HostFilePath path : unreadable) deleteFile(path);

  HostFontKey defaultFont = nullptr;
  if (sAIFont->FindFont("", &defaultFont) != 0 || defaultFont == nullptr) return;
  for (size_t i = 0; i < store.fontGlyphTables.size(); ++i) {
    if (store.fontGlyphTables[i]->fontKey != defaultFont) continue;
    auto at = std::find(store.fontOrder.begin(), store.fontOrder.end(), i);
    // Only fontOrder changes, not the tables, so table positions held elsewhere stay valid: order
    // 0, 1, 2 with the font at 2 becomes 2, 0, 1. Nothing moves when it is already in front.
    if (at != store.fontOrder.end() && at != store.fontOrder.begin()) {
      store.fontOrder.erase(at);
      store.fontOrder.insert(store.fontOrder.begin(), i);
    }
    break;
  }
}

void loadSetFontData(FontDataStore& store, const std::vector<std::string>& setFontNames) {
  std::vector<std::pair<HostFontKey, std::string>> kept;
  for (HostFontKey font : listUsableFonts()) {
    std::string name;
    if (!fontDataName(font, name) || isFontDataLoaded(store, name)) continue;
    if (std::find(setFontNames.begin(), setFontNames.end(), name) != setFontNames.end())
      kept.emplace_back(font, name);
  }
  showProgressText(kLoadingFontData);
  const auto count = static_cast<int32_t>(kept.size());
  for (int32_t i = 0; i < count; ++i) {
    if (sAIUser->Cancel()) break;
    sAIUser->UpdateProgress(i, count);
    const auto& [font, name] = kept[static_cast<size_t>(i)];
    qxshared::OwnedFilePath file;
    if (!fontDataFilePath(name, file.get())) continue;
    std::error_code error;
    if (!fs::is_regular_file(hostPathToFsPath(file.get()), error)) continue;
    // The result is ignored: unlike loadAllFontData, this loader leaves a bad file in the folder
    // and goes on.
    static_cast<void>(readFileAsFont(file.get(), name, font, store));
  }
  sAIUser->CloseProgress();
}

}  // namespace pathmend
