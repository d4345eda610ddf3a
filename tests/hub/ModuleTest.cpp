// QXHub.aip in the headless host: start-up and shut-down, the suites it publishes, and
// the tool reports it sends, with the companion stand-in at the other end.
#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "Companion.h"
#include "TestSupport.h"
#include "plugin_base/Envoy.h"
#include "qxhost/Host.h"
#include "toolreport/ToolReport.h"

using namespace std::chrono_literals;
using qxcompanion::Companion;
using qxcompanion::Pipe;

namespace {

std::vector<std::string> gSeen;  // main thread only

int recordMessage(const char* source, const char* message) {
  gSeen.push_back(std::string(source) + ":" + message);
  return 0;
}
int recordTool(const char* id) {
  gSeen.push_back(std::string("tool:") + id);
  return 0;
}

std::string expectedToolId(const std::string& name) {
  unsigned char d[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(name.data()), name.size(), d);
  char hex[13];
  for (int i = 0; i < 6; ++i) std::snprintf(hex + 2 * i, 3, "%02x", d[i]);
  return std::string("_ai:c8a68c50-2bc0-11ee-be56-") + hex;
}

std::size_t threadCount() {
  std::size_t n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

class HubModule : public ::testing::Test {
 protected:
  void SetUp() override {
    gSeen.clear();
    ::setenv("QX_HUB_CONNECT_ATTEMPTS", "3", 1);
    ::setenv("QX_HUB_CONNECT_DELAY_MS", "5", 1);
  }
  void TearDown() override {
    ::unsetenv("QX_HUB_CONNECT_ATTEMPTS");
    ::unsetenv("QX_HUB_CONNECT_DELAY_MS");
  }

  qxhost::Module& loadHub() {
    qxhost::Module* m = host.load(QXHUB_MODULE);
    if (!m) throw std::runtime_error("cannot load QXHub");
    return *m;
  }

  template <class T>
  const T* acquire(const char* name, int32_t version) {
    const void* p = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
    return static_cast<const T*>(p);
  }
  void release(const char* name, int32_t version) {
    host.basicSuite()->ReleaseSuite(name, version);
  }

  // Idle passes of the host (its message loop) until the condition holds.
  bool pumpUntil(const std::function<bool()>& cond) {
    return host.idleUntil(cond, hubtest::kLongWait);
  }

  // Starts the module with the companion's tray pipe open and waits for the link.
  const EnvoyCommunicationSuite* startLinked(Companion& companion) {
    EXPECT_FALSE(companion.open(Pipe::Tray));
    loadHub();
    EXPECT_EQ(host.startAll(), 0);
    auto* envoySuite = acquire<EnvoyCommunicationSuite>(kEnvoySuiteName, kEnvoySuiteVersion);
    if (!envoySuite || !pumpUntil([&] { return envoySuite->IsConnected() == 1; })) return nullptr;
    return envoySuite;
  }

  bool logged(const std::string& text) {
    for (auto& l : host.log())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  hubtest::PipeFolder folder;
  qxhost::Host host;
};

std::string tray(const std::string& body) {
  return "{\"body\":" + body + ",\"header\":{\"recipient\":\"tray\"}}";
}

}  // namespace

TEST_F(HubModule, RelaysMessagesBothWaysThroughItsSuite) {
  Companion companion(hubtest::keepingFrames());
  ASSERT_FALSE(companion.open(Pipe::Ui));
  auto* envoySuite = startLinked(companion);
  ASSERT_TRUE(envoySuite);
  EXPECT_EQ(envoySuite->AddMessageHandler(&recordMessage), 0);

  EXPECT_EQ(envoySuite->Send("{\"header\": {\"recipient\": \"tray\"}, \"body\": {\"a\": 1}}"), 0);
  // Refused before anything reaches a pipe: no JSON, or no string recipient.
  const char* bad[] = {"not json", "{\"body\":1}", "{\"header\":{\"recipient\":5},\"body\":1}",
                       "[]"};
  for (const char* text : bad) {
    HostErr e = envoySuite->Send(text);
    EXPECT_NE(e, 0) << text;
    EXPECT_NE(e, hosterr::kPending) << text;
    EXPECT_NE(e, hosterr::kNoConnection) << text;
  }
  EXPECT_EQ(envoySuite->Send("{\"header\": {\"recipient\": \"tray\"}, \"body\": 2}"), 0);
  ASSERT_TRUE(pumpUntil([&] { return companion.frames(Pipe::Tray).size() >= 2; }));
  EXPECT_EQ(companion.frames(Pipe::Tray), (std::vector<std::string>{tray("{\"a\":1}"), tray("2")}));

  companion.send(Pipe::Tray, "{\"recipient\":\"x\",\"body\":{\"type\":\"asset_change\"}}");
  ASSERT_TRUE(pumpUntil([&] { return !gSeen.empty(); }));
  EXPECT_EQ(gSeen[0], "envoy_module:{\"recipient\":\"x\",\"body\":{\"type\":\"asset_change\"}}");

  EXPECT_EQ(envoySuite->RemoveHandler(reinterpret_cast<const void*>(&recordMessage)), 0);
  EXPECT_EQ(envoySuite->RemoveHandler(reinterpret_cast<const void*>(&recordMessage)),
            hostCode("NREG"));
  release(kEnvoySuiteName, kEnvoySuiteVersion);
  EXPECT_EQ(host.shutdownAll(), 0);
  EXPECT_FALSE(logged("let an exception escape"));
}

// A valid envelope written without spaces goes to the pipes byte for byte, whatever its
// numbers' spelling and its members' order; invalid texts are refused before any pipe.
TEST_F(HubModule, ValidEnvelopesGoOutAsGivenAndInvalidTextsAreRefused) {
  Companion companion(hubtest::keepingFrames());
  ASSERT_FALSE(companion.open(Pipe::Ui));
  auto* envoySuite = startLinked(companion);
  ASSERT_TRUE(envoySuite);

  struct Given {
    const char* text;
    bool ui;
  };
  const Given given[] = {
      {R"({"body":{"a":1e-7,"b":0.1,"c":-0.0,"d":12345678901234567890},"header":{"recipient":"tray"}})",
       false},
      {R"({"header":{"recipient":"tray"},"body":{"z":1,"a":2.50,"m":[1E+2,-3.0e-2]}})", false},
      {R"({"body":[{"b":[null,true,{"y":0.5,"x":false}],"a":"t"}],"header":{"v":1,"recipient":"ui"}})",
       true},
      {R"({"header":{"recipient":"tray"},"body":99999999999999999999999})", false},
  };
  std::vector<std::string> tray, ui;
  for (const Given& g : given) {
    // A ui message waits (and the tray is asked to launch the ui) until the ui pipe stands.
    const HostErr sent = envoySuite->Send(g.text);
    ASSERT_TRUE(sent == 0 || (g.ui && sent == hosterr::kPending)) << g.text << ": " << sent;
    // The oracle: what the parser reads from the given text is what the companion gets.
    ASSERT_FALSE(nlohmann::json::parse(g.text, nullptr, false).is_discarded()) << g.text;
    tray.push_back(g.text);
    if (g.ui) ui.push_back(g.text);
  }
  // Refused before anything reaches a pipe: no JSON, or no string recipient where the
  // parser reads the text (the last header counts).
  const char* const refused[] = {
      R"({"header":{"recipient":"tray"},"body":1.})",
      R"({"header":{"recipient":"tray"},"body":01})",
      R"({"header":{"recipient":"tray"},"body":1e400})",
      R"({"header":{"recipient":"tray"},"body":[1,]})",
      R"({"header":{"recipient":"tray"},"body":1}})",
      R"({"header":{"recipient":"tray"},"body":-})",
      "{\"header\":{\"recipient\":\"tray\"},\"body\":\"\xc3\"}",
      R"({"header":{"recipient":7},"body":0.5})",
      R"({"body":0.5,"header":{"recipient":null}})",
      R"({"header":{"recipient":"tray"},"body":1,"header":{"recipient":5}})",
      R"({"header":{"x":0.5},"body":1})",
  };
  for (const char* text : refused) {
    EXPECT_EQ(envoySuite->Send(text), hosterr::kBadParameter) << text;
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json::json_pointer recipient("/header/recipient");
    EXPECT_TRUE(parsed.is_discarded() || !parsed.contains(recipient) ||
                !parsed.at(recipient).is_string())
        << text;
  }
  auto trayGot = [&] {
    std::vector<std::string> frames = companion.frames(Pipe::Tray);
    std::erase_if(frames, [](const std::string& f) { return f.find("uilaunch") != f.npos; });
    return frames;
  };
  ASSERT_TRUE(pumpUntil([&] {
    return trayGot().size() >= tray.size() && companion.frames(Pipe::Ui).size() >= ui.size();
  }));
  EXPECT_EQ(trayGot(), tray);
  EXPECT_EQ(companion.frames(Pipe::Ui), ui);
  release(kEnvoySuiteName, kEnvoySuiteVersion);
  EXPECT_EQ(host.shutdownAll(), 0);
}

TEST_F(HubModule, ToolChangesAABAMakeThreeReports) {
  Companion companion(hubtest::keepingFrames());
  auto* envoySuite = startLinked(companion);
  auto* tools = acquire<ToolReportSuite>(kToolReportSuiteName, kToolReportSuiteVersion);
  ASSERT_TRUE(envoySuite && tools);
  EXPECT_EQ(tools->AddListener(nullptr), hosterr::kBadParameter);
  EXPECT_EQ(tools->RemoveListener(&recordTool), hosterr::kBadParameter);
  EXPECT_EQ(tools->AddListener(&recordTool), 0);

  for (const char* name : {"abc", "abc", "Brush", "abc"}) {
    EffectiveToolChangedData data{name};
    host.broadcast(kEffectiveToolChangedNotifier, &data);
  }
  const std::string a = expectedToolId("abc"), b = expectedToolId("Brush");
  EXPECT_EQ(a, "_ai:c8a68c50-2bc0-11ee-be56-ba7816bf8f01");
  EXPECT_EQ(gSeen, (std::vector<std::string>{"tool:" + a, "tool:" + b, "tool:" + a}));
  ASSERT_TRUE(pumpUntil([&] { return companion.frames(Pipe::Tray).size() >= 3; }));
  EXPECT_EQ(companion.frames(Pipe::Tray),
            (std::vector<std::string>{tray("\"" + a + "\""), tray("\"" + b + "\""),
                                      tray("\"" + a + "\"")}));

  EXPECT_EQ(tools->RemoveListener(&recordTool), 0);
  release(kToolReportSuiteName, kToolReportSuiteVersion);
  release(kEnvoySuiteName, kEnvoySuiteVersion);
  EXPECT_EQ(host.shutdownAll(), 0);
}

TEST_F(HubModule, ShutdownWithoutCompanionIsPromptAndLeavesNoThread) {
  const std::size_t before = threadCount();
  loadHub();
  ASSERT_EQ(host.startAll(), 0);
  auto* envoySuite = acquire<EnvoyCommunicationSuite>(kEnvoySuiteName, kEnvoySuiteVersion);
  EXPECT_EQ(envoySuite->IsConnected(), 0);
  EXPECT_EQ(envoySuite->Send("{\"header\":{\"recipient\":\"ui\"},\"body\":1}"),
            hosterr::kNoConnection);
  // Nesting is bounded before anything is parsed or written: 256 levels pass, deeper
  // messages (compact or not) are refused with a code.
  auto nested = [](int levels, const char* gap) {
    return "{\"header\":{\"recipient\":\"ui\"}," + std::string(gap) +
           "\"body\":" + std::string(size_t(levels - 1), '[') +
           std::string(size_t(levels - 1), ']') + "}";
  };
  EXPECT_EQ(envoySuite->Send(nested(256, "").c_str()), hosterr::kNoConnection);
  EXPECT_EQ(envoySuite->Send(nested(256, " ").c_str()), hosterr::kNoConnection);
  EXPECT_EQ(envoySuite->Send(nested(257, " ").c_str()), hosterr::kBadParameter);
  EXPECT_EQ(envoySuite->Send(nested(50000, " ").c_str()), hosterr::kBadParameter);
  EXPECT_EQ(envoySuite->Send(nested(50000, "").c_str()), hosterr::kBadParameter);
  EXPECT_EQ(envoySuite->Send("{\"header\":{\"recipient\":\"ui\"},\"body\":\"[[[[[[\"}"),
            hosterr::kNoConnection);  // brackets inside a string are text
  // A message larger than the companion reads is refused at Send, with or without a link.
  const std::string head = "{\"header\":{\"recipient\":\"tray\"},\"body\":\"";
  std::string big = head + std::string(16u * 1024 * 1024 - head.size() - 2, 'x') + "\"}";
  EXPECT_NE(envoySuite->Send(big.c_str()), hosterr::kBadParameter);  // exactly 16 MiB
  big.insert(head.size(), "x");
  EXPECT_EQ(envoySuite->Send(big.c_str()), hosterr::kBadParameter);
  release(kEnvoySuiteName, kEnvoySuiteVersion);
  auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(host.shutdownAll(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 10s);
  EXPECT_TRUE(hubtest::eventually([&] { return threadCount() == before; }))
      << threadCount() << " threads, " << before << " before";
}

TEST_F(HubModule, AnswersAccessMessagesAndASecondStartNotice) {
  qxhost::Module& hub = loadHub();
  EXPECT_EQ(host.send(hub, "AI Notifier", "AI Notify"), 0) << "before start-up";
  ASSERT_EQ(host.startAll(), 0);
  EXPECT_EQ(host.send(hub, "SP Access", "Reload"), 0);
  EXPECT_EQ(host.send(hub, "SP Access", "Unload"), 0);
  // A second all-plug-ins-started notice leaves the running link alone.
  host.clearLog();
  host.broadcast(hostmsg::kAllPluginsStartedNotifier);
  EXPECT_TRUE(logged("[AI All Plug-ins Started Notifier: envoy_mod] -> 'ASTA'"));
  // A second start-up is refused and leaves the running instance its suites.
  const int basicHeld = host.acquireCount(kHostBasicSuite);
  EXPECT_EQ(host.send(hub, "SP Interface", "Startup"), hosterr::kCantHappen);
  EXPECT_EQ(host.acquireCount(kHostBasicSuite), basicHeld);
  EXPECT_GT(basicHeld, 0);
  EXPECT_EQ(host.shutdownAll(), 0);
}

TEST_F(HubModule, AMissingRequiredSuiteFailsStartupAndReleasesTheOthers) {
  host.refuseSuite(kHostBlocksSuite);
  qxhost::Module& hub = loadHub();
  EXPECT_EQ(host.startup(hub), hosterr::kSuiteNotFound);
  for (const char* name : {kHostBasicSuite, kHostSuitesSuite, kHostPluginsSuite, kHostAccessSuite,
                           kHostNotifierSuite, kHostContextSuite})
    EXPECT_EQ(host.acquireCount(name), 0) << name;
  EXPECT_EQ(host.send(hub, "AI Notifier", "AI Notify"), 0) << "no object after a failed start-up";
}

// What callers were told was sent reaches a companion that stays, also right before the
// shut-down; a companion that goes away early makes the shut-down fail, as do tray
// messages refused after it went.
TEST_F(HubModule, MessagesTheCompanionNeverGotFailTheShutdown) {
  Companion companion(hubtest::keepingFrames());
  auto* envoySuite = startLinked(companion);
  ASSERT_TRUE(envoySuite);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(envoySuite->Send(tray(std::to_string(i)).c_str()), 0);
  release(kEnvoySuiteName, kEnvoySuiteVersion);
  EXPECT_EQ(host.shutdownAll(), 0);
  EXPECT_EQ(companion.frames(Pipe::Tray).size(), 500u) << "the writes finished before the stop";

  ASSERT_EQ(host.startAll(), 0);
  envoySuite = acquire<EnvoyCommunicationSuite>(kEnvoySuiteName, kEnvoySuiteVersion);
  ASSERT_TRUE(pumpUntil([&] { return envoySuite->IsConnected() == 1; }));
  companion.close(Pipe::Tray);
  ASSERT_TRUE(pumpUntil([&] { return envoySuite->IsConnected() == 0; }));
  EXPECT_EQ(envoySuite->Send(tray("\"late\"").c_str()), hosterr::kNoConnection)
      << "a tray message nobody can take is not reported as sent";
  release(kEnvoySuiteName, kEnvoySuiteVersion);
  EXPECT_EQ(host.shutdownAll(), hosterr::kNoConnection);
}

// Without a companion at all the refused messages are the callers' to handle; the
// shut-down stays clean.
TEST_F(HubModule, NoCompanionAtAllLeavesTheShutdownClean) {
  loadHub();
  ASSERT_EQ(host.startAll(), 0);
  auto* envoySuite = acquire<EnvoyCommunicationSuite>(kEnvoySuiteName, kEnvoySuiteVersion);
  EXPECT_EQ(envoySuite->Send(tray("1").c_str()), hosterr::kNoConnection);
  release(kEnvoySuiteName, kEnvoySuiteVersion);
  EXPECT_EQ(host.shutdownAll(), 0);
}

// qxhost fails a run whose companion went away before the scenario's messages reached it.
TEST_F(HubModule, QxhostFailsWhenTheCompanionLeftEarly) {
  const std::filesystem::path dir = folder.path() / "run";
  std::filesystem::create_directories(dir / "plugins");
  std::filesystem::copy_file(QXHUB_MODULE, dir / "plugins" / "QXHub.aip");
  std::FILE* script = std::fopen((dir / "tools.qxs").c_str(), "w");
  ASSERT_TRUE(script);
  std::fputs("idle 1000\ntool Pen Tool\nidle 500\ntool Brush Tool\nidle 300\n", script);
  std::fclose(script);
  auto run = [&] {
    const std::string cmd = std::string(QXHOST_EXE) + " --plugins " + (dir / "plugins").string() +
                            " " + (dir / "tools.qxs").string() + " > " +
                            (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  auto output = [&] {
    std::ifstream in(dir / "out.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  {
    Companion companion(hubtest::keepingFrames());
    ASSERT_FALSE(companion.open(Pipe::Tray));
    EXPECT_EQ(run(), 0) << output();
    EXPECT_EQ(companion.frames(Pipe::Tray).size(), 2u);
  }
  Companion companion(hubtest::keepingFrames());
  ASSERT_FALSE(companion.open(Pipe::Tray));
  std::thread leave([&] {
    if (companion.waitFrames(Pipe::Tray, 1)) companion.close(Pipe::Tray);
  });
  EXPECT_EQ(run(), 1);
  leave.join();
  EXPECT_NE(output().find("QXHub: 1 message(s) for the companion application did not reach it."),
            std::string::npos)
      << output();
  EXPECT_NE(output().find("qxhost: the shut-down failed ('NCON')"), std::string::npos);
}

// Two copies of the module in one folder: the second start-up is refused (its suites are
// taken), leaves nothing behind, and the first keeps working.
TEST_F(HubModule, ASecondCopyIsRefusedAndTheFirstKeepsWorking) {
  const std::filesystem::path dir = folder.path() / "twice";
  std::filesystem::create_directories(dir);
  for (const char* name : {"QXHub.aip", "QXHubCopy.aip"})
    std::filesystem::copy_file(QXHUB_MODULE, dir / name);
  Companion companion(hubtest::keepingFrames());
  ASSERT_FALSE(companion.open(Pipe::Tray));
  ASSERT_EQ(host.loadFolder(dir), 2u);
  EXPECT_NE(host.startAll(), 0);
  std::vector<qxhost::Module*> started;
  for (qxhost::Module* m : host.modules())
    if (m->started) started.push_back(m);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]->file.filename(), "QXHub.aip");
  auto* envoySuite = acquire<EnvoyCommunicationSuite>(kEnvoySuiteName, kEnvoySuiteVersion);
  ASSERT_TRUE(envoySuite);
  ASSERT_TRUE(pumpUntil([&] { return envoySuite->IsConnected() == 1; }));
  EXPECT_EQ(envoySuite->Send(tray("1").c_str()), 0);
  ASSERT_TRUE(pumpUntil([&] { return companion.frames(Pipe::Tray).size() == 1; }));
  release(kEnvoySuiteName, kEnvoySuiteVersion);
  EXPECT_EQ(host.shutdownAll(), 0);
}
