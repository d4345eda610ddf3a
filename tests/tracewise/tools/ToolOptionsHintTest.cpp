// The options dialogs of TracewiseNeo's tools in the headless host: while the pointer is
// over none of their items, their hint area reads the tools' own sentence, full stop
// included, as the dialog draws it.
#include <gtest/gtest.h>

#include <qxwin_test.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"

namespace {

class ToolOptionsHint : public qxtest::TracewiseToolTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
};

// The lines GDI+ drew since the last call (the stand-in keeps at most 64 KiB of them).
std::vector<std::string> takeDrawnTexts() {
  std::string text(64 * 1024 + 1, '\0');
  text.resize(std::min(qxwinTakeDrawnTexts(text.data(), text.size()), text.size() - 1));
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Case {
  const char* tool;
  const char* dialog;
};

TEST_F(ToolOptionsHint, EachDialogOpensWithTheToolsSentence) {
  const Case cases[] = {
      {"Circle by Points Tool", "Circle by Points Preferences"},
      {"Tangent Circle Tool", "Tangent Circle Preferences"},
      {"Curvature Circle Tool", "Curvature Circle Preferences"},
      {"Arc by Points Tool", "Arc by Points Preferences"},
      {"Perpendicular Line Tool", "Perpendicular/Tangent Line Preferences"},
      {"Connect Tool", "Connect Preferences"},
      {"Straighten Tool", "Straighten Preferences"},
      {"Lock Unlock Tool", "Lock Unlock Preferences"},
      {"Orient Tool", "Orient Preferences"},
      {"Orient Transform Tool", "Orient Transform Preferences"},
      {"QX Color Select Tool", "QX Color Select Preferences"},
      {"Dirodava Rido Vod Tool", "Dirodava Rido Vod Preferences"},
  };
  const std::string sentence = "Hold the cursor over a preference for additional information.";
  start();
  const std::string picture = (appData.path() / "options.png").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    takeDrawnTexts();
    const std::string answer = std::string("dialog-answer ") + c.dialog + " | ";
    ASSERT_TRUE(
        run(c.tool, answer + "1 | save " + picture + "\n" + answer + "2 | click\ntool-options\n"))
        << failures;
    const std::vector<std::string> drawn = takeDrawnTexts();
    EXPECT_GE(std::count(drawn.begin(), drawn.end(), sentence), 1);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), sentence.substr(0, sentence.size() - 1)), 0)
        << "not without its full stop";
  }
}

}  // namespace
