// The machine's fonts through the Font suite, and text turned into outlines: the outlines'
// bounds are FreeType's own bounds of the glyphs at that size and place.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <string>

#include "ColorFixture.h"
#include "host/FontSuites.h"
#include "host/HostAppSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Fonts.h"
#include "qxhost/Host.h"

namespace {

using namespace qxhost::doc;
using qxtest::acquire;

// DejaVu Sans comes with the build's packages (fonts-dejavu-core).
constexpr const char* kFont = "DejaVuSans";

TEST(Fonts, OutlinesAreTheGlyphsOwnAtTheirSizeAndPlace) {
  Model& m = Model::current();
  m.clear();
  const DocRef d = m.newDocument("text", {0, 300, 300, 0});
  qxhost::Host host;
  const HostFontSuite* fonts = acquire<HostFontSuite>(host);
  HostFontKey key = nullptr;
  ASSERT_EQ(fonts->FindFont(kFont, &key), 0);
  EXPECT_EQ(fonts->FindFont("NoSuchFont-Regular", &key), hosterr::kNotFound);
  ASSERT_EQ(fonts->FindFont(kFont, &key), 0);
  char name[64];
  ASSERT_EQ(fonts->GetFamilyName(key, name, sizeof name), 0);
  EXPECT_STREQ(name, "DejaVu Sans");
  EXPECT_EQ(fonts->GetPostScriptName(key, name, 4), hosterr::kBadParameter);  // too small

  // FreeType's own view of the same font.
  const qxhost::text::FontInfo& info = qxhost::text::fonts()[qxhost::text::fontIndex(kFont)];
  FT_Library lib;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  FT_Face face;
  ASSERT_EQ(FT_New_Face(lib, info.file.c_str(), info.faceIndex, &face), 0);
  const double size = 36;
  ASSERT_EQ(FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72), 0);

  int32_t glyphCount = 0;
  ASSERT_EQ(fonts->CountGlyphs(key, &glyphCount), 0);
  EXPECT_EQ(glyphCount, face->num_glyphs);
  EXPECT_EQ(fonts->CountGlyphs(nullptr, &glyphCount), hosterr::kBadParameter);
  EXPECT_EQ(fonts->CountGlyphs(key, nullptr), hosterr::kBadParameter);

  uint32_t glyph = 0;
  ASSERT_EQ(fonts->GetGlyphID(key, U'g', &glyph), 0);
  EXPECT_EQ(glyph, FT_Get_Char_Index(face, U'g'));
  double advance = 0;
  ASSERT_EQ(fonts->GetGlyphAdvance(key, glyph, size, &advance), 0);
  ASSERT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
  EXPECT_EQ(advance, face->glyph->advance.x / 64.0);
  FT_BBox box;
  FT_Outline_Get_BBox(&face->glyph->outline, &box);  // exact bounds of the curves

  const void* p = nullptr;
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, &p),
      0);
  const auto* us = static_cast<const HostUnicodeStringSuite*>(p);
  HostUnicodeString text = nullptr;
  ASSERT_EQ(us->NewFromUTF8("g", -1, &text), 0);
  const HostRealPoint origin{20, 100};
  HostArtHandle group = nullptr;
  ASSERT_EQ(fonts->CreateOutlines(key, text, size, &origin, &group), 0);
  Rect b;
  ASSERT_EQ(m.artBounds(qxhost::color::refOf<ArtRef>(group), 0, b), 0);
  EXPECT_NEAR(b.left, origin.h + box.xMin / 64.0, 1e-9);
  EXPECT_NEAR(b.right, origin.h + box.xMax / 64.0, 1e-9);
  EXPECT_NEAR(b.bottom, origin.v + box.yMin / 64.0, 1e-9);  // the descender
  EXPECT_NEAR(b.top, origin.v + box.yMax / 64.0, 1e-9);
  // A glyph with a hole ("o") is one compound path of two contours, not a box.
  us->Dispose(text);
  ASSERT_EQ(us->NewFromUTF8("o", -1, &text), 0);
  ASSERT_EQ(fonts->CreateOutlines(key, text, size, &origin, &group), 0);
  std::vector<ArtRef> glyphs = m.children(qxhost::color::refOf<ArtRef>(group));
  ASSERT_EQ(glyphs.size(), 1u);
  ArtType t;
  ASSERT_EQ(m.artType(glyphs[0], t), 0);
  EXPECT_EQ(t, ArtType::CompoundPath);
  std::vector<ArtRef> contours = m.children(glyphs[0]);
  ASSERT_EQ(contours.size(), 2u);
  int segs = 0;
  ASSERT_EQ(m.segmentCount(contours[0], segs), 0);
  EXPECT_GT(segs, 4);
  // The rendered "o" has ink on its ring and none in its hole.
  ASSERT_EQ(m.artBounds(glyphs[0], 0, b), 0);
  const Rect area{b.left - 1, b.top + 1, b.right + 1, b.bottom - 1};
  const Pixels px = renderPixels(m, d, 2, &area);
  const int cx = px.width / 2, cy = px.height / 2;
  EXPECT_EQ(px.argb[static_cast<size_t>(cy) * px.width + cx] >> 24, 0u);  // the hole
  EXPECT_EQ(px.argb[static_cast<size_t>(cy) * px.width + 4] >> 24, 255u);  // the left stroke
  us->Dispose(text);
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  m.clear();
}

// Full names as the fonts give them, no machine font missing, and the empty name standing
// for the default font.
TEST(Fonts, FullNamesMissingFlagAndTheDefaultFont) {
  qxhost::Host host;
  const HostFontSuite* fonts = acquire<HostFontSuite>(host);
  const void* table = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion,
                                            &table),
            0);
  const auto* strings = static_cast<const HostUnicodeStringSuite*>(table);
  const auto fullName = [&](const char* postScript) {
    HostFontKey key = nullptr;
    EXPECT_EQ(fonts->FindFont(postScript, &key), 0) << postScript;
    HostUnicodeString name = nullptr;
    EXPECT_EQ(strings->NewFromUTF8("", 0, &name), 0);
    EXPECT_EQ(fonts->GetFullFontName(key, name), 0);
    const char16_t* text = nullptr;
    int32_t length = 0;
    EXPECT_EQ(strings->GetUTF16(name, &text, &length), 0);
    std::u16string out(text, static_cast<size_t>(length));
    strings->Dispose(name);
    return out;
  };
  EXPECT_EQ(fullName("DejaVuSans"), u"DejaVu Sans");
  EXPECT_EQ(fullName("DejaVuSans-Bold"), u"DejaVu Sans Bold");
  HostFontKey key = nullptr, byName = nullptr;
  ASSERT_EQ(fonts->FindFont("", &key), 0);
  ASSERT_EQ(fonts->FindFont(kFont, &byName), 0);
  EXPECT_EQ(key, byName);  // DejaVu Sans is the default where the machine has it
  HostBool missing = 1;
  ASSERT_EQ(fonts->IsFontMissing(key, &missing), 0);
  EXPECT_FALSE(missing);
  EXPECT_EQ(fonts->IsFontMissing(nullptr, &missing), hosterr::kBadParameter);
  EXPECT_EQ(fonts->GetFullFontName(nullptr, nullptr), hosterr::kBadParameter);
}

}  // namespace

// Names that are no PostScript name: a family gives its upright face, and a family the
// machine lacks its installed metric equal (fonts-urw-base35 comes with the build's
// packages: "Nimbus Mono PS" stands for Courier, "Nimbus Sans" for Helvetica); a name the
// rules only give generic fallbacks stays unfound.
TEST(Fonts, FamilyNamesAndMetricAliasesFindTheirUprightFace) {
  qxhost::Host host;
  const HostFontSuite* fonts = acquire<HostFontSuite>(host);
  const auto postScriptOf = [&](const char* name) -> std::string {
    HostFontKey key = nullptr;
    if (fonts->FindFont(name, &key) != 0) return "(none)";
    char out[128] = {};
    EXPECT_EQ(fonts->GetPostScriptName(key, out, sizeof out), 0);
    return out;
  };
  struct Case {
    const char* name;
    const char* postScript;
  };
  const Case cases[] = {
      {"DejaVu Sans Mono", "DejaVuSansMono"},
      {"dejavu sans", "DejaVuSans"},
      {"Nimbus Mono PS", "NimbusMonoPS-Regular"},
      {"Courier", "NimbusMonoPS-Regular"},
      {"Helvetica", "NimbusSans-Regular"},
      {"NimbusMonoPS-Bold", "NimbusMonoPS-Bold"},
      {"No Such Family", "(none)"},
      {"sans-serif", "(none)"},
  };
  for (const Case& c : cases) EXPECT_EQ(postScriptOf(c.name), c.postScript) << c.name;
  // The face comes in OpenType and Type 1 files; the name keeps the OpenType one.
  const int mono = qxhost::text::fontIndex("NimbusMonoPS-Regular");
  ASSERT_GE(mono, 0);
  const std::string& file = qxhost::text::fonts()[static_cast<size_t>(mono)].file;
  EXPECT_EQ(file.substr(file.size() - 4), ".otf") << file;
}

// Glyphs by ID: each after the one before by its FreeType advance plus the spacing, without
// kerning, the group listing the last glyph first; a space gives no outline but its advance.
TEST(Fonts, GlyphOutlinesByIdAdvanceWithTheSpacingLastGlyphFirst) {
  Model& m = Model::current();
  m.clear();
  const DocRef d = m.newDocument("glyphs", {0, 300, 300, 0});
  qxhost::Host host;
  const HostFontSuite* fonts = acquire<HostFontSuite>(host);
  HostFontKey key = nullptr;
  ASSERT_EQ(fonts->FindFont(kFont, &key), 0);
  const qxhost::text::FontInfo& info = qxhost::text::fonts()[qxhost::text::fontIndex(kFont)];
  FT_Library lib;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  FT_Face face;
  ASSERT_EQ(FT_New_Face(lib, info.file.c_str(), info.faceIndex, &face), 0);
  const double size = 36, spacing = 18;
  ASSERT_EQ(FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72), 0);
  // "A V": a kerned pair in the font, which this position must not kern.
  const uint32_t ids[3] = {FT_Get_Char_Index(face, U'A'), FT_Get_Char_Index(face, U' '),
                           FT_Get_Char_Index(face, U'V')};
  double pen[3], left[3];
  double x = 10;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(FT_Load_Glyph(face, ids[i], FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
    FT_BBox box;
    FT_Outline_Get_BBox(&face->glyph->outline, &box);
    pen[i] = x;
    left[i] = x + box.xMin / 64.0;
    x += face->glyph->advance.x / 64.0 + spacing;
  }
  const HostRealPoint origin{10, 50};
  HostArtHandle group = nullptr;
  ASSERT_EQ(fonts->CreateGlyphOutlines(key, ids, 3, size, spacing, &origin, &group), 0);
  const std::vector<ArtRef> glyphs = m.children(qxhost::color::refOf<ArtRef>(group));
  ASSERT_EQ(glyphs.size(), 2u);  // the space has no ink
  Rect b;
  ASSERT_EQ(m.artBounds(glyphs[0], 0, b), 0);  // the "V", last in the text
  EXPECT_NEAR(b.left, left[2], 1e-9);
  EXPECT_GT(left[2], pen[2] - 1);
  ASSERT_EQ(m.artBounds(glyphs[1], 0, b), 0);  // the "A"
  EXPECT_NEAR(b.left, left[0], 1e-9);

  const uint32_t bad[1] = {static_cast<uint32_t>(face->num_glyphs)};
  EXPECT_EQ(fonts->CreateGlyphOutlines(key, bad, 1, size, 0, &origin, &group),
            hosterr::kBadParameter);
  EXPECT_EQ(fonts->CreateGlyphOutlines(key, ids, 3, size, 0, nullptr, &group),
            hosterr::kBadParameter);
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  m.clear();
}
