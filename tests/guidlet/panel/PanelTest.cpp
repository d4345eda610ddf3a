// Guidlet's panel in the headless host: its items for each tool and setting, the tool
// announcements against its visibility for every pair of the auto-show and auto-hide
// settings, and what its buttons and the companion's requests do.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GuidletModuleFixture.h"
#include "qxhost/Scenario.h"

namespace guidlettest {
namespace {

// The panel's items as the user sees them: each child window by its item id, with its
// rectangle inside the panel's window and whether it shows.
struct ItemView {
  RECT rect;
  bool shown;
};
std::map<int, ItemView> panelItems() {
  std::map<int, ItemView> items;
  const auto* panel = guidletPanel();
  if (panel == nullptr || panel->window == nullptr) return items;
  struct Walk {
    HWND top;
    std::map<int, ItemView>* items;
  } walk{static_cast<HWND>(panel->window), &items};
  EnumChildWindows(
      walk.top,
      [](HWND child, LPARAM param) -> BOOL {
        auto* w = reinterpret_cast<Walk*>(param);
        RECT r{};
        GetWindowRect(child, &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        MapWindowPoints(nullptr, GetParent(child), corners, 2);
        (*w->items)[GetDlgCtrlID(child)] = {
            {corners[0].x, corners[0].y, corners[1].x, corners[1].y}, IsWindowVisible(child) != 0};
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
  return items;
}

// The host panel of the module's dialog (the latest one), or null.
HostPanelRef guidletPanelRef() {
  HostPanelRef found = nullptr;
  for (HostPanelRef panel : qxhost::ui::panels())
    if (const auto* state = qxhost::ui::panelState(panel); state && state->title == u"Guidlet")
      found = panel;
  return found;
}

class GuidletPanel : public GuidletModule {
 protected:
  void putFlag(const char* section, const char* key, bool value) {
    ASSERT_EQ(prefs()->PutBooleanPreference(section, key, value), 0);
  }
};

TEST_F(GuidletPanel, AnnouncementsShowAndHideThePanelAsThePreferencesSay) {
  struct Row {
    bool autoShow, autoHide;
    bool afterTool, afterKeep, afterNone, afterToolAgain;
  };
  // Tool {22, 3}, then {0, 0xFF}, then {0, 0}; then hidden from the Window menu, {0, 0}
  // once more and {14, 1}.
  const Row rows[] = {
      {true, true, true, true, false, true},
      {true, false, true, true, true, true},
      {false, true, false, false, false, false},
      {false, false, false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "auto show " << row.autoShow << ", auto hide " << row.autoHide);
    putFlag("Guidlet", "GDPanelAutoShow", row.autoShow);
    putFlag("Guidlet", "GDPanelAutoHide", row.autoHide);
    start();
    EXPECT_FALSE(panelShown()) << "hidden at creation";
    host.broadcast("Brivel ToolKeysShow Notifier", nullptr);  // no record: nothing to read
    EXPECT_FALSE(panelShown());
    announce(22, 3);
    EXPECT_EQ(panelShown(), row.afterTool);
    announce(0, 0xFF);
    EXPECT_EQ(panelShown(), row.afterKeep);
    announce(0, 0);
    EXPECT_EQ(panelShown(), row.afterNone);
    const HostMenuItemHandle item = qxhost::app::findMenuItem("Guidlet Panel Menu Item");
    if (panelShown()) {
      ASSERT_EQ(qxhost::app::chooseMenuItem(item), 0);
    }
    EXPECT_FALSE(panelShown());
    announce(0, 0);
    EXPECT_FALSE(panelShown());
    announce(14, 1);
    EXPECT_EQ(panelShown(), row.afterToolAgain);
    stop();
  }
}

TEST_F(GuidletPanel, ItemsFollowTheToolAndTheSettings) {
  start();
  const HostMenuItemHandle windowItem = qxhost::app::findMenuItem("Guidlet Panel Menu Item");
  ASSERT_EQ(qxhost::app::chooseMenuItem(windowItem), 0);
  auto top = [](const std::map<int, ItemView>& items, int id) {
    auto it = items.find(id);
    return it == items.end() ? -1 : static_cast<int>(it->second.rect.top);
  };
  auto shown = [](const std::map<int, ItemView>& items, int id) {
    auto it = items.find(id);
    return it != items.end() && it->second.shown;
  };
  auto items = panelItems();
  ASSERT_FALSE(items.empty());
  EXPECT_TRUE(shown(items, 99));
  EXPECT_TRUE(shown(items, 100));
  EXPECT_TRUE(shown(items, 4));
  EXPECT_FALSE(shown(items, 3));
  EXPECT_EQ(top(items, 4), 26);

  announce(22, 3);
  items = panelItems();
  EXPECT_TRUE(shown(items, 1));
  EXPECT_TRUE(shown(items, 2));
  EXPECT_TRUE(shown(items, 3));
  EXPECT_FALSE(shown(items, 4));
  EXPECT_EQ(top(items, 3), 74);
  EXPECT_EQ(items[3].rect.bottom - items[3].rect.top, 328);

  announce(45, 0);  // a partner's tool without a manual
  items = panelItems();
  EXPECT_FALSE(shown(items, 2));
  EXPECT_EQ(top(items, 3), 47);
  // The user widens the panel: the banner stretches, its help button keeps to the corner.
  qxhost::ui::resizePanel(guidletPanelRef(), 300, guidletPanel()->height);
  items = panelItems();
  EXPECT_EQ(items[99].rect.right, 276);
  EXPECT_EQ(items[100].rect.left, 276);
  EXPECT_EQ(items[100].rect.right, 300);
  stop();

  // Without banners every item is 16 units higher and there is no banner row.
  putFlag(nullptr, "BrivelPanelBanners", false);
  start();
  announce(22, 3);
  items = panelItems();
  EXPECT_EQ(items.count(99), 0u);
  EXPECT_EQ(items.count(100), 0u);
  EXPECT_EQ(top(items, 1), 7);
  EXPECT_EQ(top(items, 2), 31);
  EXPECT_EQ(top(items, 3), 58);
  announce(45, 0);
  EXPECT_EQ(top(panelItems(), 3), 31);
  // Without a banner row a change of the panel's size moves nothing.
  const auto before = panelItems();
  qxhost::ui::resizePanel(guidletPanelRef(), 300, guidletPanel()->height);
  const auto after = panelItems();
  for (int id : {1, 2, 3, 4}) {
    ASSERT_TRUE(before.count(id) && after.count(id)) << id;
    EXPECT_EQ(after.at(id).rect.left, before.at(id).rect.left) << id;
    EXPECT_EQ(after.at(id).rect.top, before.at(id).rect.top) << id;
    EXPECT_EQ(after.at(id).rect.right, before.at(id).rect.right) << id;
  }
}

TEST_F(GuidletPanel, ButtonsAndTheCompanionSendTheirTopics) {
  start();
  ASSERT_NE(EnvoyStandIn::handler, nullptr);
  announce(22, 3);
  EnvoyStandIn::sent.clear();
  // The User Manual button: its own id to the tray, the tool's page to the window.
  ASSERT_TRUE(play("panel-item Guidlet | 2 | click\n")) << failures;
  auto tray = EnvoyStandIn::bodiesTo("tray");
  auto ui = EnvoyStandIn::bodiesTo("ui");
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ(tray[0], "gdlt:ba58c0c1-4a60-416d-bc19-5b95433ca727");
  ASSERT_EQ(ui.size(), 1u);
  EXPECT_EQ(ui[0]["command"], nlohmann::json::parse(R"([{"name": "docs_request",
      "reference": "gdlt:dee2a142-b04d-482b-b965-5177569ec08b"}])"));
  EXPECT_EQ(ui[0]["source"]["name"], "com.brivelgraphics.guidlet");
  EXPECT_EQ(ui[0]["source"]["ai_version"], "AICC26_0");

  // The banner's help button: the panel's topic to both.
  EnvoyStandIn::sent.clear();
  ASSERT_TRUE(play("panel-item Guidlet | 100 | click\n")) << failures;
  tray = EnvoyStandIn::bodiesTo("tray");
  ui = EnvoyStandIn::bodiesTo("ui");
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ(tray[0], "gdlt:50b701d3-12e6-40be-ba81-e64d671faaeb");
  ASSERT_EQ(ui.size(), 1u);
  EXPECT_EQ(ui[0]["command"][0]["reference"], "gdlt:50b701d3-12e6-40be-ba81-e64d671faaeb");

  // Hidden again; the companion's request for another element leaves it hidden, the one
  // for the panel shows it; both are answered.
  host.broadcast("Brivel Show All Panels Notifier", nullptr);
  EXPECT_FALSE(panelShown());
  auto request = [](const char* reference) {
    return nlohmann::json{
        {"message_id", "m"},
        {"target", {{"name", "com.brivelgraphics.guidlet"}}},
        {"command", {{{"name", "activate_ui_element"}, {"reference", reference}}}}}
        .dump();
  };
  EnvoyStandIn::sent.clear();
  EnvoyStandIn::handler("ui", request("gdlt:ba58c0c1-4a60-416d-bc19-5b95433ca727").c_str());
  EXPECT_FALSE(panelShown());
  EnvoyStandIn::handler("ui", request("gdlt:50b701d3-12e6-40be-ba81-e64d671faaeb").c_str());
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(EnvoyStandIn::bodiesTo("ui").size(), 2u);
  int32_t show = 1;
  host.broadcast("Brivel Show All Panels Notifier", nullptr);
  EXPECT_FALSE(panelShown());
  host.broadcast("Brivel Show All Panels Notifier", &show);
  EXPECT_TRUE(panelShown());
}

}  // namespace
}  // namespace guidlettest
