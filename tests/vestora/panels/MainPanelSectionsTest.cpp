// The main panel's contour section, favourite buttons and resolution row: presets stored
// and loaded, the switch from a freehand map to curve mode, favourites defined and
// applied, and the custom-resolution dialog.
#include <gtest/gtest.h>

#include <cstring>

#include "PanelFixture.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/UI.h"

namespace vestora::paneltest {
namespace {

using qxdmtest::runSoon;
namespace ui = qxhost::ui;

class MainPanelSections : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    useFakeEditors();
    panel = admDialogSuite->Create(resources, kMainPanelName, kMainPanelLayoutID, 3, buildMainPanel,
                                   0, 0);
    ASSERT_NE(panel, nullptr);
    ui::setPanelShown(panel->panel, true);
    panels.services.applyContourEffect = [this](HostArtHandle art, bool, const Contour& c) {
      applied.push_back(art);
      writtenContour = c;
    };
    panels.services.removeContourEffect = [this](HostArtHandle art) { removed.push_back(art); };
  }
  ADMItemRef item(int32_t id) { return admDialogSuite->GetItem(panel, id); }
  // One targeted object whose current editor is a Drop Shadow (an editor with a contour).
  FakeEditor& currentShadowEditor() {
    art = squareWith(0, {"Adobe Drop Shadow"});
    auto editor = std::make_shared<FakeEditor>(editorkind::kDropShadow, effectpos::kPost);
    panels.targetEditors = {TargetEditors{art, 0, {editor}}};
    panels.currentTarget = 0;
    setContourControlsEnabled(panels, true);
    return *editor;
  }
  // A press and release at a point of an item, with Alt held or not.
  static void click(ADMItemRef i, bool alt) {
    qxwinSetKeyState(VK_MENU, alt);
    qxwinSetKeyState(VK_LBUTTON, TRUE);
    PostMessageW(i->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessageW(i->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    qxwinSetKeyState(VK_LBUTTON, FALSE);
    qxwinSetKeyState(VK_MENU, FALSE);
  }
  void userChanged(int32_t id) { admItemSuite->SendNotify(item(id), "ADM User Changed Notifier"); }

  ADMDialogRef panel = nullptr;
  HostArtHandle art = nullptr;
  std::vector<HostArtHandle> applied, removed;
  Contour writtenContour;
};

TEST_F(MainPanelSections, PresetsStoreAndLoadTheirMode) {
  FakeEditor& editor = currentShadowEditor();
  // A curve through a third point, stored with Alt into preset 1.
  Contour& c = panels.contourControl.contour;
  c.usesPoints = 1;
  c.curve.pointCount = 3;
  c.curve.points[1] = {128, 200};
  c.curve.points[2] = {255, 255};
  buildContourMap(c.curve, c.map);
  click(item(24), true);
  const Contour& stored = panels.contourPresets->presets[0];
  EXPECT_EQ(stored.usesPoints, 1);
  EXPECT_EQ(stored.curve.pointCount, 3);
  EXPECT_EQ(std::memcmp(stored.map, c.map, 256), 0);
  EXPECT_TRUE(applied.empty()) << "storing changes no art";

  // In map mode, loading the preset brings back curve mode and the radio buttons, and
  // writes the art's contour effect.
  c.usesPoints = 0;
  for (int i = 0; i < 256; ++i) c.map[i] = static_cast<uint8_t>(255 - i);
  admItemSuite->SetBooleanValue(item(22), 0);
  admItemSuite->SetBooleanValue(item(23), 1);
  click(item(24), false);
  EXPECT_EQ(c.usesPoints, 1);
  EXPECT_TRUE(admItemSuite->GetBooleanValue(item(22)));
  EXPECT_FALSE(admItemSuite->GetBooleanValue(item(23)));
  EXPECT_EQ(applied, std::vector<HostArtHandle>{art});
  EXPECT_EQ(writtenContour.curve.pointCount, 3);
  EXPECT_TRUE(editor.contourUsesPoints());

  // An identity preset removes the contour effect instead.
  click(item(25), false);  // preset 2 holds the default contour
  EXPECT_EQ(removed, std::vector<HostArtHandle>{art});
  EXPECT_EQ(applied.size(), 1u);
}

TEST_F(MainPanelSections, CurveModeFromAFreehandMapSamplesIt) {
  FakeEditor& editor = currentShadowEditor();
  Contour& c = panels.contourControl.contour;
  c.usesPoints = 0;
  for (int i = 0; i < 256; ++i) c.map[i] = static_cast<uint8_t>(i < 128 ? 0 : 255);
  panels.contourControl.selected = 12;
  userChanged(22);
  ASSERT_EQ(c.usesPoints, 1);
  ASSERT_EQ(c.curve.pointCount, 9);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(c.curve.points[k].input, 32 * k);
    EXPECT_EQ(c.curve.points[k].output, k < 4 ? 0 : 255);
  }
  EXPECT_EQ(c.curve.points[8].input, 255);
  EXPECT_EQ(c.curve.points[8].output, 255);
  EXPECT_EQ(panels.contourControl.selected, 8);
  EXPECT_EQ(applied.size(), 1u);
  EXPECT_EQ(editor.contour()->curve.pointCount, 9);

  // Shift on the curve-mode button with the two default points changes nothing.
  setDefaultCurve(c.curve);
  applied.clear();
  qxwinSetKeyState(VK_SHIFT, TRUE);
  userChanged(22);
  qxwinSetKeyState(VK_SHIFT, FALSE);
  EXPECT_TRUE(applied.empty());
}

TEST_F(MainPanelSections, FavouritesAreDefinedFromTheLastSelectedObjectAndApplied) {
  std::vector<std::pair<int, HostArtHandle>> defined, appliedTo;
  panels.services.defineFavoriteFromArt = [&](int n, HostArtHandle a) {
    defined.emplace_back(n, a);
  };
  panels.services.applyFavoriteToArt = [&](int n, HostArtHandle a) {
    appliedTo.emplace_back(n, a);
  };
  HostArtHandle first = squareWith(0, {"Adobe Drop Shadow"});
  HostArtHandle last = squareWith(20, {"Adobe Outer Glow"});  // painted above the first
  for (HostArtHandle a : {first, last}) {
    ASSERT_EQ(sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected), 0);
    setTargeted(a, true);
  }
  updateMainPanelState(panels);
  ASSERT_TRUE(admItemSuite->IsEnabled(item(16)));
  click(item(16), true);
  // The last object of the selection's art set: the host lists the topmost first.
  ASSERT_EQ(defined.size(), 1u);
  EXPECT_EQ(defined[0].first, 1);
  EXPECT_EQ(defined[0].second, first);

  click(item(17), false);
  ASSERT_EQ(appliedTo.size(), 2u);
  EXPECT_EQ(appliedTo[0].first, 2);

  // Art without a recognised effect: the alert, and the favourite stays as it was.
  for (HostArtHandle a : {first, last})
    ASSERT_EQ(sAIArt->SetArtUserAttr(a, hostart::kSelected, 0), 0);
  HostArtHandle plain = squareWith(40, {});
  ASSERT_EQ(sAIArt->SetArtUserAttr(plain, hostart::kSelected, hostart::kSelected), 0);
  ui::clearAlerts();
  click(item(15), true);
  EXPECT_EQ(defined.size(), 1u);
  ASSERT_EQ(ui::alerts().size(), 1u);
  EXPECT_EQ(ui::alerts()[0].text,
            "To set a user-defined favorite, only one object must be selected, and it must "
            "contain at least one Vestora-controlled effect.");
}

TEST_F(MainPanelSections, CustomResolutionOfTheSecondButton) {
  std::vector<int32_t> set;
  panels.services.setDocumentRasterResolution = [&](int32_t ppi) { set.push_back(ppi); };
  panels.documentScale = 2;
  runSoon([] {
    ADMDialogRef d = QXDM::allDialogs().back();
    ADMItemRef field = admDialogSuite->GetItem(d, 4);
    EXPECT_EQ(admItemSuite->GetIntValue(field), 300);
    admItemSuite->SetIntValue(field, 600);
    qxwinSetKeyState(VK_MENU, FALSE);
    qxwinInjectKey(VK_RETURN, TRUE);
  });
  qxwinSetKeyState(VK_MENU, TRUE);
  userChanged(6);
  qxwinSetKeyState(VK_MENU, FALSE);
  EXPECT_EQ(panels.settings().customResolution2, 600);
  EXPECT_EQ(set, std::vector<int32_t>{1200});
  char text[16] = {};
  admItemSuite->GetText(item(6), text, 16);
  EXPECT_STREQ(text, "600");

  // Without Alt the button sets its resolution.
  userChanged(5);
  EXPECT_EQ(set.back(), panels.settings().customResolution1 * 2);
}

}  // namespace
}  // namespace vestora::paneltest
