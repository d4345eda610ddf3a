// The construction and orientation tools' key hints while the host suspends the tool (the Cmd key
// or the space bar) and when it resumes it, read from the host's broadcasts: {0, 255} while
// suspended, then the tool's code and the state it is in.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"

namespace {

struct Case {
  const char* tool;
  const char* gestures;  // before the suspension
  const char* how;  // "Cmd Key" or "Spacebar"
  int code, resumed;
};

const Case kCases[] = {
    {"Straighten Tool", "", "Spacebar", 31, 0},
    {"Lock Unlock Tool", "", "Cmd Key", 26, 0},
    {"Connect Tool", "", "Spacebar", 25, 0},
    {"Curvature Circle Tool", "", "Cmd Key", 24, 0},
    {"Circle by Points Tool", "", "Spacebar", 23, 0},
    // The first point placed: the second one follows the cursor.
    {"Circle by Points Tool", "hover 100 100\npress 100 100\nrelease 100 100\n", "Cmd Key", 23, 1},
    {"Quick Orient Tool", "", "Spacebar", 30, 0},
    {"Arc by Points Tool", "", "Cmd Key", 22, 0},
    // Two points placed: the third one follows the cursor.
    {"Arc by Points Tool",
     "hover 100 100\npress 100 100\nrelease 100 100\nhover 200 100\npress 200 100\nrelease 200 "
     "100\n",
     "Spacebar", 22, 1},
    {"Orient Tool", "", "Cmd Key", 27, 0},
    // The line's start placed: its end follows the cursor.
    {"Orient Tool", "hover 100 100\npress 100 100\nrelease 100 100\n", "Spacebar", 27, 1},
    {"Orient Transform Tool", "", "Spacebar", 28, 0},
    // The first line's start placed, then the whole first line and the second line's start.
    {"Orient Transform Tool", "hover 100 100\npress 100 100\nrelease 100 100\n", "Cmd Key", 28, 1},
    {"Orient Transform Tool",
     "hover 100 100\npress 100 100\nrelease 100 100\nhover 200 100\npress 200 100\nrelease 200 "
     "100\nhover 250 150\npress 250 150\nrelease 250 150\n",
     "Spacebar", 28, 2},
};

class SuspendedKeyHints : public qxtest::TracewiseToolTest,
                          public ::testing::WithParamInterface<Case> {};

TEST_P(SuspendedKeyHints, SuspendingAnnouncesTheSuspensionAndResumingTheToolsState) {
  const Case& k = GetParam();
  start();
  std::vector<std::pair<int, int>> seen;
  watchKeyHints(seen);
  ASSERT_TRUE(run(k.tool, k.gestures)) << failures;
  seen.clear();
  ASSERT_TRUE(run(k.tool, suspendAndResume(k.how))) << failures;
  const std::vector<std::pair<int, int>> want{{0, 255}, {k.code, k.resumed}};
  EXPECT_EQ(seen, want);
  host.watchBroadcasts(nullptr);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, SuspendedKeyHints, ::testing::ValuesIn(kCases));

}  // namespace
