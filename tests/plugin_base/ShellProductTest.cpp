// The product shell with two products in the headless host, Vestora first and the shell
// test product second: what the suite shares is made once, by the first product, and
// each product's own rows are its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "HostLog.h"
#include "HostTimers.h"
#include "TestRecorderSuite.h"
#include "host/ActionSuites.h"
#include "host/HostAppSuites.h"
#include "qxhost/App.h"
#include "qxhost/Host.h"
#include "qxhost/UI.h"

namespace {

namespace app = qxhost::app;

std::vector<std::string> gCalls;
void recordProc(const char* text) { gCalls.emplace_back(text); }
// The answer the shell test product gives for its own shut-down step; 0: none set.
HostErr gStoppingAnswer = 0;
HostBool answer(const char* operation, HostErr* code) {
  if (std::strcmp(operation, "stopping") != 0 || gStoppingAnswer == 0) return 0;
  *code = gStoppingAnswer;
  return 1;
}
HostErr noString(int32_t, int32_t, char*, int32_t) { return hosterr::kBadParameter; }
const TestRecorderSuite kRecorder = {recordProc, answer, noString};

class ShellProducts : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    gStoppingAnswer = 0;
    host.addSuite(kTestRecorderSuite, kTestRecorderSuiteVersion, &kRecorder);
    vestora = host.load(VESTORA_MODULE);
    shell = host.load(QX_SHELL_TEST_PRODUCT);
    ASSERT_TRUE(vestora != nullptr && shell != nullptr);
    ASSERT_EQ(host.startAll(), 0);
  }
  void TearDown() override { host.shutdownAll(); }

  int logCount(const std::string& text) const { return qxtest::logCount(host, text); }
  HostPluginRef ownerOf(const char* item) const {
    const app::MenuItemState* state = app::menuItem(app::findMenuItem(item));
    return state != nullptr ? state->owner : nullptr;
  }
  int timersNamed(const char* name) { return testsupport::timersNamed(host, name); }

  qxhost::Host host;
  qxhost::Module* vestora = nullptr;
  qxhost::Module* shell = nullptr;
};

TEST_F(ShellProducts, TheSharedItemsAreMadeOnceByTheFirstProduct) {
  EXPECT_EQ(logCount("exists already"), 0) << "no product made a shared item a second time";
  // The maker's groups and Show All / Hide All are the first product's.
  for (const char* item :
       {"com.brivelgraphics.about", "com.brivelgraphics.window", "com.brivelgraphics.learn",
        "QX Window Menu Show All Item", "QX Window Menu Hide All Item"}) {
    SCOPED_TRACE(item);
    EXPECT_EQ(ownerOf(item), vestora->ref);
    EXPECT_EQ(logCount("menu item '" + std::string(item) + "'"), 1);
  }
  // Each product's About and Learn items sit in the shared groups.
  const std::pair<const char*, const char*> own[] = {
      {"Vestora About Item", "com.brivelgraphics.about"},
      {"Vestora Learn Item", "com.brivelgraphics.learn"},
      {"QX Shell About Item", "com.brivelgraphics.about"},
      {"QX Shell Learn Item", "com.brivelgraphics.learn"},
  };
  for (const auto& [item, group] : own) {
    SCOPED_TRACE(item);
    const app::MenuItemState* state = app::menuItem(app::findMenuItem(item));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->group, app::findMenuGroup(group));
    EXPECT_EQ(state->owner, std::string(item).starts_with("Vestora") ? vestora->ref : shell->ref);
  }
}

TEST_F(ShellProducts, AMenuRowAndItsTimerReachTheirProductOnly) {
  const HostMenuItemHandle start = app::findMenuItem("QX Shell Start Timer");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(ownerOf("QX Shell Start Timer"), shell->ref);
  EXPECT_EQ(app::chooseMenuItem(start), 0);
  EXPECT_EQ(app::chooseMenuItem(start), 0);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"menu", "menu"}));
  // The second start used the pending timer again.
  EXPECT_EQ(timersNamed("QX Shell Timer"), 1);
  // Past its period (5 ticks) the timer fires once and is made inactive.
  app::advanceClock(10);
  app::advanceClock(10);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"menu", "menu", "timer"}));
}

// Each action event the host plays back reaches the row of its name, in the product that
// registered it; an event the host does not know plays nothing.
TEST_F(ShellProducts, AnActionIsPlayedBackByTheRowOfItsEvent) {
  const void* procs = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(HostActionManagerSuite::kName,
                                            HostActionManagerSuite::kVersion, &procs),
            0);
  const auto* actions = static_cast<const HostActionManagerSuite*>(procs);
  for (const char* event : {"qx_shell_second", "qx_shell_first"}) {
    HostActionParamValue params = nullptr;
    ASSERT_EQ(actions->NewActionParamValue(&params), 0);
    EXPECT_EQ(actions->PlayActionEvent(event, 0, params), 0) << event;
    actions->DeleteActionParamValue(params);
  }
  EXPECT_NE(actions->PlayActionEvent("qx_shell_third", 0, nullptr), 0);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"action qx_shell_second", "action qx_shell_first"}));
  host.basicSuite()->ReleaseSuite(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion);
}

// An action event registered without its playback is named at a strict start-up, which
// fails; the same product with every event bound starts.
TEST(ShellProductBindings, AnActionWithoutItsPlaybackIsNamedAtStartUp) {
  ::setenv("QX_STRICT_BINDINGS", "1", 1);
  for (const bool unbound : {true, false}) {
    SCOPED_TRACE(unbound ? "unbound" : "bound");
    if (unbound) ::setenv("QX_SHELL_PRODUCT_UNBOUND_ACTION", "1", 1);
    else ::unsetenv("QX_SHELL_PRODUCT_UNBOUND_ACTION");
    qxhost::ui::clearAlerts();
    qxhost::Host host;
    ASSERT_NE(host.load(QX_SHELL_TEST_PRODUCT), nullptr);
    EXPECT_EQ(host.startAll() != 0, unbound);
    const std::string named = "QX Shell Product: unbound at start-up: action qx_shell_second";
    int alerts = 0;
    for (const qxhost::ui::Alert& a : qxhost::ui::alerts())
      alerts += a.kind == "error" && a.text == named;
    EXPECT_EQ(alerts, unbound ? 1 : 0);
    host.shutdownAll();
  }
  ::unsetenv("QX_SHELL_PRODUCT_UNBOUND_ACTION");
  ::unsetenv("QX_STRICT_BINDINGS");
}

// A product whose own shut-down step fails (its settings could not be saved) makes the
// host's shut-down answer that error, the one qxhost exits with; both products are
// stopped all the same.
TEST_F(ShellProducts, AFailedShutDownStepIsTheShutDownsAnswer) {
  gStoppingAnswer = hosterr::kFileError;
  EXPECT_EQ(host.shutdownAll(), hosterr::kFileError);
  EXPECT_FALSE(shell->started);
  EXPECT_FALSE(vestora->started);
}

}  // namespace
