// Tweakdock.aip in the headless host: what it registers at start-up, its six recorded
// actions played back with the values a recorded block may carry, the constrain angle
// locked to the view's rotation, and the core-missing warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "HostTimers.h"
#include "ModuleKit.h"
#include "OwnAppData.h"
#include "host/ActionSuites.h"
#include "host/ArtSuites.h"
#include "host/HostUISuites.h"
#include "host/ServiceSuites.h"
#include "plugin_base/Envoy.h"
#include "qxhost/Actions.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxwin_test.h"

namespace {

namespace doc = qxhost::doc;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class TweakdockModule : public qxtest::ModuleKit {
 protected:
  TweakdockModule() : ModuleKit(TWEAKDOCK_MODULE, "Tweakdock") {}

  template <class T>
  const T* suite(const char* name, int32_t version) {
    return acquire<T>(name, version);
  }

  // Starts the module on a host of that version, with a document open.
  void start(int32_t major = 26, int32_t minor = 0) {
    qxhost::ui::setAppVersion(major, minor);
    ASSERT_NO_FATAL_FAILURE(ModuleKit::start());
    prefs = suite<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    actionSuite = suite<HostActionManagerSuite>(HostActionManagerSuite::kName,
                                                HostActionManagerSuite::kVersion);
    isolation = suite<HostIsolationModeSuite>(HostIsolationModeSuite::kName,
                                              HostIsolationModeSuite::kVersion);
    views = suite<HostDocumentViewSuite15>(HostDocumentViewSuite15::kName,
                                           HostDocumentViewSuite15::kVersion);
  }
  void openDocument() {
    doc::Model::current().newDocument("drawing", {0, 400, 600, 0});
    host.broadcast("AI Document Opened Notifier");
  }
  HostDocumentView view() {
    HostDocumentView v = nullptr;
    EXPECT_EQ(views->GetNthDocumentView(0, &v), 0);
    return v;
  }

  double real(const char* key) {
    double v = kNaN;
    prefs->GetRealPreference(nullptr, key, &v);
    return v;
  }
  void put(const char* key, double v) { ASSERT_EQ(prefs->PutRealPreference(nullptr, key, v), 0); }

  // Plays one of the module's events with a code and, when a key is given, its value.
  struct Play {
    int32_t code;
    uint32_t key = 0;
    double value = 0;
  };
  HostErr play(const Play& p) {
    HostActionParamValue params = nullptr;
    EXPECT_EQ(actionSuite->NewActionParamValue(&params), 0);
    actionSuite->SetInteger(params, hostActionCode("code"), p.code);
    if (p.key != 0) actionSuite->SetUnitReal(params, p.key, kHostUnitNone, p.value);
    HostDoActionMessage m{};
    m.eventName = "brivel_tweakdock_constrainangle";
    m.params = params;
    const HostErr err = host.send(*module(), kHostActionCaller, kHostDoAction, &m.d);
    actionSuite->DeleteActionParamValue(params);
    return err;
  }

  qxtest::OwnAppData appData;
  const HostPreferenceSuite* prefs = nullptr;
  const HostActionManagerSuite* actionSuite = nullptr;
  const HostIsolationModeSuite* isolation = nullptr;
  const HostDocumentViewSuite15* views = nullptr;
};

constexpr uint32_t kAngle = hostActionCode("angl"), kIncrement = hostActionCode("incr"),
                   kOpacity = hostActionCode("opac");

TEST_F(TweakdockModule, TheKitsWalkFindsEveryHandlerBoundAndAnswered) { walkModule(); }

TEST_F(TweakdockModule, StartsWithItsSuitesSixEventsAndNoUnbuiltCall) {
  start();
  const char* suites[] = {"AI Block Suite",          "AI Art Suite",
                          "AI Group Suite",          "AI Document Suite",
                          "AI Document List Suite",  "AI Preference Suite",
                          "AI Menu Suite",           "AI Dictionary Suite",
                          "AI Array Suite",          "AI Unicode String Suite",
                          "AI User Suite",           "AI Layer Suite",
                          "AI Annotator Suite",      "AI Undo Suite",
                          "AI Tool Suite",           "AI Toolbox Suite",
                          "AI Timer Suite",          "AI Runtime Suite",
                          "AI Isolation Mode",       "AI User Interface Theme Suite",
                          "AI Action Manager Suite", "AI URL Suite",
                          "AI File Path Suite",      "AI Character Encoding Suite",
                          "AI Artboard Suite",       "AI Annotator Drawer Suite"};
  for (const char* name : suites) EXPECT_GE(host.acquireCount(name), 1) << name;

  struct Event {
    const char* name;
    const char* title;
    uint32_t valueKey;
  };
  const Event events[] = {
      {"brivel_tweakdock_constrainangle", "Change Constrain Angle", kAngle},
      {"brivel_tweakdock_keyboardincrement", "Change Keyboard Increment", kIncrement},
      {"brivel_tweakdock_isomodeopacity", "Set Isolation Mode Opacity", kOpacity},
      {"brivel_tweakdock_viewrotationincrement", "Set View Rotation Increment", kIncrement},
      {"brivel_tweakdock_increaseviewrotation", "Increase View Rotation", 0},
      {"brivel_tweakdock_decreaseviewrotation", "Decrease View Rotation", 0},
  };
  const auto registered = qxhost::actions::registeredEvents();
  ASSERT_EQ(registered.size(), std::size(events));
  for (size_t i = 0; i < registered.size(); ++i) {
    const auto& r = registered[i];
    EXPECT_EQ(r.name, events[i].name);
    EXPECT_EQ(r.localized, "Tweakdock");
    ASSERT_EQ(r.keys.size(), events[i].valueKey != 0 ? 3u : 2u) << r.name;
    // The host lists the keys in key order.
    auto key = [&](uint32_t code) {
      const auto* k = std::find_if(r.keys.data(), r.keys.data() + r.keys.size(),
                                   [&](const auto& e) { return e.key == code; });
      return k != r.keys.data() + r.keys.size() ? *k : qxhost::actions::EventKey{};
    };
    const auto command = key(hostActionCode("cmnd")), code = key(hostActionCode("code"));
    EXPECT_EQ(command.name, events[i].title);
    EXPECT_EQ(command.type, kHostActionString);
    EXPECT_TRUE(command.shown);
    EXPECT_EQ(code.type, kHostActionInteger);
    EXPECT_FALSE(code.shown);
    if (events[i].valueKey != 0) {
      const auto value = key(events[i].valueKey);
      EXPECT_EQ(value.type, kHostActionUnitReal);
      EXPECT_TRUE(value.shown);
    }
  }
  EXPECT_EQ(logCount("for 'Brivel Unified Plugin Warning Shown Notifier' owner Tweakdock"), 1);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

TEST_F(TweakdockModule, PlaybackKeepsWhatABlockCarriesInRange) {
  start();
  openDocument();
  put("cursorKeyLength", 3);
  struct Case {
    Play play;
    const char* key;
    double expected;
  };
  const Case cases[] = {
      {{2, kIncrement, 5000}, "cursorKeyLength", 1296},
      {{2, kIncrement, 24}, "cursorKeyLength", 24},
      {{2, kIncrement, kNaN}, "cursorKeyLength", 24},  // nothing written
      {{2, kIncrement, -5}, "cursorKeyLength", 0},
      {{1, kAngle, 30}, "constrain/angle", 30},
      {{1, kAngle, 500}, "constrain/angle", 360},
      {{1, kAngle, 500}, "constrain/angle", 360},
      {{1, kAngle, std::numeric_limits<double>::infinity()}, "constrain/angle", 360},  // kept
      {{1, kAngle, 30}, "constrain/angle", 30},
      {{1, kAngle, -std::numeric_limits<double>::infinity()}, "constrain/angle", 30},  // kept
      {{1, kAngle, -400}, "constrain/angle", -360},
      // Codes that are not the module's change nothing.
      {{0, kAngle, 12}, "constrain/angle", -360},
      {{7, kAngle, 12}, "constrain/angle", -360},
      {{-1, kAngle, 12}, "constrain/angle", -360},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(play(c.play), 0);
    EXPECT_EQ(real(c.key), c.expected) << c.play.code << " " << c.play.value;
  }
  EXPECT_EQ(real("constrain/sin"), std::sin(-360 * M_PI / 180));

  double opacity = -1;
  EXPECT_EQ(play({3, kOpacity, 150}), 0);
  ASSERT_EQ(isolation->GetIsolationModeOpacity(&opacity), 0);
  EXPECT_EQ(opacity, 1.0);
  EXPECT_EQ(play({3, kOpacity, 25}), 0);
  ASSERT_EQ(isolation->GetIsolationModeOpacity(&opacity), 0);
  EXPECT_EQ(opacity, 0.25);
}

// Shut down and started again in the same run, the module registers its events, menu
// items and panel again and reads its "Tweakdock" section back: the rotation increment a
// played-back block set (30 degrees, not the default 90) turns the view.
TEST_F(TweakdockModule, StartedAgainItRegistersAgainAndReadsItsSectionBack) {
  start();
  openDocument();
  EXPECT_EQ(play({4, kIncrement, 30}), 0);
  ASSERT_EQ(host.shutdown(*module()), 0);
  double stored = 0;
  ASSERT_EQ(prefs->GetRealPreference("Tweakdock", "WKViewRotationIncrement", &stored), 0);
  EXPECT_EQ(stored, 30);
  ASSERT_EQ(host.startup(*module()), 0) << logText();
  host.broadcast("AI Application Started Notifier");
  host.broadcast("AI All Plug-ins Started Notifier");
  EXPECT_EQ(qxhost::actions::registeredEvents().size(), 6u);
  EXPECT_EQ(logCount("Tweakdock Panel Menu Item' in 'com.brivelgraphics.window' again"), 1)
      << logText();
  EXPECT_EQ(logCount("exists already"), 0);
  double angle = -1;
  ASSERT_EQ(views->SetDocumentViewRotation(view(), 0), 0);
  EXPECT_EQ(play({5}), 0);
  ASSERT_EQ(views->GetDocumentViewRotation(view(), &angle), 0);
  EXPECT_EQ(angle, 30);
}

// An isolation opacity stored as an infinity reaches the host as the default half, not as
// full or no opacity; a finite one out of range is clamped.
TEST_F(TweakdockModule, TheHostGetsTheStoredIsolationOpacityInRange) {
  start();
  struct Case {
    double stored, host;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c : {Case{inf, 0.5}, Case{-inf, 0.5}, Case{kNaN, 0.5}, Case{250, 1.0},
                        Case{-5, 0.0}, Case{20, 0.2}}) {
    ASSERT_EQ(host.shutdown(*module()), 0);
    ASSERT_EQ(prefs->PutRealPreference("Tweakdock", "WKIsolationModeOpacity", c.stored), 0);
    ASSERT_EQ(host.startup(*module()), 0) << logText();
    host.broadcast("AI Application Started Notifier");
    host.broadcast("AI All Plug-ins Started Notifier");
    double opacity = -1;
    ASSERT_EQ(isolation->GetIsolationModeOpacity(&opacity), 0);
    EXPECT_EQ(opacity, c.host) << c.stored;
  }
}

// The module adds the increment without bringing the sum into a range; the host
// presents 350 + 90 as it likes (here within one turn).
double turn(double degrees) { return std::fmod(std::fmod(degrees, 360) + 360, 360); }

// A played-back opacity or rotation increment that is not a finite number (an infinity, or
// not a number) is the default (50 %, 90 degrees), as a stored preference's is, not what
// was set before it, so a block plays back the same whatever ran first.
TEST_F(TweakdockModule, APlayedBackValueThatIsNotANumberIsTheDefault) {
  start(25, 3);
  openDocument();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double played, hostOpacity;
  };
  for (const Case& c : {Case{inf, 0.5}, Case{-inf, 0.5}, Case{kNaN, 0.5}, Case{20, 0.2},
                        Case{150, 1.0}, Case{-5, 0.0}}) {
    ASSERT_EQ(play({3, kOpacity, 80}), 0);  // not the default, so a NaN kept would show
    EXPECT_EQ(play({3, kOpacity, c.played}), 0);
    double opacity = -1;
    ASSERT_EQ(isolation->GetIsolationModeOpacity(&opacity), 0);
    EXPECT_EQ(opacity, c.hostOpacity) << c.played;
  }
  struct Turn {
    double played, turned;
  };
  for (const Turn& c :
       {Turn{inf, 90}, Turn{-inf, 90}, Turn{kNaN, 90}, Turn{45, 45}, Turn{400, 0}, Turn{-10, 0}}) {
    ASSERT_EQ(views->SetDocumentViewRotation(view(), 0), 0);
    ASSERT_EQ(play({4, kIncrement, 30}), 0);
    EXPECT_EQ(play({4, kIncrement, c.played}), 0);
    EXPECT_EQ(play({5}), 0);
    double angle = -1;
    ASSERT_EQ(views->GetDocumentViewRotation(view(), &angle), 0);
    EXPECT_EQ(turn(angle), c.turned) << c.played;  // 400 is clamped to a whole turn
  }
}

TEST_F(TweakdockModule, TheViewTurnsByTheIncrement) {
  start(25, 3);
  openDocument();
  ASSERT_EQ(views->SetDocumentViewRotation(view(), 350), 0);
  double angle = 0;
  EXPECT_EQ(play({5}), 0);  // the default increment, 90
  ASSERT_EQ(views->GetDocumentViewRotation(view(), &angle), 0);
  EXPECT_EQ(turn(angle), 80);
  EXPECT_EQ(play({4, kIncrement, -10}), 0);  // kept to 0 ... 360
  EXPECT_EQ(play({6}), 0);
  ASSERT_EQ(views->GetDocumentViewRotation(view(), &angle), 0);
  EXPECT_EQ(turn(angle), 80);
  EXPECT_EQ(play({4, kIncrement, 30}), 0);
  EXPECT_EQ(play({6}), 0);
  ASSERT_EQ(views->GetDocumentViewRotation(view(), &angle), 0);
  EXPECT_EQ(turn(angle), 50);
}

TEST_F(TweakdockModule, WithoutViewRotationTheViewStays) {
  start(25, 2);
  openDocument();
  ASSERT_EQ(views->SetDocumentViewRotation(view(), 10), 0);
  EXPECT_EQ(play({5}), 0);
  double angle = 0;
  ASSERT_EQ(views->GetDocumentViewRotation(view(), &angle), 0);
  EXPECT_EQ(angle, 10);
}

TEST_F(TweakdockModule, ALockedAngleSnapsBackToTheViewWithTheAlert) {
  // Locking on in the product's section before the module starts.
  qxhost::ui::setAppVersion(26, 0);
  ASSERT_NE(load(), nullptr);
  prefs = suite<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  ASSERT_EQ(prefs->PutBooleanPreference("Tweakdock", "WKConstrainLocking", 1), 0);
  ASSERT_EQ(host.startAll(), 0);
  views = suite<HostDocumentViewSuite15>(HostDocumentViewSuite15::kName,
                                         HostDocumentViewSuite15::kVersion);
  openDocument();
  ASSERT_EQ(views->SetDocumentViewRotation(view(), 5e-10), 0);
  host.broadcast("AI Document View Changed Notifier");
  EXPECT_EQ(real("constrain/angle"), 0);  // below 1e-9 is none
  ASSERT_EQ(views->SetDocumentViewRotation(view(), 20), 0);
  host.broadcast("AI Document View Changed Notifier");
  EXPECT_EQ(real("constrain/angle"), 20);
  EXPECT_EQ(real("constrain/cos"), std::cos(20 * M_PI / 180));

  // The user sets another angle in the host: it snaps back, once, with the alert.
  const auto alertsBefore = qxhost::ui::alerts().size();
  put("constrain/angle", 45);
  host.broadcast("AI Preference Changed Notifier");
  EXPECT_EQ(real("constrain/angle"), 20);
  ASSERT_EQ(qxhost::ui::alerts().size(), alertsBefore + 1);
  EXPECT_NE(qxhost::ui::alerts().back().text.find("You must disable constrain locking"),
            std::string::npos);
  // Nothing to enforce when the angle already is the view's: no alert.
  host.broadcast("AI Preference Changed Notifier");
  EXPECT_EQ(qxhost::ui::alerts().size(), alertsBefore + 1);
}

// Without the core plug-in the product announces the warning to the others and shows it
// from its own timer; with it, neither.
TEST_F(TweakdockModule, TheCoreMissingWarningIsAnnouncedAndTimed) {
  start();
  EXPECT_EQ(testsupport::timersNamed(host, "QX WK UnifiedPluginWarningTimer"), 1);
  EXPECT_EQ(testsupport::timersNamed(host, "QXHubWarningTimer"), 0);
  EXPECT_EQ(logCount("broadcast 'Brivel Unified Plugin Warning Shown Notifier'"), 1);
  EXPECT_EQ(logCount("timer 'QX WK UnifiedPluginWarningTimer' every 255 tick(s)"), 1);

  // The timer shows the warning; its link line opens the page about installing the core
  // plug-in, and OK closes it. The timer fires once.
  char requests[2048] = {};
  qxwinTakeShellRequests(requests, sizeof requests);
  qxhost::Scenario sc;
  qxhost::ui::addUICommands(sc);
  EXPECT_TRUE(sc.run(host,
                     "ticks 254\n"
                     "dialog-answer Brivel Graphics | 99 | click\n"
                     "dialog-answer Brivel Graphics | 1 | click\n"
                     "ticks 1\n"
                     "ticks 600\n"));
  for (const auto& f : sc.failures()) ADD_FAILURE() << f;
  qxwinTakeShellRequests(requests, sizeof requests);
  EXPECT_NE(std::string(requests).find("install-qx-hub"), std::string::npos) << requests;
  EXPECT_EQ(logCount("send Tweakdock 'AI Timer'/'AI Go' -> 0"), 1);
}

TEST_F(TweakdockModule, WithTheCorePluginNoWarning) {
  ASSERT_NE(host.load(QXHUB_MODULE), nullptr);
  start();
  EXPECT_EQ(testsupport::timersNamed(host, "QX WK UnifiedPluginWarningTimer"), 0);
  EXPECT_EQ(logCount("broadcast 'Brivel Unified Plugin Warning Shown Notifier'"), 0);
  EXPECT_GE(logCount("Tweakdock: acquire 'QX Envoy Communication Suite' v1 -> 0"), 1);
}

// Two products without the core plug-in, in either order: one warning between them.
TEST_F(TweakdockModule, TwoProductsWarnOnceBetweenThem) {
  for (bool tweakdockFirst : {true, false}) {
    qxhost::Host both;
    const char* first = tweakdockFirst ? TWEAKDOCK_MODULE : VESTORA_MODULE;
    const char* second = tweakdockFirst ? VESTORA_MODULE : TWEAKDOCK_MODULE;
    ASSERT_NE(both.load(first), nullptr);
    ASSERT_NE(both.load(second), nullptr);
    ASSERT_EQ(both.startAll(), 0);
    const int warnings = testsupport::timersNamed(both, "QX WK UnifiedPluginWarningTimer") +
                         testsupport::timersNamed(both, "QXHubWarningTimer");
    EXPECT_EQ(warnings, 1) << (tweakdockFirst ? "Tweakdock first" : "Vestora first");
    both.shutdownAll();
    doc::Model::current().clear();
  }
}

using qxtest::EnvoyStandIn;

bool panelShown() {
  for (HostPanelRef panel : qxhost::ui::panels())
    if (const auto* state = qxhost::ui::panelState(panel); state && state->title == u"Tweakdock")
      return state->shown;
  return false;
}

// The companion application asks for the panel: a message for another product is left
// unanswered; "activate_ui_element" is answered with success whatever it names, and shows
// the panel only when it names it; a message that does not read is dropped.
TEST_F(TweakdockModule, TheCompanionsRequestShowsThePanelAndIsAnswered) {
  offerCore();
  start();
  ASSERT_NE(EnvoyStandIn::handler, nullptr);
  auto request = [](const char* target, const char* reference) {
    return EnvoyStandIn::activation(77, target, reference);
  };
  const std::string panelTopic = "pbrdx:8cf6e584-8bca-4992-a04c-3f05662ef4e6";
  EnvoyStandIn::sent.clear();
  EXPECT_EQ(EnvoyStandIn::handler(
                "ui", request("com.brivelgraphics.vestora", panelTopic.c_str()).c_str()),
            0);
  EXPECT_TRUE(EnvoyStandIn::sent.empty());
  EXPECT_FALSE(panelShown());

  EXPECT_EQ(
      EnvoyStandIn::handler("ui", request("com.brivelgraphics.tweakdock", "pbrdx:other").c_str()),
      0);
  ASSERT_EQ(EnvoyStandIn::sent.size(), 1u);
  EXPECT_FALSE(panelShown());
  const auto answer = nlohmann::json::parse(EnvoyStandIn::sent.back());
  EXPECT_EQ(answer["header"]["recipient"], "ui");
  EXPECT_EQ(answer["body"]["message_id"], 77);
  EXPECT_EQ(answer["body"]["command"]["name"], "activate_ui_element_result");
  EXPECT_EQ(answer["body"]["command"]["success"], true);
  EXPECT_EQ(answer["body"]["source"]["name"], "com.brivelgraphics.tweakdock");
  EXPECT_EQ(answer["body"]["source"]["ai_version"], "AICC26_0");
  EXPECT_EQ(answer["body"]["target"]["name"], "com.brivelgraphics.brivelmanager");

  EXPECT_EQ(EnvoyStandIn::handler(
                "ui", request("x com.brivelgraphics.tweakdock", panelTopic.c_str()).c_str()),
            0);
  EXPECT_EQ(EnvoyStandIn::sent.size(), 2u);
  EXPECT_TRUE(panelShown());

  // Messages that do not read: dropped, never thrown into the envoy's dispatch.
  const char* broken[] = {
      "",
      "{",
      "[]",
      "{\"target\": 5}",
      "{\"target\": {\"name\": \"com.brivelgraphics.tweakdock\"}, \"command\": "
      "[{\"name\": 3, \"reference\": \"r\"}]}",
      "{\"target\": {\"name\": \"com.brivelgraphics.tweakdock\"}, \"command\": 7}",
      "{\"target\": {\"name\": \"com.brivelgraphics.tweakdock\"}}",
  };
  for (const char* message : broken) EXPECT_EQ(EnvoyStandIn::handler("ui", message), 0) << message;
  EXPECT_EQ(EnvoyStandIn::handler("ui", nullptr), 0);
  EXPECT_EQ(EnvoyStandIn::sent.size(), 2u);
}

// The host's notifier and action manager suites with one registration refused, to see
// what start-up makes without it.
struct Refusing {
  static inline HostNotifierSuite notifiers{};
  static inline HostActionManagerSuite actions{};
  static inline decltype(HostNotifierSuite::AddNotifier) addNotifier = nullptr;
  static inline decltype(HostActionManagerSuite::RegisterActionEvent) registerEvent = nullptr;
  static HostErr refuseWKUpdate(HostPluginRef self, const char* name, const char* type,
                                HostNotifierHandle* notifier) {
    if (std::string(type) == "Brivel BrivelWKUpdate Notifier") return hostCode("NREG");
    return addNotifier(self, name, type, notifier);
  }
  // The event the host refuses.
  static inline std::string refused;
  static HostErr refuseEvent(const char* event, const char* localized, int32_t version,
                             int32_t flags, HostActionParamValue defaults, HostPluginRef self,
                             void* userData, HostActionParamType type) {
    if (event == refused) return hostCode("NREG");
    return registerEvent(event, localized, version, flags, defaults, self, userData, type);
  }
};

bool tweakdockPanelMade() {
  for (HostPanelRef panel : qxhost::ui::panels())
    if (const auto* state = qxhost::ui::panelState(panel); state && state->title == u"Tweakdock")
      return true;
  return false;
}

// A notifier the host refuses leaves the module without actions and without its panel; an
// action event the host refuses, without its panel; start-up still succeeds.
TEST_F(TweakdockModule, ARefusedRegistrationStopsWhatComesAfterIt) {
  Refusing::notifiers = *suite<HostNotifierSuite>(kHostNotifierSuite, kHostNotifierSuiteVersion);
  Refusing::addNotifier = Refusing::notifiers.AddNotifier;
  Refusing::notifiers.AddNotifier = Refusing::refuseWKUpdate;
  host.addSuite(kHostNotifierSuite, kHostNotifierSuiteVersion, &Refusing::notifiers,
                sizeof(HostNotifierSuite) / sizeof(void*));
  start();
  EXPECT_TRUE(qxhost::actions::registeredEvents().empty());
  EXPECT_FALSE(tweakdockPanelMade());
}

// A refused event does not stop the ones after it; the panel is made unless the last one
// was refused (start-up answers that last result).
struct RefusedEvent {
  const char* event;
  bool panel;
};
class RefusedAction : public TweakdockModule, public ::testing::WithParamInterface<RefusedEvent> {};

TEST_P(RefusedAction, TheOthersRegisterAndOnlyTheLastKeepsThePanelUnmade) {
  Refusing::actions = *suite<HostActionManagerSuite>(HostActionManagerSuite::kName,
                                                     HostActionManagerSuite::kVersion);
  Refusing::registerEvent = Refusing::actions.RegisterActionEvent;
  Refusing::actions.RegisterActionEvent = Refusing::refuseEvent;
  Refusing::refused = GetParam().event;
  host.addSuite(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion, &Refusing::actions,
                sizeof(HostActionManagerSuite) / sizeof(void*));
  start();
  std::vector<std::string> events;
  for (const auto& e : qxhost::actions::registeredEvents()) events.push_back(e.name);
  EXPECT_EQ(events.size(), 5u);
  EXPECT_EQ(std::count(events.begin(), events.end(), Refusing::refused), 0);
  EXPECT_EQ(tweakdockPanelMade(), GetParam().panel);
}

INSTANTIATE_TEST_SUITE_P(Tweakdock, RefusedAction,
                         ::testing::Values(RefusedEvent{"brivel_tweakdock_decreaseviewrotation",
                                                        false},
                                           RefusedEvent{"brivel_tweakdock_constrainangle", true},
                                           RefusedEvent{"brivel_tweakdock_isomodeopacity", true}),
                         [](const ::testing::TestParamInfo<RefusedEvent>& info) {
                           // The event's own part of its name ("constrainangle").
                           return std::string(info.param.event).substr(17);
                         });

}  // namespace
