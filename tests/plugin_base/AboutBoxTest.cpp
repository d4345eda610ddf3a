// The About box of Vestora from the product's own resources: its texts and picture, and
// what "Learn" and "Close" send and open.
#include <gtest/gtest.h>

#include <lodepng.h>
#include <qxwin_test.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "EnvoyRecorder.h"
#include "plugin_base/AboutBox.h"
#include "plugin_base/Envoy.h"

namespace pluginbase {
namespace {

using qxdmtest::runSoon;

using testsupport::sentMessages;

std::string takeShell() { return testsupport::takeShellRequests(); }

// Vestora's About box, over Vestora's resources.
const AboutProduct& vestoraAboutProduct() {
  static const AboutProduct kVestora{
      "Vestora", "4.1.0", "vesd2:53cc6b89-db0c-44ea-a0bd-e8014008bc9e",
      "https://www.brivelgraphics.com/products/9b3f4c1e-2a7d-4e58-b6c0-71d2e8a4f935"};
  return kVestora;
}

class AboutBox : public qxdmtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    qxhost::Module* module = host.load(QX_VESTORA_TEST_RESOURCES);
    ASSERT_NE(module, nullptr);
    resources = module->ref;
    suite = testsupport::recordingEnvoySuite();
    envoy::setEnvoySuite(&suite);
    takeShell();
  }
  void TearDown() override {
    envoy::setEnvoySuite(nullptr);
    DialogTest::TearDown();
  }
  HostPluginRef resources = nullptr;
  EnvoyCommunicationSuite suite{};
};

TEST_F(AboutBox, TextsComeFromTheProductAndItsStrings) {
  const AboutTexts texts = aboutTexts(resources, vestoraAboutProduct());
  EXPECT_EQ(texts.domain, "brivelgraphics.com");
  EXPECT_EQ(texts.nameAndVersion, "Vestora v4.1.0");
  EXPECT_FALSE(texts.notice.empty());
  EXPECT_EQ(texts.secondNotice, "All rights reserved.");
  // A module without the string list: those positions stay empty.
  const AboutTexts bare = aboutTexts(plugin, vestoraAboutProduct());
  EXPECT_TRUE(bare.domain.empty());
  EXPECT_TRUE(bare.secondNotice.empty());
  EXPECT_EQ(bare.nameAndVersion, "Vestora v4.1.0");
}

TEST_F(AboutBox, CloseSendsNothingAndShowsThePicture) {
  std::u16string title;
  std::vector<unsigned char> rgba;
  unsigned width = 0, height = 0;
  // The picture holds the dialog's frame: points are read from its client area's corner.
  unsigned left = 0, top = 0;
  runSoon([&] {
    ADMDialogRef d = QXDM::allDialogs().back();
    char16_t text[64] = {};
    admDialogSuite->GetTextW(d, text, 64);
    title = text;
    RECT frame{};
    POINT corner{0, 0};
    GetWindowRect(d->hwnd, &frame);
    ClientToScreen(d->hwnd, &corner);
    left = static_cast<unsigned>(corner.x - frame.left);
    top = static_cast<unsigned>(corner.y - frame.top);
    const auto path = std::filesystem::temp_directory_path() /
                      ("vestora_about_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(qxwinSaveWindowPNG(d->hwnd, path.string().c_str()));
    EXPECT_EQ(lodepng::decode(rgba, width, height, path.string()), 0u);
    std::filesystem::remove(path);
    qxwinInjectKey(VK_ESCAPE, TRUE);
  });
  EXPECT_EQ(showAboutBox(resources, vestoraAboutProduct()), 2);
  EXPECT_EQ(title, u"Vestora About");
  EXPECT_TRUE(sentMessages().empty());
  EXPECT_TRUE(takeShell().empty());
  // The splash picture fills the image area: its blue ellipse sits at (300, 200).
  ASSERT_GE(width, 600u);
  ASSERT_GE(height, 468u);
  const unsigned char* px = &rgba[((200 + top) * width + 300 + left) * 4];
  EXPECT_EQ(px[0], 90);
  EXPECT_EQ(px[1], 150);
  EXPECT_EQ(px[2], 230);
  // The light grey texts stand out of the dark picture on the domain line and below it.
  auto lightPixels = [&](unsigned x0, unsigned x1, unsigned y0, unsigned y1) {
    int n = 0;
    for (unsigned y = y0; y < y1; ++y)
      for (unsigned x = x0; x < x1; ++x) {
        const unsigned char* p = &rgba[((y + top) * width + x + left) * 4];
        n += p[0] >= 0xC0 && p[1] >= 0xC0 && p[2] >= 0xC0;
      }
    return n;
  };
  EXPECT_GT(lightPixels(200, 400, 420, 440), 10) << "the domain line";
  EXPECT_GT(lightPixels(40, 190, 440, 465), 10) << "name and version";
  EXPECT_GT(lightPixels(420, 560, 440, 465), 10) << "the second notice";
  EXPECT_EQ(lightPixels(0, 600, 0, 400), 0);
}

TEST_F(AboutBox, LearnSendsTheTopicAndOpensThePage) {
  runSoon([] { qxwinInjectKey(VK_RETURN, TRUE); });
  EXPECT_EQ(showAboutBox(resources, vestoraAboutProduct()), 1);
  ASSERT_EQ(sentMessages().size(), 1u);
  EXPECT_EQ(
      sentMessages()[0],
      R"({"body":"vesd2:53cc6b89-db0c-44ea-a0bd-e8014008bc9e","header":{"recipient":"tray"}})");
  EXPECT_EQ(takeShell(), std::string("open\t") + vestoraAboutProduct().webPage + "\t\t1\n");

  // Without the core plug-in nothing is sent, and the page still opens.
  envoy::setEnvoySuite(nullptr);
  sentMessages().clear();
  runSoon([] { qxwinInjectKey(VK_RETURN, TRUE); });
  EXPECT_EQ(showAboutBox(resources, vestoraAboutProduct()), 1);
  EXPECT_TRUE(sentMessages().empty());
  EXPECT_FALSE(takeShell().empty());
}

}  // namespace
}  // namespace pluginbase
