// The Reference Point Setter in Scatterly.aip: the panel's set-point button selects it,
// the click (snapped to a square's anchor) becomes the edited kind's point, the crosshair
// is the module's cursor resource and the user's tool comes back on release. The point is
// read back from the panel's record as the module writes it at shut-down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HostLog.h"
#include "OwnAppData.h"
#include "ScenarioPlay.h"
#include "host/ToolSuites.h"
#include "qxhost/Host.h"
#include "qxhost/UI.h"

namespace {

namespace fs = std::filesystem;

// Plays scenario lines with the document, tool and panel commands.
bool play(qxhost::Host& host, const std::string& script, std::string& failures) {
  return qxtest::playScenario(host, script, failures, true);
}

class ReferencePointTool : public ::testing::Test {
 protected:
  // Starts the module with its panels shown, as the user keeps them.
  void start() {
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    for (HostPanelRef panel : qxhost::ui::panels()) qxhost::ui::setPanelShown(panel, true);
  }
  void TearDown() override { host.shutdownAll(); }
  std::string panelRecord() const {
    std::ifstream in(appData.path() / "Brivel Graphics" / "Scatterly" / "LastUsed" / "SYPanel",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  int32_t currentTool() {
    const void* p = nullptr;
    EXPECT_EQ(
        host.basicSuite()->AcquireSuite(HostToolboxSuite::kName, HostToolboxSuite::kVersion, &p),
        0);
    int32_t number = -2;
    static_cast<const HostToolboxSuite*>(p)->GetCurrentToolNumber(&number);
    host.basicSuite()->ReleaseSuite(HostToolboxSuite::kName, HostToolboxSuite::kVersion);
    return number;
  }

  qxtest::OwnAppData appData;
  qxhost::Host host;
};

struct SetterCase {
  const char* kind;
  const char* entry;  // of the kind popup, alphabetical
  const char* absolute;  // the item that asks for an absolute point
  const char* written;  // what the record holds afterwards
};

class PointSetterKinds : public ReferencePointTool,
                         public ::testing::WithParamInterface<SetterCase> {};

// Pressed and dragged elsewhere, released 1.5 units off the square's anchor: the release
// counts, snapped onto the anchor.
TEST_P(PointSetterKinds, AClickNearAnAnchorSetsTheKindsPointAndTheToolComesBack) {
  const SetterCase& c = GetParam();
  const fs::path drawing = appData.path() / "square.svg";
  // The square's top left anchor is at (100, -100) in artwork coordinates (y runs up).
  std::ofstream(drawing) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400">)"
                         << R"(<rect id="s1" x="100" y="100" width="50" height="50"/></svg>)";
  ASSERT_NE(host.load(SCATTERLY_MODULE), nullptr);
  start();
  std::string failures;
  ASSERT_TRUE(play(host,
                   "open " + drawing.string() +
                       "\ntool Selection Tool\npanel-item Scatterly | 1 | entry " + c.entry +
                       "\npanel-item Scatterly | " + c.absolute +
                       " | click\npanel-item Scatterly | 49 | click\n",
                   failures))
      << failures;
  const int32_t previous = 1000;  // the host's Selection Tool
  EXPECT_NE(currentTool(), previous) << "the setter is the current tool";
  ASSERT_TRUE(play(host,
                   "hover 160 -160\npress 160 -160\ndrag 130 -120\nrelease 101.5 -101\n"
                   "expect-result 0\n",
                   failures))
      << failures;
  EXPECT_EQ(currentTool(), previous) << "the previous tool is back";
  EXPECT_EQ(qxhost::ui::currentCursor().id, 16021);
  EXPECT_EQ(qxhost::ui::currentCursor().module, "Scatterly");
  EXPECT_EQ(qxhost::ui::currentCursor().picture, "Crosshair.png");
  EXPECT_EQ(qxtest::logCount(host, "'UNIM'"), 0) << qxtest::logText(host);
  ASSERT_TRUE(play(host, "close\n", failures)) << failures;
  ASSERT_EQ(host.shutdownAll(), 0);
  const std::string record = panelRecord();
  EXPECT_NE(record.find(c.written), std::string::npos) << record;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PointSetterKinds,
    ::testing::Values(
        SetterCase{"rotation", "6", "41",
                   "rotation_tpoint:\n\trelative: 0\n\trelative_type: 0\n\torientation: 4\n"
                   "\tabsolute_x: 100.000000000000000\n\tabsolute_y: -100.000000000000000\n"},
        SetterCase{"scaling", "7", "41",
                   "scaling_tpoint:\n\trelative: 0\n\trelative_type: 0\n\torientation: 4\n"
                   "\tabsolute_x: 100.000000000000000\n\tabsolute_y: -100.000000000000000\n"},
        SetterCase{"distance and angle", "3", "62",
                   "offsetA_relative_startX: 100.000000000000000\noffsetA_relative_startY: "
                   "-100.000000000000000\n"}));

// Without a document the set-point button leaves the tool as it is.
TEST_F(ReferencePointTool, TheSetPointButtonWaitsForADocument) {
  ASSERT_NE(host.load(SCATTERLY_MODULE), nullptr);
  start();
  const int32_t before = currentTool();
  std::string failures;
  ASSERT_TRUE(play(host,
                   "panel-item Scatterly | 41 | click\n"
                   "panel-item Scatterly | 49 | click\n",
                   failures))
      << failures;
  EXPECT_EQ(qxhost::ui::currentCursor().id, 0);
  EXPECT_EQ(qxtest::logCount(host, "set cursor"), 0);
  EXPECT_EQ(currentTool(), before);
}

}  // namespace
