// Unoutline Text's conversion in the headless host: letters of the machine's DejaVu Sans
// outlined one at a time by the host at known origins, sizes and turns are turned back into
// point text, each checked against where it was outlined (its anchor is the origin the host
// was given) and its advance against FreeType's own metrics.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/unoutline/FontDataBuild.h"
#include "pathmend/unoutline/UnoutlineText.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/Fonts.h"

namespace pathmend {
extern const HostTransformArtSuite* sAITransformArt;
namespace {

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

class UnoutlineText : public qxtest::AppDataTest {
 protected:
  void SetUp() override {
    AppDataTest::SetUp();
    openDocument("unoutline", 2000, 2000);
    acquire(sAIFont);
    acquire(sAIArt);
    acquire(sAIPath);
    acquire(sAIPathStyle);
    acquire(sAIRealMath);
    acquire(sAIUndo);
    acquire(sAITransformArt);
    acquire(qxartkit::sAITextFrame);
    acquire(sAIUser, kHostUserSuite, kHostUserSuiteVersion);
#define QX_ACQUIRE_ENGINE(Suite) \
  gTextEngineSuite<Suite> = acquireNamed(Suite::kName, Suite::kVersion);
    QX_TEXT_ENGINE_SUITES(QX_ACQUIRE_ENGINE)
#undef QX_ACQUIRE_ENGINE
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
      const HostRealMatrix m{c, si, -si, c, origin.h - c * origin.h + si * origin.v,
                             origin.v - si * origin.h - c * origin.v};
      EXPECT_EQ(sAITransformArt->TransformArt(glyph, &m, 1.0, 0x41), 0);
    }
    return glyph;
  }

  HostArtHandle rectangle(double left, double bottom, double width, double height) {
    HostArtHandle path = nullptr;
    EXPECT_EQ(sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &path), 0);
    const HostPathSegment s[4] = {{{left, bottom}, {left, bottom}, {left, bottom}, 1},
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
      {u'R', {100, 300}, 36, 0, 36},     {u'K', {400, 120}, 72, pi / 6, 72},
      {u'g', {700, 500}, 11.97, 0, 12},  {u'Q', {900, 900}, 24, -pi / 4, 24},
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
    const auto it = std::find_if(cases.begin(), cases.end(),
                                 [&](const Case& c) { return c.ch == r.text[0]; });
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

}  // namespace
}  // namespace pathmend
