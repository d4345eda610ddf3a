// The Scatterlet tool in Scatterly.aip: while another tool is lent for a moment (the host
// tells only that the tool in effect changed) its control is no longer drawn over the
// selection. Pictures of the view before and after are read back and their control-red
// pixels counted.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostLog.h"
#include "OwnAppData.h"
#include "ScenarioPlay.h"
#include "qxhost/Host.h"

namespace {

namespace fs = std::filesystem;

// Pixels of the control's red (the default annotation colour) in a picture.
size_t redPixels(const fs::path& file) {
  std::vector<unsigned char> rgba;
  unsigned w = 0, h = 0;
  EXPECT_EQ(lodepng::decode(rgba, w, h, file.string()), 0u) << file;
  size_t n = 0;
  for (size_t p = 0; p + 3 < rgba.size(); p += 4)
    if (rgba[p] > 200 && rgba[p + 1] < 60 && rgba[p + 2] < 60 && rgba[p + 3] > 0) ++n;
  return n;
}

TEST(ScatterletTool, ALentToolHidesTheControlOverTheSelection) {
  qxtest::OwnAppData appData;
  qxhost::Host host;
  const fs::path drawing = appData.path() / "square.svg";
  std::ofstream(drawing) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400">)"
                         << R"(<rect id="s1" x="150" y="150" width="60" height="60"/></svg>)";
  ASSERT_NE(host.load(SCATTERLY_MODULE), nullptr);
  ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
  const fs::path shown = appData.path() / "shown.png", lent = appData.path() / "lent.png";
  std::string failures;
  ASSERT_TRUE(qxtest::playScenario(host,
                                   "open " + drawing.string() +
                                       "\nset s1 selected on\nset s1 targeted on\n"
                                       "tool ScatterletTool\nsave-view " +
                                       shown.string() + "\ntool Hand Tool\nsave-view " +
                                       lent.string() + "\n",
                                   failures, true))
      << failures << qxtest::logText(host);
  EXPECT_GT(redPixels(shown), 50u) << "the control over the square";
  EXPECT_EQ(redPixels(lent), 0u) << "nothing of it while the hand is lent";
  EXPECT_EQ(qxtest::logText(host).find("-> 'UNIM'"), std::string::npos);
  host.shutdownAll();
}

}  // namespace
