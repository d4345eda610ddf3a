// The companion stand-in as the main job runs it: a script at work when the job's trap
// sends SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "TempFolder.h"

// Runs the companion tool as a child process, stops it with SIGTERM at chosen moments and checks
// that it ends by itself with exit code 0. A helper spawns the child, waits on its standard output
// for readiness, signals it and reaps it; the test writes the scripts and judges the wait status
// and the captured standard error.
extern char** environ;

namespace {

// Starts qxcompanion on `script`, waits for its "serving" line, lets the script run for
// `ms`, sends SIGTERM and answers its wait status.
int stopWhileScriptRuns(const qxtest::TempFolder& folder, const std::string& script, int ms,
                        std::string& errors) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const std::string errFile = folder.path() / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // Each run reuses this file, so O_TRUNC keeps an earlier run's output out of the next check.
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string dir = folder.path().string();
  std::string tool = QX_COMPANION_TOOL;
  char* argv[] = {tool.data(),
                  const_cast<char*>("--dir"),
                  const_cast<char*>(dir.c_str()),
                  const_cast<char*>("--script"),
                  const_cast<char*>(script.c_str()),
                  nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go, or the reads below would never see end of file
  // after the child exits.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return -1;
  }
  std::string seen;
  char c;
  while (seen.find("serving\n") == std::string::npos && read(out[0], &c, 1) == 1) seen += c;
  usleep(static_cast<useconds_t>(ms) * 1000);
  kill(pid, SIGTERM);
  // Drains the pipe until the child closes its end, so that a child still printing cannot block on
  // a full pipe while it stops.
  while (read(out[0], &c, 1) == 1) {
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(errFile);
  errors.assign(std::istreambuf_iterator<char>(in), {});
  return status;
}

TEST(CompanionTool, StopsCleanlyWhileItsScriptSleepsSendsOrWaits) {
  const qxtest::TempFolder folder("companion-tool");
  const std::string busy = folder.path() / "busy.txt";
  {
    std::ofstream f(busy);
    for (int i = 0; i < 20000; ++i) f << "sleep 1\nsend ui {\"n\":" << i << "}\n";
  }
  const std::string waiting = folder.path() / "waiting.txt";
  std::ofstream(waiting) << "wait-client ui\nsend ui {}\n";
  for (const auto& [script, ms] :
       {std::pair{busy, 150}, std::pair{busy, 400}, std::pair{waiting, 100}}) {
    std::string errors;
    const int status = stopWhileScriptRuns(folder, script, ms, errors);
    // Death by the signal itself fails here, and so does the helper's -1, whose low seven bits are
    // not zero.
    ASSERT_TRUE(WIFEXITED(status)) << script << ": " << errors;
    EXPECT_EQ(WEXITSTATUS(status), 0) << script << ": " << errors;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
  }
}

}  // namespace
