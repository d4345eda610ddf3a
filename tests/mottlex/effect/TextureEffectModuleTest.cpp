// The texture effect of Mottlex.aip in the headless host: what Edit Parameters stores, the
// rendered appearance (texture group, clip group, raster placed and cut, stroke above),
// tiles whose seams follow the texture centre, knockout, scaling with the art, and the
// panel's Add, Hide, Show and Remove.
#include <gtest/gtest.h>

#include <qxwin_test.h>
#include <windows.h>

#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <lodepng.h>

#include "ScenarioPlay.h"
#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "PanelWindows.h"
#include "TempFolder.h"
#include "host/HostUISuites.h"
#include "host/ArtSuites.h"
#include "host/MeshSuites.h"
#include "qxhost/Actions.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Commands.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/RasterRecord.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

#include "mottlex/raster/Resample.h"
#include "ArtNamed.h"

namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;
namespace fs = std::filesystem;

// A grey ramp (light x * 6 + y, alpha 255 - y) and a small repeating colour tile whose
// pixels name their column and row.
constexpr unsigned kRampW = 40, kRampH = 20, kTileW = 8, kTileH = 4;
std::vector<uint8_t> rampPixels() {
  std::vector<uint8_t> p;
  for (unsigned y = 0; y < kRampH; ++y)
    for (unsigned x = 0; x < kRampW; ++x) {
      p.push_back(static_cast<uint8_t>(x * 6 + y));
      p.push_back(static_cast<uint8_t>(255 - y));
    }
  return p;
}
std::vector<uint8_t> tilePixels() {
  std::vector<uint8_t> p;
  for (unsigned y = 0; y < kTileH; ++y)
    for (unsigned x = 0; x < kTileW; ++x)
      for (uint8_t v :
           {static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 60), uint8_t{7}, uint8_t{255}})
        p.push_back(v);
  return p;
}

std::vector<int32_t> sha1(const std::vector<uint8_t>& bytes) {
  unsigned char digest[20];
  unsigned length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr);
  return std::vector<int32_t>(digest, digest + 20);
}

void writePng(const fs::path& file, const std::vector<uint8_t>& raw, unsigned w, unsigned h,
              LodePNGColorType type, bool repeating) {
  lodepng::State state;
  state.info_raw.colortype = type;
  state.info_png.color.colortype = type;
  state.encoder.auto_convert = 0;
  if (repeating) lodepng_add_text(&state.info_png, "repeating", "true");
  std::vector<uint8_t> png;
  ASSERT_EQ(lodepng::encode(png, raw.data(), w, h, state), 0u);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

class TextureEffect : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path textures = appData.path() / "Brivel Graphics" / "Mottlex" / "Textures";
    fs::create_directories(textures);
    writePng(textures / "Ramp.png", rampPixels(), kRampW, kRampH, LCT_GREY_ALPHA, false);
    writePng(textures / "Tile.png", tilePixels(), kTileW, kTileH, LCT_RGBA, true);
    // The companion application's stand-in: it keeps what the module sends.
    qxtest::EnvoyStandIn::reset();
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    module = host.load(MOTTLEX_MODULE);
    ASSERT_NE(module, nullptr);
    const void* p = nullptr;
    ASSERT_EQ(
        host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p), 0);
    static_cast<const HostPreferenceSuite*>(p)->PutUnicodeStringPreference(
        "Mottlex", "MXCurrentTexture", u"Ramp");
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    doc::Model::current().clear();
    qxtest::EnvoyStandIn::reset();
  }
  std::vector<std::string> play(const std::string& lines) {
    return qxtest::playModuleScenario(host, lines);
  }
  // Opens a drawing of one rectangle "box", 20 x 10 points, its centre at (110, -95) of the
  // page (y up, the drawing's top at 0), filled and, when asked, stroked.
  void openBox(bool stroked, const std::string& size = "width=\"20\" height=\"10\"") {
    const fs::path drawing = dir.path() / "box.svg";
    std::ofstream(drawing) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
                              "height=\"400\"><rect id=\"box\" x=\"100\" y=\"90\" "
                           << size << " fill=\"#c04040\""
                           << (stroked ? " stroke=\"#000000\" stroke-width=\"2\"" : "")
                           << "/></svg>\n";
    ASSERT_EQ(play("open " + drawing.string() + "\n"), std::vector<std::string>{});
    box = artNamed("box");
    ASSERT_TRUE(box);
  }
  static doc::ArtRef artNamed(const std::string& name) { return qxtest::artNamed(name); }
  const doc::Value* param(const std::string& key, int instance = 0) {
    const std::vector<fx::Instance> list = fx::instances(box);
    if (static_cast<size_t>(instance) >= list.size()) return nullptr;
    return doc::Model::current().get(list[static_cast<size_t>(instance)].params, key);
  }
  // Sets parameters of the first instance and renders again.
  void setParams(const std::vector<std::pair<std::string, doc::Value>>& values) {
    std::vector<fx::Instance> list = fx::instances(box);
    ASSERT_FALSE(list.empty());
    doc::Model& m = doc::Model::current();
    for (const auto& [k, v] : values) ASSERT_EQ(m.set(list[0].params, k, v), 0);
    ASSERT_EQ(fx::setInstances(box, list), 0);
  }
  // The first art of the tree below `root` (root included) that satisfies `f`.
  template <class F>
  doc::ArtRef find(doc::ArtRef root, F f) {
    doc::Model& m = doc::Model::current();
    if (!root) return {};
    if (f(root)) return root;
    for (doc::ArtRef c : m.children(root))
      if (doc::ArtRef r = find(c, f)) return r;
    return {};
  }
  bool noted(doc::ArtRef a, const std::string& note) {
    std::string n;
    return doc::Model::current().note(a, n) == 0 && n == note;
  }
  doc::Style styleOf(doc::ArtRef a) {
    doc::Style s;
    doc::Model::current().style(a, s);
    return s;
  }
  doc::ArtType typeOf(doc::ArtRef a) {
    doc::ArtType t{};
    doc::Model::current().artType(a, t);
    return t;
  }

  qxtest::OwnAppData appData;
  qxtest::TempFolder dir{"mottlex-effect"};
  qxhost::Host host;
  qxhost::Module* module = nullptr;
  doc::ArtRef box{};
};

TEST_F(TextureEffect, EditParametersStoresTheTwelveKeysOfThePanelTexture) {
  openBox(false);
  ASSERT_EQ(play("apply-effect BRVGTexture to box\n"), std::vector<std::string>{});
  doc::Model& m = doc::Model::current();
  const doc::Value* hash = param("hash");
  ASSERT_NE(hash, nullptr);
  const doc::ArrayRef array = std::get<doc::ArrayRef>(*hash);
  int size = 0;
  ASSERT_EQ(m.arraySize(array, size), 0);
  ASSERT_EQ(size, 20);
  const std::vector<int32_t> digest = sha1(rampPixels());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(std::get<int32_t>(*m.at(array, i)), digest[i]) << i;
  EXPECT_EQ(std::get<std::u16string>(*param("name")), u"Ramp");
  EXPECT_EQ(std::get<double>(*param("centerX")), 0);
  EXPECT_EQ(std::get<double>(*param("centerY")), 0);
  EXPECT_EQ(std::get<bool>(*param("abspos")), false);
  EXPECT_EQ(std::get<double>(*param("scale")), 1);  // "MXDefaultScale" over the scale factor 1
  EXPECT_EQ(std::get<double>(*param("rotation")), 0);
  EXPECT_EQ(std::get<bool>(*param("knockout")), false);
  EXPECT_EQ(std::get<int32_t>(*param("mode")), 1);  // the texture's own: Multiply
  EXPECT_EQ(std::get<double>(*param("opacity")), 1);
  EXPECT_EQ(std::get<bool>(*param("autocover")), true);
  EXPECT_EQ(std::get<bool>(*param("invert")), false);
  EXPECT_EQ(m.keys(fx::instances(box)[0].params).size(), 12u);
}

// A new instance opens the effect's help in the companion application; editing it again
// does not.
TEST_F(TextureEffect, ANewInstanceSendsItsHelpToTheCompanionOnce) {
  openBox(false);
  ASSERT_EQ(play("apply-effect BRVGTexture to box\n"), std::vector<std::string>{});
  const std::vector<nlohmann::json> expected{"mlxd2:43a4e125-69f0-4f36-aa66-5e7bc115f678"};
  EXPECT_EQ(qxtest::EnvoyStandIn::bodiesTo("tray"), expected);
  ASSERT_EQ(play("edit-effect 1 of box\n"), std::vector<std::string>{});
  EXPECT_EQ(qxtest::EnvoyStandIn::bodiesTo("tray"), expected);
}

// A document's values that would reach divisions and truncations read as their defaults;
// knockout wins over the stored mode and is written as mode 0.
TEST_F(TextureEffect, DocumentValuesAreReadSafelyAndKnockoutIsModeSixteen) {
  openBox(false);
  ASSERT_EQ(play("apply-effect BRVGTexture to box\n"), std::vector<std::string>{});
  setParams({{"scale", -3.0},
             {"opacity", 7.0},
             {"centerX", std::nan("")},
             {"knockout", true},
             {"mode", int32_t{5}},
             {"maskwidth", int32_t{65536}},
             {"maskheight", int32_t{65536}},
             {"maskdata", doc::Binary{{1, 2, 3}}}});
  ASSERT_EQ(play("edit-effect 1 of box\n"), std::vector<std::string>{});
  EXPECT_EQ(std::get<double>(*param("scale")), 1);
  EXPECT_EQ(std::get<double>(*param("opacity")), 1);
  EXPECT_EQ(std::get<double>(*param("centerX")), 0);
  EXPECT_EQ(std::get<bool>(*param("knockout")), true);
  EXPECT_EQ(std::get<int32_t>(*param("mode")), 0);
  // The mask's keys stay as they were.
  EXPECT_EQ(std::get<int32_t>(*param("maskwidth")), 65536);
  EXPECT_EQ(std::get<doc::Binary>(*param("maskdata")).bytes.size(), 3u);
}

// A stored scale is held to the 0.01..100 units a pixel of the scale dialog and the tool's
// drags (no number, or not above 0: the default 1); scaling the art stops at the ends too.
TEST_F(TextureEffect, AStoredScaleIsHeldToTheDialogsRange) {
  struct Case {
    double stored, read;
  };
  const Case cases[] = {{1e9, 100},   {100.5, 100},   {100, 100},       {37.25, 37.25},
                        {0.01, 0.01}, {0.0099, 0.01}, {1e-12, 0.01},    {-3, 1},
                        {0, 1},       {INFINITY, 1},  {std::nan(""), 1}};
  openBox(false);
  ASSERT_EQ(play("apply-effect BRVGTexture to box\n"), std::vector<std::string>{});
  for (const Case& c : cases) {
    setParams({{"scale", c.stored}});
    ASSERT_EQ(play("edit-effect 1 of box\n"), std::vector<std::string>{});
    EXPECT_EQ(std::get<double>(*param("scale")), c.read) << c.stored;
  }
  setParams({{"scale", 60.0}});
  ASSERT_EQ(fx::scaleArt(box, 2), 0);
  EXPECT_EQ(std::get<double>(*param("scale")), 100);
  setParams({{"scale", 0.015}});
  ASSERT_EQ(fx::scaleArt(box, 0.5), 0);
  EXPECT_EQ(std::get<double>(*param("scale")), 0.01);
}

// A stored mask resolution is held to the 1..2400 ppi of the brush's preferences: the mask
// raster over the 20 x 10 point box has ceil(20 / 72 x ppi) x ceil(10 / 72 x ppi) pixels
// (a resolution that is no number: the preference's 72 ppi).
TEST_F(TextureEffect, AStoredMaskResolutionIsHeldToTheBrushesRange) {
  struct Case {
    double stored;
    int32_t width, height;
  };
  const Case cases[] = {{1e9, 667, 334}, {300, 84, 42}, {2400, 667, 334}, {std::nan(""), 20, 10}};
  openBox(false);
  ASSERT_EQ(play("apply-effect BRVGTexture to box\n"), std::vector<std::string>{});
  doc::Model& m = doc::Model::current();
  for (const Case& c : cases) {
    setParams({{"maskwidth", int32_t{4}},
               {"maskheight", int32_t{2}},
               {"maskdata", doc::Binary{{0, 60, 120, 180, 200, 220, 240, 255}}},
               {"maskresolution", c.stored}});
    const doc::ArtRef group =
        find(fx::appearance(box), [&](doc::ArtRef a) { return noted(a, "QXMX1TextureGroup"); });
    ASSERT_TRUE(group) << c.stored;
    const doc::ArtRef maskArt = m.maskOf(group);
    ASSERT_TRUE(maskArt) << c.stored;
    const doc::ArtRef raster =
        find(maskArt, [&](doc::ArtRef a) { return typeOf(a) == doc::ArtType::Raster; });
    ASSERT_TRUE(raster) << c.stored;
    doc::Model::Record r;
    ASSERT_EQ(m.record(raster, r), 0);
    EXPECT_EQ(r.width, c.width) << c.stored;
    EXPECT_EQ(r.height, c.height) << c.stored;
  }
}

TEST_F(TextureEffect, ALargerTextureIsCutToTheBoxAndPlacedWhereTheWholeOneWouldBe) {
  openBox(true);
  ASSERT_EQ(play("apply-effect BRVGTexture to box\n"), std::vector<std::string>{});
  doc::Model& m = doc::Model::current();
  const doc::ArtRef shown = fx::appearance(box);
  ASSERT_TRUE(shown);
  const doc::ArtRef group =
      find(shown, [&](doc::ArtRef a) { return noted(a, "QXMX1TextureGroup"); });
  ASSERT_TRUE(group);
  std::string name;
  m.artName(group, name);
  EXPECT_EQ(name, "Texture Group");
  EXPECT_EQ(styleOf(group).blendMode, 1);
  // Top to bottom: the stroke copy, the texture group, the box with its fill.
  const doc::ArtRef out = m.parent(group);
  const std::vector<doc::ArtRef> stack = m.children(out);
  ASSERT_EQ(stack.size(), 3u);
  EXPECT_EQ(stack[1], group);
  EXPECT_TRUE(styleOf(stack[0]).stroke.kind != doc::Paint::Kind::None);
  EXPECT_EQ(styleOf(stack[0]).fill.kind, doc::Paint::Kind::None);
  EXPECT_EQ(styleOf(stack[2]).stroke.kind, doc::Paint::Kind::None);
  const doc::ArtRef clip = m.firstChild(group);
  bool clipped = false;
  ASSERT_EQ(m.clipped(clip, clipped), 0);
  EXPECT_TRUE(clipped);
  const std::vector<doc::ArtRef> inClip = m.children(clip);
  ASSERT_EQ(inClip.size(), 2u);
  EXPECT_EQ(typeOf(inClip[0]), doc::ArtType::Path);
  const doc::ArtRef raster = inClip[1];
  ASSERT_EQ(typeOf(raster), doc::ArtType::Raster);
  EXPECT_TRUE(noted(raster, "QXMX1TextureRaster"));
  m.artName(raster, name);
  EXPECT_EQ(name, "Ramp");

  // The box (20 x 10; the drawing's bounds leave strokes out) and the padding of 1 point:
  // 22 x 12 around the centre. The ramp (40 x 20 points at scale 1) centred on it keeps
  // columns 9..30 and rows 4..15.
  doc::Model::Record r;
  ASSERT_EQ(m.record(raster, r), 0);
  ASSERT_EQ(r.width, 22);
  ASSERT_EQ(r.height, 12);
  EXPECT_DOUBLE_EQ(r.matrix.a, 1);
  EXPECT_DOUBLE_EQ(r.matrix.d, 1);
  EXPECT_DOUBLE_EQ(r.matrix.b, 0);
  EXPECT_DOUBLE_EQ(r.matrix.c, 0);
  EXPECT_DOUBLE_EQ(r.matrix.tx, 110 - 20 + 9);
  EXPECT_DOUBLE_EQ(r.matrix.ty, -95 + 10 - 4);
  const std::vector<uint8_t> ramp = rampPixels();
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 22; ++x) {
      const uint8_t* host = r.bitmap->pixel(x, y);
      const uint8_t* want = &ramp[((y + 4) * kRampW + x + 9) * 2];
      ASSERT_EQ(host[0], want[1]) << x << " " << y;  // alpha first
      ASSERT_EQ(host[1], 255 - want[0]) << x << " " << y;  // grey as ink
    }
}

TEST_F(TextureEffect, TilesMeetOnWholeTilesFromTheTextureCentre) {
  openBox(false, "width=\"50\" height=\"30\"");
  ASSERT_EQ(play("apply-effect BRVGTexture to box\n"), std::vector<std::string>{});
  doc::Model& m = doc::Model::current();
  const doc::ArrayRef hash = m.newArray();
  const std::vector<int32_t> digest = sha1(tilePixels());
  for (int i = 0; i < 20; ++i) ASSERT_EQ(m.insertAt(hash, i, digest[static_cast<size_t>(i)]), 0);
  setParams({{"name", std::u16string(u"Tile")},
             {"hash", hash},
             {"centerX", 3.25},
             {"centerY", -1.5},
             {"scale", 0.75}});
  const doc::ArtRef shown = fx::appearance(box);
  const doc::ArtRef raster =
      find(shown, [&](doc::ArtRef a) { return noted(a, "QXMX1TextureRaster"); });
  ASSERT_TRUE(raster);
  doc::Model::Record r;
  ASSERT_EQ(m.record(raster, r), 0);
  // The raster covers the padded box (52 x 32 around the centre (125, -105)).
  const double cx = 125 + 3.25, cy = -105 - 1.5;
  ASSERT_LE(r.matrix.tx, 125 - 26)
      << r.matrix.tx << " " << r.matrix.ty << " " << r.width << " " << r.height;
  EXPECT_GT(r.matrix.tx, 125 - 26 - 0.75);
  EXPECT_GE(r.matrix.ty, -105 + 16);
  EXPECT_LT(r.matrix.ty, -105 + 16 + 0.75);
  EXPECT_GE(r.matrix.tx + r.width * 0.75, 125 + 26);
  EXPECT_LE(r.matrix.ty - r.height * 0.75, -105 - 16);
  // Each pixel shows the tile pixel that the repeated texture puts at its centre.
  const std::vector<uint8_t> tile = tilePixels();
  const double J = kTileW * 0.75, K = kTileH * 0.75;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      const double px = r.matrix.tx + (x + 0.5) * 0.75 - cx;
      const double py = cy - (r.matrix.ty - (y + 0.5) * 0.75);  // down from the centre
      const double fx1 = std::fmod(px + J / 2, J), fy1 = std::fmod(py + K / 2, K);
      const int column = static_cast<int>((fx1 < 0 ? fx1 + J : fx1) / 0.75);
      const int row = static_cast<int>((fy1 < 0 ? fy1 + K : fy1) / 0.75);
      const uint8_t* host = r.bitmap->pixel(x, y);
      const uint8_t* want = &tile[(static_cast<size_t>(row) * kTileW + column) * 4];
      ASSERT_EQ(host[1], want[0]) << x << " " << y;
      ASSERT_EQ(host[2], want[1]) << x << " " << y;
    }
}

TEST_F(TextureEffect, KnockoutCutsTheBoxThroughItsOwnOpacityMask) {
  openBox(false);
  ASSERT_EQ(play("apply-effect BRVGTexture to box\n"), std::vector<std::string>{});
  setParams({{"knockout", true}, {"opacity", 0.5}});
  doc::Model& m = doc::Model::current();
  const doc::ArtRef shown = fx::appearance(box);
  EXPECT_FALSE(find(shown, [&](doc::ArtRef a) { return noted(a, "QXMX1TextureGroup"); }));
  const doc::ArtRef element =
      find(shown, [&](doc::ArtRef a) { return typeOf(a) == doc::ArtType::Path && m.maskOf(a); });
  ASSERT_TRUE(element);
  const doc::ArtRef darken = m.firstChild(m.maskOf(element));
  ASSERT_TRUE(darken);
  EXPECT_EQ(styleOf(darken).blendMode, 8);
  const std::vector<doc::ArtRef> inside = m.children(darken);
  ASSERT_EQ(inside.size(), 2u);
  EXPECT_EQ(typeOf(inside[0]), doc::ArtType::Raster);
  EXPECT_EQ(typeOf(inside[1]), doc::ArtType::Path);  // the white backing, at the bottom
  doc::Model::Record r;
  ASSERT_EQ(m.record(inside[0], r), 0);
  const std::vector<uint8_t> ramp = rampPixels();
  // Alphas times the opacity, truncated: row 0 of the raster is ramp row 4 (10 high + 2).
  EXPECT_EQ(r.bitmap->pixel(0, 0)[0], static_cast<uint8_t>((255 - 4) * 0.5));
  // The white backing runs through the raster's corners: the padded box, 22 x 12 about
  // (110, -95).
  int count = 0;
  ASSERT_EQ(m.segmentCount(inside[1], count), 0);
  ASSERT_EQ(count, 4);
  std::vector<doc::Segment> corners(4);
  ASSERT_EQ(m.segments(inside[1], 0, 4, corners.data()), 0);
  for (const doc::Point q : {doc::Point{99, -89}, {121, -89}, {121, -101}, {99, -101}})
    EXPECT_EQ(std::count_if(corners.begin(), corners.end(),
                            [&](const doc::Segment& s) {
                              return std::abs(s.p.x - q.x) < 1e-9 && std::abs(s.p.y - q.y) < 1e-9;
                            }),
              1)
        << q.x << " " << q.y;
}

TEST_F(TextureEffect, ScalingTheArtScalesARelativePlacementAndOnlyTheScaleOfAnAbsoluteOne) {
  openBox(false);
  ASSERT_EQ(play("apply-effect BRVGTexture to box\n"), std::vector<std::string>{});
  setParams({{"centerX", 4.0}, {"centerY", -2.0}});
  ASSERT_EQ(fx::scaleArt(box, 2), 0);
  EXPECT_EQ(std::get<double>(*param("scale")), 2);
  EXPECT_EQ(std::get<double>(*param("centerX")), 8);
  EXPECT_EQ(std::get<double>(*param("centerY")), -4);
  setParams({{"abspos", true}});
  ASSERT_EQ(fx::scaleArt(box, 2), 0);
  EXPECT_EQ(std::get<double>(*param("scale")), 4);
  EXPECT_EQ(std::get<double>(*param("centerX")), 8);
}

// A hash of other than 20 entries reads as 20 zero bytes (bound to nothing) and a name of
// 70 units as its first 64; editing writes what was read.
TEST_F(TextureEffect, AHashOfTheWrongLengthReadsAsZerosAndALongNameIsCut) {
  const std::vector<int32_t> digest = sha1(rampPixels());
  const std::u16string longName(70, u'n');
  for (int entries : {19, 21}) {
    SCOPED_TRACE(entries);
    openBox(false);
    ASSERT_EQ(play("apply-effect BRVGTexture to box\n"), std::vector<std::string>{});
    doc::Model& m = doc::Model::current();
    const doc::ArrayRef hash = m.newArray();
    for (int i = 0; i < entries; ++i) ASSERT_EQ(m.insertAt(hash, i, digest[size_t(i) % 20]), 0);
    setParams({{"name", longName}, {"hash", hash}});
    ASSERT_EQ(play("edit-effect 1 of box\n"), std::vector<std::string>{});
    const doc::ArrayRef written = std::get<doc::ArrayRef>(*param("hash"));
    int size = 0;
    ASSERT_EQ(m.arraySize(written, size), 0);
    ASSERT_EQ(size, 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(std::get<int32_t>(*m.at(written, i)), 0) << i;
    EXPECT_EQ(std::get<std::u16string>(*param("name")), longName.substr(0, 64));
    ASSERT_EQ(play("close\n"), std::vector<std::string>{});
  }
}

// Without an outline stroke among the post-effects the texture goes first; after an
// outline stroke that is the last post-effect it goes last.
TEST_F(TextureEffect, AddGoesFirstWithoutAnOutlineStrokeAndLastAfterALastOne) {
  ASSERT_EQ(fx::addHostEffect({nullptr, "Adobe Outline Stroke", "Outline Stroke", 1, 0, 0, 0},
                              [](HostLiveEffectGoMessage&) -> HostErr { return 0; }),
            0);
  const struct {
    std::vector<std::string> before, after;
  } cases[] = {
      {{"Adobe Drop Shadow", "Adobe Offset Path"},
       {"BRVGTexture", "Adobe Drop Shadow", "Adobe Offset Path"}},
      {{"Adobe Drop Shadow", "Adobe Outline Stroke"},
       {"Adobe Drop Shadow", "Adobe Outline Stroke", "BRVGTexture"}},
  };
  ASSERT_EQ(play("menu MX Panel Menu Item\n"), std::vector<std::string>{});
  for (const auto& c : cases) {
    openBox(false);
    for (const std::string& effect : c.before)
      ASSERT_EQ(fx::applyEffect(box, effect.c_str(), {}, false), 0) << effect;
    ASSERT_EQ(play("select box\npanel-item Texture | 1 | click\n"), std::vector<std::string>{});
    std::vector<std::string> names;
    for (const fx::Instance& i : fx::instances(box)) names.push_back(i.name);
    EXPECT_EQ(names, c.after);
    ASSERT_EQ(play("close\n"), std::vector<std::string>{});
  }
}

// Add puts the effect after the last outline stroke; Hide, Show and Remove work on the
// selection from the panel's menu, the other effects kept in order.
TEST_F(TextureEffect, ThePanelAddsHidesShowsAndRemoves) {
  openBox(false);
  // The outline stroke's stand-in passes its input on.
  ASSERT_EQ(fx::addHostEffect({nullptr, "Adobe Outline Stroke", "Outline Stroke", 1, 0, 0, 0},
                              [](HostLiveEffectGoMessage&) -> HostErr { return 0; }),
            0);
  for (const char* effect : {"Adobe Drop Shadow", "Adobe Outline Stroke", "Adobe Offset Path"})
    ASSERT_EQ(fx::applyEffect(box, effect, {}, false), 0) << effect;
  ASSERT_EQ(play("menu MX Panel Menu Item\n"
                 "select box\n"
                 "panel-item Texture | 1 | click\n"),
            std::vector<std::string>{});
  auto names = [&] {
    std::vector<std::string> out;
    for (const fx::Instance& i : fx::instances(box)) out.push_back(i.name);
    return out;
  };
  const std::vector<std::string> added = {"Adobe Drop Shadow", "Adobe Outline Stroke",
                                          "BRVGTexture", "Adobe Offset Path"};
  ASSERT_EQ(names(), added);
  // Hide is recorded as its action while the host records; played, it hides again.
  qxhost::actions::setRecording(true);
  ASSERT_EQ(play("flyout Texture | 1\n"), std::vector<std::string>{});
  qxhost::actions::setRecording(false);
  ASSERT_EQ(qxhost::actions::recorded().size(), 1u);
  EXPECT_EQ(qxhost::actions::recorded()[0].event, "brivel_mottlex_hideeffects");
  EXPECT_FALSE(fx::instances(box)[2].visible);
  EXPECT_TRUE(fx::instances(box)[0].visible);
  ASSERT_EQ(play("flyout Texture | 2\n"), std::vector<std::string>{});
  EXPECT_TRUE(fx::instances(box)[2].visible);
  EXPECT_EQ(qxhost::actions::playRecorded(), 0);
  EXPECT_FALSE(fx::instances(box)[2].visible);
  qxhost::actions::clearRecorded();
  ASSERT_EQ(play("flyout Texture | 2\n"), std::vector<std::string>{});
  ASSERT_EQ(play("flyout Texture | 3\n"), std::vector<std::string>{});
  EXPECT_EQ(names(), (std::vector<std::string>{"Adobe Drop Shadow", "Adobe Outline Stroke",
                                               "Adobe Offset Path"}));
}

// A drawing saved with one effect of the given name and hash, then opened again: the
// check of the opened document runs on it.
class OpenedTextures : public TextureEffect {
 protected:
  // The box with one effect of the given name and hash.
  void boxWith(const std::u16string& name, const std::vector<int32_t>& digest) {
    openBox(false);
    ASSERT_EQ(play("apply-effect BRVGTexture to box\n"), std::vector<std::string>{});
    doc::Model& m = doc::Model::current();
    const doc::ArrayRef hash = m.newArray();
    for (int i = 0; i < 20; ++i) ASSERT_EQ(m.insertAt(hash, i, digest[static_cast<size_t>(i)]), 0);
    setParams({{"name", name}, {"hash", hash}});
  }
  void saveAndReopen(const std::string& answers) {
    const fs::path saved = dir.path() / "saved.svg";
    ASSERT_EQ(
        play("save " + saved.string() + "\nclose\n" + answers + "open " + saved.string() + "\n"),
        std::vector<std::string>{});
  }
  void reopenWith(const std::u16string& name, const std::vector<int32_t>& digest,
                  const std::string& answers = "") {
    boxWith(name, digest);
    saveAndReopen(answers);
    box = artNamed("box");
    ASSERT_TRUE(box);
  }
};

TEST_F(OpenedTextures, AnEffectWithTheLibrarysPixelsUnderAnotherNameTakesItsNameSilently) {
  reopenWith(u"Wood", sha1(rampPixels()));
  EXPECT_EQ(std::get<std::u16string>(*param("name")), u"Ramp");
  EXPECT_EQ(qxtest::logCount(host, "Mottlex Missing Textures"), 0);
  EXPECT_EQ(qxtest::logCount(host, "Mottlex Mismatched Textures"), 0);
}

// Art kept only as a symbol's definition is checked as well: its missing texture is
// reported.
TEST_F(OpenedTextures, AMissingTextureInsideASymbolDefinitionIsReported) {
  boxWith(u"Gone", std::vector<int32_t>(20, 7));
  doc::Model& m = doc::Model::current();
  qxhost::color::SymbolRef symbol{};
  ASSERT_EQ(
      qxhost::color::Resources::current().newSymbol(m.currentDocument(), "Boxes", box, symbol), 0);
  ASSERT_EQ(m.disposeArt(box), 0);
  ASSERT_EQ(qxtest::logCount(host, "Mottlex Missing Textures"), 0);
  saveAndReopen("dialog-answer Mottlex Missing Textures | 1 | click\n");
  EXPECT_GE(qxtest::logCount(host, "Mottlex Missing Textures"), 1) << qxtest::logText(host);
  symbol = qxhost::color::Resources::current().symbolByName(m.currentDocument(), "Boxes");
  ASSERT_TRUE(qxhost::color::Resources::current().valid(symbol));
  box = qxhost::color::Resources::current().symbolDefinition(symbol);
  ASSERT_TRUE(box);
  EXPECT_EQ(std::get<std::u16string>(*param("name")), u"Gone");
}

TEST_F(OpenedTextures, AMissingTextureIsReportedAndLeftAsItWas) {
  const fs::path shot = dir.path() / "missing.png";
  reopenWith(u"Gone", std::vector<int32_t>(20, 7),
             "dialog-answer Mottlex Missing Textures | 1 | save " + shot.string() +
                 "\ndialog-answer Mottlex Missing Textures | 1 | click\n");
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_EQ(std::get<std::u16string>(*param("name")), u"Gone");
}

TEST_F(OpenedTextures, ReplaceAllGivesAMismatchedTextureTheLibrarysPixelsAndKeepsItsName) {
  reopenWith(u"ramp", std::vector<int32_t>(20, 7),
             "dialog-answer Mottlex Mismatched Textures | 2 | click\n");
  EXPECT_EQ(std::get<std::u16string>(*param("name")), u"ramp");
  doc::Model& m = doc::Model::current();
  const doc::ArrayRef hash = std::get<doc::ArrayRef>(*param("hash"));
  const std::vector<int32_t> digest = sha1(rampPixels());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(std::get<int32_t>(*m.at(hash, i)), digest[i]) << i;
}

// Selecting an object makes its effect's texture current. One the library lacks leaves
// Add, Replace and Reset off (there is nothing to put on the art) while Remove stays on;
// the next object with a library texture turns them on again.
TEST_F(OpenedTextures, AddReplaceAndResetNeedTheCurrentTextureInTheLibrary) {
  struct Case {
    std::u16string name;
    std::vector<int32_t> digest;
    std::string answers;
    bool found;
  };
  const Case cases[] = {
      {u"Gone", std::vector<int32_t>(20, 7), "dialog-answer Mottlex Missing Textures | 1 | click\n",
       false},
      {u"Ramp", sha1(rampPixels()), "", true},
  };
  auto enabled = [](int id) {
    HWND item = qxtest::childItemWindow(qxtest::panelDialogWindow(u"Texture"), id);
    return item != nullptr && IsWindowEnabled(item) != 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    reopenWith(c.name, c.digest, c.answers);
    ASSERT_EQ(play("select box\n"), std::vector<std::string>{});
    for (int id : {1, 2, 3}) EXPECT_EQ(enabled(id), c.found) << id;
    EXPECT_TRUE(enabled(4));
    ASSERT_EQ(play("close\n"), std::vector<std::string>{});
  }
}

// A selected object whose current effect names a library texture with other pixels: the
// Texture panel shows its mismatch item, whose dialog names the texture. Ignore changes
// nothing; Replace gives the current effect the library's pixels and name; with "Apply to
// all instances" every effect of that name takes the pixels and keeps its name.
TEST_F(OpenedTextures, TheMismatchItemOffersTheLibrarysTextureForOneEffectOrAll) {
  struct Case {
    const char* what;
    std::string answers;
    bool firstFixed, secondFixed;
    std::u16string firstName;
  };
  const std::string dialog = "dialog-answer Texture Mismatch | ";
  const std::string look = dialog + "5 | probe look\n";
  const Case cases[] = {
      {"Ignore", look + dialog + "1 | click\n", false, false, u"ramp"},
      {"Replace", look + dialog + "2 | click\n", true, false, u"Ramp"},
      {"Replace all", look + dialog + "3 | click\n" + dialog + "2 | click\n", true, true, u"ramp"},
  };
  const std::vector<int32_t> stale(20, 7), library = sha1(rampPixels());
  std::u16string message;
  qxhost::ui::setModalProbe("look", [&] {
    HWND d = qxtest::shownThreadWindowTitled(u"Texture Mismatch");
    char16_t text[256] = {};
    GetWindowTextW(qxtest::childItemWindow(d, 5), text, 256);
    message = text;
  });
  doc::Model& m = doc::Model::current();
  auto hashOf = [&](int instance) {
    std::vector<int32_t> out;
    const doc::ArrayRef hash = std::get<doc::ArrayRef>(*param("hash", instance));
    for (int i = 0; i < 20; ++i) out.push_back(std::get<int32_t>(*m.at(hash, i)));
    return out;
  };
  auto mismatchShown = [] {
    HWND item = qxtest::childItemWindow(qxtest::panelDialogWindow(u"Texture"), 20);
    return item != nullptr && IsWindowVisible(item) != 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two effects of the same stale texture on the box.
    boxWith(u"ramp", stale);
    ASSERT_EQ(play("apply-effect BRVGTexture to box\n"), std::vector<std::string>{});
    const std::vector<fx::Instance> list = fx::instances(box);
    ASSERT_EQ(list.size(), 2u);
    const doc::ArrayRef hash = m.newArray();
    for (int i = 0; i < 20; ++i) ASSERT_EQ(m.insertAt(hash, i, stale[static_cast<size_t>(i)]), 0);
    ASSERT_EQ(m.set(list[1].params, "name", std::u16string(u"ramp")), 0);
    ASSERT_EQ(m.set(list[1].params, "hash", hash), 0);
    saveAndReopen("dialog-answer Mottlex Mismatched Textures | 1 | click\n");
    box = artNamed("box");
    ASSERT_TRUE(box);
    // Applying the effect showed the Texture panel.
    ASSERT_EQ(play("select box\n"), std::vector<std::string>{});
    EXPECT_TRUE(mismatchShown());
    message.clear();
    ASSERT_EQ(play(c.answers + "panel-item Texture | 20 | click\n"), std::vector<std::string>{});
    EXPECT_EQ(message,
              u"This texture (ramp) does not match the texture of the same name in your library.");
    EXPECT_EQ(hashOf(0), c.firstFixed ? library : stale);
    EXPECT_EQ(hashOf(1), c.secondFixed ? library : stale);
    EXPECT_EQ(std::get<std::u16string>(*param("name", 0)), c.firstName);
    EXPECT_EQ(std::get<std::u16string>(*param("name", 1)), u"ramp");
    // Once the current effect shows the library's pixels the item is gone.
    EXPECT_EQ(mismatchShown(), !c.firstFixed);
    ASSERT_EQ(play("close\n"), std::vector<std::string>{});
  }
  qxhost::ui::setModalProbe("look", {});
}

// Outlined text comes as three groups of compound paths, the middle one painted: its
// compound paths become one, which gets one texture.
TEST_F(TextureEffect, ThreeGroupsOfCompoundPathsGetOneTextureOverTheMergedMiddleOne) {
  const fs::path drawing = dir.path() / "letters.svg";
  const char* square = "M10 10 L20 10 L20 20 L10 20 Z M12 12 L18 12 L18 18 L12 18 Z";
  const char* other = "M30 10 L40 10 L40 20 L30 20 Z M32 12 L38 12 L38 18 L32 18 Z";
  std::ofstream(drawing)
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
      << "<g id=\"letters\"><g><path d=\"" << square << "\" fill=\"none\"/></g>"
      << "<g><path d=\"" << square << "\" fill=\"#333333\"/><path d=\"" << other
      << "\" fill=\"#333333\"/></g><g><path d=\"" << other << "\" fill=\"none\"/></g></g></svg>\n";
  ASSERT_EQ(play("open " + drawing.string() + "\napply-effect BRVGTexture to letters\n"),
            std::vector<std::string>{});
  box = artNamed("letters");
  const doc::ArtRef shown = fx::appearance(box);
  ASSERT_TRUE(shown);
  doc::Model& m = doc::Model::current();
  std::vector<doc::ArtRef> groups;
  std::function<void(doc::ArtRef)> walk = [&](doc::ArtRef a) {
    if (noted(a, "QXMX1TextureGroup")) groups.push_back(a);
    for (doc::ArtRef c : m.children(a)) walk(c);
  };
  walk(shown);
  ASSERT_EQ(groups.size(), 1u);
  // The texture sits above the merged compound path, which holds all four subpaths.
  const doc::ArtRef below = m.nextSibling(groups[0]);
  ASSERT_TRUE(below);
  EXPECT_EQ(typeOf(below), doc::ArtType::CompoundPath);
  EXPECT_EQ(m.children(below).size(), 4u);
  EXPECT_EQ(m.children(m.parent(below)).size(), 2u);
}

// A gradient mesh in a textured group gets a texture of its own, clipped by the mesh's
// outline: a 2 x 1 mesh over (125, -100)..(145, -90), beside the box, has six boundary
// edges, chained into one closed path through the six grid points on its rim, each step
// one straight edge.
TEST_F(TextureEffect, AMeshInAGroupIsClippedByItsOutline) {
  const fs::path drawing = dir.path() / "group.svg";
  std::ofstream(drawing) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
                            "height=\"400\"><g id=\"g\"><rect id=\"box\" x=\"100\" y=\"90\" "
                            "width=\"20\" height=\"10\" fill=\"#c04040\"/></g></svg>\n";
  ASSERT_EQ(play("open " + drawing.string() + "\n"), std::vector<std::string>{});
  const doc::ArtRef g = artNamed("g");
  ASSERT_TRUE(g);
  const void* p = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(HostArtSuite::kName, HostArtSuite::kVersion, &p), 0);
  const auto* arts = static_cast<const HostArtSuite*>(p);
  ASSERT_EQ(host.basicSuite()->AcquireSuite(HostMeshSuite::kName, HostMeshSuite::kVersion, &p), 0);
  const auto* meshes = static_cast<const HostMeshSuite*>(p);
  HostArtHandle mesh = nullptr;
  ASSERT_EQ(arts->NewArt(11, hostart::kPlaceInsideOnTop, qxhost::color::handleOf<HostArtHandle>(g),
                         &mesh),
            0);
  const HostRealRect area{125, -90, 145, -100};
  HostColor white{};
  white.kind = colorkind::kGray;
  white.c.gray = 0;
  ASSERT_EQ(meshes->InitCartesian(mesh, 2, 1, &area, &white), 0);
  ASSERT_EQ(play("apply-effect BRVGTexture to g\n"), std::vector<std::string>{});

  doc::Model& m = doc::Model::current();
  const doc::ArtRef shown = fx::appearance(artNamed("g"));
  ASSERT_TRUE(shown);
  const doc::ArtRef meshCopy =
      find(shown, [&](doc::ArtRef a) { return typeOf(a) == doc::ArtType::Mesh; });
  ASSERT_TRUE(meshCopy);
  // The texture group directly above the mesh, its clip group holding the outline on top.
  const doc::ArtRef group = m.prevSibling(meshCopy);
  ASSERT_TRUE(group && noted(group, "QXMX1TextureGroup"));
  const doc::ArtRef clip = m.firstChild(group);
  const std::vector<doc::ArtRef> inClip = m.children(clip);
  ASSERT_EQ(inClip.size(), 2u);
  EXPECT_EQ(typeOf(inClip[1]), doc::ArtType::Raster);
  const doc::ArtRef outline = inClip[0];
  ASSERT_EQ(typeOf(outline), doc::ArtType::Path);
  bool closed = false;
  ASSERT_EQ(m.closed(outline, closed), 0);
  EXPECT_TRUE(closed);
  int count = 0;
  ASSERT_EQ(m.segmentCount(outline, count), 0);
  ASSERT_EQ(count, 6);
  std::vector<doc::Segment> segs(6);
  ASSERT_EQ(m.segments(outline, 0, 6, segs.data()), 0);
  const std::vector<doc::Point> rim = {{125, -90},  {135, -90},  {145, -90},
                                       {145, -100}, {135, -100}, {125, -100}};
  for (const doc::Point& q : rim)
    EXPECT_EQ(std::count_if(segs.begin(), segs.end(),
                            [&](const doc::Segment& s) { return s.p.x == q.x && s.p.y == q.y; }),
              1)
        << q.x << " " << q.y;
  for (size_t i = 0; i < segs.size(); ++i) {
    const doc::Segment &a = segs[i], &b = segs[(i + 1) % segs.size()];
    // One grid step along one axis, the handles on the straight edge between.
    EXPECT_EQ(std::abs(a.p.x - b.p.x) + std::abs(a.p.y - b.p.y), 10) << i;
    for (const doc::Point& h : {a.out, b.in}) {
      EXPECT_NEAR((b.p.x - a.p.x) * (h.y - a.p.y) - (b.p.y - a.p.y) * (h.x - a.p.x), 0, 1e-9) << i;
      EXPECT_GE(h.x, std::min(a.p.x, b.p.x) - 1e-9) << i;
      EXPECT_LE(h.x, std::max(a.p.x, b.p.x) + 1e-9) << i;
      EXPECT_GE(h.y, std::min(a.p.y, b.p.y) - 1e-9) << i;
      EXPECT_LE(h.y, std::max(a.p.y, b.p.y) + 1e-9) << i;
    }
  }
  // The box has its own texture too.
  const doc::ArtRef boxCopy = find(shown, [&](doc::ArtRef a) {
    return typeOf(a) == doc::ArtType::Path && m.prevSibling(a) &&
           noted(m.prevSibling(a), "QXMX1TextureGroup");
  });
  EXPECT_TRUE(boxCopy);
}

// A texture whose centre lies far beside the box is cut away whole: the texture group keeps
// its clip group and clip path, and holds no raster. A path without fill gets nothing.
TEST_F(TextureEffect, AFarTextureLeavesOnlyTheClipAndAnUnfilledPathNothing) {
  openBox(false);
  ASSERT_EQ(play("apply-effect BRVGTexture to box\n"), std::vector<std::string>{});
  // Nothing of the texture shows: the host's log says why, once for the one element.
  testing::internal::CaptureStderr();
  setParams({{"centerX", 1000.0}});
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string why = "Mottlex: the texture \"Ramp\" lies wholly beside its art";
  EXPECT_EQ(said.find(why), said.rfind(why)) << said;
  EXPECT_NE(said.find(why), std::string::npos) << said;
  testing::internal::CaptureStderr();
  setParams({{"centerX", 0.0}});
  EXPECT_EQ(testing::internal::GetCapturedStderr().find(why), std::string::npos);
  setParams({{"centerX", 1000.0}});
  doc::Model& m = doc::Model::current();
  doc::ArtRef shown = fx::appearance(box);
  ASSERT_TRUE(shown);
  const doc::ArtRef group =
      find(shown, [&](doc::ArtRef a) { return noted(a, "QXMX1TextureGroup"); });
  ASSERT_TRUE(group);
  const doc::ArtRef clip = m.firstChild(group);
  bool clipped = false;
  ASSERT_EQ(m.clipped(clip, clipped), 0);
  EXPECT_TRUE(clipped);
  const std::vector<doc::ArtRef> inClip = m.children(clip);
  ASSERT_EQ(inClip.size(), 1u);
  EXPECT_EQ(typeOf(inClip[0]), doc::ArtType::Path);
  EXPECT_FALSE(find(shown, [&](doc::ArtRef a) { return typeOf(a) == doc::ArtType::Raster; }));

  const fs::path drawing = dir.path() / "outline.svg";
  std::ofstream(drawing) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
                            "height=\"400\"><rect id=\"line\" x=\"100\" y=\"90\" width=\"20\" "
                            "height=\"10\" fill=\"none\" stroke=\"#000000\"/></svg>\n";
  ASSERT_EQ(play("open " + drawing.string() + "\napply-effect BRVGTexture to line\n"),
            std::vector<std::string>{});
  shown = fx::appearance(artNamed("line"));
  EXPECT_FALSE(shown && find(shown, [&](doc::ArtRef a) {
                 return noted(a, "QXMX1TextureGroup") || typeOf(a) == doc::ArtType::Raster;
               }));
}

// A brush mask over a group of three boxes at 300 ppi (a 959 x 438 grid over their union,
// the stored mask 37 x 23): each box's mask raster is the picture of the whole grid
// resampled and then cut under the box, byte for byte (tolerance 0), placed on the grid.
TEST_F(TextureEffect, EachBoxsMaskIsTheWholeGridsPictureUnderIt) {
  struct Box {
    double x, y, w, h;  // in the drawing, y down
  };
  const Box boxes[] = {{10, 10, 30, 20}, {100, 60, 20, 50}, {200, 5, 40, 40}};
  const fs::path drawing = dir.path() / "boxes.svg";
  {
    std::ofstream svg(drawing);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\"><g id=\"g\">";
    for (const Box& k : boxes)
      svg << "<rect x=\"" << k.x << "\" y=\"" << k.y << "\" width=\"" << k.w << "\" height=\""
          << k.h << "\" fill=\"#c04040\"/>";
    svg << "</g></svg>\n";
  }
  ASSERT_EQ(play("open " + drawing.string() + "\napply-effect BRVGTexture to g\n"),
            std::vector<std::string>{});
  box = artNamed("g");
  ASSERT_TRUE(box);
  constexpr int32_t sw = 37, sh = 23;
  doc::Binary stored;
  for (int32_t i = 0; i < sw * sh; ++i) stored.bytes.push_back(static_cast<uint8_t>(i * 53 % 256));
  setParams(
      {{"maskwidth", sw}, {"maskheight", sh}, {"maskdata", stored}, {"maskresolution", 300.0}});

  // The grid over the union of the boxes (left 10, right 240, top -5, bottom -110).
  const double px = 72.0 / 300, eL = 10, eT = -5;
  const int32_t W = static_cast<int32_t>(std::ceil(230 / px)),
                H = static_cast<int32_t>(std::ceil(105 / px));
  ASSERT_EQ(W, 959);
  ASSERT_EQ(H, 438);
  std::vector<uint8_t> grid(static_cast<size_t>(W) * H);
  mottlex::resampleGray(grid.data(), W, H, stored.bytes.data(), sw, sh);

  doc::Model& m = doc::Model::current();
  std::vector<doc::ArtRef> masks;
  std::function<void(doc::ArtRef)> walk = [&](doc::ArtRef a) {
    if (noted(a, "QXMX1TextureGroup") && m.maskOf(a))
      masks.push_back(
          find(m.maskOf(a), [&](doc::ArtRef r) { return typeOf(r) == doc::ArtType::Raster; }));
    for (doc::ArtRef c : m.children(a)) walk(c);
  };
  walk(fx::appearance(box));
  ASSERT_EQ(masks.size(), 3u);
  for (const Box& k : boxes) {
    const int64_t x0 = static_cast<int64_t>(std::floor((k.x - eL) / px));
    const int64_t x1 = std::min<int64_t>(W, static_cast<int64_t>(std::ceil((k.x + k.w - eL) / px)));
    const int64_t y0 = -static_cast<int64_t>(std::ceil((-k.y - eT) / px));
    const int64_t y1 =
        std::min<int64_t>(H, -static_cast<int64_t>(std::floor((-k.y - k.h - eT) / px)));
    // The raster whose top-left pixel lies on the box's first grid pixel.
    doc::Model::Record r;
    bool matched = false;
    for (doc::ArtRef raster : masks) {
      ASSERT_TRUE(raster);
      ASSERT_EQ(m.record(raster, r), 0);
      if (std::abs(r.matrix.tx - (eL + x0 * px)) < 1e-9 &&
          std::abs(r.matrix.ty - (eT - y0 * px)) < 1e-9) {
        matched = true;
        break;
      }
    }
    ASSERT_TRUE(matched) << k.x;
    ASSERT_EQ(r.width, x1 - x0) << k.x;
    ASSERT_EQ(r.height, y1 - y0) << k.x;
    EXPECT_DOUBLE_EQ(r.matrix.a, px);
    EXPECT_DOUBLE_EQ(r.matrix.d, px);
    for (int64_t y = y0; y < y1; ++y)
      for (int64_t x = x0; x < x1; ++x)
        ASSERT_EQ(r.bitmap->pixel(static_cast<int>(x - x0), static_cast<int>(y - y0))[0],
                  255 - grid[static_cast<size_t>(y * W + x)])  // grey as ink
            << k.x << ": " << x << ", " << y;
  }
}

}  // namespace
