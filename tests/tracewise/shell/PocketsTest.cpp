// The Gradient Foundry pockets file of TracewiseNeo.aip in the headless host: read when the
// application has started, read again (emptied first) at the companion application's
// request, written at shut-down; a damaged file is left as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

// One stop as the writer gives it: an RGB colour of one red component.
std::string stop(int ramp, const char* red) {
  return "stop:\nrampPoint: " + std::to_string(ramp) +
         ".000000000000000\nmidPoint: 500.000000000000000\n"
         "color: \tcolor_type: rgb\n\tred: " +
         red +
         "\n\tgreen: 0.000000000000000\n\tblue: 1.000000000000000\n\tcolor_flags: 0\n"
         "displayColorR: 100\ndisplayColorG: 0\ndisplayColorB: 65535\n"
         "opacity: 1.000000000000000\n";
}
std::string gradient(const std::string& first, const std::string& second) {
  return "gradient:\ntype: 1\nstopcount: 2\n" + first + second;
}
// A whole file as the writer gives it: `filled` pockets at their places, the others empty.
std::string pocketsFile(const std::map<int, std::string>& filled) {
  std::string s = "count: 60\n";
  for (int k = 0; k < 60; ++k) s += filled.count(k) ? filled.at(k) : "empty:\n";
  return s;
}

class Pockets : public ::testing::Test {
 protected:
  void TearDown() override {
    host.shutdownAll();
    qxhost::doc::Model::current().clear();
  }
  std::filesystem::path file() const {
    return appData.path() / "Brivel Graphics" / "GradientFoundry" / "Pocket";
  }
  void place(const std::string& text) {
    std::filesystem::create_directories(file().parent_path());
    std::ofstream(file(), std::ios::binary) << text;
  }
  std::string contents() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void start() {
    // Loaded on the first run; later runs start the loaded module again. Starting ends with
    // the application-started broadcast.
    if (host.find("Tracewise") == nullptr) ASSERT_NE(host.load(TRACEWISE_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
  }
  void quit() { ASSERT_EQ(host.shutdownAll(), 0) << qxtest::logText(host); }

  qxtest::OwnAppData appData;
  qxhost::Host host;
};

// A file of eight entries, pockets 5 and 7 filled (7's stops out of order), comes back as
// sixty entries with the same two pockets, 7's stops sorted.
TEST_F(Pockets, TheFileIsReadAfterStartUpAndWrittenBackAtShutDown) {
  const std::string five = gradient(stop(0, "0.250000000000000"), stop(1000, "1.000000000000000"));
  const std::string seven =
      gradient(stop(800, "0.500000000000000"), stop(200, "0.000000000000000"));
  const std::string sorted =
      gradient(stop(200, "0.000000000000000"), stop(800, "0.500000000000000"));
  std::string eight = "count: 8\n";
  for (int k = 0; k < 8; ++k) eight += k == 5 ? five : k == 7 ? seven : "empty:\n";
  place(eight);
  start();
  quit();
  EXPECT_EQ(contents(), pocketsFile({{5, five}, {7, sorted}}));
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0);
}

// Without a file the folder is made and sixty empty pockets written.
TEST_F(Pockets, WithoutAFileSixtyEmptyPocketsAreWritten) {
  start();
  quit();
  EXPECT_EQ(contents(), pocketsFile({}));
}

// A file that does not read whole is announced and kept as it was: one cut inside a
// pocket, one whose first key is not "count", one whose count is no number, a stop whose
// opacity is no number (it would take the next stop into it), a colour of no known kind (it
// would turn black), a gradient of 40,003 stops (it would be cut to 32,767).
TEST_F(Pockets, ADamagedFileIsAnnouncedAndNotWrittenOver) {
  const std::string first = stop(0, "0.250000000000000"), last = stop(1000, "1.000000000000000");
  const std::string whole = pocketsFile({{3, gradient(first, last)}});
  std::string many = "gradient:\ntype: 0\nstopcount: 40003\n";
  for (int k = 0; k < 40003; ++k) many += stop(k % 1001, "0.500000000000000");
  std::string badOpacity = first;
  badOpacity.replace(badOpacity.find("opacity: 1.0"), 12, "opacity: x.0");
  std::string badColour = first;
  badColour.replace(badColour.find("color_type: rgb"), 15, "color_type: rgx");
  const std::vector<std::string> damagedFiles = {
      whole.substr(0, whole.find("stop:\nrampPoint: 1000")),
      "Count: 60\nempty:\n",
      "count: many\nempty:\n",
      pocketsFile({{3, "gradient:\ntype: 1\nstopcount: 3\n" + badOpacity + first + last}}),
      pocketsFile({{3, gradient(badColour, last)}}),
      pocketsFile({{0, many}})};
  for (const std::string& damaged : damagedFiles) {
    SCOPED_TRACE(damaged.substr(0, 40));
    place(damaged);
    const int alerts = qxtest::logCount(host, "could not be read whole");
    start();
    quit();
    EXPECT_EQ(contents(), damaged);
    EXPECT_EQ(qxtest::logCount(host, "could not be read whole"), alerts + 1);
  }
  // A whole file is not announced.
  place(whole);
  const int alerts = qxtest::logCount(host, "could not be read whole");
  start();
  quit();
  EXPECT_EQ(contents(), whole);
  EXPECT_EQ(qxtest::logCount(host, "could not be read whole"), alerts);
}

// A short block (a stop count of 3 with two stops) no longer takes the next pocket's key:
// the pockets after it stay in their places.
TEST_F(Pockets, AShortBlockLeavesTheNextPocketInPlace) {
  const std::string two = stop(0, "0.250000000000000") + stop(1000, "1.000000000000000");
  std::string text = "count: 3\ngradient:\ntype: 1\nstopcount: 3\n" + two + gradient(two, "") +
                     "gradient:\ntype: 1\nstopcount: 2\n" + two;
  place(text);
  start();
  quit();
  const std::string block = "gradient:\ntype: 1\nstopcount: 2\n" + two;
  EXPECT_EQ(contents(), pocketsFile({{0, block}, {1, block}, {2, block}}));
}

// The companion application names the module among the changed products: the pockets are
// emptied and read again from the file as it is now.
TEST_F(Pockets, TheCompanionHasThePocketsReadAgain) {
  using qxtest::EnvoyStandIn;
  EnvoyStandIn::reset();
  host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
  const std::string block = gradient(stop(0, "0.250000000000000"), stop(1000, "1.000000000000000"));
  place(pocketsFile({{5, block}}));
  start();
  ASSERT_NE(EnvoyStandIn::handler, nullptr);
  place("count: 3\nempty:\nempty:\n" + block);
  const std::string message =
      nlohmann::json{{"target", {{"name", "com.brivelgraphics.hub"}}},
                     {"targets", {{"plugin_names", {"com.brivelgraphics.tracewise.gradients"}}}}}
          .dump();
  EXPECT_EQ(EnvoyStandIn::handler("ui", message.c_str()), 0);
  quit();
  EXPECT_EQ(contents(), pocketsFile({{2, block}}));
}

}  // namespace
