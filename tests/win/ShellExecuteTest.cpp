// ShellExecuteA of the Windows stand-in: the code-page request is kept as ShellExecuteW
// keeps it (read back through qxwinTakeShellRequests), nothing else is recorded, and a
// request without a file is refused as the shell refuses it.
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "qxwin_test.h"

namespace {

std::string takeRequests() {
  char buffer[1024] = {};
  qxwinTakeShellRequests(buffer, sizeof buffer);
  return buffer;
}

intptr_t answer(HINSTANCE result) { return reinterpret_cast<intptr_t>(result); }

TEST(ShellExecuteA, KeepsEachRequestAsTheWideCallDoes) {
  takeRequests();
  EXPECT_GT(answer(ShellExecuteA(nullptr, "open", "https://example.test/a?b=1", nullptr, nullptr,
                                 SW_SHOWNORMAL)),
            32);
  EXPECT_GT(answer(ShellExecuteW(nullptr, reinterpret_cast<LPCWSTR>(u"open"),
                                 reinterpret_cast<LPCWSTR>(u"https://example.test/a?b=1"), nullptr,
                                 nullptr, SW_SHOWNORMAL)),
            32);
  // Code page 1252's e acute (0xE9) arrives as UTF-8; a null verb is the shell's "open".
  EXPECT_GT(answer(ShellExecuteA(nullptr, nullptr, "caf\xe9.txt", "-x", "C:\\", SW_HIDE)), 32);
  EXPECT_EQ(takeRequests(),
            "open\thttps://example.test/a?b=1\t\t1\n"
            "open\thttps://example.test/a?b=1\t\t1\n"
            "open\tcaf\xc3\xa9.txt\t-x\t0\n");
}

TEST(ShellExecuteA, ARequestWithoutAFileIsRefusedAndNotKept) {
  takeRequests();
  EXPECT_LE(answer(ShellExecuteA(nullptr, "open", nullptr, nullptr, nullptr, SW_SHOWNORMAL)), 32);
  EXPECT_LE(answer(ShellExecuteA(nullptr, "open", "", nullptr, nullptr, SW_SHOWNORMAL)), 32);
  EXPECT_EQ(takeRequests(), "");
}

}  // namespace
