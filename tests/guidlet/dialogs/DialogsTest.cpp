// Guidlet's preferences dialog and About box, answered through their windows: what OK
// and Cancel keep, when the panel changes its size, and what each sends the companion.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "GuidletModuleFixture.h"
#include "qxhost/Scenario.h"

namespace guidlettest {
namespace {

class GuidletDialogs : public GuidletModule {
 protected:
  // Plays the answers, then opens the preferences from the panel's flyout menu.
  bool preferences(const std::string& answers) { return play(answers + "flyout Guidlet | 1\n"); }
  // The four settings as the store holds them after shut-down.
  struct Stored {
    HostBool autoShow = -1, autoHide = -1, button = -1;
    int32_t layout = -1;
    bool operator==(const Stored&) const = default;
  };
  Stored storedAfterShutDown() {
    EXPECT_EQ(host.shutdownAll(), 0);
    Stored s;
    const HostPreferenceSuite* store = prefs();
    store->GetBooleanPreference("Guidlet", "GDPanelAutoShow", &s.autoShow);
    store->GetBooleanPreference("Guidlet", "GDPanelAutoHide", &s.autoHide);
    store->GetBooleanPreference("Guidlet", "GDPanelShowHelpButton", &s.button);
    store->GetIntegerPreference("Guidlet", "GDPanelKeyboardLayout", &s.layout);
    return s;
  }
};

constexpr const char* kDialog = "dialog-answer Guidlet Preferences | ";

TEST_F(GuidletDialogs, AutoShowOffDisablesAutoHideAndOKStoresBoth) {
  start();
  EnvoyStandIn::sent.clear();
  ASSERT_TRUE(preferences(std::string(kDialog) + "5 | click\n" + kDialog + "9 | entry 3\n" +
                          kDialog + "1 | click\n"))
      << failures;
  const auto tray = EnvoyStandIn::bodiesTo("tray");
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ(tray[0], "gdlt:055a94dc-ecb8-4a21-9d77-0f1e5ab27cfc");
  // Auto hide was switched off with auto show: a click on it fails the answer.
  ASSERT_FALSE(preferences(std::string(kDialog) + "6 | click\n" + kDialog + "1 | click\n"));
  EXPECT_EQ(storedAfterShutDown(), (Stored{0, 1, 1, 2}));
}

TEST_F(GuidletDialogs, CancelKeepsEverySetting) {
  start();
  ASSERT_TRUE(preferences(std::string(kDialog) + "5 | click\n" + kDialog + "7 | click\n" + kDialog +
                          "9 | entry 2\n" + kDialog + "2 | click\n"))
      << failures;
  EXPECT_EQ(storedAfterShutDown(), (Stored{1, 1, 1, 0}));
}

TEST_F(GuidletDialogs, OnlyTheButtonSettingResizesThePanel) {
  start();
  announce(45, 1);  // a partner's tool: the User Manual button never shows for it
  ASSERT_TRUE(panelShown());
  const double height = guidletPanel()->height;
  const int resizes = guidletPanel()->resizeRequests;
  ASSERT_TRUE(preferences(std::string(kDialog) + "9 | entry 3\n" + kDialog + "1 | click\n"))
      << failures;
  EXPECT_EQ(guidletPanel()->height, height);
  EXPECT_EQ(guidletPanel()->resizeRequests, resizes);

  ASSERT_TRUE(preferences(std::string(kDialog) + "7 | click\n" + kDialog + "1 | click\n"))
      << failures;
  EXPECT_EQ(guidletPanel()->height, height - 27);
  // Still hidden: the button, clicked, fails the command.
  EXPECT_FALSE(play("panel-item Guidlet | 2 | click\n"));
  EXPECT_EQ(storedAfterShutDown(), (Stored{1, 1, 0, 2}));
}

TEST_F(GuidletDialogs, HelpButtonAndAboutBoxSendTheirTopics) {
  start();
  EnvoyStandIn::sent.clear();
  ASSERT_TRUE(preferences(std::string(kDialog) + "10 | click\n" + kDialog + "2 | click\n"))
      << failures;
  auto tray = EnvoyStandIn::bodiesTo("tray");
  auto ui = EnvoyStandIn::bodiesTo("ui");
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ(tray[0], "gdlt:ba74ec6a-1170-42a4-be8c-bb5692fcfae5");
  ASSERT_EQ(ui.size(), 1u);
  EXPECT_EQ(ui[0]["command"][0]["name"], "docs_request");
  EXPECT_EQ(ui[0]["command"][0]["reference"], "gdlt:ba74ec6a-1170-42a4-be8c-bb5692fcfae5");

  // The About box closed with Close sends nothing; with Learn, the product's topic.
  const HostMenuItemHandle about = qxhost::app::findMenuItem("Guidlet About Menu Item");
  EnvoyStandIn::sent.clear();
  ASSERT_TRUE(play("dialog-answer About Guidlet | 2 | click\n")) << failures;
  ASSERT_EQ(qxhost::app::chooseMenuItem(about), 0);
  EXPECT_TRUE(EnvoyStandIn::sent.empty());
  ASSERT_TRUE(play("dialog-answer About Guidlet | 1 | click\n")) << failures;
  ASSERT_EQ(qxhost::app::chooseMenuItem(about), 0);
  tray = EnvoyStandIn::bodiesTo("tray");
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ(tray[0], "gdlt:3986a6e0-1524-465f-b03a-4dd51eddb36d");
  EXPECT_TRUE(qxhost::ui::takeModalFailures().empty());
}

}  // namespace
}  // namespace guidlettest
