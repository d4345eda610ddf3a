// The Vestora tool in the module itself, over the host's own effects of targeted art:
// gestures played by scenarios, and the values each writes into that instance only, with
// its undo text. The expected values are worked out from the drag's geometry here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "HostSuiteFixture.h"
#include "TempFolder.h"
#include "host/HostUISuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Scenario.h"
#include "qxhost/Snap.h"
#include "qxhost/UI.h"
#include "qxhost/ViewPicture.h"
#include "qxhost/Views.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Undo.h"

#ifdef VESTORA_MODULE
namespace {

using namespace qxhost::doc;

// The Drop Shadow handle's gap beyond the offset at zoom 1 and annotation scale 1: 3 / 2
// pixels of the box, 8 of the handle and 4 of air, less 1.
constexpr double kGap = 1.5 + 8 + 4 - 1;
constexpr double kRoot2 = std::numbers::sqrt2;

class EditorTool : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    static const qxtest::TempFolder appData("vestora-editors-appdata");
    setenv("APPDATA", appData.path().c_str(), 1);
    acquire(preferences, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    preferences->PutBooleanPreference(nullptr, "BrivelToolWarningShown", 1);
    ASSERT_NE(host.load(VESTORA_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0);
    openDocument("editors", 400, 400);
    qxhost::undo::reset();
    card = newSquare(50, 50, 100);  // centre (100, 100)
    tile = newSquare(250, 50, 100);  // centre (300, 100)
  }
  void TearDown() override {
    host.shutdownAll();
    HostSuiteTest::TearDown();
  }
  static ArtRef ref(HostArtHandle a) { return ArtRef::fromBits(reinterpret_cast<uintptr_t>(a)); }
  void give(HostArtHandle art, const char* effect) {
    ASSERT_EQ(qxhost::fx::applyEffect(ref(art), effect, {}, false), 0);
  }
  void target(HostArtHandle art) {
    acquire<HostArtSuite>()->SetArtUserAttr(art, hostart::kTargeted, hostart::kTargeted);
  }
  bool run(const std::string& script) {
    qxhost::undo::reset();
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::color::addColorCommands(sc);
    qxhost::ui::addUICommands(sc);
    const bool ok = sc.run(host, "zoom 1\ntool Vestora Tool\n" + script);
    failures.clear();
    for (const auto& f : sc.failures()) failures += f + "\n";
    return ok;
  }
  // A number (or a flag, as 0 or 1) of instance `n` of the art's instances; NaN when missing.
  double param(HostArtHandle art, const char* key, size_t n = 0) {
    const auto list = qxhost::fx::instances(ref(art));
    if (n >= list.size()) return std::nan("");
    const Value* v = Model::current().get(list[n].params, key);
    if (!v) return std::nan("");
    if (const bool* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    return std::holds_alternative<double>(*v) ? std::get<double>(*v) : std::get<int32_t>(*v);
  }
  static std::string at(double x, double y) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g %.17g", x, y);
    return text;
  }
  // Press at `from`, drag to `to` in four steps with the modifiers, release there.
  static std::string drag(HostRealPoint from, HostRealPoint to, const std::string& mods = "") {
    return "hover " + at(from.h, from.v) + "\npress " + at(from.h, from.v) + " " + mods +
           "\ndrag-to " + at(to.h, to.v) + " steps 4 " + mods + "\nrelease " + at(to.h, to.v) +
           " " + mods + "\n";
  }
  // The default shadow's handle (offset 7, 7) on art centred at (cx, cy).
  static HostRealPoint shadowHandle(double cx, double cy) {
    const double reach = (7 * kRoot2 + kGap) / kRoot2;
    return {cx + reach, cy - reach};
  }

  const HostPreferenceSuite* preferences = nullptr;
  HostArtHandle card = nullptr, tile = nullptr;
  std::string failures;
};

TEST_F(EditorTool, ShadowHandleDragsWriteTheOffsetOfThatInstanceOnly) {
  struct Case {
    const char* mods;
    HostRealPoint to;
    double horizontal, vertical;
    double nudge = 0;  // the press this far right of and above the knob's centre
  };
  // Pointer 40, 40 down-right of the centre (60, 60 in artwork): 56.57 from it, less the
  // gap. Shift snaps (140, 62) to the 315 degree line and projects the pointer onto it;
  // Alt rounds the length to the keyboard increment (1 point).
  const double plain = (40 * kRoot2 - kGap) / kRoot2;
  const double h = std::atan2(-38.0, 40.0) + 2 * std::numbers::pi;
  const double projected = std::cos(h - 7 * std::numbers::pi / 4) * (std::hypot(40, 38) - kGap);
  const double rounded = std::round(40 * kRoot2 - kGap) / kRoot2;
  // Ctrl divides each movement by the slow-drag divider (10 by default): the handle goes
  // 4, 4 of the pointer's 40, 40, from the knob's centre however far from it the press was.
  const HostRealPoint knob = shadowHandle(100, 100);
  const Case cases[] = {{"", {140, 60}, plain, plain},
                        {"shift", {140, 62}, projected / kRoot2, projected / kRoot2},
                        {"alt", {140, 60}, rounded, rounded},
                        {"ctrl", {knob.h + 42, knob.v - 42}, 7 + 4, 7 + 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mods);
    ASSERT_EQ(qxhost::fx::setInstances(ref(card), {}), 0);
    ASSERT_EQ(qxhost::fx::setInstances(ref(tile), {}), 0);
    give(card, "Adobe Drop Shadow");
    give(card, "Adobe Drop Shadow");
    give(tile, "Adobe Drop Shadow");
    target(card);
    ASSERT_TRUE(run(drag({knob.h + c.nudge, knob.v - c.nudge}, c.to, c.mods) +
                    "expect-undo-text Undo Change Drop Shadow Position\n"
                    "expect-undo-steps 1\n"))
        << failures;
    EXPECT_NEAR(param(card, "horz"), c.horizontal, 1e-9);
    EXPECT_NEAR(param(card, "vert"), c.vertical, 1e-9);
    // The other instances keep the host's defaults (no keys: nothing was written).
    EXPECT_TRUE(std::isnan(param(card, "horz", 1)));
    EXPECT_TRUE(std::isnan(param(tile, "horz")));
    ASSERT_TRUE(run("tool QX Offset Tool\n")) << failures;
  }
}

TEST_F(EditorTool, EscapeMidDragLeavesTheDocumentAsItWas) {
  give(card, "Adobe Drop Shadow");
  target(card);
  const HostRealPoint from = shadowHandle(100, 100);
  ASSERT_TRUE(run("press " + at(from.h, from.v) + "\ndrag-to 140 60 steps 2\nkey escape down\n" +
                  "drag-to 150 50 steps 1\nkey escape up\nrelease 150 50\n"
                  "expect-undo-steps 0\n"))
      << failures;
  EXPECT_TRUE(std::isnan(param(card, "horz")));
}

TEST_F(EditorTool, SlidersWriteBlurAndOpacity) {
  give(card, "Adobe Drop Shadow");
  target(card);
  // The default shadow turns at 315 degrees: the opacity slider at 75 degrees, the blur
  // slider at 195; their tracks run from 24 to 140 pixels. A press on the opacity track
  // 82 pixels out sets (82 - 24) / 116 = 0.5.
  const double a = 75 * std::numbers::pi / 180;
  const HostRealPoint onTrack{100 + 82 * std::cos(a), 100 + 82 * std::sin(a)};
  ASSERT_TRUE(run("hover " + at(onTrack.h, onTrack.v) + "\npress " + at(onTrack.h, onTrack.v) +
                  "\nrelease " + at(onTrack.h, onTrack.v) +
                  "\nexpect-undo-text Undo Change Drop Shadow Opacity\n"))
      << failures;
  EXPECT_NEAR(param(card, "opac"), 0.5, 1e-12);
  // Dragging the blur knob (value 5) to 140 pixels gives the slider's maximum 144; Shift
  // keeps whole points.
  const double b = 195 * std::numbers::pi / 180;
  const double knob = 24 + 116 * std::log10(6) / std::log10(145);
  const HostRealPoint from{100 + knob * std::cos(b), 100 + knob * std::sin(b)};
  const HostRealPoint mid{100 + 100 * std::cos(b), 100 + 100 * std::sin(b)};
  ASSERT_TRUE(run(drag(from, mid, "shift") + "expect-undo-text Undo Change Drop Shadow Blur\n"))
      << failures;
  const double expected = std::round(std::pow(10, (100 - 24) / 116.0 * std::log10(145)) - 1);
  EXPECT_EQ(param(card, "blur"), expected);
}

TEST_F(EditorTool, ASecondClickOnAKnobOpensItsValueDialog) {
  give(card, "Adobe Drop Shadow");
  target(card);
  // The opacity knob of 0.75 on its track at 75 degrees: 24 + 0.75 x 116 pixels out.
  const double a = 75 * std::numbers::pi / 180, out = 24 + 0.75 * 116;
  const std::string knob = at(100 + out * std::cos(a), 100 + out * std::sin(a));
  const std::string twice = "hover " + knob + "\npress " + knob + "\nrelease " + knob + "\npress " +
                            knob + "\nrelease " + knob + "\n";
  // OK with 40 %: written, named.
  ASSERT_TRUE(
      run("dialog-answer Drop Shadow | 4 | text 40\ndialog-answer Drop Shadow | 1 | click\n" +
          twice + "expect-undo-text Undo Change Drop Shadow Opacity\n"))
      << failures;
  EXPECT_NEAR(param(card, "opac"), 0.4, 1e-9);
  // Cancel, and OK with the value unchanged, write nothing and name no step.
  const double out2 = 24 + 0.4 * 116;
  const std::string knob2 = at(100 + out2 * std::cos(a), 100 + out2 * std::sin(a));
  // (A click after a dialog is armed again until the pointer moves: it moves away first.)
  const std::string twice2 = "hover 0 0\nhover " + knob2 + "\npress " + knob2 + "\nrelease " +
                             knob2 + "\npress " + knob2 + "\nrelease " + knob2 + "\n";
  for (const char* answer : {"2 | click", "1 | click"}) {
    SCOPED_TRACE(answer);
    ASSERT_TRUE(run(std::string("dialog-answer Drop Shadow | ") + answer + "\n" + twice2 +
                    "expect-undo-steps 0\n"))
        << failures;
    EXPECT_NEAR(param(card, "opac"), 0.4, 1e-9);
  }
}

TEST_F(EditorTool, TransformDialogsSetCopiesAndRotation) {
  DictRef params = Model::current().newDictionary();
  Model::current().set(params, "moveH_Pts", Value(30.0));
  Model::current().set(params, "numCopies", Value(int32_t{2}));
  ASSERT_EQ(qxhost::fx::applyEffect(ref(card), "Adobe Transform", params, false), 0);
  target(card);
  auto twice = [](const std::string& p) {
    return "hover 0 0\nhover " + p + "\npress " + p + "\nrelease " + p + "\npress " + p +
           "\nrelease " + p + "\n";
  };
  // The last of two copies moved 30 each: its handle at (160, 100).
  ASSERT_TRUE(run("dialog-answer Transform | 4 | text 5\ndialog-answer Transform | 1 | click\n" +
                  twice("160 100") + "expect-undo-text Undo Change Transform Copies\n"))
      << failures;
  EXPECT_EQ(param(card, "numCopies"), 5);
  // Beside the moved box's top left corner (80, 150): a rotation of -90 degrees is kept as
  // three quarters of a turn.
  ASSERT_TRUE(run("dialog-answer Transform | 4 | text -90\ndialog-answer Transform | 1 | click\n" +
                  twice("70 160") + "expect-undo-text Undo Change Transform Rotation\n"))
      << failures;
  EXPECT_NEAR(param(card, "rotate_Radians"), 3 * std::numbers::pi / 2, 1e-9);
}

TEST_F(EditorTool, TheOffsetAndScalingDialogsEnterWhatTheirFieldsSay) {
  give(card, "Adobe Drop Shadow");
  target(card);
  auto twice = [](const std::string& p) {
    return "hover 0 0\nhover " + p + "\npress " + p + "\nrelease " + p + "\npress " + p +
           "\nrelease " + p + "\n";
  };
  // The shadow's offset as a distance and an angle: 10 at 90 degrees points up the page
  // (the rulers grow downward), so the shadow's offset down the page is -10.
  const HostRealPoint h = shadowHandle(100, 100);
  ASSERT_TRUE(
      run("dialog-answer Drop Shadow | 8 | text 10\ndialog-answer Drop Shadow | 10 | "
          "text 90\ndialog-answer Drop Shadow | 1 | click\n" +
          twice(at(h.h, h.v)) + "expect-undo-text Undo Change Drop Shadow Position\n"))
      << failures;
  EXPECT_NEAR(param(card, "horz"), 0, 1e-9);
  EXPECT_NEAR(param(card, "vert"), -10, 1e-9);
  // The Transform's corner 2, the card's bottom right (150, 50): 200 % across, 50 % down.
  ASSERT_EQ(qxhost::fx::setInstances(ref(card), {}), 0);
  DictRef params = Model::current().newDictionary();
  Model::current().set(params, "moveV_Pts", Value(30.0));
  Model::current().set(params, "numCopies", Value(int32_t{2}));
  ASSERT_EQ(qxhost::fx::applyEffect(ref(card), "Adobe Transform", params, false), 0);
  ASSERT_TRUE(
      run("dialog-answer Transform | 4 | text 200\ndialog-answer Transform | 6 | text "
          "50\ndialog-answer Transform | 1 | click\n" +
          twice("150 80") + "expect-undo-text Undo Change Transform Scaling\n"))
      << failures;
  EXPECT_EQ(param(card, "scaleH_Factor"), 2);
  EXPECT_EQ(param(card, "scaleV_Factor"), 0.5);
}

TEST_F(EditorTool, TransformsWidgetsWriteCopiesReferencePointAndFlags) {
  ASSERT_EQ(qxhost::fx::applyEffect(ref(card), "Adobe Transform", {}, false), 0);
  target(card);
  // Around the centre (100, 100): the stepper's plus box 43 pixels right and a little up,
  // the random toggle 46 below, the grid 47 left (its top left cell up and left of it),
  // the scale-strokes toggle 44 above.
  auto click = [](double x, double y) {
    const std::string p = at(x, y);
    return "hover 0 0\nhover " + p + "\npress " + p + "\nrelease " + p + "\n";
  };
  ASSERT_TRUE(run(click(143, 104) + "expect-undo-text Undo Change Transform Copies\n" +
                  click(143, 104) + click(100, 54) +
                  "expect-undo-text Undo Make Transform Random\n" + click(43, 110) +
                  "expect-undo-text Undo Change Transform Reference Point\n" + click(100, 144) +
                  "expect-undo-text Undo Change Transform Scale Strokes\n"))
      << failures;
  EXPECT_EQ(param(card, "numCopies"), 2);
  EXPECT_EQ(param(card, "randomize"), 1);
  EXPECT_EQ(param(card, "pinPoint"), 0);
  EXPECT_EQ(param(card, "scaleLines"), 1);
}

TEST_F(EditorTool, AltOnTheStepperKeepsTheLastCopyOfManySmallCopies) {
  // 200 copies each at 2 %: their product underflows a double. Alt-plus spreads the same
  // total over 201 copies: each copy's scale becomes 0.02^(200 / 201), not 0.
  DictRef params = Model::current().newDictionary();
  Model::current().set(params, "scaleH_Factor", Value(0.02));
  Model::current().set(params, "scaleV_Factor", Value(0.5));
  Model::current().set(params, "numCopies", Value(int32_t{200}));
  ASSERT_EQ(qxhost::fx::applyEffect(ref(card), "Adobe Transform", params, false), 0);
  target(card);
  ASSERT_TRUE(
      run("hover 0 0\nhover 143 104\npress 143 104 alt\nrelease 143 104 alt\n"
          "expect-undo-text Undo Change Transform Copies\n"))
      << failures;
  EXPECT_EQ(param(card, "numCopies"), 201);
  EXPECT_NEAR(param(card, "scaleH_Factor"), std::pow(0.02, 200.0 / 201), 1e-15);
  EXPECT_NEAR(param(card, "scaleV_Factor"), std::pow(0.5, 200.0 / 201), 1e-15);
}

TEST_F(EditorTool, AMirroredTransformWithEvenCopiesRefusesTheLastCopysPosition) {
  // Mirrored across, two copies moved 30 up each: the last copy sits at (100, 160) and
  // cannot be put elsewhere across; the alert says so and nothing is written.
  DictRef params = Model::current().newDictionary();
  Model::current().set(params, "scaleH_Factor", Value(-1.0));
  Model::current().set(params, "moveV_Pts", Value(30.0));
  Model::current().set(params, "numCopies", Value(int32_t{2}));
  ASSERT_EQ(qxhost::fx::applyEffect(ref(card), "Adobe Transform", params, false), 0);
  target(card);
  ASSERT_TRUE(
      run("hover 0 0\nhover 100 160\npress 100 160 alt\nrelease 100 160 alt\n"
          "press 100 160 alt\nrelease 100 160 alt\n"
          "expect-log error alert 'The final copy position is constrained\n"
          "expect-undo-steps 0\n"))
      << failures;
  EXPECT_EQ(param(card, "moveV_Pts"), 30);
}

TEST_F(EditorTool, TheShadowsColourButtonAndBlendListWriteThatInstance) {
  give(card, "Adobe Drop Shadow");
  target(card);
  // Around the centre (100, 100), from the shadow's direction (315 degrees): the colour
  // button 300 degrees on, the blend-mode list 180 degrees on, both 54 pixels out.
  const double a = 7 * std::numbers::pi / 4;
  const std::string button = at(100 + 54 * std::cos(a + 5 * std::numbers::pi / 3),
                                100 + 54 * std::sin(a + 5 * std::numbers::pi / 3));
  const double lx = 100 + 54 * std::cos(a + std::numbers::pi),
               ly = 100 + 54 * std::sin(a + std::numbers::pi);
  // A click on the button opens the host's picker, which answers the swatch.
  ASSERT_TRUE(
      run("swatch Teal rgb 0 0.5 0.5\npicker Teal\nhover " + button + "\npress " + button +
          "\nrelease " + button +
          "\nexpect-log color picker accepted\nexpect-undo-text Undo Change Drop Shadow Color\n"))
      << failures;
  const auto list = qxhost::fx::instances(ref(card));
  ASSERT_EQ(list.size(), 1u);
  const Value* colour = Model::current().get(list[0].params, "sclr");
  ASSERT_NE(colour, nullptr);
  ASSERT_TRUE(std::holds_alternative<StyleEntry>(*colour));
  const Color& c = std::get<StyleEntry>(*colour).color;
  EXPECT_EQ(c.kind, 1);
  EXPECT_EQ(c.c[0], 0);
  EXPECT_EQ(c.c[1], 0.5);
  EXPECT_EQ(c.c[2], 0.5);
  // A click on the list opens it (nothing written); a click on its third row (12 pixels
  // a row, hanging from the frame's bottom 6 pixels below its centre) picks Screen.
  const std::string frame = at(lx, ly), screen = at(lx, ly - (6 + 1 + 2 * 12 + 6));
  ASSERT_TRUE(run("hover " + frame + "\npress " + frame + "\nrelease " + frame +
                  "\nexpect-undo-steps 0\nhover " + screen + "\npress " + screen + "\nrelease " +
                  screen + "\nexpect-undo-text Undo Change Drop Shadow Blend Mode\n"))
      << failures;
  EXPECT_EQ(param(card, "blnd"), 2);
}

TEST_F(EditorTool, ASecondClickOnAFreeDistortCornerEntersItsPosition) {
  give(card, "Adobe Free Distort");
  target(card);
  // Corner 0, the bounds' top left (50, 150): 60 entered for x in the ruler's coordinates;
  // y, left as shown, comes back where it was.
  const std::string twice =
      "hover 0 0\nhover 50 150\npress 50 150\nrelease 50 150\npress 50 150\nrelease 50 150\n";
  ASSERT_TRUE(
      run("dialog-answer Free Distort | 4 | text 60\n"
          "dialog-answer Free Distort | 1 | click\n" +
          twice + "expect-undo-text Undo Change Free Distort\n"))
      << failures;
  EXPECT_EQ(param(card, "dst0h"), 60);
  EXPECT_EQ(param(card, "dst0v"), 150);
  // OK without a change, on the corner where it now is, writes nothing.
  ASSERT_TRUE(
      run("dialog-answer Free Distort | 1 | click\nhover 0 0\nhover 60 150\n"
          "press 60 150\nrelease 60 150\npress 60 150\nrelease 60 150\n"
          "expect-log dialog 'Free Distort'\nexpect-undo-steps 0\n"))
      << failures;
}

TEST_F(EditorTool, UTurnsTheSmartGuidesOffMidDrag) {
  HostArtHandle stone = newSquare(50, 200, 100);  // corner 0 at (50, 300)
  for (HostArtHandle a : {card, stone}) {
    give(a, "Adobe Free Distort");
    target(a);
  }
  // The card's corner 0, (50, 150), dragged to (247, 148): the smart guides put it on the
  // tile's left edge, 3 pixels away. The stone's, with U pressed on the way, stays where
  // the pointer leaves it.
  ASSERT_TRUE(run("hover 50 150\npress 50 150\ndrag-to 247 148 steps 4\nrelease 247 148\n"))
      << failures;
  // (The host finds the outline's nearest point to within its own search tolerance.)
  EXPECT_NEAR(param(card, "dst0h"), 250, 1e-5);
  EXPECT_NEAR(param(card, "dst0v"), 148, 1e-5);
  ASSERT_TRUE(
      run("hover 50 300\npress 50 300\ndrag-to 200 140 steps 4\nkey U down\n"
          "drag-to 201 140\nkey U up\ndrag-to 247 148 steps 2\nrelease 247 148\n"))
      << failures;
  EXPECT_EQ(param(stone, "dst0h"), 247);
  EXPECT_EQ(param(stone, "dst0v"), 148);
}

TEST_F(EditorTool, TheReleasePointIsTrackedByTheHostsSnapping) {
  // A shadow handle let go 2 pixels right of and below the tile's corner (250, 50): the
  // host's snapping feedback ends on that anchor (a shadow's drag itself never snaps).
  give(card, "Adobe Drop Shadow");
  target(card);
  qxhost::snap::resetFeedback();
  ASSERT_TRUE(run(drag(shadowHandle(100, 100), {252, 52}))) << failures;
  const qxhost::snap::Feedback f = qxhost::snap::feedback();
  EXPECT_EQ(f.kind, 'A');
  EXPECT_EQ(f.point.h, 250);
  EXPECT_EQ(f.point.v, 50);
}

TEST_F(EditorTool, GaussianBlurKeepsItsLengthAtAnotherResolution) {
  // Made at 72 pixels an inch with a blur of 6 pixels; the document now rasterizes at 300.
  DictRef params = Model::current().newDictionary();
  Model::current().set(params, "PrevDres", Value(int32_t{72}));
  Model::current().set(params, "blur", Value(6.0));
  ASSERT_EQ(qxhost::fx::applyEffect(ref(card), "Adobe PSL Gaussian Blur", params, false), 0);
  DictRef doc;
  ASSERT_EQ(Model::current().documentDictionary(Model::current().currentDocument(), doc), 0);
  DictRef raster = Model::current().newDictionary();
  Model::current().set(raster, "dpi.", Value(int32_t{300}));
  Model::current().set(raster, "padd", Value(36.0));
  Model::current().set(doc, "AI Auto Rasterize", Value(raster));
  target(card);
  // The knob shows 25 pixels, 92.4 pixels out. A press on the slider's track 130 pixels out
  // sets the radius there (the slider runs from 0.1 to 250 pixels, logarithmically) and
  // writes it in pixels of 300.
  const double pixels = std::pow(10, (130 - 24) / 116.0 * std::log10(250.9)) - 0.9;
  // The blur needs more room than the document's 36 points: the padding is raised to
  // r(size x 72 x e) and the warning (layout 16011) is shown once.
  ASSERT_TRUE(
      run("dialog-answer Vestora | 1 | click\n"
          "hover 230 100\npress 230 100\nrelease 230 100\n"
          "expect-undo-text Undo Change Gaussian Blur Radius\n"
          "expect-log dialog 'Vestora'\n"))
      << failures;
  EXPECT_EQ(param(card, "PrevDres"), 300);
  EXPECT_NEAR(param(card, "blur"), pixels, 1e-9);
  const Value* padding = Model::current().get(raster, "padd");
  ASSERT_NE(padding, nullptr);
  EXPECT_EQ(std::get<double>(*padding), std::round(pixels / 300 * 72 * 2.71828));
}

TEST_F(EditorTool, ASecondClickOnTheHandleOpensTheHostsDialog) {
  give(card, "Adobe Drop Shadow");
  target(card);
  target(tile);
  // Two clicks on the centre handle without moving: the host's dialog of the shadow,
  // answered OK with a new offset; then Cancel, which writes nothing and makes no step.
  const std::string click = "press 100 100\nrelease 100 100\n";
  ASSERT_TRUE(run("hover 100 100\neffect-dialog Drop Shadow | ok horz=20\n" + click + click +
                  "expect-log the dialog of 'Drop Shadow' was answered OK\n"))
      << failures;
  EXPECT_EQ(param(card, "horz"), 20);
  ASSERT_TRUE(run("hover 100 100\neffect-dialog Drop Shadow | cancel\n" + click + click +
                  "expect-log the dialog of 'Drop Shadow' was cancelled\nexpect-undo-steps 0\n"))
      << failures;
  EXPECT_EQ(param(card, "horz"), 20);
  // Both arts are targeted again afterwards.
  int32_t attr = 0;
  acquire<HostArtSuite>()->GetArtUserAttr(tile, hostart::kTargeted, &attr);
  EXPECT_NE(attr & hostart::kTargeted, 0);
}

TEST_F(EditorTool, TwoClicksOnAnotherArtsHandleOpenItsDialog) {
  give(card, "Adobe Drop Shadow");
  give(tile, "Adobe Drop Shadow");
  target(card);
  target(tile);
  // A click on the card's handle makes it the active art; the first click on the tile's
  // handle makes the tile active and arms, the second opens the tile's shadow dialog.
  const std::string click = "press 300 100\nrelease 300 100\n";
  ASSERT_TRUE(
      run("hover 100 100\npress 100 100\nrelease 100 100\nhover 300 100\n"
          "effect-dialog Drop Shadow | ok horz=20\n" +
          click + click + "expect-log the dialog of 'Drop Shadow' was answered OK\n"))
      << failures;
  EXPECT_EQ(param(tile, "horz"), 20);
  EXPECT_TRUE(std::isnan(param(card, "horz")));
}

TEST_F(EditorTool, TheAnnotationHoldsBackWhileTheSpacebarSuspendsTheTool) {
  give(card, "Adobe Drop Shadow");
  target(card);
  // The red pixels (annotation colour 0) of the view within 30 pixels of the card's centre,
  // where the shadow's centre box and knob are drawn.
  auto redNearCentre = [] {
    qxhost::views::View* v = qxhost::views::frontView();
    const HostRealPoint c = qxhost::views::artworkToView(*v, {100, 100}, false);
    const qxhost::doc::Pixels px = qxhost::views::pixels(*v);
    int red = 0;
    for (int y = static_cast<int>(c.v) - 30; y <= static_cast<int>(c.v) + 30; ++y)
      for (int x = static_cast<int>(c.h) - 30; x <= static_cast<int>(c.h) + 30; ++x) {
        if (x < 0 || y < 0 || x >= px.width || y >= px.height) continue;
        const uint32_t p = px.argb[static_cast<size_t>(y) * px.width + x];
        if (((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) < 60 && (p & 0xff) < 60) ++red;
      }
    return red;
  };
  ASSERT_TRUE(run("hover 100 100\ndraw\n")) << failures;
  EXPECT_GT(redNearCentre(), 0);
  ASSERT_TRUE(run("tool-suspend spacebar\ndraw\n")) << failures;
  EXPECT_EQ(redNearCentre(), 0);
  ASSERT_TRUE(run("tool-resume\ndraw\n")) << failures;
  EXPECT_GT(redNearCentre(), 0);
}

TEST_F(EditorTool, TheToolGuidesComeBackAfterASecondSelectionAndAtShutDown) {
  auto guides = [this] {
    HostBool on = 1;
    preferences->GetBooleanPreference(nullptr, "smartGuides/showToolGuides", &on);
    return on != 0;
  };
  preferences->PutBooleanPreference(nullptr, "smartGuides/showToolGuides", 0);
  // run() selects the tool; selecting it again must not take its own "on" for the user's.
  ASSERT_TRUE(run("tool Vestora Tool\n")) << failures;
  EXPECT_TRUE(guides());
  ASSERT_TRUE(run("tool QX Offset Tool\n")) << failures;
  EXPECT_FALSE(guides());
  // Shut down with the tool out.
  ASSERT_TRUE(run("")) << failures;
  EXPECT_TRUE(guides());
  host.shutdownAll();
  EXPECT_FALSE(guides());
  ASSERT_EQ(host.startAll(), 0);
}

TEST_F(EditorTool, AHandleDraggedOntoAnotherSyncsItsValues) {
  give(card, "Adobe Drop Shadow");
  give(tile, "Adobe Drop Shadow");
  target(card);
  target(tile);
  // First the card's shadow moves (a plain drag), then its centre handle is dragged onto
  // the tile's centre.
  const std::string moved = drag(shadowHandle(100, 100), {140, 60});
  ASSERT_TRUE(
      run(moved + drag({100, 100}, {300, 100}) + "expect-undo-text Undo Sync Drop Shadow\n"))
      << failures;
  EXPECT_NEAR(param(tile, "horz"), param(card, "horz"), 1e-12);
  EXPECT_NEAR(param(tile, "vert"), (40 * kRoot2 - kGap) / kRoot2, 1e-9);
  // The card's shadow moves again; N (held through a drag step) empties the list: nothing
  // is written, yet the step is named.
  const double synced = param(tile, "horz");
  // The handle stays where the pointer left it, (140, 60).
  ASSERT_TRUE(run(drag({140, 60}, {130, 40}))) << failures;
  ASSERT_NE(param(card, "horz"), synced);
  ASSERT_TRUE(
      run("hover 100 100\npress 100 100\ndrag-to 300 100 steps 4\nkey N down\n"
          "drag-to 301 100\nkey N up\nrelease 301 100\n"
          "expect-undo-text Undo Sync Drop Shadow\n"))
      << failures;
  EXPECT_EQ(param(tile, "horz"), synced);
}

TEST_F(EditorTool, SyncKeysAddAllAndShiftTakesATargetOut) {
  HostArtHandle stone = newSquare(150, 200, 100);  // centre (200, 250)
  for (HostArtHandle a : {card, tile, stone}) {
    give(a, "Adobe Drop Shadow");
    target(a);
  }
  ASSERT_TRUE(run(drag(shadowHandle(100, 100), {140, 60}))) << failures;
  const double h = param(card, "horz");
  // Onto the tile, then A (held through a step) adds the stone as well.
  ASSERT_TRUE(
      run("hover 100 100\npress 100 100\ndrag-to 300 100 steps 4\nkey A down\n"
          "drag-to 290 110\nkey A up\nrelease 290 110\n"))
      << failures;
  EXPECT_EQ(param(tile, "horz"), h);
  EXPECT_EQ(param(stone, "horz"), h);
  // Moved again, then synced onto the tile and, with Shift, off it again before the
  // release onto the stone: only the stone is written.
  ASSERT_TRUE(run(drag({140, 60}, {120, 70}))) << failures;  // the handle where it was left
  const double h2 = param(card, "horz");
  ASSERT_NE(h2, h);
  ASSERT_TRUE(
      run("hover 100 100\npress 100 100\ndrag-to 300 100 steps 4\n"
          "drag-to 250 160 steps 2\ndrag-to 300 100 steps 2 shift\n"
          "drag-to 200 250 steps 4\nrelease 200 250\n"))
      << failures;
  EXPECT_EQ(param(tile, "horz"), h);
  EXPECT_EQ(param(stone, "horz"), h2);
  // Backspace takes the last target added out again: onto the tile, then the stone, then
  // Backspace; only the tile is written.
  ASSERT_TRUE(run(drag({120, 70}, {110, 80}))) << failures;
  const double h3 = param(card, "horz");
  ASSERT_TRUE(
      run("hover 100 100\npress 100 100\ndrag-to 300 100 steps 4\n"
          "drag-to 200 250 steps 4\nkey backspace down\ndrag-to 201 250\n"
          "key backspace up\nrelease 201 250\n"))
      << failures;
  EXPECT_EQ(param(tile, "horz"), h3);
  EXPECT_EQ(param(stone, "horz"), h2);
}

}  // namespace
#endif
