// Halftone's dialog in TintwellNeo.aip, worked as a user would through scripted answers:
// the linked scales keeping their ratio, and the document's symbols offered as dot types
// (their variants left out), a chosen one becoming the effect's dot symbol.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "plugin_base/Envoy.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "Tintwell Halftone";

class HalftoneDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    qxtest::EnvoyStandIn::reset();
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    ASSERT_NE(host.load(TINTWELL_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    drawing = appData.path() / "drawing.svg";
    std::ofstream(drawing)
        << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect id="box" x="10" y="10" width="50" height="50" fill="rgb(51,102,153)"/>
<rect id="tile" x="70" y="70" width="4" height="4" fill="black"/>
<rect id="tile2" x="80" y="70" width="4" height="4" fill="black"/>
</svg>
)svg";
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    qxhost::doc::Model::current().clear();
    qxtest::EnvoyStandIn::reset();
  }
  // Opens the drawing, runs the commands, then the Halftone dialog on the box with the
  // answers.
  std::string play(const std::string& before, const std::string& answers) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::ui::addUICommands(sc);
    qxhost::color::addColorCommands(sc);
    sc.run(host, "open " + drawing.string() + "\n" + before + answers +
                     "apply-effect Tintwell CS Halftone to box\n");
    std::string failures;
    for (const std::string& f : sc.failures()) failures += f + "\n";
    for (const std::string& f : qxhost::ui::takeModalFailures()) failures += f + "\n";
    return failures;
  }
  static std::string answer(int item, const std::string& action) {
    return "dialog-answer " + std::string(kTitle) + " | " + std::to_string(item) + " | " + action +
           "\n";
  }

  qxtest::OwnAppData appData;
  qxhost::Host host;
  fs::path drawing;
};

TEST_F(HalftoneDialog, LinkedScalesKeepTheirRatio) {
  // Width 100 % to 50 %: the height follows to 50 %; then the width to 200 %: the height
  // to 200 % (50 x 200 / 50).
  const std::string failures =
      play("", answer(36, "text 50") + answer(38, "log") + answer(36, "text 200") +
                   answer(38, "log") + answer(2, "click"));
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  const std::string log = qxtest::logText(host);
  const size_t first = log.find("item 38: 50");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_NE(log.find("item 38: 200", first), std::string::npos) << log;
}

TEST_F(HalftoneDialog, DocumentSymbolsAreDotTypes) {
  // "Star" follows the five dot types and its variant is not offered: the keyboard runs
  // past the last entry onto nothing further, so the effect takes Star as its dot symbol.
  const fs::path saved = appData.path() / "saved.svg";
  const std::string failures = play("symbol Star from tile\nsymbol Star_var_big from tile2\n",
                                    answer(168, "entry 7") + answer(1, "click"));
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  sc.run(host, "save " + saved.string() + "\n");
  ASSERT_TRUE(sc.failures().empty()) << qxtest::logText(host);
  std::ifstream in(saved);
  const std::string svg((std::istreambuf_iterator<char>(in)), {});
  // The settings text of the effect, hex-encoded in the drawing.
  const std::string key = "k=\"HlfT\" t=\"binary\" n=\"";
  const size_t at = svg.find(key);
  ASSERT_NE(at, std::string::npos) << svg.substr(0, 2000);
  const size_t v = svg.find("v=\"", at) + 3;
  std::string text;
  for (size_t i = v; i + 1 < svg.size() && svg[i] != '"'; i += 2)
    text += static_cast<char>(std::stoi(svg.substr(i, 2), nullptr, 16));
  EXPECT_NE(text.find("dot type v2: 5\n"), std::string::npos) << text;
  const size_t symbol = svg.find("k=\"dotSymbol\"");
  ASSERT_NE(symbol, std::string::npos);
  const std::string entry = svg.substr(symbol, svg.find('>', symbol) - symbol);
  EXPECT_NE(entry.find("Star"), std::string::npos) << entry;
  EXPECT_EQ(entry.find("_var_"), std::string::npos) << entry;
}

}  // namespace
