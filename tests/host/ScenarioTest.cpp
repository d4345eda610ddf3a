// Scenario scripts: parsing, the built-in commands against real modules, failing
// expectations, and the qxhost program's exit status.
#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "ProbeHost.h"
#include "TempFolder.h"
#include "qxhost/Scenario.h"

namespace {

TEST(ScenarioParse, CommandsCommentsAndUnknownNames) {
  qxhost::Scenario sc;
  std::vector<std::string> errors;
  auto cmds = sc.parse(
      "# a comment\n"
      "\n"
      "  log   hello  world  \r\n"
      "send ProbeA SP Interface | About\n"
      "frobnicate now\n"
      "expect-log x",
      errors);
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].name, "log");
  EXPECT_EQ(cmds[0].args, "hello  world");
  EXPECT_EQ(cmds[0].line, 3);
  EXPECT_EQ(cmds[1].args, "ProbeA SP Interface | About");
  EXPECT_EQ(cmds[2].line, 6);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "5: unknown command 'frobnicate'");

  // A script with an unknown command runs nothing.
  qxhost::Host host;
  EXPECT_FALSE(sc.run(host, "log first\nfrobnicate\n"));
  for (const auto& line : host.log()) EXPECT_EQ(line.find("first"), std::string::npos);

  // Later parts add commands of their own.
  int called = 0;
  sc.addCommand("tick", [&](qxhost::Scenario&, qxhost::Host&, const qxhost::ScenarioCommand& c,
                            std::string&) {
    called += std::stoi(c.args);
    return true;
  });
  EXPECT_TRUE(sc.run(host, "tick 2\ntick 3"));
  EXPECT_EQ(called, 5);
}

TEST(ScenarioParse, ResultCodes) {
  struct Case {
    const char* text;
    bool ok;
    HostErr code;
  };
  const Case cases[] = {{"0", true, 0},
                        {"'S!Fd'", true, hosterr::kSuiteNotFound},
                        {"CANT", true, hosterr::kCantHappen},
                        {"-1", true, -1},
                        {"12x", false, 0},
                        {"", false, 0},
                        {"TOOLONG", false, 0}};
  for (const Case& c : cases) {
    HostErr code = 99;
    EXPECT_EQ(qxhost::parseHostCode(c.text, code), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(code, c.code) << c.text;
    }
  }
  EXPECT_EQ(qxhost::hostCodeText(hosterr::kSuiteNotFound), "'S!Fd'");
  EXPECT_EQ(qxhost::hostCodeText(7), "7");
}

class ScenarioRun : public ProbeHost {};

TEST_F(ScenarioRun, CommandsDriveTheModules) {
  probe("HostProbeA");
  probe("HostProbeB");
  ASSERT_EQ(host.startAll(), 0);
  qxhost::Scenario sc;
  bool ok = sc.run(host,
                   "broadcast HostProbe Test Notifier\n"
                   "expect-log HostProbeB got AI Notifier/AI Notify:HostProbe Test Notifier\n"
                   "send ProbeA HostProbe | Ping\n"
                   "expect-result 0\n"
                   "send HostProbeA HostProbe | Nonsense\n"
                   "expect-result '!MSG'\n"
                   "unload *\n"
                   "expect-log send ProbeB 'SP Access'/'Unload' -> 0\n"
                   "reload ProbeA\n"
                   "expect-log send ProbeA 'SP Access'/'Reload' -> 0\n"
                   "expect-no-log send ProbeB 'SP Access'/'Reload'\n"
                   "reload *\n"
                   "shutdown *\n"
                   "expect-log send ProbeA 'SP Interface'/'Shutdown' -> 0\n");
  EXPECT_TRUE(ok) << logText();
  EXPECT_TRUE(sc.failures().empty());
  EXPECT_FALSE(host.find("ProbeA")->started);
}

TEST_F(ScenarioRun, ScriptsHandAModuleACommandAndLogItsAnswer) {
  probe("HostProbeA");
  ASSERT_EQ(host.startAll(), 0);
  qxhost::Scenario sc;
  EXPECT_TRUE(sc.run(host,
                     "script HostProbeA | Echo Twice | tol=300 & spc=t\n"
                     "expect-result 0\n"
                     "expect-log script HostProbeA Echo Twice: output 'Echo Twice:tol=300 & "
                     "spc=t', code 0\n"
                     "script HostProbeA | Empty |\n"
                     "expect-log output 'Empty:', code 0\n"))
      << logText();
  struct Bad {
    const char* line;
    const char* error;
  };
  for (const Bad& b :
       {Bad{"script HostProbeA | Echo", "script needs"}, Bad{"script | Echo | x", "script needs"},
        Bad{"script Nobody | Echo | x", "no module 'Nobody'"}}) {
    qxhost::Scenario bad;
    EXPECT_FALSE(bad.run(host, b.line)) << b.line;
    ASSERT_FALSE(bad.failures().empty()) << b.line;
    EXPECT_NE(bad.failures()[0].find(b.error), std::string::npos) << bad.failures()[0];
  }
}

TEST_F(ScenarioRun, IdleAndWaitForLogLines) {
  probe("HostProbeA");
  ASSERT_EQ(host.startAll(), 0);
  qxhost::Scenario sc;
  // Between commands the host has an idle pass: queued work runs before the next line.
  EXPECT_TRUE(sc.run(host,
                     "send ProbeA HostProbe | Queue\n"
                     "expect-log idle: ProbeA handled 2 window message(s)\n"
                     "send ProbeA HostProbe | QueueLater\n"
                     "wait-log 10000 idle: ProbeA handled 1 window message(s)\n"
                     "idle 5\n"))
      << logText();
  EXPECT_FALSE(sc.run(host, "wait-log 20 never logged\n"));
  EXPECT_EQ(sc.failures().back(), "1: no log line containing 'never logged' within 20 ms");
  EXPECT_FALSE(sc.run(host, "wait-log soon something\n"));
  EXPECT_FALSE(sc.run(host, "idle -4\n"));
}

TEST_F(ScenarioRun, FailedExpectationsAndBadCommandsAreReported) {
  probe("HostProbeA");
  ASSERT_EQ(host.startAll(), 0);
  qxhost::Scenario sc;
  EXPECT_FALSE(sc.run(host,
                      "expect-log no such line anywhere\n"
                      "send Nobody SP Interface | About\n"
                      "send ProbeA no selector\n"
                      "send ProbeA HostProbe | Ping\n"
                      "expect-result CANT\n"
                      "expect-log got AI Notifier\n"));  // this one holds
  ASSERT_EQ(sc.failures().size(), 4u);
  EXPECT_EQ(sc.failures()[0], "1: expected a log line containing 'no such line anywhere'");
  EXPECT_EQ(sc.failures()[1], "2: no module 'Nobody'");
  EXPECT_NE(sc.failures()[2].find("3: send needs"), std::string::npos);
  EXPECT_EQ(sc.failures()[3], "5: expected result CANT, got 0");
  EXPECT_GE(at("scenario: FAILED 1: expected a log line"), 0);

  // Messages whose record is more than the header are refused, never sent bare.
  const size_t sent = host.log().size();
  qxhost::Scenario refused;
  EXPECT_FALSE(refused.run(host,
                           "send ProbeA AI Notifier | AI Notify\n"
                           "send ProbeA AI Menu | AI Go\n"
                           "send ProbeA SP Properties | Acquire\n"));
  ASSERT_EQ(refused.failures().size(), 3u);
  EXPECT_EQ(refused.failures()[0], "1: send cannot build the message of 'AI Notifier'");
  for (size_t i = sent; i < host.log().size(); ++i)
    EXPECT_EQ(host.log()[i].find("send HostProbeA 'AI"), std::string::npos) << host.log()[i];
}

// The program: loads a folder, plays a scenario file and answers the outcome.
TEST(QxhostProgram, ExitStatusFollowsTheScenario) {
  auto dir = std::filesystem::temp_directory_path() /
             ("qxhost-program-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "plugins");
  std::filesystem::copy_file(std::filesystem::path(QX_HOST_PROBE_DIR) / "HostProbeA.aip",
                             dir / "plugins" / "HostProbeA.aip");
  std::ofstream(dir / "good.qxs") << "# fine\nsend ProbeA HostProbe | Ping\nexpect-result 0\n"
                                     "expect-log send HostProbeA 'SP Interface'/'Startup' -> 0\n";
  std::ofstream(dir / "bad.qxs") << "expect-log this never happened\n";
  auto run = [&](const std::string& args) {
    std::string cmd = std::string(QXHOST_EXE) + " --plugins " + (dir / "plugins").string() + " " +
                      args + " > " + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // The log is printed when asked for, and only then.
  auto output = [&] {
    std::ifstream out(dir / "out.txt");
    return std::string((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  };
  const std::string shutdown = "send ProbeA 'SP Interface'/'Shutdown' -> 0";
  EXPECT_EQ(run((dir / "good.qxs").string() + " --verbose"), 0);
  std::string all = output();
  EXPECT_NE(all.find(shutdown), std::string::npos) << all;
  EXPECT_NE(all.find("ProbeA: acquire "), std::string::npos) << all;
  for (const char* quiet : {"", " --quiet"}) {
    EXPECT_EQ(run((dir / "good.qxs").string() + quiet), 0);
    all = output();
    EXPECT_EQ(all.find(shutdown), std::string::npos) << all;
    EXPECT_NE(all.find("scenario passed"), std::string::npos) << all;
  }
  EXPECT_EQ(run((dir / "bad.qxs").string()), 1);
  EXPECT_EQ(run((dir / "missing.qxs").string()), 1);
  EXPECT_EQ(run("--bogus"), 2);
  EXPECT_EQ(run(""), 0);  // no scenario: start and shut down
  EXPECT_EQ(run(dir.string()), 1);  // a folder is no scenario
  // A plug-in folder that is missing or cannot be read fails the run.
  std::string cmd = std::string(QXHOST_EXE) + " --plugins " + (dir / "nothing").string() + " > " +
                    (dir / "out.txt").string() + " 2>&1";
  int status = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  cmd = std::string(QXHOST_EXE) + " --plugins " + (dir / "good.qxs").string() + " > /dev/null 2>&1";
  status = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  std::filesystem::remove_all(dir);
}

// A module that cannot start, or whose shut-down save fails, fails the run with the reason;
// the same module saving where it can leaves the run passing.
TEST(QxhostProgram, FailedStartOrShutdownSaveFailsTheRun) {
  qxtest::TempFolder dir("qxhost-failing-modules");
  std::ofstream(dir.path() / "in.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>\n";
  const std::string unwritable = (dir.path() / "no-such-folder" / "saved.txt").string();
  const std::string writable = (dir.path() / "saved.txt").string();
  struct Case {
    const char* module;
    std::string saveTo;  // QX_PROBE_SAVE; empty: not set
    std::string args;
    int status;
    const char* says;  // on the output, when the run fails
  } cases[] = {
      {"HostProbeFail", "", "--quiet", 1, "ProbeFail failed to start ('CANT')"},
      {"HostProbeFail", "", "--open " + (dir.path() / "in.svg").string(), 1,
       "ProbeFail failed to start ('CANT')"},
      {"HostProbeSave", unwritable, "", 1, "the shut-down failed"},
      {"HostProbeSave", writable, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " " + c.saveTo + " " + c.args);
    const auto plugins = dir.path() / (std::string("plugins-") + c.module);
    std::filesystem::create_directories(plugins);
    std::filesystem::copy_file(std::filesystem::path(QX_HOST_PROBE_DIR) /
                                   (c.module + std::string(".aip")),
                               plugins / (c.module + std::string(".aip")),
                               std::filesystem::copy_options::overwrite_existing);
    const auto out = dir.path() / "out.txt";
    std::string cmd = (c.saveTo.empty() ? std::string() : "QX_PROBE_SAVE=" + c.saveTo + " ") +
                      QXHOST_EXE + " --plugins " + plugins.string() + " " + c.args + " > " +
                      out.string() + " 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream in(out);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status) << all;
    EXPECT_NE(all.find(c.says), std::string::npos) << all;
  }
  std::ifstream saved(writable);
  std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "saved\n");
}

// The bundled scenario holds with no modules at all and with the probes.
TEST(QxhostProgram, BundledScenarioRunsOverAnyModules) {
  auto scenario = std::filesystem::path(QX_SOURCE_DIR) / "scenarios" / "main.qxs";
  for (bool withModules : {false, true}) {
    qxhost::Host host;
    if (withModules) {
      host.load(std::filesystem::path(QX_HOST_PROBE_DIR) / "HostProbeA.aip");
      host.load(std::filesystem::path(QX_HOST_PROBE_DIR) / "HostProbeB.aip");
    }
    host.startAll();
    qxhost::Scenario sc;
    EXPECT_TRUE(sc.runFile(host, scenario)) << (sc.failures().empty() ? "" : sc.failures()[0]);
    host.shutdownAll();
  }
}

}  // namespace
