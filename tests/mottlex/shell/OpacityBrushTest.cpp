// The Opacity Brush in the headless host: strokes on a drawing's art, the mask and its
// raster read back from the host's own document model.
#include <gtest/gtest.h>

#include <qxwin_test.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostLog.h"
#include "OwnAppData.h"
#include "TempFolder.h"
#include "host/HostUISuites.h"
#include "qxhost/Commands.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Gestures.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/RasterRecord.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "ArtNamed.h"

namespace {

namespace doc = qxhost::doc;

class OpacityBrush : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir.path() / "sky.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="320">
  <rect id="sky" x="0" y="0" width="480" height="200" fill="#6fa8dc"/>
</svg>
)";
  }
  void TearDown() override {
    host.shutdownAll();
    doc::Model::current().clear();
  }
  const HostPreferenceSuite* prefs() {
    const void* p = nullptr;
    EXPECT_EQ(
        host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p), 0);
    return static_cast<const HostPreferenceSuite*>(p);
  }
  void start() {
    ASSERT_NE(host.load(MOTTLEX_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0);
  }
  std::vector<std::string> play(const std::string& lines) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    qxhost::addDocumentCommands(sc);
    qxhost::commands::addCommandCommands(sc);
    qxhost::fx::addEffectCommands(sc);
    qxhost::gestures::addToolCommands(sc);
    sc.run(host, lines);
    return sc.failures();
  }
  // A stroke across the sky's middle, from x 100 to 300 at y -100 (artwork y up).
  std::vector<std::string> stroke(const std::string& press = "press 100 -100") {
    return play(press +
                "\n"
                "drag 150 -100\n"
                "drag 200 -100\n"
                "drag 250 -100\n"
                "drag 300 -100\n"
                "release 300 -100\n"
                "expect-undo-text Undo Brush Opacity Mask\n");
  }
  static doc::ArtRef artNamed(const std::string& name) { return qxtest::artNamed(name); }
  std::vector<doc::ArtRef> maskRasters(doc::ArtRef art) {
    doc::Model& m = doc::Model::current();
    std::vector<doc::ArtRef> out;
    const doc::ArtRef mask = m.maskOf(art);
    if (!mask) return out;
    for (doc::ArtRef a : m.children(mask)) {
      doc::ArtType t{};
      if (m.artType(a, t) == 0 && t == doc::ArtType::Raster) out.push_back(a);
    }
    return out;
  }
  int32_t resolutionEntry(doc::ArtRef raster) {
    doc::Model& m = doc::Model::current();
    doc::DictRef d{};
    if (m.artDictionary(raster, d) != 0) return -1;
    const doc::Value* v = m.get(d, "QXOBRes");
    const int32_t value = v != nullptr ? std::get<int32_t>(*v) : -1;
    m.release(d);
    return value;
  }
  doc::Model::Record record(doc::ArtRef raster) {
    doc::Model::Record r;
    EXPECT_EQ(doc::Model::current().record(raster, r), 0);
    return r;
  }
  // The mask byte at a pixel: the host keeps grey as ink (0 white), the mask is the light
  // (255 shows the art).
  uint8_t pixel(doc::ArtRef raster, int x, int y) {
    return static_cast<uint8_t>(255 - *record(raster).bitmap->pixel(x, y));
  }

  qxtest::OwnAppData appData;
  qxtest::TempFolder dir{"mottlex-opacity"};
  qxhost::Host host;
};

TEST_F(OpacityBrush, TheFirstStrokeMakesTheMaskAndItsRasterTheSecondReusesIt) {
  start();
  ASSERT_EQ(play("open " + (dir.path() / "sky.svg").string() +
                 "\nselect sky\nset sky targeted on\ntool OpacityBrushTool\n"),
            std::vector<std::string>{});
  const doc::ArtRef sky = artNamed("sky");
  ASSERT_TRUE(sky);
  ASSERT_FALSE(doc::Model::current().maskOf(sky));
  ASSERT_EQ(stroke(), std::vector<std::string>{});

  doc::Model& m = doc::Model::current();
  std::vector<doc::ArtRef> rasters = maskRasters(sky);
  ASSERT_EQ(rasters.size(), 1u);
  const doc::ArtRef raster = rasters[0];
  doc::Style maskStyle;
  ASSERT_EQ(m.style(sky, maskStyle), 0);
  EXPECT_TRUE(maskStyle.maskClip);
  doc::Style rasterStyle;
  ASSERT_EQ(m.style(raster, rasterStyle), 0);
  EXPECT_EQ(rasterStyle.blendMode, 1) << "Multiply";
  EXPECT_EQ(resolutionEntry(raster), 72);
  // 72 ppi over the 480 x 200 sky: one pixel a point, row 0 at the sky's top (y 0).
  const doc::Model::Record r = record(raster);
  ASSERT_EQ(r.bitmap->channels, 1);
  EXPECT_EQ(r.width, 480);
  EXPECT_EQ(r.height, 200);
  // Along the stroke the mask is painted (lowered), far from it untouched.
  EXPECT_LT(pixel(raster, 200, 100), 128);
  EXPECT_LT(pixel(raster, 250, 100), 128);
  EXPECT_EQ(pixel(raster, 400, 20), 255);
  EXPECT_EQ(pixel(raster, 200, 180), 255);

  // A second stroke lower down reuses the raster.
  ASSERT_EQ(play("press 100 -160\ndrag 200 -160\ndrag 300 -160\nrelease 300 -160\n"),
            std::vector<std::string>{});
  rasters = maskRasters(sky);
  ASSERT_EQ(rasters.size(), 1u);
  EXPECT_EQ(rasters[0], raster);
  EXPECT_LT(pixel(raster, 200, 160), 128);
  EXPECT_LT(pixel(raster, 200, 100), 128) << "the first stroke stays";

  // An erasing stroke (Alt at the press) raises the first stroke's pixels back up (to
  // within the dabs' noise).
  ASSERT_EQ(stroke("press 100 -100 alt"), std::vector<std::string>{});
  EXPECT_GE(pixel(raster, 200, 100), 245);
  EXPECT_LT(pixel(raster, 200, 160), 128);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0);
}

TEST_F(OpacityBrush, NewRastersStartAtTheBaseOpacityAndGrowOverMovedArt) {
  ASSERT_EQ(prefs()->PutRealPreference("Mottlex", "OBBaseOpacity", 0.25), 0);
  ASSERT_EQ(prefs()->PutBooleanPreference("Mottlex", "OBBaseOpacityForNew", true), 0);
  start();
  ASSERT_EQ(play("open " + (dir.path() / "sky.svg").string() +
                 "\nselect sky\nset sky targeted on\ntool OpacityBrushTool\n"),
            std::vector<std::string>{});
  ASSERT_EQ(stroke(), std::vector<std::string>{});
  const doc::ArtRef sky = artNamed("sky");
  std::vector<doc::ArtRef> rasters = maskRasters(sky);
  ASSERT_EQ(rasters.size(), 1u);
  const doc::ArtRef raster = rasters[0];
  EXPECT_EQ(pixel(raster, 400, 20), 191) << "trunc(255 x 0.75 + 0.5)";
  const uint8_t painted = pixel(raster, 200, 100);
  EXPECT_LT(painted, 100);

  // The sky moved 100 points right: the next selection change grows the raster by 100
  // columns on the right in the base value, the old pixels where they were.
  doc::Model& m = doc::Model::current();
  std::vector<doc::Segment> segments = *m.pathSegments(sky);
  for (doc::Segment& s : segments) {
    s.p.x += 100;
    s.in.x += 100;
    s.out.x += 100;
  }
  ASSERT_EQ(m.setSegments(sky, 0, static_cast<int>(segments.size()), segments.data()), 0);
  ASSERT_EQ(play("deselect\nselect sky\nset sky targeted on\n"), std::vector<std::string>{});
  const doc::Model::Record r = record(raster);
  EXPECT_EQ(r.width, 580);
  EXPECT_EQ(r.height, 200);
  EXPECT_EQ(pixel(raster, 200, 100), painted);
  EXPECT_EQ(pixel(raster, 579, 100), 191);
  EXPECT_EQ(pixel(raster, 500, 199), 191);

  // A raster whose entry is out of range is not the brush's: the next stroke makes one
  // beside it.
  doc::DictRef d{};
  ASSERT_EQ(m.artDictionary(raster, d), 0);
  ASSERT_EQ(m.set(d, "QXOBRes", int32_t{2401}), 0);
  m.release(d);
  ASSERT_EQ(stroke(), std::vector<std::string>{});
  rasters = maskRasters(sky);
  ASSERT_EQ(rasters.size(), 2u);
  EXPECT_EQ(resolutionEntry(rasters[0]) == 72 || resolutionEntry(rasters[1]) == 72, true);
}

}  // namespace
