// The two brush panels of Mottlex.aip in the headless host, worked through their windows:
// the items' places in the three states (with banners and without), compact and expanded
// from the flyout, the size field and slider, the Base Opacity, and the Opacity Brush's mask
// commands on a painted sky read back from the host's document model.
#include <gtest/gtest.h>
#include <lodepng.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HostLog.h"
#include "OwnAppData.h"
#include "PanelWindows.h"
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
#include "qxhost/Views.h"

#include "mottlex/raster/Resample.h"
#include "ArtNamed.h"

namespace {

namespace doc = qxhost::doc;

class BrushPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir.path() / "sky.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="320">
  <rect id="sky" x="0" y="0" width="480" height="200" fill="#6fa8dc"/>
  <rect id="ground" x="0" y="200" width="480" height="120" fill="#4f7a3a"/>
</svg>
)";
  }
  void TearDown() override { stop(); }
  void stop() {
    if (hostBox) {
      EXPECT_EQ(qxtest::logCount(*hostBox, "-> 'UNIM'"), 0) << qxtest::logText(*hostBox);
      hostBox->shutdownAll();
    }
    hostBox.reset();
    doc::Model::current().clear();
  }
  const HostPreferenceSuite* prefs() {
    const void* p = nullptr;
    hostBox->basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p);
    return static_cast<const HostPreferenceSuite*>(p);
  }
  // `withHub` false: the core plug-in is missing and the plug-in runs disabled.
  void start(bool banners, int32_t expansion = 1, bool withHub = true) {
    stop();
    hostBox = std::make_unique<qxhost::Host>();
    prefs()->PutBooleanPreference(nullptr, "BrivelPanelBanners", banners);
    prefs()->PutBooleanPreference(nullptr, "BrivelHelpButtons", true);
    prefs()->PutIntegerPreference("Mottlex", "OBPanelExpansion", expansion);
    prefs()->PutIntegerPreference("Mottlex", "TBPanelExpansion", expansion);
    if (withHub) {
      ASSERT_NE(hostBox->load(QXHUB_MODULE), nullptr);
    }
    mottlex = hostBox->load(MOTTLEX_MODULE);
    ASSERT_NE(mottlex, nullptr);
    ASSERT_EQ(hostBox->startAll(), 0) << qxtest::logText(*hostBox);
    ASSERT_TRUE(play("open " + (dir.path() / "sky.svg").string() +
                     "\nmenu OB Panel Menu Item\nmenu TB Panel Menu Item\n"))
        << failures;
  }
  bool play(const std::string& script) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    qxhost::addDocumentCommands(sc);
    qxhost::commands::addCommandCommands(sc);
    qxhost::fx::addEffectCommands(sc);
    qxhost::gestures::addToolCommands(sc);
    const bool ok = sc.run(*hostBox, script);
    failures.clear();
    for (const auto& f : sc.failures()) failures += f + "\n";
    for (const auto& f : qxhost::ui::takeModalFailures()) failures += f + "\n";
    return ok && failures.empty();
  }
  HWND dialog(const char16_t* title) const { return qxtest::panelDialogWindow(title); }
  HWND item(const char16_t* title, int id) const {
    return qxtest::childItemWindow(dialog(title), id);
  }
  RECT rectOf(const char16_t* title, int id) const {
    RECT r{}, d{};
    GetWindowRect(item(title, id), &r);
    GetWindowRect(dialog(title), &d);
    return {r.left - d.left, r.top - d.top, r.right - d.left, r.bottom - d.top};
  }
  int height(const char16_t* title) const {
    RECT r{};
    GetClientRect(dialog(title), &r);
    return r.bottom - r.top;
  }
  bool shown(const char16_t* title, int id) const {
    return item(title, id) != nullptr && IsWindowVisible(item(title, id));
  }
  bool enabled(const char16_t* title, int id) const {
    return item(title, id) != nullptr && IsWindowEnabled(item(title, id));
  }
  static doc::ArtRef artNamed(const std::string& name) { return qxtest::artNamed(name); }
  std::vector<doc::ArtRef> maskRasters(doc::ArtRef art) {
    doc::Model& m = doc::Model::current();
    std::vector<doc::ArtRef> out;
    if (const doc::ArtRef mask = m.maskOf(art))
      for (doc::ArtRef a : m.children(mask)) {
        doc::ArtType t{};
        if (m.artType(a, t) == 0 && t == doc::ArtType::Raster) out.push_back(a);
      }
    return out;
  }
  std::vector<uint8_t> bytesOf(doc::ArtRef raster) {
    doc::Model::Record r;
    EXPECT_EQ(doc::Model::current().record(raster, r), 0);
    // Mask bytes: the host keeps grey as ink (0 white), the mask is the light.
    std::vector<uint8_t> bytes = r.bitmap ? r.bitmap->bytes : std::vector<uint8_t>{};
    for (uint8_t& v : bytes) v = static_cast<uint8_t>(255 - v);
    return bytes;
  }

  // The stored mask bytes of the art's n-th texture effect (empty when it has none).
  std::vector<uint8_t> effectMask(doc::ArtRef art, size_t n) {
    const std::vector<qxhost::fx::Instance> list = qxhost::fx::instances(art);
    if (n >= list.size()) return {};
    const doc::Value* v = doc::Model::current().get(list[n].params, "maskdata");
    const auto* b = v != nullptr ? std::get_if<doc::Binary>(v) : nullptr;
    return b != nullptr ? b->bytes : std::vector<uint8_t>{};
  }
  int32_t effectInteger(doc::ArtRef art, size_t n, const char* key) {
    const std::vector<qxhost::fx::Instance> list = qxhost::fx::instances(art);
    const doc::Value* v =
        n < list.size() ? doc::Model::current().get(list[n].params, key) : nullptr;
    return v != nullptr && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : -1;
  }

  // The module's PNGI picture `id` decoded to RGBA (empty when it holds none).
  std::vector<unsigned char> picture(int32_t id, unsigned& w, unsigned& h) const {
    w = h = 0;
    const HMODULE module = static_cast<HMODULE>(mottlex->moduleBase);
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), "PNGI");
    if (!found) return {};
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    std::vector<unsigned char> rgba;
    if (!bytes || lodepng::decode(rgba, w, h, bytes, SizeofResource(module, found)) != 0) return {};
    return rgba;
  }

  qxtest::OwnAppData appData;
  qxtest::TempFolder dir{"mottlex-brush-panels"};
  std::unique_ptr<qxhost::Host> hostBox;
  qxhost::Module* mottlex = nullptr;
  std::string failures;
};

TEST_F(BrushPanels, ItemsSitAtTheirRowsInEachState) {
  for (bool banners : {false, true}) {
    SCOPED_TRACE(banners ? "banners" : "no banners");
    start(banners);
    const int a = banners ? 16 : 0;
    // Tool not selected, compact: only the select-tool line (and the banner row).
    EXPECT_EQ(height(u"Opacity Brush"), 150 + a);
    EXPECT_EQ(height(u"Texture Brush"), 186 + a);
    EXPECT_TRUE(shown(u"Opacity Brush", 31));
    EXPECT_EQ(rectOf(u"Opacity Brush", 31).top, 47 + a);
    EXPECT_EQ(rectOf(u"Texture Brush", 34).top, 65 + a);
    for (int id : {2, 3, 4, 26, 28, 30}) EXPECT_FALSE(shown(u"Opacity Brush", id)) << id;
    EXPECT_FALSE(shown(u"Opacity Brush", 98));
    EXPECT_EQ(item(u"Opacity Brush", 100) != nullptr, banners) << "help button with banners";
    EXPECT_EQ(item(u"Opacity Brush", 99) != nullptr, banners);

    // The tool selected: the controls at the table's places, the line hidden, the mask
    // buttons disabled while nothing is painted.
    ASSERT_TRUE(play("tool OpacityBrushTool\n")) << failures;
    EXPECT_FALSE(shown(u"Opacity Brush", 31));
    for (int id : {2, 3, 4, 6, 7, 9, 10, 12, 13, 15, 17, 20, 22, 24, 26, 28, 30})
      EXPECT_TRUE(shown(u"Opacity Brush", id)) << id;
    const RECT size = rectOf(u"Opacity Brush", 4);
    EXPECT_EQ(size.left, 172);
    EXPECT_EQ(size.top, 10 + a);
    EXPECT_EQ(size.right, 232);
    EXPECT_EQ(size.bottom, 29 + a);
    const RECT reset = rectOf(u"Opacity Brush", 28);
    EXPECT_EQ(reset.left, 102);
    EXPECT_EQ(reset.top, 252 + a);
    EXPECT_FALSE(enabled(u"Opacity Brush", 28));
    EXPECT_FALSE(enabled(u"Opacity Brush", 30));

    // "Expand Panel" makes the panel 281 (+16) high, the line row moves to 111.
    ASSERT_TRUE(play("flyout Opacity Brush | 1\n")) << failures;
    EXPECT_EQ(height(u"Opacity Brush"), 281 + a);
    EXPECT_EQ(rectOf(u"Opacity Brush", 31).top, 111 + a);
    ASSERT_TRUE(play("tool TextureBrushTool\nflyout Texture Brush | 1\n")) << failures;
    EXPECT_EQ(height(u"Texture Brush"), 313 + a);
    EXPECT_TRUE(shown(u"Texture Brush", 33));
    EXPECT_EQ(rectOf(u"Texture Brush", 33).top, 285 + a);
    EXPECT_TRUE(shown(u"Opacity Brush", 31)) << "the Opacity Brush is no longer selected";
  }
}

// Each of the three panels shows its own tab icon, a second one with the banner row, and
// the host finds the dark twin 1000 ids on: 20 x 20 pictures, the dark twin's ink lighter
// than the light one's, no two panels alike; a new UI brightness sets each again.
TEST_F(BrushPanels, EachPanelShowsItsOwnIconInBothThemes) {
  struct Panel {
    const char16_t* title;
    int32_t plain, banner;
  };
  const Panel panels[] = {
      {u"Opacity Brush", 8099, 8599}, {u"Texture Brush", 8097, 8597}, {u"Texture", 8103, 8603}};
  // Mean brightness of a picture's visible pixels.
  auto inkOf = [](const std::vector<unsigned char>& rgba) {
    double sum = 0, n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
      if (rgba[i + 3] > 0) {
        sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3.0;
        ++n;
      }
    return n > 0 ? sum / n : -1.0;
  };
  for (bool banners : {false, true}) {
    start(banners);
    std::vector<std::vector<unsigned char>> seen;
    for (const Panel& p : panels) {
      const int32_t id = banners ? p.banner : p.plain;
      qxhost::ui::PanelState* state = nullptr;
      for (HostPanelRef ref : qxhost::ui::panels())
        if (qxhost::ui::panelState(ref)->title == p.title) state = qxhost::ui::panelState(ref);
      ASSERT_NE(state, nullptr);
      EXPECT_EQ(state->lightIcons, std::vector<int32_t>{id}) << id;
      EXPECT_EQ(state->darkIcons, std::vector<int32_t>{id + 1000}) << id;
      unsigned w = 0, h = 0, dw = 0, dh = 0;
      const std::vector<unsigned char> light = picture(id, w, h);
      const std::vector<unsigned char> dark = picture(id + 1000, dw, dh);
      ASSERT_FALSE(light.empty()) << id;
      ASSERT_FALSE(dark.empty()) << id + 1000;
      EXPECT_EQ(w, 20u);
      EXPECT_EQ(h, 20u);
      EXPECT_EQ(dw, 20u);
      EXPECT_EQ(dh, 20u);
      EXPECT_GT(inkOf(dark), inkOf(light) + 64) << id;
      for (const auto& other : seen) EXPECT_NE(other, light) << id;
      seen.push_back(light);
      // A new UI brightness sets the icon again.
      state->lightIcons.clear();
      state->darkIcons.clear();
      hostBox->broadcast("AI UI Brightness Changed Notifier");
      EXPECT_EQ(state->lightIcons, std::vector<int32_t>{id}) << id;
      EXPECT_EQ(state->darkIcons, std::vector<int32_t>{id + 1000}) << id;
    }
  }
}

TEST_F(BrushPanels, SizeFieldsAndBaseOpacityStoreTheBrushValues) {
  start(false);
  ASSERT_TRUE(
      play("tool OpacityBrushTool\n"
           "panel-item Opacity Brush | 4 | text 12.5\n"
           "expect-panel-text Opacity Brush | 4 | 12.5 pt\n"
           // In inches (12.5 / 72 = 0.1736) the field shows two decimals.
           "ruler-units 1\ntool TextureBrushTool\ntool OpacityBrushTool\n"
           "expect-panel-text Opacity Brush | 4 | 0.17 in\n"
           "panel-item Opacity Brush | 26 | text 30\n"
           "close\nshutdown Mottlex\n"))
      << failures;
  double size = 0, base = -1;
  EXPECT_EQ(prefs()->GetRealPreference("Mottlex", "OBSize", &size), 0);
  EXPECT_EQ(prefs()->GetRealPreference("Mottlex", "OBBaseOpacity", &base), 0);
  EXPECT_EQ(size, 12.5);
  EXPECT_DOUBLE_EQ(base, 0.7);
}

// The diameter keys outside a stroke change the size and the panel shows it: "]" twice
// from 20 points, then "[" once (a turn of direction steps by 1 again).
TEST_F(BrushPanels, TheDiameterKeysShowTheNewSizeInThePanel) {
  start(false);
  ASSERT_TRUE(
      play("tool TextureBrushTool\n"
           "panel-item Texture Brush | 4 | text 20\n"
           "key ] down\nkey ] up\nkey ] down\nkey ] up\n"
           "expect-panel-text Texture Brush | 4 | 22 pt\n"
           "key [ down\nkey [ up\n"
           "expect-panel-text Texture Brush | 4 | 21 pt\n"))
      << failures;
  // Each key asks the view to draw the brush's outline again at its new size.
  qxhost::views::View* view = qxhost::views::frontView();
  ASSERT_NE(view, nullptr);
  for (const char* key : {"]", "["}) {
    view->invalid.clear();
    ASSERT_TRUE(play(std::string("key ") + key + " down\nkey " + key + " up\n")) << failures;
    EXPECT_FALSE(view->invalid.empty()) << key;
  }
}

// Without the core plug-in both panels show only item 98's notice, whether the tool is
// selected or not.
TEST_F(BrushPanels, WithoutTheCorePluginOnlyTheNoticeShows) {
  start(false, 1, false);
  const std::pair<const char16_t*, int> panels[] = {{u"Opacity Brush", 31}, {u"Texture Brush", 34}};
  auto onlyTheNotice = [&](const char* when) {
    for (const auto& [title, line] : panels) {
      EXPECT_TRUE(shown(title, 98)) << when;
      EXPECT_FALSE(shown(title, line)) << when;
      for (int id : {2, 3, 4, 26, 28, 30}) EXPECT_FALSE(shown(title, id)) << when << " " << id;
      char text[128] = {};
      GetWindowTextA(item(title, 98), text, sizeof text);
      EXPECT_NE(std::string(text).find("QX Hub"), std::string::npos) << when;
    }
  };
  onlyTheNotice("no tool");
  ASSERT_TRUE(play("tool OpacityBrushTool\n")) << failures;
  onlyTheNotice("tool selected");
  EXPECT_FALSE(shown(u"Texture Brush", 33));
}

// Without the core plug-in the flyout's entries do nothing: no preferences dialog, and
// the compact panel stays compact.
TEST_F(BrushPanels, WithoutTheCorePluginTheFlyoutDoesNothing) {
  bool opened = false;
  qxhost::ui::setModalProbe("opened", [&] { opened = true; });
  start(false, 1, false);
  play(
      "dialog-answer Opacity Brush Preferences | 1 | probe opened\n"
      "dialog-answer Opacity Brush Preferences | 2 | click\n"
      "flyout Opacity Brush | 8\n");
  EXPECT_FALSE(opened);
  ASSERT_TRUE(play("flyout Texture Brush | 1\n")) << failures;
  EXPECT_EQ(height(u"Texture Brush"), 186);
  qxhost::ui::setModalProbe("opened", {});
}

// "Hide Edges While Brushing" has no key: turned off in the preferences (opened from the
// flyout) it is on again at the next start.
TEST_F(BrushPanels, HideEdgesIsOnAgainAfterARestart) {
  bool checked = false;
  qxhost::ui::setModalProbe("edges", [&] {
    HWND d = qxtest::shownThreadWindowTitled(u"Opacity Brush Preferences");
    checked = SendMessageW(qxtest::childItemWindow(d, 16), BM_GETCHECK, 0, 0) == BST_CHECKED;
  });
  const std::string open = "flyout Opacity Brush | 8\n";
  const std::string look = "dialog-answer Opacity Brush Preferences | 1 | probe edges\n";
  start(false);
  ASSERT_TRUE(play(look + "dialog-answer Opacity Brush Preferences | 16 | click\n" +
                   "dialog-answer Opacity Brush Preferences | 1 | click\n" + open))
      << failures;
  EXPECT_TRUE(checked) << "on at the first start";
  ASSERT_TRUE(play(look + "dialog-answer Opacity Brush Preferences | 2 | click\n" + open))
      << failures;
  EXPECT_FALSE(checked) << "off until the plug-in stops";
  start(false);
  ASSERT_TRUE(play(look + "dialog-answer Opacity Brush Preferences | 2 | click\n" + open))
      << failures;
  EXPECT_TRUE(checked) << "on again after a restart";
  qxhost::ui::setModalProbe("edges", {});
}

// A size key held during a stroke puts the size on the ruler's grid (inches: 0.001 in) and
// formats it through the Opacity Brush panel's readout item (up to 4 decimals in inches).
TEST_F(BrushPanels, SizeKeysSnapToTheRulerAndShowTheSizeInItsUnits) {
  start(false);
  // 50 pt, one step from the key's press and one from the drag that sees it held: 52 pt,
  // 0.72222 in, on the grid 0.722 in = 51.984 pt.
  ASSERT_TRUE(
      play("ruler-units 1\nselect sky\nset sky targeted on\ntool OpacityBrushTool\n"
           "press 100 -100\nkey ] down\ndrag 120 -100\nkey ] up\n"))
      << failures;
  // The hidden readout holds what the feedback said.
  char text[64] = {};
  GetWindowTextA(item(u"Opacity Brush", 1), text, sizeof text);
  EXPECT_STREQ(text, "0.722 in");
  ASSERT_TRUE(play("release 120 -100\nclose\nshutdown Mottlex\n")) << failures;
  double size = 0;
  EXPECT_EQ(prefs()->GetRealPreference("Mottlex", "OBSize", &size), 0);
  EXPECT_NEAR(size, 51.984, 1e-12);
}

TEST_F(BrushPanels, ResetInvertAndRemoveTheOpacityMask) {
  start(false);
  ASSERT_TRUE(
      play("select sky\nset sky targeted on\ntool OpacityBrushTool\n"
           "press 100 -100\ndrag 200 -100\ndrag 300 -100\nrelease 300 -100\n"
           "deselect\nselect sky\nset sky targeted on\n"))
      << failures;
  const doc::ArtRef sky = artNamed("sky");
  ASSERT_EQ(maskRasters(sky).size(), 1u);
  const doc::ArtRef raster = maskRasters(sky)[0];
  const std::vector<uint8_t> painted = bytesOf(raster);
  ASSERT_TRUE(enabled(u"Opacity Brush", 30));

  // Inverting twice gives the bytes back; once, each byte becomes 255 - v.
  ASSERT_TRUE(
      play("panel-item Opacity Brush | 30 | click\n"
           "expect-undo-text Undo Invert Mask\n"))
      << failures;
  std::vector<uint8_t> inverted = bytesOf(raster);
  ASSERT_EQ(inverted.size(), painted.size());
  for (size_t k = 0; k < painted.size(); k += 97) EXPECT_EQ(inverted[k], 255 - painted[k]);
  ASSERT_TRUE(play("flyout Opacity Brush | 4\n")) << failures;
  EXPECT_EQ(bytesOf(raster), painted);

  // Reset at a shown Base Opacity of 30 %, 0 % and 100 %: 77, 0 and 255 everywhere.
  for (auto [shownPercent, byte] : {std::pair{30, 77}, {0, 0}, {100, 255}}) {
    ASSERT_TRUE(play("panel-item Opacity Brush | 26 | text " + std::to_string(shownPercent) +
                     "\npanel-item Opacity Brush | 28 | click\n"
                     "expect-undo-text Undo Reset Mask\n"))
        << failures;
    const std::vector<uint8_t> reset = bytesOf(raster);
    EXPECT_EQ(std::count(reset.begin(), reset.end(), byte), static_cast<long>(reset.size()))
        << shownPercent;
  }

  // Remove Mask with other art in the mask: the brush's raster goes, the mask stays.
  doc::Model& m = doc::Model::current();
  doc::ArtRef other{};
  ASSERT_EQ(m.newArt(doc::ArtType::Path, doc::PaintOrder::InsideOnBottom, m.maskOf(sky), other), 0);
  ASSERT_TRUE(play("flyout Opacity Brush | 6\n")) << failures;
  EXPECT_TRUE(m.maskOf(sky));
  EXPECT_TRUE(maskRasters(sky).empty());
  EXPECT_EQ(m.children(m.maskOf(sky)).size(), 1u);
  // A new stroke makes a raster again; removing it with nothing else left removes the mask.
  ASSERT_EQ(m.disposeArt(other), 0);
  ASSERT_TRUE(play("press 100 -100\ndrag 200 -100\nrelease 200 -100\n")) << failures;
  ASSERT_EQ(maskRasters(sky).size(), 1u);

  // Remove Mask: the mask held only the brush's raster, so the mask goes too.
  ASSERT_TRUE(
      play("flyout Opacity Brush | 6\n"
           "expect-undo-text Undo Remove Opacity Brush Mask\n"))
      << failures;
  EXPECT_FALSE(doc::Model::current().maskOf(sky));
}

// A new mask over art 2000 points wide at 600 ppi would need ceil(2000 x 600 / 72) = 16667
// pixels: its resolution drops to floor(16000 / 2000 x 72) = 576, which gives 16000 by
// ceil(50 x 576 / 72) = 400, and that resolution is stored (document scale 1).
TEST_F(BrushPanels, ANewMaskOverWideArtKeepsWithinTheSideLimit) {
  start(false);
  std::ofstream(dir.path() / "wide.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="2100" height="100">)"
      << R"(<rect id="wide" x="0" y="0" width="2000" height="50" fill="#6fa8dc"/></svg>)"
      << "\n";
  ASSERT_TRUE(play("open " + (dir.path() / "wide.svg").string() +
                   "\napply-effect BRVGTexture to wide\nselect wide\ntool TextureBrushTool\n"
                   "dialog-answer Texture Brush Preferences | 6 | text 600\n"
                   "dialog-answer Texture Brush Preferences | 1 | click\n"
                   "tool-options\n"
                   "panel-item Texture Brush | 33 | entry 2\n"
                   "panel-item Texture Brush | 28 | click\n"))
      << failures;
  const doc::ArtRef wide = artNamed("wide");
  EXPECT_EQ(effectInteger(wide, 0, "maskwidth"), 16000);
  EXPECT_EQ(effectInteger(wide, 0, "maskheight"), 400);
  EXPECT_EQ(effectMask(wide, 0).size(), size_t{16000} * 400);
  const doc::Value* resolution =
      doc::Model::current().get(qxhost::fx::instances(wide)[0].params, "maskresolution");
  ASSERT_NE(resolution, nullptr);
  EXPECT_EQ(std::get<double>(*resolution), 576);
}

TEST_F(BrushPanels, TextureBrushCommandsActOnTheTargetTextures) {
  start(false);
  // Two arts of two texture effects each, both selected.
  ASSERT_TRUE(
      play("apply-effect BRVGTexture to sky\napply-effect BRVGTexture to sky\n"
           "apply-effect BRVGTexture to ground\napply-effect BRVGTexture to ground\n"
           "select sky\nset ground selected on\ntool TextureBrushTool\n"))
      << failures;
  const doc::ArtRef sky = artNamed("sky"), ground = artNamed("ground");
  ASSERT_TRUE(enabled(u"Texture Brush", 33));
  ASSERT_TRUE(enabled(u"Texture Brush", 28));
  // "Topmost Visible" (entry 2 of the two arts' popup) and Reset at 30 %: the first effect
  // of each art gets a mask of 77 over its art (72 ppi: one pixel a point), the second
  // stays without one.
  ASSERT_TRUE(
      play("panel-item Texture Brush | 33 | entry 2\n"
           "panel-item Texture Brush | 26 | text 30\n"
           "panel-item Texture Brush | 28 | click\n"
           "expect-undo-text Undo Reset Texture Brush Mask\n"))
      << failures;
  for (doc::ArtRef art : {sky, ground}) {
    const std::vector<uint8_t> first = effectMask(art, 0);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(std::count(first.begin(), first.end(), 77), static_cast<long>(first.size()));
    EXPECT_TRUE(effectMask(art, 1).empty());
  }
  EXPECT_EQ(effectInteger(sky, 0, "maskwidth"), 480);
  EXPECT_EQ(effectInteger(sky, 0, "maskheight"), 200);
  EXPECT_EQ(effectInteger(ground, 0, "maskheight"), 120);

  // Invert twice gives the bytes back; once gives 178.
  ASSERT_TRUE(play("panel-item Texture Brush | 30 | click\n")) << failures;
  EXPECT_EQ(effectMask(sky, 0)[0], 178);
  ASSERT_TRUE(play("panel-item Texture Brush | 30 | click\n")) << failures;
  EXPECT_EQ(effectMask(sky, 0)[0], 77);

  // "All Visible", the first effect's mask found in the selection copied and pasted onto
  // every effect: masks of the copy's size take its bytes, the other art's (the other
  // height) a scaled copy of a uniform mask: 77 within the resampler's rounding.
  ASSERT_TRUE(
      play("panel-item Texture Brush | 33 | entry 1\n"
           "flyout Texture Brush | 5\n"
           "flyout Texture Brush | 6\n"
           "expect-undo-text Undo Paste Texture Brush Mask\n"))
      << failures;
  int exact = 0;
  for (doc::ArtRef art : {sky, ground}) {
    bool allExact = true;
    for (size_t n : {0, 1}) {
      const std::vector<uint8_t> mask = effectMask(art, n);
      ASSERT_FALSE(mask.empty()) << n;
      EXPECT_EQ(effectInteger(art, n, "maskwidth"), 480);
      EXPECT_EQ(effectInteger(art, n, "maskheight"), art == sky ? 200 : 120);
      const long equal = std::count(mask.begin(), mask.end(), 77);
      EXPECT_EQ(equal + std::count(mask.begin(), mask.end(), 76), static_cast<long>(mask.size()));
      allExact = allExact && equal == static_cast<long>(mask.size());
    }
    exact += allExact ? 1 : 0;
  }
  EXPECT_GE(exact, 1) << "the copy's own size takes its bytes";
  // Remove Mask takes every target's mask away.
  ASSERT_TRUE(
      play("flyout Texture Brush | 7\n"
           "expect-undo-text Undo Remove Texture Brush Mask\n"))
      << failures;
  // The empty canvas removes the data; the other three keys stay, with no sides.
  for (doc::ArtRef art : {sky, ground})
    for (size_t n : {0, 1}) {
      EXPECT_TRUE(effectMask(art, n).empty());
      const doc::Value* data =
          doc::Model::current().get(qxhost::fx::instances(art)[n].params, "maskdata");
      EXPECT_EQ(data, nullptr);
      EXPECT_EQ(effectInteger(art, n, "maskwidth"), 0);
      EXPECT_EQ(effectInteger(art, n, "maskheight"), 0);
      EXPECT_NE(doc::Model::current().get(qxhost::fx::instances(art)[n].params, "maskresolution"),
                nullptr);
    }
}

// Paste takes the copy's bytes scaled the way the sizes ask: onto a lower mask by the area
// average, onto a taller one bilinearly (a ramp copied, so the two ways give other bytes).
TEST_F(BrushPanels, PasteScalesACopyByAreaOntoALowerMaskAndBilinearlyOntoATallerOne) {
  start(false);
  ASSERT_TRUE(
      play("apply-effect BRVGTexture to sky\napply-effect BRVGTexture to ground\n"
           "select sky\nset ground selected on\ntool TextureBrushTool\n"
           "panel-item Texture Brush | 26 | text 30\n"
           "panel-item Texture Brush | 28 | click\n"))
      << failures;
  const doc::ArtRef sky = artNamed("sky"), ground = artNamed("ground");
  // Masks over the art at one pixel a point: sky 480 x 200, ground 480 x 120.
  ASSERT_EQ(effectInteger(sky, 0, "maskheight"), 200);
  ASSERT_EQ(effectInteger(ground, 0, "maskheight"), 120);
  auto ramp = [](int32_t w, int32_t h, int step) {
    std::vector<uint8_t> b(static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        b[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>((x + y * step) % 256);
    return b;
  };
  auto store = [&](doc::ArtRef art, const std::vector<uint8_t>& bytes) {
    std::vector<qxhost::fx::Instance> list = qxhost::fx::instances(art);
    ASSERT_FALSE(list.empty());
    ASSERT_EQ(doc::Model::current().set(list[0].params, "maskdata", doc::Binary{bytes}), 0);
    ASSERT_EQ(qxhost::fx::setInstances(art, list), 0);
  };
  const std::vector<uint8_t> skyRamp = ramp(480, 200, 7), groundRamp = ramp(480, 120, 3);
  // Each copy from the one art selected, then pasted onto both.
  store(sky, skyRamp);
  ASSERT_TRUE(
      play("select sky\nflyout Texture Brush | 5\nset ground selected on\n"
           "flyout Texture Brush | 6\n"))
      << failures;
  std::vector<uint8_t> lower(size_t{480} * 120), taller(size_t{480} * 200);
  mottlex::resampleGrayAreaAverage(lower.data(), 480, 120, skyRamp.data(), 480, 200);
  EXPECT_EQ(effectMask(ground, 0), lower);
  EXPECT_EQ(effectMask(sky, 0), skyRamp);

  store(ground, groundRamp);
  ASSERT_TRUE(
      play("select ground\nflyout Texture Brush | 5\nset sky selected on\n"
           "flyout Texture Brush | 6\n"
           "expect-undo-text Undo Paste Texture Brush Mask\n"))
      << failures;
  mottlex::resampleGrayBilinear(taller.data(), 480, 200, groundRamp.data(), 480, 120);
  EXPECT_EQ(effectMask(sky, 0), taller);
  EXPECT_EQ(effectMask(ground, 0), groundRamp);
}

}  // namespace
