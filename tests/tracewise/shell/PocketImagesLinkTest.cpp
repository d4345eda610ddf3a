// The pockets' owner draws the Gradient Foundry's images of the plug-in object: the five
// slider backgrounds framed and every pocket's band empty when the images are made, and a
// pocket read from the file shows its gradient and its stop marks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppDataFixture.h"
#include "QXDM/ADMSuites.h"
#include "QXDM/Picture.h"
#include "host/HostUISuites.h"
#include "tracewise/gradients/Pockets.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"
#include "tracewise/toolbase/PanelOperations.h"

namespace {

using Rgba = std::array<uint8_t, 4>;

Rgba pixel(ADMImageRef image, int x, int y) {
  auto* rows = static_cast<const uint8_t*>(admImageSuite->BeginPixelAccess(image));
  const uint8_t* p = rows + y * image->access.stride + 4 * x;
  const Rgba out{p[2], p[1], p[0], p[3]};
  admImageSuite->EndPixelAccess(image);
  return out;
}

class PocketImagesLink : public qxtest::AppDataTest {
 protected:
  void SetUp() override {
    AppDataTest::SetUp();
    tracewise::gHeldSuites[tracewise::kThemeSlot] =
        acquire<HostThemeSuite>(kHostThemeSuite, kHostThemeSuiteVersion);
  }
  void TearDown() override {
    for (auto* list : {&plugin.images.foundry, &plugin.images.rampwright, &plugin.images.dirodava})
      for (ADMImageRef image : *list) admImageSuite->Destroy(image);
    for (const auto& pocket : plugin.images.pockets)
      for (ADMImageRef image : pocket) admImageSuite->Destroy(image);
    tracewise::gHeldSuites[tracewise::kThemeSlot] = nullptr;
    AppDataTest::TearDown();
  }
  tracewise::TracewiseNeoPlugin plugin{nullptr};
};

TEST_F(PocketImagesLink, FramesAtStartAndAPocketsGradientAfterARead) {
  tracewise::installPanelImages(plugin);
  tracewise::installPockets(plugin);
  plugin.makePanelImages(plugin.images);
  for (size_t i = 7; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pixel(plugin.images.foundry[i], 3, 0), (Rgba{0, 0, 0, 10}));  // light interface
    EXPECT_EQ(pixel(plugin.images.foundry[i], 50, 3), (Rgba{0, 0, 0, 0}));
  }
  EXPECT_EQ(pixel(plugin.images.pockets[5][0], 2, 2), (Rgba{0, 0, 0, 76}));

  const auto folder = appData / "Brivel Graphics" / "GradientFoundry";
  std::filesystem::create_directories(folder);
  std::string stop = "stop:\nrampPoint: 0\ndisplayColorR: 0\nopacity: 1\n";
  std::ofstream(folder / "Pocket")
      << "count: 6\nempty:\nempty:\nempty:\nempty:\nempty:\ngradient:\nstopcount: 2\n" + stop +
             "stop:\nrampPoint: 1000\ndisplayColorR: 65535\nopacity: 1\n";
  plugin.owners.readPockets();
  // The band's last sample is the red end, within the dither's reach.
  const Rgba end = pixel(plugin.images.pockets[5][0], 102, 5);
  EXPECT_GE(end[0], 254);
  EXPECT_EQ(end[3], 255);
  // The first stop's mark: black at column 2 of row 10.
  EXPECT_EQ(pixel(plugin.images.pockets[5][1], 2, 10), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(pixel(plugin.images.pockets[0][0], 50, 5), (Rgba{0, 0, 0, 0}));
}

}  // namespace
