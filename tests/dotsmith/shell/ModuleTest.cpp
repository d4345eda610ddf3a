// Dotsmith.aip in the headless host, on the suite's module kit: its walk, what start-up
// acquires and registers, a host without one of its suites, the preferences it reads and
// writes, and Reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <lodepng.h>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "ModuleKit.h"
#include "OwnAppData.h"
#include "TempFolder.h"
#include "host/HostUISuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/Plumbing.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxwin_test.h"

namespace {

namespace doc = qxhost::doc;

// The module's 53 suites after the five basic ones, in the order it asks for them.
const char* const kSuites[] = {"AI Block Suite",
                               "AI Undo Suite",
                               "AI Tool Suite",
                               "AI Timer Suite",
                               "AI Art Suite",
                               "AI Group Suite",
                               "AI Document Suite",
                               "AI Document View Suite",
                               "AI Document List Suite",
                               "AI Folders Suite",
                               "AI File Path Suite",
                               "AI Preference Suite",
                               "AI Menu Suite",
                               "AI Dictionary Suite",
                               "AI Array Suite",
                               "AI Unicode String Suite",
                               "AI Character Encoding Suite",
                               "AI Real Math Suite",
                               "AI Real Bezier Suite",
                               "AI User Suite",
                               "AI Runtime Suite",
                               "AI Action Manager Suite",
                               "AI URL Suite",
                               "AI Art Set Suite",
                               "AI Matching Art Suite",
                               "AI Transform Art Suite",
                               "AI Path Suite",
                               "AI Path Style Suite",
                               "AI Raster Suite",
                               "AI Rasterize Suite",
                               "AI Mask Suite",
                               "AI Mesh Suite",
                               "AI Mesh Vertex Suite",
                               "AI Symbol Suite",
                               "AI Art Style Suite",
                               "AI Art Style Parser Suite",
                               "AI Blend Style Suite",
                               "AI Live Effect Suite",
                               "AI Entry Suite",
                               "AI Custom Color Suite",
                               "AI Color Conversion Suite",
                               "AI Placed Suite",
                               "AI FO Conversion Suite",
                               "AI User Interface Theme Suite",
                               "AI Artboard Suite",
                               "AI Text Frame Suite",
                               "ATE TextRanges Suite",
                               "ATE TextRange Suite",
                               "ATE TextRunsIterator Suite",
                               "ATE CharFeatures Suite",
                               "ATE ParaFeatures Suite",
                               "ATE ApplicationPaint Suite",
                               "AIATE Paint Suite"};
static_assert(std::size(kSuites) == 53);

class DotsmithModule : public qxtest::ModuleKit {
 protected:
  DotsmithModule() : ModuleKit(DOTSMITH_MODULE, "Dotsmith") {}
  bool flag(const char* key) {
    HostBool v = 7;
    preferenceSuite()->GetBooleanPreference("Dotsmith", key, &v);
    return v == 1;
  }
  // The picture a dialog answer saved, decoded.
  struct Picture {
    std::vector<unsigned char> rgba;
    unsigned width = 0, height = 0;
  };
  static Picture picture(const std::filesystem::path& file) {
    Picture p;
    EXPECT_EQ(lodepng::decode(p.rgba, p.width, p.height, file.string()), 0u) << file;
    return p;
  }
  // How many pixels of the picture have exactly this colour.
  static size_t pixelsOf(const Picture& p, unsigned char r, unsigned char g, unsigned char b) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
      n += p.rgba[i] == r && p.rgba[i + 1] == g && p.rgba[i + 2] == b;
    return n;
  }

  qxtest::OwnAppData appData;
};

TEST_F(DotsmithModule, TheKitsWalkFindsEveryHandlerBoundAndAnswered) { walkModule(); }

TEST_F(DotsmithModule, StartsWithItsSuitesAndNotifiers) {
  start();
  for (const char* name : kSuites) EXPECT_GE(host.acquireCount(name), 1) << name;
  // Its five notifiers, in order, under its owner name.
  const std::vector<std::string> expected = {
      "AI Document Opened Notifier", "AI Document Changed Notifier",
      "AI All Plug-ins Started Notifier", "AI Application Shutdown Notifier",
      "AI Document Scale Converted Notifier"};
  std::vector<std::string> own = notifierTypes("DotsmithPlugin");
  // Its own first; the shell's follow.
  ASSERT_GE(own.size(), expected.size());
  own.resize(expected.size());
  EXPECT_EQ(own, expected) << logText();
  host.broadcast("AI Application Started Notifier");
  host.broadcast("AI All Plug-ins Started Notifier");
  doc::Model::current().newDocument("drawing", {0, 400, 600, 0});
  host.broadcast("AI Document Opened Notifier");
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

TEST_F(DotsmithModule, EachMissingSuiteFailsStartUp) {
  // The first, a middle and the last row: start-up fails with the host's code and the
  // module holds none of its suites afterwards.
  for (const char* missing : {"AI Block Suite", "AI Rasterize Suite", "AIATE Paint Suite"}) {
    qxhost::Host h;
    h.refuseSuite(missing);
    qxhost::Module* m = h.load(DOTSMITH_MODULE);
    ASSERT_NE(m, nullptr);
    EXPECT_NE(h.startAll(), 0) << missing;
    EXPECT_EQ(h.acquireCount("AI Art Suite"), 0) << missing;
    EXPECT_EQ(h.acquireCount("AI Path Suite"), 0) << missing;
  }
}

TEST_F(DotsmithModule, PreferencesAreReadAndWrittenBack) {
  // A fresh store: the defaults are written at shut-down.
  start();
  quit();
  EXPECT_TRUE(flag("StippleShowWarnings"));
  EXPECT_FALSE(flag("StippleStickyPreview"));
  EXPECT_TRUE(flag("SStippleShowWarnings"));
  EXPECT_FALSE(flag("SStippleStickyPreview"));
  EXPECT_TRUE(flag("CSVDeleteArtAfterCreate"));
}

TEST_F(DotsmithModule, StoredPreferencesAreKept) {
  preferenceSuite()->PutBooleanPreference("Dotsmith", "StippleShowWarnings", 0);
  preferenceSuite()->PutBooleanPreference("Dotsmith", "StippleStickyPreview", 1);
  start();
  quit();
  EXPECT_FALSE(flag("StippleShowWarnings"));
  EXPECT_TRUE(flag("StippleStickyPreview"));
  EXPECT_TRUE(flag("CSVDeleteArtAfterCreate"));
}

TEST_F(DotsmithModule, ReloadKeepsTheRegistrations) {
  start();
  const size_t notifiers = host.notifiers().size();
  EXPECT_EQ(host.send(*module(), "SP Access", "Reload"), 0);
  EXPECT_EQ(host.notifiers().size(), notifiers);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// Without the core plug-in the warning of layout 16201 comes once, from the shell's timer:
// one answer is queued, and a second showing (after the application-started step again)
// would find none and fail the scenario.
TEST_F(DotsmithModule, TheCoreMissingWarningIsShownOnce) {
  qxtest::TempFolder dir("dotsmith-hub");
  start();
  host.broadcast("AI Application Started Notifier");
  const std::filesystem::path shot = dir.path() / "warning.png";
  EXPECT_EQ(play("dialog-answer QX core plug-in missing | 1 | save " + shot.string() +
                 "\n"
                 "dialog-answer QX core plug-in missing | 1 | click\n"
                 "ticks 200\n"),
            std::vector<std::string>{});
  EXPECT_TRUE(std::filesystem::exists(shot)) << "the warning was not shown";
  host.broadcast("AI Application Started Notifier");
  EXPECT_EQ(play("ticks 1000\n"), std::vector<std::string>{});
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// "Dotsmith..." opens the About box of layout 16000, whose image item draws the product's
// own picture (its background colour fills most of it); Close opens no page.
TEST_F(DotsmithModule, TheAboutBoxShowsTheProductPicture) {
  qxtest::TempFolder dir("dotsmith-about");
  start();
  const std::filesystem::path shot = dir.path() / "about.png";
  EXPECT_EQ(play("dialog-answer Dotsmith About | 1 | save " + shot.string() +
                 "\n"
                 "dialog-answer Dotsmith About | 2 | click\n"
                 "menu Dotsmith About Menu Item\n"),
            std::vector<std::string>{});
  const Picture p = picture(shot);
  ASSERT_GE(p.width, 600u);
  ASSERT_GE(p.height, 468u);
  // The picture's dark field (38, 40, 44) covers well over half of its 600 x 468.
  EXPECT_GT(pixelsOf(p, 38, 40, 44), 600u * 468u / 2);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// "activate_ui_element" for this module (its command among the elements of "command") is
// answered, compact and with "command" as an object, whatever it names; a message for another
// product or one that does not read is dropped.
TEST_F(DotsmithModule, TheCompanionsActivationIsAnswered) {
  using qxtest::EnvoyStandIn;
  offerCore();
  qxhost::ui::setAppVersion(26, 0);
  start();
  host.broadcast("AI Application Started Notifier");
  host.broadcast("AI All Plug-ins Started Notifier");
  ASSERT_NE(EnvoyStandIn::handler, nullptr);
  auto request = [](const char* target) { return EnvoyStandIn::activation(41, target, "x"); };
  EnvoyStandIn::sent.clear();
  EXPECT_EQ(EnvoyStandIn::handler("ui", request("com.brivelgraphics.guidlet").c_str()), 0);
  EXPECT_TRUE(EnvoyStandIn::sent.empty());
  EXPECT_EQ(EnvoyStandIn::handler("ui", request("com.brivelgraphics.dotsmith").c_str()), 0);
  ASSERT_EQ(EnvoyStandIn::sent.size(), 1u);
  EXPECT_EQ(EnvoyStandIn::sent[0],
            "{\"body\":{\"command\":{\"name\":\"activate_ui_element_result\",\"success\":true},"
            "\"message_id\":41,\"source\":{\"ai_version\":\"AICC26_0\",\"name\":"
            "\"com.brivelgraphics.dotsmith\"},\"target\":{\"name\":"
            "\"com.brivelgraphics.brivelmanager\"}},\"header\":{\"recipient\":\"ui\"}}");
  EnvoyStandIn::sent.clear();
  for (const char* broken : {"", "{", "[]", "{\"target\": 5}",
                             "{\"target\": {\"name\": \"com.brivelgraphics.dotsmith\"}, "
                             "\"command\": {\"name\": 3}}"})
    EXPECT_EQ(EnvoyStandIn::handler("ui", broken), 0) << broken;
  EXPECT_TRUE(EnvoyStandIn::sent.empty());
  quit();
}

// The maker's support item (made by the module when it is alone) opens its page only while
// the host allows web access.
TEST_F(DotsmithModule, TheSupportPageOpensOnlyWithWebAccess) {
  start();
  char requests[4096] = {};
  qxwinTakeShellRequests(requests, sizeof requests);
  qxhost::plumbing::setWebAccess(false);
  EXPECT_EQ(play("menu com.brivelgraphics.helpnew\n"), std::vector<std::string>{});
  std::fill(std::begin(requests), std::end(requests), 0);
  qxwinTakeShellRequests(requests, sizeof requests);
  EXPECT_EQ(std::string(requests).find("brivelgraphics.com"), std::string::npos) << requests;
  qxhost::plumbing::setWebAccess(true);
  EXPECT_EQ(play("menu com.brivelgraphics.helpnew\n"), std::vector<std::string>{});
  qxwinTakeShellRequests(requests, sizeof requests);
  const std::string opened = requests;
  EXPECT_NE(opened.find("https://www.brivelgraphics.com/support?"), std::string::npos) << opened;
  EXPECT_NE(opened.find("utm_medium=help"), std::string::npos) << opened;
  EXPECT_NE(opened.find("utm_content=support"), std::string::npos) << opened;
  qxhost::plumbing::setWebAccess(false);
}


}  // namespace
