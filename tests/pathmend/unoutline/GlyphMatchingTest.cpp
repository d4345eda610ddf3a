// Outlines recognised as glyphs: key points and shape keys by hand, the key-point map in
// closed form, and words outlined by the headless host in the machine's DejaVu fonts, turned
// and scaled by a known map, recognised glyph by glyph (glyph IDs from FreeType itself).
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "host/HostAppSuites.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/unoutline/GlyphMatching.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Fonts.h"

namespace pathmend {
namespace {

constexpr double kPi = 3.141592653589793;

HostPathSegment corner(double x, double y) { return {{x, y}, {x, y}, {x, y}, 1}; }

TEST(GlyphKeyPoints, ChosenByHand) {
  // A square: both triples span half of it; triple B (top left, top right, bottom middle)
  // wins the tie, every anchor without handles.
  GlyphOutline square =
      outlineOfContours({{corner(0, 0), corner(10, 0), corner(10, 10), corner(0, 10)}}, 5, 'I');
  EXPECT_EQ(square.refContour, 0u);
  EXPECT_EQ(square.keyPoints, (std::array<uint16_t, 3>{0x8003, 0x8002, 0x8000}));
  GlyphSignature s;
  int32_t box = -1;
  ASSERT_TRUE(signatureOfOutline(square, s, box));
  EXPECT_EQ(box, 1);
  EXPECT_EQ(s.refContourSegments, 4);
  EXPECT_EQ(s.offset2.x, 10.0f);
  EXPECT_EQ(s.offset2.y, 0.0f);
  EXPECT_EQ(s.offset3.x, 0.0f);
  EXPECT_EQ(s.offset3.y, -10.0f);
  EXPECT_EQ(s.keyPoint4, 0x8001);  // the lowest index left
  EXPECT_EQ(s.offset4.x, 10.0f);
  EXPECT_EQ(s.offset4.y, -10.0f);

  // A wide triangle with a handle: triple A (top middle, bottom right, bottom left) has the
  // larger area; the anchor with a handle has no flag.
  HostPathSegment apex = corner(5, 8);
  apex.out = {6, 8};
  GlyphOutline tent = outlineOfContours(
      {{corner(0, 0), corner(4, 0.5), corner(10, 0), apex, corner(9, 8)}}, 6, 'A');
  // A: nearest (5, 8) is the apex (3); (10, 0) is 2; (0, 0) is 0: area 40.
  // B: (0, 8) nearest is the apex (25) before (0, 0) (64); (10, 8): 4; (5, 0): 1: area 18.
  EXPECT_EQ(tent.keyPoints, (std::array<uint16_t, 3>{3, 0x8002, 0x8000}));
  ASSERT_TRUE(signatureOfOutline(tent, s, box));
  EXPECT_EQ(box, 0);
  EXPECT_EQ(s.keyPoint4, 0x8001);

  // Three anchors: 0, 1, 2 and no fourth key point.
  GlyphOutline three = outlineOfContours({{corner(0, 0), corner(4, 0), corner(2, 3)}}, 7, 'v');
  EXPECT_EQ(three.keyPoints, (std::array<uint16_t, 3>{0x8000, 0x8001, 0x8002}));
  ASSERT_TRUE(signatureOfOutline(three, s, box));
  EXPECT_EQ(s.keyPoint4, kNoKeyPoint);

  // Two contours of one count: the one with the larger box is the reference; two boxes of
  // four anchors are a box glyph of kind 2.
  GlyphOutline equals =
      outlineOfContours({{corner(0, 0), corner(4, 0), corner(4, 1), corner(0, 1)},
                         {corner(0, 3), corner(6, 3), corner(6, 4), corner(0, 4)}},
                        8, '=');
  EXPECT_EQ(equals.refContour, 1u);
  ASSERT_TRUE(signatureOfOutline(equals, s, box));
  EXPECT_EQ(box, 2);

  GlyphOutline none = outlineOfContours({}, 9, 0);
  EXPECT_EQ(none.refContour, 0u);
  EXPECT_EQ(none.keyPoints, (std::array<uint16_t, 3>{0, 0, 0}));
  EXPECT_FALSE(signatureOfOutline(none, s, box));
}

TEST(GlyphKeyPoints, TheKeyPointMapInClosedForm) {
  // M = 2 · rotation by 30°: a = d = √3, b = 1, c = -1.
  const double r3 = std::sqrt(3.0);
  const FloatOffset u{3, 1}, v{-1, 2};
  const HostRealPoint p{r3 * 3 - 1, 3 + r3}, q{-r3 - 2, -1 + 2 * r3};
  const std::optional<HostRealMatrix> m = solveKeyPointTransform(u, v, p, q);
  ASSERT_TRUE(m);
  EXPECT_NEAR(m->a, r3, 1e-12);
  EXPECT_NEAR(m->b, 1, 1e-12);
  EXPECT_NEAR(m->c, -1, 1e-12);
  EXPECT_NEAR(m->d, r3, 1e-12);
  EXPECT_EQ(m->tx, 0);
  EXPECT_EQ(m->ty, 0);
  EXPECT_FALSE(solveKeyPointTransform({1, 2}, {2, 4}, p, q));  // parallel
}

TEST(GlyphKeyPoints, RankingByThePreviousMatch) {
  auto candidate = [](size_t font, HostRealMatrix m, double angle, double scaleY) {
    GlyphCandidate c;
    c.fontIndex = font;
    c.transform = m;
    c.angle = angle;
    c.scaleY = scaleY;
    return c;
  };
  const HostRealMatrix identity{1, 0, 0, 1, 0, 0}, wide{2, 0, 0, 1, 0, 0},
      turned{0.8, 0.6, -0.6, 0.8, 0, 0}, slanted{1, 0, 0.3, 1, 0, 0};
  std::vector<size_t> best;
  // No previous match: scale-free maps first (128), then unequal scales (64), rotations (32).
  rankGlyphCandidates({candidate(0, wide, 0, 1), candidate(1, identity, 0, 1),
                       candidate(2, turned, 0.64, 1), candidate(3, identity, 0, 1)},
                      nullptr, best);
  EXPECT_EQ(best, (std::vector<size_t>{1, 3}));
  // The same glyph in two fonts: the previous match's font wins by 8.
  const GlyphCandidate last = candidate(1, wide, 0, 1);
  rankGlyphCandidates({candidate(0, identity, 0, 1), candidate(1, identity, 0, 1)}, &last, best);
  EXPECT_EQ(best, std::vector<size_t>{1});
  // The previous map itself scores 256, beating the font.
  rankGlyphCandidates({candidate(1, identity, 0, 1), candidate(0, wide, 0, 1)}, &last, best);
  EXPECT_EQ(best, std::vector<size_t>{1});
  // A slant keeps neither scale nor perpendicular axes: 0, then the shared 1 for scale.
  const GlyphCandidate tall = candidate(5, identity, 1, 0.1);
  rankGlyphCandidates({candidate(0, slanted, 0, 1), candidate(1, slanted, 0, 1)}, &tall, best);
  EXPECT_EQ(best, (std::vector<size_t>{0, 1}));
}

// Glyph outlines of the machine's fonts, made by the headless host.
class FontGlyphs : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("glyphs", 600, 400);
    acquire(sAIFont);
    acquire(sAIArt);
    acquire(sAIPath);
    acquire(sAIRealMath);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  }
  void TearDown() override {
    sAIFont = nullptr;
    HostSuiteTest::TearDown();
  }
  HostFontKey font(const char* name) {
    HostFontKey key = nullptr;
    EXPECT_EQ(sAIFont->FindFont(name, &key), 0) << name;
    return key;
  }
  // The font's table of the characters' glyphs, made from their outlines alone.
  void addFont(const char* name, const std::u16string& characters) {
    auto table = std::make_unique<FontGlyphTable>();
    std::strcpy(table->fontName.data(), name);
    table->fontKey = font(name);
    for (char16_t ch : characters) {
      uint32_t glyph = 0;
      ASSERT_EQ(sAIFont->GetGlyphID(table->fontKey, ch, &glyph), 0);
      GlyphOutline o;
      ASSERT_TRUE(outlineGlyphOfCharacter(table->fontKey, static_cast<uint16_t>(glyph), ch, o));
      GlyphSignature s;
      int32_t box = 0;
      ASSERT_TRUE(signatureOfOutline(o, s, box)) << static_cast<char>(ch);
      table->glyphs.push_back(s);
    }
    store.fontOrder.push_back(store.fontGlyphTables.size());
    store.fontGlyphTables.push_back(std::move(table));
  }
  MatchContext context() {
    MatchContext m;
    m.store = &store;
    m.sets = &sets;
    m.boxOutlineFor = [this](HostFontKey f, uint16_t glyph, uint16_t ch) {
      return boxOutlineFor(store, f, glyph, ch, outlineGlyphOfCharacter);
    };
    return m;
  }
  // The text's glyphs as the host outlines them, each glyph's contours.
  std::vector<std::vector<Contour>> outlinedWord(const char* name, const std::u16string& text) {
    HostUnicodeString string = nullptr;
    EXPECT_EQ(sAIUnicodeString->NewFromUTF16(text.c_str(), -1, &string), 0);
    const HostRealPoint origin{20, 40};
    HostArtHandle group = nullptr;
    EXPECT_EQ(sAIFont->CreateOutlines(font(name), string, 36, &origin, &group), 0);
    sAIUnicodeString->Dispose(string);
    std::vector<std::vector<Contour>> glyphs;
    HostArtHandle child = nullptr;
    sAIArt->GetArtFirstChild(group, &child);
    while (child != nullptr) {
      glyphs.push_back(artContours(child));
      HostArtHandle next = nullptr;
      sAIArt->GetArtSibling(child, &next);
      child = next;
    }
    // The last glyph is on top: the group's first child.
    std::reverse(glyphs.begin(), glyphs.end());
    return glyphs;
  }
  static void transform(std::vector<Contour>& glyph, const HostRealMatrix& m) {
    auto at = [&](HostRealPoint& p) {
      const HostRealPoint q{m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
      p = q;
    };
    for (Contour& c : glyph)
      for (HostPathSegment& s : c) {
        at(s.p);
        at(s.in);
        at(s.out);
      }
  }
  // FreeType's own glyph of the character.
  static uint32_t freeTypeGlyph(const char* name, char32_t ch) {
    const qxhost::text::FontInfo& info =
        qxhost::text::fonts()[static_cast<size_t>(qxhost::text::fontIndex(name))];
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return 0;
    uint32_t glyph = 0;
    if (FT_New_Face(lib, info.file.c_str(), info.faceIndex, &face) == 0) {
      glyph = FT_Get_Char_Index(face, ch);
      FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return glyph;
  }

  FontDataStore store;
  std::vector<UnoutlineSet> sets;
};

TEST_F(FontGlyphs, AWordScaledAndTurnedIsRecognisedGlyphByGlyph) {
  // ("u" is left out: the font gives it a contour of one point, which no outline matches.)
  const std::u16string letters = u"Hamburgefonstiv";
  addFont("DejaVuSans", letters);
  std::vector<std::vector<Contour>> word = outlinedWord("DejaVuSans", u"Hambrg");
  ASSERT_EQ(word.size(), 6u);
  const double turn = kPi / 6;
  const HostRealMatrix m{
      2 * std::cos(turn), 2 * std::sin(turn), -2 * std::sin(turn), 2 * std::cos(turn), 15, -4};
  const MatchContext c = context();
  for (size_t i = 0; i < word.size(); ++i) {
    transform(word[i], m);
    std::vector<GlyphCandidate> found;
    findGlyphCandidates(word[i], c, found);
    ASSERT_EQ(found.size(), 1u) << "glyph " << i;
    const GlyphCandidate& g = found[0];
    EXPECT_EQ(static_cast<uint32_t>(g.glyphId), freeTypeGlyph("DejaVuSans", u"Hambrg"[i]));
    EXPECT_EQ(g.charCode, static_cast<int16_t>(u"Hambrg"[i]));
    EXPECT_NEAR(g.transform.a, m.a, 1e-6);
    EXPECT_NEAR(g.transform.b, m.b, 1e-6);
    EXPECT_NEAR(g.transform.c, m.c, 1e-6);
    EXPECT_NEAR(g.transform.d, m.d, 1e-6);
    EXPECT_NEAR(g.scaleX, 2, 1e-6);
    EXPECT_NEAR(g.scaleY, 2, 1e-6);
    EXPECT_GE(g.angle, 0);
    EXPECT_LT(g.angle, 2 * kPi);
    EXPECT_NEAR(g.angle, turn, 1e-6);
  }

  // Turned the other way round (-30°), the angle is brought into [0, 2π).
  std::vector<std::vector<Contour>> again = outlinedWord("DejaVuSans", u"H");
  transform(again[0], {std::cos(-turn), std::sin(-turn), -std::sin(-turn), std::cos(-turn), 0, 0});
  std::vector<GlyphCandidate> found;
  findGlyphCandidates(again[0], c, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0].angle, 2 * kPi - turn, 1e-6);
}

TEST_F(FontGlyphs, AQuarterTurnSnapsAndDToZero) {
  addFont("DejaVuSans", u"Lo");
  std::vector<std::vector<Contour>> word = outlinedWord("DejaVuSans", u"Lo");
  std::vector<GlyphCandidate> found;
  for (std::vector<Contour>& glyph : word) {
    transform(glyph, {0, 1.5, -1.5, 0, 3, 7});
    findGlyphCandidates(glyph, context(), found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].transform.a, 0);
    EXPECT_EQ(found[0].transform.d, 0);
    EXPECT_NEAR(found[0].transform.b, 1.5, 1e-6);
    EXPECT_NEAR(found[0].angle, kPi / 2, 1e-6);
  }
}

TEST_F(FontGlyphs, EditedOutlinesMatchNothing) {
  addFont("DejaVuSans", u"Hob");
  const MatchContext c = context();
  std::vector<GlyphCandidate> found;
  struct Case {
    const char16_t* text;
    const char* what;
    void (*edit)(std::vector<Contour>&);
    bool matches;
  };
  const std::vector<Case> cases = {
      {u"H", "an anchor moved by 0.04",
       [](std::vector<Contour>& g) {
         HostPathSegment& s = g[0][2];
         s.p.h += 0.04;
         s.in = s.out = s.p;
       },
       true},
      {u"H", "an anchor moved by 0.06",
       [](std::vector<Contour>& g) {
         HostPathSegment& s = g[0][2];
         s.p.h += 0.06;
         s.in = s.out = s.p;
       },
       false},
      // The font's handle is on its anchor: the outline's must be exactly there.
      {u"H", "a retracted handle moved by 0.001",
       [](std::vector<Contour>& g) {
         HostPathSegment& s = g[0][5];
         s.out.h += 0.001;
       },
       false},
      // The font's handle is off its anchor: the outline's may not be retracted onto it.
      {u"o", "a handle retracted onto its anchor",
       [](std::vector<Contour>& g) {
         for (HostPathSegment& s : g[0])
           if (s.out.h != s.p.h || s.out.v != s.p.v) {
             s.out = s.p;
             break;
           }
       },
       false},
      {u"o", "the outline as it is", [](std::vector<Contour>&) {}, true},
      {u"b", "a contour's anchors moved",
       [](std::vector<Contour>& g) {
         for (HostPathSegment& s : g.back()) {
           s.p.v += 0.2;
           s.in.v += 0.2;
           s.out.v += 0.2;
         }
       },
       false},
  };
  for (const Case& k : cases) {
    std::vector<std::vector<Contour>> word = outlinedWord("DejaVuSans", k.text);
    ASSERT_EQ(word.size(), 1u);
    k.edit(word[0]);
    findGlyphCandidates(word[0], c, found);
    EXPECT_EQ(found.size(), k.matches ? 1u : 0u) << k.what;
  }
}

TEST_F(FontGlyphs, TheSameGlyphInTwoFontsAndASetThatExcludesOne) {
  addFont("DejaVuSans", u"H");
  addFont("DejaVuSans-Bold", u"H");
  addFont("DejaVuSerif", u"H");
  // A second table of the same font under another name: its "H" is the same shape.
  addFont("DejaVuSans", u"H");
  std::strcpy(store.fontGlyphTables[3]->fontName.data(), "Copy");
  std::vector<std::vector<Contour>> word = outlinedWord("DejaVuSans", u"H");
  std::vector<GlyphCandidate> found;
  MatchContext c = context();
  findGlyphCandidates(word[0], c, found);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].fontIndex, 0u);
  EXPECT_EQ(found[1].fontIndex, 3u);
  // Every signature walked gives the same readings as those of the outline's counts.
  MatchContext walk = context();
  walk.useCountIndex = false;
  std::vector<GlyphCandidate> walked;
  findGlyphCandidates(word[0], walk, walked);
  ASSERT_EQ(walked.size(), 2u);
  EXPECT_EQ(walked[1].fontIndex, 3u);
  std::vector<size_t> best;
  GlyphCandidate last = found[1];
  last.transform = {3, 0, 0, 3, 0, 0};
  rankGlyphCandidates(found, &last, best);
  EXPECT_EQ(best, std::vector<size_t>{1});  // the previous match's font

  // The previous match's font with its very map ends the search after that font.
  store.fontOrder = {3, 0, 1, 2};
  last = found[1];
  c.lastMatch = &last;
  findGlyphCandidates(word[0], c, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].fontIndex, 3u);

  // A set of other fonts gives nothing, even where the glyph fits.
  c.lastMatch = nullptr;
  sets.resize(1);
  sets[0].fonts = {{"DejaVuSerif", 0}, {"DejaVuSans-Bold", 0}, {"DejaVuSan", 0}};
  c.setIndex = 0;
  findGlyphCandidates(word[0], c, found);
  EXPECT_TRUE(found.empty());
  sets[0].fonts.push_back({"Copy", 0});
  findGlyphCandidates(word[0], c, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].fontIndex, 3u);
  // Outlines made for the matching are kept for the next glyph, never with the saved ones.
  EXPECT_TRUE(store.savedBoxOutlines.empty());
  EXPECT_FALSE(store.transientBoxOutlines.empty());
}

TEST_F(FontGlyphs, AGlyphIsFoundAmongTheMembersOfACompoundPath) {
  addFont("DejaVuSans", u"Hi");
  // The member paths of "iH" turned 90° as one compound path, the dot first.
  std::vector<std::vector<Contour>> word = outlinedWord("DejaVuSans", u"iH");
  ASSERT_EQ(word.size(), 2u);
  ASSERT_EQ(word[0].size(), 2u);
  std::vector<SubpathEntry> entries;
  for (std::vector<Contour>& glyph : word) {
    transform(glyph, {0, 1, -1, 0, 0, 0});
    for (Contour& c : glyph)
      entries.push_back({nullptr, static_cast<int16_t>(c.size()), 0, false, c});
  }
  // Listed dot, H, stem (the dot is the member of the smaller height, turned: width): the
  // dot cannot be the glyph's reference contour, so H is found first.
  const auto width = [](const Contour& c) {
    double low = c[0].p.h, high = c[0].p.h;
    for (const HostPathSegment& s : c) low = std::min(low, s.p.h), high = std::max(high, s.p.h);
    return high - low;
  };
  if (width(entries[0].segments) > width(entries[1].segments)) std::swap(entries[0], entries[1]);
  std::swap(entries[1], entries[2]);
  std::vector<GlyphCandidate> found;
  ASSERT_TRUE(matchSubpathsToGlyph(entries, context(), found));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].charCode, u'H');
  EXPECT_EQ(found[0].transform.a, 0);
  EXPECT_NEAR(found[0].transform.b, 1, 1e-9);
  EXPECT_FALSE(entries[0].used);
  EXPECT_TRUE(entries[1].used);
  EXPECT_FALSE(entries[2].used);
  // Without H, the stem takes the dot as the glyph's other contour.
  entries.erase(entries.begin() + 1);
  ASSERT_TRUE(matchSubpathsToGlyph(entries, context(), found));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(static_cast<uint32_t>(found[0].glyphId), freeTypeGlyph("DejaVuSans", U'i'));
  EXPECT_TRUE(entries[0].used);
  EXPECT_TRUE(entries[1].used);
  // A lone dot is no glyph.
  entries.erase(entries.begin() + 1);
  entries[0].used = false;
  EXPECT_FALSE(matchSubpathsToGlyph(entries, context(), found));
  EXPECT_FALSE(entries[0].used);
}

TEST_F(FontGlyphs, CyrillicGlyphsAreTriedFirstWhenAsked) {
  // Latin O and Cyrillic O (U+041E) have the same outline in DejaVu Sans.
  addFont("DejaVuSans", u"O\u041E");
  std::vector<std::vector<Contour>> word = outlinedWord("DejaVuSans", u"O");
  MatchContext c = context();
  std::vector<GlyphCandidate> found;
  findGlyphCandidates(word[0], c, found);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].charCode, u'O');
  c.tryCyrillicGlyphs = true;
  for (bool index : {true, false}) {
    c.useCountIndex = index;
    findGlyphCandidates(word[0], c, found);
    ASSERT_EQ(found.size(), 2u);  // each glyph once
    EXPECT_EQ(static_cast<uint16_t>(found[0].charCode), 0x41E);
    EXPECT_EQ(found[1].charCode, u'O');
  }
}

}  // namespace
}  // namespace pathmend
