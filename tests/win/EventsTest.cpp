// Kernel events: unnamed ones, the waits, and named ones shared across processes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <windows.h>

#include <filesystem>
#include <thread>

#include "qxwin/pipe_namespace.h"

namespace {

// Named events live below QX_PIPE_DIR: a folder of this test's own.
class NamedEvents : public ::testing::Test {
 protected:
  // The process id in the folder name keeps parallel runs apart. A folder left by an earlier
  // process with the same id is removed first, so a name expected to be absent really is.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("qxwin-events-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directory(dir_);
    ::setenv("QX_PIPE_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("QX_PIPE_DIR");
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

}  // namespace

// Event a resets itself when a wait takes it; b is manual-reset and stays set until told
// otherwise. The checks below build on the state the earlier ones left.
TEST(Events, WaitForMultipleObjectsTakesTheFirstSignalledOrAll) {
  HANDLE a = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE b = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const HANDLE both[2] = {a, b};
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), DWORD(WAIT_TIMEOUT));
  SetEvent(b);
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), DWORD(WAIT_OBJECT_0 + 1));
  // Waiting for all fails while a is unset, although b is ready.
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), DWORD(WAIT_TIMEOUT));
  std::thread setter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SetEvent(a);
  });
  // This wait can finish only once the thread sets a, so the join after it cannot come too early.
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, INFINITE), DWORD(WAIT_OBJECT_0));
  setter.join();
  EXPECT_EQ(WaitForSingleObject(a, 0), DWORD(WAIT_TIMEOUT)) << "the auto-reset event was taken";
  EXPECT_EQ(WaitForSingleObject(b, 0), DWORD(WAIT_OBJECT_0)) << "the manual-reset one stays set";
  // The address of a local int is not null but belongs to no event, so it tests how an unknown
  // handle is refused.
  int bogus = 0;
  const HANDLE bad[2] = {a, &bogus};
  EXPECT_EQ(WaitForMultipleObjects(2, bad, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_EQ(WaitForMultipleObjects(0, both, FALSE, 0), WAIT_FAILED);
  CloseHandle(a);
  CloseHandle(b);
}

TEST_F(NamedEvents, AreCreatedOpenedAndRefused) {
  EXPECT_EQ(OpenEventW(SYNCHRONIZE, FALSE, u"qx.absent"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  HANDLE e = CreateEventW(nullptr, TRUE, TRUE, u"Local\\qx.one");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(GetLastError(), DWORD(NO_ERROR));
  EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "BaseNamedObjects" / "qx.one.event"));
  // The manual-reset and initial-state arguments differ from those of the first call, yet the
  // existing event keeps its own: the waits below find it set, twice.
  HANDLE again = CreateEventW(nullptr, FALSE, FALSE, u"qx.one");
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  HANDLE opened = OpenEventW(EVENT_ALL_ACCESS, FALSE, u"Global\\qx.one");
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(WaitForSingleObject(again, 0), DWORD(WAIT_OBJECT_0)) << "initially set, manual reset";
  EXPECT_EQ(WaitForSingleObject(opened, 0), DWORD(WAIT_OBJECT_0));
  EXPECT_TRUE(ResetEvent(e));
  EXPECT_EQ(WaitForSingleObject(opened, 10), DWORD(WAIT_TIMEOUT));
  for (HANDLE h : {e, again, opened}) EXPECT_TRUE(CloseHandle(h));
  // The Local and Global prefixes are accepted above, but a backslash after another word makes the
  // name invalid.
  EXPECT_EQ(CreateEventW(nullptr, FALSE, FALSE, u"a\\b"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_NAME));
}

TEST_F(NamedEvents, WorkAcrossProcessesAndKeepEarlySignals) {
  HANDLE back = CreateEventW(nullptr, FALSE, FALSE, u"qx.back");
  ASSERT_NE(back, nullptr);
  HANDLE there = CreateEventW(nullptr, FALSE, FALSE, u"qx.there");
  ASSERT_NE(there, nullptr);
  ASSERT_TRUE(SetEvent(there)) << "before the other process waits: kept";
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child opens both events by name instead of using the handles it inherited. It reports
  // through its exit code, which tells the failing step (1 open, 2 wait, 3 set), and leaves by
  // _exit so that it does not run the parent's exit handlers.
  if (child == 0) {
    HANDLE e = OpenEventW(SYNCHRONIZE, FALSE, u"qx.there");
    HANDLE b = OpenEventW(EVENT_MODIFY_STATE, FALSE, u"qx.back");
    int code = 0;
    if (!e || !b) code = 1;
    else if (WaitForSingleObject(e, 10000) != WAIT_OBJECT_0) code = 2;
    else if (!SetEvent(b)) code = 3;
    ::_exit(code);
  }
  // The time limit turns a failed child into a failed check instead of a hang.
  EXPECT_EQ(WaitForSingleObject(back, 10000), DWORD(WAIT_OBJECT_0));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(WaitForSingleObject(there, 0), DWORD(WAIT_TIMEOUT))
      << "the other process took the signal";
  CloseHandle(back);
  CloseHandle(there);
}
