// Unoutline Text's conversion in the headless host: letters of the machine's DejaVu Sans
// outlined one at a time by the host at known origins, sizes and turns are turned back into
// point text, each checked against where it was outlined (its anchor is the origin the host
// was given) and its advance against FreeType's own metrics.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <numbers>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "UnoutlineSuites.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/unoutline/FontDataBuild.h"
#include "pathmend/unoutline/GlyphAssembly.h"
#include "pathmend/text/GlyphGeometry.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "pathmend/unoutline/UnoutlineCommand.h"
#include "pathmend/unoutline/UnoutlineText.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Fonts.h"
#include "qxhost/Text.h"

namespace pathmend {
extern const HostTransformArtSuite* sAITransformArt;
namespace {

namespace fs = std::filesystem;

template <class Suite>
const Suite& engineSuite() {
  return *static_cast<const Suite*>(gTextEngineSuite<Suite>);
}

struct TextReading {
  std::u16string text;
  HostFontKey font = nullptr;
  double size = 0, scale = 0;
};

TextReading readText(HostArtHandle art) {
  TextReading r;
  const auto& ranges = engineSuite<HostATETextRangeSuite>();
  const auto& chars = engineSuite<HostATECharFeaturesSuite>();
  HostATETextRangeRef range = nullptr;
  if (qxartkit::sAITextFrame->GetATETextRange(art, &range) != 0) return r;
  int32_t n = 0;
  ranges.GetContents(range, nullptr, 0, &n);
  r.text.resize(static_cast<size_t>(n));
  ranges.GetContents(range, r.text.data(), n, &n);
  HostATECharFeaturesRef f = nullptr;
  if (ranges.GetUniqueCharFeatures(range, &f) == 0) {
    HostBool assigned = 0;
    chars.GetFont(f, &assigned, &r.font);
    chars.GetFontSize(f, &assigned, &r.size);
    chars.GetHorizontalScale(f, &assigned, &r.scale);
    chars.Release(f);
  }
  ranges.Release(range);
  return r;
}

class UnoutlineText : public UnoutlineSuitesTest {
 protected:
  void SetUp() override {
    AppDataTest::SetUp();
    openDocument("unoutline", 2000, 2000);
    acquireUnoutlineSuites();
    UnoutlineSet set;
    set.fonts = {{"DejaVuSans", 0}};
    sets = {set};
    bool complete = false;
    buildFontData(hostFontBuild(), store, sets, 0, complete);
    ASSERT_EQ(store.fontGlyphTables.size(), 1u);
    ASSERT_EQ(sAIFont->FindFont("DejaVuSans", &sans), 0);
    state.store = &store;
    state.sets = &sets;
    state.boxOutlineFor = [this](HostFontKey f, uint16_t glyph, uint16_t ch) {
      return boxOutlineFor(store, f, glyph, ch,
                           [](HostFontKey k, uint16_t g, uint16_t c, GlyphOutline& o) {
                             return makeGlyphOutline(hostFontBuild(), k, g, c, o);
                           });
    };
  }
  void TearDown() override {
    sAIFont = nullptr;
    sAITransformArt = nullptr;
    AppDataTest::TearDown();
  }

  // The host's outline of one character: its compound path, the group let go.
  HostArtHandle outline(char16_t ch, HostRealPoint origin, double size, double turn = 0) {
    const char16_t text[2] = {ch, 0};
    HostUnicodeString s = nullptr;
    EXPECT_EQ(sAIUnicodeString->NewFromUTF16(text, -1, &s), 0);
    HostArtHandle group = nullptr;
    EXPECT_EQ(sAIFont->CreateOutlines(sans, s, size, &origin, &group), 0);
    sAIUnicodeString->Dispose(s);
    HostArtHandle glyph = nullptr;
    EXPECT_EQ(sAIArt->GetArtFirstChild(group, &glyph), 0);
    EXPECT_EQ(sAIArt->ReorderArt(glyph, hostart::kPlaceAbove, group), 0);
    sAIArt->DisposeArt(group);
    if (turn != 0) {
      // Turned about the origin.
      const double c = std::cos(turn), si = std::sin(turn);
      const HostRealMatrix m{c,
                             si,
                             -si,
                             c,
                             origin.h - c * origin.h + si * origin.v,
                             origin.v - si * origin.h - c * origin.v};
      EXPECT_EQ(sAITransformArt->TransformArt(glyph, &m, 1.0, 0x41), 0);
    }
    return glyph;
  }

  HostArtHandle rectangle(double left, double bottom, double width, double height) {
    HostArtHandle path = nullptr;
    EXPECT_EQ(sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &path), 0);
    const HostPathSegment s[4] = {
        {{left, bottom}, {left, bottom}, {left, bottom}, 1},
        {{left + width, bottom}, {left + width, bottom}, {left + width, bottom}, 1},
        {{left + width, bottom + height},
         {left + width, bottom + height},
         {left + width, bottom + height},
         1},
        {{left, bottom + height}, {left, bottom + height}, {left, bottom + height}, 1}};
    EXPECT_EQ(sAIPath->SetPathSegmentCount(path, 4), 0);
    EXPECT_EQ(sAIPath->SetPathSegments(path, 0, 4, s), 0);
    EXPECT_EQ(sAIPath->SetPathClosed(path, 1), 0);
    return path;
  }

  // FreeType's advance of the character at `size` points.
  double freeTypeAdvance(char16_t ch, double size) {
    const qxhost::text::FontInfo& info =
        qxhost::text::fonts()[static_cast<size_t>(qxhost::text::fontIndex("DejaVuSans"))];
    FT_Library lib = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face face = nullptr;
    EXPECT_EQ(FT_New_Face(lib, info.file.c_str(), info.faceIndex, &face), 0);
    EXPECT_EQ(FT_Load_Char(face, ch, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP), 0);
    const double a = static_cast<double>(face->glyph->advance.x) * size / face->units_per_EM;
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return a;
  }

  std::vector<UnoutlineSet> sets;
  FontDataStore store;
  UnoutlineState state;
  HostFontKey sans = nullptr;
};

TEST_F(UnoutlineText, LettersBecomeTextAtTheOriginsTheyWereOutlinedFrom) {
  struct Case {
    char16_t ch;
    HostRealPoint origin;
    double size, turn, expectedSize;
  };
  const double pi = std::numbers::pi;
  const std::vector<Case> cases = {
      {u'R', {100, 300}, 36, 0, 36},    {u'K', {400, 120}, 72, pi / 6, 72},
      {u'g', {700, 500}, 11.97, 0, 12}, {u'Q', {900, 900}, 24, -pi / 4, 24},
      {u'k', {300, 800}, 1296.5, 0, 0},  // too large: no text
  };
  std::vector<HostArtHandle> arts;
  for (const Case& c : cases) arts.push_back(outline(c.ch, c.origin, c.size, c.turn));
  const std::vector<HostArtHandle> sources = arts;
  UnoutlineHooks hooks;
  const int32_t count = unoutlineArt(state, arts, false, true, -1, hooks);
  EXPECT_EQ(count, 4);
  ASSERT_EQ(state.placed.size(), 4u);
  // The run takes the arts from the last, and the large "k" stays as it was.
  EXPECT_TRUE(sAIArt->ValidArt(sources[4], 1));
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(sAIArt->ValidArt(sources[i], 1)) << i;
  for (const PlacedGlyph& g : state.placed) {
    const TextReading r = readText(g.text);
    ASSERT_EQ(r.text.size(), 1u);
    const auto it =
        std::find_if(cases.begin(), cases.end(), [&](const Case& c) { return c.ch == r.text[0]; });
    ASSERT_NE(it, cases.end());
    SCOPED_TRACE(std::string(1, static_cast<char>(it->ch)));
    EXPECT_EQ(r.font, sans);
    EXPECT_DOUBLE_EQ(r.size, it->expectedSize);
    // The host's outlines lie on a grid of 1/64 point, which the reading of small glyphs
    // feels.
    EXPECT_NEAR(r.scale, 1, 0.004);
    const HostRealPoint a = textAnchorOf(g.text);
    EXPECT_NEAR(a.h, it->origin.h, 1.0 / 64);
    EXPECT_NEAR(a.v, it->origin.v, 1.0 / 64);
    EXPECT_NEAR(g.match.angle, std::fmod(it->turn + 2 * pi, 2 * pi), 1e-3);
    EXPECT_NEAR(g.match.slantAngle, pi / 2, 1e-3);
    EXPECT_NEAR(g.advance, freeTypeAdvance(it->ch, r.size) * r.scale, 1e-3);
    EXPECT_NEAR(g.spaceWidth, freeTypeAdvance(u' ', r.size) * r.scale, 1e-3);
    EXPECT_NEAR(g.spaceWidthEm, freeTypeAdvance(u' ', 1000), 0.01);
  }
}


// Plain four-anchor paths bring the warning; clipping paths are left out when asked.
TEST_F(UnoutlineText, SuspectedPathsAskFirstAndClippingPathsCanBeLeftOut) {
  struct Case {
    int32_t answer;
    bool clip;
    int32_t expectedCount;
    int warnings;
    bool rectangleStays, letterStays;
  };
  const Case cases[] = {
      {2, false, -1, 1, true, true},  // Cancel Unoutline: nothing changes
      {3, false, 1, 1, true, false},  // Ignore Suspected Paths: the rectangle stays
      {1, true, 1, 0, true, false},  // a clipping rectangle neither warns nor is converted
  };
  for (const Case& c : cases) {
    HostArtHandle rect = rectangle(50, 50, 30, 80);
    if (c.clip) ASSERT_EQ(sAIArt->SetArtUserAttr(rect, hostart::kClipMask, hostart::kClipMask), 0);
    HostArtHandle letter = outline(u'S', {300, 300}, 36);
    std::vector<HostArtHandle> arts{rect, letter};
    int warnings = 0;
    UnoutlineHooks hooks;
    hooks.warnSuspectedPaths = [&] {
      ++warnings;
      return c.answer;
    };
    EXPECT_EQ(unoutlineArt(state, arts, false, true, -1, hooks), c.expectedCount);
    EXPECT_EQ(warnings, c.warnings);
    EXPECT_EQ(sAIArt->ValidArt(rect, 1) != 0, c.rectangleStays);
    EXPECT_EQ(sAIArt->ValidArt(letter, 1) != 0, c.letterStays);
    if (c.answer == 3) EXPECT_EQ(arts, std::vector<HostArtHandle>{letter});
    for (const PlacedGlyph& g : state.placed) EXPECT_EQ(readText(g.text).text, u"S");
    for (HostArtHandle a : {rect, letter})
      if (sAIArt->ValidArt(a, 1)) sAIArt->DisposeArt(a);
    for (const PlacedGlyph& g : state.placed) sAIArt->DisposeArt(g.text);
    state.glyphTemplates.clear();
    state.convertedTexts.clear();
    state.convertedSourceArts.clear();
  }
}

// A second "e" placed by copying the first one's text is not counted; the last font matched
// is tried first afterwards.
TEST_F(UnoutlineText, RepeatsAreCopiedAndTheLastFontGoesFirst) {
  HostArtHandle first = outline(u'e', {100, 100}, 36);
  HostArtHandle second = outline(u'e', {260.25, 140.5}, 36);
  std::vector<HostArtHandle> arts{second, first};  // the run takes the last first
  UnoutlineHooks hooks;
  EXPECT_EQ(unoutlineArt(state, arts, false, true, -1, hooks), 1);
  ASSERT_EQ(state.placed.size(), 2u);
  EXPECT_EQ(state.glyphTemplates.size(), 1u);
  ASSERT_EQ(state.convertedTexts.size(), 1u);
  EXPECT_EQ(state.convertedTexts[0], state.placed[1].text);
  EXPECT_FALSE(sAIArt->ValidArt(first, 1));
  EXPECT_FALSE(sAIArt->ValidArt(second, 1));
  const HostRealPoint origins[] = {{100, 100}, {260.25, 140.5}};
  for (size_t i = 0; i < 2; ++i) {
    const TextReading r = readText(state.placed[i].text);
    EXPECT_EQ(r.text, u"e");
    EXPECT_DOUBLE_EQ(r.size, 36);
    const HostRealPoint a = textAnchorOf(state.placed[i].text);
    EXPECT_NEAR(a.h, origins[i].h, 1.0 / 64);
    EXPECT_NEAR(a.v, origins[i].v, 1.0 / 64);
    EXPECT_NEAR(state.placed[i].anchor.h, origins[i].h, 1.0 / 64);
  }

  // A serif letter: the serif font moves to the front of the order.
  UnoutlineSet serif;
  serif.fonts = {{"DejaVuSerif", 0}};
  std::vector<UnoutlineSet> serifSets{serif};
  bool complete = false;
  FontDataStore serifStore;
  buildFontData(hostFontBuild(), serifStore, serifSets, 0, complete);
  ASSERT_EQ(serifStore.fontGlyphTables.size(), 1u);
  store.fontGlyphTables.push_back(std::move(serifStore.fontGlyphTables[0]));
  HostFontKey serifKey = nullptr;
  ASSERT_EQ(sAIFont->FindFont("DejaVuSerif", &serifKey), 0);
  const char16_t text[2] = {u'W', 0};
  HostUnicodeString s = nullptr;
  ASSERT_EQ(sAIUnicodeString->NewFromUTF16(text, -1, &s), 0);
  const HostRealPoint at{500, 500};
  HostArtHandle group = nullptr;
  ASSERT_EQ(sAIFont->CreateOutlines(serifKey, s, 48, &at, &group), 0);
  sAIUnicodeString->Dispose(s);
  std::vector<HostArtHandle> more{group};
  std::vector<HostArtHandle> members;
  for (HostArtHandle child = nullptr; sAIArt->GetArtFirstChild(group, &child) == 0 && child;) {
    ASSERT_EQ(sAIArt->ReorderArt(child, hostart::kPlaceAbove, group), 0);
    members.push_back(child);
  }
  sAIArt->DisposeArt(group);
  state.glyphTemplates.clear();
  EXPECT_EQ(unoutlineArt(state, members, false, true, -1, hooks), 1);
  EXPECT_EQ(store.fontOrder, (std::vector<size_t>{1, 0}));
  ASSERT_EQ(state.placed.size(), 1u);
  EXPECT_EQ(readText(state.placed[0].text).font, serifKey);
}

// A word outlined as one compound path is converted glyph by glyph; a compound path where
// only a small member matched is given back whole.
TEST_F(UnoutlineText, TheTemplateIndexFindsTheFirstTemplateTheWalkFinds) {
  // Rectangles 10 pt high of these widths as templates, in this order; a repeat lies within
  // 0.006 pt of its template at every point, so a width within 0.006 repeats it.
  const double widths[] = {10.004, 10.0, 9.9995, 10.05, 10.045};
  for (size_t i = 0; i < std::size(widths); ++i) {
    GlyphTemplate t;
    t.sourceArt = t.text = rectangle(100.0 * static_cast<double>(i), 0, widths[i], 10);
    t.glyph.match.contourCount = 1;
    t.glyph.match.segmentCount = 4;
    state.glyphTemplates.push_back(t);
  }
  struct Case {
    double width;
    int32_t first;  // worked out by hand from the list above
  };
  for (const Case& c :
       {Case{10.0, 0}, Case{9.995, 1}, Case{10.049, 3}, Case{10.052, 3}, Case{10.2, -1}}) {
    SCOPED_TRACE(c.width);
    HostArtHandle art = rectangle(700, 300, c.width, 10);
    const std::vector<Contour> contours = artContours(art);
    HostRealPoint byWalk{}, byIndex{};
    EXPECT_EQ(findRepeatTemplateByWalk(state, art, contours, byWalk), c.first);
    EXPECT_EQ(findRepeatTemplate(state, art, contours, byIndex), c.first);
    if (c.first >= 0) {
      EXPECT_NEAR(byIndex.h, 100.0 * c.first - 700, 1e-9);
      EXPECT_NEAR(byIndex.v, -300, 1e-9);
    }
  }
  // Templates cleared and made anew: the index follows.
  state.glyphTemplates.erase(state.glyphTemplates.begin());
  HostArtHandle art = rectangle(700, 600, 10.0, 10);
  HostRealPoint o{};
  EXPECT_EQ(findRepeatTemplate(state, art, artContours(art), o), 0) << "10.0 is now the first";
}

// Letters the data lists with their characters stay those characters, though the data also
// holds glyphs of the same shape that it reached without one, upright or turned.
TEST_F(UnoutlineText, ListedLettersWinOverLookalikesTheDataHoldsWithoutACharacter) {
  const std::u16string letters = u"abdegmnpqtyAHMVW";
  double x = 100;
  for (char16_t ch : letters) {
    SCOPED_TRACE(static_cast<int>(ch));
    std::vector<HostArtHandle> arts{outline(ch, {x, 500}, 36)};
    x += 40;
    state.placed.clear();
    UnoutlineHooks hooks;
    EXPECT_EQ(unoutlineArt(state, arts, false, true, -1, hooks), 1);
    ASSERT_EQ(state.placed.size(), 1u);
    EXPECT_EQ(readText(state.placed[0].text).text, std::u16string(1, ch));
  }
}

TEST_F(UnoutlineText, CompoundPathsAreTakenApartOrLeftAlone) {
  // "Hm" as one compound path.
  HostArtHandle word = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kCompoundPath, hostart::kPlaceAboveAll, nullptr, &word), 0);
  for (const auto& [ch, x] : {std::pair{u'H', 100.0}, std::pair{u'm', 130.0}}) {
    HostArtHandle glyph = outline(ch, {x, 200}, 36);
    for (HostArtHandle m = nullptr; sAIArt->GetArtFirstChild(glyph, &m) == 0 && m;)
      ASSERT_EQ(sAIArt->ReorderArt(m, hostart::kPlaceInsideOnTop, word), 0);
    sAIArt->DisposeArt(glyph);
  }
  std::vector<HostArtHandle> arts{word};
  UnoutlineHooks hooks;
  EXPECT_EQ(unoutlineArt(state, arts, false, true, -1, hooks), 2);
  EXPECT_FALSE(sAIArt->ValidArt(word, 1));
  ASSERT_EQ(state.placed.size(), 2u);
  std::u16string letters;
  for (const PlacedGlyph& g : state.placed) {
    letters += readText(g.text).text;
    const HostRealPoint a = textAnchorOf(g.text);
    EXPECT_NEAR(a.v, 200, 1.0 / 64);
    EXPECT_NEAR(a.h, letters.back() == u'H' ? 100 : 130, 1.0 / 64);
  }
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(letters, u"Hm");
  EXPECT_EQ(state.convertedTexts.size(), 2u);
  EXPECT_TRUE(state.glyphTemplates.empty());

  // A full stop (four anchors) beside a triangle that is no glyph: the stop's text is taken
  // back and the compound path keeps both members.
  HostArtHandle stop = outline(u'.', {400, 200}, 36);
  HostArtHandle triangle = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, stop, &triangle), 0);
  const HostPathSegment t[3] = {{{400, 200}, {400, 200}, {400, 200}, 1},
                                {{410, 200}, {410, 200}, {410, 200}, 1},
                                {{404, 215}, {404, 215}, {404, 215}, 1}};
  ASSERT_EQ(sAIPath->SetPathSegmentCount(triangle, 3), 0);
  ASSERT_EQ(sAIPath->SetPathSegments(triangle, 0, 3, t), 0);
  ASSERT_EQ(sAIPath->SetPathClosed(triangle, 1), 0);
  std::vector<HostArtHandle> dotted{stop};
  EXPECT_EQ(unoutlineArt(state, dotted, false, true, -1, hooks), 0);
  EXPECT_TRUE(state.placed.empty());
  ASSERT_TRUE(sAIArt->ValidArt(stop, 1));
  EXPECT_EQ(artContours(stop).size(), 2u);
}


// A glyph whose font the host cannot give, or one reached without a character, makes no text:
// nothing is left behind and the outline stays for the run to keep.
TEST_F(UnoutlineText, AGlyphThatCannotBeSetLeavesNoText) {
  HostArtHandle letter = outline(u'N', {100, 100}, 36);
  MatchContext context;
  context.store = &store;
  context.sets = &sets;
  context.boxOutlineFor = state.boxOutlineFor;
  std::vector<GlyphCandidate> found;
  findGlyphCandidates(artContours(letter), context, found);
  ASSERT_FALSE(found.empty());
  const auto textCount = [] {
    size_t n = 0;
    for (HostArtHandle a : allDocumentArt()) {
      int16_t type = 0;
      sAIArt->GetArtType(a, &type);
      n += type == 12 ? 1 : 0;
    }
    return n;
  };
  for (int variant = 0; variant < 2; ++variant) {
    GlyphCandidate c = found[0];
    // No font, or a glyph ID past the font's glyphs.
    if (variant == 0) c.fontKey = nullptr;
    else c.glyphId = 0x7fff;
    EXPECT_EQ(createGlyphText(letter, c), nullptr);
    EXPECT_EQ(textCount(), 0u);
    EXPECT_TRUE(sAIArt->ValidArt(letter, 1));
  }
  // With the glyph's own reading the text is made.
  GlyphCandidate c = found[0];
  EXPECT_NE(createGlyphText(letter, c), nullptr);
  EXPECT_EQ(textCount(), 1u);
}

// A letter mirrored, or flipped upside down, has turned lookalikes the data holds without a
// character (DejaVu Sans draws a turned F): under the flip they rank as high as the letter
// itself, but a flipped glyph with no character and no feature is no reading of text. The
// letter comes back as its own character, mirrored as drawn: the host outlines the new text
// onto the source's anchors again (within its 1/64-point grid), and turns keep working.
TEST_F(UnoutlineText, MirroredAndFlippedLettersComeBackAsThemselves) {
  struct Case {
    char16_t ch;
    HostRealMatrix flip;  // about the origin
  };
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {u'F', {-1, 0, 0, 1, 0, 0}},
      {u'F', {1, 0, 0, -1, 0, 0}},
      {u'k', {-1, 0, 0, 1, 0, 0}},
      {u'a', {std::cos(pi / 2), std::sin(pi / 2), -std::sin(pi / 2), std::cos(pi / 2), 0, 0}}};
  const HostRealPoint origin{600, 400};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.ch)) + " " + std::to_string(c.flip.a) + " " +
                 std::to_string(c.flip.d));
    std::vector<HostArtHandle> arts{outline(c.ch, origin, 36)};
    const HostRealMatrix m{c.flip.a,
                           c.flip.b,
                           c.flip.c,
                           c.flip.d,
                           origin.h - c.flip.a * origin.h - c.flip.c * origin.v,
                           origin.v - c.flip.b * origin.h - c.flip.d * origin.v};
    ASSERT_EQ(sAITransformArt->TransformArt(arts[0], &m, 1.0, 0x41), 0);
    const std::vector<Contour> source = artContours(arts[0]);
    state.placed.clear();
    UnoutlineHooks hooks;
    ASSERT_EQ(unoutlineArt(state, arts, false, true, -1, hooks), 1);
    ASSERT_EQ(state.placed.size(), 1u);
    HostArtHandle text = state.placed[0].text;
    const TextReading r = readText(text);
    EXPECT_EQ(r.text, std::u16string(1, c.ch));
    EXPECT_EQ(r.font, sans);
    EXPECT_DOUBLE_EQ(r.size, 36);
    HostArtHandle again = nullptr;
    ASSERT_EQ(qxartkit::sAITextFrame->CreateOutline(text, &again), 0);
    HostArtHandle glyph = nullptr;
    ASSERT_EQ(sAIArt->GetArtFirstChild(again, &glyph), 0);
    const std::vector<Contour> redrawn = artContours(glyph);
    ASSERT_EQ(redrawn.size(), source.size());
    for (size_t k = 0; k < source.size(); ++k) {
      ASSERT_EQ(redrawn[k].size(), source[k].size());
      for (size_t i = 0; i < source[k].size(); ++i) {
        EXPECT_NEAR(redrawn[k][i].p.h, source[k][i].p.h, 1.0 / 32);
        EXPECT_NEAR(redrawn[k][i].p.v, source[k][i].p.v, 1.0 / 32);
      }
    }
    sAIArt->DisposeArt(again);
    sAIArt->DisposeArt(text);
  }
}

// A glyph no character maps to (a ligature or an alternate the font sets through a
// substitution feature) comes back by its ID: the text holds the characters the host
// reports for it and the frame sets that very glyph. FreeType's character map says which
// glyphs are unmapped; the glyph shown is read from the host's layout.
TEST_F(UnoutlineText, AGlyphNoCharacterMapsToComesBackByItsId) {
  const qxhost::text::FontInfo& info =
      qxhost::text::fonts()[static_cast<size_t>(qxhost::text::fontIndex("DejaVuSans"))];
  FT_Library lib = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(lib, info.file.c_str(), info.faceIndex, &face), 0);
  std::vector<bool> mapped(static_cast<size_t>(face->num_glyphs), false);
  FT_UInt index = 0;
  for (FT_ULong ch = FT_Get_First_Char(face, &index); index != 0;
       ch = FT_Get_Next_Char(face, ch, &index))
    mapped[index] = true;
  FT_Done_Face(face);
  FT_Done_FreeType(lib);

  MatchContext context;
  context.store = &store;
  context.sets = &sets;
  context.boxOutlineFor = state.boxOutlineFor;
  int tried = 0, made = 0;
  for (const auto& sig : store.fontGlyphTables[0]->glyphs) {
    if (made == 3 || tried == 40) break;
    const uint32_t g = sig.glyphId;
    if (g >= mapped.size() || mapped[g]) continue;
    char16_t reported[16];
    uint32_t tags[4];
    int32_t length = 0, tagCount = 0;
    if (sAIFont->GetGlyphTextAndFeatures(sans, g, reported, 16, &length, tags, 4, &tagCount) != 0)
      continue;
    ++tried;
    const HostRealPoint origin{200.0 + 60 * tried, 300};
    HostArtHandle group = nullptr;
    ASSERT_EQ(sAIFont->CreateGlyphOutlines(sans, &g, 1, 48, 0, &origin, &group), 0);
    HostArtHandle glyph = nullptr;
    if (sAIArt->GetArtFirstChild(group, &glyph) != 0 || glyph == nullptr) {
      sAIArt->DisposeArt(group);
      continue;
    }
    ASSERT_EQ(sAIArt->ReorderArt(glyph, hostart::kPlaceAbove, group), 0);
    sAIArt->DisposeArt(group);
    std::vector<GlyphCandidate> found;
    findGlyphCandidates(artContours(glyph), context, found);
    // Glyphs of the same shape as a mapped one match that one first: not this case.
    if (found.empty() || found[0].glyphId != static_cast<int32_t>(g)) {
      sAIArt->DisposeArt(glyph);
      continue;
    }
    SCOPED_TRACE(g);
    GlyphCandidate c = found[0];
    const HostArtHandle text = createGlyphText(glyph, c);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(readText(text).text, std::u16string(reported, static_cast<size_t>(length)));
    EXPECT_EQ(c.charCount, length);
    std::vector<uint32_t> shown;
    for (const qxhost::text::PlacedGlyph& p : qxhost::text::layout(
             qxhost::doc::Model::current(), qxhost::color::refOf<qxhost::doc::ArtRef>(text)))
      shown.push_back(p.glyph);
    EXPECT_EQ(shown, std::vector<uint32_t>{g});
    const HostRealPoint at = textAnchorOf(text);
    EXPECT_NEAR(at.h, origin.h, 0.05);
    EXPECT_NEAR(at.v, origin.v, 0.05);
    ++made;
    sAIArt->DisposeArt(glyph);
  }
  EXPECT_GT(made, 0) << "no unmapped glyph of the data came back";
}

// Glyphs the data holds without a character though the font maps one to them (turned letters,
// symbols, other scripts' letters): drawn upright, each comes back as that character (the
// one FreeType's map gives for the glyph); slanted, it is no reading of text.
TEST_F(UnoutlineText, AGlyphACharacterSetsButTheDataHoldsWithoutOneComesBackUpright) {
  const qxhost::text::FontInfo& info =
      qxhost::text::fonts()[static_cast<size_t>(qxhost::text::fontIndex("DejaVuSans"))];
  FT_Library lib = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(lib, info.file.c_str(), info.faceIndex, &face), 0);
  std::vector<std::vector<char32_t>> characters(static_cast<size_t>(face->num_glyphs));
  FT_UInt index = 0;
  for (FT_ULong ch = FT_Get_First_Char(face, &index); index != 0;
       ch = FT_Get_Next_Char(face, ch, &index))
    characters[index].push_back(static_cast<char32_t>(ch));
  FT_Done_Face(face);
  FT_Done_FreeType(lib);

  MatchContext context;
  context.store = &store;
  context.sets = &sets;
  context.boxOutlineFor = state.boxOutlineFor;
  int tried = 0, made = 0;
  for (const auto& sig : store.fontGlyphTables[0]->glyphs) {
    if (made == 3 || tried == 40) break;
    const uint32_t g = sig.glyphId;
    if (sig.charCode != 0 || g >= characters.size() || characters[g].empty()) continue;
    ++tried;
    const HostRealPoint origin{200.0 + 60 * tried, 300};
    HostArtHandle group = nullptr;
    ASSERT_EQ(sAIFont->CreateGlyphOutlines(sans, &g, 1, 48, 0, &origin, &group), 0);
    HostArtHandle glyph = nullptr;
    if (sAIArt->GetArtFirstChild(group, &glyph) != 0 || glyph == nullptr) {
      sAIArt->DisposeArt(group);
      continue;
    }
    ASSERT_EQ(sAIArt->ReorderArt(glyph, hostart::kPlaceAbove, group), 0);
    sAIArt->DisposeArt(group);
    std::vector<GlyphCandidate> found;
    findGlyphCandidates(artContours(glyph), context, found);
    if (found.empty() || found[0].glyphId != static_cast<int32_t>(g)) {
      sAIArt->DisposeArt(glyph);
      continue;
    }
    SCOPED_TRACE(g);
    GlyphCandidate upright = found[0];
    const HostArtHandle text = createGlyphText(glyph, upright);
    ASSERT_NE(text, nullptr) << upright.transform.a << " " << upright.transform.b << " "
                             << upright.transform.c << " " << upright.transform.d;
    const std::u16string read = readText(text).text;
    ASSERT_FALSE(read.empty());
    char32_t first = read[0];
    if (read.size() == 2 && read[0] >= 0xd800 && read[0] < 0xdc00)
      first = 0x10000 + ((char32_t(read[0]) - 0xd800) << 10) + (char32_t(read[1]) - 0xdc00);
    EXPECT_NE(std::find(characters[g].begin(), characters[g].end(), first), characters[g].end());
    std::vector<uint32_t> shown;
    for (const qxhost::text::PlacedGlyph& p : qxhost::text::layout(
             qxhost::doc::Model::current(), qxhost::color::refOf<qxhost::doc::ArtRef>(text)))
      shown.push_back(p.glyph);
    EXPECT_EQ(shown, std::vector<uint32_t>{g});
    // The same reading slanted: refused, nothing made.
    GlyphCandidate slanted = found[0];
    slanted.transform.c = 0.3 * slanted.transform.d;
    EXPECT_EQ(createGlyphText(glyph, slanted), nullptr);
    ++made;
    sAIArt->DisposeArt(glyph);
  }
  EXPECT_GT(made, 0) << "no glyph the data holds without its character came back";
}

// The host's fonts limited to one, so that a first use builds quickly.
class OneFontBuild : public FontBuildHost {
 public:
  explicit OneFontBuild(const char* name) : name_(name) {}
  std::vector<HostFontKey> usableFonts() override {
    std::vector<HostFontKey> out;
    for (HostFontKey k : base().usableFonts()) {
      std::string n;
      if (base().dataFileFontName(k, n) && n == name_) out.push_back(k);
    }
    return out;
  }
  bool dataFileFontName(HostFontKey f, std::string& n) override {
    return base().dataFileFontName(f, n);
  }
  bool openGlyphSet(HostFontKey f, int32_t& c, int32_t& m) override {
    return base().openGlyphSet(f, c, m);
  }
  int32_t glyphAt(HostFontKey f, int32_t i) override { return base().glyphAt(f, i); }
  int32_t glyphOfCharacter(HostFontKey f, char16_t c) override {
    return base().glyphOfCharacter(f, c);
  }
  double advance(HostFontKey f, int32_t g) override { return base().advance(f, g); }
  std::optional<std::vector<RenderedGlyph>> outlineGlyphs(HostFontKey f,
                                                          const std::vector<int32_t>& g,
                                                          double s) override {
    return base().outlineGlyphs(f, g, s);
  }
  double measureSeparatorGap(HostFontKey f) override { return base().measureSeparatorGap(f); }
  FileState checkDataFile(HostFontKey f, const std::string& n) override {
    return base().checkDataFile(f, n);
  }
  bool saveDataFile(const FontGlyphTable& t, const FontBoxOutlines& b) override {
    ++saved;
    return base().saveDataFile(t, b);
  }
  void openProgress(const char* t) override { base().openProgress(t); }
  bool updateProgress(size_t d, size_t t) override { return base().updateProgress(d, t); }
  void closeProgress() override { base().closeProgress(); }
  void alert(const char16_t* t) override { base().alert(t); }
  int saved = 0;

 private:
  static FontBuildHost& base() { return hostFontBuild(); }
  std::string name_;
};

class UnoutlineCommand : public UnoutlineText {
 protected:
  void SetUp() override {
    UnoutlineText::SetUp();
    acquire(sAIDocument);
    acquire(sAIDocumentList);
    acquire(sAILayer);
    acquire(sAIMatchingArt);
    // No data yet.
    std::filesystem::remove_all(appData / "Brivel Graphics" / "Pathmend" / "PathmendFontData");
    store = FontDataStore{};
    commandHooks.build = &build;
    commandHooks.askFirstUse = [this] {
      ++asked;
      return firstUseAnswer;
    };
    commandHooks.alert = [this](const std::u16string& t) { alerts.push_back(t); };
  }
  int32_t run(bool affectLocked = false, int32_t set = -1) {
    return runUnoutlineText(state, command, sets, false, true, set, affectLocked, hooks,
                            commandHooks);
  }
  OneFontBuild build{"DejaVuSans"};
  UnoutlineCommandState command;
  UnoutlineCommandHooks commandHooks;
  UnoutlineHooks hooks;
  bool firstUseAnswer = false;
  int asked = 0;
  std::vector<std::u16string> alerts;
};

TEST_F(UnoutlineCommand, TheFirstUseAsksBuildsAndConvertsAndTheNextRunAsksNothing) {
  HostArtHandle letter = outline(u'B', {100, 100}, 36);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(store.fontGlyphTables.empty());
  EXPECT_TRUE(sAIArt->ValidArt(letter, 1));
  EXPECT_EQ(build.saved, 0);

  firstUseAnswer = true;
  int32_t documents = 0;
  ASSERT_EQ(sAIDocumentList->Count(&documents), 0);
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(build.saved, 1);
  EXPECT_TRUE(alerts.empty());
  int32_t after = 0;
  ASSERT_EQ(sAIDocumentList->Count(&after), 0);
  EXPECT_EQ(after, documents);  // the scratch document is gone
  EXPECT_FALSE(sAIArt->ValidArt(letter, 1));
  std::vector<HostArtHandle> texts;
  for (HostArtHandle a : allDocumentArt()) {
    int16_t type = 0;
    sAIArt->GetArtType(a, &type);
    if (type == 12) texts.push_back(a);
  }
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(readText(texts[0]).text, u"B");
  EXPECT_TRUE(pluginbase::hasUserAttribute(texts[0], hostart::kSelected));
  EXPECT_TRUE(state.glyphTemplates.empty() && state.convertedTexts.empty());
  EXPECT_TRUE(
      fs::exists(appData / "Brivel Graphics" / "Pathmend" / "PathmendFontData" / "DejaVuSans.dat"));

  // Another run: no question and nothing built again.
  outline(u'C', {200, 100}, 36);
  sAIArt->SetArtUserAttr(texts[0], hostart::kSelected, 0);
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(build.saved, 1);
}

TEST_F(UnoutlineCommand, AFontDataFolderThatCannotBeMadeIsToldAtEveryRunNotAskedAbout) {
  // A file where the data's folder belongs: no folder can be made there.
  const fs::path folder = appData / "Brivel Graphics" / "Pathmend" / "PathmendFontData";
  fs::create_directories(folder.parent_path());
  std::ofstream(folder) << "not a folder";
  HostArtHandle letter = outline(u'B', {100, 100}, 36);
  firstUseAnswer = true;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(asked, 0) << "no question for data that cannot be kept";
    ASSERT_EQ(alerts.size(), static_cast<size_t>(attempt)) << "one alert a run";
    EXPECT_EQ(alerts.back(), u"One or more of the font data files could not be written.");
    EXPECT_TRUE(sAIArt->ValidArt(letter, 1));
    EXPECT_EQ(build.saved, 0);
  }
  EXPECT_TRUE(fs::is_regular_file(folder)) << "the user's file is left as it was";
  fs::remove(folder);
}

TEST_F(UnoutlineCommand, HiddenArtNeverLockedArtOnlyWhenAskedAndAFailedRunGivesBackTheSelection) {
  firstUseAnswer = true;
  HostArtHandle hidden = outline(u'D', {100, 100}, 36);
  HostArtHandle locked = outline(u'E', {200, 100}, 36);
  ASSERT_EQ(sAIArt->SetArtUserAttr(hidden, hostart::kHidden, hostart::kHidden), 0);
  ASSERT_EQ(sAIArt->SetArtUserAttr(locked, hostart::kLocked, hostart::kLocked), 0);
  EXPECT_EQ(run(false), 0);
  EXPECT_TRUE(sAIArt->ValidArt(hidden, 1));
  EXPECT_TRUE(sAIArt->ValidArt(locked, 1));
  EXPECT_EQ(run(true), 1);
  EXPECT_TRUE(sAIArt->ValidArt(hidden, 1));
  EXPECT_FALSE(sAIArt->ValidArt(locked, 1));

  // A selected triangle is no glyph: nothing converted, the triangle selected again.
  HostArtHandle triangle = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &triangle), 0);
  const HostPathSegment t[3] = {{{400, 200}, {400, 200}, {400, 200}, 1},
                                {{430, 200}, {430, 200}, {430, 200}, 1},
                                {{404, 255}, {404, 255}, {404, 255}, 1}};
  ASSERT_EQ(sAIPath->SetPathSegmentCount(triangle, 3), 0);
  ASSERT_EQ(sAIPath->SetPathSegments(triangle, 0, 3, t), 0);
  ASSERT_EQ(sAIPath->SetPathClosed(triangle, 1), 0);
  for (HostArtHandle a : allDocumentArt()) sAIArt->SetArtUserAttr(a, hostart::kSelected, 0);
  ASSERT_EQ(sAIArt->SetArtUserAttr(triangle, hostart::kSelected, hostart::kSelected), 0);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(pluginbase::hasUserAttribute(triangle, hostart::kSelected));
}

TEST_F(UnoutlineCommand, SelectedTextMakesASetOfItsFontsForOneRun) {
  // Data for DejaVu Sans exists already; the selection holds live DejaVu Serif text.
  bool complete = false;
  buildFontData(build, store, sets, 0, complete);
  store = FontDataStore{};
  HostArtHandle frame = nullptr;
  ASSERT_EQ(
      qxartkit::sAITextFrame->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {50, 50}, &frame),
      0);
  HostFontKey serif = nullptr;
  ASSERT_EQ(sAIFont->FindFont("DejaVuSerif", &serif), 0);
  {
    const auto& ranges = engineSuite<HostATETextRangeSuite>();
    const auto& chars = engineSuite<HostATECharFeaturesSuite>();
    HostATETextRangeRef range = nullptr;
    ASSERT_EQ(qxartkit::sAITextFrame->GetATETextRange(frame, &range), 0);
    ASSERT_EQ(ranges.InsertAfter(range, u"Live", 4), 0);
    HostATECharFeaturesRef f = nullptr;
    ASSERT_EQ(chars.Initialize(&f), 0);
    ASSERT_EQ(chars.SetFont(f, serif), 0);
    ASSERT_EQ(ranges.SetLocalCharFeatures(range, f), 0);
    chars.Release(f);
    ranges.Release(range);
  }
  HostArtHandle letter = outline(u'F', {300, 300}, 36);
  ASSERT_EQ(sAIArt->SetArtUserAttr(frame, hostart::kSelected, hostart::kSelected), 0);
  ASSERT_EQ(sAIArt->SetArtUserAttr(letter, hostart::kSelected, hostart::kSelected), 0);
  const size_t setsBefore = sets.size();
  OneFontBuild serifOnly{"DejaVuSerif"};
  commandHooks.build = &serifOnly;
  // The sans letter is not converted: the run uses the serif font alone.
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(sets.size(), setsBefore);
  EXPECT_EQ(serifOnly.saved, 1);
  ASSERT_EQ(store.fontGlyphTables.size(), 1u);
  EXPECT_EQ(std::string(store.fontGlyphTables[0]->fontName.data()), "DejaVuSerif");
  EXPECT_TRUE(sAIArt->ValidArt(letter, 1));
  EXPECT_TRUE(command.unoutlineSetChanged == false);
}


// Words outlined whole by the host, turned back with "Combine Glyphs When Possible": each
// line becomes one text reading as it was written, its glyphs where the host's own layout
// put them (the same words converted glyph by glyph give those places).
class CombinedUnoutline : public UnoutlineText {
 protected:
  // The host's outlines of `text`, one art per glyph.
  std::vector<HostArtHandle> outlineWords(const std::u16string& text, HostRealPoint origin,
                                          double size) {
    HostUnicodeString s = nullptr;
    EXPECT_EQ(sAIUnicodeString->NewFromUTF16(text.c_str(), -1, &s), 0);
    HostArtHandle group = nullptr;
    EXPECT_EQ(sAIFont->CreateOutlines(sans, s, size, &origin, &group), 0);
    sAIUnicodeString->Dispose(s);
    std::vector<HostArtHandle> glyphs;
    HostArtHandle child = nullptr;
    sAIArt->GetArtFirstChild(group, &child);
    while (child != nullptr) {
      glyphs.push_back(child);
      HostArtHandle next = nullptr;
      sAIArt->GetArtSibling(child, &next);
      child = next;
    }
    for (HostArtHandle g : glyphs) EXPECT_EQ(sAIArt->ReorderArt(g, hostart::kPlaceAbove, group), 0);
    sAIArt->DisposeArt(group);
    return glyphs;
  }

  // The glyphs' anchors along x when converted one by one, from the first.
  std::vector<double> separateOrigins(const std::u16string& text, HostRealPoint origin,
                                      double size) {
    std::vector<HostArtHandle> arts = outlineWords(text, origin, size);
    UnoutlineHooks hooks;
    EXPECT_GT(unoutlineArt(state, arts, false, true, -1, hooks), 0);
    std::vector<double> xs;
    for (const PlacedGlyph& g : state.placed) xs.push_back(textAnchorOf(g.text).h);
    std::sort(xs.begin(), xs.end());
    const double first = xs.empty() ? 0 : xs.front();
    for (double& x : xs) x -= first;
    return xs;
  }
};

TEST_F(CombinedUnoutline, EachOutlinedLineBecomesOneTextWithItsGlyphsInPlace) {
  struct Case {
    std::u16string text;
    double size;
  };
  double y = 1800;
  for (const Case& c :
       {Case{u"Pathmend", 24}, Case{u"Pathmend cleans", 18}, Case{u"mend  cleans", 30}}) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    const std::vector<double> expected = separateOrigins(c.text, {100, y}, c.size);
    const HostRealPoint origin{100, y - 150};
    y -= 300;
    std::vector<HostArtHandle> arts = outlineWords(c.text, origin, c.size);
    UnoutlineHooks hooks;
    std::vector<HostArtHandle> joined;
    hooks.combine = [](std::vector<PlacedGlyph>& placed) { assembleGlyphs(placed); };
    unoutlineArt(state, arts, true, true, -1, hooks);
    for (const PlacedGlyph& g : state.placed)
      if (g.text != nullptr && sAIArt->ValidArt(g.text, 1)) joined.push_back(g.text);
    ASSERT_EQ(joined.size(), 1u);
    const TextReading r = readText(joined.front());
    EXPECT_TRUE(r.text == c.text) << std::string(r.text.begin(), r.text.end());
    EXPECT_DOUBLE_EQ(r.size, c.size);
    const HostRealPoint a = textAnchorOf(joined.front());
    EXPECT_NEAR(a.h, origin.h, 1.0 / 64);
    EXPECT_NEAR(a.v, origin.v, 1.0 / 64);
    std::vector<double> offsets;
    collectGlyphOffsets(joined.front(), offsets);
    // Spaces are glyphs of the joined text but had no outline.
    std::vector<double> visible;
    for (size_t i = 0; i < offsets.size() && i < c.text.size(); ++i)
      if (c.text[i] != u' ') visible.push_back(offsets[i]);
    ASSERT_EQ(visible.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_NEAR(visible[i], expected[i], c.size / 1000 + 1.0 / 32) << i;
  }
}

// Paragraphs set by the host (its own leading, alignment and first-line indent), outlined by
// the host and the text removed: combined again they make one text of the same paragraphs,
// every glyph where the host's layout had put it.
TEST_F(CombinedUnoutline, StackedLinesBecomeParagraphsOfOneTextInPlace) {
  struct Case {
    const char* what;
    std::u32string text;
    int32_t justification;
    double firstIndent;
    double lastLeading;  // of the last line; 0: automatic
  };
  const Case cases[] = {
      {"left, no indent", U"Pathmend cleans\nthe paths\nand points", 0, 0, 0},
      {"left, first line indented 12 pt", U"Pathmend cleans\nthe paths and\npoints", 0, 12, 0},
      {"centred", U"Pathmend\ncleans the paths\nand points", 2, 0, 0},
      {"right", U"Pathmend\ncleans the paths\nand points", 1, 0, 0},
      {"the last line further down", U"Pathmend cleans\nthe paths\nand points", 0, 0, 40},
  };
  const double size = 18;
  double y = 1800;
  auto& m = qxhost::doc::Model::current();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HostRealPoint at{300, y};
    y -= 200;
    HostArtHandle frame = nullptr;
    ASSERT_EQ(qxartkit::sAITextFrame->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, at, &frame),
              0);
    const auto ref = qxhost::color::refOf<qxhost::doc::ArtRef>(frame);
    qxhost::text::Story story;
    story.chars = c.text;
    story.defaults.font = qxhost::text::fontIndex("DejaVuSans");
    story.defaults.size = size;
    story.para.justification = c.justification;
    story.features.assign(c.text.size(), story.defaults);
    for (size_t i = 0; i < c.text.size() && c.text[i] != U'\n'; ++i)
      story.features[i].firstLineIndent = c.firstIndent;
    for (size_t i = c.text.rfind(U'\n') + 1; c.lastLeading != 0 && i < c.text.size(); ++i) {
      story.features[i].autoLeading = false;
      story.features[i].leading = c.lastLeading;
    }
    ASSERT_EQ(qxhost::text::setStory(m, ref, story), 0);
    // Where the host sets each visible character.
    std::vector<std::pair<double, double>> before;
    for (const qxhost::text::PlacedGlyph& g : qxhost::text::layout(m, ref))
      if (c.text[static_cast<size_t>(g.charIndex)] != U' ')
        before.emplace_back(g.toPage.tx, g.toPage.ty);
    HostArtHandle group = nullptr;
    ASSERT_EQ(qxartkit::sAITextFrame->CreateOutline(frame, &group), 0);
    ASSERT_EQ(sAIArt->DisposeArt(frame), 0);
    std::vector<HostArtHandle> arts;
    for (HostArtHandle child = nullptr; sAIArt->GetArtFirstChild(group, &child) == 0 && child;
         child = nullptr) {
      ASSERT_EQ(sAIArt->ReorderArt(child, hostart::kPlaceAbove, group), 0);
      arts.push_back(child);
    }
    sAIArt->DisposeArt(group);

    UnoutlineHooks hooks;
    hooks.combine = [](std::vector<PlacedGlyph>& placed) { assembleGlyphs(placed); };
    unoutlineArt(state, arts, true, true, -1, hooks);
    std::vector<HostArtHandle> texts;
    for (const PlacedGlyph& g : state.placed)
      if (g.text != nullptr && sAIArt->ValidArt(g.text, 1) &&
          std::find(texts.begin(), texts.end(), g.text) == texts.end())
        texts.push_back(g.text);
    ASSERT_EQ(texts.size(), 1u);
    const auto joined = qxhost::color::refOf<qxhost::doc::ArtRef>(texts.front());
    qxhost::text::Story back;
    ASSERT_EQ(qxhost::text::story(m, joined, back), 0);
    EXPECT_TRUE(back.chars == c.text) << std::string(back.chars.begin(), back.chars.end());
    EXPECT_EQ(back.para.justification, c.justification);
    ASSERT_FALSE(back.features.empty());
    EXPECT_NEAR(back.features.front().firstLineIndent, c.firstIndent, 0.05);
    EXPECT_EQ(back.features.back().firstLineIndent, 0);
    std::vector<std::pair<double, double>> after;
    for (const qxhost::text::PlacedGlyph& g : qxhost::text::layout(m, joined))
      if (back.chars[static_cast<size_t>(g.charIndex)] != U' ')
        after.emplace_back(g.toPage.tx, g.toPage.ty);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(after[i].first, before[i].first, size / 1000 + 1.0 / 32) << i;
      EXPECT_NEAR(after[i].second, before[i].second, 1.0 / 64) << i;
    }
  }
}

}  // namespace
}  // namespace pathmend
