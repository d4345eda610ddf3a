// The Dirodava Rido Vod panel in TracewiseNeo.aip over a drawing of a red and a blue band: its
// items shown with the tool, its buttons after the capture, settings that capture again or
// only sample again, Node-Only Sampling switching the continuous settings off, and Apply to
// Selection painting a new gradient that runs from the red band to the blue one.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "TempFolder.h"
#include <cairo.h>
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "PanelWindows.h"
#include "ToolFixture.h"
#include "host/ArtSuites.h"
#include "host/PaintRecords.h"
#include "host/HostUISuites.h"
#include "host/PaintSuites.h"

namespace {

constexpr const char* kTool = "Dirodava Rido Vod Tool";
constexpr const char* kCapture = "rasterize suite: rasterize ->";
constexpr const char16_t* kPanel = u"Dirodava Rido Vod";

class SamplingPanelModule : public qxtest::TracewiseToolTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  const HostPathStyleSuite* styles() { return acquire<HostPathStyleSuite>(); }
  HostArtHandle band(double x, double y, double red, double blue) {
    const HostArtHandle a = newSquare(x, y, 200);
    HostPathStyle s{};
    HostBool adv = 0;
    EXPECT_EQ(styles()->GetPathStyle(a, &s, &adv), 0);
    s.fillPaint = 1;
    s.fill.color = HostColor{};
    s.fill.color.kind = colorkind::kThree;
    s.fill.color.c.three = {red, 0, blue};
    s.strokePaint = 0;
    EXPECT_EQ(styles()->SetPathStyle(a, &s), 0);
    return a;
  }
  // The red band left of x 200, the blue one right of it, over the whole page.
  void drawBands() {
    for (double y : {0.0, 200.0}) {
      band(0, y, 1, 0);
      band(200, y, 0, 1);
    }
  }
  HWND item(int id) { return qxtest::childItemWindow(qxtest::panelDialogWindow(kPanel), id); }
  bool shown(int id) {
    HWND w = item(id);
    return w != nullptr && IsWindowVisible(w);
  }
  bool enabled(int id) {
    HWND w = item(id);
    return w != nullptr && IsWindowEnabled(w);
  }
  std::filesystem::path pocketsFile() const {
    return appData.path() / "Brivel Graphics" / "GradientFoundry" / "Pocket";
  }
  // A pockets file of `filled` pockets from the first, each of one grey-blue gradient.
  void placePockets(int filled) {
    std::string text = "count: 60\n";
    for (int k = 0; k < 60; ++k) {
      if (k >= filled) {
        text += "empty:\n";
        continue;
      }
      text += "gradient:\ntype: 0\nstopcount: 2\n";
      for (int ramp : {0, 1000})
        text += "stop:\nrampPoint: " + std::to_string(ramp) +
                ".000000000000000\nmidPoint: 500.000000000000000\n"
                "color: \tcolor_type: rgb\n\tred: 0.500000000000000\n\tgreen: "
                "0.000000000000000\n\tblue: 1.000000000000000\n\tcolor_flags: 0\n"
                "displayColorR: 32768\ndisplayColorG: 0\ndisplayColorB: 65535\n"
                "opacity: 1.000000000000000\n";
    }
    std::filesystem::create_directories(pocketsFile().parent_path());
    std::ofstream(pocketsFile(), std::ios::binary) << text;
  }
  // The file's entries, each from its "gradient:" or "empty:" line to the next one.
  std::vector<std::string> pocketEntries() const {
    std::ifstream in(pocketsFile(), std::ios::binary);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
      if (line == "gradient:" || line == "empty:") out.emplace_back();
      if (!out.empty()) out.back() += line + "\n";
    }
    return out;
  }
  // A pocket holding the sampled gradient: its first stop is the red band, with no blue.
  static bool sampled(const std::string& entry) {
    return entry.rfind("gradient:", 0) == 0 &&
           entry.find("\tblue: 0.000000000000000") != std::string::npos;
  }
  // A line dragged across both bands, captured on the third tick.
  static std::string sampledLine() {
    return "hover 20 100\npress 20 100\ndrag-to 380 100 steps 3\nrelease 380 100\nticks 3\n";
  }
};

// "BrivelAutoshowPanels" (outside any section) is read at each selection of the tool: off, the
// panel stays closed; on again, the next selection opens it.
TEST_F(SamplingPanelModule, ThePanelOpensWithTheToolUnlessPanelsDoNotOpenByThemselves) {
  start();
  const HWND panel = qxtest::panelDialogWindow(kPanel);
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(IsWindowVisible(panel));
  ASSERT_EQ(preferences()->PutBooleanPreference(nullptr, "BrivelAutoshowPanels", 0), 0);
  ASSERT_TRUE(run(kTool, "")) << failures;
  EXPECT_FALSE(IsWindowVisible(panel));
  ASSERT_EQ(preferences()->PutBooleanPreference(nullptr, "BrivelAutoshowPanels", 1), 0);
  ASSERT_TRUE(run("QX Color Select Tool", "")) << failures;
  ASSERT_TRUE(run(kTool, "")) << failures;
  EXPECT_TRUE(IsWindowVisible(panel));
}

// The user widens the panel to 600: the banner runs to 24 pixels short of the right edge and
// the help button fills those 24, both 16 high at the top.
TEST_F(SamplingPanelModule, TheBannerRowFollowsTheResizedPanel) {
  start();
  ASSERT_TRUE(run(kTool, "")) << failures;
  HostPanelRef shown = nullptr;
  for (HostPanelRef p : qxhost::ui::panels())
    if (qxhost::ui::panelState(p)->title == u"Dirodava Rido Vod") shown = p;
  ASSERT_NE(shown, nullptr);
  auto place = [&](int id) {
    RECT r{};
    if (HWND w = item(id)) {
      GetWindowRect(w, &r);
      MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    }
    return r;
  };
  EXPECT_EQ(place(99).right, 540 - 24) << "as made";
  qxhost::ui::resizePanel(shown, 600, 300);
  const RECT banner = place(99), help = place(100);
  EXPECT_EQ(banner.left, 0);
  EXPECT_EQ(banner.top, 0);
  EXPECT_EQ(banner.right, 576);
  EXPECT_EQ(banner.bottom, 16);
  EXPECT_EQ(help.left, 576);
  EXPECT_EQ(help.right, 600);
  EXPECT_EQ(help.bottom, 16);
}

// Paint messages each item window received, counted by a subclass of the window.
struct PaintCounter {
  static inline std::map<HWND, std::pair<WNDPROC, int>> windows;
  static LRESULT CALLBACK proc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& [old, count] = windows.at(w);
    if (message == WM_PAINT) ++count;
    return CallWindowProcW(old, w, message, wParam, lParam);
  }
  static void watch(HWND w) {
    windows[w] = {reinterpret_cast<WNDPROC>(GetWindowLongPtrW(w, GWLP_WNDPROC)), 0};
    SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&proc));
  }
  static void unwatch() {
    for (auto& [w, entry] : windows)
      if (IsWindow(w)) SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry.first));
    windows.clear();
  }
};

// The panel coming up paints its preview before the show returns; the stop count beside it,
// which the show leaves to the message loop, is not painted within the show.
TEST_F(SamplingPanelModule, ThePreviewIsPaintedAsThePanelComesUp) {
  start();
  ASSERT_TRUE(run(kTool, "")) << failures;
  HostPanelRef panel = nullptr;
  for (HostPanelRef p : qxhost::ui::panels())
    if (qxhost::ui::panelState(p)->title == u"Dirodava Rido Vod") panel = p;
  ASSERT_NE(panel, nullptr);
  qxhost::ui::setPanelShown(panel, false);
  ASSERT_TRUE(run(kTool, "ticks 1\n")) << failures;
  PaintCounter::watch(item(1));
  PaintCounter::watch(item(2));
  qxhost::ui::setPanelShown(panel, true);
  const int preview = PaintCounter::windows[item(1)].second;
  const int count = PaintCounter::windows[item(2)].second;
  PaintCounter::unwatch();
  ASSERT_TRUE(shown(1));
  EXPECT_EQ(preview, 1) << "the preview is painted once, within the show";
  EXPECT_EQ(count, 0) << "the stop count is not painted within the show";
}

// The preview's pictures: nothing sampled, the empty line (a node's frame in the light ink
// 70, 70, 70 at (214, 55) of the item, the panel's colour inside it); while the sampling waits
// for the timer, three dots at (258, 270 and 282, 55) in ink of rising strength; sampled, the
// ramp (the red band) where the frame was, and the markers below it under the theme's band.
TEST_F(SamplingPanelModule, ThePreviewShowsItsPicturesUntilTheGradientIsSampled) {
  start();
  drawBands();
  ASSERT_TRUE(run(kTool, "")) << failures;
  const qxtest::TempFolder folder("tracewise-sampling-pictures");
  using Pixel = std::array<int, 3>;
  // The item's pixels at the points asked for, from a picture of the panel.
  auto pixels = [&](const std::string& name, std::vector<std::pair<int, int>> points) {
    const std::string file = (folder.path() / (name + ".png")).string();
    std::vector<Pixel> out;
    if (!run(kTool, "save-panel Dirodava Rido Vod | " + file + "\n")) return out;
    RECT r{};
    GetWindowRect(item(1), &r);
    MapWindowPoints(nullptr, qxtest::panelDialogWindow(kPanel), reinterpret_cast<POINT*>(&r), 2);
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
      const int stride = cairo_image_surface_get_stride(png);
      const unsigned char* data = cairo_image_surface_get_data(png);
      for (const auto& [x, y] : points) {
        const unsigned char* q =
            data + static_cast<size_t>(r.top + y) * stride + static_cast<size_t>(r.left + x) * 4;
        out.push_back({q[2], q[1], q[0]});
      }
    }
    cairo_surface_destroy(png);
    return out;
  };
  const std::vector<std::pair<int, int>> points = {
      {214, 55}, {218, 55}, {5, 5}, {258, 55}, {282, 55}};
  const std::vector<Pixel> empty = pixels("empty", points);
  ASSERT_EQ(empty.size(), points.size()) << failures;
  EXPECT_EQ(empty[0], (Pixel{70, 70, 70})) << "the empty line's first node";
  EXPECT_EQ(empty[1], empty[2]) << "the panel's colour inside the node";

  ASSERT_TRUE(run(kTool,
                  "hover 20 100\npress 20 100\ndrag-to 380 100 steps 3\n"
                  "release 380 100\nticks 1\n"))
      << failures;
  const std::vector<Pixel> waiting = pixels("waiting", points);
  ASSERT_EQ(waiting.size(), points.size()) << failures;
  EXPECT_EQ(waiting[0], waiting[2]) << "no empty line while the sampling waits";
  const Pixel back = waiting[2], faint = waiting[3], strong = waiting[4];
  for (int c = 0; c < 3; ++c) {
    // The dots' ink at 35 % and 95 % over the panel's colour, within a step of rounding.
    EXPECT_NEAR(faint[c], 70 * 0.35 + back[c] * 0.65, 2) << c;
    EXPECT_NEAR(strong[c], 70 * 0.95 + back[c] * 0.05, 2) << c;
  }

  ASSERT_TRUE(run(kTool, "ticks 2\n")) << failures;
  const std::vector<Pixel> sampled = pixels("sampled", points);
  ASSERT_EQ(sampled.size(), points.size()) << failures;
  EXPECT_GT(sampled[0][0], 200) << "the ramp's red";
  EXPECT_LT(sampled[0][2], 60);
  // Below the ramp the first stop's marker (its red inside from x 15 and y 72) under the band:
  // the panels' face colour of the host's light theme, 0.84 a component (times 255, 214.2,
  // truncated to 214), at alpha 170 over what lies below; left of the marker the band over
  // the panel's colour: a light band, not a dark strip.
  const Pixel band{214, 214, 214};
  const std::vector<Pixel> below = pixels("below", {{18, 77}, {5, 80}, {5, 5}});
  ASSERT_EQ(below.size(), 3u) << failures;
  const Pixel panel = below[2], red{255, 0, 0};
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(below[0][c], (band[c] * 170.0 + red[c] * 85.0) / 255, 2) << c;
    EXPECT_NEAR(below[1][c], (band[c] * 170.0 + panel[c] * 85.0) / 255, 2) << c;
    EXPECT_GT(below[1][c], 200) << c;
  }
  // The dark theme: the band takes that theme's face colour, 0.2 a component (51).
  ASSERT_TRUE(run(kTool, "theme dark\n")) << failures;
  const Pixel darkBand{51, 51, 51};
  ASSERT_NE(darkBand, band);
  const std::vector<Pixel> dark = pixels("dark", {{5, 80}, {5, 5}});
  ASSERT_EQ(dark.size(), 2u) << failures;
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(dark[0][c], (darkBand[c] * 170.0 + dark[1][c] * 85.0) / 255, 2) << c;
}

TEST_F(SamplingPanelModule, ItemsShowWithTheToolAndButtonsFollowLineCaptureAndSelection) {
  start();
  drawBands();
  ASSERT_TRUE(run(kTool, "")) << failures;  // the panel opens with the tool
  for (int id = 1; id <= 15; ++id) EXPECT_TRUE(shown(id)) << id;
  EXPECT_FALSE(shown(16));
  for (int id : {13, 14, 15}) EXPECT_FALSE(enabled(id)) << "no line yet: " << id;

  ASSERT_TRUE(run(kTool,
                  "hover 20 100\npress 20 100\ndrag-to 380 100 steps 3\n"
                  "release 380 100\nticks 2\n"))
      << failures;
  for (int id : {13, 14, 15}) EXPECT_FALSE(enabled(id)) << "capture pending: " << id;
  ASSERT_TRUE(run(kTool, "ticks 1\n")) << failures;
  EXPECT_TRUE(enabled(13));
  EXPECT_TRUE(enabled(14)) << "Save to Swatch with the line sampled";
  EXPECT_FALSE(enabled(15)) << "nothing selected";

  const HostArtHandle target = newSquare(-300, 0, 50);  // away from the line
  ASSERT_EQ(acquire<HostArtSuite>()->SetArtUserAttr(target, hostart::kSelected, hostart::kSelected),
            0);
  ASSERT_TRUE(run(kTool, "broadcast AI Art Selection Changed Notifier\n")) << failures;
  EXPECT_TRUE(enabled(15));

  // Alt away from the line removes it: nothing is sampled, the buttons go off.
  ASSERT_TRUE(run(kTool, click(200, 300, "alt"))) << failures;
  for (int id : {13, 14, 15}) EXPECT_FALSE(enabled(id)) << "line removed: " << id;

  // Another tool: only the invitation to select this one stays.
  ASSERT_TRUE(run("Orient Tool", "")) << failures;
  for (int id = 1; id <= 15; ++id) EXPECT_FALSE(shown(id)) << id;
  EXPECT_TRUE(shown(16));
}

TEST_F(SamplingPanelModule, SettingsCaptureAgainOrOnlySampleAgain) {
  start();
  drawBands();
  ASSERT_TRUE(run(kTool, sampledLine())) << failures;
  const int captured = qxtest::logCount(host, kCapture);
  ASSERT_GT(captured, 0);
  // Smoothness and Fidelity sample the raster held again: no capture, no waiting.
  ASSERT_TRUE(run(kTool,
                  "panel-item Dirodava Rido Vod | 8 | text 50\n"
                  "panel-item Dirodava Rido Vod | 5 | text 7\nticks 4\n"))
      << failures;
  EXPECT_EQ(qxtest::logCount(host, kCapture), captured);
  EXPECT_TRUE(enabled(13));
  // Transparency captures again three ticks later.
  ASSERT_TRUE(run(kTool, "panel-item Dirodava Rido Vod | 9 | click\n")) << failures;
  EXPECT_FALSE(enabled(13)) << "waiting for the capture";
  ASSERT_TRUE(run(kTool, "ticks 3\n")) << failures;
  EXPECT_EQ(qxtest::logCount(host, kCapture), captured + 1);
  // Node-only sampling switches the continuous settings off and captures again.
  ASSERT_TRUE(run(kTool, "panel-item Dirodava Rido Vod | 12 | click\nticks 3\n")) << failures;
  EXPECT_EQ(qxtest::logCount(host, kCapture), captured + 2);
  for (int id : {3, 4, 5, 6, 7, 8, 11}) EXPECT_FALSE(enabled(id)) << id;
  EXPECT_TRUE(enabled(9));
  EXPECT_TRUE(enabled(10));
  ASSERT_TRUE(run(kTool, "panel-item Dirodava Rido Vod | 12 | click\n")) << failures;
  for (int id : {3, 4, 5, 6, 7, 8, 11}) EXPECT_TRUE(enabled(id)) << id;

  // Smoothness 50 is kept over a restart.
  host.shutdownAll();
  int32_t stored = 0;
  ASSERT_EQ(preferences()->GetIntegerPreference("Tracewise", "GASmoothness", &stored), 0);
  EXPECT_EQ(stored, 50);
}

TEST_F(SamplingPanelModule, ApplyToSelectionPaintsANewGradientFromRedToBlue) {
  start();
  drawBands();
  const HostArtHandle target = newSquare(-300, 0, 50);  // away from the line
  ASSERT_EQ(acquire<HostArtSuite>()->SetArtUserAttr(target, hostart::kSelected, hostart::kSelected),
            0);
  ASSERT_TRUE(run(kTool, sampledLine() + "broadcast AI Art Selection Changed Notifier\n"
                                         "panel-item Dirodava Rido Vod | 15 | click\n"))
      << failures;
  HostPathStyle s{};
  HostBool adv = 0;
  ASSERT_EQ(styles()->GetPathStyle(target, &s, &adv), 0);
  ASSERT_EQ(s.fill.color.kind, colorkind::kGradient);
  const HostGradientStyle& g = s.fill.color.c.gradient;
  EXPECT_EQ(g.matrix.a, 1);
  EXPECT_EQ(g.matrix.b, 0);
  EXPECT_EQ(g.matrix.c, 0);
  EXPECT_EQ(g.matrix.d, 1);
  const auto* gradients = acquire<HostGradientSuite>();
  int16_t count = 0;
  ASSERT_EQ(gradients->GetGradientStopCount(g.gradient, &count), 0);
  ASSERT_GE(count, 2);
  HostGradientStop first{}, last{};
  ASSERT_EQ(gradients->GetNthGradientStop(g.gradient, 0, &first), 0);
  ASSERT_EQ(gradients->GetNthGradientStop(g.gradient, static_cast<int16_t>(count - 1), &last), 0);
  // The line starts in the red band and ends in the blue one (within an 8-bit step).
  ASSERT_EQ(first.color.kind, colorkind::kThree);
  EXPECT_NEAR(first.color.c.three.red, 1, 1 / 255.0);
  EXPECT_NEAR(first.color.c.three.blue, 0, 1 / 255.0);
  EXPECT_NEAR(last.color.c.three.red, 0, 1 / 255.0);
  EXPECT_NEAR(last.color.c.three.blue, 1, 1 / 255.0);
}

TEST_F(SamplingPanelModule, SaveToPocketTakesTheFirstEmptyOne) {
  placePockets(58);
  start();
  drawBands();
  ASSERT_TRUE(run(kTool, sampledLine() + "panel-item Dirodava Rido Vod | 13 | click\n"))
      << failures;
  const std::vector<std::string> entries = pocketEntries();
  ASSERT_EQ(entries.size(), 60u);
  EXPECT_FALSE(sampled(entries[57]));
  EXPECT_TRUE(sampled(entries[58]));
  EXPECT_EQ(entries[59], "empty:\n");
}

TEST_F(SamplingPanelModule, AFullSetOfPocketsIsOverwrittenOnlyWithAltOrConsent) {
  placePockets(60);
  start();
  drawBands();
  const std::string last = pocketEntries().at(59);
  ASSERT_TRUE(run(kTool, sampledLine() + "dialog-answer Dirodava Rido Vod | 2 | click\n"
                                         "panel-item Dirodava Rido Vod | 13 | click\n"))
      << failures;
  EXPECT_EQ(pocketEntries().at(59), last) << "Cancel saves nothing";
  ASSERT_TRUE(run(kTool, "panel-item Dirodava Rido Vod | 13 | click alt\n")) << failures;
  const std::string afterAlt = pocketEntries().at(59);
  EXPECT_TRUE(sampled(afterAlt)) << "Alt overwrites the last pocket unasked";
  // "Overwrite the Last Pocket" in the question: the gradient of Smoothness 60 goes there.
  ASSERT_TRUE(run(kTool,
                  "dialog-answer Dirodava Rido Vod | 1 | click\n"
                  "panel-item Dirodava Rido Vod | 8 | text 60\n"
                  "panel-item Dirodava Rido Vod | 13 | click\n"))
      << failures;
  const std::vector<std::string> entries = pocketEntries();
  EXPECT_TRUE(sampled(entries.at(59)));
  EXPECT_FALSE(sampled(entries.at(58)));
  EXPECT_NE(entries.at(59), afterAlt);
}

TEST_F(SamplingPanelModule, PreferencesFromThePanelMenuStoreOnlyOnOK) {
  start();
  auto stored = [this](const char* key) {
    HostBool on = 0;
    EXPECT_EQ(preferences()->GetBooleanPreference("Tracewise", key, &on), 0) << key;
    return on != 0;
  };
  const std::string open;  // the panel opens with the tool
  // Cancel first: nothing changes.
  ASSERT_TRUE(run(kTool, open + "dialog-answer Dirodava Rido Vod Preferences | 6 | entry 3\n"
                                "dialog-answer Dirodava Rido Vod Preferences | 10 | click\n"
                                "dialog-answer Dirodava Rido Vod Preferences | 2 | click\n"
                                "flyout Dirodava Rido Vod | 3\n"))
      << failures;
  // Magenta, Ignore Short Drags on and the outline off, kept by OK.
  ASSERT_TRUE(run(kTool,
                  "dialog-answer Dirodava Rido Vod Preferences | 6 | entry 3\n"
                  "dialog-answer Dirodava Rido Vod Preferences | 10 | click\n"
                  "dialog-answer Dirodava Rido Vod Preferences | 7 | click\n"
                  "dialog-answer Dirodava Rido Vod Preferences | 1 | click\n"
                  "flyout Dirodava Rido Vod | 3\n"))
      << failures;
  host.shutdownAll();
  int32_t colour = -1;
  ASSERT_EQ(preferences()->GetIntegerPreference("Tracewise", "GAAnnotationColor", &colour), 0);
  EXPECT_EQ(colour, 2);
  EXPECT_TRUE(stored("GAIgnoreShortDrags"));
  EXPECT_FALSE(stored("GAAnnotateWithOutline"));
  EXPECT_TRUE(stored("GADraggingStartsNewLine"));
}

// Save to Swatch: Cancel makes nothing; Save makes one radial gradient of the typed name and
// its swatch, under "Create Gradient Swatch". The palette entry works only with node-only
// sampling: before it nothing is made, after it one group of the two node colours.
TEST_F(SamplingPanelModule, SwatchAndPaletteFromThePanel) {
  start();
  drawBands();
  const auto* gradients = acquire<HostGradientSuite>();
  const auto* swatches = acquire<HostSwatchListSuite>();
  auto counts = [&] {
    int32_t g = 0, s = 0;
    HostSwatchListRef list = nullptr;
    EXPECT_EQ(gradients->CountGradients(&g), 0);
    EXPECT_EQ(swatches->GetSwatchList(nullptr, &list), 0);
    EXPECT_EQ(swatches->CountSwatches(list, &s), 0);
    return std::pair<int32_t, int32_t>{g, s};
  };
  auto topLevel = [&] {
    const auto* art = acquire<HostArtSuite>();
    const auto* layers = acquire<HostLayerSuite>();
    HostLayerHandle layer = nullptr;
    HostArtHandle a = nullptr;
    EXPECT_EQ(layers->GetCurrentLayer(&layer), 0);
    EXPECT_EQ(art->GetFirstArtOfLayer(layer, &a), 0);
    int n = 0;
    HostArtHandle c = nullptr;
    art->GetArtFirstChild(a, &c);
    for (; c != nullptr; art->GetArtSibling(c, &c)) ++n;
    return n;
  };
  ASSERT_TRUE(run(kTool, sampledLine())) << failures;
  const auto before = counts();
  ASSERT_TRUE(run(kTool,
                  "dialog-answer Dirodava Rido Vod | 2 | click\n"
                  "panel-item Dirodava Rido Vod | 14 | click\n"))
      << failures;
  EXPECT_EQ(counts(), before) << "cancelled";
  const qxtest::TempFolder folder("tracewise-swatch-dialog");
  const std::string picture = (folder.path() / "dialog.png").string();
  ASSERT_TRUE(run(kTool,
                  "dialog-answer Dirodava Rido Vod | 4 | text Red to Blue\n"
                  "dialog-answer Dirodava Rido Vod | 9 | click\n"
                  "dialog-answer Dirodava Rido Vod | 0 | save " +
                      picture +
                      "\n"
                      "dialog-answer Dirodava Rido Vod | 1 | click\n"
                      "panel-item Dirodava Rido Vod | 14 | click\n"
                      "expect-undo-text Undo Create Gradient Swatch\n"))
      << failures;
  // The preview in the dialog's picture, once Radial is chosen: the 304 x 48 strip inside
  // its frame of grey 0x1A, red (the line's start) at the centre and blue at the corners,
  // beyond the radius, each within the dither's one step.
  {
    cairo_surface_t* png = cairo_image_surface_create_from_png(picture.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << picture;
    const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    const int stride = cairo_image_surface_get_stride(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    auto rgb = [&](int x, int y) {
      const unsigned char* q = data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4;
      return std::vector<int>{q[2], q[1], q[0]};
    };
    const std::vector<int> frame{0x1A, 0x1A, 0x1A};
    // The frame's top-left corner: a run of 304 frame pixels with the left side below it.
    int fx = -1, fy = -1;
    for (int y = 0; y + 48 <= h && fx < 0; ++y)
      for (int x = 0; x + 304 <= w && fx < 0; ++x) {
        if (rgb(x, y) != frame || rgb(x + 303, y) != frame || rgb(x, y + 47) != frame ||
            rgb(x + 303, y + 47) != frame || rgb(x + 1, y + 1) == frame)
          continue;
        bool run = true;
        for (int k = 0; k < 304 && run; ++k) run = rgb(x + k, y) == frame;
        if (run) fx = x, fy = y;
      }
    ASSERT_GE(fx, 0) << "no preview frame in the picture";
    auto within = [](const std::vector<int>& got, const std::vector<int>& want) {
      for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > 1) return false;
      return true;
    };
    // Inner 302 x 46: the centre is inner (150, 22) (w / 2 - 1, h / 2 - 1) plus a half.
    EXPECT_TRUE(within(rgb(fx + 1 + 150, fy + 1 + 22), {255, 0, 0}))
        << rgb(fx + 151, fy + 23)[0] << " " << rgb(fx + 151, fy + 23)[2];
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{302, 1}, std::pair{1, 46}})
      EXPECT_TRUE(within(rgb(fx + x, fy + y), {0, 0, 255})) << x << ", " << y;
    cairo_surface_destroy(png);
  }
  const auto after = counts();
  EXPECT_EQ(after.first, before.first + 1);
  EXPECT_EQ(after.second, before.second + 1);
  HostGradientHandle made = nullptr;
  ASSERT_EQ(gradients->GetNthGradient(after.first - 1, &made), 0);
  int16_t type = -1;
  ASSERT_EQ(gradients->GetGradientType(made, &type), 0);
  EXPECT_EQ(type, 1) << "radial";
  // The new swatch is the one selected in the swatch list, as the host holds it.
  {
    auto& resources = qxhost::color::Resources::current();
    const auto doc = qxhost::doc::Model::current().currentDocument();
    const auto selected = resources.selectedSwatches(doc);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], resources.swatches(doc).back()) << "the swatch just made";
    HostColor paint{};
    ASSERT_EQ(resources.swatchColor(selected[0], paint), 0);
    EXPECT_EQ(paint.kind, colorkind::kGradient);
    EXPECT_EQ(paint.c.gradient.gradient, made);
  }

  const int art = topLevel();
  ASSERT_TRUE(run(kTool, "flyout Dirodava Rido Vod | 1\n")) << failures;
  EXPECT_EQ(topLevel(), art) << "continuous sampling makes no palette";
  ASSERT_TRUE(run(kTool,
                  "panel-item Dirodava Rido Vod | 12 | click\nticks 3\n"
                  "flyout Dirodava Rido Vod | 1\n"))
      << failures;
  EXPECT_EQ(topLevel(), art + 1);
}

// The tool's options with Enter held and a sampled line are Save to Swatch...: its topic goes
// to the companion application and the save dialog opens (cancelled here, making nothing);
// without Enter they are the preferences.
TEST_F(SamplingPanelModule, ToolOptionsWithEnterHeldSaveToASwatch) {
  qxtest::EnvoyStandIn::reset();
  host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
  start();
  host.broadcast("AI Application Started Notifier");
  drawBands();
  ASSERT_TRUE(run(kTool, sampledLine())) << failures;
  auto topics = [] {
    int n = 0;
    for (const std::string& m : qxtest::EnvoyStandIn::sent)
      n += m.find("12163ab6-563c-4dfd-b0c4-4e87bab31477") != std::string::npos;
    return n;
  };
  ASSERT_TRUE(run(kTool,
                  "dialog-answer Dirodava Rido Vod | 2 | click\n"
                  "key enter down\ntool-options\nkey enter up\n"))
      << failures;
  EXPECT_EQ(topics(), 1);
  ASSERT_TRUE(run(kTool, "dialog-answer Dirodava Rido Vod Preferences | 2 | click\ntool-options\n"))
      << failures;
  EXPECT_EQ(topics(), 1) << "the preferences send no swatch topic";
}

}  // namespace
