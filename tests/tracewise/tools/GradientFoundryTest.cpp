// The Gradient Foundry panel in TracewiseNeo.aip: what it shows for two different fills, one
// new gradient for both shapes of a shared fill with Global off and the shared gradient
// changed in place with it on (the stops read back from the host's gradients), Alt on the
// type label as a type change, host tooltips only while the information text is off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"
#include "host/ArtSuites.h"
#include "host/HostAppSuites.h"
#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "host/CanvasSuites.h"
#include "host/StyleSuites.h"
#include "qxhost/UI.h"

namespace {

class GradientFoundry : public qxtest::TracewiseToolTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  HostGradientHandle fillOf(HostArtHandle a) {
    HostPathStyle s{};
    HostBool adv = 0;
    EXPECT_EQ(acquire<HostPathStyleSuite>()->GetPathStyle(a, &s, &adv), 0);
    return s.fill.color.c.gradient.gradient;
  }
  // The red of the first stop of a gradient.
  double firstRed(HostGradientHandle g) {
    HostGradientStop s{};
    EXPECT_EQ(acquire<HostGradientSuite>()->GetNthGradientStop(g, 0, &s), 0);
    return s.color.c.three.red;
  }
  bool panel(const std::string& steps) {
    return run("Orient Tool", "menu Gradient Foundry Panel Menu Item\n" + steps);
  }
};

TEST_F(GradientFoundry, TwoDifferentFillsShowFillAndNoStops) {
  start();
  gradientSquare(0, redToBlue());
  gradientSquare(100, redToBlue());
  ASSERT_TRUE(
      panel("broadcast AI Art Selection Changed Notifier\n"
            "expect-panel-text Gradient Foundry | 2 | Fill\n"))
      << failures;
  // The ramp is empty: the commands that need stops are off.
  EXPECT_FALSE(run("Orient Tool", "panel-item Gradient Foundry | 28 | click\n"));
  EXPECT_NE(failures.find("disabled"), std::string::npos) << failures;
}

TEST_F(GradientFoundry, GlobalOffGivesOneNewGradientGlobalOnChangesItInPlace) {
  start();
  const HostGradientHandle shared = redToBlue();
  const HostArtHandle a = gradientSquare(0, shared), b = gradientSquare(100, shared);
  ASSERT_TRUE(
      panel("broadcast AI Art Selection Changed Notifier\n"
            "panel-item Gradient Foundry | 28 | click\n"
            "expect-undo-text Undo Reverse Gradient\n"))
      << failures;
  const HostGradientHandle fresh = fillOf(a);
  EXPECT_NE(fresh, shared);
  EXPECT_EQ(fillOf(b), fresh);
  // Stops pass through the document's CMYK model: red reads above a half, blue below.
  EXPECT_GT(firstRed(shared), 0.5);  // the old gradient kept its stops
  EXPECT_LT(firstRed(fresh), 0.5);  // blue first now
  ASSERT_TRUE(run("Orient Tool",
                  "dialog-answer Gradient Foundry Global Editing Mode | 3 | click\n"
                  "dialog-answer Gradient Foundry Global Editing Mode | 1 | click\n"
                  "panel-item Gradient Foundry | 7 | entry 2\n"
                  "panel-item Gradient Foundry | 28 | click\n"
                  "expect-undo-text Undo Reverse Global Gradient\n"))
      << failures;
  EXPECT_EQ(fillOf(a), fresh);
  EXPECT_EQ(fillOf(b), fresh);
  EXPECT_GT(firstRed(fresh), 0.5);  // reversed again in place
  // "Don't show again" was ticked: switching Global on again asks nothing.
  EXPECT_TRUE(run("Orient Tool",
                  "panel-item Gradient Foundry | 7 | entry 1\n"
                  "panel-item Gradient Foundry | 7 | entry 2\n"))
      << failures;
}

TEST_F(GradientFoundry, AltOnTheTypeLabelSwitchesTheType) {
  start();
  const HostGradientHandle g = redToBlue();
  gradientSquare(0, g);
  ASSERT_TRUE(
      panel("broadcast AI Art Selection Changed Notifier\n"
            "panel-item Gradient Foundry | 4 | click\n"
            "expect-undo-steps 0\n"
            "panel-item Gradient Foundry | 4 | click alt\n"
            "expect-undo-text Undo Change Gradient Type\n"
            "expect-undo-steps 1\n"))
      << failures;
}

// Shift-dragging R in an RGB document, without and with Live Preview: with it the document
// is drawn at the press and at every drag step, without it not before the release; either way
// the release leaves the final colour and exactly one undo step, which takes the artwork
// back. From (0.5, 0.5, 0) the linked move keeps each component's distance to 1 in
// proportion: with R at 74/99 (x 78 on a span of 99 pixels from 4) G follows to 74/99 and B
// to 2 (74/99 - 1/2).
TEST_F(GradientFoundry, LivePreviewOfAShiftDragLeavesOneStep) {
  start();
  ASSERT_TRUE(run("Orient Tool", "color-model rgb\n")) << failures;
  const auto* gr = acquire<HostGradientSuite>();
  const HostGradientHandle g = redToBlue();
  HostGradientStop s{};
  ASSERT_EQ(gr->GetNthGradientStop(g, 0, &s), 0);
  s.color.c.three = {0.5, 0.5, 0};
  ASSERT_EQ(gr->SetNthGradientStop(g, 0, &s), 0);
  const HostArtHandle a = gradientSquare(0, g);
  ASSERT_TRUE(
      panel("broadcast AI Art Selection Changed Notifier\n"
            "panel-item Gradient Foundry | 20 | click alt\n"
            "expect-panel-text Gradient Foundry | 56 | R\n"
            "expect-panel-text Gradient Foundry | 58 | 128\n"))
      << failures;
  // Without Live Preview the document is not drawn before the release; with it the press
  // and each of the four drag steps are.
  for (const bool live : {false, true}) {
    SCOPED_TRACE(live ? "live" : "not live");
    if (live) ASSERT_TRUE(run("Orient Tool", "panel-item Gradient Foundry | 8 | click\n"));
    const int past = qxhost::undo::pastSteps();
    const int redraws = qxtest::logCount(host, "RedrawDocument");
    ASSERT_TRUE(
        run("Orient Tool", "panel-item Gradient Foundry | 57 | drag 53 6 78 6 steps 4 shift\n"))
        << failures;
    if (live) EXPECT_GE(qxtest::logCount(host, "RedrawDocument") - redraws, 5);
    else EXPECT_EQ(qxtest::logCount(host, "RedrawDocument"), redraws);
    EXPECT_EQ(qxhost::undo::pastSteps(), past + 1);
    EXPECT_EQ(qxhost::undo::lastUndoText(), "Undo Set Gradient Stop Color");
    ASSERT_EQ(gr->GetNthGradientStop(fillOf(a), 0, &s), 0);
    ASSERT_EQ(s.color.kind, colorkind::kThree);
    EXPECT_NEAR(s.color.c.three.red, 74.0 / 99, 1e-6);
    EXPECT_NEAR(s.color.c.three.green, 74.0 / 99, 1e-6);
    EXPECT_NEAR(s.color.c.three.blue, 2 * (74.0 / 99 - 0.5), 1e-6);
    // Undone, the artwork holds the gradient it had before the drag.
    ASSERT_TRUE(run("Orient Tool", "undo\n")) << failures;
    EXPECT_EQ(fillOf(a), g);
    ASSERT_TRUE(run("Orient Tool",
                    "broadcast AI Art Selection Changed Notifier\n"
                    "panel-item Gradient Foundry | 20 | click alt\n"
                    "expect-panel-text Gradient Foundry | 58 | 128\n"))
        << failures;
  }
}

TEST_F(GradientFoundry, TooltipsOnlyWhileTheInformationTextIsOff) {
  setFlag("GFDisplayInfoText", false);
  start();
  EXPECT_TRUE(
      panel("expect-panel-tip Gradient Foundry | 34 | Move selected stops right\n"
            "expect-panel-tip Gradient Foundry | 32 | Move selected stops left\n"))
      << failures;
}

TEST_F(GradientFoundry, TooltipsAreEmptyWithTheInformationText) {
  start();
  // The tooltips are set empty.
  EXPECT_FALSE(panel("expect-panel-tip Gradient Foundry | 34 | Move selected stops right\n"));
  EXPECT_NE(failures.find("has tooltip '',"), std::string::npos) << failures;
}

// The panel menu's builders. Swatches to Gradient with one red swatch selected saves one new
// gradient swatch of two red stops under its undo text; Build Gradient From Lines with no
// lines selected shows its help and makes nothing; the preferences dialog keeps Require Alt
// to Add New Stop on OK only, and a plain click in the add strip then adds no stop.
TEST_F(GradientFoundry, MenuBuildsGradientSwatchesAndKeepsItsPreferences) {
  setFlag("GFSwatchEditingTipDisabled", true);
  start();
  ASSERT_TRUE(run("Orient Tool", "color-model rgb\n")) << failures;
  const auto* swatches = acquire<HostSwatchListSuite>();
  const auto* libraries = acquire<HostSwatchLibrariesSuite>();
  const auto* gr = acquire<HostGradientSuite>();
  HostSwatchListRef list = nullptr;
  ASSERT_EQ(swatches->GetSwatchList(nullptr, &list), 0);
  int32_t before = 0;
  ASSERT_EQ(swatches->CountSwatches(list, &before), 0);
  HostSwatchRef red = nullptr;
  ASSERT_EQ(swatches->InsertNthSwatch(list, before, &red), 0);
  HostColor c{};
  c.kind = colorkind::kThree;
  c.c.three = {1, 0, 0};
  ASSERT_EQ(swatches->SetAIColor(red, &c), 0);
  ASSERT_EQ(libraries->SelectSwatch(red, 0), 0);
  ASSERT_TRUE(
      panel("dialog-answer Swatches To Gradient | 1 | click\n"
            "flyout Gradient Foundry | 4\n"
            "expect-undo-text Undo Swatches to Gradient\n"))
      << failures;
  int32_t after = 0;
  ASSERT_EQ(swatches->CountSwatches(list, &after), 0);
  ASSERT_EQ(after, before + 2);
  HostSwatchRef made = nullptr;
  ASSERT_EQ(swatches->GetNthSwatch(list, after - 1, &made), 0);
  HostColor madeColour{};
  ASSERT_EQ(swatches->GetAIColor(made, &madeColour), 0);
  ASSERT_EQ(madeColour.kind, colorkind::kGradient);
  int16_t stops = 0;
  ASSERT_EQ(gr->GetGradientStopCount(madeColour.c.gradient.gradient, &stops), 0);
  ASSERT_EQ(stops, 2);
  for (int16_t n = 0; n < 2; ++n) {
    HostGradientStop s{};
    ASSERT_EQ(gr->GetNthGradientStop(madeColour.c.gradient.gradient, n, &s), 0);
    EXPECT_NEAR(s.color.c.three.red, 1, 1e-9);
    EXPECT_NEAR(s.color.c.three.green, 0, 1e-9);
    EXPECT_DOUBLE_EQ(s.rampPoint, n * 100.0);
  }
  // No lines: the help opens, nothing is made.
  const int past = qxhost::undo::pastSteps();
  ASSERT_TRUE(run("Orient Tool",
                  "dialog-answer Gradient Foundry Build Gradient From Lines | 1 | click\n"
                  "flyout Gradient Foundry | 6\n"))
      << failures;
  EXPECT_EQ(qxtest::logCount(host, "Gradient Foundry Build Gradient From Lines"), 1)
      << "the help dialog ran once";
  ASSERT_EQ(swatches->CountSwatches(list, &after), 0);
  EXPECT_EQ(after, before + 2);
  EXPECT_EQ(qxhost::undo::pastSteps(), past);
  // Require Alt: Cancel keeps it off, OK stores it.
  auto stored = [this](const char* key) {
    HostBool on = 0;
    EXPECT_EQ(preferences()->GetBooleanPreference("Tracewise", key, &on), 0) << key;
    return on != 0;
  };
  ASSERT_TRUE(run("Orient Tool",
                  "dialog-answer Gradient Foundry Preferences | 6 | click\n"
                  "dialog-answer Gradient Foundry Preferences | 2 | click\n"
                  "flyout Gradient Foundry | 11\n"
                  "dialog-answer Gradient Foundry Preferences | 6 | click\n"
                  "dialog-answer Gradient Foundry Preferences | 1 | click\n"
                  "flyout Gradient Foundry | 11\n"))
      << failures;
  const HostArtHandle a = gradientSquare(0, redToBlue());
  ASSERT_TRUE(run("Orient Tool",
                  "broadcast AI Art Selection Changed Notifier\n"
                  "panel-item Gradient Foundry | 10 | drag 270 48 270 48 steps 1\n"))
      << failures;
  int16_t count = 0;
  ASSERT_EQ(gr->GetGradientStopCount(fillOf(a), &count), 0);
  EXPECT_EQ(count, 2) << "a plain click adds no stop while Alt is required";
  host.shutdownAll();
  EXPECT_TRUE(stored("GFOptionToAddStop"));
  EXPECT_TRUE(stored("GFDisplayInfoText"));
}

// The Window menu's Show All (data 1) shows the made panels, Hide All (no data) hides
// them; the SnapActs panel stays as the user left it, shown or hidden.
TEST_F(GradientFoundry, ShowAllAndHideAll) {
  start();
  ASSERT_TRUE(panel("")) << failures;
  auto shown = [](const char16_t* title) {
    for (HostPanelRef p : qxhost::ui::panels())
      if (const auto* state = qxhost::ui::panelState(p); state && state->title == title)
        return state->shown;
    return false;
  };
  auto toggleSnapActs = [this] {
    ASSERT_TRUE(run("Orient Tool", "menu SnapActs Menu Item\n")) << failures;
  };
  if (!shown(u"SnapActs")) toggleSnapActs();
  ASSERT_TRUE(shown(u"SnapActs"));
  EXPECT_TRUE(shown(u"Gradient Foundry"));
  host.broadcast("Brivel Show All Panels Notifier", nullptr);
  EXPECT_FALSE(shown(u"Gradient Foundry"));
  EXPECT_TRUE(shown(u"SnapActs")) << "Hide All leaves the SnapActs panel shown";
  toggleSnapActs();
  ASSERT_FALSE(shown(u"SnapActs"));
  int32_t show = 1;
  host.broadcast("Brivel Show All Panels Notifier", &show);
  EXPECT_TRUE(shown(u"Gradient Foundry"));
  EXPECT_TRUE(shown(u"Rampwright"));
  EXPECT_FALSE(shown(u"SnapActs")) << "Show All leaves the SnapActs panel hidden";
}

// Over a chip of the swatch strip the pointer is the module's swatch cursor, which its
// resources hold.
TEST_F(GradientFoundry, TheSwatchStripShowsTheSwatchCursor) {
  start();
  const auto* swatches = acquire<HostSwatchListSuite>();
  HostSwatchListRef list = nullptr;
  ASSERT_EQ(swatches->GetSwatchList(nullptr, &list), 0);
  int32_t n = 0;
  ASSERT_EQ(swatches->CountSwatches(list, &n), 0);
  HostSwatchRef red = nullptr;
  ASSERT_EQ(swatches->InsertNthSwatch(list, n, &red), 0);
  HostColor c{};
  c.kind = colorkind::kThree;
  c.c.three = {1, 0, 0};
  ASSERT_EQ(swatches->SetAIColor(red, &c), 0);
  gradientSquare(0, redToBlue());
  ASSERT_TRUE(
      panel("broadcast AI Art Selection Changed Notifier\n"
            "panel-item Gradient Foundry | 52 | hover 3 3\n"
            "panel-item Gradient Foundry | 52 | hover 4 4\n"))
      << failures;
  EXPECT_GE(qxtest::logCount(host, "set cursor 16019 of"), 1);
  EXPECT_EQ(qxtest::logCount(host, "no such cursor"), 0);
}

// A stop in a spot colour, selected on the ramp, shows the tint model with the colour's name
// beside it (item 74); a process stop selected instead shows its process model.
TEST_F(GradientFoundry, TheTintModelShowsTheSpotColoursName) {
  start();
  const auto* custom = acquire<HostCustomColorSuite>();
  const auto* gr = acquire<HostGradientSuite>();
  const auto* strings = static_cast<const HostUnicodeStringSuite*>(
      acquireNamed(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion));
  HostUnicodeString name = nullptr;
  ASSERT_EQ(strings->NewFromUTF16(u"Signal Red", -1, &name), 0);
  const HostCustomColor definition{colorkind::kFour, 0x1, {0, 1, 1, 0}};
  HostCustomColorHandle spot = nullptr;
  ASSERT_EQ(custom->NewCustomColor(&definition, name, &spot), 0);
  strings->Dispose(name);
  const HostGradientHandle g = redToBlue();
  HostGradientStop s{};
  ASSERT_EQ(gr->GetNthGradientStop(g, 0, &s), 0);
  s.color = HostColor{};
  s.color.kind = colorkind::kCustom;
  s.color.c.custom.color = spot;
  s.color.c.custom.tint = 0;
  ASSERT_EQ(gr->SetNthGradientStop(g, 0, &s), 0);
  gradientSquare(0, g);
  ASSERT_TRUE(
      panel("broadcast AI Art Selection Changed Notifier\n"
            "panel-item Gradient Foundry | 10 | drag 20 53 20 53 steps 1\n"
            "expect-panel-text Gradient Foundry | 56 | T\n"
            "expect-panel-text Gradient Foundry | 74 | Signal Red\n"
            "panel-item Gradient Foundry | 10 | drag 520 53 520 53 steps 1\n"
            "expect-panel-text Gradient Foundry | 56 | R\n"))
      << failures;
}

// A change of the document's colour model reloads the stop colour editor: the selected
// process stop is shown in the new model's components.
TEST_F(GradientFoundry, TheEditorFollowsTheDocumentsColourModel) {
  start();
  gradientSquare(0, redToBlue());
  ASSERT_TRUE(
      panel("broadcast AI Art Selection Changed Notifier\n"
            "panel-item Gradient Foundry | 10 | drag 20 53 20 53 steps 1\n"
            "expect-panel-text Gradient Foundry | 56 | R\n"
            "color-model cmyk\n"
            "expect-panel-text Gradient Foundry | 56 | C\n"
            "color-model rgb\n"
            "expect-panel-text Gradient Foundry | 56 | R\n"))
      << failures;
}

// With more swatches than the strip's three rows show, the scroll arrows explain themselves
// in the information text as the pointer comes over them (the up arrow once the strip has
// scrolled down, which enables it).
TEST_F(GradientFoundry, TheSwatchScrollArrowsTellWhatTheyDo) {
  start();
  const auto* swatches = acquire<HostSwatchListSuite>();
  HostSwatchListRef list = nullptr;
  ASSERT_EQ(swatches->GetSwatchList(nullptr, &list), 0);
  for (int k = 0; k < 50; ++k) {
    int32_t n = 0;
    ASSERT_EQ(swatches->CountSwatches(list, &n), 0);
    HostSwatchRef s = nullptr;
    ASSERT_EQ(swatches->InsertNthSwatch(list, n, &s), 0);
    HostColor c{};
    c.kind = colorkind::kThree;
    c.c.three = {k / 50.0, 0, 0};
    ASSERT_EQ(swatches->SetAIColor(s, &c), 0);
  }
  gradientSquare(0, redToBlue());
  ASSERT_TRUE(
      panel("broadcast AI Art Selection Changed Notifier\n"
            "panel-item Gradient Foundry | 55 | hover 5 5\n"
            "expect-panel-text Gradient Foundry | 79 | Scrolls the swatches list downwards.\n"
            "panel-item Gradient Foundry | 55 | click\n"
            "panel-item Gradient Foundry | 54 | hover 5 5\n"
            "expect-panel-text Gradient Foundry | 79 | Scrolls the swatches list upwards.\n"))
      << failures;
}

}  // namespace

namespace {

// A painted group is edited whole: the panel follows the group's own gradient fill, and a
// command writes a new gradient into the group's fill while its members keep theirs.
TEST_F(GradientFoundry, APaintedGroupIsEditedWhole) {
  start();
  const HostGradientHandle inner = redToBlue(), own = redToBlue();
  const auto* styles = acquire<HostArtStyleSuite>();
  const auto* parser = acquire<HostArtStyleParserSuite>();
  // The group's fill is taken from a donor's style, then the donor goes.
  const HostArtHandle donor = gradientSquare(300, own);
  const HostArtHandle group = newArt(hostart::kGroup);
  const HostArtHandle a = gradientSquare(0, inner), b = gradientSquare(100, inner);
  const auto* arts = art();
  ASSERT_EQ(arts->ReorderArt(a, hostart::kPlaceInsideOnTop, group), 0);
  ASSERT_EQ(arts->ReorderArt(b, hostart::kPlaceInsideOnTop, group), 0);
  HostArtStyleHandle donorStyle = nullptr, groupStyle = nullptr, made = nullptr;
  ASSERT_EQ(styles->GetArtStyle(donor, &donorStyle), 0);
  ASSERT_EQ(styles->GetArtStyle(group, &groupStyle), 0);
  HostStyleParser from = nullptr, into = nullptr;
  ASSERT_EQ(parser->NewParser(&from), 0);
  ASSERT_EQ(parser->NewParser(&into), 0);
  ASSERT_EQ(parser->ParseStyle(from, donorStyle), 0);
  ASSERT_EQ(parser->ParseStyle(into, groupStyle), 0);
  HostParserPaintField fill = nullptr;
  ASSERT_EQ(parser->GetFocusFill(from, &fill), 0);
  ASSERT_EQ(parser->RemovePaintField(from, fill, 0), 0);
  ASSERT_EQ(parser->InsertNthPaintField(into, 0, fill), 0);
  ASSERT_EQ(parser->CreateNewStyle(into, &made), 0);
  parser->DisposeParser(from);
  parser->DisposeParser(into);
  ASSERT_EQ(styles->SetArtStyle(group, made), 0);
  ASSERT_EQ(arts->DisposeArt(donor), 0);
  ASSERT_EQ(arts->SetArtUserAttr(a, hostart::kTargeted | hostart::kSelected, 0), 0);
  ASSERT_EQ(arts->SetArtUserAttr(b, hostart::kTargeted | hostart::kSelected, 0), 0);
  ASSERT_EQ(arts->SetArtUserAttr(group, hostart::kTargeted | hostart::kSelected,
                                 hostart::kTargeted | hostart::kSelected),
            0);

  ASSERT_TRUE(
      panel("broadcast AI Art Selection Changed Notifier\n"
            "panel-item Gradient Foundry | 28 | click\n"
            "expect-undo-text Undo Reverse Gradient\n"))
      << failures;
  const HostGradientHandle fresh = fillOf(group);
  EXPECT_NE(fresh, own);
  EXPECT_NE(fresh, inner);
  EXPECT_LT(firstRed(fresh), 0.5);  // blue first now
  EXPECT_GT(firstRed(own), 0.5);
  // The members were not targets: their gradient is the one they had.
  EXPECT_EQ(fillOf(a), inner);
  EXPECT_EQ(fillOf(b), inner);
  EXPECT_GT(firstRed(inner), 0.5);
}

}  // namespace

namespace {

// The ramp in a saved panel picture: its 500 x 20 pixels (0xRRGGBB, row after row) inside
// the dark frame (0x1A1A1A, 502 x 22), found by the frame's corners.
std::vector<uint32_t> rampPixels(const std::string& file) {
  std::vector<uint32_t> out;
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return out;
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const auto at = [&](int x, int y) {
    uint32_t px = 0;
    std::memcpy(&px, data + y * stride + x * 4, 4);
    return px & 0xFFFFFF;
  };
  for (int y = 0; y + 21 < h && out.empty(); ++y)
    for (int x = 0; x + 501 < w && out.empty(); ++x)
      if (at(x, y) == 0x1A1A1A && at(x + 501, y) == 0x1A1A1A && at(x, y + 21) == 0x1A1A1A &&
          at(x + 501, y + 21) == 0x1A1A1A && at(x + 1, y + 1) != 0x1A1A1A)
        for (int ry = 0; ry < 20; ++ry)
          for (int rx = 0; rx < 500; ++rx) out.push_back(at(x + 1 + rx, y + 1 + ry));
  cairo_surface_destroy(image);
  return out;
}

// Where the ramp's frame (0x1A1A1A, 502 x 22) lies in a picture, as the ramp item's origin
// (the frame starts at (19, 22) of the item); {-1, -1} when the picture shows none.
std::pair<int, int> rampItemOrigin(cairo_surface_t* image) {
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const auto at = [&](int x, int y) {
    uint32_t px = 0;
    std::memcpy(&px, data + y * stride + x * 4, 4);
    return px & 0xFFFFFF;
  };
  for (int y = 0; y + 21 < h; ++y)
    for (int x = 0; x + 501 < w; ++x)
      if (at(x, y) == 0x1A1A1A && at(x + 501, y) == 0x1A1A1A && at(x, y + 21) == 0x1A1A1A &&
          at(x + 501, y + 21) == 0x1A1A1A && at(x + 1, y + 1) != 0x1A1A1A)
        return {x - 19, y - 22};
  return {-1, -1};
}

// A green swatch dragged from the strip over the ramp, below its stops: the picture taken
// before the release shows the swatch's 13 x 13 chip under the pointer (7 left of it, 8
// above), in the swatch's colour; the ramp keeps its stops.
TEST_F(GradientFoundry, ADraggedSwatchShowsItsChipOverTheRamp) {
  start();
  const auto* swatches = acquire<HostSwatchListSuite>();
  HostSwatchListRef list = nullptr;
  ASSERT_EQ(swatches->GetSwatchList(nullptr, &list), 0);
  int32_t n = 0;
  ASSERT_EQ(swatches->CountSwatches(list, &n), 0);
  HostSwatchRef swatch = nullptr;
  ASSERT_EQ(swatches->InsertNthSwatch(list, 0, &swatch), 0);
  HostColor c{};
  c.kind = colorkind::kThree;
  c.c.three = {0, 1, 0};
  ASSERT_EQ(swatches->SetAIColor(swatch, &c), 0);
  const HostArtHandle a = gradientSquare(0, redToBlue());
  const std::string file = (appData.path() / "dragging.png").string();
  // From the first chip to (100, 80) of the ramp item: (-213, -87) of the strip.
  ASSERT_TRUE(
      panel("broadcast AI Art Selection Changed Notifier\n"
            "panel-item Gradient Foundry | 52 | drag 3 3 -213 -87 save " +
            file + "\n"))
      << failures;
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  const auto [ox, oy] = rampItemOrigin(image);
  ASSERT_GE(ox, 0) << "the ramp in the picture";
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  // The green pixels near there: a whole 13 x 13 block, its corner where the pointer puts
  // it (the strip-to-ramp offsets place the pointer within a pixel of (100, 80)).
  int green = 0, left = 1000, top = 1000, right = -1, bottom = -1;
  for (int y = 60; y < 95; ++y)
    for (int x = 85; x < 115; ++x) {
      uint32_t px = 0;
      std::memcpy(&px, data + (oy + y) * stride + (ox + x) * 4, 4);
      if ((px & 0xFFFFFF) != 0x00FF00) continue;
      ++green;
      left = std::min(left, x), top = std::min(top, y);
      right = std::max(right, x), bottom = std::max(bottom, y);
    }
  cairo_surface_destroy(image);
  EXPECT_EQ(green, 13 * 13) << "the chip under the pointer";
  EXPECT_EQ(right - left + 1, 13);
  EXPECT_EQ(bottom - top + 1, 13);
  EXPECT_NEAR(left, 93, 1);
  EXPECT_NEAR(top, 72, 1);
  int16_t count = 0;
  ASSERT_EQ(acquire<HostGradientSuite>()->GetGradientStopCount(fillOf(a), &count), 0);
  EXPECT_EQ(count, 2) << "released below the ramp: no stop added";
}

// A spot colour's swatch shows in the strip as the chip of a custom colour: its colour, the
// white corner under a black edge and the black dot in it (rows worked out by hand: row r
// from 5 on has 17 - r pixels of colour, then black, then white).
TEST_F(GradientFoundry, ASpotSwatchShowsItsCornerAndDot) {
  start();
  const auto* custom = acquire<HostCustomColorSuite>();
  const auto* strings = static_cast<const HostUnicodeStringSuite*>(
      acquireNamed(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion));
  HostUnicodeString name = nullptr;
  ASSERT_EQ(strings->NewFromUTF16(u"Signal Green", -1, &name), 0);
  const HostCustomColor green{colorkind::kFour, 0x1, {1, 0, 1, 0}};
  HostCustomColorHandle spot = nullptr;
  ASSERT_EQ(custom->NewCustomColor(&green, name, &spot), 0);
  strings->Dispose(name);
  const auto* swatches = acquire<HostSwatchListSuite>();
  HostSwatchListRef list = nullptr;
  ASSERT_EQ(swatches->GetSwatchList(nullptr, &list), 0);
  HostSwatchRef swatch = nullptr;
  ASSERT_EQ(swatches->InsertNthSwatch(list, 0, &swatch), 0);
  HostColor c{};
  c.kind = colorkind::kCustom;
  c.c.custom.color = spot;
  c.c.custom.tint = 0;
  ASSERT_EQ(swatches->SetAIColor(swatch, &c), 0);
  gradientSquare(0, redToBlue());
  const std::string file = (appData.path() / "strip.png").string();
  ASSERT_TRUE(panel("broadcast AI Art Selection Changed Notifier\nsave-panel Gradient Foundry | " +
                    file + "\n"))
      << failures;
  const char* const rows[] = {"ccccccccccccc", "ccccccccccccc", "ccccccccccccc", "ccccccccccccc",
                              "ccccccccccccc", "ccccccccccccb", "cccccccccccbw", "ccccccccccbww",
                              "cccccccccbwww", "ccccccccbwwww", "cccccccbwwbbw", "ccccccbwwwbbw",
                              "cccccbwwwwwww"};
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  const auto [ox, oy] = rampItemOrigin(image);
  ASSERT_GE(ox, 0) << "the ramp in the picture";
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const auto at = [&](int x, int y) {
    uint32_t px = 0;
    if (x >= 0 && y >= 0 && x < w && y < h) std::memcpy(&px, data + y * stride + x * 4, 4);
    return px & 0xFFFFFF;
  };
  // The strip lies at (313, 167) of the ramp item, its first chip at (1, 1) of the strip:
  // the chip is looked for within a few pixels of there.
  bool found = false;
  for (int dy = -3; dy <= 3 && !found; ++dy)
    for (int dx = -3; dx <= 3 && !found; ++dx) {
      const int x0 = ox + 313 + 1 + dx, y0 = oy + 167 + 1 + dy;
      // The chip's colour is its first pixel's, neither black nor white.
      const uint32_t colour = at(x0, y0);
      bool all = colour != 0 && colour != 0xFFFFFFu;
      for (int r = 0; r < 13 && all; ++r)
        for (int k = 0; k < 13 && all; ++k) {
          const uint32_t want = rows[r][k] == 'c' ? colour : rows[r][k] == 'b' ? 0u : 0xFFFFFFu;
          all = at(x0 + k, y0 + r) == want;
        }
      found = all;
    }
  cairo_surface_destroy(image);
  EXPECT_TRUE(found) << "the spot colour's chip with its corner and dot";
}

// Stops that are not opaque show the checkerboard (squares of 4, white and 0xCC grey)
// through the ramp; an opaque gradient shows none of it.
TEST_F(GradientFoundry, TheRampShowsTheCheckerboardThroughTransparentStops) {
  start();
  const auto* gr = acquire<HostGradientSuite>();
  const HostGradientHandle clear = redToBlue();
  HostGradientStop s{};
  for (int16_t n = 0; n < 2; ++n) {
    ASSERT_EQ(gr->GetNthGradientStop(clear, n, &s), 0);
    s.opacity = 0;
    ASSERT_EQ(gr->SetNthGradientStop(clear, n, &s), 0);
  }
  gradientSquare(0, clear);
  const std::string file = (appData.path() / "foundry.png").string();
  ASSERT_TRUE(
      panel("broadcast AI Art Selection Changed Notifier\n"
            "save-panel Gradient Foundry | " +
            file + "\n"))
      << failures;
  const std::vector<uint32_t> ramp = rampPixels(file);
  ASSERT_EQ(ramp.size(), 500u * 20u) << "the ramp's frame in the picture";
  int wrong = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 500; ++x) {
      const uint32_t grey = ((x / 4 + y / 4) % 2 == 0) ? 0xFF : 0xCC;
      wrong += ramp[static_cast<size_t>(y) * 500 + x] != (grey << 16 | grey << 8 | grey);
    }
  EXPECT_EQ(wrong, 0) << "fully transparent stops: the checkerboard alone";
}

TEST_F(GradientFoundry, AnOpaqueRampHidesTheCheckerboard) {
  start();
  gradientSquare(0, redToBlue());
  const std::string file = (appData.path() / "foundry.png").string();
  ASSERT_TRUE(
      panel("broadcast AI Art Selection Changed Notifier\n"
            "save-panel Gradient Foundry | " +
            file + "\n"))
      << failures;
  const std::vector<uint32_t> ramp = rampPixels(file);
  ASSERT_EQ(ramp.size(), 500u * 20u) << "the ramp's frame in the picture";
  int greys = 0;
  for (uint32_t px : ramp) greys += px == 0xFFFFFF || px == 0xCCCCCC;
  EXPECT_EQ(greys, 0);
  EXPECT_NE(ramp[0], ramp[499]);  // red at one end, blue at the other
}

}  // namespace
