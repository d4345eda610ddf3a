// TracewiseNeo's About box in the headless host, driven by the user's clicks: its splash
// picture and texts, Close, Learn (the learning page through the shell), My Account (the
// account page, the box closed) and Legal... (the notice over the box, then the box again).
#include <gtest/gtest.h>

#include <lodepng.h>
#include <windows.h>

#include <string>
#include <vector>

#include "HostLog.h"
#include "TempFolder.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxwin_test.h"

namespace {

std::string takeShellRequests() {
  char buffer[4096] = {};
  qxwinTakeShellRequests(buffer, sizeof buffer);
  return buffer;
}

// The box's picture, its frame included; points are read in its client coordinates,
// inside the captioned dialog frame (3 pixels a side, the caption of 23 above).
struct Picture {
  unsigned width = 0, height = 0;
  std::vector<unsigned char> rgba;
  unsigned left = unsigned(GetSystemMetrics(SM_CXFIXEDFRAME)),
           top = unsigned(GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION));
  const unsigned char* at(unsigned x, unsigned y) const {
    return &rgba[((y + top) * width + x + left) * 4];
  }
  // Pixels of the light grey text colour, or lighter, in the rectangle.
  int lightPixels(unsigned x0, unsigned x1, unsigned y0, unsigned y1) const {
    int n = 0;
    for (unsigned y = y0; y < y1; ++y)
      for (unsigned x = x0; x < x1; ++x)
        n += at(x, y)[0] >= 0xC0 && at(x, y)[1] >= 0xC0 && at(x, y)[2] >= 0xC0;
    return n;
  }
};

Picture readPicture(const std::filesystem::path& path) {
  Picture p;
  EXPECT_EQ(lodepng::decode(p.rgba, p.width, p.height, path.string()), 0u) << path;
  return p;
}

class TracewiseAbout : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host.load(TRACEWISE_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    takeShellRequests();
  }
  void TearDown() override { host.shutdownAll(); }
  bool run(const std::string& script) {
    qxhost::Scenario scenario;
    qxhost::ui::addUICommands(scenario);
    return scenario.run(host, script);
  }
  qxhost::Host host;
  qxtest::TempFolder folder{"tracewise-about"};
};

TEST_F(TracewiseAbout, CloseShowsThePictureAndItsTextsAndOpensNothing) {
  const auto about = folder.path() / "about.png";
  ASSERT_TRUE(run("dialog-answer About Tracewise | 0 | save " + about.string() +
                  "\n"
                  "dialog-answer About Tracewise | 2 | click\n"
                  "menu Tracewise About Item\nexpect-result 0\n"))
      << qxtest::logText(host);
  EXPECT_EQ(takeShellRequests(), "");
  const Picture p = readPicture(about);
  ASSERT_GE(p.width, 600u);
  ASSERT_GE(p.height, 468u);
  // Picture 5028 at the item's corner: the left construction circle crosses (350, 200) in
  // its blue, its centre point (230, 200) is amber and the ground between is slate.
  const unsigned char* circle = p.at(350, 200);
  EXPECT_EQ(std::vector<int>(circle, circle + 3), (std::vector<int>{90, 150, 230}));
  const unsigned char* centre = p.at(230, 200);
  EXPECT_EQ(std::vector<int>(centre, centre + 3), (std::vector<int>{240, 180, 60}));
  // The texts stand in the bottom band only: the address on the first line, then the name
  // and version, the copyright and the rights notice on the second.
  EXPECT_EQ(p.lightPixels(0, 600, 0, 420), 0);
  EXPECT_GT(p.lightPixels(200, 400, 433, 450), 10) << "the maker's address";
  EXPECT_GT(p.lightPixels(40, 190, 450, 468), 10) << "name and version";
  EXPECT_GT(p.lightPixels(230, 370, 450, 468), 10) << "the copyright";
  EXPECT_GT(p.lightPixels(420, 560, 450, 468), 10) << "the rights notice";
}

TEST_F(TracewiseAbout, LearnOpensTheLearningPage) {
  ASSERT_TRUE(
      run("dialog-answer About Tracewise | 1 | click\n"
          "menu Tracewise About Item\nexpect-result 0\n"))
      << qxtest::logText(host);
  EXPECT_EQ(takeShellRequests(),
            "open\thttps://www.brivelgraphics.com/learn/tour/"
            "b2a77106-0dfc-428b-90a7-d90aea9e0ada\t\t1\n");
}

// The account page is the maker's, addressed as every product of the suite addresses its
// pages: the source application, the campaign "win-" and the host's major version, then
// the medium "about" and the content "account".
TEST_F(TracewiseAbout, MyAccountOpensTheAccountPageAndClosesTheBox) {
  qxhost::ui::setAppVersion(29, 0);
  // No answer follows: the box must close by itself after the page opened.
  ASSERT_TRUE(
      run("dialog-answer About Tracewise | 5 | click\n"
          "menu Tracewise About Item\nexpect-result 0\n"))
      << qxtest::logText(host);
  qxhost::ui::setAppVersion(28, 1);  // the headless host's own
  EXPECT_EQ(takeShellRequests(),
            "open\thttps://www.brivelgraphics.com/myaccount?utm_source=illustrator"
            "&utm_campaign=win-29&utm_medium=about&utm_content=account\t\t1\n");
}

TEST_F(TracewiseAbout, LegalShowsTheNoticeOverTheBoxWhichStaysOpen) {
  const auto legal = folder.path() / "legal.png";
  ASSERT_TRUE(
      run("dialog-answer About Tracewise | 6 | click\n"
          "dialog-answer Tracewise Legal | 0 | save " +
          legal.string() +
          "\n"
          "dialog-answer Tracewise Legal | 1 | click\n"
          "dialog-answer About Tracewise | 2 | click\n"
          "menu Tracewise About Item\nexpect-result 0\n"))
      << qxtest::logText(host);
  EXPECT_EQ(takeShellRequests(), "");
  const Picture p = readPicture(legal);
  // The notice's column is 574 wide beside the 26-pixel sign, within margins of 18.
  EXPECT_GE(p.width, 18u + 26 + 574 + 18);
  // The sign (picture 7004) at the top-left margin: its blue disc around the white "i".
  const unsigned char* disc = p.at(18 + 5, 18 + 13);
  EXPECT_EQ(std::vector<int>(disc, disc + 3), (std::vector<int>{50, 110, 200}));
  const unsigned char* stem = p.at(18 + 12, 18 + 15);
  EXPECT_EQ(std::vector<int>(stem, stem + 3), (std::vector<int>{255, 255, 255}));
}

}  // namespace
