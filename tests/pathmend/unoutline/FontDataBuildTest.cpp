// Building font outline data: the passes, lists and batches against a scripted font host
// whose glyphs are squares set where a host sets them (cells worked out by hand), and the
// machine's DejaVu Sans built through the headless host and checked glyph by glyph against
// FreeType's own outlines.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "pathmend/unoutline/FontDataBuild.h"
#include "pathmend/unoutline/ScratchText.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "qxhost/Fonts.h"
#include "qxhost/Services.h"

namespace pathmend {
namespace {

namespace fs = std::filesystem;

HostPathSegment corner(double x, double y) { return {{x, y}, {x, y}, {x, y}, 1}; }
Contour square(double left, double width) {
  return {corner(left, 0), corner(left + width, 0), corner(left + width, width),
          corner(left, width)};
}
Contour triangle(double left) {
  return {corner(left, 0), corner(left + 8, 0), corner(left + 4, 7)};
}

// Fonts made of squares: every glyph an ink square 10 wide at its pen position unless told
// otherwise, glyphs advancing by their advance plus the spacing asked for.
class ScriptedFonts : public FontBuildHost {
 public:
  enum class Ink { Square, Split, None, Triangle, OpenPath };
  struct Font {
    std::string name;
    int32_t glyphCount = 0;
    std::map<char16_t, int32_t> characters;
    std::map<int32_t, double> advances;  // 20 when not listed
    std::map<int32_t, Ink> ink;
  };
  struct Call {
    HostFontKey font;
    std::vector<int32_t> glyphs;
    double spacing;
  };

  HostFontKey add(Font f) {
    fonts.push_back(std::move(f));
    return keyOf(fonts.size() - 1);
  }
  static HostFontKey keyOf(size_t i) { return reinterpret_cast<HostFontKey>(0x100000 + i); }
  Font& of(HostFontKey k) { return fonts[reinterpret_cast<uintptr_t>(k) - 0x100000]; }

  std::vector<HostFontKey> usableFonts() override {
    std::vector<HostFontKey> keys;
    for (size_t i = 0; i < fonts.size(); ++i) keys.push_back(keyOf(i));
    return keys;
  }
  bool dataFileFontName(HostFontKey font, std::string& name) override {
    name = of(font).name;
    return true;
  }
  bool openGlyphSet(HostFontKey font, int32_t& count, int32_t& missing) override {
    count = of(font).glyphCount;
    missing = 0;
    return true;
  }
  int32_t glyphAt(HostFontKey, int32_t index) override { return index - 1; }
  int32_t glyphOfCharacter(HostFontKey font, char16_t c) override {
    auto it = of(font).characters.find(c);
    return it == of(font).characters.end() ? 0 : it->second;
  }
  double advance(HostFontKey font, int32_t glyph) override {
    auto it = of(font).advances.find(glyph);
    return it == of(font).advances.end() ? 20 : it->second;
  }
  std::optional<std::vector<RenderedGlyph>> outlineGlyphs(HostFontKey font,
                                                          const std::vector<int32_t>& glyphs,
                                                          double spacing) override {
    calls.push_back({font, glyphs, spacing});
    std::vector<RenderedGlyph> out;
    double pen = 0;
    for (int32_t g : glyphs) {
      auto it = of(font).ink.find(g);
      const Ink ink = it == of(font).ink.end() ? Ink::Square : it->second;
      RenderedGlyph r;
      if (ink == Ink::Square) r.contours = {square(pen, 10)};
      if (ink == Ink::Triangle) r.contours = {triangle(pen)};
      if (ink == Ink::OpenPath) {
        r.compound = false;
        r.contours = {square(pen, 10)};
      }
      if (ink == Ink::Split) {
        // Two pieces side by side: two outlines for one glyph.
        out.insert(out.begin(), RenderedGlyph{true, {square(pen, 4)}});
        r.contours = {square(pen + 6, 4)};
      }
      if (ink != Ink::None) out.insert(out.begin(), std::move(r));  // the last glyph first
      pen += advance(font, g) + spacing;
    }
    return out;
  }
  double measureSeparatorGap(HostFontKey font) override {
    ++gapsMeasured;
    return advance(font, glyphOfCharacter(font, u' '));
  }
  FileState checkDataFile(HostFontKey font, const std::string&) override {
    if (stale.count(font) != 0) return FileState::Stale;
    return saved.count(of(font).name) != 0 ? FileState::Current : FileState::Missing;
  }
  bool saveDataFile(const FontGlyphTable& table, const FontBoxOutlines& boxes) override {
    if (unwritable.count(table.fontName.data()) != 0) return false;
    saved[table.fontName.data()] = boxes.outlines.size();
    return true;
  }
  void openProgress(const char* text) override { progressTexts.emplace_back(text); }
  bool updateProgress(size_t, size_t) override { return cancelAfter-- != 0; }
  void closeProgress() override {}
  void alert(const char16_t* text) override { alerts.emplace_back(text); }

  std::vector<Font> fonts;
  std::vector<Call> calls;
  std::map<std::string, size_t> saved;  // name -> box outlines written
  std::set<std::string> unwritable;
  std::set<HostFontKey> stale;
  std::vector<std::string> progressTexts;
  std::vector<std::u16string> alerts;
  int gapsMeasured = 0;
  int64_t cancelAfter = -1;  // updates before the user cancels; -1 never
};

class FontDataBuilding : public qxtest::AppDataTest {
 protected:
  static std::vector<uint16_t> glyphIds(const FontGlyphTable& t) {
    std::vector<uint16_t> ids;
    for (const GlyphSignature& s : t.glyphs) ids.push_back(s.glyphId);
    return ids;
  }
  ScriptedFonts host;
  FontDataStore store;
  std::vector<UnoutlineSet> sets;
  bool complete = false;
};

TEST_F(FontDataBuilding, BatchOutlinesGoToTheGlyphWhoseCellHoldsTheirRightmostAnchor) {
  // Glyph 11 sets two pieces, glyph 13 no ink: cells with the separator (advance 10) are
  // [0, 76), [76, 152), [152, 228) (20 + 18 + 10 + 18 each).
  const HostFontKey k = host.add({"Squares",
                                  20,
                                  {{u' ', 3}},
                                  {{3, 10}},
                                  {{3, ScriptedFonts::Ink::None},
                                   {11, ScriptedFonts::Ink::Split},
                                   {13, ScriptedFonts::Ink::None}}});
  struct Case {
    std::vector<int32_t> glyphs;
    std::vector<uint16_t> expected;
  };
  const Case cases[] = {
      {{10, 12, 14}, {10, 12, 14}},  // one outline a glyph: by position
      {{10, 11, 12}, {10, 11, 11, 12}},  // more outlines than glyphs
      {{10, 13, 12}, {10, 12}},  // fewer
      {{11, 10}, {11, 11, 10}},
  };
  for (const Case& c : cases) {
    FontGlyphTable table;
    table.fontKey = k;
    std::vector<int32_t> flags;
    bool failed = false;
    const std::vector<uint16_t> codes(c.glyphs.size(), u'x');
    ASSERT_TRUE(renderGlyphBatch(host, c.glyphs, codes, table, flags, failed, 3));
    EXPECT_FALSE(failed);
    EXPECT_EQ(glyphIds(table), c.expected) << c.glyphs[1];
    EXPECT_EQ(flags, std::vector<int32_t>(c.expected.size(), 1));  // squares are boxes
    // The separator follows every glyph, spaced by the 18 points of tracking.
    const std::vector<int32_t>& set = host.calls.back().glyphs;
    EXPECT_EQ(set.size(), 2 * c.glyphs.size());
    EXPECT_EQ(set[1], 3);
    EXPECT_EQ(host.calls.back().spacing, 18);
  }

  // Without a separator the cells are 38 wide ([0, 38), [38, 76), [76, 114)): both pieces
  // of each split glyph stay in its own cell.
  FontGlyphTable table;
  table.fontKey = k;
  std::vector<int32_t> flags;
  bool failed = false;
  ASSERT_TRUE(renderGlyphBatch(host, {11, 10, 11}, {0, 0, 0}, table, flags, failed, -1));
  EXPECT_EQ(glyphIds(table), (std::vector<uint16_t>{11, 11, 10, 11, 11}));
  EXPECT_EQ(host.calls.back().glyphs, (std::vector<int32_t>{11, 10, 11}));

  // A first member that is not a compound path: failed, nothing added.
  host.of(k).ink[15] = ScriptedFonts::Ink::OpenPath;
  FontGlyphTable bad;
  bad.fontKey = k;
  EXPECT_FALSE(renderGlyphBatch(host, {10, 15}, {0, 0}, bad, flags, failed, 3));
  EXPECT_TRUE(failed);
  EXPECT_TRUE(bad.glyphs.empty());
}

TEST_F(FontDataBuilding, AFontIsBuiltFromItsCharacterTableThenItsGlyphSet) {
  // 'e' and 't' give one glyph; 'a' has no advance; U+00A0 and U+2009 are blanks; glyph 7 is
  // a triangle (no box); the glyph set has 250 glyphs.
  ScriptedFonts::Font f{"Squares",
                        250,
                        {},
                        {{3, 10}, {11, 0}},
                        {{3, ScriptedFonts::Ink::None},
                         {7, ScriptedFonts::Ink::Triangle},
                         {4, ScriptedFonts::Ink::None},
                         {5, ScriptedFonts::Ink::None}}};
  f.characters = {{u'e', 10}, {u't', 10}, {u'a', 11},  {u'o', 12}, {u'E', 13},
                  {u' ', 3},  {0xA0, 4},  {0x2009, 5}, {u'0', 7}};
  const HostFontKey k = host.add(f);
  buildFontData(host, store, sets, -1, complete);
  EXPECT_TRUE(complete);
  EXPECT_TRUE(host.alerts.empty());
  EXPECT_EQ(host.progressTexts, (std::vector<std::string>{kValidatingFontData, kGettingFontData}));
  ASSERT_EQ(store.fontGlyphTables.size(), 1u);
  const FontGlyphTable& t = *store.fontGlyphTables[0];
  EXPECT_EQ(std::string(t.fontName.data()), "Squares");
  EXPECT_EQ(t.fontKey, k);
  EXPECT_EQ(t.spaceGlyphId, 3);
  EXPECT_EQ(store.fontOrder, std::vector<size_t>{0});

  // The table in its order, each glyph once with its first character, spaced by the space.
  ASSERT_GE(host.calls.size(), 4u);
  EXPECT_EQ(host.calls[0].glyphs, (std::vector<int32_t>{10, 3, 12, 3, 13, 3, 7, 3}));
  // Then the glyph set without the missing glyph, the table's, the space and the blanks,
  // in batches of 100: glyphs 1-249 less 3, 4, 5, 7, 10, 12, 13 and 11 (no advance).
  size_t walked = 0;
  size_t call = 1;
  for (; call < host.calls.size() && host.calls[call].glyphs.size() > 1; ++call) {
    const std::vector<int32_t>& g = host.calls[call].glyphs;
    EXPECT_LE(g.size(), 200u);
    for (size_t i = 0; i < g.size(); i += 2) {
      EXPECT_EQ(g[i + 1], 3);
      for (int32_t skipped : {0, 3, 4, 5, 7, 10, 11, 12, 13}) EXPECT_NE(g[i], skipped);
      ++walked;
    }
  }
  EXPECT_EQ(walked, 249u - 8u);
  EXPECT_EQ(call, 4u);  // 100, 100 and 41
  // The glyph without advance alone, with its character and again from the walk.
  ASSERT_GE(host.calls.size(), call + 2);
  EXPECT_EQ(host.calls[call].glyphs, std::vector<int32_t>{11});
  EXPECT_EQ(host.calls[call + 1].glyphs, std::vector<int32_t>{11});
  std::vector<uint16_t> codesOf11;
  for (const GlyphSignature& s : t.glyphs)
    if (s.glyphId == 11) codesOf11.push_back(s.charCode);
  EXPECT_EQ(codesOf11, (std::vector<uint16_t>{u'a', 0}));
  EXPECT_EQ(std::count_if(t.glyphs.begin(), t.glyphs.end(),
                          [](const GlyphSignature& s) { return s.glyphId == 10; }),
            1);
  EXPECT_EQ(t.glyphs[0].charCode, u'e');
  EXPECT_EQ(t.glyphs.size(), 4u + walked + 2u);

  // Every square is a box glyph, outlined once more alone; the triangle is not.
  const size_t boxes = t.glyphs.size() - 1;
  EXPECT_EQ(host.calls.size(), call + 2 + boxes);
  ASSERT_EQ(store.savedBoxOutlines.size(), 1u);
  EXPECT_EQ(store.savedBoxOutlines[0]->outlines.size(), boxes);
  EXPECT_EQ(host.saved.at("Squares"), boxes);

  // Built and loaded: a second pass looks at nothing.
  host.calls.clear();
  buildFontData(host, store, sets, -1, complete);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(store.fontGlyphTables.size(), 1u);
}

TEST_F(FontDataBuilding, AFontWithoutASpaceOrWithAnUnexpectedOutline) {
  host.add({"NoSpace", 4, {{u'e', 1}, {u'o', 2}}, {}, {}});
  host.add({"Open",
            30,
            {{u'e', 1}, {u' ', 3}},
            {},
            {{1, ScriptedFonts::Ink::OpenPath}, {3, ScriptedFonts::Ink::None}}});
  buildFontData(host, store, sets, -1, complete);
  ASSERT_EQ(store.fontGlyphTables.size(), 2u);
  const FontGlyphTable& noSpace = *store.fontGlyphTables[0];
  EXPECT_EQ(noSpace.spaceGlyphId, -1);
  EXPECT_EQ(host.calls[0].glyphs, (std::vector<int32_t>{1, 2}));  // no separators
  EXPECT_EQ(host.calls[1].glyphs, (std::vector<int32_t>{3}));  // the walk: glyph 3 alone
  EXPECT_EQ(glyphIds(noSpace), (std::vector<uint16_t>{1, 2, 3}));
  // The table's outline was not a compound path: no walk, the file written without glyphs.
  const FontGlyphTable& open = *store.fontGlyphTables[1];
  EXPECT_TRUE(open.glyphs.empty());
  EXPECT_EQ(host.saved.count("Open"), 1u);
  EXPECT_TRUE(host.alerts.empty());
}

TEST_F(FontDataBuilding, PassesBuildTwoThousandFontsAtATime) {
  for (int i = 0; i < 2500; ++i) host.add({"Font" + std::to_string(i), 2, {{u'e', 1}}, {}, {}});
  buildFontData(host, store, sets, -1, complete);
  EXPECT_FALSE(complete);
  EXPECT_EQ(store.fontGlyphTables.size(), 2000u);
  EXPECT_EQ(host.progressTexts.back(), kGettingFontData);
  EXPECT_TRUE(host.alerts.empty());
  buildFontData(host, store, sets, -1, complete);
  EXPECT_TRUE(complete);
  ASSERT_EQ(store.fontGlyphTables.size(), 2500u);
  EXPECT_EQ(std::string(store.fontGlyphTables[2499]->fontName.data()), "Font2499");
  EXPECT_EQ(host.progressTexts.back(), kUpdatingFontData);  // some fonts had data already
  EXPECT_EQ(host.saved.size(), 2500u);
}

TEST_F(FontDataBuilding, SetsStaleFilesWriteFailuresAndCancelling) {
  const HostFontKey a = host.add({"A", 2, {{u'e', 1}}, {}, {}});
  host.add({"B", 2, {{u'e', 1}}, {}, {}});
  host.add({"C", 2, {{u'e', 1}}, {}, {}});
  host.saved["A"] = 0;  // A's file is there and current
  UnoutlineSet set;
  set.fonts = {{"B", 0}};
  sets.push_back(set);
  buildFontData(host, store, sets, 0, complete);
  ASSERT_EQ(store.fontGlyphTables.size(), 1u);
  EXPECT_EQ(std::string(store.fontGlyphTables[0]->fontName.data()), "B");
  EXPECT_EQ(host.progressTexts.back(), kUpdatingFontData);

  // Any other index is every font; A's file gone stale is built again, C cannot be written.
  host.stale.insert(a);
  host.unwritable.insert("C");
  buildFontData(host, store, sets, 7, complete);
  ASSERT_EQ(store.fontGlyphTables.size(), 2u);
  EXPECT_EQ(std::string(store.fontGlyphTables[1]->fontName.data()), "A");
  EXPECT_FALSE(isFontDataLoaded(store, "C"));
  EXPECT_EQ(host.alerts, std::vector<std::u16string>{kFontDataNotWritten});

  // A cancelled pass stops after the font at hand and says so too.
  host.unwritable.clear();
  host.add({"D", 2, {{u'e', 1}}, {}, {}});
  host.cancelAfter = 4;  // the validation's four fonts, then the first font built (C)
  host.alerts.clear();
  buildFontData(host, store, sets, -1, complete);
  EXPECT_EQ(store.fontGlyphTables.size(), 3u);
  EXPECT_EQ(host.alerts.size(), 1u);
}

// The machine's DejaVu Sans built through the headless host.
class HostFontDataBuilding : public qxtest::AppDataTest {
 protected:
  void SetUp() override {
    AppDataTest::SetUp();
    openDocument("scratch", 800, 800);
    acquire(sAIFont);
    acquire(sAIArt);
    acquire(sAIPath);
    acquire(sAIRealMath);
    acquire(sAIUser, kHostUserSuite, kHostUserSuiteVersion);
  }
  void TearDown() override {
    sAIFont = nullptr;
    AppDataTest::TearDown();
  }
};

TEST_F(HostFontDataBuilding, DejaVuSansGlyphsAgreeWithFreeType) {
  UnoutlineSet set;
  set.fonts = {{"DejaVuSans", 0}};
  std::vector<UnoutlineSet> sets{set};
  FontDataStore store;
  bool complete = false;
  buildFontData(hostFontBuild(), store, sets, 0, complete);
  ASSERT_EQ(store.fontGlyphTables.size(), 1u);
  const FontGlyphTable& t = *store.fontGlyphTables[0];
  EXPECT_TRUE(complete);
  EXPECT_TRUE(
      fs::exists(appData / "Brivel Graphics" / "Pathmend" / "PathmendFontData" / "DejaVuSans.dat"));

  const qxhost::text::FontInfo& info =
      qxhost::text::fonts()[static_cast<size_t>(qxhost::text::fontIndex("DejaVuSans"))];
  FT_Library lib = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(lib, info.file.c_str(), info.faceIndex, &face), 0);
  EXPECT_EQ(t.spaceGlyphId, static_cast<int32_t>(FT_Get_Char_Index(face, ' ')));

  // Each glyph's key has the contour count of FreeType's outline of that glyph (an outline
  // given to the wrong glyph would mostly not), and its character when it has one.
  std::set<uint16_t> seen;
  size_t inked = 0;
  for (const GlyphSignature& s : t.glyphs) {
    ASSERT_LT(s.glyphId, face->num_glyphs);
    ASSERT_EQ(FT_Load_Glyph(face, s.glyphId, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP), 0);
    EXPECT_EQ(s.contourCount, face->glyph->outline.n_contours) << s.glyphId;
    if (s.charCode != 0) EXPECT_EQ(FT_Get_Char_Index(face, s.charCode), s.glyphId);
    inked += seen.insert(s.glyphId).second ? 1 : 0;
  }
  for (char ch : std::string("etaoinsrhdlucmfywgpbvkxqjzETAOINSRHDLUCMFYWGPBVKXQJZ0123456789")) {
    const uint32_t g = FT_Get_Char_Index(face, static_cast<FT_ULong>(ch));
    EXPECT_EQ(seen.count(static_cast<uint16_t>(g)), 1u) << ch;
  }
  // Nearly every glyph of the font has a key (those without ink have none).
  EXPECT_GT(inked, static_cast<size_t>(face->num_glyphs) * 8 / 10);

  // "I" is a box: its stored outline's anchors are FreeType's unhinted points at 36 points.
  const uint32_t I = FT_Get_Char_Index(face, 'I');
  ASSERT_EQ(store.savedBoxOutlines.size(), 1u);
  const GlyphOutline* box = outlineWithGlyph(*store.savedBoxOutlines[0], static_cast<uint16_t>(I));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(FT_Set_Char_Size(face, 0, 36 * 64, 72, 72), 0);
  ASSERT_EQ(FT_Load_Glyph(face, I, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
  const FT_Outline& o = face->glyph->outline;
  ASSERT_EQ(o.n_points, 4);
  std::set<std::pair<double, double>> points, anchors;
  for (int i = 0; i < o.n_points; ++i) points.insert({o.points[i].x / 64.0, o.points[i].y / 64.0});
  for (const HostPathSegment& s : box->segments) anchors.insert({s.p.h, s.p.v});
  EXPECT_EQ(anchors, points);

  // A word outlined by the host at twice the size and turned by 30 degrees is read back
  // glyph by glyph from the built data, the table's glyph (with its character) first.
  acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  HostFontKey sans = nullptr;
  ASSERT_EQ(sAIFont->FindFont("DejaVuSans", &sans), 0);
  const std::u16string word = u"Hambrg";
  HostUnicodeString text = nullptr;
  ASSERT_EQ(sAIUnicodeString->NewFromUTF16(word.c_str(), -1, &text), 0);
  const HostRealPoint origin{20, 40};
  HostArtHandle group = nullptr;
  ASSERT_EQ(sAIFont->CreateOutlines(sans, text, 36, &origin, &group), 0);
  sAIUnicodeString->Dispose(text);
  std::vector<std::vector<Contour>> glyphs;
  for (HostArtHandle child = nullptr; sAIArt->GetArtFirstChild(group, &child) == 0 && child;) {
    glyphs.insert(glyphs.begin(), artContours(child));  // the last glyph is the first member
    sAIArt->DisposeArt(child);
  }
  ASSERT_EQ(glyphs.size(), word.size());
  const double turn = std::acos(-1.0) / 6;
  const double a = 2 * std::cos(turn), b = 2 * std::sin(turn);
  MatchContext context;
  context.store = &store;
  context.sets = &sets;
  context.boxOutlineFor = [&store](HostFontKey f, uint16_t glyph, uint16_t ch) {
    return boxOutlineFor(store, f, glyph, ch,
                         [](HostFontKey k, uint16_t g, uint16_t c, GlyphOutline& o) {
                           return makeGlyphOutline(hostFontBuild(), k, g, c, o);
                         });
  };
  for (size_t i = 0; i < glyphs.size(); ++i) {
    for (Contour& c : glyphs[i])
      for (HostPathSegment& s : c)
        for (HostRealPoint* p : {&s.p, &s.in, &s.out})
          *p = {a * p->h - b * p->v + 15, b * p->h + a * p->v - 4};
    std::vector<GlyphCandidate> found;
    findGlyphCandidates(glyphs[i], context, found);
    ASSERT_FALSE(found.empty()) << "glyph " << i;
    EXPECT_EQ(static_cast<uint32_t>(found[0].glyphId), FT_Get_Char_Index(face, word[i]));
    EXPECT_EQ(found[0].charCode, static_cast<int16_t>(word[i]));
    EXPECT_NEAR(found[0].scaleX, 2, 1e-6);
    EXPECT_NEAR(found[0].angle, turn, 1e-6);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);

  // The file is current: a fresh store checks it and builds nothing.
  FontDataStore again;
  buildFontData(hostFontBuild(), again, sets, 0, complete);
  EXPECT_TRUE(again.fontGlyphTables.empty());
  loadSetFontData(again, {"DejaVuSans"});
  ASSERT_EQ(again.fontGlyphTables.size(), 1u);
  EXPECT_EQ(again.fontGlyphTables[0]->glyphs.size(), t.glyphs.size());
  EXPECT_EQ(again.fontGlyphTables[0]->spaceGlyphId, t.spaceGlyphId);
}

}  // namespace
}  // namespace pathmend

namespace pathmend {
namespace {

// The scratch text on a locked and on an unlocked current layer.
class ScratchTexts : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("scratch", 200, 200);
    acquire(sAIArt);
    acquire(sAILayer);
    acquire(qxartkit::sAITextFrame);
#define QX_ACQUIRE_ENGINE(Suite) \
  gTextEngineSuite<Suite> = acquireNamed(Suite::kName, Suite::kVersion);
    QX_TEXT_ENGINE_SUITES(QX_ACQUIRE_ENGINE)
#undef QX_ACQUIRE_ENGINE
  }
};

TEST_F(ScratchTexts, AreMadeOnTheCurrentLayerAndLeaveItAsItWas) {
  HostLayerHandle layer = nullptr;
  ASSERT_EQ(sAILayer->GetCurrentLayer(&layer), 0);
  for (HostBool editable : {HostBool(0), HostBool(1)}) {
    ASSERT_EQ(sAILayer->SetLayerEditable(layer, editable), 0);
    ScratchText s;
    ASSERT_TRUE(setUpScratchText(s));
    EXPECT_EQ(s.layerWasEditable, editable);
    HostBool now = 0;
    ASSERT_EQ(sAILayer->GetLayerEditable(layer, &now), 0);
    EXPECT_EQ(now, 1);
    int16_t type = 0;
    ASSERT_EQ(sAIArt->GetArtType(s.frame, &type), 0);
    EXPECT_EQ(type, 12);  // text frame
    const auto* ranges =
        static_cast<const HostATETextRangeSuite*>(gTextEngineSuite<HostATETextRangeSuite>);
    int32_t size = -1;
    ASSERT_EQ(ranges->GetSize(s.range, &size), 0);
    EXPECT_EQ(size, 0);
    EXPECT_NE(s.story, nullptr);
    const HostArtHandle frame = s.frame;
    tearDownScratchText(s);
    EXPECT_FALSE(sAIArt->ValidArt(frame, 1));
    ASSERT_EQ(sAILayer->GetLayerEditable(layer, &now), 0);
    EXPECT_EQ(now, editable);
  }
}

}  // namespace
}  // namespace pathmend
