// The "Brivel Manager" panel: its states for scripted asset-status messages, the
// navigation request chosen for this host, the requests its button sends, the spinner on
// a clock of the test's own, and "Not Connected" after a disconnect.
#include <qxwin_test.h>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "DialogFixture.h"
#include "LabelFit.h"
#include "QXDM/ADMSuites.h"
#include "qxhost/UI.h"
#include "plugin_base/Envoy.h"
#include "qxhub/BMPanel.h"

namespace {

using namespace qxdmtest;
using nlohmann::json;
using qxhub::BMPanel;

// Drives a BMPanel through handleConnected, handleAssetMessage and handleDisconnected and reads
// the result back from its dialog items. The fixture stands in for the host's panel window, the
// Envoy send function, the clock and the scheduler. What the panel sends lands in sent(), and
// gSendAnswer decides how the send ends; both outlive a test, so SetUp resets them. Time moves
// when a test changes now, and the scheduler just counts, so the spinner advances by direct calls
// to advanceSpinnerFrame.
std::vector<std::string>& sent() {
  static std::vector<std::string> s;
  return s;
}
HostErr gSendAnswer = 0;
// Stores a copy of the text before answering, so a send that is made to fail is recorded as well.
HostErr stubSend(const char* text) {
  sent().emplace_back(text);
  return gSendAnswer;
}
const EnvoyCommunicationSuite kStubEnvoy = {nullptr, stubSend, nullptr, nullptr,
                                            nullptr, nullptr,  nullptr};

class Panel : public DialogTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp and removed after the base TearDown, so the factory is in place
    // for as long as the base fixture is up.
    qxhost::ui::setPanelWindowFactory([](HostPanelRef) -> void* {
      return CreateWindowExW(0, u"STATIC", u"panel", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 600, 400,
                             nullptr, nullptr, qxwinThisModule(), nullptr);
    });
    DialogTest::SetUp();
    envoy::setEnvoySuite(&kStubEnvoy);
    sent().clear();
    gSendAnswer = 0;
    panel = std::make_unique<BMPanel>();
    panel->clock = [this] { return now; };
    panel->scheduler = [this](BMPanel&) { ++scheduled; };
    ASSERT_TRUE(panel->create(plugin));
  }
  void TearDown() override {
    panel.reset();
    envoy::setEnvoySuite(nullptr);
    DialogTest::TearDown();
    qxhost::ui::setPanelWindowFactory(nullptr);
  }
  ADMItemRef item(int32_t id) { return admDialogSuite->GetItem(panel->dialog, id); }
  std::u16string buttonText() {
    char16_t text[64] = {};
    admItemSuite->GetTextW(item(qxhub::kStatusButton), text, 64);
    return text;
  }
  bool lit(int32_t id) { return admItemSuite->IsEnabled(item(id)) != 0; }
  // A null value leaves the navigationRequests key out, which is not the same message as one with
  // an empty object. The body is dumped to text so that the panel's own parsing runs too, for host
  // version 28.1.
  void message(const json& navigationRequests, const char* recipient = qxhub::kHubRecipientId) {
    json body = {{"type", "asset_change"}};
    if (!navigationRequests.is_null()) body["navigationRequests"] = navigationRequests;
    qxhub::handleAssetMessage(panel.get(), json{{"recipient", recipient}, {"body", body}}.dump(),
                              28, 1);
  }

  std::unique_ptr<BMPanel> panel;
  std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
  int scheduled = 0;
};

TEST_F(Panel, NavigationRequestForThisHost) {
  struct Case {
    const char* what;
    json requests;
    std::optional<json> stored;
  };
  // json objects keep their keys sorted, so AICC28_3 comes before AICC28_7 although it is written
  // second, and the second case yields 3. The exact key AICC28_1 wins over the rest, and the empty
  // name counts when no key has major version 28.
  const Case cases[] = {
      {"host key first", {{"AICC28_1", 1}, {"AICC28_0", 2}, {"", 3}}, json(1)},
      {"same major, first by name", {{"AICC28_7", 7}, {"AICC28_3", 3}, {"AICC29_1", 9}}, json(3)},
      {"empty name last", {{"AICC27_1", 1}, {"", "any"}}, json("any")},
      {"nothing for this host", {{"AICC27_1", 1}}, std::nullopt},
      {"no requests at all", json(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json body = {{"type", "asset_change"}};
    if (!c.requests.is_null()) body["navigationRequests"] = c.requests;
    EXPECT_EQ(qxhub::findNavigationRequest(body, 28, 1), c.stored);
  }
  EXPECT_EQ(qxhub::hostKey(28, 1), "AICC28_1");
  // An array has no keys to look up, so the function throws; StatesRequestsAndDisconnect sends
  // such a value through the message handler, which must absorb the exception.
  EXPECT_THROW(qxhub::findNavigationRequest(json{{"navigationRequests", json::array({1})}}, 28, 1),
               json::exception);
}

// Every one-line label of the panel is as wide as its text in the dialog font, at UI scales
// 100 and 150.
TEST_F(Panel, LabelsShowWholeAtBothScales) {
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    // The dialog has to be created after start(dpi) to get the new scale, so the old panel goes
    // first. The new one has no clock or scheduler until they are set again.
    panel.reset();
    start(dpi);
    panel = std::make_unique<BMPanel>();
    panel->clock = [this] { return now; };
    panel->scheduler = [this](BMPanel&) { ++scheduled; };
    ASSERT_TRUE(panel->create(plugin));
    if (panel->dialog->panel) qxhost::ui::setPanelShown(panel->dialog->panel, true);
    pump();
    const auto cut = qxtest::cutLabels(panel->dialog->hwnd);
    EXPECT_TRUE(cut.empty()) << qxtest::describe(cut);
  }
  panel.reset();
  start(96);
}

TEST_F(Panel, StatesRequestsAndDisconnect) {
  EXPECT_EQ(buttonText(), u"Not Connected");
  EXPECT_FALSE(lit(qxhub::kGreenLight));
  EXPECT_FALSE(lit(qxhub::kRedLight));
  EXPECT_FALSE(lit(qxhub::kStatusButton));

  qxhub::handleConnected(panel.get());
  EXPECT_TRUE(panel->spinning);
  EXPECT_EQ(buttonText(), u"Loading");
  EXPECT_FALSE(lit(qxhub::kStatusButton));

  // Assets changed, with a request for this host: red light, "See Changes...".
  const json forUs = {{"targetPage", "assets_manager"}, {"pack", 5}};
  message({{"AICC28_1", forUs}, {"AICC28_0", 0}, {"", 1}});
  EXPECT_FALSE(panel->spinning);
  EXPECT_TRUE(lit(qxhub::kRedLight));
  EXPECT_FALSE(lit(qxhub::kGreenLight));
  EXPECT_EQ(buttonText(), u"See Changes...");

  // Messages for someone else, of another type or unreadable change nothing.
  message(json::object(), "com.qx.qxhub ");
  qxhub::handleAssetMessage(
      panel.get(), R"({"recipient":"com.qx.qxhub","body":{"type":"asset_update_check"}})", 28, 1);
  // An array makes the lookup throw; the state from the message before has to survive.
  message(json::array({1, 2}));
  EXPECT_EQ(buttonText(), u"See Changes...");

  // The button sends the stored request unchanged to "ui" and shows up to date.
  item(qxhub::kStatusButton)->sendNotify("ADM User Changed Notifier");
  ASSERT_EQ(sent().size(), 1u);
  const json expected = {{"header", {{"recipient", "ui"}}}, {"body", forUs}};
  EXPECT_EQ(json::parse(sent()[0]), expected);
  EXPECT_EQ(buttonText(), u"Refresh");
  EXPECT_TRUE(lit(qxhub::kGreenLight));
  // Sending uses the request up, so it cannot go out a second time.
  EXPECT_FALSE(panel->navigationRequest.has_value());

  // Nothing stored: the default request; a failed send brings "See Changes..." back.
  message({{"", nullptr}});
  // Drops what the message stored but leaves the panel in its changes state, so the click has to
  // build the default request.
  panel->setNavigationRequest(std::nullopt);
  gSendAnswer = 0x4E434F4E;  // 'NCON'
  item(qxhub::kStatusButton)->sendNotify("ADM User Changed Notifier");
  ASSERT_EQ(sent().size(), 2u);
  EXPECT_EQ(json::parse(sent()[1])["body"]["message"], "User clicked See Changes button");
  EXPECT_EQ(json::parse(sent()[1])["header"]["recipient"], "ui");
  EXPECT_EQ(buttonText(), u"See Changes...");

  // Up to date, "Refresh" asks the tray and spins.
  gSendAnswer = 0;
  // An asset_change without navigationRequests means that nothing is pending.
  message(json());
  EXPECT_EQ(buttonText(), u"Refresh");
  item(qxhub::kStatusButton)->sendNotify("ADM User Changed Notifier");
  const json refresh = {{"header", {{"recipient", "tray"}}},
                        {"body",
                         {{"type", "asset_update_check"},
                          {"message", "User clicked Refresh button to check for asset updates"}}}};
  EXPECT_EQ(json::parse(sent().back()), refresh);
  EXPECT_TRUE(panel->spinning);

  // The disconnect comes while the refresh is still spinning, so it has to end the spinner as well
  // as darken the lights and the button.
  qxhub::handleDisconnected(panel.get(), "closed");
  EXPECT_FALSE(panel->spinning);
  EXPECT_EQ(buttonText(), u"Not Connected");
  EXPECT_FALSE(lit(qxhub::kGreenLight));
  EXPECT_FALSE(lit(qxhub::kRedLight));
  EXPECT_FALSE(lit(qxhub::kStatusButton));
}

TEST_F(Panel, SpinnerTextsAndTimeLimit) {
  qxhub::handleConnected(panel.get());
  std::vector<std::u16string> texts{buttonText()};
  for (int i = 0; i < 5; ++i) {
    now += BMPanel::kFrameTime;
    panel->advanceSpinnerFrame();
    texts.push_back(buttonText());
  }
  // The text repeats after four frames: frames 0 and 4 show the bare word, frames 1 to 3 and 5 the
  // dot.
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Loading", u"Loading.", u"Loading.", u"Loading.",
                                                u"Loading", u"Loading."}));
  EXPECT_EQ(scheduled, 6) << "every frame arranges the next";
  // With the five frame times already passed, this goes beyond the spinner's limit; the frame then
  // falls back to Refresh and schedules nothing, so the count stays at 6.
  now += std::chrono::seconds(20);
  panel->advanceSpinnerFrame();
  EXPECT_FALSE(panel->spinning);
  EXPECT_EQ(buttonText(), u"Refresh");
  EXPECT_EQ(scheduled, 6);
}

// Messages for other recipients (the products) pass the panel's handler without an error
// line; a damaged text or one nested past the link's depth limit still gets one, and
// neither changes the panel.
TEST_F(Panel, MessagesForOthersAreNoErrorAndDeepTextsAreRefused) {
  qxhub::handleConnected(panel.get());
  std::ostringstream captured;
  std::streambuf* const before = std::cout.rdbuf(captured.rdbuf());
  // The brackets balance, so the text is well formed and its 50,000 levels are the sole ground for
  // refusing it.
  const std::string deep =
      "{\"header\":{\"recipient\":\"tray\"},\"body\":" + std::string(50000, '[') +
      std::string(50000, ']') + "}";
  struct Case {
    std::string text;
    bool errorLine;
  };
  const Case cases[] = {
      {R"({"header":{"recipient":"vestora"},"body":{"type":"refresh"}})", false},
      {R"({"header":{"recipient":"product.x"}})", false},
      {R"({"header":{"recipient":"tray"},"body":{"type":"ping"}})", false},
      {"{\"header\":", true},
      {deep, true},
  };
  for (const Case& c : cases) {
    captured.str("");
    qxhub::handleAssetMessage(panel.get(), c.text, 28, 1);
    EXPECT_EQ(captured.str().find("Error") != std::string::npos, c.errorLine)
        << c.text.substr(0, 60) << " -> " << captured.str();
  }
  // cout must get its buffer back before captured is destroyed. The loop uses EXPECT, which does
  // not return early, so a failed case still gets here.
  std::cout.rdbuf(before);
  EXPECT_TRUE(panel->spinning);
  EXPECT_EQ(buttonText(), u"Loading");
}

}  // namespace
