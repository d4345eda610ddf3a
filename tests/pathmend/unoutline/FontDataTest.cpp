// Font outline data files: hand-packed files read field by field and written back byte for
// byte, the files refused, file names of fonts, and the loaders over an application-data
// folder of the test's own with the machine's DejaVu fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/unoutline/FontData.h"
#include "MemoryStream.h"
#include "plugin_base/QXFile.h"
#include "qxhost/Services.h"

namespace pathmend {
namespace {

using qxtest::MemoryStream;

namespace fs = std::filesystem;

// Little-endian bytes packed by hand.
struct Packer {
  // Calls chain on one string, so the order of the calls is the order of the fields in the file.
  std::string bytes;
  // Low byte first by shifting, so the result does not depend on the machine's byte order: 0x626A
  // goes out as 6A 62.
  Packer& u16(uint16_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8);
    return *this;
  }
  Packer& i32(int32_t v) {
    // Unsigned before shifting, so a negative value gives its two's complement bytes: -1 becomes
    // FF FF FF FF.
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((u >> (8 * i)) & 0xFF);
    return *this;
  }
  Packer& f32(float f) {
    uint32_t u = 0;
    // The bit pattern is copied, not the value converted: 1.5f is 0x3FC00000 and goes out as 00 00
    // C0 3F.
    std::memcpy(&u, &f, 4);
    return i32(static_cast<int32_t>(u));
  }
  Packer& f64(double d) {
    uint64_t u = 0;
    std::memcpy(&u, &d, 8);
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>((u >> (8 * i)) & 0xFF);
    return *this;
  }
  // 80 bytes in all: four words, the 32-bit space glyph ID and two zero words make 16, and the
  // name takes 64. The last two parameters default to the magic and version that the reader
  // accepts, so a test names them just to spoil them.
  Packer& header(uint16_t glyphs, uint16_t outlines, int32_t space, const std::u16string& name,
                 uint16_t magic = 0x626A, uint16_t version = 1) {
    u16(magic).u16(version).u16(glyphs).u16(outlines).i32(space).u16(0).u16(0);
    // A fixed field of 32 units, zero-filled after the name; units beyond the 32nd are dropped.
    for (size_t i = 0; i < 32; ++i) u16(i < name.size() ? name[i] : 0);
    return *this;
  }
  // A glyph record in file order: the nine words, then the six floats.
  Packer& glyph(uint16_t id, uint16_t code, int16_t contours, int16_t segments, uint16_t refSegs,
                uint16_t k1, uint16_t k2, uint16_t k3, uint16_t k4, std::vector<float> offsets) {
    // The signed counts are packed as their 16-bit patterns, so negative ones could be written
    // too.
    u16(id).u16(code).u16(static_cast<uint16_t>(contours)).u16(static_cast<uint16_t>(segments));
    u16(refSegs).u16(k1).u16(k2).u16(k3).u16(k4);
    // The caller must pass exactly six offsets, x before y for three points. The record is then 9
    // * 2 + 6 * 4 = 42 bytes; another number would shift everything packed after it.
    for (float f : offsets) f32(f);
    return *this;
  }
  // A 16-byte head, then 16 bytes per anchor. Here k is the number of contours and the reader
  // expects four anchors for each, so a box takes 64 bytes. k1 to k3 are key point indices that
  // may carry the flag 0x8000.
  Packer& outline(uint16_t id, uint16_t code, uint16_t k, uint16_t k1, uint16_t k2, uint16_t k3,
                  const std::vector<std::pair<double, double>>& anchors) {
    u16(id).u16(code).u16(k).u16(k1).u16(k2).u16(k3).u16(0).u16(0);
    for (auto [x, y] : anchors) f64(x).f64(y);
    return *this;
  }
};

// Two separate boxes, one above the other like the bars of an equals sign. Every coordinate is
// exact in binary, so the tests can compare with == after a round trip.
const std::vector<std::pair<double, double>> kTwoBoxes = {{0, 0}, {10, 0}, {10, 2.5},  {0, 2.5},
                                                          {0, 5}, {10, 5}, {10, 7.25}, {0, 7.25}};

// Two glyph records and one outline of two contours. The values within a record differ enough to
// show swapped fields, and some key points carry the flag 0x8000, which must survive reading and
// writing.
std::string sampleFile(const std::u16string& name = u"DejaVu Sans") {
  return Packer()
      .header(2, 1, 3, name)
      .glyph(68, u'a', 2, 30, 22, 3 | 0x8000, 11, 17, 0, {1.5f, -2.25f, 0.125f, 7, -3.5f, 4})
      .glyph(15, u'.', 1, 4, 4, 0, 1, 2, 3, {2, 0, 2, 2, 0, 2})
      .outline(15, u'=', 2, 0 | 0x8000, 5, 7 | 0x8000, kTwoBoxes)
      .bytes;
}

TEST(FontDataFiles, AHandPackedFileReadsFieldByFieldAndWritesBackByteForByte) {
  const std::string bytes = sampleFile();
  // Checks the packer itself before the reader is blamed: 80 + 84 + 16 + 128 = 308 bytes.
  ASSERT_EQ(bytes.size(), 80u + 2 * 42u + 16u + 2 * 64u);
  MemoryStream in(bytes);
  FontGlyphTable table;
  FontBoxOutlines boxes;
  int32_t code = 0;
  ASSERT_TRUE(readFontDataFile(in, table, boxes, code));
  EXPECT_EQ(std::u16string(table.displayName.data()), u"DejaVu Sans");
  EXPECT_EQ(table.spaceGlyphId, 3);
  ASSERT_EQ(table.glyphs.size(), 2u);
  const GlyphSignature& a = table.glyphs[0];
  EXPECT_EQ(a.glyphId, 68);
  EXPECT_EQ(a.charCode, u'a');
  EXPECT_EQ(a.contourCount, 2);
  EXPECT_EQ(a.segmentCount, 30);
  EXPECT_EQ(a.refContourSegments, 22);
  // The flag stays in the stored key point; the reader does not strip it from 3 | 0x8000.
  EXPECT_EQ(a.keyPoint1, 0x8003);
  EXPECT_EQ(a.keyPoint2, 11);
  EXPECT_EQ(a.keyPoint3, 17);
  EXPECT_EQ(a.keyPoint4, 0);
  EXPECT_EQ(a.offset2.x, 1.5f);
  EXPECT_EQ(a.offset2.y, -2.25f);
  EXPECT_EQ(a.offset3.x, 0.125f);
  EXPECT_EQ(a.offset3.y, 7.0f);
  EXPECT_EQ(a.offset4.x, -3.5f);
  EXPECT_EQ(a.offset4.y, 4.0f);
  ASSERT_EQ(boxes.outlines.size(), 1u);
  const GlyphOutline& o = boxes.outlines[0];
  EXPECT_EQ(o.glyphId, 15);
  EXPECT_EQ(o.charCode, u'=');
  EXPECT_EQ(o.contourCount, 2);
  // The segment count is not in the outline record; it follows from two contours of four corners.
  EXPECT_EQ(o.segmentCount, 8);
  EXPECT_EQ(o.refContour, 0u);
  // One entry more than there are contours: contour i runs from entry i up to entry i + 1, and the
  // last entry is the end, 8.
  EXPECT_EQ(o.contourStarts, (std::vector<size_t>{0, 4, 8}));
  EXPECT_EQ(o.keyPoints, (std::array<uint16_t, 3>{0x8000, 5, 0x8007}));
  ASSERT_EQ(o.segments.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    const HostPathSegment& s = o.segments[i];
    EXPECT_EQ(s.p.h, kTwoBoxes[i].first);
    EXPECT_EQ(s.p.v, kTwoBoxes[i].second);
    // The file holds just the anchors, so the reader puts both handles on the anchor and marks a
    // corner, which makes every side straight.
    EXPECT_EQ(s.in.h, s.p.h);
    EXPECT_EQ(s.in.v, s.p.v);
    EXPECT_EQ(s.out.h, s.p.h);
    EXPECT_EQ(s.out.v, s.p.v);
    EXPECT_EQ(s.corner, 1);
  }

  MemoryStream out;
  // The name is passed apart from the table; handing back the one just read is what lets the whole
  // header match.
  ASSERT_TRUE(writeFontDataRecords(out, table, boxes, table.displayName));
  EXPECT_EQ(out.bytes(), bytes);

  // Bytes after the last record are not looked at.
  MemoryStream longer(bytes + "trailing");
  EXPECT_TRUE(readFontDataFile(longer, table, boxes, code));
}

TEST(FontDataFiles, FaultyFilesAreRefusedWhole) {
  const std::u16string name = u"X";
  // At most two contours' worth of anchors are packed, so the case with k = 3 carries eight. Every
  // anchor is (1, 2), so the cases that read also show that a box without area is accepted.
  auto withOutline = [&](uint16_t id, uint16_t k, uint16_t k1, uint16_t k2, uint16_t k3) {
    std::vector<std::pair<double, double>> anchors(4u * (k > 2 ? 2 : k), {1.0, 2.0});
    return Packer().header(0, 1, -1, name).outline(id, 0, k, k1, k2, k3, anchors).bytes;
  };
  const std::string good = sampleFile();
  struct Case {
    const char* what;
    std::string bytes;
    bool reads;
    int32_t code;
  };
  // A key point must lie below four times the number of contours once the flag is taken off: 0 to
  // 3 for one contour, 0 to 7 for two. So 3 | 0x8000 passes for one box and 0x8004 does not. The
  // cut files each end one byte short of a whole header or record, and an unknown version has a
  // code of its own, apart from damage.
  const std::vector<Case> cases = {
      {"no glyphs and no outlines", Packer().header(0, 0, -1, name).bytes, true, 0},
      {"wrong magic", Packer().header(0, 0, -1, name, 0x6A62).bytes, false, kFontDataBad},
      {"version 2", Packer().header(0, 0, -1, name, 0x626A, 2).bytes, false, kFontDataOtherVersion},
      {"version 0", Packer().header(0, 0, -1, name, 0x626A, 0).bytes, false, kFontDataOtherVersion},
      {"header cut", good.substr(0, 79), false, kFontDataBad},
      {"glyph record cut", good.substr(0, 80 + 42 + 41), false, kFontDataBad},
      {"outline record cut", good.substr(0, good.size() - 1), false, kFontDataBad},
      {"more glyphs than records", Packer().header(1, 0, -1, name).bytes, false, kFontDataBad},
      {"one box", withOutline(7, 1, 0, 1, 3 | 0x8000), true, 0},
      {"glyph ID 0", withOutline(0, 1, 0, 1, 2), false, kFontDataBad},
      {"three contours", withOutline(7, 3, 0, 1, 2), false, kFontDataBad},
      {"no contour", withOutline(7, 0, 0, 0, 0), false, kFontDataBad},
      {"key point 4 of one contour", withOutline(7, 1, 0, 1, 4), false, kFontDataBad},
      {"flagged key point 4 of one contour", withOutline(7, 1, 0x8004, 1, 2), false, kFontDataBad},
      {"key point 7 of two contours", withOutline(7, 2, 0, 7, 2), true, 0},
      {"key point 8 of two contours", withOutline(7, 2, 8, 1, 2), false, kFontDataBad},
  };
  for (const Case& c : cases) {
    MemoryStream in(c.bytes);
    FontGlyphTable table;
    FontBoxOutlines boxes;
    int32_t code = 0;
    EXPECT_EQ(readFontDataFile(in, table, boxes, code), c.reads) << c.what;
    // The code is compared for refused files alone; the 0 in the other cases is a placeholder.
    if (!c.reads) {
      EXPECT_EQ(code, c.code) << c.what;
    }
  }
}

TEST(FontDataFiles, TheWriterKeepsToWhatTheReaderTakes) {
  FontGlyphTable table;
  FontBoxOutlines boxes;
  // 32767 is the largest count that fits a signed 16-bit number.
  table.glyphs.resize(32767);
  MemoryStream fits;
  EXPECT_TRUE(writeFontDataRecords(fits, table, boxes, table.displayName));
  EXPECT_EQ(fits.bytes().size(), 80u + 32767u * 42u);
  table.glyphs.resize(32768);  // the count would read back as a negative index
  MemoryStream tooMany;
  EXPECT_FALSE(writeFontDataRecords(tooMany, table, boxes, table.displayName));

  // Outlines the reader would refuse are left out and not counted.
  table.glyphs.clear();
  GlyphOutline box;
  box.glyphId = 9;
  // Four equal segments make one contour, the smallest outline the reader takes.
  box.segments.assign(4, HostPathSegment{{1, 1}, {1, 1}, {1, 1}, 1});
  GlyphOutline three = box;
  // Twelve segments are three contours, one more than the reader allows.
  three.segments.resize(12);
  GlyphOutline noGlyph = box;
  noGlyph.glyphId = 0;
  // The good outline stands between two bad ones, so the writer must skip on both sides of it and
  // still count 1 in the header.
  boxes.outlines = {three, box, noGlyph};
  MemoryStream out;
  ASSERT_TRUE(writeFontDataRecords(out, table, boxes, table.displayName));
  // One header, one outline head and one box: 160 bytes.
  EXPECT_EQ(out.bytes().size(), 80u + 16u + 64u);
  MemoryStream back(out.bytes());
  int32_t code = 0;
  // The list still holds the three outlines from above; finding one afterwards shows that reading
  // replaces the list and does not add to it.
  ASSERT_TRUE(readFontDataFile(back, table, boxes, code));
  ASSERT_EQ(boxes.outlines.size(), 1u);
  EXPECT_EQ(boxes.outlines[0].glyphId, 9);

  // Outlines are found by glyph ID, the first of an ID, and again after the list is read anew.
  FontBoxOutlines list;
  GlyphOutline first = box, second = box;
  first.charCode = 1;
  second.charCode = 2;
  list.outlines = {first, second};
  // This first lookup comes before the list is changed, so any index a lookup keeps is already
  // built when the outlines below are added.
  ASSERT_NE(outlineWithGlyph(list, 9), nullptr);
  EXPECT_EQ(outlineWithGlyph(list, 9)->charCode, 1);
  EXPECT_EQ(outlineWithGlyph(list, 8), nullptr);
  // Outlines added after a lookup are found too, up to the largest glyph ID, and a later
  // outline of an ID already there does not replace the first.
  GlyphOutline top = box, later = box;
  // 65535 is the largest 16-bit glyph ID, the edge for a table indexed by ID.
  top.glyphId = 65535;
  top.charCode = 3;
  later.charCode = 4;
  list.outlines.push_back(top);
  list.outlines.push_back(later);
  ASSERT_NE(outlineWithGlyph(list, 65535), nullptr);
  EXPECT_EQ(outlineWithGlyph(list, 65535)->charCode, 3);
  EXPECT_EQ(outlineWithGlyph(list, 9)->charCode, 1);
  EXPECT_EQ(outlineWithGlyph(list, 65534), nullptr);
  MemoryStream reread(out.bytes());
  ASSERT_TRUE(readFontDataFile(reread, table, list, code));
  ASSERT_NE(outlineWithGlyph(list, 9), nullptr);
  // The file's outline has character code 0, while the old list would have answered 1, so an
  // answer kept from before the reading would show here.
  EXPECT_EQ(outlineWithGlyph(list, 9)->charCode, 0);
}

TEST(FontDataFiles, FontNamesBecomeFileNames) {
  // Characters not allowed in file names and control characters, 0x7F included, each become one
  // hyphen, so the length is kept. Dots and spaces are replaced only in the run at the end: "Font.
  // ." gives three hyphens, while "Mid.dle Name" is unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"DejaVuSans-Bold", "DejaVuSans-Bold"},
      {"A:B/C?D<E>F\\G*H|I\"J", "A-B-C-D-E-F-G-H-I-J"},
      {std::string("Tab\tEnd\x7f", 8), "Tab-End-"},
      {"Font. .", "Font---"},
      {"Mid.dle Name", "Mid.dle Name"},
  };
  for (const auto& [name, file] : cases) EXPECT_EQ(fontFileBaseName(name), file) << name;
  // Names that differ only in such characters share a file.
  EXPECT_EQ(fontFileBaseName("Foo:Bar"), fontFileBaseName("Foo/Bar"));
}

class FontDataFolder : public qxtest::AppDataTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, and the suites are acquired after it; the helpers and loaders
    // below need them.
    AppDataTest::SetUp();
    acquire(sAIFont);
    acquire(sAIUser, kHostUserSuite, kHostUserSuiteVersion);
  }
  void TearDown() override {
    // The cancel test does not take back its request, so it is withdrawn here, even if an
    // assertion ended that test early.
    qxhost::services::requestCancel(false);
    sAIFont = nullptr;
    AppDataTest::TearDown();
  }
  fs::path folder() const { return appData / "Brivel Graphics" / "Pathmend" / "PathmendFontData"; }
  // Replaces a file already there. The stream is a temporary, closed at the end of the statement,
  // so the file is complete before a loader opens it; binary mode keeps the bytes from newline
  // translation.
  void put(const std::string& file, const std::string& bytes) {
    fs::create_directories(folder());
    std::ofstream(folder() / file, std::ios::binary) << bytes;
  }
  // A file that is missing gives an empty string, not a failure.
  std::string contents(const std::string& file) {
    std::ifstream in(folder() / file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  HostFontKey font(const char* name) {
    HostFontKey key = nullptr;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. A failed lookup is reported and the test goes on.
    EXPECT_EQ(sAIFont->FindFont(name, &key), 0) << name;
    return key;
  }
  static std::string nameOf(const FontGlyphTable& t) { return t.fontName.data(); }
};

TEST_F(FontDataFolder, LoadingAllFontsReadsEachFontOnceAndDeletesOnlyBadContents) {
  const std::string serif = sampleFile(u"DejaVu Serif");
  put("DejaVuSerif.dat", serif);
  put("DejaVuSans.dat", sampleFile());
  // The font exists but the contents are no data file: the one case here that gets the file
  // deleted.
  put("DejaVuSans-Bold.dat", "not a font data file");
  put("NoSuchFont-Regular.dat", sampleFile());  // no font of that name: stays
  put("DejaVuSans-Oblique.txt", sampleFile());  // not a data file
  FontDataStore store;
  loadAllFontData(store);
  ASSERT_EQ(store.fontGlyphTables.size(), 2u);
  // The order list holds indices into the tables, one for each table, so sorting it leaves the
  // tables where they are.
  ASSERT_EQ(store.fontOrder.size(), 2u);
  // The default font first, whatever order the folder listed.
  const FontGlyphTable& first = *store.fontGlyphTables[store.fontOrder[0]];
  EXPECT_EQ(nameOf(first), "DejaVuSans");
  // Neither the font's key nor its PostScript name is in the file, which stores just the display
  // name; the loader fills in both.
  EXPECT_EQ(first.fontKey, font("DejaVuSans"));
  EXPECT_EQ(nameOf(*store.fontGlyphTables[store.fontOrder[1]]), "DejaVuSerif");
  EXPECT_EQ(first.glyphs.size(), 2u);
  // Both tables came with a box outline.
  ASSERT_EQ(store.savedBoxOutlines.size(), 2u);
  EXPECT_EQ(store.savedBoxOutlines[0]->outlines.size(), 1u);
  EXPECT_FALSE(fs::exists(folder() / "DejaVuSans-Bold.dat"));
  EXPECT_TRUE(fs::exists(folder() / "NoSuchFont-Regular.dat"));
  EXPECT_TRUE(fs::exists(folder() / "DejaVuSans-Oblique.txt"));
  EXPECT_TRUE(isFontDataLoaded(store, "DejaVuSerif"));
  EXPECT_FALSE(isFontDataLoaded(store, "DejaVuSerif-Bold"));

  // A second pass reads nothing again: a file spoilt since then is not even opened.
  put("DejaVuSerif.dat", "spoilt");
  loadAllFontData(store);
  EXPECT_EQ(store.fontGlyphTables.size(), 2u);
  // Had it been opened, it would have been deleted like the bad file above, so its survival shows
  // that loaded fonts are skipped before reading.
  EXPECT_EQ(contents("DejaVuSerif.dat"), "spoilt");
}

TEST_F(FontDataFolder, LoadingStopsWhenTheUserCancels) {
  put("DejaVuSans.dat", sampleFile());
  // Requested before the load, so even the first file, which is good, must give no table. The
  // progress display has to be closed on this way out as well.
  qxhost::services::requestCancel(true);
  FontDataStore store;
  loadAllFontData(store);
  EXPECT_TRUE(store.fontGlyphTables.empty());
  EXPECT_FALSE(qxhost::services::progress().shown);
}

TEST_F(FontDataFolder, ASetLoadsOnlyItsFontsAndLeavesFilesThatFail) {
  put("DejaVuSans.dat", sampleFile());
  put("DejaVuSerif.dat", sampleFile(u"DejaVu Serif"));
  put("DejaVuSans-Bold.dat", "bad");
  FontDataStore store;
  // Names are matched by case: "dejavusans" loads nothing although DejaVuSans.dat is there.
  loadSetFontData(store, {"DejaVuSerif", "DejaVuSans-Bold", "dejavusans"});
  ASSERT_EQ(store.fontGlyphTables.size(), 1u);
  EXPECT_EQ(nameOf(*store.fontGlyphTables[0]), "DejaVuSerif");
  EXPECT_EQ(store.fontGlyphTables[0]->fontKey, font("DejaVuSerif"));
  EXPECT_EQ(store.fontOrder, std::vector<size_t>{0});
  // Unlike loading all fonts, loading a set leaves a bad file in place.
  EXPECT_EQ(contents("DejaVuSans-Bold.dat"), "bad");
  loadSetFontData(store, {"DejaVuSerif", "DejaVuSans"});
  // The serif font is named again but already loaded, so one table is added, not two.
  EXPECT_EQ(store.fontGlyphTables.size(), 2u);
}

TEST_F(FontDataFolder, SavedFilesStayCurrentUntilTheFontsNameChanges) {
  struct Font {
    const char* postScript;
    // The field has 32 units and the last stays zero. "DejaVu Sans Condensed Bold Oblique" has 34
    // units, so its last three are lost.
    std::u16string stored;  // the full name cut to 31 units
  };
  const std::vector<Font> fonts = {
      {"DejaVuSans", u"DejaVu Sans"},
      {"DejaVuSansCondensed-BoldOblique", u"DejaVu Sans Condensed Bold Obli"}};
  for (const Font& f : fonts) {
    FontGlyphTable table;
    FontBoxOutlines boxes;
    std::strcpy(table.fontName.data(), f.postScript);
    // The display name is left unset, so the name found in the file below must have been fetched
    // for the font by the save itself.
    table.fontKey = font(f.postScript);
    table.glyphs.resize(3);
    ASSERT_TRUE(saveFontDataFile(table, boxes)) << f.postScript;
    const std::string file = std::string(f.postScript) + ".dat";
    const std::string bytes = contents(file);
    ASSERT_EQ(bytes.size(), 80u + 3 * 42u);
    std::u16string name;
    for (size_t i = 0; i < 32; ++i) {
      // The name starts at byte 16, low byte first. The casts to uint8_t keep a byte of 0x80 or
      // more from being sign-extended where char is signed.
      const auto u = static_cast<char16_t>(static_cast<uint8_t>(bytes[16 + 2 * i]) |
                                           (static_cast<uint8_t>(bytes[17 + 2 * i]) << 8));
      if (i >= f.stored.size()) {
        EXPECT_EQ(u, 0) << i;  // zero-filled after the name
      } else {
        name += u;
      }
    }
    EXPECT_EQ(name, f.stored);
    qxshared::OwnedFilePath path;
    ASSERT_TRUE(fontDataFilePath(f.postScript, path.get()));
    // For the second font the comparison must allow for the cut, or a file just saved would count
    // as stale.
    EXPECT_TRUE(isFontDataFileCurrent(path.get(), table.fontKey)) << f.postScript;
  }
  // The same file under another font's current name is stale.
  qxshared::OwnedFilePath path;
  ASSERT_TRUE(fontDataFilePath("DejaVuSans", path.get()));
  EXPECT_FALSE(isFontDataFileCurrent(path.get(), font("DejaVuSerif")));
  put("DejaVuSans.dat", "bad");
  // A file that cannot be read counts as not current, the same as one with another name.
  EXPECT_FALSE(isFontDataFileCurrent(path.get(), font("DejaVuSans")));
}

TEST_F(FontDataFolder, FilesAreFoundByTheirFontsFileName) {
  EXPECT_EQ(findFontByFileName("DejaVuSans"), font("DejaVuSans"));
  EXPECT_EQ(findFontByFileName("DejaVuSans-Bold"), font("DejaVuSans-Bold"));
  // An unknown name gives null, which is how a data file without a font is told apart.
  EXPECT_EQ(findFontByFileName("NoSuchFont"), nullptr);
  const std::vector<HostFontKey> usable = listUsableFonts();
  int32_t count = 0;
  ASSERT_EQ(sAIFont->CountFonts(&count), 0);
  // The list may be shorter than the host's count, since fonts can be left out.
  EXPECT_LE(usable.size(), static_cast<size_t>(count));
  EXPECT_NE(std::find(usable.begin(), usable.end(), font("DejaVuSans")), usable.end());
  for (HostFontKey f : usable) {
    int32_t glyphs = 0;
    std::string name;
    ASSERT_EQ(sAIFont->CountGlyphs(f, &glyphs), 0);
    ASSERT_TRUE(fontDataName(f, name));
    // A listed font has fewer than 7500 glyphs, unless its name begins with "SFPro-"; rfind from
    // position 0 tests just the beginning of the name.
    EXPECT_TRUE(glyphs < 7500 || name.rfind("SFPro-", 0) == 0) << name;
  }
}

}  // namespace
}  // namespace pathmend
