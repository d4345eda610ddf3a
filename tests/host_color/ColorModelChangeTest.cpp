// A document's colour model changed as a module changes it (Document suite 18): paths'
// fills and strokes, text characters' paints, mesh vertices and raster pixels follow through the
// profiles, checked against LittleCMS called directly with the same profiles.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <vector>

#include "ColorFixture.h"
#include "TempFolder.h"
#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "qxhost/Color.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Mesh.h"
#include "qxhost/PaintStyle.h"
#include "qxhost/RasterRecord.h"
#include "qxhost/Scenario.h"
#include "qxhost/Text.h"

namespace {

using namespace qxhost::doc;

// One transform between sRGB and the CMYK profile, relative colorimetric with black point
// compensation, in LittleCMS's own float ranges (CMYK 0..100).
std::vector<float> direct(bool toCmyk, std::vector<float> in) {
  // The profiles and the transform are opened anew on each call and closed at the end, so no state
  // passes from one expected colour to the next.
  cmsHPROFILE cmyk = cmsOpenProfileFromFile(qxhost::color::kCMYKProfilePath, "r");
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  // The intent and the black point compensation have to match the host's own conversion, or the
  // expected values drift past the 1e-4 the tests allow.
  cmsHTRANSFORM t = toCmyk ? cmsCreateTransform(srgb, TYPE_RGB_FLT, cmyk, TYPE_CMYK_FLT,
                                                INTENT_RELATIVE_COLORIMETRIC,
                                                cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE)
                           : cmsCreateTransform(cmyk, TYPE_CMYK_FLT, srgb, TYPE_RGB_FLT,
                                                INTENT_RELATIVE_COLORIMETRIC,
                                                cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE);
  // Callers pass inks as 0..1, the host's scale, so 0.1 cyan goes in as 10. The vector is taken by
  // value, which leaves the caller's numbers alone.
  if (!toCmyk)
    for (float& v : in) v *= 100;
  std::vector<float> out(toCmyk ? 4 : 3);
  // One pixel is read through a bare pointer, so `in` must hold three values towards CMYK and four
  // towards RGB.
  cmsDoTransform(t, in.data(), out.data(), 1);
  cmsDeleteTransform(t);
  cmsCloseProfile(srgb);
  cmsCloseProfile(cmyk);
  // Inks come back to 0..1 (a result of 60 becomes 0.6). Float transforms can land slightly
  // outside the range, hence the clamp.
  for (float& v : out) v = std::clamp(toCmyk ? v / 100 : v, 0.0f, 1.0f);
  return out;
}

// Each test changes the model through the Document suite and then reads the art back through the
// document API. The document model is the shared Model::current(), so it is emptied before and
// after every test.
class ColorModelChange : public ::testing::Test {
 protected:
  void SetUp() override {
    m.clear();
    // The suite's calls name no document: the tests rely on this new one being the current one.
    d = m.newDocument("model", {0, 200, 200, 0});
    docs = qxtest::acquire<HostDocumentSuite>(host);
  }
  void TearDown() override { m.clear(); }
  // The style is read afresh on each call, so the same ArtRef shows its colour before or after a
  // model change. The kind of the result tells which colour model the paint is held in.
  HostColor fillOf(ArtRef a) {
    Style s;
    EXPECT_EQ(m.style(a, s), 0);
    return qxhost::paint::colorOf(d, s.fill, {});
  }
  HostColor strokeOf(ArtRef a) {
    Style s;
    EXPECT_EQ(m.style(a, s), 0);
    return qxhost::paint::colorOf(d, s.stroke, {});
  }
  // The way back from fillOf and strokeOf: it makes document paints from grey and CMYK host
  // colours, where the tests' plain three-number paints are RGB.
  Paint paintOf(const HostColor& c) {
    Paint p;
    EXPECT_EQ(qxhost::paint::paintOf(d, c, true, p), 0);
    return p;
  }

  Model& m = Model::current();
  qxhost::Host host;
  DocRef d;
  const HostDocumentSuite* docs = nullptr;
};

TEST_F(ColorModelChange, PathPaintsFollowTheModelAndGreyAndNoneStay) {
  // A drawing's RGB fill with a CMYK stroke; a grey fill; no fill at all.
  const ArtRef drawn =
      qxtest::rectArt(m, d, {10, 50, 50, 10}, {Paint::Kind::Color, {0.8, 0.2, 0.1}});
  Style s;
  // setStyle writes the whole style, so the present one is read first. Otherwise the fill given by
  // rectArt would be lost when the stroke is added.
  ASSERT_EQ(m.style(drawn, s), 0);
  HostColor ink{};
  ink.kind = colorkind::kFour;
  ink.c.four = {0.1, 0.6, 0.3, 0.2};
  s.stroke = paintOf(ink);
  s.stroke.overprint = true;
  ASSERT_EQ(m.setStyle(drawn, s), 0);
  HostColor grey{};
  grey.kind = colorkind::kGray;
  grey.c.gray = 0.4;
  // Rectangles are left, top, right, bottom with y upwards: this one runs from 60 to 90 both ways.
  const ArtRef greyArt = qxtest::rectArt(m, d, {60, 90, 90, 60}, paintOf(grey));
  const ArtRef empty = qxtest::rectArt(m, d, {100, 140, 140, 100}, {});

  // The suite numbers the models 0 for grey, 1 for RGB and 2 for CMYK.
  ASSERT_EQ(docs->SetDocumentColorModel(2), 0);
  // Starts at a value that is no model, so a call that reports success without writing anything is
  // caught.
  int16_t now = -1;
  ASSERT_EQ(docs->GetDocumentColorModel(&now), 0);
  EXPECT_EQ(now, 2);
  const HostColor fill = fillOf(drawn);
  // The kind has to be settled before the inks are read, since it says which member of `c` holds
  // the colour.
  ASSERT_EQ(fill.kind, colorkind::kFour);
  const std::vector<float> want = direct(true, {0.8f, 0.2f, 0.1f});
  EXPECT_NEAR(fill.c.four.cyan, want[0], 1e-4);
  EXPECT_NEAR(fill.c.four.magenta, want[1], 1e-4);
  EXPECT_NEAR(fill.c.four.yellow, want[2], 1e-4);
  EXPECT_NEAR(fill.c.four.black, want[3], 1e-4);
  // Already CMYK: exactly as it was, overprint kept.
  const HostColor stroke = strokeOf(drawn);
  ASSERT_EQ(stroke.kind, colorkind::kFour);
  // Compared exactly, not nearly: even a trip through the profile and back would show here.
  EXPECT_EQ(stroke.c.four.magenta, 0.6);
  ASSERT_EQ(m.style(drawn, s), 0);
  EXPECT_TRUE(s.stroke.overprint);
  EXPECT_EQ(fillOf(greyArt).kind, colorkind::kGray);
  EXPECT_EQ(fillOf(greyArt).c.gray, 0.4);
  ASSERT_EQ(m.style(empty, s), 0);
  EXPECT_EQ(s.fill.kind, Paint::Kind::None);

  // Back to RGB: the CMYK stroke becomes the RGB the profile gives it.
  ASSERT_EQ(docs->SetDocumentColorModel(1), 0);
  // The stroke still has its original four inks at this point, so the expected RGB can be worked
  // from the plain numbers. The fill has already been converted once and is not compared.
  const HostColor back = strokeOf(drawn);
  ASSERT_EQ(back.kind, colorkind::kThree);
  const std::vector<float> rgb = direct(false, {0.1f, 0.6f, 0.3f, 0.2f});
  EXPECT_NEAR(back.c.three.red, rgb[0], 1e-4);
  EXPECT_NEAR(back.c.three.green, rgb[1], 1e-4);
  EXPECT_NEAR(back.c.three.blue, rgb[2], 1e-4);
  EXPECT_EQ(docs->SetDocumentColorModel(3), hosterr::kBadParameter);
}

TEST_F(ColorModelChange, MeshVerticesAndRasterPixelsFollowTheModel) {
  ArtRef mesh;
  ASSERT_EQ(m.newArtIn(d, ArtType::Mesh, PaintOrder::AboveAll, {}, mesh), 0);
  // One starting colour goes to the whole mesh. Its kind follows the same numbering as the
  // document models, so 1 is RGB and the fourth number is unused.
  ASSERT_EQ(qxhost::mesh::init(m, mesh, 1, 1, {0, 40, 40, 0}, {1, {0.2, 0.5, 0.9, 0}}), 0);
  qxhost::mesh::Grid g;
  ASSERT_EQ(qxhost::mesh::read(m, mesh, g), 0);
  g.colors[0] = {0, {0.3, 0, 0, 0}};  // grey stays
  ASSERT_EQ(qxhost::mesh::write(m, mesh, g), 0);

  ArtRef image;
  ASSERT_EQ(m.newArtIn(d, ArtType::Raster, PaintOrder::AboveAll, {}, image), 0);
  ASSERT_EQ(qxhost::raster::setRasterSize(m, image, 2, 1, hostcolor::kAlphaRGB, 0), 0);
  // A copy is changed and set back, which keeps the size, space and channel count that
  // setRasterSize gave it. Two pixels of four channels need exactly eight bytes.
  qxhost::raster::Bitmap b = *qxhost::raster::rasterBitmap(m, image);
  b.bytes = {128, 255, 0, 0, 255, 30, 60, 200};  // alpha first: half-covered red, opaque blue
  ASSERT_EQ(qxhost::raster::setRasterBitmap(m, image, b), 0);

  ASSERT_EQ(docs->SetDocumentColorModel(2), 0);
  ASSERT_EQ(qxhost::mesh::read(m, mesh, g), 0);
  EXPECT_EQ(g.colors[0].kind, 0);
  EXPECT_EQ(g.colors[0].c[0], 0.3);
  const std::vector<float> want = direct(true, {0.2f, 0.5f, 0.9f});
  // Vertex 0 is the grey one, so the converted vertices start at 1, and all of them share one
  // expected colour.
  for (size_t i = 1; i < g.colors.size(); ++i) {
    ASSERT_EQ(g.colors[i].kind, 2) << i;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(g.colors[i].c[k], want[k], 1e-4) << i << k;
  }

  const qxhost::raster::Bitmap* cmyk = qxhost::raster::rasterBitmap(m, image);
  ASSERT_NE(cmyk, nullptr);
  EXPECT_EQ(cmyk->space, hostcolor::kAlphaCMYK);
  ASSERT_EQ(cmyk->channels, 5);
  // Two pixels of five channels: alpha at bytes 0 and 5, the inks at 1 to 4 and 6 to 9.
  ASSERT_EQ(cmyk->bytes.size(), 10u);
  EXPECT_EQ(cmyk->bytes[0], 128);  // the alpha goes over as it was
  EXPECT_EQ(cmyk->bytes[5], 255);
  // The half-covered pixel is expected to have the inks of full red, because the colour bytes are
  // not multiplied by the alpha.
  const std::vector<float> red = direct(true, {1, 0, 0});
  const std::vector<float> blue = direct(true, {30 / 255.0f, 60 / 255.0f, 200 / 255.0f});
  for (int k = 0; k < 4; ++k) {
    // The tolerance is in byte steps, leaving room for rounding to whole bytes.
    EXPECT_NEAR(cmyk->bytes[1 + k], red[k] * 255, 1.5) << k;
    EXPECT_NEAR(cmyk->bytes[6 + k], blue[k] * 255, 1.5) << k;
  }
}

// "open FILE cmyk" opens a drawing as CMYK, its colours converted; a plain "open" keeps the
// saved model and colours.
TEST_F(ColorModelChange, OpeningADrawingAsCmykConvertsItsColours) {
  qxtest::rectArt(m, d, {10, 50, 50, 10}, {Paint::Kind::Color, {0.8, 0.2, 0.1}});
  qxtest::TempFolder dir("qx-color-model");
  const std::string file = (dir.path() / "drawing.svg").string();
  std::string error;
  ASSERT_TRUE(saveSvg(m, d, file, error)) << error;
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  const std::vector<float> want = direct(true, {0.8f, 0.2f, 0.1f});
  for (const bool asCmyk : {false, true}) {
    SCOPED_TRACE(asCmyk);
    ASSERT_TRUE(sc.run(host, "open " + file + (asCmyk ? " cmyk" : "") + "\n"));
    // Opening makes the drawing the current document, so `d` has to move to it before the colours
    // are read.
    d = m.currentDocument();
    EXPECT_EQ(m.colorModel(d), asCmyk ? 2 : 1);
    std::vector<HostColor> fills;
    m.forEachArt(d, [&](ArtRef a, int) { fills.push_back(fillOf(a)); });
    // The rectangle is the only art expected, so fills[0] below is certain to be its colour.
    ASSERT_EQ(fills.size(), 1u);
    if (asCmyk) {
      ASSERT_EQ(fills[0].kind, colorkind::kFour);
      EXPECT_NEAR(fills[0].c.four.cyan, want[0], 1e-4);
      EXPECT_NEAR(fills[0].c.four.black, want[3], 1e-4);
    } else {
      ASSERT_EQ(fills[0].kind, colorkind::kThree);
      EXPECT_EQ(fills[0].c.three.red, 0.8);
    }
  }
  EXPECT_FALSE(sc.run(host, "open " + (dir.path() / "missing.svg").string() + " cmyk\n"));
}

// "color-model cmyk keep" changes the model only: the art keeps its RGB colour.
TEST_F(ColorModelChange, KeepChangesTheModelAndLeavesTheColours) {
  qxtest::rectArt(m, d, {10, 50, 50, 10}, {Paint::Kind::Color, {0.8, 0.2, 0.1}});
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  ASSERT_TRUE(sc.run(host, "color-model cmyk keep\n"));
  EXPECT_EQ(m.colorModel(d), 2);
  std::vector<HostColor> fills;
  m.forEachArt(d, [&](ArtRef a, int) { fills.push_back(fillOf(a)); });
  ASSERT_EQ(fills.size(), 1u);
  // A paint carries its own colour kind, so an RGB fill can stand in a CMYK document.
  ASSERT_EQ(fills[0].kind, colorkind::kThree);
  EXPECT_EQ(fills[0].c.three.red, 0.8);
  EXPECT_FALSE(sc.run(host, "color-model lab keep\n"));
}

TEST_F(ColorModelChange, TextCharactersPaintsFollowTheModel) {
  ArtRef frame;
  ASSERT_EQ(qxhost::text::newPointText(m, PaintOrder::AboveAll, {}, 0, {20, 50}, frame), 0);
  HostColor ink{};
  ink.kind = colorkind::kFour;
  ink.c.four = {0.1, 0.6, 0.3, 0.2};
  qxhost::text::Story s;
  s.chars = U"ab";
  // Features run parallel to the characters, one for each, so two letters need two entries.
  s.features.resize(2);
  s.features[0].fill = {Paint::Kind::Color, {0.0, 0.68, 0.94}, -1};
  s.features[1].fill = paintOf(ink);
  s.features[1].strokeOn = true;
  s.features[1].stroke = {Paint::Kind::Color, {0.8, 0.2, 0.1}, -1};
  s.defaults.fill = {Paint::Kind::Color, {0.2, 0.5, 0.9}, -1};
  ASSERT_EQ(qxhost::text::setStory(m, frame, s), 0);

  ASSERT_EQ(docs->SetDocumentColorModel(2), 0);
  qxhost::text::Story now;
  ASSERT_EQ(qxhost::text::story(m, frame, now), 0);
  ASSERT_EQ(now.chars, U"ab");
  ASSERT_EQ(now.features.size(), 2u);
  // An ASSERT inside the lambda leaves only the lambda. The text in `what` tells which paint
  // failed.
  auto expectCmyk = [&](const Paint& p, std::vector<float> rgb, const char* what) {
    const HostColor c = qxhost::paint::colorOf(d, p, {});
    ASSERT_EQ(c.kind, colorkind::kFour) << what;
    const std::vector<float> want = direct(true, rgb);
    EXPECT_NEAR(c.c.four.cyan, want[0], 1e-4) << what;
    EXPECT_NEAR(c.c.four.magenta, want[1], 1e-4) << what;
    EXPECT_NEAR(c.c.four.yellow, want[2], 1e-4) << what;
    EXPECT_NEAR(c.c.four.black, want[3], 1e-4) << what;
  };
  expectCmyk(now.features[0].fill, {0.0f, 0.68f, 0.94f}, "first fill");
  expectCmyk(now.features[1].stroke, {0.8f, 0.2f, 0.1f}, "second stroke");
  expectCmyk(now.defaults.fill, {0.2f, 0.5f, 0.9f}, "new text's fill");
  // Already CMYK: exactly as it was; the other features untouched.
  const HostColor kept = qxhost::paint::colorOf(d, now.features[1].fill, {});
  ASSERT_EQ(kept.kind, colorkind::kFour);
  EXPECT_EQ(kept.c.four.magenta, 0.6);
  EXPECT_TRUE(now.features[1].strokeOn);
  EXPECT_FALSE(now.features[0].strokeOn);
  EXPECT_EQ(now.features[0].size, s.features[0].size);
}

TEST_F(ColorModelChange, GradientStopsTakeTheModelsColours) {
  const auto* gr = qxtest::acquire<HostGradientSuite>(host);
  HostGradientHandle g = nullptr;
  ASSERT_EQ(gr->NewGradient(&g), 0);
  HostGradientStop stop{};
  // The stop is read before its colour is replaced, so its ramp point and opacity stay as made and
  // can be compared after the conversion.
  ASSERT_EQ(gr->GetNthGradientStop(g, 0, &stop), 0);
  stop.color = qxtest::rgb(0.2, 0.5, 0.9);
  ASSERT_EQ(gr->SetNthGradientStop(g, 0, &stop), 0);

  // No art is painted with this gradient: its stops are converted as part of the document itself.
  ASSERT_EQ(docs->SetDocumentColorModel(2), 0);
  HostGradientStop cmyk{};
  ASSERT_EQ(gr->GetNthGradientStop(g, 0, &cmyk), 0);
  ASSERT_EQ(cmyk.color.kind, colorkind::kFour);
  const std::vector<float> want = direct(true, {0.2f, 0.5f, 0.9f});
  EXPECT_NEAR(cmyk.color.c.four.cyan, want[0], 1e-4);
  EXPECT_NEAR(cmyk.color.c.four.magenta, want[1], 1e-4);
  EXPECT_NEAR(cmyk.color.c.four.yellow, want[2], 1e-4);
  EXPECT_NEAR(cmyk.color.c.four.black, want[3], 1e-4);
  EXPECT_EQ(cmyk.rampPoint, stop.rampPoint);
  EXPECT_EQ(cmyk.opacity, stop.opacity);

  ASSERT_EQ(docs->SetDocumentColorModel(1), 0);
  HostGradientStop rgb{};
  ASSERT_EQ(gr->GetNthGradientStop(g, 0, &rgb), 0);
  ASSERT_EQ(rgb.color.kind, colorkind::kThree);
  // Worked from the CMYK just read, not from the first RGB, since going through the inks need not
  // give the starting colour back.
  const std::vector<float> back = direct(false, {static_cast<float>(cmyk.color.c.four.cyan),
                                                 static_cast<float>(cmyk.color.c.four.magenta),
                                                 static_cast<float>(cmyk.color.c.four.yellow),
                                                 static_cast<float>(cmyk.color.c.four.black)});
  EXPECT_NEAR(rgb.color.c.three.red, back[0], 1e-4);
  EXPECT_NEAR(rgb.color.c.three.green, back[1], 1e-4);
  EXPECT_NEAR(rgb.color.c.three.blue, back[2], 1e-4);

  // A grey document: a new gradient's white and black ends become no ink and full ink.
  HostGradientHandle fresh = nullptr;
  ASSERT_EQ(gr->NewGradient(&fresh), 0);
  ASSERT_EQ(docs->SetDocumentColorModel(0), 0);
  // `n` is both the stop's index and its expected ink: the white stop 0 gives 0 and the black stop
  // 1 gives 1.
  for (int16_t n : {0, 1}) {
    HostGradientStop grey{};
    ASSERT_EQ(gr->GetNthGradientStop(fresh, n, &grey), 0);
    ASSERT_EQ(grey.color.kind, colorkind::kGray);
    EXPECT_NEAR(grey.color.c.gray, n, 1e-3);
  }
}

}  // namespace
