// Convert Raster Art to Texture of Mottlex.aip in the headless host: the raster rasterized
// and cut to its visible pixels, stored as a PNG of the right type with its side file, the
// duplicate and size alerts, the name beside files already on disk, and the document left
// as it was.
#include <gtest/gtest.h>

#include <qxwin_test.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include <lodepng.h>

#include "ScenarioPlay.h"
#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "PanelWindows.h"
#include "TempFolder.h"
#include "host/RasterSuites.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Commands.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace doc = qxhost::doc;
namespace fs = std::filesystem;

// Pixels of a w x h raster: alpha first, then the colour channels; every pixel within
// `border` of an edge is clear, the others opaque, their colours from their place.
std::vector<uint8_t> framedPixels(int w, int h, int channels, int border) {
  std::vector<uint8_t> p;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool inside = x >= border && y >= border && x < w - border && y < h - border;
      p.push_back(inside ? 255 : 0);
      for (int k = 1; k < channels; ++k)
        p.push_back(inside ? static_cast<uint8_t>(x * 5 + y * 3 + k * 40) : 0);
    }
  return p;
}
// The inside of framedPixels as a texture stores it: colour channels first, alpha last.
std::vector<uint8_t> insidePixels(int w, int h, int channels, int border) {
  const std::vector<uint8_t> all = framedPixels(w, h, channels, border);
  std::vector<uint8_t> p;
  for (int y = border; y < h - border; ++y)
    for (int x = border; x < w - border; ++x) {
      const uint8_t* px = &all[(static_cast<size_t>(y) * w + x) * channels];
      for (int k = 1; k < channels; ++k) p.push_back(px[k]);
      p.push_back(px[0]);
    }
  return p;
}

class ConvertRaster : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(textures);
    qxtest::EnvoyStandIn::reset();
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    ASSERT_NE(host.load(MOTTLEX_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    const void* p = nullptr;
    ASSERT_EQ(
        host.basicSuite()->AcquireSuite(HostRasterSuite::kName, HostRasterSuite::kVersion, &p), 0);
    raster = static_cast<const HostRasterSuite*>(p);
    const fs::path drawing = dir.path() / "page.svg";
    std::ofstream(drawing) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
                              "height=\"400\"><rect id=\"box\" x=\"10\" y=\"10\" width=\"5\" "
                              "height=\"5\" fill=\"#c04040\"/></svg>\n";
    ASSERT_EQ(play("open " + drawing.string() + "\n"), std::vector<std::string>{});
  }
  void TearDown() override {
    qxhost::ui::setModalProbe("manager", nullptr);
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    doc::Model::current().clear();
    qxtest::EnvoyStandIn::reset();
  }
  std::vector<std::string> play(const std::string& lines) {
    return qxtest::playModuleScenario(host, lines);
  }
  // New raster art named `name` of the record's space, with the pixels (alpha first), placed
  // scaled by `scale` at (x, y) of the page.
  void addRaster(const std::string& name, int w, int h, int16_t space,
                 const std::vector<uint8_t>& px, double scale = 1, double x = 100,
                 double y = -100) {
    doc::Model& m = doc::Model::current();
    doc::ArtRef a;
    ASSERT_EQ(
        m.newArtIn(m.currentDocument(), doc::ArtType::Raster, doc::PaintOrder::AboveAll, {}, a), 0);
    ASSERT_EQ(m.setArtName(a, name), 0);
    const int channels = static_cast<int>(px.size() / (static_cast<size_t>(w) * h));
    const HostRasterRecord info{
        0, {0, 0, w, h}, w * channels, space, static_cast<int16_t>(8 * channels), space};
    HostArtHandle r = qxhost::color::handleOf<HostArtHandle>(a);
    ASSERT_EQ(raster->SetRasterInfo(r, &info), 0);
    std::vector<uint8_t> in = px;
    HostSlice s{0, 0, h, w, 0, channels};
    HostTile t{in.data(), s, w * channels, channels, {0, 1, 2, 3, 4, 5, 6, 7}};
    ASSERT_EQ(raster->SetRasterTile(r, &s, &t, &s), 0);
    const HostRealMatrix matrix{scale, 0, 0, scale, x, y};
    ASSERT_EQ(raster->SetRasterMatrix(r, &matrix), 0);
  }
  // Selects the named art alone and runs the command from the Texture panel's menu.
  std::vector<std::string> convert(std::initializer_list<const char*> names) {
    doc::Model& m = doc::Model::current();
    m.deselectAll(m.currentDocument());
    m.forEachArt(m.currentDocument(), [&](doc::ArtRef a, int) {
      std::string n;
      if (m.artName(a, n) != 0) return;
      for (const char* wanted : names)
        if (n == wanted) m.setUserAttrs(a, doc::attr::kSelected, doc::attr::kSelected);
    });
    // After an addition the Texture Manager opens with the new rows selected: the probe
    // records whether Rename (one row selected) is enabled; Cancel closes it.
    qxhost::ui::setModalProbe("manager", [this] {
      HWND rename =
          qxtest::childItemWindow(qxtest::shownThreadWindowTitled(u"Mottlex Texture Manager"), 5);
      managerShown.push_back(rename != nullptr && IsWindowEnabled(rename) != 0);
    });
    return play(
        "dialog-answer Mottlex Texture Manager | 1 | probe manager\n"
        "dialog-answer Mottlex Texture Manager | 2 | click\n"
        "menu MX Panel Menu Item\nflyout Texture | 6\n");
  }
  size_t artCount() {
    doc::Model& m = doc::Model::current();
    size_t n = 0;
    m.forEachArt(m.currentDocument(), [&](doc::ArtRef, int) { ++n; });
    return n;
  }
  std::vector<std::string> alertTexts() {
    std::vector<std::string> out;
    for (const qxhost::ui::Alert& a : qxhost::ui::alerts()) out.push_back(a.text);
    return out;
  }
  // The PNG's stored colour type, size and pixels decoded as `raw`.
  struct Png {
    LodePNGColorType stored;
    unsigned width, height;
    std::vector<uint8_t> pixels;
  };
  Png readPng(const fs::path& file, LodePNGColorType raw) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(lodepng::load_file(bytes, file.string()), 0u) << file;
    lodepng::State state;
    state.info_raw.colortype = raw;
    Png out{LCT_GREY, 0, 0, {}};
    EXPECT_EQ(lodepng::decode(out.pixels, out.width, out.height, state, bytes), 0u);
    out.stored = state.info_png.color.colortype;
    return out;
  }

  qxtest::OwnAppData appData;
  qxtest::TempFolder dir{"mottlex-convert"};
  // One entry each time the Texture Manager opened: whether one row was selected.
  std::vector<bool> managerShown;
  const fs::path textures = appData.path() / "Brivel Graphics" / "Mottlex" / "Textures";
  qxhost::Host host;
  const HostRasterSuite* raster = nullptr;
};

const std::string kSame =
    "The raster art was not converted because a texture with the exact same appearance already "
    "exists in your library.";

TEST_F(ConvertRaster, AColourRasterIsCutToItsVisiblePixelsAndConvertingItAgainFindsItInTheLibrary) {
  addRaster("photo", 60, 40, hostraster::kRGB | hostraster::kAlpha, framedPixels(60, 40, 4, 10),
            1.5);
  const size_t before = artCount();
  ASSERT_EQ(convert({"photo"}), std::vector<std::string>{});
  EXPECT_EQ(alertTexts(), std::vector<std::string>{});
  // Rasterized unscaled at 72 ppi: the 10-pixel clear border is gone on every side and the
  // pixels are the raster's own; opaque, so stored without alpha.
  const Png png = readPng(textures / "Converted.png", LCT_RGBA);
  EXPECT_EQ(png.stored, LCT_RGB);
  EXPECT_EQ(png.width, 40u);
  EXPECT_EQ(png.height, 20u);
  EXPECT_EQ(png.pixels, insidePixels(60, 40, 4, 10));
  EXPECT_TRUE(fs::exists(textures / "Metadata" / "Converted.txmeta"));
  EXPECT_EQ(artCount(), before);
  // The Texture Manager opened on the new texture's row alone.
  EXPECT_EQ(managerShown, std::vector<bool>{true});

  qxhost::ui::clearAlerts();
  ASSERT_EQ(convert({"photo"}), std::vector<std::string>{});
  EXPECT_EQ(alertTexts(), std::vector<std::string>{kSame});
  EXPECT_EQ(managerShown, std::vector<bool>{true});  // nothing added: it did not open again
  EXPECT_FALSE(fs::exists(textures / "Converted [1].png"));
  EXPECT_EQ(artCount(), before);
}

TEST_F(ConvertRaster, GreyStaysGreyAndTheSecondOfTwoEqualRastersIsADuplicate) {
  // A grey opaque raster is stored grey without alpha; a grey raster with clear pixels
  // keeps its alpha. The two framed rasters are equal once cut.
  std::vector<uint8_t> grey;
  for (int i = 0; i < 12 * 8; ++i) grey.push_back(static_cast<uint8_t>(i * 2));
  addRaster("grey", 12, 8, hostraster::kGrey, grey, 1, 200, -50);
  // A clear pixel inside the visible box of each: the box keeps its alpha.
  std::vector<uint8_t> holed = framedPixels(30, 30, 2, 5);
  holed[(15 * 30 + 15) * 2] = holed[(15 * 30 + 15) * 2 + 1] = 0;
  addRaster("a", 30, 30, hostraster::kGrey | hostraster::kAlpha, holed, 1, 20, -200);
  addRaster("b", 30, 30, hostraster::kGrey | hostraster::kAlpha, holed, 1, 80, -200);
  ASSERT_EQ(convert({"grey"}), std::vector<std::string>{});
  Png png = readPng(textures / "Converted.png", LCT_GREY);
  EXPECT_EQ(png.stored, LCT_GREY);
  EXPECT_EQ(png.pixels, grey);

  // An unreadable file that already carries the next name is left alone.
  std::ofstream(textures / "converted [1].png") << "not a picture";
  ASSERT_EQ(convert({"a", "b"}), std::vector<std::string>{});
  EXPECT_EQ(alertTexts(),
            std::vector<std::string>{"One or more of the raster art objects were not converted "
                                     "because textures with the exact same appearances already "
                                     "exist in your library."});
  std::ifstream kept(textures / "converted [1].png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a picture");
  png = readPng(textures / "Converted [2].png", LCT_GREY_ALPHA);
  EXPECT_EQ(png.stored, LCT_GREY_ALPHA);
  EXPECT_EQ(png.width, 20u);
  // The hole is at (10, 10) of the box; a clear pixel's grey is whatever the host leaves.
  std::vector<uint8_t> expected = insidePixels(30, 30, 2, 5);
  ASSERT_EQ(png.pixels.size(), expected.size());
  expected[(10 * 20 + 10) * 2] = png.pixels[(10 * 20 + 10) * 2];
  expected[(10 * 20 + 10) * 2 + 1] = 0;
  EXPECT_EQ(png.pixels, expected);
  EXPECT_FALSE(fs::exists(textures / "Converted [3].png"));
}

TEST_F(ConvertRaster, AScaledRasterWithALiveEffectIsWarnedAboutOnceAndRenderedWithIt) {
  // Two scaled rasters carry the texture effect (of the library's current texture).
  addRaster("one", 20, 20, hostraster::kRGB, std::vector<uint8_t>(20 * 20 * 3, 200), 2, 20, -20);
  addRaster("two", 20, 20, hostraster::kRGB, std::vector<uint8_t>(20 * 20 * 3, 100), 2, 90, -20);
  ASSERT_EQ(play("apply-effect BRVGTexture to one\napply-effect BRVGTexture to two\n"),
            std::vector<std::string>{});
  qxhost::ui::clearAlerts();
  const size_t before = artCount();
  ASSERT_EQ(convert({"one", "two"}), std::vector<std::string>{});
  ASSERT_FALSE(alertTexts().empty());
  EXPECT_EQ(alertTexts()[0].rfind("When creating a texture from a raster art object that has one "
                                  "or more Live Effects applied to it (such as Texture)",
                                  0),
            0u);
  EXPECT_EQ(alertTexts().size(), 1u);
  // Each became a texture of its own, unscaled: 20 x 20 pixels.
  for (const char* name : {"Converted.png", "Converted [1].png"}) {
    const Png made = readPng(textures / name, LCT_RGBA);
    EXPECT_EQ(made.width, 20u) << name;
    EXPECT_EQ(made.height, 20u) << name;
  }
  EXPECT_EQ(artCount(), before);
}

TEST_F(ConvertRaster, ClearOrTooLargeRastersAddNothing) {
  addRaster("clear", 10, 10, hostraster::kGrey | hostraster::kAlpha, std::vector<uint8_t>(200, 0));
  ASSERT_EQ(convert({"clear"}), std::vector<std::string>{});
  EXPECT_EQ(alertTexts(), std::vector<std::string>{"The raster art could not be converted."});
  qxhost::ui::clearAlerts();
  addRaster("wide", 16001, 10, hostraster::kGrey, std::vector<uint8_t>(160010, 90));
  ASSERT_EQ(convert({"wide"}), std::vector<std::string>{});
  EXPECT_EQ(alertTexts(),
            std::vector<std::string>{"Because textures cannot exceed 16,000 pixels on a side, all "
                                     "of the selected raster art objects were ignored."});
  EXPECT_FALSE(fs::exists(textures / "Converted.png"));
}

}  // namespace
