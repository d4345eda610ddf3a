// The test product module through PluginMain in the headless host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestRecorderSuite.h"
#include "qxhost/Host.h"

namespace {

using Calls = std::vector<std::string>;

// What the module recorded, the answers it gets and its string lists.
struct Recorder {
  Calls calls;
  std::map<std::string, HostErr> answers;
  std::map<int32_t, std::vector<std::string>> lists;
};
Recorder* gRecorder = nullptr;

void recordProc(const char* text) { gRecorder->calls.push_back(text); }

HostBool answerProc(const char* operation, HostErr* code) {
  auto it = gRecorder->answers.find(operation);
  if (it == gRecorder->answers.end()) return 0;
  *code = it->second;
  return 1;
}

HostErr getStringProc(int32_t list, int32_t index, char* buffer, int32_t capacity) {
  auto it = gRecorder->lists.find(list);
  if (it == gRecorder->lists.end() || index < 1 ||
      index > static_cast<int32_t>(it->second.size()) || it->second[index - 1].empty())
    return hosterr::kBadParameter;
  std::snprintf(buffer, static_cast<size_t>(capacity), "%s", it->second[index - 1].c_str());
  return 0;
}

const TestRecorderSuite kRecorder = {recordProc, answerProc, getStringProc};
const int kOptionalProcs = 0;

const char* kFilePath = "AI File Path Suite";
const char* const kBasic[] = {"SP Access Suite", "SP Plug-ins Suite", "AI Notifier Suite",
                              "AI Context Suite", "SP Blocks Suite"};

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gRecorder = &recorder;
    host = std::make_unique<qxhost::Host>();
    host->setCallLogging(true);  // the tests count suite calls in the log
    host->addSuite(kTestRecorderSuite, kTestRecorderSuiteVersion, &kRecorder);
    const char* dir = std::getenv("QX_PLUGIN_DIR");
    ASSERT_NE(dir, nullptr);
    module = host->load(std::filesystem::path(dir) / "QXTestProduct.aip");
    ASSERT_NE(module, nullptr);
  }
  void TearDown() override {
    host.reset();
    for (const std::string& line : hostLog) {
      EXPECT_EQ(line.find("exception escape"), std::string::npos) << line;
      EXPECT_EQ(line.find("application context depth"), std::string::npos) << line;
    }
    gRecorder = nullptr;
  }

  // Sends and answers what PluginMain returned; keeps the host's log for TearDown.
  HostErr send(const char* caller, const char* selector, const char* notifierType = nullptr) {
    HostNotifierMessage msg{};
    msg.type = notifierType;
    HostErr r = host->send(*module, caller, selector, &msg.d);
    keepLog();
    return r;
  }
  void keepLog() { hostLog = host->log(); }
  Calls take() {
    keepLog();
    Calls c;
    c.swap(recorder.calls);
    return c;
  }
  int held(const std::string& name) const { return host->acquireCount(name); }
  int heldBasic() const {
    int n = 0;
    for (const char* s : kBasic) n += held(s);
    return n;
  }
  Calls alerts() const {
    Calls a;
    for (const auto& c : recorder.calls)
      if (c.rfind("alert: ", 0) == 0) a.push_back(c.substr(7));
    return a;
  }
  void startUp() {
    ASSERT_EQ(host->startup(*module), 0);
    take();
  }

  Recorder recorder;
  std::unique_ptr<qxhost::Host> host;
  qxhost::Module* module = nullptr;
  std::vector<std::string> hostLog;
};

TEST_F(ModuleTest, MessagesBeforeStartupAreAnsweredZero) {
  EXPECT_EQ(send("SP Interface", "Shutdown"), 0);
  EXPECT_EQ(send("AI Menu", "AI Go"), 0);
  EXPECT_EQ(send("SP Access", "Reload"), 0);
  EXPECT_EQ(send("SP Interface", "StartupX"), 0);  // not "Startup"
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(module->globals, nullptr);
}

TEST_F(ModuleTest, StartupBuildsTheObjectAndPassesTheMessageOnce) {
  // Until the plug-in names itself, the host shows the name of its property list.
  EXPECT_EQ(module->name, "QX Test \"Product\"");
  ASSERT_EQ(host->startup(*module), 0);
  EXPECT_EQ(take(), (Calls{"createPlugin", "dm startup", "setGlobal object", "addFeatures",
                           "afterStartup", "startup -> 0", "preMessage"}));
  EXPECT_NE(module->globals, nullptr);
  EXPECT_EQ(module->name, "QXTestProduct");
  EXPECT_EQ(held(kFilePath), 1);
  EXPECT_EQ(heldBasic(), 5);
  const auto& notifiers = host->notifiers();
  EXPECT_TRUE(std::any_of(notifiers.begin(), notifiers.end(), [](const auto& n) {
    return n->name == "QXTestProduct App Started Notifier" &&
           n->type == "AI Application Started Notifier";
  }));

  // A second start-up is refused and keeps the running object (nothing is made or leaked).
  void* const running = module->globals;
  EXPECT_EQ(send("SP Interface", "Startup"), hosterr::kCantHappen);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(module->globals, running);
  EXPECT_EQ(heldBasic(), 5);

  EXPECT_EQ(host->shutdown(*module), 0);
  EXPECT_EQ(take(), (Calls{"shutdown", "setGlobal null", "dm shutdown", "destroyed"}));
  EXPECT_EQ(module->globals, nullptr);
  EXPECT_EQ(heldBasic() + held(kFilePath), 0);
  EXPECT_EQ(send("AI Menu", "AI Go"), 0);
  EXPECT_TRUE(take().empty());
}

TEST_F(ModuleTest, RefusedSuiteFailsStartupAndLeavesNothingBehind) {
  for (const char* refused : {kFilePath, "AI Notifier Suite"}) {
    SCOPED_TRACE(refused);
    host->refuseSuite(refused);
    EXPECT_EQ(host->startup(*module), hosterr::kSuiteNotFound);
    EXPECT_EQ(take(), (Calls{"createPlugin", "dm startup", "setGlobal object",
                             "startup -> " + std::to_string(hosterr::kSuiteNotFound),
                             "setGlobal null", "destroyed"}));
    EXPECT_EQ(module->globals, nullptr);
    EXPECT_EQ(heldBasic() + held(kFilePath), 0);
    EXPECT_EQ(send("AI Menu", "AI Go"), 0);
    EXPECT_TRUE(take().empty());
    host->allowSuite(refused);
  }
  EXPECT_EQ(host->startup(*module), 0);
}

TEST_F(ModuleTest, FailedStartupIsReportedOnceAndReleasesTheSuites) {
  recorder.lists[16050] = {"0", "Failed: %s"};
  recorder.answers["addFeatures"] = hostCode("REGF");
  EXPECT_EQ(host->startup(*module), hostCode("REGF"));
  EXPECT_EQ(alerts(), Calls{"Failed: REGF"});
  EXPECT_EQ(module->globals, nullptr);
  EXPECT_EQ(heldBasic() + held(kFilePath), 0);
  take();

  recorder.answers = {{"createPlugin", 1}};  // the allocation fails
  EXPECT_EQ(host->startup(*module), hosterr::kOutOfMemory);
  EXPECT_EQ(alerts(), Calls{"Failed: !MEM"});
  EXPECT_EQ(module->globals, nullptr);
}

TEST_F(ModuleTest, UnloadAndReload) {
  startUp();
  EXPECT_EQ(host->unload(*module), 0);
  EXPECT_EQ(take(), (Calls{"preMessage", "unload", "unloadHook", "setGlobal null"}));
  EXPECT_EQ(held(kFilePath), 0);
  EXPECT_EQ(heldBasic(), 0);
  EXPECT_NE(module->globals, nullptr);
  for (auto [caller, selector] : {std::pair{"AI Menu", "AI Go"},
                                  {"AI Tool", "AI Mouse Down"},
                                  {"AI Notifier", "AI Notify"},
                                  {"SP Access", "Unload"}})
    EXPECT_EQ(send(caller, selector), 0);
  EXPECT_TRUE(take().empty());

  EXPECT_EQ(host->reload(*module), 0);
  EXPECT_EQ(take(), (Calls{"reloadFixup", "reload", "setGlobal object", "afterStartup"}));
  EXPECT_EQ(held(kFilePath), 1);
  EXPECT_EQ(heldBasic(), 5);
  EXPECT_EQ(send("AI Menu", "AI Go"), 0);
  EXPECT_EQ(take(), (Calls{"preMessage", "goMenuItem"}));

  // Reload with the suites still held acquires nothing again.
  host->clearLog();
  EXPECT_EQ(host->reload(*module), 0);
  EXPECT_EQ(take(), (Calls{"reloadFixup", "reload", "setGlobal object", "afterStartup"}));
  for (const std::string& line : host->log())
    EXPECT_EQ(line.find("acquire 'AI"), std::string::npos) << line;
  EXPECT_EQ(held(kFilePath), 1);

  // Shut-down from the unloaded state destroys the object.
  EXPECT_EQ(host->unload(*module), 0);
  take();
  EXPECT_EQ(host->shutdown(*module), 0);
  EXPECT_EQ(take(), (Calls{"shutdown", "setGlobal null", "dm shutdown", "destroyed"}));
  EXPECT_EQ(module->globals, nullptr);
}

struct Route {
  const char* caller;
  const char* selector;
  const char* operation;  // null: no operation is reached and 0 is answered
};

TEST_F(ModuleTest, EveryRouteReachesItsOperation) {
  const Route routes[] = {
      {"SP Interface", "About", "about"},
      {"SP Cache", "Plug-in Purge", "purgeCache"},
      {"SP Properties", "Acquire", "acquireProperty"},
      {"SP Properties", "Release", "releaseProperty"},
      {"AI Notifier", "AI Notify", "notify"},
      {"Action Manager", "Do Action", "doAction"},
      {"AI Menu", "AI Go", "goMenuItem"},
      {"AI Menu", "AI Update", "updateMenuItem"},
      {"AI Filter", "AI Get Parameters", "getFilterParameters"},
      {"AI Filter", "AI Go", "goFilter"},
      {"AI Plugin Group", "AI Notify Edits", "notifyPluginGroupEdits"},
      {"AI Plugin Group", "AI Update", "updatePluginGroup"},
      {"AI File Format", "AI Get Parameters", "getFileFormatParameters"},
      {"AI File Format", "AI Go", "goFileFormat"},
      {"AI File Format", "AI Check", "checkFileFormat"},
      {"AI File Format", "AI Update AI140", "updateFileFormat"},
      {"AI File Format", "Do Action", "fileFormatDoAction"},
      {"AI Tool", "AI Edit Options", "editTool"},
      {"AI Tool", "AI Track Cursor", "trackToolCursor"},
      {"AI Tool", "AI Mouse Down", "toolMouseDown"},
      {"AI Tool", "AI Mouse Drag", "toolMouseDrag"},
      {"AI Tool", "AI Mouse Up", "toolMouseUp"},
      {"AI Tool", "AI Select", "selectTool"},
      {"AI Tool", "AI Deselect", "deselectTool"},
      {"AI Tool", "AI Reselect", "reselectTool"},
      {"AI Tool", "AI Decrease Diameter", "decreaseDiameter"},
      {"AI Tool", "AI Increase Diameter", "increaseDiameter"},
      {"AI Annotation", "AI Draw", "drawAnnotation"},
      {"AI Annotation", "AI Invalidate", "invalidateAnnotation"},
      {"AI Live Effect", "AI Live Effect Edit Parameters", "editLiveEffectParameters"},
      {"AI Live Effect", "AI Live Effect Go Live", "goLiveEffect"},
      {"AI Live Effect", "AI Live Effect Interpolate Parameters",
       "interpolateLiveEffectParameters"},
      {"AI Live Effect", "AI Live Effect Input Type", "getLiveEffectInputType"},
      {"AI Live Effect", "AI Live Effect Scale Parameters", "scaleLiveEffectParameters"},
      {"AI Live Effect", "AI Live Effect Convert Color Space", "convertLiveEffectColorSpace"},
      {"AI Live Effect", "AI Live Effect Adjust Colors", "adjustLiveEffectColors"},
      {"AI Live Effect", "AI Live Effect Handle Merge", "mergeLiveEffect"},
      {"AI Timer", "AI Go", "goTimer"},
      {"AI Clipboard", "AI Go", "goClipboard"},
      {"AI Clipboard", "AI Can Copy", "canCopyClipboard"},
      {"AI Clipboard", "AI Clone", "cloneClipboard"},
      {"AI Clipboard", "AI Dispose", "disposeClipboard"},
      {"Workspace Manager", "Write Workspace", "writeWorkspace"},
      {"Workspace Manager", "Restore Workspace", "restoreWorkspace"},
      {"Workspace Manager", "Default Workspace", "defaultWorkspace"},
      // Nothing matches: '!MSG', answered 0.
      {"AI Menu", "AI Goo", nullptr},
      {"AI Menu", "AI G", nullptr},
      {"ai menu", "AI Go", nullptr},
      {"AI Menu ", "AI Go", nullptr},
      {"AI Tool", "AI Alternate Selection Tool Query", nullptr},  // a sixty-one-operation form
      {"AI Transform Again", "AI Go", nullptr},
      {"AI Script Message Caller", "Run", nullptr},
      {"AI Live Effect", "AI Go", nullptr},
      {"SP Interface", "Other", nullptr},
      {"SP Access", "Other", nullptr},
      {"SP Cache", "Purge", nullptr},
      {"Unknown Caller", "AI Go", nullptr},
  };
  startUp();
  const HostErr answer = hostCode("ROUT");
  for (const Route& r : routes) {
    SCOPED_TRACE(std::string(r.caller) + " / " + r.selector);
    recorder.answers.clear();
    if (r.operation) recorder.answers[r.operation] = answer;
    const HostErr expected = !r.operation                                  ? 0
                             : std::strcmp(r.operation, "purgeCache") == 0 ? hostCode("pFls")
                                                                           : answer;
    EXPECT_EQ(send(r.caller, r.selector, "Some Notifier"), expected);
    Calls want{"preMessage"};
    if (r.operation) want.push_back(r.operation);
    EXPECT_EQ(take(), want);
  }
}

TEST_F(ModuleTest, BaseResultsAreAnsweredWithoutReports) {
  recorder.lists[16050] = {"0", "E %s"};
  startUp();
  EXPECT_EQ(send("AI Menu", "AI Go"), 0);  // '!MSG' from the base
  EXPECT_EQ(send("SP Cache", "Plug-in Purge"), 0);  // nothing freed
  EXPECT_EQ(send("SP Interface", "About"), 0);
  const Calls calls = take();
  EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                           [](const std::string& c) { return c.rfind("alert", 0) == 0; }));
  EXPECT_NE(std::find(calls.begin(), calls.end(), "about:  | "), calls.end());
}

TEST_F(ModuleTest, ErrorsAreReportedOnceWithinTheRepeatWindow) {
  recorder.lists[16050] = {"-1", "minus one", "0", "Error %s"};
  startUp();
  recorder.answers["goMenuItem"] = hostCode("REPT");
  EXPECT_EQ(send("AI Menu", "AI Go"), hostCode("REPT"));
  EXPECT_EQ(send("AI Menu", "AI Go"), hostCode("REPT"));
  EXPECT_EQ(alerts(), Calls{"Error REPT"});
  recorder.answers["goMenuItem"] = -1;
  EXPECT_EQ(send("AI Menu", "AI Go"), -1);
  recorder.answers["goMenuItem"] = hostCode("REPT");
  EXPECT_EQ(send("AI Menu", "AI Go"), hostCode("REPT"));
  EXPECT_EQ(alerts(), (Calls{"Error REPT", "minus one", "Error REPT"}));
  recorder.answers["goMenuItem"] = hostCode("STOP");  // silent
  EXPECT_EQ(send("AI Menu", "AI Go"), hostCode("STOP"));
  EXPECT_EQ(alerts().size(), 3u);
}

TEST_F(ModuleTest, ExceptionsBecomeCodes) {
  recorder.lists[16050] = {"0", "E %s"};
  startUp();
  recorder.answers["toolMouseDown"] = kThrowOther;
  EXPECT_EQ(send("AI Tool", "AI Mouse Down"), hosterr::kCantHappen);
  recorder.answers["toolMouseDown"] = kThrowHostError;
  EXPECT_EQ(send("AI Tool", "AI Mouse Down"), kThrownHostCode);
  EXPECT_EQ(alerts(), (Calls{"E CANT", "E XERR"}));
  take();

  recorder.answers = {{"reload", kThrowOther}};
  EXPECT_EQ(host->reload(*module), hosterr::kCantHappen);

  recorder.answers = {{"shutdown", kThrowHostError}};
  EXPECT_EQ(host->shutdown(*module), kThrownHostCode);
  EXPECT_EQ(module->globals, nullptr);  // destroyed all the same, its suites released
  EXPECT_EQ(heldBasic() + held(kFilePath), 0);

  recorder.answers = {{"addFeatures", kThrowOther}};
  EXPECT_EQ(host->startup(*module), hosterr::kCantHappen);
  EXPECT_EQ(module->globals, nullptr);
  EXPECT_EQ(heldBasic() + held(kFilePath), 0);
}

TEST_F(ModuleTest, OptionalSuitesAreRetriedBeforeEveryMessage) {
  startUp();
  EXPECT_EQ(held(kTestOptionalSuiteA) + held(kTestOptionalSuiteB), 0);
  host->addSuite(kTestOptionalSuiteB, kTestSuiteVersion, &kOptionalProcs);
  EXPECT_EQ(send("AI Menu", "AI Go"), 0);
  EXPECT_EQ(held(kTestOptionalSuiteB), 1);
  EXPECT_EQ(held(kTestOptionalSuiteA), 0);
  host->clearLog();
  EXPECT_EQ(send("AI Menu", "AI Go"), 0);
  EXPECT_EQ(held(kTestOptionalSuiteB), 1);  // acquired once only
  size_t retries = 0;
  for (const std::string& line : host->log())
    if (line.find(kTestOptionalSuiteA) != std::string::npos) ++retries;
  EXPECT_EQ(retries, 1u);

  host->addSuite(kTestOptionalSuiteA, kTestSuiteVersion, &kOptionalProcs);
  EXPECT_EQ(send("AI Menu", "AI Go"), 0);
  EXPECT_EQ(held(kTestOptionalSuiteA), 1);
  EXPECT_EQ(host->shutdown(*module), 0);
  EXPECT_EQ(held(kTestOptionalSuiteA) + held(kTestOptionalSuiteB), 0);
}

TEST_F(ModuleTest, NotifiersReachTheDialogManagerAndTheProduct) {
  ASSERT_EQ(host->startAll(), 0);
  const Calls calls = take();
  auto has = [&](const Calls& seq) {
    return std::search(calls.begin(), calls.end(), seq.begin(), seq.end()) != calls.end();
  };
  EXPECT_TRUE(has({"preMessage", "postStartup", "notify"}));
  EXPECT_TRUE(has({"preMessage", "dm all plug-ins started", "notify"}));

  EXPECT_EQ(host->broadcast("AI UI Brightness Changed Notifier"), 1);
  EXPECT_EQ(take(), (Calls{"preMessage", "dm ui brightness", "notify"}));

  recorder.answers["postStartup"] = hostCode("POST");
  EXPECT_EQ(host->broadcast("AI Application Started Notifier"), 1);
  EXPECT_EQ(take(), (Calls{"preMessage", "postStartup"}));

  EXPECT_EQ(host->shutdownAll(), 0);
  const Calls down = take();
  EXPECT_EQ(down.front(), "preMessage");
  EXPECT_EQ(down[1], "dm app shutdown");
  EXPECT_EQ(down.back(), "destroyed");
}

}  // namespace
