// The host's message sequence with real modules: start-up order, broadcasts, shut-down
// in reverse order, the globals slot, suites published between modules, module
// isolation, unload/reload with access locks, and modules that misbehave.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ProbeHost.h"
#include "host/ArtSuites.h"

using qxhost::Module;

namespace {

class HostSequence : public ProbeHost {};

TEST_F(HostSequence, StartupBroadcastsAndShutdownInOrder) {
  Module& a = probe("HostProbeA");
  Module& b = probe("HostProbeB");
  ASSERT_EQ(host.startAll(), 0) << logText();
  EXPECT_TRUE(a.started && b.started);
  EXPECT_EQ(a.name, "ProbeA");  // set through the Plug-ins suite
  EXPECT_EQ(host.find("ProbeB"), &b);
  EXPECT_EQ(host.find("HostProbeB"), &b);  // the file stem still finds it

  // Start-up in load order, each module's "Reload" before its "Startup", then each
  // broadcast reaches both modules' notifiers.
  long reloadA = at("send HostProbeA 'SP Access'/'Reload' -> 0");
  long reloadB = at("send HostProbeB 'SP Access'/'Reload' -> 0");
  long startA = at("send HostProbeA 'SP Interface'/'Startup' -> 0");
  long startB = at("send HostProbeB 'SP Interface'/'Startup' -> 0");
  long appA = at("probe: HostProbeA got AI Notifier/AI Notify:AI Application Started Notifier");
  long appB = at("probe: HostProbeB got AI Notifier/AI Notify:AI Application Started Notifier");
  long allA = at("probe: HostProbeA got AI Notifier/AI Notify:AI All Plug-ins Started Notifier");
  long allB = at("probe: HostProbeB got AI Notifier/AI Notify:AI All Plug-ins Started Notifier");
  ASSERT_GE(startA, 0) << logText();
  ASSERT_GE(reloadA, 0) << logText();
  EXPECT_LT(reloadA, startA);
  EXPECT_LT(startA, reloadB);
  EXPECT_LT(reloadB, startB);
  EXPECT_LT(startB, appA);
  EXPECT_LT(appA, appB);
  EXPECT_LT(appB, allA);
  EXPECT_LT(allA, allB);
  EXPECT_GE(at("broadcast 'AI All Plug-ins Started Notifier' -> 2 notifier(s)"), 0);

  // The globals slot the module wrote at start-up came back with every message.
  ProbeQuery qa = query(a);
  EXPECT_EQ(qa.headerFaults, 0);
  EXPECT_NE(a.globals, nullptr);
  EXPECT_EQ(qa.globalsMessages, 3);  // two broadcasts and this query
  EXPECT_STREQ(qa.seen,
               "Reload;Startup;AI Notify:AI Application Started Notifier;"
               "AI Notify:AI All Plug-ins Started Notifier;");

  host.clearLog();
  ASSERT_EQ(host.shutdownAll(), 0);
  long downA = at("probe: HostProbeA got AI Notifier/AI Notify:AI Application Shutdown Notifier");
  long downB = at("probe: HostProbeB got AI Notifier/AI Notify:AI Application Shutdown Notifier");
  long shutA = at("send ProbeA 'SP Interface'/'Shutdown' -> 0");
  long shutB = at("send ProbeB 'SP Interface'/'Shutdown' -> 0");
  ASSERT_GE(downA, 0) << logText();
  EXPECT_LT(downA, downB);
  EXPECT_LT(downB, shutB);
  EXPECT_LT(shutB, shutA);  // reverse order
  EXPECT_FALSE(a.started || b.started);
  EXPECT_EQ(a.globals, nullptr);  // the module cleared its slot
  // Both released everything they acquired; nothing is reported as still held.
  EXPECT_EQ(at("still holds"), -1) << logText();
  EXPECT_EQ(host.notifiers().size(), 0u);
  // Messages after shut-down reach nothing new: the probes' suites are gone.
  const void* p = nullptr;
  EXPECT_EQ(host.basicSuite()->AcquireSuite("HostProbeA Suite", 1, &p), hosterr::kSuiteNotFound);
}

TEST_F(HostSequence, SuitePublishedByOneModuleIsAcquiredByAnother) {
  Module& a = probe("HostProbeA");
  Module& b = probe("HostProbeB");
  ASSERT_EQ(host.startAll(), 0);
  // Each probe read its peer's counter through the peer's suite at all-plug-ins-started.
  ProbeQuery qa = query(a);
  ProbeQuery qb = query(b);
  EXPECT_EQ(qa.peerResult, 0);
  EXPECT_EQ(qb.peerResult, 0);
  EXPECT_EQ(qb.peerValue, 4);  // A had Reload, Startup and two broadcasts by then
  EXPECT_EQ(host.acquireCount("HostProbeA Suite"), 1);
  EXPECT_EQ(host.acquireCount("HostProbeB Suite"), 1);

  // Shutting B down first: its suite is withdrawn while A still holds it; A's release
  // during its own shut-down sequence still succeeds.
  ASSERT_EQ(host.shutdown(b), 0);
  EXPECT_GE(at("suite 'HostProbeB Suite' v1 withdrawn while held 1"), 0) << logText();
  EXPECT_GE(at("ProbeB still holds 'HostProbeA Suite'"), 0);
  const void* p = nullptr;
  EXPECT_EQ(host.basicSuite()->AcquireSuite("HostProbeB Suite", 1, &p), hosterr::kSuiteNotFound);
  host.clearLog();
  ASSERT_EQ(host.shutdownAll(), 0);
  EXPECT_GE(at("ProbeA: release 'HostProbeB Suite' v1 -> 0"), 0) << logText();
  EXPECT_EQ(host.acquireCount("HostProbeB Suite"), 0);
}

TEST_F(HostSequence, ModulesBuiltFromOneSourceKeepSeparateState) {
  Module& a = probe("HostProbeA");
  Module& b = probe("HostProbeB");
  ASSERT_NE(a.handle, b.handle);
  ASSERT_EQ(host.startAll(), 0);
  int before = query(b).moduleMessages;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(host.send(a, kProbeCaller, kProbePing), 0);
  ProbeQuery qa = query(a);
  ProbeQuery qb = query(b);
  EXPECT_EQ(qa.moduleMessages, 4 + 5 + 1);
  EXPECT_EQ(qb.moduleMessages, before + 1);  // only the two queries
  // A's published counter is A's own, read from outside.
  auto* suiteA = acquire<ProbeSuite>("HostProbeA Suite", 1);
  auto* suiteB = acquire<ProbeSuite>("HostProbeB Suite", 1);
  ASSERT_TRUE(suiteA && suiteB);
  EXPECT_EQ(suiteA->Counter(), qa.moduleMessages);
  EXPECT_EQ(suiteB->Counter(), qb.moduleMessages);
  host.basicSuite()->ReleaseSuite("HostProbeA Suite", 1);
  host.basicSuite()->ReleaseSuite("HostProbeB Suite", 1);
}

TEST_F(HostSequence, FailedStartupLeavesNothingRegistered) {
  Module& fail = probe("HostProbeFail");
  Module& a = probe("HostProbeA");
  EXPECT_EQ(host.startAll(), hosterr::kCantHappen);  // the first failure is answered
  EXPECT_FALSE(fail.started);
  EXPECT_TRUE(a.started);  // the others still start
  EXPECT_GE(at("ProbeFail failed to start: 'CANT'"), 0) << logText();
  const void* p = nullptr;
  EXPECT_EQ(host.basicSuite()->AcquireSuite("HostProbeFail Suite", 1, &p), hosterr::kSuiteNotFound);
  for (const auto& n : host.notifiers()) EXPECT_NE(n->owner, fail.ref);
  EXPECT_EQ(at("ProbeFail still holds"), -1);  // it released its suites itself
}

TEST_F(HostSequence, RefusedSuiteFailsTheModuleStartup) {
  Module& a = probe("HostProbeA");
  host.refuseSuite(kHostNotifierSuite);
  EXPECT_EQ(host.startup(a), hosterr::kSuiteNotFound);
  EXPECT_FALSE(a.started);
  EXPECT_GE(at("acquire 'AI Notifier Suite' v4 -> 'S!Fd'"), 0) << logText();
  host.allowSuite(kHostNotifierSuite);
  EXPECT_EQ(host.startup(a), 0);
  EXPECT_TRUE(a.started);
}

TEST_F(HostSequence, UnloadWaitsForAccessLocksAndReloadRestores) {
  Module& a = probe("HostProbeA");
  ASSERT_EQ(host.startAll(), 0);
  auto* access = acquire<HostAccessSuite>(kHostAccessSuite, kHostAccessSuiteVersion);
  ASSERT_NE(access, nullptr);
  HostAccessRef ref = nullptr;
  ASSERT_EQ(access->AcquirePlugin(a.ref, &ref), 0);
  int32_t count = 0;
  EXPECT_EQ(access->GetAccessCount(ref, &count), 0);
  EXPECT_EQ(count, 1);
  void* handle = nullptr;
  EXPECT_EQ(access->GetPlatformAccess(ref, &handle), 0);
  EXPECT_EQ(handle, a.moduleBase);
  EXPECT_NE(handle, nullptr);
  HostPluginRef back = nullptr;
  EXPECT_EQ(access->GetAccessPlugin(ref, &back), 0);
  EXPECT_EQ(back, a.ref);

  // Locked: the host keeps it loaded and sends nothing.
  EXPECT_EQ(host.unload(a), hosterr::kCantAcquire);
  EXPECT_FALSE(a.unloaded);
  EXPECT_EQ(access->ReleasePlugin(ref), 0);
  EXPECT_EQ(access->ReleasePlugin(ref), hosterr::kBadParameter);  // one release too many
  EXPECT_EQ(a.accessCount, 0);

  int held = host.acquireCount(kHostNotifierSuite);
  EXPECT_EQ(host.unload(a), 0);
  EXPECT_TRUE(a.unloaded);
  EXPECT_EQ(host.acquireCount(kHostNotifierSuite), held - 1);  // the probe let it go
  EXPECT_EQ(host.reload(a), 0);
  EXPECT_FALSE(a.unloaded);
  EXPECT_EQ(host.acquireCount(kHostNotifierSuite), held);
  EXPECT_EQ(query(a).headerFaults, 0);  // the globals survived the round trip

  // CallPlugin sends a message with the caller's record.
  ProbeQuery q{};
  HostErr result = -1;
  EXPECT_EQ(access->CallPlugin(ref, kProbeCaller, kProbeQuery, &q, &result), 0);
  EXPECT_EQ(result, 0);
  EXPECT_GT(q.moduleMessages, 0);
  EXPECT_EQ(access->CallPlugin(ref, nullptr, kProbeQuery, &q, &result), hosterr::kBadParameter);
  host.basicSuite()->ReleaseSuite(kHostAccessSuite, kHostAccessSuiteVersion);
}

TEST_F(HostSequence, MisbehavingModulesDoNotBringTheHostDown) {
  Module& a = probe("HostProbeA");
  ASSERT_EQ(host.startAll(), 0);

  EXPECT_EQ(host.send(a, kProbeCaller, kProbeThrow), hosterr::kCantHappen);
  EXPECT_GE(at("ProbeA let an exception escape PluginMain"), 0);

  // A module that keeps calling itself is stopped by the host's nesting limit.
  EXPECT_EQ(host.send(a, kProbeCaller, kProbeRecurse), hosterr::kCantHappen);
  EXPECT_GE(at("refused, messages nested too deep"), 0);
  EXPECT_EQ(host.activeModule(), nullptr);

  // A context pushed and never popped is reported.
  EXPECT_EQ(host.send(a, kProbeCaller, kProbeLeaveContext), 0);
  EXPECT_EQ(host.contextDepth(a), 1u);
  EXPECT_GE(at("ProbeA application context depth 0 -> 1 over one message"), 0);

  EXPECT_EQ(query(a).headerFaults, 0);
  ASSERT_EQ(host.shutdownAll(), 0);
  EXPECT_GE(at("ProbeA left 1 application context(s) pushed"), 0) << logText();
}

TEST_F(HostSequence, NotifyFromAModuleReachesActiveNotifiersOnly) {
  Module& a = probe("HostProbeA");
  Module& b = probe("HostProbeB");
  ASSERT_EQ(host.startAll(), 0);
  auto* notifier = acquire<HostNotifierSuite>(kHostNotifierSuite, kHostNotifierSuiteVersion);
  ASSERT_NE(notifier, nullptr);
  HostNotifierHandle bTest = nullptr;
  for (const auto& n : host.notifiers())
    if (n->owner == b.ref && n->type == kProbeNotifierType)
      bTest = reinterpret_cast<HostNotifierHandle>(n.get());
  ASSERT_NE(bTest, nullptr);

  const char* probeType = "AI Notify:HostProbe Test Notifier";
  EXPECT_EQ(host.send(a, kProbeCaller, kProbeNotify), 0);  // a module broadcasts
  EXPECT_NE(std::string(query(a).seen).find(probeType), std::string::npos);
  EXPECT_NE(std::string(query(b).seen).find(probeType), std::string::npos);

  EXPECT_EQ(notifier->SetNotifierActive(bTest, 0), 0);
  HostBool active = 1;
  EXPECT_EQ(notifier->GetNotifierActive(bTest, &active), 0);
  EXPECT_EQ(active, 0);
  EXPECT_EQ(host.broadcast(kProbeNotifierType), 1);  // only A's
  EXPECT_EQ(notifier->SetNotifierActive(bTest, 7), 0);
  EXPECT_EQ(notifier->GetNotifierActive(bTest, &active), 0);
  EXPECT_EQ(active, 1);  // normalised
  EXPECT_EQ(host.broadcast(kProbeNotifierType), 2);

  // The notifier's record as the suite answers it.
  const char* text = nullptr;
  EXPECT_EQ(notifier->GetNotifierName(bTest, &text), 0);
  EXPECT_STREQ(text, "HostProbeB HostProbe Test Notifier");
  EXPECT_EQ(notifier->GetNotifierType(bTest, &text), 0);
  EXPECT_STREQ(text, kProbeNotifierType);
  HostPluginRef owner = nullptr;
  EXPECT_EQ(notifier->GetNotifierPlugin(bTest, &owner), 0);
  EXPECT_EQ(owner, b.ref);
  int32_t count = 0;
  EXPECT_EQ(notifier->CountNotifiers(&count), 0);
  EXPECT_EQ(count, 8);
  HostNotifierHandle nth = nullptr;
  EXPECT_EQ(notifier->GetNthNotifier(count, &nth), hosterr::kBadParameter);
  // A handle the host never gave out is refused, not followed.
  int bogus = 0;
  EXPECT_EQ(notifier->SetNotifierActive(reinterpret_cast<HostNotifierHandle>(&bogus), 1),
            hosterr::kBadParameter);
  EXPECT_EQ(notifier->AddNotifier(reinterpret_cast<HostPluginRef>(&bogus), "x", "y", nullptr),
            hosterr::kBadParameter);
  host.basicSuite()->ReleaseSuite(kHostNotifierSuite, kHostNotifierSuiteVersion);
}

TEST_F(HostSequence, ARefusedNotifierTypeIsNotAdded) {
  Module& a = probe("HostProbeA");
  ASSERT_EQ(host.startAll(), 0);
  const void* procs = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(kHostNotifierSuite, kHostNotifierSuiteVersion, &procs),
            0);
  const auto* notifier = static_cast<const HostNotifierSuite*>(procs);
  const size_t before = host.notifiers().size();
  host.refuseNotifier("Refused Notifier");
  HostNotifierHandle h = reinterpret_cast<HostNotifierHandle>(&a);
  EXPECT_EQ(notifier->AddNotifier(a.ref, "probe", "Refused Notifier", &h), hosterr::kCantHappen);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(host.notifiers().size(), before);
  EXPECT_EQ(host.broadcast("Refused Notifier"), 0);
  EXPECT_EQ(notifier->AddNotifier(a.ref, "probe", "Other Notifier", &h), 0) << "other types";
  EXPECT_EQ(host.notifiers().size(), before + 1);
  host.basicSuite()->ReleaseSuite(kHostNotifierSuite, kHostNotifierSuiteVersion);
}

TEST_F(HostSequence, AWatcherSeesEveryBroadcastWithItsDataEvenWithoutNotifiers) {
  Module& a = probe("HostProbeA");
  ASSERT_EQ(host.startAll(), 0);
  std::vector<std::pair<std::string, void*>> seen;
  host.watchBroadcasts([&](const std::string& type, void* data) { seen.emplace_back(type, data); });
  int record = 7;
  EXPECT_EQ(host.broadcast("Nobody Listens Notifier", &record), 0);
  EXPECT_EQ(host.send(a, kProbeCaller, kProbeNotify), 0);  // the module's own Notify call
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "Nobody Listens Notifier");
  EXPECT_EQ(seen[0].second, &record);
  EXPECT_EQ(seen[1].first, kProbeNotifierType);
  host.watchBroadcasts(nullptr);
  host.broadcast("Nobody Listens Notifier");
  EXPECT_EQ(seen.size(), 2u) << "no longer watched";
}

TEST_F(HostSequence, IdleRunsTheMainThreadWorkOfModules) {
  Module& a = probe("HostProbeA");
  ASSERT_EQ(host.startAll(), 0);
  int handlerPasses = 0;
  host.addIdleHandler([&] {
    ++handlerPasses;
    return 0;
  });
  EXPECT_EQ(host.idle(), 0);  // nothing queued
  EXPECT_EQ(handlerPasses, 1);
  EXPECT_EQ(host.send(a, kProbeCaller, kProbeQueue), 0);
  EXPECT_EQ(host.idle(), 2);
  EXPECT_EQ(countLines("probe: HostProbeA ran work"), 2);
  EXPECT_GE(at("host: idle: ProbeA handled 2 window message(s)"), 0) << logText();

  // Work queued by a thread of the module wakes the idle wait.
  EXPECT_EQ(host.send(a, kProbeCaller, kProbeQueueLater), 0);
  EXPECT_TRUE(host.idleUntil([&] { return countLines("probe: HostProbeA ran work") == 3; },
                             std::chrono::seconds(10)));
  EXPECT_FALSE(host.idleUntil([] { return false; }, std::chrono::milliseconds(20)));

  // Once the module is shut down its window is gone.
  ASSERT_EQ(host.shutdownAll(), 0);
  EXPECT_EQ(host.idle(), 0);
}

TEST(HostLoading, FolderLoadsModulesInNameOrderAndSkipsOthers) {
  auto dir =
      std::filesystem::temp_directory_path() / ("qxhost-load-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const char* name : {"HostProbeB", "HostProbeA", "HostNoEntry"})
    std::filesystem::copy_file(std::filesystem::path(QX_HOST_PROBE_DIR) /
                                   (std::string(name) + ".aip"),
                               dir / (std::string(name) + ".aip"));
  std::ofstream(dir / "Junk.aip") << "not a library";
  std::ofstream(dir / "readme.txt") << "ignored";
  {
    qxhost::Host host;
    EXPECT_EQ(host.loadFolder(dir), 2u);
    auto mods = host.modules();
    ASSERT_EQ(mods.size(), 2u);
    EXPECT_EQ(mods[0]->name, "HostProbeA");
    EXPECT_EQ(mods[1]->name, "HostProbeB");
    EXPECT_EQ(host.load(dir / "HostProbeA.aip"), nullptr);  // already loaded
    bool skipped = false, junk = false;
    for (const auto& line : host.log()) {
      skipped |= line.find("skipped") != std::string::npos &&
                 line.find("HostNoEntry.aip: no PluginMain") != std::string::npos;
      junk |= line.find("cannot load") != std::string::npos &&
              line.find("Junk.aip") != std::string::npos;
    }
    EXPECT_TRUE(skipped);
    EXPECT_TRUE(junk);
    EXPECT_EQ(host.startAll(), 0);
  }  // the destructor shuts the started modules down
  std::filesystem::remove_all(dir);
}

// Module files that would bring the loader down are skipped with a log line: files cut
// short (mapped pages past the end fault with SIGBUS), link loops and other entries that
// are no files.
TEST(HostLoading, BrokenModuleFilesAreSkipped) {
  auto dir =
      std::filesystem::temp_directory_path() / ("qxhost-broken-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "Folder.aip");
  const auto probe = std::filesystem::path(QX_HOST_PROBE_DIR) / "HostProbeA.aip";
  std::filesystem::copy_file(probe, dir / "HostProbeA.aip");
  std::ifstream in(probe, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  for (size_t cut : {size_t(100), bytes.size() / 2, bytes.size() - 1})
    std::ofstream(dir / ("Cut" + std::to_string(cut) + ".aip"), std::ios::binary)
        << bytes.substr(0, cut);
  std::filesystem::create_symlink("Loop.aip", dir / "Loop.aip");
  std::filesystem::create_symlink("Nowhere/x.aip", dir / "Dangling.aip");
  {
    qxhost::Host host;
    EXPECT_EQ(host.loadFolder(dir), 1u);
    ASSERT_EQ(host.modules().size(), 1u);
    EXPECT_EQ(host.modules()[0]->name, "HostProbeA");
    int cut = 0, loop = 0;
    for (const auto& line : host.log()) {
      cut +=
          line.find("cannot load") != std::string::npos && line.find("/Cut") != std::string::npos;
      loop += line.find("Loop.aip") != std::string::npos;
    }
    EXPECT_EQ(cut, 3);
    EXPECT_EQ(loop, 1);
    EXPECT_EQ(host.load(dir / "Loop.aip"), nullptr);
    EXPECT_EQ(host.load(dir / "Folder.aip"), nullptr);
  }
  std::filesystem::remove_all(dir);
}

TEST(HostLoading, MissingFolderLoadsNothing) {
  qxhost::Host host;
  EXPECT_EQ(host.loadFolder("/nonexistent/qxhost/plugins"), 0u);
  EXPECT_EQ(host.startAll(), 0);
  EXPECT_EQ(host.shutdownAll(), 0);
}

// Suite calls make no lines until asked for (qxhost --verbose, a test that reads them):
// then each is one line naming the caller, the suite, the operation and its result; every
// other line is logged either way.
TEST(HostLog, SuiteCallsMakeOneLineEachOnlyWhileCallLinesAreOn) {
  qxhost::Host host;
  const void* procs = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(HostDocumentSuite::kName, HostDocumentSuite::kVersion,
                                            &procs),
            0);
  const auto* document = static_cast<const HostDocumentSuite*>(procs);
  int16_t model = 0;
  std::vector<std::string> seen;
  host.setLogSink([&](const std::string& line) { seen.push_back(line); });
  const size_t before = host.log().size();
  EXPECT_EQ(document->GetDocumentColorModel(&model), hosterr::kBadParameter);  // no document
  EXPECT_NE(host.basicSuite()->ReleaseSuite("QX Nowhere Suite", 1), 0);  // held by none
  host.logLine("still here");
  EXPECT_EQ(host.log().size(), before + 1);
  EXPECT_EQ(host.log().back(), "still here");
  EXPECT_EQ(seen, (std::vector<std::string>{"still here"}));

  host.setCallLogging(true);
  EXPECT_EQ(document->GetDocumentColorModel(&model), hosterr::kBadParameter);
  EXPECT_EQ(host.log().back(), "host: document suite: GetDocumentColorModel -> 'PARM'");
  EXPECT_EQ(seen.back(), host.log().back());
  host.setCallLogging(false);
  EXPECT_EQ(document->GetDocumentColorModel(&model), hosterr::kBadParameter);
  EXPECT_EQ(seen.size(), 2u);
  host.setLogSink(nullptr);
  host.basicSuite()->ReleaseSuite(HostDocumentSuite::kName, HostDocumentSuite::kVersion);
}

// A long session keeps only its recent log lines, while the sink still sees every one.
TEST(HostLog, KeepsTheRecentLinesWithinItsLimitAndTheSinkSeesEveryLine) {
  qxhost::Host host;
  constexpr size_t kLimit = 1000;
  constexpr int kLines = 10000;
  std::vector<std::string> everything = host.log(), seen;
  host.setLogLimit(kLimit);
  host.setLogSink([&](const std::string& line) { seen.push_back(line); });
  for (int i = 0; i < kLines; ++i) host.logLine("line " + std::to_string(i));
  host.setLogSink(nullptr);
  everything.insert(everything.end(), seen.begin(), seen.end());

  ASSERT_EQ(seen.size(), static_cast<size_t>(kLines));
  for (int i = 0; i < kLines; ++i) ASSERT_EQ(seen[i], "line " + std::to_string(i));
  const std::vector<std::string>& kept = host.log();
  size_t bytes = 0;
  for (const std::string& line : kept) bytes += line.size();
  EXPECT_LE(bytes, kLimit);
  EXPECT_GE(bytes, kLimit / 2 - 12);  // trimming keeps the recent half, not nothing
  // What is kept is the tail of everything logged, and the count of dropped lines adds up.
  ASSERT_LE(kept.size(), everything.size());
  EXPECT_TRUE(std::equal(kept.begin(), kept.end(), everything.end() - kept.size()));
  EXPECT_EQ(host.droppedLogLines() + kept.size(), everything.size());
}

}  // namespace
