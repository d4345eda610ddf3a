// The Texture tool of Mottlex.aip in the headless host: a box with the texture effect
// targeted, the tool's gestures on its editor (moved, scaled by a corner, turned by the
// ring, a blend mode picked from the list, the autocover button), each edit one named undo
// step; Escape dropping a drag; a second object's centre dot activating it and the bracket
// keys stepping through its effects.
#include <gtest/gtest.h>

#include <qxwin_test.h>
#include <windows.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <lodepng.h>

#include "ScenarioPlay.h"
#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "TempFolder.h"
#include "qxhost/Annotation.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Commands.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Gestures.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"
#include "ArtNamed.h"

namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;
namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;

class TextureTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 40 x 20 grey texture.
    const fs::path textures = appData.path() / "Brivel Graphics" / "Mottlex" / "Textures";
    fs::create_directories(textures);
    std::vector<uint8_t> pixels;
    for (unsigned i = 0; i < 40 * 20; ++i) {
      pixels.push_back(static_cast<uint8_t>(i * 7));
      pixels.push_back(255);
    }
    std::vector<uint8_t> png;
    ASSERT_EQ(lodepng::encode(png, pixels, 40, 20, LCT_GREY_ALPHA), 0u);
    std::ofstream(textures / "Ramp.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A 20 x 30 one, third in the panel's list (names in caseless order, the samples too).
    pixels.assign(20 * 30 * 2, 200);
    png.clear();
    ASSERT_EQ(lodepng::encode(png, pixels, 20, 30, LCT_GREY_ALPHA), 0u);
    std::ofstream(textures / "Dots.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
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
    return qxtest::playModuleScenario(host, lines, true);
  }
  // Boxes of 20 x 10 points: "box" with its centre at (110, -95) (y up), "far" at
  // (410, -95); each with `effects` texture effects that do not cover automatically.
  void openBoxes(int effects) {
    const fs::path drawing = dir.path() / "boxes.svg";
    std::ofstream(drawing)
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\">"
           "<rect id=\"box\" x=\"100\" y=\"90\" width=\"20\" height=\"10\" fill=\"#c04040\"/>"
           "<rect id=\"far\" x=\"400\" y=\"90\" width=\"20\" height=\"10\" fill=\"#4040c0\"/>"
           "</svg>\n";
    ASSERT_EQ(play("open " + drawing.string() + "\nzoom 1\n"), std::vector<std::string>{});
    box = artNamed("box");
    far = artNamed("far");
    ASSERT_TRUE(box && far);
    for (doc::ArtRef art : {box, far})
      for (int i = 0; i < effects; ++i) {
        ASSERT_EQ(
            play(std::string("apply-effect BRVGTexture to ") + (art == box ? "box" : "far") + "\n"),
            std::vector<std::string>{});
        std::vector<fx::Instance> list = fx::instances(art);
        ASSERT_EQ(doc::Model::current().set(list.back().params, "autocover", false), 0);
        ASSERT_EQ(fx::setInstances(art, list), 0);
      }
  }
  static doc::ArtRef artNamed(const std::string& name) { return qxtest::artNamed(name); }
  double real(doc::ArtRef art, const std::string& key, int instance = 0) {
    const std::vector<fx::Instance> list = fx::instances(art);
    if (static_cast<size_t>(instance) >= list.size()) return std::nan("");
    const doc::Value* v =
        doc::Model::current().get(list[static_cast<size_t>(instance)].params, key);
    return v != nullptr ? std::get<double>(*v) : std::nan("");
  }
  int32_t integer(doc::ArtRef art, const std::string& key, int instance = 0) {
    const doc::Value* v =
        doc::Model::current().get(fx::instances(art)[static_cast<size_t>(instance)].params, key);
    return v != nullptr ? std::get<int32_t>(*v) : -1;
  }
  std::u16string text(doc::ArtRef art, const std::string& key, int instance = 0) {
    const std::vector<fx::Instance> list = fx::instances(art);
    if (static_cast<size_t>(instance) >= list.size()) return u"?";
    const doc::Value* v =
        doc::Model::current().get(list[static_cast<size_t>(instance)].params, key);
    return v != nullptr ? std::get<std::u16string>(*v) : u"";
  }
  bool flag(doc::ArtRef art, const std::string& key, int instance = 0) {
    const doc::Value* v =
        doc::Model::current().get(fx::instances(art)[static_cast<size_t>(instance)].params, key);
    return v != nullptr && std::get<bool>(*v);
  }

  qxtest::OwnAppData appData;
  qxtest::TempFolder dir{"mottlex-tool"};
  qxhost::Host host;
  qxhost::Module* module = nullptr;
  doc::ArtRef box{}, far{};
};

// The texture (40 x 20 at scale 1) lies over the box's centre (110, -95): its corners are
// (90, -85), (130, -85), (130, -105) and (90, -105).
TEST_F(TextureTool, EditsOnTheCanvasAreNamedUndoSteps) {
  openBoxes(1);
  ASSERT_EQ(play("select box\ntool TextureTool\n"
                 // The body moved 30 points right.
                 "hover 121 -96\npress 121 -96\ndrag 131 -96\ndrag 151 -96\nrelease 151 -96\n"
                 "expect-undo-text Undo Change Texture Position\n"),
            std::vector<std::string>{});
  EXPECT_DOUBLE_EQ(real(box, "centerX"), 30);
  EXPECT_DOUBLE_EQ(real(box, "centerY"), 0);
  // The top-left corner (now at (120, -85)) twice as far from the bottom-right one: scale
  // 2, the bottom-right corner (160, -105) fixed, so the centre is at (120, -85).
  ASSERT_EQ(play("press 120 -85\ndrag 100 -75\ndrag 80 -65\nrelease 80 -65\n"
                 "expect-undo-text Undo Change Texture Scaling\n"),
            std::vector<std::string>{});
  EXPECT_NEAR(real(box, "scale"), 2, 1e-12);
  EXPECT_NEAR(real(box, "centerX"), 10, 1e-9);
  EXPECT_NEAR(real(box, "centerY"), 10, 1e-9);
  // The ring 136 points east of the art's centre turned a quarter: the texture's centre
  // goes a quarter turn around the box's.
  ASSERT_EQ(play("press 246 -95\ndrag 200 0\ndrag 110 41\nrelease 110 41\n"
                 "expect-undo-text Undo Change Texture Rotation\n"),
            std::vector<std::string>{});
  EXPECT_NEAR(real(box, "rotation"), kPi / 2, 1e-12);
  EXPECT_NEAR(real(box, "centerX"), -10, 1e-9);
  EXPECT_NEAR(real(box, "centerY"), 10, 1e-9);
}

TEST_F(TextureTool, EscapeDropsTheDragAndAClickedListPicksItsRow) {
  openBoxes(1);
  ASSERT_EQ(play("select box\ntool TextureTool\n"
                 "press 121 -96\ndrag 131 -96\nkey escape down\ndrag 141 -96\nkey escape up\n"
                 "release 141 -96\n"),
            std::vector<std::string>{});
  EXPECT_DOUBLE_EQ(real(box, "centerX"), 0);
  // The blend-mode list 54 points west of the centre: a click opens it, a click on its
  // third row (12 points a row below the frame's bottom, 6 below the anchor) picks Screen.
  ASSERT_EQ(play("press 56 -95\nrelease 56 -95\npress 56 -132\nrelease 56 -132\n"
                 "expect-undo-text Undo Change Texture Blend Mode\n"),
            std::vector<std::string>{});
  EXPECT_EQ(integer(box, "mode"), 2);
  // The autocover button (60 points at -80 degrees) pressed and released outside: nothing.
  const double a = -80 * kPi / 180;
  const std::string button =
      std::to_string(110 + 60 * std::cos(a)) + " " + std::to_string(-95 + 60 * std::sin(a));
  ASSERT_EQ(play("press " + button +
                 "\ndrag 300 -300\nrelease 300 -300\n"
                 "expect-undo-text Undo Change Texture Blend Mode\n"
                 "press " +
                 button + "\nrelease " + button +
                 "\n"
                 "expect-undo-text Undo Enable Texture Autocover\n"),
            std::vector<std::string>{});
  EXPECT_TRUE(flag(box, "autocover"));
}

TEST_F(TextureTool, ACentreDotActivatesItsTargetAndTheBracketKeysStepItsEffects) {
  openBoxes(2);
  ASSERT_EQ(play("select box\n"), std::vector<std::string>{});
  ASSERT_EQ(doc::Model::current().setUserAttrs(far, doc::attr::kSelected, doc::attr::kSelected), 0);
  ASSERT_EQ(play("tool OpacityBrushTool\ntool TextureTool\n"
                 // The far box's centre dot: it becomes active and nothing changes.
                 "press 410 -95\nrelease 410 -95\n"),
            std::vector<std::string>{});
  for (int i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(real(box, "centerX", i), 0);
    EXPECT_DOUBLE_EQ(real(far, "centerX", i), 0);
  }
  // "]" goes to the far box's second effect, which a drag of the body moves.
  ASSERT_EQ(play("key ]\npress 421 -96\ndrag 431 -96\nrelease 431 -96\n"),
            std::vector<std::string>{});
  EXPECT_DOUBLE_EQ(real(far, "centerX", 1), 10);
  EXPECT_DOUBLE_EQ(real(far, "centerX", 0), 0);
  // "]" again wraps around to the first.
  ASSERT_EQ(play("key ]\npress 421 -96\ndrag 426 -96\nrelease 426 -96\n"),
            std::vector<std::string>{});
  EXPECT_DOUBLE_EQ(real(far, "centerX", 0), 5);
  EXPECT_DOUBLE_EQ(real(box, "centerX", 0), 0);
}

// A second click on a handle without a move opens its value dialog: 144 ppi in the scale
// dialog is 72 / 144 = 50 %, and the corner's anchor stays. Moving the cursor between the
// clicks disarms it.
TEST_F(TextureTool, ASecondClickOpensTheValueDialog) {
  openBoxes(1);
  ASSERT_EQ(play("select box\ntool TextureTool\n"
                 "hover 90 -85\npress 90 -85\nrelease 90 -85\nhover 91 -85\n"
                 "press 90 -85\nrelease 90 -85\n"),
            std::vector<std::string>{});
  EXPECT_DOUBLE_EQ(real(box, "scale"), 1);
  // The last click armed it: the next one opens the dialog.
  ASSERT_EQ(play("dialog-answer Texture | 6 | text 144\n"
                 "dialog-answer Texture | 1 | click\n"
                 "press 90 -85\nrelease 90 -85\n"
                 "expect-undo-text Undo Change Texture Scaling\n"),
            std::vector<std::string>{});
  EXPECT_DOUBLE_EQ(real(box, "scale"), 0.5);
  // The bottom-right corner (130, -105) stays: the centre is halfway to it from the
  // top-left (90, -85).
  EXPECT_DOUBLE_EQ(real(box, "centerX"), 10);
  EXPECT_DOUBLE_EQ(real(box, "centerY"), -5);
}

// The preferences dialog from the tool's options: 150 % stores 1.5 as the default scale, a
// colour picked for the swatch switches the background to "Specific color:", a larger
// padding places the covering texture again and a smaller one does not.
TEST_F(TextureTool, PreferencesDialogStoresItsValuesAndPlacesAgainOnALargerPadding) {
  openBoxes(1);
  std::vector<fx::Instance> list = fx::instances(box);
  ASSERT_EQ(doc::Model::current().set(list[0].params, "autocover", true), 0);
  ASSERT_EQ(fx::setInstances(box, list), 0);
  HostColor green{};
  green.kind = colorkind::kThree;
  green.c.three = {0, 1, 0};
  qxhost::color::Resources::current().setPickerAnswers({green});
  ASSERT_EQ(play("select box\ntool TextureTool\n"
                 "dialog-answer Texture Preferences | 10 | text 150\n"
                 "dialog-answer Texture Preferences | 23 | click\n"
                 "dialog-answer Texture Preferences | 14 | text 10\n"
                 "dialog-answer Texture Preferences | 1 | save " +
                 (dir.path() / "preferences.png").string() +
                 "\n"
                 "dialog-answer Texture Preferences | 1 | click\n"
                 "tool-options\n"),
            std::vector<std::string>{});
  // The 40 x 20 texture over the 20 x 10 box padded by 10 on every side must reach 30
  // points high: it grew.
  const double grown = real(box, "scale");
  EXPECT_GT(grown, 1);
  ASSERT_EQ(play("dialog-answer Texture Preferences | 14 | text 5\n"
                 "dialog-answer Texture Preferences | 1 | click\n"
                 "tool-options\n"),
            std::vector<std::string>{});
  EXPECT_EQ(real(box, "scale"), grown);
  // A resolution of 2400 is held to 1200, the range the next start reads.
  ASSERT_EQ(play("dialog-answer Texture Preferences | 14 | text 20\n"
                 "dialog-answer Texture Preferences | 18 | text 2400\n"
                 "dialog-answer Texture Preferences | 1 | click\n"
                 "tool-options\n"),
            std::vector<std::string>{});
  EXPECT_GT(real(box, "scale"), grown);
  EXPECT_TRUE(fs::exists(dir.path() / "preferences.png"));
  const void* p = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p),
            0);
  const auto* prefs = static_cast<const HostPreferenceSuite*>(p);
  host.shutdownAll();
  double scale = 0, padding = 0;
  HostBool grid = 1;
  prefs->GetRealPreference("Mottlex", "MXDefaultScale", &scale);
  prefs->GetRealPreference("Mottlex", "MXPaddingValue", &padding);
  prefs->GetBooleanPreference("Mottlex", "MXBackgroundUseTG", &grid);
  int32_t resolution = 0;
  prefs->GetIntegerPreference("Mottlex", "MXDownsampleValue", &resolution);
  EXPECT_EQ(resolution, 1200);
  EXPECT_DOUBLE_EQ(scale, 1.5);
  EXPECT_DOUBLE_EQ(padding, 20);
  EXPECT_EQ(grid, 0);
}

// The tool shows the guides while it is selected; shutting down with it selected gives the
// user's setting back.
TEST_F(TextureTool, TheGuidesSettingComesBackAtShutDown) {
  const void* p = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p),
            0);
  const auto* prefs = static_cast<const HostPreferenceSuite*>(p);
  auto guides = [prefs] {
    HostBool on = 2;
    prefs->GetBooleanPreference(nullptr, "smartGuides/showToolGuides", &on);
    return on;
  };
  ASSERT_EQ(prefs->PutBooleanPreference(nullptr, "smartGuides/showToolGuides", 0), 0);
  openBoxes(1);
  ASSERT_EQ(play("select box\ntool OpacityBrushTool\ntool TextureTool\n"),
            std::vector<std::string>{});
  EXPECT_EQ(guides(), 1);
  host.shutdownAll();
  EXPECT_EQ(guides(), 0);
}

}  // namespace

namespace {

// With nothing selected the tool selects for itself: a click selects the object under it
// (a group member brings its whole group, every leaf selected too), a marquee every
// object it touches; a marquee over empty paper selects nothing.
TEST_F(TextureTool, WithoutTargetsAClickOrAMarqueeSelects) {
  const fs::path drawing = dir.path() / "pieces.svg";
  std::ofstream(drawing)
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\">"
         "<rect id=\"box\" x=\"100\" y=\"90\" width=\"20\" height=\"10\" fill=\"#c04040\"/>"
         "<g id=\"pair\"><rect id=\"a\" x=\"200\" y=\"90\" width=\"20\" height=\"10\"/>"
         "<rect id=\"b\" x=\"240\" y=\"90\" width=\"20\" height=\"10\"/></g>"
         "<rect id=\"far\" x=\"400\" y=\"90\" width=\"20\" height=\"10\" fill=\"#4040c0\"/>"
         "</svg>\n";
  ASSERT_EQ(play("open " + drawing.string() + "\nzoom 1\ntool TextureTool\n"),
            std::vector<std::string>{});
  doc::Model& m = doc::Model::current();
  auto selected = [&] {
    std::vector<std::string> out;
    for (const char* name : {"box", "pair", "a", "b", "far"}) {
      uint32_t on = 0;
      if (m.userAttrs(artNamed(name), doc::attr::kSelected, on) == 0 && on != 0)
        out.push_back(name);
    }
    return out;
  };
  struct Case {
    const char* what;
    std::string gesture;
    std::vector<std::string> selected;
  };
  const Case cases[] = {
      {"a click on the box", "press 110 -95\nrelease 110 -95\n", {"box"}},
      {"a click on a group member", "press 250 -95\nrelease 250 -95\n", {"pair", "a", "b"}},
      {"a marquee over the box's edge and one member",
       "press 115 -50\ndrag 160 -80\ndrag 205 -120\nrelease 205 -120\n",
       {"box", "pair", "a", "b"}},
      {"a marquee over empty paper", "press 300 -50\ndrag 350 -80\nrelease 350 -80\n", {}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(play("deselect\n"), std::vector<std::string>{});
    ASSERT_EQ(play(c.gesture), std::vector<std::string>{}) << c.what;
    EXPECT_EQ(selected(), c.selected) << c.what;
  }
}

}  // namespace

// The panel's buttons act on the tool's active target. Replace gives its current effect the
// panel's texture (the second effect stays current through the rebuild that follows);
// Reset puts back the placement of a new texture (one effect, or with Alt all); Remove
// takes out the current effect, or with Alt all of them; each one named undo step.
TEST_F(TextureTool, ThePanelReplacesResetsAndRemovesTheActiveTargetsTextures) {
  openBoxes(3);
  ASSERT_EQ(play("select box\ntool TextureTool\n"
                 // The second effect moved 10 and turned by its value dialog's twin: a drag.
                 "key ]\npress 121 -96\ndrag 131 -96\nrelease 131 -96\n"
                 "panel-item Texture | 16 | entry 3\n"
                 "panel-item Texture | 2 | click\n"
                 "expect-undo-text Undo Replace Texture\n"),
            std::vector<std::string>{});
  EXPECT_EQ(text(box, "name", 0), u"Ramp");
  EXPECT_EQ(text(box, "name", 1), u"Dots");
  EXPECT_EQ(text(box, "name", 2), u"Ramp");
  EXPECT_DOUBLE_EQ(real(box, "centerX", 1), 10);
  // Selecting the tool again rebuilds the targets; the replaced effect is still the one
  // edited (the panel's record before it was the old one, which no effect holds now).
  ASSERT_EQ(play("tool OpacityBrushTool\ntool TextureTool\n"
                 // Dots (20 x 30) lies centred 10 right of the box: (121, -95) is inside
                 // its body, more than 8 from every edge.
                 "press 121 -95\ndrag 126 -95\nrelease 126 -95\n"),
            std::vector<std::string>{});
  EXPECT_DOUBLE_EQ(real(box, "centerX", 1), 15);
  EXPECT_DOUBLE_EQ(real(box, "centerX", 0), 0);
  // Every effect moved, scaled, turned and faded; Reset without Alt puts back only the
  // current one: the rebuild finds no effect holding the panel's record (the one last
  // dragged), so the first is current, and "]" makes it the second.
  const auto disturb = [&] {
    std::vector<fx::Instance> list = fx::instances(box);
    doc::Model& m = doc::Model::current();
    for (fx::Instance& in : list) {
      ASSERT_EQ(m.set(in.params, "centerX", 7.0), 0);
      ASSERT_EQ(m.set(in.params, "scale", 3.0), 0);
      ASSERT_EQ(m.set(in.params, "rotation", 1.0), 0);
      ASSERT_EQ(m.set(in.params, "opacity", 0.5), 0);
    }
    ASSERT_EQ(fx::setInstances(box, list), 0);
  };
  disturb();
  ASSERT_EQ(play("tool OpacityBrushTool\ntool TextureTool\nkey ]\n"
                 "panel-item Texture | 3 | click\n"
                 "expect-undo-text Undo Reset Texture\n"),
            std::vector<std::string>{});
  // The placement of a new texture: centre 0, rotation 0, opacity 1, autocover on
  // ("MXDefaultAC"), scale "MXDefaultScale" 1 unless the cover needs more: Ramp (40 x 20)
  // covers the padded box (22 x 12) at 1; Dots, 20 wide, needs 22 / 20.
  const auto isReset = [&](int i, double scale) {
    return real(box, "centerX", i) == 0 && real(box, "centerY", i) == 0 &&
           std::abs(real(box, "scale", i) - scale) < 1e-12 && real(box, "rotation", i) == 0 &&
           real(box, "opacity", i) == 1 && flag(box, "autocover", i);
  };
  EXPECT_FALSE(isReset(0, 1));
  EXPECT_TRUE(isReset(1, 1.1));
  EXPECT_FALSE(isReset(2, 1));
  EXPECT_EQ(text(box, "name", 1), u"Dots");  // the texture is kept
  disturb();
  ASSERT_EQ(play("tool OpacityBrushTool\ntool TextureTool\n"
                 "panel-item Texture | 3 | click alt\n"),
            std::vector<std::string>{});
  EXPECT_TRUE(isReset(0, 1));
  EXPECT_TRUE(isReset(1, 1.1));
  EXPECT_TRUE(isReset(2, 1));
  // Remove: the current effect, then with Alt the rest; the other box keeps its own.
  ASSERT_EQ(play("panel-item Texture | 4 | click\n"
                 "expect-undo-text Undo Remove Texture\n"),
            std::vector<std::string>{});
  EXPECT_EQ(fx::instances(box).size(), 2u);
  ASSERT_EQ(play("panel-item Texture | 4 | click alt\n"
                 "expect-undo-text Undo Remove Texture\n"),
            std::vector<std::string>{});
  EXPECT_EQ(fx::instances(box).size(), 0u);
  EXPECT_EQ(fx::instances(far).size(), 3u);
  ASSERT_EQ(play("undo\n"), std::vector<std::string>{});
  EXPECT_EQ(fx::instances(box).size(), 2u);
}

// The centre's status shows distances as a number field in the document's ruler units
// does: 30 points right is 30 / 72 * 25.4 = 10.583 mm (three decimals, zeros dropped), 7.5
// points down 2.646 mm; in inches 0.4167 and 0.1042 (four decimals).
TEST_F(TextureTool, TheCentreStatusShowsDistancesInTheRulerUnits) {
  openBoxes(1);
  std::vector<fx::Instance> list = fx::instances(box);
  ASSERT_EQ(doc::Model::current().set(list[0].params, "centerX", 30.0), 0);
  ASSERT_EQ(doc::Model::current().set(list[0].params, "centerY", -7.5), 0);
  ASSERT_EQ(fx::setInstances(box, list), 0);
  doc::Model& m = doc::Model::current();
  const struct {
    int16_t units;
    std::string text;
  } cases[] = {{5, "Center Offset: 10.583 mm, -2.646 mm"},
               {1, "Center Offset: 0.4167 in, -0.1042 in"}};
  for (const auto& c : cases) {
    ASSERT_EQ(m.setRulerUnits(m.currentDocument(), c.units), 0);
    // The texture's body around (140, -102.5), more than 8 from its edges.
    ASSERT_EQ(play("select box\ntool OpacityBrushTool\ntool TextureTool\nhover 141 -102\n"),
              std::vector<std::string>{});
    qxhost::annotation::clearDrawnTexts();
    ASSERT_EQ(play("invalidate 0 -400 600 400\ndraw\n"), std::vector<std::string>{});
    std::vector<std::string> shown;
    for (const auto& t : qxhost::annotation::drawnTexts())
      if (t.text.rfind("Center", 0) == 0) shown.push_back(t.text);
    EXPECT_EQ(shown, std::vector<std::string>{c.text}) << c.units;
  }
}

// The annotation colour popup shows a swatch of the chosen colour on its face: the dialog's
// picture holds a 12 x 12 square of blue (16-bit (0, 32768, 65535), each / 257 on screen:
// (0, 127, 255)) once "Blue" is chosen, and none of it with "Red" (whose square is
// (255, 0, 0)).
TEST_F(TextureTool, TheAnnotationColourPopupShowsASwatch) {
  openBoxes(1);
  const auto count = [](const fs::path& png, unsigned r, unsigned g, unsigned b) {
    std::vector<uint8_t> rgba;
    unsigned w = 0, h = 0;
    EXPECT_EQ(lodepng::decode(rgba, w, h, png.string()), 0u);
    size_t n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
      n += rgba[i] == r && rgba[i + 1] == g && rgba[i + 2] == b ? 1 : 0;
    return n;
  };
  const fs::path red = dir.path() / "red.png", blue = dir.path() / "blue.png";
  ASSERT_EQ(play("select box\ntool TextureTool\n"
                 "dialog-answer Texture Preferences | 1 | save " +
                 red.string() +
                 "\ndialog-answer Texture Preferences | 2 | click\ntool-options\n"
                 "dialog-answer Texture Preferences | 6 | entry 2\n"
                 "dialog-answer Texture Preferences | 1 | save " +
                 blue.string() + "\ndialog-answer Texture Preferences | 2 | click\ntool-options\n"),
            std::vector<std::string>{});
  EXPECT_EQ(count(red, 255, 0, 0), 144u);
  EXPECT_EQ(count(red, 0, 127, 255), 0u);
  EXPECT_EQ(count(blue, 0, 127, 255), 144u);
}

// Replace on a covering effect re-covers the box with the new texture (Dots, 20 wide, needs
// 22 / 20 = 1.1), so the effect no longer holds the record the panel showed. Pressed while
// another tool is current, Replace makes the Texture tool current, whose targets are built
// again at once: the replaced effect is still the current one, and Remove removes it, not
// the first.
TEST_F(TextureTool, TheReplacedEffectStaysCurrentAfterItsCoverChanged) {
  openBoxes(2);
  std::vector<fx::Instance> list = fx::instances(box);
  ASSERT_EQ(doc::Model::current().set(list[1].params, "autocover", true), 0);
  ASSERT_EQ(fx::setInstances(box, list), 0);
  ASSERT_EQ(play("select box\ntool TextureTool\nkey ]\ntool OpacityBrushTool\n"
                 "panel-item Texture | 16 | entry 3\n"
                 "panel-item Texture | 2 | click\n"),
            std::vector<std::string>{});
  ASSERT_EQ(text(box, "name", 1), u"Dots");
  EXPECT_NEAR(real(box, "scale", 1), 1.1, 1e-12);
  ASSERT_EQ(play("panel-item Texture | 4 | click\n"
                 "expect-undo-text Undo Remove Texture\n"),
            std::vector<std::string>{});
  ASSERT_EQ(fx::instances(box).size(), 1u);
  EXPECT_EQ(text(box, "name", 0), u"Ramp");
}

// An expanded texture effect: selecting its raster takes the raster's note away and, with
// "Downsample Textures After Expand" on at 150 ppi, puts a 150 ppi copy in its place (the
// texture at scale 0.24 is 72 / 0.24 = 300 ppi; a pixel of the copy is 72 / 150 = 0.48
// points). The texture group keeps its note until it is selected.
TEST_F(TextureTool, ASelectedExpandedTextureRasterIsDownsampled) {
  openBoxes(1);
  std::vector<fx::Instance> list = fx::instances(box);
  ASSERT_EQ(doc::Model::current().set(list[0].params, "scale", 0.24), 0);
  ASSERT_EQ(fx::setInstances(box, list), 0);
  ASSERT_EQ(play("select box\ntool TextureTool\n"
                 "dialog-answer Texture Preferences | 17 | click\n"
                 "dialog-answer Texture Preferences | 18 | text 150\n"
                 "dialog-answer Texture Preferences | 1 | click\n"
                 "tool-options\ntool OpacityBrushTool\nexpand-appearance box\n"),
            std::vector<std::string>{});
  doc::Model& m = doc::Model::current();
  const auto noted = [&](doc::ArtRef a, const std::string& want) {
    std::string n;
    return m.note(a, n) == 0 && n == want;
  };
  const doc::ArtRef raster = artNamed("Ramp");
  ASSERT_TRUE(raster);
  ASSERT_TRUE(noted(raster, "QXMX1TextureRaster"));
  doc::Model::Record before;
  ASSERT_EQ(m.record(raster, before), 0);
  EXPECT_NEAR(before.matrix.a, 0.24, 1e-12);
  const doc::ArtRef group = m.parent(m.parent(raster));
  ASSERT_TRUE(noted(group, "QXMX1TextureGroup"));
  ASSERT_EQ(play("select Ramp\n"), std::vector<std::string>{});
  EXPECT_FALSE(artNamed("Ramp"));
  const doc::ArtRef copy = artNamed("Ramp (downsampled)");
  ASSERT_TRUE(copy);
  doc::Model::Record after;
  ASSERT_EQ(m.record(copy, after), 0);
  EXPECT_NEAR(after.matrix.a, 0.48, 1e-9);
  EXPECT_FALSE(noted(copy, "QXMX1TextureRaster"));
  EXPECT_TRUE(noted(group, "QXMX1TextureGroup"));
  // Selected in its turn, the group loses its note too.
  ASSERT_EQ(play("select Texture Group\n"), std::vector<std::string>{});
  EXPECT_FALSE(noted(group, "QXMX1TextureGroup"));
}

// The box stretched to 60 x 10 by the host (no parameter scaling): its covering texture
// follows, 62 / 40 = 1.55 across the padded box. An absolutely placed texture's object
// moved 30 to the right keeps the new first anchor as its reference point.
TEST_F(TextureTool, TexturesFollowTheirChangedArt) {
  openBoxes(2);
  std::vector<fx::Instance> list = fx::instances(box);
  doc::Model& m = doc::Model::current();
  ASSERT_EQ(m.set(list[0].params, "autocover", true), 0);
  ASSERT_EQ(fx::setInstances(box, list), 0);
  list = fx::instances(far);
  ASSERT_EQ(m.set(list[0].params, "abspos", true), 0);
  ASSERT_EQ(fx::setInstances(far, list), 0);
  ASSERT_EQ(play("select box\n"), std::vector<std::string>{});
  ASSERT_EQ(m.setUserAttrs(far, doc::attr::kSelected, doc::attr::kSelected), 0);
  ASSERT_EQ(play("tool OpacityBrushTool\ntool TextureTool\n"), std::vector<std::string>{});
  EXPECT_DOUBLE_EQ(real(box, "scale"), 1);
  const auto reference = [&](doc::ArtRef art, const char* key) {
    doc::DictRef d{};
    if (m.artDictionary(art, d) != 0) return std::nan("");
    const doc::Value* v = m.get(d, key);
    const double value = v != nullptr ? std::get<double>(*v) : std::nan("");
    m.release(d);
    return value;
  };
  const double x0 = reference(far, "QXMXAbsoluteMXValX");
  ASSERT_FALSE(std::isnan(x0));
  qxhost::undo::beginContext();
  // Stretched about x = 100 (its left side): 100..160.
  ASSERT_EQ(m.transformArt(box, {3, 0, 0, 1, -200, 0}, 1, doc::xform::kObjects), 0);
  ASSERT_EQ(m.transformArt(far, {1, 0, 0, 1, 30, 0}, 1, doc::xform::kObjects), 0);
  qxhost::undo::endContext();
  EXPECT_NEAR(real(box, "scale"), 1.55, 1e-12);
  EXPECT_DOUBLE_EQ(real(box, "scale", 1), 1);  // not covering
  EXPECT_DOUBLE_EQ(reference(far, "QXMXAbsoluteMXValX"), x0 + 30);
}
