// Help topics, documentation requests and web pages, with a recording envoy suite and
// the headless shell.
#include <gtest/gtest.h>

#include <qxwin_test.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/ProductSuites.h"
#include "EnvoyRecorder.h"
#include "HostSuiteFixture.h"

namespace pluginbase {
namespace {

using testsupport::sentMessages;

std::string takeShell() { return testsupport::takeShellRequests(); }

class HelpLinks : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    suite = testsupport::recordingEnvoySuite();
    acquire(sAIRuntime, kHostRuntimeSuite, kHostRuntimeSuiteVersion);
    takeShell();
  }
  void TearDown() override {
    envoy::setEnvoySuite(nullptr);
    HostSuiteTest::TearDown();
  }
  EnvoyCommunicationSuite suite{};
};

TEST_F(HelpLinks, TopicsAndDocumentationRequests) {
  showHelpTopic("vesd2:53cc6b89-db0c-44ea-a0bd-e8014008bc9e");
  sendDocsRequest({"com.brivelgraphics.vestora"}, "vesd2:1");
  EXPECT_TRUE(sentMessages().empty());  // without the envoy suite nothing is sent

  envoy::setEnvoySuite(&suite);
  showHelpTopic("vesd2:53cc6b89-db0c-44ea-a0bd-e8014008bc9e");
  sendDocsRequest({"com.brivelgraphics.vestora"}, "vesd2:1");
  ASSERT_EQ(sentMessages().size(), 2u);
  EXPECT_EQ(
      sentMessages()[0],
      R"({"body":"vesd2:53cc6b89-db0c-44ea-a0bd-e8014008bc9e","header":{"recipient":"tray"}})");
  auto docs = nlohmann::json::parse(sentMessages()[1]);
  EXPECT_EQ(docs["header"]["recipient"], "ui");
  EXPECT_EQ(docs["body"]["command"]["name"], "docs_request");
  EXPECT_EQ(docs["body"]["command"]["reference"], "vesd2:1");
  EXPECT_EQ(docs["body"]["source"]["name"], "com.brivelgraphics.vestora");
  EXPECT_EQ(docs["body"]["source"]["ai_version"], hostVersionText());
  EXPECT_EQ(docs["body"]["target"]["name"], "com.brivelgraphics.brivelmanager");
  EXPECT_EQ(hostVersionText().substr(0, 4), "AICC");
}

TEST_F(HelpLinks, OnlyWebPagesAreOpened) {
  struct Case {
    const char* address;
    bool opened;
  };
  for (const Case& c : {Case{"https://example.com/page?id=1", true},
                        Case{"HTTP://example.com", true}, Case{"file:///etc/passwd", false},
                        Case{"C:\\Windows\\calc.exe", false}, Case{"https://", false},
                        Case{"https://a.com\" --x", false}, Case{"javascript:alert(1)", false}}) {
    EXPECT_EQ(openUrl(c.address), c.opened) << c.address;
    std::string shell = takeShell();
    EXPECT_EQ(!shell.empty(), c.opened) << c.address;
    if (c.opened) EXPECT_EQ(shell, std::string("open\t") + c.address + "\t\t1\n");
  }
  char16_t wide[8];
  EXPECT_EQ(toWideText("caf\xe9", wide, 8), 5u);
  EXPECT_EQ(wide[3], u'\u00e9');
}

}  // namespace
}  // namespace pluginbase
