// Plugin and the entry point with the fake host. The class here is the variant with the
// sixty-first operation "AI Alternate Selection Tool Query".
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeDialogManager.h"
#include "FakeHost.h"
#include "host/AIError.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/Plugin.h"

// The override of alternateSelectionToolQuery and the base result expected for its selector hold
// only for this variant, so a build configured otherwise stops here.
static_assert(QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TOOL_QUERY);

namespace {

const void* sOptionalUnit = nullptr;
// Operations in the order they were answered. It is shared by the whole program, so tests clear it
// after start-up when they want only the calls of the next message.
std::vector<std::string> gCalls;
std::map<std::string, HostErr> gAnswers;  // operation -> answer (else the base result)
bool gCreateFails = false;

// Records the operation, then gives the scripted answer or `base`. Callers pass the base class
// call as the argument, so that call has already run when the name is recorded, even if the answer
// replaces its result or throws.
HostErr answer(const char* op, HostErr base) {
  gCalls.push_back(op);
  auto it = gAnswers.find(op);
  if (it == gAnswers.end()) return base;
  // Two answers are orders to throw instead of codes to return: 'THR!' throws a standard
  // exception, 'THRa' an ai::Error that carries 'XERR'. The name is already in gCalls by then.
  if (it->second == hostCode("THR!")) throw std::runtime_error("failure");
  if (it->second == hostCode("THRa")) throw ai::Error(hostCode("XERR"));
  return it->second;
}

class UnitProduct : public Plugin {
 public:
  // The name set here is the one start-up hands to the host, and it also begins the notifier's
  // name in the host log.
  explicit UnitProduct(HostPluginRef ref) : Plugin(ref) { std::strcpy(pluginName, "UnitProduct"); }
  // The tests read gPlugin to see that it matches the message's globals while the plug-in runs and
  // is null after a shut-down or a failed start.
  void setGlobal(Plugin* p) override { gPlugin = p; }
  HostErr addFeatures() override { return answer("addFeatures", 0); }
  HostErr afterStartup() override { return answer("afterStartup", 0); }
  HostErr postStartup() override { return answer("postStartup", Plugin::postStartup()); }
  HostErr notify(HostMessageData* m) override { return answer("notify", Plugin::notify(m)); }
  HostErr goMenuItem(HostMessageData* m) override {
    return answer("goMenuItem", Plugin::goMenuItem(m));
  }
  HostErr alternateSelectionToolQuery(HostMessageData* m) override {
    return answer("alternateSelectionToolQuery", Plugin::alternateSelectionToolQuery(m));
  }
  HostErr drawAnnotation(HostMessageData* m) override {
    return answer("drawAnnotation", Plugin::drawAnnotation(m));
  }
};

}  // namespace

// sAIFilePath is filled through this table during start-up, which a test relies on when it expects
// the pointer to be set after a second start.
const ImportSuite gImportSuites[] = {
    QX_IMPORT_SUITE(kHostFilePathSuite, kHostFilePathSuiteVersion, sAIFilePath),
    QX_IMPORT_OPTIONAL,
    QX_IMPORT_SUITE("Unit Optional", 1, sOptionalUnit),
    QX_IMPORT_END,
};

Plugin* createPlugin(HostPluginRef ref) {
  if (gCreateFails) return nullptr;
  // With nothrow, a failed allocation comes back as a null pointer and not as an exception.
  return new (std::nothrow) UnitProduct(ref);
}

// Names the concrete class for the template and passes on the reference the object already holds.
void reloadFixup(Plugin* plugin) { reinstallPlugin<UnitProduct>(plugin, plugin->pluginRef); }

namespace {

class PluginTest : public ::testing::Test {
 protected:
  // The recorded calls, the scripted answers, the suite use count and gBasicSuite are globals that
  // outlive a test, while each test has its own FakeHost. They are reset here so that no test sees
  // counts, or a host pointer, from the one before.
  void SetUp() override {
    gCalls.clear();
    gAnswers.clear();
    gCreateFails = false;
    SuiteSet::setUseCount(0);
    gBasicSuite = host.basic();
    // The fake host serves only what the plug-in base uses; the dialog manager's own
    // start-up runs against the real host in the bridge tests (tests/qxdm).
    hooks.startup = [](const HostMessageData*) {};
    hooks.shutdown = [] {};
    hooks.aboutBox = [](HostPluginRef, const char*, const char*) {};
    fakedm::setHooks(&hooks);
  }
  void TearDown() override {
    // A non-null `globals` means the plug-in is still running. It is shut down while the hooks are
    // still installed; tests that already shut down, or whose start-up failed, send nothing here.
    if (globals != nullptr) send("SP Interface", "Shutdown");
    fakedm::setHooks(nullptr);
  }
  // Sends one message through the real entry point, as the host would. Each call builds a new
  // message, puts in the globals kept from the last one and stores what the entry point left
  // there: Startup fills the pointer, Shutdown clears it, and messages in between find their
  // plug-in through it. Only notifier messages need the last two arguments.
  HostErr send(const char* caller, const char* selector, HostNotifierHandle notifier = nullptr,
               const char* type = nullptr) {
    FakeMessage msg(host, globals);
    msg.m.notifier = notifier;
    msg.m.type = type;
    HostErr r = runPluginMain(caller, selector, msg.data());
    globals = msg.data()->globals;
    return r;
  }
  FakeHost host;
  // Stands for the pointer the host keeps for the plug-in between messages; null while none is
  // running.
  void* globals = nullptr;
  fakedm::Hooks hooks;  // outlives the shut-down in TearDown
};

TEST_F(PluginTest, StartupNamesThePluginAndRegistersItsNotifier) {
  ASSERT_EQ(send("SP Interface", "Startup"), 0);
  ASSERT_NE(globals, nullptr);
  EXPECT_EQ(gPlugin, globals);
  auto has = [&](const std::string& line) {
    return std::find(host.log.begin(), host.log.end(), line) != host.log.end();
  };
  EXPECT_TRUE(has("name UnitProduct"));
  EXPECT_TRUE(has("notifier UnitProduct App Started Notifier / AI Application Started Notifier"));
  // Features are added before afterStartup runs, and nothing else of the product is called during
  // start-up.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"addFeatures", "afterStartup"}));
  EXPECT_EQ(send("SP Interface", "Shutdown"), 0);
  EXPECT_EQ(globals, nullptr);
  EXPECT_EQ(gPlugin, nullptr);
  EXPECT_EQ(host.heldTotal(), 0);
}

TEST_F(PluginTest, FailedRegistrationsReleaseTheSuitesAndClearTheGlobal) {
  // The registration step answers an error, which Startup must return unchanged after undoing what
  // it had acquired.
  gAnswers["addFeatures"] = hostCode("REGF");
  EXPECT_EQ(send("SP Interface", "Startup"), hostCode("REGF"));
  EXPECT_EQ(globals, nullptr);
  EXPECT_EQ(gPlugin, nullptr);
  EXPECT_EQ(host.heldTotal(), 0);
  EXPECT_EQ(SuiteSet::useCount(), 0);
  // Start-up again works from scratch.
  gAnswers.clear();
  EXPECT_EQ(send("SP Interface", "Startup"), 0);
  EXPECT_NE(sAIFilePath, nullptr);
}

TEST_F(PluginTest, ExceptionsNeverLeaveTheEntryPoint) {
  // An ai::Error keeps its own code on the way out: 'THRa' throws one with 'XERR', and 'XERR' is
  // the result. A failure by exception cleans up just like a failure by code.
  gAnswers["addFeatures"] = hostCode("THRa");
  EXPECT_EQ(send("SP Interface", "Startup"), hostCode("XERR"));
  EXPECT_EQ(globals, nullptr);
  EXPECT_EQ(host.heldTotal(), 0);

  gAnswers.clear();
  ASSERT_EQ(send("SP Interface", "Startup"), 0);
  // A standard exception carries no host code, so the entry point answers kCantHappen for it.
  gAnswers["goMenuItem"] = hostCode("THR!");
  EXPECT_EQ(send("AI Menu", "AI Go"), hosterr::kCantHappen);
  gAnswers["goMenuItem"] = hostCode("THRa");
  EXPECT_EQ(send("AI Menu", "AI Go"), hostCode("XERR"));
  // Called directly, because send() supplies a message every time.
  EXPECT_EQ(runPluginMain("AI Menu", "AI Go", nullptr), hosterr::kBadParameter);
}

// Follows the count through the calls: two locks make it 2 with one host lock, the first release
// makes it 1 and keeps the host's lock, the second makes it 0 and gives it back. Two more releases
// leave it at 0 without reaching the host, so the next lock is a real one again, the host's
// second.
TEST_F(PluginTest, LockIsCountedAndNeverReleasedTwice) {
  ASSERT_EQ(send("SP Interface", "Startup"), 0);
  Plugin& p = *static_cast<Plugin*>(globals);
  EXPECT_EQ(p.lockPlugin(true), 0);
  EXPECT_EQ(p.lockPlugin(true), 0);
  EXPECT_EQ(host.accessLocks, 1);
  EXPECT_NE(p.accessRef, nullptr);
  p.lockPlugin(false);
  EXPECT_EQ(host.accessReleases, 0);
  p.lockPlugin(false);
  EXPECT_EQ(host.accessReleases, 1);
  EXPECT_EQ(p.accessRef, nullptr);
  p.lockPlugin(false);
  p.lockPlugin(false);
  EXPECT_EQ(p.lockCount, 0);
  EXPECT_EQ(host.accessReleases, 1);
  p.lockPlugin(true);
  EXPECT_EQ(host.accessLocks, 2);
  p.lockPlugin(false);
}

TEST_F(PluginTest, PluginNameIsCopiedWithinTheBuffer) {
  Plugin p(nullptr);
  // Filled with 'x' so that a missing terminator would show in the string comparisons.
  char buffer[8] = "xxxxxxx";
  // The answer is the full length of the name, 6 for "Plugin", whatever the capacity. A capacity
  // of 4 gives three characters and the terminator, 7 just fits the whole name, and a null buffer
  // of size 0 only asks for the length.
  EXPECT_EQ(p.getPluginName(buffer, 4), 6u);
  EXPECT_STREQ(buffer, "Plu");
  EXPECT_EQ(p.getPluginName(buffer, 7), 6u);
  EXPECT_STREQ(buffer, "Plugin");
  EXPECT_EQ(p.getPluginName(nullptr, 0), 6u);
  EXPECT_EQ(p.lockCount, 0);
  EXPECT_EQ(p.repeatWindowSeconds, 5);
  EXPECT_EQ(p.throttleRepeats, 1);
  EXPECT_EQ(p.suiteSet, nullptr);
}

// What the base class answers for every routed message (none of them overridden).
struct BaseCase {
  const char* caller;
  const char* selector;
  HostErr base;
};

// Calls message() on a plain Plugin, without the entry point or a start-up, so that each answer is
// the base class's own. A new route or a changed default needs its row here. Unknown selectors and
// callers answer kNotHandled.
TEST_F(PluginTest, BaseResultsOfEveryRoute) {
  const HostErr kMsg = hosterr::kNotHandled;
  const BaseCase cases[] = {
      {"SP Interface", "Startup", 0},
      {"SP Interface", "About", 0},
      {"SP Interface", "Other", kMsg},
      {"SP Cache", "Plug-in Purge", 0},
      {"SP Properties", "Acquire", kMsg},
      {"SP Properties", "Release", kMsg},
      {"Action Manager", "Do Action", 0},
      {"AI Menu", "AI Update", kMsg},
      {"AI Filter", "AI Get Parameters", kMsg},
      {"AI Filter", "AI Go", kMsg},
      {"AI Plugin Group", "AI Notify Edits", kMsg},
      {"AI Plugin Group", "AI Update", kMsg},
      {"AI File Format", "AI Get Parameters", kMsg},
      {"AI File Format", "AI Go", kMsg},
      {"AI File Format", "AI Check", kMsg},
      {"AI File Format", "AI Update AI140", kMsg},
      {"AI File Format", "Do Action", kMsg},
      {"AI Tool", "AI Edit Options", kMsg},
      {"AI Tool", "AI Track Cursor", kMsg},
      {"AI Tool", "AI Mouse Down", kMsg},
      {"AI Tool", "AI Mouse Drag", kMsg},
      {"AI Tool", "AI Mouse Up", kMsg},
      {"AI Tool", "AI Select", kMsg},
      {"AI Tool", "AI Deselect", kMsg},
      {"AI Tool", "AI Reselect", 0},
      {"AI Tool", "AI Decrease Diameter", 0},
      {"AI Tool", "AI Increase Diameter", 0},
      {"AI Tool", "AI Alternate Selection Tool Query", 0},
      {"AI Annotation", "AI Invalidate", 0},
      {"AI Live Effect", "AI Live Effect Edit Parameters", kMsg},
      {"AI Live Effect", "AI Live Effect Go Live", kMsg},
      {"AI Live Effect", "AI Live Effect Interpolate Parameters", kMsg},
      {"AI Live Effect", "AI Live Effect Input Type", kMsg},
      {"AI Live Effect", "AI Live Effect Convert Color Space", kMsg},
      {"AI Live Effect", "AI Live Effect Scale Parameters", kMsg},
      {"AI Live Effect", "AI Live Effect Adjust Colors", kMsg},
      {"AI Live Effect", "AI Live Effect Handle Merge", kMsg},
      {"AI Timer", "AI Go", kMsg},
      {"AI Clipboard", "AI Go", kMsg},
      {"AI Clipboard", "AI Can Copy", kMsg},
      {"AI Clipboard", "AI Clone", kMsg},
      {"AI Clipboard", "AI Dispose", kMsg},
      {"Workspace Manager", "Write Workspace", kMsg},
      {"Workspace Manager", "Restore Workspace", kMsg},
      {"Workspace Manager", "Default Workspace", kMsg},
      {"AI Transform Again", "AI Go", kMsg},  // not part of this variant
      {"AI Script Message Caller", "Anything", kMsg},
      {"AI Notifier", "Other", kMsg},
  };
  Plugin p(host.self());
  // One value-initialised notifier message serves every row, the notifier route included.
  HostNotifierMessage msg{};
  for (const BaseCase& c : cases)
    EXPECT_EQ(p.message(c.caller, c.selector, &msg.d), c.base) << c.caller << " / " << c.selector;
}

TEST_F(PluginTest, AlternateSelectionToolQueryReachesItsOperation) {
  ASSERT_EQ(send("SP Interface", "Startup"), 0);
  gCalls.clear();
  gAnswers["alternateSelectionToolQuery"] = hostCode("ALTQ");
  EXPECT_EQ(send("AI Tool", "AI Alternate Selection Tool Query"), hostCode("ALTQ"));
  // The trailing space makes this another selector: it answers 0 and reaches no operation, so the
  // list below holds a single call.
  EXPECT_EQ(send("AI Tool", "AI Alternate Selection Tool Query "), 0);
  EXPECT_EQ(gCalls, std::vector<std::string>{"alternateSelectionToolQuery"});
}

TEST_F(PluginTest, NotifierHandlingRunsInsideTheApplicationContext) {
  ASSERT_EQ(send("SP Interface", "Startup"), 0);
  gCalls.clear();
  // This notifier type is what leads to postStartup; the messages further down with another type
  // never reach it.
  const char* started = hostmsg::kApplicationStartedNotifier;

  // postStartup answering a code ends the handling with that code.
  gAnswers["postStartup"] = hostCode("POST");
  EXPECT_EQ(send("AI Notifier", "AI Notify", nullptr, started), hostCode("POST"));
  EXPECT_EQ(gCalls, std::vector<std::string>{"postStartup"});

  // 0 or '!MSG' from postStartup: notify still runs and its result is answered.
  for (HostErr post : {0, hosterr::kNotHandled}) {
    gCalls.clear();
    gAnswers["postStartup"] = post;
    gAnswers["notify"] = hostCode("NTFY");
    EXPECT_EQ(send("AI Notifier", "AI Notify", nullptr, started), hostCode("NTFY"));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"postStartup", "notify"}));
  }

  // Another selector reaches postStartup but never notify.
  gCalls.clear();
  gAnswers.clear();
  // postStartup depends on the notifier type alone, notify on the selector as well. With the
  // answers cleared, the base postStartup gives the 0.
  EXPECT_EQ(send("AI Notifier", "AI Other", nullptr, started), 0);
  EXPECT_EQ(gCalls, std::vector<std::string>{"postStartup"});
  gCalls.clear();
  EXPECT_EQ(send("AI Notifier", "AI Other", nullptr, "Some Notifier"), 0);
  EXPECT_TRUE(gCalls.empty());

  // The context is popped also when notify throws.
  const int pushes = host.contextPushes;
  gAnswers["notify"] = hostCode("THR!");
  // One push is counted and the depth is back at 0, so the pop happened while the exception was on
  // its way to the entry point, which turned it into a code.
  EXPECT_EQ(send("AI Notifier", "AI Notify", nullptr, "Some Notifier"), hosterr::kCantHappen);
  EXPECT_EQ(host.contextPushes, pushes + 1);
  EXPECT_EQ(host.contextDepth, 0);
}

TEST_F(PluginTest, DialogManagerNotifiersAreServedBeforeTheProduct) {
  // Used only for their addresses, which give three distinct, non-null handles.
  int tags[3];
  std::vector<std::string> steps;
  hooks.uiBrightnessNotifier = reinterpret_cast<HostNotifierHandle>(&tags[0]);
  hooks.appShutdownNotifier = reinterpret_cast<HostNotifierHandle>(&tags[1]);
  hooks.allPluginsStartedNotifier = reinterpret_cast<HostNotifierHandle>(&tags[2]);
  // Notes the product's latest call at the moment the hook runs, which proves the order. back()
  // needs a non-empty list, hence the "before" entry put into gCalls below.
  hooks.onUIBrightnessChanged = [&] { steps.push_back("brightness " + gCalls.back()); };
  hooks.onApplicationShutdown = [&] { steps.push_back("shutdown"); };
  hooks.onAllPluginsStarted = [&](HostPluginRef) { steps.push_back("all started"); };
  fakedm::setHooks(&hooks);
  ASSERT_EQ(send("SP Interface", "Startup"), 0);

  gCalls = {"before"};
  EXPECT_EQ(send("AI Notifier", "AI Notify", hooks.uiBrightnessNotifier,
                 "AI UI Brightness Changed Notifier"),
            0);
  EXPECT_EQ(steps, std::vector<std::string>{"brightness before"});  // before the product
  EXPECT_EQ(gCalls, (std::vector<std::string>{"before", "notify"}));
  // The type "x" means nothing, so it is the handle that selects the hook.
  send("AI Notifier", "AI Notify", hooks.appShutdownNotifier, "x");
  send("AI Notifier", "AI Notify", hooks.allPluginsStartedNotifier, "x");
  send("AI Notifier", "AI Notify", nullptr, "x");  // a null handle matches none of them
  EXPECT_EQ(steps, (std::vector<std::string>{"brightness before", "shutdown", "all started"}));
}

TEST_F(PluginTest, AboutPassesTheTextsOfItsStringList) {
  std::vector<std::string> shown;
  hooks.getIndexString = [](HostPluginRef, int32_t list, int32_t index, char* buffer,
                            int32_t capacity) -> HostErr {
    // Only the first text of list 16600 exists here. Any other request is refused, and the box
    // then gets an empty second text, which is why the expected line ends in "|".
    if (list != 16600 || index != 1) return hosterr::kBadParameter;
    std::snprintf(buffer, capacity, "%s", "Unit Product 1.0");
    return 0;
  };
  hooks.aboutBox = [&](HostPluginRef, const char* a, const char* b) {
    shown.push_back(std::string(a) + "|" + b);
  };
  fakedm::setHooks(&hooks);
  ASSERT_EQ(send("SP Interface", "Startup"), 0);
  EXPECT_EQ(send("SP Interface", "About"), 0);
  EXPECT_EQ(shown, std::vector<std::string>{"Unit Product 1.0|"});
}

TEST_F(PluginTest, AppContextScopePushesOnlyWithTheContextSuite) {
  {
    // No start-up has run yet, so there is no context suite: the scope holds a null context, and
    // leaving it pops nothing.
    AppContextScope scope(host.self());
    EXPECT_EQ(scope.context(), nullptr);
  }
  EXPECT_EQ(host.contextPushes, 0);
  ASSERT_EQ(send("SP Interface", "Startup"), 0);
  {
    // The inner block ends the scope before the last check, so the depth goes from 1 back to 0
    // through the destructor.
    AppContextScope scope(host.self());
    EXPECT_NE(scope.context(), nullptr);
    EXPECT_EQ(host.contextDepth, 1);
  }
  EXPECT_EQ(host.contextDepth, 0);
}

}  // namespace
