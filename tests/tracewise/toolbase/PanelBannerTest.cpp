// The panels' banner rows: each panel's pictures and help topic, and the pictures themselves
// as the module ships them (a 600 x 16 strip, 24 x 16 buttons; the magenta rows' colour has
// more red and blue than green, the green rows' the other way round, in both themes).
#include <gtest/gtest.h>
#include <lodepng.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tracewise/toolbase/PanelBanner.h"

namespace {

TEST(PanelBanner, EachPanelHasItsPicturesAndTopic) {
  struct Case {
    const char* panel;
    int32_t banner, help, hover;
    std::string topic;
  };
  const Case cases[] = {
      {"Rampwright", 5120, 5124, 5126, "twcd3:dcf2817c-f9e7-4e57-92b6-979534c8af9e"},
      {"Gradient Foundry", 5120, 5124, 5126, "twcd3:118dbc4a-3942-4656-8bd8-3b178f113268"},
      {"Dirodava Rido Vod", 5120, 5124, 5126, "twcd3:2f447114-4151-430c-8396-c88aa964bbf1"},
      {"Vav Arudivad", 5100, 5104, 5106, "twcd3:ce7dd656-7419-42c3-84d4-d6533e2f9671"},
      {"QX Layer Comps", 5100, 5104, 5106, "twcd3:d598c5d5-747d-4ff9-84ed-067df560f9e1"},
      {"SnapActs", 5100, 5104, 5106, "twcd3:e7def536-1e9d-43c7-81a9-430c7d3ec5e7"},
      {"Some Other Dialog", 5100, 5104, 5106, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.panel);
    const tracewise::PanelBannerStyle s = tracewise::panelBannerStyle(k.panel);
    EXPECT_EQ(s.banner, k.banner);
    EXPECT_EQ(s.help, k.help);
    EXPECT_EQ(s.helpHover, k.hover);
    EXPECT_EQ(s.topic == nullptr ? std::string() : std::string(s.topic), k.topic);
  }
}

TEST(PanelBanner, TheShippedPicturesHaveTheirSizesAndColours) {
  const std::string dir = TRACEWISE_RESOURCES;
  std::ifstream list(dir + "/resources.txt");
  std::map<int, std::string> pictures;
  for (std::string line; std::getline(list, line);) {
    std::istringstream words(line);
    std::string kind, file;
    int id = 0;
    if (words >> kind >> id >> file && kind == "PNGI") pictures[id] = file;
  }
  for (int base : {5100, 5104, 5106, 5120, 5124, 5126})
    for (int id : {base, base + 1000}) {
      SCOPED_TRACE(id);
      ASSERT_TRUE(pictures.count(id));
      std::vector<unsigned char> rgba;
      unsigned w = 0, h = 0;
      ASSERT_EQ(lodepng::decode(rgba, w, h, dir + "/" + pictures[id]), 0u);
      EXPECT_EQ(w, base % 10 == 0 ? 600u : 24u);
      EXPECT_EQ(h, 16u);
      // The top left pixel is the strip's colour.
      const bool magenta = base >= 5120;
      EXPECT_EQ(rgba[3], 255);
      EXPECT_EQ(rgba[0] > rgba[1] && rgba[2] > rgba[1], magenta);
      EXPECT_EQ(rgba[1] > rgba[0] && rgba[1] > rgba[2], !magenta);
    }
}

}  // namespace
