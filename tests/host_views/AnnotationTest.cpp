// What annotators draw through the drawer suite lands in the view's picture, only inside
// the rectangles invalidated for the pass, and a scenario can save that picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo.h>

#include <cmath>
#include <numbers>

#include <filesystem>
#include <functional>
#include <vector>

#include "ChangeProbe.h"
#include "host/CanvasSuites.h"
#include "host/ServiceSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostUISuites.h"
#include "qxhost/Annotation.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"
#include "qxhost/ViewPicture.h"
#include "qxhost/Views.h"

namespace qxtest {
namespace {

using namespace qxhost::doc;
namespace views = qxhost::views;

// What the probe's annotator does with each "AI Draw": the test's drawing.
std::function<void(const HostAnnotatorMessage&)> gDraw;
void heard(const char* type, const void* data) {
  if (std::string(type) == kHostAnnotationDraw && gDraw)
    gDraw(*static_cast<const HostAnnotatorMessage*>(data));
}
HostArtHandle noTarget() { return nullptr; }
constexpr ChangeProbeSuite kProbe = {&heard, &noTarget};

HostArtHandle artHandleOf(ArtRef a) {
  return reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(a.bits()));
}

constexpr uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

class Annotation : public ::testing::Test {
 protected:
  void SetUp() override {
    Model::current().clear();
    qxhost::undo::reset();
    qxhost::annotation::reset();
    views::reset();
    qxhost::ui::setAppVersion(26, 0);
    gDraw = nullptr;
    host.addSuite(kChangeProbeSuite, kChangeProbeSuiteVersion, &kProbe, 2);
    ASSERT_NE(host.load(std::string(QX_VIEWS_PROBE_DIR) + "/ChangeProbe.aip"), nullptr);
    ASSERT_EQ(host.startAll(), 0);
    doc = Model::current().newDocument("annotation", {0, 600, 800, 0});
    const void* p = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite("AI Annotator Drawer Suite", 8, &p), 0);
    drawer = static_cast<const HostAnnotatorDrawerSuiteBase*>(p);
    ASSERT_EQ(host.basicSuite()->AcquireSuite(HostAnnotatorSuite::kName,
                                              HostAnnotatorSuite::kVersion, &p),
              0);
    annotator = static_cast<const HostAnnotatorSuite*>(p);
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite,
                                              kHostUnicodeStringSuiteVersion, &p),
              0);
    strings = static_cast<const HostUnicodeStringSuite*>(p);
  }
  void TearDown() override {
    gDraw = nullptr;
    host.shutdownAll();
    Model::current().clear();
  }
  uint32_t at(const Pixels& px, int x, int y) const {
    return px.argb[static_cast<size_t>(y) * px.width + x];
  }
  void invalidate(HostViewRect r) { ASSERT_EQ(annotator->InvalAnnotationRect(nullptr, &r), 0); }

  qxhost::Host host;
  DocRef doc;
  const HostAnnotatorDrawerSuiteBase* drawer = nullptr;
  const HostAnnotatorSuite* annotator = nullptr;
  const HostUnicodeStringSuite* strings = nullptr;
};

TEST_F(Annotation, DrawingShowsOnlyInsideTheInvalidatedRectanglesOverTheArt) {
  // A black square of art in the middle of the view.
  Model& m = Model::current();
  ArtRef sq;
  ASSERT_EQ(m.newArtIn(doc, ArtType::Path, PaintOrder::AboveAll, {}, sq), 0);
  Segment s[4] = {};
  const Point corners[4] = {{390, 310}, {410, 310}, {410, 290}, {390, 290}};
  for (int i = 0; i < 4; ++i) s[i].p = s[i].in = s[i].out = corners[i];
  ASSERT_EQ(m.setSegmentCount(sq, 4), 0);
  ASSERT_EQ(m.setSegments(sq, 0, 4, s), 0);
  ASSERT_EQ(m.setClosed(sq, true), 0);
  ASSERT_EQ(m.setStyle(sq, Style{}), 0);  // filled black

  int draws = 0;
  gDraw = [&](const HostAnnotatorMessage& msg) {
    ++draws;
    const HostRGBColor red{65535, 0, 0};
    ASSERT_EQ(drawer->SetColor(msg.drawer, &red), 0);
    const HostViewRect all{0, 0, 800, 600};
    ASSERT_EQ(drawer->DrawRect(msg.drawer, &all, 1), 0);  // everywhere it may
  };
  invalidate({10, 10, 20, 20});
  invalidate({100, 50, 110, 60});
  EXPECT_EQ(qxhost::annotation::drawPending(host), 1);
  EXPECT_EQ(draws, 1);
  Pixels px = views::pixels(*views::frontView());
  ASSERT_EQ(px.width, 800);
  ASSERT_EQ(px.height, 600);
  EXPECT_EQ(at(px, 10, 10), kRed);
  EXPECT_EQ(at(px, 19, 19), kRed);
  EXPECT_EQ(at(px, 105, 55), kRed);
  EXPECT_EQ(at(px, 20, 20), kWhite);  // right and bottom edges are outside
  EXPECT_EQ(at(px, 50, 50), kWhite);
  EXPECT_EQ(at(px, 400, 300), 0xFF000000u);  // the art, untouched by the annotation

  // The next pass repaints the art under its rectangles: the old marks there go, the
  // others stay; an annotator that draws nothing leaves the art.
  gDraw = nullptr;
  invalidate({0, 0, 15, 15});
  EXPECT_EQ(qxhost::annotation::drawPending(host), 1);
  px = views::pixels(*views::frontView());
  EXPECT_EQ(at(px, 12, 12), kWhite);
  EXPECT_EQ(at(px, 17, 17), kRed);

  // Zoomed in twice, the art covers 40 pixels about the centre.
  views::frontView()->zoom = 2;
  invalidate({0, 0, 800, 600});
  EXPECT_EQ(qxhost::annotation::drawPending(host), 1);
  px = views::pixels(*views::frontView());
  EXPECT_EQ(at(px, 381, 300), 0xFF000000u);
  EXPECT_EQ(at(px, 378, 300), kWhite);
}

TEST_F(Annotation, ShapesColoursOpacityAndTheAnnotatorsClip) {
  gDraw = [&](const HostAnnotatorMessage& msg) {
    HostAnnotatorDrawer d = msg.drawer;
    const HostRGBColor blue{0, 0, 65535}, red{65535, 0, 0};
    ASSERT_EQ(drawer->SetColor(d, &blue), 0);
    HostRGBColor back{};
    ASSERT_EQ(drawer->GetColor(d, &back), 0);
    EXPECT_EQ(back.blue, 65535);
    const HostViewPoint a{10, 100}, b{200, 100};
    ASSERT_EQ(drawer->DrawLine(d, &a, &b), 0);  // one pixel on row 100
    const HostViewRect circle{300, 300, 341, 341};
    ASSERT_EQ(drawer->DrawEllipse(d, &circle, 1), 0);
    ASSERT_EQ(drawer->SetOpacity(d, 0.5), 0);
    EXPECT_NE(drawer->SetOpacity(d, 2), 0);
    const HostViewRect half{500, 500, 520, 520};
    ASSERT_EQ(drawer->DrawRect(d, &half, 1), 0);
    ASSERT_EQ(drawer->SetOpacity(d, 1), 0);
    // The clip: a 10 x 10 square; the big red rectangle shows only there.
    ASSERT_EQ(drawer->DefineClipStart(d), 0);
    const HostViewRect clip{600, 100, 610, 110};
    ASSERT_EQ(drawer->DrawRect(d, &clip, 1), 0);
    ASSERT_EQ(drawer->DefineClipEnd(d), 0);
    ASSERT_EQ(drawer->SetColor(d, &red), 0);
    const HostViewRect big{550, 50, 700, 200};
    ASSERT_EQ(drawer->DrawRect(d, &big, 1), 0);
    ASSERT_EQ(drawer->ClearClip(d), 0);
    const HostViewPoint tri[3] = {{50, 400}, {90, 400}, {50, 440}};
    ASSERT_EQ(drawer->DrawPolygon(d, tri, 3, 1), 0);
    // Modes are kept per selector; the rotated pair nests.
    ASSERT_EQ(drawer->SetMode(d, 1, 1), 0);
    int32_t mode = 0;
    ASSERT_EQ(drawer->GetMode(d, 1, &mode), 0);
    EXPECT_EQ(mode, 1);
    EXPECT_NE(drawer->EndRotatedViewDrawing(d), 0);  // not begun
    ASSERT_EQ(drawer->BeginRotatedViewDrawing(d), 0);
    ASSERT_EQ(drawer->EndRotatedViewDrawing(d), 0);
  };
  invalidate({0, 0, 800, 600});
  ASSERT_EQ(qxhost::annotation::drawPending(host), 1);
  Pixels px = views::pixels(*views::frontView());
  EXPECT_EQ(at(px, 100, 100), kBlue);
  EXPECT_EQ(at(px, 100, 99), kWhite);
  EXPECT_EQ(at(px, 100, 101), kWhite);
  EXPECT_EQ(at(px, 320, 320), kBlue);  // the ellipse's middle
  EXPECT_EQ(at(px, 301, 301), kWhite);  // outside it, inside its box
  const uint32_t halfBlue = at(px, 510, 510);
  EXPECT_EQ(halfBlue >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>(halfBlue & 0xFF), 255, 1);
  EXPECT_NEAR(static_cast<int>((halfBlue >> 16) & 0xFF), 128, 1);
  EXPECT_EQ(at(px, 605, 105), kRed);
  EXPECT_EQ(at(px, 560, 60), kWhite);  // outside the clip
  EXPECT_EQ(at(px, 55, 405), kRed);  // drawn after the clip was cleared
  EXPECT_EQ(at(px, 85, 435), kWhite);  // beyond the triangle's diagonal
}

TEST_F(Annotation, RotatedViewDrawingTurnsRectanglesWithTheView) {
  views::frontView()->rotation = 45;
  gDraw = [&](const HostAnnotatorMessage& msg) {
    const HostRGBColor red{65535, 0, 0};
    ASSERT_EQ(drawer->SetColor(msg.drawer, &red), 0);
    ASSERT_EQ(drawer->BeginRotatedViewDrawing(msg.drawer), 0);
    const HostViewRect r{100, 100, 200, 200};
    ASSERT_EQ(drawer->DrawRect(msg.drawer, &r, 1), 0);
    ASSERT_EQ(drawer->EndRotatedViewDrawing(msg.drawer), 0);
    const HostViewRect plain{400, 100, 500, 200};
    ASSERT_EQ(drawer->DrawRect(msg.drawer, &plain, 1), 0);
  };
  invalidate({0, 0, 800, 600});
  ASSERT_EQ(qxhost::annotation::drawPending(host), 1);
  Pixels px = views::pixels(*views::frontView());
  // Turned by 45 degrees the square is a diamond: its corners are white, the points
  // beyond its old sides on the axes red.
  EXPECT_EQ(at(px, 102, 102), kWhite);
  EXPECT_EQ(at(px, 150, 95), kRed);
  EXPECT_EQ(at(px, 150, 150), kRed);
  EXPECT_EQ(at(px, 402, 102), kRed);
}

// A PNG file in memory, written by cairo's own encoder (the host decodes with another):
// 24 x 10 pixels, columns 0-9 red, 10-19 blue, 20-23 transparent.
std::vector<uint8_t> redBluePng() {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 10);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 0, 0, 10, 10);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_rectangle(cr, 10, 0, 10, 10);
  cairo_fill(cr);
  cairo_destroy(cr);
  std::vector<uint8_t> bytes;
  cairo_surface_write_to_png_stream(
      s,
      [](void* out, const unsigned char* data, unsigned int n) {
        auto* v = static_cast<std::vector<uint8_t>*>(out);
        v->insert(v->end(), data, data + n);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  cairo_surface_destroy(s);
  return bytes;
}

TEST_F(Annotation, PngImagesLandAtTheirTopLeftAtOneOrTwoPixelsAViewPixel) {
  const std::vector<uint8_t> png = redBluePng();
  ASSERT_GT(png.size(), 8u);
  gDraw = [&](const HostAnnotatorMessage& msg) {
    const HostViewPoint plain{100, 50}, dense{300, 50}, faint{500, 50};
    const auto size = static_cast<uint32_t>(png.size());
    ASSERT_EQ(drawer->DrawPNGImage(msg.drawer, png.data(), size, &plain), 0);
    ASSERT_EQ(drawer->DrawHighResolutionPNGImage(msg.drawer, png.data(), size, &dense), 0);
    ASSERT_EQ(drawer->SetOpacity(msg.drawer, 0.5), 0);
    ASSERT_EQ(drawer->DrawPNGImage(msg.drawer, png.data(), size, &faint), 0);
    // Bytes that are no PNG, a cut file and no bytes are refused.
    const uint8_t junk[16] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_EQ(drawer->DrawPNGImage(msg.drawer, junk, sizeof junk, &plain), hosterr::kBadParameter);
    EXPECT_EQ(drawer->DrawPNGImage(msg.drawer, png.data(), 40, &plain), hosterr::kBadParameter);
    EXPECT_EQ(drawer->DrawHighResolutionPNGImage(msg.drawer, nullptr, 0, &dense),
              hosterr::kBadParameter);
  };
  invalidate({0, 0, 800, 600});
  ASSERT_EQ(qxhost::annotation::drawPending(host), 1);
  Pixels px = views::pixels(*views::frontView());
  const struct {
    int x, y;
    uint32_t want;
  } kPixels[] = {// One image pixel a view pixel: 24 x 10 from (100, 50).
                 {100, 50, kRed},
                 {109, 59, kRed},
                 {110, 50, kBlue},
                 {119, 59, kBlue},
                 {120, 55, kWhite},
                 {123, 55, kWhite},
                 {99, 50, kWhite},
                 {100, 49, kWhite},
                 {100, 60, kWhite},
                 // Two image pixels a view pixel: 12 x 5 from (300, 50).
                 {300, 50, kRed},
                 {304, 54, kRed},
                 {305, 50, kBlue},
                 {309, 54, kBlue},
                 {310, 52, kWhite},
                 {300, 55, kWhite},
                 {299, 52, kWhite},
                 {305, 49, kWhite}};
  for (const auto& p : kPixels) EXPECT_EQ(at(px, p.x, p.y), p.want) << p.x << ", " << p.y;
  // At half opacity over white paper the red half is pink.
  const uint32_t pink = at(px, 505, 55);
  EXPECT_EQ(pink >> 16 & 0xFF, 0xFFu);
  EXPECT_NEAR(static_cast<int>(pink >> 8 & 0xFF), 128, 1);
  EXPECT_NEAR(static_cast<int>(pink & 0xFF), 128, 1);
}

TEST_F(Annotation, AntiAliasingAndTheDrawersRotation) {
  views::frontView()->rotation = 30;
  std::vector<HostBool> antialiasing;
  gDraw = [&](const HostAnnotatorMessage& msg) {
    HostAnnotatorDrawer d = msg.drawer;
    const HostRGBColor red{65535, 0, 0};
    ASSERT_EQ(drawer->SetColor(d, &red), 0);
    HostBool on = 0;
    ASSERT_EQ(drawer->GetAntiAliasing(d, &on), 0);
    antialiasing.push_back(on);
    // The same triangle with and without anti-aliasing.
    const HostViewPoint smooth[3] = {{400, 300}, {440, 300}, {400, 340}};
    ASSERT_EQ(drawer->DrawPolygon(d, smooth, 3, 1), 0);
    ASSERT_EQ(drawer->SetAntiAliasing(d, 0), 0);
    ASSERT_EQ(drawer->GetAntiAliasing(d, &on), 0);
    antialiasing.push_back(on);
    const HostViewPoint hard[3] = {{500, 300}, {540, 300}, {500, 340}};
    ASSERT_EQ(drawer->DrawPolygon(d, hard, 3, 1), 0);
    ASSERT_EQ(drawer->SetAntiAliasing(d, 1), 0);
    // The drawer's own angle adds to the view's inside the rotated pair: 30 + 15 turns
    // the square into a diamond.
    ASSERT_EQ(drawer->BeginRotatedViewDrawing(d), 0);
    ASSERT_EQ(drawer->SetRotation(d, 15), 0);
    const HostViewRect turned{100, 100, 200, 200};
    ASSERT_EQ(drawer->DrawRect(d, &turned, 1), 0);
    // Reset: no angle and no rotated pair left open.
    ASSERT_EQ(drawer->ResetRotation(d), 0);
    EXPECT_NE(drawer->EndRotatedViewDrawing(d), 0);
    const HostViewRect plain{100, 400, 200, 500};
    ASSERT_EQ(drawer->DrawRect(d, &plain, 1), 0);
    // Alone, the drawer's angle turns what is drawn too.
    ASSERT_EQ(drawer->SetRotation(d, 45), 0);
    const HostViewRect alone{300, 400, 400, 500};
    ASSERT_EQ(drawer->DrawRect(d, &alone, 1), 0);
    EXPECT_NE(drawer->SetRotation(d, std::nan("")), 0);
  };
  invalidate({0, 0, 800, 600});
  ASSERT_EQ(qxhost::annotation::drawPending(host), 1);
  EXPECT_EQ(antialiasing, (std::vector<HostBool>{1, 0}));
  Pixels px = views::pixels(*views::frontView());
  // Pixels of neither colour along the diagonal edge: only where edges are smoothed.
  auto blended = [&](int x0) {
    int n = 0;
    for (int y = 300; y < 340; ++y)
      for (int x = x0; x < x0 + 40; ++x) n += at(px, x, y) != kRed && at(px, x, y) != kWhite;
    return n;
  };
  EXPECT_GT(blended(400), 20);
  EXPECT_EQ(blended(500), 0);
  const struct {
    int x, y;
    uint32_t want;
  } kPixels[] = {{102, 102, kWhite}, {150, 95, kRed},  {150, 150, kRed},  // diamond
                 {102, 402, kRed},   {198, 498, kRed},  // square
                 {302, 402, kWhite}, {350, 395, kRed}, {350, 450, kRed}};  // diamond
  for (const auto& p : kPixels) EXPECT_EQ(at(px, p.x, p.y), p.want) << p.x << ", " << p.y;
}

// Dashed lines follow the drawer's dash pattern: 4 drawn and 12 left out, the drawer's own
// 4 and 4 again after a pattern of no lengths, and a refused pattern leaves the last one.
TEST_F(Annotation, DashedLinesFollowTheDashPattern) {
  std::vector<HostErr> refused;
  gDraw = [&](const HostAnnotatorMessage& msg) {
    HostAnnotatorDrawer d = msg.drawer;
    const HostRGBColor red{65535, 0, 0};
    ASSERT_EQ(drawer->SetColor(d, &red), 0);
    ASSERT_EQ(drawer->SetLineDashed(d, 1), 0);
    const double sparse[2] = {4, 12};
    ASSERT_EQ(drawer->SetLineDashPattern(d, sparse, 2), 0);
    const HostViewPoint a{100, 100}, b{300, 100};
    ASSERT_EQ(drawer->DrawLine(d, &a, &b), 0);
    ASSERT_EQ(drawer->SetLineDashPattern(d, nullptr, 0), 0);
    const HostViewPoint c{100, 200}, e{300, 200};
    ASSERT_EQ(drawer->DrawLine(d, &c, &e), 0);
    const double bad[3][2] = {{4, -1}, {4, std::nan("")}, {0, 4}};
    for (const auto& lengths : bad) refused.push_back(drawer->SetLineDashPattern(d, lengths, 2));
    const double many[7] = {1, 1, 1, 1, 1, 1, 1};
    refused.push_back(drawer->SetLineDashPattern(d, many, 7));
    const HostViewPoint f{100, 300}, g{300, 300};
    ASSERT_EQ(drawer->DrawLine(d, &f, &g), 0);
  };
  invalidate({0, 0, 800, 600});
  ASSERT_EQ(qxhost::annotation::drawPending(host), 1);
  for (HostErr e : refused) EXPECT_EQ(e, hosterr::kBadParameter);
  Pixels px = views::pixels(*views::frontView());
  // Pixels inside dashes and gaps of each pattern, away from their ends.
  const struct {
    int x, y;
    uint32_t want;
  } kPixels[] = {{101, 100, kRed}, {110, 100, kWhite}, {118, 100, kRed}, {125, 100, kWhite},
                 {101, 200, kRed}, {106, 200, kWhite}, {110, 200, kRed}, {125, 200, kRed},
                 {110, 300, kRed}, {125, 300, kRed}};
  for (const auto& p : kPixels) EXPECT_EQ(at(px, p.x, p.y), p.want) << p.x << ", " << p.y;
}

TEST_F(Annotation, FontsByNameFallBackToPresetsAndTextIsDrawn) {
  auto str = [&](const char* text) {
    HostUnicodeString s = nullptr;
    EXPECT_EQ(strings->NewFromUTF8(text, -1, &s), 0);
    return s;
  };
  gDraw = [&](const HostAnnotatorMessage& msg) {
    HostAnnotatorDrawer d = msg.drawer;
    HostUnicodeString missing = str("NoSuchFontAnywhere-Bold"), dejavu = str("DejaVuSans-Bold"),
                      family = str("DejaVu Sans"), text = str("Hello");
    EXPECT_NE(drawer->SetFontByName(d, missing), 0);
    EXPECT_EQ(drawer->SetFontByName(d, dejavu), 0);
    EXPECT_EQ(drawer->SetFontByName(d, family), 0);
    EXPECT_EQ(drawer->SetFontPreset(d, 1), 0);
    EXPECT_NE(drawer->SetFontPreset(d, 99), 0);
    double size = 0;
    ASSERT_EQ(drawer->GetFontSize(d, &size), 0);
    EXPECT_EQ(size, 9);
    ASSERT_EQ(drawer->SetFontSize(d, 40), 0);
    const HostViewPoint origin{100, 300};
    HostViewRect b{};
    ASSERT_EQ(drawer->GetTextBounds(d, text, &origin, &b), 0);
    EXPECT_EQ(b.left, 100);
    EXPECT_LT(b.top, 300);
    EXPECT_GT(b.bottom, 300);
    EXPECT_GT(b.right, 160);
    const HostRGBColor red{65535, 0, 0};
    ASSERT_EQ(drawer->SetColor(d, &red), 0);
    ASSERT_EQ(drawer->DrawText(d, text, &origin), 0);
    const HostViewRect box{400, 50, 600, 150};
    ASSERT_EQ(drawer->DrawTextAligned(d, family, 1, 1, &box), 0);
    for (HostUnicodeString s : {missing, dejavu, family, text}) strings->Dispose(s);
  };
  invalidate({0, 0, 800, 600});
  ASSERT_EQ(qxhost::annotation::drawPending(host), 1);
  Pixels px = views::pixels(*views::frontView());
  int red = 0, boxed = 0;
  for (int y = 260; y < 310; ++y)
    for (int x = 100; x < 220; ++x) red += at(px, x, y) == kRed;
  EXPECT_GT(red, 100);  // the glyphs' strokes
  for (int y = 50; y < 150; ++y)
    for (int x = 400; x < 600; ++x) boxed += at(px, x, y) == kRed;
  EXPECT_GT(boxed, 100);
  // The host keeps what was written, where, until it is cleared.
  const std::vector<qxhost::annotation::DrawnText> texts = qxhost::annotation::drawnTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Hello");
  EXPECT_EQ(texts[0].at.h, 100);
  EXPECT_EQ(texts[0].at.v, 300);
  EXPECT_EQ(texts[1].text, "DejaVu Sans");
  EXPECT_EQ(texts[1].at.h, 400);
  EXPECT_EQ(texts[1].at.v, 50);
  qxhost::annotation::clearDrawnTexts();
  EXPECT_TRUE(qxhost::annotation::drawnTexts().empty());
}

TEST_F(Annotation, AScenarioSavesTheViewPictureAsPng) {
  gDraw = [&](const HostAnnotatorMessage& msg) {
    const HostRGBColor red{65535, 0, 0};
    drawer->SetColor(msg.drawer, &red);
    const HostViewRect all{0, 0, 800, 600};
    drawer->DrawRect(msg.drawer, &all, 1);
  };
  const auto file = std::filesystem::temp_directory_path() /
                    ("qx_annotation_view-" + std::to_string(::getpid()) + ".png");
  std::filesystem::remove(file);
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  ASSERT_TRUE(sc.run(host, "invalidate 0 0 40 30\nsave-view " + file.string() + "\n"));
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 800);
  const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png));
  EXPECT_EQ(row[39], kRed);
  EXPECT_EQ(row[40], kWhite);
  cairo_surface_destroy(png);
  std::filesystem::remove(file);
  EXPECT_FALSE(sc.run(host, "save-view\n"));
}

// The host's art highlight: the outline of a path, and of the visible paths a group holds,
// drawn with the annotator's drawer at the thickness asked, where the view shows the art.
TEST_F(Annotation, TheArtHighlightOutlinesThePathsOfTheArtInTheView) {
  Model& m = Model::current();
  auto line = [&](ArtRef inside, Point a, Point b) {
    ArtRef path;
    EXPECT_EQ(m.newArtIn(doc, ArtType::Path,
                         inside ? PaintOrder::InsideOnTop : PaintOrder::AboveAll, inside, path),
              0);
    Segment s[2] = {};
    s[0].p = s[0].in = s[0].out = a;
    s[1].p = s[1].in = s[1].out = b;
    EXPECT_EQ(m.setSegmentCount(path, 2), 0);
    EXPECT_EQ(m.setSegments(path, 0, 2, s), 0);
    return path;
  };
  ArtRef group;
  ASSERT_EQ(m.newArtIn(doc, ArtType::Group, PaintOrder::AboveAll, {}, group), 0);
  line(group, {100, 500}, {300, 500});
  const ArtRef hidden = line(group, {100, 400}, {300, 400});
  ASSERT_EQ(m.setUserAttrs(hidden, hostart::kHidden, hostart::kHidden), 0);
  const ArtRef single = line({}, {500, 100}, {500, 300});
  const void* p = nullptr;
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(HostDrawArtSuite::kName, HostDrawArtSuite::kVersion, &p), 0);
  const auto* drawArt = static_cast<const HostDrawArtSuite*>(p);
  const HostRGBColor red{65535, 0, 0}, blue{0, 0, 65535};
  gDraw = [&](const HostAnnotatorMessage& msg) {
    EXPECT_EQ(drawArt->DrawArtHighlight(msg.drawer, artHandleOf(group), &red, 4), 0);
    EXPECT_EQ(drawArt->DrawArtHighlight(msg.drawer, artHandleOf(single), &blue, 2), 0);
    EXPECT_EQ(drawArt->DrawArtHighlight(msg.drawer, artHandleOf(single), nullptr, 2),
              hosterr::kBadParameter);
    EXPECT_EQ(drawArt->DrawArtHighlight(msg.drawer, artHandleOf(single), &red, 0),
              hosterr::kBadParameter);
    EXPECT_EQ(drawArt->DrawArtHighlight(nullptr, artHandleOf(single), &red, 2),
              hosterr::kBadParameter);
  };
  invalidate({0, 0, 800, 600});
  ASSERT_EQ(qxhost::annotation::drawPending(host), 1);
  const Pixels px = views::pixels(*views::frontView());
  const views::View& v = *views::frontView();
  // Where the view shows each line's middle, by the view's own mapping.
  const HostViewPoint mid = views::toViewPixels(views::artworkToView(v, {200, 500}, true));
  const HostViewPoint gone = views::toViewPixels(views::artworkToView(v, {200, 400}, true));
  const HostViewPoint side = views::toViewPixels(views::artworkToView(v, {500, 200}, true));
  EXPECT_EQ(at(px, mid.h, mid.v), kRed);
  EXPECT_EQ(at(px, mid.h, mid.v + 1), kRed) << "4 pixels wide";
  EXPECT_EQ(at(px, mid.h, mid.v - 4), kWhite);
  EXPECT_EQ(at(px, mid.h, mid.v + 4), kWhite);
  EXPECT_EQ(at(px, gone.h, gone.v), kWhite) << "hidden art is not highlighted";
  EXPECT_EQ(at(px, side.h, side.v), kBlue);
  EXPECT_EQ(at(px, side.h + 3, side.v), kWhite) << "2 pixels wide";
  host.basicSuite()->ReleaseSuite(HostDrawArtSuite::kName, HostDrawArtSuite::kVersion);
}

// A view that shows the grid draws lines an inch apart through the artwork origin,
// turned by the constrain angle; without the grid the ground stays white there.
TEST_F(Annotation, TheGridRunsAlongTheConstrainAngle) {
  views::View* v = views::frontView();
  ASSERT_NE(v, nullptr);
  v->center = {0, 0};  // the artwork origin at the view's centre (400, 300)
  auto gridPixel = [&](double alongX, double alongY, double angle) {
    // A point of the grid's own axes, in view pixels (y grows down).
    const double a = angle * std::numbers::pi / 180;
    const double x = alongX * std::cos(a) - alongY * std::sin(a);
    const double y = alongX * std::sin(a) + alongY * std::cos(a);
    const Pixels px = views::pixels(*v);
    return at(px, static_cast<int>(std::floor(400 + x)), static_cast<int>(std::floor(300 - y)));
  };
  const void* p = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p),
            0);
  const auto* prefs = static_cast<const HostPreferenceSuite*>(p);
  for (double angle : {0.0, 30.0}) {
    ASSERT_EQ(prefs->PutRealPreference(nullptr, "constrain/angle", angle), 0);
    v->grid = false;
    invalidate({0, 0, 800, 600});
    qxhost::annotation::drawPending(host);
    EXPECT_EQ(gridPixel(144.25, 30, angle), kWhite) << angle;
    v->grid = true;
    invalidate({0, 0, 800, 600});
    qxhost::annotation::drawPending(host);
    // On the line two inches along the grid's x axis, and off the lines between them.
    EXPECT_NE(gridPixel(144.25, 30, angle), kWhite) << angle;
    EXPECT_EQ(gridPixel(108, 30, angle), kWhite) << angle;
  }
}

}  // namespace
}  // namespace qxtest

namespace qxtest {
namespace {

// A module's annotators go with the host that unloads it: a later host, whose modules may
// get the same plug-in references, finds none of them.
TEST(AnnotationOwners, AModulesAnnotatorsGoWithItsHost) {
  qxhost::annotation::reset();
  auto named = [](const char* name) {
    int n = 0;
    for (const auto& a : qxhost::annotation::annotators()) n += a.name == name;
    return n;
  };
  {
    qxhost::Host first;
    first.addSuite(kChangeProbeSuite, kChangeProbeSuiteVersion, &kProbe, 2);
    ASSERT_NE(first.load(std::string(QX_VIEWS_PROBE_DIR) + "/ChangeProbe.aip"), nullptr);
    ASSERT_EQ(first.startAll(), 0);
    EXPECT_EQ(named("Change Probe Annotator"), 1);
  }
  EXPECT_EQ(named("Change Probe Annotator"), 0);
  qxhost::Host second;
  second.addSuite(kChangeProbeSuite, kChangeProbeSuiteVersion, &kProbe, 2);
  ASSERT_NE(second.load(std::string(QX_VIEWS_PROBE_DIR) + "/ChangeProbe.aip"), nullptr);
  ASSERT_EQ(second.startAll(), 0);
  EXPECT_EQ(named("Change Probe Annotator"), 1) << "one annotator, the second host's";
}

}  // namespace
}  // namespace qxtest
