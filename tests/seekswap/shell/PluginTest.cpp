// The plug-in object in the test process: the status line's countdown on the message
// timer, the version another product replies with, the panel images, and the located
// art's invalidation margin.
#include <gtest/gtest.h>

#include <algorithm>

#include "seekswap/Seekswap.h"

namespace seekswap {
namespace {

pluginbase::TimerRow& messageTimer(SeekswapPlugin& p) {
  for (pluginbase::TimerRow& row : p.timers) {
    if (std::string(row.name) == kMessageTimerName) return row;
  }
  throw std::runtime_error("no message timer");
}

TEST(SeekswapPluginTest, StatusIsClearedOnTheTwelfthTickAndAnUntilChangedOneNever) {
  SeekswapPlugin p(nullptr);
  pluginbase::TimerRow& timer = messageTimer(p);
  EXPECT_EQ(timer.period, 6);
  EXPECT_TRUE(timer.madeAtStartup);
  p.showStatusMessage("3 objects selected");
  for (int tick = 1; tick < kStatusTicks; ++tick) {
    timer.go();
    EXPECT_EQ(p.statusText(), "3 objects selected") << tick;
  }
  timer.go();
  EXPECT_EQ(p.statusText(), "");
  EXPECT_EQ(p.messageCountdown(), -1);
  p.showStatusMessageUntilChanged("No art of that kind");
  for (int tick = 0; tick < 1000; ++tick) timer.go();
  EXPECT_EQ(p.statusText(), "No art of that kind");
}

TEST(SeekswapPluginTest, VersionRepliesAndPanelImages) {
  struct Reply {
    const char* text;
    int32_t version;
  };
  const Reply replies[] = {{"3.1.2", 312}, {"2.0.9", 209}, {"3.1.2-beta", 312}, {"3.1", -1},
                           {"", -1},       {"a.b.c", -1},  {"31.2.", -1},       {nullptr, -1},
                           {"3.1.", 310},  {"3.1.x", -1},  {"3.1x", -1}};
  for (const Reply& r : replies)
    EXPECT_EQ(parseVersionReply(r.text), r.version) << (r.text ? r.text : "null");

  const std::array<PanelImage, 8> images = makePanelImages();
  const int32_t sides[] = {20, 48, 48, 20, 20, 20, 20, 64};
  for (size_t i = 0; i < images.size(); ++i) {
    EXPECT_EQ(images[i].width, sides[i]);
    EXPECT_EQ(images[i].pixels.size(), static_cast<size_t>(sides[i] * sides[i]));
  }
  // Squares of 2 x 2, grey 203 at the top left.
  const auto at = [&](int x, int y) { return images[0].pixels[static_cast<size_t>(y * 20 + x)]; };
  EXPECT_EQ(at(0, 0), 0xFFCBCBCBu);
  EXPECT_EQ(at(1, 1), 0xFFCBCBCBu);
  EXPECT_EQ(at(2, 0), 0xFFFFFFFFu);
  EXPECT_EQ(at(2, 2), 0xFFCBCBCBu);
  EXPECT_EQ(at(19, 0), 0xFFFFFFFFu);
  EXPECT_EQ(images[1].pixels[0], 0xFFFFFFFFu);  // the first 48 x 48 one is white
  // The chip is transparent black throughout.
  EXPECT_EQ(std::count(images[7].pixels.begin(), images[7].pixels.end(), 0u), 64 * 64);
}

TEST(SeekswapPluginTest, LocatedArtIsInvalidatedWithItsMargin) {
  const HostRealRect u = unionOfRects({{10, 50, 20, 40}, {-5, 30, 8, -2}, {0, 60, 1, 59}});
  EXPECT_EQ(u.left, -5);
  EXPECT_EQ(u.top, 60);
  EXPECT_EQ(u.right, 20);
  EXPECT_EQ(u.bottom, -2);
  struct Case {
    double uiScale;
    int32_t margin;
  };
  // 16 x 1.25 at 2.5; 16 x 1.5 at 3 (a third); 16 x 1.9 truncated at 1.9.
  const Case cases[] = {{1.0, 16}, {1.9, 30}, {2.0, 16}, {2.5, 20}, {3.0, 16}, {4.5, 24}};
  for (const Case& c : cases) {
    const HostViewRect v =
        growByAnnotationMargin({100, 200, 300, 400}, annotationScaleOf(c.uiScale));
    EXPECT_EQ(v.left, 100 - c.margin) << c.uiScale;
    EXPECT_EQ(v.bottom, 400 + c.margin) << c.uiScale;
  }
}

}  // namespace
}  // namespace seekswap
