// The QX Color Select tool in TracewiseNeo.aip, driven by gestures in the headless host: the
// view captured as one raster, Alt saving the colour under the cursor as a swatch or a
// global swatch under its name, a plain click painting the colour over white, Shift painting
// the raw colour with its transparency as opacity, the stroke painted while it is the active
// side, and the key hints following the selection.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"
#include "host/CanvasSuites.h"
#include "host/DictionarySuites.h"
#include "host/HostAppSuites.h"
#include "host/MeshSuites.h"
#include "host/RasterSuites.h"
#include "host/TextEngineSuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"

namespace {

constexpr const char* kTool = "QX Color Select Tool";

class ColorSelectModule : public qxtest::TracewiseToolTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  // A square of a flat RGB fill and no stroke, of opacity `opacity`.
  HostArtHandle paintedSquare(double x, double y, double side, std::array<double, 3> rgb,
                              double opacity = 1) {
    HostArtHandle a = newSquare(x, y, side);
    HostPathStyle s{};
    HostBool advanced = 0;
    EXPECT_EQ(styles()->GetPathStyle(a, &s, &advanced), 0);
    s.fillPaint = 1;
    s.fill.color.kind = colorkind::kThree;
    s.fill.color.c.three = {rgb[0], rgb[1], rgb[2]};
    s.strokePaint = 0;
    EXPECT_EQ(styles()->SetPathStyle(a, &s), 0);
    if (opacity != 1) EXPECT_EQ(acquire<HostBlendStyleSuite>()->SetOpacity(a, opacity), 0);
    return a;
  }
  HostPathStyle styleOf(HostArtHandle a) {
    HostPathStyle s{};
    HostBool advanced = 0;
    EXPECT_EQ(styles()->GetPathStyle(a, &s, &advanced), 0);
    return s;
  }
  void selectOnly(HostArtHandle a) {
    EXPECT_EQ(art()->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected), 0);
  }
  std::string text(HostUnicodeString s) {
    char buffer[300] = {};
    size_t length = 0;
    EXPECT_EQ(unicode()->GetUTF8(s, buffer, sizeof buffer, &length), 0);
    return std::string(buffer, length);
  }
  // The document's swatches as (name, colour kind).
  std::vector<std::pair<std::string, int32_t>> swatches() {
    const auto* list = acquire<HostSwatchListSuite>();
    HostSwatchListRef l = nullptr;
    int32_t n = 0;
    EXPECT_EQ(list->GetSwatchList(nullptr, &l), 0);
    list->CountSwatches(l, &n);
    std::vector<std::pair<std::string, int32_t>> out;
    for (int32_t i = 0; i < n; ++i) {
      HostSwatchRef s = nullptr;
      HostUnicodeString name = nullptr;
      HostColor c{};
      list->GetNthSwatch(l, i, &s);
      unicode()->NewFromUTF16(nullptr, 0, &name);
      list->GetSwatchName(s, name);
      list->GetAIColor(s, &c);
      out.emplace_back(text(name), c.kind);
      unicode()->Dispose(name);
    }
    return out;
  }
  std::vector<std::string> customColourNames() {
    const auto* custom = acquire<HostCustomColorSuite>();
    int32_t n = 0;
    custom->CountCustomColors(&n);
    std::vector<std::string> out;
    for (int32_t i = 0; i < n; ++i) {
      HostCustomColorHandle h = nullptr;
      HostUnicodeString name = nullptr;
      custom->GetNthCustomColor(i, &h);
      unicode()->NewFromUTF16(nullptr, 0, &name);
      custom->GetCustomColorName(h, name);
      out.push_back(text(name));
      unicode()->Dispose(name);
    }
    return out;
  }
  // The "Opacity" of the art style's focal fill (1 when it holds none).
  double fillOpacity(HostArtHandle a) {
    const auto* dictionaries = acquire<HostDictionarySuite>();
    HostArtStyleHandle style = nullptr;
    HostDictionaryRef d = nullptr;
    double opacity = 1;
    EXPECT_EQ(acquire<HostArtStyleSuite>()->GetArtStyle(a, &style), 0);
    EXPECT_EQ(dictionaries->CreateDictionary(&d), 0);
    if (acquire<HostBlendStyleSuite>()->GetFocalFillAttrs(style, d) == 0)
      dictionaries->GetRealEntry(d, dictionaries->Key("Opacity"), &opacity);
    acquire<HostCountedObjectSuite>()->Release(d);
    return opacity;
  }
  const HostPathStyleSuite* styles() { return acquire<HostPathStyleSuite>(); }
  const HostUnicodeStringSuite* unicode() {
    return acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  }
};

TEST_F(ColorSelectModule, AltSavesTheSampleAsASwatchAndWithShiftAsAGlobalSwatch) {
  start();
  paintedSquare(0, 0, 100, {1, 0, 0});
  const size_t before = swatches().size();
  ASSERT_TRUE(
      run(kTool, click(50, 50, "alt") + "expect-undo-text Undo QX Color Select Create Swatch\n"))
      << failures;
  std::vector<std::pair<std::string, int32_t>> now = swatches();
  ASSERT_EQ(now.size(), before + 1);
  EXPECT_EQ(now.back(), std::make_pair(std::string("R=255 G=0 B=0"), colorkind::kThree));

  // Global swatches: custom colours under names the host makes unique.
  ASSERT_TRUE(run(kTool, click(50, 50, "alt shift") + click(50, 50, "alt shift") +
                             "expect-undo-text Undo QX Color Select Create Swatch\n"))
      << failures;
  now = swatches();
  ASSERT_EQ(now.size(), before + 3);
  EXPECT_EQ(now[before + 1], std::make_pair(std::string("R=255 G=0 B=0"), colorkind::kCustom));
  EXPECT_EQ(now[before + 2], std::make_pair(std::string("R=255 G=0 B=0 2"), colorkind::kCustom));
  const std::vector<std::string> custom = customColourNames();
  EXPECT_NE(std::find(custom.begin(), custom.end(), "R=255 G=0 B=0 2"), custom.end());

  // Over empty canvas the sample is white.
  ASSERT_TRUE(run(kTool, click(300, 300, "alt"))) << failures;
  EXPECT_EQ(swatches().back().first, "R=255 G=255 B=255");
}

// A host whose document cannot take another swatch: the global swatch's custom colour is made
// first, and must go again when the swatch insert is refused, so that Alt+Shift leaves the
// document's colours and swatches as they were.
HostErr refuseSwatchInsert(HostSwatchListRef, int32_t, HostSwatchRef*) {
  return hosterr::kBadParameter;
}

TEST_F(ColorSelectModule, ARefusedSwatchLeavesNoCustomColourBehind) {
  HostSwatchListSuite refusing = *acquire<HostSwatchListSuite>();
  refusing.InsertNthSwatch = refuseSwatchInsert;
  host.addSuite(HostSwatchListSuite::kName, HostSwatchListSuite::kVersion, &refusing,
                sizeof refusing / sizeof(HostProc));
  start();
  paintedSquare(0, 0, 100, {1, 0, 0});
  const std::vector<std::pair<std::string, int32_t>> swatchesBefore = swatches();
  const std::vector<std::string> coloursBefore = customColourNames();
  ASSERT_TRUE(run(kTool, click(50, 50, "alt shift") + click(50, 50, "alt"))) << failures;
  EXPECT_EQ(customColourNames(), coloursBefore);
  EXPECT_EQ(swatches(), swatchesBefore);
  EXPECT_EQ(qxtest::logCount(host, "custom color suite: new custom color -> 0"), 1);
}

// Half-transparent red (opacity 0.5, which the capture holds as alpha 128): a plain click
// paints it over white, 1 - 128/255 in green and blue; Shift with a selection paints pure red
// and gives the art the sample's opacity, so that the view shows the same pink.
TEST_F(ColorSelectModule, ClicksPaintTheSampleAndShiftKeepsItsTransparency) {
  start();
  paintedSquare(0, 0, 100, {1, 0, 0}, 0.5);
  HostArtHandle target = paintedSquare(200, 200, 100, {1, 1, 1});
  HostArtHandle second = paintedSquare(200, 0, 100, {0, 0, 1});
  selectOnly(target);
  ASSERT_TRUE(run(kTool, click(50, 50) + "expect-undo-text Undo QX Color Select\n")) << failures;
  const HostPathStyle plain = styleOf(target);
  EXPECT_EQ(plain.fill.color.kind, colorkind::kThree);
  EXPECT_EQ(plain.fill.color.c.three.red, 1);
  EXPECT_NEAR(plain.fill.color.c.three.green, 127.0 / 255, 1.0 / 255);
  EXPECT_NEAR(plain.fill.color.c.three.blue, 127.0 / 255, 1.0 / 255);

  art()->SetArtUserAttr(target, hostart::kSelected, 0);
  selectOnly(second);
  auto pink = [](int r, int g, int b) {
    return r > 250 && std::abs(g - 128) <= 3 && std::abs(b - 128) <= 3;
  };
  const int before = countViewPixels(kTool, "", pink);
  const int after = countViewPixels(kTool, click(50, 50, "shift"), pink);
  const HostPathStyle kept = styleOf(second);
  EXPECT_EQ(kept.fill.color.c.three.red, 1);
  EXPECT_EQ(kept.fill.color.c.three.green, 0) << "the raw colour";
  EXPECT_EQ(kept.fill.color.c.three.blue, 0);
  // The second square (100 x 100 points at zoom 1) turned from blue to pink: half opacity.
  EXPECT_GE(after - before, 9000);
}

// Shift with a selection of every kind: a group's members get the opacity in their fills, a
// raster and a text frame their own opacity, a mesh its selected vertices'; all from the
// half-transparent red (alpha 128 in the capture).
TEST_F(ColorSelectModule, ShiftGivesEachKindOfSelectedArtTheSampleOpacity) {
  start();
  paintedSquare(0, 0, 100, {1, 0, 0}, 0.5);
  const double expected = 128.0 / 255, step = 1.0 / 255;
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle first = newSquare(200, 0, 40, group), second = newSquare(260, 0, 40, group);
  for (HostArtHandle a : {first, second}) {
    HostPathStyle st = styleOf(a);
    st.fillPaint = 1;
    st.fill.color.kind = colorkind::kThree;
    st.fill.color.c.three = {1, 1, 1};
    st.strokePaint = 0;
    ASSERT_EQ(styles()->SetPathStyle(a, &st), 0);
  }
  // A raster made from a white square.
  HostArtHandle source = paintedSquare(0, 200, 40, {1, 1, 1});
  const auto* sets = acquire<HostArtSetSuite>();
  HostArtSet set = nullptr;
  ASSERT_EQ(sets->NewArtSet(&set), 0);
  sets->AddArtToArtSet(set, source);
  HostRasterizeSettings rs{};
  rs.type = hostraster::kRasterizeRGB;
  rs.resolution = 72;
  const HostRealRect area{0, 240, 40, 200};
  HostArtHandle raster = nullptr;
  ASSERT_EQ(acquire<HostRasterizeSuite>()->Rasterize(set, &rs, &area, hostart::kPlaceAbove, source,
                                                     &raster, nullptr),
            0);
  sets->DisposeArtSet(&set);
  ASSERT_NE(raster, nullptr);
  art()->DisposeArt(source);
  HostArtHandle text = nullptr;
  ASSERT_EQ(acquire<HostTextFrameSuite>()->NewPointText(hostart::kPlaceAboveAll, nullptr, 0,
                                                        {200, 200}, &text),
            0);
  HostArtHandle mesh = newArt(11);
  const HostRealRect meshArea{300, 350, 350, 300};
  HostColor white{};
  white.kind = colorkind::kThree;
  white.c.three = {1, 1, 1};
  const auto* meshes = acquire<HostMeshSuite>();
  ASSERT_EQ(meshes->InitCartesian(mesh, 1, 1, &meshArea, &white), 0);
  for (HostArtHandle a : {group, raster, text, mesh}) selectOnly(a);

  ASSERT_TRUE(run(kTool, click(50, 50, "shift") + "expect-undo-text Undo QX Color Select\n"))
      << failures;
  EXPECT_NEAR(fillOpacity(first), expected, step);
  EXPECT_NEAR(fillOpacity(second), expected, step);
  const auto* blend = acquire<HostBlendStyleSuite>();
  EXPECT_NEAR(blend->GetOpacity(raster), expected, step);
  EXPECT_NEAR(blend->GetOpacity(text), expected, step);
  const auto* vertices = acquire<HostMeshVertexSuite>();
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 1; ++i) {
      HostMeshVertex v = nullptr;
      double a = 0;
      ASSERT_EQ(meshes->GetVertex(mesh, i, j, &v), 0);
      ASSERT_EQ(vertices->GetOpacity(v, &a), 0);
      EXPECT_NEAR(a, expected, step) << i << ", " << j;
    }
  EXPECT_EQ(blend->GetOpacity(group), 1) << "the group itself keeps its opacity";
}

// A square painted by the tool is sampled in its new colour: the artwork's change captures
// the view again although the same objects are in it.
TEST_F(ColorSelectModule, APaintedSquareIsSampledInItsNewColour) {
  start();
  HostArtHandle white = paintedSquare(200, 200, 100, {1, 1, 1});
  paintedSquare(0, 0, 100, {0, 0, 1});
  selectOnly(white);
  ASSERT_TRUE(run(kTool, click(50, 50))) << failures;
  art()->SetArtUserAttr(white, hostart::kSelected, 0);
  ASSERT_TRUE(run(kTool, "hover 250 250\n" + click(250, 250, "alt"))) << failures;
  EXPECT_EQ(swatches().back().first, "R=0 G=0 B=255");
}

// Another view becoming active captures the view again: art drawn since is sampled.
TEST_F(ColorSelectModule, AnActiveViewChangeSamplesTheViewAgain) {
  start();
  paintedSquare(0, 0, 100, {1, 0, 0});
  ASSERT_TRUE(run(kTool, "hover 50 50\n")) << failures;
  paintedSquare(200, 200, 100, {0, 0, 1});
  ASSERT_TRUE(
      run(kTool, "broadcast AI Document View Style Active View Changed Notifier\nhover 250 250\n" +
                     click(250, 250, "alt")))
      << failures;
  ASSERT_FALSE(swatches().empty());
  EXPECT_EQ(swatches().back().first, "R=0 G=0 B=255");
}

TEST_F(ColorSelectModule, TheStrokeIsPaintedWhileItIsTheActiveSide) {
  start();
  paintedSquare(0, 0, 100, {0, 1, 0});
  HostArtHandle target = paintedSquare(200, 200, 100, {1, 1, 1});
  selectOnly(target);
  ASSERT_TRUE(run(kTool, "paint-focus stroke\n" + click(50, 50) + "paint-focus fill\n"))
      << failures;
  const HostPathStyle s = styleOf(target);
  EXPECT_TRUE(s.strokePaint);
  EXPECT_EQ(s.stroke.color.kind, colorkind::kThree);
  EXPECT_EQ(s.stroke.color.c.three.green, 1);
  EXPECT_EQ(s.stroke.color.c.three.red, 0);
  EXPECT_EQ(s.fill.color.c.three.red, 1) << "the fill stays white";
  EXPECT_EQ(s.fill.color.c.three.blue, 1);
}

// The view is captured when the tool is picked and again only when what it shows changes:
// switching High Resolution Sampling on in the options dialog captures again (Cancel does
// not), and with it on, zooming in past the last capture does, zooming out does not.
TEST_F(ColorSelectModule, TheOptionsAndTheZoomDecideWhenTheViewIsCapturedAgain) {
  start();
  // Around the view's centre, so that it stays in view at every zoom.
  paintedSquare(100, 100, 200, {1, 0, 0});
  auto captures = [this] {
    return qxtest::logCount(host, "Tracewise: rasterize suite: rasterize ->");
  };
  ASSERT_TRUE(run(kTool, "hover 200 200\nhover 210 210\n")) << failures;
  const int picked = captures();
  EXPECT_EQ(picked, 1);
  const std::string dialog = "dialog-answer QX Color Select Preferences | ";
  ASSERT_TRUE(run(kTool, dialog + "5 | click\n" + dialog + "2 | click\ntool-options\n"))
      << failures;
  EXPECT_EQ(captures(), picked) << "Cancel changes nothing";
  ASSERT_TRUE(run(kTool, dialog + "5 | click\n" + dialog + "1 | click\ntool-options\n"))
      << failures;
  EXPECT_EQ(captures(), picked + 1) << "the sampling changed";
  struct Step {
    const char* zoom;
    int added;
  } steps[] = {{"zoom 4\n", 1}, {"zoom 2\n", 0}, {"zoom 4\n", 0}, {"zoom 8\n", 1}};
  for (const Step& z : steps) {
    const int before = captures();
    ASSERT_TRUE(run(kTool, std::string(z.zoom) + "hover 200 200\n")) << failures;
    EXPECT_EQ(captures() - before, z.added) << z.zoom;
  }
  host.shutdownAll();
  HostBool highRes = 0;
  ASSERT_EQ(preferences()->GetBooleanPreference("Tracewise", "CSHighResSampling", &highRes), 0);
  EXPECT_TRUE(highRes);
}

// The "created" message shows in the view's yellow banner for 13 ticks of the fifth-second
// timer (13 x 12 host ticks); the global swatch's message is the longer text, so its banner
// is the wider one.
TEST_F(ColorSelectModule, TheCreatedMessageShowsForThirteenFifthsOfASecond) {
  start();
  paintedSquare(0, 0, 100, {1, 0, 0});
  auto banner = [](int r, int g, int b) { return r > 240 && g > 240 && b > 40 && b < 120; };
  EXPECT_EQ(countViewPixels(kTool, "", banner), 0);
  const int plain = countViewPixels(kTool, click(50, 50, "alt"), banner);
  EXPECT_GT(plain, 200);
  // The module's notice that the core plug-in is missing comes on the way; it is answered.
  EXPECT_GT(countViewPixels(kTool, "dialog-answer QX core plug-in missing | 1 | click\nticks 120\n",
                            banner),
            200)
      << "still shown after 10 ticks";
  EXPECT_EQ(countViewPixels(kTool, "ticks 48\n", banner), 0) << "gone after 14";
  const int global = countViewPixels(kTool, click(50, 50, "alt shift"), banner);
  EXPECT_GT(global, plain + 100);
}

// One press of D during a drag switches the preview once however long it is held; the
// setting is stored at shut-down. The preview's setting after a drag with `keys`.
class ColorSelectPreviewKey : public ColorSelectModule {
 protected:
  bool previewAfter(const std::string& keys) {
    setFlag("CSDisplayPreview", true);
    start();
    paintedSquare(0, 0, 100, {1, 0, 0});
    EXPECT_TRUE(run(kTool, "hover 50 50\npress 50 50\n" + keys + "release 75 75\n")) << failures;
    host.shutdownAll();
    HostBool preview = 1;
    EXPECT_EQ(preferences()->GetBooleanPreference("Tracewise", "CSDisplayPreview", &preview), 0);
    return preview != 0;
  }
};

TEST_F(ColorSelectPreviewKey, HeldForSeveralDragStepsItSwitchesOnce) {
  // Two drag events with D down: switched by the first only.
  EXPECT_FALSE(
      previewAfter("key d down\ndrag-to 60 60 steps 2\nkey d up\ndrag-to 70 70 steps 1\n"));
}

TEST_F(ColorSelectPreviewKey, PressedTwiceItSwitchesTwice) {
  EXPECT_TRUE(
      previewAfter("key d down\ndrag-to 60 60 steps 1\nkey d up\ndrag-to 65 65 steps 1\n"
                   "key d down\ndrag-to 70 70 steps 1\nkey d up\ndrag-to 75 75 steps 1\n"));
}

TEST_F(ColorSelectModule, KeyHintsFollowTheSelection) {
  start();
  HostArtHandle a = paintedSquare(0, 0, 100, {1, 0, 0});
  std::vector<std::pair<int, int>> hints;
  watchKeyHints(hints);
  ASSERT_TRUE(run(kTool, "hover 50 50\n")) << failures;
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back(), std::make_pair(44, 1));
  selectOnly(a);
  ASSERT_TRUE(run(kTool, "press 50 50\nrelease 50 50\n")) << failures;
  EXPECT_EQ(hints.back(), std::make_pair(44, 2));
}

}  // namespace
