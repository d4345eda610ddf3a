// Recolouring generated art, called in the test's own process over the headless host's
// suites: a tree's fills and strokes (hidden art and unpainted paths left alone, blending
// made normal), raster art replaced by a rectangle of the colour masked by the raster's
// alpha, and the tiles of the raster copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostLog.h"
#include "HostSuiteFixture.h"
#include "dotsmith/effects/Recolor.h"
#include "dotsmith/shell/ModuleSuites.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Text.h"

namespace {

using namespace dotsmith;

// Builds small pieces of art in the headless host, recolours them and reads back through the
// host's suites what became of them. The fixture opens a document, acquires the suites and offers
// builders and readers; a test makes its art, calls the recolouring function and compares the
// result. Painted paths, meshes and text start out red while the new colour is blue, so a red of 0
// with a blue of 1 shows that a colour was replaced. The tests that recolour art also require that
// the host's log holds no 'UNIM' entry.
class Recolor : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("recolor", 200, 200);
    acquire(sAIArt);
    acquire(sAIPath);
    acquire(sAIPathStyle);
    acquire(sAIRaster);
    acquire(sAIBlock);
    acquire(sAIBlendStyle);
    acquire(sAIMask);
    acquire(sAITransformArt);
    acquire(sAIArtStyle);
    acquire(sAIArtStyleParser);
    acquire(sAIMesh);
    acquire(sAIMeshVertex);
    acquire(sAITextFrame);
    acquire(sATETextRange);
    acquire(sATETextRuns);
    acquire(sATECharFeatures);
    acquire(sAIATEPaint);
    acquire(sATEApplicationPaint);
    blue.color.kind = colorkind::kThree;
    blue.color.c.three = {0, 0, 1};
  }
  // Makes a 20 point square with a red fill and stroke, each switched on or off by its flag. The
  // style is read first and then changed, so the fields not named here keep what the host gave the
  // new path.
  HostArtHandle painted(HostArtHandle parent, bool fill, bool stroke) {
    HostArtHandle a = newSquare(10, 10, 20, parent);
    HostPathStyle s{};
    HostBool adv = 0;
    sAIPathStyle->GetPathStyle(a, &s, &adv);
    s.fillPaint = fill;
    s.strokePaint = stroke;
    s.fill.color.kind = colorkind::kThree;
    s.fill.color.c.three = {1, 0, 0};
    // The new colour's own overprint is 0, so a 1 found after recolouring shows that the art's
    // flag was kept and not overwritten.
    s.fill.overprint = 1;
    s.stroke.color = s.fill.color;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &s), 0);
    return a;
  }
  // A failed read is reported as a test failure, but the caller still gets a style and carries on.
  // The helpers that return a value use EXPECT because ASSERT works only in functions returning
  // void.
  HostPathStyle styleOf(HostArtHandle a) {
    HostPathStyle s{};
    HostBool adv = 0;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(a, &s, &adv), 0);
    return s;
  }
  // A raster of w x h pixels at (x, y) top left, one point a pixel; with alpha, its left
  // half opaque and its right half transparent.
  HostArtHandle raster(HostArtHandle parent, int32_t w, int32_t h, bool alpha) {
    HostArtHandle r = nullptr;
    EXPECT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnTop, parent, &r), 0);
    // Four bytes a pixel with alpha, three without: a row of 80 pixels takes 320 or 240 bytes, at
    // 32 or 24 bits a pixel.
    const int16_t channels = alpha ? 4 : 3;
    const HostRasterRecord info{
        0,
        {0, 0, w, h},
        w * channels,
        static_cast<int16_t>(hostraster::kRGB | (alpha ? hostraster::kAlpha : 0)),
        static_cast<int16_t>(8 * channels),
        0};
    EXPECT_EQ(sAIRaster->SetRasterInfo(r, &info), 0);
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * channels, 200);
    // Alpha is the first of a pixel's four bytes here. In a raster 80 wide, pixel (40, 1) has its
    // alpha at (80 + 40) * 4 = 480, and it is 0 because 40 is not below 80 / 2.
    if (alpha)
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
          px[(static_cast<size_t>(y) * w + x) * 4] = x < w / 2 ? 255 : 0;
    // The slice takes the height before the width, the other way round from the bounds in the
    // raster record above.
    HostSlice s{0, 0, h, w, 0, channels};
    HostTile t{px.data(), s, w * channels, channels, {0, 1, 2, 3, 4, 5, 6, 7}};
    EXPECT_EQ(sAIRaster->SetRasterTile(r, &s, &t, &s), 0);
    // Scale 1 with the top left corner at (30, 150). The vertical axis points up, so a raster of
    // 80 x 70 covers 30 to 110 across and 150 down to 80, the bounds the raster test expects.
    const HostRealMatrix m{1, 0, 0, 1, 30, 150};
    EXPECT_EQ(sAIRaster->SetRasterMatrix(r, &m), 0);
    return r;
  }
  // Lists the direct children only, from the first through its siblings until the host answers
  // null. Art nested deeper does not show up.
  std::vector<HostArtHandle> children(HostArtHandle g) {
    std::vector<HostArtHandle> out;
    HostArtHandle c = nullptr;
    for (sAIArt->GetArtFirstChild(g, &c); c; sAIArt->GetArtSibling(c, &c)) out.push_back(c);
    return out;
  }
  HostArtHandle group() {
    HostArtHandle g = nullptr;
    EXPECT_EQ(sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &g), 0);
    return g;
  }

  ShellState state;
  HostFillStyle blue{};
};

TEST_F(Recolor, EveryVisiblePaintOfATreeTakesTheColour) {
  HostArtHandle g = group();
  HostArtHandle both = painted(g, true, true);
  HostArtHandle bare = painted(g, false, false);
  HostArtHandle hidden = painted(g, true, false);
  ASSERT_EQ(sAIArt->SetArtUserAttr(hidden, hostart::kHidden, hostart::kHidden), 0);
  // A group inside the group, so that the stroke in it is reached only if the recolouring descends
  // more than one level.
  HostArtHandle inner = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnTop, g, &inner), 0);
  HostArtHandle deep = painted(inner, false, true);
  // Opacity 0.4 and mode 1 both differ from the 1.0 and 0 expected afterwards. They are set on the
  // group itself, on a child and on a nested path, so the reset is checked at every level of the
  // tree.
  for (HostArtHandle a : {g, both, deep}) {
    ASSERT_EQ(sAIBlendStyle->SetOpacity(a, 0.4), 0);
    ASSERT_EQ(sAIBlendStyle->SetBlendingMode(a, 1), 0);
  }
  recolorArt(state, g, blue);
  const HostPathStyle s = styleOf(both);
  EXPECT_EQ(s.fill.color.c.three.blue, 1);
  EXPECT_EQ(s.stroke.color.c.three.blue, 1);
  EXPECT_EQ(s.fill.overprint, 1) << "overprint flags stay";
  EXPECT_EQ(styleOf(deep).stroke.color.c.three.blue, 1);
  EXPECT_FALSE(styleOf(bare).fillPaint || styleOf(bare).strokePaint) << "stays unpainted";
  EXPECT_EQ(styleOf(hidden).fill.color.c.three.red, 1) << "hidden art keeps its colours";
  for (HostArtHandle a : {g, both, deep}) {
    EXPECT_EQ(sAIBlendStyle->GetOpacity(a), 1.0);
    EXPECT_EQ(sAIBlendStyle->GetBlendingMode(a), 0);
  }
  EXPECT_EQ(qxtest::logCount(host, "'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(Recolor, ASymbolInstanceTakesTheColourInItsDefinition) {
  // No other test here uses these two suites, so they are acquired in the test and not in SetUp.
  acquire(sAISymbol);
  acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  HostArtHandle art = painted(nullptr, true, false);
  HostPatternHandle symbol = nullptr;
  const pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"Tile");
  ASSERT_EQ(sAISymbol->NewSymbol(art, name.get(), &symbol), 0);
  HostArtHandle instance = nullptr;
  const HostRealMatrix at{1, 0, 0, 1, 50, 50};
  ASSERT_EQ(sAISymbol->PlaceSymbol(symbol, &at, &instance), 0);
  // Only the placed instance is handed over. The colour is then looked for in the symbol's
  // definition, which is where an instance gets its paint from.
  recolorArt(state, instance, blue);
  HostArtHandle definition = nullptr;
  ASSERT_EQ(sAISymbol->GetSymbolDefinition(symbol, &definition), 0);
  const HostPathStyle s = styleOf(definition);
  EXPECT_EQ(s.fill.color.kind, colorkind::kThree);
  EXPECT_EQ(s.fill.color.c.three.blue, 1);
  EXPECT_EQ(s.fill.color.c.three.red, 0);
  EXPECT_EQ(qxtest::logCount(host, "'UNIM'"), 0) << qxtest::logText(host);
}

// A raster with alpha becomes a rectangle of the colour over the raster's extent, showing
// through an opacity mask whose luminance is the alpha; an opaque raster a plain rectangle.
TEST_F(Recolor, RastersBecomeRectanglesOfTheColourMaskedByTheirAlpha) {
  for (bool alpha : {true, false}) {
    HostArtHandle g = group();
    raster(g, 80, 70, alpha);  // 5600 pixels: tiles of 64 rows
    recolorArt(state, g, blue);
    // One child means that the rectangle took the raster's place: a raster left beside it would
    // make two.
    const std::vector<HostArtHandle> kids = children(g);
    ASSERT_EQ(kids.size(), 1u);
    int16_t type = 0;
    ASSERT_EQ(sAIArt->GetArtType(kids[0], &type), 0);
    ASSERT_EQ(type, hostart::kPath);
    HostRealRect b{};
    ASSERT_EQ(sAIArt->GetArtBounds(kids[0], &b), 0);
    EXPECT_EQ(b.left, 30);
    EXPECT_EQ(b.right, 110);
    EXPECT_EQ(b.top, 150);
    EXPECT_EQ(b.bottom, 80);
    EXPECT_EQ(styleOf(kids[0]).fill.color.c.three.blue, 1);
    HostMaskRef mask = nullptr;
    ASSERT_EQ(sAIMask->GetMask(kids[0], &mask), 0);
    // An opaque raster needs no mask, so null is the right answer here and there is no reference
    // to release.
    if (!alpha) {
      EXPECT_EQ(mask, nullptr);
      continue;
    }
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(sAIMask->GetClipping(mask));
    // The mask's own art is expected to be a single grey raster, whose pixels are read back below
    // at one byte each.
    const std::vector<HostArtHandle> in = children(sAIMask->GetArt(mask));
    ASSERT_EQ(in.size(), 1u);
    HostRasterRecord info{};
    ASSERT_EQ(sAIRaster->GetRasterInfo(in[0], &info), 0);
    EXPECT_EQ(info.colorSpace, hostraster::kGrey);
    std::vector<uint8_t> ink(80 * 70);
    HostSlice s{0, 0, 70, 80, 0, 1};
    HostTile t{ink.data(), s, 80, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    ASSERT_EQ(sAIRaster->GetRasterTile(in[0], &s, &t, &s), 0);
    // Grey pixels are ink: the luminance 255 - ink is the source's alpha, everywhere.
    int wrong = 0;
    // The comparison binds tighter than +=, so each differing pixel adds 1. At x = 39 the alpha is
    // 255 and the ink must be 0; at x = 40 the alpha is 0 and the ink must be 255. Counting gives
    // one failure message instead of thousands.
    for (int32_t y = 0; y < 70; ++y)
      for (int32_t x = 0; x < 80; ++x) wrong += 255 - ink[y * 80 + x] != (x < 40 ? 255 : 0);
    EXPECT_EQ(wrong, 0);
    // GetMask handed out a reference, which is given back once the mask's art has been read.
    sAIMask->Release(mask);
  }
  EXPECT_EQ(qxtest::logCount(host, "'UNIM'"), 0) << qxtest::logText(host);
}

// A one-bit raster whose clear pixels are transparent: the rectangle shows where bits are
// set, through a mask of its expanded bits (the mask's grey kept as ink).
TEST_F(Recolor, OneBitRastersMaskTheRectangleByTheirSetBits) {
  // The size is picked for its edges: 70 pixels need (70 + 7) / 8 = 9 bytes, which leaves two
  // unused bits at the end of each row, and 4620 pixels are more than the 4096 that one tile may
  // hold.
  const int32_t w = 70, h = 66;  // 4620 pixels: two bands, rows of 9 packed bytes
  HostArtHandle g = group();
  HostArtHandle r = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnTop, g, &r), 0);
  const HostRasterRecord info{2, {0, 0, w, h}, (w + 7) / 8, hostraster::kGrey, 1, 0};
  ASSERT_EQ(sAIRaster->SetRasterInfo(r, &info), 0);
  // A pixel is set when (x * 3 + y) % 5 < 2; packed most significant bit first.
  auto set = [](int32_t x, int32_t y) { return (x * 3 + y) % 5 < 2; };
  const int32_t rowBytes = (w + 7) / 8;
  std::vector<uint8_t> bits(static_cast<size_t>(rowBytes) * h, 0);
  // Pixel (9, 3) gives (27 + 3) % 5 = 0 and is set: byte 3 * 9 + 1 = 28, bit 0x80 >> 1 = 0x40.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (set(x, y)) bits[y * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  HostSlice all{0, 0, h, w, 0, 1};
  HostTile t{bits.data(), all, rowBytes, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
  ASSERT_EQ(sAIRaster->SetRasterTile(r, &all, &t, &all), 0);

  recolorArt(state, g, blue);
  const std::vector<HostArtHandle> kids = children(g);
  ASSERT_EQ(kids.size(), 1u);
  HostMaskRef mask = nullptr;
  ASSERT_EQ(sAIMask->GetMask(kids[0], &mask), 0);
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(sAIMask->GetClipping(mask));
  const std::vector<HostArtHandle> in = children(sAIMask->GetArt(mask));
  ASSERT_EQ(in.size(), 1u);
  std::vector<uint8_t> ink(static_cast<size_t>(w) * h);
  // The mask is read at one byte a pixel, so its rows are w bytes long and not the 9 of the packed
  // source.
  HostTile mt{ink.data(), all, w, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
  ASSERT_EQ(sAIRaster->GetRasterTile(in[0], &all, &mt, &all), 0);
  int wrong = 0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) wrong += 255 - ink[y * w + x] != (set(x, y) ? 255 : 0);
  EXPECT_EQ(wrong, 0);
  sAIMask->Release(mask);
  EXPECT_EQ(qxtest::logCount(host, "'UNIM'"), 0) << qxtest::logText(host);
}

// Meshes take the colour at every vertex; text runs in their fill and stroke where these
// are on, the fill turned off by a colour of kind none.
TEST_F(Recolor, MeshVerticesAndTextRunsTakeTheColour) {
  HostArtHandle g = group();
  HostArtHandle mesh = nullptr;
  ASSERT_EQ(sAIArt->NewArt(11, hostart::kPlaceInsideOnTop, g, &mesh), 0);
  HostColor red{};
  red.kind = colorkind::kThree;
  red.c.three = {1, 0, 0};
  const HostRealRect area{0, 100, 100, 0};
  // The mesh starts red at its vertices, so a vertex the recolouring missed would still show a red
  // of 1 below.
  ASSERT_EQ(sAIMesh->InitCartesian(mesh, 2, 3, &area, &red), 0);

  HostArtHandle text = nullptr;
  ASSERT_EQ(sAITextFrame->NewPointText(hostart::kPlaceInsideOnTop, g, 0, {10, 10}, &text), 0);
  HostATETextRangeRef range = nullptr;
  ASSERT_EQ(sAITextFrame->GetATETextRange(text, &range), 0);
  ASSERT_EQ(sATETextRange->InsertAfter(range, u"dots", 4), 0);
  // "do" filled and stroked red, "ts" filled only.
  HostATEApplicationPaintRef redPaint = nullptr;
  ASSERT_EQ(sAIATEPaint->GetATEApplicationPaint(&red, &redPaint), 0);
  // Works on a clone because SetRange narrows the range it is given, while `range` must go on
  // spanning the whole text for the later calls. An ASSERT that fails in here leaves only the
  // lambda, not the test.
  auto style = [&](int32_t from, int32_t to, bool stroke) {
    HostATETextRangeRef part = nullptr;
    ASSERT_EQ(sATETextRange->Clone(range, &part), 0);
    ASSERT_EQ(sATETextRange->SetRange(part, from, to), 0);
    HostATECharFeaturesRef f = nullptr;
    ASSERT_EQ(sATECharFeatures->Initialize(&f), 0);
    sATECharFeatures->SetFill(f, 1);
    sATECharFeatures->SetFillColor(f, redPaint);
    sATECharFeatures->SetStroke(f, stroke);
    // The stroke colour is set even where the stroke is off, so "ts" carries a red stroke that
    // must not be switched on by the recolouring.
    sATECharFeatures->SetStrokeColor(f, redPaint);
    ASSERT_EQ(sATETextRange->ReplaceOrAddLocalCharFeatures(part, f), 0);
    sATECharFeatures->Release(f);
    sATETextRange->Release(part);
  };
  style(0, 2, true);
  style(2, 4, false);
  sATEApplicationPaint->Release(redPaint);

  // What the character at `i` is painted with: fill on, fill colour, stroke on, stroke colour.
  struct Paints {
    bool fill;
    HostColor fillColor;
    bool stroke;
    HostColor strokeColor;
  };
  // Narrows a clone to the single character at `i` and reads its features. A colour the features
  // do not give stays zeroed, and each paint reference is released as soon as its colour has been
  // copied out.
  auto paintsAt = [&](int32_t i) {
    Paints p{false, {}, false, {}};
    HostATETextRangeRef part = nullptr;
    EXPECT_EQ(sATETextRange->Clone(range, &part), 0);
    EXPECT_EQ(sATETextRange->SetRange(part, i, i + 1), 0);
    HostATECharFeaturesRef f = nullptr;
    EXPECT_EQ(sATETextRange->GetUniqueCharFeatures(part, &f), 0);
    HostBool assigned = 0, on = 0;
    sATECharFeatures->GetFill(f, &assigned, &on);
    p.fill = on;
    sATECharFeatures->GetStroke(f, &assigned, &on);
    p.stroke = on;
    HostATEApplicationPaintRef paint = nullptr;
    if (sATECharFeatures->GetFillColor(f, &assigned, &paint) == 0 && paint) {
      sAIATEPaint->GetAIColor(paint, &p.fillColor);
      sATEApplicationPaint->Release(paint);
    }
    if (sATECharFeatures->GetStrokeColor(f, &assigned, &paint) == 0 && paint) {
      sAIATEPaint->GetAIColor(paint, &p.strokeColor);
      sATEApplicationPaint->Release(paint);
    }
    sATECharFeatures->Release(f);
    sATETextRange->Release(part);
    return p;
  };

  recolorArt(state, g, blue);
  int32_t columns = 0, rows = 0;
  ASSERT_EQ(sAIMesh->GetSize(mesh, &columns, &rows), 0);
  // Both bounds are inclusive because vertices outnumber patches by one in each direction: 2 by 3
  // patches have 3 by 4 vertices, 12 in all.
  for (int32_t i = 0; i <= columns; ++i)
    for (int32_t j = 0; j <= rows; ++j) {
      HostMeshVertex v = nullptr;
      ASSERT_EQ(sAIMesh->GetVertex(mesh, i, j, &v), 0);
      HostColor c{};
      ASSERT_EQ(sAIMeshVertex->GetColor(v, &c), 0);
      EXPECT_EQ(c.kind, colorkind::kThree);
      EXPECT_EQ(c.c.three.red, 0) << i << "," << j;
      EXPECT_EQ(c.c.three.blue, 1) << i << "," << j;
    }
  // Character 0 lies in the stroked "do" and character 3 in the fill-only "ts", so one sample
  // stands for each styled part.
  const Paints stroked = paintsAt(0), filled = paintsAt(3);
  EXPECT_TRUE(stroked.fill && stroked.stroke);
  EXPECT_EQ(stroked.fillColor.c.three.blue, 1);
  EXPECT_EQ(stroked.strokeColor.c.three.blue, 1);
  EXPECT_TRUE(filled.fill);
  EXPECT_FALSE(filled.stroke) << "a stroke that is off stays off";
  EXPECT_EQ(filled.fillColor.c.three.blue, 1);

  // Calls the text function directly on the frame, after the blue pass. The paint of kind none
  // must switch off the stroke of "do" as well as the fills.
  HostFillStyle none{};
  none.color.kind = colorkind::kNone;
  recolorTextFrame(text, none);
  EXPECT_FALSE(paintsAt(0).fill);
  EXPECT_FALSE(paintsAt(0).stroke);
  EXPECT_FALSE(paintsAt(3).fill);
  // Released only now, since every paintsAt call above clones this range.
  sATETextRange->Release(range);
  EXPECT_EQ(qxtest::logCount(host, "'UNIM'"), 0) << qxtest::logText(host);
}

// Art whose art style the parser reads is restyled through it: its fills and strokes take
// the colour, overprint kept; the colour copy leaves the overprint flag alone on request.
TEST_F(Recolor, ArtStylesAreRestyledAndTheColourCopyKeepsOverprintOnRequest) {
  HostArtHandle g = group();
  HostArtHandle both = painted(g, true, true);
  HostArtStyleHandle before = nullptr;
  // The style handle is taken before and after: a different handle shows that the path was given
  // another art style, and the path style read next shows that the new one has the right colours.
  ASSERT_EQ(sAIArtStyle->GetArtStyle(both, &before), 0);
  EXPECT_TRUE(recolorArtStyle(both, blue));
  HostArtStyleHandle after = nullptr;
  ASSERT_EQ(sAIArtStyle->GetArtStyle(both, &after), 0);
  EXPECT_NE(before, after);
  const HostPathStyle s = styleOf(both);
  EXPECT_EQ(s.fill.color.c.three.blue, 1);
  EXPECT_EQ(s.fill.color.c.three.red, 0);
  EXPECT_EQ(s.stroke.color.c.three.blue, 1);
  EXPECT_EQ(s.fill.overprint, 1);
  // An unpainted path has no paint field to change: nothing is applied.
  EXPECT_FALSE(recolorArtStyle(painted(g, false, false), blue));

  // The source's overprint is 1 and each destination starts at 0. With colorOnly 0 the flag is
  // copied and becomes 1; with colorOnly 1 it stays 0, while the colour arrives in both cases.
  HostFillStyle from = blue;
  from.overprint = 1;
  struct Case {
    int32_t colorOnly;
    HostBool overprint;
  };
  for (const Case c : {Case{0, 1}, Case{1, 0}}) {
    HostColor into{};
    HostBool overprint = 0;
    EXPECT_TRUE(copyFillColor(from, &into, &overprint, c.colorOnly));
    EXPECT_EQ(into.kind, colorkind::kThree);
    EXPECT_EQ(into.c.three.blue, 1);
    EXPECT_EQ(overprint, c.overprint) << c.colorOnly;
  }
  HostBool overprint = 0;
  // Without a colour to write to, the copy must report false.
  EXPECT_FALSE(copyFillColor(from, nullptr, &overprint, 0));
  EXPECT_EQ(qxtest::logCount(host, "'UNIM'"), 0) << qxtest::logText(host);
}

// Tiles hold at most 4096 pixels and cover each pixel once, band by band from the top.
TEST_F(Recolor, CopyTilesCoverTheRasterOnceInAtMost4096Pixels) {
  struct Case {
    int32_t w, h;
    size_t tiles;
  };
  // 100 x 30 is 3000 pixels and stays in one piece. The larger counts agree with steps of 64: 200
  // rows need 4, 100 x 100 needs 2 by 2, and 5000 columns need 79, since 78 * 64 = 4992 leaves 8
  // over.
  const Case cases[] = {{64, 64, 1}, {100, 30, 1}, {50, 200, 4}, {100, 100, 4}, {5000, 1, 79}};
  for (const Case& c : cases) {
    const std::vector<HostSlice> tiles = rasterCopyTiles(c.w, c.h);
    EXPECT_EQ(tiles.size(), c.tiles) << c.w << " x " << c.h;
    // One counter for each pixel, raised by every tile that covers it. All of them must end at
    // exactly 1: a gap would leave a 0 and an overlap a 2.
    std::vector<int> seen(static_cast<size_t>(c.w) * c.h);
    for (const HostSlice& s : tiles) {
      EXPECT_LE((s.right - s.left) * (s.bottom - s.top), 4096);
      for (int32_t y = s.top; y < s.bottom; ++y)
        for (int32_t x = s.left; x < s.right; ++x) ++seen[static_cast<size_t>(y) * c.w + x];
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<long>(seen.size()));
  }
  // Ten pixels in one row of two packed bytes: the first byte gives eight values and the second
  // only two. Its other six bits and the last two bytes of the input must not reach the output.
  std::vector<uint8_t> out(10);
  const uint8_t packed[4] = {0b10100000, 0b01000000, 0b00000001, 0b11000000};
  expandBits(packed, 10, 1, 2, out.data());
  EXPECT_EQ(out, (std::vector<uint8_t>{255, 0, 255, 0, 0, 0, 0, 0, 0, 255}));
}

// A story threaded from one frame into a second: recolouring the first frame reaches the
// characters that the second frame holds.
TEST_F(Recolor, AThreadedStoryChangesInEveryFrame) {
  using qxhost::doc::ArtRef;
  auto area = [&](double x, double side) {
    HostArtHandle frame = nullptr;
    EXPECT_EQ(sAITextFrame->NewInPathText(hostart::kPlaceAboveAll, nullptr, 0,
                                          newSquare(x, 190, side), &frame),
              0);
    return frame;
  };
  // The first frame is far smaller than the second, so the text cannot fit in it and runs on into
  // the second once they are threaded.
  HostArtHandle first = area(10, 30), second = area(60, 120);
  HostATETextRangeRef range = nullptr;
  ASSERT_EQ(sAITextFrame->GetATETextRange(first, &range), 0);
  const std::u16string words = u"dots in two frames, threaded, take the colour all the way";
  ASSERT_EQ(sATETextRange->InsertAfter(range, words.c_str(), static_cast<int32_t>(words.size())),
            0);
  sATETextRange->Release(range);
  qxhost::doc::Model& m = qxhost::doc::Model::current();
  // Threading goes through the host's document model and not through a suite, so the art handles
  // are turned into the model's references first.
  const ArtRef head = qxhost::color::refOf<ArtRef>(first);
  const ArtRef tail = qxhost::color::refOf<ArtRef>(second);
  ASSERT_EQ(qxhost::text::threadFrames(m, head, tail), 0);
  // These checks secure the setup: a start above 0 means the first frame holds some of the text,
  // and an end equal to the length means nothing is left over. Without them the test could pass
  // with all the text in one frame.
  int start = 0, end = 0;
  ASSERT_EQ(qxhost::text::frameRange(m, tail, start, end), 0);
  ASSERT_GT(start, 0);
  ASSERT_EQ(end, static_cast<int>(words.size())) << "the second frame holds the rest";

  // Only the first frame is passed. The check then walks the features of the whole story, one
  // entry for each character, so the ones laid out in the second frame are covered too.
  recolorArt(state, first, blue);
  qxhost::text::Story story;
  ASSERT_EQ(qxhost::text::story(m, head, story), 0);
  ASSERT_EQ(story.features.size(), words.size());
  for (size_t i = 0; i < story.features.size(); ++i) {
    EXPECT_EQ(story.features[i].fill.color.r, 0) << i;
    EXPECT_EQ(story.features[i].fill.color.b, 1) << i;
  }
  EXPECT_EQ(qxtest::logCount(host, "'UNIM'"), 0) << qxtest::logText(host);
}

}  // namespace
