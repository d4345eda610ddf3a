// The main panel in a host panel: its items with banners on and off, its sizes, the
// enabling and check states for the current targets (with a picture of the panel in each
// state), the effect buttons and the panel menu.
#include <gtest/gtest.h>

#include <lodepng.h>

#include <filesystem>

#include "EnvoyRecorder.h"
#include "LabelFit.h"
#include "PanelFixture.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/LiveEffects.h"
#include "products/shared/PanelChrome.h"
#include "vestora/helpers/PanelTopics.h"
#include "vestora/panels/InstallMainPanel.h"

namespace vestora::paneltest {
namespace {

namespace ui = qxhost::ui;

struct Banners {
  bool banners, help;
};

class MainPanel : public PanelTest {
 protected:
  ADMDialogRef open(Banners b) {
    panels.preferences->host.panelBanners = b.banners;
    panels.preferences->host.helpButtons = b.help;
    ADMDialogRef d = admDialogSuite->Create(resources, kMainPanelName, kMainPanelLayoutID, 3,
                                            buildMainPanel, 0, 0);
    EXPECT_NE(d, nullptr);
    EXPECT_EQ(panels.mainPanel, d);
    if (d && d->panel) ui::setPanelShown(d->panel, true);
    return d;
  }
  ADMItemRef item(int32_t id) { return admDialogSuite->GetItem(panels.mainPanel, id); }
  ADMRect bounds(int32_t id) {
    ADMRect r{};
    admItemSuite->GetBoundsRect(item(id), &r);
    return r;
  }
  bool enabled(int32_t id) { return admItemSuite->IsEnabled(item(id)) != 0; }
  bool on(int32_t id) { return admItemSuite->GetBooleanValue(item(id)) != 0; }
  ADMRect local() {
    ADMRect r{};
    admDialogSuite->GetLocalRect(panels.mainPanel, &r);
    return r;
  }
  // The enabled state of the flyout menu's entry at a position.
  bool menuEnabled(int32_t position) {
    const auto* items = ui::flyoutItems(ui::panelState(panels.mainPanel->panel)->menu);
    EXPECT_NE(items, nullptr);
    return items && (*items)[static_cast<size_t>(position)].enabled;
  }
  // Saves a picture of the panel into the test's output and reads it back.
  void savePicture(const std::string& name, unsigned& width, unsigned& height,
                   std::vector<unsigned char>& rgba) {
    std::filesystem::create_directories(QX_PANEL_PICTURES_DIR);
    const std::string path = std::string(QX_PANEL_PICTURES_DIR) + "/" + name + ".png";
    ASSERT_TRUE(qxwinSaveWindowPNG(panels.mainPanel->hwnd, path.c_str()));
    ASSERT_EQ(lodepng::decode(rgba, width, height, path), 0u);
  }
};

TEST_F(MainPanel, ItemsAndSizesWithBannersOnAndOff) {
  for (Banners b : {Banners{true, true}, Banners{true, false}, Banners{false, true}}) {
    SCOPED_TRACE(testing::Message() << "banners " << b.banners << " help " << b.help);
    open(b);
    const int32_t top = b.banners ? 16 : 0;
    EXPECT_EQ(item(qxshared::kBannerItemID) != nullptr, b.banners);
    EXPECT_EQ(item(qxshared::kHelpButtonItemID) != nullptr, b.banners && b.help);
    if (b.banners) {
      const ADMRect banner = bounds(qxshared::kBannerItemID);
      EXPECT_EQ(banner.right, b.help ? 216 : 240);
      EXPECT_EQ(banner.bottom, 16);
    }
    if (b.banners && b.help) {
      const ADMRect help = bounds(qxshared::kHelpButtonItemID);
      EXPECT_EQ(help.left, 216);
      EXPECT_EQ(help.right, 240);
    }
    EXPECT_EQ(bounds(3).top, top + 12);
    EXPECT_EQ(bounds(7).top, top + 52);
    EXPECT_EQ(bounds(14).left, 14 + 59 * 3);
    EXPECT_EQ(bounds(15).top, top + 131);
    EXPECT_EQ(bounds(21).top, top + 216);
    EXPECT_EQ(bounds(27).bottom, top + 242 + 35 * 3);
    EXPECT_EQ(local().bottom - local().top, 388 + top);
    EXPECT_EQ(local().right - local().left, 240);
    EXPECT_FALSE(admItemSuite->IsVisible(item(1))) << "the hidden formatting field";
    EXPECT_TRUE(admItemSuite->IsVisible(item(21)));
    EXPECT_FALSE(admItemSuite->IsVisible(item(28)));

    // Collapsing hides the contour section below the panel's lower edge.
    runPanelMenuCommand(panels, 28);
    EXPECT_EQ(panels.panelExpansion, 1);
    EXPECT_EQ(local().bottom - local().top, 207 + top);
    EXPECT_EQ(admDialogSuite->GetPanelValueB(panels.mainPanel), 1);
    runPanelMenuCommand(panels, 28);
    EXPECT_EQ(local().bottom - local().top, 388 + top);
    admDialogSuite->Destroy(panels.mainPanel);
    panels.mainPanel = nullptr;
  }
}

// Every one-line label of the panel is as wide as its text in the dialog font, at UI
// scales 100 and 150, with banners on and off.
TEST_F(MainPanel, LabelsShowWholeAtBothScales) {
  for (int dpi : {96, 144}) {
    start(dpi);
    for (bool banners : {true, false}) {
      SCOPED_TRACE(testing::Message() << dpi << (banners ? " banners on" : " banners off"));
      ADMDialogRef d = open({banners, true});
      ASSERT_NE(d, nullptr);
      pump();
      const auto cut = qxtest::cutLabels(d->hwnd);
      EXPECT_TRUE(cut.empty()) << qxtest::describe(cut);
      admDialogSuite->Destroy(panels.mainPanel);
      panels.mainPanel = nullptr;
    }
  }
  start(96);
}

TEST_F(MainPanel, EnablingTableForTheTargetsWithBannersOnAndOff) {
  useFakeEditors();
  panels.editorEffectHandles[editorkind::kGaussianBlur] = nullptr;  // the host lacks it
  HostArtHandle a = squareWith(0, {"Adobe Drop Shadow", "Adobe Fuzzy Mask"});
  HostArtHandle b = squareWith(20, {"Adobe Drop Shadow"});
  for (bool banners : {true, false}) {
    SCOPED_TRACE(banners ? "banners on" : "banners off");
    ADMDialogRef d = open({banners, true});
    const std::string suffix = banners ? "_banners" : "_plain";
    unsigned w = 0, h = 0;
    std::vector<unsigned char> rgba;

    // Nothing targeted: only the resolution row works.
    setTargeted(a, false);
    setTargeted(b, false);
    panels.vestoraToolSelected = false;
    updateMainPanelState(panels);
    for (int32_t id = 7; id <= 20; ++id) EXPECT_FALSE(enabled(id)) << id;
    for (int32_t id = 21; id <= 27; ++id) EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(5));
    EXPECT_TRUE(enabled(6));
    for (int32_t k = 0; k < editorkind::kCount; ++k) {
      EXPECT_FALSE(menuEnabled(k));
      EXPECT_FALSE(menuEnabled(9 + k));
    }
    savePicture("MainPanel_no_targets" + suffix, w, h, rgba);
    EXPECT_EQ(w, 240u);
    EXPECT_EQ(h, 388u + (banners ? 16 : 0));

    // Two targets, the tool not selected: buttons of the effects the host has; a button is
    // on when every target carries its effect.
    setTargeted(a, true);
    setTargeted(b, true);
    updateMainPanelState(panels);
    EXPECT_EQ(panels.targetKindCounts[editorkind::kDropShadow], 2);
    for (int32_t k = 0; k < editorkind::kCount; ++k)
      EXPECT_EQ(enabled(7 + k), k != editorkind::kGaussianBlur) << k;
    EXPECT_TRUE(on(7)) << "both carry a Drop Shadow";
    EXPECT_FALSE(on(8)) << "only one carries a Feather";
    for (int32_t id = 15; id <= 18; ++id) EXPECT_TRUE(enabled(id));
    EXPECT_FALSE(enabled(19));
    EXPECT_FALSE(enabled(20));
    EXPECT_FALSE(enabled(21));
    EXPECT_FALSE(menuEnabled(editorkind::kDropShadow));
    EXPECT_TRUE(menuEnabled(editorkind::kFeather)) << "mixed targets can still apply it";
    EXPECT_TRUE(menuEnabled(9 + editorkind::kDropShadow));

    // The tool selected with editors: the chooser and, for an editor with a contour, the
    // contour controls.
    panels.vestoraToolSelected = true;
    panels.currentTargetArt = a;
    rebuildTargetEditors(panels);
    updateMainPanelState(panels);
    EXPECT_TRUE(enabled(19));
    EXPECT_TRUE(enabled(20));
    ADMListRef chooser = admItemSuite->GetList(item(20));
    ASSERT_EQ(admListSuite->NumberOfEntries(chooser), 2);
    char16_t text[64] = {};
    admEntrySuite->GetTextW(admListSuite->IndexEntry(chooser, 0), text, 64);
    EXPECT_EQ(std::u16string(text), u"Drop Shadow           \u00ad");
    for (int32_t id = 21; id <= 27; ++id) EXPECT_TRUE(enabled(id)) << id;
    EXPECT_TRUE(on(22));
    EXPECT_FALSE(on(23));
    savePicture("MainPanel_tool_selected" + suffix, w, h, rgba);
    if (banners) {
      // The banner picture's dark band fills the top rows.
      const unsigned char* px = &rgba[(4 * w + 100) * 4];
      EXPECT_LT(px[0], 100);
      EXPECT_LT(px[2], 120);
    }

    // An editor without a contour: the contour controls go off.
    panels.targetEditors[static_cast<size_t>(panels.currentTarget)].editors[0] =
        std::make_shared<FakeEditor>(editorkind::kTransform, effectpos::kPost);
    updateMainPanelState(panels);
    EXPECT_FALSE(enabled(21));
    admDialogSuite->Destroy(d);
    panels.mainPanel = nullptr;
    panels.targetEditors.clear();
    panels.currentTarget = -1;
  }
}

TEST_F(MainPanel, EffectButtonsAddRemoveAndSetDefaults) {
  useFakeEditors();
  std::vector<std::pair<HostArtHandle, int>> removed;
  panels.services.removeEditorKindEffects = [&](HostArtHandle art, int kind, bool oneCopy) {
    EXPECT_TRUE(oneCopy);
    removed.emplace_back(art, kind);
  };
  HostArtHandle a = squareWith(0, {"Adobe Drop Shadow"});
  HostArtHandle b = squareWith(20, {});
  setTargeted(a, true);
  setTargeted(b, true);
  open({true, true});
  updateMainPanelState(panels);
  auto click = [&](int32_t id, bool nowOn) {
    admItemSuite->SetBooleanValue(item(id), nowOn);
    admItemSuite->SendNotify(item(id), "ADM User Changed Notifier");
  };
  auto names = [](HostArtHandle art) {
    return qxhost::fx::instances(qxhost::doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(art)))
        .size();
  };

  // Turning Outer Glow on replaces one copy on every target and adds one.
  click(7 + editorkind::kOuterGlow, true);
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_EQ(names(a), 2u);
  EXPECT_EQ(names(b), 1u);
  EXPECT_EQ(panels.currentEditorKind, editorkind::kOuterGlow);

  // Shift adds a further copy without removing one.
  removed.clear();
  qxwinSetKeyState(VK_SHIFT, TRUE);
  click(7 + editorkind::kOuterGlow, true);
  qxwinSetKeyState(VK_SHIFT, FALSE);
  EXPECT_TRUE(removed.empty());
  EXPECT_EQ(names(b), 2u);

  // Turning a button off removes one copy from every target.
  click(7 + editorkind::kDropShadow, false);
  EXPECT_EQ(removed.size(), 2u);

  // Alt with two targets: the alert, and the button keeps its state.
  ui::clearAlerts();
  qxwinSetKeyState(VK_MENU, TRUE);
  click(7 + editorkind::kFeather, true);
  qxwinSetKeyState(VK_MENU, FALSE);
  EXPECT_FALSE(on(7 + editorkind::kFeather));
  ASSERT_EQ(ui::alerts().size(), 1u);
  EXPECT_EQ(ui::alerts()[0].text,
            "To set a default effect, only one object must be selected, and it must contain a "
            "single copy of the corresponding effect.");

  // Alt with one target carrying one copy: its values become the kind's defaults.
  setTargeted(b, false);
  qxwinSetKeyState(VK_MENU, TRUE);
  click(7 + editorkind::kDropShadow, true);
  qxwinSetKeyState(VK_MENU, FALSE);
  EXPECT_EQ(static_cast<FakeEditor&>(*panels.editorPrototypes[0]).reads, 1);
  EXPECT_EQ(ui::alerts().size(), 1u);
}

TEST_F(MainPanel, MenuTogglesAndResets) {
  useFakeEditors();
  open({false, false});
  panels.settings().lowerResolutionOnEdit = false;
  panels.settings().autoPad = true;
  runPanelMenuCommand(panels, 18);
  runPanelMenuCommand(panels, 19);
  EXPECT_TRUE(panels.settings().lowerResolutionOnEdit);
  EXPECT_FALSE(panels.settings().autoPad);
  runPanelMenuCommand(panels, 21);
  for (const EditorRef& e : panels.editorPrototypes)
    EXPECT_EQ(static_cast<FakeEditor&>(*e).resets, 1);

  // Export and import: the file's message is shown; an import redraws the favourites.
  std::vector<bool> runs;
  panels.services.exchangeFavorites = [&](bool save, const char*& message) {
    runs.push_back(save);
    message = save ? "Some of the user-defined favorites could not be exported." : nullptr;
    return true;
  };
  ui::clearAlerts();
  runPanelMenuCommand(panels, 25);
  runPanelMenuCommand(panels, 26);
  EXPECT_EQ(runs, (std::vector<bool>{true, false}));
  ASSERT_EQ(ui::alerts().size(), 1u);
  EXPECT_EQ(ui::alerts()[0].text, "Some of the user-defined favorites could not be exported.");
}

// The menu's two switches turn each way: chosen twice, each is back where it was, from
// either state.
TEST_F(MainPanel, MenuSwitchesTurnBothWays) {
  open({false, false});
  struct Switch {
    const char* what;
    int32_t position;
    bool GeneralSettings::*flag;
  };
  const Switch switches[] = {
      {"lower resolution on edit", 18, &GeneralSettings::lowerResolutionOnEdit},
      {"automatic padding", 19, &GeneralSettings::autoPad}};
  for (const Switch& s : switches)
    for (const bool start : {false, true}) {
      SCOPED_TRACE(std::string(s.what) + (start ? ", on" : ", off"));
      panels.settings().*s.flag = start;
      runPanelMenuCommand(panels, s.position);
      EXPECT_EQ(panels.settings().*s.flag, !start);
      runPanelMenuCommand(panels, s.position);
      EXPECT_EQ(panels.settings().*s.flag, start);
    }
}

// Opened, the panel's menu shows each switch's state as its check mark (the host's flyout
// menu as the user sees it, opened and closed without a choice).
TEST_F(MainPanel, TheMenuShowsTheSwitchesAsCheckMarks) {
  open({false, false});
  const HostPanelRef panel = panels.mainPanel->panel;
  auto marked = [&](int32_t position) {
    const auto* items = ui::flyoutItems(ui::panelState(panel)->menu);
    EXPECT_NE(items, nullptr);
    return items && (*items)[static_cast<size_t>(position)].marked;
  };
  struct Row {
    bool lowerRes, autoPad;
  };
  for (const Row row : {Row{true, false}, Row{false, true}, Row{false, false}, Row{true, true}}) {
    SCOPED_TRACE(testing::Message()
                 << "lower resolution " << row.lowerRes << ", padding " << row.autoPad);
    panels.settings().lowerResolutionOnEdit = row.lowerRes;
    panels.settings().autoPad = row.autoPad;
    ui::chooseFlyoutItem(panel, 0);  // opened, nothing chosen
    EXPECT_EQ(marked(18), row.lowerRes);
    EXPECT_EQ(marked(19), row.autoPad);
    EXPECT_EQ(panels.settings().lowerResolutionOnEdit, row.lowerRes);
    EXPECT_EQ(panels.settings().autoPad, row.autoPad);
  }
}

TEST_F(MainPanel, HelpButtonSendsThePanelsTopic) {
  EnvoyCommunicationSuite suite = pluginbase::testsupport::recordingEnvoySuite();
  envoy::setEnvoySuite(&suite);
  open({true, true});
  ADMItemRef help = item(qxshared::kHelpButtonItemID);
  qxwinSetKeyState(VK_LBUTTON, TRUE);
  PostMessageW(help->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  SendMessageW(help->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  qxwinSetKeyState(VK_LBUTTON, FALSE);
  envoy::setEnvoySuite(nullptr);
  const auto& sent = pluginbase::testsupport::sentMessages();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(
      sent[0],
      R"({"body":"vesd2:46a345b9-e62f-41a4-88a1-cb66ae629d3a","header":{"recipient":"tray"}})");
  EXPECT_NE(sent[1].find(R"("reference":"vesd2:46a345b9-e62f-41a4-88a1-cb66ae629d3a")"),
            std::string::npos);
  EXPECT_NE(sent[1].find(R"("recipient":"ui")"), std::string::npos);
  EXPECT_NE(sent[1].find(R"("name":"com.brivelgraphics.vestora")"), std::string::npos)
      << "the request names the product whose panel it is";
  EXPECT_STREQ(helpTopicOfPanel("QX Offset"), "vesd2:69d72ce2-e031-49cd-a3fc-ca6f89466916");
  EXPECT_EQ(helpTopicOfPanel("Layers"), nullptr);
}

TEST_F(MainPanel, HooksBuildThePanelAndFollowTheCurvesEffect) {
  OwnedPartContext part;
  EffectHooks& hooks = part.hooks;
  VestoraPanels& installed = installMainPanel(part.context);
  EXPECT_EQ(currentPanels(), &installed);
  installed.plugin = resources;
  // The shell makes the panel's dialog and runs the build entry on it.
  ADMDialogRef d =
      admDialogSuite->Create(resources, kMainPanelName, kMainPanelLayoutID, 3, nullptr, 0, 0);
  ASSERT_NE(d, nullptr);
  // The part's one panel entry, its tool and that tool's annotator.
  ASSERT_EQ(hooks.panels.size(), 1u);
  ASSERT_EQ(hooks.tools.size(), 1u);
  EXPECT_EQ(hooks.tools[0].panel, 0);
  EXPECT_EQ(hooks.tools[0].annotator, 0);
  EXPECT_EQ(hooks.panel(0).build(d), 0);
  ASSERT_EQ(installed.mainPanel, d);
  auto visible = [&](int32_t id) {
    return admItemSuite->IsVisible(admDialogSuite->GetItem(d, id)) != 0;
  };
  // Without the curves effect the contour controls give way to the "not installed" text.
  hooks.mainPanel.refreshContourControls(false);
  for (int32_t id = 21; id <= 27; ++id) EXPECT_FALSE(visible(id)) << id;
  EXPECT_TRUE(visible(28));
  EXPECT_TRUE(visible(29));
  hooks.mainPanel.refreshContourControls(true);
  for (int32_t id = 21; id <= 27; ++id) EXPECT_TRUE(visible(id)) << id;
  EXPECT_FALSE(visible(28));

  EXPECT_EQ(hooks.mainPanel.applyFavorite(4), hosterr::kBadParameter);
  EXPECT_FALSE(hooks.mainPanel.openExplorer) << "the Explorer is not part of the panel";
  for (auto& stop : hooks.stopping) stop();
  EXPECT_EQ(currentPanels(), nullptr);
  admDialogSuite->Destroy(d);
}

// The favourite buttons draw each favourite's preview picture, also of favourites read
// from a file (whose editors this build may not make) and while the buttons are disabled
// under their veil: the pixels of a preview cell are the preview's colours.
TEST_F(MainPanel, FavouriteButtonsDrawTheFavouritesPreviews) {
  OwnedPartContext part;
  VestoraPanels& installed = installMainPanel(part.context);
  installed.plugin = resources;
  // Favourite 1: a preview of pure red (blue, green, red, alpha); the others stay blank.
  for (size_t at = 0; at < kPreviewBytes; at += 4) {
    UserFavorite& red = installed.favorites->favorites[1];
    red.preview[at] = 0, red.preview[at + 1] = 0, red.preview[at + 2] = 255;
    red.preview[at + 3] = 255;
  }
  ADMDialogRef d =
      admDialogSuite->Create(resources, kMainPanelName, kMainPanelLayoutID, 3, nullptr, 0, 0);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(part.hooks.panel(0).build(d), 0);
  if (d->panel) ui::setPanelShown(d->panel, true);
  pump();
  std::filesystem::create_directories(QX_PANEL_PICTURES_DIR);
  const std::string path = std::string(QX_PANEL_PICTURES_DIR) + "/favourite-previews.png";
  ASSERT_TRUE(qxwinSaveWindowPNG(d->hwnd, path.c_str()));
  unsigned width = 0, height = 0;
  std::vector<unsigned char> rgba;
  ASSERT_EQ(lodepng::decode(rgba, width, height, path), 0u);
  // Reddish pixels (red well above green and blue) inside each button's rectangle.
  auto reddish = [&](int32_t id) {
    ADMRect r{};
    admItemSuite->GetBoundsRect(admDialogSuite->GetItem(d, id), &r);
    int count = 0;
    for (int32_t y = r.top; y < r.bottom && y < static_cast<int32_t>(height); ++y)
      for (int32_t x = r.left; x < r.right && x < static_cast<int32_t>(width); ++x) {
        const unsigned char* px = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        if (px[0] > px[1] + 60 && px[0] > px[2] + 60) ++count;
      }
    return count;
  };
  // The preview is 24 x 24 layout units at the button's top left + 4: most of it shows.
  EXPECT_GT(reddish(16), 24 * 24 / 2) << "favourite 1's preview is drawn";
  for (int32_t id : {15, 17, 18}) EXPECT_EQ(reddish(id), 0) << "blank favourite " << id;
  for (auto& stop : part.hooks.stopping) stop();
  admDialogSuite->Destroy(d);
}

}  // namespace
}  // namespace vestora::paneltest
