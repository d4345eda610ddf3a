// The effect panels' named settings in the module, worked by scenarios as the main job works
// them: Save Settings and Manage Settings answered through scripted modal answers, the files
// in the settings folder and the panel's flyout list checked after each step, and a modal
// dialog left without an answer ending the scenario command with an error that names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

// The settings files in one folder below the application-data folder, in the order the
// folder lists them (the order of the panel's list).
std::vector<std::string> listed(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    names.push_back(e.path().filename().string());
  return names;
}
std::set<std::string> filesIn(const std::filesystem::path& folder) {
  const std::vector<std::string> names = listed(folder);
  return {names.begin(), names.end()};
}

struct EffectPanel {
  const char* title;
  const char* menuItem;
  int save, manage;  // flyout entries, from 1
  const char* folder;
};

const EffectPanel kPanels[] = {
    {"QX Offset", "QX Offset Panel Menu Item", 8, 9, "QXOffsetSettings"},
    {"QX Block Shadow", "QX Block Shadow Panel Menu Item", 11, 12, "QXBlockShadowSettings"},
};

class NamedSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* was = std::getenv("APPDATA")) earlierAppData = was;
    setenv("APPDATA", appData.path().c_str(), 1);
    ASSERT_NE(host.load(VESTORA_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0);
  }
  void TearDown() override {
    host.shutdownAll();
    qxhost::doc::Model::current().clear();
    if (earlierAppData.empty()) unsetenv("APPDATA");
    else setenv("APPDATA", earlierAppData.c_str(), 1);
  }
  bool run(const std::string& script) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    const bool ok = sc.run(host, script);
    failures.clear();
    for (const auto& f : sc.failures()) failures += f + "\n";
    return ok;
  }
  bool logged(const std::string& text) const {
    return std::any_of(host.log().begin(), host.log().end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  // Made before the host: the module writes its files as it shuts down.
  qxtest::TempFolder appData{"vestora-named-settings"};
  qxhost::Host host;
  std::string failures;
  std::string earlierAppData;
};

TEST_F(NamedSettings, SavedRenamedAndDeletedThroughTheAnsweredDialogs) {
  for (const EffectPanel& p : kPanels) {
    SCOPED_TRACE(p.title);
    const std::filesystem::path folder = appData.path() / "Brivel Graphics" / "Vestora" / p.folder;
    const std::string t = p.title;
    const std::string save = "flyout " + t + " | " + std::to_string(p.save) + "\n";
    ASSERT_TRUE(run(std::string("menu ") + p.menuItem + "\n" +
                    "dialog-answer Save Settings | 4 | text First\n"
                    "dialog-answer Save Settings | 1 | click\n" +
                    save +
                    "dialog-answer Save Settings | 4 | text Second\n"
                    "dialog-answer Save Settings | 1 | click\n" +
                    save + "flyout-entries " + t + "\n"))
        << failures;
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{"First", "Second"}));
    const std::vector<std::string> order = listed(folder);
    const int first =
        static_cast<int>(std::find(order.begin(), order.end(), "First") - order.begin());
    EXPECT_TRUE(
        logged("host ui: flyout '" + t + "' " + std::to_string(p.manage + 3 + first) + " 'First'"))
        << "the list follows [Default Settings] in the folder's order";

    // Cancel in the save dialog writes nothing.
    ASSERT_TRUE(
        run("dialog-answer Save Settings | 4 | text Third\n"
            "dialog-answer Save Settings | 2 | click\n" +
            save))
        << failures;
    EXPECT_EQ(filesIn(folder).size(), 2u);

    // No answer: the dialog ends as Cancel would, the command fails naming it, and soon.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(run(save));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_NE(failures.find("modal dialog 'Save Settings' got no scripted answer"),
              std::string::npos)
        << failures;
    EXPECT_EQ(filesIn(folder).size(), 2u);

    // Manage: "First" renamed to "Renamed" (the list sorts again: Renamed, Second), then
    // "Second" deleted.
    ASSERT_TRUE(run("dialog-answer Manage Settings | 3 | entry " + std::to_string(first + 1) +
                    "\n"
                    "dialog-answer Manage Settings | 4 | click\n"
                    "dialog-answer Rename Settings | 5 | text Renamed\n"
                    "dialog-answer Rename Settings | 1 | click\n"
                    "dialog-answer Manage Settings | 3 | entry 2\n"
                    "dialog-answer Manage Settings | 5 | click\n"
                    "dialog-answer Manage Settings | 1 | click\n"
                    "flyout " +
                    t + " | " + std::to_string(p.manage) + "\nflyout-entries " + t + "\n"))
        << failures;
    EXPECT_EQ(filesIn(folder), std::set<std::string>{"Renamed"});
    EXPECT_TRUE(
        logged("host ui: flyout '" + t + "' " + std::to_string(p.manage + 3) + " 'Renamed'"));
  }
}

}  // namespace
