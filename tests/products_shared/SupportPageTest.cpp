// The maker's Support item of the Help menu opens one address, whichever product of the
// suite started first and made the item: the maker's site, the path, then the source
// application, the campaign "win-" and the host's major version, the medium and the content.
// Every product's Learn item opens a page of that same site.
#include <gtest/gtest.h>

#include <string>

#include "HostLog.h"
#include "OwnAppData.h"
#include "qxhost/App.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Plumbing.h"
#include "qxhost/UI.h"
#include "qxwin_test.h"

namespace {

// Each test loads one product into a fresh headless host, starts it, chooses one of its web items
// and compares the text of the shell requests that were recorded. The reading taken just after
// startup is thrown away, so the next one holds only what the menu choice caused. Both parameter
// groups share one fixture template for the host and the teardown, and their structs supply the
// module and the names to look for.
std::string takeShellRequests() {
  char buffer[4096] = {};
  qxwinTakeShellRequests(buffer, sizeof buffer);
  return buffer;
}

struct Maker {
  const char* module;
  const char* name;
};

// One product of the suite loaded in a host of its own.
template <class Product>
class OneProduct : public ::testing::TestWithParam<Product> {
 protected:
  // Web access and the effects are set through free functions, not through this host, so they are
  // put back here or they would carry over into the next product's test.
  void TearDown() override {
    qxhost::plumbing::setWebAccess(false);
    host.shutdownAll();
    qxhost::fx::reset();
  }
  // Declared before the host so that it is destroyed after it; members go in reverse order of
  // declaration.
  qxtest::OwnAppData appData;
  qxhost::Host host;
};
using SupportPage = OneProduct<Maker>;

TEST_P(SupportPage, OpensTheOneAddressWhicheverProductMadeTheItem) {
  // The major version is what ends up in the address: 29 gives "win-29", while the minor version
  // does not appear there.
  qxhost::ui::setAppVersion(29, 0);
  qxhost::plumbing::setWebAccess(true);  // a product that asks the host may go online
  ASSERT_NE(host.load(GetParam().module), nullptr);
  ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
  static_cast<void>(takeShellRequests());
  const HostMenuItemHandle item = qxhost::app::findMenuItem("com.brivelgraphics.helpnew");
  ASSERT_NE(item, nullptr);
  // Only one product is loaded, so the owner check shows that this product made the shared item
  // itself.
  EXPECT_EQ(qxhost::app::menuItem(item)->owner, host.find(GetParam().name)->ref);
  EXPECT_EQ(qxhost::app::chooseMenuItem(item), 0) << qxtest::logText(host);
  // The whole text is compared, so a second request would fail the test as surely as a wrong
  // address.
  EXPECT_EQ(takeShellRequests(),
            "open\thttps://www.brivelgraphics.com/support?utm_source=illustrator"
            "&utm_campaign=win-29&utm_medium=help&utm_content=support\t\t1\n");
}

INSTANTIATE_TEST_SUITE_P(
    EveryMaker, SupportPage,
    ::testing::Values(Maker{SCATTERLY_MODULE, "Scatterly"}, Maker{GUIDLET_MODULE, "Guidlet"},
                      Maker{TWEAKDOCK_MODULE, "Tweakdock"}, Maker{PATHMEND_MODULE, "Pathmend"},
                      Maker{SEEKSWAP_MODULE, "Seekswap"}, Maker{DOTSMITH_MODULE, "Dotsmith"},
                      Maker{MOTTLEX_MODULE, "Mottlex"}, Maker{HUEFINDER_MODULE, "Huefinder"},
                      Maker{TRACEWISE_MODULE, "Tracewise"}),
    [](const ::testing::TestParamInfo<Maker>& info) { return std::string(info.param.name); });

struct Learner {
  const char* module;
  const char* name;
  // Written out in full because the items do not follow one pattern: some end in "Learn Item",
  // others in "Learn Menu Item".
  const char* learnItem;
};

using LearnPage = OneProduct<Learner>;

TEST_P(LearnPage, OpensAPageOfTheMakersSite) {
  qxhost::plumbing::setWebAccess(true);
  ASSERT_NE(host.load(GetParam().module), nullptr);
  ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
  static_cast<void>(takeShellRequests());
  const HostMenuItemHandle item = qxhost::app::findMenuItem(GetParam().learnItem);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(qxhost::app::chooseMenuItem(item), 0) << qxtest::logText(host);
  const std::string opened = takeShellRequests();
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(opened.rfind("open\thttps://www.brivelgraphics.com/", 0), 0u) << opened;
  // The first line end must be the last character. This leans on the prefix check above, since an
  // empty text would satisfy it too: npos equals 0 - 1.
  EXPECT_EQ(opened.find('\n'), opened.size() - 1) << "one page: " << opened;
}

INSTANTIATE_TEST_SUITE_P(
    EveryProduct, LearnPage,
    ::testing::Values(Learner{SCATTERLY_MODULE, "Scatterly", "Scatterly Learn Item"},
                      Learner{GUIDLET_MODULE, "Guidlet", "Guidlet Learn Menu Item"},
                      Learner{TWEAKDOCK_MODULE, "Tweakdock", "Tweakdock Learn Menu Item"},
                      Learner{PATHMEND_MODULE, "Pathmend", "Pathmend Learn Menu Item"},
                      Learner{SEEKSWAP_MODULE, "Seekswap", "Seekswap Learn Menu Item"},
                      Learner{DOTSMITH_MODULE, "Dotsmith", "Dotsmith Learn Menu Item"},
                      Learner{MOTTLEX_MODULE, "Mottlex", "Mottlex Learn Menu Item"},
                      Learner{HUEFINDER_MODULE, "Huefinder", "Huefinder Learn Menu Item"},
                      Learner{TRACEWISE_MODULE, "Tracewise", "Tracewise Learn Item"},
                      Learner{VESTORA_MODULE, "Vestora", "Vestora Learn Item"},
                      Learner{TINTWELL_MODULE, "TintwellNeo", "TintwellNeo Learn Menu Item"}),
    [](const ::testing::TestParamInfo<Learner>& info) { return std::string(info.param.name); });

}  // namespace
