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
#include "qxhost/UI.h"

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

// On a screen of twice the density the annotations are drawn at their own scale (1): the
// hint label of the Reference Point Setter and of the Scatterlet starts 12 pixels right of
// the pointer, and its box, drawn at the interface's scale, 3 x 2 pixels further. The
// pointer's pixel is a black dot of the drawing; the box is the label's grey over white,
// looked for in the rows and columns the label may take.
TEST(ScatterletTool, TheHintLabelsSitAtTheAnnotationScaleFromThePointer) {
  qxtest::OwnAppData appData;
  qxhost::Host host;
  qxhost::ui::setUIScaleFactor(2);
  const fs::path drawing = appData.path() / "dot.svg";
  std::ofstream(drawing) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400">)"
                         << R"(<rect id="d" x="100" y="100" width="1" height="1"/></svg>)";
  ASSERT_NE(host.load(SCATTERLY_MODULE), nullptr);
  ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
  const fs::path setter = appData.path() / "setter.png", scatterlet = appData.path() / "sl.png";
  std::string failures;
  const bool played = qxtest::playScenario(
      host,
      "open " + drawing.string() + "\ntool Reference Point Setter Tool\nhover 100.5 -100.5\n" +
          "save-view " + setter.string() +
          "\nset d selected on\nset d targeted on\ntool ScatterletTool\n"
          "hover 100.5 -100.5\nsave-view " +
          scatterlet.string() + "\n",
      failures, true);
  qxhost::ui::setUIScaleFactor(1);
  ASSERT_TRUE(played) << failures << qxtest::logText(host);
  struct Picture {
    std::vector<unsigned char> rgba;
    unsigned w = 0, h = 0;
    const unsigned char* at(long x, long y) const { return &rgba[size_t(y * w + x) * 4]; }
  };
  const auto read = [](const fs::path& file) {
    Picture p;
    EXPECT_EQ(lodepng::decode(p.rgba, p.w, p.h, file.string()), 0u) << file;
    return p;
  };
  const Picture first = read(setter), second = read(scatterlet);
  long dotX = -1, dotY = -1;
  for (long y = 0; y < long(first.h) && dotX < 0; ++y)
    for (long x = 0; x < long(first.w) && dotX < 0; ++x)
      if (const unsigned char* p = first.at(x, y); p[0] < 20 && p[1] < 20 && p[2] < 20)
        dotX = x, dotY = y;
  ASSERT_GE(dotX, 0) << "the drawing's dot";
  const auto boxLeft = [&](const Picture& picture) {
    for (long x = dotX; x < dotX + 60; ++x)
      for (long y = dotY - 8; y < dotY + 26; ++y) {
        const unsigned char* p = picture.at(x, y);
        if (p[0] == p[1] && p[1] == p[2] && p[0] > 80 && p[0] < 130) return x - dotX;
      }
    return -1L;
  };
  EXPECT_NEAR(boxLeft(first), 12 + 3 * 2, 1) << "the setter's label";
  EXPECT_NEAR(boxLeft(second), 12 + 3 * 2, 1) << "the Scatterlet's label";
  host.shutdownAll();
}

}  // namespace
